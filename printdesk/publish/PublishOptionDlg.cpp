/*
 * Shows the options of a PublishManager record in a property grid and writes them back when the
 * user confirms. OnInitDialog builds the rows from the record: addCell and addCombo collect cells
 * in m_groupCells until endGroup hands them to the grid. Callbacks on the drop-downs then switch
 * the rows that depend on them. m_rows links a row to its cell, owned by the grid, and to its
 * property record, owned by the dialog. OK takes a snapshot, runs collect and then
 * confirmPassword, and restores the snapshot if the user goes back.
 */
#include "PublishOptionDlg.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/OutputDevices.h"
#include "PublishPasswordDlg.h"

#include <printcore/publish/PublishManager.h>
#include <printcore/publish/PublishRecords.h>

#include <host/PlotDeskServices.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/KvUiTaskDialog.h>
#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/UserName.h>

// One string for the whole run, empty at first: OnBnClickedOk stores a confirmed password here,
// and prefillPassword offers it to a record that has none.
CString& rememberedPublishPassword() {
  static CString password;
  return password;
}

namespace {

constexpr COLORREF kGroupColour = 0xC8C8C8;
// collect stores these exact strings in outputFolder and locationSelection compares with them, so
// changing one would make folders stored earlier read as a specified folder.
const wchar_t* const kDrawingFolder = L".\\";
const wchar_t* const kSubFolder = L".\\DwfAndPdf";

CString text(unsigned id, const wchar_t* builtIn) { return ResText(id, builtIn).load(); }

// Whether some sheet of the record is a 3D drawing, drawings and sheets in list order.
bool anySheetIs3d(const PublishManager& record) {
  for (const PublishDrawing* drawing : record.drawings())
    for (const PublishLayoutRecord* sheet : drawing->sheets())
      if (sheet && sheet->is3dDWG()) return true;
  return false;
}

// Drop-downs and the folder cell are read from the current value, text typed into the name and
// password rows from the new value; edited picks between them. The property must not be null.
CString recordText(const _CKvDisplayProperty* property, bool edited) {
  const OdGiVariant* value = edited ? property->newValues[0] : property->values[0];
  return value->type() == OdGiVariant::kString ? CString(value->asString().c_str()) : CString();
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvPublishOptionDialog, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPublishOptionDialog, CKvUiDialog)
  ON_BN_CLICKED(IDOK, &CKvPublishOptionDialog::OnBnClickedOk)
END_MESSAGE_MAP()

CKvPublishOptionDialog::CKvPublishOptionDialog(CWnd* parent, HINSTANCE resources, PublishManager* record)
    : CKvUiDialog(IDD, parent, resources), m_record(record) {}

CKvPublishOptionDialog::~CKvPublishOptionDialog() {
  // The grid's groups own the cells; they go with its window.
  if (m_grid.m_hWnd) m_grid.DestroyWindow();
  // The records go last because the cells are bound to them.
  for (RowSlot& slot : m_rows) delete slot.property;
}

void CKvPublishOptionDialog::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kBitmapId, m_bitmap);
}

// Returns null for a row that was not added and for one whose cell is not a drop-down, which is
// how collect skips optional rows.
CKvPublishOptionComboobx* CKvPublishOptionDialog::comboRow(Row row) const {
  return dynamic_cast<CKvPublishOptionComboobx*>(m_rows[row].cell);
}

// Return is the OK button from any row, the grid's editors included. It is
// taken here: handed on, the dialog base would click OK a second time.
// The click reaches the OK handler of the variant, which may do more.
BOOL CKvPublishOptionDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    CWnd* ok = GetDlgItem(IDOK);
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok ? ok->m_hWnd : nullptr));
    return TRUE;
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvPublishOptionDialog::showUserLine() {
  wchar_t user[400] = {};
  DWORD size = 400;
  ::GetUserNameW(user, &size);
  CString line;
  line.Format(text(20240, L"当前用户：%s"), user);
  SetDlgItemText(kUserLineId, line);
  m_bitmap.SetBitmapName(L"IDB_BITMAP_PUBLISH_USER");
}

