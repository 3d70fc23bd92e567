// The palette sets of the managed interface: KvMgPaletteSet and KvMgPalette
// over the host's palette bases, telling their managed objects of their
// window notifications, and the entries netbridge.dll calls on them and on
// plain windows. Texts in UTF-16.
#include "../../app/native/ManagedText.h"

#include <host/AppFolders.h>
#include <host/ui/MainFrame.h>
#include <host/ui/PxUiPaletteSet.h>

#include <drawing/OdAlloc.h>

#include <mfc/FrameWnd.h>
#include <mfc/WinStyles.h>

#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <new>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Notices to the managed palette set: its cookie (a GC handle), the kind,
// two numbers and a pointer: the set's context menu being made (the hit
// flag, the tab, the menu), a pick in it of an item not the set's own (the
// command), a palette resized (its client size, the palette).
typedef void (*PaletteSetNotice)(void* cookie, int kind, int a, int b, void* item);
enum PaletteNoticeKind {
    kNoticeShow, kNoticeSize, kNoticeMoved, kNoticeDestroying, kNoticeRelease, kNoticeContextMenu,
    kNoticeContextCommand, kNoticePaletteSize
};

class KvMgPaletteSet : public CPxUiPaletteSet {
public:
    KvMgPaletteSet(void* cookie, PaletteSetNotice notice)
        : CPxUiPaletteSet(0), m_cookie(cookie), m_notice(notice)
    {
    }
    ~KvMgPaletteSet() override { m_notice(m_cookie, kNoticeRelease, 0, 0, nullptr); }

    static void* operator new(size_t size)
    {
        if (void* memory = odrxAlloc(size))
            return memory;
        throw std::bad_alloc();
    }
    static void operator delete(void* memory) { odrxFree(memory); }

    // The host's own load and save, which the layout file hands the set's element to.
    BOOL LoadDefault(CPxUiStateElement* element) { return CPxUiPaletteSet::Load(element); }
    BOOL SaveDefault(CPxUiStateElement* element) { return CPxUiPaletteSet::Save(element); }

    // A palette of the set changed size.
    void paletteSized(CPxUiPalette* palette, int cx, int cy) { m_notice(m_cookie, kNoticePaletteSize, cx, cy, palette); }

protected:
    afx_msg void OnShowWindow(BOOL show, UINT status)
    {
        Default();
        m_notice(m_cookie, kNoticeShow, show ? 1 : 0, static_cast<int>(status), nullptr);
    }
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        CPxUiPaletteSet::OnSize(type, cx, cy);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_NOCHILDREN | RDW_UPDATENOW);
        m_notice(m_cookie, kNoticeSize, cx, cy, nullptr);
    }
    afx_msg void OnWindowPosChanged(WINDOWPOS* position)
    {
        CPxUiPaletteSet::OnWindowPosChanged(position);
        m_notice(m_cookie, kNoticeMoved, position ? position->x : 0, position ? position->y : 0, nullptr);
    }
    void AddContextMenuItems(HMENU menu, int hitFlag, int rightClickTab) override
    {
        m_notice(m_cookie, kNoticeContextMenu, hitFlag, rightClickTab, menu);
    }
    void OnContextMenuCommand(UINT command) override
    {
        m_notice(m_cookie, kNoticeContextCommand, static_cast<int>(command), 0, nullptr);
    }
    afx_msg void OnDestroy()
    {
        // Saves the state and raises PaletteSetDestroy.
        m_notice(m_cookie, kNoticeDestroying, 0, 0, nullptr);
        CPxUiPaletteSet::OnDestroy();
    }

private:
    void* m_cookie;
    PaletteSetNotice m_notice;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KvMgPaletteSet, CPxUiPaletteSet)
