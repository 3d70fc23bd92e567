/*
 * Checks the registry functions by calling them as a program would, against a registry kept in a
 * file. The fixture switches to a file named after the running test and makes one key there, which
 * the tests work under. Handles got through its create and open helpers go into a shared list that
 * is closed when the test ends, so a test that closes such a handle itself must also take it off
 * the list. Small helpers write and read text values and list subkeys, while the tests call the
 * registry functions directly where the exact status, size or type matters.
 */
#include <win32/Module.h>
#include <win32/Registry.h>
#include <win32/RegistryStore.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Copies the terminator too, since a text value stores it as part of its data: "abc" gives four
// characters' worth of bytes, and an empty text gives one.
std::vector<BYTE> textBytes(const std::wstring& text) {
  std::vector<BYTE> bytes((text.size() + 1) * sizeof(wchar_t));
  std::memcpy(bytes.data(), text.c_str(), bytes.size());
  return bytes;
}

// Each test starts with an empty registry in a file of its own.
class Registry : public ::testing::Test {
 protected:
  // The file must be chosen before the key is made, because switching files closes the handles
  // opened so far.
  void SetUp() override {
    const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    zarnRegistryUseFile((zarnTestTempDir() + "/" + test + ".reg").c_str());
    key_ = create(HKEY_CURRENT_USER, L"Software\\Zarn\\Test");
  }
  // Also closes key_, which create put on the list.
  void TearDown() override {
    for (HKEY key : opened_) RegCloseKey(key);
  }

  // Missing parents along the path are made as well. A failure is recorded but doesn't stop the
  // test. Pass disposition to learn whether the key was new.
  HKEY create(HKEY parent, const wchar_t* path, DWORD* disposition = nullptr, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                             &key, disposition))
        << path;
    opened_.push_back(key);
    return key;
  }

  // Hands the status back instead of checking it, so that tests can expect failures. A handle goes
  // on the list only on success, as there is nothing to close otherwise.
  LSTATUS open(HKEY parent, const wchar_t* path, HKEY& key, REGSAM access = KEY_READ) {
    LSTATUS status = RegOpenKeyExW(parent, path, 0, access, &key);
    if (status == ERROR_SUCCESS) opened_.push_back(key);
    return status;
  }

  // The ASSERT leaves only this helper when it fails; the calling test goes on.
  void setText(HKEY key, const wchar_t* name, const std::wstring& text) {
    std::vector<BYTE> bytes = textBytes(text);
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size())));
  }

  // A failure comes back as text such as "<status 2>", so a plain comparison fails and shows the
  // reason. A value of another type gives "<status 0>", since the query itself succeeded.
  std::wstring text(HKEY key, const wchar_t* name) {
    wchar_t buffer[256] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    return status == ERROR_SUCCESS && type == REG_SZ ? buffer : L"<status " + std::to_wstring(status) + L">";
  }

  // Asks for index 0, 1, 2 and so on until the registry reports no more items. Any other status is
  // recorded as a failure and also ends the loop, so it can't run forever.
  std::vector<std::wstring> subkeyNames(HKEY key) {
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      // Set anew on each turn: the call takes the buffer's capacity here and replaces it with the
      // length of the name, which would be too small for a longer name next.
      DWORD size = 256;
      LSTATUS status = RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
      if (status != ERROR_SUCCESS) {
        EXPECT_EQ(ERROR_NO_MORE_ITEMS, status);
        return names;
      }
      names.push_back(name);
    }
  }

  HKEY key_ = nullptr;
  // Handles for TearDown to close. One closed earlier must be removed from here, or it would be
  // closed twice.
  std::vector<HKEY> opened_;
};

