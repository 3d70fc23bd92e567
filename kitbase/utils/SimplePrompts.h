#pragma once
// Small prompts on the host's command line and what goes with them: an
// angle, a point at a distance along a direction, a yes-or-no question,
// ending a running LISP expression after rejected input, and a dump of a
// result-buffer list.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/ResBuf.h>

namespace jwutads {

// An angle through the host's kvedGetRawAngle, without a base point; the
// prompt is cut to 259 characters. The host's code; with keywords, a
// keyword answer comes back as RTKWORD.
KITBASE_API int getAngle(const wchar_t* prompt, double& radians);
KITBASE_API int getAngle(const wchar_t* prompt, const wchar_t* keywords, double& radians);

// The point at the distance from base toward the second point (three
// doubles each); a null base means LASTPOINT. RTNORM; RTERROR for a null
// target or result, an unreadable LASTPOINT or coinciding points (no
// direction), when the result is left as it was.
KITBASE_API int kvedDist2Point(double distance, const double* base, const double* toward, double* result);
// The distance typed in the drawing's units (the host's kvdbDisToF, whose
// failure code is returned).
KITBASE_API int kvedDist2Point(const wchar_t* distance, const double* base, const double* toward,
                               double* result);

// Asks a yes-or-no question. With promptAsIs zero the prompt becomes
// "<prompt>[是(Y)/否(N)] <Y>: " with the current answer as the default
// (cut to 127 characters either way). Enter keeps the answer (RTNORM);
// "Yes" and "No" set it to 1 or 0; other input says so, ends a running
// LISP expression, and then fails with RTERROR (failOnInvalid non-zero) or
// asks again. Cancel and other codes of the host come back as they are.
KITBASE_API int kvedGetYesOrNoString(const wchar_t* prompt, int& answer, int promptAsIs, int failOnInvalid);

// Prints the list on the command line, one element a line, indented by a
// tab for each open list.
KITBASE_API void writeResbuf(const resbuf* list);

}  // namespace jwutads

// Ends a running LISP expression after rejected input: when CMDACTIVE
// reads as a short with bit 0x20 (LISP active), the host's
// kvedEatCommandThroat and its code; otherwise RTERROR and nothing changes.
// The argument is not used.
KITBASE_API int kvedTerminalLsp(int unused);
