#pragma once
// Paths as the command line shows them: in the form of the system zarn runs
// on. The host keeps paths in Windows form ("\home\ann\a.dxf", "C:\a.dxf");
// what it prints is shown with the system's own separators, whichever form
// the path came in.
#include <string>

namespace zarn::host {

// The text with every full Windows-form path in it written in the native
// form. A path is a backslash (or a drive, "C:\") at the start of a word
// whose first folder exists at the root of the file system; it runs to the
// end of the line or to a character no path holds ('<', '>', '"', '|').
std::wstring withNativePaths(const std::wstring& text);

}  // namespace zarn::host
