#pragma once
// The host's UNDO and U: they take back the undo steps of the current
// drawing (drawing/DbUndoHistory.h), each command the host ran being one.
#include <host/HostCommands.h>

#include <string>
#include <vector>

namespace zarn::host {

void appendUndoCommands(std::vector<HostCommand>& commands);

// Whether the command takes undo steps back (or puts them back: each step
// REDO puts back stays a step of its own) rather than being one.
bool isUndoCommand(const std::wstring& name);

// Whether the last UNDO or U took back a step that changed the drawing
// (one of LIST's steps alone leaves it unchanged).
bool undoTookBackChanges();

}  // namespace zarn::host
