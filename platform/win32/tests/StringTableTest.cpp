/*
 * Checks how string resources are read through LoadStringW: how a text is copied, cut or handed
 * out by pointer, which table a module handle leads to, and which language is taken. The
 * StringTable tests share a fixture that holds one reference to the test library, so a test that
 * gives it up must take a new one before it ends. The library tests compare LoadStringW with a
 * direct search of each table. The last test changes the process environment and relies on a guard
 * object to restore it.
 */
#include <testing/TestLanguage.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <res/ResourceTable.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

// The test program's own table, read through a null module handle.
namespace {
const ZarnStringEntry kExecutableStrings[] = {{1, L"Executable one"}};
const ZarnResourceTable kExecutableTable = zarnStringTable(kExecutableStrings);
}  // namespace

// Defined outside the unnamed namespace so that it has external linkage; the tests below fetch a
// function of the same name from each library they walk.
const ZarnResourceTable* zarnResourceTable() { return &kExecutableTable; }

namespace {

class StringTable : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running with a null handle.
  void SetUp() override { ASSERT_NE(nullptr, resources_) << zarnLastLoadError(); }
  void TearDown() override { FreeLibrary(resources_); }

  // googletest builds a new fixture object for each test, so this load happens before SetUp and is
  // matched by the FreeLibrary in TearDown.
  HMODULE resources_ = LoadLibraryW(L"zwin32_testres.dll");
  wchar_t buffer_[64];
};

TEST_F(StringTable, CopiesTheTextAndReturnsItsLength) {
  EXPECT_EQ(5, LoadStringW(resources_, 1, buffer_, 64));
  EXPECT_STREQ(L"First", buffer_);  // the first entry of an id counts
  EXPECT_EQ(10, LoadStringW(resources_, 65535, buffer_, 64));
  EXPECT_STREQ(L"Highest id", buffer_);
}

TEST_F(StringTable, CutsTheTextToTheBuffer) {
  // The size counts the terminator: 4 leaves room for three characters of "Second text", and 1 for
  // the terminator alone, which gives length 0.
  EXPECT_EQ(3, LoadStringW(resources_, 2, buffer_, 4));
  EXPECT_STREQ(L"Sec", buffer_);
  EXPECT_EQ(0, LoadStringW(resources_, 2, buffer_, 1));
  EXPECT_STREQ(L"", buffer_);
}

TEST_F(StringTable, MissingAndEmptyStringsReadAsNothing) {
  for (UINT id : {3u, 7u, 0u}) {
    // Five characters take the terminator along, so the buffer holds a real text that the call
    // must overwrite with an empty one.
    std::wmemcpy(buffer_, L"junk", 5);
    EXPECT_EQ(0, LoadStringW(resources_, id, buffer_, 64)) << id;
    EXPECT_STREQ(L"", buffer_) << id;
    EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  }
}

TEST_F(StringTable, SizeZeroHandsOutAReadOnlyPointer) {
  const wchar_t* text = nullptr;
  // With size 0 the buffer argument is the address of a pointer to fill, hence the cast. The text
  // is then compared by the returned length, 11, without relying on a terminator.
  EXPECT_EQ(11, LoadStringW(resources_, 2, reinterpret_cast<LPWSTR>(&text), 0));
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(std::wstring(L"Second text"), std::wstring(text, 11));
  EXPECT_EQ(0, LoadStringW(resources_, 3, reinterpret_cast<LPWSTR>(&text), 0));
}

TEST_F(StringTable, NullHandleReadsTheExecutablesTable) {
  EXPECT_EQ(14, LoadStringW(nullptr, 1, buffer_, 64));
  EXPECT_STREQ(L"Executable one", buffer_);
  // Id 2 exists in the test library but not in kExecutableStrings, so a null handle must not reach
  // the library's table.
  EXPECT_EQ(0, LoadStringW(nullptr, 2, buffer_, 64));
}

TEST_F(StringTable, ModulesWithoutTableAndBadHandlesHaveNoStrings) {
  HMODULE probe = LoadLibraryW(L"zwin32_probe.dll");
  ASSERT_NE(nullptr, probe);
  EXPECT_EQ(0, LoadStringW(probe, 1, buffer_, 64));
  FreeLibrary(probe);

  int notAModule = 0;
  EXPECT_EQ(0, LoadStringW(reinterpret_cast<HINSTANCE>(&notAModule), 1, buffer_, 64));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_EQ(0, LoadStringW(resources_, 1, nullptr, 64));
}

