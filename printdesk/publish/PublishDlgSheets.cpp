// The publish dialog's work on its sheet list: rows for the records, the
// selected sheet's details, the page setup chooser, sheet list files,
// adding, removing, moving, renaming and copying sheets, the context menu
// and the controls that float over the list.
#include "PublishDlg.h"

#include <printcore/publish/IniFileReader.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/propgrid/KvDisplayProperty.h>

#include <host/CommandProcessor.h>
#include <host/StatusCodes.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/NavDialog.h>
#include <moduleframe/ResText.h>

#include <mfc/FileDrop.h>
#include <mfc/Menu.h>
#include <mfc/WinMessages.h>
#include <mfc/WinUser.h>
#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/ShellPath.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

CString sheetText(unsigned id, const wchar_t* builtIn) { return ResText(id, builtIn).load(); }

// The counter is shared by every list fill and is not reset, so the boxes get successive control
// ids: 167, 168 and so on. The caller's increment counts even when creating the box then fails.
UINT& checkBoxCounter() {
  static UINT id = 167;
  return id;
}

// A null record counts as no model sheet, so callers can pass the result of recordAt without
// checking it.
bool modelSheet(const PublishLayoutRecord* record) { return record && record->layout.modelType != 0; }

// A record without a box, or whose box has no window any more, counts as unticked instead of
// sending a message to a dead window.
bool ticked(const PublishLayoutRecord* record) {
  return record && record->checkBox && record->checkBox->GetSafeHwnd() &&
         record->checkBox->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

// A chosen page setup goes before the layout's own settings. The record must not be null, and
// without a chosen setup the result points into the record itself, so it is good only as long as
// the record is.
const PlotUtility::PlotSettings* pageSetupOf(const PublishLayoutRecord* record) {
  return record->chosenPageSetup ? record->chosenPageSetup : &record->layout;
}

void addDrawingFilters(CNavFilterArray& filters) {
  filters.AddFilter(L"*.dwg", sheetText(20213, L"图形"));
  filters.AddFilter(L"*.dws", sheetText(20214, L"标准"));
  filters.AddFilter(L"*.dwt", sheetText(20215, L"样板"));
  filters.AddFilter(L"*.dxf", L"DXF");
}

// Every sheet list has its version section; one without sheets still may
// be a list.
bool isSheetListFile(const OdString& path) {
  // Only the section names are read here, not what the sections hold. One matching name is enough,
  // and a file the reader cannot list is no sheet list.
  CKvIniFileReader reader;
  CStringArray sections;
  if (reader.getInIFileSections(path.c_str(), sections) != RTNORM) return false;
  for (int i = 0; i < sections.GetSize(); ++i) {
    const CString& name = sections[i];
    // Nine is the length of "DWF6Sheet", so a name that goes on after it, such as
    // "DWF6Sheet:Plan", matches as well. Case does not matter.
    if (name.CompareNoCase(L"DWF6Version") == 0 || name.Left(9).CompareNoCase(L"DWF6Sheet") == 0) return true;
  }
  return false;
}

}  // namespace

// The search starts before row 0 and goes on from the last hit, so the rows come in ascending
// order. Callers rely on that when they take front() and back() as the topmost and lowest selected
// row.
std::vector<int> CKvPublishDlg::selectedRows() const {
  std::vector<int> rows;
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

// Rows without a record are left out, so a position in the result need not be a row number.
std::vector<PublishLayoutRecord*> CKvPublishDlg::rowRecords() const {
  std::vector<PublishLayoutRecord*> records;
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    if (PublishLayoutRecord* record = m_list.recordAt(row)) records.push_back(record);
  return records;
}

// The rows must be ascending and without repeats, as selectedRows gives them. Rows 2, 3 and 4 are
// a block, since 3 equals 4 - 2 + 1; rows 2 and 4 are not, since 2 differs from 3. An empty
// selection is no block.
bool CKvPublishDlg::selectionConsecutive(const std::vector<int>& rows) const {
  return !rows.empty() && static_cast<int>(rows.size()) == rows.back() - rows.front() + 1;
}

// ---------------------------------------------------------------- rows

int CKvPublishDlg::fillSheetList(bool append, const std::vector<PublishLayoutRecord*>* first) {
  // Without append the rows are built anew. With it the present rows stay as they are and only
  // records not yet listed are added at the end.
  if (!append) {
    m_list.DeleteAllItems();
    m_checkBoxes.clear();
  }
  // A list file keeps the order its rows were saved in, drawings mixed.
  std::vector<PublishLayoutRecord*> owned, records;
  m_sheetList.getPublishRecords(owned);
  // Records named in first come first, in that order, but only those the sheet list really holds;
  // the loop below adds the others in the sheet list's own order.
  if (first)
    for (PublishLayoutRecord* record : *first)
      if (std::find(owned.begin(), owned.end(), record) != owned.end()) records.push_back(record);
  for (PublishLayoutRecord* record : owned)
    if (std::find(records.begin(), records.end(), record) == records.end()) records.push_back(record);
  for (PublishLayoutRecord* record : records) {
    // A record that already has a row is skipped. This lets adding, dropping and copying sheets
    // all call this with append set and get rows for the new records only.
    bool listed = false;
    for (int row = 0; row < m_list.GetItemCount() && !listed; ++row) listed = m_list.recordAt(row) == record;
    if (listed) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), record->sheetName.c_str());
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(record));
    // Only model sheets carry a 3D DWF box. A record that already has one keeps it, and as it is
    // not added to m_checkBoxes here, collectCheckBoxes has to pick it up from the row.
    if (!modelSheet(record) || record->checkBox) continue;
    CRect cell;
    m_list.GetSubItemRect(row, 1, LVIR_BOUNDS, cell);
    // These offsets are not scaled for the display; they only give the box a first place, which
    // placeCheckBoxes replaces with a scaled one.
    cell.left += 20;
    cell.right = cell.left + 30;
    auto* box = new MyButton;
    if (!box->Create(L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, cell, &m_list, checkBoxCounter()++)) {
      // Without a window the box is of no use, so it is freed here and the record's checkBox stays
      // null. The row itself remains in the list.
      delete box;
      continue;
    }
    box->SetCheck(record->is3dDWG() ? BST_CHECKED : BST_UNCHECKED);
    record->checkBox = box;
    // The row number is right only until rows are moved or removed; after that the pairs must be
    // collected again.
    m_checkBoxes.emplace_back(row, box);
  }
  const int type = m_sheetList.publishType;
  // Boxes can be ticked for DWF and DWFx only. This runs after the loop so that boxes just created
  // get the same state as the older ones.
  m_sheetList.setCheckBoxEnable(type == PublishManager::kPublishDWF || type == PublishManager::kPublishDWFx);
  return 1;
}

