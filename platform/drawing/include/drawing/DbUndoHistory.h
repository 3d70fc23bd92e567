#pragma once
// The undo records of a database (OdDbDatabase::undoHistory).
//
// Nothing is recorded until the first record starts. From then on every
// change goes into the newest record: each object as it was before its
// first change in that record (through its filing), the objects added and
// the header values. Taking a record back puts the changed objects back
// (erased ones come back too), takes the added ones out of the database
// and restores the header, then drops the record.
//
// Marks: a mark starts a record of its own; undoBack takes back every
// record down to the newest mark, the mark included.
//
// Blocks: the records started while a block is open join the first of them
// when it closes, so that a command's intermediate steps (each one a record,
// each one undoable while the command runs) end as one step.
//
// Appends to a block are recorded as the block's entity count before them,
// so a step costs what it changed, not the size of the block it added to.
//
// Groups: the host brackets every command (and UNDO BEgin/End brackets a run
// of commands) in a group. Groups nest; the outermost one starts a record
// named for it, and when it ends every record started inside joins that
// one. While a group is open, undo keeps the group's own record (it is
// emptied instead of dropped), so a command cannot undo what came before it.
#include <drawing/OdString.h>

#include <memory>
#include <set>
#include <vector>

class OdDbDatabaseImpl;
class OdDbUndoLog;

class OdDbUndoHistory {
 public:
  explicit OdDbUndoHistory(OdDbDatabaseImpl& database);
  ~OdDbUndoHistory();
  OdDbUndoHistory(const OdDbUndoHistory&) = delete;
  OdDbUndoHistory& operator=(const OdDbUndoHistory&) = delete;

  // Starts a new record; the one before stays as it is.
  void startRecord(const OdString& name = OdString(), bool mark = false);

  // The records, oldest first.
  int numRecords() const;
  OdString recordName(int index) const;
  bool isMark(int index) const;
  // Whether the record holds no change.
  bool isEmpty(int index) const;
  // Whether taking the record back would change the drawing: false also
  // for objects changed and changed back (their header values aside).
  bool changesDrawing(int index) const;
  // The bytes of the object images the record holds, packed (what a step
  // costs).
  size_t imageBytes(int index) const;
  // The header values the record keeps: one per variable it changed (a
  // group that ends with a variable as it found it keeps none of it).
  size_t headerValues(int index) const;
  int numMarks() const;
  bool hasMark() const { return numMarks() > 0; }

  // Takes the newest record back. Nothing happens without records or
  // while a transaction runs.
  void undo();
  // Takes records back down to the newest mark, the mark included (every
  // record when there is no mark).
  void undoBack();

  void beginBlock();
  void endBlock();
  bool isBlockStarted() const { return m_blockStart >= 0; }

  // A group inside another only counts. endGroup without a group does
  // nothing; ending the outermost one also closes an open block.
  void beginGroup(const OdString& name);
  void endGroup();
  int groupDepth() const { return m_groupDepth; }

  // Nothing is recorded while disabled.
  void setDisabled(bool disabled) { m_disabled = disabled; }
  bool isDisabled() const { return m_disabled; }

  // The log changes go to now; null when nothing is recorded. For the
  // database's own code.
  OdDbUndoLog* currentLog();
  // Forgets every record (the database goes).
  void clear();

 private:
  struct Record;
  // A record as it is kept: live while changes may still reach it, sealed
  // into one block once complete (a long history is mostly sealed).
  class Slot;

  // Joins records [first + 1, end) into record first.
  void joinFrom(int first);
  // The record live, unsealed first when it was sealed.
  Record& live(int index) const;

  OdDbDatabaseImpl& m_database;
  // Queries unseal the record they read.
  mutable std::vector<Slot> m_records;
  // The records' names, each once: a long history is mostly a few
  // commands' names over and over.
  std::set<OdString> m_names;
  int m_blockStart = -1;
  int m_groupDepth = 0;
  int m_groupStart = -1;
  bool m_disabled = false;
};
