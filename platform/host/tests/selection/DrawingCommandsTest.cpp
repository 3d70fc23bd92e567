/*
 * Drives the drawing, erasing and listing commands with typed scripts and checks the entities they
 * leave in model space, LASTPOINT and the printed text. Each fixture test queues its input, runs
 * it to the end and then opens the results for reading; the circle and arc forms are tables of
 * cases over one test body. The final test starts the zarn program as a separate process on a
 * script file and reads its standard output.
 */
#include "SelectionTestSupport.h"

#include <host/ListCommand.h>

#include <drawing/DbArc.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbPoint.h>
#include <drawing/DbLine.h>
#include <drawing/DbCircle.h>
#include <drawing/DbBody.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbDimension.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbHelix.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbRegion.h>

#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <drawing/GeAngle.h>

namespace {


class DrawingCommandsTest : public SelectionTest {
protected:
    // A blank works as Enter, just like a newline. In "5,2 \n" the blank enters the point and the
    // newline is an empty answer, which ends LINE.
    static void run(const wchar_t* script)
    {
        input(script);
        zarnRunScript();
    }

    // The entities of model space that are not erased, of the class.
    template <class T>
    static std::vector<OdSmartPtr<T>> entities()
    {
        // The pointers hold their entities open for reading as long as the vector lives, so let it
        // go before checking the open-object count or running a command that writes to them.
        std::vector<OdSmartPtr<T>> found;
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().openObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            // The cast gives null for an entity of another class, which is how the others are
            // passed over.
            OdSmartPtr<T> entity = T::cast(it->entity().get());
            if (!entity.isNull())
                found.push_back(entity);
        }
        return found;
    }

    static OdGePoint3d lastPoint()
    {
        resbuf value{};
        kvedGetVar(L"LASTPOINT", &value);
        return {value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]};
    }
};

TEST_F(DrawingCommandsTest, LineDrawsSegmentsUntilEnterWithUndoAndClose)
{
    // U takes back the segment to 4,3, so the next one starts again at 4,0. That leaves 0,0 to
    // 4,0, then 4,0 to 4,4, then C from 4,4 back to 0,0: three lines.
    run(L"LINE 0,0 4,0 4,3 U 4,4 C");
    const auto lines = entities<OdDbLine>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]->startPoint(), OdGePoint3d(4, 0, 0));
    EXPECT_EQ(lines[1]->endPoint(), OdGePoint3d(4, 4, 0));
    EXPECT_EQ(lines[2]->endPoint(), OdGePoint3d(0, 0, 0)) << "closed back to the first point";
    EXPECT_EQ(lastPoint(), OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(printed(L"\nSpecify next point or [Close/Undo]: C"));
}

TEST_F(DrawingCommandsTest, LineRecordsTheLastPointAndUndoesToTheStart)
{
    run(L"LINE 1,1 5,2 \n");
    EXPECT_EQ(lastPoint(), OdGePoint3d(5, 2, 0));
    // The first U removes the only segment and the second finds none left, which prints the
    // message. The empty answer then ends the command with nothing drawn, so the single line
    // counted below is from the first run.
    run(L"LINE 0,0 1,0 U U \n");
    EXPECT_TRUE(printed(L"\nAll segments already undone."));
    EXPECT_EQ(entities<OdDbLine>().size(), 1u);
}

struct CircleCase {
    const char* name;
    const wchar_t* script;
    OdGePoint3d center;
    double radius;
};
// Test listings name the case, not its bytes.
void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class CircleCommandTest : public DrawingCommandsTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleCommandTest, MakesTheCircle)
{
    run(GetParam().script);
    const auto circles = entities<OdDbCircle>();
    ASSERT_EQ(circles.size(), 1u) << zarnCommandLine().text().c_str();
    EXPECT_TRUE(circles[0]->center().isEqualTo(GetParam().center));
    EXPECT_NEAR(circles[0]->radius(), GetParam().radius, 1e-12);
}