TEST_F(Registry, CreateReportsWhetherTheKeyIsNewAndOpenIgnoresCase) {
  DWORD disposition = 0;
  create(HKEY_CURRENT_USER, L"Software\\Zarn\\Other", &disposition);
  EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
  // Differs from the path above in case and by a trailing backslash, yet must reach the same key.
  create(HKEY_CURRENT_USER, L"SOFTWARE\\zarn\\other\\", &disposition);
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);

  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, open(HKEY_CURRENT_USER, L"software\\ZARN\\test", key));
  HKEY software;
  ASSERT_EQ(ERROR_SUCCESS, open(HKEY_CURRENT_USER, L"Software", software));
  // SetUp wrote "Zarn" and the create above wrote "zarn"; one entry shows that no second key was
  // made.
  EXPECT_EQ(std::vector<std::wstring>{L"Zarn"}, subkeyNames(software));  // the first spelling stays

  EXPECT_EQ(ERROR_FILE_NOT_FOUND, open(HKEY_CURRENT_USER, L"Software\\Missing", key));
  // A failed open must clear the handle, which still held the key opened above.
  EXPECT_EQ(nullptr, key);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, open(HKEY_LOCAL_MACHINE, L"Software\\Zarn", key));  // separate trees
}

// Writes values of many shapes and reads them back twice, first from the open registry and then
// after a reload. Some don't fit their type on purpose: a text of six bytes with no terminator, a
// REG_DWORD of two bytes, and a type number outside the usual set. They must come back unchanged,
// neither padded nor cut.
TEST_F(Registry, ValuesKeepTheirTypeAndBytesInMemoryAndInTheFile) {
  const DWORD dword = 0xDEADBEEF;
  const ULONGLONG qword = 0x0123456789ABCDEFULL;
  const BYTE binary[] = {0, 1, 2, 0xFF};
  // The literal adds its own terminator after the written one, so the array ends in two, as a
  // REG_MULTI_SZ list must.
  const wchar_t multi[] = L"one\0two\0";
  struct Case {
    const wchar_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  const Case cases[] = {
      {L"Text", REG_SZ, textBytes(L"a \"quoted\" \\ word\nnext\t\u4e2d\U0001F600")},
      {L"Expand", REG_EXPAND_SZ, textBytes(L"%HOME%\\x")},
      {L"Multi", REG_MULTI_SZ, std::vector<BYTE>(reinterpret_cast<const BYTE*>(multi),
                                                  reinterpret_cast<const BYTE*>(multi) + sizeof multi)},
      {L"Dword", REG_DWORD, std::vector<BYTE>(reinterpret_cast<const BYTE*>(&dword),
                                               reinterpret_cast<const BYTE*>(&dword) + 4)},
      {L"Qword", REG_QWORD, std::vector<BYTE>(reinterpret_cast<const BYTE*>(&qword),
                                               reinterpret_cast<const BYTE*>(&qword) + 8)},
      {L"Binary", REG_BINARY, std::vector<BYTE>(binary, binary + 4)},
      {L"None", REG_NONE, {}},
      {L"Unterminated", REG_SZ, std::vector<BYTE>{'a', 0, 0, 0, 'b', 0}},
      {L"ShortDword", REG_DWORD, std::vector<BYTE>{1, 2}},
      {L"Control\x01", 0x1234, std::vector<BYTE>{9}},
  };
  for (const Case& c : cases)
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key_, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())));
  auto expectAllValues = [&](HKEY key) {
    for (const Case& c : cases) {
      BYTE buffer[256];
      DWORD size = sizeof buffer;
      // A value none of the cases uses, so a query that leaves the type unset is noticed, even for
      // REG_NONE, which is 0.
      DWORD type = 99;
      ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, c.name, nullptr, &type, buffer, &size)) << c.name;
      EXPECT_EQ(c.type, type) << c.name;
      // Building the vector from the returned size checks the length along with the bytes.
      EXPECT_EQ(c.data, std::vector<BYTE>(buffer, buffer + size)) << c.name;
    }
  };
  expectAllValues(key_);

  // Away to another file and back: everything is read again from the file.
  std::string file = zarnRegistryFilePath();
  zarnRegistryUseFile((file + ".other").c_str());
  opened_.clear();  // the switch closed every handle
  HKEY key;
  // The other file has no such key, which proves that the switch took effect and nothing was
  // carried over.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, open(HKEY_CURRENT_USER, L"Software\\Zarn\\Test", key));
  zarnRegistryUseFile(file.c_str());
  // key_ was closed by the switch too, so the second check needs a newly opened handle.
  ASSERT_EQ(ERROR_SUCCESS, open(HKEY_CURRENT_USER, L"Software\\Zarn\\Test", key));
  expectAllValues(key);
}

