// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The whole toolkit-free form library: the form and its controls.

#include "accessibility.h"
#include "color_scheme.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "shape.h"
#include "speed_button.h"
