#include "DrawingWriter.h"

#include "../DatabaseImpl.h"
#include "../DbStub.h"
#include "../ObjectAccess.h"
#include "DxfTables.h"
#include "DxfTextWriter.h"
#include "HeaderSection.h"
#include "LayerExtendedData.h"
#include "DxfValueText.h"
#include "FiledAfterOwner.h"
#include "KeptFileParts.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbEntity.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbSymbolTable.h>
#include <drawing/RxObjectImpl.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace oddb::dxf {
namespace {

// Object types with a fixed number in the drawing format; every other
// class is listed in the CLASSES section.
const wchar_t* const kBuiltInTypes[] = {
    L"ARC",      L"CIRCLE",  L"INSERT", L"LINE",   L"LWPOLYLINE", L"POINT",  L"TEXT",   L"VIEWPORT",
    L"3DSOLID",  L"BODY",    L"REGION", L"DICTIONARY", L"GROUP",  L"XRECORD",
    L"ELLIPSE",  L"SPLINE",  L"POLYLINE", L"VERTEX", L"SEQEND",   L"RAY",    L"XLINE",
    L"3DFACE",   L"SOLID",   L"TRACE",  L"ATTDEF", L"ATTRIB",     L"MTEXT",  L"DIMENSION", L"LEADER",
    L"TOLERANCE", L"MLINE",  L"SHAPE",  L"OLE2FRAME", L"MLINESTYLE", L"ACAD_PROXY_ENTITY",
    L"OLEFRAME",  L"ACAD_PROXY_OBJECT",
};

// The release a drawing is saved as when its solids' modeler data must be
// binary records for other readers, and it was not read as such a release.
const char* const kBinaryDataRelease = "AC1027";

// The schemas of the ACDSDATA section: the thumbnail's (0), the solids'
// modeler data (1, whose records the entities' are) and the attributes'.
const std::pair<int, const char*> kBinaryDataSchemas[] = {
    {0, "ACDSSCHEMA"}, {90, "0"}, {1, "AcDb_Thumbnail_Schema"}, {2, "AcDbDs::ID"}, {280, "10"}, {91, "8"},
    {2, "Thumbnail_Data"}, {280, "15"}, {91, "0"}, {101, "ACDSRECORD"}, {95, "0"}, {90, "2"},
    {2, "AcDbDs::TreatedAsObjectData"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {95, "0"}, {90, "3"},
    {2, "AcDbDs::Legacy"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "4"},
    {2, "AcDs:Indexable"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "5"},
    {2, "AcDbDs::HandleAttribute"}, {280, "7"}, {282, "1"},
    {0, "ACDSSCHEMA"}, {90, "1"}, {1, "AcDb3DSolid_ASM_Data"}, {2, "AcDbDs::ID"}, {280, "10"}, {91, "8"},
    {2, "ASM_Data"}, {280, "15"}, {91, "0"}, {101, "ACDSRECORD"}, {95, "1"}, {90, "2"},
    {2, "AcDbDs::TreatedAsObjectData"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {95, "1"}, {90, "3"},
    {2, "AcDbDs::Legacy"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "4"},
    {2, "AcDs:Indexable"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "5"},
    {2, "AcDbDs::HandleAttribute"}, {280, "7"}, {282, "1"},
    {0, "ACDSSCHEMA"}, {90, "2"}, {1, "AcDbDs::TreatedAsObjectDataSchema"}, {2, "AcDbDs::TreatedAsObjectData"},
    {280, "1"}, {91, "0"},
    {0, "ACDSSCHEMA"}, {90, "3"}, {1, "AcDbDs::LegacySchema"}, {2, "AcDbDs::Legacy"}, {280, "1"}, {91, "0"},
    {0, "ACDSSCHEMA"}, {90, "4"}, {1, "AcDbDs::IndexedPropertySchema"}, {2, "AcDs:Indexable"}, {280, "1"}, {91, "0"},
    {0, "ACDSSCHEMA"}, {90, "5"}, {1, "AcDbDs::HandleAttributeSchema"}, {2, "AcDbDs::HandleAttribute"}, {280, "7"},
    {91, "1"}, {284, "1"},
};

bool isBuiltIn(const OdString& dxfName) {
  return std::any_of(std::begin(kBuiltInTypes), std::end(kBuiltInTypes),
                     [&](const wchar_t* name) { return dxfName == name; });
}

OdDbObject* residentObject(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub ? stub->object : nullptr;
}

// In the drawing, and neither erased nor owned by something erased.
bool isSaved(const OdDbObjectId& id) {
  return id.isValid() && !id.isEffectivelyErased();
}

class DrawingWriter {
 public:
  DrawingWriter(OdDbDatabase* database, DxfTextWriter::Sink sink)
      : m_database(database), m_impl(OdDbDatabaseImpl::of(database)), m_out(database, std::move(sink)) {}

  std::string write() {
    registerLayerApplication();
    plan();
    section("HEADER");
    writeHeaderVariables(m_out, m_database, m_markerSeed + static_cast<OdInt64>(2 * m_blocks.size()),
                         modelSpaceExtents(), m_release);
    if (m_kept)
      writeKeptItems(&m_out, m_kept->headerVariables);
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
    // Sections the database does not read, as they came; the ACDSDATA
    // section with the records of the entities' binary modeler data.
    bool binaryRecordsWritten = false;
    if (m_kept) {
      for (const KeptItemList& kept : m_kept->sections) {
        if (kept.size() < 3 || kept[1].text != "ACDSDATA" || binaryRecordsWritten) {
          writeKeptItems(&m_out, kept);
          continue;
        }
        writeKeptItems(&m_out, KeptItemList(kept.begin(), kept.end() - 1));
        binaryRecords();
        binaryRecordsWritten = true;
        writeKeptItem(&m_out, kept.back());
      }
    }
    // A drawing not read with the section (its solids' data is ours, or
    // came with a copy) gets one: the schemas, then the records.
    if (!binaryRecordsWritten && !m_out.binaryData().empty()) {
      section("ACDSDATA");
      m_out.wrInt16(70, 2);
      m_out.wrInt16(71, 2);
      for (const auto& [code, value] : kBinaryDataSchemas)
        m_out.wrName(code, value);
      binaryRecords();
      endSection();
    }
    m_out.wrName(0, "EOF");
    m_out.flush();
    return m_out.text();
  }

 private:
  // Layer descriptions and transparencies travel as extended data, whose
  // applications must be registered, as CAD registers them when they are set.
  void registerLayerApplication() {
    for (const OdDbObjectId& id : recordsOf(m_impl->ids.layerTable)) {
      const auto* layer = static_cast<const OdDbLayerTableRecord*>(residentObject(id));
      OdDbInternalRead reading(layer);
      if (needsLayerStandardApp(layer->description(), layer->isReconciled()))
        m_database->newRegApp(kLayerStandardApp);
      if (needsLayerTransparencyApp(layer->transparency().serializeOut()))
        m_database->newRegApp(kLayerTransparencyApp);
    }
  }

  // What goes where: the blocks in table order, the objects (the named
  // objects dictionary first, the others by handle).
  void plan() {
    m_kept = m_impl->keptFileParts.get();
    if (m_kept)
      m_release = m_kept->binaryDataRelease;
    m_markerSeed = m_database->handseed();
    m_blocks = recordsOf(m_impl->ids.blockTable);
    std::vector<OdDbObject*> others;
    for (OdUInt32 index = 1; const OdDbStub* stub = m_impl->stubAt(index); ++index) {
      OdDbObject* object = stub->object;
      if (!object || !isSaved(object->objectId()) || typeNameOf(object).empty())
        continue;
      if (object->isKindOf(OdDbEntity::desc())) {
        countClass(object);
        if (m_release.empty() && holdsBinaryData(object))
          m_release = kBinaryDataRelease;
        continue;
      }
      if (object->isKindOf(OdDbSymbolTable::desc()) || object->isKindOf(OdDbSymbolTableRecord::desc()))
        continue;
      countClass(object);
      if (object->objectId() != m_impl->ids.namedObjects)
        others.push_back(object);
    }
    std::sort(others.begin(), others.end(), [](const OdDbObject* a, const OdDbObject* b) {
      return a->objectId().getHandle() < b->objectId().getHandle();
    });
    if (OdDbObject* named = residentObject(m_impl->ids.namedObjects))
      m_objects.push_back(named);
    m_objects.insert(m_objects.end(), others.begin(), others.end());
    m_out.setKeepsBinaryRecords(!m_release.empty());
  }

  // Whether the entity gives binary modeler data (a copy from a drawing of
  // release 2013 or later), which only a file of such a release keeps for
  // other readers. Asked only once some object has held such data.
  bool holdsBinaryData(const OdDbObject* object) {
    if (!oddbDxfBinaryDataMayBeHeld())
      return false;
    const OdString& name = object->isA()->dxfName();
    if (name != L"3DSOLID" && name != L"REGION" && name != L"BODY" && name.right(7) != L"SURFACE")
      return false;
    OdStaticRxObject<DxfTextWriter> probe(m_database, [](std::string_view) {});
    OdDbInternalRead reading(object);
    object->dxfOut(&probe);
    return !probe.binaryData().empty();
  }

  // Kept objects are counted by their type names: the file's own entries
  // for their classes are written back, and made for those it lacks.
  void countClass(const OdDbObject* object) {
    countProxyClass(object);
    if (!isKept(object)) {
      const OdRxClass* rxClass = object->isA();
      auto known = m_builtInClasses.find(rxClass);
      if (known == m_builtInClasses.end())
        known = m_builtInClasses.emplace(rxClass, isBuiltIn(rxClass->dxfName())).first;
      if (!known->second)
        ++m_classes[rxClass];
      return;
    }
    OdDbInternalRead reading(object);
    const bool entity = object->isKindOf(OdDbKeptEntity::desc());
    const OdString dxfName = entity ? static_cast<const OdDbKeptEntity*>(object)->originalDxfName()
                                    : static_cast<const OdDbKeptObject*>(object)->originalDxfName();
    if (isBuiltIn(dxfName))
      return;
    KeptClass& kept = m_keptClasses[dxfName];
    if (kept.count++ > 0)
      return;
    kept.entity = entity;
    const OdRxClass* rxClass = object->isA();
    if (rxClass != OdDbKeptEntity::desc() && rxClass != OdDbKeptObject::desc()) {
      kept.className = cppClassName(rxClass);
      return;
    }
    // Writers name a class as its last subclass marker.
    const KeptItemList& data = entity ? static_cast<const OdDbKeptEntity*>(object)->classData()
                                      : static_cast<const OdDbKeptObject*>(object)->classData();
    const auto marker = std::find_if(data.rbegin(), data.rend(), [](const KeptItem& item) { return item.code == 100; });
    kept.className = marker != data.rend() && marker->text != "AcDbEntity"
                         ? OdString(zarnFromUtf8(marker->text).c_str())
                         : dxfName;
  }

  // Proxies that name their class by number alone (their file named no
  // class by name for them), by that number.
  void countProxyClass(const OdDbObject* object) {
    const KeptItemList* data = nullptr;
    bool entity = false;
    if (object->isKindOf(OdDbProxyEntity::desc())) {
      OdDbInternalRead reading(object);
      const auto* proxy = static_cast<const OdDbProxyEntity*>(object);
      if (proxy->originalDxfName().isEmpty())
        data = &proxy->classData();
      entity = true;
    } else if (object->isA() == OdDbKeptObject::desc()) {
      OdDbInternalRead reading(object);
      const auto* kept = static_cast<const OdDbKeptObject*>(object);
      if (kept->originalDxfName() == L"ACAD_PROXY_OBJECT")
        data = &kept->classData();
    }
    const int number = data ? proxyClassNumberAsRead(*data) : -1;
    if (number < 0)
      return;
    KeptClass& proxies = m_proxyClasses[number];
    ++proxies.count;
    proxies.entity = entity;
  }

  // The class a proxy names by the number its file gave it: the file's
  // entry of that number, else one of its own, named by the number.
  OdString proxyClassName(int number) const {
    const size_t index = static_cast<size_t>(number) - 500;
    if (m_kept && number >= 500 && index < m_kept->classes.size() && !isBuiltIn(m_kept->classes[index].first))
      return m_kept->classes[index].first;
    OdString made;
    made.format(L"PROXY_CLASS_%d", number);
    return made;
  }

  static OdString cppClassName(const OdRxClass* rxClass) {
    OdString className = rxClass->name();
    if (className.left(4) == L"OdDb")
      className = L"AcDb" + className.mid(4);
    return className;
  }

  // Kept entities and objects (and classes known by name only that keep
  // their data as kept entities do, such as DGN underlays).
  bool isKept(const OdDbObject* object) {
    const OdRxClass* rxClass = object->isA();
    return rxClass == OdDbKeptEntity::desc() || rxClass == OdDbKeptObject::desc() ||
           rxClass->isDerivedFrom(OdDbKeptEntity::desc());
  }

  // The object's type name as the file writes it: its class's DXF name, a
  // kept object's own. Empty for a class files do not hold.
  const std::string& typeNameOf(const OdDbObject* object) {
    if (isKept(object)) {
      OdDbInternalRead reading(object);
      m_keptName = escapeText(object->isKindOf(OdDbKeptEntity::desc())
                                  ? static_cast<const OdDbKeptEntity*>(object)->originalDxfName()
                                  : static_cast<const OdDbKeptObject*>(object)->originalDxfName());
      return m_keptName;
    }
    const OdRxClass* rxClass = object->isA();
    auto found = m_typeNames.find(rxClass);
    if (found == m_typeNames.end())
      found = m_typeNames.emplace(rxClass, escapeText(rxClass->dxfName())).first;
    return found->second;
  }

  // The extents of model space as EXTMIN and EXTMAX answer them: the
  // entities with extents, none erased.
  OdGeExtents3d modelSpaceExtents() {
    OdGeExtents3d extents;
    const OdDbObject* model = residentObject(m_impl->ids.modelSpace);
    if (!model)
      return extents;
    OdDbObjectIdArray ids;
    {
      OdDbInternalRead reading(model);
      ids = static_cast<const OdDbBlockTableRecord*>(model)->entityIds();
    }
    for (const OdDbObjectId& id : ids) {
      const OdDbObject* object = residentObject(id);
      if (!object || object->isErased() || !object->isKindOf(OdDbEntity::desc()))
        continue;
      OdDbInternalRead reading(object);
      OdGeExtents3d part;
      if (static_cast<const OdDbEntity*>(object)->getGeomExtents(part) == eOk)
        extents.addExt(part);
    }
    return extents;
  }

  void section(const char* name) {
    m_out.wrName(0, "SECTION");
    m_out.wrName(2, name);
  }
  void endSection() { m_out.wrName(0, "ENDSEC"); }

  void writeObject(const OdDbObject* object) {
    m_out.setCurrentObject(object->objectId().getHandle());
    m_out.wrText(0, typeNameOf(object));
    OdDbInternalRead reading(object);
    object->dxfOut(&m_out);
  }

  // A record for each entity that gave binary modeler data: the entity by
  // handle, the bytes in lines of 127.
  void binaryRecords() {
    constexpr unsigned kChunk = 127;
    for (const auto& [handle, data] : m_out.binaryData()) {
      m_out.wrName(0, "ACDSRECORD");
      m_out.wrText(90, m_kept ? m_kept->binaryRecordSchema : std::string("1"));
      m_out.wrName(2, "AcDbDs::ID");
      m_out.wrInt16(280, 10);
      m_out.wrHandle(320, handle);
      m_out.wrName(2, "ASM_Data");
      m_out.wrInt16(280, 15);
      m_out.wrInt32(94, static_cast<OdInt32>(data.length()));
      for (unsigned start = 0; start < data.length(); start += kChunk) {
        OdBinaryData chunk;
        for (unsigned index = start; index < data.length() && index < start + kChunk; ++index)
          chunk.append(data[index]);
        m_out.wrBinaryChunk(310, chunk);
      }
    }
  }

  void classes() {
    std::vector<std::pair<OdString, const OdRxClass*>> sorted;
    for (const auto& [rxClass, count] : m_classes)
      sorted.emplace_back(rxClass->dxfName(), rxClass);
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [dxfName, rxClass] : sorted)
      classEntry(dxfName, cppClassName(rxClass), m_classes.at(rxClass), rxClass->isDerivedFrom(OdDbEntity::desc()));
    std::map<OdString, int> numbers;
    for (const auto& own : sorted)
      numbers.emplace(own.first, 500 + static_cast<int>(numbers.size()));
    // The file's own entries of the classes of kept objects, and of the
    // classes without objects at the save (not of a class listed above,
    // nor of a kind no entry may name).
    if (m_kept) {
      for (const auto& kept : m_kept->classes) {
        // A named pair, not a structured binding: C++17 lambdas cannot capture those (clang refuses).
        const auto& keptName = kept.first;
        if (isBuiltIn(keptName) ||
            std::any_of(sorted.begin(), sorted.end(), [&](const auto& own) { return own.first == keptName; }))
          continue;
        m_out.wrName(0, "CLASS");
        writeKeptItems(&m_out, kept.second);
        numbers.emplace(keptName, 500 + static_cast<int>(numbers.size()));
      }
    }
    // Kept objects whose classes the file did not list (it had no CLASSES
    // section): readers take no object of a class without its entry.
    for (const auto& [dxfName, kept] : m_keptClasses) {
      if (numbers.count(dxfName))
        continue;
      classEntry(dxfName, kept.className, kept.count, kept.entity);
      numbers.emplace(dxfName, 500 + static_cast<int>(numbers.size()));
    }
    // Proxies their file gave a class by number alone: theirs must name
    // its entry here and no other's.
    std::map<int, int> readNumbers;
    for (const auto& [number, proxies] : m_proxyClasses) {
      const OdString name = proxyClassName(number);
      if (!numbers.count(name)) {
        classEntry(name, name, proxies.count, proxies.entity);
        numbers.emplace(name, 500 + static_cast<int>(numbers.size()));
      }
      readNumbers.emplace(number, numbers.at(name));
    }
    // Proxies name their class by its number here.
    m_out.setClassNumbers(std::move(numbers));
    m_out.setReadClassNumbers(std::move(readNumbers));
  }

  void classEntry(const OdString& dxfName, const OdString& className, OdInt32 count, bool entity) {
    m_out.wrName(0, "CLASS");
    m_out.wrString(1, dxfName);
    m_out.wrString(2, className);
    m_out.wrString(3, OdString(L"ObjectDBX Classes"));
    m_out.wrInt32(90, 0);
    m_out.wrInt32(91, count);
    m_out.wrInt16(280, 0);
    m_out.wrInt16(281, entity ? 1 : 0);
  }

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
      const OdDbObjectId tableId = m_impl->ids.*table.slot;
      const OdDbObject* object = residentObject(tableId);
      if (!object)
        continue;
      m_out.wrName(0, "TABLE");
      m_out.wrString(2, table.name);
      {
        OdDbInternalRead reading(object);
        object->dxfOut(&m_out);
      }
      for (const OdDbObjectId& record : recordsOf(tableId))
        writeObject(residentObject(record));
      m_out.wrName(0, "ENDTAB");
    }
    // Tables the database does not keep, as they came.
    if (m_kept) {
      for (const KeptItemList& table : m_kept->tables)
        writeKeptItems(&m_out, table);
    }
  }

