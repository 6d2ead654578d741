// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_page.h"

#include <cstddef>

#include "page_calls.h"

namespace fakes {

// The C functions below append to this one list in call order, so tests can check a sequence by
// index. Nothing here empties it: a test clears it before the calls it counts.
std::vector<TMirrorCall>& MirrorCalls() {
  static std::vector<TMirrorCall> calls;
  return calls;
}

}  // namespace fakes

extern "C" {

void dt_page_mirror_begin(const char* name, std::size_t length) {
  fakes::TMirrorCall call;
  // A null name becomes "(none)", distinct from an empty one; Kind keeps its default, Begin.
  call.Name = name ? std::string(name, length) : "(none)";
  fakes::MirrorCalls().push_back(call);
}

void dt_page_mirror_item(int add, int id, const char* tag, const char* name, std::size_t nameLength, const char*,
                         std::size_t, int, int, int, int, int visible, int) {
  fakes::TMirrorCall call;
  call.Kind = add ? fakes::TMirrorCall::TKind::Add : fakes::TMirrorCall::TKind::Update;
  call.Id = id;
  call.Name = std::string(name, nameLength);
  // Unlike the name, the tag comes without a length, so it must be null-terminated.
  call.Element = tag;
  call.Visible = visible;
  fakes::MirrorCalls().push_back(call);
}

void dt_page_announce(const char* text, std::size_t length) {
  fakes::TMirrorCall call;
  call.Kind = fakes::TMirrorCall::TKind::Announce;
  call.Name = std::string(text, length);
  fakes::MirrorCalls().push_back(call);
}

}  // extern "C"
