#include <host/CommandProcessor.h>

#include "CommandState.h"
#include "EditorTexts.h"
#include "TextUtil.h"
#include "cmdstack/CommandDispatch.h"

#include <host/CommandContext.h>
#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/EditorInput.h>
#include <host/LispControl.h>
#include <host/LispFunctions.h>

#include <drawing/ResBuf.h>

#include <win32/Format.h>

namespace {

constexpr ZarnHostText kCommandPrompt = {46100, L"\nCommand: "};

bool g_quitRequested = false;
bool g_scriptFileRunning = false;

std::wstring g_lastCommand;
std::vector<std::wstring> g_runFailures;

// Text sent to documents to run after the running command, in order.
std::vector<std::pair<const KvApDocument*, std::wstring>> g_sentText;

// The current document's sent text goes before the rest of the input.
void feedSentText()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* current = manager ? manager->curDocument() : nullptr;
    std::wstring text;
    for (auto sent = g_sentText.begin(); sent != g_sentText.end();) {
        if (manager && !manager->contains(sent->first)) {
            sent = g_sentText.erase(sent);
        } else if (sent->first == current) {
            text += sent->second;
            sent = g_sentText.erase(sent);
        } else {
            ++sent;
        }
    }
    if (!text.empty())
        zarnEditorInput().queueNext(text.c_str());
}

}  // namespace

int zarnSendStringToExecute(KvApDocument* document, const wchar_t* text)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager || !manager->contains(document))
        return eInvalidInput;
    g_sentText.emplace_back(document, text ? text : L"");
    if (zarn::host::runningCommandCount() == 0 && !zarn::host::lispActiveFlags())
        feedSentText();
    return 0;
}

namespace zarn::host {

int commandActiveFlags()
{
    const int depth = runningCommandCount();
    const bool byProgram = depth > 0 && kvedCurrentCommandContext()->isCalledByProgram();
    return (depth > 0 ? 1 : 0) | (depth > 1 ? 2 : 0) | (g_scriptFileRunning ? 4 : 0) | lispActiveFlags()
        | (byProgram ? 0x40 : 0);
}

}  // namespace zarn::host

bool zarnRunCommand(const wchar_t* name)
{
    const std::wstring typed = name ? name : L"";
    zarnCommandLine().writePrompt(kCommandPrompt.c_str());
    zarnCommandLine().writeAnswer(typed);
    return zarn::host::runTypedCommand(typed);
}

namespace {

std::vector<std::wstring>& pendingMacros()
{
    static std::vector<std::wstring> macros;
    return macros;
}

// The macros waiting go in front of the input, the first one first.
void takePendingMacros()
{
    std::vector<std::wstring>& macros = pendingMacros();
    for (auto macro = macros.rbegin(); macro != macros.rend(); ++macro)
        zarnEditorInput().queueFront(*macro);
    macros.clear();
}

}  // namespace

int kvedMenuMacro(const wchar_t* macro, bool /*echo*/)
{
    if (!macro || !*macro)
        return RTERROR;
    pendingMacros().push_back(macro);
    return RTNORM;
}

namespace {

// The end of typing at a terminal (Ctrl-D, or Ctrl-C twice) quits as QUIT
// does, asking first about unsaved changes; true when the answer (Cancel,
// or Ctrl-C at the question) keeps the session. The end of the input at
// the question itself ends it.
bool endOfTypingKeepsSession()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!zarnEditorInput().sourceEchoes() || !zarnEditorInput().hasLineSource() || g_scriptFileRunning || !document ||
        !document->hasUnsavedChanges())
        return false;
    zarnCommandLine().writeAnswer(L"QUIT");
    zarn::host::runTypedCommand(L"QUIT");
    if (g_quitRequested)
        return false;
    const std::vector<ZarnPromptRecord>& prompts = zarnPromptLog();
    const bool inputEnded = !prompts.empty() && prompts.back().status == RTCAN;
    return zarnEditorInput().takeInterrupted() || !inputEnded;
}

}  // namespace

