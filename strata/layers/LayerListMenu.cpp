/*
 * Supports the context menu of a layer list: it reads the clicked column and the selection, shapes
 * the popup to fit, and carries out commands on the selection or on the layer rows.
 * summarizeLayerList supplies counts and flags for the LayerListMenuState that
 * prepareLayerListMenu reads. The row commands change the rows in memory, not the drawing. One
 * numbering of the properties runs through the menu and the override functions: 0 colour, 1
 * linetype, 2 lineweight, 3 transparency, 4 plot style.
 */
#include "LayerListMenu.h"

#include "LayerRowRules.h"
#include "../frame/StrataResources.h"
#include "../list/LayerListCtrl.h"

#include <kitbase/utils/KvEdRegistry.h>
#include <mfc/Keyboard.h>
#include <mfc/Menu.h>
#include <win32/Module.h>
#include <win32/Strings.h>

// A column and its viewport twin give the same property number; -1 stands for a column that has no
// viewport override.
int viewportOverrideOfColumn(int column) {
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

int viewportOverrideOfCommand(UINT id, bool& everywhere) {
  if (id < kLayerMenuVpLinetypeHere || id > kLayerMenuVpTransparencyEverywhere) return -1;
  // The submenu pairs "here" and "everywhere" for linetype, lineweight,
  // colour, plot style and transparency, in that order.
  static const int kProperties[] = {1, 2, 0, 4, 3};
  // Relies on the ids being consecutive in the order of the table. Offset 5, for example, is odd
  // and so means everywhere, and 5 / 2 = 2 picks the third entry, colour. For an id outside the
  // range `everywhere` is left unset.
  const UINT offset = id - kLayerMenuVpLinetypeHere;
  everywhere = offset % 2 != 0;
  return kProperties[offset / 2];
}

void prepareLayerListMenu(CMenu* popup, const LayerListMenuState& state) {
  if (!popup) return;
  const auto gray = [popup](UINT id) { popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); };
  // Counts the entries put in at the top. Positions further down move by as much, so each later
  // access by position adds it; access by command id does not need it.
  int shift = 0;
  if (state.property >= 0 && state.property <= 4) {
    // Indexed by the property number, so the entries must stay in the order colour, linetype,
    // lineweight, transparency, plot style.
    static const struct {
      UINT id;
      UINT text;
      const wchar_t* fallback;
    } kPickers[] = {{kLayerMenuPickColor, 20019, L"选择颜色"},
                    {kLayerMenuPickLinetype, 20020, L"选择线型"},
                    {kLayerMenuPickLineweight, 20021, L"选择线宽"},
                    {kLayerMenuPickTransparency, 20028, L"Select Transparency"},
                    {kLayerMenuPickPlotStyle, 20022, L"选择打印样式"}};
    const auto& picker = kPickers[state.property];
    UINT flags = MF_BYPOSITION | MF_STRING;
    if (picker.id == kLayerMenuPickPlotStyle && !state.namedPlotStyles) flags |= MF_GRAYED;
    popup->InsertMenu(0, flags, picker.id, strataText(picker.text, picker.fallback));
    popup->InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    shift = 2;
  }
  if (state.treeVisible) popup->CheckMenuItem(kLayerMenuShowTree, MF_BYCOMMAND | MF_CHECKED);
  // These two act on a single layer, so they are grayed for an empty selection and for several
  // lines alike.
  if (state.selectedCount != 1)
    for (UINT id : {kLayerMenuSetCurrent, kLayerMenuRename}) gray(id);
  if (state.selectedCount == 0)
    for (UINT id : {kLayerMenuDelete, kLayerMenuDescription, kLayerMenuVpFreeze, kLayerMenuVpThaw, kLayerMenuIsolate})
      gray(id);

  // The overrides submenu is for paper space only, and there it is cut down to the property of the
  // clicked column.
  if (!state.paperSpace) {
    popup->DeleteMenu(kLayerMenuOverridesAt + shift, MF_BYPOSITION);
  } else if (CMenu* overrides = popup->GetSubMenu(kLayerMenuOverridesAt + shift)) {
    if (state.property >= 0) {
      // Runs from the back, because a deletion moves the entries behind it forward. The one that
      // stays ends up at position 0, which is why the plot style entry is grayed there.
      for (int position = 4; position >= 0; --position)
        if (position != state.property) overrides->DeleteMenu(position, MF_BYPOSITION);
      if (state.property == 4 && !state.namedPlotStyles) overrides->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    } else {
      // Without a property column the first six entries go, one more than the loop above covers.
      for (int position = 5; position >= 0; --position) overrides->DeleteMenu(position, MF_BYPOSITION);
    }
  }
  if (state.offerReconcile)
    popup->InsertMenu(kLayerMenuReconcileAt + shift, MF_BYPOSITION | MF_STRING, kLayerMenuReconcile,
                      strataText(20029, L"Reconcile Layer"));

  if (state.itemCount == 0) {
    for (UINT id : {kLayerMenuSetCurrent, kLayerMenuRename, kLayerMenuDelete, kLayerMenuDescription,
                    kLayerMenuRemoveFromGroup, kLayerMenuVpFreeze, kLayerMenuVpThaw, kLayerMenuSelectAll,
                    kLayerMenuClearAll, kLayerMenuSelectAllButCurrent, kLayerMenuInvertSelection, kLayerMenuIsolate})
      gray(id);
    // This loop needs the ids of the remove-all commands to be consecutive.
    if (state.paperSpace)
      for (UINT id = kLayerMenuRemoveAllSelectedHere; id <= kLayerMenuRemoveAllEverywhere; ++id) gray(id);
  }
  // From here on entries are grayed further; nothing in this function enables one again, so an
  // entry stays gray if any one condition asks for it.
  if (!state.mayIsolate) gray(kLayerMenuIsolate);
  if (!state.hasCurrent) gray(kLayerMenuSelectAllButCurrent);
  if (!state.mergeable) gray(kLayerMenuMerge);
  if (state.inverted) popup->CheckMenuItem(kLayerMenuInvertFilter, MF_BYCOMMAND | MF_CHECKED);
}

