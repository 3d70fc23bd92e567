#pragma once
// The lightweight polyline: vertices in the plane of its normal at its
// elevation, each with a bulge (the tangent of a quarter of the arc's
// included angle to the next vertex; 0 for a straight segment, positive
// counter-clockwise) and start and end widths. The parameter at vertex i is
// i; a closed polyline has a segment from its last vertex to its first.
#include <drawing/DbCurve.h>
#include <drawing/GeCircArc2d.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeLineSeg2d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePolyline3d.h>

#include <vector>

class OdDb2dPolyline;

class OdDbPolyline : public OdDbCurve {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPolyline);

  enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

  unsigned int numVerts() const;
  // Inserts before index (numVerts() appends); widths below 0 take the
  // constant width. eInvalidIndex past the end.
  OdResult addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0,
                       double startWidth = -1.0, double endWidth = -1.0);
  OdResult removeVertexAt(unsigned int index);
  // The vertex in its object coordinate system, and in world coordinates.
  OdResult getPointAt(unsigned int index, OdGePoint2d& point) const;
  OdResult getPointAt(unsigned int index, OdGePoint3d& point) const;
  OdResult setPointAt(unsigned int index, const OdGePoint2d& point);
  OdResult getBulgeAt(unsigned int index, double& bulge) const;
  OdResult setBulgeAt(unsigned int index, double bulge);
  OdResult getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  OdResult setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // The width when every segment has the same one; eInvalidInput otherwise.
  OdResult getConstantWidth(double& width) const;
  OdResult setConstantWidth(double width);

  void setClosed(bool closed);
  double elevation() const;
  void setElevation(double elevation);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  bool isOnlyLines() const;
  bool hasBulges() const { return !isOnlyLines(); }
  // Whether any segment has a width.
  bool hasWidth() const;
  // Linetype generation: the pattern runs on over the vertices.
  bool hasPlinegen() const;
  void setPlinegen(bool plinegen);
  // Empties the polyline, or keeps the first numVerts vertices with reuse.
  void reset(bool reuse, unsigned int numVerts);

  // The kind of the segment that starts at vertex index.
  SegType segType(unsigned int index) const;
  OdResult getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const;
  OdResult getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const;
  OdResult getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const;
  OdResult getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;
  // The number of segments: vertices - 1, or vertices for a closed one.
  unsigned int numSegments() const;
  // The shape as a geometry chain with the same parameters.
  OdGePolyline3d geChain() const;

  // From a simple or curve-fit 2D polyline: its vertices, widths, bulges,
  // plane and flags (eIllegalEntityType for other entities). Handing the
  // object id over (transferId) is not supported: eNotImplementedYet.
  OdResult convertFrom(OdDbEntity* source, bool transferId = true);
  // A new simple 2D polyline outside the database with this one's vertices;
  // the caller deletes it. transferId as above.
  OdResult convertTo(OdDb2dPolyline*& destination, bool transferId = true) const;

  using OdDbCurve::getFirstDeriv;
  using OdDbCurve::getSecondDeriv;
  using OdDbCurve::getClosestPointTo;
  bool isClosed() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const override;
  OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const override;
  OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                             bool extend = false) const override;
  OdResult getArea(double& area) const override;
  // The vertices in the other order, bulges negated, widths swapped.
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Lines and arcs, one for each segment that has a length.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  struct Vertex {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  using VertexList = std::vector<Vertex, OdHeapAllocator<Vertex>>;

  // From the object coordinate system to world coordinates.
  OdGeMatrix3d ecsToWorld() const;
  // The segment starting at vertex index, in world coordinates.
  double segmentLength(unsigned int index) const;
  OdGePoint3d pointOnSegment(unsigned int index, double fraction) const;
  OdGeVector3d derivOnSegment(unsigned int index, double fraction) const;
  // The fraction along segment index nearest a point of the plane (ECS).
  double closestFraction(unsigned int index, const OdGePoint2d& flat) const;
  bool isValidParam(double param) const;

  VertexList m_vertices;
  bool m_closed = false;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_constantWidth = 0.0;
  bool m_plinegen = false;
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
