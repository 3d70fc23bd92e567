/*
 * Loads partial menu files into a list of menu groups and runs their items by label. Loading finds
 * the file, decodes its text and parses it into a tree of menus, which is kept under the group's
 * name together with its path. Unloading looks a group up by that path, while picking an item goes
 * by group name and a chain of labels and hands the item's macro to kvedMenuMacro. The list is
 * shared by all these functions.
 */
#include <host/MenuGroups.h>

#include "../TextUtil.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/FileSearch.h>
#include <host/HostText.h>
#include <host/PathText.h>
#include <host/StatusCodes.h>

#include <win32/Files.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

std::vector<ZarnMenuGroup>& menuGroups()
{
    static std::vector<ZarnMenuGroup> loaded;
    return loaded;
}

// The file's full path as kvedFindFile finds it; the name itself when not found.
std::wstring menuFilePath(const wchar_t* fileName)
{
    wchar_t found[2048] = {};
    if (kvedFindFile(fileName, found, 2048) == RTNORM)
        return found;
    return fileName;
}

std::optional<std::wstring> readMenuText(const std::wstring& path)
{
    // Binary mode keeps the bytes as they are, which the byte order marks and UTF-16 text below
    // depend on.
    std::ifstream in(zarnNativePath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return zarnFromUtf16Le(std::string_view(bytes).substr(2));
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return zarnFromUtf8(std::string_view(bytes).substr(3));
    // Text without a byte order mark is read as UTF-8.
    return zarnFromUtf8(bytes);
}

std::wstring labelWithoutMarks(const std::wstring& label)
{
    std::wstring plain;
    for (wchar_t c : label)
        if (c != L'&')
            plain += c;
    return plain;
}

// One item line: an optional tag, the label in brackets, the macro after it.
std::optional<ZarnPartialMenuItem> menuItemOf(const std::wstring& line)
{
    const size_t open = line.find(L'[');
    // The search starts at the opening bracket, so a "]" in the tag does no harm. "ID_Line
    // [&Line]^C^C_line" gives the tag "ID_Line", the label "&Line" and the macro "^C^C_line".
    const size_t close = open == std::wstring::npos ? std::wstring::npos : line.find(L']', open);
    if (close == std::wstring::npos)
        return std::nullopt;
    ZarnPartialMenuItem item;
    item.tag = zarn::host::trim(line.substr(0, open));
    item.label = line.substr(open + 1, close - open - 1);
    item.macro = zarn::host::trim(line.substr(close + 1));
    item.separator = item.label == L"--";
    return item;
}

struct ParsedMenu {
    ZarnMenuGroup group;
    bool named = false;
};

ParsedMenu parseMenuText(const std::wstring& text)
{
    ParsedMenu parsed;
    std::wistringstream lines(text);
    std::wstring line;
    bool inPopup = false;
    // The menus being filled: the pull-down, then each open sub-menu.
    std::vector<ZarnPartialMenuItem*> open;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        const std::wstring trimmed = zarn::host::trim(line);
        if (trimmed.empty() || trimmed.compare(0, 2, L"//") == 0)
            continue;
        if (trimmed.compare(0, 3, L"***") == 0) {
            const std::wstring section = zarn::host::toUpper(trimmed.substr(3));
            inPopup = false;
            // Must be emptied before a new menu is added: growing the menus vector may move the
            // menus these pointers refer to.
            open.clear();
            if (section.compare(0, 10, L"MENUGROUP=") == 0) {
                // 13 is the three asterisks plus the ten characters of "MENUGROUP=". The name
                // comes from trimmed, not section, to keep its case.
                parsed.group.name = zarn::host::trim(trimmed.substr(13));
                parsed.named = !parsed.group.name.empty();
            } else if (section.compare(0, 3, L"POP") == 0 && parsed.named) {
                parsed.group.menus.emplace_back();
                inPopup = true;
            }
            continue;
        }
        // Lines outside a POP section are ignored, as are those that begin with two asterisks. A
        // POP section counts only after the group has a name.
        if (!inPopup || trimmed.compare(0, 2, L"**") == 0)
            continue;
        std::optional<ZarnPartialMenuItem> item = menuItemOf(trimmed);
        if (!item)
            continue;
        ZarnPartialMenuItem& menu = parsed.group.menus.back();
        // The first item of a new menu gives only its title; its tag and macro are not kept.
        if (open.empty() && menu.label.empty() && menu.items.empty()) {
            menu.label = item->label;   // the title
            open.push_back(&menu);
            continue;
        }
        if (open.empty())
            open.push_back(&menu);
        // "<-" ends the sub-menus the item closes, after the item itself.
        size_t closes = 0;
        // "<-<-Exit" matches at 0 and 2, so closes is 2 and the label loses four characters.
        while (item->label.size() >= closes * 2 + 2 && item->label.compare(closes * 2, 2, L"<-") == 0)
            ++closes;
        const bool opens = closes == 0 && item->label.compare(0, 2, L"->") == 0;
        item->label = item->label.substr(opens ? 2 : closes * 2);
        // Adding may move the items of this menu, but no pointer in open refers to them: a
        // sub-menu is popped before its parent gets another item.
        open.back()->items.push_back(*item);
        if (opens)
            open.push_back(&open.back()->items.back());
        // The pull-down itself stays open, however many marks the item has.
        for (size_t i = 0; i < closes && open.size() > 1; ++i)
            open.pop_back();
    }
    return parsed;
}

