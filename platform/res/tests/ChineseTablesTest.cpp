// The Chinese tables are Chinese: a text there with no Chinese character is
// a name, a unit or a file pattern (its English twin says no more), never
// English prose left untranslated.
#include <res/ResourceTable.h>
#include <win32/Module.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

bool hasChineseCharacter(const wchar_t* text)
{
    for (; text && *text; ++text)
        if ((*text >= 0x3000 && *text <= 0x303F) || (*text >= 0x3400 && *text <= 0x4DBF) ||
            (*text >= 0x4E00 && *text <= 0x9FFF) || (*text >= 0xFF00 && *text <= 0xFFEF))
            return true;
    return false;
}

// Whether the text holds a word of English prose: two letters or more, the
// first of any case and the rest small ("Select", "of"), other than a unit.
// Format fields ("%s", "%.2lf"), file names and patterns ("*.pc3",
// "plot.log") and names written in capitals or with capitals inside
// ("PDF", "ByLayer", "DWFx") are no prose.
bool isEnglishProse(const wchar_t* text)
{
    if (!text)
        return false;
    static const std::wregex formatField(L"%[-+ #0]*[0-9*]*(\\.[0-9*]+)?(l|ll|h|I64)?[a-zA-Z%]");
    static const std::wregex fileName(L"[\\w*?.\\\\/-]*\\.[A-Za-z0-9*?]+");
    static const std::wregex word(L"[A-Za-z]+");
    static const std::wregex proseWord(L"[A-Za-z][a-z]+");
    std::wstring rest = std::regex_replace(std::wstring(text), formatField, L" ");
    rest = std::regex_replace(rest, fileName, L" ");
    for (std::wsregex_iterator it(rest.begin(), rest.end(), word), end; it != end; ++it) {
        const std::wstring found = it->str();
        if (found == L"mm" || found == L"in" || found == L"px" || found == L"dpi" || found == L"pt")
            continue;
        if (std::regex_match(found, proseWord))
            return true;
    }
    return false;
}

TEST(EnglishProse, IsToldFromNamesUnitsAndPatterns)
{
    for (const wchar_t* prose : {L"Select objects: ", L"\n%d found", L"Layer%d", L"Xref", L"new block.dwg", L"OK?  Close"})
        EXPECT_TRUE(isEnglishProse(prose)) << testing::PrintToString(std::wstring(prose));
    for (const wchar_t* notProse : {L"RGB", L"ByLayer", L"mm", L"%s", L"PDF (*.pdf)|*.pdf||", L"DWFx", L"\n%s = %s",
                                    L"%.2lf X %.2lf in", L"PC3", L"plot.log", L""})
        EXPECT_FALSE(isEnglishProse(notProse)) << testing::PrintToString(std::wstring(notProse));
}

// Whether the text holds nothing but format fields, spaces and line ends.
bool saysNothing(const wchar_t* text)
{
    static const std::wregex formatField(L"%[-+ #0]*[0-9*]*(\\.[0-9*]+)?(l|ll|h|I64)?[a-zA-Z%]|\\s");
    return !text || std::regex_replace(std::wstring(text), formatField, L"").empty();
}

TEST(EnglishProse, TranslatedWithoutWordsOnlyByANameOrASign)
{
    EXPECT_TRUE(saysNothing(L"\n%s %d "));
    EXPECT_TRUE(saysNothing(L""));
    EXPECT_FALSE(saysNothing(L"%d / %d"));
    EXPECT_FALSE(saysNothing(L"UCS"));
}

const ZarnLanguageTable* tableOfLanguage(const ZarnResourceTable& table, unsigned language)
{
    for (size_t i = 0; table.languages && i < table.languageCount; ++i)
        if (table.languages[i] && table.languages[i]->language == language)
            return table.languages[i];
    return nullptr;
}

const wchar_t* stringOf(const ZarnLanguageTable& table, unsigned id)
{
    for (size_t i = 0; i < table.stringCount; ++i)
        if (table.strings[i].id == id)
            return table.strings[i].text;
    return nullptr;
}

