/*
 * Shows the automatic publish options as rows of a grid and writes them back to the caller's
 * AutoPublishManager on OK. OnInitDialog() builds the rows group by group from the record, and
 * OnBnClickedOk() reads them in the same terms, so the order of the items in a row and the code
 * that reads it must change together. Two rows are made by addOwnCombo() and reached through their
 * own members; the others are found by row id through the base class. Nothing is stored in the
 * registry here: the record is the result.
 */
#include "AutoPublishOptionDlg.h"

#include <printcore/publish/PublishManager.h>

#include <host/PlotDeskServices.h>
#include <host/UiLibrary.h>
#include <moduleframe/ResText.h>

#include <mfc/WinMessages.h>

namespace {

CString autoText(unsigned id, const wchar_t* builtIn) { return ResText(id, builtIn).load(); }

}  // namespace

IMPLEMENT_DYNAMIC(CKvAutoPublishOptionDialog, CKvPublishOptionDialog)

BEGIN_MESSAGE_MAP(CKvAutoPublishOptionDialog, CKvPublishOptionDialog)
  ON_BN_CLICKED(IDOK, &CKvAutoPublishOptionDialog::OnBnClickedOk)
END_MESSAGE_MAP()

CKvAutoPublishOptionDialog::CKvAutoPublishOptionDialog(CWnd* parent, HINSTANCE resources, AutoPublishManager* record)
    : CKvPublishOptionDialog(parent, resources, record), m_autoRecord(record) {}

CKvAutoPublishOptionDialog::~CKvAutoPublishOptionDialog() {
  // Both properties were created by addOwnCombo() and belong to this dialog, so they are deleted
  // here.
  delete m_publishOnProperty;
  delete m_includeProperty;
}

