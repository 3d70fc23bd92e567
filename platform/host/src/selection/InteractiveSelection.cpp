/*
 * Reads one answer at a time until Enter, cancel, a callback or a once-only mode ends the loop in
 * run. An answer that reads as a point becomes a pick, which may grow into a window; other text
 * goes through readAction to a host option or to one of the caller's callbacks. Whole members pass
 * the document's filters in apply, and both they and subentity picks end in finishAction, which
 * saves the earlier state for Undo, prints the counts and sets m_addedAny. The changes gather in
 * m_state, and the caller's set is written only by endWith.
 */
#include "InteractiveSelection.h"

#include "../EditorState.h"
#include "../EditorTexts.h"
#include "../KeywordList.h"
#include "../TextUtil.h"
#include "../cmdstack/SelectionAddFilters.h"
#include "PointPromptNotices.h"

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/HostText.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <drawing/DbAdsName.h>

#include <win32/Format.h>

#include <algorithm>

namespace zarn::host {

namespace {

// The host's options at "Select objects: ", in the order its message lists
// them; the capitals are what must be typed. Each has the name a refusal
// shows in the user's language (the typed name stays what is matched).
struct HostOption {
    const wchar_t* name;
    ZarnHostText shown;
};

// offeredOptions walks this table in order and hostOption compares the upper-cased names, so a new
// entry needs a branch there as well; without one it would be accepted and do nothing.
constexpr HostOption kHostOptions[] = {
    {L"Window", {46250, L"Window"}},     {L"Last", {46251, L"Last"}},
    {L"Crossing", {46252, L"Crossing"}}, {L"BOX", {46253, L"BOX"}},
    {L"ALL", {46254, L"ALL"}},           {L"Fence", {46255, L"Fence"}},
    {L"WPolygon", {46256, L"WPolygon"}}, {L"CPolygon", {46257, L"CPolygon"}},
    {L"Add", {46258, L"Add"}},           {L"Remove", {46259, L"Remove"}},
    {L"Previous", {46260, L"Previous"}}, {L"Undo", {46261, L"Undo"}},
};

// Offered after those when the mode lets faces and edges be picked (":U").
constexpr HostOption kSubentityOptions[] = {{L"SUbobject", {46262, L"SUbobject"}},
                                            {L"Object", {46263, L"Object"}}};

constexpr ZarnHostText kFirstCorner = {46200, L"\nSpecify first corner: "};
constexpr ZarnHostText kOppositeCorner = {46201, L"\nSpecify opposite corner: "};
constexpr ZarnHostText kNoWindow = {46202, L"\nNo window: a window takes two corner points."};
constexpr ZarnHostText kExpectsPoint = {46203, L"\nExpects a point"};
constexpr ZarnHostText kExpectsPointOr = {46204, L"\nExpects a point or %s"};
constexpr ZarnHostText kInvalidSelection = {46205, L"\n*Invalid selection*"};
constexpr ZarnHostText kFirstFencePoint = {46206, L"\nSpecify first fence point: "};
constexpr ZarnHostText kFirstPolygonPoint = {46207, L"\nFirst polygon point: "};
constexpr ZarnHostText kNextFencePoint = {46208, L"\nSpecify next fence point or [Undo]: "};
constexpr ZarnHostText kNextPolygonPoint = {46209, L"\nSpecify endpoint of line or [Undo]: "};
constexpr ZarnHostText kFenceTooShort = {46210, L"\nA fence needs two points."};
constexpr ZarnHostText kPolygonTooShort = {46211, L"\nA polygon needs three points."};
// finishAction passes int, int and long in this order, so a translated text has to keep the same
// conversions in the same order.
constexpr ZarnHostText kRemovedReport = {46212, L"\n%d found, %d removed, %ld total"};
// This and the next two texts are joined into one format string, and their order there must match
// the arguments: found, duplicates, total.
constexpr ZarnHostText kFoundReport = {46213, L"\n%d found"};
constexpr ZarnHostText kDuplicateReport = {46214, L" (%d duplicate)"};
constexpr ZarnHostText kTotalReport = {46215, L", %ld total"};
constexpr ZarnHostText kOneLocked = {46216, L"\n%d was on a locked layer."};
constexpr ZarnHostText kSomeLocked = {46217, L"\n%d were on a locked layer."};

bool impliedWindowing()
{
    // Only the lowest bit counts: 1 and 3 turn implied windows on, 0 and 2 do not. A failed read
    // or a value that is not a short counts as off.
    resbuf value{};
    return kvedGetVar(L"PICKAUTO", &value) == RTNORM && value.restype == RTSHORT && (value.resval.rint & 1) != 0;
}

}  // namespace

// The scene, the mode and the prompt are held by reference and must outlive this object. The
// handler given to the prompt captures this, so the object must also stay where it is for as long
// as the prompt may report moves.
InteractiveSelection::InteractiveSelection(SelectionScene& scene, const SelectionMode& mode, SelectionPrompt& prompt,
                                           InteractiveSetup setup)
    : m_scene(scene), m_mode(mode), m_prompt(prompt), m_setup(std::move(setup))
{
    // The pointer rests where a move puts it, as where a pick does.
    m_prompt.onPointerMove([this](const OdGePoint3d& point) { pointerRestsAt(point); });
}

int InteractiveSelection::run(CJwSelectSet& result)
{
    for (;;) {
        const std::wstring& prompt = m_removing ? m_setup.removePrompt : m_setup.selectPrompt;
        // Each path below closes this with one endPoint: RTCAN for cancel, RTNONE for Enter,
        // RTNORM with the point, RTKWORD with the text. The close comes before the answer is acted
        // on, so a prompt for a window corner opens only after this one has ended.
        m_prompt.beginPoint(prompt);
        const std::optional<std::wstring> answer = m_prompt.ask(prompt);
        if (!answer) {
            m_prompt.endPoint(RTCAN, OdGePoint3d::kOrigin);
            return RTCAN;
        }
        const std::wstring text = trim(*answer);
        if (text.empty()) {
            m_prompt.endPoint(RTNONE, OdGePoint3d::kOrigin);
            // Tests the set before the ending filters run; endWith tests again what they leave.
            // Here `result` stays untouched, as it does on cancel.
            if (m_state.set.length() == 0)
                return RTERROR;
            return endWith(result);
        }

        // Options such as Add or Undo do not reach finishAction, so the flag is cleared here to
        // speak of this answer alone.
        m_addedAny = false;
        Outcome outcome;
        OdGePoint3d point;
        if (SelectionPrompt::readPoint(text, point)) {
            // The pointer came to rest there before it picked.
            pointerRestsAt(point);
            m_prompt.endPoint(RTNORM, point);
            outcome = m_subentityPicks ? pickSubentityAt(point) : pickAt(point);
        } else {
            m_prompt.endPoint(RTKWORD, OdGePoint3d::kOrigin, nullptr, text.c_str());
            outcome = readAction(text);
        }

        switch (outcome) {
        case Outcome::kCancelled:
            // A cancel at a corner or polygon prompt ends the whole selection, not just that
            // option.
            return RTCAN;
        case Outcome::kEndedByCallback:
            return RTKWORD;
        case Outcome::kDone:
        case Outcome::kGoOn:
            break;
        }
        // A miss or a removal leaves m_addedAny false, so a once-only selection keeps asking until
        // an action has really added something.
        if (m_mode.onceOnly && m_addedAny)
            return endWith(result);
    }
}

// The document's selection filters have the last word on the set; a set
// they empty is no selection.
int InteractiveSelection::endWith(CJwSelectSet& result)
{
    result = filterSelectionEnding(m_scene.document(), m_mode, m_state.set);
    return result.length() == 0 ? RTERROR : RTNORM;
}

std::wstring InteractiveSelection::offeredOptions(bool shown) const
{
    const wchar_t separator = shown ? L'/' : L' ';
    std::wstring offered;
    const auto offer = [&](const HostOption& option) {
        if (!offered.empty())
            offered += separator;
        offered += shown ? option.shown.c_str() : option.name;
    };
    for (const HostOption& option : kHostOptions) {
        const std::wstring name = toUpper(option.name);
        if (m_mode.withholds(name))
            continue;
        // With pointsOnly, Last is the one option of this table that can remain, and only if
        // allowLast is set. The list may thus come out empty, in which case refuse asks for a
        // point alone.
        if (m_mode.pointsOnly && !(m_mode.allowLast && name == L"LAST"))
            continue;
        offer(option);
    }
    // These two skip both tests above: neither withholding nor pointsOnly takes them away.
    if (m_mode.subentities)
        for (const HostOption& option : kSubentityOptions)
            offer(option);
    return offered;
}

void InteractiveSelection::refuse()
{
    const std::wstring offered = offeredOptions(true);
    const std::wstring expected =
        offered.empty() ? std::wstring(kExpectsPoint.c_str()) : zarnFormat(kExpectsPointOr, offered.c_str());
    kvedPrompt(kInvalidSelection);
    kvedPrompt(expected.c_str());
}

InteractiveSelection::Outcome InteractiveSelection::readAction(const std::wstring& answer)
{
    // The host's options that a caller may withhold ("-X") come first; the
    // others (Undo, Add, Remove ...) yield to the caller's own keywords of
    // the same name, as a command's Undo.
    const std::optional<std::wstring> option = KeywordList(offeredOptions()).match(answer);
    if (option && isWithholdableOption(toUpper(*option)))
        return hostOption(toUpper(*option));

    KvSSInputCallback keywordCallback = nullptr;
    kvedSSGetKwordCallbackPtr(&keywordCallback);
    if (m_mode.keywords && keywordCallback) {
        const std::wstring& prompt = m_removing ? m_setup.removePrompt : m_setup.selectPrompt;
        // The callback gets the keyword as the list matched it, not the text as typed.
        if (const std::optional<std::wstring> keyword = KeywordList(m_setup.keywords, prompt).match(answer))
            return callBack(keywordCallback, *keyword);
    }
    if (option)
        return hostOption(toUpper(*option));

    // Reached only by text that is neither a host option nor a keyword that was handled above.
    // This callback gets the whole trimmed answer; without one the answer is refused and the
    // prompt comes back.
    KvSSInputCallback otherCallback = nullptr;
    kvedSSGetOtherCallbackPtr(&otherCallback);
    if (m_mode.otherInput && otherCallback)
        return callBack(otherCallback, answer);
    refuse();
    return Outcome::kGoOn;
}

// Expects an upper-cased name. The window and polygon options return the outcome of their own
// prompts, since those can be cancelled; the others finish at once and go on.
InteractiveSelection::Outcome InteractiveSelection::hostOption(const std::wstring& option)
{
    if (option == L"WINDOW")
        return askWindow(false, false);
    if (option == L"CROSSING")
        return askWindow(true, false);
    if (option == L"BOX")
        return askWindow(false, true);
    // The second argument has no effect for a fence, since askPolygon hands only the points to the
    // scene's fence search.
    if (option == L"FENCE")
        return askPolygon(true, true);
    if (option == L"WPOLYGON")
        return askPolygon(false, false);
    if (option == L"CPOLYGON")
        return askPolygon(false, true);
    if (option == L"LAST") {
        // The search is a statement of its own so that lockedRejected is read after it. As two
        // arguments of one call, C++ would leave their order open.
        const SelectionMembers found = m_scene.last();
        apply(found, m_scene.lockedRejected());
    } else if (option == L"PREVIOUS") {
        // Without a previous set the empty list still goes through apply, so the user gets a
        // report for the action.
        const SelectionMembers found = m_setup.previous ? m_scene.membersOf(*m_setup.previous) : SelectionMembers{};
        apply(found, m_scene.lockedRejected());
    } else if (option == L"ALL") {
        const SelectionMembers found = m_scene.all();
        apply(found, m_scene.lockedRejected());
    } else if (option == L"ADD") {
        m_removing = false;
    } else if (option == L"REMOVE") {
        m_removing = true;
    } else if (option == L"SUBOBJECT") {
        m_subentityPicks = true;
    } else if (option == L"OBJECT") {
        m_subentityPicks = false;
    } else if (option == L"UNDO" && !m_history.empty()) {
        // Brings back the set, the subentities and subentitiesOnly together, because they describe
        // each other. Add or Remove mode and the SUbobject switch are not part of State, so they
        // stay as they are.
        m_state = m_history.back();
        m_history.pop_back();
    }
    return Outcome::kGoOn;
}

void InteractiveSelection::pointerRestsAt(const OdGePoint3d& point)
{
    // The two calls take different coordinates: the pointer is placed by the world point, the
    // rollover report gets the UCS point.
    movePointerTo(jwtfUcs2Wcs(m_scene.document().database()) * point);
    reportRollover(m_scene, point);
}

InteractiveSelection::Outcome InteractiveSelection::pickAt(const OdGePoint3d& point)
{
    const SelectionMembers found = m_scene.pick(point);
    // Only a miss while adding is reported to the document as a failed pick; in remove mode it
    // passes unreported.
    if (found.empty() && !m_removing)
        reportFailedPick(m_scene.document(), m_mode, m_state.set, point);
    // A miss in empty space becomes the first corner of a window whose direction decides its kind.
    // If something was rejected for its locked layer the space was not empty, so the pick goes to
    // apply, which tells the user about the lock.
    if (found.empty() && m_scene.lockedRejected() == 0 && !m_mode.pointsOnly && impliedWindowing())
        return windowFrom(point, true, false);
    apply(found, m_scene.lockedRejected());
    return Outcome::kGoOn;
}

InteractiveSelection::Outcome InteractiveSelection::pickSubentityAt(const OdGePoint3d& point)
{
    const std::optional<SubentityHit> hit = m_scene.pickSubentity(point);
    // No face or edge here, so the point is treated as an ordinary pick, including the window that
    // a miss may start.
    if (!hit)
        return pickAt(point);
    const OdDbFullSubentPath path(hit->member.id, hit->subentity);
    // Copied before either branch changes m_state, since finishAction stores it as the Undo step.
    const State before = m_state;
    int found = 1;
    int changed = 0;
    // Removal works on the one path and asks no filter, so found stays 1 even when that path was
    // never picked.
    if (m_removing) {
        changed = removeSubentity(path) ? 1 : 0;
    } else {
        // A filter may keep the member out or bring others in; those come whole.
        const SelectionMembers members =
            filterSelectionAdditions(m_scene.document(), m_mode, m_state.set, {hit->member});
        for (const CJwSelectMember& member : members) {
            const bool added = member.id == hit->member.id ? addSubentity(member, path) : addWhole(member);
            if (added)
                ++changed;
        }
        // Counts what the filter let through. If it adds two members to the one hit, found is 3;
        // if it keeps everything out, found and changed are both 0.
        found = static_cast<int>(members.size());
    }
    finishAction(before, found, changed, 0);
    return Outcome::kGoOn;
}

// Enter gives up only this window and returns to the object prompt, while cancel ends the
// selection.
InteractiveSelection::Outcome InteractiveSelection::windowFrom(const OdGePoint3d& firstCorner, bool byDirection,
                                                               bool crossing)
{
    OdGePoint3d corner;
    switch (m_prompt.askPoint(kOppositeCorner.c_str(), corner, &firstCorner)) {
    case SelectionPrompt::PointAnswer::kCancel:
        return Outcome::kCancelled;
    case SelectionPrompt::PointAnswer::kEnter:
        kvedPrompt(kNoWindow);
        return Outcome::kGoOn;
    case SelectionPrompt::PointAnswer::kPoint:
        break;
    }
    // The direction replaces whatever `crossing` was passed: left to right gives a plain window,
    // right to left a crossing one.
    if (byDirection)
        crossing = !m_scene.isLeftToRight(firstCorner, corner);
    const SelectionMembers found = m_scene.window(firstCorner, corner, crossing);
    apply(found, m_scene.lockedRejected());
    return Outcome::kGoOn;
}

InteractiveSelection::Outcome InteractiveSelection::askWindow(bool crossing, bool box)
{
    OdGePoint3d first;
    switch (m_prompt.askPoint(kFirstCorner.c_str(), first)) {
    case SelectionPrompt::PointAnswer::kCancel:
        return Outcome::kCancelled;
    case SelectionPrompt::PointAnswer::kEnter:
        kvedPrompt(kNoWindow);
        return Outcome::kGoOn;
    case SelectionPrompt::PointAnswer::kPoint:
        break;
    }
    // Mind the order of the flags: `box` goes in as byDirection, ahead of `crossing`, the reverse
    // of this method's own parameters.
    return windowFrom(first, box, crossing);
}

// Collects points until Enter and searches only then, so nothing is selected while the line is
// being drawn. Each point has its own beginPoint and endPoint pair, like the object prompt in run.
InteractiveSelection::Outcome InteractiveSelection::askPolygon(bool fence, bool crossing)
{
    const std::wstring first = fence ? kFirstFencePoint.c_str() : kFirstPolygonPoint.c_str();
    const std::wstring next = fence ? kNextFencePoint.c_str() : kNextPolygonPoint.c_str();
    std::vector<OdGePoint3d> points;
    for (;;) {
        // Chosen anew on each turn: when Undo has taken back the only point, the prompt for the
        // first one returns.
        const std::wstring prompt = points.empty() ? first : next;
        m_prompt.beginPoint(prompt);
        const std::optional<std::wstring> answer = m_prompt.ask(prompt);
        if (!answer) {
            m_prompt.endPoint(RTCAN, OdGePoint3d::kOrigin);
            return Outcome::kCancelled;
        }
        const std::wstring text = trim(*answer);
        OdGePoint3d point;
        if (text.empty()) {
            m_prompt.endPoint(RTNONE, OdGePoint3d::kOrigin);
            break;
        }
        if (SelectionPrompt::readPoint(text, point)) {
            // The pointer came to rest there before it picked.
            pointerRestsAt(point);
            m_prompt.endPoint(RTNORM, point);
            points.push_back(point);
        } else if (!points.empty() && KeywordList(L"Undo", prompt).match(text)) {
            // Undo is matched only once a point exists, which keeps pop_back off an empty list.
            // The reactors hear the full keyword even if the user typed a short form.
            m_prompt.endPoint(RTKWORD, OdGePoint3d::kOrigin, nullptr, L"Undo");
            points.pop_back();
        } else {
            m_prompt.endPoint(RTKWORD, OdGePoint3d::kOrigin, nullptr, text.c_str());
            kvedPrompt(editortext::kInvalidPoint);
        }
    }
    // With too few points the scene is not searched and nothing changes: one point is no fence,
    // and two are no polygon.
    if (points.size() < (fence ? 2u : 3u)) {
        kvedPrompt(fence ? kFenceTooShort : kPolygonTooShort);
        return Outcome::kGoOn;
    }
    const SelectionMembers found = fence ? m_scene.fence(points) : m_scene.polygon(points, crossing);
    apply(found, m_scene.lockedRejected());
    return Outcome::kGoOn;
}

InteractiveSelection::Outcome InteractiveSelection::callBack(KvSSInputCallback callback, const std::wstring& text)
{
    // Stored before the call, so the text is already in place as the last input while the callback
    // runs.
    editorState().lastInput = text;
    resbuf* answer = callback(text.c_str());
    Outcome outcome = Outcome::kGoOn;
    if (answer) {
        switch (answer->restype) {
        case RTENAME: {
            // A first name of two zeros is the callback's signal to end, and run then returns
            // RTKWORD. Zeros later in the chain do not have this meaning.
            if (answer->resval.rlname[0] == 0 && answer->resval.rlname[1] == 0) {
                outcome = Outcome::kEndedByCallback;
                break;
            }
            // A chain of entity names adds each of them.
            SelectionMembers named;
            // The chain ends at the first item of another type. A name that gives no object id is
            // skipped and the rest still count.
            for (const resbuf* item = answer; item && item->restype == RTENAME; item = item->rbnext) {
                OdDbObjectId id;
                if (oddbGetObjectId(id, item->resval.rlname) != eOk)
                    continue;
                CJwSelectMember member;
                member.id = id;
                named.push_back(member);
            }
            // If no name could be resolved, nothing is applied or printed. Otherwise the members
            // go through apply, which removes them instead when Remove is on.
            if (!named.empty())
                apply(named, 0);
            break;
        }
        case RTPICKS:
            if (const CJwSelectSet* set = gRxSSPool()->find(answer->resval.rlname))
                apply(set->members(), 0);
            break;
        case RTSTR:
            if (answer->resval.rstring)
                kvedPrompt(answer->resval.rstring);
            break;
        default:
            break;
        }
    }
    // The callback's list is released here, after the switch, because the cases above still read
    // names and strings from it. A new case must therefore leave by break, not by return.
    odutRelRb(answer);
    return outcome;
}

bool InteractiveSelection::apply(const SelectionMembers& selected, int lockedRejected)
{
    // The document's selection filters see what is about to be added or removed.
    const SelectionMembers members = m_removing
                                         ? filterSelectionRemovals(m_scene.document(), m_mode, m_state.set, selected)
                                         : filterSelectionAdditions(m_scene.document(), m_mode, m_state.set, selected);
    // A full copy, since the loop changes m_state member by member and Undo must take back the
    // action as a whole.
    const State before = m_state;
    int changed = 0;
    for (const CJwSelectMember& member : members) {
        if (m_removing ? removeWhole(member.id) : addWhole(member))
            ++changed;
    }
    // The count found is taken after the filters, so members they dropped are not shown as
    // duplicates.
    finishAction(before, static_cast<int>(members.size()), changed, lockedRejected);
    return m_addedAny;
}

bool InteractiveSelection::addWhole(const CJwSelectMember& member)
{
    // A member that was in the set only for its faces or edges now counts as whole. The set
    // already holds it, so add alone might report no change; the erase makes the promotion count,
    // which gives it an Undo step. Its picked paths stay.
    const bool wasSubentitiesOnly = m_state.subentitiesOnly.erase(member.id) > 0;
    return m_state.set.add(member, m_mode.duplicatePicks) || wasSubentitiesOnly;
}

bool InteractiveSelection::removeWhole(const OdDbObjectId& id)
{
    if (!m_state.set.remove(id))
        return false;
    // Paths whose last object is the removed member go too, so no face or edge is left that
    // belongs to nothing in the set.
    std::vector<OdDbFullSubentPath>& paths = m_state.subentities;
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&id](const OdDbFullSubentPath& path) { return path.objectIds().last() == id; }),
                paths.end());
    m_state.subentitiesOnly.erase(id);
    return true;
}

