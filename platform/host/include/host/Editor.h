#pragma once
// The host editor's prompts, answered from the scripted input
// (host/EditorInput.h). Each prints its prompt on the command line, echoes
// the answer after it and returns a status code:
//   RTNORM   a value (or, for kvedGetKword, a keyword)
//   RTNONE   Enter, where empty input is allowed
//   RTKWORD  a keyword or, with bit 128, other input; kvedGetInput reads it
//   RTCAN    the input ran out
//   RTERROR  a bad argument
// Input that the prompt cannot take, or that the input bits refuse, prints
// a message and asks again, as the CAD host does.
//
// Points are three doubles (x, y, z). Angles are in radians; typed angles
// are in the drawing's angular units (AUNITS), measured as the drawing
// measures them (ANGBASE, ANGDIR).
#include <host/StatusCodes.h>

#include <cstddef>

class OdDbEntity;
class OdDbObjectId;

// Input bits of kvedInitGet.
#define RSG_NONULL 0x0001    // no empty input
#define RSG_NOZERO 0x0002    // no zero
#define RSG_NONEG 0x0004     // no negative number
#define RSG_NOLIM 0x0008     // no limits check
#define RSG_GETZ 0x0010      // z of points
#define RSG_DASH 0x0020      // dashed rubber band
#define RSG_2D 0x0040        // distances in the XY plane
#define RSG_OTHER 0x0080     // other input accepted, returned as RTKWORD

// The input bits and keyword list of the next prompt only ("Local1 Local2
// _Global1 Global2"; capitals mark the abbreviation). Returns RTNORM.
int kvedInitGet(int flags, const wchar_t* keywords);

// A text. With cronly non-zero the text may hold spaces (it takes the rest
// of the input line); otherwise a space ends it. Enter gives RTNORM with an
// empty text, unless bit 1 refuses it. `size` counts the terminator; a
// longer answer is refused and asked again.
int kvedGetString(int cronly, const wchar_t* prompt, wchar_t* result, size_t size);
int kvedGetString(int cronly, const wchar_t* prompt, wchar_t* result);   // 2049 characters

// A text of any length up to `size` characters (terminator counted), as
// kvedGetString reads it: with cronly non-zero spaces are part of it.
int kvedGetFullString(int cronly, const wchar_t* prompt, wchar_t* result, int size);

// A keyword of kvedInitGet's list, as its global name; with bit 128 any
// other text as typed.
int kvedGetKword(const wchar_t* prompt, wchar_t* result, size_t size);
int kvedGetKword(const wchar_t* prompt, wchar_t* result);   // 132 characters

// After RTKWORD: the keyword (global name) or the other input. RTERROR when
// the last prompt gave no keyword, or the text does not fit.
int kvedGetInput(wchar_t* result, size_t size);
int kvedGetInput(wchar_t* result);   // 132 characters

// A point: "x,y[,z]", "@dx,dy[,dz]", "@", "d<a", "@d<a". The base point
// (null for none) draws the rubber band; LASTPOINT becomes the point.
int kvedGetPoint(const double* base, const wchar_t* prompt, double* result);
// The other corner of a rectangle from base (required).
int kvedGetCorner(const double* base, const wchar_t* prompt, double* result);

// A point prompt that, in mode 2 (an object snap pick), also picks the
// entity under the pick box at the point, as a selection pick does: *id is
// its id and *entity a new copy of it, outside the database, that the
// caller deletes. *flags is 1 when an entity was picked, else 0. A point
// that picks nothing in mode 2 gives RTREJ (with the point, a null id and
// entity). Other modes are kvedGetPoint's; kvedInitGet's bits apply. The
// point is UCS; id, entity and flags may be null when not wanted.
int kvedGetPointEx(int mode, const double* base, const wchar_t* prompt, double* point, int* flags,
                   OdDbObjectId* id, OdDbEntity** entity);

int kvedGetReal(const wchar_t* prompt, double* result);
// A 16-bit integer, as the CAD host's integer prompt takes.
int kvedGetInt(const wchar_t* prompt, int* result);
// An integer from low to high; one outside asks again, or with bit 128
// comes back as other input (RTKWORD; kvedGetInput reads it). RTERROR for
// low above high.
int kvedGetIntInRange(const wchar_t* prompt, int low, int high, int* result);

// A distance typed as a number, or given by two points: from base, or a
// first and a second point when there is no base.
int kvedGetDist(const double* base, const wchar_t* prompt, double* result);

// An angle typed, or given by two points as with kvedGetDist. kvedGetAngle
// measures from ANGBASE counterclockwise; kvedGetOrient from east.
int kvedGetAngle(const double* base, const wchar_t* prompt, double* result);
int kvedGetOrient(const double* base, const wchar_t* prompt, double* result);
// An angle taken raw: a typed angle in the angular units (AUNITS) as it
// stands, without ANGBASE or ANGDIR and not folded into [0, 2 pi) (a typed
// -10 gives -10 degrees); two points give their direction from east
// counterclockwise, in (-pi, pi]. Otherwise as kvedGetOrient; logged under
// its own name.
int kvedGetRawAngle(const double* base, const wchar_t* prompt, double* result);

// The code of the LISP function being invoked; RTERROR when none is (the
// stand-in runs no LISP).
int kvedGetFunCode();

// Whether commands that programs and scripts run may show their dialogs:
// sets the flag and answers its previous value (0 when a session starts).
int kvedInitDialog(int flag);
