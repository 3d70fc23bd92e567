// The outlines selection keeps between queries: every query finds what a
// full trace of the drawing finds, and a kept outline follows its entity
// through changes, erasing, undo and the variables that shape it.
#include "SelectionTestSupport.h"

#include "selection/EntityOutline.h"
#include "selection/SelectionSceneCache.h"

#include <host/Coordinates.h>
#include <host/Views.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbText.h>
#include <drawing/DbSweepOptions.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace {

using zarn::host::Outline;
using zarn::host::OutlinePiece;
using zarn::host::ScreenPolygon;
using zarn::host::ScreenRect;

// Queries go through kvedSSGet, so the cache is exercised the way a caller meets it, while the
// counters read from SelectionSceneCache show how much work a query caused.
class SceneCacheTest : public SelectionTest {
protected:
    // The points are untyped: a pick or window passes arrays of three doubles, a polygon or fence
    // passes a resbuf list as pt1. The result code is not looked at, because a query that finds
    // nothing is expected to come back as an empty vector. The set is freed here, after its
    // members have been copied out.
    std::vector<OdDbObjectId> select(const wchar_t* mode, const void* pt1 = nullptr, const void* pt2 = nullptr)
    {
        AdsName ss = {0, 0};
        kvedSSGet(mode, pt1, pt2, nullptr, ss);
        std::vector<OdDbObjectId> ids = members(ss);
        kvedSSFree(ss);
        return ids;
    }
    std::vector<OdDbObjectId> pickAt(double x, double y, double z = 0.0)
    {
        const double point[3] = {x, y, z};
        return select(L"_", point);
    }
    // Running totals: tests take a value first and compare the difference, since earlier queries
    // have already counted.
    static std::uint64_t tracings() { return zarn::host::SelectionSceneCache::of(database()).tracings(); }
    static std::uint64_t gridBuilds() { return zarn::host::SelectionSceneCache::of(database()).gridBuilds(); }

    static OdDbObjectId addCylinder(double x, double y, double radius, double height)
    {
        OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
        OdDbSweepOptions options;
        solid->createExtrudedSolid(makeCircle(x, y, radius).get(), OdGeVector3d(0, 0, height), options);
        return append(solid);
    }
    static OdDbObjectId addText(double x, double y, const wchar_t* text)
    {
        OdDbTextPtr label = OdDbText::createObject();
        label->setPosition(OdGePoint3d(x, y, 0));
        label->setHeight(1.0);
        label->setTextString(text);
        return append(label);
    }
    // The entity is closed when the pointer goes out of scope at the end, so the change is
    // complete before the caller's next query. A failed ASSERT leaves only this helper, not the
    // test that called it.
    static void moveBy(const OdDbObjectId& id, double dx, double dy)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
        ASSERT_FALSE(entity.isNull());
        ASSERT_EQ(entity->transformBy(OdGeMatrix3d::translation(OdGeVector3d(dx, dy, 0))), eOk);
    }
    // With erasing false it brings the entity back. That is why the object is opened with the flag
    // that admits erased ones; without it the second call could not reach the entity.
    static void erase(const OdDbObjectId& id, bool erasing = true)
    {
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite, true);
        ASSERT_FALSE(object.isNull());
        ASSERT_EQ(object->erase(erasing), eOk);
    }
};

