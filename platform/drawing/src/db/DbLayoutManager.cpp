/*
 * Finds, creates, renames and deletes the layouts of a database. A layout is an entry in the
 * layout dictionary paired with a paper space block, and each holds the id of the other, so
 * creating and deleting have to deal with both. The block of the current sheet bears the plain
 * paper space name and the others a numbered one; changing the current sheet therefore swaps names
 * as well as the stored id. Objects are opened in short scopes, since a later step often opens the
 * same object again for writing.
 */
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewport.h>

#include "DatabaseImpl.h"
#include "LayoutDefaults.h"
#include "ObjectAccess.h"

#include <algorithm>
#include <vector>

namespace {

// The plain name belongs to the current sheet's block. unusedPaperBlockName() adds a number to it
// for the others.
constexpr wchar_t kPaperSpace[] = L"*Paper_Space";

// A copy of what the loops need, so that layouts can be opened for writing or erased while the
// list is still in use.
struct LayoutEntry {
  OdString name;
  OdDbObjectId id;
  int tabOrder;
};

// Lists the layouts in the order of the dictionary, not of the tabs, with model space among them.
// Entries that are not layouts are skipped, and a missing dictionary gives an empty list.
std::vector<LayoutEntry> layoutsOf(OdDbDatabase* database) {
  std::vector<LayoutEntry> layouts;
  OdDbDictionaryPtr dictionary = database->getLayoutDictionaryId().openObject(OdDb::kForRead);
  if (dictionary.isNull())
    return layouts;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject());
    if (!layout.isNull())
      layouts.push_back({layout->getLayoutName(), it->objectId(), layout->getTabOrder()});
  }
  return layouts;
}

// Takes the lowest free number: with 0, 1 and 3 in use the name ends in 2. The name is not
// reserved, so it must be used before the next call, which would otherwise return it again.
OdString unusedPaperBlockName(OdDbDatabase* database) {
  OdDbBlockTablePtr table = database->getBlockTableId().openObject(OdDb::kForRead);
  for (int number = 0;; ++number) {
    const OdString name = OdString(kPaperSpace) + OdString().format(L"%d", number);
    if (table->getAt(name).isNull())
      return name;
  }
}

// The library's own renaming: callers may not rename space blocks.
OdResult renameBlock(const OdDbObjectId& blockId, const OdString& name) {
  OdDbBlockTableRecordPtr block = blockId.openObject(OdDb::kForWrite);
  return block.isNull() ? eNullObjectPointer : block->OdDbSymbolTableRecord::setName(name);
}

}  // namespace

namespace oddb {

// Gives a new layout a page of 210 by 297 millimetres without a device. Model space plots the
// display scaled to fit, a sheet plots its layout at 1:1.
void setNewLayoutPlotSettings(OdDbLayout* layout, bool model) {
  OdDbPlotSettingsValidatorDirect* validator = oddbPlotSettingsValidatorDirect();
  validator->setPlotCfgName(layout, L"none");
  validator->setPlotPaperSize(layout, 210.0, 297.0);
  validator->setPlotPaperMargins(layout, 7.5, 20.0, 7.5, 20.0);
  validator->setPlotPaperUnits(layout, OdDbPlotSettings::kMillimeters);
  validator->setPlotType(layout, model ? OdDbPlotSettings::kDisplay : OdDbPlotSettings::kLayout);
  validator->setUseStandardScale(layout, true);
  validator->setStdScaleType(layout, model ? OdDbPlotSettings::kScaleToFit : OdDbPlotSettings::k1_1);
  layout->setPlotPlotStyles(true);
  layout->setPrintLineweights(true);
  layout->setDrawViewportsFirst(true);
}

// Builds a viewport that showsTheSheet() accepts by its geometry: limits of (0, 0) to (297, 210)
// give centre and view centre (148.5, 105) and a height and view height of 210. It is appended to
// the block, so it counts as the sheet's own only if no other viewport is there before it. Both
// callers see to that.
OdDbObjectId addSheetViewport(const OdDbObjectId& blockId, const OdGePoint2d& limMin, const OdGePoint2d& limMax) {
  OdDbDatabase* database = blockId.database();
  const OdGePoint2d center((limMin.x + limMax.x) / 2.0, (limMin.y + limMax.y) / 2.0);
  OdDbViewportPtr sheet = OdDbViewport::createObject();
  sheet->setLayer(database->getLayerZeroId());
  sheet->setCenterPoint(OdGePoint3d(center.x, center.y, 0.0));
  sheet->setWidth(limMax.x - limMin.x);
  sheet->setHeight(limMax.y - limMin.y);
  sheet->setViewCenter(center);
  sheet->setViewHeight(limMax.y - limMin.y);
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
  return block->appendOdDbEntity(sheet);
}

// Makes the layout's block the current paper space by exchanging names. If the current block is
// *Paper_Space and the new one *Paper_Space0, the current one is parked as *Paper_Space1, the new
// one takes *Paper_Space and the old one then gets *Paper_Space0. The parking is needed because
// two blocks cannot share a name. The stored id of the current layout is left to the caller.
void makeCurrentPaperBlock(OdDbDatabase* database, const OdDbObjectId& layoutId) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  OdDbLayoutPtr layout = layoutId.openObject(OdDb::kForRead);
  if (!impl || layout.isNull() || layout->modelType())
    return;
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  const OdDbObjectId current = impl->ids.paperSpace;
  if (blockId.isNull() || blockId == current || blockId == impl->ids.modelSpace)
    return;
  OdString name;
  {
    OdDbBlockTableRecordPtr block = blockId.openObject(OdDb::kForRead);
    // Read in a scope of its own, so that the block is closed before renameBlock() opens it for
    // writing.
    name = block->getName();
  }
  const OdString parked = unusedPaperBlockName(database);
  // Nothing has changed if this first step fails, so names and stored id still agree.
  if (renameBlock(current, parked) != eOk)
    return;
  renameBlock(blockId, kPaperSpace);
  renameBlock(current, name);
  impl->ids.paperSpace = blockId;
}

}  // namespace oddb

