#pragma once
// Text of a double as the Windows C run time prints it, without sign or padding.
#include <string>

namespace zwin32 {

// conversion is one of e E f F g G a A; precision < 0 means the default.
// alternate is the '#' flag. The sign is the caller's (std::signbit).
std::string floatText(double value, char conversion, int precision, bool alternate);

}  // namespace zwin32