// A drawing of many kinds of entities, spread wide enough that the grid
// has many cells, and the queries of a table against it.
struct QueryCase {
    const char* name;
    const wchar_t* mode;   // "_W", "_C", "_" (pick), "_WP", "_CP", "_F"
    std::vector<OdGePoint3d> points;
    // Whether the full trace should find anything. It keeps a misplaced query from passing merely
    // because both sides came back empty.
    bool findsSome = true;
};
// Found by GoogleTest through argument lookup, so a failing case is shown by its name and not as
// raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface and not TestWithParam, because the test base class already comes in
// through SceneCacheTest and must not be inherited twice.
class SceneCacheQueryTest : public SceneCacheTest, public ::testing::WithParamInterface<QueryCase> {
protected:
    void SetUp() override
    {
        SceneCacheTest::SetUp();
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const double x = i * 10.0;
                const double y = j * 10.0;
                // The kind changes along the diagonals, so neighbouring cells differ. For i = 2, j
                // = 0 the sum is 2: a cylinder centred on (22, 2) with radius 1.5, whose edge
                // passes through (23.5, 2), the point PickOnACylinderEdge uses.
                switch ((i + j) % 5) {
                case 0: addLine(x, y, x + 4, y + 3); break;
                case 1: addCircle(x + 2, y + 2, 2); break;
                case 2: addCylinder(x + 2, y + 2, 1.5, 3); break;
                case 3: addText(x, y, L"AB"); break;
                default: {
                    OdDbObjectId inner;
                    // Every block needs a name of its own: j stays below 12, so i * 12 + j is
                    // different for each cell.
                    addBlockReference((L"B" + std::to_wstring(i * 12 + j)).c_str(), OdGePoint3d(x, y, 0), inner);
                }
                }
            }
        // Appended after the cells, so it lies on top where it meets one. At (50, 50) a cell's
        // line starts as well, and the pick there has to choose between the two.
        addLine(-5, -5, 125, 125);   // wide: across every cell
        addLine(0, 60, 120, 60);
    }

    // What a full trace of every entity finds: the oracle.
    std::vector<OdDbObjectId> traced(const QueryCase& query)
    {
        KvApDocument* document = kvDocManagerPtr()->curDocument();
        const OdGeMatrix3d toScreen = jwtfWcs2Dcs(document);
        // Drawing units per pixel: the view's height divided by the screen's height in pixels.
        // PICKBOX is in pixels, so the product is half the side of the pick box in drawing units.
        const double pixel = zarnCurrentView(document).height / kZarnScreenHeight;
        const double halfBox = shortVar(L"PICKBOX") * pixel;
        // The larger of the two keeps the tolerance above zero when PICKBOX is 0. With PICKBOX 3
        // it is three quarters of a pixel, with 0 a quarter of one.
        const zarn::host::WireframeDetail wireframe{shortVar(L"ISOLINES"), std::max(halfBox, pixel) / 4};
        // Outlines are compared in screen coordinates, so the query points go through the same
        // transform as the entities and lose their depth.
        ScreenPolygon points;
        for (const OdGePoint3d& point : query.points) {
            const OdGePoint3d onScreen = toScreen * point;
            points.push_back({onScreen.x, onScreen.y});
        }
        std::vector<OdDbObjectId> found;
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().openObject().get());
        // Erased entities are skipped and the rest come in drawing order, bottom to top. The
        // result for a pick relies on that order, and so does the comparison with the cache, which
        // is element by element.
        for (OdDbObjectIteratorPtr it = space->newIterator(true, true, true); !it->done(); it->step()) {
            OdDbEntityPtr entity = it->entity();
            std::vector<OutlinePiece> pieces;
            zarn::host::collectPieces(*entity, toScreen, wireframe, pieces);
            // The pieces are joined before testing because a window must hold the entire entity:
            // tested one by one, a single piece inside would look like a hit.
            Outline whole;
            for (const OutlinePiece& piece : pieces)
                whole.append(piece.outline);
            const std::wstring kind = query.mode;
            bool hit = false;
            // A pick is a small crossing box around the point. Windows ask for the whole outline
            // inside, crossings for any touch, and whatever mode is left is taken as a fence.
            if (kind == L"_")
                hit = zarn::host::touches(whole, ScreenRect::around(points[0], halfBox));
            else if (kind == L"_W")
                hit = zarn::host::isInside(whole, ScreenRect::fromCorners(points[0], points[1]));
            else if (kind == L"_C")
                hit = zarn::host::touches(whole, ScreenRect::fromCorners(points[0], points[1]));
            else if (kind == L"_WP")
                hit = zarn::host::isInside(whole, points);
            else if (kind == L"_CP")
                hit = zarn::host::touches(whole, points);
            else
                hit = zarn::host::crossesFence(whole, points);
            if (hit)
                found.push_back(entity->objectId());
        }
        // A pick yields one entity, so only the last hit is kept; the other modes return every
        // hit.
        if (mode(query) == L"_" && found.size() > 1)
            found.erase(found.begin(), found.end() - 1);   // the topmost
        return found;
    }
    static std::wstring mode(const QueryCase& query) { return query.mode; }

    // Puts the same query to kvedSSGet, giving the points in the form the mode takes: one array,
    // two arrays, or a linked list for polygons and fences.
    std::vector<OdDbObjectId> cached(const QueryCase& query)
    {
        const std::wstring mode = query.mode;
        if (mode == L"_")
            return select(L"_", asArray(query.points[0]).data());
        if (mode == L"_W" || mode == L"_C")
            return select(query.mode, asArray(query.points[0]).data(), asArray(query.points[1]).data());
        resbuf* list = nullptr;
        // tail is the address of the link to fill next: first list itself, then the rbnext of the
        // newest node. The points thus stay in order without a special case for the first one.
        resbuf** tail = &list;
        for (const OdGePoint3d& point : query.points) {
            *tail = odutNewRb(RT3DPOINT);
            (*tail)->resval.rpoint[0] = point.x;
            (*tail)->resval.rpoint[1] = point.y;
            (*tail)->resval.rpoint[2] = point.z;
            tail = &(*tail)->rbnext;
        }
        std::vector<OdDbObjectId> found = select(query.mode, list);
        // The list belongs to this function, so it is released here, once the query has finished
        // reading it.
        odutRelRb(list);
        return found;
    }
    // Returns by value. Callers pass data() of the temporary straight into select, which is sound
    // because the temporary lives until the end of that full expression; a pointer stored for
    // later would dangle.
    static std::array<double, 3> asArray(const OdGePoint3d& point) { return {point.x, point.y, point.z}; }
};

