/*
 * Asks for a revolve angle, and on request a start angle, by dragging while a preview entity draws
 * the outcome. startDrag saves the UCS, creates the preview and enters promptRevolveAngle, which
 * repeats drag() until an answer ends it; promptStartAngle hands over to promptRevolveAngle again
 * once it has its angle. During a drag, sampler stores the angle under the cursor and update
 * applies it, with m_stage telling both whether the revolve angle (0) or the start angle (1) is
 * meant. Both prompts put back the UCS they found, and runRevolveJig copies the angles and axis
 * out.
 */
#include <sculptor/profiles/RevolveJig.h>
#include <sculptor/profiles/RevolveTexts.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/Coordinates.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbRevolvedSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbXline.h>
#include <drawing/GeTol.h>
#include <drawing/GiWorldDraw.h>

#include <cmath>
#include <new>

namespace {

constexpr double kRevolveFullTurn = 6.283185307179586;
constexpr double kRevolveDegreesPerRadian = 57.29577951308232;

// Compared within the library's global tolerance, so rounding alone does not cause another UCS
// switch.
bool rvSameUcs(const OdGeMatrix3d& a, const OdGeMatrix3d& b) { return a.isEqualTo(b, OdGeContext::gTol); }

// The host measures a picked angle from ANGBASE. In the UCS turned to the
// axis a pick means the angle from the profile, the UCS X axis: ANGBASE is
// added back, in [0, 2 pi). False when ANGBASE is 0 and the angle stands.
// (A typed angle is read again from its text once the drag ends.)
bool pickedFromProfile(double sampled, double& angle) {
  double angbase = 0.0;
  // A failed read counts like ANGBASE 0: angle is left untouched, so the result must be tested
  // before it is used.
  if (jwutads::getVar(L"ANGBASE", angbase, true) != RTNORM || angbase == 0.0) return false;
  // fmod keeps the sign of its first operand, hence the added turn below. In degrees, 350 with
  // ANGBASE 20 gives 370 and then 10; a sum of -30 stays -30 and becomes 330.
  angle = std::fmod(sampled + angbase, kRevolveFullTurn);
  if (angle < 0.0) angle += kRevolveFullTurn;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The preview entity.

CKvRevolveEntity::~CKvRevolveEntity() {
  // Only the clones made in setItems are owned here; the items, their profiles and their results
  // are left alone.
  for (OdDbEntity* copy : m_copies) delete copy;
}

// Keeps the caller's item pointers and clones each profile, so that the start angle stage can turn
// the clones without moving the profiles themselves.
void CKvRevolveEntity::setItems(const OdArray<RevolvePreviewItem*>& items) {
  m_items = items;
  for (RevolvePreviewItem* item : m_items) {
    if (!item || !item->profile) continue;
    OdRxObjectPtr clone = item->profile->clone();
    if (OdDbEntity* copy = OdDbEntity::cast(clone.get()).get()) {
      // Detached only once the cast has succeeded: a clone that is no entity is still freed by its
      // smart pointer.
      clone.detach();
      m_copies.append(copy);
    }
  }
}

// Writes new geometry into the result objects the items already hold. Only a full build clears
// dirty flags, so drag steps repeat just what is still dirty: with solids A, B and C all built in
// full, A and B become clean and each drag step rebuilds C alone.
int CKvRevolveEntity::rebuildResults(const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir, double startAngle,
                                     double revolveAngle, bool fullBuild) {
  if (m_ready) return 3;
  OdDbRevolveOptions options;
  int failures = 0;
  for (RevolvePreviewItem* item : m_items) {
    if (!item || !item->dirty || !item->result || !item->profile) continue;
    const bool lastSolid = item == m_items.last() && item->solid;
    OdResult result = eInvalidInput;
    if (item->solid) {
      auto* solid = OdDb3dSolid::cast(item->result).get();
      if (!solid) continue;
      // The revolve angle goes before the start angle here and in the surface call, the reverse of
      // this method's own parameters.
      result = solid->createRevolvedSolid(item->profile, axisPoint, axisDir, revolveAngle, startAngle, options);
    } else {
      auto* surface = OdDbRevolvedSurface::cast(item->result).get();
      if (!surface) continue;
      result = surface->createRevolvedSurface(item->profile, axisPoint, axisDir, revolveAngle, startAngle, options);
    }
    if (fullBuild && lastSolid) {
      // The last solid follows the drag: it stays dirty, so the preview
      // never counts as complete.
      if (result == eOk)
        ++failures;
      else
        item->dirty = false;
    } else if (result != eOk) {
      ++failures;
    } else if (fullBuild) {
      item->dirty = false;
    }
  }
  // Once set, each later call returns at the top until promptRevolveAngle clears the flag.
  if (fullBuild && failures == 0) m_ready = true;
  return failures > 0 ? 0 : 3;
}

// Expects the profiles to be open for read: each is raised to write for the change and lowered
// again. One that cannot be raised keeps its visibility, and profiles outside the database are
// passed over.
void CKvRevolveEntity::setSourcesVisible(bool visible) {
  for (RevolvePreviewItem* item : m_items) {
    if (!item || !item->profile || !item->profileInDatabase) continue;
    if (item->profile->upgradeOpen() != eOk) continue;
    item->profile->setVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, true);
    item->profile->downgradeOpen();
  }
}

// A profile in the database is highlighted itself; for any other, the entity behind item->id is
// opened and highlighted instead.
void CKvRevolveEntity::highlightSources(bool on) {
  for (RevolvePreviewItem* item : m_items) {
    if (!item || !item->profile) continue;
    if (item->profileInDatabase) {
      if (on)
        item->profile->highlight();
      else
        item->profile->unhighlight();
      continue;
    }
    // The stand-in highlights whole entities only.
    OdDbEntity* owner = nullptr;
    if (oddbOpenOdDbEntity(owner, item->id, OdDb::kForWrite) != eOk) continue;
    if (on)
      owner->highlight();
    else
      owner->unhighlight();
    owner->close();
  }
}

bool CKvRevolveEntity::axisAndProfilePoint(const OdGePoint3d& jigAxisPoint, const OdGeVector3d& axisDir,
                                           OdGePoint3d& axisPoint, OdGePoint3d& profilePoint) const {
  // The last item alone decides where the angle is measured from, the same item whose solid
  // follows the drag.
  if (m_items.isEmpty() || !m_items.last() || !m_items.last()->profile) return false;
  const RevolvePreviewItem* item = m_items.last();
  OdDbSweepOptions sweep;
  OdDb::Planarity planarity;
  OdGeVector3d normal;
  bool closed = false;
  double length = 0.0;
  if (sweep.checkSweepCurve(item->profile, planarity, profilePoint, normal, closed, length, false) != eOk)
    return false;
  // The point of the axis nearest the profile.
  const OdGeVector3d unit = axisDir.normal();
  // Projects the profile point onto the axis. With an axis through the origin along Z and a
  // profile point (3, 0, 5), the dot product is 5 and the axis point (0, 0, 5).
  axisPoint = jigAxisPoint + unit * ((profilePoint - jigAxisPoint).dotProduct(unit));
  return true;
}

// Draws either the revolved results or the turned profile copies, as m_showResults says. Returning
// true tells the host that no viewport-dependent drawing is needed.
bool CKvRevolveEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw) return true;
  if (m_showResults) {
    for (RevolvePreviewItem* item : m_items)
      if (item && item->result) worldDraw->geometry().draw(item->result);
  } else {
    for (OdDbEntity* copy : m_copies)
      if (copy) worldDraw->geometry().draw(copy);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The jig.

RevolveJig::~RevolveJig() { delete m_preview; }

// The preview is allocated here and freed by the destructor. The items are only pointed to, so
// they must live until the drag is over. The saved UCS is set again at the end whatever the
// prompts returned.
KvEdJig::DragStatus RevolveJig::startDrag(const OdArray<RevolvePreviewItem*>& items, const OdGePoint3d& axisPoint,
                                          const OdGeVector3d& axisDir) {
  m_axisPoint = axisPoint;
  m_axisDir = axisDir;
  m_preview = new CKvRevolveEntity;
  kvedGetCurrentUCS(m_savedUcs);
  m_preview->setItems(items);
  const DragStatus status = promptRevolveAngle(false);
  kvedSetCurrentUCS(m_savedUcs);
  return status;
}

// Entered first from startDrag and again from promptStartAngle, so it resets the whole preview
// state each time. After a start angle, Reverse is no longer offered.
KvEdJig::DragStatus RevolveJig::promptRevolveAngle(bool afterStartAngle) {
  if (!m_preview) return kCancel;
  m_preview->m_showResults = true;
  m_preview->m_ready = false;
  // The start angle may have changed since the last build, so no earlier result can be kept.
  for (RevolvePreviewItem* item : m_preview->m_items)
    if (item) item->dirty = true;
  m_revolveAngle = kRevolveFullTurn;
  m_preview->rebuildResults(m_axisPoint, m_axisDir, m_startAngle, m_revolveAngle, true);
  // Hidden while the results are drawn. Each way out of this method shows the profiles again.
  m_preview->setSourcesVisible(false);
  // The code must go back to resumeOrthoOrSnap. Branches that return it early put 0 in its place,
  // so the call at the end does not hand the same code back twice.
  int orthoCode = CJwThrDimenComnFun::closeOrthoOrSnap();
  m_stage = 0;

  OdGeMatrix3d before;
  kvedGetCurrentUCS(before);
  OdGeMatrix3d aligned;
  m_ucsAligned = alignUcsToAxis(aligned, m_angleBase);
  // Without a turned UCS the angle is measured about the axis point as given, not about the one
  // nearest the profile.
  if (!m_ucsAligned) m_angleBase = m_axisPoint;

  DragStatus status = kCancel;
  for (bool asking = true; asking;) {
    short associativity = 0;
    jwutads::getVar(L"SURFACEASSOCIATIVITY", associativity, true);
    const revolvetext::Text* keywords;
    const revolvetext::Text* prompt;
    if (associativity == 1) {
      keywords = afterStartAngle ? &revolvetext::kStartExpressionKeywords
                                 : &revolvetext::kStartReverseExpressionKeywords;
      prompt = afterStartAngle ? &revolvetext::kAngleStartExpression : &revolvetext::kAngleStartReverseExpression;
    } else {
      keywords = afterStartAngle ? &revolvetext::kStartKeywords : &revolvetext::kStartReverseKeywords;
      prompt = afterStartAngle ? &revolvetext::kAngleStart : &revolvetext::kAngleStartReverse;
    }
    ResText keywordText(keywords->id, keywords->builtIn);
    m_keywords = keywordText.loadKeyword();
    ResText promptText(prompt->id, prompt->builtIn);
    setDispPrompt(L"%s", promptText.load());
    status = drag();
    // EXpression is the second word of the list without Reverse, so it arrives as kKW2. Renumbered
    // here, it reaches the expression case instead of reversing the axis.
    if (associativity == 1 && afterStartAngle && status == kKW2) status = kKW3;
    switch (status) {
      case kNormal: {
        double angle = 0.0;
        // Typed text wins over the cursor. With no readable text, m_revolveAngle keeps what
        // sampler last stored.
        if (readAngleInput(true, false, 0.0, angle)) m_revolveAngle = angle;
        asking = false;
        break;
      }
      case kNull:
        m_revolveAngle = kRevolveFullTurn;
        asking = false;
        break;
      // Text that reads as an angle is taken as the answer even though the first keyword was
      // reported; otherwise the start angle is asked.
      case kKW1: {
        double angle = 0.0;
        if (readAngleInput(true, false, 0.0, angle)) {
          m_revolveAngle = angle;
          status = kNormal;
        } else {
          m_preview->setSourcesVisible(true);
          CJwThrDimenComnFun::resumeOrthoOrSnap(orthoCode);
          // This runs the second revolve angle prompt as well, so its status is final and the loop
          // ends.
          status = promptStartAngle();
          orthoCode = 0;
        }
        asking = false;
        break;
      }
      // The loop goes on, so the same prompt returns with the axis turned round.
      case kKW2:
        reverseAxis();
        break;
      case kKW3: {
        m_preview->setSourcesVisible(true);
        CJwThrDimenComnFun::resumeOrthoOrSnap(orthoCode);
        OdGeMatrix3d current;
        kvedGetCurrentUCS(current);
        // The expression is entered in the UCS that was current before the jig began. On kNull,
        // evaluateAngleExpression has already aligned the UCS to the axis again, and the question
        // is repeated.
        if (!rvSameUcs(current, m_savedUcs)) kvedSetCurrentUCS(m_savedUcs);
        status = evaluateAngleExpression();
        if (status == kNull) {
          m_preview->setSourcesVisible(false);
          orthoCode = CJwThrDimenComnFun::closeOrthoOrSnap();
          break;
        }
        orthoCode = 0;
        asking = false;
        break;
      }
      default:
        asking = false;
        break;
    }
  }
  OdGeMatrix3d current;
  kvedGetCurrentUCS(current);
  if (!rvSameUcs(current, before)) kvedSetCurrentUCS(before);
  m_preview->setSourcesVisible(true);
  CJwThrDimenComnFun::resumeOrthoOrSnap(orthoCode);
  return status;
}

// Shows the profile copies turning about the axis instead of the results. Any status other than a
// value or Enter goes straight back to the caller without a further prompt.
KvEdJig::DragStatus RevolveJig::promptStartAngle() {
  if (!m_preview) return kCancel;
  const int orthoCode = CJwThrDimenComnFun::closeOrthoOrSnap();
  m_preview->m_showResults = false;
  m_preview->highlightSources(true);
  m_keywords.Empty();
  m_stage = 1;
  OdGeMatrix3d before;
  kvedGetCurrentUCS(before);
  OdGeMatrix3d aligned;
  OdGePoint3d base;
  m_ucsAligned = alignUcsToAxis(aligned, base);

  ResText prompt(revolvetext::kStartAngle.id, revolvetext::kStartAngle.builtIn);
  setDispPrompt(L"%s", prompt.load());
  const DragStatus status = drag();
  OdGeMatrix3d current;
  kvedGetCurrentUCS(current);
  // Put back before promptRevolveAngle is called, because that method records the UCS it finds as
  // the one to restore.
  if (!rvSameUcs(current, before)) kvedSetCurrentUCS(before);
  if (status == kNormal || status == kNull) {
    double angle = 0.0;
    if (status == kNull)
      m_startAngle = 0.0;
    else if (readAngleInput(true, true, 0.0, angle))
      m_startAngle = angle;
    // Ortho and snap are resumed first, since the next prompt closes them again under a code of
    // its own.
    CJwThrDimenComnFun::resumeOrthoOrSnap(orthoCode);
    m_preview->highlightSources(false);
    return promptRevolveAngle(true);
  }
  CJwThrDimenComnFun::resumeOrthoOrSnap(orthoCode);
  m_preview->highlightSources(false);
  return status;
}

// Returns kNormal with m_revolveAngle set, kNull when the question should be asked again, and
// kCancel when the calculation or the reading of its value fails.
KvEdJig::DragStatus RevolveJig::evaluateAngleExpression() {
  if (!m_preview) return kCancel;
  double value = 0.0;
  const int status = CJwThrDimenComnFun::calExpress(value);
  if (status == RTNONE || status == RTCAN) {
    m_preview->setSourcesVisible(false);
    OdGeMatrix3d ucs;
    OdGePoint3d base;
    alignUcsToAxis(ucs, base);
    return kNull;
  }
  if (status != RTNORM) return kCancel;
  // The value is read as an angle in the current units, from east.
  wchar_t text[2049] = {};
  // Written as a plain decimal and parsed as an angle, the number takes on the drawing's angle
  // units: with degrees, 90 reads back as pi / 2.
  kvdbRToS(value, 2, -1, text, 2049);
  short angdir = 0;
  double angbase = 0.0;
  jwutads::getVar(L"ANGBASE", angbase, true);
  jwutads::getVar(L"ANGDIR", angdir, true);
  jwutads::setVar(L"ANGBASE", 0.0, true);
  jwutads::setVar(L"ANGDIR", static_cast<short>(0), true);
  double radians = 0.0;
  const int read = kvdbRawAngToF(text, -1, &radians);
  // Both variables are put back before the outcome is tested, so that a failed reading does not
  // leave them at 0.
  jwutads::setVar(L"ANGBASE", angbase, true);
  jwutads::setVar(L"ANGDIR", angdir, true);
  if (read != RTNORM) return kCancel;
  double angle = 0.0;
  // Passes the value through the same limits as typed input: zero or more than a full turn becomes
  // a full turn.
  readAngleInput(false, false, radians, angle);
  m_revolveAngle = angle;
  return kNormal;
}

// Negating the axis flips the UCS Z and, as the cross product of Z and X, also Y, while X still
// points at the profile. A cursor position that read 90 degrees then reads 270.
void RevolveJig::reverseAxis() {
  m_reversed = !m_reversed;
  m_axisDir = -m_axisDir;
  OdGeMatrix3d ucs;
  OdGePoint3d base;
  alignUcsToAxis(ucs, base);
}

// Makes the axis the UCS Z and points X at the profile, so that angle 0 lies on the profile.
// basePoint is set in either case; on false the UCS is unchanged and ucs holds the current one.
bool RevolveJig::alignUcsToAxis(OdGeMatrix3d& ucs, OdGePoint3d& basePoint) {
  kvedGetCurrentUCS(ucs);
  OdGePoint3d axisPoint, profilePoint;
  if (!m_preview || !m_preview->axisAndProfilePoint(m_axisPoint, m_axisDir, axisPoint, profilePoint)) {
    axisPoint = m_axisPoint;
    profilePoint = m_axisPoint;
  }
  basePoint = axisPoint;
  OdGeVector3d viewDir;
  if (jwutads::getVar(L"VIEWDIR", viewDir, true) == RTNORM) {
    double ucsDir[3] = {viewDir.x, viewDir.y, viewDir.z}, wcsDir[3] = {0, 0, 0};
    // The last argument marks a direction, so the UCS origin is not added to it.
    kvdbUcs2Wcs(ucsDir, wcsDir, true);
    const OdGeVector3d wcsView(wcsDir[0], wcsDir[1], wcsDir[2]);
    // An axis in the view plane: the angle is the host's in the current UCS.
    if (wcsView.isPerpendicularTo(m_axisDir)) return false;
  }
  OdGeVector3d x = profilePoint - axisPoint;
  // A profile point on the axis, or the fallback above where both points coincide, gives no
  // direction; any perpendicular then serves as X.
  if (x.isZeroLength()) x = m_axisDir.perpVector();
  x.normalize();
  const OdGeVector3d z = m_axisDir.normal();
  const OdGeVector3d y = z.crossProduct(x);
  OdGeMatrix3d turned;
  turned.setCoordSystem(axisPoint, x, y, z);
  OdGeMatrix3d current;
  kvedGetCurrentUCS(current);
  if (!rvSameUcs(current, turned)) kvedSetCurrentUCS(turned);
  ucs = turned;
  return true;
}

// On false, angle is untouched and the caller keeps its own value. keepOutOfRange is for the start
// angle: 400 degrees stands there, while as a revolve angle it becomes a full turn.
bool RevolveJig::readAngleInput(bool fromText, bool keepOutOfRange, double value, double& angle) {
  double b = value;
  if (fromText) {
    wchar_t text[2049] = {};
    acquireString(text, 2049);
    if (text[0] == 0 || text[0] == L' ' || text[0] == L'\n') return false;
    // How far to turn, as typed: neither ANGBASE nor ANGDIR has a say, as
    // with an expression (a typed 90 turned 180 degrees under ANGBASE 90).
    if (kvdbAngToF(text, -1, &b) != RTNORM) return false;
  }
  if (b < -kRevolveFullTurn - 1e-20 || b > kRevolveFullTurn + 1e-20) {
    if (!keepOutOfRange) b = kRevolveFullTurn;
  } else {
    // An angle of practically nothing becomes a full turn with its sign kept: 0 or 0.000005
    // degrees gives 360, and -0.000005 gives -360.
    const double degrees = b * kRevolveDegreesPerRadian;
    if (degrees >= -1e-20 && degrees <= 1.0000000000000011e-05)
      b = kRevolveFullTurn;
    else if (degrees >= -1e-5 && degrees < -1e-20)
      b = -kRevolveFullTurn;
  }
  angle = b;
  return true;
}

// Turns the cursor into an angle for the current stage. kNoChange for a difference below 1e-10
// reports that there is nothing new to show.
KvEdJig::DragStatus RevolveJig::sampler() {
  if (!m_preview) return kCancel;
  setKeywordList(m_keywords.IsEmpty() ? nullptr : static_cast<const wchar_t*>(m_keywords));
  setUserInputControls(UserInputControls(0x8003));
  double x = 0.0;
  const DragStatus status = acquireAngle(x, m_angleBase);
  if (status != kNormal) return status;
  if (std::fabs(x) <= 1.0000000009999999e-11) x = kRevolveFullTurn;
  double fromProfile = 0.0;
  // Only in the turned UCS does the X axis point at the profile, so only there is ANGBASE added
  // back.
  if (m_ucsAligned && pickedFromProfile(x, fromProfile))
    x = fromProfile <= 1.0000000009999999e-11 ? kRevolveFullTurn : fromProfile;
  if (m_stage == 0) {
    if (std::fabs(m_revolveAngle - x) < 1e-10) return kNoChange;
    m_revolveAngle = x;
    if (m_ucsAligned) {
      // The pick is measured from the profile, but the revolve begins at the start angle. In
      // degrees, with a start of 30, a pick at 120 gives 90, and a pick at 10 gives -20 and then
      // 340.
      m_revolveAngle = x - m_startAngle;
      if (m_revolveAngle < -1e-20) m_revolveAngle += kRevolveFullTurn;
    }
    return kNormal;
  }
  if (std::fabs(m_startAngle - x) < 1e-10) return kNoChange;
  m_startAngle = x;
  return kNormal;
}

bool RevolveJig::update() {
  if (!m_preview) return true;
  if (m_stage == 0) {
    m_preview->rebuildResults(m_axisPoint, m_axisDir, m_startAngle, m_revolveAngle, false);
    return true;
  }
  OdGeMatrix3d turn;
  turn.setToRotation(m_startAngle, m_axisDir, m_angleBase);
  for (OdDbEntity* copy : m_preview->m_copies) {
    if (!copy) continue;
    // The previous turn is undone first, so turns do not add up: after 30 and then 45 degrees a
    // copy stands at 45, not 75.
    copy->transformBy(m_preview->m_rotation);
    copy->transformBy(turn);
  }
  // Stored after the loop, since every copy has to undo the same earlier turn.
  m_preview->m_rotation = turn.inverse();
  return true;
}

// Enter (kNull) counts as success and means the full turn. On RTERROR the three outputs are left
// as they were.
int runRevolveJig(const OdArray<RevolvePreviewItem*>& items, const OdGePoint3d& axisPoint,
                  const OdGeVector3d& axisDirIn, double& startAngle, double& revolveAngle, OdGeVector3d& axisDir) {
  RevolveJig jig;
  const KvEdJig::DragStatus status = jig.startDrag(items, axisPoint, axisDirIn);
  if (status != KvEdJig::kNormal && status != KvEdJig::kNull) return RTERROR;
  startAngle = jig.startAngle();
  revolveAngle = jig.revolveAngle();
  axisDir = jig.axisDirection();
  return RTNORM;
}
