// What a drawing keeps of itself beside its geometry: entities' plot style
// names with the dictionary of named plot styles, the summary information
// and the creation and update times; in memory, through undo-able objects,
// and in the drawing file as ezdxf reads it.
#include "PlotTestSupport.h"

#include <testing/Python.h>
#include <drawing/DbCurrentPlotStyle.h>
#include <drawing/DbPlaceHolder.h>
#include <drawing/DbRedo.h>
#include <drawing/DbSummaryInfo.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

class DrawingProperties : public PlotDrawingTest {
 protected:
  // A drawing with named plot styles and a line in model space.
  OdDbObjectId namedStylesLine(OdDbDatabase* database) {
    // Without this the drawing is colour-dependent and refuses plot style names. The call changes
    // the whole drawing, and some tests use this helper for that effect alone.
    database->setPSTYLEMODE(false);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // The id is returned and the line and model space close, so a test opens the line in the mode
    // it needs.
    return model->appendOdDbEntity(line);
  }

  // ezdxf's listing of the file (list_drawing_properties.py), line by line.
  std::vector<std::string> listed(const std::string& file) {
    const std::string out = path("listed.txt");
    // The paths stand in single quotes for the shell, so they must not contain one. The lister
    // macro has to be a string literal, because it is joined to its neighbours at compile time.
    // Standard output and errors go to separate files, which the next call overwrites.
    const int status = std::system((ztesting::python3() + " '" ZARN_PROPERTIES_LISTER "' '" + file + "' >'" + out +
                                    "' 2>'" + path("listed.err") + "'")
                                       .c_str());
    // system() gives a wait status and not the exit code, hence the two macros. The script's error
    // output becomes the failure message. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(path("listed.err"));
    std::vector<std::string> lines;
    std::istringstream text(zarnReadFile(out));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    // The whole line has to match, so a test must spell out each field and space of the listing.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// ---- plot style names ----

TEST_F(DrawingProperties, ADrawingWhosePlotStylesFollowTheColoursKeepsNoNames) {
  OdDbObjectId id = namedStylesLine(db);
  // The line is made while names are allowed and the drawing switched afterwards, so the entity's
  // answer is seen to follow the mode.
  db->setPSTYLEMODE(true);
  OdDbEntityPtr line = id.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(line->plotStyleName(), L"ByColor");
  EXPECT_EQ(line->setPlotStyleName(L"Thick"), eNotApplicable);
  OdDbLinePtr loose = OdDbLine::createObject();
  // An entity in no drawing has no mode and no style dictionary to ask, so it gets a different
  // error from the line above.
  EXPECT_EQ(loose->setPlotStyleName(L"Thick"), eNoDatabase);
  // Passing false only looks the dictionary up. Passing true would make it and spoil the check.
  EXPECT_TRUE(db->getPlotStyleNameDictionaryId(false).isNull()) << "nothing made";
}

// One row of the table: the name that is set, the result of setting it, and what is read back
// afterwards. The name set and the name read differ where the spelling is put right or the name is
// refused.
struct PlotStyleNameCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* label;
  const wchar_t* set;
  OdResult result;
  const wchar_t* name;
  OdDb::PlotStyleNameType type;
  // Whether the kind refers to a placeholder in the dictionary; by layer and by block do not.
  bool hasPlaceholder;
};

// The fixture already derives from the test class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class PlotStyleName : public DrawingProperties, public ::testing::WithParamInterface<PlotStyleNameCase> {};

TEST_P(PlotStyleName, IsSetByNameAndKeptAsItsKindAndPlaceholder) {
  const PlotStyleNameCase& c = GetParam();
  OdDbObjectId id = namedStylesLine(db);
  {
    OdDbEntityPtr line = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(line->plotStyleName(), L"ByLayer") << "the default";
    EXPECT_EQ(line->setPlotStyleName(c.set), c.result);
  }
  // Opened anew for reading, so the values come from the stored line. In the refused case they
  // have to be the default still.
  OdDbEntityPtr line = id.safeOpenObject();
  EXPECT_EQ(line->plotStyleName(), c.name);
  OdDbObjectId placeholder;
  EXPECT_EQ(line->getPlotStyleNameId(placeholder), c.type);
  EXPECT_EQ(!placeholder.isNull(), c.hasPlaceholder);
  if (c.hasPlaceholder) {
    // The link is checked both ways: the name leads to this placeholder, and the placeholder back
    // to the name.
    EXPECT_EQ(placeholder, oddbPlotStyleNameId(db, c.name, false));
    EXPECT_EQ(oddbPlotStyleNameOf(placeholder), c.name);
  }
}

// The kinds are recognised in any case and read back in their own spelling: "byblock" becomes
// ByBlock, without a placeholder. "Normal" is the dictionary's default name, yet setting it by
// name gives the by-id kind. The empty name is refused and the line stays ByLayer.
INSTANTIATE_TEST_SUITE_P(
    Names, PlotStyleName,
    ::testing::Values(
        PlotStyleNameCase{"NewName", L"Thick", eOk, L"Thick", OdDb::kPlotStyleNameById, true},
        PlotStyleNameCase{"TheDefault", L"Normal", eOk, L"Normal", OdDb::kPlotStyleNameById, true},
        PlotStyleNameCase{"ByBlock", L"byblock", eOk, L"ByBlock", OdDb::kPlotStyleNameByBlock, false},
        PlotStyleNameCase{"ByLayer", L"BYLAYER", eOk, L"ByLayer", OdDb::kPlotStyleNameByLayer, false},
        PlotStyleNameCase{"Empty", L"", eInvalidInput, L"ByLayer", OdDb::kPlotStyleNameByLayer, false}),
    [](const ::testing::TestParamInfo<PlotStyleNameCase>& info) { return std::string(info.param.label); });

TEST_F(DrawingProperties, ThePlotStyleDictionaryIsMadeWithItsNormalDefaultWhenAskedFor) {
  EXPECT_TRUE(db->getPlotStyleNameDictionaryId(false).isNull());
  const OdDbObjectId styles = db->getPlotStyleNameDictionaryId(true);
  ASSERT_FALSE(styles.isNull());
  // Once made, the dictionary is found without being asked to make it, and it is the same one.
  EXPECT_EQ(db->getPlotStyleNameDictionaryId(false), styles);
  OdDbDictionaryWithDefaultPtr dictionary = styles.safeOpenObject();
  // The single entry is Normal, which is also what the dictionary falls back on.
  EXPECT_EQ(dictionary->numEntries(), 1u);
  EXPECT_EQ(oddbPlotStyleNameOf(dictionary->defaultId()), L"Normal");
}

TEST_F(DrawingProperties, SettingAPlaceholderByIdWantsOneOfTheSameDrawing) {
  OdDbObjectId id = namedStylesLine(db);
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  other->setPSTYLEMODE(false);
  // A proper placeholder, made on request, but in the other drawing; only its owner is wrong for
  // the line below.
  const OdDbObjectId foreign = oddbPlotStyleNameId(other, L"Thin", true);
  OdDbEntityPtr line = id.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(line->setPlotStyleName(OdDb::kPlotStyleNameById, foreign), eInvalidInput);
  // This id is of the right drawing but names a layer, so the kind of object is checked as well as
  // its drawing.
  EXPECT_EQ(line->setPlotStyleName(OdDb::kPlotStyleNameById, db->getLayerZeroId()), eInvalidInput);
  // This kind needs no id. Reading it back gives the placeholder of the dictionary's default, so
  // the line's name is Normal while its kind stays apart from by id.
  EXPECT_EQ(line->setPlotStyleName(OdDb::kPlotStyleNameIsDictDefault), eOk);
  OdDbObjectId placeholder;
  EXPECT_EQ(line->getPlotStyleNameId(placeholder), OdDb::kPlotStyleNameIsDictDefault);
  EXPECT_EQ(oddbPlotStyleNameOf(placeholder), L"Normal");
  EXPECT_EQ(line->plotStyleName(), L"Normal");
}

TEST_F(DrawingProperties, UndoTakesAPlotStyleNameBack) {
  OdDbObjectId id = namedStylesLine(db);
  // The record starts after the line was added, so undo takes back the name and not the line.
  db->startUndoRecord();
  {
    OdDbEntityPtr line = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(line->setPlotStyleName(L"Thick"), eOk);
  }
  db->undo();
  OdDbEntityPtr line = id.safeOpenObject();
  EXPECT_EQ(line->plotStyleName(), L"ByLayer");
}

TEST_F(DrawingProperties, PlotStyleNamesComeBackFromTheFileAndEzdxfReadsThem) {
  const OdDbObjectId thick = namedStylesLine(db);
  const OdDbObjectId byBlock = namedStylesLine(db);
  const OdDbObjectId plain = namedStylesLine(db);
  // The temporary pointer closes the line at the end of the statement, so nothing is open when the
  // file is written.
  OdDbEntityPtr(thick.safeOpenObject(OdDb::kForWrite))->setPlotStyleName(L"Thick");
  OdDbEntityPtr(byBlock.safeOpenObject(OdDb::kForWrite))->setPlotStyleName(L"ByBlock");
  db->writeFile(wide(path("styles.dxf")));

  const std::vector<std::string> lines = listed(path("styles.dxf"));
  // The listing gives the handle, the number of the kind and the style's name. Here 3 is by id, 1
  // by block and 0 by layer; the last two have no name and show a dash.
  EXPECT_TRUE(has(lines, "style " + narrow(thick.getHandle().ascii()) + " 3 Thick"));
  EXPECT_TRUE(has(lines, "style " + narrow(byBlock.getHandle().ascii()) + " 1 -"));
  EXPECT_TRUE(has(lines, "style " + narrow(plain.getHandle().ascii()) + " 0 -"));
  EXPECT_TRUE(has(lines, "default Normal"));

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("styles.dxf")));
  // Keyed by handle, because object ids differ between the two drawings while the file keeps the
  // handles.
  std::map<std::string, std::string> names;
  OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    names[narrow(it->objectId().getHandle().ascii())] = narrow(OdDbEntityPtr(it->entity())->plotStyleName());
  // A handle missing from the map yields an empty string, which fails the comparison instead of
  // stopping the test.
  EXPECT_EQ(names[narrow(thick.getHandle().ascii())], "Thick");
  EXPECT_EQ(names[narrow(byBlock.getHandle().ascii())], "ByBlock");
  EXPECT_EQ(names[narrow(plain.getHandle().ascii())], "ByLayer");
  // Model space would still count as open in the next check.
  model.release();
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// The plot style of new entities: taken by an entity's defaults, kept in
// the header as $CEPSNTYPE and $CEPSNID, and read back.
TEST_F(DrawingProperties, NewEntitiesTakeTheCurrentPlotStyleWhichTheFileKeeps) {
  // Called to switch the drawing to named plot styles; the line it adds is not used.
  namedStylesLine(db);
  const OdDbObjectId thick = oddbPlotStyleNameId(db, L"Thick", true);
  // The by-id kind needs a placeholder, so a null id is refused.
  EXPECT_EQ(oddbSetCurrentPlotStyle(db, OdDb::kPlotStyleNameById, OdDbObjectId()), eInvalidInput);
  ASSERT_EQ(oddbSetCurrentPlotStyle(db, OdDb::kPlotStyleNameById, thick), eOk);
  OdDbLinePtr line = OdDbLine::createObject();
  // The defaults are where the line takes up the current plot style, so this must come after the
  // style was set.
  line->setDatabaseDefaults(db);
  OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
  EXPECT_EQ(line->plotStyleName(), L"Thick");
  line.release();
  db->writeFile(wide(path("current.dxf")));
  const std::string header = zarnReadFile(path("current.dxf"));
  // The two header variables have to follow each other: group 380 with 3, the by-id kind, then
  // group 390 with the placeholder's handle. The text is searched directly, so the spaces and line
  // ends count too.
  EXPECT_NE(header.find("$CEPSNTYPE\n380\n3\n  9\n$CEPSNID\n390\n" + narrow(thick.getHandle().ascii()) + "\n"),
            std::string::npos);

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("current.dxf")));
  OdDbObjectId placeholder;
  EXPECT_EQ(oddbCurrentPlotStyle(read.get(), placeholder), OdDb::kPlotStyleNameById);
  EXPECT_EQ(oddbPlotStyleNameOf(placeholder), L"Thick");
  ASSERT_EQ(oddbSetCurrentPlotStyle(read.get(), OdDb::kPlotStyleNameByBlock), eOk);
  EXPECT_EQ(oddbCurrentPlotStyle(read.get(), placeholder), OdDb::kPlotStyleNameByBlock);
  // The placeholder still held "Thick" from the call before, so this also shows that the function
  // clears it for a kind without one.
  EXPECT_TRUE(placeholder.isNull());
}

