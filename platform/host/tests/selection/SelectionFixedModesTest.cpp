/*
 * Checks kvedSSGet in the modes that prompt for nothing, where the mode string, the points and the
 * filter passed in decide the result, and also the selection helper and the drawing view's window
 * query. A parameterised suite puts one entity into the drawing and asks a window and a crossing
 * about it. The other selection cases add a few entities, call select() and compare ids in order;
 * when nothing comes back, the status, ERRNO and the printed text tell a plain miss from a refused
 * request. One fixture runs without a document.
 */
#include "SelectionTestSupport.h"

#include <host/DrawingFiles.h>
#include <host/DrawingView.h>
#include <host/RefEditWorkingSet.h>
#include <host/System.h>
#include <host/Views.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbArc.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbPoint.h>
#include <drawing/DbRegion.h>
#include <drawing/DbViewport.h>
#include <drawing/RxClass.h>

#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <cmath>
#include <functional>
#include <ostream>

namespace {

// The window of these cases runs from (0,0) to (5,3).
struct AreaCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    // A factory rather than a finished entity: the list of cases is built before a fixture is set
    // up, and the entity is created only in the running test.
    std::function<OdDbEntityPtr()> make;
    bool inWindow;
    bool inCrossing;
};
// Test listings name the case, not its bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

OdDbEntityPtr line(double x1, double y1, double x2, double y2)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x1, y1, 0));
    line->setEndPoint(OdGePoint3d(x2, y2, 0));
    return line;
}

OdDbEntityPtr circle(double x, double y, double radius)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(x, y, 0));
    circle->setRadius(radius);
    return circle;
}

// A circle's cylinder of the height, its base on z = 0.
OdDbEntityPtr cylinder(double x, double y, double radius, double height)
{
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    OdDbSweepOptions options;
    // The profile circle is a temporary held by its smart pointer until the call returns, which is
    // as long as the extrusion needs it.
    solid->createExtrudedSolid(circle(x, y, radius).get(), OdGeVector3d(0, 0, height), options);
    return solid;
}

OdDbEntityPtr circleRegion(double x, double y, double radius)
{
    OdRxObjectPtrArray curves, regions;
    // A circle is a closed loop by itself, so this one curve bounds the region, and the first
    // result is the one wanted.
    curves.append(circle(x, y, radius));
    OdDbRegion::createFromCurves(curves, regions);
    return OdDbEntity::cast(regions.first().get());
}

OdDbEntityPtr tube(double x, double y, double radius, double height)
{
    OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
    OdDbSweepOptions options;
    surface->createExtrudedSurface(circle(x, y, radius).get(), OdGeVector3d(0, 0, height), options);
    return surface;
}

class AreaSelectionTest : public SelectionTest, public ::testing::WithParamInterface<AreaCase> {
protected:
    // Only the status is needed: the case's entity is the only one added, so RTNORM means that it
    // was found. The set is freed whatever the outcome.
    bool selects(const wchar_t* mode)
    {
        const double corner1[3] = {0, 0, 0};
        const double corner2[3] = {5, 3, 0};
        AdsName ss = {0, 0};
        const int status = kvedSSGet(mode, corner1, corner2, nullptr, ss);
        kvedSSFree(ss);
        return status == RTNORM;
    }
};

TEST_P(AreaSelectionTest, WindowTakesWhatIsInsideCrossingAlsoWhatTouches)
{
    append(GetParam().make());
    EXPECT_EQ(selects(L"_W"), GetParam().inWindow) << "window";
    EXPECT_EQ(selects(L"_C"), GetParam().inCrossing) << "crossing";
}