// The pairs are rebuilt from the rows because a box belongs to its record, not to a row number.
// When row 1 is removed, the box of row 3 must be paired with row 2 before it is placed again.
void CKvPublishDlg::collectCheckBoxes() {
  m_checkBoxes.clear();
  for (int row = 0; row < m_list.GetItemCount(); ++row)
    if (PublishLayoutRecord* record = m_list.recordAt(row))
      if (record->checkBox) m_checkBoxes.emplace_back(row, record->checkBox);
}

// Works in two passes: the first moves each box over its cell in column 1, the second hides those
// that have scrolled under the header. The pairs in m_checkBoxes must be up to date.
void CKvPublishDlg::placeCheckBoxes() {
  CHeaderCtrl* header = m_list.GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  for (const auto& [row, box] : m_checkBoxes) {
    CRect cell;
    // A pair whose row is gone, or a list without a second column, has no cell to go by, so the
    // box is not moved.
    if (row >= m_list.GetItemCount() || columns <= 1 || !m_list.getCellRect(row, 1, cell)) continue;
    cell.left += PxUiGetCtrlDPISize(20);
    cell.right = cell.left + PxUiGetCtrlDPISize(10);
    box->ShowWindow(SW_HIDE);
    box->MoveWindow(&cell);
    box->ShowWindow(SW_SHOW);
  }
  CRect headerRect;
  if (header) header->GetWindowRect(&headerRect);
  // The header's rectangle comes in screen coordinates and the cells' in those of the list, so it
  // is converted before the two are compared.
  m_list.ScreenToClient(&headerRect);
  for (const auto& [row, box] : m_checkBoxes) {
    box->ShowWindow(SW_SHOW);
    CRect cell;
    // The boxes are child windows of the list and would lie over the header. With the header's
    // bottom at 24, a cell whose top is at 10 has its box hidden, while one at 24 keeps it.
    if (m_list.getCellRect(row, 1, cell) && cell.top < headerRect.bottom) box->ShowWindow(SW_HIDE);
  }
}

// Runs for every change of a row, so one click can bring it several times. It first notes unsaved
// changes, then brings the buttons, the chooser, the details and the boxes in line with the rows.
void CKvPublishDlg::OnSheetListItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // A new row order or a 3D DWF box changes what the list file would hold.
  const bool ticked = syncThreeDFlags();
  // The list counts its reorders, and comparing with the count last seen marks the sheet list
  // unsaved once per reorder, not on every later notification. The local ticked hides the helper
  // of the same name in this method.
  if (ticked || m_list.reorders != m_seenReorders) m_sheetList.setNoSaved();
  m_seenReorders = m_list.reorders;
  // Must come before placeCheckBoxes below, which goes by the row numbers collected here.
  collectCheckBoxes();
  updateSheetButtons();
  // Both bits must be set in the new state, so a row that only gains the focus, or only joins a
  // selection, does not pass, and neither does a change of text.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED)) {
    m_list.Invalidate();
    followPageSetupCombo(false);
  }
  // Also runs when a row loses its selection; with nothing selected any more, this is what hides
  // the chooser.
  placePageSetupCombo();
  updateSheetDetails(false);
  placeCheckBoxes();
}

// Goes by the selection alone, apart from the preview, which also needs a single sheet without an
// error that the current publish type can show.
void CKvPublishDlg::updateSheetButtons() {
  const std::vector<int> rows = selectedRows();
  const auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  if (rows.empty()) {
    for (int id : {kRemoveSheetsId, kMoveUpId, kMoveDownId, kPreviewId}) enable(id, false);
    return;
  }
  enable(kRemoveSheetsId, true);
  const int last = m_list.GetItemCount() - 1;
  if (rows.size() == 1) {
    const PublishLayoutRecord* record = m_list.recordAt(rows[0]);
    bool preview = record && record->errorStatus() == 0;
    if (preview) {
      // When publishing to the page setup's device, a preview needs a device: an empty name or
      // NONE in any case turns it off.
      if (m_sheetList.publishType == PublishManager::kPublishPageSetupDevice) {
        const CString device = pageSetupOf(record)->deviceName.c_str();
        preview = !device.IsEmpty() && device.CompareNoCase(L"NONE") != 0;
      } else {
        // For the file formats a ticked 3D DWF box turns the preview off.
        preview = !ticked(record);
      }
    }
    enable(kPreviewId, preview);
    enable(kMoveUpId, rows[0] != 0);
    enable(kMoveDownId, rows[0] != last);
    return;
  }
  enable(kPreviewId, false);
  // Several rows move only as one block. Of five rows, with 0 and 1 selected, moving down is
  // possible and moving up is not; with 0 and 2 selected neither is.
  const bool consecutive = selectionConsecutive(rows);
  enable(kMoveUpId, consecutive && rows.front() != 0);
  enable(kMoveDownId, consecutive && rows.back() != last);
}

void CKvPublishDlg::updatePublishButtons() {
  if (CWnd* publish = GetDlgItem(kPublishId)) publish->EnableWindow(m_list.GetItemCount() > 0);
  // Saving depends on the drawings, not on the rows: one that has not been saved yet blocks it.
  if (CWnd* save = GetDlgItem(kSaveListId)) save->EnableWindow(!m_sheetList.hasUnSavedDrawing());
}

// ---------------------------------------------------------------- details

void CKvPublishDlg::updateSheetDetails(bool typeChanged) {
  // Details are shown for exactly one selected sheet. None or several both pass null, which blanks
  // the rows or, on a change of type, leaves most of them alone.
  const std::vector<int> rows = selectedRows();
  showSheetDetails(rows.size() == 1 ? m_list.recordAt(rows[0]) : nullptr, typeChanged);
}

