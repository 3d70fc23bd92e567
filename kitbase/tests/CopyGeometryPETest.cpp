// The copy-geometry protocol extension: its registration cycle, a copy
// for each curve class that leaves the rest of the target alone, and
// copies between classes refused.
#include <kitbase/geometry/CopyGeometryPE.h>

#include "DbHelpersTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbText.h>
#include <drawing/DbXline.h>
#include <drawing/GePoint2d.h>
#include <drawing/RxDictionary.h>

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Registration belongs to the runtime classes, not to one entity, so it is shared by the whole
// process. Each test therefore registers the extension first and removes it at the end, and a test
// that unregisters it must register it again before copying.
class CopyGeometryPE : public DbHelpersTest {
 protected:
  void SetUp() override {
    DbHelpersTest::SetUp();
    jwutads::RegCopyGDFromPE();
  }
  void TearDown() override {
    jwutads::UnregCopyGDFromPE();
    DbHelpersTest::TearDown();
  }
  // The extension is looked up through the target's class; the source plays no part in that. False
  // can mean either that the class has no extension or that the copy was refused, so a test that
  // must tell these apart does the cast itself.
  static bool copy(OdDbEntity* target, const OdDbEntity* source) {
    JwCopyGeometryDataPEPtr pe = JwCopyGeometryDataPE::cast(target);
    return !pe.isNull() && pe->copyGeometry(target, source);
  }
  // Hands a heap entity over to the drawing, which owns it from then on. The entity is closed
  // here, so callers go on with the returned id and neither use nor delete the raw pointer.
  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr block = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = block->appendOdDbEntity(entity);
    entity->close();
    return id;
  }
};

// A quadratic with three control points needs 3 + 2 + 1 = 6 knots, and the empty weight array
// makes it non-rational. The lift moves only control point 1, the one the table compares.
OdDbSpline* nurbsSpline(double lift) {
  auto* spline = new OdDbSpline;
  spline->setNurbsData(2, false, false, false, OdGePoint3dArray{{0, 0, 0}, {5, lift, 0}, {10, 0, 0}},
                       OdGeDoubleArray{0, 0, 0, 1, 1, 1}, OdGeDoubleArray());
  return spline;
}

// The lift moves fit points 1 and 3, so with a lift of 4 the last point is (15, 4, 0). The zero
// tangents give no end directions. The caller owns the spline.
OdDbSpline* fitSpline(double lift) {
  auto* spline = new OdDbSpline;
  spline->setFitData(OdGePoint3dArray{{0, 0, 0}, {5, lift, 0}, {10, 0, 0}, {15, lift, 0}}, 3, 0.0, OdGeVector3d(),
                     OdGeVector3d());
  return spline;
}

// The factories run inside the test, after SetUp, and not when the static table is built. Each
// call returns a new entity that the caller must delete.
struct CopyCase {
  const char* name;
  std::function<OdDbEntity*()> target, source;
  // True when the target now has the source's geometry.
  std::function<bool(const OdDbEntity&, const OdDbEntity&)> same;
};

// The cast is unchecked, so a row must name the very class its two factories create.
template <class T>
const T& as(const OdDbEntity& entity) {
  return static_cast<const T&>(entity);
}

