#pragma once
// The context menu of the filter tree, the same in the palette and the
// modal manager: its command ids and what its commands do to the listed
// rows and the filters.
#include "LayerRow.h"

#include <drawing/DbObject.h>
#include <drawing/LyLayerFilter.h>
#include <host/SelectionTypes.h>
#include <mfc/CommCtrl.h>
#include <mfc/Rect.h>
#include <win32/Types.h>

#include <functional>
#include <vector>

class CMenu;
class CTreeCtrl;

#pragma GCC visibility push(hidden)

// The commands of menu 401's second popup.
enum LayerTreeMenuCommand : UINT {
  kLayerTreeAllOn = 32820,
  kLayerTreeAllOff = 32821,
  kLayerTreeAllThaw = 32822,
  kLayerTreeAllFreeze = 32823,
  kLayerTreeAllLock = 32824,
  kLayerTreeAllUnlock = 32825,
  kLayerTreeIsolate = 32826,
  kLayerTreeIsolateInViewport = 32827,
  kLayerTreeNewPropertyFilter = 32828,
  kLayerTreeNewGroupFilter = 32829,
  kLayerTreeThawInViewport = 32830,
  kLayerTreeConvertToGroup = 32831,
  kLayerTreeRename = 32832,
  kLayerTreeDelete = 32833,
  kLayerTreeProperties = 32834,
  kLayerTreeAddPicked = 32835,
  kLayerTreeReplaceByPicked = 32836,
  kLayerTreeFreezeInViewport = 32837,
};

// What the tree's menu is made up from, gathered by the dialog.
struct LayerTreeMenuState {
  size_t selectedCount = 0;
  // With several items selected: one of them may be deleted.
  bool deletable = false;
  bool paperSpace = false;
  // The used-layers, viewport-overrides or unreconciled item.
  bool special = false;
  bool isAll = false;
  bool isProperty = false;
  bool isGroup = false;
  bool parentIsProperty = false;
  // No filter may be made, converted, renamed or deleted here.
  bool blocked = false;
};
// The tree item under the pointer, selected, or the selected item when
// the pointer is off the items; the tree takes the focus and the pointer's
// screen position goes to `cursor`.
HTREEITEM filterTreeItemAtCursor(CTreeCtrl& tree, CPoint& cursor);

// Grays what the clicked item (or the selection) does not allow and adds
// the property command of a property filter and the pick submenu of a
// group.
void prepareLayerTreeMenu(CMenu* popup, const LayerTreeMenuState& state);

// What the all-on/off, thaw/freeze and lock/unlock commands set.
enum ListedLayerProperty { kListedLayerOff = 0, kListedLayerFrozen = 1, kListedLayerLocked = 2 };
// Sets one listed row's property. The current layer is not frozen (the
// user is told) and, when `askForCurrent`, is turned off only if the user
// does not answer yes to keeping it on. False for an unknown property.
bool setListedLayerProperty(LayerRow& row, int property, bool value, bool askForCurrent);
// The property and value an all-on/off, thaw/freeze or lock/unlock command
// sets; false for any other command.
bool listedLayerCommand(UINT id, int& property, bool& value);

// The rows from `first` on that the isolate commands act on: those the
// list does not show, or with the filter inverted those it shows (none
// when it shows none).
std::vector<LayerRow*> rowsOutsideListed(LayerRow* first, const std::vector<LayerRow*>& listed, bool inverted);
// Freezes the rows in the current viewport, or everywhere but the current
// layer (the user is told).
void freezeLayerRows(const std::vector<LayerRow*>& rows, bool inViewport);

// Checks a filter's new name typed in the tree: trimmed in place, it may
// not be empty nor longer than kMaxSymbolNameLength, must be a valid
// symbol name and, when it differs from `current`, may not be taken
// (`taken`). The user is told what is wrong; true when the filter is to be
// renamed.
bool acceptFilterRename(CString& name, const CString& current, const std::function<bool(const CString&)>& taken);

// Replaces `filter` under `parent` by a group filter of the same name that
// takes over its nested filters; null (and nothing changed) when the
// parent does not let it go.
OdLyLayerGroupPtr convertFilterToGroup(OdLyLayerFilter* filter, OdLyLayerFilter* parent, const CString& name);

// The layers of the objects in a selection set appended to `layers`, each
// once; false when the set's length cannot be read.
bool appendLayersOfSelection(const AdsName set, OdDbObjectIdArray& layers);

#pragma GCC visibility pop
