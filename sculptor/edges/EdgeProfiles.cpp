#include <sculptor/edges/EdgeProfiles.h>

#include <sculptor/edges/EdgeRoutines.h>

#include <spacekit/ThrDimenComnFun.h>

#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/DbSweptSurface.h>
#include <drawing/GeAngle.h>
#include <drawing/GeLine3d.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {

bool sameClassName(const OdString& a, const wchar_t* b) {
  const wchar_t* p = a.c_str();
  for (; *p && *b; ++p, ++b) {
    if (std::towlower(*p) != std::towlower(*b))
      return false;
  }
  return *p == *b;
}

bool isVertexSource(const OdDbEntity* entity) {
  return entity->isKindOf(OdDb3dSolid::desc()) || entity->isKindOf(OdDbRegion::desc()) ||
         entity->isKindOf(OdDbSurface::desc()) || entity->isKindOf(OdDbSubDMesh::desc());
}

OdDbLinePtr newLine(const OdGePoint3d& start, const OdGePoint3d& end) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return line;
}

OdDbArcPtr newArc(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius, double start, double end) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setNormal(normal);
  arc->setCenter(centre);
  arc->setRadius(radius);
  arc->setStartAngle(start);
  arc->setEndAngle(end);
  return arc;
}

// A copy of the edge scaled about `centre` and then moved; null when it
// cannot be had.
OdDbEntityPtr scaledCopy(const OdDbCurve* edge, const OdGePoint3d& centre, double factor, const OdGeVector3d& move) {
  OdDbEntityPtr copy = OdDbEntity::cast(edge->clone().get());
  if (copy.isNull() || copy->transformBy(OdGeMatrix3d::scaling(factor, centre)) != eOk ||
      copy->transformBy(OdGeMatrix3d::translation(move)) != eOk)
    return OdDbEntityPtr();
  return copy;
}

// Whether the point is neither end of the arc.
bool offArcEnds(const OdDbArc* arc, const OdGePoint3d& point) {
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  return !point.isEqualTo(start) && !point.isEqualTo(end);
}

void turnArc(OdDbArc* arc, const OdGePoint3d& touching, double by) {
  if (offArcEnds(arc, touching)) {
    const double start = arc->startAngle(), end = arc->endAngle();
    arc->setStartAngle(start + by);
    arc->setEndAngle(end + by);
  }
}

}  // namespace

int CJwVertexCollector::centroid(const OdDbObjectId& id) {
  OdDbEntity* entity = nullptr;
  if (id.isNull() || oddbOpenObject(entity, id, OdDb::kForRead) != eOk || !entity)
    return RTERROR;
  if (!isVertexSource(entity)) {
    entity->close();
    return RTERROR;
  }
  collect(entity);
  entity->close();
  if (m_points.empty())
    return RTERROR;
  OdGeVector3d sum;
  for (const OdGePoint3d& point : m_points)
    sum += point.asVector();
  m_centroid = OdGePoint3d::kOrigin + sum / static_cast<double>(m_points.size());
  return RTNORM;
}

bool CJwVertexCollector::collect(const OdDbEntity* entity) {
  if (!entity)
    return false;
  if (const OdDbFace* face = OdDbFace::cast(entity).get()) {
    for (OdUInt16 k = 0; k < 4; ++k) {
      OdGePoint3d corner;
      if (face->getVertexAt(k, corner) == eOk)
        m_points.insert(corner);
    }
    return true;
  }
  if (!isVertexSource(entity))
    return false;
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk)
    return false;
  for (const OdRxObjectPtr& object : pieces) {
    const OdDbEntity* piece = OdDbEntity::cast(object.get()).get();
    if (!piece)
      continue;
    int type = 8;
    std::unique_ptr<CJwSimpleGraphBase> record(createSimpleGraph(piece, type));
    if (record)
      record->addVertices(m_points);
    else
      collect(piece);
  }
  return true;
}

OdString solidHistoryClass(const OdDb3dSolid& solid) {
  const OdDb3dSolidPrimitive made = solid.primitive();
  switch (made.kind) {
    case OdDb3dSolidPrimitive::kBox: return L"AcDbShBox";
    case OdDb3dSolidPrimitive::kWedge: return L"AcDbShWedge";
    case OdDb3dSolidPrimitive::kSphere: return L"AcDbShSphere";
    case OdDb3dSolidPrimitive::kTorus: return L"AcDbShTorus";
    case OdDb3dSolidPrimitive::kPyramid: return L"AcDbShPyramid";
    case OdDb3dSolidPrimitive::kFrustum:
      if (made.dimensions.length() >= 4 && made.dimensions[1] == made.dimensions[2] &&
          made.dimensions[3] == made.dimensions[1])
        return L"AcDbShCylinder";
      return L"AcDbShCone";
    default: return L"";
  }
}

