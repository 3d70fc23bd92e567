/*
 * Reads the variables that govern surface creation and decides from them, once the new objects
 * exist, which defining objects go and which curves pass on their draw order. readSystemVariables
 * has to run first, because the decisions work on the values and group flags it stores.
 * decideDeletion settles the first group before the second, since an answer given by the user for
 * the first also covers the second. That answer is kept in the session store and becomes the
 * default of the next question.
 */
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <sculptor/frame/surfaces/SurfaceTexts.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/DrawOrderInherit.h>
#include <host/Editor.h>
#include <drawing/DbCurve.h>
#include <drawing/RxClass.h>
#include <win32/Format.h>

#include <cstdlib>
#include <cwchar>
#include <string>

const wchar_t* const kDeleteOptionKey = L"EDITCMD_DeleteOpt";

namespace {

constexpr int kRememberWhileHostRuns = 1;
// The host's draw-order inheritance for curves that defined new objects.
constexpr int kDefiningCurvesCommand = 2;

}  // namespace

int SurfaceCreateSettings::readSystemVariables(bool hasPrimary, bool hasSecondary,
                                               bool readAssociativity) {
  m_hasPrimary = hasPrimary;
  m_hasSecondary = hasSecondary;
  int status = jwutads::getVar(L"DELOBJ", m_delObj, true);
  if (status != RTNORM) return status;
  // Left unread, the associativity keeps its value, 0 in a fresh object, and the decisions below
  // take the new objects as not associated.
  if (readAssociativity) {
    status = jwutads::getVar(L"SURFACEASSOCIATIVITY", m_surfaceAssociativity, true);
    if (status != RTNORM) return status;
  }
  return jwutads::getVar(L"SURFACEMODELINGMODE", m_surfaceModelingMode, true);
}

void SurfaceCreateSettings::inheritDrawOrder(const OdArray<OdDbObjectId>& ids) const {
  if (m_surfaceAssociativity != 1 || !m_hasSecondary || m_surfaceModelingMode == 1) return;
  OdArray<OdDbObjectId> curves;
  for (const OdDbObjectId& id : ids) {
    OdRxClass* rxClass = id.objectClass();
    if (rxClass && rxClass->isDerivedFrom(OdDbCurve::desc())) curves.append(id);
  }
  kvedDrawOrderInherit(OdDbObjectId(), curves, kDefiningCurvesCommand);
}

int SurfaceCreateSettings::decideGroup(bool primary, bool& answer, bool& asked) {
  answer = false;
  if (m_delObj == 0) return RTNORM;
  // A negative value means ask. Where asking is ruled out, the sign is dropped in the member
  // itself, so -2 becomes 2 and the second group is decided without a question as well.
  if (m_delObj < 0 && (m_noPrompt || jwutads::isCalledLispOrArx()))
    m_delObj = static_cast<short>(-m_delObj);
  if (!primary && (m_surfaceAssociativity == 1 || std::abs(m_delObj) == 3)) return RTNORM;
  if (m_delObj < 0) {
    asked = true;
    return askDeleteDefiningObjects(answer);
  }
  answer = m_delObj > 0;
  return RTNORM;
}

int SurfaceCreateSettings::decideDeletion(bool& deletePrimary, bool& deleteSecondary,
                                          bool& deleteOthers) {
  deletePrimary = deleteSecondary = deleteOthers = false;
  if (m_delObj == 0 || (!m_hasPrimary && !m_hasSecondary)) return RTNORM;
  bool asked = false;
  if (m_hasPrimary && decideGroup(true, deletePrimary, asked) == RTCAN) return RTCAN;
  if (m_hasSecondary) {
    // asked is set just where m_delObj is still negative, so testing against -3 alone is enough
    // here.
    if (asked) {
      // One question for both groups.
      deleteSecondary = m_delObj != -3 && m_surfaceAssociativity == 0 && deletePrimary;
    } else if (decideGroup(false, deleteSecondary, asked) == RTCAN) {
      return RTCAN;
    }
  }
  if (m_hasPrimary && m_hasSecondary) {
    if (m_surfaceAssociativity == 1) return RTNORM;
    deleteOthers = deletePrimary || deleteSecondary;
  } else {
    deleteOthers = m_hasPrimary ? deletePrimary : deleteSecondary;
  }
  // With both groups present and no associativity, 2 erases both groups and the others, 3 spares
  // the second group, and 1 erases both groups but has the others cleared here.
  if (std::abs(m_delObj) == 1) deleteOthers = false;
  return RTNORM;
}

int askDeleteDefiningObjects(bool& answer) {
  answer = false;
  bool defaultYes = true;
  if (KvGlobalVarManager* store = KvGlobalVarManager::instancePtr()) {
    short remembered = 1;
    if (store->get(kDeleteOptionKey, remembered) == 0 && remembered == 0) defaultYes = false;
  }

  ResText format(surfacetext::kDeleteDefiningObjects.id, surfacetext::kDeleteDefiningObjects.builtIn);
  ResText defaultText(defaultYes ? surfacetext::kYes.id : surfacetext::kNo.id,
                      defaultYes ? surfacetext::kYes.builtIn : surfacetext::kNo.builtIn);
  const std::wstring prompt = zarnFormat(format.load(), defaultText.load());

  ResText keywords(surfacetext::kYesNoKeywords.id, surfacetext::kYesNoKeywords.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t reply[256] = {};
  int status = kvedGetKword(prompt.c_str(), reply, sizeof reply / sizeof *reply);
  if (status == RTNONE) {
    // Enter takes the default. The reply becomes the English keyword that the comparison below
    // expects, while the prompt shows the localized text.
    std::wcscpy(reply, defaultYes ? L"Yes" : L"No");
  } else if (status == RTCAN) {
    return RTCAN;
  } else if (status != RTNORM) {
    // answer is still false and nothing is stored, so a failed prompt does not alter the next
    // default.
    return RTNORM;
  }

  answer = std::wcscmp(reply, L"Yes") == 0;
  if (KvGlobalVarManager* store = KvGlobalVarManager::instance()) {
    store->reg(kRememberWhileHostRuns, kDeleteOptionKey);
    store->set(kDeleteOptionKey, static_cast<short>(answer ? 1 : 0));
  }
  return RTNORM;
}
