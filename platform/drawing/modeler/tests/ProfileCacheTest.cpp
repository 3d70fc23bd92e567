// A profile made without its loop's face (as lofts take it) and completed
// later must be the profile made whole, built on the wire already handed
// out; the cache completes such an entry for who asks for the whole. A
// loft builds on sections of its own, never on the cache's wires.
#include "Loft.h"
#include "Profile.h"
#include "ProfileCache.h"
#include "ProfileTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPoint.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where a face's outside looks.
gp_Dir outsideOf(const TopoDS_Shape& faceShape) {
  const TopoDS_Face& face = TopoDS::Face(faceShape);
  gp_Dir normal = BRepAdaptor_Surface(face).Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED)
    normal.Reverse();
  return normal;
}

double areaOf(const TopoDS_Shape& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.Mass();
}

void expectSameFace(const zmod::Profile& made, const zmod::Profile& whole) {
  ASSERT_FALSE(made.faces.IsNull());
  ASSERT_FALSE(whole.faces.IsNull());
  EXPECT_NEAR(areaOf(made.faces), areaOf(whole.faces), 1e-9);
  EXPECT_TRUE(outsideOf(made.faces).IsEqual(outsideOf(whole.faces), 1e-12));
  EXPECT_LT(made.point.Distance(whole.point), 1e-9);
}

struct LoopCase {
  const char* name;
  std::function<OdDbEntityPtr()> make;
};

std::ostream& operator<<(std::ostream& out, const LoopCase& test) { return out << test.name; }

class LoopProfile : public ::testing::TestWithParam<LoopCase> {};