void zarnRunScript()
{
    bool prompted = false;
    int interruptsAtCommand = 0;
    while (!g_quitRequested) {
        if (!prompted)
            zarnCommandLine().writePrompt(kCommandPrompt.c_str());
        prompted = false;
        takePendingMacros();
        zarnEditorInput().setReadingCommand(true);
        std::optional<std::wstring> typed = zarnEditorInput().nextAnswer(false);
        zarnEditorInput().setReadingCommand(false);
        // A LISP call takes the rest of its line, spaces and all.
        if (typed && zarn::host::isLispLine(*typed) && zarnEditorInput().peekAnswerOnLine()) {
            if (const std::optional<std::wstring> rest = zarnEditorInput().nextAnswer(true))
                *typed += L" " + *rest;
        }
        if (!typed) {
            // Ctrl-C at "Command: " cancels nothing; a second one in a row ends.
            if (zarnEditorInput().takeInterrupted() && ++interruptsAtCommand <= 1) {
                zarnCommandLine().writeAnswer(zarn::host::editortext::kCancelled.c_str());
                continue;
            }
            if (!endOfTypingKeepsSession())
                return;
            interruptsAtCommand = 0;
            continue;
        }
        interruptsAtCommand = 0;
        // Enter typed at "Command: " repeats the last command; before any,
        // in a script's lines (where empty lines part its sections) and
        // right after a line that could not be read (which may have been
        // the command the Enter was meant for), the prompt stays as it is.
        if (zarn::host::trim(*typed).empty()) {
            if (g_lastCommand.empty() || !zarnEditorInput().lastAnswerFromSource() ||
                zarnEditorInput().lastAnswerAfterSkippedLine()) {
                prompted = true;
                continue;
            }
            zarnCommandLine().writeAnswer(L"");
            zarnCommandLine().write(L"\n" + g_lastCommand);
            zarnCommandLine().writeAnswer(L"");
            zarn::host::runTypedCommand(g_lastCommand);
            continue;
        }
        zarnCommandLine().writeAnswer(*typed);
        // A script file's lines run as typed: the script bit tells commands
        // that a script runs, and they read no further hidden input.
        if (zarn::host::runTypedCommand(*typed))
            g_lastCommand = zarn::host::trim(*typed);
        else
            zarnNoteRunFailure(zarnFormat(ZarnHostText{41083, L"unknown command \"%s\""},
                                          zarn::host::toUpper(zarn::host::trim(*typed)).c_str()));
        feedSentText();
    }
}

void zarnRunScriptFile(std::vector<std::wstring> lines)
{
    for (std::wstring& line : lines)
        zarnEditorInput().queueLine(std::move(line));
    lines = std::vector<std::wstring>();
    g_scriptFileRunning = true;
    zarnRunScript();
    g_scriptFileRunning = false;
}

bool zarnScriptFileRunning()
{
    return g_scriptFileRunning;
}

void zarnRequestQuit()
{
    g_quitRequested = true;
}

bool zarnQuitRequested()
{
    return g_quitRequested;
}

void zarnClearQuit()
{
    g_sentText.clear();
    g_quitRequested = false;
    g_lastCommand.clear();
    g_runFailures.clear();
}

void zarnNoteRunFailure(const std::wstring& reason, bool withLine)
{
    g_runFailures.push_back(withLine ? reason + zarnEditorInput().lineText() : reason);
}

void zarnNoteInputRanOutAt(const std::wstring& prompt)
{
    if (!zarnEditorInput().takeRanOut())
        return;
    // The prompt as the command line showed it, without its ": ".
    std::wstring shown = zarn::host::promptLineForm(zarn::host::trim(prompt));
    shown = zarn::host::trim(shown.size() >= 2 ? shown.substr(0, shown.size() - 2) : shown);
    zarnNoteRunFailure(shown.empty() ? std::wstring(ZarnHostText{41084, L"the input ran out at a prompt"})
                                     : zarnFormat(ZarnHostText{41085, L"the input ran out at the prompt \"%s\""},
                                                  shown.c_str()));
}

const std::vector<std::wstring>& zarnRunFailures()
{
    return g_runFailures;
}
