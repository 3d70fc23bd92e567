/*
 * Turns one selection action into a list of members. Points come in the UCS and are taken to world
 * and screen; the database's shared cache gives the entities whose screen boxes meet a rectangle,
 * outline tests narrow these, and the mode's rules decide what stays. Last, ALL, whole-drawing and
 * earlier-set queries skip the screen and read the database or the set directly. A selecting query
 * resets the count of locked refusals at its start, so that count must be read before the next
 * one. In paper space a pick without result may be repeated by a copy of the scene set up for
 * model space.
 */
#include "SelectionScene.h"

#include "../CoordinateState.h"
#include "ViewportSight.h"

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/RefEditWorkingSet.h>
#include <host/SysVars.h>
#include <host/Views.h>

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>

#include <algorithm>

namespace zarn::host {

namespace {

struct LayerState {
    bool off = false;
    bool frozen = false;
    bool locked = false;
};

// A layer that cannot be opened leaves the defaults, so its entities count as on, thawed and
// unlocked.
LayerState layerStateOf(const OdDbEntity& entity)
{
    LayerState state;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity.layerId().openObject().get());
    if (!layer.isNull()) {
        state.off = layer->isOff();
        state.frozen = layer->isFrozen();
        state.locked = layer->isLocked();
    }
    return state;
}

// The rectangle round the points (none for no points).
ScreenRect boundsOf(const ScreenPolygon& points)
{
    // No points give an inverted rectangle, minimum 1 above maximum 0; without this return
    // points[0] would be read from an empty list.
    if (points.empty())
        return {1.0, 1.0, 0.0, 0.0};
    ScreenRect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const OdGePoint2d& point : points) {
        bounds.minX = std::min(bounds.minX, point.x);
        bounds.minY = std::min(bounds.minY, point.y);
        bounds.maxX = std::max(bounds.maxX, point.x);
        bounds.maxY = std::max(bounds.maxY, point.y);
    }
    return bounds;
}

short sceneShortVariable(const wchar_t* name, short fallback)
{
    resbuf value{};
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RTSHORT)
        return fallback;
    return value.resval.rint;
}

// The first viewport of a layout is the sheet itself, not a window on it.
bool isLayoutsOwnViewport(const OdDbEntity& entity)
{
    if (!entity.isKindOf(OdDbViewport::desc()))
        return false;
    // The sheet's viewport is recognised by way of its owner: the block must belong to a layout,
    // and that layout must name this viewport as its overall one.
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(entity.ownerId().openObject().get());
    if (space.isNull() || !space->isLayout())
        return false;
    OdDbLayoutPtr layout = OdDbLayout::cast(space->getLayoutId().openObject().get());
    if (layout.isNull())
        return false;
    return layout->overallVportId() == entity.objectId();
}

bool frozenInViewport(const OdDbEntity& entity, const OdDbObjectId& viewportId)
{
    OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject().get());
    return !viewport.isNull() && viewport->isLayerFrozenInViewport(entity.layerId());
}

}  // namespace

// The matrices, the space and the view direction are taken once, here, so a scene made before a
// change of UCS, view or space goes on using the old ones. Mode and filter are held by reference
// and must outlive the scene and its copies.
SelectionScene::SelectionScene(KvApDocument& document, const SelectionMode& mode, const SelectionFilter& filter,
                               bool nestedWindows)
    : m_document(document)
    , m_database(document.database())
    , m_mode(mode)
    , m_filter(filter)
    , m_nestedWindows(nestedWindows)
    , m_ucsToWorld(jwtfUcs2Wcs(document.database()))
    , m_worldToScreen(jwtfWcs2Dcs(&document))
    , m_spaceId(document.database()->currentSpaceId())
    , m_towardsViewer(zarnCurrentView(&document).direction.normal())
{
}

