/*
 * Runs the plot style table editor, a modal dialog whose general and grid tabs share one cloned
 * table while the table as opened is kept for comparison. The description, scale switch and factor
 * stay in the general tab's controls until saveTo writes them into the copy. isModified therefore
 * compares those controls with the copy, and then the copy with the opened table. Saving on close
 * goes through checkScale, saveForClose and saveTo in that order. callPlotstyleEdit calls
 * readyToShow before DoModal, because an editor without a table must not be shown.
 */
#include "PsMainDialog.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <printcore/publish/PlotUtility.h>

#include <host/HostFunctions.h>
#include <host/PathText.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <win32/Strings.h>

#include <win32/Files.h>

#include <cmath>
#include <cwchar>

using pagesetup::loadText;

namespace {

// These equal the Win32 MB_ICON flags and are combined with button flags such as MB_YESNO. Passed
// alone they give a single OK button, since MB_OK is 0.
constexpr unsigned kEditorErrorIcon = 16;
constexpr unsigned kEditorExclamationIcon = 48;
constexpr unsigned kEditorInformationIcon = 64;

// Accepts both separators. For plots\a.ctb the slash is at 5 and Mid(6) gives a.ctb; without a
// separator -1 + 1 = 0 keeps the whole text, and a trailing separator gives an empty name.
CString editorFileNameOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return path.Mid(slash + 1);
}

// Ignores case, so A.CTB ends with .ctb. Text shorter than the ending never matches.
bool editorPathEndsWith(const CString& text, const wchar_t* ending) {
  const int length = static_cast<int>(std::wcslen(ending));
  return text.GetLength() >= length && text.Right(length).CompareNoCase(ending) == 0;
}

