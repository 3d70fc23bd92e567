// The page setup dialog's plot area, scale, offsets, plot styles, shading
// and options.
#include "PageSetupDlg.h"

#include "PageSetupSupport.h"
#include "../PrintdeskCommands.h"
#include "../PrintdeskResources.h"
#include "../plotstyle/NewPlotStyleWizard.h"
#include "../plotstyle/PlotStyleSupport.h"
#include "../plotstyle/PsMainDialog.h"
#include "PlotScaleOffset.h"
#include "PageSetupMgrDlg.h"
#include "PlotEngineCalls.h"
#include "PlotSettingsAccess.h"
#include "PlotWindowJig.h"

#include <printcore/devices/PaperRecords.h>
#include <printcore/engine/PaperSelection.h>
#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotstampMark.h>

#include <kitbase/utils/PlotStyleList.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbRenderSettings.h>
#include <win32/Files.h>

#include <cmath>
#include <cwchar>
#include <random>
#include <string>

using namespace pagesetup;

// ---- plot area ----

void CKvPageSetupDlg::fillPlotAreaList() {
  // The row texts are localized and the row order differs from case to case, so each row carries
  // its plot type as item data. Code that needs the type must read the item data, not the row
  // number.
  m_plotAreaCombo.ResetContent();
  auto add = [&](unsigned id, const wchar_t* text, int type) {
    m_plotAreaCombo.SetItemData(m_plotAreaCombo.AddString(loadText(id, text)), static_cast<DWORD_PTR>(type));
  };
  const bool extents = drawingHasExtents();
  const bool views = !matchingViews().empty();
  if (m_mode == 1) {
    add(20671, L"布局", OdDbPlotSettings::kLayout);
    // Added without asking whether the drawing has extents, because extents is the fallback type
    // in this mode and needs its row.
    add(20670, L"范围", OdDbPlotSettings::kExtents);
  } else if (PlotUtility::currentLayoutModeltype()) {
    add(20668, L"窗口", OdDbPlotSettings::kWindow);
    if (extents) add(20670, L"范围", OdDbPlotSettings::kExtents);
    if (views) add(20672, L"视图", OdDbPlotSettings::kView);
    add(20669, L"图形界限", OdDbPlotSettings::kLimits);
    add(20667, L"显示", OdDbPlotSettings::kDisplay);
  } else {
    add(20671, L"布局", OdDbPlotSettings::kLayout);
    add(20668, L"窗口", OdDbPlotSettings::kWindow);
    if (extents) add(20670, L"范围", OdDbPlotSettings::kExtents);
    if (views) add(20672, L"视图", OdDbPlotSettings::kView);
    add(20667, L"显示", OdDbPlotSettings::kDisplay);
  }
  int selected = -1, fallback = 0;
  const int fallbackType = m_mode == 1 ? OdDbPlotSettings::kExtents : OdDbPlotSettings::kDisplay;
  for (int row = 0; row < m_plotAreaCombo.GetCount(); ++row) {
    const int type = static_cast<int>(m_plotAreaCombo.GetItemData(row));
    if (type == m_working.plotType && selected < 0) selected = row;
    if (type == fallbackType) fallback = row;
  }
  // A stored type that has no row here, such as a view when no view matches, is replaced in the
  // working copy too, so that list and settings agree. Mode 1 falls back to extents, the other
  // modes to display.
  if (selected < 0) {
    selected = fallback;
    m_working.plotType = static_cast<int>(m_plotAreaCombo.GetItemData(selected));
  }
  m_plotAreaCombo.SetCurSel(selected);
  if (m_working.plotType == OdDbPlotSettings::kWindow) {
    // An empty or reversed window gets a tiny width or height, so that later scale calculations
    // have a positive size to work with: 5 to 3 becomes 5 to 5.0000000001.
    if (m_working.windowXmax - m_working.windowXmin < 1e-10) m_working.windowXmax = m_working.windowXmin + 1e-10;
    if (m_working.windowYmax - m_working.windowYmin < 1e-10) m_working.windowYmax = m_working.windowYmin + 1e-10;
  }
}

void CKvPageSetupDlg::fillViewList() {
  m_viewCombo.ResetContent();
  if (m_mode != 0) return;
  for (const OdString& name : matchingViews()) m_viewCombo.AddString(name.c_str());
  // FindStringExact gives -1 for a stored view that is not listed, and SetCurSel(-1) then leaves
  // no row selected. OnPlotAreaSelected takes the first view in that case.
  m_viewCombo.SetCurSel(m_viewCombo.FindStringExact(-1, m_working.viewName.c_str()));
}

