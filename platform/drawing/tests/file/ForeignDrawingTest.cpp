// Drawings as other programs write them (tests/file/data/foreign): each
// way of writing in a small hand-written file, and ezdxf's drawings of every
// release it writes. Each opens with every entity and its properties,
// says what it repaired or left out, and saved, reads back as ezdxf read
// it; our own copy needs no repair and saves to the same text again.
#include "DrawingFileTestSupport.h"

#include <testing/TestLanguage.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbCircle.h>
#include <drawing/DbRegion.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbDimension.h>
#include <drawing/DbGroup.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLine.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbText.h>
#include <drawing/DbHelix.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbMText.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbIdMapping.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbTextStyleTable.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <regex>
#include <sstream>
#include <tuple>

namespace {

const std::string kForeign = ZARN_DXF_FIXTURES "/foreign";

class ForeignDrawingTest : public DrawingFileTest {
 protected:
  // ezdxf's listing of the drawing (list_properties.py), a line each.
  std::vector<std::string> ezdxfListing(const std::string& file, bool withHandles) {
    const ScriptRun run = runScript(kForeign + "/list_properties.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << file << ": " << run.err;
    std::vector<std::string> lines;
    std::istringstream text(run.out);
    for (std::string line; std::getline(text, line);) {
      // "LINE 2A in ..." without its handle: "LINE in ...".
      if (!withHandles)
        line = std::regex_replace(line, std::regex("^(\\S+) \\S+ in "), "$1 in ");
      lines.push_back(line);
    }
    return lines;
  }

  // What a lister of data/foreign prints of the drawing.
  std::string listedBy(const std::string& lister, const std::string& drawing) {
    const ScriptRun run = runScript(kForeign + "/" + lister, "'" + drawing + "'");
    EXPECT_EQ(run.exitCode, 0) << lister << " " << drawing << ": " << run.err;
    return run.out;
  }

  static std::string joinedRepairs(const OdDbDatabase* database) {
    std::string text;
    for (const OdString& line : oddbFileRepairs(database))
      text += zarnToUtf8(line.str()) + "\n";
    return text;
  }

  // The drawing read, saved, read and saved again: the second reading
  // needs no repair and the two saves are the same text. The first save.
  std::string savedTwice(OdDbDatabase* read) {
    read->writeFile(wide(path("saved.dxf")));
    OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
    EXPECT_EQ(joinedRepairs(again), "");
    again->writeFile(wide(path("again.dxf")));
    const std::string saved = zarnReadFile(path("saved.dxf"));
    EXPECT_EQ(zarnReadFile(path("again.dxf")), saved);
    EXPECT_EQ(again->numOpenObjects(), 0);
    return path("saved.dxf");
  }
};

OdDbObjectId recordIn(const OdDbObjectId& tableId, const wchar_t* name) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  return table->getAt(name);
}

std::vector<OdDbObjectId> entitiesIn(const OdDbObjectId& blockId) {
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

struct ForeignDrawing {
  const char* file;
  // ezdxf's listing of our copy, without handles.
  std::vector<std::string> entities;
  // What the opening lines say (each a part of them); a drawing read as
  // it stood says nothing.
  std::vector<std::string> said;
  // What else the way of writing must leave right.
  std::function<void(OdDbDatabase*)> check;
};

// The properties every entity of the files has (thickness and
// transparency after them where the kind has them).
const std::string kAll = "layer=Walls color=rgb:FF8000 linetype=DASHED lineweight=35";
const std::string kRelease12 = "layer=WALLS color=1 linetype=DASHED lineweight=-1";
const std::string kThick = " thickness=2.5 transparency=33554560";
const std::string kThin = " thickness=0.0 transparency=33554560";
const std::string kOld = " thickness=2.5 transparency=None";

// The forms writers give numbers, codes and lines (lexical_forms*.dxf): a
// comment first, codes with leading spaces or zeros ("010", "0"), reals
// as "1.", ".5", "1e3", "+2", "-0.", whole numbers as reals ("1.0", " 2.0"),
// trailing spaces, and no end marker after the last section; the same
// file with lines ended by carriage returns alone, and with carriage
// returns and line feeds after a byte-order mark.
const std::string kPlain = " linetype=BYLAYER lineweight=-1 thickness=0.0 transparency=None";
// A layer name longer than a new record may take.
const std::string kLongLayer = [] {
  std::string name = "Long";
  for (int i = 0; i < 30; ++i)
    name += "-0123456789";
  return name;
}();
const std::string kBookColoured = " in *MODEL_SPACE layer=Walls color=rgb:FF8000 book=RAL CLASSIC$RAL 2004" + kPlain;
const std::vector<std::string> kLexicalEntities = {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain,
                                                   "TEXT in *MODEL_SPACE layer=Walls color=256" + kPlain,
                                                   "CIRCLE in *MODEL_SPACE layer=Walls color=2" + kPlain};

void checkLexicalForms(OdDbDatabase* read) {
  const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
  ASSERT_EQ(model.size(), 3u);
  OdDbLinePtr line = model[0].safeOpenObject();
  EXPECT_EQ(line->startPoint(), OdGePoint3d(1.0, 0.5, 0.0));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(1000.0, 2.0, 0.0));
  OdDbTextPtr text = model[1].safeOpenObject();
  EXPECT_EQ(text->textString(), OdString(L"Door 7  "));  // spaces kept in a text, not in numbers
  EXPECT_EQ(text->horizontalMode(), OdDb::kTextCenter);
  EXPECT_EQ(text->position(), OdGePoint3d(2.5, 3.0, 0.0));
  EXPECT_EQ(text->height(), 1.0);
  OdDbCirclePtr circle = model[2].safeOpenObject();
  EXPECT_EQ(circle->colorIndex(), 2);
  EXPECT_EQ(circle->radius(), 2.5);
  OdDbLayerTableRecordPtr walls = recordIn(read->getLayerTableId(), L"Walls").safeOpenObject();
  EXPECT_EQ(walls->color().colorIndex(), 3);
}

// Text in the code page the header names, with \U+ and \M+ escapes
// (codepage_*.dxf), and in UTF-8 from release 2007 on, whatever the header
// names, \U+ escapes still read: a layer, a text and a multiline text each.
std::function<void(OdDbDatabase*)> textsAre(const wchar_t* layer, const wchar_t* text, const wchar_t* contents) {
  return [=](OdDbDatabase* read) {
    const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
    ASSERT_EQ(model.size(), 2u);
    OdDbTextPtr single = model[0].safeOpenObject();
    EXPECT_EQ(single->textString(), OdString(text));
    EXPECT_EQ(single->layer(), OdString(layer));
    OdDbMTextPtr multiline = model[1].safeOpenObject();
    EXPECT_EQ(multiline->contents(), OdString(contents));
    OdDbLayerTableRecordPtr record = single->layerId().safeOpenObject();
    EXPECT_EQ(record->color().colorIndex(), 1);
  };
}

std::vector<std::string> textEntities(const std::string& layer) {
  const std::string properties = " in *MODEL_SPACE layer=" + layer + " color=256" + kPlain;
  return {"TEXT" + properties, "MTEXT" + properties};
}

// Each space's layout is the file's, with its page setup, and names the
// record made for the space's BLOCK.
void checkLayoutsOfMadeRecords(OdDbDatabase* read) {
  const std::pair<OdDbObjectId, const wchar_t*> spaces[] = {{read->getModelSpaceId(), L"Sheet A"},
                                                           {read->getPaperSpaceId(), L"Sheet B"}};
  for (const auto& [blockId, setup] : spaces) {
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    OdDbLayoutPtr layout = block->getLayoutId().safeOpenObject();
    EXPECT_EQ(layout->getBlockTableRecordId(), blockId);
    EXPECT_EQ(layout->getPlotSettingsName(), OdString(setup));
  }
  OdDbDictionaryPtr layouts = read->getLayoutDictionaryId().safeOpenObject();
  EXPECT_EQ(layouts->numEntries(), 2u);
}

const ForeignDrawing kDrawings[] = {
    {"lexical_forms.dxf", kLexicalEntities, {"the end marker EOF"}, checkLexicalForms},
    {"lexical_forms_cr.dxf", kLexicalEntities, {"the end marker EOF"}, checkLexicalForms},
    {"lexical_forms_crlf_bom.dxf", kLexicalEntities, {"the end marker EOF"}, checkLexicalForms},
    // Handles as careless writers give them: $HANDSEED below the handles
    // used, a handle used twice, handle 0, none; no owners, no OBJECTS, a
    // BLOCK_RECORD table without the block's record, no layer 0; an entity
    // on a layer the table lacks and one on a layer without a name.
    // Handles in lower case, as some writers give them, name the same
    // objects as in capitals: the group's members, its dictionary.
    {"handles_lower_case.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       OdDbGroupPtr group = read->getOdDbObjectId(OdDbHandle(L"3B")).safeOpenObject();
       EXPECT_EQ(group->name(), OdString(L"PAIR"));
       OdDbObjectIdArray members;
       group->allEntityIds(members);
       ASSERT_EQ(members.length(), 2u);
       EXPECT_EQ(members[0].getHandle(), OdDbHandle(L"2F"));
       EXPECT_EQ(members[1].getHandle(), OdDbHandle(L"2E"));
       OdDbEntityPtr line = members[0].safeOpenObject();
       EXPECT_EQ(line->layerId().getHandle(), OdDbHandle(L"1A"));
     }},
    // A handle among a table's or an entity's own groups (after its
    // marker), as some writers put it, is the object's: the group still
    // names the entity.
    {"handle_after_entity_marker.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       for (const OdString& line : oddbFileRepairs(read))
         EXPECT_EQ(zarnToUtf8(line.str()).find("given"), std::string::npos) << zarnToUtf8(line.str());
       OdDbGroupPtr group = read->getOdDbObjectId(OdDbHandle(L"3B")).safeOpenObject();
       OdDbObjectIdArray members;
       group->allEntityIds(members);
       ASSERT_EQ(members.length(), 2u);
       EXPECT_EQ(members[0].getHandle(), OdDbHandle(L"2F"));
       OdDbEntityPtr line = members[0].safeOpenObject();
       EXPECT_EQ(line->layerId().getHandle(), OdDbHandle(L"1A"));
       EXPECT_EQ(read->getLayerTableId().getHandle(), OdDbHandle(L"2"));
     }},
    // Further on, among the class's groups after a second marker (a layer
    // record, a line, a kept wipeout and table), or in 105 (a circle whose
    // entity part follows its own): each keeps its handle, which the group
    // names, and a kept entity does not write it again.
    {"handles_among_class_groups.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain, "WIPEOUT in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "ACAD_TABLE in *MODEL_SPACE layer=0 color=256" + kPlain, "CIRCLE in *MODEL_SPACE layer=Walls color=3" + kPlain,
      "LINE in *T1 layer=0 color=256" + kPlain},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       for (const OdString& line : oddbFileRepairs(read))
         EXPECT_EQ(zarnToUtf8(line.str()).find("given"), std::string::npos) << zarnToUtf8(line.str());
       OdDbGroupPtr group = read->getOdDbObjectId(OdDbHandle(L"3B")).safeOpenObject();
       OdDbObjectIdArray members;
       group->allEntityIds(members);
       ASSERT_EQ(members.length(), 4u);
       const wchar_t* handles[] = {L"2F", L"30", L"31", L"32"};
       for (unsigned i = 0; i < 4; ++i) {
         EXPECT_EQ(members[i].getHandle(), OdDbHandle(handles[i]));
         OdDbEntityPtr entity = members[i].safeOpenObject();
         EXPECT_EQ(entity->layerId().getHandle(), OdDbHandle(L"1A"));
         EXPECT_EQ(entity->ownerId(), read->getModelSpaceId());
       }
       const std::string file = ::testing::TempDir() + "zarn_handles_among_class_groups.dxf";
       read->writeFile(OdString(file.c_str()));
       const std::string saved = zarnReadFile(file);
       std::remove(file.c_str());
       for (const char* handle : {"\n  5\n2F\n", "\n  5\n30\n", "\n  5\n31\n", "\n  5\n32\n", "\n  5\n1A\n"}) {
         const size_t at = saved.find(handle);
         EXPECT_NE(at, std::string::npos) << handle;
         EXPECT_EQ(saved.find(handle, at + 1), std::string::npos) << handle;
       }
     }},
    // A dimension style's handle in 5, before its markers, as some writers
    // give it rather than in 105: the style is read under it, not left out
    // (its 5 is an arrowhead block's name only in release 12, which has no
    // markers), and the dimension keeps it.
    {"dimension_style_handle_in_5.dxf",
     {"DIMENSION in *MODEL_SPACE layer=0 color=256" + kPlain},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       for (const OdString& line : oddbFileRepairs(read))
         EXPECT_EQ(zarnToUtf8(line.str()).find("given"), std::string::npos) << zarnToUtf8(line.str());
       OdDbDimStyleTableRecordPtr narrow = recordIn(read->getDimStyleTableId(), L"Narrow").safeOpenObject();
       EXPECT_EQ(narrow->objectId().getHandle(), OdDbHandle(L"2B"));
       EXPECT_EQ(narrow->dimasz(), 0.18);
       EXPECT_EQ(narrow->dimtxt(), 0.2);
       EXPECT_TRUE(narrow->dimblk().isNull());
       OdDbDimensionPtr dimension = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
       EXPECT_EQ(dimension->dimensionStyle(), narrow->objectId());
     }},
    // Orders other writers give: a header variable twice (the last holds,
    // as other readers take it), a table without its count, a circle in
    // ENTITIES whose owner is paper space's record though no 67 says so, a
    // BLOCK named in other letters' case than its record.
    {"odd_orders.dxf",
     {"LINE in DOOR layer=Walls color=256" + kPlain, "INSERT in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "CIRCLE in *PAPER_SPACE layer=Walls color=256" + kPlain},
     {"the layouts Model, Layout1."},
     [](OdDbDatabase* read) {
       EXPECT_EQ(read->getINSUNITS(), OdDb::kUnitsMeters);
       const std::vector<OdDbObjectId> paper = entitiesIn(read->getPaperSpaceId());
       ASSERT_EQ(paper.size(), 1u);
       EXPECT_EQ(paper[0].getHandle(), OdDbHandle(L"31"));
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 1u);
       OdDbBlockReferencePtr door = model[0].safeOpenObject();
       EXPECT_EQ(door->blockTableRecord().getHandle(), OdDbHandle(L"20"));
       EXPECT_EQ(entitiesIn(door->blockTableRecord()).size(), 1u);
       OdDbLayerTablePtr layers = read->getLayerTableId().safeOpenObject();
       EXPECT_TRUE(layers->has(L"Walls"));
     }},
    {"handles_odd.dxf",
     {"CIRCLE in LAMP layer=Fixtures color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "INSERT in *MODEL_SPACE layer=Fixtures color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "CIRCLE in *MODEL_SPACE layer=0 color=256" + kPlain, "TEXT in *MODEL_SPACE layer=Notes color=256" + kPlain},
     {"3 objects given handles", "the block record LAMP", "the layer Notes."},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 5u);
       EXPECT_EQ(model[0].getHandle(), OdDbHandle(L"60"));
       EXPECT_EQ(model[3].getHandle(), OdDbHandle(L"61"));
       // The second 60, the 0 and the text without one take handles above
       // every handle of the file, and the seed follows them.
       for (const size_t made : {1u, 2u, 4u}) {
         EXPECT_GT(static_cast<OdUInt64>(model[made].getHandle()), 0x61u) << made;
         EXPECT_GT(static_cast<OdUInt64>(read->handseed()), static_cast<OdUInt64>(model[made].getHandle()));
       }
       OdDbEntityPtr unnamed = model[2].safeOpenObject();
       EXPECT_EQ(unnamed->layerId(), recordIn(read->getLayerTableId(), L"0"));
       OdDbLayerTableRecordPtr fixtures = recordIn(read->getLayerTableId(), L"Fixtures").safeOpenObject();
       EXPECT_TRUE(fixtures->isOff());
       EXPECT_EQ(fixtures->color().colorIndex(), 5);
       OdDbBlockReferencePtr lamp = model[3].safeOpenObject();
       EXPECT_EQ(entitiesIn(lamp->blockTableRecord()).size(), 1u);
     }},
    // The TABLES section after the entities: the layer 0, model space's
    // record and the linetypes the reader made for the entities take what
    // the file gives them later; nothing is dropped.
    {"tables_after_entities.dxf",
     {"LINE in *MODEL_SPACE layer=0 color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"2 owners set"},
     [](OdDbDatabase* read) {
       OdDbLayerTableRecordPtr zero = recordIn(read->getLayerTableId(), L"0").safeOpenObject();
       EXPECT_EQ(zero->color().colorIndex(), 4);
       EXPECT_EQ(zero->linetypeObjectId(), recordIn(read->getLinetypeTableId(), L"DASHED"));
       OdDbLayerTableRecordPtr walls = recordIn(read->getLayerTableId(), L"Walls").safeOpenObject();
       EXPECT_EQ(walls->color().colorIndex(), 3);
       EXPECT_EQ(entitiesIn(read->getModelSpaceId()).size(), 2u);
     }},
    // A linetype placing a text and one placing a shape of a shape file,
    // whose text style has no name; true colour, colour book name,
    // transparency, lineweight and linetype scale; a text style whose SHX
    // fonts are not here keeps their names.
    {"complex_linetypes.dxf",
     {"LINE in *MODEL_SPACE layer=0 color=rgb:FF8000 book=RAL CLASSIC$RAL 2004 linetype=GAS_LINE lineweight=35 "
      "thickness=0.0 transparency=33554560",
      "LINE in *MODEL_SPACE layer=Hidden color=256 linetype=TRACKS lineweight=-1 thickness=0.0 transparency=None",
      "TEXT in *MODEL_SPACE layer=0 color=256" + kPlain},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       const OdDbObjectId notes = recordIn(read->getTextStyleTableId(), L"Notes");
       OdDbLinetypeTableRecordPtr gas = recordIn(read->getLinetypeTableId(), L"GAS_LINE").safeOpenObject();
       ASSERT_EQ(gas->numDashes(), 3);
       EXPECT_EQ(gas->textAt(1), OdString(L"GAS"));
       EXPECT_EQ(gas->shapeStyleAt(1), notes);
       EXPECT_EQ(gas->shapeScaleAt(1), 2.54);
       EXPECT_EQ(gas->shapeOffsetAt(1), OdGeVector2d(-2.54, -1.27));
       EXPECT_EQ(gas->textAt(0), OdString());
       OdDbLinetypeTableRecordPtr tracks = recordIn(read->getLinetypeTableId(), L"TRACKS").safeOpenObject();
       ASSERT_EQ(tracks->numDashes(), 2);
       EXPECT_EQ(tracks->shapeNumberAt(0), 132);
       EXPECT_EQ(tracks->shapeStyleAt(0), read->getOdDbObjectId(OdDbHandle(L"12")));
       OdDbTextStyleTableRecordPtr shapes = tracks->shapeStyleAt(0).safeOpenObject();
       EXPECT_TRUE(shapes->isShapeFile());
       EXPECT_EQ(shapes->fileName(), OdString(L"ltypeshp.shx"));
       OdDbTextStyleTableRecordPtr romans = notes.safeOpenObject();
       EXPECT_EQ(romans->fileName(), OdString(L"romans.shx"));
       EXPECT_EQ(romans->bigFontFileName(), OdString(L"gbcbig.shx"));
       OdDbEntityPtr line = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
       EXPECT_EQ(line->color().colorName(), OdString(L"RAL 2004"));
       EXPECT_EQ(line->color().bookName(), OdString(L"RAL CLASSIC"));
       EXPECT_EQ(line->linetypeScale(), 2.5);
     }},
    // A colour book's names (430) before the true colour (420) they name,
    // in a layer and in entities (before the entity's marker, after it,
    // among the class's groups), and colour groups before the layer.
    {"colour_names_before_true_colour.dxf",
     {"LINE" + kBookColoured, "CIRCLE" + kBookColoured, "TEXT" + kBookColoured},
     {},
     [](OdDbDatabase* read) {
       OdDbLayerTableRecordPtr walls = recordIn(read->getLayerTableId(), L"Walls").safeOpenObject();
       EXPECT_EQ(walls->color().colorMethod(), OdCmEntityColor::kByColor);
       EXPECT_EQ(walls->color().blue(), 0x4B);
       EXPECT_EQ(walls->color().bookName(), OdString(L"RAL CLASSIC"));
       EXPECT_EQ(walls->color().colorName(), OdString(L"RAL 5010"));
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 3u);
       for (const OdDbObjectId& id : model) {
         OdDbEntityPtr entity = id.safeOpenObject();
         EXPECT_EQ(entity->layer(), OdString(L"Walls"));
         EXPECT_EQ(entity->color().red(), 0xFF);
         EXPECT_EQ(entity->color().bookName(), OdString(L"RAL CLASSIC"));
         EXPECT_EQ(entity->color().colorName(), OdString(L"RAL 2004"));
       }
     }},
    {"codepage_936.dxf", textEntities("\u5899\u4f53"), {"Repaired on reading: "},
     textsAre(L"\x5899\x4f53", L"\x95e8\x7a97 2.5", L"\x4e2d\x6587\x4e2d")},
    {"codepage_950.dxf", textEntities("\u7246\u9ad4"), {"Repaired on reading: "},
     textsAre(L"\x7246\x9ad4", L"\x9580\x7a97", L"\x4e2d\x4e2d")},
    {"codepage_932.dxf", textEntities("\u58c1"), {"Repaired on reading: "},
     textsAre(L"\x58c1", L"\x30c9\x30a2", L"\x65e5\x65e5")},
    {"codepage_1252.dxf", textEntities("W\u00e4nde"), {"Repaired on reading: "},
     textsAre(L"W\x00e4nde", L"T\x00fcren \x20ac", L"Stra\x00df" L"e\x00e9")},
    // The header after the tables: what they hold is read in the code
    // page the header names, and the header's variables are the drawing's.
    {"header_after_tables.dxf", textEntities("\u5899\u4f53"), {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       textsAre(L"\x5899\x4f53", L"\x95e8\x7a97", L"\x4e2d\x6587")(read);
       EXPECT_EQ(read->getLTSCALE(), 2.5);
       EXPECT_EQ(read->getINSUNITS(), 4);
     }},
    {"utf8_says_936.dxf", textEntities("\u5899\u4f53"), {"Repaired on reading: "},
     textsAre(L"\x5899\x4f53", L"\x95e8\x7a97", L"\x4e2d\x6587")},
    // A release 2010 file with "\U+XXXX" escapes for characters, as
    // converters of older files leave them: read as the characters.
    {"unicode_escapes_2010.dxf", textEntities("\u5899\u4f53"), {"Repaired on reading: "},
     textsAre(L"\x5899\x4f53", L"\x95e8\x7a97", L"\x4e2d\x6587")},
    // A release 12 file of DOS days, in the DOS code page its header names.
    {"codepage_dos850.dxf",
     {"TEXT in *MODEL_SPACE layer=W\u00e4nde color=256 linetype=BYLAYER lineweight=-1 thickness=0.0 transparency=None"},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 1u);
       OdDbTextPtr text = model[0].safeOpenObject();
       EXPECT_EQ(text->textString(), OdString(L"T\x00fcren \x00bd"));
       EXPECT_EQ(text->layer(), OdString(L"W\x00e4nde"));
     }},
    // Characters beyond U+FFFF in a release 2000 file of ezdxf, which
    // escapes them with eight digits (ezdxf/write_beyond_bmp.py).
    {"codepage_beyond_bmp.dxf", textEntities("W\u00e4nde\U00020000"), {},
     textsAre(L"W\x00e4nde\U00020000", L"T\x00fcren \U0001F600 \x95e8", L"Stra\x00df" L"e\U00020000\\P\x4e2d")},
    // A release 2010 file whose texts are still in its header's code page.
    {"gbk_says_2007.dxf", textEntities("\u5899\u4f53"), {"Repaired on reading: "},
     textsAre(L"\x5899\x4f53", L"\x95e8\x7a97", L"\x4e2d\x6587")},
    {"text_style_named_in_340.dxf",
     {"LINE in *MODEL_SPACE " + kAll + kThick},
     {"made the tables BLOCK_RECORD, VIEW, UCS, VPORT, APPID"},
     [](OdDbDatabase* read) {
       OdDbDimStyleTableRecordPtr style = recordIn(read->getDimStyleTableId(), L"Standard").safeOpenObject();
       EXPECT_EQ(style->dimtxsty(), recordIn(read->getTextStyleTableId(), L"Standard"));
       EXPECT_FALSE(style->dimtxsty().isNull());
     }},
    {"empty_341.dxf",
     {"LINE in *MODEL_SPACE " + kAll + kThick},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       OdDbDimStyleTableRecordPtr style = recordIn(read->getDimStyleTableId(), L"Standard").safeOpenObject();
       EXPECT_TRUE(style->dimldrblk().isNull());
       EXPECT_TRUE(style->dimblk().isNull());
       EXPECT_EQ(style->dimtxt(), 2.5);
     }},
    {"no_acad_layout.dxf",
     {"LINE in *MODEL_SPACE " + kAll + kThick},
     {"the dictionary ACAD_LAYOUT; the layouts Model, Layout1."},
     [](OdDbDatabase* read) {
       OdDbDictionaryPtr named = read->getNamedObjectsDictionaryId().safeOpenObject();
       EXPECT_EQ(named->getAt(L"ACAD_LAYOUT"), read->getLayoutDictionaryId());
       EXPECT_EQ(named->getAt(L"ACAD_GROUP"), read->getOdDbObjectId(OdDbHandle(L"D")));
       OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
       OdDbLayoutPtr layout = model->getLayoutId().safeOpenObject();
       EXPECT_EQ(layout->getLayoutName(), OdString(L"Model"));
     }},
    {"groups_before_entity_marker.dxf",
     {"HATCH in *MODEL_SPACE " + kAll + kThin, "CIRCLE in *MODEL_SPACE " + kAll + kThick},
     {"Repaired on reading: "},
     nullptr},
    // The ellipse's lineweight 22 is between the standard ones: the
    // nearest is taken. The hatch's groups follow its seed points, where
    // it keeps groups it does not know.
    {"groups_after_class_marker.dxf",
     {"LINE in *MODEL_SPACE " + kAll + kThick, "CIRCLE in *MODEL_SPACE " + kAll + kThick,
      "ARC in *MODEL_SPACE " + kAll + kThick, "TEXT in *MODEL_SPACE " + kAll + kThick,
      "LWPOLYLINE in *MODEL_SPACE " + kAll + kThick,
      "ELLIPSE in *MODEL_SPACE layer=Walls color=rgb:FF8000 linetype=DASHED lineweight=20" + kThin,
      "HATCH in *MODEL_SPACE " + kAll + kThin, "MTEXT in *MODEL_SPACE " + kAll + kThin,
      "POINT in *MODEL_SPACE " + kAll + kThick, "SOLID in *MODEL_SPACE " + kAll + kThick,
      "SPLINE in *MODEL_SPACE " + kAll + kThin},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       for (const OdDbObjectId& id : entitiesIn(read->getModelSpaceId())) {
         OdDbEntityPtr entity = id.safeOpenObject();
         EXPECT_EQ(entity->color().colorMethod(), OdCmEntityColor::kByColor);
         EXPECT_EQ(entity->layer(), OdString(L"Walls"));
       }
     }},
    // Entities kept as read (no class models them): the wipeout's groups
    // stand before its AcDbEntity marker, the multi-polygon's after its
    // class's marker. Both join the entity part, whose layer and linetype
    // follow their records.
    {"kept_entity_groups.dxf",
     {"WIPEOUT in *MODEL_SPACE " + kAll + kThin, "MPOLYGON in *MODEL_SPACE layer=Doors" + kAll.substr(11) + kThin},
     {"Repaired on reading: "},
     [](OdDbDatabase* read) {
       for (const OdDbObjectId& id : entitiesIn(read->getModelSpaceId())) {
         OdDbEntityPtr entity = id.safeOpenObject();
         EXPECT_EQ(entity->layer(), OdString(L"Walls"));
         EXPECT_EQ(entity->linetype(), OdString(L"DASHED"));
         EXPECT_EQ(entity->color().colorMethod(), OdCmEntityColor::kByColor);
         EXPECT_EQ(entity->color().red(), 0xFF);
         EXPECT_EQ(entity->lineWeight(), OdDb::kLnWt035);
       }
       // A layer renamed is written by its new name where the entity has it.
       OdDbEntityPtr polygon = read->getOdDbObjectId(OdDbHandle(L"32")).safeOpenObject(OdDb::kForWrite);
       OdDbObjectId doors;
       OdDbLayerTablePtr layers = read->getLayerTableId().safeOpenObject(OdDb::kForWrite);
       OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
       layer->setName(L"Doors");
       doors = layers->add(layer);
       polygon->setLayer(doors);
     }},
    // DOOR holds a reference to KNOB, a block the file gives after it; a
    // circle has its layer, linetype and colour after its own groups.
    {"release12.dxf",
     {"LINE in DOOR " + kRelease12 + kOld,
      "ATTDEF in DOOR " + kRelease12 + " thickness=0.0 transparency=None",
      "INSERT in DOOR " + kRelease12 + " thickness=0.0 transparency=None", "CIRCLE in KNOB " + kRelease12 + kOld,
      "LINE in *MODEL_SPACE " + kRelease12 + kOld, "POINT in *MODEL_SPACE " + kRelease12 + kOld,
      "CIRCLE in *MODEL_SPACE " + kRelease12 + kOld, "ARC in *MODEL_SPACE " + kRelease12 + kOld,
      "TEXT in *MODEL_SPACE " + kRelease12 + kOld, "SOLID in *MODEL_SPACE " + kRelease12 + kOld,
      "TRACE in *MODEL_SPACE " + kRelease12 + kOld,
      "3DFACE in *MODEL_SPACE " + kRelease12 + " thickness=0.0 transparency=None",
      "POLYLINE in *MODEL_SPACE " + kRelease12 + kOld,
      "INSERT in *MODEL_SPACE " + kRelease12 + " thickness=0.0 transparency=None",
      "ATTRIB in *MODEL_SPACE " + kRelease12 + " thickness=0.0 transparency=None"},
     {"objects given handles", "BLOCK_RECORD", "the block records DOOR, KNOB", "the layouts Model, Layout1."},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> door = entitiesIn(recordIn(read->getBlockTableId(), L"DOOR"));
       ASSERT_EQ(door.size(), 3u);
       OdDbBlockReferencePtr knob = door[2].safeOpenObject();
       EXPECT_EQ(knob->blockTableRecord(), recordIn(read->getBlockTableId(), L"KNOB"));
       for (const OdDbObjectId& id : entitiesIn(read->getModelSpaceId())) {
         if (OdDbBlockReferencePtr insert = OdDbBlockReference::cast(id.safeOpenObject())) {
           OdDbObjectIteratorPtr attributes = insert->attributeIterator();
           ASSERT_FALSE(attributes->done());
           OdDbAttributePtr attribute = attributes->objectId().safeOpenObject();
           EXPECT_EQ(attribute->textString(), OdString(L"D-01"));
           EXPECT_EQ(attribute->tag(), OdString(L"MARK"));
           // 73 is an attribute's field length, 74 its vertical mode.
           EXPECT_EQ(attribute->fieldLength(), 6);
           EXPECT_EQ(attribute->verticalMode(), OdDb::kTextVertMid);
         }
         if (OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(id.safeOpenObject())) {
           int vertices = 0;
           for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
             ++vertices;
           EXPECT_EQ(vertices, 3);
         }
       }
     }},
    {"release13.dxf",
     {"LINE in *MODEL_SPACE " + kRelease12 + kOld, "CIRCLE in *MODEL_SPACE " + kRelease12 + kOld},
     {"the layouts Model, Layout1."},
     nullptr},
    {"release14.dxf",
     {"LINE in *MODEL_SPACE " + kRelease12 + kOld, "CIRCLE in *MODEL_SPACE " + kRelease12 + kOld},
     {"the dictionary ACAD_LAYOUT; the layouts Model, Layout1."},
     nullptr},
    {"entities_only.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=1 linetype=DASHED lineweight=-1" + kOld,
      "CIRCLE in *MODEL_SPACE layer=Walls color=1 linetype=DASHED lineweight=-1" + kOld},
     {"2 objects given handles", "made 9 tables", "the layer Walls; the linetype DASHED."},
     nullptr},
    {"no_release.dxf", {"LINE in *MODEL_SPACE " + kAll + kThick}, {"Repaired on reading: "}, nullptr},
    // Group 330 "0" in a block and in ENTITIES, and naming the block table.
    {"owner_handles_zero.dxf",
     {"LINE in *MODEL_SPACE " + kAll + kThick, "INSERT in *MODEL_SPACE " + kAll + kThin,
      "LINE in DOOR " + kAll + kThick},
     {"3 owners set"},
     [](OdDbDatabase* read) {
       EXPECT_EQ(entitiesIn(recordIn(read->getBlockTableId(), L"DOOR")),
                 std::vector<OdDbObjectId>{read->getOdDbObjectId(OdDbHandle(L"42"))});
       EXPECT_EQ(entitiesIn(read->getModelSpaceId()).size(), 2u);
     }},
    {"spline_too_few_knots.dxf",
     {"SPLINE in *MODEL_SPACE " + kAll + kThin},
     {"the SPLINE 30: its knots made to fit its control points"},
     [](OdDbDatabase* read) {
       OdDbSplinePtr spline = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
       int degree = 0;
       bool rational = false, closed = false, periodic = false;
       OdGePoint3dArray points;
       OdGeDoubleArray knots, weights;
       double controlTolerance = 0.0, knotTolerance = 0.0;
       spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, controlTolerance,
                            knotTolerance);
       EXPECT_EQ(degree, 3);
       EXPECT_EQ(points.length(), 4);
       EXPECT_EQ(knots.length(), 8);
     }},
    {"unreadable_object.dxf",
     {"CIRCLE in *MODEL_SPACE " + kAll + kThick},
     {"\nDropped the LINE 30 at line 127: \"ten\" is no number (group 11).\n"},
     nullptr},
    // An INSERT of a block the file never gives: the block is made, empty,
    // so that the reference keeps its name and other readers take it.
    {"insert_without_block.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=1 linetype=DASHED lineweight=-1" + kOld,
      "INSERT in *MODEL_SPACE layer=Walls color=1 linetype=DASHED lineweight=-1 thickness=0.0 transparency=None"},
     {"the block PUMP; the layer Walls; the linetype DASHED."},
     [](OdDbDatabase* read) {
       const OdDbObjectId pump = recordIn(read->getBlockTableId(), L"PUMP");
       ASSERT_FALSE(pump.isNull());
       EXPECT_TRUE(entitiesIn(pump).empty());
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 2u);
       OdDbBlockReferencePtr insert = model[1].safeOpenObject();
       EXPECT_EQ(insert->blockTableRecord(), pump);
       EXPECT_TRUE(insert->position().isEqualTo(OdGePoint3d(5, 5, 0)));
     }},
    // Multiple inserts span every cell of their arrays, turned with them,
    // in model space and nested in a block: the extents are the cells'.
    {"minsert_arrays.dxf",
     {"LINE in CELL layer=0 color=256" + kPlain, "INSERT in PAIR layer=0 color=256" + kPlain,
      "INSERT in *MODEL_SPACE layer=0 color=256" + kPlain, "INSERT in *MODEL_SPACE layer=0 color=256" + kPlain},
     {"given handles"},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 2u);
       // CELL's line 0,0 to 2,1 turned a quarter, in 3 columns 5 apart up
       // the turned x axis and 2 rows 4 apart along the turned y axis.
       // PAIR: the cell twice, 3 apart, placed at 0,20 at twice the size.
       const OdGeExtents3d expected[] = {OdGeExtents3d(OdGePoint3d(5, 0, 0), OdGePoint3d(10, 12, 0)),
                                         OdGeExtents3d(OdGePoint3d(0, 20, 0), OdGePoint3d(10, 22, 0))};
       for (size_t i = 0; i < 2; ++i) {
         OdDbEntityPtr insert = model[i].safeOpenObject();
         OdGeExtents3d extents;
         ASSERT_EQ(insert->getGeomExtents(extents), eOk);
         EXPECT_TRUE(extents.minPoint().isEqualTo(expected[i].minPoint()) &&
                     extents.maxPoint().isEqualTo(expected[i].maxPoint()))
             << i << ": " << extents.minPoint().x << "," << extents.minPoint().y << " " << extents.maxPoint().x << ","
             << extents.maxPoint().y;
       }
     }},
    // Markers of classes that file no groups (AcDbCurve before AcDbLine
    // and AcDbCircle), a marker in another letter case ("AcDbline").
    {"extra_markers.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain, "CIRCLE in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "ARC in *MODEL_SPACE layer=Walls color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"the layer Walls."},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 4u);
       for (const size_t each : {0u, 3u}) {
         OdDbLinePtr line = model[each].safeOpenObject();
         EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 3));
         EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 5, 6));
       }
       OdDbCirclePtr circle = model[1].safeOpenObject();
       EXPECT_EQ(circle->center(), OdGePoint3d(1, 2, 0));
       EXPECT_EQ(circle->radius(), 3.0);
     }},
    // An extension dictionary after the class's marker; extended data
    // before the entity's marker, and among the class's groups.
    {"groups_anywhere.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"the layer Walls."},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 3u);
       const wchar_t* const texts[] = {nullptr, L"first", L"mid"};
       for (size_t each = 0; each < 3; ++each) {
         OdDbLinePtr line = model[each].safeOpenObject();
         EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 3)) << each;
         EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 5, 6)) << each;
         resbuf* data = line->xData(L"ACAD");
         if (!texts[each]) {
           EXPECT_EQ(data, nullptr);
           EXPECT_EQ(line->extensionDictionary(), read->getOdDbObjectId(OdDbHandle(L"40")));
           odutRelRb(data);
           continue;
         }
         ASSERT_NE(data, nullptr) << each;
         ASSERT_NE(data->rbnext, nullptr);
         EXPECT_EQ(OdString(data->rbnext->resval.rstring), OdString(texts[each]));
         EXPECT_EQ(data->rbnext->rbnext, nullptr);
         odutRelRb(data);
       }
       OdDbDictionaryPtr dictionary = read->getOdDbObjectId(OdDbHandle(L"40")).safeOpenObject();
       EXPECT_EQ(dictionary->getAt(L"K"), read->getOdDbObjectId(OdDbHandle(L"41")));
     }},
    // Records with only their own marker (no AcDbSymbolTableRecord) or
    // none, their name after their colour and linetype; a BLOCK whose name
    // follows its base point.
    {"records_own_marker_only.dxf",
     {"LINE in DOOR layer=Walls color=256" + kPlain, "INSERT in *MODEL_SPACE layer=Off color=256" + kPlain},
     {"the block record DOOR"},
     [](OdDbDatabase* read) {
       OdDbLayerTableRecordPtr walls = recordIn(read->getLayerTableId(), L"Walls").safeOpenObject();
       EXPECT_EQ(walls->objectId().getHandle(), OdDbHandle(L"10"));
       EXPECT_EQ(walls->color().colorIndex(), 3);
       OdDbLayerTableRecordPtr off = recordIn(read->getLayerTableId(), L"Off").safeOpenObject();
       EXPECT_TRUE(off->isOff());
       EXPECT_EQ(off->color().colorIndex(), 5);
       OdDbBlockTableRecordPtr door = recordIn(read->getBlockTableId(), L"DOOR").safeOpenObject();
       EXPECT_EQ(door->origin(), OdGePoint3d(1, 1, 0));
     }},
    // A value none of its group's kind among the groups a class keeps as
    // read (ezdxf writes "None" for what a multileader lacks): written
    // back, it would make a file no reader takes; the object is left out.
    {"kept_value_unreadable.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"\nDropped the MULTILEADER 31 at line 41: \"None\" is no whole number (group 90).\n"},
     nullptr},
    // A point's coordinates in another order than x, y, z (z first, y
    // before x ...), in the points and normals of several kinds; an
    // elevation and thickness before a vertex stay what they are.
    {"coordinates_any_order.dxf",
     {"POINT in *MODEL_SPACE layer=Walls color=256" + kPlain, "LINE in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "CIRCLE in *MODEL_SPACE layer=Walls color=256" + kPlain, "TEXT in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "LWPOLYLINE in *MODEL_SPACE layer=Walls color=256 linetype=BYLAYER lineweight=-1 thickness=1.5 transparency=None"},
     {"5 objects given handles"},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 5u);
       OdDbPointPtr point = model[0].safeOpenObject();
       EXPECT_EQ(point->position(), OdGePoint3d(1, 2, 7.5));
       OdDbLinePtr line = model[1].safeOpenObject();
       EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 3));
       EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 5, 6));
       // The centre is in the circle's own plane, whose normal is -z.
       OdDbCirclePtr circle = model[2].safeOpenObject();
       EXPECT_EQ(circle->normal(), OdGeVector3d(0, 0, -1));
       EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d(-5, 6, 2))) << circle->center().x;
       OdDbTextPtr text = model[3].safeOpenObject();
       EXPECT_EQ(text->position(), OdGePoint3d(7, 8, 9));
       EXPECT_EQ(text->alignmentPoint(), OdGePoint3d(10, 8, 9));
       OdDbPolylinePtr polyline = model[4].safeOpenObject();
       EXPECT_EQ(polyline->elevation(), 4.0);
       EXPECT_EQ(polyline->thickness(), 1.5);
       ASSERT_EQ(polyline->numVerts(), 2u);
       OdGePoint2d second;
       polyline->getPointAt(1, second);
       EXPECT_EQ(second, OdGePoint2d(3, 0));
     }},
    // A normal (210) of no length on every entity, as some exporters write
    // it: no normal, the z axis. Nothing is dropped, the drawing saves.
    {"normal_of_no_length.dxf",
     {"LINE in MARK layer=0 color=256" + kPlain, "CIRCLE in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "ARC in *MODEL_SPACE layer=Walls color=256" + kPlain, "TEXT in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "INSERT in *MODEL_SPACE layer=Walls color=256" + kPlain, "LWPOLYLINE in *MODEL_SPACE layer=Walls color=256" + kPlain,
      "ELLIPSE in *MODEL_SPACE layer=Walls color=256" + kPlain, "SOLID in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"the layer Walls."},
     [](OdDbDatabase* read) {
       ASSERT_EQ(entitiesIn(read->getModelSpaceId()).size(), 7u);
       OdDbCirclePtr circle = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
       EXPECT_EQ(circle->normal(), OdGeVector3d::kZAxis);
       EXPECT_EQ(circle->center(), OdGePoint3d(5, 5, 0));
       OdDbTextPtr text = read->getOdDbObjectId(OdDbHandle(L"32")).safeOpenObject();
       EXPECT_EQ(text->normal(), OdGeVector3d::kZAxis);
       OdDbPolylinePtr polyline = read->getOdDbObjectId(OdDbHandle(L"34")).safeOpenObject();
       EXPECT_EQ(polyline->normal(), OdGeVector3d::kZAxis);
       OdDbEntityPtr insert = read->getOdDbObjectId(OdDbHandle(L"33")).safeOpenObject();
       OdGeExtents3d extents;
       ASSERT_EQ(insert->getGeomExtents(extents), eOk);
       EXPECT_EQ(extents.minPoint(), OdGePoint3d(20, 20, 0));
       EXPECT_EQ(extents.maxPoint(), OdGePoint3d(21, 21, 0));
     }},
    // Texts and a dimension naming styles the tables lack (a simple
    // writer's): each name gets a style as a new drawing's Standard, once
    // whatever its letters, and the entities keep it.
    {"styles_the_tables_lack.dxf",
     {"TEXT in *MODEL_SPACE layer=0 color=256" + kPlain, "MTEXT in *MODEL_SPACE layer=0 color=256" + kPlain,
      "DIMENSION in *MODEL_SPACE layer=0 color=256" + kPlain, "TEXT in *MODEL_SPACE layer=0 color=256" + kPlain},
     {"; the text style ROMANS; the dimension style Arch."},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 4u);
       const OdDbObjectId romans = recordIn(read->getTextStyleTableId(), L"ROMANS");
       ASSERT_FALSE(romans.isNull());
       OdDbTextStyleTableRecordPtr style = romans.safeOpenObject();
       EXPECT_EQ(style->fileName(), OdString(L"txt"));
       OdDbTextPtr text = model[0].safeOpenObject();
       EXPECT_EQ(text->textStyle(), romans);
       OdDbMTextPtr multiline = model[1].safeOpenObject();
       EXPECT_EQ(multiline->textStyle(), romans);
       OdDbDimensionPtr dimension = model[2].safeOpenObject();
       EXPECT_EQ(dimension->dimensionStyle(), recordIn(read->getDimStyleTableId(), L"Arch"));
       EXPECT_FALSE(dimension->dimensionStyle().isNull());
       OdDbTextPtr plain = model[3].safeOpenObject();
       EXPECT_NE(plain->textStyle(), romans);
     }},
    // Entities on layers the file lacks whose names no new record takes
    // (over 255 characters, an external reference's bar): each gets its
    // layer by that name, as the file's own table could have given it.
    {"layer_names_no_record_takes.dxf",
     {"LINE in *MODEL_SPACE layer=" + kLongLayer + " color=256" + kPlain,
      "LINE in *MODEL_SPACE layer=PLAN|Walls color=256" + kPlain},
     {"9, PLAN|Walls."},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 2u);
       const OdString names[] = {OdString(kLongLayer.c_str()), L"PLAN|Walls"};
       for (size_t each = 0; each < 2; ++each) {
         OdDbEntityPtr entity = model[each].safeOpenObject();
         EXPECT_EQ(entity->layer(), names[each]) << each;
         EXPECT_EQ(entity->layerId(), recordIn(read->getLayerTableId(), names[each])) << each;
       }
       OdDbLayerTableRecordPtr xref = recordIn(read->getLayerTableId(), L"PLAN|Walls").safeOpenObject();
       EXPECT_TRUE(xref->isDependent());
     }},
    // Two BLOCKs of one name: the second, which would add its entities to
    // the first's block, is left out with them and said to be.
    {"blocks_of_one_name.dxf",
     {"LINE in DOOR layer=0 color=256" + kPlain, "INSERT in *MODEL_SPACE layer=0 color=256" + kPlain},
     {"\nDropped the BLOCK without a handle at line 45: a block named \"DOOR\" came before.\n"},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> door = entitiesIn(recordIn(read->getBlockTableId(), L"DOOR"));
       ASSERT_EQ(door.size(), 1u);
       EXPECT_EQ(door[0].getHandle(), OdDbHandle(L"30"));
     }},
    {"block_without_record.dxf",
     {"INSERT in *MODEL_SPACE " + kAll + kThin, "LINE in DOOR " + kAll + kThick},
     {"the block record DOOR"},
     [](OdDbDatabase* read) {
       OdDbBlockReferencePtr insert = read->getOdDbObjectId(OdDbHandle(L"31")).safeOpenObject();
       EXPECT_EQ(insert->blockTableRecord(), recordIn(read->getBlockTableId(), L"DOOR"));
     }},
    // An anonymous block named without its number ("*U") is numbered as
    // its record is made; the reference by the file's name still shows it.
    {"anonymous_unnumbered.dxf",
     {"CIRCLE in *U1 layer=0 color=256" + kPlain, "INSERT in *MODEL_SPACE layer=0 color=256" + kPlain},
     {"the block record *U;"},
     [](OdDbDatabase* read) {
       const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
       ASSERT_EQ(model.size(), 1u);
       OdDbBlockReferencePtr insert = model[0].safeOpenObject();
       EXPECT_EQ(insert->blockTableRecord(), recordIn(read->getBlockTableId(), L"*U1"));
       EXPECT_EQ(entitiesIn(insert->blockTableRecord()).size(), 1u);
     }},
    // No BLOCK_RECORD table: the layouts name by handle the records the
    // file lacks. Each stays the layout of the block its BLOCK named, with
    // its page setup, and the copy names no handle it lacks (ezdxf reads
    // it at all).
    {"no_block_record_table.dxf",
     {"LINE in *MODEL_SPACE layer=0 color=256" + kPlain, "INSERT in *MODEL_SPACE layer=0 color=256" + kPlain,
      "LINE in *PAPER_SPACE layer=0 color=256" + kPlain, "LINE in DOOR layer=0 color=256" + kPlain},
     {"the BLOCK_RECORD *Model_Space: its layout Model linked; the BLOCK_RECORD *Paper_Space: its layout Plan linked."},
     checkLayoutsOfMadeRecords},
    // The BLOCK_RECORD table after the blocks, entities and objects: the
    // records made for the BLOCKs stand for the file's, and the layouts
    // name them the same way.
    {"block_records_after_blocks.dxf",
     {"LINE in *MODEL_SPACE layer=0 color=256" + kPlain, "INSERT in *MODEL_SPACE layer=0 color=256" + kPlain,
      "LINE in *PAPER_SPACE layer=0 color=256" + kPlain, "LINE in DOOR layer=0 color=256" + kPlain},
     {"the BLOCK_RECORD *Model_Space: its layout Model linked; the BLOCK_RECORD *Paper_Space: its layout Plan linked."},
     checkLayoutsOfMadeRecords},
    // Block records without their layouts (release 12 drawings upgraded),
    // ENDBLKs without handles, a polyline whose vertices no SEQEND ends
    // and a block reference whose attribute follows without a 66: each
    // space gets its layout, the polyline its vertices and the reference
    // its attribute, and the copy has what the file left out.
    {"sequences_and_records_unlinked.dxf",
     {"LINE in DOOR layer=0 color=256" + kPlain, "ATTDEF in DOOR layer=0 color=256" + kPlain,
      "LINE in *MODEL_SPACE layer=0 color=256" + kPlain, "INSERT in *MODEL_SPACE layer=0 color=256" + kPlain,
      "ATTRIB in *MODEL_SPACE layer=0 color=256" + kPlain, "LINE in *PAPER_SPACE layer=0 color=256" + kPlain,
      "POLYLINE in *MODEL_SPACE layer=0 color=256" + kPlain},
     {"the layouts Model, Layout1."},
     [](OdDbDatabase* read) {
       OdDb2dPolylinePtr polyline = read->getOdDbObjectId(OdDbHandle(L"40")).safeOpenObject();
       int vertices = 0;
       for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
         ++vertices;
       EXPECT_EQ(vertices, 3);
       OdDbBlockReferencePtr insert = read->getOdDbObjectId(OdDbHandle(L"31")).safeOpenObject();
       OdDbObjectIteratorPtr attributes = insert->attributeIterator();
       ASSERT_FALSE(attributes->done());
       EXPECT_EQ(attributes->objectId().getHandle(), OdDbHandle(L"32"));
       EXPECT_EQ(entitiesIn(read->getModelSpaceId()).size(), 3u);
       for (const OdDbObjectId& space : {read->getModelSpaceId(), read->getPaperSpaceId()}) {
         OdDbBlockTableRecordPtr block = space.safeOpenObject();
         OdDbLayoutPtr layout = block->getLayoutId().safeOpenObject();
         EXPECT_EQ(layout->getBlockTableRecordId(), space);
       }
     }},
    // An application's group without its end (ezdxf refuses the file)
    // ends at the class data, which it took with it: given its end, said
    // so, and written back so. A handle in it names no owner.
    {"app_group_unended.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain, "WIPEOUT in *MODEL_SPACE layer=Walls color=256" + kPlain},
     {"Repaired on reading: made 8 tables;",
      "the LINE 30: its group {OTHERAPP given its end; the WIPEOUT 31: its group {OTHERAPP given its end."},
     [](OdDbDatabase* read) {
       OdDbLinePtr line = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
       EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 3, 0));
     }},
    // A record with a whole number beyond its group's width (a layer's
    // lineweight, colour or true colour, a dimension variable) keeps the
    // rest of its data and its handle, which its entities name: only the
    // value is refused, each said.
    {"record_values_beyond_width.dxf",
     {"LINE in *MODEL_SPACE layer=Walls color=256" + kPlain, "LINE in *MODEL_SPACE layer=Doors color=256" + kPlain},
     {"the LAYER 10: its value at line 89 left out: \"65571\" is no whole number of 16 bits (group 370); "
      "the LAYER 11: its value at line 103 left out: \"65539\" is no whole number of 16 bits (group 62); "
      "the LAYER 11: its value at line 109 left out: \"4311711744\" is no whole number of 32 bits (group 420); "
      "the DIMSTYLE 27: its value at line 141 left out: \"70000\" is no whole number of 16 bits (group 271)."},
     [](OdDbDatabase* read) {
       const OdDbObjectId dashed = recordIn(read->getLinetypeTableId(), L"DASHED");
       OdDbLayerTableRecordPtr walls = recordIn(read->getLayerTableId(), L"Walls").safeOpenObject();
       EXPECT_EQ(walls->objectId().getHandle(), OdDbHandle(L"10"));
       EXPECT_EQ(walls->color().colorIndex(), 3);
       EXPECT_EQ(walls->linetypeObjectId(), dashed);
       EXPECT_FALSE(walls->isPlottable());
       EXPECT_EQ(walls->lineWeight(), OdDbLayerTableRecord::createObject()->lineWeight());
       OdDbLayerTableRecordPtr doors = recordIn(read->getLayerTableId(), L"Doors").safeOpenObject();
       EXPECT_EQ(doors->objectId().getHandle(), OdDbHandle(L"11"));
       EXPECT_EQ(doors->color(), OdDbLayerTableRecord::createObject()->color());
       EXPECT_EQ(doors->linetypeObjectId(), dashed);
       EXPECT_EQ(doors->lineWeight(), OdDb::kLnWt035);
       OdDbEntityPtr line = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
       EXPECT_EQ(line->layerId(), walls->objectId());
       OdDbDimStyleTableRecordPtr narrow = recordIn(read->getDimStyleTableId(), L"Narrow").safeOpenObject();
       EXPECT_EQ(narrow->objectId().getHandle(), OdDbHandle(L"27"));
       EXPECT_EQ(narrow->dimtxt(), 3.5);
       EXPECT_EQ(narrow->dimtad(), 2);
       EXPECT_EQ(narrow->dimdec(), OdDbDimStyleTableRecord::createObject()->dimdec());
     }},
};