// hasCurrent and mergeable are only ever raised here, so the state handed in must start with both
// false. One suitable selected line is enough for mergeable: not layer "0" or Defpoints, in state
// 0 and not locked.
void summarizeLayerList(CKvLayerListCtrl& list, LayerListMenuState& state) {
  state.itemCount = list.GetItemCount();
  state.selectedCount = list.GetSelectedCount();
  for (int item = 0; item < state.itemCount; ++item) {
    const LayerRow* row = list.GetItemRow(item);
    if (!row) continue;
    state.hasCurrent = state.hasCurrent || row->state == 1;
    if ((list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) && row->name != L"0" &&
        !isDefpointsLayerName(row->name) && row->state == 0 && !row->isLocked)
      state.mergeable = true;
  }
}

// Mode 1 counts dependent layers alone; any other mode, 0 included, counts each unreconciled layer
// of the selection. Layer "0" and Defpoints are passed over, and the first hit decides.
bool selectionNeedsReconcile(CKvLayerListCtrl& list, int evaluationMode) {
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
    const LayerRow* row = list.GetItemRow(item);
    if (!row || row->name == L"0" || isDefpointsLayerName(row->name) || row->isReconciled) continue;
    if (evaluationMode == 1 && !row->dependent) continue;
    return true;
  }
  return false;
}

// The cursor is handed back in screen coordinates, while the point in the result is in the list's
// client coordinates, as the hit test needs it.
LVHITTESTINFO layerListHitAtCursor(CKvLayerListCtrl& list, CPoint& cursor) {
  ::GetCursorPos(&cursor);
  LVHITTESTINFO hit{};
  hit.pt = cursor;
  list.ScreenToClient(&hit.pt);
  list.SubItemHitTest(&hit);
  return hit;
}

bool layerListNavigationKeysDown() {
  // A held key sets the top bit of its 16-bit state and makes it negative; the states joined by OR
  // are therefore negative as soon as one of the six keys is down.
  return (::GetKeyState(VK_SHIFT) | ::GetKeyState(VK_CONTROL) | ::GetKeyState(VK_LEFT) | ::GetKeyState(VK_RIGHT) |
          ::GetKeyState(VK_UP) | ::GetKeyState(VK_DOWN)) < 0;
}

