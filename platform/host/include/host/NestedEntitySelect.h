#pragma once
// One pick of an entity, also of one inside block references (nested).
#include <host/SelectionTypes.h>
#include <host/StatusCodes.h>

// Asks for a point with the prompt (kvedInitGet's bits and keywords apply),
// or, with pickFlag non-zero, takes `point` as the pick without asking, and
// picks the topmost entity within the pick box there, going into block
// references; "L" or "Last" (unless a keyword of the caller's) takes the
// last visible entity of the space, the point left as it was. RTNORM with:
//   entity      its name (the innermost entity for a nested pick; for a 2D
//               or 3D polyline that is not spline-fit, the vertex that
//               starts the segment picked);
//   point       the pick point, UCS;
//   xform       the transform from the entity's block to WCS, rows first
//               (identity for an entity of the current space);
//   containers  a new list the caller frees with odutRelRb: the block
//               references holding it as RTENAME, innermost first (null
//               for an entity of the current space); may be null when
//               not wanted.
// RTERROR when the point finds no entity (ERRNO 7); Enter sets ERRNO 52 and
// answers RTNONE, or RTERROR where kvedInitGet bit 1 forbids it;
// RTKWORD for a keyword or other input, RTCAN when the input runs out.
// Logged in zarnPromptLog as "kvedNEntSelP".
int kvedNEntSelP(const wchar_t* prompt, AdsName entity, double point[3], int pickFlag, double xform[4][4],
                 resbuf** containers);
