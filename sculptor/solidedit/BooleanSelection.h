#pragma once
// What UNION, SUBTRACT and INTERSECT share: the selection mode, objects
// sorted by kind, and regions grouped by the plane of the first of each
// group.
#include <drawing/DbEntity.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#include <vector>

#pragma GCC visibility push(hidden)

namespace booleans {

// Every selection of the three commands.
inline constexpr const wchar_t* kSelectionMode = L"_:C:L:R:P";

enum class Kind { kSolid, kSurface, kRegion, kMesh, kOther };

// The kind of the object's class, found without opening it.
Kind kindOf(const OdDbObjectId& id);

// Appends each solid, surface and region to the command's list of its kind,
// after what earlier rounds of selection put there; other objects are
// dropped. The meshes, in selection order, come back for the mesh question.
OdArray<OdDbObjectId> sortByKind(const OdArray<OdDbObjectId>& ids, OdArray<OdDbObjectId>& solids,
                                 OdArray<OdDbObjectId>& surfaces, OdArray<OdDbObjectId>& regions);

// Regions grouped by plane: each region not yet used seeds a group that
// every later unused region coplanar with the seed joins (OdGeContext's
// tolerance); a region that cannot be opened or has no plane is skipped.
// Only groups of two or more come back, each in selection order.
std::vector<OdArray<OdDbObjectId>> coplanarGroups(const OdArray<OdDbObjectId>& regions);

// The tool (a solid, or a region) taken away from each target of its kind,
// all open for write: a copy of it for every target but the last, the
// tool itself (its body consumed on success) for the last, so that one
// tool cuts every target. True when any subtraction succeeded; each target
// that was cut is appended to `cut`.
bool subtractFromEach(const OdArray<OdDbEntity*>& targets, OdDbEntity* tool, OdArray<OdDbEntity*>& cut);

}  // namespace booleans

#pragma GCC visibility pop
