// The MESH command's pyramid: its run, the base, the number of sides, the
// base radius and the posted mesh.
#include <sculptor/mesh/MeshPyramidJig.h>

#include <sculptor/frame/primitives/PrimitiveSupport.h>
#include <sculptor/frame/primitives/PyramidTexts.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeAngle.h>
#include <win32/Format.h>

#include <cmath>

using namespace primitives;

namespace {

// run reads these remembered values before the first prompt and writes them back after a mesh is
// posted, except the smoothness, which it only reads.
const wchar_t kMeshPyramidSmoothKey[] = L"g_KeyMeshSmoothApp";
const wchar_t kMeshPyramidCircumscribedKey[] = L"key_Pyramid_isDefaultCircumscribed";
const wchar_t kMeshPyramidHeightKey[] = L"g_KeyDefaultObjectHeightApp";
const wchar_t kMeshPyramidRadiusKey[] = L"keyDefaultObjectRad";
const wchar_t kMeshPyramidTopRadiusKey[] = L"keyDefaultObjectTopRad";

// A base radius below this is no base.
constexpr double kMeshPyramidSmallest = 1e-6;
// The sides the pyramid starts with and falls back to.
constexpr short kMeshPyramidSides = 4;

// The jig works in world coordinates, while LASTPOINT is set here in UCS ones.
void setMeshPyramidLastPoint(const OdGePoint3d& wcs) {
  OdGePoint3d ucs = wcsToUcs(wcs);
  jwutads::setVar(L"LASTPOINT", ucs, true);
}

}  // namespace

// postMesh leaves m_mesh null once the mesh is in the drawing, so a mesh still held here normally
// comes from a cancelled or failed run. The member is cleared first, so entity() can no longer
// return it.
CKvMeshPyramidJig::~CKvMeshPyramidJig() {
  OdDbEntity* mesh = m_mesh;
  m_mesh = nullptr;
  CJwThrDimenComnFun::deleteOrCloseEntity(mesh, false);
}

KvGlobalVarManager* CKvMeshPyramidJig::sessionValues() const { return KvGlobalVarManager::instance(); }

KvEdJig::DragStatus CKvMeshPyramidJig::sampler() { return m_sampler ? (this->*m_sampler)() : kNoChange; }

bool CKvMeshPyramidJig::update() { return m_updater ? (this->*m_updater)() : false; }

OdDbEntity* CKvMeshPyramidJig::entity() const { return m_mesh; }

void CKvMeshPyramidJig::install(Sampler sampler, Updater updater) {
  m_sampler = sampler;
  m_updater = updater;
}

// m_halfAngle is half the interior angle of the regular base, (n - 2) * pi / 2n: 30 degrees for 3
// sides, 45 for 4, 60 for 6. The radius formulas divide by its sine or cosine, so a new number of
// sides has to come through here.
void CKvMeshPyramidJig::setSides(short sides) {
  m_sides = sides;
  m_halfAngle = (m_sides - 2) * kPi / (2.0 * m_sides);
}

bool CKvMeshPyramidJig::sameAsLastAccepted(const OdGePoint3d& point) const {
  return m_hasLastAccepted && point.isEqualTo(m_lastAcceptedPoint);
}

std::wstring CKvMeshPyramidJig::withDefault(const std::wstring& text, double value, bool has) const {
  if (!has) return text + L": ";
  return text + L" <" + formatReal(value) + L">: ";
}

bool CKvMeshPyramidJig::buildPyramid(int level) {
  if (!m_mesh || m_radius == 0.0) return false;
  // The height goes in without its sign, so a pyramid pointing the other way gets its direction
  // from the placement. The top is passed as a share of the base, 5 on a base of 10 being 0.5,
  // which is why a zero radius returns first.
  return m_mesh->setPyramid(m_radius, std::fabs(m_height), meshDivisions(L"DIVMESHPYRLENGTH", 3),
                            meshDivisions(L"DIVMESHPYRHEIGHT", 3), meshDivisions(L"DIVMESHPYRBASE", 3), m_sides,
                            m_topRadius / m_radius, level) == eOk;
}

