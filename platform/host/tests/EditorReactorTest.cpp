// The editor's reactors: pick-first and system-variable notifications.
#include "HostTestSupport.h"

#include <host/EditorReactor.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes into a log it does not own, each entry prefixed with the reactor's name, so several
// reactors can share one list that shows the order in which they were called. The log must outlive
// the reactor.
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
        // Runs after the entry is written, so the log shows this reactor's own notice before
        // anything the callback causes.
        if (onChange)
            onChange();
    }
    void commandWillStart(const wchar_t* name) override { m_log.push_back(m_name + L"start " + name); }
    void commandEnded(const wchar_t* name) override { m_log.push_back(m_name + L"ended " + name); }
    void commandCancelled(const wchar_t* name) override { m_log.push_back(m_name + L"cancelled " + name); }
    void commandFailed(const wchar_t* name) override { m_log.push_back(m_name + L"failed " + name); }

    // A plain function pointer, which accepts only lambdas without captures. That is why the tests
    // below pass their reactors through globals.
    void (*onChange)() = nullptr;

private:
    std::vector<std::wstring>& m_log;
    std::wstring m_name;
};

class EditorReactorTest : public HostTest {
protected:
    void TearDown() override
    {
        // Both are removed even where a test added only one, because the editor holds plain
        // pointers to members that are about to be destroyed.
        odedEditor()->removeReactor(&first);
        odedEditor()->removeReactor(&second);
        zarnSetEditorAvailable(true);
        HostTest::TearDown();
    }

    // Declared before the reactors, which keep a reference to it, so it is built first and
    // destroyed last.
    std::vector<std::wstring> log;
    RecordingEditorReactor first{log, L"1:"};
    RecordingEditorReactor second{log, L"2:"};
};

// Adds two reactors and sets one variable. The shared log then shows the order of the calls, and
// the name appears as PICKADD although it was set as pickadd.
TEST_F(EditorReactorTest, AChangedVariableIsReportedByItsTableSpellingToEachReactorInOrder)
{
    odedEditor()->addReactor(&first);
    odedEditor()->addReactor(&second);
    odedEditor()->addReactor(&first);  // held once
    EXPECT_EQ(odedEditor()->reactorCount(), 2);

    EXPECT_EQ(setShortVar(L"pickadd", 1), RTNORM);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"1:PICKADD ok", L"2:PICKADD ok"}));
}

// Three ways to fail: out of range and read-only give RTREJ, an unknown name gives RTERROR. None
// of them reaches the reactor, not even as a "failed" entry.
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

// The first reactor takes the second off the list while the same notice is still being delivered.
// The second must not be called afterwards, since a removed reactor may already have been
// destroyed.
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

RecordingEditorReactor* g_addedDuringNotification = nullptr;

// Short and long lists of reactors: the first removes the last and adds
// one more as it hears of the change.
TEST_F(EditorReactorTest, ANoticeReachesTheReactorsAsTheyWereWhenItBegan)
{
    // With three reactors, 0 removes 2 and adds the extra one. The notice in progress then reaches
    // 0 and 1 only: 2 is gone, and the extra one came too late.
    for (size_t count : {size_t{3}, size_t{40}}) {
        std::vector<std::wstring> heard;
        std::vector<std::unique_ptr<RecordingEditorReactor>> reactors;
        // The prefix is a temporary string, which is fine because the constructor copies it.
        for (size_t i = 0; i < count; ++i)
            reactors.push_back(std::make_unique<RecordingEditorReactor>(heard, (std::to_wstring(i) + L":").c_str()));
        RecordingEditorReactor added(heard, L"added:");
        for (auto& reactor : reactors)
            odedEditor()->addReactor(reactor.get());
        g_removedDuringNotification = reactors.back().get();
        g_addedDuringNotification = &added;
        reactors.front()->onChange = [] {
            odedEditor()->removeReactor(g_removedDuringNotification);
            odedEditor()->addReactor(g_addedDuringNotification);
        };

        odedEditor()->fireSysVarChanged(L"ORTHOMODE", true);
        std::vector<std::wstring> expected;
        // Stops one short of count to leave out the last reactor, which was removed.
        for (size_t i = 0; i + 1 < count; ++i)
            expected.push_back(std::to_wstring(i) + L":ORTHOMODE ok");
        EXPECT_EQ(heard, expected) << count;
        // The extra reactor hears this second notice, and hears it last because it was added last.
        // The first one's callback runs again here, but now removes a reactor already gone and
        // adds one already held, so the list stays the same.
        odedEditor()->fireSysVarChanged(L"GRIDMODE", true);
        EXPECT_EQ(heard.back(), L"added:GRIDMODE ok") << count;

        // The reactors and the extra one die at the end of each pass, so the editor must not keep
        // their pointers for the next.
        for (auto& reactor : reactors)
            odedEditor()->removeReactor(reactor.get());
        odedEditor()->removeReactor(&added);
    }
}

