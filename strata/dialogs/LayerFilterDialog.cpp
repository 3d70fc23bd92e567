/*
 * Edits a layer filter as a grid of conditions and previews the layers it selects. OnInitDialog
 * parses the existing expression into grid rows; OnOK turns the rows back into filterTokens and
 * stores filterName. In between, a cell's button runs refreshMatches, which sets the mark on the
 * shared LayerRow objects, and then fillPreview, which lists those marked 2. The conditions of a
 * row must all hold, while one matching row is enough to select a layer. paperSpace decides how
 * many property columns exist, so it has to be settled before the columns are made.
 */
#include "LayerFilterDialog.h"

#include "DlgLayerTransparency.h"

#include "../frame/StrataResources.h"
#include "../layers/FilterExpression.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowMatching.h"
#include "../layers/LayerTexts.h"
#include "../manager/LayerManage.h"
#include "../palette/LayerPaletteDlg.h"

#include <host/ColorNames.h>
#include <host/HelpCalls.h>
#include <host/PickerDialogs.h>
#include <host/UiLibrary.h>
#include <mfc/DataExchange.h>
#include <mfc/Keyboard.h>
#include <drawing/ResBuf.h>
#include <win32/Strings.h>

#include <cwctype>

IMPLEMENT_DYNAMIC(CKvLayerFilterDialog, CKvUiDialog)

namespace {

// Grid columns of the properties that a "..." button edits.
enum : int {
  // These are grid columns, one higher than the index of the same property in a LayerFilterRow,
  // because column 0 is the row header. Each viewport column lies 8 after its layer column: 6 and
  // 14, 10 and 18.
  kFilterGridColour = 6,
  kFilterGridLinetype = 7,
  kFilterGridLineweight = 8,
  kFilterGridTransparency = 9,
  kFilterGridPlotStyle = 10,
  kFilterGridVpColour = 14,
  kFilterGridVpLinetype = 15,
  kFilterGridVpLineweight = 16,
  kFilterGridVpTransparency = 17,
  kFilterGridVpPlotStyle = 18,
};

// The grid's kinds by column (0 the row header): status and the two-state
// properties drop down their pictures, the name is typed, the rest have
// a "..." button.
int filterDialogColumnKind(int column) {
  if (column == 0) return CKvLayerFilterListCtrl::kNoEditor;
  if (column == 2) return CKvLayerFilterListCtrl::kTextEditor;
  if (column == 1 || (column >= 3 && column <= 5) || (column >= 11 && column <= 13))
    return CKvLayerFilterListCtrl::kDropDown;
  return CKvLayerFilterListCtrl::kButton;
}

// True for "*" and " ** ", false for blank text and for "A*". The text is taken by value, so
// trimming leaves the caller's copy alone.
bool isAsteriskName(CString text) {
  text.Trim();
  if (text.IsEmpty()) return false;
  for (int index = 0; index < text.GetLength(); ++index)
    if (text[index] != L'*') return false;
  return true;
}

// Separates an index such as "7" from an RGB text or a colour book name, which hold other
// characters. A minus sign also makes it false.
bool isColourIndexText(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int index = 0; index < text.GetLength(); ++index)
    if (text[index] < L'0' || text[index] > L'9') return false;
  return true;
}

}  // namespace

// The name box ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvFilterNameEdit, CEdit)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CKvFilterNameEdit::OnKillFocus(CWnd* newWindow) {
  CEdit::OnKillFocus(newWindow);
  // The dialog checks the name only after the edit control has handled the loss of focus itself,
  // as the check may set the focus back here.
  if (m_dialog) m_dialog->onNameKillFocus(newWindow);
}

// The dialog --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvLayerFilterDialog, CKvUiDialog)
  ON_MESSAGE(kFilterCellButtonMessage, &CKvLayerFilterDialog::onCellButton)
  ON_BN_CLICKED(CKvLayerFilterDialog::kExample, &CKvLayerFilterDialog::OnExampleClicked)
  ON_EN_SETFOCUS(CKvLayerFilterDialog::kNameEdit, &CKvLayerFilterDialog::OnNameSetFocus)
  ON_BN_CLICKED(CKvLayerFilterDialog::kHelp, &CKvLayerFilterDialog::OnHelpClicked)
