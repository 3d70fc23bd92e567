/*
 * Keeps the undo records oldest first, joins them, undoes them and passes them on for redo.
 * Starting a record seals the one before it into a packed block, unless an open group or block
 * will still join into it; reaching a log through live() unpacks it again. Groups and blocks are
 * remembered by the index of their first record and folded by joinFrom when they end. Undoing
 * takes the newest record and moves its log, with an image of the later state, to the database's
 * redo steps.
 */
#include <drawing/DbUndoHistory.h>

#include "DatabaseImpl.h"
#include "UndoLog.h"

#include <cstdint>
#include <memory>
#include <new>

struct OdDbUndoHistory::Record {
  // Null for a record without a name.
  const OdString* name = nullptr;  // one of m_names
  OdDbUndoLog log;
  bool mark = false;
};

// One pointer: to a live record, or (tagged by its low bit) to a sealed
// block, whose name leads the log packed after it; the next bit is the
// sealed record's mark.
class OdDbUndoHistory::Slot {
 public:
  explicit Slot(std::unique_ptr<Record> record) : m_bits(reinterpret_cast<std::uintptr_t>(record.release())) {}
  // Zero is the empty slot: untagged, so reset() deletes a null pointer, and the block or record
  // has one owner.
  Slot(Slot&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
  Slot& operator=(Slot&& other) noexcept {
    if (this != &other) {
      reset();
      m_bits = other.m_bits;
      other.m_bits = 0;
    }
    return *this;
  }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  ~Slot() { reset(); }

  // Name and mark can be read without unpacking, so walking over sealed records leaves them
  // sealed.
  const OdString* name() const { return sealed() ? head()->name : record()->name; }
  bool mark() const { return sealed() ? (m_bits & kMark) != 0 : record()->mark; }

  Record& live() {
    if (sealed()) {
      auto record = std::make_unique<Record>();
      record->name = head()->name;
      record->mark = mark();
      // thaw takes the parts out of the block and zeroes its counts, so the memory is then freed
      // without destroySealed. The name and mark had to be read before this.
      record->log = OdDbUndoLog::thaw(head() + 1);
      ::operator delete(head());
      m_bits = reinterpret_cast<std::uintptr_t>(record.release());
    }
    return *record();
  }

  // Packs the record into one block.
  void seal() {
    if (sealed())
      return;
    Record* record = this->record();
    static_assert(sizeof(Head) % 8 == 0 && __STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 4,
                  "the log follows the head aligned, the tag bits free");
    auto* head = static_cast<Head*>(::operator new(sizeof(Head) + record->log.sealedBytes()));
    head->name = record->name;
    std::move(record->log).sealInto(head + 1);
    // The mark moves into the tag because Head has no field for it. A marked record sealed at
    // 0x1000 is held as 0x1003, and head() masks that back to 0x1000.
    m_bits = reinterpret_cast<std::uintptr_t>(head) | kSealed | (record->mark ? kMark : 0);
    delete record;
  }

 private:
  static constexpr std::uintptr_t kSealed = 1;
  static constexpr std::uintptr_t kMark = 2;
  struct Head {
    const OdString* name;
  };
  bool sealed() const { return (m_bits & kSealed) != 0; }
  Record* record() const { return reinterpret_cast<Record*>(m_bits); }
  Head* head() const { return reinterpret_cast<Head*>(m_bits & ~(kSealed | kMark)); }
  void reset() {
    // A sealed block is raw memory, so its log must be destroyed by hand before the block is
    // freed.
    if (sealed()) {
      OdDbUndoLog::destroySealed(head() + 1);
      ::operator delete(head());
    } else {
      delete record();
    }
    m_bits = 0;
  }

  std::uintptr_t m_bits = 0;
};

OdDbUndoHistory::OdDbUndoHistory(OdDbDatabaseImpl& database) : m_database(database) {}

OdDbUndoHistory::~OdDbUndoHistory() = default;

int OdDbUndoHistory::numRecords() const {
  return static_cast<int>(m_records.size());
}

// The index is not checked here. The record stays unpacked afterwards, even when a const query
// such as isEmpty asked for it.
OdDbUndoHistory::Record& OdDbUndoHistory::live(int index) const {
  return m_records[index].live();
}

void OdDbUndoHistory::startRecord(const OdString& name, bool mark) {
  // The record before is complete: what was set between commands and back
  // (a prompt's number format) leaves nothing in it.
  if (!m_records.empty()) {
    const int before = numRecords() - 1;
    live(before).log.forgetUnchangedHeader(m_database.header);
    // Sealed unless an open group or block will still join records into it.
    const bool joinedLater = (m_groupDepth > 0 && m_groupStart >= 0 && before >= m_groupStart) ||
                             (isBlockStarted() && before >= m_blockStart);
    if (!joinedLater)
      m_records.back().seal();
  }
  auto record = std::make_unique<Record>();
  if (!name.isEmpty()) {
    // A name equal to the previous record's shares its pointer without a lookup. Records point
    // into m_names, so its strings must stay in place while records use them.
    const OdString* before = m_records.empty() ? nullptr : m_records.back().name();
    if (before && *before == name) {
      record->name = before;
    } else {
      record->name = &*m_names.insert(name).first;
    }
  }
  record->mark = mark;
  m_records.emplace_back(std::move(record));
}

OdString OdDbUndoHistory::recordName(int index) const {
  if (index < 0 || index >= numRecords() || !m_records[index].name())
    return OdString();
  return *m_records[index].name();
}

bool OdDbUndoHistory::isMark(int index) const {
  return index >= 0 && index < numRecords() && m_records[index].mark();
}

bool OdDbUndoHistory::isEmpty(int index) const {
  return index < 0 || index >= numRecords() || live(index).log.isEmpty();
}

bool OdDbUndoHistory::changesDrawing(int index) const {
  return index >= 0 && index < numRecords() && live(index).log.changesDrawing(m_database.header);
}

size_t OdDbUndoHistory::imageBytes(int index) const {
  return index < 0 || index >= numRecords() ? 0 : live(index).log.imageBytes();
}

size_t OdDbUndoHistory::headerValues(int index) const {
  return index < 0 || index >= numRecords() ? 0 : live(index).log.headerValues();
}

int OdDbUndoHistory::numMarks() const {
  int marks = 0;
  for (const Slot& record : m_records)
    marks += record.mark() ? 1 : 0;
  return marks;
}

void OdDbUndoHistory::undo() {
  if (m_records.empty() || m_database.numTransactions() > 0)
    return;
  const int newest = numRecords() - 1;
  Record& record = live(newest);
  // Must come before undo, which overwrites the very state that redo will need.
  OdDbRedoImage after = record.log.capture(m_database);
  record.log.undo(m_database);
  // Emptied rather than removed, so that m_groupStart still names a record; no redo step is made.
  if (m_groupDepth > 0 && newest == m_groupStart) {
    // The open group keeps its record for what comes next.
    record.log = OdDbUndoLog();
    return;
  }
  m_database.redoSteps.push_back({recordName(newest), record.mark, std::move(record.log), std::move(after)});
  m_records.pop_back();
  // Undoing past the block's first record pulls its start down: with a start of 3 and 2 records
  // left, the block goes on from index 2.
  if (m_blockStart > numRecords())
    m_blockStart = numRecords();
}

void OdDbUndoHistory::undoBack() {
  while (!m_records.empty()) {
    // Read before undo() removes the record. An unchanged count means that undo() refused or
    // merely emptied the group's record, and going on would loop forever.
    const bool mark = m_records.back().mark();
    const int before = numRecords();
    undo();
    if (mark || numRecords() == before)
      return;
  }
}

void OdDbUndoHistory::beginBlock() {
  if (isBlockStarted())
    endBlock();
  m_blockStart = numRecords();
}

void OdDbUndoHistory::endBlock() {
  if (!isBlockStarted())
    return;
  joinFrom(m_blockStart);
  m_blockStart = -1;
}

void OdDbUndoHistory::beginGroup(const OdString& name) {
  if (m_groupDepth++ > 0)
    return;
  // Set before startRecord, as the index the new record will get. With 3 records the group starts
  // at 3, and record 2 is not held back from sealing on the group's account.
  m_groupStart = numRecords();
  startRecord(name);
}

void OdDbUndoHistory::endGroup() {
  if (m_groupDepth == 0 || --m_groupDepth > 0)
    return;
  // A block still open is joined first. If it began before the group, this can leave m_groupStart
  // past the last record, which joinFrom and the check below let pass.
  endBlock();
  joinFrom(m_groupStart);
  // A command that set a variable for a while and back keeps nothing of it.
  if (m_groupStart >= 0 && m_groupStart < numRecords())
    live(m_groupStart).log.forgetUnchangedHeader(m_database.header);
  m_groupStart = -1;
}

OdDbUndoLog* OdDbUndoHistory::currentLog() {
  if (m_disabled || m_records.empty())
    return nullptr;
  // The pointer leads into the newest record and must not be kept past the next startRecord, which
  // may seal it.
  return &live(numRecords() - 1).log;
}

void OdDbUndoHistory::clear() {
  m_records.clear();
  m_database.redoSteps.clear();
  m_blockStart = -1;
  m_groupDepth = 0;
  m_groupStart = -1;
}

void OdDbUndoHistory::joinFrom(int first) {
  if (first < 0 || first >= numRecords())
    return;
  // Newest first into the one before it, so that each object keeps the
  // image from before its first change.
  while (numRecords() > first + 1) {
    // With first 2 and five records, 4 goes into 3 and then 3 into 2, leaving 0 to 2.
    OdDbUndoLog later = std::move(live(numRecords() - 1).log);
    m_records.pop_back();
    later.mergeInto(live(numRecords() - 1).log);
  }
}
