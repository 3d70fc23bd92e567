/*
 * Builds the smaller option grid of a quick export from its record and adds a precision row that
 * the base dialog does not know. Initialisation loads the presets, fills in a default name and
 * then creates the rows group by group, each showing a value of the record. Choosing a precision
 * either selects a preset or opens the preset manager and refills the list afterwards. OK runs the
 * base step first and then writes the precision choice into the same record.
 */
#include "QuickPublishOptionDlg.h"

#include "PrecisionDlg.h"

#include <printcore/publish/PublishManager.h>
#include <printcore/publish/PublishRecords.h>

#include <host/Documents.h>
#include <host/UiLibrary.h>
#include <moduleframe/ResText.h>

#include <mfc/ExtensionModule.h>

namespace {

CString quickText(unsigned id, const wchar_t* builtIn) { return ResText(id, builtIn).load(); }

}  // namespace

IMPLEMENT_DYNAMIC(CKvQuickPublishOptionDialog, CKvPublishOptionDialog)

BEGIN_MESSAGE_MAP(CKvQuickPublishOptionDialog, CKvPublishOptionDialog)
  ON_BN_CLICKED(IDOK, &CKvQuickPublishOptionDialog::OnBnClickedOk)
END_MESSAGE_MAP()

CKvQuickPublishOptionDialog::CKvQuickPublishOptionDialog(CWnd* parent, HINSTANCE resources,
                                                         QuickPublishManager* record)
    : CKvPublishOptionDialog(parent, resources, record), m_quickRecord(record) {}

CKvQuickPublishOptionDialog::~CKvQuickPublishOptionDialog() {
  // The grid's cells point at the manager's presets: they go first.
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
  // This property has no slot in the row table, so the dialog frees it itself, after the grid
  // whose cell refers to it is gone.
  delete m_precisionProperty;
}

// Does nothing when a name exists, the user is to be prompted or there are no drawings. An open
// document gives its file name without folder and cut at the first dot: C:\jobs\plan.dwg becomes
// plan. Without a backslash ReverseFind returns -1, so Mid starts at 0 and keeps the whole name.
void CKvQuickPublishOptionDialog::defaultName() {
  PublishManager& record = *m_quickRecord;
  if (!record.dwfName.IsEmpty() || record.promptForDwfName || record.drawings().isEmpty()) return;
  const PublishDrawing* first = record.drawings()[0];
  if (first->document) {
    CString name = first->document->fileName();
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    const int dot = name.Find(L'.');
    if (dot >= 0) name = name.Left(dot);
    record.dwfName = name;
  } else {
    record.dwfName = first->outputName().c_str();
  }
}

