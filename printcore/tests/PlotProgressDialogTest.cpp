// The plot progress dialog on its own thread: what the plotting thread
// reads and sets through its interface, the Cancel button, the creeping
// timer, and destroy waiting for the window and the thread to go.
#include <printcore/engine/PlotProgressDialog.h>

#include <mfc/Headless.h>
#include <drawing/ResBuf.h>
#include <win32/Threads.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Drives the plot progress dialog from the test's thread while the window lives on another. The
// fixture creates a dialog, keeps both its interface and its implementation, and destroys it
// afterwards, checking that the number of windows is back where it was. Tests set values through
// the interface and read them back there or from the real controls with window messages. Because
// the timer runs on the dialog's thread, its effects are awaited with the polling helper here,
// whereas destroy and sent messages are checked as soon as they return.
template <class Condition>
bool eventually(Condition condition) {
  // A thousand waits of 5 ms give the condition about five seconds. It is tried once more after
  // the last wait, so a change during that wait still counts.
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// Takes over the string the dialog handed out: the text is copied first and then released with
// odutDelString, so the caller must not use the pointer again. A null pointer reads as "(none)".
std::wstring takeText(OdChar* text) {
  std::wstring copy = text ? text : L"(none)";
  odutDelString(text);
  return copy;
}

std::wstring windowText(HWND window) {
  wchar_t text[128] = L"";
  ::GetWindowTextW(window, text, 128);
  return text;
}

class PlotProgressDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counted before the dialog exists, so that TearDown can tell whether its windows are all
    // gone.
    windowsBefore = zarnWindowCount();
    dialog = kvplCreatePlotProgressDialog(nullptr, false, 1, nullptr, true);
    ASSERT_NE(dialog, nullptr);
    // The interface has no window handle or creep flag, so the tests need the implementation class
    // as well.
    impl = dynamic_cast<KvPlPlotProgressImpDialog*>(dialog);
    ASSERT_NE(impl, nullptr);
  }
  void TearDown() override {
    // Null when creation failed or when a test has already destroyed the dialog; destroy is then
    // skipped.
    if (dialog) dialog->destroy();
    EXPECT_EQ(zarnWindowCount(), windowsBefore) << "the dialog's windows are gone";
  }

  HWND item(int id) const { return ::GetDlgItem(impl->m_hWnd, id); }
  // SendMessage returns only after the dialog's thread has handled the message, so the position
  // needs no polling.
  int barPosition() const { return static_cast<int>(::SendMessageW(item(2031), PBM_GETPOS, 0, 0)); }

  size_t windowsBefore = 0;
  KvPlPlotProgressDialog* dialog = nullptr;
  KvPlPlotProgressImpDialog* impl = nullptr;
};

TEST_F(PlotProgressDialogTest, ItOpensAtZeroOfZeroToHundredWithCancelShown) {
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(windowText(impl->m_hWnd), L"打印作业进度");
  int low = -1, high = -1;
  dialog->getPlotProgressRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  EXPECT_EQ(dialog->plotProgressPos(), 0);
  PBRANGE range{};
  ::SendMessageW(item(2031), PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 0);
  EXPECT_EQ(range.iHigh, 100);
  EXPECT_EQ(barPosition(), 0);
  EXPECT_TRUE(::IsWindowVisible(item(IDCANCEL)));
  EXPECT_FALSE(dialog->isPlotCancelled());
  EXPECT_FALSE(dialog->onBeginPlot());
  EXPECT_FALSE(dialog->isSingleSheetPlot());
}

TEST_F(PlotProgressDialogTest, ThePositionMovesTheBar) {
  dialog->setPlotProgressPos(50);
  EXPECT_EQ(dialog->plotProgressPos(), 50);
  EXPECT_EQ(barPosition(), 50);
  // The new range is only remembered for getPlotProgressRange, which answers 10 and 20. The
  // control goes on running from 0 to 100.
  dialog->setPlotProgressRange(10, 20);
  int low = 0, high = 0;
  dialog->getPlotProgressRange(low, high);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 20);
  PBRANGE range{};
  ::SendMessageW(item(2031), PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iHigh, 100) << "the bar keeps the range it opened with";
}

