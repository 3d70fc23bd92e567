// The host calls that netbridge.dll makes through [DllImport]
// ("netbridge-native" is this module): plain C entries, texts in UTF-16.
#include "ManagedText.h"

#include <host/CommandCalls.h>
#include <host/HelpCalls.h>
#include <host/HostText.h>
#include <host/CommandDispatch.h>
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/DrawingFiles.h>
#include <host/EditorReactor.h>
#include <host/EditorReactor2.h>
#include <host/PlotDeskServices.h>
#include <host/TextScreen.h>
#include <host/ui/IdleCallbacks.h>
#include <host/ui/MainFrame.h>
#include <host/DrawingView.h>
#include <host/System.h>

#include <mfc/WinMessages.h>
#include <host/LispFunctions.h>
#include <host/SysVars.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DieselEvaluate.h>
#include <drawing/DbObjectId.h>
#include <drawing/EdCommandStack.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdError.h>

#include <win32/Format.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Tells the managed document collection of the document manager's
// notifications through the function pointer of its delegate: the kind (the
// order below), the document (null where none), a text (a file name or a
// command's name) and up to three numbers (lock modes, a flag). A non-zero
// answer to a lock change vetoes it.
class ManagedDocumentReactor : public KvApDocManagerReactor {
public:
    typedef int (*Notice)(int kind, KvApDocument* document, const char16_t* text, int a, int b, int c);
    enum Kind { kCreateStarted, kCreated, kToBeDestroyed, kDestroyed, kToBeActivated, kActivated, kBecameCurrent,
                kToBeDeactivated, kLockModeChanged, kCreateCanceled, kLockModeWillChange, kLockModeChangeVetoed,
                kActivationModified };

    explicit ManagedDocumentReactor(Notice notice) : m_notice(notice) {}
    void addRef() override {}
    void release() override {}
    void documentCreateStarted(KvApDocument* document) override { tell(kCreateStarted, document); }
    void documentCreated(KvApDocument* document) override { tell(kCreated, document); }
    void documentToBeDestroyed(KvApDocument* document) override { tell(kToBeDestroyed, document); }
    void documentDestroyed(const wchar_t* fileName) override { tell(kDestroyed, nullptr, fileName); }
    void documentToBeActivated(KvApDocument* document) override { tell(kToBeActivated, document); }
    void documentActivated(KvApDocument* document) override { tell(kActivated, document); }
    void documentBecameCurrent(KvApDocument* document) override { tell(kBecameCurrent, document); }
    void documentToBeDeactivated(KvApDocument* document) override { tell(kToBeDeactivated, document); }
    void documentCreateCanceled(KvApDocument* document) override { tell(kCreateCanceled, document); }
    void documentLockModeWillChange(KvApDocument* document, int myCurrent, int myNew, int current,
                                    const wchar_t* command) override
    {
        tell(kLockModeWillChange, document, command, myCurrent, myNew, current);
    }
    void documentLockModeChangeVetoed(KvApDocument* document, const wchar_t* command) override
    {
        tell(kLockModeChangeVetoed, document, command);
    }
    void documentLockModeChanged(KvApDocument* document, int myPrevious, int myCurrent, int current,
                                 const wchar_t* command) override
    {
        if (tell(kLockModeChanged, document, command, myPrevious, myCurrent, current))
            veto();
    }
    void documentActivationModified(bool newValue) override { tell(kActivationModified, nullptr, nullptr, newValue); }

private:
    int tell(Kind kind, KvApDocument* document, const wchar_t* text = nullptr, int a = 0, int b = 0, int c = 0)
    {
        const std::u16string units = zarnToUtf16(text ? text : L"");
        return m_notice(kind, document, text ? units.c_str() : nullptr, a, b, c);
    }

    Notice m_notice;
};

