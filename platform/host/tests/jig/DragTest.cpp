// The drag loop: pointer moves and picks, how each kind of answer ends a
// drag, the prompt log and the drag record.
#include "ProbeJig.h"

#include <host/Documents.h>
#include <host/Editor.h>
#include <host/InsertUnits.h>
#include <host/SysVars.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLine.h>

#include <mfc/Keyboard.h>
#include <mfc/WinMessages.h>

#include <utility>

namespace {

using Kind = ProbeJig::Kind;

TEST_F(JigTest, MarkedPointsAreMovesAndThePlainPointPicks)
{
    input(L"~0,0 ~5,5 ~5,5 10,20");
    ProbeJig jig(Kind::kPoint);
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);

    expectPoint(jig.point, 10.0, 20.0, 0.0);
    // For a point the probe notes the x of each sample that changed something, so 5 and 10 stand
    // for 5,5 and 10,20.
    EXPECT_EQ(jig.values, (std::vector<double>{5.0, 10.0}));
    EXPECT_EQ(jig.updates, 2) << "0,0 and the repeated 5,5 answered no change";
    // All four answers are sampled, whether or not they change the point; only the two changes
    // count as updates.
    EXPECT_EQ(zarnLastDrag().samples, 4);
    EXPECT_EQ(zarnLastDrag().updates, 2);
    EXPECT_TRUE(printed(L"Drag: 10,20"));
    EXPECT_FALSE(printed(L"5,5")) << "pointer moves are not typed";
}

TEST_F(JigTest, EveryPlainPointIsAPickAsASpaceEndsAnAnswer)
{
    // As in any CAD script: three points on one line answer three drags.
    input(L"150,0 160,0 160,10");
    std::vector<OdGePoint3d> picks;
    for (int i = 0; i < 3; ++i) {
        ProbeJig jig(Kind::kPoint);
        EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
        // A count above 1 would mean that the drag had treated a plain point as a move and read on
        // into the next drag's answer.
        EXPECT_EQ(zarnLastDrag().samples, 1) << "no pointer move before pick " << i;
        picks.push_back(jig.point);
    }
    expectPoint(picks[0], 150.0, 0.0, 0.0);
    expectPoint(picks[1], 160.0, 0.0, 0.0);
    expectPoint(picks[2], 160.0, 10.0, 0.0);
    EXPECT_TRUE(printed(L"Drag: 150,0")) << transcript();
    EXPECT_TRUE(printed(L"Drag: 160,0")) << transcript();
}

TEST_F(JigTest, MovesNeedNoLineOfTheirOwnAndAMarkOnNoPointIsText)
{
    // A line break separates moves just as a space does, so all three points belong to one drag.
    input(L"~1,1\n~2,2\n3,3");
    ProbeJig moved(Kind::kPoint);
    EXPECT_EQ(moved.drag(), KvEdJig::kNormal);
    expectPoint(moved.point, 3.0, 3.0, 0.0);
    EXPECT_EQ(zarnLastDrag().samples, 3);

    // The mark makes a move only in front of a point. Here it stays part of the text, which is
    // echoed and refused like any other wrong answer.
    input(L"~near\n4,4");
    ProbeJig refusing(Kind::kPoint);
    EXPECT_EQ(refusing.drag(), KvEdJig::kNormal);
    expectPoint(refusing.point, 4.0, 4.0, 0.0);
    EXPECT_TRUE(printed(L"Drag: ~near\nInvalid point.")) << transcript();
}

TEST_F(JigTest, PickThatChangesNothingStillEndsNormally)
{
    // The pick repeats the point of the move, so its sample reports no change. The drag must still
    // end with kNormal and not hand that inner status to the caller.
    input(L"~3,4 3,4");
    ProbeJig jig(Kind::kPoint);
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
    EXPECT_EQ(jig.updates, 1);
    EXPECT_EQ(zarnLastDrag().samples, 2);
}

TEST_F(JigTest, AnswerAfterThePickGoesToTheNextPrompt)
{
    input(L"~0,0 ~5,5 10,20 30");
    ProbeJig jig(Kind::kPoint);
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
    expectPoint(jig.point, 10.0, 20.0, 0.0);
    double next = 0.0;
    // The 30 was queued behind the pick. The drag must leave it alone for this prompt to find it.
    EXPECT_EQ(kvedGetReal(L"\nNext: ", &next), RTNORM);
    EXPECT_EQ(next, 30.0);
}

