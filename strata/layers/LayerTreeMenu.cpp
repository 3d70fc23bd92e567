/*
 * Prepares the filter tree's context menu and carries out what its commands do to layer rows,
 * filters and selection sets. A dialog finds the clicked item, describes it in a
 * LayerTreeMenuState and has the popup grayed and extended from that; a chosen command id is then
 * translated into a property and value that are applied row by row. The functions keep no state of
 * their own and work on the rows, filters and arrays handed to them. A row whose state is 1 is
 * treated as the current layer.
 */
#include "LayerTreeMenu.h"

#include "LayerMessages.h"
#include "LayerTexts.h"
#include "../frame/StrataResources.h"

#include <host/Selection.h>
#include <host/ui/KvUiMessageBox.h>
#include <mfc/Menu.h>
#include <mfc/TreeCtrl.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>

#include <unordered_set>

HTREEITEM filterTreeItemAtCursor(CTreeCtrl& tree, CPoint& cursor) {
  tree.SetFocus();
  ::GetCursorPos(&cursor);
  // The hit test needs client coordinates, so a copy is converted and `cursor` stays in screen
  // coordinates for the caller.
  CPoint point = cursor;
  tree.ScreenToClient(&point);
  HTREEITEM item = tree.HitTest(point);
  if (item)
    tree.SelectItem(item);
  else
    item = tree.GetSelectedItem();
  return item;
}

void prepareLayerTreeMenu(CMenu* popup, const LayerTreeMenuState& state) {
  if (!popup) return;
  const auto gray = [popup](UINT id) { popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); };
  // Several items: the first four positions and the single-item commands are grayed, and the
  // return skips the additions below, which describe one clicked filter.
  if (state.selectedCount > 1) {
    for (UINT position = 0; position < 4; ++position) popup->EnableMenuItem(position, MF_BYPOSITION | MF_GRAYED);
    for (UINT id : {kLayerTreeNewPropertyFilter, kLayerTreeNewGroupFilter, kLayerTreeConvertToGroup, kLayerTreeRename})
      gray(id);
    if (!state.deletable) gray(kLayerTreeDelete);
    return;
  }
  if (!state.paperSpace) {
    popup->EnableMenuItem(2, MF_BYPOSITION | MF_GRAYED);
    gray(kLayerTreeIsolateInViewport);
  }
  if (state.isAll) {
    for (UINT id : {kLayerTreeConvertToGroup, kLayerTreeRename, kLayerTreeDelete}) gray(id);
  } else if (state.isProperty) {
    gray(kLayerTreeNewGroupFilter);
    if (state.special) {
      gray(kLayerTreeConvertToGroup);
    } else {
      popup->AppendMenu(MF_STRING, kLayerTreeProperties, strataText(177));
      if (state.parentIsProperty) gray(kLayerTreeConvertToGroup);
    }
  } else if (state.isGroup) {
    gray(kLayerTreeConvertToGroup);
    CMenu pick;
    pick.CreatePopupMenu();
    pick.AppendMenu(MF_STRING, kLayerTreeAddPicked, strataText(180));
    pick.AppendMenu(MF_STRING, kLayerTreeReplaceByPicked, strataText(181));
    popup->AppendMenu(MF_SEPARATOR);
    // Detach hands the submenu to the popup, which destroys it along with itself. Without it the
    // destructor of `pick` would destroy the submenu while the popup still refers to it.
    popup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pick.Detach()), strataText(179));
  }
  // Comes after the branches above and only adds graying, so it holds whatever kind of filter was
  // clicked.
  if (state.special || state.blocked)
    for (UINT id : {kLayerTreeNewPropertyFilter, kLayerTreeNewGroupFilter, kLayerTreeConvertToGroup, kLayerTreeRename,
                    kLayerTreeDelete})
      gray(id);
}

bool setListedLayerProperty(LayerRow& row, int property, bool value, bool askForCurrent) {
  switch (property) {
    case kListedLayerOff:
      // The question comes last in the condition, so the user is asked only when a current layer
      // that is on would go off. A yes leaves the row as it was.
      if (value && row.state == 1 && !row.isOff && askForCurrent && askKeepCurrentLayerOn())
        break;
      row.isOff = value;
      break;
    case kListedLayerFrozen:
      if (value && row.state == 1) {
        msgCannotFreezeCurrentLayer();
        break;
      }
      row.isFrozen = value;
      break;
    case kListedLayerLocked:
      row.isLocked = value;
      break;
    default:
      return false;
  }
  // Also reached when a change was refused; false means an unknown property, not an unchanged row.
  return true;
}

