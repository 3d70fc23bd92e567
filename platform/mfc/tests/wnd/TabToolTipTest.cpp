// Tab controls and tooltip controls.
#include "WndTestSupport.h"

namespace {

// Parent that hears the tab control's two selection notifications: it can veto a change beforehand
// and records the new index afterwards.
class TabParent : public CWnd {
 public:
  bool refuseChange = false;
  std::vector<int> changes;
  // A nonzero result to TCN_SELCHANGING forbids the change; zero lets it go ahead.
  void OnChanging(NMHDR*, LRESULT* result) { *result = refuseChange; }
  // TCN_SELCHANGE arrives once the selection has moved, so GetCurSel already gives the new tab.
  void OnChange(NMHDR*, LRESULT*) { changes.push_back(tab.GetCurSel()); }
  CTabCtrl tab;
  DECLARE_MESSAGE_MAP()
};

// The 9 in both entries must equal the control id that the test passes to tab.Create, or the
// handlers are not reached.
BEGIN_MESSAGE_MAP(TabParent, CWnd)
  ON_NOTIFY(TCN_SELCHANGING, 9, &TabParent::OnChanging)
  ON_NOTIFY(TCN_SELCHANGE, 9, &TabParent::OnChange)
END_MESSAGE_MAP()

class TabToolTipTest : public WindowTest {};

TEST_F(TabToolTipTest, TabsItemsAndSelection) {
  TabParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_TRUE(parent.tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 9));
  CTabCtrl& tab = parent.tab;
  EXPECT_EQ(tab.GetCurSel(), -1);
  EXPECT_EQ(tab.InsertItem(0, L"General"), 0);
  EXPECT_EQ(tab.GetCurSel(), 0);  // the first tab becomes current
  EXPECT_EQ(tab.InsertItem(5, L"Ports"), 1);  // beyond the end: at the end
  // The order is now Device, General, Ports, so General, still current, goes from index 0 to 1.
  EXPECT_EQ(tab.InsertItem(0, L"Device"), 0);
  EXPECT_EQ(tab.GetCurSel(), 1);  // it moved with its tab
  EXPECT_EQ(tab.GetItemCount(), 3);

  wchar_t text[16];
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  // GetItem copies the text into this buffer, whose size in characters goes in cchTextMax.
  item.pszText = text;
  item.cchTextMax = 16;
  EXPECT_TRUE(tab.GetItem(2, &item));
  EXPECT_STREQ(text, L"Ports");
  EXPECT_FALSE(tab.GetItem(3, &item));

  // SetCurSel returns the tab that was current before, here 1. An index out of range gives -1 and
  // leaves tab 2 selected.
  EXPECT_EQ(tab.SetCurSel(2), 1);  // the program's change is not announced
  EXPECT_EQ(tab.SetCurSel(7), -1);
  EXPECT_TRUE(parent.changes.empty());

  parent.refuseChange = true;
  // The refused click adds nothing to changes, which is why only the later accepted click is found
  // there.
  EXPECT_FALSE(zarnClickTab(tab.m_hWnd, 0));
  EXPECT_EQ(tab.GetCurSel(), 2);
  parent.refuseChange = false;
  EXPECT_TRUE(zarnClickTab(tab.m_hWnd, 0));
  EXPECT_EQ(parent.changes, std::vector<int>{0});

  EXPECT_TRUE(tab.DeleteItem(0));
  EXPECT_EQ(tab.GetCurSel(), -1);  // the current tab went
  parent.DestroyWindow();
}