struct KeywordCase {
    const wchar_t* typed;
    // The place of the keyword in the list, counted from kKW1.
    KvEdJig::DragStatus status;
};

class KeywordTest : public JigTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(KeywordTest, KeywordAnswersItsPlaceInTheList)
{
    input(GetParam().typed);
    ProbeJig jig(Kind::kPoint);
    // Local names come first, then the global ones behind the underscore in the same order, so
    // Kubus and Cube share kKW1. The capitals give the short form: X is enough for eXit. A leading
    // underscore in the answer asks for the global name.
    jig.setKeywordList(L"Kubus Lengte eXit _Cube Length Exit");
    EXPECT_EQ(jig.drag(), GetParam().status);
    EXPECT_EQ(jig.updates, 0);
    wchar_t typed[64] = {};
    ASSERT_EQ(kvedGetInput(typed, 64), RTNORM) << "the keyword is there to read, as after a prompt";
    const wchar_t* globals[] = {L"Cube", L"Length", L"Exit"};
    // The statuses follow each other from kKW1, so the difference is the index. Typing lengte
    // gives kKW2, index 1, and the text to read is the global Length, not what was typed.
    EXPECT_STREQ(typed, globals[GetParam().status - KvEdJig::kKW1]);
}

INSTANTIATE_TEST_SUITE_P(Keywords, KeywordTest,
                         ::testing::Values(KeywordCase{L"Kubus", KvEdJig::kKW1},
                                           KeywordCase{L"k", KvEdJig::kKW1},
                                           KeywordCase{L"lengte", KvEdJig::kKW2},
                                           KeywordCase{L"X", KvEdJig::kKW3},
                                           KeywordCase{L"_Length", KvEdJig::kKW2},
                                           KeywordCase{L"_c", KvEdJig::kKW1},
                                           KeywordCase{L"Length", KvEdJig::kKW2}));

TEST_F(JigTest, EnterEndsTheDragOnlyWhereEmptyInputIsAccepted)
{
    // A lone line break is an empty answer, which ends this drag with kNull because the control
    // allows it.
    input(L"\n");
    ProbeJig accepting(Kind::kPoint);
    accepting.setUserInputControls(KvEdJig::kNullResponseAccepted);
    EXPECT_EQ(accepting.drag(), KvEdJig::kNull);

    zarnCommandLine().clear();
    // Without the control the same empty answer is refused with a message, and the drag goes on to
    // take 3,4.
    input(L"\n3,4");
    ProbeJig refusing(Kind::kPoint);
    EXPECT_EQ(refusing.drag(), KvEdJig::kNormal);
    expectPoint(refusing.point, 3.0, 4.0, 0.0);
    EXPECT_TRUE(printed(L"\nRequires a value.\nDrag: 3,4")) << transcript();
}

TEST_F(JigTest, OtherTextEndsTheDragOnlyWhereTheJigTakesIt)
{
    input(L"hello");
    ProbeJig taking(Kind::kPoint);
    taking.setUserInputControls(KvEdJig::kAcceptOtherInputString);
    EXPECT_EQ(taking.drag(), KvEdJig::kOther);
    EXPECT_EQ(taking.text, L"hello");
    wchar_t typed[64] = {};
    // The text reaches the caller in two ways: through the sampler while dragging, and here as the
    // input of the last prompt.
    ASSERT_EQ(kvedGetInput(typed, 64), RTNORM);
    EXPECT_STREQ(typed, L"hello");

    input(L"hello\n2,2");
    ProbeJig refusing(Kind::kPoint);
    // With keywords set, the refusal offers them as well as a point; without them the message is a
    // plain "Invalid point."
    refusing.setKeywordList(L"Cube");
    EXPECT_EQ(refusing.drag(), KvEdJig::kNormal);
    EXPECT_TRUE(printed(L"\nPoint or option keyword required.\nDrag: "));
}

TEST_F(JigTest, InputThatRunsOutCancels)
{
    // Nothing is queued, so the first sample already finds no answer and cancels the drag.
    ProbeJig empty(Kind::kPoint);
    EXPECT_EQ(empty.drag(), KvEdJig::kCancel);
    EXPECT_EQ(zarnLastDrag().samples, 1);

    // The word is no distance and is refused. Then the input is used up, and the drag cancels
    // instead of waiting for more.
    input(L"nonsense");
    ProbeJig refused(Kind::kDist);
    EXPECT_EQ(refused.drag(), KvEdJig::kCancel);
    EXPECT_TRUE(printed(L"*Cancel*"));
    EXPECT_EQ(refused.updates, 0);
}

