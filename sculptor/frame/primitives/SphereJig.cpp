// SPHERE: its steps, sampling, preview and the posted sphere.
#include <sculptor/frame/primitives/SphereJig.h>
#include <sculptor/frame/primitives/SphereTexts.h>

#include <sculptor/frame/jigs/TangentInput.h>
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/PostToDb.h>

#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/GeCircArc3d.h>

#include <cmath>

using namespace primitives;

namespace {

// Read by run and written by saveDefaults; both must use this one name or the radius is not found
// again.
const wchar_t kSphereRadiusKey[] = L"DefaultRadius";

// Radii this small are no sphere; a default this small is none.
constexpr double kSphereMinRadius = 1e-6;
// At or below this, the radius and diameter prompts do not accept Enter, because there is no
// remembered radius to fall back on.
constexpr double kSphereNoDefault = 1e-8;

// No empty input; 512 tracks the UCS.
constexpr int kSpherePointBits = RSG_NONULL | 0x200;

OdGePoint3d sphereMidpoint(const OdGePoint3d& a, const OdGePoint3d& b) { return a + (b - a) / 2.0; }

}  // namespace

CJwSphereJig::~CJwSphereJig() { deletePreview(); }

KvGlobalVarManager* CJwSphereJig::sessionValues() const { return KvGlobalVarManager::instance(); }

// Also reached with no preview held, as at the start of run on a new jig.
void CJwSphereJig::deletePreview() { CJwThrDimenComnFun::deleteOrCloseEntity(m_preview, false); }

OdDb3dSolid* CJwSphereJig::previewSolid() const {
  // Checks the class before casting, since m_preview is only known to be an entity; callers take
  // null as "no solid to work on".
  return m_preview && m_preview->isKindOf(OdDb3dSolid::desc()) ? static_cast<OdDb3dSolid*>(m_preview) : nullptr;
}

// Creates the preview first, because the drags show it through entity(), then asks for the centre.
// A point leads to promptRadius, a keyword to one of the other ways, and another status goes back
// to the caller unchanged.
int CJwSphereJig::run() {
  double remembered = 0.0;
  if (KvGlobalVarManager* values = sessionValues())
    if (values->get(kSphereRadiusKey, remembered) == 0) m_defaultRadius = remembered;

  deletePreview();
  OdDb3dSolid* solid = newEntity<OdDb3dSolid>();
  if (!solid) return RTERROR;
  // Recording has to be on before update makes the first sphere; postSphere sets the final history
  // state.
  solid->setRecordHistory(true);
  solid->setShowHistory(true);
  // Drawn while dragging; checked once, when it is posted.
  solid->setPreview(true);
  m_preview = solid;

  double point[3] = {};
  const int status = promptPoint(0, point);
  if (status == RTNORM) return promptRadius(point);
  if (status != RTKWORD) return status;

  wchar_t keyword[256] = {};
  kvedGetInput(keyword, 256);
  if (equalsIgnoringCase(keyword, L"3P") || equalsIgnoringCase(keyword, L"_3P")) {
    m_step = kThreePointStep;
    const int first = promptPoint(1, point);
    if (first != RTNORM) return first;
    m_firstPoint = ucsToWcs(point);
    // Until the third point is asked for, this flag makes sampler treat the two points as a
    // diameter, so a sphere already follows the pointer.
    m_awaitingSecondPoint = true;
    m_inputControls = kAccept3dCoordinates | kGovernedByOrthoMode;
    m_keywords = L"";
    m_cursorType = kRubberBand;
    m_stage = kStagePointFromBase;
    m_basePoint = m_firstPoint;
    setDispPrompt(L"%s", textOf(spheretext::kSecondPoint).c_str());
    for (;;) {
      restartSampling(*this);
      const DragStatus drag = this->drag();
      if (drag == kNormal) {
        // Coincident points give no direction for the later circle, so the second point is asked
        // for again.
        if (m_secondPoint.isEqualTo(m_firstPoint)) {
          promptText(spheretext::kCoincident);
          continue;
        }
        return promptThirdPoint();
      }
      if (drag == kCancel) return RTCAN;
    }
  }
  if (equalsIgnoringCase(keyword, L"2P") || equalsIgnoringCase(keyword, L"_2P")) return promptTwoPoints();
  if (equalsIgnoringCase(keyword, L"Ttr") || equalsIgnoringCase(keyword, L"_Ttr")) {
    // The picks fill m_center and m_radius without a drag, so update must run before finish: it is
    // what sets m_placement, which postSphere builds from.
    if (pickTangentTangentRadius(m_center, m_radius, kTangentSphere, m_defaultRadius) != RTNORM) return RTCAN;
    update();
    return finish();
  }
  return RTKWORD;
}

