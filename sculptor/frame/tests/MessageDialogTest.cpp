// sculptor's message dialog, driven headlessly as a person would: its
// layout after the first paint, the check box, and the default button.
#include <sculptor/frame/dialogs/KvMessageDlg.h>

#include <host/Host.h>
#include <host/Zarn.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The message font's cell is 15 pixels high and 8 wide.
constexpr int kLineHeight = 15;
// The expected heights are sums of these pixel values: one line with an icon takes 10 + 15 + 30 +
// 35 = 90.
constexpr int kTopMargin = 10;
constexpr int kBand = 35;

// A snapshot of the dialog taken while it is on screen, since its windows are gone once DoModal
// returns. The window handles are kept just to be compared with each other, not to be used
// afterwards.
struct Shown {
  CRect client;
  CRect ok, cancel, check;
  bool okVisible = false, checkVisible = false;
  UINT okStyle = 0, cancelStyle = 0, holderStyle = 0;
  bool holderVisible = true;
  HWND focus = nullptr;
  HWND okWindow = nullptr, cancelWindow = nullptr, checkWindow = nullptr;
  std::wstring title, okText, cancelText, checkText;
};

// GetWindowRect answers in screen coordinates; converted to the dialog's client area, the result
// can be compared with its client rectangle.
CRect childRect(CDialog& dialog, int id) {
  CRect rect;
  ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, id), &rect);
  dialog.ScreenToClient(&rect);
  return rect;
}

// Runs the dialog; `act` works it after its first paint, then OK ends it
// (Cancel when OK is hidden).
Shown runDialog(CKvMessageDlg& dialog, INT_PTR expected, const std::function<void(ZarnDialogDriver&)>& act = {}) {
  // The handler must be queued before DoModal, which doesn't return until the handler has ended
  // the dialog. That is also why it can capture shown and act by reference.
  Shown shown;
  zarnQueueModalHandler([&](CDialog& live) {
    ZarnDialogDriver driver(live);
    live.GetClientRect(&shown.client);
    shown.ok = childRect(live, IDOK);
    shown.cancel = childRect(live, IDCANCEL);
    shown.check = childRect(live, CKvMessageDlg::kCheckBoxId);
    shown.okVisible = driver.visible(IDOK);
    shown.checkVisible = driver.visible(CKvMessageDlg::kCheckBoxId);
    shown.okWindow = driver.item(IDOK);
    shown.cancelWindow = driver.item(IDCANCEL);
    shown.checkWindow = driver.item(CKvMessageDlg::kCheckBoxId);
    // The button type shares the style word with other flags such as visibility, so it is masked
    // out before it is compared.
    shown.okStyle = ::GetWindowLongW(shown.okWindow, GWL_STYLE) & BS_TYPEMASK;
    shown.cancelStyle = ::GetWindowLongW(shown.cancelWindow, GWL_STYLE) & BS_TYPEMASK;
    const HWND holder = driver.item(CKvMessageDlg::kDefaultHolderId);
    shown.holderStyle = ::GetWindowLongW(holder, GWL_STYLE) & BS_TYPEMASK;
    shown.holderVisible = ::IsWindowVisible(holder) != FALSE;
    shown.focus = ::GetFocus();
    CString text;
    live.GetWindowText(text);
    shown.title = text.GetString();
    shown.okText = driver.text(IDOK).GetString();
    shown.cancelText = driver.text(IDCANCEL).GetString();
    shown.checkText = driver.text(CKvMessageDlg::kCheckBoxId).GetString();
    // Runs after the snapshot, so the returned values show the dialog as it first appeared and not
    // what act changed.
    if (act) act(driver);
    if (shown.okVisible)
      driver.ok();
    else
      driver.cancel();
  });
  // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
  EXPECT_EQ(dialog.DoModal(), expected);
  return shown;
}

class MessageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The system icons are shared and live for the process: made before
    // counting, they are not what a dialog leaves behind.
    for (LPCWSTR icon : {IDI_WARNING, IDI_INFORMATION, IDI_QUESTION, IDI_ERROR})
      ::LoadIconW(nullptr, icon);
    gdiObjectsBefore = zarnGdiObjectCount();
  }
  void TearDown() override {
    // Drops a handler that a failed test never used, so that it can't drive a dialog of the next
    // test.
    zarnClearModalHandlers();
    EXPECT_EQ(zarnGdiObjectCount(), gdiObjectsBefore) << "a GDI object was left behind";
  }

  ZarnSession session;
  int gdiObjectsBefore = 0;
};

