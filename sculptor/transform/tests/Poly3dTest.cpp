// 3DPOLY typed at the command line: vertices added and taken back, Close,
// what an empty answer or a cancel (the input running out) leaves, a
// locked current layer, and the end point it hands on.
#include "TransformTestSupport.h"

#include <sculptor/transform/Poly3dCommand.h>

#include <kitbase/utils/KvGlobalVarManager.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbLayerTable.h>

using namespace transformtest;

namespace {

// Feeds whole 3DPOLY sessions to the command as typed text and judges them by what remains
// afterwards. Each test passes one answer string to run(), then reads the drawing through
// entitiesOf and polyVertices, the printed prompts through timesPrinted, or the last point,
// direction and angle through the system and global variables. The table of cases covers the
// vertices and the closed flag; the single tests cover messages, layer locking, the UCS and what a
// cancel restores.
class Poly3d : public TransformCommand {};

// Opens each vertex for reading in the iterator's order, so the result can be compared position by
// position with the points as typed.
std::vector<OdGePoint3d> polyVertices(const OdDbObjectId& id) {
  std::vector<OdGePoint3d> points;
  OdDb3dPolylinePtr polyline = id.safeOpenObject();
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb3dPolylineVertexPtr vertex = it->objectId().safeOpenObject();
    points.push_back(vertex->position());
  }
  return points;
}

// Acts on whatever layer CLAYER names. The smart pointer closes the layer on return, so a command
// run next does not find it still open for writing.
void lockLayerZero(bool locked) {
  OdDbLayerTableRecordPtr layer = db()->getCLAYER().safeOpenObject(OdDb::kForWrite);
  layer->setIsLocked(locked);
}

bool layerZeroLocked() {
  OdDbLayerTableRecordPtr layer = db()->getCLAYER().safeOpenObject();
  return layer->isLocked();
}

struct PolyCase {
  const char* name;
  const wchar_t* answers;
  std::vector<OdGePoint3d> vertices;  // empty: nothing left in the drawing
  bool closed;
};