// The current plot style is a change of the drawing like a header
// variable's: undo takes it back, redo puts it back, and an undo record
// that set it to what it was changes nothing.
TEST_F(DrawingProperties, UndoAndRedoTakeTheCurrentPlotStyleBackAndForth) {
  namedStylesLine(db);
  // Made before the undo record starts, so undo leaves the placeholder alone and the same id can
  // be compared after the redo.
  const OdDbObjectId thick = oddbPlotStyleNameId(db, L"Thick", true);
  db->startUndoRecord();
  ASSERT_EQ(oddbSetCurrentPlotStyle(db, OdDb::kPlotStyleNameById, thick), eOk);
  db->undo();
  OdDbObjectId placeholder;
  // By layer is what a drawing has before a current plot style is set.
  EXPECT_EQ(oddbCurrentPlotStyle(db, placeholder), OdDb::kPlotStyleNameByLayer);
  ASSERT_TRUE(oddbRedo(db));
  EXPECT_EQ(oddbCurrentPlotStyle(db, placeholder), OdDb::kPlotStyleNameById);
  EXPECT_EQ(placeholder, thick);

  db->startUndoRecord();
  // Within one record the style goes to by block and back to Thick. Undo has to return to the
  // state at the start of the record, which was Thick, and not to the by-block step between.
  ASSERT_EQ(oddbSetCurrentPlotStyle(db, OdDb::kPlotStyleNameByBlock), eOk);
  ASSERT_EQ(oddbSetCurrentPlotStyle(db, OdDb::kPlotStyleNameById, thick), eOk);
  db->undo();
  EXPECT_EQ(oddbCurrentPlotStyle(db, placeholder), OdDb::kPlotStyleNameById) << "as before the record";
  EXPECT_EQ(db->numOpenObjects(), 0);
}

