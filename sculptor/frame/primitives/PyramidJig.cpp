// PYRAMID: its steps, their sampling and updating pairs, and the posted
// pyramid.
#include <sculptor/frame/primitives/PyramidJig.h>
#include <sculptor/frame/primitives/PyramidTexts.h>

#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SimplePrompts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <win32/Format.h>
#include <win32/Strings.h>

#include <cmath>
#include <limits>
#include <drawing/GeAngle.h>

using namespace primitives;

namespace {

const wchar_t kPyramidRadiusKey[] = L"keyDefaultObjectRad";
const wchar_t kPyramidHeightKey[] = L"g_KeyDefaultObjectHeightApp";
const wchar_t kPyramidTopRadiusKey[] = L"keyDefaultObjectTopRad";
const wchar_t kCircumscribedKey[] = L"key_Pyramid_isDefaultCircumscribed";
const wchar_t kSidesKey[] = L"g_KeyDefaultPyramidSideNumApp";

// Heights and radii this small are zero.
constexpr double kZero = 1e-6;

bool samePyramidValue(double a, double b) { return std::fabs(a - b) <= 1e-20; }

bool matches(const wchar_t* keyword, const wchar_t* name) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, keyword, -1, name, -1) == CSTR_EQUAL;
}

OdGeVector3d ucsToWcsVector(const OdGeVector3d& v) {
  const double from[3] = {v.x, v.y, v.z};
  double to[3] = {};
  kvdbUcs2Wcs(from, to, true);
  return OdGeVector3d(to[0], to[1], to[2]);
}

OdGeVector3d wcsToUcsVector(const OdGeVector3d& v) {
  const double from[3] = {v.x, v.y, v.z};
  double to[3] = {};
  kvdbWcs2Ucs(from, to, true);
  return OdGeVector3d(to[0], to[1], to[2]);
}

void setLastPoint(const OdGePoint3d& wcs) {
  OdGePoint3d ucs = wcsToUcs(wcs);
  jwutads::setVar(L"LASTPOINT", ucs, true);
}

}  // namespace

RX_DEFINE_COMMAND_DESC(CKvPyramidCmd)

int CKvPyramidCmd::execute() {
  CJwPyramidJig jig;
  return jig.run();
}

CJwPyramidJig::~CJwPyramidJig() { deletePreview(); }

KvGlobalVarManager* CJwPyramidJig::sessionValues() const { return KvGlobalVarManager::instance(); }

void CJwPyramidJig::deletePreview() { CJwThrDimenComnFun::deleteOrCloseEntity(m_preview, false); }

OdDb3dSolid* CJwPyramidJig::previewSolid() const {
  return m_preview && m_preview->isKindOf(OdDb3dSolid::desc()) ? static_cast<OdDb3dSolid*>(m_preview) : nullptr;
}

void CJwPyramidJig::forgetLastPick() {
  const double unsampled = std::numeric_limits<double>::quiet_NaN();
  m_lastPick.set(unsampled, unsampled, unsampled);
}

void CJwPyramidJig::setSides(short sides) {
  m_sides = sides;
  m_halfAngle = (m_sides - 2) * kPi / (2.0 * m_sides);
}

bool CJwPyramidJig::isZeroHeight() const {
  return std::fabs(m_height) < kZero || std::fabs(std::fabs(m_height) - kZero) <= 1e-10;
}

KvEdJig::DragStatus CJwPyramidJig::sampler() { return m_sampleStep ? (this->*m_sampleStep)() : kNoChange; }

bool CJwPyramidJig::update() { return m_updateStep ? (this->*m_updateStep)() : false; }

OdDbEntity* CJwPyramidJig::entity() const { return m_preview; }

void CJwPyramidJig::install(SampleStep sample, UpdateStep update) {
  m_sampleStep = sample;
  m_updateStep = update;
}

