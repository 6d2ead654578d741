// The GDI canvas on a memory bitmap: what each drawing call changes, and what it leaves alone.
#include <gtest/gtest.h>

#include "gdi_canvas.h"
#include "gdi_faces.h"

namespace forms::win32 {
namespace {

constexpr COLORREF kPaper = RGB(250, 240, 230);

// A 120 x 80 white-ish memory bitmap with a canvas on it.
class GdiCanvasTest : public ::testing::Test {
 protected:
  GdiCanvasTest() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, kWidth, kHeight};
    HBRUSH paper = CreateSolidBrush(kPaper);
    ::FillRect(dc_, &all, paper);
    DeleteObject(paper);
  }
  ~GdiCanvasTest() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // How many pixels of the box have the colour.
  int Count(const TBounds& box, COLORREF colour) const {
    int n = 0;
    for (int y = box.Top; y < box.Bottom(); ++y)
      for (int x = box.Left; x < box.Right(); ++x) n += At(x, y) == colour;
    return n;
  }

  static constexpr int kWidth = 120, kHeight = 80;
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_;
  TGdiFonts fonts_;
};

TEST_F(GdiCanvasTest, FillRectCoversItsHalfOpenBoxExactly) {
  TGdiCanvas(dc_, fonts_, nullptr).FillRect({10, 20, 30, 15}, clRed);
  const COLORREF red = RGB(255, 0, 0);
  EXPECT_EQ(Count({10, 20, 30, 15}, red), 30 * 15);
  EXPECT_EQ(Count({0, 0, kWidth, kHeight}, red), 30 * 15);
}

TEST_F(GdiCanvasTest, DesktopColoursComeFromTheSystem) {
  EXPECT_EQ(ToColorRef(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(ToColorRef(clGrayText), GetSysColor(COLOR_GRAYTEXT));
  EXPECT_EQ(ToColorRef(clGreen), RGB(0, 128, 0));
}

TEST_F(GdiCanvasTest, ClipLimitsDrawingToTheLatestBox) {
  TGdiCanvas canvas(dc_, fonts_, nullptr);
  canvas.SetClip({0, 0, 10, 10});
  canvas.SetClip({40, 30, 20, 10});  // replaces the first box, does not intersect with it
  canvas.FillRect({0, 0, kWidth, kHeight}, clGreen);
  EXPECT_EQ(Count({0, 0, kWidth, kHeight}, RGB(0, 128, 0)), 20 * 10);
  EXPECT_EQ(Count({40, 30, 20, 10}, RGB(0, 128, 0)), 20 * 10);
}

TEST_F(GdiCanvasTest, CanvasLeavesTheContextAsItFoundIt) {
  HGDIOBJ font = GetCurrentObject(dc_, OBJ_FONT);
  {
    TGdiCanvas canvas(dc_, fonts_, nullptr);
    canvas.SetClip({0, 0, 5, 5});
    canvas.TextOut(0, 0, "x", {"Arial", 20, clRed, false});
  }
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_FONT), font);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc_, clip), 0);  // no clip region left behind
  DeleteObject(clip);
}

TEST_F(GdiCanvasTest, TextIsDrawnInItsColourOverAnUntouchedBackground) {
  const TFont font{"Arial", 24, clRed, false};
  TGdiCanvas(dc_, fonts_, nullptr).TextOut(10, 10, "шш", font);
  const TBounds box{10, 10, 60, 40};
  const int red = Count(box, RGB(255, 0, 0));
  EXPECT_GT(red, 20);
  // Only the glyphs' pixels change (antialiased edges may blend): most of the box stays paper.
  EXPECT_GT(Count(box, kPaper), box.Width * box.Height / 2);
  EXPECT_EQ(Count({0, 0, 10, kHeight}, kPaper), 10 * kHeight);  // nothing left of x
}

// A rounded outline whose pen lies inside the box.
struct TOutlineCase {
  int penWidth;
};

class RoundRectTest : public GdiCanvasTest, public ::testing::WithParamInterface<TOutlineCase> {};

