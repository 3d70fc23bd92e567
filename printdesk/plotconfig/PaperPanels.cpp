/*
 * Runs five settings panels over the configuration in m_config: custom papers, paper filter,
 * margins of listed papers, calibration and the attached PMP file. The custom and modify panels
 * load the configuration's papersize fields, run a modal wizard on them, and copy the result into
 * their record on Finish; a cancelled wizard only gets the earlier PMP file name put back. Their
 * list entries carry raw pointers into m_records, so list and records must change together, while
 * the filter list carries plain paper ids. Edits raise m_changed, except in the PMP panel, which
 * compares file names instead.
 */
#include "PaperPanels.h"

#include "CalibrationWizard.h"
#include "CustomPaperWizard.h"


#include <printcore/devices/DriverManager.h>
#include <printcore/publish/DeviceLists.h>

#include <host/FileSearch.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/FileDialog.h>

#include <mfc/DataExchange.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <algorithm>
#include <cwchar>

namespace {

void copyPaperName(wchar_t* target, const CString& name) {
  // The target must hold kPaperNameUnits characters. A longer name loses its tail, and the last
  // place is kept for the terminator, which wcsncpy doesn't write when the source fills the whole
  // count.
  std::wcsncpy(target, name.Left(kPaperNameUnits - 1).GetString(), kPaperNameUnits - 1);
  target[kPaperNameUnits - 1] = 0;
}

// A paper's size and printable area as the paper panels show them: in
// millimetres or inches (the record holds tenths of millimetres), or in
// pixels.
void describePaper(const Papersize& paper, CString& size, CString& area) {
  // Doubles keep the fractions that integer division would drop. A width of 2100 with side margins
  // of 50 each gives 2100 / 10 = 210.0 mm and (2100 - 50 - 50) / 10 = 200.0 mm printable; in
  // inches the width is 2100 / 254 = 8.27.
  const double w = paper.width, h = paper.height, l = paper.left, r = paper.right, t = paper.top, b = paper.bottom;
  switch (paper.paperUnit) {
    case 1:
      size.Format(panelText(20273, L"宽: %.1fmm 高: %.1fmm"), w / 10, h / 10);
      area.Format(panelText(20274, L"LR: %.1fmm, %.1fmm 可打印: %.1fmm x %.1fmm"), l / 10, r / 10, (w - l - r) / 10,
                  (h - t - b) / 10);
      break;
    case 0:
      size.Format(panelText(20275, L"宽: %.2f\" 高: %.2f\""), w / 254, h / 254);
      area.Format(panelText(20276, L"LR: %.2f\", %.2f\" 可打印: %.2f\" x %.2f\""), l / 254, r / 254,
                  (w - l - r) / 254, (h - t - b) / 254);
      break;
    case 2:
      // Pixel values are whole numbers and go out unscaled, so the integer fields are passed as
      // they are to match %d.
      size.Format(panelText(204063, L"Width: %d Height: %d"), paper.width, paper.height);
      area.Format(panelText(204064, L"LR: %d, %d Printabla Area: %d x %d"), paper.left, paper.right,
                  sizeLessMargins(paper.width, paper.left, paper.right),
                  sizeLessMargins(paper.height, paper.top, paper.bottom));
      break;
    // For another unit both strings stay as the caller passed them, which is empty for the callers
    // here.
    default: break;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvCustom_PaperSize, CKvSettingsPanel)
  ON_BN_CLICKED(CKvCustom_PaperSize::kAdd, &CKvCustom_PaperSize::addCustomPaper)
  ON_BN_CLICKED(CKvCustom_PaperSize::kEdit, &CKvCustom_PaperSize::editCustomPaper)
  ON_BN_CLICKED(CKvCustom_PaperSize::kDelete, &CKvCustom_PaperSize::deleteCustomPaper)
  ON_NOTIFY(NM_CLICK, CKvCustom_PaperSize::kList, &CKvCustom_PaperSize::onListClick)
END_MESSAGE_MAP()

void CKvCustom_PaperSize::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

BOOL CKvCustom_PaperSize::OnInitDialog() {
  // In MFC the base call runs DoDataExchange, which binds m_list to its control. The list calls
  // below depend on that, so the base call has to stay first.
  CKvSettingsPanel::OnInitDialog();
  addTips({kList, kAdd, kDelete, kEdit},
          panelText(204087, L"Creates a customized paper size or changes the printable area of a standard or "
                            L"nonstandard paper size. With the Custom Paper Size wizard you can create a new paper "
                            L"size, or select from a list of available paper sizes (from a PMP file) if the plotter "
                            L"is not a Windows system printer. If the plotter is a Windows system printer, use Custom "
                            L"Properties. You can add, delete, and edit your paper size."));
  CRect client;
  m_list.GetClientRect(&client);
  m_list.InsertColumn(0, L"Papersize_Name", LVCFMT_LEFT, client.Width() - 15);
  refreshCustomPaperPanel();
  return TRUE;
}

Papersize* CKvCustom_PaperSize::recordOf(int row) const {
  // Each entry's item data holds the address of a record in m_records, or 0 if none was set. A
  // negative row, which selectedEntry returns when nothing is selected, gives null, so callers
  // need only one test.
  return row < 0 ? nullptr : reinterpret_cast<Papersize*>(m_list.GetItemData(row));
}

int CKvCustom_PaperSize::selectedEntry() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CKvCustom_PaperSize::enableDetails(bool on) {
  for (int id : {kDelete, kEdit, kSize, kPrintableArea}) enable(id, on);
}

// Clears the detail texts first, so that no earlier paper's figures remain when the list turns out
// empty. Only a plotter driver gets its list filled; with another printer the list and the Add
// button are disabled too. With a plotter driver and no papers, Add is left alone so that a first
// paper can be created.
void CKvCustom_PaperSize::refreshCustomPaperPanel() {
  SetDlgItemText(kSize, L"");
  SetDlgItemText(kPrintableArea, L"");
  if (isPlotterDriver()) {
    fillCustomPaperList();
    if (m_list.GetItemCount() > 0) {
      enableDetails(true);
      showPaperDetails();
      return;
    }
  } else {
    enable(kList, false);
    enable(kAdd, false);
  }
  enableDetails(false);
}

void CKvCustom_PaperSize::fillCustomPaperList() {
  m_list.DeleteAllItems();
  // The entries go before the records they point to, so no entry is left with the address of a
  // freed record.
  m_records.clear();
  if (!m_config) return;
  for (const Papersize* paper : *m_config->get_CustomPapersizeList()) {
    if (!paper) continue;
    // The panel works on its own copy, so an edit changes the configuration's list only through
    // addCustomPapersize or deleteCustomPapersizeOfId.
    m_records.push_back(std::make_unique<Papersize>(*paper));
    const int row = m_list.InsertItem(m_list.GetItemCount(), paper->name);
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
  }
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CKvCustom_PaperSize::showPaperDetails() {
  const Papersize* paper = recordOf(selectedEntry());
  if (!paper) return;
  CString size, area;
  describePaper(*paper, size, area);
  SetDlgItemText(kSize, size);
  SetDlgItemText(kPrintableArea, area);
}

// Resets the configuration's papersize fields, through which the wizard gets its starting values,
// and proposes a user name that isn't in the list yet. Needs m_config; addCustomPaper tests it
// beforehand.
void CKvCustom_PaperSize::prepareNewPaper() {
  m_config->set_papersize_height(-1);
  m_config->set_papersize_width(-1);
  m_config->set_papersize_margin_left(-1);
  m_config->set_papersize_margin_top(-1);
  m_config->set_papersize_margin_right(-1);
  m_config->set_papersize_margin_bottom(-1);
  m_config->set_papersize_unit(0);
  m_config->set_papersize_name(L"");
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format(panelText(20272, L"用户 %d"), n);
    bool taken = false;
    for (int row = 0; row < m_list.GetItemCount() && !taken; ++row)
      taken = m_list.GetItemText(row, 0).Left(candidate.GetLength()).CompareNoCase(candidate) == 0;
    if (!taken) {
      m_config->set_papersize_username(candidate);
      return;
    }
  }
}

// Starts the wizard on m_config, which carries the values both in and out. Returns true only on
// Finish; then the caller reads the papersize fields back. Without a driver manager the unit
// compatibility is 0. The page mask also depends on whether a PMP file is already attached.
bool CKvCustom_PaperSize::runWizard(const wchar_t* caption, int mode) {
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  const int units = drivers ? drivers->getCompatibilityOfUnits() : 0;
  CKvMainCustomPaperSheet wizard(caption);
  wizard.setPages(customPaperPageMask(mode, units, !m_config->get_pmpfile().IsEmpty()));
  wizard.setMode(mode);
  wizard.setUnitCompatibility(units);
  wizard.setConfiguration(m_config);
  wizard.SetWizardMode();
  return wizard.DoModal() == ID_WIZFINISH;
}

void CKvCustom_PaperSize::addCustomPaper() {
  if (!m_config) return;
  prepareNewPaper();
  // Taken before the wizard runs, because the name in the configuration may differ afterwards. It
  // serves both to undo a cancelled run and to tell whether the configuration has just received
  // its first PMP file, in which case the tree label needs the new name.
  const CString pmpBefore = m_config->get_pmpfile();
  if (runWizard(L"new paper", 1)) {
    addPaperToList();
    showPaperDetails();
    if (pmpBefore.IsEmpty()) {
      CString label;
      label.Format(panelText(20277, L"PMP 文件名 <%s>"), m_config->get_pmpfile().GetString());
      setNodeLabel(label, 65, m_changed);
    }
  } else {
    m_config->set_pmpfile(pmpBefore);
  }
  if (m_list.GetItemCount() > 0) enableDetails(true);
}

void CKvCustom_PaperSize::addPaperToList() {
  // Searches for the lowest id from 4097 up that no listed record uses. With 4097 and 4099 in the
  // list the new paper gets 4098, so the id of a deleted paper can be given out again.
  int id = 4097;
  for (;; ++id) {
    bool used = false;
    for (int row = 0; row < m_list.GetItemCount() && !used; ++row)
      used = recordOf(row) && recordOf(row)->id == id;
    if (!used) break;
  }
  const int row = m_list.InsertItem(m_list.GetItemCount(), m_config->get_papersize_name());
  if (id >= 65536) return;
  auto record = std::make_unique<Papersize>();
  record->id = id;
  copyPaperName(record->name, m_config->get_papersize_name());
  // Both unit fields get the same value; describePaper goes by paperUnit when it chooses the
  // format.
  record->unit = record->paperUnit = m_config->get_papersize_unit();
  record->width = static_cast<int32_t>(m_config->get_papersize_width());
  record->height = static_cast<int32_t>(m_config->get_papersize_height());
  record->left = static_cast<int32_t>(m_config->get_papersize_margin_left());
  record->top = static_cast<int32_t>(m_config->get_papersize_margin_top());
  record->right = static_cast<int32_t>(m_config->get_papersize_margin_right());
  record->bottom = static_cast<int32_t>(m_config->get_papersize_margin_bottom());
  m_records.push_back(std::move(record));
  // Has to follow the push_back: the vector now owns the record, and the address taken here stays
  // valid until the record is erased.
  m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_changed = true;
  m_config->addCustomPapersize(m_records.back().get());
}

void CKvCustom_PaperSize::editCustomPaper() {
  const int row = selectedEntry();
  Papersize* record = recordOf(row);
  if (!m_config || row < 0 || !record) return;
  // Preloads the wizard with the record's present values. The record itself isn't touched until
  // Finish, so a cancelled edit leaves the list and the record as they were.
  m_config->set_papersize_height(record->height);
  m_config->set_papersize_width(record->width);
  m_config->set_papersize_margin_bottom(record->bottom);
  m_config->set_papersize_margin_left(record->left);
  m_config->set_papersize_margin_right(record->right);
  m_config->set_papersize_margin_top(record->top);
  m_config->set_papersize_unit(record->paperUnit);
  m_config->set_papersize_name(record->name);
  const CString pmpBefore = m_config->get_pmpfile();
  if (!runWizard(L"edit Paper", 2)) {
    m_config->set_pmpfile(pmpBefore);
    return;
  }
  m_list.SetItemText(row, 0, m_config->get_papersize_name());
  // The record is updated in place and keeps its id and address, so the item data of the row stays
  // valid and the configuration gets the paper under the id it already had.
  copyPaperName(record->name, m_config->get_papersize_name());
  record->unit = record->paperUnit = m_config->get_papersize_unit();
  record->width = static_cast<int32_t>(m_config->get_papersize_width());
  record->height = static_cast<int32_t>(m_config->get_papersize_height());
  record->left = static_cast<int32_t>(m_config->get_papersize_margin_left());
  record->top = static_cast<int32_t>(m_config->get_papersize_margin_top());
  record->right = static_cast<int32_t>(m_config->get_papersize_margin_right());
  record->bottom = static_cast<int32_t>(m_config->get_papersize_margin_bottom());
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_changed = true;
  m_config->addCustomPapersize(record);
  showPaperDetails();
}

void CKvCustom_PaperSize::deleteCustomPaper() {
  const int row = selectedEntry();
  if (row < 0) return;
  Papersize* record = recordOf(row);
  // Read now, because the record is freed before the configuration is told which id to drop. An
  // entry without a record gives -1.
  const int id = record ? record->id : -1;
  // The entry goes first and its record after it, so that the list never points to freed memory. A
  // null record matches nothing in m_records, which leaves the vector unchanged.
  m_list.DeleteItem(row);
  m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                 [record](const std::unique_ptr<Papersize>& owned) { return owned.get() == record; }),
                  m_records.end());
  m_changed = true;
  if (m_config) m_config->deleteCustomPapersizeOfId(id);
  if (m_list.GetItemCount() == 0) {
    enableDetails(false);
    SetDlgItemText(kSize, L"");
    SetDlgItemText(kPrintableArea, L"");
  } else {
    // The deleted row took the selection with it. Selecting the first remaining row gives
    // showPaperDetails and the Edit and Delete buttons a paper to work on.
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    showPaperDetails();
  }
}