int CJwPyramidJig::run() {
  if (KvGlobalVarManager* values = sessionValues()) {
    m_hasDefaultRadius = values->get(kPyramidRadiusKey, m_defaultRadius) == 0;
    m_hasDefaultHeight = values->get(kPyramidHeightKey, m_defaultHeight) == 0;
    values->get(kPyramidTopRadiusKey, m_defaultTopRadius);
    short circumscribed = 1;
    values->get(kCircumscribedKey, circumscribed);
    m_circumscribed = circumscribed != 0;
  }
  short sides = rememberedSideCount();
  setSides(sides < 3 ? 4 : sides);
  m_fromProgram = jwutads::isCalledLispOrArx();
  kvedPromptF(textOf(pyramidtext::kStatus).c_str(), static_cast<int>(m_sides),
              textOf(m_circumscribed ? pyramidtext::kCircumscribed : pyramidtext::kInscribed).c_str());

  const int base = promptBase();
  if (base != RTNORM) return base;

  deletePreview();
  OdDb3dSolid* preview = newEntity<OdDb3dSolid>();
  if (!preview) return RTERROR;
  // Drawn while dragging; checked once, when it is posted.
  preview->setPreview(true);
  m_preview = preview;

  if (promptBaseRadius() != kNormal || promptHeight(false) != kNormal) {
    deletePreview();
    return RTCAN;
  }

  // The last preview is the pyramid, checked once here; one the kernel
  // cannot make, or that fails the check, is not posted.
  preview->setRecordHistory(true);
  if (!makePyramid(std::fabs(m_height), m_baseRadius, m_topRadius, m_placement) || preview->setPreview(false) != eOk) {
    printText(kOutOfRange);
    deletePreview();
    return RTCAN;
  }
  preview->setRecordHistory(readShort(L"SOLIDHIST", 0) == 1);
  OdDbEntity* entity = preview;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_preview = entity;  // null once appended
  if (id.isNull()) {
    deletePreview();
    return RTCAN;
  }
  m_defaultRadius = m_baseRadius;
  m_defaultHeight = m_height;
  m_defaultTopRadius = m_topRadius;
  saveDefaults();
  return RTNORM;
}

short CJwPyramidJig::rememberedSideCount() {
  KvGlobalVarManager* values = sessionValues();
  if (!values) return static_cast<short>(RTERROR);
  short sides = 4;
  const int read = values->get(kSidesKey, sides);
  if (read == 0) return sides;
  if (read == 4) {
    values->reg(1, kSidesKey);
    values->set(kSidesKey, short{4});
  }
  return 4;
}

bool CJwPyramidJig::saveDefaults() {
  KvGlobalVarManager* values = sessionValues();
  if (!values) return false;
  remember(values, 1, kPyramidRadiusKey, m_defaultRadius);
  remember(values, 1, kPyramidHeightKey, m_defaultHeight);
  remember(values, 1, kPyramidTopRadiusKey, m_defaultTopRadius);
  values->reg(1, kCircumscribedKey);
  values->set(kCircumscribedKey, static_cast<short>(m_circumscribed ? 1 : 0));
  values->reg(1, kSidesKey);
  return values->set(kSidesKey, m_sides) == 0;
}

std::wstring CJwPyramidJig::buildPrompt(const wchar_t* text, unsigned id, double defaultValue,
                                        bool hasDefault) const {
  std::wstring prompt = id ? ResText(id, text).load() : text;
  if (!hasDefault) return prompt + L": ";
  return prompt + L" <" + formatReal(defaultValue) + L">: ";
}

