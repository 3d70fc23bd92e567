/*
 * Keeps for each database the screen outlines and boxes of one space's entities, and finds those
 * near a rectangle through a grid of cells. A key of space, view matrix and wireframe detail says
 * what the pictures are valid for; another key discards them. update must run before near: it
 * compares change stamps and does nothing, renews the changed entries, or walks the whole space.
 * Solids and their like are at first placed by their extents and traced when a query reaches them.
 * The grid holds plain pointers to entries, so an entry must be unfiled before it is filed anew or
 * erased.
 */
#include "SelectionSceneCache.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbChangeStamp.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbEntity.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/GeExtents3d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace zarn::host {

namespace {

// An entry spanning more cells than this is kept apart and visited by
// every query.
constexpr long long kMaxCellsAcross = 8;
// The grid is laid out again once the drawing has grown or shrunk this much.
constexpr std::size_t kRegridFactor = 2;

// Drops a database's cache when the database goes.
class SceneCacheKeeper : public OdDbDatabaseReactor {
public:
    void addRef() override {}
    void release() override {}
    void goodbye(const OdDbDatabase* database) override
    {
        const auto found = caches.find(database);
        if (found == caches.end())
            return;
        const_cast<OdDbDatabase*>(database)->removeReactor(this);
        caches.erase(found);
    }
    // Callers hold references to these caches, so each is kept by pointer and stays at one address
    // until goodbye erases it.
    std::unordered_map<const OdDbDatabase*, std::unique_ptr<SelectionSceneCache>> caches;
};

SceneCacheKeeper& sceneCacheKeeper()
{
    static auto* keeper = new SceneCacheKeeper;
    return *keeper;
}

// Edges count: a box from 0 to 5 and one from 5 to 9 meet, so a rectangle without width or height
// can still find entries.
bool boxesMeet(const ScreenRect& a, const ScreenRect& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Entities whose outline is their own edges and isolines, drawn on their
// shape and so within their extents.
bool isOutlinedByItsShape(const OdDbEntity& entity)
{
    return entity.isKindOf(OdDb3dSolid::desc()) || entity.isKindOf(OdDbRegion::desc()) ||
           entity.isKindOf(OdDbSurface::desc()) || entity.isKindOf(OdDbSubDMesh::desc());
}

// A box the entity's outline lies within. A smoothed mesh's extents are
// those of its subdivision, which costs far more than the box of its own
// vertices: each subdivided point is an average of those.
OdResult boundingExtents(const OdDbEntity& entity, OdGeExtents3d& extents)
{
    const OdDbSubDMesh* mesh = OdDbSubDMesh::cast(&entity).get();
    if (!mesh || mesh->subDLevel() == 0)
        return entity.getGeomExtents(extents);
    OdGePoint3dArray vertices;
    if (mesh->getVertices(vertices) != eOk || vertices.isEmpty())
        return eInvalidExtents;
    extents = OdGeExtents3d();
    extents.addPoints(vertices);
    return eOk;
}

bool holds(const ScreenRect& outer, const ScreenRect& inner)
{
    return outer.minX <= inner.minX && inner.maxX <= outer.maxX && outer.minY <= inner.minY && inner.maxY <= outer.maxY;
}

// The first finite point sets the box and later ones widen it: (2,3), (NaN,1) and (5,1) give 2 to
// 5 by 1 to 3, the second point being skipped. While `located` is false the box means nothing.
void growBox(ScreenRect& box, bool& located, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (!located) {
        box = {x, y, x, y};
        located = true;
        return;
    }
    box.minX = std::min(box.minX, x);
    box.minY = std::min(box.minY, y);
    box.maxX = std::max(box.maxX, x);
    box.maxY = std::max(box.maxY, y);
}

}  // namespace

// The matrix is compared exactly, so the smallest change of view makes another key and update
// starts afresh.
bool SceneKey::operator==(const SceneKey& other) const
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (worldToScreen(row, column) != other.worldToScreen(row, column))
                return false;
    return space == other.space && wireframe.isolines == other.wireframe.isolines &&
           wireframe.deviation == other.wireframe.deviation;
}

