// The selection-set functions of host/Selection.h over the pool.
#include <host/EditorReactor.h>
#include <host/Selection.h>
#include <host/SelectionHelper.h>
#include <host/SelectionSetPool.h>
#include <host/Views.h>

#include <drawing/DbAdsName.h>

namespace {

// A null pointer and a name of two zeros both count as no name; one nonzero long is enough to make
// it a name.
bool hasName(const AdsName name)
{
    return name && (name[0] != 0 || name[1] != 0);
}

bool entityId(const AdsName entity, OdDbObjectId& id)
{
    return hasName(entity) && oddbGetObjectId(id, entity) == eOk;
}

// Builds a result-buffer list item by item.
class ListBuilder {
public:
    // Frees what was not handed over. release() clears m_head, so a list given to the caller is
    // left alone here.
    ~ListBuilder() { odutRelRb(m_head); }

    resbuf* append(short type)
    {
        resbuf* item = odutNewRb(type);
        if (!item) {
            // The failure is remembered while later appends may still succeed, so callers need not
            // check each step; release() then refuses the whole list rather than return one with a
            // gap.
            m_failed = true;
            return nullptr;
        }
        (m_tail ? m_tail->rbnext : m_head) = item;
        m_tail = item;
        return item;
    }

    void appendShort(short value)
    {
        if (resbuf* item = append(RTSHORT))
            item->resval.rint = value;
    }

    void appendLong(int value)
    {
        if (resbuf* item = append(RTLONG))
            item->resval.rlong = value;
    }

    void appendName(const OdDbObjectId& id)
    {
        if (resbuf* item = append(RTENAME))
            oddbGetAdsName(item->resval.rlname, id);
    }

    void appendPoint(double x, double y, double z)
    {
        if (resbuf* item = append(RT3DPOINT)) {
            item->resval.rpoint[0] = x;
            item->resval.rpoint[1] = y;
            item->resval.rpoint[2] = z;
        }
    }

    // The list, handed over; null when a buffer could not be made.
    resbuf* release()
    {
        // The partial list stays in m_head, and the destructor frees it.
        if (m_failed)
            return nullptr;
        resbuf* list = m_head;
        m_head = m_tail = nullptr;
        return list;
    }

private:
    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;
    bool m_failed = false;
};

// Builds a flat list: method, entity name, nested flag and marker, then three items for each pick.
// A member with one pick and no containers gives 4 + 3 = 7 items; nesting in two containers adds
// two names and four points, 13 in all. The caller owns the list, and null means a buffer could
// not be made.
resbuf* memberDetails(const CJwSelectMember& member)
{
    ListBuilder list;
    list.appendShort(member.method);
    list.appendName(member.id);
    list.appendShort(member.isNested() ? 1 : 0);
    list.appendLong(member.marker);
    for (const CJwSelectPick& pick : member.picks) {
        list.appendShort(0);
        list.appendPoint(pick.point.x, pick.point.y, pick.point.z);
        list.appendPoint(pick.direction.x, pick.direction.y, pick.direction.z);
    }
    if (member.isNested()) {
        for (const OdDbObjectId& container : member.containers)
            list.appendName(container);
        OdGePoint3d origin;
        OdGeVector3d x;
        OdGeVector3d y;
        OdGeVector3d z;
        // The transform goes out as its three axis vectors followed by its origin, the same order
        // appendNesting uses.
        member.xform.getCoordSystem(origin, x, y, z);
        list.appendPoint(x.x, x.y, x.z);
        list.appendPoint(y.x, y.y, y.z);
        list.appendPoint(z.x, z.y, z.z);
        list.appendPoint(origin.x, origin.y, origin.z);
    }
    return list.release();
}

// Adds five items: the opening marker, a zero, the point, the direction and the closing marker.
void appendDescriptor(ListBuilder& list, const OdGePoint3d& point, const OdGeVector3d& direction)
{
    list.append(RTLB);
    list.appendShort(0);   // a line through the point along the view
    list.appendPoint(point.x, point.y, point.z);
    list.appendPoint(direction.x, direction.y, direction.z);
    list.append(RTLE);
}

// The block transform and the containers of a nested member.
void appendNesting(ListBuilder& list, const CJwSelectMember& member)
{
    if (!member.isNested())
        return;
    // Here the transform comes before the containers, while memberDetails puts the containers
    // first; a reader of one layout cannot parse the other.
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    member.xform.getCoordSystem(origin, x, y, z);
    list.appendPoint(x.x, x.y, x.z);
    list.appendPoint(y.x, y.y, y.z);
    list.appendPoint(z.x, z.y, z.z);
    list.appendPoint(origin.x, origin.y, origin.z);
    for (const OdDbObjectId& container : member.containers)
        list.appendName(container);
}

// Builds the bracketed form, whose layout depends on how the member was selected. Each RTLB needs
// its RTLE within the same case, since the first bracket is opened before the switch.
resbuf* memberDescription(const CJwSelectMember& member)
{
    // Fence points and area corners carry no direction of their own, so they take that of the view
    // current at this call, not at selection time. Picks use the direction stored with them.
    const OdGeVector3d view = zarnCurrentView().direction.normal();
    ListBuilder list;
    list.append(RTLB);
    list.appendShort(member.method);
    list.appendName(member.id);
    switch (member.method) {
    case kSelectPick:
        list.appendLong(member.marker);
        for (const CJwSelectPick& pick : member.picks)
            appendDescriptor(list, pick.point, pick.direction);
        appendNesting(list, member);
        list.append(RTLE);
        break;
    case kSelectFence:
        list.appendLong(member.marker);
        for (const OdGePoint3d& point : member.area)
            appendDescriptor(list, point, view);
        appendNesting(list, member);
        list.append(RTLE);
        break;
    case kSelectWindow:
    case kSelectCrossing: {
        // The negated corner count ties the member to its area: with four corners, -4 stands in
        // the member's list and again at the head of the second list, which holds the corners.
        const int polygon = -static_cast<int>(member.area.size());
        list.appendLong(member.marker);
        list.appendShort(polygon);
        appendNesting(list, member);
        list.append(RTLE);
        list.append(RTLB);
        list.appendShort(polygon);
        for (const OdGePoint3d& corner : member.area)
            appendDescriptor(list, corner, view);
        list.append(RTLE);
        break;
    }
    default:
        list.appendShort(0);
        list.appendShort(0);
        list.append(RTLE);
        break;
    }
    return list.release();
}

KvSSInputCallback g_keywordCallback = nullptr;
KvSSInputCallback g_otherCallback = nullptr;

}  // namespace