int CJwPyramidJig::promptBase() {
  std::wstring keywords = keywordsOf(pyramidtext::kBaseKeywords);
  std::wstring prompt = textOf(pyramidtext::kBase);
  for (;;) {
    // No empty input; 512 tracks the UCS.
    kvedInitGet(RSG_NONULL | 0x200, keywords.empty() ? nullptr : keywords.c_str());
    double point[3] = {};
    const int status = kvedGetPoint(nullptr, prompt.c_str(), point);
    if (status == RTNORM) {
      OdGePoint3d ucs(point[0], point[1], point[2]);
      jwutads::setVar(L"LASTPOINT", ucs, true);
      m_baseCenter = ucsToWcs(point);
      return RTNORM;
    }
    if (status != RTKWORD) return status;
    wchar_t keyword[256] = {};
    kvedGetInput(keyword, 256);
    if (matches(keyword, L"Edge")) {
      keywords.clear();
      prompt = textOf(pyramidtext::kEdgeFirstEnd);
      m_fromCenter = false;
      continue;
    }
    if (!matches(keyword, L"Sides")) return RTERROR;
    const std::wstring sidesPrompt =
        zarnFormat(textOf(pyramidtext::kSides).c_str(), static_cast<int>(rememberedSideCount()));
    for (;;) {
      // Other input comes back to be refused with the range's message.
      kvedInitGet(RSG_OTHER, nullptr);
      int sides = 0;
      const int answer = kvedGetIntInRange(sidesPrompt.c_str(), 3, 32, &sides);
      if (answer == RTNORM && sides >= 3 && sides <= 32) {
        setSides(static_cast<short>(sides));
        break;
      }
      if (answer == RTNORM || answer == RTKWORD) {
        printText(pyramidtext::kSidesRange);
        kvedTerminalLsp(0);
        continue;
      }
      if (answer == RTNONE) break;
      return answer;
    }
  }
}

int CJwPyramidJig::promptBaseRadius() {
  DragStatus status = kNormal;
  for (;;) {
    const pyramidtext::Text& text =
        m_circumscribed ? pyramidtext::kCircumscribedRadius : pyramidtext::kInscribedRadius;
    m_keywords =
        keywordsOf(m_circumscribed ? pyramidtext::kInscribedKeyword : pyramidtext::kCircumscribedKeyword).c_str();
    if (m_fromCenter) {
      install(&CJwPyramidJig::sampleBaseRadius, &CJwPyramidJig::updateBaseRadius);
      setDispPrompt(L"%s", buildPrompt(textOf(text).c_str(), 0, m_defaultRadius, m_hasDefaultRadius).c_str());
    } else {
      m_keywords = L"";
      forgetLastPick();
      install(&CJwPyramidJig::sampleEdgeEnd, &CJwPyramidJig::updateEdge);
      setDispPrompt(L"%s", textOf(pyramidtext::kEdgeSecondEnd).c_str());
    }
    status = drag();
    if ((status == kNormal && std::fabs(m_baseRadius) < kZero) || status == kOther) {
      promptText(pyramidtext::kNotPositive);
      continue;
    }
    if (status == kKW1) {
      m_circumscribed = !m_circumscribed;
      continue;
    }
    break;
  }
  if (status == kNormal && !m_fromCenter) {
    m_baseCenter = m_centerFromEdge;
    setLastPoint(m_baseCenter);
  }
  return status;
}

KvEdJig::DragStatus CJwPyramidJig::sampleBaseRadius() {
  setSpecialCursorType(kCrosshair);
  setKeywordList(m_keywords.GetString());
  setUserInputControls(static_cast<UserInputControls>(
      kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates | kNoNegativeResponseAccepted |
      kNoZeroResponseAccepted | kDontUpdateLastPoint | kGovernedByOrthoMode |
      (m_hasDefaultRadius ? kNullResponseAccepted : 0)));
  const double before = m_baseRadius;
  double distance = 0.0;
  bool picked = false;
  const DragStatus status = acquireDistEx(distance, m_baseCenter, m_cursorPoint, picked);
  if (status == kNull) {
    if (!m_hasDefaultRadius) return kNull;
    m_cursorPoint = m_baseCenter + currentUcs().x;
    m_usedDefaultRadius = true;
    m_baseRadius = m_defaultRadius;
    return kNormal;
  }
  if (status != kNormal) return status;
  m_usedDefaultRadius = false;
  m_baseRadius = distance;
  if (picked) {
    m_baseRadius = m_baseCenter.distanceTo(m_cursorPoint);
    if (samePyramidValue(m_baseRadius, before)) return kNoChange;
  } else if (m_fromProgram) {
    m_cursorPoint = m_baseCenter + currentUcs().x;
  }
  return kNormal;
}