void PrintTo(const ForeignDrawing& drawing, std::ostream* out) { *out << drawing.file; }

class ForeignWayTest : public ForeignDrawingTest, public ::testing::WithParamInterface<ForeignDrawing> {};

TEST_P(ForeignWayTest, OpensWithEveryPropertyAndSavesWhatItRead) {
  const ForeignDrawing& drawing = GetParam();
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(kForeign + "/" + drawing.file));
  const std::string said = joinedRepairs(read);
  for (const std::string& part : drawing.said)
    EXPECT_NE(said.find(part), std::string::npos) << part << " not in\n" << said;
  const bool dropsOne = std::any_of(drawing.said.begin(), drawing.said.end(),
                                    [](const std::string& part) { return part.find("Dropped ") != std::string::npos; });
  EXPECT_EQ(droppedLines(read).size(), dropsOne ? 1u : 0u) << said;
  if (drawing.check)
    drawing.check(read);
  EXPECT_EQ(read->numOpenObjects(), 0);
  EXPECT_EQ(ezdxfListing(savedTwice(read), false), drawing.entities);
}

INSTANTIATE_TEST_SUITE_P(Ways, ForeignWayTest, ::testing::ValuesIn(kDrawings),
                         [](const ::testing::TestParamInfo<ForeignDrawing>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                           return name;
                         });

