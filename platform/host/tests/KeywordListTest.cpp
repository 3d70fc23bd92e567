#include "KeywordList.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zarn::host {
namespace {

struct KeywordCase {
    const wchar_t* list;
    const wchar_t* typed;
    const wchar_t* expected;   // the global name, or null for no match
};

// Readable, stable case names ("LType Color | lty") in place of the bytes
// of the record.
void PrintTo(const KeywordCase& c, std::ostream* out)
{
    for (const wchar_t* text : {c.list, c.typed}) {
        for (const wchar_t* p = text; *p; ++p)
            *out << (*p < 128 ? static_cast<char>(*p) : '?');
        if (text == c.list)
            *out << " | ";
    }
}

class KeywordMatch : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordMatch, AnswersWithTheGlobalName)
{
    const KeywordCase& c = GetParam();
    const std::optional<std::wstring> match = KeywordList(c.list).match(c.typed);
    if (c.expected) {
        ASSERT_TRUE(match.has_value()) << "typed: " << testing::PrintToString(std::wstring(c.typed));
        EXPECT_EQ(*match, c.expected);
    } else {
        EXPECT_FALSE(match.has_value()) << "matched " << testing::PrintToString(*match);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, KeywordMatch,
    ::testing::Values(
        // Full names and abbreviations, any letter case.
        KeywordCase{L"Yes No _Yes No", L"yes", L"Yes"},
        KeywordCase{L"Yes No _Yes No", L"Y", L"Yes"},
        KeywordCase{L"Yes No _Yes No", L"n", L"No"},
        KeywordCase{L"Yes No _Yes No", L"Maybe", nullptr},
        // Anything from the abbreviation up to the full name.
        KeywordCase{L"LType Color", L"LT", L"LType"},
        KeywordCase{L"LType Color", L"lty", L"LType"},
        KeywordCase{L"LType Color", L"L", nullptr},
        KeywordCase{L"LType Color", L"LTYPES", nullptr},
        // An abbreviation inside the word answers only as itself or the full name.
        KeywordCase{L"X _ eXit", L"x", L"eXit"},
        KeywordCase{L"eXit", L"EXIT", L"eXit"},
        KeywordCase{L"eXit", L"EX", nullptr},
        // Digits before the first capital are part of the abbreviation.
        KeywordCase{L"2Point _2Point", L"2P", L"2Point"},
        KeywordCase{L"2Point _2Point", L"2po", L"2Point"},
        KeywordCase{L"2Point _2Point", L"P", nullptr},
        // Digits that lead a word without capitals are its abbreviation;
        // the other words of the list answer as before.
        KeywordCase{L"Object Last 2points Entity _Object Last 2points Entity", L"2", L"2points"},
        KeywordCase{L"Object Last 2points Entity _Object Last 2points Entity", L"2POINTS", L"2points"},
        KeywordCase{L"Object Last 2points Entity _Object Last 2points Entity", L"o", L"Object"},
        KeywordCase{L"Object Last 2points Entity _Object Last 2points Entity", L"3", nullptr},
        KeywordCase{L"XY YZ 3points _XY YZ 3points", L"3", L"3points"},
        KeywordCase{L"XY YZ 3points _XY YZ 3points", L"XY", L"XY"},
        KeywordCase{L"XY YZ 3points _XY YZ 3points", L"_3", L"3points"},
        // Local names answer with the global name; "_" asks the global names only.
        KeywordCase{L"Oui Non _Yes No", L"O", L"Yes"},
        KeywordCase{L"Oui Non _Yes No", L"non", L"No"},
        KeywordCase{L"Oui Non _Yes No", L"_Yes", L"Yes"},
        KeywordCase{L"Oui Non _Yes No", L"_y", L"Yes"},
        KeywordCase{L"Oui Non _Yes No", L"_Oui", nullptr},
        KeywordCase{L"Oui Non _Yes No", L"yes", L"Yes"},
        // A lone "_" starts the global names.
        KeywordCase{L"Yes No _ Yes No", L"N", L"No"},
        // Without small letters the whole word must be typed.
        KeywordCase{L"PDF Png", L"PDF", L"PDF"},
        KeywordCase{L"PDF Png", L"PD", nullptr},
        // A full name wins over another keyword's abbreviation.
        KeywordCase{L"DWF DWFx", L"dwf", L"DWF"},
        KeywordCase{L"DWF DWFx", L"dwfx", L"DWFx"},
        // "Name,Abbr" gives the abbreviation explicitly.
        KeywordCase{L"2D,2 3D,3 _2D 3D", L"3", L"3D"},
        KeywordCase{L"2D,2 3D,3 _2D 3D", L"2d", L"2D"},
        // Capitals after the first run belong to the abbreviation only as a run.
        KeywordCase{L"TRuecolor TRUecolour", L"tr", L"TRuecolor"},
        KeywordCase{L"TRuecolor TRUecolour", L"tru", L"TRuecolor"},
        KeywordCase{L"TRuecolor TRUecolour", L"TRUECOLOUR", L"TRUecolour"},
        // Nothing typed matches nothing.
        KeywordCase{L"Yes No", L"", nullptr},
        KeywordCase{L"Yes No", L"_", nullptr},
        KeywordCase{L"", L"Yes", nullptr}));

struct ShownCase {
    const wchar_t* list;
    const wchar_t* prompt;
    const wchar_t* typed;
    const wchar_t* expected;   // the global name, or null for no match
};

void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::wstring(c.typed)) << " at " << testing::PrintToString(std::wstring(c.prompt));
}

