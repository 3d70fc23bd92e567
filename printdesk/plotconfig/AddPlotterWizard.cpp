// The add-plotter wizard's sheet with its paths, what its pages share, and
// the pages around the model and port pages: introduction, begin, Windows
// printer, import, name and finish.
#include "AddPlotterWizard.h"

#include "CalibrationWizard.h"
#include "PrinterConfigDlg.h"
#include "SettingsPanel.h"

#include "../PrintdeskResources.h"

#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PlotUtility.h>

#include <host/CommandLine.h>
#include <host/FileSearch.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/ShellPath.h>

#include <set>
#include <string>

namespace {

// The host's success code, the value of RTNORM. showAddPlotterWizard returns it after a cancelled
// wizard too.
constexpr int kAddPlotNormal = 5100;
constexpr unsigned kAddPlotErrorIcon = 16;
constexpr unsigned kAddPlotInformationIcon = 64;

// The step captions by the bits of a step mask, Begin to Finish.
const std::pair<int, int> kGuideSteps[] = {{0x002, 1037}, {0x004, 1015}, {0x008, 1016}, {0x010, 1002}, {0x020, 1005},
                                           {0x040, 1007}, {0x080, 1011}, {0x100, 1009}, {0x200, 1012}};

CString addPlotProductName() { return CJwSystem::instance()->productInfo().productName(); }

// The loaded text is used as the format itself, so a translated string must keep exactly one %s
// for the value.
CString addPlotFormat(unsigned id, const wchar_t* fallback, const CString& value) {
  CString text;
  text.Format(panelText(id, fallback), value.GetString());
  return text;
}

}  // namespace

// -------------------------------------------------------------- every page

CKvAddPlotPage::CKvAddPlotPage(UINT templateId) : CPropertyPage(templateId) {
  m_hResourceModule = printdesk::getPrintdeskresHandle();
  m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

// The page borrows the configuration; the sheet owns it and passes the same pointer to the pages
// it adds, so what one page stores the next can read.
void CKvAddPlotPage::takeOver(PC3File* config, int steps) {
  m_config = config;
  m_steps = steps;
}

// A caption is enabled when its bit is in the mask and greyed otherwise. The mask 0x102 enables
// captions 1037 and 1009 and greys the other seven.
void CKvAddPlotPage::enableGuideSteps(int mask) {
  for (const auto& [bit, id] : kGuideSteps)
    if (CWnd* caption = GetDlgItem(id)) caption->EnableWindow((mask & bit) != 0);
}

BOOL CKvAddPlotPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // m_steps is read when the page's window is created, so takeOver has to run before that. The
  // begin page refreshes its captions itself after a change of path.
  enableGuideSteps(m_steps);
  return TRUE;
}

BOOL CKvAddPlotPage::OnSetActive() {
  setButtons();
  return CPropertyPage::OnSetActive();
}

void CKvAddPlotPage::setButtons() const {
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(wizardButtons());
}

