// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's client object as an MSAA client reaches it through oleacc: the items as simple
// children in reading order, their names, roles, states and boxes on the screen, the hit test, the
// press that runs from the message loop, the events of a name change, and the object cut off when
// the window goes.
#include <gtest/gtest.h>

#include "win32_window.h"  // first: <windows.h> without its TextOut macro
#include "msaa_reading.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace forms::win32 {
namespace {

using namespace msaa_reading;

// A form's items as fixed data, its ids deliberately not in reading order; it writes down each press.
class TFixedTree final : public IAccessibleTree {
 public:
  std::map<int, TAccessibleItem> items;
  std::vector<int> order;
  std::vector<int> presses;

  std::string AccessibleName() const override { return "Деление десятичных дробей"; }
  std::vector<int> ReadingOrder() const override { return order; }
  std::optional<TAccessibleItem> Item(int id) const override {
    auto found = items.find(id);
    return found == items.end() ? std::nullopt : std::optional(found->second);
  }
  int ItemAt(int x, int y) const override {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->second.Box.Contains(x, y)) return it->first;
    return -1;
  }
  bool Press(int id) override {
    presses.push_back(id);
    return true;
  }
};

TAccessibleItem Label(int id, std::string name, std::string description, std::string caption, TBounds box,
                      bool live = false) {
  TAccessibleItem item;
  item.Id = id;
  item.Name = std::move(name);
  item.Description = std::move(description);
  item.Caption = std::move(caption);
  item.Box = box;
  item.Live = live;
  return item;
}

TAccessibleItem Button(int id, std::string name, TBounds box) {
  TAccessibleItem item = Label(id, name, "", name, box);
  item.Role = TAccessibleRole::PushButton;
  item.Pressable = true;
  return item;
}

// A win event of the window's client object as a client's out-of-context hook receives it, and the
// name the client reads for the event's child as it handles the event.
struct TEvent {
  DWORD event;
  LONG child;
  std::string name;
  friend bool operator==(const TEvent&, const TEvent&) = default;
};
std::vector<TEvent>* gEvents = nullptr;

void CALLBACK NoteEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (!gEvents || object != OBJID_CLIENT || (event != EVENT_OBJECT_NAMECHANGE && event != kLiveRegionChanged)) return;
  gEvents->push_back({event, child, NameOfEventSource(hwnd, object, child).value_or("(null)")});
}

// A window at 120, 40 with four items: the answer (id 1) reads after the dividend (id 4), as on the
// program's exercise line.
class MsaaTest : public ::testing::Test {
 protected:
  MsaaTest() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    tree.items = {{1, Label(1, "ответ не введён", "", "", {140, 125, 40, 40}, true)},
                  {4, Label(4, "78 запятая 7", "", "78,7", {20, 125, 30, 40}, true)},
                  {6, Label(6, "разделить на", " : ", " : ", {50, 117, 20, 50}, true)},
                  {9, Button(9, "Проверка", {16, 192, 113, 33})}};
    tree.order = {4, 6, 1, 9};
    window.SetClientSize(393, 612);
    window.SetPosition(120, 40);
    window.SetAccessibleTree(&tree);
  }
  ~MsaaTest() override {
    if (client) client->Release();
    window.SetAccessibleTree(nullptr);
    window.Close();
    Pump();
    CoUninitialize();
  }
  IAccessible& Client() {
    if (!client) {
      EXPECT_EQ(AccessibleObjectFromWindow(window.Handle(), OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&client)),
                S_OK);
    }
    return *client;
  }
  TFixedTree tree;
  TWin32Window window;
  IAccessible* client = nullptr;
};

