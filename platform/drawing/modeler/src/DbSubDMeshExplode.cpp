#include <drawing/DbSubDMesh.h>

#include <drawing/DbFace.h>

OdResult OdDbSubDMesh::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  if (getVertices(vertices) != eOk || getFaceArray(faces) != eOk || vertices.isEmpty() || faces.isEmpty())
    return eInvalidInput;
  OdRxObjectPtrArray made;
  for (unsigned at = 0; at < faces.length();) {
    const int corners = faces[at];
    if (corners < 3 || at + 1 + corners > faces.length())
      return eInvalidInput;
    for (int k = 0; k < corners; ++k) {
      if (faces[at + 1 + k] < 0 || static_cast<unsigned>(faces[at + 1 + k]) >= vertices.length())
        return eInvalidInput;
    }
    auto corner = [&](int k) { return vertices[static_cast<unsigned>(faces[at + 1 + k])]; };
    if (corners == 4) {
      OdDbFacePtr face = OdDbFace::createObject();
      for (int k = 0; k < 4; ++k)
        face->setVertexAt(static_cast<OdUInt16>(k), corner(k));
      face->setPropertiesFrom(this);
      made.append(face);
    } else {
      for (int k = 1; k + 1 < corners; ++k) {
        OdDbFacePtr face = OdDbFace::createObject();
        face->setVertexAt(0, corner(0));
        face->setVertexAt(1, corner(k));
        face->setVertexAt(2, corner(k + 1));
        face->setVertexAt(3, corner(k + 1));
        face->setPropertiesFrom(this);
        made.append(face);
      }
    }
    at += 1 + static_cast<unsigned>(corners);
  }
  for (const OdRxObjectPtr& piece : made)
    entitySet.append(piece);
  return eOk;
}
