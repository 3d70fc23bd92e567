/*
 * Feeds typed answers to the host's prompts and checks what listeners on the document's input
 * point manager are told. A typed point is turned into world coordinates, passes through the one
 * filter if there is one, goes to the monitors, and comes back to the caller in the current UCS.
 * Input context reactors hear instead of each prompt's begin and end. The fixtures build on one
 * another, and each takes its own listener off the manager before the base TearDown, because the
 * listeners are fixture members and are destroyed with it.
 */
#include "CommandStackTestSupport.h"

#include <host/EntitySelect.h>

#include <cmath>
#include <vector>

namespace {

class PointRecorder : public OdStaticRxObject<KvEdInputPointMonitor> {
public:
    OdResult monitorInputPoint(const KvEdInputPoint& input, KvEdInputPointMonitorResult& result) override
    {
        points.push_back(input.computedPoint());
        documents.push_back(input.document());
        // The filter test reads this text back through lastMonitorTooltip().
        result.setAdditionalTooltipString(L"seen");
        // Removes the monitor from inside its own notice, so the manager has to cope with its list
        // changing while it goes through it.
        if (removeSelf)
            kvDocManagerPtr()->curDocument()->inputPointManager()->removeInputPointMonitor(this);
        return eOk;
    }

    std::vector<OdGePoint3d> points;
    std::vector<KvApDocument*> documents;
    bool removeSelf = false;
};

class InputPointMonitorTest : public CommandStackTest {
protected:
    // Looked up afresh at each call, so it follows whichever document is current.
    static KvEdInputPointManager* manager() { return kvDocManagerPtr()->curDocument()->inputPointManager(); }

    void TearDown() override
    {
        // Some tests never add the recorder or have already removed it; the call then just returns
        // eKeyNotFound, which is ignored here.
        manager()->removeInputPointMonitor(&m_recorder);
        CommandStackTest::TearDown();
    }

    static int askPoint(const wchar_t* answers, bool corner = false)
    {
        // An empty string queues nothing, so the prompt runs out of input and is cancelled. That
        // differs from "\n", which is an empty answer and gives RTNONE.
        if (*answers)
            input(answers);
        const double base[3] = {0.0, 0.0, 0.0};
        double point[3] = {};
        // Only the status goes back to the caller; the point itself is read from the recorder.
        return corner ? kvedGetCorner(base, L"\nOther corner: ", point) : kvedGetPoint(nullptr, L"\nPoint: ", point);
    }

    PointRecorder m_recorder;
};

TEST_F(InputPointMonitorTest, HearsEachPointPromptsTook)
{
    // Four prompts follow but just two of them yield a point. The empty answer and the cancelled
    // prompt must not reach the monitor.
    ASSERT_EQ(manager()->addInputPointMonitor(&m_recorder), eOk);
    EXPECT_EQ(askPoint(L"3,4\n"), RTNORM);
    EXPECT_EQ(askPoint(L"7,8\n", true), RTNORM);
    EXPECT_EQ(askPoint(L"\n"), RTNONE);
    EXPECT_EQ(askPoint(L""), RTCAN);   // the input ran out
    EXPECT_EQ(m_recorder.points, (std::vector<OdGePoint3d>{{3, 4, 0}, {7, 8, 0}})) << "only points taken";
    EXPECT_EQ(m_recorder.documents.front(), kvDocManagerPtr()->curDocument());
}

TEST_F(InputPointMonitorTest, PointsAreInTheWorld)
{
    ASSERT_EQ(manager()->addInputPointMonitor(&m_recorder), eOk);
    OdGeMatrix3d moved;
    // The UCS origin lies at 10,0 in the world, so the typed 1,1 is the world point 11,1.
    moved.setTranslation(OdGeVector3d(10, 0, 0));
    ASSERT_EQ(kvedSetCurrentUCS(moved), eOk);
    askPoint(L"1,1\n");
    EXPECT_EQ(m_recorder.points, std::vector<OdGePoint3d>{OdGePoint3d(11, 1, 0)});
}

TEST_F(InputPointMonitorTest, HearsPicksAtSelectObjects)
{
    addLine(0, 0, 4, 0);
    ASSERT_EQ(manager()->addInputPointMonitor(&m_recorder), eOk);
    // 2,0 lies on the line and picks it, and the empty line ends the selection. The one pick gives
    // one point, and the ending gives none.
    input(L"2,0\n\n");
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
    kvedSSFree(ss);
    EXPECT_EQ(m_recorder.points, std::vector<OdGePoint3d>{OdGePoint3d(2, 0, 0)});
}

TEST_F(InputPointMonitorTest, AddingAndRemoving)
{
    EXPECT_EQ(manager()->addInputPointMonitor(nullptr), eNullPtr);
    EXPECT_EQ(manager()->addInputPointMonitor(&m_recorder), eOk);
    // Adding a monitor twice is refused and leaves the count at 1, so it would not hear a point
    // twice.
    EXPECT_EQ(manager()->addInputPointMonitor(&m_recorder), eDuplicateKey);
    EXPECT_EQ(manager()->inputPointMonitorCount(), 1);
    EXPECT_EQ(manager()->reactorCount(), 0) << "monitors are no input-context reactors";

    // The recorder hears 1,1 and removes itself during that notice, so 2,2 goes unheard and a
    // further removal finds nothing.
    m_recorder.removeSelf = true;
    askPoint(L"1,1\n");
    askPoint(L"2,2\n");
    EXPECT_EQ(m_recorder.points.size(), 1u) << "removed while it was told";
    EXPECT_EQ(manager()->removeInputPointMonitor(&m_recorder), eKeyNotFound);
}

}  // namespace

