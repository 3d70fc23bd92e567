#pragma once
// Making, renaming, deleting and switching the layouts of a drawing.
//
// Each paper space layout has a block of its own with its sheet viewport;
// the current paper space layout's block is always "*Paper_Space" (the
// others are "*Paper_Space0", "*Paper_Space1" ...), so a drawing file
// keeps which one was current. Names compare without regard to case.
#include <drawing/DbObjectId.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

class OdDbDatabase;

class OdDbLayoutManager {
 public:
  // A paper space layout with its block, its sheet viewport and the plot
  // settings of a new drawing's layouts, its tab after the others.
  // eInvalidInput for a name that is no valid symbol name, eDuplicateKey
  // for a name in use.
  static OdResult createLayout(OdDbDatabase* database, const OdString& name, OdDbObjectId* layoutId = nullptr,
                               OdDbObjectId* blockId = nullptr);
  // eKeyNotFound, eDuplicateKey, or eInvalidInput for "Model" and bad names.
  static OdResult renameLayout(OdDbDatabase* database, const OdString& oldName, const OdString& newName);
  // The layout and its block and contents go; the tabs after it move up.
  // eInvalidInput for "Model" and for the last paper space layout. A
  // current layout hands over to the next (or else the previous) one.
  static OdResult deleteLayout(OdDbDatabase* database, const OdString& name);
  // TILEMODE follows ("Model" turns it on). eKeyNotFound.
  static OdResult setCurrentLayout(OdDbDatabase* database, const OdString& name);
  static OdDbObjectId findLayoutNamed(OdDbDatabase* database, const OdString& name);
  // The current layout's name.
  static OdString currentLayoutName(OdDbDatabase* database);
  static int countLayouts(OdDbDatabase* database);
};
