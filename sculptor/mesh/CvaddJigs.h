#pragma once
// CVADD's drags: over a spline, the point under the cursor and the control
// vertex a click adds (or, in edit-point mode, only the point, where a knot
// goes in); over a NURBS surface, the row of control points a click adds
// or the knot line it puts in, in either direction of the net.
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <drawing/DbObjectId.h>
#include <drawing/GeDoubleArray.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>

class CKvCvaddSplineJigEnt;
class CKvCvaddSurfaceJigEnt;
class OdDb3dPolyline;
class OdDbNurbSurface;
class OdDbSpline;

#pragma GCC visibility push(hidden)

class CJwCvaddSplineJig : public Jw3DJigBase {
 public:
  CJwCvaddSplineJig() = default;
  ~CJwCvaddSplineJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // The drag and the insertion; RTNORM after an insertion or a cancel,
  // RTERROR when the spline cannot be read or the insertion is refused.
  int run(const OdDbObjectId& target, bool cvShownBefore);
  // Where on the control polygon the vertex for the curve point Q goes.
  bool computeNewVertex(const OdGePoint3d& q, OdGePoint3d& vertex) const;
  int commit(const OdGePoint3d& q, const OdGePoint3d& vertex);

 private:
  void closeSpline();

  int m_mode = 0;  // 0 control vertex, 1 edit point
  CKvCvaddSplineJigEnt* m_preview = nullptr;
  OdGePoint3d m_sampled;
  OdDb3dPolyline* m_polygon = nullptr;
  OdGePoint3dArray m_controlPoints;
  OdDbObjectId m_target;
  OdDbSpline* m_spline = nullptr;
};

class CJwCvaddSurfaceJig : public Jw3DJigBase {
 public:
  CJwCvaddSurfaceJig() = default;
  ~CJwCvaddSurfaceJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // The drag and the insertion; RTNORM whatever the insertion gave,
  // RTERROR when the surface cannot be read.
  int run(const OdDbObjectId& target, bool cvShownBefore);
  // The pending row for the surface point P, shown when preview.
  int computeRow(const OdGePoint3d& p, bool preview);
  void commit(const OdGePoint3d& p);

 private:
  void closeSurface();
  OdArray<OdDbSpline*>& rowSplines() { return m_direction ? m_splinesU : m_splinesV; }
  OdArray<OdDb3dPolyline*>& rowPolygons() { return m_direction ? m_polygonsU : m_polygonsV; }

  int m_mode = 0;            // 0 a row of control points, 1 a knot line
  bool m_direction = true;   // true: the row runs along U, put in at a V parameter
  CKvCvaddSurfaceJigEnt* m_preview = nullptr;
  OdGePoint3d m_sampled;
  OdDbObjectId m_target;
  OdDbNurbSurface* m_surface = nullptr;
  OdGePoint3dArray m_pendingRow;
  OdGeDoubleArray m_pendingWeights;
  OdGePoint3d m_firstRowPoint;
  OdArray<OdDbSpline*> m_splinesU, m_splinesV;
  OdArray<OdDb3dPolyline*> m_polygonsU, m_polygonsV;
};

// A control vertex put in after control point `after`, with a knot at the
// spline's parameter of Q (the new vertex takes its left neighbour's
// weight); RTNORM, or RTERROR with the spline unchanged.
int insertSplineControlVertex(OdDbSpline* spline, int after, const OdGePoint3d& vertex, const OdGePoint3d& q);

#pragma GCC visibility pop
