// Plot stamp settings: the settings file of versions 4097 to 4099, the
// older text format and its markers, finding the current file, and files
// that are damaged or cannot be written.
#include "ArchiveBytes.h"
#include "PlotFileTestSupport.h"

#include <printcore/publish/PlotUtility.h>
#include <printcore/publish/PlotstampMark.h>

#include <host/EnvironmentValues.h>
#include <host/StatusCodes.h>
#include <mfc/FileDialog.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinStyles.h>

#include <chrono>
#include <functional>
#include <ostream>

namespace {

// The settings object with its protected parts reachable.
class Stamp : public CKvPlotstampMark {
 public:
  using CKvPlotstampMark::Decode_Mark;
  using CKvPlotstampMark::InitVariable;
  // Text collected between markers and not yet moved to a field; the marker tests read it to see
  // what was left over.
  const CString& workingText() const { return m_workingText; }
};

// Writes a binary settings file independently of the class under test, so that reading and writing
// are checked against a fixed layout and not just against each other. Tests change single members
// before calling bytes().
struct PssFixture {
  uint32_t version = 4099;
  std::wstring signature = L"plotstampTmpfile";
  // The values are chosen to differ from the defaults where the tests look: the first 1 shows up
  // as IsPlotFileName(), and the only 2 is what m_placement is expected to hold.
  std::array<int32_t, 16> flags{1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 2, 0, 1};
  // No two lengths are equal, so one read into the wrong member is noticed. Each is exact in
  // binary, which lets the tests compare with EXPECT_EQ.
  std::array<double, 9> lengths{3.0, 4.0, 12.0, 13.0, 14.0, 6.0, 0.5, 0.25, 0.125};
  std::array<int32_t, 5> font{-16, 0, 0, 0, 700};
  std::array<uint8_t, 8> fontBytes{1, 0, 0, 134, 3, 2, 1, 34};
  std::wstring face = L"宋体";
  std::wstring field1 = L"Project", field2 = L"Sheet";
  std::wstring value1 = L"Tower", value2 = L"A-101";
  // Kept in name order, since the byte-for-byte test needs the written list to come out in the
  // order it was read.
  std::vector<std::pair<std::wstring, std::wstring>> fields{{L"Project", L"Tower"}, {L"Sheet", L"A-101"}};
  std::wstring logFile = L"C:\\logs\\stamp.log";

