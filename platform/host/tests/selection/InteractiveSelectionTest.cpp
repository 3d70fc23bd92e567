/*
 * Feeds kvedSSGet scripted command-line answers and checks the members returned, the status with
 * ERRNO, and the text printed. The base fixture draws three known lines, and its select() runs one
 * whole selection, so a case can be one string of answers against a list of ids. A derived fixture
 * registers callbacks that log into a global and answer through a replaceable function. Other
 * cases attach a recording reactor to the document's input point manager. In the answers an empty
 * line is Enter, which ends the innermost prompt.
 */
#include "SelectionTestSupport.h"

#include <testing/TestLanguage.h>

#include <string>
#include <vector>

namespace {

// The lines are placed for the window from (0,0) to (5,3) that the cases type: the first lies
// wholly inside, the second leaves over the edge at x = 5, the third lies above at y = 7. It is
// added last, so the Last option finds it.
class InteractiveSelectionTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        m_inside = addLine(1, 1, 2, 1);
        m_across = addLine(3, 1, 8, 1);
        m_far = addLine(0, 7, 1, 7);
    }

    // Selects with the answers queued; the members, or empty.
    std::vector<OdDbObjectId> select(const wchar_t* answers, const wchar_t* mode = L"", const void* pt1 = nullptr,
                                     const void* pt2 = nullptr)
    {
        // The answers must be queued first, as kvedSSGet reads them while it runs. The ids are
        // copied out before the set is freed; m_status holds until the next call.
        input(answers);
        AdsName ss = {0, 0};
        m_status = kvedSSGet(mode, pt1, pt2, nullptr, ss);
        std::vector<OdDbObjectId> ids = members(ss);
        kvedSSFree(ss);
        return ids;
    }

    OdDbObjectId m_inside;
    OdDbObjectId m_across;
    OdDbObjectId m_far;
    int m_status = 0;
};

TEST_F(InteractiveSelectionTest, PicksUntilEnter)
{
    // The first and third points miss their line by 0.01 and still hit, as a pick reaches as far
    // as the pick box. The third finds m_across again, so the total stays 2.
    EXPECT_EQ(select(L"1.5,1.01\n4,1\n4,0.99\n\n"), (std::vector<OdDbObjectId>{m_inside, m_across}));
    EXPECT_EQ(m_status, RTNORM);
    EXPECT_EQ(transcript(), L"\nSelect objects: 1.5,1.01"
                            L"\n1 found"
                            L"\nSelect objects: 4,1"
                            L"\n1 found, 2 total"
                            L"\nSelect objects: 4,0.99"
                            L"\n1 found (1 duplicate), 2 total"
                            L"\nSelect objects: ");
    // The last prompt was answered with Enter, so its own record says RTNONE although the
    // selection returned RTNORM.
    const ZarnPromptRecord& last = zarnPromptLog().back();
    EXPECT_EQ(last.function, L"kvedSSGet");
    EXPECT_EQ(last.status, RTNONE);
}

