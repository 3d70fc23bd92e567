#pragma once
// The host's computed variables of running commands and undo.
class CJwSysVarRegistry;

namespace zarn::host {

// CMDNAMES (the running commands, see host/CommandDispatch.h) and
// UNDOMARKS (the undo marks of the current drawing).
void addCommandVariables(CJwSysVarRegistry& registry);

}  // namespace zarn::host
