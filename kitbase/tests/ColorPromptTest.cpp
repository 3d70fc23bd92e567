// The colour prompts end to end on queued answers: indexes, names,
// BYLAYER and BYBLOCK allowed or not, true colours, colours of the test
// colour book, negative indexes, the default texts; and the book folders
// and names of the current profile.
#include "EditorSessionTest.h"

#include <kitbase/utils/ColorPrompt.h>
#include <win32/Utf16.h>

#include <host/ColorNames.h>
#include <host/EnvironmentValues.h>
#include <testing/TestSupport.h>

#include <cstdlib>
#include <string>

namespace {

// Each test starts with ColorBookLocation pointing at a folder that holds a copy of the test book,
// so the CO branch has a book to find. Tests that set the variable to something else rely on SetUp
// to set it again for the next one.
class ColorPrompt : public EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    folder = zarnTestTempDir() + "/colorbooks";
    // The path stands in single quotes for the shell, so it may hold spaces but no single quote. A
    // failed assertion here also keeps the test body from running.
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "' && cp '" KITBASE_TEST_DATA "/ZarnTestColors.acb' '" + folder +
                           "/'")
                              .c_str()),
              0);
    const std::wstring wide = zarnFromUtf8(folder);
    ASSERT_EQ(kvedSetEnv(L"ColorBookLocation", wide.c_str()), RTNORM);
  }

  // Queues the answers, one per line, and then asks. The colour goes both ways: its value on entry
  // is the default that Enter keeps.
  static bool prompt(const wchar_t* answers, OdCmColor& colour, bool allowMeta) {
    input(answers);
    wchar_t text[] = L"\nColour";
    return kvedSetColorPrompt(text, colour, allowMeta);
  }
  // The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
  // twice in "aaa".
  static size_t times(const std::wstring& text) {
    const std::wstring all = transcript();
    size_t count = 0;
    for (size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + 1))
      ++count;
    return count;
  }

  // UTF-8 and without a trailing slash; tests add the slash themselves and widen the path before
  // handing it to the library.
  std::string folder;
};

struct ColourCase {
  const char* name;
  const wchar_t* answers;
  bool allowMeta;
  bool result;
  // Compared only when the result is true, so the cancelled case can leave it at a default colour.
  OdCmColor expected;
  const wchar_t* message;  // printed once, or null
};

// GoogleTest prints the parameter of a failed case through this operator; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const ColourCase& c) { return out << c.name; }

class ColorPromptCases : public ColorPrompt, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColorPromptCases, SetsTheColour) {
  const ColourCase& c = GetParam();
  // Index 5 is the expected colour of EnterKeeps alone, so a prompt that left the colour untouched
  // would fail every other accepted case.
  OdCmColor colour = OdCmColor::fromIndex(5);
  const bool result = prompt(c.answers, colour, c.allowMeta);
  const std::wstring all = transcript();
  EXPECT_EQ(result, c.result) << zarnToUtf8(all);
  if (c.result) {
    EXPECT_EQ(colour, c.expected);
  }
  // A refusal must be reported once and then ask again. With a null message nothing is checked,
  // not even that the prompt stayed silent.
  if (c.message) {
    EXPECT_EQ(times(c.message), 1u);
  }
}

