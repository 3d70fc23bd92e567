// The add-plotter wizard's plotter model page (makers and models of the
// driver list template "zarn.ptm") and its ports page (a port, a file, or
// background plotting).
#include "AddPlotterWizard.h"

#include "SettingsPanel.h"

#include <host/FileSearch.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/DataExchange.h>
#include <mfc/FileDialog.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/Shell.h>
#include "SpoolerRecords.h"

#include <win32/Spooler.h>

#include <vector>

using plotconfig::SpoolerRecords;
using plotconfig::spoolerPorts;
using plotconfig::spoolerPrinters;

namespace {

// The code the host returns for success, the same 5100 as RTNORM; the result of kvedFindFile is
// compared with it.
constexpr int kModelPageNormal = 5100;

CString documentsFolder() {
  wchar_t documents[MAX_PATH] = {};
  return SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents) == S_OK ? CString(documents) : CString();
}

}  // namespace

// ------------------------------------------------------------ plotter model

BEGIN_MESSAGE_MAP(CKvGuide_AddPlot_PlotType, CKvAddPlotPage)
  ON_LBN_SELCHANGE(CKvGuide_AddPlot_PlotType::kManufacturers, &CKvGuide_AddPlot_PlotType::onManufacturerChanged)
  ON_LBN_SELCHANGE(CKvGuide_AddPlot_PlotType::kModels, &CKvGuide_AddPlot_PlotType::onModelChanged)
  ON_BN_CLICKED(CKvGuide_AddPlot_PlotType::kHaveDisk, &CKvGuide_AddPlot_PlotType::haveDisk)
END_MESSAGE_MAP()

BOOL CKvGuide_AddPlot_PlotType::OnInitDialog() {
  CKvAddPlotPage::OnInitDialog();
  SendDlgItemMessage(kManufacturers, LB_RESETCONTENT, 0, 0);
  // The vector and the list box are emptied together, because a selected name is looked up in the
  // vector later. If the driver list is not found or does not load, the box stays empty and
  // fillModels and showFormat return at once.
  m_template.companies.clear();
  wchar_t found[MAX_PATH] = {};
  if (kvedFindFile(L"zarn.ptm", found, MAX_PATH) == kModelPageNormal && m_template.LoadFromFile(found))
    for (const CompanyDriver& company : m_template.companies)
      SendDlgItemMessage(kManufacturers, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(company.name.GetString()));
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the models and the format text have to be filled by
  // the two calls below.
  if (SendDlgItemMessage(kManufacturers, LB_GETCOUNT, 0, 0) > 0) SendDlgItemMessage(kManufacturers, LB_SETCURSEL, 0, 0);
  fillModels();
  showFormat();
  return TRUE;
}

// Returns the text of the selected row, or an empty string when nothing is selected. LB_GETTEXTLEN
// does not count the closing null, so a name of 10 characters gets a buffer of 11.
CString CKvGuide_AddPlot_PlotType::listText(int id) const {
  const LRESULT row = SendDlgItemMessage(id, LB_GETCURSEL, 0, 0);
  if (row < 0) return CString();
  const LRESULT length = SendDlgItemMessage(id, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (length < 0) return CString();
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  SendDlgItemMessage(id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  return CString(text.data());
}

// The company is found by its text and not by the row number, so the order in the list box need
// not match the order in the vector. Of two equal names the first wins. The pointer goes into
// m_template.companies and holds until that vector changes.
const CompanyDriver* CKvGuide_AddPlot_PlotType::selectedCompany() const {
  const CString name = listText(kManufacturers);
  if (name.IsEmpty() && SendDlgItemMessage(kManufacturers, LB_GETCURSEL, 0, 0) < 0) return nullptr;
  for (const CompanyDriver& company : m_template.companies)
    if (company.name.CompareNoCase(name) == 0) return &company;
  return nullptr;
}

// Searches only the models of the selected company, so the same model name under another company
// is not mistaken for it.
const DriverData* CKvGuide_AddPlot_PlotType::selectedModel() const {
  const CompanyDriver* company = selectedCompany();
  if (!company || SendDlgItemMessage(kModels, LB_GETCURSEL, 0, 0) < 0) return nullptr;
  const CString model = listText(kModels);
  for (const DriverData& driver : company->drivers)
    if (driver.modelName.CompareNoCase(model) == 0) return &driver;
  return nullptr;
}

// Without a selected company the old rows stay. Otherwise the first model is selected, so that a
// company with models leaves selectedModel something to return.
void CKvGuide_AddPlot_PlotType::fillModels() {
  const CompanyDriver* company = selectedCompany();
  if (!company) return;
  SendDlgItemMessage(kModels, LB_RESETCONTENT, 0, 0);
  for (const DriverData& driver : company->drivers)
    SendDlgItemMessage(kModels, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(driver.modelName.GetString()));
  if (SendDlgItemMessage(kModels, LB_GETCOUNT, 0, 0) > 0) SendDlgItemMessage(kModels, LB_SETCURSEL, 0, 0);
}

void CKvGuide_AddPlot_PlotType::showFormat() {
  const DriverData* driver = selectedModel();
  if (!driver) return;
  CString text;
  text.Format(panelText(20506, L"支持此型号的格式：%s - 由%s提供"), driver->innerDriver.GetString(),
              CJwSystem::instance()->productInfo().productTitle());
  SetDlgItemText(kFormat, text);
}

void CKvGuide_AddPlot_PlotType::onManufacturerChanged() {
  // The models come first: showFormat reads the row that fillModels selects.
  fillModels();
  showFormat();
}

void CKvGuide_AddPlot_PlotType::onModelChanged() { showFormat(); }

// The file chosen is not read: what it would add is not defined.
void CKvGuide_AddPlot_PlotType::haveDisk() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                     panelText(20505, L"heidi 信息文件（*.hif）|*.hif||"), this);
  const CString folder = documentsFolder();
  // lpstrInitialDir holds a bare pointer, so the folder string has to live until DoModal returns.
  if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder.GetString();
  dialog.DoModal();
}