// While the editor is unavailable odedEditor() returns null, so callers have to check it. The list
// of reactors survives and is back once the editor is.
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
    // The recorder declares no runtime class of its own, so isA answers with the descriptor of its
    // base class.
    EXPECT_EQ(first.isA(), OdEditorReactor::desc());
    EXPECT_TRUE(first.isKindOf(OdEditorReactor::desc()));
}

// Every command the host runs is told by its global name, the host's own
// included, with how it ended.
TEST_F(EditorReactorTest, CommandsAreToldAsTheyStartAndEnd)
{
    odedEditor()->addReactor(&first);
    // The empty line ends LINE normally. CIRCLE gets its centre but the input runs out before a
    // radius, so it is cancelled. Typing _line is still told as LINE.
    zarnEditorInput().queue(L"_line 0,0 1,0\n\ncircle 5,5\n");
    zarnRunScript();
    std::vector<std::wstring> commands;
    // Leaves out the notices of variables that changed during the commands, recognised by their "
    // ok" ending.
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

#include <host/CommandProcessor.h>
#include <host/EditorReactor2.h>
#include <host/LispFunctions.h>

#include <testing/TestSupport.h>

#include <win32/Utf16.h>

namespace {

// Keeps one list for commands, unknown names and Lisp calls, so that their order relative to each
// other can be checked.
class RecordingCommandReactor : public OdEditorReactor2 {
public:
    void addRef() override {}
    void release() override {}
    void unknownCommand(const wchar_t* name) override { log.push_back(std::wstring(L"unknown ") + name); }
    void commandWillStart(const wchar_t* name) override { log.push_back(std::wstring(L"start ") + name); }
    void commandEnded(const wchar_t* name) override { log.push_back(std::wstring(L"ended ") + name); }
    void commandCancelled(const wchar_t* name) override { log.push_back(std::wstring(L"cancelled ") + name); }
    void commandFailed(const wchar_t* name) override { log.push_back(std::wstring(L"failed ") + name); }
    void lispWillStart(const wchar_t* line) override { log.push_back(std::wstring(L"lisp ") + line); }
    void lispEnded() override { log.push_back(L"lisp ended"); }

    std::vector<std::wstring> log;
};

// The function behind the Lisp name "seven". Its result goes back through kvedRetInt, and the C++
// return value is only the status.
int answerSeven()
{
    return kvedRetInt(7);
}

using EditorCommandNotices = HostTest;

TEST_F(EditorCommandNotices, CommandsAndLispCallsAreToldAsTheyRun)
{
    RecordingCommandReactor reactor;
    odedEditor()->addReactor(&reactor);
    // The code 0 links the two calls: kvedDefun ties the name to it and kvedRegFunc ties the
    // function to it, so both must use the same number.
    ASSERT_EQ(kvedDefun(L"seven", 0), RTNORM);
    ASSERT_EQ(kvedRegFunc(answerSeven, 0), RTNORM);
    // CIRCLE gets both answers and ends. NOSUCH is told as unknown with no start. The Lisp line is
    // told whole, its space included. LINE finds no more input and is cancelled.
    input(L"circle 0,0 1\nNOSUCH\n(seven 1)\nLINE\n");
    zarnRunScript();
    odedEditor()->removeReactor(&reactor);
    EXPECT_EQ(reactor.log, (std::vector<std::wstring>{L"start CIRCLE", L"ended CIRCLE", L"unknown NOSUCH",
                                                      L"lisp (seven 1)", L"lisp ended", L"start LINE",
                                                      L"cancelled LINE"}));
}

}  // namespace

namespace {

class RecordingOpenReactor : public OdEditorReactor2 {
public:
    void addRef() override {}
    void release() override {}
    void beginDwgOpen(const wchar_t* file) override { log.push_back(std::wstring(L"begin ") + file); }
    void endDwgOpen(const wchar_t* file, OdDbDatabase* database) override
    {
        // A null database tells that the drawing could not be read, which the log shows as
        // "unread".
        log.push_back(std::wstring(L"end ") + file + (database ? L" read" : L" unread"));
    }
    std::vector<std::wstring> log;
};

using EditorOpenNotices = HostTest;

TEST_F(EditorOpenNotices, OpenTellsBeforeAndAfterReadingTheDrawing)
{
    const std::wstring folder = zarnFromUtf8(zarnTestTempDir());
    // Makes the file to open later. The reactor is added only after this, so its log starts with
    // the first OPEN.
    input((L"SAVEAS\n" + folder + L"/told.dxf").c_str());
    zarnRunScript();
    RecordingOpenReactor reactor;
    odedEditor()->addReactor(&reactor);
    // Opens a missing file first, then the saved one. The missing file still gets its end notice,
    // so a reactor can pair each begin here with an end.
    input((L"OPEN\n" + folder + L"/nothing.dxf\nOPEN\n" + folder + L"/told.dxf").c_str());
    zarnRunScript();
    odedEditor()->removeReactor(&reactor);
    EXPECT_EQ(reactor.log, (std::vector<std::wstring>{L"begin " + folder + L"/nothing.dxf",
                                                      L"end " + folder + L"/nothing.dxf unread",
                                                      L"begin " + folder + L"/told.dxf",
                                                      L"end " + folder + L"/told.dxf read"}));
}

}  // namespace

#include <sys/stat.h>

namespace {

// Told of a save after the command's start and before the file exists.
class RecordingSaveReactor : public OdEditorReactor {
public:
    void addRef() override {}
    void release() override {}
    void commandWillStart(const wchar_t* name) override { log.push_back(std::wstring(L"start ") + name); }
    // Looks at the disk at the moment of the notice. "new" shows that nothing has been written
    // under that name yet, and " other" would mark a database that is not the current document's.
    void beginSave(OdDbDatabase* database, const wchar_t* intendedName) override
    {
        struct stat info {};
        const bool exists = stat(zarnToUtf8(intendedName).c_str(), &info) == 0;
        log.push_back(std::wstring(L"save ") + intendedName + (exists ? L" exists" : L" new") +
                      (database == kvDocManagerPtr()->curDocument()->database() ? L"" : L" other"));
    }
    std::vector<std::wstring> log;
};

using EditorSaveNotices = HostTest;

TEST_F(EditorSaveNotices, SaveSaveAsAndQSaveTellTheirReactorsBeforeWriting)
{
    const std::wstring folder = zarnFromUtf8(zarnTestTempDir());
    RecordingSaveReactor reactor;
    odedEditor()->addReactor(&reactor);
    // SAVEAS and SAVE ask for a name, while QSAVE takes the one SAVEAS gave, so a.dxf is told as
    // new and then as existing. LINE follows to show that a command that saves nothing brings no
    // save notice.
    input((L"SAVEAS\n" + folder + L"/a.dxf\nQSAVE\nsave\n" + folder + L"/b.dxf\nLINE\n\n").c_str());
    zarnRunScript();
    odedEditor()->removeReactor(&reactor);
    EXPECT_EQ(reactor.log,
              (std::vector<std::wstring>{L"start SAVEAS", L"save " + folder + L"/a.dxf new", L"start QSAVE",
                                         L"save " + folder + L"/a.dxf exists", L"start SAVE",
                                         L"save " + folder + L"/b.dxf new", L"start LINE"}));
}

}  // namespace

#include <drawing/DbBlockTableRecord.h>

namespace {

// Erases an entity as the save begins, as a module tidying the drawing
// would.
class TidyingSaveReactor : public OdEditorReactor {
public:
    void addRef() override {}
    void release() override {}
    void beginSave(OdDbDatabase*, const wchar_t*) override
    {
        // Opened for writing because erasing changes it. The pointer lets go of the entity when
        // the callback returns, before the save goes on.
        OdDbObjectPtr entity = target.safeOpenObject(OdDb::kForWrite);
        entity->erase();
    }
    // Must be set before the reactor is added, as beginSave opens it without checking.
    OdDbObjectId target;
};

// The last entity of model space.
OdDbObjectId lastModelEntity()
{
    // Walks the whole record and keeps the last id seen, which is the entity drawn last. An empty
    // model space gives a null id, so the caller checks for it.
    OdDbBlockTableRecordPtr model =
        kvDocManagerPtr()->curDocument()->database()->getModelSpaceId().safeOpenObject();
    OdDbObjectId last;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
        last = it->objectId();
    return last;
}

TEST_F(EditorSaveNotices, WhatAReactorChangesAsTheSaveBeginsIsSavedWithIt)
{
    const std::wstring folder = zarnFromUtf8(zarnTestTempDir());
    TidyingSaveReactor reactor;
    input(L"LINE\n0,0\n1,1\n\n");
    zarnRunScript();
    reactor.target = lastModelEntity();
    ASSERT_FALSE(reactor.target.isNull());
    odedEditor()->addReactor(&reactor);
    input((L"SAVEAS\n" + folder + L"/tidy.dxf\n").c_str());
    zarnRunScript();
    odedEditor()->removeReactor(&reactor);
    EXPECT_TRUE(reactor.target.isErased());
    // The erasure happened during the save and was written with it, so it must not count as a
    // change made since.
    EXPECT_FALSE(kvDocManagerPtr()->curDocument()->hasUnsavedChanges());
    input(L"LINE\n0,0\n1,1\n\n");
    zarnRunScript();
    // One more line sets the flag again, which shows that the false above was not simply stuck.
    EXPECT_TRUE(kvDocManagerPtr()->curDocument()->hasUnsavedChanges());
}

}  // namespace

#include <host/Documents.h>
#include <host/EditorReactor2.h>

#include <host/Views.h>

#include <drawing/DbObject.h>
#include <drawing/GePoint3d.h>

#include <algorithm>

namespace {

// Every notification of the application and of closing, in one log; a
// close veto when asked.
class RecordingApplicationReactor : public OdEditorReactorEx {
public:
    void addRef() override {}
    void release() override {}
    // Variable notices are logged as "will", then "changed" or "unchanged", so a refusal after the
    // first notice can be told from a success.
    void sysVarWillChange(const wchar_t* name) override { log.push_back(std::wstring(L"will ") + name); }
    void sysVarChanged(const wchar_t* name, bool success) override
    {
        log.push_back(std::wstring(success ? L"changed " : L"unchanged ") + name);
    }
    void beginQuit() override { log.push_back(L"begin quit"); }
    void quitAborted() override { log.push_back(L"quit aborted"); }
    void quitWillStart() override { log.push_back(L"quit will start"); }
    void beginDoubleClick(const OdGePoint3d& point) override
    {
        log.push_back(L"double click " + std::to_wstring(static_cast<int>(point.x)) + L"," +
                      std::to_wstring(static_cast<int>(point.y)));
    }
    void customModeBegin() override { log.push_back(L"custom begin"); }
    void customModeEnd() override { log.push_back(L"custom end"); }
    void beginDocClose(OdDbDatabase* database) override
    {
        log.push_back(L"begin close" + std::wstring(database == kvDocManagerPtr()->curDocument()->database() ? L"" : L" other"));
        // The veto is given by calling back into the editor from within the notice. The host looks
        // at it afterwards to decide whether the close goes on.
        if (veto)
            odedEditor()->enableVeto(true);
    }
    void docCloseAborted(OdDbDatabase*) override { log.push_back(L"close aborted"); }
    void docCloseWillStart(OdDbDatabase*) override { log.push_back(L"close will start"); }
    // The new layout comes first in the parameters, but the entry is written in reading order,
    // from the previous one to the next.
    void layoutSwitching(const wchar_t* next, const wchar_t* previous) override
    {
        log.push_back(std::wstring(L"switching ") + previous + L" to " + next);
    }
    void layoutSwitched(const wchar_t* next) override { log.push_back(std::wstring(L"switched ") + next); }
    void viewChanged() override { log.push_back(L"view changed"); }

    bool veto = false;
    std::vector<std::wstring> log;
};

class ApplicationNotices : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // Added after the base set-up and removed before the base tear-down, so the log holds only
        // what the test itself causes.
        odedEditor()->addReactor(&reactor);
    }
    void TearDown() override
    {
        odedEditor()->removeReactor(&reactor);
        HostTest::TearDown();
    }
    // Hands over the log and leaves it empty, so each check sees only the notices since the last
    // one.
    std::vector<std::wstring> take() { return std::exchange(reactor.log, {}); }

    RecordingApplicationReactor reactor;
};

