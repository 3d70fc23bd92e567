// Profiles of solids and bodies against closed forms: what is seen and
// hidden of boxes, cubes and cylinders, flat on a plane or in space.
#include "CurveSamples.h"
#include "ModelerTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbBody.h>
#include <drawing/DbCircle.h>
#include <drawing/DbCurve.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>
#include <string>
#include <vector>

namespace body_profile_tests {

using namespace curve_samples;

// Both output lists of one getProfile call, returned by value, so a test can hold the results of
// several calls side by side and compare them.
struct Profile {
  OdDbEntityPtrArray visible, hidden;
};

// The three switches go to getProfile in this order, and as all are bool a swap would compile
// unnoticed; tests therefore set them by name and leave the others on.
struct Flags {
  bool projectToPlane = true, deleteTangentEdges = true, hiddenSeparate = true;
};

// The result is checked with EXPECT rather than ASSERT because a fatal assertion cannot be used in
// a function that returns a value. After a failure the caller still gets the lists and goes on to
// its own checks. Refusals are tested by calling getProfile directly.
Profile profileOf(const OdDbEntityPtrArray& solids, const OdGeVector3d& direction, Flags flags = Flags(),
                  const OdGePoint3d& planePoint = OdGePoint3d()) {
  Profile out;
  const OdGePoint3d target(1, 2, 3);  // the view's target plays no part in a parallel view
  // The eye is put at target + direction, so the line from target to eye agrees with the direction
  // passed beside it.
  EXPECT_EQ(OdDbBody::getProfile(solids, target + direction, target, planePoint, direction, out.visible, out.hidden,
                                 flags.projectToPlane, flags.deleteTangentEdges, flags.hiddenSeparate),
            eOk);
  return out;
}

OdDbEntityPtrArray one(const OdDbEntityPtr& entity) {
  OdDbEntityPtrArray entities;
  entities.append(entity);
  return entities;
}

// The centre becomes a translation of a box built about the origin: 10 by 20 by 30 about (5, 10,
// 15) spans (0, 0, 0) to (10, 20, 30).
OdDbEntityPtr box(double x, double y, double z, const OdGePoint3d& centre = OdGePoint3d()) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createBox(x, y, z, OdGeMatrix3d::translation(centre.asVector())), eOk);
  return solid;
}

// A cylinder of radius 3 standing on the XY plane, 10 high.
OdDbEntityPtr cylinder() {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  // The frustum is built about its middle, from z = -5 to 5, so moving it up by 5 puts its base on
  // z = 0 and its top on z = 10. The tests look for the end circles at exactly these heights.
  EXPECT_EQ(solid->createFrustum(10, 3, 3, 3, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))), eOk);
  return solid;
}

// Serves the failure messages, listing the class names of the curves that came back. It
// dereferences each entry, so the list must hold no null pointers.
std::wstring kindsOf(const OdDbEntityPtrArray& curves) {
  std::wstring kinds;
  for (const OdDbEntityPtr& curve : curves)
    kinds += std::wstring(curve->isA()->name().c_str()) + L" ";
  return kinds;
}

