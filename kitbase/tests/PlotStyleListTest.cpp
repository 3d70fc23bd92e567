// The names of the host's plot style tables, with and without the pen
// settings files the host flags.
#include "EditorSessionTest.h"

#include <kitbase/utils/PlotStyleList.h>

#include <host/EnvironmentValues.h>
#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <filesystem>
#include <vector>

namespace {

// Works on two folders of files with mixed endings and reads the names back as plain strings, so
// that their order can be compared too.
class PlotStyleList : public EditorSessionTest {
 protected:
  // Two style folders with tables, pen settings and other files.
  void makeFolders() {
    const std::string one = folder("one");
    const std::string two = folder("two");
    // A folder whose name ends like a table. It must not turn up among the names.
    std::filesystem::create_directories(one + "/sub.ctb");
    std::filesystem::create_directories(two);
    // The upper-case ending of pens.PCP checks that endings are matched without regard to case.
    for (const std::string& file : {one + "/mono.ctb", one + "/pens.PCP", one + "/named.stb", one + "/read.me",
                                    two + "/later.ctb", two + "/old.pcp"})
      zarnWriteFile(file, "");
    // The variable holds several folders parted by semicolons, and their order sets the order of
    // the result.
    ASSERT_EQ(kvedSetEnv(L"PrinterStyleSheetDir", (windows(one) + L";" + windows(two)).c_str()), RTNORM);
  }
  // Of this test alone: the temporary folder serves the whole program.
  static std::string folder(const char* which) {
    return zarnTestTempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + which;
  }
  static std::wstring windows(const std::string& native) {
    std::wstring path = zarnFromUtf8(native);
    for (wchar_t& c : path)
      if (c == L'/') c = L'\\';
    return path;
  }
  // The texts in before are put in the list ahead of the call, to show whether it keeps them.
  static std::vector<std::wstring> names(int includeFlagged, std::vector<std::wstring> before = {}) {
    CStringArray out;
    for (const std::wstring& text : before) out.Add(text.c_str());
    EXPECT_TRUE(kvSearchPlotStyleList(out, includeFlagged));
    std::vector<std::wstring> result;
    for (int i = 0; i < out.GetSize(); ++i) result.push_back(out[i].GetString());
    return result;
  }
};

TEST_F(PlotStyleList, GivesFileNamesFolderByFolderWithPenSettingsOnlyWhenAsked) {
  makeFolders();
  EXPECT_EQ(names(0), (std::vector<std::wstring>{L"mono.ctb", L"named.stb", L"later.ctb"}));
  // The flagged files stand in their own folder's part of the list, not together at the end:
  // pens.PCP comes before later.ctb.
  EXPECT_EQ(names(1), (std::vector<std::wstring>{L"mono.ctb", L"named.stb", L"pens.PCP", L"later.ctb", L"old.pcp"}));
  EXPECT_EQ(names(-1).size(), 5u) << "any flag that is not 0 asks for them";
}

TEST_F(PlotStyleList, AppendsAfterWhatTheListHeldAndReadsTheFoldersAgain) {
  makeFolders();
  EXPECT_EQ(names(0, {L"kept"}).front(), L"kept");
  // The kept text and the three tables make four. Each call starts with a new list, so the one
  // before adds nothing.
  EXPECT_EQ(names(0, {L"kept"}).size(), 4u);
  zarnWriteFile(folder("two") + "/new.stb", "");
  EXPECT_EQ(names(0).back(), L"new.stb") << "a file added since the last call is listed";
}

TEST_F(PlotStyleList, NoFoldersGiveNoNames) {
  // This test has set no folder yet; afterwards it names one that does not exist. Both give an
  // empty list, and names also checks that the call still reports success.
  EXPECT_TRUE(names(1).empty());
  ASSERT_EQ(kvedSetEnv(L"PrinterStyleSheetDir", L"C:\\no\\such\\folder"), RTNORM);
  EXPECT_TRUE(names(1).empty());
}

}  // namespace
