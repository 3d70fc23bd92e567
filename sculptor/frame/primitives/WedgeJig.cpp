// WEDGE: its steps, sampling, placement and the posted wedge.
#include <sculptor/frame/primitives/WedgeJig.h>
#include <sculptor/frame/primitives/WedgeTexts.h>

#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>

#include <algorithm>
#include <cmath>

using namespace primitives;

namespace {

// loadDefaults and saveDefaults share these keys, so a changed name loses the size remembered
// under the old one.
const wchar_t kWedgeHeightKey[] = L"g_KeyDefaultObjectHeightApp";
const wchar_t kWedgeWidthKey[] = L"g_KeyDefaultObjectWidthApp";
const wchar_t kWedgeLengthKey[] = L"g_KeyDefaultObjectLengthApp";

// A size counts as zero below this; a preview is never thinner than kMinPreview.
constexpr double kWedgeZero = 1.0000001e-6;
constexpr double kMinPreview = 2.0000002e-6;
// A default this small counts as none in the prompts.
constexpr double kWedgeNoDefault = 1e-11;

// AUTOSNAP's polar tracking bit, off while the height is dragged.
constexpr short kPolarTracking = 8;

// Yields the flags when there is a default to fall back on and 0 otherwise, so Enter is accepted
// as an answer only while a default of usable size exists.
int wedgeWhenDefault(double value, int controls) { return std::fabs(value) >= kWedgeZero ? controls : 0; }

// A zero-length vector has no direction to normalize, which happens when the pointer rests on the
// base point; the fallback axis then keeps the frame valid.
OdGeVector3d wedgeUnitOr(const OdGeVector3d& v, const OdGeVector3d& fallback) {
  return v.isZeroLength() ? fallback : v.normal();
}

}  // namespace

RX_DEFINE_COMMAND_DESC(CKvWedgeCmd)

int CKvWedgeCmd::execute() {
  CJwWedgeJig jig;
  return jig.run();
}

CJwWedgeJig::CJwWedgeJig() = default;

// Covers the early returns of run, which leave before its own cleanup and may already have created
// the preview.
CJwWedgeJig::~CJwWedgeJig() { CJwThrDimenComnFun::deleteOrCloseEntity(m_preview, false); }

KvGlobalVarManager* CJwWedgeJig::sessionValues() const { return KvGlobalVarManager::instance(); }

