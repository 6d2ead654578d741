// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include <memory>
#include <string>
#include <utility>

#include "background.h"
#include "layout.h"
#include "spoken_text.h"

namespace {

// The one place where the logic's colours become the form library's.
forms::TColor ToFormsColor(::TColor colour) { return {colour.r, colour.g, colour.b}; }

// Which handler each button's OnClick runs.
struct THandlerRow {
  std::string_view Control;
  void (TForm1::*OnClick)(forms::TSpeedButton&);
};

const THandlerRow kHandlers[] = {
    {"Sbtn_dal", &TForm1::Sbtn_dalClick},
    {"SpeedButton1", &TForm1::SpeedButton1Click},
    {"SpeedButton2", &TForm1::SpeedButton2Click},
    {"SB0", &TForm1::SB0Click},
    {"SB1", &TForm1::SB1Click},
    {"SB2", &TForm1::SB2Click},
    {"SB3", &TForm1::SB3Click},
    {"SB4", &TForm1::SB4Click},
    {"SB5", &TForm1::SB5Click},
    {"SB6", &TForm1::SB6Click},
    {"SB7", &TForm1::SB7Click},
    {"SB8", &TForm1::SB8Click},
    {"SB9", &TForm1::SB9Click},
    {"SB_zpt", &TForm1::SB_zptClick},
    {"SB_bs", &TForm1::SB_bsClick},
};

// A control of a layout row, created with the row's font: labels and buttons measure their caption
// on every change, and a measurement in any other font would be thrown away.
template <class T>
T& AddControl(forms::TForm& form, const TLayoutRow& row) {
  T& control = form.Add<T>(std::string(row.Name));
  control.SetFont(row.Font);
  return control;
}

// A label as its layout row sets it up.
void SetUpLabel(forms::TLabel& label, const TLayoutRow& row) {
  label.SetAutoSize(row.Options & loAutoSize);
  if (row.Options & loTransparent) label.SetTransparent(true);
  // Opaque is applied after transparent, so it wins if a row carries both. The row's colour is
  // used for a label only in this case.
  if (row.Options & loOpaque) {
    label.SetTransparent(false);
    label.SetColor(row.Colour);
  }
  if (row.Options & loCentred) label.SetAlignment(forms::TAlignment::Center);
  label.SetCaption(row.Caption);
}

}  // namespace

TForm1::TForm1(forms::IWindow& window, TRandomBelow randomBelow)
    : TForm(window), randomBelow_(std::move(randomBelow)) {
  // The order matters: LoadLayout creates the controls and fills the label pointers that
  // FormCreate uses, and the window is shown only once the first exercise is in place.
  LoadLayout();
  FormCreate();
  Show();
}

template <class T>
T& TForm1::Control(std::string_view name) const {
  return *Find<T>(name);   // the layout has every control the handlers name
}

void TForm1::LoadLayout() {
  const TFormLayout& form = Form1Layout();
  SetCaption(form.Caption);
  SetClientSize(form.ClientWidth, form.ClientHeight);
  SetBorderStyle(form.BorderStyle);
  SetColor(form.Color);
  SetFont(form.Font);
  SetKeyPreview(form.KeyPreview);
  SetAccessibleName(form.AccessibleName);

  for (const TLayoutRow& row : Form1Controls()) {
    // Each case must set this pointer, because the shared steps after the switch dereference it
    // without a check. A new layout kind therefore needs a case of its own here.
    forms::TControl* control = nullptr;
    switch (row.Kind) {
      case TLayoutKind::Image: {
        auto& image = AddControl<forms::TImage>(*this, row);
        if (row.Options & loBackground) image.SetPicture(std::make_unique<TBackgroundPicture>(forms::TSize{row.Width, row.Height}));
        control = &image;
        break;
      }
      case TLayoutKind::Label: {
        auto& label = AddControl<forms::TLabel>(*this, row);
        SetUpLabel(label, row);
        control = &label;
        break;
      }
      case TLayoutKind::SpeedButton: {
        auto& button = AddControl<forms::TSpeedButton>(*this, row);
        button.SetCaption(row.Caption);
        control = &button;
        break;
      }
      case TLayoutKind::Shape: {
        auto& shape = AddControl<forms::TShape>(*this, row);
        if (row.Options & loRoundRect) shape.SetShape(forms::stRoundRect);
        // For a shape the row's colour is that of the outline, drawn 1 wide.
        shape.SetPen({row.Colour, 1});
        control = &shape;
        break;
      }
    }
    control->SetBounds({row.Left, row.Top, row.Width, row.Height});
    control->SetAccessibleLive(row.Options & loLive);
    if (row.Options & loNumber) control->SetReadingRule(SpokenNumberText);
    if (row.Options & loExercise) control->SetAccessibleLiveGroup("exercise");
  }
  // Spoken names are looked up by control name, so this runs after the loop that creates the
  // controls.
  for (const TSpokenNameRow& spoken : Form1SpokenNames())
    FindControl(spoken.Control)->SetSpokenName(spoken.Caption, spoken.Name);

  // The lambda copies the member pointer out of the table row and keeps this form's address, so
  // the form must stay in place while its buttons can be clicked.
  for (const THandlerRow& handler : kHandlers)
    Control<forms::TSpeedButton>(handler.Control).OnClick = [this, on = handler.OnClick](forms::TSpeedButton& sender) {
      (this->*on)(sender);
    };
  OnKeyPress = [this](char32_t& key) { FormKeyPress(key); };

  // These pointers do not own the controls. They save UpdateDisplay and PlaceExerciseLine a lookup
  // by name on every click, and must be set before either runs.
  L_otv = &Control<forms::TLabel>("L_otv");
  L_pr1 = &Control<forms::TLabel>("L_pr1");
  L_ver = &Control<forms::TLabel>("L_ver");
  Sbtn_dal = &Control<forms::TSpeedButton>("Sbtn_dal");
  Lbl_z = &Control<forms::TLabel>("Lbl_z");
  L_pr2 = &Control<forms::TLabel>("L_pr2");
}

