/*
 * Rotates selected objects about the world X, Y or Z direction through a base point, with a live
 * preview while the end angle is chosen. The command first decides between this interactive path
 * and the classic rotate engine. On the interactive path it sets a temporary UCS whose Z is the
 * axis, takes a start direction, and lets the jig turn a preview until a point or a typed angle
 * ends the drag. The user's UCS is put back before the real objects are transformed.
 */
#include <sculptor/transform/RotateEngine.h>
#include <sculptor/transform/Rotate3dViewCommand.h>
#include <sculptor/transform/TransformSupport.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/RxSelectSet.h>

#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>

#include <drawing/GeAngle.h>

#include <cmath>
#include <cwchar>
#include <memory>

RX_DEFINE_COMMAND_DESC(CKv3dRotateCmd)

namespace {

// Other input, 3D coordinates, no negative response, Enter.
constexpr int kEndControls = 0x8C2;
constexpr size_t kViewTextSize = 260;

}  // namespace

// ---- the jig ----

CKv3dRotateJig::~CKv3dRotateJig() = default;

double CKv3dRotateJig::angleInPlane(const OdGePoint3d& point) const {
  OdGeVector3d direction = CJwThrDimenComnFun::getPrjInBasePlane(m_base, m_axis, point) - m_base;
  // A point on the axis has no direction from the base, so a perpendicular of the axis takes its
  // place and the vector can be normalized.
  if (direction.isZeroLength()) direction = m_axis.perpVector();
  direction.normalize();
  // With the axis as reference the angle runs from 0 to 2 pi counter-clockwise about it, which is
  // why typedAngle can tell the two sides by comparing with pi.
  return m_startVector.angleTo(direction, m_axis);
}

KvEdJig::DragStatus CKv3dRotateJig::sampler() {
  applyInputSettings();
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_base);
  // Text is read even when no normal point came, because a drag that ends with kOther is settled
  // by the typed angle.
  m_typed[0] = L'\0';
  acquireString(m_typed, kViewTextSize);
  if (status != kNormal) return status;
  m_sampledPoint = CJwThrDimenComnFun::getPtInBasePlane(m_base, m_axis, point);
  m_projectedPoint = CJwThrDimenComnFun::getPrjInBasePlane(m_base, m_axis, point);
  const double preview = angleInPlane(m_sampledPoint);
  const double change = preview - m_previewAngle;
  const double result = angleInPlane(m_projectedPoint);
  if (std::abs(change) < 1e-7) return kNoChange;
  // The preview keeps the turns already made, so only the difference is applied: going from 0.5 to
  // 0.7 turns it by 0.2.
  m_increment = OdGeMatrix3d::rotation(change, m_axis, m_base);
  m_previewAngle = preview;
  m_resultAngle = result;
  return kNormal;
}

bool CKv3dRotateJig::update() {
  if (m_entity) m_entity->transformBy(m_increment);
  // Cleared so that an update without a new sample does not repeat the last turn.
  m_increment.setToIdentity();
  return true;
}

// Empty or unreadable text gives false and leaves angle untouched, so the caller's dragged angle
// survives. With the cursor at 270 degrees a typed 30 becomes -30, while a typed 200 is kept.
bool CKv3dRotateJig::typedAngle(double& angle) const {
  double typed = 0.0;
  if (!m_typed[0] || kvdbAngToF(m_typed, -1, &typed) != RTNORM) return false;
  // A typed angle follows the side the cursor is on.
  if (angleInPlane(m_projectedPoint) > kPi && typed < kPi) typed = -typed;
  angle = typed;
  return true;
}

// ---- the command ----

int CKv3dRotateCmd::execute() {
  if (jwutads::isCalledLispOrArx() || !isNonPlanView()) return runClassicEngine();
  if (switchToWireframe3d() != RTNORM) return runClassicEngine();
  const int status = rotate3dAboutAxis();
  // Runs whatever the status, so a cancelled rotation also leaves the 3D wireframe style.
  restoreWireframe2d();
  return status;
}

int CKv3dRotateCmd::runClassicEngine() {
  CKvRotateCmd engine;
  return engine.execute();
}