INSTANTIATE_TEST_SUITE_P(
    Entities, AreaSelectionTest,
    ::testing::Values(
        AreaCase{"LineInside", [] { return line(1, 1, 2, 1); }, true, true},
        AreaCase{"LineAcrossAnEdge", [] { return line(3, 1, 8, 1); }, false, true},
        AreaCase{"LineThroughWithBothEndsOutside", [] { return line(-1, 1, 8, 1); }, false, true},
        AreaCase{"LineOnTheBorder", [] { return line(0, 0, 5, 0); }, true, true},
        AreaCase{"LineOutside", [] { return line(7, 5, 8, 5); }, false, false},
        AreaCase{"CircleInside", [] { return circle(2, 1.5, 1); }, true, true},
        AreaCase{"CircleAcrossAnEdge", [] { return circle(5, 1.5, 1); }, false, true},
        AreaCase{"CircleAroundTheWindow", [] { return circle(2.5, 1.5, 10); }, false, false},
        AreaCase{"CircleWhoseBoxTouchesOnly", [] { return circle(6.1, 4.1, 1.5); }, false, false},
        AreaCase{"PointInside", [] {
                     OdDbPointPtr point = OdDbPoint::createObject();
                     point->setPosition(OdGePoint3d(1, 1, 0));
                     return OdDbEntityPtr(point);
                 }, true, true},
        AreaCase{"ArcWithItsCentreInside", [] {
                     // The centre does not count, only the curve. Its ends lie beyond x = 5 and x
                     // = 0, but between them it cuts the upper corners: on the right it enters at
                     // about (5,2.66) and leaves at about (4.74,3). So it is crossing but not
                     // inside.
                     OdDbArcPtr arc = OdDbArc::createObject();
                     arc->setCenter(OdGePoint3d(2.5, 1, 0));
                     arc->setRadius(3);
                     arc->setStartAngle(0.1);
                     arc->setEndAngle(3.0);
                     return OdDbEntityPtr(arc);
                 }, false, true},
        // Solids, regions and surfaces are found by the lines drawn for
        // them, not by their boxes.
        AreaCase{"CylinderInside", [] { return cylinder(2, 1.5, 1, 2); }, true, true},
        AreaCase{"CylinderAcrossAnEdge", [] { return cylinder(5, 1.5, 1, 2); }, false, true},
        AreaCase{"CylinderWhoseBoxTouchesOnly", [] { return cylinder(6.1, 4.1, 1.5, 1); }, false, false},
        AreaCase{"RegionWhoseBoxTouchesOnly", [] { return circleRegion(6.1, 4.1, 1.5); }, false, false},
        AreaCase{"SurfaceWhoseBoxTouchesOnly", [] { return tube(6.1, 4.1, 1.5, 1); }, false, false},
        AreaCase{"SurfaceInside", [] { return tube(2, 1.5, 1, 2); }, true, true}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

// Its select() queues no input, as these modes take everything from the arguments. Note the order:
// the filter comes before the points here, while kvedSSGet wants it after them.
class FixedModesTest : public SelectionTest {
protected:
    std::vector<OdDbObjectId> select(const wchar_t* mode, const resbuf* filter = nullptr, const void* pt1 = nullptr,
                                     const void* pt2 = nullptr)
    {
        AdsName ss = {0, 0};
        m_status = kvedSSGet(mode, pt1, pt2, filter, ss);
        std::vector<OdDbObjectId> ids = members(ss);
        kvedSSFree(ss);
        return ids;
    }

    int m_status = 0;
};

TEST_F(FixedModesTest, LastTakesTheLastVisibleEntity)
{
    addLayer(L"Hidden", true);
    const OdDbObjectId shown = addLine(0, 0, 1, 0);
    // Newer than the line before it but on a layer that is off, so Last must step back past it.
    addLine(0, 1, 1, 1, L"Hidden");
    EXPECT_EQ(select(L"_L"), std::vector<OdDbObjectId>{shown});

    const OdDbObjectId last = addLine(0, 2, 1, 2);
    EXPECT_EQ(select(L"L"), std::vector<OdDbObjectId>{last});
}

TEST_F(FixedModesTest, AllLeavesFrozenLayersOutAndXTakesEveryEntity)
{
    addLayer(L"Off", true);
    addLayer(L"Frozen", false, true);
    const OdDbObjectId plain = addLine(0, 0, 1, 0);
    const OdDbObjectId off = addLine(0, 1, 1, 1, L"Off");
    const OdDbObjectId frozen = addLine(0, 2, 1, 2, L"Frozen");
    // A layer that is off still counts for All; only the frozen one is left out.
    EXPECT_EQ(select(L"_A"), (std::vector<OdDbObjectId>{plain, off}));
    // X takes the layouts' viewports too; ":P" leaves them out.
    const std::vector<OdDbObjectId> everything = select(L"_X");
    // The three lines and one viewport of a layout, which comes last.
    EXPECT_EQ(everything.size(), 4u);
    EXPECT_TRUE(everything.back().objectClass()->isDerivedFrom(OdDbViewport::desc()));
    EXPECT_EQ(select(L"_X:P"), (std::vector<OdDbObjectId>{plain, off, frozen}));
}

TEST_F(FixedModesTest, FiltersChooseByTypeAndLayer)
{
    addLayer(L"Walls");
    const OdDbObjectId wallLine = addLine(0, 0, 1, 0, L"Walls");
    const OdDbObjectId line = addLine(0, 1, 1, 1);
    const OdDbObjectId circle = addCircle(3, 3, 1);

    // A filter is a list of code and value pairs closed by 0, released by the caller after use.
    // Pairs side by side must both match, as in the next filter, where a comma separates
    // alternatives and * stands for any text.
    resbuf* circles = odutBuildList(RTDXF0, L"CIRCLE", 0);
    EXPECT_EQ(select(L"_X", circles), std::vector<OdDbObjectId>{circle});
    odutRelRb(circles);

    resbuf* wallLines = odutBuildList(RTDXF0, L"LINE,ARC", 8, L"W*", 0);
    EXPECT_EQ(select(L"_X", wallLines), std::vector<OdDbObjectId>{wallLine});
    odutRelRb(wallLines);

    // ":P" is needed because a viewport is not on Walls either and would pass the NOT.
    resbuf* notWalls = odutBuildList(-4, L"<NOT", 8, L"Walls", -4, L"NOT>", 0);
    EXPECT_EQ(select(L"_X:P", notWalls), (std::vector<OdDbObjectId>{line, circle}));
    odutRelRb(notWalls);

    resbuf* either = odutBuildList(-4, L"<OR", RTDXF0, L"CIRCLE", 8, L"Walls", -4, L"OR>", 0);
    EXPECT_EQ(select(L"_X", either), (std::vector<OdDbObjectId>{wallLine, circle}));
    odutRelRb(either);

    resbuf* none = odutBuildList(RTDXF0, L"TEXT", 0);
    EXPECT_TRUE(select(L"_X", none).empty());
    EXPECT_EQ(m_status, RTERROR);
    EXPECT_EQ(shortVar(L"ERRNO"), 0) << "nothing found is no error";
    odutRelRb(none);
}

// An entity kept as read is of the kind its file named, for a filter too.
TEST_F(FixedModesTest, AFilterChoosesAKeptEntityByItsKind)
{
    const std::string file = zarnTestTempDir() + "/kept_wipeout.dxf";
    // The file holds a LINE and then a WIPEOUT, both on layer 0. The ids are taken from All in
    // that order, so the size is asserted before they are indexed.
    ASSERT_TRUE(zarnWriteFile(file, "0\nSECTION\n2\nENTITIES\n"
                                    "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                                    "0\nWIPEOUT\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbWipeout\n10\n0\n20\n0\n30\n0\n"
                                    "11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n"
                                    "0\nENDSEC\n0\nEOF\n"));
    std::wstring error;
    ASSERT_TRUE(zarnOpenDrawing(zarnFromUtf8(file), &error)) << zarnToUtf8(error);
    const std::vector<OdDbObjectId> all = select(L"_A");
    ASSERT_EQ(all.size(), 2u);
    const OdDbObjectId line = all[0], wipeout = all[1];
    const struct {
        const wchar_t* types;
        std::vector<OdDbObjectId> found;
    } cases[] = {{L"WIPEOUT", {wipeout}}, {L"LINE,WIPE*", {line, wipeout}}, {L"LINE", {line}}};
    for (const auto& c : cases) {
        resbuf* filter = odutBuildList(RTDXF0, c.types, 0);
        EXPECT_EQ(select(L"_X", filter), c.found) << zarnToUtf8(c.types);
        odutRelRb(filter);
    }
}

TEST_F(FixedModesTest, FiltersTheHostCannotReadAreRefused)
{
    addLine(0, 0, 1, 0);
    // The group is opened and never closed. Such a filter gives the ERRNO of an invalid mode,
    // unlike a readable filter that matches nothing, which leaves ERRNO at 0.
    resbuf* open = odutBuildList(-4, L"<OR", RTDXF0, L"LINE", 0);
    EXPECT_TRUE(select(L"_X", open).empty());
    EXPECT_EQ(m_status, RTERROR);
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoInvalidMode);
    EXPECT_TRUE(printed(L"\"OR>\" is missing"));
    odutRelRb(open);

    resbuf* elevation = odutBuildList(38, 1.0, 0);
    EXPECT_TRUE(select(L"_X", elevation).empty());
    EXPECT_TRUE(printed(L"group code 38 is not a filter the host takes"));
    odutRelRb(elevation);
}

TEST_F(FixedModesTest, UnknownModesAreRefusedClearly)
{
    addLine(0, 0, 1, 0);
    EXPECT_TRUE(select(L"_Q").empty());
    EXPECT_EQ(m_status, RTERROR);
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoInvalidMode);
    EXPECT_TRUE(printed(L"\nInvalid selection mode \"_Q\"."));

    // The mode is known but its corners are null, which is refused in the same way as an unknown
    // mode.
    select(L"_W");
    EXPECT_EQ(m_status, RTERROR) << "a window without corners";
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoInvalidMode);
}

