// TRACE: wide segments from point to point until Enter, each one trace as
// wide as TRACEWID (asked first), its ends square to the segment.
#include "CommandSupport.h"
#include "DrawingCommands.h"
#include "FilledQuadPosting.h"

#include <host/Editor.h>
#include <host/HostText.h>
#include <host/SysVars.h>

#include <drawing/DbTrace.h>

#include <win32/Format.h>

namespace zarn::host {

namespace {

constexpr const wchar_t* kTraceWidth = L"TRACEWID";
// A new drawing's trace width.
constexpr double kDefaultTraceWidth = 0.05;

double traceWidth()
{
    resbuf value{};
    return kvedGetVar(kTraceWidth, &value) == RTNORM && value.restype == RTREAL ? value.resval.rreal
                                                                                  : kDefaultTraceWidth;
}

void setTraceWidth(double width)
{
    resbuf value{};
    value.restype = RTREAL;
    value.resval.rreal = width;
    kvedSetVar(kTraceWidth, &value);
}

// The width: Enter keeps TRACEWID, a typed one becomes it. False when the
// command is to end.
bool askWidth(double& width)
{
    width = traceWidth();
    const std::wstring prompt = zarnFormat(ZarnHostText{46345, L"\nSpecify trace width <%s>: "}, lengthText(width).c_str());
    kvedInitGet(RSG_NONEG, nullptr);
    double typed = 0.0;
    switch (kvedGetDist(nullptr, prompt.c_str(), &typed)) {
    case RTNORM:
        width = typed;
        setTraceWidth(width);
        return true;
    case RTNONE:
        return true;
    default:
        return false;
    }
}

// One segment's trace: its corners half the width to either side of the
// segment, in the UCS's XY plane.
void postSegment(const OdGePoint3d& from, const OdGePoint3d& to, double width)
{
    OdGeVector3d along(to.x - from.x, to.y - from.y, 0.0);
    if (along.isZeroLength())
        return;
    const OdGeVector3d side = OdGeVector3d(-along.y, along.x, 0.0).normal() * (width / 2.0);
    const OdGePoint3d corners[4] = {from - side, from + side, to - side, to + side};
    OdDbTracePtr trace = OdDbTrace::createObject();
    postFilledQuad(*trace, corners);
}

}  // namespace

void traceCommand()
{
    double width = 0.0;
    if (!askWidth(width))
        return;
    OdGePoint3d from;
    std::wstring keyword;
    if (askPoint(ZarnHostText{46311, L"\nSpecify start point: "}, nullptr, nullptr, from, keyword) != Answer::kValue)
        return;
    OdGePoint3d to;
    while (askPoint(ZarnHostText{46346, L"\nSpecify next point: "}, nullptr, &from, to, keyword) == Answer::kValue) {
        postSegment(from, to, width);
        from = to;
    }
}

}  // namespace zarn::host