TEST_F(MessageDialogTest, TextsAndTheDefaultLayoutWithAnIcon) {
  Shown shown;
  {
    // The inner block destroys the dialog before the checks, which work on the snapshot alone.
    CKvMessageDlg dialog;
    dialog.setTitle(L"Mesh");
    dialog.addMessageLine(L"Too many faces.");
    shown = runDialog(dialog, IDOK);
  }
  EXPECT_EQ(shown.title, L"Mesh");
  EXPECT_EQ(shown.okText, L"确定");
  EXPECT_EQ(shown.cancelText, L"取消");
  // One line, then 30 pixels below it for the icon, then the button band.
  EXPECT_EQ(shown.client.Height(), kTopMargin + kLineHeight + 30 + kBand);
  EXPECT_EQ(shown.cancel.right, shown.client.right - 5);
  EXPECT_EQ(shown.cancel.bottom, shown.client.bottom - 5);
  // The buttons are placed from the right edge: Cancel ends 5 pixels short of it, and OK ends 2
  // pixels before Cancel starts.
  EXPECT_EQ(shown.ok.right, shown.cancel.left - 2);
  EXPECT_EQ(shown.ok.top, shown.cancel.top);
  EXPECT_EQ(shown.ok.Size(), shown.cancel.Size());
  EXPECT_TRUE(shown.okVisible);
  EXPECT_FALSE(shown.checkVisible) << "hidden unless asked for";
  EXPECT_FALSE(shown.holderVisible);
  EXPECT_EQ(shown.okStyle, static_cast<UINT>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(shown.holderStyle, static_cast<UINT>(BS_PUSHBUTTON));
  EXPECT_EQ(shown.focus, shown.okWindow);
}

TEST_F(MessageDialogTest, ThePlainLayoutLeavesTwiceTheGapBelowEveryLine) {
  Shown shown;
  {
    CKvMessageDlg dialog;
    dialog.setPlainLayout();
    dialog.addMessageLine(L"First.");
    dialog.addMessageLine(L"Second.");
    shown = runDialog(dialog, IDOK);
  }
  // 10 + 15 + 10 + 15 + 10 + 35 = 95. With an icon the last gap is 30 instead of 10, which would
  // give 115.
  EXPECT_EQ(shown.client.Height(), kTopMargin + kLineHeight + 10 + kLineHeight + 10 + kBand);
}

TEST_F(MessageDialogTest, ALongLineWrapsAndTheDialogGrows) {
  // The text runs from 50 to 10 pixels short of the right edge; words of
  // four letters and a space: 7 of them fill a line of 288 pixels.
  std::wstring words;
  for (int i = 0; i < 21; ++i) words += L"abcd ";
  Shown shown;
  {
    CKvMessageDlg dialog;
    dialog.addMessageLine(words.c_str());
    dialog.addMessageLine(L"Short.");
    shown = runDialog(dialog, IDOK);
  }
  // 50 pixels on the left and 10 on the right are not available to the text.
  const int textWidth = shown.client.Width() - 60;
  // A word and its space take five cells of 8 pixels, but the space after the last word needn't
  // fit, hence the extra cell. For 288 pixels: 36 + 1 = 37 cells, and 37 / 5 gives 7 words.
  const int wordsPerLine = (textWidth / 8 + 1) / 5;
  // Rounds up, so a part-filled last line counts: with 7 words to a line, (21 + 6) / 7 = 3 lines.
  const int lines = (21 + wordsPerLine - 1) / wordsPerLine;
  // If the dialog were wide enough for all the words on one line, the height below would say
  // nothing about wrapping.
  ASSERT_GT(lines, 1);
  EXPECT_EQ(shown.client.Height(), kTopMargin + lines * kLineHeight + 10 + kLineHeight + 30 + kBand);
  EXPECT_EQ(shown.check.bottom, shown.client.bottom - 5) << "the check box moves down with the band";
}

TEST_F(MessageDialogTest, TheCheckBoxStateIsKeptAfterTheDialogCloses) {
  CKvMessageDlg dialog;
  dialog.showCheckBox();
  dialog.setCheckText(L"Do not show again");
  dialog.addMessageLine(L"Note.");
  // Three clicks go from unchecked to checked, back, and to checked again. The odd number leaves a
  // state that differs from the starting one, so isChecked() can't pass by returning its initial
  // value.
  const Shown shown = runDialog(dialog, IDOK, [](ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.checkState(CKvMessageDlg::kCheckBoxId), static_cast<UINT>(BST_UNCHECKED));
    driver.click(CKvMessageDlg::kCheckBoxId);
    driver.click(CKvMessageDlg::kCheckBoxId);
    driver.click(CKvMessageDlg::kCheckBoxId);
  });
  EXPECT_TRUE(shown.checkVisible);
  EXPECT_EQ(shown.checkText, L"Do not show again");
  EXPECT_EQ(dialog.isChecked(), 1);

  // Shown again, the check mark follows the kept state.
  runDialog(dialog, IDOK, [](ZarnDialogDriver& driver) {
    EXPECT_EQ(driver.checkState(CKvMessageDlg::kCheckBoxId), static_cast<UINT>(BST_CHECKED));
    driver.click(CKvMessageDlg::kCheckBoxId);
  });
  // One click on the box that came up checked clears it, and the dialog object now holds that
  // state.
  EXPECT_EQ(dialog.isChecked(), 0);
}

// With OK hidden, runDialog ends the dialog through Cancel, so IDCANCEL is expected. The default
// style and the focus both have to be on Cancel as well.
TEST_F(MessageDialogTest, WithoutOkCancelIsTheDefaultButton) {
  Shown shown;
  {
    CKvMessageDlg dialog;
    dialog.hideOkButton();
    dialog.setCancelText(L"Close");
    dialog.addMessageLine(L"Nothing to do.");
    shown = runDialog(dialog, IDCANCEL);
  }
  EXPECT_FALSE(shown.okVisible);
  EXPECT_EQ(shown.cancelText, L"Close");
  EXPECT_EQ(shown.cancelStyle, static_cast<UINT>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(shown.focus, shown.cancelWindow);
}

TEST_F(MessageDialogTest, ClosingTheWindowCancels) {
  CKvMessageDlg dialog;
  dialog.addMessageLine(L"Closed by its box.");
  // Queued directly instead of through runDialog, which would end the dialog with a button.
  zarnQueueModalHandler([](CDialog& live) { live.SendMessage(WM_CLOSE); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