void CKvPublishDlg::showSheetDetails(PublishLayoutRecord* record, bool typeChanged) {
  const int type = publishTypeSelection();
  if (!record) {
    // After a change of publish type without a single sheet to show, only the device row is
    // rewritten, and only if details are on display, which a file name in row 0 tells. Otherwise
    // all seven rows are emptied.
    if (typeChanged) {
      if (!detailText(0).IsEmpty()) {
        if (type == 0) setDetailText(3, sheetText(20200, L"替代: DWF 6 ePlot"));
        if (type == 3) setDetailText(3, sheetText(20201, L"替代: DWFx ePlot (XPS 兼容)"));
        if (type == 5) setDetailText(3, sheetText(20202, L"替代: DWG To PDF"));
      }
    } else {
      for (int row = 0; row < 7; ++row) setDetailText(row, CString());
    }
    m_grid.Invalidate();
    return;
  }
  const CString path = record->drawing ? CString(record->drawing->path.c_str()) : CString();
  const int slash = path.ReverseFind(L'\\');
  // A path of C:\plans\a.dwg gives a.dwg in row 0 and C:\plans in row 1. A path without a
  // backslash goes whole into row 0 and leaves row 1 empty.
  setDetailText(0, slash < 0 ? path : path.Mid(slash + 1));
  setDetailText(1, slash < 0 ? CString() : path.Left(slash));
  const CString layout = record->layout.layoutName.c_str();
  setDetailText(2, layout.CompareNoCase(L"model") == 0 ? sheetText(20199, L"模型") : layout);
  const PlotUtility::PlotSettings* settings = pageSetupOf(record);
  CString device;
  switch (type) {
    case PublishManager::kPublishDWF:
      device = sheetText(20200, L"替代: DWF 6 ePlot");
      break;
    case PublishManager::kPublishDWFx:
      device = sheetText(20201, L"替代: DWFx ePlot (XPS 兼容)");
      break;
    case PublishManager::kPublishPDF: {
      CString name = m_sheetList.pdfPlotDevice;
      // Only a trailing .pc3, four characters in any case, is cut off; other names are shown in
      // full.
      if (name.Right(4).CompareNoCase(L".pc3") == 0) name = name.Left(name.GetLength() - 4);
      device.Format(sheetText(202628, L"替代: %s"), name.GetString());
      break;
    }
    default: {
      CString name = settings->deviceName.c_str();
      // Only the part after the last backslash is shown, so a network name such as
      // \\server\plotter reads as plotter.
      const int cut = name.ReverseFind(L'\\');
      if (cut >= 0) name = name.Mid(cut + 1);
      name.Trim();
      // No device at all reads as "None" in the user's language.
      if (name.IsEmpty()) name = sheetText(20183, L"None");
      // A paper layout whose device is NONE keeps that word as stored; for model sheets it is
      // replaced by the resource text.
      if (name.CompareNoCase(L"NONE") == 0 && modelSheet(record)) name = sheetText(20183, L"无");
      device = name;
      break;
    }
  }
  setDetailText(3, device);
  setDetailText(4, PlotUtility::formatPaperSize(settings->paperWidth, settings->paperHeight, settings->paperUnits,
                                                settings->plotRotation));
  // Rows 5 and 6 are written only while a publish target is selected. Without one they keep what
  // they showed before.
  if (m_publishTo.GetCurSel() >= 0) {
    CString scale;
    const double numerator = settings->customScaleNumerator, denominator = settings->customScaleDenominator;
    // A negative part on either side leaves the scale blank. The test also gives the casts below
    // their lower bound.
    if (numerator >= 0 && denominator >= 0) {
      if (settings->useStandardScale && settings->stdScaleType == 0) {
        scale = sheetText(20206, L"按图纸空间进行缩放");
      } else {
        // A scale beyond the whole numbers of an int (a drawing's custom
        // scale of 1e12) is no standard one and is not cut to an int.
        const bool fits = numerator < INT_MAX + 1.0 && denominator < INT_MAX + 1.0;
        // The limit is computed in double, where 2147483648 is exact, so whatever passes fits an
        // int after the cast. When either part is too large, both become 0 and the lookup is
        // skipped.
        const int whole = fits ? static_cast<int>(numerator) : 0, part = fits ? static_cast<int>(denominator) : 0;
        int standard = 0;
        if (fits) PlotUtility::setDouble2ScaleType(whole, part, standard);
        // standard stays 0 when the scale was not looked up, and 0 leads to the text for a custom
        // scale; otherwise the two whole numbers are shown, as in 1:50.
        if (standard != 0)
          scale.Format(L"%d:%d", whole, part);
        else
          scale = sheetText(20666, L"自定义");
      }
    }
    setDetailText(5, scale);
    const bool multi = m_sheetList.pageType == PublishManager::kMultiSheet;
    CString output;
    switch (type) {
      case PublishManager::kPublishDWF:
        output = multi ? sheetText(20207, L"替代当前页面设置指定的输出设备并发布为多页 DWF")
                       : sheetText(202639, L"Override the output device specified by current page setup and publish to single-sheet DWF");
        break;
      case PublishManager::kPublishDWFx:
        output = multi ? sheetText(20208, L"替代当前页面设置指定的输出设备并发布为多页 DWFx")
                       : sheetText(202640, L"Override the output device specified by current page setup and publish to single-sheet DWFx");
        break;
      case PublishManager::kPublishPDF:
        output = multi ? sheetText(20209, L"替代当前页面设置指定的输出设备并发布为多页 PDF")
                       : sheetText(202641, L"Override the output device specified by current page setup and publish to single-sheet PDF");
        break;
      default: {
        // A chosen page setup is foreign unless it is one of the drawing's own, compared by
        // pointer and not by name. A setup of the same name imported from another file therefore
        // still counts as foreign, and the text names the file it came from.
        bool foreign = record->chosenPageSetup != nullptr;
        if (foreign && record->drawing)
          for (const PlotUtility::PlotSettings* own : record->drawing->pageSetups())
            if (own == record->chosenPageSetup) foreign = false;
        if (foreign)
          output.Format(sheetText(20211, L"使用从<%s>输入的页面设置指定的输出设备进行发布"),
                        record->chosenPageSetup->drawingFileName.c_str());
        else
          output = sheetText(20210, L"使用当前页面设置指定的输出设备进行发布");
        break;
      }
    }
    setDetailText(6, output);
    // Has to come last, as it overwrites rows 3 to 6 filled above: for a ticked 3D sheet published
    // to a file format, device, paper, scale and output do not apply.
    if (type != PublishManager::kPublishPageSetupDevice && ticked(record))
      for (int row = 3; row < 7; ++row) setDetailText(row, L"N/A");
  }
  m_grid.Invalidate();
}