TEST(BodyProfile, BoxAlongAnAxisIsItsOutlineWithNothingHidden) {
  // 10 by 20 by 30 about (5, 10, 15): the near face's edges, flat on the
  // plane or where they are in space; the far face's lie under them.
  struct Case {
    const char* name;
    OdGeVector3d direction;
    bool projectToPlane;
    OdGePoint3d planePoint;
    OdGeExtents3d outline;
  };
  // Flat cases take the coordinate along the view from planePoint (z = -4, y = 3), whatever its
  // other two are. Cases in space keep that of the face nearest the eye: z = 30 from above, z = 0
  // from below, with planePoint without effect.
  const Case cases[] = {
      {"plan, flat", OdGeVector3d(0, 0, 1), true, OdGePoint3d(7, 7, -4),
       OdGeExtents3d(OdGePoint3d(0, 0, -4), OdGePoint3d(10, 20, -4))},
      {"plan, in space", OdGeVector3d(0, 0, 1), false, OdGePoint3d(7, 7, -4),
       OdGeExtents3d(OdGePoint3d(0, 0, 30), OdGePoint3d(10, 20, 30))},
      {"front, flat", OdGeVector3d(0, -1, 0), true, OdGePoint3d(0, 3, 0),
       OdGeExtents3d(OdGePoint3d(0, 3, 0), OdGePoint3d(10, 3, 30))},
      {"from below, in space", OdGeVector3d(0, 0, -1), false, OdGePoint3d(),
       OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 0))},
  };
  const OdDbEntityPtrArray solids = one(box(10, 20, 30, OdGePoint3d(5, 10, 15)));
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Flags flags;
    flags.projectToPlane = test.projectToPlane;
    const Profile seen = profileOf(solids, test.direction, flags, test.planePoint);
    EXPECT_EQ(seen.visible.size(), 4u) << kindsOf(seen.visible);
    for (const OdDbEntityPtr& edge : seen.visible)
      EXPECT_TRUE(edge->isKindOf(OdDbLine::desc())) << edge->isA()->name().c_str();
    // Seen along z the outline is the 10 by 20 face, 60 round; otherwise it is taken to be the 10
    // by 30 front, 80 round. A case looking along x would need a third value, 2 * (20 + 30).
    const double sides = test.direction.z != 0 ? 2 * (10 + 20) : 2 * (10 + 30);
    EXPECT_NEAR(totalLength(seen.visible), sides, 1e-6);
    expectNear(extentsOfAll(seen.visible), test.outline, 1e-6);
    EXPECT_TRUE(seen.hidden.isEmpty()) << kindsOf(seen.hidden);
  }
}

// Three faces look towards the eye. Their 3 * 4 edges count the three shared ones twice, which
// leaves 9 seen, and the remaining 3 of the cube's 12 are hidden.
TEST(BodyProfile, CubeFromTheDiagonalHasNineEdgesSeenAndThreeHidden) {
  struct Case {
    const char* name;
    bool projectToPlane;
    double edge;  // an edge's length as it comes back
  };
  // Each edge makes an angle of cosine 1/sqrt(3) with the diagonal, so flat it shrinks by sqrt(1 -
  // 1/3): 10 becomes about 8.165. In space it keeps its 10.
  const Case cases[] = {{"flat", true, 10.0 * std::sqrt(2.0 / 3.0)}, {"in space", false, 10.0}};
  const OdDbEntityPtrArray cube = one(box(10, 10, 10, OdGePoint3d(5, 5, 5)));
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Flags flags;
    flags.projectToPlane = test.projectToPlane;
    // The plane goes through the cube's centre, which lies on the same diagonal as the corner (0,
    // 0, 0); that is why the corner lands on (5, 5, 5) when flat.
    const Profile seen = profileOf(cube, OdGeVector3d(1, 1, 1), flags, OdGePoint3d(5, 5, 5));
    EXPECT_EQ(seen.visible.size(), 9u);
    EXPECT_NEAR(totalLength(seen.visible), 9 * test.edge, 1e-6);
    ASSERT_EQ(seen.hidden.size(), 3u);
    EXPECT_NEAR(totalLength(seen.hidden), 3 * test.edge, 1e-6);
    // The hidden edges meet at the corner farthest from the eye, seen at
    // the cube's centre when flat.
    const OdGePoint3d corner = test.projectToPlane ? OdGePoint3d(5, 5, 5) : OdGePoint3d(0, 0, 0);
    for (const OdDbEntityPtr& edge : seen.hidden) {
      const OdDbLine* line = OdDbLine::cast(edge).get();
      ASSERT_NE(line, nullptr);
      // Which end of a line comes first is not fixed, so the nearer of its two ends is the one
      // that must touch the corner.
      EXPECT_NEAR(std::min(line->startPoint().distanceTo(corner), line->endPoint().distanceTo(corner)), 0.0, 1e-6);
    }
    // Without hidden lines apart, all twelve come back as seen.
    flags.hiddenSeparate = false;
    const Profile all = profileOf(cube, OdGeVector3d(1, 1, 1), flags, OdGePoint3d(5, 5, 5));
    EXPECT_EQ(all.visible.size(), 12u);
    EXPECT_NEAR(totalLength(all.visible), 12 * test.edge, 1e-6);
    EXPECT_TRUE(all.hidden.isEmpty());
  }
}

