/*
 * Answers object snap requests for a point. kvedOsnap turns a comma-separated list into modes,
 * picks the entity at the point, collects its snap points for each mode and returns the nearest.
 * Point and result are in user coordinates, while the distances are measured in world coordinates.
 * kvedOsnapPointRef has a fixed answer: it clears its lists and reports no snap.
 */
#include <host/ObjectSnap.h>

#include "selection/SelectionScene.h"

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/StatusCodes.h>

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbCurve.h>
#include <drawing/DbEntity.h>

#include <cwctype>
#include <optional>
#include <string>
#include <vector>

bool kvedOsnapPointRef(KvEdOsnapMode& mode, OdGePoint3d&, OdArray<OdDbObjectId>& objects,
                       OdArray<OdArray<OdDbObjectId>>& containers, OdArray<int>& gsMarkers,
                       OdArray<OdGeMatrix3d>& xforms)
{
    mode = kOsnapNone;
    objects.clear();
    containers.clear();
    gsMarkers.clear();
    xforms.clear();
    return false;
}

namespace {

// The snap points of a curve for one mode (world coordinates).
std::vector<OdGePoint3d> snapPointsOf(const OdDbEntity& entity, KvEdOsnapMode mode, const OdGePoint3d& near)
{
    std::vector<OdGePoint3d> points;
    // A cast to a type the entity does not have gives null, so a mode that does not fit simply
    // adds no points.
    const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(&entity);
    const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(&entity);
    const OdDbArc* arc = dynamic_cast<const OdDbArc*>(&entity);
    OdGePoint3d point;
    double start = 0.0, end = 0.0;
    switch (mode) {
    case kOsnapEnd:
        // A full circle has no ends to snap to, so it is left out here and under kOsnapMid.
        if (curve && !circle && curve->getStartPoint(point) == eOk)
            points.push_back(point);
        if (curve && !circle && curve->getEndPoint(point) == eOk)
            points.push_back(point);
        break;
    case kOsnapMid:
        // The middle is taken halfway between the end parameters: 1 and 3 give the point at 2.
        if (curve && !circle && curve->getStartParam(start) == eOk && curve->getEndParam(end) == eOk &&
            curve->getPointAtParam((start + end) / 2.0, point) == eOk)
            points.push_back(point);
        break;
    case kOsnapCenter:
        if (circle)
            points.push_back(circle->center());
        else if (arc)
            points.push_back(arc->center());
        break;
    case kOsnapNear:
        if (curve && curve->getClosestPointTo(near, point) == eOk)
            points.push_back(point);
        break;
    default:
        break;
    }
    return points;
}

std::optional<KvEdOsnapMode> modeNamed(std::wstring name)
{
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towlower(c));
    while (!name.empty() && name.front() == L' ')
        name.erase(name.begin());
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    // Three letters decide, in either case: "ENDpoint" and " end " both give kOsnapEnd, while "en"
    // gives nothing.
    const std::wstring head = name.substr(0, 3);
    if (head == L"end")
        return kOsnapEnd;
    if (head == L"mid")
        return kOsnapMid;
    if (head == L"cen")
        return kOsnapCenter;
    if (head == L"nea")
        return kOsnapNear;
    return std::nullopt;
}

}  // namespace

// The result is written only on success; an unknown mode, an empty pick or a mode without points
// leaves it as it was.
int kvedOsnap(const double point[3], const wchar_t* modes, double result[3])
{
    if (!point || !modes || !result)
        return RTERROR;
    std::vector<KvEdOsnapMode> wanted;
    const std::wstring list = modes;
    size_t from = 0;
    // The "<=" lets an empty last item reach modeNamed, so "end," and an empty list are refused.
    while (from <= list.size()) {
        const size_t comma = list.find(L',', from);
        const std::optional<KvEdOsnapMode> mode =
            modeNamed(list.substr(from, comma == std::wstring::npos ? std::wstring::npos : comma - from));
        if (!mode)
            return RTERROR;
        wanted.push_back(*mode);
        if (comma == std::wstring::npos)
            break;
        from = comma + 1;
    }
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!document)
        return RTERROR;
    const OdGePoint3d ucsPoint(point[0], point[1], point[2]);
    const zarn::host::SelectionMode selectionMode;
    const zarn::host::SelectionFilter everything;
    zarn::host::SelectionScene scene(*document, selectionMode, everything, false);
    const zarn::host::SelectionMembers hits = scene.pick(ucsPoint);
    if (hits.empty())
        return RTERROR;
    const OdGeMatrix3d toWorld = jwtfUcs2Wcs(document->database());
    const OdGePoint3d world = toWorld * ucsPoint;
    // Only the first hit is snapped to, even if the pick found several entities.
    OdDbEntityPtr entity = OdDbEntity::cast(hits.front().id.openObject().get());
    if (entity.isNull())
        return RTERROR;
    std::optional<OdGePoint3d> best;
    // A candidate must be strictly nearer to replace the best, so on a tie the mode named first
    // wins. For a line from 0,0 to 10,0 and the point 6,0, "end,mid" compares distances 6, 4 and 1
    // and picks 5,0.
    for (const KvEdOsnapMode mode : wanted)
        for (const OdGePoint3d& candidate : snapPointsOf(*entity, mode, world))
            if (!best || candidate.distanceTo(world) < best->distanceTo(world))
                best = candidate;
    if (!best)
        return RTERROR;
    const OdGePoint3d ucs = toWorld.inverse() * *best;
    result[0] = ucs.x, result[1] = ucs.y, result[2] = ucs.z;
    return RTNORM;
}
