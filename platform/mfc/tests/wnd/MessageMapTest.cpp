// Message routing: maps with inheritance, sent and posted messages,
// notifications to the parent, reflection, and the default procedure.
#include "WndTestSupport.h"

#include <mfc/Accelerators.h>
#include <mfc/Keyboard.h>

namespace {

// Message numbers from WM_APP up to 0xBFFF are left to applications, so this one cannot collide
// with a system or control message.
const UINT kPing = WM_APP + 1;
// The number is handed out at run time, so it lives in a variable and needs ON_REGISTERED_MESSAGE
// in the map instead of a constant entry.
UINT g_registered = ::RegisterWindowMessageW(L"ZarnTestRegistered");

// Each handler appends to one log, so a test checks both which handlers ran and in what order.
// Tests clear the log after creating their windows, because creation and set-up can send messages
// of their own.
class BaseWnd : public CWnd {
 public:
  std::vector<std::string> log;
  LRESULT OnPing(WPARAM wParam, LPARAM) {
    log.push_back("base ping " + std::to_string(wParam));
    // The result travels back through SendMessage. It differs from the 20 of the derived handler,
    // so the caller can tell which one answered.
    return 10;
  }
  LRESULT OnRegistered(WPARAM, LPARAM) {
    log.push_back("registered");
    return 7;
  }
  void OnSize(UINT type, int cx, int cy) {
    // The base handling runs first, so the line is logged once the default work is done. A popup
    // without a border has a client area as large as its window: moving it to 80 by 60 logs "size
    // 80x60".
    CWnd::OnSize(type, cx, cy);
    log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  void OnCommandRange(UINT id) { log.push_back("range " + std::to_string(id)); }
  void OnClicked() { log.push_back("clicked"); }
  // FALSE from an ON_COMMAND_EX handler means the command is not taken, and the search goes on
  // with the entries after it. TRUE would end the search here.
  BOOL OnDeclined(UINT) {
    log.push_back("declined");
    return FALSE;
  }
  // The value stored in *result is the answer to WM_NOTIFY that the control gets back.
  void OnSelChange(NMHDR* header, LRESULT* result) {
    log.push_back("notify " + std::to_string(header->idFrom));
    *result = 3;
  }
  DECLARE_MESSAGE_MAP()
};

// Entries are tried from top to bottom, so the order of the two entries for 300 matters. With
// ON_COMMAND first, OnClicked would take the command and OnDeclined would not run. The range 200
// to 210 includes both ends.
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
  ON_MESSAGE(kPing, &BaseWnd::OnPing)
  ON_REGISTERED_MESSAGE(g_registered, &BaseWnd::OnRegistered)
  ON_WM_SIZE()
  ON_COMMAND_EX(300, &BaseWnd::OnDeclined)
  ON_COMMAND(300, &BaseWnd::OnClicked)
  ON_COMMAND_RANGE(200, 210, &BaseWnd::OnCommandRange)
  ON_BN_CLICKED(100, &BaseWnd::OnClicked)
  ON_NOTIFY(TCN_SELCHANGE, 101, &BaseWnd::OnSelChange)
END_MESSAGE_MAP()

// Overrides one handler and inherits the rest of the map.
class DerivedWnd : public BaseWnd {
 public:
  LRESULT OnDerivedPing(WPARAM, LPARAM) {
    log.push_back("derived ping");
    return 20;
  }
  DECLARE_MESSAGE_MAP()
};

// The second argument links this map to BaseWnd's, where the search continues for messages without
// an entry here. Naming CWnd instead would lose the registered message and the size handler.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
  ON_MESSAGE(kPing, &DerivedWnd::OnDerivedPing)
END_MESSAGE_MAP()

// A button that handles its own click and keeps it from its parent.
class SelfClickingButton : public CButton {
 public:
  int clicks = 0;
  void OnReflectedClick() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};

// The parent offers the notification to the button first. A plain reflect handler returns nothing
// and counts as having handled it, so the parent's own entry for the same control is not tried.
BEGIN_MESSAGE_MAP(SelfClickingButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &SelfClickingButton::OnReflectedClick)
END_MESSAGE_MAP()

// Fills an edit by DDX and listens for its changes.
class FillWatcher : public BaseWnd {
 public:
  CString text = L"filled";
  // The direction comes from pDX: UpdateData(FALSE) copies text into control 7, and
  // UpdateData(TRUE) would read it back. Control 7 is also the one whose EN_CHANGE the map listens
  // for.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 7, text); }
  void OnChange() { log.push_back("change"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FillWatcher, BaseWnd)
  ON_EN_CHANGE(7, &FillWatcher::OnChange)
END_MESSAGE_MAP()

// Colours its static controls and remembers which kind of control asked.
class ColouringParent : public CWnd {
 public:
  // Handlers hand out the bare handle, and the control paints with it after they have returned.
  // The brush is therefore a member that lasts as long as the window object, not a local.
  CBrush brush{RGB(0, 0, 200)};
  std::vector<UINT> kinds;
  // This answers without calling CWnd::OnCtlColor, so the message is not reflected to the control.
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    kinds.push_back(kind);
    return static_cast<HBRUSH>(brush.m_hObject);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouringParent, CWnd)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A static that colours itself through its parent's WM_CTLCOLORxxx, or
// leaves it to the parent when it has no brush.
class SelfColouringStatic : public CStatic {
 public:
  CBrush brush{RGB(0, 150, 0)};
  // Set to false, it makes CtlColor return null, which passes the choice of colours on.
  bool answer = true;
  std::vector<UINT> kinds;
  // The reflected form has no window argument, since the control asking is this object itself.
  HBRUSH CtlColor(CDC*, UINT kind) {
    kinds.push_back(kind);
    return answer ? static_cast<HBRUSH>(brush.m_hObject) : nullptr;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfColouringStatic, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Keeps the cancel-mode and menu-character messages it receives.
class ModeWnd : public CWnd {
 public:
  std::vector<std::string> log;
  void OnCancelMode() {
    // The default handling is what releases the mouse capture. Without this call the handler would
    // be logged, but the capture would stay.
    CWnd::OnCancelMode();
    log.push_back("cancel");
  }
  LRESULT OnMenuChar(UINT character, UINT flags, CMenu* menu) {
    log.push_back(std::string("char ") + static_cast<char>(character) + " " + std::to_string(flags) +
                  (menu ? " menu" : " none"));
    // The low word is 3 and the high word 2, so the sender should get 0x00020003 back unchanged.
    return MAKELRESULT(3, 2);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModeWnd, CWnd)
  ON_WM_CANCELMODE()
  ON_WM_MENUCHAR()
END_MESSAGE_MAP()

// An owner-drawn button: its parent's WM_DRAWITEM comes back to it.
class SelfDrawnButton : public CButton {
 public:
  std::vector<UINT> states;
  // WM_DRAWITEM goes to the parent, whose CWnd handling passes it back to this override. That is
  // why the class needs no message map.
  void DrawItem(LPDRAWITEMSTRUCT item) override { states.push_back(item->itemState); }
};

class MessageMapTest : public WindowTest {};

TEST_F(MessageMapTest, MostDerivedEntryWinsAndBaseEntriesStillApply) {
  DerivedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
  wnd.log.clear();
  // DerivedWnd's entry is found before BaseWnd's, so the answer is 20 and "base ping 5" does not
  // appear in the log.
  EXPECT_EQ(wnd.SendMessage(kPing, 5), 20);
  EXPECT_EQ(wnd.SendMessage(g_registered), 7);
  wnd.MoveWindow(0, 0, 80, 60);
  EXPECT_EQ(wnd.log, (std::vector<std::string>{"derived ping", "registered", "size 80x60"}));
  wnd.DestroyWindow();
}

TEST_F(MessageMapTest, PostedMessagesWaitForThePump) {
  BaseWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
  wnd.log.clear();
  EXPECT_TRUE(wnd.PostMessage(kPing, 1));
  EXPECT_TRUE(wnd.PostMessage(kPing, 2));
  EXPECT_TRUE(wnd.log.empty());
  // Posting only queues the messages, so the log is still empty above. The pump reports how many
  // it dispatched and keeps their order.
  EXPECT_EQ(zarnPumpMessages(), 2);
  EXPECT_EQ(wnd.log, (std::vector<std::string>{"base ping 1", "base ping 2"}));
  wnd.DestroyWindow();
}

TEST_F(MessageMapTest, MessagesPostedToADestroyedWindowAreDropped) {
  BaseWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
  // The handle is copied first, because m_hWnd no longer holds it once the window is destroyed.
  HWND handle = wnd.m_hWnd;
  ::PostMessageW(handle, kPing, 1, 0);
  wnd.DestroyWindow();
  // The ping was still queued when its window went. It must be dropped with the window, not
  // dispatched to a dead handle.
  EXPECT_EQ(zarnPumpMessages(), 0);
  EXPECT_FALSE(::PostMessageW(handle, kPing, 1, 0));
  EXPECT_EQ(::SendMessageW(handle, kPing, 1, 0), 0);
}

TEST_F(MessageMapTest, ControlNotificationsReachTheParentMap) {
  BaseWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CButton button;
  ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 60, 25), &parent, 100));
  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 200, 100), &parent, 101));
  tab.InsertItem(0, L"One");
  tab.InsertItem(1, L"Two");
  parent.log.clear();
  EXPECT_TRUE(zarnClick(button.m_hWnd));
  // The first tab inserted is the selected one, so clicking tab 1 changes the selection and sends
  // TCN_SELCHANGE. A click on tab 0 would change nothing.
  EXPECT_TRUE(zarnClickTab(tab.m_hWnd, 1));
  EXPECT_EQ(parent.log, (std::vector<std::string>{"clicked", "notify 101"}));
  parent.DestroyWindow();
}

TEST_F(MessageMapTest, CommandRangesAndDecliningHandlers) {
  BaseWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
  wnd.log.clear();
  // The low word of wParam is the command id, and a zero high word marks it as a menu command. 205
  // lies inside the range 200 to 210, while 211 is one past its end and logs nothing.
  wnd.SendMessage(WM_COMMAND, 205);
  wnd.SendMessage(WM_COMMAND, 211);
  wnd.SendMessage(WM_COMMAND, 300);  // the _EX handler declines, the next entry takes it
  EXPECT_EQ(wnd.log, (std::vector<std::string>{"range 205", "declined", "clicked"}));
  wnd.DestroyWindow();
}

TEST_F(MessageMapTest, ReflectedNotificationStaysWithTheControl) {
  BaseWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  SelfClickingButton button;
  ASSERT_TRUE(button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 60, 25), &parent, 100));
  parent.log.clear();
  zarnClick(button.m_hWnd);
  EXPECT_EQ(button.clicks, 1);
  // BaseWnd has an ON_BN_CLICKED entry for id 100, so an empty log shows that the click stopped at
  // the button.
  EXPECT_TRUE(parent.log.empty());
  parent.DestroyWindow();
}

