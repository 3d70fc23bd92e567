/*
 * Completes a database with the tables, dictionaries, records and layouts it lacks. The functions
 * build on each other through the ids kept in the database's impl: the tables and dictionaries
 * come first, then the standard records that go into the tables, then the layouts, which need both
 * the layout dictionary and the blocks of the two spaces. Each step looks for an existing part
 * before it makes one, so a second run finds what the first one made. The callback, if given,
 * hears of a part after it is in place, and a part that cannot be added ends the run with an
 * OdError.
 */
#include "DrawingParts.h"

#include "DatabaseImpl.h"
#include "LayoutDefaults.h"

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbRegAppTable.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/DbUCSTable.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewportTable.h>

#include <algorithm>

namespace oddb {
namespace {

// Adds a record to the table and gives its id; both closed again.
OdDbObjectId addPartRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record) {
  OdDbSymbolTable* table = nullptr;
  if (oddbOpenObject(table, tableId, OdDb::kForWrite) != eOk)
    throw OdError(eMissingSymbolTable);
  OdDbObjectId id;
  const OdResult status = table->add(id, record);
  // Closed before the status is tested, so that the throw does not leave the table open for write.
  table->close();
  if (status != eOk)
    throw OdError(status);
  record->close();
  return id;
}

OdDbObjectId addPartEntry(const OdDbObjectId& dictionaryId, const OdString& name, OdDbObject* object) {
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite) != eOk)
    throw OdError(eKeyNotFound);
  OdDbObjectId id;
  const OdResult status = dictionary->setAt(name, object, id);
  dictionary->close();
  if (status != eOk)
    throw OdError(status);
  object->close();
  return id;
}

// An id that opens to no symbol table gives a null id, just as a name that is not found does.
OdDbObjectId partRecordNamed(const OdDbObjectId& tableId, const wchar_t* name) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// A table that cannot be opened counts as empty too; the attempt to add a record to it then throws
// eMissingSymbolTable instead of passing over the gap.
bool isEmptyTable(const OdDbObjectId& tableId) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  return table.isNull() || table->newIterator()->done();
}

OdDbObjectId dictionaryEntry(const OdDbObjectId& dictionaryId, const wchar_t* name) {
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject().get());
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(name);
}

// A non-null id may still lead to an object of another class, hence the cast.
bool isDictionary(const OdDbObjectId& id) {
  return !id.isNull() && !OdDbDictionary::cast(id.openObject().get()).isNull();
}

}  // namespace

void completeSymbolTables(OdDbDatabase* database, const PartMade& made) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  // The slot is a pointer to a member of the id structure, which lets one loop both test and fill
  // the right id for each table.
  const struct {
    OdDbObjectId OdDbWellKnownIds::*slot;
    OdRxClass* (*tableClass)();
    const wchar_t* name;
  } tables[] = {
      {&OdDbWellKnownIds::blockTable, &OdDbBlockTable::desc, L"BLOCK_RECORD"},
      {&OdDbWellKnownIds::layerTable, &OdDbLayerTable::desc, L"LAYER"},
      {&OdDbWellKnownIds::textStyleTable, &OdDbTextStyleTable::desc, L"STYLE"},
      {&OdDbWellKnownIds::linetypeTable, &OdDbLinetypeTable::desc, L"LTYPE"},
      {&OdDbWellKnownIds::viewTable, &OdDbViewTable::desc, L"VIEW"},
      {&OdDbWellKnownIds::ucsTable, &OdDbUCSTable::desc, L"UCS"},
      {&OdDbWellKnownIds::viewportTable, &OdDbViewportTable::desc, L"VPORT"},
      {&OdDbWellKnownIds::regAppTable, &OdDbRegAppTable::desc, L"APPID"},
      {&OdDbWellKnownIds::dimStyleTable, &OdDbDimStyleTable::desc, L"DIMSTYLE"},
  };
  for (const auto& table : tables) {
    OdDbObjectId& id = impl->ids.*table.slot;
    if (!id.isNull())
      continue;
    id = impl->addClosed(OdDbObject::cast(table.tableClass()->create().get()), OdDbObjectId());
    // An empty std::function is allowed here; calling it unchecked would throw
    // std::bad_function_call.
    if (made)
      made(L"table", table.name);
  }
}

