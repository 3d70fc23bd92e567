// TORUS: its steps, sampling, previews and the posted torus.
#include <sculptor/frame/primitives/TorusJig.h>
#include <sculptor/frame/primitives/TorusTexts.h>

#include <sculptor/frame/jigs/TangentInput.h>
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/PostToDb.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbCircle.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GePlane.h>

#include <algorithm>
#include <cmath>

using namespace primitives;

namespace {

// run reads both keys and promptTubeRadius writes them, so the names must stay the same in both
// places.
const wchar_t kMajorKey[] = L"KeyDefaultObjectMajorRadiusDoc";
const wchar_t kMinorKey[] = L"KeyDefaultObjectMinorRadiusDoc";

// A remembered radius this small is none.
constexpr double kTorusNoDefault = 1e-20;
// The preview's tube is at least this thick.
constexpr double kMinPreviewTube = 0.001;

OdGePoint3d torusMidpoint(const OdGePoint3d& a, const OdGePoint3d& b) { return a + (b - a) / 2.0; }

// Lets pointAtDistance reject a point with an infinite or NaN coordinate before it takes a
// direction from it.
bool isFinite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

RX_DEFINE_COMMAND_DESC(CKvTorusCmd)

int CKvTorusCmd::execute() {
  // The jig reports its own problems to the user; the command ends with RTNORM even after a
  // cancel.
  CJwToruscmdJig jig;
  jig.run();
  return RTNORM;
}

CJwToruscmdJig::~CJwToruscmdJig() {
  // The circle is only drawn during drags and never appended, so a plain delete is right, and
  // harmless once switchToSolidPreview has set it to null.
  delete m_circlePreview;
  CJwThrDimenComnFun::deleteOrCloseEntity(m_solidPreview, false);
}

KvGlobalVarManager* CJwToruscmdJig::sessionValues() const { return KvGlobalVarManager::instance(); }

OdDb3dSolid* CJwToruscmdJig::previewSolid() const {
  return m_solidPreview && m_solidPreview->isKindOf(OdDb3dSolid::desc()) ? static_cast<OdDb3dSolid*>(m_solidPreview)
                                                                         : nullptr;
}

// Works in two phases: a circle previews the ring while centre and major radius are found, then a
// solid previews the tube. The circle must exist before promptCenter, whose drags show it through
// entity().
void CJwToruscmdJig::run() {
  m_circlePreview = newEntity<OdDbCircle>();
  if (!m_circlePreview) return;
  if (KvGlobalVarManager* values = sessionValues()) {
    values->get(kMajorKey, m_defaultMajorRadius);
    values->get(kMinorKey, m_defaultMinorRadius);
  }
  OdGePoint3d origin;
  // The torus frame starts as the current UCS; the three-point way later replaces it with the
  // plane of the points.
  CJwThrDimenComnFun::getUcsPosAndDir(origin, m_frameX, m_frameY, m_frameZ);
  m_frameX.normalize();
  m_frameY.normalize();
  m_frameZ.normalize();
  // The short circuit keeps the order: the solid preview needs a settled ring, and the tube prompt
  // needs the solid mode.
  if (promptCenter() == RTNORM && switchToSolidPreview()) promptTubeRadius();
}

void CJwToruscmdJig::setPromptWithDefault(const wchar_t* text, double defaultValue) {
  if (std::fabs(defaultValue) < 1e-5) {
    setDispPrompt(L"%s: ", text);
    return;
  }
  setDispPrompt(L"%s <%s>: ", text, formatReal(defaultValue).c_str());
}

// Finds the point on the ring from which the tube radius is measured. In the world UCS, a distance
// of 10 from the origin towards (3,4,0) gives the direction (0.6,0.8,0) and the point (6,8,0).
OdGePoint3d CJwToruscmdJig::pointAtDistance(double distance, const OdGePoint3d& centre,
                                            const OdGePoint3d& point) const {
  // The UCS X axis serves when the point gives no usable direction, being not finite or
  // practically on the centre.
  OdGeVector3d direction = currentUcs().x;
  if (isFinite(point)) {
    const OdGeVector3d towards = CJwThrDimenComnFun::getPrjInXYPlane(centre, point) - centre;
    if (towards.length() > 1.00000000000001e-6) direction = towards.normal();
  }
  return centre + direction * distance;
}

// Measures the tube under ortho. A zero vector, or one that leaves the plane of the torus frame,
// gives the plain distance; in that plane the UCS X axis is tried first, then Y, and other
// directions go to calculateHeight.
double CJwToruscmdJig::orthoDistance(const OdGePoint3d& from, const OdGePoint3d& to) const {
  const double distance = from.distanceTo(to);
  const OdGeVector3d v = to - from;
  if (v.isZeroLength() || !v.isPerpendicularTo(m_frameZ)) return distance;
  const Ucs ucs = currentUcs();
  if (v.isParallelTo(ucs.x)) return std::fabs(v.dotProduct(ucs.x));
  if (v.isParallelTo(ucs.y)) return std::fabs(v.dotProduct(ucs.y));
  return std::fabs(CJwThrDimenComnFun::calculateHeight(from, to));
}

// On RTNORM, m_center, m_majorRadius and m_tubeBase are ready for the tube prompt, whichever way
// the user chose. Each way sets m_step before its drag, because sampler decides by that number
// what a sample means.
int CJwToruscmdJig::promptCenter() {
  const std::wstring keywords = keywordsOf(torustext::kCenterKeywords);
  // No empty input; 512 tracks the UCS.
  kvedInitGet(RSG_NONULL | 0x200, keywords.c_str());
  double point[3] = {};
  const int status = kvedGetPoint(nullptr, textOf(torustext::kCenter).c_str(), point);
  if (status == RTNORM) {
    // With m_curPoint on the centre, pointAtDistance finds no direction and uses the UCS X axis.
    m_curPoint = m_center = m_basePoint = ucsToWcs(point);
    m_keywords = keywordsOf(torustext::kDiameterKeyword).c_str();
    m_stage = kStageDistanceEx;
    m_inputControls = kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates | kNoZeroResponseAccepted |
                      (m_defaultMajorRadius > kTorusNoDefault ? kNullResponseAccepted : 0);
    m_cursorType = kRubberBand;
    m_step = 1;
    setPromptWithDefault(textOf(torustext::kRadius).c_str(), m_defaultMajorRadius);
    for (;;) {
      restartSampling(*this);
      const DragStatus drag = this->drag();
      if (drag == kNormal) {
        // The magnitude is tested because a negative major radius is allowed here; checkTubeRadius
        // later demands a tube large enough for it.
        if (std::fabs(m_majorRadius) < 1e-6) {
          printText(torustext::kZeroRadius);
          continue;
        }
        m_step = 9;
        return RTNORM;
      }
      if (drag == kKW1) {
        m_step = 2;
        return promptTorusDiameter();
      }
      // No sample carries the default, so both the radius and the starting point of the tube must
      // be set here.
      if (drag == kNull && m_defaultMajorRadius > kTorusNoDefault) {
        m_majorRadius = m_defaultMajorRadius;
        m_tubeBase = pointAtDistance(m_majorRadius, m_center, m_curPoint);
        m_step = 9;
        return RTNORM;
      }
      m_step = 9;
      return RTCAN;
    }
  }
  if (status != RTKWORD) return RTCAN;

  wchar_t keyword[132] = {};
  kvedGetInput(keyword, 132);
  if (equalsIgnoringCase(keyword, L"2P")) {
    m_keywords = L"";
    m_step = 6;
    // The first end has no base point yet, so it is a free pick with a crosshair; the second end
    // stretches a rubber band from it.
    m_stage = kStagePoint;
    m_inputControls = kAccept3dCoordinates | kNoZeroResponseAccepted;
    m_cursorType = kCrosshair;
    setDispPrompt(L"%s", textOf(torustext::kDiameterFirstEnd).c_str());
    restartSampling(*this);
    if (drag() != kNormal) return RTCAN;
    m_step = 7;
    m_stage = kStagePointFromBase;
    m_basePoint = m_diameterStart;
    m_inputControls = kUseBasePointElevation | kAccept3dCoordinates | kNoZeroResponseAccepted;
    setDispPrompt(L"%s", textOf(torustext::kDiameterSecondEnd).c_str());
    m_cursorType = kRubberBand;
    for (;;) {
      restartSampling(*this);
      if (drag() != kNormal) return RTCAN;
      // sampler takes the radius from the projected second end, so this also catches picks that
      // differ in space but coincide after the projection.
      if (std::fabs(m_majorRadius) < 1e-6) {
        printText(torustext::kCoincident);
        continue;
      }
      return RTNORM;
    }
  }
  if (equalsIgnoringCase(keyword, L"3P")) {
    m_keywords = L"";
    m_step = 3;
    m_stage = kStagePoint;
    m_inputControls = kAccept3dCoordinates | kNoZeroResponseAccepted;
    m_cursorType = kCrosshair;
    setDispPrompt(L"%s", textOf(torustext::kFirstPoint).c_str());
    restartSampling(*this);
    if (drag() != kNormal) return RTCAN;
    m_step = 4;
    m_stage = kStagePointFromBase;
    m_basePoint = m_firstPoint;
    m_inputControls = kAccept3dCoordinates | kNoZeroResponseAccepted;
    setDispPrompt(L"%s", textOf(torustext::kSecondPoint).c_str());
    m_cursorType = kRubberBand;
    for (;;) {
      restartSampling(*this);
      if (drag() != kNormal) return RTCAN;
      // The points themselves are compared, since sampler holds the radius of this step at 1e-5 or
      // more and it can never show that they coincide.
      if (m_secondPoint.distanceTo(m_firstPoint) <= 1.00000000000001e-6) {
        printText(torustext::kCoincident);
        continue;
      }
      return promptThirdPoint();
    }
  }
  if (equalsIgnoringCase(keyword, L"Ttr")) return promptTangentTangentRadius();
  return RTCAN;
}

// Offers the diameter but stores radii: a remembered 10 is shown as 20, Enter stores 10, and a
// typed 20 is halved by sampler.
int CJwToruscmdJig::promptTorusDiameter() {
  m_keywords = L"";
  m_step = 2;
  m_stage = kStageDistanceEx;
  m_inputControls = kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates | kNoZeroResponseAccepted |
                    (m_defaultMajorRadius > kTorusNoDefault ? kNullResponseAccepted : 0);
  m_cursorType = kRubberBand;
  m_basePoint = m_center;
  setPromptWithDefault(textOf(torustext::kDiameter).c_str(), 2.0 * m_defaultMajorRadius);
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (std::fabs(m_majorRadius) < 1e-6) {
        printText(torustext::kZeroRadius);
        continue;
      }
      m_step = 9;
      return RTNORM;
    }
    if (status == kNull) {
      m_majorRadius = m_defaultMajorRadius;
      m_tubeBase = pointAtDistance(m_majorRadius, m_center, m_curPoint);
      m_step = 9;
      return RTNORM;
    }
    return RTCAN;
  }
}

