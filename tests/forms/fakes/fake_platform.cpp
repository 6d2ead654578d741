// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_platform.h"

#include <algorithm>
#include <cstdio>

namespace fakes {
namespace {

// Gives "left,top widthxheight", so {10, 10, 50, 20} becomes "10,10 50x20"; the last two numbers
// are the size, not the right and bottom edges.
std::string BoxText(const forms::TBounds& b) {
  return std::to_string(b.Left) + "," + std::to_string(b.Top) + " " + std::to_string(b.Width) + "x" +
         std::to_string(b.Height);
}

std::string ColourText(forms::TColor c) {
  // Room for '#', six hex digits and the terminating zero, which is all the format below writes
  // for channels of 0 to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

const char* FaceName(forms::TButtonFace face) {
  switch (face) {
    case forms::TButtonFace::Up: return "Up";
    case forms::TButtonFace::Hot: return "Hot";
    case forms::TButtonFace::Down: return "Down";
  }
  // Reached only by a value outside the enumerators; with no default in the switch, a compiler can
  // warn when a new face is left out.
  return "?";
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// 'ж' counts once.
int CodePoints(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

TDrawOp MakeOp(TDrawOp::TKind kind, const forms::TBounds& box) {
  TDrawOp op;
  op.Kind = kind;
  op.Box = box;
  return op;
}

}  // namespace

// Tests compare these lines word for word, so a changed space or order breaks their expectations.
// Text and Caption give only the top-left corner, since their extent follows from the text and
// font. A Caption names the face it lies on in place of a colour.
std::string TDrawOp::Describe() const {
  switch (Kind) {
    case TKind::Clip: return "clip " + BoxText(Box);
    case TKind::Fill: return "fill " + BoxText(Box) + " " + ColourText(Colour);
    case TKind::Text:
      return "text " + std::to_string(Box.Left) + "," + std::to_string(Box.Top) + " '" + Text + "' " + Font.Name +
             "/" + std::to_string(Font.Height) + (Font.Bold ? " bold " : " ") + ColourText(Font.Color);
    case TKind::RoundRect:
      return "roundrect " + BoxText(Box) + " e" + std::to_string(Ellipse) + " " + ColourText(Colour) + " w" +
             std::to_string(Pen);
    case TKind::Face: return "face " + BoxText(Box) + " " + FaceName(Face);
    case TKind::Caption:
      return "caption " + std::to_string(Box.Left) + "," + std::to_string(Box.Top) + " '" + Text + "' " +
             Font.Name + "/" + std::to_string(Font.Height) + (Font.Bold ? " bold" : "") + " on " + FaceName(Face);
  }
  return "?";
}

// Integer division: a font 11 high has characters 5 wide.
int CharWidth(const forms::TFont& font) { return font.Height / 2; }

forms::TSize TextSize(std::string_view text, const forms::TFont& font) {
  // Multiplying before dividing keeps the fraction until the end: height 11 gives 66 / 5 = 13,
  // while 6 / 5 on its own would be 1.
  return {CodePoints(text) * CharWidth(font), font.Height * 6 / 5};
}

std::vector<std::string> TFakeCanvas::Lines() const {
  std::vector<std::string> lines;
  for (const TDrawOp& op : Ops) lines.push_back(op.Describe());
  return lines;
}

std::vector<std::string> TFakeCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const TDrawOp& op : Ops)
    if (op.IsText()) texts.push_back(op.Text);
  return texts;
}

// The pointer leads into Ops, so it lasts only while this canvas lives and Ops is not changed;
// keep the result of PaintNow in a variable before searching it.
const TDrawOp* TFakeCanvas::FindText(std::string_view text) const {
  for (const TDrawOp& op : Ops)
    if (op.IsText() && op.Text == text) return &op;
  return nullptr;
}

// The clip is recorded but not applied: later drawing is stored whole even where it reaches
// outside this box.
void TFakeCanvas::SetClip(const forms::TBounds& box) { Ops.push_back(MakeOp(TDrawOp::TKind::Clip, box)); }

void TFakeCanvas::FillRect(const forms::TBounds& box, forms::TColor colour) {
  TDrawOp op = MakeOp(TDrawOp::TKind::Fill, box);
  op.Colour = colour;
  Ops.push_back(op);
}

void TFakeCanvas::TextOut(int x, int y, std::string_view text, const forms::TFont& font) {
  const forms::TSize size = TextSize(text, font);
  TDrawOp op = MakeOp(TDrawOp::TKind::Text, forms::TBounds{x, y, size.Width, size.Height});
  op.Text = text;
  op.Font = font;
  Ops.push_back(op);
}

void TFakeCanvas::RoundRect(const forms::TBounds& box, int ellipseWidth, int ellipseHeight, forms::TColor pen,
                            int penWidth) {
  TDrawOp op = MakeOp(TDrawOp::TKind::RoundRect, box);
  // An ellipse of unequal sides is stored as -1 and shows up as "e-1" in the line, so it cannot
  // pass for a round one.
  op.Ellipse = ellipseWidth == ellipseHeight ? ellipseWidth : -1;
  op.Colour = pen;
  op.Pen = penWidth;
  Ops.push_back(op);
}

void TFakeCanvas::ButtonFace(const forms::TBounds& box, forms::TButtonFace face) {
  TDrawOp op = MakeOp(TDrawOp::TKind::Face, box);
  op.Face = face;
  Ops.push_back(op);
}

void TFakeCanvas::ButtonCaption(int x, int y, std::string_view text, const forms::TFont& font,
                                forms::TButtonFace face) {
  // Lets TextOut measure and append the op, then turns that same op into a caption; nothing may be
  // appended in between, as back() must still be it.
  TextOut(x, y, text, font);
  Ops.back().Kind = TDrawOp::TKind::Caption;
  Ops.back().Face = face;
}

TFakeCanvas TFakeWindow::PaintNow() {
  TFakeCanvas canvas;
  // With no form attached the canvas comes back empty.
  if (Events) Events->Paint(canvas);
  return canvas;
}

// Goes the way real input does, through the form's event interface, so a form must be attached.
// The move comes first so that the control under the pointer knows of it before the press.
void TFakeWindow::Click(int x, int y) {
  Events->MouseMove(x, y);
  Events->MouseDown(forms::TMouseButton::Left, x, y);
  Events->MouseUp(forms::TMouseButton::Left, x, y);
}

// Looks through the whole log, so clearing Log also forgets an earlier close.
bool TFakeWindow::Closed() const { return std::find(Log.begin(), Log.end(), "Close") != Log.end(); }

void TFakeWindow::SetCaption(std::string_view text) { Log.push_back("SetCaption " + std::string(text)); }

void TFakeWindow::SetClientSize(int width, int height) {
  Log.push_back("SetClientSize " + std::to_string(width) + "x" + std::to_string(height));
}

void TFakeWindow::SetPosition(int left, int top) {
  Log.push_back("SetPosition " + std::to_string(left) + "," + std::to_string(top));
}

void TFakeWindow::SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                                     int ellipseHeight) {
  Log.push_back("SetRoundRectRegion " + std::to_string(left) + "," + std::to_string(top) + "," +
                std::to_string(right) + "," + std::to_string(bottom) + "," + std::to_string(ellipseWidth) + "," +
                std::to_string(ellipseHeight));
}

void TFakeWindow::SetDoubleBuffered(bool on) { Log.push_back(on ? "SetDoubleBuffered on" : "SetDoubleBuffered off"); }

forms::TSize TFakeWindow::TextExtent(std::string_view text, const forms::TFont& font) {
  ++TextExtentCalls;
  // The same measure the canvas uses, so without extra width a measured text and a drawn one have
  // equal extents.
  forms::TSize size = TextSize(text, font);
  size.Width += ExtraWidthPerCharacter * static_cast<int>(text.size());
  return size;
}

void TFakeWindow::SetDrawingDpi(int dpi) {
  Log.push_back("SetDrawingDpi " + std::to_string(dpi));
  // Set before the form is told, so that whatever it does in answer already finds the new density.
  DrawnDpi = dpi;
  if (Events) Events->TextMetricsChanged();
}

void TFakeWindow::Show() {
  Log.push_back("Show");
  // Painted at once and kept as a snapshot: what a test changes after Show appears only in a later
  // PaintNow.
  PaintedAtShow = PaintNow();
}

// Only logs; Events stays set, and Closed() looks for exactly this line.
void TFakeWindow::Close() { Log.push_back("Close"); }

}  // namespace fakes
