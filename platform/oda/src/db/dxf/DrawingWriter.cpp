/*
 * Turns a database into the text of a DXF file in one pass over its sections. A planning step
 * first settles the block list, the object order, the class counts and the handle seed, because
 * the header and CLASSES come early in the file but depend on what follows. The sections then
 * append to one text filer. Entities are reached through their blocks, table records through their
 * tables, and the remaining objects through the sorted list.
 */
#include "DrawingWriter.h"

#include "../DatabaseImpl.h"
#include "../DbStub.h"
#include "../ObjectAccess.h"
#include "DxfTables.h"
#include "DxfTextWriter.h"
#include "HeaderSection.h"
#include "LayerExtendedData.h"
#include "PolylineFiling.h"

#include <oda/DbBlockTableRecord.h>
#include <oda/DbDictionary.h>
#include <oda/DbEntity.h>
#include <oda/DbLayerTable.h>
#include <oda/DbSymbolTable.h>
#include <oda/RxObjectImpl.h>

#include <algorithm>
#include <map>
#include <vector>

namespace oddb::dxf {
namespace {

// Object types with a fixed number in the drawing format; every other
// class is listed in the CLASSES section.
const wchar_t* const kBuiltInTypes[] = {
    L"ARC",      L"CIRCLE",  L"INSERT", L"LINE",   L"LWPOLYLINE", L"POINT",  L"TEXT",   L"VIEWPORT",
    L"3DSOLID",  L"BODY",    L"REGION", L"DICTIONARY", L"GROUP",  L"LAYOUT", L"XRECORD",
    L"ELLIPSE",  L"SPLINE",  L"POLYLINE", L"VERTEX", L"SEQEND",   L"RAY",    L"XLINE",
    L"3DFACE",   L"SOLID",   L"TRACE",
};

bool isBuiltIn(const OdString& dxfName) {
  return std::any_of(std::begin(kBuiltInTypes), std::end(kBuiltInTypes),
                     [&](const wchar_t* name) { return dxfName == name; });
}

// Null for a null id and for a stub that holds no object in memory.
OdDbObject* residentObject(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub ? stub->object : nullptr;
}

// In the drawing, and neither erased nor owned by something erased.
bool isSaved(const OdDbObjectId& id) {
  return id.isValid() && !id.isEffectivelyErased();
}

// Serves a single write: the plan's lists and counts are appended to and not cleared, so a second
// write on the same instance would repeat objects.
class DrawingWriter {
 public:
  explicit DrawingWriter(OdDbDatabase* database)
      : m_database(database), m_impl(OdDbDatabaseImpl::of(database)), m_out(database) {}

  std::string write() {
    // Comes before plan() because it may add a record to the database, and plan() reads the handle
    // seed and the stubs.
    registerLayerApplication();
    plan();
    section("HEADER");
    // BLOCK and ENDBLK take two handles per block from the seed on, so the header gets the first
    // one after them: with seed 0x100 and three blocks the markers use 0x100 to 0x105 and the
    // header says 0x106.
    writeHeaderVariables(m_out, m_database, m_markerSeed + static_cast<OdInt64>(2 * m_blocks.size()));
    endSection();
    section("CLASSES");
    classes();
    endSection();
    section("TABLES");
    tables();
    endSection();
    section("BLOCKS");
    blocks();
    endSection();
    section("ENTITIES");
    for (const OdDbObjectId& space : {m_impl->ids.modelSpace, m_impl->ids.paperSpace})
      entitiesOf(space);
    endSection();
    section("OBJECTS");
    for (OdDbObject* object : m_objects)
      writeObject(object);
    endSection();
    m_out.wrName(0, "EOF");
    return m_out.text();
  }

 private:
  // Layer descriptions travel as extended data, whose application must be
  // registered, as CAD registers it when a description is set.
  void registerLayerApplication() {
    for (const OdDbObjectId& id : recordsOf(m_impl->ids.layerTable)) {
      const auto* layer = static_cast<const OdDbLayerTableRecord*>(residentObject(id));
      OdDbInternalRead reading(layer);
      // The same condition under which writeLayerExtendedData writes anything; one such layer is
      // enough, so the search stops there.
      if (!layer->description().isEmpty() || !layer->isReconciled()) {
        m_database->newRegApp(kLayerStandardApp);
        return;
      }
    }
  }