void CKvCustom_PaperSize::onListClick(NMHDR*, LRESULT* result) {
  showPaperDetails();
  *result = 0;
}

// ------------------------------------------------------------- paper filter

BEGIN_MESSAGE_MAP(CKvFilter_PaperSize, CKvSettingsPanel)
  ON_BN_CLICKED(CKvFilter_PaperSize::kCheckAll, &CKvFilter_PaperSize::checkAllPapers)
  ON_BN_CLICKED(CKvFilter_PaperSize::kUncheckAll, &CKvFilter_PaperSize::uncheckAllPapers)
  ON_NOTIFY(NM_CLICK, CKvFilter_PaperSize::kList, &CKvFilter_PaperSize::onFilterListClick)
END_MESSAGE_MAP()

void CKvFilter_PaperSize::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

BOOL CKvFilter_PaperSize::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTips({kSources, kWidths, kList},
          panelText(204089, L"Filters the list of paper sizes displayed for the plotting device selected in the Plot "
                            L"and Page Setup dialog boxes. The list of paper sizes is displayed on the Plot Settings "
                            L"tab in the Plot dialog box and on the Layout Settings tab in the Page Setup dialog box. "
                            L"Select the paper sizes you want to display for this device."));
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  int sources = 0, widths = 0;
  // Without a driver manager or a configuration both counts stay 0, and the two boxes are disabled
  // below together with their captions.
  if (drivers && m_config) {
    for (const papersource& source : drivers->get_SourceOfSourceAndSize()) {
      SendDlgItemMessage(kSources, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(source.name));
      ++sources;
    }
    papersource none{};
    none.value = -1;
    for (const paperwidth& width : drivers->get_WidthOfSourceAndSize(none)) {
      SendDlgItemMessage(kWidths, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(width.name));
      ++widths;
    }
  }
  if (!sources) {
    enable(kSources, false);
    enable(kSourcesCaption, false);
  }
  if (!widths) {
    enable(kWidths, false);
    enable(kWidthsCaption, false);
  }
  // The check box style has to be set before refreshFilterPanel fills the list, because SetCheck
  // shows its ticks through the state images that come with this style.
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  CRect client;
  m_list.GetClientRect(&client);
  m_list.InsertColumn(0, L"Papersize_Name", LVCFMT_LEFT, client.Width() - 15);
  refreshFilterPanel();
  return TRUE;
}