// A folder does not count here, unlike in editorPathTaken, so saveTo tries the lock test on files
// only.
bool editorFileExists(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Something (a file or a folder) is there under the name.
bool editorPathTaken(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// The loaded text is itself the format string, so a translation may hold one %s and no other
// placeholder. Texts with two arguments, like the question in OnDropMapping, have to be formatted
// by hand.
CString editorText(unsigned id, const wchar_t* fallback, const wchar_t* argument) {
  CString text;
  text.Format(loadText(id, fallback), argument);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- general tab

BEGIN_MESSAGE_MAP(CPsNormalView, CKvUiTabChildDialog)
  ON_BN_CLICKED(CPsNormalView::kScaleNonIso, &CPsNormalView::OnScaleNonIso)
  ON_BN_CLICKED(CPsNormalView::kDropMapping, &CPsNormalView::OnDropMapping)
END_MESSAGE_MAP()

CPsNormalView::CPsNormalView(CPsMainDialog* editor)
    : CKvUiTabChildDialog(nullptr, printdesk::getPrintdeskresHandle()), m_editor(editor) {}

// Text that does not convert makes the exchange fail. UpdateData then returns FALSE, which is how
// readScaleFactor notices a bad entry.
void CPsNormalView::DoDataExchange(CDataExchange* pDX) {
  CKvUiTabChildDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kScaleFactor, m_scaleFactor);
}

// The base call comes first because the tooltips and resizing rules need existing controls;
// refresh comes last to fill them.
BOOL CPsNormalView::OnInitDialog() {
  CKvUiTabChildDialog::OnInitDialog();
  m_toolTip.Create(this, 2);
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kTips[] = {{kDescription, 20535, L"为打印样式表提供说明区域。"},
               {kScaleNonIso, 20536, L"缩放由该打印样式表控制的对象打印样式中的所有非 ISO 线型和填充图案。"},
               {kScaleFactor, 20537, L"指定要缩放的非 ISO 线型和填充图案的数量。"}};
  for (const auto& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, loadText(tip.textId, tip.text));
  m_toolTip.Activate(TRUE);
  // The tab's share of the editor's resizing, in percent of the change.
  for (UINT id : {1071u, 1022u, 1005u, 1037u, 1038u, 2006u, 1040u, 1002u}) StretchControlXY(id, 100, 0);
  for (UINT id : {1020u, 1003u}) StretchControlXY(id, 20, 0);
  StretchControlXY(1010, 88, 0);
  StretchControlXY(1012, 80, 20);
  StretchControlXY(1019, 100, 20);
  const struct {
    UINT id;
    int down;
  } kDown[] = {{1020, 20}, {1005, 20}, {1019, 40}, {1037, 45}, {1038, 50}, {2006, 55}, {1040, 60}, {1002, 65}, {1003, 70}};
  for (const auto& move : kDown) MoveControlY(move.id, move.down);
  // Moves and stretches add up: if the editor grows by 100 pixels each way, 1012 shifts 20 right
  // and widens by 80, so its right edge follows the full 100.
  MoveControlXY(1012, 20, 20);
  MoveControlXY(1010, 20, 70);
  refresh();
  return TRUE;
}

CString CPsNormalView::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

// Tests only that the entry converts; the range is left to checkScale.
bool CPsNormalView::readScaleFactor() { return UpdateData(TRUE) != FALSE; }

// Loads the controls from the working copy and replaces whatever was typed there. Entries that
// saveTo has not yet written into the copy are lost, so call this only when the copy is what
// should be shown.
void CPsNormalView::refresh() {
  if (!GetSafeHwnd()) return;
  KvPlotStyleTable* opened = m_editor->openedTable();
  KvPlotStyleTable* copy = m_editor->workingCopy();
  const bool colorDependent = opened ? opened->isColorDependent() : colorDependentPlotStyles();
  if (CWnd* drop = GetDlgItem(kDropMapping)) {
    // The button is for named tables only, and only while the copy still carries the old color
    // mapping.
    drop->ShowWindow(!colorDependent && copy && copy->keepsLegacyColorMapping() ? SW_SHOW : SW_HIDE);
    drop->EnableWindow(TRUE);
  }
  if (!copy) return;
  SetDlgItemText(kDescription, copy->description().c_str());
  // A table without a name of its own is shown under the file name of the editor's path.
  SetDlgItemText(kFileName, copy->name().isEmpty() ? editorFileNameOf(m_editor->path()) : CString(copy->name().c_str()));
  SetDlgItemText(kPath, editorText(20577, L"路径: %s", m_editor->path()));
  CString count;
  count.Format(loadText(20573, L"样式数量: %d"), copy->styleCount());
  SetDlgItemText(kStyleCount, count);
  SetDlgItemText(kVersion, loadText(20574, L"版本: 1.0"));
  SetDlgItemText(kKind, colorDependent ? loadText(20575, L"传统项 (可用于输入旧 DWG)") : loadText(20576, L"常规"));
  CheckDlgButton(kScaleNonIso, copy->scalesNonIsoPatterns() ? BST_CHECKED : BST_UNCHECKED);
  m_scaleFactor = copy->scaleFactor();
  if (CWnd* factor = GetDlgItem(kScaleFactor)) factor->EnableWindow(copy->scalesNonIsoPatterns());
  UpdateData(FALSE);
}

// Changes only whether the factor can be typed. The copy gets the switch in saveTo, and the factor
// is checked and saved even while its field is disabled.
void CPsNormalView::OnScaleNonIso() {
  if (CWnd* factor = GetDlgItem(kScaleFactor)) factor->EnableWindow(IsDlgButtonChecked(kScaleNonIso) == BST_CHECKED);
}

// Enter in the description acts on the editor's default button.
BOOL CPsNormalView::PreTranslateMessage(MSG* msg) {
  // Mouse messages go to the child controls, so the tooltip sees them only if they are relayed
  // from here.
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetDlgItem(kDescription) &&
      msg->hwnd == GetDlgItem(kDescription)->m_hWnd) {
    // Returning TRUE after posting consumes the key, so it does not also reach the description
    // field.
    m_editor->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    return TRUE;
  }
  return CKvUiTabChildDialog::PreTranslateMessage(msg);
}

// Leaves out the base call, which would end this dialog although it is only a page inside the
// editor.
void CPsNormalView::OnOK() { UpdateData(TRUE); }

// Records the wish to drop the mapping after a confirmation and a choice of file. The copy keeps
// its mapping until saveTo removes it, and each early return leaves the path and the controls as
// they were.
void CPsNormalView::OnDropMapping() {
  const CString title = CJwSystem::instance()->productInfo().productTitle();
  CString question;
  question.Format(loadText(205937,
                           L"The R14 color mapping table defines which %s colors are\nmapped to which plot styles. If "
                           L"you delete this information,you\nwill not be able to assign this plot style to pre-%s\n"
                           L"drawings.Do you want to delete the color mapping table?"),
                  title.GetString(), title.GetString());
  if (KvUiMessageBox(question, editorText(205936, L"%s Warning", title), MB_YESNO | kEditorExclamationIcon) != IDYES) return;
  KvPlotStyleTable* copy = m_editor->workingCopy();
  CFileDialog dialog(FALSE, L"stb", copy ? copy->name().c_str() : L"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     loadText(20565, L"样式表文件 (*.stb)|*.stb|所有文件 (*.*)|*.*||"), this);
  if (dialog.DoModal() != IDOK) return;
  const CString chosen = dialog.GetPathName();
  // PLAN.STB passes, while a path ending in .ctb is refused, because only named tables come this
  // way.
  if (!editorPathEndsWith(chosen, L".stb")) {
    KvUiMessageBox(editorText(205931, L"%s is not a valid file name to save to.", dialog.GetFileName()),
                   loadText(20461, L"File error"), kEditorErrorIcon);
    return;
  }
  m_mappingDropped = true;
  // The path has to be set before refreshTitle, which builds the window title from it.
  m_editor->setPath(chosen);
  m_editor->refreshTitle();
  if (CWnd* drop = GetDlgItem(kDropMapping)) drop->EnableWindow(FALSE);
  SetDlgItemText(kPath, editorText(20577, L"路径: %s", chosen));
  SetDlgItemText(kFileName, dialog.GetFileName());
}

// --------------------------------------------------------------------- editor

CPsMainDialog::CPsMainDialog(const CString& path)
    : CKvUiTabMainDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()), m_normal(this), m_grid(this),
      m_path(path) {
  openPath(path);
}

// Takes ownership of made and edits a clone of it. A null made leaves the editor without a table
// or copy.
CPsMainDialog::CPsMainDialog(KvPlotStyleTable* made, const CString& path)
    : CKvUiTabMainDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()), m_normal(this), m_grid(this),
      m_opened(made), m_copy(made ? made->clone() : nullptr), m_path(path) {}