// ---- summary information ----

OdDbDatabaseSummaryInfo sampleSummary(int customEntries) {
  OdDbDatabaseSummaryInfo info;
  info.title = L"Gear box";
  info.subject = L"Assembly";
  // Characters beyond ASCII, so that the file's encoding of text is tried as well.
  info.author = L"张三";
  info.keywords = L"gear; box";
  info.comments = L"Revised = twice";
  // The values contain an equals sign themselves. An entry is stored as key=value, so "Key0=v=0"
  // has to be split at the first sign to give "Key0" and "v=0" again.
  for (int i = 0; i < customEntries; ++i)
    info.customEntries.append(OdDbSummaryEntry{OdString().format(L"Key%d", i), OdString().format(L"v=%d", i)});
  return info;
}

void expectSameSummary(const OdDbDatabaseSummaryInfo& got, const OdDbDatabaseSummaryInfo& want) {
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.subject, want.subject);
  EXPECT_EQ(got.author, want.author);
  EXPECT_EQ(got.keywords, want.keywords);
  EXPECT_EQ(got.comments, want.comments);
  // The loop indexes both lists by one count, so different sizes must end the comparison. ASSERT
  // leaves only this function; the calling test goes on.
  ASSERT_EQ(got.customEntries.size(), want.customEntries.size());
  for (unsigned i = 0; i < got.customEntries.size(); ++i) {
    EXPECT_EQ(got.customEntries[i].key, want.customEntries[i].key);
    EXPECT_EQ(got.customEntries[i].value, want.customEntries[i].value);
  }
}