SelectionSceneCache& SelectionSceneCache::of(OdDbDatabase* database)
{
    SceneCacheKeeper& keeper = sceneCacheKeeper();
    auto& cache = keeper.caches[database];
    if (!cache) {
        cache = std::make_unique<SelectionSceneCache>(database);
        database->addReactor(&keeper);
    }
    return *cache;
}

// Leaves the key as it is. With m_synced false the next update reads the whole space, and entry
// pointers given out earlier are dead after this.
void SelectionSceneCache::clear()
{
    m_entries.clear();
    m_ordered.clear();
    m_spaceCount = 0;
    m_spaceEdition = 0;
    m_sortents = OdDbObjectId();
    m_dependents.clear();
    m_readingOthers.clear();
    m_retrying.clear();
    m_cells.clear();
    m_apart.clear();
    m_cellSize = 0.0;
    m_gridBuiltFor = 0;
    m_synced = false;
}

// An entry that reads more than its listed sources goes stale with any later change of the
// database. Otherwise the sources decide: one traced at stamp 40 is stale when a source has stamp
// 42, but not at 40.
bool SelectionSceneCache::isStale(const Entry& entry, std::uint64_t now) const
{
    if (!entry.opened)
        return true;
    if (entry.readsOthers)
        return now > entry.tracedAt;
    for (const OdDbObjectId& source : entry.sources)
        if (oddbChangeStamp(source) > entry.tracedAt)
            return true;
    return false;
}

void SelectionSceneCache::place(Entry& entry)
{
    OdDbEntityPtr entity = OdDbEntity::cast(entry.id.openObject().get());
    OdGeExtents3d extents;
    if (entity.isNull() || !isOutlinedByItsShape(*entity) || boundingExtents(*entity, extents) != eOk ||
        !extents.isValidExtents()) {
        entity.release();
        trace(entry);
        return;
    }
    entry.pieces.clear();
    entry.sources.assign(1, entry.id);
    entry.readsOthers = false;
    entry.located = false;
    entry.opened = true;
    // The box stands in for the outline: the pieces stay empty until near reaches the entry and
    // has it traced.
    entry.pending = true;
    entry.tracedAt = oddbChangeStamp(m_database);
    m_readingOthers.erase(entry.id);
    m_retrying.erase(entry.id);
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    // The bits of i choose the corner: 5 is binary 101 and gives high x, low y, high z. Eight are
    // needed, since a turned view can bring any of them to the edge of the box.
    for (int i = 0; i < 8; ++i) {
        const OdGePoint3d corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
        const OdGePoint3d onScreen = m_key.worldToScreen * corner;
        growBox(entry.box, entry.located, onScreen.x, onScreen.y);
    }
    // The outline's points lie within the extents; rounding may set one a
    // hair outside their corners on the screen.
    const double margin = 1e-9 * std::max({1.0, std::fabs(entry.box.minX), std::fabs(entry.box.maxX),
                                            std::fabs(entry.box.minY), std::fabs(entry.box.maxY)});
    // The margin grows with the coordinates: around 2,000,000 it is 0.002, and below 1 it stays at
    // 1e-9.
    entry.box = {entry.box.minX - margin, entry.box.minY - margin, entry.box.maxX + margin, entry.box.maxY + margin};
}

