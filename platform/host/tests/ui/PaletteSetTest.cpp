// The host palette bases: palette sets made by Create, docked in the main
// frame or floating, the host's visible flag and minimum size, and their
// context menu.
#include "UiTestSupport.h"

#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>

#include <utility>
#include <vector>

namespace {

// The tests derive from the host base rather than use it bare, which gives the pane a known
// control bar id. Nothing is overridden, so what they check is the behaviour of the base. The id
// has to be set before Create, because the window takes it over as its dialog control id.
class LayerPalette : public CPxUiPaletteSet {
public:
    LayerPalette() { SetControlBarId(59598); }
};

class PaletteSetTest : public UiTest {};

TEST_F(PaletteSetTest, CreateMakesAChildPaneWithTheHostStyles)
{
    LayerPalette palette;
    CMDIFrameWndEx* frame = kvedGetZarnFrame();
    // The style mixes two kinds of bits: 0x40400044 is WS_CHILD (0x40000000) plus the pane bits
    // 0x00400044. Create has to sort them, so the pane style below is expected without WS_CHILD
    // while the window style is expected to have it.
    ASSERT_TRUE(palette.Create(L"Layers", 0x40400044, CRect(0, 0, 230, 450), frame, 0x2E));
    EXPECT_EQ(palette.GetPaletteSetStyle(), 0x2Eu);
    EXPECT_EQ(palette.GetDlgCtrlID(), 59598);
    EXPECT_EQ(palette.GetParent(), frame);
    EXPECT_EQ(palette.GetPaneStyle(), 0x00400044u);  // CBRS_GRIPPER | CBRS_FLOAT_MULTI | CBRS_SIZE_DYNAMIC
    EXPECT_TRUE(palette.GetStyle() & WS_CHILD);
    EXPECT_TRUE(palette.HasGripper());
    EXPECT_EQ(palette.GetTabbedStyle(), static_cast<DWORD>(AFX_CBRS_REGULAR_TABS));
    CString title;
    palette.GetWindowText(title);
    EXPECT_EQ(title, L"Layers");
    // isVisible is the host's own flag and IsVisible the pane's state in MFC; the names differ
    // only in case. Creation alone leaves the host's flag off.
    EXPECT_FALSE(palette.isVisible());

    palette.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    frame->DockPane(&palette, AFX_IDW_DOCKBAR_LEFT);
    // ShowPane and setVisible are both needed: the first shows the window, the second sets the
    // host's flag. The layout is recalculated last, so that the drawing view is measured after it
    // has given up its space.
    palette.ShowPane(TRUE, FALSE, TRUE);
    palette.setVisible(true);
    frame->RecalcLayout(TRUE);
    EXPECT_TRUE(palette.IsDocked());
    EXPECT_TRUE(palette.IsVisible());
    CRect pane, view;
    palette.GetWindowRect(&pane);
    kvedGetZarnDwgView()->GetWindowRect(&view);
    EXPECT_EQ(view.left, pane.right);  // the view makes room
    // Only the names of the docking calls are compared, in the order they were made. setVisible
    // leaves no entry among them.
    std::vector<std::string> calls;
    for (const auto& e : zarnDockingEvents())
        calls.push_back(e.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"EnableDocking", "DockPane", "ShowPane", "RecalcLayout"}));
    palette.DestroyWindow();
}

TEST_F(PaletteSetTest, CloseButtonClearsTheHostsVisibleFlag)
{
    LayerPalette palette;
    ASSERT_TRUE(palette.Create(L"Layers", WS_CHILD, CRect(0, 0, 230, 450), kvedGetZarnFrame(), 0));
    palette.ShowPane(TRUE, FALSE, FALSE);
    // Without this the check of isVisible after closing would prove nothing, because the flag is
    // off after Create.
    palette.setVisible(true);
    palette.OnPressCloseButton();
    EXPECT_FALSE(palette.isVisible());
    EXPECT_FALSE(palette.IsVisible());
    palette.DestroyWindow();
}

TEST_F(PaletteSetTest, MinimumSizeIsTheHostsUnlessThePaneHasOne)
{
    // 192 DPI is twice the usual 96. The palette has no window in this test, so GetMinSize must
    // answer before Create too.
    zarnSetDpi(192);
    LayerPalette palette;
    CSize size;
    palette.GetMinSize(size);
    EXPECT_EQ(size, CSize(200, 200));
    // The width 150 is below the 200 reported before, which shows that the pane's own size
    // replaces the host's and is not raised to it. It also comes back unscaled at this DPI.
    palette.SetMinSize(CSize(150, 200));
    palette.GetMinSize(size);
    EXPECT_EQ(size, CSize(150, 200));
}

