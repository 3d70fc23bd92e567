// Face and body edits of solids against closed forms on boxes and
// cylinders: extrude, offset, taper, move and turn, remove, copy, imprint,
// clean, separate, shell; a refused edit leaves the solid as it was.
#include "ModelerTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a box from two opposite corners; high must exceed low on each axis. createBox centres the
// box on the origin, so it is then moved by the midpoint: (20, 0, 0) to (30, 10, 5) is a box of 10
// by 10 by 5 moved by (25, 5, 2.5).
OdDb3dSolidPtr editBox(const OdGePoint3d& low, const OdGePoint3d& high) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  const OdGeVector3d size = high - low;
  EXPECT_EQ(solid->createBox(size.x, size.y, size.z), eOk);
  EXPECT_EQ(solid->transformBy(OdGeMatrix3d::translation((low.asVector() + high.asVector()) / 2)), eOk);
  return solid;
}

// A cylinder of radius r standing on z = 0 to height h.
OdDb3dSolidPtr editCylinder(double r, double h) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createFrustum(h, r, r, r), eOk);
  // createFrustum centres the cylinder on the origin, so half the height lifts its base to z = 0.
  EXPECT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, h / 2))), eOk);
  return solid;
}

// Owns the ids a face list hands around.
struct FaceList {
  OdArray<OdDbSubentId*> ids;
  FaceList() = default;
  // A copy would hold the same pointers and both destructors would delete them, so lists are
  // passed by reference.
  FaceList(const FaceList&) = delete;
  ~FaceList() {
    for (OdDbSubentId* id : ids)
      delete id;
  }
  // The edit calls take an array of pointers to ids, so each id is allocated by itself and stays
  // at its address while the array grows.
  void add(OdGsMarker index) { ids.append(new OdDbSubentId(OdDb::kFaceSubentType, index)); }
};

// The faces whose own extents satisfy the test.
void addFacesWhere(const OdDb3dSolid& solid, FaceList& list, const std::function<bool(const OdGeExtents3d&)>& test) {
  // Appends to the list without clearing it. The function returns void so that ASSERT may be used;
  // a failure leaves the list partly filled and the caller runs on, which is why callers check or
  // index it with care.
  for (int i = 1; i <= solid.numFaces(); ++i) {
    OdDbEntityPtr face = solid.subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, i));
    ASSERT_FALSE(face.isNull());
    OdGeExtents3d extents;
    ASSERT_EQ(face->getGeomExtents(extents), eOk);
    if (test(extents))
      list.add(i);
  }
}

// The tolerance is wide enough for extents that carry rounding and far below the dimensions used
// here, which are whole units.
bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

void addTop(const OdDb3dSolid& solid, FaceList& list, double z) {
  // Both ends of the Z range must match; a vertical side that merely reaches up to z is left out.
  // On a body of several lumps this can pick more than one face.
  addFacesWhere(solid, list, [z](const OdGeExtents3d& e) { return near(e.minPoint().z, z) && near(e.maxPoint().z, z); });
}

// One row of the table: make builds a new solid, pick fills the list with the faces to change,
// edit changes them, and the result is held against volume and the two corners. make is a function
// and not a solid, so no case sees what another case did.
struct FaceEditCase {
  std::string name;
  std::function<OdDb3dSolidPtr()> make;
  std::function<void(const OdDb3dSolid&, FaceList&)> pick;
  std::function<OdResult(OdDb3dSolid&, const OdArray<OdDbSubentId*>&)> edit;
  double volume;
  OdGePoint3d low, high;  // checked when low != high
};

// Lets the test framework print a failing case by its name; the members are functions, which have
// no readable form of their own.
std::ostream& operator<<(std::ostream& out, const FaceEditCase& test) { return out << test.name; }

class SolidFaceEdit : public ::testing::TestWithParam<FaceEditCase> {};

