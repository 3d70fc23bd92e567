// POLYSOLID's path: line and arc segments drawn under a live wall preview,
// with Arc, Line, Direction, Second point, Close and Undo. The path lies in
// the drawing, invisible, while it is drawn; the jig erases it at the end.
#include <sculptor/frame/primitives/PolysolidJig.h>
#include <sculptor/frame/primitives/PolysolidTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SimplePrompts.h>

#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPolyline.h>
#include <drawing/GeAngle.h>
#include <drawing/GeExtents3d.h>
#include <drawing/ResBuf.h>

#include <cmath>

using namespace primitives;

namespace {

// Draws the wall's path segment by segment and hands it to createSolid. drawPath posts a hidden
// polyline, then loops: applyDragSettings sets the prompt and keywords, the drag runs sampler and
// update as the cursor moves, and dragLine or dragArc acts on the answer. m_path holds the
// accepted vertices, while m_preview is a throwaway clone of it with the cursor's segment added.
// m_styles keeps a tangent and segment kind for each vertex, so that undo can step back. The
// vertex routines use m_cursorEcs, which update computes, so they belong after a drag.
constexpr double kWallSameValue = 1e-20;

OdGeVector3d wallUcsVectorToWcs(const OdGeVector3d& v) {
  const double from[3] = {v.x, v.y, v.z};
  double to[3] = {};
  // The last argument marks the value as a displacement: it is turned with the UCS axes but not
  // shifted by the UCS origin, as a point would be.
  kvdbUcs2Wcs(from, to, true);
  return OdGeVector3d(to[0], to[1], to[2]);
}

// Whether an arc can leave along the tangent towards the chord's angle: not
// when the chord runs along the tangent, forwards or backwards.
bool wallChordLeavesTangent(double tangent, double chord) {
  // The angles are not wrapped, so both must be counted within one turn. A tangent of 30 degrees
  // refuses chords at 30 and 210: the first would be a straight line, the second would need an
  // infinite bulge.
  const double difference = std::fabs(tangent - chord);
  return difference > kWallSameValue && std::fabs(difference - kPi) > kWallSameValue;
}

}  // namespace

double CKvPolysolidJig::ucsAngle(const OdGePoint3d& a, const OdGePoint3d& b) {
  // Both points go through the UCS first, so the result is measured from the UCS X axis, the same
  // basis as LASTANGLE and m_tangent.
  const OdGePoint3d from = wcsToUcs(a), to = wcsToUcs(b);
  const double p1[3] = {from.x, from.y, from.z}, p2[3] = {to.x, to.y, to.z};
  return kvutAngle(p1, p2);
}

OdGePoint3d CKvPolysolidJig::raised(const OdGePoint3d& point) const {
  return point + wallUcsVectorToWcs(OdGeVector3d(0, 0, m_elevation));
}

// The constructor reads this variable back, so the next wall's first arc starts off along the
// direction last written.
void CKvPolysolidJig::writeLastAngle(double angle) const {
  resbuf value{};
  value.restype = RTANG;
  value.resval.rreal = angle;
  kvedSetVarEx(L"LASTANGLE", &value);
}

unsigned CKvPolysolidJig::vertexCount() const { return m_path ? m_path->numVerts() : 0; }

OdGePoint3d CKvPolysolidJig::vertex3d(unsigned index) const {
  OdGePoint3d point;
  if (m_path) m_path->getPointAt(index, point);
  return point;
}

bool CKvPolysolidJig::coincidentWithLast() const {
  OdGePoint2d last;
  const unsigned n = vertexCount();
  // The count is zero without a path, so this test also guards the pointer. The comparison is made
  // in 2D, in the path's own coordinates.
  return n > 0 && m_path->getPointAt(n - 1, last) == eOk && last.isEqualTo(m_cursorEcs);
}

bool CKvPolysolidJig::sameAsStart() const {
  OdGePoint2d start;
  return m_path && m_path->getPointAt(0, start) == eOk && start.isEqualTo(m_cursorEcs);
}