// Takes the chosen plot area into the working copy. What the new type needs, a view name or a
// window, is settled first; the type is stored after that, so a failed window pick leaves the old
// type in force.
void CKvPageSetupDlg::OnPlotAreaSelected() {
  const int row = m_plotAreaCombo.GetCurSel();
  if (row < 0) return;
  const int type = static_cast<int>(m_plotAreaCombo.GetItemData(row));
  if (type == m_working.plotType) return;
  int bits = 0;
  if (type == OdDbPlotSettings::kView) {
    if (m_viewCombo.GetCurSel() < 0 && m_viewCombo.GetCount() > 0) m_viewCombo.SetCurSel(0);
    CString view;
    if (m_viewCombo.GetCurSel() >= 0) m_viewCombo.GetLBText(m_viewCombo.GetCurSel(), view);
    if (!view.IsEmpty()) m_working.viewName = view.GetString();
  }
  // A window with no width or no height cannot be plotted, so choosing the window type sends the
  // user to the drawing to pick one. An existing window is kept without asking.
  if (type == OdDbPlotSettings::kWindow && (std::fabs(m_working.windowXmax - m_working.windowXmin) < 1e-10 ||
                                            std::fabs(m_working.windowYmax - m_working.windowYmin) < 1e-10)) {
    if (pickPlotWindow() != RTNORM) {
      // Without a usable pick the old type still holds, and the list goes back to the row whose
      // item data matches it.
      for (int i = 0; i < m_plotAreaCombo.GetCount(); ++i)
        if (static_cast<int>(m_plotAreaCombo.GetItemData(i)) == m_working.plotType) m_plotAreaCombo.SetCurSel(i);
      return;
    }
  }
  m_working.plotType = type;
  // The layout area is combined with neither fit to paper nor centring. Fit gives way to a custom
  // 1:1 scale and centring to a zero origin, and the extra bits make refreshControls cover those
  // groups as well as what the recalculation reports.
  if (type == OdDbPlotSettings::kLayout) {
    if (fitsToPaper(m_working)) {
      m_working.useStandardScale = 0;
      m_working.customScaleNumerator = m_working.customScaleDenominator = 1.0;
      bits |= kChangeScale;
    }
    if (m_working.plotCentered) {
      m_working.plotCentered = 0;
      m_working.plotOriginX = m_working.plotOriginY = 0.0;
      bits |= kChangeOffsets;
    }
  }
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePlotArea) | bits);
  noteChange(kChangePlotArea);
}

void CKvPageSetupDlg::OnViewSelected() {
  const int row = m_viewCombo.GetCurSel();
  if (row < 0) return;
  CString view;
  m_viewCombo.GetLBText(row, view);
  m_working.viewName = view.GetString();
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePlotArea));
  noteChange(kChangePlotArea);
}

// pickPlotWindow stores the window and refreshes the controls itself, so only the change is noted
// here, and only for a window that was accepted.
void CKvPageSetupDlg::OnWindowClicked() {
  if (pickPlotWindow() == RTNORM) noteChange(kChangePlotArea);
}

// Lets the user pick two corners in the drawing. Each way out ends the editor command begun here,
// by CompleteEditorCommand or CancelEditorCommand. RTNORM means the window is stored; RTCAN
// (cancelled, dialog ended) and RTERROR (window too small) leave the working copy unchanged.
int CKvPageSetupDlg::pickPlotWindow() {
  BeginEditorCommand();
  kvutPrintf(L"%s", loadText(20678, L"\n指定打印窗口").GetString());
  kvedInitGet(1, nullptr);
  CPlotJig jig;
  OdGePoint3d oldMin, oldMax;
  const OdGePoint3d displayMin(m_working.windowXmin, m_working.windowYmin, 0.0);
  const OdGePoint3d displayMax(m_working.windowXmax, m_working.windowYmax, 0.0);
  short tileMode = 0;
  // The previous window is handed to the jig only when TILEMODE is 1 and both of its corners
  // convert from display to world coordinates; otherwise the pick starts without it.
  if (jwutads::getVar(L"TILEMODE", tileMode, true) == RTNORM && tileMode == 1 &&
      plotWindowToWorld(displayMin, oldMin) && plotWindowToWorld(displayMax, oldMax))
    displayAlignedWindowCorners(oldMin, oldMax, jig.windowEntity()->fill);
  KvEdJig::DragStatus status = KvEdJig::kNormal;
  // Repeats until both corners are picked or the user cancels. Any other status, from either drag,
  // prints the message and starts over at the first corner with cornersPicked back at 0.
  for (;;) {
    jig.setSpecialCursorType(KvEdJig::kCrosshair);
    jig.setDispPrompt(L"%s", loadText(20679, L"\n指定第一个角点: ").GetString());
    jig.cornersPicked = 0;
    status = jig.drag();
    if (status == KvEdJig::kNormal) {
      jig.cornersPicked = 1;
      jig.setSpecialCursorType(KvEdJig::kRubberBand);
      jig.setDispPrompt(L"%s", loadText(20680, L"指定对角点: ").GetString());
      status = jig.drag();
    }
    if (status == KvEdJig::kNormal || status == KvEdJig::kCancel) break;
    kvutPrintf(L"%s", loadText(206878, L"Invalid window specification.\n").GetString());
  }
  if (status == KvEdJig::kCancel) {
    // Escape: the editor command is cancelled and the page setup manager
    // that opened this dialog ends, else this dialog.
    CancelEditorCommand();
    if (auto* manager = dynamic_cast<CKvPageSetupMgrDlg*>(m_pParentWnd))
      manager->EndDialog(IDCANCEL);
    else
      EndDialog(IDCANCEL);
    return RTCAN;
  }
  OdGePoint3d first, second;
  // The window is stored in display coordinates. When either corner cannot be converted both are
  // taken as picked, so that one window never mixes two coordinate systems.
  if (!plotWindowToDisplay(jig.firstCorner, first) || !plotWindowToDisplay(jig.secondCorner, second)) {
    first = jig.firstCorner;
    second = jig.secondCorner;
  }
  // The corners may come in any order: (8, 2) followed by (3, 6) gives x from 3 to 8 and y from 2
  // to 6.
  const double xMin = std::fmin(first.x, second.x), xMax = std::fmax(first.x, second.x);
  const double yMin = std::fmin(first.y, second.y), yMax = std::fmax(first.y, second.y);
  // Tested before anything is stored, so a refused window leaves the previous one in place.
  if (xMax - xMin < 1e-10 || yMax - yMin < 1e-10) {
    kvutPrintf(L"%s\n", loadText(20612, L"\n窗口太小*无效*").GetString());
    CompleteEditorCommand(TRUE);
    return RTERROR;
  }
  m_working.windowXmin = xMin;
  m_working.windowYmin = yMin;
  m_working.windowXmax = xMax;
  m_working.windowYmax = yMax;
  // The corners are also kept as the jig gave them, neither converted nor sorted: the first pick
  // goes to the LowerLeft fields wherever it lies relative to the second.
  m_working.windowLowerLeftX = jig.firstCorner.x;
  m_working.windowLowerLeftY = jig.firstCorner.y;
  m_working.windowLowerLeftZ = jig.firstCorner.z;
  m_working.windowUpperRightX = jig.secondCorner.x;
  m_working.windowUpperRightY = jig.secondCorner.y;
  m_working.windowUpperRightZ = jig.secondCorner.z;
  CompleteEditorCommand(TRUE);
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePlotArea));
  return RTNORM;
}

