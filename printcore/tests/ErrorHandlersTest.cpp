// The error handlers' fixed answers, their message box, and the lock that
// is not implemented.
#include "PrintcoreTestSupport.h"

#include <printcore/engine/ErrorHandlers.h>

#include <mfc/WinUser.h>
#include <drawing/OdError.h>

#include <functional>
#include <memory>

namespace {

// Each TEST_P below runs twice, with false for the plain handler and true for the logging one, so
// a difference between the two shows up as one failing run.
class ErrorHandlers : public PrintcoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The plain handler, or the logging one (which answers alike).
  std::unique_ptr<KvPlPlotErrorHandler> handler() const {
    if (GetParam()) return std::make_unique<KvPlPlotLoggingErrorHandler>(nullptr);
    return std::make_unique<KvPlPlotErrorHandler>();
  }
};

TEST_P(ErrorHandlers, AnswerTheirFixedValuesSlotBySlot) {
  auto h = handler();
  const wchar_t* text = L"text";
  EXPECT_EQ(h->warning(1, 2, text, text, text), KvPlPlotErrorHandler::kIgnore);
  EXPECT_EQ(h->error(1, 2, text, text, text), KvPlPlotErrorHandler::kIgnore);
  EXPECT_EQ(h->ariError(1, 2, nullptr, nullptr, nullptr), KvPlPlotErrorHandler::kIgnore);
  // Pins the number itself: a renumbered enum would still pass the three checks above, which
  // compare names.
  EXPECT_EQ(static_cast<int>(KvPlPlotErrorHandler::kIgnore), 2);
  EXPECT_FALSE(h->takeResponsibility(KvPlPlotErrorHandler::kReporter));
  EXPECT_FALSE(h->setLogHandle(L"/tmp/plot.log"));
  // Both setters get true, so reading false afterwards proves the value was dropped; setting false
  // would prove nothing.
  h->setQuietMode(true);
  h->setLogMode(true);
  EXPECT_FALSE(h->quietMode()) << "the setters keep nothing";
  EXPECT_FALSE(h->logMode());
  for (const wchar_t* title : {h->warningTitle(), h->severeTitle(), h->errorTitle(), h->ariTitle(),
                               h->terminalTitle(), h->infoTitle()})
    EXPECT_EQ(title, nullptr);
  // These calls return nothing to check. They are made so that the empty list of message boxes at
  // the end means something.
  h->infoMessage(text);
  h->info(1, 2, text, text, text);
  h->severeError(1, 2, text, text, text);
  h->terminalError(1, 2, text, text, text);
  h->logMessage(text, text);
  EXPECT_TRUE(zarnMessageBoxRecords().empty()) << "only messageBox shows something";
}

TEST_P(ErrorHandlers, MessageBoxShowsTheHostsCaptionAndOkOnly) {
  auto h = handler();
  // The queued answer differs from the IDNO passed as the last argument, so the IDOK that comes
  // back must be the box's own.
  zarnQueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(h->messageBox(L"Paper jam", L"Ignored caption", MB_YESNOCANCEL | MB_ICONERROR, IDNO), IDOK);
  const auto records = zarnMessageBoxRecords();
  // An ASSERT, because the lines below index the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, L"Paper jam");
  EXPECT_EQ(records[0].caption, L"Tessarix");
  EXPECT_EQ(records[0].type, static_cast<UINT>(MB_OK));
}

INSTANTIATE_TEST_SUITE_P(Handlers, ErrorHandlers, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Logging" : "Plain"); });

TEST_F(PrintcoreTest, TheLockIsNotImplemented) {
  KvPlPlotErrorHandler handler;
  KvPlPlotErrorHandlerLock empty;
  KvPlPlotErrorHandlerLock given(&handler, L"job");
  KvPlPlotErrorHandler* out = nullptr;
  const std::vector<std::function<void()>> calls = {
      [&] { given.lock(&handler, L"job"); }, [&] { given.unLock(&handler); }, [&] { empty.status(); },
      [&] { given.getErrorHandler(out); },   [&] { empty.appName(); },
  };
  // Each call has its own try, so one exception does not keep the remaining calls from being made.
  for (const auto& call : calls) {
    try {
      call();
      // Reached only when the call returned normally. An exception of another type leaves the loop
      // and fails the test.
      ADD_FAILURE() << "no exception";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eNotImplementedYet);
    }
  }
}

}  // namespace
