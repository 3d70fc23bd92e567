// Picking entities by class, and the simple entity picked on a complex one.
#include <kitbase/utils/EntityPicking.h>

#include <kitbase/geometry/KvedPolyLine.h>
#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/CurveTests.h>
#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PointTolerance.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/Spaces.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/DrawingView.h>
#include <host/Editor.h>
#include <host/EntitySelect.h>
#include <host/NestedEntitySelect.h>
#include <host/Selection.h>
#include <moduleframe/ResText.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/System.h>
#include <host/ViewportMatrix.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDgnReference.h>
#include <drawing/DbRay.h>
#include <drawing/DbXline.h>
#include <drawing/DbFace.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>
#include <drawing/DbLine.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeAngle.h>

#include <cmath>

namespace {

constexpr unsigned kNoEntityId = 20041;
constexpr unsigned kMirroredReferenceId = 20042;
constexpr unsigned kNothingSelectedId = 20043;
constexpr unsigned kOpenFailedId = 20044;

// ERRNO after a pick that ended on Enter, and after one on nothing.
constexpr short kErrnoEmptyInput = 52;
constexpr short kErrnoPickFailed = 7;

// Gives 0 when ERRNO cannot be read as a short; that matches neither constant, so the pick
// functions ask again.
short pickErrno() {
  resbuf value{};
  if (kvedGetVar(L"ERRNO", &value) != RTNORM || value.restype != RTSHORT)
    return 0;
  return value.resval.rint;
}

void printMessage(const wchar_t* message) {
  if (message && *message)
    kvutPrintf(L"%s", message);
}

// The entity a pick named, when it names one.
bool idOfName(const AdsName name, OdDbObjectId& id) {
  return oddbGetObjectId(id, name) == eOk && !id.isNull();
}

OdGeMatrix3d matrixOfRows(const double (&rows)[4][4]) {
  OdGeMatrix3d matrix;
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column)
      matrix(row, column) = rows[row][column];
  return matrix;
}

// A new line or arc for segment k of a 2D polyline's view.
OdDbEntity* segmentOf2dPolyline(const OdDb2dPolyline* polyline, double t, int kinds) {
  // kinds has bit 1 for lines and bit 2 for arcs, as IsObjKindof makes it; a new entity belongs to
  // the caller.
  Kved2dPolyLine view;
  view.Set(polyline);
  const unsigned count = view.numVerts();
  if (count == 0)
    return nullptr;
  const OdDb::Poly2dType type = polyline->polyType();
  if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly) {
    if (!(kinds & 1))
      return nullptr;
    // A spline-fitted polyline is read one vertex further on: t = 2.4 gives i = 3, the line from
    // vertex 3 to 4, or back to 0 when there are 4 vertices. A negative t is caught first, as it
    // cannot be converted to unsigned.
    const unsigned i = t < 0 ? 1u : static_cast<unsigned>(t) + 1u;
    OdGePoint3d start, end;
    if (view.getPointAt(i % count, start) != eOk || view.getPointAt((i + 1) % count, end) != eOk)
      return nullptr;
    auto* line = new OdDbLine(start, end);
    line->setNormal(polyline->normal());
    line->setThickness(polyline->thickness());
    return line;
  }
  const unsigned k = t < 0 ? 0u : static_cast<unsigned>(t);
  OdDbPolyline::SegType segment = OdDbPolyline::kEmpty;
  if (view.segType(k, segment) != eOk)
    return nullptr;
  switch (segment) {
    case OdDbPolyline::kLine: {
      OdGeLineSeg3d line;
      if (!(kinds & 1) || view.getLineSegAt(k, line) != eOk)
        return nullptr;
      return new OdDbLine(line.startPoint(), line.endPoint());
    }
    case OdDbPolyline::kArc: {
      OdGeCircArc3d arc;
      if (!(kinds & 2) || view.getArcSegAt(k, arc) != eOk)
        return nullptr;
      const OdGeVector3d normal = polyline->normal();
      // Seen against the opposite normal an arc from 30 to 90 degrees runs from 270 to 330, so the
      // angles are mirrored and start and end change places.
      if (arc.normal().dotProduct(normal) < 0.0) {
        // The same arc seen from the polyline's side.
        arc.set(arc.center(), normal, arc.refVec(), arc.radius(), kTwoPi - arc.endAng(), kTwoPi - arc.startAng());
      }
      // The arc entity measures its angles from its normal's own x axis.
      const double d = normal.perpVector().angleTo(arc.refVec(), arc.normal());
      // d is the angle from the entity's x axis to refVec. With d = 90 degrees an arc from 0 to 45
      // measured from refVec runs from 90 to 135.
      return new OdDbArc(arc.center(), arc.normal(), arc.radius(), arc.startAng() + d, arc.endAng() + d);
    }
    case OdDbPolyline::kCoincident: {
      OdGePoint3d point;
      double bulge = 0.0;
      if (view.getPointAt(0, point) != eOk || view.getBulgeAt(0, bulge) != eOk)
        return nullptr;
      if (std::fabs(bulge) >= 1e-8)
        return new OdDbArc(point, polyline->normal(), 0.0, 0.0, 0.0);
      return new OdDbLine(point, point);
    }
    default:
      return nullptr;
  }
}

