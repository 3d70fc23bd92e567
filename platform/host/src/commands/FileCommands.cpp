#include "FileCommands.h"

#include "ProgressNotice.h"
#include "HostTexts.h"
#include "TextUtil.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/DrawingFiles.h>
#include <host/Editor.h>
#include <host/EditorReactor.h>
#include <host/EditorInput.h>
#include <host/EditorReactor2.h>
#include <host/PathText.h>
#include <host/PickerDialogs.h>
#include <host/PlotService.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDxfFile.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbSummaryInfo.h>
#include <drawing/DbUndoHistory.h>
#include <drawing/OdError.h>

#include <win32/Files.h>
#include <win32/Format.h>

#include <ctime>
#include <optional>

namespace zarn::host {
namespace {

constexpr size_t kFileNameSize = 1024;

SavedDrawingMark g_lastSave;

KvApDocument* currentDocument()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->curDocument() : nullptr;
}

// The drawing's name: the file it was read from or saved to, else the
// document's ("Drawing1.dwg").
std::wstring drawingName(KvApDocument* document)
{
    const OdString saved = document->database()->getFilename();
    return saved.isEmpty() ? std::wstring(document->fileName()) : saved.str();
}

// A relative name taken from the current folder.
std::wstring fullPath(const std::wstring& fileName)
{
    const bool absolute = !fileName.empty() && (fileName[0] == L'\\' || fileName[0] == L'/' ||
                                                 (fileName.size() > 1 && fileName[1] == L':'));
    wchar_t full[MAX_PATH] = {};
    const DWORD length = absolute ? 0 : GetFullPathNameW(fileName.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full) : fileName;
}

void save(KvApDocument* document, const std::wstring& fileName)
{
    OdDbDatabase* database = document->database();
    // A saved drawing is known by its full path (files beside it are found
    // through it), and the user is told where it went.
    const std::wstring known = fullPath(fileName);
    if (OdEditor* editor = odedEditor())
        editor->fireBeginSave(database, known.c_str());
    try {
        const ProgressNotice notice(zarnFormat(ZarnHostText{41102, L"saving %s"}, zarnFullNativePath(known).c_str()));
        zarnWriteSavedDrawing(database, OdString(fileName));
    } catch (const OdError& error) {
        kvutPrintf(L"\n%s", error.description().c_str());
        zarnNoteRunFailure(zarnFormat(ZarnHostText{41099, L"the drawing could not be written to %s"},
                                      zarnFullNativePath(known).c_str()));
        return;
    }
    database->setFilename(OdString(known));
    document->setFileName(known.c_str());
    document->setUnsavedChanges(false);
    g_lastSave = {database, database->undoHistory().numRecords(), g_lastSave.saves + 1};
    kvutPrintf(ZarnHostText{46500, L"\nDrawing written to %s."}, zarnFullNativePath(known).c_str());
    // The plot service publishes the saved drawing when AUTODWFPUBLISH and
    // its automatic publish settings ask for it.
    if (CJwPlotSvr* service = kvPlotService())
        service->autoPublishOnSave(OdString(known));
}

// A person at a terminal decides what becomes of files and changes; a
// script or a pipe runs on without questions.
bool atTerminal()
{
    return zarnEditorInput().sourceEchoes() && !zarnScriptFileRunning();
}

// Whether a file other than the drawing's own may be replaced: asked at a
// terminal. Nothing when the question was cancelled.
std::optional<bool> mayReplace(KvApDocument* document, const std::wstring& fileName)
{
    if (!atTerminal() || GetFileAttributesW(fullPath(fileName).c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    const OdString own = document->database()->getFilename();
    if (!own.isEmpty() && kvutPathIsSame(fullPath(fileName).c_str(), own.c_str()))
        return true;
    wchar_t answer[16] = {};
    kvedInitGet(0, L"Yes No");
    const std::wstring question = hostText(kReplaceDrawingQuestion,
        L"\nA drawing with this name already exists.\nDo you want to replace it? [Yes/No] <No>: ");
    const int status = kvedGetKword(question.c_str(), answer, 16);
    if (status == RTNORM)
        return std::wstring(answer) == L"Yes";
    if (status == RTNONE)
        return false;
    return std::nullopt;
}

// "~" at a file prompt: the file dialog's choice (a script's next line);
// nothing when it was cancelled.
std::optional<std::wstring> fileFromDialog(const ZarnHostText& title, bool saving)
{
    resbuf* chosen = nullptr;
    if (kvedGetFileNavDialog(title.c_str(), L"", L"dwg", L"", saving ? 1 : 0, &chosen) != RTNORM || !chosen) {
        odutRelRb(chosen);
        return std::nullopt;
    }
    std::wstring name = chosen->restype == RTSTR && chosen->resval.rstring ? chosen->resval.rstring : L"";
    odutRelRb(chosen);
    return name;
}

// Characters Windows refuses in a file name ("?" among them): a drawing is
// never saved under such a name. A colon only ends a drive letter.
bool isValidFileName(const std::wstring& name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (c < L' ' || std::wstring(L"*?\"<>|").find(c) != std::wstring::npos)
            return false;
        if (c == L':' && i != 1)
            return false;
    }
    return true;
}

// A name ending in a folder separator names no drawing: saving it would
// write a file called ".dwg" in that folder.
bool namesOnlyAFolder(const std::wstring& typed)
{
    std::wstring name = trim(typed);
    if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"')
        name = trim(name.substr(1, name.size() - 2));
    return !name.empty() && (name.back() == L'\\' || name.back() == L'/');
}

void saveUnderAskedName(KvApDocument* document)
{
    const std::wstring current = drawingName(document);
    const std::wstring prompt = zarnFormat(ZarnHostText{46501, L"\nSave drawing as <%s>: "}, current.c_str());
    for (;;) {
        wchar_t typed[kFileNameSize] = {};
        kvedInitGet(0, nullptr);
        if (kvedGetString(1, prompt.c_str(), typed, kFileNameSize) != RTNORM)
            return;
        std::wstring answer = trim(typed);
        if (answer == L"~") {
            const std::optional<std::wstring> chosen = fileFromDialog(ZarnHostText{46502, L"Save Drawing As"}, true);
            if (!chosen)
                return;
            answer = *chosen;
        }
        const std::wstring named = drawingFileName(answer);
        if (!isValidFileName(named) || namesOnlyAFolder(answer)) {
            kvutPrintf(ZarnHostText{46504, L"\nInvalid file name \"%s\"."}, answer.c_str());
            continue;
        }
        const std::wstring fileName = named.empty() ? current : named;
        // No: another name is asked for.
        const std::optional<bool> replace = mayReplace(document, fileName);
        if (!replace)
            return;
        if (*replace) {
            save(document, fileName);
            return;
        }
    }
}

// One line naming what the drawing holds of classes the drawing library
// does not model, kept as the file had them.
void reportKeptObjects(OdDbDatabase* database)
{
    const std::map<OdString, int> kept = oddbKeptObjectCounts(database);
    if (kept.empty())
        return;
    std::wstring counts;
    for (const auto& [name, count] : kept)
        counts += zarnFormat(counts.empty() ? L"%d %s" : L", %d %s", count, name.c_str());
    const std::wstring format = hostText(kKeptObjects, L"\nObjects kept as read and saved unchanged: %s.");
    kvutPrintf(L"%s", zarnFormat(format.c_str(), counts.c_str()).c_str());
}

// The lines the drawing library has of what reading the file repaired,
// left out or keeps without use; true when it repaired or left out
// something, so that the drawing is not the file's any more.
bool reportFileRepairs(OdDbDatabase* database)
{
    const std::vector<OdString> repairs = oddbFileRepairs(database);
    for (const OdString& line : repairs)
        kvutPrintf(L"\n%s", line.c_str());
    for (const OdString& line : oddbFileNotices(database))
        kvutPrintf(L"\n%s", line.c_str());
    return !repairs.empty();
}

}  // namespace

const SavedDrawingMark& lastSavedDrawing()
{
    return g_lastSave;
}

std::wstring drawingFileName(const std::wstring& typed)
{
    std::wstring name = trim(typed);
    if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"')
        name = trim(name.substr(1, name.size() - 2));
    if (name.empty())
        return name;
    const size_t dot = name.find_last_of(L'.');
    const size_t slash = name.find_last_of(L"\\/");
    const std::wstring extension =
        dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) ? L"" : toUpper(name.substr(dot));
    if (extension != L".DWG" && extension != L".DXF" && extension != L".DWT")
        name += L".dwg";
    return name;
}

void appendFileCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"OPEN", openCommand});
    commands.push_back({L"SAVE", saveAsCommand});
    commands.push_back({L"SAVEAS", saveAsCommand});
    commands.push_back({L"QSAVE", quickSaveCommand});
}

void drawingClosing(const OdString& fileName)
{
    if (fileName.isEmpty())
        return;
    if (CJwPlotSvr* service = kvPlotService())
        service->autoPublishOnClose(fileName);
}

bool mayCloseDocument(KvApDocument* document)
{
    if (!document || !document->hasUnsavedChanges() || !atTerminal())
        return true;
    const std::wstring prompt = zarnFormat(ZarnHostText{46131, L"\nSave changes to %s? [Yes/No/Cancel] <Yes>: "}, document->fileName());
    wchar_t answer[16] = {};
    kvedInitGet(0, L"Yes No Cancel");
    const int status = kvedGetKword(prompt.c_str(), answer, 16);
    if (status == RTNORM && std::wstring(answer) == L"No")
        return true;
    if (status == RTNONE || (status == RTNORM && std::wstring(answer) == L"Yes")) {
        quickSaveCommand();
        return !document->hasUnsavedChanges();   // not saved: the user decides again
    }
    return false;
}

void openCommand()
{
    KvApDocument* document = currentDocument();
    if (!document)
        return;
    wchar_t typed[kFileNameSize] = {};
    kvedInitGet(0, nullptr);
    if (kvedGetString(1, ZarnHostText{46503, L"\nEnter name of drawing to open: "}, typed, kFileNameSize) != RTNORM)
        return;
    std::wstring answer = trim(typed);
    if (answer == L"~") {
        const std::optional<std::wstring> chosen = fileFromDialog(ZarnHostText{46505, L"Select File"}, false);
        if (!chosen)
            return;
        answer = *chosen;
    }
    const std::wstring fileName = drawingFileName(answer);
    if (fileName.empty() || !mayCloseDocument(document))
        return;
    std::wstring error;
    if (!zarnOpenDrawing(fileName, &error)) {
        kvutPrintf(L"\n%s", error.c_str());
        // The script goes on with the drawing it had, but the run has not
        // done what it was asked: its status says so, as a failed save's does.
        zarnNoteRunFailure(zarnFormat(ZarnHostText{41105, L"the drawing %s could not be opened"},
                                      zarnFullNativePath(fullPath(fileName)).c_str()));
    }
}