int CJwToruscmdJig::promptThirdPoint() {
  m_keywords = L"";
  m_step = 5;
  m_stage = kStagePointFromBase;
  m_basePoint = m_secondPoint;
  m_inputControls = kAccept3dCoordinates | kNoZeroResponseAccepted;
  m_cursorType = kRubberBand;
  setDispPrompt(L"%s", textOf(torustext::kThirdPoint).c_str());
  for (;;) {
    restartSampling(*this);
    if (drag() != kNormal) return RTCAN;
    // For collinear points sampler leaves the ring of an earlier sample in place, so accepting
    // them would give a torus that misses the third point.
    if (CJwThrDimenComnFun::isOnTheSamelineOf3p(m_firstPoint, m_secondPoint, m_curPoint)) {
      printText(torustext::kCollinear);
      continue;
    }
    m_basePoint = m_thirdPoint;
    return RTNORM;
  }
}

int CJwToruscmdJig::promptTangentTangentRadius() {
  // Passes 0 when the remembered radius is practically zero.
  const double offered = std::fabs(m_defaultMajorRadius) > 1e-10 ? m_defaultMajorRadius : 0.0;
  const int status = pickTangentTangentRadius(m_center, m_majorRadius, kTangentTorus, offered);
  // This way has no drag that could give a direction, so the tube is measured from the ring's
  // point on the UCS X axis. On a failing status the value is not used, because run stops there.
  m_tubeBase = m_center + currentUcs().x * m_majorRadius;
  return status;
}

