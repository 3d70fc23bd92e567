// The command registry: one manager at a time, registration on the host's
// command stack, each module taking back its own commands, and taking every
// recorded command back out at release.
#include "SpacekitTestSupport.h"

#include <spacekit/ResourceHandle.h>

#include <host/ui/MainFrame.h>
#include <win32/Module.h>

namespace {

// Manager, scripted body, resource module and command stack are shared by the whole process, so
// TearDown puts back what a test may have changed before the next one starts.
class CmdManagerTest : public SpacekitTest {
 protected:
  void TearDown() override {
    // The body usually captures a test's locals by reference, and those are gone by now.
    ScriptedCmd::body = nullptr;
    EXPECT_EQ(ScriptedCmd::alive, 0) << "every command object deleted";
    RxCommand::SetresourceHandle(nullptr);
    // The shut-down test switches the UI session off; it must be on again for the tests that
    // follow.
    zarnAllowUiSession(true);
    odedRegCmds()->removeGroup(L"LIGHT_GROUP");
    SpacekitTest::TearDown();
  }

  // Makes the manager on first use. A later initInstance keeps the one that exists, so repeated
  // calls in a test reach the same records.
  static RxCmdManager& manager() {
    RxCmdManager::initInstance();
    return RxCmdManager::instance();
  }
  // Uses one name as both global and local name and names no module, so releaseModule does not
  // take such a command back.
  static OdResult registerScripted(const wchar_t* globalName, const wchar_t* group = kGroup, int flags = 0) {
    return manager().registerCmd2(ScriptedCmd::create, ScriptedCmd::entry, group, globalName, globalName, flags);
  }
  // The last argument ties the command to a module, which is what releaseModule goes by.
  static OdResult registerFor(const wchar_t* module, const wchar_t* globalName) {
    return manager().registerCmd2(ScriptedCmd::create, ScriptedCmd::entry, kGroup, globalName, globalName, 0, module);
  }
  static OdEdCommandPtr lookup(const wchar_t* globalName) { return odedRegCmds()->lookupGlobalCmd(globalName); }
};

// Makes getHashValue callable from the test. No HashProbe is ever created, because constructing a
// manager makes it the current one.
struct HashProbe : RxCmdManager {
  using RxCmdManager::getHashValue;
};

// instancePtr may be asked at any time and gives null without a manager. A second initInstance and
// a second releaseInstance both change nothing.
TEST_F(CmdManagerTest, OneManagerAtATime) {
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
  RxCmdManager::initInstance();
  RxCmdManager* first = RxCmdManager::instancePtr();
  ASSERT_NE(first, nullptr);
  RxCmdManager::initInstance();
  EXPECT_EQ(RxCmdManager::instancePtr(), first);
  EXPECT_EQ(&RxCmdManager::instance(), first);

  RxCmdManager::releaseInstance();
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
  RxCmdManager::releaseInstance();  // nothing left to release
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
}

TEST_F(CmdManagerTest, RegisterPutsTheCommandOnTheHostStack) {
  const OdResult added = manager().registerCmd2(ScriptedCmd::create, ScriptedCmd::entry, kGroup, L"SCRIPTED",
                                                L"剧本", 0x40 | 0x2);
  ASSERT_EQ(added, eOk);
  EXPECT_EQ(manager().numRegisteredCmds(), 1);

  OdEdCommandPtr command = lookup(L"SCRIPTED");
  ASSERT_FALSE(command.isNull());
  EXPECT_EQ(command->groupName(), kGroup);
  EXPECT_EQ(command->localName(), L"剧本");
  // Both flag bits arrive unchanged: 0x40 | 0x2 is 0x42.
  EXPECT_EQ(command->flags(), 0x42);
  EXPECT_EQ(command->function(), &ScriptedCmd::entry);
  EXPECT_EQ(command->functionCode(), 0);
  EXPECT_EQ(command->uiContext(), nullptr);
  // No module was set through SetresourceHandle, so the library's own handle is used.
  EXPECT_EQ(command->resourceModule(), g_ResourceHandle()) << "sculptor's resource library";
  EXPECT_NE(command->resourceModule(), nullptr);
}

TEST_F(CmdManagerTest, AResourceModuleSetForTheCommandsIsRegisteredWithThem) {
  HINSTANCE own = GetModuleHandleW(nullptr);  // material's library, say
  // If the two handles were equal, the checks at the end could not tell them apart.
  ASSERT_NE(own, g_ResourceHandle());
  EXPECT_EQ(RxCommand::SetresourceHandle(own), RTNORM);
  ASSERT_EQ(registerScripted(L"MATONE"), eOk);
  // Null brings the default back for later registrations. MATONE keeps its module, since the
  // handle is taken when a command is registered and not when it is looked up.
  EXPECT_EQ(RxCommand::SetresourceHandle(nullptr), RTNORM);
  ASSERT_EQ(registerScripted(L"MATTWO"), eOk);

  EXPECT_EQ(lookup(L"MATONE")->resourceModule(), own);
  EXPECT_EQ(lookup(L"MATTWO")->resourceModule(), g_ResourceHandle());
}

// One command goes in first; the count of 1 at the end shows that none of the refused calls, nor
// the old form, left a record behind.
TEST_F(CmdManagerTest, RefusalsRecordNothing) {
  ASSERT_EQ(registerScripted(L"SCRIPTED"), eOk);

  EXPECT_EQ(manager().registerCmd2(nullptr, ScriptedCmd::entry, kGroup, L"NOFACTORY", L"NOFACTORY", 0),
            eInvalidInput);
  EXPECT_EQ(static_cast<int>(eInvalidInput), 3);
  EXPECT_TRUE(lookup(L"NOFACTORY").isNull());
  EXPECT_EQ(manager().registerCmd2(ScriptedCmd::create, nullptr, kGroup, L"NOENTRY", L"NOENTRY", 0), eInvalidInput)
      << "the host takes no command without an entry";

  // The name is already taken in kGroup, and choosing another group does not get round that.
  EXPECT_EQ(registerScripted(L"SCRIPTED", L"LIGHT_GROUP"), eDuplicateKey) << "the host's refusal comes back";
  EXPECT_EQ(manager().registerCmd(ScriptedCmd::create, ScriptedCmd::entry), eOk) << "the old form does nothing";
  EXPECT_EQ(manager().numRegisteredCmds(), 1);
}

// The manager removes what it has recorded, across both groups, and not whole groups: OTHERS sits
// in kGroup too and stays.
TEST_F(CmdManagerTest, ReleaseTakesEveryRecordedCommandOutOfTheHost) {
  ASSERT_EQ(registerScripted(L"BOX"), eOk);
  ASSERT_EQ(registerScripted(L"WEDGE"), eOk);
  ASSERT_EQ(registerScripted(L"LIGHTLIST", L"LIGHT_GROUP"), eOk);
  // Registered on the stack by someone else: not the manager's to remove.
  ASSERT_EQ(odedRegCmds()->addCommand(kGroup, L"OTHERS", L"OTHERS", 0, ScriptedCmd::entry), eOk);

  RxCmdManager::releaseInstance();
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
  EXPECT_TRUE(lookup(L"BOX").isNull());
  EXPECT_TRUE(lookup(L"WEDGE").isNull());
  EXPECT_TRUE(lookup(L"LIGHTLIST").isNull());
  EXPECT_FALSE(lookup(L"OTHERS").isNull());

  // The entry of a released command does nothing.
  ScriptedCmd::entry();
  EXPECT_EQ(ScriptedCmd::alive, 0);
}

TEST_F(CmdManagerTest, OneCommandTakenOutLeavesTheOthers) {
  ASSERT_EQ(registerScripted(L"BOX"), eOk);
  ASSERT_EQ(registerScripted(L"WEDGE"), eOk);
  // Registered as BOX and removed as "box": the case of the name does not matter.
  EXPECT_EQ(manager().unregisterCmd(kGroup, L"box"), eOk);
  EXPECT_TRUE(lookup(L"BOX").isNull());
  EXPECT_FALSE(lookup(L"WEDGE").isNull());
  EXPECT_EQ(manager().numRegisteredCmds(), 1);
  // Already taken out by the call above, so the name is no longer known.
  EXPECT_EQ(manager().unregisterCmd(kGroup, L"BOX"), eKeyNotFound);
  // WEDGE is still registered, but under kGroup; group and name must both match.
  EXPECT_EQ(manager().unregisterCmd(L"LIGHT_GROUP", L"WEDGE"), eKeyNotFound);
}

// Follows two modules through unloading and loading again. Each release takes out the commands
// recorded under that module's name, and the manager goes when the last command has gone.
TEST_F(CmdManagerTest, AModuleTakesBackOnlyItsOwnCommands) {
  ASSERT_EQ(registerFor(L"sculptor", L"BOX"), eOk);
  ASSERT_EQ(registerFor(L"light", L"LIGHTLIST"), eOk);
  ASSERT_EQ(registerFor(L"sculptor", L"WEDGE"), eOk);

  RxCmdManager::releaseModule(L"sculptor");
  EXPECT_TRUE(lookup(L"BOX").isNull());
  EXPECT_TRUE(lookup(L"WEDGE").isNull());
  // Has to be an ASSERT, because the next line uses the manager.
  ASSERT_NE(RxCmdManager::instancePtr(), nullptr) << "light still uses it";
  EXPECT_EQ(RxCmdManager::instance().numRegisteredCmds(), 1);
  // Neither call finds a command to remove, and light's record must come through both untouched.
  RxCmdManager::releaseModule(L"sculptor");  // nothing of sculptor's left
  RxCmdManager::releaseModule(L"material");  // never registered anything
  EXPECT_EQ(RxCmdManager::instance().numRegisteredCmds(), 1);

  int runs = 0;
  ScriptedCmd::body = [&](ScriptedCmd&) {
    ++runs;
    return RTNORM;
  };
  run(L"LIGHTLIST\n");
  EXPECT_EQ(runs, 1) << "the staying module's command still runs";

  // Loaded again, sculptor registers beside light.
  ASSERT_EQ(registerFor(L"sculptor", L"BOX"), eOk);
  RxCmdManager::releaseModule(L"light");
  EXPECT_TRUE(lookup(L"LIGHTLIST").isNull());
  EXPECT_FALSE(lookup(L"BOX").isNull());
  RxCmdManager::releaseModule(L"sculptor");
  EXPECT_TRUE(lookup(L"BOX").isNull());
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr) << "gone with the last module";
  RxCmdManager::releaseModule(L"sculptor");  // without a manager: nothing
}

