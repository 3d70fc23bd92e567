#pragma once
// Redo: putting back what undo took back (drawing/DbUndoHistory.h).
//
// Each record undo takes back is kept, newest last, until a change is
// recorded for undo again. Redo puts the newest back as a new undo record:
// the objects it added return to their records (with their ids, and the
// database's reactors hear objectReAppended), the objects it changed and
// the header become as they were just before the undo.
class OdDbDatabase;

bool oddbHasRedo(const OdDbDatabase* database);
// False when there is nothing to put back or a transaction runs.
bool oddbRedo(OdDbDatabase* database);
