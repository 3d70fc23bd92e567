#pragma once
// Search-folder lists: texts of folders separated by semicolons, as the
// host's environment settings hold them.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>

// Splits the text at semicolons (one directly after a backslash splits all
// the same), gives every folder a trailing backslash (an empty part becomes
// a lone backslash), and appends each to out unless an equal text is there
// already (earlier content included). A trailing semicolon adds nothing.
// Answers the number of parts seen, those not appended included; 0 for a
// null or empty text.
KITBASE_API int SplitPahtUseSemicolon(const wchar_t* paths, OdArray<OdString>& out);
