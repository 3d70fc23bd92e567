#include "DrawingReader.h"

#include "../DatabaseImpl.h"
#include "../DbStub.h"
#include "../ObjectAccess.h"
#include "../VisualStyles.h"
#include "DxfItemReader.h"
#include "DxfTables.h"
#include "DxfValueText.h"
#include "HeaderSection.h"
#include "FiledAfterOwner.h"
#include "KeptFileParts.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimension.h>
#include <drawing/DbEntity.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbVertex.h>
#include <drawing/RxDictionary.h>
#include <drawing/RxObjectImpl.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <map>

namespace oddb::dxf {
namespace {

// The database classes that files name, by type name. Tables all share
// "TABLE" and are told apart by their own names.
std::map<OdString, OdRxClass*> classesByTypeName() {
  std::map<OdString, OdRxClass*> classes;
  for (OdRxDictionaryIteratorPtr it = odrxClassDictionary()->newIterator(); !it->done(); it->next()) {
    OdRxClass* rxClass = OdRxClass::cast(it->object().get()).get();
    if (!rxClass || !rxClass->constructor() || !rxClass->isDerivedFrom(OdDbObject::desc()))
      continue;
    const OdString name = rxClass->dxfName();
    if (!name.isEmpty() && name != L"TABLE")
      classes.emplace(name, rxClass);
  }
  return classes;
}

OdDbObject* objectOf(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub ? stub->object : nullptr;
}

// A handle as group 5 holds it; null for text that is none.
OdDbHandle handleOf(const DxfFileItem& item) {
  OdUInt64 value = 0;
  return parseHandle(item.texts[0], value) ? OdDbHandle(value) : OdDbHandle();
}

bool isNullHandle(const DxfFileItem& item) {
  OdUInt64 value = 0;
  return parseHandle(item.texts[0], value) && value == 0;
}

OdString handleText(const OdDbObjectId& id) {
  return id.getHandle().ascii();
}

class DrawingReader {
 public:
  DrawingReader(OdDbDatabase* database, DxfItemStream& items, DxfFailure& failure)
      : m_database(database),
        m_impl(OdDbDatabaseImpl::of(database)),
        m_items(items),
        m_failure(failure),
        m_classes(classesByTypeName()) {}

  bool read() {
    if (!m_items.has(0))
      return fail(eEndOfFile, 0, L"the file is empty");
    if (!at(0, "SECTION"))
      return fail(eBadDxfSequence, lineAt(0), L"the file does not begin with a SECTION: it is no DXF file");
    while (!at(0, "EOF")) {
      if (!m_items.has(m_position))
        return cutShort();
      if (!at(0, "SECTION"))
        return fail(eBadDxfSequence, lineAt(m_position), L"a SECTION was expected here");
      const size_t sectionStart = m_position;
      ++m_position;
      if (!m_items.has(m_position))
        return cutShort();
      if (current().groupCode != 2)
        return fail(eMissingDxfField, lineAt(m_position), L"the section has no name");
      const OdString name = text(current());
      ++m_position;
      bool read = false;
      if (name == L"HEADER")
        read = readHeader();
      else if (name == L"TABLES")
        read = readTables();
      else if (name == L"BLOCKS")
        read = readBlocks();
      else if (name == L"ENTITIES")
        read = readEntities();
      else if (name == L"OBJECTS")
        read = readObjects();
      else if (name == L"CLASSES")
        read = readClasses();
      else
        read = keepSection(sectionStart);
      if (!read)
        return false;
      ++m_sectionsEnded;
    }
    return finish() && readAfterTheEnd();
  }

 private:
  // ---- the walk over the items ----

  const DxfFileItem& current() const { return m_items.at(m_position); }
  const DxfFileItem& item(size_t index) const { return m_items.at(index); }
  OdString text(const DxfFileItem& item) const { return item.text(m_items.encoding()); }

  bool at(int groupCode, const char* name) {
    return m_items.has(m_position) && current().groupCode == groupCode && current().is(name);
  }

  int lineAt(size_t index) {
    return m_items.has(index) ? m_items.at(index).line : m_items.lastLine();
  }

  // The index of the next item of group 0 after index, the items up to it
  // read. The items before index are let go of: the reader is past them.
  size_t objectEnd(size_t index) {
    m_items.release(index);
    size_t end = index + 1;
    while (m_items.has(end) && m_items.at(end).groupCode != 0)
      ++end;
    return end;
  }

