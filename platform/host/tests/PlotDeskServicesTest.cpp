// The host services the plot commands lean on: paper space and back, the
// LISP ending, the user's documents, joined paths, the page setup hook,
// PSTYLEMODE switched by the plot style conversion and the shipped
// plotter configurations seeded on a first start.
#include <host/Host.h>
#include <host/EnvironmentValues.h>
#include <host/LispControl.h>
#include <host/PlotDeskServices.h>
#include <host/Zarn.h>
#include <drawing/Db.h>
#include <testing/TestSupport.h>
#include <win32/Registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Calls the host's plot-side services and checks both the status they return and the state they
// leave behind. SetUp deletes the registry key and then starts a ZarnSession, which TearDown ends,
// so a test begins from defaults rather than from what another one stored. setShort and
// shortVariable carry short system variables in and out through a resbuf. The seeding tests look
// for shipped files beside the running executable and compare file counts only when those files
// are there, while the folder settings are checked either way.
class PlotDeskServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key has to go before the session is made. Deleted afterwards, values left under it by an
    // earlier test could already have been read.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
    session = std::make_unique<ZarnSession>();
  }
  void TearDown() override { session.reset(); }
  // A failed ASSERT_EQ here returns from this helper only. The calling test is marked as failed
  // but runs on with the variable unset.
  static void setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    ASSERT_EQ(kvedSetVar(name, &buffer), RTNORM);
  }
  // EXPECT_EQ is needed because ASSERT_EQ can only be used in a function returning void. The
  // buffer starts zeroed, so a failed read yields 0.
  static short shortVariable(const wchar_t* name) {
    resbuf buffer{};
    EXPECT_EQ(kvedGetVar(name, &buffer), RTNORM);
    return buffer.resval.rint;
  }
  std::unique_ptr<ZarnSession> session;
};

TEST_F(PlotDeskServices, PaperSpaceAndBackToTheViewportLeft) {
  EXPECT_EQ(kvedPspace(), RTERROR) << "model space has no paper space";
  EXPECT_EQ(kvedMspace(), RTERROR);
  // With TILEMODE at 0 the drawing has left model space, which lets the same two calls that failed
  // above succeed. CVPORT 3 is the viewport that has to be found again later.
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 3);
  EXPECT_EQ(kvedPspace(), RTNORM);
  EXPECT_EQ(shortVariable(L"CVPORT"), 1);
  // The return to 3 shows that the viewport current before kvedPspace is remembered. CVPORT itself
  // was 1 in between and could not have told it.
  EXPECT_EQ(kvedMspace(), RTNORM);
  EXPECT_EQ(shortVariable(L"CVPORT"), 3);
  // Arms one failure. The next switch uses it up, so the second kvedPspace below succeeds without
  // anything being reset.
  zarnFailNextSpaceSwitch();
  EXPECT_EQ(kvedPspace(), RTERROR);
  EXPECT_EQ(shortVariable(L"CVPORT"), 3) << "a failed switch switches nothing";
  EXPECT_EQ(kvedPspace(), RTNORM) << "only once";
  // The count is read first and compared as a difference, so refreshes made earlier in the session
  // do not matter.
  const int updates = zarnDisplayUpdateCount();
  EXPECT_EQ(kvedUpdateDisplay(), RTNORM);
  EXPECT_EQ(zarnDisplayUpdateCount(), updates + 1) << "each refresh is counted";
}

TEST_F(PlotDeskServices, TerminalLspEndsOnlyARunningExpression) {
  EXPECT_EQ(kvedTerminalLsp(0), RTERROR);
  // While this object lives and has not been ended, a LISP expression counts as running. The last
  // call below fails with the object still in scope, so it is kvedTerminalLsp that ended the
  // expression and not the destructor.
  ZarnLispExpression lisp;
  const int before = zarnEatCommandThroatCount();
  EXPECT_EQ(kvedTerminalLsp(0), RTNORM);
  EXPECT_EQ(zarnEatCommandThroatCount(), before + 1);
  EXPECT_EQ(kvedTerminalLsp(0), RTERROR) << "it has ended";
}

