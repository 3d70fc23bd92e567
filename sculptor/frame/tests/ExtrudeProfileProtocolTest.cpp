// The extrusion extensions: attached to the profile classes only between
// registration and removal, and the coordinate systems their profile
// checks give lines, planar curves and 3D polylines.
#include "SurfacesTestSupport.h"

#include <sculptor/profiles/ExtrudeProfileProtocol.h>
#include <sculptor/profiles/ExtrudeProfileRecord.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbText.h>
#include <drawing/DbVertex.h>
#include <drawing/RxDictionary.h>

#include <memory>

namespace {

// Registers the extensions around each test, so a test body can cast an entity straight away.
class ExtrudeProfileProtocol : public SurfacesTest {
 protected:
  // The base fixture comes up first and goes down last, so registration and removal both run
  // inside its lifetime.
  void SetUp() override {
    SurfacesTest::SetUp();
    registerExtrudeProtocolExtensions();
  }
  void TearDown() override {
    removeExtrudeProtocolExtensions();
    SurfacesTest::TearDown();
  }

  // The profile check of the entity's extension; the record is filled.
  static OdResult check(OdDbEntity* entity, ExtrudeProfileRecord& record) {
    // The cast finds the extension through the entity's class; a class with none attached, such as
    // text, gives null.
    PE4ExtrudeCmd* extension = PE4ExtrudeCmd::cast(entity);
    // This answer is the helper's own, so a missing extension fails a test's eOk check instead of
    // being dereferenced.
    if (!extension) return eNotApplicable;
    // checkProfile takes the address of a record pointer. The slot points at the caller's record,
    // so what is filled in is there after the return.
    ExtrudeProfileRecord* slot = &record;
    return extension->checkProfile(entity, &slot);
  }
  // Index 0, 1 or 2 picks the X, Y or Z axis of the record's coordinate system; the index is not
  // range checked, and the origin is dropped.
  static OdGeVector3d axis(const ExtrudeProfileRecord& record, int index) {
    OdGePoint3d origin;
    OdGeVector3d axes[3];
    record.coordSystem.getCoordSystem(origin, axes[0], axes[1], axes[2]);
    return axes[index];
  }
};

// Walks one whole cycle in order: attached, attached again, removed, registered once more. The
// last step also leaves the extensions in place for TearDown to remove.
TEST_F(ExtrudeProfileProtocol, AttachedOnlyBetweenRegistrationAndRemoval) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  OdDbText text;
  OdDbPoint point;
  ASSERT_NE(PE4ExtrudeCmd::desc(), nullptr);
  EXPECT_EQ(PE4ExtrudeCmd::desc()->name(), OdString(L"PE4ExtrudeCmd"));
  PE4ExtrudeCmd* extension = PE4ExtrudeCmd::cast(&line);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->isA(), PE4ExtrudeCmd::desc());
  EXPECT_NE(PE4ExtrudeCmd::cast(surface.get()), nullptr) << "surface classes take the surface's extension";
  EXPECT_EQ(PE4ExtrudeCmd::cast(&text), nullptr);
  EXPECT_EQ(PE4ExtrudeCmd::cast(&point), nullptr);

  // Attaching again replaces the extensions.
  registerExtrudeProtocolExtensions();
  EXPECT_NE(PE4ExtrudeCmd::cast(&line), nullptr);

  // desc() is null after the removal, yet getX needs the class as its key. Without this reference
  // there would be nothing left to ask the profile classes with.
  OdRxClassPtr protocol = PE4ExtrudeCmd::desc();  // kept alive to ask the classes
  removeExtrudeProtocolExtensions();
  EXPECT_EQ(PE4ExtrudeCmd::desc(), nullptr);
  // Asks each class directly, since a cast through the protocol could not tell a detached
  // extension from a missing protocol class.
  for (OdRxClass* profileClass : {OdDbLine::desc(), OdDbCircle::desc(), OdDbPolyline::desc(),
                                  OdDb3dPolyline::desc(), OdDbPlaneSurface::desc()})
    EXPECT_TRUE(profileClass->getX(protocol.get()).isNull()) << profileClass->name().c_str();
  // Lets go of the held class before the dictionary is asked for it by name.
  protocol = nullptr;
  EXPECT_EQ(PE4ExtrudeCmd::cast(&line), nullptr);
  EXPECT_EQ(odrxClassDictionary()->getAt(OdString(L"PE4ExtrudeCmd")).get(), nullptr) << "the class is gone";

  registerExtrudeProtocolExtensions();
  EXPECT_NE(PE4ExtrudeCmd::cast(&line), nullptr) << "the next run makes the class again";
}

TEST_F(ExtrudeProfileProtocol, QueryFlagsAnswersNothing) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // Starts at a value other than 0, so the 0 seen below must have been written by the call.
  int flags = 7;
  EXPECT_TRUE(PE4ExtrudeCmd::cast(&line)->queryFlags(&line, flags));
  EXPECT_EQ(flags, 0);
}

// One line from the origin to end, with the axis its profile check should choose.
struct LineCase {
  const char* name;
  OdGePoint3d end;
  OdGeVector3d z;  // the extrusion axis, up to its sign
};

