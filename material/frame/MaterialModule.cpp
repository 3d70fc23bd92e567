/*
 * Ties the materials palette to the host's start, commands and unload. initModule registers the
 * commands, builds the palette set when there is none and publishes MATSTATE; unloadModule takes
 * these back. In between, the two reactors turn command and corner-input events into calls that
 * disable or enable the palette, and these do nothing unless the palette is shown.
 * materialsPaletteSet and materialEditorReactor are shared with the palette set, whose destructor
 * clears them.
 */
#include "frame/MaterialModule.h"

#include "frame/MaterialCommands.h"
#include "frame/MaterialResources.h"
#include "frame/MaterialsPaletteSet.h"
#include "panel/MaterialPanel.h"

#include <kitbase/ui/KvRxPaletteSetManager.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/Documents.h>
#include <host/SysVars.h>
#include <host/System.h>
#include <host/ui/UiServices.h>

#include <drawing/ResBuf.h>

CKvMaterialsPaletteSet* materialsPaletteSet = nullptr;
// Made along with a palette set and deleted by that set's destructor, so a later createPaletteSet
// can make a new one.
CStMaterialEditorReactor* materialEditorReactor = nullptr;

namespace {

const wchar_t kCommandGroup[] = L"ZARN_COMMAND_GROUP";
// Whose commands these are in the manager the 3D modules share.
const wchar_t kModuleName[] = L"material";
const wchar_t kStateVariable[] = L"MATSTATE";
constexpr int kCommandFlags = 6;  // pick set and redraw

struct MaterialCommandRow {
  const wchar_t* globalName;
  unsigned localNameId;
  RxCommandFactory factory;
  RxCommandEntry entry;
};

// CMDACTIVE, taken as 1 when it cannot be read.
int commandActive() {
  // A failed read or another value type counts as an active command. The corner reactor acts only
  // on 0, so it then leaves the palette alone.
  resbuf value{};
  if (kvedGetVar(L"CMDACTIVE", &value) != RTNORM) return 1;
  return value.restype == RTSHORT ? value.resval.rint : 1;
}

// The palette's title: the create dialog's proposal format without its number.
CString paletteTitle() {
  CString format = materialText(1003);
  CString title;
  // With a format like "Material %d" this gives "Material 0"; trimming the zeros leaves "Material
  // " and Trim removes the space.
  title.Format(format, 0);
  title.TrimRight(L'0');
  title.Trim();
  return title;
}

void createPaletteSet() {
  MaterialResourceScope resources;
  const CString title = paletteTitle();
  CKvMaterialsPaletteSet* set = new CKvMaterialsPaletteSet;
  // The test keeps a second reactor from being added when one is still there.
  if (!materialEditorReactor && odedEditor()) {
    materialEditorReactor = new CStMaterialEditorReactor;
    odedEditor()->addReactor(materialEditorReactor);
  }
  // Only the current document gets the reactor here; other documents get it in documentActivated.
  set->inputContextReactor = new CStMaterialInputContextReactor;
  if (KvApDocument* document = kvDocManagerPtr() ? kvDocManagerPtr()->curDocument() : nullptr)
    if (KvEdInputPointManager* inputPoints = document->inputPointManager())
      inputPoints->addInputContextReactor(set->inputContextReactor);
  CKvRxPaletteSetManager* palettes = CKvRxPaletteSetManager::instancePtr(true);
  // The manager owns the set from here on, and deletes it when it fails.
  materialsPaletteSet = palettes ? static_cast<CKvMaterialsPaletteSet*>(palettes->Append(set, title)) : nullptr;
  // Without a manager nobody has taken the set, so it is deleted here. Its destructor also unhooks
  // the two reactors added above.
  if (!palettes) delete set;
  if (materialsPaletteSet) CJwSystem::instance()->uiServices()->registerPaletteSet(materialsPaletteSet, true);
}

}  // namespace

