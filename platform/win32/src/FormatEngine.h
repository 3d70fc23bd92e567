#pragma once
// The one formatter behind every wide printf-style function of the stand-in.
#include <cstdarg>
#include <string>

namespace zwin32 {

// Appends the text to out. False when the format holds a conversion the
// Windows run time rejects; out then holds the text up to that point.
bool formatWide(std::wstring& out, const wchar_t* format, va_list args);

}  // namespace zwin32
