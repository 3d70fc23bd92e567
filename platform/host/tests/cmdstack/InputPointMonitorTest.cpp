#include "CommandStackTestSupport.h"

#include <vector>

namespace {

class PointRecorder : public OdStaticRxObject<KvEdInputPointMonitor> {
public:
    OdResult monitorInputPoint(const KvEdInputPoint& input, KvEdInputPointMonitorResult& result) override
    {
        points.push_back(input.computedPoint());
        documents.push_back(input.document());
        result.setAdditionalTooltipString(L"seen");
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
    static KvEdInputPointManager* manager() { return kvDocManagerPtr()->curDocument()->inputPointManager(); }

    void TearDown() override
    {
        manager()->removeInputPointMonitor(&m_recorder);
        CommandStackTest::TearDown();
    }

    static int askPoint(const wchar_t* answers, bool corner = false)
    {
        if (*answers)
            input(answers);
        const double base[3] = {0.0, 0.0, 0.0};
        double point[3] = {};
        return corner ? kvedGetCorner(base, L"\nOther corner: ", point) : kvedGetPoint(nullptr, L"\nPoint: ", point);
    }

    PointRecorder m_recorder;
};

TEST_F(InputPointMonitorTest, HearsEachPointPromptsTook)
{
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
    moved.setTranslation(OdGeVector3d(10, 0, 0));
    ASSERT_EQ(kvedSetCurrentUCS(moved), eOk);
    askPoint(L"1,1\n");
    EXPECT_EQ(m_recorder.points, std::vector<OdGePoint3d>{OdGePoint3d(11, 1, 0)});
}

TEST_F(InputPointMonitorTest, HearsPicksAtSelectObjects)
{
    addLine(0, 0, 4, 0);
    ASSERT_EQ(manager()->addInputPointMonitor(&m_recorder), eOk);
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
    EXPECT_EQ(manager()->addInputPointMonitor(&m_recorder), eDuplicateKey);
    EXPECT_EQ(manager()->inputPointMonitorCount(), 1);
    EXPECT_EQ(manager()->reactorCount(), 0) << "monitors are no input-context reactors";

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
        seen.push_back(input.computedPoint());
        lastPoints.push_back(input.lastPoint());
        result.setNewPoint(input.computedPoint() + OdGeVector3d(100, 0, 0));
        result.setNewTooltipString(L"shifted");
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
        manager()->revokePointFilter();
        InputPointMonitorTest::TearDown();
    }

    PointShifter m_shifter;
};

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
    EXPECT_EQ(m_shifter.lastPoints.back(), OdGePoint3d(111, 1, 0)) << "the point before, in the world";
}

TEST_F(InputPointFilterTest, OneFilterAtATime)
{
    PointShifter other;
    EXPECT_EQ(manager()->registerPointFilter(nullptr), eNullPtr);
    EXPECT_EQ(manager()->registerPointFilter(&m_shifter), eOk);
    EXPECT_EQ(manager()->registerPointFilter(&m_shifter), eOk);
    EXPECT_EQ(manager()->registerPointFilter(&other), eIllegalReplacement);
    EXPECT_EQ(manager()->currentPointFilter(), &m_shifter);
    EXPECT_EQ(manager()->revokePointFilter(), eOk);
    EXPECT_EQ(manager()->revokePointFilter(), eKeyNotFound);
    EXPECT_EQ(askPoint(L"3,4\n"), RTNORM);
    EXPECT_TRUE(m_shifter.seen.empty()) << "revoked";
}

TEST_F(InputPointFilterTest, ForcedPickCounts)
{
    manager()->turnOnForcedPick(true);
    manager()->turnOnForcedPick(true);
    EXPECT_EQ(manager()->forcedPickCount(), 2);
    manager()->turnOnForcedPick(false);
    manager()->turnOnForcedPick(false);
    manager()->turnOnForcedPick(false);
    EXPECT_EQ(manager()->forcedPickCount(), 0) << "never below nothing";
}

}  // namespace
