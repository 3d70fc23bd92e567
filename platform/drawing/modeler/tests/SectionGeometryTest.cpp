// The geometry section objects generate from solids, against closed forms:
// the boundary of the cut and its fill, the parts behind and in front of
// the plane as lines in the plane, a 3D section's cut-away solid; and the
// settings that steer it, read back from drawing files.
#include <drawing/Db.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbCurve.h>
#include <drawing/DbHatch.h>
#include <drawing/DbSection.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>
#include <testing/Python.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Adds up arc lengths, taking each curve's distance at its end parameter. An empty array gives 0,
// which the settings test relies on where it expects no foreground. The null check comes first in
// the condition, so an entity that is no curve is reported without being dereferenced; the failure
// is not fatal and the sum goes on.
double curvesLength(const OdDbEntityPtrArray& curves) {
  double total = 0.0;
  for (const OdDbEntityPtr& entity : curves) {
    const OdDbCurve* curve = OdDbCurve::cast(entity).get();
    double end = 0.0, length = 0.0;
    if (!curve || curve->getEndParam(end) != eOk || curve->getDistAtParam(end, length) != eOk)
      ADD_FAILURE() << "no curve";
    total += length;
  }
  return total;
}

// The area a hatch's polyline loops enclose: the outer ones less the
// holes, arcs by their bulges.
double hatchArea(const OdDbHatch& hatch) {
  // Reads just vertices and bulges, so a loop made of edges has to be turned into a polyline
  // first, as the tube test does with polylineLoopAt.
  double total = 0.0;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    const OdDbHatch::Loop loop = hatch.loopAt(i);
    // Signed while it is summed: positive for a counterclockwise loop, negative for a clockwise
    // one. The arcs' shares below carry the same sign convention, so the sign may not be dropped
    // before the loop is complete.
    double area = 0.0;
    const size_t n = loop.vertices.size();
    for (size_t k = 0; k < n; ++k) {
      const OdGePoint2d& a = loop.vertices[k];
      // The modulo joins the last vertex to the first, so the loop need not repeat its starting
      // point.
      const OdGePoint2d& b = loop.vertices[(k + 1) % n];
      // Shoelace formula: half the cross product of neighbouring vertices. The parts that depend
      // on where the origin lies cancel once the loop is closed.
      area += (a.x * b.y - b.x * a.y) / 2.0;
      // The bulge list may be shorter than the vertex list, or empty; a side without a bulge
      // counts as straight.
      const double bulge = k < loop.bulges.size() ? loop.bulges[k] : 0.0;
      if (bulge != 0.0) {
        const double chord = a.distanceTo(b);
        // A bulge is the tangent of a quarter of the arc's included angle, positive when the arc
        // runs counterclockwise. A bulge of 1 gives atan(1) * 4 = pi, a half circle.
        const double angle = 4.0 * std::atan(bulge);
        // From chord = 2 * radius * sin(angle / 2). The sine cannot be 0 here because straight
        // sides were left out above.
        const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
        // The circular segment between chord and arc, also right for arcs beyond a half circle,
        // where the sine turns negative. A circle of radius 3 given as two vertices with bulge 1
        // has a shoelace sum of 0 and gains 9 * pi / 2 from each arc, 9 * pi together.
        area += (angle > 0 ? 1 : -1) * radius * radius * (std::fabs(angle) - std::sin(std::fabs(angle))) / 2.0;
      }
    }
    // The direction a loop is drawn in does not tell an outline from a hole, so its sign is
    // dropped here and the loop's type decides whether the area is added or taken away.
    total += (loop.type & OdDbHatch::kExternal) ? std::fabs(area) : -std::fabs(area);
  }
  return total;
}

// What ezdxf, reading the drawing saved, measures of each hatch: its area
// and the kinds of its edges.
struct MeasuredHatch {
  double area = 0.0;
  std::string kinds;
};

