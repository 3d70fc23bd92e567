// How addresses are recognised, resolved against the hyperlink base and
// split into a named location; the e-mail links remembered.
#include "HyperlinkTestSupport.h"

#include "core/AddressRules.h"

#include <win32/Shell.h>

#include <cstdlib>
#include <ostream>

namespace {

using namespace hyperlinks;

// One shape of case for the three recognisers below. GoogleTest calls PrintTo to describe a
// parameter, so a failure shows the case's name and not its raw bytes.
struct AddressCase {
  const char* name;
  const wchar_t* text;
  bool expected;
  friend void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }
};

// The cases pin two ways to be a web address. Either the first part is "www" in any case and a
// later part is a known domain in exact lower case ("com" passes, "COM" and "xq" do not), or the
// text starts with a scheme the shell accepts, whatever follows it.
class WebAddress : public ::testing::TestWithParam<AddressCase> {};
TEST_P(WebAddress, IsRecognised) { EXPECT_EQ(isWebAddress(GetParam().text), GetParam().expected); }
// The case name becomes part of the test's name, so names must be unique within a suite and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, WebAddress,
    ::testing::Values(AddressCase{"WwwWithEv", L"www.example.ev", true},
                      AddressCase{"WwwWithCom", L"www.example.com", true},
                      AddressCase{"CapitalWww", L"WWW.example.org", true},
                      AddressCase{"TwoLetterPartNotInTheTable", L"www.example.xq", false},
                      AddressCase{"CapitalisedDomain", L"www.example.COM", false},
                      AddressCase{"LeadingDot", L".www.example.com", false},
                      AddressCase{"FirstPartNotWww", L"ftp.example.com", false},
                      AddressCase{"WwwAlone", L"www", false},
                      AddressCase{"EmptyPartStopsTheScan", L"www..com", false},
                      AddressCase{"ShellAcceptsHttp", L"http://anything", true},
                      AddressCase{"ShellAcceptsMailto", L"mailto:a@b", true},
                      AddressCase{"ShellAcceptsFile", L"file://c:/plans", true},
                      AddressCase{"PlainFile", L"plans\\site.dwg", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the seven characters "mailto:" count, in any case: alone they are enough, while the six of
// "mailto" are too few. What follows is not checked.
class MailtoAddress : public ::testing::TestWithParam<AddressCase> {};
TEST_P(MailtoAddress, IsRecognised) { EXPECT_EQ(isMailtoAddress(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Texts, MailtoAddress,
                         ::testing::Values(AddressCase{"Address", L"mailto:a@b.com", true},
                                           AddressCase{"Capitals", L"MAILTO:a@b.com", true},
                                           AddressCase{"PrefixAlone", L"mailto:", true},
                                           AddressCase{"TooShort", L"mailto", false},
                                           AddressCase{"NoColon", L"mailtoa@b", false},
                                           AddressCase{"Web", L"http://a", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The colon must be the last character but one, in a text of at least three: in "ab:c" it is third
// of four. In "c:\plans" it is second of eight, so an ordinary drive path does not match.
class ColonBeforeLast : public ::testing::TestWithParam<AddressCase> {};
TEST_P(ColonBeforeLast, IsRecognised) { EXPECT_EQ(hasColonBeforeLast(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Texts, ColonBeforeLast,
                         ::testing::Values(AddressCase{"ThreeCharacters", L"c:a", true},
                                           AddressCase{"FourCharacters", L"ab:c", true},
                                           AddressCase{"TwoCharacters", L":a", false},
                                           AddressCase{"ColonLast", L"abc:", false},
                                           AddressCase{"DrivePath", L"c:\\plans", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Everything after the first comma is the layout, so "a,b,c" gives view "a" and layout "b,c". A
// missing or empty layout becomes "Model", and so does "model" in another case.
TEST(NamedLocation, SplitsAtTheFirstCommaWithModelForAnEmptyOrModelLayout) {
  struct Case {
    const wchar_t* location;
    const wchar_t* view;
    const wchar_t* layout;
  } cases[] = {
      {L"North", L"North", L"Model"},          {L"Sheet 2,Layout1", L"Sheet 2", L"Layout1"},
      {L",Layout1", L"", L"Layout1"},          {L"North,", L"North", L"Model"},
      {L",model", L"", L"Model"},              {L"a,b,c", L"a", L"b,c"},
      {L"", L"", L"Model"},
  };
  for (const Case& c : cases) {
    const NamedLocation split = splitLocation(c.location, L"Model");
    EXPECT_EQ(split.view, CString(c.view)) << zarnToUtf8(c.location);
    EXPECT_EQ(split.layout, CString(c.layout)) << zarnToUtf8(c.location);
  }
  // The second argument is the name the model tab has in the user's language; it is turned into
  // the fixed name "Model".
  EXPECT_EQ(splitLocation(L"v,Modell", L"Modell").layout, CString(L"Model")) << "the localised name";
}

// In "plans\a.dwg#North,Layout1#x" the first hash ends the address and the second stays in the
// location. A hash that still has a path separator after it belongs to a folder, so
// "C:\C#\plan.dwg#North" is cut at its second hash.
TEST(CombinedAddress, SplitsAtTheFirstHashAndJoinsOnlyWithALocation) {
  AddressAndLocation split = splitAtHash(L"plans\\a.dwg#North,Layout1#x");
  EXPECT_EQ(split.address, CString(L"plans\\a.dwg"));
  EXPECT_EQ(split.location, CString(L"North,Layout1#x"));
  split = splitAtHash(L"http://a/b");
  EXPECT_EQ(split.address, CString(L"http://a/b"));
  EXPECT_TRUE(split.location.IsEmpty());
  // A "#" in a folder's name is no location's start.
  const struct {
    const wchar_t* combined;
    const wchar_t* address;
    const wchar_t* location;
  } kPaths[] = {
      {L"C:\\C#\\plan.dwg", L"C:\\C#\\plan.dwg", L""},
      {L"C:\\C#\\plan.dwg#North", L"C:\\C#\\plan.dwg", L"North"},
      {L"http://a/C#/b.html#part", L"http://a/C#/b.html", L"part"},
      {L"#Sheet,Layout1", L"", L"Sheet,Layout1"},
  };
  for (const auto& path : kPaths) {
    split = splitAtHash(path.combined);
    EXPECT_EQ(split.address, CString(path.address));
    EXPECT_EQ(split.location, CString(path.location));
  }
  EXPECT_EQ(joinWithHash(L"a.dwg", L"North"), CString(L"a.dwg#North"));
  EXPECT_EQ(joinWithHash(L"a.dwg", L""), CString(L"a.dwg"));
}

// The list outlives a single test, hence the clearing at both ends. Of four calls two add an
// entry: the second repeats the first in other capitals, and the third is no mail address. The
// first spelling is kept.
TEST(EmailLinks, AreRememberedOnceWhateverTheCase) {
  recentEmailLinks().RemoveAll();
  rememberEmailLink(L"mailto:ann@example.com");
  rememberEmailLink(L"MAILTO:Ann@Example.com");
  rememberEmailLink(L"http://www.example.com");
  rememberEmailLink(L"mailto:bob@example.com");
  ASSERT_EQ(recentEmailLinks().GetSize(), 2);
  EXPECT_EQ(recentEmailLinks()[0], CString(L"mailto:ann@example.com"));
  EXPECT_EQ(recentEmailLinks()[1], CString(L"mailto:bob@example.com"));
  recentEmailLinks().RemoveAll();
}

// Only "&", "#" and "%" are escaped; spaces and Chinese characters travel as they are. Escaping
// the percent sign makes a typed "%26" travel as "%2526", which comes back as "%26" and not as
// "&".
TEST(EmailSubjects, TravelEscapedAndComeBackAsTyped) {
  const struct {
    const wchar_t* typed;
    const wchar_t* carried;
  } kCases[] = {
      {L"Q&A #3 at 50%", L"Q%26A %233 at 50%25"},
      {L"Site plan 平面图", L"Site plan 平面图"},
      {L"%26 typed", L"%2526 typed"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(escapeMailSubject(c.typed), CString(c.carried));
    EXPECT_EQ(unescapeMailSubject(c.carried), CString(c.typed));
  }
  // Another program's escapes come back too; what is no escape stays.
  EXPECT_EQ(unescapeMailSubject(L"Site%20plan%3F"), CString(L"Site plan?"));
  // "%zz" and "%4" lack two hex digits. "%E5" has them and still stays, so two digits alone do not
  // make an escape that is decoded.
  EXPECT_EQ(unescapeMailSubject(L"50% %zz %4 %E5"), CString(L"50% %zz %4 %E5"));
}

// The hyperlink base and the addresses resolved against it, in a drawing.
class BaseFolderTest : public HyperlinkSessionTest {
 protected:
  // The cast is needed because the buffer's string member is not const. A failing ASSERT leaves
  // only this function; the test that called it goes on.
  static void setBase(const wchar_t* base) {
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<wchar_t*>(base);
    ASSERT_EQ(kvedSetVar(L"HYPERLINKBASE", &value), RTNORM);
  }
};

// The base gets a closing backslash only if it has none, and a relative address is appended to it:
// "C:\Plans\" and "site.dwg" give "C:\Plans\site.dwg".
TEST_F(BaseFolderTest, HyperlinkBaseWithAndWithoutItsTrailingBackslash) {
  setBase(L"C:\\Plans");
  EXPECT_EQ(hyperlinkBaseFolder(), CString(L"C:\\Plans\\"));
  EXPECT_EQ(resolveAddress(L"site.dwg"), CString(L"C:\\Plans\\site.dwg"));
  setBase(L"C:\\Plans\\");
  EXPECT_EQ(hyperlinkBaseFolder(), CString(L"C:\\Plans\\"));
  EXPECT_EQ(resolveAddress(L"sub\\site.dwg"), CString(L"C:\\Plans\\sub\\site.dwg"));
}

// One address for each kind that must not get the base in front: empty, colon before the last
// character, web, scheme, mail, network share, drive path and path from the root.
TEST_F(BaseFolderTest, AddressesThatAreNoRelativeFilesStayAsTheyAre) {
  setBase(L"C:\\Plans");
  for (const wchar_t* address : {L"", L"ab:c", L"www.example.com", L"http://a/b.dwg", L"mailto:a@b.com",
                                 L"\\\\server\\plans\\a.dwg", L"C:\\other\\a.dwg", L"\\root.dwg"})
    EXPECT_EQ(resolveAddress(address), CString(address)) << zarnToUtf8(address);
}

// No base is set here, so the folder comes from the current drawing, and changes as soon as
// another document becomes current.
TEST_F(BaseFolderTest, WithoutABaseTheDrawingsFolder) {
  // A new drawing has no folder: DWGPREFIX is empty, which is used as it is.
  EXPECT_EQ(hyperlinkBaseFolder(), CString(L""));
  EXPECT_EQ(resolveAddress(L"site.dwg"), CString(L"site.dwg"));
  kvDocManagerPtr()->newDocument(L"C:\\Work\\house.dwg");
  EXPECT_EQ(hyperlinkBaseFolder(), CString(L"C:\\Work\\"));
  EXPECT_EQ(resolveAddress(L"site.dwg"), CString(L"C:\\Work\\site.dwg"));
}

TEST_F(BaseFolderTest, ADrawingsFolderTooLongForItsRoomGivesTheDocumentsFolder) {
  // The folder is "C:\" plus kTextRoom letters, so it is longer than the room whatever that
  // constant is.
  const std::wstring deep = L"C:\\" + std::wstring(kTextRoom, L'd') + L"\\house.dwg";
  kvDocManagerPtr()->newDocument(deep.c_str());
  wchar_t documents[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents), S_OK);
  EXPECT_EQ(hyperlinkBaseFolder(), CString(documents) + L"\\");
}

// The test does not name the folder used instead. It checks only that the result fits the room and
// does not start like the rejected base, so a cut-off copy of it fails too.
TEST_F(BaseFolderTest, ABaseTooLongForItsRoomIsNotUsed) {
  const std::wstring longBase = L"C:\\" + std::wstring(kTextRoom, L'a');
  setBase(longBase.c_str());
  const CString base = hyperlinkBaseFolder();
  EXPECT_LT(base.GetLength(), kTextRoom);
  EXPECT_NE(base.Left(4), CString(L"C:\\a"));
}

}  // namespace
