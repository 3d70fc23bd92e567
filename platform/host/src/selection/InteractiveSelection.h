#pragma once
// The interactive selection of kvedSSGet: "Select objects: " until Enter,
// with picks, windows, the host's options and the caller's keywords (see
// host/Selection.h for what it reads).
#include "SelectionMode.h"
#include "SelectionPrompt.h"
#include "SelectionScene.h"

#include <host/SelectionSetPool.h>

#include <drawing/DbSubentId.h>

#include <set>
#include <string>
#include <vector>

namespace zarn::host {

struct InteractiveSetup {
    std::wstring selectPrompt;
    std::wstring removePrompt;
    std::wstring keywords;                  // the caller's (":K")
    const CJwSelectSet* previous = nullptr; // for P
};

class InteractiveSelection {
public:
    InteractiveSelection(SelectionScene& scene, const SelectionMode& mode, SelectionPrompt& prompt,
                         InteractiveSetup setup);

    // RTNORM with the members in `result`; RTERROR for Enter with nothing
    // selected; RTKWORD when a callback ended the selection; RTCAN.
    int run(CJwSelectSet& result);

    // The faces and edges picked ("SUbobject" picks, ":U") on the members,
    // in pick order.
    const std::vector<OdDbFullSubentPath>& subentities() const { return m_state.subentities; }

    // The pointer moved to the point (UCS) and rests there: the drawing
    // view's cursor goes there and the document's filters hear the object
    // under it (reportRollover). Every pointer move at "Select objects: "
    // comes here, and so does the pointer of a pick.
    void pointerRestsAt(const OdGePoint3d& point);

private:
    int endWith(CJwSelectSet& result);
    enum class Outcome { kGoOn, kDone, kEndedByCallback, kCancelled };

    // What has been selected so far; Undo steps back through copies of it.
    struct State {
        CJwSelectSet set;
        std::vector<OdDbFullSubentPath> subentities;
        std::set<OdDbObjectId> subentitiesOnly;   // members not also selected whole
    };

    Outcome readAction(const std::wstring& answer);
    Outcome pickAt(const OdGePoint3d& point);
    Outcome pickSubentityAt(const OdGePoint3d& point);
    Outcome windowFrom(const OdGePoint3d& firstCorner, bool implied, bool crossing);
    Outcome askWindow(bool crossing, bool box);
    Outcome askPolygon(bool fence, bool crossing);
    Outcome hostOption(const std::wstring& option);
    Outcome callBack(KvSSInputCallback callback, const std::wstring& text);
    // Adds the members (or removes them in remove mode) and says what was
    // found. True when something was added.
    bool apply(const SelectionMembers& members, int lockedRejected);
    bool addWhole(const CJwSelectMember& member);
    bool removeWhole(const OdDbObjectId& id);
    bool addSubentity(const CJwSelectMember& member, const OdDbFullSubentPath& path);
    bool removeSubentity(const OdDbFullSubentPath& path);
    // Keeps `before` for Undo when something changed, prints what one
    // action found and changed, and notes whether it added anything.
    void finishAction(const State& before, int found, int changed, int lockedRejected);
    // The options offered, as typed (space between) or as a refusal shows them.
    std::wstring offeredOptions(bool shown = false) const;
    void refuse();

    SelectionScene& m_scene;
    const SelectionMode& m_mode;
    SelectionPrompt& m_prompt;
    InteractiveSetup m_setup;
    State m_state;
    std::vector<State> m_history;          // the state before each change, for Undo
    bool m_removing = false;
    bool m_subentityPicks = false;         // SUbobject until Object
    bool m_addedAny = false;               // by the action just read
};

}  // namespace zarn::host