TEST_P(SolidFaceEdit, GivesTheClosedForm) {
  const FaceEditCase& test = GetParam();
  OdDb3dSolidPtr solid = test.make();
  FaceList faces;
  test.pick(*solid, faces);
  // A pick that matches nothing would hand the edit an empty list, and the failure would then look
  // like one of the edit.
  ASSERT_FALSE(faces.ids.isEmpty());
  ASSERT_EQ(test.edit(*solid, faces.ids), eOk);
  // The tolerance is relative, so a case of 113 and one of 2000 are held to the same precision.
  EXPECT_NEAR(volumeOf(*solid), test.volume, 1e-6 * test.volume);
  if (!test.low.isEqualTo(test.high))
    expectNear(extentsOf(*solid), OdGeExtents3d(test.low, test.high), 1e-6);
  // The right volume does not prove a sound body, so the modeler's own check follows.
  EXPECT_EQ(solid->checkBody(), eOk);
}

const auto unitBox = [] { return editBox({0, 0, 0}, {10, 10, 10}); };
// Chosen by height, so it also serves a body of two lumps, where it takes the tops that lie at z =
// 10.
const auto topOfBox = [](const OdDb3dSolid& s, FaceList& f) { addTop(s, f, 10); };
const auto sideOfCylinder = [](const OdDb3dSolid& s, FaceList& f) {
  // The caps have no height at all while the side spans the whole cylinder, so any limit between
  // the two separates them.
  addFacesWhere(s, f, [](const OdGeExtents3d& e) { return e.maxPoint().z - e.minPoint().z > 1; });
};

// Expected volumes come from the face of 100: up by 5 adds 500, in by 3 takes 300. With a taper of
// 45 degrees over 2 the sides draw in by 2 each, from 10 to 6, and the frustum adds 2/3 * (100 +
// 36 + 60), about 130.67. The cylinder side offset by 1 goes from radius 2 to 3, so 9 * pi * 4.
INSTANTIATE_TEST_SUITE_P(
    ClosedForms, SolidFaceEdit,
    ::testing::Values(
        FaceEditCase{"ExtrudeTopUp", unitBox, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.extrudeFaces(f, 5, 0); }, 1500,
                     {0, 0, 0}, {10, 10, 15}},
        FaceEditCase{"ExtrudeTopIn", unitBox, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.extrudeFaces(f, -3, 0); }, 700,
                     {0, 0, 0}, {10, 10, 7}},
        // A frustum of a pyramid on the top: 10 by 10 narrowing to 6 by 6 over 2.
        FaceEditCase{"ExtrudeTopTapered45", unitBox, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.extrudeFaces(f, 2, kPi / 4); },
                     1000 + 2.0 / 3 * (100 + 36 + 60), {0, 0, 0}, {10, 10, 12}},
        FaceEditCase{"OffsetTop", unitBox, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.offsetFaces(f, 2); }, 1200,
                     {0, 0, 0}, {10, 10, 12}},
        FaceEditCase{"OffsetCylinderSide", [] { return editCylinder(2, 4); }, sideOfCylinder,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.offsetFaces(f, 1); },
                     kPi * 9 * 4, {-3, -3, 0}, {3, 3, 4}},
        // The +X side leaned in by 45 degrees about its bottom edge: the
        // prism h^2 w / 2 goes.
        FaceEditCase{"TaperSide45",
                     [] { return editBox({0, 0, 0}, {20, 10, 10}); },
                     [](const OdDb3dSolid& s, FaceList& f) {
                       // Nothing of the box lies beyond x = 20, so a face whose range starts there
                       // lies wholly in that side.
                       addFacesWhere(s, f, [](const OdGeExtents3d& e) { return near(e.minPoint().x, 20); });
                     },
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) {
                       // The height is 10 and the angle 45 degrees, so the top edge moves in by 10
                       // while the bottom edge at z = 0 stays. A wedge of 10 * 10 / 2 * 10 = 500
                       // goes, and the extents still reach x = 20 at the bottom.
                       return s.taperFaces(f, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), kPi / 4);
                     },
                     2000 - 10 * 10 * 10 / 2, {0, 0, 0}, {20, 10, 10}},
        FaceEditCase{"MoveTopUp", unitBox, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) {
                       return s.transformFaces(f, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3)));
                     },
                     1300, {0, 0, 0}, {10, 10, 13}},
        FaceEditCase{"MoveTopAlongItself", unitBox, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) {
                       // A shift within its own plane leaves the plane of the top where it was,
                       // and the sides still bound it, so neither volume nor extents change.
                       return s.transformFaces(f, OdGeMatrix3d::translation(OdGeVector3d(2, 0, 0)));
                     },
                     1000, {0, 0, 0}, {10, 10, 10}},
        // Turned about its edge at x = 0 until it rises by half of x.
        FaceEditCase{"TurnTopAboutItsEdge", unitBox, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) {
                       // A positive turn about Y carries +X down towards -Z, so the angle is
                       // negative to raise the far side. At x = 10 the rise is 5, and the wedge
                       // added is 10 * 5 / 2 * 10 = 250.
                       return s.transformFaces(f, OdGeMatrix3d::rotation(-std::atan(0.5), OdGeVector3d(0, 1, 0),
                                                                         OdGePoint3d(0, 0, 10)));
                     },
                     1250, {0, 0, 0}, {10, 10, 15}},
        FaceEditCase{"RemoveBoss",
                     [] {
                       OdDb3dSolidPtr box = editBox({0, 0, 0}, {10, 10, 10});
                       OdDb3dSolidPtr boss = editBox({3, 3, 10}, {6, 6, 12});
                       // The boss adds 3 * 3 * 2 = 18. Removing its faces has to close the top
                       // again and bring 1018 back to 1000.
                       EXPECT_EQ(box->booleanOper(OdDb::kBoolUnite, boss.get()), eOk);
                       return box;
                     },
                     [](const OdDb3dSolid& s, FaceList& f) {
                       // Takes the top and the four sides of the boss, but also the top of the
                       // box, which starts at z = 10 as well; the steps below take that one out
                       // again.
                       addFacesWhere(s, f, [](const OdGeExtents3d& e) { return e.minPoint().z > 10 - 1e-9; });
                       // The box's own top (with the boss's footprint cut out) stays.
                       FaceList top;
                       // The faces of the boss all reach up to 12, so this matches just the top of
                       // the box.
                       addTop(s, top, 10);
                       for (OdDbSubentId* id : top.ids)
                         for (unsigned i = 0; i < f.ids.length(); ++i)
                           if (*f.ids[i] == *id) {
                             // The list owns its ids: the object is freed first, then its slot is
                             // taken out. Left in the array, the pointer would be deleted a second
                             // time by the destructor.
                             delete f.ids[i];
                             f.ids.removeAt(i);
                             // The removal shifts the later entries down, and a face is listed
                             // once, so the search ends here.
                             break;
                           }
                     },
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.removeFaces(f); }, 1000,
                     {0, 0, 0}, {10, 10, 10}}),
    [](const ::testing::TestParamInfo<FaceEditCase>& info) { return info.param.name; });

