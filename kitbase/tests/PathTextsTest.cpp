// Path texts split and joined, and folders tested, made, listed and
// deleted in a folder of the test's own.
#include <kitbase/utils/PathTexts.h>

#include <testing/TestSupport.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One path and what each of six functions makes of it, so that their different ideas of a
// separator stand side by side in a row.
struct PathTextCase {
  const wchar_t* path;
  // The text before the last backslash, without it. A forward slash does not split here, so
  // a/b/c.d has an empty folder part.
  const wchar_t* dir;
  const wchar_t* file;
  const wchar_t* lastPart;
  // Without the dot. A dot with nothing after it counts as no extension, so name. gives an empty
  // text and is not trimmed.
  const wchar_t* ext;
  const wchar_t* trimmed;
  int hasExt;
};

TEST(PathTexts, SplitAtTheLastBackslash) {
  const PathTextCase cases[] = {
      {L"C:\\a\\b.txt", L"C:\\a", L"b.txt", L"b.txt", L"txt", L"C:\\a\\b", 1},
      {L"plain.dxb", L"", L"plain.dxb", L"plain.dxb", L"dxb", L"plain", 1},
      // The only dot lies in a folder name.
      {L"C:\\x.y\\name", L"C:\\x.y", L"name", L"name", L"", L"C:\\x.y\\name", 0},
      {L"C:\\a\\folder\\", L"C:\\a\\folder", L"", L"folder", L"", L"C:\\a\\folder\\", 0},
      {L"a/b/c.d", L"", L"a/b/c.d", L"c.d", L"d", L"a/b/c", 1},
      {L"a/b/", L"", L"a/b/", L"", L"", L"a/b/", 0},
      {L"name.", L"", L"name.", L"name.", L"", L"name.", 0},
      {L"\\root", L"", L"root", L"root", L"", L"\\root", 0},
      {L"", L"", L"", L"", L"", L"", 0},
  };
  for (const PathTextCase& c : cases) {
    // Names the row on failure, in UTF-8 because the paths are wide texts.
    SCOPED_TRACE(testing::Message() << zarnToUtf8(c.path));
    EXPECT_EQ(std::wstring(KvGetDirNameByFilePathName(c.path)), c.dir);
    EXPECT_EQ(std::wstring(KvGetFileNameByFilePathName(c.path)), c.file);
    EXPECT_EQ(std::wstring(KvGetLastChildDirOrFileName(c.path)), c.lastPart);
    EXPECT_EQ(std::wstring(KvGetFileExt(c.path)), c.ext);
    EXPECT_EQ(std::wstring(KvTrimExtOfInputFileName(c.path)), c.trimmed);
    EXPECT_EQ(KvIsExistFileExt(c.path), c.hasExt);
  }
}

