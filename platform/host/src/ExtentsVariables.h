#pragma once
// EXTMIN and EXTMAX: the extents of the current drawing's model space,
// computed from its entities when read (WCS). A drawing without extents
// answers (1e20, 1e20, 1e20) and (-1e20, -1e20, -1e20), minimum above
// maximum, as the CAD host does.
#include <host/SysVarRegistry.h>

#include <drawing/OdTypes.h>

class OdDbDatabase;
class OdGeExtents3d;

namespace zarn::host {

void addExtentsVariables(CJwSysVarRegistry& registry);

// The extents EXTMIN and EXTMAX answer for the drawing (kept until what
// its spaces hold changes); false when its model space cannot be opened.
bool modelSpaceExtents(OdDbDatabase* database, OdGeExtents3d& extents);

// Whether every change made to the drawing's objects after the stamp
// (one oddbChangeStamp gave) leaves what its spaces hold and draw as it
// was: a zoom, a page setup written into a layout, an application name
// registered. False when the drawing no longer remembers that far back.
bool spacesAsTheyWereSince(const OdDbDatabase* database, OdUInt64 since);

}  // namespace zarn::host
