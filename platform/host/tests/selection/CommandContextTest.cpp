/*
 * Checks what a running command can learn about who started it: a program, a user or a script
 * file. A reactor on the document's input manager takes the readings when LIST begins its
 * selection, because the state holds only while the command runs; the tests compare these readings
 * and then look at the state again afterwards. The last tests check which context is current
 * without a document and with two of them.
 */
#include "SelectionTestSupport.h"

#include <host/UiContext.h>

namespace {

// Looks at who started the command when its selection begins.
class CommandWatcher : public KvEdInputContextReactor {
public:
    // Copies the values out instead of keeping the contexts, since they have changed back by the
    // time the test can look.
    void beginSSGet(const wchar_t*, const wchar_t*, const wchar_t*) override
    {
        calledByProgram = kvedCurrentCommandContext()->isCalledByProgram();
        programInputPending = currentCommandUiContext()->isProgramInputPending() != 0;
        cmdactive = shortVar(L"CMDACTIVE");
    }

    bool calledByProgram = false;
    bool programInputPending = false;
    short cmdactive = 0;
};

class CommandContextTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // The base SetUp comes first, because manager() needs a current document.
        manager()->addInputContextReactor(&m_watcher);
        addLine(0, 0, 1, 0);
    }
    void TearDown() override
    {
        // Removed before the base TearDown, while the document is still there and before m_watcher
        // is destroyed. manager() asks the current document, so a test must end with the one it
        // started with.
        manager()->removeInputContextReactor(&m_watcher);
        SelectionTest::TearDown();
    }
    static KvEdInputPointManager* manager() { return kvDocManagerPtr()->curDocument()->inputPointManager(); }

    CommandWatcher m_watcher;
};

TEST_F(CommandContextTest, AProgramsCommandIsToldSo)
{
    // Queued before the command starts: L picks the last object, the fixture's line, and the empty
    // line ends the selection.
    input(L"L\n\n");
    EXPECT_TRUE(zarnRunProgramCommand(L"LIST"));
    EXPECT_TRUE(m_watcher.calledByProgram);
    EXPECT_TRUE(m_watcher.programInputPending) << "its answers were waiting";
    // 0x41 is 0x40 on top of the 1 that a user's command shows.
    EXPECT_EQ(m_watcher.cmdactive, 0x41);
    EXPECT_FALSE(kvedCurrentCommandContext()->isCalledByProgram()) << "only while it runs";
    EXPECT_FALSE(currentCommandUiContext()->isProgramInputPending()) << "only while it runs";
    EXPECT_EQ(shortVar(L"CMDACTIVE"), 0);
}

TEST_F(CommandContextTest, ProgramInputIsPendingOnlyWhenAnswersWait)
{
    zarnRunProgramCommand(L"LIST");
    EXPECT_TRUE(m_watcher.calledByProgram);
    EXPECT_FALSE(m_watcher.programInputPending) << "nothing queued";

    // Set by hand beforehand, so the run must put back the earlier value and not simply clear it.
    currentCommandUiContext()->setProgramInputPending(true);
    input(L"L\n\n");
    zarnRunProgramCommand(L"LIST");
    EXPECT_TRUE(currentCommandUiContext()->isProgramInputPending()) << "restored as it was";
}

TEST_F(CommandContextTest, AUsersCommandIsNot)
{
    input(L"L\n\n");
    EXPECT_TRUE(zarnRunCommand(L"LIST"));
    EXPECT_FALSE(m_watcher.calledByProgram);
    EXPECT_FALSE(m_watcher.programInputPending);
    EXPECT_EQ(m_watcher.cmdactive, 1);
    EXPECT_FALSE(zarnRunProgramCommand(L"NOSUCH"));
}

TEST_F(CommandContextTest, AScriptFilesCommandRunsUnderTheScriptBit)
{
    zarnRunScriptFile({L"LIST L", L"", L"GETVAR CMDACTIVE"});
    EXPECT_FALSE(m_watcher.calledByProgram) << "a script is no program";
    // 0x05 is 4 for the script on top of 1 for the command; GETVAR, run as a later line of the
    // same script, prints the same 5.
    EXPECT_EQ(m_watcher.cmdactive, 0x05);
    EXPECT_FALSE(m_watcher.programInputPending) << "a script's lines are answers a user would type";
    EXPECT_NE(zarnCommandLine().text().find(L"CMDACTIVE = 5"), std::wstring::npos) << zarnCommandLine().text();
    EXPECT_FALSE(zarnScriptFileRunning());
    EXPECT_EQ(shortVar(L"CMDACTIVE"), 0) << "only while the script runs";
    EXPECT_FALSE(currentCommandUiContext()->isProgramInputPending()) << "only while it runs";
}

TEST_F(CommandContextTest, TypedInputHasNoScriptBit)
{
    input(L"GETVAR CMDACTIVE");
    zarnRunScript();
    EXPECT_NE(zarnCommandLine().text().find(L"CMDACTIVE = 1"), std::wstring::npos) << zarnCommandLine().text();
}

TEST(CommandContextWithoutDocumentTest, TheDocumentContextHasItsOwn)
{
    // A plain TEST, as the fixture's SetUp would need a current document for its reactor.
    ZarnSession session(ZarnSessionOptions{false});
    CJwCommandContext* context = kvedCurrentCommandContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context, CJwSystem::instance()->documentContext().commandContext());
    EXPECT_EQ(currentCommandUiContext(), CJwSystem::instance()->documentContext().uiContext());
}

TEST_F(CommandContextTest, EachDocumentHasItsOwnUiContext)
{
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* first = documents->curDocument();
    EXPECT_EQ(currentCommandUiContext(), first->uiContext());
    first->uiContext()->setProgramInputPending(true);

    KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
    // newDocument makes the new document current, so the flag set on the first must not show here.
    EXPECT_EQ(currentCommandUiContext(), second->uiContext());
    EXPECT_FALSE(currentCommandUiContext()->isProgramInputPending());
    documents->activateDocument(first);
    EXPECT_TRUE(currentCommandUiContext()->isProgramInputPending());
    documents->closeDocument(second);
    first->uiContext()->setProgramInputPending(false);
}

}  // namespace
