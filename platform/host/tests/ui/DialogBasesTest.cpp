// The host dialog bases: templates from the given resource module, the
// step after initialisation, handing the screen to the editor.
#include "UiTestSupport.h"

namespace {

// A dialog on template 700 that logs each callback it gets, so a test can check which ones ran and
// in what order.
class CommandDialog : public CKvUiDialog {
public:
    CommandDialog(CWnd* parent, HINSTANCE resources) : CKvUiDialog(700, parent, resources) {}
    CString text = L"start";
    std::vector<std::string> log;
    void DoDataExchange(CDataExchange* pDX) override
    {
        CKvUiDialog::DoDataExchange(pDX);
        // DDX_Text works both ways: the base OnInitDialog copies text into control 1001, and OK
        // copies the control back into text. That is how "start" becomes "typed" in the first
        // test.
        DDX_Text(pDX, 1001, text);
    }
    BOOL OnInitDialog() override
    {
        // Logged before the base call, so "init" comes ahead of "finish" even if the base handler
        // itself runs the finishing step.
        log.push_back("init");
        return CKvUiDialog::OnInitDialog();
    }
    void OnInitDialogFinish() override
    {
        log.push_back("finish");
        CKvUiDialog::OnInitDialogFinish();
    }
    void OnSize(UINT type, int cx, int cy)
    {
        CKvUiDialog::OnSize(type, cx, cy);
        // Logged after the base call, so an entry means that the host's own size handling has
        // already returned.
        log.push_back("size");
    }
    DECLARE_MESSAGE_MAP()
};

// OnSize is not virtual here, so the map is what routes WM_SIZE to the derived handler. Without
// this entry the "size" log would stay empty.
BEGIN_MESSAGE_MAP(CommandDialog, CKvUiDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class DialogBasesTest : public UiTest {};

TEST_F(DialogBasesTest, TemplateComesFromTheGivenResourceModule)
{
    CommandDialog dialog(kvedGetZarnFrame(), resources);
    // The handler has to be queued before DoModal, which does not return until the dialog ends. It
    // plays the user while the dialog is up.
    zarnQueueModalHandler([](CDialog& d) {
        ZarnDialogDriver user(d);
        EXPECT_TRUE(static_cast<CommandDialog&>(d).initDialogFinished());
        user.type(1001, L"typed");
        user.ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.text, L"typed");
    // Finish is asserted to be in the log, so init < finish also proves that "init" was logged: a
    // missing entry would give end(), which is not below finish.
    const auto init = std::find(dialog.log.begin(), dialog.log.end(), "init");
    const auto finish = std::find(dialog.log.begin(), dialog.log.end(), "finish");
    ASSERT_NE(finish, dialog.log.end());
    EXPECT_LT(init, finish);
    ASSERT_EQ(zarnModalRecords().size(), 1u);
    EXPECT_EQ(zarnModalRecords()[0].caption, L"Command");

    // With neither a parent nor a resource module the template cannot be found, and DoModal
    // reports -1 rather than a button id.
    CommandDialog lost(nullptr, nullptr);
    EXPECT_EQ(lost.DoModal(), -1);
}

TEST_F(DialogBasesTest, DerivedSizeHandlerChainsToTheHostBase)
{
    CommandDialog dialog(kvedGetZarnFrame(), resources);
    ASSERT_TRUE(dialog.Create(700, kvedGetZarnFrame()));
    // Creating the window may already have sent size messages. Clearing the log leaves only what
    // MoveWindow causes, which must be exactly one entry.
    dialog.log.clear();
    dialog.MoveWindow(0, 0, 400, 200);
    EXPECT_EQ(dialog.log, std::vector<std::string>{"size"});
    dialog.SetDialogName(L"CommandDlg");
    EXPECT_STREQ(dialog.GetDialogName(), L"CommandDlg");
    dialog.DestroyWindow();
}

TEST_F(DialogBasesTest, ResizeRulesStretchAndMoveControlsAndKeepALockedHeight)
{
    CommandDialog dialog(kvedGetZarnFrame(), resources);
    ASSERT_TRUE(dialog.Create(700, kvedGetZarnFrame()));
    // Gives a control's rectangle in the dialog's client coordinates, the ones the expected
    // rectangles are written in. GetWindowRect alone answers in screen coordinates.
    auto rectOf = [&](UINT id) {
        CRect rect;
        dialog.GetDlgItem(id)->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        return rect;
    };
    const CRect edit = rectOf(1001), ok = rectOf(IDOK), cancel = rectOf(IDCANCEL);
    CRect window;
    dialog.GetWindowRect(&window);
    // The number is the percentage of the dialog's growth a control takes. For 40 extra pixels of
    // width, 100 gives 40 and 50 gives 20; stretching shifts only the right edge, moving shifts
    // both.
    dialog.StretchWithDialogX(1001, 100);
    dialog.MoveWithDialogX(IDOK, 100);
    dialog.StretchWithDialogX(IDCANCEL, 50);
    dialog.LockDialogHeight();
    // Asks for 30 more pixels of height as well, which the lock must refuse while the 40 of width
    // go through.
    dialog.MoveWindow(window.left, window.top, window.Width() + 40, window.Height() + 30);

    CRect now;
    dialog.GetWindowRect(&now);
    EXPECT_EQ(now.Width(), window.Width() + 40);
    EXPECT_EQ(now.Height(), window.Height()) << "the height is locked";
    EXPECT_EQ(rectOf(1001), CRect(edit.left, edit.top, edit.right + 40, edit.bottom));
    EXPECT_EQ(rectOf(IDOK), CRect(ok.left + 40, ok.top, ok.right + 40, ok.bottom));
    EXPECT_EQ(rectOf(IDCANCEL), CRect(cancel.left, cancel.top, cancel.right + 20, cancel.bottom));

    // Going back to the starting size must undo the shift exactly, so the rules may not build up
    // an offset over repeated resizes.
    dialog.MoveWindow(window.left, window.top, window.Width(), window.Height());
    EXPECT_EQ(rectOf(IDOK), ok) << "back where it began";
    dialog.DestroyWindow();
}

TEST_F(DialogBasesTest, ResizeRulesBothWaysAlsoForAWindowWithoutId)
{
    CommandDialog dialog(kvedGetZarnFrame(), resources);
    ASSERT_TRUE(dialog.Create(700, kvedGetZarnFrame()));
    // This child has control id 0, so its rule below is given the window itself instead of an id.
    CWnd made;
    ASSERT_TRUE(made.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(5, 6, 25, 16), &dialog, 0));
    auto placed = [&](CWnd* control) {
        CRect rect;
        control->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        return rect;
    };
    CWnd* edit = dialog.GetDlgItem(1001);
    CWnd* ok = dialog.GetDlgItem(IDOK);
    CWnd* cancel = dialog.GetDlgItem(IDCANCEL);
    const CRect editAt = placed(edit), okAt = placed(ok), cancelAt = placed(cancel);
    // The two percentages apply to width and height separately: with growth of 40 by 30, 100 and
    // 50 add 40 to the right edge and 15 to the bottom.
    dialog.StretchControlXY(1001, 100, 50);
    dialog.MoveControlXY(IDOK, 100, 100);
    dialog.MoveControlY(IDCANCEL, 50);
    dialog.MoveControlY(&made, 100);
    CRect window;
    dialog.GetWindowRect(&window);
    dialog.MoveWindow(window.left, window.top, window.Width() + 40, window.Height() + 30);
    // The Y-only rules leave left and right alone. The window without an id starts at top 6 and
    // bottom 16 and moves by all 30 pixels, to 36 and 46.
    struct Case {
        CWnd* control;
        CRect expected;
    } cases[] = {
        {edit, CRect(editAt.left, editAt.top, editAt.right + 40, editAt.bottom + 15)},
        {ok, CRect(okAt.left + 40, okAt.top + 30, okAt.right + 40, okAt.bottom + 30)},
        {cancel, CRect(cancelAt.left, cancelAt.top + 15, cancelAt.right, cancelAt.bottom + 15)},
        {&made, CRect(5, 36, 25, 46)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placed(c.control), c.expected) << c.control->GetDlgCtrlID();
    made.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(DialogBasesTest, EditorCommandsHideTheDialogAndBringItBack)
{
    CommandDialog dialog(kvedGetZarnFrame(), resources);
    CMDIFrameWndEx* frame = kvedGetZarnFrame();
    zarnQueueModalHandler([&](CDialog& d) {
        auto& command = static_cast<CommandDialog&>(d);
        EXPECT_FALSE(frame->IsWindowEnabled());  // a modal dialog holds the frame
        // Beginning a command hides the dialog and enables the frame, so the editor can take input
        // while the modal loop is still running. Completing it must reverse both, or the frame
        // would stay usable under a modal dialog.
        command.BeginEditorCommand();
        EXPECT_FALSE(d.IsWindowVisible());
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_TRUE(command.inEditorCommand());
        command.CompleteEditorCommand(TRUE);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_FALSE(frame->IsWindowEnabled());
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The frame was disabled again when the command completed, so this shows that leaving DoModal
    // releases it.
    EXPECT_TRUE(frame->IsWindowEnabled());
}

}  // namespace
