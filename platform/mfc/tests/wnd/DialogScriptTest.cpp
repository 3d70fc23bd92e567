// Modal dialogs driven by script lines: each line one action, as a person
// does it; nested dialogs, message boxes and menus taking the lines after
// the action that opened them; lines that are no action, or that name a
// control the dialog lacks, reported and skipped; lines running out close
// the dialog as its close box would.
#include "WndTestSupport.h"

#include <mfc/FileDrop.h>

#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/Keyboard.h>
#include <mfc/Menu.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <win32/Gdi.h>
#include <win32/Module.h>

#include <cstring>
#include <utility>

namespace {

// ---------------------------------------------------------------- stand-ins for a list view and a tree view
// Only what a script asks of such controls: rows of 20 pixels with three
// columns of 50, items of a small tree 16 pixels apart, the label editor,
// and the mouse messages that reach them.
struct Views {
  // Filled by listProc and treeProc alike, in order of arrival, each press, release or
  // double-click with its position in the view's client area. Moves are not kept here.
  std::vector<std::pair<UINT, POINT>> mouse;
  // The row (list) or item index (tree) last asked to be brought into view; -1 while none was.
  int madeVisible = -1;
  // What both views answer when asked for their label editor; null means no label is being edited.
  HWND editor = nullptr;
};
// Global because a plain window procedure has no way to reach the running test. SetUp replaces it,
// so one test's clicks and editor handle do not show in the next.
Views g_views;

LRESULT listProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LVM_GETITEMCOUNT:
      // Three rows, numbered 0 to 2, so a script naming row 3 is refused with "has no row 3".
      return 3;
    case LVM_ENSUREVISIBLE:
      g_views.madeVisible = static_cast<int>(wParam);
      return TRUE;
    // The RECT is both question and answer: the column asked for comes in its top field, so it
    // must be read before the cell is written over it. Row 2, column 1 gives left 50, top 40,
    // right 100, bottom 60, with its middle at 75,50.
    case LVM_GETSUBITEMRECT: {
      RECT* cell = reinterpret_cast<RECT*>(lParam);
      const int column = cell->top;
      // The refusal that ends in the report "has no cell 0,5". The row is not checked here; the
      // item count above is what bounds it.
      if (column < 0 || column > 2) return FALSE;
      const int row = static_cast<int>(wParam);
      *cell = RECT{column * 50, row * 20, column * 50 + 50, row * 20 + 20};
      return TRUE;
    }
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(g_views.editor);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      // The macros keep the sign of the coordinates, which a plain LOWORD or HIWORD would lose for
      // a point left of or above the window.
      g_views.mouse.push_back({message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

// Depth first: Root (Layers (0, Walls), Blocks), Walls again at the top.
struct TreeItem {
  const wchar_t* text;
  int child;  // index, -1 none
  // The next sibling's index, -1 when there is none.
  int next;
};
// Links are positions in this array. Root (0) has first child 1 and next sibling 5; Layers (1) has
// first child 2 and next sibling 4. "Walls" stands at 3 and at 5, so a search by text shows by its
// result which way it walked.
const TreeItem kTree[] = {
    {L"Root", 1, 5}, {L"Layers", 2, 4}, {L"0", -1, 3}, {L"Walls", -1, -1}, {L"Blocks", -1, -1}, {L"Walls", -1, -1},
};

// One is added so that item 0 does not become the null handle, which means "no item"; a negative
// index, as in the links of kTree, becomes null.
HTREEITEM handleOf(int index) { return index < 0 ? nullptr : reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(index + 1)); }
// The inverse of handleOf: null gives -1, which the range checks in treeProc refuse.
int indexOf(HTREEITEM item) { return static_cast<int>(reinterpret_cast<intptr_t>(item)) - 1; }

LRESULT treeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TVM_GETNEXTITEM: {
      const int from = indexOf(reinterpret_cast<HTREEITEM>(lParam));
      // The root is answered before the range check, since a caller asking for it need not pass an
      // item.
      if (wParam == TVGN_ROOT) return reinterpret_cast<LRESULT>(handleOf(0));
      if (from < 0 || from > 5) return 0;
      // Every relation other than root and child is answered as the next sibling, which is enough
      // for a walk down and across the tree. A link of -1 comes back as null and ends that branch.
      return reinterpret_cast<LRESULT>(handleOf(wParam == TVGN_CHILD ? kTree[from].child : kTree[from].next));
    }
    case TVM_GETITEMW: {
      TVITEMW* item = reinterpret_cast<TVITEMW*>(lParam);
      const int index = indexOf(item->hItem);
      if (index < 0 || index > 5) return FALSE;
      wcsncpy(item->pszText, kTree[index].text, static_cast<size_t>(item->cchTextMax));
      return TRUE;
    }
    case TVM_ENSUREVISIBLE:
      g_views.madeVisible = indexOf(reinterpret_cast<HTREEITEM>(lParam));
      return TRUE;
    // The caller puts the item's handle in the first bytes of the RECT that is to receive the
    // answer. It is copied out first, because the next write destroys it. Item 3 gives top 48 and
    // bottom 64, so its middle is at 50,56.
    case TVM_GETITEMRECT: {
      HTREEITEM item = nullptr;
      std::memcpy(&item, reinterpret_cast<void*>(lParam), sizeof(item));
      const int index = indexOf(item);
      *reinterpret_cast<RECT*>(lParam) = RECT{10, index * 16, 90, index * 16 + 16};
      return TRUE;
    }
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(g_views.editor);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      g_views.mouse.push_back({message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}});
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

constexpr int kListId = 1100;
constexpr int kTreeId = 1101;
constexpr int kHiddenPageTwin = 2001;  // a hidden edit with the page's edit's id

// ---------------------------------------------------------------- the dialog
// Template 500 (name 1001, count 1002 from 1 to 9, check 1003, radios
// 1004-1006, combos 1007 and 1008, list 1009, OK, Cancel), with what a test
// asks for: the page of template 501 inside it, the two views, an inner
// dialog or a pop-up menu behind a radio button, a message box behind the
// check box.
class ScriptedDialog : public CDialog {
 public:
  // The base class finds template 500 through the resource handle that SetUp installs. The module
  // handle is kept for finding the page's template and for handing on to an inner dialog.
  explicit ScriptedDialog(HMODULE resources) : CDialog(500), m_resources(resources) {}

  // These members are what DoDataExchange reads and writes. A dialog that ends with Cancel leaves
  // them as they are here, and that is how the tests tell kept input from dropped input.
  CString name = L"first";
  int count = 3;
  int enabled = 1;
  // A position within the radio group, counted from 0: 1004 is 0, 1005 is 1, 1006 is 2.
  int size = 1;
  int pick = 0;
  int listIndex = 2;

  bool withPage = false;
  bool withViews = false;
  bool innerBehindLarge = false;   // radio 1006 opens another such dialog
  bool menuBehindMedium = false;   // radio 1005 opens a menu
  bool askBehindCheck = false;     // check box 1003 asks yes or no

