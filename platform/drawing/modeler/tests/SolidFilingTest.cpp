// A solid copied and filed comes back with the same body, record and flags.
#include "ModelerTestSupport.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbRedo.h>
#include <drawing/DbUndoHistory.h>
#include <drawing/GePlane.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

class SolidFiling : public ::testing::Test {
 protected:
  void SetUp() override {
    solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
    ASSERT_EQ(solid->transformBy(OdGeMatrix3d::rotation(0.4, OdGeVector3d(0, 1, 1), OdGePoint3d(1, 2, 3))), eOk);
    ASSERT_EQ(solid->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kYAxis))), eOk);
    solid->setRecordHistory(true);
    solid->setShowHistory(true);
  }

  // A copy holds the very body; a solid read from its file data the body
  // that data gives, equal to a relative 1e-9.
  static void expectSameSolid(const OdDb3dSolid& copy, const OdDb3dSolid& original, double tolerance = 0.0) {
    EXPECT_EQ(copy.isNull(), original.isNull());
    if (!original.isNull()) {
      if (tolerance == 0.0) {
        EXPECT_DOUBLE_EQ(volumeOf(copy), volumeOf(original));
        EXPECT_DOUBLE_EQ(areaOf(copy), areaOf(original));
      } else {
        EXPECT_NEAR(volumeOf(copy), volumeOf(original), tolerance * volumeOf(original));
        EXPECT_NEAR(areaOf(copy), areaOf(original), tolerance * areaOf(original));
      }
      expectNear(extentsOf(copy), extentsOf(original), tolerance * 100);
    }
    EXPECT_EQ(copy.numFaces(), original.numFaces());
    EXPECT_EQ(copy.recordHistory(), original.recordHistory());
    EXPECT_EQ(copy.showHistory(), original.showHistory());
    EXPECT_TRUE(copy.primitive() == original.primitive());
  }

  // The items of the solid's own data (after the entity's).
  static std::vector<OdDbDxfItem> modelerItems(OdDbDxfMemoryFiler* filer) {
    const std::vector<OdDbDxfItem>& items = filer->items();
    auto at = std::find_if(items.begin(), items.end(), [](const OdDbDxfItem& item) {
      return item.groupCode == 100 && item.text == L"AcDbModelerGeometry";
    });
    return std::vector<OdDbDxfItem>(at, items.end());
  }

  // Moves and turns of the solid in a drawing, each undone and redone.
  static void expectMovesUndoneAndRedoneExactly(OdDb3dSolidPtr solid, bool textOfTheSolid);

  OdDb3dSolidPtr solid;
};

TEST_F(SolidFiling, ACloneIsTheSameAndIndependent) {
  OdDb3dSolidPtr copy = OdDb3dSolid::cast(solid->clone());
  ASSERT_FALSE(copy.isNull());
  expectSameSolid(*copy, *solid);
  const OdGeExtents3d before = extentsOf(*solid);
  ASSERT_EQ(copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0))), eOk);
  ASSERT_EQ(copy->createBox(1, 1, 1), eOk);
  expectNear(extentsOf(*solid), before, 0.0);
  EXPECT_NEAR(volumeOf(*solid), 6000, 1e-8);
}

TEST_F(SolidFiling, TheOriginalChangedLeavesTheCloneAsItWas) {
  OdDb3dSolidPtr copy = OdDb3dSolid::cast(solid->clone());
  ASSERT_FALSE(copy.isNull());
  const auto textBefore = modelerItems(dxfFieldsOf(*solid));
  const OdGeExtents3d before = extentsOf(*copy);
  ASSERT_EQ(solid->transformBy(OdGeMatrix3d::scaling(2.0, OdGePoint3d(1, 2, 3))), eOk);
  OdDb3dSolidPtr tool = OdDb3dSolid::createObject();
  ASSERT_EQ(tool->createBox(1, 1, 1), eOk);
  ASSERT_EQ(solid->booleanOper(OdDb::kBoolUnite, tool), eOk);
  EXPECT_NEAR(volumeOf(*solid), 6000 * 8, 1e-6);  // the tool lies inside
  EXPECT_NEAR(volumeOf(*copy), 6000, 1e-8);
  expectNear(extentsOf(*copy), before, 0.0);
  // The copy files the text of the body it was given.
  const auto textAfter = modelerItems(dxfFieldsOf(*copy));
  ASSERT_EQ(textAfter.size(), textBefore.size());
  for (size_t i = 0; i < textBefore.size(); ++i)
    EXPECT_TRUE(textAfter[i].text == textBefore[i].text) << i;
}

