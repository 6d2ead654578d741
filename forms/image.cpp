// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image.h"

#include <utility>

namespace forms {

void TImage::SetPicture(std::unique_ptr<TPicture> picture) {
  picture_ = std::move(picture);
  Changed();
}

void TImage::Paint(ICanvas& canvas) const {
  if (picture_) picture_->Draw(canvas, Left(), Top(), Host().ColorScheme());
}

}  // namespace forms
