// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The only conversions between numbers and their text: comma as the decimal separator,
// 15 significant digits, positional form unless the exponent is far out.

#include <optional>
#include <string>
#include <string_view>

std::string NumberToText(double value);
std::optional<double> TextToNumber(std::string_view text);   // std::nullopt: text outside the grammar