BOOL CKvQuickPublishOptionDialog::OnInitDialog() {
  // Calls the grandparent on purpose: this dialog creates its own grid and rows below, in place of
  // those of CKvPublishOptionDialog.
  CKvUiDialog::OnInitDialog();
  SetWindowText(quickText(20902, L"Export to DWF/PDF Options"));
  m_precisions.loadPrecision();
  if (CWnd* check = GetDlgItem(kDefaultsCheckId)) check->ShowWindow(m_show944 ? SW_SHOW : SW_HIDE);
  showUserLine();
  m_bitmap.AutoLoad();
  createGrid(PxUiGetCtrlDPISize(65));

  QuickPublishManager& record = *m_quickRecord;
  auto* folder = addCell<CKvPropertyForderEditor>(kFolder, quickText(20241, L"位置"),
                                                  OdGiVariant(record.outputFolder.GetString()));
  folder->m_browseCaption = quickText(20260, L"为生成的文件选择文件夹");
  folder->setNotApplicable(false);
  const bool multiSheet = record.pageType == 1;
  // Both items carry 0 as data, so the choice is told by its index: page type 1 selects item 0,
  // several sheets in one file.
  addCombo(kType, quickText(20242, L"类型"), {{quickText(20230, L"多页文件"), 0}, {quickText(20229, L"单页文件"), 0}},
           multiSheet ? 0 : 1, onTypeChanged);
  rowProperty(kType)->readOnly = true;
  comboRow(kType)->setNotApplicable(true, false);  // the type shows greyed

  // The precision row has no Row value, so its property and cell are made by hand here instead of
  // through addCell or addCombo.
  m_precisionProperty = new _CKvDisplayProperty;
  m_precisionProperty->addValue(OdString(quickText(20901, L"Override precision").GetString()), OdGiVariant(L""));
  m_precisionCell = new CKvPublishOptionPrecisionCombobox(&m_grid);
  m_precisionCell->setPropertyValueIndex(0);
  m_precisionCell->setPropertyValue(m_precisionProperty);
  m_precisionCell->setManager(&m_precisions);
  // The list must be filled before the stored index can select in it, and the callback is attached
  // last so that this setup cannot trigger it.
  m_precisionCell->fillPrecisions();
  m_precisionCell->selectByIndex(record.precisionIndex);
  m_precisionCell->setChangeCallback(onPrecisionChanged, this);
  m_precisionCell->setNotApplicable(false);
  // Added between the type and naming rows, which gives the cell its place in the group closed
  // below.
  m_groupCells.push_back(m_precisionCell);

  // Must run before the name row is created, because that row takes its text from record.dwfName.
  defaultName();
  addCombo(kNaming, quickText(20243, L"命名"),
           {{quickText(20231, L"提示输入名称"), 0}, {quickText(20232, L"指定名称"), 0}},
           record.promptForDwfName ? 0 : 1, onNamingChanged);
  if (record.pageType == 0) comboRow(kNaming)->setNotApplicable(true);
  addCell<CKvPublishOptionEdit>(kName, quickText(20244, L"名称"), OdGiVariant(record.dwfName.GetString()));
  // A name can be typed only for one multi-sheet file whose name is not prompted for; otherwise
  // the row is greyed and locked.
  const bool nameApplies = multiSheet && !record.promptForDwfName;
  static_cast<CKvPublishOptionEdit*>(rowCell(kName))->setNotApplicable(!nameApplies);
  setRowEditable(kName, nameApplies);
  addCombo(kLayerInfo, quickText(20245, L"图层信息"), {{quickText(20233, L"包含"), 0}, {quickText(20234, L"不包含"), 0}},
           record.includeLayer ? 0 : 1, nullptr);
  // Here item 0 is overwrite and item 1 is merge, so a set lineMerge selects 1, the reverse of the
  // include rows where a set flag selects 0.
  addCombo(kMergeControl, quickText(20246, L"合并控制"),
           {{quickText(20236, L"直线覆盖"), 0}, {quickText(20235, L"直线合并"), 0}}, record.lineMerge ? 1 : 0, nullptr);
  endGroup(quickText(20254, L"常规 DWF/PDF 选项"));

  // Comes before the password row below, which takes its text from record.password.
  prefillPassword();
  // The index is 0 for no protection, 1 for a prompt and 2 for a given password; promptForPassword
  // counts only while protection is on. Only index 2 makes the password row masked and editable.
  const int protection = !record.passwordProtection ? 0 : record.promptForPassword ? 1 : 2;
  addCombo(kProtection, quickText(20247, L"密码保护"),
           {{quickText(20255, L"禁用"), 0}, {quickText(20256, L"提示输入密码"), 0}, {quickText(20257, L"指定密码"), 0}},
           protection, onProtectionChanged);
  auto* password = addCell<CKvPublishOptionPasswordEdit>(kPassword, quickText(20248, L"密码"),
                                                         OdGiVariant(record.password.GetString()));
  password->setMasked(protection == 2);
  password->setNotApplicable(protection != 2);
  setRowEditable(kPassword, protection == 2);
  addCombo(kBlockInfo, quickText(20249, L"块信息"), {{quickText(20233, L"包含"), 0}, {quickText(20234, L"不包含"), 0}},
           record.includeBlockInfo ? 0 : 1, onBlockInfoChanged);
  rowProperty(kBlockInfo)->readOnly = true;
  rowCell(kBlockInfo)->setEnableEdit(0);
  addCell<CKvPublishOptionEdit>(kBlockTemplate, quickText(20250, L"块样板文件"), OdGiVariant(kPublishNotApplicable));
  endGroup(quickText(20258, L"DWF 数据选项"));
  if (record.publishType == PublishManager::kPublishPDF) addPdfDriverGroup();

  // The grid takes up the growth when the dialog is resized, while the check box and buttons move
  // along with the lower right corner.
  StretchControlXY(kGridId, 100, 100);
  for (UINT id : {static_cast<UINT>(kDefaultsCheckId), 1u, 2u, static_cast<UINT>(kHelpId)}) MoveControlXY(id, 100, 100);
  return TRUE;
}

// The list's manager item is a command, not a preset. The manager dialog edits the same
// m_precisions, so the list is refilled before its current preset is selected, and this happens
// whatever DoModal returned.
void CKvQuickPublishOptionDialog::onPrecisionChanged(void* context) {
  auto* dialog = static_cast<CKvQuickPublishOptionDialog*>(context);
  CKvPublishOptionPrecisionCombobox* cell = dialog->m_precisionCell;
  const CKvPublishOptionPrecisionCombobox::Entry* entry = cell->entryAt(cell->getCurSel());
  if (!entry) return;
  if (entry->kind == CKvPublishOptionPrecisionCombobox::kManager) {
    CKvPrecisionDialog manager(dialog, AfxGetResourceHandle(), &dialog->m_precisions, cell->currentPreset());
    manager.DoModal();
    cell->fillPrecisions();
    cell->selectPrecision(manager.currentPreset());
  } else {
    cell->selectPrecision(entry->preset);
  }
  dialog->m_grid.RefurbishItem();
}

void CKvQuickPublishOptionDialog::OnBnClickedOk() {
  CKvPublishOptionDialog::OnBnClickedOk();
  // Written at every press, also when the step above kept the dialog open.
  QuickPublishManager& record = *m_quickRecord;
  // The preset is copied into the record, since the manager owning it goes away with this dialog.
  // The index is kept too, because the next opening selects by it. Without a preset the name
  // becomes None and the index 0, while currentPrecision keeps its former value.
  if (const CKvDWFPrecision* preset = m_precisionCell->currentPreset()) {
    record.currentPrecisionName = preset->name.c_str();
    record.currentPrecision = *preset;
    record.precisionIndex = m_precisionCell->getCurSel();
  } else {
    record.currentPrecisionName = quickText(20183, L"None");
    record.precisionIndex = 0;
  }
}
