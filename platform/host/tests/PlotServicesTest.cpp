// What the host offers the plotting side: the application data folder, the
// profile store, environment values with GETENV and SETENV, the application
// object, the settings service, the plot variables and viewport matrices,
// the plot style table service and the text and path helpers.
#include "HostTestSupport.h"

#include <testing/TestSupport.h>

#include <host/PathText.h>

#include <drawing/DbObjectContext.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbViewportTable.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Exercises the host as plotting code sees it: folders, stored settings, command line scripts,
// viewport matrices, style table lists and path texts. Most tests run on HostTest, feeding
// commands with input and zarnRunScript and reading results from the transcript or the system
// variables. Environment values and the profile store share one storage, so a value written
// through one is read through the other. One test starts the zarn executable twice to show that
// this storage outlives a process.
class PlotServices : public HostTest {};

TEST_F(PlotServices, AppDataFolderIsNamedByTheEnvironmentInWindowsForm) {
  const std::string folder = zarnTestTempDir() + "/appdata-named/inner";
  // The name ends in a slash and its folders do not exist yet. The answer must drop the slash, and
  // the call must make both levels.
  setenv("ZARN_APPDATA", (folder + "/").c_str(), 1);
  wchar_t buffer[MAX_PATH];
  ASSERT_EQ(kvutGetAppDataDir(buffer, MAX_PATH), RTNORM);
  std::wstring expected = zarnFromUtf8(folder);
  for (wchar_t& c : expected)
    if (c == L'/') c = L'\\';
  EXPECT_EQ(std::wstring(buffer), expected) << "backslashes, no trailing one";
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made when missing";

  // Holds a known text so that a partial write would be noticed. The call has to measure the path
  // before it touches the buffer.
  wchar_t small[4] = {L'x', 0};
  EXPECT_EQ(kvutGetAppDataDir(small, 4), RTERROR);
  EXPECT_EQ(std::wstring(small), L"x") << "a buffer too small is left alone";
  // The environment belongs to the whole process, so the variable is pointed at another folder
  // again before the next test.
  setenv("ZARN_APPDATA", (zarnTestTempDir() + "/appdata").c_str(), 1);
}