// Writes the drawing as DXF, runs a Python script on it and parses what that prints. On failure it
// records the problem and returns an empty list, so callers have to assert the size before they
// index the result. The name becomes part of a folder that is deleted first, so two tests must not
// share one.
std::vector<MeasuredHatch> measureSavedHatches(OdDbDatabase& db, const std::string& name) {
  const std::string folder = zarnTestTempDir() + "/SectionGeometry." + name;
  std::vector<MeasuredHatch> hatches;
  // Starting from an empty folder keeps the output of an earlier run from being measured. The path
  // stands in single quotes for the shell, so the name must not contain one.
  if (std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()) != 0) {
    ADD_FAILURE() << "no folder " << folder;
    return hatches;
  }
  db.writeFile(OdString((folder + "/cut.dxf").c_str()));
  // The script's path is a string literal put in by the build and joined to its neighbours at
  // compile time. Error output goes to a file of its own, which becomes the failure message if the
  // script exits with an error.
  const std::string command = "cd '" + folder + "' && " + ztesting::python3() + " '" ZARN_DXF_HATCH_AREAS
                              "' cut.dxf >measured 2>problems";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << zarnReadFile(folder + "/problems");
    return hatches;
  }
  std::istringstream lines(zarnReadFile(folder + "/measured"));
  std::string kind;
  MeasuredHatch hatch;
  // A line holds a word, the area and then the kinds of edges. The word is read to get past it and
  // is not kept. The kinds can be several words, hence getline for the rest of the line.
  while (lines >> kind >> hatch.area && std::getline(lines, hatch.kinds)) {
    // The rest of the line still starts with the blank that followed the area. If nothing but
    // blanks is left, find_first_not_of gives npos and the whole string is erased.
    hatch.kinds.erase(0, hatch.kinds.find_first_not_of(' '));
    hatches.push_back(hatch);
  }
  return hatches;
}

// A solid's volume and extents.
bool measure(const OdDb3dSolid& solid, double& volume, OdGeExtents3d& extents) {
  OdGePoint3d centroid;
  // The call fills in these as well; they are dropped here.
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  return solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) == eOk;
}

// Gives each test a new database. Sections are added to it and then handled by id, while the
// solids to be cut can stay outside it: generate takes them by reference.
class SectionGeometry : public ::testing::Test {
 protected:
  void SetUp() override { db = oddbHostApplicationServices()->createDatabase(true); }

  // A section along y = 10, seen along +Y (the part with y above 10 behind it).
  OdDbObjectId addSectionAtY10() {
    OdDbSectionPtr section = OdDbSection::createObject();
    section->setDatabaseDefaults(db);
    OdGePoint3dArray line;
    // The line runs from x -50 to 50, far beyond the solids used here, so its ends do not clip a
    // cut.
    line.append(OdGePoint3d(-50, 10, 0));
    line.append(OdGePoint3d(50, 10, 0));
    EXPECT_EQ(section->setVertices(line), eOk);
    section->setViewingDirection(OdGeVector3d::kYAxis);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // The section and model space are let go on return, so that the other helpers can open the
    // section again by its id.
    return model->appendOdDbEntity(section);
  }

  // Takes a plain function pointer, so a lambda passed here cannot capture. A change that needs a
  // local value, such as the source object's id, has to open the settings itself. They are let go
  // on return, before the next call to generate opens the section.
  void changeSettings(const OdDbObjectId& sectionId, void (*change)(OdDbSectionSettings&)) {
    OdDbSectionPtr section = sectionId.safeOpenObject();
    OdDbSectionSettingsPtr settings = section->getSettings().safeOpenObject(OdDb::kForWrite);
    change(*settings);
  }

  // What one call yields: its status and the five lists it fills, in the order of the call's
  // arguments.
  struct Generated {
    OdResult status = eOk;
    OdDbEntityPtrArray boundary, fill, background, foreground, tangency;
  };

  // Hands the status back instead of asserting it, since some tests expect a call to fail.
  Generated generate(const OdDbObjectId& sectionId, const OdDbEntity& entity) {
    Generated out;
    OdDbSectionPtr section = sectionId.safeOpenObject();
    out.status = section->generateSectionGeometry(&entity, out.boundary, out.fill, out.background, out.foreground,
                                                  out.tangency);
    return out;
  }

