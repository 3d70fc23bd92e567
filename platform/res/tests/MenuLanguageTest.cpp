// Menus follow the user's language as texts and dialogs do: each library's
// menus come in English and Chinese with the same items, ids and flags, and
// LoadMenuW takes the language's form.
#include <mfc/Menu.h>
#include <res/ResourceTable.h>
#include <testing/TestLanguage.h>
#include <win32/Module.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Only U+4E00 to U+9FFF counts, so Chinese punctuation or full-width letters alone do not make a
// text Chinese here. One character in the range is enough.
bool hasHanText(const std::wstring& text) {
  for (wchar_t c : text)
    if (c >= 0x4E00 && c <= 0x9FFF) return true;
  return false;
}

// One item of a loaded menu, nested items after their popup.
struct LoadedItem {
  // 0 for the items of the loaded menu itself, one more for each popup entered.
  int depth;
  UINT state;
  UINT id;
  std::wstring text;
};

// Appends in pre-order: a popup's own entry, then its contents, then its next sibling. Two menus
// of the same shape therefore give lists that can be compared index by index.
void walkMenu(HMENU menu, int depth, std::vector<LoadedItem>* items) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // Zeroed for each item, so one that has no text is recorded as empty. A text longer than 127
    // characters is cut.
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = ::GetSubMenu(menu, i);
    // A popup has no command id, so 0 is stored in its place.
    items->push_back({depth, state, sub ? 0u : ::GetMenuItemID(menu, i), text});
    if (sub) walkMenu(sub, depth + 1, items);
  }
}

// Owns one load of the library, which the destructor releases. Copying is deleted because a second
// owner would release the same handle again.
class ResourceLibrary {
 public:
  explicit ResourceLibrary(const wchar_t* name) : m_module(LoadLibraryW(name)) {}
  ~ResourceLibrary() {
    if (m_module) FreeLibrary(m_module);
  }
  ResourceLibrary(const ResourceLibrary&) = delete;
  ResourceLibrary& operator=(const ResourceLibrary&) = delete;
  HMODULE module() const { return m_module; }
  // The table lies in the library's own memory, so the pointer must not be used after this object
  // is destroyed.
  const ZarnResourceTable* table() const {
    auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(m_module, "zarnResourceTable"));
    return tableOf ? tableOf() : nullptr;
  }

 private:
  HMODULE m_module;
};

// The menu as LoadMenuW gives it under the language; empty when it fails.
std::vector<LoadedItem> loadedMenu(HMODULE module, unsigned id, const char* language) {
  // Must come before LoadMenuW, which picks the menu's form by the language in force.
  ScopedLanguage scoped(language);
  std::vector<LoadedItem> items;
  HMENU menu = ::LoadMenuW(module, MAKEINTRESOURCEW(id));
  if (!menu) return items;
  // The items hold their own copies of the texts, so they stay usable once the menu is destroyed.
  walkMenu(menu, 0, &items);
  ::DestroyMenu(menu);
  return items;
}

// Ids come in table order with repeats kept, so comparing two results also compares the order of
// the menus.
std::vector<unsigned> menuIds(const ZarnResourceTable& table, unsigned language) {
  std::vector<unsigned> ids;
  for (size_t i = 0; i < table.languageCount; ++i)
    if (table.languages[i]->language == language)
      for (size_t m = 0; m < table.languages[i]->menuCount; ++m) ids.push_back(table.languages[i]->menus[m]->id);
  return ids;
}

