#pragma once
// Value records of edge curves, one class per kind, so that edges can be
// ordered and compared within 1e-10, and asked for their characteristic
// points. A spline record keeps reading its spline, which must outlive it.
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <set>

class OdDbEntity;
class OdDbSpline;

#pragma GCC visibility push(hidden)

// Points by x, then y, then z; a coordinate decides only when the two
// differ by 1e-10 or more.
struct TolerantPointLess {
  bool operator()(const OdGePoint3d& a, const OdGePoint3d& b) const;
};
using TolerantPointSet = std::set<OdGePoint3d, TolerantPointLess>;

class CJwSimpleGraphBase {
 public:
  virtual ~CJwSimpleGraphBase() = default;
  virtual void setFromEntity(const OdDbEntity* entity) = 0;
  // A strict order among records of one class; false against another class.
  virtual bool isLessThan(const CJwSimpleGraphBase* other) const = 0;
  virtual void addVertices(TolerantPointSet& points) const = 0;

  int type() const { return m_type; }
  static bool isEqual(double a, double b, double tolerance) { return a - b < tolerance && b - a < tolerance; }
  static bool isLess(double a, double b, double tolerance) { return a - b < -tolerance; }

 protected:
  explicit CJwSimpleGraphBase(int type) : m_type(type) {}

 private:
  int m_type;
};

class CJwSimpleGraphPoint : public CJwSimpleGraphBase {
 public:
  CJwSimpleGraphPoint() : CJwSimpleGraphBase(0) {}
  void setFromEntity(const OdDbEntity* entity) override;
  bool isLessThan(const CJwSimpleGraphBase* other) const override;
  void addVertices(TolerantPointSet& points) const override;

 private:
  OdGePoint3d m_position;
};

class CJwSimpleGraphLine : public CJwSimpleGraphBase {
 public:
  CJwSimpleGraphLine() : CJwSimpleGraphBase(1) {}
  void setFromEntity(const OdDbEntity* entity) override;
  bool isLessThan(const CJwSimpleGraphBase* other) const override;
  void addVertices(TolerantPointSet& points) const override;

 private:
  OdGePoint3d m_first, m_second;
};

class CJwSimpleGraph3DPolyLine : public CJwSimpleGraphBase {
 public:
  CJwSimpleGraph3DPolyLine() : CJwSimpleGraphBase(2) {}
  void setFromEntity(const OdDbEntity* entity) override;
  bool isLessThan(const CJwSimpleGraphBase* other) const override;
  void addVertices(TolerantPointSet& points) const override;

 private:
  TolerantPointSet m_vertices;
  int m_count = 0;
};

class CJwSimpleGraphCircle : public CJwSimpleGraphBase {
 public:
  CJwSimpleGraphCircle() : CJwSimpleGraphBase(3) {}
  void setFromEntity(const OdDbEntity* entity) override;
  bool isLessThan(const CJwSimpleGraphBase* other) const override;
  void addVertices(TolerantPointSet& points) const override;

 private:
  OdGePoint3d m_centre;
  double m_radius = 0.0;
  OdGeVector3d m_normal;  // a circle and its reverse lie alike
};

class CJwSimpleGraphArc : public CJwSimpleGraphBase {
 public:
  CJwSimpleGraphArc() : CJwSimpleGraphBase(4) {}
  void setFromEntity(const OdDbEntity* entity) override;
  bool isLessThan(const CJwSimpleGraphBase* other) const override;
  void addVertices(TolerantPointSet& points) const override;

 private:
  OdGePoint3d m_centre, m_start, m_end;
  OdGeVector3d m_normal;
  double m_startAngle = 0.0, m_endAngle = 0.0, m_radius = 0.0;
};

class CJwSimpleGraphEllipse : public CJwSimpleGraphBase {
 public:
  CJwSimpleGraphEllipse() : CJwSimpleGraphBase(5) {}
  void setFromEntity(const OdDbEntity* entity) override;
  bool isLessThan(const CJwSimpleGraphBase* other) const override;
  void addVertices(TolerantPointSet& points) const override;

 private:
  OdGePoint3d m_centre;
  OdGeVector3d m_normal;
  double m_startAngle = 0.0, m_endAngle = 0.0, m_ratio = 0.0;
  OdGeVector3d m_major, m_minor;
};

class CJwSimpleGraphSPLine : public CJwSimpleGraphBase {
 public:
  CJwSimpleGraphSPLine() : CJwSimpleGraphBase(7) {}
  void setFromEntity(const OdDbEntity* entity) override;
  bool isLessThan(const CJwSimpleGraphBase* other) const override;
  void addVertices(TolerantPointSet& points) const override;

 private:
  int m_controlPoints = 0, m_fitPoints = 0;
  const OdDbSpline* m_spline = nullptr;
};

// The record of a point, line, circle, arc, ellipse, spline or 3D
// polyline, its type code written to `type`; null (type untouched) for
// any other entity. The caller owns the record.
CJwSimpleGraphBase* createSimpleGraph(const OdDbEntity* entity, int& type);

#pragma GCC visibility pop
