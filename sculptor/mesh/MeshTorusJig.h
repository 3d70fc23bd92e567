#pragma once
// The MESH command's torus: TORUS's jig, its circle preview first, then a
// mesh of the DIVMESHTORUS* divisions as the preview and the result.
#include <sculptor/frame/primitives/TorusJig.h>

class OdDbSubDMesh;

#pragma GCC visibility push(hidden)

class CJwMeshTorusJig : public CJwToruscmdJig {
 public:
  CJwMeshTorusJig() = default;
  // Closes a posted mesh, deletes one never posted.
  ~CJwMeshTorusJig() override;

  bool update() override;
  OdDbEntity* entity() const override;
  // The mesh at the remembered smoothness (read again), appended: RTNORM;
  // RTERROR with nothing posted for a level the level check refuses (it
  // says why) or a torus no mesh can be made of.
  int postTorus() override;
  // The circle goes, the mesh comes; whether it exists.
  bool switchToSolidPreview() override;
  // Moves the entity into the torus frame.
  void placeEntity(OdDbEntity* entity) override;

  void setSmoothness(double level) { m_smoothness = level; }
  // Whether a torus was asked to be posted and none was.
  bool failed() const { return m_failed; }

 private:
  bool buildMesh(int level);

  OdDbSubDMesh* m_mesh = nullptr;
  double m_smoothness = 0.0;
  bool m_failed = false;
};

#pragma GCC visibility pop