TEST_F(JigTest, DragIsLoggedAsAPrompt)
{
    input(L"Cube");
    ProbeJig jig(Kind::kPoint);
    // The prompt is formatted like printf text; the log must hold the result, with Cube filled in.
    jig.setDispPrompt(L"\nCorner or [%s]: ", L"Cube");
    jig.setKeywordList(L"Cube");
    jig.setUserInputControls(KvEdJig::UserInputControls(KvEdJig::kAccept3dCoordinates | KvEdJig::kNullResponseAccepted));
    EXPECT_EQ(jig.drag(), KvEdJig::kKW1);

    ASSERT_FALSE(zarnPromptLog().empty());
    const ZarnPromptRecord& record = zarnPromptLog().back();
    EXPECT_EQ(record.function, L"KvEdJig::drag");
    EXPECT_EQ(record.prompt, L"\nCorner or [Cube]: ");
    // The two controls set above, combined into one value.
    EXPECT_EQ(record.flags, 0x82);
    EXPECT_EQ(record.keywords, L"Cube");
    EXPECT_EQ(record.status, KvEdJig::kKW1);
    EXPECT_EQ(record.answer, L"Cube");
}

TEST_F(JigTest, PictureFollowsEverySampleThatWasTaken)
{
    // The smart pointer keeps the line alive for the whole test; the jig is given only the plain
    // pointer.
    OdDbLinePtr line = OdDbLine::createObject();
    input(L"hello\n~0,0 ~5,5 10,20");
    ProbeJig jig(Kind::kPoint);
    jig.preview = line.get();
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);

    const ZarnDragRecord& record = zarnLastDrag();
    EXPECT_EQ(record.samples, 4);
    EXPECT_EQ(record.updates, 2);
    // Drawing follows the samples that were taken, not the updates: 0,0 changes nothing but is
    // still drawn, so there are three draws for two updates.
    EXPECT_EQ(record.draws, 3) << "the refused text draws nothing";
    EXPECT_EQ(record.drawnClasses, (std::vector<std::wstring>(3, L"OdDbLine")));
    ASSERT_EQ(record.lastPicture.size(), 1u);
    EXPECT_EQ(record.lastPicture[0].what, L"OdDbLine");
    EXPECT_EQ(record.status, KvEdJig::kNormal);
}

TEST_F(JigTest, PickBecomesTheLastPointUnlessTheJigSaysNot)
{
    input(L"3,4");
    ProbeJig jig(Kind::kPoint);
    jig.drag();
    resbuf last{};
    kvedGetVar(L"LASTPOINT", &last);
    EXPECT_EQ(last.resval.rpoint[0], 3.0);
    EXPECT_EQ(last.resval.rpoint[1], 4.0);

    // The second pick is made at another place, so that LASTPOINT still reading 3 proves it was
    // kept from the first drag.
    input(L"7,7");
    ProbeJig keeping(Kind::kPoint);
    keeping.setUserInputControls(KvEdJig::kDontUpdateLastPoint);
    keeping.drag();
    kvedGetVar(L"LASTPOINT", &last);
    EXPECT_EQ(last.resval.rpoint[0], 3.0);
}

TEST_F(JigTest, EachDragHasItsRecord)
{
    // The first line answers the first drag and the second line the other, which gives sample
    // counts of 1 and 2.
    input(L"1,1\n~2,2 3,3");
    ProbeJig first(Kind::kPoint);
    ProbeJig second(Kind::kPoint);
    first.setDispPrompt(L"\nFirst: ");
    second.setDispPrompt(L"\nSecond: ");
    first.drag();
    second.drag();
    ASSERT_EQ(zarnDragLog().size(), 2u);
    EXPECT_EQ(zarnDragLog()[0].prompt, L"\nFirst: ");
    EXPECT_EQ(zarnDragLog()[0].samples, 1);
    EXPECT_EQ(zarnDragLog()[1].samples, 2);
    zarnClearDragLog();
    // With the log emptied, asking for the last drag still works and yields a record without
    // samples.
    EXPECT_EQ(zarnLastDrag().samples, 0);
}

}  // namespace

