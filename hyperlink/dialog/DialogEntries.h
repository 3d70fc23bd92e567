#pragma once
// The three ways into the hyperlink dialog: on the selected objects (the
// HYPERLINK command), on a caller's objects and record, and to edit an
// address and description for a caller.
#include "core/HyperlinkData.h"
#include "core/HyperlinkStorage.h"

#include <drawing/DbObject.h>
#include <drawing/OdString.h>

class CWnd;

namespace hyperlinks {

// The objects' first links merged: fields that differ are empty.
struct MergedLinks {
  HyperlinkData link;
  int linkedCount = 0;
  // The fields that differ between the objects.
  KeptLinkFields differing;
};
// forCommand: the flags as the HYPERLINK command merges them, else as a
// caller's array does.
MergedLinks mergeHyperlinks(const OdDbObjectIdArray& ids, bool forCommand);

void hyperlinkDialogCommand();
void hyperlinkBlockDialog(const OdDbObjectIdArray& ids, HyperlinkData& data);
bool editHyperlinkInteractively(OdString& address, OdString& description, CWnd* parent);

}  // namespace hyperlinks
