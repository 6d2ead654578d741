// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A platform for tests: a canvas that records what is drawn and a window that records what it is
// asked, with fixed text metrics (every character half the font's height wide, lines 6/5 of it high).

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/accessibility.h"
#include "forms/platform.h"

namespace forms {
// Boxes and sizes in test messages.
inline void PrintTo(const TBounds& b, std::ostream* os) {
  *os << "{" << b.Left << "," << b.Top << " " << b.Width << "x" << b.Height << "}";
}
inline void PrintTo(const TSize& s, std::ostream* os) { *os << s.Width << "x" << s.Height; }
}  // namespace forms

namespace fakes {

// One drawing call as the canvas received it.
struct TDrawOp {
  enum class TKind { Clip, Fill, Text, RoundRect, Face, Caption } Kind = TKind::Clip;
  forms::TBounds Box;        // Clip, Fill, RoundRect, Face; Text, Caption: its top-left and extent
  std::string Text;          // Text, Caption (a button's, in the colour of the face it lies on)
  forms::TFont Font;         // Text, Caption
  forms::TColor Colour;      // Fill, RoundRect pen
  int Ellipse = 0, Pen = 0;  // RoundRect (ellipse width = height in all our uses)
  forms::TButtonFace Face = forms::TButtonFace::Up;   // Face, Caption
  // Whether this is a text (a label's or a button's caption).
  bool IsText() const { return Kind == TKind::Text || Kind == TKind::Caption; }
  // The call as one line, for readable comparisons.
  std::string Describe() const;
};

// The width of one line of text in a font: half the font's height per character (code point).
int CharWidth(const forms::TFont& font);
forms::TSize TextSize(std::string_view text, const forms::TFont& font);

// A canvas that records every call.
class TFakeCanvas : public forms::ICanvas {
 public:
  std::vector<TDrawOp> Ops;
  // Every call as a line.
  std::vector<std::string> Lines() const;
  // The texts drawn, labels' and buttons' captions alike, in order.
  std::vector<std::string> Texts() const;
  // The first text op with this text, or null.
  const TDrawOp* FindText(std::string_view text) const;

  void SetClip(const forms::TBounds& box) override;
  void FillRect(const forms::TBounds& box, forms::TColor colour) override;
  void TextOut(int x, int y, std::string_view text, const forms::TFont& font) override;
  void RoundRect(const forms::TBounds& box, int ellipseWidth, int ellipseHeight, forms::TColor pen,
                 int penWidth) override;
  void ButtonFace(const forms::TBounds& box, forms::TButtonFace face) override;
  void ButtonCaption(int x, int y, std::string_view text, const forms::TFont& font, forms::TButtonFace face) override;
};

// A window that records what the form asks of it and lets a test send it events.
class TFakeWindow : public forms::IWindow {
 public:
  // The calls in order, one line each ("SetPosition 120,40", "Show", ...); Invalidate is kept apart.
  std::vector<std::string> Log;
  std::vector<forms::TBounds> Invalidated;
  bool Styles = true;
  // What the window reports of the desktop's colours.
  forms::TDesktopColors Desktop;
  forms::IWindowEvents* Events = nullptr;
  forms::IAccessibleTree* Tree = nullptr;
  // The ids whose accessible name changed, in order.
  std::vector<int> NameChanges;
  // What the form gave a screen reader to speak, one entry per announcing operation.
  std::vector<forms::TAnnouncement> Announcements;
  // What the form painted when it was shown.
  TFakeCanvas PaintedAtShow;
  int TextExtentCalls = 0;
  // Pixels added to each measured width per character, as another density's rounding would.
  int ExtraWidthPerCharacter = 0;
  // The screen the window is on; an empty box, as by default, is a platform that knows none.
  forms::TWorkArea Screen;
  // The density SetDrawingDpi asked for last; 0 while none was asked.
  int DrawnDpi = 0;

  // Paints the whole window as the platform would.
  TFakeCanvas PaintNow();
  // A left press and release at (x, y), with the pointer moving there first.
  void Click(int x, int y);
  bool Closed() const;

  void SetEvents(forms::IWindowEvents* events) override { Events = events; }
  void SetCaption(std::string_view text) override;
  void SetClientSize(int width, int height) override;
  void SetPosition(int left, int top) override;
  void SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight) override;
  void SetDoubleBuffered(bool on) override;
  bool VisualStyles() const override { return Styles; }
  forms::TDesktopColors DesktopColors() const override { return Desktop; }
  forms::TSize TextExtent(std::string_view text, const forms::TFont& font) override;
  void Invalidate(const forms::TBounds& box) override { Invalidated.push_back(box); }
  forms::TWorkArea WorkArea() const override { return Screen; }
  // Logs "SetDrawingDpi N" and, as a platform does, tells the form that text measures anew.
  void SetDrawingDpi(int dpi) override;
  void Show() override;
  void Close() override;
  void SetAccessibleTree(forms::IAccessibleTree* tree) override { Tree = tree; }
  void AccessibleNameChanged(int id) override { NameChanges.push_back(id); }
  void Announce(const forms::TAnnouncement& announcement) override { Announcements.push_back(announcement); }
};

}  // namespace fakes
