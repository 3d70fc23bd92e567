/*
 * Checks how points and directions are converted between the world, the current UCS, the display,
 * entity systems and pixels, and how the UCS and view are set, restored and stored. Most tests set
 * a tilted UCS or an oblique view first, so that a missing rotation or offset shows up in the
 * numbers. Results are compared with values worked out from the axes, or by going there and back.
 * The later tests follow the view into viewport records, other documents and paper space, and end
 * with a session that has no document.
 */
#include "HostTestSupport.h"

#include <drawing/Db.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbViewportTable.h>
#include <drawing/GeAngle.h>
#include <host/Viewports.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// A UCS turned and tilted away from the world, and a view from an oblique
// direction with a twist and a target off the origin.
const OdGePoint3d kUcsOrigin(10.0, 5.0, -2.0);
// At right angles to kUcsY and of unit length, so the two give an orthonormal system with z = x
// cross y, about (0.707, -0.707, 0).
const OdGeVector3d kUcsX = OdGeVector3d(1.0, 1.0, 0.0).normal();
const OdGeVector3d kUcsY = OdGeVector3d(0.0, 0.0, 1.0);

KvViewState obliqueView()
{
    KvViewState view;
    view.center.set(2.0, -1.0);
    view.height = 40.0;
    view.direction.set(1.0, -1.0, 1.0);
    view.target.set(3.0, 2.0, 1.0);
    view.twist = 0.4;
    return view;
}

OdGePoint3d pointOf(const double p[3])
{
    return {p[0], p[1], p[2]};
}

OdGePoint3d point3Var(const wchar_t* name)
{
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading a point";
    EXPECT_EQ(value.restype, RT3DPOINT);
    return pointOf(value.resval.rpoint);
}

// A coordinate system given by number: in these tests 0 is the world, 1 the current UCS, 2 the
// display and 3 the paper space display.
resbuf code(short system)
{
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = system;
    return buffer;
}

// A 3D point in place of a number tells kvedTrans to use the entity system of that normal. The
// normal need not be of unit length.
resbuf extrusion(const OdGeVector3d& normal)
{
    resbuf buffer{};
    buffer.restype = RT3DPOINT;
    buffer.resval.rpoint[0] = normal.x;
    buffer.resval.rpoint[1] = normal.y;
    buffer.resval.rpoint[2] = normal.z;
    return buffer;
}

// kvedTrans of a point or displacement; the point RTERROR leaves unset is NaN.
OdGePoint3d trans(const OdGePoint3d& p, const resbuf& from, const resbuf& to, bool disp = false,
                  int* status = nullptr)
{
    const double in[3] = {p.x, p.y, p.z};
    double out[3] = {NAN, NAN, NAN};
    const int result = kvedTrans(in, &from, &to, disp ? 1 : 0, out);
    // A caller that passes status expects a failure and checks the code itself; for the others
    // anything but RTNORM fails the test here.
    if (status)
        *status = result;
    else
        EXPECT_EQ(result, RTNORM);
    return pointOf(out);
}

