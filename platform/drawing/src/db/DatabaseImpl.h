#pragma once
// The inside of a database: its object records, the well-known ids, the
// header values, the open counter, its reactors, the undo records of
// running transactions and the undo history.
#include <drawing/DbDatabase.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbSummaryInfo.h>
#include <drawing/DbTransactionManager.h>
#include <drawing/DbUndoHistory.h>

#include "../DrawingArena.h"
#include "DbStub.h"
#include "HeaderValues.h"
#include "UndoLog.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace oddb {
struct KeptFileParts;
}  // namespace oddb

struct OdDbWellKnownIds {
  OdDbObjectId blockTable, layerTable, textStyleTable, linetypeTable, viewTable, ucsTable,
      viewportTable, regAppTable, dimStyleTable;
  OdDbObjectId namedObjects, groups, layouts;
  OdDbObjectId modelSpace, paperSpace, layerZero, linetypeByBlock, linetypeByLayer,
      linetypeContinuous, activeViewport;
  // The layout of model space, and the layout shown while TILEMODE is off.
  OdDbObjectId modelLayout, paperLayout;
};

class OdDbDatabaseImpl {
 public:
  explicit OdDbDatabaseImpl(OdDbDatabase* database);
  ~OdDbDatabaseImpl();
  OdDbDatabaseImpl(const OdDbDatabaseImpl&) = delete;
  OdDbDatabaseImpl& operator=(const OdDbDatabaseImpl&) = delete;

  static OdDbDatabaseImpl* of(const OdDbDatabase* database) { return database ? database->impl() : nullptr; }

  // The memory of the objects read from the drawing's file; null for a
  // drawing read from none. First, so that it goes last.
  oddb::DrawingArenaPtr arena;

  OdDbDatabase* database() const { return m_database; }
  // The database's number in the process: the other half of entity names.
  long serial() const { return m_serial; }

  // Records. A record once made stays until the database goes.
  OdDbStub* stubAt(OdUInt32 index) const;
  OdDbStub* stubForHandle(const OdDbHandle& handle) const;
  // The record of the handle, made (without an object) when there is none.
  OdDbStub* reserveStub(const OdDbHandle& handle);
  OdDbHandle handseed() const { return OdDbHandle(m_handseed); }
  // Room for that many records by handle (a file's size tells about how
  // many it holds), so that the table is not made again as it fills.
  void expectRecords(size_t count);

  // Adds the object (see OdDbDatabase::addOdDbObject).
  OdResult add(OdDbObject* object, const OdDbObjectId& ownerId, const OdDbHandle& handle,
               OdDbObjectId& id);

  // While a file is read, objects added without a handle (the file gave
  // them none, or one in use, and the objects the reader makes) take
  // handles above any a file can hold; once the file's handles are all
  // known they take their own from the seed on, in the order they came.
  void beginProvisionalHandles() { m_provisional = true; }
  // The number of objects that took their handles so.
  size_t endProvisionalHandles();
  // The library's own adding, for objects it makes itself: added and closed.
  OdDbObjectId addClosed(OdDbObject* object, const OdDbObjectId& ownerId);

  // Opens with every check; closeAtReferences as in OdDbObjectAccess::open.
  // The failNextOpen request is honoured here.
  OdResult open(const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased,
                long closeAtReferences, OdDbObject*& object);
  int openCount() const { return m_openCount; }
  void countOpen(int delta) { m_openCount += delta; }
  void failNextOpen(OdResult code) { m_failNextOpen = code; }

  // Database reactors, each called only while it is still added.
  void addReactor(OdDbDatabaseReactor* reactor);
  void removeReactor(OdDbDatabaseReactor* reactor);
  template <class Call>
  void notifyReactors(Call&& call) {
    // A drawing has a few reactors and is told of every header write (DIMZIN
    // around each number a prompt shows): their snapshot stays on the stack.
    constexpr size_t kFew = 8;
    const size_t count = m_reactors.size();
    if (count <= kFew) {
      OdDbDatabaseReactor* snapshot[kFew];
      std::copy(m_reactors.begin(), m_reactors.end(), snapshot);
      for (size_t i = 0; i < count; ++i) {
        if (isReactor(snapshot[i]))
          call(snapshot[i]);
      }
      return;
    }
    const std::vector<OdDbDatabaseReactor*> snapshot = m_reactors;
    for (OdDbDatabaseReactor* reactor : snapshot) {
      if (isReactor(reactor))
        call(reactor);
    }
  }

