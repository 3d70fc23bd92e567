#pragma once
// Letter case and letters independent of the process locale, which the system switches
// at will: Unicode lower and upper case from the C.UTF-8 locale.
#include <string>
#include <string_view>

namespace zwin32 {

wchar_t lowerCase(wchar_t c);
wchar_t upperCase(wchar_t c);
// Unicode letters (Chinese ideographs among them) and digits.
bool isLetter(wchar_t c);
bool isLetterOrDigit(wchar_t c);
std::wstring lowerCase(std::wstring_view text);
bool equalsIgnoreCase(std::wstring_view a, std::wstring_view b);
// <0, 0, >0 comparing lower-cased characters, as _wcsicmp does.
int compareIgnoreCase(std::wstring_view a, std::wstring_view b);

}  // namespace zwin32
