// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as Qt's accessibility shows it to a screen reader: the surface's interface, its
// items in reading order at their places on screen, the item under a point, the action press, and
// what each operation announces. (The events that reach AT-SPI are heard in tests/e2e/screen_reader.sh,
// and what Orca speaks of them in tests/e2e/orca.sh: this platform has no bridge.)

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Unit1.h"
#include "announcements.h"
#include "child_named.h"
#include "qt_accessible.h"
#include "qt_notice_announcer.h"
#include "qt_window.h"

namespace {

// Form1 on a shown Qt window with the exercise 37,5 : 0,01, seen through Qt's accessibility.
class Form1Accessible : public ::testing::Test {
 protected:
  void SetUp() override {
    // 37,5 : 0,01, then 0,7 : 0,001.
    form_ = std::make_unique<TForm1>(window_, [draws = draws_](int n) {
      if (draws->empty()) return RandomBelow(n);
      const int next = draws->front();
      draws->pop_front();
      return next;
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_.Widget()));
    surface_ = QAccessible::queryAccessibleInterface(&window_.Widget());
    ASSERT_NE(surface_, nullptr);
  }

  // The child spoken with that name.
  QAccessibleInterface* Named(const QString& name) const { return ChildNamed(surface_, name); }
  // The window's way of announcing, chosen for the Qt the program is built with.
  forms::qt::IQtAnnouncer& Announcer() const { return dynamic_cast<forms::qt::TQtSurfaceAccessible&>(*surface_).Announcer(); }
  static QRect Screen(const forms::TBounds& box) { return QRect(120 + box.Left, 40 + box.Top, box.Width, box.Height); }
  std::string Name(QAccessibleInterface* item) const { return item->text(QAccessible::Name).toStdString(); }
  // Presses the button of that name through its action, as a screen reader does.
  void Press(const char* name) const {
    for (int i = 0; i < surface_->childCount(); ++i) {
      QAccessibleInterface* item = surface_->child(i);
      if (item->role() == QAccessible::Button && item->text(QAccessible::Name) == QString::fromUtf8(name)) {
        ASSERT_NE(item->actionInterface(), nullptr) << name;
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return;
      }
    }
    FAIL() << "no button " << name;
  }

  std::shared_ptr<std::deque<int>> draws_ = std::make_shared<std::deque<int>>(std::deque<int>{37, 50, 1, 0, 7, 2});
  forms::qt::TQtWindow window_;
  std::unique_ptr<TForm1> form_;
  QAccessibleInterface* surface_ = nullptr;
};

TEST_F(Form1Accessible, TheWindowListsItsItemsInReadingOrderAtTheirPlacesOnScreen) {
  EXPECT_EQ(surface_->role(), QAccessible::Window);
  EXPECT_EQ(surface_->text(QAccessible::Name).toStdString(), "Деление десятичных дробей");
  EXPECT_EQ(window_.Widget().windowTitle(), "Form1");

  // The children are the form's items, in the form's reading order, one interface each.
  std::vector<std::string> expected, spoken;
  for (int id : form_->Accessibility().ReadingOrder()) expected.push_back(form_->Accessibility().Item(id)->Name);
  const forms::qt::IQtAnnouncer& announcer = Announcer();
  ASSERT_EQ(surface_->childCount(), 23 + announcer.ChildCount());   // and the announcer's, last
  for (int i = 0; i < 23; ++i) {
    QAccessibleInterface* item = surface_->child(i);
    ASSERT_NE(item, nullptr);
    spoken.push_back(Name(item));
    EXPECT_EQ(surface_->indexOfChild(item), i) << spoken.back();
    EXPECT_EQ(item->parent(), surface_) << spoken.back();
    EXPECT_EQ(surface_->child(i), item) << "a second interface for " << spoken.back();
    EXPECT_TRUE(item->isValid()) << spoken.back();
  }
  EXPECT_EQ(spoken, expected);
  for (int i = 0; i < announcer.ChildCount(); ++i) {
    QAccessibleInterface* own = surface_->child(23 + i);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own, announcer.Child(i));
    EXPECT_EQ(surface_->indexOfChild(own), 23 + i);
    EXPECT_EQ(own->parent(), surface_);
  }
  EXPECT_EQ(surface_->child(surface_->childCount()), nullptr);

