/*
 * Implements a dockable pane that hosts several palette windows in the same client area and
 * remembers where it last floated and docked. The set's window must exist before a palette is
 * created in it, and the palette's window before AddPalette lists it. SetActivePalette shows one
 * listed palette and hides the others, while size changes move them all together. Save and Load
 * carry the layout through named text values, and Load can run before the window exists, in which
 * case it restores just the fields.
 */
#include <host/ui/PxUiPaletteSet.h>

#include "../HostTexts.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/UiLibrary.h>

#include <mfc/FrameWnd.h>
#include <mfc/Menu.h>

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CPxUiDockControlBar, CDockablePane)
IMPLEMENT_DYNAMIC(CPxUiPaletteSet, CPxUiDockControlBar)

BEGIN_MESSAGE_MAP(CPxUiPaletteSet, CPxUiDockControlBar)
ON_WM_CONTEXTMENU()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CPxUiDockControlBar::GetMinSize(CSize& size) const
{
    // One positive dimension is enough for the stored size to win, so (200, 0) is returned with
    // its zero height. Otherwise the minimum is 100 by 100, scaled by PxUiGetCtrlDPISize.
    if (m_sizeMin.cx > 0 || m_sizeMin.cy > 0)
        size = m_sizeMin;
    else
        size = CSize(PxUiGetCtrlDPISize(100), PxUiGetCtrlDPISize(100));
}

void CPxUiDockControlBar::OnPressCloseButton()
{
    // Cleared first, so code that runs during the base class's close already sees the bar as not
    // visible.
    m_visible = false;
    CDockablePane::OnPressCloseButton();
}

CPxUiPaletteSet::CPxUiPaletteSet(int flags)
    : m_flags(flags)
{
}

BOOL CPxUiPaletteSet::Create(LPCWSTR name, DWORD style, const RECT& rect, CWnd* parent, DWORD paletteSetStyle)
{
    SetPaletteSetStyle(paletteSetStyle);
    if (parent)
        style |= WS_CHILD;
    return CreateEx(0, name, parent, rect, TRUE, m_nControlBarId, style);
}

DWORD CPxUiDockControlBar::GetDockStyle() const
{
    // Turns the dock bar id into an alignment flag. Zero means none of the four sides; Save stores
    // this flag, and Load maps it back to a bar id.
    switch (m_nDockSide) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    default:
        return 0;
    }
}

void CPxUiDockControlBar::DockControlBar(UINT dockBarId, const CRect* rect)
{
    // The rectangle is remembered even if no suitable frame is found below; a null one keeps the
    // last docking rectangle.
    if (rect)
        m_rectDocking = *rect;
    if (auto* frame = dynamic_cast<CMDIFrameWndEx*>(m_pDockSite ? m_pDockSite : GetParentFrame()))
        frame->DockPane(this, dockBarId, rect);
}

IMPLEMENT_DYNAMIC(CPxUiPalette, CWnd)

BOOL CPxUiPalette::Create(DWORD style, LPCWSTR name, CPxUiPaletteSet* set)
{
    // The palette becomes a child window of the set, so the set needs its window first. Creation
    // does not list the palette; AddPalette does.
    if (!set || !set->m_hWnd)
        return FALSE;
    m_set = set;
    CRect area;
    set->GetClientRect(&area);
    return CWnd::CreateEx(0, L"AfxWnd", name, style | WS_CHILD, area, set, 0);
}

std::wstring CPxUiStateElement::get(const std::wstring& name) const
{
    // A missing name and a stored empty text look the same to the caller. The readers below refuse
    // empty text, so Load then keeps its current values.
    const auto found = m_values.find(name);
    return found == m_values.end() ? std::wstring() : found->second;
}