CPsMainDialog::~CPsMainDialog() = default;

// Replaces both tables. Three outcomes are possible: the file opens; something is there but does
// not open, which sets m_unreadable and leaves no table; or nothing is there and an empty table is
// created in memory without writing a file.
void CPsMainDialog::openPath(const CString& path) {
  m_copy.reset();
  m_opened.reset();
  m_unreadable = false;
  m_opened.reset(plotStyleService()->open(OdString(path.GetString())));
  if (!m_opened) {
    // A file that is there but cannot be read stays as it is: an empty
    // table saved over it would lose it. A folder is no table either.
    if (editorPathTaken(path)) {
      m_unreadable = true;
      return;
    }
    // The file's extension names the kind a new table must have; PSTYLEMODE
    // decides for other names.
    const bool colorDependent = editorPathEndsWith(path, L".ctb")   ? true
                                : editorPathEndsWith(path, L".stb") ? false
                                                                    : colorDependentPlotStyles();
    m_opened.reset(plotStyleService()->create(colorDependent));
  }
  // Edits go into the clone, so m_opened keeps the state that tablesDiffer measures against.
  if (m_opened) m_copy.reset(m_opened->clone());
}

void CPsMainDialog::DoDataExchange(CDataExchange* pDX) {
  CKvUiTabMainDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kTab, m_tab);
}

