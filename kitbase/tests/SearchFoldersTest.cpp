// The search folders built from the host's settings, the current folder,
// the drawing's folder and the program's, and the report of a file not
// found on them.
#include "EditorSessionTest.h"

#include <kitbase/utils/SearchPaths.h>

#include <host/CommandLine.h>
#include <host/EnvironmentValues.h>
#include <host/SysVars.h>
#include <mfc/MessageBox.h>
#include <testing/TestSupport.h>
#include <win32/Files.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SearchFolders : public EditorSessionTest {
 protected:
  void TearDown() override {
    setFiledia(1);  // kept in the registry between sessions
    EditorSessionTest::TearDown();
  }
  // Copies the folders into standard strings, which the test framework can compare as a whole
  // list.
  static std::vector<std::wstring> texts(const OdArray<OdString>& folders) {
    std::vector<std::wstring> out;
    for (const OdString& folder : folders) out.push_back(folder.c_str());
    return out;
  }
  // Gives the folder as the system reports it, without a backslash at the end unless it is a root.
  // The tests add the backslash themselves.
  static std::wstring currentFolder() {
    wchar_t folder[260] = {};
    GetCurrentDirectoryW(260, folder);
    return folder;
  }
  // Takes the first folder GetExePath reports, or an empty text if there is none.
  static std::wstring programFolder() {
    OdArray<OdString> folders;
    GetExePath(folders);
    return folders.isEmpty() ? std::wstring() : folders[0].c_str();
  }
  static void setFiledia(short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    kvedSetVar(L"FILEDIA", &buffer);
  }
};

TEST_F(SearchFolders, ComeFromTheHostSettingsWithoutDuplicates) {
  ASSERT_EQ(kvedSetEnv(L"ZARN", L"C:\\support;C:\\fonts\\;C:\\support"), RTNORM);
  ASSERT_EQ(kvedSetEnv(L"ZARNDRV", L"D:\\drivers"), RTNORM);
  ASSERT_EQ(kvedSetEnv(L"ColorBookLocation", L"E:\\books\\"), RTNORM);
  OdArray<OdString> folders;
  folders.append(L"C:\\fonts\\");
  EXPECT_EQ(GetSearchFilePath(folders), 3);
  // The three functions add to the same array in the order of the calls, each reading a setting of
  // its own. A missing backslash is supplied, as for D:\drivers, and one that is there is not
  // doubled.
  EXPECT_EQ(GetDirPath(folders), 1);
  EXPECT_EQ(GetColorBookPath(folders), 1);
  EXPECT_EQ(texts(folders), (std::vector<std::wstring>{L"C:\\fonts\\", L"C:\\support\\", L"D:\\drivers\\",
                                                        L"E:\\books\\"}));
  ASSERT_EQ(kvedSetEnv(L"ZARN", L""), RTNORM);
  OdArray<OdString> none;
  EXPECT_EQ(GetSearchFilePath(none), 0) << "a missing setting gives no folders";
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(SearchFolders, TheCurrentFolderEndsWithABackslashAddedEvenInTheRoot) {
  OdArray<OdString> folders;
  GetCurrentDir(folders);
  ASSERT_EQ(folders.length(), 1u);
  EXPECT_EQ(std::wstring(folders[0].c_str()), currentFolder() + L"\\");
  // The array is passed in again with the folder already in it. The duplicate check works on the
  // text after the backslash has been added.
  GetCurrentDir(folders);
  EXPECT_EQ(folders.length(), 1u) << "not twice";

  // The current folder belongs to the whole process. It is put back before the results are
  // checked, so a failed ASSERT on them cannot leave later tests in the root.
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir("/"), 0);
  OdArray<OdString> root;
  GetCurrentDir(root);
  ASSERT_EQ(chdir(here), 0);
  ASSERT_EQ(root.length(), 1u);
  const std::wstring text = root[0].c_str();
  EXPECT_EQ(text.substr(text.size() - 2), L"\\\\") << "the root's own backslash and one more";
}

TEST_F(SearchFolders, TheDrawingsFolderOnlyWhenItHasOne) {
  KvApDocument* document = kvDocManagerPtr()->curDocument();
  OdArray<OdString> folders;
  // A bare file name has no folder part. The function then returns false and leaves the array as
  // it was.
  document->setFileName(L"Drawing1.dwg");
  EXPECT_FALSE(GetCurrentDocPath(folders));
  EXPECT_TRUE(folders.isEmpty());
  document->setFileName(L"C:\\jobs\\plan.dwg");
  EXPECT_TRUE(GetCurrentDocPath(folders));
  EXPECT_EQ(texts(folders), std::vector<std::wstring>{L"C:\\jobs\\"});
  // The title stands earlier in the path too: the folder is all before its end.
  document->setFileName(L"C:\\xa.dwg\\a.dwg");
  // The title a.dwg is first found inside xa.dwg. A cut at that place would give C:\x, while the
  // cut at the end gives C:\xa.dwg\. The array keeps the folder from the call before.
  EXPECT_TRUE(GetCurrentDocPath(folders));
  EXPECT_EQ(texts(folders), (std::vector<std::wstring>{L"C:\\jobs\\", L"C:\\xa.dwg\\"}));
}

