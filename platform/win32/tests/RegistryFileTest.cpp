/*
 * Tests a registry that lives in memory and is kept in a text file. Changes made through the Reg
 * calls are seen by readers at once and reach the file with a flush, a switch to another file or a
 * normal exit of the process. The tests look at the file's text directly, or call
 * zarnRegistryUseFile again with the same path, which writes what is pending and reads the file
 * anew, so that what is found afterwards came from disk. The registry and the environment
 * variables that choose its file belong to the whole process, so the fixture puts them back after
 * a test.
 */
#include <win32/Registry.h>
#include <win32/RegistryStore.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives a test its own registry file, named after it. The file does not exist until something is
// flushed or the test writes it itself.
class RegistryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = zarnTestTempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg";
    zarnRegistryUseFile(path_.c_str());
    savedRegistry_ = variable("ZARN_REGISTRY");
    savedHome_ = variable("HOME");
  }

  // Later tests of the process, and the programs they start, find the
  // sandbox's registry as before.
  void TearDown() override {
    // The environment comes first: if ZARN_REGISTRY was not set, the last call here passes null,
    // and the registry then works out its path from these variables.
    restore("ZARN_REGISTRY", savedRegistry_);
    restore("HOME", savedHome_);
    zarnRegistryUseFile(savedRegistry_ ? savedRegistry_->c_str() : nullptr);
  }

  // Tells an unset variable from an empty one, which restore needs. The value is copied because a
  // later setenv may invalidate what getenv pointed to.
  static std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  // A variable that was not set is removed again; setting it to empty text would be a different
  // state.
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }

  // Creates the key with any missing parents, or opens it if it is there, and answers the first
  // status that is not success.
  LSTATUS setText(const wchar_t* path, const wchar_t* name, const wchar_t* text) {
    HKEY key;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    // The size is in bytes and includes the terminator, as Windows asks for REG_SZ data.
    status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status;
  }

  // Turns a failure into text, so one comparison checks both status and value: a missing value or
  // key reads as "<status 2>", ERROR_FILE_NOT_FOUND.
  std::wstring text(const wchar_t* path, const wchar_t* name) {
    wchar_t buffer[256];
    DWORD size = sizeof buffer;
    LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, path, name, RRF_RT_REG_SZ, nullptr, buffer, &size);
    return status == ERROR_SUCCESS ? buffer : L"<status " + std::to_wstring(status) + L">";
  }

  std::string path_;
  std::optional<std::string> savedRegistry_;
  std::optional<std::string> savedHome_;
};

TEST_F(RegistryFile, IsReadableText) {
  // The value holds a quote, a backslash and a line end, the characters that would break a quoted
  // one-line entry if they were written unescaped.
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Software\\Zarn", L"Say", L"\"hi\"\\\n"));
  DWORD count = 10;
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Zarn", 0, KEY_WRITE, &key));
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&count), 4));
  RegCloseKey(key);
  ASSERT_TRUE(zarnRegistryFlush());

  std::string file = zarnReadFile(path_);
  // The line ends around the searched text make it match whole lines, so nothing else may stand
  // beside the entry. The number 10 appears as eight hexadecimal digits, 0000000a.
  EXPECT_NE(std::string::npos, file.find("\n[HKEY_CURRENT_USER\\Software\\Zarn]\n")) << file;
  EXPECT_NE(std::string::npos, file.find("\n\"Say\"=\"\\\"hi\\\"\\\\\\n\"\n")) << file;
  EXPECT_NE(std::string::npos, file.find("\n\"Count\"=dword:0000000a\n")) << file;
}

TEST_F(RegistryFile, ChangesReachTheFileWhenFlushedWithNothingLeftBeside) {
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"v", L"1"));
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A\\B", L"v", L"2"));
  // The sub key is made and removed before any flush, so the file must not mention it.
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeW(HKEY_CURRENT_USER, L"A\\B"));
  EXPECT_EQ(L"1", text(L"A", L"v")) << "in memory at once";
  EXPECT_FALSE(std::filesystem::exists(path_)) << "not written value by value";
  ASSERT_TRUE(zarnRegistryFlush());
  std::string file = zarnReadFile(path_);
  EXPECT_NE(std::string::npos, file.find("[HKEY_CURRENT_USER\\A]"));
  EXPECT_EQ(std::string::npos, file.find("[HKEY_CURRENT_USER\\A\\B]"));
  // Only this file's own leftovers: other tests of the process keep theirs (a .bad copy) on purpose.
  const std::string own = std::filesystem::path(path_).filename().string() + ".";
  // The prefix ends in a dot behind ".reg", so it matches companions such as a .bad copy but not
  // the registry file itself. rfind with position 0 tests for a prefix.
  for (const auto& entry : std::filesystem::directory_iterator(zarnTestTempDir()))
    EXPECT_NE(0u, entry.path().filename().string().rfind(own, 0)) << "left over: " << entry.path();
}