// Closing the polyline commits its visibility, which lets the user see the path during a plain
// point prompt, when no preview is dragged. The argument has no effect if the path is not open.
// After false m_path is null, so callers must stop; the destructor still finds the path through
// m_pathId.
bool CKvPolysolidJig::reopenPath(int visibility) {
  if (m_path) {
    m_path->setVisibility(visibility == 0 ? OdDb::kVisible : OdDb::kInvisible);
    m_path->close();
    m_path = nullptr;
  }
  OdDbPolyline* path = nullptr;
  if (m_pathId.isNull() || oddbOpenObject(path, m_pathId, OdDb::kForRead) != eOk) return false;
  if (path->upgradeOpen() != eOk) {
    path->close();
    return false;
  }
  m_path = path;
  return true;
}

int CKvPolysolidJig::drawPath(const OdGePoint2d& start) {
  OdDbPolyline* path = newEntity<OdDbPolyline>();
  if (!path) return RTERROR;
  path->setNormal(m_normal);
  path->setElevation(m_elevation);
  // Width and thickness make the polyline look like the wall, and each preview cloned from it
  // inherits them.
  path->setConstantWidth(m_width);
  path->setThickness(m_height);
  path->addVertexAt(0, start, 0.0, -1.0, -1.0);
  path->setVisibility(OdDb::kInvisible);
  OdDbEntity* posted = path;
  m_pathId = jwutads::postToDb(posted);
  if (m_pathId.isNull()) {
    // Handed back when the current space would not open.
    delete posted;
    return RTERROR;
  }
  // m_path is still null here, so this only opens the posted polyline for write; it was made
  // invisible before posting.
  if (!reopenPath(1)) return RTERROR;
  if (OdDbDatabase* db = m_path->database()) {
    m_path->setLinetype(db->getLinetypeContinuousId());
    m_path->setColorIndex(static_cast<OdUInt16>(db->cecolor().colorIndex()));
  }
  OdRxObjectPtr copy = m_path->clone();
  if (copy.isNull() || !copy->isKindOf(OdDbPolyline::desc())) return RTERROR;
  m_preview = static_cast<OdDbPolyline*>(copy.detach());
  m_preview->setVisibility(OdDb::kVisible);
  m_lastVertex = m_arcBasePoint = m_cursorPoint = m_startPoint;
  m_cursorEcs = start;
  // The entry for the start vertex: undoing back to it restores the opening tangent and line mode.
  // From here on there is one entry per vertex.
  m_styles.push_back({m_tangent, 0});

  for (;;) {
    if (m_segmentMode == kFinished) return createSolid();
    applyDragSettings();
    const int status = m_segmentMode == kLineMode ? dragLine() : dragArc();
    // RTNORM means go on, also after a refused point or a change of mode; the finished mode is
    // noticed at the top of the loop. Any other status ends the drawing without a wall.
    if (status == RTNORM) continue;
    m_tangent = m_segmentMode == kLineMode ? ucsAngle(m_lastVertex, raised(m_cursorPoint)) : 0.0;
    writeLastAngle(m_tangent);
    return status;
  }
}

void CKvPolysolidJig::applyDragSettings() {
  const unsigned n = vertexCount();
  const Text* prompt = nullptr;
  const Text* keywords = nullptr;
  if (m_segmentMode == kLineMode) {
    // Close is offered in line mode from three vertices on, since with two it would only run back
    // over the first segment. An arc can close a single segment, so arc mode offers it from two.
    prompt = n < 3 ? &polysolidtext::kNextPoint : &polysolidtext::kNextPointOrClose;
    keywords = n < 3 ? &polysolidtext::kLineKeywords : &polysolidtext::kLineCloseKeywords;
    m_rubberBand = 0;
    m_cursorType = kNoSpecialCursor;
    m_inputControls = 0xE203;
  } else if (m_arcInput == 0) {
    prompt = n < 2 ? &polysolidtext::kArcEnd : &polysolidtext::kArcEndOrClose;
    keywords = n < 2 ? &polysolidtext::kArcKeywords : &polysolidtext::kArcCloseKeywords;
    m_rubberBand = 1;
    m_cursorType = kNoSpecialCursor;
    m_inputControls = 0xE203;
  } else {
    prompt = &polysolidtext::kArcEndAfterSecond;
    m_rubberBand = 0;
    m_cursorType = kPkfirstOrGrips;
    m_inputControls = 0xC000;
  }
  setDispPrompt(L"%s", textOf(*prompt).c_str());
  // No keywords are offered while the end of an arc through a second point is awaited; sampler
  // then passes null.
  m_keywords = keywords ? keywordsOf(*keywords).c_str() : L"";
}