TEST_F(PlotProgressDialogTest, CancelSetsStatusTwoAndTheCallerCanClearIt) {
  ::SendMessageW(impl->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(item(IDCANCEL)));
  // The click was sent, not posted, so the status is already set when this line runs.
  EXPECT_TRUE(dialog->isPlotCancelled());
  EXPECT_EQ(dialog->plotCancelStatus(), KvPlPlotProgress::kPlotCanceledByCancelAllButton);
  dialog->setPlotCancelStatus(KvPlPlotProgress::kPlotContinue);
  EXPECT_FALSE(dialog->isPlotCancelled());
  dialog->setPlotCancelStatus(KvPlPlotProgress::kPlotCanceledByCaller);
  EXPECT_TRUE(dialog->isPlotCancelled());
  // The count value that ends the enumeration can be stored too, and does not read as cancelled.
  dialog->setPlotCancelStatus(KvPlPlotProgress::kPlotCancelStatusCount);
  EXPECT_FALSE(dialog->isPlotCancelled());
}

struct MessageCase {
  const char* name;
  KvPlPlotProgressDialog::PlotMSGIndex index;
  int control;  // 0: the caption; -1: no window
};

// Lets googletest print the case's name in a failure message in place of the bytes of the struct.
void PrintTo(const MessageCase& value, std::ostream* out) { *out << value.name; }