  OdDbDatabasePtr db;
};

// createBox centres the box on the origin, so it is then moved by the middle of the two corners:
// (0, 0, 0) to (10, 20, 30) gives sizes 10, 20, 30 and a move by (5, 10, 15). The high corner has
// to exceed the low one in all three coordinates.
OdDb3dSolidPtr boxBetween(const OdGePoint3d& low, const OdGePoint3d& high) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  const OdGeVector3d size = high - low;
  EXPECT_EQ(solid->createBox(size.x, size.y, size.z), eOk);
  solid->transformBy(OdGeMatrix3d::translation((low.asVector() + high.asVector()) / 2));
  return solid;
}

TEST_F(SectionGeometry, TwoDimensionalSectionsOfClosedForm) {
  const OdDbObjectId section = addSectionAtY10();
  OdDb3dSolidPtr lyingCylinder = OdDb3dSolid::createObject();  // radius 3 along Y, from y 0 to 20
  lyingCylinder->createFrustum(20, 3, 3, 3);
  // The right-hand matrix applies first: the cylinder is turned from Z to Y about the origin and
  // then moved to y 10. The other way round, the turn would swing the moved cylinder away from its
  // place.
  lyingCylinder->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 10, 0)) *
                             OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kXAxis));
  OdDb3dSolidPtr standingCylinder = OdDb3dSolid::createObject();  // radius 3 about x 5, y 10, z 30 to 40
  standingCylinder->createFrustum(10, 3, 3, 3);
  standingCylinder->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 10, 35)));
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  // The same box as in the first case, as a mesh of one face per side, so the expected numbers are
  // the same too.
  mesh->setBox(10, 20, 30, 1, 1, 1, 0);
  mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 10, 15)));
  struct Case {
    const char* name;
    OdDbEntityPtr entity;
    double boundary, fill, background;
  };
  // The box is cut in a 10 by 30 rectangle: length 2 * (10 + 30) = 80, area 300. The lying
  // cylinder gives a circle of radius 3, length 6 * pi and area 9 * pi. The standing one is cut
  // through its axis, a 6 by 10 rectangle with length 32 and area 60. In these shapes the half
  // behind the plane shows the cut's own outline from the front, so background equals boundary.
  const Case cases[] = {
      {"box", boxBetween({0, 0, 0}, {10, 20, 30}), 80, 300, 80},
      {"cylinder across its axis", lyingCylinder, 6 * kPi, 9 * kPi, 6 * kPi},
      {"cylinder along its axis", standingCylinder, 32, 60, 32},
      {"mesh box, as its solid", mesh, 80, 300, 80},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Generated made = generate(section, *test.entity);
    ASSERT_EQ(made.status, eOk);
    EXPECT_NEAR(curvesLength(made.boundary), test.boundary, 1e-6);
    ASSERT_EQ(made.fill.size(), 1u);
    const OdDbHatch* hatch = OdDbHatch::cast(made.fill[0]).get();
    ASSERT_NE(hatch, nullptr);
    EXPECT_NEAR(hatchArea(*hatch), test.fill, 1e-6);
    // Parallel in either sense, so a normal along -Y passes as well.
    EXPECT_TRUE(hatch->normal().isParallelTo(OdGeVector3d::kYAxis));
    // The part behind, seen from the front, lies in the plane.
    EXPECT_NEAR(curvesLength(made.background), test.background, 1e-4);
    // Lengths alone would also fit lines left at their own depth, so the extents of each line are
    // held to y 10.
    for (const OdDbEntityPtr& line : made.background) {
      OdGeExtents3d extents;
      line->getGeomExtents(extents);
      EXPECT_NEAR(extents.minPoint().y, 10, 1e-6);
      EXPECT_NEAR(extents.maxPoint().y, 10, 1e-6);
    }
    EXPECT_TRUE(made.foreground.isEmpty()) << "hidden by default";
    EXPECT_TRUE(made.tangency.isEmpty());
  }
}