OdDbEntity* segmentOf3dPolyline(OdDb3dPolyline* polyline, double t, int kinds) {
  if (!(kinds & 1))
    return nullptr;
  const OdDb::Poly3dType type = polyline->polyType();
  const unsigned extra = type == OdDb::k3dQuadSplinePoly || type == OdDb::k3dCubicSplinePoly ? 1u : 0u;
  // With 5 vertices and t = 2.4 a plain polyline gives the line from vertex 2 to 3, a
  // spline-fitted one from 3 to 4.
  const unsigned i = t < 0 ? 0u : static_cast<unsigned>(t) + extra;
  Kved3dPolyLine view(polyline);
  unsigned count = 0;
  if (view.getNumVerts(count) != eOk || count == 0)
    return nullptr;
  OdGePoint3d start, end;
  if (view.getPointAt(i % count, start) != eOk || view.getPointAt((i + 1) % count, end) != eOk)
    return nullptr;
  return new OdDbLine(start, end);
}

// PICKADD off while the object is picked, as it was on every way out.
class PickAddOff {
 public:
  PickAddOff() {
    resbuf value{};
    if (kvedGetVar(L"PICKADD", &value) == RTNORM && value.restype == RTSHORT)
      m_saved = value.resval.rint;
    write(0);
  }
  ~PickAddOff() { write(m_saved); }
  PickAddOff(const PickAddOff&) = delete;
  PickAddOff& operator=(const PickAddOff&) = delete;

 private:
  static void write(short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    kvedSetVar(L"PICKADD", &buffer);
  }
  short m_saved = 0;
};

bool isRayOrXline(const OdDbObjectId& id) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk)
    return false;
  const bool unbounded = entity->isKindOf(OdDbRay::desc()) || entity->isKindOf(OdDbXline::desc());
  entity->close();
  return unbounded;
}

bool lists(const OdArray<OdRxClass*>& classes, const OdRxClass* wanted) {
  for (OdRxClass* candidate : classes) {
    // The class itself has to be listed; a base class such as OdDbCurve does not count as naming
    // OdDbLine.
    if (candidate == wanted)
      return true;
  }
  return false;
}

// A program's pick is held to the line, arc and circle classes it names.
bool acceptedByLineArcCircle(const OdDbObjectId& id, const OdArray<OdRxClass*>& classes) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForRead) != eOk)
    return true;
  bool accepted = !object->isKindOf(OdDbEntity::desc());
  if (!accepted) {
    bool named = false;
    // With OdDbLine alone in the list a circle is refused, and so is a polyline whose segment
    // would do as a line. With none of the three in the list accepted becomes true below, as there
    // is nothing to hold the pick to.
    for (OdRxClass* simple : {OdDbLine::desc(), OdDbArc::desc(), OdDbCircle::desc()}) {
      if (!lists(classes, simple))
        continue;
      named = true;
      accepted = accepted || object->isKindOf(simple);
    }
    accepted = accepted || !named;
  }
  object->close();
  return accepted;
}