namespace {

// Moves every point 100 along x, with a tooltip and a retry.
class PointShifter : public OdStaticRxObject<KvEdInputPointFilter> {
public:
    OdResult processInputPoint(const KvEdInputPoint& input, KvEdInputPointFilterResult& result) override
    {
        // Keeps the point as it arrived, before the shift, so the test can tell the filter's input
        // from its output.
        seen.push_back(input.computedPoint());
        lastPoints.push_back(input.lastPoint());
        result.setNewPoint(input.computedPoint() + OdGeVector3d(100, 0, 0));
        result.setNewTooltipString(L"shifted");
        // The request is stored in the result, where the test reads it back. The prompt still
        // answers after one input, as the single entry in seen shows.
        result.setRetry(true);
        return eOk;
    }

    std::vector<OdGePoint3d> seen;
    std::vector<OdGePoint3d> lastPoints;
};

class InputPointFilterTest : public InputPointMonitorTest {
protected:
    void TearDown() override
    {
        // The filter has to go before m_shifter is destroyed. With none registered this returns
        // eKeyNotFound, which does not matter here.
        manager()->revokePointFilter();
        InputPointMonitorTest::TearDown();
    }

    PointShifter m_shifter;
};

// With the UCS origin at 10,0 the typed 1,1 is 11,1 in the world, which is what the filter sees.
// It returns 111,1, which the monitor hears, and the caller gets that point back in the UCS as
// 101,1.
TEST_F(InputPointFilterTest, TheFiltersPointIsThePromptsAnswerAndTheMonitorsPoint)
{
    ASSERT_EQ(manager()->registerPointFilter(&m_shifter), eOk);
    ASSERT_EQ(manager()->addInputPointMonitor(&m_recorder), eOk);
    OdGeMatrix3d moved;
    moved.setTranslation(OdGeVector3d(10, 0, 0));
    ASSERT_EQ(kvedSetCurrentUCS(moved), eOk);
    input(L"1,1\n");
    double point[3] = {};
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_EQ(OdGePoint3d(point[0], point[1], point[2]), OdGePoint3d(101, 1, 0)) << "in the UCS";
    EXPECT_EQ(m_shifter.seen, std::vector<OdGePoint3d>{OdGePoint3d(11, 1, 0)}) << "the filter sees the world point";
    EXPECT_EQ(m_recorder.points, std::vector<OdGePoint3d>{OdGePoint3d(111, 1, 0)}) << "monitors come after the filter";
    EXPECT_EQ(manager()->lastFilterResult().newTooltipString(), L"shifted");
    EXPECT_TRUE(manager()->lastFilterResult().retry());
    EXPECT_EQ(manager()->lastMonitorTooltip(), L"seen");

    input(L"2,2\n");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    // The last point is the filtered one of the prompt before, 111,1, and not the typed 11,1.
    EXPECT_EQ(m_shifter.lastPoints.back(), OdGePoint3d(111, 1, 0)) << "the point before, in the world";
}

TEST_F(InputPointFilterTest, OneFilterAtATime)
{
    PointShifter other;
    EXPECT_EQ(manager()->registerPointFilter(nullptr), eNullPtr);
    EXPECT_EQ(manager()->registerPointFilter(&m_shifter), eOk);
    // Registering the same filter again is accepted and changes nothing, while a different one is
    // refused until the first is revoked.
    EXPECT_EQ(manager()->registerPointFilter(&m_shifter), eOk);
    EXPECT_EQ(manager()->registerPointFilter(&other), eIllegalReplacement);
    EXPECT_EQ(manager()->currentPointFilter(), &m_shifter);
    EXPECT_EQ(manager()->revokePointFilter(), eOk);
    EXPECT_EQ(manager()->revokePointFilter(), eKeyNotFound);
    // The prompt still works with no filter, and the revoked one is not asked.
    EXPECT_EQ(askPoint(L"3,4\n"), RTNORM);
    EXPECT_TRUE(m_shifter.seen.empty()) << "revoked";
}

TEST_F(InputPointFilterTest, ForcedPickCounts)
{
    // Forced pick is a count, not a switch: two calls to turn it on need two to turn it off. The
    // third call to turn it off finds 0 and leaves it there.
    manager()->turnOnForcedPick(true);
    manager()->turnOnForcedPick(true);
    EXPECT_EQ(manager()->forcedPickCount(), 2);
    manager()->turnOnForcedPick(false);
    manager()->turnOnForcedPick(false);
    manager()->turnOnForcedPick(false);
    EXPECT_EQ(manager()->forcedPickCount(), 0) << "never below nothing";
}

}  // namespace