std::optional<SelectionScene> SelectionScene::throughViewportAt(const OdGePoint3d& point) const
{
    // A scene that already looks through a viewport has m_viewport set and stops here, so a
    // repeated pick goes one level deep at most.
    if (!m_mode.throughViewports || !m_viewport.isNull() ||
        currentSpace(&m_document).space != DrawingSpace::kPaper)
        return std::nullopt;
    const std::optional<ViewportSight> sight = viewportSightAt(m_spaceId, toWorld(point));
    if (!sight)
        return std::nullopt;
    SelectionScene seen(*this);
    // Points still come in the paper UCS: they go to paper world first and from there to model
    // space. The screen matrix undoes that step with the inverse, so a point lands at the same
    // place on the screen in both scenes.
    seen.m_ucsToWorld = sight->paperToModel * m_ucsToWorld;
    seen.m_worldToScreen = m_worldToScreen * sight->paperToModel.inverse();
    seen.m_spaceId = m_database->getModelSpaceId();
    seen.m_towardsViewer = sight->direction;
    seen.m_viewport = sight->viewport;
    // Distances in the model differ from those on the sheet: with 50 model units per paper unit, a
    // pick box half size of 0.2 becomes an aperture of 10.
    seen.m_worldPerScreen = sight->modelPerPaper;
    return seen;
}

double SelectionScene::pickBoxHalfSize() const
{
    // PICKBOX counts pixels, and view height over screen height is the size of one pixel in
    // drawing units. If the view were 500 units high and kZarnScreenHeight 1000, a pixel would be
    // 0.5 and PICKBOX 3 would give 1.5.
    return sceneShortVariable(L"PICKBOX", 3) * zarnCurrentView(&m_document).height / kZarnScreenHeight;
}

OdGePoint3d SelectionScene::toWorld(const OdGePoint3d& ucsPoint) const
{
    return m_ucsToWorld * ucsPoint;
}

OdGePoint2d SelectionScene::toScreen(const OdGePoint3d& ucsPoint) const
{
    const OdGePoint3d onScreen = m_worldToScreen * toWorld(ucsPoint);
    return {onScreen.x, onScreen.y};
}

// The corners are compared on the screen, as a turned view may reverse their order in the UCS.
// Corners with equal x count as left to right.
bool SelectionScene::isLeftToRight(const OdGePoint3d& corner1, const OdGePoint3d& corner2) const
{
    return toScreen(corner2).x >= toScreen(corner1).x;
}

// A refusal ends the check, and the locked-layer test must stay last: m_lockedRejected then counts
// just the entities that the lock alone kept out.
bool SelectionScene::admits(const OdDbEntity& entity, Visibility visibility, bool nestedMember)
{
    if (!m_filter.matches(entity))
        return false;
    // kShown refuses layers that are off or frozen, kThawed refuses frozen ones but lets off ones
    // in, and kAny looks at neither.
    const LayerState layer = layerStateOf(entity);
    if (visibility == Visibility::kShown && (layer.off || layer.frozen))
        return false;
    if (visibility == Visibility::kThawed && layer.frozen)
        return false;
    if (!m_viewport.isNull() && frozenInViewport(entity, m_viewport))
        return false;
    // A layout's own viewport is paper space itself; the others may be picked.
    if (m_mode.rejectViewports && entity.isKindOf(OdDbViewport::desc()) &&
        static_cast<const OdDbViewport&>(entity).number() == 1)
        return false;
    // Picks, windows, Last and ALL look at the drawing, where a layout's own
    // viewport is the sheet (ERASE ALL in a layout took it); a filter alone
    // and sets made before keep it.
    if (visibility != Visibility::kAny && isLayoutsOwnViewport(entity))
        return false;
    // A nested member is owned by its block definition and not by a space, so the owner test would
    // refuse it whatever space it is seen in.
    if (m_mode.rejectOtherSpace && !nestedMember && entity.ownerId() != m_database->currentSpaceId())
        return false;
    if (m_mode.rejectOutsideWorkSet) {
        const CJwRefEditWorkingSet* workSet = kvedRefEditWorkingSet(&m_document);
        if (workSet && workSet->isActive() && !workSet->contains(entity.objectId()))
            return false;
    }
    if (m_mode.rejectLocked && layer.locked) {
        ++m_lockedRejected;
        return false;
    }
    return true;
}