ON_WM_SHOWWINDOW()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// One tab; the program's control always fills it.
class KvMgPalette : public CPxUiPalette {
public:
    bool CanFrameworkTakeFocus() const override { return true; }
    CString GetClassName() const
    {
        wchar_t name[260] = {};
        ::GetClassNameW(m_hWnd, name, 260);
        return name;
    }

protected:
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        if (HWND child = ::GetTopWindow(m_hWnd))
            ::SetWindowPos(child, HWND_TOP, 0, 0, cx, cy, SWP_FRAMECHANGED);
        Default();
        // A WinForms control is no window of this stand-in: its set sizes it.
        if (auto* set = dynamic_cast<KvMgPaletteSet*>(GetPaletteSet()))
            set->paletteSized(this, cx, cy);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KvMgPalette, CPxUiPalette)
ON_WM_SIZE()
END_MESSAGE_MAP()

KvMgPaletteSet* paletteSetOf(void* set)
{
    return static_cast<KvMgPaletteSet*>(set);
}

}  // namespace

NETBRIDGE_ENTRY void* nbwPaletteSetCreate(void* cookie, PaletteSetNotice notice, const char16_t* name)
{
    auto* set = new KvMgPaletteSet(cookie, notice);
    set->Create(netbridge::fromManaged(name).c_str(), 0x40401404, CRect(0, 0, 300, 300), kvedGetZarnFrame(), 0x2E);
    set->EnableDocking(CBRS_ALIGN_ANY);
    return set;
}

// Destroys the window (saving the state) and the object.
NETBRIDGE_ENTRY void nbwPaletteSetDelete(void* set)
{
    if (!set)
        return;
    if (paletteSetOf(set)->m_hWnd)
        paletteSetOf(set)->DestroyWindow();
    delete paletteSetOf(set);
}

NETBRIDGE_ENTRY HWND nbwPaletteSetWindow(void* set)
{
    return set ? paletteSetOf(set)->m_hWnd : nullptr;
}

