/*
 * Converts points, displacements and whole matrices between world, user, entity, display and pixel
 * coordinates, and reads and changes the current UCS. Conversions go through the world: one matrix
 * leads from the source system to the world, and the inverse of the target's leads out of it, with
 * products applied from right to left. The UCS and view come from the document's coordinate state
 * at each call, so results follow the current document and space. A UCS change is stored there
 * first and then copied to the drawing's active viewport record.
 */
#include <host/Coordinates.h>

#include "CoordinateState.h"

#include <host/Documents.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbText.h>
#include <drawing/DbViewportTable.h>

#include <cmath>

namespace {

using zarn::host::CoordinateFrame;
using zarn::host::CurrentSpace;
using zarn::host::UcsAxes;

OdGePoint3d toGePoint(const double p[3])
{
    return {p[0], p[1], p[2]};
}

void storePoint(const OdGePoint3d& p, double out[3])
{
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// Applies the matrix to a point, or to a displacement, which turns but
// does not move.
bool transform(const OdGeMatrix3d& matrix, const double from[3], double to[3], bool isVector)
{
    if (!from || !to)
        return false;
    // With a UCS at (10, 5, 0) and world axes, the point (1, 2, 0) goes to (11, 7, 0), but as a
    // displacement it stays (1, 2, 0).
    if (isVector) {
        const OdGeVector3d v = matrix * OdGeVector3d(from[0], from[1], from[2]);
        storePoint(OdGePoint3d::kOrigin + v, to);
    } else {
        // The result is worked out in full before the first number is stored, so from and to may
        // be the same array.
        storePoint(matrix * toGePoint(from), to);
    }
    return true;
}

// Leaves the normal as it was when the object is not of this class, so that entityNormal can try
// one class after another.
template <class Entity>
bool normalIfA(const OdDbObjectPtr& object, OdGeVector3d& normal)
{
    OdSmartPtr<Entity> entity = Entity::cast(object.get());
    if (entity.isNull())
        return false;
    normal = entity->normal();
    return true;
}

// The ECS of a named entity is that of its extrusion direction (DXF group
// 210); an entity without one keeps world coordinates.
bool entityNormal(const long name[2], OdGeVector3d& normal)
{
    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk)
        return false;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull() || !object->isKindOf(OdDbEntity::desc()))
        return false;
    // The tries stop at the first class that fits; the world z axis is used only when all of them
    // fail.
    if (!normalIfA<OdDbCircle>(object, normal) && !normalIfA<OdDbArc>(object, normal)
        && !normalIfA<OdDbPolyline>(object, normal) && !normalIfA<OdDbText>(object, normal)
        && !normalIfA<OdDbBlockReference>(object, normal) && !normalIfA<OdDbLine>(object, normal)
        && !normalIfA<OdDbPoint>(object, normal))
        normal = OdGeVector3d::kZAxis;
    return !normal.isZeroLength();
}

// The matrix from a kvedTrans coordinate system to the world.
bool systemToWorld(const resbuf* system, const CoordinateFrame& frame, OdGeMatrix3d& toWorld)
{
    if (!system)
        return false;
    // A point is read as an extrusion direction here, not a place; (0, 0, 1) gives the world's own
    // axes.
    if (system->restype == RT3DPOINT) {
        const OdGeVector3d normal(system->resval.rpoint[0], system->resval.rpoint[1],
                                  system->resval.rpoint[2]);
        if (normal.isZeroLength())
            return false;
        toWorld = zarn::host::ecsToWorld(normal);
        return true;
    }
    if (system->restype == RTENAME) {
        OdGeVector3d normal;
        if (!entityNormal(system->resval.rlname, normal))
            return false;
        toWorld = zarn::host::ecsToWorld(normal);
        return true;
    }
    if (system->restype != RTSHORT)
        return false;
    switch (system->resval.rint) {
    case 0:
        toWorld = OdGeMatrix3d::kIdentity;
        return true;
    case 1:
        toWorld = zarn::host::ucsToWorld(frame.ucs);
        return true;
    case 2:
        toWorld = zarn::host::displayToWorld(frame.view);
        return true;
    default:   // 3, paper space display coordinates, needs layout viewports
        return false;
    }
}

KvApDocument* documentHolding(const OdDbDatabase* database)
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    for (int i = 0; manager && i < manager->documentCount(); ++i)
        if (manager->documentAt(i)->database() == database)
            return manager->documentAt(i);
    return nullptr;
}

bool normalOf(const double normal[3], OdGeVector3d& result)
{
    if (!normal)
        return false;
    result.set(normal[0], normal[1], normal[2]);
    return !result.isZeroLength();
}

// The drawing's "*Active" viewport record carries the model-space UCS, as
// callers that read the record (and saved files) expect it to.
void mirrorModelUcsInActiveRecord(const CurrentSpace& current)
{
    // takeModelUcsAndViewFrom reads this record as the model UCS, so a paper space UCS written
    // here would come back as the model's.
    if (current.space != zarn::host::DrawingSpace::kModel || !current.document)
        return;
    OdDbDatabase* database = current.document->database();
    if (!database)
        return;
    OdDbViewportTableRecordPtr record =
        OdDbViewportTableRecord::cast(database->getActiveViewportId().openObject(OdDb::kForWrite).get());
    if (record.isNull())
        return;
    // Read back from the state, so callers must change that first; its axes are already unit and
    // perpendicular.
    const UcsAxes ucs = current.document->coordinateState().ucs(current.space);
    record->setUcs(ucs.origin, ucs.xAxis, ucs.yAxis);
}

}  // namespace

