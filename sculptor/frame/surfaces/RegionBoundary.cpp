// The boundary loops of regions and surfaces as closed curves: closed
// pieces as they are, open lines and arcs joined into polylines when they
// lie in one plane, other open pieces joined into splines.
#include <sculptor/frame/surfaces/ProfileConversions.h>
#include <sculptor/frame/surfaces/ProfileJoining.h>

#include <host/Coordinates.h>
#include <host/StatusCodes.h>
#include <drawing/DbArc.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSurface.h>

#include <cmath>
#include <memory>
#include <drawing/GeAngle.h>

namespace {

using profilejoin::kJoinTolerance;
using Pieces = OdArray<OdDbCurvePtr>;


// False when either end cannot be read; the two points must not be used then.
bool endsOf(const OdDbCurve* curve, OdGePoint3d& start, OdGePoint3d& end) {
  return curve->getStartPoint(start) == eOk && curve->getEndPoint(end) == eOk;
}

// Where a chain meets a piece, and which way round they are joined.
struct Meeting {
  bool found = false;
  bool atStart = false;  // the chain is joined at its start (reversed first)
  bool forward = true;   // the piece is joined as it runs
};

// The reversals turn each kind of meeting into the chain's end touching the piece's start, the one
// case the append functions join. Chain (0,0) to (4,0) and piece (4,3) to (4,0) pass only the
// fourth test, so the piece alone is reversed. When several ends meet, the first test that holds
// decides.
Meeting meetingOf(const OdGePoint3d& chainStart, const OdGePoint3d& chainEnd, const OdGePoint3d& pieceStart,
                  const OdGePoint3d& pieceEnd) {
  if (chainStart.isEqualTo(pieceStart, kJoinTolerance)) return {true, true, true};
  if (chainEnd.isEqualTo(pieceStart, kJoinTolerance)) return {true, false, true};
  if (chainStart.isEqualTo(pieceEnd, kJoinTolerance)) return {true, true, false};
  if (chainEnd.isEqualTo(pieceEnd, kJoinTolerance)) return {true, false, false};
  return {};
}

// Lightweight polylines store 2D vertices in the system of their normal plus one elevation, so the
// third value is handed out separately.
OdGePoint2d inEcs(const OdGePoint3d& point, const OdGeVector3d& normal, double* elevation = nullptr) {
  const double wcs[3] = {point.x, point.y, point.z};
  const double normalValues[3] = {normal.x, normal.y, normal.z};
  double ecs[3] = {wcs[0], wcs[1], wcs[2]};
  kvdbWcs2Ecs(wcs, ecs, normalValues, false);
  if (elevation) *elevation = ecs[2];
  return OdGePoint2d(ecs[0], ecs[1]);
}

// The plane of lines and arcs: from an arc of a pair, else from the first
// two pieces. RTNORM; RTERROR for two lines, 0 when an end cannot be read.
int lineArcSetNormal(const Pieces& pieces, OdGeVector3d& normal, bool& coplanar) {
  coplanar = true;
  if (pieces.size() == 2) {
    const OdDbArc* arc = OdDbArc::cast(pieces[0].get()).get();
    if (!arc) arc = OdDbArc::cast(pieces[1].get()).get();
    if (!arc) return RTERROR;
    normal = arc->normal();
  } else {
    OdGePoint3d start, end;
    if (!endsOf(pieces[0].get(), start, end)) return 0;
    // An arc counts by its chord here. The loop below runs only while normal is zero, so the
    // caller must pass in a zero vector.
    const OdGeVector3d first = (end - start).normal();
    // The first piece that does not run along the first one spans the plane.
    for (unsigned i = 1; i < pieces.size() && normal.isZeroLength(); ++i) {
      if (!endsOf(pieces[i].get(), start, end)) return 0;
      normal = first.crossProduct((end - start).normal());
    }
    if (normal.isZeroLength()) return RTERROR;
    normal.normalize();
  }
  // Only directions are compared, not distances along the normal. That is enough for a chain:
  // pieces that meet end to end and all run perpendicular to one normal share a plane.
  for (const OdDbCurvePtr& piece : pieces) {
    if (const OdDbArc* arc = OdDbArc::cast(piece.get()).get()) {
      if (!arc->normal().isParallelTo(normal)) coplanar = false;
    } else {
      OdGePoint3d start, end;
      if (endsOf(piece.get(), start, end) && !(end - start).isPerpendicularTo(normal)) coplanar = false;
    }
    if (!coplanar) break;
  }
  return RTNORM;
}

// The result has two vertices and belongs to the caller. A piece that leaves the plane direction
// of normal gives null, since a lightweight polyline cannot hold it.
OdDbPolyline* polylineFromLineOrArc(const OdDbCurve* piece, const OdGeVector3d& normal) {
  OdGePoint3d start, end;
  if (!endsOf(piece, start, end)) return nullptr;
  const OdGeVector3d chord = end - start;
  if (!chord.isZeroLength() && !chord.normal().isPerpendicularTo(normal)) return nullptr;
  double bulge = 0.0;
  if (const OdDbArc* arc = OdDbArc::cast(piece).get()) {
    if (!arc->normal().isParallelTo(normal)) return nullptr;
    double sweep = arc->endAngle() - arc->startAngle();
    // Arc angles wrap at a full turn: from 270 to 90 degrees the difference is -180, corrected to
    // 180, and the bulge is tan(45 degrees) = 1, a half circle. Seen from the opposite normal the
    // arc turns the other way, hence the sign change below.
    if (arc->startAngle() > arc->endAngle()) sweep += kTwoPi;
    bulge = std::tan(sweep / 4.0);
    if (!arc->normal().isCodirectionalTo(normal)) bulge = -bulge;
  }
  OdDbPolyline* polyline = new OdDbPolyline;
  polyline->setNormal(normal);
  double elevation = 0.0;
  const OdGePoint2d first = inEcs(start, normal, &elevation);
  polyline->setElevation(elevation);
  polyline->addVertexAt(0, first, bulge, -1.0, -1.0);
  polyline->addVertexAt(1, inEcs(end, normal), 0.0, -1.0, -1.0);
  return polyline;
}

// Reverses the chain, the piece or both so that the piece can be added after the chain's last
// vertex, then turns a reversed chain back. On RTERROR the chain may be left reversed or partly
// extended, so the caller must discard it.
int appendToPolyline(OdDbPolyline* polyline, const OdDbCurve* piece, bool atStart, bool forward) {
  std::unique_ptr<OdDbPolyline> addition(polylineFromLineOrArc(piece, polyline->normal()));
  if (!addition) return RTERROR;
  if (atStart && polyline->reverseCurve() != eOk) return RTERROR;
  if (!forward && addition->reverseCurve() != eOk) return RTERROR;

  // Read after the reversals, so that vertices and bulge signs follow the normal the chain has
  // now.
  const OdGeVector3d normal = polyline->normal();
  const double bulgeSign = addition->normal().dotProduct(normal) < 0.0 ? -1.0 : 1.0;
  const unsigned count = addition->numVerts();
  for (unsigned i = 0; i < count; ++i) {
    OdGePoint3d vertex, chainStart, chainLast;
    double bulge = 0.0;
    const unsigned last = polyline->numVerts() - 1;
    if (addition->getPointAt(i, vertex) != eOk || addition->getBulgeAt(i, bulge) != eOk ||
        polyline->getPointAt(0u, chainStart) != eOk || polyline->getPointAt(last, chainLast) != eOk)
      return RTERROR;
    // A vertex's bulge shapes the segment that leaves it, so the shared vertex is replaced by the
    // piece's own. Chain (0,0), (4,0) with piece (4,0) to (4,3) loses (4,0), then gets it back
    // with the piece's bulge, followed by (4,3).
    if (i == 0) {
      if (chainLast.isEqualTo(vertex, kJoinTolerance))
        polyline->removeVertexAt(last);
      else
        polyline->setBulgeAt(last, 0.0);
    }
    // The closing segment needs no vertex of its own: the one added just before already carries
    // its bulge, and a repeated start point would leave a segment of zero length.
    if (i + 1 == count && !atStart && vertex.isEqualTo(chainStart, kJoinTolerance)) {
      polyline->setClosed(true);
      return RTNORM;
    }
    const unsigned at = polyline->numVerts();
    if (polyline->addVertexAt(at, inEcs(vertex, normal), bulge * bulgeSign, -1.0, -1.0) != eOk) return RTERROR;
  }
  // The loop above does not close a reversed chain, so the repeated end vertex is taken out here,
  // before the chain gets its old direction back.
  if (atStart) {
    OdGePoint3d chainStart, chainEnd;
    if (polyline->getStartPoint(chainStart) != eOk || polyline->getEndPoint(chainEnd) != eOk) return RTERROR;
    if (chainStart.isEqualTo(chainEnd, kJoinTolerance)) {
      polyline->removeVertexAt(polyline->numVerts() - 1);
      polyline->setClosed(true);
    }
    if (polyline->reverseCurve() != eOk) return RTERROR;
  }
  return RTNORM;
}

// Takes the chain by reference because a failure deletes it and sets the caller's pointer to null,
// which makes the caller's own delete harmless.
int appendToSpline(OdDbSpline*& spline, const OdDbCurve* piece, bool atStart, bool forward) {
  std::unique_ptr<OdDbSpline> addition(profilejoin::splineOf(const_cast<OdDbCurve*>(piece)));
  bool joined = addition != nullptr;
  if (joined && atStart) joined = spline->reverseCurve() == eOk;
  if (joined && !forward) joined = addition->reverseCurve() == eOk;
  if (joined) {
    // Brings both to the higher degree before joining: a chain of degree 3 and a piece of degree 2
    // join at degree 3.
    if (spline->degree() < addition->degree())
      spline->elevateDegree(addition->degree());
    else if (addition->degree() < spline->degree())
      addition->elevateDegree(spline->degree());
    joined = profilejoin::joinSplines(spline, addition.get());
  }
  if (!joined) {
    delete spline;
    spline = nullptr;
    return RTERROR;
  }
  if (atStart) spline->reverseCurve();
  return RTNORM;
}

// Joins pieces onto a chain that starts as the first piece until the chain
// closes. The closed chain, or null when the pieces run out or stop
// meeting it; the pieces joined leave the list.
template <typename Chain, typename MakeChain, typename Append>
Chain* joinIntoClosedChain(Pieces& pieces, MakeChain makeChain, Append append) {
  // A single open piece cannot close, so one left over from earlier loops ends in null here.
  if (pieces.size() < 2) return nullptr;
  Chain* chain = makeChain(pieces[0].get());
  if (!chain) return nullptr;
  pieces.removeAt(0);
  while (!pieces.isEmpty()) {
    bool joinedAny = false;
    // The index stays put after a removal, because the next piece moves into its place. Pieces
    // passed over are tried again in the next pass, when the chain has new ends; a pass that joins
    // nothing ends the search.
    for (unsigned i = 0; i < pieces.size();) {
      OdGePoint3d chainStart, chainEnd, pieceStart, pieceEnd;
      if (!endsOf(pieces[i].get(), pieceStart, pieceEnd)) {
        pieces.removeAt(i);
        continue;
      }
      if (!endsOf(chain, chainStart, chainEnd)) break;
      const Meeting meeting = meetingOf(chainStart, chainEnd, pieceStart, pieceEnd);
      if (!meeting.found) {
        ++i;
        continue;
      }
      if (append(chain, pieces[i].get(), meeting.atStart, meeting.forward) != RTNORM) {
        delete chain;
        return nullptr;
      }
      pieces.removeAt(i);
      joinedAny = true;
      if (chain->isClosed()) return chain;
    }
    if (!joinedAny) break;
  }
  delete chain;
  return nullptr;
}

OdDbPolyline* joinIntoClosedPolyline(Pieces& pieces, const OdGeVector3d& normal) {
  return joinIntoClosedChain<OdDbPolyline>(
      pieces, [&normal](const OdDbCurve* first) { return polylineFromLineOrArc(first, normal); },
      [](OdDbPolyline* chain, const OdDbCurve* piece, bool atStart, bool forward) {
        return appendToPolyline(chain, piece, atStart, forward);
      });
}

OdDbSpline* joinIntoClosedSpline(Pieces& pieces) {
  return joinIntoClosedChain<OdDbSpline>(
      pieces, [](OdDbCurve* first) { return profilejoin::splineOf(first); },
      [](OdDbSpline*& chain, const OdDbCurve* piece, bool atStart, bool forward) {
        return appendToSpline(chain, piece, atStart, forward);
      });
}

void deleteAll(OdArray<OdDbEntity*>& entities) {
  for (OdDbEntity* entity : entities) delete entity;
  entities.clear();
}

bool isFaceEntity(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDbRegion::desc()) || entity->isKindOf(OdDbSurface::desc()));
}

}  // namespace

