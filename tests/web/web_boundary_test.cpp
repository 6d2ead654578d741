// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit-free parts of the web boundary: the card's clip outline (GDI's round-rect region) and
// the screen-reader mirror, which makes each item the element it is to a screen reader, sends the
// page only what changed and hands the form's announcements to the page's live region; and the main
// window's round of tests/announcements.tsv as the mirror hands it on.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Unit1.h"
#include "play_round.h"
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
  mirror.Announce({5, "ошибка", "ошибка"});
  const std::vector<fakes::TMirrorCall>& calls = fakes::MirrorCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Kind, TKind::Update);
  EXPECT_EQ(calls[1].Kind, TKind::Announce);
  EXPECT_EQ(calls[1].Name, "ошибка");

  fakes::MirrorCalls().clear();
  mirror.Announce({5, "", ""});
  EXPECT_TRUE(fakes::MirrorCalls().empty());
  mirror.SetTree(nullptr);
  fakes::MirrorCalls().clear();
  mirror.Announce({0, "ошибка", "ошибка"});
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

// A window that hands the form's tree, its name changes and its announcements to a mirror, as the
// page's window does once it is shown.
class TMirroredWindow : public fakes::TFakeWindow {
 public:
  void SetAccessibleTree(forms::IAccessibleTree* tree) override {
    TFakeWindow::SetAccessibleTree(tree);
    Mirror.SetTree(tree);
  }
  void AccessibleNameChanged(int id) override {
    TFakeWindow::AccessibleNameChanged(id);
    Mirror.Sync();
  }
  void Announce(const forms::TAnnouncement& announcement) override {
    TFakeWindow::Announce(announcement);
    Mirror.Announce(announcement);
  }

  forms::web::TWebMirror Mirror;
};

// The page's mirror as the calls so far have built it: each item's name by its id.
std::map<int, std::string> PageNames(const std::vector<fakes::TMirrorCall>& calls) {
  std::map<int, std::string> names;
  for (const fakes::TMirrorCall& call : calls)
    if (call.Kind == TKind::Begin)
      names.clear();
    else if (call.Kind != TKind::Announce)
      names[call.Id] = call.Name;
  return names;
}

// The round of tests/announcements.tsv with the main window on the page's mirror, each key clicked
// or pressed as a screen reader presses a mirror's button: the live region speaks each row's words
// once (the page takes the words; the written form is the canvas's), only once the mirror shows
// every item as the form has it, and nothing where nothing changed.
TEST(Form1OnTheMirror, EachOperationSpeaksTheTablesWordsOnceAfterTheMirrorIsUpToDate) {
  const std::vector<announcements::TStep> round = announcements::Round();
  ASSERT_GT(round.size(), 1u);
  ASSERT_EQ(round[0].Key, "start");
  const std::vector<int> all = announcements::Draws();
  std::deque<int> draws(all.begin(), all.end());
  fakes::MirrorCalls().clear();
  TMirroredWindow window;
  TForm1 form(window, [&draws](int) {
    const int next = draws.empty() ? 0 : draws.front();
    if (!draws.empty()) draws.pop_front();
    return next;
  });
  window.Mirror.Sync();   // the page's first frame
  ASSERT_NE(window.Tree, nullptr);
  forms::IAccessibleTree& tree = *window.Tree;
  // What the tree says of each item now.
  const auto treeNames = [&] {
    std::map<int, std::string> names;
    for (int id : tree.ReadingOrder()) names[id] = tree.Item(id)->Name;
    return names;
  };
  const std::map<int, std::string> start = PageNames(fakes::MirrorCalls());
  ASSERT_EQ(start, treeNames());
  const std::vector<int> order = tree.ReadingOrder();
  std::string line;
  for (std::size_t at = 0; at + 2 < order.size(); ++at)
    if (start.at(order[at + 1]) == "разделить на")
      line = start.at(order[at]) + " " + start.at(order[at + 1]) + " " + start.at(order[at + 2]);
  EXPECT_EQ(line, round[0].Presented->Spoken) << "the page's mirror reads the round's first exercise";
  for (std::size_t at = 1; at < round.size(); ++at) {
    const announcements::TStep& step = round[at];
    SCOPED_TRACE("row " + std::to_string(at) + ": " + step.Key + (step.ByScreenReader ? " pressed" : " clicked"));
    const std::size_t before = fakes::MirrorCalls().size();
    announcements::Play(tree, window, step);
    const std::vector<fakes::TMirrorCall> calls = fakes::MirrorCalls();
    std::vector<std::string> spoken;
    for (std::size_t i = before; i < calls.size(); ++i) {
      if (calls[i].Kind != TKind::Announce) continue;
      spoken.push_back(calls[i].Name);
      EXPECT_EQ(PageNames({calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(i)}), treeNames())
          << "the words \"" << calls[i].Name << "\" came before the mirror showed what they speak of";
    }
    EXPECT_EQ(spoken, step.Presented ? std::vector<std::string>{step.Presented->Spoken} : std::vector<std::string>{});
  }
  EXPECT_TRUE(draws.empty()) << "the round made fewer exercises than the table draws for";
}

}  // namespace
