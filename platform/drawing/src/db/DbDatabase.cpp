/*
 * Implements the drawing database as a thin face over OdDbDatabaseImpl, which holds the well-known
 * ids, the header values, the objects and the transactions. A default drawing is built once by
 * initialize, where each step uses ids that the steps before it put in place. Most other methods
 * look up one of those ids, open the object behind it or forward to m_impl. The current space and
 * layout are worked out from TILEMODE, CVPORT and the stored paper layout, and setCurrentLayout
 * changes these together.
 */
#include <drawing/DbBlockTable.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbRegAppTable.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/DbUCSTable.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>

#include "DatabaseImpl.h"
#include "DrawingParts.h"
#include "LayoutDefaults.h"
#include "ObjectAccess.h"
#include "VisualStyles.h"

ODRX_CONS_DEFINE_MEMBERS(OdDbDatabase, OdRxObject, RXIMPL_CONSTR)

namespace {

// Adds a record to the table and gives its id; both closed again.
OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record) {
  // The table is closed before the status is tested, so a failed add throws without leaving it
  // open for write. The record is closed here only when it was added.
  OdDbSymbolTable* table = nullptr;
  if (oddbOpenObject(table, tableId, OdDb::kForWrite) != eOk)
    throw OdError(eMissingSymbolTable);
  OdDbObjectId id;
  OdResult status = table->add(id, record);
  table->close();
  if (status != eOk)
    throw OdError(status);
  record->close();
  return id;
}

// Works as addRecord does, for a dictionary: failures come out as OdError, and the dictionary is
// closed before one is thrown.
OdDbObjectId addEntry(const OdDbObjectId& dictionaryId, const OdString& name, OdDbObject* object) {
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite) != eOk)
    throw OdError(eKeyNotFound);
  OdDbObjectId id;
  OdResult status = dictionary->setAt(name, object, id);
  dictionary->close();
  if (status != eOk)
    throw OdError(status);
  object->close();
  return id;
}

}  // namespace

OdDbDatabase::OdDbDatabase() : m_impl(new OdDbDatabaseImpl(this)) {}

// The delegated constructor has finished by the time initialize runs, so m_impl exists, and an
// exception from initialize still runs the destructor. The second argument is ignored.
OdDbDatabase::OdDbDatabase(bool buildDefaultDrawing, bool /*noDocument*/) : OdDbDatabase() {
  if (buildDefaultDrawing)
    initialize();
}

OdDbDatabase::~OdDbDatabase() {
  // Reactors are told first, while the objects still exist and can be looked at. The working
  // database is then cleared if it is this one, so the host is not left with a pointer to a
  // destroyed database.
  m_impl->notifyReactors([this](OdDbDatabaseReactor* r) { r->goodbye(this); });
  if (oddbHostApplicationServices()->workingDatabase() == this)
    oddbHostApplicationServices()->setWorkingDatabase(nullptr);
  m_impl->freeObjects();
}

