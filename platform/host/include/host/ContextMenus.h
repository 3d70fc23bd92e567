#pragma once
// Context menus that modules add to the host: to the drawing area's default
// menu (under a title) and to the menu of objects of a class. The host's
// right click shows the menus that apply, each context's items copied in
// with command ids of their own, and hands the pick back to its context.
#include <drawing/EdUIContext.h>
#include <drawing/RxClass.h>

#include <string>
#include <vector>

// Results: 1 done, 0 when the context is null or (removing) not registered;
// a context registered twice the same way is kept once.
int kvedAddDefaultContextMenu(OdEdUIContext* context, const void* application, const wchar_t* title);
int kvedAddObjectContextMenu(OdRxClass* objectClass, OdEdUIContext* context, const void* application);
int kvedRemoveDefaultContextMenu(OdEdUIContext* context);
int kvedRemoveObjectContextMenu(OdRxClass* objectClass, OdEdUIContext* context);

struct ZarnContextMenuEntry {
    OdEdUIContext* context;
    OdRxClass* objectClass;  // null for a default menu
    std::wstring title;
};
std::vector<ZarnContextMenuEntry> zarnContextMenus();

// The menu of a command (its global name, any letter case), shown by a
// right click while that command runs, in place of the others. Results as
// above; CJwUiServices offers the same as addCommandContextMenu and
// removeCommandContextMenu.
int kvedAddCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context);
int kvedRemoveCommandContextMenu(const wchar_t* globalName, OdEdUIContext* context);
// Each entry's title is its command's name.
std::vector<ZarnContextMenuEntry> zarnCommandContextMenus();

// The right click with objects of the class selected (null: nothing
// selected, the default menus): the menu takes the next script line as
// the command picked. The command id the menu ended with, 0 for none.
UINT zarnShowContextMenu(const OdRxClass* selectedClass);
// The right click while the command runs: its own menus only.
UINT zarnShowCommandContextMenu(const wchar_t* globalName);