// ---- scale and offsets ----

void CKvPageSetupDlg::fillScaleList() {
  m_scaleCombo.ResetContent();
  // The rows must keep the order of m_scales, because OnScaleSelected passes the row number on as
  // the scale type.
  for (unsigned i = 0; i < m_scales.length(); ++i) m_scaleCombo.AddString(m_scales[i].name);
  m_scaleCombo.SetCurSel(0);
}

void CKvPageSetupDlg::OnScaleSelected() {
  const int row = m_scaleCombo.GetCurSel();
  if (row < 0) return;
  // Row 0 brings no scale of its own: numerator and denominator stay as they are and only the
  // recalculation runs.
  if (row > 0) {
    double paper = 1.0, drawing = 1.0;
    PlotUtility::stdScaleType2Double(paper, drawing, row, m_scales);
    m_working.customScaleNumerator = paper;
    m_working.customScaleDenominator = drawing;
    // One paper unit to 50 drawing units gives 1 / 50 = 0.02. A zero drawing side would divide by
    // zero, so 1.0 is stored for it.
    m_working.stdScale = drawing != 0 ? paper / drawing : 1.0;
  }
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale) | kChangeScale);
  // Selected again after the refresh, so that the combo shows the row the user chose whatever the
  // refresh selected.
  if (row > 0) m_scaleCombo.SetCurSel(row);
  noteChange(kChangeScale);
}

void CKvPageSetupDlg::OnFitClicked() {
  m_working.useStandardScale = IsDlgButtonChecked(kFit) == BST_CHECKED ? 1 : 0;
  // The type goes to 0 whichever way the box turns, so no listed scale stays behind;
  // useStandardScale alone then tells fit to paper (1) from a custom scale (0).
  m_working.stdScaleType = 0;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale));
  noteChange(kChangeFit);
}

void CKvPageSetupDlg::OnCentreClicked() {
  m_working.plotCentered = IsDlgButtonChecked(kCentre) == BST_CHECKED ? 1 : 0;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeCentring));
  noteChange(kChangeCentring);
}

// Changes neither the scale nor the offsets, so nothing is recalculated or refreshed.
void CKvPageSetupDlg::OnScaleLineweightsClicked() {
  m_working.scaleLineweights = IsDlgButtonChecked(kScaleLineweights) == BST_CHECKED ? 1 : 0;
  noteChange(kChangeScale);
}

void CKvPageSetupDlg::showText(int id, const CString& text) { SetDlgItemText(id, text); }

// Reads a number from an edit into value, which keeps its old content on failure. With report set,
// a failure also shows a message and then returns the focus to the edit with its text selected,
// ready to be typed over.
bool CKvPageSetupDlg::readEdit(int id, bool positive, double& value, bool report) {
  CString text;
  GetDlgItemText(id, text);
  double read = 0.0;
  // A successful conversion is not enough: infinities and NaN are refused, and a positive edit
  // refuses 0 and below as well. takeCustomScale divides by the denominator, so a typed zero must
  // not get through.
  const bool ok = kvdbDisToF(text, positive ? -1 : 2, &read) == RTNORM && std::isfinite(read) && (!positive || read > 0);
  if (ok) {
    value = read;
    return true;
  }
  if (report) {
    if (positive)
      KvUiMessageBox(loadText(20676, L"请输入正实数或分数。"), nullptr, MB_ICONEXCLAMATION);
    else
      KvUiMessageBox(loadText(20677, L"请输入实数或分数。"), nullptr, MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(id)) {
      edit->SetFocus();
      edit->SendMessage(EM_SETSEL, 0, -1);
    }
  }
  return false;
}

// Returns true only when the text differs from what was last shown and reads as a number. Without
// the comparison, merely passing the focus through would replace the stored value by its rounded
// display: a stored 1/3 shown as 0.3333 would become 0.3333.
bool CKvPageSetupDlg::editedValue(int id, const CString& shown, bool positive, double& value) {
  CString text;
  GetDlgItemText(id, text);
  if (!canValidateEdits() || text == shown) return false;
  return readEdit(id, positive, value, true);
}

// Runs after either side of the scale was typed and stored. Clearing both fields turns off fit to
// paper and any listed scale, and the factor follows from the two sides: 1 and 4 give 0.25.
void CKvPageSetupDlg::takeCustomScale() {
  m_working.useStandardScale = m_working.stdScaleType = 0;
  m_working.stdScale = m_working.customScaleNumerator / m_working.customScaleDenominator;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale) | kChangeScale);
  noteChange(kChangeScale);
}

