// Subobject picks at "Select objects: " (":U", SUbobject and Object) and
// the paths kvedGetFullSubentPathsForCurrentSelection gives back.
#include "SelectionTestSupport.h"

#include <host/Selection.h>

#include <drawing/Db3dSolid.h>
#include <drawing/GeExtents3d.h>

#include <algorithm>
#include <string>
#include <vector>
#include <ostream>

namespace {

// Faces A and B differ by index, while A and edge C share index 1 and differ by type, so a
// comparison that ignored either part would mix them up.
const OdDbSubentId kFaceA(OdDb::kFaceSubentType, 1);
const OdDbSubentId kFaceB(OdDb::kFaceSubentType, 2);
const OdDbSubentId kEdgeC(OdDb::kEdgeSubentType, 1);

// Stands for an entity with faces and edges: each spot is a subentity that
// a pick line passing within the aperture of it hits. It draws nothing, so
// object picks never find it.
class SpotBoard : public OdDbEntity {
public:
    ODRX_DECLARE_MEMBERS(SpotBoard);

    struct Spot {
        OdGePoint3d at;
        OdDbSubentId subentity;
    };
    std::vector<Spot> spots;

    // What the last question asked, and how many were asked.
    mutable int asked = 0;
    // These are mutable because pickSubentity is const and still has to record its arguments.
    mutable OdGePoint3d askedPoint;
    mutable OdGeVector3d askedDirection;
    mutable double askedAperture = 0.0;

    // Splits the offset from pick point to spot into a part along the view direction and a rest
    // across it. The spot is hit when the rest is within the aperture; among hits the largest
    // distance along the direction, nearest the viewer, wins, and a tie keeps the earlier spot.
    // viewDirection must have unit length for this. Seen from above, a pick at (4.01,2,0) misses
    // the spot at (4,2,0) by 0.01 across and 0 along.
    OdResult pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection, double aperture,
                           OdDbSubentId& subentity, double& depth) const override
    {
        ++asked;
        askedPoint = pickPoint;
        askedDirection = viewDirection;
        askedAperture = aperture;
        bool found = false;
        for (const Spot& spot : spots) {
            const OdGeVector3d offset = spot.at - pickPoint;
            const double along = offset.dotProduct(viewDirection);
            // depth is compared only once a spot has been found, so the value the caller passes in
            // has no influence.
            if ((offset - viewDirection * along).length() > aperture || (found && along <= depth))
                continue;
            subentity = spot.subentity;
            depth = along;
            found = true;
        }
        // On a miss, subentity and depth are left as the caller passed them.
        return found ? eOk : eInvalidInput;
    }
};
ODDB_DEFINE_MEMBERS(SpotBoard, OdDbEntity, L"ZARNSPOTBOARD")

class SubentitySelectionTest : public SelectionTest {
protected:
    void SetUp() override
    {
        // The class has to be registered before the first board is created below.
        SpotBoard::rxInit();
        SelectionTest::SetUp();
        // The line lies at y 5 and the spots at y 2, so a point typed in these tests aims at one
        // or the other.
        m_line = addLine(1, 5, 3, 5);
        m_board = addBoard({{OdGePoint3d(2, 2, 0), kFaceA}, {OdGePoint3d(4, 2, 0), kFaceB},
                            {OdGePoint3d(6, 2, 0), kEdgeC}});
    }
    void TearDown() override
    {
        // The session, with the drawing that holds the boards, goes first; their class is
        // unregistered after that.
        SelectionTest::TearDown();
        SpotBoard::rxUninit();
    }

    static OdDbObjectId addBoard(std::vector<SpotBoard::Spot> spots, const wchar_t* layer = nullptr)
    {
        OdSmartPtr<SpotBoard> board = SpotBoard::createObject();
        board->spots = std::move(spots);
        if (layer)
            board->setLayer(layer);
        return append(board);
    }

    static int askedCount(const OdDbObjectId& board)
    {
        // The board is open just for this expression. Opening it for longer would get in the way
        // of later selections and of the open-object check in TearDown.
        return SpotBoard::cast(board.openObject().get())->asked;
    }