// A point given for the radius counts by its distance from the centre: 3,4 to 6,8 is the root of 9
// + 16, so 5. The two points of 2P are the ends of a diameter. In the last case 0 is refused and
// the prompt comes again, so the 1 after it is the radius.
INSTANTIATE_TEST_SUITE_P(Forms, CircleCommandTest,
                         ::testing::Values(CircleCase{"Radius", L"CIRCLE 3,4 2", {3, 4, 0}, 2.0},
                                           CircleCase{"RadiusByPoint", L"CIRCLE 3,4 6,8", {3, 4, 0}, 5.0},
                                           CircleCase{"Diameter", L"CIRCLE 3,4 D 3", {3, 4, 0}, 1.5},
                                           CircleCase{"TwoPoints", L"CIRCLE 2P 0,0 4,0", {2, 0, 0}, 2.0},
                                           CircleCase{"ThreePoints", L"CIRCLE 3P 1,0 0,1 -1,0", {0, 0, 0}, 1.0},
                                           CircleCase{"RefusesZero", L"CIRCLE 3,4 0 1", {3, 4, 0}, 1.0}),
                         [](const ::testing::TestParamInfo<CircleCase>& info) { return info.param.name; });

struct ArcCase {
    const char* name;
    const wchar_t* script;
    // Angles are in radians, counter-clockwise from the x axis.
    double startAngle;
    double endAngle;
    double radius;
};
// Test listings name the case, not its bytes.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcCommandTest : public DrawingCommandsTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcCommandTest, RunsCounterClockwise)
{
    run(GetParam().script);
    const auto arcs = entities<OdDbArc>();
    ASSERT_EQ(arcs.size(), 1u);
    // The centre is not part of a case, so a new case must be an arc about the origin.
    EXPECT_TRUE(arcs[0]->center().isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_NEAR(arcs[0]->radius(), GetParam().radius, 1e-12);
    EXPECT_NEAR(arcs[0]->startAngle(), GetParam().startAngle, 1e-12);
    EXPECT_NEAR(arcs[0]->endAngle(), GetParam().endAngle, 1e-12);
}

// The right turn is given clockwise, from -2,0 to 2,0, yet is stored from 0 to pi like the left
// turn, with its ends swapped. In StartCenterEnd the end 0,5 lies off the circle and only its
// direction counts: angle pi/2, while the radius stays 2 from the start point. An end on the
// positive x axis is expected as 0, not 2 pi.
INSTANTIATE_TEST_SUITE_P(
    Forms, ArcCommandTest,
    ::testing::Values(ArcCase{"ThreePointsLeftTurn", L"ARC 2,0 0,2 -2,0", 0.0, kPi, 2.0},
                      ArcCase{"ThreePointsRightTurn", L"ARC -2,0 0,2 2,0", 0.0, kPi, 2.0},
                      ArcCase{"StartCenterEnd", L"ARC 2,0 C 0,0 0,5", 0.0, kPi / 2, 2.0},
                      ArcCase{"StartEndCenter", L"ARC 0,2 E -2,0 0,0", kPi / 2, kPi, 2.0},
                      ArcCase{"CenterStartEnd", L"ARC C 0,0 0,-3 3,0", 3 * kPi / 2, 0.0, 3.0}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

// Lines, circles, arcs, polylines and points take THICKNESS, as the 2D
// solids and traces do: seen from aside they stand on it. None at 0.
TEST_F(DrawingCommandsTest, CurvesAndPointsTakeTheThickness)
{
    // The pass with 0 comes second, so it also shows that the thickness of 5 does not linger.
    for (const double thickness : {5.0, 0.0}) {
        SCOPED_TRACE(thickness);
        // ERASE ALL clears the pass before, or the count of 5 below would not hold. The joined
        // string is a temporary that lives until run returns, so its c_str stays valid for the
        // call.
        run((L"ERASE ALL\n\nSETVAR THICKNESS " + std::to_wstring(thickness) +
             L"\nLINE 0,0 10,0\n\nCIRCLE 20,0 3\nARC 30,0 35,5 40,0\nPLINE 50,0 60,0 60,5\n\nPOINT 70,0\n")
                .c_str());
        const auto lines = entities<OdDbLine>();
        const auto circles = entities<OdDbCircle>();
        const auto arcs = entities<OdDbArc>();
        const auto polylines = entities<OdDbPolyline>();
        const auto points = entities<OdDbPoint>();
        ASSERT_EQ(lines.size() + circles.size() + arcs.size() + polylines.size() + points.size(), 5u)
            << zarnToUtf8(transcript());
        // A sum of 5 could also come from two of one kind and none of another, and the lines below
        // read element 0 of each list.
        ASSERT_TRUE(!lines.empty() && !circles.empty() && !arcs.empty() && !polylines.empty() && !points.empty());
        EXPECT_EQ(lines[0]->thickness(), thickness);
        EXPECT_EQ(circles[0]->thickness(), thickness);
        EXPECT_EQ(arcs[0]->thickness(), thickness);
        EXPECT_EQ(polylines[0]->thickness(), thickness);
        EXPECT_EQ(points[0]->thickness(), thickness);
    }
}

TEST_F(DrawingCommandsTest, PlineMakesArcsTangentToTheLastSegment)
{
    // The arc leaves 5,0 eastwards and its chord to 5,5 points north, 90 degrees to the left. The
    // arc sweeps twice that, 180 degrees, and the bulge is the tangent of a quarter of the sweep:
    // tan 45 = 1. It is stored at vertex 1, where the segment starts; after L, the one from vertex
    // 2 is straight.
    run(L"PLINE 0,0 5,0 A 5,5 L 0,5 C");
    const auto polylines = entities<OdDbPolyline>();
    ASSERT_EQ(polylines.size(), 1u);
    const OdDbPolyline& polyline = *polylines[0];
    EXPECT_EQ(polyline.numVerts(), 4u);
    EXPECT_TRUE(polyline.isClosed());
    double bulge = 0.0;
    polyline.getBulgeAt(1, bulge);
    EXPECT_NEAR(bulge, 1.0, 1e-12) << "a half circle to the left, leaving eastwards";
    polyline.getBulgeAt(2, bulge);
    EXPECT_EQ(bulge, 0.0);
}

TEST_F(DrawingCommandsTest, PlineClosesWithAnArcAndUndoesVertices)
{
    // U drops 9,9, leaving 0,0, 4,0 and 4,4. The half circle to 4,4 ends heading west; the chord
    // back to 0,0 points 45 degrees further left, so the closing arc sweeps 90 degrees and its
    // bulge is tan 22.5, or tan(pi/8).
    run(L"PLINE 0,0 4,0 9,9 U A 4,4 C");
    const auto polylines = entities<OdDbPolyline>();
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]->numVerts(), 3u);
    EXPECT_TRUE(polylines[0]->isClosed());
    double bulge = 0.0;
    polylines[0]->getBulgeAt(2, bulge);
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12) << "leaving westwards, a quarter turn back to the start";
}