// kind indexes kPrompts directly and must be 0, 1 or 2. Only kind 0 offers keywords, so only there
// can RTKWORD lead to another way of input.
int CJwSphereJig::promptPoint(int kind, double point[3]) {
  static const spheretext::Text kPrompts[] = {spheretext::kCenter, spheretext::kFirstPoint,
                                              spheretext::kDiameterFirstEnd};
  const std::wstring keywords = kind == 0 ? keywordsOf(spheretext::kCenterKeywords) : std::wstring();
  kvedInitGet(kSpherePointBits, kind == 0 ? keywords.c_str() : nullptr);
  return kvedGetPoint(nullptr, textOf(kPrompts[kind]).c_str(), point);
}

// The text must come without its colon: a default of 0 yields the text and ": ", a larger one is
// shown in angle brackets before the colon.
void CJwSphereJig::setPromptWithDefault(const wchar_t* text, double defaultValue) {
  if (std::fabs(defaultValue) < kSphereNoDefault) {
    setDispPrompt(L"%s: ", text);
    return;
  }
  setDispPrompt(L"%s <%s>: ", text, formatReal(defaultValue).c_str());
}

// The default changes only after a successful post, so a sphere that could not be made does not
// replace the remembered radius. The result of saveDefaults is ignored, because the sphere is
// already posted by then.
int CJwSphereJig::finish() {
  if (postSphere().isNull()) {
    deletePreview();
    return RTCAN;
  }
  m_defaultRadius = m_radius;
  saveDefaults();
  return RTNORM;
}

int CJwSphereJig::promptRadius(const double centre[3]) {
  m_step = kRadiusStep;
  m_center = ucsToWcs(centre);
  // Enter is accepted only when a usable default exists, which lets the kNull branch below take
  // m_defaultRadius without testing it.
  m_inputControls = kGovernedByUCSDetect | kNoNegativeResponseAccepted | kNoZeroResponseAccepted |
                    (m_defaultRadius > kSphereNoDefault ? kNullResponseAccepted : 0);
  m_keywords = keywordsOf(spheretext::kDiameterKeyword).c_str();
  m_cursorType = kRubberBand;
  m_basePoint = m_center;
  m_stage = kStageDistanceFromBase;
  setPromptWithDefault(textOf(spheretext::kRadius).c_str(), m_defaultRadius);
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (m_radius <= kSphereMinRadius) {
        promptText(spheretext::kNotPositive);
        continue;
      }
      return finish();
    }
    // Diameter is the only keyword in this step's list, hence the first keyword status.
    if (status == kKW1) return promptDiameter();
    // sampler returns early on this status and leaves m_radius as the last sample set it. The
    // default is therefore copied in and the sphere rebuilt before it is posted.
    if (status == kNull) {
      m_radius = m_defaultRadius;
      update();
      return finish();
    }
    if (status == kCancel) return RTCAN;
  }
}

