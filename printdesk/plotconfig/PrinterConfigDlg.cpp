/*
 * Runs the modal editor for one plotter configuration. callPlotterEdit screens the file name,
 * loads the file and gives the configuration to a dialog that owns it; the other constructor works
 * on a copy of the caller's object. The dialog hands one working configuration to its three tabs,
 * so a description typed in one tab is in it at once, while some port data waits in the ports tab
 * until OK. editorOK then checks the tabs for changes, settles the target, writes the PC3 and PMP
 * pair and copies the result back to the caller.
 */
#include "PrinterConfigDlg.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PlotUtility.h>

#include <host/ui/KvUiMessageBox.h>

#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

using pagesetup::loadText;

namespace {

constexpr unsigned kConfigErrorIcon = 16;
constexpr unsigned kConfigWarningIcon = 48;

}  // namespace

// ---------------------------------------------------------------- general tab

BEGIN_MESSAGE_MAP(CKvPrinterConfigNormalSht, CKvUiTabChildDialog)
  ON_EN_CHANGE(CKvPrinterConfigNormalSht::kDescription, &CKvPrinterConfigNormalSht::updateDescription)
END_MESSAGE_MAP()

CKvPrinterConfigNormalSht::CKvPrinterConfigNormalSht()
    : CKvUiTabChildDialog(nullptr, printdesk::getPrintdeskresHandle()) {}

BOOL CKvPrinterConfigNormalSht::OnInitDialog() {
  CKvUiTabChildDialog::OnInitDialog();
  m_toolTip.Create(this, 2);
  if (CWnd* box = GetDlgItem(kDescription))
    m_toolTip.AddTool(box, loadText(204069, L"Displays information you want to include about the plotter."));
  m_toolTip.Activate(TRUE);
  // Without a configuration the tab takes the non-system layout and shows placeholder texts.
  m_systemPrinter = m_config && m_config->isSystemDriver();
  SetDlgItemText(kFileName, m_config ? m_config->get_pc3_filename() : loadText(20396, L"打印机名"));
  SetDlgItemText(kDriverKind, loadText(20397, L"系统或非系统驱动程序"));
  // The limit holds for typing only; a longer description set by code is still shown in full.
  if (CWnd* box = GetDlgItem(kDescription)) box->SendMessage(EM_LIMITTEXT, 1024, 0);
  if (m_config) {
    m_descriptionAtOpening = m_config->get_description();
    // Setting the text can fire EN_CHANGE and so run updateDescription. The opening text is
    // therefore stored before this line and the flag is cleared after it.
    SetDlgItemText(kDescription, m_descriptionAtOpening);
    m_descriptionChanged = false;
    const CString driver = m_systemPrinter ? CString(L"QOVA SystemHDI") : m_config->get_driverinner();
    SetDlgItemText(kDriverPath, loadText(20398, L"驱动路径: ") + m_config->getDriverHdiFileName(driver));
    SetDlgItemText(kDriverVersion, loadText(20399, L"版本: ") + m_config->getDriverHdiVersion(driver));
  }
  refreshPortLine();
  // For a system printer the Windows files list takes the place of the driver group.
  if (m_systemPrinter && m_config) {
    if (CWnd* group = GetDlgItem(kDriverGroup)) group->ShowWindow(SW_HIDE);
    for (int id : {kWindowsFilesLabel, kWindowsFilesGroup, kWindowsFiles})
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_SHOW);
    CStringArray files;
    plotjwut::getDriveList(m_config->get_plot_name(), files);
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
      SendDlgItemMessage(kWindowsFiles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(files[i].GetString()));
  }
  return TRUE;
}

// An empty port reads as background plotting, "FILE:" in any case as a file, and any other port by
// its name; no configuration reads as "FILE:".
void CKvPrinterConfigNormalSht::refreshPortLine() {
  if (!GetSafeHwnd()) return;
  const CString port = m_config ? m_config->get_port() : CString(L"FILE:");
  CString line;
  if (port.CompareNoCase(L"FILE:") == 0)
    line = loadText(20401, L"端口: 文件");
  else
    line = loadText(20400, L"端口: ") + (port.IsEmpty() ? loadText(20646, L"后台打印") : port);
  SetDlgItemText(kPortLine, line);
}

// The ports tab may have stored another port in the shared configuration since this line was last
// written.
void CKvPrinterConfigNormalSht::OnTabActivation(BOOL activated) {
  if (activated) refreshPortLine();
}

// Each edit goes straight into the configuration. The flag compares with the opening text instead
// of latching, so typing the old text back clears it.
void CKvPrinterConfigNormalSht::updateDescription() {
  if (!m_config) return;
  CString text;
  GetDlgItemText(kDescription, text);
  m_config->set_description(text);
  m_descriptionChanged = text.CompareNoCase(m_descriptionAtOpening) != 0;
}