// Reloads the papers and their ticks, then enables the list and both buttons only if there is a
// paper to act on.
void CKvFilter_PaperSize::refreshFilterPanel() {
  fillFilterList();
  const bool any = m_list.GetItemCount() > 0;
  for (int id : {kList, kCheckAll, kUncheckAll}) enable(id, any);
}

void CKvFilter_PaperSize::fillFilterList() {
  m_list.DeleteAllItems();
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  if (!drivers) return;
  std::vector<Papersize> papers;
  for (const Papersize& paper : drivers->get_StandardPapers()) papers.push_back(paper);
  for (const Papersize& paper : drivers->get_CustomPapers()) papers.push_back(paper);
  for (const Papersize& paper : papers) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), paper.name);
    // The item data is the id itself, not an address, so this list needs no records to be kept
    // alive. Casting through intptr_t keeps the sign, and setPaperHidden converts back the same
    // way.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<intptr_t>(paper.id)));
    bool hidden = false;
    if (m_config)
      for (const FilterStandardPapersizeName* filter : *m_config->get_FilterPapersizeList())
        if (filter && filter->id == paper.id && filter->hidden) hidden = true;
    m_list.SetCheck(row, !hidden);
  }
}

// Records one paper's state in the configuration under its name and id. It doesn't touch the tick,
// so each caller has to bring the check box into line itself.
void CKvFilter_PaperSize::setPaperHidden(int row, bool hidden) {
  m_changed = true;
  if (!m_config) return;
  CString name = m_list.GetItemText(row, 0);
  m_config->addFilterStandardPapersize(name, static_cast<int>(static_cast<intptr_t>(m_list.GetItemData(row))), hidden);
}

