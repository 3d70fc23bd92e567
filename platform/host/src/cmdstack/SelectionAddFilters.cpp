/*
 * Passes each step of an interactive selection to the filters installed on the document and
 * returns what they leave of it. For additions, removals, the ended set and entity picks, each
 * filter gets its own AdditionService over the current list, notes removals and additions through
 * it, and result() becomes the list the next filter sees. Failed picks and rollovers are reports,
 * with no list of objects handed back. Highlights and rollovers go to two process-wide logs while
 * the host keeps records. The functions at the end read and clear those logs and register a filter
 * in both of its roles.
 */
#include "SelectionAddFilters.h"

#include "../selection/SelectionFilter.h"

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/EditorInput.h>
#include <host/InputContext.h>
#include <host/SSGetFilter.h>
#include <host/Selection.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>

#include <algorithm>

namespace zarn::host {

namespace {

// One member with a pick point is enough to set the pick bit, so a list that mixes picked and
// windowed objects carries it too.
int selectionFlags(const SelectionMode& mode, const SelectionMembers& members)
{
    const bool picked = std::any_of(members.begin(), members.end(),
                                    [](const CJwSelectMember& member) { return !member.picks.empty(); });
    return (picked ? kSelFlagPickPoints : 0) | (mode.duplicatePicks ? kSelFlagDuplicates : 0)
        | (mode.nested ? kSelFlagNested : 0) | (mode.onceOnly ? kSelFlagSinglePick : 0);
}

OdDbObjectIdArray idsOf(const std::vector<CJwSelectMember>& members)
{
    OdDbObjectIdArray ids;
    for (const CJwSelectMember& member : members)
        ids.append(member.id);
    return ids;
}

// For a pick on a block reference: the member as the pick went into it
// (the innermost entity under the pick, its containers and transform);
// any other member as it is.
CJwSelectMember throughPick(KvApDocument& document, const SelectionMode& mode, const CJwSelectMember& member)
{
    // A member that is already nested, has no pick point or is not a block reference has nothing
    // to go into.
    if (member.isNested() || member.picks.empty()
        || OdDbBlockReference::cast(member.id.openObject().get()).isNull())
        return member;
    // The second pick runs on a copy, so the caller's mode keeps its own nested setting.
    SelectionMode nested = mode;
    nested.nested = true;
    nested.everythingInBox = true;
    const SelectionFilter everything;
    SelectionScene scene(document, nested, everything, false);
    // Stored pick points are in world coordinates while the scene picks in UCS. Only the first
    // pick point of the member is tried.
    const OdGePoint3d ucsPoint = jwtfWcs2Ucs(document.database()) * member.picks.front().point;
    const SelectionMembers hits = scene.pick(ucsPoint);
    // The topmost piece of this reference: the last in draw order.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        // Containers run from the innermost outwards, so back() is the reference that stands in
        // the drawing itself. The comparison passes over pieces of other references that overlap
        // at the same point.
        if (!hit->containers.empty() && hit->containers.back() == member.id) {
            CJwSelectMember through = *hit;
            // Method and picks come from the user's own pick, so the record describes that pick
            // and not the second one made here.
            through.method = member.method;
            through.picks = member.picks;
            return through;
        }
    }
    // Nothing of this reference was hit the second time, so the reference itself is reported.
    return member;
}

// kvedSSNameX's list of the member between RTLB and RTLE; null when a
// buffer could not be made.
resbuf* recordOf(const CJwSelectMember& member)
{
    // kvedSSNameX reads from a selection set, so the member goes into a temporary one. It is
    // released before the checks below, which lets the early return skip it.
    AdsName name = {0, 0};
    gRxSSPool()->create(name)->add(member);
    resbuf* details = nullptr;
    kvedSSNameX(&details, name, 0);
    gRxSSPool()->release(name);
    resbuf* head = odutNewRb(RTLB);
    resbuf* tail = odutNewRb(RTLE);
    // Both ends are made before this test, so a single branch gives back whatever was obtained.
    if (!details || !head || !tail) {
        odutRelRb(details);
        odutRelRb(head);
        odutRelRb(tail);
        return nullptr;
    }
    head->rbnext = details;
    // The chain ends up as RTLB, the details, RTLE. It belongs to the caller, and releasing its
    // head releases all of it.
    resbuf* last = details;
    while (last->rbnext)
        last = last->rbnext;
    last->rbnext = tail;
    return head;
}

std::vector<ZarnSelectionHighlight>& selectionHighlightLog()
{
    static std::vector<ZarnSelectionHighlight> log;
    return log;
}

// The service over the objects one selection action is about to add (or
// remove).
class AdditionService : public KvEdSelectionSetService {
public:
    // The service keeps references, not copies, so the mode, the selection and the list must
    // outlive it. Each caller builds one on the stack for a single filter call.
    AdditionService(KvApDocument& document, const SelectionMode& mode, const CJwSelectSet& current,
                    const SelectionMembers& adding)
        : m_document(document), m_mode(mode), m_current(current), m_adding(adding)
    {
    }

