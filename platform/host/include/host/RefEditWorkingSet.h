#pragma once
// The working set of a reference edit: the objects a user edits in place
// in a block or external reference. A document has one only while a
// reference edit goes on; the working set reports itself active until the
// edit is being ended.
#include <drawing/DbObjectId.h>

#include <set>

class KvApDocument;

class CJwRefEditWorkingSet {
public:
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    bool contains(const OdDbObjectId& id) const { return m_ids.count(id) != 0; }
    void add(const OdDbObjectId& id) { m_ids.insert(id); }
    void remove(const OdDbObjectId& id) { m_ids.erase(id); }
    int count() const { return static_cast<int>(m_ids.size()); }

private:
    bool m_active = true;
    std::set<OdDbObjectId> m_ids;
};

// The working set of the document's reference edit (null: the current
// document); null while no reference edit goes on, and without a document.
CJwRefEditWorkingSet* kvedRefEditWorkingSet(KvApDocument* document = nullptr);

// Starts a reference edit in the document (null: the current one) with an
// empty, active working set, replacing one that was going on. Null without
// a document.
CJwRefEditWorkingSet* zarnBeginRefEdit(KvApDocument* document = nullptr);
// Ends it: the document has no working set any more.
void zarnEndRefEdit(KvApDocument* document = nullptr);