// In each row the target starts out different from the source in what the last function compares,
// so a copy that did nothing would fail. Arcs and polylines have tests of their own below.
const CopyCase kCopyCases[] = {
    {"line", [] { return new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)); },
     [] { return new OdDbLine(OdGePoint3d(2, 3, 4), OdGePoint3d(5, 6, 7)); },
     [](const OdDbEntity& t, const OdDbEntity& s) {
       return as<OdDbLine>(t).startPoint() == as<OdDbLine>(s).startPoint() &&
              as<OdDbLine>(t).endPoint() == as<OdDbLine>(s).endPoint();
     }},
    {"ray",
     [] {
       auto* ray = new OdDbRay;
       ray->setUnitDir(OdGeVector3d::kXAxis);
       return ray;
     },
     [] {
       auto* ray = new OdDbRay;
       ray->setBasePoint(OdGePoint3d(1, 2, 3));
       ray->setUnitDir(OdGeVector3d::kYAxis);
       return ray;
     },
     [](const OdDbEntity& t, const OdDbEntity& s) {
       return as<OdDbRay>(t).basePoint() == as<OdDbRay>(s).basePoint() &&
              as<OdDbRay>(t).unitDir() == as<OdDbRay>(s).unitDir();
     }},
    {"construction line",
     [] {
       auto* xline = new OdDbXline;
       xline->setUnitDir(OdGeVector3d::kXAxis);
       return xline;
     },
     [] {
       auto* xline = new OdDbXline;
       xline->setBasePoint(OdGePoint3d(1, 2, 3));
       xline->setUnitDir(OdGeVector3d::kYAxis);
       return xline;
     },
     [](const OdDbEntity& t, const OdDbEntity& s) {
       return as<OdDbXline>(t).basePoint() == as<OdDbXline>(s).basePoint() &&
              as<OdDbXline>(t).unitDir() == as<OdDbXline>(s).unitDir();
     }},
    {"circle", [] { return new OdDbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 1.0); },
     [] { return new OdDbCircle(OdGePoint3d(4, 5, 0), OdGeVector3d::kZAxis, 3.0); },
     [](const OdDbEntity& t, const OdDbEntity& s) {
       return as<OdDbCircle>(t).center() == as<OdDbCircle>(s).center() &&
              as<OdDbCircle>(t).radius() == as<OdDbCircle>(s).radius();
     }},
    {"ellipse",
     [] { return new OdDbEllipse(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5); },
     [] {
       // The major axis has to be at right angles to the normal, so (0, 3, 0) goes with a normal
       // along X. The angles 0.5 and 2.0 make it an open arc, while the target is a full ellipse.
       return new OdDbEllipse(OdGePoint3d(1, 1, 1), OdGeVector3d::kXAxis, OdGeVector3d(0, 3, 0), 0.25, 0.5, 2.0);
     },
     [](const OdDbEntity& t, const OdDbEntity& s) {
       const auto &a = as<OdDbEllipse>(t), &b = as<OdDbEllipse>(s);
       // Only the angles are allowed a rounding difference; centre, normal, axis and ratio must
       // compare equal.
       return a.center() == b.center() && a.normal() == b.normal() && a.majorAxis() == b.majorAxis() &&
              a.radiusRatio() == b.radiusRatio() && std::fabs(a.startAngle() - b.startAngle()) < 1e-12 &&
              std::fabs(a.endAngle() - b.endAngle()) < 1e-12;
     }},
    {"spline by control points", [] { return nurbsSpline(1.0); }, [] { return nurbsSpline(4.0); },
     [](const OdDbEntity& t, const OdDbEntity& s) {
       // Control point 1 is the only one in which the two splines differ: y is 1 in the target
       // before the copy and 4 in the source.
       OdGePoint3d a, b;
       as<OdDbSpline>(t).getControlPointAt(1, a);
       as<OdDbSpline>(s).getControlPointAt(1, b);
       return a == b && !as<OdDbSpline>(t).hasFitData();
     }},
    {"spline by fit points", [] { return nurbsSpline(1.0); }, [] { return fitSpline(4.0); },
     [](const OdDbEntity& t, const OdDbEntity& s) {
       OdGePoint3d a, b;
       as<OdDbSpline>(t).getFitPointAt(3, a);
       as<OdDbSpline>(s).getFitPointAt(3, b);
       // The target was built from control points and had no fit points, so a count of 4 can only
       // come from the source.
       return as<OdDbSpline>(t).numFitPoints() == 4 && a == b;
     }},
};

