/*
 * Asks for the name of a new page setup and for what it should start from. Opening the dialog
 * fills the list with fixed choices, then layouts or named setups that suit the mode, and proposes
 * a free name. Rows carry the source object's handle as item data, zero for the fixed choices.
 * OnOK checks the name and turns the selected row into m_start and m_sourceId; nothing is created
 * or replaced in the drawing here. The two list handlers work together to keep a row selected.
 */
#include "NewPageDlg.h"

#include "PlotSettingsAccess.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <host/Documents.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

bool isModelLayoutName(const OdString& name) { return CString(name.c_str()).CompareNoCase(L"Model") == 0; }

// The integer the name's leading digits read as, as the C run time's
// wide-to-integer conversion reads it (blanks and a sign allowed).
long leadingNumber(const OdString& name) { return std::wcstol(name.c_str(), nullptr, 10); }

// Blanks inside a name are fine: "A3 plan" passes, " A3" does not. The empty test comes first
// because name[0] needs a character.
bool hasBlankAtAnEnd(const CString& name) {
  return !name.IsEmpty() && (std::iswspace(name[0]) || std::iswspace(name[name.GetLength() - 1]));
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvNewPageDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvNewPageDlg, CKvUiDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, CKvNewPageDlg::kListId, &CKvNewPageDlg::OnListItemChanged)
  ON_NOTIFY(NM_CLICK, CKvNewPageDlg::kListId, &CKvNewPageDlg::OnListClick)
  ON_NOTIFY(NM_DBLCLK, CKvNewPageDlg::kListId, &CKvNewPageDlg::OnListClick)
  ON_NOTIFY(NM_RCLICK, CKvNewPageDlg::kListId, &CKvNewPageDlg::OnListClick)
  ON_NOTIFY(NM_RDBLCLK, CKvNewPageDlg::kListId, &CKvNewPageDlg::OnListClick)
END_MESSAGE_MAP()

CKvNewPageDlg::CKvNewPageDlg() : CKvUiDialog(IDD, nullptr, nullptr) {}
CKvNewPageDlg::~CKvNewPageDlg() = default;

void CKvNewPageDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kListId, m_list);
}

// A database set on the dialog wins over the current document's. The answer is null when there is
// neither, so callers must allow for that.
OdDbDatabase* CKvNewPageDlg::targetDatabase() const {
  if (m_database) return m_database;
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

// Sorts by value rather than by text: "10-A", "2-B", "Plan" becomes "Plan", "2-B", "10-A", since a
// name without leading digits reads as 0. The sort is stable, so names with equal numbers keep
// their order.
void CKvNewPageDlg::sortByLeadingNumber(OdArray<OdString>& names) {
  std::vector<OdString> sorted(names.begin(), names.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const OdString& a, const OdString& b) { return leadingNumber(a) < leadingNumber(b); });
  names.clear();
  for (const OdString& name : sorted) names.append(name);
}

// Proposes the stem with the first free number: with 1 and 3 taken it gives 2. The setups of all
// spaces count, because OnOK looks for duplicates among all of them too. One setup that cannot be
// opened makes the proposal empty, leaving the user to type a name.
CString CKvNewPageDlg::defaultName() const {
  ResText base(20682, L"设置");
  const CString stem = base.load();
  OdDbObjectIdArray ids;
  PlotUtility::getPlotSettingID(targetDatabase(), PlotUtility::kAllSpaces, ids);
  std::vector<OdString> taken;
  for (const OdDbObjectId& id : ids) {
    OdDbPlotSettingsPtr settings;
    if (openPlotSettings(settings, id, OdDb::kForRead) != eOk) return CString();
    taken.push_back(settings->getPlotSettingsName());
  }
  CString name;
  for (int number = 1; number <= 10000; ++number) {
    name.Format(L"%s%d", stem.GetString(), number);
    if (std::find(taken.begin(), taken.end(), OdString(name.GetString())) == taken.end()) return name;
  }
  // Reached when all 10000 numbers are taken; the last one is proposed, and OnOK then asks about
  // replacing it.
  return name;
}

