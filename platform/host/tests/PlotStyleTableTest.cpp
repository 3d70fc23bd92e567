// The plot style table service: new tables, styles by index and by name,
// the style data record, the lineweight list, and the table file written
// and read again, with every malformed file refused.
#include "HostTestSupport.h"

#include <testing/Python.h>
#include <testing/TestSupport.h>

#include <host/HostFunctions.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes plot style tables through their life: created, edited, saved, opened again and released.
// Tables are counted objects, so TablePtr calls release on them instead of delete. Two file forms
// are covered, the host's own line-based text and the compressed form that other programs write,
// and a table opened from the second is saved in that form again. For the compressed form, helpers
// unpack a fixture, alter its text and pack it anew, and ezdxf reads the results as an independent
// check. A file that breaks a rule has to give no table at all rather than a partly filled one.
struct TableReleaser {
  void operator()(KvPlotStyleTable* table) const {
    if (table) table->release();
  }
};
using TablePtr = std::unique_ptr<KvPlotStyleTable, TableReleaser>;

// Turns a native path into the form the service takes. Files are written and read back under the
// native name, and passed to the service under this one.
OdString windowsPath(const std::string& native) {
  std::wstring path = zarnFromUtf8(native);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return OdString(path.c_str());
}

class PlotStyleTables : public HostTest {
 protected:
  CJwPlotStyleTableService* service() { return CJwSystem::instance()->hostFunctions().plotStyleTableService(); }
  std::string folder() const { return zarnTestTempDir(); }
};

TEST_F(PlotStyleTables, ANewColourDependentTableHasAStyleForEachColourIndex) {
  TablePtr table(service()->create(true));
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->isColorDependent());
  ASSERT_EQ(table->styleCount(), 255);
  // Positions count from 0 and colours from 1, so the style at position n is named Color_(n + 1),
  // up to Color_255 at 254.
  EXPECT_EQ(table->styleAt(0)->keyName(), L"Color_1");
  EXPECT_EQ(table->styleAt(254)->displayName(), L"Color_255");
  EXPECT_EQ(table->styleAt(255), nullptr);
  EXPECT_EQ(table->styleAt(-1), nullptr);
  // The refusal does not depend on the name: the set of styles in a colour-dependent table is
  // fixed.
  EXPECT_EQ(table->addStyle(L"Extra"), nullptr) << "one style per colour index, no more";
  const KvPlotStyleData& data = *table->styleAt(6)->data();
  EXPECT_EQ(data.flags & KvPlotStyleData::kExplicitColor, 0) << "the object's colour";
  EXPECT_EQ(data.lineweight, 0.0);
  EXPECT_EQ(data.screening, 100);
  EXPECT_EQ(data.linetype, 31);
  EXPECT_EQ(data.fillStyle, 73);
  EXPECT_EQ(data.endStyle, 4);
  EXPECT_EQ(data.joinStyle, 5);
  EXPECT_TRUE(table->name().isEmpty()) << "never read or saved";
}

TEST_F(PlotStyleTables, ANamedTableFindsItsStylesByEitherNameWithoutRegardToCase) {
  TablePtr table(service()->create(false));
  // A new named table is not empty. Normal is already there at position 0, so styles added later
  // start at 1.
  ASSERT_EQ(table->styleCount(), 1);
  EXPECT_EQ(table->styleAt(0)->displayName(), L"Normal");
  KvPlotStyle* thick = table->addStyle(L"Thick");
  ASSERT_NE(thick, nullptr);
  // The key comes first and the display name second. The flag of findStyle picks which one is
  // compared: true for the key, false for the display name.
  thick->setNames(L"thick-key", L"Thick Lines");
  EXPECT_EQ(table->findStyle(L"THICK LINES", false), thick);
  EXPECT_EQ(table->findStyle(L"Thick-Key", true), thick);
  EXPECT_EQ(table->findStyle(L"thick-key", false), nullptr) << "by display name only";
  EXPECT_EQ(table->findStyle(L"Missing", false), nullptr);
  // The stored name is "Normal", so the check for a name already taken ignores case just as the
  // search does.
  EXPECT_EQ(table->addStyle(L"normal"), nullptr) << "a name already taken";
  EXPECT_EQ(table->addStyle(L""), nullptr);
}

TEST_F(PlotStyleTables, TheLineweightListIsTheStandardOneUntilReplaced) {
  TablePtr table(service()->create(false));
  ASSERT_EQ(table->lineweightCount(), 27);
  EXPECT_DOUBLE_EQ(table->lineweightAt(0), 0.0);
  EXPECT_DOUBLE_EQ(table->lineweightAt(8), 0.25);
  EXPECT_DOUBLE_EQ(table->lineweightAt(26), 2.11);
  // The valid positions are 0 to 26. One past the end gives 0.0 instead of reading outside the
  // list.
  EXPECT_DOUBLE_EQ(table->lineweightAt(27), 0.0) << "outside the list";
  const double mine[] = {0.1, 0.7};
  // Replaces the whole list and its length; the other 25 standard entries do not remain behind the
  // two given.
  table->setLineweights(mine, 2);
  ASSERT_EQ(table->lineweightCount(), 2);
  EXPECT_DOUBLE_EQ(table->lineweights()[1], 0.7);
  // A null pointer empties the list whatever count comes with it, so the 5 must not lead to five
  // reads.
  table->setLineweights(nullptr, 5);
  EXPECT_EQ(table->lineweightCount(), 0);
  EXPECT_EQ(table->lineweights(), nullptr);
}

TEST_F(PlotStyleTables, ASavedTableOpensAgainWithEveryValue) {
  TablePtr table(service()->create(false));
  // The file holds one value per line, so the line break in this text has to be written as an
  // escape. The backslash needs one too, or it would be read as the start of an escape.
  table->setDescription(L"Pens for A1\nsecond line \\ with a backslash");
  KvPlotStyle* red = table->addStyle(L"红色");
  // Written out, the line has two equals signs in a row. Only the first may part the key from its
  // text.
  red->setDescription(L"= not a key");
  KvPlotStyleData data;
  // The values differ from those of a new style, so a field that is lost or exchanged with its
  // neighbour on the way through the file shows up.
  data.reserved = 0.125;
  data.lineweight = 9;
  data.color = KvPlotStyleData::trueColor(255, 0, 0);
  data.flags = KvPlotStyleData::kExplicitColor | KvPlotStyleData::kGrayscale;
  data.screening = 50;
  data.pen = 3;
  data.virtualPen = -2;
  data.linetype = 22;
  data.fillStyle = 65;
  data.endStyle = 0;
  data.joinStyle = 1;
  data.adaptive = 0;
  red->setData(data);
  // One third has no finite decimal or binary form. It comes back exactly only if enough digits
  // are written, 17 significant ones for a double.
  const double weights[] = {0.0, 0.35, 1.0 / 3.0};
  table->setLineweights(weights, 3);

  const OdString path = windowsPath(folder() + "/pens.stb");
  ASSERT_TRUE(service()->save(table.get(), path));
  // Saving gives the table its file name, and name() is the last part of it. A table never read or
  // saved has an empty name.
  EXPECT_EQ(table->fileName(), path);
  EXPECT_EQ(table->name(), L"pens.stb");

  TablePtr read(service()->open(path));
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->isColorDependent());
  EXPECT_EQ(read->fileName(), path);
  EXPECT_EQ(read->description(), table->description());
  ASSERT_EQ(read->lineweightCount(), 3);
  EXPECT_EQ(read->lineweightAt(2), 1.0 / 3.0) << "reals come back exactly";
  ASSERT_EQ(read->styleCount(), 2);
  // Found by its display name, which addStyle set along with the key. The Chinese text thus has to
  // survive the file's encoding both ways.
  KvPlotStyle* back = read->findStyle(L"红色", false);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->description(), L"= not a key");
  const KvPlotStyleData& got = *back->data();
  EXPECT_EQ(got.reserved, 0.125);
  EXPECT_EQ(got.lineweight, 9.0);
  EXPECT_EQ(got.color, data.color);
  EXPECT_EQ(got.red(), 255);
  EXPECT_EQ(got.flags, data.flags);
  EXPECT_EQ(got.screening, 50);
  EXPECT_EQ(got.pen, 3);
  EXPECT_EQ(got.virtualPen, -2);
  EXPECT_EQ(got.linetype, 22);
  EXPECT_EQ(got.fillStyle, 65);
  EXPECT_EQ(got.endStyle, 0);
  EXPECT_EQ(got.joinStyle, 1);
  EXPECT_EQ(got.adaptive, 0);
}

