// The palette's answers to clicks on its layer list: a click edits a
// property cell, a double click renames, describes or makes a layer
// current, and the context menu acts on the selected layers, the
// viewport overrides, the selection and the shown filter.
#include "LayerPaletteDlg.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowRules.h"
#include "../list/LayerListCtrl.h"
#include "../panes/LayerTreePane.h"

#include <host/UiLibrary.h>
#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/Keyboard.h>
#include <mfc/Menu.h>
#include <win32/Module.h>
#include <win32/Strings.h>

#include <algorithm>
#include <vector>

namespace {

enum PalListMenuCommand : UINT {
  kPalListShowTree = 12771,
  kPalListShowFilters = 12772,
  kPalListSetCurrent = 12773,
  kPalListNewLayer = 12774,
  kPalListRename = 12775,
  kPalListDelete = 12776,
  kPalListDescription = 12777,
  kPalListRemoveFromGroup = 12778,
  kPalListNewFrozenLayer = 12779,
  kPalListVpFreeze = 12780,
  kPalListVpThaw = 12781,
  kPalListSelectAll = 12782,
  kPalListClearAll = 12783,
  kPalListSelectAllButCurrent = 12784,
  kPalListInvertSelection = 12787,
  kPalListInvertFilter = 12788,
  kPalListLayerFilters = 12793,
  kPalListSaveStates = 12794,
  kPalListRestoreStates = 12795,
  kPalListRemoveAllSelectedHere = 12796,
  kPalListRemoveAllSelectedEverywhere = 12797,
  kPalListRemoveAllHere = 12798,
  kPalListRemoveAllEverywhere = 12799,
  kPalListIsolate = 12800,
  kPalListVpLinetypeHere = 12805,
  kPalListVpLineweightHere = 12807,
  kPalListVpColorHere = 12809,
  kPalListVpPlotStyleHere = 12811,
  kPalListVpTransparencyHere = 12813,
  kPalListVpTransparencyEverywhere = 12814,
  kPalListReconcile = 12815,
  kPalListMerge = 12816,
  kPalListPickColor = 32838,
  kPalListPickLinetype = 32839,
  kPalListPickLineweight = 32840,
  kPalListPickPlotStyle = 32841,
  kPalListPickTransparency = 32842,
  kPalListFilterFirst = 33000,
  kPalListFilterLast = 34000,
};

constexpr int kPalListMenuFilters = 24;
constexpr int kPalListMenuOverrides = 9;
constexpr int kPalListMenuReconcile = 7;

// Which viewport override a column shows: 0 colour, 1 linetype, 2
// lineweight, 3 transparency, 4 plot style; -1 for none.
int palListOverrideOfColumn(int column) {
  switch (column) {
    case CKvLayerListCtrl::kColor:
    case CKvLayerListCtrl::kVpColor:
      return 0;
    case CKvLayerListCtrl::kLinetype:
    case CKvLayerListCtrl::kVpLinetype:
      return 1;
    case CKvLayerListCtrl::kLineweight:
    case CKvLayerListCtrl::kVpLineweight:
      return 2;
    case CKvLayerListCtrl::kTransparency:
    case CKvLayerListCtrl::kVpTransparency:
      return 3;
    case CKvLayerListCtrl::kPlotStyle:
    case CKvLayerListCtrl::kVpPlotStyle:
      return 4;
    default:
      return -1;
  }
}

// The isolation mode of the layer settings: 0 off, 1 off (viewport freeze
// in paper space), 2 lock; 1 when nothing is stored.
int palListIsolationMode() {
  CKvEdRegistry profile;
  CKvEdRegistry tools;
  wchar_t text[64] = {};
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS ||
      profile.openSubKey(L"Dialogs\\LayerTools", tools) != ERROR_SUCCESS)
    return 1;
  tools.GetValueS(L"ISO_Vpfreeze", text, L"**fail**", 64);
  return CString(text) == L"**fail**" ? 1 : _wtoi(text);
}

