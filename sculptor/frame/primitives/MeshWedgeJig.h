#pragma once
// The MESH command's wedge: WEDGE's jig in mesh mode, its preview and its
// result a mesh of the DIVMESHWEDGE* divisions. A length or cube edge
// dragged off the UCS X axis turns the mesh about the UCS Z axis through
// the wedge's base point.
#include <sculptor/frame/primitives/WedgeJig.h>

#include <drawing/GeMatrix3d.h>

class OdDbSubDMesh;

#pragma GCC visibility push(hidden)

class CJwMeshWedgeJig : public CJwWedgeJig {
 public:
  CJwMeshWedgeJig();
  // Closes a posted mesh, deletes one never posted.
  ~CJwMeshWedgeJig() override;

  bool update() override;
  OdDbEntity* entity() const override;
  // Reads the remembered smoothness, makes the mesh and reads the
  // remembered sizes.
  int prepare() override;
  // The mesh at the remembered smoothness, appended; RTERROR with nothing
  // posted for a smoothness the level check refuses (it says why).
  int postWedge() override;

 private:
  // The mesh of the jig's sizes at the level, placed (and turned).
  bool buildMesh(int level);
  // The turn about the UCS Z axis through the base point towards the
  // point that fixes the length.
  OdGeMatrix3d turnTowards(const OdGePoint3d& lengthPoint) const;

  OdDbSubDMesh* m_mesh = nullptr;
  double m_smoothness = 0.0;
  bool m_rotated = false;
  OdGeMatrix3d m_rotation;
};

#pragma GCC visibility pop
