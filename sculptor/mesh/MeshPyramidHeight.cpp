// The MESH command's pyramid: the height stage with its options 2Point,
// Axis endpoint and Top radius.
#include <sculptor/mesh/MeshPyramidJig.h>

#include <sculptor/frame/primitives/PrimitiveSupport.h>
#include <sculptor/frame/primitives/PyramidTexts.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <drawing/DbSubDMesh.h>
#include <win32/Format.h>

#include <cmath>

using namespace primitives;

namespace {

// Takes heights of either sign up to 1e-6 as zero, the first test adding a margin of 1e-10 at the
// limit itself: 1.00005e-6 is still zero, 2e-6 is not.
bool isZeroPyramidHeight(double height) {
  return std::fabs(1e-6 - std::fabs(height)) < 1e-10 || std::fabs(height) < 1e-6;
}

// LASTPOINT is kept in UCS coordinates, while the jig's points are in world coordinates.
void setPyramidHeightLastPoint(const OdGePoint3d& wcs) {
  OdGePoint3d ucs = wcsToUcs(wcs);
  jwutads::setVar(L"LASTPOINT", ucs, true);
}

// Whether the view looks along the UCS Z axis.
bool isPyramidPlanView() {
  // A direction that cannot be read counts as plan view, which sends sampleHeight to the plain
  // distance prompt. Parallel covers both senses, so a view from below is plan view as well.
  OdGeVector3d view;
  if (jwutads::getCurViewDirection(view) != RTNORM) return true;
  const Ucs ucs = primitives::currentUcs();
  return view.isParallelTo(ucs.x.crossProduct(ucs.y));
}

}  // namespace