TEST_P(SceneCacheQueryTest, FindsWhatAFullTraceFinds)
{
    const QueryCase& query = GetParam();
    const std::vector<OdDbObjectId> expected = traced(query);
    // Compares the oracle with the table first, so a wrong query point shows up as such and not as
    // agreement on nothing.
    EXPECT_EQ(!expected.empty(), query.findsSome) << expected.size() << " found";
    EXPECT_EQ(cached(query), expected);
    EXPECT_EQ(cached(query), expected) << "asked again, from what was kept";

    // Seen from another side the kept outlines no longer hold.
    KvViewState view = zarnCurrentView();
    // Starts from the current view, so settings not named here stay as they were. The direction is
    // oblique, which moves outlines on screen and brings heights into play.
    view.direction = OdGeVector3d(1, -1, 1);
    view.target = OdGePoint3d(60, 60, 0);
    view.center = OdGePoint2d(0, 0);
    view.height = 200;
    ASSERT_TRUE(zarnSetCurrentView(view));
    // Traced afresh, since expected belongs to the first view. findsSome is not consulted here:
    // the table's points were chosen for the view from above.
    EXPECT_EQ(cached(query), traced(query)) << "in another view";
}

// The points follow from the layout in SetUp. The cell line from (0, 0) to (4, 3) has its middle
// at (2, 1.5); the circle centred on (12, 2) with radius 2 passes through (14, 2); (7, 2) lies in
// the gap between them. CrossingOverAll gives its corners in reverse, so the order of corners must
// not matter.
INSTANTIATE_TEST_SUITE_P(
    Queries, SceneCacheQueryTest,
    ::testing::Values(
        QueryCase{"PickOnALine", L"_", {{2, 1.5, 0}}}, QueryCase{"PickOnACircle", L"_", {{14, 2, 0}}},
        QueryCase{"PickOnACylinderEdge", L"_", {{23.5, 2, 0}}}, QueryCase{"PickInEmptySpace", L"_", {{7, 2, 0}}, false},
        QueryCase{"PickOnTheWideLine", L"_", {{50, 50, 0}}}, QueryCase{"PickOnAText", L"_", {{30, 0.5, 0}}},
        QueryCase{"PickOnABlockLine", L"_", {{40.5, 0, 0}}},
        QueryCase{"SmallWindow", L"_W", {{-1, -1, 0}, {15, 15, 0}}},
        QueryCase{"SmallCrossing", L"_C", {{3, 3, 0}, {25, 12, 0}}},
        QueryCase{"WindowOverAll", L"_W", {{-10, -10, 0}, {130, 130, 0}}},
        QueryCase{"CrossingOverAll", L"_C", {{130, 130, 0}, {-10, -10, 0}}},
        QueryCase{"ThinCrossing", L"_C", {{0, 59, 0}, {120, 61, 0}}},
        QueryCase{"WindowPolygon", L"_WP", {{-1, -1, 0}, {40, -1, 0}, {-1, 40, 0}}},
        QueryCase{"CrossingPolygon", L"_CP", {{5, 5, 0}, {45, 5, 0}, {5, 45, 0}}},
        QueryCase{"Fence", L"_F", {{1, 0, 0}, {1, 50, 0}, {33, 50, 0}, {33, 0, 0}}}));

