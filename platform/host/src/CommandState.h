#pragma once
// Whether a command runs, for CMDACTIVE.

namespace zarn::host {

// CMDACTIVE's bits: 1 a command runs, 2 a transparent one within it.
int commandActiveFlags();

}  // namespace zarn::host
