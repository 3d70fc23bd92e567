/*
 * Shows the styles of the editor's working copy as a list beside one set of property controls, and
 * writes each accepted change straight into that copy. A selection reaches the controls through
 * showSelection and updateEnabling; a user's change goes back through applyChange, whose mask
 * names the fields to write into the selected styles. Both directions share m_showing: while it is
 * set, changes made by the code are not taken for the user's. List row i is style i, so adding or
 * deleting styles must be followed by buildList, selectRow, showSelection and updateEnabling, in
 * that order.
 */
#include "PsGridView.h"

#include "PsEditLineWeightDlg.h"
#include "PsMainDialog.h"
#include "PsNewStyleDlg.h"
#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/FileDialog.h>
#include <mfc/ListViewDefs.h>
#include <mfc/Menu.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <win32/Strings.h>

#include <drawing/CmColor.h>

#include <win32/Clipboard.h>
#include <win32/GlobalMemory.h>

#include <algorithm>
#include <cwctype>

using pagesetup::loadText;

namespace {

constexpr unsigned kGridErrorIcon = 16;
// Restarts the label editing of a row whose new name was refused.
constexpr UINT kRestartLabelEdit = WM_APP + 0x51;

// Pen number 0 appears as this text and penTyped compares the field with it, so display and
// reading must use the same string.
CString automaticText() { return loadText(20560, L"自动"); }

// Signs, blanks and decimal points make it false, so "-5" is not a number for the fields that use
// it.
bool digitsOnly(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (!std::iswdigit(static_cast<wint_t>(text[i]))) return false;
  return true;
}

// The text cut to at most 256 UTF-16 units, never inside a surrogate pair.
CString cutDescription(const CString& text) {
  // A wchar_t may hold a whole code point here, and one above 0xFFFF counts as two units. After
  // 255 units such a character would make 257, so the text ends before it.
  int units = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const int width = static_cast<unsigned>(text[i]) > 0xFFFF ? 2 : 1;
    if (units + width > 256) return text.Left(i);
    units += width;
  }
  return text;
}

DWORD_PTR selectedData(const CComboBox& combo) {
  const int selected = combo.GetCurSel();
  // Without a selection the result is all ones, which would turn into a number once cast; callers
  // check GetCurSel first.
  return selected < 0 ? static_cast<DWORD_PTR>(-1) : combo.GetItemData(selected);
}

// Matches the item data and not the position. A negative or unknown value selects item 0, so a
// lineweight entry of -1 shows as the object's lineweight.
void selectByData(CComboBox& combo, long value) {
  int found = 0;
  if (value >= 0)
    for (int i = 0; i < combo.GetCount(); ++i)
      if (combo.GetItemData(i) == static_cast<DWORD_PTR>(value)) {
        found = i;
        break;
      }
  combo.SetCurSel(found);
}

// The lineweight entry (1-based, 0 the object's) a record names; -1 for a
// number no entry can have, which a damaged table may hold (no cast of it).
long lineweightEntryOf(const KvPlotStyleData& data) {
  // NaN fails both comparisons and gives -1 too; a fraction is cut off, 3.7 giving entry 3.
  return data.lineweight >= 0 && data.lineweight <= 65535 ? static_cast<long>(data.lineweight) : -1;
}

// A record's colour as the combo shows it; false for the object's colour.
bool shownColor(const KvPlotStyleData& data, OdCmColor& color) {
  if (!(data.flags & KvPlotStyleData::kExplicitColor)) return false;
  // Stored black stands for index 7; applyChange does the reverse and stores a chosen white as
  // black.
  if (data.red() == 0 && data.green() == 0 && data.blue() == 0) {
    color = OdCmColor::fromIndex(7);
    return true;
  }
  const OdUInt8 index = OdCmEntityColor::lookUpACI(data.red(), data.green(), data.blue());
  const OdUInt32 rgb = OdCmEntityColor::lookUpRGB(index);
  const OdUInt32 stored = static_cast<OdUInt32>(data.red()) << 16 | static_cast<OdUInt32>(data.green()) << 8 | data.blue();
  // lookUpACI gives an index for whatever RGB it gets, so the index is used only if its own RGB
  // equals the stored one. 255, 0, 0 packs to 0xFF0000 and shows as index 1; a colour without an
  // exact index stays RGB.
  color = (rgb & 0xFFFFFF) == stored ? OdCmColor::fromIndex(index) : OdCmColor::fromRGB(data.red(), data.green(), data.blue());
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPsGridView, CKvUiTabChildDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, CPsGridView::kList, &CPsGridView::OnListItemChanged)
  ON_NOTIFY(NM_RCLICK, CPsGridView::kList, &CPsGridView::OnListRightClick)
  ON_NOTIFY(LVN_BEGINLABELEDITW, CPsGridView::kList, &CPsGridView::OnBeginLabelEdit)
  ON_NOTIFY(LVN_ENDLABELEDITW, CPsGridView::kList, &CPsGridView::OnEndLabelEdit)
  ON_NOTIFY(UDN_DELTAPOS, CPsGridView::kPenSpin, &CPsGridView::OnSpin)
  ON_NOTIFY(UDN_DELTAPOS, CPsGridView::kVirtualPenSpin, &CPsGridView::OnSpin)
  ON_NOTIFY(UDN_DELTAPOS, CPsGridView::kScreeningSpin, &CPsGridView::OnSpin)
  ON_CBN_SELCHANGE(CPsGridView::kColor, &CPsGridView::OnColorChange)
  ON_CBN_SELCHANGE(CPsGridView::kDither, &CPsGridView::OnDitherChange)
  ON_CBN_SELCHANGE(CPsGridView::kGrayscale, &CPsGridView::OnGrayscaleChange)
  ON_CBN_SELCHANGE(CPsGridView::kLinetype, &CPsGridView::OnLinetypeChange)
  ON_CBN_SELCHANGE(CPsGridView::kAdaptive, &CPsGridView::OnAdaptiveChange)
  ON_CBN_SELCHANGE(CPsGridView::kLineweight, &CPsGridView::OnLineweightChange)
  ON_CBN_SELCHANGE(CPsGridView::kEnd, &CPsGridView::OnEndChange)
  ON_CBN_SELCHANGE(CPsGridView::kJoin, &CPsGridView::OnJoinChange)
  ON_CBN_SELCHANGE(CPsGridView::kFill, &CPsGridView::OnFillChange)
  ON_EN_CHANGE(CPsGridView::kPen, &CPsGridView::OnPenChange)
  ON_EN_CHANGE(CPsGridView::kVirtualPen, &CPsGridView::OnVirtualPenChange)
  ON_EN_CHANGE(CPsGridView::kScreening, &CPsGridView::OnScreeningChange)
  ON_EN_CHANGE(CPsGridView::kDescription, &CPsGridView::OnDescriptionChange)
  ON_BN_CLICKED(CPsGridView::kAdd, &CPsGridView::OnAdd)
  ON_BN_CLICKED(CPsGridView::kDelete, &CPsGridView::OnDelete)
  ON_BN_CLICKED(CPsGridView::kSaveAs, &CPsGridView::OnSaveAs)
  ON_BN_CLICKED(CPsGridView::kEditLineweights, &CPsGridView::OnEditLineweights)
  ON_COMMAND(CPsGridView::kCutCommand, &CPsGridView::OnCut)
  ON_COMMAND(CPsGridView::kCopyCommand, &CPsGridView::OnCopy)
  ON_COMMAND(CPsGridView::kPasteCommand, &CPsGridView::OnPaste)
  ON_COMMAND(CPsGridView::kAddCommand, &CPsGridView::OnAdd)
  ON_COMMAND(CPsGridView::kDeleteCommand, &CPsGridView::OnDelete)
  ON_COMMAND(CPsGridView::kRenameCommand, &CPsGridView::OnRename)
