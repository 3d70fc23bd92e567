#pragma once
// Angles as text in the five angle unit modes (kvdbAngToS). The angle is
// taken as it is given, turned into [0, 2 pi): ANGBASE and ANGDIR are the
// caller's business.
#include "NumberStyle.h"

#include <optional>
#include <string>

namespace zarn::host {

// Nothing for an angle that is not finite or a precision the mode does not
// take.
std::optional<std::wstring> formatAngle(double radians, const AngleStyle& style);

}  // namespace zarn::host