OdResult kvedGetCurrentUCS(OdGeMatrix3d& ucs)
{
    ucs = zarn::host::ucsToWorld(zarn::host::currentFrame().ucs);
    return eOk;
}

OdResult kvedSetCurrentUCS(const OdGeMatrix3d& matrix)
{
    const CurrentSpace current = zarn::host::currentSpace();
    if (!current.document)
        return eNoDatabase;
    UcsAxes ucs;
    // Tested before anything is stored, so a matrix whose axes span no plane leaves the UCS and
    // its history untouched.
    if (!zarn::host::ucsFromMatrix(matrix, ucs))
        return eInvalidInput;
    current.document->coordinateState().setUcs(current.space, ucs);
    mirrorModelUcsInActiveRecord(current);
    return eOk;
}

OdResult kvedRestorePreviousUCS()
{
    const CurrentSpace current = zarn::host::currentSpace();
    if (!current.document)
        return eNoDatabase;
    if (!current.document->coordinateState().restorePreviousUcs(current.space))
        return eNotApplicable;
    mirrorModelUcsInActiveRecord(current);
    return eOk;
}

// Both systems are resolved against one frame. On RTERROR nothing is written to result; a nonzero
// disp marks pt as a displacement.
int kvedTrans(const double pt[3], const resbuf* from, const resbuf* to, int disp, double result[3])
{
    const CoordinateFrame frame = zarn::host::currentFrame();
    OdGeMatrix3d fromToWorld;
    OdGeMatrix3d toToWorld;
    if (!pt || !result || !systemToWorld(from, frame, fromToWorld)
        || !systemToWorld(to, frame, toToWorld))
        return RTERROR;
    return transform(toToWorld.inverse() * fromToWorld, pt, result, disp != 0) ? RTNORM : RTERROR;
}

bool kvdbUcs2Wcs(const double from[3], double to[3], bool isVector)
{
    return transform(jwtfUcs2Wcs(), from, to, isVector);
}

bool kvdbWcs2Ucs(const double from[3], double to[3], bool isVector)
{
    return transform(jwtfWcs2Ucs(), from, to, isVector);
}

bool kvdbWcs2Ecs(const double from[3], double to[3], const double normal[3], bool isVector)
{
    OdGeVector3d n;
    // A null or zero normal ends the call here, with the output unwritten.
    return normalOf(normal, n)
        && transform(zarn::host::ecsToWorld(n).inverse(), from, to, isVector);
}

bool kvdbEcs2Ucs(const double from[3], double to[3], const double normal[3], bool isVector)
{
    OdGeVector3d n;
    return normalOf(normal, n)
        && transform(jwtfWcs2Ucs() * zarn::host::ecsToWorld(n), from, to, isVector);
}

bool kvdbUcs2Ecs(const double from[3], double to[3], const double normal[3], bool isVector)
{
    OdGeVector3d n;
    return normalOf(normal, n)
        && transform(zarn::host::ecsToWorld(n).inverse() * jwtfUcs2Wcs(), from, to, isVector);
}

OdGeMatrix3d jwtfWcs2Ucs(const OdDbDatabase* database)
{
    return jwtfUcs2Wcs(database).inverse();
}

OdGeMatrix3d jwtfUcs2Wcs(const OdDbDatabase* database)
{
    KvApDocument* document = nullptr;
    if (database) {
        document = documentHolding(database);
        // A database held by no document has no UCS to look up, so its coordinates count as world
        // coordinates instead of taking the current document's UCS.
        if (!document)
            return OdGeMatrix3d::kIdentity;
    }
    return zarn::host::ucsToWorld(zarn::host::currentFrame(document).ucs);
}

OdGeMatrix3d jwtfWcs2Dcs(KvApDocument* document)
{
    return zarn::host::worldToDisplay(zarn::host::currentFrame(document).view);
}

OdGeMatrix3d jwtfUcs2Pixel(const OdGsView* /*view*/, KvApDocument* document)
{
    const CoordinateFrame frame = zarn::host::currentFrame(document);
    // UCS to world, world to display, display to pixels; another order would scale and shift by
    // pixel amounts before the view is turned.
    return zarn::host::displayToPixel(frame.view) * zarn::host::worldToDisplay(frame.view)
        * zarn::host::ucsToWorld(frame.ucs);
}

OdGeMatrix3d jwtfWorld2Screen(const OdGsView* /*view*/, KvApDocument* document)
{
    const KvViewState view = zarn::host::currentFrame(document).view;
    return zarn::host::displayToPixel(view) * zarn::host::worldToDisplay(view);
}

OdGePoint3d jwtfPixel2Wcs(double x, double y, const OdGsView* view, KvApDocument* document)
{
    // A pixel has no depth. Taking z as 0 picks the point on the plane through the view's target,
    // perpendicular to its direction.
    return jwtfWorld2Screen(view, document).inverse() * OdGePoint3d(x, y, 0.0);
}

double kvutAngle(const double p1[3], const double p2[3])
{
    if (!p1 || !p2)
        return 0.0;
    double angle = std::atan2(p2[1] - p1[1], p2[0] - p1[0]);
    // atan2 gives -pi to pi; from (0, 0) to (0, -1) it gives -pi/2, which becomes 3pi/2. Only x
    // and y count.
    if (angle < 0.0)
        angle += 2.0 * std::acos(-1.0);
    // A tiny negative angle such as -1e-20 plus a full turn rounds to 2pi itself, so it becomes 0
    // to keep the result below a full turn.
    return angle >= 2.0 * std::acos(-1.0) ? 0.0 : angle;
}
