/*
 * Turns an entity into pieces for picking, each with chains of screen points. collectPieces starts
 * a recursive walk that goes down through block references, multiplying their transforms on the
 * way, and gives each other entity a builder that projects points as they are added. addOutline
 * picks the way of tracing: corners, line, polyline, point, general curve, wire-frame and, failing
 * those, the bounding box. The walk also notes the objects it met and whether an outline may
 * depend on data outside them.
 */
#include "EntityOutline.h"

#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbTrace.h>
#include <drawing/DbXline.h>

#include <algorithm>
#include <cmath>
#include <drawing/GeAngle.h>

namespace zarn::host {

namespace {

// Chords per full turn: a chord then strays from its arc by 0.03% of the
// radius, finer than any pick box.
constexpr int kChordsPerTurn = 128;
// Block references deeper than this are taken as a cycle.
constexpr int kMaxNesting = 32;

// Keeps a reference to the outline, which must outlive the builder. beginChain has to come before
// add or addCurve, since both write to the last chain and a new outline has none.
class OutlineBuilder {
public:
    OutlineBuilder(const OdGeMatrix3d& toScreen, Outline& outline) : m_toScreen(toScreen), m_outline(outline) {}

    // The marker is the segment number, counted from 1, for polylines; chains of other entities
    // keep 0.
    void beginChain(int marker = 0)
    {
        m_outline.chains.push_back({});
        m_outline.chains.back().marker = marker;
    }

    void add(const OdGePoint3d& point)
    {
        const OdGePoint3d onScreen = m_toScreen * point;
        // Only x and y are kept; depth on the screen plays no part in the outline.
        m_outline.chains.back().points.push_back({onScreen.x, onScreen.y});
    }