int CKvMeshPyramidJig::run() {
  KvGlobalVarManager* values = sessionValues();
  if (values) values->get(kMeshPyramidSmoothKey, m_smoothness);
  short circumscribed = 0;
  const bool circumscribedRead = values && values->get(kMeshPyramidCircumscribedKey, circumscribed) == 0;
  m_circumscribed = !circumscribedRead || circumscribed != 0;
  if (values) {
    m_hasRememberedHeight = values->get(kMeshPyramidHeightKey, m_rememberedHeight) == 0;
    m_hasRememberedRadius = values->get(kMeshPyramidRadiusKey, m_rememberedRadius) == 0;
    m_hasRememberedTopRadius = values->get(kMeshPyramidTopRadiusKey, m_rememberedTopRadius) == 0;
  }
  if (!m_hasRememberedTopRadius) m_rememberedTopRadius = 0.0;
  kvutPrintf(textOf(pyramidtext::kStatus).c_str(), static_cast<int>(kMeshPyramidSides),
             textOf(m_circumscribed ? pyramidtext::kCircumscribed : pyramidtext::kInscribed).c_str());
  // m_halfAngle starts at zero and is otherwise set only when the user picks Sides; without this
  // call updateRadius would divide by a zero sine.
  setSides(m_sides);

  if (acquireBaseStart() != RTNORM) return RTERROR;
  m_mesh = newEntity<OdDbSubDMesh>();
  if (!m_mesh) return RTERROR;
  m_twoPointFirstFixed = false;
  m_hasLastAccepted = false;
  if (dragBaseRadius() != kNormal) return RTERROR;

  // The height drag runs with ORTHOMODE off and bit 8 of AUTOSNAP cleared, 63 becoming 55. Both
  // old values are put back before the result is tested, so a cancelled drag restores them too.
  const short orthomode = readShort(L"ORTHOMODE", 0);
  const short autosnap = readShort(L"AUTOSNAP", 63);
  jwutads::setVar(L"ORTHOMODE", short{0}, true);
  if (autosnap & 8) jwutads::setVar(L"AUTOSNAP", static_cast<short>(autosnap & ~8), true);
  m_twoPointFirstFixed = false;
  // The edge stage may have left an accepted point, which sameAsLastAccepted would go on matching
  // in the next stage.
  m_hasLastAccepted = false;
  const int height = dragHeight();
  jwutads::setVar(L"ORTHOMODE", orthomode, true);
  jwutads::setVar(L"AUTOSNAP", autosnap, true);
  if (height != kNormal) return RTERROR;

  if (postMesh().isNull()) return RTERROR;
  // A cancelled run never gets here and leaves the remembered values as they were. m_radius is by
  // now the corner radius, even for a circumscribed base, and is stored as such.
  if (values) {
    remember(values, 1, kMeshPyramidHeightKey, m_height);
    remember(values, 1, kMeshPyramidRadiusKey, m_radius);
    remember(values, 1, kMeshPyramidTopRadiusKey, m_topRadius);
    values->reg(1, kMeshPyramidCircumscribedKey);
    values->set(kMeshPyramidCircumscribedKey, static_cast<short>(m_circumscribed ? 1 : 0));
  }
  return RTNORM;
}

// Sides asks for the point again with the same prompt. Edge changes the prompt and drops both
// keywords, so the number of sides has to be chosen before Edge.
int CKvMeshPyramidJig::acquireBaseStart() {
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
      m_firstPoint = ucsToWcs(point);
      return RTNORM;
    }
    if (status != RTKWORD) return status;
    wchar_t keyword[256] = {};
    kvedGetInput(keyword, 256);
    if (equalsIgnoringCase(keyword, L"Edge")) {
      keywords.clear();
      prompt = textOf(pyramidtext::kEdgeFirstEnd);
      m_centerMode = false;
      continue;
    }
    if (!equalsIgnoringCase(keyword, L"Sides")) return RTERROR;
    // This holds a status, not a count; promptSides stores the count itself.
    const int sides = promptSides();
    if (sides != RTNORM) return sides;
  }
}

int CKvMeshPyramidJig::promptSides() {
  const std::wstring prompt = zarnFormat(textOf(pyramidtext::kSides).c_str(), static_cast<int>(kMeshPyramidSides));
  int answer = kMeshPyramidSides;
  for (;;) {
    // Other input comes back to be refused with the range's message.
    kvedInitGet(RSG_OTHER, nullptr);
    const int status = kvedGetIntInRange(prompt.c_str(), 3, 32, &answer);
    if (status == RTNORM && answer >= 3 && answer <= 32) {
      setSides(static_cast<short>(answer));
      return RTNORM;
    }
    if (status == RTNORM || status == RTKWORD) {
      kvutPrintf(L"%s", textOf(pyramidtext::kSidesRange).c_str());
      continue;
    }
    // An empty reply gives 4 sides, even when an earlier answer in this run chose another number.
    if (status == RTNONE) {
      setSides(kMeshPyramidSides);
      return RTNORM;
    }
    return status;
  }
}