TEST_F(SolidFiling, ClonesInADrawingUndoApart) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId original = space->appendOdDbEntity(solid);
  OdDb3dSolidPtr copy = OdDb3dSolid::cast(solid->clone());
  const OdDbObjectId cloned = space->appendOdDbEntity(copy);
  solid->close();
  copy->close();
  space.release();
  const double volume = 6000;
  db->startUndoRecord(L"EDIT");
  {
    OdDb3dSolidPtr changed = original.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(changed->transformBy(OdGeMatrix3d::scaling(2.0)), eOk);
  }
  EXPECT_NEAR(volumeOf(*OdDb3dSolidPtr(original.safeOpenObject())), volume * 8, 1e-6);
  EXPECT_NEAR(volumeOf(*OdDb3dSolidPtr(cloned.safeOpenObject())), volume, 1e-8);
  db->undo();
  EXPECT_NEAR(volumeOf(*OdDb3dSolidPtr(original.safeOpenObject())), volume, 1e-8);
  db->startUndoRecord(L"EDIT");
  {
    OdDb3dSolidPtr changed = cloned.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(changed->transformBy(OdGeMatrix3d::scaling(0.5)), eOk);
  }
  EXPECT_NEAR(volumeOf(*OdDb3dSolidPtr(cloned.safeOpenObject())), volume / 8, 1e-8);
  EXPECT_NEAR(volumeOf(*OdDb3dSolidPtr(original.safeOpenObject())), volume, 1e-8);
  // Undo keeps the body as it was, not its text.
  const OdDbUndoHistory& history = db->undoHistory();
  EXPECT_LT(history.imageBytes(history.numRecords() - 1), 1000u);
  db->undo();
  EXPECT_NEAR(volumeOf(*OdDb3dSolidPtr(cloned.safeOpenObject())), volume, 1e-8);
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(SolidFiling, OpenedForWriteAndLeftAsItWasItDoesNotChangeTheDrawing) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(solid);
  solid->close();
  space.release();
  const OdDbUndoHistory& history = db->undoHistory();
  db->startUndoRecord(L"LOOK");
  {
    OdDb3dSolidPtr opened = id.safeOpenObject(OdDb::kForWrite);
    opened->setRecordHistory(opened->recordHistory());
  }
  EXPECT_FALSE(history.changesDrawing(history.numRecords() - 1));
  db->startUndoRecord(L"MOVE");
  {
    OdDb3dSolidPtr moved = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eOk);
  }
  EXPECT_TRUE(history.changesDrawing(history.numRecords() - 1));
  // Moved, the body is kept at the origin and its placement apart: both
  // are still the same when it is left alone.
  db->startUndoRecord(L"LOOK");
  {
    OdDb3dSolidPtr opened = id.safeOpenObject(OdDb::kForWrite);
    opened->setRecordHistory(opened->recordHistory());
  }
  EXPECT_FALSE(history.changesDrawing(history.numRecords() - 1));
  db->startUndoRecord(L"BACK");
  {
    OdDb3dSolidPtr moved = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(-1, 0, 0))), eOk);
  }
  EXPECT_TRUE(history.changesDrawing(history.numRecords() - 1)) << "a new body, though in the same place";
  db->undo();
  db->undo();
  EXPECT_EQ(db->numOpenObjects(), 0);
}

// Undo keeps a moved body by its placement and without its measures: each
// state must come back exactly, its written text, extents and volume alike,
// however often it is taken back and put back. A body whose text was written
// is kept whole with it; one never written, at the origin and its placement
// apart.
TEST_F(SolidFiling, ManyMovesUndoneAndRedoneGiveBackEachStateExactly) {
  for (const bool textOfTheSolid : {true, false}) {
    SCOPED_TRACE(textOfTheSolid ? "the solid's own text written" : "a copy's text written");
    expectMovesUndoneAndRedoneExactly(OdDb3dSolid::cast(solid->clone()), textOfTheSolid);
  }
}

// Each move's record keeps the solid's fields packed and a reference to the
// body at the origin: far less than the 232 bytes of its image.
TEST_F(SolidFiling, AMovesRecordKeepsLittle) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(box);
  box->close();
  space.release();
  const OdDbUndoHistory& history = db->undoHistory();
  for (int step = 0; step < 4; ++step) {
    db->startUndoRecord(L"3DMOVE");
    OdDb3dSolidPtr moved = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(step % 2 ? -100 : 100, 0, 0))), eOk);
    EXPECT_LT(history.imageBytes(history.numRecords() - 1), 100u) << "step " << step;
  }
  EXPECT_EQ(db->numOpenObjects(), 0);
}

