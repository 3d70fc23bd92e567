/*
 * Lets the user choose where plots go: to a port or printer ticked in a list, to a file, or to
 * background plotting. The list is filled from the spooler's ports and printers, and the choice is
 * held in m_portMode and m_currentPort. The radio buttons and clicks in the list also write the
 * port into the configuration through storePort, while a browsed printer and the serial settings
 * wait in the members for the editor's OK. The configuration must be set before the dialog is
 * initialised, because the opening state is read from it there.
 */
#include "PrinterConfigPortSht.h"

#include "PortSettingDlgs.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <host/ui/KvUiMessageBox.h>

#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>

#include "SpoolerRecords.h"

#include <win32/Spooler.h>

#include <vector>

using pagesetup::loadText;

using plotconfig::SpoolerRecords;
using plotconfig::spoolerPorts;
using plotconfig::spoolerPrinters;

namespace {

// The name of a printer the spooler opened (level 2); empty when it tells none.
CString openedPrinterName(HANDLE printer) {
  // The first call has no buffer and only reports the size needed; the second fills the buffer.
  // The name points into that buffer, so it is copied into a CString before the buffer goes.
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  // Also catches a failed size query, which leaves `needed` at 0.
  if (needed < sizeof(PRINTER_INFO_2W)) return CString();
  std::vector<BYTE> buffer(needed);
  if (!GetPrinterW(printer, 2, buffer.data(), needed, &needed)) return CString();
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  return info->pPrinterName ? CString(info->pPrinterName) : CString();
}

}  // namespace

// Single and double clicks share one handler, so the second click of a pair follows the same rule
// of one ticked entry.
BEGIN_MESSAGE_MAP(CKvPrinterConfigPortSht, CKvUiTabChildDialog)
  ON_BN_CLICKED(CKvPrinterConfigPortSht::kToPort, &CKvPrinterConfigPortSht::selectPlotToPort)
  ON_BN_CLICKED(CKvPrinterConfigPortSht::kToFile, &CKvPrinterConfigPortSht::selectPlotToFile)
  ON_BN_CLICKED(CKvPrinterConfigPortSht::kNetwork, &CKvPrinterConfigPortSht::browseNetwork)
  ON_BN_CLICKED(CKvPrinterConfigPortSht::kBackground, &CKvPrinterConfigPortSht::selectBackgroundPlot)
  ON_BN_CLICKED(CKvPrinterConfigPortSht::kShowAll, &CKvPrinterConfigPortSht::toggleShowAllPorts)
  ON_NOTIFY(NM_CLICK, CKvPrinterConfigPortSht::kPortList, &CKvPrinterConfigPortSht::onPortListClick)
  ON_NOTIFY(NM_DBLCLK, CKvPrinterConfigPortSht::kPortList, &CKvPrinterConfigPortSht::onPortListClick)
  ON_NOTIFY(NM_RCLICK, CKvPrinterConfigPortSht::kPortList, &CKvPrinterConfigPortSht::onPortListRightClick)
  ON_BN_CLICKED(CKvPrinterConfigPortSht::kConfigurePort, &CKvPrinterConfigPortSht::configurePort)
END_MESSAGE_MAP()

CKvPrinterConfigPortSht::CKvPrinterConfigPortSht() : CKvUiTabChildDialog(nullptr, printdesk::getPrintdeskresHandle()) {}

void CKvPrinterConfigPortSht::DoDataExchange(CDataExchange* pDX) {
  CKvUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kPortList, m_portList);
}

