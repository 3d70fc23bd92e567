#pragma once
// The vertices of 2D and 3D polylines: entities their polyline owns, each
// with its position and (2D) the bulge and widths of the segment it starts.
#include <drawing/DbEntity.h>

namespace OdDb {

// What a polyline's vertex is: one the user placed, or one a fitted
// curve added.
enum Vertex2dType {
  k2dVertex = 0,
  k2dCurveFitVertex = 1,
  k2dSplineFitVertex = 2,
  k2dSplineCtlVertex = 3,
};
enum Vertex3dType {
  k3dSimpleVertex = 0,
  k3dControlVertex = 1,
  k3dFitVertex = 2,
};

}  // namespace OdDb

class OdDbVertex : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbVertex);
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;

// A vertex of a 2D polyline, in the polyline's object coordinate system
// (z is the polyline's elevation).
class OdDb2dVertex : public OdDbVertex {
 public:
  ODRX_DECLARE_MEMBERS(OdDb2dVertex);

  OdDb2dVertex() = default;
  explicit OdDb2dVertex(const OdGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0)
      : m_position(position), m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth) {}

  OdDb::Vertex2dType vertexType() const;
  void setVertexType(OdDb::Vertex2dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double bulge() const;
  void setBulge(double bulge);
  double startWidth() const;
  void setStartWidth(double width);
  double endWidth() const;
  void setEndWidth(double width);
  // The tangent direction of a fitted curve at the vertex (an angle in the
  // polyline's plane), when one was given.
  bool isTangentUsed() const;
  void useTangent();
  void ignoreTangent();
  double tangent() const;
  void setTangent(double angle);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  // The polyline moves its vertices when it is transformed.
  friend class OdDb2dPolyline;

  OdDb::Vertex2dType m_type = OdDb::k2dVertex;
  OdGePoint3d m_position;
  double m_bulge = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  bool m_tangentUsed = false;
  double m_tangent = 0.0;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;

// A vertex of a 3D polyline, in world coordinates.
class OdDb3dPolylineVertex : public OdDbVertex {
 public:
  ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

  OdDb3dPolylineVertex() = default;
  explicit OdDb3dPolylineVertex(const OdGePoint3d& position) : m_position(position) {}

  OdDb::Vertex3dType vertexType() const;
  void setVertexType(OdDb::Vertex3dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  friend class OdDb3dPolyline;

  OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
  OdGePoint3d m_position;
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;

// The marker that ends a polyline's vertices in drawing files (SEQEND).
class OdDbSequenceEnd : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSequenceEnd);
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;