  // What came through PreTranslateMessage: the controls pressed, the keys
  // with Ctrl and Shift as they were.
  std::vector<int> pressed;
  // One WM_KEYDOWN as the message loop saw it, with the modifiers read at that moment, since the
  // script lets them go again afterwards.
  struct Key {
    WPARAM key;
    int id;  // of the window it went to
    bool control;
    bool shift;
  };
  std::vector<Key> keys;
  // The mouse's buttons and moves, where they went.
  struct Mouse {
    UINT message;
    int id;
    WPARAM keys;
    LONG x, y;
  };
  std::vector<Mouse> mouse;
  INT_PTR innerResult = 0;
  CString innerName;
  // Starts at a number no menu item has, so that 0, a dismissed menu, can be told from a menu that
  // never opened.
  UINT menuChoice = 99;
  int asked = 0;

  // The lists are filled and the extra windows made before the base class is called, because its
  // OnInitDialog runs the data exchange that selects entries by index. With the lists still empty,
  // indexes 0 and 2 would select nothing.
  BOOL OnInitDialog() override {
    for (const wchar_t* text : {L"red", L"green", L"blue"})
      SendDlgItemMessage(1007, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const wchar_t* text : {L"x", L"y", L"z"})
      SendDlgItemMessage(1009, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // The twin lacks WS_VISIBLE and so stays hidden, while the page is shown. Id 2001 then exists
    // twice below the dialog, and a search has to prefer the usable one.
    if (withPage) {
      ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 10, 10, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kHiddenPageTwin)), nullptr, nullptr);
      // The page becomes a child window of the dialog, so its controls are grandchildren that
      // GetDlgItem on the dialog does not reach. The found template is dereferenced at once: the
      // module must contain 501.
      HWND page = zarnCreateDialogWindow(*zarnFindDialogTemplate(m_resources, 501), m_hWnd, nullptr);
      ::ShowWindow(page, SW_SHOW);
    }
    // Both class names are registered in SetUpTestSuite; without that the windows would not be
    // created. The places matter little, since the views report positions in their own client
    // area.
    if (withViews) {
      ::CreateWindowExW(0, L"ScriptTestList", L"", WS_CHILD | WS_VISIBLE, 10, 200, 150, 60, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
      ::CreateWindowExW(0, L"ScriptTestTree", L"", WS_CHILD | WS_VISIBLE, 170, 160, 100, 100, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTreeId)), nullptr, nullptr);
    }
    return CDialog::OnInitDialog();
  }

  // Runs in both directions: into the controls when the dialog opens, back into the members on OK.
  // A failing check shows a message box and abandons the exchange, so the dialog stays open.
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1001, name);
    DDX_Text(pDX, 1002, count);
    // Must directly follow the exchange of the same value, since a failed check puts the focus
    // back on the control last exchanged. 12 fails, 4 and 7 pass.
    DDV_MinMaxInt(pDX, count, 1, 9);
    DDX_Check(pDX, 1003, enabled);
    // Takes the first button of the group and exchanges the position of the checked one, not its
    // id.
    DDX_Radio(pDX, 1004, size);
    DDX_CBIndex(pDX, 1007, pick);
    DDX_LBIndex(pDX, 1009, listIndex);
  }

  // Sees messages the modal loop took from the queue, before they are dispatched. What is recorded
  // here was therefore posted as real input would be; a message sent straight to a control would
  // not appear.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_LBUTTONDOWN) pressed.push_back(::GetDlgCtrlID(msg->hwnd));
    // The message numbers run without a gap from the move to the middle button's release. The left
    // double-click lies within that range and is left out by name. Coordinates go through short so
    // that negative ones survive.
    if ((msg->message >= WM_MOUSEMOVE && msg->message <= WM_MBUTTONUP) && msg->message != WM_LBUTTONDBLCLK)
      mouse.push_back(Mouse{msg->message, ::GetDlgCtrlID(msg->hwnd), msg->wParam,
                            static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))});
    if (msg->message == WM_KEYDOWN)
      keys.push_back(Key{msg->wParam, ::GetDlgCtrlID(msg->hwnd), ::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_SHIFT) < 0});
    return CDialog::PreTranslateMessage(msg);
  }

  // Files dropped on the dialog, read and ended as a window must.
  std::vector<std::wstring> dropped;
  POINT droppedAt{};
  // While true, each drop is ended after reading, which the count of open drops in the test relies
  // on.
  bool finishDrops = true;
  // Drops are handled here in full and all else goes to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DROPFILES) {
      auto drop = reinterpret_cast<HDROP>(wParam);
      // This index asks for the number of files instead of a name.
      const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        wchar_t path[MAX_PATH] = {};
        ::DragQueryFileW(drop, i, path, MAX_PATH);
        dropped.push_back(path);
      }
      ::DragQueryPoint(drop, &droppedAt);
      // Ends the drop and its handle, so it has to come after the last query. The message is then
      // not passed on, as the handle no longer reads as anything.
      if (finishDrops) ::DragFinish(drop);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }

  // Whatever a click opens runs its own modal loop inside this call. The script lines that follow
  // therefore go to the inner window first, and the outer dialog takes lines again only once this
  // returns.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
      if (id == 1006 && innerBehindLarge) {
        // The inner dialog has its switches at their defaults, so its own 1006 opens nothing
        // further.
        ScriptedDialog inner(m_resources);
        innerResult = inner.DoModal();
        // Read after the inner dialog ended: the typed text after OK, still "first" after Cancel.
        innerName = inner.name;
      } else if (id == 1005 && menuBehindMedium) {
        // Once appended with MF_POPUP the sub-menu belongs to the outer menu, and the one
        // DestroyMenu below ends both.
        HMENU more = ::CreatePopupMenu();
        ::AppendMenuW(more, MF_STRING, 510, L"Deeper");
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 501, L"First");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING | MF_GRAYED, 503, L"Off");
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"More");
        // With TPM_RETURNCMD the result is the chosen command's id, not a success flag, and 0 if
        // nothing was chosen. No WM_COMMAND goes to the dialog for it.
        menuChoice = static_cast<UINT>(::TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, m_hWnd, nullptr));
        ::DestroyMenu(menu);
      } else if (id == 1003 && askBehindCheck) {
        // The second button, No, is the default, so an unanswered box gives IDNO and a "yes" line
        // can be told from it.
        asked = ::MessageBoxW(m_hWnd, L"Sure?", L"Scripted", MB_YESNO | MB_DEFBUTTON2);
      }
    }
    // Also reached after the special cases. The base class turns IDOK and IDCANCEL into the end of
    // the dialog.
    return CDialog::OnCommand(wParam, lParam);
  }

 private:
  HMODULE m_resources;
};

// ---------------------------------------------------------------- a module's own message dialog
// Its controls from an in-memory template; its message painted in two
// texts through a memory DC, as such dialogs draw it.
class PaintedMessageDialog : public CDialog {
 public:
  explicit PaintedMessageDialog(const ZarnDialogTemplate& dialogTemplate, std::vector<CString> painted)
      : m_painted(std::move(painted)) {
    InitModalIndirect(&dialogTemplate);
  }