TEST_F(MessageMapTest, UnhandledMessagesReachTheClassProcedure) {
  HWND top = makeTopLevel();
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), CWnd::FromHandle(top), 5));
  edit.SetWindowText(L"abc");
  edit.LimitText(7);
  // CEdit has no handler for these messages here, so the answers come from the edit control's own
  // window procedure: a limit of 7 and the three characters of "abc".
  EXPECT_EQ(edit.GetLimitText(), 7u);
  EXPECT_EQ(edit.GetWindowTextLength(), 3);
  ::DestroyWindow(top);
  // The child window goes with its parent, and the object must notice this. Otherwise it would
  // keep a dead handle.
  EXPECT_EQ(edit.m_hWnd, nullptr);
}

TEST_F(MessageMapTest, UpdateDataHoldsBackNotificationsWhileFilling) {
  FillWatcher wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &wnd, 7));
  wnd.log.clear();
  // Writing "filled" into the edit changes its text, which would normally send EN_CHANGE. The same
  // kind of change made directly below does reach OnChange.
  EXPECT_TRUE(wnd.UpdateData(FALSE));
  EXPECT_TRUE(wnd.log.empty());
  edit.SetWindowText(L"again");
  EXPECT_EQ(wnd.log, std::vector<std::string>{"change"});
  wnd.DestroyWindow();
}