std::vector<const SelectionScene::Candidate*> SelectionScene::shownCandidates(const ScreenRect& near)
{
    // Curves of solids and surfaces are traced within a quarter of the pick
    // box (or of a pixel, with no pick box), so that a pick on a drawn line
    // finds it.
    const double pixel = zarnCurrentView(&m_document).height / kZarnScreenHeight;
    // Both values are part of the cache key, so a change of either discards the stored pictures;
    // PICKBOX and the zoom act through the deviation. With a pixel of 0.5, PICKBOX 3 gives 1.5 / 4
    // = 0.375 and PICKBOX 0 gives 0.5 / 4 = 0.125.
    const WireframeDetail wireframe{sceneShortVariable(L"ISOLINES", 4),
                                    std::max(pickBoxHalfSize(), pixel) * m_worldPerScreen / 4};
    SelectionSceneCache& cache = SelectionSceneCache::of(m_database);
    // update must come before near, which searches whatever the cache holds. The pointers returned
    // lead into that cache and last until an update drops their entries, so they are not to be
    // kept past the query.
    cache.update({m_spaceId, m_worldToScreen, wireframe});
    std::vector<const Candidate*> shown;
    for (const Candidate* candidate : cache.near(near)) {
        OdDbEntityPtr entity = OdDbEntity::cast(candidate->id.openObject().get());
        if (entity.isNull())
            continue;
        const LayerState layer = layerStateOf(*entity);
        if (!layer.off && !layer.frozen && (m_viewport.isNull() || !frozenInViewport(*entity, m_viewport)))
            shown.push_back(candidate);
    }
    return shown;
}

// The graphics marker of the face or edge under the pick, for entities
// made of subentities (a solid's edge nearest the pick, nearest the viewer
// of edges that lie one behind the other); `drawn` for any other.
static int subentityMarkerAt(const OdDbEntity& entity, const CJwSelectPick& pick, double aperture, int drawn)
{
    OdDbSubentId subentity;
    double depth = 0.0;
    // Any result but eOk keeps the marker of the drawn outline, as does a subentity for which no
    // marker is given below.
    if (entity.pickSubentity(pick.point, pick.direction, aperture, subentity, depth) != eOk)
        return drawn;
    OdArray<OdGsMarker> markers;
    if (entity.getGsMarkersAtSubentPath(OdDbFullSubentPath(entity.objectId(), subentity), markers) != eOk ||
        markers.isEmpty())
        return drawn;
    return static_cast<int>(markers.first());
}

