// The editor's reactors: pick-first and system-variable notifications.
#include "HostTestSupport.h"

#include <host/EditorReactor.h>

#include <string>
#include <vector>

namespace {

class RecordingEditorReactor : public OdEditorReactor {
public:
    explicit RecordingEditorReactor(std::vector<std::wstring>& log, const wchar_t* name = L"")
        : m_log(log)
        , m_name(name)
    {
    }
    void addRef() override {}
    void release() override {}

    void pickfirstModified() override { m_log.push_back(m_name + L"pickfirst"); }
    void sysVarChanged(const wchar_t* name, bool success) override
    {
        m_log.push_back(m_name + name + (success ? L" ok" : L" failed"));
        if (onChange)
            onChange();
    }
    void commandWillStart(const wchar_t* name) override { m_log.push_back(m_name + L"start " + name); }
    void commandEnded(const wchar_t* name) override { m_log.push_back(m_name + L"ended " + name); }
    void commandCancelled(const wchar_t* name) override { m_log.push_back(m_name + L"cancelled " + name); }
    void commandFailed(const wchar_t* name) override { m_log.push_back(m_name + L"failed " + name); }

    void (*onChange)() = nullptr;

private:
    std::vector<std::wstring>& m_log;
    std::wstring m_name;
};

class EditorReactorTest : public HostTest {
protected:
    void TearDown() override
    {
        odedEditor()->removeReactor(&first);
        odedEditor()->removeReactor(&second);
        zarnSetEditorAvailable(true);
        HostTest::TearDown();
    }

    std::vector<std::wstring> log;
    RecordingEditorReactor first{log, L"1:"};
    RecordingEditorReactor second{log, L"2:"};
};

TEST_F(EditorReactorTest, AChangedVariableIsReportedByItsTableSpellingToEachReactorInOrder)
{
    odedEditor()->addReactor(&first);
    odedEditor()->addReactor(&second);
    odedEditor()->addReactor(&first);  // held once
    EXPECT_EQ(odedEditor()->reactorCount(), 2);

    EXPECT_EQ(setShortVar(L"pickadd", 1), RTNORM);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"1:PICKADD ok", L"2:PICKADD ok"}));
}

TEST_F(EditorReactorTest, RefusedOrUnknownVariablesReportNothing)
{
    odedEditor()->addReactor(&first);
    EXPECT_EQ(setShortVar(L"LUNITS", 6), RTREJ);    // out of range
    EXPECT_EQ(setShortVar(L"CMDACTIVE", 1), RTREJ); // read-only
    EXPECT_EQ(setShortVar(L"NOSUCHVAR", 1), RTERROR);
    EXPECT_TRUE(log.empty());
}

TEST_F(EditorReactorTest, PickfirstChangesReachTheReactors)
{
    odedEditor()->addReactor(&first);
    odedEditor()->firePickfirstModified();
    EXPECT_EQ(log, (std::vector<std::wstring>{L"1:pickfirst"}));
}

RecordingEditorReactor* g_removedDuringNotification = nullptr;

TEST_F(EditorReactorTest, AReactorRemovedDuringANotificationIsNotCalledAgain)
{
    odedEditor()->addReactor(&first);
    odedEditor()->addReactor(&second);
    g_removedDuringNotification = &second;
    first.onChange = [] { odedEditor()->removeReactor(g_removedDuringNotification); };

    odedEditor()->fireSysVarChanged(L"ORTHOMODE", true);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"1:ORTHOMODE ok"}));
    EXPECT_FALSE(odedEditor()->hasReactor(&second));
}

TEST_F(EditorReactorTest, WithoutAnEditorThereIsNoneToAsk)
{
    odedEditor()->addReactor(&first);
    zarnSetEditorAvailable(false);
    EXPECT_EQ(odedEditor(), nullptr);
    EXPECT_EQ(setShortVar(L"PICKADD", 1), RTNORM);  // the change itself still happens
    zarnSetEditorAvailable(true);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(odedEditor()->hasReactor(&first));  // kept meanwhile
}

TEST_F(EditorReactorTest, ReactorsAnswerAsEditorReactors)
{
    ASSERT_NE(OdEditorReactor::desc(), nullptr);
    EXPECT_EQ(first.isA(), OdEditorReactor::desc());
    EXPECT_TRUE(first.isKindOf(OdEditorReactor::desc()));
}

// Every command the host runs is told by its global name, the host's own
// included, with how it ended.
TEST_F(EditorReactorTest, CommandsAreToldAsTheyStartAndEnd)
{
    odedEditor()->addReactor(&first);
    zarnEditorInput().queue(L"_line 0,0 1,0\n\ncircle 5,5\n");
    zarnRunScript();
    std::vector<std::wstring> commands;
    for (const std::wstring& entry : log)
        if (entry.find(L" ok") == std::wstring::npos)
            commands.push_back(entry);
    EXPECT_EQ(commands, (std::vector<std::wstring>{L"1:start LINE", L"1:ended LINE", L"1:start CIRCLE",
                                                   L"1:cancelled CIRCLE"}));
    log.clear();
    zarnSetEditorAvailable(false);
    zarnEditorInput().queue(L"line 0,0 1,0\n\n");
    zarnRunScript();
    EXPECT_TRUE(log.empty()) << "no editor, no notification";
    zarnSetEditorAvailable(true);
}

}  // namespace