// Adds to the set named by ss, or to a new one when ss is no name, and writes the set's name to
// result. With no entity named it just makes an empty set or repeats the given name.
int kvedSSAdd(const AdsName entity, const AdsName ss, AdsName result)
{
    if (!result)
        return RTERROR;
    OdDbObjectId id;
    // The entity is resolved before any set is made, so a bad name leaves no stray set in the
    // pool.
    if (hasName(entity) && !entityId(entity, id))
        return RTERROR;
    CJwSelectSet* set = nullptr;
    if (hasName(ss)) {
        set = gRxSSPool()->find(ss);
        if (!set)
            return RTERROR;
        result[0] = ss[0];
        result[1] = ss[1];
    } else {
        set = gRxSSPool()->create(result);
    }
    if (!id.isNull()) {
        CJwSelectMember member;
        member.id = id;
        // The return value is not needed: an entity already in the set leaves it unchanged, and
        // the call still succeeds.
        set->add(member);
    }
    return RTNORM;
}

int kvedSSDel(const AdsName entity, const AdsName ss)
{
    CJwSelectSet* set = gRxSSPool()->find(ss);
    OdDbObjectId id;
    if (!set || !entityId(entity, id))
        return RTERROR;
    // Deleting an entity the set does not hold is an error, unlike adding one it already holds.
    return set->remove(id) ? RTNORM : RTERROR;
}

int kvedSSFree(const AdsName ss)
{
    return gRxSSPool()->release(ss) ? RTNORM : RTERROR;
}

int kvedSSLength(const AdsName ss, long* length)
{
    const CJwSelectSet* set = gRxSSPool()->find(ss);
    if (!set || !length)
        return RTERROR;
    *length = set->length();
    return RTNORM;
}

// The index counts from zero, and a bad set name, a bad index and a null output all give RTERROR.
int kvedSSName(const AdsName ss, long index, AdsName entity)
{
    const CJwSelectSet* set = gRxSSPool()->find(ss);
    const CJwSelectMember* member = set ? set->memberAt(index) : nullptr;
    if (!member || !entity)
        return RTERROR;
    return oddbGetAdsName(entity, member->id) == eOk ? RTNORM : RTERROR;
}