void SelectionSceneCache::trace(Entry& entry)
{
    ++m_tracings;
    entry.pending = false;
    entry.pieces.clear();
    entry.sources.clear();
    entry.readsOthers = false;
    entry.located = false;
    // The stamp is taken before the entity is read, so a change made after that has a higher one
    // and isStale notices it.
    entry.tracedAt = oddbChangeStamp(m_database);
    OdDbEntityPtr entity = OdDbEntity::cast(entry.id.openObject().get());
    entry.opened = !entity.isNull();
    m_readingOthers.erase(entry.id);
    // An entity that exists but could not be opened is put down for another try at each update. An
    // erased one is not, for a filled m_retrying keeps update from returning early.
    if (!entry.opened && !entry.id.isErased() && entry.id.isValid())
        m_retrying.insert(entry.id);
    else
        m_retrying.erase(entry.id);
    if (!entry.opened)
        return;
    OutlineSources sources;
    collectPieces(*entity, m_key.worldToScreen, m_key.wireframe, entry.pieces, &sources);
    entry.sources = std::move(sources.objects);
    entry.readsOthers = sources.readsOthers;
    if (entry.readsOthers)
        m_readingOthers.insert(entry.id);
    // The reverse links let updateFromJournal find the entries drawn from a changed source, such
    // as a block. They are added here and dropped by clear alone, so an old link may cost a spare
    // retrace but hides no change.
    for (const OdDbObjectId& source : entry.sources)
        if (source != entry.id)
            m_dependents[source].insert(entry.id);
    for (const OutlinePiece& piece : entry.pieces)
        for (const OutlineChain& chain : piece.outline.chains)
            for (const OdGePoint2d& point : chain.points)
                growBox(entry.box, entry.located, point.x, point.y);
    // A face picked may lie beyond the traced edges (a sphere's silhouette):
    // the extents on the screen hold it.
    if (OdDbBlockReference::cast(entity.get()).isNull()) {
        OdGeExtents3d extents;
        if (entity->getGeomExtents(extents) == eOk && extents.isValidExtents()) {
            const OdGePoint3d& low = extents.minPoint();
            const OdGePoint3d& high = extents.maxPoint();
            for (int i = 0; i < 8; ++i) {
                const OdGePoint3d corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                                         (i & 4) ? high.z : low.z);
                const OdGePoint3d onScreen = m_key.worldToScreen * corner;
                growBox(entry.box, entry.located, onScreen.x, onScreen.y);
            }
        }
    }
}

// The x goes into the upper 32 bits and y into the lower. The mask is needed for negative y, whose
// sign bits would otherwise flip the x half: x = 1, y = -1 gives 0x1ffffffff.
std::uint64_t SelectionSceneCache::cellKey(long long x, long long y)
{
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xffffffffu);
}

long long SelectionSceneCache::cellOf(double coordinate) const
{
    // Rounded down and not cut off: with cells of 10, 25 falls in cell 2 and -3 in cell -1, where
    // cutting off would put -3 in cell 0. The clamp below also keeps the number within the 32 bits
    // that cellKey allows.
    const double cell = std::floor(coordinate / m_cellSize);
    // Far-off coordinates share the edge cells; the exact test follows.
    return static_cast<long long>(std::clamp(cell, -1.0e9, 1.0e9));
}

void SelectionSceneCache::file(Entry& entry)
{
    // What could not be opened (erased, or open elsewhere) no query finds:
    // it is filed nowhere until it is traced again.
    entry.wide = false;
    entry.cellX0 = 0;
    entry.cellX1 = -1;
    if (!entry.opened)
        return;
    // An entry without a box stays wide and so is offered to every query, as nothing rules it out.
    entry.wide = true;
    if (entry.located && m_cellSize > 0.0) {
        entry.cellX0 = cellOf(entry.box.minX);
        entry.cellY0 = cellOf(entry.box.minY);
        entry.cellX1 = cellOf(entry.box.maxX);
        entry.cellY1 = cellOf(entry.box.maxY);
        // Cells 3 to 10 differ by 7 and are filed; 3 to 11 differ by 8 and set the entry apart. A
        // filed entry thus takes 64 cells at most.
        entry.wide = entry.cellX1 - entry.cellX0 >= kMaxCellsAcross || entry.cellY1 - entry.cellY0 >= kMaxCellsAcross;
    }
    if (entry.wide) {
        m_apart.push_back(&entry);
        return;
    }
    for (long long x = entry.cellX0; x <= entry.cellX1; ++x)
        for (long long y = entry.cellY0; y <= entry.cellY1; ++y)
            m_cells[cellKey(x, y)].push_back(&entry);
}

