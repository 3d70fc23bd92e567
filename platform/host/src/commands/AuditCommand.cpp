// AUDIT: every object under its handle is checked. An entity must lie in the
// block that owns it and name a layer and a linetype that exist; any other
// object must have an owner that exists, or none; an entity's owner is its
// block or, for a vertex or attribute, its entity. With the answer Yes an
// entity outside its block is erased, a missing layer becomes layer "0" and
// a missing linetype BYLAYER; an object whose owner is gone is only counted.
#include "AuditCommand.h"

#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Documents.h>
#include <host/Editor.h>

#include <drawing/Db.h>
#include <drawing/DbLayerTable.h>

#include <algorithm>
#include <string>

namespace zarn::host {
namespace {

struct AuditCounts {
    int audited = 0;
    int found = 0;
    int fixed = 0;
    int erased = 0;
};

bool auditedObjectExists(const OdDbObjectId& id)
{
    if (id.isNull() || !id.isValid())
        return false;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
    return !object.isNull() && !object->isErased();
}

bool auditBlockHolds(const OdDbObjectId& blockId, const OdDbObjectId& entityId)
{
    if (!auditedObjectExists(blockId))
        return false;
    OdDbObjectPtr owner = blockId.openObject();
    // A polyline's vertices, a block reference's attributes and their
    // SEQEND belong to that entity, not to a block.
    if (owner->isKindOf(OdDbEntity::desc()))
        return true;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(owner.get());
    owner.release();
    if (block.isNull())
        return false;
    const OdDbObjectIdArray ids = block->entityIds();
    return std::find(ids.begin(), ids.end(), entityId) != ids.end();
}

bool auditIsLayer(const OdDbObjectId& id)
{
    if (!auditedObjectExists(id))
        return false;
    OdDbObjectPtr object = id.openObject();
    return object->isKindOf(OdDbLayerTableRecord::desc());
}

void auditEntity(OdDbDatabase& database, const OdDbObjectId& id, bool fix, AuditCounts& counts)
{
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!auditBlockHolds(entity->ownerId(), id)) {
        ++counts.found;
        if (fix) {
            entity.release();
            OdDbObjectPtr writable = id.openObject(OdDb::kForWrite);
            if (!writable.isNull() && writable->erase() == eOk) {
                ++counts.fixed;
                ++counts.erased;
            }
        }
        return;
    }
    const bool layerBad = !auditIsLayer(entity->layerId());
    const bool linetypeBad = !entity->linetypeId().isNull() && !auditedObjectExists(entity->linetypeId());
    counts.found += (layerBad ? 1 : 0) + (linetypeBad ? 1 : 0);
    if (!fix || (!layerBad && !linetypeBad))
        return;
    entity.release();
    OdDbEntityPtr writable = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (writable.isNull())
        return;
    if (layerBad && writable->setLayer(database.getLayerZeroId()) == eOk)
        ++counts.fixed;
    if (linetypeBad && writable->setLinetype(database.getLinetypeByLayerId()) == eOk)
        ++counts.fixed;
}

void auditCommand()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    OdDbDatabase* database = document ? document->database() : nullptr;
    if (!database)
        return;
    wchar_t answer[32] = {};
    kvedInitGet(0, L"Yes No");
    const int status = kvedGetKword(ZarnHostText{46560, L"\nFix any errors detected? [Yes/No] <N>: "}, answer, 32);
    if (status == RTCAN)
        return;
    const bool fix = status == RTNORM && std::wstring(answer) == L"Yes";

    AuditCounts counts;
    const OdUInt64 seed = database->handseed();
    for (OdUInt64 handle = 1; handle < seed; ++handle) {
        const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(handle));
        if (!auditedObjectExists(id))
            continue;
        ++counts.audited;
        OdDbObjectPtr object = id.openObject();
        if (object->isKindOf(OdDbEntity::desc())) {
            object.release();
            auditEntity(*database, id, fix, counts);
        } else if (!object->ownerId().isNull() && !auditedObjectExists(object->ownerId())) {
            ++counts.found;
        }
    }
    kvutPrintf(ZarnHostText{46561, L"\n%d objects audited\nTotal errors found %d fixed %d\nErased %d objects\n"}, counts.audited,
               counts.found, counts.fixed, counts.erased);
}

}  // namespace

void appendAuditCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"AUDIT", auditCommand});
}

}  // namespace zarn::host
