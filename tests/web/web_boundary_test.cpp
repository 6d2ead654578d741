// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit-free parts of the web boundary: the card's clip outline (GDI's round-rect region) and
// the screen-reader mirror, which makes each item the element it is to a screen reader, sends the
// page only what changed and hands the form's announcements to the page's live region.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_page.h"
#include "fake_platform.h"
#include "forms/forms.h"
#include "forms/round_rect_bands.h"
#include "region_outline.h"
#include "web_mirror.h"

namespace {

using forms::web::TOutlinePoint;

// Whether the pixel whose top-left corner is (x, y) lies inside the polygon (its centre, by the
// even-odd rule).
bool Covers(const std::vector<TOutlinePoint>& polygon, int x, int y) {
  const double px = x + 0.5, py = y + 0.5;
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const TOutlinePoint& a = polygon[i];
    const TOutlinePoint& b = polygon[j];
    if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y))
      inside = !inside;
  }
  return inside;
}

// The card's clip covers exactly the pixels of GDI's region (worked out once, and tested against
// GDI's own table, in RoundRectBands), for the main window and for a box of odd corners.
TEST(RoundRectOutline, CoversThePixelsOfGdisRegion) {
  struct TCase { int left, top, right, bottom, ellipseWidth, ellipseHeight; };
  for (const TCase& c : {TCase{0, 0, 393, 612, 25, 25}, TCase{5, 7, 60, 40, 17, 9}}) {
    const std::vector<TOutlinePoint> outline =
        forms::web::RoundRectOutline(c.left, c.top, c.right, c.bottom, c.ellipseWidth, c.ellipseHeight);
    const std::vector<forms::TRegionBand> bands =
        forms::RoundRectBands(c.left, c.top, c.right, c.bottom, c.ellipseWidth, c.ellipseHeight);
    for (int y = c.top - 1; y <= c.bottom; ++y)
      for (int x = c.left - 1; x <= c.right; ++x) {
        bool inRegion = false;
        for (const forms::TRegionBand& band : bands)
          inRegion |= y >= band.Top && y < band.Bottom && x >= band.Left && x < band.Right;
        ASSERT_EQ(Covers(outline, x, y), inRegion) << x << "," << y << " of " << c.right << "x" << c.bottom;
      }
  }
}

TEST(RoundRectOutline, ATooSmallEllipseLeavesTheBoxShortOfItsLastRowAndColumn) {
  EXPECT_EQ(forms::web::RoundRectOutline(2, 3, 12, 9, 1, 1),
            (std::vector<TOutlinePoint>{{11, 3}, {11, 8}, {2, 8}, {2, 3}}));
}

// The mirror of a small form named "drill": its heading says that name, then an exercise line
// whose answer is live, and a row with a button, a live verdict and another button.
class WebMirrorTest : public ::testing::Test {
 protected:
  WebMirrorTest() {
    form.SetClientSize(300, 200);
    form.SetAccessibleName("drill");
    AddLabel("heading", {0, 0, 300, 20}, "drill");
    AddLabel("dividend", {10, 30, 40, 20}, "37,5").SetAccessibleLive(true);
    AddLabel("sign", {60, 30, 20, 20}, ":");
    AddLabel("answer", {100, 30, 40, 20}, "").SetAccessibleLive(true);
    check = &AddButton("check", {10, 60, 60, 20}, "check");
    verdict = &AddLabel("verdict", {80, 58, 60, 24}, "");
    verdict->SetAccessibleLive(true);
    AddButton("next", {150, 60, 60, 20}, "next");
    mirror.SetTree(&form.Accessibility());
    fakes::MirrorCalls().clear();
  }
  forms::TLabel& AddLabel(const char* name, forms::TBounds box, const char* caption) {
    auto& label = form.Add<forms::TLabel>(name);
    label.SetAutoSize(false);
    label.SetBounds(box);
    label.SetCaption(caption);
    return label;
  }
  forms::TSpeedButton& AddButton(const char* name, forms::TBounds box, const char* caption) {
    auto& button = form.Add<forms::TSpeedButton>(name);
    button.SetBounds(box);
    button.SetCaption(caption);
    return button;
  }

  fakes::TFakeWindow window;
  forms::TForm form{window};
  forms::web::TWebMirror mirror;
  forms::TSpeedButton* check = nullptr;
  forms::TLabel* verdict = nullptr;
};

using TKind = fakes::TMirrorCall::TKind;
using forms::web::TMirrorKind;