TEST(BodyProfile, CylinderFromTheSideIsItsSilhouetteAndItsEndsEdgeOn) {
  const OdDbEntityPtrArray solids = one(cylinder());
  // Flat: two silhouette lines of 10 and the two circles as lines of 6;
  // the circles' back halves lie under their front halves.
  const Profile flat = profileOf(solids, OdGeVector3d(0, -1, 0));
  EXPECT_EQ(flat.visible.size(), 4u) << kindsOf(flat.visible);
  for (const OdDbEntityPtr& edge : flat.visible)
    EXPECT_TRUE(edge->isKindOf(OdDbLine::desc())) << edge->isA()->name().c_str();
  EXPECT_NEAR(totalLength(flat.visible), 2 * 10 + 2 * 6, 1e-6);
  // The plane goes through the default point, the origin, so everything flat lies at y = 0
  // although the near side of the cylinder is at y = -3.
  expectNear(extentsOfAll(flat.visible), OdGeExtents3d(OdGePoint3d(-3, 0, 0), OdGePoint3d(3, 0, 10)), 1e-6);
  EXPECT_TRUE(flat.hidden.isEmpty()) << kindsOf(flat.hidden);
  // In space: the silhouette lines where the surface turns away, and the
  // front halves of the circles as arcs.
  Flags inSpace;
  inSpace.projectToPlane = false;
  const Profile spatial = profileOf(solids, OdGeVector3d(0, -1, 0), inSpace);
  int silhouettes = 0, arcs = 0;
  // Only lines and arcs are counted here; a curve of another kind would pass through the loop
  // unnoticed, and the two counts below would show it only if it stood in place of one of them.
  for (const OdDbEntityPtr& edge : spatial.visible) {
    if (const OdDbLine* line = OdDbLine::cast(edge).get()) {
      ++silhouettes;
      EXPECT_NEAR(std::fabs(line->startPoint().x), 3.0, 1e-6);
      EXPECT_NEAR(line->startPoint().y, 0.0, 1e-6);
      EXPECT_NEAR(line->endPoint().x, line->startPoint().x, 1e-6);
      EXPECT_NEAR(std::fabs(line->endPoint().z - line->startPoint().z), 10.0, 1e-6);
    } else if (const OdDbArc* arc = OdDbArc::cast(edge).get()) {
      ++arcs;
      EXPECT_NEAR(arc->radius(), 3.0, 1e-9);
      // Half the circumference of a circle of radius 3, about 9.425. With the sampled points held
      // to y <= 0, this makes the arc exactly the half on the eye's side.
      EXPECT_NEAR(lengthOf(edge), 3 * kPi, 1e-6);
      for (const OdGePoint3d& p : samples(one(edge)))
        EXPECT_LE(p.y, 1e-9) << "the near half";
    }
  }
  EXPECT_EQ(silhouettes, 2) << kindsOf(spatial.visible);
  EXPECT_EQ(arcs, 2) << kindsOf(spatial.visible);
  EXPECT_TRUE(spatial.hidden.isEmpty()) << kindsOf(spatial.hidden);
}