// In the user's language the notes are the host's texts; the names and
// handles stay as the file gives them.
TEST_F(ForeignDrawingTest, NotesAreToldInTheUsersLanguage) {
  ScopedLanguage chinese("zh-CN");
  const auto said = [](const std::string& file) {
    return joinedRepairs(oddbHostApplicationServices()->readFile(wide(kForeign + "/" + file)));
  };
  EXPECT_EQ(said("entities_only.dxf"),
            "读取时已修复：为 2 个对象指定了句柄；创建了9 个表；10 个记录；命名对象字典；字典 ACAD_GROUP、ACAD_LAYOUT；"
            "布局 Model、Layout1；图层 Walls；线型 DASHED。\n");
  EXPECT_EQ(said("block_without_record.dxf"),
            "读取时已修复：创建了表 STYLE、VIEW、UCS、VPORT、APPID、DIMSTYLE；8 个记录；块记录 DOOR；命名对象字典；"
            "字典 ACAD_GROUP、ACAD_LAYOUT；布局 Model、Layout1。\n");
  const std::string unended = said("lexical_forms.dxf");
  EXPECT_NE(unended.find("；结束标记 EOF；"), std::string::npos) << unended;
  const std::string unreadable = said("unreadable_object.dxf");
  EXPECT_NE(unreadable.find("\n已舍弃 LINE 30（第 127 行）："), std::string::npos) << unreadable;
  const std::string beyond = said("xdata_beyond_width.dxf");
  EXPECT_NE(beyond.find("\"70000\" 不是16 位整数（组码 1070）"), std::string::npos) << beyond;
  const std::string registered = said("xdata_unregistered_apps.dxf");
  EXPECT_NE(registered.find("；应用程序 PIPEDATA、SURVEY、ACME。"), std::string::npos) << registered;
  const std::string transparency = said("layer_records_other_groups.dxf");
  EXPECT_NE(transparency.find("其透明度 50331776（AcCmTransparency）不是图层可用的值：按不透明显示，按读取时的原样保存"),
            std::string::npos)
      << transparency;
  const std::string styles = said("styles_the_tables_lack.dxf");
  EXPECT_NE(styles.find("；文字样式 ROMANS；标注样式 Arch。"), std::string::npos) << styles;
  OdDbDatabasePtr kept = oddbHostApplicationServices()->readFile(wide(kForeign + "/ezdxf/ezdxf_r2000.dxf"));
  ASSERT_EQ(oddbFileNotices(kept).size(), 1u);
  EXPECT_EQ(zarnToUtf8(oddbFileNotices(kept)[0].str()), "已保留但不绘制也不测量（无法读取的建模数据）：1 3DSOLID。");
}

