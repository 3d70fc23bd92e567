/*
 * Checks the life of GDI objects: what they report about themselves, when they may be deleted,
 * what a new memory DC holds and how bad handles are refused. The order that matters throughout is
 * create, select, select the previous object back, delete, because an object still selected into a
 * DC refuses deletion. Failures show in the return value and, in some checks, in GetLastError. The
 * last test also watches the raster allocation counter to see freed pixel memory being used again.
 */
#include "GdiTestSupport.h"

#include <win32/LastError.h>

#include <functional>

namespace {

TEST(Objects, GetObjectDescribesPensBrushesAndBitmaps) {
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  LOGPEN logPen{};
  // GetObjectW returns the number of bytes it wrote.
  EXPECT_EQ(GetObjectW(pen, sizeof logPen, &logPen), static_cast<int>(sizeof logPen));
  EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DASH));
  // The pen width is a POINT of which x carries the value.
  EXPECT_EQ(logPen.lopnWidth.x, 3);
  EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));

  HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(4, 5, 6));
  LOGBRUSH logBrush{};
  GetObjectW(brush, sizeof logBrush, &logBrush);
  EXPECT_EQ(logBrush.lbStyle, static_cast<UINT>(BS_HATCHED));
  EXPECT_EQ(logBrush.lbHatch, static_cast<ULONG_PTR>(HS_BDIAGONAL));

  Canvas canvas(1, 1);
  HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 7, 5);
  BITMAP info{};
  // Without a buffer the call returns the size it would need.
  EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), static_cast<int>(sizeof info));
  GetObjectW(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 5);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // 7 pixels x 4 bytes.
  EXPECT_EQ(info.bmWidthBytes, 28);
  // A device bitmap does not show its pixels to the caller, so the pointer is null.
  EXPECT_EQ(info.bmBits, nullptr);
  EXPECT_EQ(GetObjectW(pen, 2, &logPen), 0);  // too small

  DeleteObject(pen);
  DeleteObject(brush);
  DeleteObject(bitmap);
}

TEST(Objects, SelectedObjectsCannotBeDeletedUntilReleased) {
  // Counted before the canvas exists, which is why the canvas's own two objects remain at the end.
  int before = zarnGdiObjectCount();
  Canvas canvas(2, 2);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  HGDIOBJ previous = SelectObject(canvas.dc(), pen);
  // The refused call leaves the pen whole: it can still be deselected and then deleted.
  EXPECT_FALSE(DeleteObject(pen));
  SelectObject(canvas.dc(), previous);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));  // gone
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // A state kept by SaveDC still holds its objects.
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
  previous = SelectObject(canvas.dc(), font);
  SaveDC(canvas.dc());
  // The current state has let go of the font, but the saved one still names it, so deletion must
  // fail.
  SelectObject(canvas.dc(), previous);
  EXPECT_FALSE(DeleteObject(font));
  // -1 goes back to the latest saved state. That selects the font again, so it has to be taken out
  // once more before it can be deleted.
  RestoreDC(canvas.dc(), -1);
  SelectObject(canvas.dc(), previous);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(zarnGdiObjectCount(), before + 2);  // the canvas's DC and bitmap
}

TEST(Objects, ABitmapGoesIntoOneMemoryDcAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(first, bitmap);
  ASSERT_NE(previous, nullptr);
  // The bitmap is still in the first DC, so the second refuses it and returns null.
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  // Selecting the old bitmap back frees this one for the other DC.
  SelectObject(first, previous);
  EXPECT_NE(SelectObject(second, bitmap), nullptr);
  DeleteDC(second);  // releases the bitmap
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(first);
}

TEST(Objects, StockObjectsSurviveDeletion) {
  HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success but has no effect, so code may pass its brushes to
  // DeleteObject without asking where they came from. System colour brushes behave the same.
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_WINDOW)));
  // An index past the last stock object gives null.
  EXPECT_EQ(GetStockObject(DC_PEN + 1), nullptr);
  LOGBRUSH logBrush{};
  GetObjectW(GetSysColorBrush(COLOR_BTNFACE), sizeof logBrush, &logBrush);
  EXPECT_EQ(logBrush.lbColor, RGB(212, 208, 200));
}