void CKvPageSetupDlg::OnNumeratorKillFocus() {
  double value = 0.0;
  // editedValue has already told the user about unreadable text, so a false result needs nothing
  // more here.
  if (!editedValue(kNumerator, m_shownNumerator, true, value)) return;
  m_working.customScaleNumerator = value;
  takeCustomScale();
}

void CKvPageSetupDlg::OnDenominatorKillFocus() {
  double value = 0.0;
  if (!editedValue(kDenominator, m_shownDenominator, true, value)) return;
  m_working.customScaleDenominator = value;
  takeCustomScale();
}

void CKvPageSetupDlg::takeOffset(bool xEdit, double value) {
  // The origin is kept in millimetres. With paperUnits 0 the typed value is in inches, so 2
  // becomes 50.8; for other units it is taken as typed.
  value *= m_working.paperUnits == 0 ? 25.4 : 1.0;
  const bool turned = m_working.plotRotation == 1 || m_working.plotRotation == 3;
  // With PLOTOFFSET 1 the typed offset counts from the paper's edge while the origin counts from
  // the margin, so the margin comes off: 10 mm typed for the origin's X with a left margin of 4
  // stores 6.
  const bool fromEdge = pageSetupVariable(L"PLOTOFFSET", 0) == 1;
  // On a turned plot the X edit holds the origin's Y and the Y edit its X.
  if (xEdit != turned)
    m_working.plotOriginX = value - (fromEdge ? m_working.leftMargin : 0.0);
  else
    m_working.plotOriginY = value - (fromEdge ? m_working.topMargin : 0.0);
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeOffsets));
  noteChange(kChangeOffsets);
}

void CKvPageSetupDlg::OnOffsetXKillFocus() {
  double value = 0.0;
  if (editedValue(kOffsetX, m_shownOffsetX, false, value)) takeOffset(true, value);
}

void CKvPageSetupDlg::OnOffsetYKillFocus() {
  double value = 0.0;
  if (editedValue(kOffsetY, m_shownOffsetY, false, value)) takeOffset(false, value);
}

// ---- plot styles, quality and options ----

void CKvPageSetupDlg::fillQualityList() {
  m_qualityCombo.ResetContent();
  if (m_mode != 0) {
    m_qualityCombo.EnableWindow(FALSE);
    return;
  }
  // The position in this table is the level kept in shadePlotResLevel, and updateQualityControls
  // uses the same number to index its DPI values. The order must therefore stay as it is, with the
  // custom level at 5.
  static const struct {
    unsigned id;
    const wchar_t* text;
  } kLevels[] = {{20661, L"草稿"}, {20662, L"预览"}, {20663, L"常规"},
                 {20664, L"演示"}, {20665, L"最高"}, {20666, L"自定义"}};
  for (int level = 0; level < 6; ++level)
    m_qualityCombo.SetItemData(m_qualityCombo.AddString(loadText(kLevels[level].id, kLevels[level].text)),
                               static_cast<DWORD_PTR>(level));
}

void CKvPageSetupDlg::OnQualitySelected() {
  const int row = m_qualityCombo.GetCurSel();
  if (row < 0) return;
  m_working.shadePlotResLevel = static_cast<int>(m_qualityCombo.GetItemData(row));
  // The DPI edit depends on the level, so it is brought up to date after the new level is stored.
  updateQualityControls();
  noteChange(kChangeOtherSettings);
}

namespace {

// The visual styles of shade rows 4 to 7.
const wchar_t* const kShadeStyles[] = {L"Hidden", L"Realistic", L"Shaded", L"Shaded with edges"};

}  // namespace

void CKvPageSetupDlg::fillShadeList() {
  m_shadeCombo.ResetContent();
  if (m_mode != 0) {
    m_shadeCombo.EnableWindow(FALSE);
    if (CWnd* label = GetDlgItem(kShadeLabel)) label->EnableWindow(FALSE);
    if (CWnd* label = GetDlgItem(kQualityLabel)) label->EnableWindow(FALSE);
    m_qualityCombo.EnableWindow(FALSE);
    return;
  }
  // Row positions carry meaning: rows 0 to 2 are stored as shadePlot itself, row 3 is the
  // separator, and rows 4 to 7 stand for kShadeStyles at row - 4. Id 0 marks the separator, whose
  // text is not loaded from the resources.
  const struct {
    unsigned id;
    const wchar_t* text;
  } kRows[] = {{20648, L"按显示"}, {20649, L"传统线框"}, {20650, L"传统隐藏"}, {0, CKvTableStyleDDYCombox::kSeparator},
               {20651, L"隐藏"},   {20652, L"真实"},     {20653, L"着色"},     {20654, L"带边缘着色"}};
  for (const auto& row : kRows)
    m_shadeCombo.AddString(row.id ? loadText(row.id, row.text) : CString(row.text));
  showShadePlot();
}

