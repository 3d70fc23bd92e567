/*
 * Implements three commands: one shows the materials palette, one hides it, and one assigns a
 * material to objects. Each entry function passes a factory to the command manager, which leads to
 * the command's execute(). The assign command takes its objects from an existing selection or from
 * a prompt loop, and both ways end in assignMaterial, which also frees the selection set. The
 * global assignFromPalette decides which material is given. During the prompt loop
 * assignUndoKeyword serves as keyword callback and reports back through the running command's
 * undoRequested.
 */
#include "frame/MaterialCommands.h"

#include "frame/MaterialModule.h"
#include "frame/MaterialResources.h"
#include "frame/MaterialsPaletteSet.h"
#include "panel/MaterialList.h"
#include "panel/MaterialPanel.h"

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Selection.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbEntity.h>
#include <drawing/DbMaterial.h>
#include <drawing/OdAlloc.h>
#include <drawing/ResBuf.h>

#include <new>
#include <set>
#include <string>

int assignFromPalette = 1;
// True while the assign command runs, from after the palette is disabled until it is enabled
// again.
bool assignCommandActive = false;

RX_DEFINE_COMMAND_DESC(CKvMaterialsCmd)
RX_DEFINE_COMMAND_DESC(CKvMaterialsCloseCmd)
RX_DEFINE_COMMAND_DESC(CKvMaterialAssignCmd)

namespace {

template <class Command>
RxCommand* newMaterialCommand() {
  void* memory = odrxAlloc(sizeof(Command));
  // A failed allocation gives a null command; constructing at a null address would be undefined
  // behaviour.
  return memory ? new (memory) Command : nullptr;
}

void relayoutMainFrame() {
  if (CMDIFrameWndEx* frame = kvedGetZarnFrame()) frame->RecalcLayout();
}

// A name of two zeros stands for "no selection set"; callers start from it to know later whether
// there is something to free.
bool isNoName(const AdsName name) { return name[0] == 0 && name[1] == 0; }

// The drawing's current material (CMATERIAL); "ByLayer" when the drawing
// has none set. Both from the command's own drawing: the palette's may be
// another one while it is hidden, and an entity must not name a material
// of another drawing.
OdDbObjectId drawingCurrentMaterial() {
  OdDbObjectId id;
  KvApDocument* document = kvDocManagerPtr() ? kvDocManagerPtr()->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database) return id;
  id = database->getCMATERIAL();
  if (!id.isNull() && !id.isErased()) return id;
  // Drops an erased id, so that a dictionary that cannot be opened yields a null id and not the
  // erased material.
  id = OdDbObjectId();
  OdDbDictionary* materials = nullptr;
  if (database->getMaterialDictionary(materials, OdDb::kForRead) == eOk && materials) {
    id = materials->getAt(L"ByLayer");
    materials->close();
  }
  return id;
}

// The palette's material in the entity's own drawing: the one spelt as the
// palette shows it before one equal but for case (which the name alone finds).
OdDbObjectId paletteMaterialOf(const OdDbEntity* entity) {
  OdDbDatabase* database = entity->database();
  OdDbDictionary* materials = nullptr;
  if (!database || database->getMaterialDictionary(materials, OdDb::kForRead) != eOk || !materials)
    return OdDbObjectId();
  OdDbObjectId id = FindMaterialEntry(materials, currentMaterialName);
  materials->close();
  OdDbObjectPtr material = id.openObject();
  // An entry that does not open or is no material counts as absent; assignMaterial turns the null
  // id into eKeyNotFound.
  return !material.isNull() && material->isKindOf(OdDbMaterial::desc()) ? id : OdDbObjectId();
}

}  // namespace

RxCommand* materialsCmdFactory() { return newMaterialCommand<CKvMaterialsCmd>(); }
RxCommand* materialsCloseCmdFactory() { return newMaterialCommand<CKvMaterialsCloseCmd>(); }
RxCommand* materialAssignCmdFactory() { return newMaterialCommand<CKvMaterialAssignCmd>(); }
void materialsCmdEntry() { RxCmdManager::cmdEntryPoint(&materialsCmdFactory); }
void materialsCloseCmdEntry() { RxCmdManager::cmdEntryPoint(&materialsCloseCmdFactory); }
void materialAssignCmdEntry() { RxCmdManager::cmdEntryPoint(&materialAssignCmdFactory); }