TEST_F(FixedModesTest, PickAtAPointTakesTheTopmostWithinThePickBox)
{
    // The point (2.03,0.03) is 0.03 from both lines and so within 0.03375. The plain pick takes
    // the line added later, while ":E" takes both in drawing order.
    const OdDbObjectId lower = addLine(0, 0, 4, 0);
    const OdDbObjectId upper = addLine(2, -1, 2, 1);
    // PICKBOX 3 pixels of a view 9 units high on 800 pixels: 0.03375 units.
    const double nearBoth[3] = {2.03, 0.03, 0};
    EXPECT_EQ(select(L"_", nullptr, nearBoth), std::vector<OdDbObjectId>{upper});
    EXPECT_EQ(select(L"_:E", nullptr, nearBoth), (std::vector<OdDbObjectId>{lower, upper}));

    const double beside[3] = {1.0, 0.04, 0};
    EXPECT_TRUE(select(L"_", nullptr, beside).empty());
    EXPECT_EQ(m_status, RTERROR);
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoPickFailed);

    // The reach grows to 10 * 9 / 800 = 0.1125 units, so the point 0.04 off the line, missed
    // before, now hits.
    setShortVar(L"PICKBOX", 10);
    EXPECT_EQ(select(L"_", nullptr, beside), std::vector<OdDbObjectId>{lower});
}