    // With subSelection set, the index counts in the list being filtered; otherwise it counts in
    // the selection so far. The result is null on every failure.
    OdResult ssNameX(bool subSelection, int index, resbuf*& result) override
    {
        result = nullptr;
        const CJwSelectMember* member = subSelection ? addingAt(index) : m_current.memberAt(index);
        if (!member)
            return eInvalidIndex;
        result = recordOf(throughPick(m_document, m_mode, *member));
        return result ? eOk : eOutOfMemory;
    }

    // Reads the first short as the method, the first entity name as the object and the first long
    // as the marker; later items of those types and items of other types are passed over. A null
    // record names no object and is refused.
    OdResult add(const resbuf* record, const OdDbFullSubentPath*, const OdDbObjectId*) override
    {
        CJwSelectMember member;
        bool named = false;
        bool methodRead = false;
        bool markerRead = false;
        for (const resbuf* item = record; item; item = item->rbnext) {
            if (item->restype == RTSHORT && !methodRead) {
                member.method = static_cast<KvSelectMethod>(item->resval.rint);
                methodRead = true;
            } else if (item->restype == RTENAME && !named) {
                named = oddbGetObjectId(member.id, item->resval.rlname) == eOk;
                if (!named)
                    return eInvalidInput;
            } else if (item->restype == RTLONG && !markerRead) {
                member.marker = item->resval.rlong;
                markerRead = true;
            }
        }
        if (!named || !member.id.isValid() || member.id.isErased())
            return eInvalidInput;
        // Additions are kept apart from the filtered list, so the indexes a filter is working with
        // do not shift during its call.
        m_added.push_back(member);
        return eOk;
    }

    // Only notes the index. After remove(0), index 1 still means the same object, and naming an
    // index twice has the same effect as naming it once.
    OdResult remove(int index) override
    {
        if (!addingAt(index))
            return eInvalidIndex;
        m_removed.push_back(index);
        return eOk;
    }

    OdResult removeSubSelections(const OdArray<int>& indices) override
    {
        // All indexes are checked before one is noted, so a bad index leaves the whole request
        // without effect.
        for (int index : indices)
            if (!addingAt(index))
                return eInvalidIndex;
        for (int index : indices)
            m_removed.push_back(index);
        return eOk;
    }

    // The headless host shows nothing: the highlight is what it was asked.
    OdResult highlight(int subSelectionIndex, const OdDbFullSubentPath& path) override
    {
        if (!addingAt(subSelectionIndex))
            return eInvalidIndex;
        const OdArray<OdDbObjectId>& ids = path.objectIds();
        if (ids.isEmpty())
            return eInvalidInput;
        // Each object on the path must be live and belong to this document's drawing; one that
        // does not refuses the whole path.
        for (const OdDbObjectId& id : ids)
            if (!id.isValid() || id.isErased() || id.database() != m_document.database())
                return eInvalidInput;
        if (zarnKeepsRecords())
            selectionHighlightLog().push_back({subSelectionIndex, path});
        return eOk;
    }

    // The objects to add once the filter is done: the ones it kept, then
    // the ones it put in.
    SelectionMembers result() const
    {
        // With A, B, C in the list, index 1 removed and D added, the result is A, C, D. The next
        // filter then finds D at index 2.
        SelectionMembers kept;
        for (int i = 0; i < static_cast<int>(m_adding.size()); ++i)
            if (std::find(m_removed.begin(), m_removed.end(), i) == m_removed.end())
                kept.push_back(m_adding[i]);
        kept.insert(kept.end(), m_added.begin(), m_added.end());
        return kept;
    }

private:
    // Gives null for an index out of range, which the callers turn into eInvalidIndex.
    const CJwSelectMember* addingAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_adding.size()) ? &m_adding[index] : nullptr;
    }

    KvApDocument& m_document;
    const SelectionMode& m_mode;
    const CJwSelectSet& m_current;
    const SelectionMembers& m_adding;
    std::vector<int> m_removed;
    SelectionMembers m_added;
};

