/*
 * Checks how CKvEdRegistry stores and reads typed values, splits value paths into subkey and value
 * name, expands environment variables and manages its key handles. The fixture opens one object on
 * a test key. Tests either plant raw values and read them through that object, or write through it
 * and inspect the raw result, so that the stored form is checked apart from the reader. Readers
 * answer bad or missing data with the caller's default or a 0 result, while writers return error
 * codes.
 */
#include "RegistryTestKey.h"

#include <kitbase/utils/KvEdRegistry.h>

#include <win32/Environment.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

class EdRegistry : public RegistryTestKey {
 protected:
  void SetUp() override {
    RegistryTestKey::SetUp();
    ASSERT_EQ(CKvEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(path.c_str(), key), ERROR_SUCCESS);
  }
  void TearDown() override {
    // The handle is closed first, so that the base class does not clean up while this object still
    // has the key open.
    key.close();
    RegistryTestKey::TearDown();
  }

  // Reads a text through the buffer overload and returns it as a string. The buffer is filled with
  // '#' beforehand, so characters the call failed to write show up in the result. The size passed
  // on counts the terminating null.
  std::wstring readText(const wchar_t* valuePath, const wchar_t* defaultText, unsigned long size = 260) {
    std::vector<wchar_t> buffer(size + 1, L'#');
    return key.GetValueS(valuePath, buffer.data(), defaultText, size);
  }

  CKvEdRegistry key;
};

// Formats as stored ------------------------------------------------------------