using Log = std::vector<std::wstring>;

// A value refused by its range or because the variable is read-only is turned down before anyone
// is told, so not even the "will" entry appears.
TEST_F(ApplicationNotices, AVariableIsToldBeforeAndAfterItChangesAndNotWhenRefused)
{
    EXPECT_EQ(setShortVar(L"pickadd", 1), RTNORM);
    EXPECT_EQ(take(), (Log{L"will PICKADD", L"changed PICKADD"}));
    EXPECT_EQ(setShortVar(L"LUNITS", 6), RTREJ);
    EXPECT_EQ(setShortVar(L"CMDACTIVE", 1), RTREJ);
    EXPECT_TRUE(take().empty());
}

TEST_F(ApplicationNotices, QuitIsToldAndCancellingAtTheSaveQuestionAbortsIt)
{
    // A person at the terminal is asked about unsaved changes.
    zarnEditorInput().setSourceEchoes(true);
    // The circle leaves an unsaved change, so QUIT asks about it and Cancel answers that question.
    input(L"CIRCLE 0,0 1\nQUIT\nCancel\n");
    zarnRunScript();
    zarnEditorInput().setSourceEchoes(false);
    EXPECT_FALSE(zarnQuitRequested());
    std::vector<std::wstring> told = take();
    // Drops what the circle caused before the quit. If "begin quit" were missing, find would
    // return the end, the list would become empty and the next check would fail.
    told.erase(told.begin(), std::find(told.begin(), told.end(), L"begin quit"));
    EXPECT_EQ(told, (Log{L"begin quit", L"quit aborted"}));
    // With echoing off the same unsaved drawing brings no question, and QUIT goes through.
    input(L"QUIT\n");
    zarnRunScript();
    EXPECT_TRUE(zarnQuitRequested());
    // Takes the request back so that it does not carry over into later tests.
    zarnClearQuit();
    EXPECT_EQ(take(), (Log{L"begin quit", L"quit will start"}));
}

