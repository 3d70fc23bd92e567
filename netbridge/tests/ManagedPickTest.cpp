// Entity picks with their class and locked-layer checks, nested picks, the
// file name prompt at the command line and in the file dialog, and the drag
// of a selection, as a program runs them (tests/data/EditorCases.cs).
#include "ManagedHostTest.h"

#include <host/Documents.h>
#include <host/Selection.h>
#include <host/ui/NavDialog.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLayerTable.h>
#include <drawing/ResBuf.h>

namespace {

// The program's picks run in a drawing that ManagedPicks builds anew for each test, with known
// geometry at known points, so a typed coordinate decides which object is hit. A test types the
// LISP call and its answers through run, takes the returned string out of the transcript with
// replyOf and compares its fields. Prompts, dialog settings and drags are checked through the
// host's own records, which are cleared or read right around the call they belong to. When a test
// ends, the fixture compares the live selection sets and result buffers with the counts taken at
// its start.
std::wstring replyOf(const std::wstring& transcript)
{
    // The reply is the last quoted text that starts a line and ends one, so messages printed
    // before it are passed over. For a newline followed by "done" and a newline, start is 0 and
    // end is 6, and the four characters from 2 on are returned.
    const size_t end = transcript.rfind(L"\"\n");
    const size_t start = end == std::wstring::npos ? std::wstring::npos : transcript.rfind(L"\n\"", end);
    // The whole transcript is returned behind the marker, so a failed comparison shows what the
    // command line printed instead.
    if (start == std::wstring::npos)
        return L"<no answer> " + transcript;
    return transcript.substr(start + 2, end - start - 2);
}

// A drawing of its own: a line, a circle and, at 100,0, a reference of a
// block holding a circle of radius 1 about its origin.
class ManagedPicks : public ManagedPrograms {
protected:
    void SetUp() override
    {
        KvApDocumentManager* manager = kvDocManagerPtr();
        // The document that was current is remembered, because TearDown goes back to it before
        // closing this test's drawing.
        m_first = manager->curDocument();
        m_drawing = manager->newDocument(L"Picking.dwg");
        // The empty line ends LINE. The circle has its centre at 20,0 and radius 2, which is why
        // the tests hit it at 22,0.
        run(L"LINE 0,0 10,0\n\nCIRCLE 20,0 2");
        OdDbDatabase* db = m_drawing->database();
        OdDbObjectId blockId;
        {
            // The braces end the write access to the block table and the new block before the
            // model space is opened and the reference is made.
            OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
            OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
            block->setName(L"RING");
            blockId = table->add(block);
            OdDbCirclePtr ring = OdDbCircle::createObject();
            ring->setRadius(1);
            block->appendOdDbEntity(ring);
        }
        OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(blockId);
        // The ring of radius 1 about the block's origin now appears about 100,0, so a pick at
        // 101,0 lands on it.
        reference->setPosition(OdGePoint3d(100, 0, 0));
        model->appendOdDbEntity(reference);
        // The counts are taken last, so what building the drawing itself creates is not held
        // against the test.
        m_sets = zarnSelectionSetCount();
        m_buffers = odutRbLiveCount();
    }
    void TearDown() override
    {
        // The counts are compared while the drawing is still open, so closing it cannot hide a set
        // or buffer that was left behind.
        EXPECT_EQ(zarnSelectionSetCount(), m_sets) << "every host set freed";
        EXPECT_EQ(odutRbLiveCount(), m_buffers) << "every result buffer released";
        KvApDocumentManager* manager = kvDocManagerPtr();
        // The first document becomes current again before the other is closed, so the next test
        // starts from the same place.
        manager->activateDocument(m_first);
        manager->closeDocument(m_drawing);
    }

    void lockLayerZero(bool locked)
    {
        OdDbLayerTablePtr layers = m_drawing->database()->getLayerTableId().safeOpenObject();
        OdDbLayerTableRecordPtr zero = layers->getAt(L"0").safeOpenObject(OdDb::kForWrite);
        // The layer record is open for writing only until this function returns, so the change is
        // complete before the next pick runs.
        zero->setIsLocked(locked);
    }

