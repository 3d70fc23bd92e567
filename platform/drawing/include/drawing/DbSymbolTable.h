#pragma once
// Symbol tables: named records (layers, blocks, linetypes ...) whose names
// are unique in their table without regard to case. Erased records stay in
// the table until the database goes, but lookups and iterators pass over
// them unless asked for them.
#include <drawing/DbObject.h>
#include <drawing/KeptDxfItem.h>
#include <drawing/OdString.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class OdDbSymbolTableRecord : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);

  OdString getName() const;
  OdResult getName(OdString& name) const;
  // eInvalidSymbolTableName for an empty name or one with a character
  // names may not hold (< > / \ " : ; ? * | , = `), eDuplicateRecordName
  // when another record of the table has it, eNotOpenForWrite.
  virtual OdResult setName(const OdString& name);
  // A record of an external reference ("XREF|name"): read from a drawing
  // that marks it so (or names it with a vertical bar), or made for an
  // external-reference block (OdDbLayerTable::addXrefDependentLayer). A
  // copy in no drawing that takes an ordinary name is no longer one.
  bool isDependent() const;
  bool isResolved() const { return true; }

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // Whether text is a name records may take; a leading "*" only where
  // acceptsStarName (blocks, viewports).
  static bool isValidName(const OdString& text, bool acceptsStarName);
  // Whether names of this kind of record may begin with "*".
  virtual bool acceptsStarName() const { return false; }

 protected:
  // The flags of group 70 in DXF; the name (group 2) is written with them.
  virtual OdInt16 dxfFlags() const { return 0; }
  virtual void setDxfFlags(OdInt16 flags) {}
  // The first items of a record class's DXF data: its subclass marker,
  // the name and the flags.
  void dxfOutNameAndFlags(OdDbDxfFiler* filer, const OdString& subclassMarker) const;
  // Reads one item of the name and flags; false for an item it does not know.
  bool dxfInNameOrFlags(OdDbDxfFiler* filer, int groupCode);
  // A record class's whole DXF data: the symbol table record's, then under
  // subclassMarker (eBadDxfSequence without it) the name and flags, every
  // other item going to readItem. The filer's status at the end.
  OdResult dxfInRecordData(OdDbDxfFiler* filer, const OdString& subclassMarker,
                           const std::function<void(int groupCode)>& readItem);
  // Keeps the group a file reader took last, one no value of the record
  // holds (another writer's), to be written back by dxfOutOtherGroups at
  // the end of the record's data.
  void keepOtherGroup(OdDbDxfFiler* filer);
  void dxfOutOtherGroups(OdDbDxfFiler* filer) const;

  // A record every drawing has ("Standard" styles, layer "0" ...): erasing
  // it is refused (eCannotBeErasedByCaller).
  virtual bool isRequiredRecord() const { return false; }
  OdResult subErase(bool erasing) override;
  // The name of a dependent record, which ordinary names may not take.
  void setDependentName(const OdString& name);
  // Every change of the name goes through here, so that the owning
  // table's name index follows it (renames, undo, redo, reading).
  void assignName(const OdString& name);

  friend class OdDbSymbolTable;
  friend void oddbSetReadRecordName(OdDbSymbolTableRecord* record, const OdString& name);
  friend const OdString& oddbRecordNameHeld(const OdDbSymbolTableRecord* record);

  OdString m_name;
  bool m_dependent = false;

 private:
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;

class OdDbSymbolTableIterator : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator);

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  OdDbObjectId getRecordId() const;
  OdResult getRecordId(OdDbObjectId& id) const;
  // The record opened; null (or the failure) when it cannot be opened.
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  OdResult getRecord(OdDbSymbolTableRecord*& record, OdDb::OpenMode mode = OdDb::kForRead,
                     bool openErased = false) const;
  // Moves to the record; false when the table does not hold it.
  bool seek(const OdDbObjectId& id);

  // The records to walk, as the table held them when the walk began.
  void setRecords(const OdDbObjectIdArray& records, bool atBeginning, bool skipDeleted);

 private:
  void skipErased(bool forward);

  OdDbObjectIdArray m_records;
  int m_position = 0;
};
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;