void SolidFiling::expectMovesUndoneAndRedoneExactly(OdDb3dSolidPtr solid, bool textOfTheSolid) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(solid);
  solid->close();
  space.release();

  struct State {
    std::vector<OdDbDxfItem> text;
    OdGeExtents3d extents;
    double volume;
    OdDb3dSolidPrimitive primitive;
  };
  const auto stateNow = [&id, textOfTheSolid] {
    OdDb3dSolidPtr read = id.safeOpenObject();
    const OdDbObjectPtr written = textOfTheSolid ? OdDbObjectPtr(read) : OdDbObject::cast(read->clone());
    return State{modelerItems(dxfFieldsOf(*written)), extentsOf(*read), volumeOf(*read), read->primitive()};
  };
  const auto expectState = [&stateNow](const State& expected, const std::string& when) {
    const State now = stateNow();
    ASSERT_EQ(now.text.size(), expected.text.size()) << when;
    for (size_t i = 0; i < now.text.size(); ++i)
      ASSERT_TRUE(now.text[i].text == expected.text[i].text) << when << ", line " << i;
    expectNear(now.extents, expected.extents, 0.0);
    EXPECT_EQ(now.volume, expected.volume) << when;
    EXPECT_TRUE(now.primitive == expected.primitive) << when;
  };

  // Moves and turns, some of them back to where the solid was before.
  const int steps = 24;
  std::vector<State> states{stateNow()};
  for (int step = 1; step <= steps; ++step) {
    const OdGeMatrix3d xform =
        step % 3 == 0   ? OdGeMatrix3d::rotation(0.3 * step, OdGeVector3d(1, 2, 2), OdGePoint3d(5, -1, 2))
        : step % 3 == 1 ? OdGeMatrix3d::translation(OdGeVector3d(100, -7.25, 0.1 * step))
                        : OdGeMatrix3d::translation(OdGeVector3d(-100, 7.25, -0.1 * (step - 1)));
    db->startUndoRecord(L"MOVE");
    {
      OdDb3dSolidPtr moved = id.safeOpenObject(OdDb::kForWrite);
      ASSERT_EQ(moved->transformBy(xform), eOk);
    }
    states.push_back(stateNow());
  }
  // All the way back, all the way forward, then back and forth in the middle.
  for (int step = steps; step > 0; --step) {
    db->undo();
    expectState(states[step - 1], "undone to " + std::to_string(step - 1));
  }
  for (int step = 1; step <= steps; ++step) {
    ASSERT_TRUE(oddbRedo(db.get()));
    expectState(states[step], "redone to " + std::to_string(step));
  }
  for (int round = 0; round < 3; ++round) {
    for (int step = steps; step > steps / 2; --step)
      db->undo();
    expectState(states[steps / 2], "round " + std::to_string(round) + " undone");
    for (int step = steps / 2; step < steps; ++step)
      ASSERT_TRUE(oddbRedo(db.get()));
    expectState(states[steps], "round " + std::to_string(round) + " redone");
  }
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(SolidFiling, ANullSolidCopiesAsNull) {
  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  OdDb3dSolidPtr copy = OdDb3dSolid::cast(empty->clone());
  EXPECT_TRUE(copy->isNull());
  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->createBox(1, 2, 3), eOk);
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*empty)), eOk);
  EXPECT_TRUE(read->isNull());
  EXPECT_EQ(read->primitive().kind, OdDb3dSolidPrimitive::kNone);
}

TEST_F(SolidFiling, DxfFieldsGiveBackTheSameSolid) {
  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*solid)), eOk);
  expectSameSolid(*read, *solid, 1e-9);
  // Written again, the fields are the same.
  EXPECT_EQ(dxfFieldsOf(*read)->items().size(), dxfFieldsOf(*solid)->items().size());
  const auto again = modelerItems(dxfFieldsOf(*read));
  const auto first = modelerItems(dxfFieldsOf(*solid));
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_TRUE(again[i].text == first[i].text && again[i].reals[0] == first[i].reals[0]) << i;
}

