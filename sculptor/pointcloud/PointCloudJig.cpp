/*
 * Places a point cloud by dragging. dragAll copies the values left to the screen into the jig,
 * runs the point, scale and rotation stages in that order and copies the results back. Each stage
 * sets its input mode, cursor and m_subStage, then loops on drag(); sampler uses m_subStage to
 * route the sampled value into m_insertionPoint, m_scale or m_rotation, and update places the
 * preview from these three. The point stage comes first because the other two take
 * m_insertionPoint as their base point.
 */
#include <sculptor/pointcloud/PointCloudJig.h>

#include <sculptor/pointcloud/PointCloudAttach.h>
#include <sculptor/pointcloud/PointCloudTexts.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/NumberText.h>

#include <drawing/DbEntity.h>
#include <drawing/GeAngle.h>

#include <cmath>

namespace {

// Compared with <=, so a scale of 1e-13 or less stops the preview from being moved; a scale fixed
// in the settings has the stricter limit below.
constexpr double kSmallestDraggedScale = 1.0000001e-13;
constexpr double kSmallestTypedScale = 1e-10;

using namespace pointcloudtext;

std::wstring lengthText(double value) {
  wchar_t text[64] = L"";
  kvdbRToS(value, -1, -1, text);
  return text;
}

}  // namespace

PointCloudDragVariables::PointCloudDragVariables() {
  // The old values must be read before the two setVar calls, or the destructor would give back 1
  // instead of what was set before.
  jwutads::getVar(L"POINTCLOUDBOUNDARY", m_boundary, true);
  jwutads::getVar(L"POINTCLOUD2DVSDISPLAY", m_display, true);
  jwutads::setVar(L"POINTCLOUDBOUNDARY", short(1), true);
  jwutads::setVar(L"POINTCLOUD2DVSDISPLAY", short(1), true);
}

PointCloudDragVariables::~PointCloudDragVariables() {
  jwutads::setVar(L"POINTCLOUDBOUNDARY", m_boundary, true);
  jwutads::setVar(L"POINTCLOUD2DVSDISPLAY", m_display, true);
}

CJwPointCloudJig::CJwPointCloudJig(OdDbEntity* preview, const OdGeMatrix3d& fileTransform)
    : m_preview(preview), m_fileTransform(fileTransform) {}

CJwPointCloudJig::~CJwPointCloudJig() { m_preview = nullptr; }

OdDbEntity* CJwPointCloudJig::entity() const { return m_preview; }

void CJwPointCloudJig::takeSettings(const PointCloudAttachSettings& settings) {
  if (settings.locationOnScreen) m_insertionPoint = settings.insertionPoint;
  if (settings.scaleOnScreen) m_scale = settings.scale;
  if (settings.rotationOnScreen) m_rotation = settings.rotation;
}

void CJwPointCloudJig::giveSettings(PointCloudAttachSettings& settings) const {
  if (settings.locationOnScreen) settings.insertionPoint = m_insertionPoint;
  if (settings.scaleOnScreen) settings.scale = m_scale;
  if (settings.rotationOnScreen) settings.rotation = m_rotation;
}

KvEdJig::DragStatus CJwPointCloudJig::sampler() {
  // The base class samples first; a status other than kNormal goes back unchanged, so m_scale and
  // the other values stay as they were.
  const DragStatus status = Jw3DJigBase::sampler();
  if (status != kNormal) return status;
  switch (m_subStage) {
    case 0: return takePoint();
    case 1: return takeScale();
    case 2: return takeRotation();
    default: return kNormal;
  }
}

KvEdJig::DragStatus CJwPointCloudJig::takePoint() {
  m_insertionPoint = m_curPoint;
  return kNormal;
}

KvEdJig::DragStatus CJwPointCloudJig::takeScale() {
  m_scale = m_value;
  // Too small a box is not drawn again.
  return m_scale <= kSmallestDraggedScale ? kNoChange : kNormal;
}

KvEdJig::DragStatus CJwPointCloudJig::takeRotation() {
  m_rotation = m_angle;
  return kNormal;
}

bool CJwPointCloudJig::update() {
  if (!m_preview || m_scale <= kSmallestDraggedScale) return false;
  // The preview already carries the last placement, so that is undone before the new one is
  // applied: going from x = 5 to x = 8 without this would leave the box at 13. The file's
  // transform stands rightmost and so acts before the placement. If transformBy fails, the
  // identity is kept and the next call undoes nothing.
  m_preview->transformBy(m_lastTransform.inverse());
  const OdGeMatrix3d placed = pointCloudPlacement(m_insertionPoint, m_scale, m_rotation) * m_fileTransform;
  m_lastTransform = m_preview->transformBy(placed) == eOk ? placed : OdGeMatrix3d();
  return true;
}