TEST_F(DrawingProperties, ANewDrawingHasAnEmptySummary) {
  const OdDbDatabaseSummaryInfo info = oddbGetSummaryInfo(db);
  EXPECT_TRUE(info.title.isEmpty());
  EXPECT_TRUE(info.customEntries.empty());
  // Reading from no drawing gives an empty summary, while writing to none is an error.
  EXPECT_TRUE(oddbGetSummaryInfo(nullptr).title.isEmpty());
  EXPECT_EQ(oddbPutSummaryInfo(nullptr, sampleSummary(0)), eNoDatabase);
}

// The parameter is the number of custom entries.
class SummaryRoundTrip : public DrawingProperties, public ::testing::WithParamInterface<int> {};

TEST_P(SummaryRoundTrip, ComesBackFromTheFileWithItsCustomEntriesInOrder) {
  const OdDbDatabaseSummaryInfo info = sampleSummary(GetParam());
  ASSERT_EQ(oddbPutSummaryInfo(db, info), eOk);
  // Compared in memory first, so that a failure only in the second comparison points to the file.
  expectSameSummary(oddbGetSummaryInfo(db), info);
  OdDbDatabasePtr read = reopen(db, "summary.dxf");
  expectSameSummary(oddbGetSummaryInfo(read), info);

  const std::vector<std::string> lines = listed(path("summary.dxf"));
  // Group 1 holds the record's marker, 2 the title, 7 the keywords and 300 a custom entry as
  // key=value.
  EXPECT_TRUE(has(lines, "prop 1 DWGPROPS COOKIE"));
  EXPECT_TRUE(has(lines, "prop 2 Gear box"));
  EXPECT_TRUE(has(lines, "prop 7 gear; box"));
  if (GetParam() > 0) { EXPECT_TRUE(has(lines, "prop 300 Key0=v=0")); }
}