// The grid must exist before the rows, because cells are built on it. Selections made here raise
// no callback, so dependent rows are switched explicitly, by the rules the callbacks apply later.
BOOL CKvPublishOptionDialog::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  if (CWnd* check = GetDlgItem(kDefaultsCheckId)) check->ShowWindow(m_show944 ? SW_SHOW : SW_HIDE);
  if (m_record->isSheetSet) {
    SetWindowText(text(20866, L"Sheet Set Publish Options"));
    CString line;
    line.Format(L"%s: %s", text(20867, L"Current sheet set").GetString(), m_record->sheetSetName.GetString());
    SetDlgItemText(kUserLineId, line);
    m_bitmap.SetBitmapName(L"IDB_BITMAP_SHEETSET");
  } else {
    showUserLine();
  }
  m_bitmap.AutoLoad();

  createGrid(PxUiGetCtrlDPISize(40) + (m_show944 ? PxUiGetCtrlDPISize(20) : 0));
  const bool sheetSet = m_record->isSheetSet != 0;
  const int location = locationSelection();
  addCombo(kLocation, text(20241, L"位置"),
           {{text(202629, L"Drawing folder"), 0},
            {text(202630, L".\\DWF and PDF(sub-folder relative to drawing folder)"), 1},
            {text(202631, L"Specify Location Folder"), 2}},
           location, onLocationChanged);
  wchar_t documents[260] = {};
  kvutGetUserDocumentDir(documents, 260);
  // Unless a folder is specified, the cell starts with the user's documents folder, which
  // setNotApplicable then remembers behind "N/A". Picking the third location later brings that
  // folder up.
  auto* folder = addCell<CKvPropertyForderEditor>(kFolder, L"", OdGiVariant(location == 2 ? m_record->outputFolder.GetString() : documents));
  folder->m_browseCaption = text(20260, L"为生成的文件选择文件夹");
  folder->setNotApplicable(location != 2);
  endGroup(text(20253, L"默认输出位置(打印到文件)"));

  if (sheetSet && m_showFileFormat) {
    // Types 3, 0 and 5 select items 0, 1 and 2. For another type nothing is selected, and collect
    // then leaves publishType unchanged.
    const int type = m_record->publishType;
    addCombo(kFileFormat, text(20870, L"File format"),
             {{text(20871, L"DWFx (XPS compatible)"), 0}, {L"DWF", 0}, {L"PDF", 0}},
             type == 3 ? 0 : type == 0 ? 1 : type == 5 ? 2 : -1, onFileFormatChanged);
  }
  const bool multiSheet = m_record->pageType == 1;
  addCombo(kType, text(20242, L"类型"), {{text(20230, L"多页文件"), 0}, {text(20229, L"单页文件"), 0}},
           multiSheet ? 0 : 1, onTypeChanged);
  addCombo(kNaming, text(20243, L"命名"), {{text(20231, L"提示输入名称"), 0}, {text(20232, L"指定名称"), 0}},
           m_record->promptForDwfName ? 0 : 1, onNamingChanged);
  if (m_record->pageType == 0) comboRow(kNaming)->setNotApplicable(true);
  addCell<CKvPublishOptionEdit>(kName, text(20244, L"名称"), OdGiVariant(m_record->dwfName.GetString()));
  // A name applies only to a multi-sheet file that does not prompt for one. With pageType 1 and
  // promptForDwfName set, Naming is at item 0 and this row shows "N/A".
  const bool nameApplies = multiSheet && !m_record->promptForDwfName;
  static_cast<CKvPublishOptionEdit*>(m_rows[kName].cell)->setNotApplicable(!nameApplies);
  setRowEditable(kName, nameApplies);
  addCombo(kLayerInfo, text(20245, L"图层信息"), {{text(20233, L"包含"), 0}, {text(20234, L"不包含"), 0}},
           m_record->includeLayer ? 0 : 1, nullptr);
  // Item 0 is overwrite and item 1 is merge, so a true flag selects 1 here, the reverse of the
  // include rows.
  addCombo(kMergeControl, text(20246, L"合并控制"), {{text(20236, L"直线覆盖"), 0}, {text(20235, L"直线合并"), 0}},
           m_record->lineMerge ? 1 : 0, nullptr);
  endGroup(text(20254, L"常规 DWF/PDF 选项"));

  prefillPassword();
  // Item 0 is disabled, 1 prompts and 2 uses the password in the row. Protection on without
  // prompting gives 2, the only case in which the password row is open.
  const int protection = !m_record->passwordProtection ? 0 : m_record->promptForPassword ? 1 : 2;
  addCombo(kProtection, text(20247, L"密码保护"),
           {{text(20255, L"禁用"), 0}, {text(20256, L"提示输入密码"), 0}, {text(20257, L"指定密码"), 0}}, protection,
           onProtectionChanged);
  auto* password =
      addCell<CKvPublishOptionPasswordEdit>(kPassword, text(20248, L"密码"), OdGiVariant(m_record->password.GetString()));
  // The mask is set first because setNotApplicable shows the row again and should already find it.
  password->setMasked(protection == 2);
  password->setNotApplicable(protection != 2);
  setRowEditable(kPassword, protection == 2);
  addCombo(kBlockInfo, text(20249, L"块信息"), {{text(20233, L"包含"), 0}, {text(20234, L"不包含"), 0}},
           m_record->includeBlockInfo ? 0 : 1, onBlockInfoChanged);
  addCell<CKvPublishOptionEdit>(kBlockTemplate, text(20250, L"块样板文件"), OdGiVariant(kPublishNotApplicable));
  if (sheetSet) {
    addCombo(kSheetSetInfo, text(20868, L"Sheet set information"), {{text(20233, L"包含"), 0}, {text(20234, L"不包含"), 0}},
             m_record->publishSheetSetMetadata ? 0 : 1, nullptr);
    addCombo(kSheetInfo, text(20869, L"Sheet information"), {{text(20233, L"包含"), 0}, {text(20234, L"不包含"), 0}},
             m_record->publishSheetMetadata ? 0 : 1, nullptr);
  }
  endGroup(text(20258, L"DWF 数据选项"));

  const bool threeD = anySheetIs3d(*m_record);
  for (Row row : {kXrefGroups, kMaterials}) {
    const CString label = row == kXrefGroups ? text(20251, L"按外部参照层次结构编组") : text(20252, L"与材质一起发布");
    // Without a 3D sheet no item is selected. addCombo ends by making the row applicable, so "N/A"
    // has to be set after it.
    addCombo(row, label, {{text(20065, L"Yes"), 0}, {text(20066, L"No"), 0}}, threeD ? 0 : -1, nullptr);
    if (!threeD) comboRow(row)->setNotApplicable(true);
  }
  endGroup(text(20259, L"三维 DWF 选项"));
  if (m_record->publishType == PublishManager::kPublishPDF) addPdfDriverGroup();

  StretchControlXY(kGridId, 100, 100);
  MoveControlY(kDefaultsCheckId, 100);
  for (UINT id : {1u, 2u, static_cast<UINT>(kHelpId)}) MoveControlXY(id, 100, 100);
  // The extra height makes room for the optional rows: a sheet set published as PDF with the check
  // box shown adds 50 + 55 + 20 = 125 before DPI scaling.
  const int extra = (sheetSet ? PxUiGetCtrlDPISize(50) : 0) +
                    (m_record->publishType == PublishManager::kPublishPDF ? PxUiGetCtrlDPISize(55) : 0) +
                    (m_show944 ? PxUiGetCtrlDPISize(20) : 0);
  if (extra) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + extra, SWP_NOMOVE | SWP_NOZORDER);
  }
  return TRUE;
}