TEST_F(PlotServices, ProfileStoreKeepsTextsAndIntegersBySectionUnderTheCurrentProfile) {
  CJwProfileStore& store = CJwSystem::instance()->profileStore();
  // Nothing is stored yet, so the caller's own default comes back. Each default here is a value
  // that is not stored later.
  EXPECT_EQ(store.getString(L"General", L"ACADDRV", L"dflt"), L"dflt");
  EXPECT_EQ(store.getInt(L"General", L"AutomaticPlotLog", 7), 7);
  ASSERT_TRUE(store.setString(L"General", L"ACADDRV", L"C:\\drv"));
  ASSERT_TRUE(store.setInt(L"General", L"AutomaticPlotLog", 2));
  // Asked for in lower case after being stored in mixed case: section and value names are matched
  // without regard to case.
  EXPECT_EQ(store.getString(L"general", L"acaddrv", L""), L"C:\\drv");
  EXPECT_EQ(store.getInt(L"General", L"AutomaticPlotLog", 0), 2);
  EXPECT_EQ(store.getInt(L"General", L"ACADDRV", 5), 5) << "a text is no integer";

  HKEY key = nullptr;
  // Looks past the store into the registry, since the layout is part of what is checked: the
  // product key, then Profiles, the profile's name and the section.
  const std::wstring path = std::wstring(kvrxProductKey()) + L"\\Profiles\\" + kZarnUnnamedProfile + L"\\General";
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  // Only the type is asked for, hence the null data pointers. An integer has to be stored as a
  // DWORD and not as its digits, which is also why getInt gives its default for the text above.
  EXPECT_EQ(RegQueryValueExW(key, L"AutomaticPlotLog", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  RegCloseKey(key);

  wchar_t folder[MAX_PATH];
  ASSERT_EQ(kvutGetAppDataDir(folder, MAX_PATH), RTNORM);
  EXPECT_EQ(store.path(), folder);
}

TEST_F(PlotServices, EnvironmentValuesLiveInTheGeneralSection) {
  // The value is a list of two folders. It is stored and returned whole, semicolon included;
  // splitting it is left to whoever reads it.
  EXPECT_EQ(kvedSetEnv(L"PrinterConfigDir", L"C:\\a;D:\\b"), RTNORM);
  wchar_t value[16];
  EXPECT_EQ(kvedGetEnv(L"PrinterConfigDir", value, 16), RTNORM);
  EXPECT_EQ(std::wstring(value), L"C:\\a;D:\\b");
  EXPECT_EQ(CJwSystem::instance()->profileStore().getString(L"General", L"PrinterConfigDir", L""), L"C:\\a;D:\\b");

  // The value has 9 characters and needs 10 with its end mark. The size passed is 6, less than the
  // array's 8, and the # marks show whether anything was written.
  wchar_t small[8];
  std::fill(std::begin(small), std::end(small), L'#');
  EXPECT_EQ(kvedGetEnv(L"PrinterConfigDir", small, 6), RTERROR);
  EXPECT_EQ(small[0], L'#') << "nothing is written for a value that does not fit";
  EXPECT_EQ(kvedGetEnv(L"Missing", value, 16), RTERROR);
  // Stores an empty text to tell it from a missing name: the first is found with RTNORM, the
  // second gives RTERROR.
  EXPECT_EQ(kvedSetEnv(L"Empty", L""), RTNORM);
  EXPECT_EQ(kvedGetEnv(L"Empty", value, 16), RTNORM) << "an empty value is a value";
  EXPECT_EQ(kvedGetEnv(nullptr, value, 16), RTERROR);
}

TEST_F(PlotServices, GetenvAndSetenvAtTheCommandLine) {
  // The value of SETENV runs to the end of the line, so its blank and semicolon belong to it and
  // do not end the input.
  input(L"SETENV LogFilePath C:\\logs; my folder\nGETENV LogFilePath\nGETENV Nothing\n");
  zarnRunScript();
  EXPECT_TRUE(printed(L"\nLogFilePath = C:\\logs; my folder")) << transcript();
  EXPECT_TRUE(printed(L"\"Nothing\" not found.")) << transcript();
}

TEST_F(PlotServices, ApplicationObjectRecordsWhatItIsTold) {
  // The calls are gathered in a list shared by the process. Cleared here, it must hold exactly the
  // two entries compared below.
  zarnClearApplicationCalls();
  ASSERT_NE(gJwApp, nullptr);
  gJwApp->beginPlotDocument(L"Drawing1.dwg");
  gJwApp->endPlotDocument();
  EXPECT_EQ(zarnApplicationCalls(), (std::vector<std::wstring>{L"10 Drawing1.dwg", L"11"}));
}

TEST_F(PlotServices, SettingsServiceAnswersWhatATestSets) {
  CJwSettingsService& settings = CJwSystem::instance()->settingsService();
  // Set to 0 because the default is 1. Only then does the last check show that uninitialize really
  // put the default back.
  settings.setLayoutPaperShown(0);
  settings.setLayoutPrintableAreaShown(1);
  EXPECT_EQ(settings.isLayoutPaperShown(), 0);
  EXPECT_EQ(settings.isLayoutPrintableAreaShown(), 1);
  // `settings` is used again afterwards, so the service has to be reset in place; replacing the
  // object would leave this reference dangling.
  CJwSystem::instance()->uninitialize();
  EXPECT_EQ(settings.isLayoutPaperShown(), 1) << "a fresh host answers its defaults";
}

TEST_F(PlotServices, PlotVariablesAreSixteenBitSwitches) {
  EXPECT_EQ(shortVar(L"TPLOTTRANS"), 0);
  EXPECT_EQ(shortVar(L"HIDEXREFSCALES"), 1);
  EXPECT_EQ(setShortVar(L"TPLOTTRANS", 1), RTNORM);
  EXPECT_EQ(shortVar(L"TPLOTTRANS"), 1);
  // HIDEXREFSCALES is a switch that takes 0 or 1, so 2 is rejected although it fits the type.
  EXPECT_EQ(setShortVar(L"HIDEXREFSCALES", 2), RTREJ);
}

TEST_F(PlotServices, ViewportMatrixMapsTheWorldIntoTheViewportsDisplay) {
  OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
  const OdDbObjectId active = database->getActiveViewportId();
  {
    // The inner scope closes the record before the matrix is asked for. Left open for writing, it
    // could keep the function from opening the viewport itself.
    OdDbViewportTableRecordPtr record = active.openObject(OdDb::kForWrite);
    record->setViewDirection(OdGeVector3d(1.0, 0.0, 0.0));
    record->setTarget(OdGePoint3d(10.0, 0.0, 0.0));
  }
  const OdGeMatrix3d matrix = jwtfWcs2DcsUseVp(active);
  const OdGePoint3d target = matrix * OdGePoint3d(10.0, 0.0, 0.0);
  EXPECT_NEAR(target.distanceTo(OdGePoint3d::kOrigin), 0.0, 1e-12) << "the target is the display origin";
  // The view looks from +X at the target (10, 0, 0). A point at x = 11 lies one unit nearer the
  // viewer, which is z = 1 in display coordinates.
  const OdGePoint3d towardsViewer = matrix * OdGePoint3d(11.0, 0.0, 0.0);
  EXPECT_NEAR(towardsViewer.z, 1.0, 1e-12);
  // An id that names no viewport, whether null or that of a layer, gives the identity matrix, so
  // callers get no error to test for.
  EXPECT_TRUE(jwtfWcs2DcsUseVp(OdDbObjectId()).isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_TRUE(jwtfWcs2DcsUseVp(database->getLayerZeroId()).isEqualTo(OdGeMatrix3d::kIdentity));
}

// Reads a text variable. The string in the resbuf belongs to the caller, so it is copied before
// odutDelString frees it. A variable of another type gives an empty text and frees nothing.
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

  // Switches by setting CTAB instead of using LAYOUT. TILEMODE has to follow, as it did when the
  // sheet was made current.
  input(L"SETVAR CTAB Model\n");
  zarnRunScript();
  EXPECT_EQ(shortVar(L"TILEMODE"), 1);
  EXPECT_EQ(textVar(L"CTAB"), L"Model");

  // Layout names may hold blanks, so a line end closes the old name "Sheet A" and the new one
  // stands on its own line. Deleting Layout1 leaves Front as the only sheet, which is why the next
  // deletion is refused.
  input(L"LAYOUT Rename Sheet A\nFront\nLAYOUT Delete Layout1\nLAYOUT Delete Front\nLAYOUT Set Nowhere\n");
  zarnRunScript();
  EXPECT_TRUE(printed(L"Cannot do that with layout \"Front\".")) << "the last sheet stays";
  EXPECT_TRUE(printed(L"No layout named \"Nowhere\".")) << transcript();
  OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
  EXPECT_FALSE(OdDbLayoutManager::findLayoutNamed(database, L"Front").isNull());
  EXPECT_TRUE(OdDbLayoutManager::findLayoutNamed(database, L"Layout1").isNull());
  // Shows that the commands closed whatever they opened, the refused ones included.
  EXPECT_EQ(database->numOpenObjects(), 0);
}

// zarn twice on one registry, as two runs of the host.
TEST(PlotServicesAcrossRuns, EnvironmentAndProfileValuesSurviveASecondRun) {
  const std::string dir = zarnTestTempDir() + "/two-runs";
  std::filesystem::create_directories(dir);
  // Each call overwrites run.scr and out.txt in the same folder. The file named by ZARN_REGISTRY
  // is what carries a value from the first run to the second.
  auto run = [&](const std::string& script) {
    zarnWriteFile(dir + "/run.scr", script);
    // Output and errors both go to out.txt, so a failure message can be found in the text
    // returned. The quotes keep a folder with blanks in one piece.
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' --modules '' run.scr >out.txt 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    return zarnReadFile(dir + "/out.txt");
  };
  run("SETENV PrinterStyleSheetDir C:\\styles\n");
  const std::string second = run("GETENV PrinterStyleSheetDir\n");
  EXPECT_NE(second.find("PrinterStyleSheetDir = C:\\styles"), std::string::npos) << second;
}

TEST_F(PlotServices, ThePlotStyleTableServiceListsTheTablesOfTheStyleSheetFolders)
{
    CJwPlotStyleTableService* service = CJwSystem::instance()->hostFunctions().plotStyleTableService();
    ASSERT_NE(service, nullptr);
    const std::string one = zarnTestTempDir() + "/styles-one";
    const std::string two = zarnTestTempDir() + "/styles-two";
    // A folder whose name ends in .ctb. It must not be listed as a table, so the extension alone
    // does not decide.
    std::filesystem::create_directories(one + "/nested.ctb");
    std::filesystem::create_directories(two);
    // Four files are written, the first two not in name order and one with a foreign extension.
    // Three of them are to be listed.
    for (const std::string& file : {one + "/b.CTB", one + "/a.stb", one + "/notes.txt", two + "/c.ctb"})
        zarnWriteFile(file, "");
    auto windows = [](const std::string& native) {
        std::wstring path = zarnFromUtf8(native);
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        return path;
    };
    EXPECT_EQ(service->prepareList(), 0) << "no folders named yet";
    // The second folder ends in a backslash and the first does not. The paths below must come out
    // with a single separator in both cases.
    ASSERT_EQ(kvedSetEnv(L"PrinterStyleSheetDir", (windows(one) + L";" + windows(two) + L"\\").c_str()), RTNORM);
    ASSERT_EQ(service->prepareList(), 3);
    ASSERT_EQ(service->count(), 3);
    // Tables come folder by folder in the order of the setting, sorted by name within each. The
    // spelling on disk is kept, as in b.CTB.
    EXPECT_EQ(service->tablePath(service->tableAt(0)), OdString((windows(one) + L"\\a.stb").c_str()));
    EXPECT_EQ(service->tablePath(service->tableAt(1)), OdString((windows(one) + L"\\b.CTB").c_str()));
    EXPECT_EQ(service->tablePath(service->tableAt(2)), OdString((windows(two) + L"\\c.ctb").c_str()));
    EXPECT_EQ(service->tableAt(3), nullptr);
    EXPECT_EQ(service->tableAt(-1), nullptr);
    EXPECT_TRUE(service->tablePath(nullptr).isEmpty());
}

TEST_F(PlotServices, ThePlotStyleTableServiceFlagsThePenSettingsFilesItLists)
{
    CJwPlotStyleTableService* service = CJwSystem::instance()->hostFunctions().plotStyleTableService();
    const std::string folder = zarnTestTempDir() + "/styles-pens";
    std::filesystem::create_directories(folder);
    // The last name only begins like a pen settings extension. It is not listed, so the whole
    // extension is compared, though without regard to case: b.PCP is listed.
    for (const char* name : {"/a.ctb", "/b.PCP", "/c.pcp", "/d.pcpx"})
        zarnWriteFile(folder + name, "");
    std::wstring windows = zarnFromUtf8(folder);
    for (wchar_t& c : windows)
        if (c == L'/') c = L'\\';
    ASSERT_EQ(kvedSetEnv(L"PrinterStyleSheetDir", windows.c_str()), RTNORM);
    ASSERT_EQ(service->prepareList(), 3);
    // Expected names in list order, each with whether the service must flag it. Only the .pcp
    // files are flagged, and a null table never counts as one.
    const std::vector<std::pair<std::wstring, bool>> expected{{L"a.ctb", false}, {L"b.PCP", true}, {L"c.pcp", true}};
    for (int i = 0; i < 3; ++i) {
        const CJwPlotStyleTable* table = service->tableAt(i);
        EXPECT_EQ(service->tablePath(table), OdString((windows + L"\\" + expected[i].first).c_str()));
        EXPECT_EQ(service->isFlagged(table), expected[i].second) << i;
    }
    EXPECT_FALSE(service->isFlagged(nullptr));
}

// One text to split. Each character of `separators` parts the text by itself, and `parts` holds
// what has to be left.
struct SplitCase {
    const char* label;
    const wchar_t* text;
    const wchar_t* separators;
    std::vector<std::wstring> parts;
};

class SplitString : public PlotServices, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitString, AppendsTheNonEmptyParts)
{
    OdArray<OdString> parts;
    // An entry already in the array. It has to survive at index 0, which is why the parts are
    // compared from index 1 on.
    parts.append(OdString(L"kept"));
    // The return value counts the parts added by this call and not the size of the array, which is
    // one larger.
    EXPECT_EQ(kvutSplitString(GetParam().text, GetParam().separators, parts),
              static_cast<int>(GetParam().parts.size()));
    ASSERT_EQ(parts.size(), GetParam().parts.size() + 1);
    for (size_t i = 0; i < GetParam().parts.size(); ++i)
        EXPECT_EQ(parts[static_cast<unsigned>(i + 1)], OdString(GetParam().parts[i].c_str()));
}

// ";;x;;y;" has six parts by its separators, of which only x and y are not empty. A closing
// backslash is part of the folder and stays. Null text behaves like empty text and gives 0 parts.
INSTANTIATE_TEST_SUITE_P(PathText, SplitString,
                         ::testing::Values(SplitCase{"TwoFolders", L"C:\\a;D:\\b\\", L";", {L"C:\\a", L"D:\\b\\"}},
                                           SplitCase{"EmptyPartsDropped", L";;x;;y;", L";", {L"x", L"y"}},
                                           SplitCase{"AnyOfTheSeparators", L"a,b;c", L",;", {L"a", L"b", L"c"}},
                                           SplitCase{"NoSeparator", L"whole", L";", {L"whole"}},
                                           SplitCase{"Empty", L"", L";", {}}, SplitCase{"Null", nullptr, L";", {}}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.label); });

