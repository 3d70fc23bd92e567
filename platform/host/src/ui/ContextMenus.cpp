/*
 * Registers context menus and shows them merged into one pop-up. Default and object menus share
 * one list, told apart by a null or a set class; command menus sit in a second list under the
 * command's name. The two show functions gather the matching entries for showMenus, which copies
 * each context's menu through copyMenu, shifting the ids by a base per context, and sends the pick
 * back to the context it came from.
 */
#include <host/ContextMenus.h>

#include <host/ui/MainFrame.h>

#include <mfc/Menu.h>

#include <win32/Strings.h>

#include <algorithm>

namespace {

std::vector<ZarnContextMenuEntry>& registered()
{
    static std::vector<ZarnContextMenuEntry> entries;
    return entries;
}

// Each command's menus: its name in the title.
std::vector<ZarnContextMenuEntry>& commandMenus()
{
    static std::vector<ZarnContextMenuEntry> entries;
    return entries;
}

bool isCommandMenu(const ZarnContextMenuEntry& entry, const wchar_t* globalName, OdEdUIContext* context)
{
    return entry.context == context && _wcsicmp(entry.title.c_str(), globalName) == 0;
}

bool isRegistered(OdEdUIContext* context, OdRxClass* objectClass)
{
    const auto& entries = registered();
    return std::any_of(entries.begin(), entries.end(), [&](const ZarnContextMenuEntry& e) {
        return e.context == context && e.objectClass == objectClass;
    });
}

int removeEntry(OdEdUIContext* context, OdRxClass* objectClass)
{
    auto& entries = registered();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ZarnContextMenuEntry& e) {
        return e.context == context && e.objectClass == objectClass;
    });
    if (!context || found == entries.end())
        return 0;
    entries.erase(found);
    return 1;
}

// Each context's commands are told apart by a base added to their ids.
const UINT kIdsPerContext = 100000;

// Makes a deep copy, because DestroyMenu on the pop-up also destroys its submenus and would take a
// context's own submenus with it if they were attached directly.
void copyMenu(HMENU from, HMENU to, UINT base)
{
    const int count = GetMenuItemCount(from);
    for (int position = 0; position < count; ++position) {
        wchar_t text[512] = {};
        GetMenuStringW(from, static_cast<UINT>(position), text, 512, MF_BYPOSITION);
        const UINT state = GetMenuState(from, static_cast<UINT>(position), MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(from, position)) {
            HMENU copy = CreatePopupMenu();
            copyMenu(sub, copy, base);
            // For an item with a submenu the upper byte of state holds the submenu's item count,
            // so the mask keeps just the wanted flags.
            AppendMenuW(to, MF_POPUP | (state & (MF_GRAYED | MF_DISABLED)), reinterpret_cast<UINT_PTR>(copy), text);
            continue;
        }
        // Id 7 of the first context becomes 100007 and of the second 200007, so equal ids stay
        // apart. A context's own ids must stay below kIdsPerContext, or they run into the next
        // context's range.
        AppendMenuW(to, state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR),
                    GetMenuItemID(from, position) + base, text);
    }
}

}  // namespace

int kvedAddDefaultContextMenu(OdEdUIContext* context, const void*, const wchar_t* title)
{
    if (!context)
        return 0;
    // A repeated registration still returns 1 but keeps the first title.
    if (!isRegistered(context, nullptr))
        registered().push_back({context, nullptr, title ? title : L""});
    return 1;
}

int kvedAddObjectContextMenu(OdRxClass* objectClass, OdEdUIContext* context, const void*)
{
    // A class is required here, since an entry without one would count as a default menu.
    if (!context || !objectClass)
        return 0;
    if (!isRegistered(context, objectClass))
        registered().push_back({context, objectClass, L""});
    return 1;
}

int kvedRemoveDefaultContextMenu(OdEdUIContext* context)
{
    return removeEntry(context, nullptr);
}

int kvedRemoveObjectContextMenu(OdRxClass* objectClass, OdEdUIContext* context)
{
    return removeEntry(context, objectClass);
}

std::vector<ZarnContextMenuEntry> zarnContextMenus()
{
    return registered();
}

int kvedAddCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context)
{
    if (!context || !globalName || !*globalName)
        return 0;
    auto& entries = commandMenus();
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const ZarnContextMenuEntry& e) { return isCommandMenu(e, globalName, context); }))
        entries.push_back({context, nullptr, globalName});
    return 1;
}

int kvedRemoveCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context)
{
    auto& entries = commandMenus();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ZarnContextMenuEntry& e) {
        return globalName && isCommandMenu(e, globalName, context);
    });
    if (!context || found == entries.end())
        return 0;
    entries.erase(found);
    return 1;
}

std::vector<ZarnContextMenuEntry> zarnCommandContextMenus()
{
    return commandMenus();
}

namespace {

// The menus merged into one pop-up; the pick goes back to its context.
UINT showMenus(const std::vector<ZarnContextMenuEntry>& shown, const OdRxClass* selectedClass, bool titled)
{
    HMENU combined = CreatePopupMenu();
    const OdArray<OdDbObjectId> none;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The context updates its items before it builds its menu.
        shown[i].context->OnUpdateMenu();
        // Both the pointer and the handle may be null. Such a context is skipped but keeps its
        // index, so the ids still match the positions in shown.
        auto* menu = static_cast<HMENU*>(shown[i].context->getMenuContext(selectedClass, none));
        if (!menu || !*menu)
            continue;
        // Bases start at one full step, which leaves 0 for a pop-up closed without a pick.
        const UINT base = kIdsPerContext * static_cast<UINT>(i + 1);
        // Object menus are registered without a title and so go straight into the pop-up; for
        // command menus titled is false, as their title is only the command's name.
        if (titled && !shown[i].title.empty()) {
            HMENU sub = CreatePopupMenu();
            copyMenu(*menu, sub, base);
            AppendMenuW(combined, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), shown[i].title.c_str());
        } else {
            copyMenu(*menu, combined, base);
        }
    }
    const UINT picked = static_cast<UINT>(
        TrackPopupMenu(combined, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, vds_getmainhwnd(), nullptr));
    DestroyMenu(combined);
    // Undoes the shift: 200007 gives source 2, so shown[1] receives command 7.
    const size_t source = picked / kIdsPerContext;
    if (picked && source >= 1 && source <= shown.size())
        shown[source - 1].context->onCommand(picked % kIdsPerContext);
    return picked % kIdsPerContext;
}

}  // namespace

UINT zarnShowContextMenu(const OdRxClass* selectedClass)
{
    std::vector<ZarnContextMenuEntry> shown;
    // With a class, only entries for a class it derives from match; without one, only default
    // entries do. The entries are copied, so a context that changes the registrations while its
    // menu is built or run doesn't disturb the loop in showMenus.
    for (const ZarnContextMenuEntry& entry : registered())
        if (selectedClass ? entry.objectClass && selectedClass->isDerivedFrom(entry.objectClass) : !entry.objectClass)
            shown.push_back(entry);
    return showMenus(shown, selectedClass, true);
}

UINT zarnShowCommandContextMenu(const wchar_t* globalName)
{
    std::vector<ZarnContextMenuEntry> shown;
    for (const ZarnContextMenuEntry& entry : commandMenus())
        if (globalName && _wcsicmp(entry.title.c_str(), globalName) == 0)
            shown.push_back(entry);
    return showMenus(shown, nullptr, false);
}
