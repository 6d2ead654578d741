// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible_client.h"

#include <algorithm>
#include <string>

#include "forms/dpi_scale.h"
#include "monitor_dpi.h"

namespace forms::win32 {

namespace {

// What a screen reader announces as the action of a button: the word Russian Windows uses for it.
constexpr wchar_t kPressActionName[] = L"Нажать";

// Passes the length explicitly, so the BSTR does not depend on a terminator. Empty text gives an
// empty BSTR, not a null one. The allocation goes out through the method's out parameter, and the
// client frees it.
BSTR ToBstr(std::string_view text) {
  const std::wstring wide = Widen(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

void SetI4(VARIANT* variant, LONG value) {
  VariantInit(variant);
  variant->vt = VT_I4;
  variant->lVal = value;
}

// The type is tested before lVal is read, so a VARIANT of another type, even an empty one, does
// not count as the window itself.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

}  // namespace

// The window's scale is its monitor's density, as the window itself draws and reads the mouse.
RECT ClientBoxOnScreen(HWND hwnd, const TBounds& box) {
  // The box is scaled first and the screen origin added afterwards, because ClientToScreen already
  // answers in device pixels. A scaled left edge of 15 in a window whose client origin is at 100
  // lands at 115.
  const TBounds device = TDpiScale(DrawnDpi(hwnd)).ToDevice(box);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return {origin.x + device.Left, origin.y + device.Top, origin.x + device.Right(), origin.y + device.Bottom()};
}

std::optional<POINT> ClientPointAt(HWND hwnd, POINT screen) {
  POINT client = screen;
  RECT area{};
  // The bounds are tested in device pixels, before scaling. PtInRect leaves out the right and
  // bottom edges, so a client area 200 pixels wide accepts x from 0 to 199. A failed conversion
  // counts as outside.
  if (!ScreenToClient(hwnd, &client) || !GetClientRect(hwnd, &area) || !PtInRect(&area, client)) return std::nullopt;
  const TDpiScale scale(DrawnDpi(hwnd));
  return POINT{scale.PointToLogical(client.x), scale.PointToLogical(client.y)};
}

std::optional<LONG> ChildIdOf(const IAccessibleTree& tree, int id) {
  const std::vector<int> order = tree.ReadingOrder();
  const auto place = std::find(order.begin(), order.end(), id);
  if (place == order.end()) return std::nullopt;
  // The + 1 keeps 0 free for CHILDID_SELF. With a reading order of 7, 3, 9, item 3 is at place 1
  // and gets child id 2.
  return static_cast<LONG>(place - order.begin()) + 1;
}

// A null hwnd_ is the mark of a disconnected object: the methods test it before they touch
// standard_, which is null from here on too. The default destructor does not release standard_, so
// this must run before the last reference goes.
void TAccessibleClient::Disconnect() {
  hwnd_ = nullptr;
  tree_ = nullptr;
  speaking_.reset();
  if (standard_) standard_->Release();
  standard_ = nullptr;
}

std::optional<TAccessibleItem> TAccessibleClient::Find(const VARIANT& child) const {
  // The lower bound is tested before the cast to an unsigned type below, where a negative id would
  // turn into a huge one. It also turns away CHILDID_SELF, which callers handle separately.
  if (child.vt != VT_I4 || child.lVal < 1) return {};
  const std::vector<int> order = Order();
  // Without a tree the order is empty, so every id stops here and tree_ is never dereferenced
  // while null.
  if (static_cast<std::size_t>(child.lVal) > order.size()) return {};
  return tree_->Item(order[static_cast<std::size_t>(child.lVal) - 1]);
}

// The shared path of most per-child methods. Both callables return an HRESULT and run only while
// the object is connected, so they may use hwnd_ and standard_ without a test of their own.
// Callers check and clear their out parameters first, so a refusal here leaves those defined.
template <class TSelf, class TItem>
HRESULT TAccessibleClient::ForChild(const VARIANT& child, TSelf self, TItem item) {
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  if (IsSelf(child)) return self();
  const std::optional<TAccessibleItem> found = Find(child);
  return found ? item(*found) : E_INVALIDARG;
}

// IUnknown

HRESULT TAccessibleClient::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  // IAccessible derives from IDispatch, and that from IUnknown, so one pointer serves all three
  // requests.
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    // This reference belongs to the caller, who gives it back through Release.
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG TAccessibleClient::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG TAccessibleClient::Release() {
  // The count is kept in a local because the object, references_ included, may be gone by the
  // return.
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT TAccessibleClient::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return E_NOTIMPL;
}

// IAccessible

HRESULT TAccessibleClient::get_accParent(IDispatch** parent) {
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  return standard_->get_accParent(parent);
}

HRESULT TAccessibleClient::get_accChildCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  *count = static_cast<LONG>(Order().size());
  return S_OK;
}

HRESULT TAccessibleClient::get_accChild(VARIANT child, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  // S_FALSE with a null object tells the client that the child exists and is to be asked about
  // through this object with its child id. CHILDID_SELF is refused, as Find knows only ids from 1
  // up.
  return Find(child) ? S_FALSE : E_INVALIDARG;   // simple children: no objects of their own
}

HRESULT TAccessibleClient::get_accName(VARIANT child, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  // Does not go through ForChild, because the window's name comes from the tree and falls back to
  // the system's object only when there is no tree.
  if (IsSelf(child)) {
    if (!tree_) return standard_->get_accName(child, name);
    *name = ToBstr(tree_->AccessibleName());
    return S_OK;
  }
  // The comparison below is between item ids, not child ids, so the announcement stays with its
  // item even if the reading order shifts.
  const std::optional<TAccessibleItem> found = Find(child);
  if (!found) return E_INVALIDARG;
  *name = ToBstr(speaking_ && speaking_->Id == found->Id ? speaking_->Text : found->Name);
  return S_OK;
}

HRESULT TAccessibleClient::get_accValue(VARIANT child, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return ForChild(child, [&] { return standard_->get_accValue(child, value); }, [&](const TAccessibleItem& item) {
    // The text on screen, beside the spoken name; while the item speaks an announcement, that as the
    // screen writes it ("15,19 : 0,001 =" beside the words), for a client that shows text apart from
    // speech, as a braille display does.
    *value = ToBstr(speaking_ && speaking_->Id == item.Id ? speaking_->Written : item.Caption);
    return S_OK;
  });
}

HRESULT TAccessibleClient::get_accDescription(VARIANT child, BSTR* description) {
  if (!description) return E_POINTER;
  *description = nullptr;
  return ForChild(child, [&] { return standard_->get_accDescription(child, description); },
                  [&](const TAccessibleItem& item) {
                    // S_FALSE with the null set above means there is no description, which is not
                    // an error.
                    if (item.Description.empty()) return S_FALSE;
                    *description = ToBstr(item.Description);
                    return S_OK;
                  });
}

HRESULT TAccessibleClient::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  VariantInit(role);
  return ForChild(child, [&] { return standard_->get_accRole(child, role); }, [&](const TAccessibleItem& item) {
    // Any role other than PushButton is reported as static text.
    SetI4(role, item.Role == TAccessibleRole::PushButton ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT);
    return S_OK;
  });
}

HRESULT TAccessibleClient::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  VariantInit(state);
  return ForChild(child, [&] { return standard_->get_accState(child, state); }, [&](const TAccessibleItem& item) {
    // Zero is the plain state, visible and enabled. The flags add up: a visible but disabled label
    // gets UNAVAILABLE (0x1) and READONLY (0x40), together 0x41.
    LONG bits = 0;
    if (!item.Visible) bits |= STATE_SYSTEM_INVISIBLE;
    if (!item.Enabled) bits |= STATE_SYSTEM_UNAVAILABLE;
    if (item.Role == TAccessibleRole::Label) bits |= STATE_SYSTEM_READONLY;
    SetI4(state, bits);
    return S_OK;
  });
}

