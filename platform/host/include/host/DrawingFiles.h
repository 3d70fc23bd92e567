#pragma once
// Drawing files in the host: the OPEN, SAVE, SAVEAS and QSAVE commands
// and opening a drawing when zarn starts.
#include <string>

class KvApDocument;
class OdDbDatabase;
class OdString;

// Writes the drawing to the file as a save does: the update time
// ($TDUPDATE) becomes the moment of the save, so that other programs see
// when the drawing was last saved. A write that fails leaves the time it
// had and throws the library's OdError.
void zarnWriteSavedDrawing(OdDbDatabase* database, const OdString& fileName);

// Reads the drawing and puts it in the place of the current document's: a
// new document for it becomes current and the old one closes. On failure
// the current document stays as it was and error (when given) holds the
// reason, naming the file. False without a document manager.
bool zarnOpenDrawing(const std::wstring& fileName, std::wstring* error = nullptr);

// Says that the document's unsaved changes are dropped: "NAME has unsaved
// changes: discarded." (a drawing read or saved named by its full path).
void zarnTellDiscardedChanges(const KvApDocument& document);