TEST_F(MsaaTest, TheWindowIsTheProgramWithItsItemsAsChildrenInReadingOrder) {
  ASSERT_NE(&Client(), nullptr);
  BSTR name = nullptr;
  EXPECT_EQ(Client().get_accName(Child(CHILDID_SELF), &name), S_OK);
  EXPECT_EQ(Narrow(name), "Деление десятичных дробей");
  VARIANT role;
  EXPECT_EQ(Client().get_accRole(Child(CHILDID_SELF), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);   // the system's object answers for the window itself
  HWND found = nullptr;
  EXPECT_EQ(WindowFromAccessibleObject(&Client(), &found), S_OK);
  EXPECT_EQ(found, window.Handle());

  LONG count = 0;
  EXPECT_EQ(Client().get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 4);
  VARIANT children[6];
  LONG obtained = 0;
  EXPECT_EQ(AccessibleChildren(&Client(), 0, 6, children, &obtained), S_FALSE);
  ASSERT_EQ(obtained, 4);
  for (LONG i = 0; i < obtained; ++i) {
    EXPECT_EQ(children[i].vt, VT_I4);
    EXPECT_EQ(children[i].lVal, i + 1);
  }
}

// What a client reads of one child.
struct TChildCase {
  LONG child;
  const char* name;
  const char* description;
  const char* value;   // the caption on screen
  LONG role, state;
  std::array<LONG, 4> screen;   // left, top, right, bottom
  const char* action;
};

const TChildCase kChildren[] = {
    {1, "78 запятая 7", "(null)", "78,7", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, {140, 165, 170, 205}, "(null)"},
    {2, "разделить на", " : ", " : ", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, {170, 157, 190, 207}, "(null)"},
    {3, "ответ не введён", "(null)", "", ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY, {260, 165, 300, 205}, "(null)"},
    {4, "Проверка", "(null)", "Проверка", ROLE_SYSTEM_PUSHBUTTON, 0, {136, 232, 249, 265}, "Нажать"},
};

TEST_F(MsaaTest, EachChildHasItsNameRoleStateAndBoxOnTheScreen) {
  for (const TChildCase& c : kChildren) {
    SCOPED_TRACE(c.name);
    BSTR text = nullptr;
    EXPECT_EQ(Client().get_accName(Child(c.child), &text), S_OK);
    EXPECT_EQ(Narrow(text), c.name);
    text = nullptr;
    Client().get_accDescription(Child(c.child), &text);
    EXPECT_EQ(Narrow(text), c.description);
    text = nullptr;
    EXPECT_EQ(Client().get_accValue(Child(c.child), &text), S_OK);
    EXPECT_EQ(Narrow(text), c.value);
    VARIANT role, state;
    EXPECT_EQ(Client().get_accRole(Child(c.child), &role), S_OK);
    EXPECT_EQ(role.lVal, c.role);
    EXPECT_EQ(Client().get_accState(Child(c.child), &state), S_OK);
    EXPECT_EQ(state.lVal, c.state);
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(Client().accLocation(&left, &top, &width, &height, Child(c.child)), S_OK);
    EXPECT_EQ((std::array<LONG, 4>{left, top, left + width, top + height}), c.screen);
    text = nullptr;
    Client().get_accDefaultAction(Child(c.child), &text);
    EXPECT_EQ(Narrow(text), c.action);
  }
  BSTR name = nullptr;
  for (LONG outside : {5L, -1L}) EXPECT_EQ(Client().get_accName(Child(outside), &name), E_INVALIDARG);
}

TEST_F(MsaaTest, HitTestAndNavigationFollowTheScreenAndTheReadingOrder) {
  // A screen point, the child found there: 0 for the window itself, -1 for nothing.
  const std::pair<POINT, LONG> hits[] = {
      {{140 + 25, 40 + 130}, 1},   // the dividend
      {{120 + 180, 40 + 200}, 0},  // the window between the items
      {{120 + 65, 40 + 135}, 2},   // the sign: id 6, second in reading order
      {{120 + 20, 40 + 200}, 4},
      {{100, 30}, -1},             // outside the window
  };
  for (const auto& [point, expected] : hits) {
    VARIANT found;
    Client().accHitTest(point.x, point.y, &found);
    if (expected < 0) {
      EXPECT_EQ(found.vt, VT_EMPTY);
    } else {
      EXPECT_EQ(found.vt, VT_I4);
      EXPECT_EQ(found.lVal, expected) << point.x << "," << point.y;
    }
  }
  // The start, the direction, the child reached (0: none).
  const std::tuple<LONG, LONG, LONG> moves[] = {
      {CHILDID_SELF, NAVDIR_FIRSTCHILD, 1}, {CHILDID_SELF, NAVDIR_LASTCHILD, 4}, {1, NAVDIR_NEXT, 2},
      {3, NAVDIR_NEXT, 4}, {4, NAVDIR_NEXT, 0}, {1, NAVDIR_PREVIOUS, 0}, {3, NAVDIR_PREVIOUS, 2}};
  for (const auto& [start, direction, expected] : moves) {
    VARIANT end;
    Client().accNavigate(direction, Child(start), &end);
    EXPECT_EQ(end.vt == VT_I4 ? end.lVal : 0, expected) << start << " " << direction;
  }
}

TEST_F(MsaaTest, PressRunsFromTheMessageLoopNotInsideTheCall) {
  Pump();
  EXPECT_EQ(Client().accDoDefaultAction(Child(4)), S_OK);
  EXPECT_EQ(Client().accDoDefaultAction(Child(3)), DISP_E_MEMBERNOTFOUND);   // a label has no action
  EXPECT_TRUE(tree.presses.empty());
  Pump();
  EXPECT_EQ(tree.presses, std::vector<int>{9});
}

// The events a client receives for each of a few operations, in turn, each handled (and its names
// read) before the next operation runs.
class MsaaEventsTest : public MsaaTest {
 protected:
  MsaaEventsTest() {
    gEvents = &events;
    hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kLiveRegionChanged, nullptr, &NoteEvent, GetCurrentProcessId(),
                           0, WINEVENT_OUTOFCONTEXT);
    Client();
    Pump();
  }
  ~MsaaEventsTest() override {
    UnhookWinEvent(hook);
    gEvents = nullptr;
  }
  // Runs an operation, lets the client handle what it sent, and hands over those events.
  template <class TOperation>
  std::vector<TEvent> After(TOperation operation) {
    events.clear();
    operation();
    Pump();
    return std::exchange(events, {});
  }

  std::vector<TEvent> events;
  HWINEVENTHOOK hook = nullptr;
};