TEST(BodyProfile, CirclesSeenObliquelyAreEllipsesFlatAndCirclesInSpace) {
  // From above and in front at 45 degrees: the top circle whole, the
  // bottom one half seen and half hidden.
  const OdDbEntityPtrArray solids = one(cylinder());
  const OdGeVector3d direction(0, -1, 1);
  const Profile flat = profileOf(solids, direction);
  int ellipses = 0;
  for (const OdDbEntityPtr& edge : flat.visible) {
    // The lines are the silhouettes of the side; every other flat curve has to be an ellipse.
    if (edge->isKindOf(OdDbLine::desc()))
      continue;
    const OdDbEllipse* ellipse = OdDbEllipse::cast(edge).get();
    ASSERT_NE(ellipse, nullptr) << edge->isA()->name().c_str();
    ++ellipses;
    EXPECT_NEAR(ellipse->majorAxis().length(), 3.0, 1e-6);
    // A circle whose axis stands at 45 degrees to the view keeps its radius of 3 across and
    // shrinks to 3 * cos 45, about 2.121, the other way, so the ratio is sqrt(0.5). Parts of a
    // circle have the same axes as the whole.
    EXPECT_NEAR(ellipse->radiusRatio(), std::sqrt(0.5), 1e-6);
  }
  // A lower bound, since a circle may come back in more than one piece; the lengths in space below
  // settle how much of each is seen.
  EXPECT_GE(ellipses, 2) << kindsOf(flat.visible);
  EXPECT_FALSE(flat.hidden.isEmpty());
  Flags inSpace;
  inSpace.projectToPlane = false;
  const Profile spatial = profileOf(solids, direction, inSpace);
  // Adds up the lengths of the curves, lines apart, that start at height z. Summing makes the
  // result independent of how a circle is split, and the start point is enough because the end
  // circles are level.
  const auto circular = [](const OdDbEntityPtrArray& curves, double z) {
    double length = 0.0;
    for (const OdDbEntityPtr& edge : curves) {
      const OdDbCurve* curve = OdDbCurve::cast(edge).get();
      OdGePoint3d start;
      curve->getStartPoint(start);
      if (!edge->isKindOf(OdDbLine::desc()) && std::fabs(start.z - z) < 1e-9) {
        EXPECT_TRUE(edge->isKindOf(OdDbArc::desc()) || edge->isKindOf(OdDbCircle::desc()))
            << edge->isA()->name().c_str();
        length += lengthOf(edge);
      }
    }
    return length;
  };
  EXPECT_NEAR(circular(spatial.visible, 10), 6 * kPi, 1e-6) << "the top circle whole";
  EXPECT_NEAR(circular(spatial.visible, 0), 3 * kPi, 1e-6) << "the bottom circle's front half";
  EXPECT_NEAR(circular(spatial.hidden, 0), 3 * kPi, 1e-6) << "the bottom circle's back half";
}

TEST(BodyProfile, ProjectedEdgesLieOnThePlaneThroughThePointAcrossTheView) {
  OdDbEntityPtrArray solids;
  solids.append(cylinder());
  // This box spans x from 4 to 8 and y from -8 to -4, clear of the cylinder of radius 3, so the
  // profile covers two separate solids.
  solids.append(box(4, 4, 4, OdGePoint3d(6, -6, 2)));
  // Away from the origin and outside both solids, so edges left where they are in space, or laid
  // on a plane through the origin, would not pass.
  const OdGePoint3d planePoint(-3, 8, 20);
  for (const OdGeVector3d& direction : {OdGeVector3d(1, -2, 3), OdGeVector3d(-1, 0.5, -0.2), OdGeVector3d(0, 0, 1)}) {
    const Profile seen = profileOf(solids, direction, Flags(), planePoint);
    ASSERT_FALSE(seen.visible.isEmpty());
    // The directions are not all of unit length; with a unit normal the dot product below is a
    // true distance from the plane, which the tolerance can be held against.
    const OdGeVector3d normal = direction.normal();
    // The hidden list may be empty for some direction and then adds no checks, which is why the
    // visible one is asserted to hold something first.
    for (const OdDbEntityPtrArray* list : {&seen.visible, &seen.hidden})
      for (const OdGePoint3d& p : samples(*list))
        EXPECT_NEAR((p - planePoint).dotProduct(normal), 0.0, 1e-6) << p;
  }
}

