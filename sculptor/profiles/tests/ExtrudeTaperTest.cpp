// EXTRUDE with a taper, typed as a user would, on profiles whose walls the
// taper draws in or out: a taper that closes the profile before the height
// is refused and the profile kept; short of that the solid is made (and
// with DELOBJ 1 the profile goes), whatever its curves.
#include "ExtrudeTestSupport.h"

#include <kitbase/utils/PostToDb.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSpline.h>
#include <drawing/GeDoubleArray.h>
#include <testing/TaperGeometry.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace extrudetest;

namespace {

const wchar_t kTaperCannotExtrude[] = L"\n无法拉伸选定的对象。";
const double kTen = 10 * kPi / 180;

void post(OdDbEntity* entity) {
  ASSERT_FALSE(jwutads::postToDb(entity).isNull());
}

// Semi-axes 5 along X and 3, about the origin; an arc of it from start to end.
void drawEllipse(double start = 0, double end = 2 * kPi) {
  post(new OdDbEllipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(5, 0, 0), 0.6, start, end));
}

// A convex closed cubic spline round the control points (+-4, +-3).
OdDbSpline* closedSpline() {
  OdGePoint3dArray controls;
  for (const OdGePoint3d& point : {OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(-4, 3, 0),
                                   OdGePoint3d(-4, -3, 0), OdGePoint3d(4, -3, 0), OdGePoint3d(4, 0, 0)})
    controls.append(point);
  OdGeDoubleArray knots;
  for (double knot : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 3.0, 3.0, 3.0, 3.0}) knots.append(knot);
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(3, false, true, false, controls, knots, OdGeDoubleArray()), eOk);
  return spline;
}

// The volume and surface of a convex profile of the area and perimeter
// whose walls lean in by the angle over the height: Steiner's formulas.
double steinerArea(double area, double perimeter, double angle, double height) {
  const double k = std::tan(angle), d = k * height;
  const double top = area - perimeter * d + kPi * d * d;
  const double walls = (perimeter * height - kPi * k * height * height) / std::cos(angle);
  return area + top + walls;
}

struct TaperCase {
  const char* name;
  std::function<void()> draw;  // the profile, the last entity drawn
  const wchar_t* answers;      // after "EXTRUDE L" and the end of the selection
  double volume;               // 0 when the taper is refused
  double area;                 // 0 when not checked
};

std::ostream& operator<<(std::ostream& out, const TaperCase& c) { return out << c.name; }

std::vector<TaperCase> taperCases() {
  const double ellipseLength = ellipsePerimeter(5, 3);
  double splineArea = 0, splineLength = 0;
  {
    OdDbSpline* spline = closedSpline();
    areaAndLength(*spline, splineArea, splineLength);
    delete spline;
  }
  const double frustumTop = 2 - 3.35 * std::tan(kPi / 6);
  return {
      // Radius 2 at 30 degrees closes at 3.46.
      {"CircleClosingBeforeTheHeight", [] { zarnEditorInput().queue(L"CIRCLE 0,0 2\n"), zarnRunScript(); },
       L"T 30 5", 0, 0},
      {"CircleTaperedAlmostToAPoint", [] { zarnEditorInput().queue(L"CIRCLE 0,0 2\n"), zarnRunScript(); },
       L"T 30 3.35", kPi * 3.35 / 3 * (4 + 2 * frustumTop + frustumTop * frustumTop), 0},
      {"Ellipse", [] { drawEllipse(); }, L"T 10 4", steinerVolume(15 * kPi, ellipseLength, std::tan(kTen), 4),
       steinerArea(15 * kPi, ellipseLength, kTen, 4)},
      {"EllipseWidening", [] { drawEllipse(); }, L"T -10 4",
       steinerVolume(15 * kPi, ellipseLength, -std::tan(kTen), 4), steinerArea(15 * kPi, ellipseLength, -kTen, 4)},
      // Moved in by more than its least radius of curvature (9 / 5) the
      // ellipse would turn back on itself at its ends.
      {"EllipseFolding", [] { drawEllipse(); }, L"T 10 11", 0, 0},
      {"HalfEllipseRegion",
       [] {
         drawEllipse(0, kPi);
         zarnEditorInput().queue(L"LINE -5,0 5,0\n\nREGION W -6,-1 6,4\n\n");
         zarnRunScript();
       },
       L"T 10 4", halfEllipseTaperVolume(5, 3, std::tan(kTen), 4), 0},
      {"ClosedSpline", [] { post(closedSpline()); }, L"T 5 2",
       steinerVolume(splineArea, splineLength, std::tan(5 * kPi / 180), 2),
       steinerArea(splineArea, splineLength, 5 * kPi / 180, 2)},
      {"ClosedSplineClosing", [] { post(closedSpline()); }, L"T 45 40", 0, 0},
  };
}

class ExtrudeTaper : public ExtrudeCommand, public ::testing::WithParamInterface<TaperCase> {};

TEST_P(ExtrudeTaper, MakesTheSolidOrKeepsTheProfile) {
  const TaperCase& c = GetParam();
  c.draw();
  ASSERT_EQ(numEntities(), 1u) << transcript();
  const OdDbObjectId profile = entitiesOf<OdDbEntity>().front();
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  zarnCommandLine().clear();
  std::wstring script = L"EXTRUDE L\n\n";
  script += c.answers;
  run(script.c_str());

  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  if (c.volume == 0) {
    EXPECT_TRUE(solids.empty()) << transcript();
    EXPECT_EQ(timesPrinted(kTaperCannotExtrude), 1u) << transcript();
    EXPECT_EQ(entitiesOf<OdDbEntity>(), std::vector<OdDbObjectId>{profile}) << "the profile is kept";
    return;
  }
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), c.volume, 1e-7 * c.volume);
  if (c.area != 0) {
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(solids.front().openObject().get());
    double area = 0;
    ASSERT_EQ(solid->getArea(area), eOk);
    EXPECT_NEAR(area, c.area, 1e-7 * c.area);
  }
  EXPECT_EQ(timesPrinted(kTaperCannotExtrude), 0u) << transcript();
  EXPECT_EQ(numEntities(), 1u) << "DELOBJ 1 erased the profile";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExtrudeTaper, ::testing::ValuesIn(taperCases()),
                         [](const ::testing::TestParamInfo<TaperCase>& info) { return info.param.name; });

}  // namespace