BOOL CKvAutoPublishOptionDialog::PreTranslateMessage(MSG* msg) {
  // Return counts as OK wherever the focus is in the dialog. TRUE marks the key as handled, so it
  // is not dispatched to the focused control as well.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    OnBnClickedOk();
    return TRUE;
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

CKvPublishOptionComboobx* CKvAutoPublishOptionDialog::addOwnCombo(
    _CKvDisplayProperty*& property, const CString& label, int value,
    std::initializer_list<std::pair<CString, DWORD_PTR>> items, int selection) {
  // The property is a reference to one of the dialog's members, so the new object is kept there
  // for the destructor.
  property = new _CKvDisplayProperty;
  property->addValue(OdString(label.GetString()), OdGiVariant(value));
  auto* combo = new CKvPublishOptionComboobx(&m_grid);
  combo->setPropertyValueIndex(0);
  combo->setPropertyValue(property);
  for (const auto& item : items) combo->addStringWithData(item.first, item.second);
  // Selects by index, so the items have to be added first.
  combo->setCurSel(selection);
  combo->setNotApplicable(false);
  m_groupCells.push_back(combo);
  return combo;
}

BOOL CKvAutoPublishOptionDialog::OnInitDialog() {
  // Calls the CKvUiDialog version and passes over that of CKvPublishOptionDialog, since this
  // dialog fills the grid with its own choice of rows below.
  CKvUiDialog::OnInitDialog();
  SetWindowText(autoText(21120, L"Auto Publish Settings"));
  if (CWnd* check = GetDlgItem(kDefaultsCheckId)) check->ShowWindow(m_show944 ? SW_SHOW : SW_HIDE);
  showUserLine();
  m_bitmap.AutoLoad();
  createGrid(PxUiGetCtrlDPISize(95));

  const AutoPublishManager& record = *m_autoRecord;
  const int time = record.publishTime;
  // Each item's data equals the stored publishTime, and OK reads that data back. A value outside 1
  // to 3, such as 7, selects "Save" and is stored as 0 on OK.
  m_publishOnCombo = addOwnCombo(m_publishOnProperty, autoText(202633, L"Publish on"), time,
                                 {{autoText(21121, L"Save"), 0},
                                  {autoText(21122, L"Close"), 1},
                                  {autoText(21123, L"Prompt on save"), 2},
                                  {autoText(21124, L"Prompt on close"), 3}},
                                 time >= 1 && time <= 3 ? time : 0);
  const int location = locationSelection();
  addCombo(kLocation, autoText(20241, L"位置"),
           {{autoText(202629, L"Drawing folder"), 0},
            {autoText(202630, L".\\DWF and PDF(sub-folder relative to drawing folder)"), 1},
            {autoText(202631, L"Specify Location Folder"), 2}},
           location, onLocationChanged);
  // The folder row shows the user's documents folder unless a specific folder is stored. With
  // location 0 or 1 the row is also marked not applicable.
  wchar_t documents[260] = {};
  kvutGetUserDocumentDir(documents, 260);
  auto* folder = addCell<CKvPropertyForderEditor>(
      kFolder, L"", OdGiVariant(location == 2 ? record.outputFolder.GetString() : documents));
  folder->m_browseCaption = autoText(20260, L"为生成的文件选择文件夹");
  folder->setNotApplicable(location != 2);
  const int layouts = record.publishLayouts;
  // Item data and stored value agree here as well: 0 model, 1 layouts, 2 both. Anything else falls
  // back to 0.
  m_includeCombo = addOwnCombo(m_includeProperty, autoText(20233, L"Include"), layouts,
                               {{autoText(21125, L"Model"), 0},
                                {autoText(21126, L"Layouts"), 1},
                                {autoText(21127, L"Model and Layouts"), 2}},
                               layouts == 1 || layouts == 2 ? layouts : 0);
  endGroup(autoText(21128, L"Auto-Publish options"));

  const int type = record.publishType;
  // The items of this and the following rows all carry data 0, so OK must go by the selected
  // index. Type 0 selects row 1 (DWF), 5 selects row 2 (PDF) and any other type row 0 (DWFx),
  // matching the order of kTypes in OnBnClickedOk().
  addCombo(kFileFormat, autoText(20870, L"File format"),
           {{autoText(20871, L"DWFx (XPS compatible)"), 0}, {L"DWF", 0}, {L"PDF", 0}},
           type == 0 ? 1 : type == 5 ? 2 : 0, nullptr);
  // The rows run against the value: pageType 1 is row 0, the multi-page file.
  addCombo(kType, autoText(20242, L"类型"), {{autoText(20230, L"多页文件"), 0}, {autoText(20229, L"单页文件"), 0}},
           record.pageType == 1 ? 0 : 1, nullptr);
  addCombo(kLayerInfo, autoText(20245, L"图层信息"), {{autoText(20233, L"包含"), 0}, {autoText(20234, L"不包含"), 0}},
           record.includeLayer ? 0 : 1, nullptr);
  addCombo(kMergeControl, autoText(20246, L"合并控制"),
           {{autoText(20236, L"直线覆盖"), 0}, {autoText(20235, L"直线合并"), 0}}, record.lineMerge ? 1 : 0, nullptr);
  // Protection given in advance has no item here: the drop-down shows no selection.
  addCombo(kProtection, autoText(20247, L"密码保护"),
           {{autoText(20255, L"禁用"), 0}, {autoText(20256, L"提示输入密码"), 0}},
           !record.passwordProtection ? 0 : record.promptForPassword ? 1 : 2, nullptr);
  endGroup(autoText(20254, L"常规 DWF/PDF 选项"));

  addCombo(kBlockInfo, autoText(20249, L"块信息"), {{autoText(20233, L"包含"), 0}, {autoText(20234, L"不包含"), 0}},
           record.includeBlockInfo ? 0 : 1, onBlockInfoChanged);
  addCell<CKvPublishOptionEdit>(kBlockTemplate, autoText(20250, L"块样板文件"), OdGiVariant(kPublishNotApplicable));
  endGroup(autoText(20258, L"DWF 数据选项"));

  // The grid takes up the full growth of the window in both directions, and the check box and
  // buttons below it move along by the same amount.
  StretchControlXY(kGridId, 100, 100);
  for (UINT id : {static_cast<UINT>(kDefaultsCheckId), 1u, 2u, static_cast<UINT>(kHelpId)}) MoveControlXY(id, 100, 100);
  return TRUE;
}

void CKvAutoPublishOptionDialog::OnBnClickedOk() {
  AutoPublishManager& record = *m_autoRecord;
  record.publishTime = static_cast<int>(m_publishOnCombo->getCurData());
  const DWORD_PTR location = comboRow(kLocation)->getCurData();
  // The first two locations are stored as relative paths; just the third takes the text of the
  // folder row. Location 1 gives ".\DwfAndPdf", whatever folder that row shows.
  record.outputFolder = location == 0   ? CString(L".\\")
                        : location == 1 ? CString(L".\\DwfAndPdf")
                                        : CString(rowProperty(kFolder)->values[0]->asString().c_str());
  record.publishLayouts = static_cast<int>(m_includeCombo->getCurData());
  static const PublishManager::PublishType kTypes[] = {PublishManager::kPublishDWFx, PublishManager::kPublishDWF,
                                                       PublishManager::kPublishPDF};
  const int format = comboRow(kFileFormat)->getCurSel();
  // A combo without a selection returns -1; the range check keeps that out of kTypes and leaves
  // the stored type as it was.
  if (format >= 0 && format < 3) record.publishType = kTypes[format];
  record.pageType = comboRow(kType)->getCurSel() == 0 ? PublishManager::kMultiSheet : PublishManager::kSingleSheet;
  record.includeLayer = comboRow(kLayerInfo)->getCurSel() == 0;
  record.lineMerge = comboRow(kMergeControl)->getCurSel() == 1;
  record.includeBlockInfo = comboRow(kBlockInfo)->getCurSel() == 0;
  // Protection with a password given in advance asked for index 2 of a two-item list, so nothing
  // is selected. That case lands in the else branch: protection stays on and promptForPassword
  // keeps its 0. Row 1 sets it to 1, and row 0 turns protection off without touching it.
  const int protection = comboRow(kProtection)->getCurSel();
  if (protection == 0) {
    record.passwordProtection = 0;
  } else {
    record.passwordProtection = 1;
    if (protection == 1) record.promptForPassword = 1;
  }
  // Closes the dialog, so it comes after the last row has been read. The call goes straight to
  // CKvUiDialog, past CKvPublishOptionDialog.
  CKvUiDialog::OnOK();
}