  // Undo records of the running transactions and of the undo history:
  // each change goes to the top transaction and to the newest record.
  void recordChange(OdDbObject* object);
  // Entities are about to be appended to the block, which holds count
  // (the block's change is recorded as its count: see UndoLog.h).
  void recordAppends(OdDbObject* block, OdUInt32 count);
  void recordHeaderChange(OdDbHeaderField field);
  void recordCreated(OdDbStub* stub);
  OdDbUndoHistory& undoHistory() { return m_undoHistory; }
  void startTransaction();
  OdResult endTransaction();
  OdResult abortTransaction();
  int numTransactions() const { return static_cast<int>(m_transactions.size()); }
  // Whether one of the running transactions opened the object, and noting
  // that the top one did.
  bool transactionHolds(const OdDbObject* object) const;
  void holdForTransaction(OdDbObject* object);
  OdDbTransactionManager* transactionManager() { return &m_transactionManager; }

  // Notes a change of the object on the record: the clock moves on and the
  // record keeps its reading (DbChangeStamp.h).
  void stampChange(OdDbStub* stub);
  OdUInt64 changeClock() const { return m_changeClock; }
  // The records changed after the stamp, oldest first; false when the
  // journal of recent changes no longer reaches back that far.
  bool changedSince(OdUInt64 since, std::vector<OdDbStub*>& changed) const;

  // Frees every object (the database goes); their reactors hear goodbye.
  void freeObjects();

  // Records undo took back, the newest last, for redo (drawing/DbRedo.h);
  // any change recorded for undo forgets them, except redo's own.
  struct RedoStep {
    OdString name;
    bool mark = false;
    OdDbUndoLog log;
    OdDbRedoImage after;
    bool withPrevious = false;   // redo goes on with the record before it
  };
  std::vector<RedoStep> redoSteps;
  bool redoing = false;
  void forgetRedo() {
    if (!redoing && m_undoHistory.currentLog())
      redoSteps.clear();
  }

  OdDbWellKnownIds ids;
  OdDbHeaderValues header;
  OdDbObjectId interfereObjVisStyle;
  OdDbObjectId interfereVpVisStyle;
  OdString fileName;
  std::time_t createdTime = std::time(nullptr);
  std::time_t updatedTime = createdTime;
  // The zones (seconds east of Greenwich) a drawing file gave its creation
  // and update times in, kept while the times stay as read; NaN for the
  // zone of this machine.
  double createdZone = std::numeric_limits<double>::quiet_NaN();
  double updatedZone = std::numeric_limits<double>::quiet_NaN();
  // What the drawing file held outside its objects and the database does
  // not model; null for a drawing read from none.
  std::unique_ptr<oddb::KeptFileParts> keptFileParts;
  // What reading the file repaired or left out, and what it keeps without
  // use (oddbFileRepairs).
  std::vector<OdString> fileRepairs;
  std::vector<OdString> fileNotices;

 private:
  struct Transaction {
    OdDbUndoLog log;
    std::vector<OdDbObjectId> opened;
  };

  bool isReactor(OdDbDatabaseReactor* reactor) const;
  OdDbStub* makeStub(OdUInt64 handle);
  void placeByHandle(OdDbStub* stub);
  // The table made again with that many slots (a power of two).
  void makeHandleTable(size_t slots);
  void removeByHandle(OdDbStub* stub);
  void closeTransactionOpens(Transaction& transaction);

  OdDbDatabase* m_database;
  long m_serial;
  // A deque: records keep their addresses, and no record is allocated
  // alone, so a drawing of a million objects costs little beside them.
  // On the library's heap: a drawing read from a file keeps them in its
  // arena.
  std::deque<OdDbStub, OdHeapAllocator<OdDbStub>> m_stubs;
  // The records by handle: open addressing over the records themselves
  // (each knows its handle), at most three quarters full. Records are
  // never taken out.
  std::vector<OdDbStub*> m_byHandle;
  size_t m_byHandleCount = 0;
  // The top bits of the mixed handle pick a run of 2^kHandleRunBits slots,
  // its low bits the slot in the run.
  static constexpr int kHandleRunBits = 3;
  int m_byHandleShift = 64;
  size_t homeSlot(OdUInt64 handle) const;
  size_t slotOf(OdUInt64 handle) const;
  OdUInt64 m_handseed = 1;
  bool m_provisional = false;
  std::vector<OdDbStub*> m_provisionalStubs;
  OdUInt64 m_changeClock = 0;
  // The recent changes: each record with the stamp of its change, a
  // record changed again at once kept once with the newer stamp.
  struct JournalEntry {
    OdDbStub* stub;
    OdUInt64 stamp;
  };
  std::vector<JournalEntry> m_journal;
  // The newest stamp the journal no longer holds.
  OdUInt64 m_journalForgotten = 0;
  int m_openCount = 0;
  OdResult m_failNextOpen = eOk;
  std::vector<OdDbDatabaseReactor*> m_reactors;
  std::vector<Transaction> m_transactions;
  OdDbUndoHistory m_undoHistory{*this};
  OdStaticRxObject<OdDbTransactionManager> m_transactionManager;
};
