// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "msaa.h"

#include <algorithm>

namespace forms::win32 {

namespace {

// Not in every SDK's headers yet (Windows 8 and later).
constexpr DWORD kEventObjectLiveRegionChanged = 0x8019;
constexpr GUID kLiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr GUID kAccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr LONG kLivePolite = 1;   // LiveSetting: spoken when the reader is done with what it says

// The two entries of oleacc.dll the bridge needs, loaded on first use; null where oleacc is missing.
struct TOleacc {
  using TLresultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
  using TCreateStdAccessibleObject = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
  TLresultFromObject LresultFromObject = nullptr;
  TCreateStdAccessibleObject CreateStdAccessibleObject = nullptr;

  static const TOleacc* Get() {
    static const TOleacc oleacc = [] {
      TOleacc loaded;
      if (HMODULE module = LoadLibraryW(L"oleacc.dll")) {
        loaded.LresultFromObject = reinterpret_cast<TLresultFromObject>(
            reinterpret_cast<void*>(GetProcAddress(module, "LresultFromObject")));
        loaded.CreateStdAccessibleObject = reinterpret_cast<TCreateStdAccessibleObject>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateStdAccessibleObject")));
      }
      return loaded;
    }();
    return oleacc.LresultFromObject && oleacc.CreateStdAccessibleObject ? &oleacc : nullptr;
  }
};

}  // namespace

void TMsaaBridge::SetTree(IAccessibleTree* tree) {
  tree_ = tree;
  renamed_.clear();
  SetSpeaking(std::nullopt);
  if (client_) client_->SetTree(tree);
}

bool TMsaaBridge::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == kAccessiblePressMessage) {
    if (tree_) tree_->Press(static_cast<int>(wParam));
    result = 0;
    return true;
  }
  if (message != WM_GETOBJECT || static_cast<LONG>(lParam) != OBJID_CLIENT || disconnected_) return false;
  result = ClientObject(hwnd, wParam);
  return true;
}

LRESULT TMsaaBridge::ClientObject(HWND hwnd, WPARAM wParam) {
  const TOleacc* oleacc = TOleacc::Get();
  if (!oleacc) return 0;   // no oleacc: the system answers as for any window
  if (!client_) {
    IAccessible* standard = nullptr;
    if (FAILED(oleacc->CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&standard))) ||
        !standard)
      return 0;
    client_ = new TAccessibleClient(hwnd, tree_, standard);
    client_->SetSpeaking(speaking_);
  }
  return oleacc->LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(client_));
}

void TMsaaBridge::SetSpeaking(std::optional<TAnnouncement> speaking) {
  speaking_ = std::move(speaking);
  if (client_) client_->SetSpeaking(speaking_);
}

void TMsaaBridge::NameChanged(HWND hwnd, int id) {
  if (!tree_ || !hwnd || disconnected_) return;
  if (speaking_) {
    // The item that spoke more than its name reads its own name again (and shows its own caption).
    const TAnnouncement spoke = *speaking_;
    SetSpeaking(std::nullopt);
    const std::optional<TAccessibleItem> item = tree_->Item(spoke.Id);
    if (const std::optional<LONG> child = ChildIdOf(*tree_, spoke.Id);
        child && item && spoke.Id != id && item->Name != spoke.Text) {
      renamed_.push_back(spoke.Id);
      NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, *child);
    }
  }
  const std::optional<LONG> child = ChildIdOf(*tree_, id);
  if (!child) return;
  renamed_.push_back(id);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, *child);
}

// The live-region event says only which item changed; the screen reader reads that item's name
// (Narrator through UI Automation's proxy, NVDA from MSAA), so the name is what carries the words.
// The item that speaks is a real one, in the reading order with its box and its live mark: a child
// made only to speak would be met on review as a stray copy of the line, or, hidden, be dropped by
// readers that skip invisible objects. The cost: until the next operation, review reads the whole
// new exercise at the dividend. Its value meanwhile is the announcement as the screen writes it,
// where a client that shows text apart from speech (a braille display) can take it.
void TMsaaBridge::Announce(HWND hwnd, const TAnnouncement& announcement) {
  std::vector<int> renamed;
  renamed.swap(renamed_);
  if (!tree_ || !hwnd || disconnected_) return;
  const std::optional<LONG> child = ChildIdOf(*tree_, announcement.Id);
  const std::optional<TAccessibleItem> item = tree_->Item(announcement.Id);
  if (!child || !item) return;
  if (item->Name != announcement.Text || item->Caption != announcement.Written) SetSpeaking(announcement);
  if (item->Name != announcement.Text && std::find(renamed.begin(), renamed.end(), announcement.Id) == renamed.end())
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, *child);
  AnnotateLive(hwnd, *child);
  NotifyWinEvent(kEventObjectLiveRegionChanged, hwnd, OBJID_CLIENT, *child);
}

// Each live child id is marked once: child ids are reading places, and a form's items keep theirs
// (an item moved to another place would keep its old mark until the window goes).
void TMsaaBridge::AnnotateLive(HWND hwnd, LONG childId) {
  if (!client_) return;   // nobody has asked for the window's objects: nobody reads the annotation
  if (std::find(annotated_.begin(), annotated_.end(), childId) != annotated_.end()) return;
  if (!annotationsTried_) {
    annotationsTried_ = true;
    if (FAILED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                                reinterpret_cast<void**>(&annotations_))))
      annotations_ = nullptr;
  }
  if (!annotations_) return;
  VARIANT polite;
  VariantInit(&polite);
  polite.vt = VT_I4;
  polite.lVal = kLivePolite;
  if (SUCCEEDED(annotations_->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(childId),
                                          kLiveSettingProperty, polite))) {
    annotated_.push_back(childId);
  } else if (annotated_.empty()) {
    annotations_->Release();   // annotations do not work here (Wine has them as stubs): no more tries
    annotations_ = nullptr;
  }
}

void TMsaaBridge::Disconnect(HWND hwnd) {
  disconnected_ = true;
  tree_ = nullptr;
  speaking_.reset();
  renamed_.clear();
  if (annotations_) {
    MSAAPROPID live = kLiveSettingProperty;
    if (hwnd)
      for (LONG childId : annotated_)
        annotations_->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(childId), &live, 1);
    annotations_->Release();
  }
  annotations_ = nullptr;
  annotated_.clear();
  if (!client_) return;
  client_->Disconnect();
  // Remote clients' calls now fail in COM itself (RPC_E_DISCONNECTED), which lets go of the object.
  CoDisconnectObject(static_cast<IAccessible*>(client_), 0);
  client_->Release();
  client_ = nullptr;
}

}  // namespace forms::win32
