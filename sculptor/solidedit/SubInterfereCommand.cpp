/*
 * Checks solids and similar objects for overlap from the command line and reviews the overlapping
 * pairs with the user. Control runs in one direction: the selected ids go to the checker, the
 * checker adds its interference objects to the drawing, and the review then keeps or erases them.
 * The checker member carries counts and pairs between these steps, so the check has to succeed
 * before anything is added or shown. Two review choices outlive the command in the registry, read
 * at construction and written at destruction.
 */
#include <sculptor/solidedit/SubInterfereCommand.h>

#include <sculptor/solidedit/InterfereSupport.h>
#include <sculptor/solidedit/InterfereTexts.h>
#include <sculptor/solidedit/UnlockedLayers.h>

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/Spaces.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/ViewportStyles.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>

using namespace interferetext;

RX_DEFINE_COMMAND_DESC(CKvSubInterfereCmd)

const wchar_t* const CKvSubInterfereCmd::kSettingsKey = L"Dialogs\\Tessarix.Interfere.InterfereApplication";

namespace {

constexpr const wchar_t* kHighlightValue = L"HighlightInterferingPairs";
constexpr const wchar_t* kZoomValue = L"ZoomToInterferingPairs";
using interference::currentDatabase;
using interference::kNonUniformWarned;

// The settings subkey below the current profile's key; false when it cannot be opened.
bool openSettingsKey(CKvEdRegistry& settings) {
  // The profile key is needed only to reach the subkey, so it stays local and the caller receives
  // just the opened subkey.
  CKvEdRegistry profile;
  return CKvEdRegistry::GetCurrentProfileKey(profile) == 0 &&
         profile.openSubKey(CKvSubInterfereCmd::kSettingsKey, settings) == 0;
}

// The visual style of that name in the current drawing; null when any step fails.
OdDbObjectId visualStyleNamed(const wchar_t* name) {
  // The lookup goes from the named objects dictionary to the visual style dictionary to the entry.
  // Each dictionary is closed before the next step, so no return path leaves one open.
  OdDbDatabase* database = currentDatabase();
  if (!database) return OdDbObjectId();
  OdDbDictionary* named = nullptr;
  if (oddbOpenObject(named, database->getNamedObjectsDictionaryId(), OdDb::kForRead) != eOk)
    return OdDbObjectId();
  const OdDbObjectId stylesId = named->getAt(L"ACAD_VISUALSTYLE");
  named->close();
  OdDbDictionary* styles = nullptr;
  if (oddbOpenObject(styles, stylesId, OdDb::kForRead) != eOk)
    return OdDbObjectId();
  const OdDbObjectId id = styles->getAt(name);
  styles->close();
  return id;
}

// The style the current viewport shows; false when it cannot be opened.
bool interfereViewportStyle(OdDbObjectId& style) {
  OdDbDatabase* database = currentDatabase();
  if (!database) return false;
  // With tilemode on, the model tab is current and its viewport is a table record. In a layout the
  // viewport is an entity, so the style has to be read from a different class.
  if (database->tilemode()) {
    OdDbViewportTableRecord* record = jwutads::openCurViewPortTableRecord(OdDb::kForRead);
    if (!record) return false;
    style = record->visualStyle();
    record->close();
    return true;
  }
  OdDbViewport* viewport = jwutads::openCurViewPort(OdDb::kForRead);
  if (!viewport) return false;
  style = viewport->visualStyle();
  viewport->close();
  return true;
}

void resetNonUniformWarning() {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  values->reg(2, kNonUniformWarned);
  values->set(kNonUniformWarned, static_cast<short>(0));
}

// A Yes/No question; RTNORM with yes set for "Yes", RTNONE for Enter.
int askYesNo(const interferetext::Text& prompt, bool& yes) {
  // Enter and "No" both come back as RTNORM with yes false. Any other status, such as a cancel, is
  // returned as it is and leaves yes untouched, so the caller's earlier value stands.
  ResText keywords(kYesNoKeywords.id, kYesNoKeywords.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  wchar_t answer[256] = {};
  ResText text(prompt.id, prompt.builtIn);
  const int status = kvedGetKword(text.load(), answer, 256);
  if (status != RTNORM && status != RTNONE)
    return status;
  yes = status == RTNORM && std::wstring(answer) == L"Yes";
  return RTNORM;
}

}  // namespace

// If the key cannot be opened, both choices keep their in-class default of true; if only a value
// is missing, the fallback of 1 gives the same result.
CKvSubInterfereCmd::CKvSubInterfereCmd() {
  resetNonUniformWarning();
  CKvEdRegistry settings;
  if (openSettingsKey(settings)) {
    m_highlightPairs = settings.GetValueB(kHighlightValue, 1) != 0;
    m_zoomPairsDefault = settings.GetValueB(kZoomValue, 1) != 0;
  }
}

CKvSubInterfereCmd::~CKvSubInterfereCmd() {
  CKvEdRegistry settings;
  if (openSettingsKey(settings)) {
    settings.SetValueB(kHighlightValue, m_highlightPairs ? 1 : 0);
    settings.SetValueB(kZoomValue, m_zoomPairsDefault ? 1 : 0);
  }
  {
    // A copy lies on its source's layer, which may be locked.
    interference::UnlockedLayers layers(interference::layersOf(m_nestedCopies));
    // A copy that cannot be opened for write is skipped, so one failure does not keep the
    // remaining copies in the drawing.
    for (const OdDbObjectId& id : m_nestedCopies) {
      OdDbObject* copy = nullptr;
      if (oddbOpenObject(copy, id, OdDb::kForWrite) != eOk) continue;
      copy->erase();
      copy->close();
    }
  }
  m_nestedCopies.clear();
}

// Called by execute before the selection, and virtual, so a derived command can put its own texts
// in place. Index 0 belongs to the first set and index 1 to the second.
void CKvSubInterfereCmd::setupPrompts() {
  m_prompts[0] = ResText(kFirstSet.id, kFirstSet.builtIn).load();
  m_prompts[1] = ResText(kSecondSet.id, kSecondSet.builtIn).load();
  m_keywordLists[0] = kFirstSetKeywords;
  m_keywordLists[1] = kSecondSetKeywords;
}

void CKvSubInterfereCmd::switchViewportStyle(const wchar_t* name) {
  // CMDECHO is switched off around the change and then put back. The starting value of 1 is what
  // gets restored if the variable cannot be read. A style that is not found skips the change but
  // not the restore, so there must be no return in between.
  short echo = 1;
  jwutads::getVar(L"CMDECHO", echo, true);
  jwutads::setVar(L"CMDECHO", static_cast<short>(0), true);
  const OdDbObjectId style = visualStyleNamed(name);
  if (!style.isNull())
    kvdbSetViewportVisualStyle(style);
  jwutads::setVar(L"CMDECHO", echo, true);
}

int CKvSubInterfereCmd::execute() {
  // Both styles are loaded before the selection and written back after the review only if
  // m_settingsChanged is set. A return before that point leaves the drawing's own values alone.
  if (OdDbDatabase* database = currentDatabase()) {
    m_viewportStyle = database->interfereVpVisStyle();
    m_objectStyle = database->interfereObjVisStyle();
  }
  setupPrompts();
  int status = selectSets();
  if (status != RTNORM)
    return status;
  status = runCheck();
  if (status != RTNORM)
    return status;

  // The viewport shows the check in wireframe when it shows 2D wireframe.
  // A drawing without that style (one another program wrote) or a viewport
  // that cannot be read is shown as it is: the check is reviewed all the
  // same, where it used to end without a word.
  OdDbObjectId shown;
  const OdDbObjectId wireframe2d = visualStyleNamed(L"2dWireframe");
  // The null test matters: without it, a viewport with a null style in a drawing lacking
  // 2dWireframe would compare equal and count as switched. Every exit below has to undo the switch
  // when this is true.
  const bool switched = interfereViewportStyle(shown) && !wireframe2d.isNull() && shown == wireframe2d;
  if (switched)
    switchViewportStyle(L"Wireframe");

  OdArray<OdDbObjectId> added;
  if (!m_checker.addInterferenceObjects(added)) {
    if (switched)
      switchViewportStyle(L"2dWireframe");
    return RTERROR;
  }
  OdArray<OdDbObjectId> checked = m_firstSet;
  checked.append(m_secondSet);
  CKvInterferenceChecker::zoomToObjects(checked);

  // The status is dropped on purpose: a cancelled review must still restore the viewport style and
  // store changed settings.
  presentResults();

  if (switched)
    switchViewportStyle(L"2dWireframe");
  if (m_settingsChanged) {
    if (OdDbDatabase* database = currentDatabase()) {
      database->setInterfereVpVisStyle(m_viewportStyle);
      database->setInterfereObjVisStyle(m_objectStyle);
    }
  }
  return RTNORM;
}

int CKvSubInterfereCmd::presentResults() {
  const std::pair<int, int> counts = m_checker.countInterferingObjects();
  kvutPrintf(L"\n");
  // runCheck leaves comparedSecond at 0 when the first set was checked against itself, and that
  // selects the wording. Four objects without a second set are reported as 4 compared with each
  // other.
  if (m_checker.comparedSecond != 0) {
    ResText text(kComparingSets.id, kComparingSets.builtIn);
    kvutPrintf(text.load(), m_checker.comparedFirst, m_checker.comparedSecond);
  } else {
    ResText text(kComparingEachOther.id, kComparingEachOther.builtIn);
    kvutPrintf(text.load(), m_checker.comparedFirst);
  }
  const int pairs = static_cast<int>(m_checker.pairs().size());
  kvutPrintf(ResText(kInterferingFirst.id, kInterferingFirst.builtIn).load(), counts.first);
  kvutPrintf(ResText(kInterferingSecond.id, kInterferingSecond.builtIn).load(), counts.second);
  kvutPrintf(ResText(kInterferingPairs.id, kInterferingPairs.builtIn).load(), pairs);

  // A cancel here leaves m_createObjects as it was, initially false, so the interference objects
  // are erased below.
  int status = askYesNo(kKeepObjects, m_createObjects);
  // A single pair leaves nothing to step through, so the zoom question and the loop need at least
  // two.
  if (status == RTNORM && pairs >= 2) {
    status = askYesNo(kZoomToPairs, m_zoomToPairs);
    // Stepping shows the pair itself, as the remembered choice says.
    m_checker.highlightPairs = m_highlightPairs;
    while (status == RTNORM) {
      ResText keywords(kNextExitKeywords.id, kNextExitKeywords.builtIn);
      // The keyword list applies to the next input call only, so it is set again on each round.
      kvedInitGet(0, keywords.loadKeyword());
      wchar_t answer[256] = {};
      ResText prompt(kNextOrExit.id, kNextOrExit.builtIn);
      status = kvedGetKword(prompt.load(), answer, 256);
      if (status != RTNORM && status != RTNONE)
        break;
      // Enter counts as Next. Its RTNONE is turned into RTNORM because the loop runs on only with
      // that status; pressing Enter twice therefore calls stepPair twice. Exit leaves by the break
      // below.
      if (status == RTNONE || std::wstring(answer) == L"Next") {
        status = RTNORM;
        m_checker.stepPair(1, m_zoomToPairs);
        continue;
      }
      break;
    }
    // Reached by Exit and by a cancel alike, so no pair stays highlighted after the review.
    m_checker.clearHighlight();
  }
  if (!m_createObjects)
    m_checker.eraseInterferenceObjects();
  return status == RTNORM || status == RTNONE ? RTNORM : status;
}

// Expands the sets to learn how many objects take part, then hands the original id arrays to the
// checker. Each failure prints its message and returns RTCAN, which ends execute before the
// drawing or the view is touched.
int CKvSubInterfereCmd::runCheck() {
  auto fail = [](const interferetext::Text& message) {
    kvutPrintf(L"%s", ResText(message.id, message.builtIn).load());
    return RTCAN;
  };
  std::vector<CKvInterferenceChecker::Record> records;
  int checked = 3;
  if (m_firstSet.isEmpty())
    return fail(kNoInterference);
  if (m_secondSet.isEmpty()) {
    if (CKvInterferenceChecker::expandSet(m_firstSet, false, records) != eOk)
      return fail(kNoInterference);
    // One object has nothing to be compared with, so it gets its own message instead of the
    // general one.
    if (records.size() == 1)
      return fail(kOnlyOneObject);
    if (records.empty())
      return fail(kNoInterference);
    m_checker.comparedFirst = static_cast<int>(records.size());
    m_checker.comparedSecond = 0;
    checked = m_checker.checkSetAgainstItself(m_firstSet);
  } else {
    if (CKvInterferenceChecker::expandSet(m_firstSet, false, records) != eOk || records.empty())
      return fail(kNoInterference);
    // The count is taken now because records is filled again for the second set. It counts
    // expanded records, not selected ids.
    m_checker.comparedFirst = static_cast<int>(records.size());
    if (CKvInterferenceChecker::expandSet(m_secondSet, false, records) != eOk || records.empty())
      return fail(kNoInterference);
    m_checker.comparedSecond = static_cast<int>(records.size());
    checked = m_checker.checkSets(m_firstSet, m_secondSet);
  }
  // A failed check and a check without pairs end the same way, so the steps after this one can
  // rely on at least one pair.
  if (checked != 0 || m_checker.pairs().empty())
    return fail(kNoInterference);
  return RTNORM;
}
