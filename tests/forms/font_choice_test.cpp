// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which face draws each font name, for the faces a system has: the same table on every platform.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "forms/font_choice.h"

namespace {

// A font name asked for, the faces the system has, and the face that must draw it.
struct TFaceCase {
  const char* name;
  std::vector<std::string> present;
  const char* chosen;
};

void PrintTo(const TFaceCase& c, std::ostream* os) {
  *os << c.name << " with {";
  for (const std::string& face : c.present) *os << face << ";";
  *os << "}";
}

class ResolveFace : public ::testing::TestWithParam<TFaceCase> {};

TEST_P(ResolveFace, ChoosesTheFirstFaceThereIsElseTheClosest) {
  const TFaceCase& c = GetParam();
  const std::set<std::string, std::less<>> present(c.present.begin(), c.present.end());
  EXPECT_EQ(forms::ResolveFace(c.name, [&](std::string_view face) { return present.contains(face); }), c.chosen);
}

// The systems we meet: Windows with and without Office's fonts, a stock Wine prefix (no named face
// at all), Debian with the gui group's fonts, Debian with DejaVu alone.
INSTANTIATE_TEST_SUITE_P(
    Systems, ResolveFace,
    ::testing::Values(
        TFaceCase{"Times New Roman", {"Times New Roman", "Arial", "Liberation Serif"}, "Times New Roman"},
        TFaceCase{"Times New Roman", {"Liberation Serif", "Liberation Sans", "DejaVu Serif"}, "Liberation Serif"},
        TFaceCase{"Times New Roman", {"DejaVu Serif", "DejaVu Sans"}, "DejaVu Serif"},
        TFaceCase{"Times New Roman", {}, "DejaVu Serif"},
        TFaceCase{"Arial", {"Arial", "Liberation Sans"}, "Arial"},
        TFaceCase{"Arial", {"Liberation Sans", "DejaVu Sans"}, "Liberation Sans"},
        TFaceCase{"Arial", {"DejaVu Sans"}, "DejaVu Sans"},
        TFaceCase{"Calibri", {"Calibri", "Carlito"}, "Calibri"},
        TFaceCase{"Calibri", {"Carlito", "Liberation Sans", "DejaVu Sans"}, "Carlito"},
        TFaceCase{"Calibri", {"Liberation Sans"}, "Liberation Sans"},
        TFaceCase{"Arial Unicode MS", {"Arial Unicode MS", "Arial"}, "Arial Unicode MS"},
        TFaceCase{"Arial Unicode MS", {"Arial", "Times New Roman", "Calibri"}, "Arial"},
        TFaceCase{"Arial Unicode MS", {"Liberation Sans", "DejaVu Sans"}, "Liberation Sans"},
        TFaceCase{"Arial Unicode MS", {}, "DejaVu Sans"},
        TFaceCase{"MS Sans Serif", {"MS Sans Serif", "Arial"}, "MS Sans Serif"},
        TFaceCase{"MS Sans Serif", {"Arial", "Liberation Sans"}, "Arial"},
        TFaceCase{"MS Sans Serif", {"Liberation Sans"}, "Liberation Sans"},
        TFaceCase{"Courier New", {"Liberation Mono"}, "Courier New"}));   // a name the table does not know

// Every name the program uses is in the table, itself first, then at least one stand-in.
TEST(FaceCandidates, EachNamedFontComesFirstThenItsStandIns) {
  for (std::string_view name : {"Times New Roman", "Arial", "Calibri", "Arial Unicode MS", "MS Sans Serif"}) {
    const auto candidates = forms::FaceCandidates(name);
    ASSERT_GE(candidates.size(), 2u) << name;
    EXPECT_EQ(candidates.front(), name);
  }
  EXPECT_TRUE(forms::FaceCandidates("Courier New").empty());
}

}  // namespace