// The application's editor reactor: each notification with a text (the
// variable's name), a point (the double click's) and a flag (the variable
// took its value) to its delegate.
class ManagedApplicationReactor : public OdEditorReactorEx {
public:
    typedef void (*Notice)(int kind, const char16_t* text, double x, double y, double z, int flag);
    enum Kind { kBeginDoubleClick, kBeginQuit, kQuitAborted, kQuitWillStart, kSysVarChanged, kSysVarWillChange,
                kCustomModeBegin, kCustomModeEnd };

    explicit ManagedApplicationReactor(Notice notice) : m_notice(notice) {}
    void addRef() override {}
    void release() override {}
    void beginDoubleClick(const OdGePoint3d& point) override { tell(kBeginDoubleClick, nullptr, point); }
    void beginQuit() override { tell(kBeginQuit); }
    void quitAborted() override { tell(kQuitAborted); }
    void quitWillStart() override { tell(kQuitWillStart); }
    void sysVarChanged(const wchar_t* name, bool success) override
    {
        tell(kSysVarChanged, name, OdGePoint3d(), success ? 1 : 0);
    }
    void sysVarWillChange(const wchar_t* name) override { tell(kSysVarWillChange, name); }
    void customModeBegin() override { tell(kCustomModeBegin); }
    void customModeEnd() override { tell(kCustomModeEnd); }

private:
    void tell(Kind kind, const wchar_t* text = nullptr, const OdGePoint3d& point = OdGePoint3d(), int flag = 0)
    {
        m_notice(kind, zarnToUtf16(text ? text : L"").c_str(), point.x, point.y, point.z, flag);
    }

    Notice m_notice;
};

// One managed document's editor reactor: each notification, with the
// command's name, the expression's first line or the drawing's file (and
// the drawing read), to its delegate.
class ManagedDocumentEditorReactor : public OdEditorReactor2 {
public:
    typedef void (*Notice)(int kind, const char16_t* text, const char16_t* other, OdDbDatabase* database);
    enum Kind { kCommandFailed, kCommandCancelled, kCommandEnded, kCommandWillStart, kUnknownCommand,
                kLispCancelled, kLispWillStart, kLispEnded, kPickfirstModified, kBeginDwgOpen, kEndDwgOpen,
                kViewChanged, kBeginDocClose, kDocCloseAborted, kDocCloseWillStart, kLayoutSwitched,
                kLayoutSwitching };

    explicit ManagedDocumentEditorReactor(Notice notice) : m_notice(notice) {}
    void addRef() override {}
    void release() override {}
    void commandFailed(const wchar_t* name) override { tell(kCommandFailed, name); }
    void commandCancelled(const wchar_t* name) override { tell(kCommandCancelled, name); }
    void commandEnded(const wchar_t* name) override { tell(kCommandEnded, name); }
    void commandWillStart(const wchar_t* name) override { tell(kCommandWillStart, name); }
    void unknownCommand(const wchar_t* name) override { tell(kUnknownCommand, name); }
    void lispCancelled() override { tell(kLispCancelled, nullptr); }
    void lispWillStart(const wchar_t* line) override { tell(kLispWillStart, line); }
    void lispEnded() override { tell(kLispEnded, nullptr); }
    void pickfirstModified() override { tell(kPickfirstModified, nullptr); }
    void beginDwgOpen(const wchar_t* fileName) override { tell(kBeginDwgOpen, fileName); }
    void endDwgOpen(const wchar_t* fileName, OdDbDatabase* database) override
    {
        tell(kEndDwgOpen, fileName, database);
    }
    void viewChanged() override { tell(kViewChanged, nullptr); }
    void beginDocClose(OdDbDatabase* database) override { tell(kBeginDocClose, nullptr, database); }
    void docCloseAborted(OdDbDatabase* database) override { tell(kDocCloseAborted, nullptr, database); }
    void docCloseWillStart(OdDbDatabase* database) override { tell(kDocCloseWillStart, nullptr, database); }
    void layoutSwitched(const wchar_t* newLayout) override { tell(kLayoutSwitched, newLayout); }
    void layoutSwitching(const wchar_t* newLayout, const wchar_t* oldLayout) override
    {
        tell(kLayoutSwitching, newLayout, nullptr, oldLayout);
    }

private:
    void tell(Kind kind, const wchar_t* text, OdDbDatabase* database = nullptr, const wchar_t* other = nullptr)
    {
        m_notice(kind, zarnToUtf16(text ? text : L"").c_str(), zarnToUtf16(other ? other : L"").c_str(), database);
    }

