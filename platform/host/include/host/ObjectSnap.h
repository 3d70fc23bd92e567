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
