// Editor services the system's helpers lean on: the raw-angle prompt, LISP
// expressions and CMDACTIVE, reference edits, angle-typed computed
// variables, the current viewport and regenerations.
#include "HostTestSupport.h"

#include <host/LispControl.h>
#include <host/RefEditWorkingSet.h>
#include <host/Viewports.h>

#include <drawing/Db.h>
#include <ostream>
#include <drawing/GeAngle.h>

namespace {


using EditorServices = HostTest;

// Asks for the current document on each call, so after newDocument or activateDocument it returns
// a different drawing's database.
OdDbDatabase* database()
{
    return kvDocManagerPtr()->curDocument()->database();
}

// A viewport into model space on the current layout's sheet.
OdDbObjectId addLayoutViewport()
{
    // Appending an entity changes the block table record, so paper space has to be opened for
    // write.
    OdDbBlockTableRecordPtr paper = database()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* viewport = new OdDbViewport;
    const OdDbObjectId id = paper->appendOdDbEntity(viewport);
    // Once appended, the viewport belongs to the database: it is closed, not deleted, and callers
    // reach it through the id.
    viewport->close();
    return id;
}

// ANGBASE 90 degrees and ANGDIR clockwise unless a row says otherwise: a
// raw angle takes neither.
struct RawAngleCase {
    const char* name;
    const wchar_t* answers;
    double expected;            // radians
    bool fromBase = false;      // with the base point (1,1)
    // 1 is clockwise, 0 counterclockwise.
    short angdir = 1;
    // The unit typed numbers are read in: 0 for degrees, 2 for grads, 3 for radians.
    short aunits = 0;
};
// Test listings name the case, not its bytes.
void PrintTo(const RawAngleCase& c, std::ostream* os) { *os << c.name; }

class RawAngle : public HostTest, public ::testing::WithParamInterface<RawAngleCase> {};

// ANGBASE stays at 90 degrees in every row, so any use of it would show. A typed 10 read clockwise
// from that base would come out as 80 degrees instead of the expected pi/18.
TEST_P(RawAngle, TakesNeitherAngbaseNorAngdir)
{
    const RawAngleCase& row = GetParam();
    ASSERT_EQ(setRealVar(L"ANGBASE", kPi / 2), RTNORM);
    ASSERT_EQ(setShortVar(L"ANGDIR", row.angdir), RTNORM);
    ASSERT_EQ(setShortVar(L"AUNITS", row.aunits), RTNORM);
    const double base[3] = {1, 1, 0};
    // The answers must be in place before the prompt runs. A line break separates two answers, as
    // in the row that picks two points.
    input(row.answers);
    double angle = 0;
    ASSERT_EQ(kvedGetRawAngle(row.fromBase ? base : nullptr, L"\nAngle: ", &angle), RTNORM);
    // The difference is compared without folding, so -pi/2 and 3pi/2 count as different answers.
    EXPECT_NEAR(angle, row.expected, 1e-12);
    EXPECT_EQ(zarnPromptLog().back().function, L"kvedGetRawAngle");
}

// 400 degrees stays at about 6.98 radians instead of becoming 40 degrees, and 100 grads are 90
// degrees. Seen from the base (1,1), the point 1,0 lies straight below, giving -pi/2, and 0,1 lies
// to the left, giving +pi. The row names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawAngle,
    ::testing::Values(RawAngleCase{"TypedAsItStands", L"10", kPi / 18},
                      RawAngleCase{"TypedCounterclockwiseToo", L"10", kPi / 18, false, 0},
                      RawAngleCase{"NegativeStaysNegative", L"-10", -kPi / 18},
                      RawAngleCase{"NotFolded", L"400", 400 * kPi / 180},
                      RawAngleCase{"InGrads", L"100", kPi / 2, false, 1, 2},
                      RawAngleCase{"InRadians", L"-1", -1.0, false, 1, 3},
                      RawAngleCase{"FromBaseSouth", L"1,0", -kPi / 2, true},
                      RawAngleCase{"FromBaseWestIsPlusPi", L"0,1", kPi, true},
                      RawAngleCase{"TwoPoints", L"0,0\n1,1", kPi / 4}),
    [](const ::testing::TestParamInfo<RawAngleCase>& info) { return info.param.name; });