// A tube cut aslant: its fill is bounded by two ellipses, which the hatch
// carries as elliptic edges, so that the area an independent reader
// works out from the saved drawing is the closed form's, and the hatch
// moves with a block's transform like any other.
TEST_F(SectionGeometry, AnAslantCutOfATubeKeepsItsEllipses) {
  const OdDbObjectId section = addSectionAtY10();
  // Radii 3 and 1 about an axis through (0, 10, 0), tilted 45 degrees
  // from Y towards Z: the plane y = 10 cuts ellipses with major axes
  // r * sqrt(2) along Z and minor axes r along X.
  OdDb3dSolidPtr tube = OdDb3dSolid::createObject();
  ASSERT_EQ(tube->createFrustum(40, 3, 3, 3), eOk);
  OdDb3dSolidPtr bore = OdDb3dSolid::createObject();
  // The bore is longer than the tube, 50 against 40, so it passes through both ends and leaves no
  // thin cap at either.
  ASSERT_EQ(bore->createFrustum(50, 1, 1, 1), eOk);
  ASSERT_EQ(tube->booleanOper(OdDb::kBoolSubtract, bore.get()), eOk);
  // Turned about the origin first, then moved. After the 45 degree tilt the tube's ends stay about
  // 12 off the plane (20 / sqrt(2) less 3 / sqrt(2)), so the cut meets just the round walls.
  tube->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 10, 0)) *
                    OdGeMatrix3d::rotation(kPi / 4, OdGeVector3d::kXAxis));
  // An ellipse has area pi times its half axes: pi * 3 * 3 * sqrt(2) for the outside less pi * 1 *
  // sqrt(2) for the bore, which is 8 * pi * sqrt(2), about 35.5.
  const double area = 8 * kPi * std::sqrt(2.0);
  const Generated made = generate(section, *tube);
  ASSERT_EQ(made.status, eOk);
  ASSERT_EQ(made.fill.size(), 1u);
  OdDbHatchPtr hatch = OdDbHatch::cast(made.fill[0]);
  ASSERT_FALSE(hatch.isNull());
  ASSERT_EQ(hatch->numLoops(), 2);
  // One loop has to be the outline and the other the hole; with both marked external the areas
  // would add up instead.
  int outer = 0;
  for (int i = 0; i < hatch->numLoops(); ++i) {
    EXPECT_FALSE(hatch->loopAt(i).isPolyline()) << "edges, not chords";
    outer += (hatch->loopAt(i).type & OdDbHatch::kExternal) ? 1 : 0;
  }
  EXPECT_EQ(outer, 1);
  // Traced for drawing and extents: within the tracing's own tolerance,
  // and its box is the outer ellipse's.
  double traced = 0.0;
  for (int i = 0; i < hatch->numLoops(); ++i) {
    // The ellipse as a polyline, which hatchArea can measure. It goes into a hatch of its own as
    // an external loop so that its area comes out positive, and the original loop's type then
    // gives the sign.
    OdDbHatch::Loop loop = hatch->polylineLoopAt(i);
    OdDbHatchPtr one = OdDbHatch::createObject();
    one->appendLoop(OdDbHatch::kExternal, loop.vertices, loop.bulges);
    traced += ((loop.type & OdDbHatch::kExternal) ? 1 : -1) * hatchArea(*one);
  }
  EXPECT_NEAR(traced, area, area * 2e-4);
  OdGeExtents3d box;
  ASSERT_EQ(hatch->getGeomExtents(box), eOk);
  EXPECT_NEAR(box.minPoint().x, -3, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, 3, 1e-9);
  EXPECT_NEAR(box.minPoint().z, -3 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(box.maxPoint().z, 3 * std::sqrt(2.0), 1e-9);

  // Saved as it stands, and once more turned about Z, doubled and moved
  // as a block's transform takes it; ezdxf measures both.
  OdDbHatchPtr moved = OdDbHatch::cast(hatch->clone());
  // Applied from right to left: doubled about the origin, turned, then moved.
  ASSERT_EQ(moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(7, -4, 2)) *
                               OdGeMatrix3d::rotation(0.6, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0)),
            eOk);
  ASSERT_EQ(moved->getGeomExtents(box), eOk);
  // An ellipse is symmetric about its centre, so the middle of its extents is that centre, however
  // the hatch is turned.
  const OdGePoint3d middle = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0;
  // The centre (0, 10, 0) doubles to (0, 20, 0); the same turn and move then follow.
  const OdGePoint3d expected = OdGeMatrix3d::translation(OdGeVector3d(7, -4, 2)) *
                               (OdGeMatrix3d::rotation(0.6, OdGeVector3d::kZAxis) * OdGePoint3d(0, 20, 0));
  EXPECT_TRUE(middle.isEqualTo(expected, OdGeTol(1e-9))) << middle.x << ", " << middle.y << ", " << middle.z;
  {
    // The scope lets go of model space before the drawing is written. The order of the two appends
    // matters, as the loop below takes the first result for the hatch as it stood.
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(hatch);
    model->appendOdDbEntity(moved);
  }
  const std::vector<MeasuredHatch> measured = measureSavedHatches(*db, "aslant");
  ASSERT_EQ(measured.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // The factor is 1 for the first hatch and 4 for the second, since doubling lengths makes areas
    // four times as large. The narrow tolerance leaves no room for an outline saved in chords.
    EXPECT_NEAR(measured[i].area, area * (i + 1) * (i + 1), area * 4e-12);
    // One word for two elliptic loops: the list names a kind once, not once per edge.
    EXPECT_EQ(measured[i].kinds, "ELLIPSE");
  }
}

