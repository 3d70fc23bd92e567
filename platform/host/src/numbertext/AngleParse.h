#pragma once
// Typed angles in an angle unit mode (kvdbAngToF and its kin).
#include "NumberStyle.h"

#include <optional>
#include <string_view>

namespace zarn::host {

struct TypedAngle {
    double radians = 0.0;
    // A bearing ("N45dE", "W") names a direction, measured here from east
    // counterclockwise, rather than an angle from ANGBASE.
    bool bearing = false;
};

// Every mode takes numbers in its own unit (degrees in modes 0, 1 and 4),
// degrees-minutes-seconds ("45d30'15\""), grads ("50g"), radians ("0.785r")
// and bearings. Nothing for text that is none of these. Angles are not
// turned into a full turn.
std::optional<TypedAngle> parseAngle(std::wstring_view text, AngleUnit unit);

}  // namespace zarn::host
