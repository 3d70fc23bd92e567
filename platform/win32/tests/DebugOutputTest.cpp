// Debugger messages are kept in order for tests.
#include <win32/DebugOutput.h>

#include <gtest/gtest.h>

TEST(DebugOutput, MessagesAreKeptInOrderUntilCleared) {
  zarnClearDebugOutput();
  OutputDebugStringW(L"first\n");
  OutputDebugStringW(nullptr);
  OutputDebugStringW(L"second");
  EXPECT_EQ(zarnDebugOutput(), (std::vector<std::wstring>{L"first\n", L"second"}));
  zarnClearDebugOutput();
  EXPECT_TRUE(zarnDebugOutput().empty());
}