// A positive major radius with a tube of zero or more passes. A negative one needs a tube larger
// than its magnitude: with -5, a tube of 4 is refused and 6 passes. A negative tube beyond the
// small tolerance is refused for either sign.
bool CJwToruscmdJig::checkTubeRadius() {
  if (!((m_majorRadius < 0.0 || m_minorRadius < -1e-11) && m_minorRadius <= std::fabs(m_majorRadius))) return true;
  const std::wstring radius = hostLength(m_majorRadius);
  const std::wstring least = hostLength(std::fabs(m_majorRadius));
  // The message takes the major radius first and then the limit the tube must exceed.
  kvutPrintf(textOf(torustext::kTubeTooSmall).c_str(), radius.c_str(), least.c_str());
  return false;
}

// Asks for the tube by radius, two points or diameter, then posts the torus and remembers both
// radii. Only a refused value repeats the loop; other outcomes leave it, and without a radius the
// result is RTCAN.
int CJwToruscmdJig::promptTubeRadius() {
  m_keywords = keywordsOf(torustext::kTubeKeywords).c_str();
  m_stage = kStageDistanceEx;
  m_inputControls = kUseBasePointElevation | kAccept3dCoordinates | kNoNegativeResponseAccepted |
                    kNoZeroResponseAccepted | (m_defaultMinorRadius > kTorusNoDefault ? kNullResponseAccepted : 0);
  m_cursorType = kRubberBand;
  m_step = 9;
  // Measuring from a point on the ring makes the pointer's distance the tube radius itself.
  m_basePoint = m_tubeBase;
  const std::wstring text = textOf(torustext::kTubeRadius);
  setPromptWithDefault(text.c_str(), m_defaultMinorRadius);
  bool given = false;
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (!checkTubeRadius()) {
        setPromptWithDefault(text.c_str(), m_defaultMinorRadius);
        continue;
      }
      if (m_minorRadius < 1e-5) {
        printText(torustext::kNotPositive);
        continue;
      }
      given = true;
    } else if (status == kKW1) {
      m_step = 10;
      // The nested prompt runs its own drags and leaves its result in m_minorRadius; if it fails,
      // the whole command is cancelled and this prompt does not return.
      given = promptTubeTwoPoints() == RTNORM;
    } else if (status == kKW2) {
      m_step = 11;
      given = promptTubeDiameter() == RTNORM;
    } else if (status == kNull) {
      m_minorRadius = m_defaultMinorRadius;
      given = true;
    }
    break;
  }
  if (!given) return RTCAN;
  if (!entity()) return RTERROR;
  // Radii the modeler made no solid of are not offered again; the mesh
  // variant (no preview solid) remembers them whatever came of it.
  const bool made = postTorus() == RTNORM;
  if (!made && previewSolid()) return RTNORM;
  if (KvGlobalVarManager* values = sessionValues()) {
    m_defaultMajorRadius = m_majorRadius;
    // A zero radius is kept out of the session values, so it does not overwrite a remembered one.
    if (m_majorRadius != 0.0) remember(values, 2, kMajorKey, m_majorRadius);
    m_defaultMinorRadius = m_minorRadius;
    if (m_minorRadius != 0.0) remember(values, 2, kMinorKey, m_minorRadius);
  }
  return RTNORM;
}