namespace {

// Writes down each prompt's begin and end as one line.
class PromptWatcher : public KvEdInputContextReactor {
public:
    // The flag or status goes into the line as a plain number. A prompt that ends in a space
    // therefore shows two spaces before it, as in "Text:  1".
    void beginGetString(const wchar_t* prompt, int spaces) override { log(L"string? " + text(prompt) + L" " + std::to_wstring(spaces)); }
    void endGetString(int status, const wchar_t* value) override { log(L"string " + std::to_wstring(status) + L" " + text(value)); }
    void beginGetKeyword(const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        log(L"keyword? " + text(prompt) + L" " + std::to_wstring(flags) + L" " + text(keywords));
    }
    void endGetKeyword(int status, const wchar_t* value) override { log(L"keyword " + std::to_wstring(status) + L" " + text(value)); }
    void beginGetInteger(const wchar_t* prompt, int, const wchar_t*) override { log(L"integer? " + text(prompt)); }
    void endGetInteger(int status, int value, const wchar_t* keyword) override
    {
        log(L"integer " + std::to_wstring(status) + L" " + std::to_wstring(value) + L" " + text(keyword));
    }
    void beginGetReal(const wchar_t* prompt, int, const wchar_t*) override { log(L"real? " + text(prompt)); }
    // The value is rounded, so the 2.5 typed in the test is logged as 3.
    void endGetReal(int status, double value, const wchar_t*) override { log(L"real " + std::to_wstring(status) + L" " + number(value)); }
    void beginGetDistance(const OdGePoint3d* base, const wchar_t*, int, const wchar_t*) override
    {
        // A prompt without a base point passes null, which is logged as "-".
        log(L"distance? " + (base ? number(base->x) : std::wstring(L"-")));
    }
    void endGetDistance(int status, double value, const wchar_t*) override { log(L"distance " + std::to_wstring(status) + L" " + number(value)); }
    void beginGetAngle(const OdGePoint3d*, const wchar_t*, int, const wchar_t*) override { log(L"angle?"); }
    // Only the status is logged; the angle itself is not covered by these lines.
    void endGetAngle(int status, double, const wchar_t*) override { log(L"angle " + std::to_wstring(status)); }
    void beginGetOrientation(const OdGePoint3d*, const wchar_t*, int, const wchar_t*) override { log(L"orientation?"); }
    void endGetOrientation(int status, double, const wchar_t*) override { log(L"orientation " + std::to_wstring(status)); }
    void beginEntsel(const wchar_t* prompt, int, const wchar_t*) override { log(L"entity? " + text(prompt)); }
    void endEntsel(int status, const AdsName entity, const OdGePoint3d& point, const wchar_t*) override
    {
        // An entity name differs from run to run, so the line says just whether there is one.
        // Either half being nonzero counts as named.
        log(L"entity " + std::to_wstring(status) + L" " + (entity[0] || entity[1] ? L"named" : L"none") + L" at " +
            number(point.x));
    }