// A boolean hands back a compound of solids: the faces of such a body are
// offset and moved as those of a primitive are.
const auto raisedBox = [] {
  OdDb3dSolidPtr box = editBox({0, 0, 0}, {10, 10, 10});
  // The second box shares the whole face at z = 10 with the first, so the union is one block of 10
  // by 10 by 15 and volume 1500.
  OdDb3dSolidPtr more = editBox({0, 0, 10}, {10, 10, 15});
  EXPECT_EQ(box->booleanOper(OdDb::kBoolUnite, more.get()), eOk);
  return box;
};
// Two lumps: the box 0..10 and a slab 20..30 by 0..10 by 0..5.
const auto twoLumps = [] {
  OdDb3dSolidPtr box = editBox({0, 0, 0}, {10, 10, 10});
  // A gap of 10 along x keeps the two apart, so the union holds two separate bodies of 1000 and
  // 500.
  OdDb3dSolidPtr slab = editBox({20, 0, 0}, {30, 10, 5});
  EXPECT_EQ(box->booleanOper(OdDb::kBoolUnite, slab.get()), eOk);
  return box;
};
const auto flatTops = [](const OdDb3dSolid& s, FaceList& f) {
  // Flat and horizontal, with the limit at 1 to leave out the undersides at z = 0. For the two
  // lumps this gives the tops at 10 and at 5 in one list.
  addFacesWhere(s, f, [](const OdGeExtents3d& e) { return near(e.minPoint().z, e.maxPoint().z) && e.minPoint().z > 1; });
};

