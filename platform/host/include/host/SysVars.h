#pragma once
// System variables through the host editor: the calls every component makes.
#include <host/StatusCodes.h>
#include <host/SysVarRegistry.h>

#include <drawing/ResBuf.h>

// The variable's value into `out` (a text is a new copy that `out` owns and
// odutRelRb frees). RTNORM, or RTERROR for an unknown name.
int kvedGetVar(const wchar_t* name, resbuf* out);

// RTNORM; RTERROR for an unknown name or a value of another type; RTREJ for
// a read-only variable or a value out of range.
int kvedSetVar(const wchar_t* name, const resbuf* value);
// The setter modules offer under their own names: as kvedSetVar.
int kvedSetVarEx(const wchar_t* name, const resbuf* value);
