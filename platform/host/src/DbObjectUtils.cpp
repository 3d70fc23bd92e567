/*
 * Registers application names in the current document's drawing and passes reactor questions on to
 * the database library; the update call checks that a name leads to an entity that can be opened.
 * The integer results are RTNORM or RTERROR.
 */
#include <host/DbObjectUtils.h>

#include <host/Documents.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbObject.h>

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

int kvdbEntUpd(const long* entityName)
{
    OdDbObjectId id;
    // An erased object can still have an id, so it is turned away before the open.
    if (!entityName || oddbGetObjectId(id, entityName) != eOk || id.isErased())
        return RTERROR;
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForRead) != eOk || OdDbEntity::cast(object).isNull())
        return RTERROR;
    return RTNORM;
}
