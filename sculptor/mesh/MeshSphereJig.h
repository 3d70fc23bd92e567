#pragma once
// The MESH command's sphere: SPHERE's jig with a mesh of the
// DIVMESHSPHERE* divisions as its preview and result. A radius of zero
// hides the preview.
#include <sculptor/frame/primitives/SphereJig.h>

class OdDbSubDMesh;

#pragma GCC visibility push(hidden)

class CJwMeshSphereJig : public CJwSphereJig {
 public:
  CJwMeshSphereJig() = default;
  // Closes a posted mesh, deletes one never posted.
  ~CJwMeshSphereJig() override;

  bool update() override;
  OdDbEntity* entity() const override;
  // The mesh at the smoothness level, appended; the null id without a
  // mesh or for a level the level check refuses (it says why).
  OdDbObjectId postSphere() override;

  // False when there is no memory for it.
  bool createMesh();
  void setSmoothness(double level) { m_smoothness = level; }

 private:
  OdDbSubDMesh* m_mesh = nullptr;
  double m_smoothness = 0.0;
};

#pragma GCC visibility pop