TEST(Objects, ANewMemoryDcHasTheDocumentedDefaults) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  BITMAP info{};
  GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof info, &info);
  // A new memory DC holds a bitmap of one monochrome pixel, so a larger one has to be selected
  // before drawing anything useful.
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  DeleteDC(dc);
}

TEST(Objects, BadHandlesAndArgumentsAreRefused) {
  // The address of a local is not null but was never given out as a handle, so the calls have to
  // recognise it as unknown.
  int dummy = 0;
  auto bogus = reinterpret_cast<HDC>(&dummy);
  EXPECT_EQ(SelectObject(bogus, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(DeleteDC(bogus));
  EXPECT_EQ(SetBkMode(bogus, TRANSPARENT), 0);
  EXPECT_EQ(GetObjectType(&dummy), 0u);
  EXPECT_FALSE(Rectangle(bogus, 0, 0, 1, 1));
  EXPECT_EQ(CreateCompatibleDC(bogus), nullptr);
  // 17 is no hatch style.
  EXPECT_EQ(CreateHatchBrush(17, 0), nullptr);
  EXPECT_EQ(CreateBitmap(-1, 5, 1, 32, nullptr), nullptr);
  // At 4 bytes a pixel this would take 40,000,000,000 bytes, a product that does not fit into 32
  // bits.
  EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  HDC dc = CreateCompatibleDC(nullptr);
  // An unknown mode returns 0 and leaves the old one in place.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  DeleteDC(dc);
}

}  // namespace

// A bitmap made at the size of one just freed gets that block again (no
// fresh heap), and starts all zero like a fresh one, alpha included.
TEST(Objects, ABitmapMadeAtTheSizeOfOneFreedStartsZeroWithoutFreshMemory) {
  constexpr int kWidth = 301, kHeight = 217;  // large enough for its block to be kept
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const struct {
    const char* name;
    // A std::function, because the DIB section's lambda captures info and bits and could not be a
    // plain function pointer.
    std::function<HBITMAP()> make;
  } kinds[] = {
      {"device bitmap", [] { return CreateBitmap(kWidth, kHeight, 1, 32, nullptr); }},
      {"DIB section", [&] { return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0); }},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    HBITMAP first = kind.make();
    ASSERT_NE(first, nullptr);
    HGDIOBJ previous = SelectObject(dc, first);
    RECT all{0, 0, kWidth, kHeight};
    // Fills the block with red so that pixels left over from the first bitmap would show in the
    // second.
    FillRect(dc, &all, red);
    // The bitmap has to leave the DC, or deleting it would fail and its block would not be freed.
    SelectObject(dc, previous);
    ASSERT_TRUE(DeleteObject(first));
    // Read after the first bitmap is freed and before the second is made: an unchanged counter
    // means the second took no new memory.
    const long long before = zarnRasterBytesAllocated();
    HBITMAP second = kind.make();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(zarnRasterBytesAllocated(), before);
    // The buffer of 301 * 217 * 4 = 261,268 bytes starts as 0xAB, so bytes that GetDIBits did not
    // write cannot pass for zeros.
    std::vector<uint8_t> read(static_cast<size_t>(kWidth) * kHeight * 4, 0xAB);
    // A copy, since GetDIBits may write to the header it is given and info is used again for the
    // next kind.
    BITMAPINFO readInfo = info;
    EXPECT_EQ(GetDIBits(dc, second, 0, kHeight, read.data(), &readInfo, DIB_RGB_COLORS), kHeight);
    EXPECT_EQ(std::count(read.begin(), read.end(), 0), static_cast<long>(read.size()));
    DeleteObject(second);
  }
  DeleteObject(red);
  DeleteDC(dc);
}