// Runs one drag per pass and starts over after the keyword or too small a radius. On success
// m_radius is the corner radius and m_firstPoint the base centre, whichever way the base was
// given.
int CKvMeshPyramidJig::dragBaseRadius() {
  for (;;) {
    const std::wstring text =
        textOf(m_circumscribed ? pyramidtext::kCircumscribedRadius : pyramidtext::kInscribedRadius);
    m_keywords =
        keywordsOf(m_circumscribed ? pyramidtext::kInscribedKeyword : pyramidtext::kCircumscribedKeyword).c_str();
    if (m_centerMode) {
      install(&CKvMeshPyramidJig::sampleRadius, &CKvMeshPyramidJig::updateRadius);
      setDispPrompt(L"%s", withDefault(text, m_rememberedRadius, m_hasRememberedRadius).c_str());
    } else {
      m_keywords = L"";
      install(&CKvMeshPyramidJig::sampleEdgeEnd, &CKvMeshPyramidJig::updateEdge);
      setDispPrompt(L"%s", textOf(pyramidtext::kEdgeSecondEnd).c_str());
    }
    m_rememberedRadiusUsed = false;
    m_radiusTyped = false;
    const DragStatus status = drag();
    if (status == kKW1) {
      m_circumscribed = !m_circumscribed;
      continue;
    }
    if (status != kNormal) return status;

    // After an empty reply the sampler's remembered radius stays; the
    // base is placed for it all the same.
    if (m_centerMode) {
      // updateRadius widens m_radius in place for a circumscribed base, so it must start from the
      // raw distance. With 4 sides and the cursor 10 away, the drag may already have made it
      // 14.14; a second call without this reset would give 20.
      if (!m_rememberedRadiusUsed) m_radius = m_firstPoint.distanceTo(m_lastSampledPoint);
      updateRadius();
    }
    wchar_t typed[2049] = {};
    acquireString(typed);
    double value = 0.0;
    if (typed[0] != L'\0' && std::wstring(typed) != L"\n" && kvdbDisToF(typed, -1, &value) == RTNORM) {
      if (m_centerMode) {
        if (m_circumscribed) m_radiusTyped = true;
        m_radius = std::fabs(value);
        updateRadius();
      } else {
        const OdGeVector3d along = m_lastSampledPoint - m_firstPoint;
        // A negative length puts the far end on the other side of the first point, while
        // m_edgeLength stays positive.
        if (!along.isZeroLength()) m_lastSampledPoint = m_firstPoint + along.normal() * value;
        m_edgeLength = std::fabs(value);
        updateEdge();
      }
    }
    if (m_radius < kMeshPyramidSmallest) {
      kvutPrintf(L"%s", textOf(pyramidtext::kNotPositive).c_str());
      if (jwutads::isCalledLispOrArx()) kvedTerminalLsp(0);
      continue;
    }
    if (!m_centerMode) {
      m_firstPoint = m_edgeCenter;
      setMeshPyramidLastPoint(m_firstPoint);
    }
    return kNormal;
  }
}

KvEdJig::DragStatus CKvMeshPyramidJig::sampleRadius() {
  setKeywordList(m_keywords.GetString());
  setUserInputControls(static_cast<UserInputControls>(0x20E9 | (m_hasRememberedRadius ? kNullResponseAccepted : 0)));
  double distance = 0.0;
  OdGePoint3d point;
  m_pointGiven = false;
  const DragStatus status = acquireDistEx(distance, m_firstPoint, point, m_pointGiven);
  if (status == kNormal) m_lastSampledPoint = point;
  if (status == kNull) {
    if (!m_hasRememberedRadius) return kNull;
    // The remembered value is already a corner radius; the flag keeps updateRadius from widening
    // it again.
    m_radius = m_rememberedRadius;
    m_rememberedRadiusUsed = true;
    return kNormal;
  }
  if (status != kNormal) return status;
  m_rememberedRadiusUsed = false;
  if (m_pointGiven) {
    const double radius = m_firstPoint.distanceTo(m_lastSampledPoint);
    // m_radius takes the raw distance even when no change is reported, which is one reason why
    // dragBaseRadius places the base once more after the drag.
    const bool same = std::fabs(radius - m_lastRadiusSample) < 1e-7;
    m_lastRadiusSample = radius;
    m_radius = radius;
    if (same) return kNoChange;
    return kNormal;
  }
  m_radius = distance;
  return kNormal;
}

