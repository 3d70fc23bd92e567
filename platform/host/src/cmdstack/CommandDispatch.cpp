/*
 * Takes a typed command line from its prefixes to the notices at its end, and keeps the locks that
 * programs hold on documents. A name is looked up, checked against the state of the drawing, and
 * run inside scopes that look after the pick-first set, the undo group and the unsaved-changes
 * mark; then the outcome goes to the reactors. The stack of running commands is the shared state:
 * it tells which command is outermost and which lock a document reports. Program locks sit in a
 * stack of their own for each document, and a running command's lock is reported ahead of them.
 */
#include "CommandDispatch.h"

#include "../TextUtil.h"
#include "../commands/FileCommands.h"
#include "UndoCommands.h"

#include <host/CommandCatalog.h>
#include <host/CommandDispatch.h>
#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/EditorReactor.h>
#include <host/EditorInput.h>
#include <host/EditorReactor2.h>
#include <host/HostCommands.h>
#include <host/HostText.h>
#include <host/Jig.h>
#include <host/LispFunctions.h>
#include <host/SelectionHelper.h>
#include <host/SysVars.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbUndoHistory.h>
#include <drawing/EdCommandStack.h>
#include <drawing/OdError.h>
#include <win32/RegistryStore.h>

#include <atomic>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {
std::atomic<ZarnCommandEndHook> g_dispatchCommandEndHook{nullptr};
}  // namespace

// Gives back the hook that was set before, so that a caller can restore it; null sets none.
ZarnCommandEndHook zarnSetCommandEndHook(ZarnCommandEndHook hook)
{
    return g_dispatchCommandEndHook.exchange(hook);
}

namespace zarn::host {

namespace {

constexpr ZarnHostText kNotTransparent = {46101, L"\n** That command may not be invoked transparently **"};
constexpr ZarnHostText kNotInPaperSpace = {46102, L"\n** Command not allowed in Paper Space **"};
constexpr ZarnHostText kCommandError = {46104, L"\nError: %s"};
constexpr ZarnHostText kCommandFailed = {46105, L"\nError: the command %s failed."};
constexpr ZarnHostText kUnknownCommand = {46106, L"\nUnknown command \"%s\"."};
constexpr ZarnHostText kNotInBlockEditor = {46103, L"\n** Command not allowed in Block Editor **"};

// A name as typed, its prefixes read.
struct TypedName {
    std::wstring name;
    bool global = false;
    bool transparent = false;
    bool builtIn = false;   // "." : the host's own command, whatever modules register
};

// Prefixes may come in any order and may repeat: "'_.LINE" sets all three flags and leaves LINE.
// Reading stops at the first other character, so a leading "-" stays in the name for resolve, and
// a line of nothing but prefixes gives an empty name.
TypedName readPrefixes(const std::wstring& typed)
{
    TypedName read;
    size_t start = 0;
    for (; start < typed.size(); ++start) {
        if (typed[start] == L'_')
            read.global = true;
        else if (typed[start] == L'\'')
            read.transparent = true;
        else if (typed[start] == L'.')
            read.builtIn = true;
        else
            break;
    }
    read.name = typed.substr(start);
    return read;
}

// The command a typed name names.
struct ResolvedCommand {
    // At most one of the two pointers is set, since lookUp returns as soon as the stack has the
    // command.
    OdEdCommandPtr stackCommand;
    const HostCommand* hostCommand = nullptr;
    // Set when the command was found only after a leading "-" was taken off the typed name.
    bool commandLineForm = false;
    std::wstring name;   // the global name, upper case

