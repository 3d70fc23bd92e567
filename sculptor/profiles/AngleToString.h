#pragma once
// An angle as the host writes it in a unit mode (-1: the drawing's AUNITS,
// 0: decimal degrees ...), with the drawing's angular precision.

#pragma GCC visibility push(hidden)

// Into a buffer of at least 256 characters: RTNORM, or RTERROR (the buffer
// as it was) for a unit mode the host does not know.
int angleToString(int unitMode, double radians, wchar_t* buffer);

#pragma GCC visibility pop