 protected:
  // Draws into a bitmap and copies it to the window in one go, so the texts never pass through the
  // window's own DC as text. The tests expect them to be told all the same.
  afx_msg void OnPaint() {
    CPaintDC paintDc(this);
    CDC memoryDc;
    memoryDc.CreateCompatibleDC(&paintDc);
    CBitmap bitmap;
    // Made to match the paint DC: a fresh memory DC holds a one-pixel monochrome bitmap, and a
    // bitmap made to match that would be monochrome too.
    bitmap.CreateCompatibleBitmap(&paintDc, 200, 100);
    CBitmap* previous = memoryDc.SelectObject(&bitmap);
    CRect text(10, 10, 190, 90);
    CRect measured = text;
    for (const CString& line : m_painted) {
      // DT_CALCRECT draws nothing and only changes the rectangle. Each text is expected once in
      // the message, so this call must not count as painting.
      memoryDc.DrawText(line, &measured, DT_CALCRECT | DT_WORDBREAK);  // measured, not shown
      // DrawText returns the height it used, so the next text starts below this one. Without
      // DT_NOPREFIX an ampersand marks the next letter, hence "It is &current." is expected back
      // as "It is current."
      text.top += memoryDc.DrawText(line, &text, DT_WORDBREAK);
    }
    paintDc.BitBlt(0, 0, 200, 100, &memoryDc, 0, 0, SRCCOPY);
    // The bitmap must be out of the DC before it is destroyed at the end of the function.
    memoryDc.SelectObject(previous);
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<CString> m_painted;
};

BEGIN_MESSAGE_MAP(PaintedMessageDialog, CDialog)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class DialogScriptTest : public WindowTest {
 protected:
  // Runs once for the suite, since a window class can be registered under its name only once. A
  // failed load is not noticed here but by the assertion in SetUp.
  static void SetUpTestSuite() {
    resources = ::LoadLibraryW(L"mfcwndtestres.dll");
    WNDCLASSW list{};
    list.lpfnWndProc = listProc;
    list.lpszClassName = L"ScriptTestList";
    ::RegisterClassW(&list);
    WNDCLASSW tree{};
    tree.lpfnWndProc = treeProc;
    tree.lpszClassName = L"ScriptTestTree";
    ::RegisterClassW(&tree);
  }
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NE(resources, nullptr);
    // Kept for TearDown, because the resource handle is shared by the whole process and other
    // suites expect their own.
    previous = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
    // Queue and reports are global, so leftovers of an earlier test would be taken as this one's.
    zarnClearScriptLines();
    g_views = Views();
  }
  void TearDown() override {
    // Every test has to use up the lines it queued. One that leaves a line on purpose must take it
    // itself before it ends. The clearing after this keeps one failure from spreading to later
    // tests.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    AfxSetResourceHandle(previous);
    WindowTest::TearDown();
  }

  static HMODULE resources;
  HINSTANCE previous = nullptr;
};

HMODULE DialogScriptTest::resources = nullptr;

TEST_F(DialogScriptTest, LinesFillTheDialogAndOkEndsIt) {
  ScriptedDialog dialog(resources);
  // All lines are queued beforehand, because DoModal does not return until the dialog has ended.
  zarnQueueScriptLines(L"type 1001 second name\n"
                       L"type 1002 7\n"
                       L"check 1003 0\n"
                       L"click 1006\n"
                       L"pick 1007 2\n"
                       L"pick 1009 0\n"
                       L"ok\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name, L"second name");
  EXPECT_EQ(dialog.count, 7);
  EXPECT_EQ(dialog.enabled, 0);
  // 1006 is the third radio button of the group, so its position is 2.
  EXPECT_EQ(dialog.size, 2);
  EXPECT_EQ(dialog.pick, 2);
  EXPECT_EQ(dialog.listIndex, 0);
  EXPECT_TRUE(zarnScriptLineReports().empty());
  const auto records = zarnModalRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].answered);
}

// Files dropped on a control come to the nearest window that takes files;
// where none does, the line is refused.
TEST_F(DialogScriptTest, DroppedFilesReachTheWindowThatTakesThem) {
  ScriptedDialog dialog(resources);
  // Everything after the id is the path, blanks included.
  zarnQueueScriptLines(L"drop 1001 C:\\plans\\a b.dwg\n"
                       L"ok\n");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.dropped.empty()) << "a dialog that takes no files gets none";
  ASSERT_EQ(zarnScriptLineReports().size(), 1u);
  EXPECT_NE(zarnScriptLineReports()[0].find(L"no window at control 1001 takes files"), std::wstring::npos);

  ScriptedDialog taking(resources);
  // Accepting files needs a window, which exists only while DoModal runs, so it is done from the
  // handler. The handler also drives the script itself once the dialog is ready.
  zarnQueueModalHandler([&](CDialog& live) {
    live.DragAcceptFiles();
    // A bar separates several files of one drop.
    zarnQueueScriptLines(L"drop 1001 C:\\plans\\a b.dwg|D:\\c.dwg\nok\n");
    zarnDriveDialogFromScript(live);
  });
  // The baseline lets the check below cover this drop alone, whatever was open before.
  const int open = zarnOpenDropCount();
  ASSERT_EQ(taking.DoModal(), IDOK);
  EXPECT_EQ(taking.dropped, (std::vector<std::wstring>{L"C:\\plans\\a b.dwg", L"D:\\c.dwg"}));
  EXPECT_GT(taking.droppedAt.x, 0) << "let go at the middle of the edit, in the dialog's client area";
  EXPECT_GT(taking.droppedAt.y, 0);
  EXPECT_EQ(zarnOpenDropCount(), open) << "finished";

  // A handle that was never dropped, or is finished, reads as nothing.
  HDROP bogus = reinterpret_cast<HDROP>(static_cast<uintptr_t>(0x1234));
  EXPECT_EQ(::DragQueryFileW(bogus, 0xFFFFFFFF, nullptr, 0), 0u);
  POINT point{};
  EXPECT_FALSE(::DragQueryPoint(bogus, &point));
}

