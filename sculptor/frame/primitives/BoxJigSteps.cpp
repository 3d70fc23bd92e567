// The box jig's steps: what each drag asks, and what its answer leads to.
#include <sculptor/frame/primitives/BoxJig.h>
#include <sculptor/frame/primitives/BoxTexts.h>
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>

#include <cmath>
#include <cwchar>
#include <limits>

using primitives::printText;

namespace {

// Sizes below these are refused: lengths and cube edges (the double just
// below 1e-5), widths, heights and two-point distances.
constexpr double kMinLength = 9.999999999999999e-6;
constexpr double kMinWidth = 1e-6;
constexpr double kMinHeight = 1e-6;
// A remembered size this small counts as none.
constexpr double kNoDefault = 1e-11;

const wchar_t kHeightKey[] = L"g_KeyDefaultObjectHeightApp";
const wchar_t kWidthKey[] = L"g_KeyDefaultObjectWidthApp";
const wchar_t kLengthKey[] = L"g_KeyDefaultObjectLengthApp";
const wchar_t kMeshSmoothKey[] = L"g_KeyMeshSmoothApp";

bool hasDefault(double value) { return std::fabs(value) >= kNoDefault; }

// The input controls a prompt adds when its step has a default to take.
int whenDefault(double value, int controls) { return hasDefault(value) ? controls : 0; }

// Whether the modeler makes a box of the sizes. A size out of its range
// (too large for it, or no number at all) is refused where it is asked,
// as a zero size is; a size not asked yet is taken as 1.
bool boxCanBeMade(double length, double width, double height) {
  OdDb3dSolidPtr probe = OdDb3dSolid::createObject();
  return probe->createBox(std::fabs(length), std::fabs(width), std::fabs(height)) == eOk;
}

// Refused with its message when out of range.
bool inRange(bool made) {
  if (!made) printText(boxtext::kOutOfRange);
  return made;
}

// The command's status for a drag that ends it without a box.
int endedByDrag(KvEdJig::DragStatus status) {
  if (status == KvEdJig::kCancel) return RTCAN;
  if (status == KvEdJig::kNull) return RTNONE;
  return RTERROR;
}

// ORTHOMODE around the drags of one step: the drags start with ortho off;
// a toggle during a drag carries over to the next one, and the value in
// force before the step is back after every drag.
class OrthoDuringDrags {
 public:
  OrthoDuringDrags() : m_known(jwutads::getVar(L"ORTHOMODE", m_kept, true) == RTNORM) {}

  KvEdJig::DragStatus drag(KvEdJig& jig) {
    if (!m_known) return jig.drag();
    jwutads::setVar(L"ORTHOMODE", m_dragValue, true);
    const KvEdJig::DragStatus status = jig.drag();
    jwutads::getVar(L"ORTHOMODE", m_dragValue, true);
    jwutads::setVar(L"ORTHOMODE", m_kept, true);
    return status;
  }

 private:
  short m_kept = 0;
  short m_dragValue = 0;
  bool m_known;
};

}  // namespace

KvGlobalVarManager* CJwBoxJIg::sessionValues() const { return KvGlobalVarManager::instance(); }

int CJwBoxJIg::loadDefaults() {
  m_fromProgram = jwutads::isCalledLispOrArx();
  KvGlobalVarManager* values = sessionValues();
  if (!values) return RTERROR;
  // A key never set leaves 0: no default yet.
  values->get(kHeightKey, m_defaultHeight);
  values->get(kWidthKey, m_defaultWidth);
  values->get(kLengthKey, m_defaultLength);
  values->get(kMeshSmoothKey, m_meshSmoothness);
  return RTNORM;
}

