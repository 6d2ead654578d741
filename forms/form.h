// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A top-level window built from windowless controls, on a native window reached only through IWindow.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control.h"
#include "form_accessibility.h"

namespace forms {

// The frame of a form. The platform's windows have none, so bsNone is the only one there is.
enum TFormBorderStyle { bsNone };

// A window with its controls: owns them, paints them in creation order (later over earlier), each
// clipped to its own box, and hands each mouse event to the topmost control under the pointer.
class TForm : public IWindowEvents, public IControlHost {
 public:
  using TKeyPressEvent = std::function<void(char32_t& key)>;

  // Takes the window's events from now on; the window stays hidden until Show().
  explicit TForm(IWindow& window);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Creates a control of type T on the form, above all earlier ones.
  template <class T>
  T& Add(std::string name) {
    auto control = std::make_unique<T>(static_cast<IControlHost&>(*this), std::move(name));
    T& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }
  // The controls in creation order.
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
  // The control of that name, or null.
  TControl* FindControl(std::string_view name) const;
  // The control of that name if it is a T, or null.
  template <class T>
  T* Find(std::string_view name) const {
    TControl* control = FindControl(name);
    return control && control->Is<T>() ? static_cast<T*>(control) : nullptr;
  }
  // The topmost visible control whose box holds the point, or null.
  TControl* ControlAt(int x, int y) const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientSize(int width, int height);
  TColor Color() const override { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_ = font; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }
  // The window's place on the screen; setting either moves the window.
  int Left() const { return left_; }
  int Top() const { return top_; }
  void SetLeft(int left);
  void SetTop(int top);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool on);

  // What the window says it is to a screen reader; the caption says nothing (no caption bar shows it).
  std::string AccessibleName() const { return accessibility_.AccessibleName(); }
  void SetAccessibleName(std::string_view name);
  // The form's controls as a screen reader sees them.
  IAccessibleTree& Accessibility() { return accessibility_; }

  // Every typed character; no control takes the keyboard, so the form hears them all.
  TKeyPressEvent OnKeyPress;

  // Shows the window, fitted to its screen (window_fit.h) where the form's place and size do not fit.
  void Show();
  // Closes the window, asking nothing; closing the main window ends the program.
  void Close();

  // IWindowEvents
  void Paint(ICanvas& canvas) override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseLeave() override;
  void KeyPress(char32_t character) override;
  void CloseRequest() override;
  // Re-measures every control; a form that places controls by their sizes places them again here.
  void TextMetricsChanged() override;
  void ScreenChanged() override;

  // IControlHost
  void InvalidateBox(const TBounds& box) override;
  TSize TextExtent(std::string_view text, const TFont& font) override;
  bool VisualStyles() const override;
  TColorScheme ColorScheme() const override { return TColorScheme(window_.DesktopColors()); }
  void AccessibleNameChanged(TControl& control) override;

 protected:
  IWindow& Window() const { return window_; }

 private:
  // Tells the control under the pointer that the pointer came, and the one before that it went.
  void SetHot(TControl* control);
  // Moves the window to the form's place; once shown, fitted to its screen.
  void PlaceWindow();
  // After an operation (a click, a key, a press through the screen reader): hands the window what
  // a screen reader is to speak of what it changed, if anything.
  void AnnounceChanges();

  IWindow& window_;
  std::vector<std::unique_ptr<TControl>> controls_;
  TFormAccessibility accessibility_{controls_};
  TControl* captured_ = nullptr;   // takes the mouse while the left button is held after a press on it
  TControl* hot_ = nullptr;        // under the pointer
  std::string caption_;
  int clientWidth_ = 0, clientHeight_ = 0;
  TColor color_ = clWhite;
  TFont font_;
  bool keyPreview_ = false;
  int left_ = 0, top_ = 0;
  TFormBorderStyle borderStyle_ = bsNone;
  bool doubleBuffered_ = false;
  bool shown_ = false;
  int drawnDpi_ = 0;   // the density last asked of the window; 0: none yet (the screen's)
};

}  // namespace forms