void CKvFilter_PaperSize::checkAllPapers() {
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    m_list.SetCheck(row, TRUE);
    setPaperHidden(row, false);
  }
  m_changed = true;
  // Has to come last: if the user refuses a PMP file, this call removes the filter entries just
  // written, resets m_changed and refills the list.
  ensurePmpFile();
}

void CKvFilter_PaperSize::uncheckAllPapers() {
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    m_list.SetCheck(row, FALSE);
    setPaperHidden(row, true);
  }
  m_changed = true;
  ensurePmpFile();
}

void CKvFilter_PaperSize::onFilterListClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
  const int row = activate->iItem;
  bool onBox = false;
  if (row >= 0 && row < m_list.GetItemCount()) {
    // Read before anything is changed. The new hidden state equals the old tick: clicking a ticked
    // paper hides it, clicking an unticked one shows it again.
    const bool tickedBefore = m_list.GetCheck(row) != FALSE;
    LVHITTESTINFO hit{};
    hit.pt = activate->ptAction;
    m_list.SubItemHitTest(&hit);
    // Separates a click on the box from one elsewhere in the row. On the box the list does the
    // toggling, so another SetCheck here would cancel it out; elsewhere the branch below has to
    // set the tick.
    onBox = hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON) && !(hit.flags & LVHT_ONITEMLABEL);
    if (onBox) {
      // The list toggles its box itself after this notification.
      m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      setPaperHidden(row, tickedBefore);
    } else {
      m_list.SetCheck(row, !tickedBefore);
      setPaperHidden(row, tickedBefore);
    }
  }
  // A refused PMP file undid the filter: the list's own toggle still to
  // come must land on what the configuration holds.
  if (!ensurePmpFile() && onBox) m_list.SetCheck(row, !m_list.GetCheck(row));
}