TEST_F(PlotDeskServices, DocumentFolderAndJoinedPaths) {
  wchar_t folder[MAX_PATH] = {};
  ASSERT_EQ(kvutGetUserDocumentDir(folder, MAX_PATH), RTNORM);
  const std::wstring documents = folder;
  EXPECT_NE(documents.find(L"Documents"), std::wstring::npos);
  EXPECT_NE(documents.back(), L'\\');
  // Four characters cannot hold the folder, and the answer is RTERROR rather than a shortened
  // path.
  wchar_t small[4] = {};
  EXPECT_EQ(kvutGetUserDocumentDir(small, 4), RTERROR);
  EXPECT_EQ(kvutGetUserDocumentDir(nullptr, 10), RTERROR);
  // A separator is put in only where the folder lacks one, and a forward slash already there
  // counts and is kept. An empty folder gives the bare name, since a leading separator would turn
  // it into a path from the root.
  EXPECT_EQ(kvutCombinePath(L"C:\\a", L"b.plt"), OdString(L"C:\\a\\b.plt"));
  EXPECT_EQ(kvutCombinePath(L"C:\\a\\", L"b.plt"), OdString(L"C:\\a\\b.plt"));
  EXPECT_EQ(kvutCombinePath(L"/a/", L"b"), OdString(L"/a/b"));
  EXPECT_EQ(kvutCombinePath(L"", L"b"), OdString(L"b"));
}

// Starts at -1, a value the test never passes, so a hook that was not called cannot look like one
// called with 1.
int recordedShowManager = -1;
int pageSetupCallback(OdDbObjectId, HWND, int showManager) {
  recordedShowManager = showManager;
  return 1;
}

TEST_F(PlotDeskServices, ThePageSetupHookIsSetClearedAndForgottenWithTheSession) {
  CJwSysVarRegistry& registry = CJwSystem::instance()->sysVarRegistry();
  EXPECT_EQ(registry.pageSetupHook(), nullptr);
  registry.setPageSetupHook(pageSetupCallback);
  ASSERT_EQ(registry.pageSetupHook(), &pageSetupCallback);
  // Calls through the stored pointer, so both the argument going in and the 1 coming back are seen
  // to pass through unchanged.
  EXPECT_EQ(registry.pageSetupHook()(OdDbObjectId(), nullptr, 1), 1);
  EXPECT_EQ(recordedShowManager, 1);
  registry.setPageSetupHook(nullptr);
  EXPECT_EQ(registry.pageSetupHook(), nullptr);
  // Set once more after the clearing above. Otherwise the null check after the restart would hold
  // even if a session kept its hook.
  registry.setPageSetupHook(pageSetupCallback);
  // The old session is ended explicitly first. Assigning the new one directly would construct it
  // while the old one was still alive.
  session.reset();
  session = std::make_unique<ZarnSession>();
  EXPECT_EQ(CJwSystem::instance()->sysVarRegistry().pageSetupHook(), nullptr);
}

TEST_F(PlotDeskServices, PlotStyleModeIsReadOnlyButForTheConversion) {
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 0;
  // The plain setter refuses a value that kvedSetVarEx accepts on the next line, so the refusal
  // comes from the variable being read-only and not from the value 0.
  EXPECT_EQ(kvedSetVar(L"PSTYLEMODE", &value), RTREJ);
  EXPECT_EQ(kvedSetVarEx(L"pstylemode", &value), RTNORM);
  EXPECT_EQ(shortVariable(L"PSTYLEMODE"), 0);
  value.resval.rint = 1;
  EXPECT_EQ(kvedSetVarEx(L"PSTYLEMODE", &value), RTNORM);
  EXPECT_EQ(shortVariable(L"PSTYLEMODE"), 1);
  // kvedSetVarEx gets past the read-only rule but not past the range: 0 and 1 are taken, 5 is
  // rejected.
  value.resval.rint = 5;
  EXPECT_EQ(kvedSetVarEx(L"PSTYLEMODE", &value), RTREJ);
  EXPECT_EQ(shortVariable(L"PSTYLEPOLICY"), 1) << "new drawings: colour-dependent";
}

