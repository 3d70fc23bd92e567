// Removing folders, read-only attributes and _waccess.
#include <win32/Files.h>
#include <win32/Stdio.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// All tests here share one folder name, so each must start by emptying it.
class FolderCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = zarnTestTempDir() + "/folder-calls";
    // Leftovers would break the next test or run: an existing "link", for example, makes
    // create_directory_symlink throw.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  // Keeps the '/' of the root, so path("full\\inner") mixes both separators and the calls must
  // accept either.
  std::wstring path(const char* name) const { return zarnFromUtf8(root + "/" + name); }
  std::string root;
};

TEST_F(FolderCallsTest, OnlyAnEmptyFolderIsRemoved) {
  fs::create_directories(root + "/full/inner");
  zarnWriteFile(root + "/file.txt", "x");
  EXPECT_FALSE(RemoveDirectoryW(path("full").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  // A file in place of a folder gives ERROR_DIRECTORY, which keeps it apart from a name that does
  // not exist.
  EXPECT_FALSE(RemoveDirectoryW(path("file.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(RemoveDirectoryW(path("missing").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The inner folder goes first, which leaves "full" empty and removable. The trailing backslash
  // in the next call must be tolerated.
  EXPECT_TRUE(RemoveDirectoryW(path("full\\inner").c_str()));
  EXPECT_TRUE(RemoveDirectoryW(path("full\\").c_str()));
  EXPECT_FALSE(fs::exists(root + "/full"));
}

// A link to a folder is found as a folder that is a reparse point, and
// removing it removes the link, not the folder it leads to.
TEST_F(FolderCallsTest, ALinkToAFolderIsFoundAsOneAndRemovedItself) {
  fs::create_directories(root + "/target/inner");
  zarnWriteFile(root + "/file.txt", "x");
  fs::create_directory_symlink(root + "/target", root + "/link");
  fs::create_symlink(root + "/file.txt", root + "/filelink");
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path("link").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  // Only these two bits are compared, so other attributes on the link do not matter.
  EXPECT_EQ(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  search = FindFirstFileW(path("target").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  EXPECT_EQ(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "a plain folder is no link";

  EXPECT_FALSE(RemoveDirectoryW(path("filelink").c_str())) << "a link to a file is no folder";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  // On POSIX systems a trailing separator makes a path lead through the link to its target, so it
  // has to be dropped before the link itself can be removed.
  EXPECT_TRUE(RemoveDirectoryW(path("link\\").c_str()));
  // symlink_status looks at the link without following it, so even a link with no target would
  // count as still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root + "/link")));
  EXPECT_TRUE(fs::exists(root + "/target/inner"));
}

TEST_F(FolderCallsTest, ReadOnlyComesAndGoesAndAccessFollows) {
  zarnWriteFile(root + "/file.txt", "x");
  const std::wstring file = path("file.txt");
  // The mode adds 4 for reading and 2 for writing; 0 asks only whether the file exists.
  EXPECT_EQ(_waccess(file.c_str(), 6), 0);
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  // Root passes the system's write check whatever the permission bits say, so the refusal can be
  // tested only as another user.
  if (geteuid() != 0) {
    EXPECT_EQ(_waccess(file.c_str(), 2), -1) << "read-only";
  }
  EXPECT_EQ(_waccess(file.c_str(), 0), 0);
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(file.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileW(file.c_str()));
  EXPECT_EQ(_waccess(file.c_str(), 0), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // An empty name leads to the root folder, which exists, so EINVAL can come only from the mode.
  EXPECT_EQ(_waccess(path("").c_str(), 1), -1) << "execute is no mode of _waccess";
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