// An empty folder and ".\" both mean the drawing folder. The comparison is case-sensitive, so
// ".\dwfandpdf" gives 2, a specified folder, and not 1.
int CKvPublishOptionDialog::locationSelection() const {
  const CString& folder = m_record->outputFolder;
  if (folder.IsEmpty() || folder == kDrawingFolder) return 0;
  return folder == kSubFolder ? 1 : 2;
}

void CKvPublishOptionDialog::prefillPassword() {
  if (m_record->password.IsEmpty()) m_record->password = rememberedPublishPassword();
}

void CKvPublishOptionDialog::createGrid(int bottomMargin) {
  CRect rect;
  GetClientRect(&rect);
  rect.left += PxUiGetCtrlDPISize(17);
  rect.top += PxUiGetCtrlDPISize(50);
  rect.right -= PxUiGetCtrlDPISize(15);
  rect.bottom -= bottomMargin;
  m_grid.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | LBS_OWNERDRAWVARIABLE, rect, this, kGridId);
  if (CFont* font = CPropListBox::GetFont()) m_grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), TRUE);
  m_grid.ShowWindow(SW_SHOW);
  CPropListSubItem::setItemHeight(PxUiGetCtrlDPISize(18));
}

_CKvDisplayProperty* CKvPublishOptionDialog::makeProperty(Row row, const CString& label, const OdGiVariant& value) {
  // A row made a second time loses its old record here, so a cell still bound to that record must
  // be gone first, as removePdfDriverGroup ensures.
  delete m_rows[row].property;
  auto* property = new _CKvDisplayProperty;
  property->addValue(OdString(label.GetString()), value);
  property->notApplicable = 0;
  m_rows[row].property = property;
  return property;
}