// Each case stands where no other test's profile lies, so the cache holds
// no entry of it before.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopProfile,
    ::testing::Values(LoopCase{"circle", [] { return OdDbEntityPtr(circleOf({101.5, 7, 0}, 3)); }},
                      LoopCase{"circle_facing_down",
                               [] { return OdDbEntityPtr(circleOf({102.5, 7, 1}, 2, -OdGeVector3d::kZAxis)); }},
                      LoopCase{"tilted_ellipse",
                               [] { return OdDbEntityPtr(ellipseOf({103.5, 7, 2}, 5, 3, OdGeVector3d(0, 1, 1))); }},
                      LoopCase{"l_shaped_polyline",
                               [] {
                                 return OdDbEntityPtr(
                                     polylineOf({{104, 0}, {108, 0}, {108, 1}, {105, 1}, {105, 5}, {104, 5}}, true, 3));
                               }}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_P(LoopProfile, MadeWithoutItsFaceThenCompletedIsTheWholeProfile) {
  const OdDbEntityPtr entity = GetParam().make();
  zmod::Profile whole;
  ASSERT_EQ(zmod::profileOf(entity.get(), whole), eOk);
  ASSERT_FALSE(whole.faces.IsNull());
  EXPECT_FALSE(whole.faceLeftOut);

  zmod::Profile wire;
  ASSERT_EQ(zmod::profileOf(entity.get(), wire, zmod::ProfileDetail::kWire), eOk);
  EXPECT_TRUE(wire.faceLeftOut);
  EXPECT_TRUE(wire.faces.IsNull());
  EXPECT_EQ(wire.closed, whole.closed);
  EXPECT_EQ(wire.planarity, whole.planarity);
  EXPECT_TRUE(wire.normal.IsEqual(whole.normal, 1e-12));
  EXPECT_DOUBLE_EQ(wire.length, whole.length);

  const TopoDS_Shape handedOut = wire.shape;
  ASSERT_EQ(zmod::completeProfile(entity.get(), wire), eOk);
  EXPECT_FALSE(wire.faceLeftOut);
  EXPECT_TRUE(wire.shape.IsSame(handedOut));
  expectSameFace(wire, whole);
}

TEST_P(LoopProfile, TheCacheCompletesAnEntryTakenWithoutItsFace) {
  const OdDbEntityPtr entity = GetParam().make();
  zmod::Profile whole;
  ASSERT_EQ(zmod::profileOf(entity.get(), whole), eOk);

  zmod::CachedProfile forLoft;
  ASSERT_EQ(forLoft.take(entity.get(), zmod::ProfileDetail::kWire), eOk);
  EXPECT_TRUE(forLoft.profile().faceLeftOut);

  zmod::CachedProfile forExtrusion;
  ASSERT_EQ(forExtrusion.take(entity.get()), eOk);
  EXPECT_FALSE(forExtrusion.profile().faceLeftOut);
  // The wire the loft took, not a second one.
  EXPECT_TRUE(forExtrusion.profile().shape.IsSame(forLoft.profile().shape));
  expectSameFace(forExtrusion.profile(), whole);
  EXPECT_FALSE(forExtrusion.crossesItself());
  // Who took the entry first keeps what it took.
  EXPECT_TRUE(forLoft.profile().faceLeftOut);
  EXPECT_TRUE(forLoft.profile().faces.IsNull());

  // Once complete, a loft gets the entry as it is.
  zmod::CachedProfile again;
  ASSERT_EQ(again.take(entity.get(), zmod::ProfileDetail::kWire), eOk);
  EXPECT_TRUE(again.profile().shape.IsSame(forLoft.profile().shape));
  EXPECT_FALSE(again.profile().faces.IsNull());
}

// A curve of a drawing is known again without filing it while it stays
// as it was; each change (made while it is open, or undone) gives the
// profile of the curve as it then stands.
TEST(DrawingProfile, EachChangeOfACurveGivesItsOwnProfile) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->initialize();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = space->appendOdDbEntity(circleOf({500, 7, 0}, 2));
  }
  const auto take = [](const OdDbCircle* circle, zmod::CachedProfile& cached) {
    EXPECT_EQ(cached.take(circle, zmod::ProfileDetail::kWire), eOk);
    return cached.profile().length;
  };
  zmod::CachedProfile first, again;
  EXPECT_NEAR(take(OdDbCirclePtr(id.safeOpenObject()).get(), first), 4 * kPi, 1e-9);
  EXPECT_NEAR(take(OdDbCirclePtr(id.safeOpenObject()).get(), again), 4 * kPi, 1e-9);
  EXPECT_TRUE(again.profile().shape.IsSame(first.profile().shape)) << "the same entry";

  db->startUndoRecord(L"EDIT");
  {
    OdDbCirclePtr circle = id.safeOpenObject(OdDb::kForWrite);
    zmod::CachedProfile before, after;
    EXPECT_NEAR(take(circle.get(), before), 4 * kPi, 1e-9);
    circle->setRadius(3);
    EXPECT_NEAR(take(circle.get(), after), 6 * kPi, 1e-9) << "changed while open";
  }
  zmod::CachedProfile closed;
  EXPECT_NEAR(take(OdDbCirclePtr(id.safeOpenObject()).get(), closed), 6 * kPi, 1e-9);
  db->undo();
  zmod::CachedProfile undone;
  EXPECT_NEAR(take(OdDbCirclePtr(id.safeOpenObject()).get(), undone), 4 * kPi, 1e-9) << "put back by undo";
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST(WireProfile, OpenAndStraightCurvesLeaveNothingOut) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(110, 7, 0));
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(kHalfPi);
  const OdDbEntityPtr curves[] = {OdDbEntityPtr(arc), OdDbEntityPtr(polylineOf({{111, 0}, {115, 0}}, false))};
  for (const OdDbEntityPtr& curve : curves) {
    zmod::Profile wire;
    ASSERT_EQ(zmod::profileOf(curve.get(), wire, zmod::ProfileDetail::kWire), eOk);
    EXPECT_FALSE(wire.faceLeftOut);
    EXPECT_EQ(zmod::completeProfile(curve.get(), wire), eOk);
    EXPECT_TRUE(wire.faces.IsNull());
  }
}

OdDbPointPtr apexAt(const OdGePoint3d& position) {
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(position);
  return point;
}

// The modeler's text of a shape: every curve, surface, tolerance and flag.
std::string loftTextOf(const TopoDS_Shape& shape) {
  std::ostringstream out;
  out.precision(17);
  BRepTools::Write(shape, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_2);
  return out.str();
}

