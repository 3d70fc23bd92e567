// The editor's services as a program calls them (tests/data/JigCases.cs):
// commands run with answers, the command version, views, the UCS, the
// small services, and a modal window hidden while the user picks.
#include "JigCasesProgram.h"

#include <host/EditorStatus.h>
#include <host/Selection.h>
#include <host/TemporaryGraphics.h>
#include <host/Viewports.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbViewportTable.h>

#include <mfc/Wnd.h>
#include <mfc/WinUser.h>

namespace {

// Each test works in a new drawing of its own, and TearDown checks that the test released the
// selection sets and result buffers it caused to be made. A test that adds a call returning either
// is thus checked for leaks without further code.
class ManagedEditorServices : public JigCasesPrograms {
protected:
    void SetUp() override
    {
        KvApDocumentManager* manager = kvDocManagerPtr();
        m_first = manager->curDocument();
        m_drawing = manager->newDocument(L"Services.dwg");
        // The counts are taken once the new drawing exists and compared before it is closed, so
        // that opening and closing it does not enter into the difference.
        m_sets = zarnSelectionSetCount();
        m_buffers = odutRbLiveCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(zarnSelectionSetCount(), m_sets) << "every host set freed";
        EXPECT_EQ(odutRbLiveCount(), m_buffers) << "every result buffer released";
        KvApDocumentManager* manager = kvDocManagerPtr();
        // The first document is made current again before the test's drawing is closed, so the
        // next test starts from the same document.
        manager->activateDocument(m_first);
        manager->closeDocument(m_drawing);
    }

    // The entities of model space, by class name.
    std::vector<std::wstring> modelSpace() const
    {
        // The names come in the order of the iterator, which lets a test compare both the kinds of
        // entity and their sequence.
        std::vector<std::wstring> names;
        OdDbBlockTableRecordPtr model = m_drawing->database()->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
            names.push_back(it->entity()->isA()->name().c_str());
        return names;
    }