void TForm1::FormCreate() {
  // Replaces the border style that LoadLayout took from the layout.
  SetBorderStyle(forms::bsNone);
  const TFormLayout& form = Form1Layout();
  Window().SetRoundRectRegion(0, 0, ClientWidth(), ClientHeight(), form.RegionEllipse, form.RegionEllipse);
  // Seeding comes before the click below, which draws the first exercise. It affects RandomBelow
  // only; another source passed to the constructor is left as it is.
  SeedRandom();
  UpdateDisplay();
  SetTop(form.Top);
  SetLeft(form.Left);
  SetDoubleBuffered(true);
  // The first exercise takes the same path as later ones, through the handler that LoadLayout
  // attached to this button.
  Sbtn_dal->Click();
}

void TForm1::FormKeyPress(char32_t& Key) {
  // Character code 27 is Escape.
  if (Key == 27) Close();
}

void TForm1::Sbtn_dalClick(forms::TSpeedButton&) {
  NewExercise(state_, randomBelow_);
  UpdateDisplay();
  // Placement comes last because it reads the label widths, which depend on the captions just set.
  PlaceExerciseLine();
}

void TForm1::SpeedButton1Click(forms::TSpeedButton&) {
  CheckAnswer(state_);
  // Checking changes only the verdict, so the labels of the exercise line keep their places.
  UpdateDisplay();
}

void TForm1::SpeedButton2Click(forms::TSpeedButton&) { Close(); }

void TForm1::DigitClick(forms::TSpeedButton& Sender) {
  // The digit is taken from the button's caption, so the captions in the layout decide what is
  // typed.
  AppendDigit(state_, Sender.Caption());
  UpdateDisplay();
}

void TForm1::SB_zptClick(forms::TSpeedButton&) {
  AppendComma(state_);
  UpdateDisplay();
}

void TForm1::SB_bsClick(forms::TSpeedButton&) {
  DeleteLast(state_);
  UpdateDisplay();
}

void TForm1::TextMetricsChanged() {
  TForm::TextMetricsChanged();
  // Other text metrics can change the label widths, so the line is joined up again once the base
  // class has handled the change.
  PlaceExerciseLine();
}

void TForm1::UpdateDisplay() {
  // All five captions are copied whichever operation ran, so handlers change state_ and never
  // write to a label directly.
  for (auto [label, caption] : {std::pair{L_pr1, &state_.L_pr1}, std::pair{Lbl_z, &state_.Lbl_z},
                                std::pair{L_pr2, &state_.L_pr2}, std::pair{L_otv, &state_.L_otv},
                                std::pair{L_ver, &state_.L_ver}})
    label->SetCaption(*caption);
  // Changing a copy of the current font alters the colour alone and keeps its other settings.
  forms::TFont verdictFont = L_ver->Font();
  verdictFont.Color = ToFormsColor(state_.VerdictColour);
  L_ver->SetFont(verdictFont);
}

void TForm1::PlaceExerciseLine() {
  // Each label starts where the one before it ends, so the three steps must run from left to
  // right. With L_pr1 at 20 and 50 wide, Lbl_z goes to 70; if that is 15 wide, L_pr2 goes to 85.
  // L_pr1 itself stays where the layout put it.
  Lbl_z->SetLeft(L_pr1->Left() + L_pr1->Width());
  L_pr2->SetLeft(Lbl_z->Left() + Lbl_z->Width());
  L_otv->SetLeft(L_pr2->Left() + L_pr2->Width());
}
