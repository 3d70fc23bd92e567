#pragma once
// The entity a point prompt's pick lands on (kvedGetPointEx).
#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>

class OdDbEntity;

namespace zarn::host {

// The topmost entity of the current space within the pick box around the
// UCS point, as a selection pick finds it: its id and a new copy outside
// the database for the caller to delete. False when the pick finds none.
bool pickEntityCopy(const OdGePoint3d& ucsPoint, OdDbObjectId& id, OdDbEntity*& copy);

}  // namespace zarn::host
