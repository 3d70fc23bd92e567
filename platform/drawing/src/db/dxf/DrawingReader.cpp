#include "DrawingReader.h"

#include "../../DrawingArena.h"
#include "../DatabaseImpl.h"
#include "../DimVarFiling.h"
#include "../DbStub.h"
#include "../DrawingParts.h"
#include "../ObjectAccess.h"
#include "../RecordNames.h"
#include "../VisualStyles.h"
#include "BinaryDxfPairs.h"
#include "DxfItemReader.h"
#include "DxfTables.h"
#include "DxfValueText.h"
#include "HeaderSection.h"
#include "FiledAfterOwner.h"
#include "KeptFileParts.h"
#include "ReadNotes.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimension.h>
#include <drawing/DbEntity.h>
#include <drawing/DbGroup.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbKeptShapes.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbRegAppTable.h>
#include <drawing/DbVertex.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <drawing/DbViewportTable.h>
#include <drawing/RxDictionary.h>
#include <drawing/RxObjectImpl.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <cwctype>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

namespace oddb::dxf {
namespace {

// A record made for a name the file's table lacks (ezdxf puts viewports on
// a layer "VIEWPORTS" it gives no record) takes a handle made from its
// kind and name, from kMadeRecordHandles on: the same in two drawings that
// differ in other objects, which compare records by handle. A handle taken
// already (a file that far up) passes to the next free one.
constexpr OdUInt64 kMadeRecordHandles = 0x10000000ull;
constexpr OdUInt64 kMadeRecordSpan = 0x01000000ull;

OdUInt64 madeRecordHandle(const wchar_t* kind, const OdString& name) {
  OdUInt64 hash = 0xcbf29ce484222325ull;
  const auto mix = [&hash](wchar_t ch) {
    hash ^= static_cast<OdUInt64>(ch);
    hash *= 0x100000001b3ull;
  };
  for (const wchar_t* ch = kind; *ch; ++ch)
    mix(*ch);
  mix(L'/');
  // Names are the same in any letter case.
  for (const wchar_t ch : name.str())
    mix(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch))));
  return kMadeRecordHandles + hash % kMadeRecordSpan;
}

// While the file is read, what the reader makes has handles from here on.
constexpr OdUInt64 kMadeOnReading = 0x8000000000000000ull;

OdString cutShortReason() {
  return readNoteText(40981, L"the file ends before its end (EOF): it is cut short");
}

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

bool isBlockRecord(const OdDbObject* object) {
  return object && object->isKindOf(OdDbBlockTableRecord::desc());
}

// Release 12 names the blocks of model and paper space so.
OdString spaceBlockName(const OdString& name) {
  if (name.iCompare(L"$MODEL_SPACE") == 0)
    return ACDB_MODEL_SPACE;
  if (name.iCompare(L"$PAPER_SPACE") == 0)
    return ACDB_PAPER_SPACE;
  return name;
}

class DrawingReader {
 public:
  DrawingReader(OdDbDatabase* database, DxfItemStream& items, DxfFailure& failure)
      : m_database(database),
        m_impl(OdDbDatabaseImpl::of(database)),
        m_items(items),
        m_failure(failure),
        m_classes(classesByTypeName()) {
    if (items.binary())
      m_notes.setPositionsInBytes();
  }

  // The number of entities a file of so many bytes holds at most, about:
  // ezdxf's and CAD's files give an entity 130 bytes or more.
  void expectEntities(size_t fileBytes) { m_expectedEntities = fileBytes / 128; }

  // Refused only when the file is no DXF file or is cut short; whatever
  // else is wrong costs the object it is in, and what a drawing needs and
  // the file lacks is made.
  bool read() {
    if (!m_items.has(0))
      return fail(eEndOfFile, 0, readNoteText(40979, L"the file is empty"));
    if (!at(0, "SECTION"))
      return fail(eBadDxfSequence, lineAt(0),
                  readNoteText(40980, L"the file does not begin with a SECTION: it is no DXF file"));
    m_impl->beginProvisionalHandles();
    // A file that names no release is UTF-8, or where it is none, the
    // code page a header would name first.
    m_items.setEncoding(DxfTextEncoding::utf8Else(m_codePage));
    readHeaderAhead();
    while (!at(0, "EOF")) {
      if (!m_items.has(m_position)) {
        // Some writers leave the end marker out: a file that ends after a
        // whole section is whole; one cut inside a section is not.
        if (m_items.failed() || m_sectionsEnded == 0)
          return cutShort();
        m_notes.made(L"end marker", L"EOF");
        break;
      }
      if (!at(0, "SECTION")) {
        if (!dropOutsideSections())
          return false;
        continue;
      }
      const size_t sectionStart = m_position;
      ++m_position;
      if (!m_items.has(m_position))
        return cutShort();
      if (current().groupCode != 2) {
        if (!dropSection(lineAt(sectionStart)))
          return false;
        continue;
      }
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
    // What follows the end marker (blank lines, a DOS end-of-file
    // character, padding) is no part of the drawing and is not read.
    return finish();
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
    return fail(eEndOfFile, m_items.lastLine(), cutShortReason());
  }

  // Takes the section's ENDSEC when it is next.
  bool atSectionEnd() {
    if (!at(0, "ENDSEC"))
      return false;
    ++m_position;
    return true;
  }

  // Objects between sections belong to none: each is left out.
  bool dropOutsideSections() {
    const int line = lineAt(m_position);
    const OdString typeName = text(current());
    m_position = objectEnd(m_position);
    m_notes.dropped(typeName, OdString(), line, readNoteText(40960, L"it stands outside any section"));
    return !m_items.failed();
  }

  // A section without a name is left out, up to its end.
  bool dropSection(int line) {
    while (m_items.has(m_position) && !at(0, "ENDSEC"))
      m_items.release(++m_position);
    if (!atSectionEnd())
      return cutShort();
    m_notes.dropped(L"SECTION", OdString(), line, readNoteText(40961, L"it has no name"));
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

  // Every entry is kept; the writer lists its own classes that have
  // objects at the save, and writes the file's entry of every other (a
  // class the database has then has none: its count, 91, is 0).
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
      const OdRxClass* known = dxfName.isEmpty() ? nullptr : classOf(dxfName);
      if (isClass && !dxfName.isEmpty()) {
        KeptItemList entry;
        takeKeptItems(m_items, m_position + 1, end, m_database, entry);
        if (known && !known->isDerivedFrom(OdDbKeptEntity::desc())) {
          for (KeptItem& kept : entry)
            if (kept.code == 91)
              kept.text = "0";
        }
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

  // ---- sections ----

  // The variables' items are kept until the tables are read: records are
  // found by name.
  bool readHeader() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      if (current().groupCode != 9) {
        // A value without its variable's name is passed over.
        m_items.release(++m_position);
        continue;
      }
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
      if (variable.name == L"$ACADVER")
        readRelease(variable);
      if (variable.name == L"$DWGCODEPAGE" && variable.first < variable.last)
        readCodePage(m_headerItems[variable.first]);
      m_header.push_back(variable);
    }
  }

  // A HEADER after other sections (some writers put it after the tables)
  // names the release and code page of what stands before it too: looked
  // for ahead, so far as the items of a drawing's tables go, while the
  // first section is another.
  void readHeaderAhead() {
    constexpr size_t kLookAhead = 1 << 16;
    // Nothing after the end marker is read: what follows it may be no
    // group pair at all (a DOS end-of-file character, padding).
    const auto sectionAt = [this](size_t index, const char* name) {
      return m_items.has(index) && item(index).groupCode == 0 && item(index).is("SECTION") &&
             m_items.has(index + 1) && item(index + 1).groupCode == 2 && item(index + 1).is(name);
    };
    const auto atEnd = [this](size_t index) {
      return !m_items.has(index) || (item(index).groupCode == 0 && item(index).is("EOF"));
    };
    if (sectionAt(m_position, "HEADER"))
      return;
    size_t header = m_position + 1;
    while (header < m_position + kLookAhead && !atEnd(header) && !sectionAt(header, "HEADER"))
      ++header;
    if (!sectionAt(header, "HEADER"))
      return;
    for (size_t i = header + 2; m_items.has(i + 1) && item(i).groupCode != 0; ++i) {
      const DxfFileItem& name = item(i);
      const DxfFileItem& value = item(i + 1);
      if (name.groupCode != 9 || value.groupCode == 9 || value.groupCode == 0 || value.kind != DxfFileItem::kString)
        continue;
      if (name.is("$ACADVER")) {
        m_release = value.texts[0];
        m_inCodePage = m_release < std::string("AC1021");
      } else if (name.is("$DWGCODEPAGE")) {
        m_codePage = value.texts[0];
      }
    }
    m_items.setEncoding(m_inCodePage ? DxfTextEncoding::ofCodePage(m_codePage) : DxfTextEncoding::utf8Else(m_codePage));
  }

  // Every release is read: those before 2000 (release 12 onwards, and a
  // file that names none) as the host reads them.
  void readRelease(const HeaderVariable& variable) {
    const DxfFileItem* value = variable.first < variable.last ? &m_headerItems[variable.first] : nullptr;
    // Releases before 2007 (AC1021) write text in the code page the header
    // names; the release of a HEADER after another section is not looked
    // at for that.
    if (value && m_sectionsEnded == 0) {
      m_release = value->texts[0];
      m_inCodePage = value->texts[0] < std::string("AC1021");
      m_items.setEncoding(m_inCodePage ? DxfTextEncoding::ofCodePage(m_codePage) : DxfTextEncoding::utf8Else(m_codePage));
    }
  }

  // The code page of a file before release 2007; ANSI_1252 until named.
  void readCodePage(const DxfFileItem& value) {
    if (m_sectionsEnded != 0 || value.kind != DxfFileItem::kString)
      return;
    m_codePage = value.texts[0];
    m_items.setEncoding(m_inCodePage ? DxfTextEncoding::ofCodePage(m_codePage) : DxfTextEncoding::utf8Else(m_codePage));
  }

  bool readTables() {
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return rememberRecords();
      if (!at(0, "TABLE")) {
        // A record or entity without its table.
        const int line = lineAt(m_position);
        const OdString typeName = text(current());
        m_position = objectEnd(m_position);
        m_notes.dropped(typeName, OdString(), line, readNoteText(40962, L"it stands in no TABLE"));
        continue;
      }
      if (!readTable())
        return false;
    }
  }