TEST_F(RegistryFile, EmptyAndVolatileKeys) {
  HKEY key;
  // A key without values has no entry of its own to carry it, so its bare section line must be
  // written for it to come back.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Empty\\Leaf", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr));
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Session", 0, nullptr, REG_OPTION_VOLATILE,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr));
  // A lasting key below a volatile one would lose its parent when the file is read again, so it is
  // refused.
  EXPECT_EQ(ERROR_CHILD_MUST_BE_VOLATILE,
            RegCreateKeyExW(key, L"Lasting", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  // Using the same file again drops what lived in memory alone: the empty key returns from the
  // file, the volatile one does not.
  zarnRegistryUseFile(path_.c_str());
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Empty\\Leaf", 0, KEY_READ, &key));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Session", 0, KEY_READ, &key));
}

TEST_F(RegistryFile, AMalformedFileKeepsWhatCanBeReadAndIsBackedUpBeforeItIsRewritten) {
  // Each bad line has a different reason: a value before any section, a number that is not
  // hexadecimal, a line of no known form and a section under an unknown root. The last section
  // follows them and ends its lines with CR LF, to show that reading goes on.
  const std::string original =
      "; Zarn registry\n"
      "\"Orphan\"=\"before any section\"\n"
      "[HKEY_CURRENT_USER\\Good]\n"
      "\"Kept\"=\"yes\"\n"
      "\"Broken\"=dword:xyz\n"
      "garbage line\n"
      "[HKEY_NOWHERE\\Bad]\n"
      "\"Lost\"=\"in a bad section\"\n"
      "[HKEY_CURRENT_USER\\Good\\Inner]\r\n"
      "\"Also\"=\"kept\"\r\n";
  ASSERT_TRUE(zarnWriteFile(path_, original));
  zarnRegistryUseFile(path_.c_str());

  EXPECT_EQ(L"yes", text(L"Good", L"Kept"));
  EXPECT_EQ(L"kept", text(L"Good\\Inner", L"Also"));
  EXPECT_EQ(original, zarnReadFile(path_));  // reading changes nothing
  EXPECT_FALSE(std::filesystem::exists(path_ + ".bad"));

  ASSERT_EQ(ERROR_SUCCESS, setText(L"Good", L"New", L"value"));
  // The change is still in memory, so neither the file nor a backup has been touched yet.
  EXPECT_EQ(original, zarnReadFile(path_));
  ASSERT_TRUE(zarnRegistryFlush());
  // The backup is the whole original, byte for byte, and not just the lines that could not be
  // read.
  EXPECT_EQ(original, zarnReadFile(path_ + ".bad"));
  zarnRegistryUseFile(path_.c_str());
  EXPECT_EQ(L"yes", text(L"Good", L"Kept"));
  EXPECT_EQ(L"value", text(L"Good", L"New"));
}

TEST_F(RegistryFile, APrivateFileAndItsBackupStayPrivateAndAReadOnlyFileIsNotWritten) {
  // A missing file gives 0, which matches none of the modes expected below, so a backup that was
  // not made fails the check as well.
  const auto modeOf = [](const std::string& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
  };
  // The garbage line is there to make the rewrite leave a .bad copy, whose permissions are checked
  // too.
  ASSERT_TRUE(zarnWriteFile(path_, "[HKEY_CURRENT_USER\\Good]\n\"Kept\"=\"yes\"\ngarbage line\n"));
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  zarnRegistryUseFile(path_.c_str());
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Good", L"New", L"1"));
  ASSERT_TRUE(zarnRegistryFlush());
  EXPECT_EQ(modeOf(path_), 0600u);
  EXPECT_EQ(modeOf(path_ + ".bad"), 0600u) << "the copy of the unreadable lines";

  ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
  const std::string before = zarnReadFile(path_);
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Good", L"New", L"2"));
  // The refused flush must neither change the file nor forget the change; it stays pending for a
  // later attempt.
  EXPECT_FALSE(zarnRegistryFlush());
  EXPECT_EQ(zarnReadFile(path_), before);
  EXPECT_EQ(modeOf(path_), 0444u);
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  ASSERT_TRUE(zarnRegistryFlush()) << "the change stayed in memory";
  // Reading the file anew proves that the 2 reached the disk and is not just the value still held
  // in memory.
  zarnRegistryUseFile(path_.c_str());
  EXPECT_EQ(L"2", text(L"Good", L"New"));
}

