#include "ExtentsVariables.h"

#include "SysVarValue.h"

#include <host/Documents.h>

#include <oda/DbBlockTableRecord.h>
#include <oda/DbDatabase.h>
#include <oda/DbEntity.h>
#include <oda/DbObjectIterator.h>
#include <oda/GeExtents3d.h>

namespace zarn::host {

namespace {

OdGeExtents3d modelSpaceExtents()
{
    OdGeExtents3d extents;
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    OdDbDatabase* database = document ? document->database() : nullptr;
    if (!database)
        return extents;
    const OdDbObjectPtr space = database->getModelSpaceId().openObject(OdDb::kForRead);
    if (space.isNull() || !space->isKindOf(OdDbBlockTableRecord::desc()))
        return extents;
    for (OdDbObjectIteratorPtr it = static_cast<const OdDbBlockTableRecord&>(*space).newIterator(); !it->done();
         it->step()) {
        const OdDbObjectPtr object = it->objectId().openObject(OdDb::kForRead);
        if (object.isNull() || !object->isKindOf(OdDbEntity::desc()))
            continue;
        OdGeExtents3d part;
        if (static_cast<const OdDbEntity&>(*object).getGeomExtents(part) == eOk)
            extents.addExt(part);
    }
    return extents;
}

void addCorner(CJwSysVarRegistry& registry, const wchar_t* name, bool minimum)
{
    registry.addHostComputed(name, RT3DPOINT, [minimum](SysVarValue& value) {
        const OdGeExtents3d extents = modelSpaceExtents();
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
