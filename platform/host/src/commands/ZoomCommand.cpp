#include "ViewCommands.h"

#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/SysVars.h>
#include <host/Views.h>

#include <drawing/GeExtents3d.h>

#include <algorithm>

namespace zarn::host {

namespace {

bool readZoomPoint(const wchar_t* name, OdGePoint3d& point)
{
    resbuf value{};
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RT3DPOINT)
        return false;
    point.set(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    return true;
}

// The extents seen in the current view fill the screen; a drawing without
// extents keeps its view.
void zoomExtents()
{
    OdGePoint3d minimum, maximum;
    if (!readZoomPoint(L"EXTMIN", minimum) || !readZoomPoint(L"EXTMAX", maximum) || minimum.x > maximum.x)
        return;
    KvViewState view = zarnCurrentView();
    const OdGeMatrix3d toDisplay = jwtfWcs2Dcs();
    OdGeExtents3d seen;
    for (int corner = 0; corner < 8; ++corner)
        seen.addPoint(toDisplay * OdGePoint3d((corner & 1) ? maximum.x : minimum.x,
                                              (corner & 2) ? maximum.y : minimum.y,
                                              (corner & 4) ? maximum.z : minimum.z));
    const double width = seen.maxPoint().x - seen.minPoint().x;
    const double height = seen.maxPoint().y - seen.minPoint().y;
    const double fitted = std::max(height, width * kZarnScreenHeight / kZarnScreenWidth);
    view.center.set((seen.minPoint().x + seen.maxPoint().x) / 2.0, (seen.minPoint().y + seen.maxPoint().y) / 2.0);
    if (fitted > 0.0)
        view.height = fitted;
    zarnSetCurrentView(view);
}

}  // namespace

void zoomCommand()
{
    wchar_t option[32] = {};
    kvedInitGet(0, L"Extents");
    if (kvedGetKword(L"\nSpecify zoom option [Extents]: ", option, 32) != RTNORM)
        return;
    zoomExtents();
}

void appendViewCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"ZOOM", zoomCommand});
    appendNamedViewCommand(commands);
}

}  // namespace zarn::host