// The macro as lines for kvedMenuMacro: cancels dropped, ";" an Enter.
std::wstring menuMacroLines(const std::wstring& macro)
{
    std::wstring lines;
    for (size_t i = 0; i < macro.size(); ++i) {
        if (macro.compare(i, 2, L"^C") == 0 || macro.compare(i, 2, L"^c") == 0) {
            // Together with the loop's own step this skips both characters, so "^C^C_line;"
            // becomes "_line" and a line break.
            ++i;
            continue;
        }
        lines += macro[i] == L';' ? L'\n' : macro[i];
    }
    return lines;
}

// Follows labels down the tree, ignoring case and ampersands; depth must be below labels.size().
// The first match on a level is final: if the rest of the path is not under it, later items with
// the same label are not tried.
const ZarnPartialMenuItem* menuItemAt(const std::vector<ZarnPartialMenuItem>& items, const std::vector<std::wstring>& labels, size_t depth)
{
    for (const ZarnPartialMenuItem& item : items) {
        if (item.separator || zarn::host::toUpper(labelWithoutMarks(item.label)) != zarn::host::toUpper(labelWithoutMarks(labels[depth])))
            continue;
        if (depth + 1 == labels.size())
            return &item;
        return menuItemAt(item.items, labels, depth + 1);
    }
    return nullptr;
}

}  // namespace

int kvedLoadPartialMenu(const wchar_t* fileName)
{
    if (!fileName || !*fileName)
        return RTERROR;
    // Kept with the group, so that unloading can resolve the name the same way and compare paths.
    const std::wstring path = menuFilePath(fileName);
    const std::optional<std::wstring> text = readMenuText(path);
    if (!text) {
        kvutPrintf(ZarnHostText{46610, L"\nMenu file \"%s\" cannot be read."}, fileName);
        return RTERROR;
    }
    ParsedMenu parsed = parseMenuText(*text);
    if (!parsed.named) {
        kvutPrintf(ZarnHostText{46611, L"\nMenu file \"%s\" names no menu group (***MENUGROUP=)."}, fileName);
        return RTERROR;
    }
    const std::wstring upper = zarn::host::toUpper(parsed.group.name);
    // Group names are unique without regard to case, which lets zarnPickMenuItem stop at the first
    // one that fits.
    for (const ZarnMenuGroup& group : menuGroups()) {
        if (zarn::host::toUpper(group.name) == upper) {
            kvutPrintf(ZarnHostText{46612, L"\nMenu group \"%s\" is loaded already."}, parsed.group.name.c_str());
            return RTERROR;
        }
    }
    parsed.group.file = path;
    menuGroups().push_back(std::move(parsed.group));
    return RTNORM;
}

int kvedUnloadPartialMenu(const wchar_t* fileName)
{
    if (!fileName || !*fileName)
        return RTERROR;
    const std::wstring path = menuFilePath(fileName);
    auto loaded = std::find_if(menuGroups().begin(), menuGroups().end(), [&](const ZarnMenuGroup& group) {
        return kvutPathIsSame(group.file.c_str(), path.c_str());
    });
    if (loaded == menuGroups().end()) {
        kvutPrintf(ZarnHostText{46613, L"\nNo menu group was loaded from \"%s\"."}, fileName);
        return RTERROR;
    }
    menuGroups().erase(loaded);
    return RTNORM;
}

// Refers to the live list: loading, unloading or clearing can invalidate iterators and pointers
// into it.
const std::vector<ZarnMenuGroup>& zarnMenuGroups()
{
    return menuGroups();
}

int zarnPickMenuItem(const wchar_t* group, const std::vector<std::wstring>& labels)
{
    if (!group || labels.empty())
        return RTERROR;
    const std::wstring upper = zarn::host::toUpper(group);
    for (const ZarnMenuGroup& loaded : menuGroups()) {
        if (zarn::host::toUpper(loaded.name) != upper)
            continue;
        // The first label is the title of a pull-down, the next ones lead through its sub-menus.
        const ZarnPartialMenuItem* item = menuItemAt(loaded.menus, labels, 0);
        // An item without a macro, as a sub-menu's title may be, cannot be run.
        if (!item || item->macro.empty())
            return RTERROR;
        return kvedMenuMacro(menuMacroLines(item->macro).c_str(), true);
    }
    return RTERROR;
}

void zarnClearMenuGroups()
{
    menuGroups().clear();
}
