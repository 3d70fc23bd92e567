// light loaded and unloaded as the host does it: its commands with their
// local names, and the other modules' commands left in place at unload.
#include "LightTestSupport.h"

#include <host/ModuleLoader.h>

#include <drawing/EdCommandStack.h>

namespace {

class LightModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { session = std::make_unique<ZarnSession>(); }
  void TearDown() override {
    lightLoader.unloadAll();
    loader.unloadAll();
    session.reset();
  }
  static bool registered(const wchar_t* name) { return !odedRegCmds()->lookupGlobalCmd(name).isNull(); }
  static short lightListState() {
    resbuf value{};
    if (kvedGetVar(L"LIGHTLISTSTATE", &value) != RTNORM || value.restype != RTSHORT) return -99;
    return value.resval.rint;
  }

  std::unique_ptr<ZarnSession> session;
  ZarnModuleLoader loader;
  ZarnModuleLoader lightLoader;  // light alone
};

TEST_F(LightModuleTest, TheCommandsComeAndGoWithTheModule) {
  ASSERT_TRUE(loader.load(L"kitbase"));
  ASSERT_TRUE(lightLoader.load(L"light"));
  for (const wchar_t* name :
       {L"POINTLIGHT", L"SPOTLIGHT", L"TargetPoint", L"WEBLIGHT", L"distantlight", L"FREESPOT", L"FREEWEB", L"Light"}) {
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(name, L"ZARN_COMMAND_GROUP");
    ASSERT_FALSE(command.isNull());
    EXPECT_EQ(command->localName(), OdString(name));
    EXPECT_EQ(command->flags(), 0);
  }
  EXPECT_EQ(lightListState(), 0);
  lightLoader.unloadAll();
  EXPECT_FALSE(registered(L"POINTLIGHT"));
  EXPECT_EQ(lightListState(), -99) << "gone with the module";
  // Loaded again: the variable is there once more.
  ASSERT_TRUE(lightLoader.load(L"light"));
  EXPECT_EQ(lightListState(), 0);
}

TEST_F(LightModuleTest, UnloadingLightLeavesTheCommandsOfTheOtherModules) {
  ASSERT_TRUE(loader.load(L"kitbase"));
  ASSERT_TRUE(loader.load(L"material"));
  ASSERT_TRUE(lightLoader.load(L"light"));
  lightLoader.unloadAll();
  EXPECT_FALSE(registered(L"SPOTLIGHT"));
  EXPECT_TRUE(registered(L"MaterialAssign"));
  // Loaded again, light registers on the manager that is still there.
  ASSERT_TRUE(lightLoader.load(L"light"));
  EXPECT_TRUE(registered(L"SPOTLIGHT"));
}

}  // namespace