// The English text of an id, from whichever English table holds it.
const wchar_t* englishString(const ZarnResourceTable& table, unsigned id)
{
    for (size_t t = 0; table.languages && t < table.languageCount; ++t)
        if (table.languages[t] && table.languages[t]->language == ZARN_LANGUAGE_ENGLISH)
            if (const wchar_t* text = stringOf(*table.languages[t], id))
                return text;
    return nullptr;
}

std::string shown(const wchar_t* text)
{
    std::string bytes;
    for (; text && *text; ++text)
        bytes += *text < 0x80 ? static_cast<char>(*text) : '?';
    return bytes;
}

class ChineseTable : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(ChineseTable, HoldsNoEnglishProse)
{
    HMODULE library = LoadLibraryW(GetParam());
    ASSERT_NE(library, nullptr);
    auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
    ASSERT_NE(tableOf, nullptr);
    const ZarnResourceTable& table = *tableOf();
    ASSERT_TRUE(tableOfLanguage(table, ZARN_LANGUAGE_CHINESE) && tableOfLanguage(table, ZARN_LANGUAGE_ENGLISH));
    // Without a Chinese character a text is untranslated when it is prose
    // itself, or when its English twin is prose and it says nothing of its
    // own (blank, or format fields only). A name for a word ("UCS" for
    // "ucs") or a sign for one ("%d / %d" for "%d of %d") is a translation.
    const auto untranslated = [](const wchar_t* zh, const wchar_t* en) {
        // "Model" is the model layout's name as drawings store it, in every language.
        if (std::wstring(zh ? zh : L"") == L"Model")
            return false;
        return !hasChineseCharacter(zh) && (isEnglishProse(zh) || (isEnglishProse(en) && saysNothing(zh)));
    };
    // A library may hold several tables of a language: each is read.
    for (size_t t = 0; t < table.languageCount; ++t) {
        const ZarnLanguageTable* chinese = table.languages[t];
        if (!chinese || chinese->language != ZARN_LANGUAGE_CHINESE)
            continue;
        for (size_t i = 0; i < chinese->stringCount; ++i) {
            const ZarnStringEntry& entry = chinese->strings[i];
            EXPECT_FALSE(untranslated(entry.text, englishString(table, entry.id)))
                << "string " << entry.id << ": " << shown(entry.text);
        }
        for (size_t d = 0; chinese->dialogs && d < chinese->dialogCount; ++d) {
            const ZarnDialogTemplate& zh = *chinese->dialogs[d];
            const ZarnDialogTemplate* en = zarnFindDialog(&table, zh.id, ZARN_LANGUAGE_ENGLISH);
            EXPECT_FALSE(untranslated(zh.caption, en ? en->caption : nullptr)) << "dialog " << zh.id << ": "
                                                                               << shown(zh.caption);
            for (size_t c = 0; c < zh.itemCount; ++c) {
                const wchar_t* twin = en && c < en->itemCount ? en->items[c].text : nullptr;
                EXPECT_FALSE(untranslated(zh.items[c].text, twin))
                    << "dialog " << zh.id << " control " << zh.items[c].id << ": " << shown(zh.items[c].text);
            }
        }
        for (size_t m = 0; chinese->menus && m < chinese->menuCount; ++m) {
            const ZarnMenuTemplate& zh = *chinese->menus[m];
            const ZarnMenuTemplate* en = zarnFindMenu(&table, zh.id, ZARN_LANGUAGE_ENGLISH, true);
            for (size_t i = 0; i < zh.itemCount; ++i) {
                const wchar_t* twin = en && i < en->itemCount ? en->items[i].text : nullptr;
                EXPECT_FALSE(untranslated(zh.items[i].text, twin))
                    << "menu " << zh.id << " item " << i << ": " << shown(zh.items[i].text);
            }
        }
    }
    FreeLibrary(library);
}