TEST_P(RoundRectTest, PenLiesInsideTheBoxAndTheInsideIsLeftAlone) {
  const int pen = GetParam().penWidth;
  const TBounds box{10, 10, 100, 55};
  TGdiCanvas(dc_, fonts_, nullptr).RoundRect(box, 13, 13, clGray, pen);
  const COLORREF gray = RGB(128, 128, 128);
  const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
  EXPECT_EQ(At(midX, box.Top), gray);                     // top edge, first row of the box
  EXPECT_EQ(At(midX, box.Top + pen - 1), gray);
  EXPECT_EQ(At(midX, box.Top + pen), kPaper);              // inside: hollow
  EXPECT_EQ(At(midX, box.Bottom() - 1), gray);             // bottom edge, last row of the box
  EXPECT_EQ(At(midX, box.Bottom()), kPaper);
  EXPECT_EQ(At(box.Left, midY), gray);
  EXPECT_EQ(At(box.Right() - 1, midY), gray);
  EXPECT_EQ(At(box.Right(), midY), kPaper);
  EXPECT_EQ(At(box.Left, box.Top), kPaper);                // the corner is rounded off
  EXPECT_EQ(At(midX, midY), kPaper);
}

INSTANTIATE_TEST_SUITE_P(PenWidths, RoundRectTest, ::testing::Values(TOutlineCase{1}, TOutlineCase{3}));

TEST_F(GdiCanvasTest, ClassicButtonFaceIsFilledAndPushedInWhenDown) {
  TGdiCanvas canvas(dc_, fonts_, nullptr);
  canvas.ButtonFace({0, 0, 50, 30}, TButtonFace::Up);
  canvas.ButtonFace({60, 0, 50, 30}, TButtonFace::Down);
  canvas.ButtonFace({0, 40, 50, 30}, TButtonFace::Hot);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(At(25, 15), face);
  EXPECT_EQ(At(85, 15), face);
  // Raised: light top-left, dark bottom-right; pushed in: the other way round.
  EXPECT_NE(At(1, 1), At(61, 1));
  EXPECT_NE(At(48, 28), At(108, 28));
  // Without visual styles there is no hover highlight: hot looks like up.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(At(x, y), At(x, y + 40)) << x << "," << y;
}

TEST_F(GdiCanvasTest, ThemedButtonFaceShowsHotAndPressedStates) {
  HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
  if (!theme) GTEST_SKIP() << "no visual style on this desktop";
  {
    TGdiCanvas canvas(dc_, fonts_, theme);
    canvas.ButtonFace({0, 0, 50, 30}, TButtonFace::Up);
    canvas.ButtonFace({60, 0, 50, 30}, TButtonFace::Hot);
    canvas.ButtonFace({0, 40, 50, 30}, TButtonFace::Down);
  }
  CloseThemeData(theme);
  // Each state looks different from the others somewhere on its face.
  auto differ = [&](int dx1, int dy1, int dx2, int dy2) {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 50; ++x)
        if (At(x + dx1, y + dy1) != At(x + dx2, y + dy2)) return true;
    return false;
  };
  EXPECT_TRUE(differ(0, 0, 60, 0));
  EXPECT_TRUE(differ(0, 0, 0, 40));
  EXPECT_TRUE(differ(60, 0, 0, 40));
}

TEST(GdiFontsTest, OneFontPerNameHeightAndWeight) {
  TGdiFonts fonts;
  const TFont arial{"Arial", 24, clRed, false};
  EXPECT_EQ(fonts.Get(arial), fonts.Get({"Arial", 24, clGreen, false}));  // colour is no part of it
  EXPECT_NE(fonts.Get(arial), fonts.Get({"Arial", 24, clRed, true}));
  EXPECT_NE(fonts.Get(arial), fonts.Get({"Arial", 19, clRed, false}));
  LOGFONTW logFont{};
  GetObjectW(fonts.Get({"Times New Roman", 37, clRed, true}), sizeof logFont, &logFont);
  EXPECT_EQ(logFont.lfHeight, -37);  // character height, not cell height
  EXPECT_EQ(logFont.lfWeight, FW_BOLD);
  EXPECT_EQ(logFont.lfFaceName, GdiFaceFor("Times New Roman"));  // the face chosen for the name
}

TEST(WidenTest, Utf8BecomesUtf16) {
  EXPECT_EQ(Widen(""), L"");
  EXPECT_EQ(Widen("BSpase"), L"BSpase");
  EXPECT_EQ(Widen("Далее"), L"\u0414\u0430\u043b\u0435\u0435");
  EXPECT_EQ(Widen("\xF0\x9F\x98\x80"), L"\xD83D\xDE00");
}

}  // namespace
}  // namespace forms::win32
