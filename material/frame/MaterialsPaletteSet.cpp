/*
 * Runs the windows of the materials palette and keeps its panel in step with the drawings. The set
 * holds a plain child window, which holds the panel, and sizes are handed down in that order.
 * Database events mostly just set refreshPending, and Refurbish turns however many there were into
 * one RefreshPanel. Document events move the input reactor along and drop pointers to a closing
 * drawing. The set's destructor unhooks both reactors before it deletes them.
 */
#include "frame/MaterialsPaletteSet.h"

#include "editor/MatEditor.h"

#include "frame/MaterialCommands.h"
#include "frame/MaterialModule.h"
#include "panel/MaterialList.h"
#include "panel/MaterialPanel.h"
#include "preview/MaterialListView.h"

#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/SysVars.h>
#include <host/ui/MainFrame.h>
#include <host/UiLibrary.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbMaterial.h>
#include <drawing/ResBuf.h>

#include <mfc/MessageMap.h>

BEGIN_MESSAGE_MAP(CKvMaterialsPalette, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvMaterialsPaletteSet, CKvRxPaletteSet)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// Gives 1 also when the variable cannot be read, so documentActivated then leaves the palette
// disabled.
int commandActiveValue() {
  resbuf value{};
  if (kvedGetVar(L"CMDACTIVE", &value) != RTNORM || value.restype != RTSHORT) return 1;
  return value.resval.rint;
}

}  // namespace

// The dialog object exists from here on, but its window only after OnCreate; the other methods
// therefore test its handle.
CKvMaterialsPalette::CKvMaterialsPalette() : m_panel(new CKvMaterialDialog) {}

CKvMaterialsPalette::~CKvMaterialsPalette() {
  // The window must go while the dialog object is still whole; the unique_ptr deletes it only
  // after this body.
  if (m_panel->GetSafeHwnd()) m_panel->DestroyWindow();
}

int CKvMaterialsPalette::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // A panel that fails to create does not fail the palette window, which then stays empty.
  if (m_panel->Create(CKvMaterialDialog::kTemplateId, this)) {
    m_panel->ShowWindow(SW_SHOW);
    m_panel->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  }
  return 0;
}

void CKvMaterialsPalette::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_panel->GetSafeHwnd()) m_panel->MoveWindow(0, 0, cx, cy);
}

CKvMaterialsPaletteSet::CKvMaterialsPaletteSet() { SetControlBarId(kSetId); }

void CKvMaterialsPaletteSet::ShowPane(BOOL show, BOOL delay, BOOL activate) {
  // Read before the base call, which may change the visibility.
  const bool wasShown = GetSafeHwnd() && IsWindowVisible();
  CKvRxPaletteSet::ShowPane(show, delay, activate);
  if (!show || !materialPanel) return;
  // The host's docking shows the palette too. A hidden set hears of no
  // material change and may have listed another drawing: coming up, it
  // lists the current drawing as it is now.
  if (materialPanel->GetSafeHwnd() &&
      (!wasShown || panelDatabase != oddbHostApplicationServices()->workingDatabase()))
    materialPanel->RefreshPanel();
  else if (materialPanel->swatchList)
    materialPanel->swatchList->FillIfPending();
}

CKvMaterialsPaletteSet::~CKvMaterialsPaletteSet() {
  if (materialEditorReactor) {
    // The editor holds a plain pointer, so it has to let go of the reactor before the delete.
    if (odedEditor()) odedEditor()->removeReactor(materialEditorReactor);
    delete materialEditorReactor;
    materialEditorReactor = nullptr;
  }
  if (inputContextReactor) {
    // documentActivated adds the reactor to each document it sees, so all open documents are
    // searched, not only the current one.
    if (KvApDocumentManager* documents = kvDocManagerPtr())
      for (int index = 0; index < documents->documentCount(); ++index)
        if (KvApDocument* document = documents->documentAt(index))
          if (KvEdInputPointManager* inputPoints = document->inputPointManager())
            inputPoints->removeInputContextReactor(inputContextReactor);
    delete inputContextReactor;
    inputContextReactor = nullptr;
  }
  // The comparison leaves the global alone when it already points to another set.
  if (materialsPaletteSet == this) materialsPaletteSet = nullptr;
}

int CKvMaterialsPaletteSet::OnCreate(LPCREATESTRUCT cs) {
  if (CKvRxPaletteSet::OnCreate(cs) == -1) return -1;
  materialsPalette = new CKvMaterialsPalette;
  // Created with an empty rectangle; OnSize gives it its real size.
  materialsPalette->Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                           CKvMaterialsPalette::kControlId);
  return 0;
}

void CKvMaterialsPaletteSet::OnDestroy() {
  CKvRxPaletteSet::OnDestroy();
  if (materialsPalette) {
    // Windows sends WM_DESTROY to a parent before its children, so the child window can still
    // exist here. The pointer is cleared afterwards because OnSize tests it.
    if (materialsPalette->GetSafeHwnd()) materialsPalette->DestroyWindow();
    delete materialsPalette;
    materialsPalette = nullptr;
  }
}

void CKvMaterialsPaletteSet::OnSize(UINT type, int cx, int cy) {
  CKvRxPaletteSet::OnSize(type, cx, cy);
  if (!materialsPalette || !materialsPalette->GetSafeHwnd()) return;
  // The whole window's rectangle in client coordinates: a window from x 200 to 500 whose client
  // area starts at 204 gives left -4 and width 300. The height runs from the client top to the
  // window's lower edge.
  CRect area;
  GetWindowRect(&area);
  ScreenToClient(&area);
  materialsPalette->MoveWindow(area.left, 0, area.Width(), area.bottom, TRUE);
}