SelectionMembers SelectionScene::pick(const OdGePoint3d& point)
{
    m_lockedRejected = 0;
    const ScreenRect box = ScreenRect::around(toScreen(point), pickBoxHalfSize());
    const CJwSelectPick pickRecord{toWorld(point), m_towardsViewer};

    SelectionMembers hits;
    for (const Candidate* candidate : shownCandidates(box)) {
        for (const OutlinePiece& piece : candidate->pieces) {
            const int marker = markerTouching(piece.outline, box);
            if (marker < 0)
                continue;
            CJwSelectMember member;
            // A nested pick names the piece itself, with the block references round it; otherwise
            // the member is the top-level entity, and one touching piece is enough.
            member.id = m_mode.nested ? piece.id : candidate->id;
            member.method = kSelectPick;
            member.marker = marker;
            member.picks.push_back(pickRecord);
            if (m_mode.nested) {
                member.containers = piece.containers;
                member.xform = piece.blockToWorld;
            }
            hits.push_back(member);
            if (!m_mode.nested)
                break;   // one member per top-level entity
        }
    }
    // Candidates come in draw order, so the last hit is on top. The choice is made before the
    // rules are asked: of hits A, B and C just C remains, and if C is refused the pick does not
    // fall back to B.
    if (!m_mode.everythingInBox && hits.size() > 1)
        hits.erase(hits.begin(), hits.end() - 1);   // the topmost only

    SelectionMembers admitted;
    for (CJwSelectMember& hit : hits) {
        // The last container is the top-level block reference. Filter, layer and space rules are
        // put to it, not to the piece inside.
        const OdDbObjectId topLevel = hit.containers.empty() ? hit.id : hit.containers.back();
        OdDbEntityPtr entity = OdDbEntity::cast(topLevel.openObject().get());
        if (entity.isNull() || !admits(*entity, Visibility::kShown))
            continue;
        if (hit.containers.empty())
            hit.marker = subentityMarkerAt(*entity, pickRecord, aperture(), hit.marker);
        admitted.push_back(hit);
    }
    if (admitted.empty()) {
        // A refused hit leads here as well as an empty box. The second scene updates the same
        // cache with another key, which clears its entries; by now the hits are copies and no
        // longer need them.
        if (std::optional<SelectionScene> seen = throughViewportAt(point)) {
            SelectionMembers found = seen->pick(point);
            m_lockedRejected = seen->m_lockedRejected;
            return found;
        }
    }
    return admitted;
}

std::optional<SubentityHit> SelectionScene::pickSubentity(const OdGePoint3d& point)
{
    m_lockedRejected = 0;
    const OdGePoint3d pickPoint = toWorld(point);
    const OdGeVector3d towardsViewer = m_towardsViewer;
    const double aperture = this->aperture();

    std::optional<SubentityHit> nearest;
    double nearestDepth = 0.0;
    // Twice the aperture round the point: a face within it lies within the
    // entity's box on the screen.
    for (const Candidate* candidate : shownCandidates(ScreenRect::around(toScreen(point), 2 * pickBoxHalfSize()))) {
        OdDbEntityPtr entity = OdDbEntity::cast(candidate->id.openObject().get());
        OdDbSubentId subentity;
        double depth = 0.0;
        if (entity.isNull() || entity->pickSubentity(pickPoint, towardsViewer, aperture, subentity, depth) != eOk)
            continue;
        // Of equal depths the one drawn last is on top.
        if (nearest && depth < nearestDepth)
            continue;
        // A greater depth is nearer the viewer. With depths 5, 8 and 8 in draw order the third
        // wins, because just a smaller depth is passed over.
        SubentityHit hit;
        hit.member.id = candidate->id;
        hit.member.method = kSelectPick;
        hit.member.picks.push_back({pickPoint, towardsViewer});
        hit.subentity = subentity;
        nearest = hit;
        nearestDepth = depth;
    }
    if (!nearest) {
        if (std::optional<SelectionScene> seen = throughViewportAt(point)) {
            std::optional<SubentityHit> hit = seen->pickSubentity(point);
            m_lockedRejected = seen->m_lockedRejected;
            return hit;
        }
        return std::nullopt;
    }
    // The rules are put to the winner alone: if it is refused, the answer is nothing, neither the
    // entity behind it nor a look through a viewport.
    OdDbEntityPtr entity = OdDbEntity::cast(nearest->member.id.openObject().get());
    if (entity.isNull() || !admits(*entity, Visibility::kShown))
        return std::nullopt;
    return nearest;
}