// The fixture holds every kind of value as the file writes them (it also
// seeds the fuzzer): read, then written again after a change that changes
// nothing, it comes back byte for byte.
TEST_F(RegistryFile, EveryKindOfValueComesBackByteForByte) {
  const std::string fixture = zarnReadFile(ZARN_WIN32_TEST_DATA "/registry/every-kind.reg");
  ASSERT_FALSE(fixture.empty());
  ASSERT_TRUE(zarnWriteFile(path_, fixture));
  zarnRegistryUseFile(path_.c_str());
  // A null name stands for the key's unnamed value.
  EXPECT_EQ(L"the unnamed value", text(L"Software\\Tessarix", nullptr));
  EXPECT_EQ(L"a \"quoted\" word\n\ttab \\ back", text(L"Software\\Tessarix", L"Text"));
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Software\\Tessarix", nullptr, L"the unnamed value"));
  EXPECT_EQ(fixture, zarnReadFile(path_));
}

TEST_F(RegistryFile, AnUnreadableFileIsNeverOverwritten) {
  std::filesystem::create_directory(path_);  // opens, but cannot be read
  zarnRegistryUseFile(path_.c_str());
  EXPECT_EQ(ERROR_SUCCESS, setText(L"InMemory", L"v", L"still works"));
  EXPECT_EQ(L"still works", text(L"InMemory", L"v"));
  // Work in memory goes on as usual, and the flush is where the caller learns that nothing can be
  // kept.
  EXPECT_EQ(ERROR_WRITE_FAULT, RegFlushKey(HKEY_CURRENT_USER));
  EXPECT_FALSE(zarnRegistryFlush());
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(RegistryFile, ThePathComesFromTheEnvironmentOrHome) {
  std::string chosen = zarnTestTempDir() + "/chosen.reg";
  setenv("ZARN_REGISTRY", chosen.c_str(), 1);
  // Null makes the registry take its path from the environment at this call, so the variable must
  // be set before it.
  zarnRegistryUseFile(nullptr);
  EXPECT_EQ(chosen, zarnRegistryFilePath());

  unsetenv("ZARN_REGISTRY");
  // Pointing HOME at the test's folder keeps the flush below away from the registry of the user
  // running the tests.
  setenv("HOME", zarnTestTempDir().c_str(), 1);
  zarnRegistryUseFile(nullptr);
  EXPECT_EQ(zarnTestTempDir() + "/.zarn/registry.reg", zarnRegistryFilePath());
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Software", L"v", L"x"));
  ASSERT_TRUE(zarnRegistryFlush());
  EXPECT_TRUE(std::filesystem::exists(zarnTestTempDir() + "/.zarn/registry.reg"));  // folder made on demand
}

// A flush writes only when the file no longer holds what is in memory: a
// value set again, or changed and changed back, leaves the file alone (a
// file changed behind the registry's back shows whether it was written).
TEST_F(RegistryFile, AFlushWritesOnlyWhatChanged) {
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"v", L"1"));
  ASSERT_TRUE(zarnRegistryFlush());
  // This text is no registry content. As long as it survives, no flush has written the file.
  ASSERT_TRUE(zarnWriteFile(path_, "left alone"));

  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"v", L"1"));
  ASSERT_TRUE(zarnRegistryFlush());
  EXPECT_EQ("left alone", zarnReadFile(path_));
  // There and back before the flush: what counts is the state at the flush, not how many changes
  // led to it.
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"v", L"2"));
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"v", L"1"));
  ASSERT_TRUE(zarnRegistryFlush());
  EXPECT_EQ("left alone", zarnReadFile(path_));

  // Now memory differs from what was last written, so the file is written whole from memory and
  // the foreign text disappears.
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"v", L"2"));
  EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER));
  EXPECT_NE(std::string::npos, zarnReadFile(path_).find("\"v\"=\"2\"")) << zarnReadFile(path_);

  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_ALL_ACCESS, &key));
  // The name is given in the other case, and still removes the value stored as "v".
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueW(key, L"V"));
  RegCloseKey(key);
  ASSERT_TRUE(zarnRegistryFlush());
  EXPECT_EQ(std::string::npos, zarnReadFile(path_).find("\"v\"=")) << "a removed value leaves the file";
}

