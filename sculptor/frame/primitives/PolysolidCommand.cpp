// POLYSOLID: the opening prompt with its options, the conversion of a
// picked curve, and the cross-section and solid of a wall.
#include <sculptor/frame/primitives/PolysolidJig.h>
#include <sculptor/frame/primitives/PolysolidTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/EntitySelect.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCurve.h>
#include <drawing/DbLeader.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbXline.h>
#include <drawing/GeAngle.h>
#include <drawing/GePlane.h>
#include <win32/Format.h>

#include <cwchar>

using namespace primitives;

namespace {

// Takes the command from its first prompt to a finished solid. The jig's run saves system
// variables around promptCycle, which repeats the options until a start point passes control to
// drawPath or an object is picked. Both routes end alike: buildProfile lays a rectangle at the
// path's start, and it is swept along the curve and posted, by convertObject for a picked curve
// and by createSolid for a drawn one. Sizes and justification are read again on each turn of the
// prompt, so an option only has to store its answer for it to take effect.
const wchar_t kWallJustifyKey[] = L"Polysolid_Justify";

const Text& wallJustificationText(int justification) {
  switch (justification) {
    case CKvPolysolidJig::kLeft: return polysolidtext::kLeft;
    case CKvPolysolidJig::kRight: return polysolidtext::kRight;
    default: return polysolidtext::kCenter;
  }
}

// Whatever way an object of the picked kind is opened, it is closed again.
struct OpenedWallPath {
  // Null means nothing was opened; users test it before reading, and the destructor then has
  // nothing to close.
  OdDbCurve* curve = nullptr;
  explicit OpenedWallPath(const OdDbObjectId& id) {
    if (oddbOpenObject(curve, id, OdDb::kForRead) != eOk) curve = nullptr;
  }
  ~OpenedWallPath() {
    if (curve) curve->close();
  }
  // Not copyable, since two guards over one curve would close it twice.
  OpenedWallPath(const OpenedWallPath&) = delete;
  OpenedWallPath& operator=(const OpenedWallPath&) = delete;
};

// The curve's start and the direction it leaves it in.
bool wallPathStart(const OdDbCurve* curve, OdGePoint3d& start, OdGeVector3d& direction) {
  double param = 0.0;
  // The start parameter has to be read before the derivative can be taken there. A zero-length
  // derivative gives no direction and counts as failure; on false the outputs may be partly filled
  // and must not be used.
  return curve->getStartParam(param) == eOk && curve->getStartPoint(start) == eOk &&
         curve->getFirstDeriv(param, direction) == eOk && !direction.isZeroLength();
}

}  // namespace

RX_DEFINE_COMMAND_DESC(CKvPolysolidCmd)

int CKvPolysolidCmd::execute() {
  // The jig lives on the stack and its addRef and release do nothing, so its destructor removes
  // the drawn path and preview as soon as run has returned.
  CKvPolysolidJig jig;
  return jig.run();
}

CKvPolysolidJig::CKvPolysolidJig() {
  double lastAngle = 0.0;
  jwutads::getVar(L"LASTANGLE", lastAngle, true);
  // Negative angles are lifted by one turn, so -90 degrees becomes 270. The arc code subtracts
  // tangent and chord angles without wrapping them, so both should be counted within the same
  // turn.
  m_tangent = lastAngle < 0.0 ? lastAngle + kTwoPi : lastAngle;
  m_normal = currentUcs().z;
}

// The path may be open in m_path, or closed and known only by its id, as after a reopenPath that
// failed; both cases are handled so that no hidden polyline stays in the drawing.
CKvPolysolidJig::~CKvPolysolidJig() {
  if (m_path) {
    OdDbEntity* path = m_path;
    m_path = nullptr;
    CJwThrDimenComnFun::deleteOrCloseEntity(path, true);
  } else if (!m_pathId.isNull()) {
    OdDbEntity* path = nullptr;
    if (oddbOpenObject(path, m_pathId, OdDb::kForWrite) == eOk) CJwThrDimenComnFun::deleteOrCloseEntity(path, true);
  }
  if (m_preview) {
    OdDbEntity* preview = m_preview;
    m_preview = nullptr;
    CJwThrDimenComnFun::deleteOrCloseEntity(preview, false);
  }
}