CString CKvPrinterConfigNormalSht::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

// The tooltip sees mouse moves only when they are relayed, and that has to happen before the base
// class can consume the message.
BOOL CKvPrinterConfigNormalSht::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiTabChildDialog::PreTranslateMessage(msg);
}

// --------------------------------------------------------------------- editor

BEGIN_MESSAGE_MAP(CKvPrinterConfigDlg, CKvUiTabMainDialog)
  ON_BN_CLICKED(IDOK, &CKvPrinterConfigDlg::editorOK)
END_MESSAGE_MAP()

CKvPrinterConfigDlg::CKvPrinterConfigDlg() : CKvUiTabMainDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()) {}

// Leaves `standalone` true and m_callers null, so OK writes back to the file's own path without
// asking. The destructor deletes the configuration released here.
std::unique_ptr<CKvPrinterConfigDlg> CKvPrinterConfigDlg::onFile(std::unique_ptr<PC3File> config) {
  std::unique_ptr<CKvPrinterConfigDlg> editor(new CKvPrinterConfigDlg());
  editor->m_config = config.release();
  return editor;
}

// Edits go to the copy, so a cancel leaves the caller's object as it was. With a null caller there
// is no working configuration, and OK just closes the dialog.
CKvPrinterConfigDlg::CKvPrinterConfigDlg(PC3File* callersConfiguration) : CKvPrinterConfigDlg() {
  m_callers = callersConfiguration;
  standalone = false;
  offerApplyToPlotOnly = false;
  if (m_callers) {
    m_config = new PC3File();
    m_config->copyFrom(m_callers);
  }
}

CKvPrinterConfigDlg::~CKvPrinterConfigDlg() { delete m_config; }

void CKvPrinterConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiTabMainDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kTab, m_tab);
}

BOOL CKvPrinterConfigDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_tab; SetTabControl below needs that done.
  CKvUiTabMainDialog::OnInitDialog();
  if (HICON icon = LoadIconW(printdesk::getPrintdeskresHandle(), MAKEINTRESOURCEW(820))) {
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
  }
  if (m_config) {
    CString title;
    title.Format(loadText(20392, L"绘图仪配置编辑器 - %s"), m_config->get_pc3_filename().GetString());
    SetWindowText(title);
  }
  // The tabs read the configuration in their own OnInitDialog, so they get it before they are
  // added.
  m_normal.setConfiguration(m_config);
  m_ports.setConfiguration(m_config);
  m_device.setConfiguration(m_config);
  SetTabControl(&m_tab);
  AddTab(0, loadText(20393, L"常规"), CKvPrinterConfigNormalSht::IDD, &m_normal);
  AddTab(1, loadText(20394, L"端口"), CKvPrinterConfigPortSht::IDD, &m_ports);
  AddTab(2, loadText(20395, L"设备和文档设置"), CKvPrinterConfigDeviceSht::IDD, &m_device);
  SetActiveTab(2);
  return TRUE;
}

bool CKvPrinterConfigDlg::isChanged() {
  return m_normal.descriptionChanged() || m_ports.currentPort().CompareNoCase(m_ports.portAtOpening()) != 0 ||
         m_device.isSettingsModified();
}

bool CKvPrinterConfigDlg::writePair(const CString& target) {
  CString failed;
  // The last argument applies the rule of writePmpAlone in editorOK: papers that were never read
  // must not be overwritten. A later successful write clears an earlier failure.
  m_lastWriteFailed = !m_config->exportPC3AndPMP(target, failed, !m_config->keepsUnreadPmpFile());
  if (!m_lastWriteFailed) return true;
  CString message;
  message.Format(loadText(29530, L"无法写入 %s。绘图仪配置和它的 PMP 文件保持原样。"), failed.GetString());
  KvUiMessageBox(message, nullptr, MB_OK | kConfigErrorIcon);
  return false;
}

// True with an empty target means that the change stays in memory and no PC3 file is written.
bool CKvPrinterConfigDlg::chooseTarget(CString& target) {
  CString full = m_config->get_pc3_path();
  // Copied before the backslash is added: the save dialog gets the bare folder, and `full` becomes
  // folder, backslash and name.
  const CString folder = full;
  if (!full.IsEmpty() && full.Right(1) != L"\\") full += L"\\";
  full += m_config->get_pc3_filename();
  target.Empty();
  if (standalone) {
    target = full;
    return true;
  }
  if (!askWhereToSave) return true;
  CKvModifyConfigFile where;
  // Only the part after the last backslash is offered. Without a backslash ReverseFind gives -1,
  // so Mid(0) keeps the whole name.
  const CString name = m_config->get_pc3_filename();
  where.fileName = name.Mid(name.ReverseFind(L'\\') + 1);
  where.folder = folder;
  where.newConfiguration = folder.IsEmpty();
  where.applyToThisPlot = folder.IsEmpty() ? offerApplyToPlotOnly : true;
  if (where.DoModal() != IDOK) return false;
  target = where.targetPath();
  savedToNewFile = where.temporary();
  return true;
}