TEST_F(PlotStyleTables, AColourDependentTableComesBackColourDependent) {
  TablePtr table(service()->create(true));
  // The explicit colour flag is left unset. The colour word still has to be written and read,
  // since its green part is checked afterwards.
  table->styleAt(0)->data()->color = KvPlotStyleData::trueColor(1, 2, 3);
  const OdString path = windowsPath(folder() + "/mono.ctb");
  ASSERT_TRUE(service()->save(table.get(), path));
  TablePtr read(service()->open(path));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->isColorDependent());
  ASSERT_EQ(read->styleCount(), 255);
  EXPECT_EQ(read->styleAt(0)->data()->green(), 2);
}

TEST_F(PlotStyleTables, AFailedSaveLeavesTheOldFileWhole) {
  TablePtr table(service()->create(false));
  const OdString path = windowsPath(folder() + "/kept.stb");
  ASSERT_TRUE(service()->save(table.get(), path));
  const std::string before = zarnReadFile(folder() + "/kept.stb");
  // Makes the table differ from the file, so a save that reached the old file despite the failure
  // would change its bytes.
  table->addStyle(L"Lost");
  // Saving writes a file ending in .zarn-new beside the target and renames it into place. With the
  // rename failing, the target keeps its old bytes and the new file has to be removed.
  zarnFailNextFileRename();
  EXPECT_FALSE(service()->save(table.get(), path));
  EXPECT_EQ(zarnReadFile(folder() + "/kept.stb"), before);
  EXPECT_FALSE(std::filesystem::exists(folder() + "/kept.stb.zarn-new")) << "no temporary file left";
  EXPECT_FALSE(service()->save(nullptr, path));
  EXPECT_FALSE(service()->save(table.get(), windowsPath(folder() + "/no-such-folder/x.stb")));
}

// A whole file as text. The label names the case in the test output.
struct BadTableCase {
  const char* label;
  std::string text;
};

// Together with kGoodStyle this is the smallest table the tests open. The cases below join pieces
// of the two so that a refusal comes from the piece changed or left out.
const std::string kGoodHead = "Zarn plot style table 1\nkind=named\ndescription=\nlineweights=0,0.25\n";
// A style needs its data line, and that line needs exactly twelve fields. The third is the colour
// as eight hexadecimal digits, the fifth the screening and the eighth the linetype.
const std::string kGoodStyle = "[style]\nkey=Normal\nname=Normal\ndescription=\ndata=0,0,C2FFFFFF,1,100,0,0,31,73,4,5,1\n";

class MalformedTable : public PlotStyleTables, public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(MalformedTable, IsRefused) {
  const std::string file = folder() + "/bad.stb";
  ASSERT_TRUE(zarnWriteFile(file, GetParam().text));
  EXPECT_EQ(service()->open(windowsPath(file)), nullptr);
}

// Some limits at work: screening ends at 100, so 101 is refused, and a linetype of 40000 does not
// fit a short, which ends at 32767. CutInTheLastStyle lacks nothing but the final line break. It
// is refused because a last line without its end may be a longer one cut off, just as 0.0899 may
// be the start of a longer number. Utf16CutToAnOddLength ends in half a character.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedTable,
    ::testing::Values(
        BadTableCase{"Empty", ""},
        BadTableCase{"AnotherHeading", "Plot styles 2\nkind=named\nlineweights=\n"},
        BadTableCase{"UnknownKind", "Zarn plot style table 1\nkind=mixed\nlineweights=\n"},
        BadTableCase{"NoLineweights", "Zarn plot style table 1\nkind=named\n"},
        BadTableCase{"NegativeLineweight", "Zarn plot style table 1\nkind=named\nlineweights=0,-1\n"},
        BadTableCase{"UnknownTableKey", kGoodHead + "scale=2\n"},
        BadTableCase{"LineWithoutEquals", kGoodHead + kGoodStyle + "oops\n"},
        BadTableCase{"StyleMissingData", kGoodHead + "[style]\nkey=A\nname=A\ndescription=\n"},
        BadTableCase{"StyleLineTwice", kGoodHead + kGoodStyle + "key=B\n"},
        BadTableCase{"ScreeningAbove100",
                     kGoodHead + "[style]\nkey=A\nname=A\ndescription=\ndata=0,0,C2FFFFFF,1,101,0,0,31,73,4,5,1\n"},
        BadTableCase{"LinetypeOutOfShortRange",
                     kGoodHead + "[style]\nkey=A\nname=A\ndescription=\ndata=0,0,C2FFFFFF,1,100,0,0,40000,73,4,5,1\n"},
        BadTableCase{"ShortColour",
                     kGoodHead + "[style]\nkey=A\nname=A\ndescription=\ndata=0,0,FFFFFF,1,100,0,0,31,73,4,5,1\n"},
        BadTableCase{"ElevenDataFields",
                     kGoodHead + "[style]\nkey=A\nname=A\ndescription=\ndata=0,0,C2FFFFFF,1,100,0,0,31,73,4,5\n"},
        BadTableCase{"NotANumber",
                     kGoodHead + "[style]\nkey=A\nname=A\ndescription=\ndata=x,0,C2FFFFFF,1,100,0,0,31,73,4,5,1\n"},
        BadTableCase{"SwitchNotZeroOrOne", kGoodHead + "inches=2\n"},
        BadTableCase{"SwitchTwice", kGoodHead + "legacyMapping=0\nlegacyMapping=1\n"},
        BadTableCase{"ScaleFactorNoNumber", kGoodHead + "scaleFactor=big\n"},
        BadTableCase{"BadEscape", kGoodHead + "[style]\nkey=A\\q\nname=A\ndescription=\n"},
        // Cut short: in the middle of a line, or where only whole lines remain.
        BadTableCase{"CutInALineweight", "Zarn plot style table 1\nkind=named\ndescription=\nlineweights=0,0.0899"},
        BadTableCase{"CutInTheLastStyle", (kGoodHead + kGoodStyle).substr(0, kGoodHead.size() + kGoodStyle.size() - 1)},
        BadTableCase{"NamedWithoutStyles", kGoodHead},
        BadTableCase{"Utf16CutToAnOddLength",
                     std::string("\xFF\xFE", 2) + zarnToUtf16Le(zarnFromUtf8(kGoodHead + kGoodStyle)) + "\n"},
        BadTableCase{"Utf16BigEndian", std::string("\xFE\xFF", 2) + kGoodHead + kGoodStyle},
        BadTableCase{"ColourDependentShortOfStyles",
                     "Zarn plot style table 1\nkind=colour-dependent\ndescription=\nlineweights=0,0.25\n" +
                         kGoodStyle}),
    [](const ::testing::TestParamInfo<BadTableCase>& info) { return std::string(info.param.label); });