    Notice m_notice;
};

}  // namespace

// The text is a kvutPrintf format ("%" already doubled).
NETBRIDGE_ENTRY void nbrPrint(const char16_t* format)
{
    kvutPrintf(netbridge::fromManaged(format).c_str());
}

// A command of a managed program threw: after the exception's own text,
// which is the program's, the user is told in their language which command
// failed. The host still sees a finished command, but the run of a script
// fails, as for a LISP function that threw: its caller learns that a step
// did not happen.
NETBRIDGE_ENTRY void nbrCommandFailed(const char16_t* globalName)
{
    const std::wstring name = netbridge::fromManaged(globalName);
    kvutPrintf(ZarnHostText{48713, L"\nThe command %s failed: its program threw an exception."}, name.c_str());
    zarnNoteRunFailure(zarnFormat(ZarnHostText{48580, L"the command %s of a .NET program failed"}, name.c_str()));
}

NETBRIDGE_ENTRY void nbrFlushConsole()
{
    zarnCommandLine().flushEcho();
}

NETBRIDGE_ENTRY int nbrAddCommand(const char16_t* group, const char16_t* globalName, const char16_t* localName,
                                  int flags, OdEdCommandFunction function)
{
    try {
        return odedRegCmds()->addCommand(OdString(netbridge::fromManaged(group).c_str()), OdString(netbridge::fromManaged(globalName).c_str()),
                                         OdString(netbridge::fromManaged(localName).c_str()), flags, function);
    } catch (const OdError& error) {
        return error.code();
    }
}

NETBRIDGE_ENTRY int nbrRemoveCommand(const char16_t* group, const char16_t* globalName)
{
    return odedRegCmds()->removeCmd(OdString(netbridge::fromManaged(group).c_str()), OdString(netbridge::fromManaged(globalName).c_str()));
}

NETBRIDGE_ENTRY int nbrDefun(const char16_t* name, short code)
{
    return kvedDefun(netbridge::fromManaged(name).c_str(), code);
}

// Every document's definition: the entry's function goes after this.
NETBRIDGE_ENTRY int nbrUndef(const char16_t* name, short code)
{
    return zarn::host::undefineLispEverywhere(netbridge::fromManaged(name).c_str(), code);
}

NETBRIDGE_ENTRY int nbrRegFunc(KvLispFunction function, int code)
{
    return kvedRegFunc(function, code);
}

NETBRIDGE_ENTRY int nbrSetFunHelp(const char16_t* name, const char16_t* file, const char16_t* topic, int command)
{
    return kvedSetFunHelp(netbridge::fromManaged(name).c_str(), netbridge::fromManaged(file).c_str(), netbridge::fromManaged(topic).c_str(), command);
}

NETBRIDGE_ENTRY resbuf* nbrGetArgs()
{
    return kvedGetArgs();
}

