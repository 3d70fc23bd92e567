#pragma once
// Where the library's checks of profiles tell why they refuse one, when the
// caller asks them to (their displayErrorMessages argument): the host sends
// the lines to its command line. Without an output they say nothing.

using ZarnModelerMessageOutput = void (*)(const wchar_t* message);

// Replaces the output; null silences the checks.
void zarnSetModelerMessageOutput(ZarnModelerMessageOutput output);
