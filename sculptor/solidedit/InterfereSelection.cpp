// The two sets of INTERFERE and -INTERFERE: the selection loop, its
// keywords (Nested, Settings, checK), the object filter and nested
// selection, which copies single objects out of block references into the
// drawing so that they can be checked.
#include <sculptor/solidedit/SubInterfereCommand.h>

#include <sculptor/section/MeshConversion.h>
#include <sculptor/solidedit/InterfereSettings.h>
#include <sculptor/solidedit/InterfereSupport.h>
#include <sculptor/solidedit/InterfereTexts.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/NestedEntitySelect.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

using namespace interferetext;

namespace {

using interference::contains;
using interference::derivesFrom;
using interference::kNonUniformWarned;

// The ERRNO a selection leaves after Enter with nothing selected.
constexpr short kEmptySelectionErrno = 52;

// Compares two texts without regard to case. The loop stops at the first terminator, so the last
// comparison is true only when both texts end together: "nested" equals "Nested", while "Nest"
// against "Nested" ends on 0 against 'e' and is false.
bool sameText(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

void highlightEntity(const OdDbObjectId& id) {
  AdsName name = {0, 0};
  oddbGetAdsName(name, id);
  kvedRedraw(name, 3);
  kvedRedraw(nullptr, 0);
}

short errnoValue() {
  short value = 0;
  jwutads::getVar(L"ERRNO", value, true);
  return value;
}

// The interference command whose selection runs: the one INTERFERE runs
// on the command line in a temporary object, else the framework's.
CKvSubInterfereCmd* s_temporaryCommand = nullptr;

// The host calls the keyword handler as a plain function without a context, so the command has to
// be found from global state. A temporary command goes first, because the framework's current
// command is then a different object.
CKvSubInterfereCmd* runningInterference() {
  if (s_temporaryCommand) return s_temporaryCommand;
  RxCmdManager* manager = RxCmdManager::instancePtr();
  RxCommand* command = manager ? manager->curCmdInstance() : nullptr;
  if (!command) return nullptr;
  const wchar_t* name = command->className();
  // The static_cast below has no run-time check. These two class names are what vouches for the
  // type, so a renamed or added interference command has to be matched here as well.
  if (!name || (std::wstring(name) != L"INTERFERECMD" && std::wstring(name) != L"-INTERFERECMD"))
    return nullptr;
  return static_cast<CKvSubInterfereCmd*>(command);
}

}  // namespace

// The pointer is borrowed. The caller has to pass nullptr before the command object goes away, or
// the next keyword would be served on a destroyed object.
void setTemporaryInterferenceCommand(CKvSubInterfereCmd* command) { s_temporaryCommand = command; }

// A friend's view of the command's members for the keyword handler.
class InterfereKeywordScope {
 public:
  // Takes over `ended`: it is released when the keyword is served on the spot and returned when
  // the selection has to end. The caller must not use it afterwards.
  static resbuf* serve(CKvSubInterfereCmd& command, const wchar_t* keyword, resbuf* ended) {
    if (sameText(keyword, L"Nested")) {
      odutRelRb(ended);
      return command.selectNested();
    }
    if (sameText(keyword, L"Settings")) {
      odutRelRb(ended);
      InterfereSettingsValues values{command.m_viewportStyle, command.m_objectStyle, command.m_highlightPairs};
      // The values are a copy of the command's members, so a cancelled dialog leaves the command
      // and m_settingsChanged as they were.
      if (runInterfereSettings(values)) {
        command.m_settingsChanged = true;
        command.m_viewportStyle = values.viewportStyle;
        command.m_objectStyle = values.objectStyle;
        command.m_highlightPairs = values.highlightPairs;
      }
      // No list at all adds nothing and, unlike the empty entity name, does not end the selection;
      // the user goes on picking after the settings.
      return nullptr;
    }
    // What is left is checK or eXit. The word is stored for the command, and the flag lets
    // selectOneSet tell this end of the selection from a real error.
    command.m_recordedKeyword = keyword;
    command.m_keywordRecorded = true;
    return ended;
  }
};

resbuf* CKvSubInterfereCmd::interfereKeywordHandler(const wchar_t* keyword) {
  // An entity name without a name ends the selection.
  resbuf* ended = odutNewRb(RTENAME);
  if (ended) ended->resval.rlname[0] = ended->resval.rlname[1] = 0;
  CKvSubInterfereCmd* command = runningInterference();
  if (!command || !keyword) return ended;
  // These are the global keyword names, compared without case. Any other word ends the selection
  // without being recorded, so selectOneSet does not report it as a keyword.
  const wchar_t* const served[] = {L"Nested", L"Settings", L"checK", L"eXit"};
  if (std::none_of(std::begin(served), std::end(served), [&](const wchar_t* word) { return sameText(keyword, word); }))
    return ended;
  return InterfereKeywordScope::serve(*command, keyword, ended);
}

// Fills both sets in order. RTNORM with an empty second set means that the first set is to be
// checked against itself; a recorded keyword also gives RTNORM, so the caller has to look at the
// recorded word to tell the cases apart.
int CKvSubInterfereCmd::selectSets() {
  OdArray<OdDbObjectId>* sets[2] = {&m_firstSet, &m_secondSet};
  for (int index = 0; index < 2; ++index) {
    const int status = selectOneSet(m_prompts[index], m_keywordLists[index], *sets[index]);
    // Enter at the first prompt leaves both sets empty and cancels. At the second prompt the first
    // set is known to hold something, as selectOneSet returns RTNORM only for a filled set, so
    // Enter there starts the check.
    if (status == RTNONE)
      return m_firstSet.isEmpty() ? RTCAN : RTNORM;
    if (status == RTKWORD)
      return RTNORM;
    if (status != RTNORM)
      return status;
  }
  return RTNORM;
}

// Runs one selection and adds its objects to `set`: RTNORM with objects, RTNONE for an empty set,
// RTKWORD after a recorded keyword, 0 when the mesh conversion is declined, else the host's
// status.
int CKvSubInterfereCmd::selectOneSet(const std::wstring& prompt, const std::wstring& keywords,
                                     OdArray<OdDbObjectId>& set) {
  ResText remove(kRemoveObjects.id, kRemoveObjects.builtIn);
  const std::wstring removePrompt = remove.load();
  // The callback is one setting for the whole host. The previous one is kept and put back after
  // the selection, and there must be no return in between, or later selections would call this
  // handler and keep the filter reactor.
  KvSSInputCallback saved = nullptr;
  kvedSSGetKwordCallbackPtr(&saved);
  kvedSSSetKwordCallbackPtr(&CKvSubInterfereCmd::interfereKeywordHandler);
  startSSGetFilterReactor();
  const wchar_t* const prompts[2] = {prompt.c_str(), removePrompt.c_str()};
  AdsName selected = {0, 0};
  // The $ option takes the two prompts, for selecting and for removing, and K sends typed keywords
  // to the callback.
  const int status = kvedSSGet(L":$:K", prompts, keywords.c_str(), nullptr, selected);
  endSSGetFilterReactor();
  kvedSSSetKwordCallbackPtr(saved);

  OdArray<OdDbObjectId> ids;
  long length = 0;
  // The ids are copied out first so that the host's selection set can be freed on every path,
  // including the error returns below.
  if ((selected[0] || selected[1]) && kvedSSLength(selected, &length) == RTNORM) {
    for (long i = 0; i < length; ++i) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      if (kvedSSName(selected, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk) ids.append(id);
    }
  }
  if (selected[0] || selected[1]) kvedSSFree(selected);

  if (status == RTERROR) {
    set = ids;
    // ERRNO separates the cases that share RTERROR. With 0 or 52 the user just pressed Enter, so
    // an empty set gives RTNONE; with another number it is RTKWORD if the handler recorded a word,
    // else RTERROR.
    const short number = errnoValue();
    if (number != 0 && number != kEmptySelectionErrno)
      return m_keywordRecorded ? RTKWORD : RTERROR;
    return set.isEmpty() ? RTNONE : RTNORM;
  }
  if (status != RTNORM)
    return status;
  // Meshes cannot be checked as they are. They are held back while the other objects go straight
  // into the set, and come in as the solids and surfaces made from them.
  OdArray<OdDbObjectId> meshes;
  for (const OdDbObjectId& id : ids) (derivesFrom(id, OdDbSubDMesh::desc()) ? meshes : set).append(id);
  OdArray<OdDbObjectId> solids, surfaces;
  if (!confirmMeshConversion(meshes, solids, surfaces))
    return 0;
  set.append(solids);
  set.append(surfaces);
  return set.isEmpty() ? RTNONE : RTNORM;
}

// True marks an object to be refused. An object of the first set is kept out of the second, so
// that it is not checked against itself; meshes pass here because selectOneSet converts them
// later.
bool CKvSubInterfereCmd::isSSGetFilterObject(const OdDbObjectId& id) {
  return contains(m_firstSet, id) || !isCheckable(id, true);
}

// Ends a filter pass by clearing the flag that isCheckable sets, so that the next pass may print
// the message about non-uniform blocks once more.
void CKvSubInterfereCmd::notifyFilterResult(const OdArray<OdDbObjectId>&, const OdArray<OdDbObjectId>&,
                                            const OdArray<OdDbObjectId>&) {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  values->reg(2, kNonUniformWarned);
  values->set(kNonUniformWarned, static_cast<short>(0));
}

// Accepts solids, surfaces, meshes on request, and uniformly scaled block references with a solid
// at some depth. Not a pure test: a stretched reference also prints a message and sets a document
// value.
bool CKvSubInterfereCmd::isCheckable(const OdDbObjectId& id, bool allowMeshes) {
  if (derivesFrom(id, OdDb3dSolid::desc()) || derivesFrom(id, OdDbSurface::desc()))
    return true;
  if (allowMeshes && derivesFrom(id, OdDbSubDMesh::desc()))
    return true;
  if (!derivesFrom(id, OdDbBlockReference::desc()))
    return false;
  bool found = false;
  blockHoldsSolid(id, found);
  if (!found)
    return false;
  if (isUniformlyScaled(id))
    return true;
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  short warned = 0;
  // One window selection may hold many stretched references. The first prints the message and sets
  // the value to 1; the following ones are refused silently.
  values->get(kNonUniformWarned, warned);
  if (warned == 1)
    return false;
  kvutPrintf(L"%s", ResText(kNonUniformBlock.id, kNonUniformBlock.builtIn).load());
  values->reg(2, kNonUniformWarned);
  values->set(kNonUniformWarned, static_cast<short>(1));
  return false;
}

// Looks for a solid in the block and, failing that, in the blocks nested in it. Surfaces do not
// count. When a block cannot be opened the result is RTERROR with `found` false, which isCheckable
// treats like a block without solids.
int CKvSubInterfereCmd::blockHoldsSolid(const OdDbObjectId& reference, bool& found) {
  found = false;
  OdDbObjectId blockId;
  {
    OdDbBlockReference* insert = nullptr;
    if (oddbOpenObject(insert, reference, OdDb::kForRead) != eOk)
      return RTERROR;
    blockId = insert->blockTableRecord();
    insert->close();
  }
  OdDbBlockTableRecord* block = nullptr;
  if (oddbOpenObject(block, blockId, OdDb::kForRead) != eOk)
    return RTERROR;
  // Nested references are collected first and followed only after this block is closed, so a solid
  // on this level is found without opening deeper blocks. The recursion ends because a block
  // cannot contain itself.
  OdArray<OdDbObjectId> nested;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done() && !found; it->step()) {
    const OdDbObjectId id = it->objectId();
    if (derivesFrom(id, OdDb3dSolid::desc()))
      found = true;
    else if (derivesFrom(id, OdDbBlockReference::desc()))
      nested.append(id);
  }
  block->close();
  for (unsigned i = 0; i < nested.length() && !found; ++i) {
    const int status = blockHoldsSolid(nested[i], found);
    if (status != RTNORM)
      return status;
  }
  return RTNORM;
}