::testing::AssertionResult near(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
    // Points that went through several matrices differ in the last digits, hence a tolerance
    // instead of an exact comparison.
    if (expected.isEqualTo(actual, OdGeTol(1e-9)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

class CoordinatesTest : public HostTest {
protected:
    static void useTiltedUcs()
    {
        const OdGeMatrix3d ucs = OdGeMatrix3d().setCoordSystem(kUcsOrigin, kUcsX, kUcsY,
                                                               kUcsX.crossProduct(kUcsY));
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the UCS it had.
        ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
    }
};

TEST_F(CoordinatesTest, ANewDrawingHasTheWorldUcsAndAPlanView)
{
    OdGeMatrix3d ucs;
    EXPECT_EQ(kvedGetCurrentUCS(ucs), eOk);
    EXPECT_TRUE(ucs.isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_EQ(shortVar(L"WORLDUCS"), 1);
    // The view is 9 high around y = 4.5, so it covers y from 0 to 9.
    EXPECT_TRUE(near(OdGePoint3d(6.0, 4.5, 0.0), point3Var(L"VIEWCTR")));
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 9.0);
    EXPECT_TRUE(near(OdGePoint3d(0.0, 0.0, 1.0), point3Var(L"VIEWDIR")));
    EXPECT_TRUE(near(OdGePoint3d::kOrigin, point3Var(L"TARGET")));
    EXPECT_DOUBLE_EQ(realVar(L"VIEWTWIST"), 0.0);

    resbuf screen{};
    ASSERT_EQ(kvedGetVar(L"SCREENSIZE", &screen), RTNORM);
    // SCREENSIZE is a 2D point, so just the first two numbers are checked.
    EXPECT_EQ(screen.restype, RTPOINT);
    EXPECT_EQ(screen.resval.rpoint[0], 1280.0);
    EXPECT_EQ(screen.resval.rpoint[1], 800.0);

    // Computed, so read-only.
    resbuf size = code(0);
    // The buffer is turned into a proper real, so the refusal comes from the variable being
    // read-only and not from a wrong type.
    size.restype = RTREAL;
    size.resval.rreal = 20.0;
    EXPECT_EQ(kvedSetVar(L"VIEWSIZE", &size), RTREJ);
}

TEST_F(CoordinatesTest, TheCurrentUcsConvertsPointsAndDirections)
{
    useTiltedUcs();
    EXPECT_EQ(shortVar(L"WORLDUCS"), 0);
    EXPECT_TRUE(near(kUcsOrigin, point3Var(L"UCSORG")));
    EXPECT_TRUE(near(OdGePoint3d::kOrigin + kUcsX, point3Var(L"UCSXDIR")));
    EXPECT_TRUE(near(OdGePoint3d::kOrigin + kUcsY, point3Var(L"UCSYDIR")));

    // Worked through: 2x + 3y + 4z is about (4.243, -1.414, 3), and with the origin (10, 5, -2)
    // added the world point is about (14.243, 3.586, 1). As a direction the same numbers stay
    // without the origin.
    const double ucsPoint[3] = {2.0, 3.0, 4.0};
    double world[3];
    ASSERT_TRUE(kvdbUcs2Wcs(ucsPoint, world, false));
    const OdGeVector3d ucsZ = kUcsX.crossProduct(kUcsY);
    EXPECT_TRUE(near(kUcsOrigin + kUcsX * 2.0 + kUcsY * 3.0 + ucsZ * 4.0, pointOf(world)));
    double direction[3];
    ASSERT_TRUE(kvdbUcs2Wcs(ucsPoint, direction, true));   // turned, not moved
    EXPECT_TRUE(near(OdGePoint3d::kOrigin + kUcsX * 2.0 + kUcsY * 3.0 + ucsZ * 4.0,
                     pointOf(direction)));
    double back[3];
    ASSERT_TRUE(kvdbWcs2Ucs(world, back, false));
    EXPECT_TRUE(near(pointOf(ucsPoint), pointOf(back)));
    EXPECT_FALSE(kvdbWcs2Ucs(nullptr, back, false));

    // The matrix functions and the point functions must describe the same UCS, so the matrices are
    // checked against each other and against the current UCS.
    EXPECT_TRUE(jwtfWcs2Ucs().isEqualTo(jwtfUcs2Wcs().inverse()));
    OdGeMatrix3d current;
    kvedGetCurrentUCS(current);
    EXPECT_TRUE(current.isEqualTo(jwtfUcs2Wcs()));
}

TEST_F(CoordinatesTest, SettingTheUcsKeepsItOrthonormalAndRefusesDegenerateAxes)
{
    // A long x and a y leaning towards it: x is made unit, y perpendicular.
    OdGeMatrix3d skewed;
    // The y axis (1, 1, 0) loses its part along x, (1, 0, 0), and becomes (0, 1, 0). The z given
    // here has length 7, yet the determinant of 1 below shows that the stored one is a unit
    // vector.
    skewed.setCoordSystem(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(1, 1, 0),
                          OdGeVector3d(0, 0, 7));
    ASSERT_EQ(kvedSetCurrentUCS(skewed), eOk);
    EXPECT_TRUE(near(OdGePoint3d(1, 0, 0), point3Var(L"UCSXDIR")));
    EXPECT_TRUE(near(OdGePoint3d(0, 1, 0), point3Var(L"UCSYDIR")));
    OdGeMatrix3d ucs;
    kvedGetCurrentUCS(ucs);
    EXPECT_TRUE(ucs.isUniScaledOrtho());
    EXPECT_DOUBLE_EQ(ucs.det(), 1.0);

    OdGeMatrix3d parallel;
    // Here y is -3 times x, so nothing perpendicular to x is left to make an axis from. The
    // scaling by 0 below has no axes at all. Both are refused before the stored UCS is touched.
    parallel.setCoordSystem(OdGePoint3d(5, 5, 5), OdGeVector3d(1, 0, 0), OdGeVector3d(-3, 0, 0),
                            OdGeVector3d(0, 0, 1));
    EXPECT_EQ(kvedSetCurrentUCS(parallel), eInvalidInput);
    EXPECT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::scaling(0.0)), eInvalidInput);
    EXPECT_TRUE(near(OdGePoint3d(1, 2, 3), point3Var(L"UCSORG")));  // unchanged
}

TEST_F(CoordinatesTest, PreviousUcsComeBackLatestFirst)
{
    EXPECT_EQ(kvedRestorePreviousUCS(), eNotApplicable);
    // Twelve changes leave twelve earlier systems behind, the world and 1 to 11. With ten kept,
    // the world and 1 drop out, so going back gives 11 down to 2 and then stops at 2.
    for (int i = 1; i <= 12; ++i)
        ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::translation(OdGeVector3d(i, 0, 0))), eOk);
    for (int i = 11; i >= 2; --i) {   // the last ten are kept
        ASSERT_EQ(kvedRestorePreviousUCS(), eOk);
        EXPECT_DOUBLE_EQ(point3Var(L"UCSORG").x, i);
    }
    EXPECT_EQ(kvedRestorePreviousUCS(), eNotApplicable);
    EXPECT_DOUBLE_EQ(point3Var(L"UCSORG").x, 2.0);
}

