// What a user does to the drawing's materials from the panel: copy, paste,
// delete, select the objects that use one, and the drawing updates after a
// change of the current material.
#include "panel/MaterialManagement.h"

#include "frame/MaterialCommands.h"
#include "frame/MaterialOperations.h"
#include "frame/MaterialResources.h"
#include "panel/MaterialDialogs.h"
#include "panel/MaterialList.h"
#include "panel/MaterialPanel.h"
#include "preview/MaterialListView.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/DbObjectUtils.h>
#include <host/EditorContext.h>
#include <host/ModelessOperations.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbEntity.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/ResBuf.h>

#include <climits>
#include <functional>
#include <set>
#include <vector>

namespace {

bool sameMaterialName(const OdString& a, const wchar_t* b) { return a.iCompare(b) == 0; }

// The host's request after the panel printed on the command line, made
// again once when the first answers non-zero.
void requestEditorContext() {
  CJwEditorContext* context = GetEditorContext();
  if (context && context->request() != 0) context->request();
}

// Each entity of model space with its id; the entity is open for read.
void forEachModelSpaceEntity(const std::function<void(OdDbEntity*, const OdDbObjectId&)>& visit) {
  if (!panelDatabase) return;
  OdDbBlockTableRecord* model = nullptr;
  if (oddbOpenObject(model, panelDatabase->getModelSpaceId(), OdDb::kForRead) != eOk) return;
  // The ids are gathered first, so model space is closed again before visit runs.
  OdDbObjectIdArray ids;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
  model->close();
  for (const OdDbObjectId& id : ids) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk) continue;
    // The entity is closed right after the visit, so the visitor must not close it or keep the
    // pointer.
    visit(entity, id);
    entity->close();
  }
}

OdDbDictionary* openMaterialDictionary(OdDb::OpenMode mode) {
  if (!panelDatabase) return nullptr;
  OdDbDictionary* materials = nullptr;
  if (panelDatabase->getMaterialDictionary(materials, mode) != eOk) return nullptr;
  return materials;
}

// Lowers every tag position above the removed one; whether one was lowered.
bool closeUpPositions(int removed) {
  // With position 2 removed, tags 1, 3 and 4 become 1, 2 and 3; the -1 of "Global" stays.
  OdDbDictionary* materials = openMaterialDictionary(OdDb::kForRead);
  if (!materials) return false;
  OdDbObjectIdArray ids;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(); !it->done(); it->next()) ids.push_back(it->objectId());
  materials->close();
  bool lowered = false;
  for (const OdDbObjectId& id : ids) {
    OdDbMaterial* material = nullptr;
    if (oddbOpenObject(material, id, OdDb::kForWrite) != eOk) continue;
    resbuf* data = material->xData(L"ACAD");
    bool changed = false;
    for (resbuf* item = data; item; item = item->rbnext) {
      // The position is the 16-bit integer (1070) straight after the application name (1001); a
      // 1070 item elsewhere in the tag is left alone.
      if (item->restype == 1001 && item->rbnext && item->rbnext->restype == 1070 &&
          item->rbnext->resval.rint > removed) {
        --item->rbnext->resval.rint;
        changed = true;
      }
    }
    if (changed) {
      material->setXData(data);
      lowered = true;
    }
    odutRelRb(data);
    material->close();
  }
  return lowered;
}

// The panel shows the material that just became current.
void showNewCurrentMaterial(CKvMaterialDialog* panel) {
  if (!panel) return;
  int position = -1, shape = kSwatchSphere;
  CString text;
  // The caller has set currentMaterialName and currentSwatchShape already; the tag gives the list
  // index alone, and its shape and text go unused.
  ReadMaterialTag(currentMaterialName, position, shape, text);
  currentMaterialIndex = position < 0 ? 0 : position;
  if (panel->swatchList && panel->swatchList->GetSafeHwnd()) {
    // The list must hold the material before its item can be selected. LoadEditor follows in any
    // view, because SelectMaterialAt loads the editor on a selection only when the name changed,
    // and here it is current already.
    panel->swatchList->Refill();
    panel->swatchList->SelectItem(currentMaterialIndex);
  }  panel->LoadEditor();
}

}  // namespace