// A viewport override of one property taken off a record; everywhere
// marks it for removal from every viewport of the layout.
void palListRemoveOverride(LayerRecord& record, int property, bool everywhere) {
  switch (property) {
    case 0:
      record.hasVpColor = false;
      record.vpColor = record.color;
      record.removeVpColors = everywhere;
      if (!g_bNamedPlotStyles) record.vpPlotStyle = record.plotStyle;
      break;
    case 1:
      record.hasVpLinetype = false;
      record.vpLinetypeId = record.linetypeId;
      record.removeVpLinetypes = everywhere;
      break;
    case 2:
      record.hasVpLineweight = false;
      record.vpLineweight = record.lineweight;
      record.removeVpLineweights = everywhere;
      break;
    case 3:
      record.hasVpTransparency = false;
      record.vpTransparency = record.transparency;
      record.removeVpTransparencies = everywhere;
      break;
    case 4:
      record.hasVpPlotStyle = false;
      record.vpPlotStyle = record.plotStyle;
      record.removeVpPlotStyles = everywhere;
      break;
    default:
      break;
  }
}

}  // namespace

// Clicks ---------------------------------------------------------------------------------

void CLayerPaletteDlg::onListClick(NMHDR* header, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (click && click->iItem != -1) editLayerProperty(click->iItem, click->iSubItem);
  if (result) *result = 1;
}

void CLayerPaletteDlg::onListDblClk(NMHDR* header, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (result) *result = 1;
  if (!click || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  CKvLayerListCtrl& list = *m_pLayerList;
  const int row = click->iItem;
  if (row == -1) {
    list.SelectOnly(list.GetNextItem(-1, LVNI_FOCUSED));
    return;
  }
  LayerRecord* record = list.GetItemRow(row);
  const int column = click->iSubItem;
  if (column != CKvLayerListCtrl::kStatus) {
    if (list.LayoutColumn(column) == CKvLayerListCtrl::kDescription) {
      list.BeginEdit(row, column);
    } else if (column == CKvLayerListCtrl::kName) {
      const bool keys = (::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_CONTROL) | ::GetKeyState(VK_LEFT) |
                         ::GetKeyState(VK_RIGHT) | ::GetKeyState(VK_UP) | ::GetKeyState(VK_DOWN)) < 0;
      if (!keys && record) {
        if (record->name == L"0" || record->dependent)
          msgCannotRenameLayer();
        else
          list.BeginEdit(row, CKvLayerListCtrl::kName);
      }
    }
    return;
  }
  if (!record) return;
  if (!mayMakeLayerRowCurrent(*record)) {
    msgLayerCannotBeCurrent(this);
    return;
  }
  if (record->isOff) {
    CKvSelectMessageboxDlg choice(this);
    choice.SetWindowWidth(PxUiGetCtrlDPISize(500));
    choice.SetTitleText(strataText(20014, L"图层 - 关闭当前图层"));
    choice.SetWarnningText(strataText(20015, L"当前图层将被关闭。希望执行什么操作？"));
    choice.AddSelectedItem(strataText(20016, L"关闭当前图层"),
                           strataText(20017, L"从现在起，创建的对象将不显示在图形中，直至重新打开图层。"));
    choice.AddSelectedItem(strataText(20018, L"使当前图层保持打开状态"), CString());
    if (choice.DoModal() == IDOK && choice.SelectResult() == 1) record->isOff = false;
  }
  markCurrentLayer(record);
  applyChanges();
  makeCurrentLayerEffective();
}

// The context menu ---------------------------------------------------------------------------