// The drawing's "*Active" viewport record follows the model-space UCS, set
// or restored, as commands reading the record and saved files expect.
TEST_F(CoordinatesTest, TheActiveViewportRecordFollowsTheModelUcs)
{
    // Opens the record afresh at each call and closes it on return, so a later call sees what was
    // written in between.
    const auto recordUcs = [](OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y) {
        OdDbDatabase* database = oddbHostApplicationServices()->workingDatabase();
        OdDbViewportTableRecordPtr record =
            OdDbViewportTableRecord::cast(database->getActiveViewportId().openObject().get());
        ASSERT_FALSE(record.isNull());
        record->getUcs(origin, x, y);
    };
    useTiltedUcs();
    OdGePoint3d origin;
    OdGeVector3d x, y;
    recordUcs(origin, x, y);
    EXPECT_TRUE(near(origin, kUcsOrigin));
    EXPECT_TRUE(x.isEqualTo(kUcsX));
    EXPECT_TRUE(y.isEqualTo(kUcsY));
    // The UCS before the tilted one was the world, so the record must go back to the world axes
    // and origin.
    ASSERT_EQ(kvedRestorePreviousUCS(), eOk);
    recordUcs(origin, x, y);
    EXPECT_TRUE(near(origin, OdGePoint3d::kOrigin));
    EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
    EXPECT_TRUE(y.isEqualTo(OdGeVector3d::kYAxis));
}

TEST_F(CoordinatesTest, TransRoundTripsBetweenEverySystem)
{
    useTiltedUcs();
    // Under the plan view the display axes would match the world's, and a mix-up of the two would
    // pass unnoticed.
    ASSERT_TRUE(zarnSetCurrentView(obliqueView()));
    struct System {
        const char* name;
        resbuf buffer;
    };
    const std::vector<System> systems = {
        {"WCS", code(0)},
        {"UCS", code(1)},
        {"DCS", code(2)},
        {"ECS", extrusion(OdGeVector3d(0.3, -2.0, 0.5))},
    };
    const OdGePoint3d samples[] = {OdGePoint3d::kOrigin, OdGePoint3d(7.0, -3.0, 2.5)};
    for (const System& from : systems)
        for (const System& to : systems)
            for (const OdGePoint3d& p : samples)
                for (bool disp : {false, true}) {
                    SCOPED_TRACE(std::string(from.name) + " to " + to.name
                                 + (disp ? " (displacement)" : ""));
                    // Going there and back catches a conversion whose inverse does not match. It
                    // would also pass if both ways were wrong alike, so the route through the
                    // world is compared as well.
                    const OdGePoint3d there = trans(p, from.buffer, to.buffer, disp);
                    EXPECT_TRUE(near(p, trans(there, to.buffer, from.buffer, disp)));
                    // Through the world gives the same.
                    const OdGePoint3d viaWorld =
                        trans(trans(p, from.buffer, code(0), disp), code(0), to.buffer, disp);
                    EXPECT_TRUE(near(there, viaWorld));
                }
}

