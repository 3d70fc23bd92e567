#pragma once
// What users type at the editor's prompts, read in the drawing's units
// (LUNITS, AUNITS): the editor's input parsing calls these.
#include <cstddef>
#include <string>

namespace zarn::host {

bool readTypedDistance(const std::wstring& text, double& value);
// The coordinates of a point, each as readTypedDistance reads it, the
// units read once.
bool readTypedDistances(const std::wstring* texts, size_t count, double* values);

// The angle as the user measures it: from ANGBASE, in the ANGDIR sense. A
// bearing names a direction, so it gives the angle that reaches it.
bool readTypedAngle(const std::wstring& text, double& userAngle);

}  // namespace zarn::host