// Asks for the first corner or the centre, then hands over to promptCorner, which calls the later
// prompts in turn. Their sizes stay in the members, and RTNORM from the chain means that they are
// ready for postWedge. Any other status skips the posting but still passes through the cleanup at
// the end.
int CJwWedgeJig::run() {
  m_savedOrthomode = readShort(L"ORTHOMODE", 0);
  m_savedAutosnap = readShort(L"AUTOSNAP", 63);
  // The UCS is read once, so all steps measure length, width and height along the same axes.
  const Ucs ucs = currentUcs();
  m_ucsOrigin = ucs.origin;
  m_ucsXAxis = ucs.x;
  m_ucsYAxis = ucs.y;
  m_ucsZAxis = ucs.z;
  if (prepare() == RTERROR) return RTERROR;

  int result = RTERROR;
  const std::wstring keywords = keywordsOf(wedgetext::kCenterKeyword);
  // No empty input; 512 tracks the UCS.
  if (kvedInitGet(RSG_NONULL | 0x200, keywords.c_str()) != RTNORM) return RTERROR;
  double point[3] = {};
  const int status = kvedGetPoint(nullptr, textOf(wedgetext::kFirstCorner).c_str(), point);
  if (status == RTNORM) {
    m_fromCenter = 0;
    // The point arrives in UCS coordinates, while the jig computes in world coordinates. Both
    // corners start at the same point, so the sizes begin at zero.
    m_firstCorner = m_corner = ucsToWcs(point);
    result = promptCorner();
  } else if (status == RTKWORD) {
    wchar_t keyword[256] = {};
    kvedGetInput(keyword, 256);
    // Stays the result if the keyword matches neither spelling, so nothing is posted.
    result = RTKWORD;
    if (equalsIgnoringCase(keyword, L"Center") || equalsIgnoringCase(keyword, L"_Center")) {
      m_fromCenter = 1;
      // The earlier input settings applied to one request only, so they are set again for the
      // centre point.
      kvedInitGet(RSG_NONULL | 0x200, nullptr);
      const int centre = kvedGetPoint(nullptr, textOf(wedgetext::kCenter).c_str(), point);
      result = centre;
      if (centre == RTNORM) {
        m_center = m_corner = m_firstCorner = ucsToWcs(point);
        result = promptCorner();
      }
    }
  } else {
    result = status;
  }
  // The last preview becomes the wedge; anything else of it goes.
  if (result == RTNORM) result = postWedge();
  // Sizes the modeler made no wedge of are not offered again; the mesh is
  // remembered whatever came of it.
  if (m_rememberWhenPosted && (result == RTNORM || m_meshMode)) saveDefaults();
  // After a successful append m_preview is null and nothing is left to delete; after a cancel or a
  // failure this removes the dragged solid.
  CJwThrDimenComnFun::deleteOrCloseEntity(m_preview, false);
  // The prompts switch both variables on their way. The early returns above happen before any
  // prompt has touched them, so restoring them here is enough.
  jwutads::setVar(L"ORTHOMODE", m_savedOrthomode, true);
  jwutads::setVar(L"AUTOSNAP", m_savedAutosnap, true);
  return result;
}

int CJwWedgeJig::prepare() {
  m_fromProgram = jwutads::isCalledLispOrArx();
  OdDb3dSolid* solid = newEntity<OdDb3dSolid>();
  if (!solid) return RTERROR;
  // The solid is rebuilt again and again during the drag; postWedge switches the history on for
  // the final one.
  solid->setRecordHistory(false);
  // Drawn while dragging; checked once, when it is posted.
  solid->setPreview(true);
  m_preview = solid;
  return loadDefaults();
}

int CJwWedgeJig::loadDefaults() {
  KvGlobalVarManager* values = sessionValues();
  if (!values) return RTERROR;
  values->get(kWedgeHeightKey, m_defaultHeight);
  values->get(kWedgeWidthKey, m_defaultWidth);
  // The status of the length read becomes the result of prepare, and run stops when that is
  // RTERROR.
  return values->get(kWedgeLengthKey, m_defaultLength);
}

// Writes back the sizes that are not zero, so an unused default does not overwrite a remembered
// one. The height keeps its sign, so a wedge drawn downwards is offered downwards again.
int CJwWedgeJig::saveDefaults() {
  KvGlobalVarManager* values = sessionValues();
  if (!values) return RTERROR;
  if (std::fabs(m_defaultHeight) >= kWedgeZero) remember(values, 1, kWedgeHeightKey, m_defaultHeight);  // signed
  if (std::fabs(m_defaultWidth) >= kWedgeZero) {
    // The side on which the length or width was drawn is not remembered: -40 is stored as 40.
    m_defaultWidth = std::fabs(m_defaultWidth);
    remember(values, 1, kWedgeWidthKey, m_defaultWidth);
  }
  if (std::fabs(m_defaultLength) >= kWedgeZero) {
    m_defaultLength = std::fabs(m_defaultLength);
    remember(values, 1, kWedgeLengthKey, m_defaultLength);
  }
  return RTNORM;
}

// Shows the default in angle brackets, formatted as a length, or the text alone when there is
// none. The two ids select separate resource strings, but both fall back on the same built-in
// text.
void CJwWedgeJig::setPromptWithDefault(unsigned idWithout, unsigned idWith, const wchar_t* text, double defaultValue) {
  if (std::fabs(defaultValue) < kWedgeNoDefault) {
    setDispPrompt(L"%s: ", ResText(idWithout, text).load());
    return;
  }
  const std::wstring formatted = formattedLength(defaultValue);
  setDispPrompt(L"%s <%s>: ", ResText(idWith, text).load(), formatted.c_str());
}

