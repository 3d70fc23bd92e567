// Selection as a program makes it (tests/data/EditorCases.cs): the mode
// strings of the options, the fixed modes with filters, interactive picks
// with keyword and unknown-input handlers, how each member was picked, and
// every host set and result buffer freed afterwards.
#include "ManagedHostTest.h"

#include <host/Documents.h>
#include <host/Selection.h>

#include <drawing/ResBuf.h>

namespace {

// Finds the last answer printed on a line of its own: the closing quote with its newline is
// searched from the end, then the opening newline and quote before it. For "\n\"OK 1\"\n" end is 6
// and start 0, so four characters from index 2 come back, OK 1. Without such a line the whole
// transcript is returned after a marker, so the failed comparison shows what was printed.
std::wstring lastQuoted(const std::wstring& transcript)
{
    const size_t end = transcript.rfind(L"\"\n");
    const size_t start = end == std::wstring::npos ? std::wstring::npos : transcript.rfind(L"\n\"", end);
    if (start == std::wstring::npos)
        return L"<no answer> " + transcript;
    return transcript.substr(start + 2, end - start - 2);
}

// A drawing of its own: two lines and a circle, made current for the test.
class ManagedSelection : public ManagedPrograms {
protected:
    void SetUp() override
    {
        KvApDocumentManager* manager = kvDocManagerPtr();
        m_first = manager->curDocument();
        // The new drawing is current from here on, so the lines and the circle go into it and not
        // into m_first.
        m_drawing = manager->newDocument(L"Selecting.dwg");
        run(L"LINE 0,0 10,0\n\nLINE 0,10 10,10\n\nCIRCLE 20,0 2");
        // Both counts are taken after the drawing is filled. TearDown compares with them rather
        // than with zero, so whatever the host held before the test does not matter.
        m_sets = zarnSelectionSetCount();
        m_buffers = odutRbLiveCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(zarnSelectionSetCount(), m_sets) << "every host set freed";
        EXPECT_EQ(odutRbLiveCount(), m_buffers) << "every result buffer released";
        KvApDocumentManager* manager = kvDocManagerPtr();
        // The first document becomes current before the test drawing goes, so each test ends on
        // the document it started from.
        manager->activateDocument(m_first);
        manager->closeDocument(m_drawing);
    }