// A cone cut beside its axis: the cut's curved side is a hyperbola, which
// the fill carries as the kernel's exact rational spline rather than in
// chords, so that its area is the closed form's.
TEST_F(SectionGeometry, ACutBesideAConesAxisKeepsItsHyperbola) {
  const OdDbObjectId section = addSectionAtY10();
  // Base radius 6 at z -6, apex at z 6, axis 3 short of the plane y = 10.
  OdDb3dSolidPtr cone = OdDb3dSolid::createObject();
  // A top radius of 0 makes the frustum a cone with its apex at the top.
  ASSERT_EQ(cone->createFrustum(12, 6, 6, 0), eOk);
  cone->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 7, 0)));
  // The plane passes 3 from the axis, so it meets the base circle at half the chord, sqrt(36 - 9),
  // about 5.196.
  const double height = 12, radius = 6, off = 3, half = std::sqrt(radius * radius - off * off);
  // At a height where the cone's radius is r, the cut is 2 * sqrt(r * r - off * off) wide.
  // Integrating that from r = off to r = radius, with height / radius of rise per unit of r, gives
  // this formula; here it comes to about 38.65.
  const double area = height * (half - off * off / radius * std::log((half + radius) / off));
  const Generated made = generate(section, *cone);
  ASSERT_EQ(made.status, eOk);
  ASSERT_EQ(made.fill.size(), 1u);
  OdDbHatchPtr hatch = OdDbHatch::cast(made.fill[0]);
  ASSERT_FALSE(hatch.isNull());
  ASSERT_EQ(hatch->numLoops(), 1);
  EXPECT_FALSE(hatch->loopAt(0).isPolyline()) << "edges, not chords";
  // Traced, it reaches from the base's ends up to the hyperbola's top.
  OdGeExtents3d box;
  // The cone has shrunk to radius 3 halfway up, at z 0, and there the plane just touches it, so
  // the cut ends at that height. The corners at the base are ends of edges and are held to 1e-6;
  // the top lies within the curved side, where tracing may fall a little short.
  ASSERT_EQ(hatch->getGeomExtents(box), eOk);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(-half, 10, -6), OdGeTol(1e-6)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(half, 10, 0), OdGeTol(1e-3)));
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(hatch);
  }
  const std::vector<MeasuredHatch> measured = measureSavedHatches(*db, "beside");
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_NEAR(measured[0].area, area, area * 1e-8);
  // The straight side along the base is a line and the curved side a spline.
  EXPECT_EQ(measured[0].kinds, "LINE SPLINE");
}