void CKvNewPageDlg::fillList() {
  OdDbDatabase* database = targetDatabase();
  // Mode 0 follows the current layout's space; any other mode lists paper space setups.
  const bool model = m_mode == 0 && PlotUtility::currentLayoutModeltype();
  int row = 0;
  auto addRow = [&](const CString& text, OdDbObjectId id) {
    m_list.InsertItem(row, text);
    // OnOK turns this number back into an object id. The null id of a fixed choice gives handle 0.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<OdUInt64>(id.getHandle())));
    ++row;
  };
  addRow(ResText(20594, L"<无>").load(), OdDbObjectId());
  addRow(ResText(20595, L"<默认输出设备>").load(), OdDbObjectId());
  {
    PlotUtility::PlotLayout previous;
    previous.modelType = model ? 1 : 0;
    // The previous plot is offered only when one is stored for this space. Outside mode 0 it must
    // also have plot type 5 or 1, as mode 1 demands of named setups below.
    if (PlotUtility::getLastPrintFromReg(previous) &&
        (m_mode == 0 || previous.plotType == 5 || previous.plotType == 1))
      addRow(ResText(20596, L"<上一次打印>").load(), OdDbObjectId());
  }
  // Without a drawing the fixed choices still stand, so the list is not empty.
  if (!database) return;
  if (m_mode == 0) {
    OdDbObjectIdArray layouts;
    PlotUtility::getLayOutIDfrommodeltype(database, model, layouts);
    for (const OdDbObjectId& id : layouts) {
      PlotUtility::PlotLayout record;
      // A layout whose record cannot be copied, or comes back with a nonzero status, is left out.
      if (PlotUtility::copyLayoutObj(id, record, false) != eOk || record.status != 0) continue;
      const CString name = isModelLayoutName(record.layoutName) ? CString(ResText(20597, L"模型").load())
                                                                : CString(record.layoutName.c_str());
      CString text;
      // Layout rows are set in asterisks: layout "Plan" with setup "A4" reads "*Plan (A4)*". OnOK
      // refuses an asterisk in a name, so a setup named here cannot look like a layout row.
      if (record.pageSetupName.isEmpty())
        text.Format(L"*%s*", name.GetString());
      else
        text.Format(L"*%s (%s)*", name.GetString(), record.pageSetupName.c_str());
      addRow(text, id);
    }
  }
  OdDbObjectIdArray setups;
  PlotUtility::getPlotSettingIDfrommpdeltype(database, model, setups);
  OdArray<OdString> names;
  if (PlotUtility::getPlotSettingName(setups, names) != eOk) return;
  // The copy is sorted, not names itself, because names[i] has to stay paired with setups[i] for
  // the lookup below.
  OdArray<OdString> sorted = names;
  sortByLeadingNumber(sorted);
  for (const OdString& name : sorted) {
    OdDbObjectId id;
    // Stops at the first match whose id is not null.
    for (unsigned i = 0; i < names.length() && id.isNull(); ++i)
      if (CString(names[i].c_str()).CompareNoCase(name.c_str()) == 0) id = setups[i];
    if (id.isNull()) continue;
    PlotUtility::PlotSettings record;
    if (PlotUtility::copyPlotSettingObj(id, record, false) != eOk) continue;
    if (m_mode == 1 && record.plotType != 5 && record.plotType != 1) continue;
    addRow(name.c_str(), id);
  }
}

BOOL CKvNewPageDlg::OnInitDialog() {
  // The base class goes first: m_list has to be attached to its control through DoDataExchange
  // before columns and rows can be added.
  CKvUiDialog::OnInitDialog();
  m_list.InsertColumn(0, L"", LVCFMT_LEFT, 276);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  fillList();
  // Row 0, the choice to start from nothing, is selected when no row's text matches m_preselect.
  int selected = 0;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    if (m_list.GetItemText(row, 0).CompareNoCase(m_preselect) != 0) continue;
    selected = row;
    break;
  }
  if (m_list.GetItemCount() > 0) m_list.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Set directly so that OnListClick has a valid row to return to from the start.
  m_lastChanged = selected;
  SetDlgItemText(kNameId, defaultName());
  return TRUE;
}

