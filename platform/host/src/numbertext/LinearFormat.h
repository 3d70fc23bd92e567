#pragma once
// Lengths as text in the five linear unit modes (kvdbRToS).
#include "NumberStyle.h"

#include <optional>
#include <string>

namespace zarn::host {

// Nothing for a value that is not finite or a precision the mode does not
// take.
std::optional<std::wstring> formatLinear(double value, const LinearStyle& style);

}  // namespace zarn::host
