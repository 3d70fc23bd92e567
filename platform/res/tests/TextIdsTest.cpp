// Every text id that a module's code loads, as read from its sources at
// build time, has an entry in its resource library's English table and in
// its Chinese table (an entry of the neutral table serves both).
#include <res/ResourceTable.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct UsedId {
  unsigned id;
  const char* place;  // where the code uses it first
};

struct LibraryIds {
  std::string library;
  std::vector<UsedId> ids;
};

const std::vector<LibraryIds>& usedTextIds() {
  static const std::vector<LibraryIds> all = {
#define ZARN_LIBRARY_IDS(library, ...) {#library, {__VA_ARGS__}},
#include "UsedTextIds.inc"
#undef ZARN_LIBRARY_IDS
  };
  return all;
}

std::vector<std::string> libraryNames() {
  std::vector<std::string> names;
  for (const LibraryIds& library : usedTextIds()) names.push_back(library.library);
  return names;
}

bool inList(const ZarnStringEntry* strings, size_t count, unsigned id) {
  for (size_t i = 0; i < count; ++i)
    if (strings[i].id == id) return strings[i].text && *strings[i].text;
  return false;
}

// The entry of the language's own table or of the neutral one; never the
// other language's, which a lookup would fall back to.
bool hasOwnEntry(const ZarnResourceTable& table, unsigned id, unsigned language) {
  for (size_t i = 0; table.languages && i < table.languageCount; ++i) {
    const ZarnLanguageTable* own = table.languages[i];
    if (own && own->language == language && inList(own->strings, own->stringCount, id)) return true;
  }
  return inList(table.strings, table.stringCount, id);
}

class UsedTextIds : public ::testing::TestWithParam<std::string> {};

TEST_P(UsedTextIds, HaveEnglishAndChineseEntries) {
  const LibraryIds* used = nullptr;
  for (const LibraryIds& library : usedTextIds())
    if (library.library == GetParam()) used = &library;
  ASSERT_NE(used, nullptr);
  EXPECT_FALSE(used->ids.empty()) << "no id found in the sources of " << used->library;

  const std::wstring name = zarnFromUtf8(used->library);
  HMODULE library = LoadLibraryW(name.c_str());
  ASSERT_NE(library, nullptr) << used->library;
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
  ASSERT_NE(tableOf, nullptr);
  const ZarnResourceTable& table = *tableOf();
  for (const UsedId& used_id : used->ids) {
    EXPECT_TRUE(hasOwnEntry(table, used_id.id, ZARN_LANGUAGE_ENGLISH))
        << used->library << " has no English text " << used_id.id << " (used at " << used_id.place << ")";
    EXPECT_TRUE(hasOwnEntry(table, used_id.id, ZARN_LANGUAGE_CHINESE))
        << used->library << " has no Chinese text " << used_id.id << " (used at " << used_id.place << ")";
  }
  FreeLibrary(library);
}

// Each table holds an id once: a second entry of the same id is never shown
// (a text added under an id another already took).
TEST_P(UsedTextIds, EachTableHoldsAnIdOnce) {
  const std::wstring name = zarnFromUtf8(GetParam());
  HMODULE library = LoadLibraryW(name.c_str());
  ASSERT_NE(library, nullptr) << GetParam();
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
  ASSERT_NE(tableOf, nullptr);
  const ZarnResourceTable& table = *tableOf();
  const auto checkOnce = [&](const ZarnStringEntry* strings, size_t count, const char* which) {
    std::set<unsigned> seen;
    for (size_t i = 0; i < count; ++i)
      EXPECT_TRUE(seen.insert(strings[i].id).second) << GetParam() << " holds text " << strings[i].id << " twice in its "
                                                     << which << " table";
  };
  checkOnce(table.strings, table.stringCount, "neutral");
  for (size_t i = 0; table.languages && i < table.languageCount; ++i)
    if (table.languages[i])
      checkOnce(table.languages[i]->strings, table.languages[i]->stringCount,
                table.languages[i]->language == ZARN_LANGUAGE_CHINESE ? "Chinese" : "English");
  FreeLibrary(library);
}