TEST_F(TabToolTipTest, TabLayoutAndDisplayArea) {
  HWND top = makeTopLevel();
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), CWnd::FromHandle(top), 9));
  tab.InsertItem(0, L"ab");
  tab.InsertItem(1, L"abcd");
  CRect first, second;
  ASSERT_TRUE(tab.GetItemRect(0, &first));
  ASSERT_TRUE(tab.GetItemRect(1, &second));
  EXPECT_EQ(first.left, 2);
  EXPECT_EQ(first.top, 2);
  EXPECT_EQ(first.Height(), 18);
  EXPECT_EQ(second.left, first.right);
  EXPECT_GT(second.Width(), first.Width());  // wider text, wider tab
  TCHITTESTINFO hit{first.CenterPoint(), 0};
  EXPECT_EQ(tab.HitTest(&hit), 0);
  // This point lies far below the row of tabs, inside the display area.
  hit.pt = CPoint(290, 150);
  EXPECT_EQ(tab.HitTest(&hit), -1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));

  CRect display(0, 0, 300, 200);
  tab.AdjustRect(FALSE, &display);
  // The tabs start at row 2 and are 18 high, and 2 more rows follow: 2 + 18 + 2 = 22. The other
  // three sides lose 4 pixels each.
  EXPECT_EQ(display, CRect(4, 22, 296, 196));
  // TRUE runs the calculation backwards, from the display area to the whole control, and so
  // restores the rectangle.
  tab.AdjustRect(TRUE, &display);
  EXPECT_EQ(display, CRect(0, 0, 300, 200));
  tab.SetItemSize(CSize(0, 25));
  display = CRect(0, 0, 300, 200);
  tab.AdjustRect(FALSE, &display);
  // With tabs 25 high the top becomes 2 + 25 + 2 = 29.
  EXPECT_EQ(display.top, 29);
  ::DestroyWindow(top);
}

// Answers callback texts with its control id.
class TipOwner : public CWnd {
 public:
  // Writes the same text whichever tool asks. Returning TRUE marks the notification as handled and
  // ends its routing.
  BOOL OnNeedText(UINT, NMHDR* header, LRESULT*) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    wcscpy(info->szText, L"asked");
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TipOwner, CWnd)
  ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &TipOwner::OnNeedText)
END_MESSAGE_MAP()

TEST_F(TabToolTipTest, ToolsTextsAndTheToolUnderThePointer) {
  TipOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CButton button;
  ASSERT_TRUE(button.Create(L"b", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &owner, 5));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&owner));
  EXPECT_TRUE(tip.GetStyle() & WS_POPUP);
  EXPECT_EQ(tip.GetOwner(), &owner);

  EXPECT_TRUE(tip.AddTool(&button, L"Press me"));
  CRect area(100, 100, 150, 150);
  // A tool can also be an area of a window, told apart by an id of its own. With
  // LPSTR_TEXTCALLBACK no text is stored and the owner is asked for it.
  EXPECT_TRUE(tip.AddTool(&owner, LPSTR_TEXTCALLBACK, &area, 77));
  EXPECT_EQ(tip.GetToolCount(), 2);
  CString text;
  tip.GetText(text, &button);
  EXPECT_EQ(text, L"Press me");
  tip.UpdateTipText(L"Now this", &button);
  tip.GetText(text, &button);
  EXPECT_EQ(text, L"Now this");
  tip.GetText(text, &owner, 77);
  EXPECT_EQ(text, L"asked");  // the owner was asked

  // The point is relative to the window named in the message, so (5, 5) is inside the button
  // itself.
  MSG move{button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
  tip.RelayEvent(&move);
  CToolInfo current;
  ASSERT_TRUE(tip.GetCurrentTool(&current));
  // A tool added as a whole window, without an id, is identified by its window handle.
  EXPECT_EQ(current.uId, reinterpret_cast<UINT_PTR>(button.m_hWnd));
  move = MSG{owner.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(120, 120), 0, {}};
  tip.RelayEvent(&move);
  ASSERT_TRUE(tip.GetCurrentTool(&current));
  EXPECT_EQ(current.uId, 77u);
  tip.Activate(FALSE);
  EXPECT_FALSE(tip.GetCurrentTool(&current));  // an inactive tooltip shows nothing
  tip.Activate(TRUE);
  // The move is relayed again after reactivation, so that the tooltip can find the tool under the
  // pointer anew.
  tip.RelayEvent(&move);
  EXPECT_TRUE(tip.GetCurrentTool(&current));

  tip.DelTool(&owner, 77);
  EXPECT_EQ(tip.GetToolCount(), 1);
  // The last relayed move was over tool 77, so deleting that tool leaves no current one.
  EXPECT_FALSE(tip.GetCurrentTool(&current));
  owner.DestroyWindow();
  EXPECT_EQ(tip.m_hWnd, nullptr);  // an owned window goes with its owner
}

