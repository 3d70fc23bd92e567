#pragma once
// The host's own commands (SETVAR, GETVAR, QUIT, and the drawing commands
// LINE, CIRCLE, ARC, PLINE, POINT, ERASE, LIST, the file commands OPEN,
// SAVE, SAVEAS, QSAVE, UNDO and U, and ZOOM). The commands that modules
// register on the command stack are looked up before these.
#include <vector>

struct HostCommand {
    const wchar_t* name;
    void (*run)();
    // The module whose work the command does; null for the host's own.
    const wchar_t* module = nullptr;
};

const std::vector<HostCommand>& zarnHostCommands();
// The command of that name (case ignored), or null.
const HostCommand* zarnFindHostCommand(const wchar_t* name);