CString CKvAddPlotPage::boxText(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

void CKvAddPlotPage::selectBox(int id) {
  if (CWnd* box = GetDlgItem(id)) {
    GotoDlgCtrl(box);
    box->SendMessage(EM_SETSEL, 0, -1);
  }
}

// The cast is unchecked: these pages may be placed only in a CKvGuide_AddPlot_Main sheet. Without
// a sheet the result is null, which choose tests for.
CKvGuide_AddPlot_Main* CKvAddPlotPage::wizard() const { return static_cast<CKvGuide_AddPlot_Main*>(GetSheet()); }

// ------------------------------------------------------------ introduction

BOOL CKvGuide_AddPlot_Introduction::OnInitDialog() {
  // The call goes past CKvAddPlotPage to CPropertyPage, so no step captions are touched on this
  // page.
  CPropertyPage::OnInitDialog();
  SetDlgItemText(kText, addPlotFormat(20494, L"本向导可配置现有的 Windows 绘图仪或新的非 Windows 系统绘图仪。配置信息将保存在 PC3 文件中。PC3 文件将添加为绘图仪图标，该图标可以从 %s 绘图仪管理器中选择。",
                                      CJwSystem::instance()->productInfo().productTitle()));
  SetDlgItemText(kImportNote, panelText(20495, L"可选择从 PCP 或 PC2 文件输入配置信息，然后将输入的信息添加到新创建的绘图仪配置中。"));
  return TRUE;
}

// ------------------------------------------------------------------- begin

BEGIN_MESSAGE_MAP(CKvGuide_AddPlot_Begin, CKvAddPlotPage)
  ON_BN_CLICKED(CKvGuide_AddPlot_Begin::kMyComputer, &CKvGuide_AddPlot_Begin::chooseMyComputer)
  ON_BN_CLICKED(CKvGuide_AddPlot_Begin::kSystemPrinter, &CKvGuide_AddPlot_Begin::chooseSystemPrinter)
END_MESSAGE_MAP()

BOOL CKvGuide_AddPlot_Begin::OnInitDialog() {
  CKvAddPlotPage::OnInitDialog();
  const CString product = addPlotProductName();
  SetDlgItemText(kFirstNote, addPlotFormat(20484, L"所有的设置都由 %s 绘图仪驱动程序配置，并且由此计算机管理。", product));
  SetDlgItemText(kFirstNote + 1, addPlotFormat(20485, L"所有的设置都由 %s 绘图仪驱动程序配置，并且由绘图仪服务器管理。", product));
  SetDlgItemText(kFirstNote + 2, addPlotFormat(20486, L"使用已配置的 Windows 系统打印机驱动程序，并对 %s 使用与其他 Windows 应用程序不同的默认值。", product));
  CheckDlgButton(kMyComputer, BST_CHECKED);
  CheckDlgButton(kServer, BST_UNCHECKED);
  CheckDlgButton(kSystemPrinter, BST_UNCHECKED);
  // The server choice is disabled with its note, and the third note is greyed because its radio
  // button is not selected at the start. The notes must have consecutive ids, as they are
  // addressed by kFirstNote plus an offset.
  for (int id : {kFirstNote + 1, kFirstNote + 2, static_cast<int>(kServer)})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
  return TRUE;
}

BOOL CKvGuide_AddPlot_Begin::OnSetActive() {
  if (m_config) m_config->set_server_name(L"");
  return CKvAddPlotPage::OnSetActive();
}

// Switching the path replaces the pages behind this one, while the configuration keeps what
// earlier pages stored. The path mask gets 0x002 added so that the caption of this page stays
// enabled.
void CKvGuide_AddPlot_Begin::choose(int radio, int path) {
  if (IsDlgButtonChecked(radio) != BST_CHECKED) return;
  if (CKvGuide_AddPlot_Main* sheet = wizard()) sheet->setGuidePages(path);
  enableGuideSteps(path | 0x002);
  // The order must be that of the note ids: selecting kSystemPrinter, entry 2, enables kFirstNote
  // + 2 and greys the other two.
  const int notes[3] = {kMyComputer, kServer, kSystemPrinter};
  for (int i = 0; i < 3; ++i)
    if (CWnd* note = GetDlgItem(kFirstNote + i)) note->EnableWindow(notes[i] == radio);
}

void CKvGuide_AddPlot_Begin::chooseMyComputer() { choose(kMyComputer, kMyComputerPath); }
void CKvGuide_AddPlot_Begin::chooseSystemPrinter() { choose(kSystemPrinter, kSystemPrinterPath); }

// ---------------------------------------------------------- Windows printer

BOOL CKvGuide_AddPlot_SystemPrinter::OnInitDialog() {
  CKvAddPlotPage::OnInitDialog();
  CStringArray printers;
  plotjwut::enumSystemPrinters(printers);
  for (INT_PTR i = 0; i < printers.GetSize(); ++i)
    SendDlgItemMessage(kPrinters, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(printers[i].GetString()));
  if (printers.GetSize() > 0) SendDlgItemMessage(kPrinters, LB_SETCURSEL, 0, 0);
  return TRUE;
}

LRESULT CKvGuide_AddPlot_SystemPrinter::OnWizardNext() {
  const LRESULT row = SendDlgItemMessage(kPrinters, LB_GETCURSEL, 0, 0);
  // With no printer selected the wizard still goes on; OnWizardFinish later refuses a
  // configuration that names no driver.
  if (row < 0 || !m_config) return 0;
  wchar_t name[512] = {};
  // LB_GETTEXT takes no buffer size, so the length is checked first. The buffer of 512 holds 511
  // characters and the closing null; a longer name is not taken over.
  if (SendDlgItemMessage(kPrinters, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) >= 512) return 0;
  SendDlgItemMessage(kPrinters, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name));
  m_config->set_printerType(PC3File::SystemPrinter);
  m_config->initysPlotInfo(name);
  return 0;
}