void CLayerPaletteDlg::onListRClick(NMHDR* header, LRESULT* result) {
  if (result) *result = 1;
  if (!header || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  // The row and column under the pointer: a click off the rows comes as a
  // bare header, without them.
  CPoint cursor;
  ::GetCursorPos(&cursor);
  LVHITTESTINFO hit{};
  hit.pt = cursor;
  m_pLayerList->ScreenToClient(&hit.pt);
  m_pLayerList->SubItemHitTest(&hit);
  StrataResourceScope resources;
  CMenu menu;
  CMenu* popup = buildListMenu(menu, hit.iItem, hit.iItem >= 0 ? hit.iSubItem : -1);
  if (!popup) return;
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

CMenu* CLayerPaletteDlg::buildListMenu(CMenu& menu, int row, int column) {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return nullptr;
  CKvLayerListCtrl& list = *m_pLayerList;
  HTREEITEM shown = m_pFilterTree && m_pFilterTree->m_hWnd ? m_pFilterTree->GetSelectedItem() : nullptr;
  m_pShownFilter = itemFilter(shown);
  if (!menu.Attach(::LoadMenuW(getModuleResourceHandle(), MAKEINTRESOURCEW(401)))) return nullptr;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return nullptr;
  const auto gray = [popup](UINT id) { popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); };

  collectFilterNames(m_pFilterTree, nullptr);
  if (CMenu* filters = popup->GetSubMenu(kPalListMenuFilters))
    for (size_t index = 0; index < m_filterNames.size(); ++index) {
      const CString& name = m_filterNames[index].name;
      if (!isAllFilterName(name) && !isAllUsedName(name))
        filters->AppendMenu(MF_STRING, kPalListFilterFirst + index, name);
    }

  int shift = 0;
  const int property = row != -1 ? palListOverrideOfColumn(column) : -1;
  if (property >= 0) {
    static const struct {
      UINT id;
      UINT text;
      const wchar_t* fallback;
    } kPickers[] = {{kPalListPickColor, 20019, L"选择颜色"},
                    {kPalListPickLinetype, 20020, L"选择线型"},
                    {kPalListPickLineweight, 20021, L"选择线宽"},
                    {kPalListPickTransparency, 20028, L"Select Transparency"},
                    {kPalListPickPlotStyle, 20022, L"选择打印样式"}};
    const auto& picker = kPickers[property];
    UINT flags = MF_BYPOSITION | MF_STRING;
    if (picker.id == kPalListPickPlotStyle && !g_bNamedPlotStyles) flags |= MF_GRAYED;
    popup->InsertMenu(0, flags, picker.id, strataText(picker.text, picker.fallback));
    popup->InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    shift = 2;
  }
  if (m_pFilterTree && m_pFilterTree->m_hWnd && m_pFilterTree->IsWindowVisible())
    popup->CheckMenuItem(kPalListShowTree, MF_BYCOMMAND | MF_CHECKED);
  const UINT selected = list.GetSelectedCount();
  if (selected != 1)
    for (UINT id : {kPalListSetCurrent, kPalListRename}) gray(id);
  if (selected == 0)
    for (UINT id : {kPalListDelete, kPalListDescription, kPalListVpFreeze, kPalListVpThaw, kPalListIsolate}) gray(id);

  if (!m_bPaperSpace) {
    popup->DeleteMenu(kPalListMenuOverrides + shift, MF_BYPOSITION);
  } else if (CMenu* overrides = popup->GetSubMenu(kPalListMenuOverrides + shift)) {
    if (property >= 0) {
      for (int position = 4; position >= 0; --position)
        if (position != property) overrides->DeleteMenu(position, MF_BYPOSITION);
      if (property == 4 && !g_bNamedPlotStyles) overrides->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    } else {
      for (int position = 5; position >= 0; --position) overrides->DeleteMenu(position, MF_BYPOSITION);
    }
  }

  if (const int evaluation = layerEvalMode(); evaluation != 0)
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
      const LayerRecord* record = list.GetItemRow(item);
      if (!record || record->name == L"0" || isDefpointsLayerName(record->name) || record->isReconciled) continue;
      if (evaluation == 1 && !record->dependent) continue;
      popup->InsertMenu(kPalListMenuReconcile + shift, MF_BYPOSITION | MF_STRING, kPalListReconcile,
                        strataText(20029, L"Reconcile Layer"));
      break;
    }

  if (list.GetItemCount() == 0) {
    for (UINT id : {kPalListSetCurrent, kPalListRename, kPalListDelete, kPalListDescription, kPalListRemoveFromGroup, kPalListVpFreeze,
                    kPalListVpThaw, kPalListSelectAll, kPalListClearAll, kPalListSelectAllButCurrent, kPalListInvertSelection,
                    kPalListIsolate})
      gray(id);
    if (m_bPaperSpace)
      for (UINT id = kPalListRemoveAllSelectedHere; id <= kPalListRemoveAllEverywhere; ++id) gray(id);
  }
  bool mergeable = false;
  bool hasCurrent = false;
  for (int item = 0; item < list.GetItemCount(); ++item) {
    const LayerRecord* record = list.GetItemRow(item);
    if (!record) continue;
    hasCurrent = hasCurrent || record->state == 1;
    if ((list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) && record->name != L"0" &&
        !isDefpointsLayerName(record->name) && record->state == 0 && !record->isLocked)
      mergeable = true;
  }
  if (!mergeable) gray(kPalListMerge);
  if (shortSystemVariable(L"LAYERDLGMODE", 1) != 1) gray(kPalListIsolate);
  if (!hasCurrent) gray(kPalListSelectAllButCurrent);
  const bool inverted = isInvertChecked();
  if (inverted) popup->CheckMenuItem(kPalListInvertFilter, MF_BYCOMMAND | MF_CHECKED);
  // Without a shown filter there is no menu.
  if (!m_pShownFilter) return nullptr;
  if (!m_pShownFilter->isIdFilter() || inverted) gray(kPalListRemoveFromGroup);
  return popup;
}