int CJwToruscmdJig::promptTubeTwoPoints() {
  m_keywords = L"";
  m_stage = kStagePoint;
  m_inputControls = kAccept3dCoordinates | kNoNegativeResponseAccepted | kNoZeroResponseAccepted;
  m_cursorType = kCrosshair;
  m_step = 10;
  // Both picks share step 10; this flag tells sampler whether a sample is the first point or the
  // distance from it.
  m_awaitingTubeFirst = true;
  setDispPrompt(L"%s", textOf(torustext::kFirstPoint).c_str());
  restartSampling(*this);
  if (drag() == kCancel) return RTCAN;
  m_awaitingTubeFirst = false;
  // The distance between the two points is taken as the tube radius, not as its diameter.
  m_stage = kStageDistanceFromBase;
  m_basePoint = m_tubeFirstPoint;
  m_cursorType = kRubberBand;
  for (;;) {
    setDispPrompt(L"%s", textOf(torustext::kSecondPoint).c_str());
    restartSampling(*this);
    if (drag() != kNormal) return RTCAN;
    if (checkTubeRadius()) return RTNORM;
  }
}

// Works like the radius prompt, but sampler halves the input before checkTubeRadius and the
// minimum are applied, so both limits refer to the radius.
int CJwToruscmdJig::promptTubeDiameter() {
  m_keywords = L"";
  m_stage = kStageDistanceEx;
  m_inputControls = kUseBasePointElevation | kAccept3dCoordinates | kNoNegativeResponseAccepted |
                    kNoZeroResponseAccepted | (m_defaultMinorRadius > kTorusNoDefault ? kNullResponseAccepted : 0);
  m_cursorType = kRubberBand;
  m_step = 11;
  m_basePoint = m_tubeBase;
  const std::wstring text = textOf(torustext::kTubeDiameter);
  setPromptWithDefault(text.c_str(), 2.0 * m_defaultMinorRadius);
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (!checkTubeRadius()) {
        setPromptWithDefault(text.c_str(), 2.0 * m_defaultMinorRadius);
        continue;
      }
      if (m_minorRadius < 1e-5) {
        printText(torustext::kNotPositive);
        continue;
      }
      return RTNORM;
    }
    if (status == kNull) {
      // The default is stored as a radius; only the prompt showed it doubled.
      m_minorRadius = m_defaultMinorRadius;
      return RTNORM;
    }
    return RTCAN;
  }
}

