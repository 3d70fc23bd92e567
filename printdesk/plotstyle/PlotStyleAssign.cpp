/*
 * Lets the user choose the plot style table of the current layout and a plot style, either as the
 * current one or for selected objects. runCurrentPlotStyleDialog picks the dialog from the
 * pre-selection, and two hook services open the same dialogs and return the chosen name. Both
 * dialogs follow one path: read the table folders, fill the table list, select the layout's table,
 * then refill the style list when the table changes. Nothing is written to the layout or the
 * objects until OK. The first entry of the table list stands for no table, and the index 0 tests
 * rely on that.
 */
#include "PlotStyleAssign.h"

#include "PlotStyleSupport.h"
#include "PsMainDialog.h"
#include "SubPlotStyleCmd.h"
#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <printcore/publish/PageSetups.h>

#include <kitbase/utils/PlotStyleList.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/HookRegistry.h>
#include <host/StatusCodes.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/ArrayClasses.h>
#include <mfc/WinMessages.h>

#include <drawing/DbEntity.h>

#include <cwchar>

using pagesetup::loadText;

namespace {

constexpr const wchar_t* kPlotStyleDialogHook = L"key_kvedPlotStyleDialog";
constexpr const wchar_t* kCurrentPlotStyleDialogHook = L"key_kvedCurrentPlotStyleDialog";

CString missingMarker() { return loadText(204834, L"(缺少)"); }
CString localNormal() { return loadText(20412, L"普通"); }

// The text without a trailing missing marker and the blanks before it.
CString withoutMissingMarker(CString text) {
  text.TrimRight();
  const CString marker = missingMarker();
  if (text.GetLength() >= marker.GetLength() && text.Right(marker.GetLength()) == marker) {
    text = text.Left(text.GetLength() - marker.GetLength());
    text.TrimRight();
  }
  return text;
}

wchar_t* newTextArray(const CString& text) {
  // The extra character carries the terminator. The array passes to whoever receives it, to be
  // freed with delete[].
  auto* copy = new wchar_t[static_cast<size_t>(text.GetLength()) + 1];
  std::wmemcpy(copy, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
  return copy;
}

}  // namespace

// ------------------------------------------------------------------ shared

CKvPlotStyleDlgBase::CKvPlotStyleDlgBase(UINT templateId, int tableList)
    : CKvUiDialog(templateId, nullptr, printdesk::getPrintdeskresHandle()), m_tableList(tableList) {}

void CKvPlotStyleDlgBase::addTip(int id, unsigned textId, const wchar_t* text) {
  if (!m_toolTip.GetSafeHwnd()) {
    m_toolTip.Create(this, 0);
    m_toolTip.Activate(TRUE);
  }
  if (CWnd* control = GetDlgItem(id)) m_toolTip.AddTool(control, loadText(textId, text));
}

CString CKvPlotStyleDlgBase::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

BOOL CKvPlotStyleDlgBase::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvPlotStyleDlgBase::fillStyleTableList() {
  m_tables.ResetContent();
  // Must stay the first entry: selectedTable reads index 0 as no table.
  m_tables.AddString(loadText(20411, L"无"));
  CStringArray tables;
  kvSearchPlotStyleList(tables, 0);
  for (int i = 0; i < tables.GetSize(); ++i) {
    const CString name = tables[i].Mid(tables[i].ReverseFind(L'\\') + 1);
    const int point = name.Find(L'.');
    if (point >= 0 && name.Mid(point + 1).CompareNoCase(L"stb") == 0) m_tables.AddString(name);
  }
}

void CKvPlotStyleDlgBase::showAttachedTo() {
  OdString layoutName;
  currentLayoutStyleSheet(&layoutName);
  const CString shown = CString(layoutName.c_str()).CompareNoCase(L"Model") == 0 ? loadText(20409, L"模型")
                                                                                : CString(layoutName.c_str());
  CString text;
  text.Format(loadText(20408, L"附着到: %s"), shown.GetString());
  SetDlgItemText(798, text);
}

CString CKvPlotStyleDlgBase::selectedTable() const {
  // Index 0 is the no-table entry and a negative index means no selection; both give an empty
  // name. A marked entry gives its bare name, "plan.stb (缺少)" becoming "plan.stb".
  const int selected = m_tables.GetCurSel();
  if (selected <= 0) return CString();
  CString text;
  m_tables.GetLBText(selected, text);
  text.Trim();
  return withoutMissingMarker(text);
}

void CKvPlotStyleDlgBase::editStyleTable() {
  const CString name = selectedTable();
  if (name.IsEmpty()) return;
  const OdString path = findPlotStyleFile(m_folders, OdString(name.GetString()));
  if (path.isEmpty()) return;
  {
    // The inner block ends the editor's life before the lists are read again.
    CPsMainDialog editor{CString(path.c_str())};
    if (editor.readyToShow()) editor.DoModal();
  }
  // The editor may have changed or added files, so both lists are rebuilt. Refilling drops the
  // selection, and SetCurSel sends no change notice, which is why the name is searched again and
  // refillStyles is called directly.
  fillStyleTableList();
  const int found = m_tables.FindString(-1, name);
  m_tables.SetCurSel(found >= 0 ? found : 0);
  refillStyles();
}

// ------------------------------------------------- current plot style dialog

BEGIN_MESSAGE_MAP(CKvPlotstyleMainDlg, CKvUiDialog)
  ON_CBN_SELCHANGE(CKvPlotstyleMainDlg::kTables, &CKvPlotstyleMainDlg::OnTableChange)
  ON_LBN_SELCHANGE(CKvPlotstyleMainDlg::kStyles, &CKvPlotstyleMainDlg::OnStyleChange)
  ON_LBN_DBLCLK(CKvPlotstyleMainDlg::kStyles, &CKvPlotstyleMainDlg::OnOK)
  ON_BN_CLICKED(CKvPlotstyleMainDlg::kEditor, &CKvPlotstyleMainDlg::OnEditor)
END_MESSAGE_MAP()

CKvPlotstyleMainDlg::CKvPlotstyleMainDlg() : CKvPlotStyleDlgBase(IDD, kTables) { SetDialogName(L"PlotStyleDialog"); }

void CKvPlotstyleMainDlg::DoDataExchange(CDataExchange* pDX) {
  CKvPlotStyleDlgBase::DoDataExchange(pDX);
  DDX_Control(pDX, kTables, m_tables);
  DDX_Control(pDX, kStyles, m_styles);
}

BOOL CKvPlotstyleMainDlg::OnInitDialog() {
  // The base call runs the data exchange that binds m_tables and m_styles; they cannot be filled
  // before it.
  CKvPlotStyleDlgBase::OnInitDialog();
  StretchControlXY(kStyles, 100, 100);
  for (UINT id : {795u, 796u, 798u, 800u, 801u}) StretchControlXY(id, 100, 0);
  for (UINT id : {795u, 798u, 800u, 801u}) MoveControlY(id, 100);
  MoveControlXY(kEditor, 100, 100);
  for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), 9u}) MoveControlX(id, 100);
  RestoreStoredPlacement();
  addTip(kStyles, 20532,
         L"显示可以分配给对象的可用打印样式，包括默认打印样式 NORMAL。打印样式是替代的集合，这些替代包括颜色、抖动、"
         L"灰度、笔指定、屏幕显示、线型、线宽、端点样式、合并样式和填充样式等。");
  addTip(kTables, 20533, L"设置当前布局附着的打印样式表。打印样式表是打印样式定义的集合。");
  addTip(kEditor, 20534, L"显示“打印样式表编辑器”，从中可以修改打印样示表中的打印样式。");
  CString current;
  jwutads::getVar(L"CPLOTSTYLE", current, true);
  // The style entries begin with a blank, so the variable's value gets one too; otherwise the
  // exact search in refillStyles would not match.
  m_currentStyle = L" " + current;
  m_foldersRead = plotStyleFolders(m_folders) == RTNORM;
  if (!m_foldersRead) return TRUE;
  fillStyleTableList();
  showAttachedTo();
  const CString table = currentLayoutStyleSheet().c_str();
  int found = table.IsEmpty() ? -1 : m_tables.FindString(-1, table);
  CString trimmed = table;
  trimmed.TrimRight();
  if (found < 0 && !trimmed.IsEmpty()) {
    // A table set in the layout but not listed is kept as a marked entry, so OK does not silently
    // drop it. Position 1 leaves the no-table entry at 0.
    found = m_tables.InsertString(1, table + L" " + missingMarker());
  }
  m_tables.SetCurSel(found >= 0 ? found : 0);
  OnTableChange();
  return TRUE;
}

