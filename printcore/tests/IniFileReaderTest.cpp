// Section lists of INI files however long, escaped texts, and
// values read whole.
#include "PrintcoreTestSupport.h"

#include <printcore/publish/IniFileReader.h>

#include <vector>

namespace {

// Turns the array into a vector, so a whole list, order included, is compared at once and printed
// when it differs.
std::vector<std::wstring> names(const CStringArray& array) {
  std::vector<std::wstring> out;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.push_back(array[i].GetString());
  return out;
}

class IniFileReader : public PrintcoreTest {
 protected:
  // A file of sections whose names take about `characters` characters.
  std::wstring fileWithSections(int count, int nameLength) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      std::string name = "S" + std::to_string(i);
      // Pads with x or cuts to the exact length. The length must leave room for the S and the
      // number, or sections would end up with the same name.
      name.resize(static_cast<size_t>(nameLength), 'x');
      text += "[" + name + "]\r\nkey=value\r\n";
    }
    const std::string path = folder("ini") + "/sections.ini";
    zarnWriteFile(path, text);
    return windows(path);
  }

  CKvIniFileReader reader;
};

TEST_F(IniFileReader, ListsTheSectionsInFileOrderAndAppendsEachTime) {
  const std::string path = folder("ini") + "/two.ini";
  zarnWriteFile(path, "[Second]\na=1\n[First]\nb=2\n");
  CStringArray found;
  EXPECT_EQ(reader.getInIFileSections(windows(path).c_str(), found), RTNORM);
  EXPECT_EQ(reader.getInIFileSections(windows(path).c_str(), found), RTNORM);
  // "Second" stands before "First", so the order is the file's and not the alphabet's. The second
  // call adds to the array without emptying it; a caller that wants a fresh list clears it first.
  EXPECT_EQ(names(found), (std::vector<std::wstring>{L"Second", L"First", L"Second", L"First"}));
}

// Both cases give RTNONE, so the result does not tell a missing file from one without sections.
// What the array held before stays in it.
TEST_F(IniFileReader, AMissingFileOrOneWithoutSectionsIsNothingFound) {
  CStringArray found;
  found.Add(L"kept");
  EXPECT_EQ(reader.getInIFileSections(windows(folder("ini") + "/missing.ini").c_str(), found), RTNONE);
  const std::string empty = folder("ini") + "/empty.ini";
  zarnWriteFile(empty, "key=no section\n");
  EXPECT_EQ(reader.getInIFileSections(windows(empty).c_str(), found), RTNONE);
  EXPECT_EQ(names(found), std::vector<std::wstring>{L"kept"});
}

TEST_F(IniFileReader, ListsSectionsHoweverManyTheFileHolds) {
  CStringArray found;
  // 60 names of 100 characters: 6060 characters, past the first buffers.
  EXPECT_EQ(reader.getInIFileSections(fileWithSections(60, 100).c_str(), found), RTNORM);
  EXPECT_EQ(found.GetSize(), 60);
  // The last name is the one a short buffer would cut or lose, so its length is checked and not
  // just the count.
  EXPECT_EQ(found[59].GetLength(), 100);

  // A sheet list of 400 sheets: 40,400 characters of names.
  CStringArray many;
  EXPECT_EQ(reader.getInIFileSections(fileWithSections(400, 100).c_str(), many), RTNORM);
  ASSERT_EQ(many.GetSize(), 400);
  EXPECT_EQ(many[399].Left(4), CString(L"S399"));
}

TEST_F(IniFileReader, ValuesComeBackWholeHoweverLong) {
  // Lengths around each buffer the reader tries, so a value that exactly
  // fills one is not taken for a cut one, nor a cut one for a whole one.
  const std::vector<size_t> lengths{0, 259, 260, 1022, 1023, 1024, 1025, 2047, 2048, 5000, 70000};
  std::string text = "[Values]\n";
  for (const size_t length : lengths) {
    std::string value(length, 'v');
    // A different last letter shows that the end of the value arrived, which the length alone
    // would not prove.
    if (length > 0) value.back() = 'e';
    text += "L" + std::to_string(length) + "=" + value + "\n";
  }
  const std::string path = folder("ini") + "/long.ini";
  ASSERT_TRUE(zarnWriteFile(path, text));
  for (const size_t length : lengths) {
    const std::wstring key = L"L" + std::to_wstring(length);
    // The key "L0" is there with nothing after the equals sign and must give an empty text, not
    // the seven letters of the default. A default stands in for a missing key, not for an empty
    // value.
    const CString value = readIniText(windows(path).c_str(), L"Values", key.c_str(), L"default");
    EXPECT_EQ(static_cast<size_t>(value.GetLength()), length) << length;
    // A value of length 0 has no last character to look at.
    if (length > 0) { EXPECT_EQ(value[value.GetLength() - 1], L'e') << length; }
  }
  // A long default also comes back whole, for a missing key and a missing file.
  const std::wstring longDefault(3000, L'd');
  EXPECT_EQ(readIniText(windows(path).c_str(), L"Values", L"Missing", longDefault.c_str()),
            CString(longDefault.c_str()));
  EXPECT_EQ(readIniText(windows(folder("ini") + "/none.ini").c_str(), L"Values", L"L0", L"d"), CString(L"d"));
}

// The text may be null, and the reader must answer that with an empty string.
struct EscapeCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* decoded;
};

// Decoding works on a text alone, so these cases do without the folders and files of the fixture
// above.
class Escapes : public ::testing::TestWithParam<EscapeCase> {};

// An escape is a backslash, U or u, a plus sign and four hex digits of either case. Whatever lacks
// one of these stays as written: "\U+041G" has three digits and then a G, so all seven characters
// come back.
TEST_P(Escapes, DecodeOnlyCompleteEscapes) {
  CKvIniFileReader reader;
  EXPECT_EQ(reader.parseString(GetParam().text), CString(GetParam().decoded));
}

// The cases that end early, a lone backslash and "\U+00", also show that the decoder does not look
// past the end of the text.
INSTANTIATE_TEST_SUITE_P(
    IniFileReader, Escapes,
    ::testing::Values(EscapeCase{"CapitalU", L"\\U+0041", L"A"}, EscapeCase{"SmallU", L"x\\u+0041y", L"xAy"},
                      EscapeCase{"Chinese", L"\\U+7EB8\\U+5F20", L"\u7eb8\u5f20"},
                      EscapeCase{"LowerHex", L"\\u+00e9", L"\u00e9"},
                      EscapeCase{"ThreeDigitsThenALetter", L"\\U+041G", L"\\U+041G"},
                      EscapeCase{"AnotherLetter", L"\\X+0041", L"\\X+0041"},
                      EscapeCase{"NoPlus", L"\\U0041", L"\\U0041"},
                      EscapeCase{"BackslashAtTheEnd", L"path\\", L"path\\"},
                      EscapeCase{"CutShort", L"\\U+00", L"\\U+00"}, EscapeCase{"Null", nullptr, L""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