// Bit 0x20 of CMDACTIVE stands for a running LISP expression. A ZarnLispExpression sets it for its
// lifetime, and kvedEatCommandThroat clears it early, even with an expression object still in
// scope.
TEST_F(EditorServices, LispExpressionsShowInCmdactiveUntilEaten)
{
    // Taken as a baseline, so the check at the end holds whatever the counter stood at before.
    const int eaten = zarnEatCommandThroatCount();
    EXPECT_EQ(shortVar(L"CMDACTIVE") & 0x20, 0);
    {
        ZarnLispExpression outer;
        EXPECT_EQ(shortVar(L"CMDACTIVE") & 0x20, 0x20);
        {
            // Ends with its own block, before the next check, so that check sees only the outer
            // expression.
            ZarnLispExpression inner;
        }
        EXPECT_EQ(shortVar(L"CMDACTIVE") & 0x20, 0x20) << "the outer one still runs";
        EXPECT_EQ(kvedEatCommandThroat(), RTNORM);
        EXPECT_EQ(shortVar(L"CMDACTIVE") & 0x20, 0);
    }
    EXPECT_EQ(shortVar(L"CMDACTIVE") & 0x20, 0) << "an ended expression is not ended twice";
    // If the end of the eaten outer expression had been counted a second time, a nesting depth
    // would now be below zero and this new expression would fail to raise the bit.
    ZarnLispExpression next;
    EXPECT_EQ(shortVar(L"CMDACTIVE") & 0x20, 0x20);
    EXPECT_EQ(zarnEatCommandThroatCount(), eaten + 1);
}

TEST_F(EditorServices, AReferenceEditBelongsToItsDocument)
{
    EXPECT_EQ(kvedRefEditWorkingSet(), nullptr);
    KvApDocument* first = kvDocManagerPtr()->curDocument();
    // Begins the edit in the current document, so it has to come before newDocument changes which
    // one that is.
    CJwRefEditWorkingSet* workingSet = zarnBeginRefEdit();
    ASSERT_NE(workingSet, nullptr);
    EXPECT_TRUE(workingSet->isActive());
    workingSet->add(database()->getModelSpaceId());
    EXPECT_TRUE(workingSet->contains(database()->getModelSpaceId()));
    EXPECT_EQ(workingSet->count(), 1);

    // The new document becomes current at once. The call without an argument then answers for it,
    // while naming the first document still finds its working set.
    KvApDocument* second = kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
    EXPECT_EQ(kvedRefEditWorkingSet(), nullptr) << "the new current document has none";
    EXPECT_EQ(kvedRefEditWorkingSet(first), workingSet);

    kvDocManagerPtr()->closeDocument(second);
    // Names the document, so the result does not depend on which one is current after the close.
    // The workingSet pointer is not used past this point.
    zarnEndRefEdit(first);
    EXPECT_EQ(kvedRefEditWorkingSet(first), nullptr);
}

// A module's variable read as an angle or an orientation.
resbuf* angleValue()
{
    // Each call builds a fresh buffer. RTANG is the type that must reach the caller of kvedGetVar
    // unchanged, with the number held in rreal as for a plain real.
    resbuf* value = odutNewRb(RTANG);
    value->resval.rreal = 0.5;
    return value;
}

TEST_F(EditorServices, ComputedVariablesMayBeAngles)
{
    ASSERT_TRUE(CJwSystem::instance()->sysVarRegistry().addReadOnlyVariable(L"PROBEANGLE", &angleValue));
    resbuf value{};
    ASSERT_EQ(kvedGetVar(L"PROBEANGLE", &value), RTNORM);
    EXPECT_EQ(value.restype, RTANG);
    EXPECT_EQ(value.resval.rreal, 0.5);
}