OdDbObjectId OdDbLayoutManager::findLayoutNamed(OdDbDatabase* database, const OdString& name) {
  if (!database)
    return OdDbObjectId();
  OdDbDictionaryPtr dictionary = database->getLayoutDictionaryId().openObject(OdDb::kForRead);
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(name);
}

OdString OdDbLayoutManager::currentLayoutName(OdDbDatabase* database) {
  if (!database)
    return OdString();
  OdDbLayoutPtr layout = database->currentLayoutId().openObject(OdDb::kForRead);
  return layout.isNull() ? OdString() : layout->getLayoutName();
}

// Model space is counted too, as it is a layout in the same dictionary.
int OdDbLayoutManager::countLayouts(OdDbDatabase* database) {
  return database ? static_cast<int>(layoutsOf(database).size()) : 0;
}

// Makes the block first, then the layout that refers to it, then the link back, for which the
// layout's id must exist. The name is checked before anything is created, and the two ids are
// handed out only on success.
OdResult OdDbLayoutManager::createLayout(OdDbDatabase* database, const OdString& name, OdDbObjectId* layoutId,
                                         OdDbObjectId* blockId) {
  if (!database)
    return eNoDatabase;
  if (!OdDbSymbolTableRecord::isValidName(name, false))
    return eInvalidInput;
  if (!findLayoutNamed(database, name).isNull())
    return eDuplicateKey;
  // Starting from 0 puts a new sheet at tab 1 or later: tabs 0, 1 and 2 give 3.
  int lastTab = 0;
  for (const LayoutEntry& entry : layoutsOf(database))
    lastTab = std::max(lastTab, entry.tabOrder);

  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(unusedPaperBlockName(database));
  OdDbObjectId newBlockId;
  {
    OdDbBlockTablePtr table = database->getBlockTableId().openObject(OdDb::kForWrite);
    const OdResult added = table->add(newBlockId, block);
    if (added != eOk)
      return added;
  }
  // Let go here, because the block is opened again for writing below, for the link to its layout
  // and for the viewport.
  block.release();

  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  layout->setTabOrder(lastTab + 1);
  layout->setBlockTableRecordId(newBlockId);
  layout->setModelType(false);
  layout->setLimits(database->getPLIMMIN(), database->getPLIMMAX());
  oddb::setNewLayoutPlotSettings(layout, false);
  OdDbObjectId newLayoutId;
  {
    OdDbDictionaryPtr dictionary = database->getLayoutDictionaryId().openObject(OdDb::kForWrite);
    const OdResult added = dictionary->setAt(name, layout, newLayoutId);
    if (added != eOk)
      return added;
  }
  layout.release();
  {
    OdDbBlockTableRecordPtr opened = newBlockId.openObject(OdDb::kForWrite);
    opened->setLayoutId(newLayoutId);
  }
  oddb::addSheetViewport(newBlockId, database->getPLIMMIN(), database->getPLIMMAX());
  if (layoutId)
    *layoutId = newLayoutId;
  if (blockId)
    *blockId = newBlockId;
  return eOk;
}