int CJwBoxJIg::saveDefaults() {
  KvGlobalVarManager* values = sessionValues();
  if (!values) return RTERROR;
  if (std::fabs(m_defaultHeight) > kNoDefault) {
    values->reg(1, kHeightKey);
    values->set(kHeightKey, m_defaultHeight);  // signed
  }
  if (std::fabs(m_defaultWidth) > kNoDefault) {
    m_defaultWidth = std::fabs(m_defaultWidth);
    values->reg(1, kWidthKey);
    values->set(kWidthKey, m_defaultWidth);
  }
  if (std::fabs(m_defaultLength) > kNoDefault) {
    m_defaultLength = std::fabs(m_defaultLength);
    values->reg(1, kLengthKey);
    values->set(kLengthKey, m_defaultLength);
  }
  // The smoothness is the MESH command's to write.
  return RTNORM;
}

void CJwBoxJIg::beginStep(Step step) {
  m_step = step;
  const double unsampled = std::numeric_limits<double>::quiet_NaN();
  m_value = unsampled;
  m_curPoint.set(unsampled, unsampled, unsampled);
}

void CJwBoxJIg::setPromptWithDefault(unsigned idWithout, unsigned idWith, const wchar_t* text, double defaultValue) {
  if (!hasDefault(defaultValue)) {
    ResText base(idWithout, text);
    setDispPrompt(L"%s: ", base.load());
    return;
  }
  wchar_t formatted[256] = {};
  jwutads::formatRealOf3dsolid(defaultValue, formatted, 256, 1);
  ResText base(idWith, text);
  setDispPrompt(L"%s <%s>: ", base.load(), formatted);
}

int CJwBoxJIg::postAndSave() {
  if (postOrReport().isNull()) return RTERROR;
  saveDefaults();
  return RTNORM;
}

OdDbObjectId CJwBoxJIg::postOrReport() {
  const OdDbObjectId id = postBox();
  // The mesh's smoothness check prints its own message and leaves the
  // smoothness unapplied.
  if (id.isNull() && (!m_isMesh || m_applySmoothness)) printText(boxtext::kOutOfRange);
  return id;
}

bool CJwBoxJIg::baseInRange() {
  OdGePoint3d corners[4];
  if (!faceCorners(corners)) return true;
  return inRange(boxCanBeMade(corners[0].distanceTo(corners[1]), corners[0].distanceTo(corners[3]), 1.0));
}

int CJwBoxJIg::runCornerStep(const wchar_t* prompt) {
  beginStep(kCornerStep);
  m_cornerInUcs = false;
  m_basePoint = m_corner1;
  m_stage = kStagePointFromBase;
  m_inputControls = kGovernedByOrthoMode | kAccept3dCoordinates | kNoZDirectionOrtho | kUseBasePointElevation;
  m_cursorType = kCrosshair;
  m_keywords = ResText(boxtext::kCubeLengthKeywords.id, boxtext::kCubeLengthKeywords.builtIn).loadKeyword();
  if (createPreviews() != RTNORM) return RTERROR;

  wchar_t promptText[512] = {};
  std::wcsncpy(promptText, prompt, 511);

  OrthoDuringDrags ortho;
  int result = RTERROR;
  for (;;) {
    setDispPrompt(L"%s", promptText);
    const DragStatus status = ortho.drag(*this);
    if (status == kKW1) {
      result = promptCube();
      break;
    }
    if (status == kKW2) {
      result = promptLength();
      break;
    }
    if (status != kNormal) {
      result = endedByDrag(status);
      break;
    }
    double lx = 0.0, ly = 0.0;
    CJwThrDimenComnFun::calXYAxisLength(m_corner2, m_corner1, lx, ly);
    if (std::fabs(lx) < kMinLength) {
      printText(boxtext::kZeroLength);
      continue;
    }
    if (std::fabs(ly) < kMinWidth) {
      printText(boxtext::kZeroWidth);
      continue;
    }
    const double offset = CJwThrDimenComnFun::calDistanceToXYPlane(m_corner2, m_corner1);
    if (std::fabs(offset) > kMinHeight) {
      // The opposite corner off the base plane gives the height too.
      buildFromDiagonal();
      if (!inRange(m_builtInRange)) continue;
      m_defaultHeight = m_size;
      result = postAndSave();
      break;
    }
    if (!baseInRange()) continue;
    m_cornerInBasePlane = true;
    result = promptHeight();
    break;
  }
  delete m_face;
  m_face = nullptr;
  m_faceValid = false;
  return result;
}