  bool isSpace(const OdDbObjectId& blockId) const {
    return blockId == m_impl->ids.modelSpace || blockId == m_impl->ids.paperSpace;
  }

  // BLOCK and ENDBLK stand for the block record in the BLOCKS section;
  // the entities of model space and paper space are in ENTITIES instead.
  void blocks() {
    OdDbHandle marker = m_markerSeed;
    for (const OdDbObjectId& blockId : m_blocks) {
      const auto* block = static_cast<const OdDbBlockTableRecord*>(residentObject(blockId));
      OdString name, comments, pathName;
      OdGePoint3d origin;
      OdInt16 flags = 0;
      {
        OdDbInternalRead reading(block);
        name = block->getName();
        comments = block->comments();
        origin = block->origin();
        pathName = block->pathName();
        flags = static_cast<OdInt16>((block->isAnonymous() ? 1 : 0) | (block->hasAttributeDefinitions() ? 2 : 0) |
                                     (block->isFromExternalReference() ? 4 | block->xrefFileFlags() : 0));
      }
      const bool paper = blockId == m_impl->ids.paperSpace;
      m_out.wrName(0, "BLOCK");
      m_out.wrHandle(5, marker++);
      m_out.wrObjectId(330, blockId);
      markerEntityData(paper);
      m_out.wrSubclassMarker(L"AcDbBlockBegin");
      m_out.wrString(2, name);
      m_out.wrInt16(70, flags);
      m_out.wrPoint3d(10, origin);
      m_out.wrString(3, name);
      m_out.wrString(1, pathName);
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

  void markerEntityData(bool paper) {
    m_out.wrSubclassMarker(L"AcDbEntity");
    if (paper)
      m_out.wrInt16(67, 1);
    m_out.wrString(8, OdString(L"0"));
  }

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
      if (!isSaved(id) || typeNameOf(residentObject(id)).empty())
        continue;
      writeObject(residentObject(id));
      // A polyline's vertices, a block reference's attributes, and the
      // SEQEND, follow it.
      for (const OdDbObjectId& owned : m_owners.entitiesFiledAfter(residentObject(id))) {
        if (isSaved(owned))
          writeObject(residentObject(owned));
      }
    }
  }