TEST_F(StringTable, AFreedLibraryHasNoStrings) {
  HMODULE again = LoadLibraryW(L"zwin32_testres.dll");
  FreeLibrary(again);
  EXPECT_EQ(5, LoadStringW(resources_, 1, buffer_, 64));  // still one reference
  FreeLibrary(resources_);
  EXPECT_EQ(0, LoadStringW(resources_, 1, buffer_, 64));
  // TearDown frees resources_ again, so it needs a reference of its own.
  resources_ = LoadLibraryW(L"zwin32_testres.dll");
}

TEST_F(StringTable, TheUsersLanguageComesFirstThenNeutralTextsThenOtherLanguages) {
  struct Case {
    const char* language;
    UINT id;
    const wchar_t* expected;  // null: no text
  };
  // Id 105 shows the order: a Chinese user gets the Chinese text before the neutral one, while an
  // English user, for whom there is no English text, gets the neutral one before the Chinese.
  const Case cases[] = {
      {"en", 101, L"English"},  // the first entry of an id counts
      {"en", 102, L"English only"},
      {"en", 103, nullptr},     // an empty text of the user's language ends the search
      {"en", 104, L"Chinese only"},
      {"en", 105, L"Neutral 105"},
      {"en", 2, L"Second text"},
      {"zh-CN", 101, L"Chinese"},
      {"zh-CN", 102, L"English only"},
      {"zh-CN", 103, L"Chinese 103"},
      {"zh-CN", 104, L"Chinese only"},
      {"zh-CN", 105, L"Chinese over neutral"},
      {"zh-CN", 106, nullptr},
  };
  for (const Case& c : cases) {
    ScopedLanguage language(c.language);
    const int length = LoadStringW(resources_, c.id, buffer_, 64);
    if (!c.expected) {
      EXPECT_EQ(0, length) << c.language << " " << c.id;
      continue;
    }
    EXPECT_EQ(static_cast<int>(std::wcslen(c.expected)), length) << c.language << " " << c.id;
    EXPECT_STREQ(c.expected, buffer_) << c.language << " " << c.id;
  }
}

// Texts are found through an index of each library's table: every id of the
// shipped libraries, and the ids next to them, read as a walk of the table
// finds them, in both languages.
TEST(ResourceLibraries, EveryTextReadsAsTheTableHasIt) {
  for (const wchar_t* name : {L"kitbaseres.dll", L"zarnkwlres", L"zwin32_testres.dll"}) {
    HMODULE library = LoadLibraryW(name);
    ASSERT_NE(nullptr, library) << zarnLastLoadError();
    auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
    ASSERT_NE(nullptr, tableOf);
    const ZarnResourceTable* table = tableOf();
    std::vector<UINT> ids;
    // Adds each id with both neighbours: an entry 101 yields 100, 101 and 102, so gaps and the
    // ends of the table are looked up as well. A null strings pointer adds nothing.
    auto addIds = [&ids](const ZarnStringEntry* strings, size_t count) {
      for (size_t i = 0; strings && i < count; ++i)
        for (UINT id : {strings[i].id - 1, strings[i].id, strings[i].id + 1}) ids.push_back(id);
    };
    addIds(table->strings, table->stringCount);
    for (size_t i = 0; i < table->languageCount; ++i) addIds(table->languages[i]->strings, table->languages[i]->stringCount);
    for (const char* language : {"en", "zh-CN"}) {
      ScopedLanguage scoped(language);
      for (UINT id : ids) {
        const wchar_t* expected = zarnFindString(table, id, GetUserDefaultUILanguage());
        // Reset for each id, so the pointer of the previous text cannot pass for this one. Size 0
        // returns the address inside the table, and comparing addresses shows that the very same
        // entry was chosen, not just an equal text.
        const wchar_t* text = nullptr;
        LoadStringW(library, id, reinterpret_cast<LPWSTR>(&text), 0);
        ASSERT_EQ(expected, text) << language << " " << id;
      }
    }
    FreeLibrary(library);
  }
}