TEST_F(DrawingCommandsTest, PlineRefusesAnArcThatTurnsBackOnItself)
{
    // From 4,0, heading east, the point 0,0 lies straight behind: the sweep would be 360 degrees,
    // for which no finite bulge exists. The command asks again and takes 4,4, which makes the
    // third vertex.
    run(L"PLINE 0,0 4,0 A 0,0 4,4 \n");
    EXPECT_TRUE(printed(L"\nThe arc cannot turn back on itself."));
    const auto polylines = entities<OdDbPolyline>();
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]->numVerts(), 3u);
}

TEST_F(DrawingCommandsTest, EraseTakesTheSelectionButNotLockedObjects)
{
    addLayer(L"Locked", false, false, true);
    addLine(0, 3, 2, 3, L"Locked");
    // The window holds the new line, the circle and the locked line at y = 3. The two that can be
    // erased are counted as found, and the locked one is reported apart.
    run(L"LINE 0,0 2,0 \nCIRCLE 1,1 0.5\nERASE W -1,-1 3,4\n\n");
    EXPECT_TRUE(entities<OdDbCircle>().empty());
    ASSERT_EQ(entities<OdDbLine>().size(), 1u);
    EXPECT_EQ(entities<OdDbLine>()[0]->layer(), OdString(L"Locked"));
    EXPECT_TRUE(printed(L"\n2 found\n1 was on a locked layer."));
}

