// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The fonts a form names, turned into the fonts this machine has, with their metrics.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "forms/platform.h"

namespace forms::qt {

// Whether this machine has a face of that family itself; a family the desktop only substitutes
// (fontconfig answers "Arial" with Liberation Sans) is not there.
bool FacePresent(std::string_view face);

// The family that draws a font name: forms::ResolveFace over the faces this machine has.
QString FamilyFor(std::string_view name);

// A QFont and its metrics for each TFont a form uses, made once and kept.
class TQtFonts {
 public:
  // A font ready to draw and measure with.
  struct TEntry {
    QFont font;
    QFontMetrics metrics;
  };
  const TEntry& Entry(const TFont& font);

 private:
  using TKey = std::tuple<std::string, int, bool>;
  std::map<TKey, TEntry> entries_;
  std::map<std::string, QString, std::less<>> families_;  // FamilyFor of each name asked for
};

// A colour of the form library as Qt's colour.
inline QColor ToQColor(TColor colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace forms::qt
