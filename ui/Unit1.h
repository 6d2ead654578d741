// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Unit1: the program's one window, TForm1: the exercise line, the keypad and its buttons, wired to
// the exercise logic.
//
// Making it: the app creates its platform window (a forms::IWindow, hidden), then
//     TForm1 Form1(window);
// The constructor loads the layout, runs FormCreate and then shows the window; the app then runs
// the platform's message loop until the window closes. The window must outlive Form1.

#include <string_view>

#include "forms/forms.h"
#include "trainer.h"

// The main window; it holds the program's one TTrainerState and shows it in its labels.
class TForm1 : public forms::TForm {
 public:
  // randomBelow: where NewExercise draws from; the program's own random source unless a test fixes the draws.
  explicit TForm1(forms::IWindow& window, TRandomBelow randomBelow = RandomBelow);

  const TTrainerState& State() const { return state_; }

  // Handlers, one per event of the layout.
  void FormCreate();
  void FormKeyPress(char32_t& Key);
  void Sbtn_dalClick(forms::TSpeedButton& Sender);
  void SpeedButton1Click(forms::TSpeedButton& Sender);
  void SpeedButton2Click(forms::TSpeedButton& Sender);
  // The digit keys: each adds its own caption to the answer.
  void SB0Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB1Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB2Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB3Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB4Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB5Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB6Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB7Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB8Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB9Click(forms::TSpeedButton& Sender) { DigitClick(Sender); }
  void SB_zptClick(forms::TSpeedButton& Sender);
  void SB_bsClick(forms::TSpeedButton& Sender);

  // The window measures text differently now (another screen density): the labels take their new
  // widths and the exercise line is set side by side again.
  void TextMetricsChanged() override;

 private:
  // What every digit key does: AppendDigit with the key's caption.
  void DigitClick(forms::TSpeedButton& Sender);
  // Makes the controls of the stored layout and binds their events to the handlers.
  void LoadLayout();
  // Shows the state's five captions in the exercise line's labels and the verdict in its colour.
  void UpdateDisplay();
  // Sets the exercise line side by side: the sign after the dividend, the divisor after the sign,
  // the answer after the divisor.
  void PlaceExerciseLine();
  template <class T>
  T& Control(std::string_view name) const;

  TTrainerState state_;
  TRandomBelow randomBelow_;
  forms::TLabel* L_otv = nullptr;
  forms::TLabel* L_pr1 = nullptr;
  forms::TLabel* L_ver = nullptr;
  forms::TSpeedButton* Sbtn_dal = nullptr;
  forms::TLabel* Lbl_z = nullptr;
  forms::TLabel* L_pr2 = nullptr;
};