TEST(BodyProfile, DeletingTangentEdgesDropsTheLinesAlongAFillet) {
  // A cube of 10 about the origin with its top front edge rounded by 2:
  // the round meets the top along y = -3 and the front along z = 3.
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(box(10, 10, 10));
  OdGsMarker frontTop = 0;
  // Edge markers are tried from 1 until one matches the edge at y = -5, z = 5. The null check is
  // the way out when none does, as the loop has no upper bound of its own.
  for (OdGsMarker index = 1; !frontTop; ++index) {
    OdDbEntityPtr edge = solid->subentPtr(OdDbFullSubentPath(OdDb::kEdgeSubentType, index));
    ASSERT_FALSE(edge.isNull());
    const OdDbLine* line = OdDbLine::cast(edge).get();
    if (line && std::fabs(line->startPoint().y + 5) < 1e-9 && std::fabs(line->endPoint().y + 5) < 1e-9 &&
        std::fabs(line->startPoint().z - 5) < 1e-9 && std::fabs(line->endPoint().z - 5) < 1e-9)
      frontTop = index;
  }
  OdDbSubentId id(OdDb::kEdgeSubentType, frontTop);
  OdArray<OdDbSubentId*> edges;
  // The array holds a pointer to the local id, which must therefore stay alive until filletEdges
  // returns.
  edges.append(&id);
  OdArray<double> radii, setbacks;
  radii.append(2.0);
  setbacks.append(0.0);
  ASSERT_EQ(solid->filletEdges(edges, radii, setbacks, setbacks), eOk);
  const OdDbEntityPtrArray solids = one(solid);
  // From this side the top, the front and the round between them all face the eye, so both tangent
  // lines belong in the visible list.
  const OdGeVector3d direction(1, -1, 1);
  Flags flags;
  // Left in space, the edges keep the cube's own coordinates and lengths, which tangentLines
  // compares against.
  flags.projectToPlane = false;
  // Rounding by 2 moves the borders from y = -5 to -3 on the top and from z = 5 to 3 on the front.
  // Both run the cube's full width along x, so the length of 10 is part of the match.
  const auto tangentLines = [](const OdDbEntityPtrArray& curves) {
    int count = 0;
    for (const OdDbEntityPtr& edge : curves) {
      const OdDbLine* line = OdDbLine::cast(edge).get();
      if (!line)
        continue;
      const OdGePoint3d a = line->startPoint(), b = line->endPoint();
      const bool onTop = std::fabs(a.y + 3) < 1e-6 && std::fabs(b.y + 3) < 1e-6 && std::fabs(a.z - 5) < 1e-6;
      const bool onFront = std::fabs(a.y + 5) < 1e-6 && std::fabs(a.z - 3) < 1e-6 && std::fabs(b.z - 3) < 1e-6;
      if ((onTop || onFront) && std::fabs(a.distanceTo(b) - 10) < 1e-6)
        ++count;
    }
    return count;
  };
  // The lambda changes a copy, so flags still deletes tangent edges in the next call.
  const Profile kept = profileOf(solids, direction, [&] { Flags f = flags; f.deleteTangentEdges = false; return f; }());
  const Profile deleted = profileOf(solids, direction, flags);
  EXPECT_EQ(tangentLines(kept.visible), 2) << kindsOf(kept.visible);
  EXPECT_EQ(tangentLines(deleted.visible), 0) << kindsOf(deleted.visible);
  EXPECT_EQ(kept.visible.size(), deleted.visible.size() + 2);
  // The two lines are 10 long each in space, so nothing but them may make the difference.
  EXPECT_NEAR(totalLength(kept.visible) - totalLength(deleted.visible), 20.0, 1e-6);
}