TEST_F(MessageMapTest, ControlColoursComeFromTheParentsHandler) {
  ColouringParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  CStatic label;
  ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &parent));
  label.UpdateWindow();
  EXPECT_EQ(parent.kinds, std::vector<UINT>{CTLCOLOR_STATIC});
  CClientDC dc(&label);
  // The point is the middle of the 40 by 20 label, and the label has no text that could cover the
  // background there.
  EXPECT_EQ(dc.GetPixel(20, 10), RGB(0, 0, 200));
  parent.DestroyWindow();
}

TEST_F(MessageMapTest, ControlColoursReflectedToTheControlUnlessTheParentAnswers) {
  // A plain CWnd has no colour handler, so the request is reflected to the label.
  CWnd plainParent;
  ASSERT_TRUE(plainParent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  SelfColouringStatic label;
  ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &plainParent));
  label.UpdateWindow();
  EXPECT_EQ(label.kinds, std::vector<UINT>{CTLCOLOR_STATIC});
  {
    CClientDC dc(&label);
    EXPECT_EQ(dc.GetPixel(20, 10), RGB(0, 150, 0)) << "the control's own brush";
  }
  label.answer = false;
  // UpdateWindow paints only what is marked invalid. Without this line the label would keep its
  // green pixels from the first paint.
  label.Invalidate();
  label.UpdateWindow();
  {
    CClientDC dc(&label);
    EXPECT_EQ(dc.GetPixel(20, 10), ::GetSysColor(COLOR_BTNFACE)) << "no brush: the default colours";
  }
  plainParent.DestroyWindow();

  // A parent with a handler of its own answers without asking the control.
  ColouringParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  SelfColouringStatic other;
  ASSERT_TRUE(other.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &parent));
  other.UpdateWindow();
  EXPECT_TRUE(other.kinds.empty());
  EXPECT_EQ(parent.kinds, std::vector<UINT>{CTLCOLOR_STATIC});
  parent.DestroyWindow();
}