TEST_F(DialogScriptTest, PickNamesAnItemByItsText) {
  ScriptedDialog dialog(resources);
  zarnQueueScriptLines(L"pick 1007 green\npick 1009 z\nok\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.pick, 1);
  EXPECT_EQ(dialog.listIndex, 2);
  EXPECT_TRUE(zarnScriptLineReports().empty());
}

// A picture of a control, or of the whole dialog, as painted.
TEST_F(DialogScriptTest, PictureSavesAControlOrTheDialogAsPng) {
  ScriptedDialog dialog(resources);
  const std::string control = zarnTestTempDir() + "/control.png", whole = zarnTestTempDir() + "/whole.png";
  // The edit is hidden before the script runs, so that the third picture line meets a hidden
  // control and is refused.
  zarnQueueModalHandler([&](CDialog& live) {
    ::ShowWindow(::GetDlgItem(live.m_hWnd, 1002), SW_HIDE);
    zarnDriveDialogFromScript(live);
  });
  // Id 0 stands for the dialog itself. The third line gets a file name of its own, so it could not
  // pass for the picture saved by the second.
  zarnQueueScriptLines((L"picture 1001 " + zarnFromUtf8(control) + L"\npicture 0 " + zarnFromUtf8(whole) +
                        L"\npicture 1002 " + zarnFromUtf8(whole) + L".hidden\nok\n")
                           .c_str());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Both files are loaded back, which proves they are readable PNGs and not merely present. The
  // loaded bitmap belongs to the test and is deleted each round.
  for (const auto& [path, window] : {std::pair{control, 1001}, std::pair{whole, 0}}) {
    std::string error;
    HBITMAP saved = zarnLoadPng(path.c_str(), &error);
    ASSERT_NE(saved, nullptr) << error;
    BITMAP info{};
    ::GetObjectW(saved, sizeof(info), &info);
    EXPECT_GT(info.bmWidth, 0) << window;
    ::DeleteObject(saved);
  }
  EXPECT_EQ(zarnScriptLineReports(),
            (std::vector<std::wstring>{L"Dialog line \"picture 1002 " + zarnFromUtf8(whole) +
                                       L".hidden\" skipped: control 1002 is hidden."}));
  zarnClearScriptLines();
}

TEST_F(DialogScriptTest, AClickIsAPressAndReleaseThatPreTranslateMessageSees) {
  ScriptedDialog dialog(resources);
  // "click 1" is the OK button, IDOK being 1, so no "ok" line is needed.
  zarnQueueScriptLines(L"click 1004\nclick 1\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.pressed, (std::vector<int>{1004, IDOK}));
  EXPECT_EQ(dialog.size, 0);
}

TEST_F(DialogScriptTest, WhenTheLinesRunOutTheDialogClosesAsItsCloseBoxWould) {
  ScriptedDialog dialog(resources);
  // The last line counts without a line break after it. No "ok" follows, so the typed text is in
  // the control but is never exchanged into name.
  zarnQueueScriptLines(L"type 1001 never kept");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.name, L"first");
}

TEST_F(DialogScriptTest, LinesAfterTheEndingActionAreLeftForWhatComesNext) {
  ScriptedDialog dialog(resources);
  zarnQueueScriptLines(L"cancel\nLINE 0,0 1,1");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Shows that "cancel" ended the reading at once, and takes the line so that TearDown finds the
  // queue empty.
  EXPECT_EQ(zarnTakeScriptLine(), std::optional<std::wstring>(L"LINE 0,0 1,1"));
}

TEST_F(DialogScriptTest, LinesThatAreNoActionOrMissTheirControlAreReportedAndSkipped) {
  ScriptedDialog dialog(resources);
  dialog.withPage = true;
  // Each refused line follows one taken, so that each is told.
  zarnQueueScriptLines(L"frob 1001\n"
                       L"type 1001 kept\n"
                       L"click 4711\n"
                       L"type 1001 kept\n"
                       L"pick 1007 9\n"
                       L"type 1001 kept\n"
                       L"pick 1007 XYZ.pc3\n"
                       L"type 1001 kept\n"
                       L"cell 1001 0 0\n"
                       L"type 1001 kept\n"
                       L"check 1 1\n"
                       L"type 1001 kept\n"
                       L"check 1001 0\n"
                       L"type 1001 kept\n"
                       L"type 1003 x\n"
                       L"ok\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // "type" ran several times with the same text, so this also shows that it replaces the control's
  // text and does not add to it.
  EXPECT_EQ(dialog.name, L"kept");
  EXPECT_EQ(dialog.enabled, 1);
  // A number after "pick" is taken as a position and other text as an item's text, hence the two
  // wordings for 1007.
  const std::vector<std::wstring> expected = {
      L"Dialog line \"frob 1001\" skipped: \"frob\" is no action.",
      L"Dialog line \"click 4711\" skipped: the dialog has no control 4711.",
      L"Dialog line \"pick 1007 9\" skipped: control 1007 has no item 9.",
      L"Dialog line \"pick 1007 XYZ.pc3\" skipped: control 1007 has no item \"XYZ.pc3\".",
      L"Dialog line \"cell 1001 0 0\" skipped: control 1001 has no row 0.",
      L"Dialog line \"check 1 1\" skipped: control 1 is no check box or radio button that can be so.",
      L"Dialog line \"check 1001 0\" skipped: control 1001 is no check box or radio button that can be so.",
      L"Dialog line \"type 1003 x\" skipped: control 1003 takes no typing.",
  };
  EXPECT_EQ(zarnScriptLineReports(), expected);
}

// A run of lines the dialog cannot take is told by its first line and a
// count; lines running out are told to the source with all it skipped.
TEST_F(DialogScriptTest, ARunOfLinesItCannotTakeIsToldOnceAndTheEndOfTheLinesToo) {
  // -1 marks a callback that was never called, as 0 is a valid count.
  int ranOut = -1;
  // "frob" opens a run and is told in full; the next line and the empty one are only counted,
  // giving "2 more". The taken "type" ends the run, so "click 4711" is told again and "GETVAR X"
  // gives "1 more". Skipped in total: 5, the empty line included.
  std::vector<std::wstring> source = {L"frob", L"LINE 0,0 1,1", L"", L"type 1001 taken", L"click 4711", L"GETVAR X"};
  size_t next = 0;
  // The first function shows the current line without moving on, and the second moves past it.
  // Keeping them apart lets a window look at a line and leave it for another.
  zarnSetScriptLineSource(ZarnScriptLineSource{
      [&]() -> std::optional<std::wstring> {
        if (next < source.size()) return source[next];
        return std::nullopt;
      },
      [&]() { ++next; },
      [](const std::wstring&) {},
      [&](int skipped) { ranOut = skipped; },
  });
  ScriptedDialog dialog(resources);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The functions hold references to this test's locals, so the source must be taken away before
  // they go out of scope.
  zarnSetScriptLineSource({});
  EXPECT_EQ(dialog.name, L"first") << "closed as its close box would";
  EXPECT_EQ(ranOut, 5);
  const std::vector<std::wstring> expected = {
      L"Dialog line \"frob\" skipped: \"frob\" is no action.",
      L"2 more dialog lines skipped.",
      L"Dialog line \"click 4711\" skipped: the dialog has no control 4711.",
      L"1 more dialog line skipped.",
  };
  EXPECT_EQ(zarnScriptLineReports(), expected);

  ranOut = -1;
  // A source that has nothing from the start: the end is still told, with a count of 0.
  zarnSetScriptLineSource(ZarnScriptLineSource{[] { return std::optional<std::wstring>(); }, [] {},
                                               [](const std::wstring&) {}, [&](int skipped) { ranOut = skipped; }});
  ScriptedDialog unanswered(resources);
  EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
  zarnSetScriptLineSource({});
  EXPECT_EQ(ranOut, 0) << "no line was left for it";
}

// For a person typing the lines, each window says as it opens what it is
// and which lines answer it, before the first line is waited for; each
// line the dialog cannot take is told at once, none only counted, and the
// source hears of every line skipped.
TEST_F(DialogScriptTest, WindowsSayTheyOpenedAndLinesTypedByHandAreToldEachAtOnce) {
  std::vector<std::wstring> source = {L"frob", L"click 4711", L"check 1003 0", L"yes", L"click 1005", L"7",
                                      L"ok"};
  size_t next = 0;
  std::vector<std::wstring> heard;  // notices, reports and skipped lines in the order they came
  ZarnScriptLineSource lines{
      [&]() -> std::optional<std::wstring> {
        if (next < source.size()) return source[next];
        return std::nullopt;
      },
      [&]() { ++next; },
      [&](const std::wstring& report) { heard.push_back(L"report: " + report); },
  };
  // Noting the position shows that the notice came before the line was used: 0 for the dialog, and
  // 5 for the menu, after "frob", "click 4711", "check 1003 0", "yes" and "click 1005".
  lines.opened = [&](const std::wstring& notice) {
    heard.push_back(L"opened at line " + std::to_wstring(next) + L": " + notice);
  };
  lines.openedBox = [&](const ZarnShownBox& box) {
    heard.push_back(L"box: " + box.caption + L" | " + box.text + L" | " + box.choices + L" | " + box.answer);
  };
  // Switches off the counting of runs: "frob" and "click 4711" follow each other, yet both are
  // told in full.
  lines.typedByHand = [] { return true; };
  lines.skipped = [&](const std::wstring& line) { heard.push_back(L"skipped: " + line); };
  zarnSetScriptLineSource(lines);
  ScriptedDialog dialog(resources);
  dialog.askBehindCheck = true;
  dialog.menuBehindMedium = true;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  zarnSetScriptLineSource({});
  EXPECT_EQ(dialog.asked, IDYES);
  EXPECT_EQ(dialog.menuChoice, 0u) << "no command 7";
  // The box is announced with its default, "No", although the line "yes" then answers it. The "7"
  // is used up by the menu and reported, but not listed as skipped, for the menu did take it.
  const std::vector<std::wstring> expected = {
      L"opened at line 0: Dialog \"Settings\" (template 500) opened; with no screen to show it, answer it a line at "
      L"a time (click ID, type ID TEXT, pick ID N, check ID 0|1, key KEY ...): \"ok\" presses \"OK\", \"cancel\" "
      L"cancels.",
      L"report: Dialog line \"frob\" skipped: \"frob\" is no action.",
      L"skipped: frob",
      L"report: Dialog line \"click 4711\" skipped: the dialog has no control 4711.",
      L"skipped: click 4711",
      L"box: Scripted | Sure? | yes, no | No",
      L"opened at line 5: Menu opened; with no screen to show it, answer it with the id of a command (0 dismisses "
      L"it): 501 \"First\", 510 \"Deeper\".",
      L"report: Menu line \"7\" names no command of the menu; the menu is dismissed.",
  };
  EXPECT_EQ(heard, expected);
}

// A dialog whose OK button has an id of its own refuses "ok" with the line
// that presses it.
class PlotLikeDialog : public CDialog {
 public:
  PlotLikeDialog() {
    static const ZarnDialogItem kItems[] = {
        {L"Button", L"&Plot", 609, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 80, 50, 14},
        {L"Button", L"Cancel", 613, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 155, 80, 50, 14},
    };
    static const ZarnDialogTemplate kTemplate = zarnDialogTemplate(
        597, L"Plot", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 212, 100, nullptr, 0, kItems);
    InitModalIndirect(&kTemplate, nullptr);
  }
  // Ends the dialog with the pressed button's own id, so DoModal gives 609 where other dialogs
  // give IDOK. Other commands, IDCANCEL among them, go to the base class.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == 609 || LOWORD(wParam) == 613)) {
      EndDialog(LOWORD(wParam));
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

TEST_F(DialogScriptTest, OkInADialogWhoseOkHasAnIdOfItsOwnNamesTheLineThatPressesIt) {
  std::vector<std::wstring> notices;
  // This source never has a line; it is there to hear the notice of opening. The lines themselves
  // come from the queue.
  ZarnScriptLineSource lines{[] { return std::optional<std::wstring>(); }, [] {}, [](const std::wstring&) {}};
  lines.opened = [&](const std::wstring& notice) { notices.push_back(notice); };
  zarnSetScriptLineSource(lines);
  PlotLikeDialog dialog;
  // The refused "ok" does not end the dialog, so the next line still reaches it. The report names
  // the button without the ampersand of its label.
  zarnQueueScriptLines(L"ok\nclick 609\n");
  EXPECT_EQ(dialog.DoModal(), 609);
  zarnSetScriptLineSource({});
  EXPECT_EQ(zarnScriptLineReports(),
            std::vector<std::wstring>{L"Dialog line \"ok\" skipped: the dialog has no button 1; \"click 609\" presses "
                                      L"its \"Plot\"."});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(L"(template 597) opened"), std::wstring::npos);
  EXPECT_NE(notices[0].find(L": \"click 609\" presses \"Plot\", \"cancel\" cancels."), std::wstring::npos);
}

// The reports are the host's texts in the user's language, the line and
// the names in it as typed.
TEST_F(DialogScriptTest, SkippedLinesAreToldInTheUsersLanguage) {
  ScopedLanguage chinese("zh-CN");
  ScriptedDialog dialog(resources);
  // "frob" is told and the two lines after it are counted, up to the "type" that is taken. "cell
  // 1001 0" lacks its column and is refused for that, before the control is looked at for rows.
  zarnQueueScriptLines(L"frob 1001\n"
                       L"click 4711\n"
                       L"check 1001 0\n"
                       L"type 1001 kept\n"
                       L"pick 1007 9\n"
                       L"type 1001 kept\n"
                       L"cell 1001 0\n"
                       L"ok\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name, L"kept");
  const std::vector<std::wstring> expected = {
      L"已跳过对话框行 \"frob 1001\"：\"frob\" 不是操作。",
      L"又跳过了 2 个对话框行。",
      L"已跳过对话框行 \"pick 1007 9\"：控件 1007 没有第 9 项。",
      L"已跳过对话框行 \"cell 1001 0\"：\"cell\" 需要在 ID 后给出行和列。",
  };
  EXPECT_EQ(zarnScriptLineReports(), expected);
}

TEST_F(DialogScriptTest, HiddenOrDisabledControlsCannotBeUsed) {
  ScriptedDialog dialog(resources);
  // Both controls are changed while the dialog is live and before its first line is read.
  zarnQueueModalHandler([](CDialog& live) {
    ::EnableWindow(::GetDlgItem(live.m_hWnd, 1001), FALSE);
    ::ShowWindow(::GetDlgItem(live.m_hWnd, IDOK), SW_HIDE);
    zarnDriveDialogFromScript(live);
  });
  // The "check" between the two refused lines is taken, so each refusal is told in full. "cancel"
  // ends the dialog, as its OK cannot be pressed.
  zarnQueueScriptLines(L"type 1001 no\ncheck 1003 1\nok\ncancel\n");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.name, L"first");
  const std::vector<std::wstring> expected = {
      L"Dialog line \"type 1001 no\" skipped: control 1001 is hidden or disabled.",
      L"Dialog line \"ok\" skipped: control 1 is hidden or disabled.",
  };
  EXPECT_EQ(zarnScriptLineReports(), expected);
}

TEST_F(DialogScriptTest, IdsAreFoundAmongAllDescendantsTheUsableFirst) {
  ScriptedDialog dialog(resources);
  dialog.withPage = true;
  HWND typedInto = nullptr;
  // The script is driven first and the controls are examined after it, while the windows still
  // exist; once DoModal returns they are gone.
  zarnQueueModalHandler([&](CDialog& live) {
    zarnDriveDialogFromScript(live);
    typedInto = zarnFindDescendant(live.m_hWnd, 2001);
    EXPECT_NE(::GetParent(typedInto), live.m_hWnd) << "the page's edit, not the hidden one";
    wchar_t text[32] = {};
    ::GetWindowTextW(typedInto, text, 32);
    EXPECT_STREQ(text, L"inside the page");
    // The lines have run out by now, so the handler ends the dialog itself, with a result that
    // differs from the close box's.
    live.EndDialog(IDOK);
  });
  zarnQueueScriptLines(L"type 2001 inside the page\ncheck 2002 1");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(zarnScriptLineReports().empty());
}

TEST_F(DialogScriptTest, ANestedDialogTakesTheLinesUntilItEndsThenTheOuterGoesOn) {
  ScriptedDialog dialog(resources);
  dialog.innerBehindLarge = true;
  // The first "type" and "ok" go to the inner dialog, whose modal loop runs within the click on
  // 1006. The second pair reaches the outer one after that click has returned.
  zarnQueueScriptLines(L"click 1006\n"
                       L"type 1001 inner\n"
                       L"ok\n"
                       L"type 1001 outer\n"
                       L"ok\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.innerResult, IDOK);
  EXPECT_EQ(dialog.innerName, L"inner");
  EXPECT_EQ(dialog.name, L"outer");
  const auto records = zarnModalRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].result, IDOK);
  EXPECT_EQ(records[1].result, IDOK);
}

TEST_F(DialogScriptTest, ANestedDialogWithoutLinesClosesAndSoDoesTheOuter) {
  ScriptedDialog dialog(resources);
  dialog.innerBehindLarge = true;
  // The inner dialog takes the "type" and then finds no line, so it closes as if cancelled and its
  // text is dropped. The outer one finds none either.
  zarnQueueScriptLines(L"click 1006\ntype 1001 inner only");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.innerResult, IDCANCEL);
  EXPECT_EQ(dialog.innerName, L"first");
}