// Every dialog as the dialog manager finds it for a language, its neutral
// templates included, speaks that language: no English prose in Chinese,
// no Chinese character in English.
TEST_P(ChineseTable, DialogsSpeakTheLanguageTheyAreShownIn)
{
    HMODULE library = LoadLibraryW(GetParam());
    ASSERT_NE(library, nullptr);
    auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
    ASSERT_NE(tableOf, nullptr);
    const ZarnResourceTable& table = *tableOf();
    std::vector<unsigned> ids;
    for (size_t d = 0; table.dialogs && d < table.dialogCount; ++d)
        ids.push_back(table.dialogs[d]->id);
    for (size_t i = 0; table.languages && i < table.languageCount; ++i)
        for (size_t d = 0; table.languages[i]->dialogs && d < table.languages[i]->dialogCount; ++d)
            ids.push_back(table.languages[i]->dialogs[d]->id);
    const auto foreign = [](const wchar_t* text, unsigned language) {
        return language == ZARN_LANGUAGE_CHINESE ? !hasChineseCharacter(text) && isEnglishProse(text)
                                                 : hasChineseCharacter(text);
    };
    for (unsigned id : ids)
        for (unsigned language : {ZARN_LANGUAGE_ENGLISH, ZARN_LANGUAGE_CHINESE}) {
            const ZarnDialogTemplate* dialog = zarnFindDialog(&table, id, language);
            ASSERT_NE(dialog, nullptr) << id;
            const char* named = language == ZARN_LANGUAGE_CHINESE ? " in Chinese: " : " in English: ";
            EXPECT_FALSE(foreign(dialog->caption, language)) << "dialog " << id << named << shown(dialog->caption);
            for (size_t c = 0; c < dialog->itemCount; ++c)
                EXPECT_FALSE(foreign(dialog->items[c].text, language))
                    << "dialog " << id << " control " << dialog->items[c].id << named << shown(dialog->items[c].text);
        }
    FreeLibrary(library);
}

// A Chinese prompt shows each option with the letters that answer it,
// "[立方体(C)/长度(L)]", or by those letters alone ("[X/Y/Z]", "[?]"): an
// option shown by its Chinese name only can be neither typed as shown nor
// told by its letters.
TEST_P(ChineseTable, PromptOptionsShowTheLettersThatAnswerThem)
{
    HMODULE library = LoadLibraryW(GetParam());
    ASSERT_NE(library, nullptr);
    auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library, "zarnResourceTable"));
    ASSERT_NE(tableOf, nullptr);
    const ZarnResourceTable& table = *tableOf();
    static const std::wregex options(L"\\[([^\\[\\]]*)\\]\\s*(<[^<>]*>)?\\s*[:\uFF1A]");
    static const std::wregex lettersOnly(L"[A-Za-z0-9?+\\-_. ]*");
    static const std::wregex withLetters(L".*\\([A-Za-z0-9+\\-]+\\)");
    for (size_t t = 0; t < table.languageCount; ++t) {
        const ZarnLanguageTable* chinese = table.languages[t];
        if (!chinese || chinese->language != ZARN_LANGUAGE_CHINESE)
            continue;
        for (size_t i = 0; i < chinese->stringCount; ++i) {
            const std::wstring text = chinese->strings[i].text;
            for (std::wsregex_iterator it(text.begin(), text.end(), options), end; it != end; ++it) {
                const std::wstring list = (*it)[1];
                for (size_t start = 0; start <= list.size();) {
                    size_t stop = list.find(L'/', start);
                    if (stop == std::wstring::npos)
                        stop = list.size();
                    std::wstring option = list.substr(start, stop - start);
                    start = stop + 1;
                    while (!option.empty() && option.back() == L' ')
                        option.pop_back();
                    if (option.find(L'%') != std::wstring::npos)
                        continue;
                    EXPECT_TRUE(std::regex_match(option, lettersOnly) || std::regex_match(option, withLetters))
                        << "string " << chinese->strings[i].id << ": " << shown(text.c_str());
                }
            }
        }
    }
    FreeLibrary(library);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ChineseTable,
                         ::testing::Values(L"kitbaseres", L"printdeskres", L"hyperlinkres", L"stratares",
                                           L"sculptorres", L"materialres", L"zarnres"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                             return shown(info.param);
                         });

}  // namespace