END_MESSAGE_MAP()

CPsGridView::CPsGridView(CPsMainDialog* editor)
    : CKvUiTabChildDialog(nullptr, printdesk::getPrintdeskresHandle()), m_editor(editor) {}

void CPsGridView::DoDataExchange(CDataExchange* pDX) {
  CKvUiTabChildDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kList, m_list);
  DDX_Control(pDX, kDither, m_dither);
  DDX_Control(pDX, kGrayscale, m_grayscale);
  DDX_Control(pDX, kAdaptive, m_adaptive);
  DDX_Control(pDX, kColor, m_color);
  DDX_Control(pDX, kLineweight, m_lineweight);
  DDX_Control(pDX, kLinetype, m_linetype);
  DDX_Control(pDX, kFill, m_fill);
  DDX_Control(pDX, kEnd, m_end);
  DDX_Control(pDX, kJoin, m_join);
}

// The opened table decides the kind; only when none is open does the general setting count.
bool CPsGridView::colorDependentKind() const {
  KvPlotStyleTable* opened = m_editor->openedTable();
  return opened ? opened->isColorDependent() : colorDependentPlotStyles();
}

// Much of the view depends on this: with the mapping OnDelete refuses, and only with it does
// applyChange write to row 0. Without a working copy it is false.
bool CPsGridView::legacyMapping() const {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  return copy && copy->keepsLegacyColorMapping();
}

namespace {

struct GridTip {
  int control;
  unsigned textId;
};
// Their texts live in the resources only.
const GridTip kGridTips[] = {{1200, 20514}, {1201, 20515}, {1312, 20516}, {1316, 20517}, {1301, 20518},
                             {1315, 20520}, {1306, 20521}, {1307, 20522}, {1308, 20523}, {1300, 20524},
                             {1313, 20525}, {1302, 20526}, {1303, 20527}, {1304, 20528}, {1305, 20529},
                             {1601, 20530}, {1203, 20531}};

}  // namespace

void CPsGridView::addTooltipsAndAnchors() {
  m_toolTip.Create(this, 0);
  for (const GridTip& tip : kGridTips)
    if (CWnd* control = GetDlgItem(tip.control)) m_toolTip.AddTool(control, loadText(tip.textId, L""));
  // Kept apart from kGridTips because this text has a %s that takes the product title.
  CString dither;
  dither.Format(loadText(20519,
                         L"启用抖动。打印机采用抖动来靠近点图案的颜色，使打印颜色看起来似乎比 %s 颜色索引 (ACI) "
                         L"中的颜色要多。如果绘图\n仪不支持抖动，将忽略抖动设置。 "),
                CJwSystem::instance()->productInfo().productTitle());
  if (CWnd* control = GetDlgItem(kDither)) m_toolTip.AddTool(control, dither);
  m_toolTip.Activate(TRUE);

  StretchControlXY(kList, 50, 60);
  StretchControlXY(kDescription, 50, 40);
  // Each id of this loop is also in the next one, so these controls both widen and move. An id
  // added here alone would widen without moving.
  for (UINT id : {1331u, 1301u, 1314u, 1315u, 1306u, 1307u, 1308u, 1300u, 1313u, 1302u, 1303u, 1304u, 1305u})
    StretchControlXY(id, 50, 0);
  for (UINT id : {1331u, 1301u, 1323u, 1314u, 1317u, 1315u, 1318u, 1306u, 1324u, 1307u, 1320u, 1308u, 1325u, 1300u,
                  1326u, 1313u, 1319u, 1302u, 1303u, 1304u, 1305u, 1327u, 1328u, 1329u, 1330u})
    MoveControlX(id, 50);
  for (UINT id : {1309u, 1310u, 1311u, 1601u, 1203u}) MoveControlX(id, 100);
  for (UINT id : {1322u, 1316u}) MoveControlY(id, 60);
  for (UINT id : {1200u, 1201u}) MoveControlY(id, 100);
}

CString CPsGridView::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

BOOL CPsGridView::OnInitDialog() {
  // The base call comes first: the combos and the list are attached to their windows through
  // DoDataExchange and cannot be filled before that.
  CKvUiTabChildDialog::OnInitDialog();
  addTooltipsAndAnchors();
  // Filling must not be taken for user input; the flag is cleared again before the list is built.
  m_showing = true;
  for (CComboBox* onOff : {&m_dither, &m_grayscale, &m_adaptive}) {
    // Off must be item 0 and on item 1: showSelection and applyChange use the item's position as
    // the value of the flag.
    onOff->AddString(loadText(20539, L"关"));
    onOff->AddString(loadText(20540, L"开"));
  }
  m_color.fillColors();
  // Inserted after fillColors so that the object's colour ends up as item 0, the position that
  // showSelection and applyChange test for.
  m_color.SetItemData(m_color.InsertString(0, loadText(20538, L"使用对象颜色")), 0);
  m_fill.fill();
  m_end.fill();
  m_join.fill();
  fillLineweights();
  m_linetype.fill();
  m_showing = false;
  buildList();
  selectRow(0);
  showSelection();
  updateEnabling();
  return TRUE;
}