void OdDbDatabase::initialize() {
  OdDbWellKnownIds& ids = m_impl->ids;
  // A block table id marks a drawing that already has its contents; a second call changes nothing.
  if (!ids.blockTable.isNull())
    return;
  // The order matters: tables and dictionaries come before the records and layouts that go into
  // them, and the style lookups below need the "Standard" records. As ids is a reference, the ids
  // filled in by these calls are seen through it.
  oddb::completeSymbolTables(this, nullptr);
  oddb::completeNamedDictionaries(this, nullptr);
  oddb::completeStandardRecords(this, nullptr);
  oddb::completeSpaceLayouts(this, nullptr);
  const OdDbObjectId textStyle = OdDbSymbolTablePtr(ids.textStyleTable.safeOpenObject())->getAt(L"Standard");
  const OdDbObjectId dimStyle = OdDbSymbolTablePtr(ids.dimStyleTable.safeOpenObject())->getAt(L"Standard");

  const OdDbHeaderValues& header = m_impl->header;
  const OdGePoint2d limMin = header.LIMMIN;
  const OdGePoint2d limMax = header.LIMMAX;
  // Limits of (0, 0) to (12, 9) give the centre (6, 4.5) and a sheet 12 wide and 9 high. View
  // height equals viewport height, so paper space is shown at one to one.
  const OdGePoint2d sheetCenter((limMin.x + limMax.x) / 2.0, (limMin.y + limMax.y) / 2.0);

  // Paper space itself, seen through the layout's first viewport.
  OdDbViewportPtr sheet = OdDbViewport::createObject();
  sheet->setLayer(ids.layerZero);
  sheet->setCenterPoint(OdGePoint3d(sheetCenter.x, sheetCenter.y, 0.0));
  sheet->setWidth(limMax.x - limMin.x);
  sheet->setHeight(limMax.y - limMin.y);
  sheet->setViewCenter(sheetCenter);
  sheet->setViewHeight(limMax.y - limMin.y);
  {
    // The inner scope lets go of the block, open for write, as soon as the viewport is in it.
    // Appending also gives the viewport the object id that is used further down, after it was
    // closed.
    OdDbBlockTableRecordPtr block = ids.paperSpace.safeOpenObject(OdDb::kForWrite);
    block->appendOdDbEntity(sheet);
  }
  sheet->close();

  // Called for its effect on the drawing; the id it returns is not needed.
  getScaleListDictionaryId(true);

  OdDbHeaderValues& values = m_impl->header;
  // A new drawing's units agree with its measurement: millimetres where it is metric.
  values.INSUNITS = static_cast<OdInt16>(values.MEASUREMENT ? OdDb::kUnitsMillimeters : OdDb::kUnitsInches);
  values.CLAYER = ids.layerZero;
  values.CELTYPE = ids.linetypeByLayer;
  values.TEXTSTYLE = textStyle;
  values.DIMSTYLE = dimStyle;

  // The two viewports are the active model space one and the sheet appended above, so this has to
  // follow the append.
  oddb::addStandardVisualStyles(this, {ids.activeViewport, sheet->objectId()});

  // The fixed materials of a new drawing, each with a new material's values.
  const OdDbObjectId materials = getMaterialDictionaryId(true);
  for (const OdChar* name : {L"ByBlock", L"ByLayer", L"Global"}) {
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(name);
    addEntry(materials, name, material);
  }
}

// These getters hand out the stored id without opening or checking the object. An id not yet
// filled in comes back null.
OdDbObjectId OdDbDatabase::getBlockTableId() const { return m_impl->ids.blockTable; }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return m_impl->ids.layerTable; }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return m_impl->ids.textStyleTable; }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return m_impl->ids.linetypeTable; }
OdDbObjectId OdDbDatabase::getViewTableId() const { return m_impl->ids.viewTable; }
OdDbObjectId OdDbDatabase::getUCSTableId() const { return m_impl->ids.ucsTable; }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return m_impl->ids.viewportTable; }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return m_impl->ids.regAppTable; }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return m_impl->ids.dimStyleTable; }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const { return m_impl->ids.namedObjects; }
OdDbObjectId OdDbDatabase::getGroupDictionaryId() const { return m_impl->ids.groups; }
OdDbObjectId OdDbDatabase::getLayoutDictionaryId() const { return m_impl->ids.layouts; }
OdDbObjectId OdDbDatabase::getModelSpaceId() const { return m_impl->ids.modelSpace; }
OdDbObjectId OdDbDatabase::getPaperSpaceId() const { return m_impl->ids.paperSpace; }
OdDbObjectId OdDbDatabase::getLayerZeroId() const { return m_impl->ids.layerZero; }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const { return m_impl->ids.linetypeByBlock; }
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const { return m_impl->ids.linetypeByLayer; }
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const { return m_impl->ids.linetypeContinuous; }
OdDbObjectId OdDbDatabase::getActiveViewportId() const { return m_impl->ids.activeViewport; }

