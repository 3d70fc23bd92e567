#include <host/Zarn.h>

#include "EditorState.h"

#include <host/CommandLine.h>
#include <host/Jig.h>
#include <host/LispFunctions.h>
#include <host/LispSymbols.h>
#include <host/System.h>
#include <host/TextScreen.h>
#include <host/ui/NavDialog.h>

#include <mfc/ScriptLines.h>

namespace {

// Dialogs, menus, message boxes and pickers take their lines from the
// editor's input, and tell what they could not use on the command line.
void answerWindowsFromInput()
{
    zarnSetScriptLineSource(ZarnScriptLineSource{
        [] { return zarnEditorInput().peekLine(); },
        [] { zarnEditorInput().takeLine(); },
        [](const std::wstring& message) { kvutPrintf(L"\n%s", message.c_str()); },
    });
}

void forgetSession()
{
    zarnSetScriptLineSource({});
    zarnClearScriptLines();
    zarnEditorInput().clear();
    zarnClearQuit();
    zarn::host::resetEditorState();
    zarn::host::clearLispSymbols();
    zarn::host::clearLispFunctions();
    zarnClearDragLog();
    zarnClearScreenLog();
    zarnClearLastNavDialog();
}

}  // namespace

ZarnSession::ZarnSession(const ZarnSessionOptions& options)
{
    forgetSession();
    zarnCommandLine().clear();
    CJwSystem* system = CJwSystem::instance();
    system->uninitialize();
    system->initialize();
    system->startSession(options.documents, options.documentName);
    answerWindowsFromInput();
}

ZarnSession::~ZarnSession()
{
    CJwSystem* system = CJwSystem::instance();
    system->endSession();
    system->uninitialize();
    forgetSession();
}
