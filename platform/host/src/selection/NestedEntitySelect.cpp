/*
 * Picks one object at a point, looking inside blocks as well, and returns its name; for a nested
 * hit it adds the transform and the chain of containers. The point comes from the caller or from a
 * prompt, which may also answer with the last object. An old-style polyline that was picked is
 * exchanged for one of its vertices before the name is returned.
 */
#include <host/NestedEntitySelect.h>

#include "../EditorState.h"
#include "SelectionErrno.h"
#include "SelectionScene.h"

#include <host/Documents.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/HostText.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbAdsName.h>

#include <cmath>

namespace {

void setIdentity(double xform[4][4])
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            xform[row][column] = row == column ? 1.0 : 0.0;
}

// Keeps the order of `containers` and gives null for an empty list. The nodes are not released
// here, so the chain passes to whoever receives it.
resbuf* containerList(const std::vector<OdDbObjectId>& containers)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const OdDbObjectId& id : containers) {
        resbuf* node = odutNewRb(RTENAME);
        if (!node)
            break;
        oddbGetAdsName(node->resval.rlname, id);
        (tail ? tail->rbnext : head) = node;
        tail = node;
    }
    return head;
}

// An old-style polyline is picked by its vertices: the vertex that starts
// the segment nearest the pick point (WCS); the polyline itself when it
// has none to give (a spline-fit one, whose vertices are no segment ends).
OdDbObjectId pickedVertex(const OdDbObjectId& picked, const OdGePoint3d& pickPoint)
{
    const OdDbObjectPtr object = picked.openObject(OdDb::kForRead);
    const OdDb2dPolyline* flat = object.isNull() ? nullptr : OdDb2dPolyline::cast(object).get();
    const OdDb3dPolyline* spatial = object.isNull() ? nullptr : OdDb3dPolyline::cast(object).get();
    if (flat && (flat->polyType() == OdDb::k2dQuadSplinePoly || flat->polyType() == OdDb::k2dCubicSplinePoly))
        return picked;
    if (spatial && spatial->polyType() != OdDb::k3dSimplePoly)
        return picked;
    const OdDbVertexPolyline* polyline = flat ? static_cast<const OdDbVertexPolyline*>(flat) : spatial;
    if (!polyline)
        return picked;
    OdGePoint3d closest;
    double param = 0.0;
    if (polyline->getClosestPointTo(pickPoint, closest) != eOk || polyline->getParamAtPoint(closest, param) != eOk)
        return picked;
    // A closest point at parameter 2.6 lies on the segment that starts at vertex 2, so the loop
    // visits 0, 1 and 2 and keeps the last. If the vertices run out first, the final one is kept.
    const long wanted = static_cast<long>(std::floor(param));
    OdDbObjectId vertex;
    long index = 0;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done() && index <= wanted; it->step(), ++index)
        vertex = it->objectId();
    return vertex.isNull() ? picked : vertex;
}

}  // namespace

int kvedNEntSelP(const wchar_t* prompt, AdsName entity, double point[3], int pickFlag, double xform[4][4],
                 resbuf** containers)
{
    if (!entity || !point)
        return RTERROR;
    // The outputs are reset before anything can fail, so an early return leaves a null name, no
    // containers and the identity transform.
    entity[0] = entity[1] = 0;
    if (containers)
        *containers = nullptr;
    if (xform)
        setIdentity(xform);
    bool lastObject = false;
    if (!pickFlag) {
        const int status =
            zarn::host::askObjectPick(L"kvedNEntSelP", prompt ? prompt : ZarnHostText{46245, L"\nSelect object: "}.c_str(), point, lastObject);
        if (status != RTNORM)
            return status;
    }
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!document)
        return RTERROR;
    zarn::host::SelectionMode mode;
    mode.nested = true;
    const zarn::host::SelectionFilter everything;
    zarn::host::SelectionScene scene(*document, mode, everything, false);
    const zarn::host::SelectionMembers hits =
        lastObject ? scene.last() : scene.pick(OdGePoint3d(point[0], point[1], point[2]));
    if (hits.empty()) {
        zarn::host::setSelectionErrno(kSelErrnoPickFailed);
        // The prompt itself succeeded, but the call as a whole does not, so its log entry takes
        // the final status. With pickFlag no prompt was made here and the log is left alone.
        if (!pickFlag && !zarn::host::editorState().promptLog.empty())
            zarn::host::editorState().promptLog.back().status = RTERROR;
        return RTERROR;
    }
    const CJwSelectMember& hit = hits.front();
    const OdGePoint3d world = jwtfUcs2Wcs() * OdGePoint3d(point[0], point[1], point[2]);
    // A nested polyline has its vertices in its own block's coordinates, so the world point goes
    // back through the inverse transform first. The last object was not picked at a point and is
    // returned whole.
    oddbGetAdsName(entity, lastObject ? hit.id : pickedVertex(hit.id, hit.isNested() ? hit.xform.inverse() * world : world));
    if (hit.isNested()) {
        if (xform)
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    xform[row][column] = hit.xform(row, column);
        if (containers)
            *containers = containerList(hit.containers);
    }
    return RTNORM;
}