bool CKvFilter_PaperSize::ensurePmpFile() {
  // Nothing to do without a configuration or when a PMP file is already attached, so the question
  // below comes up only for a configuration that has none.
  if (!m_config || !m_config->get_pmpfile().IsEmpty()) return true;
  OdArray<OdString> folders;
  plotjwut::getPMPPath(folders);
  CString folder = folders.isEmpty() ? CString() : CString(folders[0].c_str());
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  const CString defaultName = m_config->get_pc3_filename() + L".pmp";
  CString path = folder + defaultName;
  wchar_t found[MAX_PATH] = {};
  if (kvedFindFile(path, found, MAX_PATH) == 5100) {
    KvUiMessageBox(panelText(20279, L"Default, the PMP file is saved with the same name of current PC3 file.The file "
                                    L"contains user defined paper size, modified paper size, filter paper size and "
                                    L"calibration information. PMP file with same name of PC3 is already exist.\n"
                                    L"Please specify a different PMP filename."),
                   panelText(20280, L"文件错误"), MB_OK | 64);
    // It proposes the name just found taken: replacing that file (another
    // configuration's papers) needs the user's word.
    CFileDialog dialog(FALSE, nullptr, defaultName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       panelText(20281, L"PMP 文件 (*.pmp)|*.pmp||"), this);
    // lpstrInitialDir only borrows the pointer, so folder must stay alive and unchanged until
    // DoModal returns.
    if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
    bool chosen = dialog.DoModal() == IDOK;
    if (chosen) {
      path = dialog.GetPathName();
      // A false result is treated like a cancelled dialog, so the filter is withdrawn in that case
      // as well.
      chosen = withExtensionNotReplacingUnasked(path, L".pmp");
    }
    if (!chosen) {
      // Returning false tells onFilterListClick that the ticks were rebuilt. The entries have to
      // be deleted before fillFilterList runs, because it reads them to set the ticks.
      m_config->deleteFilterStandardPapersize();
      m_changed = false;
      // The ticks show what the configuration now holds: every paper.
      fillFilterList();
      return false;
    }
  }
  m_config->set_pmpfile(path);
  m_config->exPortPMP(path);
  return true;
}

// ------------------------------------------------------ modify standard papers

BEGIN_MESSAGE_MAP(CKvModifyPaperSize, CKvSettingsPanel)
  ON_BN_CLICKED(CKvModifyPaperSize::kModify, &CKvModifyPaperSize::modifyPaper)
  ON_NOTIFY(NM_CLICK, CKvModifyPaperSize::kList, &CKvModifyPaperSize::onListClick)
END_MESSAGE_MAP()

void CKvModifyPaperSize::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

BOOL CKvModifyPaperSize::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTip(kList, panelText(204088, L"Adjusts the printable area for standard paper sizes to match the printer's "
                                  L"capabilities. (You can't create custom paper sizes for Windows system printers "
                                  L"using the Plotter Configuration Editor.)"));
  CRect client;
  GetClientRect(&client);
  m_list.InsertColumn(0, L"Papersize_Name", LVCFMT_LEFT, client.Width() - 15);
  refreshPaperSizes();
  return TRUE;
}