int CKv3dRotateCmd::rotate3dAboutAxis() {
  wchar_t report[kViewTextSize] = {};
  const int reported = reportAngleDirection(transform::text(transformtext::kRotate3dDirectionCaption).c_str(), report);
  if (reported != RTNORM) return reported;
  kvedPrompt(report);

  RxSelectSet selection;
  selection.setFilterLockedLayer(true, true);
  selection.setRejectNonCurrentSpace(true);
  if (selection.userSelect() != RxSelectSet::kSelNormal) return RTCAN;
  OdArray<OdDbObjectId> ids;
  selection.asIdArray(ids);
  // From here each exit has to take the highlight off again.
  selection.hilight(true, -1);

  OdGePoint3d base;
  for (;;) {
    kvedInitGet(0, nullptr);
    double point[3] = {0, 0, 0};
    const int status = kvedGetPoint(nullptr, transform::text(transformtext::kRotate3dBasePoint).c_str(), point);
    if (status == RTNORM || status == RTNONE) {
      base = transform::ucsToWorld(OdGePoint3d(point[0], point[1], point[2]));
      break;
    }
    if (status == RTCAN) {
      selection.hilight(false, -1);
      return RTCAN;
    }
  }

  OdGeVector3d axis;
  for (;;) {
    kvedInitGet(RSG_OTHER | RSG_NOLIM, transform::keywords(transformtext::kAxisKeywords).c_str());
    wchar_t reply[kViewTextSize] = {};
    const int status = kvedGetKword(transform::text(transformtext::kPickAxis).c_str(), reply, kViewTextSize);
    if (status == RTCAN) {
      selection.hilight(false, -1);
      return RTCAN;
    }
    if (wcscasecmp(reply, L"Xaxis") == 0) {
      axis = OdGeVector3d::kXAxis;
    } else if (wcscasecmp(reply, L"Yaxis") == 0) {
      // Y is negated, so a positive angle turns clockwise as seen from the positive Y side.
      axis = -OdGeVector3d::kYAxis;
    } else if (wcscasecmp(reply, L"Zaxis") == 0) {
      axis = OdGeVector3d::kZAxis;
    } else {
      transform::printText(transformtext::kInvalid2dPoint);
      continue;
    }
    break;
  }

  OdGeMatrix3d saved;
  if (kvedGetCurrentUCS(saved) != eOk) {
    selection.hilight(false, -1);
    return RTERROR;
  }
  const OdGeVector3d x = axis.perpVector().normal();
  OdGeMatrix3d temporary;
  // The cross product completes a right-handed frame: axis (0, 0, 1) and x (1, 0, 0) give (0, 1,
  // 0). The XY plane of this UCS is the plane of rotation.
  temporary.setCoordSystem(base, x, axis.crossProduct(x), axis);
  if (kvedSetCurrentUCS(temporary) != eOk) {
    selection.hilight(false, -1);
    return RTERROR;
  }
  OdGeVector3d startVector = axis.perpVector();
  double angle = 0.0;
  const int status = acquireRotationAngle(ids, base, startVector, axis, angle);
  selection.hilight(false, -1);
  if (status != RTNORM) {
    // Without this a cancelled angle would leave the user in the temporary UCS.
    kvedSetCurrentUCS(saved);
    return status;
  }
  if (kvedSetCurrentUCS(saved) != eOk) return RTERROR;
  const OdGeMatrix3d rotation = OdGeMatrix3d::rotation(angle, axis, base);
  if (!staysInRangeOrSays(ids, rotation)) return RTERROR;
  return transformEntities(ids, rotation);
}

int CKv3dRotateCmd::acquireRotationAngle(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& base,
                                         OdGeVector3d& startVector, const OdGeVector3d& axis, double& angle) {
  const OdGePoint3d ucsBase = transform::worldToUcs(base);
  const double rubberBand[3] = {ucsBase.x, ucsBase.y, ucsBase.z};
  OdGePoint3d start;
  for (;;) {
    kvedInitGet(RSG_OTHER | RSG_NOLIM, nullptr);
    double point[3] = {0, 0, 0};
    const int status = kvedGetPoint(rubberBand, transform::text(transformtext::kAngleStart).c_str(), point);
    if (status == RTCAN) return RTCAN;
    if (status == RTNORM) {
      start = transform::ucsToWorld(OdGePoint3d(point[0], point[1], point[2]));
      break;
    }
    if (status == RTKWORD) {
      wchar_t typed[kViewTextSize] = {};
      double value = 0.0;
      if (kvedGetInput(typed, kViewTextSize) == RTNORM && kvdbAngToF2(typed, -1, &value) == RTNORM) {
        // An angle typed in place of a start point is the whole answer, so there is no drag and
        // startVector stays as passed in.
        angle = value;
        return RTNORM;
      }
    }
    transform::printText(transformtext::kAngleRequired);
  }

  const OdGeVector3d fromBase = CJwThrDimenComnFun::getPrjInBasePlane(base, axis, start) - base;
  // A start point closer than 1e-6 to the axis gives no usable direction to measure from.
  startVector = fromBase.length() < 1e-6 ? axis.perpVector() : fromBase;
  const double startAngle = 0.0;

  // The jig holds a bare pointer to this object, which is declared first and so outlives the jig.
  auto preview = std::make_unique<PakEntity>();
  if (!preview->setDragEntities(ids)) return RTERROR;
  CKv3dRotateJig jig;
  jig.m_inputControls = kEndControls;
  jig.m_cursorType = KvEdJig::kRubberBand;
  jig.m_entity = preview.get();
  jig.m_base = base;
  jig.m_axis = axis;
  jig.m_startVector = startVector.normal();
  jig.m_plane = OdGePlane(base, axis);
  const OdString prompt = transform::text(transformtext::kAngleEnd);
  double result = 0.0;
  for (;;) {
    jig.setDispPrompt(L"%s", prompt.c_str());
    const KvEdJig::DragStatus status = jig.drag();
    if (status == KvEdJig::kCancel) return RTCAN;
    if (status == KvEdJig::kNormal) {
      result = jig.m_resultAngle;
      // A typed angle replaces the dragged one; without one, result keeps the jig's angle.
      jig.typedAngle(result);
      break;
    }
    if (status == KvEdJig::kOther && jig.typedAngle(result)) break;
    transform::printText(transformtext::kAngleRequired);
  }
  angle = result - startAngle;
  return RTNORM;
}