TEST_F(PlotStyleTables, AMissingFileOpensNothingAndAWindowsLineEndedFileOpens) {
  EXPECT_EQ(service()->open(windowsPath(folder() + "/absent.ctb")), nullptr);
  // An empty path is handled like a missing file and gives null.
  EXPECT_EQ(service()->open(OdString()), nullptr);
  std::string text = kGoodHead + kGoodStyle;
  std::string crlf;
  // Puts a carriage return before each line feed. Left on the values, it would spoil the numbers,
  // and "named\r" would be an unknown kind.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(zarnWriteFile(folder() + "/dos.stb", crlf));
  TablePtr table(service()->open(windowsPath(folder() + "/dos.stb")));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->styleCount(), 1);
  EXPECT_DOUBLE_EQ(table->lineweightAt(1), 0.25);
}

// A table saved again from a text editor: with a byte-order mark, or as
// UTF-16, Windows line ends or not, blanks around its numbers. It opens with every value, and saved
// back it is plain UTF-8 that opens alike.
TEST_F(PlotStyleTables, ATableSavedByATextEditorOpensWhole) {
  // The description holds a backslash and an n as two characters in the file. They have to be read
  // as one line break, which is what the check on the description expects.
  const std::string text = "Zarn plot style table 1\nkind=named\ndescription=\u7ebf\u5bbd \\n2\nlineweights=0,0.25\n"
                           "[style]\nkey=Normal\nname=Normal\ndescription=\n"
                           "data=0,0,C2FFFFFF,1,100,0,0,31,73,4,5,1\n"
                           "[style]\nkey=\u7c97\nname=\u7c97\u7ebf\ndescription=\u9489\ndata=0,0.25,C2FF0000,1,50,0,0,31,73,4,5,0\n";
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Blanks an editor leaves around numbers and after section lines; the
  // texts keep theirs, so only those of numbers and keys may go.
  const std::string blanks = "Zarn plot style table 1 \nkind=named\t\ndescription=\u7ebf\u5bbd \\n2\nlineweights = 0 ,0.25  \n"
                             "[style] \nkey=Normal\nname=Normal\ndescription=\n"
                             "data=0,0,C2FFFFFF,1,100,0,0,31,73,4,5,1 \n"
                             "\t[style]\nkey=\u7c97\nname=\u7c97\u7ebf\ndescription=\u9489\n"
                             "data= 0, 0.25, C2FF0000 ,1,50,0,0,31,73,4,5,0\t\n";
  // The same table in several encodings and spellings. Each must give the same values and, once
  // saved, the same bytes as the plain file.
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"utf8-mark", "\xEF\xBB\xBF" + text},
      {"utf8-mark-crlf", "\xEF\xBB\xBF" + crlf},
      {"utf16", std::string("\xFF\xFE", 2) + zarnToUtf16Le(zarnFromUtf8(text))},
      {"utf16-crlf", std::string("\xFF\xFE", 2) + zarnToUtf16Le(zarnFromUtf8(crlf))},
      {"blanks", blanks},
  };
  // What the same table saves as when it came as plain UTF-8.
  ASSERT_TRUE(zarnWriteFile(folder() + "/plain.stb", text));
  // Opened and saved once by the service itself, because the text above need not be spelled the
  // way the service writes it. The bytes saved here are the reference for the cases.
  TablePtr plain(service()->open(windowsPath(folder() + "/plain.stb")));
  ASSERT_TRUE(plain);
  ASSERT_TRUE(service()->save(plain.get(), windowsPath(folder() + "/plain.stb")));
  const std::string saved = zarnReadFile(folder() + "/plain.stb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // One file name serves all cases, and writing it anew replaces what the case before had saved.
    const std::string file = folder() + "/edited.stb";
    ASSERT_TRUE(zarnWriteFile(file, c.bytes));
    TablePtr table(service()->open(windowsPath(file)));
    ASSERT_TRUE(table);
    // Read before the save further down, which does replace the file. Opening alone must not
    // convert it.
    EXPECT_EQ(zarnReadFile(file), c.bytes) << "opening changes nothing on disk";
    ASSERT_EQ(table->styleCount(), 2);
    EXPECT_EQ(std::wstring(table->description().c_str()), L"\u7ebf\u5bbd \n2");
    EXPECT_EQ(std::wstring(table->styleAt(1)->keyName().c_str()), L"\u7c97");
    EXPECT_EQ(std::wstring(table->styleAt(1)->displayName().c_str()), L"\u7c97\u7ebf");
    EXPECT_EQ(std::wstring(table->styleAt(1)->description().c_str()), L"\u9489");
    // Compares the whole 32-bit word, not only red, green and blue, so the leading C2 has to be
    // kept as well.
    EXPECT_EQ(table->styleAt(1)->data()->color, 0xC2FF0000u);
    EXPECT_EQ(table->styleAt(1)->data()->screening, 50);
    EXPECT_DOUBLE_EQ(table->lineweightAt(1), 0.25);
    ASSERT_TRUE(service()->save(table.get(), windowsPath(file)));
    EXPECT_EQ(zarnReadFile(file), saved) << "saved back as plain UTF-8 with every value";
  }
}

// Pen settings files are read by no format the host knows: each gives no
// table and no adjusted widths, whatever it holds.
TEST_F(PlotStyleTables, PenSettingsFilesGiveNoTable) {
  ASSERT_TRUE(zarnWriteFile(folder() + "/old.pcp", "[pens]\n"));
  ASSERT_TRUE(zarnWriteFile(folder() + "/old.pc2", ""));
  // A file with some content, an empty one and one that does not exist all have to give the same
  // answer.
  for (const char* name : {"/old.pcp", "/old.pc2", "/absent.pcp"}) {
    // Starts as true so that false afterwards proves that the function wrote it.
    bool adjusted = true;
    EXPECT_EQ(service()->importPens(windowsPath(folder() + name), true, &adjusted, L"Color"), nullptr) << name;
    EXPECT_FALSE(adjusted) << name;
  }
  // The pointer for the adjusted widths may be null, and nothing is written then.
  EXPECT_EQ(service()->importPens(windowsPath(folder() + "/old.pcp"), false, nullptr, L"Style"), nullptr);
}

