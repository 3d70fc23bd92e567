#pragma once
// What the boolean and MASSPROP tests share: a host session with kitbase
// and sculptor loaded that checks, after each test, that every object is
// closed; solids, regions, surfaces and meshes made in the drawing; the
// selection answered with exactly the objects a test names.
#include "../../frame/tests/SculptorCommandFixture.h"

#include <host/SelectionHelper.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/GeExtents3d.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <drawing/GeAngle.h>

namespace booleantest {

using namespace boxtest;


class BooleanCommand : public SculptorCommandFixture {
 protected:
  void TearDown() override {
    SculptorCommandFixture::TearDown();
    zarnClearModalHandlers();
    zarnClearMessageBoxAnswers();
  }
};

inline OdDbObjectId post(OdDbEntity* entity) {
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(entity);
}

// A box between two corners, in model space.
inline OdDbObjectId addBox(const OdGePoint3d& low, const OdGePoint3d& high) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  const OdGeVector3d size = high - low;
  EXPECT_EQ(solid->createBox(size.x, size.y, size.z), eOk);
  solid->transformBy(OdGeMatrix3d::translation((low.asVector() + high.asVector()) / 2));
  return post(solid);
}

inline OdDbRegionPtr rectangleRegion(double x0, double y0, double x1, double y1, const OdGeMatrix3d& place) {
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  outline->addVertexAt(0, OdGePoint2d(x0, y0));
  outline->addVertexAt(1, OdGePoint2d(x1, y0));
  outline->addVertexAt(2, OdGePoint2d(x1, y1));
  outline->addVertexAt(3, OdGePoint2d(x0, y1));
  outline->setClosed(true);
  OdRxObjectPtrArray curves, regions;
  curves.append(outline);
  EXPECT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  OdDbRegionPtr region = OdDbRegion::cast(regions[0].get());
  region->transformBy(place);
  return region;
}

// A rectangle region in the XY plane (moved by `place`), in model space.
inline OdDbObjectId addRectangle(double x0, double y0, double x1, double y1,
                                 const OdGeMatrix3d& place = OdGeMatrix3d::kIdentity) {
  return post(rectangleRegion(x0, y0, x1, y1, place));
}

inline OdDbObjectId addPlaneSurface(double x0, double y0, double x1, double y1,
                                    const OdGeMatrix3d& place = OdGeMatrix3d::kIdentity) {
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  EXPECT_EQ(surface->createFromRegion(rectangleRegion(x0, y0, x1, y1, place).get()), eOk);
  return post(surface);
}

inline OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  return post(line);
}

// A box mesh about `centre`; open leaves out its last face.
inline OdDbObjectId addMeshBox(const OdGePoint3d& centre, double size, bool open = false) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  EXPECT_EQ(mesh->setBox(size, size, size, 1, 1, 1, 0), eOk);
  if (open) {
    OdGePoint3dArray vertices;
    OdInt32Array faces;
    mesh->getVertices(vertices);
    mesh->getFaceArray(faces);
    faces.resize(faces.length() - 5);
    mesh->setSubDMesh(vertices, faces, 0);
  }
  mesh->transformBy(OdGeMatrix3d::translation(centre.asVector()));
  return post(mesh);
}

// The objects become the previous selection: "P" selects them.
inline void makePrevious(const std::vector<OdDbObjectId>& ids) {
  AdsName set = {0, 0};
  for (const OdDbObjectId& id : ids) {
    AdsName name = {0, 0};
    oddbGetAdsName(name, id);
    kvedSSAdd(name, set, set);
  }
  gSSGet()->setPrevious(set);
  kvedSSFree(set);
}

inline bool isErased(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  return object.isNull() || object->isErased();
}

// A region's or surface's area; -1 when it has none.
inline double areaOf(const OdDbObjectId& id) {
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  double area = -1;
  if (OdDbRegion* region = OdDbRegion::cast(entity).get()) {
    if (region->getArea(area) != eOk) return -1;
  } else if (OdDbSurface* surface = OdDbSurface::cast(entity).get()) {
    if (surface->getArea(area) != eOk) return -1;
  }
  return area;
}

// The ids of model space's entities of class T that are not erased, in drawing order.
template <class T>
std::vector<OdDbObjectId> live() {
  return entitiesOf<T>();
}

inline OdDbObjectId addLockedLayer(const wchar_t* name) {
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setIsLocked(true);
  return layers->add(layer);
}

inline void putOnLayer(const OdDbObjectId& id, const OdDbObjectId& layer) {
  OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
  entity->setLayer(layer);
}

}  // namespace booleantest