class PlotMessageTest : public PlotProgressDialogTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PlotMessageTest, EachIndexReachesItsWindowOrNothing) {
  const MessageCase& param = GetParam();
  const std::wstring captionBefore = windowText(impl->m_hWnd);
  // True is returned even for an index that no window shows, so the result does not tell whether
  // anything was displayed.
  EXPECT_TRUE(dialog->setPlotMsgString(param.index, L"Layout1"));
  OdChar* text = nullptr;
  EXPECT_TRUE(dialog->getPlotMsgString(param.index, text));
  if (param.control < 0) {
    // The getter returned true as well, yet the pointer is still the null it started with. A
    // caller has to test the text, not only the result.
    EXPECT_EQ(text, nullptr) << "left unwritten";
    EXPECT_EQ(windowText(impl->m_hWnd), captionBefore);
    return;
  }
  EXPECT_EQ(takeText(text), L"Layout1");
  // Control 0 stands for the dialog window itself, whose text is the caption.
  const HWND window = param.control == 0 ? impl->m_hWnd : item(param.control);
  EXPECT_EQ(windowText(window), L"Layout1");
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, PlotMessageTest,
    ::testing::Values(MessageCase{"Caption", KvPlPlotProgressDialog::kDialogTitle, 0},
                      MessageCase{"SheetName", KvPlPlotProgressDialog::kSheetName, 2108},
                      MessageCase{"SheetProgressCaption", KvPlPlotProgressDialog::kSheetProgressCaption, 2107},
                      MessageCase{"CancelButton", KvPlPlotProgressDialog::kCancelSheetBtnMsg, IDCANCEL},
                      MessageCase{"ToolTipIgnored", KvPlPlotProgressDialog::kSheetNameToolTip, -1},
                      MessageCase{"StatusIgnored", KvPlPlotProgressDialog::kStatus, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotProgressDialogTest, TheStatusLineIsSetAndCopied) {
  EXPECT_TRUE(dialog->setStatusMsgString(L"正在打印第 1 页"));
  OdChar* text = nullptr;
  EXPECT_TRUE(dialog->getStatusMsgString(text));
  EXPECT_EQ(takeText(text), L"正在打印第 1 页");
}

TEST_F(PlotProgressDialogTest, SheetOperationsDoNothing) {
  // 7 and 8 are markers: finding them unchanged shows that the getter does not write to its
  // arguments, even after a range of 1 to 2 was set.
  int low = 7, high = 8;
  dialog->setSheetProgressRange(1, 2);
  dialog->getSheetProgressRange(low, high);
  EXPECT_EQ(low, 7);
  EXPECT_EQ(high, 8);
  dialog->setSheetCancelStatus(KvPlPlotProgress::kSheetCanceledByCaller);
  EXPECT_FALSE(dialog->isSheetCancelled());
  EXPECT_EQ(dialog->sheetCancelStatus(), KvPlPlotProgress::kSheetContinue);
  dialog->setSheetProgressPos(5);
  EXPECT_EQ(dialog->sheetProgressPos(), 0);
}

TEST_F(PlotProgressDialogTest, ItHidesAndShows) {
  EXPECT_TRUE(dialog->setIsVisible(false));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(dialog->setIsVisible(true));
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PlotProgressDialogTest, TheCreepingBarStopsOneShortUntilTheFlagIsCleared) {
  dialog->setPlotProgressPos(90);
  // The flag is set before the timer starts, so that no tick can run past the holding point first.
  impl->setCreep(true);
  ::SetTimer(impl->m_hWnd, KvPlPlotProgressImpDialog::kCreepTimer, 10, nullptr);
  // From 90 the ticks move the position up to 99, one short of the range's end at 100, and it
  // waits there.
  ASSERT_TRUE(eventually([&] { return dialog->plotProgressPos() == 99; }));
  // Room for several ticks of the 10 ms timer, each of which could have moved the position on.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(dialog->plotProgressPos(), 99) << "held while the flag is set";
  impl->setCreep(false);
  // With the flag cleared the position passes 100 and ends at 101, where the timer is killed. The
  // control cannot follow beyond its own upper limit of 100.
  ASSERT_TRUE(eventually([&] { return dialog->plotProgressPos() == 101; }));
  EXPECT_FALSE(zarnHasTimer(impl->m_hWnd, KvPlPlotProgressImpDialog::kCreepTimer)) << "killed at the end";
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(dialog->plotProgressPos(), 101);
  EXPECT_EQ(barPosition(), 100) << "the bar stops at its end";
}

TEST_F(PlotProgressDialogTest, DestroyReturnsOnceTheWindowIsGone) {
  // The handle is saved first, as impl is not to be used once the dialog is destroyed.
  const HWND window = impl->m_hWnd;
  dialog->destroy();
  // Keeps TearDown from destroying the dialog a second time.
  dialog = nullptr;
  EXPECT_FALSE(::IsWindow(window));
}

TEST(PlotProgressDialogStartTest, WithoutCancelTheButtonIsHidden) {
  KvPlPlotProgressDialog* dialog = kvplCreatePlotProgressDialog(nullptr, true, 3, nullptr, false);
  ASSERT_NE(dialog, nullptr);
  auto* impl = dynamic_cast<KvPlPlotProgressImpDialog*>(dialog);
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(impl->m_hWnd, IDCANCEL)));
  dialog->destroy();
}

TEST(PlotProgressDialogStartTest, AThreadThatCannotStartGivesNullAtOnce) {
  zarnFailNextThreadCreations(1);
  EXPECT_EQ(kvplCreatePlotProgressDialog(nullptr, false, 1, nullptr, true), nullptr);
  // The single prepared failure was used up by the first call, so this one needs no reset, and the
  // failed start has left nothing behind that blocks it.
  KvPlPlotProgressDialog* dialog = kvplCreatePlotProgressDialog(nullptr, false, 1, nullptr, true);
  ASSERT_NE(dialog, nullptr) << "the next one starts";
  dialog->destroy();
}

TEST(PlotProgressDialogStartTest, AFailedWindowGivesNullAndEndsItsThread) {
  const size_t before = zarnWindowCount();
  zarnFailNextWindowCreations(1);
  EXPECT_EQ(kvplCreatePlotProgressDialog(nullptr, false, 1, nullptr, true), nullptr);
  // Equal counts show that the failed creation left no window behind.
  EXPECT_EQ(zarnWindowCount(), before);
}

}  // namespace
