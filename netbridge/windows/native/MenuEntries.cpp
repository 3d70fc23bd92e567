// ContextMenuExtImpl: the host's context menu object over a managed
// ContextMenuExtension. It asks its managed extension (through a GC
// handle's cookie) for the pop-up menu, hands it the picked command and the
// update request, and registers itself with the host.
#include <host/ContextMenus.h>
#include <host/System.h>
#include <host/ui/UiServices.h>

#include <drawing/OdAlloc.h>

#include <mfc/Menu.h>

#include <win32/Utf16.h>

#include <new>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// kind 0: build the menu (answers its handle); 1: the command picked; 2: update; 3: release.
typedef void* (*MenuNotice)(void* cookie, int kind, unsigned int command);

class ContextMenuExtImpl : public OdEdUIContext {
public:
    ContextMenuExtImpl(void* cookie, MenuNotice notice) : m_cookie(cookie), m_notice(notice) {}
    ~ContextMenuExtImpl() override
    {
        if (m_menu)
            DestroyMenu(m_menu);
        m_notice(m_cookie, 3, 0);
    }

    static void* operator new(size_t size)
    {
        if (void* memory = odrxAlloc(size))
            return memory;
        throw std::bad_alloc();
    }
    static void operator delete(void* memory) { odrxFree(memory); }

    // Owned by the managed extension, not counted.
    void addRef() override {}
    void release() override {}

    void* getMenuContext(const OdRxClass*, const OdArray<OdDbObjectId>&) override
    {
        if (m_menu)
            DestroyMenu(m_menu);
        m_menu = static_cast<HMENU>(m_notice(m_cookie, 0, 0));
        return &m_menu;
    }
    void onCommand(OdUInt32 command) override { m_notice(m_cookie, 1, command); }
    void OnUpdateMenu() override { m_notice(m_cookie, 2, 0); }

private:
    void* m_cookie;
    MenuNotice m_notice;
    HMENU m_menu = nullptr;
};

}  // namespace

NETBRIDGE_ENTRY void* nbwContextMenuNew(void* cookie, MenuNotice notice)
{
    return new ContextMenuExtImpl(cookie, notice);
}

NETBRIDGE_ENTRY void nbwContextMenuDelete(void* context)
{
    delete static_cast<ContextMenuExtImpl*>(context);
}

// With a class: the menu of its objects; without: the default menu under the title.
NETBRIDGE_ENTRY int nbwContextMenuRegister(void* context, void* objectClass, const char16_t* title)
{
    auto* c = static_cast<ContextMenuExtImpl*>(context);
    if (objectClass)
        return kvedAddObjectContextMenu(static_cast<OdRxClass*>(objectClass), c, nullptr);
    const std::wstring text = title ? zarnFromUtf16(title) : std::wstring();
    return kvedAddDefaultContextMenu(c, nullptr, title ? text.c_str() : nullptr);
}

NETBRIDGE_ENTRY int nbwContextMenuUnregister(void* context, void* objectClass)
{
    auto* c = static_cast<ContextMenuExtImpl*>(context);
    return objectClass ? kvedRemoveObjectContextMenu(static_cast<OdRxClass*>(objectClass), c)
                       : kvedRemoveDefaultContextMenu(c);
}

// A command's own menu, through the host's UI services: added (1) or removed (0).
NETBRIDGE_ENTRY int nbwCommandContextMenu(const char16_t* globalName, void* context, int add)
{
    CJwUiServices* ui = CJwSystem::instance()->uiServices();
    const std::wstring name = globalName ? zarnFromUtf16(globalName) : std::wstring();
    auto* c = static_cast<ContextMenuExtImpl*>(context);
    return add ? ui->addCommandContextMenu(name.c_str(), c, 0) : ui->removeCommandContextMenu(name.c_str(), c);
}

NETBRIDGE_ENTRY HMENU nbwMenuCreatePopup()
{
    return CreatePopupMenu();
}

NETBRIDGE_ENTRY int nbwMenuAppend(HMENU menu, unsigned int flags, void* idOrSubMenu, const char16_t* text)
{
    const std::wstring item = text ? zarnFromUtf16(text) : std::wstring();
    return AppendMenuW(menu, flags, reinterpret_cast<UINT_PTR>(idOrSubMenu), item.c_str()) ? 1 : 0;
}