bool InteractiveSelection::addSubentity(const CJwSelectMember& member, const OdDbFullSubentPath& path)
{
    std::vector<OdDbFullSubentPath>& paths = m_state.subentities;
    if (std::find(paths.begin(), paths.end(), path) != paths.end())
        return false;
    // Must be asked before the add below, after which the member would be found in any case. A
    // member already selected whole is not marked, and so survives the loss of its last face.
    if (!m_state.set.contains(member.id))
        m_state.subentitiesOnly.insert(member.id);
    m_state.set.add(member, m_mode.duplicatePicks);
    paths.push_back(path);
    return true;
}

bool InteractiveSelection::removeSubentity(const OdDbFullSubentPath& path)
{
    std::vector<OdDbFullSubentPath>& paths = m_state.subentities;
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (found == paths.end())
        return false;
    paths.erase(found);
    const OdDbObjectId id = path.objectIds().last();
    const bool othersLeft = std::any_of(paths.begin(), paths.end(),
                                        [&id](const OdDbFullSubentPath& other) { return other.objectIds().last() == id; });
    // With two faces picked on a member not selected whole, removing the first leaves the member
    // in the set and removing the second takes it out. A member selected whole stays.
    if (!othersLeft && m_state.subentitiesOnly.erase(id) > 0)
        m_state.set.remove(id);
    return true;
}