TEST_F(RegistryFile, SwitchingFilesWritesWhatIsPendingFirst) {
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"v", L"pending"));
  // The switch has to write the pending value to the old file; if it went to the new one or was
  // dropped, the return to the first file would not find it.
  zarnRegistryUseFile((path_ + ".other").c_str());
  zarnRegistryUseFile(path_.c_str());
  EXPECT_EQ(L"pending", text(L"A", L"v"));
}

// A process that dies leaves the file its last flush wrote: whole, with
// everything set before that flush and nothing after it.
TEST_F(RegistryFile, ACrashKeepsWhatTheLastFlushWrote) {
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"before", L"kept"));
  // Flushed before the fork, so that parent and child both start with nothing pending and the
  // parent later has nothing to write over the child's file.
  ASSERT_TRUE(zarnRegistryFlush());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool written = setText(L"A", L"flushed", L"kept") == ERROR_SUCCESS && zarnRegistryFlush();
    // Set after the child's flush, so it exists in the child's memory alone and ends with it.
    setText(L"A", L"after", L"lost");
    _exit(written ? 3 : 4);  // no exit handlers: as a crash ends a process
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  // The child answers 3 when both its set and its flush worked, and 4 otherwise, which keeps a
  // failure in the child apart from a failure in the file.
  ASSERT_EQ(3, WEXITSTATUS(status));

  // The parent's memory is from before the fork, so it has to read the file again to see what the
  // child wrote.
  zarnRegistryUseFile(path_.c_str());
  EXPECT_EQ(L"kept", text(L"A", L"before"));
  EXPECT_EQ(L"kept", text(L"A", L"flushed"));
  EXPECT_EQ(L"<status 2>", text(L"A", L"after"));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".bad")) << "every line of the file was read";
}

// A process that ends normally writes what it changed since its last flush
// on the way out, whatever the registry was asked before (the exit handler
// runs after the process's other objects are gone).
TEST_F(RegistryFile, ANormalExitWritesWhatWasNotFlushed) {
  ASSERT_EQ(ERROR_SUCCESS, setText(L"A", L"before", L"kept"));
  ASSERT_TRUE(zarnRegistryFlush());
  struct Case {
    const char* what;
    std::function<bool()> change;
    std::wstring before, flushed;  // the values "before" and "flushed" read after the exit
  };
  // The cases run on the same file and in this order: the second starts from what the first left,
  // which is why it also expects "new" although it does not set that value.
  const Case cases[] = {
      {"a value changed and one added",
       [&] {
         return setText(L"A", L"before", L"changed") == ERROR_SUCCESS &&
                setText(L"A\\Deeper", L"flushed", L"new") == ERROR_SUCCESS;
       },
       L"changed", L"new"},
      {"a value turned off and on again",
       [&] {
         // The read in between makes sure the value was really off for a moment. At the exit it is
         // back at what the file holds.
         return setText(L"A", L"before", L"off") == ERROR_SUCCESS && text(L"A", L"before") == L"off" &&
                setText(L"A", L"before", L"changed") == ERROR_SUCCESS;
       },
       L"changed", L"new"},
  };
  for (const Case& c : cases) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through std::exit, unlike the crash test's _exit, and does so without
    // flushing. Status 5 means that the change itself failed.
    if (child == 0) std::exit(c.change() ? 0 : 5);  // the exit handlers run
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0)) << c.what;
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    ASSERT_EQ(0, WEXITSTATUS(status)) << c.what;
    zarnRegistryUseFile(path_.c_str());
    EXPECT_EQ(c.before, text(L"A", L"before")) << c.what;
    EXPECT_EQ(c.flushed, text(L"A\\Deeper", L"flushed")) << c.what;
  }
}

// A section `levels` keys deep below HKEY_CURRENT_USER, each named "k",
// with one value.
std::string deepSection(size_t levels) {
  // The root is not counted as a level: one level gives HKEY_CURRENT_USER\k.
  std::string path = "HKEY_CURRENT_USER";
  for (size_t level = 0; level < levels; ++level) path += "\\k";
  return "; Zarn registry\n\n[" + path + "]\n\"v\"=\"deep\"\n";
}