// ---------------------------------------------------------------- page setup chooser

void CKvPublishDlg::placePageSetupCombo() {
  // One combo box serves the whole list. It floats over column 2 of the topmost selected row and
  // is filled anew each time; with nothing selected it is hidden.
  const std::vector<int> rows = selectedRows();
  PublishLayoutRecord* record = rows.empty() ? nullptr : m_list.recordAt(rows[0]);
  if (!record) {
    m_pageSetup.ShowWindow(SW_HIDE);
    return;
  }
  // Kept for OnPageSetupChanged, which takes the record of this row when page setups are imported.
  m_comboRow = rows[0];
  fillPageSetupCombo(record);
  if (!m_pageSetup.GetCount()) return;
  // Item -1 stands for the closed box itself, not for the entries in its list, so this sets the
  // height seen over the row.
  m_pageSetup.SetItemHeight(-1, PxUiGetCtrlDPISize(14));
  CRect cell;
  if (m_list.getCellRect(m_comboRow, 2, cell)) {
    cell.top -= PxUiGetCtrlDPISize(2);
    cell.bottom -= PxUiGetCtrlDPISize(10);
    m_pageSetup.MoveWindow(&cell);
  }
  // The entry is found by the pointer in its item data, so setups with the same name are told
  // apart.
  selectComboByItemData(m_pageSetup, reinterpret_cast<DWORD_PTR>(record->chosenPageSetup));
  m_pageSetup.ShowWindow(SW_SHOW);
}

// What is offered depends on the whole selection: model sheets and paper layouts take different
// page setups, so a mix of both gets a single entry instead of a choice.
void CKvPublishDlg::fillPageSetupCombo(PublishLayoutRecord*) {
  m_pageSetup.ResetContent();
  const std::vector<int> rows = selectedRows();
  PublishLayoutRecord* first = rows.empty() ? nullptr : m_list.recordAt(rows[0]);
  if (!first) {
    m_pageSetup.ShowWindow(SW_HIDE);
    return;
  }
  bool same = true;
  for (int row : rows)
    if (const PublishLayoutRecord* other = m_list.recordAt(row)) same = same && modelSheet(other) == modelSheet(first);
  if (same) {
    first->initChoosePlotSettingCtrl(m_pageSetup);
    // The import entry must stay the last one, since OnPageSetupChanged knows it by its position.
    m_pageSetup.AddString(sheetText(20212, L"输入..."));
  } else {
    m_pageSetup.AddString(first->getSettingDiplayName(nullptr));
  }
  // The last entry carries a null pointer in both cases. In a mixed selection, picking it passes
  // null to setPlotSetting; as the import entry, its data is not used for a record.
  m_pageSetup.SetItemData(m_pageSetup.GetCount() - 1, 0);
}

// Keeps the combo box from lying over the header or below the list when its row has scrolled out
// of view. With stay set it is hidden at the header and not moved; without it, it goes to the
// neighbouring row.
void CKvPublishDlg::followPageSetupCombo(bool stay) {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  CRect cell, client, header;
  if (!m_list.getCellRect(rows[0], 2, cell)) return;
  m_list.GetClientRect(&client);
  if (CHeaderCtrl* control = m_list.GetHeaderCtrl()) {
    control->GetWindowRect(&header);
    m_list.ScreenToClient(&header);
  }
  // Uses the same offsets as placePageSetupCombo, so the box sits alike in either case. A row
  // without a cell, such as one past the end, leaves it hidden.
  const auto placeOver = [this](int row) {
    CRect target;
    if (!m_list.getCellRect(row, 2, target)) return;
    target.top -= PxUiGetCtrlDPISize(2);
    target.bottom -= PxUiGetCtrlDPISize(10);
    m_pageSetup.MoveWindow(&target);
    m_pageSetup.ShowWindow(SW_SHOW);
  };
  // A top above the header's bottom means the row is at least partly covered, so the box goes one
  // row down.
  if (cell.top < header.bottom) {
    m_pageSetup.ShowWindow(SW_HIDE);
    if (!stay) placeOver(rows[0] + 1);
  }
  // The mirrored case at the lower edge goes one row up; row 0 has none above it and is left out.
  if (cell.top > client.bottom && !stay && rows[0] > 0) {
    m_pageSetup.ShowWindow(SW_HIDE);
    placeOver(rows[0] - 1);
  }
}

// Either gives the picked setup to all selected sheets or, for the import entry, loads setups from
// another drawing and lets the user pick again.
void CKvPublishDlg::OnPageSetupChanged() {
  const std::vector<int> rows = selectedRows();
  const int choice = m_pageSetup.GetCurSel();
  if (rows.empty() || choice < 0 || !m_list.recordAt(rows[0])) return;
  bool same = true;
  for (int row : rows)
    if (const PublishLayoutRecord* other = m_list.recordAt(row))
      same = same && modelSheet(other) == modelSheet(m_list.recordAt(rows[0]));
  const bool lastItem = choice == m_pageSetup.GetCount() - 1;
  // Position alone does not mean import. A mixed selection has one entry, so choice 0 is also the
  // last, and the test of same sends it to the assignment instead.
  if (!same || !lastItem) {
    auto* chosen = reinterpret_cast<PlotUtility::PlotSettings*>(m_pageSetup.GetItemData(choice));
    for (int row : rows) {
      PublishLayoutRecord* record = m_list.recordAt(row);
      if (!record) continue;
      // Held for comparison, because only a record whose setup really differs afterwards makes the
      // sheet list unsaved. Picking the present setup again changes nothing.
      const PlotUtility::PlotSettings* before = record->chosenPageSetup;
      record->setPlotSetting(chosen);
      // Another page setup is another Setup in the list file.
      if (record->chosenPageSetup != before) m_sheetList.setNoSaved();
    }
    m_list.Invalidate();
  } else if (PublishLayoutRecord* record = m_list.recordAt(m_comboRow)) {
    if (importPageSetups()) {
      // The import has added setups that the box does not list yet, so it is refilled, set back to
      // the record's present setup and opened for the choice.
      fillPageSetupCombo(record);
      selectComboByItemData(m_pageSetup, reinterpret_cast<DWORD_PTR>(record->chosenPageSetup));
      m_pageSetup.ShowDropDown(TRUE);
    } else {
      // After a cancelled or failed import the box would still show the import entry; this puts
      // the record's setup back.
      selectComboByItemData(m_pageSetup, reinterpret_cast<DWORD_PTR>(record->chosenPageSetup));
    }
  }
  updateSheetDetails(false);
}

