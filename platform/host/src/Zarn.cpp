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

#include <drawing/ModelerExit.h>
#include <drawing/ModelerMessages.h>

#include <mfc/ScriptLines.h>

#include <win32/Format.h>

namespace {

// A message box on the command line: its caption where it says more than
// the program's name, its text as the caller gave it, and the answer.
void showAnsweredBox(const ZarnShownBox& box)
{
    std::wstring text;
    for (wchar_t c : box.text) {
        if (c != L'\r')
            text += c;
    }
    while (!text.empty() && text.back() == L'\n')
        text.pop_back();
    const std::wstring& caption = box.caption;
    const bool captionSaysSomething =
        !caption.empty() && caption != CJwSystem::instance()->productInfo().productTitle();
    const std::wstring shown = captionSaysSomething
                                   ? zarnFormat(ZarnHostText{41160, L"Message box \"%s\": %s"}, caption.c_str(), text.c_str())
                                   : zarnFormat(ZarnHostText{41161, L"Message box: %s"}, text.c_str());
    kvutPrintf(L"\n%s%s", shown.c_str(), zarnFormat(ZarnHostText{41162, L" [%s]"}, box.answer.c_str()).c_str());
}

// Dialogs, menus, message boxes and pickers take their lines from the
// editor's input, and tell what they could not use on the command line. A
// dialog the input ran out in is cancelled as a prompt is, and fails the
// run: lines meant for it never came, or it took none of them. A message
// box shows there with the answer it took.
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
        showAnsweredBox,
    });
}

// Why the modeler's checks refuse a profile, when its caller asks them to say.
void tellModelerMessage(const wchar_t* message)
{
    kvutPrintf(L"%s", message);
}

void forgetSession()
{
    zarnSetModelerMessageOutput(nullptr);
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
    zarnSetModelerMessageOutput(tellModelerMessage);
}

ZarnSession::~ZarnSession()
{
    CJwSystem* system = CJwSystem::instance();
    system->endSession();
    system->uninitialize();
    forgetSession();
}

void zarnLeaveSolidsToExit()
{
    oddbLeaveModelerShapesToExit();
}