int CKvPolysolidJig::run() {
  const bool fromProgram = jwutads::isCalledLispOrArx();
  short osmode = 0;
  // Running object snaps could pull points supplied by a program onto nearby geometry. The flag is
  // set only when OSMODE was read and was not zero, and it also decides whether the value is put
  // back below.
  const bool snapsOff = fromProgram && jwutads::getVar(L"OSMODE", osmode, true) == RTNORM && osmode != 0;
  if (snapsOff) jwutads::setVar(L"OSMODE", short{0}, true);
  OdGePoint3d lastPoint;
  jwutads::getVar(L"LASTPOINT", lastPoint, true);
  double elevation = 0.0;
  jwutads::getVar(L"ELEVATION", elevation, true);

  const int result = promptCycle();

  // After a wall is made, LASTPOINT stays where the prompts left it; any other ending puts the old
  // point back. ELEVATION is put back either way, because promptCycle changes it to the height of
  // the start point.
  if (result != RTNORM) jwutads::setVar(L"LASTPOINT", lastPoint, true);
  jwutads::setVar(L"ELEVATION", elevation, true);
  if (snapsOff) jwutads::setVar(L"OSMODE", osmode, true);
  return result;
}

void CKvPolysolidJig::loadJustification() {
  short stored = kCenter;
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  // A missing manager, a failed read or a number outside 0 to 2 all fall back to the centre line,
  // so the rest of the jig can rely on one of the three values.
  if (!values || values->get(kWallJustifyKey, stored) != 0 || stored < kLeft || stored > kRight) stored = kCenter;
  m_justification = stored;
  m_justificationName = textOf(wallJustificationText(m_justification)).c_str();
}

int CKvPolysolidJig::promptCycle() {
  for (;;) {
    jwutads::getVar(L"PSOLHEIGHT", m_height, true);
    jwutads::getVar(L"PSOLWIDTH", m_width, true);
    loadJustification();
    kvedPrompt(zarnFormat(textOf(polysolidtext::kStatus).c_str(), hostLength(m_height, true).c_str(),
                          hostLength(m_width, true).c_str(), m_justificationName.GetString())
                   .c_str());
    const std::wstring keywords = keywordsOf(polysolidtext::kStartKeywords);
    // The keywords hold for the next input call only, so they are set again on every turn,
    // directly before the point is asked for.
    kvedInitGet(0, keywords.c_str());
    double point[3] = {};
    const int status = kvedGetPoint(nullptr, textOf(polysolidtext::kStart).c_str(), point);
    if (status == RTNORM) {
      const double normal[3] = {m_normal.x, m_normal.y, m_normal.z};
      double ecs[3] = {};
      double world[3] = {};
      // The picked point is needed twice: in the coordinates of the path's plane for the polyline,
      // and in world coordinates for the jig. In the world UCS, a pick at (3, 4, 2) gives a first
      // vertex (3, 4) and an elevation of 2.
      kvdbUcs2Ecs(point, ecs, normal, false);
      kvdbUcs2Wcs(point, world, false);
      m_startPoint.set(world[0], world[1], world[2]);
      m_elevation = ecs[2];
      jwutads::setVar(L"ELEVATION", m_elevation, true);
      return drawPath(OdGePoint2d(ecs[0], ecs[1]));
    }
    // Enter at the first prompt is taken as the Object option.
    if (status == RTNONE) return pickObject();
    if (status != RTKWORD) return status;
    wchar_t keyword[260] = {};
    kvedGetInput(keyword, 260);
    int answered = RTNORM;
    if (equalsIgnoringCase(keyword, L"Object")) return pickObject();
    if (equalsIgnoringCase(keyword, L"Height"))
      answered = askSize(true);
    else if (equalsIgnoringCase(keyword, L"Width"))
      answered = askSize(false);
    else if (equalsIgnoringCase(keyword, L"Justify"))
      answered = askJustification();
    else
      return RTERROR;
    // An answered option goes round to the prompt again, which then shows the new value; a cancel
    // or error ends the command with that status.
    if (answered != RTNORM) return answered;
  }
}

int CKvPolysolidJig::askSize(bool height) {
  // A reference to the member, so one routine serves both sizes and the accepted answer lands in
  // the jig as well as in the system variable.
  double& value = height ? m_height : m_width;
  const std::wstring prompt =
      zarnFormat(textOf(height ? polysolidtext::kHeight : polysolidtext::kWidth).c_str(), hostLength(value, true).c_str());
  kvedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  double answer = value;
  const int status = kvedGetDist(nullptr, prompt.c_str(), &answer);
  if (status == RTNORM) {
    value = answer;
    jwutads::setVar(height ? L"PSOLHEIGHT" : L"PSOLWIDTH", value, true);
    return RTNORM;
  }
  // Enter keeps the current size and counts as answered, so the prompt cycle goes on.
  return status == RTNONE ? RTNORM : status;
}

