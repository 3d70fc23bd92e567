/*
 * Puts back what undo took away, from a stack whose last element is redone first. Each redone step
 * becomes an undo record again, and withPrevious chains steps into one redo.
 */
#include <drawing/DbRedo.h>

#include "DatabaseImpl.h"

bool oddbHasRedo(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl && !impl->redoSteps.empty();
}

size_t oddbNumRedoSteps(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl ? impl->redoSteps.size() : 0;
}

// With from = 2 and five steps, steps 3 and 4 are flagged, so one redo runs 4, 3, then 2.
void oddbJoinRedoSteps(OdDbDatabase* database, size_t from) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (!impl)
    return;
  // The newest record undo took back lies at `from` and is put back last.
  for (size_t i = from + 1; i < impl->redoSteps.size(); ++i)
    impl->redoSteps[i].withPrevious = true;
}

bool oddbRedo(OdDbDatabase* database) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (!impl || impl->redoSteps.empty() || impl->numTransactions() > 0)
    return false;
  bool more = true;
  while (more && !impl->redoSteps.empty()) {
    // Moved out first, as pop_back destroys the element.
    OdDbDatabaseImpl::RedoStep step = std::move(impl->redoSteps.back());
    impl->redoSteps.pop_back();
    more = step.withPrevious;
    impl->redoing = true;
    OdDbUndoLog::redo(*impl, step.after);
    OdDbUndoHistory& history = impl->undoHistory();
    // The record must exist before the step's log can replace its current log.
    history.startRecord(step.name, step.mark);
    // Undoing the redo takes the same record back again.
    if (OdDbUndoLog* log = history.currentLog())
      *log = std::move(step.log);
    impl->redoing = false;
  }
  return true;
}