BOOL CKvPrinterConfigPortSht::OnInitDialog() {
  CKvUiTabChildDialog::OnInitDialog();
  m_toolTip.Create(this, 2);
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kTips[] = {
      {kToPort, 204070, L"Sends the drawing to the plotter through the selected port."},
      {kToFile, 204071, L"Sends the drawing to the file specified in the Plot dialog box."},
      {kBackground, 204072,
       L"Displays a list and description of available ports, both local and network. If the port is a network port, "
       L"the name of the network printer is also displayed."},
      {kPortList, 204073,
       L"Displays a list and description of available ports, both local and network. If the port is a network port, "
       L"the name of the network printer is also displayed."},
      {kShowAll, 204074, L"Shows all available ports on the computer regardless of the ports available on the plotter."},
      {kNetwork, 204075,
       L"Displays the network choices so you can connect to another instance of a nonsystem plotter."},
      {kConfigurePort, 204076, L"Displays either the Configure LPT Port dialog box or the Settings for COM Port dialog box."},
  };
  for (const auto& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, loadText(tip.textId, tip.text));
  m_toolTip.Activate(TRUE);
  if (m_config) {
    // The opening port is kept apart so that the editor can tell at OK whether the port differs.
    m_currentPort = m_portAtOpening = m_config->get_port();
    m_systemPrinter = m_config->isSystemDriver();
    m_protocol = m_config->get_Port_Protocol();
    m_flowControl = m_config->get_Port_FlowControl();
    m_rate = m_config->get_Port_Rate();
    m_inputTimeout = m_config->get_Port_InputTime();
    m_outputTimeout = m_config->get_Port_OutputTime();
  }
  // A file port wins, then an empty port means background, and anything else is a port: "LPT1:"
  // gives kPortMode. Without a configuration the port is empty, which gives background mode.
  m_portMode = m_config && m_config->isFilePort() ? kFileMode : m_currentPort.IsEmpty() ? kBackgroundMode : kPortMode;
  if (m_config) SetDlgItemText(kFileName, m_config->get_pc3_filename());
  // The check box style has to be on before selectEntry ticks an entry further down.
  m_portList.SetExtendedStyle(m_portList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  m_portList.InsertColumn(0, loadText(20394, L"端口"), LVCFMT_LEFT, 120);
  m_portList.InsertColumn(1, loadText(20402, L"描述"), LVCFMT_LEFT, 75);
  m_portList.InsertColumn(2, loadText(20403, L"打印机"), LVCFMT_LEFT, 200);
  const int radio = m_portMode == kFileMode ? kToFile : m_portMode == kBackgroundMode ? kBackground : kToPort;
  // Clears the whole range 1077 to 1079 but for the chosen button, which works because the three
  // ids are consecutive.
  CheckRadioButton(kToPort, kBackground, radio);
  // CheckRadioButton sends no click, so the handlers do not run and the matching state is set up
  // here. Nothing is stored, so opening the tab leaves the configuration's port alone.
  if (m_portMode == kPortMode)
    selectPortEntry();
  else
    disablePortChoice();
  return TRUE;
}

void CKvPrinterConfigPortSht::disablePortChoice() {
  for (int id : {static_cast<int>(kPortList), static_cast<int>(kNetwork), static_cast<int>(kConfigurePort),
                 static_cast<int>(kPortChoice)})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
  // The show-all box is the one list control that stays usable in file and background mode, and
  // only for a non-system plotter.
  if (CWnd* showAll = GetDlgItem(kShowAll)) showAll->EnableWindow(!m_systemPrinter);
}

int CKvPrinterConfigPortSht::selectedEntry() const { return m_portList.GetNextItem(-1, LVNI_SELECTED); }

// Selected and ticked: the ticked entry is the port.
void CKvPrinterConfigPortSht::selectEntry(int index) {
  m_portList.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_portList.SetCheck(index, TRUE);
  m_portList.EnsureVisible(index, FALSE);
}

bool CKvPrinterConfigPortSht::selectEntryOf(const CString& port) {
  // The first column holds a port name in port rows and a printer name in network rows, so this
  // finds either kind of current port.
  for (int i = 0; i < m_portList.GetItemCount(); ++i)
    if (m_portList.GetItemText(i, 0).CompareNoCase(port) == 0) {
      selectEntry(i);
      return true;
    }
  return false;
}

// Enables the list and settles on one entry: the row still selected, else the row of the current
// port, else that row with all ports shown, else the first row. An empty list leaves the current
// port as it is.
void CKvPrinterConfigPortSht::selectPortEntry() {
  for (int id : {static_cast<int>(kPortList), static_cast<int>(kNetwork), static_cast<int>(kConfigurePort),
                 static_cast<int>(kPortChoice), static_cast<int>(kShowAll)})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(TRUE);
  const int selected = selectedEntry();
  // A surviving selection beats m_currentPort. With COM1: selected, a switch to file sets "FILE:"
  // but keeps the row, so switching back gives COM1: again.
  if (selected >= 0) m_currentPort = m_portList.GetItemText(selected, 0);
  if (m_portList.GetItemCount() >= 2 && selected >= 0) return;
  fillPortList();
  if (selectEntryOf(m_currentPort)) return;
  // The port may be hidden by the filter, as a network printer's name is. Ticking the box from
  // code sends no click, so the list is refilled by hand.
  CheckDlgButton(kShowAll, BST_CHECKED);
  fillPortList();
  if (selectEntryOf(m_currentPort)) return;
  if (m_portList.GetItemCount() > 0) {
    selectEntry(0);
    m_currentPort = m_portList.GetItemText(0, 0);
  }
}

// Rebuilds the list from the spooler. Deleting the rows drops the selection and the tick too, so
// callers have to select an entry again afterwards.
void CKvPrinterConfigPortSht::fillPortList() {
  const bool showAll = IsDlgButtonChecked(kShowAll) == BST_CHECKED;
  m_portList.DeleteAllItems();
  const SpoolerRecords<PRINTER_INFO_2W> printers = spoolerPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS);
  std::vector<CString> attached;
  for (const PORT_INFO_2W& port : spoolerPorts()) {
    const CString name = port.pPortName ? port.pPortName : L"";
    // Plotting to a file has its own radio button, so this port is not offered in the list.
    if (name.CompareNoCase(L"FILE:") == 0) continue;
    // The short list keeps only names that end in a colon: "LPT1:" stays, "USB001" is left out
    // until all ports are shown.
    if (!showAll && name.Right(1) != L":") continue;
    CString printerNames;
    // Printers sharing a port are joined in one cell, each followed by a semicolon: A and B give
    // "A;B;". Their names are also kept for the rows added below.
    for (const PRINTER_INFO_2W& printer : printers)
      if (printer.pPortName && printer.pPrinterName && name.CompareNoCase(printer.pPortName) == 0) {
        printerNames += CString(printer.pPrinterName) + L";";
        attached.push_back(printer.pPrinterName);
      }
    const int entry = m_portList.InsertItem(m_portList.GetItemCount(), name);
    m_portList.SetItemText(entry, 1, port.pDescription ? port.pDescription : L"");
    m_portList.SetItemText(entry, 2, printerNames);
  }
  if (!showAll) return;
  const CString networkPort = loadText(29531, L"Network Port");
  // Here the printer's name stands in the port column, so choosing such a row makes the printer
  // itself the port.
  for (const CString& printer : attached) {
    const int entry = m_portList.InsertItem(m_portList.GetItemCount(), printer);
    m_portList.SetItemText(entry, 1, networkPort);
  }
  for (const PRINTER_INFO_2W& printer : spoolerPrinters(PRINTER_ENUM_NETWORK | PRINTER_ENUM_CONNECTIONS)) {
    if (!printer.pPrinterName) continue;
    const int entry = m_portList.InsertItem(m_portList.GetItemCount(), printer.pPrinterName);
    m_portList.SetItemText(entry, 1, networkPort);
    m_portList.SetItemText(entry, 2, printer.pPrinterName);
  }
}