void UpdateEntities(const OdDbObjectIdArray& ids) {
  for (const OdDbObjectId& id : ids) {
    long name[2] = {0, 0};
    if (oddbGetAdsName(name, id) == eOk) kvdbEntUpd(name);
  }
}

void UpdateEntitiesUsingCurrentMaterial() {
  if (currentMaterialName.IsEmpty()) return;
  OdDbObjectIdArray ids;
  forEachModelSpaceEntity([&](OdDbEntity* entity, const OdDbObjectId& id) {
    // "ByLayer" and "ByBlock" entities are taken along because the material they show may be the
    // current one through their layer or block; the layer is not looked up, so more entities may
    // be updated than changed.
    const OdString material = entity->material();
    if (!id.isNull() && (sameMaterialName(material, currentMaterialName) || sameMaterialName(material, L"ByLayer") ||
                         sameMaterialName(material, L"ByBlock")))
      ids.push_back(id);
  });
  UpdateEntities(ids);
}

void RedrawEntitiesWithListedMaterials() {
  std::set<OdString> names;
  if (OdDbDictionary* materials = openMaterialDictionary(OdDb::kForRead)) {
    for (OdDbDictionaryIteratorPtr it = materials->newIterator(); !it->done(); it->next())
      if (!IsFixedMaterialName(it->name().c_str())) names.insert(it->name());
    materials->close();
  }
  if (names.empty()) return;
  OdDbObjectIdArray ids;
  forEachModelSpaceEntity([&](OdDbEntity* entity, const OdDbObjectId& id) {
    if (!id.isNull() && names.count(entity->material())) ids.push_back(id);
  });
  UpdateEntities(ids);
}

void RefreshAfterMaterialChange() {
  if (materialPanel) {
    // Mode 3 paints the current material by name in OnPaint, so a repaint is enough; the other
    // modes show the list, whose pictures need a refill.
    if (materialPanel->viewMode == 3) {
      if (materialPanel->availableWnd && materialPanel->availableWnd->GetSafeHwnd())
        materialPanel->availableWnd->Invalidate();
    } else if (materialPanel->swatchList && materialPanel->swatchList->GetSafeHwnd()) {
      materialPanel->swatchList->Refill();
      materialPanel->swatchList->Invalidate();
    }
  }
  UpdateEntitiesUsingCurrentMaterial();
  if (CView* view = kvedGetZarnDwgView()) {
    if (view->GetSafeHwnd()) {
      view->SetFocus();
      view->Invalidate();
    }
  }
}

void SelectObjectsWithMaterial() {
  OdDbObjectId currentId;
  GetMaterialIdByName(currentMaterialName, currentId);
  AdsName set = {0, 0};
  // Two null arguments create an empty set; the calls in the visitor then add one entity at a time
  // to that same set.
  kvedSSAdd(nullptr, nullptr, set);
  forEachModelSpaceEntity([&](OdDbEntity* entity, const OdDbObjectId& id) {
    if (!EntityUsesMaterial(entity, currentId, currentMaterialName)) return;
    AdsName name = {0, 0};
    if (oddbGetAdsName(name, id) == eOk) kvedSSAdd(name, set, set);
  });
  long length = 0;
  if (kvedSSLength(set, &length) == RTNORM && length > 0) {
    kvedSSSetFirst(set, set);
  } else {
    CString message;
    message.Format(materialText(1037), static_cast<const wchar_t*>(currentMaterialName));
    kvutPrintf(L"%s", static_cast<const wchar_t*>(message));
  }
  kvedSSFree(set);
  requestEditorContext();
}