// The same key as in deepSection, but relative to the root, as the Reg calls want it. It needs at
// least one level, since it starts with the first "k".
std::wstring deepPath(size_t levels) {
  std::wstring path = L"k";
  for (size_t level = 1; level < levels; ++level) path += L"\\k";
  return path;
}

// The host platform's limit: 512 levels are read and written back as they
// came, a deeper key is a line that cannot be read (the file is kept aside
// and rewritten without it, not as the full path of every level).
TEST_F(RegistryFile, KeysNestFiveHundredTwelveDeepAtMost) {
  const std::string deepest = deepSection(512);
  ASSERT_TRUE(zarnWriteFile(path_, deepest));
  zarnRegistryUseFile(path_.c_str());
  EXPECT_EQ(L"deep", text(deepPath(512).c_str(), L"v"));
  // A change elsewhere is needed, because a flush with nothing changed would not write the deep
  // key back.
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Other", L"v", L"1"));
  ASSERT_TRUE(zarnRegistryFlush());
  // Compared from the bracket on, as the new section may stand between the file's heading and this
  // one.
  EXPECT_NE(std::string::npos, zarnReadFile(path_).find(deepest.substr(deepest.find('['))))
      << "the deepest key is written back";
  EXPECT_FALSE(std::filesystem::exists(path_ + ".bad"));

  // One level past the limit, and far past it.
  for (const size_t levels : {size_t{513}, size_t{10000}}) {
    // Removes the copy of the pass before, so that the comparison below sees the one made now.
    std::filesystem::remove(path_ + ".bad");
    ASSERT_TRUE(zarnWriteFile(path_, deepSection(levels)));
    zarnRegistryUseFile(path_.c_str());
    // The path asked for stops at 600 levels, which is past the limit in both passes.
    EXPECT_EQ(L"<status 2>", text(deepPath(std::min<size_t>(levels, 600)).c_str(), L"v")) << levels;
    HKEY key;
    // Not even the first level may exist: a refused section leaves no part of its path behind.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, L"k", 0, KEY_READ, &key)) << levels;
    ASSERT_EQ(ERROR_SUCCESS, setText(L"Other", L"v", L"1"));
    ASSERT_TRUE(zarnRegistryFlush());
    // Room for the heading and the one small section, but not for what is left of a deep path.
    EXPECT_LT(zarnReadFile(path_).size(), 100u) << levels;
    EXPECT_EQ(deepSection(levels), zarnReadFile(path_ + ".bad"));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeW(HKEY_CURRENT_USER, L"Other"));
    // Nothing may be pending when the next pass writes its file, since switching files would first
    // write the registry over it.
    ASSERT_TRUE(zarnRegistryFlush());
  }
}

// Tens of thousands of values and of sub keys in one key, each found by a
// name in other letter case: read, looked up and written in linear time
// (a scan per name took minutes here).
TEST_F(RegistryFile, ManyValuesAndSubKeysOfOneKey) {
  constexpr int kCount = 20000;
  std::string file = "; Zarn registry\n\n[HKEY_CURRENT_USER\\Many]\n";
  for (int i = 0; i < kCount; ++i) file += "\"Value" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
  for (int i = 0; i < kCount; ++i) file += "\n[HKEY_CURRENT_USER\\Many\\Key" + std::to_string(i) + "]\n";
  ASSERT_TRUE(zarnWriteFile(path_, file));
  zarnRegistryUseFile(path_.c_str());

  HKEY many;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"MANY", 0, KEY_ALL_ACCESS, &many));
  DWORD subKeys = 0, values = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(many, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                            nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(kCount), subKeys);
  EXPECT_EQ(static_cast<DWORD>(kCount), values);
  // The first, second, middle and last entry, so that a lookup working just at one end of the key
  // is noticed.
  for (const int i : {0, 1, kCount / 2, kCount - 1}) {
    EXPECT_EQ(std::to_wstring(i), text(L"many", (L"VALUE" + std::to_wstring(i)).c_str()));
    HKEY sub;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(many, (L"kEY" + std::to_wstring(i)).c_str(), 0, KEY_READ, &sub)) << i;
    RegCloseKey(sub);
  }
  // Set again in other case: the value keeps its name and place; one
  // removed, the later ones are still found.
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Many", L"VALUE0", L"again"));
  EXPECT_EQ(L"again", text(L"Many", L"value0"));
  // Removing the second of 20000 values moves the later ones up, so a lookup by remembered
  // position would now miss; the last value is read to check that.
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueW(many, L"value1"));
  EXPECT_EQ(L"<status 2>", text(L"Many", L"Value1"));
  EXPECT_EQ(std::to_wstring(kCount - 1), text(L"Many", (L"Value" + std::to_wstring(kCount - 1)).c_str()));
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Many", L"Value1", L"one"));
  RegCloseKey(many);
  ASSERT_TRUE(zarnRegistryFlush());
  const std::string written = zarnReadFile(path_);
  // The entry is still called Value0 although it was set as VALUE0, and Value2 follows it directly
  // because Value1 was removed from between.
  EXPECT_NE(std::string::npos, written.find("\"Value0\"=\"again\"\n\"Value2\"=\"2\"\n")) << "set again in its place";
  // Value1 was set again after its removal, so it now closes the list of values, right before the
  // first sub key's section.
  EXPECT_NE(std::string::npos, written.find("\"Value1\"=\"one\"\n\n[HKEY_CURRENT_USER\\Many\\Key0]\n"))
      << "set anew at the end";
}

