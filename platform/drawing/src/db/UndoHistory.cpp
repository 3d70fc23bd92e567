#include <drawing/DbUndoHistory.h>

#include "DatabaseImpl.h"
#include "UndoLog.h"

#include <memory>

struct OdDbUndoHistory::Record {
  const OdString* name = nullptr;  // one of m_names
  OdDbUndoLog log;
  bool mark = false;
};

OdDbUndoHistory::OdDbUndoHistory(OdDbDatabaseImpl& database) : m_database(database) {}

OdDbUndoHistory::~OdDbUndoHistory() = default;

void OdDbUndoHistory::startRecord(const OdString& name, bool mark) {
  // The record before is complete: what was set between commands and back
  // (a prompt's number format) leaves nothing in it.
  if (!m_records.empty())
    m_records.back()->log.forgetUnchangedHeader(m_database.header);
  auto record = std::make_unique<Record>();
  if (!name.isEmpty()) {
    const Record* before = m_records.empty() ? nullptr : m_records.back().get();
    if (before && before->name && *before->name == name) {
      record->name = before->name;
    } else {
      record->name = &*m_names.insert(name).first;
    }
  }
  record->mark = mark;
  m_records.push_back(std::move(record));
}

OdString OdDbUndoHistory::recordName(int index) const {
  if (index < 0 || index >= numRecords() || !m_records[index]->name)
    return OdString();
  return *m_records[index]->name;
}

bool OdDbUndoHistory::isMark(int index) const {
  return index >= 0 && index < numRecords() && m_records[index]->mark;
}

bool OdDbUndoHistory::isEmpty(int index) const {
  return index < 0 || index >= numRecords() || m_records[index]->log.isEmpty();
}

bool OdDbUndoHistory::changesDrawing(int index) const {
  return index >= 0 && index < numRecords() && m_records[index]->log.changesDrawing(m_database.header);
}

size_t OdDbUndoHistory::imageBytes(int index) const {
  return index < 0 || index >= numRecords() ? 0 : m_records[index]->log.imageBytes();
}

size_t OdDbUndoHistory::headerValues(int index) const {
  return index < 0 || index >= numRecords() ? 0 : m_records[index]->log.headerValues();
}

int OdDbUndoHistory::numMarks() const {
  int marks = 0;
  for (const auto& record : m_records)
    marks += record->mark ? 1 : 0;
  return marks;
}

void OdDbUndoHistory::undo() {
  if (m_records.empty() || m_database.numTransactions() > 0)
    return;
  const int newest = numRecords() - 1;
  Record& record = *m_records[newest];
  OdDbRedoImage after = record.log.capture(m_database);
  record.log.undo(m_database);
  if (m_groupDepth > 0 && newest == m_groupStart) {
    // The open group keeps its record for what comes next.
    record.log = OdDbUndoLog();
    return;
  }
  m_database.redoSteps.push_back({recordName(newest), record.mark, std::move(record.log), std::move(after)});
  m_records.pop_back();
  if (m_blockStart > numRecords())
    m_blockStart = numRecords();
}

void OdDbUndoHistory::undoBack() {
  while (!m_records.empty()) {
    const bool mark = m_records.back()->mark;
    const int before = numRecords();
    undo();
    if (mark || numRecords() == before)
      return;
  }
}

void OdDbUndoHistory::discardNewest() {
  if (m_records.empty() || m_groupDepth > 0 || m_records.back()->mark)
    return;
  m_records.pop_back();
  if (m_blockStart > numRecords())
    m_blockStart = numRecords();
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
  m_groupStart = numRecords();
  startRecord(name);
}

void OdDbUndoHistory::endGroup() {
  if (m_groupDepth == 0 || --m_groupDepth > 0)
    return;
  endBlock();
  joinFrom(m_groupStart);
  // A command that set a variable for a while and back keeps nothing of it.
  if (m_groupStart >= 0 && m_groupStart < numRecords())
    m_records[m_groupStart]->log.forgetUnchangedHeader(m_database.header);
  m_groupStart = -1;
}

OdDbUndoLog* OdDbUndoHistory::currentLog() {
  if (m_disabled || m_records.empty())
    return nullptr;
  return &m_records.back()->log;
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
    std::unique_ptr<Record> later = std::move(m_records.back());
    m_records.pop_back();
    later->log.mergeInto(m_records.back()->log);
  }
}
