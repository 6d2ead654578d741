// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader built on UI Automation (Narrator, NVDA where it uses UIA) reads of the
// program, from a process of its own: starts decimal-trainer.exe, reads its window's children once
// through MSAA (the program's own interface) and once through UI Automation, which reaches the
// program through Windows' MSAA proxy, and checks that both read the same items in the same order:
// the same names, each MSAA role as its UIA control type (a push button a Button, static text a
// Text), the same boxes on the screen. UIA's children are read both ways a client walks them:
// FindAll over the window's children and a tree walker of the raw view.
//   uia_client PROGRAM.exe
// Prints one line per check ("ok   - ..." or "FAIL - ...") and "N passed, N failed"; the exit status
// is 0 when all passed, 1 when one failed, and 77 (skipped) where this Windows has no UI Automation
// client to test with (the class CUIAutomation is not registered: Wine 8).

#include <cstdio>
#include <string>
#include <vector>

#include "client_checks.h"
#include "msaa_reading.h"

#include <uiautomation.h>

namespace {

using namespace client_checks;
using namespace msaa_reading;

constexpr DWORD kPatienceMs = 20000;
constexpr int kSkipped = 77;


std::string Hex(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return code;
}

// A COM interface pointer released when it goes.
template <class T>
struct TRef {
  T* p = nullptr;
  TRef() = default;
  TRef(const TRef&) = delete;
  TRef& operator=(const TRef&) = delete;
  ~TRef() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T** operator&() { return &p; }
  explicit operator bool() const { return p != nullptr; }
};

// One item as a client reads it: its name, its kind (the UIA control type; an MSAA role as the
// control type the proxy gives it) and its box on the screen.
struct TItem {
  std::string name;
  LONG type = 0;
  LONG left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TItem&) const = default;
};

std::string TypeName(LONG type) {
  switch (type) {
    case UIA_ButtonControlTypeId: return "Button";
    case UIA_TextControlTypeId: return "Text";
    default: return "type " + std::to_string(type);
  }
}

std::string Describe(const TItem& item) {
  return "\"" + item.name + "\" " + TypeName(item.type) + " " + std::to_string(item.width) + " x " +
         std::to_string(item.height) + " at " + std::to_string(item.left) + "," + std::to_string(item.top);
}

// The UIA control type that stands for an MSAA role: the proxy's mapping for the two roles the
// program's items have; any other role has none.
LONG ControlTypeOf(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON: return UIA_ButtonControlTypeId;
    case ROLE_SYSTEM_STATICTEXT: return UIA_TextControlTypeId;
    default: return -role;
  }
}

// The window's children as MSAA reads them from the client object.
std::vector<TItem> ReadThroughMsaa(HWND window) {
  TRef<IAccessible> client;
  if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&client))) ||
      !client)
    Stop("AccessibleObjectFromWindow gave no client object");
  LONG count = 0;
  if (FAILED(client->get_accChildCount(&count)) || count <= 0) Stop("the client object has no children");
  std::vector<VARIANT> ids(static_cast<std::size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(client.p, 0, count, ids.data(), &obtained))) Stop("AccessibleChildren failed");
  std::vector<TItem> items;
  for (LONG i = 0; i < obtained; ++i) {
    if (ids[i].vt != VT_I4) Stop("a child that is not a simple element");
    TItem item;
    item.name = NameOf(*client.p, ids[i].lVal);
    VARIANT role;
    VariantInit(&role);
    client->get_accRole(ids[i], &role);
    item.type = ControlTypeOf(role.vt == VT_I4 ? role.lVal : 0);
    client->accLocation(&item.left, &item.top, &item.width, &item.height, ids[i]);
    items.push_back(item);
  }
  return items;
}

// A property of a UIA element as the client reads it (GetCurrentPropertyValueEx, no default value
// put in for one the element does not give).
struct TProperty {
  VARIANT value;
  HRESULT result;
  TProperty(IUIAutomationElement& element, PROPERTYID id) {
    VariantInit(&value);
    result = element.GetCurrentPropertyValueEx(id, TRUE, &value);
  }
  TProperty(const TProperty&) = delete;
  TProperty& operator=(const TProperty&) = delete;
  ~TProperty() { VariantClear(&value); }
};