// A null list or one without a window gives no rows. Lines without a row are skipped, so an index
// in the result need not be the line number.
std::vector<LayerRow*> listedLayerRows(CKvLayerListCtrl* list) {
  std::vector<LayerRow*> rows;
  if (list && list->m_hWnd)
    for (int line = 0; line < list->GetItemCount(); ++line)
      if (LayerRow* row = list->GetItemRow(line)) rows.push_back(row);
  return rows;
}

// The line numbers are gathered before anyone acts on them, so changing the selection afterwards
// does not disturb a caller's loop.
std::vector<int> selectedLayerLines(CKvLayerListCtrl& list) {
  std::vector<int> lines;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
    lines.push_back(item);
  return lines;
}

std::vector<LayerRow*> selectedLayerRows(CKvLayerListCtrl& list) {
  std::vector<LayerRow*> rows;
  for (int item : selectedLayerLines(list))
    if (LayerRow* row = list.GetItemRow(item)) rows.push_back(row);
  return rows;
}

void applyLayerSelectionCommand(CKvLayerListCtrl& list, UINT id, bool focusAllButCurrent) {
  const UINT focus = LVIS_SELECTED | LVIS_FOCUSED;
  switch (id) {
    case kLayerMenuSelectAll:
      for (int item = 0; item < list.GetItemCount(); ++item) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
      break;
    case kLayerMenuClearAll:
      for (int item = 0; item < list.GetItemCount(); ++item) list.SetItemState(item, 0, LVIS_SELECTED);
      break;
    case kLayerMenuSelectAllButCurrent:
      for (int item = 0; item < list.GetItemCount(); ++item) {
        const LayerRow* row = list.GetItemRow(item);
        // A line without a row does not count as current and is selected like the others. The
        // current layer's line is deselected, even if it was selected before.
        const bool current = row && row->state == 1;
        if (current)
          list.SetItemState(item, 0, LVIS_SELECTED);
        else if (focusAllButCurrent)
          list.SetItemState(item, focus, focus);
        else
          list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
        if (!current) list.EnsureVisible(item, FALSE);
      }
      break;
    case kLayerMenuInvertSelection:
      for (int item = 0; item < list.GetItemCount(); ++item) {
        // Each line's state is read just before it is flipped, so a single pass is enough. Newly
        // selected lines also take the focus and are scrolled into view.
        if (list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) {
          list.SetItemState(item, 0, LVIS_SELECTED);
        } else {
          list.SetItemState(item, focus, focus);
          list.EnsureVisible(item, FALSE);
        }
      }
      break;
    default:
      break;
  }
}

// Clears the override and copies the layer's own value into the viewport field, so that the row
// shows what applies without one. The remove flag is assigned, not added to: a later command for
// this viewport alone resets a mark set for everywhere.
void removeViewportOverride(LayerRow& row, int property, bool everywhere, bool namedPlotStyles) {
  switch (property) {
    case 0:
      row.hasVpColor = false;
      row.vpColor = row.color;
      row.removeVpColors = everywhere;
      // Without named plot styles the plot style follows the colour, so it goes back together with
      // it.
      if (!namedPlotStyles) row.vpPlotStyle = row.plotStyle;
      break;
    case 1:
      row.hasVpLinetype = false;
      row.vpLinetypeId = row.linetypeId;
      row.removeVpLinetypes = everywhere;
      break;
    case 2:
      row.hasVpLineweight = false;
      row.vpLineweight = row.lineweight;
      row.removeVpLineweights = everywhere;
      break;
    case 3:
      row.hasVpTransparency = false;
      row.vpTransparency = row.transparency;
      row.removeVpTransparencies = everywhere;
      break;
    case 4:
      row.hasVpPlotStyle = false;
      row.vpPlotStyle = row.plotStyle;
      row.removeVpPlotStyles = everywhere;
      break;
    default:
      break;
  }
}

// Does the work of the five single removals, but marks removal everywhere with one flag of its
// own. The plot style override is cleared in any case; resetPlotStyle decides only whether the
// layer's plot style is copied back.
void removeAllViewportOverrides(LayerRow& row, bool everywhere, bool resetPlotStyle) {
  row.hasVpColor = row.hasVpLinetype = row.hasVpLineweight = false;
  row.hasVpTransparency = row.hasVpPlotStyle = false;
  row.removeAllOverrides = everywhere;
  row.vpColor = row.color;
  row.vpLinetypeId = row.linetypeId;
  row.vpLineweight = row.lineweight;
  row.vpTransparency = row.transparency;
  if (resetPlotStyle) row.vpPlotStyle = row.plotStyle;
}