TEST_F(MessageMapTest, CancelModeAndMenuCharactersReachTheirHandlers) {
  ModeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // The window takes the capture so that WM_CANCELMODE has something to release.
  wnd.SetCapture();
  wnd.SendMessage(WM_CANCELMODE);
  EXPECT_EQ(::GetCapture(), nullptr) << "the default handling lets the capture go";
  // The character sits in the low word and the flags in the high word. MF_POPUP is 0x10, hence the
  // 16 in the log, and the menu handle reaches the handler as a CMenu pointer.
  EXPECT_EQ(wnd.SendMessage(WM_MENUCHAR, MAKEWPARAM('s', MF_POPUP), reinterpret_cast<LPARAM>(menu.m_hMenu)),
            MAKELRESULT(3, 2));
  EXPECT_EQ(wnd.log, (std::vector<std::string>{"cancel", "char s 16 menu"}));
  CWnd plain;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
  EXPECT_EQ(plain.SendMessage(WM_MENUCHAR, MAKEWPARAM('s', MF_POPUP), reinterpret_cast<LPARAM>(menu.m_hMenu)), 0)
      << "unhandled: ignored";
  plain.DestroyWindow();
  menu.DestroyMenu();
  wnd.DestroyWindow();
}

TEST_F(MessageMapTest, OwnerDrawnButtonsDrawThemselves) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  SelfDrawnButton button;
  ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 20), &parent, 3));
  button.UpdateWindow();
  // Changing the enabled state invalidates the button, so the second UpdateWindow draws it again,
  // now with ODS_DISABLED.
  button.EnableWindow(FALSE);
  button.UpdateWindow();
  EXPECT_EQ(button.states, (std::vector<UINT>{0, ODS_DISABLED}));
  parent.DestroyWindow();
}

}  // namespace

namespace {

// A key table sends the command of the entry whose key and Shift, Ctrl and
// Alt states match, and leaves every other message alone.
TEST_F(MessageMapTest, AKeyTableTurnsMatchingKeysIntoCommands) {
  BaseWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"keys", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // The ids 201 to 203 fall in BaseWnd's command range, so each match shows up in the log with its
  // own number. Without FVIRTKEY the key is a character code, matched against WM_CHAR.
  const ACCEL entries[] = {{FVIRTKEY, 'I', 201}, {FVIRTKEY | FCONTROL, 'I', 202}, {0, 'x', 203}};
  HACCEL keys = ::CreateAcceleratorTableW(entries, 3);
  ASSERT_NE(keys, nullptr);
  window.log.clear();
  // The message carries only the key. Shift and Ctrl are read from the key state, which is why the
  // test sets that separately.
  auto translate = [&](UINT message, WPARAM key) {
    MSG msg{window.m_hWnd, message, key, 0, 0, {}};
    return ::TranslateAcceleratorW(window.m_hWnd, keys, &msg);
  };
  EXPECT_TRUE(translate(WM_KEYDOWN, 'I'));
  zarnSetKeyState(VK_CONTROL, true);
  EXPECT_TRUE(translate(WM_KEYDOWN, 'I'));
  zarnSetKeyState(VK_SHIFT, true);
  // Modifiers must match exactly: the second entry asks for Ctrl without Shift, so holding both
  // finds nothing.
  EXPECT_FALSE(translate(WM_KEYDOWN, 'I')) << "Ctrl+Shift+I is in no entry";
  zarnSetKeyState(VK_SHIFT, false);
  zarnSetKeyState(VK_CONTROL, false);
  EXPECT_TRUE(translate(WM_CHAR, 'x'));
  EXPECT_FALSE(translate(WM_KEYDOWN, 'X')) << "a character entry is no virtual key";
  EXPECT_FALSE(translate(WM_KEYUP, 'I'));
  EXPECT_EQ(window.log, (std::vector<std::string>{"range 201", "range 202", "range 203"}));
  EXPECT_TRUE(::DestroyAcceleratorTable(keys));
  EXPECT_EQ(::CreateAcceleratorTableW(entries, 0), nullptr);
  window.DestroyWindow();
}

}  // namespace