TEST_F(CoordinatesTest, DisplayCoordinatesStartAtTheTargetAndFollowTheTwist)
{
    KvViewState view;
    view.target.set(5.0, 5.0, 0.0);
    // World (6, 5, 0) less the target is (1, 0, 0), which a quarter turn brings to (0, 1, 0).
    // World (5, 6, 2) gives (0, 1, 2) and then (-1, 0, 2); the depth is not affected by the twist.
    view.twist = kHalfPi;
    ASSERT_TRUE(zarnSetCurrentView(view));
    // A quarter turn counter-clockwise on the screen: world x points up.
    EXPECT_TRUE(near(OdGePoint3d(0, 0, 0), trans(OdGePoint3d(5, 5, 0), code(0), code(2))));
    EXPECT_TRUE(near(OdGePoint3d(0, 1, 0), trans(OdGePoint3d(6, 5, 0), code(0), code(2))));
    EXPECT_TRUE(near(OdGePoint3d(-1, 0, 2), trans(OdGePoint3d(5, 6, 2), code(0), code(2))));
    // A displacement does not see the target.
    EXPECT_TRUE(near(OdGePoint3d(0, 1, 0), trans(OdGePoint3d(1, 0, 0), code(0), code(2), true)));

    // From the side: the view direction is the display z.
    view = obliqueView();
    ASSERT_TRUE(zarnSetCurrentView(view));
    // Three units from the target along the view direction, so on the display it lies at the
    // origin with a z of 3.
    const OdGePoint3d eye = view.target + view.direction.normal() * 3.0;
    EXPECT_TRUE(near(OdGePoint3d(0, 0, 3), trans(eye, code(0), code(2))));
}

TEST_F(CoordinatesTest, DisplayMatrixMatchesKitbaseDefinitionButForTheTarget)
{
    // kitbase's: worldToPlane(direction) * rotation(twist, direction).
    const KvViewState view = obliqueView();
    ASSERT_TRUE(zarnSetCurrentView(view));
    const OdGeMatrix3d kitbase = OdGeMatrix3d::worldToPlane(view.direction)
        * OdGeMatrix3d::rotation(view.twist, view.direction);
    const OdGeMatrix3d host = jwtfWcs2Dcs();
    // The host's matrix takes the target to the origin. Moving by the target first cancels that,
    // and what is left must be the pure rotation of the other definition.
    EXPECT_TRUE((host * OdGeMatrix3d::translation(view.target.asVector())).isEqualTo(kitbase));
}

TEST_F(CoordinatesTest, TransRefusesWhatItCannotMap)
{
    const OdGePoint3d p(1, 2, 3);
    int status = 0;
    trans(p, code(3), code(0), false, &status);   // paper space display
    EXPECT_EQ(status, RTERROR);
    trans(p, code(0), code(4), false, &status);
    EXPECT_EQ(status, RTERROR);
    // kIdentity is the zero vector, which gives no normal to build an entity system from.
    trans(p, extrusion(OdGeVector3d::kIdentity), code(0), false, &status);
    EXPECT_EQ(status, RTERROR);
    resbuf text{};
    text.restype = RTSTR;
    trans(p, text, code(0), false, &status);
    EXPECT_EQ(status, RTERROR);
    const resbuf world = code(0);
    double out[3];
    EXPECT_EQ(kvedTrans(nullptr, &world, &world, 0, out), RTERROR);
    EXPECT_EQ(kvedTrans(out, nullptr, &world, 0, out), RTERROR);
}