namespace {

TEST_F(JigTest, AppendPutsThePreviewIntoTheCurrentSpaceOpenForItsOwner)
{
    OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
    // Taken before anything is added, to show at the end that the append left no other object
    // open.
    const int opens = database->numOpenObjects();
    ProbeJig jig(Kind::kPoint);
    EXPECT_TRUE(jig.append().isNull()) << "no entity";
    // Created with plain new because append hands it to the database; from then on the test closes
    // the line and does not delete it.
    OdDbLine* line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0));
    jig.preview = line;
    const OdDbObjectId id = jig.append();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(line->objectId(), id);
    EXPECT_EQ(line->ownerId(), database->currentSpaceId());
    // Append leaves the entity open for write, so the caller can go on changing it and has to
    // close it.
    EXPECT_TRUE(line->isWriteEnabled());
    EXPECT_TRUE(jig.append().isNull()) << "in the drawing already";
    // Without this close the count of open objects below would be one too high.
    line->close();
    EXPECT_EQ(database->numOpenObjects(), opens);
}

TEST_F(JigTest, BlockUnitsConvertToTheDrawingsInsertUnits)
{
    // The factor multiplies a length in the block's units: one foot becomes 12 under drawing value
    // 1. Undefined units on either side give RTERROR.
    const struct {
        OdDb::UnitsValue block;
        short drawing;
        int status;
        double factor;
        const wchar_t* name;
    } cases[] = {
        {OdDb::kUnitsMeters, 4, RTNORM, 1000.0, L"Meters"},
        {OdDb::kUnitsInches, 4, RTNORM, 25.4, L"Inches"},
        {OdDb::kUnitsFeet, 1, RTNORM, 12.0, L"Feet"},
        {OdDb::kUnitsMillimeters, 6, RTNORM, 0.001, L"Millimeters"},
        {OdDb::kUnitsUndefined, 4, RTERROR, -1.0, L"Unitless"},
        {OdDb::kUnitsMeters, 0, RTERROR, -1.0, L"Meters"},
    };
    for (const auto& test : cases) {
        resbuf units{};
        units.restype = RTSHORT;
        units.resval.rint = test.drawing;
        ASSERT_EQ(kvedSetVar(L"INSUNITS", &units), RTNORM);
        // A mark that no conversion here produces. Finding it again after RTERROR shows that a
        // failed call leaves the caller's factor alone.
        double factor = -1.0;
        EXPECT_EQ(kvedGetUnitsConversion(test.block, factor), test.status) << test.name;
        EXPECT_NEAR(factor, test.factor, 1e-12) << test.name;
        wchar_t name[32] = {};
        // The name is asked for in the failing cases too: it depends on the block's unit alone.
        EXPECT_EQ(kvedGetUnitsValueString(test.block, name, 32), RTNORM);
        EXPECT_STREQ(name, test.name);
    }
    // Meters needs seven places with its terminator. Four are too few, and the call fails instead
    // of cutting the name.
    wchar_t small[4] = {};
    EXPECT_EQ(kvedGetUnitsValueString(OdDb::kUnitsMeters, small, 4), RTERROR);
}

}  // namespace

#include <host/DragGen.h>
#include <host/Selection.h>

namespace {

// The samplers are plain functions and cannot carry data of their own, so the points they see are
// collected here. SetUp empties the list for each test.
std::vector<OdGePoint3d> g_sampled;

// Notes the point, puts its x into the transform and reports no change for the first point only.
int noChangeAtFirst(const double point[3], double transform[16])
{
    g_sampled.emplace_back(point[0], point[1], point[2]);
    transform[3] = point[0];
    // The point has been added already, so a size of 1 means the first sample since the list was
    // emptied.
    return g_sampled.size() == 1 ? RTNONE : RTNORM;
}

// Gives up at once, to show that a sampler can end the drag by itself.
int cancels(const double*, double*)
{
    return RTCAN;
}

class DragGenTest : public JigTest {
protected:
    void SetUp() override
    {
        JigTest::SetUp();
        g_sampled.clear();
        // Null for both names makes a new, empty set. An empty set can be dragged; a set name that
        // was never filled cannot.
        ASSERT_EQ(kvedSSAdd(nullptr, nullptr, m_set), RTNORM);
    }
    void TearDown() override
    {
        // The set is freed before the base class takes its surroundings down, the reverse of
        // SetUp.
        kvedSSFree(m_set);
        JigTest::TearDown();
    }

