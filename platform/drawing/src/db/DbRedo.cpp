#include <drawing/DbRedo.h>

#include "DatabaseImpl.h"

bool oddbHasRedo(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl && !impl->redoSteps.empty();
}

bool oddbRedo(OdDbDatabase* database) {
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (!impl || impl->redoSteps.empty() || impl->numTransactions() > 0)
    return false;
  OdDbDatabaseImpl::RedoStep step = std::move(impl->redoSteps.back());
  impl->redoSteps.pop_back();
  impl->redoing = true;
  OdDbUndoLog::redo(*impl, step.after);
  OdDbUndoHistory& history = impl->undoHistory();
  history.startRecord(step.name, step.mark);
  // Undoing the redo takes the same record back again.
  if (OdDbUndoLog* log = history.currentLog())
    *log = std::move(step.log);
  impl->redoing = false;
  return true;
}