// Selects the row for the stored shading: 0 to 2 directly, 4 through the name of its visual style.
// A value without a row, such as 5 or a style of another name, shows as row 0 while the working
// copy keeps it.
void CKvPageSetupDlg::showShadePlot() {
  int row = 0;
  const int shade = m_working.shadePlot;
  if (shade >= 0 && shade <= 2) {
    row = shade;
  } else if (shade == 4) {
    OdDbObjectPtr object;
    if (!m_working.shadePlotId.isNull() && m_working.shadePlotId.openObject(object) == eOk) {
      OdDbVisualStylePtr style = OdDbVisualStyle::cast(object.get());
      OdDbDatabase* database = targetDatabase();
      OdDbObjectPtr dictionaryObject;
      OdString name;
      if (database && database->getVisualStyleDictionaryId().openObject(dictionaryObject) == eOk) {
        OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryObject.get());
        // The style is recognised by its key in the drawing's dictionary, the same key
        // OnShadeSelected files it under. Realistic is entry 1 of kShadeStyles and so gives row 5.
        if (!dictionary.isNull()) name = dictionary->nameAt(m_working.shadePlotId);
      }
      for (int i = 0; i < 4; ++i)
        if (name == OdString(kShadeStyles[i])) row = 4 + i;
    } else {
      // A style that cannot be opened leaves both m_shadeRow and the selection as they were.
      kvutPrintf(L"%s", loadText(207981, L"can not find visualstyle \n").GetString());
      return;
    }
  }
  // m_shadeRow holds the last accepted row. OnShadeSelected returns to it from the separator, and
  // updateQualityControls reads it instead of asking the combo, so it must be set before that
  // call.
  m_shadeRow = row;
  m_shadeCombo.SetCurSel(row);
}

// Stores the chosen shading. Rows 4 to 7 need a visual style in the drawing, which is created when
// its name is not in the dictionary, so a choice here can write to the drawing while the dialog is
// still open.
void CKvPageSetupDlg::OnShadeSelected() {
  const int row = m_shadeCombo.GetCurSel();
  if (row < 0) return;
  // The separator is no choice: the selection stays where it was.
  if (m_shadeCombo.isSeparator(row)) {
    m_shadeCombo.SetCurSel(m_shadeRow);
    return;
  }
  if (row <= 2) {
    m_working.shadePlot = row;
  } else {
    OdDbDatabase* database = targetDatabase();
    if (!database) return;
    const OdString name = kShadeStyles[row - 4];
    OdDbObjectPtr object;
    // Opened for writing because a missing style is added below.
    if (database->getVisualStyleDictionaryId(true).openObject(object, OdDb::kForWrite) != eOk) return;
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    if (dictionary.isNull()) return;
    OdDbObjectId styleId;
    if (dictionary->getAt(name, styleId) != eOk || styleId.isNull()) {
      OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
      style->setDescription(name);
      styleId = dictionary->setAt(name, style.get());
      if (styleId.isNull()) return;
    }
    // Set only once the style has a valid id, so each early return above leaves the stored shading
    // as it was.
    m_working.shadePlot = 4;
    m_working.shadePlotId = styleId;
  }
  m_shadeRow = row;
  updateQualityControls();
  noteChange(kChangeOtherSettings);
}

namespace {

// A new key in text form, as the host's GUID text reads: "{8-4-4-4-12}"
// hexadecimal digits, a random (version 4) one.
OdString newKeyText() {
  // Static, so that it is seeded once and successive keys continue one random sequence.
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<unsigned> digit(0, 15);
  const wchar_t* hex = L"0123456789ABCDEF";
  std::wstring text = L"{";
  for (int i = 0; i < 32; ++i) {
    // Dashes go in before digits 8, 12, 16 and 20, counted from 0, which yields the 8-4-4-4-12
    // grouping.
    if (i == 8 || i == 12 || i == 16 || i == 20) text += L'-';
    unsigned value = digit(generator);
    // Digit 12 is the version and is fixed at 4. Digit 16 carries the variant in its two high
    // bits, so it comes out as 8, 9, A or B: a drawn 7 gives 8 | 3 = 11, which is B.
    if (i == 12) value = 4;
    if (i == 16) value = 8 | (value & 3);
    text += hex[value];
  }
  return OdString((text + L"}").c_str());
}

}  // namespace

// Sees to it that the drawing holds render settings named after the quality level, so level 2
// looks for MEDIUM, and creates the dictionary for them when there is none. The custom level 5 has
// no preset; it does nothing, like a null database.
void ensureRenderPresetSettings(OdDbDatabase* database, int quality) {
  static const wchar_t* const kPresets[] = {L"DRAFT", L"LOW", L"MEDIUM", L"PRESENTATION", L"HIGH"};
  if (!database || quality < 0 || quality > 4) return;
  const OdString preset = kPresets[quality];
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite);
  if (named.isNull()) return;
  OdDbObjectId settingsId = named->getAt(L"ACAD_RENDER_PLOT_SETTINGS");
  if (settingsId.isNull()) {
    OdDbDictionaryPtr made = OdDbDictionary::createObject();
    settingsId = named->setAt(L"ACAD_RENDER_PLOT_SETTINGS", made);
  }
  // Let go as soon as the id is known, so that the named objects dictionary is not held open for
  // writing during the search.
  named.release();
  OdDbDictionaryPtr settings = OdDbDictionary::cast(settingsId.openObject(OdDb::kForWrite).get());
  if (settings.isNull()) return;
  // Settings are matched by the object's own name and not by their key, because the keys made here
  // are random texts from newKeyText that say nothing about the preset.
  for (OdDbDictionaryIteratorPtr it = settings->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->objectId().openObject(OdDb::kForRead);
    // The raw pointer stays usable after the temporary from cast is gone because entry keeps the
    // object open; it is null for an entry of another class.
    const OdDbMentalRayRenderSettings* found = OdDbMentalRayRenderSettings::cast(entry.get()).get();
    if (found && found->name() == preset) return;
  }
  OdDbMentalRayRenderSettingsPtr made = OdDbMentalRayRenderSettings::createObject();
  made->setName(preset);
  settings->setAt(newKeyText(), made);
}