void CKvPlotstyleMainDlg::OnTableChange() {
  CString text;
  if (m_tables.GetCurSel() >= 0) m_tables.GetLBText(m_tables.GetCurSel(), text);
  const int point = text.ReverseFind(L'.');
  // The last dot decides: "plan.stb" enables the editor, but "plan.stb (缺少)" ends in "stb (缺少)"
  // and disables it, as does an entry without a dot.
  if (CWnd* editor = GetDlgItem(kEditor)) editor->EnableWindow(point >= 0 && text.Mid(point + 1).CompareNoCase(L"stb") == 0);
  refillStyles();
}

// The chosen style survives a change of table through m_currentStyle: if the new list has the name
// it is selected again, otherwise the choice becomes ByLayer, which is among the fixed entries and
// can be found.
void CKvPlotstyleMainDlg::refillStyles() {
  m_styles.ResetContent();
  m_styles.AddString(loadText(20410, L" 普通"));
  m_styles.AddString(L" ByLayer");
  m_styles.AddString(L" ByBlock");
  CString table;
  if (m_tables.GetCurSel() > 0) m_tables.GetLBText(m_tables.GetCurSel(), table);
  table.TrimRight();
  // A missing table has no file to read and leaves just the three fixed entries.
  if (!table.IsEmpty() && table.Find(missingMarker()) < 0) {
    const OdString path = findPlotStyleFile(m_folders, OdString(table.GetString()));
    PlotStyleTablePtr opened(openListedPlotStyleTable(path, &m_toldUnreadable));
    for (int i = 1; opened && i < opened->styleCount(); ++i)
      m_styles.AddString(CString(L" ") + opened->styleAt(i)->displayName().c_str());
  }
  // Whole names: a prefix search takes " Thick 2" for " Thick".
  int found = m_styles.FindStringExact(-1, m_currentStyle);
  if (found < 0) {
    m_currentStyle = L" ByLayer";
    found = m_styles.FindStringExact(-1, m_currentStyle);
  }
  m_styles.SetCurSel(found);
  // SetCurSel raises no notice, so the label and m_currentStyle are brought up to date by hand.
  OnStyleChange();
}

