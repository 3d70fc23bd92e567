#pragma once
// Whether a command runs, for CMDACTIVE.

namespace zarn::host {

// CMDACTIVE's bits: 1 a command runs, 2 a transparent one within it,
// 4 a script file runs (zarnRunScriptFile), 0x20 a LISP expression runs (host/LispControl.h), 0x40 a program
// started the command (host/CommandContext.h).
int commandActiveFlags();

}  // namespace zarn::host
