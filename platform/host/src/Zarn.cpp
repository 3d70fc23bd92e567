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

// Lines typed as they are read (standard input, not a script file): a
// window that opens says so there, since nobody sees it.
bool typedInput()
{
    return zarnEditorInput().hasLineSource() && !zarnScriptFileRunning();
}

// Typed at a terminal, which shows each line as it is typed.
bool typedAtTerminal()
{
    return typedInput() && zarnEditorInput().sourceEchoes();
}

// A message box (or task dialog) waiting for its answer, as the person
// typing reads it before answering: its caption where it says more than
// the program's name, its text, and the lines that answer it.
void showOpenedBox(const ZarnShownBox& box)
{
    if (!typedInput())
        return;
    const std::wstring& caption = box.caption;
    const bool captionSaysSomething =
        !caption.empty() && caption != CJwSystem::instance()->productInfo().productTitle();
    const std::wstring shown =
        captionSaysSomething ? zarnFormat(ZarnHostText{49010, L"Message box \"%s\" opened: %s"}, caption.c_str(),
                                          box.text.c_str())
                             : zarnFormat(ZarnHostText{49011, L"Message box opened: %s"}, box.text.c_str());
    const std::wstring how =
        box.choices.empty()
            ? zarnFormat(ZarnHostText{49013, L"Any line answers %s and is left for what follows."}, box.answer.c_str())
            : zarnFormat(ZarnHostText{49012, L"Answer it with a line: %s (any other line answers %s and is left for what "
                                             L"follows)."},
                         box.choices.c_str(), box.answer.c_str());
    kvutPrintf(L"\n%s\n%s", shown.c_str(), how.c_str());
}

// Dialogs, menus, message boxes and pickers take their lines from the
// editor's input, and tell what they could not use on the command line. A
// dialog the input ran out in is cancelled as a prompt is, and fails the
// run: lines meant for it never came, or it took none of them (an
// interrupt, Ctrl-C or Ctrl-D typed at it, cancels it as at a prompt). A
// line a dialog skipped fails the run too. A message box shows there with
// the answer it took. For typed input each window says as it opens what
// it is and how to answer it; at a terminal a line that breaks no prompt
// starts a line of its own.
void answerWindowsFromInput()
{
    ZarnScriptLineSource source{
        [] {
            if (typedAtTerminal() && !zarnEditorInput().hasQueuedInput())
                zarnCommandLine().endShownLine();
            return zarnEditorInput().peekLine();
        },
        [] {
            const bool shown = zarnEditorInput().readingLineFromSource() && typedAtTerminal();
            zarnEditorInput().takeLine();
            if (shown)
                zarnCommandLine().lineEndShown();
        },
        [](const std::wstring& message) { kvutPrintf(L"\n%s", message.c_str()); },
        [](int skipped) {
            kvutPrintf(L"\n%s", zarn::host::editortext::kCancelled.c_str());
            if (zarnEditorInput().interrupted())
                return;
            if (skipped == 0)
                zarnNoteRunFailure(ZarnHostText{41086, L"the input ran out in a dialog"}.c_str());
            else
                zarnNoteRunFailure(zarnFormat(skipped == 1
                                                  ? ZarnHostText{41087, L"the input ran out in a dialog that skipped %d line"}
                                                  : ZarnHostText{41088, L"the input ran out in a dialog that skipped %d lines"},
                                              skipped));
        },
        showAnsweredBox,
    };
    source.opened = [](const std::wstring& notice) {
        if (typedInput())
            kvutPrintf(L"\n%s", notice.c_str());
    };
    source.openedBox = showOpenedBox;
    source.typedByHand = typedAtTerminal;
    source.skipped = [](const std::wstring& line) {
        zarnNoteRunFailure(zarnFormat(ZarnHostText{49060, L"the dialog line \"%s\" was skipped"}, line.c_str()));
    };
    zarnSetScriptLineSource(std::move(source));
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
