// PALETTE drives a shown palette set from script lines until "end": each
// line one action on the set's window, a pause after each, a set that is
// not shown told and its lines passed over; a menu macro started from the
// palette runs at the next "Command: ".
#include "HostTestSupport.h"

#include <host/ui/PxUiPaletteSet.h>
#include <host/ui/UiServices.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbObjectIterator.h>

#include <mfc/Controls.h>
#include <mfc/Headless.h>
#include <mfc/MessageMap.h>
#include <mfc/ScriptLines.h>

#include <testing/TestLanguage.h>

#include <memory>

namespace {

// The idle hook is a plain function pointer and can carry no state, so its counter lives at file
// level.
int g_idleRuns = 0;
void countIdle() { ++g_idleRuns; }

// A palette set with one button, 1001, that counts its clicks. Each click also posts a message to
// the set, so a test can tell whether messages were delivered after the action and not only the
// click itself.
class ProbePalette : public CPxUiPaletteSet {
public:
    static constexpr UINT kId = 59001;
    ProbePalette() { SetControlBarId(kId); }

    // Creates the window and registers the set in either case; show decides only whether it is
    // visible. PALETTE can therefore meet a set that it could find but that is not shown.
    void make(bool show)
    {
        ASSERT_TRUE(Create(L"Probe Tools", WS_CHILD, CRect(0, 0, 230, 450), kvedGetZarnFrame(), 0));
        button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 30), this, 1001);
        if (show) {
            ShowPane(TRUE, FALSE, TRUE);
            setVisible(true);
        }
        CJwUiServices::instance()->registerPaletteSet(this, true);
    }
    void OnGo()
    {
        ++clicks;
        if (macro)
            kvedMenuMacro(macro, false);
        // Posted and not sent: posted grows only once somebody pumps messages after the click.
        PostMessage(WM_USER + 5);
    }
    LRESULT OnPosted(WPARAM, LPARAM)
    {
        ++posted;
        return 0;
    }

    CButton button;
    int clicks = 0;
    int posted = 0;
    // Menu macro that a click starts; null for none. The pointer is only borrowed, so the text
    // must outlive the click.
    const wchar_t* macro = nullptr;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbePalette, CPxUiPaletteSet)
ON_BN_CLICKED(1001, &ProbePalette::OnGo)
ON_MESSAGE(WM_USER + 5, &ProbePalette::OnPosted)
END_MESSAGE_MAP()

class PaletteCommandTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        zarnClearScriptLines();
        zarnAddIdleHook(&countIdle);
        g_idleRuns = 0;
    }
    void TearDown() override
    {
        zarnRemoveIdleHook(&countIdle);
        if (palette) {
            // The services were given a bare pointer, so the set is taken off their list before
            // its window and then the object go away.
            CJwUiServices::instance()->registerPaletteSet(palette.get(), false);
            palette->DestroyWindow();
        }
        HostTest::TearDown();
    }
    static void run(const wchar_t* script)
    {
        input(script);
        zarnRunScript();
    }

    // Made without a window; make() creates that inside the test, when the host is up.
    std::unique_ptr<ProbePalette> palette = std::make_unique<ProbePalette>();
};

TEST_F(PaletteCommandTest, EachLineIsAnActionOnTheSetFollowedByAPause)
{
    palette->make(true);
    // The first block finds the set by its id, the second by its title in another case. "frob" and
    // "click 4711" are reported and skipped without ending the block, and END works in capitals.
    // That leaves two clicks, one for each block.
    run(L"PALETTE 59001\nclick 1001\nfrob\nclick 4711\nEND\nPALETTE probe tools\nclick 1001\nend\n");
    EXPECT_EQ(palette->clicks, 2) << transcript();
    EXPECT_EQ(palette->posted, 2) << "the pause delivers what the action posted";
    // At least one idle run for each click; the exact number is left open.
    EXPECT_GE(g_idleRuns, 2) << "and runs idle time";
    const std::vector<std::wstring> reports = zarnScriptLineReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], L"Palette line \"frob\" skipped: \"frob\" is no action.");
    EXPECT_EQ(reports[1], L"Palette line \"click 4711\" skipped: the dialog has no control 4711.");
}

TEST_F(PaletteCommandTest, AMenuMacroRunsAtTheNextCommandPromptWithTheLinesAfterEnd)
{
    palette->make(true);
    palette->macro = L"LINE";
    // The click only hands the macro over. LINE starts after "end", when the command prompt
    // returns, and takes "0,0 4,0" as its two points; the empty line then ends it.
    run(L"PALETTE 59001\nclick 1001\nend\n0,0 4,0\n\n");
    EXPECT_TRUE(printed(L"\nCommand: LINE")) << transcript();
    OdDbBlockTableRecordPtr model =
        kvDocManagerPtr()->curDocument()->database()->getModelSpaceId().safeOpenObject();
    int lines = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
        ++lines;
    // The one segment from 0,0 to 4,0. None would mean that the points were read before LINE had
    // started.
    EXPECT_EQ(lines, 1) << transcript();
}

TEST_F(PaletteCommandTest, ASetThatIsNotShownIsToldAndItsLinesArePassedOver)
{
    palette->make(false);
    // Two refused blocks, one for a set that exists but is hidden and one for an id that no set
    // has. Their lines up to "end" must be swallowed, or "click 1001" would be read as a command.
    run(L"PALETTE 59001\nclick 1001\nend\nPALETTE 42\nclick 1\nend\nLINE 0,0 1,0\n\n");
    EXPECT_EQ(palette->clicks, 0);
    EXPECT_TRUE(printed(L"Palette 59001 is not shown.")) << transcript();
    EXPECT_TRUE(printed(L"Palette 42 is not shown.")) << transcript();
    // Lines passed over this way are not reported one by one; the single message for the set
    // stands for them.
    EXPECT_TRUE(zarnScriptLineReports().empty());
    EXPECT_TRUE(printed(L"\nCommand: LINE")) << "the next command after end";
}

}  // namespace

namespace {

// Shown from what was typed, a palette set says in one line what opened
// and how to drive it; shown again while open, nothing more.
TEST_F(PaletteCommandTest, APaletteShownFromTypedInputSaysHowToDriveIt)
{
    // The text is compared word for word, so the language is fixed for the length of the test.
    const ScopedLanguage english("en");
    palette->make(false);
    palette->ShowPane(TRUE, FALSE, TRUE);
    // The set is open already, so this second call must print nothing.
    palette->ShowPane(TRUE, FALSE, TRUE);
    const std::wstring line =
        L"\nPalette \"Probe Tools\" opened; with no screen to show it, drive it with PALETTE (its title or 59001).";
    EXPECT_EQ(timesPrinted(line), 1u) << transcript();
    // Hiding makes the next showing a new opening, and the line is printed a second time.
    palette->ShowPane(FALSE, FALSE, FALSE);
    palette->ShowPane(TRUE, FALSE, TRUE);
    EXPECT_EQ(timesPrinted(line), 2u) << "hidden and shown again\n" << transcript();
}

}  // namespace