int CKvMaterialsCmd::execute() {
  if (!materialsPaletteSet) return RTNORM;
  MaterialResourceScope resources;
  // The panel is refreshed before the pane is shown, so it appears with its contents already up to
  // date.
  if (materialPanel && materialPanel->GetSafeHwnd()) materialPanel->RefreshPanel();
  materialsPaletteSet->ShowPane(TRUE, TRUE, TRUE);
  materialsPaletteSet->setVisible(true);
  relayoutMainFrame();
  if (isMaterialsPaletteShown()) {
    materialPanel->EnablePanel(true);
    materialsPaletteSet->EnableWindow(TRUE);
  }
  return RTNORM;
}

int CKvMaterialsCloseCmd::execute() {
  if (materialsPaletteSet) {
    materialsPaletteSet->ShowPane(FALSE, TRUE, FALSE);
    materialsPaletteSet->setVisible(false);
  }
  relayoutMainFrame();
  return RTNORM;
}

int CKvMaterialAssignCmd::execute() {
  if (materialPanel) materialPanel->EnablePanel(false);
  if (materialsPaletteSet && materialsPaletteSet->GetSafeHwnd() && materialsPaletteSet->IsDocked())
    materialsPaletteSet->EnableWindow(FALSE);
  // Moves the focus from the palette's button to the drawing, where the selection takes place.
  if (CView* view = kvedGetZarnDwgView()) view->SetFocus();
  assignCommandActive = true;

  int status = RTNORM;
  AdsName implied = {0, 0};
  bool impliedFreed = false;
  short pickfirst = 0;
  getVar(L"PICKFIRST", pickfirst, true);
  if (pickfirst == 1) {
    long length = 0;
    // All three conditions must hold before the set is handed on: assignMaterial returns early on
    // a count below 1 without freeing it. If one fails, the user is asked to select and any set
    // obtained is freed at the end of execute().
    if (kvedSSGet(L"I", nullptr, nullptr, nullptr, implied) == RTNORM && kvedSSLength(implied, &length) == RTNORM &&
        length >= 1) {
      status = assignMaterial(implied, length, true);
      // assignMaterial has freed the set by now; the flag prevents a second free below.
      impliedFreed = true;
    } else {
      status = selectAndAssign();
    }
  } else {
    kvedSSSetFirst(nullptr, nullptr);
    status = selectAndAssign();
  }

  if (!impliedFreed && !isNoName(implied)) kvedSSFree(implied);
  kvedSSSetFirst(nullptr, nullptr);
  if (materialPanel) materialPanel->EnablePanel(true);
  if (materialsPaletteSet && materialsPaletteSet->GetSafeHwnd()) materialsPaletteSet->EnableWindow(TRUE);
  assignCommandActive = false;
  return status;
}

// Asks for objects again and again, assigning after each selection, until a selection fails or
// comes back empty. The loop is left only by its break, so setUndoEnd always closes the group
// opened here.
int CKvMaterialAssignCmd::selectAndAssign() {
  ResText selectPrompt(32901, L"\n选择对象或 [放弃(U)]: ");
  const std::wstring addPrompt = selectPrompt.load();
  const wchar_t* const prompts[2] = {addPrompt.c_str(), L"\n               "};
  setUndoBegin(nullptr);
  bool offerUndo = false;
  int status = RTNORM;
  for (;;) {
    KvSSInputCallback saved = nullptr;
    kvedSSGetKwordCallbackPtr(&saved);
    // The callback is installed just for the duration of one selection and the previous one is put
    // back straight after it, before any branch can leave the pass.
    kvedSSSetKwordCallbackPtr(&assignUndoKeyword);
    ResText keyword(10412, L"Undo _Undo");
    const std::wstring keywords = keyword.loadKeyword();
    AdsName set = {0, 0};
    // The prompt that mentions Undo is used once there is a mark to go back to; the first pass
    // runs with the default prompts.
    if (offerUndo)
      status = kvedSSGet(L"_:A:S:U:$:K-G", prompts, keywords.c_str(), nullptr, set);
    else
      status = kvedSSGet(L"_:A:S:U:K-G", nullptr, keywords.c_str(), nullptr, set);
    kvedSSSetKwordCallbackPtr(saved);
    // Checked before the status, because a selection ended by the Undo keyword is no reason to
    // leave the loop. A set that came with it is freed without being assigned.
    if (undoRequested) {
      undoRequested = false;
      if (status == RTNORM) kvedSSFree(set);
      offerUndo = numCommandUndoMarks() > 0;
      continue;
    }
    long length = 0;
    if (status != RTNORM || (status = kvedSSLength(set, &length)) != RTNORM || length < 1) {
      if (!isNoName(set)) kvedSSFree(set);
      // An empty selection arrives with RTNORM, which is changed to RTNONE; the function therefore
      // does not return RTNORM.
      if (status == RTNORM) status = RTNONE;
      break;
    }
    assignMaterial(set, length, false);
    offerUndo = numCommandUndoMarks() > 0;
  }
  setUndoEnd();
  return status;
}

