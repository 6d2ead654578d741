// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout.h"

namespace {

using forms::clGray;
using forms::clGrayText;
using forms::clRed;
using forms::clWhite;
using forms::clWindowText;
using enum TLayoutKind;

constexpr unsigned kLine = loAutoSize | loTransparent;   // a part of the exercise line and other plain text
constexpr unsigned kExercise = kLine | loLive | loExercise;   // the sign: spoken with the numbers it stands between
constexpr unsigned kNumbers = kExercise | loNumber;           // the dividend, the divisor and its " = "
constexpr unsigned kAnswer = kLine | loLive | loNumber;       // the answer being typed
const forms::TFont kTimes37{"Times New Roman", 37};

const TFormLayout kForm1{"Form1", 120, 40, 393, 612, 25, forms::bsNone, clWhite, {"MS Sans Serif", 11}, true,
                        "Деление десятичных дробей"};

// Name, kind, left, top, width, height, caption, font (name, height, colour, bold), options, colour.
const TLayoutRow kControls[] = {
    {"Image1", Image, 0, 0, 393, 612, "", {}, loBackground, {}},
    {"L_otv", Label, 256, 125, 0, 0, "L_otv", kTimes37, kAnswer, {}},
    {"L_pr1", Label, 20, 125, 0, 0, "L_pr1", kTimes37, kNumbers, {}},
    {"Label1", Label, 6, 25, 378, 27, "Деление десятичных дробей", {"Arial", 24, clWhite}, loCentred | loOpaque, clGrayText},
    {"Label7", Label, 18, 352, 0, 0, "выбор ответа", {"Arial Unicode MS", 24}, kLine, {}},
    {"L_ver", Label, 128, 188, 137, 36, "L_ver", {"Arial Unicode MS", 27, clRed}, loCentred | loTransparent | loLive, {}},
    {"Shape5", Shape, 16, 120, 361, 55, "", {}, loRoundRect, clGray},
    {"Sbtn_dal", SpeedButton, 264, 192, 113, 33, "Далее", {"Arial", 19}, loNone, {}},
    {"SpeedButton1", SpeedButton, 16, 192, 113, 33, "Проверка", {"Arial", 19}, loNone, {}},
    {"SpeedButton2", SpeedButton, 264, 512, 113, 33, "Выход", {"Arial", 19}, loNone, {}},
    {"SB7", SpeedButton, 16, 392, 66, 33, "7", {"Arial", 24}, loNone, {}},
    {"SB8", SpeedButton, 88, 392, 66, 33, "8", {"Arial", 24}, loNone, {}},
    {"SB9", SpeedButton, 160, 392, 66, 33, "9", {"Arial", 24}, loNone, {}},
    {"SB4", SpeedButton, 16, 432, 66, 33, "4", {"Arial", 24}, loNone, {}},
    {"SB5", SpeedButton, 88, 432, 66, 33, "5", {"Arial", 24}, loNone, {}},
    {"SB6", SpeedButton, 160, 432, 66, 33, "6", {"Arial", 24}, loNone, {}},
    {"SB1", SpeedButton, 16, 472, 66, 33, "1", {"Arial", 24}, loNone, {}},
    {"SB2", SpeedButton, 88, 472, 66, 33, "2", {"Arial", 24}, loNone, {}},
    {"SB3", SpeedButton, 160, 472, 66, 33, "3", {"Arial", 24}, loNone, {}},
    {"SB0", SpeedButton, 16, 512, 66, 33, "0", {"Arial", 24}, loNone, {}},
    {"SB_zpt", SpeedButton, 88, 512, 66, 33, ",", {"Arial", 19, clWindowText, true}, loNone, {}},
    {"SB_bs", SpeedButton, 160, 512, 66, 33, "BSpase", {"Arial", 16}, loNone, {}},
    {"Lbl_z", Label, 168, 117, 0, 0, ".", {"Times New Roman", 43}, kExercise, {}},
    {"L_pr2", Label, 140, 125, 0, 0, "L_pr2", kTimes37, kNumbers, {}},
    {"Label2", Label, 240, 56, 0, 0, ": 0,1; 0,01; 0,001;", {"Calibri", 19}, loAutoSize, {}},
    // XPManifest1 has no control: the platform draws in the desktop's visual style.
};

// Control, caption, what is spoken for it; the caption stays the item's description. Every other
// caption is spoken as it stands, or read as numbers (loNumber: "0,01" is "0 запятая 0 1").
const TSpokenNameRow kSpokenNames[] = {
    {"Label2", ": 0,1; 0,01; 0,001;", "на 0 запятая 1, на 0 запятая 0 1 и на 0 запятая 0 0 1"},
    {"Lbl_z", " : ", "разделить на"},
    {"L_otv", "", "ответ не введён"},
    {"L_ver", "", "ответ не проверен"},
    {"SB_zpt", ",", "запятая"},
    {"SB_bs", "BSpase", "стереть"},
};

}  // namespace

const TFormLayout& Form1Layout() { return kForm1; }
std::span<const TLayoutRow> Form1Controls() { return kControls; }
std::span<const TSpokenNameRow> Form1SpokenNames() { return kSpokenNames; }