KvEdJig::DragStatus CKvPolysolidJig::sampler() {
  setSpecialCursorType(static_cast<CursorType>(m_cursorType));
  setUserInputControls(static_cast<UserInputControls>(m_inputControls));
  setKeywordList(m_keywords.IsEmpty() ? nullptr : m_keywords.GetString());
  OdGePoint3d point;
  const DragStatus status = m_rubberBand ? acquirePoint(point, m_arcBasePoint) : acquirePoint(point);
  if (status != kNormal) return status;
  // An unmoved cursor is reported as no change, which spares the cloning done in update.
  if (point.distanceTo(m_cursorPoint) < kWallSameValue) return kNoChange;
  m_cursorPoint = point;
  return kNormal;
}

OdDbEntity* CKvPolysolidJig::entity() const { return m_preview; }

bool CKvPolysolidJig::arcBulgeTo(const OdGePoint3d& p, double& bulge) const {
  if (m_arcInput == 0) {
    const double chord = ucsAngle(m_lastVertex, p);
    if (!wallChordLeavesTangent(m_tangent, chord)) return false;
    // A chord makes half the arc's included angle with the start tangent, and a bulge is the
    // tangent of a quarter of that angle. Tangent 0 and chord 90 degrees give tan 45 = 1, a half
    // circle to the left; a chord at 270 gives tan 135 = -1, the same to the right. Whole turns
    // cancel out, because tan repeats every 180 degrees.
    bulge = std::tan((chord - m_tangent) / 2.0);
    return true;
  }
  const OdGeVector3d toSecond = m_arcBasePoint - m_lastVertex;
  const OdGeVector3d toEnd = p - m_lastVertex;
  if (toSecond.isZeroLength() || toSecond.isParallelTo(toEnd) || toEnd.isZeroLength()) return false;
  // The turn between the two chords, first to second point and second point to end, is half the
  // included angle. From (0, 0) through (1, 1) to (2, 0) the chords lie at 45 and 315 degrees; 270
  // wraps to -90, and the bulge is tan -45 = -1, a clockwise half circle.
  double half = ucsAngle(m_arcBasePoint, p) - ucsAngle(m_lastVertex, m_arcBasePoint);
  // Within one turn either way: the arc through the second point.
  while (half > kPi) half -= kTwoPi;
  while (half <= -kPi) half += kTwoPi;
  // A half angle of 180 degrees would be a full circle, whose bulge has no finite value.
  if (std::fabs(2.0 * half - kTwoPi) < 1e-8) return false;
  bulge = std::tan(half / 2.0);
  return true;
}

