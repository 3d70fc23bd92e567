// LIST's lines about point clouds: the name, the source file, the points
// read and how they are coloured (LIST itself prints the extents); and
// whether clouds draw as their boxes.
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/ListCommand.h>
#include <host/SysVars.h>

#include <drawing/DbPointCloudEx.h>

#include <string>

namespace zarn::host {

namespace {

const wchar_t* stylizationName(OdDbPointCloudEx::StylizationType type)
{
    switch (type) {
    case OdDbPointCloudEx::kTrueColor: return L"RGB";
    case OdDbPointCloudEx::kSingleColor: return L"Object";
    case OdDbPointCloudEx::kNormalRamp: return L"Normal";
    case OdDbPointCloudEx::kHeightRamp: return L"Elevation";
    case OdDbPointCloudEx::kIntensityRamp: return L"Intensity";
    case OdDbPointCloudEx::kClassificationRamp: return L"Classification";
    }
    return L"";
}

void listPointCloud(const OdDbEntity& entity)
{
    const auto& cloud = static_cast<const OdDbPointCloudEx&>(entity);
    kvutPrintf(L"\n%20s %s", L"Name:", cloud.getPointCloudName().c_str());
    OdDbPointCloudDefExPtr definition =
        OdDbPointCloudDefEx::cast(cloud.pointCloudDefExId().openObject(OdDb::kForRead).get());
    if (!definition.isNull()) {
        kvutPrintf(L"\n%20s %s", L"Source file:", definition->sourceFileName().c_str());
        kvutPrintf(L"\n%20s %s", L"Points:", std::to_wstring(definition->totalPointsCount()).c_str());
        kvutPrintf(L"\n%20s %d of %d", L"Scans read:", static_cast<int>(definition->scans().size()),
                   definition->totalScansCount());
    }
    kvutPrintf(L"\n%20s %s", L"Stylization:", stylizationName(cloud.stylizationType()));
    kvutPrintf(L"\n%20s %s", L"Locked:", cloud.locked() ? L"Yes" : L"No");
}

[[maybe_unused]] const bool g_pointCloudListed = (zarnSetListDetail(OdDbPointCloudEx::desc(), listPointCloud), true);

// Clouds draw as their boxes while POINTCLOUDBOUNDARY is 1.
bool pointCloudBoundaryShown()
{
    resbuf value{};
    return kvedGetVar(L"POINTCLOUDBOUNDARY", &value) != RTNORM || value.restype != RTSHORT || value.resval.rint != 0;
}

[[maybe_unused]] const bool g_pointCloudBoundary = (OdDbPointCloudEx::setBoundaryQuery(&pointCloudBoundaryShown), true);

}  // namespace

}  // namespace zarn::host
