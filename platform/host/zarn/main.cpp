// zarn: the host stand-in as a console program. It opens a drawing (a new
// one, or the file --open names), loads the modules, runs the commands of a
// script (or of standard input) and unloads the modules again; everything
// the command line shows goes to standard output. It exits 0 when every
// line ran, 1 when a command was unknown, a file could not be written or
// the input ran out inside a command or a dialog, or a module did not load.
#include "Arguments.h"
#include "ModelerAllocator.h"
#include "ScriptInput.h"
#include "StartModules.h"
#include "TerminalInput.h"

#include <host/Host.h>
#include <host/HostText.h>
#include <host/PlotDeskServices.h>

#include <drawing/DbDatabase.h>

#include <mfc/Headless.h>
#include <mfc/WinUser.h>

#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/Module.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

void interruptHandler(int)
{
    zarnInterrupt();
}

void blockInterrupts(bool block)
{
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    pthread_sigmask(block ? SIG_BLOCK : SIG_UNBLOCK, &interrupts, nullptr);
}

// Ctrl-C cancels the prompt waiting instead of ending the program. Every
// thread keeps it blocked (this runs before any starts) but the main one
// while it waits for a line of standard input (ScriptInput.h) or runs a
// script file, whose next prompt then sees it.
void catchInterrupts()
{
    struct sigaction action {};
    action.sa_handler = interruptHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    blockInterrupts(true);
}

// A signal that ends the program first hands on what the command line
// holds. The stream is flushed only when no other thread holds it; the
// signal then ends the program as it would have.
void endOnSignal(int number)
{
    zarn::restoreTerminal();
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    raise(number);
}