// Calls `call` on each filter still installed, in the order installed.
template <class Call>
void eachFilter(KvApDocument& document, Call&& call)
{
    KvEdInputPointManager* manager = document.inputPointManager();
    // Iterates over a copy, because a filter may install or remove filters while it is called. One
    // installed meanwhile is not called in this round.
    const std::vector<KvEdSSGetFilter*> filters = manager->ssgetFilters();
    for (KvEdSSGetFilter* filter : filters) {
        const std::vector<KvEdSSGetFilter*>& now = manager->ssgetFilters();
        // Compares the pointer only. A filter removed by an earlier one may already be deleted, so
        // it must not be touched before this test.
        if (std::find(now.begin(), now.end(), filter) != now.end())
            call(*filter);
    }
}

}  // namespace

SelectionMembers filterSelectionAdditions(KvApDocument& document, const SelectionMode& mode,
                                          const CJwSelectSet& current, const SelectionMembers& found)
{
    SelectionMembers adding = found;
    const OdDbObjectIdArray selection = idsOf(current.members());
    eachFilter(document, [&](KvEdSSGetFilter& filter) {
        // Once a filter has emptied the list, the remaining ones are not called.
        if (adding.empty())
            return;
        AdditionService service(document, mode, current, adding);
        // Flags and ids are worked out anew for each filter from what the previous one left,
        // whereas the selection so far stays the same throughout.
        filter.ssgetAddFilter(selectionFlags(mode, adding), service, selection, idsOf(adding));
        // result() builds its own vector before the assignment overwrites the list the service
        // refers to, so the service must not be used after this.
        adding = service.result();
    });
    return adding;
}

SelectionMembers filterSelectionRemovals(KvApDocument& document, const SelectionMode& mode,
                                         const CJwSelectSet& current, const SelectionMembers& found)
{
    SelectionMembers removing = found;
    const OdDbObjectIdArray selection = idsOf(current.members());
    eachFilter(document, [&](KvEdSSGetFilter& filter) {
        if (removing.empty())
            return;
        AdditionService service(document, mode, current, removing);
        OdArray<int> indexes;
        OdArray<OdArray<int>> subentityIndexes;
        filter.ssgetRemoveFilter(selectionFlags(mode, removing), service, selection, idsOf(removing), indexes,
                                 subentityIndexes);
        // Here the list holds objects about to leave the selection: one that a filter removes from
        // it stays selected, and one it adds gets deselected.
        removing = service.result();
    });
    return removing;
}

CJwSelectSet filterSelectionEnding(KvApDocument& document, const SelectionMode& mode, const CJwSelectSet& ending)
{
    CJwSelectSet set = ending;
    // Unlike the additions and removals, an empty selection is still shown to the filters, which
    // may put objects into it.
    eachFilter(document, [&](KvEdSSGetFilter& filter) {
        const SelectionMembers members = set.members();
        AdditionService service(document, mode, set, members);
        filter.ssgetEndFilter(RTNORM, selectionFlags(mode, members), service, idsOf(members));
        CJwSelectSet kept;
        for (const CJwSelectMember& member : service.result())
            kept.add(member, mode.duplicatePicks);
        // The set is rebuilt from the service first and replaced last, because the service refers
        // to the old one until then.
        set = kept;
    });
    return set;
}

// Kept objects come before added ones and only the first is handed back. A filter that wants X
// instead of the picked object must therefore remove index 0 as well as add X. When nothing is
// left, `result` is not touched.
bool filterEntityPick(KvApDocument& document, const CJwSelectMember& picked, const OdGePoint3d& wcsPoint,
                      CJwSelectMember& result)
{
    const SelectionMode mode;
    SelectionMembers members{picked};
    eachFilter(document, [&](KvEdSSGetFilter& filter) {
        if (members.empty())
            return;
        const CJwSelectSet nothing;
        AdditionService service(document, mode, nothing, members);
        filter.ssgetEntityPickFilter(RTNORM, members.front().id, wcsPoint, service);
        members = service.result();
    });
    if (members.empty())
        return false;
    result = members.front();
    return true;
}

