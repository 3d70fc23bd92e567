/*
 * Fills the media panels from the driver manager's lists and marks the entries that match the plot
 * configuration. Driver values are stored as item data beside the visible names, so a handler can
 * turn a row back into a value without asking the driver again. The source and size panel is a
 * chain: the source decides the widths, and both decide the papers, so a change refills everything
 * after it. Its paper rows point at records owned by the panel, which must live as long as the
 * rows do. The last panel only greys out the printer string fields when the driver does not
 * support them.
 */
#include "MediaPanels.h"

#include <printcore/devices/DriverManager.h>

#include <mfc/DataExchange.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

namespace {

CString notAvailable() { return panelText(20346, L"不可用"); }

// The column width comes from the panel's client area, not the list's own: a panel 300 pixels wide
// with 15 taken off gives a column of 285.
void addListColumn(CWnd& panel, CListCtrl& list, const wchar_t* heading, int less) {
  CRect client;
  panel.GetClientRect(&client);
  list.InsertColumn(0, heading, LVCFMT_LEFT, client.Width() - less);
}

void selectRow(CListCtrl& list, int row) {
  // The last argument is the mask of bits to change; without both flags in it the row would not
  // become selected and focused.
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.EnsureVisible(row, FALSE);
}

// List views send NM_CLICK with an NMITEMACTIVATE. Its row is -1 when the click misses the items,
// so callers test for a negative result.
int clickedRow(NMHDR* header) { return reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem; }

}  // namespace

// -------------------------------------------------------------- media type

BEGIN_MESSAGE_MAP(CKvMediaType, CKvSettingsPanel)
  ON_NOTIFY(NM_CLICK, CKvMediaType::kList, &CKvMediaType::onEntryClick)
END_MESSAGE_MAP()

void CKvMediaType::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

BOOL CKvMediaType::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addListColumn(*this, m_list, L"mediatype", 15);
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  CString value;
  if (isPlotterDriver() && drivers && drivers->isValideOfMediaType()) {
    // Keeps the first matching row; later entries with the same value are listed but do not
    // replace it.
    int match = -1;
    const OdArray<MediaTypeData> types = drivers->get_MediaTypeList();
    for (const MediaTypeData& type : types) {
      const int row = m_list.InsertItem(m_list.GetItemCount(), type.name);
      // Going through intptr_t keeps the sign when a 32-bit value is widened to pointer size, and
      // onEntryClick reverses it, so -1 comes back as -1.
      m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<intptr_t>(type.value)));
      if (match < 0 && type.value == m_config->get_mediatype()) match = row;
    }
    if (match >= 0) {
      selectRow(m_list, match);
      value = m_list.GetItemText(match, 0);
    } else {
      // The first row is highlighted on screen only. The config keeps its value and the caption
      // says the type is not available.
      if (m_list.GetItemCount() > 0) selectRow(m_list, 0);
      value = notAvailable();
    }
  } else {
    m_list.EnableWindow(FALSE);
  }
  CString label;
  label.Format(panelText(20345, L"介质类型 <%s>"), value.GetString());
  setNodeLabel(label, 22, false);
  return TRUE;
}

void CKvMediaType::onEntryClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int row = clickedRow(header);
  if (row < 0 || !m_config) return;
  setNodeLabel(m_list.GetItemText(row, 0), 22, false);
  m_config->set_mediatype(static_cast<int>(static_cast<intptr_t>(m_list.GetItemData(row))));
}

// ------------------------------------------------------- media destination

BEGIN_MESSAGE_MAP(CKvMedia_Destination, CKvSettingsPanel)
  ON_NOTIFY(NM_CLICK, CKvMedia_Destination::kList, &CKvMedia_Destination::onEntryClick)
END_MESSAGE_MAP()

void CKvMedia_Destination::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
}

BOOL CKvMedia_Destination::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addListColumn(*this, m_list, panelText(20347, L"介质目标"), 15);
  CString value = notAvailable();
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  if (isPlotterDriver() && drivers) {
    for (const MediaDest& destination : drivers->get_MediaDestList()) {
      const int row = m_list.InsertItem(m_list.GetItemCount(), destination.name);
      // The text for not available doubles as the mark that nothing has matched yet, so the first
      // matching entry is the one selected.
      if (destination.index == m_config->get_quality() && value == notAvailable()) {
        selectRow(m_list, row);
        value = destination.name;
      }
    }
  } else {
    m_list.EnableWindow(FALSE);
  }
  CString label;
  label.Format(panelText(20348, L"介质目标 <%s>"), value.GetString());
  setNodeLabel(label, 24, false);
  return TRUE;
}

