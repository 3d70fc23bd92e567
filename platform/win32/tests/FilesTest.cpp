// The file layer: dispositions, share modes between handles, the calls on
// handles, moving and copying, folders and searches, and the test faults.
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Converts UTF-8 to wide text and turns each '/' into '\', so "/tmp/files-x" becomes
// "\tmp\files-x". The calls under test must map the separators back to reach the same native file.
std::wstring windowsPath(const std::string& native) {
  std::wstring path = zarnFromUtf8(native);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// Each test gets a folder of its own, kept in two spellings: the native one for preparing files
// and checking results behind the layer's back, the Windows one for the calls under test. Handles
// opened through open() are remembered, so a test that stops at a failed ASSERT still releases
// them.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    native_ = zarnTestTempDir() + "/files-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Replaces a '/' that directly follows another one: "/tmp//files-x" becomes "/tmp/_files-x".
    // The first character is skipped because it has no predecessor to look at. Single slashes
    // stay, including the one gtest puts between a parameterized test's name and its case.
    for (char& c : native_)
      if (c == '/' && &c != &native_[0] && (&c)[-1] == '/') c = '_';
    // Creates every missing level, which parameterized tests need:
    // "OpenCreateOrTruncateAsWindowsDoes/CreateNewMissing" is two folders deep.
    std::filesystem::create_directories(native_);
    folder_ = windowsPath(native_);
  }
  void TearDown() override {
    // Handles that went through close() are no longer in the list, so none is closed twice here.
    for (HANDLE handle : handles_) CloseHandle(handle);
    // ERROR_SUCCESS disarms the faults. One left armed by a test that ended early would otherwise
    // strike the first write or rename of a later test.
    zarnFailNextFileWrite(ERROR_SUCCESS);
    zarnFailNextFileRename(ERROR_SUCCESS);
  }

  std::wstring path(const wchar_t* name) const { return folder_ + L"\\" + name; }
  std::string nativePath(const std::string& name) const { return native_ + "/" + name; }

  // Callers read GetLastError() right after this returns, even on success, where CREATE_ALWAYS may
  // leave ERROR_ALREADY_EXISTS. Nothing that changes the last error may be added after
  // CreateFileW.
  HANDLE open(const wchar_t* name, DWORD access, DWORD share, DWORD disposition) {
    HANDLE handle = CreateFileW(path(name).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) handles_.push_back(handle);
    return handle;
  }
  // For tests that must end a handle early. It also drops the handle from the list, because
  // TearDown would otherwise close it again.
  void close(HANDLE handle) {
    CloseHandle(handle);
    handles_.erase(std::remove(handles_.begin(), handles_.end(), handle), handles_.end());
  }

  std::string native_;
  std::wstring folder_;
  std::vector<HANDLE> handles_;
};

// One row of the disposition table. Success and the last error are separate columns, since a call
// can open the file and still report ERROR_ALREADY_EXISTS.
struct DispositionCase {
  const char* name;
  DWORD disposition;
  bool exists;
  bool opens;
  DWORD error;         // last error after the call
  std::string after;   // the file's contents afterwards ("-" missing)
};

class Dispositions : public Files, public ::testing::WithParamInterface<DispositionCase> {};

