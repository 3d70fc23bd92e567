// The property list's painting and pointer: the head row's expand bitmap,
// the separator's cursor, locked objects trimmed from the pick-first set,
// and the property button's three looks.
#include "PropGridTestSupport.h"

#include <host/Selection.h>
#include <host/UiLibrary.h>

#include <drawing/Db.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>

#include <win32/Gdi.h>

#include <string>

namespace {

// The window's own raster as rows of pixels, for comparing looks.
std::wstring pixelsOf(HWND window, const RECT& area) {
  // The raster is selected into a memory DC and read row by row; a pixel becomes character 1 if
  // pure black, otherwise 0. Two looks that differ only in non-black colours therefore compare
  // equal.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, zarnWindowRaster(window));
  std::wstring all;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) all += static_cast<wchar_t>(::GetPixel(dc, x, y) == RGB(0, 0, 0));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return all;
}

// A one-pixel rectangle gives a one-character string, matched against one character of value 1.
bool blackAt(HWND window, int x, int y) { return pixelsOf(window, RECT{x, y, x + 1, y + 1}) == std::wstring(1, 1); }

TEST_F(PropGridTest, HeadRowShowsPlusWhenCollapsedAndMinusWhenExpanded) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0))}, true);
  paint();
  // The square at the band's right end: 279..300; the plus has a vertical bar.
  EXPECT_TRUE(blackAt(list->m_hWnd, 289, 10)) << "the bar across";
  EXPECT_TRUE(blackAt(list->m_hWnd, 289, 8)) << "bitmap 5214's upright";
  // Second argument 0 expands and 1 collapses. The pixel two above the bar's centre tells the
  // bitmaps apart, as only the plus has ink there.
  list->collapseItem(0, 0);
  paint();
  EXPECT_TRUE(blackAt(list->m_hWnd, 289, 10));
  EXPECT_FALSE(blackAt(list->m_hWnd, 289, 8)) << "bitmap 764 has none";
}

TEST_F(PropGridTest, SeparatorShowsTheSizingCursor) {
  group(L"A", {cell(1, L"One", OdGiVariant(1.0))});
  paint();
  const int separator = CPropListItem::getFirstColX();
  struct Case {
    int x;
    HCURSOR cursor;
  } cases[] = {{separator, ::LoadCursorW(nullptr, IDC_SIZEWE)}, {separator - 1, ::LoadCursorW(nullptr, IDC_SIZEWE)}};
  for (const Case& c : cases) {
    ::SetCursor(nullptr);
    // y 30 falls in the first cell row, which starts below the 21-pixel head.
    POINT at{c.x, 30};
    ::ClientToScreen(list->m_hWnd, &at);
    ::SetCursorPos(at.x, at.y);
    // WM_SETCURSOR carries a hit code but no point, so the pointer has to be moved beforehand, in
    // screen coordinates.
    list->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(list->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), c.cursor) << "x " << c.x;
  }
}

// One line stays on the default layer and two go on the locked one, so the call must return 2, the
// number taken out, and leave a pick-first set of 1.
TEST_F(PropGridTest, ObjectsOnLockedLayersLeaveThePickFirstSet) {
  OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
  OdDbObjectId locked;
  {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    auto* layer = new OdDbLayerTableRecord;
    layer->setName(L"Locked");
    layer->setIsLocked(true);
    locked = table->add(layer);
    layer->close();
  }
  AdsName set = {0, 0};
  ASSERT_EQ(kvedSSAdd(nullptr, nullptr, set), RTNORM);
  for (bool onLocked : {false, true, true}) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    if (onLocked) line->setLayer(locked);
    const OdDbObjectId id = space->appendOdDbEntity(line);
    line->close();
    AdsName name = {0, 0};
    oddbGetAdsName(name, id);
    // Passing the same set as source and result makes it grow in place.
    kvedSSAdd(name, set, set);
  }
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
  EXPECT_EQ(list->isObjInLockLayer(), 2);
  resbuf* pick = nullptr;
  kvedSSGetFirst(nullptr, &pick);
  ASSERT_NE(pick, nullptr);
  // The resbuf carries only the set's two-part name, so the set and the resbuf are released
  // separately.
  AdsName first = {pick->resval.rlname[0], pick->resval.rlname[1]};
  long length = 0;
  kvedSSLength(first, &length);
  EXPECT_EQ(length, 1);
  kvedSSFree(first);
  odutRelRb(pick);
  // A second call finds nothing left to trim, which shows the first one really replaced the set.
  EXPECT_EQ(list->isObjInLockLayer(), 0);
}

