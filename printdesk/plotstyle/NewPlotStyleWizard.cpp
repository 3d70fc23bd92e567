/*
 * Walks the user through making a plot style table file and saves it. The pages write their
 * answers into the shared sheet object: the start choice, the pen settings path and the table
 * name, which finalPath and makeTable turn into a file and a table. Starting from scratch jumps
 * over the file page in both directions. The end page can open the table in the editor before
 * Finish, and m_saved tells Finish that the editor already wrote the file. The name must be
 * accepted before the end page is reached, because its summary and its saving both use it.
 */
#include "NewPlotStyleWizard.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"
#include "PsMainDialog.h"

#include <host/FileSearch.h>
#include <host/HostFunctions.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/FileDialog.h>
#include <mfc/MessageBox.h>
#include <win32/Shell.h>

using pagesetup::loadText;

namespace {

constexpr const wchar_t* kFileNameForbidden = L"\\<>/\":;?*|,=`";

CString withoutFolder(const CString& path) {
  // ReverseFind gives -1 when the character is absent, so the larger result is the last separator
  // of either kind: "a\b/c.ctb" gives "c.ctb", and a path ending in a separator gives an empty
  // name.
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

// The name without folder split at its last dot: "abc.txt" gives "abc" and ".txt".
void splitName(const CString& path, CString& name, CString& extension) {
  // Taking the folder off first keeps a dot in a folder name out of the split: "x.y\plan" gives
  // "plan" and no extension.
  const CString file = withoutFolder(path);
  const int dot = file.ReverseFind(L'.');
  name = dot < 0 ? file : file.Left(dot);
  extension = dot < 0 ? CString() : file.Mid(dot);
}

bool fileFound(const CString& name) {
  wchar_t found[MAX_PATH] = {};
  return !name.IsEmpty() && kvedFindFile(name.GetString(), found, MAX_PATH) == RTNORM;
}

CString formatted(unsigned id, const wchar_t* fallback, const wchar_t* first, const wchar_t* second = L"") {
  CString text;
  text.Format(loadText(id, fallback), first, second);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- every page

CKvnewplotstyle_Page::CKvnewplotstyle_Page(UINT templateId, CKvnewplotstyle_Main& wizard, UINT titleId,
                                           const wchar_t* title)
    : CPropertyPage(templateId), m_wizard(wizard), m_titleId(titleId), m_title(title) {
  m_hResourceModule = printdesk::getPrintdeskresHandle();
  m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

BOOL CKvnewplotstyle_Page::OnSetActive() {
  m_wizard.SetWindowText(m_wizard.m_titleBase + loadText(m_titleId, m_title));
  offerButtons();
  return CPropertyPage::OnSetActive();
}

void CKvnewplotstyle_Page::offerButtons() { m_wizard.SetWizardButtons(wizardButtons()); }

// ---------------------------------------------------------------- begin

CKvnewplotstyle_Begin::CKvnewplotstyle_Begin(CKvnewplotstyle_Main& wizard)
    : CKvnewplotstyle_Page(IDD, wizard, 20920, L"Begin") {}

BOOL CKvnewplotstyle_Begin::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SetDlgItemText(kIntro,
                 colorDependentPlotStyles()
                     ? loadText(20936, L"Use the guide to create the color correlation plot style table: CTB files. "
                                       L"Or create from the beginning or import from the plot settings. Can import "
                                       L"the plot settingsfrom registry or PCP files. And then the color correlation "
                                       L"plot style table can assign to any color related graphs.\n")
                     : loadText(20937, L"Use the guide to create the name plot style table: STB files. Or create from "
                                       L"the beginning or import from the plot settings. Can import the plot "
                                       L"settingsfrom registry or PCP files. And then the named  plot style table can "
                                       L"use the current graphs or other named graphs.\n"));
  // The third button matches the initial m_start of 3, and the second is disabled below, so a
  // choice here gives 1 or 3.
  CheckRadioButton(kScratch, kPenSettings, kPenSettings);
  if (CWnd* second = GetDlgItem(kSecond)) second->EnableWindow(FALSE);
  return TRUE;
}

LRESULT CKvnewplotstyle_Begin::OnWizardNext() {
  // The control ids are consecutive: 35100 gives 1 and 35102 gives 3. A returned page id jumps
  // straight to that page, while 0 goes to the next one in AddPage order.
  m_wizard.m_start = GetCheckedRadioButton(kScratch, kPenSettings) - kScratch + 1;
  return m_wizard.m_start == 1 ? CKvnewplotstyle_Name::IDD : 0;
}

// ---------------------------------------------------------------- file

BEGIN_MESSAGE_MAP(CKvnewplotstyle_File, CPropertyPage)
  ON_EN_CHANGE(CKvnewplotstyle_File::kPath, &CKvnewplotstyle_File::OnPathChange)
  ON_BN_CLICKED(CKvnewplotstyle_File::kBrowse, &CKvnewplotstyle_File::OnBrowse)
END_MESSAGE_MAP()

CKvnewplotstyle_File::CKvnewplotstyle_File(CKvnewplotstyle_Main& wizard)
    : CKvnewplotstyle_Page(IDD, wizard, 20921, L"Browse File Name") {}

// Next only for a pen settings file the host can find.
DWORD CKvnewplotstyle_File::wizardButtons() {
  CString path, name, extension;
  GetDlgItemText(kPath, path);
  splitName(path, name, extension);
  return PSWIZB_BACK | (extension.CompareNoCase(L".pcp") == 0 && fileFound(path) ? PSWIZB_NEXT : 0);
}

void CKvnewplotstyle_File::OnPathChange() { offerButtons(); }

void CKvnewplotstyle_File::OnBrowse() {
  CString path;
  GetDlgItemText(kPath, path);
  wchar_t documents[MAX_PATH] = {};
  ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
  CFileDialog dialog(TRUE, nullptr, path, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     loadText(20926, L"PCP files (*.pcp)|*.pcp||"), this);
  dialog.m_ofn.lpstrInitialDir = documents;
  // In a single-line edit, setting the text raises EN_CHANGE, so OnPathChange reconsiders Next for
  // the chosen file.
  if (dialog.DoModal() == IDOK) SetDlgItemText(kPath, dialog.GetPathName());
}

LRESULT CKvnewplotstyle_File::OnWizardNext() {
  GetDlgItemText(kPath, m_wizard.m_penSettingsPath);
  return 0;
}

// ---------------------------------------------------------------- name

BEGIN_MESSAGE_MAP(CKvnewplotstyle_Name, CPropertyPage)
  ON_EN_CHANGE(CKvnewplotstyle_Name::kName, &CKvnewplotstyle_Name::OnNameChange)
END_MESSAGE_MAP()

CKvnewplotstyle_Name::CKvnewplotstyle_Name(CKvnewplotstyle_Main& wizard)
    : CKvnewplotstyle_Page(IDD, wizard, 20922, L"File Name") {}

DWORD CKvnewplotstyle_Name::wizardButtons() {
  CString typed;
  GetDlgItemText(kName, typed);
  typed.Trim();
  return PSWIZB_BACK | (typed.IsEmpty() ? 0 : PSWIZB_NEXT);
}

void CKvnewplotstyle_Name::OnNameChange() { offerButtons(); }

// From scratch the file page was skipped on the way here.
LRESULT CKvnewplotstyle_Name::OnWizardBack() { return m_wizard.m_start == 1 ? CKvnewplotstyle_Begin::IDD : 0; }

// Emptying the field also takes Next away through OnNameChange until something is typed again.
void CKvnewplotstyle_Name::refuse(const CString& message) {
  m_wizard.warn(message);
  SetDlgItemText(kName, L"");
  if (CWnd* edit = GetDlgItem(kName)) edit->SetFocus();
}

LRESULT CKvnewplotstyle_Name::OnWizardNext() {
  if (m_wizard.m_folder.Right(1) != L"\\") m_wizard.m_folder += L"\\";
  CString typed, name, extension;
  GetDlgItemText(kName, typed);
  // The folder part is cut off before the character test, so the test looks at the bare name:
  // "sub\plan" is judged as "plan", and ".ctb" fails because nothing precedes the dot.
  splitName(typed, name, extension);
  if (name.IsEmpty() || name.FindOneOf(kFileNameForbidden) >= 0) {
    refuse(formatted(20930, L"File name \"%s\" is not valid.", typed.GetString()));
    return -1;
  }
  // Must be set before finalPath, which builds the path from it.
  m_wizard.m_tableFileName = typed;
  // The test uses the name the file will really get: "plan" in named mode is looked up as
  // "plan.stb" in the folder.
  if (fileFound(m_wizard.finalPath())) {
    refuse(loadText(20341, L"File exists."));
    return -1;
  }
  // The flag belongs to the previous file. Left true, it would make Finish succeed without
  // creating a file under the new name.
  m_wizard.m_saved = false;
  return 0;
}

// ---------------------------------------------------------------- end

BEGIN_MESSAGE_MAP(CKvnewplotstyle_End, CPropertyPage)
  ON_BN_CLICKED(CKvnewplotstyle_End::kEdit, &CKvnewplotstyle_End::OnEdit)
END_MESSAGE_MAP()

CKvnewplotstyle_End::CKvnewplotstyle_End(CKvnewplotstyle_Main& wizard)
    : CKvnewplotstyle_Page(IDD, wizard, 20923, L"Finish") {}

BOOL CKvnewplotstyle_End::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CheckDlgButton(kOpenAfter, BST_CHECKED);
  return TRUE;
}

BOOL CKvnewplotstyle_End::OnSetActive() {
  // The texts are built on each activation rather than once, since the user can go back and change
  // the start or the name.
  const bool colorDependent = colorDependentPlotStyles();
  const CString file = m_wizard.finalFileName();
  CString summary;
  if (m_wizard.m_start != 1)
    summary = formatted(20928, L"Import the pen settings properties including 255 kinds of plot style into plot style "
                               L"table %s.", file.GetString());
  else if (colorDependent)
    summary = formatted(20938, L"New plot style table %s will be established which includes 255 kinds of plot "
                               L"styles, initialization turns into %s default value.", file.GetString(), L"ZARN");
  else
    summary = formatted(20939, L"New plot style table %s created", file.GetString());
  SetDlgItemText(kSummary, summary);
  SetDlgItemText(kCaution, colorDependent ? CString()
                                          : loadText(20929, L"Caution: When change the plot style name in this table, "
                                                            L"emember to rename the plot style table before match to "
                                                            L"a layout style table. This will avoid the new plot style "
                                                            L"table name not to match the entities name in the "
                                                            L"assigned  graphs."));
  return CKvnewplotstyle_Page::OnSetActive();
}

void CKvnewplotstyle_End::OnEdit() {
  const CString path = m_wizard.finalPath();
  if (m_wizard.m_saved) {
    // The saved file is the table now: a fresh one saved over it would
    // lose the edits made before.
    printdesk::ResourceHandleGuard guard;
    CPsMainDialog editor(path);
    if (editor.hasTable()) editor.DoModal();
    return;
  }
  // The table made here is not saved yet. If the user leaves the editor without saving to this
  // path, Finish makes another one and the edits are not carried over.
  PlotStyleTablePtr table = m_wizard.makeTable();
  if (!table) return;
  printdesk::ResourceHandleGuard guard;
  // release hands the table over, so this function must not use or free it afterwards.
  CPsMainDialog editor(table.release(), path);
  // Saved when the editor wrote the table to this very path, also by the
  // Yes of its Cancel: Finish must not put a fresh table over it.
  editor.DoModal();
  // A save under another name leaves the flag false, so Finish still writes the planned file.
  if (editor.path() == path && editor.lastSavedPath() == path) m_wizard.m_saved = true;
}

BOOL CKvnewplotstyle_End::OnWizardFinish() {
  // Stored before any return, since showNewPlotStyleWizard reads it once the sheet has closed.
  m_wizard.m_openAfter = IsDlgButtonChecked(kOpenAfter) == BST_CHECKED ? 1 : 0;
  if (m_wizard.m_saved) return TRUE;
  PlotStyleTablePtr table = m_wizard.makeTable();
  if (!table) return FALSE;
  CJwPlotStyleTableService* service = plotStyleService();
  // The service gets a borrowed pointer; the table is freed when this method returns. FALSE keeps
  // the wizard open, so the user can go back or retry.
  if (!service || !service->save(table.get(), OdString(m_wizard.finalPath().GetString()))) {
    m_wizard.warn(loadText(20935, L"Fail to save the document"));
    return FALSE;
  }
  return TRUE;
}

// ---------------------------------------------------------------- the sheet

CKvnewplotstyle_Main::CKvnewplotstyle_Main(const wchar_t* folder, CWnd* parent)
    : CPropertySheet(L"", parent),
      m_titleBase(colorDependentPlotStyles() ? loadText(20924, L"Add CTB-Dependent Plot Style Table")
                                             : loadText(20925, L"Add STB-Dependent Plot Style Table")),
      m_folder(folder ? folder : L""),
      m_begin(*this),
      m_file(*this),
      m_name(*this),
      m_end(*this) {
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  SetWizardMode();
  // The page order decides where a 0 from OnWizardNext or OnWizardBack leads, and the name page
  // relies on the file page being just before it.
  AddPage(&m_begin);
  AddPage(&m_file);
  AddPage(&m_name);
  AddPage(&m_end);
}

CString CKvnewplotstyle_Main::finalFileName() {
  const CString modeExtension = colorDependentPlotStyles() ? L".ctb" : L".stb";
  CString name, extension;
  splitName(m_tableFileName, name, extension);
  // A table extension of either mode is swapped for the current one, while another ending stays
  // part of the name: in colour mode "a.stb" gives "a.ctb" and "a.v2" gives "a.v2.ctb".
  if (extension.CompareNoCase(L".ctb") == 0 || extension.CompareNoCase(L".stb") == 0) return name + modeExtension;
  // The member loses its folder here, so calling again gives the same result.
  m_tableFileName = withoutFolder(m_tableFileName);
  return m_tableFileName + modeExtension;
}

CString CKvnewplotstyle_Main::finalPath() {
  CString folder = m_folder;
  if (folder.Right(1) != L"\\") folder += L"\\";
  return folder + finalFileName();
}

// Each call builds a new table, so an import can show its warnings once for the editor and again
// on Finish.
PlotStyleTablePtr CKvnewplotstyle_Main::makeTable() {
  CJwPlotStyleTableService* service = plotStyleService();
  if (!service) return nullptr;
  if (m_start == 1) return PlotStyleTablePtr(service->create(colorDependentPlotStyles()));
  if (m_start != 3) return nullptr;
  const bool colorDependent = colorDependentPlotStyles();
  const CString naming = colorDependent ? loadText(20580, L"颜色") : loadText(20940, L"Style");
  bool adjusted = false;
  PlotStyleTablePtr table(service->importPens(OdString(m_penSettingsPath.GetString()), colorDependent, &adjusted,
                                              OdString(naming.GetString())));
  if (!table) {
    warn(formatted(20931, L"Unable import plot style table %s", m_penSettingsPath.GetString()));
    return nullptr;
  }
  if (adjusted)
    warn(formatted(20932,
                   L"\nBecause the object in %s contained the pen width which the selection set %s does not "
                   L"support, so the pen widths will be adjusted to the nearest supported ones.\n",
                   m_penSettingsPath.GetString(), L"ZARN"));
  return table;
}

void CKvnewplotstyle_Main::warn(const CString& text) {
  CString caption;
  GetWindowText(caption);
  KvUiMessageBox(text, caption, MB_ICONEXCLAMATION);
}

bool showNewPlotStyleWizard(CString& name, const wchar_t* folder) {
  CKvnewplotstyle_Main wizard(folder);
  if (wizard.DoModal() != ID_WIZFINISH) return false;
  // With the box cleared the caller's name stays as it was, though the result is still true.
  if (wizard.m_openAfter) name = wizard.finalFileName();
  return true;
}