// The base call runs DoDataExchange, which attaches m_tab to its window; SetTabControl must
// therefore come after it.
BOOL CPsMainDialog::OnInitDialog() {
  CKvUiTabMainDialog::OnInitDialog();
  SetTabControl(&m_tab);
  // isModified and saveTo read this page's controls directly, even if the user never leaves the
  // grid, so the page has to be added whichever tab is active.
  AddTab(0, loadText(20414, L"常规"), CPsNormalView::IDD, &m_normal);
  AddTab(1, loadText(20415, L"表格视图"), CPsGridView::IDD, &m_grid);
  SetActiveTab(1);
  refreshTitle();
  return TRUE;
}

// Does nothing before the window exists, so it may be called early.
void CPsMainDialog::refreshTitle() {
  const CString name = editorFileNameOf(m_path);
  if (GetSafeHwnd() && kvutStrValid(name)) SetWindowText(loadText(20418, L"打印样式表编辑器 - ") + name);
}

// Compares lineweights by position but styles by key, so moving a style within the list is no
// change. With equal counts and distinct keys one direction is enough: if one style was deleted
// and another added, the deleted key is not found in the copy. Both tables must exist; isModified
// checks that first. Table description and scale settings are compared there, not here.
bool CPsMainDialog::tablesDiffer() const {
  const KvPlotStyleTable& a = *m_opened;
  const KvPlotStyleTable& b = *m_copy;
  if (a.lineweightsInInches() != b.lineweightsInInches() || a.lineweightCount() != b.lineweightCount() ||
      a.styleCount() != b.styleCount())
    return true;
  for (int i = 0; i < a.lineweightCount(); ++i)
    if (a.lineweightAt(i) != b.lineweightAt(i)) return true;
  for (int i = 0; i < a.styleCount(); ++i) {
    KvPlotStyle* original = a.styleAt(i);
    KvPlotStyle* edited = b.findStyle(original->keyName(), true);
    if (!edited || original->displayName() != edited->displayName() ||
        original->description() != edited->description())
      return true;
    const KvPlotStyleData& x = *original->data();
    const KvPlotStyleData& y = *edited->data();
    // Each field is compared by name. A field added to KvPlotStyleData must be added here too, or
    // a change to it alone would close the editor without a question.
    if (x.color != y.color || x.flags != y.flags || x.adaptive != y.adaptive || x.screening != y.screening ||
        x.pen != y.pen || x.virtualPen != y.virtualPen || x.linetype != y.linetype || x.fillStyle != y.fillStyle ||
        x.endStyle != y.endStyle || x.joinStyle != y.joinStyle || x.reserved != y.reserved ||
        x.lineweight != y.lineweight)
      return true;
  }
  return false;
}

// The cheap tests on the general tab come before the walk through all styles. Without a table
// there is nothing to save, so the answer is false.
bool CPsMainDialog::isModified() {
  if (!hasTable()) return false;
  if (mappingDropped()) return true;
  CString description;
  m_normal.GetDlgItemText(CPsNormalView::kDescription, description);
  if (description != m_copy->description().c_str()) return true;
  if ((m_normal.IsDlgButtonChecked(CPsNormalView::kScaleNonIso) == BST_CHECKED) != m_copy->scalesNonIsoPatterns())
    return true;
  CString factor;
  m_normal.GetDlgItemText(CPsNormalView::kScaleFactor, factor);
  // Comparing numbers rather than text makes 1.50 equal to a stored 1.5, and the tolerance absorbs
  // rounding in the displayed text. Text that is no number reads as 0 and so differs from any
  // stored factor other than 0, which leads on to checkScale.
  if (std::fabs(_wtof(factor) - m_copy->scaleFactor()) > 1e-11) return true;
  return tablesDiffer();
}