// A UIA element's name, control type and bounding rectangle; what is missing or of another type
// is said in `problem`.
TItem ReadElement(IUIAutomationElement& element, std::string& problem) {
  TItem item;
  const TProperty name(element, UIA_NamePropertyId);
  if (SUCCEEDED(name.result) && name.value.vt == VT_BSTR)
    item.name = Narrow(name.value.bstrVal, static_cast<int>(SysStringLen(name.value.bstrVal)));
  else
    problem += " no name (" + Hex(name.result) + ", type " + std::to_string(name.value.vt) + ");";
  const TProperty type(element, UIA_ControlTypePropertyId);
  if (SUCCEEDED(type.result) && type.value.vt == VT_I4)
    item.type = type.value.lVal;
  else
    problem += " no control type (" + Hex(type.result) + ", type " + std::to_string(type.value.vt) + ");";
  const TProperty box(element, UIA_BoundingRectanglePropertyId);
  double* sides = nullptr;
  if (SUCCEEDED(box.result) && box.value.vt == (VT_ARRAY | VT_R8) && SafeArrayGetDim(box.value.parray) == 1 &&
      box.value.parray->rgsabound[0].cElements == 4 &&
      SUCCEEDED(SafeArrayAccessData(box.value.parray, reinterpret_cast<void**>(&sides)))) {
    item.left = static_cast<LONG>(sides[0]);
    item.top = static_cast<LONG>(sides[1]);
    item.width = static_cast<LONG>(sides[2]);
    item.height = static_cast<LONG>(sides[3]);
    SafeArrayUnaccessData(box.value.parray);
  } else {
    problem += " no bounding rectangle (" + Hex(box.result) + ", type " + std::to_string(box.value.vt) + ");";
  }
  return item;
}

// The items of a list of elements, read one by one; a problem names the item's place.
std::vector<TItem> ReadElements(const std::vector<IUIAutomationElement*>& elements, const std::string& how) {
  std::vector<TItem> items;
  std::string problems;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    std::string problem;
    items.push_back(ReadElement(*elements[i], problem));
    if (!problem.empty()) problems += " child " + std::to_string(i + 1) + ":" + problem;
  }
  if (!problems.empty()) Stop(how + ": properties missing:" + problems);
  return items;
}

