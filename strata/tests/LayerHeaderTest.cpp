// The grid's header as a person meets it: the sort arrow beside the sort
// column's title only, a tooltip per column that changes as the mouse
// moves to another column, hovering and right clicks told to the list,
// and a locked header that ignores clicks.
#include "LayerManagerSupport.h"

#include <mfc/Headless.h>
#include <mfc/UserInput.h>

namespace {

HDITEMW headerItem(CHeaderCtrl& header, int index) {
  // The control fills in only the fields named in the mask, so both the format and the image must
  // be asked for; the rest of the structure stays zero.
  HDITEMW item{};
  item.mask = HDI_FORMAT | HDI_IMAGE;
  header.GetItem(index, &item);
  return item;
}

// The arrows' colour inside the item's rectangle of the painted header.
int arrowPixels(CHeaderCtrl& header, int index) {
  CRect rect;
  header.GetItemRect(index, rect);
  HBITMAP shot = zarnCompositeWindow(header.GetSafeHwnd());
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  int count = 0;
  // The right and bottom edges do not belong to a rectangle, so the loops stop before them and
  // leave out the next item's pixels.
  for (int x = rect.left; x < rect.right; ++x)
    for (int y = rect.top; y < rect.bottom; ++y)
      if (::GetPixel(dc, x, y) == RGB(0, 84, 166)) ++count;
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
  return count;
}

CPoint itemCentre(CHeaderCtrl& header, int index) {
  CRect rect;
  header.GetItemRect(index, rect);
  return rect.CenterPoint();
}

// Asks the tooltip control which text it holds for the header. ToolTipText is the header's own
// copy, and the tests compare the two separately.
std::wstring toolText(CKvLayerListHeader& header) {
  CStringW text;
  header.ToolTip().GetText(text, &header);
  return text.GetString();
}

using LayerHeaderTest = LayerManagerTest;

TEST_F(LayerHeaderTest, OnlyTheSortColumnShowsTheArrowOnTheRightOfItsTitle) {
  addLayer(L"Walls");
  run([&](CLayerManage& manager) {
    CKvLayerListHeader& header = manager.list()->Header();
    act(manager, L"header 1019 5");
    HDITEMW item = headerItem(header, 5);
    // HDF_STRING is checked as well, because setting the image must not remove the title.
    EXPECT_EQ(item.fmt & (HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_STRING), HDF_IMAGE | HDF_BITMAP_ON_RIGHT | HDF_STRING);
    // Kept to compare with the image after the second click, which turns the direction and so must
    // swap the arrow.
    const int firstImage = item.iImage;
    EXPECT_GT(arrowPixels(header, 5), 0) << "the arrow is painted";
    act(manager, L"header 1019 5");
    EXPECT_NE(headerItem(header, 5).iImage, firstImage) << "the other direction's arrow";
    act(manager, L"header 1019 6");
    EXPECT_EQ(headerItem(header, 5).fmt & HDF_IMAGE, 0) << "the arrow left column 5";
    // Checks the painted header besides the format flag, so an arrow that stayed on the screen
    // would be noticed.
    EXPECT_EQ(arrowPixels(header, 5), 0);
    EXPECT_NE(headerItem(header, 6).fmt & HDF_IMAGE, 0);
    for (int index = 0; index < header.GetItemCount(); ++index)
      if (index != 6) { EXPECT_EQ(headerItem(header, index).fmt & HDF_IMAGE, 0) << index; }
    act(manager, L"cancel");
  });
}

// `paperSpace` decides what a column number means: 12 is the viewport freeze in paper space but
// the description in model space.
struct TipCase {
  const char* name;
  bool paperSpace;
  const char* language;
  int column;
  std::wstring text;
};
void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class HeaderTips : public PaperSpaceTest, public ::testing::WithParamInterface<TipCase> {};

// The tip follows the column under the mouse; in model space column 12 is
// the description.
TEST_P(HeaderTips, FollowTheColumnUnderTheMouse) {
  const TipCase& c = GetParam();
  // Set before the manager opens and held until the test ends, so the tips are made and read in
  // the same language.
  ScopedLanguage language{c.language};
  zarnClearModalHandlers();
  setShort(L"LAYERDLGMODE", 0);
  // The fixture starts in paper space, so the model space cases switch back before the manager
  // opens.
  if (!c.paperSpace) {
    database()->setTILEMODE(true);
    setShort(L"CVPORT", 1);
  }
  zarnQueueModalHandler([&](CDialog& shown) {
    zarnPumpMessages();
    auto& manager = dynamic_cast<CLayerManage&>(shown);
    CKvLayerListHeader& header = manager.list()->Header();
    ASSERT_NE(header.ToolTip().m_hWnd, nullptr) << "the manager turns the tips on";
    ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_MOUSEMOVE, itemCentre(header, c.column)));
    EXPECT_EQ(std::wstring(header.ToolTipText().GetString()), c.text);
    EXPECT_EQ(toolText(header), c.text) << "the tool's text";
    // Ends the modal loop, so that runLayerManager returns.
    shown.EndDialog(IDCANCEL);
  });
  runLayerManager();
}

