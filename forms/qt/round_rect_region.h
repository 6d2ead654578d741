// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window region that GDI's CreateRoundRectRgn makes, pixel for pixel, as a QRegion.

#include <QRegion>

namespace forms::qt {

// The pixels of CreateRoundRectRgn(left, top, right, bottom, ellipseWidth, ellipseHeight). Like GDI,
// the region leaves out the last column and the last row of the box, and its corners follow an
// integer ellipse of ellipseWidth x ellipseHeight.
QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

}  // namespace forms::qt