TEST_F(RegistryFile, TheChangeCountGrowsWithEveryChangeAndOnlyThen) {
  ASSERT_EQ(ERROR_SUCCESS, setText(L"Software\\Counted", L"Seed", L"1"));
  // Reads, enumerations and a flush: none changes the count.
  auto readOnly = [&](const char* after) {
    // Taken first, so that everything up to the last comparison is covered, including the flush,
    // which may write the file without being a change to the registry.
    const unsigned long long before = zarnRegistryChangeCount();
    EXPECT_EQ(L"1", text(L"Software\\Counted", L"Seed")) << after;
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key)) << after;
    wchar_t name[64];
    DWORD size = 64;
    EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyExW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr)) << after;
    RegCloseKey(key);
    EXPECT_TRUE(zarnRegistryFlush()) << after;
    EXPECT_EQ(before, zarnRegistryChangeCount()) << after;
  };
  // Opens the key without creating it, so a missing key gives a status instead of a change that
  // would be counted.
  auto deleteValue = [](const wchar_t* path, const wchar_t* name) {
    HKEY key;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_WRITE, &key);
    if (status != ERROR_SUCCESS) return status;
    status = RegDeleteValueW(key, name);
    RegCloseKey(key);
    return status;
  };
  readOnly("the first value set");

  // What prepare does happens before the count is taken, so that its own changes cannot make a
  // step pass.
  struct Step {
    const char* what;
    std::function<void()> prepare;
    std::function<LSTATUS()> change;
  };
  // The steps build on each other in this order: Other is set, set again to the same text and
  // later removed, and Below is made before its tree is deleted. Setting the same text still
  // counts as a change here, although it would not make a flush write the file.
  const Step steps[] = {
      {"a value set", [] {}, [&] { return setText(L"Software\\Counted", L"Other", L"2"); }},
      {"a value set to what it held", [] {}, [&] { return setText(L"Software\\Counted", L"Other", L"2"); }},
      {"a key made", [] {}, [&] { return setText(L"Software\\Counted\\Below\\Deeper", L"", L"3"); }},
      {"a key and its sub keys removed", [] {},
       [&] { return RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Counted\\Below"); }},
      {"a value removed", [] {}, [&] { return deleteValue(L"Software\\Counted", L"Other"); }},
      {"an empty key removed", [&] { ASSERT_EQ(ERROR_SUCCESS, setText(L"Software\\Counted\\Leaf", L"", L"4")); },
       [&] {
         LSTATUS status = deleteValue(L"Software\\Counted\\Leaf", L"");
         return status == ERROR_SUCCESS ? RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Counted\\Leaf") : status;
       }},
      {"the file used again, read anew", [] {},
       [&] {
         // Reading the file again may bring other contents, so it counts as a change even when the
         // value found is the same.
         zarnRegistryUseFile(path_.c_str());
         return text(L"Software\\Counted", L"Seed") == L"1" ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
       }},
  };
  for (const Step& step : steps) {
    step.prepare();
    const unsigned long long before = zarnRegistryChangeCount();
    ASSERT_EQ(ERROR_SUCCESS, step.change()) << step.what;
    // One step may count more than once, as when it makes several keys, so growth is required and
    // no exact amount.
    EXPECT_GT(zarnRegistryChangeCount(), before) << step.what;
    readOnly(step.what);
  }
}

}  // namespace