void CKvPlotstyleMainDlg::OnStyleChange() {
  if (m_styles.GetCurSel() >= 0) m_styles.GetText(m_styles.GetCurSel(), m_currentStyle);
  CString text;
  text.Format(loadText(20130, L"当前打印样式: %s"), m_currentStyle.GetString());
  SetDlgItemText(kCurrent, text);
}

void CKvPlotstyleMainDlg::OnEditor() {
  editStyleTable();
  m_styles.SetFocus();
}

void CKvPlotstyleMainDlg::OnOK() {
  // Without the table folders the lists give neither a table nor a style: nothing to set.
  if (m_foldersRead) {
    // An empty name goes to the layout for the first entry, and a missing table keeps its name
    // because selectedTable strips the marker.
    setCurrentLayoutStyleSheet(OdString(selectedTable().GetString()));
    CString style;
    if (m_styles.GetCurSel() >= 0) m_styles.GetText(m_styles.GetCurSel(), style);
    style.Trim();
    // The list shows the translated word but the variable takes "Normal". The trim has to come
    // first, since the entries carry a leading blank.
    if (style.CompareNoCase(localNormal()) == 0) style = L"Normal";
    if (!style.IsEmpty()) jwutads::setVar(L"CPLOTSTYLE", style, true);
  }
  EndDialog(IDOK);
}