    bool found() const { return !stackCommand.isNull() || hostCommand; }
};

// Registered commands come before the host's own, so a module can replace a host command by name.
// With "_" the stack is searched by global name, otherwise by local name. With "." the stack is
// passed over and so are the planned commands, which leaves just the host's commands.
ResolvedCommand lookUp(const std::wstring& name, const TypedName& typed)
{
    ResolvedCommand command;
    if (!typed.builtIn) {
        const OdEdCommandStackPtr stack = odedRegCmds();
        command.stackCommand =
            typed.global ? stack->lookupGlobalCmd(name.c_str()) : stack->lookupLocalCmd(name.c_str());
        if (!command.stackCommand.isNull()) {
            command.name = toUpper(command.stackCommand->globalName().c_str());
            return command;
        }
    }
    command.hostCommand = zarnFindHostCommand(name.c_str());
    if (!command.hostCommand && !typed.builtIn)
        command.hostCommand = zarnFindPlannedCommand(name.c_str());
    if (command.hostCommand)
        command.name = toUpper(command.hostCommand->name);
    return command;
}

// The name is tried whole first, so a command registered with the hyphen in its name wins.
// "-LAYER" falls back to LAYER, marked as the command-line form, only when the whole name finds
// nothing. A lone "-" is not shortened to an empty name.
ResolvedCommand resolve(const TypedName& typed)
{
    ResolvedCommand command = lookUp(typed.name, typed);
    if (command.found() || typed.name.size() < 2 || typed.name[0] != L'-')
        return command;
    command = lookUp(typed.name.substr(1), typed);
    command.commandLineForm = command.found();
    return command;
}

// The document is kept as an address to compare with and is not followed, because the command may
// close it while it still counts as running.
struct RunningCommand {
    std::wstring name;
    bool commandLineForm = false;
    const KvApDocument* document = nullptr;
    KvApDocLockMode lock = KvApDocLockMode::kWrite;
};

std::vector<RunningCommand>& running()
{
    static std::vector<RunningCommand> commands;
    return commands;
}

// Counts the command as running while it runs.
class RunningScope {
public:
    // The destructor pops whatever is last, so scopes must end in the reverse order of their
    // start, as nested calls do. Copying is ruled out because a copy would pop a second entry.
    explicit RunningScope(RunningCommand command) { running().push_back(std::move(command)); }
    ~RunningScope() { running().pop_back(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

KvApDocument* dispatchDocument()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->curDocument() : nullptr;
}

// The fallback stands in both when the variable cannot be read and when it holds something other
// than a short.
short shortSetting(const wchar_t* name, short fallback)
{
    resbuf value{};
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RTSHORT)
        return fallback;
    return value.resval.rint;
}

// Why the command may not run now; null when it may.
const wchar_t* refusal(const OdEdCommand& command, bool transparent)
{
    const OdInt32 flags = command.flags();
    // What counts is the apostrophe typed before the name, not whether another command is running.
    if (transparent && !(flags & OdEdCommand::kTransparent))
        return kNotTransparent;
    // TILEMODE 0 with CVPORT 1 is paper space itself; with CVPORT 3 a viewport of the layout is
    // active and the command may run. The fallbacks here and in the block editor test are values
    // that refuse nothing.
    if ((flags & OdEdCommand::kNoPaperSpace) && shortSetting(L"TILEMODE", 1) == 0 && shortSetting(L"CVPORT", 2) == 1)
        return kNotInPaperSpace;
    if ((flags & OdEdCommand::kNoBlockEditor) && shortSetting(L"BLOCKEDITOR", 0) != 0)
        return kNotInBlockEditor;
    return nullptr;
}

// The session flag wins over the read flag: a command with both runs without a lock.
KvApDocLockMode lockFor(OdInt32 flags)
{
    if (flags & OdEdCommand::kSession)
        return KvApDocLockMode::kNotLocked;
    return (flags & OdEdCommand::kDocReadLock) ? KvApDocLockMode::kRead : KvApDocLockMode::kWrite;
}

// An undo group on the current drawing while it lives. The database is
// held, so that a command that closes its drawing ends the group safely.
// Every command is a step, those that changed nothing (LIST, GETVAR) too:
// U right after LIST takes back LIST, as scripts written for the CAD host
// expect, not the command before it.
class UndoStep {
public:
    explicit UndoStep(const std::wstring& name)
    {
        KvApDocument* document = dispatchDocument();
        m_database = document ? document->database() : nullptr;
        if (!m_database.isNull())
            m_database->undoHistory().beginGroup(name.c_str());
    }
    ~UndoStep() { end(); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    // May be called ahead of the destructor: releasing the pointer makes the second call do
    // nothing, so the group is ended once.
    void end()
    {
        if (!m_database.isNull())
            m_database->undoHistory().endGroup();
        m_database.release();
    }

private:
    OdDbDatabasePtr m_database;
};

// Marks the current drawing changed when the command left an undo record
// whose taking back would change it, or took records back.
class ChangeWatch {
public:
    explicit ChangeWatch(bool undoCommand)
        : m_document(dispatchDocument())
        , m_undoCommand(undoCommand)
    {
        // The count at the start is the baseline end() compares with, and the number of saves
        // tells it whether one took place in between.
        if (m_document)
            m_records = m_document->database()->undoHistory().numRecords();
        m_saves = lastSavedDrawing().saves;
    }