int CJwPointCloudJig::dragInsertionPoint(PointCloudAttachSettings* settings) {
  if (!settings) return kCancel;
  if (!settings->locationOnScreen) return 0;
  m_stage = kStagePoint;
  m_inputControls = kNullResponseAccepted | kAccept3dCoordinates;
  m_keywords = L"";
  m_cursorType = kCrosshair;
  m_subStage = 0;
  for (;;) {
    setDispPrompt(L"%s", load(kPointPrompt).c_str());
    switch (drag()) {
      case kNormal:
        kvutPrintf(load(kPointDone).c_str(), lengthText(m_insertionPoint.x).c_str(),
                   lengthText(m_insertionPoint.y).c_str(), lengthText(m_insertionPoint.z).c_str());
        return 0;
      case kNull: {
        // The default the prompt offers: the origin of the UCS.
        const double origin[3] = {0.0, 0.0, 0.0};
        double world[3] = {0.0, 0.0, 0.0};
        kvdbUcs2Wcs(origin, world, false);
        m_insertionPoint.set(world[0], world[1], world[2]);
        kvutPrintf(load(kPointDefault).c_str(), 0, 0, 0);
        return 0;
      }
      case kCancel:
        kvutPrintf(L"%s", load(kAttachCancelled).c_str());
        return kCancel;
      // This leaves the switch, not the loop, so a status not handled above prompts again.
      default:
        break;
    }
  }
}

int CJwPointCloudJig::dragScale(PointCloudAttachSettings* settings) {
  if (!settings) return kCancel;
  // A scale fixed in the settings is not dragged but still checked. The test is a negated >= so
  // that NaN, which fails the comparison, is refused too: 1e-10 passes, 1e-11 gives -5001.
  if (!settings->scaleOnScreen) {
    // A scale that is no finite number (an overflowing text) fails as a tiny one.
    if (!(settings->scale >= kSmallestTypedScale) || !std::isfinite(settings->scale)) {
      kvutPrintf(L"%s", load(kAttachFailed).c_str());
      return -5001;
    }
    return 0;
  }
  setBasePoint(m_insertionPoint);
  m_stage = kStageDistanceFromBase;
  m_inputControls = kUseBasePointElevation | kAccept3dCoordinates | kNoNegativeResponseAccepted |
                    kNoZeroResponseAccepted | kNullResponseAccepted;
  m_keywords = L"";
  m_cursorType = kRubberBand;
  m_subStage = 1;
  for (;;) {
    setDispPrompt(L"%s", load(kScalePrompt).c_str());
    switch (drag()) {
      case kNormal:
        kvutPrintf(load(kScaleDone).c_str(), m_scale);
        return 0;
      case kNull:
        // Moving the cursor may have left another value in m_scale, so the default has to be set
        // here.
        m_scale = 1.0;
        kvutPrintf(load(kScaleDone).c_str(), 1.0);
        return 0;
      case kCancel:
        kvutPrintf(L"%s", load(kAttachCancelled).c_str());
        return kCancel;
      default:
        break;
    }
  }
}

int CJwPointCloudJig::dragRotation(PointCloudAttachSettings* settings) {
  if (!settings) return kCancel;
  if (!settings->rotationOnScreen) return 0;
  setBasePoint(m_insertionPoint);
  m_stage = kStageAngle;
  m_inputControls = kUseBasePointElevation | kAccept3dCoordinates | kNullResponseAccepted;
  m_keywords = L"";
  m_cursorType = kRubberBand;
  m_subStage = 2;
  for (;;) {
    setDispPrompt(L"%s", load(kRotationPrompt).c_str());
    switch (drag()) {
      case kNormal: {
        wchar_t degrees[64] = L"";
        // m_rotation is in radians and the message in degrees: pi/2 is printed as 90.
        kvdbRToS(m_rotation * 180.0 / kPi, 2, 0, degrees);
        kvutPrintf(load(kRotationDone).c_str(), degrees);
        return 0;
      }
      case kNull:
        m_rotation = 0.0;
        kvutPrintf(load(kRotationDefault).c_str(), 0);
        return 0;
      case kCancel:
        kvutPrintf(L"%s", load(kAttachCancelled).c_str());
        return kCancel;
      default:
        break;
    }
  }
}

int CJwPointCloudJig::dragAll(PointCloudAttachSettings* settings) {
  if (!settings) return -5001;
  takeSettings(*settings);
  // Its destructor restores both variables on each return below, also after a cancelled stage.
  PointCloudDragVariables variables;
  int status = dragInsertionPoint(settings);
  if (status == 0) status = dragScale(settings);
  if (status == 0) status = dragRotation(settings);
  // A nonzero status from a stage, also -5001 from the scale check, reaches the caller as -5002.
  // giveSettings is skipped, so the settings stay as they were.
  if (status != 0) return -5002;
  giveSettings(*settings);
  return 5100;
}
