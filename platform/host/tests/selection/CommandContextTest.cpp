#include "SelectionTestSupport.h"

namespace {

// Looks at who started the command when its selection begins.
class CommandWatcher : public KvEdInputContextReactor {
public:
    void beginSSGet(const wchar_t*, const wchar_t*, const wchar_t*) override
    {
        calledByProgram = kvedCurrentCommandContext()->isCalledByProgram();
        cmdactive = shortVar(L"CMDACTIVE");
    }

    bool calledByProgram = false;
    short cmdactive = 0;
};

class CommandContextTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        manager()->addInputContextReactor(&m_watcher);
        addLine(0, 0, 1, 0);
    }
    void TearDown() override
    {
        manager()->removeInputContextReactor(&m_watcher);
        SelectionTest::TearDown();
    }
    static KvEdInputPointManager* manager() { return kvDocManagerPtr()->curDocument()->inputPointManager(); }

    CommandWatcher m_watcher;
};

TEST_F(CommandContextTest, AProgramsCommandIsToldSo)
{
    input(L"L\n\n");
    EXPECT_TRUE(zarnRunProgramCommand(L"LIST"));
    EXPECT_TRUE(m_watcher.calledByProgram);
    EXPECT_EQ(m_watcher.cmdactive, 0x41);
    EXPECT_FALSE(kvedCurrentCommandContext()->isCalledByProgram()) << "only while it runs";
    EXPECT_EQ(shortVar(L"CMDACTIVE"), 0);
}

TEST_F(CommandContextTest, AUsersCommandIsNot)
{
    input(L"L\n\n");
    EXPECT_TRUE(zarnRunCommand(L"LIST"));
    EXPECT_FALSE(m_watcher.calledByProgram);
    EXPECT_EQ(m_watcher.cmdactive, 1);
    EXPECT_FALSE(zarnRunProgramCommand(L"NOSUCH"));
}

TEST(CommandContextWithoutDocumentTest, TheDocumentContextHasItsOwn)
{
    ZarnSession session(ZarnSessionOptions{false});
    CJwCommandContext* context = kvedCurrentCommandContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context, CJwSystem::instance()->documentContext().commandContext());
}

}  // namespace
