// ARC: through three points, or by start, centre and end in any of the
// orders users give them. Arcs run counter-clockwise in the UCS.
#include "ArcGeometry.h"
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <drawing/DbArc.h>

#include <cmath>

namespace zarn::host {

namespace {

constexpr ZarnHostText kCenterPrompt = {46330, L"\nSpecify center point of arc: "};
constexpr ZarnHostText kEndPrompt = {46331, L"\nSpecify end point of arc: "};

// The arc about the centre from the direction of start to the direction of
// end (UCS points); the radius is the start's distance.
void postArc(const OdGePoint3d& center, const OdGePoint3d& start, const OdGePoint3d& end)
{
    const double radius = center.distanceTo(start);
    // A start on the centre gives no radius, and an end on the centre gives no direction for the
    // end angle.
    if (radius <= 0.0 || center.isEqualTo(end)) {
        kvedPrompt(ZarnHostText{46332, L"\nInvalid arc."});
        return;
    }
    const OdGeVector3d normal = ucsNormal();
    // The arc's angles are measured in the plane of its normal, so all three points are converted
    // there before the angles are taken.
    const OdGePoint3d c = worldToEcs(ucsToWorld(center), normal);
    const OdGePoint3d s = worldToEcs(ucsToWorld(start), normal);
    const OdGePoint3d e = worldToEcs(ucsToWorld(end), normal);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setNormal(normal);
    arc->setCenter(ucsToWorld(center));
    arc->setRadius(radius);
    // Only the direction of the end counts. With centre 0,0, start 5,0 and end 0,3, the angles are
    // 0 and 90 degrees, and the arc ends at 0,5.
    arc->setStartAngle(std::atan2(s.y - c.y, s.x - c.x));
    arc->setEndAngle(std::atan2(e.y - c.y, e.x - c.x));
    arc->setThickness(currentThickness());
    postToCurrentSpace(arc);
}

// True only for a point; any other answer makes the callers stop without drawing.
bool ask(const wchar_t* prompt, const OdGePoint3d* base, OdGePoint3d& point)
{
    std::wstring keyword;
    return askPoint(prompt, nullptr, base, point, keyword) == Answer::kValue;
}

void throughThreePoints(const OdGePoint3d& start, const OdGePoint3d& second)
{
    OdGePoint3d end;
    if (!ask(kEndPrompt, &second, end))
        return;
    OdGePoint3d center;
    double radius = 0.0;
    if (!circleThrough(start, second, end, center, radius)) {
        kvedPrompt(ZarnHostText{46328, L"\nThe three points lie on a line."});
        return;
    }
    // Arcs run counter-clockwise, so a right turn swaps the ends to keep the second point on the
    // arc. From 1,0 through 0,-1 to -1,0, the arc is posted from -1,0 to 1,0. Both ends lie on the
    // circle, so the radius is the same either way.
    if (turnsLeft(start, second, end))
        postArc(center, start, end);
    else
        postArc(center, end, start);
}

void fromStart(const OdGePoint3d& start)
{
    OdGePoint3d second;
    std::wstring keyword;
    const Answer answer =
        askPoint(ZarnHostText{46333, L"\nSpecify second point of arc or [Center/End]: "}, L"Center End", &start, second, keyword);
    OdGePoint3d center;
    OdGePoint3d end;
    if (answer == Answer::kValue) {
        throughThreePoints(start, second);
    } else if (answer == Answer::kKeyword && keyword == L"Center") {
        if (ask(kCenterPrompt, &start, center) && ask(kEndPrompt, &center, end))
            postArc(center, start, end);
    } else if (answer == Answer::kKeyword && keyword == L"End") {
        // The end is asked before the centre here, but postArc still takes its radius from the
        // start.
        if (ask(kEndPrompt, &start, end) && ask(kCenterPrompt, &end, center))
            postArc(center, start, end);
    }
}

}  // namespace

void arcCommand()
{
    OdGePoint3d first;
    std::wstring keyword;
    switch (askPoint(ZarnHostText{46334, L"\nSpecify start point of arc or [Center]: "}, L"Center", nullptr, first, keyword)) {
    case Answer::kValue:
        fromStart(first);
        break;
    case Answer::kKeyword: {
        OdGePoint3d center;
        OdGePoint3d start;
        OdGePoint3d end;
        // The prompts run in order, and the first one left without a point skips the rest.
        if (ask(kCenterPrompt, nullptr, center) && ask(ZarnHostText{46335, L"\nSpecify start point of arc: "}, &center, start) &&
            ask(kEndPrompt, &center, end))
            postArc(center, start, end);
        break;
    }
    // Any other answer ends the command with nothing drawn.
    default:
        break;
    }
}

}  // namespace zarn::host