bool CKvPolysolidJig::update() {
  const double normal[3] = {m_normal.x, m_normal.y, m_normal.z};
  const double cursor[3] = {m_cursorPoint.x, m_cursorPoint.y, m_cursorPoint.z};
  double ecs[3] = {};
  kvdbWcs2Ecs(cursor, ecs, normal, false);
  m_cursorEcs.set(ecs[0], ecs[1]);
  // The cursor's plane coordinates are set before this return, so they are current even if no
  // preview can be made.
  if (!m_path) return true;
  // A fresh clone each time drops the segment shown for the previous cursor position. The old
  // preview is deleted only once the new copy is known to be a polyline.
  OdRxObjectPtr copy = m_path->clone();
  if (copy.isNull() || !copy->isKindOf(OdDbPolyline::desc())) return true;
  if (m_preview) delete m_preview;
  m_preview = static_cast<OdDbPolyline*>(copy.detach());
  m_preview->setVisibility(OdDb::kVisible);
  const unsigned n = m_preview->numVerts();
  if (n == 0) return true;
  const OdGePoint3d p = raised(m_cursorPoint);
  if (m_segmentMode == kLineMode) {
    m_bulge = 0.0;
    m_preview->addVertexAt(n, m_cursorEcs, 0.0, -1.0, -1.0);
  } else if (m_segmentMode == kArcMode) {
    double bulge = 0.0;
    // When no arc reaches the cursor, the preview simply shows the accepted path without a further
    // segment.
    if (arcBulgeTo(p, bulge)) {
      m_bulge = bulge;
      if (m_arcInput == 1)
        m_includedAngle = 4.0 * std::atan(bulge);
      m_preview->addVertexAt(n, m_cursorEcs, 0.0, -1.0, -1.0);
      // A polyline keeps a segment's bulge at the vertex where the segment starts, hence n - 1 and
      // not the vertex just added.
      m_preview->setBulgeAt(n - 1, bulge);
    }
  }
  if (m_justification == kCenter) return true;
  // The preview is drawn centred on its vertices: moved sideways, it shows
  // the wall beside the path.
  const unsigned count = m_preview->numVerts();
  // New positions are gathered first and applied afterwards, because moving one vertex would
  // change the direction read at its neighbours.
  std::vector<OdGePoint2d> moved(count);
  for (unsigned i = 0; i < count; ++i) {
    OdGePoint3d v;
    OdGeVector3d d;
    m_preview->getPointAt(i, v);
    const double param = static_cast<double>(i);
    OdGePoint2d flat;
    m_preview->getPointAt(i, flat);
    moved[i] = flat;
    // A vertex with no usable direction keeps its place.
    if (m_preview->getFirstDeriv(param, d) != eOk || d.isZeroLength()) continue;
    const OdGeVector3d side = m_normal.crossProduct(d.normal()).normal();
    // Half a width is enough, as the polyline is already centred: with width 0.25 and Left, a path
    // along X moves to y = -0.125 and covers -0.25 to 0, matching buildProfile.
    const OdGePoint3d shifted = v + side * (m_justification == kLeft ? -m_width / 2.0 : m_width / 2.0);
    const double world[3] = {shifted.x, shifted.y, shifted.z};
    kvdbWcs2Ecs(world, ecs, normal, false);
    moved[i].set(ecs[0], ecs[1]);
  }
  for (unsigned i = 0; i < count; ++i) m_preview->setPointAt(i, moved[i]);
  return true;
}

int CKvPolysolidJig::dragLine() {
  switch (drag()) {
    case kNormal: return addLineVertex();
    // The keyword cases go by position in the list chosen by applyDragSettings, so the two must
    // change together. Arc mode has its own order: undo is second here but fourth there.
    case kKW1: m_segmentMode = kArcMode; return RTNORM;
    case kKW2: return undoSegment();
    case kKW3: return closePath(true);
    case kNull:
      if (!m_path) return RTERROR;
      // Enter finishes the wall once there is a segment; with only the start point it cancels.
      if (vertexCount() >= 2) {
        m_segmentMode = kFinished;
        return RTNORM;
      }
      return RTCAN;
    case kCancel: return RTCAN;
    default: return RTERROR;
  }
}