int CJwEdgeProfileBase::init(const OdDbObjectId& solid) {
  m_solid = solid;
  if (readSolid() != RTNORM)
    return RTNONE;
  if (sameClassName(m_historyClass, L"AcDbShSphere") || sameClassName(m_historyClass, L"AcDbShTorus"))
    return RTNONE;
  m_sweepOptions = OdDbSweepOptions();
  m_sweepOptions.setMiterOption(OdDbSweepOptions::kOldMiter);
  m_sweepOptions.setAlign(m_align);
  m_sweepOptions.setAlignStart(true);
  m_sweepOptions.setBank(false);
  m_sweepOptions.setScaleFactor(1.0);
  m_sweepOptions.setCheckIntersections(false);
  return RTNORM;
}

int CJwEdgeProfileBase::readSolid() {
  CJwVertexCollector collector;
  if (collector.centroid(m_solid) != RTNORM)
    return RTERROR;
  m_centroid = collector.centroidPoint();
  OdDb3dSolid* solid = edges::openSolid(m_solid, OdDb::kForRead);
  if (!solid)
    return RTNONE;
  m_historyClass = solidHistoryClass(*solid);
  OdDbEntity* entity = solid;
  const bool boxed = CJwThrDimenComnFun::getBoundBox(entity, m_boxMin, m_boxMax);
  solid->close();
  if (!boxed)
    return RTNONE;
  const OdGeVector3d size = m_boxMax - m_boxMin;
  m_smallestExtent = std::min({size.x, size.y, size.z});
  return RTNORM;
}

OdGeVector3d CJwEdgeProfileBase::orientTowardCentroid(const OdGeVector3d& v, const OdGePoint3d& P) const {
  const double h = m_smallestExtent * 0.5;
  OdGeVector3d unit = v.normal();
  const OdGePoint3d A = P + unit * h, B = P - unit * h;
  if (B.distanceTo(m_centroid) - A.distanceTo(m_centroid) < -1e-20)
    unit = -unit;
  return unit;
}

int CJwEdgeProfileBase::makeSweptSurface(OdDbEntity* profile, OdDbEntity* path, OdDbEntity*& out) {
  out = nullptr;
  if (!profile || !path)
    return RTERROR;
  OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
  if (surface->createSweptSurface(profile, path, m_sweepOptions) != eOk)
    return RTERROR;
  OdDbEntityPtr made = surface;
  surface.release();
  return !edges::postEntity(made, out).isNull() && out ? RTNORM : RTERROR;
}

int CJwEdgeProfileBase::circleFrame(const OdDbCurve* curve, OdGePoint3d& centre, OdGeVector3d& direction,
                                    OdGeVector3d& inPlane) {
  if (const OdDbCircle* circle = OdDbCircle::cast(curve).get()) {
    centre = circle->center();
    direction = -circle->normal();
    inPlane = direction.perpVector();
    return RTNORM;
  }
  if (const OdDbEllipse* ellipse = OdDbEllipse::cast(curve).get()) {
    centre = ellipse->center();
    direction = ellipse->normal();
    inPlane = ellipse->majorAxis().normal();
    return RTNORM;
  }
  return RTERROR;
}

bool CJwEdgeProfileBase::frustumOf(double& height, double& baseRadius, double& topRadius,
                                   OdGeMatrix3d& placement) const {
  OdDb3dSolid* solid = edges::openSolid(m_solid, OdDb::kForRead);
  if (!solid)
    return false;
  const OdDb3dSolidPrimitive made = solid->primitive();
  solid->close();
  if (made.kind != OdDb3dSolidPrimitive::kFrustum || made.dimensions.length() < 4)
    return false;
  height = made.dimensions[0];
  baseRadius = made.dimensions[1];
  topRadius = made.dimensions[3];
  placement = made.placement;
  return true;
}

int CJwChamferEdgeProfile::edgeProfile(const OdDbCurve* edge, const OdArray<OdGeVector3d>& normals,
                                       OdDbEntity*& out) {
  out = nullptr;
  if (OdDbLine::cast(edge))
    return lineEdgeProfile(edge, normals, out);
  if (OdDbCircle::cast(edge) || OdDbEllipse::cast(edge))
    return curvedEdgeProfile(edge, out);
  return RTNORM;
}

