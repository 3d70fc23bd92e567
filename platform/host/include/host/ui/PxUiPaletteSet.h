#pragma once
// The host's palette bases: CPxUiDockControlBar, a docking pane with the
// host's own visible flag, and CPxUiPaletteSet, a palette set made by
// Create with the host's palette-set style.
#include <mfc/Docking.h>

#include <map>
#include <string>
#include <vector>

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

    // The side it is docked at, or was last docked at while it floats, as a
    // CBRS_ALIGN_ bit (0 before it was ever docked).
    DWORD GetDockStyle() const;
    // Anchored: docked at a side of the frame.
    bool IsAnchored() const { return IsDocked() != FALSE; }
    // Where the bar floats when it floats the first time (screen coordinates).
    void SetInitialFloatingPosition(const CRect& rect) { m_rectFloating = rect; }
    // Docks the bar in its frame at the dock bar id (AFX_IDW_DOCKBAR_xxx),
    // remembering the rectangle it was given.
    void DockControlBar(UINT dockBarId, const CRect* rect);

protected:
    UINT m_nControlBarId = 0;
    CRect m_rectFloating;
    CRect m_rectDocking;

private:
    bool m_visible = false;
};

class CPxUiPaletteSet;

// One tab of a palette set: a child window of the set. Palettes belong to
// their set once added and go with their window.
class CPxUiPalette : public CWnd {
    DECLARE_DYNAMIC(CPxUiPalette)

public:
    CPxUiPalette() = default;
    // Makes the palette's window as a child of the set, titled `name`.
    virtual BOOL Create(DWORD style, LPCWSTR name, CPxUiPaletteSet* set);
    CPxUiPaletteSet* GetPaletteSet() const { return m_set; }
    virtual bool CanFrameworkTakeFocus() const { return false; }

protected:
    void PostNcDestroy() override { delete this; }

private:
    friend class CPxUiPaletteSet;
    CPxUiPaletteSet* m_set = nullptr;
};

// The saved state of a palette set: named texts, as attributes of the
// layout file's element for the set.
class CPxUiStateElement {
public:
    bool has(const std::wstring& name) const { return m_values.count(name) != 0; }
    std::wstring get(const std::wstring& name) const;
    void set(const std::wstring& name, const std::wstring& value) { m_values[name] = value; }
    const std::map<std::wstring, std::wstring>& values() const { return m_values; }

private:
    std::map<std::wstring, std::wstring> m_values;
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

    // Palettes, in tab order. Adding one takes it into the set; removing one
    // destroys it (false for an index out of range).
    int AddPalette(CPxUiPalette* palette);
    BOOL RemovePalette(int index);
    int GetPaletteCount() const { return static_cast<int>(m_palettes.size()); }
    CPxUiPalette* GetPalette(int index) const;
    CPxUiPalette* GetActivePalette() const { return m_active; }
    // Shows the palette and hides the others; false for a palette of another set.
    BOOL SetActivePalette(CPxUiPalette* palette);

    CString GetName() const;
    void SetName(LPCWSTR name) { SetWindowText(name); }
    int GetOpacity() const { return m_opacity; }
    BOOL SetOpacity(int opacity);  // 0 to 100
    int GetTitleBarLocation() const { return m_titleBarLocation; }
    void SetTitleBarLocation(int location) { m_titleBarLocation = location ? 1 : 0; }
    bool GetAutoRollupStyle() const { return m_autoRollUp; }
    void SetAutoRollupStyle(bool autoRollUp) { m_autoRollUp = autoRollUp; }
    bool RolledUp() const { return m_rolledUp; }
    // The palettes' transparency, one switch for every palette set.
    static bool SetTransparencyEnabled(bool enabled);
    static bool IsTransparencyEnabled();

    // The rectangles the set keeps: where it floats, where it was docked,
    // and its palette area.
    CRect GetFloatingRect() const { return m_rectFloating; }
    CRect GetDockingRect() const { return m_rectDocking; }
    CRect GetPaletteRect() const { return m_rectPalettes; }

    // The set's state to and from its element: floating or docked, the side,
    // the rectangles, opacity, title bar and roll-up. Load takes only what
    // reads; both answer TRUE.
    virtual BOOL Load(CPxUiStateElement* element);
    virtual BOOL Save(CPxUiStateElement* element);

    // Shown from hidden by what was typed (no script file runs), the set
    // says in a line on the command line what opened and that PALETTE
    // drives it, since no screen shows it.
    void ShowPane(BOOL show, BOOL delay, BOOL activate) override;

    // The set's own items of its context menu.
    enum { kContextAutoHide = 1, kContextClose = 2 };

protected:
    // A right click on the set (WM_CONTEXTMENU, screen point): its context
    // menu ("Auto-hide", checked while the set rolls up by itself, and
    // "Close"), which AddContextMenuItems may add to or take from, shown
    // as every pop-up menu shows (the next script line picks). hitFlag is
    // HTCLIENT on the palettes, where rightClickTab is the active
    // palette's index, else HTCAPTION with -1. A pick of an item that is
    // not the set's own goes to OnContextMenuCommand.
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    virtual void AddContextMenuItems(HMENU menu, int hitFlag, int rightClickTab) {}
    virtual void OnContextMenuCommand(UINT command) {}

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* position);
    afx_msg void OnDestroy();

private:
    void placePalettes();

    int m_flags;
    DWORD m_paletteSetStyle = 0;
    std::vector<CPxUiPalette*> m_palettes;
    CPxUiPalette* m_active = nullptr;
    int m_opacity = 100;
    int m_titleBarLocation = 0;
    bool m_autoRollUp = false;
    bool m_rolledUp = false;
    CRect m_rectPalettes;

    DECLARE_MESSAGE_MAP()
};
