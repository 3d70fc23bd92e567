#pragma once
// Object snaps of the editor's point input. The headless editor takes each
// point as typed: no point comes from an object snap.
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

// The snap modes, numbered as OSMODE's bits are listed.
enum KvEdOsnapMode {
    kOsnapNone = 0,
    kOsnapEnd = 1,
    kOsnapMid = 2,
    kOsnapCenter = 3,
    kOsnapNode = 4,
    kOsnapQuadrant = 5,
    kOsnapIntersection = 6,
    kOsnapInsertion = 7,
    kOsnapPerpendicular = 8,
    kOsnapTangent = 9,
    kOsnapNear = 10,
};

// Whether the last input point came from an object snap; when it did, the
// mode, the snapped point, the objects snapped to (with their containers,
// graphics markers and block transforms). False here, with the outputs
// set to nothing (kOsnapNone, empty arrays; the point left as it was).
bool kvedOsnapPointRef(KvEdOsnapMode& mode, OdGePoint3d& point, OdArray<OdDbObjectId>& objects,
                       OdArray<OdArray<OdDbObjectId>>& containers, OdArray<int>& gsMarkers,
                       OdArray<OdGeMatrix3d>& xforms);

// Snaps the point (UCS) to the object under it, as a point typed with an
// object-snap override would: `modes` lists snap modes by name, comma
// separated ("end", "mid", "cen", "nea"; the first three letters and
// case do not matter, so "ENDpoint,center" works). The object is the one
// the pick box around the point finds; of its snap points for the modes
// the nearest to the point is taken. RTNORM with `result` (UCS); RTERROR
// when nothing is there, the object has no such snap point, a mode is
// unknown, or an argument is null.
int kvedOsnap(const double point[3], const wchar_t* modes, double result[3]);
