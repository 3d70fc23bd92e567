// The context menu of the manager's layer list: the commands on the
// selected rows, the viewport overrides, the selection and the filters.
// Like every other edit of the manager they change the rows only.
#include "LayerManage.h"

#include "../frame/StrataResources.h"
#include "../hooks/LayerHooks.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowRules.h"
#include "../list/LayerListCtrl.h"
#include "../panes/LayerPanes.h"

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/Menu.h>
#include <win32/Module.h>
#include <win32/Strings.h>

#include <algorithm>
#include <vector>

namespace {

enum ManagerMenuCommand : UINT {
  kMenuShowTree = 12771,
  kMenuSetCurrent = 12773,
  kMenuNewLayer = 12774,
  kMenuRename = 12775,
  kMenuDelete = 12776,
  kMenuDescription = 12777,
  kMenuRemoveFromGroup = 12778,
  kMenuNewFrozenLayer = 12779,
  kMenuVpFreeze = 12780,
  kMenuVpThaw = 12781,
  kMenuSelectAll = 12782,
  kMenuClearAll = 12783,
  kMenuSelectAllButCurrent = 12784,
  kMenuInvertSelection = 12787,
  kMenuInvertFilter = 12788,
  kMenuSaveState = 12794,
  kMenuLayerStates = 12795,
  kMenuRemoveSelectedHere = 12796,
  kMenuRemoveAllEverywhere = 12799,
  kMenuIsolate = 12800,
  kMenuVpLinetypeHere = 12805,
  kMenuVpTransparencyEverywhere = 12814,
  kMenuReconcile = 12815,
  kMenuMerge = 12816,
  kMenuPickColor = 32838,
  kMenuPickPlotStyle = 32841,
  kMenuFilterFirst = 33000,
};

constexpr int kMenuFiltersAt = 24;
constexpr int kMenuOverridesAt = 9;
constexpr int kMenuReconcileAt = 7;

// The override a column shows: 0 colour, 1 linetype, 2 lineweight,
// 3 transparency, 4 plot style (the submenu's order); -1 for none.
int menuOverrideOfColumn(int type) {
  switch (type) {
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

bool menuIsAllName(const CString& name) {
  return name.CompareNoCase(strataText(192, L"All")) == 0 || name.CompareNoCase(L"All") == 0;
}

bool menuIsAllUsedName(const CString& name) {
  return name.CompareNoCase(strataText(178, L"All Used Layers")) == 0 || name.CompareNoCase(L"All Used Layers") == 0;
}

short menuLayerDialogMode() {
  short mode = 0;
  return jwutads::getVar(L"LAYERDLGMODE", mode, true) == RTNORM ? mode : 0;
}

// One property's viewport override taken off a row; `everywhere` marks it
// for removal from every viewport of the layout too. Properties in the
// order of the commands: linetype, lineweight, colour, plot style,
// transparency.
void menuRemoveOverride(LayerRow& row, int command, bool everywhere, bool named) {
  switch (command) {
    case 0:
      row.hasVpLinetype = false;
      row.vpLinetypeId = row.linetypeId;
      row.removeVpLinetypes = everywhere;
      break;
    case 1:
      row.hasVpLineweight = false;
      row.vpLineweight = row.lineweight;
      row.removeVpLineweights = everywhere;
      break;
    case 2:
      row.hasVpColor = false;
      row.vpColor = row.color;
      row.removeVpColors = everywhere;
      if (!named) row.vpPlotStyle = row.plotStyle;
      break;
    case 3:
      row.hasVpPlotStyle = false;
      row.vpPlotStyle = row.plotStyle;
      row.removeVpPlotStyles = everywhere;
      break;
    case 4:
      row.hasVpTransparency = false;
      row.vpTransparency = row.transparency;
      row.removeVpTransparencies = everywhere;
      break;
    default:
      break;
  }
}

}  // namespace

int readIsolateVpFreeze() {
  CKvEdRegistry profile;
  CKvEdRegistry tools;
  wchar_t text[260] = {};
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS ||
      profile.openSubKey(L"Dialogs\\LayerTools", tools) != ERROR_SUCCESS)
    return 1;
  tools.GetValueS(L"ISO_Vpfreeze", text, L"**fail**", 260);
  return CString(text) == L"**fail**" ? 1 : _wtoi(text);
}

void CLayerManage::collectFilterItems(HTREEITEM item) {
  if (!filterTree || !filterTree->m_hWnd) return;
  if (!item) {
    filterItems.clear();
    item = filterTree->GetRootItem();
  }
  for (; item; item = filterTree->GetNextSiblingItem(item)) {
    filterItems.emplace_back(filterTree->GetItemText(item), item);
    if (HTREEITEM child = filterTree->GetChildItem(item)) collectFilterItems(child);
  }
}

void CLayerManage::appendFilterMenuItems(CMenu* menu) {
  collectFilterItems(nullptr);
  if (!menu) return;
  for (size_t index = 0; index < filterItems.size(); ++index) {
    const CString& text = filterItems[index].first;
    if (!menuIsAllName(text) && !menuIsAllUsedName(text))
      menu->AppendMenu(MF_STRING, kMenuFilterFirst + index, text);
  }
}

void CLayerManage::onListRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!header || !layerList || !layerList->m_hWnd) return;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  LVHITTESTINFO hit{};
  hit.pt = cursor;
  layerList->ScreenToClient(&hit.pt);
  layerList->SubItemHitTest(&hit);
  StrataResourceScope resources;
  CMenu menu;
  CMenu* popup = buildListMenu(menu, hit.iItem, hit.iItem >= 0 ? layerList->LayoutColumn(hit.iSubItem) : -1);
  if (popup) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