// Callers set m_showing around this and call showSelection later, so that the refilled combo shows
// the selected styles' entry again.
void CPsGridView::fillLineweights() {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  if (copy) m_lineweight.fill(copy->lineweights(), copy->lineweightCount(), copy->lineweightsInInches());
}

// Starts the list afresh and leaves no row selected, so a caller that needs the old selection must
// read it beforehand.
void CPsGridView::buildList() {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  m_list.DeleteColumn(0);
  m_list.DeleteAllItems();
  m_list.InsertColumn(0, L"Screen Color", LVCFMT_LEFT, 105);
  if (!copy) return;
  if (colorDependentKind()) {
    // Colour rows cannot be renamed, so label editing goes off, and owner drawing lets
    // CPsStyleList::DrawItem paint the swatches.
    m_list.ModifyStyle(LVS_EDITLABELS, LVS_OWNERDRAWFIXED);
    const CString colour = loadText(20580, L"颜色");
    for (int i = 0; i < copy->styleCount(); ++i) {
      CString text;
      // Colour indices start at 1: row 0 is colour 1 and row 254 is colour 255.
      text.Format(L"%s %d", colour.GetString(), i + 1);
      m_list.InsertItem(i, text);
    }
    return;
  }
  for (int i = 0; i < copy->styleCount(); ++i) {
    const CString name = copy->styleAt(i)->displayName().c_str();
    // The style called normal, in whatever case, is listed under its localized name, so a row's
    // text can differ from the style's display name.
    m_list.InsertItem(i, name.CompareNoCase(L"normal") == 0 ? loadText(20542, L"普通") : name);
  }
}

// The rows come in ascending order. Callers rely on it: rows[0] is the lowest one, and testing it
// for 0 tells whether row 0 is among them.
std::vector<int> CPsGridView::selectedRows() const {
  std::vector<int> rows;
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

// Leaves the given row as the only one selected, or none if it is out of range. OnListItemChanged
// stays quiet meanwhile, so the caller has to run showSelection and updateEnabling itself.
// m_showing ends false whatever it was, so a caller still filling controls must set it again.
void CPsGridView::selectRow(int row) {
  m_showing = true;
  for (int selected : selectedRows()) m_list.SetItemState(selected, 0, LVIS_SELECTED);
  if (row >= 0 && row < m_list.GetItemCount()) {
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, FALSE);
  }
  m_showing = false;
}

// SetDlgItemText sends EN_CHANGE before it returns, and the flag keeps the change handlers from
// acting on it. The former value is restored and not just cleared, because showSelection calls
// this with the flag already set.
void CPsGridView::setEditText(int id, const CString& text) {
  const bool was = m_showing;
  m_showing = true;
  SetDlgItemText(id, text);
  m_showing = was;
}

// Each control shows the value that all selected styles share, and is left blank or unselected
// where they differ: pens 3 and 5 give an empty pen field. Without a selection the controls stay
// as they are, and updateEnabling resets them.
void CPsGridView::showSelection() {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  const std::vector<int> rows = selectedRows();
  if (!copy || rows.empty()) return;
  std::vector<KvPlotStyle*> styles;
  for (int row : rows)
    if (KvPlotStyle* style = copy->styleAt(row)) styles.push_back(style);
  if (styles.empty()) return;
  const KvPlotStyleData& first = *styles[0]->data();
  // The field is passed as a function, so that derived values such as a single flag bit or the
  // lineweight entry are compared the same way as plain members.
  auto same = [&](auto field) {
    return std::all_of(styles.begin(), styles.end(), [&](KvPlotStyle* s) { return field(*s->data()) == field(first); });
  };
  const bool was = m_showing;
  m_showing = true;
  // The flag is compared along with the colour: the same RGB means different things with and
  // without kExplicitColor.
  if (same([](const KvPlotStyleData& d) { return std::make_pair(d.color, d.flags & KvPlotStyleData::kExplicitColor); })) {
    OdCmColor color;
    if (!shownColor(first, color)) {
      m_color.SetCurSel(0);
    } else {
      int entry = m_color.FindColor(color);
      // A colour that is not yet in the combo is added first, as only an existing item can be
      // selected.
      if (entry < 0) entry = m_color.AddColorToMRU(color);
      m_color.SetCurSel(entry);
    }
  } else {
    m_color.SetCurSel(-1);
  }
  auto showOnOff = [&](CComboBox& combo, unsigned bit) {
    if (same([bit](const KvPlotStyleData& d) { return (d.flags & bit) != 0; }))
      combo.SetCurSel((first.flags & bit) ? 1 : 0);
    else
      combo.SetCurSel(-1);
  };
  showOnOff(m_dither, KvPlotStyleData::kDither);
  showOnOff(m_grayscale, KvPlotStyleData::kGrayscale);
  if (same([](const KvPlotStyleData& d) { return d.adaptive != 0; }))
    m_adaptive.SetCurSel(first.adaptive ? 1 : 0);
  else
    m_adaptive.SetCurSel(-1);
  auto showPen = [&](int id, auto field, int& current) {
    if (same(field)) {
      const int value = field(first);
      // 0 and negative numbers both mean automatic and become 0, the number from which stepField
      // then counts.
      current = value > 0 ? value : 0;
      CString text;
      if (value > 0) text.Format(L"%d", value);
      setEditText(id, value > 0 ? text : automaticText());
    } else {
      setEditText(id, CString());
    }
  };
  showPen(kPen, [](const KvPlotStyleData& d) { return static_cast<int>(d.pen); }, m_currentPen);
  showPen(kVirtualPen, [](const KvPlotStyleData& d) { return static_cast<int>(d.virtualPen); }, m_currentVirtualPen);
  if (same([](const KvPlotStyleData& d) { return d.screening; })) {
    m_currentScreening = first.screening;
    CString text;
    text.Format(L"%d", static_cast<int>(first.screening));
    setEditText(kScreening, text);
  } else {
    setEditText(kScreening, CString());
  }
  // These fields are looked up by item data because position and stored number differ: linetype
  // 31, the object's, sits at item 0.
  auto showData = [&](CComboBox& combo, auto field) {
    if (same(field))
      selectByData(combo, static_cast<long>(field(first)));
    else
      combo.SetCurSel(-1);
  };
  showData(m_linetype, [](const KvPlotStyleData& d) { return d.linetype; });
  showData(m_lineweight, [](const KvPlotStyleData& d) { return lineweightEntryOf(d); });
  showData(m_end, [](const KvPlotStyleData& d) { return d.endStyle; });
  showData(m_join, [](const KvPlotStyleData& d) { return d.joinStyle; });
  showData(m_fill, [](const KvPlotStyleData& d) { return d.fillStyle; });
  const CString description = styles[0]->description().c_str();
  const bool sameDescription = std::all_of(styles.begin(), styles.end(), [&](KvPlotStyle* s) {
    return CString(s->description().c_str()).CompareNoCase(description) == 0;
  });
  setEditText(kDescription, sameDescription ? description : CString());
  m_showing = was;
}