INSTANTIATE_TEST_SUITE_P(
    Columns, HeaderTips,
    ::testing::Values(TipCase{"Name", false, "en", 1, L"Name of the layer"},
                      TipCase{"ModelDescription", false, "en", 12, L"Description of the layer"},
                      TipCase{"PaperVpFreeze", true, "en", 12, L"Frozen in the current viewport"},
                      TipCase{"PaperDescription", true, "en", 18, L"Description of the layer"},
                      TipCase{"PaperTransparency", true, "en", 8, L"Transparency of the layer"},
                      TipCase{"ChineseStatus", false, "zh-CN", 0, L"状态：当前图层、使用中或未使用、视口替代"},
                      TipCase{"ChineseVpTransparency", true, "zh-CN", 16, L"当前视口中的透明度替代"}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// A header locked against the mouse, under a list that notes what its header tells it.
class NotedList : public CListCtrl {
 public:
  // Entries such as "hover 1" or "right 0" in order of arrival; the number is the item index taken
  // from lParam.
  std::vector<std::string> heard;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kHeaderHoverMessage) heard.push_back("hover " + std::to_string(lParam));
    if (message == kHeaderRightClickMessage) heard.push_back("right " + std::to_string(lParam));
    // The message is noted first and then passed on, so the list behaves as it would without the
    // notes.
    return CListCtrl::WindowProc(message, wParam, lParam);
  }
};

class HeaderAloneTest : public StrataSessionTest {
 protected:
  void SetUp() override {
    StrataSessionTest::SetUp();
    ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
  }
  void TearDown() override {
    // The list goes before its parent, and the base is torn down last. The check covers a test in
    // which the list was never created.
    if (list.GetSafeHwnd()) list.DestroyWindow();
    top.DestroyWindow();
    StrataSessionTest::TearDown();
  }
  // The control id is a parameter because the header behaves differently by list: 1025 is the
  // filter dialog's grid, 1019 the manager's.
  void make(UINT id) {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 500, 200), &top, id));
    list.InsertColumn(0, L"Status", LVCFMT_LEFT, 60);
    list.InsertColumn(1, L"Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, L"A");
    list.InsertItem(1, L"B");
    // The report list makes its own header window; subclassing attaches the tested class to it, so
    // the list has to exist first.
    ASSERT_TRUE(header.SubclassWindow(reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER))));
  }
  CWnd top;
  NotedList list;
  CKvLayerListHeader header;
};

TEST_F(HeaderAloneTest, HoveringAndRightClicksReachTheListOnlyOverAnItem) {
  make(1019);
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_MOUSEMOVE, itemCentre(header, 1)));
  // The two columns end at 60 + 100 = 160, so x = 400 is on the header but past its last item, and
  // no second hover is heard.
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_MOUSEMOVE, CPoint(400, 5)));
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_RBUTTONDOWN, itemCentre(header, 0)));
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_RBUTTONUP, itemCentre(header, 0)));
  EXPECT_EQ(list.heard, (std::vector<std::string>{"hover 1", "right 0"}));
}

TEST_F(HeaderAloneTest, ANewTextReplacesTheToolsTextAndTheSameTextChangesNothing) {
  make(1019);
  header.EnableToolTip(TRUE);
  ASSERT_NE(header.ToolTip().m_hWnd, nullptr);
  header.SetToolTipText(L"Name of the layer");
  EXPECT_EQ(toolText(header), L"Name of the layer");
  header.SetToolTipText(L"Name of the layer");
  EXPECT_EQ(toolText(header), L"Name of the layer");
  // Turning the tips off destroys the tooltip window but not the header's text, which can still be
  // set and read.
  header.EnableToolTip(FALSE);
  EXPECT_EQ(header.ToolTip().m_hWnd, nullptr);
  header.SetToolTipText(L"On or off");
  EXPECT_EQ(std::wstring(header.ToolTipText().GetString()), L"On or off") << "kept for the next tooltip";
}

// The filter dialog's grid (1025): a click on the first item selects every
// row; a locked header ignores the click.
TEST_F(HeaderAloneTest, TheFilterGridsFirstItemSelectsAllUnlessLocked) {
  make(1025);
  // Locked before the first pair of mouse messages. The same pair is sent again after unlocking,
  // so the lock alone explains the change from 0 to 2 selected rows.
  header.SetEnabled(FALSE);
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_LBUTTONDOWN, itemCentre(header, 0)));
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_LBUTTONUP, itemCentre(header, 0)));
  EXPECT_EQ(list.GetSelectedCount(), 0u);
  header.SetEnabled(TRUE);
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_LBUTTONDOWN, itemCentre(header, 0)));
  ASSERT_TRUE(zarnMouse(header.m_hWnd, WM_LBUTTONUP, itemCentre(header, 0)));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
}

}  // namespace
