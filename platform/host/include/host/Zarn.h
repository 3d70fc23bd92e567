#pragma once
// Running the host in-process, as tests do: a session makes the system
// object ready (profile, saved variables), opens a document, and takes the
// input that a test queues; commands then run as they would in `zarn`.
// Modal dialogs, pop-up menus, message boxes and the host's pickers take
// their lines from the same input (mfc/ScriptLines.h).
//
//   ZarnSession session;
//   zarnEditorInput().queue(L"SETVAR PICKADD 0");
//   zarnRunScript();
//   EXPECT_NE(zarnCommandLine().text().find(L"..."), std::wstring::npos);
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/EditorInput.h>

struct ZarnSessionOptions {
    // False runs the host without a document manager (kvDocManagerPtr() is null).
    bool documents = true;
    const wchar_t* documentName = L"Drawing1.dwg";
};

class ZarnSession {
public:
    // Starts from a clean host: empty input, transcript and prompt log,
    // session values at their defaults, no hooks or services.
    explicit ZarnSession(const ZarnSessionOptions& options = {});
    // Closes the documents and forgets the session.
    ~ZarnSession();
    ZarnSession(const ZarnSession&) = delete;
    ZarnSession& operator=(const ZarnSession&) = delete;
};

// For a process that ends with its session, as zarn does: the solids'
// kernel shapes freed from now on go with the process, not one by one
// (drawing/ModelerExit.h).
void zarnLeaveSolidsToExit();