    void end() const
    {
        const KvApDocumentManager* manager = kvDocManagerPtr();
        // The command may have closed its document, so the manager is asked before the pointer is
        // followed.
        if (!m_document || !manager || !manager->contains(m_document))
            return;
        const OdDbUndoHistory& history = m_document->database()->undoHistory();
        const int records = history.numRecords();
        // A save within the command wrote what changed before it.
        const SavedDrawingMark& saved = lastSavedDrawing();
        // A save of this same drawing moves the baseline to the count at the save. With 4 records
        // at the start, a fifth made and then saved, the end finds 5 against 5 and the drawing
        // stays unmarked; without the save it finds 5 against 4 and looks at the newest record.
        const int since = saved.saves != m_saves && saved.database == m_document->database() ? saved.undoRecords
                                                                                               : m_records;
        // Steps taken back count only where they changed the drawing (U
        // after LIST leaves a drawing unchanged).
        const bool changed = records > since ? history.changesDrawing(records - 1)
                                             : records < since && (!m_undoCommand || undoTookBackChanges());
        // The mark is only ever set here; a command that changed nothing leaves an earlier mark
        // standing.
        if (changed)
            m_document->setUnsavedChanges(true);
    }

private:
    KvApDocument* m_document = nullptr;
    bool m_undoCommand = false;
    int m_records = 0;
    unsigned m_saves = 0;
};

// A command that keeps the pick-first set uses it up: once the command has
// taken the set or asked for objects, the set is gone as the command ends,
// unless the command chose a new one. What a command around it had done
// with the set counts again after.
class PickFirstUse {
public:
    PickFirstUse()
        : m_document(dispatchDocument())
    {
        if (CJwSSGet* selection = helper()) {
            // The flag is cleared so that what is found at the end was done within this command,
            // and the old value is kept for the command around it.
            m_usedAround = selection->isPickFirstUsed();
            selection->setPickFirstUsed(false);
        }
    }
    ~PickFirstUse()
    {
        CJwSSGet* selection = helper();
        if (!selection)
            return;
        if (selection->isPickFirstUsed())
            selection->clearPickFirst();
        selection->setPickFirstUsed(m_usedAround);
    }
    PickFirstUse(const PickFirstUse&) = delete;
    PickFirstUse& operator=(const PickFirstUse&) = delete;

private:
    // The command's document, unless the command closed it.
    CJwSSGet* helper() const
    {
        const KvApDocumentManager* manager = kvDocManagerPtr();
        return m_document && manager && manager->contains(m_document) ? gSSGet(m_document) : nullptr;
    }

