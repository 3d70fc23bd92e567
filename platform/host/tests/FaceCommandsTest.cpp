// SOLID, TRACE and 3DFACE: what they draw from the answers a user types,
// LIST's corners, and picks on their outlines.
#include "selection/SelectionTestSupport.h"

#include <drawing/DbFace.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>

#include <array>
#include <ostream>

namespace {

using Corners = std::array<OdGePoint3d, 4>;

// Adds script running and typed read-back of model space to the selection fixture, so that a test
// can check the stored geometry as well as the prompts printed.
class FaceCommandsTest : public SelectionTest {
protected:
    // A space or a newline ends an answer, so a newline straight after another one is a bare
    // Enter. The trailing newlines in the scripts are therefore counted: one too few leaves a
    // command still asking.
    static void run(const wchar_t* script)
    {
        input(script);
        zarnRunScript();
    }

    // The entities of model space of the class, in drawing order.
    template <class T>
    static std::vector<OdSmartPtr<T>> entities()
    {
        std::vector<OdSmartPtr<T>> found;
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().openObject().get());
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            // The cast gives null for an entity of another class, and that is the whole filter.
            // The pointers kept in the result hold their entities open until the vector goes.
            OdSmartPtr<T> entity = T::cast(it->entity().get());
            if (!entity.isNull())
                found.push_back(entity);
        }
        return found;
    }

    // Serves both solids and traces through their common base. Their points do not run round the
    // outline: 0-1 is one side and 2-3 the opposite side in the same direction, so the outline is
    // 0-1-3-2.
    static Corners cornersOf(const OdDbFilledQuad& quad)
    {
        Corners corners;
        for (OdUInt16 i = 0; i < 4; ++i)
            quad.getPointAt(i, corners[i]);
        return corners;
    }

    // Unlike a filled quad, a face keeps its vertices in order round the outline, 0-1-2-3, so the
    // expected corners of the two kinds are not interchangeable.
    static Corners cornersOf(const OdDbFace& face)
    {
        Corners corners;
        for (OdUInt16 i = 0; i < 4; ++i)
            face.getVertexAt(i, corners[i]);
        return corners;
    }
};

TEST_F(FaceCommandsTest, SolidGoesOnFromTheLastTwoCornersUntilEnterAtAThirdPoint)
{
    // The first newline only ends the answer 0,6. The second is Enter at the fourth point, which
    // closes a triangle, and the third is Enter at the next third point, which leaves the command.
    run(L"SOLID 0,0 4,0 0,3 4,3 0,6\n\n\n");
    const auto solids = entities<OdDbSolid>();
    ASSERT_EQ(solids.size(), 2u) << transcript().c_str();
    EXPECT_EQ(cornersOf(*solids[0]), (Corners{{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {4, 3, 0}}}));
    // The second solid starts from the first one's third and fourth corners, (0,3) and (4,3), in
    // that order. A triangle is stored with its third corner repeated as the fourth.
    EXPECT_EQ(cornersOf(*solids[1]), (Corners{{{0, 3, 0}, {4, 3, 0}, {0, 6, 0}, {0, 6, 0}}}))
        << "Enter at the fourth point makes a triangle";
    EXPECT_EQ(solids[0]->normal(), OdGeVector3d::kZAxis);
    EXPECT_EQ(transcript(), L"\nCommand: SOLID"
                            L"\nSpecify first point: 0,0"
                            L"\nSpecify second point: 4,0"
                            L"\nSpecify third point: 0,3"
                            L"\nSpecify fourth point or <exit>: 4,3"
                            L"\nSpecify third point or <exit>: 0,6"
                            L"\nSpecify fourth point or <exit>: "
                            L"\nSpecify third point or <exit>: "
                            L"\nCommand: ");
}

