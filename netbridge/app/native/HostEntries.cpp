// The host calls that netbridge.dll makes through [DllImport]
// ("netbridge-native" is this module): plain C entries, texts in UTF-16.
#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/LispFunctions.h>
#include <host/SysVars.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbObjectId.h>
#include <drawing/EdCommandStack.h>
#include <drawing/OdError.h>

#include <win32/Utf16.h>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

std::wstring textOf(const char16_t* text)
{
    return text ? zarnFromUtf16(text) : std::wstring();
}

// Tells the managed document collection of activations and of documents
// about to go, through the function pointers of its delegates.
class ManagedDocumentReactor : public KvApDocManagerReactor {
public:
    typedef void (*DocumentCall)(KvApDocument* document);

    ManagedDocumentReactor(DocumentCall activated, DocumentCall toBeDestroyed)
        : m_activated(activated), m_toBeDestroyed(toBeDestroyed)
    {
    }
    void addRef() override {}
    void release() override {}
    void documentActivated(KvApDocument* document) override { m_activated(document); }
    void documentToBeDestroyed(KvApDocument* document) override { m_toBeDestroyed(document); }

private:
    DocumentCall m_activated;
    DocumentCall m_toBeDestroyed;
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

NETBRIDGE_ENTRY ManagedDocumentReactor* nbrDocumentReactorCreate(ManagedDocumentReactor::DocumentCall activated,
                                                                 ManagedDocumentReactor::DocumentCall toBeDestroyed)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager)
        return nullptr;
    auto* reactor = new ManagedDocumentReactor(activated, toBeDestroyed);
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
