/*
 * Tests writing bitmaps and DC surfaces to PNG files and reading them back, including the errors
 * reported for files that cannot be written or read. Most files go to the test's temporary folder.
 * The last test paints a fixed scene of controls, text and shapes with paintSample and compares it
 * pixel by pixel with a stored picture, so a change in any of the drawing calls it uses can make
 * it fail.
 */
#include "GdiTestSupport.h"

#include <testing/TestSupport.h>
#include <win32/LastError.h>

#include <array>
#include <cstdlib>

namespace {

std::string tempPath(const std::string& name) { return zarnTestTempDir() + "/" + name; }

// A small control-like picture: a raised button with a caption, a checked
// check box, a sunken list with a selected row, a focus rectangle, shapes.
void paintSample(HDC dc) {
  RECT all{0, 0, 160, 100};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // Text is drawn over faces and highlights already painted, so its background must not cover
  // them.
  SetBkMode(dc, TRANSPARENT);

  RECT button{8, 8, 80, 32};
  DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
  // The ampersand is not drawn; it underlines the O after it.
  DrawTextW(dc, L"&OK 取消", -1, &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER);

  RECT check{88, 10, 152, 26};
  DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  RECT checkText{check.left + 18, check.top, check.right, check.bottom};
  DrawTextW(dc, L"Keep", -1, &checkText, DT_SINGLELINE | DT_VCENTER);

  RECT list{8, 40, 100, 92};
  // BF_ADJUST shrinks list to the area inside the edge. The fill and the text rows below are
  // measured from that smaller rectangle, so the edge must be drawn first.
  DrawEdge(dc, &list, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &list, GetSysColorBrush(COLOR_WINDOW));
  RECT row{list.left, list.top + 14, list.right, list.top + 28};
  FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  RECT rowText = row;
  rowText.left += 2;
  DrawTextW(dc, L"Layer_0 (x,y)", -1, &rowText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  DrawFocusRect(dc, &row);
  // Back to the normal text colour before the row that is not selected.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT otherText{list.left + 2, list.top + 1, list.right, list.top + 14};
  DrawTextW(dc, L"Quick brown fox", -1, &otherText, DT_SINGLELINE | DT_END_ELLIPSIS);

  HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Ellipse(dc, 108, 40, 152, 70);
  POINT triangle[] = {{110, 92}, {130, 74}, {150, 92}};
  Polygon(dc, triangle, 3);
  // Pen and brush must leave the DC before they are deleted, as a selected object cannot be
  // deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

TEST(Png, SavedPixelsLoadBackExactly) {
  Canvas canvas(7, 5);
  // The channels follow x, y and x + y, so swapped rows, columns or colours would show. The
  // largest values are 180, 200 and 100, all within a byte.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) canvas.setRaw(x, y, RGB(x * 30, y * 50, (x + y) * 10));
  std::string path = tempPath("roundtrip.png");
  std::string error;
  ASSERT_TRUE(zarnSaveBitmapPng(canvas.bitmap(), path.c_str(), &error)) << error;
  HBITMAP loaded = zarnLoadPng(path.c_str(), &error);
  ASSERT_NE(loaded, nullptr) << error;
  BITMAP info{};
  GetObjectW(loaded, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 5);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, loaded);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) ASSERT_EQ(GetPixel(dc, x, y), canvas.at(x, y)) << x << ',' << y;
  // Takes the loaded bitmap out of the DC so that it can be deleted.
  SelectObject(dc, previous);
  DeleteObject(loaded);
  DeleteDC(dc);
}

TEST(Png, SavingADcWritesItsSurface) {
  Canvas canvas(6, 4);
  // A DC on part of the canvas's bitmap: columns 2 to 4 and rows 1 to 2. The saved picture must be
  // 3 x 2 and not the full 6 x 4. The array holding the rectangle lives until the end of this
  // statement.
  HDC child = zarnCreateRasterDC(canvas.bitmap(), std::array<RECT, 1>{RECT{2, 1, 5, 3}}.data());
  std::string path = tempPath("area.png");
  ASSERT_TRUE(zarnSaveBitmapPng(child, path.c_str()));
  HBITMAP loaded = zarnLoadPng(path.c_str());
  BITMAP info{};
  GetObjectW(loaded, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  DeleteObject(loaded);
  DeleteDC(child);
}

TEST(Png, AFailedSaveLeavesTheEarlierFileWhole) {
  Canvas canvas(3, 3);
  std::string path = tempPath("kept.png");
  ASSERT_TRUE(zarnSaveBitmapPng(canvas.bitmap(), path.c_str()));
  // The file's bytes are kept, to show that the failed save did not touch them.
  std::string before = zarnReadFile(path);
  std::string error;
  // The cast says which kind of handle is null, as zarnSaveBitmapPng takes bitmaps and DCs.
  EXPECT_FALSE(zarnSaveBitmapPng(static_cast<HBITMAP>(nullptr), path.c_str(), &error));
  EXPECT_EQ(error, "not a bitmap handle");
  EXPECT_EQ(zarnReadFile(path), before);
  // A folder in the way of the file: the temporary file is removed again.
  std::string folder = tempPath("folder.png");
  // Saving a picture inside it makes folder.png a folder, which a file cannot replace.
  ASSERT_TRUE(zarnSaveBitmapPng(canvas.bitmap(), (folder + "/inner.png").c_str()));
  EXPECT_FALSE(zarnSaveBitmapPng(canvas.bitmap(), folder.c_str(), &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
}

TEST(Png, UnreadableFilesAreReported) {
  std::string error;
  // A missing file is reported twice: as text in error and as a code through GetLastError.
  EXPECT_EQ(zarnLoadPng(tempPath("missing.png").c_str(), &error), nullptr);
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  std::string garbage = tempPath("garbage.png");
  // The content begins with the real PNG signature, so looking at the first bytes is not enough to
  // reject it.
  zarnWriteFile(garbage, "\x89PNG\r\n\x1a\n but then nothing of a PNG");
  EXPECT_EQ(zarnLoadPng(garbage.c_str(), &error), nullptr);
  EXPECT_NE(error.find("not a readable PNG"), std::string::npos) << error;
}

// The golden picture was looked at once by eye; painting must not drift
// from it. ZARN_GDI_WRITE_GOLDEN=1 writes it afresh for another look.
TEST(Png, PaintedSampleMatchesTheGoldenPicture) {
  Canvas canvas(160, 100);
  paintSample(canvas.dc());
  std::string golden = std::string(ZARN_GDI_TEST_DATA) + "/sample.png";
  // After writing, the test goes on and compares with the file it has just made, so such a run
  // says nothing about drift.
  if (std::getenv("ZARN_GDI_WRITE_GOLDEN")) {
    ASSERT_TRUE(zarnSaveBitmapPng(canvas.bitmap(), golden.c_str()));
  }
  std::string error;
  HBITMAP expected = zarnLoadPng(golden.c_str(), &error);
  ASSERT_NE(expected, nullptr) << error;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, expected);
  int differing = 0;
  // Each comparison adds 0 or 1, so a failure tells how many of the 16,000 pixels differ and does
  // not stop at the first.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) differing += GetPixel(dc, x, y) != canvas.at(x, y);
  EXPECT_EQ(differing, 0);
  // On a mismatch the present painting is kept in the temporary folder, to be set beside the
  // golden one. The EXPECT above lets the test reach this line.
  if (differing) zarnSaveBitmapPng(canvas.bitmap(), tempPath("sample-now.png").c_str());
  SelectObject(dc, previous);
  DeleteObject(expected);
  DeleteDC(dc);
}

}  // namespace
