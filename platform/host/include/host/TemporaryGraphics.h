#pragma once
// Temporary vectors drawn over the drawing, gone with the next redraw. The
// headless host shows nothing: it keeps them for tests.
#include <host/SelectionTypes.h>
#include <host/StatusCodes.h>

#include <drawing/ResBuf.h>

#include <vector>

// A vector from `from` to `to` (UCS) in the colour (an ACI number; -1
// draws in the inverse of what lies beneath), highlighted when highlight
// is non-zero. RTNORM; RTERROR for a null point.
int kvedGrDraw(const double from[3], const double to[3], int colour, int highlight);

// Vectors from a list: an RTSHORT colour (as kvedGrDraw's; a negative one
// draws highlighted in its absolute value) followed by pairs of points
// (RTPOINT or RT3DPOINT, UCS), each pair a vector in that colour, until the
// next colour. The points go through the matrix first (rows, null for
// none). RTNORM; RTERROR for a point without its partner or another type
// in the list (nothing is drawn then).
int kvedGrVecs(const resbuf* list, const double matrix[4][4]);

// Redraws the entity in the mode (1 redraw, 2 undraw, 3 highlight, 4
// unhighlight), or with a null or empty name the whole drawing, which
// takes the temporary vectors away. RTNORM; RTERROR for another mode.
int kvedRedraw(const AdsName entity, int mode);

struct ZarnTemporaryVector {
    double from[3];
    double to[3];
    int colour;
    int highlight;
};

// The temporary vectors on the screen now, oldest first.
const std::vector<ZarnTemporaryVector>& zarnTemporaryVectors();
// Every vector drawn since the start (or the last clear), also those a
// redraw took away.
const std::vector<ZarnTemporaryVector>& zarnTemporaryVectorLog();
void zarnClearTemporaryVectors();
// Whole-drawing redraws asked for since the last clear.
int zarnRedrawCount();