// Stores the sample in the members that belong to m_step, from which update then redraws the
// circle or the solid. Other statuses leave this class's members untouched, so a cancel or Enter
// does not alter the last good values.
KvEdJig::DragStatus CJwToruscmdJig::sampler() {
  const DragStatus status = Jw3DJigBase::sampler();
  if (status != kNormal) return status;
  // Ortho aids the pointer; a typed point is taken as typed.
  const bool orthoPick = m_picked && !acquiredPointTyped() && readShort(L"ORTHOMODE", 0) == 1;
  switch (m_step) {
    case 1:
      m_majorRadius = m_value;
      m_tubeBase = pointAtDistance(m_majorRadius, m_center, m_curPoint);
      break;
    case 2:
      // A distance of 20 gives a major radius of 10, and the tube's starting point lies on that
      // ring, not at the cursor.
      m_majorRadius = m_value / 2.0;
      m_tubeBase = pointAtDistance(m_majorRadius, m_center, m_curPoint);
      break;
    case 3:
      m_firstPoint = m_curPoint;
      break;
    case 4: {
      m_secondPoint = m_curPoint;
      // Before the third point is known, the ring is previewed on the diameter from the first
      // point to this one.
      const OdGePoint3d onPlane = CJwThrDimenComnFun::getPtInBasePtPlane(m_firstPoint, m_curPoint);
      // The lower limit keeps the preview circle from shrinking to nothing while the pointer rests
      // on the first point.
      m_majorRadius = std::max(m_firstPoint.distanceTo(onPlane) / 2.0, 1e-5);
      m_center = torusMidpoint(m_firstPoint, onPlane);
      break;
    }
    case 5:
      // The third point lies on the ring, so it also serves as the point the tube is measured
      // from.
      m_thirdPoint = m_tubeBase = m_curPoint;
      if (!CJwThrDimenComnFun::isOnTheSamelineOf3p(m_firstPoint, m_secondPoint, m_thirdPoint)) {
        const OdGeCircArc3d circle(m_firstPoint, m_thirdPoint, m_secondPoint);
        m_center = circle.center();
        m_majorRadius = circle.radius();
        // The torus lies in the plane of the three points.
        OdGePoint3d origin;
        OdGeVector3d u, v;
        // Only the plane's normal is used from this matrix; origin, u and v are discarded.
        OdGeMatrix3d::planeToWorld(OdGePlane(m_thirdPoint, m_secondPoint, m_firstPoint))
            .getCoordSystem(origin, u, v, m_frameZ);
        m_frameZ.normalize();
        // Any direction perpendicular to the normal will do, since turning a torus about its axis
        // does not change it.
        m_frameX = m_frameZ.perpVector().normal();
        m_frameY = m_frameX.crossProduct(m_frameZ);
      }
      break;
    case 6:
      m_diameterStart = m_curPoint;
      break;
    case 7:
      // Radius and centre both come from the projected end, so the ring passes through that point
      // even when the pick lay off the plane.
      m_diameterEnd = m_tubeBase = CJwThrDimenComnFun::getPrjInXYPlane(m_diameterStart, m_curPoint);
      m_majorRadius = m_diameterStart.distanceTo(m_diameterEnd) / 2.0;
      m_center = torusMidpoint(m_diameterStart, m_diameterEnd);
      break;
    case 9:
      // Under ortho a pointer pick is measured along the axes; a typed value, or a pick without
      // ortho, uses the distance from the base class.
      m_minorRadius = orthoPick ? orthoDistance(m_tubeBase, m_curPoint) : m_value;
      break;
    case 10:
      if (m_awaitingTubeFirst)
        m_tubeFirstPoint = m_curPoint;
      else
        m_minorRadius = m_value;
      break;
    case 11:
      // Halving comes after the choice of distance, so ortho picks and typed values are both read
      // as diameters.
      m_minorRadius = (orthoPick ? orthoDistance(m_tubeBase, m_curPoint) : m_value) / 2.0;
      break;
    default:
      break;
  }
  return kNormal;
}