  // The window's client area is at 120, 40 on the screen.
  struct TCase { const char* name; QAccessible::Role role; QRect rect; const char* description; };
  const TCase cases[] = {
      {"7", QAccessible::Button, {136, 432, 66, 33}, ""},
      {"Проверка", QAccessible::Button, {136, 232, 113, 33}, ""},
      {"стереть", QAccessible::Button, {280, 552, 66, 33}, "BSpase"},
      {"Деление десятичных дробей", QAccessible::StaticText, {126, 65, 378, 27}, ""},
      {"разделить на", QAccessible::StaticText, Screen(form_->FindControl("Lbl_z")->BoundsRect()), ""},
      {"ответ не проверен", QAccessible::StaticText, {248, 228, 137, 36}, ""},
  };
  for (const TCase& c : cases) {
    QAccessibleInterface* item = Named(QString::fromUtf8(c.name));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), c.role) << c.name;
    EXPECT_EQ(item->rect(), c.rect) << c.name;
    EXPECT_EQ(item->text(QAccessible::Description).toStdString(), c.description) << c.name;
    const QAccessible::State state = item->state();
    EXPECT_FALSE(state.invisible || state.offscreen || state.focusable || state.disabled) << c.name;
    EXPECT_EQ(item->actionInterface() != nullptr, c.role == QAccessible::Button) << c.name;
  }
  EXPECT_EQ(Named("7")->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

// The frame lies over the exercise line; the screen reader still finds the dividend beneath it.
TEST_F(Form1Accessible, TheItemAtAScreenPointIsTheTopmostItemThere) {
  struct TCase { QPoint at; const char* name; };
  const TCase cases[] = {
      {{120 + 16 + 30, 40 + 392 + 15}, "7"},
      {{120 + 16, 40 + 392}, "7"},
      {{120 + 22, 40 + 130}, "37 запятая 5"},
      {{120 + 72, 40 + 208}, "Проверка"},
  };
  for (const TCase& c : cases) {
    QAccessibleInterface* item = surface_->childAt(c.at.x(), c.at.y());
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(Name(item), c.name);
  }
  EXPECT_EQ(surface_->childAt(120 + 15, 40 + 392), nullptr);    // left of the "7" key
  EXPECT_EQ(surface_->childAt(120 + 300, 40 + 300), nullptr);   // the picture
}

// A press returns at once; the form runs it from the message loop, as it runs a click.
TEST_F(Form1Accessible, PressingKeysThroughTheirActionChangesTheAnswerAndTheVerdict) {
  QAccessibleInterface* answer = Named("ответ не введён");
  QAccessibleInterface* verdict = Named("ответ не проверен");
  ASSERT_TRUE(answer && verdict);

  Press("7");
  EXPECT_EQ(form_->State().L_otv, "");
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->State().L_otv, "7");
  EXPECT_EQ(Name(answer), "7");

  Press("Проверка");
  EXPECT_EQ(form_->State().L_ver, "");
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->State().L_ver, "ошибка");
  EXPECT_EQ(Name(verdict), "ошибка");

  for (const char* key : {"стереть", "3", "7", "запятая", "5", "Проверка"}) Press(key);
  QCoreApplication::processEvents();
  EXPECT_EQ(Name(answer), "37 запятая 5");
  EXPECT_EQ(Name(verdict), "ошибка");
  for (const char* key : {"стереть", "стереть", "5", "0", "Проверка"}) Press(key);
  QCoreApplication::processEvents();
  EXPECT_EQ(Name(answer), "3750");
  EXPECT_EQ(Name(verdict), "верно");

  EXPECT_FALSE(answer->actionInterface());   // a label has no action
  Press("Выход");
  QCoreApplication::processEvents();
  EXPECT_FALSE(window_.Widget().isVisible());
}

