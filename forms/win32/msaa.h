// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's screen-reader bridge on Microsoft Active Accessibility: the form's accessible items as
// the simple children of the window's client object. UI Automation clients (Narrator) reach it
// through their MSAA proxy.

#include <optional>
#include <vector>

#include "forms/accessibility.h"
#include "gdi_canvas.h"  // first <windows.h>, without its TextOut macro

struct IAccPropServices;

namespace forms::win32 {

// The message an accessible "press" is posted as: wParam is the item's id; the window hands it back
// to the bridge from its message loop.
inline constexpr UINT kAccessiblePressMessage = WM_APP + 0x0A11;

// Where a box of the window's client area, in the form's logical pixels, lies on the screen, in
// device pixels at the density of the window's monitor.
RECT ClientBoxOnScreen(HWND hwnd, const TBounds& box);
// The logical client point at a screen point, or nothing when the point is outside the client area.
std::optional<POINT> ClientPointAt(HWND hwnd, POINT screen);

class TAccessibleClient;

// One window's side of MSAA: answers WM_GETOBJECT for the client object, runs a posted "press" from
// the message loop and tells the clients of name changes. Oleacc is loaded on the first request,
// so a run without assistive technology never loads it.
class TMsaaBridge {
 public:
  TMsaaBridge() = default;
  TMsaaBridge(const TMsaaBridge&) = delete;
  TMsaaBridge& operator=(const TMsaaBridge&) = delete;
  ~TMsaaBridge() { Disconnect(nullptr); }

  void SetTree(IAccessibleTree* tree);
  // WM_GETOBJECT and the posted press; true (with the message's result) when the message was one of them.
  bool HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The name of item id changed: EVENT_OBJECT_NAMECHANGE for its child id, and for an item whose
  // changes are spoken unasked also EVENT_OBJECT_LIVEREGIONCHANGED.
  void NameChanged(HWND hwnd, int id);
  // The window goes: clients still holding the object are cut off, and it is released.
  void Disconnect(HWND hwnd);

 private:
  LRESULT ClientObject(HWND hwnd, WPARAM wParam);
  // Marks the item at childId as a polite live region for UI Automation (a dynamic annotation).
  void AnnotateLive(HWND hwnd, LONG childId);

  IAccessibleTree* tree_ = nullptr;
  TAccessibleClient* client_ = nullptr;   // made on the first WM_GETOBJECT for OBJID_CLIENT
  IAccPropServices* annotations_ = nullptr;   // made once a live item has changed with a client about
  std::vector<LONG> annotated_;           // the child ids marked live
  bool annotationsTried_ = false;
  bool disconnected_ = false;
};

}  // namespace forms::win32
