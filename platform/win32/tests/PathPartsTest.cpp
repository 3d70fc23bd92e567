/*
 * Checks the taking apart and putting together of Windows paths. One table of paths with their
 * expected parts serves both splitting calls, and further tests cover null parts, short buffers
 * and the separators added on joining.
 */
#include <win32/Strings.h>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct SplitCase {
  const wchar_t* path;
  const wchar_t* drive;
  const wchar_t* dir;
  const wchar_t* name;
  const wchar_t* ext;
};

// The extension starts at the last dot of the file name, so libx.so.1 gives .1 and .profile is all
// extension; a dot in a folder, as in dir.d, does not count. The folder keeps its last separator.
const SplitCase kSplitCases[] = {
    {L"C:\\dir\\sub\\file.txt", L"C:", L"\\dir\\sub\\", L"file", L".txt"},
    {L"file", L"", L"", L"file", L""},
    {L"/usr/lib/libx.so.1", L"", L"/usr/lib/", L"libx.so", L".1"},
    {L"C:name.ext", L"C:", L"", L"name", L".ext"},
    {L"dir\\.profile", L"", L"dir\\", L"", L".profile"},
    {L"dir.d\\noext", L"", L"dir.d\\", L"noext", L""},
    {L"\\\\server\\share\\", L"", L"\\\\server\\share\\", L"", L""},
    {L"", L"", L"", L"", L""},
};

TEST(PathParts, SplitPathSTakesDriveFolderNameAndExtension) {
  for (const SplitCase& c : kSplitCases) {
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    ASSERT_EQ(0, _wsplitpath_s(c.path, drive, dir, name, ext)) << c.path;
    EXPECT_STREQ(c.drive, drive) << c.path;
    EXPECT_STREQ(c.dir, dir) << c.path;
    EXPECT_STREQ(c.name, name) << c.path;
    EXPECT_STREQ(c.ext, ext) << c.path;
  }
}

TEST(PathParts, SplitPathGivesTheSameParts) {
  for (const SplitCase& c : kSplitCases) {
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(c.path, drive, dir, name, ext);
    EXPECT_STREQ(c.dir, dir) << c.path;
    EXPECT_STREQ(c.name, name) << c.path;
  }
}

TEST(PathParts, SplitPathSSkipsNullPartsAndRejectsShortBuffers) {
  wchar_t name[8] = L"junk", ext[3] = L"x";
  // ext has room for exactly .e and its terminator; .ext in the next call needs 5.
  EXPECT_EQ(0, _wsplitpath_s(L"C:\\a\\name.e", nullptr, 0, nullptr, 0, name, 8, ext, 3));
  EXPECT_STREQ(L"name", name);
  EXPECT_STREQ(L".e", ext);

  EXPECT_EQ(ERANGE, _wsplitpath_s(L"C:\\a\\name.ext", nullptr, 0, nullptr, 0, name, 8, ext, 3));
  EXPECT_STREQ(L"", name);  // every part is cleared, not only the one too short
  EXPECT_STREQ(L"", ext);

  EXPECT_EQ(EINVAL, _wsplitpath_s(nullptr, nullptr, 0, nullptr, 0, name, 8, ext, 3));
  // A null part must come with size 0; here the drive is null with size 5.
  EXPECT_EQ(EINVAL, _wsplitpath_s(L"a", nullptr, 5, nullptr, 0, nullptr, 0, nullptr, 0));
}

TEST(PathParts, MakePathAddsTheSeparatorsThatAreMissing) {
  wchar_t path[_MAX_PATH];
  EXPECT_EQ(0, _wmakepath_s(path, L"C", L"\\dir", L"name", L"txt"));
  EXPECT_STREQ(L"C:\\dir\\name.txt", path);
  EXPECT_EQ(0, _wmakepath_s(path, nullptr, L"dir/", L"a", L".b"));
  EXPECT_STREQ(L"dir/a.b", path);
  EXPECT_EQ(0, _wmakepath_s(path, L"", L"", L"only", nullptr));
  EXPECT_STREQ(L"only", path);

  wchar_t small[5];
  // dir\name takes 8 characters and a terminator, more than the 5 there are.
  EXPECT_EQ(ERANGE, _wmakepath_s(small, nullptr, L"dir", L"name", nullptr));
  EXPECT_STREQ(L"", small);
}

}  // namespace