BOOL CKvMaterialsPaletteSet::PreTranslateMessage(MSG* msg) {
  // Escape in a floating palette cancels the assignment's selection.
  if (!IsDocked() && assignCommandActive && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    // The key goes to the drawing view, where the selection is running; returning TRUE keeps the
    // palette from handling it as well.
    if (CView* view = kvedGetZarnDwgView()) view->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    return TRUE;
  }
  return CKvRxPaletteSet::PreTranslateMessage(msg);
}

void CKvMaterialsPaletteSet::GetMinSize(CSize& size) const {
  size = CSize(PxUiGetCtrlDPISize(150), PxUiGetCtrlDPISize(100));
}

void CKvMaterialsPaletteSet::sysVarChanged(const wchar_t*, int success) {
  if (success && GetSafeHwnd() && IsWindowVisible()) UpdateWindow();
}

void CKvMaterialsPaletteSet::markIfMaterial(const OdDbObject* object) {
  // isKindOf also accepts classes derived from the material class, unlike the exact isA tests in
  // objectModified. An already set flag saves the class test.
  if (object && !refreshPending && object->isKindOf(OdDbMaterial::desc())) refreshPending = true;
}

void CKvMaterialsPaletteSet::objectModified(const OdDbDatabase*, const OdDbObject* object) {
  if (!object || !object->isModified()) return;
  // Among the dictionaries only the one listed as ACAD_MATERIAL counts. A dictionary does not know
  // its own name, so its owner is opened and asked for the name it is stored under.
  if (object->isA() == OdDbDictionary::desc()) {
    if (refreshPending || !isMaterialsPaletteShown()) return;
    OdDbObjectId ownerId;
    {
      OdDbObject* dictionary = nullptr;
      if (oddbOpenObject(dictionary, object->objectId(), OdDb::kForRead) != eOk) return;
      // The owner's id is copied out so that the dictionary is closed again before its owner is
      // opened.
      ownerId = dictionary->ownerId();
      dictionary->close();
    }
    OdDbDictionary* owner = nullptr;
    if (oddbOpenObject(owner, ownerId, OdDb::kForRead) != eOk) return;
    if (owner->nameAt(object->objectId()).iCompare(L"ACAD_MATERIAL") == 0) refreshPending = true;
    owner->close();
  } else if (object->isA() == OdDbMaterial::desc()) {
    // The object is closed by now: its name comes from a read open.
    OdDbMaterial* material = nullptr;
    if (oddbOpenObject(material, object->objectId(), OdDb::kForRead) != eOk) return;
    // The name is copied because the material must not be used after close().
    const OdString name = material->name();
    material->close();
    // Changes to a material other than the current one do not mark the panel; names are compared
    // without regard to case.
    if (name.isEmpty() || currentMaterialName.IsEmpty() || name.iCompare(currentMaterialName) != 0 || !materialPanel)
      return;
    // The editor's own change: the panel shows it already.
    CKvMatEditorChildDialog* editor = materialPanel->editorPanel.get();
    if (editor && editor->ownChangePending) {
      // The flag is used up by one notification, so the next change to this material marks the
      // panel again.
      editor->ownChangePending = false;
      return;
    }
    refreshPending = true;
  }
}

// The erased argument is not looked at, so erasing and bringing back a material both mark the
// panel.
void CKvMaterialsPaletteSet::objectErased(const OdDbDatabase*, const OdDbObject* object, int) {
  markIfMaterial(object);
}

void CKvMaterialsPaletteSet::objectAppended(const OdDbDatabase*, const OdDbObject* object) {
  markIfMaterial(object);
}

void CKvMaterialsPaletteSet::objectReAppended(const OdDbDatabase*, const OdDbObject* object) {
  markIfMaterial(object);
}

void CKvMaterialsPaletteSet::documentActivated(KvApDocument* document) {
  if (document && inputContextReactor)
    if (KvEdInputPointManager* inputPoints = document->inputPointManager()) {
      // Removing first keeps the reactor from being attached twice when a document is activated
      // again.
      inputPoints->removeInputContextReactor(inputContextReactor);
      inputPoints->addInputContextReactor(inputContextReactor);
    }
  if (!isMaterialsPaletteShown()) return;
  // The newly active document may be in the middle of a command, so the state is set afresh from
  // CMDACTIVE.
  enableMaterialsPalette(commandActiveValue() == 0);
  if (materialPanel->GetSafeHwnd()) materialPanel->RefreshPanel();
}

void CKvMaterialsPaletteSet::documentToBeDestroyed(KvApDocument* document) {
  if (document && inputContextReactor)
    if (KvEdInputPointManager* inputPoints = document->inputPointManager())
      inputPoints->removeInputContextReactor(inputContextReactor);
  // The palette never works on a drawing that is gone, nor pastes from it:
  // another drawing made later may come at its address.
  if (document && document->database() == panelDatabase) panelDatabase = nullptr;
  // A copied material is remembered along with its drawing; a copy from a drawing that stays open
  // is kept.
  if (document && materialPanel && materialPanel->copiedMaterialDrawing == document->database()) {
    materialPanel->hasCopiedMaterial = false;
    materialPanel->copiedMaterialDrawing = nullptr;
  }
}

void CKvMaterialsPaletteSet::Refurbish() {
  // While the palette is hidden the flag stays set, so the refresh is put off, not lost.
  if (!refreshPending || !IsWindowVisibleEx()) return;
  if (materialPanel && materialPanel->GetSafeHwnd()) materialPanel->RefreshPanel();
  // Cleared only after the refresh, so marks set while the panel refreshes do not start another
  // one.
  refreshPending = false;
}

void CKvMaterialsPaletteSet::SetSysState(bool shown) { jwutads::setVar(L"MATSTATE", short(shown ? 1 : 0), true); }