namespace {

// One flag shared by all palette sets, not a setting of each.
bool g_paletteTransparency = false;

std::wstring rectText(const CRect& rect)
{
    CString text;
    text.Format(L"%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    return text.GetString();
}

bool readRect(const std::wstring& text, CRect& rect)
{
    int l = 0, t = 0, r = 0, b = 0;
    // Catches text after the fourth number: "1,2,3,4x" converts five items and is refused, as is
    // "1,2,3" with three. The output rectangle changes only on success.
    wchar_t extra = 0;
    if (swscanf(text.c_str(), L"%d,%d,%d,%d%lc", &l, &t, &r, &b, &extra) != 4 || r < l || b < t)
        return false;
    rect = CRect(l, t, r, b);
    return true;
}

bool readInt(const std::wstring& text, int& value)
{
    // As in readRect, a trailing character makes the count 2 and the text is refused. Empty text
    // converts nothing and leaves value untouched.
    wchar_t extra = 0;
    return swscanf(text.c_str(), L"%d%lc", &value, &extra) == 1;
}

}  // namespace

int CPxUiPaletteSet::AddPalette(CPxUiPalette* palette)
{
    if (!palette || !palette->m_hWnd)
        return -1;
    palette->m_set = this;
    m_palettes.push_back(palette);
    // Sizes the newcomer to the client area but neither shows it nor makes it active; that takes
    // SetActivePalette.
    placePalettes();
    return GetPaletteCount() - 1;
}

BOOL CPxUiPaletteSet::RemovePalette(int index)
{
    if (index < 0 || index >= GetPaletteCount())
        return FALSE;
    // Fetched before the erase because the pointer is still needed to compare with m_active and to
    // destroy the window.
    CPxUiPalette* palette = m_palettes[static_cast<size_t>(index)];
    m_palettes.erase(m_palettes.begin() + index);
    if (m_active == palette)
        m_active = nullptr;
    palette->DestroyWindow();
    // When no palette is active, the one that moved into the freed slot takes over, or the new
    // last one. Removing active index 2 of three gives min(2, 1) = 1. If another palette is
    // active, it stays so.
    if (!m_active && !m_palettes.empty())
        SetActivePalette(m_palettes[static_cast<size_t>(std::min(index, GetPaletteCount() - 1))]);
    return TRUE;
}

CPxUiPalette* CPxUiPaletteSet::GetPalette(int index) const
{
    return index >= 0 && index < GetPaletteCount() ? m_palettes[static_cast<size_t>(index)] : nullptr;
}

BOOL CPxUiPaletteSet::SetActivePalette(CPxUiPalette* palette)
{
    // A pointer outside the list is refused before m_active or any window changes.
    if (std::find(m_palettes.begin(), m_palettes.end(), palette) == m_palettes.end())
        return FALSE;
    m_active = palette;
    for (CPxUiPalette* each : m_palettes)
        each->ShowWindow(each == palette ? SW_SHOW : SW_HIDE);
    return TRUE;
}

CString CPxUiPaletteSet::GetName() const
{
    CString name;
    if (m_hWnd)
        GetWindowText(name);
    return name;
}

BOOL CPxUiPaletteSet::SetOpacity(int opacity)
{
    // An out-of-range value keeps the old opacity, which also guards what Load reads.
    if (opacity < 0 || opacity > 100)
        return FALSE;
    m_opacity = opacity;
    return TRUE;
}

bool CPxUiPaletteSet::SetTransparencyEnabled(bool enabled)
{
    g_paletteTransparency = enabled;
    return true;
}

bool CPxUiPaletteSet::IsTransparencyEnabled()
{
    return g_paletteTransparency;
}

void CPxUiPaletteSet::placePalettes()
{
    if (!m_hWnd)
        return;
    // The same rectangle later tells OnContextMenu whether a click fell on the palettes.
    GetClientRect(&m_rectPalettes);
    for (CPxUiPalette* each : m_palettes)
        each->MoveWindow(&m_rectPalettes);
}

void CPxUiPaletteSet::ShowPane(BOOL show, BOOL delay, BOOL activate)
{
    // Taken before the base call, so that the message below appears on a change from hidden to
    // visible and not on repeated shows. A running script suppresses it too.
    const bool wasShown = GetSafeHwnd() && IsWindowVisible();
    CPxUiDockControlBar::ShowPane(show, delay, activate);
    if (!show || wasShown || !GetSafeHwnd() || !IsWindowVisible() || zarnScriptFileRunning())
        return;
    // The text from hostText serves as the format, so it must keep %s for the name ahead of %u for
    // the bar id.
    const std::wstring format = zarn::host::hostText(
        zarn::host::kPaletteOpened, L"\nPalette \"%s\" opened; with no screen to show it, drive it with PALETTE (its title or %u).");
    kvutPrintf(format.c_str(), GetName().GetString(), GetControlBarId());
}

void CPxUiPaletteSet::OnContextMenu(CWnd*, CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    const bool onPalettes = m_rectPalettes.PtInRect(client) != FALSE;
    // A click on the palettes is reported as HTCLIENT with the active palette's index, anything
    // else as HTCAPTION with tab -1.
    const int hitFlag = onPalettes ? HTCLIENT : HTCAPTION;
    int tab = -1;
    if (onPalettes) {
        const auto active = std::find(m_palettes.begin(), m_palettes.end(), m_active);
        if (active != m_palettes.end())
            tab = static_cast<int>(active - m_palettes.begin());
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (m_autoRollUp ? MF_CHECKED : 0), kContextAutoHide,
                ZarnHostText{48525, L"Auto-hide"}.c_str());
    AppendMenuW(menu, MF_STRING, kContextClose, ZarnHostText{41172, L"Close"}.c_str());
    AddContextMenuItems(menu, hitFlag, tab);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command. Zero means
    // nothing was chosen; ids other than the two built-in ones go to OnContextMenuCommand.
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    if (command == kContextAutoHide)
        m_autoRollUp = !m_autoRollUp;
    else if (command == kContextClose)
        OnPressCloseButton();
    else if (command != 0)
        OnContextMenuCommand(command);
}

void CPxUiPaletteSet::OnSize(UINT type, int cx, int cy)
{
    CPxUiDockControlBar::OnSize(type, cx, cy);
    placePalettes();
}

void CPxUiPaletteSet::OnWindowPosChanged(WINDOWPOS* position)
{
    CPxUiDockControlBar::OnWindowPosChanged(position);
    // Updated only while a mini frame holds the set, so the last floating place survives docking.
    if (CPaneFrameWnd* frame = GetParentMiniFrame())
        frame->GetWindowRect(&m_rectFloating);
}

void CPxUiPaletteSet::OnDestroy()
{
    m_palettes.clear();
    m_active = nullptr;
    CBasePane::OnDestroy();
}

BOOL CPxUiPaletteSet::Save(CPxUiStateElement* element)
{
    if (!element)
        return FALSE;
    // Refreshes the rectangle for the present state; the other keeps its last known value, so both
    // places are saved.
    if (CPaneFrameWnd* frame = GetParentMiniFrame())
        frame->GetWindowRect(&m_rectFloating);
    else if (IsDocked() && m_hWnd)
        GetWindowRect(&m_rectDocking);
    element->set(L"Floating", IsFloating() ? L"1" : L"0");
    element->set(L"DockSide", std::to_wstring(GetDockStyle()));
    element->set(L"FloatingRect", rectText(m_rectFloating));
    element->set(L"DockingRect", rectText(m_rectDocking));
    element->set(L"Opacity", std::to_wstring(m_opacity));
    element->set(L"TitleBarLocation", std::to_wstring(m_titleBarLocation));
    element->set(L"AutoRollUp", m_autoRollUp ? L"1" : L"0");
    return TRUE;
}

BOOL CPxUiPaletteSet::Load(CPxUiStateElement* element)
{
    if (!element)
        return FALSE;
    CRect rect;
    // Each value is applied on its own: one that is absent or malformed leaves its field as it
    // was.
    if (readRect(element->get(L"FloatingRect"), rect))
        m_rectFloating = rect;
    if (readRect(element->get(L"DockingRect"), rect))
        m_rectDocking = rect;
    int value = 0;
    if (readInt(element->get(L"Opacity"), value))
        SetOpacity(value);
    if (readInt(element->get(L"TitleBarLocation"), value))
        SetTitleBarLocation(value);
    if (readInt(element->get(L"AutoRollUp"), value))
        m_autoRollUp = value != 0;
    // Without a window nothing can be floated or docked, yet the restored fields count as success.
    if (!m_hWnd)
        return TRUE;
    const bool floating = element->get(L"Floating") == L"1";
    int side = 0;
    // A missing entry leaves side at 0, which selects no dock bar below.
    readInt(element->get(L"DockSide"), side);
    const UINT bar = side == CBRS_ALIGN_TOP      ? AFX_IDW_DOCKBAR_TOP
                     : side == CBRS_ALIGN_RIGHT  ? AFX_IDW_DOCKBAR_RIGHT
                     : side == CBRS_ALIGN_BOTTOM ? AFX_IDW_DOCKBAR_BOTTOM
                     : side == CBRS_ALIGN_LEFT   ? AFX_IDW_DOCKBAR_LEFT
                                                 : 0;
    // A floating state with an empty rectangle falls through to docking, if a side was stored.
    if (floating && !m_rectFloating.IsRectEmpty())
        FloatPane(m_rectFloating, DM_UNKNOWN, IsWindowVisible() != FALSE);
    else if (bar)
        DockControlBar(bar, m_rectDocking.IsRectEmpty() ? nullptr : &m_rectDocking);
    return TRUE;
}
