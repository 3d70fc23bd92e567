/*
 * Creates, renames and replaces materials in the drawing's material dictionary from modal dialogs.
 * Create checks the name and adds a material with defaults, or hands a taken name to the conflict
 * dialog, which copies the existing material under a proposed name or replaces it. Edit changes
 * the description or moves the same object to a new name. The dialogs share panelDatabase,
 * materialPanel and currentMaterialName, which must be up to date before showCurrentMaterial reads
 * it. The dictionary has to be closed before a helper is called that opens it by itself.
 */
#include "panel/MaterialDialogs.h"

#include "frame/MaterialOperations.h"
#include "frame/MaterialResources.h"
#include "panel/MaterialList.h"
#include "panel/MaterialPanel.h"
#include "preview/MaterialListView.h"

#include <host/ui/KvUiMessageBox.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbMaterial.h>

#include <mfc/DataExchange.h>
#include <mfc/MessageMap.h>

#include <climits>

namespace {

OdDbDictionary* openDictionary(OdDb::OpenMode mode) {
  if (!panelDatabase) return nullptr;
  OdDbDictionary* materials = nullptr;
  if (panelDatabase->getMaterialDictionary(materials, mode) != eOk) return nullptr;
  return materials;
}

void tellName(unsigned textId, const CString& name) {
  CString message;
  message.Format(materialText(textId), static_cast<const wchar_t*>(name));
  KvUiMessageBox(message, nullptr, 48);
}

// The panel shows the current material: its swatch selected, its shape.
void showCurrentMaterial() {
  int position = -1, shape = kSwatchSphere;
  CString text;
  // An untagged or missing material, and Global with its position -1, leave position at -1: item 0
  // is then selected and currentMaterialIndex keeps its value.
  ReadMaterialTag(currentMaterialName, position, shape, text);
  if (!materialPanel) return;
  materialPanel->currentSwatchShape = shape;
  if (position >= 0) currentMaterialIndex = position;
  if (materialPanel->swatchList && materialPanel->swatchList->GetSafeHwnd()) {
    materialPanel->swatchList->Refill();
    materialPanel->swatchList->SelectItem(position < 0 ? 0 : position);
  }  materialPanel->LoadEditor();
}

// A new material under the name, tagged last; made before the dictionary
// opens for write, while the material it copies can still be read.
OdDbMaterialPtr newMaterial(const CString& name, const CString& description, int shape, const CString& tagText,
                            const wchar_t* copyFrom) {
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  material->setName(OdString(name));
  material->setDescription(OdString(description));
  // Global counts as listed but holds no place from 1 up, so with Global and three others the
  // count is 4, the place after 3. The new material is not in the dictionary yet and does not
  // count itself.
  WriteMaterialTag(material.get(), shape, CountListedMaterials(), tagText);
  if (copyFrom)
    CopyMaterialProperties(material.get(), copyFrom);
  else
    ApplyDefaultMaterialProperties(material.get());
  return material;
}

void focusName(CDialog* dialog) {
  if (CWnd* field = dialog->GetDlgItem(10001)) dialog->GotoDlgCtrl(field);
}

}  // namespace

// ---- create ----

void CKvCreateMaterialDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 10001, name);
  DDV_MaxChars(pDX, name, 255);
  DDX_Text(pDX, 10002, description);
  DDV_MaxChars(pDX, description, 768);
}

BOOL CKvCreateMaterialDialog::OnInitDialog() {
  if (OdDbDictionary* materials = openDictionary(OdDb::kForRead)) {
    for (int i = 1; i < INT_MAX; ++i) {
      name.Format(materialText(1003), i);
      if (!materials->has(OdString(name))) break;
    }
    materials->close();
  }
  // The base call moves the members into the fields, so the name has to be set before it.
  CDialog::OnInitDialog();
  return TRUE;
}

