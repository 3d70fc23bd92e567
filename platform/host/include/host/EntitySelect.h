#pragma once
// One pick of an entity of the current space.
#include <host/SelectionTypes.h>
#include <host/StatusCodes.h>

// Asks for a point with the prompt ("\nSelect object: " when null;
// kvedInitGet's bits and keywords apply) and picks the topmost entity of
// the current space within the pick box there. RTNORM with its name and
// the pick point (UCS); RTERROR with ERRNO 7 when the point finds no entity; Enter sets ERRNO
// 52 and answers RTNONE, or RTERROR where kvedInitGet bit 1 forbids it; RTKWORD for a keyword or other input, RTCAN when
// the input runs out. "L" or "Last" (unless a keyword of the caller's)
// picks the last visible entity of the space instead, the point (0,0,0).
// Logged in zarnPromptLog as "kvedEntSel".
int kvedEntSel(const wchar_t* prompt, AdsName entity, double point[3]);
