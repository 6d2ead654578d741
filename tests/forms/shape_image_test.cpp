// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shapes draw a hollow outline; images draw their picture unscaled from their top-left corner.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "forms/forms.h"

namespace {

// A shape's box and type, and the corner ellipse it must draw with.
struct TShapeCase {
  forms::TBounds box;
  forms::TShapeType type;
  int penWidth;
  int ellipse;
};

void PrintTo(const TShapeCase& c, std::ostream* os) {
  *os << (c.type == forms::stRoundRect ? "round " : "rectangle ") << c.box.Width << "x" << c.box.Height << " pen "
      << c.penWidth;
}

class ShapeTest : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(ShapeTest, DrawsItsOutlineWithTheCornerEllipseAQuarterOfTheShorterSide) {
  const TShapeCase& c = GetParam();
  fakes::TFakeWindow window;
  forms::TForm form{window};
  form.SetClientSize(400, 200);
  auto& shape = form.Add<forms::TShape>("Shape");
  shape.SetBounds(c.box);
  shape.SetShape(c.type);
  shape.SetPen({forms::clGray, c.penWidth});

  const fakes::TFakeCanvas canvas = window.PaintNow();
  ASSERT_EQ(canvas.Ops.size(), 4u);
  const fakes::TDrawOp& outline = canvas.Ops.back();
  EXPECT_EQ(outline.Kind, fakes::TDrawOp::TKind::RoundRect);
  EXPECT_EQ(outline.Box, c.box);
  EXPECT_EQ(outline.Ellipse, c.ellipse);
  EXPECT_EQ(outline.Colour, forms::clGray);
  EXPECT_EQ(outline.Pen, c.penWidth);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ShapeTest,
                         ::testing::Values(TShapeCase{{16, 120, 361, 55}, forms::stRoundRect, 1, 13},
                                           TShapeCase{{0, 0, 40, 100}, forms::stRoundRect, 1, 10},
                                           TShapeCase{{0, 0, 40, 100}, forms::stRoundRect, 3, 9},
                                           TShapeCase{{16, 120, 361, 55}, forms::stRectangle, 1, 0}));

// A picture that records where it was drawn.
class TProbePicture : public forms::TPicture {
 public:
  forms::TSize Size() const override { return {50, 40}; }
  void Draw(forms::ICanvas& canvas, int left, int top, const forms::TColorScheme&) const override {
    canvas.FillRect({left, top, 50, 40}, forms::clGreen);
  }
};

TEST(ImageTest, DrawsItsPictureUnscaledFromItsTopLeftClippedToItsBox) {
  fakes::TFakeWindow window;
  forms::TForm form{window};
  form.SetClientSize(400, 200);
  auto& image = form.Add<forms::TImage>("Image");
  image.SetBounds({5, 7, 30, 30});
  image.SetPicture(std::make_unique<TProbePicture>());
  const std::vector<std::string> lines = window.PaintNow().Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"clip 5,7 30x30", "fill 5,7 50x40 #008000"}));
}

}  // namespace
