#pragma once
// The system variables of the current view and UCS (VIEWCTR, VIEWSIZE,
// VIEWDIR, VIEWTWIST, TARGET, SCREENSIZE, UCSORG, UCSXDIR, UCSYDIR,
// WORLDUCS): read-only, computed from the current document's state.
#include <host/SysVarRegistry.h>

namespace zarn::host {

void addViewVariables(CJwSysVarRegistry& registry);

}  // namespace zarn::host