// ------------------------------------------------- select plot style dialog

BEGIN_MESSAGE_MAP(CKvSelectPlotstyleDlg, CKvUiDialog)
  ON_CBN_SELCHANGE(CKvSelectPlotstyleDlg::kTables, &CKvSelectPlotstyleDlg::OnTableChange)
  ON_LBN_SELCHANGE(CKvSelectPlotstyleDlg::kStyles, &CKvSelectPlotstyleDlg::OnStyleChange)
  ON_LBN_DBLCLK(CKvSelectPlotstyleDlg::kStyles, &CKvSelectPlotstyleDlg::OnOK)
  ON_BN_CLICKED(CKvSelectPlotstyleDlg::kEditor, &CKvSelectPlotstyleDlg::OnEditor)
END_MESSAGE_MAP()

CKvSelectPlotstyleDlg::CKvSelectPlotstyleDlg(const OdDbObjectIdArray& ids, const CString& initialName, int flag)
    : CKvPlotStyleDlgBase(IDD, kTables), m_ids(ids), m_initialName(initialName), m_flag(flag) {
  SetDialogName(L"SelectPlotStyleDialog");
}

void CKvSelectPlotstyleDlg::DoDataExchange(CDataExchange* pDX) {
  CKvPlotStyleDlgBase::DoDataExchange(pDX);
  DDX_Control(pDX, kTables, m_tables);
  DDX_Control(pDX, kStyles, m_styles);
}

BOOL CKvSelectPlotstyleDlg::OnInitDialog() {
  CKvPlotStyleDlgBase::OnInitDialog();
  addTip(kEditor, 205340, L"Displays the plot style sheet editor.");
  addTip(kStyles, 205341,
         L"Displays the available plot styles, including the default normal plot style. Plot style is a collection "
         L"of feature Settings for printing.");
  addTip(kTables, 205342,
         L"Displays the plot style table that is assigned to the current graph. The list is used to define plot "
         L"style.");
  m_foldersRead = plotStyleFolders(m_folders) == RTNORM;
  if (!m_foldersRead) return TRUE;
  showAttachedTo();
  fillStyleTableList();
  const CString table = currentLayoutStyleSheet().c_str();
  const int found = table.IsEmpty() ? -1 : m_tables.FindString(-1, table);
  m_tables.SetCurSel(found >= 0 ? found : 0);
  OnTableChange();
  StretchControlXY(kStyles, 100, 100);
  for (UINT id : {805u, 806u, 804u, 803u, 798u, 807u}) StretchControlXY(id, 100, 0);
  MoveControlXY(kEditor, 100, 100);
  for (UINT id : {809u, 810u, 805u, 806u, 804u, 803u, 798u, 807u, static_cast<UINT>(IDOK),
                  static_cast<UINT>(IDCANCEL), 9u})
    MoveControlY(id, 100);
  RestoreStoredPlacement();
  return TRUE;
}

void CKvSelectPlotstyleDlg::OnTableChange() {
  if (CWnd* editor = GetDlgItem(kEditor)) editor->EnableWindow(TRUE);
  if (m_tables.GetCurSel() >= 0) refillStyles();
  if (m_tables.GetCurSel() == 0)
    if (CWnd* editor = GetDlgItem(kEditor)) editor->EnableWindow(FALSE);
}