// The result calls by kind: 0 void, 1 int, 2 real, 3 point, 4 text,
// 5 entity name of an object id, 6 T, 7 nil, 8 one value, 9 a list,
// 10 a selection-set name (the two longs `pointer` points to).
NETBRIDGE_ENTRY int nbrReturn(int kind, long long integer, const double* numbers, const char16_t* text, void* pointer)
{
    switch (kind) {
    case 0:
        return kvedRetVoid();
    case 1:
        return kvedRetInt(static_cast<int>(integer));
    case 2:
        return kvedRetReal(numbers[0]);
    case 3:
        return kvedRetPoint(numbers);
    case 4:
        return kvedRetStr(netbridge::fromManaged(text).c_str());
    case 5: {
        long name[2] = {};
        if (oddbGetAdsName(name, OdDbObjectId(static_cast<OdDbStub*>(pointer))) != eOk)
            return RTERROR;
        return kvedRetName(name, RTENAME);
    }
    case 6:
        return kvedRetT();
    case 7:
        return kvedRetNil();
    case 8:
        return kvedRetVal(static_cast<const resbuf*>(pointer));
    case 9:
        return kvedRetList(static_cast<const resbuf*>(pointer));
    case 10: {
        const long* name = static_cast<const long*>(pointer);
        return name ? kvedRetName(name, RTPICKS) : RTERROR;
    }
    default:
        return RTERROR;
    }
}

NETBRIDGE_ENTRY int nbrGetVar(const char16_t* name, resbuf** value)
{
    *value = odutNewRb(RTNONE);
    const int status = kvedGetVar(netbridge::fromManaged(name).c_str(), *value);
    if (status != RTNORM) {
        odutRelRb(*value);
        *value = nullptr;
    }
    return status;
}

NETBRIDGE_ENTRY int nbrSetVar(const char16_t* name, const resbuf* value)
{
    return kvedSetVar(netbridge::fromManaged(name).c_str(), value);
}

// Documents.
NETBRIDGE_ENTRY KvApDocument* nbrActiveDocument()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->mdiActiveDocument() : nullptr;
}

NETBRIDGE_ENTRY int nbrDocumentCount()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->documentCount() : 0;
}

NETBRIDGE_ENTRY KvApDocument* nbrDocumentAt(int index)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->documentAt(index) : nullptr;
}

NETBRIDGE_ENTRY void* nbrDocumentDatabase(KvApDocument* document)
{
    return document ? document->database() : nullptr;
}

NETBRIDGE_ENTRY int nbrDocumentName(KvApDocument* document, char16_t* buffer, int size)
{
    const std::u16string name = zarnToUtf16(document ? document->fileName() : L"");
    const int length = static_cast<int>(name.size());
    if (buffer && size > 0) {
        const int copied = length < size - 1 ? length : size - 1;
        name.copy(buffer, copied);
        buffer[copied] = 0;
    }
    return length;
}

NETBRIDGE_ENTRY ManagedDocumentReactor* nbrDocumentReactorCreate(ManagedDocumentReactor::Notice notice)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager)
        return nullptr;
    auto* reactor = new ManagedDocumentReactor(notice);
    manager->addReactor(reactor);
    return reactor;
}

NETBRIDGE_ENTRY void nbrDocumentReactorDestroy(ManagedDocumentReactor* reactor)
{
    if (!reactor)
        return;
    if (KvApDocumentManager* manager = kvDocManagerPtr())
        manager->removeReactor(reactor);
    delete reactor;
}

NETBRIDGE_ENTRY ManagedApplicationReactor* nbrApplicationReactorCreate(ManagedApplicationReactor::Notice notice)
{
    OdEditor* editor = odedEditor();
    if (!editor)
        return nullptr;
    auto* reactor = new ManagedApplicationReactor(notice);
    editor->addReactor(reactor);
    return reactor;
}

NETBRIDGE_ENTRY void nbrApplicationReactorDestroy(ManagedApplicationReactor* reactor)
{
    if (!reactor)
        return;
    if (OdEditor* editor = odedEditor())
        editor->removeReactor(reactor);
    delete reactor;
}

NETBRIDGE_ENTRY int nbrDocumentActivate(KvApDocument* document)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->activateDocument(document) ? 0 : eInvalidInput;
}

NETBRIDGE_ENTRY int nbrDocumentClose(KvApDocument* document)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->closeDocument(document) ? 0 : eInvalidInput;
}

