// HELIX: its stages, options, previews and the posted helix.
#include <sculptor/profiles/HelixCommand.h>
#include <sculptor/profiles/HelixJig.h>
#include <sculptor/profiles/HelixTexts.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <drawing/DbCircle.h>
#include <drawing/DbHelix.h>
#include <win32/Format.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace primitives;

namespace {

const wchar_t kTurnsKey[] = L"g_KeyDefaultTurnsDoc";
const wchar_t kTwistKey[] = L"g_KeyDefaultTwistDoc";
const wchar_t kHelixRadiusKey[] = L"g_KeyDefaultRadiusDoc";
const wchar_t kHelixHeightKey[] = L"g_KeyDefaultHeightDoc";
const wchar_t kTurnHeightKey[] = L"g_KeyDefaultTurnHeightDoc";

// The most turns a helix may have (500 itself is allowed).
constexpr double kMaxTurns = 500.0;

bool anyValue(double) { return true; }
bool aboveZero(double value) { return value > 0.0; }

// A centre far out with a radius or height as large puts the helix past the
// range of numbers: it is not drawn, where it was posted with infinite points.
bool liesInRange(const OdDbHelix& helix) {
  const int count = helix.numControlPoints();
  for (int i = 0; i < count; ++i) {
    OdGePoint3d point;
    if (helix.getControlPointAt(i, point) != eOk) return false;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  }
  return count > 0;
}

// Turns and turn height both given make the height: one beyond the range of
// numbers is refused, where the helix came out flat with both at zero.
bool heightStaysInRange(double turnHeight, double turns) {
  if (std::isfinite(turnHeight * turns)) return true;
  printText(kOutOfRange);
  return false;
}
bool notNegative(double value) { return value >= 0.0; }

// Turns as the status line and the Turns prompt show them.
std::wstring turnsText(double turns) {
  wchar_t text[256] = {};
  jwutads::kvxdbRToS(turns, 2, -1, text, 256);
  return text;
}

OdGePoint3d helixMidpoint(const OdGePoint3d& a, const OdGePoint3d& b) { return a + (b - a) / 2.0; }

}  // namespace

RX_DEFINE_COMMAND_DESC(CKvHelixCmd)

int CKvHelixCmd::execute() {
  CKvHelixJig jig;
  return jig.run();
}

CKvHelixJig::~CKvHelixJig() {
  OdDbEntity* helix = m_helix;
  CJwThrDimenComnFun::deleteOrCloseEntity(helix, false);
  OdDbEntity* circle = m_circle;
  CJwThrDimenComnFun::deleteOrCloseEntity(circle, false);
}

KvGlobalVarManager* CKvHelixJig::sessionValues() const { return KvGlobalVarManager::instance(); }

double CKvHelixJig::rememberedOr(const wchar_t* key, double fallback, bool (*usable)(double)) const {
  double value = 0.0;
  KvGlobalVarManager* values = sessionValues();
  if (values && values->get(key, value) == 0 && usable(value)) return value;
  return fallback;
}

int CKvHelixJig::run() {
  m_fromProgram = jwutads::isCalledLispOrArx();
  m_turns = rememberedOr(kTurnsKey, 3.0, aboveZero);
  m_twist = 1;
  short twist = 1;
  if (KvGlobalVarManager* values = sessionValues())
    if (values->get(kTwistKey, twist) == 0 && (twist == 0 || twist == 1)) m_twist = twist;
  kvutPrintf(textOf(helixtext::kStatus).c_str(), turnsText(m_turns).c_str(), m_twist ? L"CCW" : L"CW");

  double point[3] = {};
  int status = RTNONE;
  while (status == RTNONE) {
    // 512 tracks the UCS; Enter asks again.
    kvedInitGet(0x200, nullptr);
    status = kvedGetPoint(nullptr, textOf(helixtext::kBaseCenter).c_str(), point);
  }
  if (status != RTNORM) return status;
  m_baseCenter = ucsToWcs(point);
  return getBaseRadius();
}