  // The order of the calls is the file format. The flags take 16 * 4 = 64 bytes, the lengths 9 * 8
  // = 72 and the font numbers 5 * 4 + 8 = 28, sizes that the HugeStringLength case relies on.
  std::string bytes() const {
    ArchiveBytes out;
    out.u32(version).str(signature);
    for (int32_t v : flags) out.i32(v);
    for (double v : lengths) out.f64(v);
    for (int32_t v : font) out.i32(v);
    for (uint8_t v : fontBytes) out.byte(v);
    out.str(face).str(field1).str(field2);
    // The version is unsigned, so 17 leaves out both optional parts and 0xFFFFFFFF includes both,
    // matching how the tests expect such versions to be read.
    if (version >= 4098) out.str(value1).str(value2);
    if (version >= 4099) {
      // The count stands directly before the pairs. With no pairs it is followed at once by the
      // log file name, which is how HugeFieldCount finds it.
      out.i32(static_cast<int32_t>(fields.size()));
      for (const auto& [name, value] : fields) out.str(name).str(value);
    }
    // Present in each version and last, so reading it correctly also shows that the optional parts
    // before it were consumed or skipped exactly.
    out.str(logFile);
    return out.bytes();
  }
};

class PlotStamps : public PlotFileTest {
 protected:
  // Queued script lines and dialog records are cleared here, because a leftover answer would be
  // taken by the next test's dialog and old records would upset its counts.
  void SetUp() override {
    PlotFileTest::SetUp();
    zarnClearScriptLines();
    zarnClearFileDialogRecords();
  }
  // Writes the bytes, points the object at them and loads. The result is 1 for a file that was
  // read and 0 for a damaged one. The object is not reset first, so a test can fill it beforehand
  // and see what a load keeps.
  int load(Stamp& stamp, const std::string& bytes, const std::string& name = "in.pss") {
    zarnWriteFile(native(name), bytes);
    stamp.setPssFilePath(path(name).c_str());
    return stamp.loadPssFile();
  }
  // Compares with fixed values, except for the font face: that depends on the system, so it is
  // taken from a fresh object. The checks do not stop the test, so one run reports each
  // difference.
  static void expectDefaults(const Stamp& stamp) {
    const Stamp defaults;
    EXPECT_EQ(stamp.m_showDrawingName, 0);
    EXPECT_EQ(stamp.m_createLog, 1);
    EXPECT_EQ(stamp.m_offsetFromPrintableArea, 1);
    EXPECT_EQ(stamp.m_offsetXMm, 2.54);
    EXPECT_EQ(stamp.m_textHeightInch, 0.2);
    EXPECT_EQ(stamp.m_offsetXPixel, 10.0);
    EXPECT_EQ(stamp.m_orientation, 1);
    EXPECT_TRUE(stamp.m_userFields.empty());
    EXPECT_EQ(stamp.m_logFileName, CString(L"plot.log"));
    EXPECT_STREQ(stamp.m_font.lfFaceName, defaults.m_font.lfFaceName);
  }
};

TEST_F(PlotStamps, ANewObjectHasTheDefaults) {
  Stamp stamp;
  expectDefaults(stamp);
  EXPECT_FALSE(stamp.IsPlotFileName());
  EXPECT_FALSE(stamp.IsVertical());
  // expectDefaults compares one fresh object's face with another's, which two empty names would
  // also pass; this check rules that out.
  EXPECT_NE(stamp.m_font.lfFaceName[0], L'\0') << "the stock GUI font";
}

// Spot checks the members first, then writes the object to a second file and compares all bytes.
// The second step also covers the members not named here.
TEST_F(PlotStamps, AVersion4099FileComesBackByteForByte) {
  const PssFixture fixture;
  Stamp stamp;
  ASSERT_EQ(load(stamp, fixture.bytes()), 1);
  EXPECT_TRUE(stamp.IsPlotFileName());
  EXPECT_TRUE(stamp.IsPlotBarcode());
  EXPECT_FALSE(stamp.IsPlotQRcode());
  EXPECT_EQ(stamp.m_placement, 2);
  EXPECT_TRUE(stamp.IsVertical());
  EXPECT_EQ(stamp.m_units, 1);
  EXPECT_EQ(stamp.m_offsetXMm, 3.0);
  EXPECT_EQ(stamp.m_textHeightPixel, 14.0);
  EXPECT_EQ(stamp.m_textHeightMm, 6.0);
  EXPECT_EQ(stamp.m_textHeightInch, 0.125);
  EXPECT_EQ(stamp.m_font.lfWeight, 700);
  EXPECT_EQ(stamp.m_font.lfCharSet, 134);
  EXPECT_STREQ(stamp.m_font.lfFaceName, L"宋体");
  EXPECT_EQ(stamp.m_userField2Value, CString(L"A-101"));
  EXPECT_EQ(stamp.GetUsrDefFieldValue(L"Project"), CString(L"Tower"));
  EXPECT_EQ(stamp.m_logFileName, CString(L"C:\\logs\\stamp.log"));
  // The output goes to another name, so the bytes read back cannot simply be the input file.
  stamp.setPssFilePath(path("out.pss").c_str());
  ASSERT_EQ(stamp.writeToPssFile(), 1);
  EXPECT_EQ(zarnReadFile(native("out.pss")), fixture.bytes());
}

// Names compare by character code: Z is 0x5A and a is 0x61, so Zeta comes before alpha. An order
// that ignored case would give alpha, beta, Zeta.
TEST_F(PlotStamps, UserFieldsAreWrittenInNameOrderWithCaseCounting) {
  Stamp stamp;
  stamp.m_userFields[L"beta"] = L"2";
  stamp.m_userFields[L"Zeta"] = L"3";
  stamp.m_userFields[L"alpha"] = L"1";
  stamp.setPssFilePath(path("out.pss").c_str());
  ASSERT_EQ(stamp.writeToPssFile(), 1);
  Stamp back;
  ASSERT_EQ(load(back, zarnReadFile(native("out.pss"))), 1);
  std::vector<CString> names;
  for (const auto& entry : back.m_userFields) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<CString>{L"Zeta", L"alpha", L"beta"}));
  EXPECT_TRUE(back.GetUsrDefFieldValue(L"ALPHA").IsEmpty()) << "names differing in case are others";
  // A null name is a valid question and is answered with an empty string.
  EXPECT_TRUE(back.GetUsrDefFieldValue(nullptr).IsEmpty());
}

