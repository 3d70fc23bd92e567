// The status bar items of the managed interface: host items that tell
// their managed objects (through a GC handle's cookie) of clicks and of
// their removal, bubble windows that tell theirs when they close, and the
// entries netbridge.dll calls on the host's status bar.
#include <host/StatusBar.h>

#include <win32/Utf16.h>

// Unmangled names let the managed side find the entries by name, and the visibility attribute
// keeps them exported even in a build that hides symbols by default.
#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Items and bubbles share this signature but not the meaning of kind: an item sends an
// ItemNoticeKind, a bubble sends its exit code.
typedef void (*ItemNotice)(void* cookie, int kind, int x, int y);
// The values cross to the managed side as plain numbers, 0 to 4 in this order, so reordering or
// inserting one changes what the receiver sees.
enum ItemNoticeKind { kItemLeftDown, kItemRightDown, kItemLeftDouble, kItemDeleted, kItemRelease };

// An item of one of the host's kinds that forwards what happens to it.
template <class Base>
class ForwardingItem : public Base {
public:
    // The notice is called without a null check, the last time from the destructor, so it must
    // stay callable for the item's whole life.
    ForwardingItem(void* cookie, ItemNotice notice) : m_cookie(cookie), m_notice(notice) {}
    // The last notice an item sends; after it the cookie is not used again.
    ~ForwardingItem() override { m_notice(m_cookie, kItemRelease, 0, 0); }
    // The mouse overrides pass on only the point: the key flags are dropped and the base's handler
    // is not called.
    void OnLButtonDown(UINT, CPoint point) override { m_notice(m_cookie, kItemLeftDown, point.x, point.y); }
    void OnRButtonDown(UINT, CPoint point) override { m_notice(m_cookie, kItemRightDown, point.x, point.y); }
    void OnLButtonDblClk(UINT, CPoint point) override { m_notice(m_cookie, kItemLeftDouble, point.x, point.y); }
    // Only tells of the removal and frees nothing; kItemRelease follows separately, when the
    // object is destroyed.
    void OnDelete() override { m_notice(m_cookie, kItemDeleted, 0, 0); }

private:
    void* m_cookie;
    ItemNotice m_notice;
};

// The bubble's callback data: the managed window's cookie.
struct TrayItemBubbleWindowRef {
    void* cookie;
    ItemNotice notice;
};

// The exit code travels in the kind argument, so a bubble closing with code 0 sends the number
// that means kItemLeftDown for an item. The record is not freed here, as nbwBubbleDelete still
// needs it.
void KvTrayItemAnimationCallback(void* data, int exitCode)
{
    if (auto* ref = static_cast<TrayItemBubbleWindowRef*>(data))
        ref->notice(ref->cookie, exitCode, 0, 0);
}

std::wstring statusText(const char16_t* text)
{
    return text ? zarnFromUtf16(text) : std::wstring();
}

// Answers the full length in UTF-16 units without the terminator, even when the copy was cut, so a
// result of size or more means truncation. With size 4, "Ready" leaves "Rea" and a terminator in
// the buffer and answers 5. A null buffer or a size of 0 just asks for the length.
int statusCopy(const std::wstring& text, char16_t* buffer, int size)
{
    const std::u16string units = zarnToUtf16(text);
    if (buffer && size > 0) {
        // One unit is kept for the terminator; the size check above keeps size - 1 from going
        // negative and turning into a huge size_t.
        const size_t n = std::min(units.size(), static_cast<size_t>(size - 1));
        std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        buffer[n] = 0;
    }
    return static_cast<int>(units.size());
}

}  // namespace

NETBRIDGE_ENTRY void* nbwStatusBar()
{
    return kvapStatusBar();
}

