/*
 * Checks the functions that copy and fill pixels in device contexts: plain, stretched, slanted,
 * masked and blended copies, raw DIB access and solid fills. Many tests paint a small source with
 * known colours, run an operation and read single pixels back. Where a test creates its own DC and
 * bitmap, it keeps the object that was selected before and selects it back before deleting, since
 * a bitmap must not be deleted while a DC holds it.
 */
#include "GdiTestSupport.h"

namespace {

const COLORREF kGreen = RGB(0, 255, 0);

// A 4 x 2 source: red green / green red pattern with a distinct corner.
void paintSource(Canvas& source) {
  // Colours alternate by x + y; (3, 1) would be red and gets its own colour, so a test can tell a
  // shifted, mirrored or turned copy.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) source.setRaw(x, y, (x + y) % 2 ? kGreen : kRed);
  source.setRaw(3, 1, RGB(1, 2, 3));
}

TEST(Blit, BitBltCopiesARectangle) {
  Canvas source(4, 2), dest(10, 10);
  paintSource(source);
  EXPECT_TRUE(BitBlt(dest.dc(), 5, 6, 3, 2, source.dc(), 1, 0, SRCCOPY));
  EXPECT_EQ(dest.inkBounds(), (RECT{5, 6, 8, 8}));
  EXPECT_EQ(dest.at(5, 6), kGreen);
  EXPECT_EQ(dest.at(7, 7), RGB(1, 2, 3));
}

TEST(Blit, SourceOutsideItsBitmapLeavesTheDestination) {
  Canvas source(4, 2), dest(10, 10);
  paintSource(source);
  // From column 2 the source has 2 columns and 2 rows left, so 2 x 2 of the requested 6 x 6 pixels
  // are written.
  BitBlt(dest.dc(), 0, 0, 6, 6, source.dc(), 2, 0, SRCCOPY);
  EXPECT_EQ(dest.inkBounds(), (RECT{0, 0, 2, 2}));
}

TEST(Blit, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
  Canvas canvas(6, 1);
  for (int x = 0; x < 6; ++x) canvas.setRaw(x, 0, RGB(x, 0, 0));
  BitBlt(canvas.dc(), 1, 0, 5, 1, canvas.dc(), 0, 0, SRCCOPY);
  // Each pixel held its own x. A copy in place from left to right would read pixels already
  // overwritten and spread the 0 along the row.
  for (int x = 1; x < 6; ++x) EXPECT_EQ(canvas.at(x, 0), RGB(x - 1, 0, 0));
}

TEST(Blit, RasterOperationsCombineSourceAndDestination) {
  Canvas source(2, 1), dest(2, 1);
  source.setRaw(0, 0, RGB(0xF0, 0x0F, 0xFF));
  source.setRaw(1, 0, kBlack);
  dest.clear(RGB(0x3C, 0x3C, 0x00));
  // The expected colours follow channel by channel from source F0 0F FF and destination 3C 3C 00:
  // for SRCAND, F0 & 3C = 30, 0F & 3C = 0C and FF & 00 = 00.
  struct Case {
    DWORD rop;
    COLORREF first;
  } cases[] = {
      {SRCCOPY, RGB(0xF0, 0x0F, 0xFF)},
      {SRCAND, RGB(0x30, 0x0C, 0x00)},
      {SRCPAINT, RGB(0xFC, 0x3F, 0xFF)},
      {SRCINVERT, RGB(0xCC, 0x33, 0xFF)},
      {NOTSRCCOPY, RGB(0x0F, 0xF0, 0x00)},
      {DSTINVERT, RGB(0xC3, 0xC3, 0xFF)},
      {BLACKNESS, kBlack},
      {WHITENESS, kWhite},
  };
  for (const Case& c : cases) {
    // Cleared for each operation, because some of them combine with what the destination holds.
    dest.clear(RGB(0x3C, 0x3C, 0x00));
    BitBlt(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, c.rop);
    EXPECT_EQ(dest.at(0, 0), c.first) << std::hex << c.rop;
  }
  // Inverting twice restores.
  dest.clear(RGB(0x3C, 0x3C, 0x00));
  BitBlt(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, SRCINVERT);
  BitBlt(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(dest.at(0, 0), RGB(0x3C, 0x3C, 0x00));
}

TEST(Blit, StretchBltScalesByNearestPixelAndMirrors) {
  Canvas source(4, 2), dest(8, 4);
  paintSource(source);
  StretchBlt(dest.dc(), 0, 0, 8, 4, source.dc(), 0, 0, 4, 2, SRCCOPY);
  // At twice the size, pixel (x, y) reads source (x / 2, y / 2), so (7, 3) and (6, 2) both come
  // from (3, 1).
  EXPECT_EQ(dest.at(0, 0), kRed);
  EXPECT_EQ(dest.at(1, 1), kRed);
  EXPECT_EQ(dest.at(2, 0), kGreen);
  EXPECT_EQ(dest.at(7, 3), RGB(1, 2, 3));
  EXPECT_EQ(dest.at(6, 2), RGB(1, 2, 3));
  // A negative destination width mirrors left to right.
  StretchBlt(dest.dc(), 4, 0, -4, 2, source.dc(), 0, 0, 4, 2, SRCCOPY);
  // Starting at 4 with width -4 covers columns 0 to 3, and source column 3 lands in column 0.
  EXPECT_EQ(dest.at(0, 1), RGB(1, 2, 3));
  EXPECT_EQ(dest.at(3, 0), kRed);
}

// The 4 x 2 source turned a quarter: its upper-left corner lands at the
// right of the top row, its distinct lower-right corner at the bottom left.
TEST(Blit, PlgBltMapsTheSourceOntoAParallelogram) {
  Canvas source(4, 2), dest(2, 4);
  paintSource(source);
  // The points receive the source's upper-left, upper-right and lower-left corners. Source x
  // therefore runs down and source y runs to the left: (3, 1) lands at (0, 3).
  const POINT turned[] = {{2, 0}, {2, 4}, {0, 0}};
  EXPECT_TRUE(PlgBlt(dest.dc(), turned, source.dc(), 0, 0, 4, 2, nullptr, 0, 0));
  EXPECT_EQ(dest.at(1, 0), kRed) << "the source's (0, 0)";
  EXPECT_EQ(dest.at(0, 0), kGreen) << "the source's (0, 1)";
  EXPECT_EQ(dest.at(0, 3), RGB(1, 2, 3)) << "the source's (3, 1)";
  EXPECT_EQ(dest.inkBounds(), (RECT{0, 0, 2, 4}));
  const POINT flat[] = {{0, 0}, {4, 0}, {8, 0}};
  EXPECT_FALSE(PlgBlt(dest.dc(), flat, source.dc(), 0, 0, 4, 2, nullptr, 0, 0)) << "no area";
}

TEST(Blit, MonochromeConversionsUseTheDcColours) {
  Canvas colour(4, 1);
  colour.setRaw(0, 0, kRed);
  colour.setRaw(1, 0, kGreen);
  HDC maskDc = CreateCompatibleDC(colour.dc());
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
  HGDIOBJ previous = SelectObject(maskDc, mask);
  // Colour to monochrome: the source's background colour becomes white.
  SetBkColor(colour.dc(), kRed);
  BitBlt(maskDc, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(maskDc, 1, 0), kBlack);
  EXPECT_EQ(GetPixel(maskDc, 2, 0), kBlack);
  // Monochrome to colour: 0 takes the text colour, 1 the background colour.
  Canvas out(4, 1);
  // Here the colours of the destination DC count: pixel 0 of the mask is 1 and takes 20, 20, 20,
  // while pixel 1 is 0 and takes 10, 10, 10.
  SetTextColor(out.dc(), RGB(10, 10, 10));
  SetBkColor(out.dc(), RGB(20, 20, 20));
  BitBlt(out.dc(), 0, 0, 4, 1, maskDc, 0, 0, SRCCOPY);
  EXPECT_EQ(out.at(0, 0), RGB(20, 20, 20));
  EXPECT_EQ(out.at(1, 0), RGB(10, 10, 10));
  SelectObject(maskDc, previous);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(Blit, MaskedDrawingLeavesTheTransparentColour) {
  // The classic trick: image XOR, mask AND, image XOR.
  Canvas image(3, 1), dest(3, 1, RGB(50, 60, 70));
  image.setRaw(0, 0, kBlack);  // transparent
  image.setRaw(1, 0, kRed);
  image.setRaw(2, 0, kGreen);
  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateCompatibleBitmap(maskDc, 3, 1);  // monochrome, from the DC's default bitmap
  BITMAP info{};
  GetObjectW(mask, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  HGDIOBJ previous = SelectObject(maskDc, mask);
  SetBkColor(image.dc(), kBlack);
  BitBlt(maskDc, 0, 0, 3, 1, image.dc(), 0, 0, SRCCOPY);
  // The mask has to expand to pure black and white, so that the AND either clears a pixel or keeps
  // it.
  SetTextColor(dest.dc(), kBlack);
  SetBkColor(dest.dc(), kWhite);
  // With destination d and image i, the transparent pixel goes d ^ 0, & white, ^ 0 and ends as d.
  // An opaque one goes d ^ i, & black = 0, ^ i and ends as i.
  BitBlt(dest.dc(), 0, 0, 3, 1, image.dc(), 0, 0, SRCINVERT);
  BitBlt(dest.dc(), 0, 0, 3, 1, maskDc, 0, 0, SRCAND);
  BitBlt(dest.dc(), 0, 0, 3, 1, image.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(dest.at(0, 0), RGB(50, 60, 70));
  EXPECT_EQ(dest.at(1, 0), kRed);
  EXPECT_EQ(dest.at(2, 0), kGreen);
  SelectObject(maskDc, previous);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(Blit, TransparentBltSkipsTheKeyColour) {
  Canvas source(4, 2), dest(4, 2, kWhite);
  paintSource(source);
  EXPECT_TRUE(TransparentBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 4, 2, kGreen));
  EXPECT_EQ(dest.at(0, 0), kRed);
  EXPECT_EQ(dest.at(1, 0), kWhite);
  EXPECT_EQ(dest.count(kGreen), 0);
}

TEST(Blit, AlphaBlendMixesByConstantAndPixelAlpha) {
  Canvas source(2, 1), dest(2, 1, RGB(0, 0, 200));
  source.setRaw(0, 0, RGB(200, 0, 0));
  source.setRaw(1, 0, kBlack);  // alpha 0 too: fully transparent, premultiplied
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  // Red is 200 * 128 / 255 = 100.4 and blue 200 * 127 / 255 = 99.6; both round to 100.
  EXPECT_TRUE(AlphaBlend(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 1, 1, half));
  EXPECT_EQ(dest.at(0, 0), RGB(100, 0, 100));
  // Premultiplied source with alpha 0 leaves the destination.
  BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The result is source + destination * (255 - alpha) / 255, so black with alpha 0 adds nothing
  // and keeps the blue of 200.
  EXPECT_TRUE(AlphaBlend(dest.dc(), 1, 0, 1, 1, source.dc(), 1, 0, 1, 1, perPixel));
  EXPECT_EQ(dest.at(1, 0), RGB(0, 0, 200));
  EXPECT_FALSE(AlphaBlend(dest.dc(), 0, 0, 2, 1, source.dc(), 1, 0, 2, 1, half));  // past the source
}

TEST(Blit, DibSectionBitsFollowTheDrawing) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // bottom-up
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bits, nullptr);
  HGDIOBJ previous = SelectObject(dc, dib);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));  // top row: the last row in memory
  // A row is 3 pixels of 4 bytes, so the top row starts at byte 12; the bytes of a pixel run blue,
  // green, red.
  const auto* bytes = static_cast<const unsigned char*>(bits);
  EXPECT_EQ(bytes[12 + 0], 3);
  EXPECT_EQ(bytes[12 + 1], 2);
  EXPECT_EQ(bytes[12 + 2], 1);
  DIBSECTION section{};
  EXPECT_EQ(GetObjectW(dib, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmBits, bits);
  EXPECT_EQ(section.dsBmih.biHeight, 2);
  SelectObject(dc, previous);
  DeleteObject(dib);
  DeleteDC(dc);
}

TEST(Blit, GetAndSetDIBitsRoundTrip) {
  HDC dc = CreateCompatibleDC(nullptr);
  Canvas screen(1, 1);
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc(), 2, 2);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // Without a pixel buffer and with a bit count of 0, the call fills in the header, which the
  // later calls reuse.
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  info.bmiHeader.biHeight = -2;  // top-down
  unsigned char pixels[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
  EXPECT_EQ(SetDIBits(dc, bitmap, 0, 2, pixels, &info, DIB_RGB_COLORS), 2);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(6, 5, 4));
  // GetDIBits requires that the bitmap is not selected into a DC.
  SelectObject(dc, previous);
  info.bmiHeader.biHeight = 2;  // bottom-up: the bottom row comes first
  unsigned char back[16] = {};
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, back, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(back[8], 1);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

// A solid fill writes exactly the pixels of the rectangle left inside the
// clip, at every depth (a monochrome device bitmap, DIB sections in both
// row orders), with the origin moved: the pixels around it stay as they were.
TEST(Blit, SolidFillsWriteTheirRowsIntoDibSections) {
  struct Case {
    int bits;
    bool bottomUp;
  };
  for (const Case& c : {Case{1, false}, Case{24, false}, Case{24, true}, Case{32, false}, Case{32, true}}) {
    SCOPED_TRACE(testing::Message() << c.bits << (c.bottomUp ? " bottom-up" : " top-down"));
    // 13 pixels of 24 bits take 39 bytes, padded to 40, so a fill that ignored the row stride
    // would drift. At one bit per pixel the filled columns 3 to 9 start and end inside a byte.
    constexpr int kWidth = 13, kHeight = 6;
    HDC dc = CreateCompatibleDC(nullptr);
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[2];
    } info{};
    info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, c.bottomUp ? kHeight : -kHeight, 1,
                                   static_cast<WORD>(c.bits), BI_RGB, 0, 0, 0, 0, 0};
    info.colours[1] = RGBQUAD{255, 255, 255, 0};
    void* bits = nullptr;
    HBITMAP dib = c.bits == 1 ? CreateBitmap(kWidth, kHeight, 1, 1, nullptr)
                              : CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                                 nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HGDIOBJ previous = SelectObject(dc, dib);
    const COLORREF ground = c.bits == 1 ? kBlack : RGB(9, 8, 7);
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH groundBrush = CreateSolidBrush(ground);
    FillRect(dc, &all, groundBrush);
    SetWindowOrgEx(dc, -2, -1, nullptr);  // logical (0,0) at device (2,1)
    IntersectClipRect(dc, 0, 0, 8, 3);   // device x 2..9, y 1..3
    const COLORREF fill = c.bits == 1 ? kWhite : RGB(200, 100, 50);
    HBRUSH fillBrush = CreateSolidBrush(fill);
    RECT r{1, -5, 20, 20};
    EXPECT_TRUE(FillRect(dc, &r, fillBrush));
    // The pixels are read in device coordinates, and GetPixel answers CLR_INVALID outside the
    // clip, so both settings are undone first.
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SelectClipRgn(dc, nullptr);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Logical x from 1 is device x from 3; the clip ends the fill before x 10 and holds it to
        // y 1 to 3.
        const bool inside = x >= 3 && x < 10 && y >= 1 && y < 4;
        ASSERT_EQ(GetPixel(dc, x, y), inside ? fill : ground) << x << ',' << y;
      }
    if (c.bits == 32 && bits) {
      // The fourth byte of a filled pixel is left 0, as GDI leaves it.
      const int row = c.bottomUp ? kHeight - 1 - 2 : 2;
      // Pixel (5, 2): bottom-up it lies in memory row 6 - 1 - 2 = 3, at byte 3 * 52 + 20, plus 3
      // for the fourth byte.
      EXPECT_EQ(static_cast<const unsigned char*>(bits)[row * kWidth * 4 + 5 * 4 + 3], 0);
    }
    SelectObject(dc, previous);
    DeleteObject(fillBrush);
    DeleteObject(groundBrush);
    DeleteObject(dib);
    DeleteDC(dc);
  }
}
