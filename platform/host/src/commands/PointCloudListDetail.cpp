// LIST's lines about point clouds: the name, the source file, the points
// read and how they are coloured (LIST itself prints the extents); and
// whether clouds draw as their boxes.
#include "CommandSupport.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ListCommand.h>
#include <host/SysVars.h>

#include <drawing/DbPointCloudEx.h>

#include <string>
#include <win32/Format.h>

namespace zarn::host {

namespace {

// The result goes straight to a %s, so a type outside the listed cases gives an empty string, not
// null, and the line prints with a blank value.
const wchar_t* stylizationName(OdDbPointCloudEx::StylizationType type)
{
    switch (type) {
    case OdDbPointCloudEx::kTrueColor: return L"RGB";
    case OdDbPointCloudEx::kSingleColor: return ZarnHostText{46465, L"Object"};
    case OdDbPointCloudEx::kNormalRamp: return ZarnHostText{46466, L"Normal"};
    case OdDbPointCloudEx::kHeightRamp: return ZarnHostText{46467, L"Elevation"};
    case OdDbPointCloudEx::kIntensityRamp: return ZarnHostText{46468, L"Intensity"};
    case OdDbPointCloudEx::kClassificationRamp: return ZarnHostText{46469, L"Classification"};
    }
    return L"";
}

// Prints in two parts: what the entity itself holds (name, stylization, lock) and what its
// definition object holds (source file, points, scans).
void listPointCloud(const OdDbEntity& entity)
{
    // The cast is unchecked and relies on the registration below, which ties this function to
    // OdDbPointCloudEx::desc().
    const auto& cloud = static_cast<const OdDbPointCloudEx&>(entity);
    kvutPrintf(L"\n%s %s", zarnInColumns(ZarnHostText{46447, L"Name:"}.c_str(), 20).c_str(), cloud.getPointCloudName().c_str());
    OdDbPointCloudDefExPtr definition =
        OdDbPointCloudDefEx::cast(cloud.pointCloudDefExId().openObject(OdDb::kForRead).get());
    // Without a definition of the expected class only the three lines drawn from it are left out;
    // stylization and lock still print.
    if (!definition.isNull()) {
        kvutPrintf(L"\n%s %s", zarnInColumns(ZarnHostText{46470, L"Source file:"}.c_str(), 20).c_str(), definition->sourceFileName().c_str());
        kvutPrintf(L"\n%s %s", zarnInColumns(ZarnHostText{46471, L"Points:"}.c_str(), 20).c_str(), std::to_wstring(definition->totalPointsCount()).c_str());
        // The format itself is a host text here, so a replacement must keep %s, %d, %d in this
        // order to match the arguments.
        kvutPrintf(ZarnHostText{46472, L"\n%s %d of %d"}, zarnInColumns(ZarnHostText{46473, L"Scans read:"}.c_str(), 20).c_str(), static_cast<int>(definition->scans().size()),
                   definition->totalScansCount());
    }
    kvutPrintf(L"\n%s %s", zarnInColumns(ZarnHostText{46474, L"Stylization:"}.c_str(), 20).c_str(), stylizationName(cloud.stylizationType()));
    kvutPrintf(L"\n%s %s", zarnInColumns(ZarnHostText{46475, L"Locked:"}.c_str(), 20).c_str(), (cloud.locked() ? ZarnHostText{46440, L"Yes"} : ZarnHostText{46441, L"No"}).c_str());
}

// The comma expression makes the registration run while this global is initialised; the bool only
// gives it a place to happen.
[[maybe_unused]] const bool g_pointCloudListed = (zarnSetListDetail(OdDbPointCloudEx::desc(), listPointCloud), true);

// Clouds draw as their boxes while POINTCLOUDBOUNDARY is 1.
bool pointCloudBoundaryShown()
{
    // Boxes are the fallback: an unreadable variable or one of another type counts as shown, and
    // only a short value of 0 turns them off.
    resbuf value{};
    return kvedGetVar(L"POINTCLOUDBOUNDARY", &value) != RTNORM || value.restype != RTSHORT || value.resval.rint != 0;
}

[[maybe_unused]] const bool g_pointCloudBoundary = (OdDbPointCloudEx::setBoundaryQuery(&pointCloudBoundaryShown), true);

}  // namespace

}  // namespace zarn::host