class MenuLanguages : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(MenuLanguages, EveryMenuHasTheSameItemsInEnglishAndChinese) {
  ResourceLibrary library(GetParam());
  ASSERT_NE(library.table(), nullptr);
  const std::vector<unsigned> ids = menuIds(*library.table(), ZARN_LANGUAGE_CHINESE);
  // With no ids the loop below would check nothing and the test would pass.
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(menuIds(*library.table(), ZARN_LANGUAGE_ENGLISH), ids);
  for (unsigned id : ids) {
    const std::vector<LoadedItem> english = loadedMenu(library.module(), id, "en");
    const std::vector<LoadedItem> chinese = loadedMenu(library.module(), id, "zh-CN");
    // Two failed loads would both be empty and agree in size, so emptiness is ruled out first.
    ASSERT_FALSE(english.empty()) << id;
    // Stops the test here because the loop indexes both lists by the English size.
    ASSERT_EQ(english.size(), chinese.size()) << id;
    for (size_t i = 0; i < english.size(); ++i) {
      const LoadedItem& en = english[i];
      const LoadedItem& zh = chinese[i];
      EXPECT_EQ(en.depth, zh.depth) << id << " item " << i;
      // For a popup this compares the item counts as well. A popup of 8 items has 8 << 8 = 0x800
      // in its state, the same bit as MF_SEPARATOR, hence the MF_POPUP test below.
      EXPECT_EQ(en.state, zh.state) << id << " item " << i;
      EXPECT_EQ(en.id, zh.id) << id << " item " << i;
      // A popup's state holds its item count above the flags.
      if (!(en.state & MF_POPUP) && (en.state & MF_SEPARATOR)) {
        EXPECT_TRUE(en.text.empty() && zh.text.empty()) << id << " item " << i;
        continue;
      }
      EXPECT_TRUE(!en.text.empty() && !hasHanText(en.text)) << id << " item " << i;
      EXPECT_TRUE(hasHanText(zh.text)) << id << " item " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, MenuLanguages,
                         ::testing::Values(L"materialres", L"printdeskres", L"stratares"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                           // Narrows the name one character at a time, which suits only ASCII
                           // names like those listed.
                           return std::string(info.param, info.param + std::wcslen(info.param));
                         });

// Items deep in a menu, found by the positions of the popups leading to them.
TEST(MenuLanguage, LoadMenuTakesTheUsersLanguage) {
  struct Case {
    const wchar_t* library;
    unsigned menu;
    // Zero-based positions from the top: {0, 9, 3} opens the first popup, then the one at its
    // tenth place, then the one at that popup's fourth.
    std::vector<int> popups;
    UINT item;
    const wchar_t* english;
    const wchar_t* chinese;
  };
  const Case cases[] = {
      {L"printdeskres", 815, {0}, 814, L"Descending", L"降序"},
      {L"printdeskres", 2036, {0}, 892, L"Include Model when Adding Sheets", L"添加图纸时包含模型"},
      {L"printdeskres", 1964, {0}, 937, L"Plot", L"打印"},
      {L"materialres", 8001, {0}, 8013, L"Single Swatch", L"单个样例"},
      {L"stratares", 401, {0, 9, 3}, 12814, L"In All Viewports", L"所有视口"},
      {L"stratares", 401, {1, 0}, 32823, L"Frozen", L"冻结"},
      {L"stratares", 401, {2}, 32850, L"Duplicate Row", L"复制行"},
  };
  for (const Case& c : cases) {
    ResourceLibrary library(c.library);
    for (const char* language : {"en", "zh-CN"}) {
      ScopedLanguage scoped(language);
      HMENU menu = ::LoadMenuW(library.module(), MAKEINTRESOURCEW(c.menu));
      ASSERT_NE(menu, nullptr) << c.menu << " " << language;
      HMENU level = menu;
      for (int position : c.popups)
        if (level) level = ::GetSubMenu(level, position);
      // Stays empty when the path meets no popup or the item is not found, so the comparison below
      // fails with the menu and item named.
      wchar_t text[128] = {};
      if (level) ::GetMenuStringW(level, c.item, text, 128, MF_BYCOMMAND);
      EXPECT_EQ(std::wstring(text), language[0] == 'e' ? c.english : c.chinese) << c.menu << " " << c.item;
      ::DestroyMenu(menu);
    }
  }
}

// A menu kept language-neutral in its binary form loads in either language.
TEST(MenuLanguage, NeutralMenusLoadInEitherLanguage) {
  ResourceLibrary library(L"sculptorres");
  for (const char* language : {"en", "zh-CN"}) {
    const std::vector<LoadedItem> items = loadedMenu(library.module(), 7524, language);
    EXPECT_FALSE(items.empty()) << language;
  }
  // An unknown id gives an empty list, which shows that the checks above can tell a failed load.
  EXPECT_TRUE(loadedMenu(library.module(), 7599, "zh-CN").empty()) << "no such menu";
}

}  // namespace
