// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A stand-in for the page's script: records the mirror calls the boundary makes, for tests that
// run without a browser.

#include <string>
#include <vector>

namespace fakes {

// One call of the page's mirror functions.
struct TMirrorCall {
  enum class TKind { Begin, Add, Update, Announce } Kind = TKind::Begin;
  int Id = -1;
  std::string Name;   // the form's name for Begin, the item's for Add and Update, the words for Announce
  std::string Element;   // the tag of the element the page makes
  bool Visible = true;
};

// Every mirror call since the last Clear.
std::vector<TMirrorCall>& MirrorCalls();

}  // namespace fakes