TEST_F(SearchFolders, AreListedCurrentFolderFirstProgramFolderLast) {
  ASSERT_EQ(kvedSetEnv(L"ZARN", L"C:\\support"), RTNORM);
  ASSERT_EQ(kvedSetEnv(L"ZARNDRV", L"D:\\drivers"), RTNORM);
  ASSERT_EQ(kvedSetEnv(L"ColorBookLocation", L"E:\\books"), RTNORM);
  // Away from the program's folder, which would otherwise be listed once, as the current one.
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(zarnTestTempDir().c_str()), 0);
  // The current folder alone carries a mark behind it. A line break and two spaces separate the
  // entries, and the last one, the program's folder, has nothing after it.
  const std::wstring first = currentFolder() + L"\\(当前目录)\n  ";
  kvDocManagerPtr()->curDocument()->setFileName(L"Drawing1.dwg");
  // The text starts with a character of its own to show that the listing is appended to what the
  // string holds.
  OdString unsaved(L">");
  GetAllSearchFilePath(unsaved);
  // Without a drawing folder the colour book path is left out, although it is set.
  EXPECT_EQ(std::wstring(unsaved.c_str()), L">" + first + L"C:\\support\\\n  D:\\drivers\\\n  " + programFolder());
  kvDocManagerPtr()->curDocument()->setFileName(L"C:\\jobs\\plan.dwg");
  OdString saved;
  GetAllSearchFilePath(saved);
  EXPECT_EQ(std::wstring(saved.c_str()),
            first + L"C:\\jobs\\\n  C:\\support\\\n  E:\\books\\\n  " + programFolder())
      << "with a drawing folder the colour book path takes the place of ZARNDRV";
  // The comparisons above are EXPECTs, so the test gets here and restores the folder even when one
  // of them fails.
  ASSERT_EQ(chdir(here), 0);
}

TEST_F(SearchFolders, ANotFoundFileIsReportedOnTheCommandLineOrInAnAlert) {
  ASSERT_EQ(kvedSetEnv(L"ZARN", L"C:\\support"), RTNORM);
  // FILEDIA decides where the report goes: 0 sends it to the command line, 1 to a message box.
  setFiledia(0);
  zarnCommandLine().clear();
  KvShowSearchFilePath(L"plan.dxb");
  const std::wstring line = zarnCommandLine().text();
  // The command line shows folders in the system's own form.
  std::wstring shownFolder = currentFolder();
  std::replace(shownFolder.begin(), shownFolder.end(), L'\\', L'/');
  EXPECT_EQ(line.find(L"\n\"plan.dxb\": 在搜索路径中未找到文件:\n  " + shownFolder + L"/(当前目录)"), 0u)
      << zarnToUtf8(line);
  // This folder keeps its backslashes in the same report, unlike the current folder checked above.
  EXPECT_NE(line.find(L"C:\\support\\"), std::wstring::npos);

  setFiledia(1);
  zarnCommandLine().clear();
  // Earlier boxes are dropped so that the count of one below belongs to this call.
  zarnClearMessageBoxRecords();
  KvShowSearchFilePath(L"plan.dxb");
  const std::vector<ZarnMessageBoxRecord> alerts = zarnMessageBoxRecords();
  ASSERT_EQ(alerts.size(), 1u);
  // In the box the file name has a line to itself, while on the command line a colon and the
  // message follow it.
  EXPECT_EQ(alerts[0].text.find(L"\"plan.dxb\"\n在搜索路径中未找到文件:\n  "), 0u);
  // The command line carries the box itself, not the listing of the folders.
  const std::wstring boxLine = zarnCommandLine().text();
  EXPECT_EQ(boxLine.find(L"\n消息框：\"plan.dxb\"\n在搜索路径中未找到文件:\n"), 0u) << zarnToUtf8(boxLine);
  EXPECT_EQ(boxLine.find(L"\n\"plan.dxb\": 在搜索路径中未找到文件"), std::wstring::npos);

  // Forced dialogs report on the command line too, and the flag stays.
  kvedInitDialog(1);
  KvShowSearchFilePath(L"plan.dxb");
  // The call returns the flag it replaces. Getting 1 back shows that the report did not use the
  // flag up, and passing 0 clears it for later tests.
  EXPECT_EQ(kvedInitDialog(0), 1);
  EXPECT_FALSE(zarnCommandLine().text().empty());
}

}  // namespace
