/*
 * Switches the control-vertex display of splines and NURBS surfaces on or off. Both commands
 * follow one path: reset clears the shared members, selectObjects obtains a selection set and
 * passes it to collectCvObjects, and applyCvDisplay writes the flag to the ids kept there. Showing
 * works on a preselection or a pick and repeats until something valid is found, while hiding
 * filters the whole drawing once. The counters filled during collection are what the show command
 * reports.
 */
#include <sculptor/mesh/CvVisibilityCommands.h>
#include <sculptor/mesh/CvTexts.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>
#include <drawing/ResBuf.h>

#include <string>

RX_DEFINE_COMMAND_DESC(CKvCvShowCmd)
RX_DEFINE_COMMAND_DESC(CKvCvHideCmd)

using primitives::textOf;

bool isCvObject(const OdDbObject* object) {
  return object && (object->isKindOf(OdDbNurbSurface::desc()) || object->isKindOf(OdDbSpline::desc()));
}

// Must run before each selection: collectCvObjects adds to the ids and counters, so leftovers of
// an earlier round would be counted again.
void CKvVisibleBase::reset() {
  m_ids.clear();
  m_preselected = m_refEditActive = false;
  m_total = m_valid = m_invalid = m_lockedValid = m_locked = m_processed = 0;
}

int CKvVisibleBase::collectCvObjects(const AdsName set) {
  long length = 0;
  if (kvedSSLength(set, &length) != RTNORM)
    return RTERROR;
  m_total = static_cast<int>(length);
  m_refEditActive = jwutads::isRefEditting();
  int status = RTNORM;
  for (long i = 0; i < length; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    OdDbEntity* entity = nullptr;
    // A member that cannot be opened is passed over and counted only in m_total; the loop goes on
    // with the next one.
    if (kvedSSName(set, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk ||
        oddbOpenObject(entity, id, OdDb::kForRead) != eOk) {
      status = RTERROR;
      continue;
    }
    if (!entity)
      return RTERROR;
    status = RTNORM;
    // Locked layers are looked at only for a preselection outside reference editing. Of five
    // preselected objects, two free splines, one locked spline and two free lines give m_valid 2,
    // m_locked 1, m_lockedValid 1 and m_invalid 2; the locked spline is not added to m_ids.
    if (m_preselected && !m_refEditActive && jwutads::isObjLocked(entity, 1) != 0) {
      ++m_locked;
      if (isCvObject(entity))
        ++m_lockedValid;
      else
        ++m_invalid;
    } else if (isCvObject(entity)) {
      entity->unhighlight();
      // An id met twice is kept and counted once, though m_total still includes both.
      if (!m_ids.contains(id)) {
        m_ids.append(id);
        ++m_valid;
      }
    } else {
      ++m_invalid;
      entity->unhighlight();
    }
    entity->close();
  }
  return status;
}

int CKvVisibleBase::applyCvDisplay(const OdArray<OdDbObjectId>& ids, bool show) {
  int opened = 0;
  for (const OdDbObjectId& id : ids) {
    OdDbObject* object = nullptr;
    // An object that refuses to open for write is left as it is and not counted; the others still
    // get the flag.
    if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk || !object)
      continue;
    ++opened;
    if (object->isKindOf(OdDbSpline::desc()))
      static_cast<OdDbSpline*>(object)->setCvFrame(show);
    else if (object->isKindOf(OdDbNurbSurface::desc()))
      setShowCVHull(static_cast<OdDbNurbSurface*>(object), show);
    object->close();
  }
  return opened;
}

int CKvCvShowCmd::selectObjects() {
  int status = RTNONE;
  short pickFirst = 0;
  // With PICKFIRST off, any implied selection is dropped and the user is asked to pick.
  jwutads::getVar(L"PICKFIRST", pickFirst, true);
  if (pickFirst != 0) {
    AdsName implied = {0, 0};
    status = kvedSSGet(L"_I", nullptr, nullptr, nullptr, implied);
    if (status == RTNORM) {
      m_preselected = true;
      status = collectCvObjects(implied);
      // The implied selection is cleared once its members have been read into m_ids.
      kvedSSSetFirst(nullptr, nullptr);
    }
    if (implied[0] || implied[1])
      kvedSSFree(implied);
  } else {
    kvedSSSetFirst(nullptr, nullptr);
    status = RTNONE;
  }
  if (status != RTNORM) {
    // The prompt array points into this string, so it must outlive the kvedSSGet call.
    const std::wstring prompt = textOf(cvtext::kShowSelect);
    const wchar_t* prompts[2] = {prompt.c_str(), prompt.c_str()};
    AdsName picked = {0, 0};
    status = kvedSSGet(L"_:$:U:L:C:P:K", prompts, nullptr, nullptr, picked);
    if (status == RTNORM)
      status = collectCvObjects(picked);
    if (picked[0] || picked[1])
      kvedSSFree(picked);
  }
  return status;
}

void CKvCvShowCmd::report() const {
  auto print = [](const cvtext::Text& text, int number) { kvutPrintf(textOf(text).c_str(), number); };
  // When every preselected object is valid and none is locked, the single line with the valid
  // count says it all.
  if (m_preselected && m_total == m_valid && m_locked == 0) {
    print(cvtext::kShowValid, m_valid);
    return;
  }
  if (m_preselected && m_total > 0)
    print(cvtext::kShowFound, m_total);
  if (m_preselected) {
    print(cvtext::kShowInvalidCount, m_invalid);
  } else if (m_total == 1 && m_invalid == 1) {
    kvutPrintf(L"%s", textOf(cvtext::kShowInvalidType).c_str());
  } else if (m_invalid > 0) {
    print(cvtext::kShowNotSelected, m_invalid);
  }
  if (m_preselected)
    print(cvtext::kShowLocked, m_lockedValid);
  if (m_valid > 0)
    print(cvtext::kShowValid, m_valid);
}

int CKvCvShowCmd::execute() {
  for (;;) {
    reset();
    const int status = selectObjects();
    // An error starts a new round with cleared counters. So does a round without a valid object,
    // after its report; otherwise only a cancel ends the loop.
    if (status == RTERROR)
      continue;
    if (status == RTCAN)
      return RTCAN;
    m_processed = applyCvDisplay(m_ids, true);
    report();
    if (m_valid != 0)
      return RTNORM;
  }
}

int CKvCvHideCmd::selectObjects() {
  // The filter compares type names, not class derivation, so helices need their own entry although
  // isCvObject accepts them as splines. The -4 entries must stay paired around the alternatives.
  resbuf* filter = odutBuildList(-4, L"<OR", RTDXF0, L"SPLINE", RTDXF0, L"HELIX", RTDXF0, L"NURBSURFACE", -4,
                                 L"OR>", RTNONE);
  AdsName all = {0, 0};
  int status = kvedSSGet(L"A", nullptr, nullptr, filter, all);
  // m_preselected is still false from reset, so collectCvObjects does not set aside members on
  // locked layers.
  if (status == RTNORM)
    status = collectCvObjects(all);
  odutRelRb(filter);
  kvedSSSetFirst(nullptr, nullptr);
  if (all[0] || all[1])
    kvedSSFree(all);
  return status;
}

int CKvCvHideCmd::execute() {
  reset();
  const int status = selectObjects();
  if (status != RTNORM)
    return status;
  m_processed = applyCvDisplay(m_ids, false);
  return RTNORM;
}
