/*
 * Edits the advanced options of a plot stamp record, which must be set before the dialog runs;
 * without one it offers only tooltips and OK simply closes. Opening copies the record's lengths
 * for all three units into a table, and the three number fields show one row of it. Changing the
 * units stores the typed figures in the row being left and shows another. OK checks the fields,
 * then writes the controls and the table to the record.
 */
#include "PlotStampAdvanceDlg.h"

#include "../PrintdeskResources.h"
#include "PageSetupSupport.h"
#include "PlotStampSettings.h"

#include <host/HostFunctions.h>
#include <host/System.h>
#include <host/UnitConversion.h>

#include <mfc/DataExchange.h>
#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <win32/GdiFonts.h>

using pagesetup::loadText;

IMPLEMENT_DYNAMIC(CKvPlotStampAdvanceDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPlotStampAdvanceDlg, CKvUiDialog)
  ON_CBN_SELCHANGE(CKvPlotStampAdvanceDlg::kUnits, &CKvPlotStampAdvanceDlg::OnUnitsChanged)
  ON_BN_CLICKED(CKvPlotStampAdvanceDlg::kBrowse, &CKvPlotStampAdvanceDlg::OnBrowse)
END_MESSAGE_MAP()

CKvPlotStampAdvanceDlg::CKvPlotStampAdvanceDlg() : CKvUiDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()) {}

// Only attaches the controls to their members; values are moved by hand in OnInitDialog and OnOK.
// The members are usable once the base class's OnInitDialog has run.
void CKvPlotStampAdvanceDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kLocation, m_location);
  DDX_Control(pDX, kOrientation, m_orientation);
  DDX_Control(pDX, kFont, m_font);
  DDX_Control(pDX, kUnits, m_units);
  DDX_Control(pDX, kOffsetX, m_offsetX);
  DDX_Control(pDX, kOffsetY, m_offsetY);
  DDX_Control(pDX, kHeight, m_height);
  DDX_Control(pDX, kLogFile, m_logFile);
}

BOOL CKvPlotStampAdvanceDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  m_toolTip.Create(this, 1);
  m_toolTip.Activate(TRUE);
  // Done before the record is tested, so the tooltips exist even without one.
  addTooltips();
  if (!m_mark) return TRUE;
  fillFonts();
  // The position of an item is the value stored in the record, so the order of the texts must not
  // change: placement 2 is the third item, upper right.
  const struct {
    CComboBox* combo;
    std::initializer_list<std::pair<unsigned, const wchar_t*>> items;
    int selected;
    int fallback;  // the new record's value
  } kCombos[] = {
      {&m_location, {{20433, L"左下"}, {20434, L"左上"}, {20435, L"右上"}, {20436, L"右下"}}, m_mark->m_placement, 0},
      {&m_orientation, {{20437, L"垂直"}, {20438, L"水平"}}, m_mark->m_orientation, 1},
      {&m_units, {{20439, L"英寸"}, {20440, L"毫米"}, {20441, L"像素"}}, m_mark->m_units, 0},
  };
  for (const auto& entry : kCombos) {
    for (const auto& item : entry.items) entry.combo->AddString(loadText(item.first, item.second));
    // A damaged settings file's value shows the default: left unselected,
    // OK stored -1 for it.
    const bool known = entry.selected >= 0 && entry.selected < static_cast<int>(entry.items.size());
    // An orientation of 7, for instance, is outside the two items and selects 1, horizontal.
    entry.combo->SetCurSel(known ? entry.selected : entry.fallback);
  }
  CheckDlgButton(kUpsideDown, m_mark->m_inverted ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSingleLine, m_mark->m_oneRow ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kWriteLog, m_mark->m_createLog ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_mark->m_offsetFromPrintableArea ? kPrintableArea : kPaperBorder, BST_CHECKED);

  // Read back from the combo and not from the record, so a unit replaced by its fallback also
  // picks a valid row.
  m_shownUnits = m_units.GetCurSel();
  const double values[3][3] = {
      {m_mark->m_offsetXInch, m_mark->m_offsetYInch, m_mark->m_textHeightInch},
      {m_mark->m_offsetXMm, m_mark->m_offsetYMm, m_mark->m_textHeightMm},
      {m_mark->m_offsetXPixel, m_mark->m_offsetYPixel, m_mark->m_textHeightPixel},
  };
  // The fields work on this copy, so changing units back and forth does not touch the record's
  // lengths.
  for (int u = 0; u < 3; ++u)
    for (int v = 0; v < 3; ++v) m_values[u][v] = values[u][v];
  showUnitValues(m_shownUnits);

  if (m_mark->m_logFileName.IsEmpty()) m_mark->m_logFileName = L"plot.log";
  m_logFile.showAccepted(m_mark->m_logFileName);
  return TRUE;
}