// With TILEMODE on, the current viewport is the active model space record. With it off, CVPORT
// picks a viewport of the layout by number: 1 is the sheet itself and 2 the first one added.
TEST_F(EditorServices, CurrentViewportFollowsTilemodeAndCvport)
{
    EXPECT_EQ(kvedGetCurViewportObjectId(), database()->getActiveViewportId());
    EXPECT_EQ(kvdbGetCurVportTableRecordId(), database()->getActiveViewportId());

    const OdDbObjectId second = addLayoutViewport();
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    EXPECT_EQ(kvedGetCurViewportObjectId(), second);
    ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
    const OdDbObjectId sheet = kvedGetCurViewportObjectId();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(OdDbViewportPtr(sheet.safeOpenObject())->number(), 1);
    // No viewport has the number 3. Setting the variable still succeeds, and the lookup answers
    // with a null id.
    ASSERT_EQ(setShortVar(L"CVPORT", 3), RTNORM);
    EXPECT_TRUE(kvedGetCurViewportObjectId().isNull());
    EXPECT_EQ(kvdbGetCurVportTableRecordId(), database()->getActiveViewportId()) << "whatever the space";
}

KvViewState twistedView()
{
    KvViewState view;
    view.center.set(2, -1);
    view.height = 40;
    // Deliberately not of unit length: the test expects the vector back as given, not normalized.
    view.direction.set(1, -1, 1);
    view.target.set(3, 2, 1);
    view.twist = 0.4;
    return view;
}

TEST_F(EditorServices, TheCurrentViewIsWrittenIntoTheCurrentViewport)
{
    ASSERT_TRUE(zarnSetCurrentView(twistedView()));
    {
        // The inner block closes this record again before the later calls to zarnSetCurrentView.
        OdDbViewportTableRecordPtr active = database()->getActiveViewportId().safeOpenObject();
        EXPECT_EQ(active->viewTwist(), 0.4);
        EXPECT_EQ(active->centerPoint(), OdGePoint2d(2, -1));
        EXPECT_EQ(active->height(), 40.0);
        // twistedView sets no width; 64 is 1.6 times the height of 40.
        EXPECT_EQ(active->width(), 64.0);
        EXPECT_EQ(active->viewDirection(), OdGeVector3d(1, -1, 1));
        EXPECT_EQ(active->target(), OdGePoint3d(3, 2, 1));
    }

    const OdDbObjectId viewport = addLayoutViewport();
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    KvViewState view = twistedView();
    // Differs from the 0.4 written earlier, so the check below can only pass on a value from this
    // second call.
    view.twist = 1.0;
    ASSERT_TRUE(zarnSetCurrentView(view));
    // Stays open to the end of the test, which is what keeps the next zarnSetCurrentView from
    // writing into this viewport.
    OdDbViewportPtr open = viewport.safeOpenObject();
    EXPECT_EQ(open->twistAngle(), 1.0);
    EXPECT_EQ(open->viewHeight(), 40.0);
    EXPECT_EQ(open->viewTarget(), OdGePoint3d(3, 2, 1));

    // A viewport open elsewhere keeps its view; the host's view changes.
    view.twist = 0.2;
    EXPECT_TRUE(zarnSetCurrentView(view));
    EXPECT_EQ(open->twistAngle(), 1.0);
    EXPECT_EQ(zarnCurrentView().twist, 0.2);
}

TEST_F(EditorServices, RegenerationsAreCounted)
{
    const int before = zarnRegenRequestCount();
    EXPECT_EQ(kvedPostRegenAll(), RTNORM);
    EXPECT_EQ(zarnRegenRequestCount(), before + 1);
}

}  // namespace

#include <host/EditorStatus.h>