TEST_F(PlotServices, PathPartsExtensionsAndValidTexts)
{
    OdString folder, name;
    // The folder keeps its closing separator, so folder and name joined give the path back without
    // adding anything.
    kvutSplitPath(L"C:\\styles\\mono.ctb", folder, name);
    EXPECT_EQ(folder, OdString(L"C:\\styles\\"));
    EXPECT_EQ(name, OdString(L"mono.ctb"));
    // A drive without a backslash means the current folder of that drive. The colon ends the
    // folder part, and no backslash may be added, since that would name the root.
    kvutSplitPath(L"C:mono.ctb", folder, name);
    EXPECT_EQ(folder, OdString(L"C:"));
    EXPECT_EQ(name, OdString(L"mono.ctb"));
    kvutSplitPath(L"/a/b", folder, name);
    EXPECT_EQ(name, OdString(L"b"));
    // Both outputs still hold texts from the call before and have to be cleared, not left.
    kvutSplitPath(nullptr, folder, name);
    EXPECT_TRUE(folder.isEmpty() && name.isEmpty());

    // Only a dot in the last part of the path counts, so the one in the folder a.b is passed over.
    // A name that begins with its only dot has no extension, and of several dots the last one
    // decides. Null gives null, whereas a path without an extension gives an empty text.
    EXPECT_STREQ(kvutPathFindExtension(L"C:\\a.b\\mono.CTB"), L".CTB");
    EXPECT_STREQ(kvutPathFindExtension(L"C:\\a.b\\mono"), L"");
    EXPECT_STREQ(kvutPathFindExtension(L".hidden"), L"");
    EXPECT_STREQ(kvutPathFindExtension(L"x.tar.gz"), L".gz");
    EXPECT_EQ(kvutPathFindExtension(nullptr), nullptr);

    // A text is valid when something other than blanks and tabs is in it; blanks around it do no
    // harm.
    EXPECT_TRUE(kvutStrValid(L" a "));
    EXPECT_FALSE(kvutStrValid(L" \t "));
    EXPECT_FALSE(kvutStrValid(L""));
    EXPECT_FALSE(kvutStrValid(nullptr));

    // Case, the direction of the slashes and the parts "." and ".." make no difference to whether
    // two paths are the same. Two empty paths do not count as the same, and neither does a null
    // one.
    const struct {
        const wchar_t* first;
        const wchar_t* second;
        bool same;
    } paths[] = {
        {L"C:\\Plans\\Floor.dwg", L"c:/plans/FLOOR.DWG", true},
        {L"C:\\Plans\\old\\..\\.\\Floor.dwg", L"C:\\Plans\\Floor.dwg", true},
        {L"Floor.dwg", L".\\floor.dwg", true},
        {L"C:\\Plans\\Floor.dwg", L"C:\\Plans\\Floor.dxf", false},
        {L"C:\\Plans\\Floor.dwg", L"C:\\Floor.dwg", false},
        {L"", L"", false},
        {nullptr, L"Floor.dwg", false},
    };
    for (const auto& c : paths)
        EXPECT_EQ(kvutPathIsSame(c.first, c.second), c.same) << (c.first ? c.first : L"null") << " " << c.second;
}

