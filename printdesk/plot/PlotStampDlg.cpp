/*
 * Edits one plot stamp record through a dialog and stores it in a parameter file. The command
 * creates the record, loads it and lends it as a plain pointer to the dialog, which lends it on to
 * the preview button and the two sub-dialogs, so the record must outlive them. fillFromRecord
 * carries the record into the controls, at the start and after a load, and OnOK carries the check
 * boxes and chosen fields back before it writes the file. Loading, Save As and the user fields
 * dialog change the record before OK is pressed; on Cancel the command drops the record and leaves
 * "PSSFilename" as it was.
 */
#include "PlotStampDlg.h"

#include "../PrintdeskResources.h"
#include "PageSetupSupport.h"
#include "PlotStampAdvanceDlg.h"
#include "PlotStampUserFieldsDlg.h"

#include <host/EnvironmentValues.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/DataExchange.h>
#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <win32/Files.h>
#include <win32/Gdi.h>

#include <memory>
#include <new>

using pagesetup::loadText;

// ---------------------------------------------------------------- the command

int CKvPlotStampCmd::run(int createWithoutAsking, int rewriteOnError) {
  // The nothrow form makes the null check below meaningful; the smart pointer frees the record on
  // each return.
  std::unique_ptr<CKvPlotstampMark> mark(new (std::nothrow) CKvPlotstampMark);
  if (!mark) return RTERROR;
  const int loaded = mark->loadDefaultPlotStampFile(createWithoutAsking, rewriteOnError);
  if (loaded != RTNORM) return loaded;
  CKvPlotStampDlg dialog(mark.get());
  if (dialog.DoModal() != IDOK) return RTCAN;
  // Set after OK because the dialog may have moved the record to another path.
  // plotstamp::loadCurrentSettings reads the same variable to find the file.
  const int stored = kvedSetEnv(L"PSSFilename", mark->m_pssFilePath);
  return stored == RTNORM ? RTNORM : stored;
}

// ---------------------------------------------------------------- the preview

void CPreviewStampButton::DrawItem(LPDRAWITEMSTRUCT item) {
  // Turns the text through the font, not the device context: escapement and orientation hold the
  // angle in tenths of a degree, so 270 degrees becomes 2700. TextOut then pivots the text about
  // its starting point, which is why each corner needs a different point for each angle.
  HDC dc = item->hDC;
  const RECT area = item->rcItem;
  ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  if (!m_mark) return;
  // Orientation 0 runs vertically and other values horizontally. With m_inverted set, orientation
  // 0 gives 270 degrees and orientation 1 gives 180.
  const bool vertical = m_mark->m_orientation == 0;
  const bool upsideDown = m_mark->m_inverted != 0;
  const int angle = vertical ? (upsideDown ? 270 : 90) : (upsideDown ? 180 : 0);
  LOGFONTW font{};
  font.lfHeight = 12;
  font.lfWidth = 6;
  font.lfEscapement = angle * 10;
  font.lfOrientation = angle * 10;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = m_mark->m_font.lfCharSet;
  // The zeroed structure keeps the last character null, so a name cut at LF_FACESIZE - 1 still
  // ends properly.
  wcsncpy(font.lfFaceName, m_mark->m_font.lfFaceName, LF_FACESIZE - 1);
  HFONT made = ::CreateFontIndirectW(&font);
  // Kept so that it can be selected again at the end: a font must be out of the device context
  // before it is deleted.
  HGDIOBJ previous = ::SelectObject(dc, made);
  const wchar_t* const sample = L"2012-12-21";
  const int length = static_cast<int>(wcslen(sample));
  SIZE extent{};
  // The extent of the text as it reads, before it is turned.
  LOGFONTW upright = font;
  upright.lfEscapement = upright.lfOrientation = 0;
  // Selected just for the measurement. The turned font goes back in before this one is deleted,
  // for GDI does not delete a font that is still selected.
  HFONT measuring = ::CreateFontIndirectW(&upright);
  ::SelectObject(dc, measuring);
  ::GetTextExtentPoint32W(dc, sample, length, &extent);
  ::SelectObject(dc, made);
  ::DeleteObject(measuring);
  // cx is the length of the text and cy its height as read. At 90 and 270 degrees they swap roles
  // on screen, so cx then counts downward and cy across.
  const int cx = extent.cx, cy = extent.cy, R = area.right, B = area.bottom;
  POINT at{2, 0};
  switch (m_mark->m_placement) {
    case 0:  // bottom left
      // With cx 60, cy 12 and B 100: at 0 degrees the text starts at (2, 86) and fills down to 98;
      // at 90 it starts at (2, 98) and climbs to 38; at 270 it starts at (14, 38) and runs down to
      // 98.
      at = angle == 0 ? POINT{2, B - cy - 2} : angle == 180 ? POINT{cx + 2, B} : angle == 90 ? POINT{2, B - 2}
                                                                                              : POINT{cy + 2, B - cx - 2};
      break;
    case 1:  // top left
      at = angle == 0 ? POINT{2, 0} : angle == 180 ? POINT{cx + 2, cy} : angle == 90 ? POINT{2, cx} : POINT{cy + 2, 2};
      break;
    case 2:  // top right
      // At 270 degrees the tops of the letters face right, so the start lies on the right edge of
      // the text: with R 200 and cy 12 it covers 186 to 198.
      at = angle == 0 ? POINT{R - cx - 2, 0} : angle == 180 ? POINT{R - 2, cy} : angle == 90 ? POINT{R - cy - 2, cx}
                                                                                              : POINT{R - 2, 2};
      break;
    // Also takes a placement outside 0 to 2.
    default:  // bottom right
      at = angle == 0 ? POINT{R - cx - 2, B - cy - 2} : angle == 180 ? POINT{R - 2, B}
                                                      : angle == 90  ? POINT{R - cy - 2, B - 2}
                                                                     : POINT{R - 2, B - cx - 2};
      break;
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0xE1, 0xE1, 0xE1));
  ::TextOutW(dc, at.x, at.y, sample, length);
  ::SelectObject(dc, previous);
  ::DeleteObject(made);
}