// The resolution that the quality levels and the custom DPI limit are worked out from. Windows
// uses negative dmPrintQuality values for its predefined qualities, such as -4 for high, which are
// not DPI figures, so they give 300 just as a missing device does.
int CKvPageSetupDlg::maximumDpi() const {
  const DEVMODEW* devmode = m_configuration.getDevmode();
  if (noneSelected() || !devmode) return 300;
  return devmode->dmPrintQuality >= 0 ? devmode->dmPrintQuality : 300;
}

// Brings the quality list, the DPI edit and the hide option into line with m_shadeRow, the stored
// level and the device. It must run after any of these changes, and does nothing before the window
// exists.
void CKvPageSetupDlg::updateQualityControls() {
  if (m_mode != 0 || !m_hWnd) return;
  auto enable = [&](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
  };
  // Rows 1 and 2 are the legacy wireframe and hidden shadings, for which quality does not apply.
  // The list is disabled and shows no selection, but the stored level is kept and comes back with
  // another shading.
  const bool legacy = m_shadeRow == 1 || m_shadeRow == 2;
  const int quality = m_working.shadePlotResLevel;
  enable(kQualityLabel, !legacy);
  enable(kQuality, !legacy);
  if (legacy) {
    m_qualityCombo.SetCurSel(-1);
  } else {
    for (int row = 0; row < m_qualityCombo.GetCount(); ++row)
      if (static_cast<int>(m_qualityCombo.GetItemData(row)) == quality) m_qualityCombo.SetCurSel(row);
    // A render preset's quality names the render settings plots take.
    if (m_working.shadePlot == 5) ensureRenderPresetSettings(targetDatabase(), quality);
  }
  // The DPI can be typed only for the custom level 5, and only with a device chosen, since the
  // upper limit comes from the device.
  const bool custom = !legacy && !noneSelected() && quality == 5;
  enable(kDpiLabel, custom);
  enable(kCustomDpi, custom);
  if (legacy || noneSelected()) {
    SetDlgItemText(kCustomDpi, L"");
  } else {
    const int maximum = maximumDpi();
    // Indexed by the quality level: with a maximum of 600 the levels 0 to 4 show 0, 150, 300, 600
    // and 600, and level 5 shows the user's own value. The range test below keeps other levels
    // from reading outside the table.
    const int shown[] = {0, maximum / 4, maximum / 2, maximum, maximum, m_working.shadePlotCustomDpi};
    CString text;
    text.Format(L"%d", quality >= 0 && quality <= 5 ? shown[quality] : 0);
    SetDlgItemText(kCustomDpi, text);
  }
  // Here the hide option follows the shading: only row 2, legacy hidden, sets it. OnOptionClicked
  // does not read the box in this case, so the value set here is not overwritten there.
  if (m_working.modelType != 0) {
    m_working.plotHidden = m_shadeRow == 2 ? 1 : 0;
    CheckDlgButton(kHidePaperSpace, m_working.plotHidden ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CKvPageSetupDlg::OnCustomDpiKillFocus() {
  if (!canValidateEdits()) return;
  CString text;
  GetDlgItemText(kCustomDpi, text);
  double read = 0.0;
  const int maximum = maximumDpi();
  // Both ends are allowed: with a maximum of 600, 100 and 600 pass while 99 and 601 are refused.
  const bool ok = kvdbDisToF(text, 2, &read) == RTNORM && std::isfinite(read) && read >= 100 && read <= maximum;
  if (!ok) {
    CString message;
    message.Format(loadText(20681, L"请输入 100 到 %d 之间的 DPI 值。"), maximum);
    KvUiMessageBox(message, nullptr, MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(kCustomDpi)) {
      edit->SetFocus();
      edit->SendMessage(EM_SETSEL, 0, -1);
    }
    return;
  }
  // The cast drops a fraction, so 150.7 is stored as 150, and the edit is rewritten to show what
  // was stored. The maximum is either 300 or a 16-bit DEVMODE field, so the value fits.
  m_working.shadePlotCustomDpi = static_cast<int16_t>(read);
  text.Format(L"%d", static_cast<int>(m_working.shadePlotCustomDpi));
  SetDlgItemText(kCustomDpi, text);
  noteChange(kChangeOtherSettings);
}

// Rebuilds the list of plot style tables. The item data tells the rows apart, and
// OnStyleTableSelected branches on it: 0 is no table, a positive number a listed file, -1 new, -2
// the stored table that was not found, -3 open.
void CKvPageSetupDlg::fillStyleTableList() {
  m_styleTableCombo.ResetContent();
  m_missingStyleTable.Empty();
  short styleMode = 0;
  if (jwutads::getVar(L"PSTYLEMODE", styleMode, true) != RTNORM) return;
  // A nonzero PSTYLEMODE means colour-dependent styles in .ctb files, 0 means named styles in .stb
  // files. Files ending in .pcp are listed in both modes.
  const CString extension = styleMode != 0 ? L".ctb" : L".stb";
  m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(loadText(20604, L"无")), 0);
  CStringArray tables;
  kvSearchPlotStyleList(tables, 1);
  int position = 0;
  for (int i = 0; i < tables.GetSize(); ++i) {
    const CString name = tables[i].Mid(tables[i].ReverseFind(L'\\') + 1);
    const CString tail = name.Right(4);
    if (tail.CompareNoCase(extension) != 0 && tail.CompareNoCase(L".pcp") != 0) continue;
    m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(name), static_cast<DWORD_PTR>(++position));
  }
  CString wanted = m_working.plotStyleTableName.c_str();
  // The stored name is looked up as it stands, then without its folder. If neither is listed, a
  // marked row is added; its text is no longer the real name, so the name itself is kept in
  // m_missingStyleTable for when that row is chosen.
  if (!wanted.IsEmpty() && m_styleTableCombo.FindStringExact(0, wanted) < 0) {
    wanted = wanted.Mid(wanted.ReverseFind(L'\\') + 1);
    if (!wanted.IsEmpty() && m_styleTableCombo.FindStringExact(0, wanted) < 0) {
      m_missingStyleTable = m_working.plotStyleTableName.c_str();
      const int row = m_styleTableCombo.AddString(wanted + loadText(20607, L"(丢失)"));
      m_styleTableCombo.SetItemData(row, static_cast<DWORD_PTR>(-2));
    }
  }
  m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(loadText(206872, L"新建...")), static_cast<DWORD_PTR>(-1));
  m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(loadText(206873, L"Open...")), static_cast<DWORD_PTR>(-3));
}