int CKvHelixJig::getBaseRadius() {
  m_helix = newEntity<OdDbHelix>();
  m_circle = newEntity<OdDbCircle>();
  if (!m_helix || !m_circle) return RTERROR;

  m_helixStage = 0;
  m_stage = kStageDistanceEx;
  m_basePoint = m_baseCenter;
  m_inputControls = kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates | kNoNegativeResponseAccepted |
                    kNullResponseAccepted;
  m_cursorType = kRubberBand;
  double defaultRadius = rememberedOr(kHelixRadiusKey, 1.0, notNegative);
  for (;;) {
    if (m_baseByRadius) {
      m_keywords = keywordsOf(helixtext::kDiameterKeyword).c_str();
      setDispPrompt(textOf(helixtext::kBaseRadius).c_str(), hostLength(defaultRadius, true).c_str());
    } else {
      m_keywords = L"";
      setDispPrompt(textOf(helixtext::kDiameter).c_str(), hostLength(defaultRadius, true).c_str());
    }
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kKW1) {
      m_baseByRadius = false;
      defaultRadius *= 2.0;  // a diameter from now on
      continue;
    }
    if (status == kNormal) {
      if (m_pickedCopy) {
        m_baseRadius = m_topRadius = m_helix->baseRadius();
      } else {
        m_baseRadius = m_topRadius = m_sampledValue;
        if (!m_baseByRadius) m_topRadius = m_sampledValue / 2.0;
        updateBase();
      }
      return getTopRadius();
    }
    if (status == kNull) {
      m_baseRadius = defaultRadius;
      m_topRadius = m_baseByRadius ? defaultRadius : defaultRadius / 2.0;
      m_startPoint = m_baseCenter + currentUcs().x * m_baseRadius;
      updateBase();
      return getTopRadius();
    }
    return RTNORM;  // cancelled: nothing drawn
  }
}

int CKvHelixJig::getTopRadius() {
  m_helixStage = 1;
  m_stage = kStageDistanceFromBase;
  m_basePoint = m_baseCenter;
  m_inputControls = kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates | kNoNegativeResponseAccepted |
                    kNullResponseAccepted;
  m_cursorType = kRubberBand;
  double defaultRadius = m_topRadius;
  for (;;) {
    if (m_topByRadius) {
      m_keywords = keywordsOf(helixtext::kDiameterKeyword).c_str();
      setDispPrompt(textOf(helixtext::kTopRadius).c_str(), hostLength(defaultRadius, true).c_str());
    } else {
      m_keywords = L"";
      setDispPrompt(textOf(helixtext::kDiameter).c_str(), hostLength(defaultRadius, true).c_str());
    }
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kKW1) {
      m_topByRadius = false;
      defaultRadius *= 2.0;
      continue;
    }
    if (status == kNormal) {
      if (m_baseRadius < 1e-5 && m_topRadius < 1e-5) {
        printText(helixtext::kBothRadiiZero);
        continue;
      }
      return getHeight();
    }
    if (status == kNull) {
      m_topRadius = defaultRadius;
      if (m_baseRadius <= 1e-20 && defaultRadius < 1e-5) {
        printText(helixtext::kBothRadiiZero);
        continue;
      }
      updateTop();
      return getHeight();
    }
    return RTNORM;
  }
}

int CKvHelixJig::getHeight() {
  m_helixStage = 2;
  m_keywords = keywordsOf(helixtext::kHeightKeywords).c_str();
  m_stage = kStageDistanceEx;
  m_basePoint = m_baseCenter;
  m_inputControls = kAccept3dCoordinates | kNullResponseAccepted;
  m_cursorType = kRubberBand;
  const double defaultHeight = rememberedOr(kHelixHeightKey, 1.0, anyValue);
  // Shown as it was at first, whatever the options answered later.
  const std::wstring prompt = zarnFormat(textOf(helixtext::kHeight).c_str(), hostLength(defaultHeight, true).c_str());
  int lastStatus = RTNORM;
  for (;;) {
    setDispPrompt(L"%s", prompt.c_str());
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNull) {
      m_height = defaultHeight;
      if (flatOnItself()) continue;
      if (!heightAccepted()) return RTERROR;
      return postHelix() == RTNORM ? lastStatus : RTERROR;
    }
    if (status == kKW1) return getAxisEndpoint();
    if (status == kKW2) {
      const int posted = askTurns(lastStatus);
      if (posted != RTNONE) return posted;
      continue;
    }
    if (status == kKW3) {
      const int posted = askTurnHeight(lastStatus);
      if (posted != RTNONE) return posted;
      continue;
    }
    if (status == kKW4) {
      askTwist();
      continue;
    }
    if (status == kNormal) {
      if (!m_pickedCopy) {
        m_height = m_sampledValue;
        // Dynamic input puts a typed height on the side of the cursor (a
        // negative one on the other side); the point sampled for a typed
        // distance lies that far towards the cursor, so its side is the
        // cursor's times the sign typed. A script's height is as typed, and
        // so is one typed with the pointer on the base.
        const double side = m_typedWithPointerOnBase
                                ? 0.0
                                : CJwThrDimenComnFun::calculateHeight(m_baseCenter, m_curPoint) * m_sampledValue;
        if (!m_fromProgram && dynamicInputMode() > 1 && side < 0.0) m_height = -m_height;
      }
      if (flatOnItself()) continue;
      const int posted = postAtHeight();
      return posted == RTNORM ? lastStatus : posted;
    }
    return RTNORM;  // cancelled: nothing drawn
  }
}

