// MASSPROP's file names: the rule typed names must pass, the default beside
// the drawing or in the documents folder, and typed answers completed.
#include <sculptor/solidedit/MasspropFileName.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks, without running a command, the functions that turn a file answer into a path: the rule a
// name must pass, the default built from the drawing's path and the documents folder, and a typed
// answer completed from that default. The two tables feed parameterised tests, and each entry's
// first field names its test, so a failure points at the entry.
struct RuleCase {
  const char* name;
  const wchar_t* text;
  bool valid;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& test) { return out << test.name; }

class FileNameRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FileNameRule, TellsValidNames) { EXPECT_EQ(massprop::isValidFileName(GetParam().text), GetParam().valid); }

// Quotes pass only as a pair around the whole name. A doubled separator passes at the start, as in
// a network path, but not further in. A colon needs a separator after it, so C:report fails here,
// although completeTypedName accepts D:report.txt by putting the separator in.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameRule,
    ::testing::Values(RuleCase{"Plain", L"report", true}, RuleCase{"WithFolder", L"sub\\report.txt", true},
                      RuleCase{"Quoted", L"\"my report\"", true}, RuleCase{"Star", L"rep*rt", false},
                      RuleCase{"Question", L"rep?rt", false}, RuleCase{"Angle", L"a<b", false},
                      RuleCase{"Bar", L"a|b", false}, RuleCase{"QuoteInside", L"my\"report", false},
                      RuleCase{"QuoteOpenedOnly", L"\"report", false}, RuleCase{"QuoteClosedOnly", L"report\"", false},
                      RuleCase{"DoubleSeparator", L"sub\\\\report", false},
                      RuleCase{"NetworkStart", L"\\\\server\\share\\report", true},
                      RuleCase{"Drive", L"C:\\report", true}, RuleCase{"ColonWithoutSeparator", L"C:report", false},
                      RuleCase{"TwoColons", L"C:\\a:\\b", false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(DefaultReportName, TheDrawingsNameWithItsExtensionReplaced) {
  EXPECT_EQ(massprop::defaultReportName(L"\\work\\a.b\\massprop.dxf", L"\\home\\Documents"),
            L"\\work\\a.b\\massprop.mpr");
  EXPECT_EQ(massprop::defaultReportName(L"\\work\\a.b\\plan", L"\\home\\Documents"), L"\\work\\a.b\\plan.mpr")
      << "a dot in a folder is no extension";
  // A drawing name without a folder is what marks the drawing as unsaved; the documents folder
  // comes without a closing separator, which is added.
  EXPECT_EQ(massprop::defaultReportName(L"Drawing1.dwg", L"\\home\\Documents"), L"\\home\\Documents\\Drawing1.mpr")
      << "an unsaved drawing reports into the documents folder";
}

struct TypedCase {
  const char* name;
  const wchar_t* answer;
  const wchar_t* full;   // empty: refused
  const wchar_t* typed;  // what the overwrite question names
};

std::ostream& operator<<(std::ostream& out, const TypedCase& test) { return out << test.name; }

class TypedName : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedName, IsCompletedFromTheDefault) {
  std::wstring full, typed, bad;
  const bool ok = massprop::completeTypedName(GetParam().answer, L"\\work\\plans\\massprop.mpr", full, typed, bad);
  // After a refusal only the result counts; full and typed are not compared.
  if (!*GetParam().full) {
    EXPECT_FALSE(ok);
    return;
  }
  ASSERT_TRUE(ok);
  EXPECT_EQ(full, GetParam().full);
  EXPECT_EQ(typed, GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TypedName,
    ::testing::Values(TypedCase{"NameOnly", L"report", L"\\work\\plans\\report.mpr", L"report.mpr"},
                      TypedCase{"OtherExtensionKept", L"report.txt", L"\\work\\plans\\report.txt.mpr",
                                L"report.txt.mpr"},
                      TypedCase{"OwnExtension", L"report.MPR", L"\\work\\plans\\report.mpr", L"report.mpr"},
                      TypedCase{"FolderBelowTheDefaults", L"sub\\report", L"\\work\\plans\\sub\\report.mpr",
                                L"sub\\report.mpr"},
                      TypedCase{"RootedFolder", L"\\other\\report", L"\\other\\report.mpr", L"\\other\\report.mpr"},
                      TypedCase{"Network", L"\\\\server\\share\\report", L"\\\\server\\share\\report.mpr",
                                L"\\\\server\\share\\report.mpr"},
                      TypedCase{"DriveAndName", L"D:report.txt", L"D:\\report.txt.mpr", L"report.txt.mpr"},
                      TypedCase{"FolderOnly", L"sub\\", L"", L""}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(TypedName, AnAnswerWithoutNameOrExtensionNamesWhatWasTyped) {
  std::wstring full, typed, bad;
  EXPECT_FALSE(massprop::completeTypedName(L"sub\\", L"\\work\\massprop.mpr", full, typed, bad));
  // The folder typed plus the default's extension, the same text the command quotes when it
  // refuses the answer.
  EXPECT_EQ(bad, L"sub\\.mpr");
}

}  // namespace