int CKvPolysolidJig::dragArc() {
  const DragStatus status = drag();
  switch (status) {
    case kNormal: return addArcVertex();
    case kNull:
      // With a second point given, Enter takes the last cursor position as the end of the arc
      // instead of finishing the wall.
      if (m_arcInput == 1) return addArcVertex();
      if (!m_path) return RTERROR;
      if (vertexCount() >= 2) {
        m_segmentMode = kFinished;
        return RTNORM;
      }
      return RTCAN;
    case kCancel: return RTCAN;
    case kKW1: {  // Direction
      // The point prompt runs outside the drag, so the path is shown for its duration and hidden
      // again afterwards, even when the prompt was cancelled.
      if (!reopenPath(0)) return RTERROR;
      const OdGePoint3d base = wcsToUcs(m_lastVertex);
      const double from[3] = {base.x, base.y, base.z};
      double point[3] = {};
      kvedInitGet(1032, nullptr);
      int answer = kvedGetPoint(from, textOf(polysolidtext::kTangentDirection).c_str(), point);
      if (answer == RTNORM) {
        // m_arcBasePoint is the last vertex at this stage, so the angle runs from the path's end
        // to the picked point.
        m_tangent = ucsAngle(m_arcBasePoint, ucsToWcs(point));
        writeLastAngle(m_tangent);
      } else if (answer == RTNONE) {
        answer = RTNORM;  // Enter keeps the tangent the arc has now
      }
      if (!reopenPath(1)) return RTERROR;
      return answer;
    }
    case kKW2:  // Line
      if (m_path && vertexCount() > 0) m_path->setBulgeAt(vertexCount() - 1, 0.0);
      m_segmentMode = kLineMode;
      return RTNORM;
    case kKW3: {  // Second point
      if (!reopenPath(0)) return RTERROR;
      const OdGePoint3d base = wcsToUcs(m_lastVertex);
      const double from[3] = {base.x, base.y, base.z};
      int answer = RTNORM;
      // Only Enter repeats the question; a point or any other status leaves the loop, and the path
      // is reopened before the status is returned.
      for (;;) {
        double point[3] = {};
        kvedInitGet(1032, nullptr);
        answer = kvedGetPoint(from, textOf(polysolidtext::kSecondPoint).c_str(), point);
        if (answer == RTNORM) {
          // From here until the arc is accepted or refused, m_arcBasePoint is the point the arc
          // passes through and no longer the last vertex.
          m_arcBasePoint = raised(ucsToWcs(point));
          m_arcInput = 1;
          break;
        }
        if (answer != RTNONE) break;
        printText(polysolidtext::kInvalid2dPoint);
        kvedTerminalLsp(0);
      }
      if (!reopenPath(1)) return RTERROR;
      return answer;
    }
    case kKW4: return undoSegment();
    case kKW5: return closePath(true);
    default: return RTERROR;
  }
}

bool CKvPolysolidJig::wallInRange() const {
  OdGeExtents3d extents;
  if (m_path->getGeomExtents(extents) != eOk) return false;
  const double size = extents.minPoint().distanceTo(extents.maxPoint());
  OdDb3dSolidPtr probe = OdDb3dSolid::createObject();
  // The modeler itself is asked: a trial box as long as the diagonal of the path's extents, with
  // the wall's width and height, fails when those sizes are beyond it. m_path must be open.
  return probe->createBox(size, m_width, m_height) == eOk;
}

// Expects the vertex to be in m_path already, with index at least 1. Refusal removes it and
// straightens the vertex before it; tangent, styles and last vertex change only on acceptance, so
// a refused point leaves them as they were.
bool CKvPolysolidJig::keepVertexUnlessCrossing(unsigned index, double tangent, short kind) {
  // A point the wall cannot reach is refused where it is given, rather than
  // the whole path being lost when the wall is made.
  const bool inRange = wallInRange();
  if (!inRange || isSelfIntersectingCurve(m_path)) {
    if (inRange)
      printText(polysolidtext::kSolidIntersects);
    else
      printText(kOutOfRange);
    m_path->removeVertexAt(index);
    m_path->setBulgeAt(index - 1, 0.0);
    return false;
  }
  m_tangent = tangent;
  m_styles.push_back({tangent, kind});
  writeLastAngle(tangent);
  m_lastVertex = vertex3d(index);
  return true;
}

int CKvPolysolidJig::addLineVertex() {
  if (!m_path) return RTERROR;
  const unsigned n = vertexCount();
  if (coincidentWithLast()) {
    printText(polysolidtext::kCoincident);
    return RTNORM;
  }
  // Landing on the start point is refused, as the path is closed through the Close keyword. With a
  // single vertex the coincidence test above catches this first.
  if (sameAsStart()) {
    printText(polysolidtext::kSolidIntersects);
    return RTNORM;
  }
  // Worked out before the vertex is kept, because keeping it moves m_lastVertex.
  const double tangent = ucsAngle(m_lastVertex, raised(m_cursorPoint));
  m_bulge = 0.0;
  m_path->addVertexAt(n, m_cursorEcs, 0.0, -1.0, -1.0);
  m_path->setBulgeAt(n - 1, 0.0);
  keepVertexUnlessCrossing(n, tangent, 0);
  m_arcBasePoint = m_lastVertex;
  return RTNORM;
}