// Goes by the cell range and the wide flag that file recorded, not by the present box. It must
// therefore run before file records new ones, or the old cells would keep a pointer that nobody
// removes.
void SelectionSceneCache::unfile(Entry& entry)
{
    if (entry.wide) {
        m_apart.erase(std::remove(m_apart.begin(), m_apart.end(), &entry), m_apart.end());
        return;
    }
    for (long long x = entry.cellX0; x <= entry.cellX1; ++x)
        for (long long y = entry.cellY0; y <= entry.cellY1; ++y) {
            const auto cell = m_cells.find(cellKey(x, y));
            if (cell == m_cells.end())
                continue;
            cell->second.erase(std::remove(cell->second.begin(), cell->second.end(), &entry), cell->second.end());
            // Emptied cells are removed because candidatesNear weighs a query against the number
            // of cells in use.
            if (cell->second.empty())
                m_cells.erase(cell);
        }
}

void SelectionSceneCache::rebuildGrid()
{
    ++m_gridBuilds;
    m_cells.clear();
    m_apart.clear();
    // Cells twice the size of a typical entry: most entries then lie in a
    // cell or four, and a pick visits few.
    std::vector<double> sizes;
    for (auto& [id, entry] : m_entries)
        if (entry.located)
            sizes.push_back(std::max(entry.box.maxX - entry.box.minX, entry.box.maxY - entry.box.minY));
    m_cellSize = 0.0;
    if (!sizes.empty()) {
        // The median keeps a few huge entries from swelling the cells: sizes 1, 2, 4 and 100 give
        // 4, and so cells of 8.
        std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
        m_cellSize = 2.0 * sizes[sizes.size() / 2];
    }
    // A median of 0, as with many points, gives no usable cell; written this way the test catches
    // NaN too. A deviation of 0.375 then makes cells of 24.
    if (!(m_cellSize > 0.0) || !std::isfinite(m_cellSize))
        m_cellSize = std::max(1e-6, std::fabs(m_key.wireframe.deviation) * 64.0);
    m_gridBuiltFor = m_entries.size();
    for (auto& [id, entry] : m_entries)
        file(entry);
}

// Before the first grid nothing is filed, and rebuildGrid files the entries later; filing here as
// well would need a cell size. Unlike retraceNow this goes through place, so solids are left
// pending again.
void SelectionSceneCache::retrace(Entry& entry)
{
    const bool gridless = m_cellSize <= 0.0;
    if (!gridless)
        unfile(entry);
    place(entry);
    if (!gridless)
        file(entry);
}

SelectionSceneCache::Entry& SelectionSceneCache::entryFor(const OdDbObjectId& id, bool& added)
{
    auto [found, made] = m_entries.try_emplace(id);
    added = made;
    if (made)
        found->second.id = id;
    return found->second;
}

void SelectionSceneCache::updateAll(std::uint64_t now)
{
    // Entries met in this walk get the new generation, and the sweep below drops the others, which
    // have left the space. If the space cannot be opened none are met, and the cache ends up
    // empty.
    ++m_generation;
    m_ordered.clear();
    m_spaceCount = 0;
    m_spaceEdition = 0;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(m_key.space.openObject().get());
    if (!space.isNull()) {
        m_spaceCount = space->entityIds().length();
        m_spaceEdition = oddbEntityListEdition(m_key.space);
        m_listReads += m_spaceCount;
        m_sortents = space->sortentsTableId();
        // Erased entities keep their places: unerased, they are back there.
        for (OdDbObjectIteratorPtr it = space->newIterator(true, false, true); !it->done(); it->step()) {
            bool added = false;
            Entry& entry = entryFor(it->objectId(), added);
            if (added || isStale(entry, now))
                retrace(entry);
            entry.seen = m_generation;
            entry.order = m_ordered.size();
            m_ordered.push_back(&entry);
        }
    }
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.seen == m_generation) {
            ++it;
            continue;
        }
        // The cells hold a plain pointer to this entry, which would dangle once it is erased.
        if (m_cellSize > 0.0)
            unfile(it->second);
        m_readingOthers.erase(it->first);
        m_retrying.erase(it->first);
        it = m_entries.erase(it);
    }
}