// Makes a row's record and cell together, so m_rows has both or neither. The cell pointer kept
// there is borrowed: the cell belongs to its group once endGroup has run.
template <class Cell>
Cell* CKvPublishOptionDialog::addCell(Row row, const CString& label, const OdGiVariant& value) {
  _CKvDisplayProperty* property = makeProperty(row, label, value);
  auto* cell = new Cell(&m_grid);
  cell->setPropertyValueIndex(0);
  cell->setPropertyValue(property);
  m_rows[row].cell = cell;
  m_groupCells.push_back(cell);
  return cell;
}

// The order counts: items must be there before an index can be selected, and the closing
// setNotApplicable(false) shows the drop-down and writes the selected text into the record. With
// selection -1 the value stays empty.
CKvPublishOptionComboobx* CKvPublishOptionDialog::addCombo(
    Row row, const CString& label, std::initializer_list<std::pair<CString, DWORD_PTR>> items, int selection,
    void (*callback)(void*)) {
  auto* combo = addCell<CKvPublishOptionComboobx>(row, label, OdGiVariant(L""));
  for (const auto& item : items) combo->addStringWithData(item.first, item.second);
  if (callback) combo->setChangeCallback(callback, this);
  combo->setCurSel(selection);
  combo->setNotApplicable(false);
  return combo;
}

void CKvPublishOptionDialog::endGroup(const CString& title) {
  auto* group = new CPropListItem(1);
  group->setParent(&m_grid);
  group->setBackColor(kGroupColour);
  group->generateSubItem(title, m_groupCells);
  m_grid.addItem(group);
  // Only the list is emptied; the cells now belong to the group.
  m_groupCells.clear();
}

void CKvPublishOptionDialog::setRowEditable(Row row, bool editable) {
  if (!m_rows[row].cell) return;
  // The flag goes into the record as well as the cell because a drop-down's InitValue works out
  // editability from the record when it loads.
  m_rows[row].property->readOnly = !editable;
  m_rows[row].cell->setEnableEdit(editable ? 1 : 0);
}

// The title is the key, so a group must be looked up with the same text that endGroup gave it.
// Returns null when there is no such group.
CPropListItem* CKvPublishOptionDialog::findGroup(const CString& title) const {
  for (int i = 0; i < m_grid.GetCount(); ++i) {
    CPropListItem* item = m_grid.getItem(i);
    if (item && item->isRootItem() && item->getHeadTitle().CompareNoCase(title) == 0) return item;
  }
  return nullptr;
}

