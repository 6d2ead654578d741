// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window's screen-reader bridge on Microsoft Active Accessibility: the form's accessible items
// (forms/accessibility.h) as the simple children of the window's client object (accessible_client.h).
// UI Automation clients (Narrator) reach it through their MSAA proxy. Of forms/platform.h it serves
//   IWindow::SetAccessibleTree      -> WM_GETOBJECT for OBJID_CLIENT answered with the client object
//   IWindow::AccessibleNameChanged  -> EVENT_OBJECT_NAMECHANGE on the item's child
//   IWindow::Announce               -> one EVENT_OBJECT_LIVEREGIONCHANGED on the speaking item's child,
//                                      marked a polite live region, its name the announcement's words
//                                      and its value their written form
//   IAccessibleTree::Press          <- the posted press, run from the message loop

#include <optional>
#include <vector>

#include "accessible_client.h"

struct IAccPropServices;

namespace forms::win32 {

// One window's side of MSAA: answers WM_GETOBJECT for the client object, runs a posted "press" from
// the message loop and tells the clients of name changes and announcements. Oleacc is loaded on the
// first request, so a run without assistive technology never loads it.
class TMsaaBridge {
 public:
  TMsaaBridge() = default;
  TMsaaBridge(const TMsaaBridge&) = delete;
  TMsaaBridge& operator=(const TMsaaBridge&) = delete;
  ~TMsaaBridge() { Disconnect(nullptr); }

  void SetTree(IAccessibleTree* tree);
  // WM_GETOBJECT and the posted press; true (with the message's result) when the message was one of them.
  bool HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The name of item id changed: EVENT_OBJECT_NAMECHANGE for its child id. A change means a new
  // operation runs, so the last announcement is over and its item reads its own name again.
  void NameChanged(HWND hwnd, int id);
  // The operation that just ran is to be heard as announcement.Text: the speaking item reads those
  // words (and has announcement.Written as its value) until the next operation, and one live-region
  // event on it makes the screen reader read them.
  void Announce(HWND hwnd, const TAnnouncement& announcement);
  // The window goes: clients still holding the object are cut off, and it is released.
  void Disconnect(HWND hwnd);

 private:
  LRESULT ClientObject(HWND hwnd, WPARAM wParam);
  // The announcement in force, to the bridge and to the client object.
  void SetSpeaking(std::optional<TAnnouncement> speaking);
  // Marks the item at childId as a polite live region for UI Automation (a dynamic annotation).
  void AnnotateLive(HWND hwnd, LONG childId);

  IAccessibleTree* tree_ = nullptr;
  TAccessibleClient* client_ = nullptr;   // made on the first WM_GETOBJECT for OBJID_CLIENT
  std::optional<TAnnouncement> speaking_; // an announcement that says more than its item's name, until
                                          // the next operation changes a name
  std::vector<int> renamed_;              // items told of a name change since the last announcement
  IAccPropServices* annotations_ = nullptr;   // made once an item has spoken with a client about
  std::vector<LONG> annotated_;           // the child ids marked live
  bool annotationsTried_ = false;
  bool disconnected_ = false;
};

}  // namespace forms::win32