// Tells a typed number from a pointer pick: with no text, a leading blank or newline, or text that
// is no distance it returns false, and the callers keep the sampled size. The -1 reads the text in
// the current linear units.
bool CJwWedgeJig::typedValue(double& value) const {
  if (m_typedText.empty() || m_typedText[0] == L' ' || m_typedText[0] == L'\n') return false;
  return kvdbDisToF(m_typedText.c_str(), -1, &value) == RTNORM;
}

KvEdJig::DragStatus CJwWedgeJig::dragStep() {
  // Text from an earlier drag must not survive, or typedValue would take it as the answer to this
  // one.
  restartSampling(*this);
  m_typedText.clear();
  return drag();
}

// Turns the point or distance from the base class into the sizes of the current step; update then
// builds the preview from them. When the base reports anything but kNormal, the sizes and the
// typed text stay as they were.
KvEdJig::DragStatus CJwWedgeJig::sampler() {
  const DragStatus status = Jw3DJigBase::sampler();
  if (status != kNormal) return status;
  // From the centre a measured distance covers half the wedge, so a distance of 5 means a size of
  // 10.
  const double twice = m_fromCenter ? 2.0 : 1.0;
  switch (m_step) {
    case kCornerStep: {
      m_corner = m_curPoint;
      // Mirrors the pointer through the centre: centre (10,10) and corner (14,13) give a first
      // corner of (6,7), hence length 8 and width 6.
      if (m_fromCenter) m_firstCorner = m_center + (m_center - m_corner);
      const OdGeVector3d d = m_corner - m_firstCorner;
      // The dot products keep their sign, which tells buildWedgeMatrix on which side of the first
      // corner the wedge lies.
      m_length = d.dotProduct(m_ucsXAxis);
      m_width = d.dotProduct(m_ucsYAxis);
      m_height = d.dotProduct(m_ucsZAxis);
      break;
    }
    case kCubeStep:
      m_lastValue = m_value;
      m_lastPicked = m_picked;
      m_corner = CJwThrDimenComnFun::getPtInBasePtPlane(m_basePoint, m_curPoint);
      m_length = m_width = m_height = m_value * twice;
      break;
    case kLengthStep:
      m_lastValue = m_value;
      m_lastPicked = m_picked;
      m_lengthPoint = CJwThrDimenComnFun::getPtInBasePtPlane(m_basePoint, m_curPoint);
      m_length = m_value * twice;
      // Width and height are not known yet; update shows them at the minimum thickness, so the
      // preview looks like a line.
      m_width = m_height = 0.0;
      break;
    case kWidthStep:
      m_lastValue = m_value;
      m_lastPicked = m_picked;
      m_corner = m_curPoint;
      if (!m_meshMode) {
        // Along the UCS X axis the measured distance serves as the width. For a turned length
        // edge, the part of the pointer's offset along m_widthDir counts instead, so moving
        // parallel to the edge does not change the width.
        if (m_lengthDir.isParallelTo(m_ucsXAxis)) {
          m_width = m_value;
        } else {
          m_corner = CJwThrDimenComnFun::getPtInBasePtPlane(m_basePoint, m_corner);
          m_width = std::fabs(m_widthDir.dotProduct(m_corner - m_basePoint));
        }
      } else if (m_picked) {
        const OdGePoint3d start = m_fromCenter ? m_center : m_firstCorner;
        const OdGeVector3d normal = m_ucsZAxis.crossProduct(wedgeUnitOr(m_basePoint - start, m_ucsXAxis));
        // The normal lies in the UCS plane, at right angles to the length edge, so a point on the
        // other side of the edge gives a negative width.
        m_width = normal.dotProduct(m_corner - m_basePoint);
      }
      m_width *= twice;
      m_height = 0.0;
      break;
    case kHeightStep:
      m_lastValue = m_value;
      m_lastPicked = m_picked;
      m_heightPoint = m_curPoint;
      m_height = CJwThrDimenComnFun::calculateHeight(m_basePoint, m_heightPoint);
      // The centre sits at half the height and the base point at the centre's level, so a point
      // picked 5 above it means a height of 10. Typed heights are left alone.
      if (m_picked && !CJwThrDimenComnFun::isViewdirParallelUcsZ() && m_fromCenter) m_height *= 2.0;
      break;
    case kTwoPointStep:
      // The first drag just records its point; the second measures from it. A height obtained this
      // way is a distance and so not negative.
      if (m_awaitingFirstPoint) {
        m_twoPointFirst = m_curPoint;
      } else {
        m_twoPointSecond = m_curPoint;
        m_height = m_twoPointFirst.distanceTo(m_twoPointSecond);
      }
      break;
    default:
      break;
  }
  // What was typed for this sample, read when the drag ends on it.
  wchar_t text[2049] = {};
  acquireString(text);
  m_typedText = text;
  return kNormal;
}

