#pragma once
// What selection keeps of a drawing between queries: each entity's outline
// on the screen and its box there, traced once and kept until an object it
// was drawn from changes (the database's change stamps tell), and a grid of
// the boxes that finds the entities near a point or a window without
// visiting the others. One cache per database; a change of the space, the
// view or the wire-frame detail starts it afresh.
#include "EntityOutline.h"

#include <drawing/DbObject.h>
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class OdDbDatabase;

namespace zarn::host {

// What the outlines depend on besides the objects themselves.
struct SceneKey {
    OdDbObjectId space;
    OdGeMatrix3d worldToScreen;
    WireframeDetail wireframe;

    bool operator==(const SceneKey& other) const;
};

class SelectionSceneCache {
public:
    struct Entry {
        OdDbObjectId id;
        std::vector<OutlinePiece> pieces;
        // The outline's box joined with the entity's own extents on the
        // screen; unlocated entries (nothing drawn, no extents) are
        // candidates of every query.
        ScreenRect box;
        bool located = false;
        // Place in draw order among the entries listed.
        std::size_t order = 0;
        // Placed by its extents alone (a solid, region or surface, whose
        // edges and isolines lie within them; a smoothed mesh by the box of
        // its own vertices, which holds its subdivisions): the outline is
        // traced when a query first reaches the entry. Its box then holds
        // the outline's.
        bool pending = false;

        // Freshness: the drawing's change clock when traced, and what the
        // outline was drawn from.
        std::uint64_t tracedAt = 0;
        std::vector<OdDbObjectId> sources;
        bool readsOthers = false;
        bool opened = false;

        // Grid cells the entry is filed in (none when it could not be
        // opened); wide entries are kept apart.
        long long cellX0 = 0, cellY0 = 0, cellX1 = -1, cellY1 = -1;
        bool wide = false;
        std::uint64_t seen = 0;
        mutable std::uint64_t visited = 0;
    };

    // The cache of that database, made on first use and dropped with it.
    static SelectionSceneCache& of(OdDbDatabase* database);

    // Brings the entries up to date with the drawing and the key.
    void update(const SceneKey& key);
    // Every entry of the space, in draw order.
    const std::vector<const Entry*>& all() const { return m_ordered; }
    // The entries whose box meets the rectangle (and the unlocated ones),
    // in draw order, their outlines traced: a superset of those a query
    // there can find. An entry placed by its extents whose box lies within
    // `whole` stays untraced (pending): a window that holds the box holds
    // the outline.
    std::vector<const Entry*> near(const ScreenRect& rect, const ScreenRect* whole = nullptr);

    // How many entries were traced, and how many times the grid was laid
    // out over them all, since the cache began (for tests).
    std::uint64_t tracings() const { return m_tracings; }
    std::uint64_t gridBuilds() const { return m_gridBuilds; }
    // How many entries of the space's list updates have read.
    std::uint64_t listReads() const { return m_listReads; }

    explicit SelectionSceneCache(OdDbDatabase* database) : m_database(database) {}

private:
    using Cells = std::unordered_map<std::uint64_t, std::vector<Entry*>>;

    void clear();
    bool isStale(const Entry& entry, std::uint64_t now) const;
    // Every entity of the space looked at: stale ones traced again, the
    // draw order taken anew.
    void updateAll(std::uint64_t now);
    // Only what changed since the last update, from the database's
    // journal; false when that cannot tell (then updateAll).
    bool updateFromJournal();
    Entry& entryFor(const OdDbObjectId& id, bool& added);
    void retrace(Entry& entry);
    // Traces an entry placed by its extents, filing it again.
    void retraceNow(Entry& entry);
    std::vector<const Entry*> candidatesNear(const ScreenRect& rect) const;
    // Places the entry by its extents when its outline can wait (see
    // Entry::pending), else traces it.
    void place(Entry& entry);
    void trace(Entry& entry);
    void file(Entry& entry);
    void unfile(Entry& entry);
    void rebuildGrid();
    static std::uint64_t cellKey(long long x, long long y);
    long long cellOf(double coordinate) const;

    OdDbDatabase* m_database;
    SceneKey m_key;
    bool m_keyed = false;
    std::uint64_t m_syncedAt = 0;
    bool m_synced = false;
    std::uint64_t m_generation = 0;
    std::uint64_t m_tracings = 0;
    std::uint64_t m_gridBuilds = 0;
    std::uint64_t m_listReads = 0;
    std::unordered_map<OdDbObjectId, Entry> m_entries;
    std::vector<const Entry*> m_ordered;
    // The space's list as last seen: its length and edition (no copy: a
    // copy kept would share the list, and the next append copy it whole),
    // and its draw order table.
    unsigned int m_spaceCount = 0;
    std::uint64_t m_spaceEdition = 0;
    OdDbObjectId m_sortents;
    // Entries drawn from other objects (a block's entities), by object.
    std::unordered_map<OdDbObjectId, std::unordered_set<OdDbObjectId>> m_dependents;
    // Entries traced again at any change; entries that could not be opened.
    std::unordered_set<OdDbObjectId> m_readingOthers;
    std::unordered_set<OdDbObjectId> m_retrying;

    double m_cellSize = 0.0;
    std::size_t m_gridBuiltFor = 0;
    Cells m_cells;
    std::vector<Entry*> m_apart;   // wide and unlocated entries
    mutable std::uint64_t m_visit = 0;
};

}  // namespace zarn::host
