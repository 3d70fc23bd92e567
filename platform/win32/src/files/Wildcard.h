#pragma once
// Windows' file name wildcards.
#include <string_view>

namespace zwin32 {

// '*' any run of characters, '?' any one, compared without regard to case.
// As on Windows, a pattern ending in ".*" also matches names without that
// extension ("*.*" matches every name) and one ending in "." matches names
// without any dot.
bool matchesWildcard(std::wstring_view pattern, std::wstring_view name);

}  // namespace zwin32
