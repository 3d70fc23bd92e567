// Editor events from the input context as a program handles them
// (tests/data/JigCases.cs): one reactor on the editor's document while any
// event has a handler, and each prompt's begin and end as the host tells it.
#include "JigCasesProgram.h"

#include <host/InputContext.h>
#include <host/SSGetFilter.h>

#include <drawing/DbLine.h>

#include <algorithm>
#include <vector>

namespace {

// Reading the log with (point-log) also empties it, as the second test shows when its last read
// returns nothing. SetUp therefore reads it once, so that what an earlier test left behind cannot
// turn up in the next comparison.
class ManagedEditorEvents : public JigCasesPrograms {
protected:
    void SetUp() override { run(L"(point-log)"); }

    // The managed reactor registers as a selection filter on the current document's input point
    // manager, so the length of that list tells whether it is installed.
    static size_t filters() { return kvDocManagerPtr()->curDocument()->inputPointManager()->ssgetFilters().size(); }
};

TEST_F(ManagedEditorEvents, TheReactorLivesWhileAnyEventHasAHandler)
{
    // The host may have filters of its own, so the tests compare against this starting count and
    // not against zero.
    const size_t before = filters();
    run(L"(events-on \"point\")");
    EXPECT_EQ(filters(), before + 1) << "the first handler installs the reactor";
    run(L"(events-on \"pointed\")");
    EXPECT_EQ(filters(), before + 1) << "another event only adds its bit";
    run(L"(events-off \"string\")");
    EXPECT_EQ(filters(), before + 1) << "a handler never attached changes nothing";
    // "pointed" still has its handler here, so the reactor has to stay; it goes when that one is
    // detached too.
    run(L"(events-off \"point\")");
    EXPECT_EQ(filters(), before + 1);
    run(L"(events-off \"pointed\")");
    EXPECT_EQ(filters(), before) << "the last handler takes the reactor away";
}

TEST_F(ManagedEditorEvents, EachPromptIsToldAtItsBeginAndEnd)
{
    // This line gives the entity prompt further down something to hit: its pick at 5,0 lies on it.
    run(L"LINE 0,0 10,0\n");
    run(L"(events-on \"point pointed string stringed keyword keyworded integer integered double doubled distance "
        L"distanced angle angled entity entitied\")");
    EXPECT_EQ(jigAnswerOf(run(L"(get-point)\n3,4")), L"OK (3,4,0)");
    // The answers come one per line in the order of the prompts: string, keyword, integer, double,
    // distance, two angles and an entity pick. "new name" stays one answer because the string
    // prompt allows spaces.
    EXPECT_EQ(jigAnswerOf(run(L"(ask-each)\nnew name\nRight\n7\n2.5\n4\n90\n0\n5,0")), L"asked");
    // An entry with a question mark is a prompt's beginning, the one after it its end. The entity
    // prompt wraps a point prompt: it begins, the point begins and ends at (5,0,0), and then the
    // entity ends. The pair from (get-point) comes first because it ran first.
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")),
              L"point? \nPoint:  [] base False;point OK (3,4,0);string? \nName:  spaces True;string Keyword new name;"
              L"keyword? [Left,Right];keyword OK Right;integer? \nCount: ;integer OK 7;double? \nScale: ;double OK 2.5;"
              L"distance? (1,0,0);distance 4;angle? anglebase False;angle OK;angle? anglebase True;angle OK;"
              L"entity? \nObject: ;point? \nObject:  [] base False;point OK (5,0,0);entity OK True (5,0,0)")
        << "the host's prompts as shown; the pick's point is told too";
    run(L"(events-off \"point pointed string stringed keyword keyworded integer integered double doubled distance "
        L"distanced angle angled entity entitied\")");
    // The same prompt as before, now with the handlers detached, must leave the log empty.
    run(L"(get-point)\n3,4");
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"");
}

TEST_F(ManagedEditorEvents, SelectionsAndDragsAreTold)
{
    run(L"(events-on \"selection selected drag dragged\")");
    run(L"(jig-circle \"\")\n~1,1 2,2");
    // The selection handlers are attached as well, but the jig makes no selection, so the log
    // holds the one drag pair, with the point that ended it.
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"drag? ;drag OK (2,2,0)");
    run(L"(events-off \"selection selected drag dragged\")");
}