class ShownKeyword : public ::testing::TestWithParam<ShownCase> {};

// What the prompt's brackets show answers as its keyword, whatever the
// language they show it in.
TEST_P(ShownKeyword, AnswersAsTheKeywordItStandsFor)
{
    const ShownCase& c = GetParam();
    const std::optional<std::wstring> match = KeywordList(c.list, c.prompt).match(c.typed);
    if (c.expected) {
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(*match, c.expected);
    } else {
        EXPECT_FALSE(match.has_value()) << "matched " << testing::PrintToString(*match);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, ShownKeyword,
    ::testing::Values(
        ShownCase{L"Cube Length _Cube Length", L"\n指定其他角点或 [立方体(C)/长度(L)]: ", L"立方体", L"Cube"},
        ShownCase{L"Cube Length _Cube Length", L"\n指定其他角点或 [立方体(C)/长度(L)]: ", L"长度", L"Length"},
        // The letters and the global name with its underscore still answer.
        ShownCase{L"Cube Length _Cube Length", L"\n指定其他角点或 [立方体(C)/长度(L)]: ", L"c", L"Cube"},
        ShownCase{L"Cube Length _Cube Length", L"\n指定其他角点或 [立方体(C)/长度(L)]: ", L"_Length", L"Length"},
        // Only the name as shown: no part of it.
        ShownCase{L"Cube Length _Cube Length", L"\n指定其他角点或 [立方体(C)/长度(L)]: ", L"立方", nullptr},
        ShownCase{L"Yes No _Yes No", L"是否将分析结果写入文件？[是(Y)/否(N)] <否>: ", L"否", L"No"},
        ShownCase{L"Oui Non _Yes No", L"[是(O)/否(N)]", L"是", L"Yes"},
        // Whole words in the parentheses, full-width parentheses too.
        ShownCase{L"ON OFF _ON OFF", L"[开(ON)/关(OFF)]", L"关", L"OFF"},
        ShownCase{L"2dwireframe Conceptual", L"[二维线框（2）/概念(C)] <概念>: ", L"二维线框", L"2dwireframe"},
        ShownCase{L"2dwireframe Conceptual", L"[二维线框（2）/概念(C)] <概念>: ", L"概念", L"Conceptual"},
        // A shown name whose letter is no keyword of the list answers nothing.
        ShownCase{L"Yes No", L"[是(Y)/取消(C)]", L"取消", nullptr},
        // Parentheses outside the brackets name no keyword; every bracket counts.
        ShownCase{L"Truecolor _Truecolor", L"输入颜色名或颜色号 (1-255) 或 [真彩色(T)]: ", L"1-255", nullptr},
        ShownCase{L"Truecolor _Truecolor", L"输入颜色名或颜色号 (1-255) 或 [真彩色(T)]: ", L"真彩色", L"Truecolor"},
        ShownCase{L"Extents Object", L"[范围(E)] 或 [对象(O)]: ", L"对象", L"Object"},
        // An English prompt shows the keywords themselves.
        ShownCase{L"Cube Length _Cube Length", L"Specify other corner or [Cube/Length]: ", L"Cube", L"Cube"},
        ShownCase{L"Cube Length _Cube Length", L"Specify other corner or [Cube/Length]: ", L"立方体", nullptr}));

TEST(KeywordList, EmptyListIsEmpty)
{
    EXPECT_TRUE(KeywordList(L"").empty());
    EXPECT_TRUE(KeywordList(L"   ").empty());
    EXPECT_FALSE(KeywordList(L"Yes").empty());
}

}  // namespace
}  // namespace zarn::host
