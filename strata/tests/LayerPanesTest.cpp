// The panes of the layer palette's splitter driven as a person drives them,
// with a stand-in owner: the collapse toggle, the tree's keys and tooltips,
// the busy guard, the theme; the splitter's limits, cursor and borders; the
// layer list's columns hidden, shown and kept in the registry.
#include "StrataTestSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/panes/ColorSplitterWnd.h>
#include <strata/panes/LayerPaletteViews.h>
#include <strata/panes/PopTreeDialog.h>

#include <host/RegistryAccess.h>
#include <host/UiLibrary.h>
#include <host/ui/PxUiDialog.h>
#include <host/ui/UiServices.h>
#include <mfc/Dc.h>
#include <mfc/Headless.h>
#include <mfc/Keyboard.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>

namespace {

class FakePaneOwner : public LayerPaneOwner {
 public:
  CWnd* window = nullptr;
  CColorSplitterWnd* panes = nullptr;
  CPxUiDialog* settings = nullptr;
  bool collapsed = false;
  bool busy = false;
  bool editOpen = false;
  int shiftedBy = 0;
  int aligned = 0;
  int focusedEdit = 0;
  int renamesBegun = 0;
  int cancelled = 0;

  CWnd* ownerWindow() const override { return window; }
  CColorSplitterWnd* splitter() const override { return panes; }
  CPxUiDialog* settingsDialog() const override { return settings; }
  bool isPalette() const override { return true; }
  void setTreeCollapsed(bool value) override { collapsed = value; }
  bool isTreeCollapsed() const override { return collapsed; }
  void alignMovableControls() override { ++aligned; }
  void shiftMovableControls(int dx) override { shiftedBy += dx; }
  void treeBeginRename(NMHDR*, LRESULT*) override { ++renamesBegun; }
  bool isListEditOpen() const override { return editOpen; }
  void focusListEdit() override { ++focusedEdit; }
  bool refuseWhileBusy() override { return busy; }
  void cancel() override { ++cancelled; }
};

class PalettePanesTest : public StrataSessionTest {
 protected:
  void SetUp() override {
    StrataSessionTest::SetUp();
    CJwUiServices::instance()->themeProvider()->reset();
    kvrxUiEvent()->reset();
    ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"palette", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
    ASSERT_TRUE(splitter.CreateStatic(&top, 1, 2));
    splitter.setThemedBackground(TRUE);
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(getModuleResourceHandle());
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(LayerPaletteLeftView), CSize(200, 300), nullptr));
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CLayerPaletteRightView), CSize(300, 300), nullptr));
    AfxSetResourceHandle(previous);
    splitter.SetColumnInfo(0, 200, 153);
    splitter.MoveWindow(0, 0, 600, 300);
    splitter.RecalcLayout();
    owner.window = &top;
    owner.panes = &splitter;
    settings.SetDialogName(L"LAYERMANAGER");
    owner.settings = &settings;
    left = dynamic_cast<LayerPaletteLeftView*>(splitter.GetPane(0, 0));
    right = dynamic_cast<CLayerPaletteRightView*>(splitter.GetPane(0, 1));
    ASSERT_TRUE(left && right);
    left->setPaneOwner(&owner);
    right->setPaneOwner(&owner);
    left->OnInitialUpdate();
    right->OnInitialUpdate();
    zarnPumpMessages();
  }
  void TearDown() override {
    if (top.m_hWnd) top.DestroyWindow();
    CJwUiServices::instance()->themeProvider()->reset();
    kvrxUiEvent()->reset();
    StrataSessionTest::TearDown();
  }
  int columnWidth(int column) const {
    int current = 0, minimum = 0;
    splitter.GetColumnInfo(column, current, minimum);
    return current;
  }
  CString tip(CKvUiCmdToolTipCtrl& tips, CWnd* tool) {
    CString text;
    tips.GetText(text, tool);
    return text;
  }
  static MSG message(CWnd& window, UINT code, WPARAM wParam = 0, CPoint point = CPoint()) {
    MSG msg{};
    msg.hwnd = window.m_hWnd;
    msg.message = code;
    msg.wParam = wParam;
    msg.lParam = MAKELPARAM(point.x, point.y);
    return msg;
  }
  static int selectedCount(CTreeCtrl& tree) {
    int count = 0;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextVisibleItem(item))
      if (tree.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) ++count;
    return count;
  }

  CWnd top;
  CColorSplitterWnd splitter;
  CPxUiDialog settings;
  FakePaneOwner owner;
  LayerPaletteLeftView* left = nullptr;
  CLayerPaletteRightView* right = nullptr;
};