bool CKvMeshPyramidJig::updateRadius() {
  if (!m_mesh) return false;
  const Ucs ucs = primitives::currentUcs();
  // This is pi / n, half the angle between neighbouring corners seen from the centre: 45 degrees
  // for 4 sides.
  const double turn = kPi / 2.0 - m_halfAngle;
  OdGeVector3d v = (m_lastSampledPoint - m_firstPoint).orthoProject(ucs.z);
  OdGeVector3d y;
  if (v.isZeroLength()) {
    v = ucs.x;
    v.rotateBy(turn, ucs.z);
    y = ucs.z.crossProduct(v);
  } else {
    v.rotateBy(turn, ucs.z);
    y = ucs.z.crossProduct(v);
    v = y.crossProduct(ucs.z);
  }
  OdGeMatrix3d placement;
  placement.setCoordSystem(m_firstPoint, v.normal(), y.normal(), ucs.z);
  // The second turn brings the total to 2 * pi / n, a whole step between corners, so an inscribed
  // base lies as if not turned from the cursor's direction. A circumscribed one keeps the half
  // step, and its radius, which reaches the middle of a side, is divided by the sine: 10 with 4
  // sides becomes 14.14.
  if (!m_circumscribed)
    placement = placement * OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis);
  else if (!(m_rememberedRadiusUsed && !m_radiusTyped))
    m_radius = m_radius / std::sin(m_halfAngle);  // the corner radius round the circle
  // The placement is applied only to a mesh just built in its own frame; after a refused build it
  // would move the earlier mesh a second time.
  if (buildPyramid(0)) m_mesh->transformBy(placement);
  m_basePlacement = placement;
  return true;
}

KvEdJig::DragStatus CKvMeshPyramidJig::sampleEdgeEnd() {
  setKeywordList(m_keywords.GetString());
  setUserInputControls(static_cast<UserInputControls>(0x8081));
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point, m_firstPoint);
  if (status != kNormal) return status;
  if (sameAsLastAccepted(point)) return kNoChange;
  m_lastAcceptedPoint = point;
  m_hasLastAccepted = true;
  const Ucs ucs = primitives::currentUcs();
  OdGeVector3d view;
  OdGeVector3d normal = ucs.x.crossProduct(ucs.y);
  // Looking along the UCS X or Y axis the base plane is seen edge-on, so the point is taken in the
  // plane facing the viewer.
  if (jwutads::getCurViewDirection(view) == RTNORM) {
    if (view.isParallelTo(ucs.x))
      normal = ucs.x;
    else if (view.isParallelTo(ucs.y))
      normal = ucs.y;
  }
  m_lastSampledPoint = CJwThrDimenComnFun::getPtInBasePlane(m_firstPoint, normal, point);
  m_edgeLength = m_lastSampledPoint.distanceTo(m_firstPoint);
  return kNormal;
}

bool CKvMeshPyramidJig::updateEdge() {
  if (!m_mesh) return false;
  // Half the edge over the cosine gives the corner radius: an edge of 10 with 4 sides makes 7.07.
  m_radius = (m_edgeLength / 2.0) / std::cos(m_halfAngle);
  const Ucs ucs = primitives::currentUcs();
  const OdGeVector3d along = ucs.z.crossProduct(m_lastSampledPoint - m_firstPoint).crossProduct(ucs.z);
  if (along.isZeroLength()) return true;
  OdGeVector3d toCenter = along.normal();
  toCenter.rotateBy(m_halfAngle, ucs.z);
  // The centre lies to the left of the edge: from (0,0) to (10,0) with 4 sides it is (5,5).
  m_edgeCenter = m_firstPoint + toCenter * m_radius;
  const double t = ucs.x.angleTo(along, ucs.z);
  OdGeVector3d x = ucs.x, y = ucs.y;
  // This turns the local X axis to point from the centre to the second end of the edge, at -45
  // degrees in that example.
  x.rotateBy(t - m_halfAngle, ucs.z);
  y.rotateBy(t - m_halfAngle, ucs.z);
  OdGeMatrix3d placement;
  placement.setCoordSystem(m_edgeCenter, x.normal(), y.normal(), ucs.z);
  if (buildPyramid(0)) m_mesh->transformBy(placement);
  m_basePlacement = placement;
  return true;
}

OdDbObjectId CKvMeshPyramidJig::postMesh() {
  if (!m_mesh) return OdDbObjectId();
  const short level = smoothnessLevel(m_smoothness);
  if (!CJwThrDimenComnFun::isRightMeshSmoothLevel(level, true)) return OdDbObjectId();
  // The previews of the base were built at level 0, so the mesh is built anew at the remembered
  // level and then moved by the full placement.
  if (!buildPyramid(level) || m_mesh->transformBy(m_fullPlacement) != eOk) {
    // Sizes whose mesh would lie past the range of numbers make none.
    printText(primitives::kOutOfRange);
    return OdDbObjectId();
  }
  OdDbEntity* entity = m_mesh;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  m_mesh = static_cast<OdDbSubDMesh*>(entity);  // null once appended
  return id;
}
