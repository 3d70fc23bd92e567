// LIST's lines about entities made of corners: the four corners of a 2D
// solid, a trace or a 3D face, and the thickness of the first two.
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ListCommand.h>

#include <drawing/DbFace.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <win32/Format.h>

namespace zarn::host {

namespace {

constexpr ZarnHostText kCornerLabels[4] = {
    {46460, L"first point,"}, {46461, L"second point,"}, {46462, L"third point,"}, {46463, L"fourth point,"}};

void printCorner(int index, const OdGePoint3d& point)
{
    kvutPrintf(L"\n%s %s", zarnInColumns(kCornerLabels[index].c_str(), 20).c_str(), pointText(point).c_str());
}

void listFilledQuad(const OdDbEntity& entity)
{
    const auto& quad = static_cast<const OdDbFilledQuad&>(entity);
    for (OdUInt16 i = 0; i < 4; ++i) {
        OdGePoint3d corner;
        quad.getPointAt(i, corner);
        printCorner(i, corner);
    }
    if (quad.thickness() != 0.0)
        kvutPrintf(L"\n%s %s", zarnInColumns(ZarnHostText{46464, L"thickness"}.c_str(), 20).c_str(), lengthText(quad.thickness()).c_str());
}

void listFace(const OdDbEntity& entity)
{
    const auto& face = static_cast<const OdDbFace&>(entity);
    for (OdUInt16 i = 0; i < 4; ++i) {
        OdGePoint3d corner;
        face.getVertexAt(i, corner);
        printCorner(i, corner);
    }
}

[[maybe_unused]] const bool g_cornersRegistered = (zarnSetListDetail(OdDbSolid::desc(), listFilledQuad),
                                            zarnSetListDetail(OdDbTrace::desc(), listFilledQuad),
                                            zarnSetListDetail(OdDbFace::desc(), listFace), true);

}  // namespace

}  // namespace zarn::host