TEST_F(TabToolTipTest, ToolTipLooks) {
  HWND top = makeTopLevel();
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(CWnd::FromHandle(top)));
  EXPECT_EQ(tip.GetTipBkColor(), ::GetSysColor(COLOR_INFOBK));
  tip.SetTipBkColor(RGB(1, 2, 3));
  tip.SetTipTextColor(RGB(4, 5, 6));
  EXPECT_EQ(tip.GetTipBkColor(), RGB(1, 2, 3));
  EXPECT_EQ(tip.GetTipTextColor(), RGB(4, 5, 6));
  CRect margin(5, 5, 5, 5);
  tip.SetMargin(&margin);
  CRect back;
  tip.GetMargin(&back);
  EXPECT_EQ(back, margin);
  // The setter returns the previous width, and -1 means that no maximum had been set.
  EXPECT_EQ(tip.SetMaxTipWidth(200), -1);
  EXPECT_EQ(tip.GetMaxTipWidth(), 200);
  tip.SetDelayTime(TTDT_INITIAL, 300);
  EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 300);
  // The one-argument form derives all delays from one value: 1000 gives 1000 * 10 = 10000 for
  // staying up and 1000 / 5 = 200 for showing again.
  tip.SetDelayTime(1000);  // automatic: the others follow
  EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 10000);
  EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 200);
  ::DestroyWindow(top);
}

}  // namespace

namespace {

// Counts the texts asked for, by tool id.
class CountingTipOwner : public CWnd {
 public:
  std::vector<UINT_PTR> asked;
  BOOL OnNeedText(UINT, NMHDR* header, LRESULT*) {
    // In this notification idFrom is the id of the tool, so the log shows which tool needed text.
    asked.push_back(header->idFrom);
    wcscpy(reinterpret_cast<NMTTDISPINFOW*>(header)->szText, L"t");
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

// The 0 here is the tooltip's own control id, not a tool's, so one entry serves every tool.
BEGIN_MESSAGE_MAP(CountingTipOwner, CWnd)
  ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &CountingTipOwner::OnNeedText)
END_MESSAGE_MAP()

TEST_F(TabToolTipTest, ATipAsksForItsTextWhenItPopsUpAndWhenUpdated) {
  CountingTipOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&owner));
  // The areas leave a gap from x = 50 to 99, which the step to x = 80 uses to be off both tools.
  const CRect first(0, 0, 50, 50), second(100, 0, 150, 50);
  ASSERT_TRUE(tip.AddTool(&owner, LPSTR_TEXTCALLBACK, &first, 1));
  ASSERT_TRUE(tip.AddTool(&owner, LPSTR_TEXTCALLBACK, &second, 2));
  // Each step depends on the ones before it, because the tooltip remembers its current tool and
  // the lists are cumulative. Reordering the steps changes what is expected.
  const struct {
    int x;              // a relayed move to (x, 10), or -1 for TTM_UPDATE
    std::vector<UINT_PTR> asked;  // all asks so far
  } kSteps[] = {
      {10, {1}},           // onto the first tool
      {20, {1}},           // moving within it asks nothing
      {-1, {1, 1}},        // an update asks again
      {120, {1, 1, 2}},    // onto the second
      {80, {1, 1, 2}},     // off every tool
      {-1, {1, 1, 2}},     // nothing shown, nothing asked
      {30, {1, 1, 2, 1}},  // back onto the first
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.x);
    if (step.x < 0) {
      tip.SendMessage(TTM_UPDATE);
    } else {
      MSG move{owner.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(step.x, 10), 0, {}};
      tip.RelayEvent(&move);
    }
    // The whole list is compared after each step, so an extra or missing request is reported at
    // the step that caused it.
    EXPECT_EQ(owner.asked, step.asked);
  }
  owner.DestroyWindow();
}

}  // namespace