// Whether the two shapes share an edge or vertex.
bool shareEdgesOrVertices(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  for (const TopAbs_ShapeEnum kind : {TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape ofA, ofB;
    TopExp::MapShapes(a, kind, ofA);
    TopExp::MapShapes(b, kind, ofB);
    for (int i = 1; i <= ofA.Extent(); ++i)
      if (ofB.Contains(ofA(i)))
        return true;
  }
  return false;
}

struct BuiltOnCase {
  const char* name;
  std::function<std::vector<OdDbEntityPtr>()> sections;
  bool ruled;
  bool toSolid;
  // Whether the profiles were first taken whole (their loops' faces made
  // on the cached wires) before the loft takes them.
  bool takenWhole;
};

// A loft builds on sections of its own: made again from the curves, they
// give the very shape (to the last bit of its text) a loft on copies of
// the cached wires gave, share nothing with the cache and leave its wires
// as they were. Each case stands where no other test's sections lie.
TEST(LoftedSolid, BuiltOnSectionsOfItsOwnTheSameAsOnCopiesOfTheCached) {
  const BuiltOnCase cases[] = {
      {"two circles",
       [] { return std::vector<OdDbEntityPtr>{circleOf({300, 0, 0}, 5), circleOf({300, 0, 10}, 3)}; }, false, true,
       false},
      {"two circles taken whole before",
       [] { return std::vector<OdDbEntityPtr>{circleOf({320, 0, 0}, 5), circleOf({321, 1, 8}, 2.5)}; }, false, true,
       true},
      {"a circle to an apex",
       [] { return std::vector<OdDbEntityPtr>{circleOf({340, 0, 0}, 3), apexAt({340, 0, 4})}; }, true, true, false},
      {"two squares, ruled",
       [] {
         return std::vector<OdDbEntityPtr>{polylineOf({{360, 0}, {370, 0}, {370, 10}, {360, 10}}, true),
                                           polylineOf({{361, 1}, {369, 1}, {369, 9}, {361, 9}}, true, 9)};
       },
       true, true, false},
      {"three ellipses and circles, smooth",
       [] {
         return std::vector<OdDbEntityPtr>{ellipseOf({380, 0, 0}, 5, 3), circleOf({380, 0, 5}, 2),
                                           ellipseOf({380, 0, 10}, 4, 1)};
       },
       false, true, false},
      {"a spline loop to a circle",
       [] {
         OdDbSplinePtr spline = closedSpline();
         OdGeMatrix3d move;
         move.setToTranslation(OdGeVector3d(400, 0, 0));
         EXPECT_EQ(spline->transformBy(move), eOk);
         return std::vector<OdDbEntityPtr>{spline, circleOf({400, 0, 6}, 2)};
       },
       false, true, false},
      {"two lines, a surface",
       [] { return std::vector<OdDbEntityPtr>{lineOf({420, 0, 0}, {430, 0, 0}), lineOf({420, 5, 5}, {430, 5, 5})}; },
       false, false, false},
  };
  for (const BuiltOnCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<OdDbEntityPtr> entities = test.sections();
    OdArray<OdDbEntity*> sections;
    for (const OdDbEntityPtr& entity : entities)
      sections.append(entity.get());
    if (test.takenWhole) {
      for (OdDbEntity* entity : sections) {
        zmod::CachedProfile whole;
        ASSERT_EQ(whole.take(entity), eOk);
        ASSERT_FALSE(whole.profile().faces.IsNull());
      }
    }
    bool allOpen = false, allClosed = false, allPlanar = false;
    std::vector<zmod::LoftSection> cached, own;
    ASSERT_EQ(zmod::loftSectionsOf(sections, false, cached, allOpen, allClosed, allPlanar, zmod::SectionUse::kRead),
              eOk);
    std::vector<std::string> cachedTexts;
    std::vector<zmod::LoftSection> copies = cached;
    for (zmod::LoftSection& copy : copies) {
      cachedTexts.push_back(loftTextOf(copy.shape));
      if (!copy.point)
        copy.shape = BRepBuilderAPI_Copy(copy.shape).Shape();
    }
    ASSERT_EQ(zmod::loftSectionsOf(sections, false, own, allOpen, allClosed, allPlanar, zmod::SectionUse::kBuiltOn),
              eOk);
    OdDbLoftOptions options;
    options.setRuled(test.ruled);
    TopoDS_Shape onCopies, onOwn;
    ASSERT_EQ(zmod::loftShape(copies, {}, nullptr, options, test.toSolid, onCopies), eOk);
    ASSERT_EQ(zmod::loftShape(own, {}, nullptr, options, test.toSolid, onOwn), eOk);
    EXPECT_EQ(loftTextOf(onOwn), loftTextOf(onCopies));
    for (size_t i = 0; i < cached.size(); ++i) {
      if (cached[i].point)
        continue;
      EXPECT_FALSE(shareEdgesOrVertices(own[i].shape, cached[i].shape)) << "section " << i;
      EXPECT_FALSE(shareEdgesOrVertices(onOwn, cached[i].shape)) << "section " << i;
      EXPECT_EQ(loftTextOf(cached[i].shape), cachedTexts[i]) << "section " << i << " changed by the loft";
    }
  }
}

}  // namespace