  // Takes the table's end: its ENDTAB, or the section's end or the next
  // table where a writer left the ENDTAB out.
  bool atTableEnd() {
    if (at(0, "ENDTAB")) {
      ++m_position;
      return true;
    }
    return at(0, "ENDSEC") || at(0, "TABLE");
  }

  bool readTable() {
    const int line = lineAt(m_position);
    const size_t end = objectEnd(m_position);
    ++m_position;
    if (m_position >= end || current().groupCode != 2) {
      m_position = end;
      m_notes.dropped(L"TABLE", OdString(), line, readNoteText(40961, L"it has no name"));
      return skipRecords();
    }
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
    OdDbObjectId& slot = m_impl->ids.*kind->slot;
    if (slot.isNull()) {
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast(kind->tableClass()->create().get());
      slot = readObject(table, m_position + 1, end, line, L"TABLE", OdDbObjectId());
      if (slot.isNull()) {
        // Its records go into a table made anew.
        slot = m_impl->addClosed(OdDbObject::cast(kind->tableClass()->create().get()), OdDbObjectId());
      }
    }
    // A second table of a kind gives its records to the first.
    const OdDbObjectId tableId = slot;
    m_position = end;
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atTableEnd())
        return true;
      const OdString typeName = text(current());
      const int recordLine = lineAt(m_position);
      const size_t recordEnd = objectEnd(m_position);
      OdRxClass* recordClass = classOf(typeName);
      if (recordClass && recordClass != kind->recordClass()) {
        m_notes.dropped(typeName, fileHandleText(m_position + 1, recordEnd, typeName), recordLine,
                        readNoteText(40963, L"it stands in the %s table", name));
      } else if (recordClass) {
        OdDbObjectPtr record = OdDbObject::cast(recordClass->create().get());
        const OdDbObjectId recordId =
            readObject(record, m_position + 1, recordEnd, recordLine, typeName, tableId, &record);
        if (!recordId.isNull() && !addRecord(tableId, record, recordId, typeName, recordLine))
          OdDbObjectAccess::leaveDatabase(record.get());
      }
      m_position = recordEnd;
    }
  }

  // Whatever owner the file names, a record belongs to the table it stands
  // in: the table keeps the record's name in its index, and a rename
  // reaches the index through the owner. A name the table holds already
  // (or none) loses the record.
  bool addRecord(const OdDbObjectId& tableId, OdDbObject* record, const OdDbObjectId& recordId,
                 const OdString& typeName, int line) {
    auto* table = static_cast<OdDbSymbolTable*>(objectOf(tableId));
    const OdString name = static_cast<OdDbSymbolTableRecord*>(record)->getName();
    // The text style of a shape file (a complex linetype's shapes) has no
    // name, and there may be several.
    const OdDbTextStyleTableRecord* style = OdDbTextStyleTableRecord::cast(record).get();
    if (name.isEmpty() && style && style->isShapeFile()) {
      record->setOwnerId(tableId);
      table->attachRecord(recordId);
      return true;
    }
    const OdDbObjectId taken = name.isEmpty() ? OdDbObjectId() : table->findRecord(name);
    // The viewport table holds a record for each tiled viewport of model
    // space under one name ("*Active", or a saved configuration's).
    const bool tiled = OdDbViewportTableRecord::cast(record).get() != nullptr;
    const bool filled = std::find(m_madeRecordsFilled.begin(), m_madeRecordsFilled.end(), taken) !=
                        m_madeRecordsFilled.end();
    if (!taken.isNull() && static_cast<OdUInt64>(taken.getHandle()) >= kMadeOnReading && !(tiled && filled)) {
      // A table after the blocks or entities, which the reader gave the
      // records every drawing has (layer 0, model space ...): the record
      // made takes the file's data, and keeps the id they hold. A block's
      // record made so holds its entities already.
      if (OdDbBlockTableRecord::cast(record).get())
        return false;
      OdDbObject* made = nullptr;
      if (oddbOpenObject(made, taken, OdDb::kForWrite) == eOk) {
        made->copyFrom(record);
        made->close();
        m_madeRecordsFilled.push_back(taken);
        return false;
      }
    }
    if (name.isEmpty() || (!taken.isNull() && !tiled)) {
      m_notes.dropped(typeName, recordId.getHandle().ascii(), line,
                      name.isEmpty() ? readNoteText(40961, L"it has no name")
                                      : readNoteText(40964, L"its name %s is taken", name));
      return false;
    }
    record->setOwnerId(tableId);
    table->attachRecord(recordId);
    return true;
  }

  // The records of a table left out, up to its end.
  bool skipRecords() {
    while (m_items.has(m_position) && !atTableEnd())
      m_position = objectEnd(m_position);
    return m_items.has(m_position) || cutShort();
  }

  bool readBlocks() {
    completeTables();
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      if (!at(0, "BLOCK")) {
        const int line = lineAt(m_position);
        const OdString typeName = text(current());
        const size_t end = objectEnd(m_position);
        m_notes.dropped(typeName, fileHandleText(m_position + 1, end, typeName), line,
                        readNoteText(40965, L"it stands in no BLOCK"));
        m_position = end;
        continue;
      }
      const OdDbObjectId blockId = readBlockBegin();
      for (;;) {
        if (!m_items.has(m_position))
          return cutShort();
        if (at(0, "ENDBLK")) {
          const size_t end = objectEnd(m_position);
          noteMarker(m_position + 1, end);
          m_position = end;
          break;
        }
        // A block whose ENDBLK a writer left out ends where the next begins.
        if (at(0, "ENDSEC") || at(0, "BLOCK"))
          break;
        if (blockId.isNull())
          m_position = objectEnd(m_position);  // left out with its block
        else if (!readEntity(blockId))
          return false;
      }
    }
  }

  // BLOCK: the block's record (by owner, else by name) takes its origin
  // and description from it; a block without a record (release 12 files
  // have none) gets one.
  OdDbObjectId readBlockBegin() {
    const int line = lineAt(m_position);
    const size_t first = m_position + 1;
    const size_t end = objectEnd(m_position);
    m_position = end;
    noteMarker(first, end);
    OdDbObjectId blockId;
    OdDbHandle namedRecord;
    OdString name, comments, pathName;
    OdGePoint3d origin;
    OdInt16 flags = 0;
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 70 && item.kind == DxfFileItem::kInt64 && !fitsBits(item.integer, 16)) {
        // Its low bits would be other flags (65540 an external reference).
        m_notes.dropped(L"BLOCK", fileHandleText(first, end, L"BLOCK"), item.line, beyondWidthReason(item, 16));
        return OdDbObjectId();
      }
      if (item.groupCode == 70 && item.kind == DxfFileItem::kInt64)
        flags = static_cast<OdInt16>(item.integer);
      else if (item.groupCode == 330 && item.kind == DxfFileItem::kHandle) {
        namedRecord = OdDbHandle(static_cast<OdUInt64>(item.integer));
        blockId = m_database->getOdDbObjectId(namedRecord);
      }
      else if (item.groupCode == 2 && item.kind == DxfFileItem::kString)
        name = spaceBlockName(text(item));
      else if (item.groupCode == 4 && item.kind == DxfFileItem::kString)
        comments = text(item);
      else if (item.groupCode == 1 && item.kind == DxfFileItem::kString)
        pathName = text(item);
      else if (item.groupCode == 10 && item.kind == DxfFileItem::kPoint)
        origin.set(item.reals[0], item.reals[1], item.reals[2]);
    }
    if (!isBlockRecord(objectOf(blockId))) {
      blockId = recordOf(m_impl->ids.blockTable, name);
      if (blockId.isNull())
        blockId = makeBlockRecord(name, line);
      if (!namedRecord.isNull() && !blockId.isNull())
        m_recordsInPlaceOf.emplace(namedRecord, blockId);
    }
    // A second BLOCK of a named block would add its entities to the first's:
    // it is left out with them.
    if (!blockId.isNull() && !m_begunBlocks.insert(blockId).second && name.left(1) != L"*") {
      m_notes.dropped(L"BLOCK", OdString(), line, readNoteText(48841, L"a block named \"%s\" came before", name));
      return OdDbObjectId();
    }
    OdDbBlockTableRecord* block = nullptr;
    if (blockId.isNull() || oddbOpenObject(block, blockId, OdDb::kForWrite) != eOk)
      return OdDbObjectId();
    block->setOrigin(origin);
    block->setComments(comments);
    block->setPathName(pathName);
    block->setXrefFileFlags(flags);
    block->close();
    return blockId;
  }

  OdDbObjectId makeBlockRecord(const OdString& name, int line) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    OdDbSymbolTable* table = nullptr;
    OdDbObjectId id;
    if (name.isEmpty() || record->setName(name) != eOk ||
        oddbOpenObject(table, m_impl->ids.blockTable, OdDb::kForWrite) != eOk) {
      m_notes.dropped(L"BLOCK", OdString(), line,
                      name.isEmpty() ? readNoteText(40961, L"it has no name")
                                      : readNoteText(40966, L"\"%s\" is no block name", name));
      return id;
    }
    const OdResult added = table->add(id, record);
    table->close();
    if (added != eOk) {
      m_notes.dropped(L"BLOCK", OdString(), line, OdError(added).description());
      return OdDbObjectId();
    }
    // An anonymous block named without its number ("*U") is numbered as
    // it joins the table: references by the file's name find the first.
    if (record->getName() != name)
      m_numberedBlocks.emplace(name, id);
    m_notes.made(L"block record", name);
    return id;
  }

  void noteMarker(size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 5 && item.kind == DxfFileItem::kString) {
        const OdDbHandle handle = handleOf(item);
        if (!handle.isNull())
          m_markers.push_back(handle);
        return;
      }
    }
  }

  bool readEntities() {
    completeTables();
    if (OdDbObject* model = objectOf(m_impl->ids.modelSpace); model && isBlockRecord(model) && m_expectedEntities > 0)
      static_cast<OdDbBlockTableRecord*>(model)->expectEntities(
          static_cast<OdUInt32>(std::min<size_t>(m_expectedEntities, UINT32_MAX)));
    for (;;) {
      if (!m_items.has(m_position))
        return cutShort();
      if (atSectionEnd())
        return true;
      if (!readEntity(OdDbObjectId()))
        return false;
    }
  }

  // An entity joins the block it stands in, or in ENTITIES the block its
  // owner group names, else model or paper space (67). An entity of a
  // class the database does not model is kept as it came. False only when
  // the file ends.
  bool readEntity(const OdDbObjectId& blockId) {
    const OdString typeName = text(current());
    const int line = lineAt(m_position);
    const size_t first = m_position + 1;
    const size_t end = objectEnd(m_position);
    m_position = end;
    if (m_items.failed())
      return false;
    if (isFiledAfterOwner(typeName)) {
      if (OdDbObject* owner = objectOf(m_sequenceOwner)) {
        readFiledAfter(owner, typeName, first, end, line);
        return true;
      }
      // A vertex, attribute or SEQEND of an entity left out goes with it;
      // an attribute without one stands where its owner says.
      if (m_droppedOwner || typeName != L"ATTRIB") {
        if (!m_droppedOwner && typeName != L"SEQEND")
          m_notes.dropped(typeName, fileHandleText(first, end, typeName), line,
                          readNoteText(40967, L"it follows no entity that owns it"));
        return true;
      }
    }
    m_sequenceOwner.setNull();
    m_droppedOwner = false;
    OdRxClass* entityClass = entityClassFor(typeName, first, end);
    if (entityClass && !entityClass->isDerivedFrom(OdDbEntity::desc())) {
      m_notes.dropped(typeName, fileHandleText(first, end, typeName), line, readNoteText(40968, L"it is no entity"));
      return true;
    }
    OdDbObjectId defaultOwner = blockId;
    if (defaultOwner.isNull()) {
      bool paper = false;
      for (size_t i = first; i < end && !paper; ++i)
        paper = item(i).groupCode == 67 && item(i).kind == DxfFileItem::kInt64 && item(i).integer == 1;
      defaultOwner = paper ? m_impl->ids.paperSpace : m_impl->ids.modelSpace;
    }
    OdDbObjectPtr entity = entityClass ? OdDbObject::cast(entityClass->create().get())
                                       : OdDbObjectPtr(OdDbKeptEntity::createObject());
    OdString unread;
    OdDbObjectId id = readObject(entity, first, end, line, typeName, OdDbObjectId(), nullptr, entityClass ? &unread : nullptr);
    if (id.isNull() && !unread.isEmpty()) {
      // Its class cannot read it: kept as read, as an entity of a kind the
      // database does not model, and saved unchanged.
      entity = OdDbKeptEntity::createObject();
      id = readObject(entity, first, end, line, typeName, OdDbObjectId());
      if (!id.isNull())
        m_notes.keptAsRead(typeName, id.getHandle().ascii(), line, unread, keptDrawing(entity));
    }
    if (id.isNull()) {
      m_droppedOwner = true;
      return true;
    }
    nameProxyClass(entity, first, end);
    OdDbObject* owner = objectOf(entity->ownerId());
    if (typeName == L"ATTRIB" && owner && !isBlockRecord(owner) && m_owners.attachFiledEntity(owner, id))
      return true;  // an attribute whose block reference the file names
    // In a block the owner is the block; in ENTITIES any block the file
    // names, else the space. A file without owners (release 12) is not
    // wrong.
    if (blockId.isNull() ? !isBlockRecord(owner) : owner != objectOf(blockId)) {
      if (namesOwner(first, end))
        m_notes.ownerSet();
      entity->setOwnerId(defaultOwner);
      owner = objectOf(defaultOwner);
    }
    static_cast<OdDbBlockTableRecord*>(owner)->attachEntity(id);
    if (m_owners.takesFiledEntities(entity.get())) {
      m_sequenceOwner = id;
      m_sequenceOwners.push_back(id);
    }
    return true;
  }

  // A vertex, attribute or SEQEND belongs to the entity before it, whatever
  // owner the file names (some writers name the block). A polyline keeps
  // only its own kind of vertex: a vertex whose flags (70) are missing or
  // name another kind is read as its own kind, counted for the polyline's
  // line; an attribute is left out, said so. The entities of a block
  // reference or of a kept entity are kept entities, their SEQEND the
  // database's.
  void readFiledAfter(OdDbObject* owner, const OdString& typeName, size_t first, size_t end, int line) {
    OdRxClass* entityClass = nullptr;
    if (m_owners.keepsOwnVertices(owner)) {
      entityClass = polylineClassFor(typeName, flagsOf(first, end), classOf(typeName));
      if (typeName == L"VERTEX" && !acceptsFiledEntity(owner, entityClass)) {
        entityClass = ownVertexClass(owner, hasGroup(first, end, 71));
        if (m_verticesOfOwnKind.empty() || m_verticesOfOwnKind.back().first != m_sequenceOwner)
          m_verticesOfOwnKind.emplace_back(m_sequenceOwner, 0);
        ++m_verticesOfOwnKind.back().second;
      }
      if (!acceptsFiledEntity(owner, entityClass)) {
        m_notes.dropped(typeName, fileHandleText(first, end, typeName), line,
                        readNoteText(40967, L"it follows no entity that owns it"));
        return;
      }
    } else if (typeName == L"SEQEND") {
      entityClass = OdDbSequenceEnd::desc();
    } else if (typeName == L"ATTRIB" && owner->isKindOf(OdDbBlockReference::desc())) {
      entityClass = OdDbAttribute::desc();
    }
    OdDbObjectPtr entity = entityClass ? OdDbObject::cast(entityClass->create().get())
                                       : OdDbObjectPtr(OdDbKeptEntity::createObject());
    const OdDbObjectId id = readObject(entity, first, end, line, typeName, m_sequenceOwner);
    if (id.isNull())
      return;
    entity->setOwnerId(m_sequenceOwner);
    m_owners.attachFiledEntity(owner, id);
    if (typeName == L"SEQEND")
      m_sequenceOwner.setNull();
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
      return dimensionClassFor(hasGroup(first, end, 70) ? flagsOf(first, end) : dimensionTypeOfMarkers(first, end));
    return polylineClassFor(typeName, flagsOf(first, end), classOf(typeName));
  }

  // The type of a dimension without its group 70: the one its kind's
  // subclass marker names (the last: a rotated dimension's follows the
  // aligned one's), else 0 (rotated), the group's default.
  OdInt16 dimensionTypeOfMarkers(size_t first, size_t end) const {
    static const wchar_t* const kMarkers[] = {L"AcDbRotatedDimension",       L"AcDbAlignedDimension",
                                              L"AcDb2LineAngularDimension",  L"AcDbDiametricDimension",
                                              L"AcDbRadialDimension",        L"AcDb3PointAngularDimension",
                                              L"AcDbOrdinateDimension"};
    OdInt16 type = 0;
    for (size_t i = first; i < end; ++i) {
      if (item(i).groupCode != 100 || item(i).kind != DxfFileItem::kString)
        continue;
      const OdString marker = text(item(i));
      for (OdInt16 kind = 0; kind < 7; ++kind) {
        if (marker.iCompare(kMarkers[kind]) == 0)
          type = kind;
      }
    }
    return type;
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

  // What an entity kept as read shows, for the line that tells it kept.
  static OdString keptDrawing(const OdDbObject* entity) {
    OdDbInternalRead reading(entity);
    OdGeNurbCurve3d curve;
    return oddbKeptSplineCurve(*static_cast<const OdDbKeptEntity*>(entity), curve)
               ? readNoteText(48972, L"saved unchanged and drawn through knots made to fit its control points")
               : readNoteText(48973, L"saved unchanged, not drawn");
  }

  // Whether the object's part before its class data has an owner group.
  bool namesOwner(size_t first, size_t end) const {
    // A 330 within a group "{NAME" ... "}" (reactors, another
    // application's data) names no owner.
    bool inGroup = false;
    for (size_t i = first; i < end && item(i).groupCode != 100; ++i) {
      const DxfFileItem& each = item(i);
      if (each.groupCode == 102)
        inGroup = each.kind == DxfFileItem::kString && each.texts[0].rfind('{', 0) == 0;
      else if (each.groupCode == 330 && !inGroup)
        return true;
    }
    return false;
  }

  // Group 70 of the items [first, end), 0 when there is none.
  OdInt16 flagsOf(size_t first, size_t end) const {
    for (size_t i = first; i < end; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 70 && item.kind == DxfFileItem::kInt64)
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
      if (m_items.failed())
        return false;
      OdRxClass* objectClass = classOf(typeName);
      if (objectClass &&
          (objectClass->isDerivedFrom(OdDbEntity::desc()) || objectClass->isDerivedFrom(OdDbSymbolTableRecord::desc()))) {
        m_notes.dropped(typeName, fileHandleText(m_position + 1, end, typeName), line,
                        readNoteText(40969, L"it does not belong among the objects"));
      } else {
        // An object of a class the database does not model is kept.
        OdDbObjectPtr object = objectClass ? OdDbObject::cast(objectClass->create().get())
                                           : OdDbObjectPtr(OdDbKeptObject::createObject());
        const OdDbObjectId id = readObject(object, m_position + 1, end, line, typeName, OdDbObjectId());
        // The dictionary of named objects comes first, and is owned by none.
        if (!id.isNull() && m_impl->ids.namedObjects.isNull() && objectClass == OdDbDictionary::desc() &&
            object->ownerId().isNull())
          m_impl->ids.namedObjects = id;
        if (!id.isNull() && object->isKindOf(OdDbLayout::desc()))
          m_layouts.push_back(id);
        if (!id.isNull() && object->isKindOf(OdDbDictionary::desc()))
          m_dictionaries.push_back(id);
      }
      m_position = end;
    }
  }

  OdRxClass* classOf(const OdString& typeName) const {
    const auto found = m_classes.find(typeName);
    return found == m_classes.end() ? nullptr : found->second;
  }

  // The handle the items [first, last) give the object (group 5; 105 for
  // a dimension style, whose 5 is a dimension variable): its item, or null
  // for none. Before the first marker, or among an entity's or a table's
  // own groups (after AcDbEntity or AcDbSymbolTable); else, where some
  // writers put it, among the class's groups, its index then in
  // inClassData (kNone otherwise). The object keeps the handle others name
  // it by.
  const DxfFileItem* fileHandleItem(size_t first, size_t last, const OdString& typeName,
                                    size_t* inClassData = nullptr) const {
    const bool dimensionStyle = typeName == L"DIMSTYLE";
    bool marked = false, ownPart = false;
    const DxfFileItem* dimensionStyleFive = nullptr;
    if (inClassData)
      *inClassData = DxfItemReader::kNone;
    for (size_t i = first; i < last; ++i) {
      const DxfFileItem& item = this->item(i);
      if (item.groupCode == 100) {
        ownPart = !marked && item.kind == DxfFileItem::kString &&
                  (text(item).iCompare(L"AcDbEntity") == 0 || text(item).iCompare(L"AcDbSymbolTable") == 0);
        marked = true;
        continue;
      }
      if (item.kind != DxfFileItem::kString)
        continue;
      if (item.groupCode == 105 || (item.groupCode == 5 && !dimensionStyle)) {
        if (inClassData)
          *inClassData = marked && !ownPart ? i : DxfItemReader::kNone;
        return &item;
      }
      if (item.groupCode == 5 && !marked && !dimensionStyleFive)
        dimensionStyleFive = &item;
    }
    // A dimension style's 5 before its markers, where some writers put its
    // handle rather than in 105 (release 12, whose 5 is the arrowhead
    // block's name, writes no markers).
    return marked ? dimensionStyleFive : nullptr;
  }

  // The handle as the file gives it, for messages; empty for none.
  OdString fileHandleText(size_t first, size_t last, const OdString& typeName) const {
    const DxfFileItem* handleItem = fileHandleItem(first, last, typeName);
    if (!handleItem)
      return OdString();
    const OdDbHandle handle = handleOf(*handleItem);
    return handle.isNull() ? OdString(L"\"") + text(*handleItem).left(40) + L"\"" : handle.ascii();
  }

  // Adds the object under the handle of its items [first, last) (under a
  // new one when they give none, or one in use) and lets it read them.
  // Null when it cannot: the object is left out, with a line saying so.
  // Given `again` (a table record, which entities and styles name: lost, it
  // would be made anew with defaults), a whole number beyond its group's
  // width is refused alone: the record is read anew without it, said so,
  // and `again` holds the record read. Given `unread` (an entity, which
  // can be kept as read), an object whose class refuses its data, every
  // value of its group's kind, is left out without a line: `unread`
  // receives why.
  OdDbObjectId readObject(OdDbObject* object, size_t first, size_t last, int line, const OdString& typeName,
                          const OdDbObjectId& defaultOwner, OdDbObjectPtr* again = nullptr,
                          OdString* unread = nullptr) {
    const DxfFileItem* handleItem = fileHandleItem(first, last, typeName);
    const OdDbHandle handle = handleItem ? handleOf(*handleItem) : OdDbHandle();
    OdDbObjectId id;
    OdResult added = handle.isNull() ? eNullHandle : m_database->addOdDbObject(id, object, OdDbObjectId(), handle);
    bool handleGiven = false;
    if (added != eOk) {
      added = m_database->addOdDbObject(id, object, OdDbObjectId(), OdDbHandle());
      handleGiven = true;
    }
    if (handleGiven && !unread)
      m_notes.handleGiven();
    if (added != eOk) {
      m_notes.dropped(typeName, fileHandleText(first, last, typeName), line, OdError(added).description());
      return OdDbObjectId();
    }
    m_items.arrangeObject(first, last);
    std::vector<size_t> refused;
    // A handle among the class's groups, and the owner beside it, are no
    // class's: read as though the file lacked them.
    size_t classHandle = DxfItemReader::kNone;
    if (fileHandleItem(first, last, typeName, &classHandle) && classHandle != DxfItemReader::kNone) {
      refused.push_back(classHandle);
      if (classHandle + 1 < last && item(classHandle + 1).groupCode == 330)
        refused.push_back(classHandle + 1);
    }
    std::optional<OdStaticRxObject<DxfItemReader>> filer;
    OdResult status = eOk;
    const auto readItems = [&] {
      filer.emplace(m_database, m_items, first, last, typeName, &m_readMarks);
      filer->passOver(&refused);
      status = object->dxfIn(&*filer);
      if (status == eOk)
        status = filer->filerStatus();
    };
    readItems();
    while (status != eOk && again && filer->beyondWidthItem() != DxfItemReader::kNone) {
      OdString what;
      m_notes.mended(typeName, id.getHandle().ascii(),
                     what.format((m_items.binary() ? readNoteText(48205, L"its value at byte %d left out: %s")
                                                   : readNoteText(48941, L"its value at line %d left out: %s"))
                                     .c_str(),
                                 filer->failedLine(), filer->failedValue().c_str()));
      refused.push_back(filer->beyondWidthItem());
      // A record read afresh: the refused value may have set a field already.
      *again = OdDbObject::cast(object->isA()->create().get());
      const OdDbHandle handleTaken = id.getHandle();
      OdDbObjectAccess::leaveDatabase(object);
      object = again->get();
      if (m_database->addOdDbObject(id, object, OdDbObjectId(), handleTaken) != eOk)
        return OdDbObjectId();
      readItems();
    }
    DxfItemReader& reader = *filer;
    if (status != eOk) {
      const OdString why = reader.failedValue().isEmpty()
                               ? readNoteText(40970, L"it cannot be read: %s", OdError(status).description())
                               : reader.failedValue();
      if (unread && reader.failedValue().isEmpty()) {
        *unread = why;
        OdDbObjectAccess::leaveDatabase(object);
        return OdDbObjectId();
      }
      if (handleGiven && unread)
        m_notes.handleGiven();
      m_notes.dropped(typeName, handle.isNull() ? fileHandleText(first, last, typeName) : handle.ascii(),
                      reader.failedLine() ? reader.failedLine() : line, why);
      OdDbObjectAccess::leaveDatabase(object);
      return OdDbObjectId();
    }
    if (handleGiven && unread)
      m_notes.handleGiven();
    if (!reader.repair().isEmpty())
      m_notes.mended(typeName, handle.ascii(), reader.repair());
    if (reader.keepsUnusedData())
      m_notes.keptUnused(typeName);
    if (reader.binaryDataTaker())
      m_binaryDataTakers.push_back({id, reader.binaryDataTaker(), typeName});
    if (object->ownerId().isNull() && !defaultOwner.isNull())
      object->setOwnerId(defaultOwner);
    if (!reader.missingLayer().isEmpty())
      m_missingLayers.emplace_back(id, reader.missingLayer());
    else if (OdDbEntity* entity = OdDbEntity::cast(object).get(); entity && entity->layerId().isNull())
      m_missingLayers.emplace_back(id, OdString(L"0"));  // no layer named, or an empty name: layer 0
    if (!reader.missingLinetype().isEmpty())
      m_missingLinetypes.emplace_back(id, reader.missingLinetype());
    if (!reader.missingBlock().isEmpty())
      m_missingBlocks.emplace_back(id, reader.missingBlock());
    for (const auto& [which, name] : reader.laterArrowheads())
      m_laterArrowheads.push_back({id, which, name});
    if (!reader.missingStyle().isEmpty()) {
      const bool text = object->isKindOf(OdDbText::desc()) || object->isKindOf(OdDbMText::desc());
      (text ? m_missingTextStyles : m_missingDimStyles).emplace_back(id, reader.missingStyle());
    }
    noteExtendedDataApps(first, last);
    return id;
  }

  // The applications the object's extended data names (its last groups,
  // once arranged), each once: a file whose extended data names an
  // application its APPID table lacks is one CAD refuses to load.
  void noteExtendedDataApps(size_t first, size_t last) {
    for (size_t i = last; i > first && item(i - 1).groupCode >= 1000; --i) {
      const DxfFileItem& each = item(i - 1);
      if (each.groupCode != 1001 || each.kind != DxfFileItem::kString)
        continue;
      const OdString name = text(each);
      const bool known = std::any_of(m_extendedDataApps.begin(), m_extendedDataApps.end(),
                                     [&](const auto& app) { return app.second.iCompare(name) == 0; });
      if (!known && !name.isEmpty())
        m_extendedDataApps.emplace_back(OdDbObjectId(), name);
    }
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

  // The tables and the records every drawing has, made where the file
  // lacks them (a file of only entities has none) before the blocks and
  // entities that need them are read.
  void completeTables() {
    const auto made = [this](const wchar_t* kind, const OdString& name) { m_notes.made(kind, name); };
    completeSymbolTables(m_database, made);
    completeStandardRecords(m_database, made);
  }

  bool finish() {
    const auto made = [this](const wchar_t* kind, const OdString& name) { m_notes.made(kind, name); };
    completeTables();
    findLaterBlocks();
    completeNamedDictionaries(m_database, made);
    linkLayoutsToBlocksMade();
    adoptLayouts();
    findLayouts();
    completeSpaceLayouts(m_database, made);
    for (const OdDbObjectId& id : m_sequenceOwners) {
      if (OdDbObject* owner = objectOf(id))
        m_owners.completeFiledEntities(owner);
    }
    for (const auto& [ownerId, count] : m_verticesOfOwnKind) {
      OdString what;
      what.format((count == 1 ? readNoteText(48975, L"%d vertex read as its own kind: its flags (group 70) "
                                                    L"missing or of another kind")
                              : readNoteText(48976, L"%d vertices read as its own kind: their flags (group 70) "
                                                    L"missing or of another kind"))
                      .c_str(),
                  count);
      m_notes.mended(L"POLYLINE", ownerId.getHandle().ascii(), what);
    }
    // Every handle of the file is known: the objects that took none of
    // its handles take theirs.
    m_impl->endProvisionalHandles();
    linkGroupMembers();
    mendDictionaryEntries();
    linkBinaryData();
    setRecordDefaults();
    applyHeaderVariables(m_database, m_headerItems, m_header, m_items.encoding());
    keepHeaderVariables();
    restoreHandseed();
    makeMissingRecords();
    // As the host's library completes every drawing it loads; after the
    // file's handles, like the layers above.
    completeStandardVisualStyles(m_database);
    if (!m_parts.headerVariables.empty() || !m_parts.classes.empty() || !m_parts.tables.empty() ||
        !m_parts.sections.empty())
      m_impl->keptFileParts = std::make_unique<KeptFileParts>(std::move(m_parts));
    m_impl->fileRepairs = m_notes.repairLines();
    m_impl->fileNotices = m_notes.noticeLines();
    return true;
  }

  // Entities whose modeler data is a binary record of the ACDSDATA section
  // take their record's bytes (named by the entity's handle, 320, under
  // "AcDbDs::ID"; the bytes as 310 under "ASM_Data"). The section keeps
  // the rest: the writer writes the entities' records from what they hold.
  // A record that names no entity waiting for one (no handle, another
  // object's) or one that took its record already goes to the one entity
  // left without its record where there is one of each, said so; else
  // the first is kept in the section and the second left out, said so,
  // and an entity left without a record is told empty.
  void linkBinaryData() {
    if (m_binaryDataTakers.empty())
      return;
    KeptItemList* section = nullptr;
    for (KeptItemList& kept : m_parts.sections) {
      if (kept.size() > 1 && kept[1].code == 2 && kept[1].text == "ACDSDATA")
        section = &kept;
    }
    std::unordered_map<OdUInt64, const BinaryDataTaker*> takers;
    for (const BinaryDataTaker& taker : m_binaryDataTakers)
      takers.emplace(static_cast<OdUInt64>(taker.id.getHandle()), &taker);
    std::set<OdUInt64> linked;
    // A record of modeler data that went to no entity, where it stands in rest.
    struct Unlinked {
      size_t first;
      size_t end;
      OdUInt64 handle;
      std::string schema;
      OdBinaryData bytes;
    };
    std::vector<Unlinked> unlinked;
    KeptItemList rest;
    bool taken = false;
    const auto take = [&](const BinaryDataTaker& taker, const OdBinaryData& bytes, const std::string& schema) {
      OdDbObject* object = objectOf(taker.id);
      // A record that repeats the entity's own data lines, or that the
      // entity reads, is no data kept unused.
      if (!taker.take(object, bytes) && taker.take != oddbDxfDropBinaryData)
        m_notes.keptUnused(taker.typeName);
      if (!taken && !schema.empty())
        m_parts.binaryRecordSchema = schema;
      taken = true;
    };
    for (size_t first = 0; section && first < section->size();) {
      size_t end = first + 1;
      if ((*section)[first].code != 0 || (*section)[first].text != "ACDSRECORD") {
        rest.push_back((*section)[first]);
        first = end;
        continue;
      }
      while (end < section->size() && (*section)[end].code != 0)
        ++end;
      std::string part, handleText, schema, hex;
      bool modelerData = false;
      for (size_t index = first + 1; index < end; ++index) {
        const KeptItem& item = (*section)[index];
        if (item.code == 2)
          part = item.text;
        else if (item.code == 90 && part.empty())
          schema = item.text;
        else if (item.code == 320 && part == "AcDbDs::ID")
          handleText = item.text;
        else if (item.code == 310 && part == "ASM_Data")
          hex += item.text;
        modelerData = modelerData || part == "ASM_Data";
      }
      const OdUInt64 handle = static_cast<OdUInt64>(OdDbHandle(OdString(zarnFromUtf8(handleText).c_str())));
      const auto found = takers.find(handle);
      OdBinaryData bytes;
      const bool read = parseHex(hex, bytes);
      if (found != takers.end() && objectOf(found->second->id) && read) {
        take(*found->second, bytes, schema);
        takers.erase(found);
        linked.insert(handle);
      } else {
        if (read && modelerData && !bytes.empty())
          unlinked.push_back({rest.size(), rest.size() + (end - first), handle, schema, bytes});
        rest.insert(rest.end(), section->begin() + static_cast<std::ptrdiff_t>(first),
                    section->begin() + static_cast<std::ptrdiff_t>(end));
      }
      first = end;
    }
    // The entities still waiting, in the file's order, but those whose data
    // lines are their data; where no record went astray none is (a writer
    // gives an empty entity no record).
    std::vector<const BinaryDataTaker*> waiting;
    for (const BinaryDataTaker& taker : m_binaryDataTakers) {
      if (!unlinked.empty() && taker.take != oddbDxfDropBinaryData && objectOf(taker.id) &&
          takers.count(static_cast<OdUInt64>(taker.id.getHandle())))
        waiting.push_back(&taker);
    }
    std::vector<const Unlinked*> leftOut;
    if (waiting.size() == 1 && unlinked.size() == 1) {
      const Unlinked& record = unlinked.front();
      take(*waiting.front(), record.bytes, record.schema);
      m_notes.mended(waiting.front()->typeName, waiting.front()->id.getHandle().ascii(),
                     linked.count(record.handle)
                         ? readNoteText(48978, L"its modeler data taken from the one record (ACDSRECORD) left, "
                                               L"which names %s again",
                                        OdDbHandle(record.handle).ascii())
                         : readNoteText(48977, L"its modeler data taken from the one record (ACDSRECORD) left, "
                                               L"which names no object of such data"));
      leftOut.push_back(&record);
      waiting.clear();
    } else {
      for (const Unlinked& record : unlinked) {
        if (!linked.count(record.handle))
          continue;
        m_notes.dropped(L"ACDSRECORD", OdString(), 0,
                        readNoteText(48979, L"a record before it names the same object %s",
                                     OdDbHandle(record.handle).ascii()));
        leftOut.push_back(&record);
      }
    }
    for (const BinaryDataTaker* taker : waiting)
      m_notes.mended(taker->typeName, taker->id.getHandle().ascii(),
                     readNoteText(48980, L"no record of its modeler data (ACDSRECORD) names it: it is empty"));
    for (auto record = leftOut.rbegin(); record != leftOut.rend(); ++record)
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>((*record)->first),
                 rest.begin() + static_cast<std::ptrdiff_t>((*record)->end));
    if (!taken && leftOut.empty())
      return;
    if (section)
      *section = std::move(rest);
    if (!taken)
      return;
    // Readers look for the records in files of release 2013 (AC1027) on.
    m_parts.binaryDataRelease = m_release >= std::string("AC1027") ? m_release : std::string("AC1027");
  }

  // Block references and dimensions that name a block the file gives only
  // after them (release 12 has no block records up front) take it now; a
  // block the file never gives stays unnamed for a dimension (drawn from its
  // points), and is made empty for a block reference, which no reader takes
  // without its block.
  void findLaterBlocks() {
    for (const auto& [objectId, name] : m_missingBlocks) {
      OdDbObjectId blockId = recordOf(m_impl->ids.blockTable, spaceBlockName(name));
      if (const auto numbered = m_numberedBlocks.find(name); blockId.isNull() && numbered != m_numberedBlocks.end())
        blockId = numbered->second;
      OdDbObject* object = nullptr;
      if (blockId.isNull() && OdDbBlockReference::cast(objectOf(objectId)).get())
        m_blocksToMake.emplace_back(objectId, name);
      if (blockId.isNull() || oddbOpenObject(object, objectId, OdDb::kForWrite) != eOk)
        continue;
      if (OdDbBlockReference* reference = OdDbBlockReference::cast(object).get())
        reference->setBlockTableRecord(blockId);
      else if (OdDbDimension* dimension = OdDbDimension::cast(object).get())
        dimension->setDimBlockId(blockId);
      object->close();
    }
    for (const LaterArrowhead& arrowhead : m_laterArrowheads) {
      const OdDbObjectId blockId = arrowheadBlockNamed(m_impl->ids.blockTable, arrowhead.name);
      OdDbObject* object = nullptr;
      if (blockId.isNull() || oddbOpenObject(object, arrowhead.style, OdDb::kForWrite) != eOk)
        continue;
      if (auto* style = OdDbDimStyleTableRecord::cast(object).get())
        OdDbObjectAccess::setArrowheadAsRead(style, arrowhead.which, blockId);
      object->close();
    }
  }

  // An entity on a layer the file's table lacks goes on a new layer of that
  // name, as CAD makes one (saved, it stood on layer 0); a linetype an
  // entity or layer names that the table lacks is made the same way, as a
  // continuous line; an application extended data names that the APPID
  // table lacks is registered; a text or dimension style is made as a new
  // drawing's Standard. Made after the file's handles, so that the
  // new records take none of them.
  void makeMissingRecords() {
    using Set = std::function<void(OdDbObject*, const OdDbObjectId&)>;
    const auto make = [this](const std::vector<std::pair<OdDbObjectId, OdString>>& wanted, const OdDbObjectId& tableId,
                             OdRxClass* recordClass, const wchar_t* kind, const Set& set) {
      for (const auto& [objectId, name] : wanted) {
        OdDbObjectId recordId = recordOf(tableId, name);
        if (recordId.isNull()) {
          OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(recordClass->create().get());
          // A new layer draws continuous lines, as layer 0 of a new drawing;
          // a new text style writes in its font.
          if (OdDbLayerTableRecord* layer = OdDbLayerTableRecord::cast(record).get())
            layer->setLinetypeObjectId(m_impl->ids.linetypeContinuous);
          else if (OdDbTextStyleTableRecord* style = OdDbTextStyleTableRecord::cast(record).get())
            style->setFileName(L"txt");
          OdDbSymbolTable* table = nullptr;
          // A name the file's own table could have held (too long, a
          // vertical bar) is kept as such a record's would be.
          if (record->setName(name) != eOk) {
            if (name.isEmpty())
              continue;
            oddbSetReadRecordName(record, name);
          }
          if (oddbOpenObject(table, tableId, OdDb::kForWrite) != eOk)
            continue;
          OdResult added = eOk;
          if (recordClass == OdDbBlockTableRecord::desc()) {
            added = table->add(recordId, record);
          } else {
            OdUInt64 handle = madeRecordHandle(kind, name);
            while (!m_database->getOdDbObjectId(OdDbHandle(handle)).isNull())
              ++handle;
            added = m_database->addOdDbObject(recordId, record, tableId, OdDbHandle(handle));
            if (added == eOk)
              table->attachRecord(recordId);
          }
          table->close();
          if (added != eOk)
            continue;
          m_notes.made(kind, name);
        }
        OdDbObject* object = nullptr;
        if (oddbOpenObject(object, objectId, OdDb::kForWrite) == eOk) {
          set(object, recordId);
          object->close();
        }
      }
    };
    make(m_blocksToMake, m_impl->ids.blockTable, OdDbBlockTableRecord::desc(), L"block",
         [](OdDbObject* object, const OdDbObjectId& blockId) {
           if (OdDbBlockReference* reference = OdDbBlockReference::cast(object).get())
             reference->setBlockTableRecord(blockId);
         });
    make(m_missingLayers, m_impl->ids.layerTable, OdDbLayerTableRecord::desc(), L"layer",
         [](OdDbObject* object, const OdDbObjectId& layerId) {
           if (OdDbEntity* entity = OdDbEntity::cast(object).get())
             entity->setLayer(layerId);
         });
    make(m_missingLinetypes, m_impl->ids.linetypeTable, OdDbLinetypeTableRecord::desc(), L"linetype",
         [](OdDbObject* object, const OdDbObjectId& linetypeId) {
           if (OdDbEntity* entity = OdDbEntity::cast(object).get())
             entity->setLinetype(linetypeId);
           else if (OdDbLayerTableRecord* layer = OdDbLayerTableRecord::cast(object).get())
             layer->setLinetypeObjectId(linetypeId);
         });
    make(m_extendedDataApps, m_impl->ids.regAppTable, OdDbRegAppTableRecord::desc(), L"application",
         [](OdDbObject*, const OdDbObjectId&) {});
    make(m_missingTextStyles, m_impl->ids.textStyleTable, OdDbTextStyleTableRecord::desc(), L"text style",
         [](OdDbObject* object, const OdDbObjectId& styleId) {
           if (OdDbText* text = OdDbText::cast(object).get())
             text->setTextStyle(styleId);
           else if (OdDbMText* text = OdDbMText::cast(object).get())
             text->setTextStyle(styleId);
         });
    make(m_missingDimStyles, m_impl->ids.dimStyleTable, OdDbDimStyleTableRecord::desc(), L"dimension style",
         [](OdDbObject* object, const OdDbObjectId& styleId) {
           if (OdDbDimension* dimension = OdDbDimension::cast(object).get())
             dimension->setDimensionStyle(styleId);
           else if (OdDbLeader* leader = OdDbLeader::cast(object).get())
             leader->setDimensionStyle(styleId);
           else if (OdDbFcf* frame = OdDbFcf::cast(object).get())
             frame->setDimensionStyle(styleId);
         });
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

  // A group is its members' persistent reactor, as groups made here are.
  // Writers that leave it out of the members (ezdxf) gave groups whose
  // members did not know them: a copy of a whole group joined no group of
  // its own, and the members were saved without naming their groups.
  void linkGroupMembers() {
    const OdDbObject* groups = objectOf(m_database->getGroupDictionaryId());
    if (!groups || groups->isErased() || !groups->isKindOf(OdDbDictionary::desc()))
      return;
    OdDbInternalRead reading(groups);
    for (OdDbDictionaryIteratorPtr it = static_cast<const OdDbDictionary*>(groups)->newIterator(); !it->done();
         it->next()) {
      const OdDbObject* group = objectOf(it->objectId());
      if (!group || group->isErased() || !group->isKindOf(OdDbGroup::desc()))
        continue;
      OdDbObjectIdArray members;
      {
        OdDbInternalRead readingGroup(group);
        static_cast<const OdDbGroup*>(group)->allEntityIds(members);
      }
      for (const OdDbObjectId& member : members) {
        OdDbObject* entity = objectOf(member);
        if (entity && !entity->isErased())
          OdDbObjectAccess::addPersistentReactor(entity, it->objectId());
      }
    }
  }

  // The dictionaries the file gave, as a dictionary of the host holds its
  // entries: an object an entry names whose owner names no object is the
  // dictionary's (the copy named a handle it lacked); a name given twice
  // names the later object, as a later entry replaces an earlier one, and
  // the earlier takes a name of its own, said so (the name found one
  // object here, another in other readers).
  void mendDictionaryEntries() {
    for (const OdDbObjectId& dictionaryId : m_dictionaries) {
      OdDbDictionary* dictionary = nullptr;
      if (oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite) != eOk)
        continue;
      // Entries naming no object are not saved.
      std::vector<std::pair<OdString, OdDbObjectId>> entries;
      for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
        if (const OdDbObject* entry = objectOf(it->objectId()); entry && !entry->isErased())
          entries.emplace_back(it->name(), it->objectId());
      }
      // The last entry of each name; names apart by case alone are two
      // (other programs key materials "Brick" and "BRICK" apart).
      std::unordered_map<std::wstring, size_t> lastOf;
      lastOf.reserve(entries.size());
      for (size_t i = 0; i < entries.size(); ++i)
        lastOf[entries[i].first.c_str()] = i;
      for (size_t i = 0; i < entries.size(); ++i) {
        const OdString& name = entries[i].first;
        OdDbObject* entry = nullptr;
        if (!objectOf(objectOf(entries[i].second)->ownerId()) &&
            oddbOpenObject(entry, entries[i].second, OdDb::kForWrite) == eOk) {
          entry->setOwnerId(dictionaryId);
          entry->close();
          m_notes.ownerSet();
        }
        if (lastOf[name.c_str()] == i)
          continue;
        // The first entry by the name is this one; it gains "(n)", the
        // smallest n free.
        OdString renamed;
        for (int n = 1; renamed.isEmpty() || dictionary->has(renamed); ++n)
          renamed.format(L"%s(%d)", name.c_str(), n);
        if (dictionary->setName(name, renamed)) {
          OdString what;
          m_notes.mended(L"DICTIONARY", dictionaryId.getHandle().ascii(),
                         what.format(readNoteText(48945, L"the entry %s given again: the earlier named %s").c_str(),
                                     name.c_str(), renamed.c_str()));
        }
      }
      dictionary->close();
    }
  }

  // Layouts the file holds outside the dictionary of layouts (it had none,
  // or names another owner) join it under their names.
  void adoptLayouts() {
    OdDbDictionary* layouts = nullptr;
    if (oddbOpenObject(layouts, m_impl->ids.layouts, OdDb::kForWrite) != eOk)
      return;
    for (const OdDbObjectId& id : m_layouts) {
      OdDbLayout* layout = nullptr;
      if (layouts->has(id) || oddbOpenObject(layout, id, OdDb::kForWrite) != eOk)
        continue;
      const OdString name = layout->getLayoutName();
      OdDbObjectId entry;
      if (!name.isEmpty() && !layouts->has(name) && layouts->setAt(name, layout, entry) == eOk)
        m_notes.ownerSet();
      layout->close();
    }
    layouts->close();
  }

  // The layouts of model space and of paper space, whose block DXF names
  // "*Paper_Space" for the current one.
  void findLayouts() {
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
      linkLayoutBlock(blockId, it->objectId(), it->name());
    }
  }

  // A layout naming the block record its BLOCK named, which the file
  // lacks (a BLOCK_RECORD table left out), names the record its block's
  // entities went to: else it would name nothing, and the saved file a
  // handle no object has.
  void linkLayoutsToBlocksMade() {
    for (const OdDbObjectId& id : m_layouts) {
      const OdDbObject* layout = objectOf(id);
      if (!layout)
        continue;
      OdDbObjectId named;
      {
        OdDbInternalRead reading(layout);
        named = static_cast<const OdDbLayout*>(layout)->getBlockTableRecordId();
      }
      const auto found = m_recordsInPlaceOf.find(named.getHandle());
      if (named.isNull() || isBlockRecord(objectOf(named)) || found == m_recordsInPlaceOf.end())
        continue;
      OdDbLayout* writable = nullptr;
      if (oddbOpenObject(writable, id, OdDb::kForWrite) != eOk)
        continue;
      writable->setBlockTableRecordId(found->second);
      writable->close();
    }
  }

  // A block record whose layout handle (340) is missing or names no
  // layout belongs to the layout that names it: without the link it is no
  // layout's sheet, and its entities no paper space.
  void linkLayoutBlock(const OdDbObjectId& blockId, const OdDbObjectId& layoutId, const OdString& name) {
    const OdDbObject* block = objectOf(blockId);
    if (!block || !block->isKindOf(OdDbBlockTableRecord::desc()))
      return;
    {
      OdDbInternalRead reading(block);
      const OdDbObject* linked = objectOf(static_cast<const OdDbBlockTableRecord*>(block)->getLayoutId());
      if (linked && linked->isKindOf(OdDbLayout::desc()))
        return;
    }
    OdDbBlockTableRecord* record = nullptr;
    if (oddbOpenObject(record, blockId, OdDb::kForWrite) != eOk)
      return;
    record->setLayoutId(layoutId);
    // A record made on reading has no handle yet: it is told by its name.
    const OdString told = static_cast<OdUInt64>(blockId.getHandle()) >= kMadeOnReading ? record->getName()
                                                                                       : blockId.getHandle().ascii();
    record->close();
    m_notes.mended(L"BLOCK_RECORD", told, readNoteText(40994, L"its layout %s linked", name));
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

  size_t m_expectedEntities = 0;
  OdDbDatabase* m_database;
  OdDbDatabaseImpl* m_impl;
  DxfItemStream& m_items;
  DxfFailure& m_failure;
  std::map<OdString, OdRxClass*> m_classes;
  size_t m_position = 0;
  int m_sectionsEnded = 0;
  bool m_inCodePage = false;
  std::string m_release;
  // Entities whose modeler data is a binary record, and who takes it.
  struct BinaryDataTaker {
    OdDbObjectId id;
    OdDbDxfBinaryDataTaker take;
    OdString typeName;
  };
  std::vector<BinaryDataTaker> m_binaryDataTakers;
  std::string m_codePage = "ANSI_1252";
  HeaderItems m_headerItems;
  std::vector<HeaderVariable> m_header;
  std::vector<OdDbHandle> m_markers;
  // The block records a BLOCK of the file has begun.
  std::set<OdDbObjectId> m_begunBlocks;
  // The record a BLOCK went to, by the handle of the record it named that
  // was none (yet) when it was read.
  std::map<OdDbHandle, OdDbObjectId> m_recordsInPlaceOf;
  // The first block made for each name the table numbered ("*U" as "*U1").
  std::map<OdString, OdDbObjectId> m_numberedBlocks;
  // The entity whose vertices or attributes may follow, and every entity
  // that took some, to be given a SEQEND where the file has none.
  FiledAfterOwners m_owners;
  OdDbObjectId m_sequenceOwner;
  std::vector<OdDbObjectId> m_sequenceOwners;
  // The entity before was left out: what is filed after it goes with it.
  bool m_droppedOwner = false;
  // Polylines and meshes that took vertices of another kind as their own,
  // and how many, in the order read.
  std::vector<std::pair<OdDbObjectId, int>> m_verticesOfOwnKind;
  KeptFileParts m_parts;
  std::vector<ClassEntry> m_classList;
  std::vector<std::pair<OdDbObjectId, OdString>> m_missingLayers;
  std::vector<std::pair<OdDbObjectId, OdString>> m_missingLinetypes;
  std::vector<std::pair<OdDbObjectId, OdString>> m_missingTextStyles;
  std::vector<std::pair<OdDbObjectId, OdString>> m_missingDimStyles;
  std::vector<std::pair<OdDbObjectId, OdString>> m_missingBlocks;
  struct LaterArrowhead {
    OdDbObjectId style;
    int which;
    OdString name;
  };
  std::vector<LaterArrowhead> m_laterArrowheads;
  std::vector<std::pair<OdDbObjectId, OdString>> m_extendedDataApps;  // no object: each name once
  // Records made before their table was read that took the file's record.
  std::vector<OdDbObjectId> m_madeRecordsFilled;
  std::vector<std::pair<OdDbObjectId, OdString>> m_blocksToMake;  // block references whose block the file lacks
  std::vector<OdDbObjectId> m_layouts;
  std::vector<OdDbObjectId> m_dictionaries;
  // Which items of the object being read were read (DxfItemReader).
  std::vector<OdUInt8> m_readMarks;
  ReadNotes m_notes;
};

}  // namespace