void CKvMedia_Destination::onEntryClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int row = clickedRow(header);
  if (row >= 0) setNodeLabel(m_list.GetItemText(row, 0), 24, false);
}

// --------------------------------------------------------- source and size

BEGIN_MESSAGE_MAP(CKvMedia_Source_And_Size, CKvSettingsPanel)
  ON_CBN_SELCHANGE(CKvMedia_Source_And_Size::kSource, &CKvMedia_Source_And_Size::onSourceChanged)
  ON_CBN_SELCHANGE(CKvMedia_Source_And_Size::kWidth, &CKvMedia_Source_And_Size::onWidthChanged)
  ON_NOTIFY(NM_CLICK, CKvMedia_Source_And_Size::kPapers, &CKvMedia_Source_And_Size::onPaperClick)
END_MESSAGE_MAP()

void CKvMedia_Source_And_Size::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kSource, m_sources);
  DDX_Control(pDX, kWidth, m_widths);
  DDX_Control(pDX, kPapers, m_papers);
}

BOOL CKvMedia_Source_And_Size::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  addTips({kSource, kWidth, kButton, kPapers}, panelText(204078, L"Specifies the paper source and size."));
  addListColumn(*this, m_papers, L"size", 20);
  // Everything starts disabled, and a list is enabled again only if the driver supports it and it
  // received at least one entry.
  for (int id : {kSource, kWidth, kPapers, kButton}) enable(id, false);
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  if (isPlotterDriver()) {
    if (drivers && drivers->isValideOfSorce_SourceAndSize()) {
      // Sources must come first: fillWidths reads the selected source, and refreshPaperList reads
      // the selected source and width.
      fillSources();
      enable(kSource, m_sources.GetCount() > 0);
    }
    if (drivers && drivers->isValideOfWidth_SourceAndSize()) {
      fillWidths();
      enable(kWidth, m_widths.GetCount() > 0);
    }
    if (drivers && drivers->isValideOfPapersize_SourceAndSize()) {
      refreshPaperList();
      enable(kPapers, m_papers.GetItemCount() > 0);
    }
  } else {
    clearPrintableArea();
    for (int id : {kSourceCaption, kWidthCaption, kPapersCaption}) enable(id, false);
  }
  // Saved before updateLabel, which calls isChanged and would otherwise compare against a value
  // not yet loaded.
  if (m_config) m_paperAtOpening = m_config->get_paper_size();
  updateLabel(m_config ? m_config->getCur_Paper() : CString());
  return TRUE;
}

void CKvMedia_Source_And_Size::fillSources() {
  m_sources.ResetContent();
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  if (!drivers) return;
  // Row 0 is the fallback when no source equals the configured default, so a filled list has a
  // selection for fillWidths to use.
  int selected = 0;
  for (const papersource& source : drivers->get_SourceOfSourceAndSize()) {
    const int row = m_sources.AddString(source.name);
    m_sources.SetItemData(row, static_cast<DWORD_PTR>(static_cast<intptr_t>(source.value)));
    if (m_config && source.value == m_config->get_defaultsource()) selected = row;
  }
  if (m_sources.GetCount() > 0) m_sources.SetCurSel(selected);
}

// Rebuilds the widths for the selected source. The old entries go first, so with no source or no
// driver manager the list ends up empty.
void CKvMedia_Source_And_Size::fillWidths() {
  m_widths.ResetContent();
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  const int row = m_sources.GetCurSel();
  if (!drivers || row < 0) return;
  // The driver is asked with a record rebuilt from the combo box: only name and value are filled
  // in, the rest stays zero.
  papersource source{};
  CString name;
  m_sources.GetLBText(row, name);
  // wcsncpy adds no terminator once it has copied 255 characters, so the end of a long name relies
  // on the zeros from the initialiser.
  wcsncpy(source.name, name.GetString(), 255);
  source.value = static_cast<int32_t>(static_cast<intptr_t>(m_sources.GetItemData(row)));
  int selected = 0;
  for (const paperwidth& width : drivers->get_WidthOfSourceAndSize(source)) {
    const int added = m_widths.AddString(width.name);
    m_widths.SetItemData(added, static_cast<DWORD_PTR>(static_cast<intptr_t>(width.value)));
    if (m_config && width.value == m_config->get_defaultWidth()) selected = added;
  }
  if (m_widths.GetCount() > 0) m_widths.SetCurSel(selected);
}