// ------------------------------------------------------------------ import

BEGIN_MESSAGE_MAP(CKvGuide_AddPlot_PCP, CKvAddPlotPage)
  ON_BN_CLICKED(CKvGuide_AddPlot_PCP::kImport, &CKvGuide_AddPlot_PCP::importFile)
END_MESSAGE_MAP()

BOOL CKvGuide_AddPlot_PCP::OnInitDialog() {
  CKvAddPlotPage::OnInitDialog();
  SetDlgItemText(kText, panelText(20499, L"要从原来保存的 PCP 或 PC2 文件中输入绘图仪特定信息，请选择“输入文件”。图纸尺寸、打印优化级别、网络共享名和端口名等信息可输入到新的 PC3 文件中。"));
  return TRUE;
}

void CKvGuide_AddPlot_PCP::importFile() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                     panelText(20498, L"打印配置文件 (*.pcp;*.pc2)|*.pcp;*.pc2;||"), this);
  wchar_t documents[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents) == S_OK) dialog.m_ofn.lpstrInitialDir = documents;
  // Cancelling keeps the path picked before. The file is not opened here; its path is stored in
  // the configuration on Next.
  if (dialog.DoModal() == IDOK) m_path = dialog.GetPathName();
}

LRESULT CKvGuide_AddPlot_PCP::OnWizardNext() {
  if (m_config) m_config->set_stylefile(m_path);
  return 0;
}

// ------------------------------------------------------------ plotter name

BEGIN_MESSAGE_MAP(CKvGuide_AddPlot_PlotName, CKvAddPlotPage)
  ON_EN_CHANGE(CKvGuide_AddPlot_PlotName::kName, &CKvGuide_AddPlot_PlotName::onNameEdited)
END_MESSAGE_MAP()

BOOL CKvGuide_AddPlot_PlotName::OnInitDialog() {
  CKvAddPlotPage::OnInitDialog();
  SetDlgItemText(kNote, addPlotFormat(20500, L"注意：如果输入的名称与系统打印机的名称完全一样，那么将看不到该系统打印机列在 %s 2010 的“打印”或“页面设置”对话框中。",
                                      addPlotProductName()));
  CString name = m_config ? m_config->get_pc3_filename() : CString();
  // A "/" would act as a folder separator, so the name "A/B" is proposed as "A_B". The box is
  // filled when the page's window is created, and later visits to that window show what the user
  // left in it.
  name.Replace(L'/', L'_');
  SetDlgItemText(kName, name);
  return TRUE;
}

BOOL CKvGuide_AddPlot_PlotName::OnSetActive() {
  const CString server = m_config ? m_config->get_server_name() : CString();
  SetDlgItemText(kServerName, server.IsEmpty() ? CString() : addPlotFormat(20501, L"服务器名称: %s", server));
  selectBox(kName);
  return CKvAddPlotPage::OnSetActive();
}

DWORD CKvGuide_AddPlot_PlotName::wizardButtons() const {
  // Text of blanks alone also enables Next; checkPlotterName trims it and refuses it.
  return PSWIZB_BACK | (boxText(kName).IsEmpty() ? 0 : PSWIZB_NEXT);
}