TEST_F(ManagedEditorEvents, HandlersKeepObjectsOutOfASelectionOrInIt)
{
    // The window used below, 999,999 to 1020,1020, encloses the lines at y 1000 and 1005; the line
    // at y 1050 lies outside and is reached by a pick on it.
    run(L"LINE 1000,1000 1010,1000\n");
    run(L"LINE 1000,1005 1010,1005\n");
    run(L"LINE 1050,1050 1060,1050\n");
    const size_t before = filters();
    run(L"(events-on \"added\")");
    EXPECT_EQ(filters(), before + 1);
    // The window finds two lines and the handler drops one; the pick then adds the third line: 2 -
    // 1 + 1 = 2. Without the handler the answer would be 3.
    EXPECT_EQ(jigAnswerOf(run(L"(select-count)\nW 999,999 1020,1020\n1055,1050\n\n")), L"OK 2")
        << "the window's first object is kept out; the pick adds its line";
    // The numbers fit a set that is empty when two objects arrive, and that holds one when the
    // pick brings one more.
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"added Normal 0 2;added PickPoints 1 1");
    run(L"(events-off \"added\")");
    EXPECT_EQ(filters(), before);
    EXPECT_EQ(jigAnswerOf(run(L"(select-count)\nW 999,999 1020,1020\n\n")), L"OK 2") << "no handler, nothing kept out";

    run(L"(events-on \"removed\")");
    // R switches the prompt to removing, and 1005,1000 picks the first line. The count stays 2
    // with the handler; the same input gives 1 once it is detached.
    EXPECT_EQ(jigAnswerOf(run(L"(select-count)\nW 999,999 1020,1020\nR\n1005,1000\n\n")), L"OK 2")
        << "the handler keeps the line the user removes";
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"removed 2 1");
    run(L"(events-off \"removed\")");
    EXPECT_EQ(filters(), before);
    EXPECT_EQ(jigAnswerOf(run(L"(select-count)\nW 999,999 1020,1020\nR\n1005,1000\n\n")), L"OK 1");

    run(L"(events-on \"ending\")");
    EXPECT_EQ(jigAnswerOf(run(L"(select-count)\nW 999,999 1020,1020\n\n")), L"OK 1")
        << "the handler takes the first object out of the ended selection";
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"ending Normal 2");
    run(L"(events-off \"ending\")");
    EXPECT_EQ(filters(), before);

    // The pick succeeds without a handler, so the failure that follows can be put down to the
    // handler and not to a missed line.
    EXPECT_EQ(jigAnswerOf(run(L"(pick-one)\n1005,1000")), L"OK True");
    run(L"(events-on \"picking\")");
    const std::wstring taken = jigAnswerOf(run(L"(pick-one)\n1005,1000\n"));
    // rfind with position 0 can match at the very start alone, so this is a test that the answer
    // does not begin with OK, whatever else it says.
    EXPECT_NE(taken.rfind(L"OK", 0), 0u) << "the handler takes the picked object out: " << taken;
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"picking OK (1005,1000,0)");
    run(L"(events-off \"picking\")");
    EXPECT_EQ(filters(), before);
}

// A handler has the host highlight each object a selection adds, by its
// path; a path for an entry beyond the added objects is refused.
TEST_F(ManagedEditorEvents, AHandlerHasTheHostHighlightWhatASelectionAdds)
{
    // These lines lie far from those of the other tests, so the window encloses exactly two
    // objects.
    run(L"LINE 2000,2000 2010,2000\n");
    run(L"LINE 2000,2005 2010,2005\n");
    zarnClearSelectionHighlightLog();
    run(L"(events-on \"highlighting\")");
    EXPECT_EQ(jigAnswerOf(run(L"(select-count)\nW 1999,1999 2020,2020\n\n")), L"OK 2");
    EXPECT_EQ(jigAnswerOf(run(L"(point-log)")), L"highlighting 2");
    run(L"(events-off \"highlighting\")");
    const std::vector<ZarnSelectionHighlight> shown = zarnSelectionHighlightLog();
    // A path made for an entry beyond the added objects would show up here as a third record. The
    // check has to stop the test, as the loop relies on the size.
    ASSERT_EQ(shown.size(), 2u) << "one path for each object added, none beyond them";
    std::vector<double> heights;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].subSelectionIndex, static_cast<int>(i));
        EXPECT_EQ(shown[i].path.subentId(), OdDbSubentId()) << "the whole object";
        ASSERT_EQ(shown[i].path.objectIds().size(), 1u);
        // The cast gives a null pointer for an object that is not a line, hence the assertion
        // before its start point is read.
        OdDbLinePtr line = OdDbLine::cast(shown[i].path.objectIds()[0].openObject().get());
        ASSERT_FALSE(line.isNull());
        heights.push_back(line->startPoint().y);
    }
    // Sorting leaves the order in which the window finds the lines out of the comparison; their y
    // values 2000 and 2005 tell them apart.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<double>{2000, 2005}));
    zarnClearSelectionHighlightLog();
    EXPECT_EQ(jigAnswerOf(run(L"(select-count)\nW 1999,1999 2020,2020\n\n")), L"OK 2");
    EXPECT_TRUE(zarnSelectionHighlightLog().empty()) << "no handler, nothing highlighted";
}

// A handler that throws is reported, the prompt goes on, and a transaction
// it left running is aborted.
TEST_F(ManagedEditorEvents, AHandlerThatThrowsIsReported)
{
    // The shared helper gets the commands that attach and detach, and pairs of a handler's name
    // and the message expected from it. The percent sign in the first message has to come through
    // unchanged, which it would not if the text were used as a printf format.
    expectThrowingHandlersLeaveNothing(L"events-on", L"events-off",
                                       {{L"thrower", L"System.InvalidOperationException: event at 100%"},
                                        {L"leaver", L"System.InvalidOperationException: event left a transaction"}});
}

}  // namespace