TEST_F(SolidFiling, DxfKeepsTheBodyAsCodedDataLines) {
  const std::vector<OdDbDxfItem> items = modelerItems(dxfFieldsOf(*solid));
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[1].groupCode, 70);
  EXPECT_EQ(items[1].integer, 1);
  size_t lines = 0;
  std::string decoded;
  for (size_t i = 2; i < items.size() && (items[i].groupCode == 1 || items[i].groupCode == 3); ++i) {
    ++lines;
    EXPECT_LE(items[i].text.getLength(), 255);
    for (const wchar_t ch : items[i].text.str()) {
      ASSERT_TRUE(ch >= L' ' && ch < 127) << "printable";
      decoded += ch == L' ' ? ' ' : static_cast<char>(159 - ch);
    }
    decoded += '\n';
  }
  EXPECT_GT(lines, 10u);
  // Decoded, the lines are the standard modeler text: the header of
  // version 7.0, the records, the end marker.
  EXPECT_EQ(decoded.rfind("700 0 1 0\n@4 zarn @12 ACIS 32.0 NT ", 0), 0u) << decoded.substr(0, 200);
  EXPECT_NE(decoded.find("\nbody $-1 -1 $-1 $1 $-1 $-1 #\n"), std::string::npos) << decoded.substr(0, 300);
  EXPECT_EQ(decoded.substr(decoded.size() - 17), "End-of-ACIS-data\n");
  EXPECT_EQ(decoded.find("CASCADE"), std::string::npos);
}

// The modeler's text of a solid, decoded from its DXF data lines.
std::string modelerTextOf(const OdDb3dSolid& solid) {
  std::string decoded;
  const OdDbDxfMemoryFilerPtr filer = dxfFieldsOf(solid);
  for (const OdDbDxfItem& item : filer->items()) {
    if (item.groupCode != 1 && item.groupCode != 3)
      continue;
    if (item.groupCode == 1 && !decoded.empty())
      decoded += '\n';
    for (const wchar_t ch : item.text.str())
      decoded += ch == L' ' ? ' ' : static_cast<char>(159 - ch);
  }
  return decoded;
}

// Whether two texts differ only in numbers, and those by no more than
// rounding: the words in the same places, each number within a billionth
// of its size.
::testing::AssertionResult sameTextButRounding(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string x, y;
  int word = 0;
  for (; left >> x; ++word) {
    if (!(right >> y))
      return ::testing::AssertionFailure() << "the second ends at word " << word;
    if (x == y)
      continue;
    char* xEnd = nullptr;
    char* yEnd = nullptr;
    const double u = std::strtod(x.c_str(), &xEnd), v = std::strtod(y.c_str(), &yEnd);
    if (*xEnd != '\0' || *yEnd != '\0' || std::fabs(u - v) > 1e-9 * std::max(1.0, std::fabs(u)))
      return ::testing::AssertionFailure() << "word " << word << ": " << x << " against " << y;
  }
  if (right >> y)
    return ::testing::AssertionFailure() << "the first ends at word " << word;
  return ::testing::AssertionSuccess();
}

// A turned and moved solid is written where it lies, its text without
// placements; moved back, its text is the one it had (the moves add up in
// one placement: rounding, no drift).
TEST_F(SolidFiling, AMovedSolidIsWrittenWhereItLies) {
  const std::string before = modelerTextOf(*solid);
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 0, 1), OdGePoint3d(2, 0, 0));
  for (int i = 0; i < 40; ++i)
    ASSERT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(i % 2 ? -100 : 100, 0, 0))), eOk);
  EXPECT_TRUE(sameTextButRounding(modelerTextOf(*solid), before));
  ASSERT_EQ(solid->transformBy(turn), eOk);
  ASSERT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 50))), eOk);
  const std::string moved = modelerTextOf(*solid);
  EXPECT_EQ(moved.find("transform"), std::string::npos) << moved.substr(0, 300);
  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*solid)), eOk);
  EXPECT_NEAR(volumeOf(*read), volumeOf(*solid), 1e-9 * volumeOf(*solid));
  expectNear(extentsOf(*read), extentsOf(*solid), 1e-9);
}

// Data lines cut short give no shape: the solid keeps them as they came,
// not drawn or measured, and writes them back so.
TEST_F(SolidFiling, DamagedDataLinesAreKeptAsTheyCame) {
  OdDbDxfMemoryFilerPtr filer = dxfFieldsOf(*solid);
  std::vector<OdDbDxfItem> items = filer->items();
  // Cut the body short: the second half of its lines is lost.
  auto first = std::find_if(items.begin(), items.end(), [](const OdDbDxfItem& item) { return item.groupCode == 1; });
  auto last = std::find_if(first, items.end(), [](const OdDbDxfItem& item) { return item.groupCode == 100; });
  items.erase(first + (last - first) / 2, last);
  filer->setItems(items);

  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->createBox(1, 2, 3), eOk);
  ASSERT_EQ(read->dxfInFields(filer), eOk);
  EXPECT_TRUE(read->isNull());
  OdGeExtents3d extents;
  EXPECT_NE(read->getGeomExtents(extents), eOk);
  const std::vector<OdDbDxfItem> kept = modelerItems(filer);
  const std::vector<OdDbDxfItem> written = modelerItems(dxfFieldsOf(*read));
  ASSERT_EQ(written.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_TRUE(written[i].text == kept[i].text) << i;
}

