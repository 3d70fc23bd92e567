// The classes of sculptor's command table, made and run in-process.
#include "ExpectedCommandRows.h"

#include <sculptor/frame/CommandTable.h>

#include <host/Host.h>
#include <host/Zarn.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <set>
#include <string>

namespace {

// The factories hand out raw RxCommand pointers that the caller owns. With this deleter CommandPtr
// frees each one at the end of its scope, even when a failing ASSERT leaves the test early.
struct DeleteCommand {
  void operator()(RxCommand* command) const { delete command; }
};
using CommandPtr = std::unique_ptr<RxCommand, DeleteCommand>;

TEST(CommandClasses, TheTableHoldsTheProductsRowsInOrder) {
  const SculptorCommandTable table = sculptorCommands();
  // A failed size check has to stop the test here, because the loop indexes both tables up to
  // kExpectedCommandCount and would run past the end of a shorter command table.
  ASSERT_EQ(table.size, kExpectedCommandCount);
  for (size_t i = 0; i < kExpectedCommandCount; ++i) {
    const SculptorCommand& row = table.rows[i];
    const ExpectedCommandRow& expected = kExpectedCommandRows[i];
    EXPECT_STREQ(row.globalName, expected.globalName) << "row " << i + 1;
    EXPECT_EQ(row.localNameId, expected.localNameId) << expected.globalName;
    EXPECT_EQ(row.flags, expected.flags) << expected.globalName;
  }
}

TEST(CommandClasses, EveryRowMakesACommandOfItsOwnClass) {
  // Holds the descriptors met so far. An insert whose second is false means an earlier row's
  // command already had that descriptor, so two rows make the same class.
  std::set<const RxCommandDesc*> descriptors;
  for (const SculptorCommand& row : sculptorCommands()) {
    ASSERT_NE(row.factory, nullptr) << row.globalName;
    ASSERT_NE(row.entry, nullptr) << row.globalName;
    CommandPtr command(row.factory());
    ASSERT_NE(command, nullptr) << row.globalName;
    EXPECT_TRUE(command->IsKindOf(RxCommand::CmdDesc())) << row.globalName;
    EXPECT_NE(command->GetDesc(), RxCommand::CmdDesc()) << row.globalName;
    EXPECT_TRUE(descriptors.insert(command->GetDesc()).second) << row.globalName << " shares a class";
    EXPECT_STREQ(command->groupName(), L"ZARN_COMMAND_GROUP");
  }
}

TEST(CommandClasses, DescriptorsNameTheClasses) {
  const SculptorCommandTable table = sculptorCommands();
  struct Case {
    size_t row;
    const wchar_t* className;
  };
  // The indexes count from 0, while the first test's failure messages count rows from 1, so index
  // 38 here is "row 39" there.
  const Case cases[] = {{0, L"CKvBoxCmd"},          {3, L"CCylinderCmd"},        {38, L"Mirror3dCmd"},
                        {46, L"CJwCharmerEdge"},    {48, L"CKvSubInterfereCmd"}, {64, L"CDdvPointCmd"},
                        {67, L"CJwPointCloudManagerCmd"}};
  for (const Case& c : cases) {
    CommandPtr command(table.rows[c.row].factory());
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->GetDesc()->name, c.className);
    EXPECT_EQ(command->GetDesc()->parent, RxCommand::CmdDesc());
  }
}

class CommandEntryRun : public ::testing::Test {
 protected:
  ZarnSession session;
};

TEST_F(CommandEntryRun, ItsEntryDoesNothingWithoutACommandManager) {
  // The check below means something only while no manager exists, so that is asserted before the
  // entry runs.
  ASSERT_EQ(RxCmdManager::instancePtr(), nullptr);
  sculptorCommands().rows[0].entry();
  EXPECT_EQ(zarnCommandLine().text(), L"");
}

}  // namespace