// Whether the object picked lies outside the current space (a layout's
// paper space also while a viewport is active): it was picked inside a
// viewport. A nested member goes by its outermost container.
bool pickedOutsideCurrentSpace(const OdDbObjectId& id, const OdArray<OdDbObjectId>& containers) {
  // While TILEMODE is not 0 there is no paper space to pick through, so the answer is false; an
  // unreadable value counts the same.
  resbuf tilemode{};
  if (kvedGetVar(L"TILEMODE", &tilemode) != RTNORM || tilemode.restype != RTSHORT || tilemode.resval.rint != 0)
    return false;
  // containers runs from the innermost block to the outermost, so the last one is what lies in the
  // space itself.
  const OdDbObjectId topLevel = containers.isEmpty() ? id : containers.last();
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, topLevel, OdDb::kForRead) != eOk)
    return false;
  const OdDbObjectId owner = object->ownerId();
  OdDbDatabase* database = object->database();
  object->close();
  // A layout without viewports has no viewport to name its space by.
  OdDbObjectId space = jwutads::getCurrentSpaceId();
  if (space.isNull() && database)
    space = database->currentSpaceId();
  return owner != space;
}

// How a view shows its drawing on paper: drawing units per paper unit.
double viewScaleOf(const OdDbViewport& viewport) {
  // A viewHeight of 200 in a viewport 10 high gives 20. Heights of 0 or less give 1.0, so callers
  // can divide by the result.
  return viewport.height() > 0.0 && viewport.viewHeight() > 0.0 ? viewport.viewHeight() / viewport.height() : 1.0;
}

// The viewport of the current layout a pick went through, and how model
// space lies on paper there.
struct ViewportPassage {
  // Null when no viewport matched, which is tested before the other two are used.
  OdDbObjectId viewport;
  OdGeMatrix3d modelToPaper;
  double scale = 1.0;
};

// The pointer's paper point, taken to model space through each floating
// viewport's view (the layout's first viewport giving the paper's view),
// lands on the pick only in the viewport picked through; the first such.
ViewportPassage viewportPickedThrough(const OdGePoint3d& pick) {
  ViewportPassage passage;
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database)
    return passage;
  OdDbObjectIdArray viewports;
  {
    OdDbLayout* layout = nullptr;
    if (oddbOpenObject(layout, database->currentLayoutId(), OdDb::kForRead) != eOk)
      return passage;
    viewports = layout->getViewportArray();
    layout->close();
  }
  // The first entry stands for the paper itself, so a single one means there are no floating
  // viewports to try.
  if (viewports.length() < 2)
    return passage;
  OdDbViewport* first = nullptr;
  if (oddbOpenObject(first, viewports[0], OdDb::kForRead) != eOk)
    return passage;
  const double firstScale = viewScaleOf(*first);
  first->close();
  const OdGeMatrix3d paperToDisplay = jwtfWcs2DcsUseVp(viewports[0]);
  const OdGePoint2d cursor = CJwSystem::instance()->documentContext().drawingView()->cursorPosition();
  const OdGePoint3d paper = jwtfPixel2Wcs(cursor.x, cursor.y);
  for (unsigned i = 1; i < viewports.length(); ++i) {
    OdDbViewport* viewport = nullptr;
    // One viewport that cannot be opened is passed over; the others may still match.
    if (oddbOpenObject(viewport, viewports[i], OdDb::kForRead) != eOk)
      continue;
    const double viewScale = viewScaleOf(*viewport);
    const OdGePoint3d centre = paperToDisplay * viewport->centerPoint();
    const OdGePoint2d viewCentre = viewport->viewCenter();
    viewport->close();
    // Read from the right: paper to display, the viewport's centre to the origin, paper units to
    // drawing units, the origin to the view's centre, and the viewport's display back to the
    // world. A point 3 to the right of the centre, at view scale 20 and view centre x 100, gets
    // display x 3 * 20 + 100 = 160 before the last step.
    const OdGeMatrix3d paperToModel = jwtfWcs2DcsUseVp(viewports[i]).inverse() *
                                      OdGeMatrix3d::translation(OdGeVector3d(viewCentre.x, viewCentre.y, 0.0)) *
                                      OdGeMatrix3d::scaling(viewScale) *
                                      OdGeMatrix3d::translation(OdGePoint3d::kOrigin - centre) * paperToDisplay;
    OdGePoint3d model = paperToModel * paper;
    OdGePoint3d picked = pick;
    // The comparison reads three doubles from each address, relying on x, y and z lying one after
    // another; with 1e-10 an all but exact hit is needed.
    if (kvUtIsPoint3dEq(&model.x, &picked.x, 1e-10)) {
      passage.viewport = viewports[i];
      passage.modelToPaper = paperToModel.inverse();
      // With a paper scale of 1 and a view scale of 20 this is -0.05. Both scales are above 0, so
      // a passage gives a negative number, unlike the 1.0 of a pick without one.
      passage.scale = -firstScale / viewScale;
      break;
    }
  }
  return passage;
}

}  // namespace

