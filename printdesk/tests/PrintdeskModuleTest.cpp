// printdesk loaded as the host loads it: its commands, its page setup
// hook, the plot command's two roads; and zarn with a fresh registry
// running -PLOT on the shipped plotter configurations.
#include <host/Host.h>
#include <host/ModuleLoader.h>
#include <host/Zarn.h>
#include <mfc/ExtensionModule.h>
#include <mfc/MessageBox.h>
#include <drawing/Db.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/EdCommandStack.h>
#include <testing/TestSupport.h>
#include <win32/Module.h>
#include <win32/Registry.h>
#include <win32/Resources.h>

#include <mfc/DialogScript.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One expected registration: the global name, the string number of the local name in zarnkwlres,
// and the exact flags.
struct CommandRow {
  const wchar_t* name;
  unsigned localId;
  int flags;
};

// Flags are compared as whole values, so a combined one must match in every bit: 0x2280000 is
// 0x2000000 with 0x200000 and 0x80000. A command added to or taken from the module's table needs
// the same change here.
const CommandRow kCommands[] = {
    {L"preview", 64200, 0x2000000},        {L"AddPlWizGuide", 64201, 0x80000}, {L"PlotterManager", 64202, 0},
    {L"pagesetup", 64203, 0x2000000},      {L"psetup", 64204, 0x2000000},      {L"plot", 64205, 0x2000000},
    {L"plotstamp", 64206, 0x80000},        {L"psetupin", 64207, 0x2080000},    {L"plotstyle", 64208, 0x80002},
    {L"+publish", 64209, 0x2080000},       {L"addplwiz", 64210, 0x80000},      {L"publish", 64211, 0x2280000},
    {L"-publish", 64212, 0x2280000},       {L"StylesManager", 64213, 0},       {L"-plot", 64214, 0x2080000},
    {L"-psetupin", 64215, 0x2080000},      {L"convertPstyles", 64216, 0x80000}, {L"-plotstamp", 64217, 0},
    {L"-plotstyle", 64218, 0},             {L"autopublish", 64220, 0},         {L"zarnxout", 64219, 0x2000000},
};

// Loads printdesk through the module loader into a live session, so registration and removal run
// as they do in the host. The session must exist before the load and outlast the unload.
class PrintdeskModule : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
    session = std::make_unique<ZarnSession>();
    ASSERT_TRUE(loader.load(L"printdesk")) << "printdesk loads";
    // Whatever start and load printed is dropped, so printed() sees only the test's own output.
    zarnCommandLine().clear();
  }
  void TearDown() override {
    // Tests that unload by themselves reach this call a second time. The open object count is
    // taken after the unload but before the session, and with it the document, goes.
    loader.unloadAll();
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (manager && manager->curDocument()) { EXPECT_EQ(manager->curDocument()->database()->numOpenObjects(), 0); }
    session.reset();
  }
  static bool printed(const std::wstring& text) {
    return zarnCommandLine().text().find(text) != std::wstring::npos;
  }

  std::unique_ptr<ZarnSession> session;
  ZarnModuleLoader loader;
};

TEST_F(PrintdeskModule, TwentyOneCommandsInGlobalWithTheirLocalNamesAndFlags) {
  // GetModuleHandleW only finds a module that is already loaded, so this also checks that
  // zarnkwlres came in by now. The handle isn't counted and needs no release.
  HMODULE keywords = GetModuleHandleW(L"zarnkwlres");
  ASSERT_NE(keywords, nullptr);
  for (const CommandRow& row : kCommands) {
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(row.name, L"Global");
    ASSERT_FALSE(command.isNull()) << OdString(row.name).c_str();
    wchar_t local[100] = {};
    ASSERT_GT(LoadStringW(keywords, row.localId, local, 100), 0);
    EXPECT_EQ(command->localName(), OdString(local));
    EXPECT_EQ(command->flags(), row.flags) << OdString(row.name).c_str();
    EXPECT_EQ(command->functionCode(), -1);
    EXPECT_EQ(command->resourceModule(), nullptr);
  }
  EXPECT_NE(CJwSystem::instance()->sysVarRegistry().pageSetupHook(), nullptr);
}

