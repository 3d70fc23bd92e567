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

// Each test reads the tables of one resource library.
class ChineseTable : public ::testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        library_ = LoadLibraryW(GetParam());
        ASSERT_NE(library_, nullptr);
        auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(GetProcAddress(library_, "zarnResourceTable"));
        ASSERT_NE(tableOf, nullptr);
        table_ = tableOf();
    }
    void TearDown() override
    {
        if (library_)
            FreeLibrary(library_);
    }
    // A library may hold several tables of a language: each is read.
    std::vector<const ZarnLanguageTable*> chineseTables() const
    {
        std::vector<const ZarnLanguageTable*> tables;
        for (size_t t = 0; t < table_->languageCount; ++t)
            if (table_->languages[t] && table_->languages[t]->language == ZARN_LANGUAGE_CHINESE)
                tables.push_back(table_->languages[t]);
        return tables;
    }

    HMODULE library_ = nullptr;
    const ZarnResourceTable* table_ = nullptr;
};

TEST_P(ChineseTable, HoldsNoEnglishProse)
{
    const ZarnResourceTable& table = *table_;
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
    for (const ZarnLanguageTable* chinese : chineseTables()) {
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
}

// Every dialog as the dialog manager finds it for a language, its neutral
// templates included, speaks that language: no English prose in Chinese,
// no Chinese character in English.
TEST_P(ChineseTable, DialogsSpeakTheLanguageTheyAreShownIn)
{
    const ZarnResourceTable& table = *table_;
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
}

// A Chinese prompt shows each option with the letters that answer it,
// "[立方体(C)/长度(L)]", or by those letters alone ("[X/Y/Z]", "[?]"): an
// option shown by its Chinese name only can be neither typed as shown nor
// told by its letters.
TEST_P(ChineseTable, PromptOptionsShowTheLettersThatAnswerThem)
{
    static const std::wregex options(L"\\[([^\\[\\]]*)\\]\\s*(<[^<>]*>)?\\s*[:\uFF1A]");
    static const std::wregex lettersOnly(L"[A-Za-z0-9?+\\-_. ]*");
    static const std::wregex withLetters(L".*\\([A-Za-z0-9+\\-]+\\)");
    for (const ZarnLanguageTable* chinese : chineseTables()) {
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
}

bool isHan(wchar_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF); }

// Chinese on either side of a mark: a character, or a quotation or bracket
// of Chinese text closing before it or opening after it.
bool endsChinese(wchar_t c) { return isHan(c) || c == L'\u201D' || c == L'\uFF09'; }
bool startsChinese(wchar_t c) { return isHan(c) || c == L'\u201C' || c == L'\uFF08'; }

// The prose of a Chinese text: what the command line's conventions and
// parsing need stays in its ASCII form and is left out. Format fields
// ("%s: %d"), a text quoted as it is typed ("\"命令: \""), keyword lists
// ("[实体(SO)/曲面(SU)]"), defaults ("<否>"), an option's or accelerator's
// letters ("(C)", "(&A)"), a list's form ("名称,...") and options named
// together ("-h, --help"), the program's name that begins zarn's own lines
// ("zarn: ") and the colon that ends a prompt or a label ("选择对象: ").
// What is left out becomes a mark that is neither Chinese nor punctuation.
std::wstring proseOf(const std::wstring& text)
{
    static const std::wregex conventions(
        L"%[-+ #0]*[0-9*]*(\\.[0-9*]+)?(l|ll|h|I64)?[a-zA-Z%]|\"[^\"\\n]*\"|\\[[^\\[\\]]*\\]|<[^<>]*>|"
        L"\\(&?[A-Za-z0-9#+-]{1,4}\\)|,\\.\\.\\.|, -");
    static const std::wregex programName(L"^\\s*zarn: ");
    static const std::wregex finalColon(L":\\s*$");
    std::wstring prose = std::regex_replace(text, conventions, L"\x01");
    prose = std::regex_replace(prose, programName, L"\x01");
    return std::regex_replace(prose, finalColon, L"");
}

// Why the text's punctuation is not one form, empty when it is: Chinese
// prose takes the full-width marks ("：，；！？（）"), so a text that holds
// both forms of one mark, or an ASCII colon, comma or semicolon between
// Chinese characters, mixes them.
std::string punctuationFault(const wchar_t* text)
{
    if (!text)
        return "";
    const std::wstring prose = proseOf(text);
    static const struct {
        wchar_t ascii, fullWidth;
    } kMarks[] = {{L',', L'\uFF0C'}, {L':', L'\uFF1A'}, {L';', L'\uFF1B'}, {L'!', L'\uFF01'},
                  {L'?', L'\uFF1F'}, {L'(', L'\uFF08'}, {L')', L'\uFF09'}};
    for (const auto& mark : kMarks)
        if (prose.find(mark.ascii) != std::wstring::npos && prose.find(mark.fullWidth) != std::wstring::npos)
            return std::string("both forms of '") + static_cast<char>(mark.ascii) + "'";
    for (size_t i = 0; i < prose.size(); ++i) {
        if (prose[i] != L':' && prose[i] != L',' && prose[i] != L';')
            continue;
        size_t before = i, after = i + 1;
        while (before > 0 && prose[before - 1] == L' ')
            --before;
        while (after < prose.size() && prose[after] == L' ')
            ++after;
        if (before > 0 && after < prose.size() && endsChinese(prose[before - 1]) && startsChinese(prose[after]))
            return std::string("an ASCII '") + static_cast<char>(prose[i]) + "' between Chinese characters";
    }
    return "";
}

TEST(ChinesePunctuation, IsToldFromTheCommandLinesConventions)
{
    for (const wchar_t* mixed : {L"\n%s 有未保存的修改: 已放弃。", L"按选项卡顺序的布局: %s；当前：%s。",
                                 L"红,绿,蓝", L"注意; 打开", L"打印偏移(原点)（可打印区域）", L"保存修改吗?是否？",
                                 L"命令及其所属模块（“zarn”: 宿主程序）"})
        EXPECT_NE(punctuationFault(mixed), "") << testing::PrintToString(std::wstring(mixed));
    for (const wchar_t* oneForm :
         {L"\n%s 有未保存的修改：已放弃。", L"\n选择对象: ", L"名称(&N):", L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)]<实体>: ",
          L"zarn: 退出状态 1：%s。", L"在 \"命令: \" 处输入 HELP（或 ?）。", L"\n当前线框密度: SURFTAB1=%d",
          L"%s: %d", L"\n旧图形：%s，新图形：%s", L"光源单位 (建议)", L"*.pc3", L"\n%s：添加 %d，删除 %d",
          L"  --modules 名称,...  加载这些模块，而非构建中的模块\n  -h, --help  显示此帮助", L""})
        EXPECT_EQ(punctuationFault(oneForm), "") << testing::PrintToString(std::wstring(oneForm));
}