namespace jwutads {

bool isKindOfEntitys(const OdDbObjectId& id, const OdArray<OdRxClass*>& classes) {
  if (!id.isValid() || id.isErased())
    return false;
  OdDbEntity* entity = nullptr;
  if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk || !entity)
    return false;
  const bool kind = isKindOfEntitys(static_cast<const OdDbEntity*>(entity), classes);
  entity->close();
  return kind;
}

bool isKindOfEntitys(const OdDbEntity* entity, const OdArray<OdRxClass*>& classes) {
  // isA gives the entity's own class, and the overload for classes decides for all three.
  return entity && isKindOfEntitys(entity->isA(), classes);
}

bool isKindOfEntitys(const OdRxClass* cls, const OdArray<OdRxClass*>& classes) {
  if (!cls)
    return false;
  if (classes.isEmpty())
    return true;
  for (OdRxClass* candidate : classes) {
    if (candidate && cls->isDerivedFrom(candidate))
      return true;
  }
  return false;
}

// Returns 1 for lines, 2 for arcs, 3 for both. A class above both, such as OdDbCurve, counts for
// lines alone because of the else, and an empty list gives 0.
int IsObjKindof(const OdArray<OdRxClass*>& classes) {
  OdDbLine line;
  OdDbArc arc;
  bool lines = false, arcs = false;
  for (OdRxClass* candidate : classes) {
    if (!candidate)
      continue;
    if (line.isKindOf(candidate))
      lines = true;
    else if (arc.isKindOf(candidate))
      arcs = true;
  }
  return (lines ? 1 : 0) + (arcs ? 2 : 0);
}

// Asks for one entity per prompt until it is accepted. An early return leaves the entities
// accepted so far in ids and points, which stay in step with each other.
int pickEntitys(const wchar_t* const* prompts, const wchar_t* rejectMessage, int count,
                const OdArray<OdRxClass*>& classes, OdArray<OdDbObjectId>& ids, OdArray<OdGePoint3d>& points) {
  for (int i = 0; i < count; ++i) {
    for (;;) {
      // Holds for the next input call alone, so it is set again before each attempt.
      kvedInitGet(RSG_NONULL, nullptr);
      AdsName name = {0, 0};
      double point[3] = {0, 0, 0};
      const int status = kvedEntSel(prompts ? prompts[i] : nullptr, name, point);
      if (status == RTCAN)
        return RTCAN;
      // kvedEntSel reports Enter and a miss alike, so ERRNO tells them apart; with another value
      // the prompt is repeated.
      if (status == RTERROR) {
        const short errorNumber = pickErrno();
        if (errorNumber == kErrnoEmptyInput)
          return RTNONE;
        if (errorNumber == kErrnoPickFailed)
          return RTERROR;
      } else if (status == RTNORM) {
        OdDbObjectId id;
        if (idOfName(name, id) && isKindOfEntitys(id, classes)) {
          ids.append(id);
          points.append(OdGePoint3d(point[0], point[1], point[2]));
          break;
        }
      }
      printMessage(rejectMessage);
    }
  }
  return RTNORM;
}

