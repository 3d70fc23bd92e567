// UNDO, U and REDO. Each command the host ran is one undo step of its drawing;
// UNDO BEgin and End make the commands between them one step ("GROUP"),
// Mark sets a mark and Back takes steps back to it. The names of the steps
// taken back are printed, as the CAD host prints them.
#include "UndoCommands.h"

#include "../TextUtil.h"

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/HostText.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbRedo.h>
#include <drawing/DbUndoHistory.h>

namespace zarn::host {

namespace {

constexpr ZarnHostText kEverythingUndone = {46110, L"\nEverything has been undone"};
constexpr ZarnHostText kMarkEncountered = {46111, L"\nMark encountered"};
constexpr const wchar_t* kGroupName = L"GROUP";
constexpr ZarnHostText kNothingToRedo = {46112, L"\nNothing to redo"};
constexpr ZarnHostText kUndoEverything = {46113, L"\nThis will undo everything. OK? <Y>: "};
constexpr ZarnHostText kUndoCount = {46114, L"\nEnter the number of operations to undo or [BEgin/End/Mark/Back] <1>: "};

bool g_tookBackChanges = false;

OdDbDatabase* currentDrawing()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

// UNDO's own group (BEgin) ends before steps are taken back or marked.
void endOpenGroups(OdDbUndoHistory& history)
{
    while (history.groupDepth() > 0)
        history.endGroup();
}

// Takes the newest step back; its name is added to `names`. False when
// there was nothing to take back.
bool undoNewest(OdDbUndoHistory& history, std::wstring& names)
{
    const int newest = history.numRecords() - 1;
    if (newest < 0)
        return false;
    const OdString name = history.recordName(newest);
    if (history.changesDrawing(newest))
        g_tookBackChanges = true;
    if (!name.isEmpty()) {
        if (!names.empty())
            names += L' ';
        names += name.c_str();
    }
    history.undo();
    return true;
}

void printNames(const std::wstring& names)
{
    if (!names.empty())
        kvutPrintf(L"\n%s", names.c_str());
}

void undoSteps(OdDbUndoHistory& history, int steps)
{
    endOpenGroups(history);
    std::wstring names;
    for (int i = 0; i < steps; ++i) {
        const bool mark = history.isMark(history.numRecords() - 1);
        if (!undoNewest(history, names)) {
            printNames(names);
            kvutPrintf(kEverythingUndone);
            return;
        }
        if (mark) {
            printNames(names);
            kvutPrintf(kMarkEncountered);
            return;
        }
    }
    printNames(names);
}

void undoBack(OdDbUndoHistory& history)
{
    endOpenGroups(history);
    if (!history.hasMark()) {
        wchar_t answer[32] = {};
        kvedInitGet(0, L"Yes No");
        const int status = kvedGetKword(kUndoEverything, answer, 32);
        if (status != RTNORM && status != RTNONE)
            return;
        if (status == RTNORM && std::wstring(answer) == L"No")
            return;
    }
    std::wstring names;
    bool markReached = false;
    while (!markReached) {
        markReached = history.isMark(history.numRecords() - 1);
        if (!undoNewest(history, names))
            break;
    }
    printNames(names);
    if (!markReached)
        kvutPrintf(kEverythingUndone);
}

void takeBack(OdDbDatabase& database)
{
    OdDbUndoHistory& history = database.undoHistory();
    kvedInitGet(RSG_NOZERO | RSG_NONEG, L"BEgin End Mark Back");
    int steps = 1;
    const int status = kvedGetInt(kUndoCount, &steps);
    if (status == RTNONE || status == RTNORM) {
        undoSteps(history, status == RTNONE ? 1 : steps);
        return;
    }
    if (status != RTKWORD)
        return;
    wchar_t option[32] = {};
    kvedGetInput(option, 32);
    const std::wstring chosen = option;
    if (chosen == L"BEgin") {
        endOpenGroups(history);
        history.beginGroup(kGroupName);
    } else if (chosen == L"End") {
        if (history.groupDepth() > 0)
            history.endGroup();
    } else if (chosen == L"Mark") {
        endOpenGroups(history);
        database.setUndoMark();
    } else if (chosen == L"Back") {
        undoBack(history);
    }
}

void undoCommand()
{
    g_tookBackChanges = false;
    OdDbDatabase* database = currentDrawing();
    if (!database)
        return;
    // REDO right after puts back all the steps this UNDO took back.
    const size_t redoBefore = oddbNumRedoSteps(database);
    takeBack(*database);
    oddbJoinRedoSteps(database, redoBefore);
}

void uCommand()
{
    g_tookBackChanges = false;
    if (OdDbDatabase* database = currentDrawing())
        undoSteps(database->undoHistory(), 1);
}

// Puts back what the last UNDO or U took back; a command that changes the
// drawing meanwhile forgets the steps taken back.
void redoCommand()
{
    OdDbDatabase* database = currentDrawing();
    if (database && !oddbRedo(database))
        kvutPrintf(kNothingToRedo);
}

}  // namespace

void appendUndoCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"UNDO", undoCommand});
    commands.push_back({L"U", uCommand});
    commands.push_back({L"REDO", redoCommand});
}

bool undoTookBackChanges()
{
    return g_tookBackChanges;
}

bool isUndoCommand(const std::wstring& name)
{
    return equalsNoCase(name, L"UNDO") || equalsNoCase(name, L"U") || equalsNoCase(name, L"REDO");
}

}  // namespace zarn::host
