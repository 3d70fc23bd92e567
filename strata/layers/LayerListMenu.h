#pragma once
// The context menu of the layer list, the same in the palette and the
// modal manager: its command ids, how it is made up for a click, and what
// its commands do to the rows.
#include "LayerRow.h"

#include <mfc/ListViewDefs.h>
#include <mfc/Rect.h>
#include <win32/Types.h>

#include <vector>

class CMenu;

#pragma GCC visibility push(hidden)

class CKvLayerListCtrl;

// The commands of menu 401's first popup.
enum LayerListMenuCommand : UINT {
  kLayerMenuShowTree = 12771,
  kLayerMenuShowFilters = 12772,
  kLayerMenuSetCurrent = 12773,
  kLayerMenuNewLayer = 12774,
  kLayerMenuRename = 12775,
  kLayerMenuDelete = 12776,
  kLayerMenuDescription = 12777,
  kLayerMenuRemoveFromGroup = 12778,
  kLayerMenuNewFrozenLayer = 12779,
  kLayerMenuVpFreeze = 12780,
  kLayerMenuVpThaw = 12781,
  kLayerMenuSelectAll = 12782,
  kLayerMenuClearAll = 12783,
  kLayerMenuSelectAllButCurrent = 12784,
  kLayerMenuInvertSelection = 12787,
  kLayerMenuInvertFilter = 12788,
  kLayerMenuLayerFilters = 12793,
  kLayerMenuSaveStates = 12794,
  kLayerMenuRestoreStates = 12795,
  kLayerMenuRemoveAllSelectedHere = 12796,
  kLayerMenuRemoveAllSelectedEverywhere = 12797,
  kLayerMenuRemoveAllHere = 12798,
  kLayerMenuRemoveAllEverywhere = 12799,
  kLayerMenuIsolate = 12800,
  kLayerMenuVpLinetypeHere = 12805,
  kLayerMenuVpLineweightHere = 12807,
  kLayerMenuVpColorHere = 12809,
  kLayerMenuVpPlotStyleHere = 12811,
  kLayerMenuVpTransparencyHere = 12813,
  kLayerMenuVpTransparencyEverywhere = 12814,
  kLayerMenuReconcile = 12815,
  kLayerMenuMerge = 12816,
  kLayerMenuPickColor = 32838,
  kLayerMenuPickLinetype = 32839,
  kLayerMenuPickLineweight = 32840,
  kLayerMenuPickPlotStyle = 32841,
  kLayerMenuPickTransparency = 32842,
  kLayerMenuFilterFirst = 33000,
  kLayerMenuFilterLast = 34000,
};

// Positions in the popup before a picker is put on top.
constexpr int kLayerMenuFiltersAt = 24;
constexpr int kLayerMenuOverridesAt = 9;
constexpr int kLayerMenuReconcileAt = 7;

// The viewport override a list column shows: 0 colour, 1 linetype,
// 2 lineweight, 3 transparency, 4 plot style (the override submenu's
// order); -1 for none.
int viewportOverrideOfColumn(int column);
// The override (numbered as above) a command of the override submenu takes
// off, with `everywhere` set for its every-viewport variant; -1 for any
// other command.
int viewportOverrideOfCommand(UINT id, bool& everywhere);

// What the menu is made up from, gathered by the dialog.
struct LayerListMenuState {
  int property = -1;  // the override of the clicked column, -1 for none
  bool namedPlotStyles = false;
  bool paperSpace = false;
  bool treeVisible = false;
  UINT selectedCount = 0;
  int itemCount = 0;
  bool offerReconcile = false;
  bool mayIsolate = false;
  bool hasCurrent = false;
  bool mergeable = false;
  bool inverted = false;
};
// Puts the picker of the clicked column's property on top, trims the
// override submenu to that property (or drops it out of paper space),
// offers reconciling and grays what the selection does not allow. The
// filter submenu and the group command are the dialog's.
void prepareLayerListMenu(CMenu* popup, const LayerListMenuState& state);
// The list's current and mergeable rows into the state.
void summarizeLayerList(CKvLayerListCtrl& list, LayerListMenuState& state);
// Whether a selected row is still to be reconciled under the evaluation
// mode (1 xref-dependent layers only, otherwise every layer but "0" and
// Defpoints).
bool selectionNeedsReconcile(CKvLayerListCtrl& list, int evaluationMode);

// The line and column under the pointer, whose screen position goes to
// `cursor`; a click off the lines hits none.
LVHITTESTINFO layerListHitAtCursor(CKvLayerListCtrl& list, CPoint& cursor);
// Whether a key that extends or moves the selection is down, when a
// double click on a name is not taken as a rename.
bool layerListNavigationKeysDown();

// The rows the list shows, in list order; none without a list window.
std::vector<LayerRow*> listedLayerRows(CKvLayerListCtrl* list);
// The selected rows of the list, in list order.
std::vector<int> selectedLayerLines(CKvLayerListCtrl& list);
// The rows of the selected lines, in list order.
std::vector<LayerRow*> selectedLayerRows(CKvLayerListCtrl& list);
// Select all, clear all, select all but current or invert selection;
// with `focusAllButCurrent` the rows select-all-but-current selects take
// the focus too.
void applyLayerSelectionCommand(CKvLayerListCtrl& list, UINT id, bool focusAllButCurrent);

// One property's viewport override (numbered as above) taken off a row;
// `everywhere` marks it for removal from every viewport of the layout too.
// Taking off the colour resets the plot style with colour-dependent styles.
void removeViewportOverride(LayerRow& row, int property, bool everywhere, bool namedPlotStyles);
// Every viewport override taken off a row; the plot style is reset when
// `resetPlotStyle`.
void removeAllViewportOverrides(LayerRow& row, bool everywhere, bool resetPlotStyle);
// The remove-all commands on the selected (or every) line of the list; the
// plot style is reset on every line, or with colour-dependent styles.
void removeAllViewportOverridesOf(CKvLayerListCtrl& list, UINT id, bool namedPlotStyles);

// Freezes or thaws a row in the viewport: in the palette mode of the layer
// dialog only in paper space, otherwise for new viewports too.
void setLayerRowViewportFrozen(LayerRow& row, bool frozen, bool paletteMode, bool paperSpace);

// The isolation mode kept under Dialogs\LayerTools: 0 off, 1 off or
// frozen in the current viewport, 2 locked; 1 when nothing is stored.
int readLayerIsolationMode();
// Every unmarked row from `first` on but the chosen ones goes off, frozen
// in the viewport (mode 1 with a viewport current) or locked as the mode
// says; the chosen ones are turned back on.
void isolateLayerRows(LayerRow* first, const std::vector<LayerRow*>& chosen, int mode, bool inViewport);
// The chosen row to make current before isolating: the first, unless one
// of them is marked (current, new or deleted) already; null for none.
LayerRow* isolationCurrentRow(const std::vector<LayerRow*>& chosen);

// Starts the host's layer state save through the layer toolhub.
void startLayerStateSave();

#pragma GCC visibility pop