void CKvMaterialDialog::CopyCurrentMaterial() {
  // The name and the drawing alone are kept. PasteMaterial reads the properties when it runs, so a
  // change made to the source after the copy reaches the pasted material.
  copiedMaterialName = currentMaterialName;
  copiedMaterialDrawing = panelDatabase;
  hasCopiedMaterial = true;
}

// A material copied in one drawing is not offered in another, but is again once the first is back
// in panelDatabase, unless RefreshPanel found it gone.
bool CKvMaterialDialog::pasteOffered() const { return hasCopiedMaterial && copiedMaterialDrawing == panelDatabase; }

void CKvMaterialDialog::DeleteCurrentMaterial() {
  if (IsFixedMaterialName(currentMaterialName)) return;
  if (!currentMaterialName.IsEmpty() && IsMaterialInUse(currentMaterialName)) {
    CString message;
    message.Format(materialText(32823), static_cast<const wchar_t*>(currentMaterialName));
    KvUiMessageBox(message, nullptr, 48);
    return;
  }
  int position = -1, shape = kSwatchSphere;
  CString text;
  // The position is read before the erase, as it cannot be read by name afterwards.
  ReadMaterialTag(currentMaterialName, position, shape, text);
  if (position == -1) position = 0;
  // Erasing the material takes its entry along, undoably.
  OdDbMaterial* material = OpenMaterialByName(currentMaterialName, OdDb::kForWrite);
  if (!material) return;
  const OdResult erased = material->erase();
  material->close();
  // After a failed erase the positions and the current material stay as they were.
  if (erased != eOk) return;
  const bool lowered = closeUpPositions(position);
  // The material that moves into the gap becomes current, else the one before. From positions 1 to
  // 4, removing 2 lowers 3 to 2 and selects index 2; removing 4 lowers nothing and selects index
  // 3. Removing a sole position 1 gives 0, which is "Global".
  const int index = lowered ? position : position - 1;
  CString name;
  int nextShape = kSwatchSphere;
  if (!FindMaterialAtPosition(index < 0 ? 0 : index, name, nextShape)) FindMaterialAtPosition(0, name, nextShape);
  currentMaterialName = name;
  currentSwatchShape = nextShape;
  showNewCurrentMaterial(this);
  RedrawEntitiesWithListedMaterials();
}

void CKvMaterialDialog::PasteMaterial() {
  MaterialUndoGroup group;
  if (!pasteOffered()) return;
  OdDbDictionary* materials = openMaterialDictionary(OdDb::kForRead);
  if (!materials) return;
  CString name;
  name.Format(materialText(1005), static_cast<const wchar_t*>(copiedMaterialName));
  // Numbers from 1 up are tried until the dictionary has no such key, because setAt under a taken
  // key would replace the material there.
  for (int i = 1; materials->has(OdString(name)) && i < INT_MAX; ++i)
    name.Format(materialText(1040), i, static_cast<const wchar_t*>(copiedMaterialName));
  int position = -1;
  CString tagText;
  // The shape goes straight into currentSwatchShape, so the panel already holds the shape the
  // pasted material will get.
  ReadMaterialTag(copiedMaterialName, position, currentSwatchShape, tagText);
  OdString description;
  if (OdDbMaterial* copied = OpenMaterialByName(copiedMaterialName, OdDb::kForRead)) {
    // CopyMaterialProperties leaves the description out, so it is fetched here.
    description = copied->description();
    copied->close();
  }
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  material->setName(OdString(name));
  material->setDescription(description);
  // The count, taken before the new entry is added, is the next free position: "Global" and two
  // materials at 1 and 2 count as 3, so the new one gets 3.
  WriteMaterialTag(material.get(), currentSwatchShape, CountListedMaterials(materials), tagText);
  CopyMaterialProperties(material.get(), copiedMaterialName);
  materials->upgradeOpen();
  materials->setAt(OdString(name), material);
  materials->close();
  material.release();
  currentMaterialName = name;
  showNewCurrentMaterial(this);
}