NETBRIDGE_ENTRY KvApDocument* nbrDocumentNew(const char16_t* name)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->newDocument(netbridge::fromManaged(name).c_str()) : nullptr;
}

// A drawing read into a new document, made current; null when it cannot be
// read, and nothing changes then.
NETBRIDGE_ENTRY KvApDocument* nbrDocumentOpen(const char16_t* fileName, int readOnly)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->openDocument(netbridge::fromManaged(fileName).c_str(), readOnly != 0) : nullptr;
}

// Saves the document's drawing under the name, stamped with the time of
// the save as the host's SAVE does; 0, or the failure's code.
NETBRIDGE_ENTRY int nbrDocumentSave(KvApDocument* document, const char16_t* fileName)
{
    const std::wstring name = netbridge::fromManaged(fileName);
    try {
        zarnWriteSavedDrawing(document->database(), OdString(name.c_str()));
    } catch (const OdError& error) {
        return error.code();
    }
    document->database()->setFilename(OdString(name.c_str()));
    document->setFileName(name.c_str());
    document->setUnsavedChanges(false);
    return 0;
}

NETBRIDGE_ENTRY KvApDocument* nbrDocumentOfDatabase(void* database)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    for (int i = 0; manager && database && i < manager->documentCount(); ++i)
        if (manager->documentAt(i)->database() == database)
            return manager->documentAt(i);
    return nullptr;
}

// The document's lock mode (the host's modes are the managed ones).
NETBRIDGE_ENTRY int nbrDocumentLockMode(KvApDocument* document, int includeMyLocks)
{
    return document ? zarnDocumentLockMode(document, includeMyLocks != 0) : KvApDocLock::kNotLocked;
}

NETBRIDGE_ENTRY int nbrDocumentIsUnsaved(KvApDocument* document)
{
    return document && document->hasUnsavedChanges() ? 1 : 0;
}

// Application services.
// Whether the text window was shown last rather than the drawing.
NETBRIDGE_ENTRY int nbrTextScreenShown()
{
    const std::vector<std::wstring> log = zarnScreenLog();
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry)
        if (*entry == L"text" || *entry == L"graphics")
            return *entry == L"text" ? 1 : 0;
    return 0;
}
NETBRIDGE_ENTRY int nbrAlert(const char16_t* text)
{
    return kvedAlert(netbridge::fromManaged(text).c_str());
}

NETBRIDGE_ENTRY int nbrUpdateScreen()
{
    return kvedUpdateDisplay();
}

NETBRIDGE_ENTRY int nbrQuit()
{
    return kvedCommand(RTSTR, L"QUIT", 0);
}

// DIESEL against the current document's drawing into the caller's buffer of
// size UTF-16 units; eBufferTooSmall when the result does not fit.
NETBRIDGE_ENTRY int nbrEvaluateDiesel(const char16_t* expression, char16_t* buffer, int size)
{
    if (!buffer || size < 1)
        return eInvalidInput;
    KvApDocumentManager* manager = kvDocManagerPtr();
    OdDbDatabase* database = manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
    std::vector<wchar_t> result(static_cast<size_t>(size), L'\0');
    OdResult status = OdDieselEvaluate(netbridge::fromManaged(expression).c_str(), result.data(), size, database);
    const std::u16string units = zarnToUtf16(result.data());
    const size_t copied = std::min(units.size(), static_cast<size_t>(size - 1));
    units.copy(buffer, copied);
    buffer[copied] = 0;
    if (copied < units.size())
        status = eBufferTooSmall;
    return status;
}

NETBRIDGE_ENTRY ManagedDocumentEditorReactor* nbrDocumentEventsCreate(ManagedDocumentEditorReactor::Notice notice)
{
    OdEditor* editor = odedEditor();
    if (!editor)
        return nullptr;
    auto* reactor = new ManagedDocumentEditorReactor(notice);
    editor->addReactor(reactor);
    return reactor;
}

