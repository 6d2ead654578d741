#include "qt_fonts.h"

#include <QFontDatabase>

#include <array>

namespace forms::qt {

namespace {

// A font name and the families that may stand for it, best first.
struct TFamilyChoice {
  std::string_view name;
  std::array<const char*, 3> families;
};

constexpr TFamilyChoice kFamilyChoices[] = {
    {"Times New Roman", {"Times New Roman", "Liberation Serif", "DejaVu Serif"}},
    {"Arial", {"Arial", "Liberation Sans", "DejaVu Sans"}},
    {"Calibri", {"Calibri", "Carlito", "Liberation Sans"}},
    {"Arial Unicode MS", {"Arial Unicode MS", "Liberation Sans", "DejaVu Sans"}},
    {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}},
};

}  // namespace

QString FamilyFor(std::string_view name) {
  for (const TFamilyChoice& choice : kFamilyChoices) {
    if (choice.name != name) continue;
    for (const char* family : choice.families)
      if (QFontDatabase::hasFamily(QString::fromLatin1(family))) return QString::fromLatin1(family);
  }
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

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