bool CJwPyramidJig::updateBaseRadius() {
  const Ucs ucs = currentUcs();
  // The polygon faces the cursor: its X axis runs towards it in the UCS plane.
  const OdGeVector3d towards = (m_cursorPoint - m_baseCenter).orthoProject(ucs.z);
  OdGeVector3d a = ucs.x, b = ucs.y;
  if (!towards.isZeroLength()) {
    b = ucs.z.crossProduct(towards).normal();
    a = b.crossProduct(ucs.z).normal();
  }
  OdGeMatrix3d matrix;
  matrix.setCoordSystem(m_baseCenter, a, b, ucs.z);
  if (!m_circumscribed)
    matrix = matrix * OdGeMatrix3d::rotation(kPi / 2.0 - m_halfAngle, OdGeVector3d::kZAxis);
  else if (!m_usedDefaultRadius)
    m_baseRadius = m_baseRadius / std::sin(m_halfAngle);  // the corner radius about the circle
  m_baseMatrix = matrix;
  if (!m_preview) return true;
  const double radius = m_baseRadius < kZero ? 1e-5 : m_baseRadius;
  makePyramid(std::fabs(m_height), radius, m_topRadius, placementOnBase(m_height));
  return true;
}

KvEdJig::DragStatus CJwPyramidJig::sampleEdgeEnd() {
  setSpecialCursorType(kCrosshair);
  setKeywordList(m_keywords.GetString());
  setUserInputControls(
      static_cast<UserInputControls>(kUseBasePointElevation | kNoZDirectionOrtho | kAccept3dCoordinates |
                                     kGovernedByOrthoMode));
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_baseCenter);
  if (status != kNormal) return status;
  if (point.isEqualTo(m_lastPick)) return kNoChange;
  m_lastPick = point;
  m_cursorPoint = CJwThrDimenComnFun::getPrjInXYPlane(m_baseCenter, point);
  m_edgeLength = m_baseCenter.distanceTo(m_cursorPoint);
  return m_edgeLength == 0.0 ? kOther : kNormal;
}

bool CJwPyramidJig::updateEdge() {
  double radius = (m_edgeLength / 2.0) / std::cos(m_halfAngle);
  m_baseRadius = radius;
  if (radius < kZero) radius = 1e-5;
  const Ucs ucs = currentUcs();
  const OdGeVector3d along = ucs.z.crossProduct(m_cursorPoint - m_baseCenter).crossProduct(ucs.z);
  if (along.isZeroLength()) return true;
  // The centre lies off the edge's first end at the half interior angle.
  OdGeVector3d toCenter = along.normal();
  toCenter.rotateBy(m_halfAngle, ucs.z);
  m_centerFromEdge = m_baseCenter + toCenter * radius;
  const double turn = ucs.y.angleTo(along, ucs.z);
  OdGeVector3d x = ucs.x, y = ucs.y;
  x.rotateBy(turn, ucs.z);
  y.rotateBy(turn, ucs.z);
  m_baseMatrix.setCoordSystem(m_centerFromEdge, x.normal(), y.normal(), ucs.z);
  if (!m_preview) return true;
  const OdGePoint3d centre = m_baseCenter;
  m_baseCenter = m_centerFromEdge;
  const OdGeMatrix3d placement = placementOnBase(m_height);
  m_baseCenter = centre;
  makePyramid(std::fabs(m_height), radius, m_topRadius, placement);
  return true;
}

OdGeMatrix3d CJwPyramidJig::placementOnBase(double height) const {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  m_baseMatrix.getCoordSystem(origin, x, y, z);
  OdGeMatrix3d placement;
  // The base stays in place; a negative height grows the pyramid downwards.
  placement.setCoordSystem(m_baseCenter + z * (height / 2.0), x, y, height > 0.0 ? z : -z);
  return placement;
}