// Anything that is not a reference, or cannot be opened, counts as uniform.
bool CKvSubInterfereCmd::isUniformlyScaled(const OdDbObjectId& id) {
  if (!derivesFrom(id, OdDbBlockReference::desc()))
    return true;
  OdDbBlockReference* reference = nullptr;
  if (oddbOpenObject(reference, id, OdDb::kForRead) != eOk)
    return true;
  const OdGeScale3d scale = reference->scaleFactors();
  reference->close();
  // Signs are dropped because mirroring does not distort: factors -1, 1, 1 are uniform, while 1,
  // 1, 2 differ by 1 and are not.
  const double a = std::fabs(scale.sx), b = std::fabs(scale.sy), c = std::fabs(scale.sz);
  // The tolerance is absolute. Near 1000, neighbouring doubles already lie about 1.1e-13 apart, so
  // factors of that size have to be identical.
  constexpr double kTolerance = 5e-14;
  return !(std::fabs(a - b) >= kTolerance || std::fabs(a - c) >= kTolerance || std::fabs(b - c) >= kTolerance);
}

// Picks single objects, also inside block references, until the user leaves, and returns their
// names as a list for the running selection. The list passes to the receiver; it is nullptr when
// nothing was picked.
resbuf* CKvSubInterfereCmd::selectNested() {
  OdArray<OdDbObjectId> pickedSources;
  OdArray<OdDbObjectId> result;
  int counter = 0;
  for (;;) {
    ResText keywords(kNestedKeywords.id, kNestedKeywords.builtIn);
    kvedInitGet(1, keywords.loadKeyword());
    AdsName name = {0, 0};
    double point[3] = {0, 0, 0};
    double xform[4][4];
    resbuf* containers = nullptr;
    ResText prompt(kNestedPick.id, kNestedPick.builtIn);
    const int status = kvedNEntSelP(prompt.load(), name, point, 0, xform, &containers);
    // The host gives a chain of containers only for a pick inside a reference. Just its presence
    // matters here, so it is released at once, before any of the exits below.
    const bool nested = containers != nullptr;
    odutRelRb(containers);
    if (status == RTKWORD) {
      wchar_t typed[256] = {};
      // The keyword has to be fetched to clear it from the host's input. It is not examined, as
      // leaving is the only choice offered.
      kvedGetInput(typed, 256);
      break;
    }
    // ERRNO 7 means that the pick hit nothing, so the prompt is repeated. Other failures leave the
    // loop, and the objects picked so far are still returned.
    if (status == RTERROR && errnoValue() == 7) {
      kvutPrintf(L"%s", ResText(kNothingPicked.id, kNothingPicked.builtIn).load());
      continue;
    }
    if (status != RTNORM)
      break;

    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk)
      continue;
    // Meshes are refused here, unlike in the normal selection.
    if (!isCheckable(id, false)) {
      kvutPrintf(ResText(kFound.id, kFound.builtIn).load(), 1);
      kvutPrintf(ResText(kFilteredTotal.id, kFilteredTotal.builtIn).load(), static_cast<int>(result.length()));
      continue;
    }
    // Skips a copy made by an earlier nested pick and a source that was already copied; otherwise
    // the same solid would enter the drawing twice and interfere with itself.
    if (contains(m_nestedCopies, id) || contains(pickedSources, id))
      continue;
    if (contains(result, id)) {
      highlightEntity(id);
      ++counter;
      kvutPrintf(ResText(kFoundTotal.id, kFoundTotal.builtIn).load(), 1, counter);
      continue;
    }
    if (nested) {
      OdDbEntity* source = nullptr;
      if (oddbOpenObject(source, id, OdDb::kForRead) != eOk)
        continue;
      OdDbLayerTableRecord* layer = nullptr;
      if (oddbOpenObject(layer, source->layerId(), OdDb::kForRead) != eOk) {
        source->close();
        continue;
      }
      // Source and layer are cloned while open and closed right after, before anything is added to
      // the drawing. From here on only the clones are used.
      OdDbEntityPtr copy = OdDbEntity::cast(source->clone().get());
      OdDbLayerTableRecordPtr layerCopy = OdDbLayerTableRecord::cast(layer->clone().get());
      source->close();
      layer->close();
      if (copy.isNull() || layerCopy.isNull())
        continue;
      // The clone still has the coordinates of its block definition. The matrix of the pick moves
      // it to where the object is seen, through all levels of nesting.
      OdGeMatrix3d transform;
      for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) transform(row, column) = xform[row][column];
      // A copy that cannot go where the object is drawn (a solid under a
      // stretched reference) would be checked in the wrong place.
      if (copy->transformBy(transform) != eOk) {
        kvutPrintf(L"%s", ResText(kNonUniformBlock.id, kNonUniformBlock.builtIn).load());
        continue;
      }
      OdDbEntity* posted = copy.get();
      const OdDbObjectId copyId = jwutads::postToDb(posted, nullptr, nullptr, false);
      if (copyId.isNull())
        continue;
      // An external reference's layer comes without its prefix.
      OdString layerName = layerCopy->getName();
      // For "Site|Walls" the bar is at 4 and mid(5) leaves "Walls". A name without a bar gives -1
      // and stays as it is.
      const int bar = layerName.reverseFind(L'|');
      if (bar >= 0) {
        layerName = layerName.mid(bar + 1);
        layerCopy->setName(layerName);
      }
      OdDbLayerTable* layers = nullptr;
      OdDbDatabase* database = copy->database();
      if (database && oddbOpenObject(layers, database->getLayerTableId(), OdDb::kForWrite) == eOk) {
        // A layer of that name already in the drawing is used with its own properties; the cloned
        // layer is added only when there is none.
        const OdDbObjectId existing = layers->getAt(layerName);
        if (!existing.isNull()) {
          copy->setLayer(existing);
        } else {
          OdDbObjectId added;
          if (layers->add(added, layerCopy.get()) == eOk) {
            copy->setLayer(added);
            // Once added, the layer belongs to the table, so the pointer lets go of it. After a
            // failed add the pointer keeps it.
            layerCopy.release();
          }
        }
        layers->close();
      }
      copy.release();
      pickedSources.append(id);
      // The member outlasts this call, so the command still knows which objects in the drawing are
      // its own copies.
      m_nestedCopies.append(copyId);
      result.append(copyId);
      highlightEntity(copyId);
    } else {
      // An object picked directly in the drawing is used itself; no copy is needed.
      highlightEntity(id);
      result.append(id);
    }
    ++counter;
    if (counter == 1)
      kvutPrintf(ResText(kFound.id, kFound.builtIn).load(), counter);
    else
      kvutPrintf(ResText(kFoundTotal.id, kFoundTotal.builtIn).load(), 1, counter);
  }
  // Builds the list in the order of picking, with `tail` saving a walk to the end for each item.
  // If an item cannot be allocated, the list ends early with those already linked.
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const OdDbObjectId& id : result) {
    resbuf* item = odutNewRb(RTENAME);
    if (!item) break;
    oddbGetAdsName(item->resval.rlname, id);
    (tail ? tail->rbnext : head) = item;
    tail = item;
  }
  return head;
}