// None, one and twelve. With twelve, Key10 and Key11 would come before Key2 if the entries were
// sorted as text, so a lost order would show.
INSTANTIATE_TEST_SUITE_P(CustomEntries, SummaryRoundTrip, ::testing::Values(0, 1, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Entries";
                         });

TEST_F(DrawingProperties, ACustomKeyThatCannotBeReadBackIsRefusedAndNothingChanges) {
  ASSERT_EQ(oddbPutSummaryInfo(db, sampleSummary(1)), eOk);
  // An empty key, and one with the separator in it: "a=b" with the value "x" would be stored as
  // "a=b=x" and read back as the key "a".
  for (const wchar_t* key : {L"", L"a=b"}) {
    OdDbDatabaseSummaryInfo bad = sampleSummary(0);
    // The title is valid, so it would be stored if the function wrote field by field. The check at
    // the end shows that a refusal leaves the whole summary as it was.
    bad.title = L"lost";
    bad.customEntries.append(OdDbSummaryEntry{key, L"x"});
    EXPECT_EQ(oddbPutSummaryInfo(db, bad), eInvalidInput);
  }
  expectSameSummary(oddbGetSummaryInfo(db), sampleSummary(1));
}

TEST_F(DrawingProperties, TheRecordsOtherGroupsStayAsTheyWere) {
  // A record as another program wrote it: last saved by, editing time, hyperlink base.
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  // The arguments are pairs of group code and value, closed by the 0. Group 1 occurs twice, as the
  // marker and as the hyperlink base, so only position tells the two apart. The 1.5 has to be a
  // floating-point number, as group 40 is read from the argument list as one.
  resbuf* chain = odutBuildList(1, L"DWGPROPS COOKIE", 2, L"Old title", 8, L"someone", 40, 1.5, 1, L"http://base", 300,
                                L"Old=1", 0);
  ASSERT_EQ(record->setFromRbChain(chain, db), eOk);
  // The record does not take over the chain, so it is released here; the chain read back further
  // down is released in the same way.
  odutRelRb(chain);
  {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    ASSERT_EQ(named->setAt(L"DWGPROPS", record, id), eOk);
  }
  // Closed before the summary functions open the same record.
  record.release();
  EXPECT_EQ(oddbGetSummaryInfo(db).title, L"Old title");
  ASSERT_EQ(oddbPutSummaryInfo(db, sampleSummary(1)), eOk);
  expectSameSummary(oddbGetSummaryInfo(db), sampleSummary(1));

  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  OdDbXrecordPtr kept = named->getAt(L"DWGPROPS").safeOpenObject();
  std::vector<int> codes;
  resbuf* items = kept->rbChain();
  for (const resbuf* item = items; item; item = item->rbnext) codes.push_back(item->restype);
  odutRelRb(items);
  // The groups of the summary come first, with the single new custom entry at 300. Then follow the
  // ones it does not know, 8, 40 and the second 1, in their old order.
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 6, 7, 300, 8, 40, 1})) << "the old custom entry replaced";
}