TEST_F(CopyGeometryPE, EachClassCopiesItsGeometryAndNothingElse) {
  for (const CopyCase& c : kCopyCases) {
    // These entities never enter a drawing, so the test owns and deletes them.
    std::unique_ptr<OdDbEntity> target(c.target()), source(c.source());
    // Only the target gets this colour. A copy of the whole entity would bring over the source's
    // default colour instead.
    target->setColorIndex(3);
    ASSERT_TRUE(copy(target.get(), source.get())) << c.name;
    EXPECT_TRUE(c.same(*target, *source)) << c.name;
    EXPECT_EQ(target->colorIndex(), 3) << c.name;
  }
}

// The radius 4.0 and the angles 0.5 and 2.5 come over as plain numbers and are then measured in
// the target's plane, whose normal stays along X although the source's is along Z.
TEST_F(CopyGeometryPE, AnArcKeepsItsOwnPlane) {
  OdDbArc target(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, 1.0, 0.0, 1.0);
  OdDbArc source(OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, 4.0, 0.5, 2.5);
  ASSERT_TRUE(copy(&target, &source));
  EXPECT_EQ(target.normal(), OdGeVector3d::kXAxis);
  EXPECT_EQ(target.radius(), 4.0);
  EXPECT_NEAR(target.startAngle(), 0.5, 1e-12);
  EXPECT_NEAR(target.endAngle(), 2.5, 1e-12);
}

TEST_F(CopyGeometryPE, OtherClassesAreRefused) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdDbCircle circle(OdGePoint3d(4, 5, 0), OdGeVector3d::kZAxis, 3.0);
  // Circles do have an extension, as the table above shows, so this false comes from the copy
  // itself. The circle must then be left as it was.
  EXPECT_FALSE(copy(&circle, &line));
  EXPECT_EQ(circle.center(), OdGePoint3d(4, 5, 0));
  EXPECT_EQ(circle.radius(), 3.0);
  // The implementation checks both entities, whatever it is reached through.
  JwCopyGeometryDataPEPtr pe = JwCopyGeometryDataPE::cast(&line);
  // The pointer is used right below. It also proves that the lookup works for a line, so the two
  // refusals come from the implementation.
  ASSERT_FALSE(pe.isNull());
  EXPECT_FALSE(pe->copyGeometry(&circle, &line));
  EXPECT_FALSE(pe->copyGeometry(&line, nullptr));
}

TEST_F(CopyGeometryPE, ALightweightPolylineEndsWithTheSourcesVertices) {
  OdDbPolyline target, source;
  // The target starts with more vertices than the source and is closed. The copy must drop the
  // surplus two and also take over the open state, whereas a 2D polyline keeps its own closed
  // flag.
  for (int i = 0; i < 4; ++i) target.addVertexAt(i, OdGePoint2d(i, 0), 0.0, 1.0, 1.0);
  target.setClosed(true);
  source.addVertexAt(0, OdGePoint2d(10, 10), 0.5);
  source.addVertexAt(1, OdGePoint2d(20, 10));
  ASSERT_TRUE(copy(&target, &source));
  ASSERT_EQ(target.numVerts(), 2u);
  OdGePoint2d point;
  double bulge = 0.0;
  target.getPointAt(1, point);
  // A bulge belongs to the segment that starts at its vertex, so the source's 0.5 is found at
  // index 0.
  target.getBulgeAt(0, bulge);
  EXPECT_EQ(point, OdGePoint2d(20, 10));
  EXPECT_EQ(bulge, 0.5);
  EXPECT_FALSE(target.isClosed());
}