// Shows twice the remembered radius but keeps radii throughout: with 5 remembered the prompt
// offers 10, Enter stores 5, and a typed 10 is halved to 5 by sampler.
int CJwSphereJig::promptDiameter() {
  m_step = kDiameterStep;
  m_inputControls = kGovernedByUCSDetect | kNoNegativeResponseAccepted | kNoZeroResponseAccepted |
                    (m_defaultRadius > kSphereNoDefault ? kNullResponseAccepted : 0);
  m_keywords = L"";
  m_cursorType = kRubberBand;
  m_basePoint = m_center;
  m_stage = kStageDistanceFromBase;
  setPromptWithDefault(textOf(spheretext::kDiameter).c_str(), 2.0 * m_defaultRadius);
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (m_radius <= kSphereMinRadius) {
        promptText(spheretext::kNotPositive);
        continue;
      }
      return finish();
    }
    if (status == kNull) {
      m_radius = m_defaultRadius;
      update();
      return finish();
    }
    if (status == kCancel) return RTCAN;
  }
}

// The rubber band starts at the first end, and sampler derives centre and radius from both ends on
// each sample, so nothing is left to compute after the drag.
int CJwSphereJig::promptTwoPoints() {
  m_step = kTwoPointStep;
  double point[3] = {};
  const int first = promptPoint(2, point);
  if (first != RTNORM) return first;
  m_firstPoint = ucsToWcs(point);
  m_inputControls = kAccept3dCoordinates | kGovernedByOrthoMode;
  m_keywords = L"";
  m_cursorType = kRubberBand;
  m_stage = kStagePointFromBase;
  m_basePoint = m_firstPoint;
  setDispPrompt(L"%s", textOf(spheretext::kDiameterSecondEnd).c_str());
  for (;;) {
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kCancel) return RTCAN;
    if (status != kNormal) continue;
    const double diameter = m_firstPoint.distanceTo(m_secondPoint);
    if (m_firstPoint.isEqualTo(m_secondPoint) || diameter == 0.0) {
      promptText(spheretext::kCoincident);
      continue;
    }
    if (diameter > 0.1) return finish();
    if (diameter > 1e-6) {
      promptText(spheretext::kCoincident);
      continue;
    }
    promptText(spheretext::kInvalid);
    return RTCAN;
  }
}

bool CJwSphereJig::collinear() const {
  // Zero-length vectors are tested first, since they have no direction for the parallel test to
  // compare.
  const OdGeVector3d toSecond = m_secondPoint - m_firstPoint;
  const OdGeVector3d toThird = m_thirdPoint - m_firstPoint;
  return toSecond.isZeroLength() || toThird.isZeroLength() || toSecond.isParallelTo(toThird);
}

int CJwSphereJig::promptThirdPoint() {
  // m_step stays at the three-point step; swapping the two flags is what moves sampler from the
  // diameter rule to the circle through three points.
  m_awaitingSecondPoint = false;
  m_awaitingThirdPoint = true;
  m_inputControls = kAccept3dCoordinates | kGovernedByOrthoMode;
  m_keywords = L"";
  m_cursorType = kRubberBand;
  m_stage = kStagePointFromBase;
  m_basePoint = m_secondPoint;
  setDispPrompt(L"%s", textOf(spheretext::kThirdPoint).c_str());
  for (;;) {
    // The first sample of this step always counts as a change.
    restartSampling(*this);
    const DragStatus status = drag();
    if (status == kCancel) return RTCAN;
    if (status != kNormal) continue;
    // sampler keeps the earlier centre and radius for collinear points, so without this test
    // finish would post a sphere that does not pass through the third point.
    if (collinear()) {
      promptText(spheretext::kCollinear);
      continue;
    }
    return finish();
  }
}

