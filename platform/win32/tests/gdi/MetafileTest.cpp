// Enhanced metafiles, the world transform and StretchDIBits.
#include <win32/Metafile.h>

#include "GdiTestSupport.h"

#include <vector>

namespace {

// Fixture that guards against leaks. SetUp notes how many GDI objects and metafiles exist and
// TearDown expects the same numbers, so a test has to delete the pictures it makes. Canvas objects
// are locals of the test body and are gone before TearDown counts.
class MetafileTest : public ::testing::Test {
 protected:
  // 254 dpi: one pixel is 10 hundredths of a millimetre.
  void SetUp() override {
    // Frames are given in hundredths of a millimetre, so this must come before a test creates a
    // metafile: the pixel sizes in the tests hold at this resolution.
    zarnSetLogPixels(254);
    objects_ = zarnGdiObjectCount();
    metafiles_ = zarnMetafileCount();
  }
  void TearDown() override {
    EXPECT_EQ(objects_, zarnGdiObjectCount());
    EXPECT_EQ(metafiles_, zarnMetafileCount());
    // The setting belongs to no DC and would outlast the fixture, so it is put back for the tests
    // that run later.
    zarnSetLogPixels(96);
  }

  // A 20 x 10 pixel picture: a black box from (2, 2) to (8, 6), a red pixel at (15, 7).
  static HENHMETAFILE boxPicture() {
    // 200 x 100 hundredths of a millimetre, divided by 10 per pixel, gives the 20 x 10 pixel
    // picture.
    const RECT frame{0, 0, 200, 100};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a handle cannot do.
    EXPECT_NE(dc, nullptr);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // Right and bottom are outside, so the box covers columns 2 to 7 and rows 2 to 5. The default
    // pen is black too, which makes outline and inside one block of 6 x 4 = 24 black pixels.
    Rectangle(dc, 2, 2, 8, 6);
    SelectObject(dc, brush);
    SetPixelV(dc, 15, 7, RGB(255, 0, 0));
    // Closing ends the recording and hands the picture to the caller, who must delete it.
    return CloseEnhMetaFile(dc);
  }

  // Counts taken in SetUp, the baseline for TearDown.
  int objects_ = 0;
  int metafiles_ = 0;
};

TEST_F(MetafileTest, PlaysBackWhatWasDrawnAtItsOwnSize) {
  HENHMETAFILE picture = boxPicture();
  ASSERT_NE(picture, nullptr);
  // The same drawing reaches one canvas through the metafile and the other by direct calls; the
  // two must agree pixel for pixel.
  Canvas played(20, 10), direct(20, 10);
  // As large as the picture's frame, so playback scales by 1.
  const RECT rect{0, 0, 20, 10};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc(), picture, &rect));
  HGDIOBJ brush = SelectObject(direct.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(direct.dc(), 2, 2, 8, 6);
  SelectObject(direct.dc(), brush);
  SetPixelV(direct.dc(), 15, 7, RGB(255, 0, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(direct.at(x, y), played.at(x, y)) << x << "," << y;
  EXPECT_EQ(24, played.count(RGB(0, 0, 0)));
  EXPECT_TRUE(DeleteEnhMetaFile(picture));
}

TEST_F(MetafileTest, StretchesOntoTheRectangleAndLeavesWhiteAsPaper) {
  HENHMETAFILE picture = boxPicture();
  // A blue ground shows which pixels the playback leaves alone; on white paper they could not be
  // told from painted white ones.
  Canvas canvas(40, 20, RGB(0, 0, 255));
  // Twice the frame in both directions. The box (2, 2)-(8, 6) becomes (4, 4)-(16, 12), so (15, 11)
  // is its last black pixel and (16, 12) the first one outside.
  const RECT rect{0, 0, 40, 20};
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), picture, &rect));
  EXPECT_EQ(RGB(0, 0, 0), canvas.at(4, 4));    // picture (2, 2)
  EXPECT_EQ(RGB(0, 0, 0), canvas.at(15, 11));  // picture (7, 5)
  EXPECT_EQ(RGB(0, 0, 255), canvas.at(16, 12));
  // The red pixel (15, 7) grows to columns 30 and 31, rows 14 and 15; this is its far corner.
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(31, 15));
  EXPECT_EQ(RGB(0, 0, 255), canvas.at(0, 0));
  // The doubled box is 12 x 8 pixels.
  EXPECT_EQ(96, canvas.count(RGB(0, 0, 0)));
  DeleteEnhMetaFile(picture);
}