// Renews just what the list of changes names. On false the work may be half done; update then
// calls updateAll, which starts another generation and builds the order anew.
bool SelectionSceneCache::updateFromJournal()
{
    std::vector<OdDbObjectId> changed;
    // With 1000 entries up to 516 changes are handled singly; beyond that the walk of the space
    // takes over.
    if (!oddbChangedSince(m_database, m_syncedAt, changed) || changed.size() > m_entries.size() / 2 + 16)
        return false;
    ++m_generation;
    const auto retraceOnce = [this](const OdDbObjectId& id) {
        const auto found = m_entries.find(id);
        // The generation mark keeps an entry from being retraced twice in one pass, as when it
        // changed itself and two of its sources did too. Ids without an entry here are passed
        // over.
        if (found == m_entries.end() || found->second.seen == m_generation)
            return;
        found->second.seen = m_generation;
        retrace(found->second);
    };
    for (const OdDbObjectId& id : changed) {
        if (id == m_sortents && !id.isNull())
            return false;   // a new draw order
        if (id != m_key.space)
            continue;
        // Appended entities go on top; any other change of the list (undo
        // took entities out, a draw order came) is looked at afresh.
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(m_key.space.openObject().get());
        if (space.isNull() || space->sortentsTableId() != m_sortents)
            return false;
        const OdDbObjectIdArray ids = space->entityIds();
        if (oddbEntityListEdition(m_key.space) != m_spaceEdition || ids.size() < m_spaceCount)
            return false;
        m_listReads += ids.size() - m_spaceCount;
        // With 100 entities known and 103 listed, indexes 100 to 102 are new. They get the next
        // order numbers, which puts them on top.
        for (unsigned int i = m_spaceCount; i < ids.size(); ++i) {
            bool added = false;
            Entry& entry = entryFor(ids[i], added);
            if (!added)
                return false;   // listed twice: not a plain append
            entry.seen = m_generation;
            place(entry);
            if (m_cellSize > 0.0)
                file(entry);
            entry.order = m_ordered.size();
            m_ordered.push_back(&entry);
        }
        m_spaceCount = ids.size();
        break;
    }
    for (const OdDbObjectId& id : changed) {
        retraceOnce(id);
        // The dependents are copied before the loop, because retracing one may add links to the
        // very set being read.
        const auto dependents = m_dependents.find(id);
        if (dependents != m_dependents.end())
            for (const OdDbObjectId& dependent : std::vector<OdDbObjectId>(dependents->second.begin(),
                                                                              dependents->second.end()))
                retraceOnce(dependent);
    }
    if (!changed.empty())
        for (const OdDbObjectId& id : std::vector<OdDbObjectId>(m_readingOthers.begin(), m_readingOthers.end()))
            retraceOnce(id);
    return true;
}

void SelectionSceneCache::update(const SceneKey& key)
{
    if (!m_keyed || !(key == m_key)) {
        clear();
        m_key = key;
        m_keyed = true;
    }
    const std::uint64_t now = oddbChangeStamp(m_database);
    // An unchanged stamp means that the entries still hold, but an entity waiting for another try
    // keeps this way out closed.
    if (m_synced && now == m_syncedAt && m_retrying.empty())
        return;
    // Entities that could not be opened (open for write elsewhere) are
    // tried again each time.
    for (const OdDbObjectId& id : std::vector<OdDbObjectId>(m_retrying.begin(), m_retrying.end())) {
        const auto found = m_entries.find(id);
        if (found != m_entries.end())
            retrace(found->second);
    }
    if (!m_synced || !updateFromJournal())
        updateAll(now);
    // A grid built for 1000 entries is laid out again at 2001 or at 499. It also is when too many
    // entries stand apart, since each query visits those: with 1000 entries the limit is passed at
    // 267, as 4 * 267 exceeds 1064.
    if (m_cellSize <= 0.0 || m_entries.size() > m_gridBuiltFor * kRegridFactor ||
        m_entries.size() * kRegridFactor < m_gridBuiltFor || m_apart.size() * 4 > m_entries.size() + 64)
        rebuildGrid();
    // `now` was read before the work began, so a change made in the meantime is left for the next
    // update to find.
    m_syncedAt = now;
    m_synced = true;
}