// Rebuilds the paper list for the current source and width and shows the printable area of the
// configured paper. It can be called repeatedly, as it discards the earlier rows and records
// first.
void CKvMedia_Source_And_Size::refreshPaperList() {
  if (!isPlotterDriver()) return;
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  papersource source{};
  // -1 tells the driver query that no source is selected; the width below uses the same mark.
  source.value = -1;
  paperwidth width{};
  width.value = -1;
  CString text;
  if (const int row = m_sources.GetCurSel(); row >= 0) {
    m_sources.GetLBText(row, text);
    wcsncpy(source.name, text.GetString(), 255);
    source.value = static_cast<int32_t>(static_cast<intptr_t>(m_sources.GetItemData(row)));
  }
  if (const int row = m_widths.GetCurSel(); row >= 0) {
    m_widths.GetLBText(row, text);
    wcsncpy(width.name, text.GetString(), 255);
    width.value = static_cast<int32_t>(static_cast<intptr_t>(m_widths.GetItemData(row)));
  }
  const int current = m_config ? m_config->get_paper_size() : -1;
  // Rows go before the records because their item data points into m_records; the other order
  // would leave rows holding freed addresses for a moment.
  m_papers.DeleteAllItems();
  m_records.clear();
  std::vector<Papersize> papers;
  if (drivers)
    for (const Papersize& paper : drivers->get_Papersize(source, width)) papers.push_back(paper);
  // Custom papers follow the driver's. As the first match is selected below, a driver paper wins
  // over a custom one with the same id.
  if (m_config)
    for (const Papersize* paper : *m_config->get_CustomPapersizeList())
      if (paper) papers.push_back(*paper);
  if (papers.empty()) {
    clearPrintableArea();
    return;
  }
  int match = -1;
  for (const Papersize& paper : papers) {
    const int row = m_papers.InsertItem(m_papers.GetItemCount(), paper.name);
    // Each record is allocated on its own so that its address stays fixed while the vector grows.
    // Pointers to elements stored directly in a vector would dangle after it reallocates.
    m_records.push_back(std::make_unique<Papersize>(paper));
    m_papers.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
    if (match < 0 && paper.id == current) match = row;
  }
  // If the configured paper is not in the new list, no row is selected and the old area text is
  // removed. The config keeps its paper.
  if (match >= 0) {
    selectRow(m_papers, match);
    showPrintableArea(match);
  } else {
    clearPrintableArea();
  }
}

void CKvMedia_Source_And_Size::clearPrintableArea() {
  SetDlgItemText(kPrintableArea, L"");
  enable(kPrintableArea, false);
}

// Shows the paper size less its margins in the paper's own unit. Sizes for units 1 and 0 are in
// tenths of a millimetre, with 254 to the inch: 2540 reads 254.0mm for unit 1 and 10.00in for unit
// 0. Unit 2 prints the number as it is.
void CKvMedia_Source_And_Size::showPrintableArea(int row) {
  const auto* paper = reinterpret_cast<const Papersize*>(m_papers.GetItemData(row));
  if (!paper) return;
  const int width = sizeLessMargins(paper->width, paper->right, paper->left);
  const int height = sizeLessMargins(paper->height, paper->bottom, paper->top);
  CString text;
  switch (paper->paperUnit) {
    case 1: text.Format(panelText(20352, L"可打印范围: %.1fmm x %.1fmm"), width / 10.0, height / 10.0); break;
    case 0: text.Format(panelText(20353, L"可打印范围: %.2fin x %.2fin"), width / 254.0, height / 254.0); break;
    case 2: text.Format(panelText(20354, L"可打印范围: %d x %d"), width, height); break;
    // An unknown unit leaves the text empty, though the field is still enabled.
    default: break;
  }
  enable(kPrintableArea, true);
  SetDlgItemText(kPrintableArea, text);
}

// Both steps are called directly, because a combo box sends no change notification when its
// selection is set by code. Widths come first, since the paper query uses the newly selected
// width.
void CKvMedia_Source_And_Size::onSourceChanged() {
  fillWidths();
  refreshPaperList();
}

void CKvMedia_Source_And_Size::onWidthChanged() { refreshPaperList(); }

