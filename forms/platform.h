// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The narrow boundary between our form library and a native platform (Qt 6, Win32).
// Everything above it is toolkit-free; each platform implements ICanvas and IWindow, feeds
// IWindowEvents and maps IAccessibleTree (accessibility.h) onto its screen-reader API.
// Coordinates are logical pixels of a 96-dpi screen, origin at the client area's
// top-left; boxes are half-open: a box covers Left .. Left + Width - 1.

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// A colour: a red-green-blue triple, or one of the desktop's own colours by name, with the value it
// has on a standard light desktop (Windows' default), which is what the design means by it.
struct TColor {
  // Which desktop colour the design names here, if any (see TColorScheme: it decides what is drawn).
  enum class TSystem : std::uint8_t { None, WindowText, GrayText };
  std::uint8_t r = 0, g = 0, b = 0;
  TSystem system = TSystem::None;
  friend constexpr bool operator==(const TColor&, const TColor&) = default;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clGreen{0, 128, 0};
inline constexpr TColor clWhite{255, 255, 255};
inline constexpr TColor clGray{128, 128, 128};
inline constexpr TColor clWindowText{0, 0, 0, TColor::TSystem::WindowText};
inline constexpr TColor clGrayText{109, 109, 109, TColor::TSystem::GrayText};

// The desktop's own colours, by Windows' names, and whether it asks every program to draw in them
// alone (high contrast); a platform without such colours reports a standard light desktop.
struct TDesktopColors {
  bool HighContrast = false;
  TColor Window = clWhite;
  TColor WindowText = clBlack;
  TColor ButtonFace{240, 240, 240};
  TColor ButtonText = clBlack;
  TColor Highlight{0, 120, 215};
  TColor HighlightText = clWhite;
  friend constexpr bool operator==(const TDesktopColors&, const TDesktopColors&) = default;
};

// A width and a height in pixels.
struct TSize {
  int Width = 0, Height = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// A box in client pixels.
struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  constexpr int Right() const { return Left + Width; }    // first column outside
  constexpr int Bottom() const { return Top + Height; }   // first row outside
  constexpr bool Contains(int x, int y) const {
    return x >= Left && x < Right() && y >= Top && y < Bottom();
  }
  friend constexpr bool operator==(const TBounds&, const TBounds&) = default;
};

// The part of a screen that windows may cover (without task bars and panels), in logical pixels of
// the desktop, and the desktop's density there in dots per inch (96 is 100 %, 120 is 125 %).
struct TWorkArea {
  TBounds Box;
  int Dpi = 96;
};

// A font as a control asks for it; Height is the character height in pixels (GDI's negative lfHeight).
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;
  TColor Color = clWindowText;
  bool Bold = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// How a button face is drawn.
enum class TButtonFace { Up, Hot, Down };

// How strongly a face under the pointer is tinted with the desktop's highlight colour (alpha in 255),
// where a platform draws that highlight itself (Qt, the page).
inline constexpr int kHotTintAlpha = 36;

// The mouse buttons a window reports.
enum class TMouseButton { Left, Right, Middle };

// What a form draws one frame on. The platform composes the frame off screen and shows it in one step.
class ICanvas {
 public:
  virtual ~ICanvas() = default;
  // Limits all drawing that follows to box (within the window); each control paints inside its own box.
  virtual void SetClip(const TBounds& box) = 0;
  virtual void FillRect(const TBounds& box, TColor colour) = 0;
  // One line of UTF-8 text, the top-left of its box at (x, y), in the font's colour, background untouched.
  virtual void TextOut(int x, int y, std::string_view text, const TFont& font) = 0;
  // The outline of a rounded rectangle, the pen's width lying inside box, corners of an ellipse of
  // ellipseWidth x ellipseHeight (as GDI's RoundRect); the inside is left as it is.
  virtual void RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) = 0;
  // A push button's face, without caption: in the desktop's visual style when it has one, else classic.
  virtual void ButtonFace(const TBounds& box, TButtonFace face) = 0;
  // A button's caption over the face just drawn, as TextOut but in the text colour that belongs to
  // that face as the platform draws it (the font's colour is the caption's on a light face).
  virtual void ButtonCaption(int x, int y, std::string_view text, const TFont& font, TButtonFace face) {
    (void)face;
    TextOut(x, y, text, font);
  }
};