TEST_F(ApplicationNotices, LayoutSwitchesAreToldAroundARealChangeOnly)
{
    // The first SETVAR switches layouts between its two variable notices. The second sets the same
    // layout, so only the variable notices come. LAYOUT then switches without going through the
    // variable, so only the switch is told.
    input(L"SETVAR\nCTAB\nLayout1\nSETVAR\nCTAB\nLayout1\nLAYOUT\nSet\nModel\n");
    zarnRunScript();
    EXPECT_EQ(take(), (Log{L"will CTAB", L"switching Model to Layout1", L"switched Layout1", L"changed CTAB",
                           L"will CTAB", L"changed CTAB", L"switching Layout1 to Model", L"switched Model"}));
    resbuf unknown{};
    unknown.restype = RTSTR;
    unknown.resval.rstring = const_cast<wchar_t*>(L"NoSuchLayout");
    // An unknown layout is found out only after the "will" notice has gone out, unlike the range
    // refusals above, so an "unchanged" notice has to follow.
    EXPECT_NE(kvedSetVar(L"CTAB", &unknown), RTNORM);
    EXPECT_EQ(take(), (Log{L"will CTAB", L"unchanged CTAB"})) << "those told it would change hear it did not";
}

TEST_F(ApplicationNotices, DoubleClicksAndTheCustomizationModeReachExtendedReactorsOnly)
{
    // Shares the fixture's log under its own prefix, so an entry from the plain reactor would
    // appear among the expected ones and fail the comparison.
    RecordingEditorReactor plain(reactor.log, L"plain:");
    odedEditor()->addReactor(&plain);
    odedEditor()->fireBeginDoubleClick(OdGePoint3d(3, 4, 0));
    zarnFireCustomMode(true);
    zarnFireCustomMode(false);
    odedEditor()->removeReactor(&plain);
    EXPECT_EQ(take(), (Log{L"double click 3,4", L"custom begin", L"custom end"}));
}