// A cylinder of radius 1 standing on the origin, 2 high: seen from above
// it is its edge circles, from the front its circles and the isolines
// along its side (ISOLINES of them a quarter turn apart from +X).
TEST_F(FixedModesTest, PicksFindASolidOnItsDrawnLinesOnly)
{
    const OdDbObjectId solid = append(cylinder(0, 0, 1, 2));
    // About 1.35 from the axis while the circle has radius 1, so nothing drawn is near although
    // the box is.
    const double besideTheSide[3] = {0.9, 1.0, 0};  // on its box, off its circle
    EXPECT_TRUE(select(L"_", nullptr, besideTheSide).empty());
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoPickFailed);
    const double onTheEdge[3] = {std::sqrt(0.5), std::sqrt(0.5), 2};  // on its circle, off its box
    EXPECT_EQ(select(L"_", nullptr, onTheEdge), std::vector<OdDbObjectId>{solid});

    KvViewState front = zarnCurrentView();
    // Looking along Y, the edge circles appear as level lines at z = 0 and z = 2. The point at z =
    // 1 is far from both, so only the isoline at -Y can be hit, and with ISOLINES at 0 the pick
    // finds nothing.
    front.direction = OdGeVector3d(0, -1, 0);
    front.target = OdGePoint3d(0, 0, 1);
    front.center = OdGePoint2d(0, 0);
    ASSERT_TRUE(zarnSetCurrentView(front));
    // The isolines a quarter turn from +X run up its middle.
    const double onTheMiddle[3] = {0, -1, 1};
    EXPECT_EQ(select(L"_", nullptr, onTheMiddle), std::vector<OdDbObjectId>{solid});
    setShortVar(L"ISOLINES", 0);
    EXPECT_TRUE(select(L"_", nullptr, onTheMiddle).empty());
}