// Each pass of the loop runs one drag with the sampler and updater installed for m_heightMode.
// Choosing an option swaps that pair, the keywords and the prompt, then goes round again; a
// refused answer goes round with the same pair. The stage ends with a usable height or with a
// status that no branch handles, such as a cancel.
int CKvMeshPyramidJig::dragHeight() {
  m_heightMode = kHeightMode;
  install(&CKvMeshPyramidJig::sampleHeight, &CKvMeshPyramidJig::updateHeight);
  m_keywords = keywordsOf(pyramidtext::kHeightKeywords).c_str();
  std::wstring prompt = withDefault(textOf(pyramidtext::kHeightWithTop), m_rememberedHeight, m_hasRememberedHeight);
  for (;;) {
    // Forgetting the last accepted point lets the new drag accept the same position again;
    // otherwise the sampler would report no change for it. The picked flag likewise belongs to one
    // drag only.
    m_hasLastAccepted = false;
    m_heightPointPicked = false;
    setDispPrompt(L"%s", prompt.c_str());
    const DragStatus status = drag();
    // The top radius is only a detour: it stays in m_topRadius and the height is asked for again,
    // now with the prompt and keywords meant for after it.
    if (status == kNormal && m_heightMode == kTopRadiusMode) {
      m_heightMode = kHeightMode;
      install(&CKvMeshPyramidJig::sampleHeight, &CKvMeshPyramidJig::updateHeight);
      m_keywords = keywordsOf(pyramidtext::kHeightAfterTopKeywords).c_str();
      prompt = withDefault(textOf(pyramidtext::kHeightAfterTop), m_rememberedHeight, m_hasRememberedHeight);
      continue;
    }
    if (status == kNormal && m_heightMode == kTwoPointMode) {
      // The first accepted point only starts the measurement. Once the flag is set,
      // sampleTwoPoints measures from that point, and coincident points ask again for the second
      // one alone.
      if (!m_twoPointFirstFixed) {
        setPyramidHeightLastPoint(m_twoPointFirst);
        prompt = textOf(pyramidtext::kSecondPoint);
        m_twoPointFirstFixed = true;
        continue;
      }
      if (m_twoPointSecond.isEqualTo(m_twoPointFirst)) {
        kvutPrintf(L"%s", textOf(pyramidtext::kCoincident).c_str());
        m_height = m_previousHeight;
        continue;
      }
      setPyramidHeightLastPoint(m_twoPointSecond);
      return kNormal;
    }
    if (status == kNormal) {
      wchar_t text[2049] = {};
      acquireString(text);
      double value = 0.0;
      double prior = 0.0;
      // A number typed by the user replaces the sampled height and keeps its sign, so -5 builds
      // the pyramid downwards. Text that does not parse as a distance leaves the sampled value in
      // force.
      const bool typed = text[0] != L'\0' && kvdbDisToF(text, -1, &value) == RTNORM;
      if (typed) {
        prior = m_height;
        m_height = value;
      }
      // This has to follow the typed value, so that a typed 0 is refused like a picked one. The
      // earlier height is put back before asking again.
      if (isZeroPyramidHeight(m_height)) {
        kvutPrintf(L"%s", textOf(m_heightMode == kAxisEndMode ? pyramidtext::kZeroAxis : pyramidtext::kZeroHeight)
                              .c_str());
        m_height = m_previousHeight;
        continue;
      }
      m_previousHeight = prior;
      if (typed && m_heightMode == kAxisEndMode) {
        // The axis runs from the base centre towards where the pointer
        // lies in the UCS plane through the origin, seen along the view.
        const Ucs ucs = primitives::currentUcs();
        OdGeVector3d view;
        if (jwutads::getCurViewDirection(view) != RTNORM) view = ucs.z;
        const OdGeVector3d normal = ucs.x.crossProduct(ucs.y);
        OdGePoint3d onPlane = m_lastSampledPoint;
        const double across = view.dotProduct(normal);
        // Slides the point along the view direction onto the plane: with view (1, 0, 1), normal
        // (0, 0, 1) and point (5, 2, 3) the factor is 3 and the result (2, 2, 0). A view lying in
        // the plane never meets it, so the point is then used as it is.
        if (std::fabs(across) > 1e-12)
          onPlane = m_lastSampledPoint - view * (m_lastSampledPoint.asVector().dotProduct(normal) / across);
        const OdGeVector3d along = onPlane - m_firstPoint;
        // Only the direction comes from the pointer; the length is the typed one. A negative
        // length puts the endpoint on the opposite side, and updateAxisEnd then measures a
        // positive height along the reversed axis.
        if (!along.isZeroLength()) m_lastSampledPoint = m_firstPoint + along.normal() * m_height;
        update();
        return kNormal;
      }
      if (typed) {
        update();
        return kNormal;
      }
      // Neither an empty reply nor a plan-view distance is measured again
      // from a point: only a point picked in this stage outside plan view.
      const bool fromPoint = m_heightMode == kAxisEndMode || m_heightPointPicked;
      // updateHeight clears this flag and measures the height again from m_lastSampledPoint.
      if (fromPoint && std::fabs(m_lastSampledPoint.z) > 1e-10) m_recomputeHeight = true;
      // The pyramid is placed for the final height whether or not the
      // answer that ended the drag moved the preview.
      update();
      return kNormal;
    }
    if (status == kOther && m_heightMode == kHeightMode) {
      kvutPrintf(L"%s", textOf(pyramidtext::kNeedsDistance).c_str());
      continue;
    }
    // The three options are taken only while the height itself is being asked for. The other modes
    // run with an empty keyword list, and a keyword status there would leave the loop.
    if (status == kKW1 && m_heightMode == kHeightMode) {
      m_heightMode = kTwoPointMode;
      install(&CKvMeshPyramidJig::sampleTwoPoints, &CKvMeshPyramidJig::updateTwoPoints);
      m_keywords = L"";
      prompt = textOf(pyramidtext::kFirstPoint);
      continue;
    }
    if (status == kKW2 && m_heightMode == kHeightMode) {
      m_heightMode = kAxisEndMode;
      install(&CKvMeshPyramidJig::sampleAxisEnd, &CKvMeshPyramidJig::updateAxisEnd);
      m_keywords = L"";
      prompt = textOf(pyramidtext::kAxisEndpoint);
      continue;
    }
    if (status == kKW3 && m_heightMode == kHeightMode) {
      m_heightMode = kTopRadiusMode;
      install(&CKvMeshPyramidJig::sampleTopRadius, &CKvMeshPyramidJig::updateTopRadius);
      m_keywords = L"";
      prompt = zarnFormat(textOf(pyramidtext::kTopRadius).c_str(), formatReal(m_rememberedTopRadius).c_str());
      continue;
    }
    return status;
  }
}