class OdDbSymbolTable : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSymbolTable);

  // The record of that name; erased records only with getErasedRecord and
  // when no record of the name is alive. Null id / eKeyNotFound otherwise.
  OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const;
  OdResult getAt(const OdString& name, OdDbObjectId& id, bool getErasedRecord = false) const;
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode,
                                 bool getErasedRecord = false) const;
  OdResult getAt(const OdString& name, OdDbSymbolTableRecord*& record, OdDb::OpenMode mode,
                 bool openErased = false) const;
  bool has(const OdString& name) const;
  bool has(const OdDbObjectId& id) const;

  // Adds a record that is in no database yet: it joins the table's
  // database open for write (see OdDbObject). eNotOpenForWrite,
  // eWrongObjectType for a record of another table, eInvalidSymbolTableName,
  // eDuplicateRecordName. The form returning the id throws the failure.
  OdResult add(OdDbObjectId& id, OdDbSymbolTableRecord* record);
  OdDbObjectId add(OdDbSymbolTableRecord* record);

  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // The id of the live record of the name other than except; the
  // library's check of unique names.
  OdDbObjectId findRecord(const OdString& name, const OdDbObjectId& except = OdDbObjectId()) const;
  // A record given from outside: the file reader attaches records it reads.
  void attachRecord(const OdDbObjectId& recordId);

 protected:
  // The record class this table holds.
  virtual const OdRxClass* recordClass() const = 0;
  // Each table may give a record a name as it is added (anonymous blocks).
  virtual void nameOnAdd(OdDbSymbolTableRecord* record) {}
  OdResult subErase(bool erasing) override;

  OdDbObjectIdArray m_records;

 private:
  friend class OdDbSymbolTableRecord;
  // A record of the table changed its name: its entry moves to the new key.
  void renameInIndex(const OdDbObjectId& id, const OdString& oldName, const OdString& newName) const;
  // Indexes the records appended since the last lookup; starts again after
  // the list was read back (undo, redo) or cut.
  void catchUpNameIndex() const;
  // The name of the record a stub holds, without a copy; null for none.
  static const OdString* recordNameAt(const OdDbStub* stub);

  // Every record of the table, erased ones included, by a hash of its name
  // folded as the names compare, so that a name no record has is known
  // without a walk of the table. Built at the first lookup. A hash keeps
  // no copy of the name: a hit is checked against the record's own name,
  // and of several records of a name the one first in the table wins.
  // One array probed in turn from the hash's slot (a lookup reads a slot
  // or two, not a node per record); a slot without a stub is empty.
  struct NameSlot {
    std::uint32_t hashTag;  // the name's hash folded to 32 bits: most misses end here
    std::uint32_t position;
    OdDbStub* stub;
  };
  // Calls visit(slot) for each slot of the hash's chain whose tag matches.
  template <class Visit>
  void forEachNameSlot(std::size_t hash, Visit visit) const;
  void insertNameSlot(std::size_t hash, std::uint32_t position, OdDbStub* stub) const;
  void eraseNameSlot(std::size_t slot) const;
  void growNameSlots(std::size_t entries) const;
  mutable std::vector<NameSlot> m_nameSlots;  // a power of two of them, or none
  mutable std::size_t m_namesHeld = 0;
  mutable OdDbObjectIdArray::size_type m_indexed = 0;
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;

// The typed lookups each table adds.
#define ODDB_DECLARE_TABLE_LOOKUP(RecordClass)                                                 \
  using OdDbSymbolTable::getAt;                                                                \
  OdResult getAt(const OdString& name, RecordClass*& record, OdDb::OpenMode mode,              \
                 bool openErased = false) const {                                              \
    OdDbSymbolTableRecord* found = nullptr;                                                    \
    OdResult status = OdDbSymbolTable::getAt(name, found, mode, openErased);                   \
    record = static_cast<RecordClass*>(found);                                                 \
    return status;                                                                             \
  }                                                                                            \
                                                                                               \
 protected:                                                                                    \
  const OdRxClass* recordClass() const override { return RecordClass::desc(); }               \
                                                                                               \
 public:
