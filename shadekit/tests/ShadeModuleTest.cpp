// shadekit loaded and unloaded as the host does it: its five commands with
// their local names and flags, its editor reactor, and nothing left after
// unload.
#include <host/EditorReactor.h>
#include <host/Host.h>
#include <host/ModuleLoader.h>
#include <host/Zarn.h>

#include <drawing/EdCommandStack.h>
#include <drawing/OdAnsiString.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ShadeModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { session = std::make_unique<ZarnSession>(); }
  void TearDown() override {
    loader.unloadAll();
    zarnSetEditorAvailable(true);
    session.reset();
  }

  std::unique_ptr<ZarnSession> session;
  ZarnModuleLoader loader;
};

TEST_F(ShadeModuleTest, TheCommandsAndTheReactorComeWithTheModuleAndGoWithIt) {
  const int reactorsBefore = odedEditor()->reactorCount();
  ASSERT_TRUE(loader.load(L"kitbase"));
  ASSERT_TRUE(loader.load(L"shadekit"));
  const struct {
    const wchar_t* name;
    OdInt32 flags;
  } cases[] = {{L"VSCurrent", 0}, {L"SHADEMODE", 0x40}, {L"VSSave", 0}, {L"HIDE", 0x2010041}, {L"-SHADEMODE", 0x40}};
  for (const auto& c : cases) {
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(c.name, L"ZARN_COMMAND_GROUP");
    ASSERT_FALSE(command.isNull()) << OdAnsiString(OdString(c.name)).c_str();
    EXPECT_EQ(command->localName(), OdString(c.name));
    EXPECT_EQ(command->flags(), c.flags) << OdAnsiString(OdString(c.name)).c_str();
  }
  EXPECT_EQ(odedEditor()->reactorCount(), reactorsBefore + 1);
  loader.unloadAll();
  EXPECT_EQ(odedEditor()->reactorCount(), reactorsBefore);
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"VSCurrent").isNull());
}

// The command manager is shared: shadekit's unload takes its own commands
// only while another module still has some there.
TEST_F(ShadeModuleTest, UnloadingShadekitLeavesTheCommandsOfTheOtherModules) {
  ZarnModuleLoader shadeLoader;
  ASSERT_TRUE(loader.load(L"kitbase"));
  ASSERT_TRUE(loader.load(L"material"));
  ASSERT_TRUE(shadeLoader.load(L"shadekit"));
  shadeLoader.unloadAll();
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"VSCurrent").isNull());
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"MaterialAssign").isNull());
  // Loaded again, shadekit registers on the manager that is still there.
  ASSERT_TRUE(shadeLoader.load(L"shadekit"));
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"HIDE").isNull());
  shadeLoader.unloadAll();
}

TEST_F(ShadeModuleTest, WithoutAnEditorTheModuleKeepsNoReactor) {
  zarnSetEditorAvailable(false);
  ASSERT_TRUE(loader.load(L"kitbase"));
  ASSERT_TRUE(loader.load(L"shadekit"));
  zarnSetEditorAvailable(true);
  EXPECT_EQ(odedEditor()->reactorCount(), 0);
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"HIDE").isNull());
}

}  // namespace
