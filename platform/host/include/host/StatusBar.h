#pragma once
// The host application's status bar: panes and tray items that programs
// add, the host's default panes, and bubble windows over tray items. It is
// kept as state; tests click items and close bubbles as a user would.
#include <mfc/Wnd.h>

#include <win32/GdiTypes.h>

#include <memory>
#include <string>
#include <vector>

class KvStatusBarItem {
public:
    KvStatusBarItem() = default;
    // An item that goes while shown leaves the bar.
    virtual ~KvStatusBarItem();
    KvStatusBarItem(const KvStatusBarItem&) = delete;
    KvStatusBarItem& operator=(const KvStatusBarItem&) = delete;

    // What the user does to the item.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    // The item was taken out of the status bar.
    virtual void OnDelete();

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsEnabled() const { return m_enabled; }
    void Enable(bool enabled) { m_enabled = enabled; }
    const std::wstring& GetToolTipText() const { return m_toolTip; }
    void SetToolTipText(const wchar_t* text) { m_toolTip = text ? text : L""; }
    // The item's place in the bar: client points are relative to its corner.
    void SetRect(const CRect& rect) { m_rect = rect; }
    CRect GetRect() const { return m_rect; }
    void ClientToScreen(CPoint* point) const;
    void ScreenToClient(CPoint* point) const;

    // The icon the item shows: its own copy of the icon set (DestroyIcon'd
    // when replaced or when the item goes); null for none.
    HICON GetIcon() const { return m_icon; }
    void SetIcon(HICON icon);
    // Shows the menu as the item's context menu at the point (client
    // coordinates): the command id picked (the next script line, as every
    // pop-up menu takes it), 0 when it is dismissed.
    UINT DisplayContextMenu(HMENU menu, CPoint point);

private:
    HICON m_icon = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    std::wstring m_toolTip;
    CRect m_rect;
};

class KvPane : public KvStatusBarItem {
public:
    const std::wstring& GetText() const { return m_text; }
    void SetText(const wchar_t* text) { m_text = text ? text : L""; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    int GetMinimumWidth() const { return m_minWidth; }
    void SetMinimumWidth(int width) { m_minWidth = width; }
    int GetMaximumWidth() const { return m_maxWidth; }
    void SetMaximumWidth(int width) { m_maxWidth = width; }

private:
    std::wstring m_text;
    int m_style = 8;  // normal
    int m_minWidth = 0;
    int m_maxWidth = 0;
};

class KvTrayItem;

// A bubble notification shown from a tray item. The host calls the
// callback once, when the bubble closes, with the reason (1 to 6).
class KvTrayItemBubbleWindowControl {
public:
    typedef void (*Callback)(void* data, int exitCode);

    int iconType = 0;
    std::wstring title, text, hyperText, hyperLink, text2;
    Callback callback = nullptr;
    void* callbackData = nullptr;
    KvTrayItem* shownOn = nullptr;  // the item it shows from

    ~KvTrayItemBubbleWindowControl();
    void SetCallback(Callback function, void* data)
    {
        callback = function;
        callbackData = data;
    }
};

class KvTrayItem : public KvStatusBarItem {
public:
    ~KvTrayItem() override;
    // Shows the bubble (the caller keeps it); false when it already shows.
    bool ShowBubbleWindow(KvTrayItemBubbleWindowControl* bubble);
    // Closes every bubble of the item, as closed by the user.
    void CloseBubbleWindows();
    const std::vector<KvTrayItemBubbleWindowControl*>& bubbles() const { return m_bubbles; }
    // The host closes a bubble: the callback hears the reason.
    void closeBubble(KvTrayItemBubbleWindowControl* bubble, int reason);
    // A bubble that goes away before it was closed.
    void forgetBubble(KvTrayItemBubbleWindowControl* bubble);

private:
    std::vector<KvTrayItemBubbleWindowControl*> m_bubbles;
};

// The operations of the status bar. Items stay their owners' objects: the
// bar keeps pointers to them while they are shown. The last flag of each
// change asks for the bar to be laid out again at once.
class KvApStatusBar {
public:
    int InsertTrayItem(int index, KvTrayItem* item, BOOL update);
    int InsertPane(int index, KvPane* pane, BOOL update);
    // Removes the pane at the index.
    BOOL RemoveAt(int index, BOOL update, BOOL notify);
    BOOL RemoveTrayItem(KvTrayItem* item, BOOL update);
    BOOL RemovePane(KvPane* pane, BOOL update);
    void RemoveAllPanes(BOOL update);
    int AddTrayItem(KvTrayItem* item, BOOL update);
    int AddPane(KvPane* pane, BOOL update);
    void Update();
    int GetIndex(KvTrayItem* item) const;
    int GetIndex(KvPane* pane) const;
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    KvPane* GetPane(int index) const;
    int GetTrayItemCount() const { return static_cast<int>(m_tray.size()); }
    KvTrayItem* GetTrayItem(int index) const;
    void RemoveAllTrayItems(BOOL update);
    // The host's own panes by kind (0 to 23); null for another kind or one removed.
    KvPane* GetDefaultPane(int kind);
    BOOL RemoveDefaultPane(int kind, BOOL update);
    // Closes the bubbles of the item, or of every tray item when null.
    void CloseBubbleWindows(KvTrayItem* item);

    // How many times the bar was laid out, for tests.
    int updates() const { return m_updates; }
    // A removed item is forgotten before it goes.
    void forget(KvStatusBarItem* item);

private:
    void layout();

    std::vector<KvPane*> m_panes;
    std::vector<KvTrayItem*> m_tray;
    std::vector<std::unique_ptr<KvPane>> m_defaults;
    std::vector<bool> m_defaultRemoved;
    int m_updates = 0;
};

// The application's status bar (one per process).
KvApStatusBar* kvapStatusBar();