TEST_F(MsaaEventsTest, ANameChangeIsAnEventOfItsChildAlone) {
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(After([&] {
              window.AccessibleNameChanged(6);   // the sign, live
              window.AccessibleNameChanged(1);   // the answer, live
              window.AccessibleNameChanged(12);  // no item of the reading order (hidden): no event
            }),
            (std::vector<TEvent>{{EVENT_OBJECT_NAMECHANGE, 2, "разделить на"},
                                 {EVENT_OBJECT_NAMECHANGE, 3, "ответ не введён"}}));
}

// An announcement is one live-region event on the speaking item, which reads the announcement's
// words as the client handles it: its own name, or more (a new exercise, spoken by its dividend)
// until the next operation changes a name.
TEST_F(MsaaEventsTest, AnAnnouncementIsOneLiveRegionEventOnTheItemThatSpeaksItsWords) {
  ASSERT_NE(hook, nullptr);
  const std::string exercise = "78 запятая 7 разделить на 0 запятая 0 1 равно";
  EXPECT_EQ(After([&] {
              tree.items[1].Name = tree.items[1].Caption = "7";
              window.AccessibleNameChanged(1);
              window.Announce({1, "7", "7"});
            }),
            (std::vector<TEvent>{{EVENT_OBJECT_NAMECHANGE, 3, "7"}, {kLiveRegionChanged, 3, "7"}}));

  EXPECT_EQ(After([&] {
              window.AccessibleNameChanged(4);
              window.Announce({4, exercise, "78,7 : 0,01 ="});
            }),
            (std::vector<TEvent>{{EVENT_OBJECT_NAMECHANGE, 1, exercise}, {kLiveRegionChanged, 1, exercise}}));
  BSTR name = nullptr;
  Client().get_accName(Child(1), &name);
  EXPECT_EQ(Narrow(name), exercise) << "until the next operation";
  // Its value meanwhile is the exercise as the screen writes it, for a braille display.
  auto value = [&](LONG child) {
    BSTR text = nullptr;
    Client().get_accValue(Child(child), &text);
    return Narrow(text);
  };
  EXPECT_EQ(value(1), "78,7 : 0,01 =");
  EXPECT_EQ(value(3), "7");

  // The next operation: the dividend reads its own name again, and says so.
  EXPECT_EQ(After([&] {
              tree.items[1].Name = "ответ не введён";
              tree.items[1].Caption = "";
              window.AccessibleNameChanged(1);
              window.Announce({1, "ответ не введён", "ответ не введён"});
            }),
            (std::vector<TEvent>{{EVENT_OBJECT_NAMECHANGE, 1, "78 запятая 7"},
                                 {EVENT_OBJECT_NAMECHANGE, 3, "ответ не введён"},
                                 {kLiveRegionChanged, 3, "ответ не введён"}}));
  EXPECT_EQ(value(1), "78,7");
  // The empty answer writes nothing on screen: its value, while it speaks, is the words that say so.
  EXPECT_EQ(value(3), "ответ не введён");

  // Spoken by an item whose own name did not change: its name changes to the words all the same.
  EXPECT_EQ(After([&] { window.Announce({4, exercise, "78,7 : 0,01 ="}); }),
            (std::vector<TEvent>{{EVENT_OBJECT_NAMECHANGE, 1, exercise}, {kLiveRegionChanged, 1, exercise}}));
  EXPECT_EQ(value(1), "78,7 : 0,01 =");
  EXPECT_EQ(value(3), "");

  // An item outside the reading order (hidden) says nothing.
  EXPECT_EQ(After([&] { window.Announce({12, "верно", "верно"}); }), std::vector<TEvent>{});
}