namespace {

// The driver library's kind of the configuration's plotter driver (its
// unit kind: kDriverUnitPixels for a driver whose papers are pixels); 0
// for another configuration, or a driver the library does not know.
int plotterDriverKind(const PC3File& config) {
  if (config.get_printerType() != PC3File::HdiDriver) return 0;
  IDriverManagement* management = CKvDriverManager::getHdiDriverManagement();
  if (!management) return 0;
  int kind = 0;
  // The driver and the management object are both released once the unit kind has been read, so
  // neither pointer may be used after this function. A driver that isn't found leaves kind at 0.
  if (IZarnDriver* driver = management->GetDriver(config.get_driverinner())) {
    kind = driver->GetUnitKind();
    driver->Release();
  }
  management->Release();
  return kind;
}

}  // namespace

void CKvModifyPaperSize::refreshPaperSizes() {
  if (!m_config) return;
  // A pixel driver's papers have no printable area to adjust: its list is
  // not refilled. The entries carry the records, so both stay as they are.
  if (plotterDriverKind(*m_config) != kDriverUnitPixels) fillPaperList();
  const bool any = m_list.GetItemCount() > 0;
  if (any) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  for (int id : {kList, kModify, kSize, kMargins}) enable(id, any);
  if (any) showDetails();
}

// Lists standard papers followed by custom ones, leaving out those the filter hides, so a change
// in the filter panel shows here only after a refill. Uses m_config without a test;
// refreshPaperSizes makes that test before calling.
void CKvModifyPaperSize::fillPaperList() {
  m_list.DeleteAllItems();
  m_records.clear();
  std::vector<Papersize> papers;
  if (CKvDriverManager* drivers = CKvDriverManager::getInstancePtr()) {
    for (const Papersize& paper : drivers->get_StandardPapers()) papers.push_back(paper);
    for (const Papersize& paper : drivers->get_CustomPapers()) papers.push_back(paper);
  }
  for (const Papersize& paper : papers) {
    bool hidden = false;
    for (const FilterStandardPapersizeName* filter : *m_config->get_FilterPapersizeList())
      hidden = hidden || (filter && filter->hidden && filter->id == paper.id);
    if (hidden) continue;
    auto record = std::make_unique<Papersize>(paper);
    for (const Papersize* modified : *m_config->get_ModifyStandardPapersizeList())
      if (modified && modified->id == paper.id) {
        // Only the margins come from the stored modification; name, size and unit stay those of
        // the driver's paper. If the driver gives a left margin of 50 and the entry with the same
        // id says 80, the record gets 80 and keeps its width. With several entries for one id the
        // last one counts.
        record->left = modified->left;
        record->top = modified->top;
        record->right = modified->right;
        record->bottom = modified->bottom;
      }
    m_records.push_back(std::move(record));
    const int row = m_list.InsertItem(m_list.GetItemCount(), paper.name);
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
  }
}

Papersize* CKvModifyPaperSize::selectedRecord() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  Papersize* record = row < 0 ? nullptr : reinterpret_cast<Papersize*>(m_list.GetItemData(row));
  // Margins of -1 on all four sides mark a system printer's paper whose margins aren't known yet.
  // They are looked up when the paper is selected, not for the whole list at filling time, and the
  // result goes into the record itself.
  if (record && m_config && m_config->isSystemDriver() && record->left == -1 && record->top == -1 &&
      record->right == -1 && record->bottom == -1)
    m_config->getPaperInfoOfSystemOfDev(record->id, record);
  return record;
}

void CKvModifyPaperSize::showDetails() {
  Papersize* paper = selectedRecord();
  if (!paper || !m_config) return;
  // More than display: modifyPaper doesn't set this name itself but reads it back after the
  // wizard, so it relies on showDetails having run for the selected paper.
  m_config->set_papersize_name(paper->name);
  CString size, margins;
  describePaper(*paper, size, margins);
  SetDlgItemText(kSize, size);
  SetDlgItemText(kMargins, margins);
}

void CKvModifyPaperSize::onListClick(NMHDR*, LRESULT* result) {
  showDetails();
  *result = 0;
}

