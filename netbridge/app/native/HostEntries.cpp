// The host calls that netbridge.dll makes through [DllImport]
// ("netbridge-native" is this module): plain C entries, texts in UTF-16.
#include <host/CommandCalls.h>
#include <host/CommandDispatch.h>
#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/EditorReactor.h>
#include <host/EditorReactor2.h>
#include <host/PlotDeskServices.h>
#include <host/TextScreen.h>
#include <host/ui/IdleCallbacks.h>
#include <host/LispFunctions.h>
#include <host/SysVars.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DieselEvaluate.h>
#include <drawing/DbObjectId.h>
#include <drawing/EdCommandStack.h>
#include <drawing/OdError.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

std::wstring textOf(const char16_t* text)
{
    return text ? zarnFromUtf16(text) : std::wstring();
}

// Tells the managed document collection of the document manager's
// notifications through the function pointer of its delegate: the kind (the
// order below), the document (null where none) and a text (a file name).
class ManagedDocumentReactor : public KvApDocManagerReactor {
public:
    typedef void (*Notice)(int kind, KvApDocument* document, const char16_t* text);
    enum Kind { kCreateStarted, kCreated, kToBeDestroyed, kDestroyed, kToBeActivated, kActivated, kBecameCurrent,
                kToBeDeactivated, kLockModeChanged };

    explicit ManagedDocumentReactor(Notice notice) : m_notice(notice) {}
    void addRef() override {}
    void release() override {}
    void documentCreateStarted(KvApDocument* document) override { m_notice(kCreateStarted, document, nullptr); }
    void documentCreated(KvApDocument* document) override { m_notice(kCreated, document, nullptr); }
    void documentToBeDestroyed(KvApDocument* document) override { m_notice(kToBeDestroyed, document, nullptr); }
    void documentDestroyed(const wchar_t* fileName) override
    {
        m_notice(kDestroyed, nullptr, zarnToUtf16(fileName ? fileName : L"").c_str());
    }
    void documentToBeActivated(KvApDocument* document) override { m_notice(kToBeActivated, document, nullptr); }
    void documentActivated(KvApDocument* document) override { m_notice(kActivated, document, nullptr); }
    void documentBecameCurrent(KvApDocument* document) override { m_notice(kBecameCurrent, document, nullptr); }
    void documentToBeDeactivated(KvApDocument* document) override { m_notice(kToBeDeactivated, document, nullptr); }
    void documentLockModeChanged(KvApDocument* document) override { m_notice(kLockModeChanged, document, nullptr); }

private:
    Notice m_notice;
};

// The application's editor reactor: system variables changed.
class ManagedEditorReactor : public OdEditorReactor {
public:
    typedef void (*SysVarChanged)(const char16_t* name, int success);

    explicit ManagedEditorReactor(SysVarChanged changed) : m_changed(changed) {}
    void addRef() override {}
    void release() override {}
    void sysVarChanged(const wchar_t* name, bool success) override
    {
        m_changed(zarnToUtf16(name ? name : L"").c_str(), success ? 1 : 0);
    }

private:
    SysVarChanged m_changed;
};

// One managed document's editor reactor: each notification, with the
// command's name, the expression's first line or the drawing's file (and
// the drawing read), to its delegate.
class ManagedDocumentEditorReactor : public OdEditorReactor2 {
public:
    typedef void (*Notice)(int kind, const char16_t* text, OdDbDatabase* database);
    enum Kind { kCommandFailed, kCommandCancelled, kCommandEnded, kCommandWillStart, kUnknownCommand,
                kLispCancelled, kLispWillStart, kLispEnded, kPickfirstModified, kBeginDwgOpen, kEndDwgOpen };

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

private:
    void tell(Kind kind, const wchar_t* text, OdDbDatabase* database = nullptr)
    {
        m_notice(kind, zarnToUtf16(text ? text : L"").c_str(), database);
    }

    Notice m_notice;
};

}  // namespace

// The text is a kvutPrintf format ("%" already doubled).
NETBRIDGE_ENTRY void nbrPrint(const char16_t* format)
{
    kvutPrintf(textOf(format).c_str());
}

NETBRIDGE_ENTRY int nbrAddCommand(const char16_t* group, const char16_t* globalName, const char16_t* localName,
                                  int flags, OdEdCommandFunction function)
{
    try {
        return odedRegCmds()->addCommand(OdString(textOf(group).c_str()), OdString(textOf(globalName).c_str()),
                                         OdString(textOf(localName).c_str()), flags, function);
    } catch (const OdError& error) {
        return error.code();
    }
}

NETBRIDGE_ENTRY int nbrRemoveCommand(const char16_t* group, const char16_t* globalName)
{
    return odedRegCmds()->removeCmd(OdString(textOf(group).c_str()), OdString(textOf(globalName).c_str()));
}

NETBRIDGE_ENTRY int nbrDefun(const char16_t* name, short code)
{
    return kvedDefun(textOf(name).c_str(), code);
}