NETBRIDGE_ENTRY void nbrDocumentEventsDestroy(ManagedDocumentEditorReactor* reactor)
{
    if (!reactor)
        return;
    if (OdEditor* editor = odedEditor())
        editor->removeReactor(reactor);
    delete reactor;
}

// A program's lock of the document in the managed lock modes; 0, or the
// host's refusal.
NETBRIDGE_ENTRY int nbrDocumentLock(KvApDocument* document, int mode, const char16_t* globalCommandName)
{
    const std::wstring command = netbridge::fromManaged(globalCommandName);
    return zarnLockDocumentAs(document, mode, globalCommandName ? command.c_str() : nullptr);
}

NETBRIDGE_ENTRY int nbrDocumentUnlock(KvApDocument* document)
{
    return zarnUnlockDocument(document);
}

// The text is queued for the document; unless it closes documents, the
// drawing view is woken (the pointer moved where it stands, then the
// view's focus message) so that the text runs at once.
NETBRIDGE_ENTRY int nbrSendString(KvApDocument* document, const char16_t* text)
{
    const std::wstring command = netbridge::fromManaged(text);
    const int status = zarnSendStringToExecute(document, command.c_str());
    if (status != 0)
        return status;
    const size_t first = command.find_first_not_of(L" \n");
    const std::wstring trimmed =
        first == std::wstring::npos ? std::wstring() : command.substr(first, command.find_last_not_of(L" \n") - first + 1);
    if (_wcsicmp(trimmed.c_str(), L"close") == 0 || _wcsicmp(trimmed.c_str(), L"closeall") == 0)
        return 0;
    CView* view = zarnUiSessionActive() ? kvedGetZarnDwgView() : nullptr;
    if (!view || !view->m_hWnd)
        return 0;
    const OdGePoint2d pointer = CJwSystem::instance()->documentContext().drawingView()->cursorPosition();
    const LPARAM where = static_cast<LPARAM>(static_cast<int>(pointer.y) * 65536 + static_cast<int>(pointer.x));
    ::SetFocus(view->m_hWnd);
    ::PostMessageW(view->m_hWnd, WM_MOUSEMOVE, 0, where);
    ::PostMessageW(view->m_hWnd, 0x0008, 0, 0);
    return 0;
}

// The host's windows: 0 the application's main window, 1 the frame;
// null when there is none.
NETBRIDGE_ENTRY HWND nbrHostWindow(int which)
{
    if (which == 1) {
        CMDIFrameWndEx* frame = kvedGetZarnFrame();
        return frame ? frame->m_hWnd : nullptr;
    }
    CWinApp* app = kvedGetZarnWinApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

// Whether the host's main window is hidden (false without one).
NETBRIDGE_ENTRY int nbrInBackground()
{
    if (!zarnUiSessionActive())
        return 0;
    CMDIFrameWndEx* frame = kvedGetZarnFrame();
    return frame && frame->m_hWnd && !::IsWindowVisible(frame->m_hWnd) ? 1 : 0;
}

// A reactor of the editor refuses what it is being told of.
NETBRIDGE_ENTRY void nbrEditorVeto()
{
    if (OdEditor* editor = odedEditor())
        editor->enableVeto(true);
}

NETBRIDGE_ENTRY int nbrDocumentIsReadOnly(KvApDocument* document)
{
    return document && document->isReadOnly() ? 1 : 0;
}

NETBRIDGE_ENTRY int nbrDocumentFormatForSave(KvApDocument* document)
{
    return document ? document->formatForSave() : KvApSaveFormat::kUnknown;
}

NETBRIDGE_ENTRY int nbrDocumentPushDbmod(KvApDocument* document)
{
    if (!document)
        return eNullObjectPointer;
    document->pushDbmod();
    return 0;
}

NETBRIDGE_ENTRY int nbrDocumentPopDbmod(KvApDocument* document)
{
    return document ? document->popDbmod() : eNullObjectPointer;
}

// The global name of the innermost command running in the document; its
// length, -1 when none runs there.
NETBRIDGE_ENTRY int nbrDocumentCommandInProgress(KvApDocument* document, char16_t* buffer, int size)
{
    const std::wstring name = zarnCommandRunningIn(document);
    if (name.empty())
        return -1;
    const std::u16string units = zarnToUtf16(name);
    if (buffer && size > 0) {
        const size_t copied = std::min(units.size(), static_cast<size_t>(size - 1));
        units.copy(buffer, copied);
        buffer[copied] = 0;
    }
    return static_cast<int>(units.size());
}

NETBRIDGE_ENTRY int nbrDefaultFormatForSave()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->defaultFormatForSave() : KvApSaveFormat::kUnknown;
}