// Gives the material to each object that opens for writing and skips the others, then prints the
// messages in one go. Takes over the set and frees it, except when count is below 1, so callers
// check the length first. The result is RTNORM even if some objects were skipped.
int CKvMaterialAssignCmd::assignMaterial(const AdsName set, long count, bool pickfirstRun) {
  if (count < 1) return RTNONE;
  const CString format = materialText(1015);
  // A set, so each class is reported once: five lines and two circles give two messages.
  std::set<std::wstring> classNames;
  bool reported = false;
  int onLockedLayers = 0;
  bool materialMissing = false;
  for (long index = 0; index < count; ++index) {
    AdsName name = {0, 0};
    if (kvedSSName(set, index, name) != RTNORM) continue;
    // In the prompt loop each object gets its own mark, set before it is changed, for the Undo
    // keyword to go back to. A run on an existing selection has no such prompt and sets none.
    if (!pickfirstRun) setUndoMark();
    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk) continue;
    OdDbEntity* entity = nullptr;
    const OdResult opened = oddbOpenObject(entity, id, OdDb::kForWrite);
    if (opened == eOnLockedLayer) ++onLockedLayers;
    // An object that failed to open must not reach the close() at the end of the pass.
    if (opened != eOk) continue;
    if (assignFromPalette == 0) {
      entity->setMaterial(drawingCurrentMaterial(), true);
    } else {
      // Only what took the material is reported: a name this drawing lacks
      // (the palette shows another drawing's, or it was erased) assigns
      // nothing, and that is told once. The material is looked up by its
      // exact spelling first, as another program may key two apart by case.
      const OdDbObjectId material = paletteMaterialOf(entity);
      // This inner set is a result code and hides the selection set of the same name until the
      // block ends; kvedSSFree below gets the parameter again.
      const OdResult set = material.isNull() ? eKeyNotFound : entity->setMaterial(material, true);
      if (set == eOk) {
        reported = true;
        classNames.insert(entity->isA()->name().c_str());
      } else if (set == eKeyNotFound) {
        materialMissing = true;
      }
    }
    entity->close();
  }
  kvedSSFree(set);
  kvedSSSetFirst(nullptr, nullptr);
  if (reported)
    for (const std::wstring& className : classNames)
      kvutPrintf(format, (const wchar_t*)currentMaterialName, className.c_str());
  if (materialMissing)
    kvutPrintf(ResText(48719, L"\nThe drawing has no material %s: the objects keep their material.").load(),
               (const wchar_t*)currentMaterialName);
  // Objects on locked layers keep their material: the user is told how many,
  // or the selection's count would read as all of them done.
  if (onLockedLayers == 1)
    kvutPrintf(L"%s", ResText(48710, L"\n1 object is on a locked layer and keeps its material.").load());
  else if (onLockedLayers > 1)
    kvutPrintf(ResText(48711, L"\n%d objects are on a locked layer and keep their material.").load(), onLockedLayers);
  return RTNORM;
}

// Called by the host while kvedSSGet is still running. It undoes first, then sets the flag that
// selectAndAssign reads once the selection returns. Other keywords, or no running command, give
// null and change nothing.
resbuf* assignUndoKeyword(const wchar_t* keyword) {
  if (!keyword || OdString(keyword).iCompare(L"Undo") != 0) return nullptr;
  RxCmdManager* manager = RxCmdManager::instancePtr();
  RxCommand* running = manager ? manager->curCmdInstance() : nullptr;
  if (!running) return nullptr;
  running->undoBack();
  // The class is checked before the cast, since the manager returns whatever command is current.
  if (running->IsKindOf(CKvMaterialAssignCmd::CmdDesc()))
    static_cast<CKvMaterialAssignCmd*>(running)->undoRequested = true;
  return odutNewRb(RTENAME);
}
