/*
 * Keeps the panes and tray items of a status bar in two ordered lists and assigns their
 * rectangles. The listed items belong to their callers, and an item's destructor takes it off the
 * bar; the default panes are owned by the bar and kept apart from the lists. Changes to the lists
 * recompute the layout only if update is set, so several can be followed by one Update. Tray items
 * and their bubbles point at each other, and whichever is destroyed first cuts the link.
 */
#include <host/StatusBar.h>

#include <mfc/Menu.h>

#include <win32/Gdi.h>

#include <algorithm>

KvStatusBarItem::~KvStatusBarItem()
{
    // Removes the pointer from the bar's lists before the item's memory goes, without an OnDelete
    // call.
    kvapStatusBar()->forget(this);
    if (m_icon)
        DestroyIcon(m_icon);
}

void KvStatusBarItem::SetIcon(HICON icon)
{
    // Copied before the old icon is destroyed, so passing the item's own icon works. The caller
    // keeps its handle; null clears the icon.
    HICON copy = icon ? CopyIcon(icon) : nullptr;
    if (m_icon)
        DestroyIcon(m_icon);
    m_icon = copy;
}

UINT KvStatusBarItem::DisplayContextMenu(HMENU menu, CPoint point)
{
    if (!menu)
        return 0;
    ClientToScreen(&point);
    // The chosen command is the return value and no message is sent for it; 0 means no choice.
    return static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, 0, nullptr, nullptr));
}

void KvStatusBarItem::OnLButtonDown(UINT, CPoint) {}
void KvStatusBarItem::OnRButtonDown(UINT, CPoint) {}
void KvStatusBarItem::OnLButtonDblClk(UINT, CPoint) {}
void KvStatusBarItem::OnDelete() {}

void KvStatusBarItem::ClientToScreen(CPoint* point) const
{
    // Item coordinates start at the item's top left corner: with a rectangle starting at (1004,
    // 702), the point (3, 4) becomes (1007, 706).
    point->x += m_rect.left;
    point->y += m_rect.top;
}

void KvStatusBarItem::ScreenToClient(CPoint* point) const
{
    point->x -= m_rect.left;
    point->y -= m_rect.top;
}

KvTrayItemBubbleWindowControl::~KvTrayItemBubbleWindowControl()
{
    // A bubble that goes while it shows leaves no pointer behind.
    if (shownOn)
        shownOn->forgetBubble(this);
}

KvTrayItem::~KvTrayItem()
{
    // Bubbles outlive the item without a callback; with shownOn null, their destructors will not
    // call back into it.
    for (KvTrayItemBubbleWindowControl* bubble : m_bubbles)
        bubble->shownOn = nullptr;
}

bool KvTrayItem::ShowBubbleWindow(KvTrayItemBubbleWindowControl* bubble)
{
    if (!bubble || std::find(m_bubbles.begin(), m_bubbles.end(), bubble) != m_bubbles.end())
        return false;
    // A bubble can show on one tray item at a time, since shownOn holds a single owner.
    if (bubble->shownOn)
        return false;
    bubble->shownOn = this;
    m_bubbles.push_back(bubble);
    return true;
}

void KvTrayItem::closeBubble(KvTrayItemBubbleWindowControl* bubble, int reason)
{
    const auto found = std::find(m_bubbles.begin(), m_bubbles.end(), bubble);
    if (found == m_bubbles.end())
        return;
    // Both links are cut before the callback, so it finds the bubble already closed. A bubble not
    // in the list returned above, so it gets no callback.
    m_bubbles.erase(found);
    bubble->shownOn = nullptr;
    if (bubble->callback)
        bubble->callback(bubble->callbackData, reason);
}

void KvTrayItem::forgetBubble(KvTrayItemBubbleWindowControl* bubble)
{
    m_bubbles.erase(std::remove(m_bubbles.begin(), m_bubbles.end(), bubble), m_bubbles.end());
}

void KvTrayItem::CloseBubbleWindows()
{
    // closeBubble erases the front entry, so each turn takes the next one.
    while (!m_bubbles.empty())
        closeBubble(m_bubbles.front(), 3);
}