// Computes the frame in which the wedge is centred, and brings m_center and m_firstCorner into
// line with the current sizes. The corner, cube and length steps set the three directions; the
// width and height steps reuse them, so an update has to run before those steps read m_lengthDir.
void CJwWedgeJig::buildWedgeMatrix(OdGeMatrix3d& matrix) {
  const OdGePoint3d start = m_fromCenter ? m_center : m_firstCorner;
  if (m_step == kCornerStep) {
    m_lengthDir = m_ucsXAxis;
  } else if (m_step == kCubeStep || m_step == kLengthStep) {
    m_lengthDir = m_ucsXAxis;
    // With dynamic input on, a value typed by the user takes its direction from the pointer, so
    // the edge can be turned away from the UCS X axis. Picked points and calls from a program keep
    // that axis.
    if (!m_meshMode && dynamicInputMode() > 1 && !m_fromProgram && !m_lastPicked) {
      const OdGePoint3d towards = m_step == kCubeStep ? m_corner : m_lengthPoint;
      m_lengthDir = wedgeUnitOr(towards - start, m_ucsXAxis);
    }
  }
  if (m_step == kCornerStep || m_step == kCubeStep || m_step == kLengthStep) {
    // With the length along UCS X this gives UCS Y for the width and UCS Z for the height, a
    // right-handed frame.
    m_widthDir = m_ucsZAxis.crossProduct(m_lengthDir).normal();
    m_heightDir = m_lengthDir.crossProduct(m_widthDir).normal();
  }
  if (m_fromCenter) {
    m_firstCorner = m_center - m_ucsXAxis * (m_length / 2.0) - m_ucsYAxis * (m_width / 2.0) -
                    m_ucsZAxis * (m_height / 2.0);
  } else {
    // Half of each signed size leads from the corner to the centre: corner (0,0,0) with sizes 10,
    // 4 and 6 gives (5,2,3), and a length of -10 puts the centre at x = -5.
    m_center = m_firstCorner + m_lengthDir * (m_length / 2.0) + m_widthDir * (m_width / 2.0) +
               m_heightDir * (m_height / 2.0);
  }
  // A negative extent mirrors the wedge instead of moving it.
  matrix.setCoordSystem(m_center, m_length < 0.0 ? -m_lengthDir : m_lengthDir,
                        m_width < 0.0 ? -m_widthDir : m_widthDir, m_height < 0.0 ? -m_heightDir : m_heightDir);
}

// Null when there is no preview or it is some other kind of entity; makeWedge and postWedge then
// report failure.
OdDb3dSolid* CJwWedgeJig::previewSolid() const {
  return m_preview && m_preview->isKindOf(OdDb3dSolid::desc()) ? static_cast<OdDb3dSolid*>(m_preview) : nullptr;
}