// The host's fonts its filter passes, in its order; the record's face, else
// the icon-title font's, is selected.
void CKvPlotStampAdvanceDlg::fillFonts() {
  CJwFontList* fonts = CJwSystem::instance()->hostFunctions().fontList();
  // Without a font list the loop does not run and the combo stays empty.
  for (int i = 0; fonts && i < fonts->count(); ++i) {
    const CJwFontItem* item = fonts->itemAt(i);
    if (!item || !item->isUsable()) continue;
    m_font.AddString(item->faceName().c_str());
  }
  int found = m_font.FindString(-1, m_mark->m_font.lfFaceName);
  // An empty face counts as not found, whatever the search answered.
  if (found < 0 || !m_mark->m_font.lfFaceName[0]) {
    LOGFONTW iconTitle{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof iconTitle, &iconTitle, 0);
    found = m_font.FindString(-1, iconTitle.lfFaceName);
    if (found >= 0) {
      CString name;
      m_font.GetLBText(found, name);
      // The substitute's name goes into the record as well, so that record and selection agree.
      plotstamp::setFaceName(m_mark->m_font, name);
    }
  }
  // When neither face is listed nothing is selected, and OnOK then leaves the other font
  // attributes as they are.
  if (found >= 0) m_font.SetCurSel(found);
}

// Needs the tooltip window created and the controls attached. Each text is loaded by id with the
// literal as its fallback, and a control the template lacks is skipped.
void CKvPlotStampAdvanceDlg::addTooltips() {
  const struct {
    int control;
    unsigned textId;
    const wchar_t* text;
  } kTips[] = {
      {kLocation, 20442, L"指示放置打印戳记的位置。选择项目包括“左上”、“左\n下”（默认）、“右下”和“右上”。该位置是相对于页面上图\n形的图像方向而言的。"},
      {kOrientation, 20443, L"指示打印戳记相对于指定页面的旋转方向。对于每个位置来说，\n选项为“水平”和“垂直”（例如，“左上水平”和“左上垂\n直”）。"},
      {kFont, 20449, L"为打印戳记信息中使用的文字指定 TrueType 字体。"},
      {kUpsideDown, 20444, L"将打印戳记旋转成倒置。"},
      {kOffsetX, 20445, L"确定从图纸角或可打印区域角开始计算的 X 向偏移量，从哪一个\n角开始计算取决于指定的设置。如果指定“偏移相对于图纸边\n界”，则计算偏移量以使打印戳记信息适合设计图纸尺寸。如果\n偏移量使打印戳记信息超出了可打印区域，打印戳记文字将被切\n断。"},
      {kOffsetY, 20446, L"确定从图纸角或可打印区域角开始计算的 Y 向偏移量，从哪一个\n角开始计算取决于指定的设置。如果指定“偏移相对于图纸边\n界”，则计算偏移量以使打印戳记信息适合设计图纸尺寸。如果\n偏移量使打印戳记信息超出了可打印区域，打印戳记文字将被切\n断。"},
      {kPrintableArea, 20447, L"计算指定的相对图纸可打印区域角（不是图纸角）的偏移量。"},
      {kPaperBorder, 20448, L"计算指定的相对图纸角（不是图纸可打印区域角）的偏移量。"},
      {kUnits, 20452, L"指定用于测量 X 偏移、Y 偏移和高度的单位。可以将单位定义为英寸、毫米或。"},
      {kSingleLine, 20451, L"如果选定，则将打印戳记信息放置在单行文字中。打印戳记信息\n可以最多包括两行文字，但是指定的放置位置和偏移量必须适应\n文字换行和文字高度。如果打印戳记包含的文字长于可打印区\n域，则打印戳记文字将被切断。如果不选择此选项，则打印戳记\n文字将在第三个字段之后换行。"},
      {kWriteLog, 20453, L"将打印戳记信息写入日志文件。默认日志文件为 plot.log，它位\n于主应用程序文件夹中。可以指定其他文件名和路径。创建 \nplot.log 文件之后，随后打印的每个图形的打印戳记信息都将添\n加到该文件中。每个图形的打印戳记信息为一行文字。打印戳记\n日志文件可以放置在网络驱动器上并由多个用户共享。每个用户\n的打印戳记信息都被添加到 plot.log 文件中。"},
      {kLogFile, 20454, L"为创建的日志文件指定文件名。如果不想使用默认文件名 \nplot.log，请输入新文件名。"},
      {kBrowse, 20455, L"列出当前保存的打印戳记日志文件。可以选择用当前指定的打印\n戳记信息覆盖现有打印戳记日志文件，然后保存此文件。"},
      {kHeight, 20450, L"指定打印戳记信息应用的文字高度。 "},
  };
  for (const auto& tip : kTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, loadText(tip.textId, tip.text));
}