TEST_F(DialogScriptTest, AMessageBoxOfDataExchangeTakesItsLineAndTheDialogGoesOn) {
  ScriptedDialog dialog(resources);
  // The first "ok" presses the button and "x" fails as a number; the second "ok" answers that box.
  // After 12 the third "ok" raises the range box. The next line is a "type", no button, so the box
  // gives its default and leaves that line to the dialog, which ends with 4.
  zarnQueueScriptLines(L"type 1002 x\n"
                       L"ok\n"
                       L"ok\n"
                       L"type 1002 12\n"
                       L"ok\n"
                       L"type 1002 4\n"
                       L"ok\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 4);
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 2u) << "not a number, then out of range";
  EXPECT_EQ(boxes[0].answer, IDOK);
  EXPECT_EQ(boxes[1].answer, IDOK);
  EXPECT_TRUE(zarnScriptLineReports().empty());
}

TEST_F(DialogScriptTest, AMessageBoxTakesOnlyALineThatNamesAButton) {
  ScriptedDialog dialog(resources);
  dialog.askBehindCheck = true;
  // The answer is read without regard to case or surrounding blanks. A box leaves a line that is a
  // dialog action to the dialog and says nothing, but it uses up and reports "ok", which names a
  // button it does not have.
  zarnQueueScriptLines(L"click 1003\n"   // asked: "yes" answers
                       L" YES \n"
                       L"click 1003\n"   // asked: the next line is an action, the default answers
                       L"click 1003\n"   // asked: a button the box lacks
                       L"ok\n"
                       L"cancel\n");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].answer, IDYES);
  EXPECT_EQ(boxes[1].answer, IDNO) << "its default button";
  EXPECT_EQ(boxes[2].answer, IDNO);
  EXPECT_EQ(dialog.asked, IDNO);
  const std::vector<std::wstring> expected = {
      L"Message box line \"ok\": the box has no such button; it gives its default answer.",
  };
  EXPECT_EQ(zarnScriptLineReports(), expected);
}