TEST_F(CoordinatesTest, EntityCoordinatesFollowTheArbitraryAxisRule)
{
    const double p[3] = {1.0, 2.0, 3.0};
    const double up[3] = {0.0, 0.0, 1.0};
    const double down[3] = {0.0, 0.0, -1.0};
    const double none[3] = {0.0, 0.0, 0.0};
    double out[3];
    ASSERT_TRUE(kvdbWcs2Ecs(p, out, up, false));
    EXPECT_TRUE(near(OdGePoint3d(1, 2, 3), pointOf(out)));
    // Normal -z: x is Y x N = (-1, 0, 0), y is N x x = (0, 1, 0).
    ASSERT_TRUE(kvdbWcs2Ecs(p, out, down, false));
    // With x = (-1, 0, 0), y = (0, 1, 0) and z = (0, 0, -1), the point (1, 2, 3) has the
    // coordinates -1, 2 and -3.
    EXPECT_TRUE(near(OdGePoint3d(-1, 2, -3), pointOf(out)));
    EXPECT_FALSE(kvdbWcs2Ecs(p, out, none, false));

    // ECS (1, 2, 3) of normal -z is the world's (-1, 2, -3), whatever the UCS.
    useTiltedUcs();
    // The direct way from the entity system to the UCS must equal the two steps through the world,
    // also when the UCS is not the world.
    ASSERT_TRUE(kvdbEcs2Ucs(p, out, down, false));
    const double world[3] = {-1.0, 2.0, -3.0};
    double expected[3];
    ASSERT_TRUE(kvdbWcs2Ucs(world, expected, false));
    EXPECT_TRUE(near(pointOf(expected), pointOf(out)));
}

TEST_F(CoordinatesTest, AnglesOfLinesRunCounterClockwiseFromX)
{
    // The z values differ on purpose: the angle is taken in the xy plane, so (1, 2, 9) still gives
    // a quarter turn. A point straight above the origin has no direction there and gives 0. Angles
    // below the x axis come back as positive, such as 1.5 pi, not as -pi/2.
    const double origin[3] = {1.0, 1.0, 5.0};
    const struct {
        double to[3];
        double angle;
    } cases[] = {{{2, 1, 0}, 0.0},
                 {{1, 2, 9}, kHalfPi},
                 {{0, 1, 5}, kPi},
                 {{1, 0, 5}, 1.5 * kPi},
                 {{0, 0, 5}, 1.25 * kPi},
                 {{1, 1, 7}, 0.0}};
    for (const auto& test : cases)
        EXPECT_NEAR(kvutAngle(origin, test.to), test.angle, 1e-12) << test.to[0] << "," << test.to[1];
}

TEST_F(CoordinatesTest, AnEntityNameGivesTheEcsOfItsExtrusion)
{
    OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
    // Appends the entity and closes it, then returns its name in a buffer for kvedTrans. Without
    // the close, the count of open objects at the end of the test could not be 0.
    auto nameOf = [&db](OdDbEntity* entity) {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        const OdDbObjectId id = space->appendOdDbEntity(entity);
        entity->close();
        resbuf buffer{};
        buffer.restype = RTENAME;
        EXPECT_EQ(oddbGetAdsName(buffer.resval.rlname, id), eOk);
        return buffer;
    };
    const OdGeVector3d tilted(0.0, -1.0, 1.0);
    const resbuf circle = nameOf(new OdDbCircle(OdGePoint3d(1, 2, 3), tilted, 5.0));
    const resbuf line = nameOf(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)));

    const OdGePoint3d p(4.0, -2.0, 7.0);
    EXPECT_TRUE(near(OdGeMatrix3d::planeToWorld(tilted) * p, trans(p, circle, code(0))));
    // Naming the circle must give the same as passing its normal, here with the UCS as the other
    // system.
    EXPECT_TRUE(near(trans(p, extrusion(tilted), code(1)), trans(p, circle, code(1))));
    EXPECT_TRUE(near(p, trans(p, line, code(0))));   // a line's extrusion is +z

    // The name is all zeros and stands for no entity, so there is no extrusion to read.
    resbuf nothing{};
    nothing.restype = RTENAME;
    int status = 0;
    trans(p, nothing, code(0), false, &status);
    EXPECT_EQ(status, RTERROR);
    EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(CoordinatesTest, PixelsAgreeWithViewCenterSizeAndScreenSize)
{
    useTiltedUcs();
    ASSERT_TRUE(zarnSetCurrentView(obliqueView()));
    const double viewSize = realVar(L"VIEWSIZE");
    // 800 is the screen height in pixels: 40 units over 800 pixels is 0.05 units for each pixel.
    const double unitsPerPixel = viewSize / 800.0;
    const OdGeMatrix3d ucsToPixel = jwtfUcs2Pixel();

    // VIEWCTR (a UCS point) is the middle of the client area.
    EXPECT_TRUE(near(OdGePoint3d(640, 400, 0), ucsToPixel * point3Var(L"VIEWCTR")));

    // The top-left pixel is half a screen left of and above the centre.
    const OdGePoint3d topLeft = jwtfPixel2Wcs(0.0, 0.0);
    // Compared on the display, where the offsets are plain: 640 pixels left is -32 units and 400
    // up is +20. From the centre (2, -1) that puts the corner at (-30, 19). Pixel y runs
    // downwards, so the top of the screen has the larger display y.
    const OdGePoint3d centerDcs = trans(point3Var(L"VIEWCTR"), code(1), code(2));
    const OdGePoint3d topLeftDcs = trans(topLeft, code(0), code(2));
    EXPECT_TRUE(near(centerDcs + OdGeVector3d(-640 * unitsPerPixel, 400 * unitsPerPixel, 0),
                     topLeftDcs));

    // Pixel to world and back through the UCS.
    const OdGePoint3d pixel(123.0, 456.0, 0.0);
    const OdGePoint3d world = jwtfPixel2Wcs(pixel.x, pixel.y);
    EXPECT_TRUE(near(pixel, ucsToPixel * (jwtfWcs2Ucs() * world)));
    EXPECT_TRUE(near(pixel, jwtfWorld2Screen() * world));

    // Uniformly scaled and turned over, not mirrored.
    EXPECT_TRUE(jwtfWorld2Screen().isUniScaledOrtho());
    // Pixel y runs against display y. Turning z over as well keeps the determinant positive, so
    // the mapping is a rotation with a scale and not a mirror image.
    EXPECT_GT(jwtfWorld2Screen().det(), 0.0);
    EXPECT_NEAR(jwtfWorld2Screen().scale(), 1.0 / unitsPerPixel, 1e-9);
}

