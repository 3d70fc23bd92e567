// LIST's lines about polygon meshes: the M and N sizes and whether the
// mesh closes in each direction (LIST itself prints the extents).
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ListCommand.h>

#include <drawing/DbPolygonMesh.h>
#include <win32/Format.h>

namespace zarn::host {

namespace {

void listPolygonMesh(const OdDbEntity& entity)
{
    const auto& mesh = static_cast<const OdDbPolygonMesh&>(entity);
    kvutPrintf(L"\n%s %d", zarnInColumns(ZarnHostText{46458, L"M size:"}.c_str(), 20).c_str(), static_cast<int>(mesh.mSize()));
    kvutPrintf(L"\n%s %d", zarnInColumns(ZarnHostText{46459, L"N size:"}.c_str(), 20).c_str(), static_cast<int>(mesh.nSize()));
    kvutPrintf(L"\n%s %s", zarnInColumns(L"M:", 20).c_str(), (mesh.isMClosed() ? ZarnHostText{46409, L"Closed"} : ZarnHostText{46410, L"Open"}).c_str());
    kvutPrintf(L"\n%s %s", zarnInColumns(L"N:", 20).c_str(), (mesh.isNClosed() ? ZarnHostText{46409, L"Closed"} : ZarnHostText{46410, L"Open"}).c_str());
}

[[maybe_unused]] const bool g_polygonMeshListed = (zarnSetListDetail(OdDbPolygonMesh::desc(), listPolygonMesh), true);

}  // namespace

}  // namespace zarn::host