// Shared by windows, polygons and fences. `bounds` must enclose the whole area, since an entity
// with a box outside it is not handed to `test`.
template <class Test>
SelectionMembers SelectionScene::areaQuery(KvSelectMethod method, const ScreenRect& bounds, Test&& test)
{
    m_lockedRejected = 0;
    SelectionMembers found;
    for (const Candidate* candidate : shownCandidates(bounds)) {
        std::vector<const OutlinePiece*> hits;
        if (m_nestedWindows) {
            for (const OutlinePiece& piece : candidate->pieces)
                if (test(piece.outline))
                    hits.push_back(&piece);
        } else {
            // The pieces are joined so that the entity is judged as one: a window must then hold
            // the whole of a block reference, not just one piece of it.
            Outline whole;
            for (const OutlinePiece& piece : candidate->pieces)
                whole.append(piece.outline);
            if (!test(whole))
                continue;
        }
        if (m_nestedWindows && hits.empty())
            continue;
        // The rules are asked after the outline test, so an entity on a locked layer is counted
        // once, and just if the area caught it.
        OdDbEntityPtr entity = OdDbEntity::cast(candidate->id.openObject().get());
        if (entity.isNull() || !admits(*entity, Visibility::kShown))
            continue;
        if (!m_nestedWindows) {
            CJwSelectMember member;
            member.id = candidate->id;
            member.method = method;
            found.push_back(member);
            continue;
        }
        for (const OutlinePiece* piece : hits) {
            CJwSelectMember member;
            member.id = piece->id;
            member.method = method;
            member.containers = piece->containers;
            member.xform = piece->blockToWorld;
            found.push_back(member);
        }
    }
    return found;
}

namespace {

SelectionMembers membersWithArea(SelectionMembers members, const std::vector<OdGePoint3d>& area)
{
    for (CJwSelectMember& member : members)
        member.area = area;
    return members;
}

}  // namespace

std::vector<OdDbObjectId> SelectionScene::shownInRectangle(const OdGePoint3d& worldCorner1,
                                                           const OdGePoint3d& worldCorner2, double margin)
{
    const OdGePoint3d a = m_worldToScreen * worldCorner1;
    const OdGePoint3d b = m_worldToScreen * worldCorner2;
    ScreenRect rect = ScreenRect::fromCorners(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y));
    rect.minX -= margin;
    rect.minY -= margin;
    rect.maxX += margin;
    rect.maxY += margin;
    std::vector<OdDbObjectId> ids;
    // No outline test, filter or mode rule applies here; a box that meets the rectangle is enough.
    for (const Candidate* candidate : shownCandidates(rect))
        ids.push_back(candidate->id);
    return ids;
}

// Just the two given corners make the screen rectangle. The area stored with the members has four,
// at the height of the first: (0,0,0) and (10,5,3) give (0,0,0), (10,0,0), (10,5,0) and (0,5,0)
// before the step to world.
SelectionMembers SelectionScene::window(const OdGePoint3d& corner1, const OdGePoint3d& corner2, bool crossing)
{
    const ScreenRect rect = ScreenRect::fromCorners(toScreen(corner1), toScreen(corner2));
    // The corners in the UCS plane of the first, as a plan view shows them.
    const std::vector<OdGePoint3d> corners = {toWorld(corner1), toWorld(OdGePoint3d(corner2.x, corner1.y, corner1.z)),
                                              toWorld(OdGePoint3d(corner2.x, corner2.y, corner1.z)),
                                              toWorld(OdGePoint3d(corner1.x, corner2.y, corner1.z))};
    if (crossing)
        return membersWithArea(areaQuery(kSelectCrossing, rect, [&rect](const Outline& outline) { return touches(outline, rect); }),
                        corners);
    return membersWithArea(areaQuery(kSelectWindow, rect, [&rect](const Outline& outline) { return isInside(outline, rect); }),
                    corners);
}

SelectionMembers SelectionScene::polygon(const std::vector<OdGePoint3d>& points, bool crossing)
{
    ScreenPolygon polygon;
    std::vector<OdGePoint3d> vertices;
    for (const OdGePoint3d& point : points) {
        polygon.push_back(toScreen(point));
        vertices.push_back(toWorld(point));
    }
    // The bounds choose the candidates and the polygon is tested afterwards, so an entity in a
    // corner of the bounds but outside the polygon still drops out.
    const ScreenRect bounds = boundsOf(polygon);
    if (crossing)
        return membersWithArea(areaQuery(kSelectCrossing, bounds,
                                  [&polygon](const Outline& outline) { return touches(outline, polygon); }),
                        vertices);
    return membersWithArea(
        areaQuery(kSelectWindow, bounds, [&polygon](const Outline& outline) { return isInside(outline, polygon); }),
        vertices);
}