END_MESSAGE_MAP()

CKvLayerFilterDialog::CKvLayerFilterDialog(CWnd* owner, HINSTANCE resources)
    : CKvUiDialog(kTemplateId, owner, resources), owner(owner) {
  nameEdit.setDialog(this);
  grid.setOwner(this);
}

CKvLayerFilterDialog::~CKvLayerFilterDialog() = default;

// The answer changes with paperSpace. Loops over grid columns run from 1 to this count inclusive,
// loops over filter cells from 0 to one less.
int CKvLayerFilterDialog::propertyCount() const {
  return paperSpace ? kFilterPropertyCount : kModelSpaceFilterProperties;
}

// In palette mode the owner given to the constructor is asked, otherwise the window's real parent,
// with the owner as fallback. The result is null when that window does not implement the
// interface, so callers have to test it.
LayerFilterDialogOwner* CKvLayerFilterDialog::dialogOwner() const {
  CWnd* window = paletteMode ? owner : (m_hWnd ? GetParent() : nullptr);
  if (!window) window = owner;
  return dynamic_cast<LayerFilterDialogOwner*>(window);
}

void CKvLayerFilterDialog::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kGrid, grid);
  DDX_Control(exchange, kPreview, preview);
  DDX_Control(exchange, kNameEdit, nameEdit);
}

BOOL CKvLayerFilterDialog::OnInitDialog() {
  SetDialogName(L"LAYERFILTER");
  CKvUiDialog::OnInitDialog();
  // Kept so that validateFilterName can tell an unchanged name from one that collides with another
  // filter.
  m_startName = filterName;

  const int d = PxUiGetCtrlDPISize(100);
  StretchControlXY(kGrid, d, 0);
  StretchControlXY(kPreview, d, d);
  for (int id : {IDOK, IDCANCEL, static_cast<int>(kHelp)}) MoveControlXY(static_cast<UINT>(id), d, d);
  MoveControlX(kExample, d);

  if (toolTip.Create(this)) {
    const struct {
      int control;
      UINT text;
      const wchar_t* fallback;
    } tips[] = {
        {kNameEdit, 20000, L"提供用于输入图层特性过滤器名称的空间。"},
        {kGrid, 20001,
         L"显示图层的特性。可以使用一个或多个特性来定义过滤器。例如，可以将过滤器定义为显示所有红或蓝并且正在使用的图层"
         L"。若要包括多种颜色、线型或线宽，请在下一行复制该过滤器，然后选择其他设置。 "},
        {kExample, 20002, L"在图层过滤器样例中显示图层特性过滤器定义的样例。"},
    };
    for (const auto& tip : tips)
      if (CWnd* control = GetDlgItem(tip.control)) toolTip.AddTool(control, strataText(tip.text, tip.fallback));
    toolTip.Activate(TRUE);
  }
  if (grid.header.m_hWnd) grid.header.EnableToolTip(TRUE);
  m_gridTip = strataText(20001);

  nameEdit.SetWindowText(filterName);
  // A filter made in a layout may hold conditions on the viewport
  // properties: their columns show in model space too, or OK would write
  // the filter again without what the grid did not show.
  if (!paperSpace && existingFilter) {
    for (const LayerFilterRow& row : parseFilterExpression(CString(existingFilter->filterExpression().c_str())))
      for (int cell = kModelSpaceFilterProperties; cell < kFilterPropertyCount; ++cell)
        if (!row[static_cast<size_t>(cell)].IsEmpty()) paperSpace = 1;
  }
  // The order is fixed: the columns must exist before loadFilterRows writes into them, and both
  // calls take their column count from paperSpace as settled above.
  setupColumns();
  loadFilterRows();

  preview.enableInteraction(0);
  preview.SetPaletteMode(paletteMode);

  if (LayerFilterDialogOwner* asked = dialogOwner()) {
    // Has to be known before matching, because cellMatches treats the status column differently
    // when usage is unknown.
    usageKnown = asked->isUsageKnown();
    refreshMatches();
    fillPreview();
  }
  nameEdit.SetFocus();
  nameEdit.SetSel(0, -1);
  grid.setPaperSpace(static_cast<BYTE>(paperSpace != 0));
  return TRUE;
}

