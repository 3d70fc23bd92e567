#pragma once
// A surface whose faces lie on NURBS surfaces (what other surfaces convert
// to for editing by control points).
//
// The control net is that of the first face's surface: nU by nV control
// points, the one at (i along U, j along V) at index i * nV + j, with one
// weight each for a rational surface, and clamped knot vectors in both
// directions. The edits of the net keep the face whole over the surface's
// parameter range; a face trimmed inside that range is refused
// (eNotApplicable), since its trim would no longer fit the edited surface.
#include <drawing/DbSurface.h>
#include <drawing/GeDoubleArray.h>
#include <drawing/GeKnotVector.h>

class OdDbNurbSurface : public OdDbSurface {
 public:
  ODRX_DECLARE_MEMBERS(OdDbNurbSurface);

  // Degrees and control point counts of the first face's surface;
  // eInvalidInput for a null surface.
  OdResult getDegreeInU(int& degree) const;
  OdResult getDegreeInV(int& degree) const;
  OdResult getNumberOfControlPointsInU(int& count) const;
  OdResult getNumberOfControlPointsInV(int& count) const;

  // The whole net (weights empty for a polynomial surface); eInvalidInput
  // for a null surface.
  OdResult get(int& uDegree, int& vDegree, bool& rational, int& uNumControlPoints, int& vNumControlPoints,
               OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights, OdGeKnotVector& uKnots,
               OdGeKnotVector& vKnots) const;
  // The surface made from a net: one untrimmed face. eInvalidInput when
  // the counts disagree (knots = control points + degree + 1 each way),
  // a degree is outside 1..25, knots fall or weights are not positive.
  OdResult set(int uDegree, int vDegree, bool rational, int uNumControlPoints, int vNumControlPoints,
               const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights, const OdGeKnotVector& uKnots,
               const OdGeKnotVector& vKnots);
  // Whether the first and last rows of control points meet.
  OdResult isClosedInU(bool& closed) const;
  OdResult isClosedInV(bool& closed) const;
  // Always false: the net is read in its clamped form.
  OdResult isPeriodicInU(bool& periodic) const;
  OdResult isPeriodicInV(bool& periodic) const;

  // The surface's point at the parameters, and the parameters of the
  // surface's point nearest to a point (eInvalidInput for a null surface,
  // eGeneralModelingFailure when no nearest point is found).
  OdResult evaluate(double u, double v, OdGePoint3d& point) const;
  OdResult getParameterOfPoint(const OdGePoint3d& point, double& u, double& v) const;

  // One more knot at the parameter, the shape kept exactly (one more row
  // of control points). eInvalidInput outside the open parameter range or
  // at a knot already repeated degree times.
  OdResult InsertKnotAtU(double u);
  OdResult InsertKnotAtV(double v);
  // A row of control points (nV points for U, nU for V; weights empty, or
  // one positive weight each) put in with a knot at the parameter, between
  // the rows whose Greville parameters enclose it. The shape moves towards
  // the new row. eInvalidInput for a row of another length, bad weights or
  // a parameter outside the open range.
  OdResult InsertControlPointsAtU(double u, const OdGePoint3dArray& vCtrlPts, const OdGeDoubleArray& vWeights);
  OdResult InsertControlPointsAtV(double v, const OdGePoint3dArray& uCtrlPts, const OdGeDoubleArray& uWeights);
  // The row of control points at the index taken out. When a knot whose
  // removal keeps the shape (to 1e-9) acts on that row, that knot goes and
  // the shape stays; otherwise the row goes with the interior knot nearest
  // its Greville parameter, or with one degree less when there is none.
  // eInvalidInput for an index outside the net or a net of two rows.
  OdResult RemoveControlPointsAtU(int uIndex);
  OdResult RemoveControlPointsAtV(int vIndex);

  // Whether the host draws the control-vertex hull (filed with the surface).
  bool showCvHull() const;
  void setShowCvHullFlag(bool show);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  bool m_showCvHull = false;
};
typedef OdSmartPtr<OdDbNurbSurface> OdDbNurbSurfacePtr;

// The host library's entries for control-vertex editing. The row of
// control points and weights that a knot line at the parameter brings: for
// alongU true the parameter is a V parameter and the row has one point per
// control point along U (the control points of the isoparametric curve
// there), for false a U parameter and one point per control point along V.
// eInvalidInput for a null surface or a parameter outside the range.
OdResult getCvaddControlPoints(const OdDbNurbSurface* surface, double param, bool alongU,
                               OdGePoint3dArray& points, OdGeDoubleArray& weights);
bool isShowCVHull(const OdDbNurbSurface* surface);
void setShowCVHull(OdDbNurbSurface* surface, bool show);