  bool fail(OdResult code, int line, const OdString& reason) {
    // A line the stream could not read is the failure, whatever it cut off.
    if (m_items.failed())
      return false;
    m_failure.code = code;
    m_failure.line = line;
    m_failure.reason = reason;
    return false;
  }

  bool cutShort() {
    if (m_items.failed())
      return false;
    return fail(eEndOfFile, m_items.lastLine(), L"the file ends before its end (EOF): it is cut short");
  }

  // Takes the section's ENDSEC when it is next.
  bool atSectionEnd() {
    if (!at(0, "ENDSEC"))
      return false;
    ++m_position;
    return true;
  }

  // A section the database does not read, kept whole from its SECTION on.
  bool keepSection(size_t start) {
    KeptItemList section;
    takeKeptItems(m_items, start, m_position, m_database, section);
    while (m_items.has(m_position)) {
      const bool end = at(0, "ENDSEC");
      takeKeptItems(m_items, m_position, m_position + 1, m_database, section);
      m_items.release(++m_position);
      if (end) {
        m_parts.sections.push_back(std::move(section));
        return true;
      }
    }
    return cutShort();
  }

  // The entries of classes the database does not have are kept; the
  // writer lists its own.
  bool readClasses() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      const bool isClass = at(0, "CLASS");
      const size_t end = objectEnd(m_position);
      OdString dxfName;
      for (size_t i = m_position + 1; i < end && dxfName.isEmpty(); ++i) {
        if (item(i).groupCode == 1)
          dxfName = text(item(i));
      }
      if (isClass)
        m_classList.push_back(classEntryOf(m_position + 1, end));
      if (isClass && !dxfName.isEmpty() && !classOf(dxfName)) {
        KeptItemList entry;
        takeKeptItems(m_items, m_position + 1, end, m_database, entry);
        m_parts.classes.emplace_back(dxfName, std::move(entry));
      }
      m_position = end;
    }
  }

