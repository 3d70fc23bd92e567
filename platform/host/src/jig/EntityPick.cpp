/*
 * Picks at a UCS point in the current document and hands back the first hit's id with a detached
 * clone.
 */
#include "EntityPick.h"

#include "../selection/SelectionScene.h"

#include <host/Documents.h>

#include <drawing/DbEntity.h>

namespace zarn::host {

bool pickEntityCopy(const OdGePoint3d& ucsPoint, OdDbObjectId& id, OdDbEntity*& copy)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!document)
        return false;
    const SelectionMode mode;
    const SelectionFilter everything;
    SelectionScene scene(*document, mode, everything, false);
    const SelectionMembers hits = scene.pick(ucsPoint);
    if (hits.empty())
        return false;

    OdDbEntityPtr entity = OdDbEntity::cast(hits.front().id.openObject().get());
    if (entity.isNull())
        return false;
    OdDbEntityPtr cloned = OdDbEntity::cast(entity->clone().get());
    if (cloned.isNull())
        return false;
    // Both outputs are written after the last check that can fail, so a false return leaves them
    // as they were; detach() gives up the clone to the caller.
    id = hits.front().id;
    copy = cloned.detach();
    return true;
}

}  // namespace zarn::host