class IAccessibleTree;
struct TAnnouncement;

// What a native window tells the form that owns it.
class IWindowEvents {
 public:
  virtual ~IWindowEvents() = default;
  virtual void Paint(ICanvas& canvas) = 0;
  // Every press counts: the second press of a double click arrives as a MouseDown too.
  virtual void MouseDown(TMouseButton button, int x, int y) = 0;
  virtual void MouseUp(TMouseButton button, int x, int y) = 0;
  // The pointer moved over the window, or came into it: a platform reports an enter as a move to
  // where the pointer is, so that what lies under it lights up even when it came back at the very
  // pixel it left by and moves no further.
  virtual void MouseMove(int x, int y) = 0;
  // The pointer left the window (or another window came over it).
  virtual void MouseLeave() = 0;
  // A typed character as a Unicode code point: Esc is 27, Enter 13, Backspace 8.
  virtual void KeyPress(char32_t character) = 0;
  // The desktop asks the window to close (task bar, window manager).
  virtual void CloseRequest() = 0;
  // TextExtent now measures differently (the window went to a screen of another density): what
  // was sized by its text is measured again.
  virtual void TextMetricsChanged() {}
  // The window went to another screen, or its screen changed (size, task bar, density): the form
  // fits the window to it again.
  virtual void ScreenChanged() {}
};

// What a form asks of its native window. The window exists (hidden) from construction on.
class IWindow {
 public:
  virtual ~IWindow() = default;
  // Where the window sends its events; null stops them.
  virtual void SetEvents(IWindowEvents* events) = 0;
  virtual void SetCaption(std::string_view text) = 0;
  virtual void SetClientSize(int width, int height) = 0;
  // The client area's top-left corner in screen pixels.
  virtual void SetPosition(int left, int top) = 0;
  // Shapes the window to CreateRoundRectRgn(left, top, right, bottom, ellipseWidth, ellipseHeight):
  // outside it the desktop shows through and clicks do not reach the window.
  virtual void SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                                  int ellipseHeight) = 0;
  virtual void SetDoubleBuffered(bool on) = 0;
  // Whether the desktop draws controls in a visual style (themed buttons, hover highlight).
  virtual bool VisualStyles() const = 0;
  // The desktop's colours just now (read again when the desktop changes them).
  virtual TDesktopColors DesktopColors() const { return {}; }
  // The box one line of text takes in a font: its advance width and the font's line height.
  virtual TSize TextExtent(std::string_view text, const TFont& font) = 0;
  // Asks for a repaint of box; the platform calls Paint later, from its message loop.
  virtual void Invalidate(const TBounds& box) = 0;
  // The work area of the screen the window is on; an empty box where the platform knows none.
  virtual TWorkArea WorkArea() const { return {}; }
  // Draws the whole window at `dpi` from now on instead of its screen's density (less, where it
  // must shrink to fit the screen): its size, region, painting, hit tests and accessible boxes all
  // follow, and the form hears TextMetricsChanged. Positions stay in the desktop's logical pixels.
  virtual void SetDrawingDpi(int dpi) { (void)dpi; }
  virtual void Show() = 0;
  // Hides and releases the window; closing the main window ends the message loop.
  virtual void Close() = 0;

  // Where the window's screen-reader bridge reads the form's accessible items; null: nowhere.
  virtual void SetAccessibleTree(IAccessibleTree* tree) = 0;
  // The accessible name of item id changed (the bridge tells the assistive technology, if any runs).
  virtual void AccessibleNameChanged(int id) = 0;
  // What a screen reader is to speak after the operation that just ran, wherever the pupil is: the
  // form decides once for every platform; the bridge only delivers it (nothing when none listens).
  virtual void Announce(const TAnnouncement& announcement) { (void)announcement; }
};

}  // namespace forms
