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
            std::wstring reason = L"the input ran out in a dialog";
            if (skipped > 0)
                reason += L" that skipped " + std::to_wstring(skipped) + (skipped == 1 ? L" line" : L" lines");
            zarnNoteRunFailure(reason);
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