// A layer or linetype made for a name the file's table lacks takes a
// handle of its own name: two drawings that differ by an object give it
// the same handle, which a comparison of the drawings by handle relies on.
// The handle is free, below the seed, and kept by a save.
TEST_F(ForeignDrawingTest, ARecordMadeForANameKeepsItsHandleWhateverElseTheFileHolds) {
  const std::string file = zarnReadFile(kForeign + "/entities_only.dxf");
  const std::string line = file.substr(file.find("  0\nLINE\n"), file.find("  0\nCIRCLE\n") - file.find("  0\nLINE\n"));
  std::string longer = file;
  longer.insert(longer.find("  0\nCIRCLE\n"), line + line);
  ASSERT_TRUE(zarnWriteFile(path("longer.dxf"), longer));
  OdDbDatabasePtr one = oddbHostApplicationServices()->readFile(wide(kForeign + "/entities_only.dxf"));
  OdDbDatabasePtr other = oddbHostApplicationServices()->readFile(wide(path("longer.dxf")));
  const auto handleOf = [](OdDbDatabase* read, bool layer, const wchar_t* name) {
    return recordIn(layer ? read->getLayerTableId() : read->getLinetypeTableId(), name).getHandle();
  };
  for (const bool layer : {true, false}) {
    const wchar_t* name = layer ? L"Walls" : L"DASHED";
    const OdDbHandle handle = handleOf(one, layer, name);
    EXPECT_EQ(handleOf(other, layer, name), handle);
    EXPECT_LT(static_cast<OdUInt64>(handle), static_cast<OdUInt64>(one->handseed()));
    EXPECT_LT(static_cast<OdUInt64>(handle), static_cast<OdUInt64>(other->handseed()));
    // No other object holds it.
    OdDbObjectPtr record = other->getOdDbObjectId(handle).safeOpenObject();
    EXPECT_EQ(OdDbSymbolTableRecordPtr(record)->getName(), OdString(name));
  }
  EXPECT_NE(handleOf(one, true, L"Walls"), handleOf(one, false, L"DASHED"));
  // A new object takes a handle no object has.
  OdDbLinePtr added = OdDbLine::createObject();
  added->setDatabaseDefaults(other);
  OdDbBlockTableRecordPtr model = other->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId addedId = model->appendOdDbEntity(added);
  model.release();
  added.release();
  EXPECT_GT(static_cast<OdUInt64>(addedId.getHandle()), static_cast<OdUInt64>(handleOf(other, true, L"Walls")));
  const OdDbHandle walls = handleOf(other, true, L"Walls");
  const std::string saved = savedTwice(other);
  EXPECT_EQ(ezdxfListing(saved, false).size(), 5u);
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(saved));
  EXPECT_EQ(handleOf(again, true, L"Walls"), walls);
  EXPECT_EQ(one->numOpenObjects(), 0);
  EXPECT_EQ(other->numOpenObjects(), 0);
}

