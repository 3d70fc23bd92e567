// What the host offers the plotting side: the application data folder, the
// profile store, environment values with GETENV and SETENV, the application
// object, the settings service, the plot variables and viewport matrices.
#include "HostTestSupport.h"

#include <testing/TestSupport.h>

#include <oda/DbDatabase.h>
#include <oda/DbLayoutManager.h>
#include <oda/DbViewportTable.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PlotServices : public HostTest {};

TEST_F(PlotServices, AppDataFolderIsNamedByTheEnvironmentInWindowsForm) {
  const std::string folder = zarnTestTempDir() + "/appdata-named/inner";
  setenv("ZARN_APPDATA", (folder + "/").c_str(), 1);
  wchar_t buffer[MAX_PATH];
  ASSERT_EQ(kvutGetAppDataDir(buffer, MAX_PATH), RTNORM);
  std::wstring expected = zarnFromUtf8(folder);
  for (wchar_t& c : expected)
    if (c == L'/') c = L'\\';
  EXPECT_EQ(std::wstring(buffer), expected) << "backslashes, no trailing one";
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made when missing";

  wchar_t small[4] = {L'x', 0};
  EXPECT_EQ(kvutGetAppDataDir(small, 4), RTERROR);
  EXPECT_EQ(std::wstring(small), L"x") << "a buffer too small is left alone";
  setenv("ZARN_APPDATA", (zarnTestTempDir() + "/appdata").c_str(), 1);
}

TEST_F(PlotServices, ProfileStoreKeepsTextsAndIntegersBySectionUnderTheCurrentProfile) {
  CJwProfileStore& store = CJwSystem::instance()->profileStore();
  EXPECT_EQ(store.getString(L"General", L"ACADDRV", L"dflt"), L"dflt");
  EXPECT_EQ(store.getInt(L"General", L"AutomaticPlotLog", 7), 7);
  ASSERT_TRUE(store.setString(L"General", L"ACADDRV", L"C:\\drv"));
  ASSERT_TRUE(store.setInt(L"General", L"AutomaticPlotLog", 2));
  EXPECT_EQ(store.getString(L"general", L"acaddrv", L""), L"C:\\drv");
  EXPECT_EQ(store.getInt(L"General", L"AutomaticPlotLog", 0), 2);
  EXPECT_EQ(store.getInt(L"General", L"ACADDRV", 5), 5) << "a text is no integer";

  HKEY key = nullptr;
  const std::wstring path = std::wstring(kvrxProductKey()) + L"\\Profiles\\" + kZarnUnnamedProfile + L"\\General";
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"AutomaticPlotLog", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  RegCloseKey(key);

  wchar_t folder[MAX_PATH];
  ASSERT_EQ(kvutGetAppDataDir(folder, MAX_PATH), RTNORM);
  EXPECT_EQ(store.path(), folder);
}

TEST_F(PlotServices, EnvironmentValuesLiveInTheGeneralSection) {
  EXPECT_EQ(kvedSetEnv(L"PrinterConfigDir", L"C:\\a;D:\\b"), RTNORM);
  wchar_t value[16];
  EXPECT_EQ(kvedGetEnv(L"PrinterConfigDir", value, 16), RTNORM);
  EXPECT_EQ(std::wstring(value), L"C:\\a;D:\\b");
  EXPECT_EQ(CJwSystem::instance()->profileStore().getString(L"General", L"PrinterConfigDir", L""), L"C:\\a;D:\\b");

  wchar_t small[8];
  std::fill(std::begin(small), std::end(small), L'#');
  EXPECT_EQ(kvedGetEnv(L"PrinterConfigDir", small, 6), RTERROR);
  EXPECT_EQ(small[0], L'#') << "nothing is written for a value that does not fit";
  EXPECT_EQ(kvedGetEnv(L"Missing", value, 16), RTERROR);
  EXPECT_EQ(kvedSetEnv(L"Empty", L""), RTNORM);
  EXPECT_EQ(kvedGetEnv(L"Empty", value, 16), RTNORM) << "an empty value is a value";
  EXPECT_EQ(kvedGetEnv(nullptr, value, 16), RTERROR);
}

TEST_F(PlotServices, GetenvAndSetenvAtTheCommandLine) {
  input(L"SETENV LogFilePath C:\\logs; my folder\nGETENV LogFilePath\nGETENV Nothing\n");
  zarnRunScript();
  EXPECT_TRUE(printed(L"\nLogFilePath = C:\\logs; my folder")) << transcript();
  EXPECT_TRUE(printed(L"\"Nothing\" not found.")) << transcript();
}

TEST_F(PlotServices, ApplicationObjectRecordsWhatItIsTold) {
  zarnClearApplicationCalls();
  ASSERT_NE(gJwApp, nullptr);
  gJwApp->beginPlotDocument(L"Drawing1.dwg");
  gJwApp->endPlotDocument();
  EXPECT_EQ(zarnApplicationCalls(), (std::vector<std::wstring>{L"10 Drawing1.dwg", L"11"}));
}