    AdsName m_set = {0, 0};
};

TEST_F(DragGenTest, ASelectionIsDraggedThroughTheSamplerToThePick)
{
    input(L"~1,1 ~2,2 3,4");
    double point[3] = {};
    ASSERT_EQ(kvedDragGen(m_set, L"\nMove to: ", 0, noChangeAtFirst, point), RTNORM);
    expectPoint(OdGePoint3d(point[0], point[1], point[2]), 3, 4, 0);
    // The sampler is called for the pick as well as for the two moves.
    ASSERT_EQ(g_sampled.size(), 3u);
    expectPoint(g_sampled[1], 2, 2, 0);
    EXPECT_EQ(zarnLastDrag().samples, 3);
    EXPECT_EQ(zarnLastDrag().updates, 2) << "no change at the first sample";
}

TEST_F(DragGenTest, KeywordsEnterCancelAndBadSetsEndTheDrag)
{
    double point[3] = {};
    // The keywords are set by a separate call beforehand, as for an ordinary prompt, and hold for
    // the drag that follows.
    kvedInitGet(0, L"Base _Base");
    input(L"B");
    ASSERT_EQ(kvedDragGen(m_set, L"\nMove to: ", 0, noChangeAtFirst, point), RTKWORD);
    wchar_t keyword[32] = {};
    ASSERT_EQ(kvedGetInput(keyword), RTNORM);
    // The short answer B comes back as the full global name.
    EXPECT_STREQ(keyword, L"Base");

    input(L"");
    EXPECT_EQ(kvedDragGen(m_set, L"\nMove to: ", 0, noChangeAtFirst, point), RTNONE) << "Enter, allowed";
    input(L"~1,1 2,2");
    EXPECT_EQ(kvedDragGen(m_set, L"\nMove to: ", 0, cancels, point), RTCAN);
    // A name of zeros stands for no set, and the call must report an error instead of dragging.
    AdsName none = {0, 0};
    EXPECT_EQ(kvedDragGen(none, L"\nMove to: ", 0, noChangeAtFirst, point), RTERROR);
}

}  // namespace

#include <host/EditorStatus.h>