// Older versions lack the field values (4097) or the field list (4098):
// what the object held stays.
struct VersionCase {
  const char* name;
  uint32_t version;
  const wchar_t* value1;
  // Counts the field put in before loading as well: version 4099 gives Old, Project and Sheet, so
  // 3, while the versions without a list leave just Old.
  size_t fields;
  friend void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.name; }
};

// PlotStamps already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PssVersions : public PlotStamps, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(PssVersions, ReadWhatTheyHold) {
  PssFixture fixture;
  fixture.version = GetParam().version;
  Stamp stamp;
  // Both values are set before loading to tell keeping from clearing. A list in the file is added
  // to the existing fields, so Old survives a version 4099 file too.
  stamp.m_userField1Value = L"before";
  stamp.m_userFields[L"Old"] = L"kept";
  ASSERT_EQ(load(stamp, fixture.bytes()), 1);
  EXPECT_EQ(stamp.m_userField1Value, CString(GetParam().value1));
  EXPECT_EQ(stamp.m_userFields.size(), GetParam().fields);
  EXPECT_EQ(stamp.GetUsrDefFieldValue(L"Old"), CString(L"kept"));
  EXPECT_EQ(stamp.m_logFileName, CString(L"C:\\logs\\stamp.log"));
}

INSTANTIATE_TEST_SUITE_P(Versions, PssVersions,
                         ::testing::Values(VersionCase{"Version4097", 4097, L"before", 1},
                                           VersionCase{"Version4098", 4098, L"Tower", 1},
                                           VersionCase{"Version4099", 4099, L"Tower", 3},
                                           VersionCase{"BelowIsRead4097", 17, L"before", 1},
                                           VersionCase{"AboveIsRead4099", 0xFFFFFFFF, L"Tower", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Binary files that break off or claim too much: the defaults and 0, quickly.
struct DamagedCase {
  const char* name;
  // A function rather than a finished string, so the damaged bytes are built when the test runs
  // and not while the parameters are being set up.
  std::function<std::string()> bytes;
  friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedPssFiles : public PlotStamps, public ::testing::WithParamInterface<DamagedCase> {};

// The object starts with values that are not defaults, so a load that failed without resetting
// would be caught. The OddPercentSigns text has three signs: the whole text is refused, and its
// valid PATHNAME marker must not show in the result.
TEST_P(DamagedPssFiles, ResetToTheDefaults) {
  Stamp stamp;
  stamp.m_showDrawingName = 1;
  stamp.m_userFields[L"Old"] = L"gone";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(load(stamp, GetParam().bytes()), 0);
  // Guards against trusting a claimed size: looping over or allocating for 0x7FFFFFFF entries
  // would take far longer. The steady clock is unaffected by changes of the system time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  expectDefaults(stamp);
  EXPECT_EQ(std::wstring(stamp.m_pssFilePath), path("in.pss")) << "the path stays";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPssFiles,
    ::testing::Values(DamagedCase{"CutInHalf", [] { const std::string b = PssFixture().bytes(); return b.substr(0, b.size() / 2); }},
                      DamagedCase{"HugeFieldCount",
                                  [] {
                                    PssFixture f;
                                    f.fields.clear();
                                    std::string b = f.bytes();
                                    const std::string tail = ArchiveBytes().str(f.logFile).bytes();
                                    // Without fields the count is the last four bytes before the
                                    // log file name, so its position is the total size less that
                                    // string and less 4.
                                    const size_t count = b.size() - tail.size() - 4;
                                    b.replace(count, 4, ArchiveBytes().i32(0x7FFFFFFF).bytes());
                                    return b;
                                  }},
                      DamagedCase{"HugeStringLength",
                                  [] {
                                    // Version, signature, 64 bytes of flags, 72 of lengths and 28
                                    // of font numbers are all in order; the length that follows
                                    // stands where the font face begins and claims characters that
                                    // are not there.
                                    return ArchiveBytes().u32(4099).str(L"plotstampTmpfile").raw(std::string(64, '\0'))
                                        .raw(std::string(72, '\0')).raw(std::string(28, '\0')).strLength(0x7FFFFFFF).bytes();
                                  }},
                      DamagedCase{"OddPercentSigns", [] { return std::string("%PATHNAME% 100% done"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The signature is compared with its case. One different letter makes the loader take the text
// path, and that still answers 1, so the return value alone does not show which reader ran.
TEST_F(PlotStamps, ASignatureInOtherCaseGoesToTheOlderReader) {
  PssFixture fixture;
  fixture.signature = L"PlotstampTmpfile";
  Stamp stamp;
  // The binary bytes hold no "%": as an old text they decode to nothing.
  EXPECT_EQ(load(stamp, fixture.bytes()), 1);
  EXPECT_FALSE(stamp.IsPlotFileName()) << "not read as binary";
  // The fixture holds 2 here, so 0 also shows that the binary values were passed over.
  EXPECT_EQ(stamp.m_placement, 0);
}

TEST_F(PlotStamps, AnOldTextGivesFlagsUnitsAndBothOffsets) {
  Stamp stamp;
  ASSERT_EQ(load(stamp, "%PATHNAME%%DATETIME%%UNIT1%%OFFSETX25.4%"), 1);
  EXPECT_TRUE(stamp.IsPlotFileName());
  EXPECT_TRUE(stamp.IsPlotDateTime());
  EXPECT_EQ(stamp.m_units, 1);
  EXPECT_DOUBLE_EQ(stamp.m_offsetXMm, 25.4);
  // UNIT1 makes 25.4 millimetres, and 25.4 / 25.4 gives the 1 inch stored beside it.
  EXPECT_DOUBLE_EQ(stamp.m_offsetXInch, 1.0);
}

// The binary layout starts with a four-byte version and a signature of sixteen characters. These
// texts have 10 and 7 bytes, too few for that, and must still reach the text reader instead of
// being reset as damaged.
TEST_F(PlotStamps, AShortOldTextIsNoBrokenBinaryFile) {
  Stamp stamp;
  ASSERT_EQ(load(stamp, "%PATHNAME%"), 1) << "its first bytes are no string";
  EXPECT_TRUE(stamp.IsPlotFileName());
  ASSERT_EQ(load(stamp, "%UNIT0%"), 1);
  EXPECT_EQ(stamp.m_units, 0);
}

TEST_F(PlotStamps, InchesAreMadeMillimetresToo) {
  Stamp stamp;
  ASSERT_EQ(load(stamp, "%UNIT0%%OFFSETY0.5%%HEIGHT0.25%"), 1);
  // UNIT0 means inches: 0.5 * 25.4 = 12.7, and the height gives 0.25 * 25.4 = 6.35.
  EXPECT_DOUBLE_EQ(stamp.m_offsetYMm, 12.7);
  EXPECT_DOUBLE_EQ(stamp.m_textHeightMm, 6.35);
  ASSERT_EQ(load(stamp, "%UNIT2%%OFFSETY7%%PIXELOFFSETX30%"), 1);
  EXPECT_DOUBLE_EQ(stamp.m_offsetYInch, 7.0) << "no conversion for pixels";
  // Still the value from the first text. Under UNIT2 just the inch member takes the 7, and loading
  // an old text does not reset the object.
  EXPECT_DOUBLE_EQ(stamp.m_offsetYMm, 12.7);
  EXPECT_DOUBLE_EQ(stamp.m_offsetXPixel, 30.0);
}

// The older format's markers, one text each.
struct MarkerCase {
  const char* name;
  // A wide string, not a pointer, since one case builds its text: a run of 2000 letters, of which
  // 1023 are to arrive in the field.
  std::wstring text;
  std::function<void(const Stamp&)> check;
  friend void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }
};

class OldMarkers : public PlotStamps, public ::testing::WithParamInterface<MarkerCase> {};

// Percent signs work in pairs. In %UNIT1%%OFFSETX25.4% the two touching signs close one marker and
// open the next, whereas the pair in 100%% done encloses nothing and stands for one sign.
TEST_P(OldMarkers, DoWhatTheySay) {
  Stamp stamp;
  ASSERT_TRUE(stamp.Decode_Mark(GetParam().text.c_str()));
  GetParam().check(stamp);
  // Runs after the case's own check, because another decode on the same object could change what
  // that check looks at. The text has a single sign, which pairs with nothing.
  EXPECT_FALSE(stamp.Decode_Mark(L"%PLACE1")) << "an odd count";
}

INSTANTIATE_TEST_SUITE_P(
    Markers, OldMarkers,
    ::testing::Values(
        MarkerCase{"WholeNamesInAnyCase", L"%devicename%%LayoutName%%PAPERSIZE%%printscale%",
                   [](const Stamp& s) {
                     EXPECT_TRUE(s.IsPlotPlotName() && s.IsPlotLayoutName() && s.IsPlotPaperSize() && s.IsPlotScale());
                   }},
        MarkerCase{"PrefixedIntegers", L"%PLACE3%%ORIENT0%%INVER1%%CREATLOG0%%OFFSETA5%%SIGNAL1%",
                   [](const Stamp& s) {
                     EXPECT_EQ(s.m_placement, 3);
                     // ORIENT0 is the vertical setting; the default of 1 is horizontal.
                     EXPECT_TRUE(s.IsVertical());
                     EXPECT_EQ(s.m_inverted, 1);
                     EXPECT_EQ(s.m_createLog, 0);
                     // The number 5 ends up as 1 in this flag and is not stored as it stands.
                     EXPECT_EQ(s.m_offsetFromPrintableArea, 1);
                     EXPECT_TRUE(s.IsOneRow());
                   }},
        MarkerCase{"PrefixedRealsAfterBlanksAndSign", L"%PIXELHEIGHT -2.5%%PIXELOFFSETY 3%%MMHEIGHT9%%HEIGHT%",
                   [](const Stamp& s) {
                     EXPECT_EQ(s.m_textHeightPixel, -2.5);
                     EXPECT_EQ(s.m_offsetYPixel, 3.0);
                     // The default is 0.2, so 0.0 shows that the marker without a number was
                     // applied and not ignored.
                     EXPECT_EQ(s.m_textHeightInch, 0.0) << "no number reads 0";
                   }},
        MarkerCase{"LogFilePath", L"%logfilepath\\\\srv\\logs\\a b.log%",
                   [](const Stamp& s) { EXPECT_EQ(s.m_logFileName, CString(L"\\\\srv\\logs\\a b.log")); }},
        MarkerCase{"FontList", L"%FONT-13,0,0,0,400,0,1,0,134,3,2,1,49,7,SimSun%",
                   [](const Stamp& s) {
                     // The first thirteen numbers follow the member order of LOGFONT, from height
                     // to pitch and family. A fourteenth stands between them and the face name and
                     // has to be stepped over.
                     EXPECT_EQ(s.m_font.lfHeight, -13);
                     EXPECT_EQ(s.m_font.lfWeight, 400);
                     EXPECT_EQ(s.m_font.lfUnderline, 1);
                     EXPECT_EQ(s.m_font.lfCharSet, 134);
                     EXPECT_EQ(s.m_font.lfPitchAndFamily, 49);
                     EXPECT_STREQ(s.m_font.lfFaceName, L"SimSun");
                   }},
        MarkerCase{"FontFaceCutTo31", L"%FONT1,2,3,4,5,6,7,8,9,10,11,12,13,14,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789%",
                   [](const Stamp& s) {
                     // lfFaceName has room for 32 characters including the terminator, so 31
                     // remain: the 26 letters and 01234.
                     EXPECT_STREQ(s.m_font.lfFaceName, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
                   }},
        MarkerCase{"FontListBreakingOffKeepsWhatMatched", L"%FONT20,30,x%",
                   [](const Stamp& s) {
                     // Values are stored as they are matched; the x stops the reading, but height
                     // and width are already in place.
                     EXPECT_EQ(s.m_font.lfHeight, 20);
                     EXPECT_EQ(s.m_font.lfWidth, 30);
                   }},
        MarkerCase{"FieldNameFromARunAndSpace", L"%CBCURCHAR1%Project%SPACE%",
                   [](const Stamp& s) {
                     // CBCURCHAR1 names the target, the run Project is collected as working text,
                     // and SPACE moves it to the target and empties the working text.
                     EXPECT_EQ(s.m_userField1Name, CString(L"Project"));
                     EXPECT_TRUE(s.workingText().IsEmpty());
                   }},
        MarkerCase{"SpaceFillsEveryPendingTarget", L"%CBCURVAR1%%CBCURCHAR2%Tower%SPACE%Late%SPACE%",
                   [](const Stamp& s) {
                     // Two targets are pending when the first SPACE comes, and both take Tower.
                     // None is left at the second one, so Late must change neither.
                     EXPECT_EQ(s.m_userField1Value, CString(L"Tower"));
                     EXPECT_EQ(s.m_userField2Name, CString(L"Tower"));
                     EXPECT_TRUE(s.m_userField1Name.IsEmpty()) << "targets are cleared once used";
                   }},
        MarkerCase{"DoublePercentIsOnePercent", L"%CBCURVAR2%100%% done%SPACE%",
                   [](const Stamp& s) { EXPECT_EQ(s.m_userField2Value, CString(L"100% done")); }},
        MarkerCase{"KeptMarkersWithCcombox", L"%CCOMBOX%%PLACE2%%PATHNAME%%CHARACTER%",
                   [](const Stamp& s) {
                     // After CCOMBOX a prefixed marker such as PLACE2 is put into the working text
                     // with its signs instead of being carried out.
                     EXPECT_EQ(s.m_placement, 0) << "not applied";
                     EXPECT_EQ(s.workingText(), CString(L"%PLACE2%"));
                     EXPECT_TRUE(s.IsPlotFileName()) << "whole names still act";
                   }},
        MarkerCase{"OtherNamesStayText", L"a%Unknown%b",
                   [](const Stamp& s) { EXPECT_EQ(s.workingText(), CString(L"a%Unknown%b")); }},
        MarkerCase{"RunsCutTo1023", L"%CBCURCHAR1%" + std::wstring(2000, L'x') + L"%SPACE%",
                   [](const Stamp& s) { EXPECT_EQ(s.m_userField1Name.GetLength(), 1023); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag belongs to one call of Decode_Mark. If it lasted, the second call would keep PLACE2 as
// text and m_placement would stay 0.
TEST_F(PlotStamps, TheKeepFlagEndsWithTheText) {
  Stamp stamp;
  ASSERT_TRUE(stamp.Decode_Mark(L"%CCOMBOX%"));
  ASSERT_TRUE(stamp.Decode_Mark(L"%PLACE2%"));
  EXPECT_EQ(stamp.m_placement, 2);
}

// Pieces are appended to what the array holds, and the result counts the new ones alone: a%%b adds
// 3 and the length becomes 4. A text with n signs gives n + 1 pieces, so %x% has an empty one at
// each end.
TEST_F(PlotStamps, SplitTotalStrKeepsEmptyPieces) {
  Stamp stamp;
  OdArray<OdString> pieces;
  pieces.append(OdString(L"before"));
  wchar_t text[] = L"a%%b";
  EXPECT_EQ(stamp.splitTotalStr(text, pieces), 3);
  ASSERT_EQ(pieces.length(), 4u);
  EXPECT_EQ(pieces[1], OdString(L"a"));
  EXPECT_TRUE(pieces[2].isEmpty());
  EXPECT_EQ(pieces[3], OdString(L"b"));
  wchar_t plain[] = L"plain";
  EXPECT_EQ(stamp.splitTotalStr(plain, pieces), 1);
  wchar_t edges[] = L"%x%";
  OdArray<OdString> three;
  EXPECT_EQ(stamp.splitTotalStr(edges, three), 3);
  EXPECT_TRUE(three[0].isEmpty() && three[2].isEmpty());
}

TEST_F(PlotStamps, AFailedWriteLeavesTheOldFile) {
  zarnWriteFile(native("old.pss"), "old settings");
  Stamp stamp;
  // The extra fields make the file long, so that the failure armed below can strike when part of
  // it is already out.
  for (int i = 0; i < 300; ++i) stamp.m_userFields[CString(std::to_wstring(i).c_str())] = L"value";
  stamp.setPssFilePath(path("old.pss").c_str());
  zarnFailFileWriteAfter(1);
  EXPECT_EQ(stamp.writeToPssFile(), 0);
  EXPECT_EQ(zarnReadFile(native("old.pss")), "old settings");
  stamp.setPssFilePath(path("no-folder\\x.pss").c_str());
  EXPECT_EQ(stamp.writeToPssFile(), 0);

  // A read-only settings file stays as it is, and no new file is left beside it.
  zarnWriteFile(native("kept.pss"), "kept settings");
  // Replaces all permissions with reading by the owner, so the file itself refuses writing while
  // its folder still accepts new files. That is why the count below looks for a leftover.
  std::filesystem::permissions(native("kept.pss"), std::filesystem::perms::owner_read);
  stamp.setPssFilePath(path("kept.pss").c_str());
  EXPECT_EQ(stamp.writeToPssFile(), 0);
  EXPECT_EQ(zarnReadFile(native("kept.pss")), "kept settings");
  EXPECT_EQ(filesInFolder(), 2u) << "old.pss and kept.pss only";
}

// ---- finding the current settings file ----

class CurrentStampFile : public PlotStamps {
 protected:
  // The application data folder is the process's: each test starts without a Support folder.
  void SetUp() override {
    PlotStamps::SetUp();
    // remove_all does nothing when the folder is absent. Left in place, an Inches.pss from one
    // test would be loaded by the next, and the test without a Support folder could not fail to
    // create its file.
    std::filesystem::remove_all(support());
  }
  static std::string support() { return nativeAppData() + "/Support"; }
};

// The first argument 1 takes the default file without asking; the second lets a new file be
// written. The folder has to exist beforehand, as the call does not create it.
TEST_F(CurrentStampFile, WithoutAFileNamedTheDefaultOneIsCreated) {
  std::filesystem::create_directories(support());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(1, 1), RTNORM);
  EXPECT_EQ(std::wstring(stamp.m_pssFilePath), appData() + L"\\Support\\Inches.pss");
  Stamp back;
  // The created file is read by a second object, so the defaults are checked as stored on disk and
  // not just in memory.
  ASSERT_EQ(load(back, zarnReadFile(support() + "/Inches.pss")), 1);
  expectDefaults(back);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(CurrentStampFile, ANamedFileIsLoaded) {
  zarnWriteFile(native("named.pss"), PssFixture().bytes());
  kvedSetEnv(L"PSSFilename", path("named.pss").c_str());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(0, 0), RTNORM);
  EXPECT_TRUE(stamp.IsPlotFileName());
  EXPECT_EQ(std::wstring(stamp.m_pssFilePath), path("named.pss"));
}

TEST_F(CurrentStampFile, ANamedFileWithALongPathIsLoadedAndKeepsItsName) {
  // Longer than the 1024 characters the name was once read into.
  std::string relative = "deep";
  // Each pass adds a slash and 120 letters, so single folder names stay within usual file system
  // limits while the whole path passes 1100 characters. The changing letter gives each level its
  // own name.
  for (char letter = 'a'; native(relative).size() <= 1100; ++letter) relative += "/" + std::string(120, letter);
  std::filesystem::create_directories(native(relative));
  const std::string name = relative + "/named.pss";
  zarnWriteFile(native(name), PssFixture().bytes());
  kvedSetEnv(L"PSSFilename", path(name).c_str());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(1, 0), RTNORM);
  EXPECT_TRUE(stamp.IsPlotFileName()) << "the named file's settings";
  EXPECT_EQ(std::wstring(stamp.m_pssFilePath), path(name));
  CString named;
  // The stored name is read back through getEnvText, since a buffer of 1024 characters could not
  // hold it. It has to be the full path, not a shortened one or that of the default file.
  ASSERT_EQ(PlotUtility::getEnvText(L"PSSFilename", named), RTNORM);
  EXPECT_EQ(std::wstring(named.GetString()), path(name));
  // Taking the long name for a missing file would have led to the fallback, which leaves this file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(support() + "/Inches.pss"));
}

// The fallback also stores the default file's path in PSSFilename, replacing the name that failed,
// so later calls find the default file directly.
TEST_F(CurrentStampFile, ANamedFileThatCannotBeCreatedFallsBackToTheDefaultOne) {
  std::filesystem::create_directories(support());
  kvedSetEnv(L"PSSFilename", path("no-folder\\named.pss").c_str());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(1, 0), RTNORM) << "kvedSetEnv's answer";
  wchar_t named[1024] = {};
  ASSERT_EQ(kvedGetEnv(L"PSSFilename", named, 1024), RTNORM);
  EXPECT_EQ(std::wstring(named), appData() + L"\\Support\\Inches.pss");
  EXPECT_TRUE(std::filesystem::exists(support() + "/Inches.pss"));
}

// Rewrite is on here, yet it must not reach an existing default file: the fallback loads that file
// first, and its bytes stay the same.
TEST_F(CurrentStampFile, ANamedFileThatCannotBeCreatedLeavesTheDefaultFileItsSettings) {
  std::filesystem::create_directories(support());
  const std::string settings = PssFixture().bytes();
  zarnWriteFile(support() + "/Inches.pss", settings);
  kvedSetEnv(L"PSSFilename", path("no-folder\\named.pss").c_str());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(1, 1), RTNORM);
  EXPECT_TRUE(stamp.IsPlotFileName()) << "the default file's settings serve";
  EXPECT_EQ(std::wstring(stamp.m_pssFilePath), appData() + L"\\Support\\Inches.pss");
  EXPECT_EQ(zarnReadFile(support() + "/Inches.pss"), settings) << "not written over with the defaults";
}

TEST_F(CurrentStampFile, NeitherFileCanBeCreated) {
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(1, 1), RTERROR) << "no Support folder";
}

// With 0 as the first argument the user is asked. The answer has to be queued before the call,
// because the message box takes it while the call is running.
TEST_F(CurrentStampFile, DecliningToCreateOneAnswers5000) {
  zarnQueueMessageBoxAnswer(IDNO);
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(0, 1), RTNONE);
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
  EXPECT_NE(boxes[0].text.find(L"找不到配置的打印戳记设置文件"), std::wstring::npos);
  EXPECT_TRUE(zarnFileDialogRecords().empty());
}

// Two answers are needed in order: Yes to the message box opens the file dialog, and the script
// line then cancels it.
TEST_F(CurrentStampFile, CancellingTheDialogAnswersMinus5002) {
  zarnQueueMessageBoxAnswer(IDYES);
  zarnQueueScriptLines(L"cancel\n");
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(0, 1), RTCAN);
}

// The same route with a path as the script line. The second argument 1 makes the call write the
// chosen file, which did not exist before.
TEST_F(CurrentStampFile, ANewFileCanBeChosenAndIsWritten) {
  zarnQueueMessageBoxAnswer(IDYES);
  zarnQueueScriptLines((path("chosen.pss") + L"\n").c_str());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(0, 1), RTNORM);
  EXPECT_EQ(std::wstring(stamp.m_pssFilePath), path("chosen.pss"));
  EXPECT_TRUE(exists("chosen.pss"));
  const auto dialogs = zarnFileDialogRecords();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs[0].open);
  EXPECT_EQ(dialogs[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY)) << "a new file need not exist";
  EXPECT_EQ(dialogs[0].title, L"打印戳记参数文件名");
  EXPECT_EQ(dialogs[0].filter, L"打印戳记参数文件 (*.pss)|*.pss||");
  EXPECT_TRUE(dialogs[0].defaultExtension.empty());
  wchar_t named[1024] = {};
  // Here the chosen path is kept in the object alone, unlike the fallback to the default file,
  // which changes the setting.
  EXPECT_NE(kvedGetEnv(L"PSSFilename", named, 1024), RTNORM) << "not stored here";
}

// Differs from the test before in the second argument alone: the choice is still accepted with
// RTNORM, but nothing is put on disk.
TEST_F(CurrentStampFile, AChosenFileIsNotWrittenWithoutRewrite) {
  zarnQueueMessageBoxAnswer(IDYES);
  zarnQueueScriptLines((path("chosen.pss") + L"\n").c_str());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(0, 0), RTNORM);
  EXPECT_FALSE(exists("chosen.pss"));
}

TEST_F(CurrentStampFile, AnUnreadableFileIsKeptAndTheDefaultsServeWithRewrite) {
  // Forty bytes end before the 64 bytes of flags are complete, so the signature is recognised but
  // the load fails.
  const std::string damaged = PssFixture().bytes().substr(0, 40);
  zarnWriteFile(native("named.pss"), damaged);
  kvedSetEnv(L"PSSFilename", path("named.pss").c_str());
  Stamp stamp;
  // Set so that expectDefaults proves a reset; an object left alone after the failed load would
  // still show this 1.
  stamp.m_showDrawingName = 1;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(1, 1), RTNORM);
  expectDefaults(stamp);
  EXPECT_EQ(zarnReadFile(native("named.pss")), damaged);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

// The same damaged file with the second argument 0: the call now fails with RTERROR and shows one
// box. In both cases the user's bytes stay.
TEST_F(CurrentStampFile, AnUnreadableFileIsKeptAndTheUserToldWithoutRewrite) {
  const std::string damaged = PssFixture().bytes().substr(0, 40);
  zarnWriteFile(native("named.pss"), damaged);
  kvedSetEnv(L"PSSFilename", path("named.pss").c_str());
  Stamp stamp;
  EXPECT_EQ(stamp.loadDefaultPlotStampFile(1, 0), RTERROR);
  EXPECT_EQ(zarnReadFile(native("named.pss")), damaged) << "not deleted";
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"文件错误!");
  EXPECT_EQ(boxes[0].caption, L"严重");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

}  // namespace
