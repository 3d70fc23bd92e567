// Undo grouping of a command on the working database: one block for the
// command, one record per step that undoBack can take back.
#include <spacekit/RxCommand.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>

#include <drawing/DbHostAppServices.h>

namespace {

OdDbDatabase* workingDatabase() { return oddbHostApplicationServices()->workingDatabase(); }

}  // namespace

void RxCommand::setUndoBegin(const wchar_t* name) {
  OdDbDatabase* db = workingDatabase();
  if (!db) return;
  if (db->isUndoBlockStarted()) db->blockUndoRecording(false);
  db->blockUndoRecording(true);
  if (name) {
    db->startUndoRecord(name);
  } else {
    CString globalName = regGlobalName();
    globalName.MakeUpper();
    db->startUndoRecord(OdString(globalName.GetString()));
  }
}

void RxCommand::setUndoMark() {
  if (OdDbDatabase* db = workingDatabase()) db->startUndoRecord();
  ++m_undoMarks;
}

void RxCommand::undoBack() {
  if (m_undoMarks == 0) {
    kvutPrintf(L"%s", ResText(6417, L"\n命令已全部放弃。").load());
    return;
  }
  if (OdDbDatabase* db = workingDatabase()) db->undo();
  --m_undoMarks;
}

void RxCommand::setUndoEnd() {
  OdDbDatabase* db = workingDatabase();
  if (db && db->isUndoBlockStarted()) db->blockUndoRecording(false);
}