CMenu* CLayerManage::buildListMenu(CMenu& menu, int line, int type) {
  if (!layerList || !layerList->m_hWnd) return nullptr;
  CKvLayerListCtrl& list = *layerList;
  selectedFilter = itemFilter(filterTree && filterTree->m_hWnd ? filterTree->GetSelectedItem() : nullptr);
  if (!menu.Attach(::LoadMenuW(getModuleResourceHandle(), MAKEINTRESOURCEW(401)))) return nullptr;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return nullptr;
  const auto gray = [popup](UINT id) { popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); };
  const bool named = namedPlotStyles != 0;

  appendFilterMenuItems(popup->GetSubMenu(kMenuFiltersAt));
  int shift = 0;
  const int property = line >= 0 ? menuOverrideOfColumn(type) : -1;
  if (property >= 0) {
    static const struct {
      UINT id;
      UINT text;
      const wchar_t* fallback;
    } kChoices[] = {{32838, 20019, L"选择颜色"},
                    {32839, 20020, L"选择线型"},
                    {32840, 20021, L"选择线宽"},
                    {32842, 20028, L"Select Transparency"},
                    {32841, 20022, L"选择打印样式"}};
    const auto& choice = kChoices[property];
    UINT flags = MF_BYPOSITION | MF_STRING;
    if (choice.id == kMenuPickPlotStyle && !named) flags |= MF_GRAYED;
    popup->InsertMenu(0, flags, choice.id, strataText(choice.text, choice.fallback));
    popup->InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    shift = 2;
  }
  if (filterTree && filterTree->m_hWnd && filterTree->IsWindowVisible())
    popup->CheckMenuItem(kMenuShowTree, MF_BYCOMMAND | MF_CHECKED);
  const UINT selected = list.GetSelectedCount();
  if (selected != 1)
    for (UINT id : {kMenuSetCurrent, kMenuRename}) gray(id);
  if (selected == 0)
    for (UINT id : {kMenuDescription, kMenuDelete, kMenuIsolate, kMenuVpFreeze, kMenuVpThaw}) gray(id);

  if (!paperSpace) {
    popup->DeleteMenu(kMenuOverridesAt + shift, MF_BYPOSITION);
  } else if (CMenu* overrides = popup->GetSubMenu(kMenuOverridesAt + shift)) {
    if (property >= 0) {
      for (int position = 4; position >= 0; --position)
        if (position != property) overrides->DeleteMenu(position, MF_BYPOSITION);
      if (property == 4 && !named) overrides->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    } else {
      for (int position = 5; position >= 0; --position) overrides->DeleteMenu(position, MF_BYPOSITION);
    }
  }

  if (const int mode = layerEvaluationMode(); mode == 1 || mode == 2)
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
      const LayerRow* row = list.GetItemRow(item);
      if (!row || row->name == L"0" || isDefpointsLayerName(row->name) || (mode == 1 && !row->dependent)) continue;
      if (row->isReconciled) continue;
      popup->InsertMenu(kMenuReconcileAt + shift, MF_BYPOSITION | MF_STRING, kMenuReconcile,
                        strataText(20029, L"Reconcile Layer"));
      break;
    }

  if (list.GetItemCount() == 0) {
    for (UINT id : {kMenuSetCurrent, kMenuRename, kMenuDelete, kMenuDescription, kMenuRemoveFromGroup, kMenuVpFreeze,
                    kMenuVpThaw, kMenuSelectAll, kMenuClearAll, kMenuSelectAllButCurrent, kMenuInvertSelection,
                    kMenuIsolate})
      gray(id);
    if (paperSpace)
      for (UINT id = kMenuRemoveSelectedHere; id <= kMenuRemoveAllEverywhere; ++id) gray(id);
  }
  if (menuLayerDialogMode() != 1) gray(kMenuIsolate);
  bool hasCurrent = false;
  bool mergeable = false;
  for (int item = 0; item < list.GetItemCount(); ++item) {
    const LayerRow* row = list.GetItemRow(item);
    if (!row) continue;
    hasCurrent = hasCurrent || row->state == 1;
    if ((list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) && row->name != L"0" &&
        !isDefpointsLayerName(row->name) && row->state == 0 && !row->isLocked)
      mergeable = true;
  }
  if (!hasCurrent) gray(kMenuSelectAllButCurrent);
  if (!mergeable) gray(kMenuMerge);
  const bool inverted = isTreeInverted();
  if (inverted) popup->CheckMenuItem(kMenuInvertFilter, MF_BYCOMMAND | MF_CHECKED);
  if (!selectedFilter) return nullptr;
  if (!selectedFilter->isIdFilter() || inverted) gray(kMenuRemoveFromGroup);
  return popup;
}

