/*
 * Connects strata to the host's hook registry, where other modules reach these functions by key.
 * The dialog, filter and reconcile hooks look up the working drawing anew on each call, so they
 * follow a change of document. Filtering hands its work to a LayerFilterEngine that lives for one
 * call, and afterwards consults the per-document invert value. The keys go in by two separate
 * install calls and come out together, which has to happen before strata's code is unloaded, since
 * the registry holds pointers to it.
 */
#include "LayerHooks.h"

#include "../frame/LayerPaletteSet.h"

#include "../manager/LayerManageRun.h"

#include "LayerFilterEngine.h"
#include "../frame/ModuleValues.h"
#include "../frame/StrataResources.h"

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/SysVars.h>
#include <host/System.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/LyLayerFilter.h>

#include <unordered_set>

const wchar_t* const kFilterLayerKey = L"key_filterLayer";
const wchar_t* const kReconciledLayerKey = L"key_ReconciledLayer";
const wchar_t* const kLayerDialogKey = L"key_kvedLayerDialog";
const wchar_t* const kSetXrefDoingKey = L"key_SetXrefDoing";

namespace {

// A 16-bit variable; false when it cannot be read as one.
bool readShort(const wchar_t* name, short& value) {
  // The type is tested before the union is read, as rint is the member that belongs to RTSHORT. On
  // false the caller's value is untouched.
  resbuf buffer{};
  if (kvedGetVar(name, &buffer) != RTNORM || buffer.restype != RTSHORT)
    return false;
  value = buffer.resval.rint;
  return true;
}

void runLayerManagerDialog() {
  runLayerManager();
}

}  // namespace

void showLayerDialogHook(CString filterName) {
  OdDbDatabase* database = workingDatabase();
  OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database);
  if (!filterName.IsEmpty() && !manager.isNull()) {
    OdLyLayerFilterPtr root, current;
    if (manager->getFilters(root, current) == eOk && !root.isNull()) {
      root->generateNested();
      for (const OdLyLayerFilterPtr& nested : root->getNestedFilters()) {
        if (nested->name() == filterName.GetString()) {
          current = nested;
          break;
        }
      }
      // Runs without a match too, and then sets the filters just read. The dialog below opens in
      // any case, also when the name is empty or the filters cannot be read.
      manager->setFilters(root, current);
    }
  }
  runLayerManagerDialog();
}

void filterLayerHook(OdDbObjectIdArray& layerIds) {
  CKvEdRegistry dialogs = CKvEdRegistry::RegDialogSettingRoot();
  CKvEdRegistry layerDialog;
  if (dialogs.openSubKey(L"LayerDialog", layerDialog) != 0 || layerDialog.GetValueI(L"NOMOptFilter", 0) == 0)
    return;
  // Kept before narrowing, because the inverted answer is made of the ids that narrowing takes
  // out.
  const OdDbObjectIdArray original = layerIds;
  LayerFilterEngine engine;
  OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(workingDatabase());
  if (!manager.isNull()) {
    OdLyLayerFilterPtr root, current;
    if (manager->getFilters(root, current) == eOk)
      engine.setFilters(root, current);
  }
  engine.loadRows();
  // Has to follow loadRows, since the memberships point at its rows. Without filters the root is
  // null and this does nothing.
  engine.loadGroupMemberships(engine.rootFilter().get());
  engine.narrow(layerIds);
  // With ids A, B, C, D narrowed to B and D, the inverted answer is A, C in their old order. If
  // narrowing took nothing out, it is empty.
  if (docData().docData() != 0) {
    // A set of the kept ids: a search of the array per id was quadratic.
    const std::unordered_set<OdDbObjectId> kept(layerIds.begin(), layerIds.end());
    OdDbObjectIdArray others;
    for (const OdDbObjectId& id : original) {
      if (!kept.count(id))
        others.append(id);
    }
    layerIds = others;
  }
}

int layerEvaluationMode() {
  short control = 0;
  short evaluation = 0;
  if (!readShort(L"LAYEREVALCTL", control))
    control = 0;
  if (!readShort(L"LAYEREVAL", evaluation))
    evaluation = 0;
  return control == 1 && evaluation != 0 ? evaluation : 0;
}

bool reconciledLayerHook(bool notify, int mask) {
  short control = 0;
  short evaluation = 0;
  if (!readShort(L"LAYEREVALCTL", control))
    control = 0;
  if (!readShort(L"LAYEREVAL", evaluation))
    evaluation = 0;
  bool found = false;
  OdDbDatabase* database = workingDatabase();
  if (control == 1 && evaluation != 0 && database) {
    OdDbLayerTable* table = nullptr;
    if (database->getLayerTable(table, OdDb::kForRead) == eOk) {
      OdDbSymbolTableIteratorPtr it = table->newIterator();
      // Erased layers are skipped, and the walk ends at the first layer found, since one is enough
      // for the answer.
      for (it->start(true, true); !it->done() && !found; it->step(true, true)) {
        OdDbLayerTableRecord* layer = nullptr;
        // A layer that cannot be opened is passed over and has nothing to close; an opened one is
        // closed before the next step.
        if (oddbOpenObject(layer, it->getRecordId(), OdDb::kForRead) != eOk)
          continue;
        const OdString name = layer->getName();
        if (!layer->isHidden() && name != L"0" && name.iCompare(L"Defpoints") != 0) {
          const bool unreconciled = !layer->isReconciled();
          // LAYEREVAL 1 asks for a dependent layer, 2 takes any unreconciled one; with another
          // nonzero value nothing is found.
          found = (evaluation == 1 && unreconciled && layer->isDependent()) || (evaluation == 2 && unreconciled);
        }
        layer->close();
      }
      table->close();
    }
  }
  short notifyWhen = 0;
  if (!readShort(L"LAYERNOTIFY", notifyWhen))
    notifyWhen = 0;
  // LAYERNOTIFY 5 with mask 4 shares a bit and notifies; with mask 2 it does not. The returned
  // answer is the same either way.
  if (found && notify && notifyWhen > 0 && (notifyWhen & mask & 0xFFFF) != 0) {
    CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
    KvHookFunction function = nullptr;
    // The hook hands back a function pointer instead of notifying by itself, so the pointer starts
    // as null and is called only when it was filled in.
    if (hooks.hasHook(L"key_LayerNotify") && hooks.callHook(L"key_LayerNotify", &function) && function)
      function();
  }
  return found;
}

void setXrefDoing(int flag) { onXrefDoing(flag != 0); }

void installLayerHooks() {
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  hooks.addHook(kFilterLayerKey, &filterLayerHook);
  hooks.addHook(kReconciledLayerKey, &reconciledLayerHook);
  hooks.addHook(kLayerDialogKey, &showLayerDialogHook);
}

void installXrefHook() {
  CJwSystem::instance()->hookRegistry().addHook(kSetXrefDoingKey, &setXrefDoing);
}

void removeLayerHooks() {
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  // Each key is tested first, so this also works when only some of the hooks were installed.
  for (const wchar_t* key : {kFilterLayerKey, kReconciledLayerKey, kLayerDialogKey, kSetXrefDoingKey}) {
    if (hooks.hasHook(key))
      hooks.removeHook(key);
  }
}