// Names may repeat those of the first table because the prefix differs. Each top has an area of
// 100, so offsetting the top of the box by 2 gives 1200 + 500, and both tops by 1 give 1100 + 600:
// a lump that was not picked must come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    AfterBooleans, SolidFaceEdit,
    ::testing::Values(
        FaceEditCase{"OffsetTop", raisedBox, [](const OdDb3dSolid& s, FaceList& f) { addTop(s, f, 15); },
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.offsetFaces(f, 2); }, 1700,
                     {0, 0, 0}, {10, 10, 17}},
        FaceEditCase{"MoveTopUp", raisedBox, [](const OdDb3dSolid& s, FaceList& f) { addTop(s, f, 15); },
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) {
                       return s.transformFaces(f, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3)));
                     },
                     1800, {0, 0, 0}, {10, 10, 18}},
        FaceEditCase{"OffsetTopOfOneLump", twoLumps, topOfBox,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.offsetFaces(f, 2); },
                     1200 + 500, {0, 0, 0}, {30, 10, 12}},
        FaceEditCase{"OffsetTopsOfBothLumps", twoLumps, flatTops,
                     [](OdDb3dSolid& s, const OdArray<OdDbSubentId*>& f) { return s.offsetFaces(f, 1); },
                     1100 + 600, {0, 0, 0}, {30, 10, 11}}),
    [](const ::testing::TestParamInfo<FaceEditCase>& info) { return info.param.name; });