  OdDbDatabase* m_database;
  OdDbDatabaseImpl* m_impl;
  OdStaticRxObject<DxfTextWriter> m_out;
  OdDbHandle m_markerSeed;
  std::vector<OdDbObjectId> m_blocks;
  std::vector<OdDbObject*> m_objects;
  std::map<const OdRxClass*, OdInt32> m_classes;
  // The classes of kept objects by type name: the class name their data
  // gives, whether entities', how many objects.
  struct KeptClass {
    OdString className;
    bool entity = false;
    OdInt32 count = 0;
  };
  std::map<OdString, KeptClass> m_keptClasses;
  std::map<int, KeptClass> m_proxyClasses;
  const KeptFileParts* m_kept = nullptr;
  // Empty for release 2010 (kWrittenRelease).
  std::string m_release;
  FiledAfterOwners m_owners;
  std::unordered_map<const OdRxClass*, std::string> m_typeNames;
  // Whether the class is one of kBuiltInTypes, asked once a class.
  std::unordered_map<const OdRxClass*, bool> m_builtInClasses;
  std::string m_keptName;
};

}  // namespace

std::string writeDrawing(OdDbDatabase* database) {
  return DrawingWriter(database, DxfTextWriter::Sink()).write();
}

void writeDrawing(OdDbDatabase* database, const DxfTextWriter::Sink& sink) {
  DrawingWriter(database, sink).write();
}

}  // namespace oddb::dxf