bool listedLayerCommand(UINT id, int& property, bool& value) {
  switch (id) {
    case kLayerTreeAllOn:
    case kLayerTreeAllOff:
      property = kListedLayerOff;
      value = id == kLayerTreeAllOff;
      return true;
    case kLayerTreeAllThaw:
    case kLayerTreeAllFreeze:
      property = kListedLayerFrozen;
      value = id == kLayerTreeAllFreeze;
      return true;
    case kLayerTreeAllLock:
    case kLayerTreeAllUnlock:
      property = kListedLayerLocked;
      value = id == kLayerTreeAllLock;
      return true;
    default:
      return false;
  }
}

std::vector<LayerRow*> rowsOutsideListed(LayerRow* first, const std::vector<LayerRow*>& listed, bool inverted) {
  const std::unordered_set<const LayerRow*> shown(listed.begin(), listed.end());
  std::vector<LayerRow*> outside;
  for (LayerRow* row = first; row; row = row->next)
    if ((shown.count(row) != 0) == inverted && !(inverted && shown.empty())) outside.push_back(row);
  return outside;
}

void freezeLayerRows(const std::vector<LayerRow*>& rows, bool inViewport) {
  for (LayerRow* row : rows) {
    if (inViewport)
      row->isVpFrozen = true;
    else if (row->state == 1)
      msgCannotFreezeCurrentLayer();
    else
      row->isFrozen = true;
  }
}

bool acceptFilterRename(CString& name, const CString& current, const std::function<bool(const CString&)>& taken) {
  name.Trim();
  if (name.IsEmpty()) {
    msgFilterNameEmpty();
    return false;
  }
  // The tree's label editor takes longer names than a filter may have.
  if (name.GetLength() > kMaxSymbolNameLength) {
    msgFilterNameTooLong();
    return false;
  }
  if (!isValidSymbolName(name)) {
    msgFilterNameInvalid();
    return false;
  }
  // An unchanged name ends here without a message, before `taken` could report the filter's own
  // name as a duplicate. The comparison is case-sensitive, so a change of case alone goes on to
  // `taken`.
  if (name == current) return false;
  if (taken(name)) {
    msgFilterNameExists(name);
    return false;
  }
  return true;
}

OdLyLayerGroupPtr convertFilterToGroup(OdLyLayerFilter* filter, OdLyLayerFilter* parent, const CString& name) {
  if (!filter) return OdLyLayerGroupPtr();
  // Held while it moves: its parent lets it go.
  OdLyLayerFilterPtr keep(filter);
  // The list is fetched before anything moves, and its smart pointers keep the children alive
  // between leaving the filter and joining the group.
  const OdLyLayerFilterArray nested = filter->getNestedFilters();
  if (!parent || parent->removeNested(filter) != eOk) return OdLyLayerGroupPtr();
  for (const OdLyLayerFilterPtr& child : nested) filter->removeNested(child.get());
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(OdString(name.GetString()));
  for (const OdLyLayerFilterPtr& child : nested) group->addNested(child.get());
  parent->addNested(group.get());
  return group;
}

bool appendLayersOfSelection(const AdsName set, OdDbObjectIdArray& layers) {
  long length = 0;
  if (kvedSSLength(set, &length) != RTNORM) return false;
  // A set of the layers so far: a search of the array per object was
  // quadratic for a selection of every object of many layers.
  std::unordered_set<OdDbObjectId> known(layers.begin(), layers.end());
  for (long index = 0; index < length; ++index) {
    AdsName member = {0, 0};
    OdDbObjectId entityId;
    // A member that cannot be resolved or opened is skipped, and the others still count.
    if (kvedSSName(set, index, member) != RTNORM || oddbGetObjectId(entityId, member) != eOk) continue;
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, entityId, OdDb::kForRead) != eOk) continue;
    const OdDbObjectId layer = entity->layerId();
    entity->close();
    // insert reports true only for a layer not yet known, so objects on layers A, B, A append A
    // and B in that order, and layers already in the array are not repeated.
    if (known.insert(layer).second) layers.append(layer);
  }
  return true;
}