TEST_F(FaceCommandsTest, SolidAndTraceLieFlatAtTheFirstPointsElevationWithTheThickness)
{
    // Each point has a different Z, so a corner that kept its own would show. The solid must take
    // 2 from its first point and the trace 3.
    run(L"SETVAR THICKNESS 1.5\nSOLID 0,0,2 4,0,5 0,3,-1 4,3,7\n\nTRACE 1 0,0,3 2,0,9\n\n");
    const auto solids = entities<OdDbSolid>();
    const auto traces = entities<OdDbTrace>();
    ASSERT_EQ(solids.size(), 1u);
    ASSERT_EQ(traces.size(), 1u);
    for (const OdGePoint3d& corner : cornersOf(*solids[0]))
        EXPECT_EQ(corner.z, 2.0);
    for (const OdGePoint3d& corner : cornersOf(*traces[0]))
        EXPECT_EQ(corner.z, 3.0);
    EXPECT_EQ(solids[0]->thickness(), 1.5);
    EXPECT_EQ(traces[0]->thickness(), 1.5);
}

TEST_F(FaceCommandsTest, TraceMakesOneTraceASegmentAsWideAsTracewid)
{
    // Four points make three segments, but the last runs from 4,3 to 4,3. It has no direction to
    // set a width across, so two traces are left.
    run(L"TRACE 0.5 0,0 4,0 4,3 4,3\n\n");
    const auto traces = entities<OdDbTrace>();
    ASSERT_EQ(traces.size(), 2u) << "a segment of no length makes nothing";
    // Each end gives the corner to the right of the direction of travel, then the one to the left,
    // half the width away. Going along +X at width 0.5, the right side is y = -0.25; going along
    // +Y from (4,0), it is x = 4.25. The ends are cut square at the shared point, not mitred.
    EXPECT_EQ(cornersOf(*traces[0]), (Corners{{{0, -0.25, 0}, {0, 0.25, 0}, {4, -0.25, 0}, {4, 0.25, 0}}}));
    EXPECT_EQ(cornersOf(*traces[1]), (Corners{{{4.25, 0, 0}, {3.75, 0, 0}, {4.25, 3, 0}, {3.75, 3, 0}}}));
    EXPECT_TRUE(printed(L"\nCommand: TRACE\nSpecify trace width <0.0500>: 0.5\nSpecify start point: 0,0"
                        L"\nSpecify next point: 4,0\nSpecify next point: 4,3"));
    EXPECT_DOUBLE_EQ(realVar(L"TRACEWID"), 0.5);

    // Enter keeps the width; a negative one is asked again.
    run(L"TRACE\n\n10,0 11,0\n\nTRACE -1 0.2 20,0 21,0\n\n");
    EXPECT_TRUE(printed(L"\nSpecify trace width <0.5000>: \nSpecify start point: 10,0"));
    EXPECT_TRUE(printed(L"\nSpecify trace width <0.5000>: -1\nRequires a non-negative value.")) << transcript().c_str();
    // The list holds the first run's two traces as well, so the new ones are at 2 and 3. Corner 1
    // is the left side of the start, which shows half the width: 0.25 for the kept 0.5, and 0.1
    // for the 0.2 given after -1 was refused.
    const auto more = entities<OdDbTrace>();
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(cornersOf(*more[2])[1], OdGePoint3d(10, 0.25, 0));
    EXPECT_EQ(cornersOf(*more[3])[1], OdGePoint3d(20, 0.1, 0));
}

TEST_F(FaceCommandsTest, FaceTakesFourCornersOrThreeWithInvisibleEdges)
{
    run(L"3DFACE 0,0,0 4,0,0 I 4,3,1 0,3,1\n3DFACE I I 10,0 11,0 11,1\n\n3DFACE 20,0 21,0\n\n");
    const auto faces = entities<OdDbFace>();
    ASSERT_EQ(faces.size(), 2u) << "Enter at the third corner makes none";
    EXPECT_EQ(cornersOf(*faces[0]), (Corners{{{0, 0, 0}, {4, 0, 0}, {4, 3, 1}, {0, 3, 1}}}));
    EXPECT_EQ(cornersOf(*faces[1]), (Corners{{{10, 0, 0}, {11, 0, 0}, {11, 1, 0}, {11, 1, 0}}}));
    const std::pair<int, std::array<bool, 4>> visibility[] = {{0, {true, true, false, true}},
                                                              {1, {false, true, true, true}}};
    for (const auto& [face, expected] : visibility) {
        for (OdUInt16 edge = 0; edge < 4; ++edge) {
            bool visible = false;
            faces[face]->isEdgeVisibleAt(edge, visible);
            EXPECT_EQ(visible, expected[edge]) << "face " << face << " edge " << edge;
        }
    }
    EXPECT_TRUE(printed(L"\nSpecify first point or [Invisible]: 0,0,0\nSpecify second point or [Invisible]: 4,0,0"
                        L"\nSpecify third point or [Invisible] <exit>: I"
                        L"\nSpecify third point or [Invisible] <exit>: 4,3,1"
                        L"\nSpecify fourth point or [Invisible] <create three-sided face>: 0,3,1"));
}

