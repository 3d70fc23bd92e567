// sculptorres' English and Chinese tables side by side: the same ids, each
// English text taking the same printf arguments as its Chinese twin (the
// code formats either with the same values), no CJK character in English,
// and each dialog laid out alike in both languages.
#include <res/ResourceTable.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <string>

namespace {

// Passes over null slots and returns null when the language is absent. The result points into the
// given table, so it is valid no longer than the library that holds the table stays loaded.
const ZarnLanguageTable* languageTable(const ZarnResourceTable* table, unsigned language) {
  for (size_t i = 0; i < table->languageCount; ++i)
    if (table->languages[i] && table->languages[i]->language == language) return table->languages[i];
  return nullptr;
}

// emplace keeps the first text of a repeated id, so a duplicate makes the map smaller than
// stringCount. The twin test relies on that to detect one.
std::map<unsigned, std::wstring> textsOf(const ZarnLanguageTable& table) {
  std::map<unsigned, std::wstring> texts;
  for (size_t i = 0; i < table.stringCount; ++i) texts.emplace(table.strings[i].id, table.strings[i].text);
  return texts;
}

// The conversions of a printf format in order, each with its length
// modifier ("d", "s", "I64d"); flags, width and precision left out.
std::wstring conversionsOf(const std::wstring& format) {
  // "%-5I64d of %s" gives "I64d s ": the flags and width are passed over, then the length modifier
  // and the letter are copied with a space after them. Two texts match when these strings are
  // equal, so the order of the arguments counts too.
  std::wstring found;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') continue;
    // "%%" prints a percent sign and takes no argument, so both characters are skipped.
    if (i + 1 < format.size() && format[i + 1] == L'%') {
      ++i;
      continue;
    }
    size_t at = i + 1;
    while (at < format.size() && std::wcschr(L"-+ #0123456789.*", format[at])) ++at;
    const size_t start = at;
    while (at < format.size() && !std::iswalpha(format[at])) ++at;
    while (at < format.size() && std::wcschr(L"hlLqjztI3264", format[at])) ++at;
    // For a lone % at the end of the text, start equals the size; substr then yields an empty
    // string, and just the space is added.
    found += format.substr(start, at + 1 - start) + L" ";
    // Leaves i on the conversion letter, and the loop's own increment steps past it.
    i = at;
  }
  return found;
}

// The ranges also take in CJK punctuation and full-width forms, so a full-width colon left in an
// English text is caught as well as an ideograph.
bool hasCjk(const std::wstring& text) {
  for (wchar_t c : text)
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
  return false;
}

std::string narrow(const std::wstring& text) { return zarnToUtf8(text); }

class SculptorLanguageTables : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but TearDown still runs, which is why it checks
  // library for null. The tables found here live in the library, so it stays loaded until then.
  void SetUp() override {
    library = LoadLibraryW(L"sculptorres.dll");
    ASSERT_NE(library, nullptr);
    auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
    ASSERT_NE(tableOf, nullptr);
    const ZarnResourceTable* table = tableOf();
    english = languageTable(table, ZARN_LANGUAGE_ENGLISH);
    chinese = languageTable(table, ZARN_LANGUAGE_CHINESE);
    ASSERT_NE(english, nullptr);
    ASSERT_NE(chinese, nullptr);
  }
  void TearDown() override {
    if (library) FreeLibrary(library);
  }

  HMODULE library = nullptr;
  const ZarnLanguageTable* english = nullptr;
  const ZarnLanguageTable* chinese = nullptr;
};

TEST_F(SculptorLanguageTables, EachTextHasItsTwinWithTheSameArguments) {
  const std::map<unsigned, std::wstring> inEnglish = textsOf(*english);
  const std::map<unsigned, std::wstring> inChinese = textsOf(*chinese);
  EXPECT_EQ(inEnglish.size(), english->stringCount) << "an id listed twice in English";
  EXPECT_EQ(inChinese.size(), chinese->stringCount) << "an id listed twice in Chinese";
  for (const auto& [id, text] : inEnglish) {
    const auto twin = inChinese.find(id);
    if (twin == inChinese.end()) {
      ADD_FAILURE() << id << " has no Chinese text";
      continue;
    }
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_EQ(conversionsOf(text), conversionsOf(twin->second)) << id << ": " << narrow(text);
    EXPECT_FALSE(hasCjk(text)) << id << " is not English";
  }
  // The loop above starts from the English ids, so an id that is just in the Chinese table shows
  // up here.
  for (const auto& entry : inChinese)
    EXPECT_EQ(inEnglish.count(entry.first), 1u) << entry.first << " has no English text";
}

// Dialogs are paired by id, since their order may differ between the tables, but items are paired
// by position, because the order of items in a dialog template is also its tab order.
TEST_F(SculptorLanguageTables, EachDialogIsLaidOutAlikeInBothLanguages) {
  ASSERT_EQ(english->dialogCount, chinese->dialogCount);
  for (size_t i = 0; i < english->dialogCount; ++i) {
    const ZarnDialogTemplate& ours = *english->dialogs[i];
    const ZarnDialogTemplate* twin = nullptr;
    for (size_t j = 0; j < chinese->dialogCount; ++j)
      if (chinese->dialogs[j]->id == ours.id) twin = chinese->dialogs[j];
    // Fatal, because twin is dereferenced right below.
    ASSERT_NE(twin, nullptr) << ours.id;
    EXPECT_FALSE(hasCjk(ours.caption ? ours.caption : L"")) << ours.id;
    EXPECT_EQ(ours.style, twin->style) << ours.id;
    EXPECT_EQ(ours.cx, twin->cx) << ours.id;
    EXPECT_EQ(ours.cy, twin->cy) << ours.id;
    // Fatal on a mismatch, because the loop below indexes both item arrays with the same k.
    ASSERT_EQ(ours.itemCount, twin->itemCount) << ours.id;
    for (size_t k = 0; k < ours.itemCount; ++k) {
      const ZarnDialogItem& item = ours.items[k];
      const ZarnDialogItem& other = twin->items[k];
      EXPECT_EQ(item.id, other.id) << ours.id << " item " << k;
      // Wrapped in wstring so that the characters are compared and not the two pointers.
      EXPECT_EQ(std::wstring(item.className), std::wstring(other.className)) << ours.id << " item " << k;
      EXPECT_EQ(item.style, other.style) << ours.id << " item " << k;
      EXPECT_EQ(item.x, other.x) << ours.id << " item " << k;
      EXPECT_EQ(item.y, other.y) << ours.id << " item " << k;
      EXPECT_FALSE(hasCjk(item.text ? item.text : L"")) << ours.id << " item " << k;
    }
  }
}

}  // namespace
