// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The base of every windowless control: a name, a box, visibility, a font and, for those that
// show one, a caption. A control paints itself and asks its form to repaint only what it changed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "color_scheme.h"
#include "platform.h"

namespace forms {

class TControl;

// What a control needs of the form it lives on.
class IControlHost {
 public:
  virtual ~IControlHost() = default;
  // Asks for a repaint of box (client pixels).
  virtual void InvalidateBox(const TBounds& box) = 0;
  // The box one line of text takes in a font.
  virtual TSize TextExtent(std::string_view text, const TFont& font) = 0;
  // Whether the desktop draws controls in a visual style.
  virtual bool VisualStyles() const = 0;
  // The form's own colour, which controls without a colour of their own take.
  virtual TColor Color() const = 0;
  // What is drawn for the design's colours on the desktop just now.
  virtual TColorScheme ColorScheme() const = 0;
  // What a screen reader should speak for the control changed.
  virtual void AccessibleNameChanged(TControl& control) = 0;
};

// A tag for each control class, told apart by its address: what TControl::Is compares, without
// the run-time type information that the page's WebAssembly is built without.
template <class T>
inline constexpr char kControlKind = 0;

// A windowless control on a form; the form owns it, paints it and hands it the mouse.
class TControl {
 public:
  TControl(IControlHost& host, std::string name);
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // Whether the control is a T: of that class or of one derived from it.
  template <class T>
  bool Is() const { return IsKind(&kControlKind<T>); }

  const std::string& Name() const { return name_; }

  const TBounds& BoundsRect() const { return bounds_; }
  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width; }
  int Height() const { return bounds_.Height; }
  // A control that sizes itself (an auto-sized label) keeps its own width and height.
  void SetBounds(const TBounds& box);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);

  // Draws the control inside its box; the form has already clipped the canvas to it.
  virtual void Paint(ICanvas& canvas) const = 0;

  // The mouse, in client pixels. While the left button is held after a press on this control,
  // moves and the release come here wherever the pointer is.
  virtual void MouseDown(TMouseButton button, int x, int y);
  virtual void MouseUp(TMouseButton button, int x, int y);
  virtual void MouseMove(int x, int y);
  // The pointer came over the control / went away from it.
  virtual void MouseEnter();
  virtual void MouseLeave();

  // Accessibility. A visible control with a role is an accessible item; one without (a shape, a
  // picture) is decoration a screen reader does not hear of.
  virtual std::optional<TAccessibleRole> AccessibleRole() const { return std::nullopt; }
  // What a screen reader speaks: the spoken name given for the caption, else the caption as the
  // control's reading rule says it, else the caption as it stands.
  std::string AccessibleName() const;
  // The caption where a spoken name stands for it and it has letters (a key face such as "BSpase");
  // else empty: a name that says the caption already (read by the reading rule, or the caption
  // itself) needs no repeat, nor does a caption of signs alone (" : ", ","), which a screen reader
  // would read out as punctuation words saying what the name says.
  std::string AccessibleDescription() const;
  // Speaks name instead of the caption while the caption is `caption` (a sign a screen reader
  // would read wrongly, a key face it would not read at all, an empty box).
  void SetSpokenName(std::string_view caption, std::string_view name);
  // The text the control shows, as it stands (empty for one that shows none).
  const std::string& ShownText() const { return caption_; }
  // How a screen reader is to read every other caption of this control (a number with its comma).
  using TReadingRule = std::function<std::string(std::string_view caption)>;
  void SetReadingRule(TReadingRule rule);
  // Whether a change of the control should be spoken without the pupil moving to it.
  bool AccessibleLive() const { return live_; }
  void SetAccessibleLive(bool on) { live_ = on; }
  // Live controls of one group are spoken together, as one phrase in reading order, when any of
  // them changes; a live control without a group is a group of its own.
  const std::string& AccessibleLiveGroup() const { return liveGroup_.empty() ? name_ : liveGroup_; }
  void SetAccessibleLiveGroup(std::string group) { liveGroup_ = std::move(group); }
  // The box a screen reader finds the control in: its own box, unless that is empty.
  virtual TBounds AccessibleBox() const { return bounds_; }
  // The accessible action "press"; false for a control that has none.
  virtual bool AccessiblePress() { return false; }

  // The host measures text differently now: a self-sizing control takes its new size and repaints.
  void TextMetricsChanged() {
    TextChanged();
    Changed();
  }

 protected:
  // Whether kind is the tag of the control's class or of one it derives from: each control class
  // answers for its own tag and passes any other on to its base.
  virtual bool IsKind(const char* kind) const { return kind == &kControlKind<TControl>; }

  // Only controls that show a caption make these public.
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  IControlHost& Host() const { return host_; }
  // The box the control takes when asked for proposed; a self-sizing control changes its size here.
  virtual TBounds AdjustBounds(const TBounds& proposed) const { return proposed; }
  // The look changed inside the box: re-size if the control sizes itself, repaint what changed.
  void Changed() { Place(bounds_, true); }
  // The text changed (the caption, the font, the host's text metrics), just before the control
  // re-sizes and repaints: a control that keeps what it derives from its text updates it here.
  virtual void TextChanged() {}

 private:
  // Moves to the adjusted box and repaints the old and the new box (or the box, if only the look changed).
  void Place(const TBounds& proposed, bool lookChanged);

  IControlHost& host_;
  std::string name_;
  TBounds bounds_;
  bool visible_ = true;
  TFont font_;
  std::string caption_;
  std::vector<std::pair<std::string, std::string>> spokenNames_;   // caption, what is spoken for it
  TReadingRule readingRule_;
  bool live_ = false;
  std::string liveGroup_;
};

}  // namespace forms