bool readDrawing(OdDbDatabase* database, DxfByteSource& source, DxfFailure& failure) {
  // The objects read go into the drawing's own arena (DrawingArena.h).
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (!impl->arena)
    impl->arena = makeDrawingArena();
  DrawingArenaScope arenaScope(impl->arena.get());
  // Files of ezdxf and of CAD hold an object in about 60 to 130 bytes.
  if (source.knownSize() > 0)
    impl->expectRecords(static_cast<size_t>(source.knownSize()) / 100);
  const bool binary = BinaryDxfPairs::begins(source);
  failure.atByte = binary;
  DxfItemStream items(source, failure, binary);
  DrawingReader reader(database, items, failure);
  if (source.knownSize() > 0)
    reader.expectEntities(static_cast<size_t>(source.knownSize()));
  if (reader.read())
    return true;
  // A file cut short fails in many ways before its end; it is told as cut
  // short, wherever the cut fell. One that does not begin with a SECTION
  // is no DXF file, whether or not it has its end marker.
  if (binary) {
    OdUInt64 lastPair = 0;
    if (!failure.unreadable && failure.code != eBadDxfSequence && isBinaryCutShort(source, lastPair)) {
      failure.code = eEndOfFile;
      failure.line = static_cast<int>(std::min<OdUInt64>(lastPair, INT_MAX));
      failure.reason = cutShortReason();
    }
    return false;
  }
  int lineCount = 0;
  if (!failure.unreadable && failure.code != eBadDxfSequence && isCutShort(source, lineCount)) {
    failure.code = eEndOfFile;
    failure.line = lineCount;
    failure.reason = cutShortReason();
  }
  return false;
}

bool readDrawing(OdDbDatabase* database, std::string_view text, DxfFailure& failure) {
  DxfMemorySource source(text);
  return readDrawing(database, source, failure);
}

}  // namespace oddb::dxf