// Shows why the name was refused, then selects the whole text so that typing replaces it. Closing
// is prevented by the caller, which returns without reaching the base class's OnOK.
void CKvNewPageDlg::refuseName(unsigned textId, const wchar_t* text, unsigned captionId, const wchar_t* caption) {
  ResText message(textId, text);
  ResText title(captionId, caption);
  KvUiMessageBox(message.load(), title.load(), 0);
  if (CWnd* edit = GetDlgItem(kNameId)) {
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
  }
}

// The dialog closes only through the base call at the end; each earlier return leaves it open for
// another try. The name is checked before the list, cheapest tests first, and the question about
// replacing comes only for a name that is otherwise acceptable.
void CKvNewPageDlg::OnOK() {
  CString name;
  GetDlgItemText(kNameId, name);
  if (name.IsEmpty()) {
    refuseName(20598, L"名称 必须至少有一个字符长.", 206874, L"Page Setup - Text Length");
    return;
  }
  // Names are kept in drawing files as dictionary keys of at most 255 characters.
  if (name.GetLength() > kMaxPageSetupName) {
    refuseName(207954, L"名称不能超过 255 个字符。", 206874, L"Page Setup - Text Length");
    return;
  }
  if (name.FindOneOf(L"*<>/?\\:;|,='\"`") >= 0 || hasBlankAtAnEnd(name)) {
    refuseName(20600, L"名称包含不支持的字符.\n不支持以下字符:\n\\<>/?”;*|,=’", 20599, L"页面设置 - 不支持的字符");
    return;
  }
  OdDbObjectIdArray ids;
  PlotUtility::getPlotSettingID(targetDatabase(), PlotUtility::kAllSpaces, ids);
  OdArray<OdString> names;
  PlotUtility::getPlotSettingName(ids, names);
  // Case is ignored, so "a4" counts as taken when "A4" exists.
  const bool exists = std::any_of(names.begin(), names.end(),
                                  [&](const OdString& each) { return name.CompareNoCase(each.c_str()) == 0; });
  if (exists) {
    CString question;
    question.Format(ResText(20686, L"%s 已经存在。是否替换？").load(), name.GetString());
    // Yes merely accepts the name; the existing setup is not touched here.
    if (KvUiMessageBox(question, ResText(20685, L"页面设置 - 已经存在").load(), MB_YESNO) != IDYES) return;
  }
  m_newName = name;
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  const CString text = m_list.GetItemText(row, 0);
  // Fixed choices are recognised by their text, not their row number, because the row after them
  // holds the previous plot only when one was offered.
  if (text.CompareNoCase(ResText(20594, L"<无>").load()) == 0) {
    m_start = kFromNothing;
    m_sourceId = OdDbObjectId();
  } else if (text.CompareNoCase(ResText(20595, L"<默认输出设备>").load()) == 0) {
    m_start = kFromDefaultDevice;
    m_sourceId = OdDbObjectId();
  } else {
    // Layout rows and named setups share kFromSettings; m_sourceId tells which object is meant.
    m_start = text.CompareNoCase(ResText(20596, L"<上一次打印>").load()) == 0 ? kFromPreviousPlot : kFromSettings;
    OdDbDatabase* database = targetDatabase();
    const OdDbHandle handle(static_cast<OdUInt64>(m_list.GetItemData(row)));
    // The previous plot's row carries handle 0 and so yields a null id, as does a missing
    // database.
    m_sourceId = database && !handle.isNull() ? database->getOdDbObjectId(handle) : OdDbObjectId();
  }
  CKvUiDialog::OnOK();
}

void CKvNewPageDlg::OnListItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Only a row gaining the selection is recorded. A click on empty space sends changes that take
  // the selection away, and ignoring them keeps the last row known for OnListClick.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED)) m_lastChanged = change->iItem;
  *result = 0;
}

// A click on empty space keeps a row selected: the one selected last.
void CKvNewPageDlg::OnListClick(NMHDR*, LRESULT* result) {
  // The range test covers an index of -1 and one beyond the present rows.
  if (m_list.GetNextItem(-1, LVNI_SELECTED) < 0 && m_lastChanged >= 0 && m_lastChanged < m_list.GetItemCount())
    m_list.SetItemState(m_lastChanged, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  *result = 0;
}