LRESULT CLayerPaletteDlg::onDeferredMenuCommand(WPARAM id, LPARAM) {
  if (id == kPalListShowTree)
    if (CWnd* left = m_splitter.m_hWnd ? m_splitter.GetPane(0, 0) : nullptr)
      if (auto* pane = dynamic_cast<CLayerTreePane*>(left)) pane->toggleTreePane();
  return 0;
}

void CLayerPaletteDlg::onListMenuCommand(UINT id) {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return;
  CKvLayerListCtrl& list = *m_pLayerList;
  std::vector<int> selectedRows;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
    selectedRows.push_back(item);
  int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  if (focused >= 0 && !(list.GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED)) focused = -1;
  const auto forSelected = [&](const auto& change) {
    for (int item : selectedRows)
      if (LayerRecord* record = list.GetItemRow(item)) change(*record);
  };
  const auto removeOverride = [&](int property, bool everywhere) {
    forSelected([&](LayerRecord& record) { palListRemoveOverride(record, property, everywhere); });
    updateVpOverridesNode();
    applyChanges();
  };

  switch (id) {
    case kPalListShowTree:
      SendMessage(kDeferredMenuCommand, kPalListShowTree);
      break;
    case kPalListSetCurrent:
      if (LayerRecord* record = selectedRows.empty() ? nullptr : list.GetItemRow(selectedRows.front())) {
        markCurrentLayer(record);
        applyChanges();
        makeCurrentLayerEffective();
      }
      break;
    case kPalListNewLayer:
      newLayer(false);
      break;
    case kPalListRename:
      if (const LayerRecord* record = focused >= 0 ? list.GetItemRow(focused) : nullptr) {
        if (record->name == L"0" || record->dependent) {
          msgCannotRenameLayer();
          break;
        }
        CRect cell;
        list.GetSubItemRect(focused, CKvLayerListCtrl::kName, LVIR_LABEL, cell);
        if (cell.left < 0) list.Scroll(CSize(cell.left, 0));
        list.BeginEdit(focused, CKvLayerListCtrl::kName);
      }
      break;
    case kPalListDelete:
      deleteSelectedLayers();
      break;
    case kPalListDescription:
      if (focused >= 0 && list.GetItemRow(focused)) {
        const int column = m_bPaperSpace ? CKvLayerListCtrl::kDescription : CKvLayerListCtrl::kVpFreeze;
        CRect cell;
        list.GetSubItemRect(focused, column, LVIR_LABEL, cell);
        list.Scroll(CSize(cell.left, 0));
        list.BeginEdit(focused, column);
      }
      break;
    case kPalListRemoveFromGroup:
      removeSelectionFromGroup();
      break;
    case kPalListNewFrozenLayer:
      newFrozenLayerCommand();
      break;
    case kPalListVpFreeze:
    case kPalListVpThaw:
      setViewportFreezeOfSelection(id == kPalListVpFreeze);
      applyChanges();
      break;
    case kPalListSelectAll:
      for (int item = 0; item < list.GetItemCount(); ++item) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
      break;
    case kPalListClearAll:
      for (int item = 0; item < list.GetItemCount(); ++item) list.SetItemState(item, 0, LVIS_SELECTED);
      break;
    case kPalListSelectAllButCurrent:
      for (int item = 0; item < list.GetItemCount(); ++item) {
        const LayerRecord* record = list.GetItemRow(item);
        const bool current = record && record->state == 1;
        list.SetItemState(item, current ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        if (!current) list.EnsureVisible(item, FALSE);
      }
      break;
    case kPalListInvertSelection:
      for (int item = 0; item < list.GetItemCount(); ++item) {
        if (list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) {
          list.SetItemState(item, 0, LVIS_SELECTED);
        } else {
          list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
          list.EnsureVisible(item, FALSE);
        }
      }
      break;
    case kPalListInvertFilter:
      setInvertCheck(!isInvertChecked());
      if (isListEditOpen()) endListEdit();
      showSelectedFilterLayers();
      applyChanges();
      break;
    case kPalListSaveStates:
      if (HMODULE toolhub = ::GetModuleHandleW(L"toolhub.nrx"))
        if (auto save = reinterpret_cast<void (*)()>(::GetProcAddress(toolhub, "kvStartLayerStateSaveCmd"))) save();
      break;
    case kPalListRestoreStates:
      layerStatesCommand();
      applyChanges();
      break;
    case kPalListRemoveAllSelectedHere:
    case kPalListRemoveAllSelectedEverywhere:
    case kPalListRemoveAllHere:
    case kPalListRemoveAllEverywhere: {
      const bool everywhere = id == kPalListRemoveAllSelectedEverywhere || id == kPalListRemoveAllEverywhere;
      const bool allRows = id == kPalListRemoveAllHere || id == kPalListRemoveAllEverywhere;
      std::vector<int> rows = selectedRows;
      if (allRows) {
        rows.clear();
        for (int item = 0; item < list.GetItemCount(); ++item) rows.push_back(item);
      }
      for (int item : rows) {
        LayerRecord* record = list.GetItemRow(item);
        if (!record) continue;
        record->hasVpColor = record->hasVpLinetype = record->hasVpLineweight = false;
        record->hasVpTransparency = record->hasVpPlotStyle = false;
        record->removeAllOverrides = everywhere;
        record->vpColor = record->color;
        record->vpLinetypeId = record->linetypeId;
        record->vpLineweight = record->lineweight;
        record->vpTransparency = record->transparency;
        if (allRows || !g_bNamedPlotStyles) record->vpPlotStyle = record->plotStyle;
      }
      updateVpOverridesNode();
      applyChanges();
      break;
    }
    case kPalListIsolate:
      isolateSelection();
      applyChanges();
      makeCurrentLayerEffective();
      break;
    case kPalListVpLinetypeHere:
    case kPalListVpLinetypeHere + 1:
      removeOverride(1, id != kPalListVpLinetypeHere);
      break;
    case kPalListVpLineweightHere:
    case kPalListVpLineweightHere + 1:
      removeOverride(2, id != kPalListVpLineweightHere);
      break;
    case kPalListVpColorHere:
    case kPalListVpColorHere + 1:
      removeOverride(0, id != kPalListVpColorHere);
      break;
    case kPalListVpPlotStyleHere:
    case kPalListVpPlotStyleHere + 1:
      removeOverride(4, id != kPalListVpPlotStyleHere);
      break;
    case kPalListVpTransparencyHere:
    case kPalListVpTransparencyEverywhere:
      removeOverride(3, id == kPalListVpTransparencyEverywhere);
      break;
    case kPalListReconcile:
      forSelected([](LayerRecord& record) { record.isReconciled = true; });
      applyChanges();
      break;
    case kPalListMerge: {
      CStringArray names;
      forSelected([&names](LayerRecord& record) { names.Add(record.name); });
      mergeLayers(names);
      applyChanges();
      break;
    }
    case kPalListPickColor:
    case kPalListPickLinetype:
    case kPalListPickLineweight:
    case kPalListPickPlotStyle:
    case kPalListPickTransparency:
      if (focused >= 0) editLayerProperty(focused, list.CurrentColumn());
      break;
    default:
      if (id >= kPalListFilterFirst && id <= kPalListFilterLast && m_pFilterTree && m_pFilterTree->m_hWnd) {
        CTreeCtrl& tree = *m_pFilterTree;
        HTREEITEM root = tree.GetRootItem();
        if (id == kPalListFilterFirst) {
          tree.SelectItem(root);
        } else if (id == kPalListFilterFirst + 1) {
          for (HTREEITEM child = tree.GetChildItem(root); child; child = tree.GetNextSiblingItem(child))
            if (isAllUsedName(tree.GetItemText(child))) {
              tree.SelectItem(child);
              break;
            }
        } else if (id - kPalListFilterFirst < m_filterNames.size()) {
          tree.SelectItem(m_filterNames[id - kPalListFilterFirst].item);
        }
      }
      break;
  }
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Menu operations ----------------------------------------------------------------------------

void CLayerPaletteDlg::setViewportFreezeOfSelection(bool frozen) {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return;
  const bool paletteMode = shortSystemVariable(L"LAYERDLGMODE", 1) == 1;
  for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pLayerList->GetNextItem(item, LVNI_SELECTED)) {
    LayerRecord* record = m_pLayerList->GetItemRow(item);
    if (!record) continue;
    if (!paletteMode) {
      record->isNewVpFrozen = frozen;
      record->isVpFrozen = frozen;
    } else if (m_bPaperSpace) {
      record->isVpFrozen = frozen;
    }
  }
}

void CLayerPaletteDlg::isolateSelection() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd || !m_pLayers) return;
  const int mode = palListIsolationMode();
  std::vector<LayerRecord*> chosen;
  for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pLayerList->GetNextItem(item, LVNI_SELECTED))
    if (LayerRecord* record = m_pLayerList->GetItemRow(item)) chosen.push_back(record);
  bool anyMarked = false;
  for (const LayerRecord* record : chosen) anyMarked = anyMarked || record->state != 0;
  if (!anyMarked && !chosen.empty()) markCurrentLayer(chosen.front());
  const bool inViewport = mode == 1 && m_bPaperSpace && shortSystemVariable(L"CVPORT", 1) != 1;
  for (LayerRecord* record = m_pLayers->next; record; record = record->next) {
    if (record->state != 0) continue;
    if (mode == 0 || mode == 1) {
      if (inViewport)
        record->isVpFrozen = true;
      else
        record->isOff = true;
    } else if (mode == 2) {
      record->isLocked = true;
    }
  }
  for (LayerRecord* record : chosen) {
    record->isOff = false;
    if (inViewport) record->isVpFrozen = false;
    if (mode == 2) record->isLocked = false;
  }
  m_pLayerList->Invalidate();
}

void CLayerPaletteDlg::removeSelectionFromGroup() {
  if (!m_pShownFilter || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  CKvLayerListCtrl& list = *m_pLayerList;
  std::vector<int> rows;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
    rows.push_back(item);
  if (rows.empty()) return;
  GroupMembers* entry = findGroupMembers(dynamic_cast<OdLyLayerGroup*>(m_pShownFilter));
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const LayerRecord* record = list.GetItemRow(*it);
    if (entry && record) {
      const long key = record->key;
      auto found = std::find_if(entry->members.begin(), entry->members.end(),
                                [key](const LayerRecord* member) { return member && member->key == key; });
      if (found != entry->members.end()) entry->members.erase(found);
    }
    list.DeleteItem(*it);
  }
  const int count = list.GetItemCount();
  if (count > 0) selectOnlyRow(std::min(rows.back(), count - 1));
  updateInfoLine();
  // The group's members reach the drawing now, as every other change does.
  applyChanges();
}