TEST_F(SceneCacheTest, AnOutlineIsTracedAgainOnlyWhenItsEntityChanges)
{
    const OdDbObjectId below = addLine(0, 0, 10, 0);
    const OdDbObjectId moved = addLine(0, 5, 10, 5);
    // Bystanders far from the picks: were they traced again too, the count would rise by far more
    // than one.
    for (int i = 0; i < 50; ++i)
        addCircle(20 + i * 3, 20, 1);
    EXPECT_EQ(pickAt(5, 5), std::vector<OdDbObjectId>{moved});
    // Taken after the first pick, which has to trace what is new. The next pick is elsewhere and
    // still adds nothing, so the lower line was traced already.
    const std::uint64_t traced = tracings();
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{below});
    EXPECT_EQ(tracings(), traced) << "nothing changed, nothing traced";

    moveBy(moved, 0, -5);   // now on top of the other line
    EXPECT_EQ(pickAt(5, 5), std::vector<OdDbObjectId>{}) << "no stale outline left where it was";
    // Both lines now run along y = 0. The moved one was appended later, so it is the upper one and
    // wins the pick.
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{moved});
    EXPECT_EQ(tracings(), traced + 1) << "only the changed entity traced again";

    // Erasing uncovers the lower line, and bringing the entity back must put it on top again, not
    // merely back in the drawing.
    erase(moved);
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{below});
    erase(moved, false);
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{moved});
}

// Commands that add entities and erase others (LOFT adds its sections, a
// preview it erases and its result, then erases the sections) leave the
// grid as it is: erased entities are filed nowhere, and the grid is laid
// out again only as the drawing doubles.
TEST_F(SceneCacheTest, TheGridIsLaidOutAgainOnlyAsTheDrawingGrows)
{
    for (int i = 0; i < 100; ++i)
        addCircle(i * 3.0, -20, 1);
    // This pick makes the cache lay out its first grid, so the count taken next starts from a grid
    // that covers the 100 circles.
    EXPECT_EQ(pickAt(1, -20).size(), 1u);
    const std::uint64_t laidOut = gridBuilds();
    // Declared outside the loop because the last round's line is used afterwards. Round 199 gives
    // x = 190 and y = 90, so that line runs along y = 91 with its middle at (192, 91).
    OdDbObjectId result;
    for (int round = 0; round < 200; ++round) {
        const double x = (round % 20) * 10.0, y = (round / 20) * 10.0;
        const OdDbObjectId first = addLine(x, y, x + 4, y);
        const OdDbObjectId second = addLine(x, y + 2, x + 4, y + 2);
        const OdDbObjectId preview = addLine(x, y + 1, x + 4, y + 1);
        erase(preview);
        // Lies exactly where the erased preview was, so the pick below must return this id and not
        // the old one.
        result = addLine(x, y + 1, x + 4, y + 1);
        erase(first);
        erase(second);
        ASSERT_EQ(pickAt(x + 2, y + 1), std::vector<OdDbObjectId>{result}) << round;
        // The erased first line ran through this point; an entry left behind for it would be found
        // here.
        ASSERT_TRUE(pickAt(x + 2, y).empty()) << round;
    }
    // 900 entries from 100: laid out at 200, 400 and 800.
    EXPECT_LE(gridBuilds() - laidOut, 3u);
    erase(result);
    EXPECT_TRUE(pickAt(192, 91).empty());
    erase(result, false);
    EXPECT_EQ(pickAt(192, 91), std::vector<OdDbObjectId>{result}) << "unerased, found again";
}

