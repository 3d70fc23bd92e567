#pragma once
// The faces of a solid, surface or region as a mesh: vertices (shared
// corners merged) and faces as count-prefixed lists of vertex indexes,
// each face running counterclockwise seen from outside.
#include <drawing/DbEntity.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>

struct MeshFaceterSettings {
  // Zero everywhere asks for the library's own choice: a deviation of a
  // thousandth of the object's size and half a radian between normals.
  double faceterDevSurface = 0.0;
  double faceterDevNormal = 0.0;
  double faceterGridRatio = 0.0;
  double faceterMaxEdgeLength = 0.0;
  OdUInt16 faceterMaxGrid = 0;
  OdUInt16 faceterMinUGrid = 0;
  OdUInt16 faceterMinVGrid = 0;
  OdInt16 faceterMeshType = 0;
};

// eInvalidInput for a null object or a null body, eNotApplicable for an
// entity that is no solid, surface or region, eGeneralModelingFailure
// when the faces cannot be meshed. The lists are cleared first.
OdResult oddbGetObjectMesh(const OdDbEntity* object, const MeshFaceterSettings* settings,
                           OdGePoint3dArray& vertices, OdArray<OdInt32>& faces);