// REGION makes a region of each closed loop; DELOBJ decides whether the
// curves that made one stay.
TEST_F(DrawingCommandsTest, RegionTurnsClosedLoopsIntoRegions)
{
    struct Case {
        short delobj;
        bool curvesStay;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.delobj);
        run(c.delobj ? L"SETVAR DELOBJ 1\n" : L"SETVAR DELOBJ 0\n");
        run(L"PLINE 0,0 10,0 10,10 0,10 C\nCIRCLE 30,0 1\nLINE 50,0 60,0 \nREGION ALL\n\n");
        {
            // This block ends before the open-object check below, because the pointers in regions
            // keep their objects open.
            const auto regions = entities<OdDbRegion>();
            ASSERT_EQ(regions.size(), 2u);
            // Summed, so the order of the regions does not matter: the square gives 10 x 10 = 100
            // and the circle of radius 1 gives pi.
            double areas = 0.0;
            for (const auto& region : regions) {
                double area = 0.0;
                ASSERT_EQ(region->getArea(area), eOk);
                areas += area;
            }
            EXPECT_NEAR(areas, 100.0 + kPi, 1e-9);
        }
        EXPECT_TRUE(printed(L"\n2 loops extracted.\n2 Regions created."));
        EXPECT_EQ(entities<OdDbPolyline>().size(), c.curvesStay ? 1u : 0u);
        EXPECT_EQ(entities<OdDbCircle>().size(), c.curvesStay ? 1u : 0u);
        EXPECT_EQ(entities<OdDbLine>().size(), 1u) << "an open line makes no region and stays";
        EXPECT_EQ(database()->numOpenObjects(), 0);
        // Clears the regions and whatever curves stayed, since the second case counts from an
        // empty drawing.
        run(L"ERASE ALL\n\n");
    }
}

TEST_F(DrawingCommandsTest, EraseAndListUseThePickFirstSet)
{
    const OdDbObjectId line = addLine(0, 0, 1, 0);
    addLine(0, 1, 1, 1);
    AdsName name = {0, 0};
    AdsName ss = {0, 0};
    oddbGetAdsName(name, line);
    kvedSSAdd(name, nullptr, ss);
    // The pick-first set does not depend on ss afterwards: ss is freed at once, and ERASE still
    // finds the line.
    kvedSSSetFirst(ss, nullptr);
    kvedSSFree(ss);
    run(L"ERASE");
    // Two lines were drawn and only the one picked beforehand is gone, without a prompt for
    // objects.
    EXPECT_EQ(entities<OdDbLine>().size(), 1u);
    EXPECT_FALSE(printed(L"Select objects"));
    EXPECT_EQ(gSSGet()->pickFirst().length(), 0) << "used up";
}

TEST_F(DrawingCommandsTest, ListTellsClassLayerHandleAndExtents)
{
    addLayer(L"Walls");
    const OdDbObjectId line = addLine(1, 2, 4, 6, L"Walls");
    run(L"LIST L\n\n");
    // The handle depends on what the drawing already holds, so the expected text takes it from the
    // object. The length of 5 comes from steps of 3 in x and 4 in y.
    OdDbObjectPtr object = line.openObject();
    const std::wstring handle = object->handle().ascii().c_str();
    object.release();
    EXPECT_TRUE(printed(L"\n                  LINE       Layer: \"Walls\""
                        L"\n                             Space: Model space"
                        L"\n                    Handle = " + handle +
                        L"\n         extents min X=1.0000  Y=2.0000  Z=0.0000"
                        L"\n                 max X=4.0000  Y=6.0000  Z=0.0000"
                        L"\n         from point, X=1.0000  Y=2.0000  Z=0.0000"
                        L"\n           to point, X=4.0000  Y=6.0000  Z=0.0000"
                        L"\n            Length = 5.0000"))
        << transcript().c_str();
}