int CJwBoxJIg::promptCube() {
  beginStep(kCubeStep);
  m_stage = kStageDistanceEx;
  m_inputControls = kAccept3dCoordinates | kNoZDirectionOrtho | kUseBasePointElevation |
                    whenDefault(m_defaultLength, kNullResponseAccepted);
  m_keywords = L"";
  m_cursorType = kCrosshair;
  for (;;) {
    setPromptWithDefault(boxtext::kLength.withoutDefault, boxtext::kLength.withDefault, boxtext::kLength.builtIn,
                         m_defaultLength);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (!m_pickedCopy) {
        m_fullSizeGiven = true;
        m_size = m_lastDistance;
        buildCube();
      }
      m_fullSizeGiven = false;
      if (std::fabs(m_size) < kMinLength) {
        printText(boxtext::kZeroLength);
        continue;
      }
      if (!inRange(m_builtInRange)) continue;
      m_defaultLength = m_builtLength;
      return postAndSave();
    }
    if (status == kNull) {
      // The sampler took the remembered length as the whole edge.
      placeTypedCorner();
      buildCube();
      m_fullSizeGiven = false;
      return postOrReport().isNull() ? RTERROR : RTNORM;
    }
    return endedByDrag(status);
  }
}

int CJwBoxJIg::promptLength() {
  beginStep(kLengthStep);
  m_line = newPreview<OdDbLine>();
  if (!m_line) return RTERROR;
  m_stage = kStageDistanceEx;
  m_inputControls = kAccept3dCoordinates | kNoZDirectionOrtho | kUseBasePointElevation |
                    whenDefault(m_defaultLength, kNullResponseAccepted);
  m_keywords = L"";
  m_cursorType = kCrosshair;

  int result = RTERROR;
  for (;;) {
    setPromptWithDefault(boxtext::kLength.withoutDefault, boxtext::kLength.withDefault, boxtext::kLength.builtIn,
                         m_defaultLength);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (!m_pickedCopy) placeTypedCorner();
      const double length = m_corner1.distanceTo(m_corner2);
      if (length < kMinLength) {
        printText(boxtext::kZeroLength);
        continue;
      }
      if (!inRange(boxCanBeMade(length, 1.0, 1.0))) continue;
      m_defaultLength = length;
      result = promptWidth();
    } else if (status == kNull) {
      placeDefaultLength();
      result = promptWidth();
    } else {
      result = endedByDrag(status);
    }
    break;
  }
  delete m_line;
  m_line = nullptr;
  return result;
}

int CJwBoxJIg::promptWidth() {
  beginStep(kWidthStep);
  m_stage = kStageDistanceEx;
  m_inputControls = kAccept3dCoordinates | kUseBasePointElevation |
                    whenDefault(m_defaultWidth, kNullResponseAccepted);
  m_keywords = L"";
  m_cursorType = kCrosshair;
  m_basePoint = m_corner2;

  OrthoDuringDrags ortho;
  for (;;) {
    setPromptWithDefault(boxtext::kWidth.withoutDefault, boxtext::kWidth.withDefault, boxtext::kWidth.builtIn,
                         m_defaultWidth);
    const DragStatus status = ortho.drag(*this);
    if (status == kNormal) {
      if (!m_pickedCopy) {
        markFullWidth();
        m_width = m_lastDistance;
        updateWidth();
        m_fullSizeGiven = false;
      }
      if (std::fabs(m_width) < kMinWidth) {
        printText(boxtext::kZeroWidth);
        continue;
      }
      if (!baseInRange()) continue;
      m_defaultWidth = m_width;
      if (m_pickedCopy) adjustDefaultWidth();
      m_cornerInBasePlane = false;
      return promptHeight();
    }
    if (status == kNull) {
      m_width = m_defaultWidth;
      markFullWidth();
      updateWidth();
      m_cornerInBasePlane = false;
      m_fullSizeGiven = false;
      return promptHeight();
    }
    return endedByDrag(status);
  }
}