TEST_F(MetafileTest, WorldTransformMovesAndTurnsThePlayback) {
  HENHMETAFILE picture = boxPicture();
  Canvas canvas(40, 40);
  const RECT rect{0, 0, 20, 10};
  // SetGraphicsMode returns the mode it replaces. Advanced mode has to come first, because
  // SetWorldTransform fails in compatible mode.
  EXPECT_EQ(GM_COMPATIBLE, SetGraphicsMode(canvas.dc(), GM_ADVANCED));
  // A quarter turn: (x, y) goes to (30 - y, x + 5).
  const XFORM turn{0, 1, -1, 0, 30, 5};
  ASSERT_TRUE(SetWorldTransform(canvas.dc(), &turn));
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), picture, &rect));
  // A quarter turn keeps the area, so the count stays at 24 with no gaps or doubled pixels.
  EXPECT_EQ(24, canvas.count(RGB(0, 0, 0)));
  // A pixel is a cell, not a point: row 2 spans y from 2 to 3, which turns into x from 27 to 28,
  // hence column 27 and not 28. In general row y lands in column 29 - y, and column x in row x +
  // 5.
  EXPECT_EQ(RGB(0, 0, 0), canvas.at(27, 7));    // picture (2, 2)
  EXPECT_EQ(RGB(0, 0, 0), canvas.at(24, 12));   // picture (7, 5)
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(22, 20));  // picture (15, 7)
  // Compatible mode ignores the transform it cannot have.
  canvas.clear(RGB(255, 255, 255));
  // The identity has to be set before leaving advanced mode, since the switch back is refused
  // while another transform is in force.
  const XFORM identity{1, 0, 0, 1, 0, 0};
  SetWorldTransform(canvas.dc(), &identity);
  EXPECT_EQ(GM_ADVANCED, SetGraphicsMode(canvas.dc(), GM_COMPATIBLE));
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), picture, &rect));
  EXPECT_EQ(RGB(0, 0, 0), canvas.at(2, 2));
  DeleteEnhMetaFile(picture);
}

TEST_F(MetafileTest, WorldTransformRulesOfTheGraphicsMode) {
  Canvas canvas(4, 4);
  // A plain move by (5, 6), with no turning or scaling.
  const XFORM shift{1, 0, 0, 1, 5, 6};
  EXPECT_FALSE(SetWorldTransform(canvas.dc(), &shift)) << "compatible mode has no world transform";
  SetGraphicsMode(canvas.dc(), GM_ADVANCED);
  // The determinant is 1 * 4 - 2 * 2 = 0: the plane collapses onto a line and cannot be mapped
  // back.
  const XFORM flat{1, 2, 2, 4, 0, 0};
  EXPECT_FALSE(SetWorldTransform(canvas.dc(), &flat)) << "a transform without inverse";
  ASSERT_TRUE(SetWorldTransform(canvas.dc(), &shift));
  // 0 means refused, and the DC stays in advanced mode, which the calls below rely on.
  EXPECT_EQ(0, SetGraphicsMode(canvas.dc(), GM_COMPATIBLE)) << "back only with the identity";
  // The world transform is part of the saved state: the identity set after SaveDC is dropped by
  // RestoreDC, and the shift by (5, 6) comes back.
  const int level = SaveDC(canvas.dc());
  const XFORM identity{1, 0, 0, 1, 0, 0};
  SetWorldTransform(canvas.dc(), &identity);
  RestoreDC(canvas.dc(), level);
  XFORM kept{};
  ASSERT_TRUE(GetWorldTransform(canvas.dc(), &kept));
  // Comparing floats exactly is fine here, as 5 and 6 have exact float values and were stored
  // without arithmetic.
  EXPECT_EQ(5.0f, kept.eDx);
  EXPECT_EQ(6.0f, kept.eDy);
  // 7 is neither of the two graphics modes.
  EXPECT_EQ(0, SetGraphicsMode(canvas.dc(), 7));
}