void CKvPublishOptionDialog::addPdfDriverGroup() {
  OutputDeviceList& devices = outputDeviceList();
  refreshOutputDeviceList(devices);
  OdArray<CString> names;
  // Keeps devices that are not system printers, whose configuration loads and whose HDI driver has
  // "PDF" in its inner name, in either case.
  for (const OutputDevice* device : devices.devices) {
    if (!device || device->isSystemPrinter) continue;
    PC3File configuration;
    if (!configuration.initPC3(device->fullPath, true)) continue;
    CString inner = configuration.get_driverinner();
    inner.MakeUpper();
    if (configuration.isHdiDriver() && inner.Find(L"PDF") >= 0) names.push_back(device->name);
  }
  auto* combo = addCell<CKvPublishOptionComboobx>(kPdfDriver, text(202627, L"PDF driver"), OdGiVariant(L""));
  // Starts at the first driver and moves to the one the record names, ignoring case. With drivers
  // A, B and C and "b" in the record the result is 1; an unknown name leaves 0, and an empty list
  // gives -1.
  int selection = names.isEmpty() ? -1 : 0;
  for (unsigned i = 0; i < names.size(); ++i) {
    combo->addString(names[i]);
    if (selection == 0 && names[i].CompareNoCase(m_record->pdfPlotDevice) == 0) selection = static_cast<int>(i);
  }
  combo->setCurSel(selection);
  combo->setNotApplicable(false);
  endGroup(text(202626, L"PDF driver options"));
}

void CKvPublishOptionDialog::removePdfDriverGroup() {
  CPropListItem* group = findGroup(text(202626, L"PDF driver options"));
  if (!group) return;
  int head = -1;
  for (int row = 0; row < m_grid.GetCount() && head < 0; ++row)
    if (m_grid.getItem(row) == group) head = row;
  if (head < 0) return;
  // Its rows are those below its head up to the next group (none while it
  // is folded; rows unfolded again carry no link to their head). They go
  // first, from the last, then the head, which takes its cells with it.
  int end = head + 1;
  while (end < m_grid.GetCount()) {
    CPropListItem* item = m_grid.getItem(end);
    if (item && item->isRootItem()) break;
    ++end;
  }
  for (int row = end - 1; row > head; --row) m_grid.deleteItem(row);
  m_grid.deleteItem(head);
  // The record is freed after the cell that used it. The empty slot makes comboRow return null and
  // lets onFileFormatChanged add the group again.
  delete m_rows[kPdfDriver].property;
  m_rows[kPdfDriver] = RowSlot();
}

// ---------------------------------------------------------------- change callbacks

void CKvPublishOptionDialog::onLocationChanged(void* context) {
  // The context is the dialog itself, as addCombo passed it. The choice is read from the item
  // data, where 2 is the specified folder.
  auto* dialog = static_cast<CKvPublishOptionDialog*>(context);
  auto* folder = static_cast<CKvPropertyForderEditor*>(dialog->m_rows[kFolder].cell);
  folder->setNotApplicable(dialog->comboRow(kLocation)->getCurData() != 2);
  dialog->m_grid.RefurbishItem();
}

void CKvPublishOptionDialog::onFileFormatChanged(void* context) {
  auto* dialog = static_cast<CKvPublishOptionDialog*>(context);
  CKvPublishOptionComboobx* format = dialog->comboRow(kFileFormat);
  format->GetValue();
  CString chosen = recordText(dialog->m_rows[kFileFormat].property, false);
  chosen.MakeUpper();
  // The item's text decides, so the PDF item has to contain "PDF" and the others must not. Testing
  // the cell keeps the group from being added twice.
  if (chosen.Find(L"PDF") >= 0) {
    if (!dialog->m_rows[kPdfDriver].cell) dialog->addPdfDriverGroup();
  } else {
    dialog->removePdfDriverGroup();
  }
  dialog->m_grid.RefurbishItem();
}

void CKvPublishOptionDialog::onTypeChanged(void* context) {
  auto* dialog = static_cast<CKvPublishOptionDialog*>(context);
  if (dialog->comboRow(kType)->getCurSel() == 0) {
    // Naming is made applicable first because onNamingChanged reads its selection, which "N/A" did
    // not touch. With the name "Plan" specified, going to single-sheet and back shows "Plan"
    // again.
    dialog->comboRow(kNaming)->setNotApplicable(false);
    onNamingChanged(context);
    return;
  }
  dialog->comboRow(kNaming)->setNotApplicable(true);
  static_cast<CKvPublishOptionEdit*>(dialog->m_rows[kName].cell)->setNotApplicable(true);
  dialog->setRowEditable(kName, false);
  dialog->m_grid.RefurbishItem();
}

