#pragma once
// printdesk's 21 commands in the host's command group "Global", the labels
// the publish dialogs share, and the line of commands whose work comes
// with later parts of the module.
#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

extern const wchar_t* const kPrintdeskCommandGroup;  // "Global"
constexpr int kPrintdeskCommandCount = 21;

// Registers the commands in table order, each with its local name from the
// keyword library (the global name when it has none).
void registerPrintdeskCommands();
// Removes printdesk's own commands; the others of the group stay.
void removePrintdeskCommands();

// The seven sheet detail labels of the publish dialogs, fetched once at
// load (20191 to 20197).
void loadPublishLabels();
const CString& publishLabel(int index);


#pragma GCC visibility pop
