// Commands run from inside another with their answers given, CMDECHO 0
// keeping them off the command line, and ZOOM Extents fitting the view.
#include "HostTestSupport.h"

#include <host/CommandCalls.h>

#include <drawing/Db.h>

#include <cmath>

namespace {

OdDbDatabase* database()
{
    return kvDocManagerPtr()->curDocument()->database();
}

// Collects the lines of model space in the order the space holds them, so front() is the one drawn
// first. Other kinds of entity are skipped.
std::vector<OdDbObjectId> lines()
{
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = database()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        if (it->entity()->isKindOf(OdDbLine::desc()))
            ids.push_back(it->objectId());
    return ids;
}

using CommandCalls = HostTest;

TEST_F(CommandCalls, TheAnswersGoToTheCommandAndTheCallersInputStays)
{
    // This text is waiting when the command starts. LINE must take its answers from the arguments
    // and leave it alone.
    input(L"kept for later");
    const double from[3] = {1, 2, 0}, to[3] = {4, 6, 0};
    // The empty string is the Enter that ends LINE's asking for further points, and RTNONE closes
    // the argument list.
    ASSERT_EQ(kvedCommand(RTSTR, L"LINE", RT3DPOINT, from, RT3DPOINT, to, RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(lines().size(), 1u);
    OdDbLinePtr line = lines().front().safeOpenObject();
    EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 6, 0));
    // A space ends an answer, so the first word alone comes back.
    EXPECT_EQ(zarnEditorInput().nextAnswer(false), std::wstring(L"kept"));
}

TEST_F(CommandCalls, AResultBufferListRunsTheSame)
{
    resbuf* list = odutBuildList(RTSTR, L"SETVAR", RTSTR, L"PICKBOX", RTSHORT, 7, RTNONE);
    EXPECT_EQ(kvedCommandS(list), RTNORM);
    // Running the list does not consume it, so the caller releases it afterwards.
    odutRelRb(list);
    EXPECT_EQ(shortVar(L"PICKBOX"), 7);
}

TEST_F(CommandCalls, CmdechoOffShowsNothing)
{
    ASSERT_EQ(setShortVar(L"CMDECHO", 0), RTNORM);
    zarnCommandLine().clear();
    EXPECT_EQ(kvedCommand(RTSTR, L"SETVAR", RTSTR, L"PICKBOX", RTSHORT, 5, RTNONE), RTNORM);
    EXPECT_EQ(shortVar(L"PICKBOX"), 5);
    EXPECT_EQ(transcript(), L"");
    // Turning the echo on again shows that the silence above came from CMDECHO and not from a
    // transcript that stays empty anyway.
    ASSERT_EQ(setShortVar(L"CMDECHO", 1), RTNORM);
    EXPECT_EQ(kvedCommand(RTSTR, L"SETVAR", RTSTR, L"PICKBOX", RTSHORT, 4, RTNONE), RTNORM);
    EXPECT_TRUE(printed(L"PICKBOX"));
}

TEST_F(CommandCalls, ACommandLeftWaitingIsCancelled)
{
    const double from[3] = {0, 0, 0};
    // The arguments run out while LINE still wants its second point. The call itself succeeds, but
    // the open prompt is cancelled and nothing is drawn.
    EXPECT_EQ(kvedCommand(RTSTR, L"LINE", RT3DPOINT, from, RTNONE), RTNORM);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(zarnPromptLog().back().status, RTCAN);
}

TEST_F(CommandCalls, BadRequestsAreErrors)
{
    // The four cases are an empty request, an unknown command, an unknown type code among the
    // arguments and no list at all.
    EXPECT_EQ(kvedCommand(RTNONE), RTERROR);
    EXPECT_EQ(kvedCommand(RTSTR, L"NOSUCHTHING", RTNONE), RTERROR);
    EXPECT_EQ(kvedCommand(RTSTR, L"LINE", 12345, 1, RTNONE), RTERROR);
    EXPECT_EQ(kvedCommandS(nullptr), RTERROR);
}

// Draws two joined lines whose extents are x 0 to 100, y 0 to 20 and z 0 to 30. The first one lies
// flat on the x axis, which the object zoom below depends on. Each line joins corner i to i + 1,
// so three corners make two lines.
void addBox()
{
    const double corners[][3] = {{0, 0, 0}, {100, 0, 0}, {100, 20, 30}};
    for (int i = 0; i < 2; ++i)
        kvedCommand(RTSTR, L"LINE", RT3DPOINT, corners[i], RT3DPOINT, corners[i + 1], RTSTR, L"", RTNONE);
}

using Zoom = HostTest;

TEST_F(Zoom, ExtentsFillTheScreenInAPlanView)
{
    addBox();
    input(L"ZOOM E");
    zarnRunScript();
    const KvViewState view = zarnCurrentView();
    EXPECT_NEAR(view.center.x, 50, 1e-9);
    EXPECT_NEAR(view.center.y, 10, 1e-9);
    // The width decides: 100 wide on a screen 1280 by 800.
    EXPECT_NEAR(view.height, 62.5, 1e-9);
    EXPECT_EQ(view.direction, OdGeVector3d::kZAxis);
}

TEST_F(Zoom, ExtentsAreSeenAlongTheViewDirection)
{
    addBox();
    KvViewState view = zarnCurrentView();
    view.direction.set(1, -1, 1);
    view.twist = 0.3;
    ASSERT_TRUE(zarnSetCurrentView(view));
    input(L"ZOOM E");
    zarnRunScript();
    const KvViewState fitted = zarnCurrentView();
    // Only parallelism is asked for, so the direction may come back with another length.
    EXPECT_TRUE(fitted.direction.isParallelTo(OdGeVector3d(1, -1, 1)));
    EXPECT_DOUBLE_EQ(fitted.twist, 0.3);
    // Every corner of the extents is on the screen, and the box touches two
    // of its edges.
    const OdGeMatrix3d toDisplay = jwtfWcs2Dcs();
    double top = -1e300, bottom = 1e300, left = 1e300, right = -1e300;
    // The three bits of the counter choose the low or high end of x, y and z. Corner 5, for
    // example, is binary 101 and gives (100, 0, 30).
    for (int corner = 0; corner < 8; ++corner) {
        const OdGePoint3d seen = toDisplay * OdGePoint3d((corner & 1) ? 100 : 0, (corner & 2) ? 20 : 0,
                                                         (corner & 4) ? 30 : 0);
        top = std::max(top, seen.y - fitted.center.y);
        bottom = std::min(bottom, seen.y - fitted.center.y);
        left = std::min(left, seen.x - fitted.center.x);
        right = std::max(right, seen.x - fitted.center.x);
    }
    // A view stores only its height, so the half width follows from the screen's proportions, 1.6
    // times the half height.
    const double halfWidth = fitted.height / 2 * kZarnScreenWidth / kZarnScreenHeight;
    // Equal distances on opposite sides mean that the extents are centred, which is measured in
    // display coordinates and not in the world's.
    EXPECT_NEAR(top, -bottom, 1e-9);
    EXPECT_NEAR(right, -left, 1e-9);
    EXPECT_LE(top, fitted.height / 2 + 1e-9);
    EXPECT_LE(right, halfWidth + 1e-9);
    // The extents must reach the limit in one direction at least. Without this check a view zoomed
    // out too far would pass.
    EXPECT_TRUE(std::abs(top - fitted.height / 2) < 1e-9 || std::abs(right - halfWidth) < 1e-9);
}

TEST_F(Zoom, AnEmptyDrawingKeepsItsView)
{
    const KvViewState before = zarnCurrentView();
    input(L"ZOOM E");
    zarnRunScript();
    // With no entities there are no extents to fit, so height and centre must stay exactly as they
    // were.
    EXPECT_EQ(zarnCurrentView().height, before.height);
    EXPECT_EQ(zarnCurrentView().center, before.center);
}

TEST_F(Zoom, TheQuietZoomOfACommandFitsTheView)
{
    addBox();
    ASSERT_EQ(setShortVar(L"CMDECHO", 0), RTNORM);
    zarnCommandLine().clear();
    ASSERT_EQ(kvedCommand(RTSTR, L"zoom", RTSTR, L"e", RTNONE), RTNORM);
    EXPECT_NEAR(zarnCurrentView().height, 62.5, 1e-9);
    EXPECT_EQ(transcript(), L"");
}

// ZOOM Object with a selection set handed over as a command runs it
// (kvedCommandS with RTPICKS), and REGEN.
TEST_F(Zoom, ObjectsOfASetFillTheScreen)
{
    addBox();
    // This line lies far outside the first two. Fitting the whole drawing would centre the view on
    // (300, 250), so a centre of (50, 0) proves that only the set was used.
    const double far[2][3] = {{500, 500, 0}, {600, 500, 0}};
    ASSERT_EQ(kvedCommand(RTSTR, L"LINE", RT3DPOINT, far[0], RT3DPOINT, far[1], RTSTR, L"", RTNONE), RTNORM);
    AdsName set = {0, 0};
    AdsName first = {0, 0};
    ASSERT_EQ(oddbGetAdsName(first, lines().front()), eOk);
    // Adding to no set makes a new one holding just this entity. The caller frees it, but only
    // after the list that names it has been run.
    ASSERT_EQ(kvedSSAdd(first, nullptr, set), RTNORM);
    // The empty string after the set is the Enter that ends ZOOM's selection of objects.
    resbuf* list = odutBuildList(RTSTR, L"_ZOOM", RTSTR, L"O", RTPICKS, set, RTSTR, L"", RTNONE);
    EXPECT_EQ(kvedCommandS(list), RTNORM);
    odutRelRb(list);
    kvedSSFree(set);
    // The first line, 0,0,0 to 100,0,0, alone.
    EXPECT_NEAR(zarnCurrentView().center.x, 50, 1e-9);
    EXPECT_NEAR(zarnCurrentView().center.y, 0, 1e-9);
    EXPECT_NEAR(zarnCurrentView().height, 62.5, 1e-9);

    // Earlier commands may have asked for regenerations too, so only the increase is checked.
    const int regens = zarnRegenRequestCount();
    resbuf* regen = odutBuildList(RTSTR, L"_REGEN", RTNONE);
    EXPECT_EQ(kvedCommandS(regen), RTNORM);
    odutRelRb(regen);
    EXPECT_EQ(zarnRegenRequestCount(), regens + 1);
}

TEST_F(CommandCalls, ASetThatIsNoSetIsAnError)
{
    // No selection set was made under this name, so the call must report an error instead of
    // zooming to nothing.
    AdsName set = {12345, 0};
    resbuf* list = odutBuildList(RTSTR, L"_ZOOM", RTSTR, L"O", RTPICKS, set, RTSTR, L"", RTNONE);
    EXPECT_EQ(kvedCommandS(list), RTERROR);
    odutRelRb(list);
}

}  // namespace