// Works like pickEntitys but reaches into blocks. A cancel is the one early way out: Enter or a
// miss brings the prompt back without a message, and the reject message is for entities of other
// classes.
int pickSubEntitys(wchar_t* const* prompts, const wchar_t* rejectMessage, int count,
                   const OdArray<OdRxClass*>& classes, OdArray<OdDbObjectId>& ids, OdArray<OdGePoint3d>& points) {
  for (int i = 0; i < count; ++i) {
    for (;;) {
      kvedInitGet(RSG_NONULL, nullptr);
      AdsName name = {0, 0};
      double point[3] = {0, 0, 0};
      double xform[4][4] = {};
      resbuf* containers = nullptr;
      const int status = kvedNEntSelP(prompts ? prompts[i] : nullptr, name, point, 0, xform, &containers);
      odutRelRb(containers);
      if (status == RTCAN)
        return RTCAN;
      OdDbObjectId id;
      if (status != RTNORM || !idOfName(name, id))
        continue;
      if (isKindOfEntitys(id, classes)) {
        ids.append(id);
        points.append(OdGePoint3d(point[0], point[1], point[2]));
        break;
      }
      printMessage(rejectMessage);
    }
  }
  return RTNORM;
}

// id, point and xform are written once a pick is accepted. On RTNORM the container list goes to
// the caller, who has to free it with odutRelRb.
int pickSubEntity(wchar_t* prompt, const wchar_t* rejectMessage, const OdArray<OdRxClass*>& classes,
                  OdDbObjectId& id, OdGePoint3d& point, OdGeMatrix3d& xform, resbuf*& containers) {
  containers = nullptr;
  for (;;) {
    kvedInitGet(RSG_NONULL, nullptr);
    AdsName name = {0, 0};
    double picked[3] = {0, 0, 0};
    double rows[4][4] = {};
    const int status = kvedNEntSelP(prompt, name, picked, 0, rows, &containers);
    if (status == RTCAN)
      return RTCAN;
    if (status == RTERROR) {
      const short errorNumber = pickErrno();
      if (errorNumber == kErrnoEmptyInput)
        return RTNONE;
      if (errorNumber == kErrnoPickFailed)
        return RTERROR;
    } else if (status == RTNORM) {
      OdDbObjectId found;
      if (idOfName(name, found) && isKindOfEntitys(found, classes)) {
        id = found;
        point.set(picked[0], picked[1], picked[2]);
        xform = matrixOfRows(rows);
        return RTNORM;
      }
    }
    // Containers of a refused pick are not the caller's.
    odutRelRb(containers);
    containers = nullptr;
    printMessage(rejectMessage);
  }
}

// Tries three ways in turn: a copy of the whole entity when its class fits, the edge under the
// marker, and for 2D and 3D polylines a segment built from the pick. On RTNORM sub is a new object
// the caller deletes. RTREJ means nothing of the wanted classes was found, RTERROR that entity was
// null or a copy or edge could not be made.
int kvGetSubEntityByGsMark(OdDbEntity* entity, OdDbEntity*& sub, int gsMarker, const OdGePoint3d& pick,
                           const OdArray<OdRxClass*>& classes) {
  sub = nullptr;
  if (!entity)
    return RTERROR;
  if (isKindOfEntitys(static_cast<const OdDbEntity*>(entity), classes)) {
    OdRxObjectPtr copy = entity->clone();
    sub = static_cast<OdDbEntity*>(copy.detach());
    return sub ? RTNORM : RTERROR;
  }
  OdGeMatrix3d view;
  getCurViewWcs2DcsMatrix(view);
  int count = 0;
  OdDbFullSubentPath* paths = nullptr;
  // The exact classes are compared; these two are not asked for edges and end in RTREJ unless they
  // matched as a whole.
  if (entity->isA() != OdDbSolid::desc() && entity->isA() != OdDbFace::desc()) {
    if (entity->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, gsMarker, pick, view, count, paths) != eOk)
      count = 0;
  }
  if (count > 0 && paths) {
    OdDbEntityPtr edge = entity->subentPtr(paths[0]);
    delete[] paths;
    sub = edge.detach();
    if (!sub)
      return RTERROR;
    if (isKindOfEntitys(static_cast<const OdDbEntity*>(sub), classes))
      return RTNORM;
    // An edge of another class ends the search: a polyline is not tried by its parameter after
    // that.
    delete sub;
    sub = nullptr;
    return RTREJ;
  }
  delete[] paths;
  if (entity->isKindOf(OdDb2dPolyline::desc()) || entity->isKindOf(OdDb3dPolyline::desc())) {
    sub = ConstructObj(entity, pick, classes);
    if (sub)
      return RTNORM;
  }
  return RTREJ;
}

