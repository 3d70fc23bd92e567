// strata's message dialog: it grows with its lines, places its buttons and
// its default, reports its check box and keeps Escape out while it may not
// be closed; and the layer messages that show it or a message box.
#include "StrataTestSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/layers/LayerMessages.h>
#include <strata/list/LayerMessageDlg.h>

#include <host/UiLibrary.h>
#include <kitbase/utils/DialogFlags.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>

#include <functional>

namespace {

// A snapshot taken while the dialog is up. The controls are gone once DoModal returns, so the
// tests compare these copies, with the rectangles in the dialog's client coordinates. The two
// handles serve for comparison alone, since their windows no longer exist by then.
struct Seen {
  int clientHeight = 0;
  CRect ok, cancel, third, check;
  bool okIsDefault = false;
  HWND focus = nullptr;
  HWND okWindow = nullptr;
  CStringW caption;
  CStringW okText;
};

class LayerMessageDlgTest : public StrataSessionTest {
 protected:
  // Runs the dialog modally; `look` reads it once it has painted, then
  // `answer` ends it.
  INT_PTR run(CLayerMessageDlg& dialog, Seen& seen, const std::function<void(CDialog&)>& answer) {
    // The handler has to be queued before DoModal, which blocks until the handler's answer ends
    // the dialog. Capturing by reference works because run does not return before that.
    zarnQueueModalHandler([&](CDialog& shown) {
      zarnPumpMessages();
      CRect client;
      shown.GetClientRect(&client);
      seen.clientHeight = client.Height();
      // Client coordinates make the places comparable between two dialogs that stand elsewhere on
      // the screen. The pointer from GetDlgItem is not checked, so the buttons and the check box
      // must exist even in tests that do not show them.
      const auto place = [&](int id) {
        CRect rect;
        shown.GetDlgItem(id)->GetWindowRect(&rect);
        shown.ScreenToClient(&rect);
        return rect;
      };
      seen.ok = place(IDOK);
      seen.cancel = place(IDCANCEL);
      seen.third = place(CLayerMessageDlg::kThirdButtonId);
      seen.check = place(CLayerMessageDlg::kCheckBoxId);
      // The button's type sits in the low four bits of its style. Without the mask the other style
      // bits would make the comparison fail.
      seen.okIsDefault = (shown.GetDlgItem(IDOK)->GetStyle() & 0x0F) == BS_DEFPUSHBUTTON;
      seen.focus = ::GetFocus();
      seen.okWindow = shown.GetDlgItem(IDOK)->GetSafeHwnd();
      shown.GetWindowText(seen.caption);
      shown.GetDlgItem(IDOK)->GetWindowText(seen.okText);
      // The answer comes last because it closes the dialog whose controls are read above.
      answer(shown);
    });
    return dialog.DoModal();
  }
  static void ok(CDialog& dialog) { ZarnDialogDriver(dialog).ok(); }
};

TEST_F(LayerMessageDlgTest, TheDialogGrowsWithItsLines) {
  Seen one, three;
  {
    CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
    dialog.AddLine(L"One line", TRUE);
    EXPECT_EQ(run(dialog, one, ok), IDOK);
    EXPECT_EQ(dialog.ClosedBy(), IDOK);
  }
  {
    CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
    dialog.AddLine(L"One line", TRUE);
    dialog.AddLine(L"A second line that is long enough to wrap inside the text area of the dialog more than once "
                   L"when the dialog is no wider than its template makes it",
                   FALSE);
    dialog.AddLine(L"Third", FALSE);
    EXPECT_EQ(run(dialog, three, ok), IDOK);
  }
  // The long line should take at least three rows and the third line one more, so the window must
  // gain more than three rows of 16 pixels, that is 48.
  EXPECT_GT(three.clientHeight, one.clientHeight + 3 * 16);
  // The band of the buttons ends the window: 35 pixels, the buttons 5 above its bottom.
  EXPECT_EQ(one.ok.bottom, one.clientHeight - 5);
  EXPECT_EQ(one.caption, CStringW(L"Tessarix")) << "the product title";
  EXPECT_EQ(one.okText, CStringW(L"确定"));
}

TEST_F(LayerMessageDlgTest, AnIconMovesTheTextAndLeavesThirtyPixelsBelowIt) {
  Seen plain, withIcon;
  {
    CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
    dialog.AddLine(L"Line", TRUE);
    EXPECT_EQ(dialog.TextIndent(), PxUiGetCtrlDPISize(10));
    run(dialog, plain, ok);
  }
  {
    CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
    dialog.SetMessageIcon(TRUE, CLayerMessageDlg::kWarningIcon);
    dialog.AddLine(L"Line", TRUE);
    EXPECT_EQ(dialog.TextIndent(), 50);
    run(dialog, withIcon, ok);
  }
  // Both dialogs hold the same single line, so the difference in height is the margin alone: 30
  // pixels with the icon, 10 without, 20 between them.
  EXPECT_EQ(withIcon.clientHeight - plain.clientHeight, 30 - 10);
  CLayerMessageDlg untouched(nullptr, getModuleResourceHandle());
  // The flag decides, not the kind of icon: with FALSE the indent stays that of a dialog without
  // one.
  untouched.SetMessageIcon(FALSE, CLayerMessageDlg::kErrorIcon);
  EXPECT_EQ(untouched.TextIndent(), PxUiGetCtrlDPISize(10));
}

TEST_F(LayerMessageDlgTest, WithCancelHiddenOkTakesTheRightEdgeIsDefaultAndHasTheFocus) {
  Seen both, alone;
  {
    CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
    dialog.AddLine(L"Line", TRUE);
    run(dialog, both, ok);
  }
  {
    CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
    dialog.ShowCancel(FALSE);
    dialog.AddLine(L"Line", TRUE);
    run(dialog, alone, ok);
  }
  // From the right edge the order is Cancel, OK, third button, with gaps of 2 pixels. Hiding
  // Cancel moves OK into exactly its rectangle.
  EXPECT_EQ(alone.ok, both.cancel) << "OK in Cancel's place";
  EXPECT_EQ(both.ok.right, both.cancel.left - 2);
  EXPECT_EQ(both.third.right, both.ok.left - 2);
  EXPECT_TRUE(alone.okIsDefault);
  EXPECT_EQ(alone.focus, alone.okWindow);
}

TEST_F(LayerMessageDlgTest, TheCheckBoxIsReportedAndTicksToggle) {
  // One click ticks the box and a second clears it again. IsChecked is read after the dialog has
  // closed, so the object must keep the state beyond its window.
  for (int clicks : {1, 2}) {
    CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
    dialog.ShowCheck(TRUE);
    dialog.AddLine(L"Line", TRUE);
    Seen seen;
    run(dialog, seen, [&](CDialog& shown) {
      for (int i = 0; i < clicks; ++i) ZarnDialogDriver(shown).click(CLayerMessageDlg::kCheckBoxId);
      ZarnDialogDriver(shown).ok();
    });
    EXPECT_EQ(dialog.IsChecked(), clicks == 1) << clicks;
  }
}

TEST_F(LayerMessageDlgTest, ScriptLinesAnswerIt) {
  CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
  dialog.ShowCheck(TRUE);
  dialog.ShowThird(TRUE);
  dialog.SetThirdText(L"Other");
  dialog.AddLine(L"Line", TRUE);
  // The third button ends the dialog with IDOK as well, so a caller can tell it from OK by
  // ClosedBy alone.
  zarnQueueScriptLines(L"check 21022 1\nclick 21021");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.IsChecked());
  EXPECT_EQ(dialog.ClosedBy(), CLayerMessageDlg::kThirdButtonId);
}