void CKvPageSetupDlg::OnStyleTableSelected() {
  const int row = m_styleTableCombo.GetCurSel();
  if (row < 0) return;
  const auto data = static_cast<intptr_t>(m_styleTableCombo.GetItemData(row));
  CString name;
  // Writes to the layouts in the drawing itself and not to the working copy, so the change is made
  // at once. A layout that cannot be opened is passed over and the others still get the table.
  const auto assignToAllLayouts = [this](const CString& table) {
    OdDbDatabase* database = targetDatabase();
    OdDbObjectIdArray layouts;
    if (!database || PlotUtility::getLayOutIDfrommodeltype(database, true, layouts) != eOk ||
        PlotUtility::getLayOutIDfrommodeltype(database, false, layouts) != eOk)
      return;
    OdDbPlotSettingsValidatorDirect direct;
    for (const OdDbObjectId& id : layouts) {
      OdDbPlotSettingsPtr settings;
      if (openPlotSettings(settings, id, OdDb::kForWrite) != eOk) continue;
      settings->setPlotPlotStyles(true);
      direct.setCurrentStyleSheet(settings.get(), OdString(table.GetString()));
    }
  };
  if (data == -1) {
    OdArray<OdString> folders;
    CString folder;
    if (PlotUtility::getenv(L"PrinterStyleSheetDir", folders) == RTNORM && !folders.isEmpty())
      folder = folders[0].c_str();
    else
      folder = PlotUtility::GetAppDataPath(0) + L"/PrintStyles/";
    name = m_working.plotStyleTableName.c_str();
    if (!showNewPlotStyleWizard(name, folder)) {
      // Nothing is stored after a cancelled wizard; only the controls are refreshed, since the
      // combo still stands on the row for a new table.
      refreshControls(kChangeOtherSettings);
      return;
    }
    // Read again so that the table just made gets a row. A new table goes to the layouts without
    // the question that a listed one brings up below.
    fillStyleTableList();
    assignToAllLayouts(name);
  } else if (data == -3) {
    name = openPlotConfigurationParameters();
    // Empty when the user cancelled or the file could not be copied into the style folder; either
    // way the stored table stays.
    if (name.IsEmpty()) {
      refreshControls(kChangeOtherSettings);
      return;
    }
    fillStyleTableList();
  } else if (data == -2)
    name = m_missingStyleTable;
  else if (data != 0)
    m_styleTableCombo.GetLBText(row, name);
  // The question comes up only for a listed file, with model type 1, and not while m_updating is
  // set, so filling the controls does not bring up a message box.
  if (data > 0 && m_working.modelType == 1 && !m_updating) {
    if (KvUiMessageBox(loadText(20779, L"是否将此打印样式表指定给所有布局？"), loadText(20780, L"问题"),
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
      assignToAllLayouts(name);
  }
  if (OdString(name.GetString()) != m_working.plotStyleTableName) {
    m_working.plotStyleTableName = name.GetString();
    // Row 0 is the entry for no table, so choosing it turns plotting with styles off and another
    // row turns it on. Choosing the table already stored leaves the option alone.
    m_working.plotWithPlotStyles = row != 0 ? 1 : 0;
  }
  // The first reading still saw the old name. This one sees the new name in the working copy, so
  // the missing-table row is decided by the file just opened.
  if (data == -3) fillStyleTableList();
  refreshControls(kChangeOtherSettings);
  noteChange(kChangeOtherSettings);
}

// Lets the user choose a .pcp file and returns its bare file name, copying the file into the plot
// style folder when it is not there yet. The result is empty when the user cancels or the copy
// fails.
CString CKvPageSetupDlg::openPlotConfigurationParameters() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     loadText(20926, L"PCP files (*.pcp)|*.pcp||"), this);
  if (dialog.DoModal() != IDOK) return CString();
  const CString chosen = dialog.GetPathName();
  const CString fileName = dialog.GetFileName();
  OdArray<OdString> folders;
  CString folder;
  // Only the first configured folder is used, as the place to copy to; without one, PrintStyles
  // under the application data path serves.
  if (PlotUtility::getenv(L"PrinterStyleSheetDir", folders) == RTNORM && !folders.isEmpty())
    folder = folders[0].c_str();
  else
    folder = PlotUtility::GetAppDataPath(0) + L"/PrintStyles/";
  CString target = folder;
  if (!target.IsEmpty() && target.Right(1) != L"\\" && target.Right(1) != L"/") target += L"\\";
  target += fileName;
  // A file chosen in the style folder itself is already in place. Returning here also avoids
  // asking whether to replace the file by itself; case is ignored, as Windows file names usually
  // do.
  if (chosen.CompareNoCase(target) == 0) return fileName;
  if (::GetFileAttributesW(target) != INVALID_FILE_ATTRIBUTES) {
    // A file of that name is there already: replaced only when the user
    // says so; No keeps both and takes the one in the folder.
    CString question;
    question.Format(loadText(207953, L"打印样式文件夹中已有 %s。是否替换？"), fileName.GetString());
    if (KvUiMessageBox(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return fileName;
  }
  // Copied beside the target first, so that a copy that fails leaves the
  // old file whole.
  const CString partial = target + L".partial";
  // FALSE lets the copy overwrite a .partial file left from an earlier attempt.
  if (!::CopyFileW(chosen, partial, FALSE)) return CString();
  // The replace flag is needed because the target may exist once the user has agreed to replace
  // it; without it the move would fail.
  if (!::MoveFileExW(partial, target, MOVEFILE_REPLACE_EXISTING)) {
    ::DeleteFileW(partial);
    return CString();
  }
  return fileName;
}

void CKvPageSetupDlg::setOptionChecks() {
  CheckDlgButton(kLineweights, m_working.printLineweights ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kWithStyles, m_working.plotWithPlotStyles ? BST_CHECKED : BST_UNCHECKED);
  // Paper space last and viewports first say the same thing, so the flag is shown without
  // negation.
  CheckDlgButton(kPaperSpaceLast, m_working.drawViewportsFirst ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kHidePaperSpace, m_working.plotHidden ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kShowStyles, m_working.showPlotStyles ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kTransparency, m_working.plotTransparency == 1 ? BST_CHECKED : BST_UNCHECKED);
  // On the model layout the two paper space options are disabled. The hide flag is then set by
  // updateQualityControls from the shading.
  if (m_mode == 0 && PlotUtility::currentLayoutModeltype()) {
    if (CWnd* last = GetDlgItem(kPaperSpaceLast)) last->EnableWindow(FALSE);
    if (CWnd* hide = GetDlgItem(kHidePaperSpace)) hide->EnableWindow(FALSE);
  }
}

// Reads the boxes back into the working copy, whichever of them was clicked; setOptionChecks is
// the way in the other direction.
void CKvPageSetupDlg::OnOptionClicked() {
  m_working.plotWithPlotStyles = IsDlgButtonChecked(kWithStyles) == BST_CHECKED ? 1 : 0;
  m_working.printLineweights = IsDlgButtonChecked(kLineweights) == BST_CHECKED ? 1 : 0;
  m_working.plotTransparency = IsDlgButtonChecked(kTransparency) == BST_CHECKED ? 1 : 0;
  // The paper space boxes are read only where they can be used. Otherwise their stored values
  // stay, and the box for showing styles counts only while it is visible.
  if (m_mode == 1 || m_working.modelType == 0) {
    m_working.drawViewportsFirst = IsDlgButtonChecked(kPaperSpaceLast) == BST_CHECKED ? 1 : 0;
    m_working.plotHidden = IsDlgButtonChecked(kHidePaperSpace) == BST_CHECKED ? 1 : 0;
    m_working.showPlotStyles = IsDlgButtonChecked(kShowStyles) == BST_CHECKED ? 1 : 0;
  } else if (CWnd* show = GetDlgItem(kShowStyles); show && show->IsWindowVisible()) {
    m_working.showPlotStyles = IsDlgButtonChecked(kShowStyles) == BST_CHECKED ? 1 : 0;
  }
  noteChange(kChangeOtherSettings);
}

void CKvPageSetupDlg::OnPropertiesClicked() {
  if (!noneSelected() && m_deviceCombo.GetCurSel() >= 0) editConfiguration();
  // Runs even when no configuration was edited, so the device details shown are brought up to date
  // on each click.
  updateDeviceInfo(1);
}

// The working copy previewed as it would plot, the dialog hidden for the
// while; the stamp follows the last plot's choice when its file loads.
void CKvPageSetupDlg::OnPreviewClicked() {
  bool background = false, stamp = false, saveLayout = false;
  PlotUtility::getLastPrintSettingReg(background, stamp, saveLayout);
  // When the last plot had no stamp, plotStamp keeps the value it already had; it is not cleared
  // here.
  if (stamp) {
    CKvPlotstampMark defaults;
    m_working.plotStamp = defaults.loadDefaultPlotStampFile(1, 1) == 5100 ? 1 : 0;
  }
  BeginEditorCommand();
  previewWithRawData(&m_working, 0);
  CompleteEditorCommand(TRUE);
  // The previewed settings are saved as the last print as soon as the preview ends, without
  // waiting for the dialog to be confirmed.
  PlotUtility::saveLastPrint2Reg(m_working);
}

// The selected table in the plot style table editor, from the first
// folder that holds it; the list is read again after OK.
void CKvPageSetupDlg::OnEditStyleTableClicked() {
  const int row = m_styleTableCombo.GetCurSel();
  // Only a positive item data stands for a listed file. The rows for no table, a missing table,
  // new and open have nothing to edit.
  if (row <= 0 || static_cast<intptr_t>(m_styleTableCombo.GetItemData(row)) <= 0) return;
  CString name;
  m_styleTableCombo.GetLBText(row, name);
  OdArray<OdString> folders;
  if (plotStyleFolders(folders) != RTNORM) return;
  const OdString path = findPlotStyleFile(folders, OdString(name.GetString()));
  if (path.isEmpty()) return;
  CPsMainDialog editor{CString(path.c_str())};
  if (!editor.readyToShow()) return;
  if (editor.DoModal() == IDOK) fillStyleTableList();
}
