#include <host/DbObjectUtils.h>

#include <host/Documents.h>

#include <oda/DbDatabase.h>
#include <oda/DbObject.h>

int kvdbRegApp(const wchar_t* appName)
{
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* document = documents ? documents->curDocument() : nullptr;
    if (!document || !appName)
        return RTERROR;
    return document->database()->newRegApp(appName) ? RTNORM : RTERROR;
}

bool kvdbIsPersistentReactor(const void* reactor)
{
    return oddbIsPersistentReactor(reactor);
}

OdDbObjectId kvdbPersistentReactorObjectId(const void* reactor)
{
    return oddbPersistentReactorObjectId(reactor);
}