// OLDFORM was registered without a module, so no releaseModule call covers it. Its record alone
// keeps the manager alive after light has gone.
TEST_F(CmdManagerTest, CommandsRegisteredForNoModuleKeepTheManager) {
  ASSERT_EQ(registerScripted(L"OLDFORM"), eOk);
  ASSERT_EQ(registerFor(L"light", L"LIGHTLIST"), eOk);
  RxCmdManager::releaseModule(L"light");
  ASSERT_NE(RxCmdManager::instancePtr(), nullptr);
  EXPECT_FALSE(lookup(L"OLDFORM").isNull());
}

// The entry point still needs the manager to unrecord the command after its body returns. Letting
// go during a run therefore removes the host command at once but puts off deleting the manager
// until the run is over.
TEST_F(CmdManagerTest, TheLastModuleLettingGoDuringARunLeavesTheManagerUntilTheRunEnds) {
  ASSERT_EQ(registerFor(L"light", L"LIGHTLIST"), eOk);
  bool ranToTheEnd = false;
  ScriptedCmd::body = [&](ScriptedCmd& command) {
    RxCmdManager::releaseModule(L"light");
    EXPECT_TRUE(lookup(L"LIGHTLIST").isNull());
    RxCmdManager* manager = RxCmdManager::instancePtr();
    EXPECT_NE(manager, nullptr) << "not deleted under the running command";
    // EXPECT_NE does not stop the body, and ASSERT_NE cannot be used in a lambda that returns int,
    // so the pointer is tested again before use.
    if (manager) { EXPECT_EQ(manager->curCmdInstance(), &command); }
    ranToTheEnd = true;
    return RTNORM;
  };
  run(L"LIGHTLIST\n");
  EXPECT_TRUE(ranToTheEnd);
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr) << "deleted as the run ended";

  // A module registering again while the run goes on keeps the manager.
  ASSERT_EQ(registerFor(L"light", L"LIGHTLIST"), eOk);
  ScriptedCmd::body = [&](ScriptedCmd&) {
    // The release leaves the manager due for deletion; the registration after it gives the manager
    // a command again, so it must outlive the run.
    RxCmdManager::releaseModule(L"light");
    EXPECT_EQ(registerFor(L"light", L"LIGHTLIST"), eOk);
    return RTNORM;
  };
  run(L"LIGHTLIST\n");
  ASSERT_NE(RxCmdManager::instancePtr(), nullptr);
  EXPECT_FALSE(lookup(L"LIGHTLIST").isNull());
}

