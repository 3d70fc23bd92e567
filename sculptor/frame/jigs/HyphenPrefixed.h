#pragma once
// The command-line form of a command name.
#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

// "-" followed by the text.
CString hyphenPrefixed(const CString& text);

#pragma GCC visibility pop