void initModule() {
  RxCmdManager::initInstance();
  // Set just for the registration and put back to null after the loop.
  RxCommand::SetresourceHandle(getModuleResourceHandle());
  if (RxCmdManager* manager = RxCmdManager::instancePtr()) {
    for (const MaterialCommandRow& row : {
             // MATERIAL and MATERIALS share one factory and entry, so both names run the same
             // command.
             MaterialCommandRow{L"Material", 64340, materialsCmdFactory, materialsCmdEntry},
             MaterialCommandRow{L"Materials", 64341, materialsCmdFactory, materialsCmdEntry},
             MaterialCommandRow{L"MaterialsClose", 64342, materialsCloseCmdFactory, materialsCloseCmdEntry},
             MaterialCommandRow{L"MaterialAssign", 64343, materialAssignCmdFactory, materialAssignCmdEntry},
         }) {
      ResText localName(row.localNameId, row.globalName);
      manager->registerCmd2(row.factory, row.entry, kCommandGroup, row.globalName, localName.loadKeyword(),
                            kCommandFlags, kModuleName);
    }
  }
  RxCommand::SetresourceHandle(nullptr);
  // A repeated call keeps the existing set instead of making a second one.
  if (!materialsPaletteSet) createPaletteSet();
  CJwSystem::instance()->sysVarRegistry().addReadOnlyVariable(kStateVariable, &getMatState);
}

void unloadModule() {
  // Only material's commands: the other 3D modules may stay loaded.
  RxCmdManager::releaseModule(kModuleName);
  CJwSystem::instance()->sysVarRegistry().removeVariable(kStateVariable);
  // Unregistered while the pointer is still valid; the release below may end the set's life.
  if (materialsPaletteSet) CJwSystem::instance()->uiServices()->registerPaletteSet(materialsPaletteSet, false);
  if (CKvRxPaletteSetManager* palettes = CKvRxPaletteSetManager::instancePtr(false)) {
    if (palettes->ReleasePaletteSet(materialsPaletteSet)) materialsPaletteSet = nullptr;
  }
}

resbuf* getMatState() {
  // The buffer is newly made on each call and may be null, which is passed on as it is.
  resbuf* value = odutNewRb(RTSHORT);
  if (value) value->resval.rint = materialsPaletteSet && materialsPaletteSet->IsWindowVisibleEx() ? 1 : 0;
  return value;
}

bool isMaterialsPaletteShown() {
  // The window handle is tested before IsWindowVisible, which needs an existing window. The panel
  // is part of the test because enableMaterialsPalette uses it unchecked.
  return materialsPaletteSet && materialPanel && materialsPaletteSet->GetSafeHwnd() &&
         materialsPaletteSet->IsWindowVisible();
}

void enableMaterialsPalette(bool enable) {
  if (!isMaterialsPaletteShown()) return;
  materialPanel->EnablePanel(enable);
  materialsPaletteSet->EnableWindow(enable);
}

void onMaterialCommandEvent(const wchar_t* commandName, bool enable) {
  if (!isMaterialsPaletteShown() || !commandName) return;
  // The comparison ignores case, so "Materials" as registered matches too. MATERIALASSIGN is not
  // in the list and therefore disables the palette like a foreign command.
  for (const wchar_t* own : {L"MATERIALS", L"MATERIAL", L"MATERIALSCLOSE"})
    if (OdString(commandName).iCompare(own) == 0) return;
  enableMaterialsPalette(enable);
}

// Ended, cancelled and failed must all enable the palette again; an outcome left out would keep it
// disabled after the command.
void CStMaterialEditorReactor::commandWillStart(const wchar_t* globalName) {
  onMaterialCommandEvent(globalName, false);
}
void CStMaterialEditorReactor::commandEnded(const wchar_t* globalName) { onMaterialCommandEvent(globalName, true); }
void CStMaterialEditorReactor::commandCancelled(const wchar_t* globalName) {
  onMaterialCommandEvent(globalName, true);
}
void CStMaterialEditorReactor::commandFailed(const wchar_t* globalName) { onMaterialCommandEvent(globalName, true); }

void CStMaterialInputContextReactor::beginGetCorner(const OdGePoint3d*, const wchar_t*, int, const wchar_t*) {
  // Inside a command the editor reactor has charge of the palette's state, so only corners asked
  // for with CMDACTIVE at 0 count here.
  if (commandActive() == 0 && isMaterialsPaletteShown()) enableMaterialsPalette(false);
}

void CStMaterialInputContextReactor::endGetCorner(int, const OdGePoint3d&, const wchar_t*) {
  if (commandActive() == 0 && isMaterialsPaletteShown()) enableMaterialsPalette(true);
}