int CJwChamferEdgeProfile::lineEdgeProfile(const OdDbCurve* edge, const OdArray<OdGeVector3d>& N, OdDbEntity*& out) {
  const OdDbLine* line = OdDbLine::cast(edge).get();
  if (!line || N.length() < 2)
    return RTERROR;
  const OdGePoint3d S = line->startPoint(), E = line->endPoint();
  const OdGeVector3d d = (E - S).normal();
  const OdGeVector3d off1 = orientTowardCentroid(N[0].crossProduct(d), S) * *m_distance1;
  const OdGeVector3d off2 = orientTowardCentroid(d.crossProduct(N[1]), S) * *m_distance2;
  const OdGePoint3d P1 = S + off1, Q1 = E + off1, P2 = S + off2;
  const OdGeVector3d h = (P2 - P1) * 0.5;
  OdDbLinePtr path = newLine(P1 + h, Q1 + h);
  OdDbLinePtr profile = newLine(P1, P2);
  return makeSweptSurface(profile.get(), path.get(), out);
}

int CJwChamferEdgeProfile::curvedEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out) {
  out = nullptr;
  if (!edge)
    return RTERROR;
  if (sameClassName(m_historyClass, L"AcDbShCone"))
    coneEdgeProfile(edge, out);
  else if (sameClassName(m_historyClass, L"AcDbShCylinder"))
    cylinderEdgeProfile(edge, out);
  return RTNORM;
}

int CJwChamferEdgeProfile::coneEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out) {
  double H = 0.0, Rb = 0.0, Rt = 0.0;
  OdGeMatrix3d M;
  if (!frustumOf(H, Rb, Rt, M))
    return RTNONE;
  OdGePoint3d origin;
  OdGeVector3d X, Y, Z;
  M.getCoordSystem(origin, X, Y, Z);
  X.normalize();
  Z.normalize();
  const OdGePoint3d P0 = M * OdGePoint3d(0, 0, -H / 2);
  const double L = std::sqrt((Rb - Rt) * (Rb - Rt) + H * H);
  if (L <= 1e-20)
    return RTERROR;
  const double s = *m_distance2 / L * 0.5;
  OdDbEntityPtr path = scaledCopy(edge, P0, 1 - s, Z * (s * H));
  if (path.isNull())
    return RTERROR;
  const OdGePoint3d Qb = P0 + X * Rb, Qt = P0 + Z * H + X * Rt;
  const OdGeVector3d u = (Qt - Qb).normal();
  OdDbLinePtr profile = newLine(Qb - X * *m_distance1, Qb + u * *m_distance2);
  return makeSweptSurface(profile.get(), path.get(), out);
}

int CJwChamferEdgeProfile::cylinderEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out) {
  double H = 0.0, R = 0.0, top = 0.0;
  OdGeMatrix3d placement;
  if (!frustumOf(H, R, top, placement))
    return RTNONE;
  OdGePoint3d C;
  OdGeVector3d N, X;
  if (circleFrame(edge, C, N, X) != RTNORM || H <= 1e-20)
    return RTERROR;
  const double s = *m_distance2 / H * 0.5;
  const double D = s * H;
  const OdGeVector3d v = orientTowardCentroid(N, C) * D;
  OdDbEntityPtr path = scaledCopy(edge, C, 1 - s, v);
  if (path.isNull())
    return RTERROR;
  const OdGePoint3d Q = C + X * R;
  const OdGePoint3d T1 = Q + orientTowardCentroid(-X, Q) * *m_distance1;
  const OdGePoint3d T2 = Q + orientTowardCentroid(N, Q) * *m_distance2;
  OdDbLinePtr profile = newLine(T1, T2);
  return makeSweptSurface(profile.get(), path.get(), out);
}

int CJwFilletEdgeProfile::reverseCircleNormal(OdDbEntity* curve) {
  if (!curve)
    return RTERROR;
  if (OdDbCircle* circle = OdDbCircle::cast(curve).get())
    circle->setNormal(-circle->normal());
  return RTNORM;
}

