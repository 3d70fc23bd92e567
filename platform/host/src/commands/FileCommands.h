#pragma once
// The host's file commands: OPEN, SAVE, SAVEAS and QSAVE. Names are asked
// on the command line (zarn has no dialogs); a name without the extension
// of a drawing (".dwg", ".dxf", ".dwt") gets ".dwg". Saving keeps the file
// it replaces as NAME.bak.
#include <host/HostCommands.h>

#include <drawing/OdString.h>

class KvApDocument;

#include <string>
#include <vector>

namespace zarn::host {

void appendFileCommands(std::vector<HostCommand>& commands);

// The typed name without surrounding spaces and quotes, with ".dwg" added
// when it has no drawing extension.
std::wstring drawingFileName(const std::wstring& typed);

// The drawing a command last wrote and its undo records then, numbered by
// saves: what changed before the write within that command (an editor
// reactor tidying the drawing as the save begins) is in the file, and the
// command leaves the drawing saved.
struct SavedDrawingMark {
    const void* database = nullptr;
    int undoRecords = 0;
    unsigned saves = 0;
};
const SavedDrawingMark& lastSavedDrawing();

// The drawing of that file is being closed by the user (OPEN of another,
// QUIT): the plot service publishes it when its settings ask for that.
void drawingClosing(const OdString& fileName);

// Whether the document may close with what it holds: at a terminal the
// user is asked whether to save its unsaved changes first (Yes saves, No
// drops them, Cancel keeps the document, as does a save that failed); a
// script or a pipe goes on.
bool mayCloseDocument(KvApDocument* document);

// OPEN: the drawing named takes the current one's place; its unsaved
// changes are asked about (mayCloseDocument) and said to be dropped.
void openCommand();
// SAVE and SAVEAS: the name asked with the drawing's as default.
void saveAsCommand();
// The drawing's own name; asked as SAVEAS asks for a drawing without one.
void quickSaveCommand();

}  // namespace zarn::host