void CKvGuide_AddPlot_PlotName::onNameEdited() { setButtons(); }

// Tests the typed name against the configuration folder and stores the path in the configuration
// once the tests have passed. A false result keeps the page open. If the folder setting cannot be
// read, it returns false without a message.
bool CKvGuide_AddPlot_PlotName::checkPlotterName() {
  OdArray<OdString> folders;
  if (PlotUtility::getenv(L"PrinterConfigDir", folders) != kAddPlotNormal) return false;
  CString folder = folders.isEmpty() ? CString() : CString(folders[0].c_str());
  // Only the last folder of the value gets its backslash from the value.
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  CString name = boxText(kName);
  name.Trim();
  const CString error = panelText(20497, L"Error");
  if (name.IsEmpty()) {
    KvUiMessageBox(panelText(205131, L"Please enter a file name."), error, MB_OK | kAddPlotErrorIcon);
    return false;
  }
  // The 4 stands for ".pc3". A folder of 200 characters and a name of 60 give 264, above MAX_PATH
  // (260), and are refused.
  if (folder.GetLength() + name.GetLength() + 4 > MAX_PATH) {
    KvUiMessageBox(panelText(205132, L"The file name is too long. Please enter a shorter file name."), error, MB_OK);
    return false;
  }
  const CString caption = panelText(20503, L"添加绘图仪");
  CString path = folder + name;
  wchar_t found[MAX_PATH] = {};
  // The configuration is written with every "/" as "_": that file is
  // checked too, so that another configuration is never replaced.
  for (int pass = 0; pass < 3; ++pass) {
    // Up to three spellings are looked for in the folder. For "A/B" they are "A/B", "A/B.pc3" and
    // "A_B.pc3"; without a "/" the third pass would repeat the second and is left out.
    if (pass == 1) path += L".pc3";
    CString tried = path;
    if (pass == 2) {
      if (tried.Find(L'/') < 0) break;
      tried.Replace(L'/', L'_');
    }
    if (kvedFindFile(tried, found, MAX_PATH) == kAddPlotNormal) {
      KvUiMessageBox(panelText(20502, L"文件存在。"), caption, MB_OK | kAddPlotInformationIcon);
      return false;
    }
  }
  // This limit is tighter than the one above: a folder of 200 and a name of 55 give 259 with
  // ".pc3", which passes there and stops here.
  if (path.GetLength() > 256) {
    KvUiMessageBox(panelText(205133, L"The system could not find the specified path."), caption,
                   MB_OK | kAddPlotInformationIcon);
    return false;
  }
  if (!createFileFolders(path)) {
    KvUiMessageBox(panelText(20504, L"文件名、目录名或卷标语法不正确。"), caption, MB_OK | kAddPlotInformationIcon);
    return false;
  }
  if (m_config) m_config->set_pc3_path(path);
  return true;
}

LRESULT CKvGuide_AddPlot_PlotName::OnWizardNext() {
  if (!checkPlotterName()) {
    selectBox(kName);
    return -1;
  }
  CString name = boxText(kName);
  const int dot = name.ReverseFind(L'.');
  // "Plot.PC3" stays as it is, while "Plot.v2" becomes "Plot.v2.pc3", since the text from the last
  // dot is compared without case.
  if (dot < 0 || name.Mid(dot).CompareNoCase(L".pc3") != 0) name += L".pc3";
  if (m_config) m_config->set_pc3_filename(name);
  return 0;
}

// A path that already passes the name check returns at once; otherwise its missing folders are
// created and it is checked again. For "C:\a\b.pc3" the prefix is "C:\" and then "C:\a\", while
// "b.pc3" stays in rest and is not created. The first failure ends the walk, and folders made
// before it remain.
bool createFileFolders(const CString& path) {
  if (plotjwut::isValideFilename(path)) return true;
  if (path.FindOneOf(L"\\/") < 0) return false;
  CString prefix;
  CString rest = path;
  for (int separator = rest.FindOneOf(L"\\/"); separator >= 0; separator = rest.FindOneOf(L"\\/")) {
    prefix += rest.Left(separator + 1);
    rest = rest.Mid(separator + 1);
    if (!PathFileExistsW(prefix) && !CreateDirectoryW(prefix, nullptr)) return false;
  }
  return plotjwut::isValideFilename(path);
}

