// Dynamic blocks as another writer files them (a hand-written drawing: a
// definition with an evaluation graph of a parameter and three grips in its
// extension dictionary, a reference through an anonymous block tagged with
// the definition): the grips read from the graph, the reference's grips as
// it places them, and the graph written back unchanged, which ezdxf reads.
#include "DrawingFileTestSupport.h"

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbDynBlockReference.h>
#include <drawing/DbKeptObject.h>
#include <drawing/GeAngle.h>

#include <map>

namespace {

const std::string kDynamicBlockFixture = ZARN_DXF_FIXTURES "/foreign/dynamic_block.dxf";

class DynamicBlockFileTest : public DrawingFileTest {
 protected:
  static OdDbObjectId blockNamed(OdDbDatabase* database, const wchar_t* name) {
    OdDbBlockTablePtr blocks = database->getBlockTableId().safeOpenObject();
    return blocks->getAt(name);
  }
  // Each kept object's type and class data ("code=value" lines), by handle.
  static std::map<OdUInt64, std::string> keptObjects(OdDbDatabase* database) {
    std::map<OdUInt64, std::string> found;
    for (OdUInt64 handle = 1; handle < 0x100; ++handle) {
      const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(handle));
      OdDbKeptObjectPtr kept = OdDbKeptObject::cast(id.openObject());
      if (kept.isNull()) continue;
      const OdString type = kept->originalDxfName();
      std::string text(type.c_str(), type.c_str() + type.getLength());
      for (const oddb::KeptItem& item : kept->classData()) text += "\n" + std::to_string(item.code) + "=" + item.text;
      found[handle] = text;
    }
    return found;
  }
  static std::string pointsText(const OdGePoint3dArray& points) {
    std::string text;
    char buffer[80];
    for (const OdGePoint3d& point : points) {
      std::snprintf(buffer, sizeof buffer, "(%g,%g,%g)", point.x, point.y, point.z);
      text += buffer;
    }
    return text;
  }
};

TEST_F(DynamicBlockFileTest, TheGraphsGripsAndTheReferenceThatPlacesThem) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(kDynamicBlockFixture));
  const OdDbObjectId door = blockNamed(read, L"DOORDYN");
  const OdDbObjectId shown = blockNamed(read, L"*U2");
  EXPECT_TRUE(OdDbDynBlockReference::isDynamicBlock(door));
  EXPECT_FALSE(OdDbDynBlockReference::isDynamicBlock(shown));
  EXPECT_FALSE(OdDbDynBlockReference::isDynamicBlock(read->getModelSpaceId()));

  std::vector<OdDbDynBlockGrip> grips;
  OdDbDynBlockTableRecord(door).getGrips(grips);
  ASSERT_EQ(grips.size(), 3u);  // the parameter is no grip
  const struct {
    const wchar_t* type;
    OdGePoint3d location;
    bool cycling;
    int weight;
  } expected[] = {{L"BLOCKLINEARGRIP", {2, 0, 0}, true, 2},
                  {L"BLOCKXYGRIP", {1, 1, 0}, true, 1},
                  {L"BLOCKLINEARGRIP", {0, 2, 0}, false, -1}};
  for (size_t i = 0; i < grips.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(grips[i].dxfName, OdString(expected[i].type));
    EXPECT_TRUE(grips[i].location.isEqualTo(expected[i].location));
    EXPECT_EQ(grips[i].insertionCycling, expected[i].cycling);
    EXPECT_EQ(grips[i].cyclingWeight, expected[i].weight);
  }

  // The reference at 10,5 shows the anonymous block: the definition is the
  // one it is tagged with; lowest weight first, the grip that does not
  // cycle left out.
  const OdDbObjectId referenceId = read->getOdDbObjectId(OdDbHandle(L"60"));
  OdDbDynBlockReference dynamic(referenceId);
  EXPECT_TRUE(dynamic.isDynamicBlock());
  EXPECT_EQ(dynamic.dynamicBlockTableRecord(), door);
  OdGePoint3dArray points;
  dynamic.getInsertionCyclingGrips(points);
  EXPECT_EQ(pointsText(points), "(11,6,0)(12,5,0)");

  // Turned and scaled, the grips go with it.
  {
    OdDbBlockReferencePtr reference = referenceId.safeOpenObject(OdDb::kForWrite);
    reference->setRotation(kHalfPi);
    reference->setScaleFactors(OdGeScale3d(2, 2, 2));
    points.clear();
    OdDbDynBlockReference(reference.get()).getInsertionCyclingGrips(points);
  }
  EXPECT_EQ(pointsText(points), "(8,7,0)(10,9,0)");
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(DynamicBlockFileTest, SavedAndReadBackUnchangedAndEzdxfReadsIt) {
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(kDynamicBlockFixture));
  const auto before = keptObjects(read);
  ASSERT_EQ(before.size(), 5u);  // the graph, the parameter, three grips
  OdDbDatabasePtr again = reopen(read, "saved.dxf");
  EXPECT_EQ(keptObjects(again), before);
  std::vector<OdDbDynBlockGrip> grips;
  OdDbDynBlockTableRecord(blockNamed(again, L"DOORDYN")).getGrips(grips);
  EXPECT_EQ(grips.size(), 3u);

  const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_dynamic_blocks.py", "'" + path("saved.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "DOORDYN ACAD_EVALUATION_GRAPH BLOCKLINEARPARAMETER BLOCKLINEARGRIP BLOCKXYGRIP BLOCKLINEARGRIP\n"
            "*U2 -> DOORDYN\n");
}

}  // namespace