namespace {

// Tells whether the editor says a drag runs while it samples.
class DraggingProbe : public KvEdJig {
public:
    DragStatus sampler() override
    {
        // Asked before the point is acquired, so the answer shows the state on entry to each
        // sample.
        seen.push_back(kvedIsDragging());
        OdGePoint3d point;
        return acquirePoint(point);
    }
    std::vector<int> seen;
};

TEST_F(JigTest, TheEditorKnowsADragRuns)
{
    input(L"~1,1 2,2");
    DraggingProbe jig;
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
    // One entry for the move and one for the pick.
    EXPECT_EQ(jig.seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(kvedIsDragging(), 0) << "not after it";
}

}  // namespace

namespace {

// A preview whose world picture is incomplete: it draws a line there and
// leaves a circle to each viewport.
class ViewDependentPreview : public OdDbEntity {
protected:
    // The return value says whether the world picture is all there is. False asks for
    // subViewportDraw as well.
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        const OdGePoint3d points[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
        draw->geometry().polyline(2, points);
        return complete;
    }
    void subViewportDraw(OdGiViewportDraw* draw) const override
    {
        OdGePoint2d density;
        // The radius comes from the viewport's pixel density, so this shape can be made only where
        // a viewport is given.
        draw->viewport().getNumPixelsInUnitSquare(OdGePoint3d::kOrigin, density);
        draw->geometry().circle(OdGePoint3d(2, 2, 0), density.x, OdGeVector3d::kZAxis);
    }

public:
    // Set by the test between drags to switch the second drawing step on and off.
    bool complete = false;
};

TEST_F(JigTest, AnIncompleteWorldPictureIsCompletedInTheViewport)
{
    OdSmartPtr<ViewDependentPreview> preview = OdRxObjectImpl<ViewDependentPreview>::createObject();
    for (const bool complete : {false, true}) {
        preview->complete = complete;
        input(L"1,1");
        ProbeJig jig(Kind::kPoint);
        jig.preview = preview.get();
        EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
        const std::vector<ZarnDrawnShape>& picture = zarnLastDrag().lastPicture;
        // When incomplete, the picture holds the polyline and then the circle; when complete, the
        // viewport step must not add the circle.
        ASSERT_EQ(picture.size(), complete ? 1u : 2u);
        EXPECT_EQ(picture[0].what, L"polyline");
        if (!complete) {
            EXPECT_EQ(picture[1].what, L"circle");
            EXPECT_EQ(picture[1].points[0], OdGePoint3d(2, 2, 0));
        }
    }
}

}  // namespace

namespace {

// What the UI services' message filters heard during a drag.
std::vector<std::pair<UINT, WPARAM>>& heardMessages()
{
    // A local static lives on between calls, so the test empties it before it starts listening.
    static std::vector<std::pair<UINT, WPARAM>> heard;
    return heard;
}

// Keeps only keys and the button press; pointer moves and other messages would make the expected
// list depend on how the drag is driven.
int keepKeysAndClicks(const MSG* message)
{
    switch (message->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
        heardMessages().push_back({message->message, message->wParam});
        break;
    default:
        break;
    }
    // Zero lets the message go on: the click noted here still ends the drag.
    return 0;
}

// Posts a mouse move to the view at each Control tap, as a jig does that
// wants to be sampled again at once.
int repostAtControlUp(const MSG* message)
{
    if (message->message == WM_KEYUP && message->wParam == VK_CONTROL) {
        CJwSystem* system = CJwSystem::instance();
        ::PostMessageW(system->documentWindow(system->documentContext().curDocument()), WM_MOUSEMOVE, MK_LBUTTON, 0);
    }
    return 0;
}

TEST_F(JigTest, ControlKeysReachTheMessageFiltersAndAMovePostedToTheViewSamplesAgain)
{
    CJwUiServices* services = CJwSystem::instance()->uiServices();
    // A null filter and one already added are both turned down, so each filter hears a message
    // once.
    EXPECT_FALSE(services->addMessageFilter(nullptr));
    ASSERT_TRUE(services->addMessageFilter(keepKeysAndClicks));
    EXPECT_FALSE(services->addMessageFilter(keepKeysAndClicks)) << "added twice";
    heardMessages().clear();

    // A tap, a shortcut and a click with Control held; nothing but the
    // click ends the drag, and nothing posted a move: no extra sample.
    input(L"~1,1 ~CTRL ~CTRL+A ~ctrl+5,5");
    ProbeJig jig(Kind::kPoint);
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
    expectPoint(jig.point, 5.0, 5.0, 0.0);
    // Only the move to 1,1 and the click are sampled; the tap and the shortcut add nothing.
    EXPECT_EQ(zarnLastDrag().samples, 2);
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, VK_CONTROL}, {WM_KEYUP, VK_CONTROL},                         // the tap
        {WM_KEYDOWN, VK_CONTROL}, {WM_CHAR, 1},           {WM_KEYUP, VK_CONTROL},  // Control+A
        {WM_KEYDOWN, VK_CONTROL}, {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL},       // the click,
        {WM_KEYUP, VK_CONTROL},                                                    // the key up after the pick
    };
    EXPECT_EQ(heardMessages(), expected);
    EXPECT_FALSE(printed(L"CTRL")) << "keys are not typed";
    // The high bit of the key state tells whether the key is down.
    EXPECT_FALSE((::GetKeyState(VK_CONTROL) & 0x8000) != 0) << "Control is let go";

    // A filter that reposts a move to the view at Control up: the drag
    // samples again where the pointer is.
    ASSERT_TRUE(services->addMessageFilter(repostAtControlUp));
    input(L"~2,3 ~CTRL 7,7");
    ProbeJig again(Kind::kPoint);
    EXPECT_EQ(again.drag(), KvEdJig::kNormal);
    // The move to 2,3, the reposted move after the tap, and the pick at 7,7.
    EXPECT_EQ(zarnLastDrag().samples, 3);
    EXPECT_EQ(again.values, (std::vector<double>{2.0, 7.0})) << "the sample after the tap found no change";

    // The services belong to the shared system object, so filters left there would go on hearing
    // messages in later tests. The last call shows that removing a filter twice is refused.
    EXPECT_TRUE(services->removeMessageFilter(repostAtControlUp));
    EXPECT_TRUE(services->removeMessageFilter(keepKeysAndClicks));
    EXPECT_FALSE(services->removeMessageFilter(keepKeysAndClicks));
}

}  // namespace