// Closed curves from the explosion are taken as they are, open ones are chained into loops.
// Everything collects in gathered first, so a failure can delete it and leave result untouched.
bool regionToBoundaryCurves(OdDbEntity* regionOrSurface, OdArray<OdDbEntity*>& result) {
  if (!isFaceEntity(regionOrSurface)) return false;
  OdRxObjectPtrArray exploded;
  if (regionOrSurface->explode(exploded) != eOk) return false;

  OdArray<OdDbEntity*> gathered;  // owned until handed to result
  Pieces open;
  bool onlyLinesAndArcs = true;
  for (const OdRxObjectPtr& object : exploded) {
    OdDbEntity* piece = OdDbEntity::cast(object.get()).get();
    if (isFaceEntity(piece)) {
      // A nested face adds its loops to gathered, not to result, so a later failure still discards
      // them.
      regionToBoundaryCurves(piece, gathered);
      continue;
    }
    OdDbCurvePtr curve = OdDbCurve::cast(piece);
    if (curve.isNull()) continue;
    if (curve->isClosed()) {
      // Our reference outlives the exploded array's.
      gathered.append(static_cast<OdDbEntity*>(curve.detach()));
      continue;
    }
    onlyLinesAndArcs = onlyLinesAndArcs && (curve->isKindOf(OdDbLine::desc()) || curve->isKindOf(OdDbArc::desc()));
    open.append(curve);
  }
  // Drops the array's references before deleteAll can run, so that it never holds a deleted curve.
  // The open pieces live on through the pointers in open.
  exploded.clear();

  // Moves the first piece to the back: A, B, C becomes B, C, A, and the first chain starts at B. A
  // lone open piece is dropped, leaving the closed curves to decide the result.
  if (open.size() >= 2) {
    open.append(open.first());
    open.removeAt(0);
  } else {
    open.clear();
  }

  if (!open.isEmpty()) {
    OdGeVector3d normal;
    bool coplanar = false;
    // For other kinds of curve the normal is not computed and coplanar stays false, which selects
    // the spline branch below.
    if (onlyLinesAndArcs && lineArcSetNormal(open, normal, coplanar) != RTNORM) {
      deleteAll(gathered);
      return false;
    }
    // Each round takes the pieces of one loop out of the list: two separate rectangles of four
    // lines need two rounds.
    while (!open.isEmpty()) {
      OdDbEntity* loop = (onlyLinesAndArcs && coplanar) ? static_cast<OdDbEntity*>(joinIntoClosedPolyline(open, normal))
                                                         : static_cast<OdDbEntity*>(joinIntoClosedSpline(open));
      if (!loop) {
        deleteAll(gathered);
        return false;
      }
      gathered.append(loop);
    }
  }
  if (gathered.isEmpty()) return false;
  result.append(gathered);
  return true;
}