// Gives an empty text when the control does not exist or the tooltip window has not been created.
CString CKvPlotStampAdvanceDlg::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

// The tooltip learns of mouse movement and clicks only by this relay. It comes before the base
// class, which may consume the message, and the handle is tested because messages can arrive
// before the tooltip is created.
BOOL CKvPlotStampAdvanceDlg::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd() && (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN ||
                                  msg->message == WM_LBUTTONUP || msg->message == WM_RBUTTONDOWN ||
                                  msg->message == WM_RBUTTONUP))
    m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

// The columns are X offset, Y offset and height. An index outside the three units leaves the
// fields as they are.
void CKvPlotStampAdvanceDlg::showUnitValues(int units) {
  if (units < 0 || units > 2) return;
  m_offsetX.setValue(m_values[units][0]);
  m_offsetY.setValue(m_values[units][1]);
  m_height.setValue(m_values[units][2]);
}

// Example: with inches shown, 1 typed as X offset is stored in the inch row and 25.4 in the
// millimetre row, so choosing millimetres shows 25.4. Choosing pixels shows the pixel row
// unconverted.
void CKvPlotStampAdvanceDlg::OnUnitsChanged() {
  const int next = m_units.GetCurSel();
  if (next == m_shownUnits || next < 0) return;
  // What was typed counts, as the focus leaving the fields would take it.
  if (!m_offsetX.validate() || !m_offsetY.validate() || !m_height.validate()) {
    // The combo has already moved on, so it is set back to match the figures still shown.
    // SetCurSel sends no change notification, so this handler is not entered again.
    m_units.SetCurSel(m_shownUnits);
    return;
  }
  const double shown[3] = {m_offsetX.value(), m_offsetY.value(), m_height.value()};
  if (m_shownUnits >= 0 && m_shownUnits <= 2) {
    for (int v = 0; v < 3; ++v) {
      // An untouched figure is not converted again, so repeated switching does not pile up
      // rounding in the other unit's row.
      if (shown[v] == m_values[m_shownUnits][v]) continue;
      m_values[m_shownUnits][v] = shown[v];
      // Inches and millimetres describe the same lengths; pixels stand apart.
      if (m_shownUnits == 0) kvutCvUnit(shown[v], L"Inches", L"Millimeters", &m_values[1][v]);
      if (m_shownUnits == 1) kvutCvUnit(shown[v], L"Millimeters", L"Inches", &m_values[0][v]);
    }
  }
  showUnitValues(next);
  // Updated last, because the code above still needs the row being left.
  m_shownUnits = next;
}

