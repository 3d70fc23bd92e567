#include "ExtentsVariables.h"

#include "SysVarValue.h"

#include <host/DrawingExtents.h>
#include <host/StatusCodes.h>

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbChangeStamp.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayout.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbRegAppTable.h>
#include <drawing/DbViewportTable.h>
#include <drawing/GeExtents3d.h>

#include <array>
#include <vector>

namespace zarn::host {

namespace {

// False when the space's block cannot be opened. A layout's overall
// viewport shows the sheet: it is no drawing of its own.
bool measureSpace(OdDbDatabase* database, const OdDbObjectId& spaceId, OdGeExtents3d& extents)
{
    if (!database)
        return false;
    const OdDbObjectPtr space = spaceId.openObject(OdDb::kForRead);
    if (space.isNull() || !space->isKindOf(OdDbBlockTableRecord::desc()))
        return false;
    const OdDbBlockTableRecord& block = static_cast<const OdDbBlockTableRecord&>(*space);
    OdDbObjectId sheet;
    if (spaceId != database->getModelSpaceId()) {
        const OdDbObjectPtr layout = block.getLayoutId().openObject(OdDb::kForRead);
        if (!layout.isNull() && layout->isKindOf(OdDbLayout::desc()))
            sheet = static_cast<const OdDbLayout&>(*layout).overallVportId();
    }
    for (OdDbObjectIteratorPtr it = block.newIterator(); !it->done(); it->step()) {
        if (!sheet.isNull() && it->objectId() == sheet)
            continue;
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
// walk over a space is kept, for the last few drawings and spaces measured,
// until the drawing's change stamp moves.
struct KeptExtents {
    long serial = 0;
    OdUInt64 stamp = 0;
    OdDbObjectId space;
    OdGeExtents3d extents;
};

bool keptSpaceExtents(OdDbDatabase* database, const OdDbObjectId& spaceId, OdGeExtents3d& extents)
{
    static thread_local std::array<KeptExtents, 4> kept;
    static thread_local size_t nextSlot = 0;
    const long serial = oddbDatabaseSerial(database);
    const OdUInt64 stamp = oddbChangeStamp(database);
    for (KeptExtents& entry : kept) {
        if (serial != 0 && entry.serial == serial && entry.space == spaceId &&
            (entry.stamp == stamp || spacesAsTheyWereSince(database, entry.stamp))) {
            entry.stamp = stamp;
            extents = entry.extents;
            return true;
        }
    }
    OdGeExtents3d measured;
    if (!measureSpace(database, spaceId, measured))
        return false;
    extents = measured;
    if (serial == 0)
        return true;
    KeptExtents* slot = nullptr;
    for (KeptExtents& entry : kept)
        if (entry.serial == serial && entry.space == spaceId)
            slot = &entry;
    if (!slot) {
        slot = &kept[nextSlot];
        nextSlot = (nextSlot + 1) % kept.size();
    }
    *slot = KeptExtents{serial, stamp, spaceId, measured};
    return true;
}

}  // namespace

bool spacesAsTheyWereSince(const OdDbDatabase* database, OdUInt64 since)
{
    std::vector<OdDbObjectId> changed;
    if (!oddbChangedSince(database, since, changed) || changed.size() > 64)
        return false;
    for (const OdDbObjectId& id : changed) {
        const OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        if (object.isNull() ||
            !(object->isKindOf(OdDbPlotSettings::desc()) || object->isKindOf(OdDbViewportTableRecord::desc()) ||
              object->isKindOf(OdDbRegAppTable::desc()) || object->isKindOf(OdDbRegAppTableRecord::desc())))
            return false;
    }
    return true;
}

bool modelSpaceExtents(OdDbDatabase* database, OdGeExtents3d& extents)
{
    return database && keptSpaceExtents(database, database->getModelSpaceId(), extents);
}

namespace {

// The space being drawn in: paper space on a layout's sheet, model space
// in the model tab and through a layout's viewport.
OdGeExtents3d currentSpaceExtents()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    OdDbDatabase* database = document ? document->database() : nullptr;
    OdGeExtents3d extents;
    if (database)
        keptSpaceExtents(database, database->currentSpaceId(), extents);
    return extents;
}

void addCorner(CJwSysVarRegistry& registry, const wchar_t* name, bool minimum)
{
    registry.addHostComputed(name, RT3DPOINT, [minimum](SysVarValue& value) {
        const OdGeExtents3d extents = currentSpaceExtents();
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