void CKvModifyPaperSize::modifyPaper() {
  Papersize* paper = selectedRecord();
  if (!paper) {
    KvUiMessageBox(panelText(20358, L"请选择要修改的图纸尺寸！"),
                   CString(CJwSystem::instance()->productInfo().productTitle()), MB_OK | 64);
    return;
  }
  if (!m_config) return;
  // Hands the selected paper to the wizard through the configuration. The index is read back after
  // Finish and becomes the id of the stored modification.
  m_config->set_papersize_paperindex(paper->id);
  m_config->set_papersize_width(paper->width);
  m_config->set_papersize_height(paper->height);
  m_config->set_papersize_unit(paper->paperUnit);
  m_config->set_papersize_margin_top(paper->top);
  m_config->set_papersize_margin_right(paper->right);
  m_config->set_papersize_margin_left(paper->left);
  m_config->set_papersize_margin_bottom(paper->bottom);
  const CString pmpBefore = m_config->get_pmpfile();
  CKvMainCustomPaperSheet wizard(L"modify Paper");
  wizard.setPages(customPaperPageMask(3, 1, !pmpBefore.IsEmpty()));
  wizard.setMode(3);
  wizard.setConfiguration(m_config);
  wizard.SetWizardMode();
  if (wizard.DoModal() != ID_WIZFINISH) {
    // The record hasn't been changed at this point, so the PMP file name is all that has to be put
    // back.
    m_config->set_pmpfile(pmpBefore);
    return;
  }
  // Updates the record behind the list entry as well, so that showDetails shows the new margins
  // without refilling the list.
  paper->top = static_cast<int32_t>(m_config->get_papersize_margin_top());
  paper->bottom = static_cast<int32_t>(m_config->get_papersize_margin_bottom());
  paper->left = static_cast<int32_t>(m_config->get_papersize_margin_left());
  paper->right = static_cast<int32_t>(m_config->get_papersize_margin_right());
  Papersize modified;
  // fillPaperList finds the modification by this id when the panel is filled again.
  modified.id = m_config->get_papersize_paperindex();
  copyPaperName(modified.name, m_config->get_papersize_name());
  modified.unit = modified.paperUnit = m_config->get_papersize_unit();
  modified.top = paper->top;
  modified.bottom = paper->bottom;
  modified.left = paper->left;
  modified.right = paper->right;
  m_config->addModifyStandardPapersize(&modified);
  m_changed = true;
  m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  showDetails();
  if (pmpBefore.IsEmpty()) {
    CString label;
    label.Format(panelText(20277, L"PMP 文件名 <%s>"), m_config->get_pmpfile().GetString());
    setNodeLabel(label, 65, true);
  }
}

// -------------------------------------------------------------- calibration

BEGIN_MESSAGE_MAP(CKvPlot_Adjust, CKvSettingsPanel)
  ON_BN_CLICKED(CKvPlot_Adjust::kCalibrate, &CKvPlot_Adjust::calibrate)
END_MESSAGE_MAP()

BOOL CKvPlot_Adjust::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTip(kCalibrate, panelText(204090, L"Starts the Plotter Calibration wizard. If you need to correct scaling "
                                       L"discrepancies, you can adjust the plotter calibration using the Plotter "
                                       L"Calibration wizard. See Calibrate Plotters and Work with Custom Paper Sizes "
                                       L"in the Driver and Peripheral Guide."));
  enable(kCalibrate, m_config && m_config->isSystemDriver());
  return TRUE;
}

// A cancelled run leaves the configuration's PMP file name as it was.
void CKvPlot_Adjust::calibrate() {
  if (!m_config) return;
  const CString pmpBefore = m_config->get_pmpfile();
  if (!runCalibrationWizard(m_config, panelText(20342, L"校准绘图仪"), pmpBefore.IsEmpty())) {
    m_config->set_pmpfile(pmpBefore);
    return;
  }
  m_changed = true;
  const CString paper = m_config->get_papersize_name();
  // The calibration may have been run on a paper other than the configuration's current one. In
  // that case the calibrated paper becomes the current one, and the tree label follows it. Names
  // that differ only in case count as the same paper.
  if (m_config->getCur_Paper().CompareNoCase(paper) != 0) {
    CString label;
    label.Format(panelText(20278, L"源和尺寸 <大小: %s>"), paper.GetString());
    setNodeLabel(label, 21, true);
    m_config->set_paper_size(m_config->get_papersize_paperindex(), m_config->get_paper_width(),
                             m_config->get_paper_length());
  }
  // The label changes only if this run gave the configuration its first PMP file; otherwise the
  // name shown is still right.
  if (pmpBefore.IsEmpty()) {
    CString label;
    label.Format(panelText(20277, L"PMP 文件名 <%s>"), m_config->get_pmpfile().GetString());
    setNodeLabel(label, 65, true);
  }
}

// ------------------------------------------------------------------ PMP file

BEGIN_MESSAGE_MAP(CKvUserdef_PMP, CKvSettingsPanel)
  ON_BN_CLICKED(CKvUserdef_PMP::kAttach, &CKvUserdef_PMP::attachPmpFile)
  ON_BN_CLICKED(CKvUserdef_PMP::kSaveAs, &CKvUserdef_PMP::savePmpFileAs)
  ON_BN_CLICKED(CKvUserdef_PMP::kDetach, &CKvUserdef_PMP::detachPmpFile)
END_MESSAGE_MAP()

namespace {
CString currentFileText() { return panelText(20367, L"当前文件: "); }
CString firstPmpFolder() {
  OdArray<OdString> folders;
  plotjwut::getPMPPath(folders);
  return folders.isEmpty() ? CString() : CString(folders[0].c_str());
}
}  // namespace