// Extended data of applications the file's APPID table lacks (a line's,
// a circle's, a kept entity's; one named in other letters than the table's
// record is no other): each application is registered once, so that the
// saved file is one CAD loads, and the data stays as the file gave it.
TEST_F(ForeignDrawingTest, AnApplicationExtendedDataNamesIsRegistered) {
  const std::string file = kForeign + "/xdata_unregistered_apps.dxf";
  const auto applications = [this](const std::string& drawing) { return listedBy("list_applications.py", drawing); };
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  const std::string said = joinedRepairs(read);
  EXPECT_NE(said.find("; the applications PIPEDATA, SURVEY, ACME.\n"), std::string::npos) << said;
  EXPECT_TRUE(droppedLines(read).empty()) << said;
  OdDbSymbolTablePtr apps = read->getRegAppTableId().safeOpenObject();
  int registered = 0;
  for (OdDbSymbolTableIteratorPtr it = apps->newIterator(); !it->done(); it->step())
    ++registered;
  EXPECT_EQ(registered, 4);
  apps.release();
  const std::string own = applications(file);
  ASSERT_EQ(own.rfind("APPID ACAD\nLINE 30 ACAD: ", 0), 0u) << own;
  EXPECT_EQ(applications(savedTwice(read)),
            "APPID ACAD\nAPPID ACME\nAPPID PIPEDATA\nAPPID SURVEY\n" + own.substr(own.find("LINE 30")));
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Layer records of other writers: the groups no value of a layer holds (a
// visual style's handle, others) are kept and written back in the record;
// a transparency no layer takes (another method than by alpha, no value)
// is told, shown opaque and saved as read, and one set anew replaces it.
TEST_F(ForeignDrawingTest, LayerRecordsKeepOtherWritersGroupsAndTransparenciesAsRead) {
  const std::string file = kForeign + "/layer_records_other_groups.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  const std::string said = joinedRepairs(read);
  const std::string told = "the LAYER 15: its transparency 50331776 (AcCmTransparency) is none a layer takes: shown "
                           "opaque, saved as read; the LAYER 17: its transparency (AcCmTransparency) holds no value: "
                           "shown opaque, saved as read.\n";
  EXPECT_NE(said.find(told), std::string::npos) << said;
  EXPECT_TRUE(droppedLines(read).empty()) << said;
  for (const auto& [name, alpha] : {std::make_pair(L"Glass", 255), std::make_pair(L"Tint", 128),
                                    std::make_pair(L"Veil", 255), std::make_pair(L"Walls", 255)}) {
    OdDbLayerTableRecordPtr layer = recordIn(read->getLayerTableId(), name).safeOpenObject();
    EXPECT_TRUE(layer->transparency().isByAlpha()) << zarnToUtf8(name);
    EXPECT_EQ(layer->transparency().alpha(), alpha) << zarnToUtf8(name);
  }
  const std::string own = listedBy("list_layer_records.py", file);
  ASSERT_NE(own.find("Walls 348=VISUALSTYLE "), std::string::npos) << own;
  // Kept as read, the transparencies are told again on the next reading.
  const std::string saved = path("saved.dxf");
  read->writeFile(wide(saved));
  EXPECT_EQ(listedBy("list_layer_records.py", saved), own);
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(saved));
  EXPECT_EQ(joinedRepairs(again), "Repaired on reading: " + told);
  again->writeFile(wide(path("again.dxf")));
  const std::string text = zarnReadFile(saved);
  EXPECT_EQ(zarnReadFile(path("again.dxf")), text);
  const size_t walls = text.find("\n  2\nWalls\n");
  ASSERT_NE(walls, std::string::npos);
  const size_t others = text.find("348\n50\n 91\n7\n  1\nOuter\n", walls);
  EXPECT_LT(others, text.find("\n  0\n", walls)) << text.substr(walls, 300);

  {
    OdDbLayerTableRecordPtr glass = recordIn(read->getLayerTableId(), L"Glass").safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(glass->setTransparency(OdCmTransparency(static_cast<OdUInt8>(200))), eOk);
  }
  const std::string edited = path("edited.dxf");
  read->writeFile(wide(edited));
  const std::string listed = listedBy("list_layer_records.py", edited);
  EXPECT_NE(listed.find("Glass 348=- AcCmTransparency=1071=33554632\n"), std::string::npos) << listed;
  EXPECT_EQ(read->numOpenObjects(), 0);
  EXPECT_EQ(again->numOpenObjects(), 0);
}

// Groups other writers leave out take their defaults, as they are written
// back, so that a copy compares unchanged with its original
// (ezdxf/write_missing_groups.py; DRAWDIFF compares every fixture with its
// copy): a layer without its linetype (6) draws continuous lines, a
// dimension without its style (3) has Standard though the table holds
// another first, one without its type (70) is a rotated dimension, and a
// multiline text's "\U+043C" escape that the split into groups 3 and 1
// cut in two is its character.
TEST_F(ForeignDrawingTest, GroupsOtherWritersLeaveOutTakeTheirDefaults) {
  const std::string file = kForeign + "/ezdxf/ezdxf_r12_missing_groups.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  EXPECT_EQ(joinedRepairs(read).find("dimension style"), std::string::npos) << joinedRepairs(read);
  {
    OdDbLayerTableRecordPtr parts = recordIn(read->getLayerTableId(), L"PARTS").safeOpenObject();
    EXPECT_EQ(parts->linetypeObjectId(), read->getLinetypeContinuousId());
  }
  const OdDbObjectId standard = recordIn(read->getDimStyleTableId(), L"Standard");
  ASSERT_FALSE(standard.isNull());
  for (const wchar_t* handle : {L"2F", L"43"}) {
    OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::cast(read->getOdDbObjectId(OdDbHandle(handle)).safeOpenObject());
    ASSERT_FALSE(dimension.isNull()) << zarnToUtf8(handle);
    EXPECT_EQ(dimension->dimensionStyle(), standard) << zarnToUtf8(handle);
    EXPECT_FALSE(dimension->dimBlockId().isNull()) << zarnToUtf8(handle);
  }
  // ezdxf reads our copy's dimensions as it reads the file's, both
  // rotated (type 0) with the block their own (32).
  const std::string listed = listedBy("../list_dxf_dimensions.py", savedTwice(read));
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 2) << listed;
  for (const char* dimension : {"DIMENSION geometry=*D1 dimstyle=Standard ", "DIMENSION geometry=*D2 dimstyle=Standard "})
    EXPECT_NE(listed.find(dimension), std::string::npos) << listed;
  EXPECT_EQ(listed.find("dimtype=1"), std::string::npos) << listed;

  OdDbDatabasePtr texts = oddbHostApplicationServices()->readFile(wide(kForeign + "/ezdxf/ezdxf_r2000_split_escapes.dxf"));
  const std::vector<OdDbObjectId> model = entitiesIn(texts->getModelSpaceId());
  ASSERT_EQ(model.size(), 6u);
  for (size_t cut = 1; cut <= model.size(); ++cut) {
    OdDbMTextPtr text = model[cut - 1].safeOpenObject();
    EXPECT_EQ(text->contents(), OdString((std::wstring(250 - cut, L'a') + L"\u043C" + std::wstring(20, L'b')).c_str()))
        << cut;
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
  EXPECT_EQ(texts->numOpenObjects(), 0);
}

// Dictionaries as careless writers give them: an entry whose object (or
// the dictionary itself) names an owner the file lacks is owned by the
// dictionary that lists it, so the copy names no handle it lacks; a name
// given twice names the later object, as other readers take it, and the
// earlier object keeps an entry of its own, said so.
TEST_F(ForeignDrawingTest, DictionaryEntriesNameTheirObjectsOnceAndOwnThem) {
  struct Case {
    const char* file;
    std::string told;
    std::string listed;  // list_dictionary.py's NOTES of our copy
    std::vector<std::pair<const wchar_t*, const wchar_t*>> entries;
  };
  const Case cases[] = {
      {"dictionary_names_twice.dxf", "the DICTIONARY 40: the entry A given again: the earlier named A(1).\n",
       "NOTES owner=ROOT\n  A(1) XRECORD 41 owner=NOTES\n  B XRECORD 42 owner=NOTES\n  A XRECORD 43 owner=NOTES\n",
       {{L"A", L"43"}, {L"A(1)", L"41"}, {L"B", L"42"}}},
      {"owners_naming_nothing.dxf", "Repaired on reading: 3 owners set;", "NOTES owner=ROOT\n  A XRECORD 41 owner=NOTES\n",
       {{L"A", L"41"}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.file);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(kForeign + "/" + each.file));
    const std::string said = joinedRepairs(read);
    EXPECT_NE(said.find(each.told), std::string::npos) << said;
    EXPECT_TRUE(droppedLines(read).empty()) << said;
    {
      OdDbDictionaryPtr named = read->getNamedObjectsDictionaryId().safeOpenObject();
      OdDbDictionaryPtr notes = named->getAt(L"NOTES", OdDb::kForRead);
      ASSERT_FALSE(notes.isNull());
      EXPECT_EQ(notes->ownerId(), named->objectId());
      EXPECT_EQ(notes->numEntries(), each.entries.size());
      for (const auto& [name, handle] : each.entries) {
        const OdDbObjectId id = notes->getAt(name);
        EXPECT_EQ(id.getHandle(), OdDbHandle(handle)) << zarnToUtf8(name);
        EXPECT_EQ(OdDbObjectPtr(id.safeOpenObject())->ownerId(), notes->objectId()) << zarnToUtf8(name);
      }
    }
    EXPECT_EQ(runScript(kForeign + "/list_dictionary.py", "'" + savedTwice(read) + "' NOTES").out, each.listed);
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// Records of the other tables keep the groups of other writers no value
// of theirs holds (a viewport's major grid lines, a UCS's orthographic
// origins, a linetype's before its dashes, an application's, a block
// record's), with their extended data and extension dictionaries; the
// saved file reads back alike and audits clean.
TEST_F(ForeignDrawingTest, TableRecordsKeepOtherWritersGroups) {
  const std::string file = kForeign + "/table_records_other_groups.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  const std::string own = listedBy("list_table_records.py", file);
  for (const char* record : {"APPID SURVEY: 1=Outer 91=7 ", "BLOCK_RECORD Door: 1=Outer 91=7 xdata=SURVEY:door ",
                             "LTYPE Fence: 1=Outer 91=7 ", "STYLE Notes: 1=Outer 91=7 xdata=- dict=NOTE=XRECORD",
                             "UCS Tilted: 71=1 13=1.0 23=2.0 33=3.0 1=Outer 91=7 ", "VIEW Front: 1=Outer 91=7 ",
                             "VPORT *Active: 61=5 1=Outer 91=7 xdata=SURVEY:north "})
    ASSERT_NE(own.find(record), std::string::npos) << record << "\n" << own;
  EXPECT_EQ(own.find("audit:"), std::string::npos) << own;
  EXPECT_EQ(listedBy("list_table_records.py", savedTwice(read)), own);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Groups of a writer that leaves them out of their members' reactors
// (ezdxf): read, each member names its groups, as members of groups made
// here do (a copy of a whole group finds its group by them); an erased
// member leaves its group; saved, every member names its group.
TEST_F(ForeignDrawingTest, GroupsWhoseMembersDoNotNameThemAreLinkedToThem) {
  const std::string script = kForeign + "/groups.py", file = path("groups.dxf");
  ASSERT_EQ(runScript(script, "write '" + file + "'").exitCode, 0);
  ASSERT_EQ(runScript(script, "list '" + file + "'").out,
            "PAIR selectable=1 named: CIRCLE DOOR, LINE WALL (wall and door)\n"
            "*A1 selectable=0 unnamed: LINE 0 ()\n");
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_EQ(joinedRepairs(read), "");
  OdDbObjectId circle;
  {
    OdDbDictionaryPtr groups = read->getGroupDictionaryId().safeOpenObject();
    for (const auto& [name, count, selectable] :
         {std::make_tuple(L"PAIR", 2u, true), std::make_tuple(L"*A1", 1u, false)}) {
      OdDbGroupPtr group = groups->getAt(name, OdDb::kForRead);
      ASSERT_FALSE(group.isNull()) << zarnToUtf8(name);
      EXPECT_EQ(group->isSelectable(), selectable);
      OdDbObjectIdArray members;
      ASSERT_EQ(group->allEntityIds(members), count);
      for (const OdDbObjectId& member : members) {
        OdDbObjectPtr entity = member.safeOpenObject();
        EXPECT_TRUE(entity->getPersistentReactors().contains(group->objectId())) << zarnToUtf8(name);
        if (entity->isKindOf(OdDbCircle::desc())) circle = member;
      }
    }
  }
  ASSERT_FALSE(circle.isNull());
  OdDbObjectPtr(circle.safeOpenObject(OdDb::kForWrite))->erase();
  {
    OdDbDictionaryPtr groups = read->getGroupDictionaryId().safeOpenObject();
    EXPECT_EQ(OdDbGroupPtr(groups->getAt(L"PAIR", OdDb::kForRead))->numEntities(), 1u);
  }
  EXPECT_EQ(runScript(script, "list '" + savedTwice(read) + "'").out,
            "PAIR selectable=1 named: LINE WALL+ (wall and door)\n*A1 selectable=0 unnamed: LINE 0+ ()\n");
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Extended data whole numbers beyond their width (a 1070 of 70000, a 1071
// of 2^32) would read as other values: their objects are left out, each
// with a note. Those at the ends of the width, unsigned as some writers
// give them, are kept with their bits, and ezdxf reads them back so.
TEST_F(ForeignDrawingTest, ExtendedDataBeyondItsWidthIsRefused) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(kForeign + "/xdata_beyond_width.dxf"));
  const std::vector<std::string> dropped = droppedLines(read);
  ASSERT_EQ(dropped.size(), 2u) << joinedRepairs(read);
  EXPECT_NE(dropped[0].find("LINE 30 at line 79: \"70000\" is no whole number of 16 bits (group 1070)"), std::string::npos)
      << dropped[0];
  EXPECT_NE(dropped[1].find("LINE 32 at line 139: \"4294967296\" is no whole number of 32 bits (group 1071)"),
            std::string::npos)
      << dropped[1];
  {
    OdDbEntityPtr line = read->getOdDbObjectId(OdDbHandle(L"31")).safeOpenObject();
    resbuf* data = line->xData(L"ACAD");
    std::vector<long> values;
    for (const resbuf* item = data ? data->rbnext : nullptr; item; item = item->rbnext)
      values.push_back(item->restype == 1070 ? item->resval.rint : static_cast<long>(item->resval.rlong));
    odutRelRb(data);
    EXPECT_EQ(values, (std::vector<long>{-1, -32768, -1, -2147483648L}));
  }
  EXPECT_EQ(listedBy("list_applications.py", savedTwice(read)),
            "APPID ACAD\nLINE 31 ACAD: (1070, -1) (1070, -32768) (1071, -1) (1071, -2147483648)\n");
}

// So do an entity's whole numbers beyond the width its class reads them
// in: a colour of 65537 read as red, a polyline's flags of 65537 as
// closed, a lineweight of 65571 as 0.35 mm, a true colour beyond 32 bits
// as its low ones; and a block's flags of 65540, an external reference in
// their low bits, leave the block out. Values within their width stay as
// read.
TEST_F(ForeignDrawingTest, WholeNumbersBeyondTheirWidthAreRefused) {
  const std::string file = kForeign + "/whole_numbers_beyond_width.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  const std::vector<std::string> dropped = droppedLines(read);
  const std::vector<std::string> expected = {
      "BLOCK 40 at line 33: \"65540\" is no whole number of 16 bits (group 70)",
      "LINE 30 at line 91: \"65537\" is no whole number of 16 bits (group 62)",
      "LWPOLYLINE 31 at line 119: \"65537\" is no whole number of 16 bits (group 70)",
      "CIRCLE 32 at line 141: \"65571\" is no whole number of 16 bits (group 370)",
      "LINE 33 at line 161: \"4311711744\" is no whole number of 32 bits (group 420)"};
  ASSERT_EQ(dropped.size(), expected.size()) << joinedRepairs(read);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(dropped[i].find(expected[i]), std::string::npos) << dropped[i];
  EXPECT_EQ(ezdxfListing(savedTwice(read), true),
            (std::vector<std::string>{"LINE 34 in *MODEL_SPACE layer=0 color=rgb:FF8000 linetype=BYLAYER lineweight=-3 "
                                      "thickness=0.0 transparency=33554560"}));
  EXPECT_TRUE(recordIn(read->getBlockTableId(), L"DOOR").isNull());
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A hatch names the objects its loops were made from (97, 330) while the
// drawing holds them: one erased is left out of the saved file, which
// would name a handle it lacks, and unerased it is named again; with all
// of them erased it is saved as associative no more.
TEST_F(ForeignDrawingTest, AHatchNamesTheBoundaryObjectsTheDrawingHolds) {
  OdDbDatabasePtr read =
      oddbHostApplicationServices()->readFile(wide(kForeign + "/ezdxf/ezdxf_associative_hatch.dxf"));
  EXPECT_EQ(joinedRepairs(read), "");
  const auto boundaries = [&](const char* name) {
    read->writeFile(wide(path(name)));
    return listedBy("list_hatch_boundaries.py", path(name));
  };
  EXPECT_EQ(listedBy("list_hatch_boundaries.py", savedTwice(read)), "HATCH 31 associative=1 loops=[2F|30]\n");
  const OdDbObjectId circle = read->getOdDbObjectId(OdDbHandle(L"30"));
  circle.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(boundaries("erased.dxf"), "HATCH 31 associative=1 loops=[2F|]\n");
  circle.openObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(boundaries("unerased.dxf"), "HATCH 31 associative=1 loops=[2F|30]\n");
  // With every one erased the hatch is associative to nothing: saved so,
  // and associative again once one is back.
  const OdDbObjectId outline = read->getOdDbObjectId(OdDbHandle(L"2F"));
  for (const OdDbObjectId& id : {outline, circle})
    id.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(boundaries("all_erased.dxf"), "HATCH 31 associative=0 loops=[|]\n");
  outline.openObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(boundaries("one_back.dxf"), "HATCH 31 associative=1 loops=[2F|]\n");
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A caret is written "^ " where a control character could be read in its
// place; one that ends a name stands alone, so that readers that do not
// undo carets (ezdxf) read the name as ours does.
TEST_F(ForeignDrawingTest, ACaretEndingANameReadsBackWithoutASpace) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  for (const wchar_t* name : {L"Walls^", L"A^^"}) {
    OdDbLayerTablePtr layers = drawing->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    const OdDbObjectId layerId = layers->add(layer);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(drawing);
    line->setLayer(layerId);
    OdDbBlockTableRecordPtr model = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(line);
  }
  drawing->writeFile(wide(path("carets.dxf")));
  EXPECT_EQ(ezdxfListing(path("carets.dxf"), false),
            (std::vector<std::string>{"VIEWPORT in *PAPER_SPACE layer=0 color=256" + kPlain,
                                      "LINE in *MODEL_SPACE layer=Walls^ color=256" + kPlain,
                                      "LINE in *MODEL_SPACE layer=A^ ^ color=256" + kPlain}));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("carets.dxf")));
  OdDbLayerTablePtr layers = read->getLayerTableId().safeOpenObject();
  EXPECT_TRUE(layers->has(L"Walls^"));
  EXPECT_TRUE(layers->has(L"A^^"));
  layers.release();
  EXPECT_EQ(read->numOpenObjects(), 0);
  EXPECT_EQ(drawing->numOpenObjects(), 0);
}

// External references as ezdxf writes them (attached, overlaid, resolved)
// keep their kind and path through an open and a save, and one made an
// ordinary block again is written as one; layers keep the plot styles
// they name in a drawing whose plot styles follow colours.
TEST_F(ForeignDrawingTest, RecordsKeepWhatTheirFileSaidOfThem) {
  const std::string script = kForeign + "/kept_records.py";
  const auto records = [&](const std::string& drawing) {
    const ScriptRun run = runScript(script, "list '" + drawing + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  };
  const std::string layers = "PSTYLEMODE 1\n0 Normal\nDefpoints Normal\nWalls Heavy\n";
  const std::string listed =
      "BOLT 52 C:/Lib/Bolt.dwg\nFRAME 20 parts/Frame.dwg\nPLAIN 0 \nSITE 28 ..\\site plan.dwg\n" + layers;
  const std::string file = path("records.dxf");
  ASSERT_EQ(runScript(script, "write '" + file + "' R2018").exitCode, 0);
  ASSERT_EQ(records(file), listed);
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_EQ(joinedRepairs(read), "");
  {
    OdDbBlockTableRecordPtr site = recordIn(read->getBlockTableId(), L"SITE").safeOpenObject();
    EXPECT_TRUE(site->isFromExternalReference());
    EXPECT_EQ(site->pathName(), OdString(L"..\\site plan.dwg"));
    EXPECT_EQ(site->xrefFileFlags(), 8 | 16);
  }
  EXPECT_EQ(records(savedTwice(read)), listed);
  {
    OdDbBlockTableRecordPtr frame = recordIn(read->getBlockTableId(), L"FRAME").safeOpenObject(OdDb::kForWrite);
    frame->setPathName(OdString());
  }
  read->writeFile(wide(path("bound.dxf")));
  EXPECT_EQ(records(path("bound.dxf")),
            "BOLT 52 C:/Lib/Bolt.dwg\nFRAME 0 \nPLAIN 0 \nSITE 28 ..\\site plan.dwg\n" + layers);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// ezdxf's drawing of each release it writes, one entity of each kind it
// makes (write_fixtures.py): opened, saved, and read back by ezdxf with
// the same entities, handles and properties.
class EzdxfReleaseTest : public ForeignDrawingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EzdxfReleaseTest, EzdxfReadsOurCopyAsItReadsItsOwn) {
  const std::string file = kForeign + "/ezdxf/ezdxf_" + GetParam() + ".dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  EXPECT_EQ(read->numOpenObjects(), 0);
  // The solid holds another modeler's data where the release keeps it as text.
  const std::string release = GetParam();
  const bool acisText = release == "r2000" || release == "r2004" || release == "r2007" || release == "r2010";
  std::string notices;
  for (const OdString& line : oddbFileNotices(read))
    notices += zarnToUtf8(line.str());
  EXPECT_EQ(notices, acisText ? "Kept but not drawn or measured (modeler data that cannot be read): 1 3DSOLID." : "");
  const std::vector<std::string> own = ezdxfListing(file, true);
  EXPECT_GT(own.size(), 25u);
  EXPECT_EQ(ezdxfListing(savedTwice(read), true), own);
}

INSTANTIATE_TEST_SUITE_P(Releases, EzdxfReleaseTest,
                         ::testing::Values("r12", "r2000", "r2004", "r2007", "r2010", "r2013", "r2018"));

// The same drawings as ezdxf writes them in binary DXF (write_binary.py):
// group codes in one byte for release 12, two after.
class EzdxfBinaryTest : public ForeignDrawingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EzdxfBinaryTest, EzdxfReadsOurCopyAsItReadsItsOwn) {
  const std::string file = kForeign + "/ezdxf/ezdxf_" + GetParam() + "_binary.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  EXPECT_EQ(read->numOpenObjects(), 0);
  const std::vector<std::string> own = ezdxfListing(file, true);
  EXPECT_GT(own.size(), 25u);
  EXPECT_EQ(ezdxfListing(savedTwice(read), true), own);
}

INSTANTIATE_TEST_SUITE_P(Releases, EzdxfBinaryTest, ::testing::Values("r12", "r2000", "r2018"));

// ezdxf's drawing of a release of each era from 2000 of the kinds the drawings
// above leave out (write_sweep.py): a multiline and its style, whose
// elements spell their linetypes "BYLAYER" and "BYBLOCK", a feature
// control frame, an image, underlays, their definitions, an xrecord of
// every group kind, a dictionary variable, geographic data, a sun,
// surfaces, an arc length and a large radial dimension, multiline
// attributes, a table showing its block, each with extended data. ezdxf
// reads the same of our copy (list_sweep.py: attributes, links, what a
// table shows, extended data) and its auditor finds nothing in it. Our copy may give what ezdxf left to its defaults
// (a text's rotation 0 ...): each line of the file's listing is in ours
// with the same words, in the same order, and maybe more.
class EzdxfSweepTest : public ForeignDrawingTest, public ::testing::WithParamInterface<const char*> {};

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// The lines of listed missing from ours, or holding a word ours lacks.
std::string linesNotIn(const std::string& listed, const std::string& ours) {
  std::vector<std::string> ourLines;
  std::istringstream in(ours);
  for (std::string line; std::getline(in, line);)
    ourLines.push_back(line);
  std::string missing;
  std::istringstream their(listed);
  size_t at = 0;
  for (std::string line; std::getline(their, line); ++at) {
    const std::vector<std::string> words = wordsOf(line);
    const std::vector<std::string> own = at < ourLines.size() ? wordsOf(ourLines[at]) : std::vector<std::string>();
    const bool held = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
      return std::find(own.begin(), own.end(), word) != own.end();
    });
    if (!held)
      missing += line + "\n  ours: " + (at < ourLines.size() ? ourLines[at] : std::string("none")) + "\n";
  }
  return missing;
}

TEST_P(EzdxfSweepTest, EzdxfReadsOurCopyAsItReadsItsOwn) {
  const std::string file = kForeign + "/ezdxf/ezdxf_sweep_" + GetParam() + ".dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  EXPECT_EQ(read->numOpenObjects(), 0);
  const std::string own = listedBy("list_sweep.py", file);
  EXPECT_NE(own.find("elements=0.5/1/BYLAYER,0/2/BYBLOCK,-0.5/3/DASHED"), std::string::npos) << own;
  EXPECT_NE(own.find(" shows=LINE(50,40,0),LINE(50,37,0),TEXT(51,38,0)"), std::string::npos) << own;
  EXPECT_EQ(own.find("audit:"), std::string::npos) << own;
  const std::string ours = listedBy("list_sweep.py", savedTwice(read));
  EXPECT_EQ(linesNotIn(own, ours), "");
  EXPECT_EQ(std::count(ours.begin(), ours.end(), '\n'), std::count(own.begin(), own.end(), '\n')) << ours;

  // A style's element follows its linetype's new name.
  {
    OdDbLinetypeTableRecordPtr dashed = recordIn(read->getLinetypeTableId(), L"DASHED").safeOpenObject(OdDb::kForWrite);
    dashed->setName(L"Broken");
  }
  read->writeFile(wide(path("renamed.dxf")));
  const std::string renamed = zarnReadFile(path("renamed.dxf"));
  EXPECT_NE(renamed.find(" 49\n0.5\n 62\n1\n  6\nBYLAYER\n 49\n0.0\n 62\n2\n  6\nBYBLOCK\n 49\n-0.5\n 62\n3\n  6\nBroken\n"),
            std::string::npos);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, EzdxfSweepTest,
                         ::testing::Values("r2000", "r2010", "r2018"));

// ezdxf's drawing of the kinds and forms the sweep leaves out
// (write_extras.py): a multileader with block content, a mesh with edges
// and creases, an image clipped by a polygon, a wipeout, dimensions of
// each kind with overridden variables. ezdxf reads the same of our copy
// (list_sweep.py) and its auditor finds nothing in it.
TEST_F(ForeignDrawingTest, EzdxfReadsOurCopyOfTheKindsTheSweepLeavesOut) {
  const std::string file = kForeign + "/ezdxf/ezdxf_extras_r2018.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  const std::string own = listedBy("list_sweep.py", file);
  for (const char* held : {" block=MARK leaders=(((-10,5,0)))", " edges=((0,4),(1,4)) creases=(1.5,2.5)",
                           " boundary=((10,10,0),(600,20,0),(300,350,0),(10,10,0))", "1000=<> mm"})
    EXPECT_NE(own.find(held), std::string::npos) << held << "\n" << own;
  EXPECT_EQ(own.find("audit:"), std::string::npos) << own;
  const std::string ours = listedBy("list_sweep.py", savedTwice(read));
  EXPECT_EQ(linesNotIn(own, ours), "");
  EXPECT_EQ(std::count(ours.begin(), ours.end(), '\n'), std::count(own.begin(), own.end(), '\n')) << ours;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A mesh whose faces and edges have colours, materials and transparencies
// of their own, and whose creases blend (mesh_overrides.dxf): the
// overrides' markers and colours are none of the mesh's (its level, its
// colour), and every override comes back after the creases, as ezdxf reads
// the file (list_sweep.py), while the faces stay as read; new faces drop
// them, a copy keeps them.
TEST_F(ForeignDrawingTest, AMeshKeepsTheOverridesOfItsFacesAndEdges) {
  const std::string file = kForeign + "/mesh_overrides.dxf";
  const std::string overrides =
      "140\n2.5\n 90\n3\n 91\n5\n 92\n1\n 90\n0\n 62\n1\n 91\n6\n 92\n2\n 90\n1\n340\n2F\n 90\n2\n"
      "440\n33554560\n 91\n65541\n 92\n1\n 90\n0\n420\n16744448\n";
  ASSERT_NE(zarnReadFile(file).find(overrides), std::string::npos);
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  const std::vector<OdDbObjectId> model = entitiesIn(read->getModelSpaceId());
  ASSERT_EQ(model.size(), 1u);
  {
    OdDbSubDMeshPtr mesh = model[0].safeOpenObject();
    EXPECT_EQ(mesh->subDLevel(), 0);
    EXPECT_EQ(mesh->colorIndex(), 4);
    EXPECT_FALSE(mesh->color().isByColor());
    EXPECT_TRUE(mesh->transparency().isByLayer());
  }
  const std::string own = listedBy("list_sweep.py", file);
  EXPECT_EQ(listedBy("list_sweep.py", savedTwice(read)), own);
  const std::string saved = zarnReadFile(path("saved.dxf"));
  EXPECT_NE(saved.find(" 72\n1\n 91\n0\n"), std::string::npos) << saved;
  const size_t at = saved.find(overrides);
  ASSERT_NE(at, std::string::npos) << saved;
  EXPECT_EQ(saved.find(overrides, at + 1), std::string::npos);

  {
    OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbSubDMeshPtr mesh = model[0].safeOpenObject();
    OdDbEntityPtr copy = OdDbEntity::cast(mesh->clone().get());
    ASSERT_TRUE(copy.get());
    space->appendOdDbEntity(copy);
  }
  read->writeFile(wide(path("copied.dxf")));
  const std::string copied = zarnReadFile(path("copied.dxf"));
  EXPECT_NE(copied.find(overrides, copied.find(overrides) + 1), std::string::npos);
  {
    OdDbSubDMeshPtr mesh = model[0].safeOpenObject(OdDb::kForWrite);
    OdGePoint3dArray vertices;
    OdInt32Array faces;
    mesh->getVertices(vertices);
    mesh->getFaceArray(faces);
    ASSERT_EQ(mesh->setSubDMesh(vertices, faces, 0), eOk);
  }
  read->writeFile(wide(path("faces.dxf")));
  const std::string faces = zarnReadFile(path("faces.dxf"));
  const size_t first = faces.find(" 91\n65541\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(faces.find(" 91\n65541\n", first + 1), std::string::npos);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Groups of another writer's own among a line's, an arc's (in each of its
// parts) and a point's (unknown_groups_among_class_groups.dxf) come back
// once each, at the end of the part they stood in, and with a copy.
TEST_F(ForeignDrawingTest, GroupsNoClassReadsComeBackInTheirPart) {
  OdDbDatabasePtr read =
      oddbHostApplicationServices()->readFile(wide(kForeign + "/unknown_groups_among_class_groups.dxf"));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  const std::string saved = zarnReadFile(savedTwice(read));
  const char* const kept[] = {" 31\n0.0\n301\nline note\n  0\n", " 40\n2.0\n302\ncircle part\n100\nAcDbArc\n",
                              " 51\n80.0\n303\narc part\n1001\nACAD\n", " 30\n0.0\n 94\n7\n  0\n"};
  for (const char* groups : kept) {
    const size_t at = saved.find(groups);
    EXPECT_NE(at, std::string::npos) << groups << saved;
    EXPECT_EQ(saved.find(groups, at + 1), std::string::npos) << groups;
  }
  {
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbEntityPtr arc = read->getOdDbObjectId(OdDbHandle(L"31")).safeOpenObject();
    OdDbEntityPtr copy = OdDbEntity::cast(arc->clone().get());
    ASSERT_TRUE(copy.get());
    model->appendOdDbEntity(copy);
  }
  read->writeFile(wide(path("copied.dxf")));
  const std::string copied = zarnReadFile(path("copied.dxf"));
  const size_t first = copied.find("303\narc part\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(copied.find("303\narc part\n", first + 1), std::string::npos);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Entities in the forms other writers give them (write_forms.py): a leader
// without its hook line flag, a helix with the writer's own spline, a
// spline by its fit points alone, a text turned by a rotation, surfaces
// with a group 71 no reader documents. Each keeps
// its form in our copy, as ezdxf reads it (list_forms.py).
TEST_F(ForeignDrawingTest, EachEntityKeepsTheFormItsFileGaveIt) {
  const std::string file = kForeign + "/ezdxf/ezdxf_forms.dxf";
  const auto forms = [this](const std::string& drawing) { return listedBy("list_forms.py", drawing); };
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_EQ(joinedRepairs(read), "");
  const std::string own = forms(file);
  for (const char* form : {"LEADER hookline=none\n", "HELIX degree=3 control=[(2,0,0) ", "SPLINE degree=3 control=[] knots=[] fit=[(0,0,0) ",
                           "MTEXT rotation=30.0 direction=none\n", "EXTRUDEDSURFACE 71=2 alignment=1 scale=1.5\n",
                           "SWEPTSURFACE 71=3 alignment=2 twist=0.5\n"})
    EXPECT_NE(own.find(form), std::string::npos) << form << " not in\n" << own;
  EXPECT_EQ(forms(savedTwice(read)), own);

  // Changed, each takes the form a change gives it: a turned text its new
  // rotation, a spline given control points those.
  for (const OdDbObjectId& id : entitiesIn(read->getModelSpaceId())) {
    OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
    if (OdDbMTextPtr text = OdDbMText::cast(entity))
      text->setRotation(kPi / 4.0);
    if (OdDbSplinePtr spline = OdDbSpline::cast(entity); spline.get() && !OdDbHelix::cast(entity).get())
      spline->purgeFitData();
  }
  read->writeFile(wide(path("changed.dxf")));
  const std::string changed = forms(path("changed.dxf"));
  EXPECT_NE(changed.find("MTEXT rotation=45.0 direction=none\n"), std::string::npos) << changed;
  EXPECT_NE(changed.find("SPLINE degree=3 control=[(0,0,0) "), std::string::npos) << changed;
  EXPECT_NE(changed.find("] fit=[]\n"), std::string::npos) << changed;
}

// A text background's true colour (421) before the index beside it (63):
// the index is only the nearest, and the true colour stays.
TEST_F(ForeignDrawingTest, ATextBackgroundKeepsItsTrueColourBeforeItsIndex) {
  const std::string file = kForeign + "/mtext_background_true_colour_first.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  {
    OdDbMTextPtr text = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
    OdCmColor colour;
    ASSERT_EQ(text->getBackgroundFillColor(colour), eOk);
    EXPECT_TRUE(colour.isByColor());
    EXPECT_EQ(colour.red(), 0xFF);
    EXPECT_EQ(colour.green(), 0x80);
  }
  const std::string own = listedBy("list_forms.py", file);
  ASSERT_EQ(own, "MTEXT rotation=none direction=(1.0, 0.0, 0.0) fill=30/16744448\n");
  EXPECT_EQ(listedBy("list_forms.py", savedTwice(read)), own);
}

// What a save must give back as the file held it, as ezdxf reads both
// (a lister of data/foreign): what a polyline or block reference in paper
// space owns (vertices, attributes, the SEQEND) flagged as in paper space
// (67) as its owner is (write_paper_space.py); the settings of the
// viewport record *Active (no UCS icon, circle zoom percent, fast zoom,
// isometric snap, clipping planes turned on, render mode, elevation ...),
// the record of each tiled viewport (two *Active, a configuration of two)
// and a named view's (clipping, render mode, elevation, no UCS of its own,
// its camera plotted; write_vport.py); other programs' application
// groups of objects modelled and kept, as they stood (write_app_data.py).
struct ListedAlike {
  const char* file;
  const char* lister;
  const char* part;  // of the file's listing
};

class ListedAlikeTest : public ForeignDrawingTest, public ::testing::WithParamInterface<ListedAlike> {};

TEST_P(ListedAlikeTest, OurCopyListsAsTheFile) {
  const ListedAlike& each = GetParam();
  const std::string file = kForeign + "/ezdxf/" + each.file;
  const auto listed = [&](const std::string& drawing) { return listedBy(each.lister, drawing); };
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_EQ(joinedRepairs(read), "");
  const std::string own = listed(file);
  EXPECT_NE(own.find(each.part), std::string::npos) << own;
  EXPECT_EQ(listed(savedTwice(read)), own);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ListedAlikeTest,
    ::testing::Values(
        ListedAlike{"ezdxf_paper_space.dxf", "list_spaces.py",
                    "INSERT in Layout1 paperspace=1\n  ATTRIB paperspace=1\n  ATTRIB paperspace=1\n  SEQEND "
                    "paperspace=1\n"},
        ListedAlike{"ezdxf_vport.dxf", "list_vport.py",
                    "front_clipping=5.0\nback_clipping=-5.0\ncircle_sides=500\nfast_zoom=0\nucs_icon=0\n"
                    "snap_style=1\nsnap_isopair=2\nrender_mode=2\nucs_vp=0\nelevation=3.5\nucs_ortho_type=1\nview_mode=6\n"
                    "default_lighting_on=1\ndefault_lighting_type=1\nbrightness=0.5\ncontrast=0.25\n"
                    "ambient_color_aci=5\nambient_true_color=1056816\nbackground_handle=13\nshade_plot_handle=1A\n"
                    "sun_handle=None\n"
                    "vport *Active lower_left=(0.0, 0.0, 0.0) upper_right=(0.5, 1.0, 0.0) center=(0.0, 0.0, 0.0) "
                    "height=1000.0\n"
                    "vport *Active lower_left=(0.5, 0.0, 0.0) upper_right=(1.0, 1.0, 0.0) center=(30.0, 40.0, 0.0) "
                    "height=25.0\n"
                    "vport TWO lower_left=(0.0, 0.0, 0.0) upper_right=(1.0, 0.5, 0.0) center=(0.0, 0.0, 0.0) "
                    "height=50.0\n"
                    "vport TWO lower_left=(0.0, 0.5, 0.0) upper_right=(1.0, 1.0, 0.0) center=(0.0, 0.0, 0.0) "
                    "height=50.0\n"
                    "view VIEW1 view_mode=2 front_clipping=4.0 back_clipping=-2.0 render_mode=1 elevation=1.5 ucs=0 "
                    "camera_plottable=1 background=1F live_section=20 visual_style=21 sun=22\n"},
        ListedAlike{"ezdxf_app_data.dxf", "list_app_data.py",
                    "DICTIONARY A\n  {OTHERAPP: 1=dictionary\nBLOCK_RECORD 17\n  {OTHERAPP: 1=block record\n"
                    "LAYOUT 1E\n  {OTHERAPP: 1=layout\nDIMSTYLE 2B\n  {OTHERAPP: 1=dimstyle\n"
                    "LINE 2F\n  {OTHERAPP: 1=line, 40=2.5, 70=7, 330=2F\n  {SECOND: 3=次の\n"
                    "MTEXT 31\n  {OTHERAPP: 1=text\nLAYER 32\n  {OTHERAPP: 1=墙, 90=65536\n"
                    "XRECORD 33\n  {OTHERAPP: 1=xrecord\nWIPEOUT 34\n  {OTHERAPP: 1=wipeout\n"
                    "DICTIONARYVAR 38\n  {OTHERAPP: 1=variable\n"}),
    [](const ::testing::TestParamInfo<ListedAlike>& info) {
      std::string name = info.param.file;
      name = name.substr(6, name.find('.') - 6);
      name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
      return name;
    });

// Release 12 names a dimension style's arrowheads by their blocks' names
// (DIMBLK 5, DIMBLK1 6, DIMBLK2 7) before the file gives its blocks; a
// standard arrowhead ("DOT") is drawn by the block "_DOT"
// (ezdxf/write_r12_arrowheads.py). Each names its block as read (no change
// for the style's dimensions), and ezdxf reads the same of our copy.
TEST_F(ForeignDrawingTest, AReleaseTwelveStyleNamesItsArrowheadBlocks) {
  const std::string file = kForeign + "/ezdxf/ezdxf_r12_arrowheads.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  {
    OdDbDimStyleTableRecordPtr style = recordIn(read->getDimStyleTableId(), L"Arrows").safeOpenObject();
    EXPECT_EQ(style->dimblk(), recordIn(read->getBlockTableId(), L"_DOT"));
    EXPECT_EQ(style->dimblk1(), recordIn(read->getBlockTableId(), L"_ARCHTICK"));
    EXPECT_EQ(style->dimblk2(), recordIn(read->getBlockTableId(), L"MyArrow"));
    EXPECT_FALSE(style->dimblk2().isNull());
    EXPECT_FALSE(style->isModifiedForRecompute());
  }
  const std::string own = listedBy("list_arrowheads.py", file);
  EXPECT_EQ(own, "Standard - - -\nArrows DOT ARCHTICK MyArrow\n");
  EXPECT_EQ(listedBy("list_arrowheads.py", savedTwice(read)), own);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A copy of an object holds the application groups of the original, as
// ezdxf's copies do; erased, the original's go with it.
TEST_F(ForeignDrawingTest, ACopyHoldsTheApplicationGroupsOfItsOriginal) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(kForeign + "/ezdxf/ezdxf_app_data.dxf"));
  OdDbHandle copyHandle;
  {
    OdDbEntityPtr text = read->getOdDbObjectId(OdDbHandle(L"31")).safeOpenObject(OdDb::kForWrite);
    OdDbEntityPtr copy = OdDbEntity::cast(text->clone().get());
    ASSERT_TRUE(copy.get());
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    copyHandle = model->appendOdDbEntity(copy).getHandle();
    text->erase();
  }
  read->writeFile(wide(path("copied.dxf")));
  const std::string listed = listedBy("list_app_data.py", path("copied.dxf"));
  EXPECT_EQ(listed.find("MTEXT 31\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("MTEXT " + zarnToUtf8(copyHandle.ascii().str()) + "\n  {OTHERAPP: 1=text\n"), std::string::npos)
      << listed;
  EXPECT_EQ(listed.find("audit:"), std::string::npos) << listed;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Other programs' application groups among a class's groups
// (app_groups_in_class_data.dxf: after a layer's, a line's and a text's
// own groups, after the entity's layer, before a circle's) are no groups
// of the class: the layer keeps its colour, the line its start and layer,
// the text its contents and height, the circle its radius. Each is written
// back where it stood in its class's part, first or last, in a copy too;
// one without its end is left to the class as before.
TEST_F(ForeignDrawingTest, ApplicationGroupsAmongAClasssGroupsStayWithTheClass) {
  OdDbDatabasePtr read =
      oddbHostApplicationServices()->readFile(wide(kForeign + "/app_groups_in_class_data.dxf"));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  const OdDbObjectId walls = recordIn(read->getLayerTableId(), L"Walls");
  {
    OdDbLayerTableRecordPtr layer = walls.safeOpenObject();
    EXPECT_EQ(layer->color().colorIndex(), 1);
    EXPECT_TRUE(recordIn(read->getLayerTableId(), L"Doors").isNull());
    OdDbLinePtr line = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
    EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 3, 0));
    EXPECT_EQ(line->layerId(), walls);
    EXPECT_TRUE(line->color().isByLayer());
    OdDbTextPtr text = read->getOdDbObjectId(OdDbHandle(L"31")).safeOpenObject();
    EXPECT_EQ(text->textString(), OdString(L"Label"));
    EXPECT_EQ(text->height(), 2.5);
    OdDbCirclePtr circle = read->getOdDbObjectId(OdDbHandle(L"32")).safeOpenObject();
    EXPECT_EQ(circle->radius(), 2.0);
  }
  const std::string lineGroup = "102\n{OTHERAPP\n  1\nline\n 10\n99\n 20\n99\n 30\n0\n330\n31\n102\n}\n";
  const std::vector<std::string> placed = {
      "370\n-3\n102\n{OTHERAPP\n 62\n5\n  2\nDoors\n102\n}\n  0\n",
      "100\nAcDbEntity\n  8\nWalls\n102\n{SECOND\n  8\nDoors\n 62\n3\n102\n}\n100\nAcDbLine\n",
      " 31\n0.0\n" + lineGroup + "  0\n",
      " 31\n0.0\n102\n{OTHERAPP\n  1\nnot the text\n 40\n9\n102\n}\n100\nAcDbText\n",
      "100\nAcDbCircle\n102\n{FIRST\n 40\n9\n102\n}\n 10\n"};
  const std::string saved = zarnReadFile(savedTwice(read));
  for (const std::string& group : placed)
    EXPECT_NE(saved.find(group), std::string::npos) << group << " not in\n" << saved;
  EXPECT_EQ(saved.find("{UNENDED"), std::string::npos);

  OdDbHandle copyHandle;
  {
    OdDbEntityPtr line = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject(OdDb::kForWrite);
    OdDbEntityPtr copy = OdDbEntity::cast(line->clone().get());
    ASSERT_TRUE(copy.get());
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    copyHandle = model->appendOdDbEntity(copy).getHandle();
    line->erase();
  }
  read->writeFile(wide(path("copied.dxf")));
  const std::string copied = zarnReadFile(path("copied.dxf"));
  const std::string copyStart = "  0\nLINE\n  5\n" + zarnToUtf8(copyHandle.ascii().str()) + "\n";
  ASSERT_NE(copied.find(copyStart), std::string::npos) << copied;
  const std::string copy = copied.substr(copied.find(copyStart), copied.find("  0\n", copied.find(copyStart) + 4) -
                                                                   copied.find(copyStart));
  EXPECT_NE(copy.find(" 31\n0.0\n" + lineGroup), std::string::npos) << copy;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Every CLASSES entry of the file is in our copy (list_classes.py), those
// of classes with no object in the drawing too; ours adds the entries of
// the classes whose objects the file left unlisted.
TEST_F(ForeignDrawingTest, EveryClassEntryIsWrittenBack) {
  for (const char* release : {"r2000", "r2010", "r2018"}) {
    const std::string file = kForeign + "/ezdxf/ezdxf_" + release + ".dxf";
    const auto entries = [&](const std::string& drawing) {
      const ScriptRun run = runScript(kForeign + "/list_classes.py", "'" + drawing + "'");
      EXPECT_EQ(run.exitCode, 0) << drawing << ": " << run.err;
      std::vector<std::string> lines;
      std::istringstream text(run.out);
      for (std::string line; std::getline(text, line);)
        lines.push_back(line);
      return lines;
    };
    const std::vector<std::string> own = entries(file);
    EXPECT_NE(std::find(own.begin(), own.end(), "SUN AcDbSun entity=0"), own.end()) << release;
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    const std::vector<std::string> ours = entries(savedTwice(read));
    for (const std::string& entry : own)
      EXPECT_NE(std::find(ours.begin(), ours.end(), entry), ours.end()) << release << ": " << entry;
    EXPECT_NE(std::find(ours.begin(), ours.end(), "HATCH AcDbHatch entity=1"), ours.end()) << release;
  }
}

// Kept objects of classes the file lists in no CLASSES entry (it has no
// such section): entries are made for them, named as their data's last
// subclass marker, so that readers that take no object of an unlisted
// class take the copy. A proxy object's type has a number of its own and
// no entry; the class its number names (none here) gets one of its own.
TEST_F(ForeignDrawingTest, KeptObjectsOfUnlistedClassesGetEntries) {
  const std::string file = kForeign + "/kept_classes_unlisted.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  const std::map<OdString, int> kept = oddbKeptObjectCounts(read);
  EXPECT_EQ(kept, (std::map<OdString, int>{
                      {L"ACAD_PROXY_OBJECT", 1}, {L"ACME_SETTINGS", 1}, {L"MPOLYGON", 2}, {L"WIPEOUT", 1}}));
  const std::string saved = savedTwice(read);
  EXPECT_EQ(listedBy("list_classes.py", saved),
            "ACME_SETTINGS AcDbAcmeSettings entity=0\nLAYOUT AcDbLayout entity=0\nMPOLYGON AcDbMPolygon entity=1\n"
            "PROXY_CLASS_500 PROXY_CLASS_500 entity=0\nVISUALSTYLE AcDbVisualStyle entity=0\n"
            "WIPEOUT AcDbWipeout entity=1\nACAD_PROXY_OBJECT 41 class=PROXY_CLASS_500\n");
  const std::string text = zarnReadFile(saved);
  EXPECT_NE(text.find("  1\nMPOLYGON\n  2\nAcDbMPolygon\n  3\nObjectDBX Classes\n 90\n0\n 91\n2\n"), std::string::npos);
  EXPECT_NE(text.find("  0\nACME_SETTINGS\n"), std::string::npos);
  EXPECT_NE(text.find("  0\nACAD_PROXY_OBJECT\n"), std::string::npos);
  EXPECT_EQ(ezdxfListing(saved, true).size(), 3u);
}

// Proxy objects name their class by its number in the class list, which a
// save need not list in the file's order: each one's number names its
// class's entry in the copy as in the file; one whose number named no
// entry gets an entry of its own, and names no other class.
TEST_F(ForeignDrawingTest, ProxyObjectsNameTheirClassesEntriesInTheCopy) {
  const std::string file = kForeign + "/proxy_classes_by_number.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  const std::string saved = savedTwice(read);
  const std::string listed = listedBy("list_classes.py", saved);
  for (const char* line : {"ACAD_PROXY_OBJECT 40 class=ZARNGADGET\n", "ACAD_PROXY_OBJECT 41 class=PROXY_CLASS_507\n",
                           "PROXY_CLASS_507 PROXY_CLASS_507 entity=0\n", "ZARNGADGET ZarnGadget entity=0\n",
                           "ZARNWIDGET ZarnWidget entity=1\n"})
    EXPECT_NE(listed.find(line), std::string::npos) << line << listed;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A proxy whose class the class list names is known by that name, not by
// its place in the list: a copy of it names the same entry in the saved
// drawing, which lists the class in another place than its file (501).
// (DRAWDIFF of the file against our copy compares it unchanged: the foreign
// drawings' comparison takes this fixture too.)
TEST_F(ForeignDrawingTest, AProxysCopyNamesItsClassByName) {
  OdDbDatabasePtr read =
      oddbHostApplicationServices()->readFile(wide(kForeign + "/proxy_entity_of_a_listed_class.dxf"));
  EXPECT_TRUE(droppedLines(read).empty()) << joinedRepairs(read);
  OdDbObjectIdArray proxies;
  {
    OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (it->objectId().openObject()->isKindOf(OdDbProxyEntity::desc()))
        proxies.push_back(it->objectId());
  }
  ASSERT_EQ(proxies.size(), 1u);
  OdDbIdMapping mapping;
  ASSERT_EQ(read->deepCloneObjects(proxies, read->getModelSpaceId(), mapping), eOk);
  const std::string listed = listedBy("list_classes.py", savedTwice(read));
  std::istringstream lines(listed);
  int named = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ACAD_PROXY_ENTITY ", 0) == 0) {
      EXPECT_NE(line.find(" class=ZARNWIDGET"), std::string::npos) << listed;
      ++named;
    }
  }
  EXPECT_EQ(named, 2) << listed;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Angles as a user types them (30, 22.5, 33.3 ...; write_angles.py) have
// radians none of which gives the degrees back exactly: each is written
// back as read, to the last digit ezdxf reads (list_angles.py).
TEST_F(ForeignDrawingTest, AnglesAreWrittenBackAsRead) {
  const std::string file = kForeign + "/ezdxf/ezdxf_angles.dxf";
  const auto angles = [this](const std::string& drawing) { return listedBy("list_angles.py", drawing); };
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_EQ(joinedRepairs(read), "");
  const std::string own = angles(file);
  for (const char* angle : {"ARC in *Model_Space start_angle=30.0\n", "TEXT in *Model_Space rotation=33.3\n",
                            "INSERT in *Model_Space rotation=11.11\n", "ATTRIB in *Model_Space rotation=359.9\n",
                            "HATCH in *Model_Space pattern_angle=22.5\n", "DIMENSION in *Model_Space text_rotation=33.3\n",
                            "STYLE SLANTED oblique=15.0\n"})
    EXPECT_NE(own.find(angle), std::string::npos) << angle << " not in\n" << own;
  EXPECT_EQ(angles(savedTwice(read)), own);
}

// Release 2013 and later keep solids' modeler data as binary records of the
// ACDSDATA section (write_solid_fixtures.py): our copy is of the same
// release and ezdxf reads the same data of every solid, region and body,
// in model space and in a block.
class EzdxfSolidDataTest : public ForeignDrawingTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string fixture() const { return kForeign + "/ezdxf/ezdxf_" + GetParam() + "_solids.dxf"; }

  // The release, then a line per entity: type, handle, block, the data's
  // length and digest (list_modeler_data.py).
  std::vector<std::string> modelerData(const std::string& file) {
    const ScriptRun run = runScript(kForeign + "/list_modeler_data.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << file << ": " << run.err;
    std::vector<std::string> lines;
    std::istringstream text(run.out);
    for (std::string line; std::getline(text, line);)
      lines.push_back(line);
    return lines;
  }
};

TEST_P(EzdxfSolidDataTest, EzdxfReadsTheSameDataFromOurCopy) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(fixture()));
  EXPECT_EQ(joinedRepairs(read), "");
  std::string notices;
  for (const OdString& line : oddbFileNotices(read))
    notices += zarnToUtf8(line.str());
  // The solids', the body's and the surface's cubes are read (flat faces
  // alone; the surface's closed); the region's faces lie on no one plane.
  EXPECT_EQ(notices, "Kept but not drawn or measured (modeler data that cannot be read): 1 REGION.");
  {
    OdDb3dSolidPtr solid = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
    OdGeExtents3d extents;
    OdResult measured = eOk;
    EXPECT_NEAR(measuredVolume(*solid, extents, &measured), 1.0, 1e-12);
    ASSERT_EQ(measured, eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(0.5, 0.5, 0.5)));
  }
  const std::vector<std::string> own = modelerData(fixture());
  ASSERT_EQ(own.size(), 6u);
  EXPECT_EQ(modelerData(savedTwice(read)), own);
}

TEST_P(EzdxfSolidDataTest, ACopyTakesTheDataAlongAndAnErasedSolidLeavesNoRecord) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(fixture()));
  OdDbHandle copyHandle;
  {
    OdDbEntityPtr solid = read->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
    OdDbEntityPtr copy = OdDbEntity::cast(solid->clone().get());
    ASSERT_TRUE(copy.get());
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    copyHandle = model->appendOdDbEntity(copy).getHandle();
    OdDbEntityPtr region = read->getOdDbObjectId(OdDbHandle(L"31")).safeOpenObject(OdDb::kForWrite);
    region->erase();
  }
  read->writeFile(wide(path("changed.dxf")));
  std::vector<std::string> expected = modelerData(fixture());
  const std::string solidLine = expected.at(1);
  ASSERT_EQ(solidLine.substr(0, 11), "3DSOLID 30 ");
  expected.erase(expected.begin() + 2);  // the region
  std::string copyLine = solidLine;
  copyLine.replace(8, 2, zarnToUtf8(copyHandle.ascii().str()));
  // The copy follows the entities of model space.
  const auto inModel = [](const std::string& line) { return line.find(" in *MODEL_SPACE ") != std::string::npos; };
  expected.insert(std::find_if(expected.begin() + 1, expected.end(), [&](const std::string& line) { return !inModel(line); }),
                  copyLine);
  EXPECT_EQ(modelerData(path("changed.dxf")), expected);
  const std::string text = zarnReadFile(path("changed.dxf"));
  size_t records = 0;
  for (size_t at = text.find("\nASM_Data\n"); at != std::string::npos; at = text.find("\nASM_Data\n", at + 1))
    ++records;
  EXPECT_EQ(records, 5u + 1u) << "the schema's entry and a record per entity with data";
}

// Our own solids in such a drawing get records too, which ezdxf loads (a
// body each, every face, the volume a box and a wedge enclose;
// load_modeler_data.py); we read our own exact data back.
TEST_P(EzdxfSolidDataTest, OurOwnSolidsGetRecordsOtherReadersLoad) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(fixture()));
  struct Made {
    const char* kind;
    std::function<OdResult(OdDb3dSolid&)> make;
    int faces;
    double volume;  // by closed form
  };
  const OdGeMatrix3d away = OdGeMatrix3d::translation(OdGeVector3d(40, 5, -3)) * OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 2, 3).normal());
  const Made made[] = {
      {"box", [&](OdDb3dSolid& solid) { return solid.createBox(10, 20, 30, away); }, 6, 6000.0},
      {"wedge", [&](OdDb3dSolid& solid) { return solid.createWedge(4, 6, 8, away); }, 5, 96.0},
      {"cylinder", [&](OdDb3dSolid& solid) { return solid.createFrustum(10, 2, 2, 2, away); }, 3, kPi * 40.0},
      {"cone", [&](OdDb3dSolid& solid) { return solid.createFrustum(9, 3, 3, 1, away); }, 3, kPi * 9.0 / 3.0 * (9.0 + 3.0 + 1.0)},
      {"torus", [&](OdDb3dSolid& solid) { return solid.createTorus(5, 1, away); }, 1, 2.0 * kPi * kPi * 5.0},
      {"sphere", [&](OdDb3dSolid& solid) { return solid.createSphere(3, away); }, 1, 4.0 / 3.0 * kPi * 27.0},
  };
  std::vector<OdDbHandle> handles;
  OdDbHandle regionHandle;
  {
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (const Made& each : made) {
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      ASSERT_EQ(each.make(*solid), eOk) << each.kind;
      handles.push_back(model->appendOdDbEntity(solid).getHandle());
    }
    // A region: a sheet's face.
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(0, -20, 0));
    circle->setRadius(2);
    OdRxObjectPtrArray curves, regions;
    curves.append(circle);
    ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
    ASSERT_EQ(regions.length(), 1u);
    regionHandle = model->appendOdDbEntity(OdDbRegion::cast(regions[0].get())).getHandle();
  }
  // Saved, and read: our solids as their text gives them.
  read->writeFile(wide(path("made.dxf")));
  const std::string saved = savedTwice(oddbHostApplicationServices()->readFile(wide(path("made.dxf"))));
  const ScriptRun run = runScript(kForeign + "/load_modeler_data.py", "'" + saved + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (size_t index = 0; index < handles.size(); ++index) {
    const std::string line = "3DSOLID " + zarnToUtf8(handles[index].ascii().str()) + " bodies=1 faces=" +
                             std::to_string(made[index].faces) + " volume=";
    const size_t at = run.out.find(line);
    ASSERT_NE(at, std::string::npos) << made[index].kind << ": " << line << " not in\n" << run.out;
    const std::string volume = run.out.substr(at + line.size(), run.out.find('\n', at) - at - line.size());
    if (index < 2) {
      EXPECT_NEAR(std::stod(volume), made[index].volume, 1e-6 * made[index].volume) << made[index].kind;
    }
  }
  EXPECT_NE(run.out.find("REGION " + zarnToUtf8(regionHandle.ascii().str()) + " bodies=1 faces=1 volume="),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(" error "), std::string::npos) << run.out;
  // ezdxf's own solids load as they did.
  EXPECT_NE(run.out.find("3DSOLID 30 bodies=1 faces=6 volume=1.000000\n"), std::string::npos) << run.out;

  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(saved));
  std::string notices;
  for (const OdString& line : oddbFileNotices(again))
    notices += zarnToUtf8(line.str());
  EXPECT_EQ(notices, "Kept but not drawn or measured (modeler data that cannot be read): 1 REGION.");
  for (size_t index = 0; index < handles.size(); ++index) {
    OdDb3dSolidPtr solid = again->getOdDbObjectId(handles[index]).safeOpenObject();
    OdGeExtents3d extents;
    OdResult measured = eOk;
    const double volume = measuredVolume(*solid, extents, &measured);
    ASSERT_EQ(measured, eOk) << made[index].kind;
    EXPECT_NEAR(volume, made[index].volume, 1e-6 * made[index].volume) << made[index].kind;
  }
}