void CKvCreateMaterialDialog::OnOK() {
  CWnd* ok = GetDlgItem(IDOK);
  // OK stays disabled while the work runs, so a second press cannot start it again; an early
  // return must enable it.
  if (ok) ok->EnableWindow(FALSE);
  if (!UpdateData(TRUE)) {
    if (ok) ok->EnableWindow(TRUE);
    return;
  }
  name.Trim();
  if (materialPanel && RejectMaterialName(name)) {
    focusName(this);
    if (ok) ok->EnableWindow(TRUE);
    return;
  }
  {
    MaterialUndoGroup group(kMaterialOperation);
    OdDbMaterialPtr material = newMaterial(name, description, kSwatchSphere, CString(), nullptr);
    if (OdDbDictionary* materials = openDictionary(OdDb::kForWrite)) {
      if (materials->has(OdString(name))) {
        // The conflict dialog opens the dictionary itself, so it is closed first. The material
        // made above does not enter the dictionary in this branch.
        materials->close();
        CKvMaterialNameConflictDlg conflict(this, name, description);
        conflict.DoModal();
      } else {
        materials->setAt(OdString(name), material);
        // Releasing the pointer closes the material, which now belongs to the database, before the
        // panel reads it back.
        material.release();
        materials->close();
        currentMaterialName = name;
      }
      showCurrentMaterial();
    }
  }
  CDialog::OnOK();
}

// ---- name conflict ----

BEGIN_MESSAGE_MAP(CKvMaterialNameConflictDlg, CDialog)
  ON_BN_CLICKED(5012, &CKvMaterialNameConflictDlg::OnUseProposedName)
  ON_BN_CLICKED(5013, &CKvMaterialNameConflictDlg::OnReplaceExisting)
END_MESSAGE_MAP()

void CKvMaterialNameConflictDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 4021, messageText);
}

BOOL CKvMaterialNameConflictDlg::OnInitDialog() {
  proposedName.Empty();
  if (OdDbDictionary* materials = openDictionary(OdDb::kForRead)) {
    CString candidate = requestedName;
    // The number is put on requestedName afresh each time, so suffixes don't pile up: with (1)
    // taken the next try ends in (2), not (1)(2). A requested name that is free by now is proposed
    // as it stands.
    for (int b = 1; materials->has(OdString(candidate)) && b < INT_MAX; ++b) {
      candidate.Format(materialText(1005), static_cast<const wchar_t*>(requestedName));
      CString number;
      number.Format(L"(%d)", b);
      candidate += number;
    }
    proposedName = candidate;
    materials->close();
  }
  messageText.Format(materialText(1004), static_cast<const wchar_t*>(requestedName),
                     static_cast<const wchar_t*>(proposedName));
  CDialog::OnInitDialog();
  return TRUE;
}

void CKvMaterialNameConflictDlg::OnUseProposedName() {
  if (!panelDatabase || !materialPanel) return;
  OdDbDictionary* materials = openDictionary(OdDb::kForRead);
  if (!materials) {
    CDialog::OnOK();
    return;
  }
  // The proposal was worked out when the dialog opened, so it is looked up again before the write;
  // if it has been taken since, a new dialog starts from it.
  const bool taken = materials->has(OdString(proposedName));
  materials->close();
  if (taken) {
    CKvMaterialNameConflictDlg again(this, proposedName, description);
    again.DoModal();
    CDialog::OnOK();
    return;
  }
  MaterialUndoGroup group;
  int position = -1, shape = kSwatchSphere;
  CString tagText;
  ReadMaterialTag(requestedName, position, shape, tagText);
  materialPanel->currentSwatchShape = shape;
  // The existing material supplies the shape, the tag text and the copied properties; the
  // description is the one handed to this dialog.
  OdDbMaterialPtr material = newMaterial(proposedName, description, shape, tagText, requestedName);
  materials = openDictionary(OdDb::kForWrite);
  if (!materials) {
    CDialog::OnOK();
    return;
  }
  materials->setAt(OdString(proposedName), material);
  material.release();
  materials->close();
  CDialog::OnOK();
  currentMaterialName = proposedName;
  showCurrentMaterial();
}