OdDbEntity* ConstructObj(OdDbEntity* polyline, OdGePoint3d pick, const OdArray<OdRxClass*>& classes) {
  // Plain casts: a smart pointer would close or free the caller's entity.
  if (!polyline || !polyline->isKindOf(OdDbCurve::desc()))
    return nullptr;
  const auto* curve = static_cast<const OdDbCurve*>(polyline);
  OdGeVector3d direction;
  if (getCurViewDirection(direction) != RTNORM)
    return nullptr;
  OdGePoint3d nearest;
  double t = 0.0;
  // Projected along the view direction, a pick lying before or behind the curve still finds the
  // point it covers on the screen. The whole part of t then picks the segment.
  if (curve->getClosestPointTo(pick, direction, nearest) != eOk || curve->getParamAtPoint(nearest, t) != eOk)
    return nullptr;
  const int kinds = IsObjKindof(classes);
  if (polyline->isKindOf(OdDb2dPolyline::desc()))
    return segmentOf2dPolyline(static_cast<const OdDb2dPolyline*>(polyline), t, kinds);
  if (polyline->isKindOf(OdDb3dPolyline::desc()))
    return segmentOf3dPolyline(static_cast<OdDb3dPolyline*>(polyline), t, kinds);
  return nullptr;
}

}  // namespace jwutads