void CKvPublishOptionDialog::onNamingChanged(void* context) {
  auto* dialog = static_cast<CKvPublishOptionDialog*>(context);
  const bool named = dialog->comboRow(kNaming)->getCurSel() == 1;
  static_cast<CKvPublishOptionEdit*>(dialog->m_rows[kName].cell)->setNotApplicable(!named);
  dialog->setRowEditable(kName, named);
  dialog->m_grid.RefurbishItem();
}

void CKvPublishOptionDialog::onProtectionChanged(void* context) {
  auto* dialog = static_cast<CKvPublishOptionDialog*>(context);
  const bool given = dialog->comboRow(kProtection)->getCurSel() == 2;
  auto* password = static_cast<CKvPublishOptionPasswordEdit*>(dialog->m_rows[kPassword].cell);
  // Masked only while a password is specified; otherwise "N/A" itself would be shown as mask
  // characters.
  password->setMasked(given);
  password->setNotApplicable(!given);
  dialog->setRowEditable(kPassword, given);
  dialog->m_grid.RefurbishItem();
}

void CKvPublishOptionDialog::onBlockInfoChanged(void* context) {
  auto* dialog = static_cast<CKvPublishOptionDialog*>(context);
  const bool included = dialog->comboRow(kBlockInfo)->getCurSel() == 0;
  if (auto* edit = static_cast<CKvPublishOptionEdit*>(dialog->m_rows[kBlockTemplate].cell)) {
    edit->setNotApplicable(!included);
    dialog->setRowEditable(kBlockTemplate, included);
  }
  dialog->m_grid.RefurbishItem();
}

// ---------------------------------------------------------------- OK

bool CKvPublishOptionDialog::collect() {
  // The name is checked before anything is written, so a false result leaves the record untouched
  // and OnBnClickedOk need not restore it. A new check belongs up here too, ahead of the first
  // assignment.
  PublishManager& record = *m_record;
  // A row showing "N/A" is skipped, so that text does not become the file name and the record
  // keeps its old one.
  if (m_rows[kName].cell && !m_rows[kName].property->notApplicable) {
    m_rows[kName].cell->GetValue();
    CString name = recordText(m_rows[kName].property, true);
    name.Trim();
    ResText caption(20164, L"错误");
    if (name.IsEmpty()) {
      KvUiMessageBox(text(202611, L"必须为多页 DWF 文件指定文件名和目录"), caption.load(), 0);
      return false;
    }
    if (name.FindOneOf(L"\\<>/\":;?*|,=`") >= 0) {
      CString message;
      message.Format(text(202612, L"'%s'\n不是有效的文件名"), name.GetString());
      KvUiMessageBox(message, caption.load(), MB_ICONERROR);
      return false;
    }
    record.dwfName = name;
  }
  if (CKvPublishOptionComboobx* location = comboRow(kLocation)) {
    // Only data 2 reads the folder row, which otherwise holds "N/A". No selection yields 0, the
    // drawing folder.
    const DWORD_PTR data = location->getCurData();
    record.outputFolder = data == 0 ? CString(kDrawingFolder)
                          : data == 1 ? CString(kSubFolder)
                                      : recordText(m_rows[kFolder].property, false);
  } else if (m_rows[kFolder].property) {
    record.outputFolder = recordText(m_rows[kFolder].property, false);
  }
  record.pageType = comboRow(kType)->getCurSel() == 0 ? PublishManager::kMultiSheet : PublishManager::kSingleSheet;
  if (!m_rows[kNaming].property->notApplicable) record.promptForDwfName = comboRow(kNaming)->getCurSel() == 0;
  record.includeLayer = comboRow(kLayerInfo)->getCurSel() == 0;
  record.lineMerge = comboRow(kMergeControl)->getCurSel() == 1;
  if (CKvPublishOptionComboobx* block = comboRow(kBlockInfo)) record.includeBlockInfo = block->getCurSel() == 0;
  const int protection = comboRow(kProtection)->getCurSel();
  // Item 1 sets both flags, item 2 only the first, and item 0 or no selection neither.
  record.passwordProtection = protection == 1 || protection == 2;
  record.promptForPassword = protection == 1;
  if (m_rows[kPassword].cell && !m_rows[kPassword].property->notApplicable) {
    m_rows[kPassword].cell->GetValue();
    record.password = recordText(m_rows[kPassword].property, true);
  }
  if (record.isSheetSet) {
    if (comboRow(kSheetSetInfo)) record.publishSheetSetMetadata = comboRow(kSheetSetInfo)->getCurSel() == 0;
    if (comboRow(kSheetInfo)) record.publishSheetMetadata = comboRow(kSheetInfo)->getCurSel() == 0;
    if (m_showFileFormat && comboRow(kFileFormat)) {
      // Same order as the items added in OnInitDialog, so the two must change together. No
      // selection keeps the type.
      static const PublishManager::PublishType kTypes[] = {PublishManager::kPublishDWFx, PublishManager::kPublishDWF,
                                                           PublishManager::kPublishPDF};
      const int format = comboRow(kFileFormat)->getCurSel();
      if (format >= 0 && format < 3) record.publishType = kTypes[format];
    }
  }
  // Tested after publishType has been updated, so a format picked in this dialog counts. With no
  // driver in the list pdfPlotDevice stays as it was.
  if (record.publishType == PublishManager::kPublishPDF && comboRow(kPdfDriver)) {
    CKvPublishOptionComboobx* driver = comboRow(kPdfDriver);
    driver->GetValue();
    if (driver->getCurSel() >= 0) record.pdfPlotDevice = driver->getCurText();
  }
  CWnd* check = GetDlgItem(kDefaultsCheckId);
  if (check && check->IsWindowVisible())
    m_checked944 = check->SendMessage(BM_GETCHECK) == BST_CHECKED;
  return true;
}