void CPsGridView::setPropertiesEnabled(bool enabled) {
  for (int id : {kColor, kDither, kGrayscale, kPen, kVirtualPen, kScreening, kPenSpin, kVirtualPenSpin,
                 kScreeningSpin, kLinetype, kAdaptive, kLineweight, kEnd, kJoin, kFill, kDescription})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enabled);
}

// Gives the controls neutral values when no style is selected. With m_showing set nothing reaches
// a style, and the m_current numbers are left alone.
void CPsGridView::resetControls() {
  const bool was = m_showing;
  m_showing = true;
  int white = m_color.FindColor(OdCmColor::fromIndex(7));
  if (white < 0) white = m_color.AddColorToMRU(OdCmColor::fromIndex(7));
  m_color.SetCurSel(white);
  m_dither.SetCurSel(1);
  m_grayscale.SetCurSel(0);
  setEditText(kPen, automaticText());
  setEditText(kVirtualPen, automaticText());
  setEditText(kScreening, L"0");
  for (CComboBox* combo : std::initializer_list<CComboBox*>{&m_linetype, &m_adaptive, &m_lineweight, &m_end, &m_join, &m_fill})
    combo->SetCurSel(0);
  setEditText(kDescription, CString());
  m_showing = was;
}

// Reads the selection from the list, so it must run after the selection has been set. Add and
// Delete depend on the mapping, the property controls mainly on which rows are selected.
void CPsGridView::updateEnabling() {
  const std::vector<int> rows = selectedRows();
  const bool legacy = legacyMapping();
  auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  // In such a table the set of colours is fixed and row 0 is a colour like the others, so one
  // selected row is enough to enable the properties.
  if (colorDependentKind() && legacy) {
    enable(kAdd, false);
    enable(kDelete, false);
    if (rows.empty()) resetControls();
    setPropertiesEnabled(!rows.empty());
    return;
  }
  enable(kAdd, !legacy);
  // Rows 0 and 3 together keep the properties enabled, as row 3 can take the change, but turn
  // Delete off because rows[0] is 0.
  if (rows.size() > 1) {
    setPropertiesEnabled(true);
    enable(kDelete, rows[0] != 0 && !legacy);
  } else if (rows.size() == 1) {
    // Row 0 alone is shown but cannot be changed here.
    setPropertiesEnabled(rows[0] != 0);
    enable(kDelete, rows[0] != 0 && !legacy);
  } else {
    resetControls();
    setPropertiesEnabled(false);
    enable(kDelete, false);
  }
}

void CPsGridView::OnListItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  if (m_showing || !(change->uChanged & LVIF_STATE)) return;
  // The exclusive or leaves the bits that changed, so a mere move of the focus is ignored. Moving
  // the selection reports the row left and the row entered separately.
  if ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) {
    showSelection();
    updateEnabling();
  }
}

// Writes the masked fields from the controls into the selected styles. Each style's data is
// copied, changed and handed back through setData only if something changed; fields outside the
// mask keep their own value in each style, so a mixed selection stays mixed there.
void CPsGridView::applyChange(unsigned mask) {
  if (m_showing) return;
  KvPlotStyleTable* copy = m_editor->workingCopy();
  if (!copy) return;
  const bool legacy = legacyMapping();
  for (int row : selectedRows()) {
    // Row 0 is passed over and does not stop the loop, so the other selected rows still take the
    // change.
    if (row == 0 && !legacy) continue;
    KvPlotStyle* style = copy->styleAt(row);
    if (!style) continue;
    KvPlotStyleData data = *style->data();
    bool changed = false;
    auto setField = [&](auto& field, auto value) {
      if (field != value) {
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        changed = true;
      }
    };
    auto setFlag = [&](unsigned bit, const CComboBox& combo) {
      const int selected = combo.GetCurSel();
      // No selection means the styles differ; each keeps its own flag.
      if (selected < 0) return;
      const OdUInt16 flags = static_cast<OdUInt16>(selected == 1 ? (data.flags | bit) : (data.flags & ~bit));
      setField(data.flags, flags);
    };
    if (mask & kColorMask) {
      const int selected = m_color.GetCurSel();
      OdCmColor color;
      if (selected == 0) {
        // The object's colour is stored as white with the explicit flag cleared; the flag is what
        // shownColor goes by.
        data.color = KvPlotStyleData::trueColor(255, 255, 255);
        data.flags = static_cast<OdUInt16>(data.flags & ~KvPlotStyleData::kExplicitColor);
        changed = true;
      } else if (selected > 0 && m_color.GetCurrentItemColor(color)) {
        OdUInt8 red = color.red(), green = color.green(), blue = color.blue();
        // White becomes black in the record: 255, 255, 255 is stored as 0, 0, 0, which shownColor
        // turns back into index 7.
        if (red == 255 && green == 255 && blue == 255) red = green = blue = 0;
        data.color = KvPlotStyleData::trueColor(red, green, blue);
        data.flags = static_cast<OdUInt16>(data.flags | KvPlotStyleData::kExplicitColor);
        changed = true;
      }
    }
    if (mask & kDitherMask) setFlag(KvPlotStyleData::kDither, m_dither);
    if (mask & kGrayscaleMask) setFlag(KvPlotStyleData::kGrayscale, m_grayscale);
    if ((mask & kAdaptiveMask) && m_adaptive.GetCurSel() >= 0)
      setField(data.adaptive, static_cast<OdUInt8>(m_adaptive.GetCurSel() == 1 ? 1 : 0));
    // A number outside the range is not written at all; it is not cut to the limit.
    if ((mask & kPenMask) && m_currentPen >= 0 && m_currentPen <= 32) setField(data.pen, static_cast<OdInt16>(m_currentPen));
    if ((mask & kVirtualPenMask) && m_currentVirtualPen >= 0 && m_currentVirtualPen <= 255)
      setField(data.virtualPen, static_cast<OdInt16>(m_currentVirtualPen));
    if ((mask & kScreeningMask) && m_currentScreening >= 0 && m_currentScreening <= 100)
      setField(data.screening, static_cast<OdInt16>(m_currentScreening));
    auto setFromData = [&](unsigned bit, const CComboBox& combo, OdInt16& field) {
      // An unselected combo is skipped, since selectedData would give -1 and the cast would store
      // that.
      if ((mask & bit) && combo.GetCurSel() >= 0) setField(field, static_cast<OdInt16>(selectedData(combo)));
    };
    setFromData(kLinetypeMask, m_linetype, data.linetype);
    setFromData(kEndMask, m_end, data.endStyle);
    setFromData(kJoinMask, m_join, data.joinStyle);
    setFromData(kFillMask, m_fill, data.fillStyle);
    if ((mask & kLineweightMask) && m_lineweight.GetCurSel() >= 0)
      setField(data.lineweight, static_cast<double>(selectedData(m_lineweight)));
    if (changed) style->setData(data);
    // The description is not part of KvPlotStyleData, so it is compared and set on its own,
    // whatever changed says.
    if (mask & kDescriptionMask) {
      CString text;
      GetDlgItemText(kDescription, text);
      const CString cut = cutDescription(text);
      if (cut.CompareNoCase(style->description().c_str()) != 0) style->setDescription(cut.GetString());
    }
    m_lastChangedRow = row;
  }
}

