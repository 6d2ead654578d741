// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The GDI canvas on a memory bitmap: what each drawing call changes, and what it leaves alone.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "gdi_canvas.h"

#include <vssym32.h>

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

// The design's desktop colours are a standard light desktop's, whatever this desktop's are.
TEST_F(GdiCanvasTest, DesktopColoursTheDesignNamesKeepALightDesktopsValue) {
  EXPECT_EQ(ToColorRef(clWindowText), RGB(0, 0, 0));
  EXPECT_EQ(ToColorRef(clGrayText), RGB(109, 109, 109));
  EXPECT_EQ(ToColorRef(clGreen), RGB(0, 128, 0));
}

// A button's caption takes the text colour of the face beneath it (the theme's for its state, or
// classic COLOR_BTNTEXT), never the font's.
TEST_F(GdiCanvasTest, AButtonCaptionIsInItsFacesTextColourNotTheFonts) {
  const TFont red{"Arial", 24, clRed, false};
  HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
  for (HTHEME faces : {HTHEME{}, theme}) {
    const RECT all{0, 0, kWidth, kHeight};
    HBRUSH paper = CreateSolidBrush(kPaper);
    ::FillRect(dc_, &all, paper);
    DeleteObject(paper);
    COLORREF expected = GetSysColor(COLOR_BTNTEXT);
    if (faces && FAILED(GetThemeColor(faces, BP_PUSHBUTTON, PBS_PRESSED, TMT_TEXTCOLOR, &expected)))
      expected = GetSysColor(COLOR_BTNTEXT);
    TGdiCanvas(dc_, fonts_, faces).ButtonCaption(10, 10, "88", red, TButtonFace::Down);
    EXPECT_EQ(Count({0, 0, kWidth, kHeight}, RGB(255, 0, 0)), 0) << (faces ? "themed" : "classic");
    EXPECT_GT(Count({0, 0, kWidth, kHeight}, expected), 10) << (faces ? "themed" : "classic");
  }
  if (theme) CloseThemeData(theme);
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

// The canvas on a 150 % and a 200 % screen: boxes, pens and fonts in device pixels.
TEST_F(GdiCanvasTest, AtAHigherDensityBoxesPensAndFontsAreScaled) {
  TGdiFonts at144(TDpiScale(144));
  TGdiCanvas(dc_, at144, nullptr).FillRect({10, 20, 30, 15}, clRed);
  EXPECT_EQ(Count({15, 30, 45, 23}, RGB(255, 0, 0)), 45 * 23);   // 15..60 x 30..53
  EXPECT_EQ(Count({0, 0, kWidth, kHeight}, RGB(255, 0, 0)), 45 * 23);

  TGdiFonts at192(TDpiScale(192));
  TGdiCanvas(dc_, at192, nullptr).RoundRect({5, 5, 50, 30}, 13, 13, clGray, 1);   // 10..110 x 10..70
  const COLORREF gray = RGB(128, 128, 128);
  EXPECT_EQ(At(60, 10), gray);
  EXPECT_EQ(At(60, 11), gray);     // a one-pixel pen is two device pixels wide
  EXPECT_EQ(At(60, 12), kPaper);
  EXPECT_EQ(At(109, 40), gray);
  EXPECT_EQ(At(110, 40), kPaper);
  EXPECT_EQ(At(11, 11), kPaper);   // the corner's ellipse is scaled too

  for (auto [dpi, height] : {std::pair{120, 46}, std::pair{144, 56}, std::pair{192, 74}}) {
    TGdiFonts fonts{TDpiScale(dpi)};
    LOGFONTW logFont{};
    GetObjectW(fonts.Get({"Times New Roman", 37, clWindowText, false}), sizeof logFont, &logFont);
    EXPECT_EQ(logFont.lfHeight, -height) << dpi << " dpi";   // -MulDiv(37, dpi, 96)
  }
}

// One text as GDI was asked to draw it: where it starts and how far each character advances.
struct TDrawnText {
  std::wstring text;
  int x;
  std::vector<int> advances;
  int End() const { return x + std::accumulate(advances.begin(), advances.end(), 0); }
};

// The texts a drawing sent to GDI, recorded in a metafile.
template <typename TDraw>
std::vector<TDrawnText> RecordTexts(TDraw draw) {
  HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  draw(recorder);
  HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  std::vector<TDrawnText> texts;
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM found) CALLBACK -> int {
        if (record->iType != EMR_EXTTEXTOUTW) return 1;
        const auto& out = *reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* bytes = reinterpret_cast<const BYTE*>(record);
        const auto* text = reinterpret_cast<const wchar_t*>(bytes + out.emrtext.offString);
        const auto* dx = reinterpret_cast<const INT*>(bytes + out.emrtext.offDx);
        reinterpret_cast<std::vector<TDrawnText>*>(found)->push_back(
            {std::wstring(text, out.emrtext.nChars), static_cast<int>(out.emrtext.ptlReference.x),
             std::vector<int>(dx, dx + out.emrtext.nChars)});
        return 1;
      },
      &texts, nullptr);
  DeleteEnhMetaFile(metafile);
  return texts;
}

// The exercise line at 125 %, 150 % and 200 %: each text placed where the one before it ends in
// logical pixels begins on the very device pixel where that one's text ends.
TEST(GdiCanvasDensityTest, TextsSideBySideInLogicalPixelsTouchOnTheScreen) {
  const TFont numbers{"Times New Roman", 37}, sign{"Times New Roman", 43};
  for (int dpi : {120, 144, 192}) {
    TGdiFonts fonts{TDpiScale(dpi)};
    HDC measure = CreateCompatibleDC(nullptr);
    for (const char* dividend : {"5", "37,5", "99,99", "0,07"}) {
      const std::vector<std::pair<std::string, TFont>> line = {{dividend, numbers}, {":", sign}, {"0,01 = ", numbers}};
      const std::vector<TDrawnText> drawn = RecordTexts([&](HDC dc) {
        TGdiCanvas canvas(dc, fonts, nullptr);
        int x = 20;
        for (const auto& [text, font] : line) {
          canvas.TextOut(x, 125, text, font);
          x += LogicalTextExtent(measure, fonts, text, font).Width;
        }
      });
      ASSERT_EQ(drawn.size(), line.size()) << dpi << " dpi";
      EXPECT_EQ(drawn[0].x, TDpiScale(dpi).ToDevice(20)) << dpi << " dpi";
      for (std::size_t i = 1; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].x, drawn[i - 1].End()) << dpi << " dpi, after " << line[i - 1].first;
    }
    DeleteDC(measure);
  }
}

TEST(WidenTest, Utf8BecomesUtf16) {
  EXPECT_EQ(Widen(""), L"");
  EXPECT_EQ(Widen("BSpase"), L"BSpase");
  EXPECT_EQ(Widen("Далее"), L"\u0414\u0430\u043b\u0435\u0435");
  EXPECT_EQ(Widen("\xF0\x9F\x98\x80"), L"\xD83D\xDE00");
}

}  // namespace
}  // namespace forms::win32
