#pragma once
// Database curves as geometry curves and back, and the extended curves on
// which tangent constructions (tangent-tangent-radius circles, fillets)
// look for their circles.
//
// Curves handed out are new objects the caller owns and deletes; the
// database curve passed in is only read, and stays open.
#include <kitbase/utils/KitbaseApi.h>

class OdDbCurve;
class OdDbObjectId;
class OdDb3dPolyline;
class OdDbPolyline;
class OdDbSpline;
class OdGeCurve3d;
class OdGeNurbCurve3d;

namespace jwutads {

// The curve's geometry: a line as its segment, a ray as a ray, a
// construction line as an infinite line, a circle or arc as a circular arc
// (reference vector the normal's perpendicular vector), an ellipse as an
// elliptical arc, a lightweight polyline as a KvedLwPolyLine, a spline by
// its control points. False (out untouched) for null and any other kind
// (2D and 3D polylines included).
KITBASE_API bool AcDbCurve2AcGeCurve(const OdDbCurve* curve, OdGeCurve3d*& out);
// The same for the entity behind the id, opened for read and closed again;
// false for an invalid or erased id or one that opens as no curve.
KITBASE_API bool AcDbCurve2AcGeCurve(const OdDbObjectId& id, OdGeCurve3d*& out);
// A simple 3D polyline as a composite curve of its line segments (closing
// segment included when closed). False for null, fitted polylines, vertices
// that cannot be read and fewer than two vertices.
KITBASE_API bool AcDb3dPolyline2AcGeCurve(OdDb3dPolyline* poly, OdGeCurve3d*& out);
// A new 3D polyline (in no database) through the vertex points in world
// coordinates; bulges, widths and the closed flag stay behind. On failure
// out is null.
KITBASE_API bool AcDbPolyline2AcDb3dPolyline(const OdDbPolyline* poly, OdDb3dPolyline*& out);
// The spline's NURBS definition as a geometry curve.
KITBASE_API bool AcDbSplineCtlPnt2AcGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& out);
// The curve through the spline's fit points, with its tangents (a zero
// tangent counts as absent) and fit tolerance.
KITBASE_API bool AcDbSplineFitPnt2AcGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& out);
// Writes the curve's NURBS definition into the spline: 5100, or -5001 when
// the spline refuses it.
KITBASE_API int SetGeSplineCtlPnt2DbSpline(const OdGeNurbCurve3d* curve, OdDbSpline* spline);
// Writes the curve's fit points and tangents into the spline (fit
// tolerance 0): 5100; -5001 when the curve has no fit data or the spline
// refuses a step.
KITBASE_API int SetGeSplineFitPnt2DbSpline(const OdGeNurbCurve3d* curve, OdDbSpline* spline);

// A new geometry curve the caller owns and deletes, on which a tangent
// circle can be looked for: a line becomes its segment lengthened by
// 5 x VIEWSIZE at both ends (a circle may touch it beyond its ends), a ray
// or construction line a segment reaching as far both ways from its base
// point, an arc its full circle, an elliptical arc its full ellipse, any
// other curve as AcDbCurve2AcGeCurve gives it or else as the NURBS curve it
// is. False, with result untouched, for a null curve, when VIEWSIZE cannot
// be read, or for a curve that has no geometry form.
KITBASE_API bool kvDbCurve2kvGeCurveForTTR(const OdDbCurve* curve, OdGeCurve3d*& result);

}  // namespace jwutads
