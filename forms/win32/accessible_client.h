// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's client object on Microsoft Active Accessibility: IAccessibleTree (forms/platform.h,
// forms/accessibility.h) read through IAccessible, one call at a time, as a screen reader asks.
//   item            -> simple child, child id = reading position + 1 (accChildCount, accNavigate)
//   Name            -> accName (the announcement's words while the item speaks one)
//   Caption         -> accValue
//   Description     -> accDescription (none where it is empty, as for a number)
//   Role            -> accRole: ROLE_SYSTEM_PUSHBUTTON or ROLE_SYSTEM_STATICTEXT
//   Visible/Enabled -> accState: STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_UNAVAILABLE (labels READONLY)
//   Box / ItemAt    -> accLocation / accHitTest, in screen pixels at the window's monitor density
//   Press           -> accDoDefaultAction "Нажать", posted to run from the message loop
//   AccessibleName  -> accName of CHILDID_SELF; the rest of CHILDID_SELF is the system's object

#include "gdi_canvas.h"  // first: <windows.h> without its TextOut macro

#include <ole2.h>
#include <oleacc.h>

#include <optional>
#include <vector>

#include "forms/accessibility.h"

namespace forms::win32 {

// The message an accessible "press" is posted as: wParam is the item's id; the window hands it back
// to the bridge from its message loop.
inline constexpr UINT kAccessiblePressMessage = WM_APP + 0x0A11;

// Where a box of the window's client area, in the form's logical pixels, lies on the screen, in
// device pixels at the density of the window's monitor.
RECT ClientBoxOnScreen(HWND hwnd, const TBounds& box);
// The logical client point at a screen point, or nothing when the point is outside the client area.
std::optional<POINT> ClientPointAt(HWND hwnd, POINT screen);
// The child id of an item: its place in the reading order as it stands + 1; nothing for an item
// outside it (hidden, or no item).
std::optional<LONG> ChildIdOf(const IAccessibleTree& tree, int id);

// The window's client object: its CHILDID_SELF is the system's own client object (role, state,
// place, parent, focus) but for its name; its simple children are the form's items, mapped to the
// items as they stand at the time of each call. Made with one reference, which its maker holds.
class TAccessibleClient final : public IAccessible {
 public:
  TAccessibleClient(HWND hwnd, IAccessibleTree* tree, IAccessible* standard)
      : hwnd_(hwnd), tree_(tree), standard_(standard) {}

  void SetTree(IAccessibleTree* tree) { tree_ = tree; }
  // What the speaking item reads until the next operation: the whole announcement, which can say
  // more than the item's own name (a new exercise, spoken by its dividend). Nothing: every item
  // reads its own name.
  void SetSpeaking(std::optional<TAnnouncement> speaking) { speaking_ = std::move(speaking); }
  // From here on every call fails as a call to an object that is gone.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: clients of MSAA call the methods directly, so it has no type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~TAccessibleClient() = default;   // goes with its last reference

  std::vector<int> Order() const { return tree_ ? tree_->ReadingOrder() : std::vector<int>{}; }
  // A child id's item as it stands, if the id names one.
  std::optional<TAccessibleItem> Find(const VARIANT& child) const;
  // CHILDID_SELF to the system's object, a child id to its item, anything else refused.
  template <class TSelf, class TItem>
  HRESULT ForChild(const VARIANT& child, TSelf self, TItem item);

  LONG references_ = 1;
  HWND hwnd_;
  IAccessibleTree* tree_;
  IAccessible* standard_;                  // the system's client object of the window
  std::optional<TAnnouncement> speaking_;  // the item that speaks just now, and its words
};

}  // namespace forms::win32
