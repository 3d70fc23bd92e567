#pragma once
// PLANESURF: a planar surface dragged as a rectangle in the UCS plane of
// its first corner, or made from closed planar objects (regions, closed
// curves, loops of curves, 2D solids, traces, 3D faces).
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <host/Jig.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

class OdDbPlaneSurface;
class OdDbRegion;

#pragma GCC visibility push(hidden)

class CKvPlanesurfCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"PLANESURFCmd"; }
  int execute() override;

  int run();
  int promptFirstCorner(const OdArray<OdDbObjectId>& ids);
  int convertObjects(const OdArray<OdDbObjectId>& ids);
  int collectObjects(const OdArray<OdDbObjectId>& ids);
  int createSurfaces();
  int finishSurfaces();

  static bool isClosedCurve(const OdDbObjectId& id, bool& isCurve);
  static bool isPlanarProfile(const OdDbObjectId& id);
  static bool isConvertibleOutline(const OdDbObjectId& id);
  static OdDbObjectId surfaceFromRegion(OdDbRegion* region);

 private:
  bool m_fromProgram = false;
  OdArray<OdDbObjectId> m_regions;
  OdArray<OdDbObjectId> m_curves;
  OdArray<OdDbObjectId> m_outlines;
  OdArray<OdDbObjectId> m_created;
  OdArray<OdDbObjectId> m_sources;
  int m_failures = 0;
  short m_surfaceAssociativity = 0;
};

// The rectangle from the first corner to the pointer, with the surface
// itself as preview.
class CJwPlanesurfJig : public KvEdJig {
 public:
  explicit CJwPlanesurfJig(const OdGePoint3d& firstCorner);
  ~CJwPlanesurfJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  int getCorners(OdGePoint3d (&corners)[4]) const;
  int buildSurface();
  int checkCorner() const;
  // The surface, handed over (the jig no longer owns it).
  OdDbPlaneSurface* takeSurface();

 private:
  OdDbPlaneSurface* m_surface = nullptr;
  OdGePoint3d m_firstCorner;
  OdGePoint3d m_currentCorner;
};

#pragma GCC visibility pop