  // What goes where: the blocks in table order, the objects (the named
  // objects dictionary first, the others by handle).
  void plan() {
    m_markerSeed = m_database->handseed();
    m_blocks = recordsOf(m_impl->ids.blockTable);
    std::vector<OdDbObject*> others;
    // Stub indexes start at 1 and the walk ends at the first index without a stub. Classes without
    // a DXF name are left out, here and in entitiesOf().
    for (OdUInt32 index = 1; const OdDbStub* stub = m_impl->stubAt(index); ++index) {
      OdDbObject* object = stub->object;
      if (!object || !isSaved(object->objectId()) || object->isA()->dxfName().isEmpty())
        continue;
      // Entities are only counted here, for CLASSES; entitiesOf() writes them with their block.
      if (object->isKindOf(OdDbEntity::desc())) {
        countClass(object);
        continue;
      }
      // Tables and their records go to TABLES, so they are neither counted nor listed.
      if (object->isKindOf(OdDbSymbolTable::desc()) || object->isKindOf(OdDbSymbolTableRecord::desc()))
        continue;
      countClass(object);
      if (object->objectId() != m_impl->ids.namedObjects)
        others.push_back(object);
    }
    // Handle order makes the OBJECTS section independent of the order of the stubs.
    std::sort(others.begin(), others.end(), [](const OdDbObject* a, const OdDbObject* b) {
      return a->objectId().getHandle() < b->objectId().getHandle();
    });
    if (OdDbObject* named = residentObject(m_impl->ids.namedObjects))
      m_objects.push_back(named);
    m_objects.insert(m_objects.end(), others.begin(), others.end());
  }

  // Counts by class, not by DXF name, so two classes that share a name get an entry each.
  void countClass(const OdDbObject* object) {
    if (!isBuiltIn(object->isA()->dxfName()))
      ++m_classes[object->isA()];
  }

  void section(const char* name) {
    m_out.wrName(0, "SECTION");
    m_out.wrName(2, name);
  }
  void endSection() { m_out.wrName(0, "ENDSEC"); }

  // Writes group 0 itself, then lets the object file the rest; the read stays open until dxfOut
  // returns.
  void writeObject(const OdDbObject* object) {
    OdDbInternalRead reading(object);
    m_out.wrString(0, object->isA()->dxfName());
    object->dxfOut(&m_out);
  }

  void classes() {
    // The map is ordered by pointer, which can differ from run to run; sorting by DXF name gives a
    // steady order, and the pointer decides only between equal names.
    std::vector<std::pair<OdString, const OdRxClass*>> sorted;
    for (const auto& [rxClass, count] : m_classes)
      sorted.emplace_back(rxClass->dxfName(), rxClass);
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [dxfName, rxClass] : sorted) {
      OdString className = rxClass->name();
      // Class names go out with the prefix DXF readers know: "OdDbMaterial" becomes
      // "AcDbMaterial".
      if (className.left(4) == L"OdDb")
        className = L"AcDb" + className.mid(4);
      m_out.wrName(0, "CLASS");
      m_out.wrString(1, dxfName);
      m_out.wrString(2, className);
      m_out.wrString(3, OdString(L"ObjectDBX Classes"));
      m_out.wrInt32(90, 0);
      m_out.wrInt32(91, m_classes.at(rxClass));
      m_out.wrInt16(280, 0);
      // 281 tells a reader whether the class is an entity (1) or another object (0).
      m_out.wrInt16(281, rxClass->isDerivedFrom(OdDbEntity::desc()) ? 1 : 0);
    }
  }

  // Returns a copy of the ids of the saved records, in the iterator's order, so that callers can
  // open the records after the read of the table has ended. A table not in memory gives an empty
  // list.
  static std::vector<OdDbObjectId> recordsOf(const OdDbObjectId& tableId) {
    std::vector<OdDbObjectId> records;
    const OdDbObject* table = residentObject(tableId);
    if (!table)
      return records;
    OdDbInternalRead reading(table);
    for (OdDbSymbolTableIteratorPtr it = static_cast<const OdDbSymbolTable*>(table)->newIterator(); !it->done();
         it->step()) {
      if (isSaved(it->getRecordId()))
        records.push_back(it->getRecordId());
    }
    return records;
  }