// The type of the pointer argument selects the table. After eOk the caller holds an open table and
// has to close it.
OdResult OdDbDatabase::getSymbolTable(OdDbBlockTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.blockTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbLayerTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.layerTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbTextStyleTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.textStyleTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbLinetypeTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.linetypeTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbViewTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.viewTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbUCSTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.ucsTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbViewportTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.viewportTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbRegAppTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.regAppTable, mode);
}
OdResult OdDbDatabase::getSymbolTable(OdDbDimStyleTable*& table, OdDb::OpenMode mode) {
  return oddbOpenObject(table, m_impl->ids.dimStyleTable, mode);
}
OdResult OdDbDatabase::getNamedObjectsDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
  return oddbOpenObject(dictionary, m_impl->ids.namedObjects, mode);
}
OdResult OdDbDatabase::getGroupDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
  return oddbOpenObject(dictionary, m_impl->ids.groups, mode);
}
OdResult OdDbDatabase::getLayoutDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
  return oddbOpenObject(dictionary, m_impl->ids.layouts, mode);
}
OdResult OdDbDatabase::getMaterialDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode) {
  dictionary = nullptr;
  // Passing false keeps a lookup from creating the dictionary; a drawing without one gives
  // eKeyNotFound and a null pointer.
  const OdDbObjectId id = getMaterialDictionaryId(false);
  if (id.isNull())
    return eKeyNotFound;
  return oddbOpenObject(dictionary, id, mode);
}

// Gives the block that new work belongs to. With TILEMODE off and CVPORT 1 this is the paper
// layout's block; with CVPORT 3 it is model space if the layout has a viewport numbered 3, and the
// layout's block otherwise. Without a loaded layout, or where the layout names no block, the
// stored paper space id is the fallback.
OdDbObjectId OdDbDatabase::currentSpaceId() const {
  if (getTILEMODE())
    return m_impl->ids.modelSpace;
  const OdDbStub* layoutStub = m_impl->ids.paperLayout;
  if (layoutStub && layoutStub->object) {
    // The layout is read through its stub rather than opened, which lets this const method work
    // without an open that could fail.
    OdDbInternalRead reading(layoutStub->object);
    const OdDbLayout* layout = static_cast<const OdDbLayout*>(layoutStub->object);
    // Working through one of the layout's viewports is working in model space.
    const OdInt16 current = getCVPORT();
    if (current > 1) {
      for (const OdDbObjectId& id : layout->getViewportArray()) {
        const OdDbStub* stub = id;
        OdDbInternalRead viewport(stub->object);
        if (static_cast<const OdDbViewport*>(stub->object)->number() == current)
          return m_impl->ids.modelSpace;
      }
    }
    OdDbObjectId blockId = layout->getBlockTableRecordId();
    if (!blockId.isNull())
      return blockId;
  }
  return m_impl->ids.paperSpace;
}

OdDbObjectId OdDbDatabase::currentLayoutId() const {
  return getTILEMODE() ? m_impl->ids.modelLayout : m_impl->ids.paperLayout;
}

// An unknown name or a missing layout dictionary gives eKeyNotFound before anything is changed.
OdResult OdDbDatabase::setCurrentLayout(const OdString& layoutName) {
  const OdDbStub* layoutsStub = m_impl->ids.layouts;
  if (!layoutsStub || !layoutsStub->object)
    return eKeyNotFound;
  OdDbObjectId layoutId;
  {
    // The scope ends the read of the dictionary before the layout switch starts to change the
    // drawing.
    OdDbInternalRead reading(layoutsStub->object);
    if (static_cast<const OdDbDictionary*>(layoutsStub->object)->getAt(layoutName, layoutId) != eOk)
      return eKeyNotFound;
  }
  // A sheet opens on paper space itself; model space on its tiled viewport.
  if (layoutId == m_impl->ids.modelLayout) {
    // The paper layout id is left alone here, so turning TILEMODE off later leads back to the last
    // sheet used.
    setTILEMODE(true);
    setCVPORT(2);
  } else {
    oddb::makeCurrentPaperBlock(this, layoutId);
    m_impl->ids.paperLayout = layoutId;
    setTILEMODE(false);
    setCVPORT(1);
  }
  return eOk;
}

