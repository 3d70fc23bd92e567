#pragma once
// Commands run from inside another command, with their answers given.
#include <host/StatusCodes.h>
#include <drawing/ResBuf.h>

// Runs a command as if typed, with the answers given instead of the user's
// input: pairs of a type code and a value, ended by RTNONE (or 0):
//   RTSTR (const wchar_t*)   the command name first, then texts and
//                            keywords ("" is Enter)
//   RTSHORT, RTLONG (int)    integers
//   RTREAL (double)          numbers
//   RTPOINT, RT3DPOINT (const double*)   points, UCS
// The command ends when its answers are used up (a prompt left waiting is
// cancelled); the caller's input is untouched. With CMDECHO 0 it shows
// nothing on the command line. RTNORM once the command ran; RTERROR for
// no command name, a type it cannot read, or an unknown command.
int kvedCommand(int type, ...);
// The same with the pairs as a result-buffer list, which may also hold
// RTPICKS (a selection set): it answers a selection prompt as the previous
// set ("P"), so an "" after it ends the selection.
int kvedCommandS(const resbuf* list);