  void tables() {
    for (const DxfTable& table : kDxfTables) {
      // The row holds a pointer to member, which picks this table's id out of the well-known ids.
      const OdDbObjectId tableId = m_impl->ids.*table.slot;
      const OdDbObject* object = residentObject(tableId);
      if (!object)
        continue;
      m_out.wrName(0, "TABLE");
      m_out.wrString(2, table.name);
      {
        // The inner scope ends the read of the table before its records are opened one by one.
        OdDbInternalRead reading(object);
        object->dxfOut(&m_out);
      }
      for (const OdDbObjectId& record : recordsOf(tableId))
        writeObject(residentObject(record));
      m_out.wrName(0, "ENDTAB");
    }
  }

  bool isSpace(const OdDbObjectId& blockId) const {
    return blockId == m_impl->ids.modelSpace || blockId == m_impl->ids.paperSpace;
  }

  // BLOCK and ENDBLK stand for the block record in the BLOCKS section;
  // the entities of model space and paper space are in ENTITIES instead.
  void blocks() {
    // Starts from the same seed as the header's sum, so each block must use exactly two handles; a
    // third would run into the value the header announces as free.
    OdDbHandle marker = m_markerSeed;
    for (const OdDbObjectId& blockId : m_blocks) {
      const auto* block = static_cast<const OdDbBlockTableRecord*>(residentObject(blockId));
      OdString name, comments;
      OdGePoint3d origin;
      {
        // What the markers need is copied out under a short read, since entitiesOf() opens the
        // block again.
        OdDbInternalRead reading(block);
        name = block->getName();
        comments = block->comments();
        origin = block->origin();
      }
      const bool paper = blockId == m_impl->ids.paperSpace;
      m_out.wrName(0, "BLOCK");
      m_out.wrHandle(5, marker++);
      m_out.wrObjectId(330, blockId);
      markerEntityData(paper);
      m_out.wrSubclassMarker(L"AcDbBlockBegin");
      m_out.wrString(2, name);
      // Bit 1 marks an anonymous block: "*U3" gets 1, an ordinary name 0, and the two spaces 0
      // whatever their names begin with.
      m_out.wrInt16(70, name.left(1) == L"*" && !isSpace(blockId) ? 1 : 0);
      m_out.wrPoint3d(10, origin);
      m_out.wrString(3, name);
      m_out.wrString(1, OdString());
      if (!comments.isEmpty())
        m_out.wrString(4, comments);
      if (!isSpace(blockId))
        entitiesOf(blockId);
      m_out.wrName(0, "ENDBLK");
      m_out.wrHandle(5, marker++);
      m_out.wrObjectId(330, blockId);
      markerEntityData(paper);
      m_out.wrSubclassMarker(L"AcDbBlockEnd");
    }
  }

  // Both markers of a block need the same entity data; group 67 is written only for paper space,
  // its absence meaning model space.
  void markerEntityData(bool paper) {
    m_out.wrSubclassMarker(L"AcDbEntity");
    if (paper)
      m_out.wrInt16(67, 1);
    m_out.wrString(8, OdString(L"0"));
  }

  // Called for the two spaces from ENTITIES and for the other blocks from within their BLOCK. The
  // ids are copied first, so the block is not held open while its entities are filed.
  void entitiesOf(const OdDbObjectId& blockId) {
    const auto* block = static_cast<const OdDbBlockTableRecord*>(residentObject(blockId));
    if (!block)
      return;
    OdDbObjectIdArray ids;
    {
      OdDbInternalRead reading(block);
      ids = block->entityIds();
    }
    for (const OdDbObjectId& id : ids) {
      if (!isSaved(id) || residentObject(id)->isA()->dxfName().isEmpty())
        continue;
      writeObject(residentObject(id));
      // A polyline's vertices and its SEQEND follow it.
      for (const OdDbObjectId& owned : entitiesFiledAfter(residentObject(id))) {
        // Vertices are checked one by one, as one can be erased while its polyline stays.
        if (isSaved(owned))
          writeObject(residentObject(owned));
      }
    }
  }

  OdDbDatabase* m_database;
  OdDbDatabaseImpl* m_impl;
  OdStaticRxObject<DxfTextWriter> m_out;
  // Set in plan(), then read by both the header and blocks(), which must agree on it.
  OdDbHandle m_markerSeed;
  std::vector<OdDbObjectId> m_blocks;
  std::vector<OdDbObject*> m_objects;
  std::map<const OdRxClass*, OdInt32> m_classes;
};

}  // namespace

std::string writeDrawing(OdDbDatabase* database) {
  return DrawingWriter(database).write();
}

}  // namespace oddb::dxf