TEST(SolidFaceEdits, RefusedEditsLeaveTheSolidAsItWas) {
  OdDb3dSolidPtr cylinder = editCylinder(2, 4);
  FaceList side;
  sideOfCylinder(*cylinder, side);
  const double before = volumeOf(*cylinder);
  // Extruding needs a flat face, and the side of a cylinder is curved.
  EXPECT_EQ(cylinder->extrudeFaces(side.ids, 1, 0), eNonPlanarEntity);
  EXPECT_EQ(cylinder->transformFaces(side.ids, OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eNotApplicable);
  FaceList none;
  // A well-formed id for a face the cylinder does not have, as opposed to the empty list in the
  // next check.
  none.add(99);
  EXPECT_EQ(cylinder->offsetFaces(none.ids, 1), eInvalidInput);
  EXPECT_EQ(cylinder->removeFaces(OdArray<OdDbSubentId*>()), eInvalidInput);
  OdDb3dSolidPtr box = unitBox();
  FaceList top;
  addTop(*box, top, 10);
  // Pushed in through the whole box: nothing would be left.
  EXPECT_NE(box->extrudeFaces(top.ids, -10, 0), eOk);
  EXPECT_NE(box->offsetFaces(top.ids, -12), eOk);
  // The volumes are compared after the whole run of refusals, so a change left behind by any one
  // of them would show.
  EXPECT_NEAR(volumeOf(*cylinder), before, 1e-9);
  EXPECT_NEAR(volumeOf(*box), 1000, 1e-9);
  EXPECT_EQ(box->primitive().kind, OdDb3dSolidPrimitive::kBox) << "a refused edit keeps the primitive record";
}

TEST(SolidFaceEdits, CopyFaceGivesARegionOfTheFacesArea) {
  OdDb3dSolidPtr box = editBox({0, 0, 0}, {4, 5, 6});
  FaceList top;
  addTop(*box, top, 6);
  OdDbEntityPtr copy;
  ASSERT_EQ(box->copyFace(top.ids[0], copy), eOk);
  // The plain pointer stays good because copy still holds the entity.
  OdDbRegion* region = OdDbRegion::cast(copy.get()).get();
  ASSERT_NE(region, nullptr);
  double area = 0;
  ASSERT_EQ(region->getArea(area), eOk);
  EXPECT_NEAR(area, 20, 1e-9);
  // Starts out non-null, so the check below shows that a refused call clears its output and does
  // not leave the old value in place.
  OdDbEntityPtr none = copy;
  OdDbSubentId edge(OdDb::kEdgeSubentType, 1);
  EXPECT_EQ(box->copyFace(&edge, none), eInvalidInput);
  EXPECT_TRUE(none.isNull());
}

TEST(SolidFaceEdits, CopyEdgeGivesTheEdgesCurve) {
  OdDb3dSolidPtr box = editBox({0, 0, 0}, {4, 5, 6});
  // A colour other than the default, so that the copies can show where theirs came from.
  box->setColorIndex(3);
  double total = 0;
  for (int i = 1; i <= 12; ++i) {
    OdDbEntityPtr copy;
    ASSERT_EQ(box->copyEdge(OdDbSubentId(OdDb::kEdgeSubentType, i), copy), eOk) << i;
    const OdDbLine* line = OdDbLine::cast(copy.get()).get();
    ASSERT_NE(line, nullptr) << i;
    EXPECT_EQ(line->colorIndex(), 3) << "the solid's properties";
    total += line->startPoint().distanceTo(line->endPoint());
  }
  // A box has four edges of each length, so the twelve lines add up to 4 * 15 = 60. An edge given
  // twice in place of a longer or shorter one would change the sum.
  EXPECT_NEAR(total, 4 * (4 + 5 + 6), 1e-9);

  // A half cylinder of radius 2, 3 high: two half circles as arcs.
  OdDb3dSolidPtr half = editCylinder(2, 3);
  // Takes the half with y below 0. The cutter starts below and ends above the cylinder, so none of
  // its faces coincides with an end of it.
  OdDb3dSolidPtr cut = editBox({-3, -3, -1}, {3, 0, 4});
  ASSERT_EQ(half->booleanOper(OdDb::kBoolSubtract, cut.get()), eOk);
  int arcs = 0;
  for (int i = 1;; ++i) {
    OdDbEntityPtr copy;
    // The number of edges is not assumed: the loop ends at the first marker the solid refuses.
    if (half->copyEdge(OdDbSubentId(OdDb::kEdgeSubentType, i), copy) != eOk)
      break;
    if (const OdDbArc* arc = OdDbArc::cast(copy.get()).get()) {
      ++arcs;
      EXPECT_NEAR(arc->radius(), 2, 1e-9);
      // Half of a circle of radius 2 is pi * 2 long. An arc that ran the other way round or was
      // split in two would fail here or in the count.
      EXPECT_NEAR(arc->length(), 2 * kPi, 1e-9);
    }
  }
  // Without this count the loop could find no arc at all and still pass.
  EXPECT_EQ(arcs, 2);

  OdDb3dSolidPtr cylinder = editCylinder(2, 3);
  int circles = 0;
  for (int i = 1;; ++i) {
    OdDbEntityPtr copy;
    if (cylinder->copyEdge(OdDbSubentId(OdDb::kEdgeSubentType, i), copy) != eOk)
      break;
    // A full rim must come back as a circle; an arc with a full sweep would not be counted.
    if (const OdDbCircle* circle = OdDbCircle::cast(copy.get()).get()) {
      ++circles;
      EXPECT_NEAR(circle->circumference(), 4 * kPi, 1e-9);
    }
  }
  EXPECT_EQ(circles, 2);

  // Set to something first, so that the null check below proves the call cleared it.
  OdDbEntityPtr none = box;
  EXPECT_EQ(box->copyEdge(OdDbSubentId(OdDb::kEdgeSubentType, 13), none), eInvalidInput);
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(box->copyEdge(OdDbSubentId(OdDb::kFaceSubentType, 1), none), eInvalidInput);
  // Markers start at 1, so 0 names no edge, just as 13 lies past the twelve of a box.
  EXPECT_EQ(box->copyEdge(OdDbSubentId(OdDb::kEdgeSubentType, 0), none), eInvalidInput);
}

TEST(SolidBodyEdits, ImprintSplitsAFaceAndCleanMergesItAgain) {
  OdDb3dSolidPtr box = unitBox();
  OdDbLinePtr across = OdDbLine::createObject();
  // The line lies in the top face and runs from one edge to the other at y = 5, so it cuts the top
  // into two halves and the count goes from six to seven.
  across->setStartPoint(OdGePoint3d(0, 5, 10));
  across->setEndPoint(OdGePoint3d(10, 5, 10));
  ASSERT_EQ(box->imprintEntity(across.get()), eOk);
  EXPECT_EQ(box->numFaces(), 7);
  EXPECT_NEAR(volumeOf(*box), 1000, 1e-9);
  // The two halves lie in one plane, so the edge between them bounds nothing and can be merged
  // away.
  ASSERT_EQ(box->cleanBody(), eOk);
  EXPECT_EQ(box->numFaces(), 6);
  EXPECT_NEAR(volumeOf(*box), 1000, 1e-9);

  OdDbLinePtr far = OdDbLine::createObject();
  far->setStartPoint(OdGePoint3d(50, 50, 50));
  far->setEndPoint(OdGePoint3d(60, 50, 50));
  // The line is valid input but touches no face, hence a modeling failure. A solid given as the
  // thing to imprint is refused as input.
  EXPECT_EQ(box->imprintEntity(far.get()), eGeneralModelingFailure);
  EXPECT_EQ(box->numFaces(), 6);
  EXPECT_EQ(box->imprintEntity(box.get()), eInvalidInput);
}

TEST(SolidBodyEdits, ImprintOfAPolylineCuttingACornerSplitsTheTop) {
  OdDb3dSolidPtr box = editBox({0, 0, 0}, {10, 10, 10});
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  // The open outline runs from the edge at x = 0 to the edge at y = 10 and so cuts off a corner of
  // 5 by 5. Ending short of an edge, it would not divide the face.
  outline->addVertexAt(0, OdGePoint2d(0, 5));
  outline->addVertexAt(1, OdGePoint2d(5, 5));
  outline->addVertexAt(2, OdGePoint2d(5, 10));
  // The vertices are 2D, so the elevation is what puts the outline on the top at z = 10.
  outline->setElevation(10);
  ASSERT_EQ(box->imprintEntity(outline.get()), eOk);
  EXPECT_EQ(box->numFaces(), 7);
}
TEST(SolidBodyEdits, SeparateGivesOneSolidPerLump) {
  OdDb3dSolidPtr a = editBox({20, 0, 0}, {22, 2, 2});
  OdDb3dSolidPtr b = editBox({30, 0, 0}, {33, 3, 3});
  // The boxes do not touch, so the union is one solid with two lumps of 2 * 2 * 2 = 8 and 3 * 3 *
  // 3 = 27.
  ASSERT_EQ(a->booleanOper(OdDb::kBoolUnite, b.get()), eOk);
  a->setColorIndex(3);
  OdArray<OdDb3dSolidPtr> made;
  ASSERT_EQ(a->separateBody(made), eOk);
  ASSERT_EQ(made.length(), 1u);
  // The solid keeps one lump and hands out the other. Which one it keeps is left open, so the sum
  // and the smaller of the two are checked.
  EXPECT_NEAR(volumeOf(*a) + volumeOf(*made[0]), 35, 1e-9);
  EXPECT_NEAR(std::min(volumeOf(*a), volumeOf(*made[0])), 8, 1e-9);
  EXPECT_EQ(made[0]->colorIndex(), 3);

  OdArray<OdDb3dSolidPtr> none;
  // Separating a single lump is a success that makes nothing, not an error.
  ASSERT_EQ(a->separateBody(none), eOk);
  EXPECT_TRUE(none.isEmpty());
}

TEST(SolidBodyEdits, ShellLeavesTheOuterLessTheInner) {
  OdDb3dSolidPtr box = editBox({0, 0, 0}, {10, 10, 15});
  FaceList top;
  addTop(*box, top, 15);
  ASSERT_EQ(box->shellBody(top.ids, -1), eOk);
  // A negative thickness grows the wall inwards: 1 off each side and off the bottom, nothing at
  // the open top. The hollow is 8 * 8 * 14 = 896, which leaves 604.
  EXPECT_NEAR(volumeOf(*box), 1500 - 8 * 8 * 14, 1e-6);
  // With the wall inside, the outer size must not change.
  expectNear(extentsOf(*box), OdGeExtents3d({0, 0, 0}, {10, 10, 15}), 1e-9);
  EXPECT_EQ(box->checkBody(), eOk);
  EXPECT_EQ(box->shellBody(top.ids, 0), eInvalidInput);
}

// With no face taken away the hollow is closed: the wall is what lies
// between the solid and its offset, inside or out.
TEST(SolidBodyEdits, ShellWithoutOpenFacesLeavesAClosedWall) {
  for (const double offset : {-1.0, 1.0}) {
    SCOPED_TRACE(offset);
    OdDb3dSolidPtr box = editBox({0, 0, 0}, {10, 10, 10});
    FaceList none;
    // An empty list is allowed here and means no opening, whereas removeFaces refuses one.
    ASSERT_EQ(box->shellBody(none.ids, offset), eOk);
    // Inwards the hollow is a cube of 8, so 1000 - 512 = 488. Outwards the solid itself becomes
    // the hollow within a cube of 12, so 1728 - 1000 = 728; the full cube of 12 also says that the
    // corners stay sharp.
    EXPECT_NEAR(volumeOf(*box), offset < 0 ? 1000 - 8 * 8 * 8 : 12 * 12 * 12 - 1000, 1e-6);
    EXPECT_EQ(box->checkBody(), eOk);
  }
}

// A body of two lumps, the box 0..10 open at its top and the slab 20..30
// by 0..10 by 0..5 with no face taken away: each lump is hollowed.
TEST(SolidBodyEdits, ShellHollowsEveryLump) {
  OdDb3dSolidPtr body = editBox({0, 0, 0}, {10, 10, 10});
  OdDb3dSolidPtr slab = editBox({20, 0, 0}, {30, 10, 5});
  ASSERT_EQ(body->booleanOper(OdDb::kBoolUnite, slab.get()), eOk);
  FaceList top;
  // The slab ends at z = 5, so this finds the top of the box alone.
  addTop(*body, top, 10);
  ASSERT_EQ(body->shellBody(top.ids, -1), eOk);
  // The open box loses 8 * 8 * 9 and keeps 424. The closed slab has a wall above as well as below,
  // so it loses 8 * 8 * 3 and keeps 308; together 732.
  EXPECT_NEAR(volumeOf(*body), (1000 - 8 * 8 * 9) + (500 - 8 * 8 * 3), 1e-6);
  expectNear(extentsOf(*body), OdGeExtents3d({0, 0, 0}, {30, 10, 10}), 1e-9);
  EXPECT_EQ(body->checkBody(), eOk);
}

}  // namespace

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>

