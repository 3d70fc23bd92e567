#include <host/ui/PxUiPaletteSet.h>

#include <host/UiLibrary.h>

IMPLEMENT_DYNAMIC(CPxUiDockControlBar, CDockablePane)
IMPLEMENT_DYNAMIC(CPxUiPaletteSet, CPxUiDockControlBar)

BEGIN_MESSAGE_MAP(CPxUiPaletteSet, CPxUiDockControlBar)
END_MESSAGE_MAP()

void CPxUiDockControlBar::GetMinSize(CSize& size) const
{
    if (m_sizeMin.cx > 0 || m_sizeMin.cy > 0)
        size = m_sizeMin;
    else
        size = CSize(PxUiGetCtrlDPISize(100), PxUiGetCtrlDPISize(100));
}

void CPxUiDockControlBar::OnPressCloseButton()
{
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