  // An entry of the class list: its names and proxy flags.
  struct ClassEntry {
    OdString dxfName;
    OdString className;
    OdInt32 proxyFlags = 0;
  };
  ClassEntry classEntryOf(size_t first, size_t end) const {
    ClassEntry entry;
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 1)
        entry.dxfName = text(item);
      else if (item.groupCode == 2)
        entry.className = text(item);
      else if (item.groupCode == 90 && item.kind == DxfFileItem::kInt64)
        entry.proxyFlags = static_cast<OdInt32>(item.integer);
    }
    return entry;
  }
  // A proxy names its class by its number in the class list (from 500).
  void nameProxyClass(OdDbObject* entity, size_t first, size_t end) const {
    if (!entity->isKindOf(OdDbProxyEntity::desc()))
      return;
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode != 91 || item.kind != DxfFileItem::kInt64)
        continue;
      const OdInt64 index = item.integer - 500;
      if (index >= 0 && index < static_cast<OdInt64>(m_classList.size())) {
        const ClassEntry& entry = m_classList[static_cast<size_t>(index)];
        static_cast<OdDbProxyEntity*>(entity)->setOriginalClass(entry.className, entry.dxfName, entry.proxyFlags);
      }
      return;
    }
  }

  // What follows the end marker is read as the rest, so that a file with
  // unreadable lines after it is refused as before the end.
  bool readAfterTheEnd() {
    for (size_t index = m_position;; ++index) {
      m_items.release(index);
      if (!m_items.has(index))
        return !m_items.failed();
    }
  }

  // ---- sections ----

  // The variables' items are kept until the tables are read: records are
  // found by name.
  bool readHeader() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      if (current().groupCode != 9)
        return fail(eBadDxfSequence, lineAt(m_position), L"a header variable ($NAME) was expected here");
      HeaderVariable variable;
      variable.name = text(current());
      variable.line = lineAt(m_position);
      m_items.release(++m_position);
      variable.first = m_headerItems.size();
      while (m_items.has(m_position) && current().groupCode != 9 && current().groupCode != 0) {
        m_headerItems.push_back(current());
        m_items.release(++m_position);
      }
      variable.last = m_headerItems.size();
      if (variable.name == L"$ACADVER" && !readRelease(variable))
        return false;
      if (variable.name == L"$DWGCODEPAGE" && variable.first < variable.last)
        readCodePage(m_headerItems[variable.first]);
      m_header.push_back(variable);
    }
  }

  bool readRelease(const HeaderVariable& variable) {
    const DxfFileItem* value = variable.first < variable.last ? &m_headerItems[variable.first] : nullptr;
    // Releases before 2007 (AC1021) write text in the code page the header
    // names; the release of a HEADER after another section is not looked
    // at for that.
    if (value && m_sectionsEnded == 0) {
      m_inCodePage = value->texts[0] < std::string("AC1021");
      m_items.setEncoding(m_inCodePage ? DxfTextEncoding::ofCodePage(m_codePage) : DxfTextEncoding());
    }
    if (value && value->kind == DxfFileItem::kString)
      m_release = text(*value);
    if (m_release < OdString(kOldestReadRelease)) {
      return fail(eInvalidDwgVersion, variable.line,
                  L"release " + m_release + L" is older than 2000 (AC1015), whose files are read");
    }
    return true;
  }

  // The code page of a file before release 2007; ANSI_1252 until named.
  void readCodePage(const DxfFileItem& value) {
    if (m_sectionsEnded != 0 || value.kind != DxfFileItem::kString)
      return;
    m_codePage = value.texts[0];
    if (m_inCodePage)
      m_items.setEncoding(DxfTextEncoding::ofCodePage(m_codePage));
  }

  bool readTables() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return rememberRecords();
      if (!at(0, "TABLE"))
        return fail(eBadDxfSequence, lineAt(m_position), L"a TABLE was expected here");
      if (!readTable())
        return false;
    }
  }

  bool readTable() {
    const int line = lineAt(m_position);
    const size_t end = objectEnd(m_position);
    ++m_position;
    if (m_position >= end || current().groupCode != 2)
      return fail(eMissingDxfField, line, L"the table has no name");
    const OdString name = text(current());
    const DxfTable* kind = dxfTable(name);
    if (!kind) {
      // A table this drawing library does not keep: kept whole.
      KeptItemList table;
      takeKeptItems(m_items, m_position - 1, m_position, m_database, table);
      while (m_items.has(m_position) && !at(0, "ENDTAB")) {
        takeKeptItems(m_items, m_position, m_position + 1, m_database, table);
        m_items.release(++m_position);
      }
      if (!m_items.has(m_position))
        return cutShort();
      takeKeptItems(m_items, m_position, m_position + 1, m_database, table);
      m_parts.tables.push_back(std::move(table));
      ++m_position;
      return true;
    }
    if (!(m_impl->ids.*kind->slot).isNull())
      return fail(eDuplicateKey, line, L"a second " + name + L" table");
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(kind->tableClass()->create().get());
    const OdDbObjectId tableId = readObject(table, m_position + 1, end, line, L"TABLE", OdDbObjectId());
    if (tableId.isNull())
      return false;
    m_impl->ids.*kind->slot = tableId;
    m_position = end;
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (at(0, "ENDTAB")) {
        ++m_position;
        return true;
      }
      const OdString typeName = text(current());
      const int recordLine = lineAt(m_position);
      const size_t recordEnd = objectEnd(m_position);
      OdRxClass* recordClass = classOf(typeName);
      if (recordClass) {
        if (recordClass != kind->recordClass()) {
          return fail(eWrongObjectType, recordLine,
                      L"a " + typeName + L" record in the " + name + L" table");
        }
        OdDbObjectPtr record = OdDbObject::cast(recordClass->create().get());
        const OdDbObjectId recordId = readObject(record, m_position + 1, recordEnd, recordLine, typeName, tableId);
        if (recordId.isNull())
          return false;
        // Whatever owner the file names: the table keeps the record's name
        // in its index, and a rename reaches the index through the owner.
        record->setOwnerId(tableId);
        table->attachRecord(recordId);
      }
      m_position = recordEnd;
    }
  }

  bool readBlocks() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      if (!at(0, "BLOCK"))
        return fail(eBadDxfSequence, lineAt(m_position), L"a BLOCK was expected here");
      const OdDbObjectId blockId = readBlockBegin();
      if (blockId.isNull())
        return false;
      for (;;) {
        if (!m_items.has(m_position))
          return cutShort();
        if (at(0, "ENDBLK")) {
          const size_t end = objectEnd(m_position);
          noteMarker(m_position + 1, end);
          m_position = end;
          break;
        }
        if (at(0, "ENDSEC") || at(0, "BLOCK"))
          return fail(eBadDxfSequence, lineAt(m_position), L"the block before has no ENDBLK");
        if (!readEntity(blockId))
          return false;
      }
    }
  }

  // BLOCK: the block's record (by owner, else by name) takes its origin
  // and description from it.
  OdDbObjectId readBlockBegin() {
    const int line = lineAt(m_position);
    const size_t first = m_position + 1;
    const size_t end = objectEnd(m_position);
    m_position = end;
    noteMarker(first, end);
    OdDbObjectId blockId;
    OdString name, comments, pathName;
    OdGePoint3d origin;
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 330 && item.kind == DxfFileItem::kHandle)
        blockId = m_database->getOdDbObjectId(OdDbHandle(static_cast<OdUInt64>(item.integer)));
      else if (item.groupCode == 2 && item.kind == DxfFileItem::kString)
        name = text(item);
      else if (item.groupCode == 4 && item.kind == DxfFileItem::kString)
        comments = text(item);
      else if (item.groupCode == 1 && item.kind == DxfFileItem::kString)
        pathName = text(item);
      else if (item.groupCode == 10 && item.kind == DxfFileItem::kPoint)
        origin.set(item.reals[0], item.reals[1], item.reals[2]);
    }
    if (!objectOf(blockId) || !objectOf(blockId)->isKindOf(OdDbBlockTableRecord::desc())) {
      const OdDbObject* table = objectOf(m_impl->ids.blockTable);
      blockId = table ? static_cast<const OdDbSymbolTable*>(table)->findRecord(name) : OdDbObjectId();
    }
    OdDbBlockTableRecord* block = nullptr;
    if (blockId.isNull() || oddbOpenObject(block, blockId, OdDb::kForWrite) != eOk) {
      fail(eMissingSymbolTableRec, line, L"the block \"" + name + L"\" has no BLOCK_RECORD");
      return OdDbObjectId();
    }
    block->setOrigin(origin);
    block->setComments(comments);
    block->setPathName(pathName);
    block->close();
    return blockId;
  }

  void noteMarker(size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 5 && item.kind == DxfFileItem::kString) {
        const OdDbHandle handle(text(item));
        if (!handle.isNull())
          m_markers.push_back(handle);
        return;
      }
    }
  }

  bool readEntities() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      if (!readEntity(OdDbObjectId()))
        return false;
    }
  }

  // An entity joins its owner's block; one without an owner goes to the
  // block it stands in, or in ENTITIES to model or paper space (67). An
  // entity of a class the database does not model is kept as it came.
  bool readEntity(OdDbObjectId defaultOwner) {
    const OdString typeName = text(current());
    const int line = lineAt(m_position);
    const size_t first = m_position + 1;
    const size_t end = objectEnd(m_position);
    m_position = end;
    if (isFiledAfterOwner(typeName)) {
      if (OdDbObject* owner = objectOf(m_sequenceOwner))
        return readFiledAfter(owner, typeName, first, end, line);
      // A vertex or SEQEND without its owner is passed over; an attribute
      // stands where its owner says.
      if (typeName != L"ATTRIB")
        return true;
    }
    m_sequenceOwner.setNull();
    OdRxClass* entityClass = entityClassFor(typeName, first, end);
    if (entityClass && !entityClass->isDerivedFrom(OdDbEntity::desc()))
      return fail(eNotAnEntity, line, typeName + L" is no entity and cannot stand among them");
    if (!entityClass && !hasHandle(first, end))
      return true;  // nothing to keep it by
    if (defaultOwner.isNull()) {
      bool paper = false;
      for (size_t i = first; i < end && !paper; ++i)
        paper = item(i).groupCode == 67 && item(i).integer == 1;
      defaultOwner = paper ? m_impl->ids.paperSpace : m_impl->ids.modelSpace;
    }
    OdDbObjectPtr entity = entityClass ? OdDbObject::cast(entityClass->create().get())
                                       : OdDbObjectPtr(OdDbKeptEntity::createObject());
    const OdDbObjectId id = readObject(entity, first, end, line, typeName, defaultOwner);
    if (id.isNull())
      return false;
    nameProxyClass(entity, first, end);
    OdDbObject* owner = objectOf(entity->ownerId());
    if (typeName == L"ATTRIB" && owner && !owner->isKindOf(OdDbBlockTableRecord::desc()) &&
        m_owners.attachFiledEntity(owner, id))
      return true;  // an attribute whose block reference the file names
    if (!owner || !owner->isKindOf(OdDbBlockTableRecord::desc()))
      return fail(eInvalidOwnerObject, line, L"the " + typeName + L" " + handleText(id) + L" belongs to no block");
    static_cast<OdDbBlockTableRecord*>(owner)->attachEntity(id);
    if (m_owners.takesFiledEntities(entity.get())) {
      m_sequenceOwner = id;
      m_sequenceOwners.push_back(id);
    }
    return true;
  }

  // A vertex, attribute or SEQEND belongs to the entity before it, whatever
  // owner the file names (some writers name the block). A polyline keeps
  // only its own kind of vertex: others are passed over. The entities of a
  // block reference or of a kept entity are kept entities, their SEQEND
  // the database's.
  bool readFiledAfter(OdDbObject* owner, const OdString& typeName, size_t first, size_t end, int line) {
    OdRxClass* entityClass = nullptr;
    if (m_owners.keepsOwnVertices(owner)) {
      entityClass = polylineClassFor(typeName, flagsOf(first, end), classOf(typeName));
      if (!acceptsFiledEntity(owner, entityClass))
        return true;
    } else if (typeName == L"SEQEND") {
      entityClass = OdDbSequenceEnd::desc();
    } else if (!hasHandle(first, end)) {
      return true;
    } else if (typeName == L"ATTRIB" && owner->isKindOf(OdDbBlockReference::desc())) {
      entityClass = OdDbAttribute::desc();
    }
    OdDbObjectPtr entity = entityClass ? OdDbObject::cast(entityClass->create().get())
                                       : OdDbObjectPtr(OdDbKeptEntity::createObject());
    const OdDbObjectId id = readObject(entity, first, end, line, typeName, m_sequenceOwner);
    if (id.isNull())
      return false;
    entity->setOwnerId(m_sequenceOwner);
    m_owners.attachFiledEntity(owner, id);
    if (typeName == L"SEQEND")
      m_sequenceOwner.setNull();
    return true;
  }

  // The class an entity is read into; null for one kept as it came: a type
  // no class has, a polygon or polyface mesh. An INSERT in rows or columns
  // is a multiple insert.
  OdRxClass* entityClassFor(const OdString& typeName, size_t first, size_t end) {
    if (typeName == L"INSERT") {
      for (size_t i = first; i < end; ++i) {
        const DxfFileItem& item = this->item(i);
        if ((item.groupCode == 70 || item.groupCode == 71) && item.kind == DxfFileItem::kInt64 && item.integer > 1)
          return OdDbMInsertBlock::desc();
        if (item.groupCode == 100 && item.is("AcDbMInsertBlock"))
          return OdDbMInsertBlock::desc();
      }
    }
    if (typeName == L"DIMENSION")
      return hasGroup(first, end, 70) ? dimensionClassFor(flagsOf(first, end)) : nullptr;
    return polylineClassFor(typeName, flagsOf(first, end), classOf(typeName));
  }

  bool hasGroup(size_t first, size_t end, int groupCode) const {
    for (size_t i = first; i < end; ++i) {
      if (item(i).groupCode == groupCode)
        return true;
    }
    return false;
  }

  // Every kind of dimension but the arc length is a DIMENSION, told apart
  // by the number in group 70.
  static OdRxClass* dimensionClassFor(OdInt16 flags) {
    switch (flags & 15) {
      case 0: return OdDbRotatedDimension::desc();
      case 1: return OdDbAlignedDimension::desc();
      case 2: return OdDb2LineAngularDimension::desc();
      case 3: return OdDbDiametricDimension::desc();
      case 4: return OdDbRadialDimension::desc();
      case 5: return OdDb3PointAngularDimension::desc();
      case 6: return OdDbOrdinateDimension::desc();
      default: return nullptr;  // kept as it came
    }
  }

  // Whether the items [first, end) name the object's handle before its
  // class data. One that is no handle counts, to be refused when read.
  bool hasHandle(size_t first, size_t end) const {
    for (size_t i = first; i < end && item(i).groupCode != 100; ++i) {
      if ((item(i).groupCode == 5 || item(i).groupCode == 105) && !isNullHandle(item(i)))
        return true;
    }
    return false;
  }

  // Group 70 of the items [first, end), 0 when there is none.
  OdInt16 flagsOf(size_t first, size_t end) const {
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 70 && item.kind != DxfFileItem::kString)
        return static_cast<OdInt16>(item.integer);
    }
    return 0;
  }


  bool readObjects() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      const OdString typeName = text(current());
      const int line = lineAt(m_position);
      const size_t end = objectEnd(m_position);
      OdRxClass* objectClass = classOf(typeName);
      if (objectClass) {
        if (objectClass->isDerivedFrom(OdDbEntity::desc()) || objectClass->isDerivedFrom(OdDbSymbolTableRecord::desc()))
          return fail(eWrongObjectType, line, typeName + L" does not belong among the objects");
        const bool first = m_impl->ids.namedObjects.isNull();
        if (first && objectClass != OdDbDictionary::desc())
          return fail(eWrongObjectType, line, L"the first object is no DICTIONARY of named objects");
        OdDbObjectPtr object = OdDbObject::cast(objectClass->create().get());
        const OdDbObjectId id = readObject(object, m_position + 1, end, line, typeName, OdDbObjectId());
        if (id.isNull())
          return false;
        if (first)
          m_impl->ids.namedObjects = id;
      } else if (hasHandle(m_position + 1, end)) {
        // An object of a class the database does not model: kept.
        OdDbObjectPtr object = OdDbKeptObject::createObject();
        if (readObject(object, m_position + 1, end, line, typeName, OdDbObjectId()).isNull())
          return false;
      }
      m_position = end;
    }
  }

  OdRxClass* classOf(const OdString& typeName) const {
    const auto found = m_classes.find(typeName);
    return found == m_classes.end() ? nullptr : found->second;
  }

  // Adds the object under the handle of its items [first, last) and lets
  // it read them; null with the failure when it cannot.
  OdDbObjectId readObject(OdDbObject* object, size_t first, size_t last, int line, const OdString& typeName,
                          const OdDbObjectId& defaultOwner) {
    OdDbHandle handle;
    int handleLine = line;
    for (size_t i = first; i < last && item(i).groupCode != 100; ++i) {
      const DxfFileItem& item = this->item(i);
      if ((item.groupCode == 5 || item.groupCode == 105) && item.kind == DxfFileItem::kString) {
        handle = handleOf(item);
        handleLine = item.line;
        if (handle.isNull() && !isNullHandle(item)) {
          OdString reason;
          reason.format(L"\"%s\" is no handle (group %d)", text(item).left(40).c_str(), item.groupCode);
          fail(eInvalidDxfCode, handleLine + 1, reason);
          return OdDbObjectId();
        }
        break;
      }
    }
    if (handle.isNull()) {
      fail(eMissingDxfField, handleLine, L"the " + typeName + L" has no handle");
      return OdDbObjectId();
    }
    OdDbObjectId id;
    const OdResult added = m_database->addOdDbObject(id, object, OdDbObjectId(), handle);
    if (added != eOk) {
      fail(added, handleLine, L"the handle " + handle.ascii() + L" is used twice");
      return OdDbObjectId();
    }
    OdStaticRxObject<DxfItemReader> reader(m_database, m_items, first, last, typeName);
    OdResult status = object->dxfIn(&reader);
    if (status == eOk)
      status = reader.filerStatus();
    if (status != eOk) {
      fail(status, reader.failedLine() ? reader.failedLine() : reader.lineReached(),
           L"the " + typeName + L" " + handle.ascii() + L" cannot be read: " + OdError(status).description());
      return OdDbObjectId();
    }
    if (object->ownerId().isNull() && !defaultOwner.isNull())
      object->setOwnerId(defaultOwner);
    if (!reader.missingLayer().isEmpty())
      m_missingLayers.emplace_back(id, reader.missingLayer());
    return id;
  }

  // ---- the drawing as a whole ----

  OdDbObjectId recordOf(const OdDbObjectId& tableId, const wchar_t* name) const {
    const OdDbObject* table = objectOf(tableId);
    return table ? static_cast<const OdDbSymbolTable*>(table)->findRecord(name) : OdDbObjectId();
  }

  // The records every drawing has, known once the tables are read.
  bool rememberRecords() {
    OdDbWellKnownIds& ids = m_impl->ids;
    ids.modelSpace = recordOf(ids.blockTable, ACDB_MODEL_SPACE);
    ids.paperSpace = recordOf(ids.blockTable, ACDB_PAPER_SPACE);
    ids.layerZero = recordOf(ids.layerTable, L"0");
    ids.linetypeByBlock = recordOf(ids.linetypeTable, L"ByBlock");
    ids.linetypeByLayer = recordOf(ids.linetypeTable, L"ByLayer");
    ids.linetypeContinuous = recordOf(ids.linetypeTable, L"Continuous");
    ids.activeViewport = recordOf(ids.viewportTable, L"*Active");
    return true;
  }

  bool finish() {
    OdDbWellKnownIds& ids = m_impl->ids;
    if (m_release.isEmpty())
      return fail(eInvalidDwgVersion, 0, L"the file names no release ($ACADVER)");
    for (const DxfTable& kind : kDxfTables) {
      if ((ids.*kind.slot).isNull())
        return fail(eMissingSymbolTable, 0, OdString(L"the drawing has no ") + kind.name + L" table");
    }
    rememberRecords();
    const std::pair<OdDbObjectId, const wchar_t*> records[] = {
        {ids.modelSpace, L"the block *Model_Space"}, {ids.paperSpace, L"the block *Paper_Space"},
        {ids.layerZero, L"the layer 0"},             {ids.linetypeByBlock, L"the linetype ByBlock"},
        {ids.linetypeByLayer, L"the linetype ByLayer"}, {ids.linetypeContinuous, L"the linetype Continuous"},
        {ids.activeViewport, L"the viewport *Active"},
    };
    for (const auto& [id, what] : records) {
      if (id.isNull())
        return fail(eMissingSymbolTableRec, 0, OdString(L"the drawing has no ") + what);
    }
    if (!findDictionaries() || !findLayouts())
      return false;
    for (const OdDbObjectId& id : m_sequenceOwners) {
      if (OdDbObject* owner = objectOf(id))
        m_owners.completeFiledEntities(owner);
    }
    setRecordDefaults();
    applyHeaderVariables(m_database, m_headerItems, m_header, m_items.encoding());
    keepHeaderVariables();
    restoreHandseed();
    makeMissingLayers();
    // As the host's library completes every drawing it loads; after the
    // file's handles, like the layers above.
    completeStandardVisualStyles(m_database);
    if (!m_parts.headerVariables.empty() || !m_parts.classes.empty() || !m_parts.tables.empty() ||
        !m_parts.sections.empty())
      m_impl->keptFileParts = std::make_unique<KeptFileParts>(std::move(m_parts));
    return true;
  }

  // An entity on a layer the file's table lacks goes on a new layer of that
  // name, as CAD makes one (saved, it stood on layer 0). Made after the
  // file's handles, so that the new records take none of them.
  void makeMissingLayers() {
    for (const auto& [entityId, name] : m_missingLayers) {
      OdDbObjectId layerId = recordOf(m_impl->ids.layerTable, name);
      if (layerId.isNull()) {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        OdDbSymbolTable* table = nullptr;
        if (layer->setName(name) != eOk || oddbOpenObject(table, m_impl->ids.layerTable, OdDb::kForWrite) != eOk)
          continue;  // a name no layer can take stays on layer 0
        const OdResult added = table->add(layerId, layer);
        table->close();
        if (added != eOk)
          continue;
      }
      OdDbEntity* entity = nullptr;
      if (oddbOpenObject(entity, entityId, OdDb::kForWrite) == eOk) {
        entity->setLayer(layerId);
        entity->close();
      }
    }
  }

  // The variables the writer does not write are kept, in the file's order.
  void keepHeaderVariables() {
    for (const HeaderVariable& variable : m_header) {
      if (isWrittenHeaderVariable(variable.name))
        continue;
      m_parts.headerVariables.push_back(KeptItem{9, zarnToUtf8(variable.name.str())});
      for (size_t i = variable.first; i < variable.last; ++i)
        takeKeptItem(m_headerItems[i], m_items.encoding(), m_database, m_parts.headerVariables);
    }
  }

  // The records the header names until the file names others (which it may
  // not have): as a new drawing has them, else the table's first.
  void setRecordDefaults() {
    const OdDbWellKnownIds& ids = m_impl->ids;
    const auto standardOrFirst = [this](const OdDbObjectId& tableId) {
      const OdDbObjectId standard = recordOf(tableId, L"Standard");
      if (!standard.isNull())
        return standard;
      const OdDbObject* table = objectOf(tableId);
      OdDbInternalRead reading(table);
      OdDbSymbolTableIteratorPtr it = static_cast<const OdDbSymbolTable*>(table)->newIterator();
      return it->done() ? OdDbObjectId() : it->getRecordId();
    };
    OdDbHeaderValues& header = m_impl->header;
    header.CLAYER = ids.layerZero;
    header.CELTYPE = ids.linetypeByLayer;
    header.TEXTSTYLE = standardOrFirst(ids.textStyleTable);
    header.DIMSTYLE = standardOrFirst(ids.dimStyleTable);
  }

  bool findDictionaries() {
    OdDbWellKnownIds& ids = m_impl->ids;
    const OdDbObject* named = objectOf(ids.namedObjects);
    if (!named)
      return fail(eMissingDxfField, 0, L"the drawing has no dictionary of named objects");
    OdDbInternalRead reading(named);
    const auto* dictionary = static_cast<const OdDbDictionary*>(named);
    ids.groups = dictionary->getAt(L"ACAD_GROUP");
    ids.layouts = dictionary->getAt(L"ACAD_LAYOUT");
    const std::pair<OdDbObjectId, const wchar_t*> wanted[] = {{ids.groups, L"ACAD_GROUP"},
                                                              {ids.layouts, L"ACAD_LAYOUT"}};
    for (const auto& [id, name] : wanted) {
      if (!objectOf(id) || !objectOf(id)->isKindOf(OdDbDictionary::desc()))
        return fail(eKeyNotFound, 0, OdString(L"the dictionary of named objects has no ") + name);
    }
    return true;
  }

  // The layouts of model space and of paper space, whose block DXF names
  // "*Paper_Space" for the current one.
  bool findLayouts() {
    OdDbWellKnownIds& ids = m_impl->ids;
    const OdDbObject* layouts = objectOf(ids.layouts);
    OdDbInternalRead reading(layouts);
    for (OdDbDictionaryIteratorPtr it = static_cast<const OdDbDictionary*>(layouts)->newIterator(); !it->done();
         it->next()) {
      const OdDbObject* layout = objectOf(it->objectId());
      if (!layout || !layout->isKindOf(OdDbLayout::desc()))
        continue;
      OdDbInternalRead readingLayout(layout);
      const OdDbObjectId blockId = static_cast<const OdDbLayout*>(layout)->getBlockTableRecordId();
      if (blockId == ids.modelSpace)
        ids.modelLayout = it->objectId();
      else if (blockId == ids.paperSpace)
        ids.paperLayout = it->objectId();
    }
    if (ids.modelLayout.isNull())
      return fail(eKeyNotFound, 0, L"the drawing has no layout of model space");
    if (ids.paperLayout.isNull())
      return fail(eKeyNotFound, 0, L"the drawing has no layout of *Paper_Space");
    return true;
  }

  // The writer gives BLOCK and ENDBLK the handles from the drawing's seed
  // on; when they lie above every object, the seed goes back to the first.
  void restoreHandseed() {
    if (m_markers.empty())
      return;
    const OdDbHandle first = *std::min_element(m_markers.begin(), m_markers.end());
    if (first > m_database->handseed())
      m_database->getOdDbObjectId(OdDbHandle(static_cast<OdUInt64>(first) - 1), true);
  }

  OdDbDatabase* m_database;
  OdDbDatabaseImpl* m_impl;
  DxfItemStream& m_items;
  DxfFailure& m_failure;
  std::map<OdString, OdRxClass*> m_classes;
  size_t m_position = 0;
  int m_sectionsEnded = 0;
  OdString m_release;
  bool m_inCodePage = false;
  std::string m_codePage = "ANSI_1252";
  HeaderItems m_headerItems;
  std::vector<HeaderVariable> m_header;
  std::vector<OdDbHandle> m_markers;
  // The entity whose vertices or attributes may follow, and every entity
  // that took some, to be given a SEQEND where the file has none.
  FiledAfterOwners m_owners;
  OdDbObjectId m_sequenceOwner;
  std::vector<OdDbObjectId> m_sequenceOwners;
  KeptFileParts m_parts;
  std::vector<ClassEntry> m_classList;
  std::vector<std::pair<OdDbObjectId, OdString>> m_missingLayers;
};

}  // namespace

bool readDrawing(OdDbDatabase* database, DxfByteSource& source, DxfFailure& failure) {
  DxfItemStream items(source, failure);
  if (DrawingReader(database, items, failure).read())
    return true;
  // A file cut short fails in many ways before its end; it is told as cut
  // short, wherever the cut fell.
  int lineCount = 0;
  if (!failure.unreadable && isCutShort(source, lineCount)) {
    failure.code = eEndOfFile;
    failure.line = lineCount;
    failure.reason = L"the file ends before its end (EOF): it is cut short";
  }
  return false;
}

bool readDrawing(OdDbDatabase* database, std::string_view text, DxfFailure& failure) {
  DxfMemorySource source(text);
  return readDrawing(database, source, failure);
}

}  // namespace oddb::dxf
