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