OdResult OdDbLayoutManager::renameLayout(OdDbDatabase* database, const OdString& oldName, const OdString& newName) {
  const OdDbObjectId id = findLayoutNamed(database, oldName);
  if (id.isNull())
    return eKeyNotFound;
  if (!OdDbSymbolTableRecord::isValidName(newName, false) || oldName.iCompare(L"Model") == 0 ||
      newName.iCompare(L"Model") == 0)
    return eInvalidInput;
  // Finding the same layout under the new name is no conflict, so renaming a layout to its present
  // name passes.
  const OdDbObjectId other = findLayoutNamed(database, newName);
  if (!other.isNull() && other != id)
    return eDuplicateKey;
  OdDbLayoutPtr layout = id.openObject(OdDb::kForWrite);
  return layout.isNull() ? eNullObjectPointer : layout->setLayoutName(newName);
}

// Refuses model space and the last remaining sheet. Otherwise it hands the current sheet on if
// need be, erases the layout and its block, and closes the gap in the tabs.
OdResult OdDbLayoutManager::deleteLayout(OdDbDatabase* database, const OdString& name) {
  const OdDbObjectId id = findLayoutNamed(database, name);
  if (id.isNull())
    return eKeyNotFound;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (id == impl->ids.modelLayout)
    return eInvalidInput;
  std::vector<LayoutEntry> sheets;
  int deletedTab = 0;
  for (const LayoutEntry& entry : layoutsOf(database)) {
    if (entry.id == impl->ids.modelLayout)
      continue;
    sheets.push_back(entry);
    if (entry.id == id)
      deletedTab = entry.tabOrder;
  }
  if (sheets.size() < 2)
    return eInvalidInput;

  if (impl->ids.paperLayout == id) {
    // The next tab takes over, else the one before.
    const LayoutEntry* heir = nullptr;
    // Of the tabs 1, 2 and 3, deleting 2 makes 3 the heir. Deleting 3 finds none here, and the
    // loop below picks 2, the highest one left.
    for (const LayoutEntry& entry : sheets)
      if (entry.id != id && entry.tabOrder > deletedTab && (!heir || entry.tabOrder < heir->tabOrder))
        heir = &entry;
    if (!heir) {
      for (const LayoutEntry& entry : sheets)
        if (entry.id != id && (!heir || entry.tabOrder > heir->tabOrder))
          heir = &entry;
    }
    // Must come before the erasing: it moves the plain name and the stored id to the heir's block,
    // so that the block about to go is no longer the current paper space.
    oddb::makeCurrentPaperBlock(database, heir->id);
    impl->ids.paperLayout = heir->id;
  }

  OdDbObjectId blockId;
  {
    OdDbLayoutPtr layout = id.openObject(OdDb::kForWrite);
    // Taken before the layout is erased, as it is the way to the block.
    blockId = layout->getBlockTableRecordId();
    layout->erase();
  }
  // Space blocks refuse to go; under another name the block goes with its
  // entities as any block does.
  if (renameBlock(blockId, OdString(L"*Erased") + blockId.getHandle().ascii()) == eOk) {
    OdDbBlockTableRecordPtr block = blockId.openObject(OdDb::kForWrite);
    block->erase();
  }
  // Tabs after the deleted one move down by one: deleting 2 of 1, 2, 3 and 4 turns 3 into 2 and 4
  // into 3.
  for (const LayoutEntry& entry : sheets) {
    if (entry.tabOrder <= deletedTab || entry.id == id)
      continue;
    OdDbLayoutPtr later = entry.id.openObject(OdDb::kForWrite);
    later->setTabOrder(entry.tabOrder - 1);
  }
  return eOk;
}

OdResult OdDbLayoutManager::setCurrentLayout(OdDbDatabase* database, const OdString& name) {
  return database ? database->setCurrentLayout(name) : eNoDatabase;
}
