#pragma once
// LISP symbols, as far as the system's code reads and sets them. The
// headless host evaluates no LISP, so a symbol has a value only after
// kvedPutSym gave it one; the symbols are forgotten when a ZarnSession
// starts or ends.
#include <host/StatusCodes.h>

#include <drawing/ResBuf.h>

// The symbol's value as a new list that the caller frees with odutRelRb: a
// copy of what kvedPutSym stored, or one RTNIL buffer for a symbol without
// a value. Names are taken without regard to case. RTNORM; RTERROR for a
// null or empty name or a null output (the output is then left as it was).
int kvedGetSym(const wchar_t* name, resbuf** value);

// Sets the symbol to a copy of the list; a null list or an RTNIL buffer
// takes the value away. RTNORM; RTERROR for a null or empty name.
int kvedPutSym(const wchar_t* name, const resbuf* value);

namespace zarn::host {

void clearLispSymbols();

}  // namespace zarn::host