// Texts of the specification, used as they stand, that put an ASCII mark
// between Chinese characters; and the host's true colour prompt, which shows
// the answer's form "r,g,b" as kitbase's own one does.
bool keepsItsPunctuation(const std::wstring& library, unsigned id)
{
    static const struct {
        const wchar_t* library;
        unsigned id;
    } kKept[] = {{L"kitbaseres", 20000},   {L"zarnres", 47038},      {L"sculptorres", 6998},   {L"sculptorres", 1604},
                 {L"sculptorres", 3905},   {L"printdeskres", 20401}, {L"printdeskres", 20335}, {L"printdeskres", 20609},
                 {L"printdeskres", 20635}, {L"printdeskres", 20787}};
    for (const auto& kept : kKept)
        if (library == kept.library && id == kept.id)
            return true;
    return false;
}

// Chinese prose has one form of punctuation, the full-width one: no text
// of a Chinese table (strings, dialogs, menus) mixes it with ASCII marks.
TEST_P(ChineseTable, PunctuationHasOneForm)
{
    for (const ZarnLanguageTable* chinese : chineseTables()) {
        for (size_t i = 0; i < chinese->stringCount; ++i) {
            const ZarnStringEntry& entry = chinese->strings[i];
            if (!keepsItsPunctuation(GetParam(), entry.id)) {
                EXPECT_EQ(punctuationFault(entry.text), "") << "string " << entry.id << ": " << shown(entry.text);
            }
        }
        for (size_t d = 0; chinese->dialogs && d < chinese->dialogCount; ++d) {
            const ZarnDialogTemplate& dialog = *chinese->dialogs[d];
            EXPECT_EQ(punctuationFault(dialog.caption), "") << "dialog " << dialog.id << ": " << shown(dialog.caption);
            for (size_t c = 0; c < dialog.itemCount; ++c)
                EXPECT_EQ(punctuationFault(dialog.items[c].text), "")
                    << "dialog " << dialog.id << " control " << dialog.items[c].id << ": " << shown(dialog.items[c].text);
        }
        for (size_t m = 0; chinese->menus && m < chinese->menuCount; ++m)
            for (size_t i = 0; i < chinese->menus[m]->itemCount; ++i)
                EXPECT_EQ(punctuationFault(chinese->menus[m]->items[i].text), "")
                    << "menu " << chinese->menus[m]->id << " item " << i << ": " << shown(chinese->menus[m]->items[i].text);
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, ChineseTable,
                         ::testing::Values(L"kitbaseres", L"printdeskres", L"hyperlinkres", L"stratares",
                                           L"sculptorres", L"materialres", L"zarnres"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                             return shown(info.param);
                         });

}  // namespace