TEST(BodyProfile, SolidsHideEachOtherOnlyWithHiddenLinesApart) {
  // A cube in front hides the lower left quarter of the one behind.
  OdDbEntityPtrArray solids;
  solids.append(box(10, 10, 10, OdGePoint3d(0, -20, 0)));  // x and z from -5 to 5
  solids.append(box(10, 10, 10, OdGePoint3d(5, 0, 5)));    // x and z from 0 to 10
  const Profile seen = profileOf(solids, OdGeVector3d(0, -1, 0));
  // The front cube shows its whole outline, 40. The one behind loses its left side from z = 0 to 5
  // and its bottom from x = 0 to 5, which leaves 40 - 10 = 30.
  EXPECT_NEAR(totalLength(seen.visible), 40.0 + 30.0, 1e-6);
  ASSERT_FALSE(seen.hidden.isEmpty());
  for (const OdGePoint3d& p : samples(seen.hidden)) {
    // The overlap of the two outlines is the square from 0 to 5 in x and z, and the only edges of
    // the rear cube within it lie on x = 0 or z = 0.
    EXPECT_TRUE(p.x > -1e-6 && p.x < 5 + 1e-6 && p.z > -1e-6 && p.z < 5 + 1e-6) << p;
    EXPECT_TRUE(std::fabs(p.x) < 1e-6 || std::fabs(p.z) < 1e-6) << p;
  }
  Flags together;
  together.hiddenSeparate = false;
  const Profile all = profileOf(solids, OdGeVector3d(0, -1, 0), together);
  EXPECT_TRUE(all.hidden.isEmpty());
  // With one list for everything the rear cube's covered parts are kept as seen: 70 and the hidden
  // 10 make both outlines in full, 80.
  EXPECT_NEAR(totalLength(all.visible), totalLength(seen.visible) + totalLength(seen.hidden), 1e-6);
}

TEST(BodyProfile, RefusesAViewWithoutDirectionAndPassesOverOtherEntities) {
  OdDbEntityPtrArray visible, hidden;
  // Both lists start out filled, so finding them empty after the refusal shows that getProfile
  // clears them even when it fails.
  visible.append(box(1, 1, 1));
  hidden.append(box(1, 1, 1));
  const OdDbEntityPtrArray solids = one(box(2, 2, 2));
  // Eye and target coincide and the direction is zero, so neither source yields a view.
  EXPECT_EQ(OdDbBody::getProfile(solids, OdGePoint3d(), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(), visible,
                                 hidden, true, true, true),
            eInvalidInput);
  EXPECT_TRUE(visible.isEmpty());
  EXPECT_TRUE(hidden.isEmpty());
  EXPECT_EQ(OdDbBody::getProfile(solids, OdGePoint3d(), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(NAN, 0, 1),
                                 visible, hidden, true, true, true),
            eInvalidInput);
  // The eye and the target give the direction when none is given.
  EXPECT_EQ(OdDbBody::getProfile(solids, OdGePoint3d(0, 0, 9), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(), visible,
                                 hidden, true, true, true),
            eOk);
  // Looking down z from (0, 0, 9), the cube of 2 shows a square outline, 4 * 2 = 8.
  EXPECT_NEAR(totalLength(visible), 8.0, 1e-6);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  OdDbEntityPtrArray others;
  // A curve, a null pointer and an empty body: none has a profile to give, and none makes the call
  // fail.
  others.append(line);
  others.append(OdDbEntityPtr());
  others.append(OdDbBody::createObject());  // a body with nothing in it
  EXPECT_EQ(OdDbBody::getProfile(others, OdGePoint3d(0, 0, 1), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(0, 0, 1),
                                 visible, hidden, true, true, true),
            eOk);
  // The list still held the square of the call before, so being empty now means that the old
  // result was dropped.
  EXPECT_TRUE(visible.isEmpty());
  EXPECT_TRUE(hidden.isEmpty());
}

}  // namespace body_profile_tests