void keepTranscriptWhenStopped()
{
    struct sigaction action {};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    // The default comes back at once: the signal raised again ends the program.
    action.sa_flags = SA_RESETHAND;
    for (int number : {SIGTERM, SIGHUP}) {
        // A signal the starter ignores (nohup) stays ignored.
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

std::wstring windowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Whether standard output and standard error go to one place (a terminal,
// a file): there a line on one breaks a line on the other.
bool sameOutput()
{
    struct stat out {}, err {};
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0)
        return false;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

// A progress dialog (the plot's) as a person would follow it: its caption,
// the texts it shows and the bar's position, a line on standard error at
// each tenth.
void mirrorProgress(HWND bar, int position, int low, int high)
{
    static HWND lastBar = nullptr;
    static int lastTenth = -1;
    if (high <= low)
        return;
    const int tenth = (position - low) * 10 / (high - low);
    if (bar == lastBar && tenth == lastTenth)
        return;
    lastBar = bar;
    lastTenth = tenth;
    // Where both outputs meet, the progress starts a line of its own.
    if (sameOutput())
        zarnCommandLine().endShownLine();
    zarnCommandLine().flushEcho();
    const HWND dialog = GetParent(bar);
    std::wstring line = windowText(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        const std::wstring text = windowText(child);
        if (_wcsicmp(kind, L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) && !text.empty())
            line += L": " + text;
    }
    std::fprintf(stderr, "zarn: %s %d%%\n", zarnToUtf8(line).c_str(), tenth * 10);
}


// Standard input, line by line; a line that is no UTF-8 is told and skipped.
bool nextStandardInputLine(std::wstring& line)
{
    static int number = 0;
    for (;;) {
        switch (zarn::readStandardInputLine(line)) {
        case zarn::StandardInputLine::kLine:
            ++number;
            return true;
        case zarn::StandardInputLine::kNotUtf8: {
            ++number;
            const std::wstring reason = zarnFormat(ZarnHostText{41089, L"input line %d is not valid UTF-8"}, number);
            zarnCommandLine().flushEcho();
            // Told on a line of its own where both outputs meet, and the
            // prompt waiting is shown again after it.
            const bool breaksPrompt = sameOutput() && zarnCommandLine().echoMidLine();
            const std::wstring told = zarnFormat(ZarnHostText{41090, L"zarn: %s: skipped."}, reason.c_str());
            std::fprintf(stderr, "%s%s\n", breaksPrompt ? "\n" : "", zarnToUtf8(told).c_str());
            if (breaksPrompt)
                zarnCommandLine().echoPromptAgain();
            zarnNoteRunFailure(reason, false);
            zarnEditorInput().noteSkippedLine();
            continue;
        }
        case zarn::StandardInputLine::kTypedEnd:
            // Ctrl-D at a terminal: at "Command: " the end of typing, at
            // any other prompt (or in a dialog) a cancel, as Ctrl-C is.
            if (!zarnEditorInput().readingCommand())
                zarnInterrupt();
            return false;
        case zarn::StandardInputLine::kInterrupted:
        case zarn::StandardInputLine::kEnd:
            return false;
        }
    }
}

void tellDiscardedChanges()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    for (int i = 0; manager && i < manager->documentCount(); ++i) {
        const KvApDocument* document = manager->documentAt(i);
        if (document->hasUnsavedChanges())
            zarnTellDiscardedChanges(*document);
    }
}

int exitStatus()
{
    const std::vector<std::wstring>& failures = zarnRunFailures();
    if (failures.empty())
        return 0;
    const std::wstring line =
        failures.size() > 1
            ? zarnFormat(ZarnHostText{41081, L"zarn: exit status 1: %s and %d more."}, failures.front().c_str(),
                         static_cast<int>(failures.size() - 1))
            : zarnFormat(ZarnHostText{41080, L"zarn: exit status 1: %s."}, failures.front().c_str());
    std::fprintf(stderr, "%s\n", zarnToUtf8(line).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    zarn::Arguments arguments;
    std::string error;
    if (!zarn::parseArguments(argc, argv, arguments, error)) {
        std::fprintf(stderr, "zarn: %s\n%s", error.c_str(), zarn::usageText().c_str());
        return 2;
    }
    if (arguments.help) {
        std::fputs(zarn::usageText().c_str(), stdout);
        return 0;
    }

    std::vector<std::wstring> script;
    std::vector<int> badLines;
    if (arguments.scriptPath && !zarn::readScriptFile(*arguments.scriptPath, script, &badLines)) {
        const std::wstring told = zarnFormat(ZarnHostText{41100, L"zarn: cannot read the script file \"%s\"."},
                                             zarnFromUtf8(*arguments.scriptPath).c_str());
        std::fprintf(stderr, "%s\n", zarnToUtf8(told).c_str());
        return 1;
    }
    if (!badLines.empty()) {
        for (int line : badLines)
            std::fprintf(stderr, "%s\n",
                         zarnToUtf8(zarnFormat(ZarnHostText{41101, L"zarn: line %d of \"%s\" is not valid UTF-8."}, line,
                                               zarnFromUtf8(*arguments.scriptPath).c_str()))
                             .c_str());
        return 1;
    }

    // A terminal shows each line as it is written. A pipe or a file takes
    // the command line in one write a command (each write is a system call,
    // which costs a command more than its lines do): echoed text is handed on
    // as a command ends, before a line is waited for, before zarn writes to
    // standard error and when it is stopped (keepTranscriptWhenStopped).
    if (isatty(STDOUT_FILENO))
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    else
        std::setvbuf(stdout, nullptr, _IOFBF, 64 * 1024);
    catchInterrupts();
    // A write past the user's file size limit fails with EFBIG, as a write
    // fails on Windows, so the writer tells the file too large and removes
    // its partial file; by default the signal would end the run there.
    signal(SIGXFSZ, SIG_IGN);
    keepTranscriptWhenStopped();
    if (isatty(STDERR_FILENO))
        zarnSetProgressObserver(mirrorProgress);

    zarnAttachLoadedModules();
    zarnCommandLine().setEcho(true);
    // What the run prints goes to standard output; the records tests read
    // in-process are not kept for each command of the script.
    zarnSetKeepRecords(false);
    int status = 0;
    {
        ZarnSession session;
        std::wstring openError;
        if (arguments.drawingPath && !zarnOpenDrawing(zarnFromUtf8(*arguments.drawingPath), &openError)) {
            zarnCommandLine().flushEcho();
            std::fprintf(stderr, "zarn: %s\n", zarnToUtf8(openError).c_str());
            return 1;
        }
        // A first start gives the user the shipped plotter configurations.
        zarnSeedShippedPlotters();
        zarnSeedShippedPlotStyles();
        zarnMakeSupportFolder();
        // The host's own module of common commands comes first.
        HMODULE toolhub = LoadLibraryW(L"toolhub.nrx");
        ZarnModuleLoader modules;
        modules.setVerbose(arguments.verbose);
        zarnSetSessionModuleLoader(&modules);
        // A module that does not load is told as it fails; the script still
        // runs, but the run fails, as it does for a script that cannot be read.
        for (const std::wstring& name : arguments.modules ? *arguments.modules : zarn::buildModules()) {
            if (!modules.load(name.c_str()))
                zarnNoteRunFailure(zarnFormat(ZarnHostText{41111, L"the module \"%s\" was not loaded"}, name.c_str()),
                                   false);
        }

        zarn::prepareSessionMemory();
        // A script file runs as a script; standard input is typed at the keyboard.
        if (arguments.scriptPath) {
            blockInterrupts(false);
            zarnRunScriptFile(std::move(script));
            blockInterrupts(true);
        } else {
            zarnEditorInput().setLineSource(nextStandardInputLine);
            zarnEditorInput().setSourceEchoes(isatty(STDIN_FILENO) != 0);
            // At a terminal zarn reads keys: their escape sequences are keys,
            // never text. The prompt waiting shows again after Ctrl-Z.
            zarn::startTerminalInput([] { zarnCommandLine().echoPromptAgain(); });
            zarnRunScript();
            zarn::endTerminalInput();
        }
        tellDiscardedChanges();
        modules.unloadAll();
        zarnSetSessionModuleLoader(nullptr);
        if (toolhub)
            FreeLibrary(toolhub);
        zarnCommandLine().finish();
        status = exitStatus();
        // Only the drawings' closing is left: the solids' kernel shapes go
        // with the process instead of one by one.
        zarnLeaveSolidsToExit();
    }
    zarnCommandLine().finish();
    return status;
}