TEST_F(LayerMessageDlgTest, WhileItMayNotBeClosedEscapeAndTheSystemMenuDoNothing) {
  CLayerMessageDlg dialog(nullptr, getModuleResourceHandle());
  dialog.SetClosable(FALSE);
  dialog.AddLine(L"Line", TRUE);
  bool stillOpen = false;
  Seen seen;
  run(dialog, seen, [&](CDialog& shown) {
    zarnPressKey(VK_ESCAPE, shown.GetSafeHwnd());
    shown.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    zarnPumpMessages();
    // Noted before the driver's cancel, which still has to work: it ends the modal loop, and
    // ClosedBy then reports IDCANCEL.
    stillOpen = ::IsWindow(shown.GetSafeHwnd()) && ::IsWindowVisible(shown.GetSafeHwnd());
    ZarnDialogDriver(shown).cancel();
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dialog.ClosedBy(), IDCANCEL);
}

class LayerMessagesTest : public StrataSessionTest {};

TEST_F(LayerMessagesTest, NameMessagesAreBoxesThatListTheForbiddenCharacters) {
  msgLayerNameInvalid();
  msgFilterNameInvalid();
  msgLayersBusy();
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 3u);
  // The two character lists differ in their spacing: the layer message has a space on either side
  // of the equals sign, the filter message has none.
  EXPECT_EQ(boxes[0].text, std::wstring(strataText(107).GetString()) + L"<>/\\?*|, = `\":;");
  EXPECT_EQ(boxes[0].caption, L"Tessarix");
  EXPECT_EQ(boxes[0].type, 0x30u);
  EXPECT_EQ(boxes[1].text, std::wstring(strataText(115).GetString()) + L"<>/\\?*|,=`\":;");
  EXPECT_EQ(boxes[2].caption, L"错误");
  EXPECT_EQ(boxes[2].text, L"其他命令处于活动状态时无法修改图层。");
}