TEST_F(FixedModesTest, BoxIsAWindowToTheRightAndACrossingToTheLeft)
{
    const OdDbObjectId inside = addLine(1, 1, 2, 1);
    const OdDbObjectId across = addLine(3, 1, 8, 1);
    const double left[3] = {0, 0, 0};
    const double right[3] = {5, 3, 0};
    // The same two corners, given in the opposite order, decide between window and crossing.
    EXPECT_EQ(select(L"_B", nullptr, left, right), std::vector<OdDbObjectId>{inside});
    EXPECT_EQ(select(L"_B", nullptr, right, left), (std::vector<OdDbObjectId>{inside, across}));
}

TEST_F(FixedModesTest, PolygonsAndFencesTakePointLists)
{
    const OdDbObjectId inside = addLine(1, 1, 2, 1);
    const OdDbObjectId across = addLine(3, 1, 8, 1);
    addLine(0, 8, 1, 8);
    // The slanted side is x + y = 6: the first line ends at a sum of 3, the second runs from 4 to
    // 9, and the third, at y = 8, lies outside. The point list is passed in place of the first
    // corner.
    resbuf* triangle = pointList({{0, 0, 0}, {6, 0, 0}, {0, 6, 0}});
    EXPECT_EQ(select(L"_WP", nullptr, triangle), std::vector<OdDbObjectId>{inside});
    EXPECT_EQ(select(L"_CP", nullptr, triangle), (std::vector<OdDbObjectId>{inside, across}));
    odutRelRb(triangle);

    resbuf* fence = pointList({{1.5, 0, 0}, {1.5, 3, 0}, {7, 3, 0}, {7, 0, 0}});
    EXPECT_EQ(select(L"_F", nullptr, fence), (std::vector<OdDbObjectId>{inside, across}));
    odutRelRb(fence);

    // Two points enclose no area, so the list is refused as an invalid request, not reported as a
    // miss.
    resbuf* tooShort = pointList({{0, 0, 0}, {1, 1, 0}});
    EXPECT_TRUE(select(L"_WP", nullptr, tooShort).empty());
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoInvalidMode);
    odutRelRb(tooShort);
}

TEST_F(FixedModesTest, PreviousIsTheLastSetSelectedWithoutErasedObjects)
{
    const OdDbObjectId first = addLine(0, 0, 1, 0);
    const OdDbObjectId second = addLine(0, 1, 1, 1);
    EXPECT_TRUE(select(L"_P").empty()) << "nothing selected yet";
    // Selected only to become the previous set. Freeing it inside select() does not matter to P,
    // which still finds both lines.
    select(L"_X:P");
    EXPECT_EQ(select(L"_P"), (std::vector<OdDbObjectId>{first, second}));

    OdDbObjectPtr erased = second.openObject(OdDb::kForWrite);
    erased->erase();
    // Closes the object opened for writing, so that the erasure is complete before the next
    // selection looks at it.
    erased.release();
    EXPECT_EQ(select(L"_P"), std::vector<OdDbObjectId>{first});

    AdsName ss = {0, 0};
    AdsName secondName = {0, 0};
    // Despite the variable's name this is the name of the first line, the one not erased. With
    // null for the set, kvedSSAdd starts a new one in ss.
    oddbGetAdsName(secondName, first);
    kvedSSAdd(secondName, nullptr, ss);
    EXPECT_EQ(gSSGet()->setPrevious(ss), RTNORM);
    kvedSSFree(ss);
    EXPECT_EQ(gSSGet()->setPrevious(ss), RTERROR) << "a freed set";
}

TEST_F(FixedModesTest, LockedLayersViewportsAndOtherSpacesAreRefusedOnRequest)
{
    addLayer(L"Locked", false, false, true);
    const OdDbObjectId open = addLine(0, 0, 1, 0);
    const OdDbObjectId locked = addLine(0, 1, 1, 1, L"Locked");
    EXPECT_EQ(select(L"_X:P"), (std::vector<OdDbObjectId>{open, locked}));
    EXPECT_EQ(select(L"_X:P:L"), std::vector<OdDbObjectId>{open});

    const OdDbObjectId paper = addLine(0, 0, 1, 1, nullptr, database()->getPaperSpaceId());
    EXPECT_EQ(select(L"_X:P"), (std::vector<OdDbObjectId>{open, locked, paper}));
    // ":P" is not needed here: the layout's viewport is not in the current space, so ":C" leaves
    // it out along with the paper space line.
    EXPECT_EQ(select(L"_X:C"), (std::vector<OdDbObjectId>{open, locked}));
}