namespace {

OdCmColor colorOf(const OdDb3dSolid& solid, OdDb::SubentType type, OdGsMarker index) {
  OdCmColor color;
  // A failed read is recorded but does not stop the test; the caller then compares against a
  // default colour.
  EXPECT_EQ(solid.getSubentColor(OdDbSubentId(type, index), color), eOk);
  return color;
}

TEST(SolidSubentColors, FaceAndEdgeColoursAndMaterialsTravelWithTheSolid) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDb3dSolidPtr box = editBox({0, 0, 0}, {10, 10, 10});
  FaceList top;
  addTop(*box, top, 10);
  // The marker is kept for the checks up to the boolean. After that the faces may be numbered anew
  // and the top is looked up again.
  const OdGsMarker topFace = top.ids[0]->index();
  OdCmColor book = OdCmColor::fromRGB(250, 120, 40);
  book.setNames(L"SUNSET 100", L"ZARN TEST COLORS");
  ASSERT_EQ(box->setSubentColor(*top.ids[0], book), eOk);
  ASSERT_EQ(box->setSubentColor(OdDbSubentId(OdDb::kEdgeSubentType, 1), OdCmColor::fromIndex(3)), eOk);
  const OdDbObjectId material = db->getLayerZeroId();  // any object stands for the material here
  ASSERT_EQ(box->setSubentMaterial(*top.ids[0], material), eOk);
  // A number past the last face is refused, and so is a material on an edge: edges take a colour
  // but no material.
  EXPECT_EQ(box->setSubentColor(OdDbSubentId(OdDb::kFaceSubentType, 99), OdCmColor::fromIndex(1)), eInvalidInput);
  EXPECT_EQ(box->setSubentMaterial(OdDbSubentId(OdDb::kEdgeSubentType, 1), material), eInvalidInput);
  // Any face but the top will do, so face 2 is read if the top happens to be face 1.
  EXPECT_TRUE(colorOf(*box, OdDb::kFaceSubentType, topFace == 1 ? 2 : 1).isByLayer()) << "never coloured";

