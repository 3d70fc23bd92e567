// OdDbDatabase's undo calls, on its undo history.
#include <drawing/DbDatabase.h>

#include "DatabaseImpl.h"

void OdDbDatabase::startUndoRecord(const OdString& name) {
  m_impl->undoHistory().startRecord(name);
}

// The flag picks the half of the pair: true begins a block and false ends it, so a caller has to
// make both calls.
void OdDbDatabase::blockUndoRecording(bool begin) {
  if (begin)
    m_impl->undoHistory().beginBlock();
  else
    m_impl->undoHistory().endBlock();
}

bool OdDbDatabase::isUndoBlockStarted() const {
  return m_impl->undoHistory().isBlockStarted();
}

bool OdDbDatabase::hasUndo() const {
  return m_impl->undoHistory().numRecords() > 0;
}

void OdDbDatabase::undo() {
  m_impl->undoHistory().undo();
}

// A mark is itself a record, started with an empty name and the second argument true, through the
// same call that startUndoRecord uses.
void OdDbDatabase::setUndoMark() {
  m_impl->undoHistory().startRecord(OdString(), true);
}

bool OdDbDatabase::hasUndoMark() const {
  return m_impl->undoHistory().hasMark();
}

void OdDbDatabase::undoBack() {
  m_impl->undoHistory().undoBack();
}

void OdDbDatabase::disableUndoRecording(bool disable) {
  m_impl->undoHistory().setDisabled(disable);
}

OdDbUndoHistory& OdDbDatabase::undoHistory() const {
  return m_impl->undoHistory();
}
