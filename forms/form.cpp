// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "window_fit.h"

namespace forms {

// Connects a native window to a list of windowless controls: mouse events are routed to one
// control, while the controls' repaint and measuring requests go back to the window. The
// constructor registers the form and its accessibility tree with the window and the destructor
// withdraws both, so the window must outlive the form. Mouse releases, key presses and
// screen-reader presses end in AnnounceChanges, which passes on changed live text. Moves go
// through PlaceWindow, which fits the window to its work area only once Show has set shown_.
TForm::TForm(IWindow& window) : window_(window) {
  window_.SetEvents(this);
  window_.SetAccessibleTree(&accessibility_);
  accessibility_.SetAfterPress([this] { AnnounceChanges(); });
}

TForm::~TForm() {
  window_.SetAccessibleTree(nullptr);
  window_.SetEvents(nullptr);
}

void TForm::SetAccessibleName(std::string_view name) { accessibility_.SetName(std::string(name)); }

void TForm::AccessibleNameChanged(TControl& control) {
  const int id = accessibility_.IdOf(control);
  // IdOf gives -1 for a control that is not an accessible item; hidden controls are left out as
  // well.
  if (id >= 0 && control.Visible()) window_.AccessibleNameChanged(id);
}

TControl* TForm::FindControl(std::string_view name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

TControl* TForm::ControlAt(int x, int y) const {
  // Walks backwards because Paint draws in creation order, so the first match is the one seen on
  // top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->Visible() && (*it)->BoundsRect().Contains(x, y)) return it->get();
  return nullptr;
}

void TForm::SetCaption(std::string_view caption) {
  caption_ = caption;
  window_.SetCaption(caption_);
}

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  window_.SetClientSize(width, height);
}

void TForm::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  InvalidateBox({0, 0, clientWidth_, clientHeight_});
}

void TForm::SetLeft(int left) {
  left_ = left;
  PlaceWindow();
}

void TForm::SetTop(int top) {
  top_ = top;
  PlaceWindow();
}

void TForm::PlaceWindow() {
  const TWorkArea area = window_.WorkArea();
  // Before Show, or with an empty work area, the place asked for is passed on unfitted.
  if (!shown_ || area.Box.Width <= 0 || area.Box.Height <= 0) {
    window_.SetPosition(left_, top_);
    return;
  }
  // left_ and top_ keep the place asked for, not the fitted one, so each later fit starts from the
  // request again.
  const TWindowFit fit = FitWindow({left_, top_, clientWidth_, clientHeight_}, area);
  // The window is at its screen's density until a fit asks for another; once asked, every fit
  // says which (the window may have gone back to its screen's density on another screen).
  if (fit.Dpi != area.Dpi || drawnDpi_) {
    drawnDpi_ = fit.Dpi;
    window_.SetDrawingDpi(fit.Dpi);
  }
  window_.SetPosition(fit.Left, fit.Top);
}

void TForm::SetDoubleBuffered(bool on) {
  doubleBuffered_ = on;
  window_.SetDoubleBuffered(on);
}

// What the window shows at first is read by the screen reader as the window appears, not announced.
// Where the form's own place fits the screen, the window is there already and nothing changes.
void TForm::Show() {
  // The result is dropped on purpose: the call records the current live names as spoken, so later
  // announcements cover only what changes from here on.
  accessibility_.TakeAnnouncement();
  const TWorkArea area = window_.WorkArea();
  const TWindowFit fit = FitWindow({left_, top_, clientWidth_, clientHeight_}, area);
  // Must be set before PlaceWindow runs, which would otherwise skip the fitting.
  shown_ = true;
  if (fit != TWindowFit{left_, top_, clientWidth_, clientHeight_, TDpiScale(area.Dpi).Dpi()}) PlaceWindow();
  window_.Show();
}

void TForm::AnnounceChanges() {
  if (std::optional<TAnnouncement> announcement = accessibility_.TakeAnnouncement()) window_.Announce(*announcement);
}
void TForm::Close() { window_.Close(); }

void TForm::Paint(ICanvas& canvas) {
  const TBounds client{0, 0, clientWidth_, clientHeight_};
  canvas.SetClip(client);
  canvas.FillRect(client, ColorScheme().Resolve(TColorRole::Card, color_));
  for (const auto& control : controls_) {
    const TBounds& box = control->BoundsRect();
    if (!control->Visible() || box.Width <= 0 || box.Height <= 0) continue;
    // Replaces the form-wide clip, so a control that draws past its box does not spill over its
    // neighbours.
    canvas.SetClip(box);
    control->Paint(canvas);
  }
}

void TForm::MouseDown(TMouseButton button, int x, int y) {
  TControl* target = captured_ ? captured_ : ControlAt(x, y);
  if (!target) return;
  if (button == TMouseButton::Left) captured_ = target;
  target->MouseDown(button, x, y);
}

void TForm::MouseUp(TMouseButton button, int x, int y) {
  TControl* target = captured_ ? captured_ : ControlAt(x, y);
  // The target is picked before the capture ends, so the pressed control hears the release even
  // when the pointer has left its box.
  if (button == TMouseButton::Left) captured_ = nullptr;
  if (target) target->MouseUp(button, x, y);
  // MouseMove leaves hot_ alone during a capture, so the hover state is brought up to date here.
  if (!captured_) SetHot(ControlAt(x, y));
  AnnounceChanges();
}

void TForm::MouseMove(int x, int y) {
  if (captured_) {
    captured_->MouseMove(x, y);
    return;
  }
  TControl* under = ControlAt(x, y);
  SetHot(under);
  if (under) under->MouseMove(x, y);
}

void TForm::MouseLeave() {
  if (!captured_) SetHot(nullptr);
}

void TForm::KeyPress(char32_t character) {
  // The handler gets a reference to this call's own copy, so changing the character affects
  // nothing after it.
  if (OnKeyPress) OnKeyPress(character);
  AnnounceChanges();
}

void TForm::CloseRequest() { Close(); }

void TForm::TextMetricsChanged() {
  for (const auto& control : controls_) control->TextMetricsChanged();
}

void TForm::ScreenChanged() {
  if (shown_) PlaceWindow();
}

void TForm::InvalidateBox(const TBounds& box) {
  if (box.Width > 0 && box.Height > 0) window_.Invalidate(box);
}

TSize TForm::TextExtent(std::string_view text, const TFont& font) { return window_.TextExtent(text, font); }

bool TForm::VisualStyles() const { return window_.VisualStyles(); }

void TForm::SetHot(TControl* control) {
  if (control == hot_) return;
  // hot_ changes before either control is told, so a nested call for the same control returns at
  // the check above.
  TControl* before = std::exchange(hot_, control);
  if (before) before->MouseLeave();
  if (hot_) hot_->MouseEnter();
}

}  // namespace forms
