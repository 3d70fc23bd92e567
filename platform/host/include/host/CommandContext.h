#pragma once
// Who started the running command: the user at the command line, or a
// program (a LISP expression, an application calling a command). Commands
// stay at the command line, without dialogs, when a program started them.
//
// Each document has a command context (KvApDocument::commandContext); the
// document context of CJwSystem has one for when no document is open.

class CJwCommandContext {
public:
    bool isCalledByProgram() const { return m_calledByProgram; }
    void setCalledByProgram(bool on) { m_calledByProgram = on; }

private:
    bool m_calledByProgram = false;
};

// The command context of the current document, else the document
// context's own one; never null.
CJwCommandContext* kvedCurrentCommandContext();

// Runs a command as a program would call it: the command context says so
// while it runs, and CMDACTIVE has bit 0x40 (an application's command);
// the current UI context (host/UiContext.h) has programInputPending set
// when the editor's input still holds answers for it. Both are restored
// afterwards. As zarnRunCommand otherwise.
bool zarnRunProgramCommand(const wchar_t* name);
