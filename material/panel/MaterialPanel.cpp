#include "panel/MaterialPanel.h"

#include "editor/MatEditor.h"
#include "frame/ButtonStrip.h"
#include "frame/MaterialResources.h"
#include "panel/MaterialList.h"
#include "preview/MaterialListView.h"

#include <host/DbObjectUtils.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>

#include <mfc/MessageMap.h>

#include <host/UiLibrary.h>

#include <algorithm>

CKvMaterialDialog* materialPanel = nullptr;
int panelEnableState = -1;

BEGIN_MESSAGE_MAP(CKvMaterialDialog, CDialog)
  ON_MESSAGE(WM_USER + 2, &CKvMaterialDialog::OnRefreshMessage)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Heights of the section's title row and of the button strip below the list.
constexpr int kTitleHeight = 20;
constexpr int kStripHeight = 24;
}  // namespace

BOOL CKvAvailableMaterialWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (materialPanel && header && header->idFrom == CKvMaterialListView::kControlId &&
      materialPanel->OnListNotify(header, result))
    return TRUE;
  return CWnd::OnNotify(wParam, lParam, result);
}

namespace {

// The drawing's list is what the palette shows: the regapp of the tags,
// the dictionary, the fixed materials and every material's position.
void prepareDrawing() {
  kvdbRegApp(L"ACAD");
  EnsureMaterialDictionary();
  EnsureFixedMaterials();
  AssignMissingPositions();
}

bool materialExists(const wchar_t* name) {
  OdDbObjectId id;
  GetMaterialIdByName(name, id);
  return !id.isNull();
}

}  // namespace

CKvMaterialDialog::CKvMaterialDialog(CWnd* parent) : CDialog(kTemplateId, parent) {}

CKvMaterialDialog::~CKvMaterialDialog() {
  if (materialPanel == this) materialPanel = nullptr;
}

BOOL CKvMaterialDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  panelDatabase = oddbHostApplicationServices()->workingDatabase();
  currentMaterialName = L"Global";
  prepareDrawing();
  currentSwatchShape = kSwatchSphere;
  int position = -1;
  CString text;
  ReadMaterialTag(L"Global", position, currentSwatchShape, text);
  materialPanel = this;
  panelEnableState = 0;
  if (!toolTip.Create(this)) return -1;
  toolTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 400);
  CRect client;
  GetClientRect(&client);
  availableWnd = std::make_unique<CKvAvailableMaterialWnd>();
  if (!availableWnd->Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, this,
                            CKvAvailableMaterialWnd::kControlId))
    return -1;
  swatchList = std::make_unique<CKvMaterialListView>();
  if (!swatchList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_SINGLESEL | LVS_AUTOARRANGE | LVS_ICON, client,
                          availableWnd.get(), CKvMaterialListView::kControlId))
    return -1;
  buttonStrip = std::make_unique<CKvMaterialBtnsChildDialog>(this);
  if (!buttonStrip->Create(CKvMaterialBtnsChildDialog::kTemplateId, this)) return -1;
  buttonStrip->SetDlgCtrlID(110);
  buttonStrip->ShowWindow(SW_SHOW);
  editorPanel = std::make_unique<CKvMatEditorChildDialog>(this);
  if (!editorPanel->Create(CKvMatEditorChildDialog::kTemplateId, this)) return -1;
  editorPanel->ShowWindow(SW_SHOW);
  layOut(client.Width(), client.Height());
  swatchList->OnInitialUpdate();
  return TRUE;
}

void CKvMaterialDialog::layOut(int cx, int cy) {
  if (availableWnd && availableWnd->GetSafeHwnd()) availableWnd->MoveWindow(0, 0, cx, cy);
  const int title = PxUiGetCtrlDPISize(kTitleHeight);
  const int strip = PxUiGetCtrlDPISize(kStripHeight);
  // The list above, the editor below.
  const int listHeight = std::max(0, cy / 3 - title - strip);
  if (swatchList && swatchList->GetSafeHwnd()) swatchList->MoveWindow(0, title, cx, listHeight);
  if (buttonStrip && buttonStrip->GetSafeHwnd()) buttonStrip->MoveWindow(0, title + listHeight, cx, strip);
  if (editorPanel && editorPanel->GetSafeHwnd())
    editorPanel->MoveWindow(0, title + listHeight + strip, cx, std::max(0, cy - title - listHeight - strip));
  if (editorPanel && editorPanel->GetSafeHwnd()) editorPanel->FitControlsToWidth();
}