// Whether two readings are the same items in the same order; the first difference in `difference`.
bool Same(const std::vector<TItem>& msaa, const std::vector<TItem>& uia, std::string& difference) {
  if (msaa.size() != uia.size()) {
    difference = std::to_string(uia.size()) + " children, MSAA reads " + std::to_string(msaa.size());
    return false;
  }
  for (std::size_t i = 0; i < msaa.size(); ++i)
    if (!(msaa[i] == uia[i])) {
      difference = "child " + std::to_string(i + 1) + " is " + Describe(uia[i]) + ", MSAA reads " + Describe(msaa[i]);
      return false;
    }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: uia_client PROGRAM.exe\n");
    return 2;
  }
  DeclareDpiAwareness();
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) Stop("CoInitializeEx");

  TRef<IUIAutomation> automation;
  const HRESULT created = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                           reinterpret_cast<void**>(&automation));
  // Only a Windows without the class is skipped (Wine before 9); the class failing otherwise fails.
  if (created == REGDB_E_CLASSNOTREG) {
    std::printf("skip - this Windows has no UI Automation client: CLSID_CUIAutomation is not registered\n");
    return kSkipped;
  }
  if (FAILED(created) || !automation) Stop("CoCreateInstance(CLSID_CUIAutomation) failed with " + Hex(created));

  if (!StartProgram(argv[1], gProgram)) Stop("the program did not start");
  HWND window = nullptr;
  if (!PumpUntil(kPatienceMs, [&] { return (window = ShownWindowOf(gProgram.dwProcessId)) != nullptr; }))
    Stop("the program's window did not appear");

  const std::vector<TItem> msaa = ReadThroughMsaa(window);
  std::string listing;
  int buttons = 0, texts = 0;
  for (const TItem& item : msaa) {
    listing += (listing.empty() ? "" : " | ") + item.name;
    buttons += item.type == UIA_ButtonControlTypeId;
    texts += item.type == UIA_TextControlTypeId;
  }
  Check(buttons > 0 && texts > 0 && buttons + texts == static_cast<int>(msaa.size()),
        "MSAA reads " + std::to_string(msaa.size()) + " children, " + std::to_string(buttons) + " push buttons and " +
            std::to_string(texts) + " static texts: " + listing);

  TRef<IUIAutomationElement> element;
  const HRESULT found = automation->ElementFromHandle(window, &element);
  if (FAILED(found) || !element) Stop("IUIAutomation::ElementFromHandle failed with " + Hex(found));
  {
    const TProperty handle(*element.p, UIA_NativeWindowHandlePropertyId);
    Check(SUCCEEDED(handle.result) && handle.value.vt == VT_I4 &&
              reinterpret_cast<HWND>(static_cast<INT_PTR>(handle.value.lVal)) == window,
          "UI Automation's element of the window is that window (its native window handle)");
  }

  // FindAll over the window's children, with the condition that every element meets.
  TRef<IUIAutomationCondition> every;
  TRef<IUIAutomationElementArray> all;
  HRESULT result = automation->CreateTrueCondition(&every);
  if (SUCCEEDED(result)) result = element->FindAll(TreeScope_Children, every.p, &all);
  int length = 0;
  if (FAILED(result) || !all || FAILED(all->get_Length(&length))) Stop("FindAll over the window's children failed with " + Hex(result));
  std::vector<IUIAutomationElement*> listed;
  for (int i = 0; i < length; ++i) {
    IUIAutomationElement* child = nullptr;
    if (FAILED(all->GetElement(i, &child)) || !child) Stop("FindAll's element " + std::to_string(i) + " cannot be read");
    listed.push_back(child);
  }
  std::string difference, read;
  const std::vector<TItem> byFindAll = ReadElements(listed, "FindAll");
  for (const TItem& item : byFindAll) read += (read.empty() ? "" : " | ") + Describe(item);
  Check(Same(msaa, byFindAll, difference),
        "FindAll reads the " + std::to_string(byFindAll.size()) +
            " children as MSAA does: names, control types, boxes, in order" +
            (difference.empty() ? ": " + read : ": " + difference));
  for (IUIAutomationElement* child : listed) child->Release();

  // The raw view's tree walker, from the first child to the last sibling.
  TRef<IUIAutomationCondition> raw;
  TRef<IUIAutomationTreeWalker> walker;
  result = automation->get_RawViewCondition(&raw);
  if (SUCCEEDED(result)) result = automation->CreateTreeWalker(raw.p, &walker);
  if (FAILED(result) || !walker) Stop("no tree walker of the raw view: " + Hex(result));
  std::vector<IUIAutomationElement*> walked;
  IUIAutomationElement* at = nullptr;
  result = walker->GetFirstChildElement(element.p, &at);
  while (SUCCEEDED(result) && at && walked.size() <= msaa.size()) {
    walked.push_back(at);
    IUIAutomationElement* next = nullptr;
    result = walker->GetNextSiblingElement(at, &next);
    at = next;
  }
  if (at) at->Release();
  if (FAILED(result)) Stop("the raw view's walk failed after " + std::to_string(walked.size()) + " children with " + Hex(result));
  difference.clear();
  const std::vector<TItem> byWalker = ReadElements(walked, "the raw view's walker");
  Check(Same(msaa, byWalker, difference),
        "the raw view's tree walker reads the " + std::to_string(byWalker.size()) +
            " children as MSAA does: names, control types, boxes, in order" + (difference.empty() ? "" : ": " + difference));
  for (IUIAutomationElement* child : walked) child->Release();

  EndProgram();
  WaitForSingleObject(gProgram.hProcess, kPatienceMs);
  return Finish();
}
