/*
 * Keeps the list of editor reactors and tells them about commands, variables, saves, views,
 * documents and quitting. Each fire function passes a small call to notify, which runs it on a
 * snapshot of the list, one reactor after another, before returning. All OdEditor objects work on
 * the same shared state. Notices that belong to the extended reactor types go through the free
 * zarnFire functions, which cast each reactor, skip those of other types and send nothing while
 * the editor is unavailable.
 */
#include <host/EditorReactor.h>
#include <host/EditorReactor2.h>

#include <algorithm>
#include <vector>

ODRX_NO_CONS_DEFINE_MEMBERS(OdEditorReactor, OdRxObject)

namespace {

// Registered as zhost loads, after the drawing library it links.
[[maybe_unused]] const bool g_editorReactorRegistered = (OdEditorReactor::rxInit(), true);

// The reactor pointers are not owned. A reactor must be off the list before it is destroyed, since
// notify would otherwise call through a dangling pointer.
struct EditorState {
    OdEditor editor;
    bool available = true;
    bool vetoed = false;
    std::vector<OdEditorReactor*> reactors;
};

EditorState& state()
{
    // Never deleted, so reactors that remove themselves while statics are being destroyed still
    // find a valid list.
    static EditorState* s = new EditorState;
    return *s;
}

// Reactors as they were when the notice began: one removed by another's
// call is skipped, one added is not told. Variables are set many times a
// command, each telling every reactor twice, so the list is copied onto the
// stack unless it is long.
template <class Notify>
void notify(Notify&& call)
{
    constexpr size_t kOnStack = 32;
    const std::vector<OdEditorReactor*>& reactors = state().reactors;
    OdEditorReactor* onStack[kOnStack];
    std::vector<OdEditorReactor*> onHeap;
    OdEditorReactor* const* snapshot = onStack;
    const size_t count = reactors.size();
    // Up to 32 reactors fit the array; with 33 the vector takes over. Both live in this call, so a
    // notice fired from inside a reactor has its own snapshot.
    if (count <= kOnStack) {
        std::copy(reactors.begin(), reactors.end(), onStack);
    } else {
        onHeap = reactors;
        snapshot = onHeap.data();
    }
    for (size_t i = 0; i < count; ++i) {
        // Asks the live list, not the snapshot, before each call, because any earlier reactor may
        // have removed this one and freed it.
        if (state().editor.hasReactor(snapshot[i]))
            call(snapshot[i]);
    }
}

}  // namespace

void OdEditor::addReactor(OdEditorReactor* reactor)
{
    // A null or already listed reactor is ignored, so adding twice still means one call per notice
    // and one removal is enough.
    if (reactor && !hasReactor(reactor))
        state().reactors.push_back(reactor);
}

