#pragma once
// Dragging a selection set: the host moves the pointer as the input says
// (host/Jig.h: points marked "~" are pointer moves, a plain point the pick) and
// asks the caller's sampler, at each position, for the transform of the
// set there.
#include <host/SelectionTypes.h>
#include <host/StatusCodes.h>

// The pointer position (WCS) and the drag transform, 16 doubles rows
// first, which the sampler fills. It answers RTNORM (the picture changed),
// RTNONE (no change) or anything else to end the drag cancelled.
typedef int (*KvDragSampler)(const double point[3], double transform[16]);

// kvedInitGet's bits and keywords apply (bit 1 refuses Enter, 128 accepts
// other text). RTNORM with the pick in `point` (WCS), RTKWORD for a
// keyword or other input (kvedGetInput reads it), RTNONE for Enter,
// RTCAN when the input runs out or the sampler cancels, RTERROR for a set
// name that is no live set. `cursor` changes only what a person would see.
// Logged in zarnPromptLog as the jig it runs ("KvEdJig::drag"); zarnLastDrag
// tells its samples.
int kvedDragGen(const AdsName ss, const wchar_t* prompt, int cursor, KvDragSampler sampler, double point[3]);
