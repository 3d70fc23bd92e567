// Vertices put between others of a 2D or 3D polyline, in the order the
// polyline and its drawing file keep.
#include "DbTestSupport.h"
#include "ViewFileSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbVertex.h>

#include <vector>

namespace {

class VertexInsert : public ViewFileTest {
 protected:
  // Collects the x of each vertex in the order the iterator gives. A vertex matches only one of
  // the two casts, so one body serves both kinds of polyline. The raw pointers stay good because
  // vertex holds the object open.
  template <class Polyline>
  std::vector<double> xs(const OdDbObjectId& id) {
    std::vector<double> values;
    OdSmartPtr<Polyline> polyline = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      OdDbEntityPtr vertex = it->entity();
      if (const OdDb2dVertex* v2 = OdDb2dVertex::cast(vertex.get()).get()) values.push_back(v2->position().x);
      if (const OdDb3dPolylineVertex* v3 = OdDb3dPolylineVertex::cast(vertex.get()).get())
        values.push_back(v3->position().x);
    }
    return values;
  }
};

TEST_F(VertexInsert, TwoDVerticesGoFirstOrAfterTheOneNamed) {
  // The polyline is put in the drawing first, so that its vertices get ids as they are added;
  // insertVertexAt needs one to go after.
  const OdDbObjectId id = append(OdDb2dPolylinePtr(OdDb2dPolyline::createObject()));
  OdDb2dPolylinePtr polyline = id.safeOpenObject(OdDb::kForWrite);
  OdDbObjectId first, added;
  // This vertex is left where it was created and counts as x = 0 below.
  ASSERT_EQ(polyline->appendVertex(first, OdDb2dVertexPtr(OdDb2dVertex::createObject()).get()), eOk);
  OdDb2dVertexPtr second = OdDb2dVertex::createObject();
  second->setPosition(OdGePoint3d(10, 0, 0));
  ASSERT_EQ(polyline->appendVertex(added, second), eOk);
  second.release();
  OdDb2dVertexPtr front = OdDb2dVertex::createObject();
  front->setPosition(OdGePoint3d(-5, 0, 0));
  // A null id means ahead of all others: 0, 10 becomes -5, 0, 10.
  ASSERT_EQ(polyline->insertVertexAt(added, OdDbObjectId(), front), eOk);
  front.release();
  OdDb2dVertexPtr middle = OdDb2dVertex::createObject();
  middle->setPosition(OdGePoint3d(5, 0, 0));
  // Placed after first, now the second in line, which gives -5, 0, 5, 10.
  ASSERT_EQ(polyline->insertVertexAt(added, first, middle), eOk);
  middle.release();
  OdDb2dVertexPtr stray = OdDb2dVertex::createObject();
  // The layer is a real object but no vertex of this polyline. The list below still has four
  // values, so the stray was not added.
  EXPECT_EQ(polyline->insertVertexAt(added, db->getLayerZeroId(), stray), eInvalidInput);
  // Closed here because xs opens the polyline again by its id.
  polyline.release();
  EXPECT_EQ(xs<OdDb2dPolyline>(id), (std::vector<double>{-5, 0, 5, 10}));

  OdDbDatabasePtr read = reopen("vertices.dxf");
  EXPECT_EQ(xs<OdDb2dPolyline>(read->getOdDbObjectId(id.getHandle())), (std::vector<double>{-5, 0, 5, 10}));
}

TEST_F(VertexInsert, ThreeDVerticesToo) {
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  OdDb3dPolylineVertexPtr held = OdDb3dPolylineVertex::createObject();
  held->setPosition(OdGePoint3d(2, 0, 0));
  OdDbObjectId id;
  ASSERT_EQ(polyline->appendVertex(id, held), eOk);
  OdDb3dPolylineVertexPtr before = OdDb3dPolylineVertex::createObject();
  before->setPosition(OdGePoint3d(1, 0, 0));
  // Without a database the vertices have no ids, so there is no vertex to name and the null id is
  // the only place that can be given.
  ASSERT_EQ(polyline->insertVertexAt(id, OdDbObjectId(), before), eOk) << "outside a database, first only";
  held.release();
  before.release();
  const OdDbObjectId polylineId = append(polyline);
  EXPECT_EQ(xs<OdDb3dPolyline>(polylineId), (std::vector<double>{1, 2}));
}

}  // namespace