// A refused answer uses up its line and the next line answers the repeated question: "0" is
// refused, then "200" is taken. In CancelAtTheTrueColour the queue ends after T, so the question
// for the three values gets no answer. The lambda makes the case name part of the test name, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ColorPromptCases,
    ::testing::Values(ColourCase{"Index", L"3\n", false, true, OdCmColor::fromIndex(3), nullptr},
                      ColourCase{"ZeroRefused", L"0\n200\n", false, true, OdCmColor::fromIndex(200), L"颜色编号无效。\n"},
                      ColourCase{"TooBigRefused", L"256\n1\n", false, true, OdCmColor::fromIndex(1), L"颜色编号无效。\n"},
                      ColourCase{"EnterKeeps", L"\n", false, true, OdCmColor::fromIndex(5), nullptr},
                      ColourCase{"Name", L"Red\n", false, true, OdCmColor::fromIndex(1), nullptr},
                      ColourCase{"ByLayerRefused", L"BYLayer\n2\n", false, true, OdCmColor::fromIndex(2),
                                 L"无效的颜色。\n"},
                      ColourCase{"ByLayerAllowed", L"BYLayer\n", true, true, OdCmColor(OdCmEntityColor::kByLayer),
                                 nullptr},
                      ColourCase{"ByBlockAllowed", L"BYBlock\n", true, true, OdCmColor(OdCmEntityColor::kByBlock),
                                 nullptr},
                      ColourCase{"TrueColour", L"T\n255,0,0\n", false, true, OdCmColor::fromRGB(255, 0, 0), nullptr},
                      ColourCase{"TRuecolor", L"TR\n1,2,3\n", false, true, OdCmColor::fromRGB(1, 2, 3), nullptr},
                      ColourCase{"TrueColourNumberRefused", L"T\n128\n0,128,255\n", false, true,
                                 OdCmColor::fromRGB(0, 128, 255),
                                 L"\n无效的颜色。 键入三个由逗号分隔的 0 至 255 间的值。\n"},
                      ColourCase{"CancelAtTheTrueColour", L"T\n", false, false, OdCmColor(), nullptr}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// Enter takes the default the prompt shows: a true colour, or a colour of
// a book, stays itself rather than becoming its nearest index.
TEST_F(ColorPrompt, EnterKeepsATrueColour) {
  OdCmColor rgb = OdCmColor::fromRGB(10, 20, 30);
  EXPECT_TRUE(prompt(L"\n", rgb, false));
  EXPECT_EQ(rgb, OdCmColor::fromRGB(10, 20, 30));
  input(L"\n");
  EXPECT_TRUE(kvedSetColorPromptExt(nullptr, rgb, true));
  EXPECT_EQ(rgb, OdCmColor::fromRGB(10, 20, 30));

  OdCmColor fromBook;
  // CO enters the book branch, the second line picks the book and the third the colour, both in
  // lower case.
  ASSERT_TRUE(prompt(L"CO\nzarn test\nsunset 100\n", fromBook, false));
  const OdCmColor chosen = fromBook;
  EXPECT_TRUE(prompt(L"\n", fromBook, false));
  EXPECT_EQ(fromBook, chosen);
  EXPECT_EQ(fromBook.colorName(), OdString(L"SUNSET 100"));
}

TEST_F(ColorPrompt, TheDefaultShowsIndexAndName) {
  OdCmColor one = OdCmColor::fromIndex(1);
  prompt(L"\n", one, false);
  EXPECT_EQ(zarnPromptLog().back().prompt.find(L"<1 ("), zarnPromptLog().back().prompt.find(L"<")) << "index 1: <1 (name)>";
  OdCmColor eight = OdCmColor::fromIndex(8);
  prompt(L"\n", eight, false);
  // Comparing the last five characters shows that index 8 has no name after it, unlike index 1.
  EXPECT_EQ(zarnPromptLog().back().prompt.substr(zarnPromptLog().back().prompt.size() - 5), L"<8>: ");
  // The caller's text replaces the default drawn from the colour: the colour is still index 8, yet
  // the prompt shows <two>.
  const std::wstring withText = L"\n\n新颜色 [真彩色(T)/配色系统(CO)] <two>: ";
  input(L"\n");
  EXPECT_TRUE(kvedSetColorPromptExt(L"two", eight, false));
  EXPECT_EQ(zarnPromptLog().back().prompt, withText);
}

TEST_F(ColorPrompt, BookColourFromTheTestBook) {
  OdCmColor colour;
  // ZAR uses up one answer and the book is asked for again. "zarn test" is only the beginning of
  // the book's name, in another case, and is enough.
  EXPECT_TRUE(prompt(L"CO\nZAR\nzarn test\nsunset 100\n", colour, false));
  EXPECT_EQ(times(L"未找到配色系统。\n"), 1u) << "three characters are refused";
  EXPECT_EQ(colour.red(), 250);
  EXPECT_EQ(colour.green(), 120);
  EXPECT_EQ(colour.blue(), 40);
  EXPECT_EQ(colour.bookName(), OdString(L"ZARN TEST COLORS"));
  EXPECT_EQ(colour.colorName(), OdString(L"SUNSET 100"));
  // The next book input offers the last book and colour.
  OdCmColor next;
  // The empty line takes the offered book although this colour object is new, so the offer comes
  // from the earlier prompt. After the unknown name only the colour is asked for again.
  EXPECT_TRUE(prompt(L"CO\n\nNO SUCH\nDEEP SEA 200\n", next, false));
  EXPECT_EQ(times(L"未找到颜色。\n"), 1u);
  EXPECT_EQ(next.blue(), 120);
}

TEST_F(ColorPrompt, NegativeIndexesWithAllowNegative) {
  OdCmColor colour;
  int sign = 1;
  wchar_t text[] = L"\nColour";
  input(L"-3\n");
  EXPECT_TRUE(kvedSetColorPromptEx(text, colour, false, sign, true));
  EXPECT_EQ(colour, OdCmColor::fromIndex(3));
  EXPECT_EQ(sign, -1);
  // The first call left -1 here; starting from 1 again shows that the refused -3 does not change
  // the sign.
  sign = 1;
  input(L"-3\n\n");
  // The colour comes in as index 3 from the call above, yet Enter does not keep it, unlike in
  // kvedSetColorPrompt.
  EXPECT_TRUE(kvedSetColorPromptEx(text, colour, false, sign, false));
  EXPECT_EQ(times(L"\n颜色编号无效。\n"), 1u);
  EXPECT_TRUE(colour.isByLayer()) << "Enter gives BYLAYER";
  EXPECT_EQ(sign, 1);
}

TEST_F(ColorPrompt, BookNamesAndPaths) {
  OdArray<OdString> names, files;
  EXPECT_TRUE(EnumBookNames(names, files));
  ASSERT_EQ(names.length(), 1u);
  EXPECT_EQ(names[0], OdString(L"ZARN TEST COLORS"));
  EXPECT_EQ(files.length(), 1u);

  setenv("ZARN_BOOKS", "/books", 1);
  // The path is split at the semicolon, the name between percent signs is replaced from the
  // process environment, and each folder gets a closing backslash.
  ASSERT_EQ(kvedSetEnv(L"ColorBookLocation", L"/first;%ZARN_BOOKS%/more"), RTNORM);
  OdArray<OdString> folders;
  EXPECT_TRUE(kvGetBookPath(folders));
  ASSERT_EQ(folders.length(), 2u);
  EXPECT_EQ(folders[0], OdString(L"/first\\"));
  EXPECT_EQ(folders[1], OdString(L"/books/more\\"));

  // An empty piece between two semicolons is kept, but the final semicolon adds none, so the text
  // gives "a", "" and "b": three pieces, not four.
  ASSERT_EQ(kvedSetEnv(L"ZARNPATHS", L"a;;b;"), RTNORM);
  OdArray<OdString> pieces;
  EXPECT_TRUE(kvGetEnvPath(L"ZARNPATHS", pieces));
  ASSERT_EQ(pieces.length(), 3u);
  EXPECT_EQ(pieces[1], OdString(L""));
}

// A damaged book in the first folder is reported but hides no other book:
// the one in the second folder is still listed and chosen by name.
TEST_F(ColorPrompt, ADamagedBookHidesNoOtherBook) {
  // The folder name holds a space, which must not split the path. One file breaks off inside the
  // book name, the other has no markup at all.
  const std::string damaged = zarnTestTempDir() + "/damaged books";
  ASSERT_EQ(std::system(("mkdir -p '" + damaged + "' && printf '<colorBook><bookName>X' > '" + damaged +
                         "/aaa.acb' && printf 'not a book' > '" + damaged + "/zzz.acb'")
                            .c_str()),
            0);
  const std::wstring path = zarnFromUtf8(damaged) + L";" +
                            zarnFromUtf8(folder);
  ASSERT_EQ(kvedSetEnv(L"ColorBookLocation", path.c_str()), RTNORM);
  OdArray<OdString> names, files;
  // False does not mean empty lists: the readable book is still delivered, so callers must look at
  // the arrays as well.
  EXPECT_FALSE(EnumBookNames(names, files)) << "not every book was read";
  ASSERT_EQ(names.length(), 1u);
  EXPECT_EQ(names[0], OdString(L"ZARN TEST COLORS"));
  ASSERT_EQ(files.length(), 1u) << "each name beside its file";
  EXPECT_NE(files[0].find(L"ZarnTestColors.acb"), -1);

  OdCmColor colour;
  EXPECT_TRUE(prompt(L"CO\nzarn test\nsunset 100\n", colour, false));
  EXPECT_EQ(times(L"未找到配色系统。\n"), 0u);
  EXPECT_EQ(colour.colorName(), OdString(L"SUNSET 100"));
}

TEST_F(ColorPrompt, ABrokenBookIsNoBook) {
  // Here the name is complete and only the closing root tag is missing, so a readable name alone
  // must not make a file a book.
  ASSERT_EQ(std::system(("printf '<colorBook><bookName>X</bookName>' > '" + folder + "/broken.acb'").c_str()), 0);
  ZarnColorBook book;
  const std::wstring wide = zarnFromUtf8(folder);
  EXPECT_FALSE(zarnReadColorBook(wide + L"/broken.acb", book));
  // The same object is filled after the failed read, and the count of two shows that nothing left
  // over from it was added.
  EXPECT_TRUE(zarnReadColorBook(wide + L"/ZarnTestColors.acb", book));
  EXPECT_EQ(book.colors.size(), 2u);
}

}  // namespace
