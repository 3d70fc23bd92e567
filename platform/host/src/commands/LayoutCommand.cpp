/*
 * Carries out the LAYOUT command: one keyword picks the action, a second prompt asks for the
 * layout's name, and the drawing library's layout manager or the host's layout switch does the
 * work. The status that comes back goes through one reporting function, which is silent on
 * success. A cancelled prompt ends the command with nothing changed. The listing alone needs no
 * name and reads the layout dictionary directly.
 */
#include "LayoutCommand.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Documents.h>
#include <host/LayoutManager.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>

#include <map>
#include <string>

namespace zarn::host {
namespace {

constexpr size_t kLayoutNameSize = 256;

// Null when there is no document manager or no current document; the command then ends without a
// message.
OdDbDatabase* currentDatabase()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

// A layout name: the rest of the line; Enter takes the default.
bool askName(const std::wstring& prompt, const OdString& defaultName, OdString& name)
{
    wchar_t typed[kLayoutNameSize] = {};
    kvedInitGet(0, nullptr);
    // With the default Layout1 the prompt ends in " <Layout1>: "; without a default it ends in a
    // plain colon.
    const std::wstring text = defaultName.isEmpty() ? prompt + L": " : prompt + L" <" + defaultName.c_str() + L">: ";
    if (kvedGetString(1, text.c_str(), typed, kLayoutNameSize) != RTNORM)
        return false;
    // Enter without a default leaves the name empty, and the false returned then stops the caller
    // as a cancelled prompt does.
    name = typed[0] ? OdString(typed) : defaultName;
    return !name.isEmpty();
}

// The status of a layout operation as a message to the user; codes without a text of their own
// share the general one.
void report(OdResult status, const OdString& name)
{
    switch (status) {
    case eOk:
        return;
    case eKeyNotFound:
        kvutPrintf(ZarnHostText{46580, L"\nNo layout named \"%s\"."}, name.c_str());
        return;
    case eDuplicateKey:
        kvutPrintf(ZarnHostText{46581, L"\nA layout named \"%s\" already exists."}, name.c_str());
        return;
    default:
        kvutPrintf(ZarnHostText{46582, L"\nCannot do that with layout \"%s\"."}, name.c_str());
        return;
    }
}

// Paper space of a sheet is its first viewport.
void makeCurrent(OdDbDatabase* database, const OdString& name)
{
    const OdResult status = zarnSwitchLayout(database, name);
    report(status, name);
    // The viewport is set only after a successful switch to a sheet: with TILEMODE on, the model
    // tab is current and has no paper space to enter.
    if (status != eOk || database->getTILEMODE())
        return;
    resbuf paper{};
    paper.restype = RTSHORT;
    paper.resval.rint = 1;
    kvedSetVar(L"CVPORT", &paper);
}

// The first free "LayoutN", counting up from the number of layouts. If the count is 3 and Layout3
// is taken, Layout4 is tried next; the loop ends because a drawing holds finitely many names.
OdString nextLayoutName(OdDbDatabase* database)
{
    for (int number = OdDbLayoutManager::countLayouts(database);; ++number) {
        const OdString name = OdString().format(L"Layout%d", number);
        if (OdDbLayoutManager::findLayoutNamed(database, name).isNull())
            return name;
    }
}

// The layouts by their tabs' order (the file's order may differ), and
// which is current.
void listLayouts(OdDbDatabase* database)
{
    // Sorted by tab order as it is filled; a multimap, so that two layouts with the same tab order
    // are both listed.
    std::multimap<int, OdString> tabs;
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId().openObject().get());
    // When the dictionary cannot be opened the list stays empty, but the line with the current
    // layout is still printed.
    if (!layouts.isNull()) {
        for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
            OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
            if (!layout.isNull())
                tabs.emplace(layout->getTabOrder(), layout->getLayoutName());
        }
    }
    OdString names;
    for (const auto& [tab, name] : tabs) {
        if (!names.isEmpty())
            names += ZarnHostText{40917, L", "}.c_str();  // a list's separator, "、" in Chinese
        names += name;
    }
    kvutPrintf(ZarnHostText{46589, L"\nLayouts in tab order: %s; current: %s."}, names.c_str(),
               OdDbLayoutManager::currentLayoutName(database).c_str());
}

void layoutCommand()
{
    OdDbDatabase* database = currentDatabase();
    if (!database)
        return;
    wchar_t option[64] = {};
    // These spellings are compared again in the branches below, so a keyword must be changed in
    // both places.
    kvedInitGet(0, L"New Set Rename Delete ?");
    const int answer = kvedGetKword(ZarnHostText{46583, L"\nEnter layout option [New/Set/Rename/Delete/?] <Set>: "}, option, 64);
    if (answer != RTNORM && answer != RTNONE)
        return;
    // Enter at the option prompt means Set, as the prompt's default shows.
    const std::wstring chosen = answer == RTNONE ? L"Set" : option;
    // Read before any name is asked, since Set, Rename and Delete offer it as their default.
    const OdString current = OdDbLayoutManager::currentLayoutName(database);
    OdString name;
    if (chosen == L"?") {
        listLayouts(database);
    } else if (chosen == L"New") {
        if (askName(ZarnHostText{46584, L"\nEnter name of new layout"}.c_str(), nextLayoutName(database), name))
            report(OdDbLayoutManager::createLayout(database, name), name);
    } else if (chosen == L"Set") {
        if (askName(ZarnHostText{46585, L"\nEnter layout to make current"}.c_str(), current, name))
            makeCurrent(database, name);
    } else if (chosen == L"Rename") {
        OdString newName;
        // The new name is asked only once the old one is known, and it has no default, so Enter
        // there leaves the layout as it was.
        if (askName(ZarnHostText{46586, L"\nEnter layout to rename"}.c_str(), current, name) &&
            askName(ZarnHostText{46587, L"\nEnter new layout name"}.c_str(), OdString(), newName))
            report(OdDbLayoutManager::renameLayout(database, name, newName), name);
    } else if (chosen == L"Delete") {
        if (askName(ZarnHostText{46588, L"\nEnter name of layout to delete"}.c_str(), current, name))
            report(OdDbLayoutManager::deleteLayout(database, name), name);
    }
}

}  // namespace

void appendLayoutCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"LAYOUT", layoutCommand});
}

}  // namespace zarn::host