void CKvPlotStampAdvanceDlg::OnBrowse() {
  const CString filter = loadText(20431, L"打印日志文件 (*.log)|*.log|所有文件(*.*)|*.*||");
  const CString title = loadText(20432, L"日志文件名");
  CString start;
  m_logFile.GetWindowText(start);
  // FALSE makes it a save dialog. The proposed name is cut to 259 characters to fit, with its
  // terminator, a MAX_PATH buffer.
  CFileDialog dialog(FALSE, nullptr, start.Left(259), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
  // Only the pointer is kept, so `title` has to live until DoModal returns.
  dialog.m_ofn.lpstrTitle = title;
  if (dialog.DoModal() != IDOK) return;
  m_logFile.showAccepted(dialog.GetPathName());
}

void CKvPlotStampAdvanceDlg::OnOK() {
  if (!m_mark) {
    EndDialog(IDOK);
    return;
  }
  // All checks come before the first write, so a rejected field keeps the dialog open with the
  // record not half updated.
  if (!m_offsetX.validate() || !m_offsetY.validate() || !m_height.validate() || !m_logFile.validate()) return;
  m_mark->m_orientation = m_orientation.GetCurSel();
  m_mark->m_placement = m_location.GetCurSel();
  m_mark->m_inverted = IsDlgButtonChecked(kUpsideDown) == BST_CHECKED ? 1 : 0;
  m_mark->m_oneRow = IsDlgButtonChecked(kSingleLine) == BST_CHECKED ? 1 : 0;
  m_mark->m_createLog = IsDlgButtonChecked(kWriteLog) == BST_CHECKED ? 1 : 0;
  m_mark->m_offsetFromPrintableArea = IsDlgButtonChecked(kPrintableArea) == BST_CHECKED ? 1 : 0;
  const int units = m_units.GetCurSel();
  m_mark->m_units = units;
  // The table holds the figures as of the last change of units, not what was typed since.
  m_mark->m_offsetXInch = m_values[0][0];
  m_mark->m_offsetYInch = m_values[0][1];
  m_mark->m_textHeightInch = m_values[0][2];
  m_mark->m_offsetXMm = m_values[1][0];
  m_mark->m_offsetYMm = m_values[1][1];
  m_mark->m_textHeightMm = m_values[1][2];
  m_mark->m_offsetXPixel = m_values[2][0];
  m_mark->m_offsetYPixel = m_values[2][1];
  m_mark->m_textHeightPixel = m_values[2][2];
  // Must come after the table is copied: the figures now in the fields belong to the selected unit
  // and would otherwise be overwritten by the table's older ones.
  plotstamp::setOffsets(*m_mark, units, m_offsetX.value(), m_offsetY.value());
  plotstamp::setHeight(*m_mark, units, m_height.value());

  CString face;
  m_font.GetWindowText(face);
  // A LOGFONT face holds 32 characters including the terminator, hence 31.
  plotstamp::setFaceName(m_mark->m_font, face.Left(31));
  // The host's list is read afresh by every lookup: found again by name.
  if (m_font.GetCurSel() >= 0)
    if (const CJwFontItem* item = plotstamp::findHostFont(face, false))
      plotstamp::copyFontAttributes(*item, m_mark->m_font);
  m_logFile.GetWindowText(m_mark->m_logFileName);
  EndDialog(IDOK);
}

void CKvPlotStampAdvanceDlg::OnCancel() {
  // Switched off before the dialog closes, so an unacceptable path need not be corrected in order
  // to cancel.
  m_logFile.setValidation(false);
  CKvUiDialog::OnCancel();
}
