#pragma once
// LISP functions that modules define (kvedDefun) and carry out
// (kvedRegFunc), kept per document: a definition made in one document
// does not exist in another until it is made there. The headless host
// evaluates no LISP beyond a call of such a function typed on the command
// line: "(name arg ...)" with integers, reals, strings in double quotes,
// nil, T and parenthesised lists of numbers (points). The result is
// printed as LISP echoes it.
#include <drawing/ResBuf.h>

#include <string>

typedef int (*KvLispFunction)();

// Defines (or undefines) the name under the module's function code in the
// current document. RTNORM; RTERROR for a null or empty name, a negative
// code or no document.
int kvedDefun(const wchar_t* name, short code);
int kvedUndef(const wchar_t* name, short code);
// The function that carries out the code's calls in the current document.
int kvedRegFunc(KvLispFunction function, int code);
// Help of a function or command, recorded in the current document. RTNORM;
// RTERROR for a null or empty name or no document.
int kvedSetFunHelp(const wchar_t* name, const wchar_t* helpFile, const wchar_t* topic, int command);
// The argument list of the running call (owned by the host); null outside one.
resbuf* kvedGetArgs();

// The running call's result. RTNORM while a function runs, RTERROR outside one.
int kvedRetVoid();
int kvedRetInt(int value);
int kvedRetReal(double value);
int kvedRetPoint(const double* point);
int kvedRetStr(const wchar_t* text);
// An entity name (RTENAME) or a selection-set name (RTPICKS).
int kvedRetName(const long* name, int type);
int kvedRetT();
int kvedRetNil();
int kvedRetVal(const resbuf* value);
int kvedRetList(const resbuf* list);

namespace zarn::host {

// Whether the typed line is a LISP call ("(" first).
bool isLispLine(const std::wstring& line);
// Calls the function the line names and prints its result; an unknown name
// prints "; error: no function definition: NAME".
void runLispLine(const std::wstring& line);
// How the host echoes a result list (for tests).
std::wstring lispEcho(const resbuf* list);
// The code under which the name is defined in the current document; -1 when none.
int lispFunctionCode(const wchar_t* name);
// The help recorded by kvedSetFunHelp for the name ("file|topic"), empty when none.
std::wstring lispFunctionHelp(const wchar_t* name);
void clearLispFunctions();
// Takes the definition out of every document (a module ending, whose
// functions must not be called anywhere after). RTNORM; RTERROR when no
// document had it.
int undefineLispEverywhere(const wchar_t* name, short code);

}  // namespace zarn::host