// The notice announcer (the way of announcing before Qt 6.8, built on every line): a status line
// with no place on screen, holding a notice that says the last announcement, whatever item the words
// come from. (Qt's offscreen platform sends no events: that each announcement is sent once, and what
// Orca then speaks, is heard over AT-SPI in tests/e2e.)
TEST_F(Form1Accessible, TheNoticeInTheStatusLineSaysTheLastAnnouncement) {
  forms::qt::TQtNoticeAnnouncer announcer(*surface_);
  ASSERT_EQ(announcer.ChildCount(), 1);
  QAccessibleInterface* line = announcer.Child(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(announcer.IndexOfChild(line), 0);
  EXPECT_EQ(announcer.Child(1), nullptr);
  EXPECT_EQ(line->role(), QAccessible::StatusBar);
  EXPECT_EQ(line->parent(), surface_);
  ASSERT_EQ(line->childCount(), 1);
  QAccessibleInterface* notice = line->child(0);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(announcer.IndexOfChild(notice), -1) << "the notice is the line's child, not the window's";
  EXPECT_EQ(notice->role(), QAccessible::Notification);
  EXPECT_EQ(notice->parent(), line);
  EXPECT_EQ(line->indexOfChild(notice), 0);
  EXPECT_EQ(line->child(1), nullptr);
  for (QAccessibleInterface* part : {line, notice}) {
    EXPECT_TRUE(part->isValid());
    EXPECT_TRUE(part->rect().isEmpty()) << "a place on screen, where a review would read it twice";
    EXPECT_FALSE(part->state().invisible || part->state().offscreen) << "shown, as its event will say";
    EXPECT_EQ(part->actionInterface(), nullptr);
  }
  ASSERT_EQ(notice->childCount(), 1);
  QAccessibleInterface* written = notice->child(0);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->role(), QAccessible::StaticText);
  EXPECT_EQ(written->parent(), notice);
  EXPECT_EQ(notice->indexOfChild(written), 0);
  EXPECT_EQ(notice->child(1), nullptr);
  EXPECT_TRUE(written->isValid());
  EXPECT_TRUE(written->rect().isEmpty()) << "a place on screen, where a review would read it twice";
  EXPECT_FALSE(written->state().invisible) << "shown, so that a screen reader takes it";
  QAccessibleTextInterface* text = written->textInterface();
  ASSERT_NE(text, nullptr);
  auto all = [&] { return text->text(0, -1).toStdString(); };
  EXPECT_EQ(Name(line), "");
  EXPECT_EQ(Name(notice), "");
  EXPECT_EQ(all(), "");

  // Every announcement of the round: the words as the notice's description, its name left empty (a
  // screen reader would drop a label whose text the name holds), the written form as the label's text.
  const int speaker = form_->Accessibility().ReadingOrder().front();
  for (const announcements::TStep& step : announcements::Round()) {
    if (!step.Presented || step.Key == "start") continue;
    announcer.Announce({speaker, step.Presented->Spoken, step.Presented->Written});
    SCOPED_TRACE(step.Presented->Spoken);
    EXPECT_EQ(notice->text(QAccessible::Description).toStdString(), step.Presented->Spoken);
    EXPECT_EQ(Name(notice), "");
    EXPECT_EQ(all(), step.Presented->Written);
    EXPECT_EQ(text->characterCount(), QString::fromStdString(step.Presented->Written).size());
    EXPECT_EQ(Name(written), "") << "named, it would be spoken besides the words";
    EXPECT_EQ(line->child(0), notice) << "a second notice";
    EXPECT_EQ(notice->child(0), written) << "a second written line";
    EXPECT_EQ(Name(line), "");
  }
  // Parts of the text, as a screen reader asks for them; -1 for the end.
  announcer.Announce({speaker, "816 запятая 9", "816,9"});
  EXPECT_EQ(text->text(0, 2).toStdString(), "81");
  EXPECT_EQ(text->text(3, 99).toStdString(), ",9");
  EXPECT_EQ(text->text(4, 2).toStdString(), "");
}

// The parts of an announcer's tree from part down that have a text interface.
void TextParts(QAccessibleInterface* part, std::vector<QAccessibleInterface*>& found) {
  if (part->textInterface()) found.push_back(part);
  for (int i = 0; i < part->childCount(); ++i) TextParts(part->child(i), found);
}