// In plan view the pointer cannot show a height along the line of sight, so a plain distance from
// the base centre is read. In other views the point is read too and the height is calculated from
// it, replacing the distance returned.
KvEdJig::DragStatus CKvMeshPyramidJig::sampleHeight() {
  setKeywordList(m_keywords.GetString());
  const bool plan = isPyramidPlanView();
  int controls = 0x80A0;
  // Enter is accepted only when there is a remembered height to stand for it, matching the null
  // case below.
  if (m_hasRememberedHeight) controls |= kNullResponseAccepted;
  if (plan) controls |= kNoZDirectionOrtho;
  setUserInputControls(static_cast<UserInputControls>(controls));
  double h = 0.0;
  DragStatus status = kNormal;
  if (plan) {
    status = acquireDist(h, m_firstPoint);
  } else {
    OdGePoint3d point;
    m_pointGiven = false;
    status = acquireDistEx(h, m_firstPoint, point, m_pointGiven);
    if (status == kNormal) {
      m_lastSampledPoint = point;
      m_heightPointPicked = m_pointGiven;
      h = CJwThrDimenComnFun::calculateHeight(m_firstPoint, point);
    }
  }
  // The remembered height did not come from a point, so the flag is cleared; otherwise dragHeight
  // could measure it again from a stale pointer position.
  if (status == kNull && m_hasRememberedHeight) {
    m_previousHeight = m_height;
    m_height = m_rememberedHeight;
    m_heightPointPicked = false;
    return kNormal;
  }
  if (status != kNormal) return status;
  if (plan) m_heightPointPicked = false;
  // Returns before m_previousHeight is touched, so that it goes on holding the height before the
  // last real change.
  if (std::fabs(std::fabs(h) - std::fabs(m_height)) < 1e-10) return kNoChange;
  m_previousHeight = m_height;
  m_height = h;
  return status;
}

bool CKvMeshPyramidJig::updateHeight() {
  if (!m_mesh) return false;
  if (m_recomputeHeight) {
    m_recomputeHeight = false;
    m_height = CJwThrDimenComnFun::calculateHeight(m_firstPoint, m_lastSampledPoint);
  }
  // A flat pyramid cannot be built while the pointer rests on the base, so a height of 1e-5 stands
  // in for it. buildPyramid works from m_height, hence the swap; the true value is restored so
  // that dragHeight can still refuse zero.
  const double h = std::fabs(m_height) < 1e-6 ? 1e-5 : m_height;
  const double kept = m_height;
  m_height = h;
  const bool built = buildPyramid(0);
  m_height = kept;
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  m_basePlacement.getCoordSystem(origin, x, y, z);
  OdGeMatrix3d placement;
  // The mesh is placed by its middle, half the height from the base centre. A height of 10 puts it
  // 5 along z; -10 puts it 5 the other way with its Z axis reversed, so the top points down.
  placement.setCoordSystem(m_firstPoint + z * (h / 2.0), x, y, h > 0.0 ? z : -z);
  if (built) m_mesh->transformBy(placement);
  // Kept for updateTopRadius, which rebuilds the mesh without working out a placement.
  m_fullPlacement = placement;
  return true;
}