void InteractiveSelection::finishAction(const State& before, int found, int changed, int lockedRejected)
{
    // An action that changed nothing leaves no step, so the next Undo goes back to the last real
    // change.
    if (changed > 0)
        m_history.push_back(before);
    const long total = m_state.set.length();
    if (m_removing) {
        kvutPrintf(kRemovedReport, found, changed, total);
    } else {
        std::wstring report = kFoundReport.c_str();
        // Members that were found but changed nothing. A first action with 4 found and 3 added has
        // 1 duplicate and prints "4 found (1 duplicate), 3 total".
        const int duplicates = found - changed;
        if (duplicates > 0)
            report += kDuplicateReport.c_str();
        // The total is left out when it would only repeat the count: 3 new members in an empty set
        // print "3 found", and 2 more then print "2 found, 5 total".
        if (total != changed || duplicates > 0)
            report += kTotalReport.c_str();
        // The arguments must follow the pieces joined above. In the second call the total is
        // simply unused when its piece was left out.
        if (duplicates > 0)
            kvutPrintf(report.c_str(), found, duplicates, total);
        else
            kvutPrintf(report.c_str(), found, total);
    }
    if (lockedRejected > 0)
        kvutPrintf(lockedRejected == 1 ? kOneLocked : kSomeLocked,
                   lockedRejected);
    // Stays false for a removal, so removing members does not end a once-only selection in run.
    m_addedAny = !m_removing && changed > 0;
}

}  // namespace zarn::host
