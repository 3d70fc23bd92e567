#pragma once
// Windows finds a file whatever the letter case its name is written in;
// Linux does not. This lookup gives a path the spelling it has on disk.
#include <string>

namespace zwin32 {

// The path itself when it exists as written (no folder is read then);
// otherwise each part that does not exist as written becomes the entry of
// its folder that differs from it only in letter case (of several, the
// first in byte order). From the first part found in no case on, the rest
// is kept as written, so a new file gets its name as given in the folder
// as found.
std::string withLetterCaseOnDisk(const std::string& nativePath);

}  // namespace zwin32