NETBRIDGE_ENTRY int nbrSetDefaultFormatForSave(int format)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager)
        return eNullObjectPointer;
    return manager->setDefaultFormatForSave(format) ? 0 : eInvalidInput;
}

NETBRIDGE_ENTRY int nbrActivationEnabled()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->isDocumentActivationEnabled() ? 1 : 0;
}

NETBRIDGE_ENTRY int nbrSetActivationEnabled(int enable)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager)
        return eNullObjectPointer;
    if (enable)
        manager->enableDocumentActivation();
    else
        manager->disableDocumentActivation();
    return 0;
}

NETBRIDGE_ENTRY int nbrExecuteInApplicationContext(void (*entry)(void*), void* data)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager)
        return eNullObjectPointer;
    manager->executeInApplicationContext(entry, data);
    return 0;
}

NETBRIDGE_ENTRY int nbrIsApplicationContext()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->isApplicationContext() ? 1 : 0;
}

namespace {

// The managed application's main-frame message observer, called through
// this module's own observer with the message's fields.
typedef int (*ManagedPreTranslate)(void* window, unsigned message, intptr_t wParam, intptr_t lParam, unsigned time,
                                   int x, int y);
ManagedPreTranslate g_preTranslate = nullptr;

int observeFrameMessage(MSG* message)
{
    if (!g_preTranslate || !message)
        return 0;
    return g_preTranslate(message->hwnd, message->message, static_cast<intptr_t>(message->wParam),
                          static_cast<intptr_t>(message->lParam), message->time, message->pt.x, message->pt.y);
}

// The host's modal state concerns no managed event.
void onModal(bool) {}

}  // namespace

// The application's three host callbacks: registered (add) or removed.
NETBRIDGE_ENTRY void nbrApplicationCallbacks(KvedOnIdleWinMsgFn idle, ManagedPreTranslate preTranslate, int add)
{
    if (add) {
        g_preTranslate = preTranslate;
        kvedRegisterOnIdleWinMsg(idle);
        kvedRegisterOnModal(onModal);
        kvedRegisterMainFramePreTranslateObserver(observeFrameMessage);
    } else {
        kvedRemoveOnIdleWinMsg(idle);
        kvedRemoveOnModal(onModal);
        kvedRemoveMainFramePreTranslateObserver(observeFrameMessage);
        g_preTranslate = nullptr;
    }
}

NETBRIDGE_ENTRY int nbrTextScreen(int text)
{
    return text ? kvedTextScr() : kvedGraphScr();
}

NETBRIDGE_ENTRY int nbrHelp(const char16_t* fileName, const char16_t* topic)
{
    return kvedHelp(netbridge::fromManaged(fileName).c_str(), netbridge::fromManaged(topic).c_str(), 0);
}

// Whether the current document waits at "Command: " with nothing running.
NETBRIDGE_ENTRY int nbrIsQuiescent()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    return document && zarnCommandRunningIn(document).empty() ? 1 : 0;
}