int CKvHelixJig::postAtHeight() {
  // A picked height passes the same test as a typed one: beyond 500 turns
  // at the given turn height the helix cannot be made.
  if (!heightAccepted()) return RTERROR;
  return postHelix();
}

int CKvHelixJig::askTurns(int& lastStatus) {
  const double offered = rememberedOr(kTurnsKey, 3.0, aboveZero);
  const std::wstring prompt = zarnFormat(textOf(helixtext::kTurns).c_str(), turnsText(offered).c_str());
  // Neither zero nor negative.
  kvedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  double turns = 0.0;
  const int status = kvedGetReal(prompt.c_str(), &turns);
  lastStatus = status == RTNONE ? RTNORM : status;
  if (status != RTNORM && status != RTNONE) return RTNONE;
  if (status == RTNONE) turns = offered;
  if (m_turnHeightGiven && !heightStaysInRange(m_turnHeight, turns)) return RTNONE;
  // 500 + 1e-14 is 500 in a double: 500 itself is allowed, no more.
  if (turns <= kMaxTurns + 1e-14) {
    m_turns = turns;
    m_turnsGiven = true;
    m_helix->setConstrain(OdDbHelix::kTurns);
    m_helix->setTurns(turns);
  } else {
    printText(helixtext::kTooManyTurns);
  }
  if (!m_turnHeightGiven) return RTNONE;
  m_height = m_turnHeight * m_turns;
  if (flatOnItself()) return RTNONE;
  applyTurnsAndTurnHeight();
  return postHelix() == RTNORM ? RTNORM : RTERROR;
}

int CKvHelixJig::askTurnHeight(int& lastStatus) {
  const double offered = rememberedOr(kTurnHeightKey, 0.25, notNegative);
  const std::wstring prompt = zarnFormat(textOf(helixtext::kTurnHeight).c_str(), hostLength(offered, true).c_str());
  kvedInitGet(0, nullptr);
  double turnHeight = 0.0;
  const int status = kvedGetReal(prompt.c_str(), &turnHeight);
  lastStatus = status == RTNONE ? RTNORM : status;
  if (status != RTNORM && status != RTNONE) return RTNONE;
  if (status == RTNONE) turnHeight = offered;
  if (turnHeight < 0.0) {
    printText(helixtext::kNegativeTurnHeight);
    return RTNONE;
  }
  if (m_turnsGiven && !heightStaysInRange(turnHeight, m_turns)) return RTNONE;
  m_turnHeight = turnHeight;
  m_turnHeightGiven = true;
  m_helix->setConstrain(OdDbHelix::kTurnHeight);
  m_helix->setTurnHeight(turnHeight);
  if (!m_turnsGiven) return RTNONE;
  m_height = m_turnHeight * m_turns;
  if (flatOnItself()) return RTNONE;
  applyTurnsAndTurnHeight();
  return postHelix() == RTNORM ? RTNORM : RTERROR;
}

void CKvHelixJig::askTwist() {
  const std::wstring keywords = keywordsOf(helixtext::kTwistKeywords);
  kvedInitGet(0, keywords.c_str());
  const std::wstring prompt = zarnFormat(textOf(helixtext::kTwist).c_str(), m_twist ? L"CCW" : L"CW");
  wchar_t answer[256] = {};
  if (kvedGetKword(prompt.c_str(), answer, 256) != RTNORM) return;
  if (equalsIgnoringCase(answer, L"CW")) m_twist = 0;
  if (equalsIgnoringCase(answer, L"CCW")) m_twist = 1;
}