void completeNamedDictionaries(OdDbDatabase* database, const PartMade& made) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  OdDbWellKnownIds& ids = impl->ids;
  // This must come first, since the lookups and additions below go through this dictionary.
  if (ids.namedObjects.isNull()) {
    ids.namedObjects = impl->addClosed(OdDbDictionary::createObject(), OdDbObjectId());
    if (made)
      made(L"dictionary of named objects", OdString());
  }
  // Tries the id already held, then the entry of that name, and makes a new dictionary only when
  // neither is one. An id that was null or led to something else is thus repaired from the name.
  const auto complete = [&](OdDbObjectId& id, const wchar_t* name) {
    if (isDictionary(id))
      return;
    id = dictionaryEntry(ids.namedObjects, name);
    if (isDictionary(id))
      return;
    // An entry of that name that is no dictionary gives way (setAt erases it).
    id = addPartEntry(ids.namedObjects, name, OdDbDictionary::createObject());
    if (made)
      made(L"dictionary", name);
  };
  complete(ids.groups, L"ACAD_GROUP");
  complete(ids.layouts, L"ACAD_LAYOUT");
}

void completeStandardRecords(OdDbDatabase* database, const PartMade& made) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  OdDbWellKnownIds& ids = impl->ids;
  const auto note = [&](const OdString& name) {
    if (made)
      made(L"record", name);
  };

  // A table with records of its own keeps its own set: one that holds just the text style "Notes"
  // is not empty and gets no Standard.
  const bool newStyles = isEmptyTable(ids.textStyleTable);
  const bool newDimStyles = isEmptyTable(ids.dimStyleTable);
  const bool newApps = isEmptyTable(ids.regAppTable);

  // The id is set from the table in either case, so one held from before is replaced by that of
  // the record actually found.
  const auto linetype = [&](OdDbObjectId& id, const wchar_t* name, const wchar_t* comments) {
    id = partRecordNamed(ids.linetypeTable, name);
    if (!id.isNull())
      return;
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(name);
    record->setComments(comments);
    id = addPartRecord(ids.linetypeTable, record);
    note(name);
  };
  linetype(ids.linetypeByBlock, L"ByBlock", L"");
  linetype(ids.linetypeByLayer, L"ByLayer", L"");
  // Continuous has to be there before layer 0, which takes its id as linetype.
  linetype(ids.linetypeContinuous, L"Continuous", L"Solid line");

  ids.layerZero = partRecordNamed(ids.layerTable, L"0");
  // A layer 0 already in the table keeps its own linetype and other settings.
  if (ids.layerZero.isNull()) {
    OdDbLayerTableRecordPtr layerZero = OdDbLayerTableRecord::createObject();
    layerZero->setName(L"0");
    layerZero->setLinetypeObjectId(ids.linetypeContinuous);
    ids.layerZero = addPartRecord(ids.layerTable, layerZero);
    note(L"0");
  }

  // Looked up even when no text style is made, because a new dimension style takes its text style
  // from this id.
  OdDbObjectId textStyle = partRecordNamed(ids.textStyleTable, L"Standard");
  if (newStyles) {
    OdDbTextStyleTableRecordPtr standardText = OdDbTextStyleTableRecord::createObject();
    standardText->setName(L"Standard");
    textStyle = addPartRecord(ids.textStyleTable, standardText);
    note(L"Standard");
  }
  if (newDimStyles) {
    OdDbDimStyleTableRecordPtr standardDim = OdDbDimStyleTableRecord::createObject();
    standardDim->setName(L"Standard");
    standardDim->setDimtxsty(textStyle);
    addPartRecord(ids.dimStyleTable, standardDim);
    note(L"Standard");
  }
  if (newApps) {
    OdDbRegAppTableRecordPtr acad = OdDbRegAppTableRecord::createObject();
    acad->setName(L"ACAD");
    addPartRecord(ids.regAppTable, acad);
    note(L"ACAD");
  }

  ids.activeViewport = partRecordNamed(ids.viewportTable, L"*Active");
  if (ids.activeViewport.isNull()) {
    // The new viewport shows exactly the drawing limits: with LIMMIN (0, 0) and LIMMAX (12, 9) its
    // centre is (6, 4.5), its height 9 and its width 12.
    const OdDbHeaderValues& header = impl->header;
    const OdGePoint2d limMin = header.LIMMIN;
    const OdGePoint2d limMax = header.LIMMAX;
    OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::createObject();
    active->setName(L"*Active");
    active->setCenterPoint(OdGePoint2d((limMin.x + limMax.x) / 2.0, (limMin.y + limMax.y) / 2.0));
    active->setHeight(limMax.y - limMin.y);
    active->setWidth(limMax.x - limMin.x);
    ids.activeViewport = addPartRecord(ids.viewportTable, active);
    note(L"*Active");
  }

  // A block made here has no layout yet; completeSpaceLayouts finds it by the id stored here and
  // links the two.
  const auto space = [&](OdDbObjectId& id, const wchar_t* name) {
    id = partRecordNamed(ids.blockTable, name);
    if (!id.isNull())
      return;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    id = addPartRecord(ids.blockTable, block);
    note(name);
  };
  space(ids.modelSpace, ACDB_MODEL_SPACE);
  space(ids.paperSpace, ACDB_PAPER_SPACE);
}

