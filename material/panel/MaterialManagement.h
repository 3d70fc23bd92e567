#pragma once
// The drawing updates that follow a change of the current material, and
// the selection of the objects that use it. The panel's own operations
// (copy, paste, delete, its context menu) are members of CKvMaterialDialog.
#include <drawing/DbObject.h>

#pragma GCC visibility push(hidden)

// The swatch of the current material again, the entities that show it
// updated, the focus back in the drawing view.
void RefreshAfterMaterialChange();
// Entities of model space with the current material, "ByLayer" or "ByBlock".
void UpdateEntitiesUsingCurrentMaterial();
void UpdateEntities(const OdDbObjectIdArray& ids);
void RedrawEntitiesWithListedMaterials();
// The entities of model space with the current material become the
// pick-first set; without any, the command line says so.
void SelectObjectsWithMaterial();

#pragma GCC visibility pop