// With no objects the caller's initial name is used. Otherwise names are compared without case and
// the first difference ends the loop: "Thick" and "THICK" count as one style, "Thick" and "Thin"
// as varied.
CString CKvSelectPlotstyleDlg::objectsPlotStyle(bool& varies) const {
  varies = false;
  if (m_ids.isEmpty()) return m_initialName;
  CString first;
  bool haveFirst = false;
  for (const OdDbObjectId& id : m_ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    OdDbEntity* entity = object.isNull() ? nullptr : OdDbEntity::cast(object.get());
    if (!entity) {
      if (!haveFirst) haveFirst = true;
      continue;
    }
    const CString name = entity->plotStyleName().c_str();
    if (!haveFirst) {
      first = name;
      haveFirst = true;
    } else if (name.CompareNoCase(first) != 0) {
      varies = true;
      return loadText(20413, L"<多种>");
    }
  }
  return first;
}

void CKvSelectPlotstyleDlg::refillStyles() {
  m_styles.ResetContent();
  const CString normal = localNormal();
  bool varies = false;
  CString current = objectsPlotStyle(varies);
  // The stored "Normal" is turned into the word the list shows, so the later comparisons match;
  // OnOK turns it back.
  if (current.CompareNoCase(L"Normal") == 0) current = normal;
  SetDlgItemText(kOld, current);
  SetDlgItemText(kNew, current);
  // Puts the current style at the top and the others by the list's own order. With "Thick"
  // current, "Thick" goes in at index 0, above ByLayer.
  auto place = [&](const CString& name) {
    if (name.CompareNoCase(current) == 0)
      m_styles.InsertString(0, name);
    else
      m_styles.AddString(name);
  };
  m_styles.AddString(L"ByLayer");
  place(L"ByBlock");
  place(normal);
  const CString table = selectedTable();
  const OdString path = findPlotStyleFile(m_folders, OdString(table.GetString()));
  PlotStyleTablePtr opened(table.IsEmpty() ? nullptr : openListedPlotStyleTable(path, &m_toldUnreadable));
  if (opened) {
    if (normal.CompareNoCase(L"Normal") != 0) m_styles.AddString(L"Normal");
    for (int i = 1; i < opened->styleCount(); ++i) {
      const CString name = opened->styleAt(i)->displayName().c_str();
      // Whole names: a prefix search drops "Thick" after "Thick 2".
      if (m_styles.FindStringExact(-1, name) >= 0) continue;
      place(name);
    }
  }
  OdArray<OdString> used;
  // Names used by the drawing but found neither among the fixed entries nor in the table are added
  // as missing, for example "Thick (缺少)", so that they remain selectable.
  if (OdDbDatabase* database = currentPlotStyleDatabase()) PlotUtility::getUsePlotstyleName(database, used);
  for (const OdString& usedName : used) {
    CString name = usedName.c_str();
    if (name.CompareNoCase(L"Normal") == 0) name = normal;
    if (m_styles.FindStringExact(-1, name) >= 0) continue;
    const CString entry = name + L" " + missingMarker();
    if (name.CompareNoCase(current) == 0) {
      m_styles.InsertString(0, entry);
      SetDlgItemText(kOld, entry);
      SetDlgItemText(kNew, entry);
    } else {
      m_styles.AddString(entry);
    }
  }
  // With varied objects no style is selected, so pressing OK at once sets the table but leaves the
  // objects' styles alone.
  if (!varies) {
    int found = m_styles.FindStringExact(-1, current);
    if (found < 0) found = m_styles.FindStringExact(-1, current + L" " + missingMarker());
    if (found >= 0) m_styles.SetCurSel(found);
  }
}

void CKvSelectPlotstyleDlg::OnStyleChange() {
  CString text;
  if (m_styles.GetCurSel() >= 0) m_styles.GetText(m_styles.GetCurSel(), text);
  SetDlgItemText(kNew, text);
}

void CKvSelectPlotstyleDlg::OnEditor() { editStyleTable(); }