void CPsGridView::OnColorChange() { applyChange(kColorMask); }
void CPsGridView::OnDitherChange() { applyChange(kDitherMask); }
void CPsGridView::OnGrayscaleChange() { applyChange(kGrayscaleMask); }
void CPsGridView::OnLinetypeChange() { applyChange(kLinetypeMask); }
void CPsGridView::OnAdaptiveChange() { applyChange(kAdaptiveMask); }
void CPsGridView::OnLineweightChange() { applyChange(kLineweightMask); }
void CPsGridView::OnEndChange() { applyChange(kEndMask); }
void CPsGridView::OnJoinChange() { applyChange(kJoinMask); }
void CPsGridView::OnFillChange() { applyChange(kFillMask); }

void CPsGridView::OnDescriptionChange() {
  if (m_showing) return;
  CString text;
  GetDlgItemText(kDescription, text);
  const CString cut = cutDescription(text);
  // What is shown is what is saved: the cut stays visible.
  if (cut != text) {
    setEditText(kDescription, cut);
    // Replacing the text puts the caret at the start; this moves it back to the end, where typing
    // goes on.
    SendDlgItemMessage(kDescription, EM_SETSEL, static_cast<WPARAM>(cut.GetLength()), cut.GetLength());
  }
  applyChange(kDescriptionMask);
}

// Runs at each change of the field and corrects it at once. With limit 32 and current 3, typing a
// second 3 gives 33, which is over the limit: the field returns to 3 and current stays 3. The
// automatic text, 0, an empty field and anything that is not all digits become automatic.
void CPsGridView::penTyped(int id, int limit, int& current, unsigned mask) {
  if (m_showing) return;
  CString text;
  GetDlgItemText(id, text);
  CString shown = text;
  if (text.CompareNoCase(automaticText()) == 0) {
    current = 0;
  } else if (digitsOnly(text)) {
    // More than six digits count as over the limit without being converted, so the conversion
    // cannot overflow.
    const long value = text.GetLength() > 6 ? limit + 1 : _wtol(text);
    if (value <= 0) {
      current = 0;
      shown = automaticText();
    } else if (value > limit) {
      if (current > 0)
        shown.Format(L"%d", current);
      else
        shown = automaticText();
    } else {
      current = static_cast<int>(value);
    }
  } else {
    current = 0;
    shown = automaticText();
  }
  // setEditText raises m_showing, so this correction does not call penTyped again.
  if (shown != text) setEditText(id, shown);
  SendDlgItemMessage(id, EM_SETSEL, static_cast<WPARAM>(shown.GetLength()), shown.GetLength());
  applyChange(mask);
}

// The limits 32 and 255 also stand in stepField and applyChange; a number allowed here but refused
// there would show without being stored.
void CPsGridView::OnPenChange() { penTyped(kPen, 32, m_currentPen, kPenMask); }
void CPsGridView::OnVirtualPenChange() { penTyped(kVirtualPen, 255, m_currentVirtualPen, kVirtualPenMask); }

// Takes 0 to 100. An empty field or "00" becomes 0, and other text brings back the last accepted
// number: with 40 in force, 150 or 4x turns into 40 again.
void CPsGridView::screeningTyped() {
  if (m_showing) return;
  CString text;
  GetDlgItemText(kScreening, text);
  CString shown = text;
  CString previous;
  previous.Format(L"%d", m_currentScreening);
  if (text.IsEmpty() || text == L"00") {
    m_currentScreening = 0;
    shown = L"0";
  } else if (digitsOnly(text)) {
    const long value = text.GetLength() > 6 ? 101 : _wtol(text);
    if (value > 100) {
      shown = previous;
    } else {
      if (m_currentScreening == 100 && value != 100) {
        // Screening below full intensity needs dithering.
        const bool was = m_showing;
        m_showing = true;
        m_dither.SetCurSel(1);
        // The flag must be down again before the next call, because applyChange returns at once
        // while it is set.
        m_showing = was;
        applyChange(kDitherMask);
      }
      m_currentScreening = static_cast<int>(value);
    }
  } else {
    shown = previous;
  }
  if (shown != text) setEditText(kScreening, shown);
  SendDlgItemMessage(kScreening, EM_SETSEL, static_cast<WPARAM>(shown.GetLength()), shown.GetLength());
  applyChange(kScreeningMask);
}

void CPsGridView::OnScreeningChange() { screeningTyped(); }

void CPsGridView::stepField(int id, int direction) {
  CString text;
  if (id == kScreening) {
    // Steps of 5 treat the two ends differently: from 98 upwards 103 is over 100 and nothing
    // happens, while from 3 downwards -2 becomes 0.
    const int next = m_currentScreening + 5 * direction;
    if (next > 100) return;
    text.Format(L"%d", std::max(next, 0));
  } else {
    const int limit = id == kPen ? 32 : 255;
    // At the top the number stays at the limit, 32 + 1 giving 32; below 1 it turns to automatic.
    const int next = std::min((id == kPen ? m_currentPen : m_currentVirtualPen) + direction, limit);
    if (next <= 0)
      text = automaticText();
    else
      text.Format(L"%d", next);
  }
  // Deliberately not setEditText: the EN_CHANGE has to get through, as penTyped or screeningTyped
  // then updates the current number and writes the styles.
  SetDlgItemText(id, text);
}