// printcore's start hangs its device and paper answers on the plot settings
// validator; its stop takes them away.
bool printcoreStarted() {
  return !OdDbPlotSettingsValidator::desc()->getX(OdDbPlotSettingsValidatorPE::desc()).isNull();
}

TEST_F(PrintdeskModule, UnloadTakesEveryCommandAndTheHookAwayAndStopsPrintcore) {
  // Without this first check, the false after the unload could also mean that printcore had never
  // started.
  EXPECT_TRUE(printcoreStarted());
  loader.unloadAll();
  EXPECT_FALSE(printcoreStarted());
  for (const CommandRow& row : kCommands)
    EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(row.name).isNull()) << OdString(row.name).c_str();
  EXPECT_EQ(CJwSystem::instance()->sysVarRegistry().pageSetupHook(), nullptr);
}

// "Global" is open to every module: printdesk's unload leaves the others'
// commands there, also one that holds a name of printdesk's table.
TEST_F(PrintdeskModule, UnloadLeavesTheCommandsOfOtherModulesInGlobal) {
  // A lambda without captures converts to a plain function pointer. Its address later proves that
  // the surviving commands are still the ones added here.
  void (*othersCommand)() = [] {};
  ASSERT_EQ(odedRegCmds()->addCommand(L"Global", L"OTHERGLOBAL", L"OTHERGLOBAL", 0, othersCommand), eOk);
  loader.unloadAll();
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"plot").isNull());
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"OTHERGLOBAL", L"Global").isNull());

  // Printdesk is unloaded at this point, so the name publish is free. The next load meets it
  // already taken, must succeed all the same, and its unload may remove only what it registered
  // itself.
  ASSERT_EQ(odedRegCmds()->addCommand(L"Global", L"publish", L"publish", 0, othersCommand), eOk);
  ASSERT_TRUE(loader.load(L"printdesk"));
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"plot").isNull());
  loader.unloadAll();
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"plot").isNull());
  for (const wchar_t* name : {L"OTHERGLOBAL", L"publish"}) {
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(name, L"Global");
    ASSERT_FALSE(command.isNull()) << OdString(name).c_str();
    EXPECT_EQ(command->function(), othersCommand);
  }
  // Printdesk's unload leaves these two commands behind, so the test removes them itself.
  odedRegCmds()->removeGroup(L"Global");
}

// With a null layout, the last argument decides: 0 is answered with -1, while 1 opens the dialog
// with template 590 and gives 0 once it closes. The records are emptied in between so that the
// count of one belongs to the second call.
TEST_F(PrintdeskModule, ThePageSetupHookAnswersWithoutALayout) {
  KvPageSetupHook hook = CJwSystem::instance()->sysVarRegistry().pageSetupHook();
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook(OdDbObjectId(), nullptr, 0), -1);
  zarnClearModalRecords();
  EXPECT_EQ(hook(OdDbObjectId(), nullptr, 1), 0) << "the manager, whatever the layout, closed";
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  EXPECT_EQ(zarnModalRecords()[0].templateId, 590u);
}

