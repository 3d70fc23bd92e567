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

#include <array>

namespace zarn::host {

namespace {

// False when the drawing's model space cannot be opened.
bool measureModelSpace(OdDbDatabase* database, OdGeExtents3d& extents)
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

// EXTMIN and EXTMAX are read in pairs, zooms read them again with nothing
// changed, and every listing of a drawing's layouts for plotting measures
// its model space (a spline's box alone costs hundreds of evaluations): a
// walk over model space is kept, for the last few drawings measured, until
// the drawing's change stamp moves.
struct KeptExtents {
    long serial = 0;
    OdUInt64 stamp = 0;
    OdGeExtents3d extents;
};

bool keptModelSpaceExtents(OdDbDatabase* database, OdGeExtents3d& extents)
{
    static thread_local std::array<KeptExtents, 4> kept;
    static thread_local size_t nextSlot = 0;
    const long serial = oddbDatabaseSerial(database);
    const OdUInt64 stamp = oddbChangeStamp(database);
    for (const KeptExtents& entry : kept) {
        if (serial != 0 && entry.serial == serial && entry.stamp == stamp) {
            extents = entry.extents;
            return true;
        }
    }
    OdGeExtents3d measured;
    if (!measureModelSpace(database, measured))
        return false;
    extents = measured;
    if (serial == 0)
        return true;
    KeptExtents* slot = nullptr;
    for (KeptExtents& entry : kept)
        if (entry.serial == serial)
            slot = &entry;
    if (!slot) {
        slot = &kept[nextSlot];
        nextSlot = (nextSlot + 1) % kept.size();
    }
    *slot = KeptExtents{serial, stamp, measured};
    return true;
}

}  // namespace

bool modelSpaceExtents(OdDbDatabase* database, OdGeExtents3d& extents)
{
    return keptModelSpaceExtents(database, extents);
}

namespace {

OdGeExtents3d currentModelSpaceExtents()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    OdGeExtents3d extents;
    keptModelSpaceExtents(document ? document->database() : nullptr, extents);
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