TEST_F(MetafileTest, PlaybackKeepsToTheClip) {
  HENHMETAFILE picture = boxPicture();
  Canvas canvas(20, 10);
  // The clip belongs to the target DC and cuts the playback to columns 0 to 4. Of the box that
  // leaves 3 columns x 4 rows = 12 pixels; the red one in column 15 is lost.
  IntersectClipRect(canvas.dc(), 0, 0, 5, 10);
  const RECT rect{0, 0, 20, 10};
  PlayEnhMetaFile(canvas.dc(), picture, &rect);
  EXPECT_EQ(12, canvas.count(RGB(0, 0, 0)));  // columns 2 to 4 of the box
  EXPECT_EQ(0, canvas.count(RGB(255, 0, 0)));
  DeleteEnhMetaFile(picture);
}

TEST_F(MetafileTest, CopiesOutliveTheOriginalAndBadHandlesAreRefused) {
  HENHMETAFILE picture = boxPicture();
  // The copy has a handle and a life of its own, and needs its own DeleteEnhMetaFile.
  HENHMETAFILE copy = CopyEnhMetaFileW(picture, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(DeleteEnhMetaFile(picture));
  // A deleted handle is recognised as dead: deleting it again and playing it both fail.
  EXPECT_FALSE(DeleteEnhMetaFile(picture));
  Canvas canvas(20, 10);
  const RECT rect{0, 0, 20, 10};
  EXPECT_FALSE(PlayEnhMetaFile(canvas.dc(), picture, &rect));
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), copy, &rect));
  EXPECT_EQ(24, canvas.count(RGB(0, 0, 0)));
  // Copying to a file name gives null, and so does creating with one below.
  EXPECT_EQ(nullptr, CopyEnhMetaFileW(copy, L"C:\\copy.emf"));
  EXPECT_TRUE(DeleteEnhMetaFile(copy));

  EXPECT_EQ(nullptr, CloseEnhMetaFile(canvas.dc())) << "not a metafile's DC";
  const RECT frame{0, 0, 100, 100};
  EXPECT_EQ(nullptr, CreateEnhMetaFileW(nullptr, L"C:\\page.emf", &frame, nullptr));
  EXPECT_EQ(nullptr, CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr));
  // At 10 units a pixel this would be 200,000,000 pixels a side. Refused calls must leave no
  // object behind either, which TearDown checks.
  const RECT huge{0, 0, 2000000000, 2000000000};
  EXPECT_EQ(nullptr, CreateEnhMetaFileW(nullptr, nullptr, &huge, nullptr));
}

TEST_F(MetafileTest, AMetafileDcDeletedBeforeClosingStillCloses) {
  const RECT frame{0, 0, 100, 100};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  SetPixelV(dc, 1, 1, RGB(0, 0, 0));
  // DeleteDC reports success, yet the handle must still be good for CloseEnhMetaFile, and what was
  // drawn before must be in the picture.
  EXPECT_TRUE(DeleteDC(dc));
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  ASSERT_NE(picture, nullptr);
  Canvas canvas(10, 10);
  const RECT rect{0, 0, 10, 10};
  PlayEnhMetaFile(canvas.dc(), picture, &rect);
  EXPECT_EQ(RGB(0, 0, 0), canvas.at(1, 1));
  DeleteEnhMetaFile(picture);
}

