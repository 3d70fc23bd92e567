#pragma once
// Shared by the window layer's tests: a fixture that checks every test
// leaves no window behind and no scripted answer unused.
#include <mfc/AfxWin.h>
#include <mfc/DialogScript.h>
#include <mfc/DialogDriver.h>
#include <mfc/Headless.h>
#include <mfc/UserInput.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <win32/Utf16.h>

inline void PrintTo(const CStringW& text, std::ostream* out) { *out << '"' << zarnToUtf8(text.GetString()) << '"'; }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_windowsBefore = zarnWindowCount();
    zarnClearModalHandlers();
    zarnClearModalRecords();
    zarnClearMessageBoxAnswers();
    zarnClearMessageBoxRecords();
    zarnClearDockingEvents();
    zarnReleaseAllKeys();
  }
  void TearDown() override {
    zarnPumpMessages();
    EXPECT_EQ(zarnWindowCount(), m_windowsBefore) << "a test left windows behind";
    EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "a queued dialog answer was not used";
    zarnClearModalHandlers();
    zarnRunIdle();
  }

  // A plain top-level window for controls to live in.
  static HWND makeTopLevel(int width = 400, int height = 300) {
    return ::CreateWindowExW(0, L"AfxWnd", L"top", WS_POPUP | WS_VISIBLE, 100, 100, width, height, nullptr, nullptr,
                             nullptr, nullptr);
  }

 private:
  size_t m_windowsBefore = 0;
};

// A window that logs what reaches it, by name, in order.
class LoggingWnd : public CWnd {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void note(const std::string& what) {
    if (log) log->push_back(name + ":" + what);
  }
};