// Both limits are allowed: 0.01 and 10 pass, 0 and 10.5 do not. saveTo does not test the range
// itself, so OnOK and OnCancel call this before saving.
bool CPsMainDialog::checkScale() {
  if (!m_normal.readScaleFactor()) return false;
  if (m_normal.m_scaleFactor >= 0.01 && m_normal.m_scaleFactor <= 10) return true;
  KvUiMessageBox(loadText(20578, L"请输入一个在 0.01 和 10 之间的数字。"), L"ZIVARIR", MB_OK | kEditorExclamationIcon);
  if (CWnd* factor = m_normal.GetDlgItem(CPsNormalView::kScaleFactor)) {
    factor->SetFocus();
    factor->SendMessage(EM_SETSEL, 0, -1);
  }
  return false;
}

// Writes the general tab's values into the copy and saves it. If the target is locked, another
// path is asked for before the copy is touched, so cancelling there changes nothing. A path chosen
// that way goes into m_lastSavedPath; m_path stays as it was.
bool CPsMainDialog::saveTo(const CString& requested) {
  if (requested.IsEmpty() || !hasTable()) return false;
  CString target = requested;
  if (editorFileExists(target) && PlotUtility::isFileLocked(target)) {
    KvUiMessageBox(editorText(205938, L"Error saving file %s.", target), nullptr, kEditorErrorIcon);
    target = m_grid.chooseSaveAsPath();
    if (target.IsEmpty()) return false;
  }
  if (mappingDropped()) {
    m_copy->dropLegacyColorMapping();
    m_copy->setKeepsLegacyColorMapping(false);
  }
  CString description;
  m_normal.GetDlgItemText(CPsNormalView::kDescription, description);
  m_copy->setDescription(description.GetString());
  m_copy->setScalesNonIsoPatterns(m_normal.IsDlgButtonChecked(CPsNormalView::kScaleNonIso) == BST_CHECKED);
  // Fetches the factor as typed; m_scaleFactor would otherwise still hold the value of the last
  // exchange.
  m_normal.UpdateData(TRUE);
  m_copy->setScaleFactor(m_normal.m_scaleFactor);
  if (!plotStyleService()->save(m_copy.get(), OdString(target.GetString()))) {
    m_lastSaveFailed = true;
    KvUiMessageBox(editorText(205938, L"Error saving file %s.", target), nullptr, kEditorErrorIcon);
    return false;
  }
  // A successful retry clears an earlier failure, so callPlotstyleEdit reports the result of the
  // last attempt to write.
  m_lastSaveFailed = false;
  m_lastSavedPath = target;
  return true;
}

// kSaved and kNotSaved both let the editor close; only kStayOpen holds it. A .pcp file is not
// written back: the user may save it as a .ctb or .stb file, and answering no closes without
// saving.
CPsMainDialog::CloseSave CPsMainDialog::saveForClose() {
  // A save that failed keeps the editor and its edits for another try.
  if (!editorPathEndsWith(m_path, L".pcp")) return saveTo(m_path) ? CloseSave::kSaved : CloseSave::kStayOpen;
  if (KvUiMessageBox(loadText(20846, L"Do you want to save the PCP file as a new plot style file?"), nullptr,
                     MB_YESNO | kEditorExclamationIcon) != IDYES)
    return CloseSave::kNotSaved;
  const bool colorDependent = m_opened->isColorDependent();
  CString proposed = editorFileNameOf(m_path);
  // Cuts only the last extension, so old.v1.pcp proposes old.v1 and the dialog supplies the ending
  // for the table's kind.
  if (proposed.ReverseFind(L'.') >= 0) proposed = proposed.Left(proposed.ReverseFind(L'.'));
  CFileDialog dialog(FALSE, colorDependent ? L"ctb" : L"stb", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     colorDependent ? loadText(20566, L"颜色相关样式表文件 (*.ctb)|*.ctb|所有文件 (*.*)|*.*||")
                                    : loadText(20565, L"样式表文件 (*.stb)|*.stb|所有文件 (*.*)|*.*||"),
                     this);
  if (dialog.DoModal() != IDOK) {
    // The edits are not dropped unsaid: the editor stays for another try.
    CString caption;
    GetWindowText(caption);
    KvUiMessageBox(loadText(205940, L"Nothing was saved."), caption, kEditorInformationIcon);
    return CloseSave::kStayOpen;
  }
  return saveTo(dialog.GetPathName()) ? CloseSave::kSaved : CloseSave::kStayOpen;
}