// A solid's edges and isolines are traced only when a query comes near
// it: a command that makes solids and picks elsewhere traces none of them.
TEST_F(SceneCacheTest, ASolidIsTracedWhenAQueryComesNearIt)
{
    const OdDbObjectId line = addLine(0, 0, 10, 0);
    // Fills the cache before the solids exist, so they reach it as later appends.
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{line});
    std::vector<OdDbObjectId> solids;
    for (int i = 0; i < 20; ++i)
        solids.push_back(addCylinder(40 + i * 10, 40, 2, 3));
    // No query has run since the solids were added, so any tracing of them would show in the next
    // difference.
    const std::uint64_t traced = tracings();
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{line});
    EXPECT_EQ(tracings(), traced) << "no solid traced for a pick far from them";
    EXPECT_EQ(pickAt(42, 40), std::vector<OdDbObjectId>{solids.front()});
    EXPECT_EQ(tracings(), traced + 1) << "the one the pick came near";
    // The crossing spans x from 75 to 105. Cylinders stand every 10 units from x = 40 with radius
    // 2, so those at 80, 90 and 100 are touched, numbers 4 to 6, while the one at 70 ends at 72
    // and the one at 110 begins at 108.
    EXPECT_EQ(select(L"_C", std::array<double, 3>{75, 37, 0}.data(), std::array<double, 3>{105, 43, 0}.data()),
              (std::vector<OdDbObjectId>{solids[4], solids[5], solids[6]}));
    // Changes a solid that has been traced already: its old place must come up empty and the new
    // one, 100 units up, must find it.
    moveBy(solids.front(), 0, 100);
    EXPECT_TRUE(pickAt(42, 40).empty()) << "moved away";
    EXPECT_EQ(pickAt(42, 140), std::vector<OdDbObjectId>{solids.front()});
}

// A smoothed mesh is placed by the box of its own vertices, which holds
// its subdivision: a window holding that box takes it without subdividing
// it, and a window that cuts the box finds what the subdivided mesh gives.
TEST_F(SceneCacheTest, AWindowHoldingSmoothedMeshesTakesThemUnsubdivided)
{
    std::vector<OdDbObjectId> meshes;
    for (int i = 0; i < 3; ++i) {
        OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
        // The radius is 5 and the centres are 20 apart, so the first two span x from -5 to 25 and
        // fit the window from -6 to 26. The third starts near 35 and stays out.
        ASSERT_EQ(mesh->setSphere(5, 8, 6, 3), eOk);
        mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(20.0 * i, 0, 0)));
        meshes.push_back(append(mesh));
    }
    // Both counters are read after the meshes are appended, so only work done by the window query
    // can change them.
    const std::uint64_t subdivided = oddbMeshSubdivisions();
    const std::uint64_t traced = tracings();
    EXPECT_EQ(select(L"_W", std::array<double, 3>{-6, -6, 0}.data(), std::array<double, 3>{26, 6, 0}.data()),
              (std::vector<OdDbObjectId>{meshes[0], meshes[1]}));
    EXPECT_EQ(oddbMeshSubdivisions(), subdivided) << "the window held both boxes";
    EXPECT_EQ(tracings(), traced);
    // The smoothed sphere lies within a radius of 5, its vertices' box
    // reaches 5: a window of 4.99 holds the sphere's box but not theirs.
    OdGeExtents3d smoothed;
    {
        // The inner block closes the mesh before the next query runs.
        OdDbSubDMeshPtr mesh = meshes[2].safeOpenObject();
        ASSERT_EQ(mesh->getGeomExtents(smoothed), eOk);
    }
    // Checks the premise of the last query: the third mesh is centred on x = 40, so its vertices
    // reach 45. If the smoothed mesh reached as far, no window could hold one and cut the other.
    ASSERT_LT(smoothed.maxPoint().x, 44.99) << "the subdivision shrinks inside its vertices";
    // Read from y, where the centre is 0, so the maximum is itself the half width; the same reach
    // is then used around 40 in x. The small margin keeps the outline off the window's edge.
    const double reach = smoothed.maxPoint().y + 1e-3;
    EXPECT_EQ(select(L"_W", std::array<double, 3>{40 - reach, -reach, 0}.data(),
                     std::array<double, 3>{40 + reach, reach, 0}.data()),
              std::vector<OdDbObjectId>{meshes[2]})
        << "a window holding the smoothed mesh but not its vertices";
}

