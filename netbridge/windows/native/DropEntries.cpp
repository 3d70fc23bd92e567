// OleDropTargetImpl: the OLE drop target that stands for a program's
// DropTarget while a drag it started runs. Enter and over answer copy with
// Control held, else move; a drop is always taken.
#include <host/DropTargets.h>

#include <win32/GlobalMemory.h>
#include <win32/Utf16.h>

// Carries OLE drag events from the host to the managed side through one callback, with the cookie
// given at creation handed back untouched in each call. A target is made, registered, removed and
// deleted by separate calls, and none of them does another's work. The callback returns nothing,
// so the answer to the host is settled here. The data object passed along can be given to
// nbwDataObjectText to read its text.
#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// kind 0 enter, 1 over, 2 drop, 3 leave, 4 release.
typedef void (*DropNotice)(void* cookie, int kind, IDataObject* data, int keyState, int x, int y, int effect);

class OleDropTargetImpl : public COleDropTarget {
public:
    OleDropTargetImpl(void* cookie, DropNotice notice, int allowed)
        : m_cookie(cookie), m_notice(notice), m_allowed(allowed)
    {
    }
    // The cookie must stay valid until this last notice; nothing uses it afterwards.
    ~OleDropTargetImpl() override { m_notice(m_cookie, 4, nullptr, 0, 0, 0, 0); }

    int allowed() const { return m_allowed; }

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        return dragged(0, data, keyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        return dragged(1, data, keyState, point);
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override
    {
        // OnDrop is given no key state, so 0 goes out for it and for the effect; a receiver that
        // needs them keeps those of the last enter or over.
        m_notice(m_cookie, 2, data ? data->GetIDataObject(FALSE) : nullptr, 0, point.x, point.y, 0);
        return TRUE;
    }
    void OnDragLeave(CWnd* window) override
    {
        COleDropTarget::OnDragLeave(window);
        m_notice(m_cookie, 3, nullptr, 0, 0, 0, 0);
    }

private:
    DROPEFFECT dragged(int kind, COleDataObject* data, DWORD keyState, CPoint point)
    {
        // FALSE takes no reference: the pointer is borrowed for the notice, and a receiver that
        // keeps it longer must add its own.
        IDataObject* object = data ? data->GetIDataObject(FALSE) : nullptr;
        const DROPEFFECT effect =
            !object ? DROPEFFECT_NONE : (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        m_notice(m_cookie, kind, object, static_cast<int>(keyState), point.x, point.y, static_cast<int>(effect));
        return effect;
    }

    void* m_cookie;
    DropNotice m_notice;
    int m_allowed;
};

}  // namespace

NETBRIDGE_ENTRY void* nbwDropTargetNew(void* cookie, DropNotice notice, int allowed)
{
    return new OleDropTargetImpl(cookie, notice, allowed);
}

NETBRIDGE_ENTRY void nbwDropTargetDelete(void* target)
{
    // The destructor sends notice 4 before this returns; a null target does nothing.
    delete static_cast<OleDropTargetImpl*>(target);
}

NETBRIDGE_ENTRY int nbwDropTargetAllowed(void* target)
{
    return target ? static_cast<OleDropTargetImpl*>(target)->allowed() : 0;
}

NETBRIDGE_ENTRY int nbwDropTargetRegister(void* target, int add)
{
    auto* t = static_cast<OleDropTargetImpl*>(target);
    return add ? kvedAddDropTarget(t) : kvedRemoveDropTarget(t);
}

// Whether the data offers text; with a buffer, the text (UTF-16) and its length.
NETBRIDGE_ENTRY int nbwDataObjectText(IDataObject* data, char16_t* buffer, int size)
{
    if (!data)
        return -1;
    FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Without a buffer 0 means yes and -1 no, so callers test the sign; the length is not told
    // here.
    if (!buffer)
        return data->QueryGetData(&format) == S_OK ? 0 : -1;
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return -1;
    std::wstring text;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(medium.hGlobal))) {
            text = units;
            GlobalUnlock(medium.hGlobal);
        }
    }
    // The text was copied out first, because this frees the memory it was read from.
    ReleaseStgMedium(&medium);
    const std::u16string utf16 = zarnToUtf16(text);
    // One place is kept for the ending zero: with size 4, "hello" is stored as "hel" and a zero,
    // yet 5 is returned, so a result of size or more means the text was cut.
    const size_t n = std::min(utf16.size(), static_cast<size_t>(size > 0 ? size - 1 : 0));
    std::copy(utf16.begin(), utf16.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    if (size > 0)
        buffer[n] = 0;
    return static_cast<int>(utf16.size());
}