  // Moved: the numbers stay.
  ASSERT_EQ(box->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))), eOk);
  EXPECT_EQ(colorOf(*box, OdDb::kFaceSubentType, topFace), book);

  // A boolean that does not touch the top keeps it coloured.
  OdDb3dSolidPtr cut = editBox({-1, -1, 4}, {11, 2, 6});
  ASSERT_EQ(box->booleanOper(OdDb::kBoolSubtract, cut.get()), eOk);
  FaceList newTop;
  addTop(*box, newTop, 15);
  ASSERT_EQ(newTop.ids.length(), 1u);
  EXPECT_EQ(colorOf(*box, OdDb::kFaceSubentType, newTop.ids[0]->index()), book);
  OdDbObjectId kept;
  ASSERT_EQ(box->getSubentMaterial(*newTop.ids[0], kept), eOk);
  EXPECT_EQ(kept, material);

  // Through DXF.
  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*box)), eOk);
  // The same marker is used on the solid read back, so this also checks that the faces keep their
  // numbers through the fields.
  const OdCmColor back = colorOf(*read, OdDb::kFaceSubentType, newTop.ids[0]->index());
  EXPECT_EQ(back, book);
  // The book name is checked by itself, so the test does not depend on whether comparing colours
  // takes names into account.
  EXPECT_EQ(back.bookName(), OdString(L"ZARN TEST COLORS"));

  // Undo in a drawing takes a colour back.
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(box);
  // The solid must be closed and both pointers let go before it is opened again through its id for
  // writing.
  box->close();
  box.release();
  space.release();
  // Started after the solid was added, so that the undo takes back the colour and leaves the solid
  // in the drawing.
  db->startUndoRecord(L"COLOR");
  {
    // The inner scope closes the solid at its end; the change has to be finished before the solid
    // is read back and undone.
    OdDb3dSolidPtr open = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(open->setSubentColor(*newTop.ids[0], OdCmColor::fromIndex(5)), eOk);
  }
  EXPECT_EQ(colorOf(*OdDb3dSolidPtr(id.safeOpenObject()), OdDb::kFaceSubentType, newTop.ids[0]->index()),
            OdCmColor::fromIndex(5));
  db->undo();
  // Undo has to restore the colour set before the solid joined the drawing, not merely clear the
  // new one.
  EXPECT_EQ(colorOf(*OdDb3dSolidPtr(id.safeOpenObject()), OdDb::kFaceSubentType, newTop.ids[0]->index()), book);
}

}  // namespace