// The positions (and 2D bulges) of a vertex polyline's vertices.
template <class Vertex>
std::vector<std::pair<OdGePoint3d, double>> verticesOf(const OdDbObjectId& id) {
  // Each vertex is opened through its object id, so this works only for a polyline that is in a
  // drawing. The polyline must not be open for write elsewhere at the time.
  std::vector<std::pair<OdGePoint3d, double>> vertices;
  OdDbEntityPtr polyline = id.safeOpenObject();
  for (OdDbObjectIteratorPtr it = static_cast<const OdDbVertexPolyline*>(polyline.get())->vertexIterator(); !it->done();
       it->step()) {
    OdSmartPtr<Vertex> vertex = Vertex::cast(it->objectId().safeOpenObject().get());
    double bulge = 0.0;
    // Decided at compile time, because bulge() must not be compiled for a vertex class that lacks
    // it. Such vertices report 0.
    if constexpr (std::is_same_v<Vertex, OdDb2dVertex>)
      bulge = vertex->bulge();
    vertices.emplace_back(vertex->position(), bulge);
  }
  return vertices;
}

TEST_F(CopyGeometryPE, A2dPolylineTakesTypeAndVerticesAndKeepsItsFlags) {
  auto* target = new OdDb2dPolyline;
  for (int i = 0; i < 3; ++i) target->appendVertex(new OdDb2dVertex(OdGePoint3d(i, 0, 0)));
  // Elevation and closed flag are what the copy has to leave alone; neither source sets them, so
  // losing them would show.
  target->setElevation(5.0);
  target->makeClosed();
  const OdDbObjectId targetId = append(target);

  // A source in the drawing is copied whole; one outside it by position.
  auto* drawn = new OdDb2dPolyline;
  // Differs from the simple type the target starts with, so the copied type can be told from the
  // old one.
  drawn->setPolyType(OdDb::k2dFitCurvePoly);
  drawn->appendVertex(new OdDb2dVertex(OdGePoint3d(10, 10, 0), 0.5));
  drawn->appendVertex(new OdDb2dVertex(OdGePoint3d(20, 10, 0)));
  const OdDbObjectId drawnId = append(drawn);
  OdDb2dPolyline loose;
  // The bulge of 0.25 is there to be lost: the matching row below expects 0.0.
  loose.appendVertex(new OdDb2dVertex(OdGePoint3d(7, 7, 0), 0.25));

  // The rows run in order on the same target. The second finds the fit-curve type and two vertices
  // left by the first and must bring them back to the simple type and one vertex.
  const struct {
    const char* name;
    std::function<bool(OdDbEntity*)> run;
    OdDb::Poly2dType type;
    std::vector<std::pair<OdGePoint3d, double>> vertices;
  } cases[] = {
      {"source in the drawing",
       [&](OdDbEntity* t) {
         OdDbEntityPtr source = drawnId.safeOpenObject();
         return copy(t, source.get());
       },
       OdDb::k2dFitCurvePoly,
       {{OdGePoint3d(10, 10, 0), 0.5}, {OdGePoint3d(20, 10, 0), 0.0}}},
      {"source outside the drawing", [&](OdDbEntity* t) { return copy(t, &loose); }, OdDb::k2dSimplePoly,
       {{OdGePoint3d(7, 7, 0), 0.0}}},
  };
  for (const auto& c : cases) {
    {
      // The inner block closes the target after writing; it could not be opened for reading below
      // while still open for write.
      OdDbEntityPtr t = targetId.safeOpenObject(OdDb::kForWrite);
      ASSERT_TRUE(c.run(t.get())) << c.name;
    }
    OdDbEntityPtr t = targetId.safeOpenObject();
    const auto* polyline = static_cast<const OdDb2dPolyline*>(t.get());
    EXPECT_EQ(polyline->polyType(), c.type) << c.name;
    EXPECT_TRUE(polyline->isClosed()) << c.name;
    EXPECT_EQ(polyline->elevation(), 5.0) << c.name;
    // Lets go of the polyline before verticesOf opens it again by its id.
    t = nullptr;
    const auto vertices = verticesOf<OdDb2dVertex>(targetId);
    ASSERT_EQ(vertices.size(), c.vertices.size()) << c.name;
    for (size_t i = 0; i < vertices.size(); ++i) {
      // In the polyline's own plane: the height is its elevation.
      EXPECT_EQ(vertices[i].first.x, c.vertices[i].first.x) << c.name << " vertex " << i;
      EXPECT_EQ(vertices[i].first.y, c.vertices[i].first.y) << c.name << " vertex " << i;
      EXPECT_EQ(vertices[i].second, c.vertices[i].second) << c.name << " vertex " << i;
    }
  }
}

