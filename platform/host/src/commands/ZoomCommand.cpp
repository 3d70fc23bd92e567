/*
 * Fits the current view to a box, which comes either from EXTMIN and EXTMAX or from the joined
 * extents of given objects. Both sources end in zoomToBox, which measures the box in display
 * coordinates and changes only the view's centre and height. The ZOOM command and the two global
 * functions at the end share these helpers; the command ignores their result, while the functions
 * turn it into RTNORM or RTERROR.
 */
#include "ViewCommands.h"

#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/HostText.h>
#include <host/SysVars.h>
#include <host/Selection.h>
#include <host/Viewports.h>
#include <host/Views.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>
#include <drawing/DbObjectId.h>
#include <drawing/DbViewport.h>

#include <drawing/GeExtents3d.h>

#include <algorithm>
#include <string>

namespace zarn::host {

namespace {

// The type is checked before rpoint is read because resval is a union; on failure the point is
// left untouched.
bool readZoomPoint(const wchar_t* name, OdGePoint3d& point)
{
    resbuf value{};
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RT3DPOINT)
        return false;
    point.set(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    return true;
}

// The box seen in the current view fills the screen.
// Width over height of the view zoomed: a layout viewport's own shape, the
// screen's for model space and a layout's paper.
double zoomedViewAspect()
{
    const OdDbObjectId id = kvedGetCurViewportObjectId();
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject(OdDb::kForRead).get());
    if (!viewport.isNull() && viewport->number() > 1 && viewport->width() > 0.0 && viewport->height() > 0.0)
        return viewport->width() / viewport->height();
    // The cast keeps the division from being done in integers.
    return static_cast<double>(kZarnScreenWidth) / kZarnScreenHeight;
}

void zoomToBox(const OdGePoint3d& minimum, const OdGePoint3d& maximum)
{
    KvViewState view = zarnCurrentView();
    const OdGeMatrix3d toDisplay = jwtfWcs2Dcs();
    OdGeExtents3d seen;
    // Each bit of the number picks the maximum for one axis: corner 5 (binary 101) is maximum x,
    // minimum y, maximum z. All eight are needed because a turned view can put any of them at the
    // edge.
    for (int corner = 0; corner < 8; ++corner)
        seen.addPoint(toDisplay * OdGePoint3d((corner & 1) ? maximum.x : minimum.x,
                                              (corner & 2) ? maximum.y : minimum.y,
                                              (corner & 4) ? maximum.z : minimum.z));
    const double width = seen.maxPoint().x - seen.minPoint().x;
    const double height = seen.maxPoint().y - seen.minPoint().y;
    // The height that shows both directions: a box 40 wide and 10 high at an aspect of 2 needs
    // max(10, 40 / 2) = 20.
    const double fitted = std::max(height, width / zoomedViewAspect());
    view.center.set((seen.minPoint().x + seen.maxPoint().x) / 2.0, (seen.minPoint().y + seen.maxPoint().y) / 2.0);
    // A box with no size on screen, such as a single point, moves the centre but keeps the old
    // height.
    if (fitted > 0.0)
        view.height = fitted;
    zarnSetCurrentView(view);
}

// The extents fill the screen; a drawing without extents keeps its view.
bool zoomExtents()
{
    OdGePoint3d minimum, maximum;
    // A minimum beyond the maximum is how a drawing without extents shows itself.
    if (!readZoomPoint(L"EXTMIN", minimum) || !readZoomPoint(L"EXTMAX", maximum) || minimum.x > maximum.x)
        return false;
    zoomToBox(minimum, maximum);
    return true;
}

// The objects' extents fill the screen; false when none has extents.
bool zoomToObjects(const OdDbObjectIdArray& ids)
{
    OdGeExtents3d box;
    for (const OdDbObjectId& id : ids) {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
        OdGeExtents3d extents;
        if (!entity.isNull() && entity->getGeomExtents(extents) == eOk)
            box.addExt(extents);
    }
    // The box starts out empty and stays invalid unless some object added to it.
    if (!box.isValidExtents())
        return false;
    zoomToBox(box.minPoint(), box.maxPoint());
    return true;
}

// The selected objects fill the screen; objects without extents add nothing.
void zoomObjects()
{
    AdsName set = {0, 0};
    if (kvedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM)
        return;
    OdDbObjectIdArray ids;
    long length = 0;
    kvedSSLength(set, &length);
    for (long i = 0; i < length; ++i) {
        AdsName name = {0, 0};
        OdDbObjectId id;
        if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk)
            ids.push_back(id);
    }
    // The ids are copied out first, so the selection set can be released before zooming.
    kvedSSFree(set);
    zoomToObjects(ids);
}

}  // namespace

void zoomCommand()
{
    wchar_t option[32] = {};
    kvedInitGet(0, L"Extents Object");
    if (kvedGetKword(ZarnHostText{46556, L"\nSpecify zoom option [Extents/Object]: "}, option, 32) != RTNORM)
        return;
    if (std::wstring(option) == L"Object")
        zoomObjects();
    else
        zoomExtents();
}

// REGEN: every viewport drawn again.
void regenCommand()
{
    kvedPostRegenAll();
}

void appendViewCommands(std::vector<HostCommand>& commands)
{
    commands.push_back({L"ZOOM", zoomCommand});
    commands.push_back({L"REGEN", regenCommand});
    appendNamedViewCommand(commands);
}

}  // namespace zarn::host

// These two stand outside the namespace yet reach its unnamed-namespace helpers, which works only
// within this source file.
int kvedZoomExtents()
{
    return zarn::host::zoomExtents() ? RTNORM : RTERROR;
}

int kvedZoomObjects(const OdDbObjectIdArray& ids)
{
    return zarn::host::zoomToObjects(ids) ? RTNORM : RTERROR;
}