TEST_F(DialogScriptTest, APopUpMenuTakesTheCommandItEndsWith) {
  struct Case {
    const wchar_t* line;
    UINT chosen;
    bool reported;
  } cases[] = {
      {L"501", 501, false}, {L"510", 510, false},  // an item of a sub-menu
      {L"0", 0, false},                           // dismissed
      {L"503", 0, true},                          // greyed
      {L"999", 0, true},   {L"First", 0, true},
  };
  // A new dialog for each case, with the reports cleared first, so that the count below is that of
  // one line. The menu uses up its line in every case, refused or not, and "cancel" is left for
  // the dialog.
  for (const Case& c : cases) {
    zarnClearScriptLines();
    ScriptedDialog dialog(resources);
    dialog.menuBehindMedium = true;
    zarnQueueScriptLines((std::wstring(L"click 1005\n") + c.line + L"\ncancel").c_str());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << zarnToUtf8(c.line);
    EXPECT_EQ(dialog.menuChoice, c.chosen) << zarnToUtf8(c.line);
    EXPECT_EQ(zarnScriptLineReports().size(), c.reported ? 1u : 0u) << zarnToUtf8(c.line);
  }
}

std::vector<WPARAM> g_commands;

LRESULT ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The whole wParam is kept. For a menu command the high word is 0, so it equals the command's
  // id.
  if (message == WM_COMMAND) g_commands.push_back(wParam);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(DialogScriptTest, WithoutReturnCmdTheMenuPostsItsCommandToTheOwner) {
  WNDCLASSW owner{};
  owner.lpfnWndProc = ownerProc;
  owner.lpszClassName = L"ScriptTestOwner";
  ::RegisterClassW(&owner);
  HWND window = ::CreateWindowExW(0, L"ScriptTestOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
  HMENU sub = ::CreatePopupMenu();
  ::AppendMenuW(sub, MF_STRING, 7, L"Seven");
  HMENU menu = ::CreatePopupMenu();
  ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub");
  // A sub-menu counts as one item, whatever it contains.
  EXPECT_EQ(::GetMenuItemCount(menu), 1);
  g_commands.clear();
  // Two lines for three menus: "7" for the first, the empty line for the second, nothing for the
  // third.
  zarnQueueScriptLines(L"7\n\n");
  // Without TPM_RETURNCMD the result says whether the menu could be shown, so it is true for a
  // dismissed menu as well.
  EXPECT_TRUE(::TrackPopupMenu(menu, TPM_RIGHTBUTTON, 0, 0, 0, window, nullptr));
  // The command waits in the queue until the messages are pumped. An owner acting on it therefore
  // does so after TrackPopupMenu has returned.
  EXPECT_TRUE(g_commands.empty()) << "posted, not sent";
  zarnPumpMessages();
  EXPECT_EQ(g_commands, std::vector<WPARAM>{7});
  EXPECT_TRUE(::TrackPopupMenu(menu, 0, 0, 0, 0, window, nullptr)) << "an empty line dismisses it";
  EXPECT_TRUE(::TrackPopupMenu(menu, 0, 0, 0, 0, window, nullptr)) << "no line dismisses it";
  zarnPumpMessages();
  EXPECT_EQ(g_commands.size(), 1u);
  EXPECT_EQ(zarnScriptLineReports().size(), 1u) << "the empty line names no command";
  EXPECT_TRUE(::DestroyMenu(menu));
  EXPECT_FALSE(::IsMenu(sub)) << "a sub-menu goes with its menu";
  // The handle died with DestroyMenu, so this is a failure and not a dismissal.
  EXPECT_FALSE(::TrackPopupMenu(menu, 0, 0, 0, 0, window, nullptr));
  ::DestroyWindow(window);
}

TEST_F(DialogScriptTest, KeysGoToTheFocusWithTheirModifiersHeld) {
  ScriptedDialog dialog(resources);
  zarnQueueScriptLines(L"type 1001 abc\n"
                       L"key Ctrl+A\n"
                       L"key Shift+Tab\n"
                       L"key Escape\n");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Escape cancels";
  // Exactly three: neither the typing of "abc" nor the pressing of Ctrl and Shift shows up as a
  // key message of its own.
  ASSERT_EQ(dialog.keys.size(), 3u);
  EXPECT_EQ(dialog.keys[0].key, static_cast<WPARAM>('A'));
  EXPECT_EQ(dialog.keys[0].id, 1001) << "the focus after typing";
  EXPECT_TRUE(dialog.keys[0].control);
  EXPECT_FALSE(dialog.keys[0].shift);
  EXPECT_EQ(dialog.keys[1].key, static_cast<WPARAM>(VK_TAB));
  EXPECT_TRUE(dialog.keys[1].shift);
  EXPECT_FALSE(dialog.keys[1].control);
  EXPECT_EQ(dialog.keys[2].key, static_cast<WPARAM>(VK_ESCAPE));
  // The sign bit of the state tells whether the key is down, so 0 or more means it is up.
  EXPECT_GE(::GetKeyState(VK_CONTROL), 0) << "released afterwards";
}

// A drag presses, moves in steps of at most 10 pixels and lets go on the
// window with the focus; a bare right click lands at its middle.
TEST_F(DialogScriptTest, DragsAndRightClicksGoToTheFocus) {
  ScriptedDialog dialog(resources);
  zarnQueueScriptLines(L"type 1001 abc\n"
                       L"drag 5 6 30 10\n"
                       L"drag 2 3 2 3 middle\n"
                       L"rclick\n"
                       L"ok\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  using Mouse = ScriptedDialog::Mouse;
  const LONG midX = 74, midY = 10;  // the middle of edit 1001's client area
  // From 5,6 to 30,10 the longer way is 25 pixels, so three steps: a third gives 5+8 and 6+1, two
  // thirds 5+16 and 6+2, fractions dropped, and the last is the end point exactly. The drag that
  // goes nowhere still makes one move. Releases carry 0, as the button is already up.
  const std::vector<Mouse> expected = {
      {WM_LBUTTONDOWN, 1001, MK_LBUTTON, 5, 6}, {WM_MOUSEMOVE, 1001, MK_LBUTTON, 13, 7},
      {WM_MOUSEMOVE, 1001, MK_LBUTTON, 21, 8},  {WM_MOUSEMOVE, 1001, MK_LBUTTON, 30, 10},
      {WM_LBUTTONUP, 1001, 0, 30, 10},          {WM_MBUTTONDOWN, 1001, MK_MBUTTON, 2, 3},
      {WM_MOUSEMOVE, 1001, MK_MBUTTON, 2, 3},   {WM_MBUTTONUP, 1001, 0, 2, 3},
      {WM_RBUTTONDOWN, 1001, MK_RBUTTON, midX, midY}, {WM_RBUTTONUP, 1001, 0, midX, midY},
  };
  // The ok button's own click comes last.
  ASSERT_GE(dialog.mouse.size(), expected.size());
  // Only the expected messages are compared, since the click on OK adds its own behind them.
  for (size_t i = 0; i < expected.size(); ++i) {
    const Mouse& got = dialog.mouse[i];
    EXPECT_EQ(got.message, expected[i].message) << i;
    EXPECT_EQ(got.id, expected[i].id) << i;
    EXPECT_EQ(got.keys, expected[i].keys) << i;
    EXPECT_EQ(got.x, expected[i].x) << i;
    EXPECT_EQ(got.y, expected[i].y) << i;
  }
}

TEST_F(DialogScriptTest, CellActionsPressTheMiddleOfTheCell) {
  ScriptedDialog dialog(resources);
  dialog.withViews = true;
  zarnQueueScriptLines(L"cell 1100 2 1\n"
                       L"dblclick 1100 0 0\n"
                       L"rclick 1100 1 2\n"
                       L"cell 1100 3 0\n"
                       L"type 1001 between\n"   // so that the next refusal is told too
                       L"cell 1100 0 5\n"
                       L"cancel\n");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // With columns 50 wide and rows 20 high, row 2 and column 1 have their middle at 50+25, 40+10. A
  // double-click is a whole click followed by the double-click message and a second release.
  const std::vector<std::pair<UINT, POINT>> expected = {
      {WM_LBUTTONDOWN, {75, 50}},  {WM_LBUTTONUP, {75, 50}},                                // row 2, column 1
      {WM_LBUTTONDOWN, {25, 10}},  {WM_LBUTTONUP, {25, 10}},  {WM_LBUTTONDBLCLK, {25, 10}},  // row 0, column 0
      {WM_LBUTTONUP, {25, 10}},    {WM_RBUTTONDOWN, {125, 30}}, {WM_RBUTTONUP, {125, 30}},  // row 1, column 2
  };
  ASSERT_EQ(g_views.mouse.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g_views.mouse[i].first, expected[i].first) << i;
    EXPECT_EQ(g_views.mouse[i].second.x, expected[i].second.x) << i;
    EXPECT_EQ(g_views.mouse[i].second.y, expected[i].second.y) << i;
  }
  EXPECT_EQ(dialog.pressed.front(), kListId) << "through the pump";
  const std::vector<std::wstring> reports = {
      L"Dialog line \"cell 1100 3 0\" skipped: control 1100 has no row 3.",
      L"Dialog line \"cell 1100 0 5\" skipped: control 1100 has no cell 0,5.",
  };
  EXPECT_EQ(zarnScriptLineReports(), reports);
}

TEST_F(DialogScriptTest, TreeActionsFindTheFirstItemDepthFirst) {
  ScriptedDialog dialog(resources);
  dialog.withViews = true;
  zarnQueueScriptLines(L"tree 1101 Walls\n"
                       L"treedbl 1101 Blocks\n"
                       L"treerclick 1101 Root\n"
                       L"tree 1101 Doors\n"
                       L"cancel\n");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Walls is item 3 (under Layers), not the top-level item 5.
  const std::vector<std::pair<UINT, int>> expected = {
      {WM_LBUTTONDOWN, 3 * 16 + 8}, {WM_LBUTTONUP, 3 * 16 + 8},     {WM_LBUTTONDOWN, 4 * 16 + 8},
      {WM_LBUTTONUP, 4 * 16 + 8},   {WM_LBUTTONDBLCLK, 4 * 16 + 8}, {WM_LBUTTONUP, 4 * 16 + 8},
      {WM_RBUTTONDOWN, 8},          {WM_RBUTTONUP, 8},
  };
  ASSERT_EQ(g_views.mouse.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g_views.mouse[i].first, expected[i].first) << i;
    EXPECT_EQ(g_views.mouse[i].second.x, 50) << i;
    EXPECT_EQ(g_views.mouse[i].second.y, expected[i].second) << i;
  }
  // Root, index 0, was the last item found; the failed search for "Doors" brought nothing into
  // view.
  EXPECT_EQ(g_views.madeVisible, 0) << "each item is brought into view first";
  const std::vector<std::wstring> reports = {L"Dialog line \"tree 1101 Doors\" skipped: control 1101 has no item \"Doors\"."};
  EXPECT_EQ(zarnScriptLineReports(), reports);
}