    // Selects with the answers queued; the members, or empty.
    std::vector<OdDbObjectId> select(const wchar_t* answers, const wchar_t* mode = L":U")
    {
        // The answers must be queued before kvedSSGet, which reads them as it prompts.
        input(answers);
        AdsName ss = {0, 0};
        m_status = kvedSSGet(mode, nullptr, nullptr, nullptr, ss);
        std::vector<OdDbObjectId> ids = members(ss);
        // The result is ignored because a cancelled selection may have no set to free.
        kvedSSFree(ss);
        return ids;
    }

    // The subentities the last selection recorded on the object.
    static std::vector<OdDbSubentId> picked(const OdDbObjectId& object)
    {
        OdDbFullSubentPathArray paths;
        EXPECT_EQ(kvedGetFullSubentPathsForCurrentSelection(object, paths), eOk);
        std::vector<OdDbSubentId> subentities;
        for (const OdDbFullSubentPath& path : paths) {
            // The path holds the object alone, with no container before it, since these entities
            // lie directly in model space.
            EXPECT_EQ(path.objectIds().length(), 1u);
            EXPECT_EQ(path.objectIds().last(), object);
            subentities.push_back(path.subentId());
        }
        return subentities;
    }

    OdDbObjectId m_line;
    OdDbObjectId m_board;
    int m_status = 0;
};

TEST_F(SubentitySelectionTest, SubobjectPicksRecordFacesAndEdgesInPickOrder)
{
    // The picks hit B, A, B again at 4.01 and then C. The repeat neither adds an entry nor moves B
    // from its first place, and the board is a single member of the set however many of its parts
    // are picked.
    EXPECT_EQ(select(L"SU\n4,2\n2,2\n4.01,2\n6,2\n\n"), std::vector<OdDbObjectId>{m_board});
    EXPECT_EQ(m_status, RTNORM);
    EXPECT_EQ(picked(m_board), (std::vector<OdDbSubentId>{kFaceB, kFaceA, kEdgeC})) << "B kept once";
    EXPECT_TRUE(printed(L"\nSelect objects: 4.01,2\n1 found (1 duplicate), 1 total"));
    EXPECT_TRUE(picked(m_line).empty());
}

TEST_F(SubentitySelectionTest, EveryShownEntityIsAskedAlongTheViewWithThePickBox)
{
    setShortVar(L"PICKBOX", 10);
    select(L"SU\n2,2\n\n");
    // The returned ids don't matter here; the board's own record of the question is what gets
    // checked.
    OdSmartPtr<SpotBoard> board = SpotBoard::cast(m_board.openObject().get());
    ASSERT_FALSE(board.isNull());
    EXPECT_EQ(board->asked, 1);
    EXPECT_TRUE(board->askedPoint.isEqualTo(OdGePoint3d(2, 2, 0)));
    EXPECT_TRUE(board->askedDirection.isEqualTo(OdGeVector3d::kZAxis)) << "towards the viewer";
    // The pick box is converted from pixels to drawing units: with a view 40 high, a PICKBOX of 10
    // would give 10 * 40 / 800 = 0.5.
    EXPECT_DOUBLE_EQ(board->askedAperture, 10 * realVar(L"VIEWSIZE") / 800);
}

TEST_F(SubentitySelectionTest, TheHitNearestTheViewerWinsAmongShownEntities)
{
    // Lies 5 above spot B at the same x and y, so from above both are hit and the larger depth
    // decides.
    const OdDbObjectId above = addBoard({{OdGePoint3d(4, 2, 5), kEdgeC}});
    EXPECT_EQ(select(L"SU\n4,2\n\n"), std::vector<OdDbObjectId>{above});
    EXPECT_EQ(picked(above), std::vector<OdDbSubentId>{kEdgeC});
    EXPECT_TRUE(picked(m_board).empty());

    for (const bool frozen : {false, true}) {
        const std::wstring layer = frozen ? L"Frozen" : L"Off";
        addLayer(layer.c_str(), !frozen, frozen);
        // At z 9 this spot would beat the one at z 5 if its layer were ignored. The count of 0
        // below further shows that the board isn't even asked.
        const OdDbObjectId hidden = addBoard({{OdGePoint3d(4, 2, 9), kEdgeC}}, layer.c_str());
        EXPECT_EQ(select(L"SU\n4,2\n\n"), std::vector<OdDbObjectId>{above}) << layer;
        EXPECT_EQ(askedCount(hidden), 0) << layer;
    }
}