TEST_F(Registry, QueryReportsSizesAndMissingValues) {
  setText(key_, L"Name", L"abc");
  DWORD size = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key_, L"Name", nullptr, nullptr, nullptr, &size));
  // Sizes are in bytes and count the terminator: "abc" is three characters plus one.
  EXPECT_EQ(4 * sizeof(wchar_t), size);

  BYTE small[4];
  size = sizeof small;
  // Four bytes can't hold the text, so the call fails but still reports the full size needed,
  // letting a caller allocate and retry.
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key_, L"Name", nullptr, nullptr, small, &size));
  EXPECT_EQ(4 * sizeof(wchar_t), size);

  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key_, L"Missing", nullptr, nullptr, nullptr, &size));
  // A null name means the key's unnamed value, which hasn't been set yet.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key_, nullptr, nullptr, nullptr, nullptr, &size));
  // A buffer without a size is refused, as the call couldn't know how much fits.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegQueryValueExW(key_, L"Name", nullptr, nullptr, small, nullptr));

  setText(key_, L"", L"unnamed");
  // An empty name and a null name reach the same value.
  EXPECT_EQ(L"unnamed", text(key_, nullptr));
  EXPECT_EQ(ERROR_NOACCESS, RegSetValueExW(key_, L"x", 0, REG_BINARY, nullptr, 4));
}

TEST_F(Registry, ValueNamesIgnoreCase) {
  setText(key_, L"Width", L"1");
  setText(key_, L"WIDTH", L"2");
  EXPECT_EQ(L"2", text(key_, L"width"));
  wchar_t name[16];
  DWORD nameSize = 16;
  ASSERT_EQ(ERROR_SUCCESS, RegEnumValueW(key_, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
  // The second write replaced the data but kept the name as first spelled.
  EXPECT_STREQ(L"Width", name);
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(key_, L"wIDTH"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(key_, L"Width"));
}

TEST_F(Registry, EnumerationOrderAndLimits) {
  for (const wchar_t* name : {L"b", L"A", L"c"}) create(key_, name);
  // Made as b, A, c but listed by name, unlike the values below.
  EXPECT_EQ((std::vector<std::wstring>{L"A", L"b", L"c"}), subkeyNames(key_));
  for (const wchar_t* name : {L"z", L"Longest", L"a"}) setText(key_, name, L"0123456789");

  wchar_t name[16];
  DWORD nameSize = 16, dataSize = 0, type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegEnumValueW(key_, 1, name, &nameSize, nullptr, &type, nullptr, &dataSize));
  EXPECT_STREQ(L"Longest", name);  // values in the order they were set
  // The returned name length leaves out the terminator, while the data size two lines down
  // includes it: ten digits plus one.
  EXPECT_EQ(7u, nameSize);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(11 * sizeof(wchar_t), dataSize);
  // Capacity must include the terminator, so 7 is one short for the seven letters of "Longest".
  nameSize = 7;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueW(key_, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
  nameSize = 16;
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValueW(key_, 3, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
  // The same rule for keys: "A" needs room for two characters.
  nameSize = 1;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyExW(key_, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));

  DWORD subkeys = 0, longestKey = 0, values = 0, longestName = 0, largest = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subkeys, &longestKey, nullptr, &values,
                                            &longestName, &largest, nullptr, nullptr));
  EXPECT_EQ(3u, subkeys);
  EXPECT_EQ(1u, longestKey);
  EXPECT_EQ(3u, values);
  // The longest name is counted in characters without the terminator, and the largest data in
  // bytes with it.
  EXPECT_EQ(7u, longestName);
  EXPECT_EQ(11 * sizeof(wchar_t), largest);
}

