#pragma once
// The colour codes of multiline text contents: a backslash, C (either
// case), one or more decimal digits and a semicolon ("\C1;").
#include <mfc/CString.h>

// Removes every colour code that is not escaped (an odd run of
// backslashes before it); true when it removed at least one.
bool stripMTextColorCodes(CString& contents);