// Returning 0 lets the wizard go on and -1 keeps it on this page.
LRESULT CKvGuide_AddPlot_PlotType::OnWizardNext() {
  const DriverData* driver = selectedModel();
  if (!m_config) return 0;
  // A configuration without a driver would plot nothing: the page stays
  // until a model is chosen, and says why when there is none to choose.
  if (!driver) {
    KvUiMessageBox(m_template.companies.empty()
                       ? panelText(49094, L"没有可选的绘图仪型号：找不到列出型号的驱动程序列表“zarn.ptm”。")
                       : panelText(49093, L"请选择绘图仪的制造商和型号。"),
                   panelText(20503, L"添加绘图仪"), MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  // The model name serves as driver string, plot name and first proposal for the file name, which
  // the name page reads back. The port goes to the ports page, which picks its radio button from
  // it. The type and the inner driver are what the finish page demands before it writes the file.
  m_config->set_driverstring(driver->modelName);
  m_config->set_driverinner(driver->innerDriver);
  m_config->set_printerType(PC3File::HdiDriver);
  m_config->set_plot_name(driver->modelName);
  m_config->set_port(driver->port);
  m_config->set_driverdata(driver->driverData);
  m_config->set_description(driver->description);
  m_config->set_driverversion(driver->driverVersion);
  m_config->setDefaultExtName(driver->defaultExtension);
  m_config->set_rasterandrenderdpi(5);
  m_config->set_oledpi(6);
  m_config->set_globaldpi(50);
  m_config->set_overwrite(0);
  m_config->set_pc3_filename(driver->modelName);
  return 0;
}

// -------------------------------------------------------------------- ports

BEGIN_MESSAGE_MAP(CKvGuide_AddPlot_Port, CKvAddPlotPage)
  ON_BN_CLICKED(CKvGuide_AddPlot_Port::kToPort, &CKvGuide_AddPlot_Port::choosePort)
  ON_BN_CLICKED(CKvGuide_AddPlot_Port::kToFile, &CKvGuide_AddPlot_Port::chooseFile)
  ON_BN_CLICKED(CKvGuide_AddPlot_Port::kBackground, &CKvGuide_AddPlot_Port::chooseBackground)
  ON_BN_CLICKED(CKvGuide_AddPlot_Port::kShowAll, &CKvGuide_AddPlot_Port::toggleShowAll)
  ON_BN_CLICKED(CKvGuide_AddPlot_Port::kConfigure, &CKvGuide_AddPlot_Port::configurePort)
  ON_BN_CLICKED(CKvGuide_AddPlot_Port::kHint, &CKvGuide_AddPlot_Port::explainBackground)
END_MESSAGE_MAP()

void CKvGuide_AddPlot_Port::DoDataExchange(CDataExchange* pDX) {
  CKvAddPlotPage::DoDataExchange(pDX);
  DDX_Control(pDX, kPortList, m_list);
}

BOOL CKvGuide_AddPlot_Port::OnInitDialog() {
  // The base call runs the data exchange that binds m_list to its window; the columns can be
  // inserted only after it.
  CKvAddPlotPage::OnInitDialog();
  m_list.InsertColumn(0, panelText(20510, L"端口"), LVCFMT_CENTER, 90);
  m_list.InsertColumn(1, panelText(20511, L"说明"), LVCFMT_LEFT, 90);
  m_list.InsertColumn(2, panelText(20512, L"打印机"), LVCFMT_LEFT, 90);
  return TRUE;
}

void CKvGuide_AddPlot_Port::enablePortControls(bool on) {
  for (int id : {kPortList, kShowAll, kConfigure, kListCaption})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

BOOL CKvGuide_AddPlot_Port::OnSetActive() {
  const CString port = m_config ? m_config->get_port() : CString();
  // The choice is derived from the configuration whenever the page is shown: "FILE:" selects the
  // file, an empty port background plotting, and a name such as "LPT1:" the port list.
  m_choice = port.CompareNoCase(L"FILE:") == 0 ? kFileChoice : port.IsEmpty() ? kBackgroundChoice : kPortChoice;
  CheckDlgButton(kToPort, m_choice == kPortChoice ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kToFile, m_choice == kFileChoice ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kBackground, m_choice == kBackgroundChoice ? BST_CHECKED : BST_UNCHECKED);
  enablePortControls(m_choice == kPortChoice);
  if (m_choice == kPortChoice) {
    // Coming back to the page with a port refills the list and restores the default port settings,
    // so values entered in the port dialogs before are replaced. The selection precedes
    // resetRecords, which copies the selected row's name.
    fillPortList();
    selectConfiguredPort();
    m_parallelTimeout = 3000;
    resetRecords();
  }
  return CKvAddPlotPage::OnSetActive();
}

void CKvGuide_AddPlot_Port::choosePort() {
  m_choice = kPortChoice;
  enablePortControls(true);
  // A list already filled is left alone, so switching between the radio buttons keeps the selected
  // row and the settings entered for it.
  if (m_list.GetItemCount() == 0) {
    fillPortList();
    selectConfiguredPort();
    m_parallelTimeout = 3000;
    resetRecords();
  }
}

void CKvGuide_AddPlot_Port::chooseFile() {
  m_choice = kFileChoice;
  enablePortControls(false);
}

void CKvGuide_AddPlot_Port::chooseBackground() {
  m_choice = kBackgroundChoice;
  enablePortControls(false);
}

// Refilling deletes the rows and with them the selection, so a port must be picked again before
// Next or Configure accepts it.
void CKvGuide_AddPlot_Port::toggleShowAll() { fillPortList(); }

void CKvGuide_AddPlot_Port::fillPortList() {
  m_list.DeleteAllItems();
  const bool showAll = IsDlgButtonChecked(kShowAll) == BST_CHECKED;
  const SpoolerRecords<PRINTER_INFO_2W> printers = spoolerPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS);
  std::vector<CString> remembered;
  const CString localPort = panelText(20513, L"本地端口");
  for (const PORT_INFO_2W& port : spoolerPorts()) {
    const CString name = port.pPortName ? port.pPortName : L"";
    if (name.CompareNoCase(L"FILE:") == 0) continue;
    CString printerNames;
    for (const PRINTER_INFO_2W& printer : printers)
      if (printer.pPortName && printer.pPrinterName && name.CompareNoCase(printer.pPortName) == 0) {
        printerNames += printer.pPrinterName;
        remembered.emplace_back(printer.pPrinterName);
      }
    const int row = m_list.InsertItem(m_list.GetItemCount(), name);
    m_list.SetItemText(row, 1, localPort);
    m_list.SetItemText(row, 2, printerNames);
    // The item data tells the row kinds apart: 0 for a local port, 1 for a network row.
    // OnWizardNext writes port timings for rows with 0.
    m_list.SetItemData(row, 0);
  }
  if (!showAll) return;
  const CString networkPort = panelText(20508, L"网络端口");
  // Printers met on the ports above get rows of their own, with the printer name in the port
  // column; that name becomes the port when the row is chosen.
  for (const CString& printer : remembered) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), printer);
    m_list.SetItemText(row, 1, networkPort);
    m_list.SetItemData(row, 1);
  }
  for (const PRINTER_INFO_2W& printer : spoolerPrinters(PRINTER_ENUM_NETWORK | PRINTER_ENUM_CONNECTIONS)) {
    if (!printer.pPrinterName) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), printer.pPrinterName);
    m_list.SetItemText(row, 1, networkPort);
    m_list.SetItemText(row, 2, printer.pPrinterName);
    m_list.SetItemData(row, 1);
  }
}