// The backslash between the parts is written once whether none, one or both of them bring it. An
// empty folder still gets one, so b.txt alone becomes \b.txt.
TEST(PathTexts, JoinWithExactlyOneBackslash) {
  const struct {
    const wchar_t *dir, *name, *joined;
  } cases[] = {
      {L"C:\\a\\", L"\\b.txt", L"C:\\a\\b.txt"},
      {L"C:\\a", L"b.txt", L"C:\\a\\b.txt"},
      {L"C:\\a\\", L"b.txt", L"C:\\a\\b.txt"},
      {L"C:\\a", L"\\b.txt", L"C:\\a\\b.txt"},
      {L"", L"b.txt", L"\\b.txt"},
      {L"", L"\\b.txt", L"\\b.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(KvGetFilePathName(c.dir, c.name)), c.joined) << zarnToUtf8(c.dir) << zarnToUtf8(c.name);
}

// Gives each test an empty folder named after itself, so tests do not meet each other's files. It
// is kept in two spellings: native for the standard library and root, with backslashes, for the
// functions under test.
class PathFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    native = zarnTestTempDir() + "/paths-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what a run that broke off before TearDown may have left.
    std::filesystem::remove_all(native);
    std::filesystem::create_directories(native);
    root = windows(native);
  }
  void TearDown() override { std::filesystem::remove_all(native); }
  static CString windows(const std::string& path) {
    std::wstring wide = zarnFromUtf8(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    // The CString copies the text, so it outlives the local string.
    return wide.c_str();
  }
  std::string native;
  CString root;
};

TEST_F(PathFolders, ExistAsFilesOrFolders) {
  zarnWriteFile(native + "/file.txt", "x");
  std::filesystem::create_directories(native + "/empty");
  EXPECT_EQ(KvIsFileExist(root + L"\\file.txt"), 1);
  EXPECT_EQ(KvIsFileExist(root + L"\\*.txt"), 1) << "wildcards";
  EXPECT_EQ(KvIsFileExist(root + L"\\missing.txt"), 0);
  EXPECT_EQ(KvIsPathExist(root + L"\\empty"), 1) << "an empty folder holds its dot entries";
  // A backslash at the end makes no difference.
  EXPECT_EQ(KvIsPathExist(root + L"\\empty\\"), 1);
  EXPECT_EQ(KvIsPathExist(root + L"\\missing"), 0);
  EXPECT_EQ(KvIsPathExist(L""), 0);
}

TEST_F(PathFolders, AreMadeOutermostFirstAndDeletedWhole) {
  // The doubled backslash and the one at the end make empty parts, which must not count as
  // folders: just one, two and three are made.
  const CString deep = root + L"\\one\\two\\\\three\\";
  EXPECT_EQ(KvCreateMultiDir(deep), 1);
  EXPECT_TRUE(std::filesystem::is_directory(native + "/one/two/three"));
  EXPECT_EQ(KvCreateMultiDir(deep), 1) << "an existing folder";
  EXPECT_EQ(KvCreateMultiDir(L""), 0);
  // A file in the way: the folder below it cannot be made.
  zarnWriteFile(native + "/blocked", "x");
  EXPECT_EQ(KvCreateMultiDir(root + L"\\blocked\\inside"), 0);

  zarnWriteFile(native + "/one/two/three/locked.txt", "x");
  // Windows refuses to delete a read-only file, so the attribute has to be cleared before the tree
  // can go.
  ASSERT_TRUE(SetFileAttributesW(root + L"\\one\\two\\three\\locked.txt", FILE_ATTRIBUTE_READONLY));
  zarnWriteFile(native + "/one/top.txt", "x");
  KvDeleteDirectory(root + L"\\one");
  EXPECT_FALSE(std::filesystem::exists(native + "/one"));
  KvDeleteDirectory(root + L"\\missing");  // nothing to report
}

// Files are left out and the dot entries are listed, but not gone into, or the walk would never
// end. The list is added to and not emptied first, so kept stays in front.
TEST_F(PathFolders, ListEveryFolderEntryDepthFirst) {
  std::filesystem::create_directories(native + "/sub");
  zarnWriteFile(native + "/file.txt", "x");
  CStringArray out;
  out.Add(L"kept");
  KvGetAllPathNameInDir(root, out);
  std::vector<std::wstring> listed;
  for (int i = 0; i < out.GetSize(); ++i) listed.push_back(static_cast<const wchar_t*>(out[i]));
  const std::wstring base = static_cast<const wchar_t*>(root);
  // The entries of sub follow right after sub itself, which is the depth-first order.
  const std::vector<std::wstring> expected = {L"kept",          base + L"\\.",        base + L"\\..",
                                              base + L"\\sub", base + L"\\sub\\.", base + L"\\sub\\.."};
  EXPECT_EQ(listed, expected);
}

// Links inside the tree lead out of it and back into it: the links go,
// what they lead to stays.
TEST_F(PathFolders, DeletingATreeLeavesWhatItsLinksLeadTo) {
  std::filesystem::create_directories(native + "/outside");
  zarnWriteFile(native + "/outside/keep.txt", "x");
  std::filesystem::create_directories(native + "/tree/sub");
  zarnWriteFile(native + "/tree/sub/gone.txt", "x");
  std::filesystem::create_directory_symlink(native + "/outside", native + "/tree/sub/out");
  // This link leads back to the tree that holds it, so a deletion that followed it would go round
  // in circles.
  std::filesystem::create_directory_symlink(native + "/tree", native + "/tree/loop");
  KvDeleteDirectory(root + L"\\tree");
  // symlink_status looks at the link itself; plain exists would follow it and miss a link left
  // with nothing behind it.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(native + "/tree")));
  EXPECT_TRUE(std::filesystem::exists(native + "/outside/keep.txt"));

  // The folder named is itself a link.
  std::filesystem::create_directory_symlink(native + "/outside", native + "/shortcut");
  // With a separator at the end the system may take the path for the folder behind the link, so
  // this form checks that only the link goes.
  KvDeleteDirectory(root + L"\\shortcut\\");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(native + "/shortcut")));
  EXPECT_TRUE(std::filesystem::exists(native + "/outside/keep.txt"));
}

TEST_F(PathFolders, ListingShowsALinkToAFolderWithoutGoingThroughIt) {
  std::filesystem::create_directories(native + "/sub");
  // Leads from sub back to the top, so going through it would list the same folders again and
  // again.
  std::filesystem::create_directory_symlink(native, native + "/sub/up");
  CStringArray out;
  KvGetAllPathNameInDir(root, out);
  std::vector<std::wstring> listed;
  for (int i = 0; i < out.GetSize(); ++i) listed.push_back(static_cast<const wchar_t*>(out[i]));
  const std::wstring base = static_cast<const wchar_t*>(root);
  const std::vector<std::wstring> expected = {base + L"\\.",        base + L"\\..",        base + L"\\sub",
                                              base + L"\\sub\\.", base + L"\\sub\\..", base + L"\\sub\\up"};
  // The link up is listed like a folder, but no entries of its own come after it.
  EXPECT_EQ(listed, expected);
}

// Searching "\\*.*" below these would walk the whole drive. Deleting shares
// the same refusal; it is not tried here, where a fault would wipe the drive.
TEST(PathFolderRoots, AreNotWalked) {
  // The forms differ in how a root may be written: nothing, one or two bare backslashes, and a
  // drive with and without its backslash. None of them names a folder below a root.
  for (const wchar_t* path : {L"", L"\\", L"\\\\", L"C:", L"C:\\"}) {
    CStringArray out;
    KvGetAllPathNameInDir(path, out);
    EXPECT_EQ(out.GetSize(), 0) << std::wstring(path).size();
  }
}

}  // namespace
