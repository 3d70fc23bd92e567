#pragma once
// Redo: putting back what undo took back (drawing/DbUndoHistory.h).
//
// Each record undo takes back is kept, newest last, until a change is
// recorded for undo again. Redo puts the newest back as a new undo record:
// the objects it added return to their records (with their ids, and the
// database's reactors hear objectReAppended), the objects it changed and
// the header become as they were just before the undo.
class OdDbDatabase;

#include <cstddef>

bool oddbHasRedo(const OdDbDatabase* database);
// The records kept for redo.
size_t oddbNumRedoSteps(const OdDbDatabase* database);
// Makes the records undo took back since `from` were kept one step for
// redo, as a host's UNDO n is one command: oddbRedo puts them all back.
void oddbJoinRedoSteps(OdDbDatabase* database, size_t from);
// Puts back the newest step (all the records of a joined one), each as a
// record of its own. False when there is nothing to put back or a
// transaction runs.
bool oddbRedo(OdDbDatabase* database);