void CKvGuide_AddPlot_Port::selectConfiguredPort() {
  const CString port = m_config ? m_config->get_port() : CString();
  auto select = [this](int row) { m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); };
  auto find = [&]() {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
      if (m_list.GetItemText(row, 0).CompareNoCase(port) == 0) {
        select(row);
        return true;
      }
    return false;
  };
  if (find()) return;
  // A port missing from the short list may be a network one, so "show all" is switched on and the
  // list refilled by hand, as CheckDlgButton raises no click. The box stays checked even if the
  // second search fails, and then the first row is taken.
  if (IsDlgButtonChecked(kShowAll) != BST_CHECKED) {
    CheckDlgButton(kShowAll, BST_CHECKED);
    fillPortList();
    if (find()) return;
  }
  if (m_list.GetItemCount() > 0) select(0);
}

int CKvGuide_AddPlot_Port::selectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CKvGuide_AddPlot_Port::resetRecords() {
  const int row = selectedRow();
  const CString name = row >= 0 ? m_list.GetItemText(row, 0) : CString();
  m_portSettings = PortSettings{name, L"7E1", L"Xon/Xoff", 9600, 5000, 30000};
  m_advanced = ComAdvancedSettings{name, 0, 0, 3};
}

void CKvGuide_AddPlot_Port::configurePort() {
  const int row = selectedRow();
  if (row < 0) {
    KvUiMessageBox(panelText(20507, L"请选择一个端口"), nullptr, MB_OK);
    return;
  }
  if (m_list.GetItemText(row, 1).CompareNoCase(panelText(20508, L"网络端口")) == 0) {
    KvUiMessageBox(panelText(20509, L"无法配置端口"), nullptr, MB_OK);
    return;
  }
  const CString name = m_list.GetItemText(row, 0);
  if (name.Left(3).CompareNoCase(L"COM") == 0) {
    // Both records hold the name of the row selected when they were last reset, so the current
    // name is put in before the dialog opens. The other settings carry over from one COM port to
    // the next.
    m_portSettings.port = name;
    m_advanced.name = name;
    CKvPortSetting dialog;
    dialog.setPortSettings(m_portSettings);
    dialog.setAdvancedSettings(&m_advanced);
    if (dialog.DoModal() == IDOK) m_portSettings = dialog.getPortSettings();
    return;
  }
  // A local port of another name is treated as parallel, with a timeout as its one setting.
  CKvSet_LPT_Port dialog;
  dialog.port = name;
  dialog.timeout = m_parallelTimeout;
  if (dialog.DoModal() == IDOK) m_parallelTimeout = dialog.timeout;
}

