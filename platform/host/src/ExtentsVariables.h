#pragma once
// EXTMIN and EXTMAX: the extents of the current drawing's model space,
// computed from its entities when read (WCS). A drawing without extents
// answers (1e20, 1e20, 1e20) and (-1e20, -1e20, -1e20), minimum above
// maximum, as the CAD host does.
#include <host/SysVarRegistry.h>

class OdDbDatabase;
class OdGeExtents3d;

namespace zarn::host {

void addExtentsVariables(CJwSysVarRegistry& registry);

// The extents EXTMIN and EXTMAX answer for the drawing (kept until it
// changes); false when its model space cannot be opened.
bool modelSpaceExtents(OdDbDatabase* database, OdGeExtents3d& extents);

}  // namespace zarn::host