TEST_F(FixedModesTest, ColonRKeepsToTheWorkingSetOfAReferenceEdit)
{
    const OdDbObjectId inSet = addLine(0, 0, 1, 0);
    const OdDbObjectId outside = addLine(0, 1, 1, 1);
    // Without a reference edit ":R" restricts nothing; once one has begun, only what was added to
    // its working set passes, and leaving out ":R" still gives both lines.
    EXPECT_EQ(select(L"_X:P:R"), (std::vector<OdDbObjectId>{inSet, outside})) << "no reference edit";
    CJwRefEditWorkingSet* workSet = zarnBeginRefEdit();
    workSet->add(inSet);
    EXPECT_EQ(select(L"_X:P:R"), std::vector<OdDbObjectId>{inSet});
    EXPECT_EQ(select(L"_X:P").size(), 2u);
    zarnEndRefEdit();
}

class NoDocumentSelectionTest : public HostTest {
protected:
    ZarnSessionOptions sessionOptions() const override { return {false}; }
};

TEST_F(NoDocumentSelectionTest, SelectingNeedsADocument)
{
    // Starts with non-zero values so that the check below proves the failed call cleared the name.
    AdsName ss = {1, 1};
    EXPECT_EQ(gSSGet(), nullptr);
    EXPECT_EQ(kvedSSGet(L"_X", nullptr, nullptr, nullptr, ss), RTERROR);
    EXPECT_EQ(ss[0], 0);
    EXPECT_EQ(kvedSSSetFirst(nullptr, nullptr), RTERROR);
}

}  // namespace

namespace {

// The drawing view's window query, which a plot of a window asks: every
// object shown whose box meets the window (a circle round it included),
// a pick box around it for mode 0; nothing of a layer that is off.
TEST_F(FixedModesTest, TheViewAnswersWhatItShowsInAWindowByBoxes)
{
    addLayer(L"Off", true);
    const OdDbObjectId inside = addLine(1, 1, 2, 2);
    const OdDbObjectId across = addLine(-5, 1, 5, 1);
    // Radius 20 puts the curve far from the window, yet the object is expected, since its box
    // covers the window. The _C mode, which goes by drawn lines, would leave such a circle out.
    const OdDbObjectId around = addCircle(1.5, 1.5, 20);
    addLine(100, 100, 110, 100);
    addLine(1, 2, 2, 1, L"Off");
    resbuf pickBox{}, viewSize{};
    ASSERT_EQ(kvedGetVar(L"PICKBOX", &pickBox), RTNORM);
    ASSERT_EQ(kvedGetVar(L"VIEWSIZE", &viewSize), RTNORM);
    // Half the pick box beyond the window's right edge.
    const double beyond = 3 + pickBox.resval.rint * viewSize.resval.rreal / kZarnScreenHeight / 2;
    const OdDbObjectId near = addLine(beyond, 0, beyond, 3);
    CJwDrawingView* view = CJwSystem::instance()->documentContext().drawingView();
    OdArray<OdDbObjectId> ids;
    ASSERT_TRUE(view->objectsInWindow(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0), 2, ids));
    EXPECT_EQ(std::vector<OdDbObjectId>(ids.begin(), ids.end()), (std::vector<OdDbObjectId>{inside, across, around}));
    // The same array is passed again and must hold just these four, so a query replaces the
    // earlier ids instead of adding to them.
    ASSERT_TRUE(view->objectsInWindow(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0), 0, ids));
    EXPECT_EQ(std::vector<OdDbObjectId>(ids.begin(), ids.end()),
              (std::vector<OdDbObjectId>{inside, across, around, near}))
        << "a pick reaches the pick box beyond the corners";
    // Mode 1 is not answered: the call returns false and empties the array, which still held the
    // four ids.
    EXPECT_FALSE(view->objectsInWindow(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0), 1, ids));
    EXPECT_TRUE(ids.isEmpty());
}

}  // namespace
