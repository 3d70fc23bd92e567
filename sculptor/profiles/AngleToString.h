#pragma once
// An angle as the host writes it in a unit mode of its own choosing (0:
// decimal degrees), with the drawing's angular precision.

#pragma GCC visibility push(hidden)

// Into a buffer of 256 characters.
void angleToString(int unitMode, double radians, wchar_t* buffer);

#pragma GCC visibility pop