HRESULT TAccessibleClient::get_accHelp(VARIANT child, BSTR* help) {
  if (!help) return E_POINTER;
  *help = nullptr;
  return ForChild(child, [&] { return standard_->get_accHelp(child, help); },
                  [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TAccessibleClient::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
  if (!file || !topic) return E_POINTER;
  *file = nullptr;
  *topic = 0;
  return ForChild(child, [&] { return standard_->get_accHelpTopic(file, child, topic); },
                  [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TAccessibleClient::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (!shortcut) return E_POINTER;
  *shortcut = nullptr;
  // The keyboard presses no key of the form: the items have no shortcut.
  return ForChild(child, [&] { return standard_->get_accKeyboardShortcut(child, shortcut); },
                  [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TAccessibleClient::get_accFocus(VARIANT* focus) {
  if (!focus) return E_POINTER;
  VariantInit(focus);
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  return standard_->get_accFocus(focus);
}

HRESULT TAccessibleClient::get_accSelection(VARIANT* selection) {
  if (!selection) return E_POINTER;
  VariantInit(selection);
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  return standard_->get_accSelection(selection);
}

HRESULT TAccessibleClient::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!action) return E_POINTER;
  *action = nullptr;
  return ForChild(child, [&] { return standard_->get_accDefaultAction(child, action); },
                  [&](const TAccessibleItem& item) {
                    if (!item.Pressable) return DISP_E_MEMBERNOTFOUND;
                    *action = SysAllocString(kPressActionName);
                    return S_OK;
                  });
}

HRESULT TAccessibleClient::accSelect(LONG flags, VARIANT child) {
  return ForChild(child, [&] { return standard_->accSelect(flags, child); },
                  [](const TAccessibleItem&) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT TAccessibleClient::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  return ForChild(child, [&] { return standard_->accLocation(left, top, width, height, child); },
                  [&](const TAccessibleItem& item) {
                    // The corners are screen positions, while the client expects a size: left 115
                    // and right 175 give a width of 60.
                    const RECT box = ClientBoxOnScreen(hwnd_, item.Box);
                    *left = box.left;
                    *top = box.top;
                    *width = box.right - box.left;
                    *height = box.bottom - box.top;
                    return S_OK;
                  });
}

HRESULT TAccessibleClient::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  VariantInit(end);
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  const LONG count = static_cast<LONG>(Order().size());
  if (IsSelf(start)) {
    // First and last child are answered here from the reading order, the same one accChildCount
    // counts.
    if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD)
      return standard_->accNavigate(direction, start, end);   // the window's siblings
    if (count == 0) return S_FALSE;
    // Child ids run from 1 to count without gaps, so count is itself the last child's id.
    SetI4(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
    return S_OK;
  }
  // Besides refusing unknown ids, this proves that start holds a VT_I4, so lVal can be read below.
  if (!Find(start)) return E_INVALIDARG;
  LONG next = 0;
  switch (direction) {
    case NAVDIR_NEXT: next = start.lVal + 1; break;
    case NAVDIR_PREVIOUS: next = start.lVal - 1; break;
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD: return E_INVALIDARG;   // a simple child has no children
    default: return DISP_E_MEMBERNOTFOUND;        // only the reading order, no spatial moves
  }
  // The ends do not wrap. With 5 items, next from 5 gives 6 and previous from 1 gives 0, which
  // would otherwise read as CHILDID_SELF. Both return S_FALSE and leave end empty.
  if (next < 1 || next > count) return S_FALSE;
  SetI4(end, next);
  return S_OK;
}

HRESULT TAccessibleClient::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (!child) return E_POINTER;
  VariantInit(child);
  if (!hwnd_) return CO_E_OBJNOTCONNECTED;
  const std::optional<POINT> client = ClientPointAt(hwnd_, {x, y});
  // Outside the client area child stays VT_EMPTY, unlike a point inside it that hits no item,
  // which yields CHILDID_SELF.
  if (!client) return S_FALSE;
  const std::optional<LONG> found = tree_ ? ChildIdOf(*tree_, tree_->ItemAt(client->x, client->y)) : std::nullopt;
  SetI4(child, found.value_or(CHILDID_SELF));
  return S_OK;
}

HRESULT TAccessibleClient::accDoDefaultAction(VARIANT child) {
  // S_OK means the press was queued, not carried out. The message carries the item's id rather
  // than the child id, so a change of reading order before it is handled cannot redirect the
  // press.
  return ForChild(child, [&] { return standard_->accDoDefaultAction(child); }, [&](const TAccessibleItem& item) {
    if (!item.Pressable) return DISP_E_MEMBERNOTFOUND;
    // The press runs later from the message loop, never inside the client's call.
    return PostMessageW(hwnd_, kAccessiblePressMessage, static_cast<WPARAM>(item.Id), 0) ? S_OK : E_FAIL;
  });
}

}  // namespace forms::win32
