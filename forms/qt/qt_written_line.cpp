// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_written_line.h"

namespace forms::qt {

QString TQtWrittenAccessible::text(int startOffset, int endOffset) const {
  const int count = characterCount();
  if (endOffset < 0 || endOffset > count) endOffset = count;   // -1: to the end, as AT-SPI asks for all
  if (startOffset < 0 || startOffset > endOffset) return {};
  return text_.mid(startOffset, endOffset - startOffset);
}

QString TQtWrittenAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = offset >= 0 && offset < characterCount() ? characterCount() : 0;
  return {};
}

}  // namespace forms::qt