// CANNOSCALE is the drawing's current annotation scale, and only a scale of
// its list can become it.
TEST_F(PlotServices, CannoscaleIsTheDrawingsCurrentAnnotationScale) {
  OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
  EXPECT_EQ(textVar(L"CANNOSCALE"), L"1:1");
  const struct {
    const wchar_t* given;
    int status;
    const wchar_t* after;
  } cases[] = {{L"1:50", RTNORM, L"1:50"}, {L"7:3", RTREJ, L"1:50"}, {L"1:100", RTNORM, L"1:100"}};
  // The cases build on each other. The refused 7:3 has to leave the 1:50 that the case before it
  // set.
  for (const auto& test : cases) {
    resbuf value{};
    value.restype = RTSTR;
    // The resbuf member is a pointer to non-const text, hence the cast on a literal that is only
    // meant to be read.
    value.resval.rstring = const_cast<wchar_t*>(test.given);
    EXPECT_EQ(kvedSetVar(L"CANNOSCALE", &value), test.status) << test.given;
    EXPECT_EQ(textVar(L"CANNOSCALE"), test.after);
    // Asks the database as well, so the variable is shown to be the drawing's own setting and not
    // a copy kept beside it.
    EXPECT_EQ(oddbGetCANNOSCALE(database)->getName(), OdString(test.after));
  }
}

}  // namespace