// Carries geometry made about the origin to m_center, with its Z axis along m_frameZ, the axis of
// the torus.
OdGeMatrix3d CJwToruscmdJig::framePlacement() const {
  OdGeMatrix3d placement;
  placement.setCoordSystem(m_center, m_frameX, m_frameY, m_frameZ);
  return placement;
}

void CJwToruscmdJig::placeEntity(OdDbEntity* entity) {
  if (entity) entity->transformBy(framePlacement());
}

// Makes the preview solid match the given radii and the current frame, skipping the modeler when
// it already does. False means there is no solid or the modeler refused the radii.
bool CJwToruscmdJig::makeTorus(double majorRadius, double minorRadius) {
  OdDb3dSolid* solid = previewSolid();
  if (!solid) return false;
  const OdGeMatrix3d placement = framePlacement();
  if (m_built.made && m_built.majorRadius == majorRadius && m_built.minorRadius == minorRadius &&
      m_built.placement == placement)
    return true;
  // Made in the torus frame in one step; a failure leaves the torus it held.
  if (solid->createTorus(majorRadius, minorRadius, placement) != eOk) return false;
  // Recorded only after success, so m_built keeps describing the torus that the solid really
  // holds.
  m_built = Built{true, majorRadius, minorRadius, placement};
  return true;
}

bool CJwToruscmdJig::update() {
  if (m_solidMode) {
    if (!m_solidPreview) return false;
    // The minimum gives a visible tube while the pointer is still on the ring. It affects the
    // preview only: a tube of 0.0005 is drawn as 0.001, and postTorus rebuilds it with 0.0005. A
    // refused shape leaves the previous torus on screen.
    makeTorus(m_majorRadius, std::max(m_minorRadius, kMinPreviewTube));
    return true;
  }
  if (!m_circlePreview) return false;
  m_circlePreview->setCenter(m_center);
  // The sign matters only to the solid, so the circle takes the magnitude.
  m_circlePreview->setRadius(std::fabs(m_majorRadius));
  m_circlePreview->setNormal(m_frameZ);
  return true;
}

OdDbEntity* CJwToruscmdJig::entity() const {
  if (m_solidMode) return m_solidPreview;
  return m_circlePreview;
}

// Ends the circle phase. From here entity() and update work on the solid, which is why the flag
// changes together with the previews; on failure both previews are null.
bool CJwToruscmdJig::switchToSolidPreview() {
  delete m_circlePreview;
  m_circlePreview = nullptr;
  m_solidMode = true;
  OdDb3dSolid* solid = newEntity<OdDb3dSolid>();
  if (!solid) return false;
  // Drawn while dragging; checked once, when it is posted.
  solid->setPreview(true);
  m_solidPreview = solid;
  return true;
}

// Builds with the real tube radius, not the preview's minimum, then leaves preview mode, which
// checks the solid. RTERROR covers a missing solid, a refused shape and a failed append.
int CJwToruscmdJig::postTorus() {
  OdDb3dSolid* solid = previewSolid();
  if (!solid) return RTERROR;
  // History is recorded from the creating call on.
  solid->setRecordHistory(true);
  // The last preview is the torus, checked once here; one the kernel cannot
  // make (a spindle too thin to hold a volume), or that fails the check,
  // is not posted.
  if (!makeTorus(m_majorRadius, m_minorRadius) || solid->setPreview(false) != eOk) {
    printText(kOutOfRange);
    return RTERROR;
  }
  // Storing this pointer back into the member after the append matters: the destructor would
  // otherwise delete or close a torus that the drawing already owns.
  OdDbEntity* entity = solid;
  CJwThrDimenComnFun::setSoildHistory(entity);
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_solidPreview = entity;  // null once appended
  return id.isNull() ? RTERROR : RTNORM;
}