TEST_F(DialogScriptTest, AnOpenLabelEditorTakesItsTextAndEndsWithEnter) {
  ScriptedDialog dialog(resources);
  dialog.withViews = true;
  std::wstring labelAtEnter;
  // Two runs of the script in one dialog: first with no editor, where both views answer null and
  // the line is refused, then with an editor the handler has made.
  zarnQueueModalHandler([&](CDialog& live) {
    zarnDriveDialogFromScript(live);  // "label" with no editor open
    HWND list = ::GetDlgItem(live.m_hWnd, kListId);
    g_views.editor = ::CreateWindowExW(0, L"Edit", L"old", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 50, 20, list,
                                       nullptr, nullptr, nullptr);
    ::SetFocus(g_views.editor);
    zarnQueueScriptLines(L"label New name");
    zarnDriveDialogFromScript(live);
    wchar_t text[32] = {};
    ::GetWindowTextW(g_views.editor, text, 32);
    labelAtEnter = text;
    ::DestroyWindow(g_views.editor);
    live.EndDialog(IDOK);
  });
  zarnQueueScriptLines(L"label Nothing open");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(labelAtEnter, L"New name");
  // Has to stop the test when it fails, because back() on an empty vector is undefined.
  ASSERT_FALSE(dialog.keys.empty());
  EXPECT_EQ(dialog.keys.back().key, static_cast<WPARAM>(VK_RETURN));
  const std::vector<std::wstring> reports = {L"Dialog line \"label Nothing open\" skipped: no label editor is open."};
  EXPECT_EQ(zarnScriptLineReports(), reports);
}