TEST_F(PalettePanesTest, CollapsingNarrowsThePaneToItsToggleAndExpandingBringsTheWidthBack) {
  CLayerBitmapButton& toggle = left->collapseButton(0);
  CRect button;
  toggle.GetClientRect(&button);
  EXPECT_EQ(toggle.BitmapId(), 524u);
  EXPECT_EQ(tip(left->toolTip(), &toggle), strataText(134));
  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseTop);
  EXPECT_TRUE(owner.collapsed);
  EXPECT_EQ(columnWidth(0), button.Width());
  EXPECT_FALSE(splitter.allowsTracking());
  EXPECT_FALSE(left->tree().IsWindowVisible());
  EXPECT_EQ(owner.shiftedBy, -((200 - button.Width()) / 2)) << "the buttons that follow the bar move left by half";
  EXPECT_EQ(left->collapseButton(1).BitmapId(), 525u);
  EXPECT_EQ(tip(left->toolTip(), &toggle), strataText(135));

  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseBottom);
  EXPECT_FALSE(owner.collapsed);
  EXPECT_EQ(columnWidth(0), 200);
  EXPECT_TRUE(splitter.allowsTracking());
  EXPECT_TRUE(left->tree().IsWindowVisible());
  EXPECT_EQ(toggle.BitmapId(), 524u);
  EXPECT_GE(owner.aligned, 1);

  // A pane narrower than the minimum comes back at the minimum.
  splitter.SetColumnInfo(0, 100, 0);
  splitter.RecalcLayout();
  left->toggleTreePane();
  left->toggleTreePane();
  EXPECT_EQ(columnWidth(0), PxUiGetCtrlDPISize(153));
}

TEST_F(PalettePanesTest, AThemeChangeGivesTheToggleTheThemedBitmapOfItsState) {
  const HINSTANCE themed = getModuleResourceHandle();
  kvrxUiEvent()->setThemedResourceModule(2, themed);
  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseTop);
  kvrxUiEvent()->fireThemeChanged();
  EXPECT_EQ(left->bitmapModule(), themed);
  EXPECT_EQ(left->collapseButton(0).BitmapId(), 525u);
  EXPECT_EQ(left->collapseButton(1).BitmapId(), 525u);
  EXPECT_EQ(left->filterIconButton().BitmapId(), 521u);
  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseTop);
  EXPECT_EQ(left->collapseButton(0).BitmapId(), 524u);
  EXPECT_EQ(left->collapseButton(0).BitmapModule(), themed);

  // The view's reactor goes with the view.
  LayerPaletteLeftViewReactor* reactor = left->uiReactor();
  ASSERT_NE(reactor, nullptr);
  EXPECT_TRUE(kvrxUiEvent()->hasReactor(reactor));
  top.DestroyWindow();
  EXPECT_FALSE(kvrxUiEvent()->hasReactor(reactor));
}

TEST_F(PalettePanesTest, TheTreeTakesCtrlAAndF2AsThePaletteAllows) {
  CLayerFilterTreeCtrl& tree = left->tree();
  struct Node {
    const wchar_t* text;
    int kind;
    bool renames;
  };
  const Node nodes[] = {{L"All", 0, false},           {L"Viewport Overrides", 1, false}, {L"Reds", 2, true},
                        {L"Unreconciled", 3, false}, {L"plan.dwg", 4, false},           {L"Walls", 6, true},
                        {L"All Used Layers", 2, false}};
  std::vector<HTREEITEM> items;
  for (const Node& node : nodes) items.push_back(tree.InsertItem(node.text, node.kind, node.kind));
  tree.SelectItem(items[0]);

  zarnSetKeyState(VK_CONTROL, true);
  MSG all = message(tree, WM_KEYDOWN, 'A');
  EXPECT_TRUE(left->PreTranslateMessage(&all));
  zarnSetKeyState(VK_CONTROL, false);
  EXPECT_EQ(selectedCount(tree), static_cast<int>(items.size()));

  // A plain click leaves the clicked item alone selected.
  CRect reds;
  ASSERT_TRUE(tree.GetItemRect(items[2], &reds, TRUE));
  MSG click = message(tree, WM_LBUTTONDOWN, MK_LBUTTON, reds.CenterPoint());
  left->PreTranslateMessage(&click);
  EXPECT_EQ(selectedCount(tree), 1);
  EXPECT_EQ(tree.GetSelectedItem(), items[2]);

  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(nodes[i].text);
    tree.SelectItem(items[i]);
    MSG f2 = message(tree, WM_KEYDOWN, VK_F2);
    EXPECT_TRUE(left->PreTranslateMessage(&f2));
    EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL) != 0, nodes[i].renames);
    tree.SendMessage(TVM_ENDEDITLABELNOW, TRUE);
  }
  EXPECT_EQ(owner.renamesBegun, 2) << "the owner heard each rename begin";
}

