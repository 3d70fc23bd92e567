#pragma once
// The values of extended data that transforms move, as the tests of
// extended data through transforms give and read them: the application
// "ZARNTEST" with a plain point (1010), a world position (1011), a
// displacement (1012), a direction (1013), a distance (1041) and a scale
// factor (1042).
#include <drawing/DbObject.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <cmath>
#include <cstdio>
#include <ostream>

struct MovedData {
  OdGePoint3d plain, position;
  OdGeVector3d displacement, direction;
  double distance = 0, scale = 0;
};

// What a line (1,2,0)-(5,2,0) carries before any transform.
inline const MovedData kMovedDataFixture{{1, 2, 0}, {1, 2, 0}, {1, 0, 0}, {0, 1, 0}, 2, 3};

// The fixture's data as a chain for setXData (ZARNTEST registered); the
// caller frees it.
inline resbuf* movedDataChain() {
  const MovedData& d = kMovedDataFixture;
  const double plain[3] = {d.plain.x, d.plain.y, d.plain.z};
  const double position[3] = {d.position.x, d.position.y, d.position.z};
  const double displacement[3] = {d.displacement.x, d.displacement.y, d.displacement.z};
  const double direction[3] = {d.direction.x, d.direction.y, d.direction.z};
  return odutBuildList(1001, L"ZARNTEST", 1010, plain, 1011, position, 1012, displacement, 1013, direction, 1041,
                       d.distance, 1042, d.scale, 0);
}

// The object's ZARNTEST data (open for read).
inline MovedData movedDataOf(const OdDbObject* object) {
  MovedData data;
  resbuf* chain = object->xData(L"ZARNTEST");
  for (const resbuf* item = chain; item; item = item->rbnext) {
    const double* v = item->resval.rpoint;
    switch (item->restype) {
      case 1010: data.plain.set(v[0], v[1], v[2]); break;
      case 1011: data.position.set(v[0], v[1], v[2]); break;
      case 1012: data.displacement.set(v[0], v[1], v[2]); break;
      case 1013: data.direction.set(v[0], v[1], v[2]); break;
      case 1041: data.distance = item->resval.rreal; break;
      case 1042: data.scale = item->resval.rreal; break;
      default: break;
    }
  }
  odutRelRb(chain);
  return data;
}

inline bool operator==(const MovedData& a, const MovedData& b) {
  const OdGeTol tol(1e-9);
  return a.plain.isEqualTo(b.plain, tol) && a.position.isEqualTo(b.position, tol) &&
         a.displacement.isEqualTo(b.displacement, tol) && a.direction.isEqualTo(b.direction, tol) &&
         std::abs(a.distance - b.distance) < 1e-9 && std::abs(a.scale - b.scale) < 1e-9;
}

// For GoogleTest's messages.
inline void PrintTo(const MovedData& d, std::ostream* out) {
  char text[300];
  std::snprintf(text, sizeof text, "1010=%g,%g,%g 1011=%g,%g,%g 1012=%g,%g,%g 1013=%g,%g,%g 1041=%g 1042=%g",
                d.plain.x, d.plain.y, d.plain.z, d.position.x, d.position.y, d.position.z, d.displacement.x,
                d.displacement.y, d.displacement.z, d.direction.x, d.direction.y, d.direction.z, d.distance,
                d.scale);
  *out << text;
}