TEST_F(FaceCommandsTest, ListShowsTheCorners)
{
    // L picks the entity drawn last, and the empty line after it ends the selection. The solid is
    // a triangle, so its fourth point must be listed equal to its third.
    run(L"SETVAR THICKNESS 2\nSOLID 1,2 5,2 1,4\n\n\nLIST L\n\n");
    EXPECT_TRUE(printed(L"\n                  SOLID      Layer: \"0\"")) << transcript().c_str();
    EXPECT_TRUE(printed(L"\n        first point, X=1.0000  Y=2.0000  Z=0.0000"
                        L"\n       second point, X=5.0000  Y=2.0000  Z=0.0000"
                        L"\n        third point, X=1.0000  Y=4.0000  Z=0.0000"
                        L"\n       fourth point, X=1.0000  Y=4.0000  Z=0.0000"
                        L"\n           thickness 2.0000"))
        << transcript().c_str();
    run(L"3DFACE 0,0,1 3,0,1 3,3,1\n\nLIST L\n\n");
    EXPECT_TRUE(printed(L"\n                  3DFACE     Layer: \"0\"")) << transcript().c_str();
    EXPECT_TRUE(printed(L"\n       second point, X=3.0000  Y=0.0000  Z=1.0000"));
}

// One class of entity to draw and pick. The name also becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct PickCase {
    const char* name;
    const wchar_t* draw;
    const wchar_t* pick;   // a point on the outline, not near a corner
    const wchar_t* miss;   // a pick inside, away from every edge, and a window's other corner
};
// Test listings name the case, not its bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class FacePickTest : public FaceCommandsTest, public ::testing::WithParamInterface<PickCase> {};

// A pick selects by the outline: the edges, the fill order's diagonal-free
// outline of a 2D solid (0-1-3-2) included.
TEST_P(FacePickTest, APickOnAnEdgeSelectsTheEntity)
{
    run(GetParam().draw);
    OdDbObjectId made;
    {
        // The block and its iterator are released at the end of this scope, so they are not open
        // while ERASE runs. Only the id is kept, and it can still be asked whether its entity is
        // erased.
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().openObject().get());
        OdDbObjectIteratorPtr it = space->newIterator();
        ASSERT_FALSE(it->done()) << transcript().c_str();
        made = it->objectId();
    }
    // The miss has to come first, while the entity is still there to be hit. Its first point finds
    // nothing and so starts a window, and its second point closes that window.
    std::wstring miss = L"ERASE ";
    miss += GetParam().miss;
    miss += L"\n\n";
    run(miss.c_str());
    EXPECT_FALSE(made.isErased()) << "the pick inside found nothing and its small window holds nothing";
    std::wstring erase = L"ERASE ";
    erase += GetParam().pick;
    erase += L"\n\n";
    run(erase.c_str());
    EXPECT_TRUE(made.isErased()) << transcript().c_str();
}

// The points inside lie where a wrong outline would run. Taken in index order, the solid's edge
// 1-2 would go from (10,0) to (0,10) through the miss at (5,5), and the trace's from (0,2) to
// (10,-2) through (5,0). The trace is 4 wide, so its upper edge is at y = 2. The face is picked at
// (0,5), on the edge that closes it from vertex 3 to vertex 0.
INSTANTIATE_TEST_SUITE_P(
    Classes, FacePickTest,
    ::testing::Values(PickCase{"Solid", L"SOLID 0,0 10,0 0,10 10,10\n\n", L"10,5", L"5,5 5.1,5.1"},
                      PickCase{"Trace", L"TRACE 4 0,0 10,0\n\n", L"5,2", L"5,0 5.1,0.1"},
                      PickCase{"Face", L"3DFACE 0,0 10,0 10,10 0,10", L"0,5", L"5,5 5.1,5.1"}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

}  // namespace
