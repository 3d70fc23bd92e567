#include "ViewVariables.h"

#include "CoordinateState.h"
#include "SysVarValue.h"

#include <host/Views.h>

namespace zarn::host {

namespace {

SysVarValue point3(const OdGePoint3d& p)
{
    return SysVarValue::ofPoint3(p.x, p.y, p.z);
}

SysVarValue vector3(const OdGeVector3d& v)
{
    return SysVarValue::ofPoint3(v.x, v.y, v.z);
}

// A variable answered from the current UCS and view.
void addFrameVariable(CJwSysVarRegistry& registry, const wchar_t* name, short type,
                      SysVarValue (*read)(const CoordinateFrame&))
{
    registry.addHostComputed(name, type, [read](SysVarValue& value) {
        value = read(currentFrame());
        return true;
    });
}

}  // namespace

void addViewVariables(CJwSysVarRegistry& registry)
{
    // The view's centre and target read in the UCS, its direction as a
    // UCS direction, as users of the CAD host see them.
    addFrameVariable(registry, L"VIEWCTR", RT3DPOINT, [](const CoordinateFrame& frame) {
        const OdGePoint3d center(frame.view.center.x, frame.view.center.y, 0.0);
        return point3(worldToUcs(frame.ucs) * (displayToWorld(frame.view) * center));
    });
    addFrameVariable(registry, L"VIEWSIZE", RTREAL, [](const CoordinateFrame& frame) {
        return SysVarValue::ofReal(frame.view.height);
    });
    addFrameVariable(registry, L"VIEWDIR", RT3DPOINT, [](const CoordinateFrame& frame) {
        return vector3(worldToUcs(frame.ucs) * frame.view.direction);
    });
    addFrameVariable(registry, L"VIEWTWIST", RTREAL, [](const CoordinateFrame& frame) {
        return SysVarValue::ofReal(frame.view.twist);
    });
    addFrameVariable(registry, L"TARGET", RT3DPOINT, [](const CoordinateFrame& frame) {
        return point3(worldToUcs(frame.ucs) * frame.view.target);
    });
    addFrameVariable(registry, L"SCREENSIZE", RTPOINT, [](const CoordinateFrame&) {
        return SysVarValue::ofPoint2(kZarnScreenWidth, kZarnScreenHeight);
    });

    // The UCS in world coordinates.
    addFrameVariable(registry, L"UCSORG", RT3DPOINT, [](const CoordinateFrame& frame) {
        return point3(frame.ucs.origin);
    });
    addFrameVariable(registry, L"UCSXDIR", RT3DPOINT, [](const CoordinateFrame& frame) {
        return vector3(frame.ucs.xAxis);
    });
    addFrameVariable(registry, L"UCSYDIR", RT3DPOINT, [](const CoordinateFrame& frame) {
        return vector3(frame.ucs.yAxis);
    });
    addFrameVariable(registry, L"WORLDUCS", RTSHORT, [](const CoordinateFrame& frame) {
        return SysVarValue::ofShort(frame.ucs.isWorld() ? 1 : 0);
    });
}

}  // namespace zarn::host