// ---------------------------------------------------------------- the dialog

namespace {

// Ties a check box to its record member through a member pointer, so that filling the dialog and
// reading it back walk the same table and cannot drift apart.
struct FlagBox {
  int control;
  int32_t CKvPlotstampMark::*flag;
};

const FlagBox kFlagBoxes[] = {
    {CKvPlotStampDlg::kDrawingName, &CKvPlotstampMark::m_showDrawingName},
    {CKvPlotStampDlg::kLayoutName, &CKvPlotstampMark::m_showLayoutName},
    {CKvPlotStampDlg::kDateTime, &CKvPlotstampMark::m_showDateTime},
    {CKvPlotStampDlg::kLoginName, &CKvPlotstampMark::m_showLoginName},
    {CKvPlotStampDlg::kDeviceName, &CKvPlotstampMark::m_showDeviceName},
    {CKvPlotStampDlg::kPaperSize, &CKvPlotstampMark::m_showPaperSize},
    {CKvPlotStampDlg::kPlotScale, &CKvPlotstampMark::m_showPlotScale},
    {CKvPlotStampDlg::kBarcode, &CKvPlotstampMark::m_barcode},
    {CKvPlotStampDlg::kQrCode, &CKvPlotstampMark::m_qrCode},
};

// "C:\a\b.pss" gives "b.pss"; a text without a backslash comes back whole.
CString fileNamePart(const CString& path) {
  const int separator = path.ReverseFind(L'\\');
  return separator < 0 ? path : path.Mid(separator + 1);
}

// A dot counts just when it follows the last separator. In "C:\a.b\plot" the dot is at 4 and the
// separator at 6, so there is no extension; in "plot" both searches give -1, which is no extension
// either.
bool stampPathHasExtension(const CString& path) {
  const int dot = path.ReverseFind(L'.');
  return dot > std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvPlotStampDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPlotStampDlg, CKvUiDialog)
  ON_BN_CLICKED(CKvPlotStampDlg::kUserFields, &CKvPlotStampDlg::OnUserFields)
  ON_BN_CLICKED(CKvPlotStampDlg::kAdvanced, &CKvPlotStampDlg::OnAdvanced)
  ON_BN_CLICKED(CKvPlotStampDlg::kLoad, &CKvPlotStampDlg::OnLoad)
  ON_BN_CLICKED(CKvPlotStampDlg::kSaveAs, &CKvPlotStampDlg::OnSaveAs)
END_MESSAGE_MAP()

CKvPlotStampDlg::CKvPlotStampDlg(CKvPlotstampMark* mark)
    : CKvUiDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()), m_mark(mark), m_preview(mark) {}

// Runs inside the base OnInitDialog and attaches the members to their windows; before that they
// have no window to work on.
void CKvPlotStampDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kUserField1, m_userField1);
  DDX_Control(pDX, kUserField2, m_userField2);
  DDX_Control(pDX, kPath, m_path);
  DDX_Control(pDX, kPreview, m_preview);
}

// The base call comes first because fillFromRecord needs the attached controls. Without a record
// the tooltip window is not created, which is why its other users test its handle.
BOOL CKvPlotStampDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  if (!m_mark) return TRUE;
  fillFromRecord();
  m_toolTip.Create(this, 1);
  m_toolTip.Activate(TRUE);
  addTooltips();
  return TRUE;
}

