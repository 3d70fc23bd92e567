#pragma once
// printdeskres, printdesk's resource library, from which printcore takes
// its texts (through ResText, with built-in defaults).
#include <printcore/PrintcoreApi.h>

#include <win32/Types.h>

// printdeskres beside printcore's own file, else by the normal search
// order; loaded on first use and cached. When it cannot be loaded the
// command line says so, once per attempt, and null is answered.
PRINTCORE_API HMODULE getPrintdeskresHandle();
// Frees it when it is loaded and forgets it.
void releasePrintdeskres();