TEST_F(CoordinatesTest, ViewVariablesReadInTheUcs)
{
    useTiltedUcs();
    const KvViewState view = obliqueView();
    ASSERT_TRUE(zarnSetCurrentView(view));
    const OdGeMatrix3d toUcs = jwtfWcs2Ucs();
    EXPECT_TRUE(near(toUcs * view.target, point3Var(L"TARGET")));
    // The direction is multiplied as a vector, so the UCS origin does not enter; the target above
    // is a point and is moved too.
    EXPECT_TRUE(near(OdGePoint3d::kOrigin + toUcs * view.direction, point3Var(L"VIEWDIR")));
    EXPECT_DOUBLE_EQ(realVar(L"VIEWTWIST"), 0.4);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 40.0);
    // VIEWCTR is the view's centre, a display point, in the UCS.
    EXPECT_TRUE(near(OdGePoint3d(2.0, -1.0, 0.0), trans(point3Var(L"VIEWCTR"), code(1), code(2))));
}

TEST_F(CoordinatesTest, ViewsRefuseWhatCannotBeShown)
{
    KvViewState view;
    view.direction = OdGeVector3d::kIdentity;
    EXPECT_FALSE(zarnSetCurrentView(view));
    view = KvViewState();
    view.height = 0.0;
    EXPECT_FALSE(zarnSetCurrentView(view));
    // NaN needs its own case, since a comparison such as height <= 0 is false for it and would let
    // it through.
    view.height = NAN;
    EXPECT_FALSE(zarnSetCurrentView(view));
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 9.0);
}