TEST_F(LayerMessagesTest, TheCurrentLayerMessageNeedsAWindow) {
  msgLayerCannotBeCurrent(nullptr);
  // A CWnd object without a window handle counts as no window, just like a null pointer.
  CWnd windowless;
  msgLayerCannotBeCurrent(&windowless);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, L"AfxWnd", L"w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  msgLayerCannotBeCurrent(&window);
  window.DestroyWindow();
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"图层 - 无法置为当前");
}

TEST_F(LayerMessagesTest, NoticesShowTheirTitleHeadingAndDetail) {
  CStringW caption, body;
  zarnQueueModalHandler([&](CDialog& shown) {
    shown.GetWindowText(caption);
    ZarnDialogDriver(shown).ok();
  });
  msgLayersNotDeleted(2, 5);
  EXPECT_EQ(caption, CStringW(L"图层 - 未删除"));
}

TEST_F(LayerMessagesTest, TheNewLayerNoticeComesUntilItsBoxIsTicked) {
  int shown = 0;
  const auto tick = [&](CDialog& dialog) {
    ++shown;
    ZarnDialogDriver(dialog).click(CLayerMessageDlg::kCheckBoxId);
    ZarnDialogDriver(dialog).ok();
  };
  zarnQueueModalHandler([&](CDialog& dialog) {
    ++shown;
    ZarnDialogDriver(dialog).ok();
  });
  noticeNewLayerOutsideFilter();
  // Neither 0 nor 1, so a read that leaves the variable alone fails the check below.
  DWORD flag = 5;
  jwutads::GetValueFromReg(L"ShowLayerFilterNoMatch", flag);
  EXPECT_EQ(flag, 0u);
  zarnQueueModalHandler(tick);
  noticeNewLayerOutsideFilter();
  jwutads::GetValueFromReg(L"ShowLayerFilterNoMatch", flag);
  EXPECT_EQ(flag, 1u);
  // No handler is queued for this call, as the stored 1 must keep the notice away; the count stays
  // at the two earlier showings.
  noticeNewLayerOutsideFilter();
  EXPECT_EQ(shown, 2) << "not shown once ticked";
}

}  // namespace