namespace {

TEST_F(EditorServices, CommandVersionWindowNumberAndPromptRequests)
{
    EXPECT_EQ(kvedGetCommandVersion(), 1);
    // 300 does not fit in an unsigned char and wraps to 300 - 256 = 44.
    EXPECT_EQ(kvedInitCommandVersion(static_cast<unsigned char>(300)), 44) << "one byte";
    EXPECT_EQ(kvedGetCommandVersion(), 44);
    // Puts back the version the test started with.
    kvedInitCommandVersion(1);

    resbuf cvport{};
    ASSERT_EQ(kvedGetVar(L"CVPORT", &cvport), RTNORM);
    // The point (10,10) lies in the current viewport's window, so its number must equal CVPORT.
    EXPECT_EQ(kvedGetWinNum(10, 10), cvport.resval.rint);

    const int posts = zarnCommandPromptPosts();
    kvedPostCommandPrompt();
    EXPECT_EQ(zarnCommandPromptPosts(), posts + 1);
    EXPECT_EQ(kvedIsDragging(), 0) << "no drag runs";
}

}  // namespace

#include <host/CommandCalls.h>
#include <host/ObjectSnap.h>

namespace {

TEST_F(EditorServices, ObjectSnapOfThePointUnderThePickBox)
{
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, centre[3] = {30, 0, 0};
    // The empty string answers LINE's request for a further point and so ends the command; RTNONE
    // ends the argument list.
    ASSERT_EQ(kvedCommand(RTSTR, L"LINE", RT3DPOINT, a, RT3DPOINT, b, RTSTR, L"", RTNONE), RTNORM);
    ASSERT_EQ(kvedCommand(RTSTR, L"CIRCLE", RT3DPOINT, centre, RTREAL, 2.0, RTNONE), RTNORM);
    // Each hit point lies on the line from 0 to 10 or on the circle of radius 2 about (30,0,0).
    // With "end,mid" at x = 4, the midpoint is 1 away and the nearer end 4 away, so the midpoint
    // wins.
    const struct {
        double at[3];
        const wchar_t* modes;
        int status;
        double expected[3];
    } cases[] = {
        {{9, 0, 0}, L"end", RTNORM, {10, 0, 0}},
        {{1, 0, 0}, L"ENDpoint", RTNORM, {0, 0, 0}},
        {{4, 0, 0}, L"mid", RTNORM, {5, 0, 0}},
        {{4, 0, 0}, L"end,mid", RTNORM, {5, 0, 0}},
        {{32, 0, 0}, L"center", RTNORM, {30, 0, 0}},
        {{32, 0, 0}, L"end", RTERROR, {}},           // a circle has no ends
        {{50, 50, 0}, L"end", RTERROR, {}},          // nothing there
        {{9, 0, 0}, L"sideways", RTERROR, {}},       // no such mode
    };
    for (const auto& c : cases) {
        // No case expects -1, so a call that reports success without writing a point fails the
        // comparison.
        double result[3] = {-1, -1, -1};
        EXPECT_EQ(kvedOsnap(c.at, c.modes, result), c.status) << c.modes << " at " << c.at[0];
        if (c.status == RTNORM) {
            EXPECT_EQ(OdGePoint3d(result[0], result[1], result[2]), OdGePoint3d(c.expected[0], c.expected[1], c.expected[2]))
                << c.modes << " at " << c.at[0];
        }
    }
}

}  // namespace

namespace {

TEST_F(EditorServices, ADocumentIsQuiescentWhileNothingRunsInIt)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    EXPECT_TRUE(first->isQuiescent());
    KvApDocument* other = manager->newDocument(L"Other.dwg");
    // newDocument made the other document current, so the first must be activated again before the
    // other can be asked about as a non-current one.
    manager->activateDocument(first);
    EXPECT_TRUE(other->isQuiescent()) << "nothing runs in a document that is not current";
    manager->closeDocument(other);
}

}  // namespace