bool CJwPyramidJig::makePyramid(double height, double radius, double topRadius, const OdGeMatrix3d& placement) {
  OdDb3dSolid* solid = previewSolid();
  if (!solid) return false;
  if (m_built.made && m_built.height == height && m_built.radius == radius && m_built.topRadius == topRadius &&
      m_built.sides == m_sides && m_built.placement == placement)
    return true;
  if (solid->createPyramid(height, m_sides, radius, topRadius, placement) != eOk) return false;
  m_built = Built{true, height, radius, topRadius, m_sides, placement};
  return true;
}

int CJwPyramidJig::promptHeight(bool afterTop) {
  const int suspended = CJwThrDimenComnFun::closeOrthoOrSnap();
  m_step = 1;
  install(&CJwPyramidJig::sampleHeight, &CJwPyramidJig::updateHeight);
  m_keywords = keywordsOf(afterTop ? pyramidtext::kHeightAfterTopKeywords : pyramidtext::kHeightKeywords).c_str();
  const pyramidtext::Text& text = afterTop ? pyramidtext::kHeightAfterTop : pyramidtext::kHeightWithTop;
  const std::wstring prompt = buildPrompt(text.builtIn, text.id, m_defaultHeight, m_hasDefaultHeight);
  for (;;) {
    setDispPrompt(L"%s", prompt.c_str());
    m_typedText.clear();
    const DragStatus status = drag();
    if (status == kKW1) {
      CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
      return promptTwoPointHeight();
    }
    if (status == kKW2) {
      CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
      return promptAxisEndpoint();
    }
    if (status == kKW3) {
      CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
      return promptTopRadius();
    }
    if (status == kOther) {
      // Said on the command line, then the height is asked again.
      printText(pyramidtext::kNeedsDistance);
      kvedTerminalLsp(0);
      continue;
    }
    if (status != kNormal) {
      CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
      return status;
    }
    double typed = 0.0;
    const bool wasTyped = !m_typedText.empty() && kvdbDisToF(m_typedText.c_str(), -1, &typed) == RTNORM;
    if (wasTyped) {
      // Dynamic input puts a typed height on the side of the cursor.
      if (dynamicInputMode() < 2 || m_fromProgram)
        m_height = typed;
      else
        m_height = m_height < 0.0 ? -std::fabs(typed) : std::fabs(typed);
    }
    if (isZeroHeight()) {
      if (m_fromProgram) kvedTerminalLsp(0);
      printText(pyramidtext::kZeroHeight);
      m_height = m_previousHeight;
      continue;
    }
    if (wasTyped) update();
    CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
    return kNormal;
  }
}

KvEdJig::DragStatus CJwPyramidJig::sampleHeight() {
  setKeywordList(m_keywords.GetString());
  const bool plan = CJwThrDimenComnFun::isViewdirParallelUcsZ();
  int controls = plan ? (kNoZDirectionOrtho | kUseBasePointElevation | kAccept3dCoordinates | kNoZeroResponseAccepted)
                      : (kUseBasePointElevation | kAccept3dCoordinates | kNoZeroResponseAccepted);
  if (m_hasDefaultHeight) controls |= kNullResponseAccepted;
  setUserInputControls(static_cast<UserInputControls>(controls));
  double value = 0.0;
  DragStatus status = kNormal;
  if (plan) {
    status = acquireDist(value, m_baseCenter);
  } else {
    // Seen from aside a pick is measured along the base's normal, while a
    // typed distance is the height itself (as CONE and BOX take it), on
    // the side of the point it makes towards the cursor.
    OdGePoint3d point;
    bool picked = false;
    status = acquireDistEx(value, m_baseCenter, point, picked);
    if (status == kNormal) {
      const double side = CJwThrDimenComnFun::calculateHeight(m_baseCenter, point);
      if (picked) {
        m_cursorPoint = point;
        value = side;
      } else if (side != 0.0 && !typedWithPointerOnBase(m_baseCenter, point, value)) {
        value = side < 0.0 ? -std::fabs(value) : std::fabs(value);
      }
    }
  }
  if (status == kNull && m_hasDefaultHeight) {
    m_previousHeight = m_height;
    m_height = m_defaultHeight;
    return kNormal;
  }
  if (status != kNormal) return status;
  wchar_t text[2049] = {};
  acquireString(text);
  m_typedText = text;
  if (samePyramidValue(value, m_height)) return kNoChange;
  m_previousHeight = m_height;
  m_height = value;
  return kNormal;
}