TEST_F(SolidFiling, AnotherModelersDataTravelsOnUnchanged) {
  OdDbDxfMemoryFilerPtr filer = dxfFieldsOf(*OdDb3dSolid::createObject());
  std::vector<OdDbDxfItem> items = filer->items();
  auto at = std::find_if(items.begin(), items.end(), [](const OdDbDxfItem& item) { return item.groupCode == 70; });
  ASSERT_NE(at, items.end());
  std::vector<OdDbDxfItem> lines(2);
  lines[0].groupCode = lines[1].groupCode = 1;
  lines[0].text = L"nmgo o n o";  // coded "21800 0 1 0"
  lines[1].text = L"\x9f\x9f \x9f";  // outside printable ASCII: kept
  items.insert(at + 1, lines.begin(), lines.end());
  filer->setItems(items);

  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->dxfInFields(filer), eOk);
  EXPECT_TRUE(read->isNull());
  OdDb3dSolidPtr copy = OdDb3dSolid::cast(read->clone());
  const std::vector<OdDbDxfItem> written = modelerItems(dxfFieldsOf(*copy));
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(written[2].text, lines[0].text);
  EXPECT_EQ(written[3].text, lines[1].text);
}

// Colours name faces and edges by number; a solid read from the modeler
// data written is made anew of it, and may number them otherwise: each
// colour stays with its face or edge all the same.
TEST_F(SolidFiling, ColoursStayWithTheirFacesAndEdgesThroughTheFile) {
  OdDb3dSolidPtr frustum = OdDb3dSolid::createObject();
  ASSERT_EQ(frustum->createFrustum(10, 3, 3, 1), eOk);
  ASSERT_EQ(frustum->transformBy(OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3), OdGePoint3d(4, 5, 6))), eOk);
  // Each face's and circle's box, a key that names it in either solid.
  const auto keyOf = [](const OdDb3dSolid& solid, OdDb::SubentType type, OdGsMarker index) {
    const OdDbEntityPtr copy = solid.subentPtr(OdDbFullSubentPath(type, index));
    if (copy.isNull() || (type == OdDb::kEdgeSubentType && !copy->isKindOf(OdDbCircle::desc())))
      return std::string();
    OdGeExtents3d box;
    copy->getGeomExtents(box);
    char key[200];
    std::snprintf(key, sizeof key, "%d %.6f %.6f %.6f %.6f %.6f %.6f", type, box.minPoint().x, box.minPoint().y,
                  box.minPoint().z, box.maxPoint().x, box.maxPoint().y, box.maxPoint().z);
    return std::string(key);
  };
  const auto coloured = [&](const OdDb3dSolid& solid) {
    std::map<std::string, OdUInt16> colours;
    for (const OdDb::SubentType type : {OdDb::kFaceSubentType, OdDb::kEdgeSubentType}) {
      for (OdGsMarker index = 1; index < 20; ++index) {
        OdCmColor colour;
        const std::string key = keyOf(solid, type, index);
        if (!key.empty() && solid.getSubentColor(OdDbSubentId(type, index), colour) == eOk)
          colours[key] = colour.colorIndex();
      }
    }
    return colours;
  };
  int given = 0;
  for (const OdDb::SubentType type : {OdDb::kFaceSubentType, OdDb::kEdgeSubentType}) {
    for (OdGsMarker index = 1; index < 20; ++index) {
      if (keyOf(*frustum, type, index).empty())
        continue;
      OdCmColor colour;
      colour.setColorIndex(static_cast<OdUInt16>(++given));
      ASSERT_EQ(frustum->setSubentColor(OdDbSubentId(type, index), colour), eOk);
    }
  }
  EXPECT_EQ(given, 5) << "three faces, two circles";
  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*frustum)), eOk);
  EXPECT_EQ(coloured(*read), coloured(*frustum));
  EXPECT_EQ(coloured(*read).size(), 5u);
  // Written again from the data read, the colours stay where they are.
  OdDb3dSolidPtr again = OdDb3dSolid::createObject();
  ASSERT_EQ(again->dxfInFields(dxfFieldsOf(*read)), eOk);
  EXPECT_EQ(coloured(*again), coloured(*frustum));
}

TEST_F(SolidFiling, CopyFromTakesTheOtherSolid) {
  OdDb3dSolidPtr target = OdDb3dSolid::createObject();
  ASSERT_EQ(target->createBox(1, 1, 1), eOk);
  target->copyFrom(solid);
  expectSameSolid(*target, *solid);
}

}  // namespace