int CKvPolysolidJig::askJustification() {
  const std::wstring prompt = zarnFormat(textOf(polysolidtext::kJustify).c_str(), m_justificationName.GetString());
  const std::wstring keywords = keywordsOf(polysolidtext::kJustifyKeywords);
  kvedInitGet(0, keywords.c_str());
  wchar_t answer[260] = {};
  const int status = kvedGetKword(prompt.c_str(), answer, 260);
  if (status == RTNONE) return RTNORM;
  if (status != RTNORM) return status;
  short justification = kCenter;
  if (equalsIgnoringCase(answer, L"Left"))
    justification = kLeft;
  else if (equalsIgnoringCase(answer, L"Right"))
    justification = kRight;
  // Only the stored value is changed here; m_justification and its name follow when
  // loadJustification runs on the next turn.
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
    values->reg(2, kWallJustifyKey);
    values->set(kWallJustifyKey, justification);
  }
  return RTNORM;
}

int CKvPolysolidJig::pickObject() {
  for (;;) {
    kvedInitGet(0, nullptr);
    AdsName name = {0, 0};
    double point[3] = {};
    const int status = kvedEntSel(textOf(polysolidtext::kSelectObject).c_str(), name, point);
    // A pick that finds nothing is reported and asked again. Every other status but success, Enter
    // included, ends the command as a cancel.
    if (status == RTERROR) {
      printText(polysolidtext::kCannotConvert);
      continue;
    }
    if (status != RTNORM) return RTCAN;
    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk || id.isNull()) return RTERROR;
    // checkConvertible has already told the user why it refused, whereas convertObject fails
    // silently and needs the message below.
    if (checkConvertible(id) != RTNORM) continue;
    if (convertObject(id) == RTNORM) return RTNORM;
    printText(polysolidtext::kCannotConvert);
  }
}

int CKvPolysolidJig::checkConvertible(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject();
  const bool curve = !object.isNull() && object->isKindOf(OdDbCurve::desc()) && !object->isKindOf(OdDbRay::desc()) &&
                     !object->isKindOf(OdDbXline::desc()) && !object->isKindOf(OdDbLeader::desc());
  // Let go before the guard below opens the same object again.
  object.release();
  if (!curve) {
    printText(polysolidtext::kCannotConvert);
    return RTERROR;
  }
  OpenedWallPath opened(id);
  if (!opened.curve) return RTNORM;  // the conversion tells
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (opened.curve->getPlane(plane, planarity) != eOk) planarity = OdDb::kNonPlanar;
  switch (planarity) {
    case OdDb::kLinear: {
      OdGePoint3d start;
      OdGeVector3d direction;
      // A straight curve fixes no single plane, so its direction is tested instead: one running
      // along the wall's height leaves no sideways direction for a cross-section.
      if (!wallPathStart(opened.curve, start, direction) || direction.isParallelTo(m_normal)) break;
      return RTNORM;
    }
    case OdDb::kPlanar:
      // Perpendicular normals mean that the curve's plane stands upright in the UCS, where the
      // wall has no base to follow.
      if (plane.normal().isPerpendicularTo(m_normal)) break;
      // Tested before the 3D polyline case, and returning at once, so that a crossing curve gets
      // its own message and not the general one.
      if (isSelfIntersectingCurve(opened.curve)) {
        printText(polysolidtext::kSelfIntersecting);
        return RTERROR;
      }
      if (opened.curve->isKindOf(OdDb3dPolyline::desc())) break;
      return RTNORM;
    default: break;
  }
  printText(polysolidtext::kCannotConvert);
  return RTERROR;
}