TEST_F(PrintdeskModule, PlotFromAProgramRunsTheCommandLineFormAndAtTheKeyboardTheDialog) {
  // The same command from a script file asks on the command line after kvedInitDialog(0) and opens
  // dialog 597 after kvedInitDialog(1). The empty strings answer the prompts of the first form.
  kvedInitDialog(0);
  zarnRunScriptFile({L"plot", L"", L"", L""});
  EXPECT_TRUE(printed(L"是否需要详细打印配置")) << OdString(zarnCommandLine().text().c_str()).c_str();
  zarnCommandLine().clear();
  zarnClearModalRecords();
  kvedInitDialog(1);
  zarnRunScriptFile({L"plot"});
  ASSERT_EQ(zarnModalRecords().size(), 1u) << "a dialog was asked for";
  EXPECT_EQ(zarnModalRecords()[0].templateId, 597u);
  // Typed at the keyboard, plot opens the dialog without a new kvedInitDialog call. The modal
  // records are kept, so the count rises to two; the text is cleared, so the last check covers
  // this run alone.
  zarnCommandLine().clear();
  zarnEditorInput().queue(L"plot\n");
  zarnRunScript();
  ASSERT_EQ(zarnModalRecords().size(), 2u);
  EXPECT_EQ(zarnModalRecords()[1].templateId, 597u);
  EXPECT_FALSE(printed(L"是否需要详细打印配置"));
}

TEST_F(PrintdeskModule, GuardedCommandsLeaveTheResourceHandleAsItWas) {
  // The handle decides where MFC looks for dialogs and strings. If a command left its own behind,
  // later lookups would go to the wrong module. One comparison after all three commands is enough
  // to notice a lasting change.
  const HINSTANCE before = AfxGetResourceHandle();
  zarnEditorInput().queue(L"pagesetup\npsetup\n-plot\n");
  zarnRunScript();
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

// ---- zarn on scripts ----

struct ZarnRun {
  std::string out;
  std::string err;
};

// Runs zarn as a separate process, so nothing of this program's session reaches it. Each test has
// a folder named after it, emptied at the start and not at the end, so script and output can be
// read after a failure.
class PrintdeskScript : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
  }
  // A fresh zarn: a registry, application data and home folder of its own.
  ZarnRun zarn(const std::string& script) {
    const std::string path = dir + "/script.scr";
    EXPECT_TRUE(zarnWriteFile(path, script));
    // The variables are set for the child process alone. The cd comes first, which puts stdout and
    // stderr in the test's folder. Paths stand in single quotes and may hold spaces, but no single
    // quote.
    const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE "' '" + path +
                                "' >stdout 2>stderr";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, whose exit code counts only if the process ended
    // normally. EXPECT is used because ASSERT can't return from a function with a result; the
    // output is still handed back.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "zarn ended with status " << status;
    return ZarnRun{zarnReadFile(dir + "/stdout"), zarnReadFile(dir + "/stderr")};
  }
  std::string dir;
};

TEST_F(PrintdeskScript, AFreshZarnListsTheShippedConfigurations) {
  // The list, then the default device, and No to the plot: the command ends.
  const ZarnRun run = zarn("-PLOT\n\n\n\n?\n\n" + dir + "/listed.dwf\nNo\nNo\n");
  EXPECT_NE(run.out.find("\"HPGL.pc3\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"HPGL2.pc3\""), std::string::npos);
  EXPECT_NE(run.out.find("\"PNG.pc3\""), std::string::npos);
  for (const char* listed : {"\"PDF.pc3\"", "\"DWF.pc3\"", "\"DWFx.pc3\""})
    EXPECT_NE(run.out.find(listed), std::string::npos) << listed << "\n" << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(PrintdeskScript, TheDetailedSequenceReachesThePlot) {
  // Each line answers one prompt and an empty one takes the default, so an added or dropped prompt
  // shifts all later answers. The circle spans 30 to 70 by 5 to 45, inside the line's box, so
  // Extents covers 100 by 50.
  const std::string script =
      "SETVAR FILEDIA 0\n"
      "LINE 0,0 100,50\n\n"
      "CIRCLE 50,25 20\n"
      "-PLOT\nYes\n\nHPGL.pc3\n\n\n\n\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" +
      dir + "/drawing.plt\nNo\n\n";
  const ZarnRun run = zarn(script);
  EXPECT_NE(run.out.find("是否继续打印"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("有效打印区域"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

}  // namespace
