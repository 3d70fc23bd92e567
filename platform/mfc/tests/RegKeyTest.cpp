/*
 * Exercises CRegKey on a live registry: keys are created, opened, listed and deleted, values are
 * written and read back, and failed calls are checked for their exact error code. The fixture
 * opens one key per test under HKEY_CURRENT_USER and leaves its handle in a shared member, through
 * which the tests do most of their work. Sizes travel both ways: a variable goes into a query as
 * the room in the buffer and comes out as the size of the data, so it has to be set again before
 * it is reused as a capacity. The later tests follow the raw handle itself through copying,
 * detaching, failed opens and closing.
 */
#include <mfc/RegKey.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test works below a key of its own in the test process's registry.
class RegKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    path = L"Software\\ZarnMfcTest\\" + zarnFromUtf8(name);
    // A fatal failure in SetUp keeps the test body from running, so the tests use the key without
    // checking it first.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, path.c_str()), ERROR_SUCCESS);
  }

  // Kept so that a test can open the same key again from the root, independently of the handle
  // below.
  std::wstring path;
  CRegKey key;
};

TEST_F(RegKeyTest, CreateReportsWhetherTheKeyWasNew) {
  CRegKey child;
  DWORD disposition = 0;
  ASSERT_EQ(child.Create(key, L"Child", nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                         &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // The same call again, into an object that still holds the first handle. Both calls return
  // ERROR_SUCCESS, so only the disposition tells a new key from a found one.
  ASSERT_EQ(child.Create(key, L"Child", nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                         &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_NE(static_cast<HKEY>(child), nullptr);
}

TEST_F(RegKeyTest, StringValuesRoundTripWithSizesInCharacters) {
  ASSERT_EQ(key.SetStringValue(L"Name", L"Zarn"), ERROR_SUCCESS);

  wchar_t text[16] = {};
  // Counted in characters, not bytes: 16 goes in as the room, and 5 comes out for the four letters
  // and the terminator.
  ULONG chars = 16;
  ASSERT_EQ(key.QueryStringValue(L"Name", text, &chars), ERROR_SUCCESS);
  EXPECT_STREQ(text, L"Zarn");
  EXPECT_EQ(chars, 5u);  // with the terminator

  // Three characters cannot hold five. The read fails but still reports the full size, so a caller
  // can allocate that much and ask again.
  wchar_t small[3] = {};
  chars = 3;
  EXPECT_EQ(key.QueryStringValue(L"Name", small, &chars), ERROR_MORE_DATA);
  EXPECT_EQ(chars, 5u);  // what the caller needs

  // A null buffer only asks for the size, which counts as success and not as ERROR_MORE_DATA.
  chars = 0;
  EXPECT_EQ(key.QueryStringValue(L"Name", nullptr, &chars), ERROR_SUCCESS);
  EXPECT_EQ(chars, 5u);

  ASSERT_EQ(key.SetStringValue(L"Path", L"%HOME%\\x", REG_EXPAND_SZ), ERROR_SUCCESS);
  chars = 16;
  EXPECT_EQ(key.QueryStringValue(L"Path", text, &chars), ERROR_SUCCESS);
  EXPECT_STREQ(text, L"%HOME%\\x");  // not expanded

  // A second handle sees the same value.
  CRegKey again;
  ASSERT_EQ(again.Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ), ERROR_SUCCESS);
  chars = 16;
  EXPECT_EQ(again.QueryStringValue(L"Name", text, &chars), ERROR_SUCCESS);
  EXPECT_STREQ(text, L"Zarn");
}

TEST_F(RegKeyTest, ReadingTheWrongTypeOrAMissingValueFails) {
  ASSERT_EQ(key.SetDWORDValue(L"Count", 7), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue(L"Text", L"7"), ERROR_SUCCESS);

  wchar_t text[8] = {};
  ULONG chars = 8;
  EXPECT_EQ(key.QueryStringValue(L"Count", text, &chars), ERROR_INVALID_DATA);
  // Exactly as many bytes as a DWORD has, so a size check lets them pass and only the value's type
  // can make the read fail.
  const BYTE four[] = {1, 2, 3, 4};
  ASSERT_EQ(key.SetBinaryValue(L"Four", four, sizeof(four)), ERROR_SUCCESS);
  // A marker: it must still be 99 after the two failed reads, which shows that a failing query
  // leaves the caller's variable alone.
  DWORD number = 99;
  EXPECT_EQ(key.QueryDWORDValue(L"Four", number), ERROR_INVALID_DATA);
  EXPECT_EQ(key.QueryDWORDValue(L"Text", number), ERROR_MORE_DATA);  // as ATL: the size is checked first
  EXPECT_EQ(number, 99u);
  BYTE bytes[8];
  ULONG size = sizeof(bytes);
  EXPECT_EQ(key.QueryBinaryValue(L"Count", bytes, &size), ERROR_INVALID_DATA);
  EXPECT_EQ(key.QueryDWORDValue(L"Missing", number), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.SetStringValue(L"Null", nullptr), ERROR_INVALID_DATA);
}

TEST_F(RegKeyTest, NumbersBinaryAndMultiStringsRoundTrip) {
  ASSERT_EQ(key.SetDWORDValue(L"Dword", 0xDEADBEEF), ERROR_SUCCESS);
  // Bit 40 lies outside a DWORD, so a value cut to 32 bits would come back as 0.
  ASSERT_EQ(key.SetQWORDValue(L"Qword", 1ULL << 40), ERROR_SUCCESS);
  // The zero in second place would end the data early if it were handled as a string.
  const BYTE blob[] = {1, 0, 255, 7};
  ASSERT_EQ(key.SetBinaryValue(L"Blob", blob, sizeof(blob)), ERROR_SUCCESS);
  // The literal adds a terminator of its own, which closes the list: 3 + 1 + 3 + 1 + 1 gives the 9
  // characters expected below.
  ASSERT_EQ(key.SetMultiStringValue(L"List", L"one\0two\0"), ERROR_SUCCESS);

  DWORD dword = 0;
  EXPECT_EQ(key.QueryDWORDValue(L"Dword", dword), ERROR_SUCCESS);
  EXPECT_EQ(dword, 0xDEADBEEF);
  ULONGLONG qword = 0;
  EXPECT_EQ(key.QueryQWORDValue(L"Qword", qword), ERROR_SUCCESS);
  EXPECT_EQ(qword, 1ULL << 40);

  BYTE read[8] = {};
  ULONG size = sizeof(read);
  EXPECT_EQ(key.QueryBinaryValue(L"Blob", read, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, sizeof(blob));
  EXPECT_EQ(std::memcmp(read, blob, sizeof(blob)), 0);
  size = 2;
  EXPECT_EQ(key.QueryBinaryValue(L"Blob", read, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof(blob));

  wchar_t list[16] = {};
  ULONG chars = 16;
  EXPECT_EQ(key.QueryMultiStringValue(L"List", list, &chars), ERROR_SUCCESS);
  EXPECT_EQ(chars, 9u);
  // Both strings are built with a length, because the embedded terminators would otherwise cut the
  // comparison off after the first item.
  EXPECT_EQ(std::wstring(list, chars), std::wstring(L"one\0two\0\0", 9));

  // The untyped calls report the type instead of insisting on one, and they count in bytes.
  DWORD type = 0;
  DWORD raw = 0;
  size = sizeof(raw);
  EXPECT_EQ(key.QueryValue(L"Dword", &type, &raw, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(raw, 0xDEADBEEF);
  const DWORD written = 12;
  EXPECT_EQ(key.SetValue(L"Raw", REG_DWORD, &written, sizeof(written)), ERROR_SUCCESS);
  EXPECT_EQ(key.QueryDWORDValue(L"Raw", dword), ERROR_SUCCESS);
  EXPECT_EQ(dword, 12u);

  EXPECT_EQ(key.DeleteValue(L"Raw"), ERROR_SUCCESS);
  EXPECT_EQ(key.QueryDWORDValue(L"Raw", dword), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegKeyTest, EnumeratesAndDeletesSubKeys) {
  // The names are out of order, so the sorted list below cannot simply be the order of creation.
  // The nested path also creates the levels above it, which makes "a" a direct child.
  for (const wchar_t* name : {L"b", L"a\\deep\\deeper", L"c"}) {
    CRegKey child;
    ASSERT_EQ(child.Create(key, name), ERROR_SUCCESS);
  }
  std::vector<std::wstring> names;
  wchar_t name[64];
  DWORD length = 64;
  // EnumKey replaces the length with that of the name it found, so each round has to offer the
  // full 64 again.
  for (DWORD i = 0; key.EnumKey(i, name, &length) == ERROR_SUCCESS; ++i, length = 64) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  length = 64;
  // Valid indexes are 0 to 2. This also shows that the loop ended because the keys ran out and not
  // through some other error.
  EXPECT_EQ(key.EnumKey(3, name, &length), ERROR_NO_MORE_ITEMS);

  EXPECT_NE(key.DeleteSubKey(L"a"), ERROR_SUCCESS);  // it has sub keys
  EXPECT_EQ(key.DeleteSubKey(L"b"), ERROR_SUCCESS);
  EXPECT_EQ(key.RecurseDeleteKey(L"a"), ERROR_SUCCESS);
  CRegKey gone;
  EXPECT_EQ(gone.Open(key, L"a"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.RecurseDeleteKey(L"a"), ERROR_FILE_NOT_FOUND);
  length = 64;
  ASSERT_EQ(key.EnumKey(0, name, &length), ERROR_SUCCESS);
  EXPECT_STREQ(name, L"c");
}

// One handle has one owner: copy and assignment move it and leave null in the source, so two
// objects never close the same key.
TEST_F(RegKeyTest, CopyingHandsTheKeyOver) {
  HKEY original = key.m_hKey;
  CRegKey taken(key);
  EXPECT_EQ(key.m_hKey, nullptr);
  EXPECT_EQ(taken.m_hKey, original);

  CRegKey assigned;
  assigned = taken;
  EXPECT_EQ(taken.m_hKey, nullptr);
  EXPECT_EQ(assigned.m_hKey, original);
  EXPECT_EQ(assigned.SetDWORDValue(L"Still", 1), ERROR_SUCCESS);

  // Detach gives the handle up without closing it, so the key is still open when Attach puts it
  // back into the fixture's member.
  HKEY detached = assigned.Detach();
  EXPECT_EQ(assigned.m_hKey, nullptr);
  key.Attach(detached);
  EXPECT_EQ(key.m_hKey, original);
}

TEST_F(RegKeyTest, AFailedOpenKeepsTheKeyItHad) {
  HKEY original = key.m_hKey;
  // The parent key exists, since SetUp created this test's key below it, so only the last part of
  // the path is missing.
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, L"Software\\ZarnMfcTest\\NoSuchKey"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.m_hKey, original);
  EXPECT_EQ(key.SetDWORDValue(L"Works", 1), ERROR_SUCCESS);
  EXPECT_EQ(key.Close(), ERROR_SUCCESS);
  EXPECT_EQ(key.m_hKey, nullptr);
  // Closing an object that holds no key is a success too.
  EXPECT_EQ(key.Close(), ERROR_SUCCESS);
}

}  // namespace

