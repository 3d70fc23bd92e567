#pragma once
// The host's text and path helpers (kvut). Paths are in Windows form; '/'
// counts as a separator as '\' does.
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

// Appends the parts of the text between the separator characters (any of
// them), empty parts left out; the number appended.
int kvutSplitString(const wchar_t* text, const wchar_t* separators, OdArray<OdString>& parts);
// The folder (with its last separator, drive included) and the file name
// (with its extension) of a path; empty texts for a null path.
void kvutSplitPath(const wchar_t* path, OdString& folder, OdString& fileName);
// Whether the text holds a character other than blanks and tabs.
bool kvutStrValid(const wchar_t* text);
// The extension of the path's last part, from its last '.'; the
// terminator when it has none (a name that starts with '.' included), null
// for a null path.
const wchar_t* kvutPathFindExtension(const wchar_t* path);
// Whether the two paths name the same file: their full paths ("." and
// ".." resolved, relative ones from the current folder) match without
// regard to case or to the kind of separator. False when either is null
// or empty.
bool kvutPathIsSame(const wchar_t* path1, const wchar_t* path2);
