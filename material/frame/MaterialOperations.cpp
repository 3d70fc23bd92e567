/*
 * Brackets the palette's changes to the drawing and places controls in its dialogs. A
 * MaterialWrite opens the material first and then announces the operation; on leaving it closes
 * the material before announcing the end. The undo functions work on the host's working database,
 * looked up anew on each call, so the same drawing must be current at the begin and the end of a
 * group.
 */
#include "frame/MaterialOperations.h"

#include "panel/MaterialList.h"

#include <host/EditorContext.h>
#include <host/ModelessOperations.h>
#include <host/System.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbMaterial.h>

const wchar_t* const kMaterialOperation = L"MATERIALOPERATION";

namespace {

OdDbDatabase* workingDatabase() {
  OdDbHostAppServices* services = oddbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

}  // namespace

int EndMaterialOperation() { return kvedSendModelessOperationEnded(kMaterialOperation); }

void BeginUndoGroup(const wchar_t* recordName) {
  OdDbDatabase* database = workingDatabase();
  if (!database) return;
  if (database->isUndoBlockStarted()) database->blockUndoRecording(false);
  database->startUndoRecord(recordName);
  database->blockUndoRecording(true);
}

void EndUndoGroup() {
  OdDbDatabase* database = workingDatabase();
  // Harmless without an open group, so an additional call changes nothing.
  if (database && database->isUndoBlockStarted()) database->blockUndoRecording(false);
}

MaterialWrite::MaterialWrite(const wchar_t* materialName) {
  m_material = OpenMaterialByName(materialName, OdDb::kForWrite);
  if (!m_material) return;
  kvedSendModelessOperationStart(kMaterialOperation);
  m_started = true;
}

void MaterialWrite::close() {
  if (m_material) m_material->close();
  // The null pointer makes a second close, such as the destructor's after an early one, do
  // nothing.
  m_material = nullptr;
}

MaterialWrite::~MaterialWrite() {
  close();
  // m_started is kept apart from m_material because an early close() clears the pointer while the
  // operation still has to be ended.
  if (m_started) EndMaterialOperation();
}

CJwEditorContext* GetEditorContext() {
  CJwDocumentContext& documents = CJwSystem::instance()->documentContext();
  if (CJwEditorContext* own = jwDocumentEditorContext(documents.curDocument())) return own;
  return jwApplicationEditorContext(documents);
}

void AlignControlTop(CWnd* parent, CWnd* reference, CWnd* window, int offset, bool fromBottom) {
  if (!parent || !reference || !window || !parent->GetSafeHwnd() || !reference->GetSafeHwnd() ||
      !window->GetSafeHwnd())
    return;
  CRect anchor, moved;
  reference->GetWindowRect(&anchor);
  window->GetWindowRect(&moved);
  const int height = moved.Height();
  // Computed in screen coordinates: with the reference's bottom at 200, offset 5 and height 20,
  // the window spans 205 to 225. MoveWindow expects the parent's client coordinates, hence the
  // conversion afterwards.
  moved.top = (fromBottom ? anchor.bottom : anchor.top) + offset;
  moved.bottom = moved.top + height;
  parent->ScreenToClient(&moved);
  window->MoveWindow(&moved, TRUE);
}

void AlignControlLeft(CWnd* parent, CWnd* reference, CWnd* window, int offset, bool fromRight) {
  if (!parent || !reference || !window || !parent->GetSafeHwnd() || !reference->GetSafeHwnd() ||
      !window->GetSafeHwnd())
    return;
  CRect anchor, moved;
  reference->GetWindowRect(&anchor);
  window->GetWindowRect(&moved);
  // Taken before left is changed, since Width is computed from both edges.
  const int width = moved.Width();
  moved.left = (fromRight ? anchor.right : anchor.left) + offset;
  moved.right = moved.left + width;
  parent->ScreenToClient(&moved);
  window->MoveWindow(&moved, TRUE);
}