void CKvMedia_Source_And_Size::onPaperClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const int row = clickedRow(header);
  if (row < 0 || !m_config) return;
  // The item data is the record that refreshPaperList stored for this row, valid until the next
  // refresh.
  const auto* paper = reinterpret_cast<const Papersize*>(m_papers.GetItemData(row));
  if (!paper) return;
  // Id and dimensions are stored together, and before updateLabel so that its change test sees the
  // new paper.
  m_config->set_paper_size(paper->id, paper->width, paper->height);
  updateLabel(paper->name);
  showPrintableArea(row);
}

// Compares the paper id only; picking the original paper again makes the panel unchanged.
bool CKvMedia_Source_And_Size::isChanged() const {
  return m_config && m_config->get_paper_size() != m_paperAtOpening;
}

// Uses the long caption only while a source is selected and its list is enabled, otherwise just
// the size. In the long form a missing or disabled width reads 标准纸盒, and an empty paper name reads
// 无.
void CKvMedia_Source_And_Size::updateLabel(const CString& paperName) {
  const CString paper = paperName.IsEmpty() ? panelText(20349, L"无") : paperName;
  CString label;
  // The handle test avoids sending a message to a combo box that has no window yet.
  const int source = m_sources.GetSafeHwnd() ? m_sources.GetCurSel() : -1;
  if (source >= 0 && m_sources.IsWindowEnabled()) {
    CString sourceName, widthName;
    m_sources.GetLBText(source, sourceName);
    const int width = m_widths.GetCurSel();
    if (width >= 0 && m_widths.IsWindowEnabled())
      m_widths.GetLBText(width, widthName);
    else
      widthName = panelText(20350, L"标准纸盒");
    label.Format(panelText(20351, L"源和尺寸 <源: %s><宽度: %s><大小: %s>"), sourceName.GetString(),
                 widthName.GetString(), paper.GetString());
  } else {
    label.Format(panelText(20278, L"源和尺寸 <大小: %s>"), paper.GetString());
  }
  setNodeLabel(label, 21, isChanged());
}

// ---------------------------------------------------------- print sequence

BEGIN_MESSAGE_MAP(CKvPrinter_Sequence, CKvSettingsPanel)
  ON_CBN_SELCHANGE(CKvPrinter_Sequence::kSequence, &CKvPrinter_Sequence::onSequenceSelected)
END_MESSAGE_MAP()

void CKvPrinter_Sequence::DoDataExchange(CDataExchange* pDX) {
  CKvSettingsPanel::DoDataExchange(pDX);
  DDX_Control(pDX, kSequence, m_sequences);
}

BOOL CKvPrinter_Sequence::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  CString value = notAvailable();
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  CComboBox* list = &m_sequences;
  if (drivers && drivers->isHasPrintSequence()) {
    for (const PrintOrder& order : drivers->get_PrinterSequenceList()) {
      const int row = list->AddString(order.name);
      list->SetItemData(row, static_cast<DWORD_PTR>(static_cast<intptr_t>(order.value)));
      // A negative selection means no entry has matched so far, so the first match is kept when
      // values repeat.
      if (m_config && order.value == m_config->get_printorder() && list->GetCurSel() < 0) {
        list->SetCurSel(row);
        value = order.name;
      }
    }
  }
  CString label;
  label.Format(panelText(20363, L"逐份打印 <%s>"), value.GetString());
  setNodeLabel(label, 241, false);
  return TRUE;
}

// Without a config the caption still follows the selection, but nothing is stored.
void CKvPrinter_Sequence::onSequenceSelected() {
  CComboBox* list = &m_sequences;
  const int row = list->GetCurSel();
  if (row < 0) return;
  if (m_config) m_config->set_printorder(static_cast<int>(static_cast<intptr_t>(list->GetItemData(row))));
  CString text;
  list->GetLBText(row, text);
  setNodeLabel(text, 241, false);
}

// -------------------------------------------------- initialisation strings

BOOL CKvPrinterString::OnInitDialog() {
  CKvSettingsPanel::OnInitDialog();
  CKvDriverManager* drivers = CKvDriverManager::getInstancePtr();
  // A missing driver manager is treated like a driver without such strings: the three fields and
  // their labels are disabled together.
  if (!drivers || !drivers->isValideOfInitString())
    for (int id : {kInit, kTerminate, kPrefix, kInitLabel, kTerminateLabel, kPrefixLabel}) enable(id, false);
  return TRUE;
}