TEST_F(PlotDeskServices, AFirstStartSeedsTheUsersPlotterFolderOnce) {
  // Resolves the running test's own executable through /proc, so the folder is found whatever the
  // working directory is.
  const std::filesystem::path shipped = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Plotters";
  wchar_t appData[MAX_PATH] = {};
  ASSERT_EQ(kvutGetAppDataDir(appData, MAX_PATH), RTNORM);
  const int copied = zarnSeedShippedPlotters();
  // A build without the shipped files beside the test skips the count and the file checks. The
  // folder setting below is expected in both cases.
  if (std::filesystem::exists(shipped / "PNG.pc3")) {
    EXPECT_EQ(copied, 6) << "PDF, DWF, DWFx, PNG and the two pen plotters";
    for (const char* name : {"PNG.pc3", "PDF.pc3"})
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(std::getenv("ZARN_APPDATA")) / "plot" / name)) << name;
  }
  wchar_t value[1024] = {};
  ASSERT_EQ(kvedGetEnv(L"PrinterConfigDir", value, 1024), RTNORM);
  EXPECT_EQ(std::wstring(value), std::wstring(appData) + L"\\plot\\");
  EXPECT_EQ(zarnSeedShippedPlotters(), 0) << "a second start finds the folder set";
  // Names a folder that seeding would not have chosen. The call after it must copy nothing and
  // leave this text as it is.
  kvedSetEnv(L"PrinterConfigDir", L"C:\\mine");
  EXPECT_EQ(zarnSeedShippedPlotters(), 0);
  ASSERT_EQ(kvedGetEnv(L"PrinterConfigDir", value, 1024), RTNORM);
  EXPECT_EQ(std::wstring(value), L"C:\\mine") << "a folder the user named stays";
}

TEST_F(PlotDeskServices, AFirstStartSeedsTheUsersPlotStyleFolderOnce) {
  const std::filesystem::path shipped = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "PlotStyles";
  wchar_t appData[MAX_PATH] = {};
  ASSERT_EQ(kvutGetAppDataDir(appData, MAX_PATH), RTNORM);
  const int copied = zarnSeedShippedPlotStyles();
  // As with the plotters, the copied files are checked only where the build provides them.
  // PrinterStyleSheetDir has to be set regardless, with a closing backslash.
  if (std::filesystem::exists(shipped / "Zarn.ctb")) {
    EXPECT_EQ(copied, 2);
    const std::filesystem::path folder = std::filesystem::path(std::getenv("ZARN_APPDATA")) / "PrintStyles";
    EXPECT_TRUE(std::filesystem::exists(folder / "Zarn.ctb"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Zarn.stb"));
  }
  wchar_t value[1024] = {};
  ASSERT_EQ(kvedGetEnv(L"PrinterStyleSheetDir", value, 1024), RTNORM);
  EXPECT_EQ(std::wstring(value), std::wstring(appData) + L"\\PrintStyles\\");
  EXPECT_EQ(zarnSeedShippedPlotStyles(), 0) << "a second start finds the folder set";
}

}  // namespace

namespace {

TEST_F(PlotDeskServices, AFirstStartMakesTheSupportFolder) {
  const std::filesystem::path support = std::filesystem::path(std::getenv("ZARN_APPDATA")) / "Support";
  // Removes what an earlier test or run may have left, so the first call really has to make the
  // folder.
  std::filesystem::remove_all(support);
  EXPECT_TRUE(zarnMakeSupportFolder());
  EXPECT_TRUE(std::filesystem::is_directory(support));
  // A file is put in before the second call. Reading it back tells a folder that was left alone
  // from one that was emptied or made again.
  ASSERT_TRUE(zarnWriteFile((support / "Inches.pss").string(), "kept"));
  EXPECT_TRUE(zarnMakeSupportFolder()) << "a second start finds it";
  EXPECT_EQ(zarnReadFile((support / "Inches.pss").string()), "kept");
}

}  // namespace
