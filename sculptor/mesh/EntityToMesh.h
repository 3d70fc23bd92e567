#pragma once
// Converters that turn one drawing entity into one new sub-D mesh: a solid
// that still records the primitive it was made as is rebuilt as the mesh
// primitive of its dimensions (divisions from the DIVMESH* variables) and
// placement; any other solid, surface, region, 3D face, polygon or polyface
// mesh or closed polyline is faceted.
#include <drawing/DbObjectId.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdString.h>

class OdDb3dSolid;
class OdDbEntity;

#pragma GCC visibility push(hidden)

// The history class of the primitive a solid was made as ("AcDbShBox",
// "AcDbShCylinder", ...), empty for a solid that is no primitive (any
// more) or for another entity.
OdString solidHistoryClassName(const OdDbEntity* entity);

class CKvEntityToMesh {
 public:
  CKvEntityToMesh() = default;
  CKvEntityToMesh(const CKvEntityToMesh&) = delete;
  CKvEntityToMesh& operator=(const CKvEntityToMesh&) = delete;
  // Deletes the mesh when it was not posted.
  virtual ~CKvEntityToMesh();
  // 5100, or -5001 when the mesh could not be made. The source is open.
  virtual int convert(OdDbEntity* source);

  bool createMesh(double level);
  int copyPropertiesFrom(const OdDbEntity* source);
  // Into the current space; the mesh is then no longer held. A null id
  // when there is nothing to post or the posting fails.
  OdDbObjectId postMesh();
  OdDbSubDMesh* mesh() const { return m_mesh; }

 protected:
  int level() const { return static_cast<int>(m_level); }
  // The faces of a solid, surface or region as the mesh's.
  int facet(const OdDbEntity* source);

  OdDbSubDMesh* m_mesh = nullptr;
  double m_level = 1.0;
};

class CKv3DSolidToMesh : public CKvEntityToMesh {
 public:
  int convert(OdDbEntity*) override { return 5100; }
  int transformMesh();

 protected:
  // The dimensions and placement the solid records; false (the
  // dimensions left at zero) when it is not this converter's primitive.
  bool readHistory(const OdDb3dSolid* solid, int kind);
  // readHistory, buildMesh, transformMesh, with the failure message. A
  // primitive whose record cannot be read is faceted instead.
  int convertPrimitive(OdDbEntity* source, int kind);
  virtual int buildMesh() = 0;
  virtual void afterPlacing() {}

  OdGeMatrix3d m_placement;
  double m_dims[4] = {0, 0, 0, 0};
};

#define SCULPTOR_PRIMITIVE_TO_MESH(Name)               \
  class Name : public CKv3DSolidToMesh {               \
   public:                                             \
    int convert(OdDbEntity* source) override;          \
                                                       \
   protected:                                          \
    int buildMesh() override;                          \
  };
SCULPTOR_PRIMITIVE_TO_MESH(CKvBoxToMesh)
SCULPTOR_PRIMITIVE_TO_MESH(CKvCylinderToMesh)
SCULPTOR_PRIMITIVE_TO_MESH(CKvConeToMesh)
SCULPTOR_PRIMITIVE_TO_MESH(CKvSphereToMesh)
SCULPTOR_PRIMITIVE_TO_MESH(CKvWedgeToMesh)
SCULPTOR_PRIMITIVE_TO_MESH(CKvTorusToMesh)
#undef SCULPTOR_PRIMITIVE_TO_MESH

class CKvPyramidToMesh : public CKv3DSolidToMesh {
 public:
  int convert(OdDbEntity* source) override;

 protected:
  int buildMesh() override;
  // A quarter turn's half about the placement's Z axis.
  void afterPlacing() override;
};

// Every convertible entity that is no primitive solid.
class CKvEntitySubDMesh : public CKvEntityToMesh {
 public:
  int convert(OdDbEntity* source) override;
  // The object's vertices and faces as the mesh's; a user break stops
  // reading a polygon or polyface mesh's vertices where it came. False
  // when the mesh takes none of it.
  bool meshFromObject(const OdDbEntity* object);
};

// A new converter for the entity, or null when it cannot be converted.
CKvEntityToMesh* newEntityToMesh(const OdDbEntity* entity);

#pragma GCC visibility pop