// A test's own service serves in place of the host's until taken away.
TEST_F(PlotStyleTables, AReplacedServiceServesUntilTakenAway) {
  // Lives on the stack of this test, so the host must not delete it, and it has to be taken away
  // again before the test returns.
  CJwPlotStyleTableService mine;
  CJwHostFunctions& functions = CJwSystem::instance()->hostFunctions();
  CJwPlotStyleTableService* own = functions.plotStyleTableService();
  functions.replacePlotStyleTableService(&mine);
  EXPECT_EQ(functions.plotStyleTableService(), &mine);
  // Null brings back the host's own service. It is the same object as before, so pointers obtained
  // earlier remain good.
  functions.replacePlotStyleTableService(nullptr);
  EXPECT_EQ(functions.plotStyleTableService(), own);
}

// The settings are given values other than those of a new table before cloning. A member the clone
// forgets would otherwise go unnoticed.
TEST_F(PlotStyleTables, ACloneIsIndependentAndKeepsEverySetting) {
  TablePtr table(service()->create(false));
  table->setDescription(L"pens");
  table->setScalesNonIsoPatterns(true);
  table->setScaleFactor(2.5);
  table->setLineweightsInInches(true);
  table->setKeepsLegacyColorMapping(true);
  KvPlotStyle* thick = table->addStyle(L"Thick");
  thick->setDescription(L"wide");
  thick->data()->pen = 7;
  TablePtr copy(table->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->description(), L"pens");
  EXPECT_TRUE(copy->scalesNonIsoPatterns());
  EXPECT_EQ(copy->scaleFactor(), 2.5);
  EXPECT_TRUE(copy->lineweightsInInches());
  EXPECT_TRUE(copy->keepsLegacyColorMapping());
  ASSERT_EQ(copy->styleCount(), 2);
  EXPECT_EQ(copy->styleAt(1)->description(), L"wide");
  EXPECT_EQ(copy->styleAt(1)->data()->pen, 7);
  // Edits the copy in two ways, a value in a style and the list of styles. The original is then
  // checked through `thick`, obtained before the cloning.
  copy->styleAt(1)->data()->pen = 9;
  copy->addStyle(L"Thin");
  EXPECT_EQ(thick->data()->pen, 7) << "the copy's edits stay in the copy";
  EXPECT_EQ(table->styleCount(), 2);
}

TEST_F(PlotStyleTables, TheTableSwitchesAreSavedAndReadBack) {
  TablePtr table(service()->create(false));
  EXPECT_FALSE(table->keepsLegacyColorMapping()) << "a new named table keeps no mapping";
  // The temporary TablePtr releases its table at the end of the statement, so nothing is left to
  // free.
  EXPECT_TRUE(TablePtr(service()->create(true))->keepsLegacyColorMapping());
  // The switches are set against the defaults, and 0.125 is exact in binary, so it can be compared
  // without a tolerance.
  table->setScalesNonIsoPatterns(true);
  table->setScaleFactor(0.125);
  table->setLineweightsInInches(true);
  table->setKeepsLegacyColorMapping(true);
  const OdString path = windowsPath(folder() + "/switches.stb");
  ASSERT_TRUE(service()->save(table.get(), path));
  TablePtr read(service()->open(path));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->scalesNonIsoPatterns());
  EXPECT_EQ(read->scaleFactor(), 0.125);
  EXPECT_TRUE(read->lineweightsInInches());
  EXPECT_TRUE(read->keepsLegacyColorMapping());
  // Dropping the mapping changes the table in memory at once; no save or reopening is needed to
  // see it.
  read->dropLegacyColorMapping();
  EXPECT_FALSE(read->keepsLegacyColorMapping());
}

TEST_F(PlotStyleTables, AFileWithoutTheSwitchesTakesTheKindsDefaults) {
  // This text has no lines for the switches or the scale factor. It has to open all the same, with
  // the mapping off for a named table, no pattern scaling and a factor of 1.
  ASSERT_TRUE(zarnWriteFile(folder() + "/old.stb", kGoodHead + kGoodStyle));
  TablePtr table(service()->open(windowsPath(folder() + "/old.stb")));
  ASSERT_TRUE(table);
  EXPECT_FALSE(table->keepsLegacyColorMapping());
  EXPECT_FALSE(table->scalesNonIsoPatterns());
  EXPECT_EQ(table->scaleFactor(), 1.0);
}

TEST_F(PlotStyleTables, DeletingAStyleSparesNormalAndColourDependentTables) {
  TablePtr table(service()->create(false));
  table->addStyle(L"Thick");
  table->addStyle(L"Thin");
  // Normal cannot be deleted, so a named table keeps at least that style. Files without a style
  // are refused on opening.
  EXPECT_FALSE(table->deleteStyle(L"Normal"));
  EXPECT_FALSE(table->deleteStyle(L"Missing"));
  EXPECT_TRUE(table->deleteStyle(L"THICK"));
  ASSERT_EQ(table->styleCount(), 2);
  // The styles behind the deleted one move up: Thin goes from position 2 to 1. Positions kept from
  // before a deletion are therefore no longer valid.
  EXPECT_EQ(table->styleAt(1)->displayName(), L"Thin");
  TablePtr colours(service()->create(true));
  // Refused for an existing name, because a colour-dependent table needs its 255 styles to match
  // the colour indices.
  EXPECT_FALSE(colours->deleteStyle(L"Color_2"));
  EXPECT_EQ(colours->styleCount(), 255);
}

// Tables other programs write: compressed, written by ezdxf's acadctb
// (data/plotstyles/write_tables.py made them).
std::string packedFixture(const std::string& name) { return zarnReadFile(std::string(ZARN_PLOT_STYLE_FIXTURES "/") + name); }

// Replaces the first occurrence only. A missing `from` fails the test, so a fixture that no longer
// holds the expected text cannot turn a case into a test of unchanged bytes.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The millimetres a style's lineweight index stands for.
double millimetresOf(const KvPlotStyleTable& table, const KvPlotStyleData& data) {
  // A style's lineweight counts from 1, because 0 stands for the object's own. The value 14, for
  // example, reads position 13 of the list, which is 0.50 mm in the fixture.
  return table.lineweightAt(static_cast<int>(data.lineweight) - 1);
}