// A drawing of ours is saved as release 2010 until a solid copied from
// such a drawing brings binary data: then as release 2013, where ezdxf
// loads the copy's data and our own solid's record; without the copy,
// release 2010 again.
TEST_P(EzdxfSolidDataTest, ACopyOfBinaryDataIntoOurDrawingSavesItAsRelease2013) {
  OdDbDatabasePtr ours = oddbHostApplicationServices()->createDatabase(true);
  OdDbHandle boxHandle, copyHandle;
  {
    OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    ASSERT_EQ(box->createBox(10, 20, 30), eOk);
    OdDbBlockTableRecordPtr model = ours->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    boxHandle = model->appendOdDbEntity(box).getHandle();
  }
  const auto release = [](const std::string& file) {
    const std::string text = zarnReadFile(file);
    const std::string variable = "$ACADVER\n  1\n";
    const size_t at = text.find(variable);
    return at == std::string::npos ? std::string() : text.substr(at + variable.size(), 6);
  };
  ours->writeFile(wide(path("ours.dxf")));
  EXPECT_EQ(release(path("ours.dxf")), "AC1024");
  EXPECT_EQ(zarnReadFile(path("ours.dxf")).find("ACDSDATA"), std::string::npos);

  OdDbDatabasePtr theirs = oddbHostApplicationServices()->readFile(wide(fixture()));
  {
    OdDbEntityPtr solid = theirs->getOdDbObjectId(OdDbHandle(L"30")).safeOpenObject();
    OdDbEntityPtr copy = OdDbEntity::cast(solid->clone().get());
    ASSERT_TRUE(copy.get());
    OdDbBlockTableRecordPtr model = ours->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    copyHandle = model->appendOdDbEntity(copy).getHandle();
  }
  ours->writeFile(wide(path("copied.dxf")));
  EXPECT_EQ(release(path("copied.dxf")), "AC1027");
  const ScriptRun run = runScript(kForeign + "/load_modeler_data.py", "'" + path("copied.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "AC1027\n3DSOLID " + zarnToUtf8(boxHandle.ascii().str()) + " bodies=1 faces=6 volume=6000.000000\n" +
                         "3DSOLID " + zarnToUtf8(copyHandle.ascii().str()) + " bodies=1 faces=6 volume=1.000000\n");
  // The copy's data is the data it was read with.
  const std::vector<std::string> theirData = modelerData(fixture());
  const std::vector<std::string> copiedData = modelerData(path("copied.dxf"));
  ASSERT_EQ(copiedData.size(), 3u);
  EXPECT_EQ(copiedData[2].substr(copiedData[2].find(" in ")), theirData.at(1).substr(theirData.at(1).find(" in ")));

  {
    OdDbEntityPtr copy = ours->getOdDbObjectId(copyHandle).safeOpenObject(OdDb::kForWrite);
    copy->erase();
  }
  ours->writeFile(wide(path("erased.dxf")));
  EXPECT_EQ(release(path("erased.dxf")), "AC1024");
  EXPECT_EQ(ours->numOpenObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, EzdxfSolidDataTest, ::testing::Values("r2013", "r2018"));

}  // namespace
