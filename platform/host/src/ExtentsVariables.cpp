#include "ExtentsVariables.h"

#include "SysVarValue.h"

#include <host/DrawingExtents.h>
#include <host/StatusCodes.h>

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbChangeStamp.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GeExtents3d.h>

namespace zarn::host {

namespace {

// False when the drawing's model space cannot be opened.
bool modelSpaceExtents(OdDbDatabase* database, OdGeExtents3d& extents)
{
    if (!database)
        return false;
    const OdDbObjectPtr space = database->getModelSpaceId().openObject(OdDb::kForRead);
    if (space.isNull() || !space->isKindOf(OdDbBlockTableRecord::desc()))
        return false;
    for (OdDbObjectIteratorPtr it = static_cast<const OdDbBlockTableRecord&>(*space).newIterator(); !it->done();
         it->step()) {
        const OdDbObjectPtr object = it->objectId().openObject(OdDb::kForRead);
        if (object.isNull() || !object->isKindOf(OdDbEntity::desc()))
            continue;
        OdGeExtents3d part;
        if (static_cast<const OdDbEntity&>(*object).getGeomExtents(part) == eOk)
            extents.addExt(part);
    }
    return true;
}

// EXTMIN and EXTMAX are read in pairs, and zooms read them again with
// nothing changed: the walk over model space is kept until the drawing's
// change stamp moves.
struct KeptExtents {
    long serial = 0;
    OdUInt64 stamp = 0;
    OdGeExtents3d extents;
};

OdGeExtents3d currentModelSpaceExtents()
{
    static thread_local KeptExtents kept;
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    OdDbDatabase* database = document ? document->database() : nullptr;
    const long serial = oddbDatabaseSerial(database);
    const OdUInt64 stamp = oddbChangeStamp(database);
    if (serial != 0 && serial == kept.serial && stamp == kept.stamp)
        return kept.extents;
    OdGeExtents3d extents;
    if (modelSpaceExtents(database, extents) && serial != 0)
        kept = KeptExtents{serial, stamp, extents};
    return extents;
}

void addCorner(CJwSysVarRegistry& registry, const wchar_t* name, bool minimum)
{
    registry.addHostComputed(name, RT3DPOINT, [minimum](SysVarValue& value) {
        const OdGeExtents3d extents = currentModelSpaceExtents();
        const OdGePoint3d corner = minimum ? extents.minPoint() : extents.maxPoint();
        value = SysVarValue::ofPoint3(corner.x, corner.y, corner.z);
        return true;
    });
}

}  // namespace

void addExtentsVariables(CJwSysVarRegistry& registry)
{
    addCorner(registry, L"EXTMIN", true);
    addCorner(registry, L"EXTMAX", false);
}

}  // namespace zarn::host

int kvedUpdateExtents(OdDbDatabase* database)
{
    OdGeExtents3d extents;
    if (!zarn::host::modelSpaceExtents(database, extents))
        return RTERROR;
    database->setEXTMIN(extents.minPoint());
    database->setEXTMAX(extents.maxPoint());
    return RTNORM;
}