void CKvPlotStampDlg::fillFromRecord() {
  m_preview.Invalidate();
  for (const FlagBox& box : kFlagBoxes) CheckDlgButton(box.control, (m_mark->*box.flag) ? BST_CHECKED : BST_UNCHECKED);
  // Taken as accepted as well as shown, so a refused entry falls back to the record's path.
  m_path.showAccepted(m_mark->m_pssFilePath);
  fillUserFieldCombos();
}

void CKvPlotStampDlg::fillUserFieldCombos() {
  const CString none = loadText(20457, L"<无>");
  const struct {
    CComboBox* combo;
    const CString* name;
  } kCombos[] = {{&m_userField1, &m_mark->m_userField1Name}, {&m_userField2, &m_mark->m_userField2Name}};
  for (const auto& entry : kCombos) {
    entry.combo->ResetContent();
    for (const auto& field : m_mark->m_userFields) entry.combo->AddString(field.first);
    // Inserted after the fields, at a fixed index, so that entry 0 is the "none" choice whatever
    // the record holds.
    entry.combo->InsertString(0, none);
    // An empty name, or one whose field is gone, ends on entry 0. The text of the "none" entry can
    // itself be stored as a name, since the shown text is copied into the record; the search then
    // finds entry 0.
    const int found = entry.name->IsEmpty() ? -1 : entry.combo->FindString(-1, *entry.name);
    entry.combo->SetCurSel(found < 0 ? 0 : found);
  }
}

// A control the template lacks is passed over.
void CKvPlotStampDlg::addTooltips() {
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kTips[] = {
      {kDrawingName, 20464, L"Includes the drawing name and path in the plot stamp information."},
      {kDeviceName, 20466, L"在打印戳记信息中包括当前打印设备名称。"},
      {kLayoutName, 20467, L"在打印戳记信息中包括布局名称。"},
      {kPaperSize, 20468, L"在打印戳记信息中包括当前配置的打印设备的图纸尺寸。"},
      {kDateTime, 20469, L"在打印戳记信息中包含日期和时间。"},
      {kPlotScale, 20470, L"在打印戳记信息中包括打印比例。"},
      {kLoginName, 20471, L"在打印戳记信息中包括 Windows 登录名。"},
      {kUserField1, 20472,
       L"Provides text that can optionally be plotted, logged, or both plotted and logged at plot time. The selected "
       L"value in each user-defined list will be plotted."},
      {kUserField2, 20472,
       L"Provides text that can optionally be plotted, logged, or both plotted and logged at plot time. The selected "
       L"value in each user-defined list will be plotted."},
      {kPreview, 20473,
       L"Provides a visual display of the plot stamp location based on the location and rotation valuse you have "
       L"specified in the Advanced Options dialog box. You cannot preview the plot stamp any other way. This is not a "
       L"preview of the plot stamp contents."},
      {kUserFields, 20474, L"显示“用户定义的字段”对话框，从中可以添加、编辑或删除用\n户定义的字段。"},
      {kLoad, 20475, L"显示“打印戳记参数文件名”对话框（标准文件选择对话框），\n从中可以指定要使用的参数文件的位置。"},
      {kSaveAs, 20476, L"在新参数文件中保存当前打印戳记设置。"},
      {kAdvanced, 20477,
       L"显示“高级选项”对话框，从中可以设置打印戳记的位置，文字\n特征和单位。也可以创建日志文件并指定它的位置。"},
      {kPath, 20465, L"指定打印戳记参数文件的位置。"},
  };
  for (const auto& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, loadText(tip.textId, tip.text));
}

CString CKvPlotStampDlg::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

// Mouse messages go to the child controls, so the tooltip window sees them just by this relay. It
// comes before the base call, which may consume the message.
BOOL CKvPlotStampDlg::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd() && (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN ||
                                  msg->message == WM_LBUTTONUP || msg->message == WM_RBUTTONDOWN ||
                                  msg->message == WM_RBUTTONUP))
    m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