int CKvHelixJig::getAxisEndpoint() {
  m_helixStage = 3;
  m_keywords = L"";
  m_stage = kStageDistanceToPoint;
  m_basePoint = m_baseCenter;
  m_inputControls = kAccept3dCoordinates | kDontUpdateLastPoint | kNullResponseAccepted;
  m_cursorType = kRubberBand;
  setDispPrompt(L"%s", textOf(helixtext::kAxisEndpoint).c_str());
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (std::fabs(m_height) <= 1.1e-10) {  // on the base centre: asked again
        printText(helixtext::kAxisEndOnCentre);
        continue;
      }
      return postAtHeight() == RTNORM ? RTNORM : RTERROR;
    }
    if (status == kNull) {
      m_axis = currentUcs().z;
      m_height = rememberedOr(kHelixHeightKey, 1.0, anyValue);
      if (!heightAccepted()) return RTERROR;
      return postHelix() == RTNORM ? RTNORM : RTERROR;
    }
    return RTNORM;
  }
}

int CKvHelixJig::applyTurnsAndTurnHeight() {
  m_helix->setConstrain(OdDbHelix::kTurns);
  m_helix->setTurns(m_turns);
  m_helix->setConstrain(OdDbHelix::kTurns);
  m_helix->setTurnHeight(m_turnHeight);
  return RTNORM;
}

int CKvHelixJig::postHelix() {
  if (!m_helix) return RTERROR;
  // A height past the range of numbers (an axis end point or a picked height
  // as far again from the centre) would be dropped and the helix drawn flat.
  if (!std::isfinite(m_height)) {
    printText(kOutOfRange);
    return RTERROR;
  }
  m_helix->setAxisVector(m_axis);
  m_helix->setTwist(m_twist != 0);
  m_helix->setAxisPoint(m_baseCenter, true);
  m_helix->setStartPoint(m_startPoint);
  m_helix->setBaseRadius(m_baseRadius);
  m_helix->setTopRadius(m_topByRadius ? m_topRadius : m_topRadius / 2.0);
  m_helix->setHeight(m_height);
  m_helix->setConstrain(OdDbHelix::kTurns);
  m_helix->setTurns(m_turns);
  m_turns = m_helix->turns();
  m_turnHeight = m_helix->turnHeight();
  m_height = m_helix->height();
  m_baseRadius = m_helix->baseRadius();
  if (!liesInRange(*m_helix)) {
    printText(kOutOfRange);
    return RTERROR;
  }
  OdDbEntity* entity = m_helix;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_helix = static_cast<OdDbHelix*>(entity);  // null once appended
  if (id.isNull()) return RTERROR;
  if (KvGlobalVarManager* values = sessionValues()) {
    remember(values, 2, kHelixRadiusKey, m_baseRadius);
    remember(values, 2, kTurnsKey, m_turns);
    remember(values, 2, kTurnHeightKey, m_turnHeight);
    values->reg(2, kTwistKey);
    values->set(kTwistKey, static_cast<short>(m_twist ? 1 : 0));
    remember(values, 2, kHelixHeightKey, std::fabs(m_height));
  }
  return RTNORM;
}

KvEdJig::DragStatus CKvHelixJig::sampler() {
  const DragStatus status = Jw3DJigBase::sampler();
  if (status != kNormal) return status;
  switch (m_helixStage) {
    case 0:
      m_sampledValue = m_value;
      m_pickedCopy = m_picked;
      m_startPoint = m_curPoint;
      m_baseRadius = m_startPoint.distanceTo(m_baseCenter);
      break;
    case 1:
      m_topRadius = m_value;
      break;
    case 2:
      m_sampledValue = m_value;
      m_pickedCopy = m_picked;
      m_heightPoint = m_curPoint;
      m_height = CJwThrDimenComnFun::calculateHeight(m_baseCenter, m_heightPoint);
      break;
    case 3: {
      m_axisEndPoint = m_curPoint;
      m_height = m_value;
      if (m_axisEndPoint.isEqualTo(m_baseCenter)) break;
      m_axis = (m_axisEndPoint - m_baseCenter).normal();
      // The start point turned round the new axis as the UCS X axis is
      // turned from the axis seen from above.
      const Ucs ucs = currentUcs();
      const OdGeVector3d z = ucs.x.crossProduct(ucs.y).normal();
      OdGeVector3d u = -(m_axis.crossProduct(m_axis.perpVector()));
      const OdGeVector3d seen = m_axis - z * m_axis.dotProduct(z);
      // An axis along the UCS Z is seen from above as a point: the start
      // stays where the axis's perpendicular puts it (a quarter turn from
      // the UCS X).
      if (!seen.isZeroLength()) u.rotateBy(seen.angleTo(ucs.x, z), m_axis);
      m_startPoint = m_baseCenter + u.normal() * m_baseRadius;
      break;
    }
    default:
      break;
  }
  return kNormal;
}