TEST_F(SubentitySelectionTest, APointWithoutSubentityIsAnObjectPickAndObjectSwitchesBack)
{
    // The point is on the line and away from the spots, so subobject mode falls back to an
    // ordinary object pick and records no subentity.
    EXPECT_EQ(select(L"SU\n2,5\n\n"), std::vector<OdDbObjectId>{m_line});
    EXPECT_TRUE(picked(m_line).empty());

    // The selection above has already asked the board, so the check compares with this count
    // instead of zero.
    const int asked = askedCount(m_board);
    EXPECT_EQ(select(L"SU\n2,2\nO\n2,5\n\n"), (std::vector<OdDbObjectId>{m_board, m_line}));
    EXPECT_EQ(askedCount(m_board), asked + 1) << "only the pick before Object";
    EXPECT_EQ(picked(m_board), std::vector<OdDbSubentId>{kFaceA});
}

TEST_F(SubentitySelectionTest, TheWordsAreOptionsOnlyWithColonU)
{
    // Without ":U" the word SU is refused like any unknown input, but the selection goes on and
    // the point after it still takes the line.
    EXPECT_EQ(select(L"SU\n2,5\n\n", L""), std::vector<OdDbObjectId>{m_line});
    EXPECT_TRUE(printed(L"\n*Invalid selection*\nExpects a point or Window/Last/Crossing/BOX/ALL/Fence/WPolygon/"
                        L"CPolygon/Add/Remove/Previous/Undo\nSelect objects: "));
    EXPECT_EQ(askedCount(m_board), 0);

    // Q is no option in either mode; it is typed to make the prompt list its options, which now
    // end with the two subobject words.
    select(L"Q\n\n");
    EXPECT_TRUE(printed(L"/Previous/Undo/SUbobject/Object\nSelect objects: "));
}

// One row of the table: the mode and answers to feed in, then the expected status, members and
// subentities of the board in pick order. GoogleTest builds the test's name from name, so it must
// be unique and made of letters, digits or underscores.
struct PicksCase {
    const char* name;
    const wchar_t* mode;
    const wchar_t* answers;
    int status;
    bool lineSelected;
    bool boardSelected;
    std::vector<OdDbSubentId> subentities;
};
// Test listings name the case, not its bytes.
void PrintTo(const PicksCase& c, std::ostream* os) { *os << c.name; }

class SubentityPicksTable : public SubentitySelectionTest, public ::testing::WithParamInterface<PicksCase> {};

TEST_P(SubentityPicksTable, RemoveUndoAndOnceOnly)
{
    const PicksCase& row = GetParam();
    const std::vector<OdDbObjectId> selected = select(row.answers, row.mode);
    EXPECT_EQ(m_status, row.status);
    std::vector<OdDbObjectId> expected;
    if (row.lineSelected)
        expected.push_back(m_line);
    if (row.boardSelected)
        expected.push_back(m_board);
    // Equal sizes plus each expected id being present compares the members without depending on
    // their order.
    EXPECT_EQ(selected.size(), expected.size());
    for (const OdDbObjectId& id : expected)
        EXPECT_NE(std::find(selected.begin(), selected.end(), id), selected.end());
    // Asked of the board even where it isn't selected; the row then expects an empty list.
    EXPECT_EQ(picked(m_board), row.subentities);
}

