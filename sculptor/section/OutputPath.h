#pragma once
// The check of an output drawing file's path that FLATSHOT's and the
// section block's dialogs make before they write: a name and a folder that
// exists, no invalid characters, not a drawing open in the host, and a
// file that exists only replaced when the user agrees. A path typed with a
// leading backslash and no drive gets the current directory's drive. A
// slash separates folders as a backslash does: it is how paths are typed
// and shown here.
#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

// True when the path may be written; path becomes the completed one.
// With messages false nothing is shown (and an existing file passes).
bool validateOutputPath(CString& path, bool messages = true);

// The position of the path's last backslash or slash; -1 when it has none.
int lastPathSeparator(const CString& path);

#pragma GCC visibility pop
