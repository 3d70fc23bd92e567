#pragma once
// Typed lengths in a linear unit mode (kvdbDisToF).
#include "NumberStyle.h"

#include <optional>
#include <string_view>

namespace zarn::host {

// Every mode takes decimal and scientific numbers, fractions and mixed
// numbers; engineering and architectural take feet and inches too.
// Nothing for text that is none of these.
std::optional<double> parseLinear(std::wstring_view text, LinearUnit unit);

}  // namespace zarn::host
