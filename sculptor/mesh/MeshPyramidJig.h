#pragma once
// The MESH command's pyramid: the base centre (or one edge of the base),
// the number of sides (3 to 32), the base radius (circumscribed or
// inscribed), then the height, two points, an axis endpoint or a top
// radius, with a mesh of the DIVMESHPYR* divisions as the preview, posted
// at the remembered smoothness level. Each stage installs its own pair of
// sampling and updating operations.
#include <host/Jig.h>

#include <mfc/CString.h>
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>

#include <string>

class KvGlobalVarManager;
class OdDbSubDMesh;

#pragma GCC visibility push(hidden)

class CKvMeshPyramidJig : public KvEdJig {
 public:
  CKvMeshPyramidJig() = default;
  // Closes a posted mesh, deletes one never posted.
  ~CKvMeshPyramidJig() override;

  void addRef() override {}
  void release() override {}

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // RTNORM when a mesh was posted, else RTERROR.
  int run();

  // Where the remembered values live.
  virtual KvGlobalVarManager* sessionValues() const;

 private:
  typedef DragStatus (CKvMeshPyramidJig::*Sampler)();
  typedef bool (CKvMeshPyramidJig::*Updater)();
  enum HeightMode { kHeightMode = 1, kTwoPointMode = 2, kAxisEndMode = 3, kTopRadiusMode = 4 };

  int acquireBaseStart();
  int promptSides();
  int dragBaseRadius();
  int dragHeight();
  OdDbObjectId postMesh();

  DragStatus sampleRadius();
  bool updateRadius();
  DragStatus sampleEdgeEnd();
  bool updateEdge();
  DragStatus sampleHeight();
  bool updateHeight();
  DragStatus sampleTopRadius();
  bool updateTopRadius();
  DragStatus sampleTwoPoints();
  bool updateTwoPoints();
  DragStatus sampleAxisEnd();
  bool updateAxisEnd();

  void install(Sampler sampler, Updater updater);
  void setSides(short sides);
  // The pyramid of the current sizes at the level, in its own frame; false
  // when the radius is zero or the mesh refuses the sizes.
  bool buildPyramid(int level);
  // The prompt with the remembered value as its default, or ": ".
  std::wstring withDefault(const std::wstring& text, double value, bool has) const;
  // A point typed or picked the same as the last accepted one.
  bool sameAsLastAccepted(const OdGePoint3d& point) const;

  OdDbSubDMesh* m_mesh = nullptr;
  double m_smoothness = 0.0;
  OdGePoint3d m_firstPoint;
  bool m_centerMode = true;
  bool m_circumscribed = true;
  CString m_keywords;
  OdGeMatrix3d m_basePlacement;
  OdGeMatrix3d m_fullPlacement;
  double m_radius = 0.0;
  double m_topRadius = 0.0;
  double m_height = 0.0001;
  short m_sides = 4;
  OdGePoint3d m_twoPointFirst, m_twoPointSecond;
  bool m_twoPointFirstFixed = false;
  int m_heightMode = kHeightMode;
  double m_rememberedHeight = 0.0, m_rememberedRadius = 0.0, m_rememberedTopRadius = 0.0;
  bool m_hasRememberedHeight = false, m_hasRememberedRadius = false, m_hasRememberedTopRadius = false;
  Sampler m_sampler = nullptr;
  Updater m_updater = nullptr;
  OdGePoint3d m_edgeCenter;
  OdGePoint3d m_lastSampledPoint;
  OdGePoint3d m_lastAcceptedPoint;
  bool m_hasLastAccepted = false;
  double m_lastTopRadiusSample = 0.0;
  bool m_hasTopRadiusSample = false;
  double m_previousHeight = 0.0;
  double m_lastRadiusSample = 0.0;
  double m_halfAngle = 0.0;
  double m_edgeLength = 0.0;
  bool m_radiusTyped = false;
  bool m_rememberedRadiusUsed = false;
  bool m_recomputeHeight = false;
  bool m_pointGiven = false;
  // The last sampled point was picked in this height stage outside plan
  // view: only then may the final height be taken from it.
  bool m_heightPointPicked = false;
};

#pragma GCC visibility pop
