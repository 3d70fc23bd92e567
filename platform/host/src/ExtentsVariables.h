#pragma once
// EXTMIN and EXTMAX: the extents of the current drawing's model space,
// computed from its entities when read (WCS). A drawing without extents
// answers (1e20, 1e20, 1e20) and (-1e20, -1e20, -1e20), minimum above
// maximum, as the CAD host does.
#include <host/SysVarRegistry.h>

namespace zarn::host {

void addExtentsVariables(CJwSysVarRegistry& registry);

}  // namespace zarn::host