int CKvPolysolidJig::convertObject(const OdDbObjectId& id) {
  OpenedWallPath opened(id);
  if (!opened.curve) return RTERROR;
  // A polyline's own width and thickness, for this wall only.
  const double savedWidth = m_width, savedHeight = m_height;
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(opened.curve).get()) {
    double width = 0.0;
    // A polyline with constant width 0.5 and no thickness gives a wall 0.5 wide at the current
    // PSOLHEIGHT; zero values leave the command's sizes in force.
    if (polyline->getConstantWidth(width) == eOk && width > 0.0) m_width = width;
    if (polyline->thickness() > 0.0) m_height = polyline->thickness();
  }
  OdGePoint3d start;
  OdGeVector3d direction;
  OdDbPolyline* profile = wallPathStart(opened.curve, start, direction) ? buildProfile(start, direction) : nullptr;
  // buildProfile is the only reader of the borrowed sizes, so they are put back at once, ahead of
  // every return that follows.
  m_width = savedWidth;
  m_height = savedHeight;
  if (!profile) return RTERROR;
  OdDbSweepOptions options;
  // The section stays where buildProfile put it, which is why its position, offset and orientation
  // must already be right before the sweep.
  options.setAlign(OdDbSweepOptions::kTranslatePathToSweepEntity);
  options.setDraftAngle(0.0);
  OdDb3dSolid* solid = newEntity<OdDb3dSolid>();
  int result = RTERROR;
  if (solid) {
    solid->setRecordHistory(true);
    if (solid->createSweptSolid(profile, opened.curve, options) != eOk) {
      delete solid;
    } else {
      OdDbEntity* entity = solid;
      CJwThrDimenComnFun::setSoildHistory(entity);
      entity->setPropertiesFrom(opened.curve);
      const bool posted = !jwutads::postToDb(entity).isNull();
      // Handed back when the current space would not open.
      delete entity;
      if (posted) {
        result = RTNORM;
        short delobj = 0;
        jwutads::getVar(L"DELOBJ", delobj, true);
        // The source curve goes only once the solid is in the drawing, DELOBJ asks for it and the
        // object is not locked. If it cannot be opened for write it stays, and the command still
        // succeeds.
        if (delobj != 0 && jwutads::isObjLocked(id, 1) == 0 && opened.curve->upgradeOpen() == eOk)
          opened.curve->erase();
      }
    }
  }
  delete profile;
  return result;
}

OdDbPolyline* CKvPolysolidJig::buildProfile(const OdGePoint3d& p, const OdGeVector3d& d) const {
  if (d.isZeroLength() || d.isParallelTo(m_normal)) return nullptr;
  const OdGeVector3d along = d.normal();
  // Points to the left of travel: with the normal along Z and a path along X, side is Y. Crossing
  // it with the normal again gives the travel direction flattened into the UCS plane, so the
  // section stands upright even where the path climbs.
  const OdGeVector3d side = m_normal.crossProduct(along).normal();
  const OdGeVector3d profileNormal = side.crossProduct(m_normal).normal();
  OdGePoint3d q = p;
  // For a path along X at y = 0 and a width of 0.25, the section spans y from -0.25 to 0 for Left,
  // -0.125 to 0.125 for Center and 0 to 0.25 for Right.
  if (m_justification == kLeft)
    q = p - side * m_width;
  else if (m_justification == kCenter)
    q = p - side * m_width / 2.0;
  // Listed around the rectangle, up one side and down the other, so that the closed outline does
  // not cross itself.
  const OdGePoint3d corners[4] = {q, q + m_normal * m_height, q + m_normal * m_height + side * m_width,
                                  q + side * m_width};
  OdDbPolyline* profile = newEntity<OdDbPolyline>();
  if (!profile) return nullptr;
  const double normal[3] = {profileNormal.x, profileNormal.y, profileNormal.z};
  profile->setNormal(profileNormal);
  for (unsigned i = 0; i < 4; ++i) {
    const double world[3] = {corners[i].x, corners[i].y, corners[i].z};
    double ecs[3] = {};
    kvdbWcs2Ecs(world, ecs, normal, false);
    // All four corners lie in one plane square to profileNormal, so the first corner's height in
    // that system serves for the whole polyline.
    if (i == 0) profile->setElevation(ecs[2]);
    profile->addVertexAt(i, OdGePoint2d(ecs[0], ecs[1]), 0.0, -1.0, -1.0);
  }
  profile->setClosed(true);
  return profile;
}

int CKvPolysolidJig::createSolid() {
  // Needs the path still open and at least one segment. Unlike a picked curve, the path is not
  // erased here; the destructor does that whatever the result.
  if (!m_path || m_path->numVerts() < 2) return RTERROR;
  OdGePoint3d start;
  OdGeVector3d direction;
  OdDbPolyline* profile = wallPathStart(m_path, start, direction) ? buildProfile(start, direction) : nullptr;
  if (!profile) return RTERROR;
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kTranslatePathToSweepEntity);
  options.setDraftAngle(0.0);
  int result = RTERROR;
  OdDb3dSolid* solid = newEntity<OdDb3dSolid>();
  if (solid) {
    solid->setRecordHistory(true);
    if (solid->createSweptSolid(profile, m_path, options) != eOk) {
      delete solid;
    } else {
      OdDbEntity* entity = solid;
      CJwThrDimenComnFun::setSoildHistory(entity);
      if (!jwutads::postToDb(entity).isNull()) result = RTNORM;
      // Handed back when the current space would not open.
      delete entity;
    }
  }
  delete profile;
  // A drawn path the wall cannot follow is lost with the command: say so.
  if (result != RTNORM) printText(polysolidtext::kCannotConvert);
  return result;
}