// Turns the base class's value or point into m_center and m_radius according to m_step, for update
// to draw. Other statuses pass through before any member of this class is changed.
KvEdJig::DragStatus CJwSphereJig::sampler() {
  const DragStatus status = Jw3DJigBase::sampler();
  if (status != kNormal) return status;
  const bool diameterPoints = m_step == kTwoPointStep || (m_step == kThreePointStep && m_awaitingSecondPoint);
  if (m_step == kRadiusStep) {
    m_radius = m_value;
  } else if (m_step == kDiameterStep) {
    m_radius = m_value / 2.0;
  } else if (diameterPoints) {
    // The two points span a diameter.
    m_secondPoint = m_curPoint;
    m_center = sphereMidpoint(m_firstPoint, m_secondPoint);
    m_radius = m_firstPoint.distanceTo(m_secondPoint) / 2.0;
  } else if (m_step == kThreePointStep && m_awaitingThirdPoint) {
    m_thirdPoint = m_curPoint;
    // No circle passes through three collinear points, so the last valid centre and radius stay in
    // place for the preview.
    if (!collinear() && !m_secondPoint.isEqualTo(m_firstPoint)) {
      // For example (0,0,0), (2,0,0) and (0,2,0) give centre (1,1,0) and a radius of about 1.414.
      const OdGeCircArc3d circle(m_firstPoint, m_secondPoint, m_thirdPoint);
      m_center = circle.center();
      m_radius = circle.radius();
    }
  }
  return kNormal;
}

// Rebuilds the preview from m_center and m_radius, with its axes along the current UCS. It returns
// false only when a radius too small to draw meets a missing preview.
bool CJwSphereJig::update() {
  if (m_radius <= kSphereMinRadius) {
    if (!m_preview) return false;
    // Hides the solid, which would otherwise still show the sphere of an earlier radius.
    m_preview->setVisibility(OdDb::kInvisible, true);
    return true;
  }
  OdDb3dSolid* solid = previewSolid();
  if (!solid) return true;
  solid->setVisibility(OdDb::kVisible, true);
  const Ucs ucs = currentUcs();
  m_placement.setCoordSystem(m_center, ucs.x, ucs.y, ucs.z);
  // Exact comparison is enough here: it only skips rebuilding a sphere from identical values.
  if (m_built.made && m_built.radius == m_radius && m_built.placement == m_placement) return true;
  // m_built is recorded only on success, so after a refusal postSphere tries the current values
  // again instead of taking the old solid for them.
  if (solid->createSphere(m_radius, m_placement) == eOk) m_built = Built{true, m_radius, m_placement};
  return true;
}

OdDbObjectId CJwSphereJig::postSphere() {
  OdDb3dSolid* solid = previewSolid();
  if (!solid) return OdDbObjectId();
  solid->setRecordHistory(true);
  solid->setShowHistory(false);
  solid->setVisibility(OdDb::kVisible, true);
  // The last preview is the sphere, checked once here; one the kernel
  // cannot make, or that fails the check, is not posted.
  const bool same = m_built.made && m_built.radius == m_radius && m_built.placement == m_placement;
  // The order matters: the solid is brought up to date first, and only then does leaving preview
  // mode check it.
  if ((!same && solid->createSphere(m_radius, m_placement) != eOk) || solid->setPreview(false) != eOk) {
    printText(spheretext::kOutOfRange);
    return OdDbObjectId();
  }
  // The user's SOLIDHIST setting decides whether the posted sphere keeps its history; only the
  // value 1 keeps it.
  solid->setRecordHistory(readShort(L"SOLIDHIST", 0) == 1);
  OdDbEntity* entity = solid;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  // Storing the pointer back keeps the destructor from deleting a sphere that the drawing now
  // owns.
  m_preview = entity;  // null once appended
  return id;
}

int CJwSphereJig::saveDefaults() {
  KvGlobalVarManager* values = sessionValues();
  if (!values) return RTERROR;
  // The key is registered before its value is set.
  values->reg(2, kSphereRadiusKey);
  return values->set(kSphereRadiusKey, m_defaultRadius) == 0 ? RTNORM : RTERROR;
}