TEST_F(SectionGeometry, SettingsChooseKindsHiddenLinesAndThreeDimensions) {
  OdDb3dSolidPtr box = boxBetween({0, 0, 0}, {10, 20, 30});
  struct Case {
    const char* name;
    void (*change)(OdDbSectionSettings&);
    size_t boundary, fill;
    double background, foreground;  // lengths; a 3D background is a solid's volume
  };
  // The box's half in front and its half behind each show a 10 by 30 outline, 80 long. Hidden
  // lines add the far face's outline, which falls on the same rectangle, for 160; the edges along
  // the viewing direction shrink to points. The boundary counts 4 because each side of the
  // rectangle is a curve of its own. The solid behind the plane reaches from y 10 to 20, a volume
  // of 3000.
  const Case cases[] = {
      {"foreground shown", [](OdDbSectionSettings& s) {
         s.setVisibility(OdDbSectionSettings::k2dSection, OdDbSectionSettings::kForegroundGeometry, true);
       }, 4, 1, 80, 80},
      {"hidden lines behind", [](OdDbSectionSettings& s) {
         s.setHiddenLine(OdDbSectionSettings::k2dSection, OdDbSectionSettings::kBackgroundGeometry, true);
       }, 4, 1, 160, 0},
      {"boundary and fill off", [](OdDbSectionSettings& s) {
         s.setVisibility(OdDbSectionSettings::k2dSection, OdDbSectionSettings::kIntersectionBoundary, false);
         s.setVisibility(OdDbSectionSettings::k2dSection, OdDbSectionSettings::kIntersectionFill, false);
       }, 0, 0, 80, 0},
      {"3D: the part behind as a solid", [](OdDbSectionSettings& s) {
         s.setCurrentSectionType(OdDbSectionSettings::k3dSection);
       }, 4, 1, 10 * 10 * 30, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const OdDbObjectId section = addSectionAtY10();  // with settings of its own, the defaults
    changeSettings(section, test.change);
    const Generated made = generate(section, *box);
    ASSERT_EQ(made.status, eOk);
    EXPECT_EQ(made.boundary.size(), test.boundary);
    EXPECT_EQ(made.fill.size(), test.fill);
    // The first background entity tells which kind of section was made: a solid is measured by
    // volume, while curves, or an empty list, go to the length check below.
    if (const OdDb3dSolid* part = made.background.isEmpty() ? nullptr : OdDb3dSolid::cast(made.background[0]).get()) {
      double volume = 0;
      OdGeExtents3d extents;
      ASSERT_TRUE(measure(*part, volume, extents));
      EXPECT_NEAR(volume, test.background, 1e-6);
      EXPECT_NEAR(extents.minPoint().y, 10, 1e-9) << "the part behind the plane";
    } else {
      EXPECT_NEAR(curvesLength(made.background), test.background, 1e-6);
    }
    EXPECT_NEAR(curvesLength(made.foreground), test.foreground, 1e-6);
  }
}

TEST_F(SectionGeometry, ObjectsOffThePlaneAndOtherKinds) {
  const OdDbObjectId section = addSectionAtY10();
  // The box ends at y 5, short of the plane on the viewer's side, so nothing is cut and nothing
  // lies behind.
  Generated inFront = generate(section, *boxBetween({0, 0, 0}, {10, 5, 10}));
  EXPECT_EQ(inFront.status, eNoIntersections);
  EXPECT_TRUE(inFront.boundary.isEmpty() && inFront.fill.isEmpty() && inFront.background.isEmpty());
  // An object wholly behind the plane is not an error: the call succeeds with a background and no
  // cut. The front of the box is 10 by 10, hence an outline of 40.
  Generated behind = generate(section, *boxBetween({0, 15, 0}, {10, 20, 10}));
  EXPECT_EQ(behind.status, eOk);
  EXPECT_TRUE(behind.boundary.isEmpty());
  EXPECT_NEAR(curvesLength(behind.background), 40, 1e-6);
  OdDbSectionPtr open = section.safeOpenObject();
  OdDbEntityPtrArray a, b, c, d, e;
  EXPECT_EQ(open->generateSectionGeometry(nullptr, a, b, c, d, e), eInvalidInput);
  // A section that has been given no line has no plane to cut along, which is reported apart from
  // a missing entity.
  OdDbSectionPtr noLine = OdDbSection::createObject();
  EXPECT_EQ(noLine->generateSectionGeometry(boxBetween({0, 0, 0}, {1, 1, 1}).get(), a, b, c, d, e), eNotApplicable);
}

// A jogged line cuts along each of its segments: the box from (0,0,0) to
// (10,20,30) under the line (-50,5) (5,5) (5,12) (50,12), seen along +Y, is
// cut at y 5 left of the jog, across it at x 5, and at y 12 right of it.
TEST_F(SectionGeometry, AJoggedLineCutsAlongEachOfItsSegments) {
  // Declared outside the block so that the section itself is let go before generate opens it by
  // id.
  OdDbObjectId sectionId;
  {
    OdDbSectionPtr section = OdDbSection::createObject();
    section->setDatabaseDefaults(db);
    OdGePoint3dArray line;
    for (const OdGePoint3d& p : {OdGePoint3d(-50, 5, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(5, 12, 0),
                                 OdGePoint3d(50, 12, 0)})
      line.append(p);
    ASSERT_EQ(section->setVertices(line), eOk);
    section->setViewingDirection(OdGeVector3d::kYAxis);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    sectionId = model->appendOdDbEntity(section);
  }
  OdDb3dSolidPtr box = boxBetween({0, 0, 0}, {10, 20, 30});
  const Generated flat = generate(sectionId, *box);
  ASSERT_EQ(flat.status, eOk);
  // Three faces cut, each filled in its own plane; their outlines once.
  ASSERT_EQ(flat.fill.size(), 3u);
  double filled = 0.0;
  for (const OdDbEntityPtr& entity : flat.fill) {
    const OdDbHatch* hatch = OdDbHatch::cast(entity).get();
    ASSERT_NE(hatch, nullptr);
    // Each hatch is measured in its own plane's coordinates, so faces facing different ways can
    // simply be added up.
    filled += hatchArea(*hatch);
  }
  // Widths times the height of 30: x 0 to 5 along the first segment, y 5 to 12 across the jog, x 5
  // to 10 along the last, together 510.
  EXPECT_NEAR(filled, 5 * 30 + 7 * 30 + 5 * 30, 1e-6);
  // The two outer faces count in full, 70 each. The jog's face adds just its top and bottom, 7
  // each, because its upright edges are shared with its neighbours; the sum is 154.
  EXPECT_NEAR(curvesLength(flat.boundary), 2 * (5 + 30) + 2 * 7 + 2 * (5 + 30), 1e-6);
  // The 3D section keeps what lies behind the jogged line.
  changeSettings(sectionId, [](OdDbSectionSettings& s) { s.setCurrentSectionType(OdDbSectionSettings::k3dSection); });
  const Generated solid = generate(sectionId, *box);
  ASSERT_EQ(solid.status, eOk);
  ASSERT_EQ(solid.background.size(), 1u);
  const OdDb3dSolid* part = OdDb3dSolid::cast(solid.background[0]).get();
  ASSERT_NE(part, nullptr);
  double volume = 0;
  OdGeExtents3d extents;
  ASSERT_TRUE(measure(*part, volume, extents));
  // Left of the jog the box is kept from y 5 to 20, right of it from y 12 to 20: 2250 + 1200 =
  // 3450.
  EXPECT_NEAR(volume, 5 * 15 * 30 + 5 * 8 * 30, 1e-6);
}

TEST_F(SectionGeometry, SettingsComeBackFromFiles) {
  const OdDbObjectId section = addSectionAtY10();
  OdDb3dSolidPtr source = boxBetween({0, 0, 0}, {1, 1, 1});
  OdDbObjectId sourceId;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    sourceId = model->appendOdDbEntity(source);
  }
  // Lets go of the solid now that the database holds it; from here on it is reached by id.
  source.release();
  using S = OdDbSectionSettings;
  // The changes are spread over both section types, and several are made for one type alone, so
  // that reading the other type back shows whether the two are kept apart.
  changeSettings(section, [](S& s) {
    s.setCurrentSectionType(S::k3dSection);
    s.setGenerationOptions(S::k3dSection, S::kSourceSelectedObjects | S::kDestinationFile);
    s.setLayer(S::k2dSection, S::kIntersectionBoundary, L"*-SEC");
    s.setColor(S::k2dSection, S::kIntersectionFill, OdCmColor::fromIndex(3));
    s.setLinetype(S::k3dSection, S::kBackgroundGeometry, L"HIDDEN");
    s.setHatchPatternName(S::k2dSection, S::kIntersectionFill, L"ANSI31");
    s.setVisibility(S::k2dSection, S::kBackgroundGeometry, false);
    s.setDivisionLines(S::k2dSection, S::kIntersectionFill, true);
    s.setHiddenLine(S::k3dSection, S::kForegroundGeometry, true);
  });
  {
    // Opened by hand, since the source's id could not be captured by a function passed to
    // changeSettings.
    OdDbSectionPtr open = section.safeOpenObject();
    OdDbSectionSettingsPtr settings = open->getSettings().safeOpenObject(OdDb::kForWrite);
    OdDbObjectIdArray ids;
    ids.append(sourceId);
    settings->setSourceObjects(S::k3dSection, ids);
  }
  const std::string folder = zarnTestTempDir() + "/SectionGeometrySettings";
  ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
  for (const char* name : {"settings.dxf", "settings.dwg"}) {
    SCOPED_TRACE(name);
    const std::string path = folder + "/" + name;
    db->writeFile(OdString(path.c_str()));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(path.c_str()));
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    // Counted because the checks sit inside the loop: a file that came back without its section
    // would otherwise pass unnoticed.
    int found = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbSectionPtr back = OdDbSection::cast(it->objectId().safeOpenObject().get());
      // Model space holds the source solid as well; the cast gives null for it.
      if (back.isNull()) continue;
      ++found;
      OdDbSectionSettingsPtr s = back->getSettings().safeOpenObject();
      EXPECT_EQ(s->currentSectionType(), S::k3dSection);
      EXPECT_EQ(s->generationOptions(S::k3dSection), S::kSourceSelectedObjects | S::kDestinationFile);
      // Not set above, so this has to be the default after the round trip.
      EXPECT_EQ(s->generationOptions(S::k2dSection), S::kSourceAllObjects | S::kDestinationNewBlock);
      OdDbObjectIdArray sources;
      ASSERT_EQ(s->getSourceObjects(S::k3dSection, sources), eOk);
      ASSERT_EQ(sources.size(), 1u);
      // The id belongs to the database just read, so opening it shows that the reference was
      // carried over to the solid there.
      OdDbEntityPtr sourceBack = sources[0].safeOpenObject();
      EXPECT_TRUE(sourceBack->isKindOf(OdDb3dSolid::desc()));
      EXPECT_EQ(s->layer(S::k2dSection, S::kIntersectionBoundary), OdString(L"*-SEC"));
      EXPECT_EQ(s->color(S::k2dSection, S::kIntersectionFill).colorIndex(), 3);
      EXPECT_EQ(s->linetype(S::k3dSection, S::kBackgroundGeometry), OdString(L"HIDDEN"));
      EXPECT_EQ(s->hatchPatternName(S::k2dSection, S::kIntersectionFill), OdString(L"ANSI31"));
      EXPECT_FALSE(s->visibility(S::k2dSection, S::kBackgroundGeometry));
      // Hidden for the 2D section alone; the 3D one keeps its default, with the background shown
      // and the foreground not.
      EXPECT_TRUE(s->visibility(S::k3dSection, S::kBackgroundGeometry));
      EXPECT_FALSE(s->visibility(S::k3dSection, S::kForegroundGeometry));
      EXPECT_TRUE(s->divisionLines(S::k2dSection, S::kIntersectionFill));
      EXPECT_TRUE(s->hiddenLine(S::k3dSection, S::kForegroundGeometry));
      EXPECT_FALSE(s->hiddenLine(S::k2dSection, S::kForegroundGeometry));
    }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
