/*
 * Turns a drawing's layouts and named views into a flat list, the list into a tree, and a tree
 * item back into a location string. The list starts with the file name, which fillLocationTree
 * uses as the root, and the space number ties views to layouts. The model layout is listed under
 * the name from modelLayoutName, so that locationOfItem can recognise it later.
 */
#include "LocationTree.h"

#include "commands/CommandSteps.h"

#include <mfc/TreeCtrl.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewTable.h>
#include <drawing/OdError.h>

namespace hyperlinks {

bool collectLayoutsAndViews(OdDbDatabase* database, LocationEntries& entries) {
  if (!database) return false;
  OdString fileName;
  try {
    fileName = database->getFilename();
  } catch (const OdError&) {
    return false;
  }
  // The file name goes in before the layouts are opened, so a later false return leaves this entry
  // in the list.
  entries.push_back({CString(fileName.c_str()), false, 0});
  OdDbObjectPtr object;
  if (database->getLayoutDictionaryId().openObject(object, OdDb::kForRead) != eOk) return false;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(object);
  if (layouts.isNull()) return false;
  const CString modelName = modelLayoutName();
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbObjectPtr layoutObject;
    if (it->objectId().openObject(layoutObject, OdDb::kForRead) != eOk) continue;
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutObject);
    if (layout.isNull() || layout->getLayoutName().isEmpty()) continue;
    const bool model = layout->modelType();
    CString name(layout->getLayoutName().c_str());
    if (name.CompareNoCase(L"Model") == 0) name = modelName;
    entries.push_back({name, false, model ? 1 : 2});
  }
  layouts.release();
  object.release();
  collectViews(database, entries);
  return true;
}

// Appends to the entries; a null database or a table that can't be opened leaves them as they
// were.
void collectViews(OdDbDatabase* database, LocationEntries& entries) {
  OdDbObjectPtr object;
  if (!database || database->getViewTableId().openObject(object, OdDb::kForRead) != eOk) return;
  OdDbViewTablePtr views = OdDbViewTable::cast(object);
  if (views.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = views->newIterator(true, true); !it->done(); it->step()) {
    OdDbObjectPtr recordObject;
    if (it->getRecordId().openObject(recordObject, OdDb::kForRead) != eOk) continue;
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(recordObject);
    if (view.isNull() || view->getName().isEmpty()) continue;
    entries.push_back({CString(view->getName().c_str()), true, view->isPaperspaceView() ? 2 : 1});
  }
}

bool fillLocationTree(const LocationEntries& entries, CTreeCtrl& tree) {
  if (!tree.GetSafeHwnd()) return false;
  if (entries.empty()) return true;
  HTREEITEM root = tree.InsertItem(entries.front().name);
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].isView) continue;
    HTREEITEM layout = tree.InsertItem(entries[i].name, root);
    // A view isn't tied to a single layout: with two paper layouts, a paper space view is inserted
    // under both.
    for (const LocationEntry& view : entries)
      if (view.isView && view.space == entries[i].space) tree.InsertItem(view.name, layout);
  }
  return true;
}

CString locationOfItem(const CTreeCtrl& tree, HTREEITEM item, HTREEITEM root) {
  if (!item || item == root) return CString();
  HTREEITEM parent = tree.GetParentItem(item);
  // This test comes before the model check, so the model layout itself still gets its comma. A
  // layout Plan gives ",Plan", a view Top below it "Top,Plan", and Top below the model layout just
  // "Top".
  if (parent == root) return L"," + tree.GetItemText(item);
  const CString layout = tree.GetItemText(parent);
  if (layout.CompareNoCase(modelLayoutName()) == 0) return tree.GetItemText(item);
  return tree.GetItemText(item) + L"," + layout;
}

}  // namespace hyperlinks