TEST_F(PropGridTest, PropertyButtonHasNormalPressedAndDisabledLooks) {
  CKvPropertyButton button;
  button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 21, 21), &parent, 5010);
  button.SetBitmapId(10001, 0);
  button.SetBitmapId(5216, 1);
  button.SetBitmapId(5215, 2);
  const RECT all{0, 0, 21, 21};
  button.RedrawWindow();
  zarnPumpMessages();
  const std::wstring normal = pixelsOf(button.m_hWnd, all);
  // The button is held down without a release, so the raster is read while it is still pressed.
  zarnMouse(button.m_hWnd, WM_LBUTTONDOWN, POINT{10, 10}, MK_LBUTTON);
  button.RedrawWindow();
  zarnPumpMessages();
  const std::wstring pressed = pixelsOf(button.m_hWnd, all);
  // The release comes before the soft disabling; otherwise the third look could still be the
  // pressed one.
  zarnMouse(button.m_hWnd, WM_LBUTTONUP, POINT{10, 10}, 0);
  button.EnableWindowEx(0);
  button.RedrawWindow();
  zarnPumpMessages();
  const std::wstring disabled = pixelsOf(button.m_hWnd, all);
  EXPECT_NE(normal, pressed);
  EXPECT_NE(normal, disabled);
  // All three pairs are compared, because two looks that both differ from the normal one could
  // still equal each other.
  EXPECT_NE(pressed, disabled);
  EXPECT_TRUE(button.IsWindowEnabled()) << "softly disabled only";
}

}  // namespace

namespace {

// A control that answers the tip protocol with a text tip over its top half.
class TipControl : public CStatic {
 public:
  // The answer to request 6, which chooses the tip: 1 for text, 2 for one the control draws
  // itself, 0 for none.
  int kind = 1;
  int draws = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // wParam holds the request code and lParam the structure to fill in; other messages keep the
    // usual CStatic handling.
    if (message != PxUiMessage()) return CStatic::WindowProc(message, wParam, lParam);
    auto* request = reinterpret_cast<PxUiTipRequest*>(lParam);
    switch (wParam) {
      case 6: return kind;
      case 7: request->text = L"Tip text"; return 1;
      // The rectangle is in the control's own client coordinates; the caller has to map it to the
      // screen.
      case 8: request->rect = RECT{0, 0, 40, 10}; return 1;
      case 9: return 1;
      case 10: ++draws; return 1;
      default: return 0;
    }
  }
};

TEST_F(PropGridTest, TipShowsTheControlsTextOverItsRectangle) {
  TipControl control;
  control.Create(L"", WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 50), list.get(), 6000);
  EXPECT_EQ(list->SendMessage(PxUiMessage(), 12, reinterpret_cast<LPARAM>(&control)), 1);
  CPxUiTextTip* tip = list->getTextTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsWindowVisible());
  EXPECT_EQ(tip->GetTipText(), CString(L"Tip text"));
  CRect expected(0, 0, 40, 10);
  control.ClientToScreen(&expected);
  // The control's corner is at screen (30, 40): 20 + 10 across and 30 + 10 down. The mapped (30,
  // 40)-(70, 50) thus becomes (30, 41)-(74, 56).
  expected.top += 1;
  expected.right += 4;
  expected.bottom += 6;
  EXPECT_EQ(tip->GetTipRect(), expected);
  control.kind = 2;
  // The text tip is ended first, so the next request starts afresh with the new kind.
  list->stopTextTip();
  EXPECT_EQ(list->SendMessage(PxUiMessage(), 12, reinterpret_cast<LPARAM>(&control)), 1);
  EXPECT_FALSE(tip->IsShowText());
  EXPECT_EQ(control.draws, 1);
  control.kind = 0;
  EXPECT_EQ(list->SendMessage(PxUiMessage(), 12, reinterpret_cast<LPARAM>(&control)), 0);
  EXPECT_FALSE(tip->IsWindowVisible());
  EXPECT_EQ(list->SendMessage(PxUiMessage(), 11, 0), 0) << "other notifications get 0";
}

}  // namespace