TEST_F(Registry, KeysWithSubkeysAreDeletedOnlyAsATree) {
  create(key_, L"Parent\\Child");
  // Refused while Child exists. Once Child is deleted the same call succeeds, and a further one
  // finds nothing.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(key_, L"Parent"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(key_, L"parent\\child"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(key_, L"Parent"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(key_, L"Parent"));

  create(key_, L"Tree\\A\\B");
  setText(create(key_, L"Tree\\C"), L"v", L"x");
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeW(key_, L"Tree"));
  HKEY gone;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, open(key_, L"Tree", gone));

  create(key_, L"Sub");
  setText(key_, L"v", L"x");
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeW(key_, nullptr));  // empties the key itself
  EXPECT_TRUE(subkeyNames(key_).empty());
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key_, L"v", nullptr, nullptr, nullptr, nullptr));
  // An empty path here would mean emptying a whole predefined key, which is refused.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteTreeW(HKEY_CURRENT_USER, L""));
}

// Programs may look this function up at run time, so it must be found under its exact name. It
// then follows the same rule as RegDeleteKeyW: a key with subkeys is refused until they are gone.
TEST_F(Registry, DeleteKeyExIsFoundInAdvapi32ByName) {
  typedef LSTATUS (*DeleteKeyEx)(HKEY, LPCWSTR, REGSAM, DWORD);
  auto deleteKeyEx = reinterpret_cast<DeleteKeyEx>(GetProcAddress(LoadLibraryW(L"Advapi32.dll"), "RegDeleteKeyExW"));
  ASSERT_NE(nullptr, deleteKeyEx);
  create(key_, L"Leaf\\Inner");
  EXPECT_EQ(ERROR_ACCESS_DENIED, deleteKeyEx(key_, L"Leaf", 0, 0));
  EXPECT_EQ(ERROR_SUCCESS, deleteKeyEx(key_, L"Leaf\\Inner", KEY_WOW64_64KEY, 0));
  EXPECT_EQ(ERROR_SUCCESS, deleteKeyEx(key_, L"Leaf", 0, 0));
}

// Deleting a key leaves handles to it and to its subkeys open but dead: reading, writing and
// creating through them report ERROR_KEY_DELETED, and closing still succeeds.
TEST_F(Registry, HandlesOfADeletedKeyFail) {
  HKEY doomed = create(key_, L"Doomed\\Inner");
  HKEY parent = create(key_, L"Doomed");
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTreeW(key_, L"Doomed"));
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(doomed, L"x", nullptr, nullptr, nullptr, nullptr));
  std::vector<BYTE> bytes = textBytes(L"x");
  EXPECT_EQ(ERROR_KEY_DELETED, RegSetValueExW(parent, L"x", 0, REG_SZ, bytes.data(), 8));
  HKEY child;
  EXPECT_EQ(ERROR_KEY_DELETED, RegCreateKeyExW(parent, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(doomed));
  // Searched for by value, because parent was added to the list after it.
  opened_.erase(std::find(opened_.begin(), opened_.end(), doomed));
}

TEST_F(Registry, BadHandlesAndPredefinedKeys) {
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(reinterpret_cast<HKEY>(0x42)));
  HKEY key = create(key_, L"Closed");
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
  // The key just closed is the last one create added.
  opened_.pop_back();
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueExW(key, L"x", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));

  // Closing a predefined key succeeds without effect, so the open below still works through it.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(HKEY_CURRENT_USER));
  HKEY again;
  EXPECT_EQ(ERROR_SUCCESS, open(HKEY_CURRENT_USER, L"Software\\Zarn\\Test", again));
}