INSTANTIATE_TEST_SUITE_P(Libraries, UsedTextIds, ::testing::ValuesIn(libraryNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace

namespace {

bool holdsChinese(const wchar_t* text) {
  for (; text && *text; ++text)
    if ((*text >= 0x3000 && *text <= 0x303F) || (*text >= 0x4E00 && *text <= 0x9FFF) ||
        (*text >= 0xFF00 && *text <= 0xFFEF))
      return true;
  return false;
}

const ZarnLanguageTable* languageTable(const ZarnResourceTable& table, unsigned language) {
  for (size_t i = 0; i < table.languageCount; ++i)
    if (table.languages[i]->language == language) return table.languages[i];
  return nullptr;
}

class DialogLanguages : public ::testing::TestWithParam<const wchar_t*> {};

// Each dialog of the Chinese table has its English twin: the same controls
// in the same places, every text in English.
TEST_P(DialogLanguages, EveryChineseDialogHasItsEnglishTwin) {
  HMODULE library = LoadLibraryW(GetParam());
  ASSERT_NE(library, nullptr);
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
  const ZarnResourceTable& table = *tableOf();
  const ZarnLanguageTable* chinese = languageTable(table, ZARN_LANGUAGE_CHINESE);
  const ZarnLanguageTable* english = languageTable(table, ZARN_LANGUAGE_ENGLISH);
  ASSERT_TRUE(chinese && english);
  ASSERT_GT(chinese->dialogCount, 0u);
  ASSERT_EQ(english->dialogCount, chinese->dialogCount);
  for (size_t d = 0; d < chinese->dialogCount; ++d) {
    const ZarnDialogTemplate& zh = *chinese->dialogs[d];
    const ZarnDialogTemplate* en = zarnFindDialog(&table, zh.id, ZARN_LANGUAGE_ENGLISH);
    ASSERT_NE(en, nullptr) << zh.id;
    ASSERT_NE(en, &zh) << zh.id;
    EXPECT_FALSE(holdsChinese(en->caption)) << zh.id;
    EXPECT_EQ(en->style, zh.style);
    EXPECT_EQ(en->cx, zh.cx);
    EXPECT_EQ(en->cy, zh.cy);
    ASSERT_EQ(en->itemCount, zh.itemCount) << zh.id;
    for (size_t i = 0; i < zh.itemCount; ++i) {
      const ZarnDialogItem& a = en->items[i];
      const ZarnDialogItem& b = zh.items[i];
      EXPECT_EQ(a.id, b.id);
      EXPECT_EQ(std::wstring(a.className), std::wstring(b.className));
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy) << zh.id << " item " << i;
      EXPECT_FALSE(holdsChinese(a.text)) << zh.id << " item " << i;
    }
  }
  FreeLibrary(library);
}

INSTANTIATE_TEST_SUITE_P(Libraries, DialogLanguages, ::testing::Values(L"hyperlinkres", L"printdeskres"));

const wchar_t* ownText(const ZarnLanguageTable& table, unsigned id) {
  for (size_t i = 0; i < table.stringCount; ++i)
    if (table.strings[i].id == id) return table.strings[i].text;
  return nullptr;
}

// Texts whose default is Chinese are Chinese in the Chinese table; a copy of
// the English text there showed English to Chinese users.
TEST(ChineseTexts, AreNotEnglishCopies) {
  struct Case {
    const wchar_t* library;
    unsigned id;
    const wchar_t* chinese;
  };
  const Case cases[] = {
      {L"printdeskres", 20260, L"为生成的文件选择文件夹"},
  };
  for (const Case& c : cases) {
    HMODULE library = LoadLibraryW(c.library);
    ASSERT_NE(library, nullptr);
    auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
    const ZarnLanguageTable* chinese = languageTable(*tableOf(), ZARN_LANGUAGE_CHINESE);
    ASSERT_NE(chinese, nullptr);
    const wchar_t* text = ownText(*chinese, c.id);
    EXPECT_EQ(std::wstring(text ? text : L"(none)"), std::wstring(c.chinese)) << c.id;
    FreeLibrary(library);
  }
}

}  // namespace