TEST_F(WebMirrorTest, BuildsOneElementPerItemInReadingOrderTheFormsNameItsHeading) {
  mirror.Sync();
  const std::vector<fakes::TMirrorCall>& calls = fakes::MirrorCalls();
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].Kind, TKind::Begin);
  EXPECT_EQ(calls[0].Name, "drill");

  struct TExpected {
    const char* name;
    const char* tag;
  };
  const TExpected expected[] = {
      {"drill", "h1"}, {"37,5", "div"}, {":", "div"}, {"", "div"}, {"check", "button"}, {"", "div"}, {"next", "button"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const fakes::TMirrorCall& call = calls[i + 1];
    EXPECT_EQ(call.Kind, TKind::Add) << i;
    EXPECT_EQ(call.Name, expected[i].name) << i;
    EXPECT_EQ(call.Element, expected[i].tag) << i;
  }
}

// Only a label that says the form's own name is the page's heading: a button never is, nor a
// label of a form without a name.
TEST(MirrorKind, HeadingIsTheLabelThatSaysTheFormsName) {
  struct TCase {
    forms::TAccessibleRole role;
    const char* name;
    const char* formName;
    TMirrorKind expected;
  };
  const TCase cases[] = {
      {forms::TAccessibleRole::Label, "drill", "drill", TMirrorKind::Heading},
      {forms::TAccessibleRole::PushButton, "drill", "drill", TMirrorKind::Button},
      {forms::TAccessibleRole::Label, "drill 2", "drill", TMirrorKind::Text},
      {forms::TAccessibleRole::Label, "", "", TMirrorKind::Text},
  };
  for (const TCase& c : cases) {
    forms::TAccessibleItem item;
    item.Role = c.role;
    item.Name = c.name;
    EXPECT_EQ(forms::web::MirrorKind(item, c.formName), c.expected) << c.name << " in " << c.formName;
  }
}

TEST_F(WebMirrorTest, SendsOnlyWhatChangedAndRebuildsWhenTheOrderChanges) {
  mirror.Sync();
  fakes::MirrorCalls().clear();
  mirror.Sync();
  EXPECT_TRUE(fakes::MirrorCalls().empty()) << "nothing changed, nothing sent";

  verdict->SetCaption("ошибка");
  mirror.Sync();
  ASSERT_EQ(fakes::MirrorCalls().size(), 1u);
  EXPECT_EQ(fakes::MirrorCalls()[0].Kind, TKind::Update);
  EXPECT_EQ(fakes::MirrorCalls()[0].Name, "ошибка");

  fakes::MirrorCalls().clear();
  check->SetVisible(false);   // an item leaves the reading order
  mirror.Sync();
  ASSERT_FALSE(fakes::MirrorCalls().empty());
  EXPECT_EQ(fakes::MirrorCalls()[0].Kind, TKind::Begin);
  EXPECT_EQ(fakes::MirrorCalls().size(), 7u);
}

// An announcement reaches the page once, after the mirror shows what it speaks of; empty words and
// a mirror without a tree send nothing.
TEST_F(WebMirrorTest, AnnouncesTheWordsOnceAfterTheMirrorIsUpToDate) {
  mirror.Sync();
  fakes::MirrorCalls().clear();
  verdict->SetCaption("ошибка");
  mirror.Announce({5, "ошибка"});
  const std::vector<fakes::TMirrorCall>& calls = fakes::MirrorCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Kind, TKind::Update);
  EXPECT_EQ(calls[1].Kind, TKind::Announce);
  EXPECT_EQ(calls[1].Name, "ошибка");

  fakes::MirrorCalls().clear();
  mirror.Announce({5, ""});
  EXPECT_TRUE(fakes::MirrorCalls().empty());
  mirror.SetTree(nullptr);
  fakes::MirrorCalls().clear();
  mirror.Announce({0, "ошибка"});
  EXPECT_TRUE(fakes::MirrorCalls().empty());
}

TEST_F(WebMirrorTest, NoTreeEmptiesTheMirror) {
  mirror.Sync();
  fakes::MirrorCalls().clear();
  mirror.SetTree(nullptr);
  mirror.Sync();
  ASSERT_EQ(fakes::MirrorCalls().size(), 1u);
  EXPECT_EQ(fakes::MirrorCalls()[0].Kind, TKind::Begin);
  EXPECT_EQ(fakes::MirrorCalls()[0].Name, "(none)");
}

}  // namespace