// ------------------------------------------------------------------ finish

BEGIN_MESSAGE_MAP(CKvGuide_AddPlot_End, CKvAddPlotPage)
  ON_BN_CLICKED(CKvGuide_AddPlot_End::kEdit, &CKvGuide_AddPlot_End::editConfiguration)
  ON_BN_CLICKED(CKvGuide_AddPlot_End::kCalibrate, &CKvGuide_AddPlot_End::calibrate)
END_MESSAGE_MAP()

BOOL CKvGuide_AddPlot_End::OnInitDialog() {
  CKvAddPlotPage::OnInitDialog();
  CString name = m_config ? m_config->get_pc3_filename() : CString();
  if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(L".pc3") == 0) name = name.Left(name.GetLength() - 4);
  SetDlgItemText(kText, addPlotFormat(20491, L"绘图仪 %s 已安装并使用了默认配置设置。要修改默认值，请选择“编辑绘图仪配置”。", name));
  if (CWnd* edit = GetDlgItem(kEdit)) edit->EnableWindow(TRUE);
  if (CWnd* calibration = GetDlgItem(kCalibrate)) calibration->EnableWindow(m_config && m_config->isSystemDriver());
  return TRUE;
}

void CKvGuide_AddPlot_End::editConfiguration() {
  if (!m_config) return;
  m_config->initDriverMrg();
  CKvPrinterConfigDlg editor(m_config);
  // The file is written later by OnWizardFinish, so the editor is told not to ask where to save.
  editor.askWhereToSave = false;
  editor.DoModal();
}

void CKvGuide_AddPlot_End::calibrate() {
  if (!m_config) return;
  m_config->initDriverMrg();
  runCalibrationWizard(m_config, panelText(20490, L"校准绘图仪"), true);
}

// A file that cannot be written keeps the wizard up with a message, so
// that the plotter is not taken for added.
BOOL CKvGuide_AddPlot_End::OnWizardFinish() {
  // TRUE lets the wizard close and FALSE keeps it open. In the check below a system printer passes
  // on its type alone, while a driver from the model page also needs a non-empty inner driver.
  if (!m_config) return TRUE;
  // Nor does a configuration that names no driver (no model or printer
  // chosen on the way) become a plotter.
  if (!m_config->isSystemDriver() && (!m_config->isHdiDriver() || m_config->get_driverinner().IsEmpty())) {
    KvUiMessageBox(panelText(49095, L"该配置未指定绘图仪型号或打印机：请返回选择一个。"), panelText(20503, L"添加绘图仪"),
                   MB_OK | kAddPlotErrorIcon);
    return FALSE;
  }
  const CString path = m_config->get_pc3_path() + L"\\" + m_config->get_pc3_filename();
  if (m_config->exportPC3(path)) {
    // The user learns where the plotter went, by its full path.
    CString written;
    written.Format(panelText(29532, L"\n绘图仪配置已写入 %s。"), zarnFullNativePath(path.GetString()).c_str());
    kvutPrintf(L"%s", written.GetString());
    return TRUE;
  }
  CString message;
  message.Format(panelText(29530, L"无法写入 %s。绘图仪配置和它的 PMP 文件保持原样。"), path.GetString());
  KvUiMessageBox(message, panelText(20503, L"添加绘图仪"), MB_OK | kAddPlotErrorIcon);
  return FALSE;
}

// ------------------------------------------------- background plotting note

CKvGuide_AddPlot_Introduce_Backgroud::CKvGuide_AddPlot_Introduce_Backgroud() : CDialog(IDD) {
  m_hResourceModule = printdesk::getPrintdeskresHandle();
}