void CPsGridView::OnSpin(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* spin = reinterpret_cast<NMUPDOWN*>(header);
  const int id = spin->hdr.idFrom == kPenSpin ? kPen : spin->hdr.idFrom == kVirtualPenSpin ? kVirtualPen : kScreening;
  // Only the sign of iDelta counts, one step per notification, and a positive delta steps down.
  if (spin->iDelta != 0) stepField(id, spin->iDelta > 0 ? -1 : 1);
}

BOOL CPsGridView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  if (msg->message == WM_KEYDOWN) {
    const int focus = ::GetDlgCtrlID(msg->hwnd);
    const bool inField = ::GetParent(msg->hwnd) == m_hWnd &&
                         (focus == kPen || focus == kVirtualPen || focus == kScreening);
    // Left and right step the number as well, so in these fields they do not move the caret.
    if (inField && (msg->wParam == VK_UP || msg->wParam == VK_RIGHT || msg->wParam == VK_DOWN ||
                    msg->wParam == VK_LEFT)) {
      stepField(focus, msg->wParam == VK_UP || msg->wParam == VK_RIGHT ? 1 : -1);
      return TRUE;
    }
    if (msg->wParam == VK_RETURN && focus == kDescription && ::GetParent(msg->hwnd) == m_hWnd) {
      // Return in the description goes to the editor dialog and does not reach the edit control.
      m_editor->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
      return TRUE;
    }
    // With a label already open, starting again would disturb the edit in progress, so F2 passes
    // through.
    if (msg->wParam == VK_F2 && !m_editingLabel) {
      startRename();
      return TRUE;
    }
  }
  // Posted by OnEndLabelEdit and caught here, as the message map has no entry for it. The label
  // opens with the row's old name, which is replaced by the refused text and selected whole.
  if (msg->message == kRestartLabelEdit && msg->hwnd == m_hWnd) {
    const int row = static_cast<int>(msg->wParam);
    m_list.SetFocus();
    if (CEdit* edit = m_list.EditLabel(row)) {
      edit->SetWindowText(m_label);
      edit->SetSel(0, -1);
    }
    return TRUE;
  }
  return CKvUiTabChildDialog::PreTranslateMessage(msg);
}

// ------------------------------------------------------ adding and deleting

int CPsGridView::addNamedStyle(const CString& name, const KvPlotStyle* like) {
  // Adds a style and returns its row, or -1 if none was added. The row is taken to be the last
  // one, so addStyle has to append. The list is built anew, and selecting the row is left to the
  // caller.
  KvPlotStyleTable* copy = m_editor->workingCopy();
  KvPlotStyle* style = copy ? copy->addStyle(OdString(name.GetString())) : nullptr;
  if (!style) return -1;
  if (like) {
    style->setDescription(like->description());
    style->setData(*const_cast<KvPlotStyle*>(like)->data());
  } else {
    KvPlotStyleData data = *style->data();
    // Without a model the style gets explicit black, which shows as colour 7, with dithering on.
    data.color = KvPlotStyleData::trueColor(0, 0, 0);
    data.flags = KvPlotStyleData::kDither | KvPlotStyleData::kExplicitColor;
    data.screening = 0;
    style->setData(data);
  }
  buildList();
  return m_list.GetItemCount() - 1;
}

void CPsGridView::OnAdd() {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  if (!copy || (colorDependentKind() && legacyMapping())) return;
  const std::vector<int> rows = selectedRows();
  // A single selected row serves as the model for the new style; with none or several, r is -1 and
  // the defaults of addNamedStyle apply.
  const int r = rows.size() == 1 ? rows[0] : -1;
  CString proposal;
  const CString pattern = loadText(20561, L"样式 %d");
  if (r == 0) {
    proposal = L"Normal";
  } else if (r < 0) {
    // Row 0 takes up the first place, so with five styles in the table, rows 0 to 4, the proposal
    // is number 5.
    proposal.Format(pattern, copy->styleCount());
  } else {
    proposal.Format(pattern, r + 1);
    // From row 3 the first proposal is number 4; if that is taken, the search goes on with 1, 2, 3
    // until a name is free.
    for (int n = 1; copy->findStyle(OdString(proposal.GetString()), false); ++n) proposal.Format(pattern, n);
  }
  CPsNewStyleDlg dialog(copy, this);
  dialog.m_name = proposal;
  if (dialog.DoModal() != IDOK) return;
  CString name = dialog.m_name;
  name.Trim();
  if (name.IsEmpty()) return;
  const int row = addNamedStyle(name, r >= 0 ? copy->styleAt(r) : nullptr);
  if (row < 0) return;
  selectRow(row);
  showSelection();
  updateEnabling();
}

void CPsGridView::deleteRowsAndSelect(const std::vector<int>& rows) {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  if (!copy) return;
  std::vector<int> sorted = rows;
  // Sorting the reversed range gives descending order. Deleting row 4 before row 2 leaves row 2 in
  // place; the other way round the second index would hit the wrong style.
  std::sort(sorted.rbegin(), sorted.rend());
  for (int row : sorted)
    if (KvPlotStyle* style = copy->styleAt(row)) copy->deleteStyle(style->displayName(), 0);
  buildList();
  // The row above the lowest deleted one is selected: after deleting rows 2 and 4 that is row 1.
  const int first = rows.empty() ? 1 : *std::min_element(rows.begin(), rows.end());
  selectRow(std::max(first - 1, 0));
  m_list.SetFocus();
  showSelection();
  updateEnabling();
}

void CPsGridView::OnDelete() {
  const std::vector<int> rows = selectedRows();
  // The rows ascend, so one test of rows[0] refuses the deletion as a whole if row 0 is among
  // them.
  if (rows.empty() || rows[0] == 0 || legacyMapping()) return;
  deleteRowsAndSelect(rows);
}

// ------------------------------------------------------------------ renaming

void CPsGridView::startRename() {
  const std::vector<int> rows = selectedRows();
  // Only one row can be renamed at a time, and row 0 only with the legacy mapping;
  // OnBeginLabelEdit tests row 0 again for edits started by a click.
  if (rows.size() != 1 || (rows[0] == 0 && !legacyMapping())) return;
  m_oldName = m_list.GetItemText(rows[0], 0);
  m_list.SetFocus();
  m_list.EditLabel(rows[0]);
}