    KvApDocument* m_first = nullptr;
    KvApDocument* m_drawing = nullptr;
    long m_sets = 0;
    long m_buffers = 0;
};

TEST_F(ManagedPicks, EntityPicksLoopUntilAnAllowedObject)
{
    // An object of the wrong class costs one more prompt: with class=Circle, 5,0 hits the line and
    // is refused, then 22,0 hits the circle, two prompts in total. With exact=Entity the line is
    // refused as a mere subclass, and the second prompt, left without an answer, cancels.
    const struct {
        const wchar_t* settings;
        const wchar_t* answers;
        const wchar_t* result;
        const wchar_t* shown;   // printed on the way; null for nothing
        int prompts;            // entity picks asked
    } cases[] = {
        {L"", L"5,0", L"OK|Line|(5,0,0)|", nullptr, 1},
        {L"class=Circle", L"5,0\n22,0", L"OK|Circle|(22,0,0)|", nullptr, 2},
        {L"class=Circle reject=Circles_only", L"5,0\n22,0", L"OK|Circle|(22,0,0)|", L"\nCircles only", 2},
        {L"class=Entity", L"5,0", L"OK|Line|(5,0,0)|", nullptr, 1},
        {L"exact=Entity", L"5,0", L"Cancel|none|(0,0,0)|", nullptr, 2},
        {L"class=Circle drop=Circle class=Line", L"5,0", L"OK|Line|(5,0,0)|", nullptr, 1},
        {L"none", L"\n", L"None|none|(0,0,0)|", nullptr, 1},
        {L"", L"50,50\n5,0", L"OK|Line|(5,0,0)|", nullptr, 2},
        {L"kw=Undo", L"UNDO", L"Keyword|none|(0,0,0)|Undo", nullptr, 1},
        {L"", L"L", L"OK|Entity|(0,0,0)|", nullptr, 1},
        {L"", L"", L"Cancel|none|(0,0,0)|", nullptr, 1},
    };
    for (const auto& c : cases) {
        // The log is emptied for each case, so the count below belongs to this call alone.
        zarnClearPromptLog();
        const std::wstring out = run(std::wstring(L"(pick-entity \"") + c.settings + L"\")\n" + c.answers);
        EXPECT_EQ(replyOf(out), c.result) << c.settings;
        int prompts = 0;
        for (const ZarnPromptRecord& record : zarnPromptLog())
            prompts += record.function == L"kvedEntSel" ? 1 : 0;
        EXPECT_EQ(prompts, c.prompts) << c.settings;
        if (c.shown) {
            EXPECT_NE(out.find(c.shown), std::wstring::npos) << out;
        }
    }
}

TEST_F(ManagedPicks, ObjectsOnLockedLayersAreRefusedUnlessAllowed)
{
    lockLayerZero(true);
    // The line and the circle both lie on the locked layer, so neither 5,0 nor 22,0 is accepted
    // and the answers run out.
    EXPECT_EQ(replyOf(run(L"(pick-entity \"\")\n5,0\n22,0")), L"Cancel|none|(0,0,0)|") << "both refused, then cancelled";
    EXPECT_EQ(replyOf(run(L"(pick-entity \"locked\")\n5,0")), L"OK|Line|(5,0,0)|");
    // Allowing locked layers does not lift the class check: the circle at 22,0 is still refused
    // before the line is taken.
    EXPECT_EQ(replyOf(run(L"(pick-entity \"locked class=Line\")\n22,0\n5,0")), L"OK|Line|(5,0,0)|");
    lockLayerZero(false);
}

TEST_F(ManagedPicks, NestedPicksAnswerTheBlockTransformAndReleaseTheContainers)
{
    // The buffers are counted around this one call, so a container chain kept alive shows here and
    // not just at the end of the test.
    const long buffers = odutRbLiveCount();
    EXPECT_EQ(replyOf(run(L"(pick-nested \"\")\n101,0")),
              L"OK|Circle|(101,0,0)|block origin (100,0,0)|Entity |");
    EXPECT_EQ(odutRbLiveCount(), buffers) << "the container chain released";
    // The point comes from the settings, so no answer line follows. The line is in no block, hence
    // the origin at zero and the empty container list.
    EXPECT_EQ(replyOf(run(L"(pick-nested \"at=5,0\")")), L"OK|Line|(5,0,0)|block origin (0,0,0)||");
    EXPECT_EQ(replyOf(run(L"(pick-nested \"\")\nL")), L"OK|Entity|(0,0,0)|block origin (0,0,0)||") << "the last object";
    const std::wstring missed = run(L"(pick-nested \"\")\n50,50\n5,0");
    EXPECT_EQ(replyOf(missed), L"OK|Line|(5,0,0)|block origin (0,0,0)||");
    EXPECT_NE(missed.find(L"Nothing selected."), std::wstring::npos) << missed;
    // The empty answer takes the default keyword, so Redo comes back although nothing was typed.
    EXPECT_EQ(replyOf(run(L"(pick-nested \"none kw=Undo,Redo kwdefault=Redo\")\n\n")),
              L"Keyword|none|(0,0,0)|block origin (0,0,0)||Redo");
}

TEST_F(ManagedPicks, ASelectionIntoBlocksReadsTheContainersAndTransform)
{
    // The empty line after the point ends the selection. The circle is reported inside its
    // container at (100,0,0), the position SetUp gave the reference.
    EXPECT_EQ(replyOf(run(L"(select-nested)\n101,0\n")),
              L"OK 1; PickPointSelectedObject PickPoint 0 (101,0,0) InfiniteLine containers 2; ids 1 | Circle in Entity at "
              L"(100,0,0)");
}

TEST_F(ManagedPicks, FileNamesComeFromTheCommandLineWithoutTheDialog)
{
    run(L"SETVAR FILEDIA 0");
    zarnClearLastNavDialog();
    // The folder is escaped twice: C++ and then LISP reduce it to C:\work with two backslashes at
    // its end. The reply is printed with LISP's escapes and stands for C:\work with one, so the
    // doubled separator has been cut to one.
    EXPECT_EQ(replyOf(run(L"(file-name \"open\" \"folder=C:\\\\work\\\\\\\\\")\n\nplan.dwg")),
              L"OK|plan.dwg|1|C:\\\\work\\\\") << "an empty answer asks again";
    EXPECT_EQ(replyOf(run(L"(file-name \"save\")")), L"Cancel||1|");
    EXPECT_TRUE(zarnLastNavDialog().caption.empty()) << "no dialog";
    // The variable is set back so that later file prompts use the dialog again.
    run(L"SETVAR FILEDIA 1");
}

TEST_F(ManagedPicks, FileNamesComeFromTheDialogWithItsFilters)
{
    run(L"SETVAR FILEDIA 1");
    const std::wstring out = run(L"(file-name \"open\" \"filter=Drawings|*.dwg;dxf| index=1 name=Reader initial=a.dwg\")\n"
                                 L"/tmp/one.dwg");
    EXPECT_EQ(replyOf(out), L"OK|/tmp/one.dwg|1|") << out;
    CKvUiNavDialog::Settings shown = zarnLastNavDialog();
    EXPECT_EQ(shown.caption, L"Drawing to read");
    EXPECT_EQ(shown.dialogName, L"Reader");
    EXPECT_EQ(shown.initialFileName, L"a.dwg");
    EXPECT_EQ(shown.filterIndex, 1);
    EXPECT_TRUE(shown.openFile);
    EXPECT_FALSE(shown.confirmReplace);
    EXPECT_TRUE(shown.acceptAnyExtension);
    EXPECT_FALSE(shown.noUrls);
    // The description is given twice to the dialog, and the bare pattern dxf gets a star in front,
    // while *.dwg stays as it is.
    EXPECT_EQ(shown.filters, std::vector<std::wstring>{L"Drawings|Drawings|*.dwg;*dxf"});

    // Saving turns the replace question on and the open flag off, the reverse of the settings
    // checked above. Without a filter the list falls back to a single entry for every file.
    EXPECT_EQ(replyOf(run(L"(file-name \"save\" \"nourls\")\ncancel")), L"Cancel||1|");
    shown = zarnLastNavDialog();
    EXPECT_FALSE(shown.openFile);
    EXPECT_TRUE(shown.confirmReplace);
    EXPECT_TRUE(shown.noUrls);
    EXPECT_EQ(shown.filters, std::vector<std::wstring>{L"All file|All file|*.*"});

    // The record is emptied first, so the empty caption at the end shows that neither bad filter
    // got as far as a dialog.
    zarnClearLastNavDialog();
    EXPECT_EQ(replyOf(run(L"(file-name \"open\" \"filter=Drawings|*.dwg|Texts\")")), L"Error|Wrong Filter Format|1|")
        << "a description without patterns";
    EXPECT_EQ(replyOf(run(L"(file-name \"open\" \"filter=Drawings|\")")), L"status 434: Wrong Filter Format");
    EXPECT_TRUE(zarnLastNavDialog().caption.empty()) << "no dialog shown";
}

TEST_F(ManagedPicks, ADragAsksTheProgramsCallbackAtEachPosition)
{
    // The positions heard and the updates are separate: with nochange the program hears both
    // points and the drag still ends at (3,4,0), but nothing is updated. With none there is no
    // list of positions, yet the host updates twice. Cancel and throw both stop at the first
    // point.
    const struct {
        const wchar_t* how;
        const wchar_t* answers;
        const wchar_t* result;
        int updates;
    } cases[] = {
        {L"ok", L"~1,1 ~2,2 3,4", L"OK|(3,4,0)||(1,1,0) (2,2,0) (3,4,0)", 3},
        {L"nochange", L"~1,1 3,4", L"OK|(3,4,0)||(1,1,0) (3,4,0)", 0},
        {L"cancel", L"~1,1 3,4", L"Cancel|(0,0,0)||(1,1,0)", 0},
        {L"throw", L"~1,1 3,4", L"Cancel|(0,0,0)||(1,1,0)", 0},
        {L"none", L"~1,1 3,4", L"OK|(3,4,0)||", 2},
        {L"ok", L"BASE", L"Keyword|(0,0,0)|Base|", 0},
    };
    for (const auto& c : cases) {
        const std::wstring out = run(std::wstring(L"(drag-all \"") + c.how + L"\")\n" + c.answers);
        EXPECT_EQ(replyOf(out), c.result) << c.how;
        EXPECT_EQ(zarnLastDrag().updates, c.updates) << c.how;
        // The text is wrapped in a string because comparing the two pointers would compare
        // addresses.
        if (std::wstring(c.how) == L"throw") {
            EXPECT_NE(out.find(L"System.InvalidOperationException: sampler at 100%"), std::wstring::npos) << out;
        }
    }
}

}  // namespace