TEST_F(InteractiveSelectionTest, WindowsCrossingsAndImpliedWindows)
{
    EXPECT_EQ(select(L"W\n0,0\n5,3\n\n"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_TRUE(printed(L"\nSelect objects: W\nSpecify first corner: 0,0\nSpecify opposite corner: 5,3\n1 found"));
    EXPECT_EQ(select(L"C\n0,0\n5,3\n\n"), (std::vector<OdDbObjectId>{m_inside, m_across}));
    // A pick that finds nothing opens a window: to the right a window,
    // to the left a crossing window.
    EXPECT_EQ(select(L"0,0\n5,3\n\n"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_EQ(select(L"5,3\n0,0\n\n"), (std::vector<OdDbObjectId>{m_inside, m_across}));
    EXPECT_EQ(select(L"BOX\n5,3\n0,0\n\n"), (std::vector<OdDbObjectId>{m_inside, m_across}));
    // Enter at a corner gives no window: told, and the selection goes on.
    EXPECT_EQ(select(L"W\n\n1.5,1\n\n"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_TRUE(printed(L"\nSpecify first corner: \nNo window: a window takes two corner points.\nSelect objects: 1.5,1"));
}

TEST_F(InteractiveSelectionTest, LastPreviousAllRemoveAddAndUndo)
{
    // The calls build on each other: P in the second brings back the set the first one made, and
    // the pick adds m_inside behind it.
    EXPECT_EQ(select(L"L\n\n"), std::vector<OdDbObjectId>{m_far});
    EXPECT_EQ(select(L"P\n1.5,1\n\n"), (std::vector<OdDbObjectId>{m_far, m_inside}));
    // ALL takes three lines, the pick under R removes m_inside, and A returns to adding. U then
    // reverts the removal, not just the switch made by A, and m_inside is back at the front.
    EXPECT_EQ(select(L"ALL\nR\n1.5,1\nA\nU\n\n"), (std::vector<OdDbObjectId>{m_inside, m_across, m_far}));
    EXPECT_TRUE(printed(L"\nRemove objects: 1.5,1\n1 found, 1 removed, 2 total"));
    EXPECT_EQ(select(L"ALL\nR\nW\n0,0\n5,3\n\n"), (std::vector<OdDbObjectId>{m_across, m_far}));
}

TEST_F(InteractiveSelectionTest, EnterWithNothingSelectedIsEmptyInput)
{
    EXPECT_TRUE(select(L"\n").empty());
    EXPECT_EQ(m_status, RTERROR);
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoEmptyInput);

    EXPECT_TRUE(select(L"0,5\n0.5,5.5\n\n").empty()) << "a window around nothing, then Enter";
    EXPECT_EQ(shortVar(L"ERRNO"), kSelErrnoEmptyInput);

    // No Enter follows the pick, so the queue runs dry and the selection counts as cancelled: the
    // picked line is not returned, and ERRNO reads 0 although the call before left it set.
    EXPECT_TRUE(select(L"1.5,1").empty()) << "the input runs out";
    EXPECT_EQ(m_status, RTCAN);
    EXPECT_EQ(shortVar(L"ERRNO"), 0);
}

TEST_F(InteractiveSelectionTest, UnreadableInputIsRefusedAndAskedAgain)
{
    EXPECT_EQ(select(L"what\n1.5,1\n\n"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_TRUE(printed(L"\nSelect objects: what\n*Invalid selection*\nExpects a point or "
                        L"Window/Last/Crossing/BOX/ALL/Fence/WPolygon/CPolygon/Add/Remove/Previous/Undo"
                        L"\nSelect objects: 1.5,1"));
}

// The refusal names the options in the user's language; the letters stay
// what is typed.
TEST_F(InteractiveSelectionTest, RefusalNamesTheOptionsInTheUsersLanguage)
{
    struct Case {
        const char* language;
        const wchar_t* mode;
        const wchar_t* refusal;
    };
    const Case cases[] = {
        {"en", L"", L"\n*Invalid selection*\nExpects a point or "
                    L"Window/Last/Crossing/BOX/ALL/Fence/WPolygon/CPolygon/Add/Remove/Previous/Undo\n"},
        {"zh-CN", L"", L"\n*无效选择*\n需要点或窗口(W)/上一个(L)/窗交(C)/框(BOX)/全部(ALL)/栏选(F)/圈围(WP)/"
                       L"圈交(CP)/添加(A)/删除(R)/前一个(P)/放弃(U)\n"},
        {"en", L"_:U", L"/Previous/Undo/SUbobject/Object\n"},
        {"zh-CN", L"_:U", L"/前一个(P)/放弃(U)/子对象(SU)/对象(O)\n"},
        {"en", L"_+.:S", L"\n*Invalid selection*\nExpects a point\n"},
        {"zh-CN", L"_+.:S", L"\n*无效选择*\n需要点\n"},
    };
    for (const Case& c : cases) {
        const ScopedLanguage language(c.language);
        // With ":S" the pick itself ends the selection, so that script has no closing Enter; the
        // other modes ask on until they get one.
        const bool onceOnly = std::wstring(c.mode).find(L'S') != std::wstring::npos;
        EXPECT_EQ(select(onceOnly ? L"what\n1.5,1\n" : L"what\n1.5,1\n\n", c.mode),
                  std::vector<OdDbObjectId>{m_inside})
            << c.language;
        EXPECT_TRUE(printed(c.refusal)) << c.language << " " << testing::PrintToString(std::wstring(c.mode));
    }
}

TEST_F(InteractiveSelectionTest, OwnPromptsOnceOnlyAndPicksOnly)
{
    // With ":$" the first point argument carries two prompts instead of a point: one shown while
    // adding, one while removing.
    const wchar_t* prompts[2] = {L"Choose: ", L"Drop: "};
    EXPECT_EQ(select(L"1.5,1\nR\n1.5,1\n\n", L"_:$", prompts), std::vector<OdDbObjectId>{});
    EXPECT_TRUE(printed(L"\nChoose: 1.5,1\n1 found\nChoose: R\nDrop: 1.5,1"));
    EXPECT_EQ(m_status, RTERROR);

    // The window from 0,5 to 0.5,5.5 finds nothing and does not use up the single action; the
    // typed W does.
    EXPECT_EQ(select(L"0,5\n0.5,5.5\nW\n0,0\n5,3\n", L"_:S"), std::vector<OdDbObjectId>{m_inside})
        << "once only ends after the first action that selects something";
    EXPECT_EQ(m_status, RTNORM);

    // W and L are refused here, and 0,0 hits nothing but opens no window. Only 4,1 selects and so
    // ends the call. Adding "+L" in the last call lets Last through again.
    EXPECT_EQ(select(L"W\n0,0\nL\n4,1\n", L"_+.:S"), std::vector<OdDbObjectId>{m_across})
        << "picks only: no windows, no Last, no implied window";
    EXPECT_TRUE(printed(L"\nSelect objects: 0,0\n0 found"));
    EXPECT_EQ(select(L"L\n", L"_+L+.:S"), std::vector<OdDbObjectId>{m_far});
}

TEST_F(InteractiveSelectionTest, RepeatedPicksAddPickRecordsWithDuplicatesAllowed)
{
    // Called without select(), because the pick points belong to the set and must be read before
    // it is freed. Both picks hit m_inside, so its one entry holds two points in picking order.
    input(L"1.5,1\n1.6,1\n\n");
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(L"_:D", nullptr, nullptr, nullptr, ss), RTNORM);
    OdArray<OdGePoint3d> points;
    OdArray<OdGeVector3d> directions;
    ASSERT_TRUE(gRxSSPool()->find(ss)->pickPointsAt(0, points, directions));
    EXPECT_EQ(points.length(), 2u);
    EXPECT_EQ(points[1], OdGePoint3d(1.6, 1, 0));
    kvedSSFree(ss);
}

TEST_F(InteractiveSelectionTest, LockedObjectsAreToldAndLeftOut)
{
    addLayer(L"Locked", false, false, true);
    addLine(0, 3, 2, 3, L"Locked");
    EXPECT_EQ(select(L"1,3\nW\n0,0\n5,4\n\n", L":L"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_TRUE(printed(L"\nSelect objects: 1,3\n0 found\n1 was on a locked layer."));
}

// Callbacks that record what they heard, and answer as told.
std::vector<std::wstring> g_heard;
// A plain function pointer takes only lambdas without captures, so cases that answer with an id
// hand it over in a static local.
resbuf* (*g_answer)() = [] { return static_cast<resbuf*>(nullptr); };

resbuf* recordingCallback(const wchar_t* text)
{
    g_heard.push_back(text);
    return g_answer();
}

// The callback pointers, g_heard and g_answer live outside the fixture and would carry over into
// the next test, so SetUp resets the log and the answer, and TearDown unregisters.
class SelectionCallbackTest : public InteractiveSelectionTest {
protected:
    void SetUp() override
    {
        InteractiveSelectionTest::SetUp();
        g_heard.clear();
        g_answer = [] { return static_cast<resbuf*>(nullptr); };
        kvedSSSetKwordCallbackPtr(recordingCallback);
        kvedSSSetOtherCallbackPtr(recordingCallback);
    }
    void TearDown() override
    {
        kvedSSSetKwordCallbackPtr(nullptr);
        kvedSSSetOtherCallbackPtr(nullptr);
        InteractiveSelectionTest::TearDown();
    }
};

TEST_F(SelectionCallbackTest, KeywordsReachTheCallbackOnlyWithColonK)
{
    // Names before the underscore are the ones typed, names after it the global ones, paired by
    // position: eXtra is typed, Extra is heard. Without ":K" the same word is refused like
    // unreadable input.
    select(L"eXtra\n\n", L"_:K", nullptr, L"eXtra Mode _Extra Mode");
    EXPECT_EQ(g_heard, std::vector<std::wstring>{L"Extra"}) << "the global name";

    g_heard.clear();
    select(L"eXtra\n\n", L"_", nullptr, L"eXtra _Extra");
    EXPECT_TRUE(g_heard.empty());
    EXPECT_TRUE(printed(L"*Invalid selection*"));
}

TEST_F(SelectionCallbackTest, AnEntityNameWithoutValueEndsTheSelection)
{
    // An RTENAME buffer with no name filled in tells the selection to stop. The earlier pick is
    // not returned, and kvedGetInput then gives the keyword typed.
    g_answer = [] { return odutNewRb(RTENAME); };
    EXPECT_TRUE(select(L"1.5,1\nMode\n", L"_:K", nullptr, L"Mode").empty());
    EXPECT_EQ(m_status, RTKWORD);
    wchar_t keyword[32] = {};
    EXPECT_EQ(kvedGetInput(keyword, 32), RTNORM);
    EXPECT_STREQ(keyword, L"Mode");
    const size_t calls = g_heard.size();
    EXPECT_EQ(select(L"1.5,1\n\n"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_EQ(g_heard.size(), calls) << "no callback outside a selection that asks for it";
}

TEST_F(SelectionCallbackTest, OtherInputReachesTheOtherCallback)
{
    g_answer = [] {
        resbuf* text = odutNewRb(RTSTR);
        text->resval.rstring = odutNewString(L"\nNoted.");
        return text;
    };
    EXPECT_EQ(select(L"12\n1.5,1\n\n", L"_:?"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_EQ(g_heard, std::vector<std::wstring>{L"12"});
    EXPECT_TRUE(printed(L"\nSelect objects: 12\nNoted.\nSelect objects: 1.5,1"));
}

TEST_F(SelectionCallbackTest, CallbacksMayAddEntities)
{
    static OdDbObjectId far;
    // Assigned apart from the declaration, since a static's initialiser runs only once and a
    // repeated test would keep the id of the first run.
    far = m_far;
    g_answer = [] {
        resbuf* name = odutNewRb(RTENAME);
        oddbGetAdsName(name->resval.rlname, far);
        return name;
    };
    EXPECT_EQ(select(L"Far\n\n", L"_:K", nullptr, L"Far"), std::vector<OdDbObjectId>{m_far});
}

TEST_F(SelectionCallbackTest, AChainOfEntityNamesAddsEachOfThem)
{
    static OdDbObjectId far, inside;
    far = m_far;
    inside = m_inside;
    g_answer = [] {
        resbuf* first = odutNewRb(RTENAME);
        oddbGetAdsName(first->resval.rlname, far);
        first->rbnext = odutNewRb(RTENAME);
        oddbGetAdsName(first->rbnext->resval.rlname, inside);
        return first;
    };
    EXPECT_EQ(select(L"Far\n\n", L"_:K", nullptr, L"Far"), (std::vector<OdDbObjectId>{m_far, m_inside}));
}

TEST_F(SelectionCallbackTest, WithheldOptionsLeaveTheirKeywordsToTheCallback)
{
    // Three clashes between a caller's keyword and a host option: "-B" withholds BOX, so the
    // callback hears it; without that the host's BOX wins and asks for two corners, hence the
    // longer script; for Undo the caller wins.
    select(L"box\n\n", L"_:K-B", nullptr, L"Box _Box");
    EXPECT_EQ(g_heard, std::vector<std::wstring>{L"Box"});

    g_heard.clear();
    select(L"box\n0,0\n5,3\n\n", L"_:K", nullptr, L"Box _Box");
    EXPECT_TRUE(g_heard.empty()) << "the host's BOX comes first";

    g_heard.clear();
    select(L"u\n\n", L"_:K", nullptr, L"Undo _Undo");
    EXPECT_EQ(g_heard, std::vector<std::wstring>{L"Undo"}) << "the host's Undo, which none withholds, yields";
}

// Records the ends of point and corner prompts as the selection-set
// helper does to set LASTPOINT.
class PickRecorder : public KvEdInputContextReactor {
public:
    void endGetPoint(int status, const OdGePoint3d& point, const wchar_t*) override
    {
        if (status == RTNORM)
            points.push_back(point);
    }
    void endGetCorner(int status, const OdGePoint3d&, const wchar_t*) override
    {
        // A finished corner takes back the point stored last, which for a window is its first
        // corner. Prompts ended by Enter or a cancel change nothing.
        if (status == RTNORM && !points.empty())
            points.pop_back();
    }
    void beginSSGet(const wchar_t* mode, const wchar_t*, const wchar_t*) override { modes.push_back(mode); }
    void endSSGet(int status, const AdsName) override { statuses.push_back(status); }

    std::vector<OdGePoint3d> points;
    std::vector<std::wstring> modes;
    std::vector<int> statuses;
};

TEST_F(InteractiveSelectionTest, InputContextReactorsHearPointsAndCorners)
{
    KvEdInputPointManager* manager = kvDocManagerPtr()->curDocument()->inputPointManager();
    PickRecorder recorder;
    ASSERT_EQ(manager->addInputContextReactor(&recorder), eOk);
    EXPECT_EQ(manager->addInputContextReactor(&recorder), eDuplicateKey);

    // The pick stores (1.5,1). The point 0,5 hits nothing but is stored too, until the corner
    // prompt it opens ends and drops it.
    select(L"1.5,1\n0,5\n0.5,5.5\n\n", L"_:L");
    EXPECT_EQ(recorder.points, std::vector<OdGePoint3d>{OdGePoint3d(1.5, 1, 0)})
        << "the window's first corner is dropped at the end of the corner prompt";
    EXPECT_EQ(recorder.modes, std::vector<std::wstring>{L"_:L"});
    EXPECT_EQ(recorder.statuses, std::vector<int>{RTNORM});

    EXPECT_EQ(manager->removeInputContextReactor(&recorder), eOk);
    EXPECT_EQ(manager->removeInputContextReactor(&recorder), eKeyNotFound);
    select(L"1.5,1\n\n");
    EXPECT_EQ(recorder.statuses.size(), 1u);
}

TEST_F(InteractiveSelectionTest, TheEditorsPointPromptsAreHeardToo)
{
    KvEdInputPointManager* manager = kvDocManagerPtr()->curDocument()->inputPointManager();
    PickRecorder recorder;
    manager->addInputContextReactor(&recorder);
    input(L"3,4\n5,6\n");
    double point[3] = {};
    double corner[3] = {};
    EXPECT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_EQ(recorder.points, std::vector<OdGePoint3d>{OdGePoint3d(3, 4, 0)});
    EXPECT_EQ(kvedGetCorner(point, L"\nCorner: ", corner), RTNORM);
    EXPECT_TRUE(recorder.points.empty()) << "the corner took the point back";
    manager->removeInputContextReactor(&recorder);
}

TEST_F(InteractiveSelectionTest, TheHelperKeepsModeAndControlBits)
{
    input(L"1.5,1\n\n");
    AdsName ss = {0, 0};
    CJwSSGet* helper = gSSGet();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->ssget(L"_:S", nullptr, nullptr, nullptr, ss, 0x10000000u, 0, 0), RTNORM);
    EXPECT_EQ(helper->lastMode(), L"_:S");
    EXPECT_EQ(helper->lastControlBits(), 0x10000000u);
    kvedSSFree(ss);
}

TEST_F(InteractiveSelectionTest, FencesAndPolygonsAreTyped)
{
    // U takes back 1.5,3, which is typed again. The fence cuts m_inside at x = 1.5 and m_across at
    // x = 7. Of the two empty lines, one ends the fence and one the selection.
    EXPECT_EQ(select(L"F\n1.5,0\n1.5,3\nU\n1.5,3\n7,3\n7,0\n\n\n"), (std::vector<OdDbObjectId>{m_inside, m_across}));
    EXPECT_TRUE(printed(L"\nSpecify first fence point: 1.5,0\nSpecify next fence point or [Undo]: 1.5,3"));
    // The slanted side is x + y = 6. m_inside reaches a sum of 3 and stays inside; m_across runs
    // from 4 to 9 and only crosses.
    EXPECT_EQ(select(L"WP\n0,0\n6,0\n0,6\n\n\n"), std::vector<OdDbObjectId>{m_inside});
    EXPECT_EQ(select(L"CP\n0,0\n6,0\n0,6\n\n\n"), (std::vector<OdDbObjectId>{m_inside, m_across}));
}

}  // namespace