// Each \n ends one answer, so a doubled \n is an empty answer, and a string that stops while the
// command still asks is a cancel. In UndoTakesTheLastVertexBack, U removes (10,10,5) and the empty
// answer then ends the run with two vertices. A single vertex makes no polyline, whether the run
// ends by Enter or by cancel, while three vertices survive a cancel.
const PolyCase kPolyCases[] = {
    {"TwoPointsAndEnter", L"3DPOLY\n0,0,0\n10,0,0\n\n", {{0, 0, 0}, {10, 0, 0}}, false},
    {"OnePointAndEnter", L"3DPOLY\n0,0,0\n\n", {}, false},
    {"OnePointAndCancel", L"3DPOLY\n0,0,0\n", {}, false},
    {"ThreePointsAndCancel", L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\n", {{0, 0, 0}, {10, 0, 0}, {10, 10, 5}}, false},
    {"UndoTakesTheLastVertexBack", L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\nU\n\n", {{0, 0, 0}, {10, 0, 0}}, false},
    {"Close", L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\nC\n", {{0, 0, 0}, {10, 0, 0}, {10, 10, 5}}, true},
    {"ThreeUndosAndACancel", L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\nU\nU\nU\n", {}, false},
    {"EnterBeforeTheFirstPointAsksAgain", L"3DPOLY\n\n0,0,0\n10,0,0\n\n", {{0, 0, 0}, {10, 0, 0}}, false},
};

class Poly3dSequences : public Poly3d, public ::testing::WithParamInterface<PolyCase> {};

TEST_P(Poly3dSequences, LeaveThePolylineAsDrawn) {
  const PolyCase& c = GetParam();
  run(c.answers);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDb3dPolyline>();
  if (c.vertices.empty()) {
    EXPECT_TRUE(made.empty()) << transcript();
    return;
  }
  // This must be an ASSERT: made[0] is read straight after it and does not exist when the command
  // drew nothing.
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_EQ(polyVertices(made[0]), c.vertices);
  OdDb3dPolylinePtr polyline = made[0].safeOpenObject();
  EXPECT_EQ(polyline->isClosed(), c.closed);
}

INSTANTIATE_TEST_SUITE_P(Cases, Poly3dSequences, ::testing::ValuesIn(kPolyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Poly3d, UndoDownToOneVertexSaysSoAndKeepsIt) {
  // The first two U answers take back the third and second points. The third U finds only the
  // start point left, prints the message and removes nothing.
  run(L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\nU\nU\nU\n\n");
  EXPECT_EQ(timesPrinted(L"已放弃所有线段。"), 1u) << transcript();
  // The last answer ends the run with one vertex: the polyline goes.
  EXPECT_TRUE(entitiesOf<OdDb3dPolyline>().empty()) << transcript();
}

TEST_F(Poly3d, EnterBeforeTheFirstPointIsAnInvalidPoint) {
  // The input runs out after the empty answer, so the command asks once more and is then
  // cancelled; the message still appears just once.
  run(L"3DPOLY\n\n");
  EXPECT_EQ(timesPrinted(L"点无效。"), 1u) << transcript();
}

TEST_F(Poly3d, CloseIsOfferedFromTheFourthPromptOn) {
  // The first prompt asks for the start point. The prompts for the second and third points offer
  // only Undo, hence 2, and the one after three vertices adds Close, hence 1.
  run(L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\n\n");
  EXPECT_EQ(timesPrinted(L"指定直线的端点或 [放弃(U)]: "), 2u) << transcript();
  EXPECT_EQ(timesPrinted(L"指定直线的端点或 [闭合(C)/放弃(U)]: "), 1u) << transcript();
}

TEST_F(Poly3d, KeepsTheLineweightTheDefaultsGave) {
  run(L"3DPOLY\n0,0,0\n10,0,0\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDb3dPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  // This polyline is never added to the drawing. It only shows which lineweight the database
  // defaults give, so the test holds no fixed value.
  OdDb3dPolylinePtr fresh = OdDb3dPolyline::createObject();
  fresh->setDatabaseDefaults(db());
  OdDb3dPolylinePtr polyline = made[0].safeOpenObject();
  EXPECT_EQ(polyline->lineWeight(), fresh->lineWeight());
}

TEST_F(Poly3d, DrawsOnALockedCurrentLayerAndLocksItAgain) {
  lockLayerZero(true);
  // The U makes the command remove a vertex while the layer is locked, as well as add some.
  run(L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\nU\n\n");
  EXPECT_TRUE(layerZeroLocked());
  // Unlocking has to come after the check above, which would otherwise see the test's own change.
  lockLayerZero(false);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDb3dPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_EQ(polyVertices(made[0]).size(), 2u);
}

TEST_F(Poly3d, HandsOnItsEndPointAndDirection) {
  run(L"3DPOLY\n0,0,0\n10,0,0\n10,10,5\n\n");
  resbuf lastPoint{};
  ASSERT_EQ(kvedGetVar(L"LASTPOINT", &lastPoint), RTNORM);
  EXPECT_TRUE(OdGePoint3d(lastPoint.resval.rpoint[0], lastPoint.resval.rpoint[1], lastPoint.resval.rpoint[2])
                  .isEqualTo(OdGePoint3d(10, 10, 5)));
  // The direction is the last segment at its full length, not a unit vector: (10,10,5) minus
  // (10,0,0) gives (0,10,5).
  OdGeVector3d direction;
  ASSERT_EQ(KvGlobalVarManager::instance()->get(L"LAST_ENTITY_DIR", direction), 0);
  EXPECT_TRUE(direction.isEqualTo(OdGeVector3d(0, 10, 5)));
}

// In a UCS turned 90 degrees about Z a segment along the UCS's X axis
// runs along the world's Y: that direction is handed on with the world end
// point, and LASTANGLE, taken in the UCS, is 0.
TEST_F(Poly3d, HandsOnTheDirectionInTheWorldWithItsEndPoint) {
  setUcs(OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  run(L"3DPOLY\n0,0,0\n10,0,0\n\n");
  resbuf lastAngle{};
  ASSERT_EQ(kvedGetVar(L"LASTANGLE", &lastAngle), RTNORM);
  // LASTANGLE has been read by now, so the UCS can go back before the remaining ASSERTs, which
  // could leave the test early.
  kvedSetCurrentUCS(ucsBefore);
  EXPECT_NEAR(lastAngle.resval.rreal, 0.0, 1e-9) << transcript();
  OdGePoint3d end;
  OdGeVector3d direction;
  ASSERT_EQ(KvGlobalVarManager::instance()->get(L"LAST_ENTITY_POINT", end), 0);
  ASSERT_EQ(KvGlobalVarManager::instance()->get(L"LAST_ENTITY_DIR", direction), 0);
  // The typed (10,0,0) lies ten units along the UCS's X axis, which is the world's Y, from the
  // origin (5,5,0): (5,15,0).
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(5, 15, 0))) << end.x << "," << end.y << "," << end.z;
  EXPECT_TRUE(direction.isEqualTo(OdGeVector3d(0, 10, 0))) << direction.x << "," << direction.y << "," << direction.z;
}

TEST_F(Poly3d, ACancelAfterOnePointPutsTheLastEntityBack) {
  run(L"3DPOLY\n0,0,0\n10,0,0\n\n");
  // The only point of this run is dropped with its polyline, so the end point must be the first
  // run's (10,0,0), not (50,50,0).
  run(L"3DPOLY\n50,50,0\n");
  OdGePoint3d end;
  ASSERT_EQ(KvGlobalVarManager::instance()->get(L"LAST_ENTITY_POINT", end), 0);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(10, 0, 0)));
}

TEST_F(Poly3d, NothingIsExcludedFromSnapOutsideARun) {
  // The command object is built but never executed, so it has no polyline of its own in progress
  // that snapping should pass over.
  CKv3DPolyCmd command;
  OdDbObjectIdArray path;
  path.append(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  EXPECT_FALSE(command.excludeFromOsnap(path));
}

}  // namespace