int CKvPolysolidJig::addArcVertex() {
  if (!m_path) return RTERROR;
  const unsigned n = vertexCount();
  if (coincidentWithLast()) {
    printText(polysolidtext::kCoincident);
    return RTNORM;
  }
  if (sameAsStart()) {
    printText(polysolidtext::kSolidIntersects);
    return RTNORM;
  }
  double bulge = 0.0;
  const bool valid = arcBulgeTo(raised(m_cursorPoint), bulge);
  // Reset only after arcBulgeTo has read it, so a second point serves one arc. The coincident
  // returns above come earlier and leave it in force for another try.
  m_arcInput = 0;
  if (!valid) {
    // No arc reaches the point: say so and ask again, keeping the path.
    m_arcBasePoint = m_lastVertex;
    printText(polysolidtext::kInvalid);
    return RTNORM;
  }
  m_bulge = bulge;
  m_path->addVertexAt(n, m_cursorEcs, 0.0, -1.0, -1.0);
  m_path->setBulgeAt(n - 1, bulge);
  OdGeVector3d d;
  const OdGePoint3d p = vertex3d(n);
  double tangent = m_tangent;
  // The direction at the end of the arc becomes the tangent for the next one. If it cannot be
  // read, the previous tangent stays.
  if (m_path->getFirstDeriv(static_cast<double>(n), d) == eOk && !d.isZeroLength()) tangent = ucsAngle(p, p + d);
  keepVertexUnlessCrossing(n, tangent, 1);
  m_arcBasePoint = m_lastVertex;
  return RTNORM;
}

int CKvPolysolidJig::closePath(bool finish) {
  if (!m_path) return RTERROR;
  const unsigned n = vertexCount();
  if (n < 2) return RTCAN;
  if (!finish) {
    m_segmentMode = kFinished;
    return RTNORM;
  }
  double bulge = 0.0;
  if (m_segmentMode == kArcMode) {
    // The closing arc is aimed at the first vertex and leaves along the current tangent, as any
    // drawn arc does.
    m_cursorPoint = vertex3d(0);
    if (m_cursorPoint.distanceTo(m_lastVertex) > 1e-10) {
      const double chord = ucsAngle(m_lastVertex, m_cursorPoint);
      if (wallChordLeavesTangent(m_tangent, chord)) {
        bulge = std::tan((chord - m_tangent) / 2.0);
      } else {
        printText(polysolidtext::kInvalid);
        writeLastAngle(0.0);
      }
    }
  }
  // On a closed polyline the last vertex's bulge shapes the segment back to the start; zero makes
  // it straight.
  m_path->setBulgeAt(n - 1, bulge);
  m_path->setClosed(true);
  if (isSelfIntersectingCurve(m_path)) {
    printText(polysolidtext::kSolidIntersects);
    // The path is opened again and its last bulge cleared, so the user can carry on drawing.
    m_path->setClosed(false);
    m_path->setBulgeAt(n - 1, 0.0);
    return RTNORM;
  }
  m_segmentMode = kFinished;
  return RTNORM;
}

int CKvPolysolidJig::undoSegment() {
  const unsigned n = vertexCount();
  if (n <= 1) {
    printText(polysolidtext::kAllUndone);
    kvedTerminalLsp(0);
    return RTNORM;
  }
  m_path->removeVertexAt(n - 1);
  m_lastVertex = vertex3d(n - 2);
  // The removed segment's bulge was stored on this vertex and would otherwise bend whatever is
  // drawn next.
  m_path->setBulgeAt(n - 2, 0.0);
  m_arcBasePoint = m_lastVertex;
  // After this the last entry belongs to the vertex that is now last. With a line and then an arc
  // the kinds are 0, 0, 1; undoing the arc leaves 0, 0, so drawing goes on in line mode with the
  // tangent of the first segment.
  if (m_styles.size() >= n) m_styles.resize(n - 1);
  const PLinePntStyle& before = m_styles.back();
  m_tangent = before.angle;
  writeLastAngle(m_tangent);
  m_segmentMode = before.kind == 1 ? kArcMode : kLineMode;
  m_arcInput = 0;
  return RTNORM;
}