void CKvSelectPlotstyleDlg::OnOK() {
  // Only with a table entry selected (none without the table folders).
  if (m_tables.GetCurSel() < 0) return;
  setCurrentLayoutStyleSheet(OdString(selectedTable().GetString()));
  if (m_styles.GetCurSel() >= 0) {
    CString style;
    m_styles.GetText(m_styles.GetCurSel(), style);
    // The marker is display text; without this step it would become part of the objects' style
    // name.
    style = withoutMissingMarker(style);
    style.Trim();
    if (style.CompareNoCase(localNormal()) == 0) style = L"Normal";
    m_result = style;
    // Without ids, as when opened by the service, no object changes and the outcome is the
    // layout's table and m_result.
    for (const OdDbObjectId& id : m_ids) {
      // An object that does not open or is no entity is passed over, and the others still get the
      // style.
      OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
      if (OdDbEntity* entity = object.isNull() ? nullptr : OdDbEntity::cast(object.get()))
        entity->setPlotStyleName(OdString(style.GetString()), true);
    }
    // ByLayer and ByBlock are not styles of a table and are kept out of the drawing's used names,
    // which refillStyles later lists.
    if (style.CompareNoCase(L"ByLayer") != 0 && style.CompareNoCase(L"ByBlock") != 0)
      if (OdDbDatabase* database = currentPlotStyleDatabase())
        PlotUtility::addUsePlotstyleName(database, OdString(style.GetString()));
  }
  EndDialog(IDOK);
}

// ------------------------------------------------------ command and hooks

int runCurrentPlotStyleDialog() {
  short mode = 0;
  jwutads::getVar(L"PSTYLEMODE", mode, true);
  // Mode 1 is the colour-dependent mode, where objects carry no named styles; the user gets a
  // message and no dialog opens.
  if (mode == 1) {
    KvUiMessageBox(colorDependentExplanation(false), nullptr, 0);
    return -5003;
  }
  OdDbObjectIdArray ids;
  RxSelectSet pickFirst;
  // Objects selected before the command go to the object dialog. Ids that cannot be read are
  // skipped, and if none is left the current style is set instead.
  if (pickFirst.impliedSelect() == RxSelectSet::kSelNormal) {
    for (long i = 0; i < pickFirst.length(); ++i) {
      OdDbObjectId id;
      if (pickFirst.objectIdAt(i, id)) ids.append(id);
    }
  }
  INT_PTR result;
  if (!ids.isEmpty()) {
    CKvSelectPlotstyleDlg dialog(ids, CString(), 0);
    result = dialog.DoModal();
  } else {
    CKvPlotstyleMainDlg dialog;
    result = dialog.DoModal();
  }
  // Any result but IDOK, a dialog that failed to open included, counts as a cancel.
  return result == IDOK ? RTNORM : RTCAN;
}

bool plotStyleDialogService(const wchar_t* initialName, int flag, wchar_t** result) {
  printdesk::ResourceHandleGuard guard;
  CKvSelectPlotstyleDlg dialog(OdDbObjectIdArray(), initialName ? initialName : L"", flag);
  // The dialog has already applied its choice by then: with a null result pointer, OK still sets
  // the layout's table although false is returned. On cancel *result is untouched.
  if (dialog.DoModal() != IDOK || !result) return false;
  *result = newTextArray(dialog.resultStyle());
  return true;
}

bool currentPlotStyleDialogService(wchar_t** result) {
  printdesk::ResourceHandleGuard guard;
  CKvPlotstyleMainDlg dialog;
  // OK in this dialog also sets the layout's table and CPLOTSTYLE, if the folders were read; the
  // returned text is a copy the caller owns.
  if (dialog.DoModal() != IDOK || !result) return false;
  *result = newTextArray(dialog.currentStyle());
  return true;
}

void installPlotStyleHooks() {
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  // The hooks hold plain function addresses of this module, so removePlotStyleHooks must run
  // before it is unloaded, with the same two keys.
  hooks.addHook(kPlotStyleDialogHook, &plotStyleDialogService);
  hooks.addHook(kCurrentPlotStyleDialogHook, &currentPlotStyleDialogService);
}

void removePlotStyleHooks() {
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  hooks.removeHook(kPlotStyleDialogHook);
  hooks.removeHook(kCurrentPlotStyleDialogHook);
}