class LineProfile : public ExtrudeProfileProtocol, public ::testing::WithParamInterface<LineCase> {};

// The expected axis is the one on which the line's direction has its smallest part. For 3,4,0 that
// is Z; for 5,0,5 it is Y; for 0,0,5 X and Y tie at 0 and X is taken.
TEST_P(LineProfile, IsExtrudedAlongTheAxisItLeast) {
  OdDbLine line(OdGePoint3d(0, 0, 0), GetParam().end);
  ExtrudeProfileRecord record;
  ASSERT_EQ(check(&line, record), eOk);
  EXPECT_EQ(record.planarity, OdDb::kLinear);
  EXPECT_FALSE(record.closed);
  // isParallelTo also accepts the opposite direction, so the sign of the axis stays open here.
  EXPECT_TRUE(axis(record, 2).isParallelTo(GetParam().z)) << axis(record, 2).x << "," << axis(record, 2).y << ","
                                                          << axis(record, 2).z;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineProfile,
    ::testing::Values(LineCase{"inTheXYPlane", OdGePoint3d(3, 4, 0), OdGeVector3d::kZAxis},
                      LineCase{"alongZ", OdGePoint3d(0, 0, 5), OdGeVector3d::kXAxis},
                      LineCase{"slopedInXZ", OdGePoint3d(5, 0, 5), OdGeVector3d::kYAxis}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Here direction and sign count as well: the X axis must stay 1,0,0 and not turn to the line's own
// direction of 3,4.
TEST_F(ExtrudeProfileProtocol, LineInTheUcsPlaneTakesTheUcsAxes) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  ExtrudeProfileRecord record;
  ASSERT_EQ(check(&line, record), eOk);
  EXPECT_TRUE(axis(record, 0).isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(axis(record, 1).isEqualTo(OdGeVector3d::kYAxis));
  EXPECT_TRUE(axis(record, 2).isEqualTo(OdGeVector3d::kZAxis));
}

// The circle's normal is Y, so a check that fell back on the default Z axis would fail. Where X
// points within the circle's plane is left open.
TEST_F(ExtrudeProfileProtocol, PlanarCurveIsExtrudedAlongItsNormal) {
  OdDbCircle circle(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), 2.0);
  ExtrudeProfileRecord record;
  ASSERT_EQ(check(&circle, record), eOk);
  EXPECT_EQ(record.planarity, OdDb::kPlanar);
  EXPECT_TRUE(record.closed);
  EXPECT_TRUE(axis(record, 2).isParallelTo(OdGeVector3d::kYAxis));
  EXPECT_TRUE(axis(record, 0).isPerpendicularTo(axis(record, 2)));
  EXPECT_TRUE(axis(record, 1).isPerpendicularTo(axis(record, 0)));
}

// Covers the three ways to pass nothing: a slot holding null, no slot, and no entity. The
// extension comes from a real line, so the refusal is checkProfile's own.
TEST_F(ExtrudeProfileProtocol, NullEntityOrRecordIsRefused) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  ExtrudeProfileRecord* none = nullptr;
  PE4ExtrudeCmd* extension = PE4ExtrudeCmd::cast(&line);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->checkProfile(&line, &none), eInvalidInput);
  EXPECT_EQ(extension->checkProfile(&line, nullptr), eInvalidInput);
  ExtrudeProfileRecord record;
  ExtrudeProfileRecord* slot = &record;
  EXPECT_EQ(extension->checkProfile(nullptr, &slot), eInvalidInput);
}

// Both polylines are closed and differ in their third vertex alone. 5,0,0 lies on the line from
// 0,0,0 to 10,0,0, so the vertices fix no plane; 5,6,0 spans the XY plane, whose normal is Z.
TEST_F(ExtrudeProfileProtocol, SplineFitThreeDPolylineNeedsAPlaneOfVertices) {
  auto splineFit = [](const OdGePoint3d& third) {
    OdDb3dPolyline* polyline = new OdDb3dPolyline;
    for (const OdGePoint3d& corner : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), third})
      polyline->appendVertex(new OdDb3dPolylineVertex(corner));
    polyline->setPolyType(OdDb::k3dCubicSplinePoly);
    polyline->makeClosed();
    return polyline;
  };
  // The lambda returns a plain new object, so the unique_ptr is what deletes it.
  std::unique_ptr<OdDb3dPolyline> flat(splineFit(OdGePoint3d(5, 0, 0)));
  std::unique_ptr<OdDb3dPolyline> spanning(splineFit(OdGePoint3d(5, 6, 0)));
  ExtrudeProfileRecord record;
  // Asks only for a failure, not for a particular error code. The same record is then used again
  // for the good polyline.
  EXPECT_NE(check(flat.get(), record), eOk);
  ASSERT_EQ(check(spanning.get(), record), eOk);
  EXPECT_EQ(record.planarity, OdDb::kPlanar);
  EXPECT_TRUE(axis(record, 2).isParallelTo(OdGeVector3d::kZAxis));
}

}  // namespace