    KvApDocument* m_first = nullptr;
    KvApDocument* m_drawing = nullptr;
    long m_sets = 0;
    long m_buffers = 0;
};

TEST_F(ManagedSelection, OptionsMakeTheModeStringInItsOrder)
{
    // The words may come in any order, yet the flags keep their own: "locked keyword single" still
    // gives :S:L:K. Additions carry a plus and removals a minus, and a removal named twice appears
    // once. The two full lists differ in order, and D stands only in the removing one. The last
    // row mixes adding with removing, and its second column is the name of the exception instead
    // of a mode.
    const struct {
        const wchar_t* words;
        const wchar_t* mode;
    } cases[] = {
        {L"", L"_"},
        {L"single", L"_:S"},
        {L"locked keyword single", L"_:S:L:K"},
        {L"unknown singlepick details forcesub sub keyword viewport space locked aperture duplicates single",
         L"_:S:D:E:L:C:P:K:U:V:N:A:?"},
        {L"added-fence-all", L"_+A+F"},
        {L"added-every adding", L"_+A+C+F+G+L+#+M+.+P+B+W:$"},
        {L"removed-every", L"_-D-A-B-C-F-G-L-#-M-.-P-W"},
        {L"removed-last removed-last", L"_-L"},
        {L"removal", L"_"},
        {L"added-fence-all removed-last", L"InvalidOperationException"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lisp(std::wstring(L"(selection-mode \"") + c.words + L"\")"), std::wstring(L"\"") + c.mode + L"\"")
            << c.words;
}

TEST_F(ManagedSelection, FixedModesReadHowEachMemberWasSelected)
{
    // The rows share one drawing and run in order: "previous" repeats the two members and the
    // corners of the crossing row just before it, so a row put between them would change its
    // answer. Two window corners come back as four points, -1,-1 and 11,1 as (-1,-1) (11,-1)
    // (11,1) (-1,1). An empty polygon answers null, while a window that catches nothing answers an
    // error status.
    const struct {
        const wchar_t* call;
        const wchar_t* result;
    } cases[] = {
        {L"(select-fixed \"all\")", L"OK 4; SelectedObject NonGraphical 0; SelectedObject NonGraphical 0; "
                                    L"SelectedObject NonGraphical 0; SelectedObject NonGraphical 0; ids 4"},
        {L"(select-fixed \"all\" \"\" \"lines-or-circles\")", L"OK 3; SelectedObject NonGraphical 0; "
                                                              L"SelectedObject NonGraphical 0; SelectedObject NonGraphical 0; ids 3"},
        {L"(select-fixed \"last\")", L"OK 1; SelectedObject NonGraphical 0; ids 1"},
        {L"(select-fixed \"window\" \"-1,-1 11,1\")",
         L"OK 1; CrossingOrWindowSelectedObject Window 0 (-1,-1,0) (11,-1,0) (11,1,0) (-1,1,0); ids 1"},
        {L"(select-fixed \"crossing\" \"5,-1 6,11\")", L"OK 2; CrossingOrWindowSelectedObject Crossing 0 (5,-1,0) (6,-1,0) "
                                                       L"(6,11,0) (5,11,0); CrossingOrWindowSelectedObject Crossing 0 (5,-1,0) "
                                                       L"(6,-1,0) (6,11,0) (5,11,0); ids 2"},
        {L"(select-fixed \"previous\")", L"OK 2; CrossingOrWindowSelectedObject Crossing 0 (5,-1,0) (6,-1,0) (6,11,0) "
                                          L"(5,11,0); CrossingOrWindowSelectedObject Crossing 0 (5,-1,0) (6,-1,0) (6,11,0) "
                                          L"(5,11,0); ids 2"},
        {L"(select-fixed \"fence\" \"5,-5 5,15\")",
         L"OK 2; FenceSelectedObject Fence 0 (5,-5,0) (5,15,0); FenceSelectedObject Fence 0 (5,-5,0) (5,15,0); ids 2"},
        {L"(select-fixed \"cpolygon\" \"9,-1 25,-1 25,1 9,1\")",
         L"OK 2; CrossingOrWindowSelectedObject Crossing 0 (9,-1,0) (25,-1,0) (25,1,0) (9,1,0); "
         L"CrossingOrWindowSelectedObject Crossing 0 (9,-1,0) (25,-1,0) (25,1,0) (9,1,0); ids 2"},
        {L"(select-fixed \"wpolygon\" \"\")", L"null"},
        {L"(select-fixed \"window\" \"30,30 40,40\")", L"Error none"},
        {L"(select-fixed \"all-null\")", L"NullReferenceException"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lastQuoted(run(c.call)), c.result) << c.call;
}

TEST_F(ManagedSelection, SelectAllTakesTheLayoutsToo)
{
    // This explains the 4 of "all" in the other tests: three entities were drawn, and the fourth
    // is the viewport, which the program sees as a plain Entity.
    EXPECT_EQ(lastQuoted(run(L"(select-fixed \"all-kinds\")")), L"Line Line Circle Entity ") << "and the layout's viewport";
}

TEST_F(ManagedSelection, TheFilterKeepsItsNestedGroups)
{
    // With the arc the drawing holds one more entity, but the filtered count must stay at 3.
    run(L"ARC 30,0 31,1 32,0");
    EXPECT_EQ(lastQuoted(run(L"(select-fixed \"all\" \"\" \"lines-or-circles\")")),
              L"OK 3; SelectedObject NonGraphical 0; SelectedObject NonGraphical 0; SelectedObject NonGraphical 0; ids 3")
        << "the arc is neither";
}

TEST_F(ManagedSelection, ThePickFirstSetIsSetAndRead)
{
    // Clearing first gives the next call an empty pick-first set, which must read as an error
    // status and not as OK with no members.
    EXPECT_EQ(lastQuoted(run(L"(set-implied \"none\")")), L"cleared");
    EXPECT_EQ(lastQuoted(run(L"(select-fixed \"implied\")")), L"Error none");
    EXPECT_EQ(lastQuoted(run(L"(set-implied)")), L"4");
    EXPECT_EQ(lastQuoted(run(L"(select-fixed \"implied\")")),
              L"OK 4; SelectedObject NonGraphical 0; SelectedObject NonGraphical 0; SelectedObject NonGraphical 0; "
              L"SelectedObject NonGraphical 0; ids 4");
    // The pick-first set is emptied again before TearDown counts the host sets.
    run(L"(set-implied \"none\")");
}

TEST_F(ManagedSelection, TypedTextReachesTheHandlersAndNothingTheyThrowEscapes)
{
    // One point on the first line, two keywords, an unknown word, a third keyword, and an empty
    // line that ends the selection. Throw comes before foo and Everything, so their entries in the
    // record show that the prompt went on after the exception.
    const std::wstring out = run(L"(select-keywords)\n5,0\nMirror\nThrow\nfoo\nEverything\n");
    EXPECT_NE(out.find(L"Pick or [Mirror/Everything/Throw]: "), std::wstring::npos) << out;
    // The percent sign must arrive as it is; it would be at risk if the text of a handler were
    // used as a format string.
    EXPECT_NE(out.find(L"\nNo mirror at 100%"), std::wstring::npos) << out;
    EXPECT_NE(out.find(L"System.InvalidOperationException: thrown at 50%"), std::wstring::npos) << out;
    const std::wstring answer = lastQuoted(out);
    // The text before the first semicolon holds status and count. Four is the whole drawing, so
    // the line picked first is not counted a second time when everything is added.
    EXPECT_EQ(answer.substr(0, answer.find(L';')), L"OK 4") << "the pick, then everything added" << answer;
    EXPECT_NE(answer.find(L"PickPointSelectedObject PickPoint 0 (5,0,0) InfiniteLine"), std::wstring::npos) << answer;
    EXPECT_EQ(answer.find(L"written back differs"), std::wstring::npos) << answer;
    EXPECT_EQ(answer.substr(answer.find(L" | ")),
              L" | keyword Mirror True, keyword Throw True, unknown foo, keyword Everything True");
    EXPECT_EQ(zarnSelectionSetCount(), m_sets);
    // The pointer starts as a non-null dummy that is not called, so a null afterwards must have
    // been written by the host.
    KvSSInputCallback callback = reinterpret_cast<KvSSInputCallback>(1);
    kvedSSGetKwordCallbackPtr(&callback);
    EXPECT_EQ(callback, nullptr) << "taken off after the selection";
    kvedSSGetOtherCallbackPtr(&callback);
    EXPECT_EQ(callback, nullptr);
}

TEST_F(ManagedSelection, AMemberWhoseDescriptionDoesNotReadKeepsItsIdAndMethod)
{
    // A point pick normally comes back as PickPointSelectedObject, as in the test before. Here the
    // class falls back to SelectedObject, while the method PickPoint and the id survive.
    EXPECT_EQ(lastQuoted(run(L"(description-cut-short)")),
              L"SelectedObject PickPoint 0 same id True | 3 SelectedObject Unavailable 0;SelectedObject Unavailable 0;"
              L"SelectedObject Unavailable 0;");
}

}  // namespace
