// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces GDI has, and the face each font name of the forms is drawn in on this desktop.
#include <gtest/gtest.h>

#include "gdi_faces.h"

namespace forms::win32 {
namespace {

// Whether FontSubstitutes maps the name to another face on this desktop.
bool Substituted(const wchar_t* name) {
  return RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                      name, RRF_RT_REG_SZ, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

TEST(GdiFacesTest, InstalledFacesAreFoundByNameInAnyCase) {
  // The free faces every desktop we test on has (scripts/install-deps gui).
  for (const char* face : {"Liberation Sans", "liberation serif", "DEJAVU SANS"}) EXPECT_TRUE(GdiHasFace(face)) << face;
  for (const char* face : {"No Such Face", "", "Liberation"}) EXPECT_FALSE(GdiHasFace(face)) << face;
  EXPECT_FALSE(GdiHasFace("A face name longer than thirty-one characters"));
}

TEST(GdiFacesTest, ANameOnlySubstitutedForIsNotAFaceOfItsOwn) {
  // The test desktop maps "Arial Unicode MS" to a face other than the one the program chooses.
  if (!Substituted(L"Arial Unicode MS")) GTEST_SKIP() << "no substitute for Arial Unicode MS here";
  EXPECT_FALSE(GdiHasFace("Arial Unicode MS"));
}

// A font name the forms use, and its stand-in on a desktop with the free faces but without it.
struct TFaceCase {
  const char* name;
  const wchar_t* original;
  const wchar_t* standIn;
};

TEST(GdiFacesTest, EachNameIsDrawnInItsOwnFaceOrItsMetricTwin) {
  const bool arial = GdiHasFace("Arial");
  const TFaceCase cases[] = {
      {"Times New Roman", L"Times New Roman", L"Liberation Serif"},
      {"Arial", L"Arial", L"Liberation Sans"},
      {"Calibri", L"Calibri", L"Carlito"},
      {"Arial Unicode MS", L"Arial Unicode MS", arial ? L"Arial" : L"Liberation Sans"},  // Arial's shapes
      {"Tahoma", L"Tahoma", L"Tahoma"},  // a name the table does not know is left to GDI
  };
  for (const TFaceCase& c : cases) {
    char original[64];
    WideCharToMultiByte(CP_UTF8, 0, c.original, -1, original, sizeof original, nullptr, nullptr);
    EXPECT_EQ(GdiFaceFor(c.name), GdiHasFace(original) ? c.original : c.standIn) << c.name;
  }
}

}  // namespace
}  // namespace forms::win32