// The bar's operations by number; items are panes or tray items as the operation says.
NETBRIDGE_ENTRY int nbwStatusBarOp(void* bar, int op, int index, void* item)
{
    auto* b = static_cast<KvApStatusBar*>(bar);
    // Answers -1 for a null bar, as for an unknown operation; operations whose host call gives no
    // result answer 1.
    if (!b)
        return -1;
    // The same pointer is viewed both ways and the operation picks one. A cast from void* checks
    // nothing, so the caller must pair a pane with a pane operation and a tray item with a tray
    // one.
    auto* pane = static_cast<KvPane*>(item);
    auto* tray = static_cast<KvTrayItem*>(item);
    switch (op) {
    case 0:
        return b->InsertTrayItem(index, tray, TRUE);
    case 1:
        return b->InsertPane(index, pane, TRUE);
    case 2:
        return b->RemoveAt(index, TRUE, TRUE);
    case 3:
        return b->RemoveTrayItem(tray, TRUE);
    case 4:
        return b->RemovePane(pane, TRUE);
    case 5:
        b->RemoveAllPanes(TRUE);
        return 1;
    case 6:
        return b->AddTrayItem(tray, TRUE);
    case 7:
        return b->AddPane(pane, TRUE);
    case 8:
        b->Update();
        return 1;
    case 9:
        // The pointer's static type selects the GetIndex overload, here for tray items and in the
        // next case for panes.
        return b->GetIndex(tray);
    case 10:
        return b->GetIndex(pane);
    case 11:
        return b->GetPaneCount();
    case 12:
        return b->GetTrayItemCount();
    case 13:
        b->RemoveAllTrayItems(TRUE);
        return 1;
    case 14:
        return b->RemoveDefaultPane(index, TRUE);
    case 15:
        b->CloseBubbleWindows(tray);
        return 1;
    default:
        return -1;
    }
}

// 0 the pane at the index, 1 the tray item at the index, 2 the default pane of the kind.
NETBRIDGE_ENTRY void* nbwStatusBarItem(void* bar, int which, int index)
{
    auto* b = static_cast<KvApStatusBar*>(bar);
    if (!b)
        return nullptr;
    if (which == 0)
        return b->GetPane(index);
    if (which == 1)
        return b->GetTrayItem(index);
    // Reached by every other number, with index naming a kind of default pane and not a position.
    return b->GetDefaultPane(index);
}

// A forwarding item: 0 plain, 1 pane, 2 tray item.
NETBRIDGE_ENTRY void* nbwStatusBarItemNew(void* cookie, ItemNotice notice, int kind)
{
    // Converting to the base before the result becomes void* stores the address that
    // nbwStatusBarOp later casts back to. The caller frees the item with nbwStatusBarItemDelete.
    if (kind == 1)
        return static_cast<KvPane*>(new ForwardingItem<KvPane>(cookie, notice));
    if (kind == 2)
        return static_cast<KvTrayItem*>(new ForwardingItem<KvTrayItem>(cookie, notice));
    return static_cast<KvStatusBarItem*>(new ForwardingItem<KvStatusBarItem>(cookie, notice));
}

NETBRIDGE_ENTRY void nbwStatusBarItemDelete(void* item)
{
    // The destructor is virtual, so this runs ForwardingItem's own and sends kItemRelease. A null
    // item is harmless.
    delete static_cast<KvStatusBarItem*>(item);
}

// 0 visible, 1 enabled, and of a pane 2 style, 3 minimum width, 4 maximum width.
NETBRIDGE_ENTRY int nbwStatusBarItemGet(void* item, int which)
{
    auto* i = static_cast<KvStatusBarItem*>(item);
    if (!i)
        return 0;
    // Unchecked: the pane view may be used only for 2 to 4, and then the item must really be a
    // pane.
    auto* pane = static_cast<KvPane*>(i);
    switch (which) {
    case 0:
        return i->IsVisible() ? 1 : 0;
    case 1:
        return i->IsEnabled() ? 1 : 0;
    case 2:
        return pane->GetStyle();
    case 3:
        return pane->GetMinimumWidth();
    case 4:
        return pane->GetMaximumWidth();
    default:
        return 0;
    }
}

// Takes the same numbers as nbwStatusBarItemGet, with the same need for a real pane from 2 on;
// unknown numbers change nothing.
NETBRIDGE_ENTRY void nbwStatusBarItemPut(void* item, int which, int value)
{
    auto* i = static_cast<KvStatusBarItem*>(item);
    if (!i)
        return;
    auto* pane = static_cast<KvPane*>(i);
    switch (which) {
    case 0:
        i->SetVisible(value != 0);
        break;
    case 1:
        i->Enable(value != 0);
        break;
    case 2:
        pane->SetStyle(value);
        break;
    case 3:
        pane->SetMinimumWidth(value);
        break;
    case 4:
        pane->SetMaximumWidth(value);
        break;
    default:
        break;
    }
}

// 0 the tooltip, 1 a pane's text.
NETBRIDGE_ENTRY int nbwStatusBarItemText(void* item, int which, char16_t* buffer, int size)
{
    auto* i = static_cast<KvStatusBarItem*>(item);
    if (!i)
        return statusCopy(L"", buffer, size);
    // Any number but 0 reads the item as a pane.
    return statusCopy(which == 0 ? i->GetToolTipText() : static_cast<KvPane*>(i)->GetText(), buffer, size);
}

