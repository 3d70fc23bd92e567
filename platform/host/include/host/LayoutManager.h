#pragma once
// The host's layout manager: which layout of the current drawing the user
// works in ("Model" while TILEMODE is 1), and switching layouts.
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

class KvDbLayoutManager {
 public:
  // The name of the current drawing's active layout; with allowModel false
  // and model space active, the layout last shown instead. Empty without
  // a document.
  OdString findActiveLayout(bool allowModel = true) const;
  // Makes the named layout of the current drawing active (TILEMODE
  // follows). eKeyNotFound for an unknown name, eNoDatabase without a
  // document.
  OdResult setCurrentLayout(const OdString& name);
};

KvDbLayoutManager* kvdbLayoutManager();

class OdDbDatabase;
// Makes the named layout of the drawing current, as CTAB, LAYOUT Set and
// the layout manager do: the editor's reactors hear layoutSwitching before
// and layoutSwitched after a change of layout.
OdResult zarnSwitchLayout(OdDbDatabase* database, const OdString& name);