TEST_F(CoordinatesTest, ViewRecordsSetAndGetTheCurrentView)
{
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
    record->setCenterPoint(OdGePoint2d(1.0, 2.0));
    record->setHeight(10.0);
    record->setWidth(40.0);   // wider than the screen: the height grows to 40 / 1.6
    record->setViewDirection(OdGeVector3d(1.0, 1.0, 1.0));
    record->setTarget(OdGePoint3d(0.0, 0.0, 5.0));
    record->setViewTwist(0.25);
    ASSERT_EQ(kvedSetCurrentView(record.get()), eOk);
    // The screen is 1280 by 800, a ratio of 1.6. A width of 40 needs a height of 25, more than the
    // 10 asked for, so the height grows and the whole width stays visible.
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 25.0);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWTWIST"), 0.25);
    EXPECT_TRUE(near(OdGePoint3d(1, 1, 1), point3Var(L"VIEWDIR")));
    EXPECT_TRUE(near(OdGePoint3d(0, 0, 5), point3Var(L"TARGET")));

    // The caller owns the returned record, so it goes into a unique_ptr. Its width is the height
    // times the ratio, 25 * 1.6 = 40.
    std::unique_ptr<OdDbViewTableRecord> current(kvedGetCurrentView());
    ASSERT_TRUE(current);
    EXPECT_DOUBLE_EQ(current->height(), 25.0);
    EXPECT_DOUBLE_EQ(current->width(), 40.0);
    EXPECT_TRUE(current->centerPoint().isEqualTo(OdGePoint2d(1.0, 2.0)));
    EXPECT_DOUBLE_EQ(current->viewTwist(), 0.25);

    // A refused view changes nothing.
    record->setViewDirection(OdGeVector3d::kIdentity);
    EXPECT_EQ(kvedSetCurrentView(record.get()), eInvalidInput);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 25.0);
    EXPECT_EQ(kvedSetCurrentView(nullptr), eNullObjectPointer);

    // A layout viewport takes the view itself.
    record->setViewDirection(OdGeVector3d::kZAxis);
    // With a viewport passed, the view is written to that object. It gets the same widened height
    // of 25.
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    ASSERT_EQ(kvedSetCurrentView(record.get(), viewport.get()), eOk);
    EXPECT_DOUBLE_EQ(viewport->viewHeight(), 25.0);
    EXPECT_DOUBLE_EQ(viewport->twistAngle(), 0.25);
    EXPECT_TRUE(viewport->viewCenter().isEqualTo(OdGePoint2d(1.0, 2.0)));
}

TEST_F(CoordinatesTest, ViewportsAreWrittenIntoTheWorkingDatabasesActiveRecord)
{
    KvViewState view;
    view.center = OdGePoint2d(3.0, 4.0);
    view.height = 20.0;
    view.direction = OdGeVector3d(1.0, -1.0, 1.0);
    view.target = OdGePoint3d(0.0, 0.0, 5.0);
    view.twist = 0.25;
    ASSERT_TRUE(zarnSetCurrentView(view));

    OdDbHostAppServices* services = oddbHostApplicationServices();
    OdDbDatabase* documentDatabase = services->workingDatabase();
    OdDbDatabasePtr other = services->createDatabase(true);
    const auto activeOf = [](OdDbDatabase& database) {
        return OdDbViewportTableRecordPtr(database.getActiveViewportId().safeOpenObject());
    };
    EXPECT_TRUE(activeOf(*other)->viewDirection().isEqualTo(OdGeVector3d::kZAxis)) << "a new drawing's plan view";

    // The view comes from the current document but is written to the working database, so
    // switching the latter sends it to another drawing. It is switched back before the checks, so
    // that what follows finds the document's own database again.
    services->setWorkingDatabase(other.get());
    EXPECT_EQ(kvedVports2VportTableRecords(), eOk);
    services->setWorkingDatabase(nullptr);
    EXPECT_EQ(kvedVports2VportTableRecords(), eNoDatabase);
    services->setWorkingDatabase(documentDatabase);

    const OdDbViewportTableRecordPtr written = activeOf(*other);
    EXPECT_TRUE(written->viewDirection().isEqualTo(view.direction));
    EXPECT_DOUBLE_EQ(written->viewTwist(), 0.25);
    EXPECT_DOUBLE_EQ(written->height(), 20.0);
    EXPECT_TRUE(written->centerPoint().isEqualTo(view.center));
    EXPECT_TRUE(near(view.target, written->target()));
    // The one open object is the record held in written; a higher count would mean the copy had
    // left something open.
    EXPECT_EQ(other->numOpenObjects(), 1) << "only the record read here is open";

    // In a layout's paper space the model-space view is still the one written.
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
    OdDbDatabasePtr third = services->createDatabase(true);
    services->setWorkingDatabase(third.get());
    EXPECT_EQ(kvedVports2VportTableRecords(), eOk);
    services->setWorkingDatabase(documentDatabase);
    EXPECT_DOUBLE_EQ(activeOf(*third)->height(), 20.0);
}

