// LIST's lines about solids, meshes, regions and surfaces: a solid's volume
// and area, a mesh's counts and smoothing level, a region's area and
// perimeter, a surface's area (LIST itself prints the extents).
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ListCommand.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBody.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <win32/Format.h>

namespace zarn::host {

namespace {

void listSolid(const OdDbEntity& entity)
{
    const OdDb3dSolid& solid = static_cast<const OdDb3dSolid&>(entity);
    if (solid.isNull()) {
        printListValue(ZarnHostText{46430, L"Body:"}, ZarnHostText{46431, L"none"}.c_str());
        return;
    }
    double volume = 0.0;
    OdGePoint3d centroid;
    double moments[3], products[3], principalMoments[3], radii[3];
    OdGeVector3d principalAxes[3];
    OdGeExtents3d extents;
    if (solid.getMassProp(volume, centroid, moments, products, principalMoments, principalAxes, radii, extents) ==
        eOk)
        printListValue(ZarnHostText{46432, L"Volume:"}, lengthText(volume));
    double area = 0.0;
    if (solid.getArea(area) == eOk)
        printListValue(ZarnHostText{46433, L"Area:"}, lengthText(area));
}

// A body's volume where its faces close, else only their area; nothing
// for data kept unread (which is no empty body).
void listBody(const OdDbEntity& entity)
{
    const auto& body = static_cast<const OdDbBody&>(entity);
    double volume = 0.0;
    if (body.getVolume(volume) == eOk)
        printListValue(ZarnHostText{46432, L"Volume:"}, lengthText(volume));
    double area = 0.0;
    if (body.getArea(area) == eOk)
        printListValue(ZarnHostText{46433, L"Area:"}, lengthText(area));
}

void listMesh(const OdDbEntity& entity)
{
    const OdDbSubDMesh& mesh = static_cast<const OdDbSubDMesh&>(entity);
    OdInt32 vertices = 0;
    OdInt32 faces = 0;
    mesh.numOfVertices(vertices);
    mesh.numOfFaces(faces);
    printListValue(ZarnHostText{46434, L"Vertices:"}, std::to_wstring(vertices));
    printListValue(ZarnHostText{46435, L"Faces:"}, std::to_wstring(faces));
    printListValue(ZarnHostText{46436, L"Smoothness level:"}, std::to_wstring(mesh.subDLevel()));
}

// Registered as the host loads: the modeler's classes exist by then, since
// the host library links it.
void listRegion(const OdDbEntity& entity)
{
    const auto& region = static_cast<const OdDbRegion&>(entity);
    double area = 0.0;
    double perimeter = 0.0;
    if (region.getArea(area) == eOk)
        printListValue(ZarnHostText{46433, L"Area:"}, lengthText(area));
    if (region.getPerimeter(perimeter) == eOk)
        printListValue(ZarnHostText{46437, L"Perimeter:"}, lengthText(perimeter));
}

void listSurface(const OdDbEntity& entity)
{
    double area = 0.0;
    if (static_cast<const OdDbSurface&>(entity).getArea(area) == eOk)
        printListValue(ZarnHostText{46433, L"Area:"}, lengthText(area));
}

[[maybe_unused]] const bool g_solidDetailRegistered = (zarnSetListDetail(OdDb3dSolid::desc(), listSolid),
                                            zarnSetListDetail(OdDbBody::desc(), listBody),
                                            zarnSetListDetail(OdDbSubDMesh::desc(), listMesh),
                                            zarnSetListDetail(OdDbRegion::desc(), listRegion),
                                            zarnSetListDetail(OdDbSurface::desc(), listSurface), true);

}  // namespace

}  // namespace zarn::host
