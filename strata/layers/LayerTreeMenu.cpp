#include "LayerTreeMenu.h"

#include "LayerMessages.h"
#include "LayerTexts.h"
#include "../frame/StrataResources.h"

#include <host/ui/KvUiMessageBox.h>

bool setListedLayerProperty(LayerRow& row, int property, bool value, bool askForCurrent) {
  switch (property) {
    case kListedLayerOff:
      if (value && row.state == 1 && !row.isOff && askForCurrent &&
          KvUiMessageBox(strataText(185), nullptr, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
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
  return true;
}

bool acceptFilterRename(CString& name, const CString& current, const std::function<bool(const CString&)>& taken) {
  name.Trim();
  if (name.IsEmpty()) {
    msgFilterNameEmpty();
    return false;
  }
  if (!isValidSymbolName(name)) {
    msgFilterNameInvalid();
    return false;
  }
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
  const OdLyLayerFilterArray nested = filter->getNestedFilters();
  if (!parent || parent->removeNested(filter) != eOk) return OdLyLayerGroupPtr();
  for (const OdLyLayerFilterPtr& child : nested) filter->removeNested(child.get());
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(OdString(name.GetString()));
  for (const OdLyLayerFilterPtr& child : nested) group->addNested(child.get());
  parent->addNested(group.get());
  return group;
}
