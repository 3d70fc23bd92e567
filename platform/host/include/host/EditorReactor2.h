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
    // A command's start and end: OdEditorReactor's commandWillStart,
    // commandEnded, commandCancelled and commandFailed.
    // A LISP expression starts: its first line.
    virtual void lispWillStart(const wchar_t* firstLine) {}
    virtual void lispEnded() {}
    virtual void lispCancelled() {}
    // OPEN reads a drawing: before, and once it was read (null when it
    // could not be), before a document is made for it.
    virtual void beginDwgOpen(const wchar_t* fileName) {}
    virtual void endDwgOpen(const wchar_t* fileName, OdDbDatabase* database) {}
    // The current layout changes (CTAB, LAYOUT Set): before, with the new
    // and the old layout's names, and after, with the new one's.
    virtual void layoutSwitching(const wchar_t* newLayout, const wchar_t* oldLayout) {}
    virtual void layoutSwitched(const wchar_t* newLayout) {}
};

// The extended editor reactor: the customization mode of the user interface.
class OdEditorReactorEx : public OdEditorReactor2 {
public:
    virtual void customModeBegin() {}
    virtual void customModeEnd() {}
};

enum class ZarnEditorNotice {
    kUnknownCommand,
    kLispWillStart,
    kLispEnded,
    kLispCancelled,
};

// Tells every OdEditorReactor2 of the editor (none while it runs without
// one); text is the command's name or the expression's first line.
void zarnFireEditorNotice(ZarnEditorNotice notice, const wchar_t* text = nullptr);

// beginDwgOpen (end false) or endDwgOpen to every OdEditorReactor2.
void zarnFireDwgOpen(bool end, const wchar_t* fileName, OdDbDatabase* database = nullptr);

// layoutSwitching (switched false) or layoutSwitched to every OdEditorReactor2.
void zarnFireLayoutSwitch(bool switched, const wchar_t* newLayout, const wchar_t* oldLayout);

// The user interface enters (begin) or leaves its customization mode:
// every OdEditorReactorEx is told.
void zarnFireCustomMode(bool begin);

