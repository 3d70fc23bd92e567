// The all-or-nothing writer the stand-ins keep their files with.
#include <win32/AtomicFile.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

std::string atomicPath(const std::string& name) { return zarnTestTempDir() + "/atomic-" + name; }

// The mask keeps the permission, set-id and sticky bits and drops the file type. A path that stat
// cannot read gives 0.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The mask can only be read by setting it, so it is 0 for a moment and then put back. A mask of
// 022 gives 0644.
mode_t plainCreateMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
  const mode_t modes[] = {0600, 0640, 0664};
  for (const mode_t mode : modes) {
    const std::string path = atomicPath("kept-" + std::to_string(mode));
    ASSERT_TRUE(zarnWriteFile(path, "old"));
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    std::string error;
    ASSERT_TRUE(zwin32::writeFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(zarnReadFile(path), "new");
    EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
  }
  const std::string fresh = atomicPath("folder/fresh");
  std::string error;
  ASSERT_TRUE(zwin32::writeFileAtomically(fresh, "new", error)) << error;
  EXPECT_EQ(modeOf(fresh), plainCreateMode()) << "a new file as a plain create makes it";
}

TEST(AtomicFile, ACopyKeptOfAPrivateFileIsPrivate) {
  const std::string original = atomicPath("private");
  ASSERT_TRUE(zarnWriteFile(original, "secret"));
  ASSERT_EQ(chmod(original.c_str(), 0600), 0);
  std::string error;
  // The last argument names the file whose permissions the new one takes; the .bad file has none
  // of its own to keep.
  ASSERT_TRUE(zwin32::writeFileAtomically(original + ".bad", "secret", error, original)) << error;
  EXPECT_EQ(modeOf(original + ".bad"), 0600u);
}

TEST(AtomicFile, AReadOnlyFileIsNotReplaced) {
  const std::string path = atomicPath("read-only");
  ASSERT_TRUE(zarnWriteFile(path, "old"));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  std::string error;
  // Renaming over a file needs write permission on the folder, not on the file, so the refusal has
  // to come from a check of the file's own mode.
  EXPECT_FALSE(zwin32::writeFileAtomically(path, "new", error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(zarnReadFile(path), "old");
  EXPECT_EQ(modeOf(path), 0444u);
  // The dot ending the prefix keeps atomic-read-only itself from matching, so only leftover
  // temporary files beside it count.
  for (const auto& entry : std::filesystem::directory_iterator(zarnTestTempDir()))
    EXPECT_EQ(entry.path().filename().string().rfind("atomic-read-only.", 0), std::string::npos)
        << "left over: " << entry.path();
}

}  // namespace