TEST_F(PlotStyleTables, AColourDependentTableOtherProgramsWriteOpensWithEveryValue) {
  const std::string file = folder() + "/colours.ctb";
  // Works on a copy in the test's folder, and the last check compares that copy with the fixture
  // to show that saving under another name left it alone.
  ASSERT_TRUE(zarnWriteFile(file, packedFixture("colours.ctb")));
  TablePtr table(service()->open(windowsPath(file)));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->name(), L"colours.ctb");
  EXPECT_TRUE(table->isColorDependent());
  ASSERT_EQ(table->styleCount(), 255);
  EXPECT_EQ(table->description(), L"Colours for tests");
  EXPECT_DOUBLE_EQ(table->scaleFactor(), 2.5);
  EXPECT_TRUE(table->scalesNonIsoPatterns());
  EXPECT_TRUE(table->lineweightsInInches());
  EXPECT_TRUE(table->keepsLegacyColorMapping());
  ASSERT_EQ(table->lineweightCount(), 27);
  EXPECT_DOUBLE_EQ(table->lineweightAt(26), 2.11);

  KvPlotStyle* blue = table->styleAt(6);  // colour 7
  EXPECT_EQ(blue->keyName(), L"Color_7");
  EXPECT_EQ(blue->data()->flags, KvPlotStyleData::kDither | KvPlotStyleData::kExplicitColor);
  EXPECT_EQ(blue->data()->color, KvPlotStyleData::trueColor(0, 0, 255));
  EXPECT_DOUBLE_EQ(millimetresOf(*table, *blue->data()), 0.5);

  KvPlotStyle* grey = table->styleAt(1);  // colour 2: every value set
  EXPECT_EQ(grey->displayName(), L"Color_2");
  EXPECT_EQ(grey->description(), L"screened grey");
  // A reference into the table, not a copy. It is used again near the end of the test, so `table`
  // has to stay alive until then.
  const KvPlotStyleData& d = *grey->data();
  EXPECT_EQ(d.flags, KvPlotStyleData::kGrayscale | KvPlotStyleData::kExplicitColor) << "no dithering";
  EXPECT_EQ(d.color, KvPlotStyleData::trueColor(10, 20, 30));
  EXPECT_EQ(d.screening, 40);
  EXPECT_EQ(d.pen, 3);
  EXPECT_EQ(d.virtualPen, 7);
  EXPECT_EQ(d.linetype, 2);
  EXPECT_EQ(d.adaptive, 0);
  EXPECT_DOUBLE_EQ(millimetresOf(*table, d), 1.0);
  EXPECT_EQ(d.fillStyle, 64);
  EXPECT_EQ(d.endStyle, 2);
  EXPECT_EQ(d.joinStyle, 1);

  // Colour 3: the object's everything but its lineweight, which ezdxf
  // writes as 0, the table's first (0.00 mm; the object's is 255).
  const KvPlotStyleData& plain = *table->styleAt(2)->data();
  EXPECT_EQ(plain.flags, KvPlotStyleData::kDither);
  EXPECT_EQ(plain.lineweight, 1.0);
  EXPECT_EQ(plain.screening, 100);
  EXPECT_EQ(plain.linetype, 31);
  EXPECT_EQ(plain.adaptive, 1);
  EXPECT_EQ(plain.fillStyle, 73);
  EXPECT_EQ(plain.endStyle, 4);
  EXPECT_EQ(plain.joinStyle, 5);

  // Saved, it is in its writer's form and opens alike; the file read is untouched.
  ASSERT_TRUE(service()->save(table.get(), windowsPath(folder() + "/ours.ctb")));
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the file begins with this heading.
  EXPECT_EQ(zarnReadFile(folder() + "/ours.ctb").rfind("PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec", 0), 0u);
  TablePtr again(service()->open(windowsPath(folder() + "/ours.ctb")));
  ASSERT_TRUE(again);
  // Compares the records byte for byte, so a field without a check of its own above is covered
  // too.
  EXPECT_EQ(std::memcmp(again->styleAt(1)->data(), &d, sizeof d), 0);
  EXPECT_EQ(zarnReadFile(file), packedFixture("colours.ctb"));
}

TEST_F(PlotStyleTables, ANamedTableOtherProgramsWriteOpensWithEveryValue) {
  const std::string file = folder() + "/named.stb";
  ASSERT_TRUE(zarnWriteFile(file, packedFixture("named.stb")));
  TablePtr table(service()->open(windowsPath(file)));
  // The heading says colour-dependent and the text holds named styles. For such a file the content
  // decides, not the heading.
  ASSERT_TRUE(table) << "headed as colour-dependent by its writer, yet named";
  EXPECT_FALSE(table->isColorDependent());
  EXPECT_FALSE(table->keepsLegacyColorMapping());
  EXPECT_EQ(table->description(), L"Named for tests");
  ASSERT_EQ(table->styleCount(), 3);
  EXPECT_EQ(table->styleAt(0)->keyName(), L"Normal");
  KvPlotStyle* wide = table->findStyle(L"Breit \u00fc\u4e2d", false);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->data()->screening, 30);
  EXPECT_EQ(wide->data()->endStyle, 1);
  EXPECT_EQ(wide->data()->flags, KvPlotStyleData::kDither) << "the object's colour";
  KvPlotStyle* red = table->findStyle(L"Red", true);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->description(), L"red one");
  EXPECT_EQ(red->data()->flags, KvPlotStyleData::kDither | KvPlotStyleData::kExplicitColor);
  EXPECT_EQ(red->data()->color, KvPlotStyleData::trueColor(255, 0, 0)) << "written as by index, kept as RGB";
  // The writer added 0.35 mm (as a float) to the table's lineweights.
  EXPECT_NEAR(millimetresOf(*table, *red->data()), 0.35, 1e-6);

  // Headed as named, as other writers head it, it reads alike; so does a
  // colour-dependent table's text under that heading, as a named table.
  const struct {
    const char* label;
    std::string bytes;
    int styles;
  } kNamedHeads[] = {
      {"named", replaced(packedFixture("named.stb"), "CTBVER1", "STBVER1"), 3},
      {"from colours", replaced(packedFixture("colours.ctb"), "CTBVER1", "STBVER1"), 255},
  };
  for (const auto& c : kNamedHeads) {
    ASSERT_TRUE(zarnWriteFile(folder() + "/headed.stb", c.bytes));
    TablePtr headed(service()->open(windowsPath(folder() + "/headed.stb")));
    ASSERT_TRUE(headed) << c.label;
    EXPECT_FALSE(headed->isColorDependent()) << c.label;
    EXPECT_EQ(headed->styleCount(), c.styles) << c.label;
  }
}

// The compressed text of a fixture, and a file of that kind around a text.
// The header's three numbers take 24 bytes in ezdxf's 64-bit slots, 12 as
// 32-bit words.
std::string inflatedFixture(const std::string& bytes, size_t headerSize = 24) {
  // 11 is the length of "pmzlibcodec". After it come the checksum, the size of the text and the
  // size of the stream, and then the stream itself. A wrong headerSize starts the unpacking in the
  // middle of these numbers and fails with a zlib error.
  const size_t stream = bytes.find("pmzlibcodec") + 11 + headerSize;
  // Room for 1 MiB, since the size noted in the header is not used here. uncompress is given the
  // room in `size` and puts the true length there.
  std::string text(1 << 20, '\0');
  uLongf size = text.size();
  const int status = uncompress(reinterpret_cast<Bytef*>(&text[0]), &size,
                                reinterpret_cast<const Bytef*>(bytes.data() + stream), bytes.size() - stream);
  EXPECT_EQ(status, Z_OK);
  text.resize(status == Z_OK ? size : 0);
  return text;
}