void CKvLayerFilterDialog::setupColumns() {
  if (!columnTable) return;
  grid.ModifyStyle(0, LVS_SHOWSELALWAYS);
  grid.SetExtendedStyle(grid.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const int count = propertyCount();
  // Titles and widths in columnTable are shifted against each other: the width of grid column n is
  // entry n, its title entry n - 1. Column 0 is the untitled row header, so the table needs one
  // more width than there are properties.
  grid.InsertColumnWithKind(0, L"", LVCFMT_CENTER, columnTable[0].width, 0, 0, 0);
  for (int column = 1; column <= count; ++column)
    grid.InsertColumnWithKind(column, columnTable[column - 1].title, LVCFMT_LEFT, columnTable[column].width,
                              filterDialogColumnKind(column), 0, column);
  grid.SetPaletteMode(paletteMode);
  grid.SetRowHeight(PxUiGetCtrlDPISize(17));
  grid.AutoSizeColumns(-1);
  GetColumnSizes(&grid);
  // Stores the widths as they stand after automatic sizing and GetColumnSizes, so the table agrees
  // with the grid on screen.
  for (int column = 0; column <= count; ++column) columnTable[column].width = grid.GetColumnWidth(column);

  // Every preview column stands under the grid column of the same property.
  for (int column = 0; column < count; ++column) {
    int kind = 0;
    if (paperSpace && column == 12) kind = 2;
    if (paperSpace && column > 12) kind = 4;
    // The preview has no row header. Its first column covers grid columns 0 and 1 together, and
    // each later one takes the width of the next grid column, so preview column 4 follows grid
    // column 5.
    const int width = column == 0 ? grid.GetColumnWidth(0) + grid.GetColumnWidth(1) : grid.GetColumnWidth(column + 1);
    preview.InsertColumnWithKind(column, columnTable[column].title, LVCFMT_LEFT, width, kind, 0, column);
  }
  preview.SetPaperSpace(paperSpace);
  preview.SetRowHeight(PxUiGetCtrlDPISize(17));
  preview.Header().SetEnabled(FALSE);
}

void CKvLayerFilterDialog::loadFilterRows() {
  if (existingFilter) {
    const LayerFilterRows rows = parseFilterExpression(CString(existingFilter->filterExpression().c_str()));
    const int count = propertyCount();
    for (size_t row = 0; row < rows.size(); ++row) {
      const int at = static_cast<int>(row);
      grid.insertBlankRow(at);
      for (int cell = 0; cell < count; ++cell) grid.SetItemText(at, cell + 1, rows[row][static_cast<size_t>(cell)]);
    }
  }
  // The grid ends with a blank row for a new condition. Without a filter the count is 0, last is
  // -1, and the blank row becomes the only one.
  const int last = grid.GetItemCount() - 1;
  if (last < 0 || !grid.isRowEmpty(last)) grid.insertBlankRow(grid.GetItemCount());
}

// True only when the name is the row's sole filled cell and consists of asterisks. A blank row
// gives false, and so does "*" beside a colour.
bool CKvLayerFilterDialog::isAsteriskRow(int gridRow) {
  bool starName = false;
  for (int column = 1; column <= propertyCount(); ++column) {
    CString cell = grid.GetItemText(gridRow, column);
    cell.Trim();
    if (cell.IsEmpty()) continue;
    if (column != 2 || !isAsteriskName(cell)) return false;
    starName = true;
  }
  return starName;
}

// An empty cell sets no condition. The name is matched as a pattern; the other columns need
// exactly the text that layerRowText gives. While usage is unknown, a status cell of "1" accepts
// all layers and any other status accepts none.
bool CKvLayerFilterDialog::cellMatches(int gridRow, int column, const CString& value) {
  const CString cell = grid.GetItemText(gridRow, column);
  if (cell.IsEmpty()) return true;
  if (column == 2) return matchNamePattern(value, cell);
  if (column == 1 && !usageKnown) return cell == L"1";
  return cell == value;
}

bool CKvLayerFilterDialog::rowMatchesLayer(int gridRow, const LayerRow& layer) {
  for (int column = 1; column <= propertyCount(); ++column)
    if (!cellMatches(gridRow, column, layerRowText(layer, column - 1))) return false;
  if (!isAsteriskRow(gridRow)) return true;
  // Asterisk rows beside real conditions select nothing; only a lone one
  // (or rows of nothing else) select every layer.
  int before = 0;
  while (before < grid.GetItemCount() && !grid.isRowEmpty(before)) ++before;
  // Counts the filled rows above the first blank one. With fewer than two, the asterisk row stands
  // alone and selects every layer.
  if (before < 2) return true;
  int asterisks = 0;
  for (int row = 0; row <= gridRow; ++row)
    if (isAsteriskRow(row)) ++asterisks;
  // With the rows "*" and "*", row 0 has counted 1 of 2 and fails, while row 1 counts 2 and
  // matches. With "*" and a colour row the count stays at 1, so only the colour decides.
  return asterisks == before;
}

void CKvLayerFilterDialog::refreshMatches() {
  if (!grid.m_hWnd || grid.GetItemCount() == 0 || candidateRows.empty()) return;
  bool allBlank = true;
  for (int row = 0; row < grid.GetItemCount() && allBlank; ++row) allBlank = grid.isRowEmpty(row);
  // A mark of 2 means selected and 0 not selected. A grid without any condition selects all
  // candidates; otherwise all start at 0 and the rows below add to them.
  for (LayerRow* candidate : candidateRows)
    if (candidate) candidate->mark = allBlank ? 2 : 0;
  if (allBlank) return;
  for (int row = 0; row < grid.GetItemCount(); ++row) {
    // A blank row among filled ones has to be skipped: its empty cells would all match, and it
    // would select every layer.
    if (grid.isRowEmpty(row)) continue;
    for (LayerRow* candidate : candidateRows)
      if (candidate && candidate->mark != 2 && rowMatchesLayer(row, *candidate)) candidate->mark = 2;
  }
}

// Relies on the marks left by refreshMatches, so that has to run first whenever a condition has
// changed.
void CKvLayerFilterDialog::fillPreview() {
  if (!preview.m_hWnd || !grid.m_hWnd || grid.GetItemCount() == 0 || candidateRows.empty()) return;
  preview.DeleteAllItems();
  int item = 0;
  for (LayerRow* candidate : candidateRows) {
    if (!candidate || candidate->mark != 2) continue;
    const int at = preview.InsertItem(item, candidate->name);
    if (at < 0) continue;
    // Ties the layer to the index the list returned, which need not be the one asked for.
    preview.SetItemRow(at, candidate);
    ++item;
  }
}

bool CKvLayerFilterDialog::namedPlotStyles() const {
  // The palette and the dialog keep separate flags. The :: is needed because this method has the
  // same name as the global variable.
  return paletteMode ? g_bNamedPlotStyles != FALSE : ::namedPlotStyles != 0;
}

CListCtrl* CKvLayerFilterDialog::previewList() const {
  return preview.m_hWnd ? const_cast<CKvLayerListCtrl*>(&preview) : nullptr;
}

// Takes the grid row in wParam and the column in lParam. The cell's present text is the starting
// choice of the picker, and the cell is rewritten only when the picker is confirmed.
LRESULT CKvLayerFilterDialog::onCellButton(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  const int column = static_cast<int>(lParam);
  CString cell = grid.GetItemText(row, column);
  switch (column) {
    case kFilterGridColour:
    case kFilterGridVpColour: {
      OdCmColor colour;
      CString text = cell;
      text.Trim();
      if (text.IsEmpty()) text = L"7";
      // The forms are tried in order: digits as a colour index, then RGB text, then a colour book
      // entry, split at the first "$" into book and colour name. An empty cell starts from index
      // 7.
      if (isColourIndexText(text)) {
        colour.setColorIndex(static_cast<OdInt16>(_wtoi(text)));
      } else if (!parseRgbText(text, colour)) {
        const int dollar = text.Find(L'$');
        if (dollar >= 0) kvcmGetColorFromColorBookName(colour, text.Left(dollar), text.Mid(dollar + 1));
      }
      // The picker writes its result into colour, so the starting colour is passed as a separate
      // copy.
      const OdCmColor current = colour;
      if (kvedSetColorDialogTrueColor(colour, false, current, 7) == 1) grid.SetItemText(row, column, filterColourText(colour));
      break;
    }
    case kFilterGridLinetype:
    case kFilterGridVpLinetype: {
      const OdDbObjectId initial = cell.IsEmpty() ? OdDbObjectId() : linetypeIdByName(cell);
      OdChar* name = nullptr;
      OdDbObjectId chosen;
      if (kvedLinetypeDialog(initial, false, name, chosen) && name) grid.SetItemText(row, column, name);
      // Released only after SetItemText has used the string, and on every way out of this case.
      odutDelString(name);
      break;
    }
    case kFilterGridLineweight:
    case kFilterGridVpLineweight: {
      // The same variable carries the starting weight in and the chosen one out; an empty cell
      // starts from -3.
      int weight = cell.IsEmpty() ? -3 : _wtoi(cell);
      if (kvedLineWeightDialog(weight, false, weight)) {
        CString text;
        text.Format(L"%d", weight);
        grid.SetItemText(row, column, text);
      }
      break;
    }
    case kFilterGridTransparency:
    case kFilterGridVpTransparency: {
      CDlgLayerTransparency dialog(this, getModuleResourceHandle());
      if (!cell.IsEmpty()) dialog.setValue(_wtoi(cell));
      if (dialog.DoModal() == IDOK) {
        CString text;
        text.Format(L"%d", dialog.value() & 0xFF);
        grid.SetItemText(row, column, text);
      }
      break;
    }
    case kFilterGridPlotStyle:
    case kFilterGridVpPlotStyle: {
      // Without named plot styles there is nothing to choose, so no picker opens and the cell
      // stays as it is.
      if (!namedPlotStyles()) break;
      OdChar* name = nullptr;
      if (kvedPlotstyleDialog(cell, false, name) && name) grid.SetItemText(row, column, name);
      odutDelString(name);
      break;
    }
    default:
      break;
  }
  // The marks have to be renewed before the preview is filled from them.
  refreshMatches();
  fillPreview();
  grid.SetFocus();
  // Using the button in the last row adds a blank row below it, so there is room for a further
  // condition.
  if (row == grid.GetItemCount() - 1) grid.insertBlankRow(grid.GetItemCount());
  return 0;
}

// Hands back the trimmed name. On refusal it shows one message and returns the focus to the name
// box with its text selected, ready to be retyped.
bool CKvLayerFilterDialog::validateFilterName(CString& name) {
  nameEdit.GetWindowText(name);
  name.Trim();
  const auto refuse = [this] {
    nameEdit.SetFocus();
    nameEdit.SetSel(0, -1);
    return false;
  };
  if (name.IsEmpty()) {
    msgFilterNameEmpty();
    return refuse();
  }
  if (name.GetLength() > kMaxSymbolNameLength) {
    msgFilterNameTooLong();
    return refuse();
  }
  if (!isValidSymbolName(name)) {
    msgFilterNameInvalid();
    return refuse();
  }
  // An unchanged name must pass before the search for duplicates, as the filter being edited may
  // already be listed under it. Case is ignored, so changing "Walls" to "WALLS" is accepted too.
  if (name.CompareNoCase(m_startName) == 0) return true;
  if (LayerFilterDialogOwner* asked = dialogOwner(); asked && asked->filterNameExists(name)) {
    msgFilterNameExists(name);
    return refuse();
  }
  return true;
}

void CKvLayerFilterDialog::onNameKillFocus(CWnd* newWindow) {
  // There is no new window when the focus leaves for another program, and Cancel has to work even
  // while the name is invalid.
  if (!newWindow || newWindow->GetDlgCtrlID() == IDCANCEL) return;
  // OnOK sets this flag because it checks the name itself; the loss of focus that may follow must
  // not bring up a second message. It holds for one focus change only.
  if (skipNameCheck) {
    skipNameCheck = 0;
    return;
  }
  if (newWindow->m_hWnd == nameEdit.m_hWnd) return;
  CString name;
  if (!validateFilterName(name)) nameEdit.SetFocus();
}

void CKvLayerFilterDialog::OnOK() {
  skipNameCheck = 1;
  UpdateData(TRUE);
  grid.removeEmptyRows();
  int count = grid.GetItemCount();
  if (count > 1 && grid.isRowEmpty(count - 1)) grid.DeleteItem(count - 1);

  CString name;
  if (!validateFilterName(name)) return;

  const int properties = propertyCount();
  LayerFilterRows rows;
  // Runs from the bottom up, so deleting a row does not shift those still to be visited. A row
  // with nothing but an asterisk name sets no condition and goes; "*" beside a colour stays.
  for (int row = grid.GetItemCount() - 1; row >= 0; --row) {
    int filled = 0;
    for (int column = 1; column <= properties; ++column) {
      CString cell = grid.GetItemText(row, column);
      cell.Trim();
      if (cell.IsEmpty() || (column == 2 && isAsteriskName(cell))) continue;
      ++filled;
    }
    if (filled == 0) grid.DeleteItem(row);
  }
  for (int row = 0; row < grid.GetItemCount(); ++row) {
    LayerFilterRow cells;
    // The cells are stored as the grid holds them; the trimming above served only to find blank
    // ones.
    for (int column = 1; column <= properties; ++column)
      cells[static_cast<size_t>(column - 1)] = grid.GetItemText(row, column);
    rows.push_back(cells);
  }
  filterName = name;
  // filterName and filterTokens are the dialog's result. They are set only after the name has
  // passed, so a refused OK leaves both as they were.
  filterTokensFromRows(rows, paperSpace != 0, filterTokens);
  // Saved before the base class ends the dialog, while the grid's window still exists.
  SaveColumnSizes(&grid);
  CKvUiDialog::OnOK();
}

void CKvLayerFilterDialog::OnCancel() {
  // Moving the focus to Cancel first makes onNameKillFocus see IDCANCEL and skip its check. Escape
  // pressed in the name box would otherwise leave the focus there.
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->SetFocus();
  CKvUiDialog::OnCancel();
}

void CKvLayerFilterDialog::OnExampleClicked() {
  grid.endEdit();
  kvedFunHelp(L"_LAYER");
}

// Finishes a cell still being edited, so no open cell editor remains while the name is typed.
void CKvLayerFilterDialog::OnNameSetFocus() { grid.endEdit(); }

void CKvLayerFilterDialog::OnHelpClicked() { kvedFunHelp(L"_LAYER"); }

BOOL CKvLayerFilterDialog::PreTranslateMessage(MSG* msg) {
  // Alt+N jumps to the name box from anywhere in the dialog. Returning TRUE uses up the key, so
  // the focused control does not receive it as well.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == 'N' &&
      (::GetKeyState(VK_MENU) & 0x8000)) {
    grid.endEdit();
    nameEdit.SetFocus();
    nameEdit.SetSel(0, -1);
    return TRUE;
  }
  if (msg->message == WM_MOUSEMOVE && toolTip.m_hWnd) {
    if (grid.m_hWnd && msg->hwnd == grid.m_hWnd) {
      // The casts to short keep the sign of the coordinates: 0xFFFF has to become -1 and not
      // 65535.
      CPoint point(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
      CString tip;
      CString text;
      if (grid.cellTipText(point, tip)) {
        text = tip;
      } else {
        text = strataText(20001);
      }
      // Mouse moves arrive in quick succession; replacing the tip only when its text differs keeps
      // it from closing at each of them.
      if (text != m_gridTip) {
        toolTip.Pop();
        toolTip.UpdateTipText(text, &grid);
        m_gridTip = text;
      }
    }
    // Relayed for all controls and not just the grid, since the tooltip follows the mouse through
    // these messages.
    toolTip.RelayEvent(msg);
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}
