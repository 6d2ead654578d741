// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen-reader client of the program, as an assistive technology in a process of its own reaches
// it: starts decimal-trainer.exe, finds its window, and plays one round through MSAA alone. It reads
// the exercise from the names of the window's children, presses the answer's keys and "Проверка"
// with their default action, hears the verdict as a name change through an out-of-context win-event
// hook, presses "Выход" and expects the program to end with status 0.
//   msaa_client PROGRAM.exe
// Prints one line per check ("ok   - ..." or "FAIL - ..."); the exit status is 0 when all passed.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "announcements.h"
#include "msaa_reading.h"

#include <psapi.h>

namespace {

using namespace msaa_reading;

constexpr DWORD kPatienceMs = 20000;

PROCESS_INFORMATION gProgram{};

[[noreturn]] void Fail(const std::string& what) {
  std::printf("FAIL - %s\n", what.c_str());
  std::fflush(stdout);
  if (gProgram.hProcess) TerminateProcess(gProgram.hProcess, 1);
  std::exit(1);
}

void Pass(const std::string& what) {
  std::printf("ok   - %s\n", what.c_str());
  std::fflush(stdout);
}

// One child of the window's client object as the client reads it.
struct TChild {
  LONG id;
  std::string name;
  LONG role;
};

// The win events the hook has received: which event, for which child of the client object.
struct TEvent {
  DWORD event;
  LONG child;
};
std::vector<TEvent> gEvents;

// An operation of the round: the key pressed, where its events begin in gEvents, and whether it
// was to be heard.
struct TOperation {
  std::string key;
  std::size_t from;
  bool heard = false;
};
HWND gWindow = nullptr;

void CALLBACK NoteEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (hwnd == gWindow && object == OBJID_CLIENT) gEvents.push_back({event, child});
}

// Whether the program has loaded that DLL.
bool HasLoaded(HANDLE process, const wchar_t* dll) {
  HMODULE modules[512];
  DWORD bytes = 0;
  if (!EnumProcessModules(process, modules, sizeof modules, &bytes)) Fail("cannot list the program's DLLs");
  for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
    wchar_t name[MAX_PATH];
    if (GetModuleBaseNameW(process, modules[i], name, MAX_PATH) && !_wcsicmp(name, dll)) return true;
  }
  return false;
}

// The caption on screen, which the client object gives as the child's value.
std::string ValueOf(IAccessible& client, LONG id) {
  BSTR value = nullptr;
  if (FAILED(client.get_accValue(Child(id), &value)) || !value) return "(no value)";
  return Narrow(value);
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

// What a spoken number writes on screen: each word "запятая" the comma, "равно" the sign "=", the
// spaces between runs of digits dropped ("0 запятая 0 1 равно" is "0,01=").
std::string Unspoken(std::string name) {
  for (const auto& [word, sign] : {std::pair<std::string, std::string>{"запятая", ","}, {"равно", "="}})
    for (std::size_t at; (at = name.find(word)) != std::string::npos;) name.replace(at, word.size(), sign);
  return WithoutSpaces(name);
}

// Whether a child's name is the spoken form of its caption: the comma as a word, every digit kept.
bool SpokenAsItsCaption(IAccessible& client, LONG id) {
  const std::string name = NameOf(client, id);
  return !name.empty() && name.find(',') == std::string::npos && Unspoken(name) == WithoutSpaces(ValueOf(client, id));
}

// A child's box on the screen.
struct TBox {
  LONG left = 0, top = 0, width = 0, height = 0;
};
TBox BoxOf(IAccessible& client, LONG id) {
  TBox box;
  client.accLocation(&box.left, &box.top, &box.width, &box.height, Child(id));
  return box;
}

std::vector<TChild> ReadChildren(IAccessible& client) {
  LONG count = 0;
  if (FAILED(client.get_accChildCount(&count)) || count <= 0) Fail("the window has no accessible children");
  std::vector<VARIANT> ids(static_cast<std::size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(&client, 0, count, ids.data(), &obtained))) Fail("AccessibleChildren failed");
  std::vector<TChild> children;
  for (LONG i = 0; i < obtained; ++i) {
    if (ids[i].vt != VT_I4) Fail("a child that is not a simple element");
    VARIANT role;
    VariantInit(&role);
    client.get_accRole(ids[i], &role);
    children.push_back({ids[i].lVal, NameOf(client, ids[i].lVal), role.vt == VT_I4 ? role.lVal : 0});
  }
  return children;
}