// Builds the wedge unless the solid already has exactly these sizes and this placement, which
// saves a rebuild when the pointer rests. m_built is set after a successful build only, so a
// failed request is tried again. Sizes must come in unsigned; the signs belong in the placement.
bool CJwWedgeJig::makeWedge(double length, double width, double height, const OdGeMatrix3d& placement) {
  OdDb3dSolid* solid = previewSolid();
  if (!solid) return false;
  if (m_built.made && m_built.length == length && m_built.width == width && m_built.height == height &&
      m_built.placement == placement)
    return true;
  if (solid->createWedge(length, width, height, placement) != eOk) return false;
  m_built = Built{true, length, width, height, placement};
  return true;
}

bool CJwWedgeJig::update() {
  OdGeMatrix3d matrix;
  buildWedgeMatrix(matrix);
  // The lower limit applies to the sizes handed on, not to the members, so the prompts can still
  // recognise a zero size and ask again.
  return makeWedge(std::max(std::fabs(m_length), kMinPreview), std::max(std::fabs(m_width), kMinPreview),
                   std::max(std::fabs(m_height), kMinPreview), matrix);
}

// Used where the sizes are complete and a failure has to end the command with a message.
// Intermediate steps call update directly and ignore its result.
bool CJwWedgeJig::updateOrSay() {
  if (update()) return true;
  printText(kOutOfRange);
  return false;
}

int CJwWedgeJig::postWedge() {
  OdDb3dSolid* solid = previewSolid();
  if (!solid) return RTERROR;
  // History is recorded from the creating call on.
  solid->setRecordHistory(true);
  OdGeMatrix3d matrix;
  // Depends on m_step and the directions as the last prompt left them, so nothing may change the
  // step between that prompt and this call.
  buildWedgeMatrix(matrix);
  // The last preview is the wedge, checked once here; one the kernel
  // cannot make, or that fails the check, is not posted (the preview goes).
  if (!makeWedge(std::fabs(m_length), std::fabs(m_width), std::fabs(m_height), matrix) ||
      solid->setPreview(false) != eOk) {
    printText(kOutOfRange);
    return RTERROR;
  }
  OdDbEntity* entity = solid;
  CJwThrDimenComnFun::setSoildHistory(entity);
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_preview = entity;  // null once appended
  // If the append fails, m_preview holds whatever entity was handed back, and run deletes it.
  return id.isNull() ? RTERROR : RTNORM;
}

int CJwWedgeJig::promptCorner() {
  // With ortho on, the pointer would be held to one axis and the diagonal would have no length or
  // no width.
  jwutads::setVar(L"ORTHOMODE", short{0}, true);
  m_step = kCornerStep;
  m_stage = kStagePointFromBase;
  // The first and second keyword of the list come back from the drag as kKW1 and kKW2, so the
  // order in the list decides which prompt follows.
  m_basePoint = m_firstCorner;
  m_inputControls = kNoZDirectionOrtho | kUseBasePointElevation | kAccept3dCoordinates | kDontUpdateLastPoint;
  m_cursorType = kCrosshair;
  m_keywords = keywordsOf(wedgetext::kCubeLengthKeywords).c_str();
  const std::wstring prompt = textOf(m_fromCenter ? wedgetext::kCorner : wedgetext::kOtherCorner);
  for (;;) {
    setDispPrompt(L"%s", prompt.c_str());
    const DragStatus status = dragStep();
    if (status == kKW1) return promptCube();
    if (status == kKW2) return promptLength();
    if (status != kNormal) return RTERROR;
    if (std::fabs(m_length) < kWedgeZero) {
      printText(wedgetext::kZeroLength);
      continue;
    }
    if (std::fabs(m_width) < kWedgeZero) {
      printText(wedgetext::kZeroWidth);
      continue;
    }
    if (std::fabs(m_height) >= kWedgeZero) {
      // A corner off the base plane gives the height too.
      m_heightPoint = m_corner;
      if (!updateOrSay()) return RTERROR;
      // Length and width defaults are left alone here, so a wedge drawn by its corners changes
      // only the remembered height.
      m_defaultHeight = m_height;
      m_rememberWhenPosted = true;
      return RTNORM;
    }
    // The picked point is already the corner at which the height starts, hence false.
    return promptHeight(false);
  }
}