TEST_F(ApplicationNotices, AVetoKeepsTheCurrentDocumentOpenAndOnlyTheCurrentOneAsks)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* first = manager->curDocument();
    KvApDocument* second = manager->newDocument(L"Closing.dwg");
    reactor.veto = true;
    // The new document is the current one, so its close is asked about. The veto makes
    // closeDocument return false and leave the document open.
    EXPECT_FALSE(manager->closeDocument(second));
    EXPECT_TRUE(manager->contains(second));
    EXPECT_EQ(take(), (Log{L"begin close", L"close aborted"}));
    EXPECT_FALSE(odedEditor()->isVetoed()) << "the veto does not outlive its close";

    // The reactor's veto is still switched on here. The close succeeds because the reactor is not
    // called for a document that is not current.
    EXPECT_TRUE(manager->closeDocument(first)) << "not current: nobody is asked";
    EXPECT_TRUE(take().empty());
    reactor.veto = false;
    EXPECT_TRUE(manager->closeDocument(second));
    EXPECT_EQ(take(), (Log{L"begin close", L"close will start"}));
}

TEST_F(ApplicationNotices, ProgramsZoomToObjectsOrTheExtentsAndTheViewChangeIsTold)
{
    input(L"CIRCLE 100,50 2\nCIRCLE -40,-20 1\n");
    zarnRunScript();
    // Throws away the notices of drawing the circles, so the checks below start from an empty log.
    take();
    OdDbObjectIdArray ids;
    // An empty list is an error and leaves the view alone, so no notice follows.
    EXPECT_EQ(kvedZoomObjects(ids), RTERROR) << "nothing to show";
    EXPECT_TRUE(take().empty());

    const OdDbBlockTableRecordPtr model =
        kvDocManagerPtr()->curDocument()->database()->getModelSpaceId().safeOpenObject();
    OdDbObjectId small;
    // Ends up with the last entity in model space, the circle of radius 1 drawn second.
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
        small = it->objectId();
    ids.push_back(small);
    EXPECT_EQ(kvedZoomObjects(ids), RTNORM);
    EXPECT_EQ(take(), (Log{L"view changed"}));
    const KvViewState onCircle = zarnCurrentView();
    EXPECT_NEAR(onCircle.center.x, -40.0, 1e-9);
    EXPECT_NEAR(onCircle.center.y, -20.0, 1e-9);
    // The height equals the circle's diameter, so the view fits the object with no margin.
    EXPECT_NEAR(onCircle.height, 2.0, 1e-9);

    EXPECT_EQ(kvedZoomExtents(), RTNORM);
    const KvViewState whole = zarnCurrentView();
    // The circles together span x from -41 to 102 and y from -21 to 52, and the middle of that is
    // 30.5,15.5.
    EXPECT_NEAR(whole.center.x, 30.5, 1e-9);
    EXPECT_NEAR(whole.center.y, 15.5, 1e-9);
    EXPECT_EQ(take(), (Log{L"view changed"}));
}

}  // namespace