TEST_F(Registry, HandlesAllowOnlyTheAccessTheyWereOpenedWith) {
  HKEY reader, writer;
  // An empty path and a null path both open key_ itself again, here with different rights.
  ASSERT_EQ(ERROR_SUCCESS, open(key_, L"", reader, KEY_READ));
  ASSERT_EQ(ERROR_SUCCESS, open(key_, nullptr, writer, KEY_WRITE));
  std::vector<BYTE> bytes = textBytes(L"x");
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExW(reader, L"v", 0, REG_SZ, bytes.data(), 8));
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(writer, L"v", 0, REG_SZ, bytes.data(), 8));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegQueryValueExW(writer, L"v", nullptr, nullptr, nullptr, nullptr));
  // The reader sees what the writer stored: both handles share one key, and just their rights
  // differ.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(reader, L"v", nullptr, nullptr, nullptr, nullptr));
  HKEY child;
  // The right to create is checked on the parent's handle, so asking for mere read access to the
  // child doesn't help.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyExW(reader, L"New", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr));
  // The system's own mask: read, create sub keys, set values.
  HKEY settings = create(key_, L"Dialogs", nullptr, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE);
  setText(settings, L"v", L"ok");
  EXPECT_EQ(L"ok", text(settings, L"v"));
}

TEST_F(Registry, BadPaths) {
  HKEY key;
  // A leading backslash is a bad path here, but is accepted under HKEY_CLASSES_ROOT below.
  EXPECT_EQ(ERROR_BAD_PATHNAME, open(HKEY_CURRENT_USER, L"\\Software", key));
  // The doubled backslash leaves an empty name between a and b.
  EXPECT_EQ(ERROR_BAD_PATHNAME, RegCreateKeyExW(key_, L"a\\\\b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyExW(key_, L"line\nbreak", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  create(HKEY_CLASSES_ROOT, L".dwg");
  EXPECT_EQ(ERROR_SUCCESS, open(HKEY_CLASSES_ROOT, L"\\.dwg", key));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegDeleteKeyW(key_, nullptr));
}

TEST_F(Registry, GetValueFiltersTypesAndExpands) {
  setenv("ZWIN32_REG_HOME", "/home/z", 1);
  HKEY sub = create(key_, L"Sub");
  std::vector<BYTE> bytes = textBytes(L"%ZWIN32_REG_HOME%\\x");
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(sub, L"Path", 0, REG_EXPAND_SZ, bytes.data(), static_cast<DWORD>(bytes.size())));
  DWORD number = 5;
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(sub, L"Number", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4));

  wchar_t text[64];
  DWORD size = sizeof text, type = 0;
  // Asking for plain text accepts the expandable value, because it is expanded first; the type
  // then comes back as REG_SZ. The variable's value goes in as it is, so its forward slashes stay.
  ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(key_, L"Sub", L"Path", RRF_RT_REG_SZ, &type, text, &size));
  EXPECT_STREQ(L"/home/z\\x", text);
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  size = sizeof text;
  // RRF_NOEXPAND returns the stored text, with the variable's name still in it.
  ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(key_, L"Sub", L"Path", RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, text, &size));
  EXPECT_STREQ(L"%ZWIN32_REG_HOME%\\x", text);

  DWORD read = 0;
  size = sizeof read;
  EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(key_, L"Sub", L"Number", RRF_RT_REG_DWORD, nullptr, &read, &size));
  EXPECT_EQ(5u, read);
  // Reset because the call before left the size of the number here.
  size = sizeof text;
  EXPECT_EQ(ERROR_UNSUPPORTED_TYPE, RegGetValueW(key_, L"Sub", L"Number", RRF_RT_REG_SZ, nullptr, text, &size));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegGetValueW(key_, L"Missing", L"Number", RRF_RT_ANY, nullptr, nullptr, &size));
}

}  // namespace