void CPsGridView::OnRename() { startRename(); }

void CPsGridView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  // TRUE makes the list give up the label edit before it opens.
  if (info->item.iItem == 0 && !legacyMapping()) {
    *result = TRUE;
    return;
  }
  // Taken here too, since an edit started by a click does not pass through startRename; renameRow
  // and the restoring of the row depend on it.
  m_oldName = m_list.GetItemText(info->item.iItem, 0);
  m_editingLabel = true;
  *result = FALSE;
}

// Returns true when the row may keep the typed name, also for an unchanged one, where the table is
// not touched. The comparison with the old name respects case, so a mere change of case goes
// through the name check and is stored. On false the user has seen the reason, unless the row has
// no style.
bool CPsGridView::renameRow(int row, const CString& typed) {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  KvPlotStyle* style = copy ? copy->styleAt(row) : nullptr;
  if (!style) return false;
  CString name = typed;
  name.Trim();
  CString problem;
  if (name.IsEmpty())
    problem = loadText(20562, L"样式名不能为空");
  else if (name == m_oldName)
    return true;
  else
    // ByLayer and ByBlock as a style's name could never be assigned: they
    // name the layer's and the block's style.
    problem = plotStyleNameProblem(copy, name, 20564, true);
  if (!problem.IsEmpty()) {
    KvUiMessageBox(problem, loadText(20563, L"名称"), kGridErrorIcon);
    return false;
  }
  // Both names of the style are set to the same text, so they do not drift apart.
  style->setNames(OdString(name.GetString()), OdString(name.GetString()));
  m_list.SetItemText(row, 0, name);
  return true;
}

void CPsGridView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = FALSE;
  // Cleared before the early return, so that F2 works again after a cancelled edit.
  m_editingLabel = false;
  const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  if (!info->item.pszText) return;  // cancelled
  const int row = info->item.iItem;
  const CString typed = info->item.pszText;
  if (renameRow(row, typed)) {
    CString name = typed;
    name.Trim();
    // result is FALSE, so the list does not take the typed text by itself; the name set here is
    // without surrounding blanks.
    m_list.SetItemText(row, 0, name);
    return;
  }
  // With the pointer over the list the user edits the rejected text again;
  // elsewhere the row keeps its old name.
  POINT cursor{};
  ::GetCursorPos(&cursor);
  CRect area;
  m_list.GetWindowRect(&area);
  if (area.PtInRect(cursor)) {
    m_label = typed;
    // Posted because the old label edit is still closing during this notification; m_label keeps
    // the refused text until the message arrives.
    PostMessage(kRestartLabelEdit, static_cast<WPARAM>(row), 0);
  } else {
    m_list.SetItemText(row, 0, m_oldName);
  }
}

// ------------------------------------------------------ copy, cut and paste

void CPsGridView::copySelected() {
  const std::vector<int> rows = selectedRows();
  KvPlotStyleTable* copy = m_editor->workingCopy();
  if (rows.empty() || !copy) return;
  // With several rows selected only the lowest one is copied.
  m_copiedName = m_list.GetItemText(rows[0], 0);
  if (::OpenClipboard(m_hWnd)) {
    ::EmptyClipboard();
    // The terminator is included: a name of 6 characters takes 7 * sizeof(wchar_t) bytes.
    const size_t bytes = (static_cast<size_t>(m_copiedName.GetLength()) + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      if (void* target = GlobalLock(memory)) {
        std::memcpy(target, m_copiedName.GetString(), bytes);
        GlobalUnlock(memory);
        // Once SetClipboardData succeeds the memory belongs to the system, so it is freed here
        // only on failure.
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
      } else {
        GlobalFree(memory);
      }
    }
    ::CloseClipboard();
  }
  KvPlotStyle* style = copy->findStyle(OdString(m_copiedName.GetString()), false);
  if (!style) return;
  // The data is kept by value, so the style can be edited or deleted afterwards, as OnCut does,
  // without losing what paste needs.
  m_copiedData = *style->data();
  m_copiedKey = style->keyName().c_str();
  m_copiedDisplay = style->displayName().c_str();
  m_copiedDescription = style->description().c_str();
  m_hasCopiedStyle = true;
}

void CPsGridView::OnCopy() { copySelected(); }

void CPsGridView::OnCut() {
  copySelected();
  if (!m_hasCopiedStyle) return;
  KvPlotStyleTable* copy = m_editor->workingCopy();
  // Starts at 1, so row 0 cannot be cut. The style is found by its copied name, ignoring case, and
  // goes through the same deletion as OnDelete.
  for (int i = 1; copy && i < copy->styleCount(); ++i)
    if (CString(copy->styleAt(i)->displayName().c_str()).CompareNoCase(m_copiedName) == 0) {
      deleteRowsAndSelect({i});
      return;
    }
}

void CPsGridView::OnPaste() {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  if (!m_hasCopiedStyle || !copy) return;
  bool taken = false;
  for (int i = 1; i < copy->styleCount(); ++i)
    if (CString(copy->styleAt(i)->displayName().c_str()).CompareNoCase(m_copiedName) == 0) taken = true;
  CString proposal = m_copiedName;
  // If a style after row 0 already has the copied name, a numbered one is proposed: with five
  // styles that is number 5.
  if (taken) proposal.Format(loadText(20561, L"样式 %d"), copy->styleCount());
  CPsNewStyleDlg dialog(copy, this);
  dialog.m_name = proposal;
  if (dialog.DoModal() != IDOK) return;
  // Read before buildList, which empties the selection.
  const std::vector<int> rows = selectedRows();
  KvPlotStyle* style = copy->addStyle(OdString(dialog.m_name.GetString()));
  if (!style) return;
  style->setDescription(m_copiedDescription.GetString());
  style->setData(m_copiedData);
  buildList();
  const int row = rows.empty() ? m_list.GetItemCount() - 1 : std::min(rows[0] + 1, m_list.GetItemCount() - 1);
  selectRow(row);
  m_list.SetFocus();
  showSelection();
  updateEnabling();
}

// Paste stays available only while the clipboard still holds the name that copySelected put there.
// This can only clear the flag, and it also does so when the clipboard cannot be opened or holds
// no text.
void CPsGridView::refreshClipboardFlag() {
  if (!::OpenClipboard(m_hWnd)) {
    m_hasCopiedStyle = false;
    return;
  }
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const wchar_t* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
  if (!text || m_copiedName != text) m_hasCopiedStyle = false;
  if (text) GlobalUnlock(data);
  ::CloseClipboard();
}

