#pragma once
// Entities made from their descriptions: DXF group lists as the host's
// programming interface hands them over.
#include <host/StatusCodes.h>

#include <drawing/ResBuf.h>

// Makes what the list describes (group 0 first) in the current document:
//   LINE       10 start, 11 end (WCS); 210 normal
//   POINT      10 position (WCS); 50 ECS rotation (radians); 210 normal
//   CIRCLE     10 centre (ECS of the normal), 40 radius; 210 normal
//   ARC        as CIRCLE, with 50 and 51 the start and end angles (radians)
//   TRACE, SOLID  10 to 13 the corners (ECS); 210 normal
//   3DFACE     10 to 13 the corners (WCS); 70 the invisible edges, bit i
//              for the edge from corner i
//   LWPOLYLINE 90 the number of vertices, 70 closed (bit 1), 210 normal,
//              then per vertex 10 (ECS; the first one's z is the elevation),
//              40 start width, 41 end width and 42 bulge, each optional
//              after its 10; 43 a constant width
//   LAYER      2 a name no layer has yet, 62 colour (negative: off),
//              6 an existing linetype
// An entity goes to the current space, on layer 8 and in colour 62 when
// given, otherwise with the drawing's current properties; a missing normal
// is the world's z axis. RTNORM when it was made; RTERROR and nothing made
// for no document, an unknown type, a missing or ill-typed group, a number
// that is not finite, a zero radius or normal, a negative width, vertices
// that do not match group 90, an unknown layer or linetype, or a layer name
// that is taken or invalid.
int kvdbEntMake(const resbuf* description);
