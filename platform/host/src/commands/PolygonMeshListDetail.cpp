// LIST's lines about polygon meshes: the M and N sizes and whether the
// mesh closes in each direction (LIST itself prints the extents).
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/ListCommand.h>

#include <drawing/DbPolygonMesh.h>

namespace zarn::host {

namespace {

void listPolygonMesh(const OdDbEntity& entity)
{
    const auto& mesh = static_cast<const OdDbPolygonMesh&>(entity);
    kvutPrintf(L"\n%20s %d", L"M size:", static_cast<int>(mesh.mSize()));
    kvutPrintf(L"\n%20s %d", L"N size:", static_cast<int>(mesh.nSize()));
    kvutPrintf(L"\n%20s %s", L"M:", mesh.isMClosed() ? L"Closed" : L"Open");
    kvutPrintf(L"\n%20s %s", L"N:", mesh.isNClosed() ? L"Closed" : L"Open");
}

[[maybe_unused]] const bool g_polygonMeshListed = (zarnSetListDetail(OdDbPolygonMesh::desc(), listPolygonMesh), true);

}  // namespace

}  // namespace zarn::host
