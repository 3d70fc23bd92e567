#include "ExtentsVariables.h"

#include "SysVarValue.h"

#include <host/DrawingExtents.h>
#include <host/StatusCodes.h>

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayout.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GeExtents3d.h>

namespace zarn::host {

namespace {

// The extents of a space's entities; a sheet's own paper viewport (its
// first) is the paper, not drawing, and does not count. False when the
// space cannot be opened.
bool spaceExtents(OdDbDatabase* database, const OdDbObjectId& spaceId, OdGeExtents3d& extents)
{
    if (!database || spaceId.isNull())
        return false;
    const OdDbObjectPtr space = spaceId.openObject(OdDb::kForRead);
    if (space.isNull() || !space->isKindOf(OdDbBlockTableRecord::desc()))
        return false;
    const OdDbBlockTableRecord& block = static_cast<const OdDbBlockTableRecord&>(*space);
    OdDbObjectId paperViewport;
    if (spaceId != database->getModelSpaceId()) {
        const OdDbObjectPtr layout = block.getLayoutId().openObject(OdDb::kForRead);
        if (!layout.isNull() && layout->isKindOf(OdDbLayout::desc()))
            paperViewport = static_cast<const OdDbLayout&>(*layout).overallVportId();
    }
    for (OdDbObjectIteratorPtr it = block.newIterator(); !it->done(); it->step()) {
        if (!paperViewport.isNull() && it->objectId() == paperViewport)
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

bool modelSpaceExtents(OdDbDatabase* database, OdGeExtents3d& extents)
{
    return database && spaceExtents(database, database->getModelSpaceId(), extents);
}

// EXTMIN and EXTMAX tell the extents of the space the user works in: a
// sheet's paper space while one is current.
OdGeExtents3d currentSpaceExtents()
{
    OdGeExtents3d extents;
    const KvApDocumentManager* manager = kvDocManagerPtr();
    OdDbDatabase* database = nullptr;
    if (const KvApDocument* document = manager ? manager->curDocument() : nullptr)
        database = document->database();
    if (database)
        spaceExtents(database, database->currentSpaceId(), extents);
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