    std::vector<std::wstring> lines;

private:
    // Keeps null apart from an empty string, so the tests can check that no keyword was passed.
    static std::wstring text(const wchar_t* value) { return value ? value : L"(null)"; }
    // Rounds half away from zero to a whole number, which keeps the six decimals of
    // std::to_wstring out of the expected lines.
    static std::wstring number(double value) { return std::to_wstring(static_cast<int>(std::lround(value))); }
    void log(const std::wstring& line) { lines.push_back(line); }
};

class PromptNoticeTest : public InputPointMonitorTest {
protected:
    void SetUp() override
    {
        InputPointMonitorTest::SetUp();
        manager()->addInputContextReactor(&m_watcher);
    }
    void TearDown() override
    {
        // m_watcher is a member of the fixture, so it has to be off the manager before it is
        // destroyed.
        manager()->removeInputContextReactor(&m_watcher);
        InputPointMonitorTest::TearDown();
    }

    PromptWatcher m_watcher;
};

TEST_F(PromptNoticeTest, EveryValuePromptIsToldAtItsBeginAndEnd)
{
    wchar_t text[64] = {};
    int integer = 0;
    double real = 0.0;
    const double base[3] = {2.0, 0.0, 0.0};
    AdsName entity = {0, 0};
    double point[3] = {};
    // Gives the last prompt something to find: its answer 2,0 lies on this line.
    addLine(0, 0, 4, 0);
    // One line for each of the eight prompts below, in their order.
    input(L"hello there\nX\n7\n2.5\n5\n90\n0\n2,0\n");
    // The 1 lets the string contain spaces; without it the space would end the answer after
    // "hello".
    ASSERT_EQ(kvedGetString(1, L"Text: ", text, 64), RTNORM);
    // Applies to the next prompt only. The capital in eXit marks its abbreviation, so the typed X
    // comes back as the full keyword, and the 1 refuses an empty answer.
    kvedInitGet(1, L"eXit Go");
    ASSERT_EQ(kvedGetKword(L"Choice: ", text, 64), RTNORM);
    ASSERT_EQ(kvedGetInt(L"Count: ", &integer), RTNORM);
    ASSERT_EQ(kvedGetReal(L"Scale: ", &real), RTNORM);
    ASSERT_EQ(kvedGetDist(base, L"Length: ", &real), RTNORM);
    ASSERT_EQ(kvedGetAngle(nullptr, L"Angle: ", &real), RTNORM);
    ASSERT_EQ(kvedGetOrient(nullptr, L"Direction: ", &real), RTNORM);
    ASSERT_EQ(kvedEntSel(L"Object: ", entity, point), RTNORM);
    // Each prompt gives a begin line and an end line, and 5100 is the value of RTNORM.
    EXPECT_EQ(m_watcher.lines,
              (std::vector<std::wstring>{L"string? Text:  1", L"string 5100 hello there", L"keyword? Choice:  1 eXit Go",
                                         L"keyword 5100 eXit", L"integer? Count: ", L"integer 5100 7 (null)",
                                         L"real? Scale: ", L"real 5100 3", L"distance? 2", L"distance 5100 5", L"angle?",
                                         L"angle 5100", L"orientation?", L"orientation 5100", L"entity? Object: ",
                                         L"entity 5100 named at 2"}));
}

TEST_F(PromptNoticeTest, AKeywordOrACancelIsToldAsTheEnd)
{
    int integer = 0;
    input(L"Undo\n");
    // Makes Undo a valid answer for the first kvedGetInt and no longer for the second.
    kvedInitGet(0, L"Undo");
    ASSERT_EQ(kvedGetInt(L"Count: ", &integer), RTKWORD);
    // The single answer is used up, so this prompt is cancelled.
    ASSERT_EQ(kvedGetInt(L"Count: ", &integer), RTCAN);
    // A prompt that brings no number still reports its end: -5005 is RTKWORD with the keyword,
    // -5002 is RTCAN with a null one, and the value is 0 in both.
    EXPECT_EQ(m_watcher.lines, (std::vector<std::wstring>{L"integer? Count: ", L"integer -5005 0 Undo", L"integer? Count: ",
                                                         L"integer -5002 0 (null)"}));
}

}  // namespace
