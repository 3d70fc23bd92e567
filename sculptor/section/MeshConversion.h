#pragma once
// The question the solid-editing and slicing commands ask when their
// selection holds sub-D meshes: leave them out, or convert them in place
// into smooth or faceted solids (closed meshes) and surfaces (open ones)
// that then take part in the command.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#include <string>

#pragma GCC visibility push(hidden)

// True at once for no meshes. Otherwise asks; false when the user cancels
// (nothing changed). Converting, each mesh that opens for write and
// converts is replaced by its solid or surface (with the mesh's
// properties, in the current space), whose id is appended to solidIds or
// surfaceIds; a mesh that cannot be opened, converted or replaced stays as
// it was and adds nothing. meshIds is not changed.
bool confirmMeshConversion(OdArray<OdDbObjectId>& meshIds, OdArray<OdDbObjectId>& solidIds,
                           OdArray<OdDbObjectId>& surfaceIds);

// The running command's class name in capitals without its "CMD" (every C,
// M and D at its end goes): "UnionCmd" is "UNION"; empty when none runs.
std::wstring runningCommandName();

#pragma GCC visibility pop