// True only if one file was picked and its settings were loaded; the caller treats a cancelled
// dialog and a failed load alike.
bool CKvPublishDlg::importPageSetups() {
  CNavDataArray chosen;
  CNavFilterArray filters;
  addDrawingFilters(filters);
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetMultiSelectAllowed(false);
  dialog.SetOpenFile(true);
  dialog.SetDialogCaption(sheetText(20217, L"输入用于发布的页面设置"));
  dialog.SetReadOnlyCheckboxVisible(false);
  dialog.SetConfirmReplace(true);
  if (dialog.DoModal() != IDOK || chosen.GetCount() != 1) return false;
  return m_sheetList.loadInputSettings(chosen.GetAt(0)->GetText().GetString()) == RTNORM;
}

void CKvPublishDlg::OnChangePageSetup() {
  // The box may be hidden or lie over another row, so it is filled and placed before it opens.
  placePageSetupCombo();
  m_pageSetup.ShowDropDown(TRUE);
}

void CKvPublishDlg::OnSheetListDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  // The box is not placed here; it relies on the selection change, whose handler has already put
  // it over the row.
  if (!selectedRows().empty()) m_pageSetup.ShowDropDown(TRUE);
}

// ---------------------------------------------------------------- sheet lists

void CKvPublishDlg::OnLoadSheetList() {
  // Unsaved changes are dealt with before a file is picked. Cancel skips the file dialog, but the
  // buttons and the caption are still refreshed.
  if (askSaveSheetList() != IDCANCEL) {
    CNavDataArray chosen;
    CNavFilterArray filters;
    filters.AddFilter(L"*.dsd", sheetText(20220, L"图形集说明"));
    filters.AddFilter(L"*.bp3", sheetText(20222, L"批处理打印列表"));
    CKvUiNavDialog dialog(chosen, filters);
    dialog.SetOpenFile(true);
    dialog.SetConfirmReplace(true);
    dialog.SetDialogCaption(sheetText(20223, L"加载图纸列表"));
    dialog.SetReadOnlyAllowed(false);
    dialog.SetReadOnlyCheckboxVisible(false);
    if (dialog.DoModal() == IDOK && chosen.GetCount() == 1) loadSheetList(chosen.GetAt(0)->GetText().GetString());
  }
  updatePublishButtons();
  updateCaption();
}