BOOL CKvUserdef_PMP::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  refreshPmpFile();
  return TRUE;
}

void CKvUserdef_PMP::refreshPmpFile() {
  // Sets the reference that isChanged compares against, so calling this again makes the present
  // file count as unchanged.
  m_remembered = m_config ? m_config->get_pmpfile() : CString();
  SetDlgItemText(kCurrent, currentFileText() + m_remembered);
  enable(kDetach, !m_remembered.IsEmpty());
}

bool CKvUserdef_PMP::isChanged() const {
  // Compares names instead of keeping a flag, so going back to the first file counts as no change.
  // Opened with "a.pmp", the panel is changed after a detach and unchanged once "A.PMP" is
  // attached again.
  return m_config && m_config->get_pmpfile().CompareNoCase(m_remembered) != 0;
}

// Brings the panel text and the tree label in line with the configuration, showing "无" when no
// file is attached. The new name must therefore be set in the configuration before this is called.
void CKvUserdef_PMP::showCurrentFile() {
  const CString name = m_config ? m_config->get_pmpfile() : CString();
  const CString shown = name.IsEmpty() ? panelText(20349, L"无") : name;
  SetDlgItemText(kCurrent, currentFileText() + shown);
  CString label;
  label.Format(panelText(20277, L"PMP 文件名 <%s>"), shown.GetString());
  setNodeLabel(label, 65, isChanged());
}

void CKvUserdef_PMP::attachPmpFile() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     panelText(20368, L"PMP 文件 (*.pmp)|*.pmp||"), this);
  const CString folder = firstPmpFolder();
  if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK || !m_config) return;
  const CString path = dialog.GetPathName();
  if (path.GetLength() < 4 || path.Right(4).CompareNoCase(L".pmp") != 0) {
    CString message;
    message.Format(panelText(204095, L"%s is not a valid PMP file."), path.GetString());
    KvUiMessageBox(message, panelText(20280, L"File error."), MB_OK | 16);
    return;
  }
  // A file that cannot be read is not attached: OK would write the
  // configuration's emptied paper data over it.
  PC3File before;
  before.copyFrom(m_config);
  m_config->set_pmpfile(path);
  if (!m_config->importPMP(path)) {
    m_config->copyFrom(&before);
    CString message;
    message.Format(panelText(204095, L"%s is not a valid PMP file."), path.GetString());
    KvUiMessageBox(message, panelText(20280, L"File error."), MB_OK | 16);
    return;
  }
  showCurrentFile();
  enable(kDetach, true);
  // Asked once the file is already attached and shown. Answering No goes through detachPmpFile,
  // which clears the name, the paper data and the label again.
  if (!m_config->isSameDriverPC3AndPMP() &&
      KvUiMessageBox(panelText(204062, L"The driver or model specified in this PMP file are not the same as the "
                                       L"current driver and mode.\nDo you want to attach this PMP anyway?"),
                     CString(CJwSystem::instance()->productInfo().productTitle()), MB_YESNO | 48) == IDNO)
    detachPmpFile();
}

void CKvUserdef_PMP::savePmpFileAs() {
  const CString current = m_config ? m_config->get_pmpfile() : CString();
  const int backslash = current.ReverseFind(L'\\');
  // Keeps the part after the last backslash: "C:\pmp\a.pmp" gives "a.pmp". A name without a
  // backslash, or no attached file, leaves the dialog without a proposal.
  const CString proposed = backslash > 0 ? current.Mid(backslash + 1) : CString();
  CFileDialog dialog(FALSE, L"pmp", proposed.IsEmpty() ? nullptr : proposed.GetString(),
                     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, panelText(20368, L"PMP 文件 (*.pmp)|*.pmp||"), this);
  const CString folder = firstPmpFolder();
  if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK || !m_config || dialog.GetFileTitle().IsEmpty()) return;
  CString path = dialog.GetPathName();
  if (!withExtensionNotReplacingUnasked(path, L".pmp")) return;
  // A file that could not be written is said and not attached.
  if (!m_config->exPortPMP(path)) {
    CString message;
    message.Format(panelText(29530, L"无法写入 %s。绘图仪配置和它的 PMP 文件保持原样。"), path.GetString());
    KvUiMessageBox(message, nullptr, MB_OK | 16);
    return;
  }
  m_config->set_pmpfile(path);
  showCurrentFile();
  enable(kDetach, true);
}

void CKvUserdef_PMP::detachPmpFile() {
  SetDlgItemText(kCurrent, currentFileText());
  if (m_config) {
    // The name is emptied before showCurrentFile, which reads it from the configuration and takes
    // the changed state from it. That is why no flag has to be set here.
    m_config->set_pmpfile(L"");
    showCurrentFile();
    m_config->cleanUpPMPData();
  }
  enable(kDetach, false);
}
