#pragma once
// The library's texts: from its resource library "hyperlinkres" (loaded
// beside the library when it is attached), keyword lists from the host's
// "zarnkwlres"; each falls back to its built-in default.
#include <mfc/CString.h>
#include <win32/Types.h>

namespace hyperlinks {

// Loads hyperlinkres beside the module unless it is loaded already; says
// so on the command line when it cannot.
void loadHyperlinkResources(HMODULE self);
void freeHyperlinkResources();
HINSTANCE hyperlinkResources();

// The text of the id from hyperlinkres, cut to 1000 characters, or the default.
CString hyperlinkText(unsigned id, const wchar_t* defaultText);
// The keyword list of the id from zarnkwlres, or the default.
CString keywordText(unsigned id, const wchar_t* defaultText);

}  // namespace hyperlinks