TEST_F(DrawingProperties, UndoTakesTheSummaryBack) {
  // Set before the undo record starts, so undo has to come back to this summary and not to an
  // empty one.
  ASSERT_EQ(oddbPutSummaryInfo(db, sampleSummary(1)), eOk);
  db->startUndoRecord();
  // The change drops the custom entry as well as replacing the title, so undo has to restore both.
  OdDbDatabaseSummaryInfo changed = sampleSummary(0);
  changed.title = L"Changed";
  ASSERT_EQ(oddbPutSummaryInfo(db, changed), eOk);
  db->undo();
  expectSameSummary(oddbGetSummaryInfo(db), sampleSummary(1));
}

// ---- times ----

TEST_F(DrawingProperties, TheTimesComeBackFromTheFileToTheSecond) {
  const std::time_t created = 1709647629;  // 2024-03-05 14:07:09 UTC
  const std::time_t updated = 1764493201;  // 2025-11-30 09:00:01 UTC
  oddbSetDrawingTimes(db, created, updated);
  OdDbDatabasePtr read = reopen(db, "times.dxf");
  EXPECT_EQ(oddbDrawingCreated(read), created);
  EXPECT_EQ(oddbDrawingUpdated(read), updated);

  // The universal Julian days, as ezdxf reads them.
  double ucreated = 0, uupdated = 0;
  // The start values of zero make the checks fail if the listing lacks a line. The 9 is the length
  // of the prefix with its space.
  for (const std::string& line : listed(path("times.dxf"))) {
    if (line.rfind("ucreated ", 0) == 0) ucreated = std::stod(line.substr(9));
    if (line.rfind("uupdated ", 0) == 0) uupdated = std::stod(line.substr(9));
  }
  // Julian day 2440587.5 is the start of 1970 in UTC, and a day has 86400 seconds. The creation
  // time is 19787.588299 days after it, which gives 2460375.088299. The tolerance of 1e-6 days is
  // under a tenth of a second.
  EXPECT_NEAR(ucreated, 2440587.5 + created / 86400.0, 1e-6);
  EXPECT_NEAR(uupdated, 2440587.5 + updated / 86400.0, 1e-6);
}