std::string packedFile(const std::string& text) {
  // compressBound gives the largest size the stream can have. compress then sets `size` to the
  // bytes really used, and the string is cut to that before the checksum is taken.
  uLongf size = compressBound(text.size());
  std::string stream(size, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&stream[0]), &size, reinterpret_cast<const Bytef*>(text.data()),
                     text.size()),
            Z_OK);
  stream.resize(size);
  // The heading is the same whatever the text holds. Fixtures with another heading are made by
  // replacing it afterwards.
  std::string file = "PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec";
  // The checksum covers the compressed stream and not the text, and 1 is the starting value of
  // Adler-32. The size of the text comes before that of the stream.
  const uint32_t words[] = {static_cast<uint32_t>(adler32(1, reinterpret_cast<const Bytef*>(stream.data()), size)),
                            static_cast<uint32_t>(text.size()), static_cast<uint32_t>(size)};
  // Writes the lowest byte first, so 0x0102 becomes 02 01 00 00. Three words of four bytes make
  // the 12-byte header that inflatedFixture has to be told about.
  for (uint32_t word : words)
    for (int i = 0; i < 4; ++i) file += static_cast<char>(word >> (8 * i) & 0xFF);
  return file + stream;
}

TEST_F(PlotStyleTables, ADamagedCompressedTableIsRefusedWhole) {
  const std::string good = packedFixture("colours.ctb");
  const std::string text = inflatedFixture(good);
  ASSERT_FALSE(text.empty());
  // Finds the last style, numbered 254 for colour 255, and the place where it and the group of
  // styles close. Both are used below to cut out exactly this one style.
  const size_t lastStyle = text.find(" 254{");
  const size_t afterStyles = text.find(" }\n}\n", lastStyle);
  ASSERT_NE(afterStyles, std::string::npos);
  std::string corrupt = good;
  // XOR with a value other than 0 changes the byte whatever it was, so the stream is sure to
  // differ.
  corrupt[good.size() / 2] = static_cast<char>(corrupt[good.size() / 2] ^ 0x5A);
  std::string wrongSize = good;
  // The heading with the codec name takes 48 bytes and the checksum's slot 8 more, so byte 56 is
  // the lowest one of the text size.
  wrongSize[56] = static_cast<char>(wrongSize[56] + 1);  // the text's size, one more
  // The first cases damage the bytes around the text, the later ones pack an altered text soundly
  // with a right checksum. The later ones are thus refused by the reading of the text itself. In
  // the last case the + 3 skips the closing line of the style removed, so the group is still
  // closed properly but holds 254 styles.
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 100)},
      {"cut in its header", good.substr(0, 60)},
      {"stream corrupt", corrupt},
      {"text size wrong", wrongSize},
      {"no codec", replaced(good, "pmzlibcodec", "pmotrcodec")},
      {"unknown kind", replaced(good, "CTBVER1", "XYZVER1")},
      {"group left open", packedFile(text.substr(0, text.rfind('}')))},
      {"screening above 100", packedFile(replaced(text, "screen=40", "screen=140"))},
      {"lineweight no number", packedFile(replaced(text, "lineweight=20", "lineweight=x"))},
      {"adaptive neither", packedFile(replaced(text, "adaptive_linetype=FALSE", "adaptive_linetype=MAYBE"))},
      {"line without equals", packedFile(replaced(text, "  screen=40\n", "  screen=40\n  garbage\n"))},
      {"styles out of order", packedFile(replaced(text, " 1{\n", " 5{\n"))},
      {"a colour index short", packedFile(text.substr(0, lastStyle) + text.substr(afterStyles + 3))},
  };
  for (const auto& c : cases) {
    const std::string file = folder() + "/damaged.ctb";
    ASSERT_TRUE(zarnWriteFile(file, c.bytes));
    EXPECT_EQ(service()->open(windowsPath(file)), nullptr) << c.label;
  }
  // The same text packed sound opens: each case above is refused for its damage.
  ASSERT_TRUE(zarnWriteFile(folder() + "/sound.ctb", packedFile(text)));
  TablePtr sound(service()->open(windowsPath(folder() + "/sound.ctb")));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->styleAt(1)->data()->screening, 40);
}

// `from` replaced by `to` in the style numbered `style` of a packed table's text.
void replaceInStyle(std::string& text, const std::string& style, const std::string& from, const std::string& to) {
  // The line break and blank before the number keep style 2 from being found in 12. A missing
  // style makes the inner search return npos, and the outer search then fails too. `from` has to
  // occur within the style, since the search does not stop at its end.
  const size_t at = text.find(from, text.find("\n " + style + "{\n"));
  ASSERT_NE(at, std::string::npos) << style;
  text.replace(at, from.size(), to);
}

// Some writers spell the object's colour as white by index; with the
// policy's colour bit the same word is white indeed.
TEST_F(PlotStyleTables, TheObjectsColourReadsInEitherSpelling) {
  // Starts from a fixture in which the styles edited below have the colour -1, the usual spelling
  // of the object's colour.
  std::string text = inflatedFixture(packedFixture("colours.ctb"));
  auto inStyle = [&](const std::string& style, const std::string& from, const std::string& to) {
    replaceInStyle(text, style, from, to);
  };
  // As a 32-bit word -1006632961 is 0xC3FFFFFF, and 3288334335 in the next line is the same word
  // written without a sign. Both spellings have to be read.
  inStyle("2", "color=-1\n", "color=-1006632961\n");  // colour 3
  inStyle("3", "color=-1\n", "color=3288334335\n");   // colour 4, unsigned
  inStyle("4", "color=-1\n", "color=-1006632961\n");  // colour 5: white by the policy
  // 5 is the 1 from before with 4 added, and that bit says the style has a colour of its own. It
  // turns the white word into real white, while the style edited next has the bit but still -1 and
  // keeps the object's colour.
  inStyle("4", "color_policy=1\n", "color_policy=5\n");
  inStyle("5", "color_policy=1\n", "color_policy=5\n");  // colour 6: the bit without a colour
  ASSERT_TRUE(zarnWriteFile(folder() + "/spelled.ctb", packedFile(text)));
  TablePtr table(service()->open(windowsPath(folder() + "/spelled.ctb")));
  ASSERT_TRUE(table);
  // Positions count from 0, so index 2 is colour 3, the same number the style has in the text.
  // Only index 4 may come out with an explicit colour.
  const struct {
    int index;
    OdUInt16 flags;
  } kCases[] = {{2, KvPlotStyleData::kDither},
                {3, KvPlotStyleData::kDither},
                {4, KvPlotStyleData::kDither | KvPlotStyleData::kExplicitColor},
                {5, KvPlotStyleData::kDither}};
  for (const auto& c : kCases) EXPECT_EQ(table->styleAt(c.index)->data()->flags, c.flags) << c.index;
  EXPECT_EQ(table->styleAt(4)->data()->color, KvPlotStyleData::trueColor(255, 255, 255));
}