TEST_F(PlotServices, SettingsServiceAnswersWhatATestSets) {
  CJwSettingsService& settings = CJwSystem::instance()->settingsService();
  settings.setLayoutPaperShown(0);
  settings.setLayoutPrintableAreaShown(1);
  EXPECT_EQ(settings.isLayoutPaperShown(), 0);
  EXPECT_EQ(settings.isLayoutPrintableAreaShown(), 1);
  CJwSystem::instance()->uninitialize();
  EXPECT_EQ(settings.isLayoutPaperShown(), 1) << "a fresh host answers its defaults";
}

TEST_F(PlotServices, PlotVariablesAreSixteenBitSwitches) {
  EXPECT_EQ(shortVar(L"TPLOTTRANS"), 0);
  EXPECT_EQ(shortVar(L"HIDEXREFSCALES"), 1);
  EXPECT_EQ(setShortVar(L"TPLOTTRANS", 1), RTNORM);
  EXPECT_EQ(shortVar(L"TPLOTTRANS"), 1);
  EXPECT_EQ(setShortVar(L"HIDEXREFSCALES", 2), RTREJ);
}

TEST_F(PlotServices, ViewportMatrixMapsTheWorldIntoTheViewportsDisplay) {
  OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
  const OdDbObjectId active = database->getActiveViewportId();
  {
    OdDbViewportTableRecordPtr record = active.openObject(OdDb::kForWrite);
    record->setViewDirection(OdGeVector3d(1.0, 0.0, 0.0));
    record->setTarget(OdGePoint3d(10.0, 0.0, 0.0));
  }
  const OdGeMatrix3d matrix = jwtfWcs2DcsUseVp(active);
  const OdGePoint3d target = matrix * OdGePoint3d(10.0, 0.0, 0.0);
  EXPECT_NEAR(target.distanceTo(OdGePoint3d::kOrigin), 0.0, 1e-12) << "the target is the display origin";
  const OdGePoint3d towardsViewer = matrix * OdGePoint3d(11.0, 0.0, 0.0);
  EXPECT_NEAR(towardsViewer.z, 1.0, 1e-12);
  EXPECT_TRUE(jwtfWcs2DcsUseVp(OdDbObjectId()).isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_TRUE(jwtfWcs2DcsUseVp(database->getLayerZeroId()).isEqualTo(OdGeMatrix3d::kIdentity));
}

inline std::wstring textVar(const wchar_t* name) {
  resbuf value{};
  EXPECT_EQ(kvedGetVar(name, &value), RTNORM);
  const std::wstring text = value.restype == RTSTR ? value.resval.rstring : L"";
  if (value.restype == RTSTR) odutDelString(value.resval.rstring);
  return text;
}

TEST_F(PlotServices, LayoutMakesAndSwitchesSheetsAndCtabAndTilemodeFollow) {
  input(L"LAYOUT New Sheet A\nLAYOUT Set Sheet A\n");
  zarnRunScript();
  EXPECT_EQ(textVar(L"CTAB"), L"Sheet A") << transcript();
  EXPECT_EQ(shortVar(L"TILEMODE"), 0);
  EXPECT_EQ(shortVar(L"CVPORT"), 1) << "a sheet opens on its paper space";

  input(L"SETVAR CTAB Model\n");
  zarnRunScript();
  EXPECT_EQ(shortVar(L"TILEMODE"), 1);
  EXPECT_EQ(textVar(L"CTAB"), L"Model");

  input(L"LAYOUT Rename Sheet A\nFront\nLAYOUT Delete Layout1\nLAYOUT Delete Front\nLAYOUT Set Nowhere\n");
  zarnRunScript();
  EXPECT_TRUE(printed(L"Cannot do that with layout \"Front\".")) << "the last sheet stays";
  EXPECT_TRUE(printed(L"No layout named \"Nowhere\".")) << transcript();
  OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
  EXPECT_FALSE(OdDbLayoutManager::findLayoutNamed(database, L"Front").isNull());
  EXPECT_TRUE(OdDbLayoutManager::findLayoutNamed(database, L"Layout1").isNull());
  EXPECT_EQ(database->numOpenObjects(), 0);
}

// zarn twice on one registry, as two runs of the host.
TEST(PlotServicesAcrossRuns, EnvironmentAndProfileValuesSurviveASecondRun) {
  const std::string dir = zarnTestTempDir() + "/two-runs";
  std::filesystem::create_directories(dir);
  auto run = [&](const std::string& script) {
    zarnWriteFile(dir + "/run.scr", script);
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' --modules '' run.scr >out.txt 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    return zarnReadFile(dir + "/out.txt");
  };
  run("SETENV PrinterStyleSheetDir C:\\styles\n");
  const std::string second = run("GETENV PrinterStyleSheetDir\n");
  EXPECT_NE(second.find("PrinterStyleSheetDir = C:\\styles"), std::string::npos) << second;
}

}  // namespace