void CLayerManage::onListCommand(UINT id) {
  if (!layerList || !layerList->m_hWnd) return;
  CKvLayerListCtrl& list = *layerList;
  std::vector<int> selectedLines;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
    selectedLines.push_back(item);
  int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  if (focused >= 0 && !(list.GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED)) focused = -1;
  const bool named = namedPlotStyles != 0;
  const auto forSelected = [&](const auto& change) {
    for (int item : selectedLines)
      if (LayerRow* row = list.GetItemRow(item)) change(*row);
  };
  const auto beginEditAt = [&](int line, int column, int scrollColumn) {
    CRect cell;
    if (list.GetSubItemRect(line, scrollColumn, LVIR_LABEL, cell) && cell.left < 0) list.Scroll(CSize(cell.left, 0));
    list.BeginEdit(line, column);
  };

  switch (id) {
    case kMenuShowTree:
      if (CLeftView* left = leftView()) left->toggleTreePane();
      break;
    case kMenuSetCurrent:
      if (LayerRow* row = selectedLines.empty() ? nullptr : list.GetItemRow(selectedLines.front()))
        if (makeRowCurrent(row)) enableApply(true);
      break;
    case kMenuNewLayer:
      newLayer();
      break;
    case kMenuRename:
      if (const LayerRow* row = focused >= 0 ? list.GetItemRow(focused) : nullptr) {
        if (row->name == L"0" || row->dependent)
          msgCannotRenameLayer();
        else
          beginEditAt(focused, CKvLayerListCtrl::kName, CKvLayerListCtrl::kName);
      }
      break;
    case kMenuDelete:
      deleteLayers();
      break;
    case kMenuDescription:
      if (focused >= 0 && list.GetItemRow(focused)) {
        CRect cell;
        const int column = paperSpace ? CKvLayerListCtrl::kDescription : 12;
        if (list.GetSubItemRect(focused, paperSpace ? CKvLayerListCtrl::kDescription : 11, LVIR_LABEL, cell))
          list.Scroll(CSize(cell.left, 0));
        list.BeginEdit(focused, column);
      }
      break;
    case kMenuRemoveFromGroup:
      removeSelectionFromGroup();
      break;
    case kMenuNewFrozenLayer:
      newVpFrozenLayer();
      break;
    case kMenuVpFreeze:
    case kMenuVpThaw: {
      const bool frozen = id == kMenuVpFreeze;
      const bool paletteMode = menuLayerDialogMode() == 1;
      forSelected([&](LayerRow& row) {
        if (!paletteMode) {
          row.isNewVpFrozen = frozen;
          row.isVpFrozen = frozen;
        } else if (paperSpace) {
          row.isVpFrozen = frozen;
        }
      });
      enableApply(true);
      break;
    }
    case kMenuSelectAll:
      for (int item = 0; item < list.GetItemCount(); ++item) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
      break;
    case kMenuClearAll:
      for (int item = 0; item < list.GetItemCount(); ++item) list.SetItemState(item, 0, LVIS_SELECTED);
      break;
    case kMenuSelectAllButCurrent:
    case kMenuInvertSelection:
      for (int item = 0; item < list.GetItemCount(); ++item) {
        const LayerRow* row = list.GetItemRow(item);
        const bool select = id == kMenuSelectAllButCurrent ? !(row && row->state == 1)
                                                           : !(list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED);
        if (select) {
          list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
          list.EnsureVisible(item, FALSE);
        } else {
          list.SetItemState(item, 0, LVIS_SELECTED);
        }
      }
      break;
    case kMenuInvertFilter:
      if (CLeftView* left = leftView()) left->setInvertCheck(!left->isInvertChecked());
      refreshList();
      break;
    case kMenuSaveState:
      if (HMODULE toolhub = ::GetModuleHandleW(L"toolhub.nrx"))
        if (auto save = reinterpret_cast<void (*)()>(::GetProcAddress(toolhub, "kvStartLayerStateSaveCmd"))) save();
      break;
    case kMenuLayerStates:
      layerStates();
      enableApply(true);
      break;
    case kMenuIsolate:
      isolateSelection();
      enableApply(true);
      break;
    case kMenuReconcile:
      forSelected([](LayerRow& row) { row.isReconciled = true; });
      enableApply(true);
      break;
    case kMenuMerge: {
      CStringArray names;
      forSelected([&names](LayerRow& row) { names.Add(row.name); });
      mergeLayers(names);
      enableApply(true);
      break;
    }
    default:
      if (id >= kMenuRemoveSelectedHere && id <= kMenuRemoveAllEverywhere) {
        const bool everywhere = id == kMenuRemoveSelectedHere + 1 || id == kMenuRemoveAllEverywhere;
        const bool allLines = id >= kMenuRemoveSelectedHere + 2;
        std::vector<int> lines = selectedLines;
        if (allLines) {
          lines.clear();
          for (int item = 0; item < list.GetItemCount(); ++item) lines.push_back(item);
        }
        for (int item : lines) {
          LayerRow* row = list.GetItemRow(item);
          if (!row) continue;
          row->removeAllOverrides = everywhere;
          row->hasVpLinetype = row->hasVpColor = row->hasVpLineweight = false;
          row->hasVpTransparency = row->hasVpPlotStyle = false;
          row->vpColor = row->color;
          row->vpLinetypeId = row->linetypeId;
          row->vpLineweight = row->lineweight;
          row->vpTransparency = row->transparency;
          if (allLines || !named) row->vpPlotStyle = row->plotStyle;
        }
        updateViewportOverridesFilter();
        enableApply(true);
      } else if (id >= kMenuVpLinetypeHere && id <= kMenuVpTransparencyEverywhere) {
        const UINT offset = id - kMenuVpLinetypeHere;
        forSelected([&](LayerRow& row) { menuRemoveOverride(row, static_cast<int>(offset / 2), offset % 2 != 0, named); });
        updateViewportOverridesFilter();
        enableApply(true);
      } else if (id >= kMenuPickColor && id <= kMenuPickColor + 4) {
        if (focused >= 0) editCell(focused, list.LayoutColumn(list.CurrentColumn()));
      } else if (id >= kMenuFilterFirst && filterTree && filterTree->m_hWnd) {
        HTREEITEM root = filterTree->GetRootItem();
        if (id == kMenuFilterFirst) {
          filterTree->SelectItem(root);
        } else if (id == kMenuFilterFirst + 1) {
          for (HTREEITEM child = filterTree->GetChildItem(root); child; child = filterTree->GetNextSiblingItem(child))
            if (menuIsAllUsedName(filterTree->GetItemText(child))) {
              filterTree->SelectItem(child);
              break;
            }
        } else if (id - kMenuFilterFirst < filterItems.size()) {
          filterTree->SelectItem(filterItems[id - kMenuFilterFirst].second);
        }
      }
      break;
  }
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLayerManage::isolateSelection() {
  if (!layerList || !layerList->m_hWnd || !rows) return;
  const int mode = readIsolateVpFreeze();
  std::vector<LayerRow*> chosen;
  for (int item = layerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = layerList->GetNextItem(item, LVNI_SELECTED))
    if (LayerRow* row = layerList->GetItemRow(item)) chosen.push_back(row);
  bool anyMarked = false;
  for (const LayerRow* row : chosen) anyMarked = anyMarked || row->state != 0;
  if (!anyMarked && !chosen.empty()) makeRowCurrent(chosen.front());
  short viewport = 1;
  jwutads::getVar(L"CVPORT", viewport, true);
  const bool inViewport = paperSpace && viewport != 1;
  for (LayerRow* row = rows->next; row; row = row->next) {
    if (row->state != 0) continue;
    if (mode == 0 || (mode == 1 && !inViewport))
      row->isOff = true;
    else if (mode == 1)
      row->isVpFrozen = true;
    else if (mode == 2)
      row->isLocked = true;
  }
  for (LayerRow* row : chosen) {
    row->isOff = false;
    if (mode == 1 && inViewport) row->isVpFrozen = false;
    if (mode == 2) row->isLocked = false;
  }
  layerList->Invalidate();
}

void CLayerManage::removeSelectionFromGroup() {
  if (!selectedFilter || !layerList || !layerList->m_hWnd) return;
  CKvLayerListCtrl& list = *layerList;
  std::vector<int> lines;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
    lines.push_back(item);
  if (lines.empty()) return;
  PendingGroup* entry = pendingEntry(selectedFilter);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (const LayerRow* row = list.GetItemRow(*it); entry && row)
      entry->rows.erase(std::remove(entry->rows.begin(), entry->rows.end(), row), entry->rows.end());
    list.DeleteItem(*it);
  }
  const int count = list.GetItemCount();
  if (count > 0) selectLine(std::min(lines.back(), count - 1));
  updateStatusLine();
  enableApply(true);
}