TEST_F(PaletteSetTest, FailedCreationLeavesNoWindow)
{
    LayerPalette palette;
    // The failure has to be queued just before Create, since it is used up by the next window that
    // is made.
    zarnFailNextWindowCreations(1);
    EXPECT_FALSE(palette.Create(L"Layers", 0x40400044, CRect(0, 0, 230, 450), kvedGetZarnFrame(), 0x2E));
    EXPECT_EQ(palette.m_hWnd, nullptr);
}

TEST_F(PaletteSetTest, FloatingWithoutShowing)
{
    LayerPalette palette;
    ASSERT_TRUE(palette.Create(L"Layers", 0x40400044, CRect(0, 0, 300, 35), kvedGetZarnFrame(), 0x2E));
    // The class has to be named before FloatPane, which creates the mini frame from it.
    palette.SetMiniFrameRTC(RUNTIME_CLASS(CMultiPaneFrameWnd));
    palette.EnableDocking(0);
    // The last argument asks for no showing. The pane then counts as floating and has a mini
    // frame, but that frame stays hidden.
    ASSERT_TRUE(palette.FloatPane(CRect(0, 0, 300, 35), DM_UNKNOWN, false));
    EXPECT_TRUE(palette.IsFloating());
    EXPECT_FALSE(palette.GetParentMiniFrame()->IsWindowVisible());
    palette.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(PaletteSetTest, PalettesAreTabsOfTheSetAndGoWithIt)
{
    LayerPalette set;
    ASSERT_TRUE(set.Create(L"Tools", WS_CHILD, CRect(0, 0, 200, 300), kvedGetZarnFrame(), 0x2E));
    auto* first = new CPxUiPalette;
    auto* second = new CPxUiPalette;
    // Each palette gets the set as its parent window first and is added as a tab afterwards.
    ASSERT_TRUE(first->Create(WS_CHILD | WS_VISIBLE, L"First", &set));
    ASSERT_TRUE(second->Create(WS_CHILD | WS_VISIBLE, L"Second", &set));
    // AddPalette answers the index of the new tab, and RemovePalette below takes the same index.
    EXPECT_EQ(set.AddPalette(first), 0);
    EXPECT_EQ(set.AddPalette(second), 1);
    // The second palette is made active so that removing it later forces the set to choose another
    // one.
    EXPECT_TRUE(set.SetActivePalette(second));
    EXPECT_EQ(set.GetActivePalette(), second);
    EXPECT_FALSE(first->IsWindowVisible());
    CRect area;
    first->GetClientRect(&area);
    // Only sizes are compared, because a client rectangle starts at 0,0 wherever the palette lies
    // in the set.
    EXPECT_EQ(area.Size(), set.GetPaletteRect().Size()) << "palettes fill the set";

    // With two palettes the valid indexes are 0 and 1, so 2 is refused. The count of 1 after the
    // next removal shows that this call took nothing away.
    EXPECT_FALSE(set.RemovePalette(2));
    EXPECT_TRUE(set.RemovePalette(1));
    EXPECT_EQ(set.GetPaletteCount(), 1);
    EXPECT_EQ(set.GetActivePalette(), first) << "the next palette becomes active";
    set.DestroyWindow();  // the remaining palette goes with it
}

TEST_F(PaletteSetTest, SavedStateLoadsBackAndUnreadableValuesAreLeftOut)
{
    LayerPalette set;
    ASSERT_TRUE(set.Create(L"Tools", WS_CHILD, CRect(0, 0, 200, 300), kvedGetZarnFrame(), 0x2E));
    set.EnableDocking(CBRS_ALIGN_ANY);
    // 55 differs from the 100 a new set has, so a value that was not saved or not loaded would
    // show.
    set.SetOpacity(55);
    set.SetTitleBarLocation(1);
    // The rectangle is left, top, right, bottom, the order in which it is saved as text: 50,60 to
    // 250,460 is 200 wide and 400 high.
    set.FloatPane(CRect(50, 60, 250, 460));
    CPxUiStateElement saved;
    ASSERT_TRUE(set.Save(&saved));
    EXPECT_EQ(saved.get(L"Floating"), L"1");
    EXPECT_EQ(saved.get(L"FloatingRect"), L"50,60,250,460");
    EXPECT_EQ(saved.get(L"Opacity"), L"55");

    LayerPalette other;
    ASSERT_TRUE(other.Create(L"Other", WS_CHILD, CRect(0, 0, 200, 300), kvedGetZarnFrame(), 0x2E));
    // The value is refused as a whole and not read as 55. Load still succeeds and applies the
    // other values, so the opacity remains 100 while the floating rectangle and title bar location
    // are taken over.
    saved.set(L"Opacity", L"55%");  // not a number: the opacity stays
    ASSERT_TRUE(other.Load(&saved));
    EXPECT_TRUE(other.IsFloating());
    EXPECT_EQ(other.GetFloatingRect(), CRect(50, 60, 250, 460));
    EXPECT_EQ(other.GetOpacity(), 100);
    EXPECT_EQ(other.GetTitleBarLocation(), 1);
    EXPECT_FALSE(other.SetOpacity(101));

    // This state holds just the two docking values. The side is stored as the decimal number of
    // the alignment flag, 16384 for CBRS_ALIGN_RIGHT, and loading it brings a floating set back to
    // a dock.
    CPxUiStateElement docked;
    docked.set(L"Floating", L"0");
    docked.set(L"DockSide", std::to_wstring(CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(other.Load(&docked));
    EXPECT_FALSE(other.IsFloating());
    EXPECT_EQ(other.GetDockStyle(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_TRUE(other.IsAnchored());
    other.DestroyWindow();
    set.DestroyWindow();
}

}  // namespace

namespace {

// Adds one item of its own to the set's context menu and records what it hears.
class MenuPalette : public CPxUiPaletteSet {
public:
    // The items are counted before the own one is appended, so ownItems holds only what the set
    // itself put in the menu.
    void AddContextMenuItems(HMENU menu, int hitFlag, int rightClickTab) override
    {
        hits.emplace_back(hitFlag, rightClickTab);
        ownItems = GetMenuItemCount(menu);
        AppendMenuW(menu, MF_STRING, 2025, L"Mine");
    }
    void OnContextMenuCommand(UINT command) override { commands.push_back(command); }

    std::vector<std::pair<int, int>> hits;
    int ownItems = 0;
    std::vector<UINT> commands;
};

TEST_F(PaletteSetTest, ARightClickShowsTheSetsMenuWithTheItemsASubclassAdds)
{
    MenuPalette set;
    ASSERT_TRUE(set.Create(L"Tools", WS_CHILD, CRect(0, 0, 200, 300), kvedGetZarnFrame(), 0x2E));
    auto* palette = new CPxUiPalette;
    ASSERT_TRUE(palette->Create(WS_CHILD | WS_VISIBLE, L"First", &set));
    set.AddPalette(palette);
    set.SetActivePalette(palette);
    set.ShowPane(TRUE, FALSE, FALSE);
    set.setVisible(true);
    // Both points are in client coordinates at first. (-5, -5) lies outside the client area, which
    // the set is expected to report as its caption with no tab (-1).
    CPoint onPalettes(5, 5), offPalettes(-5, -5);
    set.ClientToScreen(&onPalettes);
    set.ClientToScreen(&offPalettes);
    // The pick is queued first because SendMessage returns only once the menu has been answered.
    // WM_CONTEXTMENU carries screen coordinates, hence the conversion of both points above.
    const auto rightClick = [&](const CPoint& at, const wchar_t* pick) {
        zarnQueueScriptLines(pick);
        set.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(set.m_hWnd), MAKELPARAM(at.x, at.y));
    };

    rightClick(onPalettes, L"2025");
    EXPECT_EQ(set.hits.back(), std::make_pair(HTCLIENT, 0)) << "on the active palette's tab";
    EXPECT_EQ(set.ownItems, 2) << "Auto-hide and Close";
    EXPECT_EQ(set.commands, std::vector<UINT>{2025});

    // The picks are command ids: 1 is Auto-hide, 2 is Close and 0 dismisses the menu. They are
    // handled by the set and do not reach OnContextMenuCommand, so commands keeps its single 2025
    // to the end.
    rightClick(offPalettes, L"1");
    EXPECT_EQ(set.hits.back(), std::make_pair(HTCAPTION, -1));
    EXPECT_TRUE(set.GetAutoRollupStyle()) << "Auto-hide switches rolling up on";
    rightClick(offPalettes, L"0");
    EXPECT_TRUE(set.GetAutoRollupStyle()) << "dismissed: nothing changes";
    rightClick(offPalettes, L"2");
    EXPECT_FALSE(set.isVisible()) << "Close closes as the close button does";
    EXPECT_EQ(set.commands, std::vector<UINT>{2025}) << "the set's own items stay its own";
    zarnClearScriptLines();
    set.DestroyWindow();
}

}  // namespace