void CKvPrinterConfigDlg::editorOK() {
  if (!m_config) {
    CKvUiTabMainDialog::OnOK();
    return;
  }
  // The PMP file is written on every OK; alone where no configuration is
  // written with it.
  auto writePmpAlone = [this] {
    const CString pmp = m_config->get_pmpfile();
    // The empty paper data must not replace papers that were never read.
    if (pmp.IsEmpty() || m_config->keepsUnreadPmpFile()) return;
    m_config->exPortPMP(pmp);
  };
  if (!isChanged()) {
    writePmpAlone();
    CKvUiTabMainDialog::OnOK();
    return;
  }
  // Background mode needs nothing stored here, as its empty port is already in the configuration.
  // The serial values are stored in port mode only, so plotting to a file leaves them as they
  // were.
  if (m_ports.configuration() && m_ports.portMode() != CKvPrinterConfigPortSht::kBackgroundMode) {
    m_config->set_port(m_ports.currentPort());
    if (m_ports.portMode() == CKvPrinterConfigPortSht::kPortMode) {
      m_config->set_Port_Rate(m_ports.rate());
      m_config->set_Port_Protocol(m_ports.protocol());
      m_config->set_Port_FlowControl(m_ports.flowControl());
      m_config->set_Port_InputTime(m_ports.inputTimeout());
      m_config->set_Port_OutputTime(m_ports.outputTimeout());
    }
  }
  if (!m_config->isDefaultSystemDriver()) {
    CString target;
    // Declining the save dialog closes the whole editor as a cancel, and the caller's
    // configuration stays untouched.
    if (!chooseTarget(target)) {
      writePmpAlone();
      CKvUiTabMainDialog::OnCancel();
      return;
    }
    if (target.IsEmpty()) {
      writePmpAlone();
    } else if (!writePair(target)) {
      // A failed write keeps the editor open: the edits are not lost.
      savedToNewFile = false;
      return;
    }
  }
  // Reached only when no write failed, so the caller never receives edits that an attempted save
  // could not store.
  if (m_callers) m_callers->copyFrom(m_config);
  CKvUiTabMainDialog::OnOK();
}

// ---------------------------------------------------------------- the export

int callPlotterEdit(CWnd** mainWindow, const CString& fileName, bool* refused) {
  if (refused) *refused = false;
  if (fileName.IsEmpty()) return IDCANCEL;
  // A name that holds nothing, or a folder, is told as such: it is no file
  // of an unknown version.
  const DWORD attributes = GetFileAttributesW(fileName.GetString());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CString message;
    message.Format(attributes == INVALID_FILE_ATTRIBUTES
                       ? loadText(48247, L"找不到绘图仪配置文件 %s。")
                       : loadText(48248, L"%s 是文件夹，不是绘图仪配置文件。"),
                   fileName.GetString());
    KvUiMessageBox(message, nullptr, MB_OK | kConfigErrorIcon);
    if (refused) *refused = true;
    return IDCANCEL;
  }
  bool defaultSystemPrinter = false;
  if (!PlotUtility::isValidPC3File(fileName, true, &defaultSystemPrinter)) {
    KvUiMessageBox(loadText(20788, L"不能识别的版本，不能读取。"), nullptr, MB_OK | kConfigErrorIcon);
    if (refused) *refused = true;
    return IDCANCEL;
  }
  if (defaultSystemPrinter) {
    KvUiMessageBox(loadText(20792, L"Properties for this printer can be modified in your Windows control panel."),
                   nullptr, MB_OK | kConfigWarningIcon);
    if (refused) *refused = true;
    return IDCANCEL;
  }
  auto config = std::make_unique<PC3File>();
  config->initPC3(fileName, true);
  config->initDriverMrg();
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  // The pointer is valid only while the dialog runs; the editor is destroyed when this function
  // returns.
  if (mainWindow) *mainWindow = editor.get();
  const int answer = static_cast<int>(editor->DoModal());
  // A failed save keeps the dialog open, so the user may cancel afterwards; `refused` tells that
  // apart from a plain cancel.
  if (refused && editor->lastWriteFailed()) *refused = true;
  return answer;
}