namespace {

template <class Item>
int insertItem(std::vector<Item*>& items, int index, Item* item)
{
    // An index equal to the size appends. Null, an index out of range or an item already listed
    // gives -1 and leaves the list unchanged.
    if (!item || index < 0 || index > static_cast<int>(items.size()) ||
        std::find(items.begin(), items.end(), item) != items.end())
        return -1;
    items.insert(items.begin() + index, item);
    return index;
}

template <class Item>
int indexOf(const std::vector<Item*>& items, const Item* item)
{
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

void KvApStatusBar::layout()
{
    // Panes from the left, tray items at the right end of a bar 24 pixels high.
    int x = 0;
    // Each pane gets at least 80 pixels: minimum widths of 50 and 120 give 0 to 80 and 80 to 200.
    for (KvPane* pane : m_panes) {
        const int width = std::max(pane->GetMinimumWidth(), 80);
        pane->SetRect(CRect(x, 700, x + width, 724));
        x += width;
    }
    int right = 1024;
    // Walked backwards so that the last item sits at the right end: it spans 1004 to 1020, the one
    // before it 984 to 1000.
    for (auto it = m_tray.rbegin(); it != m_tray.rend(); ++it) {
        (*it)->SetRect(CRect(right - 20, 702, right - 4, 718));
        right -= 20;
    }
    ++m_updates;
}

int KvApStatusBar::InsertTrayItem(int index, KvTrayItem* item, BOOL update)
{
    // Without update the new item keeps its old rectangle until the next layout.
    const int at = insertItem(m_tray, index, item);
    if (at >= 0 && update)
        layout();
    return at;
}

int KvApStatusBar::InsertPane(int index, KvPane* pane, BOOL update)
{
    const int at = insertItem(m_panes, index, pane);
    if (at >= 0 && update)
        layout();
    return at;
}

int KvApStatusBar::AddTrayItem(KvTrayItem* item, BOOL update)
{
    return InsertTrayItem(GetTrayItemCount(), item, update);
}

int KvApStatusBar::AddPane(KvPane* pane, BOOL update)
{
    return InsertPane(GetPaneCount(), pane, update);
}

BOOL KvApStatusBar::RemoveAt(int index, BOOL update, BOOL notify)
{
    KvPane* pane = GetPane(index);
    if (!pane)
        return FALSE;
    // Erased before OnDelete, so the pane is already off the bar when it hears of it. It is not
    // touched afterwards.
    m_panes.erase(m_panes.begin() + index);
    if (notify)
        pane->OnDelete();
    if (update)
        layout();
    return TRUE;
}

BOOL KvApStatusBar::RemovePane(KvPane* pane, BOOL update)
{
    // A pane that is not listed gives index -1, which RemoveAt refuses.
    return RemoveAt(GetIndex(pane), update, TRUE);
}

BOOL KvApStatusBar::RemoveTrayItem(KvTrayItem* item, BOOL update)
{
    const int index = GetIndex(item);
    if (index < 0)
        return FALSE;
    m_tray.erase(m_tray.begin() + index);
    item->OnDelete();
    if (update)
        layout();
    return TRUE;
}

void KvApStatusBar::RemoveAllPanes(BOOL update)
{
    // Items go from the end with updates off, so the layout runs once at most.
    while (!m_panes.empty())
        RemoveAt(GetPaneCount() - 1, FALSE, TRUE);
    if (update)
        layout();
}

void KvApStatusBar::RemoveAllTrayItems(BOOL update)
{
    while (!m_tray.empty())
        RemoveTrayItem(m_tray.back(), FALSE);
    if (update)
        layout();
}

void KvApStatusBar::Update()
{
    layout();
}

int KvApStatusBar::GetIndex(KvTrayItem* item) const
{
    return indexOf(m_tray, item);
}

int KvApStatusBar::GetIndex(KvPane* pane) const
{
    return indexOf(m_panes, pane);
}

KvPane* KvApStatusBar::GetPane(int index) const
{
    return index >= 0 && index < GetPaneCount() ? m_panes[static_cast<size_t>(index)] : nullptr;
}

KvTrayItem* KvApStatusBar::GetTrayItem(int index) const
{
    return index >= 0 && index < GetTrayItemCount() ? m_tray[static_cast<size_t>(index)] : nullptr;
}

KvPane* KvApStatusBar::GetDefaultPane(int kind)
{
    const int kinds = 24;
    if (kind < 0 || kind >= kinds)
        return nullptr;
    // The first valid request creates all 24 default panes at once, so their addresses stay fixed
    // from then on.
    if (m_defaults.empty()) {
        m_defaultRemoved.assign(kinds, false);
        for (int i = 0; i < kinds; ++i)
            m_defaults.push_back(std::make_unique<KvPane>());
    }
    return m_defaultRemoved[static_cast<size_t>(kind)] ? nullptr : m_defaults[static_cast<size_t>(kind)].get();
}

BOOL KvApStatusBar::RemoveDefaultPane(int kind, BOOL update)
{
    if (!GetDefaultPane(kind))
        return FALSE;
    // Only marked as removed: the object lives on, so pointers handed out earlier still work, but
    // GetDefaultPane now returns null for this kind.
    m_defaultRemoved[static_cast<size_t>(kind)] = true;
    if (update)
        layout();
    return TRUE;
}

void KvApStatusBar::CloseBubbleWindows(KvTrayItem* item)
{
    if (item) {
        item->CloseBubbleWindows();
        return;
    }
    // Loops over a copy because bubble callbacks may add or remove tray items.
    for (KvTrayItem* each : std::vector<KvTrayItem*>(m_tray))
        each->CloseBubbleWindows();
}

void KvApStatusBar::forget(KvStatusBarItem* item)
{
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), item), m_panes.end());
    m_tray.erase(std::remove(m_tray.begin(), m_tray.end(), item), m_tray.end());
}

KvApStatusBar* kvapStatusBar()
{
    // Created on the first call and shared by all callers.
    static KvApStatusBar bar;
    return &bar;
}
