// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gdi_faces.h"

#include "forms/font_choice.h"
#include "wide_text.h"

namespace forms::win32 {

namespace {

// Whether `text` begins with `prefix`, ignoring case.
bool StartsWithNoCase(const wchar_t* text, const std::wstring& prefix) {
  const int length = lstrlenW(text);
  const int size = static_cast<int>(prefix.size());
  return length >= size &&
         CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, text, size, prefix.data(), size) == CSTR_EQUAL;
}

// Stops at the first face enumerated under the name whose full name is the name's own: a
// substitute comes under the asked name too, but with its real face's full name.
int CALLBACK FoundOwnFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  auto& wanted = *reinterpret_cast<std::pair<const std::wstring*, bool>*>(found);
  const auto& described = *reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  if (!StartsWithNoCase(reinterpret_cast<const wchar_t*>(described.elfFullName), *wanted.first)) return 1;
  wanted.second = true;
  return 0;
}

}  // namespace

bool GdiHasFace(std::string_view face) {
  const std::wstring wide = Widen(face);
  if (wide.empty() || wide.size() >= LF_FACESIZE) return false;
  LOGFONTW font{};
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(font.lfFaceName, wide.c_str(), LF_FACESIZE);
  std::pair<const std::wstring*, bool> found{&wide, false};
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &font, &FoundOwnFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found.second;
}

std::wstring GdiFaceFor(std::string_view name) { return Widen(ResolveFace(name, &GdiHasFace)); }

}  // namespace forms::win32
