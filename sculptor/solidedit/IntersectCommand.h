#pragma once
// INTERSECT: the selected objects replaced by what they have in common:
// solids by their common volume, coplanar regions by their common area,
// surfaces by their common surface, and surfaces selected with solids or
// regions by what that surface shares with the solids' common volume or
// the regions' common area. Empty results are deleted with a message;
// surfaces that share nothing stay as they were.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbEntity.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

class OdDb3dSolid;
class OdDbSurface;

#pragma GCC visibility push(hidden)

class CJwIntersectCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"IntersectCmd"; }
  // 5100 on success; -5002 for a cancelled or too small selection and
  // when the surface path fails.
  int execute() override;

  // The surface the path carries along: one of the drawing (open), or a
  // temporary one that is deleted when let go.
  class Running {
   public:
    ~Running() { release(false); }
    OdDbSurface* get() const;
    void setDrawing(OdDbSurface* surface);
    void setTemporary(const OdDbEntityPtr& surface);
    // Closes (erasing when asked) one of the drawing, drops a temporary one.
    void release(bool erase);

   private:
    OdDbSurface* m_drawing = nullptr;
    OdDbEntityPtr m_temporary;
  };

 private:
  int select();
  void solidAndRegionPath();
  void intersectRegions();
  // Whether every pair of solids shares volume; kUnknown when no pair is
  // known to share nothing but one could not be checked (an object that
  // cannot be opened, a kernel failure, another modeler's solid).
  enum class Interference { kAll, kNotAll, kUnknown };
  Interference solidsInterference() const;
  bool allSolidsInterfere() const { return solidsInterference() == Interference::kAll; }
  // The solids intersected into the first, which stays open (null when it
  // cannot be opened); the others are erased as they go.
  OdDb3dSolid* intersectSolids();
  int surfacePath();
  // Intersects `running` with each surface after the first (withSurfaces)
  // or with each solid; true unless an operation fails. `single` tells
  // whether every step gave exactly one surface (then `running` holds it),
  // else `pieces` holds the last step's result.
  bool trial(Running& running, bool withSurfaces, bool& single, OdArray<OdDbEntityPtr>& pieces);
  enum class StepMode { kPosting, kKeeping };
  // The surfaces intersected in the drawing; kKeeping hands back the
  // result (a temporary surface, or the first surface still open), else null.
  void surfaceStep(StepMode mode, Running* kept);
  // `running` combined with the regions' common area: false when that
  // fails. `result` gets the surface made (null when there are other
  // pieces, left in `pieces`).
  bool combineWithRegions(Running& running, OdDbEntityPtr& result, OdArray<OdDbEntityPtr>& pieces);

  OdArray<OdDbObjectId> m_solids;
  OdArray<OdDbObjectId> m_regions;
  OdArray<OdDbObjectId> m_surfaces;
  OdArray<OdDbObjectId> m_meshes;
};

#pragma GCC visibility pop
