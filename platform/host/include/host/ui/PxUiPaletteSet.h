#pragma once
// The host's palette bases: CPxUiDockControlBar, a docking pane with the
// host's own visible flag, and CPxUiPaletteSet, a palette set made by
// Create with the host's palette-set style.
#include <mfc/Docking.h>

class CPxUiDockControlBar : public CDockablePane {
    DECLARE_DYNAMIC(CPxUiDockControlBar)

public:
    CPxUiDockControlBar() = default;

    // Whether the host counts the bar as shown; the plug-ins set it when
    // they show or hide the pane (false at start: panes start hidden).
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The control identifier the pane's window is made with.
    void SetControlBarId(UINT id) { m_nControlBarId = id; }
    UINT GetControlBarId() const { return m_nControlBarId; }

    // The host's minimum: the pane's own minimum when set, else
    // PxUiGetCtrlDPISize(100) each way.
    void GetMinSize(CSize& size) const override;
    // The close button: the bar is no longer visible to the host, and hides.
    void OnPressCloseButton() override;

protected:
    UINT m_nControlBarId = 0;

private:
    bool m_visible = false;
};

class CPxUiPaletteSet : public CPxUiDockControlBar {
    DECLARE_DYNAMIC(CPxUiPaletteSet)

public:
    explicit CPxUiPaletteSet(int flags = 0);

    // Makes the palette set's pane window (CDockablePane::CreateEx with the
    // control identifier, a gripper, regular tabs and the default docking
    // style), after setting the palette-set style. WS_CHILD is added when
    // there is a parent.
    virtual BOOL Create(LPCWSTR name, DWORD style, const RECT& rect, CWnd* parent, DWORD paletteSetStyle);
    void SetPaletteSetStyle(DWORD style) { m_paletteSetStyle = style; }
    DWORD GetPaletteSetStyle() const { return m_paletteSetStyle; }
    int flags() const { return m_flags; }

private:
    int m_flags;
    DWORD m_paletteSetStyle = 0;

    DECLARE_MESSAGE_MAP()
};