TEST_F(DialogScriptTest, WithoutLinesOrHandlersADialogGoesUnanswered) {
  ScriptedDialog dialog(resources);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  // The result is the same IDCANCEL a script can give, so this record is what tells a dialog
  // nobody answered from one that was cancelled.
  EXPECT_FALSE(zarnModalRecords()[0].answered);
}

TEST_F(DialogScriptTest, ASourceGivesLinesAfterTheQueueAndHearsTheReports) {
  // The queued "check" is used before the first of these. Then "frob" is reported, "type" and "ok"
  // are taken, and "after" stays, as the dialog has ended.
  std::vector<std::wstring> source = {L"frob", L"type 1001 from the source", L"ok", L"after"};
  size_t next = 0;
  std::vector<std::wstring> heard;
  zarnSetScriptLineSource(ZarnScriptLineSource{
      [&]() -> std::optional<std::wstring> {
        if (next < source.size()) return source[next];
        return std::nullopt;
      },
      [&]() { ++next; },
      [&](const std::wstring& message) { heard.push_back(message); },
  });
  ScriptedDialog dialog(resources);
  zarnQueueScriptLines(L"check 1003 0");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  zarnSetScriptLineSource({});
  EXPECT_EQ(dialog.name, L"from the source");
  EXPECT_EQ(dialog.enabled, 0) << "the queue went first";
  EXPECT_EQ(next, 3u) << "\"after\" is left";
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"Dialog line \"frob\" skipped: \"frob\" is no action."}));
}

// A dialog of nothing but buttons and texts is a message: nobody sees it,
// so it is shown as a message box is, with what it painted and its static
// texts and the button that closed it as its label reads. A dialog with
// anything to fill in, a grouped panel, or no text is not told.
TEST_F(DialogScriptTest, AMessageDialogOfAModulesOwnIsShownAsAMessageBoxIs) {
  // The ampersand marks the access key and is expected to be missing from the text told.
  const ZarnDialogItem kStatic = {L"Static", L"Tell &me", 10, WS_VISIBLE | SS_LEFT, 0, 5, 60, 100, 10};
  const ZarnDialogItem kIcon = {L"Static", L"", 11, WS_VISIBLE | SS_ICON, 0, 5, 5, 10, 10};
  // A check box does not make the dialog a form, and its label is not part of the text told.
  const ZarnDialogItem kCheck = {L"Button", L"&Do not show again", 12, WS_VISIBLE | BS_AUTOCHECKBOX, 0, 5, 75, 80, 10};
  // Lacks WS_VISIBLE, so its text must not appear in the message.
  const ZarnDialogItem kHidden = {L"Static", L"Hidden text", 13, SS_LEFT, 0, 5, 60, 100, 10};
  const ZarnDialogItem kClose = {L"Button", L"&Close", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 100, 80, 40, 14};
  // Here the access key stands in brackets after the label, and the whole bracket is expected to
  // go, not just the ampersand.
  const ZarnDialogItem kChineseClose = {L"Button", L"关闭(&C)", IDOK, WS_VISIBLE | BS_PUSHBUTTON, 0, 100, 80, 40, 14};
  const ZarnDialogItem kCancel = {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | BS_PUSHBUTTON, 0, 150, 80, 40, 14};
  const ZarnDialogItem kEdit = {L"Edit", L"", 14, WS_VISIBLE | ES_LEFT, 0, 5, 40, 100, 12};
  const std::vector<ZarnDialogItem> message = {kIcon, kStatic, kCheck, kHidden, kClose, kCancel};
  const std::vector<ZarnDialogItem> chinese = {kChineseClose};
  const std::vector<ZarnDialogItem> form = {kStatic, kEdit, kClose, kCancel};
  const std::vector<ZarnDialogItem> buttonsOnly = {kClose, kCancel};
  const ZarnDialogItem kGroup = {L"Button", L"Found", 0, WS_VISIBLE | BS_GROUPBOX, 0, 2, 50, 120, 30};
  const std::vector<ZarnDialogItem> panel = {kGroup, kStatic, kClose};
  const std::vector<CString> painted = {L"Layer kept.", L"It is &current."};
  // The text told is the painted lines in order and then the visible static text, one to a line;
  // the answer is the label of the button pressed. An empty "shown" means that no box may be told.
  const struct {
    const char* what;
    const std::vector<ZarnDialogItem>* items;
    std::vector<CString> painted;
    const wchar_t* line;
    std::vector<std::wstring> shown;  // caption, text, answer; empty: nothing shown
  } cases[] = {
      {"closed by its OK", &message, painted, L"ok", {L"Note", L"Layer kept.\nIt is current.\nTell me", L"Close"}},
      {"closed by Cancel", &message, painted, L"cancel", {L"Note", L"Layer kept.\nIt is current.\nTell me", L"Cancel"}},
      {"a Chinese label", &chinese, {L"图层未删除。"}, L"ok", {L"Note", L"图层未删除。", L"关闭"}},
      {"only static text", &message, {}, L"ok", {L"Note", L"Tell me", L"Close"}},
      {"something to fill in", &form, painted, L"ok", {}},
      {"no text at all", &buttonsOnly, {}, L"ok", {}},
      {"a grouped panel", &panel, painted, L"ok", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ZarnDialogTemplate dialogTemplate = {0,       L"Note", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 200, 100,
                                               nullptr, 0,       c.items->data(),                      c.items->size()};
    std::vector<ZarnShownBox> shown;
    bool given = false;
    // Gives one line and then none, so a dialog that does not end on its line closes and does not
    // hang the test. No function is set for the lines running out; the last one collects the boxes
    // told.
    zarnSetScriptLineSource(ZarnScriptLineSource{
        [&]() -> std::optional<std::wstring> {
          if (given) return std::nullopt;
          return std::wstring(c.line);
        },
        [&]() { given = true; }, [](const std::wstring&) {}, nullptr,
        [&](const ZarnShownBox& box) { shown.push_back(box); }});
    PaintedMessageDialog dialog(dialogTemplate, c.painted);
    dialog.DoModal();
    zarnSetScriptLineSource({});
    // Checked for the untold dialogs as well: they must still be driven by the script, only
    // without a message.
    EXPECT_TRUE(given) << "the dialog took its line";
    if (c.shown.empty()) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, c.shown[0]);
    EXPECT_EQ(shown[0].text, c.shown[1]);
    EXPECT_EQ(shown[0].answer, c.shown[2]);
  }
}

}  // namespace