void CKvMaterialNameConflictDlg::OnReplaceExisting() {
  if (!panelDatabase || !materialPanel) return;
  // Both refusals return without OnOK, so the dialog stays open and the proposed name can still be
  // chosen.
  if (IsFixedMaterialName(requestedName)) {
    tellName(1035, requestedName);
    return;
  }
  if (IsMaterialInUse(requestedName)) {
    tellName(1036, requestedName);
    return;
  }
  MaterialUndoGroup group;
  int position = -1, shape = kSwatchSphere;
  CString tagText;
  // The old position is read before the erase, so that the replacement can take the same place in
  // the list. It also has to come before the open for write, since the read opens the dictionary
  // itself.
  ReadMaterialTag(requestedName, position, shape, tagText);
  OdDbDictionary* materials = openDictionary(OdDb::kForWrite);
  if (!materials) {
    CDialog::OnOK();
    return;
  }
  // The old material is erased, undoably, which takes its entry along.
  OdDbObjectId oldId = materials->getAt(OdString(requestedName));
  if (!oldId.isNull()) {
    OdDbObjectPtr old = oldId.safeOpenObject(OdDb::kForWrite);
    old->erase();
  }
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  material->setName(OdString(requestedName));
  material->setDescription(OdString(description));
  WriteMaterialTag(material.get(), kSwatchSphere, position, L"");
  ApplyDefaultMaterialProperties(material.get());
  materials->setAt(OdString(requestedName), material);
  material.release();
  materials->close();
  CDialog::OnOK();
  currentMaterialName = requestedName;
  showCurrentMaterial();
}

// ---- edit ----

void CEditMaterialDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 10001, name);
  DDV_MaxChars(pDX, name, 2048);
  DDX_Text(pDX, 10002, description);
  DDV_MaxChars(pDX, description, 4096);
}

BOOL CEditMaterialDlg::OnInitDialog() {
  // The whole description is shown: cutting it here would write it back cut.
  if (OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForRead)) {
    description = material->description().c_str();
    material->close();
  }
  CDialog::OnInitDialog();
  SetWindowText(materialText(1006));
  CWnd* focus = nullptr;
  if (materialPanel && IsFixedMaterialName(name)) {
    if (CWnd* field = GetDlgItem(10001)) field->EnableWindow(FALSE);
    focus = GetDlgItem(10002);
  } else {
    focus = GetDlgItem(10001);
  }
  if (focus) {
    GotoDlgCtrl(focus);
    focus->SendMessage(EM_SETSEL, 0, -1);
    focus->SendMessage(EM_SCROLLCARET, 0, 0);
  }
  return FALSE;
}

void CEditMaterialDlg::OnOK() {
  if (!materialPanel || !panelDatabase) return;
  if (!UpdateData(TRUE)) return;
  name.Trim();
  if (RejectMaterialName(name)) {
    focusName(this);
    return;
  }
  OdDbDictionary* materials = openDictionary(OdDb::kForWrite);
  if (!materials) return;
  if (materials->has(OdString(name))) {
    // Keys are found in any letter case, so Oak changed to OAK counts as present; this compare
    // sees the same name and lets the code go on to write the description alone.
    if (name.CompareNoCase(oldName) != 0) {
      materials->close();
      tellName(1007, name);
      focusName(this);
      return;
    }
    materials->close();
    if (OdDbMaterial* material = OpenMaterialByName(oldName, OdDb::kForWrite)) {
      material->setDescription(OdString(description));
      material->close();
    }
  } else {
    // The dictionary is already open for write, so the look-up uses it directly. The same object
    // gets the new key, so its id does not change.
    OdDbObjectId id = FindMaterialEntry(materials, oldName);
    if (!id.isNull()) {
      OdDbMaterialPtr material = id.safeOpenObject(OdDb::kForWrite);
      material->setName(OdString(name));
      material->setDescription(OdString(description));
      materials->remove(id);
      materials->setAt(OdString(name), material);
    }
    materials->close();
    // Has to precede showCurrentMaterial, which looks the material up by this name.
    if (oldName.CompareNoCase(currentMaterialName) == 0) currentMaterialName = name;
  }
  showCurrentMaterial();
  CDialog::OnOK();
}

void ShowCreateMaterialDialog(CWnd* parent) {
  MaterialResourceScope resources;
  // Declared after the scope and so destroyed before it; DoModal looks up the template while the
  // scope is active.
  CKvCreateMaterialDialog dialog(parent);
  dialog.DoModal();
}

void ShowEditMaterialDialog(CWnd* parent) {
  MaterialResourceScope resources;
  CEditMaterialDlg dialog(parent, currentMaterialName);
  dialog.DoModal();
}
