// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_fonts.h"

#include <QFontDatabase>

#include "forms/font_choice.h"

namespace forms::qt {

bool FacePresent(std::string_view face) {
  return QFontDatabase::hasFamily(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
}

QString FamilyFor(std::string_view name) { return QString::fromStdString(ResolveFace(name, FacePresent)); }

const TQtFonts::TEntry& TQtFonts::Entry(const TFont& font) {
  TKey key{font.Name, font.Height, font.Bold};
  auto found = entries_.find(key);
  if (found != entries_.end()) return found->second;

  auto family = families_.find(font.Name);
  if (family == families_.end()) family = families_.emplace(font.Name, FamilyFor(font.Name)).first;
  QFont qfont(family->second);
  qfont.setPixelSize(font.Height > 0 ? font.Height : 1);  // the character height, in pixels
  qfont.setBold(font.Bold);
  // Unhinted outlines keep the advance widths proportional to the pixel size, so a label measures
  // the same at every device pixel ratio, and the desktop's hinting settings change nothing.
  qfont.setHintingPreference(QFont::PreferNoHinting);
  qfont.setStyleStrategy(QFont::PreferAntialias);
  qfont.setKerning(true);
  return entries_.emplace(std::move(key), TEntry{qfont, QFontMetrics(qfont)}).first->second;
}

}  // namespace forms::qt