int CJwWedgeJig::promptCube() {
  // promptCorner switched ortho off; here the pointer gives a distance in one direction, so the
  // user's own setting applies again.
  jwutads::setVar(L"ORTHOMODE", m_savedOrthomode, true);
  m_step = kCubeStep;
  m_stage = kStageDistanceEx;
  m_inputControls = kNoZDirectionOrtho | kUseBasePointElevation | kAccept3dCoordinates |
                    wedgeWhenDefault(m_defaultLength, kNullResponseAccepted);
  m_keywords = L"";
  m_cursorType = kCrosshair;
  for (;;) {
    setPromptWithDefault(wedgetext::kLength.withoutDefault, wedgetext::kLength.withDefault, wedgetext::kLength.builtIn,
                         m_defaultLength);
    const DragStatus status = dragStep();
    if (status == kNormal) {
      double typed = 0.0;
      if (typedValue(typed)) {
        m_length = m_width = m_height = typed;
        if (typed < 0.0) {
          if (!m_fromCenter || (dynamicInputMode() > 1 && !m_fromProgram)) {
            // A negative edge turns length and width to the other side but keeps the height
            // upwards: from a corner, -10 gives -10, -10 and 10.
            m_height = -typed;
          } else {
            m_length = m_width = 2.0 * typed;
            m_height = -2.0 * typed;
          }
        }
        update();
      }
      if (std::fabs(m_length) < kWedgeZero) {
        printText(wedgetext::kZeroLength);
        continue;
      }
      if (!updateOrSay()) return RTERROR;
      // The height is the edge that stays positive after a negative entry, so it is the one
      // remembered.
      m_defaultLength = m_defaultHeight = m_height;
      m_rememberWhenPosted = true;
      return RTNORM;
    }
    if (status == kNull) {
      // The default is a full edge, so it is not doubled for a wedge drawn from its centre.
      // Nothing new was entered, so nothing is marked for saving.
      m_length = m_width = m_height = m_defaultLength;
      if (m_meshMode)
        m_corner = m_fromCenter ? m_center + m_lengthDir * (m_length / 2.0) : m_firstCorner + m_lengthDir * m_length;
      return updateOrSay() ? RTNORM : RTERROR;
    }
    return RTERROR;
  }
}

int CJwWedgeJig::promptLength() {
  jwutads::setVar(L"ORTHOMODE", m_savedOrthomode, true);
  m_step = kLengthStep;
  m_stage = kStageDistanceEx;
  m_inputControls = kNoZDirectionOrtho | kUseBasePointElevation | kAccept3dCoordinates |
                    wedgeWhenDefault(m_defaultLength, kNullResponseAccepted);
  m_keywords = L"";
  m_cursorType = kRubberBand;
  for (;;) {
    setPromptWithDefault(wedgetext::kLength.withoutDefault, wedgetext::kLength.withDefault, wedgetext::kLength.builtIn,
                         m_defaultLength);
    const DragStatus status = dragStep();
    if (status == kNormal) {
      double typed = 0.0;
      if (typedValue(typed)) {
        m_length = typed;
        if (m_fromCenter && typed < 0.0 && !(dynamicInputMode() > 1 && !m_fromProgram)) m_length = 2.0 * typed;
        // Brings the directions and the corner or centre up to date for the typed length before
        // promptWidth derives its base point from them.
        update();
      }
      if (std::fabs(m_length) < kWedgeZero) {
        printText(wedgetext::kZeroLength);
        continue;
      }
      // May be negative here; saveDefaults drops the sign, and only if the wedge gets that far.
      m_defaultLength = m_length;
      return promptWidth();
    }
    if (status == kNull) {
      m_length = m_defaultLength;
      if (m_meshMode)
        m_lengthPoint =
            m_fromCenter ? m_center + m_lengthDir * (m_length / 2.0) : m_firstCorner + m_lengthDir * m_length;
      update();
      return promptWidth();
    }
    return RTERROR;
  }
}

