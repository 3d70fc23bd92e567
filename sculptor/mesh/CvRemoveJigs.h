#pragma once
// CVREMOVE's drags: the control vertex of a spline, or the row of a NURBS
// surface's net, that a click takes out, marked under the cursor.
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>

class CKvCvaddSplineJigEnt;
class CKvCvaddSurfaceJigEnt;
class OdDb3dPolyline;
class OdDbNurbSurface;
class OdDbSpline;

#pragma GCC visibility push(hidden)

class CJwCvRemoveSplineJig : public Jw3DJigBase {
 public:
  CJwCvRemoveSplineJig() = default;
  ~CJwCvRemoveSplineJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // RTNORM after a removal, the message of too few vertices or a cancel;
  // RTERROR when the spline cannot be opened or the vertex not found or removed.
  int run(const OdDbObjectId& target, bool convertedCurve);
  // The control-polygon points of the curve point Q: by length (P, whose
  // success is the result) and towards the curvature centre (C, else P).
  bool locateVertex(const OdGePoint3d& q, OdGePoint3d& p, OdGePoint3d& c) const;
  // The control vertex the two points name, -1 for none.
  int chooseVertex(const OdGePoint3d& p, const OdGePoint3d& c) const;

 private:
  void closeSpline();

  int m_mode = 0;
  CKvCvaddSplineJigEnt* m_preview = nullptr;
  OdGePoint3d m_sampled;
  OdDb3dPolyline* m_polygon = nullptr;
  OdDbObjectId m_target;
  OdDbSpline* m_spline = nullptr;
  bool m_convertedCurve = false;
};

class CJwCvRemoveSurfaceJig : public Jw3DJigBase {
 public:
  CJwCvRemoveSurfaceJig() = default;
  ~CJwCvRemoveSurfaceJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // RTNORM unless the surface cannot be read (RTERROR).
  int run(const OdDbObjectId& target);

 private:
  void closeSurface();
  void rebuildRows();

  int m_mode = 0;
  bool m_direction = true;  // true: rows along U, taken out by their V index
  CKvCvaddSurfaceJigEnt* m_preview = nullptr;
  OdGePoint3d m_sampled;
  OdDbObjectId m_target;
  OdDbNurbSurface* m_surface = nullptr;
  OdArray<OdDbSpline*> m_splines;
  OdArray<OdDb3dPolyline*> m_polygons;
};

// Control vertex b of the spline taken out with one knot (and one degree
// when too few vertices would be left); RTNORM, or RTERROR with the spline unchanged.
int removeControlVertex(OdDbSpline* spline, int b);
// Row k of the surface's net taken out: by its V index for direction true.
void removeRow(const OdDbObjectId& target, bool direction, int k);

#pragma GCC visibility pop