// Without a main window releaseInstance still deletes the manager but does not touch the host's
// command stack, so BOX can still be looked up.
TEST_F(CmdManagerTest, AtHostShutDownTheCommandsAreLeftToTheHost) {
  ASSERT_EQ(registerScripted(L"BOX"), eOk);
  zarnAllowUiSession(false);  // no main window any more
  ASSERT_EQ(vds_getmainhwnd(), nullptr);

  RxCmdManager::releaseInstance();
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
  EXPECT_FALSE(lookup(L"BOX").isNull());
}

TEST_F(CmdManagerTest, ANewManagerTakesOverTheOneBeforeIt) {
  // light starts first; sculptor then makes a manager of its own.
  ASSERT_EQ(registerScripted(L"LIGHTLIST", L"LIGHT_GROUP"), eOk);
  // From here on this pointer serves for comparing addresses and is not followed, as the new
  // manager replaces the one it points to.
  RxCmdManager* light = RxCmdManager::instancePtr();
  // The constructor itself installs the new object as the current manager and takes over the
  // records; releaseInstance below deletes it, so the test must not.
  RxCmdManager* sculptor = new RxCmdManager;
  EXPECT_EQ(RxCmdManager::instancePtr(), sculptor);
  EXPECT_NE(sculptor, light);
  ASSERT_EQ(registerScripted(L"BOX"), eOk);
  // LIGHTLIST from the first manager and BOX from the second make 2.
  EXPECT_EQ(sculptor->numRegisteredCmds(), 2) << "the earlier manager's commands came along";

  // Released whole, the one manager takes every command along.
  RxCmdManager::releaseInstance();
  EXPECT_TRUE(lookup(L"LIGHTLIST").isNull());
  EXPECT_TRUE(lookup(L"BOX").isNull());
}

