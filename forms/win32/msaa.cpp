// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "msaa.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/dpi_scale.h"
#include "monitor_dpi.h"

namespace forms::win32 {

namespace {

// What a screen reader announces as the action of a button: the word Russian Windows uses for it.
constexpr wchar_t kPressActionName[] = L"Нажать";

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

BSTR ToBstr(std::string_view text) {
  const std::wstring wide = Widen(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

void SetI4(VARIANT* variant, LONG value) {
  VariantInit(variant);
  variant->vt = VT_I4;
  variant->lVal = value;
}

}  // namespace

// The window's scale is the density it is drawn at, as the window itself draws and reads the mouse.
RECT ClientBoxOnScreen(HWND hwnd, const TBounds& box) {
  const TBounds device = TDpiScale(DrawnDpi(hwnd)).ToDevice(box);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return {origin.x + device.Left, origin.y + device.Top, origin.x + device.Right(), origin.y + device.Bottom()};
}

std::optional<POINT> ClientPointAt(HWND hwnd, POINT screen) {
  POINT client = screen;
  RECT area{};
  if (!ScreenToClient(hwnd, &client) || !GetClientRect(hwnd, &area) || !PtInRect(&area, client)) return std::nullopt;
  const TDpiScale scale(DrawnDpi(hwnd));
  return POINT{scale.PointToLogical(client.x), scale.PointToLogical(client.y)};
}

// The window's client object: its CHILDID_SELF is the system's own client object (role, state,
// place, parent, focus) but for its name; its simple children 1..n are the form's items in reading
// order, child id = reading position + 1, mapped to the items at the time of each call.
class TAccessibleClient final : public IAccessible {
 public:
  TAccessibleClient(HWND hwnd, IAccessibleTree* tree, IAccessible* standard)
      : hwnd_(hwnd), tree_(tree), standard_(standard) {}

  void SetTree(IAccessibleTree* tree) { tree_ = tree; }
  // From here on every call fails as a call to an object that is gone.
  void Disconnect() {
    hwnd_ = nullptr;
    tree_ = nullptr;
    if (standard_) standard_->Release();
    standard_ = nullptr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients of MSAA call the methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accParent(parent);
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(Order().size());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    return Find(child) ? S_FALSE : E_INVALIDARG;   // simple children: no objects of their own
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) {
      if (!tree_) return standard_->get_accName(child, name);
      *name = ToBstr(tree_->AccessibleName());
      return S_OK;
    }
    const std::optional<TAccessibleItem> found = Find(child);
    if (!found) return E_INVALIDARG;
    *name = ToBstr(found->Name);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return ForChild(child, [&] { return standard_->get_accValue(child, value); },
                    [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
  }

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!description) return E_POINTER;
    *description = nullptr;
    return ForChild(child, [&] { return standard_->get_accDescription(child, description); },
                    [&](const TAccessibleItem& item) {
                      if (item.Description.empty()) return S_FALSE;
                      *description = ToBstr(item.Description);
                      return S_OK;
                    });
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    return ForChild(child, [&] { return standard_->get_accRole(child, role); }, [&](const TAccessibleItem& item) {
      SetI4(role, item.Role == TAccessibleRole::PushButton ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    return ForChild(child, [&] { return standard_->get_accState(child, state); }, [&](const TAccessibleItem& item) {
      LONG bits = 0;
      if (!item.Visible) bits |= STATE_SYSTEM_INVISIBLE;
      if (!item.Enabled) bits |= STATE_SYSTEM_UNAVAILABLE;
      if (item.Role == TAccessibleRole::Label) bits |= STATE_SYSTEM_READONLY;
      SetI4(state, bits);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (!help) return E_POINTER;
    *help = nullptr;
    return ForChild(child, [&] { return standard_->get_accHelp(child, help); },
                    [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
  }

  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (!file || !topic) return E_POINTER;
    *file = nullptr;
    *topic = 0;
    return ForChild(child, [&] { return standard_->get_accHelpTopic(file, child, topic); },
                    [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
  }

  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    // The keyboard presses no key of the form: the items have no shortcut.
    return ForChild(child, [&] { return standard_->get_accKeyboardShortcut(child, shortcut); },
                    [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
  }

  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accFocus(focus);
  }

  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accSelection(selection);
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    return ForChild(child, [&] { return standard_->get_accDefaultAction(child, action); },
                    [&](const TAccessibleItem& item) {
                      if (!item.Pressable) return DISP_E_MEMBERNOTFOUND;
                      *action = SysAllocString(kPressActionName);
                      return S_OK;
                    });
  }

  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return ForChild(child, [&] { return standard_->accSelect(flags, child); },
                    [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
  }

  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    return ForChild(child, [&] { return standard_->accLocation(left, top, width, height, child); },
                    [&](const TAccessibleItem& item) {
                      const RECT box = ClientBoxOnScreen(hwnd_, item.Box);
                      *left = box.left;
                      *top = box.top;
                      *width = box.right - box.left;
                      *height = box.bottom - box.top;
                      return S_OK;
                    });
  }

  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    const LONG count = static_cast<LONG>(Order().size());
    if (IsSelf(start)) {
      if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
        return standard_->accNavigate(direction, start, end);   // the window's siblings
      if (count == 0) return S_FALSE;
      SetI4(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
      return S_OK;
    }
    if (!Find(start)) return E_INVALIDARG;
    LONG next = 0;
    switch (direction) {
      case NAVDIR_NEXT: next = start.lVal + 1; break;
      case NAVDIR_PREVIOUS: next = start.lVal - 1; break;
      case NAVDIR_FIRSTCHILD:
      case NAVDIR_LASTCHILD: return E_INVALIDARG;   // a simple child has no children
      default: return DISP_E_MEMBERNOTFOUND;        // only the reading order, no spatial moves
    }
    if (next < 1 || next > count) return S_FALSE;
    SetI4(end, next);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    const std::optional<POINT> client = ClientPointAt(hwnd_, {x, y});
    if (!client) return S_FALSE;
    LONG found = CHILDID_SELF;
    if (tree_) {
      const std::vector<int> order = tree_->ReadingOrder();
      const auto place = std::find(order.begin(), order.end(), tree_->ItemAt(client->x, client->y));
      if (place != order.end()) found = static_cast<LONG>(place - order.begin()) + 1;
    }
    SetI4(child, found);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return ForChild(child, [&] { return standard_->accDoDefaultAction(child); }, [&](const TAccessibleItem& item) {
      if (!item.Pressable) return DISP_E_MEMBERNOTFOUND;
      // The press runs later from the message loop, never inside the client's call.
      return PostMessageW(hwnd_, kAccessiblePressMessage, static_cast<WPARAM>(item.Id), 0) ? S_OK : E_FAIL;
    });
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

  std::vector<int> Order() const { return tree_ ? tree_->ReadingOrder() : std::vector<int>{}; }

  // A child id's item as it stands, if the id names one.
  std::optional<TAccessibleItem> Find(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 1) return {};
    const std::vector<int> order = Order();
    if (static_cast<std::size_t>(child.lVal) > order.size()) return {};
    return tree_->Item(order[static_cast<std::size_t>(child.lVal) - 1]);
  }

  // CHILDID_SELF to the system's object, a child id to its item, anything else refused.
  template <class TSelf, class TItem>
  HRESULT ForChild(const VARIANT& child, TSelf self, TItem item) {
    if (!hwnd_) return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child)) return self();
    const std::optional<TAccessibleItem> found = Find(child);
    return found ? item(*found) : E_INVALIDARG;
  }

  LONG references_ = 1;
  HWND hwnd_;
  IAccessibleTree* tree_;
  IAccessible* standard_;   // the system's client object of the window
};

void TMsaaBridge::SetTree(IAccessibleTree* tree) {
  tree_ = tree;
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
  }
  return oleacc->LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(client_));
}

void TMsaaBridge::NameChanged(HWND hwnd, int id) {
  if (!tree_ || !hwnd || disconnected_) return;
  const std::vector<int> order = tree_->ReadingOrder();
  const auto place = std::find(order.begin(), order.end(), id);
  if (place == order.end()) return;
  const LONG childId = static_cast<LONG>(place - order.begin()) + 1;
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, childId);
  const std::optional<TAccessibleItem> item = tree_->Item(id);
  if (!item || !item->Live) return;
  AnnotateLive(hwnd, childId);
  NotifyWinEvent(kEventObjectLiveRegionChanged, hwnd, OBJID_CLIENT, childId);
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
  SetI4(&polite, kLivePolite);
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