int CJwWedgeJig::promptWidth() {
  jwutads::setVar(L"ORTHOMODE", short{0}, true);
  m_step = kWidthStep;
  m_stage = kStageDistanceEx;
  m_inputControls = kUseBasePointElevation | kAccept3dCoordinates | wedgeWhenDefault(m_defaultWidth, kNullResponseAccepted);
  m_keywords = L"";
  m_cursorType = kCrosshair;
  if (!m_meshMode)
    m_lengthPoint = m_fromCenter ? m_center + m_lengthDir * (m_length / 2.0) : m_firstCorner + m_lengthDir * m_length;
  // The width is measured from the end of the length edge: a first corner at (0,0) and length 10
  // along X give (10,0). From the centre it is half the length away.
  m_basePoint = m_lengthPoint;
  for (;;) {
    setPromptWithDefault(wedgetext::kWidth.withoutDefault, wedgetext::kWidth.withDefault, wedgetext::kWidth.builtIn,
                         m_defaultWidth);
    const DragStatus status = dragStep();
    if (status == kNormal) {
      double typed = 0.0;
      if (typedValue(typed)) {
        m_width = typed;
        update();
      }
      if (std::fabs(m_width) < kWedgeZero) {
        printText(wedgetext::kZeroWidth);
        continue;
      }
      m_defaultWidth = m_width;
      return promptHeight(true);
    }
    if (status == kNull) {
      m_width = m_defaultWidth;
      if (m_meshMode) {
        const OdGePoint3d start = m_fromCenter ? m_center : m_firstCorner;
        // From the centre, a length of 10 and a width of 4 put the corner 5 along and 2 across;
        // from a first corner it lies 10 along and 4 across.
        const double share = m_fromCenter ? 0.5 : 1.0;
        const OdGeVector3d along = wedgeUnitOr(m_lengthPoint - start, m_ucsXAxis);
        m_corner = start + along * (m_length * share) + m_ucsZAxis.crossProduct(along) * (m_width * share);
      }
      update();
      return promptHeight(true);
    }
    return RTERROR;
  }
}