// In the answers 2,2 hits face A, 4,2 hits face B and 2,5 hits the line. In
// RemovingTheMemberWhole, L under Remove takes off the board, drawn last, and with it A, so
// picking it again leaves B alone. The last two rows type the same answers without a closing empty
// line: with ":S" the first pick ends the selection and gives RTNORM, without it the input runs
// out and gives RTCAN.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubentityPicksTable,
    ::testing::Values(
        PicksCase{"RemoveOneOfTwo", L":U", L"SU\n2,2\n4,2\nR\n2,2\n\n", RTNORM, false, true, {kFaceB}},
        PicksCase{"RemoveTheLastTakesTheMember", L":U", L"SU\n2,2\n2,5\nR\n2,2\n\n", RTNORM, true, false, {}},
        PicksCase{"RemoveFromAMemberSelectedWholeKeepsIt", L":U", L"ALL\nSU\n2,2\nR\n2,2\n\n", RTNORM, true, true,
                  {}},
        PicksCase{"RemoveWhatWasNotPickedChangesNothing", L":U", L"SU\n2,2\nR\n4,2\n\n", RTNORM, false, true,
                  {kFaceA}},
        PicksCase{"RemovingTheMemberWholeDropsItsSubentities", L":U", L"SU\n2,2\n2,5\nR\nL\nA\n4,2\n\n", RTNORM,
                  true, true, {kFaceB}},
        PicksCase{"UndoTakesBackASubobjectPick", L":U", L"SU\n2,2\n4,2\nU\n\n", RTNORM, false, true, {kFaceA}},
        PicksCase{"OnceOnlyEndsAfterASubobjectPick", L":U:S", L"SU\n4,2\n", RTNORM, false, true, {kFaceB}},
        PicksCase{"CancelledLeavesNone", L":U", L"SU\n4,2\n", RTCAN, false, false, {}}),
    [](const ::testing::TestParamInfo<PicksCase>& info) { return info.param.name; });

TEST_F(SubentitySelectionTest, OnlyTheLastInteractiveSelectionOfTheDocumentLeavesPaths)
{
    select(L"SU\n4,2\n\n");
    ASSERT_EQ(picked(m_board), std::vector<OdDbSubentId>{kFaceB});

    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* first = documents->curDocument();
    KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
    // The board and its record still exist, but the call answers for the current document, which
    // is now the new one.
    EXPECT_TRUE(picked(m_board).empty()) << "another document's selection";
    documents->activateDocument(first);
    EXPECT_EQ(picked(m_board), std::vector<OdDbSubentId>{kFaceB}) << "kept per document";
    // Closed while the first document is current, so the checks in TearDown look at the drawing
    // that was used.
    documents->closeDocument(second);

    AdsName ss = {0, 0};
    // This mode selects without prompting. It succeeds, yet it wipes the paths the earlier
    // interactive selection had left.
    ASSERT_EQ(kvedSSGet(L"_L:U", nullptr, nullptr, nullptr, ss), RTNORM);
    kvedSSFree(ss);
    EXPECT_TRUE(picked(m_board).empty()) << "a fixed mode leaves none";
}

// A box from 0,0,0 to 10,10,10 seen from the front, right and above: its
// top and front faces are picked where the points lie on them.
TEST_F(SubentitySelectionTest, ASolidsFacesArePickedAlongAnObliqueView)
{
    OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    ASSERT_EQ(box->createBox(10, 10, 10), eOk);
    // createBox centres the box on the origin, so moving it by half its size puts one corner at
    // 0,0,0 and the opposite one at 10,10,10.
    OdGeMatrix3d toCorner;
    toCorner.setToTranslation(OdGeVector3d(5, 5, 5));
    ASSERT_EQ(box->transformBy(toCorner), eOk);
    const OdDbObjectId solid = append(box);
    // Closes the solid so that the selection can open it.
    box.release();
    KvViewState view = zarnCurrentView();
    // The direction points from the target towards the viewer: positive x is the right, negative y
    // the front and positive z above. The pick lines run along it through the solid, so faces
    // further back are crossed too and must lose to the nearer one.
    view.direction = OdGeVector3d(1, -1, 1);
    view.target = OdGePoint3d(5, 5, 5);
    view.height = 40;
    ASSERT_TRUE(zarnSetCurrentView(view));

    EXPECT_EQ(select(L"SU\n5,5,10\n5,0,5\n\n"), std::vector<OdDbObjectId>{solid}) << transcript();
    OdDbFullSubentPathArray paths;
    ASSERT_EQ(kvedGetFullSubentPathsForCurrentSelection(solid, paths), eOk);
    ASSERT_EQ(paths.length(), 2u);

    OdDb3dSolidPtr picked = OdDb3dSolid::cast(solid.openObject().get());
    std::vector<OdGeExtents3d> faces;
    for (const OdDbFullSubentPath& path : paths) {
        EXPECT_EQ(path.subentId().type(), OdDb::kFaceSubentType);
        // A path names a face by number alone; turning it into an entity gives extents that show
        // which face it is.
        const OdDbEntityPtr face = picked->subentPtr(path);
        ASSERT_FALSE(face.isNull());
        faces.emplace_back();
        ASSERT_EQ(face->getGeomExtents(faces.back()), eOk);
    }
    // Minimum and maximum z are both 10, so the face lies flat in the top plane. The front face is
    // recognised the same way by y 0, and the order is that of the picks.
    EXPECT_NEAR(faces[0].minPoint().z, 10, 1e-9) << "the top first";
    EXPECT_NEAR(faces[0].maxPoint().z, 10, 1e-9);
    EXPECT_NEAR(faces[1].minPoint().y, 0, 1e-9) << "then the front";
    EXPECT_NEAR(faces[1].maxPoint().y, 0, 1e-9);
}