// Every document's definition: the entry's function goes after this.
NETBRIDGE_ENTRY int nbrUndef(const char16_t* name, short code)
{
    return zarn::host::undefineLispEverywhere(textOf(name).c_str(), code);
}

NETBRIDGE_ENTRY int nbrRegFunc(KvLispFunction function, int code)
{
    return kvedRegFunc(function, code);
}

NETBRIDGE_ENTRY int nbrSetFunHelp(const char16_t* name, const char16_t* file, const char16_t* topic, int command)
{
    return kvedSetFunHelp(textOf(name).c_str(), textOf(file).c_str(), textOf(topic).c_str(), command);
}

NETBRIDGE_ENTRY resbuf* nbrGetArgs()
{
    return kvedGetArgs();
}

// The result calls by kind: 0 void, 1 int, 2 real, 3 point, 4 text,
// 5 entity name of an object id, 6 T, 7 nil, 8 one value, 9 a list,
// 10 a selection-set name.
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
        return kvedRetStr(textOf(text).c_str());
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
        const long name[2] = {static_cast<long>(integer), 0};
        return kvedRetName(name, RTPICKS);
    }
    default:
        return RTERROR;
    }
}

NETBRIDGE_ENTRY int nbrGetVar(const char16_t* name, resbuf** value)
{
    *value = odutNewRb(RTNONE);
    const int status = kvedGetVar(textOf(name).c_str(), *value);
    if (status != RTNORM) {
        odutRelRb(*value);
        *value = nullptr;
    }
    return status;
}

NETBRIDGE_ENTRY int nbrSetVar(const char16_t* name, const resbuf* value)
{
    return kvedSetVar(textOf(name).c_str(), value);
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

NETBRIDGE_ENTRY ManagedEditorReactor* nbrEditorReactorCreate(ManagedEditorReactor::SysVarChanged changed)
{
    OdEditor* editor = odedEditor();
    if (!editor)
        return nullptr;
    auto* reactor = new ManagedEditorReactor(changed);
    editor->addReactor(reactor);
    return reactor;
}

NETBRIDGE_ENTRY void nbrEditorReactorDestroy(ManagedEditorReactor* reactor)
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
    return manager ? manager->newDocument(textOf(name).c_str()) : nullptr;
}

// A drawing read into a new document, made current; null when it cannot be
// read, and nothing changes then.
NETBRIDGE_ENTRY KvApDocument* nbrDocumentOpen(const char16_t* fileName)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager)
        return nullptr;
    const std::wstring name = textOf(fileName);
    try {
        OdDbDatabasePtr database = oddbHostApplicationServices()->readFile(OdString(name.c_str()));
        database->setFilename(OdString(name.c_str()));
        return manager->newDocument(name.c_str(), database);
    } catch (const OdError&) {
        return nullptr;
    }
}

// Saves the document's drawing under the name; 0, or the failure's code.
NETBRIDGE_ENTRY int nbrDocumentSave(KvApDocument* document, const char16_t* fileName)
{
    const std::wstring name = textOf(fileName);
    try {
        document->database()->writeFile(OdString(name.c_str()), true);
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

// The host's lock of the document as the managed lock modes: not locked 2,
// read 32, write 4.
NETBRIDGE_ENTRY int nbrDocumentLockMode(KvApDocument* document)
{
    switch (kvapDocumentLockMode(document)) {
    case KvApDocLockMode::kRead:
        return 32;
    case KvApDocLockMode::kWrite:
        return 4;
    default:
        return 2;
    }
}

NETBRIDGE_ENTRY int nbrDocumentIsUnsaved(KvApDocument* document)
{
    return document && document->hasUnsavedChanges() ? 1 : 0;
}

// Application services.
NETBRIDGE_ENTRY int nbrIdleRegister(KvedOnIdleWinMsgFn callback, int add)
{
    return add ? kvedRegisterOnIdleWinMsg(callback) : kvedRemoveOnIdleWinMsg(callback);
}

NETBRIDGE_ENTRY int nbrAlert(const char16_t* text)
{
    return kvedAlert(textOf(text).c_str());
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
    OdResult status = OdDieselEvaluate(textOf(expression).c_str(), result.data(), size, database);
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

// A program's lock of the document in the managed lock modes: read 32 is a
// read lock, not locked 2 and none 0 lock nothing, the others write. 0, or
// the host's refusal.
NETBRIDGE_ENTRY int nbrDocumentLock(KvApDocument* document, int mode)
{
    const KvApDocLockMode lock = mode == 32                ? KvApDocLockMode::kRead
                                 : (mode == 0 || mode == 2) ? KvApDocLockMode::kNotLocked
                                                            : KvApDocLockMode::kWrite;
    return zarnLockDocument(document, lock);
}

NETBRIDGE_ENTRY int nbrDocumentUnlock(KvApDocument* document)
{
    return zarnUnlockDocument(document);
}

NETBRIDGE_ENTRY int nbrSendString(KvApDocument* document, const char16_t* text)
{
    return zarnSendStringToExecute(document, textOf(text).c_str());
}