// Measures from the centre of the top face, found by going up the base's Z axis by the current
// height. Enter takes the remembered radius that the prompt offers.
KvEdJig::DragStatus CKvMeshPyramidJig::sampleTopRadius() {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  m_basePlacement.getCoordSystem(origin, x, y, z);
  const OdGePoint3d topCenter = m_firstPoint + z * m_height;
  setKeywordList(m_keywords.GetString());
  setUserInputControls(static_cast<UserInputControls>(0x80C2));
  double d = 0.0;
  const DragStatus status = acquireDist(d, topCenter);
  if (status == kNull) {
    m_topRadius = m_rememberedTopRadius;
    return kNormal;
  }
  if (status != kNormal) return status;
  // For a circumscribed base the distance runs to the middle of an edge, and dividing by the sine
  // gives the radius to a corner: 10 with a half angle of 45 degrees becomes 14.14. The comparison
  // below uses the converted value too.
  const double c = m_circumscribed ? d / std::sin(m_halfAngle) : d;
  if (m_hasTopRadiusSample && std::fabs(c - m_lastTopRadiusSample) < 1e-5) return kNoChange;
  m_hasTopRadiusSample = true;
  m_lastTopRadiusSample = c;
  m_topRadius = c;
  return kNormal;
}

// The height does not change in this mode, so the placement from the last height update still fits
// the rebuilt mesh.
bool CKvMeshPyramidJig::updateTopRadius() {
  if (!m_mesh) return false;
  if (buildPyramid(0)) m_mesh->transformBy(m_fullPlacement);
  return true;
}

// Serves both prompts: until the first point is fixed it only records that point, afterwards it
// draws from it and sets the height. The height is a distance and so never negative, which means
// this option builds along the positive base axis.
KvEdJig::DragStatus CKvMeshPyramidJig::sampleTwoPoints() {
  setKeywordList(m_keywords.GetString());
  setUserInputControls(static_cast<UserInputControls>(0x81));
  OdGePoint3d point;
  const DragStatus status = m_twoPointFirstFixed ? acquirePoint(point, m_twoPointFirst) : acquirePoint(point);
  if (status != kNormal) return status;
  if (sameAsLastAccepted(point)) return kNoChange;
  m_lastAcceptedPoint = point;
  m_hasLastAccepted = true;
  if (!m_twoPointFirstFixed) {
    m_twoPointFirst = point;
    return kNormal;
  }
  m_twoPointSecond = point;
  m_previousHeight = m_height;
  m_height = m_twoPointFirst.distanceTo(m_twoPointSecond);
  return kNormal;
}

// Before the first point is fixed there is no new height to show, so the preview stays as it is.
bool CKvMeshPyramidJig::updateTwoPoints() { return m_twoPointFirstFixed ? updateHeight() : true; }

// Only the endpoint is stored here; updateAxisEnd derives both height and direction from it.
KvEdJig::DragStatus CKvMeshPyramidJig::sampleAxisEnd() {
  setKeywordList(m_keywords.GetString());
  setUserInputControls(static_cast<UserInputControls>(0x89));
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_firstPoint);
  if (status != kNormal) return status;
  if (sameAsLastAccepted(point)) return kNoChange;
  m_lastSampledPoint = m_lastAcceptedPoint = point;
  m_hasLastAccepted = true;
  return kNormal;
}

bool CKvMeshPyramidJig::updateAxisEnd() {
  if (!m_mesh) return false;
  m_previousHeight = m_height;
  m_height = m_firstPoint.distanceTo(m_lastSampledPoint);
  // No axis, no pyramid: the height is refused when the drag ends.
  if (m_height < 1e-6) return false;
  // The axis replaces the base's Z, and x and y are chosen at right angles to it, so the pyramid
  // tilts as a whole. From (0, 0, 0) to (0, 6, 8) the height is 10, z is (0, 0.6, 0.8) and the
  // middle lies at (0, 3, 4).
  const OdGeVector3d z = (m_lastSampledPoint - m_firstPoint).normal();
  const OdGeVector3d y = z.perpVector().normal();
  const OdGeVector3d x = y.crossProduct(z).normal();
  OdGeMatrix3d placement;
  placement.setCoordSystem(m_firstPoint + z * (m_height / 2.0), x, y, z);
  if (buildPyramid(0)) m_mesh->transformBy(placement);
  m_fullPlacement = placement;
  return true;
}
