// A subdivision mesh draws its faces, subdivided to its level, as a shell.
#include <drawing/DbSubDMesh.h>
#include <drawing/GiWorldDraw.h>

bool OdDbSubDMesh::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  // Shown at its smoothing level.
  if (getSubDividedVertices(vertices) != eOk || getSubDividedFaceArray(faces) != eOk || vertices.isEmpty() ||
      faces.isEmpty())
    return true;
  worldDraw->geometry().shell(static_cast<OdInt32>(vertices.length()), vertices.asArrayPtr(),
                              static_cast<OdInt32>(faces.length()), faces.asArrayPtr());
  return true;
}