TEST(ResourceLibraries, KitbaseAndKeywordLibrariesHoldTheirTexts) {
  HMODULE keywords = LoadLibraryW(L"zarnkwlres");
  HMODULE kitbase = LoadLibraryW(L"kitbaseres.dll");
  ASSERT_NE(nullptr, keywords) << zarnLastLoadError();
  ASSERT_NE(nullptr, kitbase) << zarnLastLoadError();
  wchar_t text[1000];
  ASSERT_GT(LoadStringW(keywords, 45000, text, 1000), 0);
  EXPECT_EQ(0, std::wcsncmp(L"Red Yellow", text, 10));
  {
    ScopedLanguage chinese("zh-CN");
    ASSERT_GT(LoadStringW(kitbase, 20045, text, 1000), 0);
    EXPECT_STREQ(L"%s[\u662f(Y)/\u5426(N)] <%c>: ", text);
  }
  {
    ScopedLanguage english("en");
    ASSERT_GT(LoadStringW(kitbase, 20045, text, 1000), 0);
    EXPECT_STREQ(L"%s[Yes/No] <%c>: ", text);
    // Local command names are the same in both languages.
    ASSERT_GT(LoadStringW(keywords, 64214, text, 1000), 0);
    EXPECT_STREQ(L"-PLOT", text);
  }
  FreeLibrary(kitbase);
  FreeLibrary(keywords);
}

}  // namespace

namespace {

// The language variables as they were, put back when the test ends.
class SavedLanguageVariables {
 public:
  SavedLanguageVariables() {
    for (const char* name : kNames) {
      // An unset variable is stored as nullopt and an empty one as an empty string, so both come
      // back as they were. The value is copied because a later setenv may invalidate the pointer
      // from getenv.
      const char* value = std::getenv(name);
      m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~SavedLanguageVariables() {
    for (size_t i = 0; i < m_saved.size(); ++i)
      m_saved[i] ? setenv(kNames[i], m_saved[i]->c_str(), 1) : unsetenv(kNames[i]);
  }
  // The order matters: the test below fills its values array in the same order and pairs the two
  // by index.
  static constexpr const char* kNames[] = {"ZARN_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

 private:
  std::vector<std::optional<std::string>> m_saved;
};

TEST(UserInterfaceLanguage, FollowsTheFirstVariableSetAsTheEnvironmentChanges) {
  // Declared first, so the variables are restored on any way out of the test, including a failed
  // assertion.
  SavedLanguageVariables saved;
  struct Case {
    const char* zarnLanguage;  // null: unset, for each variable
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    LANGID expected;
  };
  // The third row skips the empty first value and takes zh_CN.UTF-8 from the second column,
  // although LANG says en_US.
  const Case cases[] = {
      {"zh-CN", nullptr, nullptr, "en_US.UTF-8", nullptr, ZARN_LANGUAGE_CHINESE},
      {"en", "zh_CN.UTF-8", nullptr, nullptr, nullptr, ZARN_LANGUAGE_ENGLISH},
      {"", "zh_CN.UTF-8", nullptr, "en_US", nullptr, ZARN_LANGUAGE_CHINESE},  // empty counts as unset
      {nullptr, nullptr, "en_GB", "zh_TW", nullptr, ZARN_LANGUAGE_ENGLISH},
      {nullptr, nullptr, nullptr, "ZH_cn", nullptr, ZARN_LANGUAGE_CHINESE},
      {nullptr, nullptr, nullptr, nullptr, "zh_CN", ZARN_LANGUAGE_ENGLISH},  // LANGUAGE is not LANG
      {nullptr, nullptr, nullptr, nullptr, nullptr, ZARN_LANGUAGE_ENGLISH},
      {"zh", nullptr, nullptr, nullptr, nullptr, ZARN_LANGUAGE_CHINESE},
  };
  HMODULE kitbase = LoadLibraryW(L"kitbaseres.dll");
  ASSERT_NE(nullptr, kitbase) << zarnLastLoadError();
  for (const Case& c : cases) {
    const char* values[] = {c.zarnLanguage, c.lcAll, c.lcMessages, c.lang, c.language};
    for (size_t i = 0; i < 5; ++i)
      values[i] ? setenv(SavedLanguageVariables::kNames[i], values[i], 1)
                : unsetenv(SavedLanguageVariables::kNames[i]);
    const std::string row = std::string(c.zarnLanguage ? c.zarnLanguage : "-") + " " + (c.lcAll ? c.lcAll : "-") +
                            " " + (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-") + " " +
                            (c.language ? c.language : "-");
    EXPECT_EQ(c.expected, GetUserDefaultUILanguage()) << row;
    // A text loaded now is in that language.
    wchar_t text[200];
    ASSERT_GT(LoadStringW(kitbase, 20045, text, 200), 0) << row;
    EXPECT_STREQ(c.expected == ZARN_LANGUAGE_CHINESE ? L"%s[\u662f(Y)/\u5426(N)] <%c>: " : L"%s[Yes/No] <%c>: ", text)
        << row;
  }
  FreeLibrary(kitbase);
}

}  // namespace