// Returns false to send the user back to the options. There is something to confirm only when
// protection is on and the password is given here instead of prompted for.
bool CKvPublishOptionDialog::confirmPassword() {
  PublishManager& record = *m_record;
  if (!record.passwordProtection || record.promptForPassword) return true;
  const bool pdf = record.publishType == PublishManager::kPublishPDF;
  if (!record.password.IsEmpty()) {
    CKvPublishPasswordDialog confirm(nullptr, printdesk::getPrintdeskresHandle());
    confirm.kind = pdf ? CKvPublishPasswordDialog::kPdf : CKvPublishPasswordDialog::kDwf;
    confirm.password = record.password;
    confirm.lock = 1;
    return confirm.DoModal() == IDOK;
  }
  CKvUiTaskDialog question;
  question.SetWindowTitle(text(21202, L"Password Not Specified"));
  CString instruction;
  instruction.Format(text(21203, L"No characters were specified for the %s password. What do you want to do?"),
                     pdf ? L"PDF" : L"DWF");
  question.SetMainInstruction(instruction);
  question.AddCommandControl(21200, text(21204, L"Specify one or more password characters"),
                             text(21205, L"Return to the dialog box to specify the password."));
  question.AddCommandControl(21201, text(21206, L"Exit without applying password"),
                             text(21207, L"Password protection will be set to Disiabled"));
  question.SetOptions(24);
  question.SetDialogWidth(PxUiGetCtrlDPISize(400));
  // Only command 21200 goes back to the dialog; after any other answer protection is turned off in
  // the record and OK goes on.
  if (question.DoModal(::GetActiveWindow()) == 21200) return false;
  record.passwordProtection = 0;
  return true;
}

void CKvPublishOptionDialog::OnBnClickedOk() {
  // The record takes the options only with the dialog's OK: a confirmation
  // that sends the user back must not leave them in the caller's job, which
  // a Cancel would then publish and store.
  PublishManager before;
  // getPublishOptionInfo copies from its object into its argument, so this saves the options and
  // the reversed call below puts them back.
  m_record->getPublishOptionInfo(before);
  if (!collect()) return;
  if (!confirmPassword()) {
    before.getPublishOptionInfo(*m_record);
    return;
  }
  // Runs only after confirmation, and an empty or prompted password leaves the one remembered
  // earlier in place.
  if (m_record->passwordProtection && !m_record->promptForPassword && !m_record->password.IsEmpty())
    rememberedPublishPassword() = m_record->password;
  CKvUiDialog::OnOK();
}