// Another writer's local times are its zone's: a drawing made in Berlin
// (an hour east) and opened where it is eight hours east keeps them as
// written, while a time set anew is local here.
TEST_F(DrawingProperties, TheLocalTimesKeepTheZoneTheFileGaveThem) {
  // Sets the time zone for the rest of the test and puts the old one back in its destructor, which
  // also runs when an ASSERT leaves early. The zone belongs to the whole process, so without this
  // later tests would inherit it.
  struct Zone {
    // The old value is copied into a string, because the text getenv points to may change with the
    // next setenv.
    explicit Zone(const char* zone) : old(std::getenv("TZ") ? std::getenv("TZ") : "") {
      setenv("TZ", zone, 1);
      // Makes the C library take up the changed variable.
      tzset();
    }
    ~Zone() {
      if (old.empty())
        unsetenv("TZ");
      else
        setenv("TZ", old.c_str(), 1);
      tzset();
    }
    std::string old;
  } shanghai("Asia/Shanghai");
  // 2024-03-05 13:07:09 and 2025-11-30 09:00:01 UTC, local an hour later.
  const double created = 2440587.5 + 1709644029 / 86400.0, updated = 2440587.5 + 1764493201 / 86400.0;
  const double hour = 1.0 / 24.0;
  char header[512];
  // The local times are the universal ones plus an hour. Ten decimals of a day are far finer than
  // a second, which is about 0.0000116 days.
  std::snprintf(header, sizeof header,
                "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$TDCREATE\n 40\n%.10f\n"
                "  9\n$TDUCREATE\n 40\n%.10f\n  9\n$TDUPDATE\n 40\n%.10f\n  9\n$TDUUPDATE\n 40\n%.10f\n"
                "  0\nENDSEC\n",
                created + hour, created, updated + hour, updated);
  ASSERT_TRUE(zarnWriteFile(path("berlin.dxf"), std::string(header) +
                                                    "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n"
                                                    " 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n"));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("berlin.dxf")));
  // The moment comes from the universal variable, so neither the file's zone nor the one set here
  // shifts it.
  EXPECT_EQ(oddbDrawingCreated(read), 1709644029);
  const auto days = [this](const std::string& file) {
    std::map<std::string, double> found;
    for (const std::string& line : listed(file)) {
      const size_t space = line.find(' ');
      // "created " is also found inside "ucreated ", so the two tests pick up four names: the
      // local and the universal time of each kind.
      if (line.find("created ") != std::string::npos || line.find("updated ") != std::string::npos)
        found[line.substr(0, space)] = std::stod(line.substr(space + 1));
    }
    return found;
  };
  // Saved without a change of the times. Were the local ones worked out again here, they would be
  // eight hours ahead instead of one.
  read->writeFile(wide(path("saved.dxf")));
  const std::map<std::string, double> expected = {
      {"created", created + hour}, {"ucreated", created}, {"updated", updated + hour}, {"uupdated", updated}};
  const std::map<std::string, double> saved = days(path("saved.dxf"));
  // Four values are needed before at() is used, which throws for a missing name.
  ASSERT_EQ(saved.size(), 4u);
  for (const auto& [name, day] : expected)
    EXPECT_NEAR(saved.at(name), day, 1e-7) << name;

  // The creation time set anew: here, eight hours east; the update time
  // stays in the file's zone.
  oddbSetDrawingTimes(read, 1709644029 + 60, 1764493201);
  read->writeFile(wide(path("changed.dxf")));
  const std::map<std::string, double> changed = days(path("changed.dxf"));
  ASSERT_EQ(changed.size(), 4u);
  // The minute is 60/86400 of a day, and the distance to universal time is now eight hours instead
  // of the file's one.
  EXPECT_NEAR(changed.at("created"), created + (60.0 / 86400.0) + 8 * hour, 1e-7);
  EXPECT_NEAR(changed.at("updated"), updated + hour, 1e-7);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(DrawingProperties, AFileWithOnlyTheLocalTimesGivesThem) {
  const std::time_t created = 1709647629;
  oddbSetDrawingTimes(db, created, created + 60);
  db->writeFile(wide(path("local.dxf")));
  // Take the universal variables out: the local ones remain.
  std::string text = zarnReadFile(path("local.dxf"));
  for (const std::string name : {"$TDUCREATE", "$TDUUPDATE"}) {
    const size_t at = text.find(name);
    ASSERT_NE(at, std::string::npos);
    // A variable starts at the line with group code 9 before its name. It has to go with the rest,
    // or the pairs of code and value would no longer match up.
    const size_t start = text.rfind("  9\n", at);
    // The variable ends at the next one, or at the end of the section if it is the last. A search
    // without a hit gives npos, the largest value, so the smaller of the two is the one found.
    const size_t next = std::min(text.find("  9\n", at), text.find("  0\n", at));
    text.erase(start, next - start);
  }
  ASSERT_TRUE(zarnWriteFile(path("local.dxf"), text));
  OdDbDatabasePtr read;
  try {
    // A file the reader rejects should fail with the reader's own description, which the catch
    // below puts in the message.
    read = oddbHostApplicationServices()->readFile(wide(path("local.dxf")));
  } catch (const OdError& error) {
    FAIL() << narrow(error.description());
  }
  // The local times were written and are read in the same zone, so turning them back into
  // universal time gives the same seconds.
  EXPECT_EQ(oddbDrawingCreated(read), created);
  EXPECT_EQ(oddbDrawingUpdated(read), created + 60);
}

}  // namespace