// The window's announcer, whichever the Qt line has, holds beside the words the last announcement as
// the screen writes it, for a braille display: one unnamed label with no place on screen, in the
// notice before Qt 6.8, the window's own last child from 6.8 on (where the announcement event
// carries the words alone).
TEST_F(Form1Accessible, TheWindowsAnnouncerHoldsTheLastAnnouncementAsWritten) {
  forms::qt::IQtAnnouncer& announcer = Announcer();
  ASSERT_EQ(announcer.ChildCount(), 1);
  std::vector<QAccessibleInterface*> parts;
  TextParts(announcer.Child(0), parts);
  ASSERT_EQ(parts.size(), 1u) << "one written line";
  QAccessibleInterface* line = parts.front();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  EXPECT_EQ(line, announcer.Child(0));
  EXPECT_EQ(line->parent(), surface_);
  EXPECT_EQ(surface_->indexOfChild(line), surface_->childCount() - 1);
#else
  EXPECT_NE(line->parent(), surface_) << "inside the notice";
#endif
  EXPECT_EQ(line->role(), QAccessible::StaticText);
  EXPECT_TRUE(line->isValid());
  EXPECT_TRUE(line->rect().isEmpty()) << "a place on screen, where a review would read it besides the items";
  EXPECT_FALSE(line->state().invisible) << "shown, so that a screen reader takes it";
  EXPECT_EQ(line->actionInterface(), nullptr);
  QAccessibleTextInterface* text = line->textInterface();
  const int speaker = form_->Accessibility().ReadingOrder().front();
  for (const announcements::TStep& step : announcements::Round()) {
    if (!step.Presented || step.Key == "start") continue;
    SCOPED_TRACE(step.Presented->Spoken);
    announcer.Announce({speaker, step.Presented->Spoken, step.Presented->Written});
    EXPECT_EQ(text->text(0, -1).toStdString(), step.Presented->Written);
    EXPECT_EQ(text->characterCount(), QString::fromStdString(step.Presented->Written).size());
    EXPECT_EQ(text->selectionCount(), 0) << "a selection, which a screen reader would speak";
    EXPECT_EQ(Name(line), "") << "named, it would be spoken besides the words";
    std::vector<QAccessibleInterface*> again;
    TextParts(announcer.Child(0), again);
    EXPECT_EQ(again, parts) << "a second written line";
  }
}

// What each operation of the round (tests/announcements.tsv) announces reaches the window's announcer
// whole, its words and its written form, from a live item; nothing where nothing changed. (The form
// decides the announcement; this is the path to the platform.)
TEST_F(Form1Accessible, EachOperationsAnnouncementReachesTheWindowsAnnouncer) {
  const std::vector<announcements::TStep> round = announcements::Round();
  ASSERT_GT(round.size(), 1u);
  ASSERT_EQ(round[0].Key, "start");
  draws_->clear();
  for (std::size_t at = 1; at < round.size(); ++at) draws_->insert(draws_->end(), round[at].Draws.begin(), round[at].Draws.end());
  forms::qt::IQtAnnouncer& announcer = Announcer();
  EXPECT_EQ(announcer.Count(), 0) << "the exercise shown at first is read, not announced";
  int count = 0;
  for (std::size_t at = 1; at < round.size(); ++at) {
    const announcements::TStep& step = round[at];
    SCOPED_TRACE("row " + std::to_string(at) + ": " + step.Key);
    Press(step.Key.c_str());
    QCoreApplication::processEvents();
    if (!step.Presented) {
      EXPECT_EQ(announcer.Count(), count);
      continue;
    }
    EXPECT_EQ(announcer.Count(), ++count);
    ASSERT_TRUE(announcer.Last());
    EXPECT_EQ(announcer.Last()->Text, step.Presented->Spoken);
    EXPECT_EQ(announcer.Last()->Written, step.Presented->Written);
    const std::optional<forms::TAccessibleItem> speaker = form_->Accessibility().Item(announcer.Last()->Id);
    ASSERT_TRUE(speaker);
    EXPECT_TRUE(speaker->Live);
  }
  EXPECT_TRUE(draws_->empty()) << "the round made fewer exercises than the table draws for";
}

}  // namespace