std::vector<const SelectionSceneCache::Entry*> SelectionSceneCache::near(const ScreenRect& rect,
                                                                      const ScreenRect* whole)
{
    std::vector<const Entry*> found = candidatesNear(rect);
    // Outlines placed by their extents are traced once a query reaches them;
    // the traced box may be the smaller.
    bool traced = false;
    for (const Entry* candidate : found) {
        // With `whole` given, a pending entry whose box lies inside it stays untraced: the outline
        // lies within the box, so the box already answers for it.
        if (!candidate->pending || (whole && candidate->located && holds(*whole, candidate->box)))
            continue;
        retraceNow(*const_cast<Entry*>(candidate));
        traced = true;
    }
    // Tracing may fail to open the entity or give a smaller box than the extents did, so the
    // entries are tested again. Their draw order is kept.
    if (traced)
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [&](const Entry* entry) {
                                       return !entry->opened || (entry->located && !boxesMeet(entry->box, rect));
                                   }),
                    found.end());
    return found;
}

// Calls trace directly, since place would merely leave a solid pending once more. The traced box
// may cover other cells, hence the filing anew.
void SelectionSceneCache::retraceNow(Entry& entry)
{
    const bool gridless = m_cellSize <= 0.0;
    if (!gridless)
        unfile(entry);
    trace(entry);
    if (!gridless)
        file(entry);
}

std::vector<const SelectionSceneCache::Entry*> SelectionSceneCache::candidatesNear(const ScreenRect& rect) const
{
    std::vector<const Entry*> found;
    const auto take = [&](const Entry* entry) {
        // An entry can lie in several cells; the visit number lets it in once per query without
        // any marks to reset.
        if (entry->visited == m_visit || !entry->opened)
            return;
        entry->visited = m_visit;
        if (!entry->located || boxesMeet(entry->box, rect))
            found.push_back(entry);
    };
    ++m_visit;
    const bool finite = std::isfinite(rect.minX) && std::isfinite(rect.minY) && std::isfinite(rect.maxX) &&
                        std::isfinite(rect.maxY);
    if (!finite || m_cellSize <= 0.0) {
        for (const Entry* entry : m_ordered)
            take(entry);
        return found;
    }
    const long long x0 = cellOf(rect.minX);
    const long long x1 = cellOf(rect.maxX);
    const long long y0 = cellOf(rect.minY);
    const long long y1 = cellOf(rect.maxY);
    // A window of 100 by 50 cells over a grid with 3000 cells in use would look up 5000, so
    // walking the entries is cheaper. That walk is in draw order already and needs no sort.
    const double cellsSpanned = (static_cast<double>(x1 - x0) + 1.0) * (static_cast<double>(y1 - y0) + 1.0);
    if (cellsSpanned > static_cast<double>(m_cells.size())) {
        // A window over much of the drawing: every entry, tested by its box.
        for (const Entry* entry : m_ordered)
            take(entry);
        return found;
    }
    for (long long x = x0; x <= x1; ++x)
        for (long long y = y0; y <= y1; ++y) {
            const auto cell = m_cells.find(cellKey(x, y));
            if (cell != m_cells.end())
                for (const Entry* entry : cell->second)
                    take(entry);
        }
    for (const Entry* entry : m_apart)
        take(entry);
    // Cells yield entries by place, not by draw order. The order is restored because a pick takes
    // the last hit as the topmost.
    std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    return found;
}

}  // namespace zarn::host