SelectionMembers SelectionScene::fence(const std::vector<OdGePoint3d>& points)
{
    ScreenPolygon fence;
    std::vector<OdGePoint3d> vertices;
    for (const OdGePoint3d& point : points) {
        fence.push_back(toScreen(point));
        vertices.push_back(toWorld(point));
    }
    // A level fence has bounds without height, yet finds candidates, since boxes that merely touch
    // count as meeting: a fence at y = 5 reaches a box from 3 to 8.
    return membersWithArea(areaQuery(kSelectFence, boundsOf(fence),
                              [&fence](const Outline& outline) { return crossesFence(outline, fence); }),
                    vertices);
}

SelectionMembers SelectionScene::last()
{
    m_lockedRejected = 0;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(m_database->currentSpaceId().openObject().get());
    if (space.isNull())
        return {};
    const OdDbObjectIdArray ids = space->entityIds();
    // The index is tested before it is lowered, so an empty list ends at once and three ids are
    // visited as 2, 1, 0.
    for (unsigned int i = ids.length(); i-- > 0;) {
        OdDbEntityPtr entity = OdDbEntity::cast(ids[i].openObject().get());
        if (entity.isNull())
            continue;   // erased
        const LayerState layer = layerStateOf(*entity);
        if (layer.off || layer.frozen)
            continue;
        // Hidden entities were passed over, but the first shown one decides: if the rules refuse
        // it, the result is empty rather than an older entity.
        if (!admits(*entity, Visibility::kShown))
            return {};
        CJwSelectMember member;
        member.id = ids[i];
        return {member};
    }
    return {};
}

// Leaves the locked count alone, so that everything can add up the refusals of several spaces; the
// callers reset it first.
SelectionMembers SelectionScene::membersOfSpace(const OdDbObjectId& spaceId, Visibility visibility)
{
    SelectionMembers found;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject().get());
    if (space.isNull())
        return found;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull() || !admits(*entity, visibility))
            continue;
        CJwSelectMember member;
        member.id = entity->objectId();
        found.push_back(member);
    }
    return found;
}

SelectionMembers SelectionScene::all()
{
    m_lockedRejected = 0;
    // kThawed takes in entities on layers that are off but leaves out those on frozen ones.
    return membersOfSpace(m_database->currentSpaceId(), Visibility::kThawed);
}

SelectionMembers SelectionScene::everything()
{
    m_lockedRejected = 0;
    SelectionMembers found = membersOfSpace(m_database->getModelSpaceId(), Visibility::kAny);
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_database->getBlockTableId().openObject().get());
    if (blocks.isNull())
        return found;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
        const OdDbObjectId blockId = it->getRecordId();
        // Model space has its record in the block table too and was read above; without this its
        // entities could be listed twice.
        if (blockId == m_database->getModelSpaceId())
            continue;
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
        if (block.isNull() || !block->isLayout())
            continue;
        block.release();
        const SelectionMembers layout = membersOfSpace(blockId, Visibility::kAny);
        found.insert(found.end(), layout.begin(), layout.end());
    }
    return found;
}

SelectionMembers SelectionScene::membersOf(const CJwSelectSet& set)
{
    m_lockedRejected = 0;
    SelectionMembers found;
    for (const CJwSelectMember& member : set.members()) {
        OdDbEntityPtr entity = OdDbEntity::cast(member.id.openObject().get());
        // The stored member is passed on whole, so its pick points and containers survive. An
        // entity that no longer opens drops out.
        if (!entity.isNull() && admits(*entity, Visibility::kAny, member.isNested()))
            found.push_back(member);
    }
    return found;
}

}  // namespace zarn::host