BOOL CKvGuide_AddPlot_Introduce_Backgroud::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString product = addPlotProductName();
  SetDlgItemText(kWhat, addPlotFormat(20492, L"后台打印可打印到后台打印目录中自动生成的文件名。后台打印目录在 %s 的“选项”对话框中指定。在文件创建后，“选项”中配置的“后台打印”命令将执行。", product));
  SetDlgItemText(kMore, addPlotFormat(20493, L"一般，“选项”中定义的命令把文件发送到绘图仪。有关后台打印的详细信息，请参见“%s 安装手册”中的“后台打印”。", product));
  return TRUE;
}

// ------------------------------------------------------------------- sheet

CKvGuide_AddPlot_Main::CKvGuide_AddPlot_Main(const wchar_t* caption) : CPropertySheet(caption) {
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  // No page exists yet, so nothing is removed and the steps equal the initial mask.
  setGuidePages(m_mask);
}

void CKvGuide_AddPlot_Main::setGuidePages(int mask) {
  bool removed = false;
  // Introduction and Begin stay, as Begin is the page from which a path is chosen. A later mask
  // must therefore not hold bits 0x001 or 0x002, or those pages would be added twice; their bits
  // are put back for the captions alone.
  while (GetPageCount() > 2) {
    RemovePage(GetPageCount() - 1);
    removed = true;
  }
  const int steps = removed ? (mask | 0x003) : mask;
  // The network and driver pages are on no path that can be chosen.
  CKvAddPlotPage* const pages[] = {&m_introduction, &m_begin, nullptr, &m_systemPrinter, &m_model,
                                   nullptr,          &m_import, &m_port, &m_name,         &m_end};
  // Bit i of the mask stands for pages[i]: 0x008 is bit 3 and adds m_systemPrinter. Bits 0x004 and
  // 0x020 meet a null entry and add nothing.
  for (int i = 0; i < 10; ++i) {
    if (!(mask & (1 << i)) || !pages[i]) continue;
    AddPage(pages[i]);
    pages[i]->takeOver(&m_config, steps);
  }
  m_mask = mask;
}

namespace {

// The paper files of the PMP folders, full paths in lower case.
std::set<std::wstring> pmpFilesPresent() {
  std::set<std::wstring> files;
  OdArray<OdString> folders;
  plotjwut::getPMPPath(folders);
  for (const OdString& entry : folders) {
    CString folder(entry.c_str());
    if (folder.IsEmpty()) continue;
    if (folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(folder + L"*.pmp", &found);
    // A folder without PMP files gives an invalid handle as well, so the search goes on with the
    // next folder.
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      CString path = folder + found.cFileName;
      // Lower case makes the later comparison independent of case, and the set drops a file met
      // twice.
      path.MakeLower();
      files.insert(path.GetString());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return files;
}

}  // namespace

int showAddPlotterWizard() {
  CKvGuide_AddPlot_Main wizard(panelText(20131, L"添加绘图仪向导"));
  wizard.SetWizardMode();
  // The list has to be taken before the wizard runs; afterwards a new file could not be told from
  // an old one.
  const std::set<std::wstring> pmpFilesBefore = pmpFilesPresent();
  if (wizard.DoModal() == ID_WIZFINISH) return kAddPlotNormal;
  // A cancelled wizard leaves nothing behind: the calibration or the editor
  // run from its last page may have written a new PMP file for the
  // configuration that is now dropped. Files that were there before stay.
  CString pmp = wizard.configuration().get_pmpfile();
  pmp.MakeLower();
  // The file is deleted when it is in the second list and not in the first. Its name is lowered
  // for that lookup, as "C:\P\New.pmp" is listed as "c:\p\new.pmp".
  const std::set<std::wstring> pmpFilesAfter = pmpFilesPresent();
  if (!pmp.IsEmpty() && pmpFilesAfter.count(pmp.GetString()) && !pmpFilesBefore.count(pmp.GetString()))
    DeleteFileW(wizard.configuration().get_pmpfile());
  return kAddPlotNormal;
}