void CKvMaterialDialog::SetButtonIcon(CWnd* button, UINT iconId) {
  if (!button || !button->GetSafeHwnd()) return;
  const int cx = PxUiGetImageDPICx() / 2, cy = PxUiGetImageDPICy() / 2;
  auto* icon = static_cast<HICON>(
      ::LoadImageW(getModuleResourceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
  auto* shown = reinterpret_cast<HICON>(button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
  if (shown && shown != icon) ::DestroyIcon(shown);
}

void CKvMaterialDialog::ReleaseButtonIcon(CWnd* button) {
  if (!button || !button->GetSafeHwnd()) return;
  auto* shown = reinterpret_cast<HICON>(button->SendMessage(BM_SETIMAGE, IMAGE_ICON, 0));
  if (shown) ::DestroyIcon(shown);
}

void CKvMaterialDialog::LoadEditor() {
  if (buttonStrip && buttonStrip->GetSafeHwnd()) buttonStrip->ShowSwatchShapeIcon(currentSwatchShape);
  if (editorPanel && editorPanel->GetSafeHwnd()) editorPanel->LoadCurrentMaterial();
}

void CKvMaterialDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  layOut(cx, cy);
}

void CKvMaterialDialog::OnDestroy() {
  if (toolTip.GetSafeHwnd()) toolTip.DestroyWindow();
  if (editorPanel && editorPanel->GetSafeHwnd()) editorPanel->DestroyWindow();
  editorPanel.reset();
  if (buttonStrip && buttonStrip->GetSafeHwnd()) buttonStrip->DestroyWindow();
  buttonStrip.reset();
  if (swatchList && swatchList->GetSafeHwnd()) swatchList->DestroyWindow();
  if (availableWnd && availableWnd->GetSafeHwnd()) availableWnd->DestroyWindow();
  swatchList.reset();
  availableWnd.reset();
  currentSwatchShape = kSwatchSphere;
  viewMode = 1;
  CDialog::OnDestroy();
}

BOOL CKvMaterialDialog::OnListNotify(NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
          !(change->uOldState & LVIS_SELECTED))
        SelectMaterialAt(change->iItem);
      return FALSE;
    }
    case NM_CLICK:
    case NM_RCLICK: {
      const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
      LVHITTESTINFO hit{};
      hit.pt = click->ptAction;
      const int item = swatchList ? swatchList->HitTest(&hit) : -1;
      if (item >= 0) {
        currentMaterialIndex = item;
        SelectMaterialAt(item);
      }
      if (swatchList) swatchList->SelectItem(currentMaterialIndex);
      if (header->code == NM_RCLICK && swatchList) {
        CPoint point = click->ptAction;
        swatchList->ClientToScreen(&point);
        ShowContextMenu(point);
      }
      *result = 0;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CKvMaterialDialog::RefreshPanel() {
  panelDatabase = oddbHostApplicationServices()->workingDatabase();
  prepareDrawing();
  if (hasCopiedMaterial && !materialExists(copiedMaterialName)) hasCopiedMaterial = false;
  const int count = CountListedMaterials();
  // The current material stays current while the drawing holds it; else
  // the one at its list index, or "Global".
  if (!materialExists(currentMaterialName)) {
    int index = currentMaterialIndex;
    if (index < 0 || index >= count) index = -1;
    CString name;
    int shape = kSwatchSphere;
    if (FindMaterialAtPosition(index < 0 ? 0 : index, name, shape)) {
      currentMaterialName = name;
      currentSwatchShape = shape;
    }
  }
  int position = -1;
  CString text;
  ReadMaterialTag(currentMaterialName, position, currentSwatchShape, text);
  if (swatchList && swatchList->GetSafeHwnd() && viewMode != 3) swatchList->Refill();
  // The current material stays current: its own item is selected, not the
  // one at an index that another material may hold by now.
  currentMaterialIndex = position < 0 ? 0 : position;
  if (swatchList && swatchList->GetSafeHwnd()) swatchList->SelectItem(currentMaterialIndex);
  LoadEditor();
}

void CKvMaterialDialog::SelectMaterialAt(int index) {
  CString name;
  int shape = kSwatchSphere;
  if (!FindMaterialAtPosition(index, name, shape)) return;
  const bool changed = currentMaterialName != name;
  currentMaterialName = name;
  currentSwatchShape = shape;
  if (index != 0 && swatchList && swatchList->GetSafeHwnd()) swatchList->SelectItem(index);
  if (changed) LoadEditor();
}

// The panel's children and theirs.
std::vector<CWnd*> CKvMaterialDialog::panelWindows() const {
  std::vector<CWnd*> windows;
  if (!GetSafeHwnd()) return windows;
  for (CWnd* child = GetTopWindow(); child; child = child->GetNextWindow()) {
    windows.push_back(child);
    for (CWnd* inner = child->GetTopWindow(); inner; inner = inner->GetNextWindow()) windows.push_back(inner);
  }
  return windows;
}

void CKvMaterialDialog::rememberEnabledStates() {
  m_enabledStates.clear();
  for (CWnd* window : panelWindows()) m_enabledStates.emplace(window->GetSafeHwnd(), window->IsWindowEnabled());
}

void CKvMaterialDialog::EnablePanel(bool enable) {
  if (!enable) {
    if (panelEnableState == 1) return;
    if (panelEnableState == 0) rememberEnabledStates();
  } else if (panelEnableState == 0) {
    return;
  }
  if (GetSafeHwnd()) {
    for (CWnd* child : panelWindows()) {
      BOOL state = enable;
      if (enable) {
        auto before = m_enabledStates.find(child->GetSafeHwnd());
        if (before != m_enabledStates.end() && !before->second) state = FALSE;
      }
      child->EnableWindow(state);
    }
    Invalidate();
  }
  panelEnableState = enable ? 0 : 1;
}

LRESULT CKvMaterialDialog::OnRefreshMessage(WPARAM, LPARAM) {
  RefreshPanel();
  return 1;
}