void CKvMaterialDialog::OnPanelCommand(UINT id) {
  switch (id) {
    case 8002:
      ShowCreateMaterialDialog(this);
      break;
    case 8003:
      assignFromPalette = 1;
      kvedMenuMacro(L"MATERIALASSIGN", false);
      break;
    case 8004:
      SelectObjectsWithMaterial();
      break;
    case 8005:
      ShowEditMaterialDialog(this);
      break;
    case 8006:
      DeleteCurrentMaterial();
      break;
    case 8007:
      kvdbFail(materialText(1033));
      requestEditorContext();
      break;
    case 8008:
      CopyCurrentMaterial();
      break;
    case 8009:
      PasteMaterial();
      break;
    case 8010:
    case 8011:
    case 8012:
      // The ids 8010 to 8012 give the modes 0 to 2. SetViewMode does not refill the list, so that
      // follows here.
      SetViewMode(static_cast<int>(id - 8010));
      if (swatchList && swatchList->GetSafeHwnd()) swatchList->Refill();
      break;
    case 8013:
      SetViewMode(3);
      break;
    default:
      break;
  }
}

// Menu 8001 of materialres; its first popup is the context menu. Item texts
// come from the strings of the same ids, so the menu follows the language.
HMENU CKvMaterialDialog::LoadContextMenu() const {
  // The caller gets the whole menu, not the popup, because destroying the bar frees the popup with
  // it; the popup is reached with GetSubMenu(bar, 0).
  HMENU bar = ::LoadMenuW(getModuleResourceHandle(), MAKEINTRESOURCEW(8001));
  if (!bar) return nullptr;
  HMENU menu = ::GetSubMenu(bar, 0);
  if (!menu) {
    ::DestroyMenu(bar);
    return nullptr;
  }
  for (UINT id = 8002; id <= 8013; ++id) {
    // GetMenuState answers -1 for an id the menu lacks.
    if (::GetMenuState(menu, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
    const CString text = materialText(id);
    if (!text.IsEmpty()) ::ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING, id, text);
  }
  // ModifyMenuW replaces an item's state along with its text, so greying and the radio mark come
  // after the texts.
  applyContextMenuStates(menu);
  return bar;
}

// A material in use stays offered: Delete then says why it is refused.
bool CKvMaterialDialog::deleteOffered() const { return !IsFixedMaterialName(currentMaterialName); }

void CKvMaterialDialog::applyContextMenuStates(HMENU menu) const {
  if (!menu) return;
  ::EnableMenuItem(menu, 8006, MF_BYCOMMAND | (deleteOffered() ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  ::EnableMenuItem(menu, 8009, MF_BYCOMMAND | (pasteOffered() ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  // The mark moves within 8010 to 8013: mode 3 marks 8013 and clears the other three.
  if (viewMode >= 0 && viewMode <= 3) ::CheckMenuRadioItem(menu, 8010, 8013, 8010 + static_cast<UINT>(viewMode), MF_BYCOMMAND);
}

void CKvMaterialDialog::ShowContextMenu(CPoint screenPoint) {
  HMENU bar = LoadContextMenu();
  if (!bar) return;
  const HWND owner = availableWnd && availableWnd->GetSafeHwnd() ? availableWnd->GetSafeHwnd() : GetSafeHwnd();
  // TPM_RETURNCMD hands back the chosen id, 0 when the menu is dismissed, instead of sending
  // WM_COMMAND. The menu can thus be destroyed before the command runs, which may open a dialog.
  const UINT chosen = static_cast<UINT>(::TrackPopupMenuEx(::GetSubMenu(bar, 0), TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                           screenPoint.x, screenPoint.y, owner, nullptr));
  ::DestroyMenu(bar);
  if (chosen) OnPanelCommand(chosen);
}