TEST_F(CoordinatesTest, TheActiveRecordComesBackAsTheModelView)
{
    OdDbDatabase* database = oddbHostApplicationServices()->workingDatabase();
    {
        // The inner block closes the record before it is read back; the open-object count below
        // relies on it as well.
        OdDbViewportTableRecordPtr record = database->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
        record->setCenterPoint(OdGePoint2d(7.0, 8.0));
        record->setHeight(30.0);
        record->setViewTwist(0.5);
    }
    const int regens = zarnRegenRequestCount();
    EXPECT_EQ(kvedVportTableRecords2Vports(), eOk);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 30.0);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWTWIST"), 0.5);
    EXPECT_TRUE(zarnCurrentView().center.isEqualTo(OdGePoint2d(7.0, 8.0)));
    EXPECT_EQ(database->numOpenObjects(), 0);

    // A record with no usable view changes nothing.
    {
        OdDbViewportTableRecordPtr record = database->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
        record->setHeight(0.0);
    }
    EXPECT_EQ(kvedVportTableRecords2Vports(), eInvalidInput);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 30.0);

    // Makes the next open fail, to show that the error is handed on unchanged and that nothing
    // stays open on that path.
    database->failNextOpen(eLockViolation);
    EXPECT_EQ(kvedVportTableRecords2Vports(), eLockViolation);
    EXPECT_EQ(database->numOpenObjects(), 0);

    EXPECT_EQ(applyCurDwgLayerTableChanges(), eOk);
    // The count was taken before the first copy, so there is one request in all from the three
    // copies and the layer call.
    EXPECT_EQ(zarnRegenRequestCount(), regens + 1);
    oddbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(kvedVportTableRecords2Vports(), eNoDatabase);
    EXPECT_EQ(applyCurDwgLayerTableChanges(), eNoDatabase);
    oddbHostApplicationServices()->setWorkingDatabase(database);
}

TEST_F(CoordinatesTest, EachDocumentAndSpaceKeepsItsOwnUcsAndView)
{
    useTiltedUcs();
    KvViewState zoomed;
    zoomed.height = 100.0;
    ASSERT_TRUE(zarnSetCurrentView(zoomed));

    KvApDocument* first = kvDocManagerPtr()->curDocument();
    // The new document becomes current at once, which is why the readings below give the world UCS
    // and a height of 9. The first document's view is still reachable by passing the document.
    KvApDocument* second = kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(shortVar(L"WORLDUCS"), 1);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 9.0);
    EXPECT_DOUBLE_EQ(zarnCurrentView(first).height, 100.0);
    kvDocManagerPtr()->activateDocument(first);
    EXPECT_EQ(shortVar(L"WORLDUCS"), 0);
    EXPECT_DOUBLE_EQ(zarnCurrentView(second).height, 9.0);

    // A layout's paper space has its own; a viewport of it shows model space.
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
    EXPECT_EQ(shortVar(L"WORLDUCS"), 1);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 297.0);
    ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 0))), eOk);
    // Viewport 2 shows model space, so the model view and the tilted UCS come back. Returning to
    // viewport 1 brings the paper space UCS set above, so neither has overwritten the other.
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 100.0);
    EXPECT_TRUE(near(kUcsOrigin, point3Var(L"UCSORG")));
    ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
    EXPECT_TRUE(near(OdGePoint3d(1, 1, 0), point3Var(L"UCSORG")));
}

// Starts the session without any document, so there is no place to store a UCS or a view.
class CoordinatesWithoutDocumentsTest : public HostTest {
protected:
    ZarnSessionOptions sessionOptions() const override
    {
        ZarnSessionOptions options;
        options.documents = false;
        return options;
    }
};

TEST_F(CoordinatesWithoutDocumentsTest, ReadTheWorldAndANewViewButChangeNothing)
{
    // Starts from a matrix that is not the identity, so the check proves that the call wrote its
    // result.
    OdGeMatrix3d ucs = OdGeMatrix3d::scaling(3.0);
    EXPECT_EQ(kvedGetCurrentUCS(ucs), eOk);
    EXPECT_TRUE(ucs.isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::kIdentity), eNoDatabase);
    EXPECT_EQ(kvedRestorePreviousUCS(), eNoDatabase);
    EXPECT_FALSE(zarnSetCurrentView(KvViewState()));
    EXPECT_EQ(kvedVports2VportTableRecords(), eNoDatabase);
    EXPECT_DOUBLE_EQ(realVar(L"VIEWSIZE"), 9.0);
    // With no document the UCS is taken as the world, so the conversion succeeds and leaves the
    // point as it is.
    EXPECT_TRUE(near(OdGePoint3d(1, 2, 3), trans(OdGePoint3d(1, 2, 3), code(1), code(0))));
}

}  // namespace
