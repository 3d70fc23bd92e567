#pragma once
// The UI context of a command: what the host knows of how the running
// command is being fed. Each document has one (KvApDocument::uiContext),
// and the application has one for the time no document is open
// (CJwDocumentContext::uiContext).

#include <host/TransientGraphics.h>

class CJwUiContext {
public:
    // Set while a command started by a program (zarnRunProgramCommand) has
    // the program's further answers waiting in the input: such a command
    // may read one more answer where an interactive one would not ask.
    unsigned char isProgramInputPending() const { return m_programInputPending ? 1 : 0; }
    void setProgramInputPending(bool pending) { m_programInputPending = pending; }

    // The transient graphics of the view the command works in.
    CJwTransientGraphics* transientGraphics() { return &m_transients; }
private:
    bool m_programInputPending = false;
    CJwTransientGraphics m_transients;
};

// The UI context of the current document, else the application's; never
// null.
CJwUiContext* currentCommandUiContext();