const TChild* Find(const std::vector<TChild>& children, const std::string& name, LONG role) {
  for (const TChild& child : children)
    if (child.name == name && child.role == role) return &child;
  return nullptr;
}

// The quotient of dividend : 0,1 / 0,01 / 0,001 as the program writes numbers: the comma moved
// right by the divisor's places, no leading zeros, no comma without decimals.
std::optional<std::string> Quotient(const std::string& dividend, const std::string& divisor) {
  std::size_t places = 0;
  if (divisor.rfind("0,1", 0) == 0) places = 1;
  if (divisor.rfind("0,01", 0) == 0) places = 2;
  if (divisor.rfind("0,001", 0) == 0) places = 3;
  if (!places) return std::nullopt;
  const std::size_t comma = dividend.find(',');
  std::string whole = dividend.substr(0, comma);
  std::string decimals = comma == std::string::npos ? "" : dividend.substr(comma + 1);
  decimals.resize(std::max(decimals.size(), places), '0');
  whole += decimals.substr(0, places);
  decimals = decimals.substr(places);
  while (decimals.size() && decimals.back() == '0') decimals.pop_back();
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  return decimals.empty() ? whole : whole + "," + decimals;
}

void Press(IAccessible& client, const std::vector<TChild>& children, const std::string& name) {
  const TChild* key = Find(children, name, ROLE_SYSTEM_PUSHBUTTON);
  if (!key) Fail("no button \"" + name + "\"");
  if (FAILED(client.accDoDefaultAction(Child(key->id)))) Fail("the default action of \"" + name + "\" failed");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: msaa_client PROGRAM.exe\n");
    return 2;
  }
  DeclareDpiAwareness();   // the screen's own pixels, as the program's boxes are
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) Fail("CoInitializeEx");
  if (!StartProgram(argv[1], gProgram)) Fail("the program did not start");

  // The hook is in place before the window exists: no event of the round is missed.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kLiveRegionChanged, nullptr, &NoteEvent,
                                       gProgram.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) Fail("SetWinEventHook");
  if (!PumpUntil(kPatienceMs, [] {
        gWindow = ShownWindowOf(gProgram.dwProcessId);
        return gWindow != nullptr;
      }))
    Fail("the program's window did not appear");

  if (HasLoaded(gProgram.hProcess, L"oleacc.dll")) Fail("the program loaded oleacc.dll before any client asked");
  Pass("shown, and no oleacc.dll in the program before a client asks");

  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(gWindow, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&client))) ||
      !client)
    Fail("AccessibleObjectFromWindow gave no client object");
  Pass("the window's client object, from another process: \"" + NameOf(*client, CHILDID_SELF) + "\"");
  // The listing sees oleacc now: its absence before was real.
  if (!HasLoaded(gProgram.hProcess, L"oleacc.dll")) Fail("oleacc.dll does not show in the program's DLLs");

  const std::vector<TChild> children = ReadChildren(*client);
  std::string all;
  for (const TChild& child : children) all += (all.empty() ? "" : " | ") + child.name;
  Pass(std::to_string(children.size()) + " children: " + all);

  // The exercise line reads dividend, sign, divisor, answer; the numbers are heard with the comma as
  // a word and every zero, their captions are their values.
  std::size_t sign = 0;
  while (sign < children.size() && children[sign].name != "разделить на") ++sign;
  if (sign == 0 || sign + 2 >= children.size()) Fail("no exercise line around \"разделить на\"");
  const LONG dividendId = children[sign - 1].id, divisorId = children[sign + 1].id, answerId = children[sign + 2].id;
  const std::string dividend = ValueOf(*client, dividendId), divisor = ValueOf(*client, divisorId);
  const std::string divisorName = NameOf(*client, divisorId);
  if (!SpokenAsItsCaption(*client, dividendId))
    Fail("the dividend \"" + dividend + "\" is heard as \"" + NameOf(*client, dividendId) + "\"");
  const char* const divisorNames[] = {"0 запятая 1 равно", "0 запятая 0 1 равно", "0 запятая 0 0 1 равно"};
  if (std::find(std::begin(divisorNames), std::end(divisorNames), divisorName) == std::end(divisorNames) ||
      !SpokenAsItsCaption(*client, divisorId))
    Fail("the divisor \"" + divisor + "\" is heard as \"" + divisorName + "\"");
  if (NameOf(*client, answerId) != "ответ не введён" || ValueOf(*client, answerId) != "")
    Fail("the empty answer reads \"" + NameOf(*client, answerId) + "\", its value \"" + ValueOf(*client, answerId) + "\"");
  const std::optional<std::string> answer = Quotient(dividend, divisor);
  if (!answer) Fail("cannot read the divisor \"" + divisor + "\"");
  Pass("read the exercise \"" + dividend + " : " + divisor + "\", heard \"" + NameOf(*client, dividendId) +
       " разделить на " + divisorName + "\"; its answer is " + *answer);

  // The empty answer has a box of its own right after the divisor's " = ", which the hit test finds.
  const TBox divisorBox = BoxOf(*client, divisorId), answerBox = BoxOf(*client, answerId);
  VARIANT answerHit;
  VariantInit(&answerHit);
  client->accHitTest(answerBox.left + answerBox.width / 2, answerBox.top + answerBox.height / 2, &answerHit);
  if (answerBox.width <= 0 || answerBox.height <= 0 || answerBox.left < divisorBox.left + divisorBox.width ||
      answerBox.top >= divisorBox.top + divisorBox.height || divisorBox.top >= answerBox.top + answerBox.height ||
      answerHit.vt != VT_I4 || answerHit.lVal != answerId)
    Fail("the empty answer's box (" + std::to_string(answerBox.left) + ", " + std::to_string(answerBox.top) + ", " +
         std::to_string(answerBox.width) + " x " + std::to_string(answerBox.height) +
         ") is not a box after the divisor's that the hit test finds");
  Pass("the empty answer's box " + std::to_string(answerBox.width) + " x " + std::to_string(answerBox.height) +
       " follows the divisor's, and the hit test at its middle finds \"ответ не введён\"");

  // The boxes are on the screen where the window shows them, at its monitor's density: the heading
  // spans the client area nearly from edge to edge.
  RECT area{};
  GetClientRect(gWindow, &area);
  POINT origin{0, 0};
  ClientToScreen(gWindow, &origin);
  LONG headingLeft = 0, headingTop = 0, headingWidth = 0, headingHeight = 0;
  client->accLocation(&headingLeft, &headingTop, &headingWidth, &headingHeight, Child(children.front().id));
  if (headingLeft < origin.x || headingLeft + headingWidth > origin.x + area.right ||
      headingWidth * 10 < area.right * 9)
    Fail("the heading's box (" + std::to_string(headingLeft) + ", " + std::to_string(headingWidth) +
         " wide) is not across the client area (" + std::to_string(origin.x) + ", " + std::to_string(area.right) +
         " wide)");
  Pass("the heading's box spans the client area: " + std::to_string(headingWidth) + " of " +
       std::to_string(area.right) + " pixels");

  // The key under the middle of "7" is "7", as for the mouse.
  const TChild* seven = Find(children, "7", ROLE_SYSTEM_PUSHBUTTON);
  LONG left = 0, top = 0, width = 0, height = 0;
  VARIANT hit;
  VariantInit(&hit);
  if (!seven || FAILED(client->accLocation(&left, &top, &width, &height, Child(seven->id))) ||
      FAILED(client->accHitTest(left + width / 2, top + height / 2, &hit)) || hit.vt != VT_I4 ||
      hit.lVal != seven->id)
    Fail("the hit test at the middle of \"7\" does not find \"7\"");
  Pass("the hit test at the middle of \"7\" (" + std::to_string(left + width / 2) + ", " +
       std::to_string(top + height / 2) + ") finds \"7\"");

  // Each operation is heard once: one live-region event, on the item that speaks, whose name the
  // client reads as it handles the event. An operation that changes nothing is not heard at all.
  std::vector<TOperation> operations;
  auto heard = [&](const std::string& key, LONG speaker) {
    operations.push_back({key, gEvents.size()});
    Press(*client, children, key);
    std::string name;
    const bool arrived = PumpUntil(kPatienceMs, [&] {
      for (std::size_t i = operations.back().from; i < gEvents.size(); ++i)
        if (gEvents[i].event == kLiveRegionChanged) {
          if (gEvents[i].child != speaker)
            Fail("\"" + key + "\" was announced by child " + std::to_string(gEvents[i].child) + ", not " +
                 std::to_string(speaker));
          name = NameOf(*client, speaker);
          return true;
        }
      return false;
    });
    if (!arrived) Fail("no live-region event after \"" + key + "\"");
    operations.back().heard = true;
    return name;
  };
  auto typed = [&](const std::string& key) {
    const std::string name = heard(key, answerId);
    if (!SpokenAsItsCaption(*client, answerId))
      Fail("after \"" + key + "\" the answer \"" + ValueOf(*client, answerId) + "\" is heard as \"" + name + "\"");
    return name;
  };

  // The round of tests/announcements.tsv as far as it holds for any exercise: each row's words heard
  // from the item that speaks, its written form read as that item's value meanwhile; nothing heard
  // where the table has nothing. Then back to the empty answer, whose value while it speaks is the
  // words that say it is empty.
  LONG verdictId = 0;
  for (const TChild& child : children)
    if (child.name == "ответ не проверен") verdictId = child.id;
  if (!verdictId) Fail("no verdict \"ответ не проверен\" among the children");
  std::string tableHeard;
  for (const announcements::TStep& row : announcements::ForAnyExercise()) {
    if (!row.Presented) {
      operations.push_back({row.Key, gEvents.size()});
      Press(*client, children, row.Key);
      continue;
    }
    const LONG speaker = row.Key == "Проверка" ? verdictId : answerId;
    const std::string words = heard(row.Key, speaker), written = ValueOf(*client, speaker);
    if (words != row.Presented->Spoken || written != row.Presented->Written)
      Fail("\"" + row.Key + "\" was heard as \"" + words + "\", written \"" + written + "\", not \"" +
           row.Presented->Spoken + "\", \"" + row.Presented->Written + "\"");
    tableHeard += (tableHeard.empty() ? "\"" : ", \"") + words + "\" / \"" + written + "\"";
  }
  if (tableHeard.empty()) Fail("tests/announcements.tsv gives no row that holds for any exercise");
  Pass("the table's round heard, words / written: " + tableHeard);
  for (int i = 0; i < 10 && NameOf(*client, answerId) != "ответ не введён"; ++i) heard("стереть", answerId);
  if (NameOf(*client, answerId) != "ответ не введён" || ValueOf(*client, answerId) != "ответ не введён")
    Fail("taken back, the answer reads \"" + NameOf(*client, answerId) + "\", written \"" + ValueOf(*client, answerId) + "\"");
  Pass("taken back to the empty answer, heard and written \"ответ не введён\"");

  // The first figure, a comma and a wrong figure taken back, then the rest.
  std::vector<std::string> keys{answer->substr(0, 1), "запятая", "стереть", "5", "стереть"};
  for (char figure : answer->substr(1)) keys.push_back(figure == ',' ? "запятая" : std::string(1, figure));
  std::string spokenAnswers;
  for (const std::string& key : keys) spokenAnswers += (spokenAnswers.empty() ? "\"" : ", \"") + typed(key) + "\"";
  if (ValueOf(*client, answerId) != *answer) Fail("the answer reads \"" + ValueOf(*client, answerId) + "\", not " + *answer);
  Pass("the keys' default actions typed the answer " + *answer + ", heard as " + spokenAnswers);

  const std::size_t heardBefore = gEvents.size();
  if (const std::string verdict = heard("Проверка", verdictId); verdict != "верно")
    Fail("\"Проверка\" was heard as \"" + verdict + "\", not \"верно\"");
  bool renamed = false;
  for (std::size_t i = heardBefore; i < gEvents.size(); ++i)
    renamed = renamed || (gEvents[i].event == EVENT_OBJECT_NAMECHANGE && gEvents[i].child == verdictId);
  if (!renamed) Fail("the verdict's change came without a name change");
  if (ValueOf(*client, verdictId) != "верно") Fail("the verdict is written \"" + ValueOf(*client, verdictId) + "\"");
  Pass("heard \"верно\": a live-region event and a name change of child " + std::to_string(verdictId));

  // "Далее": the new exercise whole, read from the dividend's name at its event, and as the screen
  // writes it from the dividend's value meanwhile (what a client shows on a braille display).
  const std::string exercise = heard("Далее", dividendId);
  const std::string newDivisor = " разделить на " + NameOf(*client, divisorId);
  const std::string written = ValueOf(*client, dividendId);
  std::string divisorText = ValueOf(*client, divisorId);   // "0,01 = "
  while (divisorText.ends_with(' ')) divisorText.pop_back();
  const std::string writtenTail = " : " + divisorText;
  const std::string dividendText = written.ends_with(writtenTail) ? written.substr(0, written.size() - writtenTail.size()) : "";
  if (exercise.size() <= newDivisor.size() || !exercise.ends_with(newDivisor) || dividendText.empty() ||
      dividendText.find(' ') != std::string::npos ||
      Unspoken(exercise.substr(0, exercise.size() - newDivisor.size())) != dividendText)
    Fail("\"Далее\" was heard as \"" + exercise + "\", written \"" + written + "\", not the new exercise with the divisor " +
         divisorText);
  Pass("\"Далее\" was heard whole: \"" + exercise + "\", written \"" + written + "\"");

  // Nothing to take back and no figure before a comma: nothing changes, nothing is heard. The next
  // figure's event comes after anything these two could have sent.
  for (const char* unchanged : {"стереть", "запятая"}) {
    operations.push_back({unchanged, gEvents.size()});
    Press(*client, children, unchanged);
  }
  typed("1");
  if (!SpokenAsItsCaption(*client, dividendId))
    Fail("after the next figure the dividend still reads \"" + NameOf(*client, dividendId) + "\"");
  Pass("after the next figure the dividend reads its own name again: \"" + NameOf(*client, dividendId) + "\"");

  // Each operation's own events run up to the next one's press (the last: up to its own first
  // live-region event, all the client waited for).
  std::string counts;
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const std::size_t end = i + 1 < operations.size() ? operations[i + 1].from : gEvents.size();
    std::size_t live = 0;
    for (std::size_t at = operations[i].from; at < end && !(live && i + 1 == operations.size()); ++at)
      live += gEvents[at].event == kLiveRegionChanged;
    if (live != (operations[i].heard ? 1u : 0u))
      Fail("\"" + operations[i].key + "\" sent " + std::to_string(live) + " live-region events");
    counts += (counts.empty() ? "" : " ") + operations[i].key + ":" + std::to_string(live);
  }
  Pass("one live-region event per operation, none where nothing changed: " + counts);

  Press(*client, children, "Выход");
  if (WaitForSingleObject(gProgram.hProcess, kPatienceMs) != WAIT_OBJECT_0) Fail("\"Выход\" did not end the program");
  DWORD status = 1;
  GetExitCodeProcess(gProgram.hProcess, &status);
  if (status != 0) Fail("the program ended with status " + std::to_string(status));
  Pass("\"Выход\" ended the program with status 0");

  LONG count = 0;
  const HRESULT gone = client->get_accChildCount(&count);
  if (SUCCEEDED(gone)) Fail("the client object still answers after the program has ended");
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(gone));
  Pass(std::string("the client object held past the end fails with ") + code);
  client->Release();
  UnhookWinEvent(hook);
  CoUninitialize();
  std::printf("all checks passed\n");
  return 0;
}
