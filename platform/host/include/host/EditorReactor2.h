#pragma once
// The editor's notifications of commands and LISP expressions, heard by
// reactors derived from OdEditorReactor2 (added to odedEditor() as any
// editor reactor). Commands are named by their global names, upper case.
#include <host/EditorReactor.h>

class OdDbDatabase;

class OdEditorReactor2 : public OdEditorReactor {
public:
    // A typed name that is no command.
    virtual void unknownCommand(const wchar_t* name) {}
    virtual void commandWillStart(const wchar_t* name) {}
    virtual void commandEnded(const wchar_t* name) {}
    // A prompt of the command was cancelled.
    virtual void commandCancelled(const wchar_t* name) {}
    // An error left the command.
    virtual void commandFailed(const wchar_t* name) {}
    // A LISP expression starts: its first line.
    virtual void lispWillStart(const wchar_t* firstLine) {}
    virtual void lispEnded() {}
    virtual void lispCancelled() {}
    // OPEN reads a drawing: before, and once it was read (null when it
    // could not be), before a document is made for it.
    virtual void beginDwgOpen(const wchar_t* fileName) {}
    virtual void endDwgOpen(const wchar_t* fileName, OdDbDatabase* database) {}
};

enum class ZarnEditorNotice {
    kUnknownCommand,
    kCommandWillStart,
    kCommandEnded,
    kCommandCancelled,
    kCommandFailed,
    kLispWillStart,
    kLispEnded,
    kLispCancelled,
};

// Tells every OdEditorReactor2 of the editor (none while it runs without
// one); text is the command's name or the expression's first line.
void zarnFireEditorNotice(ZarnEditorNotice notice, const wchar_t* text = nullptr);

// beginDwgOpen (end false) or endDwgOpen to every OdEditorReactor2.
void zarnFireDwgOpen(bool end, const wchar_t* fileName, OdDbDatabase* database = nullptr);