TEST_F(CmdManagerTest, TheHashFoldsTheUpperCasedName) {
  struct Case {
    const wchar_t* name;
    OdUInt32 hash;
  };
  // Each step multiplies the hash by 131 and adds the next upper-cased character: "AB" gives 65 *
  // 131 + 66 = 8581, and "ab" the same.
  const Case cases[] = {
      {L"", 0u}, {L"A", 65u}, {L"a", 65u}, {L"AB", 8581u}, {L"ab", 8581u},
      // 131^4 overflows 32 bits: the fold wraps.
      {L"ZZZZZ", ((((90u * 131u + 90u) * 131u + 90u) * 131u + 90u) * 131u + 90u)},
  };
  for (const Case& c : cases) EXPECT_EQ(HashProbe::getHashValue(c.name), c.hash) << c.name;
  EXPECT_EQ(HashProbe::getHashValue(L"box"), HashProbe::getHashValue(L"BOX"));
  // The same letters in another order must differ, which a plain sum of characters would not
  // achieve.
  EXPECT_NE(HashProbe::getHashValue(L"BOX"), HashProbe::getHashValue(L"XOB"));
  // A null name hashes like the empty one.
  EXPECT_EQ(HashProbe::getHashValue(nullptr), 0u);
}

}  // namespace