// A style's lineweight in another program's file is a position in its
// lineweight table, 0 its first (0.00 mm, plotted as thin as the device
// draws), and 255 the object's: 0 was read as the object's, so a style set
// to 0.00 mm came back as "use object lineweight" once saved.
TEST_F(PlotStyleTables, APackedStylesLineweightIsItsTablesPositionAnd255TheObjects) {
  std::string text = inflatedFixture(packedFixture("colours.ctb"));
  auto inStyle = [&](const std::string& style, const std::string& from, const std::string& to) {
    replaceInStyle(text, style, from, to);
  };
  // One style for each edge: the object's own value, the last valid position, one past it, and the
  // line missing altogether.
  inStyle("10", "lineweight=0\n", "lineweight=255\n");  // colour 11
  inStyle("11", "lineweight=0\n", "lineweight=26\n");
  inStyle("12", "lineweight=0\n", "lineweight=27\n");  // past the table of 27
  inStyle("13", "  lineweight=0\n", "");                // none given
  ASSERT_TRUE(zarnWriteFile(folder() + "/weights.ctb", packedFile(text)));
  TablePtr table(service()->open(windowsPath(folder() + "/weights.ctb")));
  ASSERT_TRUE(table);
  // A position p in the file becomes p + 1 here: 0 gives 1, 13 gives 14 and 26 gives 27. 255, the
  // position past the end and the missing line give 0, the object's own.
  const struct {
    int index;  // the style's
    double lineweight;  // ours: 0 the object's, else the table's from 1
  } kRead[] = {{9, 1.0}, {6, 14.0}, {10, 0.0}, {11, 27.0}, {12, 0.0}, {13, 0.0}};
  for (const auto& c : kRead) EXPECT_EQ(table->styleAt(c.index)->data()->lineweight, c.lineweight) << c.index;
  // Tells the two zeros apart: this style really is 0.00 mm wide, read through position 0 of the
  // list, and does not follow the object.
  EXPECT_DOUBLE_EQ(millimetresOf(*table, *table->styleAt(9)->data()), 0.0);

  // Saved and read again, by us and by ezdxf: the first lineweight stays
  // 0, the object's 255.
  table->styleAt(20)->data()->lineweight = 1.0;  // colour 21: the table's first
  table->styleAt(6)->data()->lineweight = 0.0;   // colour 7: the object's
  ASSERT_TRUE(service()->save(table.get(), windowsPath(folder() + "/saved.ctb")));
  // 12 rather than the default 24, because weights.ctb was made by packedFile with 32-bit words
  // and saving keeps the header layout of the file read.
  const std::string saved = inflatedFixture(zarnReadFile(folder() + "/saved.ctb"), 12);
  // Gives the lineweight line of one style without its line end, or an empty text when there is
  // none, which then fails the comparison.
  const auto valueIn = [&](const std::string& style) {
    const size_t at = saved.find("lineweight=", saved.find("\n " + style + "{\n"));
    return at == std::string::npos ? std::string() : saved.substr(at, saved.find('\n', at) - at);
  };
  EXPECT_EQ(valueIn("20"), "lineweight=0");
  EXPECT_EQ(valueIn("6"), "lineweight=255");
  EXPECT_EQ(valueIn("10"), "lineweight=255") << "as read";
  TablePtr again(service()->open(windowsPath(folder() + "/saved.ctb")));
  ASSERT_TRUE(again);
  // Compares the styles changed here with ones that were only read, so writing and reading have to
  // undo each other for both, the last position included.
  for (int index : {20, 6, 9, 10, 11})
    EXPECT_EQ(again->styleAt(index)->data()->lineweight, table->styleAt(index)->data()->lineweight) << index;
  // Lets another reader judge the file, since a mistake made alike in saving and opening would
  // pass unseen above. Errors go to a file of their own, shown when the command fails.
  const std::string command = "cd '" + folder() + "' && " + ztesting::python3() + " '" ZARN_PLOT_STYLE_FIXTURES
                              "/read_table.py' saved.ctb >listed 2>errors";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(folder() + "/errors");
  const std::string listed = zarnReadFile(folder() + "/listed");
  // The blank after the name matters: without it Color_7 would also match Color_70.
  for (const char* part : {"lineweight=255 localized_name=Color_7 ", "lineweight=0 localized_name=Color_21 "})
    EXPECT_NE(listed.find(part), std::string::npos) << part << "\n" << listed;
}