TEST_F(CopyGeometryPE, A3dPolylineTakesTypeAndPositions) {
  auto* target = new OdDb3dPolyline;
  for (int i = 0; i < 3; ++i) target->appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(i, 0, 0)));
  const OdDbObjectId targetId = append(target);
  // This source stays outside the drawing, yet its type and full positions, heights included, are
  // expected in the target, whose three vertices become two.
  OdDb3dPolyline source;
  source.setPolyType(OdDb::k3dCubicSplinePoly);
  source.appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(1, 2, 3)));
  source.appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(4, 5, 6)));
  {
    // The type is read while the target is still open; its vertices are read only after the block
    // has closed it.
    OdDbEntityPtr t = targetId.safeOpenObject(OdDb::kForWrite);
    ASSERT_TRUE(copy(t.get(), &source));
    EXPECT_EQ(static_cast<const OdDb3dPolyline*>(t.get())->polyType(), OdDb::k3dCubicSplinePoly);
  }
  const auto vertices = verticesOf<OdDb3dPolylineVertex>(targetId);
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_EQ(vertices[0].first, OdGePoint3d(1, 2, 3));
  EXPECT_EQ(vertices[1].first, OdGePoint3d(4, 5, 6));
}

TEST_F(CopyGeometryPE, RegistrationCycle) {
  ASSERT_NE(JwCopyGeometryDataPE::desc(), nullptr);
  EXPECT_EQ(JwCopyGeometryDataPE::desc()->name(), OdString(L"JwCopyGeometryDataPE"));
  EXPECT_EQ(JwCopyGeometryDataPE::desc()->myParent(), OdRxObject::desc());
  // While the class is registered, creating an object gives null without an error. After
  // unregistering, the same call throws, as tested below.
  EXPECT_TRUE(JwCopyGeometryDataPE::createObject().isNull()) << "abstract";
  OdDbLine line;
  OdDbArc arc;
  OdDbPolyline polyline;
  OdDb3dPolyline polyline3d;
  const OdDbEntity* entities[] = {&line, &arc, &polyline, &polyline3d};
  for (const OdDbEntity* entity : entities) EXPECT_FALSE(JwCopyGeometryDataPE::cast(entity).isNull());
  OdDbText text;
  EXPECT_TRUE(JwCopyGeometryDataPE::cast(&text).isNull()) << "not a curve of the ten";

  jwutads::UnregCopyGDFromPE();
  EXPECT_EQ(JwCopyGeometryDataPE::desc(), nullptr);
  // The very same entities lose their extension, because it is found through their class and not
  // stored in them. The cast gives null and does not throw.
  for (const OdDbEntity* entity : entities) EXPECT_TRUE(JwCopyGeometryDataPE::cast(entity).isNull());
  EXPECT_TRUE(odrxClassDictionary()->getAt(L"JwCopyGeometryDataPE").isNull());
  try {
    JwCopyGeometryDataPE::createObject();
    ADD_FAILURE() << "created without a class";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotInitializedYet);
  }

  // Registered again, twice over: one working extension per class.
  jwutads::RegCopyGDFromPE();
  // A second registration without an unregistration between must do no harm. The copy below has to
  // work, and TearDown unregisters only once.
  jwutads::RegCopyGDFromPE();
  OdDbLine target, source(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
  EXPECT_TRUE(copy(&target, &source));
  EXPECT_EQ(target.endPoint(), OdGePoint3d(2, 2, 2));
}

}  // namespace