int CJwBoxJIg::promptHeight() {
  beginStep(kHeightStep);
  m_stage = kStageDistanceEx;
  m_inputControls = kAccept3dCoordinates | kUseBasePointElevation |
                    whenDefault(m_defaultHeight, kNullResponseAccepted | kNoZeroResponseAccepted);
  m_keywords = ResText(boxtext::kTwoPointKeyword.id, boxtext::kTwoPointKeyword.builtIn).loadKeyword();
  m_cursorType = CJwThrDimenComnFun::isViewdirParallelUcsZ() ? kRubberBand : kCrosshair;
  m_basePoint = m_cornerInBasePlane ? m_corner2 : m_thirdCorner;
  const int suspended = CJwThrDimenComnFun::closeOrthoOrSnap();

  for (;;) {
    setPromptWithDefault(boxtext::kHeight.withoutDefault, boxtext::kHeight.withDefault, boxtext::kHeight.builtIn,
                         m_defaultHeight);
    const DragStatus status = drag();
    if (status == kNormal) {
      if (!m_pickedCopy) {
        m_fullSizeGiven = true;
        double height = m_lastDistance;
        // Dynamic input puts a typed height on the side of the cursor, a
        // negative one on the other side: seen from aside the typed
        // distance's point, whose height m_size holds, lies on the side the
        // height goes (in plan view m_size is a distance).
        // With the pointer on the base the height is as typed.
        if (!m_fromProgram && dynamicInputMode() >= 2 && m_size != 0.0 && !m_typedWithPointerOnBase &&
            !CJwThrDimenComnFun::isViewdirParallelUcsZ())
          height = m_size < 0.0 ? -std::fabs(height) : std::fabs(height);
        m_size = height;
        buildPreview(boxHeight());
      }
      m_fullSizeGiven = false;
      if (std::fabs(m_size) <= kMinHeight) {
        printText(boxtext::kZeroValue);
        continue;
      }
      if (!inRange(m_builtInRange)) continue;
      m_defaultHeight = m_builtHeight;
      break;
    }
    if (status == kKW1) {
      CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
      return promptTwoPoints();
    }
    if (status == kNull) {
      m_fullSizeGiven = true;
      m_size = m_defaultHeight;
      buildPreview(boxHeight());
      m_fullSizeGiven = false;
      break;
    }
    CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
    return endedByDrag(status);
  }
  const int result = postAndSave();
  CJwThrDimenComnFun::resumeOrthoOrSnap(suspended);
  return result;
}

KvEdJig::DragStatus CJwBoxJIg::dragSecondPoint() {
  m_secondPick = m_firstPick;
  m_basePoint = m_firstPick;
  m_cursorType = kRubberBand;
  const double unsampled = std::numeric_limits<double>::quiet_NaN();
  m_curPoint.set(unsampled, unsampled, unsampled);
  ResText prompt(boxtext::kSecondPoint.id, boxtext::kSecondPoint.builtIn);
  setDispPrompt(L"%s", prompt.load());
  m_size = 1e-5;
  return drag();
}

int CJwBoxJIg::promptTwoPoints() {
  beginStep(kTwoPointStep);
  ResText firstPrompt(boxtext::kFirstPoint.id, boxtext::kFirstPoint.builtIn);
  setDispPrompt(L"%s", firstPrompt.load());
  m_pickingFirstPoint = true;
  m_stage = kStagePointFromBase;
  m_inputControls = kAccept3dCoordinates | kUseBasePointElevation;
  m_keywords = L"";
  m_cursorType = kCrosshair;
  m_basePoint = m_corner2;
  DragStatus status = drag();
  if (status != kNormal) return endedByDrag(status);

  m_pickingFirstPoint = false;
  status = dragSecondPoint();
  if (status != kNormal) return endedByDrag(status);
  for (;;) {
    if (std::fabs(m_size) <= kMinHeight)
      printText(boxtext::kZeroValue);
    else if (inRange(m_builtInRange))
      break;
    status = dragSecondPoint();
    if (status != kNormal) return endedByDrag(status);
  }
  m_defaultHeight = m_builtHeight;
  return postAndSave();
}
