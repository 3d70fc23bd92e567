/*
 * Keeps selection sets in a pool and hands them out by names of two longs. A set is an ordered
 * list of members found by a linear search on entity id, and reads by index share one bounds
 * check. The pool owns the sets by serial number: creation writes the serial and a tag into the
 * caller's name, and lookup and release need both to match. A set pointer from the pool holds
 * until its name is released.
 */
#include <host/SelectionSetPool.h>
#include <host/StatusCodes.h>

#include <algorithm>

namespace {

// The second long of every selection-set name: sets and entities never
// share a name, which keeps a set name passed as an entity from naming one.
constexpr long kSetNameTag = 0x5353;

}  // namespace

// The pointer goes into the member vector, so a later add, remove or prepare can leave it
// dangling.
const CJwSelectMember* CJwSelectSet::memberAt(long i) const
{
    if (i < 0 || i >= length())
        return nullptr;
    return &m_members[static_cast<size_t>(i)];
}

long CJwSelectSet::indexOf(const OdDbObjectId& id) const
{
    const auto found = std::find_if(m_members.begin(), m_members.end(),
                                    [&id](const CJwSelectMember& member) { return member.id == id; });
    return found == m_members.end() ? -1 : static_cast<long>(found - m_members.begin());
}

int CJwSelectSet::objectIdAt(long i, OdDbObjectId& id) const
{
    const CJwSelectMember* member = memberAt(i);
    if (!member)
        return RTERROR;
    id = member->id;
    return RTNORM;
}

bool CJwSelectSet::selectionModeAt(long i, int& method, bool& nested, bool& picked) const
{
    const CJwSelectMember* member = memberAt(i);
    if (!member)
        return false;
    method = member->method;
    nested = member->isNested();
    picked = !member->picks.empty();
    return true;
}

bool CJwSelectSet::pickPointsAt(long i, OdArray<OdGePoint3d>& points, OdArray<OdGeVector3d>& directions) const
{
    const CJwSelectMember* member = memberAt(i);
    if (!member)
        return false;
    points.clear();
    directions.clear();
    for (const CJwSelectPick& pick : member->picks) {
        points.push_back(pick.point);
        directions.push_back(pick.direction);
    }
    return true;
}

// The path runs from the entity itself through its containers in stored order, so two containers
// give three ids. A member that is not nested returns false and leaves both outputs untouched.
bool CJwSelectSet::containerPathAt(long i, OdArray<OdDbObjectId>& path, OdGeMatrix3d& xform) const
{
    const CJwSelectMember* member = memberAt(i);
    if (!member || !member->isNested())
        return false;
    path.clear();
    path.push_back(member->id);
    for (const OdDbObjectId& container : member->containers)
        path.push_back(container);
    xform = member->xform;
    return true;
}

void CJwSelectSet::prepare()
{
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                   [](const CJwSelectMember& member) {
                                       return !member.id.isValid() || member.id.isErased();
                                   }),
                    m_members.end());
}

bool CJwSelectSet::add(const CJwSelectMember& member, bool duplicatePicks)
{
    const long index = indexOf(member.id);
    if (index < 0) {
        m_members.push_back(member);
        return true;
    }
    // For an entity already in the set only the picks can grow: one pick held and two added make
    // three. Its method, marker and containers stay those of the first add.
    if (!duplicatePicks || member.picks.empty())
        return false;
    std::vector<CJwSelectPick>& picks = m_members[static_cast<size_t>(index)].picks;
    picks.insert(picks.end(), member.picks.begin(), member.picks.end());
    return true;
}

bool CJwSelectSet::remove(const OdDbObjectId& id)
{
    const long index = indexOf(id);
    if (index < 0)
        return false;
    // Later members move down one place, so a caller removing while it walks by index must not
    // step past the one that slid in.
    m_members.erase(m_members.begin() + index);
    return true;
}

CJwSelectSet* CJwSelectSetPool::create(AdsName name)
{
    const long serial = m_nextSerial++;
    CJwSelectSet* set = (m_sets[serial] = std::make_unique<CJwSelectSet>()).get();
    name[0] = serial;
    name[1] = kSetNameTag;
    return set;
}

CJwSelectSet* CJwSelectSetPool::find(const AdsName name) const
{
    if (!name || name[1] != kSetNameTag)
        return nullptr;
    const auto found = m_sets.find(name[0]);
    return found == m_sets.end() ? nullptr : found->second.get();
}

bool CJwSelectSetPool::release(const AdsName name)
{
    // Going through find checks the tag too, so an entity name whose first long equals a serial
    // erases nothing.
    if (!find(name))
        return false;
    m_sets.erase(name[0]);
    return true;
}

CJwSelectSetPool* gRxSSPool()
{
    static CJwSelectSetPool pool;
    return &pool;
}