// An unchanged table closes without being written, so OK on a newly created, untouched table
// leaves no file behind.
void CPsMainDialog::OnOK() {
  if (!isModified()) {
    EndDialog(IDOK);
    return;
  }
  if (!checkScale()) return;
  if (saveForClose() == CloseSave::kStayOpen) return;
  EndDialog(IDOK);
}

// Answering no closes without saving; answering yes takes the same steps as OK. The result is
// IDCANCEL even after a save, so callers cannot tell from it whether the file was written.
void CPsMainDialog::OnCancel() {
  if (!isModified()) {
    EndDialog(IDCANCEL);
    return;
  }
  const int answer = KvUiMessageBox(loadText(20417, L"是否要保存修改?"),
                                    editorText(20416, L"打印样式表编辑器 - %s", m_opened->fileName().c_str()),
                                    MB_YESNOCANCEL | kEditorExclamationIcon);
  if (answer == IDCANCEL) return;
  if (answer == IDYES) {
    if (!checkScale()) return;
    if (saveForClose() == CloseSave::kStayOpen) return;
  }
  EndDialog(IDCANCEL);
}

// Shows a message only for a file that could not be read; with no table for another reason it
// returns false silently.
bool CPsMainDialog::readyToShow() const {
  if (hasTable()) return true;
  if (m_unreadable) {
    printdesk::ResourceHandleGuard guard;
    KvUiMessageBox(editorText(205939, L"Cannot read the plot style table %s. The file is left as it is.", m_path),
                   loadText(20280, L"File error."), MB_OK | kEditorErrorIcon);
  }
  return false;
}

// Opens the editor on fileName and blocks until it closes. Both pointers may be null. saveFailed
// is cleared first so that the early returns leave a defined value.
int callPlotstyleEdit(CWnd** mainWindow, const CString& fileName, bool* saveFailed) {
  if (saveFailed) *saveFailed = false;
  if (fileName.IsEmpty()) {
    KvUiMessageBox(loadText(204093, L"You must specify a file to open"), loadText(20280, L"File error."),
                   MB_OK | kEditorErrorIcon);
    return IDCANCEL;
  }
  printdesk::ResourceHandleGuard guard;
  // A mistyped name would otherwise open an empty table without a word.
  if (!editorPathTaken(fileName))
    KvUiMessageBox(editorText(205947,
                              L"The plot style table %s does not exist. A new table is opened; it is written there "
                              L"only when you save it.",
                              fileName),
                   loadText(20280, L"File error."), MB_OK | MB_ICONINFORMATION);
  CPsMainDialog editor(fileName);
  if (!editor.readyToShow()) {
    // A table that could not be read is a failure too, as a failed save is.
    if (saveFailed) *saveFailed = editor.unreadable();
    return IDCANCEL;
  }
  // Set before DoModal, which does not return until the editor closes. The editor is a local
  // object, so the pointer may be used only while the dialog is running.
  if (mainWindow) *mainWindow = &editor;
  const int answer = static_cast<int>(editor.DoModal());
  if (saveFailed) *saveFailed = editor.lastSaveFailed();
  return answer;
}