// Asks for the height above m_corner. After the width step that corner is first worked out from
// the sizes, because a typed or default width leaves no picked point there; a mesh has it set
// already.
int CJwWedgeJig::promptHeight(bool fromWidth) {
  if (fromWidth && !m_meshMode) {
    const double share = m_fromCenter ? 0.5 : 1.0;
    const OdGePoint3d start = m_fromCenter ? m_center : m_firstCorner;
    m_corner = start + m_lengthDir * (m_length * share) + m_widthDir * (m_width * share);
  }
  // Clears one bit and keeps the user's other snap settings: 63 becomes 55.
  jwutads::setVar(L"AUTOSNAP", static_cast<short>(m_savedAutosnap & ~kPolarTracking), true);
  m_step = kHeightStep;
  m_stage = kStageDistanceEx;
  m_inputControls = kUseBasePointElevation | kImpliedFaceForUCSChange | kAccept3dCoordinates | kDontUpdateLastPoint |
                    wedgeWhenDefault(m_defaultHeight, kNullResponseAccepted);
  m_keywords = keywordsOf(wedgetext::kTwoPointKeyword).c_str();
  m_cursorType = CJwThrDimenComnFun::isViewdirParallelUcsZ() ? kCrosshairDashed : kCrosshair;
  m_heightPoint = m_basePoint = m_corner;
  for (;;) {
    setPromptWithDefault(wedgetext::kHeight.withoutDefault, wedgetext::kHeight.withDefault, wedgetext::kHeight.builtIn,
                         m_defaultHeight);
    // Cleared so that a pick from an earlier drag does not make a typed height look picked.
    m_lastPicked = false;
    const DragStatus status = dragStep();
    if (status == kNormal) {
      // A typed 8 with the pointer below the base gives -8 under dynamic input. The value replaces
      // the sampled height and is the full height, also from the centre.
      if (!m_lastPicked) {
        // Dynamic input puts a typed height on the side of the cursor, a
        // negative one on the other side: seen from aside the typed
        // distance's point, whose height m_height holds, lies on the side
        // the height goes (in plan view m_height is a distance).
        // With the pointer on the base the height is as typed.
        if (dynamicInputMode() > 1 && !m_fromProgram && m_height != 0.0 && !m_typedWithPointerOnBase &&
            !CJwThrDimenComnFun::isViewdirParallelUcsZ())
          m_height = m_height < 0.0 ? -std::fabs(m_lastValue) : std::fabs(m_lastValue);
        else
          m_height = m_lastValue;
      }
      if (std::fabs(m_height) < kWedgeZero) {
        printText(wedgetext::kZeroValue);
        continue;
      }
      if (!updateOrSay()) return RTERROR;
      m_defaultHeight = m_height;
      m_rememberWhenPosted = true;
      return RTNORM;
    }
    if (status == kKW1) return promptTwoPoints();
    if (status == kNull) {
      m_height = m_defaultHeight;
      if (!updateOrSay()) return RTERROR;
      // Even with the default height, the length and width entered before it may be new and worth
      // saving.
      m_rememberWhenPosted = true;
      return RTNORM;
    }
    if (status == kOther && std::fabs(m_height) < kWedgeZero) {
      printText(wedgetext::kZeroValue);
      continue;
    }
    return RTERROR;
  }
}

// Takes the height as the distance between two free points, which need not lie near the wedge:
// (0,0,0) and (3,4,0) give 5. Ortho and snap return to the user's settings for these picks.
int CJwWedgeJig::promptTwoPoints() {
  jwutads::setVar(L"ORTHOMODE", m_savedOrthomode, true);
  jwutads::setVar(L"AUTOSNAP", m_savedAutosnap, true);
  m_step = kTwoPointStep;
  setDispPrompt(L"%s", textOf(wedgetext::kFirstPoint).c_str());
  // Tells the sampler which of the two points the drag is for; it has to change before the second
  // drag, or no height would be measured.
  m_awaitingFirstPoint = true;
  m_stage = kStagePointFromBase;
  m_inputControls = kUseBasePointElevation | kAccept3dCoordinates;
  m_keywords = L"";
  m_cursorType = kCrosshair;
  m_basePoint = m_corner;
  if (dragStep() != kNormal) return RTERROR;
  for (;;) {
    m_awaitingFirstPoint = false;
    m_cursorType = kRubberBand;
    // The second point starts on the first, so the height is zero until the pointer moves.
    // Coinciding points repeat this request alone, and the first point stays.
    m_twoPointSecond = m_basePoint = m_twoPointFirst;
    setDispPrompt(L"%s", textOf(wedgetext::kSecondPoint).c_str());
    const DragStatus status = dragStep();
    if (status == kNormal || status == kOther) {
      if (std::fabs(m_height) < kWedgeZero) {
        printText(wedgetext::kZeroValue);
        continue;
      }
      // Ends the command without a wedge even though a height was measured.
      if (status == kOther) return RTERROR;
      if (!updateOrSay()) return RTERROR;
      m_defaultHeight = m_height;
      m_rememberWhenPosted = true;
      return RTNORM;
    }
    return RTERROR;
  }
}