void reportFailedPick(KvApDocument& document, const SelectionMode& mode, const CJwSelectSet& current,
                      const OdGePoint3d& ucsPoint)
{
    const OdGePoint3d point = jwtfUcs2Wcs(document.database()) * ucsPoint;
    const OdDbObjectIdArray selection = idsOf(current.members());
    const SelectionMembers nothing;
    eachFilter(document, [&](KvEdSSGetFilter& filter) {
        // Each filter gets its own buffer, so a change one makes to the point does not reach the
        // next. It is released right after the call.
        resbuf* points = odutNewRb(RT3DPOINT);
        if (!points)
            return;
        points->resval.rpoint[0] = point.x;
        points->resval.rpoint[1] = point.y;
        points->resval.rpoint[2] = point.z;
        AdditionService service(document, mode, current, nothing);
        // An empty list has no picks, so selectionFlags cannot set the pick bit and it is added
        // here.
        filter.ssgetAddFailed(kSelFlagPickPoints | selectionFlags(mode, nothing), kSelectPick, service, selection,
                              points);
        odutRelRb(points);
    });
}

std::vector<ZarnRollover>& rolloverLog()
{
    static std::vector<ZarnRollover> log;
    return log;
}

void reportRollover(SelectionScene& scene, const OdGePoint3d& ucsPoint)
{
    // The pick under the pointer is for the filters that hear rollovers and
    // the log; a run that keeps no records and has no such filter (a
    // script's picks) does not pick twice.
    const bool logged = zarnKeepsRecords();
    bool heard = false;
    eachFilter(scene.document(), [&](KvEdSSGetFilter& filter) {
        heard = heard || dynamic_cast<KvEdSSGetFilter2*>(&filter) != nullptr;
    });
    if (!logged && !heard)
        return;
    // The filters hear the object, not the face or edge under the pointer.
    const SelectionMembers found = scene.pick(ucsPoint, false);
    if (found.empty())
        return;
    // The topmost object: the last in draw order. A pick that went into
    // block references names the outermost first.
    const CJwSelectMember& top = found.back();
    // The containers are reversed to lead from the outside in: a line in block reference B inside
    // A has containers B, A and gives the path A, B, line.
    OdArray<OdDbObjectId> ids;
    for (auto container = top.containers.rbegin(); container != top.containers.rend(); ++container)
        ids.append(*container);
    ids.append(top.id);
    const OdDbFullSubentPath picked(ids, OdDbSubentId());
    // Starts as the picked path, so it stays that way if no filter changes it. All filters share
    // it, and each sees what the earlier ones left, while `picked` remains the original.
    OdDbFullSubentPath highlight = picked;
    eachFilter(scene.document(), [&](KvEdSSGetFilter& filter) {
        if (auto* rollover = dynamic_cast<KvEdSSGetFilter2*>(&filter))
            rollover->ssgetRolloverFilter(picked, highlight);
    });
    if (logged)
        rolloverLog().push_back({picked, highlight});
}

}  // namespace zarn::host

// Refers to the live log: later rollovers are appended to it and a clear empties it, so copy
// whatever must last.
const std::vector<ZarnRollover>& zarnRolloverLog()
{
    return zarn::host::rolloverLog();
}

void zarnClearRolloverLog()
{
    zarn::host::rolloverLog().clear();
}

const std::vector<ZarnSelectionHighlight>& zarnSelectionHighlightLog()
{
    return zarn::host::selectionHighlightLog();
}

void zarnClearSelectionHighlightLog()
{
    zarn::host::selectionHighlightLog().clear();
}

// The reactor is added only once the filter list has accepted the filter, so a refusal leaves
// neither registration behind.
OdResult addSSgetFilterInputContextReactor(KvApDocument* document, KvEdSSGetFilter* filter)
{
    if (!document || !filter)
        return eNullPtr;
    KvEdInputPointManager* manager = document->inputPointManager();
    const OdResult added = manager->addSSGetFilter(filter);
    if (added != eOk)
        return added;
    manager->addInputContextReactor(filter);
    return eOk;
}

// Undoes both registrations in the same order; if the filter list refuses, the reactor
// registration stays as it was.
OdResult removeSSgetFilterInputContextReactor(KvApDocument* document, KvEdSSGetFilter* filter)
{
    if (!document || !filter)
        return eNullPtr;
    KvEdInputPointManager* manager = document->inputPointManager();
    const OdResult removed = manager->removeSSGetFilter(filter);
    if (removed != eOk)
        return removed;
    manager->removeInputContextReactor(filter);
    return eOk;
}