// A 2 x 2 DIB with a four-colour table.
struct PaletteDib {
  // Two by two pixels, 8 bits each, with 4 as the number of colours used. The positive height
  // means bottom-up rows; tests change it to -2 for top-down.
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
  // RGBQUAD holds blue, green, red, reserved, so the entries are black, red, green and blue.
  RGBQUAD colours[4] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
  // The cast works because the colour table follows the header directly, as in BITMAPINFO. Keep
  // the two fields in this order with nothing between them.
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

TEST_F(MetafileTest, StretchDIBitsNearestInEitherRowOrder) {
  PaletteDib dib;
  // Rows padded to 4 bytes; top row black, red; bottom row green, blue.
  const unsigned char topDown[8] = {0, 1, 0, 0, 2, 3, 0, 0};
  const unsigned char bottomUp[8] = {2, 3, 0, 0, 0, 1, 0, 0};
  // Both byte orders describe the same picture, so the four colour checks are the same for both
  // heights.
  for (bool fromBottom : {false, true}) {
    dib.header.biHeight = fromBottom ? 2 : -2;
    Canvas canvas(4, 4);
    // The return value is the number of source rows used, 2, and not the 4 rows painted. Each
    // source pixel becomes a 2 x 2 block.
    EXPECT_EQ(2, StretchDIBits(canvas.dc(), 0, 0, 4, 4, 0, 0, 2, 2, fromBottom ? bottomUp : topDown, dib.info(),
                               DIB_RGB_COLORS, SRCCOPY));
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(1, 1)) << fromBottom;
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(3, 0)) << fromBottom;
    EXPECT_EQ(RGB(0, 255, 0), canvas.at(0, 3)) << fromBottom;
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(2, 2)) << fromBottom;
    // The lower right pixel alone: a bottom-up DIB counts source rows from its last.
    Canvas one(1, 1);
    StretchDIBits(one.dc(), 0, 0, 1, 1, 1, 0, 1, 1, fromBottom ? bottomUp : topDown, dib.info(), DIB_RGB_COLORS,
                  SRCCOPY);
    // Source (1, 0) is the right pixel of the bottom row, blue, when the rows count from the
    // bottom, and of the top row, red, when they count from the top.
    EXPECT_EQ(fromBottom ? RGB(0, 0, 255) : RGB(255, 0, 0), one.at(0, 0)) << fromBottom;
  }
}

TEST_F(MetafileTest, StretchDIBitsHalftoneAverages) {
  // 4 x 1 at 24 bits: black, white, black, white, halved.
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, -1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // 4 pixels x 3 bytes = 12, already a multiple of 4, so the row needs no padding.
  const unsigned char row[12] = {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255};
  Canvas halftone(2, 1), nearest(2, 1);
  // The stretch mode of the target DC chooses between averaging and picking a pixel; the other
  // canvas keeps its default.
  SetStretchBltMode(halftone.dc(), HALFTONE);
  StretchDIBits(halftone.dc(), 0, 0, 2, 1, 0, 0, 4, 1, row, &info, DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(nearest.dc(), 0, 0, 2, 1, 0, 0, 4, 1, row, &info, DIB_RGB_COLORS, SRCCOPY);
  // A black and white pair averages to (0 + 255) / 2 = 127, rounded down.
  EXPECT_EQ(RGB(127, 127, 127), halftone.at(0, 0));
  EXPECT_EQ(RGB(127, 127, 127), halftone.at(1, 0));
  // Either pixel of the pair is accepted; what matters is that no grey is mixed.
  EXPECT_TRUE(nearest.at(0, 0) == RGB(0, 0, 0) || nearest.at(0, 0) == RGB(255, 255, 255));
}

TEST_F(MetafileTest, StretchDIBitsRefusesWhatItCannotRead) {
  PaletteDib dib;
  const unsigned char bits[8] = {};
  Canvas canvas(2, 2);
  // The refused cases in turn: a raster operation other than copying, a source 3 wide in a DIB 2
  // wide, no bits, and a compressed DIB. Each returns 0 rows.
  EXPECT_EQ(0, StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, dib.info(), DIB_RGB_COLORS, SRCINVERT));
  EXPECT_EQ(0, StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 3, 2, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY));
  EXPECT_EQ(0, StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, nullptr, dib.info(), DIB_RGB_COLORS, SRCCOPY));
  dib.header.biCompression = 1;  // BI_RLE8
  EXPECT_EQ(0, StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY));
  // The bits are all index 0, black, so any painting would show on the white canvas.
  EXPECT_EQ(4, canvas.count(RGB(255, 255, 255)));
}

TEST_F(MetafileTest, StretchDIBitsOnAMetafileDcIsRecorded) {
  PaletteDib dib;
  dib.header.biHeight = -2;
  // Index 1, red, for all four pixels; the last two bytes of each row are padding.
  const unsigned char bits[8] = {1, 1, 0, 0, 1, 1, 0, 0};
  // 40 hundredths of a millimetre is 4 pixels, the size of the canvas played to.
  const RECT frame{0, 0, 40, 40};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY);
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  Canvas canvas(4, 4);
  const RECT rect{0, 0, 4, 4};
  PlayEnhMetaFile(canvas.dc(), picture, &rect);
  EXPECT_EQ(16, canvas.count(RGB(255, 0, 0)));
  DeleteEnhMetaFile(picture);
}

}  // namespace