void completeSpaceLayouts(OdDbDatabase* database, const PartMade& made) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  OdDbWellKnownIds& ids = impl->ids;
  const OdDbHeaderValues& header = impl->header;
  // The names and tab orders the layouts there have, which new ones avoid.
  int lastTab = 0;
  const auto nameIsFree = [&](const OdString& name) { return dictionaryEntry(ids.layouts, name.c_str()).isNull(); };
  {
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(ids.layouts.openObject().get());
    // Finds the highest tab order in use, so with tabs 0, 1 and 4 a new paper layout gets 5.
    // Entries that are not layouts are passed over.
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
      if (!layout.isNull())
        lastTab = std::max(lastTab, layout->getTabOrder());
    }
  }
  // Settles one space in three steps: a valid layout id is kept, otherwise the layout the block
  // names is adopted, and only failing both is a new one made.
  const auto layout = [&](OdDbObjectId& layoutId, const OdDbObjectId& blockId, bool model) {
    if (!OdDbLayout::cast(layoutId.openObject().get()).isNull())
      return;
    // Opened for write because a new layout's id is stored in the block at the end. The block must
    // exist by now, as safeOpenObject throws when it cannot open one.
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    if (!OdDbLayout::cast(block->getLayoutId().openObject().get()).isNull()) {
      layoutId = block->getLayoutId();
      return;
    }
    OdString name = model ? OdString(L"Model") : OdString(L"Layout1");
    // With Layout1 and Layout2 taken, the loop stops at Layout3. Model space skips it and is
    // called Model.
    for (int number = 2; !model && !nameIsFree(name); ++number)
      name.format(L"Layout%d", number);
    OdDbLayoutPtr record = OdDbLayout::createObject();
    record->setLayoutName(name);
    // The model tab is 0 and leaves the count alone; in a drawing without layouts the paper tab
    // becomes 1.
    record->setTabOrder(model ? 0 : ++lastTab);
    record->setBlockTableRecordId(blockId);
    record->setModelType(model);
    record->setLimits(model ? header.LIMMIN : header.PLIMMIN, model ? header.LIMMAX : header.PLIMMAX);
    setNewLayoutPlotSettings(record, model);
    layoutId = addPartEntry(ids.layouts, name, record);
    // The link runs both ways: the layout holds the block's id and the block the layout's. Without
    // this half, a later run that has lost the layout id could not find the layout through its
    // block.
    block->setLayoutId(layoutId);
    if (made)
      made(L"layout", name);
  };
  layout(ids.modelLayout, ids.modelSpace, true);
  layout(ids.paperLayout, ids.paperSpace, false);
}

}  // namespace oddb
