// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How a screen reader is to read the exercise line's numbers, so that every speech engine says
// where the comma stands and every digit in its place.

#include <string>
#include <string_view>

// A caption of the exercise line read aloud: the comma as the word "запятая", "=" as "равно", and
// each run of digits as a number, but for its leading zeros, each spoken alone ("0,01" is
// "0 запятая 0 1", never "one"). Words are separated by one space.
std::string SpokenNumberText(std::string_view caption);
