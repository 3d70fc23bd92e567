// Input point monitors and filters as a program attaches them
// (tests/data/JigCases.cs): one native monitor and one filter on the
// current document's input-point manager while handlers are attached.
#include "JigCasesProgram.h"

#include <host/InputContext.h>
#include <host/InputPointMonitor.h>

namespace {

// These tests type LISP calls that attach and detach monitor and filter handlers, feed points to a
// prompt, and then compare two views of the result: the text the handlers logged and the state of
// the native input-point manager. Handlers belong to the document current when they are attached,
// and those of one kind share a single native object, which goes when the last of them is
// detached. Reading the log also empties it, so each check sees just the points entered since the
// previous read.
class ManagedPointMonitors : public JigCasesPrograms {
protected:
    // Drops whatever an earlier test logged; the checks for an entry at position 0 or for an empty
    // log depend on it.
    void SetUp() override { run(L"(point-log)"); }

    // Looked up anew at each call because the current document can change within a test; one must
    // be open, as the pointers are not checked.
    static KvEdInputPointManager* manager() { return kvDocManagerPtr()->curDocument()->inputPointManager(); }
};

TEST_F(ManagedPointMonitors, HandlersShareOneMonitorAndAreCalledInTurn)
{
    // Later counts are compared with this one, so monitors already present do not matter.
    const int before = manager()->inputPointMonitorCount();
    EXPECT_EQ(jigAnswerOf(run(L"(monitor-off \"never\")")), L"off") << "nothing attached: nothing happens";
    run(L"(monitor-on \"one\")");
    run(L"(monitor-on \"two\" \"second 100%\")");
    EXPECT_EQ(manager()->inputPointMonitorCount(), before + 1) << "one native monitor";

    // The newline ends the LISP call, and the rest of the string answers the prompt it opens.
    EXPECT_EQ(jigAnswerOf(run(L"(get-point)\n3,4")), L"OK (3,4,0)");
    const std::wstring seen = jigAnswerOf(run(L"(point-log)"));
    EXPECT_EQ(seen.find(L"one (3,4,0) raw (3,4,0)"), 0u) << seen;
    // The text runs across the semicolon between two entries, which shows that "two" was called
    // directly after "one".
    EXPECT_NE(seen.find(L"picked 0 paths 0 history NotDigitizer, FromKeyboard own True sender True;two (3,4,0)"),
              std::wstring::npos) << seen;
    EXPECT_EQ(manager()->lastMonitorTooltip(), L"second 100%") << "the second text replaces the first";

    run(L"(monitor-off \"one\")");
    EXPECT_EQ(manager()->inputPointMonitorCount(), before + 1) << "a handler is left";
    run(L"(get-point)\n5,6");
    // Position 0 also shows that "one" no longer logs; the last point is the one picked before,
    // 3,4.
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")).find(L"two (5,6,0) raw (5,6,0) last (3,4,0)"), 0u);
    run(L"(monitor-off \"two\")");
    EXPECT_EQ(manager()->inputPointMonitorCount(), before) << "the last handler takes the monitor away";
    run(L"(get-point)\n7,8");
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"");
}

// A handler that throws is reported, the input goes on, and a transaction
// it left running is aborted.
TEST_F(ManagedPointMonitors, AHandlerThatThrowsIsReportedAndTheInputGoesOn)
{
    expectThrowingHandlersLeaveNothing(L"monitor-on", L"monitor-off",
                                       {{L"thrower", L"System.InvalidOperationException: monitor at 100%"},
                                        {L"leaver", L"System.InvalidOperationException: monitor left a transaction"}});
}

// The editor of a document that has closed hears no points: its monitor
// and filter took the current document's place and outlived the program.
TEST_F(ManagedPointMonitors, TheEditorOfAClosedDocumentHearsNoPoints)
{
    const int before = manager()->inputPointMonitorCount();
    EXPECT_EQ(jigAnswerOf(run(L"(closed-editor-watch)")), L"watching");
    EXPECT_EQ(manager()->inputPointMonitorCount(), before);
    EXPECT_EQ(manager()->currentPointFilter(), nullptr);
    EXPECT_EQ(jigAnswerOf(run(L"(get-point)\n1,2")), L"OK (1,2,0)");
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"");
}

TEST_F(ManagedPointMonitors, AFilterReplacesThePointThePromptTakes)
{
    EXPECT_EQ(jigAnswerOf(run(L"(filter-on \"100\")")), L"on");
    EXPECT_NE(manager()->currentPointFilter(), nullptr);
    EXPECT_EQ(jigAnswerOf(run(L"(filter-on \"5\")")), L"on") << "a second handler shares the filter";
    // The filters chain: 1 + 100 gives 101, which the second handler receives and raises by 5 to
    // 106.
    EXPECT_EQ(jigAnswerOf(run(L"(get-point)\n1,2")), L"OK (106,2,0)");
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")),
              L"filter (1,2,0) next True;set (101,2,0) moved 100% True True;filter (101,2,0) next True;"
              L"set (106,2,0) moved 100% True True");
    EXPECT_EQ(manager()->lastFilterResult().newTooltipString(), L"moved 100%");
    EXPECT_TRUE(manager()->lastFilterResult().retry());
    EXPECT_TRUE(manager()->lastFilterResult().displayOsnapGlyph());

    run(L"(filter-off \"100\")");
    EXPECT_NE(manager()->currentPointFilter(), nullptr);
    run(L"(filter-off \"5\")");
    EXPECT_EQ(manager()->currentPointFilter(), nullptr) << "revoked with the last handler";
    EXPECT_EQ(jigAnswerOf(run(L"(get-point)\n1,2")), L"OK (1,2,0)");
}

TEST_F(ManagedPointMonitors, ClosingTheDocumentTakesTheMonitorAndFilterAway)
{
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* first = documents->curDocument();
    // The new document becomes current, so both handlers below attach to it and not to the first.
    KvApDocument* drawing = documents->newDocument(L"Watched.dwg");
    run(L"(monitor-on \"closing\")");
    run(L"(filter-on \"1\")");
    EXPECT_EQ(drawing->inputPointManager()->inputPointMonitorCount(), 1);
    // The first document is made current before the close, so the prompt below runs there; the
    // drawing pointer must not be used afterwards.
    documents->activateDocument(first);
    documents->closeDocument(drawing);
    // A filter still at work would have added 1 and given (2,2,0).
    EXPECT_EQ(jigAnswerOf(run(L"(get-point)\n1,2")), L"OK (1,2,0)") << "nothing of the closed document is called";
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"");
}

TEST_F(ManagedPointMonitors, ForcedPickCountsOnTheCurrentDocument)
{
    EXPECT_EQ(jigAnswerOf(run(L"(forced-pick)")), L"1 2 1 0 0");
}

}  // namespace