bool CKvHelixJig::update() {
  if (m_helixStage == 0) return updateBase();
  if (m_helixStage == 1) return updateTop();
  return updateHeight();
}

OdDbEntity* CKvHelixJig::entity() const {
  if (m_helixStage == 0) return m_circle;
  return m_helix;
}

bool CKvHelixJig::updateBase() {
  if (!m_circle || !m_helix) return false;
  const Ucs ucs = currentUcs();
  if (m_startPoint.isEqualTo(m_baseCenter) || m_fromProgram) m_startPoint = m_baseCenter + ucs.x * m_baseRadius;
  m_axis = ucs.x.crossProduct(ucs.y).normal();
  OdGePoint3d start = m_startPoint;
  double radius = m_baseRadius;
  if (!m_baseByRadius) {
    start = helixMidpoint(m_baseCenter, m_startPoint);
    radius = m_baseRadius / 2.0;
  }
  m_circle->setCenter(m_baseCenter);
  m_circle->setNormal(m_axis);
  m_circle->setRadius(radius);
  m_helix->setAxisVector(m_axis);
  m_helix->setTwist(m_twist != 0);
  m_helix->setAxisPoint(m_baseCenter, true);
  m_helix->setStartPoint(start);
  m_helix->setBaseRadius(radius);
  m_baseRadius = radius;
  m_startPoint = start;
  return true;
}

bool CKvHelixJig::updateTop() {
  if (!m_helix) return false;
  const double radius = m_topByRadius ? m_topRadius : m_topRadius / 2.0;
  if (radius < 1e-5) return true;
  m_helix->setTopRadius(radius);
  m_helix->setHeight(0.0);
  m_helix->setConstrain(OdDbHelix::kTurns);
  m_helix->setTurns(m_turns);
  return true;
}

bool CKvHelixJig::flatOnItself() const {
  if (!m_helix || std::fabs(m_height) > 1e-10 ||
      std::fabs(m_helix->baseRadius() - m_helix->topRadius()) > 1e-10 * std::max(1.0, m_helix->baseRadius()))
    return false;
  printText(helixtext::kFlatOnItself);
  return true;
}

bool CKvHelixJig::heightAccepted() {
  if (updateHeight()) return true;
  if (m_turnHeightGiven && !m_turnsGiven && m_turns > kMaxTurns) printText(helixtext::kTooManyTurns);
  return false;
}

bool CKvHelixJig::updateHeight() {
  if (!m_helix) return false;
  m_helix->setTwist(m_twist != 0);
  m_helix->setAxisVector(m_axis);
  if (m_helixStage == 3) m_helix->setStartPoint(m_startPoint);
  if (m_turnsGiven || !m_turnHeightGiven) {
    m_helix->setConstrain(OdDbHelix::kTurns);
    m_helix->setHeight(m_height);
    m_turnHeight = m_helix->turnHeight();
    return true;
  }
  // Only the turn height given: the turns follow from the height.
  if (m_turnHeight > 0.0) {
    m_turns = std::fabs(m_height) / m_turnHeight;
    if (m_turns > kMaxTurns) return false;
    m_helix->setConstrain(OdDbHelix::kTurnHeight);
    m_helix->setHeight(m_height);
    m_turns = m_helix->turns();
    m_helix->setConstrain(OdDbHelix::kTurns);
    return true;
  }
  if (m_turnHeight == 0.0) {
    m_helix->setHeight(0.0);
    m_helix->setConstrain(OdDbHelix::kTurns);
    return true;
  }
  return false;
}