TEST_P(Dispositions, OpenCreateOrTruncateAsWindowsDoes) {
  const DispositionCase& c = GetParam();
  if (c.exists) zarnWriteFile(nativePath("file"), "old");
  HANDLE handle = open(L"file", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
  EXPECT_EQ(handle != INVALID_HANDLE_VALUE, c.opens);
  // Rows that expect ERROR_SUCCESS also require the call to clear an older code, as nothing here
  // resets the last error first. It is read before the filesystem checks so that they cannot
  // disturb it.
  EXPECT_EQ(GetLastError(), c.error);
  const bool present = std::filesystem::exists(nativePath("file"));
  // The "-" keeps a missing file apart from one that exists but is empty, which reads as "".
  EXPECT_EQ(present ? zarnReadFile(nativePath("file")) : std::string("-"), c.after);
}

// Each of the five dispositions appears once with the file missing and once with it holding "old".
// CREATE_ALWAYS and OPEN_ALWAYS on an existing file both open it with ERROR_ALREADY_EXISTS; only
// the contents tell them apart, "" for the first and "old" for the second. gtest needs the case
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, Dispositions,
    ::testing::Values(DispositionCase{"CreateNewMissing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
                      DispositionCase{"CreateNewExisting", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
                      DispositionCase{"CreateAlwaysMissing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
                      DispositionCase{"CreateAlwaysExisting", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
                      DispositionCase{"OpenExistingMissing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "-"},
                      DispositionCase{"OpenExistingExisting", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
                      DispositionCase{"OpenAlwaysMissing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
                      DispositionCase{"OpenAlwaysExisting", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
                      DispositionCase{"TruncateMissing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "-"},
                      DispositionCase{"TruncateExisting", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
  const char* name;
  DWORD firstAccess, firstShare, secondAccess, secondShare;
  bool secondOpens;
};

class ShareModes : public Files, public ::testing::WithParamInterface<ShareCase> {};

// The check runs both ways: the first handle's share mode must allow the second's access, and the
// second's share mode must allow the access the first already holds.
TEST_P(ShareModes, ASecondHandleMustShareWithTheFirst) {
  const ShareCase& c = GetParam();
  zarnWriteFile(nativePath("shared"), "data");
  // The handle stays open in handles_ for the rest of the test. Without it the second open would
  // meet no claim and the row would prove nothing, hence the ASSERT.
  ASSERT_NE(open(L"shared", c.firstAccess, c.firstShare, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  HANDLE second = open(L"shared", c.secondAccess, c.secondShare, OPEN_EXISTING);
  EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
  if (!c.secondOpens) {
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
}

// Short forms that let a row below be read as first access, first share, second access, second
// share.
constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;

// In ReaderNotSharingTheWritesOfTheFirst the first handle shares everything, so the second's read
// is allowed, but the second shares only reads while the first holds write access, and the open
// fails. In ReadWhileWriterSharesReads the first shares reads and the second shares writes, so
// both directions pass.
INSTANTIATE_TEST_SUITE_P(
    Files, ShareModes,
    ::testing::Values(ShareCase{"ReadersSharingReads", R, SR, R, SR, true},
                      ShareCase{"ReaderNotSharing", R, 0, R, SR, false},
                      ShareCase{"WriterWhileReaderSharesOnlyReads", R, SR, W, SR | SW, false},
                      ShareCase{"ReaderNotSharingTheWritesOfTheFirst", R | W, SR | SW, R, SR, false},
                      ShareCase{"BothSharingEverything", R | W, SR | SW, R | W, SR | SW, true},
                      ShareCase{"ReadWhileWriterSharesReads", W, SR, R, SR | SW, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Files, ClosingAHandleEndsItsClaim) {
  zarnWriteFile(nativePath("f"), "x");
  HANDLE first = open(L"f", R | W, 0, OPEN_EXISTING);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // This open shares reads and writes, so only the share mode 0 of the first handle can refuse it.
  // The same open succeeds once that handle is closed.
  EXPECT_EQ(open(L"f", R, SR | SW, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  close(first);
  EXPECT_NE(open(L"f", R, SR | SW, OPEN_EXISTING), INVALID_HANDLE_VALUE);
}

TEST_F(Files, DeleteAndRenameNeedTheHoldersToShareDeletion) {
  zarnWriteFile(nativePath("held"), "x");
  // Shares reads and writes but not deletion. The move below has an existing source and a free
  // target, so this handle is the only thing that can stop it.
  HANDLE held = open(L"held", R, SR | SW, OPEN_EXISTING);
  EXPECT_FALSE(DeleteFileW(path(L"held").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(MoveFileExW(path(L"held").c_str(), path(L"moved").c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  close(held);
  // The handle is kept only in handles_ and is still open during the deletion. The name must be
  // gone at once, not when the last handle closes.
  open(L"held", R, SR | FILE_SHARE_DELETE, OPEN_EXISTING);
  EXPECT_TRUE(DeleteFileW(path(L"held").c_str()));
  EXPECT_FALSE(std::filesystem::exists(nativePath("held")));
}

TEST_F(Files, ReadsWritesSeeksAndSizes) {
  HANDLE file = open(L"rw", R | W, 0, CREATE_ALWAYS);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  LARGE_INTEGER size{};
  // Asked before any flush, so the size must already count the 11 bytes just written.
  ASSERT_TRUE(GetFileSizeEx(file, &size));
  EXPECT_EQ(size.QuadPart, 11);
  LARGE_INTEGER at{};
  at.QuadPart = 6;
  LARGE_INTEGER position{};
  ASSERT_TRUE(SetFilePointerEx(file, at, &position, FILE_BEGIN));
  EXPECT_EQ(position.QuadPart, 6);
  char buffer[16] = {};
  // Asks for 16 bytes from offset 6 of 11 and gets 5, leaving the pointer at 11. ReadFile adds no
  // terminator, so the string is built from the count in done.
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "world");
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(done, 0u) << "reading at the end succeeds with nothing";
  // The pointer stands at 11, so moving by -20 would land at -9. The null third argument shows
  // that the new position need not be asked for.
  at.QuadPart = -20;
  EXPECT_FALSE(SetFilePointerEx(file, at, nullptr, FILE_CURRENT));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_TRUE(FlushFileBuffers(file));
}

TEST_F(Files, AHandleDoesOnlyWhatItsAccessAllows) {
  zarnWriteFile(nativePath("ro"), "abc");
  HANDLE reader = open(L"ro", R, SR, OPEN_EXISTING);
  // Starts at a value other than 0, so that the 0 expected below proves the refused write reset
  // the count.
  DWORD done = 7;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(done, 0u);
  // A value the layer never handed out must be recognized as no handle, not followed as an
  // address.
  EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x1234)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Files, FoldersAndMissingFoldersAreRefused) {
  std::filesystem::create_directories(nativePath("dir"));
  // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS, which open() does not pass.
  EXPECT_EQ(open(L"dir", R, SR, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // CREATE_ALWAYS creates the file but not the folder above it. A missing folder gives
  // ERROR_PATH_NOT_FOUND, a missing file in an existing folder ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(open(L"nowhere\\file", W, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, AFailedWriteWritesNothingAndSaysWhy) {
  HANDLE file = open(L"full", W, 0, CREATE_ALWAYS);
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  DWORD done = 5;
  EXPECT_FALSE(WriteFile(file, "abc", 3, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(done, 0u);
  // The fault was used up by the failed call, which also must not have moved the file pointer: the
  // retry lands at offset 0 and the file ends as "abc".
  EXPECT_TRUE(WriteFile(file, "abc", 3, &done, nullptr)) << "only the next write fails";
  close(file);
  EXPECT_EQ(zarnReadFile(nativePath("full")), "abc");
}

TEST_F(Files, AWriteCanBeMadeToFailAfterOthersSucceeded) {
  HANDLE file = open(L"half", W, 0, CREATE_ALWAYS);
  // The 2 counts the writes that still succeed before one fails. "ab" and "cd" pass, "ef" fails,
  // and "gh" is written at offset 4 where "ef" would have gone, giving "abcdgh" without a gap.
  zarnFailFileWriteAfter(2, ERROR_DISK_FULL);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(file, "ab", 2, &done, nullptr));
  EXPECT_TRUE(WriteFile(file, "cd", 2, &done, nullptr));
  EXPECT_FALSE(WriteFile(file, "ef", 2, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_TRUE(WriteFile(file, "gh", 2, &done, nullptr)) << "one write fails";
  close(file);
  EXPECT_EQ(zarnReadFile(nativePath("half")), "abcdgh");
}

TEST_F(Files, MoveReplacesInOneStepOnlyWhenAsked) {
  zarnWriteFile(nativePath("new"), "new");
  zarnWriteFile(nativePath("old"), "old");
  EXPECT_FALSE(MoveFileExW(path(L"new").c_str(), path(L"old").c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

  // Armed only after the refused move above, so that call cannot use up the fault. The same move
  // succeeds further down, which shows that the fault strikes once.
  zarnFailNextFileRename(ERROR_ACCESS_DENIED);
  EXPECT_FALSE(MoveFileExW(path(L"new").c_str(), path(L"old").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(zarnReadFile(nativePath("old")), "old") << "a failed rename leaves both files";
  EXPECT_EQ(zarnReadFile(nativePath("new")), "new");

  EXPECT_TRUE(MoveFileExW(path(L"new").c_str(), path(L"old").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(zarnReadFile(nativePath("old")), "new");
  EXPECT_FALSE(std::filesystem::exists(nativePath("new")));
  EXPECT_FALSE(MoveFileExW(path(L"gone").c_str(), path(L"x").c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, CopyKeepsOrRefusesAnExistingTarget) {
  zarnWriteFile(nativePath("a"), "aaa");
  zarnWriteFile(nativePath("b"), "bbb");
  // The last argument TRUE means fail if the target exists. CopyFileW reports this as
  // ERROR_FILE_EXISTS, while MoveFileExW uses ERROR_ALREADY_EXISTS for the same situation.
  EXPECT_FALSE(CopyFileW(path(L"a").c_str(), path(L"b").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(zarnReadFile(nativePath("b")), "bbb");
  EXPECT_TRUE(CopyFileW(path(L"a").c_str(), path(L"b").c_str(), FALSE));
  EXPECT_EQ(zarnReadFile(nativePath("b")), "aaa");
  // With a free target TRUE makes no difference.
  EXPECT_TRUE(CopyFileW(path(L"a").c_str(), path(L"c").c_str(), TRUE));
  EXPECT_EQ(zarnReadFile(nativePath("c")), "aaa");
}

// Windows refuses to replace a file whose read-only attribute is set.
TEST_F(Files, AReadOnlyTargetIsNeitherMovedOverNorCopiedOver) {
  zarnWriteFile(nativePath("new"), "new");
  zarnWriteFile(nativePath("kept"), "kept");
  ASSERT_TRUE(SetFileAttributesW(path(L"kept").c_str(), FILE_ATTRIBUTE_READONLY));
  // Both calls ask for replacement, so the attribute alone can refuse them. Clearing it below lets
  // the same move through.
  EXPECT_FALSE(MoveFileExW(path(L"new").c_str(), path(L"kept").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(CopyFileW(path(L"new").c_str(), path(L"kept").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(zarnReadFile(nativePath("kept")), "kept");
  EXPECT_EQ(zarnReadFile(nativePath("new")), "new");

  ASSERT_TRUE(SetFileAttributesW(path(L"kept").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(MoveFileExW(path(L"new").c_str(), path(L"kept").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(zarnReadFile(nativePath("kept")), "new");
}

TEST_F(Files, FoldersAttributesAndTheTemporaryFolder) {
  EXPECT_TRUE(CreateDirectoryW(path(L"made").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(path(L"made").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(path(L"no\\deeper").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  zarnWriteFile(nativePath("plain"), "x");
  // Compared for equality, not by bit: a folder carries the directory bit alone, and
  // FILE_ATTRIBUTE_NORMAL is valid only when no other attribute is set.
  EXPECT_EQ(GetFileAttributesW(path(L"made").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW(path(L"plain").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(path(L"missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(path(L"missing\\x").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  wchar_t small[2];
  // With too small a buffer the result counts the terminator, with a large enough one it does not.
  // For a folder "\tmp\" the first call gives 6 and the second 5, and the closing backslash sits
  // at index 4, which is needed - 2.
  const DWORD needed = GetTempPathW(2, small);
  std::vector<wchar_t> buffer(needed);
  EXPECT_EQ(GetTempPathW(needed, buffer.data()), needed - 1);
  EXPECT_EQ(buffer[needed - 2], L'\\');
}

TEST_F(Files, SearchesListMatchesInOrderThenEnd) {
  // Created out of order and with mixed case: the lower-case pattern must still match A.TXT, and
  // the result must not follow the order of creation.
  for (const char* name : {"b.txt", "A.TXT", "c.doc"}) zarnWriteFile(nativePath(name), "x");
  WIN32_FIND_DATAW data{};
  HANDLE search = FindFirstFileW(path(L"*.txt").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // FindFirstFileW already delivers the first match, so it seeds the list. Starting with
  // FindNextFileW alone would lose A.TXT.
  std::vector<std::wstring> names{data.cFileName};
  while (FindNextFileW(search, &data)) names.push_back(data.cFileName);
  // Tells a search that ran to its end from one that broke off. It is read before FindClose, which
  // could change the last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(search));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A.TXT", L"b.txt"}));

  EXPECT_EQ(FindFirstFileW(path(L"*.xyz").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileW(path(L"nowhere\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

}  // namespace