namespace jwutads {

// Turns the first entry of a selection into a new simple entity in sub. id, pick and gsMarker are
// filled in before the class test, so they change on a refusal as well; pickDirection and path
// only on RTNORM.
int kvSelSubPathEntity(const RxSelectSet& set, const OdArray<OdRxClass*>& classes, OdDbObjectId& id,
                       OdDbEntity*& sub, OdGePoint3d& pick, OdGeVector3d& pickDirection, int& gsMarker,
                       OdArray<OdDbObjectId>* path) {
  OdDbEntity* entity = nullptr;
  if (!set.getEntityAt(0, entity, OdDb::kForRead) || !entity) {
    kvutPrintf(L"%s", ResText(kOpenFailedId, L"\n打开实体失败。").load());
    return RTERROR;
  }
  id = entity->objectId();
  set.pickPointAt(0, pick);
  set.gsMarkAtEx(0, gsMarker);
  OdArray<OdDbObjectId> containers;
  OdDbObjectId nestedId;
  OdGeMatrix3d xform;
  const bool nested = set.getSubEntityAt(0, nestedId, xform, containers);
  const bool reference =
      entity->isKindOf(OdDbBlockReference::desc()) || entity->isKindOf(OdDbDgnReference::desc());
  int result = RTERROR;
  if (!reference && !nested) {
    result = kvGetSubEntityByGsMark(entity, sub, gsMarker, pick, classes);
    entity->close();
  } else {
    entity->close();
    // A reference without a nested hit has no part to offer; the prompting overload reads RTNONE
    // as nothing selected and asks again.
    if (!nested)
      return RTNONE;
    // The nested entity is copied to where its blocks show it, so that
    // what is picked on it lies where the user picked.
    OdDbEntity* inner = nullptr;
    if (oddbOpenObject(inner, nestedId, OdDb::kForRead) != eOk)
      return RTERROR;
    // The copy is in no database, so it is deleted and not closed, and the original can be closed
    // at once.
    OdRxObjectPtr copied = inner->clone();
    inner->close();
    auto* copy = static_cast<OdDbEntity*>(copied.detach());
    if (!copy)
      return RTERROR;
    if (copy->transformBy(xform) != eOk) {
      delete copy;
      return RTERROR;
    }
    result = kvGetSubEntityByGsMark(copy, sub, gsMarker, pick, classes);
    delete copy;
  }
  if (result == RTNORM) {
    set.pickDirAt(0, pickDirection);
    if (path) {
      // An entity in no block stands for itself, so the path is not empty after a success.
      if (containers.isEmpty())
        path->append(id);
      else
        path->append(containers);
    }
  }
  return result;
}

int kvSelSubPathEntity(const wchar_t* prompt, const OdArray<OdRxClass*>& classes, const wchar_t* rejectMessage,
                       const wchar_t* retryMessage, OdDbEntity*& sub, OdGePoint3d& pick, OdDbObjectId& id,
                       int& gsMarker, bool& throughViewport, double& scale, OdDbFullSubentPath* subentPath,
                       bool warnRays) {
  // An entity already in sub would be lost when the result is written, so the call is refused.
  if (sub)
    return RTERROR;
  const PickAddOff pickAdd;
  for (;;) {
    RxSelectSet set;
    set.SetViewportEntity(true);
    set.setSingleOnly(true, false);
    int status = set.userSelect(prompt, nullptr, nullptr);
    while (status == RxSelectSet::kSelNone) {
      if (retryMessage && *retryMessage)
        kvutPrintf(L"\n%s", retryMessage);
      status = set.userSelect(prompt, nullptr, nullptr);
    }
    if (status == RxSelectSet::kSelEmpty)
      return RTNONE;
    if (status != RxSelectSet::kSelNormal || set.length() > 1)
      return RTCAN;
    OdDbObjectId picked;
    if (!set.objectIdAt(0, picked) || picked.isNull()) {
      kvutPrintf(L"%s", ResText(kNoEntityId, L"\n没有实体").load());
      return RTCAN;
    }
    bool nonUniform = false;
    // Uneven scaling would turn a nested arc into part of an ellipse; such references are refused
    // before anything is copied out of them.
    if (isNoSameScaleBlockRef(picked, nonUniform) != RTNORM)
      return RTERROR;
    if (nonUniform) {
      kvutPrintf(L"%s", ResText(kMirroredReferenceId, L"\n不允许镜像或按非统一比例缩放的块参照。").load());
      continue;
    }
    OdGeVector3d direction;
    // Declared inside the loop because the call below appends to it.
    OdArray<OdDbObjectId> containers;
    const int result = kvSelSubPathEntity(set, classes, id, sub, pick, direction, gsMarker, &containers);
    if (result == RTNONE) {
      kvutPrintf(L"%s", ResText(kNothingSelectedId, L"\n未选择对象。").load());
      continue;
    }
    // With warnRays off a refused ray or construction line brings back the prompt without a
    // message.
    if (result == RTREJ && !warnRays && isRayOrXline(picked))
      continue;
    if (result != RTNORM) {
      printMessage(rejectMessage);
      continue;
    }
    // Set again in each round, since a pick refused further down may have changed them.
    throughViewport = false;
    scale = 1.0;
    ViewportPassage passage;
    if (pickedOutsideCurrentSpace(picked, containers)) {
      throughViewport = true;
      passage = viewportPickedThrough(pick);
      // Without a matching viewport sub and pick stay in model space and scale at 1.0, while
      // throughViewport remains true.
      if (!passage.viewport.isNull()) {
        sub->transformBy(passage.modelToPaper);
        pick = passage.modelToPaper * pick;
        scale = passage.scale;
      }
    }
    if (subentPath) {
      OdDbFullSubentPathArray paths;
      // Three sources in turn: the editor's own selection, the set's edge paths, and last a path
      // put together from the containers and the marker.
      if (kvedGetFullSubentPathsForCurrentSelection(id, paths) == eOk && !paths.isEmpty()) {
        *subentPath = paths.first();
      } else if (set.getEntitySubPaths(0, OdDb::kEdgeSubentType, paths) == RTNORM && !paths.isEmpty()) {
        *subentPath = paths.first();
      } else {
        // The containers come innermost first, the path runs outermost first.
        OdArray<OdDbObjectId> reversed;
        for (unsigned i = containers.length(); i > 0; --i)
          reversed.append(containers[i - 1]);
        *subentPath = OdDbFullSubentPath(reversed, OdDbSubentId(OdDb::kEdgeSubentType, gsMarker > 0 ? gsMarker : 0));
      }
      // The path leads through the viewport (null when none was found).
      if (throughViewport)
        subentPath->objectIds().insertAt(0, passage.viewport);
    }
    // When no program is calling the pick is taken as it is; one made for a program must also pass
    // the class test.
    if (!isCalledLispOrArx() || acceptedByLineArcCircle(picked, classes))
      return RTNORM;
    // Not for this program: the pick is asked again.
    delete sub;
    // Without the null a later return would leave the caller with a deleted entity.
    sub = nullptr;
    if (!(lists(classes, OdDbLine::desc()) && !warnRays && isRayOrXline(picked)))
      printMessage(rejectMessage);
  }
}

}  // namespace jwutads