TEST_F(EdRegistry, WritesBooleansRealsAndIntegersInTheirStoredForms) {
  EXPECT_EQ(key.SetValueB(L"On", 1), ERROR_SUCCESS);
  EXPECT_EQ(key.SetValueB(L"Off", 0), ERROR_SUCCESS);
  // Reals are written as text with fifteen decimals, whatever their size: 0.5 becomes
  // 0.500000000000000.
  EXPECT_EQ(key.SetValueF(L"Half", 0.5), ERROR_SUCCESS);
  EXPECT_EQ(key.SetValueF(L"Third", -1.0 / 3.0), ERROR_SUCCESS);
  EXPECT_EQ(key.SetValueI(L"Count", -3), ERROR_SUCCESS);
  EXPECT_EQ(key.SetValueS(L"Name", L"墙体"), ERROR_SUCCESS);

  EXPECT_EQ(storedText(L"", L"On"), L"True");
  EXPECT_EQ(storedText(L"", L"Off"), L"False");
  EXPECT_EQ(storedText(L"", L"Half"), L"0.500000000000000");
  EXPECT_EQ(storedText(L"", L"Third"), L"-0.333333333333333");
  EXPECT_EQ(storedType(L"", L"On"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(storedType(L"", L"Half"), static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(storedType(L"", L"Count"), static_cast<DWORD>(REG_DWORD));
  // The DWORD type has no sign, so -3 is stored as 0xFFFFFFFD; the reader has to turn it back into
  // a signed number.
  EXPECT_EQ(key.GetValueI(L"Count", 0), -3);
  EXPECT_EQ(readText(L"Name", L""), L"墙体");
}

TEST_F(EdRegistry, ReadsBooleansTrueInAnyCaseAndAnythingElseAsFalse) {
  const struct {
    const wchar_t* stored;
    int expected;
  } cases[] = {{L"True", 1}, {L"TRUE", 1}, {L"tRuE", 1}, {L"False", 0}, {L"yes", 0}, {L"1", 0}, {L"", 0}, {L"True ", 0}};
  for (const auto& c : cases) {
    storeText(L"", L"Flag", c.stored);
    // The default passed is the opposite of the expected answer, so a reader that merely fell back
    // to it would fail. "True " with its trailing blank reads as false: the text is not trimmed.
    EXPECT_EQ(key.GetValueB(L"Flag", 1 - c.expected), c.expected) << "stored \"" << c.stored << "\"";
  }
  EXPECT_EQ(key.GetValueB(L"Missing", 1), 1);
  EXPECT_EQ(key.GetValueB(L"Missing", 0), 0);
}

TEST_F(EdRegistry, ReadsRealsFromTextAndFallsBackWhenMissingOrOutOfRange) {
  storeText(L"", L"Scale", L"2.25");
  storeText(L"", L"Word", L"abc");
  storeText(L"", L"Marker", L"*error*");
  EXPECT_DOUBLE_EQ(key.GetValueF(L"Scale", 9.0), 2.25);
  // Text that is no number reads as 0.0 and not as the default, so a caller cannot tell it from a
  // stored zero.
  EXPECT_DOUBLE_EQ(key.GetValueF(L"Word", 9.0), 0.0);
  // This marker text gives the default, unlike "abc" above.
  EXPECT_DOUBLE_EQ(key.GetValueF(L"Marker", 9.0), 9.0);
  EXPECT_DOUBLE_EQ(key.GetValueF(L"Missing", 9.0), 9.0);
  // Fifteen decimals give this number 19 significant digits, more than the 17 a double needs to
  // come back unchanged.
  key.SetValueF(L"RoundTrip", 1234.5678);
  EXPECT_DOUBLE_EQ(key.GetValueF(L"RoundTrip", 0.0), 1234.5678);
  // A damaged value out of a real's range is no setting: the default stands.
  storeText(L"", L"Huge", L"1e999");
  EXPECT_DOUBLE_EQ(key.GetValueF(L"Huge", 9.0), 9.0);
  // The type and size of these bytes are right, so only a look at the value itself can turn
  // infinity down. The finite 2.5 written next to the same name reads normally.
  key.SetValueD(L"Bytes", std::numeric_limits<double>::infinity(), sizeof(double));
  EXPECT_DOUBLE_EQ(key.GetValueD(L"Bytes", 9.0, sizeof(double)), 9.0);
  key.SetValueD(L"Bytes", 2.5, sizeof(double));
  EXPECT_DOUBLE_EQ(key.GetValueD(L"Bytes", 9.0, sizeof(double)), 2.5);
}

TEST_F(EdRegistry, ReadsDwordsOnlyWithinTheirRange) {
  // Both limits belong to the range: with 1 to 10 allowed, 1 and 10 are returned as stored. A
  // value outside is replaced by the default 7 and not moved to the nearer limit, so 11 gives 7,
  // not 10.
  const struct {
    DWORD stored;
    DWORD expected;
  } cases[] = {{5, 5}, {1, 1}, {10, 10}, {0, 7}, {11, 7}, {0xFFFFFFFF, 7}};
  for (const auto& c : cases) {
    storeNumber(L"", L"Level", c.stored);
    EXPECT_EQ(key.GetValueDW(L"Level", 7, 1, 10), c.expected) << "stored " << c.stored;
  }
  EXPECT_EQ(key.GetValueDW(L"Missing", 7, 1, 10), 7u);
  storeText(L"", L"Text", L"5");
  EXPECT_EQ(key.GetValueDW(L"Text", 7, 1, 10), 7u) << "a text is no DWORD";
  EXPECT_EQ(key.GetValueI(L"Text", -1), -1);
}

TEST_F(EdRegistry, RealsAsBytesRoundTripWithinEightBytes) {
  EXPECT_EQ(key.SetValueD(L"Raw", 3.75, 8), ERROR_SUCCESS);
  EXPECT_EQ(storedType(L"", L"Raw"), static_cast<DWORD>(REG_BINARY));
  EXPECT_DOUBLE_EQ(key.GetValueD(L"Raw", 0.0, 8), 3.75);
  EXPECT_DOUBLE_EQ(key.GetValueD(L"Raw", 0.0, 64), 3.75) << "a larger count reads no further than a real";
  // The count is held to the size of a real on writing too: a value written with a count of 64 can
  // be read back with a count of 8.
  EXPECT_EQ(key.SetValueD(L"Big", 1.5, 64), ERROR_SUCCESS);
  EXPECT_DOUBLE_EQ(key.GetValueD(L"Big", 0.0, 8), 1.5);
  EXPECT_DOUBLE_EQ(key.GetValueD(L"Missing", -2.0, 8), -2.0);
  // The bytes of a text are not taken for a real: the stored type has to be binary.
  storeText(L"", L"Text", L"3.75");
  EXPECT_DOUBLE_EQ(key.GetValueD(L"Text", -2.0, 8), -2.0);
}

// Texts -------------------------------------------------------------------------------

TEST_F(EdRegistry, TextReadersFallBackToTheCallersDefault) {
  storeNumber(L"", L"Number", 4);
  storeText(L"", L"Long", L"0123456789");
  storeText(L"", L"Expandable", L"kept", REG_EXPAND_SZ);
  EXPECT_EQ(readText(L"Missing", L"***NONE***"), L"***NONE***");
  EXPECT_EQ(readText(L"Missing", nullptr), L"");
  EXPECT_EQ(readText(L"Number", L"***NONE***"), L"***NONE***") << "a DWORD is no text";
  // "0123456789" needs 11 characters with its terminator, so a size of 5 cannot take it. The
  // default then goes through the same limit: "short" is cut to four characters and a terminator.
  EXPECT_EQ(readText(L"Long", L"short", 5), L"shor") << "too long for the buffer; the default is cut";
  // The exact fit: ten characters and the terminator.
  EXPECT_EQ(readText(L"Long", L"", 11), L"0123456789");
  EXPECT_EQ(readText(L"Expandable", L""), L"kept");

  // This overload takes no default. It returns 1 when it found a text and 0 otherwise, and on 0
  // the caller's string stays as it was, so callers can preset it.
  CString out = L"untouched";
  EXPECT_EQ(key.GetValueS(L"Missing", out), 0);
  EXPECT_EQ(out, L"untouched");
  EXPECT_EQ(key.GetValueS(L"Number", out), 0);
  EXPECT_EQ(key.GetValueS(L"Long", out), 1);
  EXPECT_EQ(out, L"0123456789");
}

TEST_F(EdRegistry, ABlankPathReadsTheUnnamedValue) {
  storeText(L"", L"", L"unnamed");
  // A path of blanks is how a caller names the unnamed value of the key itself; an empty path is
  // refused as a bad one.
  EXPECT_EQ(readText(L" ", L"default"), L"unnamed");
  EXPECT_EQ(readText(L"\t ", L"default"), L"unnamed");
  CString out;
  EXPECT_EQ(key.GetValueS(L" ", out), 1);
  EXPECT_EQ(out, L"unnamed");
}

// Value paths --------------------------------------------------------------------------

TEST_F(EdRegistry, ReadingThroughAMissingSubkeyCreatesNothingWritingCreatesIt) {
  // The part after the last backslash is the value name and the rest is the subkey: here value
  // Spacing in Options\Grid. A reader only opens that subkey, so a lookup leaves no empty keys
  // behind.
  EXPECT_EQ(key.GetValueI(L"Options\\Grid\\Spacing", 7), 7);
  EXPECT_FALSE(keyExists(L"Options"));

  // A writer makes each missing level, first Options and then Grid.
  EXPECT_EQ(key.SetValueI(L"Options\\Grid\\Spacing", 9), ERROR_SUCCESS);
  EXPECT_TRUE(keyExists(L"Options\\Grid"));
  EXPECT_EQ(key.GetValueI(L"Options\\Grid\\Spacing", 7), 9);
  EXPECT_EQ(storedType(L"Options\\Grid", L"Spacing"), static_cast<DWORD>(REG_DWORD));
}

TEST_F(EdRegistry, APathEndingInABackslashNamesTheSubkeysUnnamedValue) {
  // Nothing follows the last backslash, so the value name is empty and the text goes to the
  // unnamed value of Last.
  EXPECT_EQ(key.SetValueS(L"Last\\", L"value"), ERROR_SUCCESS);
  EXPECT_EQ(storedText(L"Last", L""), L"value");
  EXPECT_EQ(readText(L"Last\\", L""), L"value");
}

TEST_F(EdRegistry, BadPathsGiveDefaultsToReadersAndCodesToWriters) {
  // Writers tell two kinds of bad path apart: 2 for a leading or doubled backslash, 3 for an empty
  // or null path. Readers make no such difference and give the default or 0.
  const struct {
    const wchar_t* path;
    LONG writerResult;
  } cases[] = {{L"\\Leading", 2}, {L"Two\\\\Backslashes", 2}, {L"\\", 2}, {L"", 3}, {nullptr, 3}};
  for (const auto& c : cases) {
    const std::wstring shown = c.path ? c.path : L"(null)";
    EXPECT_EQ(key.SetValueS(c.path, L"x"), c.writerResult) << shown;
    EXPECT_EQ(key.SetValueI(c.path, 1), c.writerResult) << shown;
    EXPECT_EQ(key.GetValueI(c.path, 5), 5) << shown;
    EXPECT_EQ(readText(c.path, L"%PATH%"), L"%PATH%") << "a default for a bad path is not expanded: " << shown;
    CString out;
    EXPECT_EQ(key.GetValueS(c.path, out), 0) << shown;
  }
}

TEST_F(EdRegistry, WritersReturnWin32ErrorCodes) {
  EXPECT_EQ(key.SetValueS(L"Null", nullptr), ERROR_INVALID_DATA);
  EXPECT_EQ(key.SetValueS(L"Sub\\Null", nullptr), ERROR_INVALID_DATA);
  EXPECT_FALSE(keyExists(L"Sub")) << "refused before a subkey is made for it";

  CKvEdRegistry unopened;
  // A closed object is reported in the same way for a plain name and for a path through a subkey.
  EXPECT_EQ(unopened.SetValueS(L"Name", L"x"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(unopened.SetValueI(L"Sub\\Name", 1), ERROR_INVALID_HANDLE);
  EXPECT_EQ(key.DeleteValue(L"Missing"), ERROR_FILE_NOT_FOUND);
}

// Environment variables ----------------------------------------------------------------

class EdRegistryExpansion : public EdRegistry {
 protected:
  void SetUp() override {
    EdRegistry::SetUp();
    SetEnvironmentVariableW(L"KB_FOLDER", L"C:\\Data");
    // At 300 characters this value is longer than the 260 that readText offers by default, which
    // the "%KB_LONG%tail" case relies on.
    SetEnvironmentVariableW(L"KB_LONG", std::wstring(300, L'v').c_str());
  }
  void TearDown() override {
    // A null value removes the variable. The environment belongs to the whole process, so later
    // tests would otherwise see it.
    SetEnvironmentVariableW(L"KB_FOLDER", nullptr);
    SetEnvironmentVariableW(L"KB_LONG", nullptr);
    EdRegistry::TearDown();
  }
};

TEST_F(EdRegistryExpansion, ALeadingVariableIsReplacedByItsValue) {
  // Only a variable at the start of the text is replaced, after blanks at both ends are trimmed: "
  // %KB_FOLDER%tail  " becomes "C:\Data" plus "tail". Doubled percent signs work like single ones.
  // An unclosed or unset name stays as written, while a value too long for the buffer drops out
  // and leaves just the rest.
  const struct {
    const wchar_t* stored;
    const wchar_t* expected;
  } cases[] = {
      {L"%KB_FOLDER%\\Books", L"C:\\Data\\Books"},
      {L"  %KB_FOLDER%tail  ", L"C:\\Datatail"},
      {L"%%KB_FOLDER%%\\x", L"C:\\Data\\x"},
      {L"%KB_FOLDER%", L"C:\\Data"},
      {L"pre%KB_FOLDER%\\x", L"pre%KB_FOLDER%\\x"},
      {L"%KB_FOLDER", L"%KB_FOLDER"},
      {L"%KB_UNSET%\\x", L"%KB_UNSET%\\x"},
      {L"%KB_LONG%tail", L"tail"},
  };
  for (const auto& c : cases) {
    storeText(L"", L"Folder", c.stored);
    EXPECT_EQ(readText(L"Folder", L""), c.expected) << "stored \"" << c.stored << "\"";
  }
  EXPECT_EQ(readText(L"Missing", L"%KB_FOLDER%\\Default"), L"C:\\Data\\Default") << "the default is expanded too";
}

TEST_F(EdRegistryExpansion, TheExpandedTextIsCutToTheCallersBuffer) {
  // The stored "%KB_DEEP%" is 9 characters, but its value is 21. With a size of 12 the result
  // keeps 11 characters and the terminator, which ends it at "C:\Data\Lib".
  SetEnvironmentVariableW(L"KB_DEEP", L"C:\\Data\\Library\\Books");
  storeText(L"", L"Folder", L"%KB_DEEP%");  // fits the buffer before expansion
  // Larger than the size of 12 passed below; the last eight characters serve as a guard that must
  // keep its '#' marks.
  wchar_t buffer[20];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  key.GetValueS(L"Folder", buffer, L"", 12);
  SetEnvironmentVariableW(L"KB_DEEP", nullptr);
  EXPECT_EQ(std::wstring(buffer), L"C:\\Data\\Lib");
  for (int i = 12; i < 20; ++i) EXPECT_EQ(buffer[i], L'#') << "written past the size at " << i;
}

// Keys -------------------------------------------------------------------------------------

TEST_F(EdRegistry, SubkeysCarryTheirPathBelowTheRoot) {
  CKvEdRegistry dialog;
  ASSERT_EQ(key.openSubKey(L"Dialog", dialog), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(dialog.path()), path + L"\\Dialog");
  CKvEdRegistry page;
  ASSERT_EQ(dialog.openSubKey(L"Page", page), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(page.path()), path + L"\\Dialog\\Page");
  EXPECT_EQ(page.SetValueI(L"Tab", 2), ERROR_SUCCESS);
  EXPECT_EQ(storedType(L"Dialog\\Page", L"Tab"), static_cast<DWORD>(REG_DWORD));

  CKvEdRegistry fromRoot;
  ASSERT_EQ(CKvEdRegistry::REG_HKEY_CURRENT_USER().openSubKey(L"Software", fromRoot), ERROR_SUCCESS);
  EXPECT_STREQ(fromRoot.path(), L"Software") << "a root without path gives the plain name";
}

TEST_F(EdRegistry, AFailedOpenSubKeyLeavesTheTargetAsItWas) {
  CKvEdRegistry dialog;
  ASSERT_EQ(key.openSubKey(L"Dialog", dialog), ERROR_SUCCESS);
  // A default-made object has no key to open from, which makes the next call fail while dialog is
  // already in use.
  CKvEdRegistry unopened;
  EXPECT_NE(unopened.openSubKey(L"Other", dialog), ERROR_SUCCESS);
  EXPECT_TRUE(dialog.isOpen());
  EXPECT_EQ(std::wstring(dialog.path()), path + L"\\Dialog");
}

TEST_F(EdRegistry, OpenFindsExistingKeysOnlyAndKeepsThePathItWasGiven) {
  CKvEdRegistry user = CKvEdRegistry::REG_HKEY_CURRENT_USER();
  // A failed open closes the object but keeps its root and records the path it tried. The same
  // object can therefore open another path afterwards, as it does below.
  EXPECT_EQ(user.open((path + L"\\Absent").c_str()), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(user.isOpen());
  EXPECT_EQ(std::wstring(user.path()), path + L"\\Absent");
  EXPECT_FALSE(keyExists(L"Absent"));
  EXPECT_EQ(user.open(path.c_str()), ERROR_SUCCESS);
  EXPECT_TRUE(user.isOpen());

  CKvEdRegistry noRoot;
  EXPECT_NE(noRoot.open(path.c_str()), ERROR_SUCCESS) << "a default-made object has no root";
}

TEST_F(EdRegistry, ACopyTakesTheKeyOverFromItsSource) {
  key.SetValueI(L"Count", 4);
  // Copying changes the source: the handle moves to the copy, so that a single object closes it,
  // while the path is duplicated. The source stays usable but closed, and its readers give their
  // defaults.
  CKvEdRegistry copy(key);
  EXPECT_TRUE(copy.isOpen());
  EXPECT_FALSE(key.isOpen());
  EXPECT_EQ(std::wstring(copy.path()), std::wstring(key.path()));
  EXPECT_NE(copy.path(), key.path()) << "a copy of the path of its own";
  EXPECT_EQ(copy.GetValueI(L"Count", 0), 4);
  EXPECT_EQ(key.GetValueI(L"Count", 0), 0);
}

TEST_F(EdRegistry, DeletesValuesAndChildlessSubkeys) {
  key.SetValueI(L"Parent\\Child\\Value", 1);
  key.SetValueI(L"Value", 1);
  EXPECT_EQ(key.DeleteValue(L"Value"), ERROR_SUCCESS);
  EXPECT_EQ(storedType(L"", L"Value"), static_cast<DWORD>(REG_NONE));
  // Deletion does not reach down into subkeys, so a tree has to be taken apart from its leaves
  // upwards.
  EXPECT_NE(key.DeleteSubKey(L"Parent"), ERROR_SUCCESS) << "it still has a subkey";
  EXPECT_TRUE(keyExists(L"Parent"));
  // Child still holds a value here; values do not stand in the way of deleting a key, only subkeys
  // do.
  EXPECT_EQ(key.DeleteSubKey(L"Parent\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(key.DeleteSubKey(L"Parent"), ERROR_SUCCESS);
  EXPECT_FALSE(keyExists(L"Parent"));
}

}  // namespace
