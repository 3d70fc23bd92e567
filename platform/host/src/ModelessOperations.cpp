/*
 * Wraps named operations in undo groups of the current document's database and counts their starts
 * and ends by name. A start opens a group if there is a database, and an end closes one only while
 * a start of the same name is still open.
 */
#include <host/ModelessOperations.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/StatusCodes.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbUndoHistory.h>

#include <map>

namespace {

struct OperationCounts {
  int starts = 0;
  int ends = 0;
  // Starts whose undo group is still open.
  int open = 0;
};

std::map<std::wstring, OperationCounts>& operations() {
  static std::map<std::wstring, OperationCounts> counts;
  return counts;
}

OdDbDatabase* currentDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

}  // namespace

int kvedSendModelessOperationStart(const wchar_t* operation) {
  if (!operation) return RTERROR;
  OperationCounts& counts = operations()[operation];
  ++counts.starts;
  if (OdDbDatabase* database = currentDatabase()) {
    database->undoHistory().beginGroup(operation);
    ++counts.open;
  }
  return RTNORM;
}

int kvedSendModelessOperationEnded(const wchar_t* operation) {
  if (!operation) return RTERROR;
  OperationCounts& counts = operations()[operation];
  ++counts.ends;
  // An end without an open start is counted but must not reach endGroup, where it could close a
  // group begun by another operation. Start, end, end leaves starts 1, ends 2 and open 0.
  if (counts.open > 0) {
    --counts.open;
    if (OdDbDatabase* database = currentDatabase()) database->undoHistory().endGroup();
  }
  return RTNORM;
}

int zarnModelessOperationStarts(const std::wstring& operation) {
  // Searching with find keeps a query for an unknown name from adding an entry.
  auto found = operations().find(operation);
  return found == operations().end() ? 0 : found->second.starts;
}

int zarnModelessOperationEnds(const std::wstring& operation) {
  auto found = operations().find(operation);
  return found == operations().end() ? 0 : found->second.ends;
}

void zarnClearModelessOperations() { operations().clear(); }

int kvdbFail(const wchar_t* text) {
  if (!text) return RTERROR;
  // Passing the text as an argument prints percent signs in it as they stand.
  kvutPrintf(L"%s", text);
  return RTNORM;
}
