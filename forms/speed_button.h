// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A flat push button that never takes the keyboard focus and clicks on a left press and release over it.

#include <functional>

#include "control.h"

namespace forms {

// A push button without focus: pushed in while held with the pointer over it, highlighted under
// the pointer while the desktop's visual styles are on.
class TSpeedButton : public TControl {
 public:
  using TNotifyEvent = std::function<void(TSpeedButton& sender)>;

  TSpeedButton(IControlHost& host, std::string name);

  using TControl::Caption;
  using TControl::SetCaption;

  // Runs on every left press released over the button, and on Click().
  TNotifyEvent OnClick;
  // Clicks the button from code, as the pupil's click would.
  void Click();

  // How the face is drawn just now.
  TButtonFace Face() const;

  void Paint(ICanvas& canvas) const override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

  std::optional<TAccessibleRole> AccessibleRole() const override { return TAccessibleRole::PushButton; }
  // Clicks the button, as the mouse would.
  bool AccessiblePress() override;

 private:
  bool IsKind(const char* kind) const override { return kind == &kControlKind<TSpeedButton> || TControl::IsKind(kind); }
  // Records whether the button is held and whether the pointer is over it; repaints on a change.
  void SetState(bool held, bool over);
  // Measures the caption anew, so that painting only draws.
  void TextChanged() override;

  bool held_ = false;   // the left button went down on this button and is not yet released
  bool over_ = false;   // the pointer is over the button
  TSize caption_{};     // the caption's extent in the font, as last measured
};

}  // namespace forms
