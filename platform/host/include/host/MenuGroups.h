#pragma once
// Partial menus: menu groups loaded from files beside the host's own menu,
// each with its pull-down menus, until unloaded. A menu file is read in the
// classic text form of menu files (UTF-8, or UTF-16 with its byte order
// mark):
//   ***MENUGROUP=NAME     the group's name (once, before its menus)
//   ***POPn               a pull-down menu; its first item is its title
//   **NAME                the section's alias (not kept)
//   [label]macro          an item: what it shows and the macro it runs
//   TAG [label]macro      the same, with the item's tag (ID_...)
//   [--]                  a separator
//   [->label]             an item that opens a sub-menu of the items that
//                         follow, down to one whose label begins with "<-"
//                         (each "<-" closes one level)
//   // ...                a comment
// Other sections (***TOOLBARS, ***ACCELERATORS ...) are passed over.
// Macros run as menu picks run them (kvedMenuMacro): "^C" cancels and is
// dropped, ";" is Enter.
#include <string>
#include <vector>

struct ZarnPartialMenuItem {
    std::wstring tag;
    std::wstring label;
    std::wstring macro;
    bool separator = false;
    std::vector<ZarnPartialMenuItem> items;   // of a sub-menu, or of a pull-down
};

struct ZarnMenuGroup {
    std::wstring name;
    std::wstring file;                 // the full path it was loaded from
    std::vector<ZarnPartialMenuItem> menus;   // the pull-downs: the title as label
};

// Loads the file's menu group (a name without a folder is looked for as
// kvedFindFile looks): RTNORM; RTERROR, with a message on the command line,
// when the file cannot be read, names no group, or its group is loaded
// already.
int kvedLoadPartialMenu(const wchar_t* fileName);
// Unloads the group that was loaded from the file: RTNORM; RTERROR, with a
// message, when none was.
int kvedUnloadPartialMenu(const wchar_t* fileName);

// The loaded groups, oldest first.
const std::vector<ZarnMenuGroup>& zarnMenuGroups();
// Picks an item of a loaded group as a user does: the pull-down's title,
// then the labels down to the item ("&" marks ignored). Its macro runs
// (kvedMenuMacro); RTERROR when no such item has one.
int zarnPickMenuItem(const wchar_t* group, const std::vector<std::wstring>& labels);
// Forgets every loaded group.
void zarnClearMenuGroups();