    KvApDocument* m_document = nullptr;
    bool m_usedAround = false;
};

// A failed command threw an exception; a cancelled one returned normally, but one of its prompts
// was cancelled.
enum class Outcome { kEnded, kCancelled, kFailed };

bool promptCancelledSince(size_t first)
{
    const std::vector<ZarnPromptRecord>& log = zarnPromptLog();
    for (size_t i = first; i < log.size(); ++i)
        if (log[i].status == RTCAN)
            return true;
    return false;
}

Outcome runGuarded(const ResolvedCommand& command)
{
    // The prompts from this index on are the command's own and those of commands nested in it. The
    // index stays good because the dispatcher clears the log only after the outermost command has
    // ended.
    const size_t firstPrompt = zarnPromptLog().size();
    // Exceptions stop here and become an outcome, so the dispatcher still closes the undo group
    // and tells the reactors after a failure.
    try {
        if (!command.stackCommand.isNull())
            command.stackCommand->execute();
        else
            command.hostCommand->run();
    } catch (const OdError& error) {
        kvutPrintf(kCommandError, error.description().c_str());
        return Outcome::kFailed;
    } catch (...) {
        kvutPrintf(kCommandFailed, command.name.c_str());
        return Outcome::kFailed;
    }
    // One cancelled prompt is enough, even if the command went on to ask others and finished.
    return promptCancelledSince(firstPrompt) ? Outcome::kCancelled : Outcome::kEnded;
}

void tellReactors(OdEdCommand* command, Outcome outcome)
{
    const OdEdCommandStackPtr stack = odedRegCmds();
    switch (outcome) {
    case Outcome::kEnded:
        stack->fire_commandEnded(command);
        break;
    case Outcome::kCancelled:
        stack->fire_commandCancelled(command);
        break;
    case Outcome::kFailed:
        stack->fire_commandFailed(command);
        break;
    }
}

// PALETTE stands for a person's hands on a palette, not for a command
// they run: the editor's reactors do not hear of it.
bool isHeardByEditorReactors(const std::wstring& name)
{
    return name != L"PALETTE";
}

// The editor's reactors hear of every command, the host's own included.
void tellEditorReactors(const std::wstring& name, Outcome outcome)
{
    OdEditor* editor = odedEditor();
    if (!editor || !isHeardByEditorReactors(name))
        return;
    switch (outcome) {
    case Outcome::kEnded:
        editor->fireCommandEnded(name.c_str());
        break;
    case Outcome::kCancelled:
        editor->fireCommandCancelled(name.c_str());
        break;
    case Outcome::kFailed:
        editor->fireCommandFailed(name.c_str());
        break;
    }
}

}  // namespace

// The result tells whether the name was known, not how the command fared: Lisp lines and refused,
// cancelled or failed commands return true as well.
bool runTypedCommand(const std::wstring& typed)
{
    if (isLispLine(typed)) {
        runLispLine(typed);
        return true;
    }
    const TypedName name = readPrefixes(trim(typed));
    if (name.name.empty())
        return true;
    const ResolvedCommand command = resolve(name);
    if (!command.found()) {
        zarnFireEditorNotice(ZarnEditorNotice::kUnknownCommand, toUpper(name.name).c_str());
        kvutPrintf(kUnknownCommand, toUpper(name.name).c_str());
        return false;
    }

    KvApDocLockMode lock = KvApDocLockMode::kWrite;
    OdEdCommand* stackCommand = command.stackCommand.get();
    std::optional<PickFirstUse> pickFirstUse;
    // Host commands carry no such flags, so they skip this block: nothing is refused, the
    // pick-first set is left alone and the lock stays a write lock.
    if (stackCommand) {
        if (const wchar_t* refused = refusal(*stackCommand, name.transparent)) {
            kvutPrintf(refused);
            return true;
        }
        // A command that does not use the pick-first set drops it before it starts; for one that
        // does, PickFirstUse decides at the end.
        if (!(stackCommand->flags() & OdEdCommand::kUsePickSet)) {
            if (CJwSSGet* selection = gSSGet())
                selection->clearPickFirst();
        } else {
            pickFirstUse.emplace();
        }
        lock = lockFor(stackCommand->flags());
    }

    // Must stand before the size test below, which counts this command too. It is also destroyed
    // after the watch and the step, so the command still counts as running while the reactors hear
    // of its end.
    RunningScope scope({command.name, command.commandLineForm, dispatchDocument(), lock});
    std::optional<ChangeWatch> watch;
    std::optional<UndoStep> step;
    // Only the outermost command is watched and opens an undo step; commands run inside it add to
    // that step, so one U takes them all back together.
    if (running().size() == 1) {
        const bool undoCommand = isUndoCommand(command.name);
        watch.emplace(undoCommand);
        // An undo command works on the history a group would be written to, so it runs without
        // one.
        if (!undoCommand)
            step.emplace(command.name);
    }
    // The undo step is open by now, so what reactors change on this notice belongs to the
    // command's step.
    if (stackCommand)
        odedRegCmds()->fire_commandWillStart(stackCommand);
    if (OdEditor* editor = odedEditor(); editor && isHeardByEditorReactors(command.name))
        editor->fireCommandWillStart(command.name.c_str());
    const Outcome outcome = runGuarded(command);
    pickFirstUse.reset();   // before the reactors hear that the command ended
    // The group has to be closed first, because the watch counts the records and asks the newest
    // one whether it changed the drawing.
    if (step)
        step->end();
    if (watch)
        watch->end();
    step.reset();
    // The step is closed and the watch has looked by now, so changes that reactors make on these
    // notices fall outside both.
    if (stackCommand)
        tellReactors(stackCommand, outcome);
    tellEditorReactors(command.name, outcome);
    // What the command set reaches the registry file as it ends, and what
    // it printed the console.
    zarnRegistryFlush();
    zarnCommandLine().flushEcho();
    // The watch exists just for the outermost command, so it serves as the test for that here and
    // below. The hook is loaded once, so the pointer that is tested is the one that is called.
    if (watch) {
        if (const ZarnCommandEndHook hook = g_dispatchCommandEndHook.load())
            hook();
    }
    // The logs must last through nested commands, since runGuarded looks into them by index.
    if (watch && !zarnKeepsRecords()) {
        zarnClearPromptLog();
        zarnClearDragLog();
    }
    return true;
}

int runningCommandCount()
{
    return static_cast<int>(running().size());
}

std::wstring runningCommandNames()
{
    std::wstring names;
    // ZOOM running inside LINE gives "LINE'ZOOM".
    for (const RunningCommand& command : running()) {
        if (!names.empty())
            names += L'\'';
        names += command.name;
    }
    return names;
}

}  // namespace zarn::host

// Answers for the innermost running command, and false when none runs.
bool zarnIsCommandLineForm()
{
    const auto& commands = zarn::host::running();
    return !commands.empty() && commands.back().commandLineForm;
}

namespace {

// Program locks in KvApDocLock modes, innermost last.
std::map<const KvApDocument*, std::vector<int>>& programLocks()
{
    static std::map<const KvApDocument*, std::vector<int>> locks;
    return locks;
}

// Holds the code that refuses the next program lock; 0 means no refusal is waiting.
int& refusedLock()
{
    static int code = 0;
    return code;
}

// A document's program locks go with it.
class ProgramLockWatch : public KvApDocManagerReactor {
public:
    // The watch is a static object, so counting references must not delete it.
    void addRef() override {}
    void release() override {}
    // Without this, a later document at the same address would inherit the old one's locks.
    void documentToBeDestroyed(KvApDocument* document) override { programLocks().erase(document); }
};

ProgramLockWatch g_programLockWatch;

int programLockOf(const KvApDocument* document)
{
    const auto found = programLocks().find(document);
    return found == programLocks().end() || found->second.empty() ? KvApDocLock::kNotLocked : found->second.back();
}

int lockModeOf(KvApDocLockMode mode)
{
    switch (mode) {
    case KvApDocLockMode::kRead:
        return KvApDocLock::kRead;
    case KvApDocLockMode::kWrite:
        return KvApDocLock::kWrite;
    default:
        return KvApDocLock::kNotLocked;
    }
}

// Narrows the program modes: whatever is not none, not locked or read comes back as write, so a
// mode may not survive the way there and back.
KvApDocLockMode commandLockOf(int mode)
{
    if (mode == KvApDocLock::kNone || mode == KvApDocLock::kNotLocked)
        return KvApDocLockMode::kNotLocked;
    return mode == KvApDocLock::kRead ? KvApDocLockMode::kRead : KvApDocLockMode::kWrite;
}

}  // namespace

// Searches from the innermost command outwards; a null document matches nothing and gives an empty
// name.
std::wstring zarnCommandRunningIn(const KvApDocument* document)
{
    const auto& commands = zarn::host::running();
    for (auto command = commands.rbegin(); command != commands.rend(); ++command)
        if (document && command->document == document)
            return command->name;
    return std::wstring();
}

// A null document stands for the current one. The innermost command running in the document
// decides, even when its own mode is not locked, as with a session command; program locks are
// looked at only when no command runs there.
int zarnDocumentLockMode(const KvApDocument* document, bool includeProgramLocks)
{
    if (!document)
        document = zarn::host::dispatchDocument();
    const auto& commands = zarn::host::running();
    for (auto command = commands.rbegin(); command != commands.rend(); ++command)
        if (document && command->document == document)
            return lockModeOf(command->lock);
    return includeProgramLocks ? programLockOf(document) : KvApDocLock::kNotLocked;
}

KvApDocLockMode kvapDocumentLockMode(const KvApDocument* document)
{
    return commandLockOf(zarnDocumentLockMode(document));
}

int zarnLockDocument(KvApDocument* document, KvApDocLockMode mode)
{
    return zarnLockDocumentAs(document, lockModeOf(mode), nullptr);
}

int zarnLockDocumentAs(KvApDocument* document, int mode, const wchar_t* globalCommandName)
{
    if (!document)
        return eInvalidInput;
    // Taking the code also clears it, so it refuses a single call. A call with a null document has
    // returned before this and leaves the code waiting.
    if (const int refusal = std::exchange(refusedLock(), 0))
        return refusal;
    KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager || !manager->contains(document))
        return eInvalidInput;
    if (!manager->hasReactor(&g_programLockWatch))
        manager->addReactor(&g_programLockWatch);
    const int before = programLockOf(document);
    manager->notifyLockWillChange(document, before, mode, zarnDocumentLockMode(document), globalCommandName);
    // A reactor may have closed the document on the notice; pushing now would bring back an entry
    // that the watch had erased.
    if (!manager->contains(document))
        return eInvalidInput;
    programLocks()[document].push_back(mode);
    // The lock is already on the stack during this notice, so the mode reported includes it. On a
    // veto the entry is looked up afresh, since a reactor may have unlocked or closed the document
    // meanwhile.
    if (manager->notifyLockChanged(document, before, mode, zarnDocumentLockMode(document), globalCommandName)) {
        auto found = programLocks().find(document);
        if (found != programLocks().end() && !found->second.empty()) {
            found->second.pop_back();
            if (found->second.empty())
                programLocks().erase(found);
        }
        if (manager->contains(document))
            manager->notifyLockVetoed(document, globalCommandName);
        return eLockViolation;
    }
    return 0;
}

// Unlocking is told as a change too; it cannot be vetoed.
int zarnUnlockDocument(KvApDocument* document)
{
    auto found = programLocks().find(document);
    if (found == programLocks().end() || found->second.empty())
        return eNotApplicable;
    KvApDocumentManager* manager = kvDocManagerPtr();
    const int before = found->second.back();
    // The lock below the top one takes over: with read under write, unlocking goes from write to
    // read; a single lock goes to not locked.
    const int after = found->second.size() > 1 ? found->second[found->second.size() - 2] : KvApDocLock::kNotLocked;
    if (manager)
        manager->notifyLockWillChange(document, before, after, zarnDocumentLockMode(document), nullptr);
    // The iterator from before the notice may be stale, so the entry is found again; if a reactor
    // has removed the locks already, there is nothing left to pop and the call still succeeds.
    found = programLocks().find(document);
    if (found == programLocks().end() || found->second.empty())
        return 0;
    found->second.pop_back();
    if (found->second.empty())
        programLocks().erase(found);
    if (manager && manager->contains(document))
        manager->notifyLockChanged(document, before, after, zarnDocumentLockMode(document), nullptr);
    return 0;
}

// A second call before the next lock replaces the code, and 0 withdraws it.
void zarnRefuseNextDocumentLock(int code)
{
    refusedLock() = code;
}
