// Which face each font name is drawn in, given the faces a system has: the same choice on every
// platform.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "forms/font_choice.h"

namespace {

// A name asked for, the faces a system has, and the face it must be drawn in.
struct TChoiceCase {
  std::string_view name;
  std::vector<std::string_view> present;
  std::string_view chosen;
};

// The free faces a Linux desktop and a stock Wine prefix have, without any of Microsoft's.
const std::vector<std::string_view> kFreeFaces = {"Liberation Serif", "Liberation Sans", "Carlito", "DejaVu Sans",
                                                  "DejaVu Serif"};
// A Windows desktop without Office.
const std::vector<std::string_view> kWindows = {"Times New Roman", "Arial", "Calibri", "MS Sans Serif", "Tahoma"};

const TChoiceCase kCases[] = {
    // The face itself where the system has it.
    {"Times New Roman", kWindows, "Times New Roman"},
    {"Arial", kWindows, "Arial"},
    {"Calibri", kWindows, "Calibri"},
    {"MS Sans Serif", kWindows, "MS Sans Serif"},
    {"Arial Unicode MS", {"Arial Unicode MS", "Arial"}, "Arial Unicode MS"},
    // Else its metric-compatible twin.
    {"Times New Roman", kFreeFaces, "Liberation Serif"},
    {"Arial", kFreeFaces, "Liberation Sans"},
    {"Calibri", kFreeFaces, "Carlito"},
    // "Arial Unicode MS" takes Arial's shapes on every system.
    {"Arial Unicode MS", kWindows, "Arial"},
    {"Arial Unicode MS", kFreeFaces, "Liberation Sans"},
    {"MS Sans Serif", kFreeFaces, "Liberation Sans"},
    // Else the closest face there is.
    {"Times New Roman", {"DejaVu Serif", "DejaVu Sans"}, "DejaVu Serif"},
    {"Calibri", {"Liberation Sans", "DejaVu Sans"}, "DejaVu Sans"},
    {"Arial", {}, "DejaVu Sans"},
    // A name nobody chose a stand-in for is the system's to match.
    {"Tahoma", kFreeFaces, "Tahoma"},
    {"Comic Sans MS", {}, "Comic Sans MS"},
};

TEST(FontChoiceTest, EachNameGetsItsFaceItsTwinOrTheClosestFaceThereIs) {
  for (const TChoiceCase& c : kCases) {
    const auto present = [&](std::string_view face) {
      return std::find(c.present.begin(), c.present.end(), face) != c.present.end();
    };
    EXPECT_EQ(forms::ResolveFace(c.name, present), c.chosen) << c.name;
  }
}

TEST(FontChoiceTest, EveryNameIsItsOwnFirstCandidate) {
  for (std::string_view name : {"Times New Roman", "Arial", "Calibri", "Arial Unicode MS", "MS Sans Serif"}) {
    ASSERT_FALSE(forms::FaceCandidates(name).empty()) << name;
    EXPECT_EQ(forms::FaceCandidates(name).front(), name);
  }
  EXPECT_TRUE(forms::FaceCandidates("Tahoma").empty());
}

}  // namespace
