// Tabbed dialogs: pages made from their templates inside the main dialog,
// one shown at a time, and told when they become current or the dialog ends.
#include "UiTestSupport.h"

#include <mfc/ScriptLines.h>
#include <win32/Utf16.h>

namespace {

// A tab page that writes its activations and OKs to a log shared with the other page, so the order
// between the pages can be checked.
class Page : public CKvUiTabChildDialog {
public:
    Page(HINSTANCE resources, std::vector<std::string>& log, std::string name)
        : CKvUiTabChildDialog(nullptr, resources), m_log(log), m_name(std::move(name))
    {
    }
    // The answer to OnTabChanging: while it is false, a click on another tab is refused.
    bool allowLeaving = true;
    void OnTabActivation(BOOL activated) override { m_log.push_back(m_name + (activated ? " on" : " off")); }
    BOOL OnTabChanging() override { return allowLeaving; }
    void OnMainDialogOK() override { m_log.push_back(m_name + " ok"); }

private:
    // Refers to the dialog's log. TabbedDialog declares log before its pages, so it is constructed
    // before them and destroyed after them.
    std::vector<std::string>& m_log;
    std::string m_name;
};

class TabbedDialog : public CKvUiTabMainDialog {
public:
    explicit TabbedDialog(HINSTANCE resources)
        : CKvUiTabMainDialog(710, nullptr, resources), first(resources, log, "first"), second(resources, log, "second")
    {
    }
    std::vector<std::string> log;
    CPxUiTab tab;
    Page first;
    Page second;

    void DoDataExchange(CDataExchange* pDX) override
    {
        CKvUiTabMainDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 1100, tab);
    }
    BOOL OnInitDialog() override
    {
        // The base has to run first: its data exchange ties tab to control 1100, and SetTabControl
        // and AddTab need that window.
        CKvUiTabMainDialog::OnInitDialog();
        SetTabControl(&tab);
        // 711 and 712 are the templates the pages are made from.
        AddTab(0, L"First", 711, &first);
        AddTab(1, L"Second", 712, &second);
        return TRUE;
    }
};

class TabDialogTest : public UiTest {};

TEST_F(TabDialogTest, PagesSitInTheDisplayAreaAndOnlyTheCurrentOneShows)
{
    TabbedDialog dialog(resources);
    ASSERT_TRUE(dialog.Create(710));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(dialog.tab.GetItemCount(), 2);
    EXPECT_EQ(dialog.tab.GetDialogPointer(1), &dialog.second);
    EXPECT_EQ(dialog.tab.GetDialogPointer(2), nullptr);
    EXPECT_EQ(dialog.second.GetTabIndex(), 1);
    EXPECT_EQ(dialog.second.GetMainDialog(), &dialog);
    EXPECT_EQ(dialog.second.GetParent(), &dialog);
    EXPECT_TRUE(dialog.first.IsWindowVisible());
    EXPECT_FALSE(dialog.second.IsWindowVisible());

    // AdjustRect with FALSE reduces the control's area to the part inside the tabs. The result is
    // then turned into screen coordinates, because GetWindowRect gives the page in those.
    CRect display;
    dialog.tab.GetClientRect(&display);
    dialog.tab.AdjustRect(FALSE, &display);
    dialog.tab.ClientToScreen(&display);
    CRect page;
    dialog.second.GetWindowRect(&page);
    EXPECT_EQ(page, display);
    EXPECT_NE(dialog.second.GetDlgItem(1301), nullptr);  // made from its own template

    // Starts the log afresh so that it holds only what the click causes: the old page is told
    // before the new one.
    dialog.log.clear();
    EXPECT_TRUE(zarnClickTab(dialog.tab.m_hWnd, 1));
    EXPECT_FALSE(dialog.first.IsWindowVisible());
    EXPECT_TRUE(dialog.second.IsWindowVisible());
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"first off", "second on"}));

    dialog.second.allowLeaving = false;
    EXPECT_FALSE(zarnClickTab(dialog.tab.m_hWnd, 0));
    EXPECT_TRUE(dialog.second.IsWindowVisible());

    // The second page still refuses to be left, yet this succeeds.
    dialog.SetActiveTab(0);  // the program's choice does not ask the page
    EXPECT_EQ(dialog.GetActiveTab(), 0);
    EXPECT_TRUE(dialog.first.IsWindowVisible());
    dialog.DestroyWindow();
    // Destroying the main dialog destroys the windows of its pages too.
    EXPECT_EQ(dialog.first.m_hWnd, nullptr);
}

TEST_F(TabDialogTest, OkReachesEveryPageAndKeysGoToTheMainDialog)
{
    TabbedDialog dialog(resources);
    zarnQueueModalHandler([](CDialog& d) {
        auto& tabbed = static_cast<TabbedDialog&>(d);
        tabbed.log.clear();
        // The driver works on the page's own window, since the edit control 1201 belongs to the
        // page and not to the main dialog.
        ZarnDialogDriver page(tabbed.first);
        EXPECT_TRUE(page.type(1201, L"abc"));
        ZarnDialogDriver(d).pressEnter();  // Enter in a page is the main dialog's OK
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Both pages hear the OK in tab order, including the second, which was not shown.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"first ok", "second ok"}));
}

TEST_F(TabDialogTest, ScriptLinesPickATabByNumberOrLabelAsAClickDoes)
{
    TabbedDialog dialog(resources);
    zarnClearScriptLines();
    // Each bad line follows a good one: a run of bad lines is told once.
    zarnQueueScriptLines(L"pick 1100 1\npick 1100 Third\npick 1100 First\npick 1100 2\nok\n");
    dialog.log.clear();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The refused picks leave no entry. The log begins with the first page going off, so showing
    // that page at the start is not logged either.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"first off", "second on", "second off", "first on", "first ok",
                                                    "second ok"}));
    std::wstring said;
    for (const std::wstring& report : zarnScriptLineReports())
        said += report + L"\n";
    EXPECT_NE(said.find(L"control 1100 has no item \"Third\""), std::wstring::npos) << zarnToUtf8(said);
    EXPECT_NE(said.find(L"control 1100 has no item 2"), std::wstring::npos);
    zarnClearScriptLines();
}

}  // namespace