int CJwFilletEdgeProfile::lineEdgeProfile(const OdDbCurve* edge, const OdArray<OdGeVector3d>& N, OdDbEntity*& out) {
  const OdDbLine* line = OdDbLine::cast(edge).get();
  if (!line || N.length() < 2)
    return RTERROR;
  const double r = *m_radius;
  const OdGePoint3d S = line->startPoint(), E = line->endPoint();
  const OdGeVector3d d = (E - S).normal();
  const OdGeVector3d a = orientTowardCentroid(N[0].crossProduct(d), S) * r;
  const OdGeVector3d b = orientTowardCentroid(d.crossProduct(N[1]), S) * r;
  const OdGePoint3d P1 = S + a, Q1 = E + a, P2 = S + b;
  OdGePoint3d C;
  if (!OdGeLine3d(P1, b).intersectWith(OdGeLine3d(P2, a), C))
    return RTERROR;
  const OdGeVector3d u = P1 - C, w = P2 - C;
  const OdGeVector3d n = u.crossProduct(w);
  OdGePoint3d M = P1;
  M.rotateBy(u.angleTo(w) / 2, n, C);
  OdDbLinePtr path = newLine(M, M + (Q1 - P1));
  const OdGeVector3d x = n.perpVector();
  const double alpha = x.angleTo(u);
  const double beta = alpha + w.angleTo(u);
  OdDbArcPtr profile = newArc(C, n.normal(), r, alpha, beta);
  turnArc(profile.get(), P1, kPi);
  return makeSweptSurface(profile.get(), path.get(), out);
}

int CJwFilletEdgeProfile::curvedEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out) {
  out = nullptr;
  if (!edge)
    return RTERROR;
  if (sameClassName(m_historyClass, L"AcDbShCone"))
    coneEdgeProfile(edge, out);
  else if (sameClassName(m_historyClass, L"AcDbShCylinder"))
    cylinderEdgeProfile(edge, out);
  return RTNORM;
}

int CJwFilletEdgeProfile::coneEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out) {
  double H = 0.0, Rb = 0.0, Rt = 0.0;
  OdGeMatrix3d T;
  if (!frustumOf(H, Rb, Rt, T))
    return RTNONE;
  const double r = *m_radius;
  OdGePoint3d origin;
  OdGeVector3d X, Y, Z;
  T.getCoordSystem(origin, X, Y, Z);
  X.normalize();
  Z.normalize();
  const OdGePoint3d P0 = T * OdGePoint3d(0, 0, -H / 2);
  const double L = std::sqrt(H * H + (Rb - Rt) * (Rb - Rt));
  if (L <= 1e-20)
    return RTERROR;
  const double phi = std::fabs(L - H) > 1e-20 ? std::atan(H / (Rb - Rt)) : kHalfPi;
  const double h = phi / 2;
  const double q = Rb - r / std::tan(h);
  const double k = (Rb - std::cos(h) * (r / std::sin(h) - r)) / Rb;
  const double t = r / (Rb - q) * (Rb - q - r);
  const OdGePoint3d P1 = P0 + X * q, C = P1 + Z * r;
  OdDbEntityPtr path = scaledCopy(edge, P0, k, Z * t);
  if (path.isNull())
    return RTERROR;
  reverseCircleNormal(path.get());
  const OdGeVector3d n = -(Z.crossProduct(X));
  const double alpha = Z.angleTo(X) + kPi;
  const double beta = kPi - phi + alpha;
  OdDbArcPtr profile = newArc(C, n.normal(), r, alpha, beta);
  turnArc(profile.get(), P1, -kPi);
  return makeSweptSurface(profile.get(), path.get(), out);
}

int CJwFilletEdgeProfile::cylinderEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out) {
  double H = 0.0, R = 0.0, top = 0.0;
  OdGeMatrix3d placement;
  if (!frustumOf(H, R, top, placement))
    return RTNONE;
  const double r = *m_radius;
  OdGePoint3d C0;
  OdGeVector3d N, X;
  if (circleFrame(edge, C0, N, X) != RTNORM || H <= 1e-20)
    return RTERROR;
  const double quarter = kPi / 4;
  const double q = R - r / std::tan(quarter);
  const double k = (std::cos(quarter) * r + q) / R;
  const double m = r - std::sin(quarter) * r;
  const OdGeVector3d v = orientTowardCentroid(N, C0);
  const OdGeVector3d D = v * m;
  OdDbEntityPtr path = scaledCopy(edge, C0, k, D);
  if (path.isNull())
    return RTERROR;
  reverseCircleNormal(path.get());
  const OdGeVector3d n = (-(D.crossProduct(X))).normal();
  const OdGePoint3d P1 = C0 + X * q, C = P1 + v * r;
  const double alpha = v.angleTo(X) + kPi;
  const double beta = alpha + kHalfPi;
  OdDbArcPtr profile = newArc(C, n, r, alpha, beta);
  turnArc(profile.get(), P1, -kPi);
  return makeSweptSurface(profile.get(), path.get(), out);
}