// `from` replaced after the first `after` in text.
std::string replacedAfter(std::string text, const std::string& after, const std::string& from, const std::string& to) {
  // Needed where the same line occurs in many styles, such as "  screen=100". The search starts at
  // `after`, and if that is missing the search for `from` fails as well.
  const size_t at = text.find(from, text.find(after));
  EXPECT_NE(at, std::string::npos) << after << " " << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Puts C2 in the top byte above red, green and blue and writes the word as a signed decimal.
// 0xFF0000 becomes 0xC2FF0000, which is -1023475712.
std::string packedColour(OdUInt32 rgb) {
  return std::to_string(static_cast<int32_t>(0xC2000000u | rgb));
}

// A table read from another program's compressed file is saved in that
// form for that program to read: the text as read, but for the lines of
// the values changed, with the values this host has no field for
// (linepattern_size, mode_color, keys of the writer's own) kept.
TEST_F(PlotStyleTables, ATableOtherProgramsWroteIsSavedInItsOwnFormWithEveryValue) {
  // Unchanged: the same text in the same header layout (64-bit slots).
  const std::string fixture = packedFixture("colours.ctb");
  ASSERT_TRUE(zarnWriteFile(folder() + "/colours.ctb", fixture));
  TablePtr same(service()->open(windowsPath(folder() + "/colours.ctb")));
  ASSERT_TRUE(same);
  ASSERT_TRUE(service()->save(same.get(), windowsPath(folder() + "/same.ctb")));
  const std::string sameBytes = zarnReadFile(folder() + "/same.ctb");
  // The first 48 bytes are the heading and the codec name. Behind them only the unpacked texts are
  // compared, since equal texts need not compress to equal bytes.
  EXPECT_EQ(sameBytes.substr(0, 48), fixture.substr(0, 48));
  EXPECT_EQ(inflatedFixture(sameBytes), inflatedFixture(fixture));

  // Values of the writer's own, a pattern size not the default, edited.
  std::string text = replaced(inflatedFixture(fixture), "  linepattern_size=0.5\n", "  linepattern_size=0.75\n");
  // Adds a key the host does not know inside a style, and the next line does so at the top level.
  // Both have to come back in the same places.
  text = replaced(text, " 1{\n", " 1{\n  pen_extra=9\n");
  text = replaced(text, "aci_table{", "writer_note=\"kept\naci_table{");
  ASSERT_TRUE(zarnWriteFile(folder() + "/odd.ctb", packedFile(text)));
  TablePtr table(service()->open(windowsPath(folder() + "/odd.ctb")));
  ASSERT_TRUE(table);
  // From here on, one change of each kind: a text, a number, a colour replaced, a colour where
  // there was none, and an entry of the lineweight list.
  table->setDescription(L"Edited");
  table->styleAt(6)->data()->screening = 50;
  table->styleAt(1)->data()->color = KvPlotStyleData::trueColor(1, 2, 3);
  KvPlotStyleData* red = table->styleAt(2)->data();
  red->color = KvPlotStyleData::trueColor(255, 0, 0);
  // The flag is what makes the colour count; with the colour alone the style would still take the
  // object's.
  red->flags |= KvPlotStyleData::kExplicitColor;
  // setLineweights takes a whole list, so the present one is copied out, changed at one position
  // and given back.
  std::vector<double> weights(table->lineweights(), table->lineweights() + table->lineweightCount());
  weights[13] = 0.55;
  table->setLineweights(weights.data(), static_cast<int>(weights.size()));
  ASSERT_TRUE(service()->save(table.get(), windowsPath(folder() + "/edited.ctb")));

  // The expected text is built from the text read by replacing single lines. Comparing it whole
  // also proves that no other line was touched, moved or respelled.
  std::string expected = replaced(text, "description=\"Colours for tests", "description=\"Edited");
  expected = replacedAfter(expected, " 6{\n", "  screen=100\n", "  screen=50\n");
  const std::string grey = packedColour(0x0A141E);
  // A style with a colour of its own carries it twice, as color and as mode_color, and both lines
  // have to follow the change. 0x0A141E is the 10, 20, 30 of the fixture.
  expected = replacedAfter(expected, " 1{\n", "  color=" + grey + "\n  mode_color=" + grey + "\n",
                           "  color=" + packedColour(0x010203) + "\n  mode_color=" + packedColour(0x010203) + "\n");
  expected = replacedAfter(expected, " 2{\n", "  color=-1\n", "  color=" + packedColour(0xFF0000) + "\n");
  // Style 2 had no colour and hence no mode_color line. Gaining a colour adds one, placed last in
  // the style.
  expected = replacedAfter(expected, " 2{\n", "  join_style=5\n }\n",
                           "  join_style=5\n  mode_color=" + packedColour(0xFF0000) + "\n }\n");
  expected = replaced(expected, " 13=0.50\n", " 13=0.55\n");
  EXPECT_EQ(inflatedFixture(zarnReadFile(folder() + "/edited.ctb"), 12), expected);

  // ezdxf's acadctb reads what was changed and what was kept.
  const std::string command = "cd '" + folder() + "' && " + ztesting::python3() + " '" ZARN_PLOT_STYLE_FIXTURES
                              "/read_table.py' edited.ctb >listed 2>errors";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(folder() + "/errors");
  const std::string listed = zarnReadFile(folder() + "/listed");
  // Looks for both sides in ezdxf's listing: what was changed, such as the description, screening
  // and colours, and what was only carried along, such as the pattern size 0.75.
  for (const std::string& part : std::vector<std::string>{
           "description=Edited scale_factor=2.5 apply_factor=True units=1\n",
        "index=0 join_style=5 linepattern_size=0.75 ", "_color=" + packedColour(0x010203) + " _color_policy=2",
        "_mode_color=" + packedColour(0xFF0000) + " adaptive_linetype=True description= end_style=4 fill_style=73 "
        "index=2 ", "index=6 join_style=5 linepattern_size=0.5 linetype=31 lineweight=13 localized_name=Color_7 "
        "name=Color_7 physical_pen_number=0 screen=50 ",
        ",0.450,0.550,0.530,"})
    EXPECT_NE(listed.find(part), std::string::npos) << part << "\n" << listed;
  TablePtr again(service()->open(windowsPath(folder() + "/edited.ctb")));
  ASSERT_TRUE(again);
  // Masks off the top byte, so only red, green and blue are compared.
  EXPECT_EQ(again->styleAt(2)->data()->color & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(again->styleAt(6)->data()->screening, 50);
}

// A named table's styles added and deleted: the others keep their lines,
// a new one takes every value in the form the writer gives them, and the
// styles are numbered anew; the writer's reader loads the file.
TEST_F(PlotStyleTables, ANamedTableOtherProgramsWroteKeepsItsFormWithStylesAddedAndDeleted) {
  ASSERT_TRUE(zarnWriteFile(folder() + "/named.stb", packedFixture("named.stb")));
  TablePtr table(service()->open(windowsPath(folder() + "/named.stb")));
  ASSERT_TRUE(table);
  // Takes out a style and adds another, so the count stays at 3. The styles must still be numbered
  // 0, 1, 2 without a gap in the saved file.
  ASSERT_TRUE(table->deleteStyle(L"Breit \u00fc\u4e2d"));
  KvPlotStyle* blue = table->addStyle(L"Blue");
  ASSERT_NE(blue, nullptr);
  blue->setDescription(L"blue one");
  blue->data()->color = KvPlotStyleData::trueColor(0, 0, 255);
  // Assigned and not added with |=, so dithering is off for this style. In the file that shows as
  // colour policy 2, whereas the untouched Red keeps its 5.
  blue->data()->flags = KvPlotStyleData::kExplicitColor | KvPlotStyleData::kGrayscale;
  // 11 counts from 1 here, so the file has to say lineweight=10.
  blue->data()->lineweight = 11;
  ASSERT_TRUE(service()->save(table.get(), windowsPath(folder() + "/named2.stb")));

  const std::string command = "cd '" + folder() + "' && " + ztesting::python3() + " '" ZARN_PLOT_STYLE_FIXTURES
                              "/read_table.py' named2.stb >listed 2>errors";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(folder() + "/errors");
  const std::string listed = zarnReadFile(folder() + "/listed");
  // Red's colour word -1006698496 is 0xC3FF0000, with C3 in the top byte where this host writes
  // C2. Finding it unchanged shows that an unedited style keeps its writer's spelling, while Blue
  // gets the C2 form.
  for (const std::string& part : std::vector<std::string>{
           "description=Named for tests ", "index=0 join_style=5 linepattern_size=0.5 linetype=31 lineweight=0 "
                                           "localized_name=Normal ",
        // Red as its writer gave it (an index colour word), untouched.
        "_color=-1006698496 _color_policy=5 _color_type=195 _mode_color=-1006698496"
            " adaptive_linetype=True description=red one end_style=4 fill_style=73 index=1 join_style=5 "
            "linepattern_size=0.5 linetype=31 lineweight=27 localized_name=Red name=Red ",
        "_color=" + packedColour(0x0000FF) + " _color_policy=2 _color_type=195 _mode_color=" + packedColour(0x0000FF) +
            " adaptive_linetype=True description=blue one end_style=4 fill_style=73 index=2 join_style=5 "
            "linepattern_size=0.5 linetype=31 lineweight=10 localized_name=Blue name=Blue physical_pen_number=0 "
            "screen=100 virtual_pen_number=0\n"})
    EXPECT_NE(listed.find(part), std::string::npos) << part << "\n" << listed;
  // Searches the whole listing, so the deleted style may not remain under any number or in either
  // name.
  EXPECT_EQ(listed.find("Breit"), std::string::npos) << listed;
  TablePtr again(service()->open(windowsPath(folder() + "/named2.stb")));
  ASSERT_TRUE(again);
  ASSERT_EQ(again->styleCount(), 3);
  EXPECT_EQ(again->styleAt(2)->keyName(), L"Blue");
  // The style built in memory and the one read back have to agree in the whole record, including
  // fields that this test never set.
  EXPECT_EQ(std::memcmp(again->styleAt(2)->data(), blue->data(), sizeof(KvPlotStyleData)), 0);
}

}  // namespace
