#include <host/Zarn.h>

#include "EditorState.h"
#include "EditorTexts.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Jig.h>
#include <host/LispFunctions.h>
#include <host/LispSymbols.h>
#include <host/System.h>
#include <host/TextScreen.h>
#include <host/ui/NavDialog.h>

#include <mfc/ScriptLines.h>

#include <win32/Format.h>

namespace {

// Dialogs, menus, message boxes and pickers take their lines from the
// editor's input, and tell what they could not use on the command line. A
// dialog the input ran out in is cancelled as a prompt is, and fails the
// run: lines meant for it never came, or it took none of them.
void answerWindowsFromInput()
{
    zarnSetScriptLineSource(ZarnScriptLineSource{
        [] { return zarnEditorInput().peekLine(); },
        [] { zarnEditorInput().takeLine(); },
        [](const std::wstring& message) { kvutPrintf(L"\n%s", message.c_str()); },
        [](int skipped) {
            kvutPrintf(L"\n%s", zarn::host::editortext::kCancelled.c_str());
            if (skipped == 0)
                zarnNoteRunFailure(ZarnHostText{41086, L"the input ran out in a dialog"}.c_str());
            else
                zarnNoteRunFailure(zarnFormat(skipped == 1
                                                  ? ZarnHostText{41087, L"the input ran out in a dialog that skipped %d line"}
                                                  : ZarnHostText{41088, L"the input ran out in a dialog that skipped %d lines"},
                                              skipped));
        },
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
