// Names written in other letter case than they have on disk, as files made
// on Windows name them: found as Windows finds them, and new files named as
// given.
#include <win32/Files.h>
#include <win32/Stdio.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Gives a test a fresh tree: one folder, "Plot Styles", with one file, monochrome.ctb, holding
// "table". The calls under test get their names from path(), while native() and namesIn() check
// the disk by its own spelling, so a wrong match shows as an extra or missing name.
class LetterCase : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = zarnTestTempDir() + "/letter-case";
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ + "/Plot Styles");
    zarnWriteFile(root_ + "/Plot Styles/monochrome.ctb", "table");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Windows form, as the system writes it.
  std::wstring path(const std::string& relative) const {
    // With root /tmp/x, "a/b" becomes \tmp\x\a\b: no drive letter, and the case stays as the test
    // wrote it.
    std::wstring windows = zarnFromUtf8(root_ + "/" + relative);
    for (wchar_t& c : windows)
      if (c == L'/') c = L'\\';
    return windows;
  }
  std::string native(const std::string& relative) const { return root_ + "/" + relative; }
  // Lists the folder with std::filesystem, not with the searches under test, so the names come in
  // the case the disk holds. Folders count as well as files, deeper levels do not, and the set
  // makes the order of listing irrelevant.
  std::set<std::string> namesIn(const std::string& relative) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(native(relative))) names.insert(entry.path().filename().string());
    return names;
  }
  // Returns the file's text, or "-" when it cannot be opened; no Windows call follows a failed
  // open, so the caller can still read its last error. At most 63 bytes are read, enough for the
  // short texts used here.
  std::string readThroughHandle(const std::string& relative) const {
    HANDLE file = CreateFileW(path(relative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "-";
    char bytes[64] = {};
    DWORD read = 0;
    ReadFile(file, bytes, sizeof bytes - 1, &read, nullptr);
    CloseHandle(file);
    return std::string(bytes, read);
  }

  std::string root_;
};

struct LookupCase {
  const char* asked;
  const char* onDisk;    // the native path it names
  const char* contents;  // "-": not opened
  DWORD error;           // after a failed open
};

TEST_F(LetterCase, ExistingFilesAndFoldersAreFoundInAnyCase) {
  // The last two rows tell two failures apart: a missing file in an existing folder gives file not
  // found, with the folder's case put right and the file's kept as asked; a missing folder gives
  // path not found. A "." in the path stays in the native form.
  const LookupCase cases[] = {
      {"Plot Styles/monochrome.ctb", "Plot Styles/monochrome.ctb", "table", 0},
      {"Plot Styles/Monochrome.CTB", "Plot Styles/monochrome.ctb", "table", 0},
      {"PLOT STYLES/MONOCHROME.CTB", "Plot Styles/monochrome.ctb", "table", 0},
      {"plot styles/./Monochrome.ctb", "Plot Styles/./monochrome.ctb", "table", 0},
      {"plot styles/Acad.ctb", "Plot Styles/Acad.ctb", "-", ERROR_FILE_NOT_FOUND},
      {"Other Styles/Monochrome.ctb", "Other Styles/Monochrome.ctb", "-", ERROR_PATH_NOT_FOUND},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.asked);
    // Cleared so that an error left by the row before cannot pass for this row's.
    SetLastError(0);
    EXPECT_EQ(readThroughHandle(c.asked), c.contents);
    // Checked before the calls below, which may set the last error themselves.
    if (c.error) { EXPECT_EQ(GetLastError(), c.error); }
    const bool found = std::string(c.contents) != "-";
    EXPECT_EQ(GetFileAttributesW(path(c.asked).c_str()) != INVALID_FILE_ATTRIBUTES, found);
    EXPECT_EQ(_waccess(path(c.asked).c_str(), 4) == 0, found);
    FILE* stream = _wfopen(path(c.asked).c_str(), L"rb");
    EXPECT_EQ(stream != nullptr, found);
    if (stream) std::fclose(stream);
    EXPECT_EQ(zarnNativePath(path(c.asked)), native(c.onDisk));
  }
  EXPECT_EQ(GetFileAttributesW(path("plot STYLES").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW(path("plot STYLES\\").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

// A name that is a full path, in either form, shows as the system names the
// file; any other name (a drawing not saved yet, a device, a title with a
// backslash of its own) stays as it is.
TEST_F(LetterCase, NamesThatAreFullPathsShowInTheSystemsForm) {
  // Only the first row names a file the fixture made, so only there does the case change; 总图 2.dxf
  // is not on disk and just loses its drive and backslashes. A drive alone, "C:", has no path
  // behind it and stays.
  const struct {
    std::wstring name;
    std::wstring shown;
  } cases[] = {
      {path("PLOT STYLES/Monochrome.ctb"), zarnFromUtf8(native("Plot Styles/monochrome.ctb"))},
      {L"C:" + path("Plot Styles/总图 2.dxf"), zarnFromUtf8(native("Plot Styles/总图 2.dxf"))},
      {zarnFromUtf8(native("Plot Styles/a.dxf")), zarnFromUtf8(native("Plot Styles/a.dxf"))},
      {L"d:/plans/a.dwg", L"/plans/a.dwg"},
      {L"\\\\server\\plans\\a.dwg", L"//server/plans/a.dwg"},
      {L"Drawing1.dwg", L"Drawing1.dwg"},
      {L"PDF.pc3", L"PDF.pc3"},
      {L"plans\\a.dwg", L"plans\\a.dwg"},
      {L"(A) \\ B)", L"(A) \\ B)"},
      {L"C:", L"C:"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(zarnNativeName(c.name), c.shown) << zarnToUtf8(c.name);
}

TEST_F(LetterCase, SearchesReadAFolderNamedInOtherCaseAndReportNamesAsOnDisk) {
  zarnWriteFile(native("Plot Styles/Grayscale.CTB"), "grey");
  zarnWriteFile(native("Plot Styles/named.stb"), "named");
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path("PLOT styles/*.Ctb").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::set<std::wstring> names{found.cFileName};
  while (FindNextFileW(search, &found)) names.insert(found.cFileName);
  FindClose(search);
  EXPECT_EQ(names, (std::set<std::wstring>{L"Grayscale.CTB", L"monochrome.ctb"}));

  search = FindFirstFileW(path("plot styles/MONOCHROME.ctb").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(found.cFileName, L"monochrome.ctb");
  FindClose(search);
}

TEST_F(LetterCase, NewFilesKeepTheirNameInTheFolderAsFound) {
  HANDLE file = CreateFileW(path("PLOT STYLES/Plan.PLT").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  FILE* stream = _wfopen(path("plot styles/Notes.TXT").c_str(), L"w");
  ASSERT_NE(stream, nullptr);
  std::fclose(stream);
  EXPECT_TRUE(CreateDirectoryW(path("Plot STYLES/Sub").c_str(), nullptr));

  // A second folder here would mean that one of the three calls made its own PLOT STYLES or the
  // like instead of using the one there.
  EXPECT_EQ(namesIn(""), std::set<std::string>{"Plot Styles"});
  EXPECT_EQ(namesIn("Plot Styles"), (std::set<std::string>{"monochrome.ctb", "Plan.PLT", "Notes.TXT", "Sub"}));
  // Windows has one file by either name; so have we.
  EXPECT_FALSE(CreateDirectoryW(path("PLOT STYLES").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}

TEST_F(LetterCase, WritingOverAFileInOtherCaseReplacesIt) {
  FILE* stream = _wfopen(path("Plot Styles/MONOCHROME.CTB").c_str(), L"wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("new", stream);
  std::fclose(stream);
  // One name left, in its old case: the open truncated the file it found and made no second one.
  EXPECT_EQ(namesIn("Plot Styles"), std::set<std::string>{"monochrome.ctb"});
  EXPECT_EQ(zarnReadFile(native("Plot Styles/monochrome.ctb")), "new");

  // A writer's temporary file renamed over the table, as atomic writers do.
  zarnWriteFile(native("Plot Styles/Monochrome.CTB.new"), "newer");
  // The file replaced passes on its spelling, monochrome.ctb, though the call says Monochrome.CTB;
  // only when a file is renamed to itself, as in the next test, is the new spelling taken.
  EXPECT_TRUE(MoveFileExW(path("Plot Styles/Monochrome.CTB.new").c_str(), path("plot styles/Monochrome.CTB").c_str(),
                          MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(namesIn("Plot Styles"), std::set<std::string>{"monochrome.ctb"});
  EXPECT_EQ(zarnReadFile(native("Plot Styles/monochrome.ctb")), "newer");
  EXPECT_TRUE(CopyFileW(path("Plot Styles/MONOCHROME.ctb").c_str(), path("PLOT STYLES/Copy.CTB").c_str(), TRUE));
  EXPECT_EQ(zarnReadFile(native("Plot Styles/Copy.CTB")), "newer");
  EXPECT_TRUE(DeleteFileW(path("plot styles/COPY.ctb").c_str()));
  EXPECT_EQ(namesIn("Plot Styles"), std::set<std::string>{"monochrome.ctb"});
}

TEST_F(LetterCase, RenamingAFileToItsNameInOtherCaseChangesTheCase) {
  // Flags of 0 forbid replacing a file, so the move succeeds only if the target, found in other
  // case, is seen to be the source itself.
  EXPECT_TRUE(MoveFileExW(path("Plot Styles/monochrome.ctb").c_str(), path("plot styles/Monochrome.CTB").c_str(), 0));
  EXPECT_EQ(namesIn("Plot Styles"), std::set<std::string>{"Monochrome.CTB"});
  EXPECT_EQ(zarnReadFile(native("Plot Styles/Monochrome.CTB")), "table");
}

// Needs a file system that tells case apart, or the three files would be one. Capitals sort before
// small letters in bytes, so the order is MONOCHROME.CTB, Monochrome.ctb, monochrome.ctb;
// monochrome.CTB and Monochrome.Ctb match none exactly and both give the first, "third".
TEST_F(LetterCase, OfNamesDifferingOnlyInCaseTheExactOneWinsThenTheFirstInByteOrder) {
  zarnWriteFile(native("Plot Styles/Monochrome.ctb"), "second");
  zarnWriteFile(native("Plot Styles/MONOCHROME.CTB"), "third");
  EXPECT_EQ(readThroughHandle("Plot Styles/monochrome.ctb"), "table");
  EXPECT_EQ(readThroughHandle("Plot Styles/Monochrome.ctb"), "second");
  EXPECT_EQ(readThroughHandle("Plot Styles/MONOCHROME.CTB"), "third");
  EXPECT_EQ(readThroughHandle("Plot Styles/monochrome.CTB"), "third");
  EXPECT_EQ(readThroughHandle("Plot Styles/Monochrome.Ctb"), "third");
}

}  // namespace