TEST_F(SceneCacheTest, AnEntityOpenForWriteIsFoundOnceClosed)
{
    const OdDbObjectId line = addLine(0, 0, 10, 0);
    {
        // The pointer holds the line open for write until the block ends, so the pick inside sees
        // an unfinished change. The new end at (10, 1) puts the middle at (5, 0.5), which is found
        // only after closing.
        OdDbLinePtr open = OdDbLine::cast(line.openObject(OdDb::kForWrite).get());
        open->setEndPoint(OdGePoint3d(10, 1, 0));
        EXPECT_TRUE(pickAt(5, 0.5).empty());
    }
    EXPECT_EQ(pickAt(5, 0.5), std::vector<OdDbObjectId>{line});
}

TEST_F(SceneCacheTest, UndoPutsTheOutlineBackWithItsEntity)
{
    const OdDbObjectId line = addLine(0, 0, 10, 0);
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{line});
    // The line is appended before the record starts, so undo moves it back but leaves it in the
    // drawing. The move and the second line fall within the record and are undone together.
    database()->startUndoRecord(L"MOVE");
    moveBy(line, 0, 5);
    const OdDbObjectId added = addLine(0, 8, 10, 8);
    // Picking before the undo makes the cache take in the moved outline and the added line, so
    // that there is something for the undo to invalidate.
    EXPECT_EQ(pickAt(5, 5), std::vector<OdDbObjectId>{line});
    EXPECT_EQ(pickAt(5, 8), std::vector<OdDbObjectId>{added});
    database()->undo();
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{line});
    EXPECT_TRUE(pickAt(5, 5).empty());
    EXPECT_TRUE(pickAt(5, 8).empty()) << "the line the undo took out is gone";
}

// Undo cuts the appends off the list; as many appended again after it
// (and more) are new entities at the same places, which the cache must
// take as such, not as the ones it saw there.
TEST_F(SceneCacheTest, AppendsAfterAnUndoThatCutTheListAreFollowed)
{
    const OdDbObjectId kept = addLine(0, 0, 10, 0);
    EXPECT_EQ(pickAt(5, 0), std::vector<OdDbObjectId>{kept});
    database()->startUndoRecord(L"LINE");
    const OdDbObjectId undone = addLine(0, 10, 10, 10);
    addLine(0, 20, 10, 20);
    // Makes the cache read all three entries. Undo then cuts the list to one, and three appends
    // bring it to four, so a longer list alone does not prove that the earlier entries still
    // stand.
    EXPECT_EQ(pickAt(5, 10), std::vector<OdDbObjectId>{undone});
    database()->undo();
    std::vector<OdDbObjectId> again;
    for (int i = 0; i < 3; ++i)
        again.push_back(addLine(0, 30 + 10 * i, 10, 30 + 10 * i));
    EXPECT_TRUE(pickAt(5, 10).empty()) << "the entity undo took out";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pickAt(5, 30 + 10 * i), std::vector<OdDbObjectId>{again[i]}) << i;
    // Looks at the entries directly, because picks alone would not reveal a leftover for an undone
    // line or an entity entered twice. The order has to be that of appending.
    std::vector<OdDbObjectId> listed;
    for (const auto* entry : zarn::host::SelectionSceneCache::of(database()).all())
        listed.push_back(entry->id);
    EXPECT_EQ(listed, (std::vector<OdDbObjectId>{kept, again[0], again[1], again[2]}));
}

