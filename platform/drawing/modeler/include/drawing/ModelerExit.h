#pragma once
// The end of a process that made solids. Once the drawings are done with
// and the process only has to close them, the kernel's shapes of the bodies
// freed from then on are left to the process's end: their teardown frees
// memory only, one block at a time, walking every solid of the drawing
// cold. Builds with the address sanitizer ignore it, so that their leak
// checks still see every block freed; another leak checker run on zarn
// (valgrind's) finds those shapes lost.

// Turns it on for the rest of the process; zarn calls it when nothing but
// the closing of its session is left.
void oddbLeaveModelerShapesToExit();
