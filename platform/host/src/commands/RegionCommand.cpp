// REGION: the closed loops among the selected curves become regions. The
// curves that made a region go when DELOBJ is not 0, as CAD users expect.
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Selection.h>
#include <host/SysVars.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbCurve.h>
#include <drawing/DbRegion.h>

namespace zarn::host {

namespace {

constexpr ZarnHostText kLoopExtracted = {46562, L"\n%d loop extracted."};
constexpr ZarnHostText kLoopsExtracted = {46563, L"\n%d loops extracted."};
constexpr ZarnHostText kRegionCreated = {46564, L"\n%d Region created."};
constexpr ZarnHostText kRegionsCreated = {46565, L"\n%d Regions created."};

// The selected curves, open for read while the regions are made from them.
OdRxObjectPtrArray selectedCurves(const AdsName ss, OdArray<OdDbObjectId>& ids)
{
    OdRxObjectPtrArray curves;
    long count = 0;
    kvedSSLength(ss, &count);
    for (long i = 0; i < count; ++i) {
        AdsName member = {0, 0};
        OdDbObjectId id;
        if (kvedSSName(ss, i, member) != RTNORM || oddbGetObjectId(id, member) != eOk)
            continue;
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        if (object.isNull() || !object->isKindOf(OdDbCurve::desc()))
            continue;
        curves.push_back(object);
        ids.push_back(id);
    }
    return curves;
}

short deleteObjectsSetting()
{
    resbuf value;
    if (kvedGetVar(L"DELOBJ", &value) != RTNORM || value.restype != RTSHORT)
        return 1;
    return value.resval.rint;
}

// Whether the curve can be part of a region: closed itself, or each of its
// ends meeting an end of another selected curve. An open curve left alone
// made no loop and stays whatever DELOBJ says.
bool closesALoop(const OdRxObjectPtrArray& curves, size_t index)
{
    const OdDbCurve* curve = static_cast<const OdDbCurve*>(curves[index].get());
    if (curve->isClosed())
        return true;
    OdGePoint3d ends[2];
    if (curve->getStartPoint(ends[0]) != eOk || curve->getEndPoint(ends[1]) != eOk)
        return false;
    for (const OdGePoint3d& end : ends) {
        bool met = false;
        for (size_t other = 0; other < curves.size() && !met; ++other) {
            if (other == index)
                continue;
            const OdDbCurve* next = static_cast<const OdDbCurve*>(curves[other].get());
            OdGePoint3d start, finish;
            met = (next->getStartPoint(start) == eOk && start.isEqualTo(end))
                || (next->getEndPoint(finish) == eOk && finish.isEqualTo(end));
        }
        if (!met)
            return false;
    }
    return true;
}

}  // namespace

void regionCommand()
{
    AdsName ss = {0, 0};
    if (selectObjects(ss, L":L") != RTNORM)
        return;
    OdArray<OdDbObjectId> ids;
    OdRxObjectPtrArray curves = selectedCurves(ss, ids);
    kvedSSFree(ss);

    OdArray<OdDbObjectId> used;
    for (size_t i = 0; i < curves.size(); ++i)
        if (closesALoop(curves, i))
            used.push_back(ids[i]);
    OdRxObjectPtrArray regions;
    const OdResult status = curves.empty() ? eInvalidInput : OdDbRegion::createFromCurves(curves, regions);
    curves.clear();   // closes the curves before they may be erased
    if (status != eOk || regions.empty()) {
        kvutPrintf(kLoopsExtracted, 0);
        kvutPrintf(kRegionsCreated, 0);
        return;
    }

    int created = 0;
    for (const OdRxObjectPtr& region : regions)
        if (!postToCurrentSpace(OdDbEntity::cast(region.get())).isNull())
            ++created;
    kvutPrintf(regions.size() == 1 ? kLoopExtracted : kLoopsExtracted, static_cast<int>(regions.size()));
    kvutPrintf(created == 1 ? kRegionCreated : kRegionsCreated, created);
    if (created > 0 && deleteObjectsSetting() != 0)
        for (const OdDbObjectId& id : used)
            eraseEntity(id);
}

}  // namespace zarn::host