#include <drawing/DbPlaneSurface.h>

namespace {

TEST(SurfaceImprint, ALineAcrossSplitsTheSurface) {
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  outline->addVertexAt(0, OdGePoint2d(0, 0));
  outline->addVertexAt(1, OdGePoint2d(10, 0));
  outline->addVertexAt(2, OdGePoint2d(10, 10));
  outline->addVertexAt(3, OdGePoint2d(0, 10));
  // The outline must be closed to bound an area; an open one would give no region to build the
  // surface from.
  outline->setClosed(true);
  OdRxObjectPtrArray curves, regions;
  curves.append(outline);
  ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  // The surface is made from the region, so it starts as one flat face of 10 by 10 at z = 0.
  ASSERT_EQ(surface->createFromRegion(OdDbRegion::cast(regions[0].get()).get()), eOk);
  OdDbLinePtr across = OdDbLine::createObject();
  // Runs from edge to edge at x = 5 and so divides the square into two halves.
  across->setStartPoint(OdGePoint3d(5, 0, 0));
  across->setEndPoint(OdGePoint3d(5, 10, 0));
  ASSERT_EQ(surface->imprintEntity(across.get()), eOk);
  EXPECT_EQ(surface->numFaces(), 2);
  double area = 0;
  ASSERT_EQ(surface->getArea(area), eOk);
  // The imprint adds an edge but no material, so the two halves must still add up to 100.
  EXPECT_NEAR(area, 100, 1e-9);
  OdDbLinePtr far = OdDbLine::createObject();
  far->setStartPoint(OdGePoint3d(50, 0, 0));
  far->setEndPoint(OdGePoint3d(60, 0, 0));
  // This line lies in the plane of the surface but well outside its outline. Being in the same
  // plane is not enough, and the two faces must stay as they are.
  EXPECT_EQ(surface->imprintEntity(far.get()), eGeneralModelingFailure);
  EXPECT_EQ(surface->numFaces(), 2);
}

}  // namespace