int kvedSSMemb(const AdsName entity, const AdsName ss)
{
    const CJwSelectSet* set = gRxSSPool()->find(ss);
    OdDbObjectId id;
    if (!set || !entityId(entity, id))
        return RTERROR;
    return set->contains(id) ? RTNORM : RTERROR;
}

int kvedSSNameX(resbuf** details, const AdsName ss, long index)
{
    if (!details)
        return RTERROR;
    *details = nullptr;
    const CJwSelectSet* set = gRxSSPool()->find(ss);
    const CJwSelectMember* member = set ? set->memberAt(index) : nullptr;
    if (!member)
        return RTERROR;
    *details = memberDetails(*member);
    return *details ? RTNORM : RTERROR;
}

int kvedSSNameXEx(resbuf** details, const AdsName ss, long index, unsigned int flags)
{
    // Without the description flag the flat list of kvedSSNameX is returned.
    if (!(flags & KV_SSNAMEX_DESCRIPTION))
        return kvedSSNameX(details, ss, index);
    if (!details)
        return RTERROR;
    *details = nullptr;
    const CJwSelectSet* set = gRxSSPool()->find(ss);
    const CJwSelectMember* member = set ? set->memberAt(index) : nullptr;
    if (!member)
        return RTERROR;
    *details = memberDescription(*member);
    return *details ? RTNORM : RTERROR;
}

// Replaces the pick-first selection with the named set, or clears it when no name is given. The
// second set is ignored.
int kvedSSSetFirst(const AdsName pickSet, const AdsName)
{
    CJwSSGet* helper = gSSGet();
    if (!helper)
        return RTERROR;
    if (!hasName(pickSet)) {
        helper->clearPickFirst();
    } else {
        const CJwSelectSet* set = gRxSSPool()->find(pickSet);
        // An unknown name fails before anything changes, so the old selection stays and no event
        // is fired.
        if (!set)
            return RTERROR;
        helper->setPickFirst(*set);
    }
    // Reactors are told after the change, so they see the new selection; clearing notifies them
    // too.
    if (OdEditor* editor = odedEditor())
        editor->firePickfirstModified();
    return RTNORM;
}

// The grip set is always returned as null. An empty selection is a success with a null pick set,
// so callers must test the pointer as well as the status.
int kvedSSGetFirst(resbuf** gripSet, resbuf** pickSet)
{
    if (gripSet)
        *gripSet = nullptr;
    if (pickSet)
        *pickSet = nullptr;
    const CJwSSGet* helper = gSSGet();
    if (!helper)
        return RTERROR;
    // Works on a copy: prepare() drops invalid and erased members from it and leaves the helper's
    // own set as it was.
    CJwSelectSet objects = helper->pickFirst();
    objects.prepare();
    if (!pickSet || objects.length() == 0)
        return RTNORM;
    // The buffer is made before the pool set, so a failed allocation leaves no set behind. Each
    // successful call creates a new set, which stays in the pool until its name is released.
    resbuf* item = odutNewRb(RTPICKS);
    if (!item)
        return RTERROR;
    *gRxSSPool()->create(item->resval.rlname) = objects;
    *pickSet = item;
    return RTNORM;
}

// A null callback is accepted and clears the stored one.
int kvedSSSetKwordCallbackPtr(KvSSInputCallback callback)
{
    g_keywordCallback = callback;
    return RTNORM;
}

int kvedSSGetKwordCallbackPtr(KvSSInputCallback* callback)
{
    if (!callback)
        return RTERROR;
    *callback = g_keywordCallback;
    return RTNORM;
}

int kvedSSSetOtherCallbackPtr(KvSSInputCallback callback)
{
    g_otherCallback = callback;
    return RTNORM;
}

int kvedSSGetOtherCallbackPtr(KvSSInputCallback* callback)
{
    if (!callback)
        return RTERROR;
    *callback = g_otherCallback;
    return RTNORM;
}

long zarnSelectionSetCount()
{
    return gRxSSPool()->count();
}

// Reads the helper's previous selection, not the pick-first one. Members are not filtered, so ids
// of entities erased since can be among them.
OdResult kvedGetCurrentSelectionSet(OdArray<OdDbObjectId>& ids)
{
    // Cleared first, so the caller gets an empty array even when there is no helper.
    ids.clear();
    const CJwSSGet* helper = gSSGet();
    if (!helper)
        return eNoDatabase;
    const CJwSelectSet& last = helper->previous();
    for (long i = 0; i < last.length(); ++i) {
        OdDbObjectId id;
        if (last.objectIdAt(i, id) == RTNORM)
            ids.append(id);
    }
    return eOk;
}