void OdEditor::removeReactor(OdEditorReactor* reactor)
{
    auto& reactors = state().reactors;
    // Removing a reactor that isn't listed changes nothing. It may happen inside a notice, as
    // notify walks its own copy.
    reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

bool OdEditor::hasReactor(const OdEditorReactor* reactor) const
{
    const auto& reactors = state().reactors;
    return std::find(reactors.begin(), reactors.end(), reactor) != reactors.end();
}

int OdEditor::reactorCount() const
{
    return static_cast<int>(state().reactors.size());
}

void OdEditor::firePickfirstModified()
{
    notify([](OdEditorReactor* reactor) { reactor->pickfirstModified(); });
}

void OdEditor::fireSysVarChanged(const wchar_t* name, bool success)
{
    // A notice without a variable name is dropped, not sent with an empty one; the command notices
    // do the same.
    if (!name)
        return;
    notify([name, success](OdEditorReactor* reactor) { reactor->sysVarChanged(name, success); });
}

void OdEditor::fireCommandWillStart(const wchar_t* globalName)
{
    if (globalName)
        notify([globalName](OdEditorReactor* reactor) { reactor->commandWillStart(globalName); });
}

void OdEditor::fireCommandEnded(const wchar_t* globalName)
{
    if (globalName)
        notify([globalName](OdEditorReactor* reactor) { reactor->commandEnded(globalName); });
}

void OdEditor::fireCommandCancelled(const wchar_t* globalName)
{
    if (globalName)
        notify([globalName](OdEditorReactor* reactor) { reactor->commandCancelled(globalName); });
}

void OdEditor::fireCommandFailed(const wchar_t* globalName)
{
    if (globalName)
        notify([globalName](OdEditorReactor* reactor) { reactor->commandFailed(globalName); });
}

void OdEditor::fireBeginSave(OdDbDatabase* database, const wchar_t* intendedName)
{
    // Here a null name does not stop the notice: reactors are still told of the save and get an
    // empty string.
    const wchar_t* name = intendedName ? intendedName : L"";
    notify([database, name](OdEditorReactor* reactor) { reactor->beginSave(database, name); });
}

void OdEditor::fireSysVarWillChange(const wchar_t* name)
{
    if (name)
        notify([name](OdEditorReactor* reactor) { reactor->sysVarWillChange(name); });
}

void OdEditor::fireBeginQuit()
{
    notify([](OdEditorReactor* reactor) { reactor->beginQuit(); });
}

void OdEditor::fireQuitAborted()
{
    notify([](OdEditorReactor* reactor) { reactor->quitAborted(); });
}

void OdEditor::fireQuitWillStart()
{
    notify([](OdEditorReactor* reactor) { reactor->quitWillStart(); });
}

void OdEditor::fireBeginDoubleClick(const OdGePoint3d& point)
{
    // Capturing by reference is enough, because notify finishes every call before this function
    // returns.
    notify([&point](OdEditorReactor* reactor) { reactor->beginDoubleClick(point); });
}

void OdEditor::fireViewChanged()
{
    notify([](OdEditorReactor* reactor) { reactor->viewChanged(); });
}

void OdEditor::fireBeginDocClose(OdDbDatabase* database)
{
    notify([database](OdEditorReactor* reactor) { reactor->beginDocClose(database); });
}

void OdEditor::fireDocCloseAborted(OdDbDatabase* database)
{
    notify([database](OdEditorReactor* reactor) { reactor->docCloseAborted(database); });
}

void OdEditor::fireDocCloseWillStart(OdDbDatabase* database)
{
    notify([database](OdEditorReactor* reactor) { reactor->docCloseWillStart(database); });
}

void OdEditor::enableVeto(bool veto)
{
    // No notice resets this flag. It holds until the next enableVeto call, so code that asks for a
    // veto has to clear it before asking again.
    state().vetoed = veto;
}

bool OdEditor::isVetoed() const
{
    return state().vetoed;
}

OdEditor* odedEditor()
{
    // Callers must test for null: while the editor is marked unavailable there is none to get,
    // though the reactors stay registered.
    return state().available ? &state().editor : nullptr;
}

void zarnSetEditorAvailable(bool available)
{
    state().available = available;
}

// Null text becomes an empty string, so reactors never get a null pointer. Only the
// unknown-command and Lisp-start notices pass the text on.
void zarnFireEditorNotice(ZarnEditorNotice notice, const wchar_t* text)
{
    if (!odedEditor())
        return;
    const wchar_t* name = text ? text : L"";
    notify([notice, name](OdEditorReactor* base) {
        // Reactors of the base type alone share the list, so the cast decides who can hear this
        // notice.
        auto* reactor = dynamic_cast<OdEditorReactor2*>(base);
        if (!reactor)
            return;
        switch (notice) {
        case ZarnEditorNotice::kUnknownCommand:
            reactor->unknownCommand(name);
            break;
        case ZarnEditorNotice::kLispWillStart:
            reactor->lispWillStart(name);
            break;
        case ZarnEditorNotice::kLispEnded:
            reactor->lispEnded();
            break;
        case ZarnEditorNotice::kLispCancelled:
            reactor->lispCancelled();
            break;
        }
    });
}

// One function for both ends of an open: the database goes only with the end notice, and is
// ignored at the beginning.
void zarnFireDwgOpen(bool end, const wchar_t* fileName, OdDbDatabase* database)
{
    if (!odedEditor())
        return;
    const wchar_t* name = fileName ? fileName : L"";
    notify([end, name, database](OdEditorReactor* base) {
        if (auto* reactor = dynamic_cast<OdEditorReactor2*>(base)) {
            if (end)
                reactor->endDwgOpen(name, database);
            else
                reactor->beginDwgOpen(name);
        }
    });
}


void zarnFireLayoutSwitch(bool switched, const wchar_t* newLayout, const wchar_t* oldLayout)
{
    if (!odedEditor())
        return;
    const wchar_t* next = newLayout ? newLayout : L"";
    const wchar_t* previous = oldLayout ? oldLayout : L"";
    notify([switched, next, previous](OdEditorReactor* base) {
        if (auto* reactor = dynamic_cast<OdEditorReactor2*>(base)) {
            // Before the switch reactors get both layout names, after it only the new one.
            if (switched)
                reactor->layoutSwitched(next);
            else
                reactor->layoutSwitching(next, previous);
        }
    });
}

void zarnFireCustomMode(bool begin)
{
    if (!odedEditor())
        return;
    notify([begin](OdEditorReactor* base) {
        // These notices belong to OdEditorReactorEx, so a reactor that is only an OdEditorReactor2
        // is passed over.
        if (auto* reactor = dynamic_cast<OdEditorReactorEx*>(base)) {
            if (begin)
                reactor->customModeBegin();
            else
                reactor->customModeEnd();
        }
    });
}