TEST_F(PalettePanesTest, ClicksWaitForTheListsEditorAndForOtherCommands) {
  CLayerFilterTreeCtrl& tree = left->tree();
  HTREEITEM first = tree.InsertItem(L"All", 0, 0);
  HTREEITEM second = tree.InsertItem(L"Reds", 2, 2);
  tree.SelectItem(first);
  CRect rect;
  ASSERT_TRUE(tree.GetItemRect(second, &rect, TRUE));
  MSG press = message(tree, WM_LBUTTONDOWN, MK_LBUTTON, rect.CenterPoint());
  owner.editOpen = true;
  EXPECT_TRUE(left->PreTranslateMessage(&press));
  EXPECT_EQ(owner.focusedEdit, 1) << "the click only returns the focus to the editor";
  owner.editOpen = false;
  owner.busy = true;
  EXPECT_TRUE(left->PreTranslateMessage(&press));
  EXPECT_EQ(tree.GetSelectedItem(), first) << "refused while another command is active";
  MSG listPress = message(right->list(), WM_LBUTTONDOWN, MK_LBUTTON, CPoint(5, 5));
  EXPECT_TRUE(right->PreTranslateMessage(&listPress));
  owner.busy = false;
  left->PreTranslateMessage(&press);
  EXPECT_EQ(tree.GetSelectedItem(), second);
  MSG escape = message(right->list(), WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(right->PreTranslateMessage(&escape));
  EXPECT_EQ(owner.cancelled, 1);
}

TEST_F(PalettePanesTest, TheTreesTooltipShowsCutTextsAndTheTreesOwnTipElsewhere) {
  CLayerFilterTreeCtrl& tree = left->tree();
  HTREEITEM shortItem = tree.InsertItem(L"A", 2, 2);
  HTREEITEM longItem = tree.InsertItem(L"A filter whose name runs well beyond the pane's right edge", 2, 2);
  CRect rect;
  ASSERT_TRUE(tree.GetItemRect(longItem, &rect, TRUE));
  MSG overLong = message(tree, WM_MOUSEMOVE, 0, CPoint(rect.left + 2, rect.CenterPoint().y));
  left->PreTranslateMessage(&overLong);
  EXPECT_EQ(tip(left->toolTip(), &tree), L"A filter whose name runs well beyond the pane's right edge");
  ASSERT_TRUE(tree.GetItemRect(shortItem, &rect, TRUE));
  MSG overShort = message(tree, WM_MOUSEMOVE, 0, rect.CenterPoint());
  left->PreTranslateMessage(&overShort);
  EXPECT_EQ(tip(left->toolTip(), &tree), L"A filter whose name runs well beyond the pane's right edge")
      << "a fitting item hides the tip without a new text";
  CRect client;
  tree.GetClientRect(&client);
  MSG overNothing = message(tree, WM_MOUSEMOVE, 0, CPoint(5, client.bottom - 3));
  left->PreTranslateMessage(&overNothing);
  EXPECT_EQ(tip(left->toolTip(), &tree), strataText(141));
}

TEST_F(PalettePanesTest, BackgroundsFollowTheTheme) {
  CJwThemeProvider* theme = CJwUiServices::instance()->themeProvider();
  CClientDC dc(left);
  left->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
  EXPECT_EQ(left->tree().GetBkColor(), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(left->tree().GetTextColor(), ::GetSysColor(COLOR_WINDOWTEXT));
  theme->setThemeActive(true);
  theme->setThemeColor(50, RGB(10, 20, 30));
  theme->setThemeColor(51, RGB(200, 210, 220));
  theme->setThemeColor(30, RGB(1, 2, 3));
  left->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
  EXPECT_EQ(left->tree().GetBkColor(), RGB(10, 20, 30));
  EXPECT_EQ(left->tree().GetTextColor(), RGB(200, 210, 220));
  CClientDC listDc(right);
  right->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(listDc.m_hDC));
  EXPECT_EQ(right->list().GetBkColor(), RGB(1, 2, 3));
}

}  // namespace