TEST_F(DrawingCommandsTest, ListShowsAPolygonMeshsSizesAndClosedFlags)
{
    {
        OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
        mesh->setMSize(2);
        mesh->setNSize(3);
        mesh->makeNClosed();
        // Vertices go in with N running fastest, three for the first M and then three for the
        // second, to match the sizes set above.
        for (int m = 0; m < 2; ++m)
            for (int n = 0; n < 3; ++n)
                mesh->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(n, m, 0)));
        append(mesh);
    }
    run(L"LIST L\n\n");
    EXPECT_TRUE(printed(L"\n                  POLYLINE   Layer: \"0\""));
    EXPECT_TRUE(printed(L"\n             M size: 2"
                        L"\n             N size: 3"
                        L"\n                  M: Open"
                        L"\n                  N: Closed"))
        << transcript().c_str();
}

// Another program's body: the volume where its faces close (the box 10 x 6
// x 4 with an edge rounded to radius 1), else the area alone (half a
// sphere of radius 2).
TEST_F(DrawingCommandsTest, ListShowsABodysVolumeWhereItIsClosed)
{
    struct Case {
        const char* file;
        const wchar_t* volume;  // null where none is told
        const wchar_t* area;
    };
    // The box's 240 loses 4 x (1 - pi/4) along the rounded edge of length 4, which leaves
    // 239.1416. Its area of 248 loses 8 of flat face and twice (1 - pi/4) at the ends and gains 2
    // pi of rounding: 245.8540. The half sphere has 2 pi x 4 = 25.1327.
    const Case cases[] = {{"ezdxf_acis_splines.dxf", L"239.1416", L"245.8540"},
                          {"ezdxf_acis_sheets.dxf", nullptr, L"25.1327"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(
            OdString((std::string(ZARN_FOREIGN_FIXTURES "/") + test.file).c_str()));
        OdDbEntityPtr copy;
        OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
            if (OdDbBody::cast(it->entity().get()))
                copy = OdDbEntity::cast(it->entity()->clone().get());
        // Let go here, so that the drawing read from the file has nothing open at the check that
        // ends the loop.
        model.release();
        ASSERT_FALSE(copy.isNull());
        // Its layer and the like were the other drawing's.
        copy->setDatabaseDefaults(database());
        append(copy);
        copy.release();
        run(L"LIST L\n\n");
        const std::wstring listed = transcript().c_str();
        // Searched from the end, because the transcript still holds the listing of the case
        // before.
        const size_t at = listed.rfind(L"BODY");
        ASSERT_NE(at, std::wstring::npos) << listed;
        const std::wstring tail = listed.substr(at);
        const size_t volume = tail.find(L"Volume:");
        // Compares two truths: the label must be missing exactly where no volume is expected. The
        // figure is then looked for only from its label onwards.
        EXPECT_EQ(volume == std::wstring::npos, test.volume == nullptr) << tail;
        if (test.volume && volume != std::wstring::npos) {
            EXPECT_NE(tail.find(test.volume, volume), std::wstring::npos) << tail;
        }
        const size_t area = tail.find(L"Area:");
        ASSERT_NE(area, std::wstring::npos) << tail;
        EXPECT_NE(tail.find(test.area, area), std::wstring::npos) << tail;
        EXPECT_EQ(read->numOpenObjects(), 0);
    }
}

TEST_F(DrawingCommandsTest, ListKeepsABlankAfterALongTypeName)
{
    // The type name normally fills a column of 11, as in LINE with seven blanks. ARC_DIMENSION has
    // 13 characters, so one blank must still part it from the layer.
    append(OdDbArcDimension::createObject());
    run(L"LIST L\n\n");
    EXPECT_TRUE(printed(L"\n                  ARC_DIMENSION Layer: \"0\"")) << transcript().c_str();
}

TEST_F(DrawingCommandsTest, ListShowsAHelixsRadiiTurnsAndHeights)
{
    {
        OdDbHelixPtr helix = OdDbHelix::createObject();
        ASSERT_EQ(helix->setBaseRadius(5), eOk);
        ASSERT_EQ(helix->setTopRadius(2), eOk);
        ASSERT_EQ(helix->setTurns(4), eOk);
        // The height listed below is derived from this: 4 turns of 2.5 make 10.
        ASSERT_EQ(helix->setTurnHeight(2.5), eOk);
        append(helix);
    }
    run(L"LIST L\n\n");
    EXPECT_TRUE(printed(L"\n                  HELIX      Layer: \"0\""));
    EXPECT_TRUE(printed(L"\n        Base radius: 5.0000"
                        L"\n         Top radius: 2.0000"
                        L"\n              Turns: 4.0000"
                        L"\n        Turn height: 2.5000"
                        L"\n             Height: 10.0000"))
        << transcript().c_str();
}

// A class without a printer of its own (an ellipse) takes its base class's.
TEST_F(DrawingCommandsTest, ListTakesDetailsOfOtherClassesFromTheirPrinter)
{
    {
        OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
        ASSERT_EQ(ellipse->set(OdGePoint3d(5, 5, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5), eOk);
        append(ellipse);
    }
    // Registered for the base class OdDbEntity; the ellipse reaches it because it has no printer
    // of its own.
    zarnSetListDetail(OdDbEntity::desc(), [](const OdDbEntity&) { kvedPrompt(L"\n   an entity"); });
    run(L"LIST L\n\n");
    // Taken off before the checks, so that a fatal one added later could not leave it registered.
    zarnSetListDetail(OdDbEntity::desc(), nullptr);
    EXPECT_TRUE(printed(L"\n                  ELLIPSE    Layer: \"0\"")) << transcript().c_str();
    EXPECT_TRUE(printed(L"\n   an entity"));
}

// The zarn program itself on a script that draws, selects, lists and erases.
TEST(ZarnDrawingScriptTest, DrawsListsByWindowAndErases)
{
    const std::string dir = zarnTestTempDir() + "/ZarnDrawingScript";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    // The window 0,0 to 13,8 holds both lines and the first circle, which spans 8 to 12 by 3 to 7,
    // so 3 are found; the circle at 20,20 lies outside. The crossing box 4,0 to 6,2 meets both
    // lines near their shared corner 5,1, so 2 go, and LIST ALL finds the two circles.
    ASSERT_TRUE(zarnWriteFile(dir + "/draw.scr",
                              "LINE 1,1 5,1 5,4\n\n"
                              "CIRCLE 10,5 2\n"
                              "CIRCLE 20,20 1\n"
                              "LIST W 0,0 13,8\n\n"
                              "ERASE C 4,0 6,2\n\n"
                              "LIST ALL\n\n"));
    // The variable is set for this one process, which gets a registry file of its own in the
    // test's directory. The quotes keep paths with blanks whole.
    const std::string command = "ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' --modules '' '" + dir + "/draw.scr' >'" + dir + "/stdout'";
    const int status = std::system(command.c_str());
    // The exit code below has a meaning only if the process ended by itself.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = zarnReadFile(dir + "/stdout");
    EXPECT_NE(out.find("Specify opposite corner: 13,8\n3 found\n"), std::string::npos) << out;
    EXPECT_NE(out.find("            Length = 4.0000\n"), std::string::npos);
    EXPECT_NE(out.find("      center point, X=10.0000  Y=5.0000  Z=0.0000\n"), std::string::npos);
    EXPECT_NE(out.find("Specify opposite corner: 6,2\n2 found\n"), std::string::npos) << "both lines touch it";
    const size_t lastList = out.rfind("Command: LIST");
    ASSERT_NE(lastList, std::string::npos);
    // Only the last listing counts here, since the earlier output names the lines that were still
    // there.
    const std::string listed = out.substr(lastList);
    EXPECT_EQ(listed.find("LINE"), std::string::npos) << "the lines are erased";
    EXPECT_NE(listed.find("ALL\n2 found\n"), std::string::npos) << listed;
}

}  // namespace