    // Points of a curve from one parameter to another, in `chords` steps.
    void addCurve(const OdDbCurve& curve, double from, double to, int chords)
    {
        std::vector<OdGePoint2d>& points = m_outline.chains.back().points;
        points.reserve(points.size() + chords + 1);
        for (int i = 0; i <= chords; ++i) {
            OdGePoint3d point;
            // The last step takes `to` itself, so that rounding cannot carry the parameter past
            // the curve's end. A parameter without a point is skipped, and the chain runs straight
            // between its neighbours.
            const double param = i == chords ? to : from + (to - from) * i / chords;
            if (curve.getPointAtParam(param, point) == eOk)
                add(point);
        }
    }

private:
    OdGeMatrix3d m_toScreen;
    Outline& m_outline;
};

// The sweep is in radians and may have either sign. One radian gives 128 / 6.283 = 20.4, rounded
// up to 21 chords; very short arcs still get 4.
int chordsFor(double sweep)
{
    return std::max(4, static_cast<int>(std::ceil(kChordsPerTurn * std::fabs(sweep) / kTwoPi)));
}

void addPolyline(const OdDbPolyline& polyline, OutlineBuilder& builder)
{
    // A lone vertex has no segment, so the loop below would leave the polyline without anything to
    // pick.
    if (polyline.numVerts() == 1) {
        OdGePoint3d point;
        polyline.getPointAt(0, point);
        builder.beginChain(1);
        builder.add(point);
        return;
    }
    // Each segment gets its own chain, so that its marker can tell which segment was hit.
    for (unsigned int i = 0; i < polyline.numSegments(); ++i) {
        double bulge = 0.0;
        polyline.getBulgeAt(i, bulge);
        builder.beginChain(static_cast<int>(i) + 1);
        // Segment i covers the parameters i to i + 1. A bulge is the tangent of a quarter of the
        // arc's angle, so a bulge of 1 gives 4 * atan(1) = pi, a half circle, in 64 chords. A
        // straight segment needs one.
        builder.addCurve(polyline, i, i + 1.0, bulge == 0.0 ? 1 : chordsFor(4.0 * std::atan(bulge)));
    }
}

// The edges and isolines of a solid, region or surface, where the display
// draws them; false for an entity without a wire-frame.
bool addWireframe(const OdDbEntity& entity, const WireframeDetail& detail, double blockScale, OutlineBuilder& builder)
{
    // The deviation is asked in the block's own units.
    OdArray<OdGePoint3dArray> polylines;
    // A deviation of 0.1 drawing units in a block placed at scale 10 becomes 0.01 block units.
    // blockScale must be positive, which collect sees to.
    if (entity.getWireframe(detail.isolines, detail.deviation / blockScale, polylines) != eOk)
        return false;
    for (const OdGePoint3dArray& polyline : polylines) {
        builder.beginChain();
        for (const OdGePoint3d& point : polyline)
            builder.add(point);
    }
    return true;
}

// The edges of the entity's box, for entities drawn in ways the host does
// not trace (text and the rest).
void addBox(const OdDbEntity& entity, OutlineBuilder& builder)
{
    OdGeExtents3d extents;
    // Without valid extents nothing is added, and the piece keeps an empty outline.
    if (entity.getGeomExtents(extents) != eOk || !extents.isValidExtents())
        return;
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    const auto corner = [&](int i) {
        // The bits of i choose the high side: 1 for x, 2 for y, 4 for z. Corner 5 is high x, low
        // y, high z.
        return OdGePoint3d((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
    };
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // An edge joins two corners that differ in one bit. Starting only from the corner
            // where the bit is clear gives each of the 12 edges once: corner 0 starts three,
            // corner 7 none.
            if (i & bit)
                continue;
            builder.beginChain();
            builder.add(corner(i));
            builder.add(corner(i | bit));
        }
    }
}

// The edges of corners joined in the order given and closed, for
// 3D faces, 2D solids and traces; a thickness adds the raised copy and the
// edges up to it.
void addCorners(const OdGePoint3d (&corners)[4], const OdGeVector3d& rise, OutlineBuilder& builder)
{
    // Without a rise there is one closed ring; with one there are two rings and four uprights, six
    // chains in all.
    const int levels = rise.isZeroLength() ? 1 : 2;
    for (int level = 0; level < levels; ++level) {
        const OdGeVector3d offset = level ? rise : OdGeVector3d();
        builder.beginChain();
        for (const OdGePoint3d& corner : corners)
            builder.add(corner + offset);
        // The first corner comes again to close the ring, since a chain does not close by itself.
        builder.add(corners[0] + offset);
    }
    if (levels == 1)
        return;
    for (const OdGePoint3d& corner : corners) {
        builder.beginChain();
        builder.add(corner);
        builder.add(corner + rise);
    }
}

// False means that the entity is none of these kinds and nothing was added, so addOutline can go
// on to its other ways.
bool addCornerOutline(const OdDbEntity& entity, OutlineBuilder& builder)
{
    OdGePoint3d corners[4];
    if (const OdDbFace* face = OdDbFace::cast(&entity).get()) {
        for (OdUInt16 i = 0; i < 4; ++i)
            face->getVertexAt(i, corners[i]);
        addCorners(corners, OdGeVector3d(), builder);
        return true;
    }
    if (!entity.isKindOf(OdDbSolid::desc()) && !entity.isKindOf(OdDbTrace::desc()))
        return false;
    // Filled in the order 0, 1, 3, 2: the outline runs that way round.
    const auto& quad = static_cast<const OdDbFilledQuad&>(entity);
    const OdUInt16 outlineOrder[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        quad.getPointAt(outlineOrder[i], corners[i]);
    addCorners(corners, quad.normal() * quad.thickness(), builder);
    return true;
}

// Whether the entity draws its outline from its own data alone.
bool drawsFromItself(const OdDbEntity& entity)
{
    static const OdRxClass* const kinds[] = {OdDbLine::desc(),   OdDbPolyline::desc(), OdDbPoint::desc(),
                                             OdDbCircle::desc(), OdDbArc::desc(),      OdDbEllipse::desc(),
                                             OdDbSpline::desc(), OdDbFace::desc(),     OdDbSolid::desc(),
                                             OdDbTrace::desc(),  OdDbXline::desc(),    OdDbRay::desc()};
    for (const OdRxClass* kind : kinds)
        if (entity.isA() == kind)
            return true;
    return false;
}

// Returns whether the outline came from the entity's own data only.
bool addOutline(const OdDbEntity& entity, const WireframeDetail& wireframe, double blockScale,
                OutlineBuilder& builder)
{
    if (addCornerOutline(entity, builder))
        return drawsFromItself(entity);
    if (const OdDbLine* line = OdDbLine::cast(&entity).get()) {
        builder.beginChain();
        builder.add(line->startPoint());
        // Polylines are curves too, so they have to be tested before the general curve branch,
        // which would trace them as one chain without segment numbers.
        builder.add(line->endPoint());
    } else if (const OdDbPolyline* polyline = OdDbPolyline::cast(&entity).get()) {
        addPolyline(*polyline, builder);
    } else if (const OdDbPoint* point = OdDbPoint::cast(&entity).get()) {
        builder.beginChain();
        builder.add(point->position());
    } else if (const OdDbCurve* curve = OdDbCurve::cast(&entity).get()) {
        double from = 0.0;
        double to = 0.0;
        // A curve without a parameter range leaves the outline empty, and the false result marks
        // it as one that may change.
        if (curve->getStartParam(from) != eOk || curve->getEndParam(to) != eOk)
            return false;
        const bool angular = entity.isKindOf(OdDbCircle::desc()) || entity.isKindOf(OdDbArc::desc());
        builder.beginChain();
        // Circles and arcs have angles as parameters, so to - from is their sweep. For other
        // curves the range says nothing about turning, and they get 64 chords over their whole
        // length.
        builder.addCurve(*curve, from, to, angular ? chordsFor(to - from) : kChordsPerTurn / 2);
    } else if (addWireframe(entity, wireframe, blockScale, builder)) {
        return true;   // solids, regions and surfaces hold their own shapes
    } else {
        addBox(entity, builder);
        return false;
    }
    return drawsFromItself(entity);
}

// blockToWorld places the entity's own block in the world. containers is shared by the whole walk
// and lists the references around the entity, innermost first; each call must leave it as it found
// it.
void collect(const OdDbEntity& entity, const OdGeMatrix3d& blockToWorld, const OdGeMatrix3d& worldToScreen,
             const WireframeDetail& wireframe, std::vector<OdDbObjectId>& containers,
             std::vector<OutlinePiece>& pieces, OutlineSources& sources, int depth)
{
    // Noted before any early return, so references whose content is not walked are listed too. A
    // block inserted twice puts its ids in the list twice.
    sources.objects.push_back(entity.objectId());
    const OdDbBlockReference* reference = OdDbBlockReference::cast(&entity).get();
    if (!reference) {
        OutlinePiece piece{entity.objectId(), containers, blockToWorld, {}};
        OutlineBuilder builder(worldToScreen * blockToWorld, piece.outline);
        // The length of the transformed x axis stands for the scale, also where the axes are
        // scaled differently. The fallback to 1.0 below keeps addWireframe from dividing by zero.
        const double blockScale = blockToWorld.getCsXAxis().length();
        if (!addOutline(entity, wireframe, blockScale > 0.0 ? blockScale : 1.0, builder))
            sources.readsOthers = true;
        pieces.push_back(std::move(piece));
        return;
    }
    sources.objects.push_back(reference->blockTableRecord());
    // Ends the walk for a block that contains itself: the reference and its block are noted, the
    // members are not visited.
    if (depth >= kMaxNesting)
        return;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    if (block.isNull())
        return;
    // The right-hand transform acts first: a member's point passes through this reference, then
    // through the ones around it.
    const OdGeMatrix3d inner = blockToWorld * reference->blockTransform();
    // Put in front to keep the innermost first. No return lies between here and the erase after
    // the loop, so the list stays balanced.
    containers.insert(containers.begin(), entity.objectId());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr member = it->entity();
        if (!member.isNull())
            collect(*member, inner, worldToScreen, wireframe, containers, pieces, sources, depth + 1);
    }
    containers.erase(containers.begin());
}

}  // namespace

void collectPieces(const OdDbEntity& entity, const OdGeMatrix3d& worldToScreen, const WireframeDetail& wireframe,
                   std::vector<OutlinePiece>& pieces, OutlineSources* sources)
{
    std::vector<OdDbObjectId> containers;
    // Takes the notes when the caller wants none, so that collect can write without a test.
    OutlineSources ignored;
    collect(entity, OdGeMatrix3d::kIdentity, worldToScreen, wireframe, containers, pieces,
            sources ? *sources : ignored, 0);
}

}  // namespace zarn::host
