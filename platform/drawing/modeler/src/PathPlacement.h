#pragma once
// Where a path goes when it is moved to the profile it sweeps.
#include "Profile.h"

#include <gp_Pnt.hxx>

namespace zmod {

// Whether the point lies on the profile: on its faces (a closed flat
// profile) or its curve. A path that starts there already touches the
// profile and stays where it is; a wall's section is drawn on its path.
bool touchesProfile(const Profile& profile, const gp_Pnt& point);

}  // namespace zmod