    KvApDocument* m_first = nullptr;
    KvApDocument* m_drawing = nullptr;
    long m_sets = 0;
    long m_buffers = 0;
};

TEST_F(ManagedEditorServices, CommandsRunWithTheirAnswersAndGiveTheirSetsBack)
{
    EXPECT_EQ(jigAnswerOf(run(L"(ed-command \"line\")")), L"ran");
    EXPECT_EQ(jigAnswerOf(run(L"(ed-command \"circle\")")), L"ran");
    // This stops the test on a mismatch, because the block below steps through the two entities
    // and takes the first for a line and the second for a circle.
    ASSERT_EQ(modelSpace(), (std::vector<std::wstring>{L"OdDbLine", L"OdDbCircle"}));
    {
        // The block ends the life of the smart pointers, so the record and its entities are no
        // longer held open when the later commands run and erase them.
        OdDbBlockTableRecordPtr model = m_drawing->database()->getModelSpaceId().safeOpenObject();
        OdDbObjectIteratorPtr it = model->newIterator();
        OdDbLinePtr line = it->entity();
        EXPECT_EQ(line->endPoint(), OdGePoint3d(5, 0, 0));
        it->step();
        OdDbCirclePtr circle = it->entity();
        EXPECT_EQ(circle->center(), OdGePoint3d(1, 1, 0));
        EXPECT_EQ(circle->radius(), 2.5);
    }
    // An unknown command comes back as a status and an argument of the wrong type as a message.
    // Neither may add anything to the drawing, which the count of 2 confirms.
    EXPECT_EQ(jigAnswerOf(run(L"(ed-command \"unknown\")")), L"status -5001");
    EXPECT_EQ(jigAnswerOf(run(L"(ed-command \"bad\")")), L"A command takes no Object");
    EXPECT_EQ(modelSpace().size(), 2u);
    // The selection set passed to this command must also be freed; TearDown sees that through the
    // set count.
    EXPECT_EQ(jigAnswerOf(run(L"(ed-command \"erase\")")), L"ran");
    EXPECT_TRUE(modelSpace().empty()) << "the selection set answered Select objects";
}

TEST_F(ManagedEditorServices, TheCommandVersionIsOneByte)
{
    EXPECT_EQ(jigAnswerOf(run(L"(ed-version)")), L"44 44");
    // The host's version is back at 1 after the program's run, so the 44 it reported does not stay
    // in force for later commands.
    EXPECT_EQ(kvedGetCommandVersion(), 1);
}

TEST_F(ManagedEditorServices, ViewsAndTheUcsGoThereAndBack)
{
    EXPECT_EQ(jigAnswerOf(run(L"(ed-view)")), L"2");
    EXPECT_EQ(jigAnswerOf(run(L"(ed-ucs)")), L"(10,0,0)");
}

TEST_F(ManagedEditorServices, TheSmallServicesReachTheHost)
{
    // These counters run on for the life of the process, so the test compares differences. The
    // temporary vectors can be cleared, so their number is checked as it is.
    const int regens = zarnRegenRequestCount();
    const int redraws = zarnRedrawCount();
    const int posts = zarnCommandPromptPosts();
    zarnClearTemporaryVectors();
    EXPECT_EQ(jigAnswerOf(run(L"(ed-misc)")),
              L"dragging False, moved False, quiescent False, command line False, boundary not implemented, viewport True True")
        << "a LISP expression runs";
    EXPECT_EQ(zarnRegenRequestCount(), regens + 1);
    EXPECT_EQ(zarnRedrawCount(), redraws + 1);
    EXPECT_EQ(zarnCommandPromptPosts(), posts + 1);
    ASSERT_EQ(zarnTemporaryVectors().size(), 1u);
    EXPECT_EQ(zarnTemporaryVectors()[0].highlight, 1);
    EXPECT_EQ(zarnTemporaryVectors()[0].colour, 1);
}

TEST_F(ManagedEditorServices, SnapsAndVectorLists)
{
    run(L"LINE 0,0 10,0\n");
    // The point 9,0,0 is 1 away from the end at 10,0 and 9 away from the start, so the endpoint
    // snap gives (10,0,0). The midpoint is (0 + 10) / 2 = 5.
    EXPECT_EQ(jigAnswerOf(run(L"(ed-snap \"endpoint\" \"9,0,0\")")), L"(10,0,0)");
    EXPECT_EQ(jigAnswerOf(run(L"(ed-snap \"mid\" \"9,0,0\")")), L"(5,0,0)");
    EXPECT_EQ(jigAnswerOf(run(L"(ed-snap \"end\" \"50,50,0\")")), L"(0,0,0)") << "no snap point: the origin";

    zarnClearTemporaryVectors();
    EXPECT_EQ(jigAnswerOf(run(L"(ed-vectors)")), L"drawn");
    // The size is asserted first because the checks below index both vectors, each looking at a
    // coordinate and an attribute that the two do not share by default.
    ASSERT_EQ(zarnTemporaryVectors().size(), 2u);
    EXPECT_EQ(zarnTemporaryVectors()[0].from[0], 10);
    EXPECT_EQ(zarnTemporaryVectors()[0].colour, 2);
    EXPECT_EQ(zarnTemporaryVectors()[1].to[1], 1);
    EXPECT_EQ(zarnTemporaryVectors()[1].highlight, 1);
}

TEST_F(ManagedEditorServices, PixelsViewportsAndTheActiveRecord)
{
    {
        // The height is set to 50 before the program runs, so the 50 it reports later must come
        // from this record. The scope closes the record, which is open for writing, before the
        // command needs it.
        OdDbViewportTableRecordPtr active = m_drawing->database()->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
        active->setHeight(50.0);
    }
    const int regens = zarnRegenRequestCount();
    const std::wstring answer = jigAnswerOf(run(L"(ed-coords)"));
    // The answer is cut at its height part: the text before is compared as a whole, and the number
    // follows the 7 characters of "height ".
    EXPECT_EQ(answer.substr(0, answer.find(L", height")),
              L"viewport 2, back True, plain True, null editor refused");
    EXPECT_EQ(answer.substr(answer.find(L"height ") + 7), L"50") << "the active record's view is shown";
    // At least one regeneration is required, and further ones are allowed, since the program's
    // other steps may ask for their own.
    EXPECT_GE(zarnRegenRequestCount(), regens + 1) << "the layer table change regenerates";
    // An object the program opened and did not close would still be counted here.
    EXPECT_EQ(m_drawing->database()->numOpenObjects(), 0);
}

TEST_F(ManagedEditorServices, AModalWindowHidesWhileTheUserPicks)
{
    HWND dialog = ::CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                    nullptr);
    ASSERT_NE(dialog, nullptr);
    // The second window exists to be active in place of the dialog, which brings about the refusal
    // tested first.
    HWND other = ::CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                   nullptr);
    ::SetActiveWindow(other);
    // The handle travels as decimal text inside the LISP string, for the program to turn back into
    // a window.
    const std::wstring handle = std::to_wstring(reinterpret_cast<long long>(dialog));
    EXPECT_EQ(jigAnswerOf(run(L"(ed-interact \"" + handle + L"\")\n1,2")), L"Window is not active");
    // A refused call must leave the dialog as it was, not hidden.
    EXPECT_TRUE(::IsWindowVisible(dialog));

    ::SetActiveWindow(dialog);
    EXPECT_EQ(jigAnswerOf(run(L"(ed-interact \"" + handle + L"\")\n3,4")), L"picked (3,4,0)");
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "shown again, once";
    // Document switching is off while the interaction lasts; if it stayed off, later tests could
    // not activate their drawings.
    EXPECT_TRUE(kvDocManagerPtr()->isDocumentActivationEnabled()) << "the document lock is let go";
    ::DestroyWindow(dialog);
    ::DestroyWindow(other);
}

}  // namespace