void removeAllViewportOverridesOf(CKvLayerListCtrl& list, UINT id, bool namedPlotStyles) {
  // The command id answers two separate questions: whether the removal is for every viewport, and
  // whether it takes all lines or the selected ones. With all lines the plot style is copied back
  // even when named plot styles are in use.
  const bool everywhere = id == kLayerMenuRemoveAllSelectedEverywhere || id == kLayerMenuRemoveAllEverywhere;
  const bool allLines = id == kLayerMenuRemoveAllHere || id == kLayerMenuRemoveAllEverywhere;
  std::vector<int> lines;
  if (allLines)
    for (int item = 0; item < list.GetItemCount(); ++item) lines.push_back(item);
  else
    lines = selectedLayerLines(list);
  for (int item : lines)
    if (LayerRow* row = list.GetItemRow(item)) removeAllViewportOverrides(*row, everywhere, allLines || !namedPlotStyles);
}

// Outside the palette the flag for new viewports changes along with the viewport's own. In the
// palette just the latter changes, and in model space nothing does.
void setLayerRowViewportFrozen(LayerRow& row, bool frozen, bool paletteMode, bool paperSpace) {
  if (!paletteMode) {
    row.isNewVpFrozen = frozen;
    row.isVpFrozen = frozen;
  } else if (paperSpace) {
    row.isVpFrozen = frozen;
  }
}

int readLayerIsolationMode() {
  CKvEdRegistry profile;
  CKvEdRegistry tools;
  wchar_t text[64] = {};
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS ||
      profile.openSubKey(L"Dialogs\\LayerTools", tools) != ERROR_SUCCESS)
    return 1;
  // The marker is the default for a missing value, so that a missing value can be told from a
  // stored 0: the first gives mode 1, the second mode 0. Text that is no number also gives 0.
  tools.GetValueS(L"ISO_Vpfreeze", text, L"**fail**", 64);
  return CString(text) == L"**fail**" ? 1 : _wtoi(text);
}

void isolateLayerRows(LayerRow* first, const std::vector<LayerRow*>& chosen, int mode, bool inViewport) {
  // Mode 1 freezes in the viewport, but without one it turns layers off just as mode 0 does; mode
  // 2 locks them.
  const bool freeze = mode == 1 && inViewport;
  for (LayerRow* row = first; row; row = row->next) {
    // Only rows in state 0 are touched, so the current layer, whose state is 1, is neither hidden
    // nor locked.
    if (row->state != 0) continue;
    if (mode == 0 || mode == 1) {
      if (freeze)
        row->isVpFrozen = true;
      else
        row->isOff = true;
    } else if (mode == 2) {
      row->isLocked = true;
    }
  }
  // The first pass hits the chosen rows too, so this one has to come second: with A, B, C and B
  // chosen in mode 0, all three go off and B comes back on. Chosen rows are turned on in every
  // mode, also when the others are merely locked.
  for (LayerRow* row : chosen) {
    row->isOff = false;
    if (freeze) row->isVpFrozen = false;
    if (mode == 2) row->isLocked = false;
  }
}

// Names the first chosen row as the one to become current, provided that all chosen rows are in
// state 0. If the current layer is among them, or none is chosen, the answer is null.
LayerRow* isolationCurrentRow(const std::vector<LayerRow*>& chosen) {
  for (const LayerRow* row : chosen)
    if (row->state != 0) return nullptr;
  return chosen.empty() ? nullptr : chosen.front();
}

void startLayerStateSave() {
  // Finds toolhub.nrx only if it is already loaded in the process, and does not load it; without
  // the module or its export nothing happens.
  if (HMODULE toolhub = ::GetModuleHandleW(L"toolhub.nrx"))
    if (auto save = reinterpret_cast<void (*)()>(::GetProcAddress(toolhub, "kvStartLayerStateSaveCmd"))) save();
}
