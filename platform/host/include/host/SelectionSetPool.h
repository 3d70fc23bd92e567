#pragma once
// The host's selection sets as objects: what a selection-set name names.
// kvedSS* (host/Selection.h) work on these through the pool; callers that
// need more than the names give (pick points, containers, how a member was
// selected) ask the set object.
#include <host/SelectionTypes.h>

#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

#include <map>
#include <memory>
#include <vector>

// One pick of a member: the point and the view direction, WCS.
struct CJwSelectPick {
    OdGePoint3d point;
    OdGeVector3d direction = OdGeVector3d::kZAxis;
};

// One member of a set and how it was selected.
struct CJwSelectMember {
    OdDbObjectId id;
    KvSelectMethod method = kSelectNonSpecific;
    int marker = 0;                        // graphics marker at the pick
    std::vector<CJwSelectPick> picks;      // empty unless picked
    // The area that took it, WCS: a window's four corners, a polygon's
    // vertices, a fence's points (empty otherwise).
    std::vector<OdGePoint3d> area;
    // For a member picked inside block references: the containers,
    // innermost first, and the transform from the member's block to WCS.
    std::vector<OdDbObjectId> containers;
    OdGeMatrix3d xform;

    bool isNested() const { return !containers.empty(); }
};

class CJwSelectSet {
public:
    long length() const { return static_cast<long>(m_members.size()); }

    // RTNORM with member i's identifier; RTERROR out of range.
    int objectIdAt(long i, OdDbObjectId& id) const;
    // How member i was selected (a KvSelectMethod); `nested` is set when it
    // was picked inside a block reference, `picked` when it has pick
    // points. False out of range.
    bool selectionModeAt(long i, int& method, bool& nested, bool& picked) const;
    // Every pick point of member i and the view direction of each. False
    // out of range.
    bool pickPointsAt(long i, OdArray<OdGePoint3d>& points, OdArray<OdGeVector3d>& directions) const;
    // The member and its containers (innermost first, the top-level block
    // reference last) and the block transform. False out of range or for
    // a member not picked inside a block reference.
    bool containerPathAt(long i, OdArray<OdDbObjectId>& path, OdGeMatrix3d& xform) const;
    // Drops members whose objects were erased since they were selected.
    void prepare();

    const std::vector<CJwSelectMember>& members() const { return m_members; }
    const CJwSelectMember* memberAt(long i) const;
    long indexOf(const OdDbObjectId& id) const;   // -1 when not a member
    bool contains(const OdDbObjectId& id) const { return indexOf(id) >= 0; }

    // Adds a member; one already there only gains the new picks when
    // `duplicatePicks` is set. False when nothing changed.
    bool add(const CJwSelectMember& member, bool duplicatePicks = false);
    bool remove(const OdDbObjectId& id);
    void clear() { m_members.clear(); }

private:
    std::vector<CJwSelectMember> m_members;
};

// The live selection sets of the process under their names.
class CJwSelectSetPool {
public:
    CJwSelectSetPool() = default;
    CJwSelectSetPool(const CJwSelectSetPool&) = delete;
    CJwSelectSetPool& operator=(const CJwSelectSetPool&) = delete;

    // A new empty set and its name.
    CJwSelectSet* create(AdsName name);
    // The set of that name; null for a name that is no live set.
    CJwSelectSet* find(const AdsName name) const;
    // False for a name that is no live set.
    bool release(const AdsName name);
    long count() const { return static_cast<long>(m_sets.size()); }

private:
    long m_nextSerial = 1;
    std::map<long, std::unique_ptr<CJwSelectSet>> m_sets;
};

// The host's one pool.
CJwSelectSetPool* gRxSSPool();