// The marker a plain pick records: on a solid the edge under the pick,
// of edges one behind the other the one nearest the viewer; on a line 0.
TEST_F(SubentitySelectionTest, APickOnASolidRecordsTheMarkerOfItsEdge)
{
    OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    ASSERT_EQ(box->createBox(10, 10, 10), eOk);
    // Moves the box to x 20 to 30, y 0 to 10 and z 0 to 10, clear of the line and the spots.
    ASSERT_EQ(box->transformBy(OdGeMatrix3d::translation(OdGeVector3d(25, 5, 5))), eOk);
    const OdDbObjectId solid = append(box);
    box.release();

    // Makes one selection from a single answer and returns the first long in the pick's list,
    // which is the marker. If there is none it returns -1, which fails both checks below.
    const auto markerAt = [](const wchar_t* answers) {
        input(answers);
        AdsName ss = {0, 0};
        EXPECT_EQ(kvedSSGet(L":S+.", nullptr, nullptr, nullptr, ss), RTNORM);
        resbuf* details = nullptr;
        EXPECT_EQ(kvedSSNameX(&details, ss, 0), RTNORM);
        long marker = -1;
        for (const resbuf* item = details; item; item = item->rbnext) {
            if (item->restype == RTLONG) {
                marker = item->resval.rlong;
                break;
            }
        }
        odutRelRb(details);
        kvedSSFree(ss);
        return marker;
    };
    // From above, the top and bottom front edges coincide at y 0, so the point hits both and the
    // depth has to decide.
    const long marker = markerAt(L"25,0\n");
    ASSERT_EQ(marker % 4, 2);
    OdDb3dSolidPtr picked = OdDb3dSolid::cast(solid.openObject().get());
    int count = 0;
    OdDbFullSubentPath* paths = nullptr;
    // Goes back from the marker to the edge. The array of paths is the caller's to delete, and its
    // first entry is used before that happens.
    ASSERT_EQ(picked->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, marker, OdGePoint3d(), OdGeMatrix3d(), count,
                                               paths),
              eOk);
    ASSERT_EQ(count, 1);
    const OdDbEntityPtr edge = picked->subentPtr(paths[0]);
    delete[] paths;
    OdGeExtents3d extents;
    ASSERT_EQ(edge->getGeomExtents(extents), eOk);
    // A lowest z of 10 rules out the bottom edge, and a largest y of 0 rules out the other edges
    // of the top.
    EXPECT_NEAR(extents.minPoint().z, 10, 1e-9) << "the top edge, nearest the viewer";
    EXPECT_NEAR(extents.maxPoint().y, 0, 1e-9);
    EXPECT_EQ(markerAt(L"2,5\n"), 0) << "a line has no subentities";
}

// Derives from HostTest directly because SelectionTest's TearDown asks the current document for
// its database, and this session has none.
class SubentityPathsWithoutDocument : public HostTest {
protected:
    ZarnSessionOptions sessionOptions() const override { return {false}; }
};

TEST_F(SubentityPathsWithoutDocument, AnswerNoDatabase)
{
    OdDbFullSubentPathArray paths;
    // The array starts with one entry so that the check for empty proves the call clears it even
    // when it fails.
    paths.push_back(OdDbFullSubentPath(OdDb::kFaceSubentType, 1));
    EXPECT_EQ(kvedGetFullSubentPathsForCurrentSelection(OdDbObjectId(), paths), eNoDatabase);
    EXPECT_TRUE(paths.empty());
}

}  // namespace