bool CJwPyramidJig::updateHeight() {
  double height = m_height;
  if (std::fabs(height) < kZero) height = 1e-5;
  if (!m_preview) return true;
  m_placement = placementOnBase(height);
  return makePyramid(std::fabs(height), m_baseRadius, m_topRadius, m_placement);
}

int CJwPyramidJig::promptTwoPointHeight() {
  setDispPrompt(L"%s", textOf(pyramidtext::kFirstPoint).c_str());
  m_keywords = L"";
  m_step = 2;
  install(&CJwPyramidJig::sampleTwoPoints, &CJwPyramidJig::updateTwoPoints);
  m_secondPointPhase = false;
  DragStatus status = drag();
  if (status != kNormal) return status;
  setLastPoint(m_twoPointFirst);
  for (;;) {
    setDispPrompt(L"%s", textOf(pyramidtext::kSecondPoint).c_str());
    m_secondPointPhase = true;
    status = drag();
    if (status != kNormal) return status;
    if (m_twoPointSecond.isEqualTo(m_twoPointFirst)) {
      printText(pyramidtext::kCoincident);
      m_height = m_previousHeight;
      continue;
    }
    setLastPoint(m_twoPointSecond);
    return kNormal;
  }
}

KvEdJig::DragStatus CJwPyramidJig::sampleTwoPoints() {
  setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kGovernedByOrthoMode));
  setKeywordList(m_keywords.GetString());
  OdGePoint3d point;
  if (!m_secondPointPhase) {
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    if (point.isEqualTo(m_twoPointFirst)) return kNoChange;
    m_twoPointFirst = point;
    return kNormal;
  }
  const DragStatus status = acquirePoint(point, m_twoPointFirst);
  if (status != kNormal) return status;
  if (point.isEqualTo(m_twoPointSecond)) return kNoChange;
  m_twoPointSecond = point;
  m_previousHeight = m_height;
  m_height = m_twoPointFirst.distanceTo(m_twoPointSecond);
  return kNormal;
}

bool CJwPyramidJig::updateTwoPoints() { return m_secondPointPhase ? updateHeight() : true; }

int CJwPyramidJig::promptAxisEndpoint() {
  setDispPrompt(L"%s", textOf(pyramidtext::kAxisEndpoint).c_str());
  m_keywords = L"";
  m_step = 3;
  install(&CJwPyramidJig::sampleAxisEndpoint, &CJwPyramidJig::updateAxis);
  for (;;) {
    forgetLastPick();
    const DragStatus status = drag();
    if (status != kNormal) return status;
    if (isZeroHeight()) {
      printText(pyramidtext::kZeroAxis);
      m_height = m_previousHeight;
      continue;
    }
    return kNormal;
  }
}

KvEdJig::DragStatus CJwPyramidJig::sampleAxisEndpoint() {
  setUserInputControls(static_cast<UserInputControls>(kUseBasePointElevation | kAccept3dCoordinates |
                                                      kDontUpdateLastPoint | kGovernedByOrthoMode));
  setKeywordList(m_keywords.GetString());
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_baseCenter);
  if (status != kNormal) return status;
  if (point.isEqualTo(m_lastPick)) return kNoChange;
  m_cursorPoint = m_lastPick = point;
  m_axisEndTyped = acquiredPointTyped();
  return kNormal;
}

