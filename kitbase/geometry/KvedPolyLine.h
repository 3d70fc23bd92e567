#pragma once
// The polylines of the drawing through one index-based view. KvedPolyLine
// holds a polyline as one composite curve of its line and arc segments,
// with a map from each polyline vertex to the composite's segment that
// starts there (-1 when none does), so that a point or parameter on the
// curve leads back to a vertex. KvedLwPolyLine fills it from a lightweight
// polyline, Kved2dPolyLine from a 2D polyline (through a lightweight copy)
// and reads and edits its vertices by index; Kved3dPolyLine edits a 3D
// polyline's vertices by index.
//
// Vertex indexes count the vertices that are not erased, from 0; points
// are world coordinates. Results are eOk, eInvalidInput (3: no polyline,
// no such vertex, or no converted copy), or the drawing library's code.
// The wrappers never open or close the polylines they are given; vertices
// they open they close. A wrapper is made fresh for each polyline.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbPolyline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeCompositeCurve3d.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg3d.h>

class KITBASE_API KvedPolyLine : public OdGeCurve3d {
 public:
  KvedPolyLine() = default;
  ~KvedPolyLine() override = default;
  KvedPolyLine(const KvedPolyLine&) = delete;
  KvedPolyLine& operator=(const KvedPolyLine&) = delete;

  // The composite curve of the segments, in WCS.
  const OdGeCompositeCurve3d& AcGePolyline() const { return m_curve; }
  // The first vertex whose segment is `segment`; false (vertex unchanged)
  // when no vertex starts it.
  bool GetPolylineVert(unsigned segment, unsigned& vertex) const;
  // The composite's parameter to its segment and that segment's own
  // parameter, and back.
  double globalToLocalParam(double param, int& segment) const;
  double localToGlobalParam(double param, int segment) const;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;

  // As a curve, the composite curve.
  OdGe::EntityId type() const override { return OdGe::kCompositeCrv3d; }
  OdGeEntity3d* copy() const override { return m_curve.copy(); }
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;
  void getInterval(OdGeInterval& interval) const override { m_curve.getInterval(interval); }
  OdGePoint3d evalPoint(double param) const override { return m_curve.evalPoint(param); }
  // Summed over the segments, each exact, rather than integrated.
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override {
    return m_curve.length(fromParam, toParam, tol);
  }
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override {
    return m_curve.closestPointTo(point, tol);
  }
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override { return m_curve.isClosed(tol); }

 protected:
  // Entry v: the segment vertex v starts, or -1.
  OdArray<OdInt32> m_vertexToSegment;
  OdGeCompositeCurve3d m_curve;
};

class KITBASE_API KvedLwPolyLine : public KvedPolyLine {
 public:
  // Builds the curve and the map from the polyline (appending to the map).
  // With an axis, a first or last line segment whose extension meets the
  // axis once beyond its end is lengthened past the axis. eInvalidInput for
  // null or a polyline without line or arc segments (the curve unchanged);
  // a failing segment read gives its code, the curve unchanged.
  OdResult Set(const OdDbPolyline* polyline, const OdGeLine3d* axis = nullptr);
};

class KITBASE_API Kved2dPolyLine : public KvedLwPolyLine {
 public:
  Kved2dPolyLine() = default;

  // Keeps the polyline; a spline-fit one gives no curve (eOk), any other is
  // converted to a lightweight copy and read as KvedLwPolyLine reads it.
  OdResult Set(const OdDb2dPolyline* polyline, const OdGeLine3d* axis = nullptr);

  unsigned numVerts() const;
  int isClosed() const;
  OdGeVector3d normal() const;
  // The converted copy's segments at the vertex; eInvalidInput without one.
  OdResult segType(unsigned index, OdDbPolyline::SegType& type) const;
  OdResult getLineSegAt(unsigned index, OdGeLineSeg3d& segment) const;
  OdResult getArcSegAt(unsigned index, OdGeCircArc3d& arc) const;

  // The vertex opened for write; the caller closes it.
  OdResult getVertexAt(unsigned index, OdDb2dVertex*& vertex) const;
  OdResult getPointAt(unsigned index, OdGePoint3d& point);
  OdResult getBulgeAt(unsigned index, double& bulge);
  OdResult getWidthsAt(unsigned index, double& startWidth, double& endWidth);
  // Widths of 0 leave the vertex's as they are; the bulge is always set.
  OdResult setPointAt(unsigned index, const OdGePoint3d& point, double bulge, double startWidth, double endWidth);
  OdResult setBulgeAt(unsigned index, const double& bulge);
  OdResult setWidthsAt(unsigned index, const double& startWidth, const double& endWidth);
  // A new vertex that becomes vertex `index`.
  OdResult addVertexAt(unsigned index, const OdGePoint3d& point, double bulge, double startWidth, double endWidth);
  OdResult removeVertexAt(unsigned index);

 private:
  const OdDb2dPolyline* m_polyline = nullptr;
  OdDbPolyline m_lightweight;
  OdInt32 m_converted = 0;
};

class KITBASE_API Kved3dPolyLine {
 public:
  explicit Kved3dPolyLine(OdDb3dPolyline* polyline) : m_polyline(polyline) {}

  OdResult getNumVerts(unsigned& count);
  OdResult getPointAt(unsigned index, OdGePoint3d& point);
  OdResult setPointAt(unsigned index, const OdGePoint3d& point);
  OdResult addVertexAt(unsigned index, const OdGePoint3d& point);
  OdResult removeVertexAt(unsigned index);

 private:
  OdResult getVertexAt(unsigned index, OdDb3dPolylineVertex*& vertex) const;

  OdDb3dPolyline* m_polyline;
};