TEST_F(MsaaTest, AClientHoldingTheObjectIsCutOffWhenTheWindowGoes) {
  IAccessible& held = Client();
  window.Close();
  Pump();
  LONG count = 0;
  BSTR name = nullptr;
  EXPECT_EQ(held.get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(held.get_accName(Child(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(held.accDoDefaultAction(Child(4)), CO_E_OBJNOTCONNECTED);
}

// A client in an apartment of its own holds a proxy, as a screen reader in its own process does.
struct TRemoteClient {
  HWND window;
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  LONG countBefore = -1;
  HRESULT afterClose = S_OK;

  static DWORD WINAPI Run(void* data) {
    auto& remote = *static_cast<TRemoteClient*>(data);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* proxy = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(remote.window, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&proxy)))) {
      proxy->get_accChildCount(&remote.countBefore);
      SetEvent(remote.ready);
      WaitForSingleObject(remote.closed, 10000);
      LONG count = 0;
      remote.afterClose = proxy->get_accChildCount(&count);
      proxy->Release();
    }
    SetEvent(remote.ready);
    CoUninitialize();
    return 0;
  }
};

// Runs the thread's messages (the window's and COM's) until the handle is signalled.
void PumpUntilSignalled(HANDLE handle) {
  while (MsgWaitForMultipleObjects(1, &handle, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) Pump();
}

TEST_F(MsaaTest, AClientInAnotherApartmentIsDisconnectedWhenTheWindowGoes) {
  TRemoteClient remote{window.Handle()};
  HANDLE thread = CreateThread(nullptr, 0, &TRemoteClient::Run, &remote, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  PumpUntilSignalled(remote.ready);
  EXPECT_EQ(remote.countBefore, 4);
  window.Close();
  SetEvent(remote.closed);
  PumpUntilSignalled(thread);
  // COM itself refuses the call: the stub is gone, and with it its hold on the object. Windows says
  // RPC_E_DISCONNECTED, Wine 8 that the interface is unknown; the object's own refusal would be
  // CO_E_OBJNOTCONNECTED.
  EXPECT_TRUE(remote.afterClose == RPC_E_DISCONNECTED || remote.afterClose == HRESULT_FROM_WIN32(RPC_S_UNKNOWN_IF))
      << std::hex << remote.afterClose;
  CloseHandle(thread);
  CloseHandle(remote.ready);
  CloseHandle(remote.closed);
}

}  // namespace
}  // namespace forms::win32
