#pragma once
// Static helpers that the 3D commands share: heights measured from the
// cursor in a 3D view, projections onto base planes, ortho and polar
// tracking switched off around a drag, the history settings of new solids,
// bounding boxes, the lock and working-set test, closing or deleting an
// entity, expression input, the mesh smoothness limit and a registry
// setting under the current profile.
//
// Points and vectors are WCS unless said otherwise; the view direction is
// VIEWDIR turned into WCS, the UCS axes those of the current UCS. Unreadable
// system variables fall back to the defaults given per function.
#include <spacekit/SpacekitApi.h>

#include <mfc/CString.h>
#include <mfc/RegKey.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <win32/Types.h>

class OdDbEntity;

class SPACEKIT_API CJwThrDimenComnFun {
 public:
  CJwThrDimenComnFun() {}
  ~CJwThrDimenComnFun() {}
  CJwThrDimenComnFun& operator=(const CJwThrDimenComnFun&) { return *this; }

  // Planes and projections.

  // Where the line through point along the view direction meets the plane
  // through base with that normal; point itself when they do not meet.
  static OdGePoint3d getPtInBasePlane(OdGePoint3d base, OdGeVector3d normal, const OdGePoint3d& point);
  // The same with the UCS Z axis as normal.
  static OdGePoint3d getPtInBasePtPlane(const OdGePoint3d& base, const OdGePoint3d& point);
  // point projected along normal onto the plane through base.
  static OdGePoint3d getPrjInBasePlane(OdGePoint3d base, OdGeVector3d normal, const OdGePoint3d& point);
  // point projected along UCS Z onto the plane of base; in a front or side
  // view (view direction along UCS X or Y) (point.x, point.y, base.z).
  static OdGePoint3d getPrjInXYPlane(OdGePoint3d base, OdGePoint3d point);

  // Heights.

  // Height of the cursor point above base along UCS Z, measured in the
  // vertical plane through base that faces the viewer.
  static double getBoxHeight(OdGePoint3d base, OdGePoint3d point);
  // The same with normal in place of UCS Z.
  static double getHeightBasePlan(OdGePoint3d base, OdGeVector3d normal, OdGePoint3d point);
  // Plan view: VIEWDIR readable and parallel to UCS Z.
  static bool isViewdirParallelUcsZ();
  // Plan view: the distance of the points; points at different UCS heights:
  // the signed difference of their UCS Z; else getBoxHeight.
  static double calculateHeight(OdGePoint3d base, OdGePoint3d point);
  // Plan view: the distance of the points; points at different UCS heights:
  // the distance of point from the plane of base and planeNormal; else
  // getHeightBasePlan with viewNormal.
  static double calculateHeightBasePlan(OdGePoint3d base, OdGeVector3d planeNormal, OdGeVector3d viewNormal,
                                        OdGePoint3d point);

  // Distances and the UCS.

  // a - b along the UCS X and Y axes.
  static void calXYAxisLength(const OdGePoint3d& a, const OdGePoint3d& b, double& x, double& y);
  // Unsigned distance of point from the plane through base perpendicular to UCS Z.
  static double calDistanceToXYPlane(const OdGePoint3d& point, const OdGePoint3d& base);
  // Unsigned distance of point from the plane through base with that normal.
  static double calDistanceToPlane(const OdGePoint3d& point, const OdGePoint3d& base, OdGeVector3d normal);
  // Whether the three points lie on one line, within the global tolerance.
  static bool isOnTheSamelineOf3p(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c);
  static void getUcsPosAndDir(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z);
  // Whether the editor's last input point came from an object snap; the
  // point is not consulted, so ask right after the input in question.
  static bool isPointFromSnap(const OdGePoint3d& point);

  // Drag aids: closeOrthoOrSnap switches off ortho (answers 1) or else polar
  // tracking (answers 8), or nothing (0); resumeOrthoOrSnap takes that
  // answer and switches the same aid back on.
  static int closeOrthoOrSnap();
  static int resumeOrthoOrSnap(int code);

  // Entities.

  // For a solid: records its creation history exactly when SOLIDHIST is 1
  // and shows it exactly when SHOWHIST is 2. Anything else is left alone.
  static void setSoildHistory(OdDbEntity*& entity);
  // Geometric extents. An entity without extents gives min (1e20, 1e20,
  // 1e20) and max (-1e20, -1e20, -1e20), still true; false for a null
  // entity, a null id or one that does not open.
  static bool getBoundBox(OdDbEntity*& entity, OdGePoint3d& min, OdGePoint3d& max);
  static bool getBoundBox(const OdDbObjectId& id, OdGePoint3d& min, OdGePoint3d& max);
  // False, with a message, for an object on a locked layer or outside the
  // working set of a reference edit.
  static bool isObjectCouldGetInfo(const OdDbObjectId& id);
  // Closes an entity held by a database (erasing it first when asked) or
  // deletes one that never was; the pointer is null afterwards.
  static void deleteOrCloseEntity(OdDbEntity*& entity, bool erase);

  // Input and limits.

  // Asks for an expression until the calculator gives a distance (5100,
  // value set), the answer is empty (5000) or the input ends otherwise
  // (its status); -5001 without the calculator.
  static int calExpress(double& value);
  // Whether level lies in 0..SMOOTHMESHMAXLEV; a message when not and asked to.
  static bool isRightMeshSmoothLevel(short level, bool report);

  // Registry; Win32 status, outputs untouched on failure.

  // "<product key>\Profiles\<current profile>".
  static int GetCurrentRegistryPath(CString& path);
  // The DWORD value of HKEY_CURRENT_USER\keyPath.
  static int ReadCurSetupParamFromReg(CString keyPath, CString valueName, DWORD& value);
  // Writes 1 (value 1) or 0 (anything else) as a DWORD, making the key when missing.
  static int WriteCurSetupParamToReg(CRegKey key, CString keyPath, CString valueName, int value);
};
