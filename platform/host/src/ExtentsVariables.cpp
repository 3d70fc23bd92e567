#include "ExtentsVariables.h"

#include "SysVarValue.h"

#include <host/DrawingExtents.h>
#include <host/StatusCodes.h>

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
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

OdGeExtents3d currentModelSpaceExtents()
{
    OdGeExtents3d extents;
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    modelSpaceExtents(document ? document->database() : nullptr, extents);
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