void CKvGuide_AddPlot_Port::explainBackground() {
  CKvGuide_AddPlot_Introduce_Backgroud note;
  note.DoModal();
}

LRESULT CKvGuide_AddPlot_Port::OnWizardNext() {
  if (!m_config) return 0;
  if (m_choice == kFileChoice) {
    m_config->set_port(L"FILE:");
    return 0;
  }
  if (m_choice == kBackgroundChoice) {
    m_config->set_port(L"");
    return 0;
  }
  const int row = selectedRow();
  if (row < 0) {
    KvUiMessageBox(panelText(20507, L"请选择一个端口"), nullptr, MB_OK);
    return -1;
  }
  const CString name = m_list.GetItemText(row, 0);
  m_config->set_port(name);
  if (m_list.GetItemData(row) != 0) return 0;
  if (name.Left(3).CompareNoCase(L"COM") == 0) {
    m_config->set_Port_Rate(static_cast<uint32_t>(m_portSettings.rate));
    m_config->set_Port_Protocol(m_portSettings.protocol);
    m_config->set_Port_FlowControl(m_portSettings.flowControl);
    m_config->set_Port_InputTime(static_cast<uint32_t>(m_portSettings.inputTimeout));
    m_config->set_Port_OutputTime(static_cast<uint32_t>(m_portSettings.outputTimeout));
  } else {
    // The parallel dialog has a single timeout, so it is written as both times: 3000 left at its
    // default gives 3000 for input and 3000 for output.
    m_config->set_Port_InputTime(static_cast<uint32_t>(m_parallelTimeout));
    m_config->set_Port_OutputTime(static_cast<uint32_t>(m_parallelTimeout));
  }
  return 0;
}