void CPsGridView::OnListRightClick(NMHDR*, LRESULT* result) {
  *result = 0;
  // Comes first because the paste item below depends on the flag it may clear.
  refreshClipboardFlag();
  const std::vector<int> rows = selectedRows();
  const bool legacy = legacyMapping();
  bool cut = false, copyOn = false, paste = false, add = false, remove = false, rename = false;
  // With the legacy mapping the set of styles is fixed, which leaves copying, and renaming in
  // named tables for rows other than 0.
  if (legacy) {
    copyOn = rows.size() == 1;
    rename = rows.size() == 1 && !colorDependentKind() && rows[0] != 0;
  } else {
    add = true;
    if (rows.empty()) {
      paste = m_hasCopiedStyle;
    } else if (rows.size() == 1) {
      copyOn = true;
      paste = m_hasCopiedStyle;
      if (rows[0] != 0) cut = remove = rename = true;
    } else {
      // Several rows can only be deleted together, and not if row 0 is one of them.
      remove = std::find(rows.begin(), rows.end(), 0) == rows.end();
    }
  }
  HMENU menu = ::CreatePopupMenu();
  auto item = [&](bool on, UINT id, unsigned textId, const wchar_t* fallback) {
    ::AppendMenuW(menu, MF_STRING | (on ? MF_ENABLED : MF_GRAYED), id, loadText(textId, fallback));
  };
  item(cut, kCutCommand, 205941, L"剪切(T)");
  item(copyOn, kCopyCommand, 205942, L"复制(C)");
  item(paste, kPasteCommand, 205943, L"粘贴(P)");
  item(add, kAddCommand, 205944, L"添加样式(A)");
  item(remove, kDeleteCommand, 205945, L"删除样式(D)");
  item(rename, kRenameCommand, 205946, L"重命名样式(R)");
  POINT cursor{};
  ::GetCursorPos(&cursor);
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_hWnd, nullptr));
  ::DestroyMenu(menu);
  // TPM_RETURNCMD makes the menu return the chosen id without sending a command, so it is sent
  // here to reach the message map; 0 means the menu was dismissed.
  if (chosen) SendMessage(WM_COMMAND, chosen, 0);
}

// ------------------------------------------------ save as and lineweights

CString CPsGridView::chooseSaveAsPath() {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  CString proposed = copy ? CString(copy->name().c_str()) : CString();
  // Cut at the last dot only, so "a.b.ctb" gives "a.b" and the dialog adds the ending of the
  // table's kind.
  if (proposed.ReverseFind(L'.') >= 0) proposed = proposed.Left(proposed.ReverseFind(L'.'));
  const bool colorDependent = colorDependentKind();
  CFileDialog dialog(FALSE, colorDependent ? L"ctb" : L"stb", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     colorDependent ? loadText(20566, L"颜色相关样式表文件 (*.ctb)|*.ctb|所有文件 (*.*)|*.*||")
                                    : loadText(20565, L"样式表文件 (*.stb)|*.stb|所有文件 (*.*)|*.*||"),
                     this);
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

void CPsGridView::OnSaveAs() {
  const CString chosen = chooseSaveAsPath();
  const CString ending = chosen.Right(4);
  // This also covers a cancelled dialog: an empty path has an empty ending.
  if (ending.CompareNoCase(L".ctb") != 0 && ending.CompareNoCase(L".stb") != 0) return;
  // Saving comes first; if it fails, the editor keeps its path and its opened table.
  if (!m_editor->saveTo(chosen)) return;
  m_editor->setPath(chosen);
  m_editor->openPath(chosen);
  m_editor->setMappingDropped(false);
  m_editor->refreshTitle();
  m_editor->refreshGeneralTab();
  // After openPath the view is filled again from the working copy, lineweights before the
  // selection is shown, as the combo must hold its items by then.
  m_showing = true;
  fillLineweights();
  m_showing = false;
  buildList();
  selectRow(0);
  showSelection();
  updateEnabling();
}

void CPsGridView::OnEditLineweights() {
  KvPlotStyleTable* copy = m_editor->workingCopy();
  if (!copy) return;
  CPsEditLineWeightDlg dialog(this);
  for (int i = 0; i < copy->lineweightCount(); ++i) {
    bool inUse = false;
    for (int s = 0; s < copy->styleCount(); ++s)
      if (lineweightEntryOf(*copy->styleAt(s)->data()) == i + 1) inUse = true;
    dialog.m_entries.push_back({copy->lineweightAt(i), i, i, inUse});
  }
  dialog.m_inches = copy->lineweightsInInches();
  dialog.m_comboSelection = m_lineweight.GetCurSel();
  if (dialog.DoModal() != IDOK || !dialog.m_changed) return;
  // Sorted here even if the user never pressed Sort, so the table receives its lineweights in
  // ascending order.
  std::vector<CPsEditLineWeightDlg::Entry> entries = dialog.m_entries;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.millimetres < b.millimetres; });
  std::vector<double> values;
  // Maps an old index to its new one. With 0.25, 0.50 and 0.35 the sorted order is 0.25, 0.35,
  // 0.50 and the map becomes 0, 2, 1; a style with entry 2, the 0.50, gets entry 3 and keeps its
  // width.
  std::vector<int> newPosition(entries.size(), 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    values.push_back(entries[i].millimetres);
    if (entries[i].original >= 0 && static_cast<size_t>(entries[i].original) < newPosition.size())
      newPosition[static_cast<size_t>(entries[i].original)] = static_cast<int>(i);
  }
  copy->setLineweights(values.data(), static_cast<int>(values.size()));
  copy->setLineweightsInInches(dialog.m_inches);
  for (int s = 0; s < copy->styleCount(); ++s) {
    KvPlotStyle* style = copy->styleAt(s);
    KvPlotStyleData data = *style->data();
    const long n = lineweightEntryOf(data);
    // Entry 0, the object's lineweight, and numbers with no entry in the table stay as they are.
    if (n > 0 && static_cast<size_t>(n) <= newPosition.size()) data.lineweight = newPosition[static_cast<size_t>(n - 1)] + 1;
    style->setData(data);
  }
  m_showing = true;
  // The combo still holds the old values and order, so it is refilled before showSelection looks
  // up the renumbered entries.
  fillLineweights();
  m_showing = false;
  showSelection();
}
