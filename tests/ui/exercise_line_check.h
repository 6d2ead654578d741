// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The check every platform's tests of the main window share: after "Далее" each label of the
// exercise line begins where the one before it ends, each as wide as its caption in the window's
// own text metrics.

#include <gtest/gtest.h>

#include "Unit1.h"
#include "forms/label.h"

inline void ExpectLineSideBySide(const TForm1& form, forms::IWindow& window) {
  const auto& pr1 = *form.Find<forms::TLabel>("L_pr1");
  const auto& sign = *form.Find<forms::TLabel>("Lbl_z");
  const auto& pr2 = *form.Find<forms::TLabel>("L_pr2");
  const auto& answer = *form.Find<forms::TLabel>("L_otv");
  EXPECT_EQ(pr1.Left(), 20);
  EXPECT_EQ(sign.Left(), pr1.BoundsRect().Right()) << pr1.Caption();
  EXPECT_EQ(pr2.Left(), sign.BoundsRect().Right()) << pr1.Caption();
  EXPECT_EQ(answer.Left(), pr2.BoundsRect().Right()) << pr1.Caption();
  const forms::TFont numbers{"Times New Roman", 37}, signFont{"Times New Roman", 43};
  for (const auto* label : {&pr1, &pr2, &answer})
    EXPECT_EQ(label->Width(), window.TextExtent(label->Caption(), numbers).Width) << label->Name();
  EXPECT_EQ(sign.Width(), window.TextExtent(sign.Caption(), signFont).Width);
  EXPECT_EQ(pr1.Top(), 125);
  EXPECT_EQ(sign.Top(), 117);
  EXPECT_EQ(pr2.Top(), 125);
  EXPECT_EQ(answer.Top(), 125);
}
