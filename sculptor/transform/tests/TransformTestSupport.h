#pragma once
// What the 3D transform and view point tests share: a host session with
// kitbase and sculptor loaded that checks, after each test, that every
// object is closed and that the UCS and the variables the commands touch
// are as they were; solids and lines made in the drawing; the view.
#include "../../frame/tests/SculptorCommandFixture.h"

#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/GeExtents3d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <drawing/GeAngle.h>

namespace transformtest {

using namespace boxtest;


class TransformCommand : public SculptorCommandFixture {
 protected:
  void SetUp() override {
    SculptorCommandFixture::SetUp();
    if (HasFatalFailure()) return;
    kvedGetCurrentUCS(ucsBefore);
  }
  void TearDown() override {
    SculptorCommandFixture::TearDown();
    OdGeMatrix3d ucs;
    kvedGetCurrentUCS(ucs);
    EXPECT_TRUE(ucs.isEqualTo(ucsBefore)) << "the UCS changed";
    EXPECT_EQ(readShort(L"CMDECHO"), 1);
  }

  OdGeMatrix3d ucsBefore;
};

// What a subdivision mesh holds: its vertices and faces, how many faces are
// triangles, whether any face names one vertex twice, and whether two faces
// run along an edge the same way (one of them turned over against the
// other: faces turned alike run along the edges they share in turn).
struct SubDMeshCounts {
  OdInt32 vertices = 0, faces = 0;
  int triangles = 0;
  bool cornerRepeated = false;
  bool faceTurnedOver = false;
};

inline SubDMeshCounts subDMeshCounts(const OdDbObjectId& id) {
  SubDMeshCounts counts;
  OdDbSubDMeshPtr mesh = id.safeOpenObject();
  mesh->numOfVertices(counts.vertices);
  mesh->numOfFaces(counts.faces);
  OdInt32Array list;
  EXPECT_EQ(mesh->getFaceArray(list), eOk);
  std::set<std::pair<OdInt32, OdInt32>> runs;
  for (unsigned i = 0; i < list.size(); i += list[i] + 1) {
    counts.triangles += list[i] == 3;
    std::vector<OdInt32> corners(list.begin() + i + 1, list.begin() + i + 1 + list[i]);
    for (size_t c = 0; c < corners.size(); ++c)
      counts.faceTurnedOver = !runs.insert({corners[c], corners[(c + 1) % corners.size()]}).second ||
                              counts.faceTurnedOver;
    std::sort(corners.begin(), corners.end());
    counts.cornerRepeated = counts.cornerRepeated || std::adjacent_find(corners.begin(), corners.end()) != corners.end();
  }
  return counts;
}

// The entity, closed, in the block (model space when none is given).
inline OdDbObjectId append(OdDbEntity* entity, OdDbObjectId block = OdDbObjectId()) {
  OdDbBlockTableRecordPtr space = (block.isNull() ? db()->getModelSpaceId() : block).safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(entity);
  entity->close();
  return id;
}

inline OdDbObjectId addCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                              OdDbObjectId block = OdDbObjectId()) {
  auto* circle = new OdDbCircle;
  circle->setCenter(center);
  circle->setRadius(radius);
  circle->setNormal(normal);
  return append(circle, block);
}

// A 3D polyline from (50,0,0) to (60,0,5) in model space.
inline OdDbObjectId add3dPolyline() {
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(polyline);
  for (const OdGePoint3d& point : {OdGePoint3d(50, 0, 0), OdGePoint3d(60, 0, 5)}) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(point);
    polyline->appendVertex(vertex);
  }
  return id;
}

// A box of the size with its lowest corner at `at`, in model space.
inline OdDbObjectId addBox(const OdGePoint3d& at, double x, double y, double z) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createBox(x, y, z), eOk);
  solid->transformBy(OdGeMatrix3d::translation(at.asVector() + OdGeVector3d(x, y, z) / 2));
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(solid);
}

inline OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to,
                            OdDbObjectId block = OdDbObjectId()) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  OdDbBlockTableRecordPtr space =
      (block.isNull() ? db()->getModelSpaceId() : block).safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(line);
}

inline bool extentsAre(const OdDbObjectId& id, const OdGePoint3d& min, const OdGePoint3d& max) {
  const OdGeExtents3d extents = extentsOf(id);
  return extents.minPoint().isEqualTo(min, OdGeTol(1e-6)) && extents.maxPoint().isEqualTo(max, OdGeTol(1e-6));
}

inline std::string describe(const OdDbObjectId& id) {
  const OdGeExtents3d e = extentsOf(id);
  char text[200];
  std::snprintf(text, sizeof text, "(%g,%g,%g)-(%g,%g,%g)", e.minPoint().x, e.minPoint().y, e.minPoint().z,
                e.maxPoint().x, e.maxPoint().y, e.maxPoint().z);
  return text;
}

inline OdGePoint3d endOf(const OdDbObjectId& line) {
  OdDbLinePtr open = OdDbLine::cast(line.openObject().get());
  return open ? open->endPoint() : OdGePoint3d();
}

inline OdGePoint3d startOf(const OdDbObjectId& line) {
  OdDbLinePtr open = OdDbLine::cast(line.openObject().get());
  return open ? open->startPoint() : OdGePoint3d();
}

// The current view looking along the direction (towards the viewer).
inline void lookFrom(const OdGeVector3d& direction) {
  KvViewState view = zarnCurrentView();
  view.direction = direction;
  view.twist = 0.0;
  ASSERT_TRUE(zarnSetCurrentView(view));
}

inline OdDbObjectId visualStyleNamed(const wchar_t* name) {
  OdDbDictionaryPtr styles = db()->getVisualStyleDictionaryId().safeOpenObject();
  return styles->getAt(name);
}

inline void setUcs(const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y) {
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(origin, x, y, x.crossProduct(y));
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
}

// The angle of a point about the origin in the XY plane, degrees in [0, 360).
inline double degreesOf(const OdGePoint3d& point) {
  double angle = std::atan2(point.y, point.x) * 180.0 / kPi;
  if (angle < -1e-9) angle += 360.0;
  return angle;
}

}  // namespace transformtest
