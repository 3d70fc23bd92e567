// The shell's path functions on Windows-form texts.
#include <win32/ShellPath.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>

namespace {

struct RootCase {
  const char* name;
  const wchar_t* path;
  bool relative;
  // GoogleTest finds this by its name and prints the case's name instead of the struct's raw
  // bytes.
  friend void PrintTo(const RootCase& c, std::ostream* out) { *out << c.name; }
};

class PathIsRelative : public ::testing::TestWithParam<RootCase> {};

// The function returns a BOOL, where any nonzero value means true, so it is compared with FALSE
// before being matched against a bool.
TEST_P(PathIsRelative, TellsRootedFromRelativePaths) {
  EXPECT_EQ(PathIsRelativeW(GetParam().path) != FALSE, GetParam().relative) << GetParam().path;
}

// A drive letter makes a path rooted even without a backslash after it, as in C:a.pmp, and so does
// a single leading slash of either kind. Empty and null paths count as relative.
INSTANTIATE_TEST_SUITE_P(ShellPath, PathIsRelative,
                         ::testing::Values(RootCase{"Drive", L"C:\\Data\\a.pmp", false},
                                           RootCase{"DriveAlone", L"C:a.pmp", false},
                                           RootCase{"Share", L"\\\\server\\share\\a.pmp", false},
                                           RootCase{"ThisMachine", L"\\home\\a.pmp", false},
                                           RootCase{"ForwardSlash", L"/home/a.pmp", false},
                                           RootCase{"Folder", L"Plot\\PMP\\a.pmp", true},
                                           RootCase{"Name", L"a.pmp", true},
                                           RootCase{"Empty", L"", true},
                                           RootCase{"Null", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SameRootCase {
  const char* name;
  const wchar_t* first;
  const wchar_t* second;
  bool same;
  friend void PrintTo(const SameRootCase& c, std::ostream* out) { *out << c.name; }
};

class PathIsSameRoot : public ::testing::TestWithParam<SameRootCase> {};

// Each pair is tried in both orders, since the answer mustn't depend on which path comes first.
TEST_P(PathIsSameRoot, ComparesDrivesSharesAndTheMachinesRoot) {
  EXPECT_EQ(PathIsSameRootW(GetParam().first, GetParam().second) != FALSE, GetParam().same);
  EXPECT_EQ(PathIsSameRootW(GetParam().second, GetParam().first) != FALSE, GetParam().same) << "both ways";
}

// Drives and shares compare without regard to case. A share's root is server and share together,
// so \\srv\one and \\srv\two differ though the server is the same. One leading backslash means
// this machine and two mean a share, so \home\a and \\home\a don't match. Two relative paths have
// no root to share, which makes the answer false.
INSTANTIATE_TEST_SUITE_P(
    ShellPath, PathIsSameRoot,
    ::testing::Values(SameRootCase{"SameDrive", L"C:\\Data\\App\\Plot/PMP/test.pmp", L"C:\\x\\a.pmp", true},
                      SameRootCase{"DriveInOtherCase", L"c:\\a", L"C:\\b", true},
                      SameRootCase{"OtherDrive", L"C:\\Data\\a", L"D:\\x\\a.pmp", false},
                      SameRootCase{"SameShare", L"\\\\srv\\share\\a", L"\\\\SRV\\Share\\b\\c", true},
                      SameRootCase{"ShareAlone", L"\\\\srv\\share", L"\\\\srv\\share\\b", true},
                      SameRootCase{"OtherShare", L"\\\\srv\\one\\a", L"\\\\srv\\two\\a", false},
                      SameRootCase{"ThisMachine", L"\\home\\a", L"\\tmp\\b", true},
                      SameRootCase{"MachineAndDrive", L"\\home\\a", L"C:\\home\\a", false},
                      SameRootCase{"MachineAndShare", L"\\home\\a", L"\\\\home\\a", false},
                      SameRootCase{"Relative", L"a\\b", L"a\\c", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellPath, AddBackslashEndsAFolderOnce) {
  wchar_t path[MAX_PATH] = L"C:\\Data";
  wchar_t* end = PathAddBackslashW(path);
  EXPECT_STREQ(path, L"C:\\Data\\");
  // The text had seven characters, so the backslash goes to index 7 and the result points at the
  // terminator, at index 8. The second call adds nothing and returns the same place.
  EXPECT_EQ(end, path + 8);
  EXPECT_EQ(PathAddBackslashW(path), path + 8);
  EXPECT_STREQ(path, L"C:\\Data\\") << "not twice";
  wchar_t empty[MAX_PATH] = L"";
  // An empty path stays empty: a backslash alone would turn it into a root.
  EXPECT_EQ(PathAddBackslashW(empty), empty);
  EXPECT_STREQ(empty, L"");
  wchar_t full[MAX_PATH];
  // MAX_PATH - 1 characters and the terminator fill the buffer, leaving no room for a backslash.
  // The call must return null and leave the text at its old length.
  std::wmemset(full, L'a', MAX_PATH - 1);
  full[MAX_PATH - 1] = L'\0';
  EXPECT_EQ(PathAddBackslashW(full), nullptr);
  EXPECT_EQ(std::wcslen(full), static_cast<size_t>(MAX_PATH - 1));
}

struct ExtensionCase {
  const char* name;
  const wchar_t* path;
  const wchar_t* extension;
  friend void PrintTo(const ExtensionCase& c, std::ostream* out) { *out << c.name; }
};

class PathFindExtension : public ::testing::TestWithParam<ExtensionCase> {};

// Where there is no extension the result is an empty text, not null, so callers can compare it
// directly.
TEST_P(PathFindExtension, FindsTheLastPartsExtension) {
  EXPECT_STREQ(PathFindExtensionW(GetParam().path), GetParam().extension);
}

// The last dot counts, so x.txt.PMP gives .PMP with its case kept. A dot in a folder's name is
// ignored after either kind of slash, and a blank after the dot means there is no extension.
INSTANTIATE_TEST_SUITE_P(ShellPath, PathFindExtension,
                         ::testing::Values(ExtensionCase{"Plain", L"C:\\a\\x.pmp", L".pmp"},
                                           ExtensionCase{"LastDot", L"x.txt.PMP", L".PMP"},
                                           ExtensionCase{"None", L"C:\\a.d\\x", L""},
                                           ExtensionCase{"DotInFolder", L"a.d/x", L""},
                                           ExtensionCase{"BlankAfterDot", L"x.a b", L""},
                                           ExtensionCase{"Empty", L"", L""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellPath, FileExistsSeesFilesAndFolders) {
  const std::string native = zarnTestTempDir() + "/shell-exists";
  ASSERT_TRUE(zarnWriteFile(native, "x"));
  std::wstring path = zarnFromUtf8(native);
  // Puts the native path into Windows form, so the check covers backslashes. The folder below is
  // passed with its slashes unchanged, so both forms must be understood.
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  EXPECT_TRUE(PathFileExistsW(path.c_str()));
  EXPECT_TRUE(PathFileExistsW(zarnFromUtf8(zarnTestTempDir()).c_str()));
  EXPECT_FALSE(PathFileExistsW((path + L".missing").c_str()));
  EXPECT_FALSE(PathFileExistsW(L""));
  EXPECT_FALSE(PathFileExistsW(nullptr));
  // Null comes back as null here, unlike the empty text returned for an empty path.
  EXPECT_EQ(PathFindExtensionW(nullptr), nullptr);
}

}  // namespace