CString CKvPlotStampDlg::comboText(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

CString CKvPlotStampDlg::pathFieldFileName() const {
  CString path;
  m_path.GetWindowText(path);
  return fileNamePart(path);
}

// The shown choices go into the record first, because fillUserFieldCombos empties both lists and
// selects again by the names in the record. Without this, a choice made since the last fill would
// be lost.
void CKvPlotStampDlg::OnUserFields() {
  if (!m_mark) return;
  m_mark->m_userField1Name = comboText(kUserField1);
  m_mark->m_userField2Name = comboText(kUserField2);
  CKvPlotStampUserDefFieldDlg dialog(m_mark);
  if (dialog.DoModal() == IDOK) fillUserFieldCombos();
}

void CKvPlotStampDlg::OnAdvanced() {
  CKvPlotStampAdvanceDlg dialog;
  dialog.setRecord(m_mark);
  // Repaints without refilling the controls, so check boxes and choices not yet copied to the
  // record stay as the user left them.
  if (dialog.DoModal() == IDOK) Invalidate();
}

void CKvPlotStampDlg::OnLoad() {
  const CString filter = loadText(20459, L"打印戳记参数文件 (*.pss)|*.pss||");
  const CString title = loadText(20460, L"打印戳记参数文件名");
  const CString start = pathFieldFileName();
  CFileDialog dialog(TRUE, nullptr, start, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
  // The structure keeps just the pointer, so the title string has to live until DoModal returns.
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() != IDOK || !m_mark) return;
  // Read apart: a file that fails leaves the dialog's settings whole.
  CKvPlotstampMark loaded;
  // loadPssFile takes no argument and relies on the path set here.
  loaded.setPssFilePath(dialog.GetPathName());
  if (!loaded.loadPssFile()) {
    KvUiMessageBox(loadText(20461, L"文件错误!"), loadText(20462, L"严重"), MB_ICONSTOP);
    return;
  }
  *m_mark = loaded;
  // Replaces what the controls showed, including changes the user had not yet confirmed.
  fillFromRecord();
}

void CKvPlotStampDlg::OnSaveAs() {
  const CString filter = loadText(20459, L"打印戳记参数文件 (*.pss)|*.pss||");
  const CString title = loadText(20460, L"打印戳记参数文件名");
  const CString start = pathFieldFileName();
  // A new file is what Save As is for: it need not exist.
  CFileDialog dialog(FALSE, nullptr, start, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter, this);
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() != IDOK) return;
  if (!m_mark) {
    KvUiMessageBox(loadText(20463, L"内存分配失败!"), nullptr, 0);
    return;
  }
  // Nothing is written yet: this changes the path in the record and the field, and OnOK writes the
  // file.
  m_mark->setPssFilePath(dialog.GetPathName());
  m_path.showAccepted(m_mark->m_pssFilePath);
}

void CKvPlotStampDlg::OnOK() {
  if (!m_mark) {
    KvUiMessageBox(loadText(20458, L"分配内存失败!"), nullptr, 0);
    EndDialog(IDOK);
    return;
  }
  // Must run before the field is read below, for validation may replace a bare name with a path in
  // the application data folder.
  if (!m_path.validate()) return;
  for (const FlagBox& box : kFlagBoxes) m_mark->*box.flag = IsDlgButtonChecked(box.control) == BST_CHECKED ? 1 : 0;
  m_mark->m_userField1Name = comboText(kUserField1);
  m_mark->m_userField2Name = comboText(kUserField2);
  // The values are looked up by the names just stored, so the names have to be set first.
  m_mark->m_userField1Value = m_mark->GetUsrDefFieldValue(m_mark->m_userField1Name);
  m_mark->m_userField2Value = m_mark->GetUsrDefFieldValue(m_mark->m_userField2Name);

  CString path;
  m_path.GetWindowText(path);
  path = path.Left(259);
  // "plot" becomes "plot.pss", while "plot.txt" stays as it is.
  if (!stampPathHasExtension(path)) path += L".pss";
  // Tries the path before the record takes it. OPEN_ALWAYS leaves the content of an existing file
  // alone and creates a missing one; the last error then tells which happened, and must be read
  // before another call can change it.
  HANDLE file = CreateFileW(path.GetString(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  bool written = false;
  if (file != INVALID_HANDLE_VALUE) {
    // A file made here only to be written is not left behind empty.
    const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
    // The handle shares reading alone and would keep out a second writer, so it is closed before
    // the record is written.
    CloseHandle(file);
    m_mark->setPssFilePath(path);
    written = m_mark->writeToPssFile() != 0;
    if (!written && made) DeleteFileW(path.GetString());
  }
  // The dialog stays open for another path; the record already holds the values taken from the
  // controls.
  if (!written) {
    KvUiMessageBox(loadText(20430, L"错误：指定的路径或文件名无效。"), nullptr, 0);
    m_path.SetFocus();
    m_path.SetSel(0, -1);
    return;
  }
  EndDialog(IDOK);
}

void CKvPlotStampDlg::OnCancel() {
  // Closing moves the focus, and a path field still checking its text would then put up its
  // refusal message during Cancel.
  m_path.setValidation(false);
  CKvUiDialog::OnCancel();
}
