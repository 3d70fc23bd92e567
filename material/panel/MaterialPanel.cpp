#include "panel/MaterialPanel.h"

#include "panel/MaterialList.h"

#include <host/DbObjectUtils.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>

#include <mfc/MessageMap.h>

CKvMaterialDialog* materialPanel = nullptr;
int panelEnableState = -1;

BEGIN_MESSAGE_MAP(CKvMaterialDialog, CDialog)
  ON_MESSAGE(WM_USER + 2, &CKvMaterialDialog::OnRefreshMessage)
END_MESSAGE_MAP()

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
  return TRUE;
}

void CKvMaterialDialog::RefreshPanel() {
  panelDatabase = oddbHostApplicationServices()->workingDatabase();
  prepareDrawing();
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
  currentMaterialIndex = position < 0 ? 0 : position;
}

void CKvMaterialDialog::SelectMaterialAt(int index) {
  CString name;
  int shape = kSwatchSphere;
  if (!FindMaterialAtPosition(index, name, shape)) return;
  currentMaterialName = name;
  currentSwatchShape = shape;
  currentMaterialIndex = index;
}

void CKvMaterialDialog::rememberEnabledStates() {
  m_enabledStates.clear();
  if (!GetSafeHwnd()) return;
  for (CWnd* child = GetTopWindow(); child; child = child->GetNextWindow())
    m_enabledStates.emplace(child->GetSafeHwnd(), child->IsWindowEnabled());
}

void CKvMaterialDialog::EnablePanel(bool enable) {
  if (!enable) {
    if (panelEnableState == 1) return;
    if (panelEnableState == 0) rememberEnabledStates();
  } else if (panelEnableState == 0) {
    return;
  }
  if (GetSafeHwnd()) {
    for (CWnd* child = GetTopWindow(); child; child = child->GetNextWindow()) {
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