NETBRIDGE_ENTRY void nbwStatusBarItemSetText(void* item, int which, const char16_t* text)
{
    auto* i = static_cast<KvStatusBarItem*>(item);
    if (!i)
        return;
    // A null text sets an empty one; as in the getter, any number but 0 needs a pane.
    if (which == 0)
        i->SetToolTipText(statusText(text).c_str());
    else
        static_cast<KvPane*>(i)->SetText(statusText(text).c_str());
}

// Converts in place, x in point[0] and y in point[1]; with a null item the point stays as it was.
NETBRIDGE_ENTRY void nbwStatusBarItemPoint(void* item, int toScreen, int* point)
{
    auto* i = static_cast<KvStatusBarItem*>(item);
    if (!i)
        return;
    CPoint p(point[0], point[1]);
    if (toScreen)
        i->ClientToScreen(&p);
    else
        i->ScreenToClient(&p);
    point[0] = p.x;
    point[1] = p.y;
}

NETBRIDGE_ENTRY int nbwTrayItemShowBubble(void* item, void* bubble)
{
    return item && static_cast<KvTrayItem*>(item)->ShowBubbleWindow(
                       static_cast<KvTrayItemBubbleWindowControl*>(bubble))
               ? 1
               : 0;
}

NETBRIDGE_ENTRY void nbwTrayItemCloseBubbles(void* item)
{
    if (item)
        static_cast<KvTrayItem*>(item)->CloseBubbleWindows();
}

NETBRIDGE_ENTRY void* nbwBubbleNew(void* cookie, ItemNotice notice)
{
    auto* bubble = new KvTrayItemBubbleWindowControl;
    // The bubble carries this record as its callback data; nbwBubbleDelete is what frees it, so a
    // bubble made here must end there.
    bubble->SetCallback(KvTrayItemAnimationCallback, new TrayItemBubbleWindowRef{cookie, notice});
    return bubble;
}

// Clears the callback first, so no close is told after the bubble went.
NETBRIDGE_ENTRY void nbwBubbleDelete(void* bubble)
{
    auto* b = static_cast<KvTrayItemBubbleWindowControl*>(bubble);
    if (!b)
        return;
    // Fetched before the callback is cleared, since that call may drop the only pointer to the
    // record.
    auto* ref = static_cast<TrayItemBubbleWindowRef*>(b->callbackData);
    b->SetCallback(nullptr, nullptr);
    if (ref) {
        // With the callback gone, this direct call is the last notice; -1 stands where an exit
        // code would. The record must outlive it, hence the delete afterwards.
        ref->notice(ref->cookie, -1, 0, 0);
        delete ref;
    }
    delete b;
}

NETBRIDGE_ENTRY int nbwBubbleIconType(void* bubble, int put, int value)
{
    auto* b = static_cast<KvTrayItemBubbleWindowControl*>(bubble);
    if (!b)
        return 0;
    if (put)
        b->iconType = value;
    // After a put this answers the value just stored.
    return b->iconType;
}

namespace {

// Shared by the getter and the setter so that both number the fields alike. The pointer leads into
// the bubble, which must not be null; any number outside 0 to 3 means the second text.
std::wstring* bubbleField(KvTrayItemBubbleWindowControl* b, int which)
{
    switch (which) {
    case 0:
        return &b->title;
    case 1:
        return &b->text;
    case 2:
        return &b->hyperText;
    case 3:
        return &b->hyperLink;
    default:
        return &b->text2;
    }
}

}  // namespace

// 0 title, 1 text, 2 hyperlink text, 3 hyperlink, 4 second text.
NETBRIDGE_ENTRY int nbwBubbleText(void* bubble, int which, char16_t* buffer, int size)
{
    auto* b = static_cast<KvTrayItemBubbleWindowControl*>(bubble);
    // The field is looked up only for a real bubble; a null one reads as empty text.
    return statusCopy(b ? *bubbleField(b, which) : std::wstring(), buffer, size);
}

NETBRIDGE_ENTRY void nbwBubbleSetText(void* bubble, int which, const char16_t* text)
{
    // A null text empties the field.
    if (auto* b = static_cast<KvTrayItemBubbleWindowControl*>(bubble))
        *bubbleField(b, which) = statusText(text);
}