void saveAsCommand()
{
    if (KvApDocument* document = currentDocument())
        saveUnderAskedName(document);
}

void quickSaveCommand()
{
    KvApDocument* document = currentDocument();
    if (!document)
        return;
    const OdString saved = document->database()->getFilename();
    if (saved.isEmpty())
        saveUnderAskedName(document);
    else
        save(document, saved.str());
}

}  // namespace zarn::host

void zarnWriteSavedDrawing(OdDbDatabase* database, const OdString& fileName)
{
    const std::time_t updated = oddbDrawingUpdated(database);
    oddbSetDrawingTimes(database, oddbDrawingCreated(database), std::time(nullptr));
    try {
        database->writeFile(fileName, true);
    } catch (const OdError&) {
        oddbSetDrawingTimes(database, oddbDrawingCreated(database), updated);
        throw;
    }
}

bool zarnOpenDrawing(const std::wstring& fileName, std::wstring* error)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager)
        return false;
    OdDbDatabasePtr database;
    zarnFireDwgOpen(false, fileName.c_str());
    try {
        const zarn::host::ProgressNotice notice(
            zarnFormat(ZarnHostText{41103, L"opening %s"}, zarnFullNativePath(fileName).c_str()));
        database = oddbHostApplicationServices()->readFile(OdString(fileName));
    } catch (const OdError& failure) {
        zarnFireDwgOpen(true, fileName.c_str());
        if (error)
            *error = failure.description().str();
        return false;
    }
    zarnFireDwgOpen(true, fileName.c_str(), database.get());
    zarn::host::reportKeptObjects(database);
    const bool repaired = zarn::host::reportFileRepairs(database);
    // Known by its full path, so that what is written beside it lands there.
    const std::wstring known = zarn::host::fullPath(fileName);
    database->setFilename(OdString(known));
    KvApDocument* previous = manager->curDocument();
    const OdString previousFile = previous ? previous->database()->getFilename() : OdString();
    if (previous && previous->hasUnsavedChanges())
        zarnTellDiscardedChanges(*previous);
    KvApDocument* opened = manager->newDocument(known.c_str(), database);
    if (repaired)
        opened->setUnsavedChanges(true);
    if (previous && manager->closeDocument(previous))
        zarn::host::drawingClosing(previousFile);
    return true;
}

void zarnTellDiscardedChanges(const KvApDocument& document)
{
    // A drawing read or saved is named by its full path.
    const bool hasFile = !document.database()->getFilename().isEmpty();
    const std::wstring name = hasFile ? zarnFullNativePath(document.fileName()) : document.fileName();
    kvutPrintf(ZarnHostText{46600, L"\n%s has unsaved changes: discarded."}, name.c_str());
}