void CKvPrinterConfigPortSht::storePort() {
  if (m_config) m_config->set_port(m_currentPort);
}

// selectPortEntry has to come first: it replaces a "FILE:" or empty port left by another mode with
// the chosen entry, which is then stored.
void CKvPrinterConfigPortSht::selectPlotToPort() {
  m_portMode = kPortMode;
  selectPortEntry();
  storePort();
}

void CKvPrinterConfigPortSht::selectPlotToFile() {
  m_portMode = kFileMode;
  disablePortChoice();
  m_currentPort = L"FILE:";
  storePort();
}

// An empty port is the mark of background plotting; OnInitDialog and the general tab's port line
// read it the same way.
void CKvPrinterConfigPortSht::selectBackgroundPlot() {
  m_portMode = kBackgroundMode;
  disablePortChoice();
  m_currentPort.Empty();
  storePort();
}

void CKvPrinterConfigPortSht::toggleShowAllPorts() {
  fillPortList();
  // Refilling lost the selection. If the shorter list no longer holds the current port, the first
  // row takes its place.
  if (selectEntryOf(m_currentPort)) return;
  if (m_portList.GetItemCount() > 0) {
    selectEntry(0);
    m_currentPort = m_portList.GetItemText(0, 0);
  }
}

// Keeps exactly one entry ticked, the clicked one, whether the click fell on its box or on its
// text.
void CKvPrinterConfigPortSht::onPortListClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
  const int entry = activate->iItem;
  // A click on the empty part of the list reports -1 and changes nothing.
  if (entry < 0 || entry >= m_portList.GetItemCount()) return;
  for (int i = 0; i < m_portList.GetItemCount(); ++i)
    if (i != entry) m_portList.SetCheck(i, FALSE);
  // The notification does not say which part of the row was hit, so the point is tested again.
  LVHITTESTINFO hit{};
  hit.pt = activate->ptAction;
  m_portList.SubItemHitTest(&hit);
  // A click on the box is toggled by the list after this handler, so the box must be left unticked
  // here. A ticked box is cleared and then ticked again; an unticked one is left alone and then
  // ticked. A click elsewhere in the row is not toggled, so that branch ticks the box itself.
  if (hit.iItem == entry && (hit.flags & LVHT_ONITEMSTATEICON) && !(hit.flags & LVHT_ONITEMLABEL)) {
    m_portList.SetItemState(entry, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The list's own handling of the click on the box ticks it again.
    if (m_portList.GetCheck(entry)) m_portList.SetCheck(entry, FALSE);
  } else {
    m_portList.SetCheck(entry, TRUE);
  }
  m_currentPort = m_portList.GetItemText(entry, 0);
  storePort();
}

