// The host's search box and the host's
// layer drop-down that modules ask to read the layers again.
#include "UiTestSupport.h"

#include <host/LayerCombo.h>
#include <host/ui/PxUiSearchBox.h>

#include <mfc/DataExchange.h>

namespace {

// Counts the notifications the host's box sends through its virtual EditChanged, without passing
// them on to the base.
class CountingSearchBox : public CPxUiSearchBox {
public:
    void EditChanged() override { ++changes; }
    int changes = 0;
};

class SearchDialog : public CKvUiDialog {
public:
    SearchDialog(CWnd* parent, HINSTANCE resources) : CKvUiDialog(700, parent, resources) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        CKvUiDialog::DoDataExchange(pDX);
        // Ties the member to control 1001 when the dialog first exchanges its data, so that what
        // the user types there reaches the counting override.
        DDX_Control(pDX, 1001, box);
    }
    CountingSearchBox box;
};

class SearchBoxDialogDataTest : public UiTest {};

TEST_F(SearchBoxDialogDataTest, EveryChangeOfTheTextIsTold)
{
    SearchDialog dialog(kvedGetZarnFrame(), resources);
    // Both texts are set before the box has a window and must still be there after the dialog has
    // closed.
    dialog.box.SetCueText(L"Search");
    dialog.box.SetDefaultText(L"*");
    zarnQueueModalHandler([](CDialog& d) {
        auto& shown = static_cast<SearchDialog&>(d);
        ZarnDialogDriver user(d);
        // The test asks only for growth from here, so changes told while the dialog was opening do
        // not matter.
        const int before = shown.box.changes;
        user.type(1001, L"ab");
        EXPECT_GT(shown.box.changes, before);
        EXPECT_EQ(shown.box.GetSearchText(), L"ab");
        // The box needs the focus first, or the check that clearing takes it away would pass by
        // itself.
        shown.box.SetFocus();
        shown.box.Clear();
        EXPECT_EQ(shown.box.GetSearchText(), L"");
        EXPECT_NE(::GetFocus(), shown.box.m_hWnd) << "clearing takes the focus away";
        user.ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.box.GetCueText(), L"Search");
    EXPECT_EQ(dialog.box.GetDefaultText(), L"*");
}

TEST_F(SearchBoxDialogDataTest, TheLayerDropDownCountsItsUpdates)
{
    // The counter is shared by the program, so only the difference counts.
    const int before = zarnLayerCombUpdateCount();
    zarnUpdateLayerComb();
    EXPECT_EQ(zarnLayerCombUpdateCount(), before + 1);
}

}  // namespace
