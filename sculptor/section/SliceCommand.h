#pragma once
// SLICE: solids and surfaces cut by a plane or by a surface. Solids cut by
// a plane keep the side the user points at, or both halves; every other
// cut asks which piece to keep, or keeps both. Meshes go through the mesh
// question first.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePlane.h>
#include <drawing/OdArray.h>

class OdDbSurface;

#pragma GCC visibility push(hidden)

class CJwSliceCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"SLICECMD"; }
  int execute() override;

  // Set by the keyword callback of the piece pick when "Both" is typed.
  bool keepBothPieces = false;

 private:
  struct Counts {
    int solidsMissed = 0;
    int surfacesMissed = 0;
    int solidsFailed = 0;
    int surfacesFailed = 0;
  };

  bool selectSliceObjects();
  int twoPointPlane(const OdGePoint3d& firstUcs, OdGePlane& plane);
  int threePointPlane(OdGePlane& plane);
  int zAxisPlane(OdGePlane& plane);
  int pointPlane(unsigned promptId, const wchar_t* promptDefault, const OdGeVector3d& normal, OdGePlane& plane);
  // RTNORM with the plane; RTNONE when the option ends without a cut.
  int objectPlane(OdGePlane& plane);
  int pickSurface(OdDbObjectId& surfaceId);

  int sliceWithPlane(const OdGePlane& plane);
  int sliceWithSurface(const OdDbObjectId& surfaceId);
  int cutSolidsWithPlane(OdGePlane plane, Counts& counts);
  int cutSurfacesWithPlane(const OdGePlane& plane, Counts& counts);
  int cutSolidsWithSurface(OdDbSurface* cutter, Counts& counts);
  int cutSurfacesWithSurface(const OdDbObjectId& cutterId, OdDbSurface* cutter, Counts& counts);
  // The pieces join the cut object's block; with two pieces the cut
  // object is erased. Then the user picks the piece to keep.
  int placePieces(OdDbEntity* cut, OdDbEntity* piece1, OdDbEntity* piece2);
  int pickPieceToKeep(const OdDbObjectId& a, const OdDbObjectId& b);
  void reportSlice(int solidsMissed, int surfacesMissed, int solidsFailed, int entitiesFailed) const;
  void noteObjectsNotCut(const Counts& counts) const;

  OdArray<OdDbObjectId> m_solidIds;
  OdArray<OdDbObjectId> m_surfaceIds;
};

#pragma GCC visibility pop