// A right click on an entry's box selects the entry without toggling it.
void CKvPrinterConfigPortSht::onPortListRightClick(NMHDR* header, LRESULT* result) {
  // The result of -1 set at the end keeps the list from its default handling of the right click.
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
  LVHITTESTINFO hit{};
  hit.pt = activate->ptAction;
  m_portList.SubItemHitTest(&hit);
  if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEMSTATEICON) && !(hit.flags & LVHT_ONITEMLABEL))
    m_portList.SetItemState(hit.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  *result = -1;
}

BOOL CKvPrinterConfigPortSht::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiTabChildDialog::PreTranslateMessage(msg);
}

// The spooler's dialog returns an open printer handle, or null after a cancel. The name is read
// before the handle is closed, and a printer without a name changes nothing.
void CKvPrinterConfigPortSht::browseNetwork() {
  HANDLE printer = ConnectToPrinterDlg(GetSafeHwnd(), 0);
  if (!printer) return;
  const CString name = openedPrinterName(printer);
  ClosePrinter(printer);
  if (name.IsEmpty()) return;
  // One entry ticked: the port.
  for (int i = 0; i < m_portList.GetItemCount(); ++i) m_portList.SetCheck(i, FALSE);
  // A printer that is not listed yet gets its own row, with its name in the port column so that
  // later lookups by port find it.
  if (!selectEntryOf(name)) {
    const int entry = m_portList.InsertItem(m_portList.GetItemCount(), name);
    m_portList.SetItemText(entry, 1, loadText(29531, L"Network Port"));
    m_portList.SetItemText(entry, 2, name);
    selectEntry(entry);
  }
  // Stored in the configuration by the editor's OK.
  m_currentPort = name;
}

// A serial port: "COM", then digits up to its last character (COM1:, COM12:).
bool CKvPrinterConfigPortSht::isSerialPort(const CString& port) {
  if (port.GetLength() <= 3 || port.Left(3) != L"COM") return false;
  // Stops before the last character, the place of the colon: in "COM12:" only positions 3 and 4,
  // the digits 1 and 2, are tested.
  for (int i = 3; i < port.GetLength() - 1; ++i)
    if (port[i] < L'0' || port[i] > L'9') return false;
  return true;
}

void CKvPrinterConfigPortSht::configurePort() {
  const int entry = selectedEntry();
  if (entry < 0) {
    KvUiMessageBox(loadText(20404, L"请选择一个端口"), nullptr, MB_OK);
    return;
  }
  // The selected row is taken as the current port even when the port then turns out not to be
  // configurable.
  m_currentPort = m_portList.GetItemText(entry, 0);
  if (!isSerialPort(m_currentPort)) {
    KvUiMessageBox(loadText(20405, L"无法配置端口"), nullptr, MB_OK);
    return;
  }
  // The dialog opens on 9600 and 6000; a cancel leaves the tab's own values
  // (the configuration's), so that OK does not store the defaults unasked.
  PortSettings settings;
  settings.port = m_currentPort;
  settings.protocol = m_protocol;
  settings.flowControl = m_flowControl;
  settings.rate = 9600;
  settings.inputTimeout = 6000;
  settings.outputTimeout = 6000;
  CKvPortSetting dialog;
  dialog.setPortSettings(settings);
  if (dialog.DoModal() != IDOK) return;
  // The values stay in the tab's members; the editor's OK copies them into the configuration if
  // the mode is still port mode.
  const PortSettings& chosen = dialog.getPortSettings();
  m_currentPort = chosen.port;
  m_protocol = chosen.protocol;
  m_flowControl = chosen.flowControl;
  m_rate = static_cast<uint32_t>(chosen.rate);
  m_inputTimeout = static_cast<uint32_t>(chosen.inputTimeout);
  m_outputTimeout = static_cast<uint32_t>(chosen.outputTimeout);
}

// Reads the ticks and not the selection, so a test can check that just one entry is ticked.
std::vector<CString> CKvPrinterConfigPortSht::tickedPorts() const {
  std::vector<CString> ports;
  for (int i = 0; i < m_portList.GetItemCount(); ++i)
    if (m_portList.GetCheck(i)) ports.push_back(m_portList.GetItemText(i, 0));
  return ports;
}