// Returns 0 when no list was loaded, whether refused, cancelled or failed, and otherwise what
// fillSheetList returns, which is 1. OnSheetListNameChanged relies on this to put the old name
// back.
int CKvPublishDlg::loadSheetList(const OdString& path) {
  // A file that holds no sheet list (missing, empty, or a file of another
  // kind under the list's name) is refused, and said so, before anything
  // of the list shown changes.
  if (!isSheetListFile(path)) {
    CString message;
    message.Format(sheetText(48910, L"%s 不是可读取的图纸列表。当前的图纸列表保持不变。"), path.c_str());
    KvUiMessageBox(message, sheetText(20224, L"发布 - 加载图纸列表"), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  CString section, line;
  // section and line are filled for the message, so that the user can find the entry. This check
  // also comes before the question about replacing, while the rows are still untouched.
  if (sheetListWordForNumber(path, section, line)) {
    CString message;
    message.Format(sheetText(49092, L"%s 中的“%s”（[%s] 节）在应为数字处是文字：无法加载。当前的图纸列表保持不变。"),
                   path.c_str(), line.GetString(), section.GetString());
    KvUiMessageBox(message, sheetText(20224, L"发布 - 加载图纸列表"), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  int append = 0;
  if (m_list.GetItemCount() > 0) {
    // Yes replaces the rows, No appends to them and Cancel leaves all as it is. An empty list is
    // not asked about and counts as a replacement.
    const int answer = KvUiMessageBox(
        sheetText(20261, L"当前图纸列表中有一个或多个图纸，是否替换现有的图纸？\n “是”将替换，“否”将附加到当前列表"),
        sheetText(20224, L"发布 - 加载图纸列表"), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL) return 0;
    if (answer == IDYES) {
      // The rows hold pointers to records, so on a replacement they and the chooser go before the
      // load changes the records behind them.
      m_pageSetup.ShowWindow(SW_HIDE);
      m_list.DeleteAllItems();
      m_checkBoxes.clear();
    } else {
      append = 1;
    }
  }
  int relabelled = 0;
  std::vector<PublishLayoutRecord*> loaded;
  // relabelled tells whether sheets got new names because theirs were taken, and loaded receives
  // the file's records in their order, which fillSheetList needs below.
  if (m_sheetList.loadPublishList(path, append, relabelled, loaded) != RTNORM) return 0;
  // The file's job settings are shown on a replacement only; when appending, the user is told at
  // most about renamed sheets.
  if (!append) {
    if (m_sheetList.isConflictOfPublishOptions(m_snapshot)) {
      KvUiMessageBox(sheetText(202624, L"This DSD file contains settings that conflict with the current Publish dialog "
                                        L"box and Publish Options dialog box settings.\r\nThe settings from the DSD file "
                                        L"will be applied to the current operation.The next time you publish,your "
                                        L"original settings will be restored."),
                     sheetText(202623, L"Publish - DSD Settings Conflict"), MB_OK);
      m_ownOptions = 0;
    }
    showOptionSummary();
    showListedCopiesAndViewer();
  } else if (relabelled) {
    KvUiMessageBox(sheetText(202616, L"重复的图纸标签被自动重命名。"), sheetText(202617, L"找到重复的图纸标签"),
                   MB_ICONEXCLAMATION);
  }
  // The choice is cleared first, so a preset name that is empty or matches no entry does not leave
  // the earlier choice standing.
  m_precision.select(nullptr);
  if (!m_sheetList.currentPrecisionName.IsEmpty())
    for (int i = 0; i < m_precision.GetCount(); ++i) {
      const CKvUiPrecisionComboBox::Entry* entry = m_precision.entryAt(i);
      if (entry && entry->kind == CKvUiPrecisionComboBox::kPreset && entry->preset &&
          m_sheetList.currentPrecisionName.CompareNoCase(entry->preset->name.c_str()) == 0) {
        m_precision.SetCurSel(i);
        break;
      }
    }
  for (int i = 0; i < m_publishTo.GetCount(); ++i)
    if (static_cast<int>(m_publishTo.GetItemData(i)) == static_cast<int>(m_sheetList.publishType)) {
      m_publishTo.SetCurSel(i);
      // Setting the selection from code sends no change notification, so the handler is called by
      // hand to bring the dialog in line with the new type.
      OnPublishToChanged();
      break;
    }
  rememberSheetListName(path);
  // Append fits both cases, since on a replacement the rows are already gone. Passing loaded keeps
  // the file's mixed order of drawings.
  const int filled = fillSheetList(true, &loaded);
  // Comes after the file's settings have reached the controls, so that askSaveSheetList later
  // compares with them and does not take the load itself for a change.
  rememberListedJobOptions();
  return filled;
}

// The list's copies and viewer setting are part of its job: shown, or
// Publish and the next save would take the dialog's earlier values instead.
void CKvPublishDlg::showListedCopiesAndViewer() {
  // Only the text shown is limited: 120 reads as 99 and 0 as 1, while noOfCopies is not changed
  // here.
  const int copies = m_sheetList.noOfCopies;
  CString shown;
  // Within the field's range, as its own check would put it.
  shown.Format(L"%d", copies > 99 ? 99 : copies < 1 ? 1 : copies);
  m_copies.showAccepted(shown);
  CheckDlgButton(kViewerId, m_sheetList.viewFile ? BST_CHECKED : BST_UNCHECKED);
}

void CKvPublishDlg::OnSheetListNameChanged() {
  const int selection = m_listName.GetCurSel();
  const auto* path = selection < 0 ? nullptr : static_cast<const CString*>(m_listName.GetItemDataPtr(selection));
  // An entry without a path stands for no list file, so picking it loads nothing.
  if (!path) return;
  // A load that did not happen (Cancel, a file that does not load) leaves
  // the box naming the list the rows still come from.
  if (!loadSheetList(path->GetString())) {
    for (int i = 0; i < m_listName.GetCount(); ++i)
      if (m_listName.GetItemDataPtr(i) == m_namedList) m_listName.SetCurSel(i);
  }
  updatePublishButtons();
  updateCaption();
}

// The box shows bare file names, and each entry's item data holds the full path. A path already
// there is selected again, in any case of letters, instead of being added twice.
void CKvPublishDlg::rememberSheetListName(const OdString& path) {
  for (int i = 0; i < m_listName.GetCount(); ++i) {
    const auto* held = static_cast<const CString*>(m_listName.GetItemDataPtr(i));
    if (held && held->CompareNoCase(path.c_str()) == 0) {
      // Named again: the box shows it, as the caption and Save go by it.
      m_listName.SetCurSel(i);
      m_namedList = held;
      return;
    }
  }
  // A first entry without a path is only a placeholder and makes way for the first real name.
  if (m_listName.GetCount() > 0 && !m_listName.GetItemDataPtr(0)) m_listName.DeleteString(0);
  const CString full = path.c_str();
  const int slash = full.ReverseFind(L'\\');
  const CString name = slash < 0 ? full : full.Mid(slash + 1);
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_TEXT;
  item.iItem = 0;
  item.pszText = const_cast<wchar_t*>(name.GetString());
  const int at = m_listName.InsertItem(&item);
  // The string lives on the heap with its entry, and m_namedList points to the same string.
  // Whoever frees it must also see to m_namedList, which OnSheetListNameChanged compares by
  // pointer.
  auto* held = new CString(full);
  m_listName.SetItemDataPtr(at, held);
  m_listName.SetCurSel(at);
  m_namedList = held;
}

void CKvPublishDlg::updateCaption() {
  CString name;
  m_listName.GetWindowText(name);
  // The window text may be empty although an entry is selected, so the entry's text is tried next.
  // If that is empty too, the caption stays as it is.
  if (name.IsEmpty()) {
    const int selection = m_listName.GetCurSel();
    if (selection >= 0) m_listName.GetLBText(selection, name);
  }
  if (name.IsEmpty()) return;
  CString caption;
  caption.Format(L"%s - %s", sheetText(202638, L"发布").GetString(), name.GetString());
  SetWindowText(caption);
}

void CKvPublishDlg::OnSaveSheetList() { saveSheetList(); }

// Returns 0 when the user was turned away or cancelled, otherwise the result of savePublishList.
// The name and the remembered options change only after a successful write.
int CKvPublishDlg::saveSheetList() {
  if (m_sheetList.hasChangedDrawing()) {
    KvUiMessageBox(sheetText(20218, L"一个或多个图形具有未保存的更改。保存此文件以便可以创建 DSD 文件。"),
                   sheetText(20219, L"输出 - 未保存的更改"), MB_OK);
    return 0;
  }
  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(L"*.dsd", sheetText(20220, L"图形集说明"));
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetCreatingFile(true);
  dialog.SetConfirmReplace(true);
  dialog.SetDialogCaption(sheetText(20221, L"列表另存为"));
  dialog.SetReadOnlyAllowed(false);
  dialog.SetReadOnlyCheckboxVisible(false);
  CString name;
  const int selection = m_listName.GetCurSel();
  if (selection >= 0) m_listName.GetLBText(selection, name);
  // Without a named list the proposal comes from the output file: plans.dwf gives plans, and the
  // next step makes it plans.dsd. A name that already has a dot, like north.dsd, is taken as it
  // is.
  if (name.IsEmpty() || name.CompareNoCase(sheetText(20183, L"无")) == 0) {
    name = m_sheetList.dwfName;
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0) name = name.Left(dot);
  }
  if (name.ReverseFind(L'.') < 0) name += L".dsd";
  dialog.SetInitialFileName(name);
  if (dialog.DoModal() != IDOK || chosen.GetCount() != 1) return 0;
  const OdString path = chosen.GetAt(0)->GetText().GetString();
  // Runs before the write, so that the values it gathers from the dialog go into the file.
  collectJobValues();
  // The rows' order is the one the user arranged and the one published.
  const int saved = m_sheetList.savePublishList(path, rowRecords());
  if (saved != RTNORM) {
    // Nothing was written: the user is told, and the list keeps its name.
    CString message;
    message.Format(sheetText(29573, L"无法写入图纸列表文件 %s。"), path.c_str());
    KvUiMessageBox(message, sheetText(20164, L"错误"), MB_ICONERROR);
    // A script's run whose list was not saved fails, as for any file.
    zarnNoteRunFailure(zarnFormat(ResText(48356, L"the sheet list could not be written to %s").load(),
                                  zarnFullNativePath(path.c_str()).c_str()));
    return saved;
  }
  rememberSheetListName(path);
  // From here on the options just written are the ones askSaveSheetList compares with.
  rememberListedJobOptions();
  return saved;
}

// IDCANCEL is the only answer that must stop the caller. IDNO also stands for there being nothing
// to save, in which case the user is not asked.
int CKvPublishDlg::askSaveSheetList() {
  // The boxes are read first, as a tick not yet taken over into the records would otherwise go
  // unnoticed by isSaved below.
  if (syncThreeDFlags()) m_sheetList.setNoSaved();
  // A job option set otherwise than the list file holds it is a change too.
  if (!m_listedJobOptions.IsEmpty() && listedJobOptions() != m_listedJobOptions) m_sheetList.setNoSaved();
  // An empty list has no rows to lose, so it is not asked about even if a line above has just
  // marked it unsaved.
  if (m_list.GetItemCount() == 0 || m_sheetList.isSaved()) return IDNO;
  const int answer = KvUiMessageBox(sheetText(20225, L"是否保存当前的图纸列表？"),
                                    sheetText(20226, L"发布 - 保存图纸列表"), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
  // A Yes whose save did not happen (the file dialog cancelled, the file not
  // written) keeps the list: closing or loading must not go on and lose it.
  if (answer == IDYES) {
    saveSheetList();
    if (!m_sheetList.isSaved()) return IDCANCEL;
  }
  return answer;
}

// ---------------------------------------------------------------- adding

void CKvPublishDlg::OnAddSheets() {
  addSheets();
  updatePublishButtons();
}

bool CKvPublishDlg::addSheets() {
  CNavDataArray chosen;
  CNavFilterArray filters;
  addDrawingFilters(filters);
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetMultiSelectAllowed(true);
  dialog.SetOpenFile(true);
  dialog.SetDialogCaption(sheetText(20216, L"选择图形"));
  dialog.SetReadOnlyCheckboxVisible(false);
  dialog.SetConfirmReplace(true);
  if (dialog.DoModal() != IDOK) return false;
  bool added = false;
  // A drawing that cannot be added does not stop the others; one success is enough for true. The
  // rows are filled once, after the last file.
  for (int i = 0; i < chosen.GetCount(); ++i)
    if (m_sheetList.addPublishDrawing(chosen.GetAt(i)->GetText().GetString(), 1) == RTNORM) added = true;
  if (added) fillSheetList(true);
  return added;
}

void CKvPublishDlg::OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  bool added = false;
  for (UINT i = 0; i < count; ++i) {
    // Without a buffer the call returns the length of the path without its terminator, hence the
    // one extra character in the buffer below.
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    std::vector<wchar_t> path(static_cast<size_t>(length) + 1, L'\0');
    ::DragQueryFileW(drop, i, path.data(), length + 1);
    if (m_sheetList.addPublishDrawing(path.data(), 1) == RTNORM) added = true;
  }
  ::DragFinish(drop);
  if (added) {
    fillSheetList(true);
    updatePublishButtons();
  }
  CKvUiCmdDialog::OnDropFiles(drop);
}

// ---------------------------------------------------------------- removing, moving, renaming, copying

void CKvPublishDlg::OnRemoveSheets() {
  int removedAt = -1;
  // The search starts from the top each time because a deletion shifts the rows below it. With
  // rows 1 and 3 of five selected, row 1 goes first and the other is then found at row 2.
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(-1, LVNI_SELECTED)) {
    PublishLayoutRecord* record = m_list.recordAt(row);
    // The record is fetched before and deleted after its row, so that no row is left pointing to a
    // deleted record.
    m_list.DeleteItem(row);
    if (record) m_sheetList.deletePublishRecord(record);
    removedAt = row;
  }
  if (removedAt >= 0 && m_list.GetItemCount() > 0) {
    // The row that moved up into the last gap is selected, or the new last row if the gap was at
    // the end: removed at 4 with four rows left selects row 3.
    const int select = std::min(removedAt, m_list.GetItemCount() - 1);
    m_list.SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // Called here directly, since removing the last row sets no new selection whose notification
  // could refresh these.
  updatePublishButtons();
  collectCheckBoxes();
  placePageSetupCombo();
  updateSheetButtons();
  updateSheetDetails(false);
}

void CKvPublishDlg::OnRemoveAllSheets() {
  m_pageSetup.ShowWindow(SW_HIDE);
  m_list.DeleteAllItems();
  m_checkBoxes.clear();
  // The rows and the box pointers go first, as they refer to the records that this clears.
  m_sheetList.Clear();
  updatePublishButtons();
  updateSheetButtons();
}

void CKvPublishDlg::OnMoveUp() { m_list.moveSelection(true); }

void CKvPublishDlg::OnMoveDown() { m_list.moveSelection(false); }

void CKvPublishDlg::OnRenameSheet() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  // The list must have the focus before a label can be edited.
  m_list.SetFocus();
  m_list.EditLabel(row);
}

void CKvPublishDlg::OnBeginRename(NMHDR*, LRESULT* result) {
  // The chooser is out of the way while the name is edited; the mark set next is taken back in
  // OnEndRename.
  m_pageSetup.ShowWindow(SW_HIDE);
  m_list.editingMark = 1;
  *result = 0;
}

void CKvPublishDlg::OnEndRename(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* edit = reinterpret_cast<const NMLVDISPINFOW*>(header);
  // The text is null when the edit was cancelled; that and an empty text leave the name as it was.
  const wchar_t* typed = edit->item.pszText;
  PublishLayoutRecord* record = m_list.recordAt(edit->item.iItem);
  // Cleared before any of the returns below, so a refused name does not leave the list marked as
  // being edited.
  m_list.editingMark = 0;
  if (!typed || !*typed || !record) return;
  CString name = typed;
  name.Trim();
  // A name of nothing but blanks is empty after trimming and is dropped without a message.
  if (name.IsEmpty()) return;
  if (!m_sheetList.validRecord(name.GetString())) {
    const CString message = sheetText(20227, L"图纸名中包含无效字符：") + name +
                            sheetText(20228, L"。\n图纸名中不能包含下列字符: <>/\\“:?*| ");
    KvUiMessageBox(message, sheetText(20164, L"错误"), MB_ICONERROR);
    return;
  }
  if (m_sheetList.hasRecord(record, name.GetString())) {
    CString message;
    message.Format(sheetText(202615, L"%s\nThis sheet name already exists."), name.GetString());
    KvUiMessageBox(message, sheetText(202614, L"Duplicate Sheet Names Not Allowed"), MB_ICONERROR);
    return;
  }
  // Compared before the assignment below; typing the same name again does not make the list
  // unsaved.
  if (record->sheetName != name.GetString()) m_sheetList.setNoSaved();
  record->sheetName = name.GetString();
  // The result of 0 makes the control keep its old label, so the accepted and trimmed name is put
  // into the row here.
  m_list.SetItemText(edit->item.iItem, 0, name);
}

// The copies become the new selection. Their rows are appended, so all rows from the old count on
// are theirs.
void CKvPublishDlg::OnCopySheets() {
  const int before = m_list.GetItemCount();
  // The loop goes over rows gathered beforehand, so clearing the selection on the way does not
  // disturb it. The result of clone is not used: the copies reach the list through fillSheetList,
  // which asks the sheet list for its records.
  for (int row : selectedRows()) {
    if (PublishLayoutRecord* record = m_list.recordAt(row)) record->clone();
    m_list.SetItemState(row, 0, LVIS_SELECTED);
  }
  fillSheetList(true);
  for (int row = before; row < m_list.GetItemCount(); ++row) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void CKvPublishDlg::OnIncludeLayouts() {
  m_sheetList.includeLayouts = m_sheetList.includeLayouts ? 0 : 1;
  // Layouts and model cannot both be left out: switching one off switches the other on, here and
  // in OnIncludeModel.
  if (!m_sheetList.includeLayouts) m_sheetList.includeModel = 1;
}

void CKvPublishDlg::OnIncludeModel() {
  m_sheetList.includeModel = m_sheetList.includeModel ? 0 : 1;
  if (!m_sheetList.includeModel) m_sheetList.includeLayouts = 1;
}

void CKvPublishDlg::OnDrawingNamePrefix() { m_sheetList.addNamePrefix = m_sheetList.addNamePrefix ? 0 : 1; }

// ---------------------------------------------------------------- context menu and floating controls

void CKvPublishDlg::OnSheetListRClick(NMHDR*, LRESULT* result) {
  *result = 0;
  CMenu menu;
  if (!menu.LoadMenu(kMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  // Entries are grayed by command id, so their place in the menu does not matter.
  const auto gray = [popup](UINT id) { popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); };
  const std::vector<int> rows = selectedRows();
  if (!rows.empty()) {
    // With gaps in the selection neither renaming nor moving is offered. A single row counts as a
    // block, and the two tests below gray the moves at the ends of the list.
    if (!selectionConsecutive(rows)) {
      gray(kRenameCmd);
      gray(kMoveUpId);
      gray(kMoveDownId);
    }
    if (rows.front() == 0) gray(kMoveUpId);
    if (rows.back() == m_list.GetItemCount() - 1) gray(kMoveDownId);
    bool model = false, other = false;
    // The conditional picks which of the two flags is set, so after the loop both are true only
    // for a mix of model sheets and others, which have no page setups in common to offer.
    for (int row : rows) (modelSheet(m_list.recordAt(row)) ? model : other) = true;
    if (model && other) gray(kChangePageSetupCmd);
  } else {
    for (UINT id : {static_cast<UINT>(kRemoveSheetsId), static_cast<UINT>(kMoveUpId), static_cast<UINT>(kMoveDownId),
                    static_cast<UINT>(kRenameCmd), static_cast<UINT>(kCopyCmd), static_cast<UINT>(kChangePageSetupCmd)})
      gray(id);
  }
  if (m_list.GetItemCount() == 0) {
    gray(kRemoveAllCmd);
    gray(kSaveListId);
  } else if (m_sheetList.hasUnSavedDrawing()) {
    gray(kSaveListId);
  }
  popup->CheckMenuItem(kIncludeLayoutsCmd, MF_BYCOMMAND | (m_sheetList.includeLayouts ? MF_CHECKED : MF_UNCHECKED));
  popup->CheckMenuItem(kIncludeModelCmd, MF_BYCOMMAND | (m_sheetList.includeModel ? MF_CHECKED : MF_UNCHECKED));
  // This entry is added at run time and so comes last in the menu, with its check mark given at
  // once.
  popup->AppendMenu(MF_STRING | (m_sheetList.addNamePrefix ? MF_CHECKED : MF_UNCHECKED), kNamePrefixCmd,
                    sheetText(202636, L"Add the drawing file name as prefix"));
  CPoint cursor;
  ::GetCursorPos(&cursor);
  // The position is in screen coordinates. The choice arrives as a command message at this dialog,
  // not as a return value.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CKvPublishDlg::OnSheetListEndScroll(NMHDR*, LRESULT* result) {
  *result = 0;
  placeCheckBoxes();
  m_list.Invalidate();
  // This shows the chooser wherever its row now lies, so the call after it must follow to hide it
  // again when the row has gone under the header.
  placePageSetupCombo();
  followPageSetupCombo(true);
}

void CKvPublishDlg::OnHeaderBeginTrack(NMHDR*, LRESULT* result) {
  // While a column is dragged the chooser would keep its old place and width, so it stays hidden
  // until OnHeaderEndTrack places it again.
  m_pageSetup.ShowWindow(SW_HIDE);
  *result = 0;
}

void CKvPublishDlg::OnHeaderEndTrack(NMHDR*, LRESULT* result) {
  *result = 0;
  placePageSetupCombo();
  placeCheckBoxes();
}