NETBRIDGE_ENTRY void* nbwPaletteSetAdd(void* set, const char16_t* name, HWND control)
{
    if (!set || !paletteSetOf(set)->m_hWnd)
        return nullptr;
    auto* palette = new KvMgPalette;
    if (!palette->Create(WS_CHILD | WS_VISIBLE, netbridge::fromManaged(name).c_str(), paletteSetOf(set))) {
        delete palette;
        return nullptr;
    }
    palette->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    if (control && ::IsWindow(control)) {
        ::SetWindowLongW(control, GWL_STYLE, (::GetWindowLongW(control, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
        ::SetParent(control, palette->m_hWnd);
        CRect area;
        palette->GetClientRect(&area);
        ::SetWindowPos(control, HWND_TOP, 0, 0, area.Width(), area.Height(), SWP_FRAMECHANGED);
    }
    paletteSetOf(set)->AddPalette(palette);
    paletteSetOf(set)->SetActivePalette(palette);
    return palette;
}

NETBRIDGE_ENTRY int nbwPaletteSetRemove(void* set, int index)
{
    return set && paletteSetOf(set)->RemovePalette(index) ? 1 : 0;
}

NETBRIDGE_ENTRY int nbwPaletteSetCount(void* set)
{
    return set ? paletteSetOf(set)->GetPaletteCount() : 0;
}

NETBRIDGE_ENTRY void* nbwPaletteSetItem(void* set, int index)
{
    return set ? paletteSetOf(set)->GetPalette(index) : nullptr;
}

NETBRIDGE_ENTRY void* nbwPaletteSetActive(void* set)
{
    return set ? paletteSetOf(set)->GetActivePalette() : nullptr;
}

NETBRIDGE_ENTRY int nbwPaletteSetActivate(void* set, int index)
{
    return set && paletteSetOf(set)->SetActivePalette(paletteSetOf(set)->GetPalette(index)) ? 1 : 0;
}

NETBRIDGE_ENTRY HWND nbwPaletteWindow(void* palette)
{
    return palette ? static_cast<CPxUiPalette*>(palette)->m_hWnd : nullptr;
}

// The set's values by number: 0 style, 1 opacity, 2 title bar side,
// 3 automatic roll-up, 4 rolled up, 5 anchored, 6 dock style, 7 floating.
NETBRIDGE_ENTRY int nbwPaletteSetGet(void* set, int which)
{
    if (!set)
        return 0;
    KvMgPaletteSet* s = paletteSetOf(set);
    switch (which) {
    case 0:
        return static_cast<int>(s->GetPaletteSetStyle());
    case 1:
        return s->GetOpacity();
    case 2:
        return s->GetTitleBarLocation();
    case 3:
        return s->GetAutoRollupStyle() ? 1 : 0;
    case 4:
        return s->RolledUp() ? 1 : 0;
    case 5:
        return s->IsAnchored() ? 1 : 0;
    case 6:
        return static_cast<int>(s->GetDockStyle());
    case 7:
        return s->m_hWnd && s->IsFloating() ? 1 : 0;
    default:
        return 0;
    }
}

NETBRIDGE_ENTRY int nbwPaletteSetPut(void* set, int which, int value)
{
    if (!set)
        return 0;
    KvMgPaletteSet* s = paletteSetOf(set);
    switch (which) {
    case 0:
        s->SetPaletteSetStyle(static_cast<DWORD>(value));
        return 1;
    case 1:
        return s->SetOpacity(value);
    case 2:
        s->SetTitleBarLocation(value);
        return 1;
    case 3:
        s->SetAutoRollupStyle(value != 0);
        return 1;
    default:
        return 0;
    }
}

NETBRIDGE_ENTRY int nbwPaletteSetName(void* set, char16_t* buffer, int size)
{
    return netbridge::copyToManaged(set ? std::wstring(paletteSetOf(set)->GetName().GetString()) : std::wstring(), buffer, size);
}

NETBRIDGE_ENTRY void nbwPaletteSetSetName(void* set, const char16_t* name)
{
    if (set && paletteSetOf(set)->m_hWnd)
        paletteSetOf(set)->SetName(netbridge::fromManaged(name).c_str());
}

// Docking on exactly the sides given; the alignment is the side when one.
NETBRIDGE_ENTRY void nbwPaletteSetDock(void* set, int sides)
{
    if (!set || !paletteSetOf(set)->m_hWnd)
        return;
    KvMgPaletteSet* s = paletteSetOf(set);
    s->EnableDocking(static_cast<DWORD>(sides) & CBRS_ALIGN_ANY);
    const DWORD side = static_cast<DWORD>(sides);
    const DWORD alignment =
        side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_LEFT || side == CBRS_ALIGN_RIGHT || side == CBRS_ALIGN_BOTTOM ? side
                                                                                                                   : 0;
    s->SetPaneStyle((s->GetPaneStyle() & ~CBRS_ALIGN_ANY) | alignment);
}

NETBRIDGE_ENTRY int nbwPaletteSetEnabledSides(void* set)
{
    return set ? static_cast<int>(paletteSetOf(set)->GetEnabledAlignment()) : 0;
}

NETBRIDGE_ENTRY int nbwPaletteSetAlignment(void* set)
{
    return set ? static_cast<int>(paletteSetOf(set)->GetPaneStyle() & CBRS_ALIGN_ANY) : 0;
}

// Shows or hides the pane; shown, it floats again at its floating
// rectangle or docks on the side of its dock style (left when none).
NETBRIDGE_ENTRY void nbwPaletteSetShow(void* set, int show)
{
    if (!set || !paletteSetOf(set)->m_hWnd)
        return;
    KvMgPaletteSet* s = paletteSetOf(set);
    s->ShowPane(show ? TRUE : FALSE, FALSE, FALSE);
    s->setVisible(show != 0);
    if (CMDIFrameWndEx* frame = kvedGetZarnFrame())
        frame->RecalcLayout();
    if (!show)
        return;
    if (s->IsFloating()) {
        s->FloatPane(s->GetFloatingRect(), DM_UNKNOWN, true);
        return;
    }
    UINT bar = AFX_IDW_DOCKBAR_LEFT;
    switch (s->GetDockStyle()) {
    case CBRS_ALIGN_TOP:
        bar = AFX_IDW_DOCKBAR_TOP;
        break;
    case CBRS_ALIGN_RIGHT:
        bar = AFX_IDW_DOCKBAR_RIGHT;
        break;
    case CBRS_ALIGN_BOTTOM:
        bar = AFX_IDW_DOCKBAR_BOTTOM;
        break;
    default:
        break;
    }
    const CRect docking = s->GetDockingRect();
    s->DockControlBar(bar, &docking);
}

// The frame's default docking, when no saved state placed the set.
NETBRIDGE_ENTRY void nbwPaletteSetDockDefault(void* set)
{
    if (set && paletteSetOf(set)->m_hWnd)
        if (CMDIFrameWndEx* frame = kvedGetZarnFrame())
            frame->DockPane(paletteSetOf(set));
}

// 0 the floating rectangle, 1 the docking one, 2 the palette area, 3 the
// floating frame's window rectangle (answering 0 when there is none).
NETBRIDGE_ENTRY int nbwPaletteSetRect(void* set, int which, int* rect)
{
    if (!set)
        return 0;
    CRect r;
    switch (which) {
    case 0:
        r = paletteSetOf(set)->GetFloatingRect();
        break;
    case 1:
        r = paletteSetOf(set)->GetDockingRect();
        break;
    case 2:
        r = paletteSetOf(set)->GetPaletteRect();
        break;
    default:
        if (!paletteSetOf(set)->m_hWnd)
            return 0;
        CPaneFrameWnd* frame = paletteSetOf(set)->GetParentMiniFrame();
        if (!frame || !frame->m_hWnd)
            return 0;
        frame->GetWindowRect(&r);
    }
    rect[0] = r.left;
    rect[1] = r.top;
    rect[2] = r.right;
    rect[3] = r.bottom;
    return 1;
}

// Moves (size false) or resizes the floating frame; 0 when there is none.
NETBRIDGE_ENTRY int nbwPaletteSetPlaceFloatingFrame(void* set, int size, int a, int b)
{
    if (!set || !paletteSetOf(set)->m_hWnd)
        return 0;
    CPaneFrameWnd* frame = paletteSetOf(set)->GetParentMiniFrame();
    if (!frame || !frame->m_hWnd)
        return 0;
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (size ? SWP_NOMOVE : SWP_NOSIZE);
    frame->SetWindowPos(nullptr, size ? 0 : a, size ? 0 : b, size ? a : 0, size ? b : 0, flags);
    if (size)
        paletteSetOf(set)->RedrawWindow(nullptr, nullptr,
                                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_NOCHILDREN | RDW_UPDATENOW);
    return 1;
}

NETBRIDGE_ENTRY void nbwPaletteSetInitialFloating(void* set, int left, int top, int right, int bottom)
{
    if (set)
        paletteSetOf(set)->SetInitialFloatingPosition(CRect(left, top, right, bottom));
}

NETBRIDGE_ENTRY void nbwPaletteSetRecalcLayout(void* set)
{
    if (set && paletteSetOf(set)->m_hWnd)
        if (CFrameWnd* frame = paletteSetOf(set)->GetDockSiteFrameWnd())
            frame->RecalcLayout();
}

NETBRIDGE_ENTRY void nbwMainFrameRecalcLayout()
{
    if (CMDIFrameWndEx* frame = kvedGetZarnFrame())
        frame->RecalcLayout();
}

NETBRIDGE_ENTRY void nbwPaletteSetMinSize(void* set, int put, int* size)
{
    if (!set)
        return;
    if (put) {
        paletteSetOf(set)->SetMinSize(CSize(size[0], size[1]));
        return;
    }
    CSize minimum;
    paletteSetOf(set)->GetMinSize(minimum);
    size[0] = minimum.cx;
    size[1] = minimum.cy;
}

NETBRIDGE_ENTRY int nbwPaletteSetTransparency(int enabled)
{
    return CPxUiPaletteSet::SetTransparencyEnabled(enabled != 0) ? 1 : 0;
}

// The host's own state of the set from an element's attributes (names and
// values one after the other), and to them through a callback.
NETBRIDGE_ENTRY int nbwPaletteSetLoadState(void* set, int count, const char16_t** texts)
{
    if (!set)
        return 0;
    CPxUiStateElement element;
    for (int i = 0; i + 1 < 2 * count; i += 2)
        element.set(netbridge::fromManaged(texts[i]), netbridge::fromManaged(texts[i + 1]));
    return paletteSetOf(set)->LoadDefault(&element);
}

typedef void (*StateAttribute)(const char16_t* name, const char16_t* value);

NETBRIDGE_ENTRY int nbwPaletteSetSaveState(void* set, StateAttribute attribute)
{
    if (!set)
        return 0;
    CPxUiStateElement element;
    if (!paletteSetOf(set)->SaveDefault(&element))
        return 0;
    for (const auto& each : element.values())
        attribute(zarnToUtf16(each.first).c_str(), zarnToUtf16(each.second).c_str());
    return 1;
}

// The application data folder as a path of this machine; 0 when the host cannot tell it.
NETBRIDGE_ENTRY int nbwAppDataFolder(char16_t* buffer, int size)
{
    wchar_t folder[260] = {};
    if (kvutGetAppDataDir(folder, 260, 0) != 5100)
        return 0;
    return netbridge::copyToManaged(zarnFullNativePath(folder), buffer, size) < size ? 1 : 0;
}

// Plain windows: rectangle, visibility, placement, text, focus.
NETBRIDGE_ENTRY int nbwWindowRect(HWND window, int* rect)
{
    RECT r{};
    if (!::IsWindow(window) || !::GetWindowRect(window, &r))
        return 0;
    rect[0] = r.left;
    rect[1] = r.top;
    rect[2] = r.right;
    rect[3] = r.bottom;
    return 1;
}

// 0 visible, 1 iconic, 2 zoomed, 3 is a window.
NETBRIDGE_ENTRY int nbwWindowIs(HWND window, int which)
{
    switch (which) {
    case 0:
        return ::IsWindowVisible(window) ? 1 : 0;
    case 1:
        return ::IsIconic(window) ? 1 : 0;
    case 2:
        return ::IsZoomed(window) ? 1 : 0;
    default:
        return ::IsWindow(window) ? 1 : 0;
    }
}

NETBRIDGE_ENTRY int nbwWindowShow(HWND window, int command)
{
    return ::ShowWindow(window, command) ? 1 : 0;
}

NETBRIDGE_ENTRY int nbwWindowSetPos(HWND window, int x, int y, int cx, int cy, int flags)
{
    return ::SetWindowPos(window, nullptr, x, y, cx, cy, static_cast<UINT>(flags)) ? 1 : 0;
}

// The whole text, however long; its length, so that a caller can ask again.
NETBRIDGE_ENTRY int nbwWindowText(HWND window, char16_t* buffer, int size)
{
    std::vector<wchar_t> text(static_cast<size_t>(std::max(::GetWindowTextLengthW(window), 0)) + 1, L'\0');
    ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return netbridge::copyToManaged(text.data(), buffer, size);
}

NETBRIDGE_ENTRY int nbwWindowSetText(HWND window, const char16_t* text)
{
    return ::SetWindowTextW(window, netbridge::fromManaged(text).c_str()) ? 1 : 0;
}

NETBRIDGE_ENTRY int nbwWindowDestroy(HWND window)
{
    return ::IsWindow(window) && ::DestroyWindow(window) ? 1 : 0;
}

NETBRIDGE_ENTRY int nbwWindowFocus(HWND window)
{
    ::SetFocus(window);
    return ::GetFocus() == window ? 1 : 0;
}

// The device's logical pixels per inch; 0 when no device context can be had.
NETBRIDGE_ENTRY int nbwWindowDpi(HWND window, int* dpi)
{
    HDC dc = ::GetDC(window);
    if (!dc)
        return 0;
    dpi[0] = ::GetDeviceCaps(dc, LOGPIXELSX);
    dpi[1] = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(window, dc);
    return 1;
}

NETBRIDGE_ENTRY HWND nbwMainFrameWindow()
{
    CMDIFrameWndEx* frame = kvedGetZarnFrame();
    return frame ? frame->m_hWnd : nullptr;
}
