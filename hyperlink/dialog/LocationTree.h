#pragma once
// A drawing's layouts and named views as the tree that the view page and
// the drawing browser pick a named location from: the file name as the
// root, the layouts below it, and under each layout the views of its space.
#include <mfc/CString.h>
#include <mfc/CommCtrl.h>

#include <vector>

class CTreeCtrl;
class OdDbDatabase;

namespace hyperlinks {

struct LocationEntry {
  CString name;
  bool isView = false;
  int32_t space = 0;  // 0 the file name, 1 model space, 2 paper space
};
using LocationEntries = std::vector<LocationEntry>;

bool collectLayoutsAndViews(OdDbDatabase* database, LocationEntries& entries);
void collectViews(OdDbDatabase* database, LocationEntries& entries);
bool fillLocationTree(const LocationEntries& entries, CTreeCtrl& tree);
// "view,layout", ",layout", or the bare view of the model layout; empty
// for the root.
CString locationOfItem(const CTreeCtrl& tree, HTREEITEM item, HTREEITEM root);

}  // namespace hyperlinks