bool CJwPyramidJig::updateAxis() {
  m_previousHeight = m_height;
  m_height = m_baseCenter.distanceTo(m_cursorPoint);
  const OdGeVector3d towards = m_cursorPoint - m_baseCenter;
  OdGeVector3d axis = towards.isZeroLength() ? OdGeVector3d() : towards.normal();
  const Ucs ucs = currentUcs();
  bool ortho = false;
  if (!axis.isZeroLength() && axis.isPerpendicularTo(ucs.z) && !m_axisEndTyped && readShort(L"ORTHOMODE", 0) == 1 &&
      !axis.isParallelTo(ucs.x) && !axis.isParallelTo(ucs.y)) {
    // Ortho brings an axis in the UCS plane back to the UCS normal.
    axis = ucs.z;
    m_height = CJwThrDimenComnFun::calculateHeightBasePlan(m_baseCenter, ucs.x, ucs.z, m_cursorPoint);
    ortho = true;
  }
  if (!m_preview) return true;
  if (axis.isZeroLength()) return true;
  // The frame about the axis is worked out in the UCS.
  const OdGeVector3d e = wcsToUcsVector(ortho ? axis : towards.normal()).normal();
  const OdGeVector3d g = e.perpVector().normal();
  const OdGeVector3d h = g.crossProduct(e);
  const OdGeVector3d eW = ucsToWcsVector(e).normal(), gW = ucsToWcsVector(g).normal(),
                     hW = ucsToWcsVector(h).normal();
  OdGePoint3d origin;
  OdGeVector3d baseX, baseY, baseZ;
  m_baseMatrix.getCoordSystem(origin, baseX, baseY, baseZ);
  const double turn = ucs.x.angleTo(baseX, ucs.x.crossProduct(ucs.y));
  const OdGeVector3d along = m_height > 0.0 ? eW : -eW;
  OdGeVector3d x = gW, y = hW;
  x.rotateBy(turn, along);
  y.rotateBy(turn, along);
  m_placement.setCoordSystem(m_baseCenter + eW * (m_height / 2.0), x.normal(), y.normal(), along);
  makePyramid(std::fabs(m_height), m_baseRadius, m_topRadius, m_placement);
  return true;
}

int CJwPyramidJig::promptTopRadius() {
  m_step = 4;
  setDispPrompt(textOf(pyramidtext::kTopRadius).c_str(), formatReal(m_defaultTopRadius).c_str());
  m_keywords = L"";
  install(&CJwPyramidJig::sampleTopRadius, &CJwPyramidJig::updateTopRadius);
  for (;;) {
    const DragStatus status = drag();
    if (status != kNormal) return status;
    if (m_topRadius != 0.0 && std::fabs(m_topRadius) < kZero) {
      printText(pyramidtext::kInvalid);
      continue;
    }
    return promptHeight(true);
  }
}

KvEdJig::DragStatus CJwPyramidJig::sampleTopRadius() {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  m_baseMatrix.getCoordSystem(origin, x, y, z);
  const OdGePoint3d topCenter = m_baseCenter + z * m_height;
  setUserInputControls(static_cast<UserInputControls>(kUseBasePointElevation | kNoZDirectionOrtho |
                                                      kAccept3dCoordinates | kNoNegativeResponseAccepted |
                                                      kNullResponseAccepted));
  setKeywordList(m_keywords.GetString());
  double value = 0.0;
  const DragStatus status = acquireDist(value, topCenter);
  if (status == kNull) {
    m_topRadius = m_defaultTopRadius;
    return kNormal;
  }
  if (status != kNormal) return status;
  const double radius = m_circumscribed ? value / std::sin(m_halfAngle) : value;
  if (samePyramidValue(radius, m_topRadius)) return kNoChange;
  m_topRadius = radius;
  return kNormal;
}

bool CJwPyramidJig::updateTopRadius() {
  if (!m_preview) return true;
  // On the base as the height would place it.
  m_placement = placementOnBase(std::fabs(m_height) < kZero ? 1e-5 : m_height);
  return makePyramid(std::fabs(m_height) < kZero ? 1e-5 : std::fabs(m_height), m_baseRadius, m_topRadius,
                     m_placement);
}