// Between two commands the cache reads only what they appended, and keeps
// no share of the space's list that would make the next append copy it.
TEST_F(SceneCacheTest, AnAppendIsReadAloneAndCopiesNoList)
{
    for (int i = 0; i < 500; ++i)
        addLine(i * 3.0, -20, i * 3.0 + 1, -20);
    // Reads the 500 lines in one go, so the rounds below measure single appends only.
    EXPECT_EQ(pickAt(0.5, -20).size(), 1u);
    // Gives the address of the list's storage and whether it has room for one more. The array is
    // released on return; held on to, it would itself be a share that forces the next append to
    // copy.
    const auto listStorage = [] {
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::cast(database()->getModelSpaceId().openObject().get());
        const OdDbObjectIdArray ids = space->entityIds();
        return std::make_pair(static_cast<const void*>(ids.begin()), ids.physicalLength() > ids.length());
    };
    int unmovedAppends = 0;
    for (int round = 0; round < 20; ++round) {
        const auto [before, room] = listStorage();
        const std::uint64_t reads = zarn::host::SelectionSceneCache::of(database()).listReads();
        const OdDbObjectId line = addLine(round * 3.0, 10, round * 3.0 + 1, 10);
        // Without spare room the append has to move the list whatever the cache does, so only
        // rounds with room say anything about copying.
        if (room) {
            EXPECT_EQ(listStorage().first, before) << round << ": the list was copied to append";
            ++unmovedAppends;
        }
        ASSERT_EQ(pickAt(round * 3.0 + 0.5, 10), std::vector<OdDbObjectId>{line}) << round;
        // The count was taken before the append, so the difference covers the append and the pick:
        // one read, for the one new line.
        EXPECT_EQ(zarn::host::SelectionSceneCache::of(database()).listReads() - reads, 1u) << round;
    }
    // Makes sure the address check ran at least once; had no round found room, the loop would have
    // proved nothing about copying.
    EXPECT_GT(unmovedAppends, 0);
}

TEST_F(SceneCacheTest, ABlockReferenceFollowsAChangeInsideItsBlock)
{
    OdDbObjectId inner;
    const OdDbObjectId reference = addBlockReference(L"Door", OdGePoint3d(10, 10, 0), inner);
    EXPECT_EQ(pickAt(10.5, 10), std::vector<OdDbObjectId>{reference});
    // Only the line inside the block is opened and changed, not the reference. The reference's
    // kept outline must still be dropped, and the line then shows at y = 10 + 3 = 13.
    moveBy(inner, 0, 3);
    EXPECT_TRUE(pickAt(10.5, 10).empty());
    EXPECT_EQ(pickAt(10.5, 13), std::vector<OdDbObjectId>{reference});
}

TEST_F(SceneCacheTest, IsolinesShapeTheKeptOutlineOfASolid)
{
    const OdDbObjectId solid = addCylinder(0, 0, 1, 2);
    // Looks along +Y at the middle of the cylinder's height. Its outline then lies at x = -1 and 1
    // and at heights 0 and 2, so the point (0, -1, 1) is a full unit from any edge and only an
    // isoline can be hit there.
    KvViewState front = zarnCurrentView();
    front.direction = OdGeVector3d(0, -1, 0);
    front.target = OdGePoint3d(0, 0, 1);
    front.center = OdGePoint2d(0, 0);
    ASSERT_TRUE(zarnSetCurrentView(front));
    // The isolines a quarter turn from +X run up its middle.
    setShortVar(L"ISOLINES", 4);
    EXPECT_EQ(pickAt(0, -1, 1), std::vector<OdDbObjectId>{solid});
    // The solid itself is untouched, so the change of the variable alone must retire the kept
    // outline. Setting it back to 4 checks that the outline without isolines is not kept in turn.
    setShortVar(L"ISOLINES", 0);
    EXPECT_TRUE(pickAt(0, -1, 1).empty());
    setShortVar(L"ISOLINES", 4);
    EXPECT_EQ(pickAt(0, -1, 1), std::vector<OdDbObjectId>{solid});
}

}  // namespace