OdDbHandle OdDbDatabase::handseed() const {
  return m_impl->handseed();
}

// With createIfNotFound a stub is reserved for an unknown handle, so an id can be had before its
// object exists.
OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound) {
  if (createIfNotFound)
    return OdDbObjectId(m_impl->reserveStub(handle));
  return OdDbObjectId(m_impl->stubForHandle(handle));
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle) const {
  return OdDbObjectId(m_impl->stubForHandle(handle));
}

// Same work as the overload below, but a failure is thrown as OdError instead of returned.
OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId, const OdDbHandle& handle) {
  OdDbObjectId id;
  OdResult status = m_impl->add(object, ownerId, handle, id);
  if (status != eOk)
    throw OdError(status);
  return id;
}

OdResult OdDbDatabase::addOdDbObject(OdDbObjectId& id, OdDbObject* object, OdDbObjectId ownerId,
                                     const OdDbHandle& handle) {
  return m_impl->add(object, ownerId, handle, id);
}

int OdDbDatabase::numOpenObjects() const {
  return m_impl->openCount();
}

void OdDbDatabase::failNextOpen(OdResult code) {
  m_impl->failNextOpen(code);
}

// A reactor still registered when the database is destroyed is sent goodbye, so it must be alive
// then or have been removed.
void OdDbDatabase::addReactor(OdDbDatabaseReactor* reactor) {
  m_impl->addReactor(reactor);
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* reactor) {
  m_impl->removeReactor(reactor);
}

// Gives true only when a new record was added. A name already registered, an invalid name and a
// failed add all give false; the OdError from addRecord does not leave this method.
bool OdDbDatabase::newRegApp(const OdString& appName) {
  if (!regApp(appName).isNull() || !OdDbSymbolTableRecord::isValidName(appName, false))
    return false;
  OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
  record->setName(appName);
  try {
    addRecord(m_impl->ids.regAppTable, record);
  } catch (const OdError&) {
    return false;
  }
  return true;
}

OdDbObjectId OdDbDatabase::regApp(const OdString& appName) const {
  // Reads the table straight from its stub without opening it. A null id can mean that the table
  // itself is not there.
  const OdDbStub* tableStub = m_impl->ids.regAppTable;
  if (!tableStub || !tableStub->object)
    return OdDbObjectId();
  return static_cast<const OdDbSymbolTable*>(tableStub->object)->findRecord(appName);
}

OdDbTransactionManager* OdDbDatabase::transactionManager() const {
  return m_impl->transactionManager();
}

void OdDbDatabase::startTransaction() {
  m_impl->startTransaction();
}

OdResult OdDbDatabase::endTransaction() {
  return m_impl->endTransaction();
}

OdResult OdDbDatabase::abortTransaction() {
  return m_impl->abortTransaction();
}

int OdDbDatabase::numActiveTransactions() const {
  return m_impl->numTransactions();
}

OdString OdDbDatabase::getFilename() const {
  return m_impl->fileName;
}

// On an empty name the argument is left untouched. Otherwise it points into the string held by
// m_impl, so it should not be kept across a call to setFilename.
OdResult OdDbDatabase::getFilename(const OdChar*& fileName) const {
  if (m_impl->fileName.isEmpty())
    return eNotApplicable;
  fileName = m_impl->fileName.c_str();
  return eOk;
}

void OdDbDatabase::setFilename(const OdString& fileName) {
  m_impl->fileName = fileName;
}
