// CIRCLE: a centre and a radius or diameter, or two or three points on it.
#include "ArcGeometry.h"
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Editor.h>

#include <drawing/DbCircle.h>

namespace zarn::host {

namespace {

void postCircle(const OdGePoint3d& center, double radius)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setNormal(ucsNormal());
    circle->setCenter(ucsToWorld(center));
    circle->setRadius(radius);
    circle->setThickness(currentThickness());
    postToCurrentSpace(circle);
}

// A positive distance from the centre; false when none was given.
bool askSize(const OdGePoint3d& center, const wchar_t* prompt, const wchar_t* keywords, double& size,
             std::wstring& keyword)
{
    const double base[3] = {center.x, center.y, center.z};
    kvedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, keywords);
    const int status = kvedGetDist(base, prompt, &size);
    if (status == RTKWORD) {
        wchar_t text[132] = {};
        kvedGetInput(text, 132);
        keyword = text;
        return false;
    }
    keyword.clear();
    return status == RTNORM;
}

void byCenter(const OdGePoint3d& center)
{
    double size = 0.0;
    std::wstring keyword;
    if (askSize(center, ZarnHostText{46320, L"\nSpecify radius of circle or [Diameter]: "}, L"Diameter", size, keyword)) {
        postCircle(center, size);
    } else if (keyword == L"Diameter" && askSize(center, ZarnHostText{46321, L"\nSpecify diameter of circle: "}, nullptr, size, keyword)) {
        postCircle(center, size / 2.0);
    }
}

void byTwoPoints()
{
    OdGePoint3d first;
    OdGePoint3d second;
    std::wstring keyword;
    if (askPoint(ZarnHostText{46322, L"\nSpecify first end point of circle's diameter: "}, nullptr, nullptr, first, keyword) != Answer::kValue ||
        askPoint(ZarnHostText{46323, L"\nSpecify second end point of circle's diameter: "}, nullptr, &first, second, keyword) !=
            Answer::kValue)
        return;
    const double radius = first.distanceTo(second) / 2.0;
    if (radius <= 0.0) {
        kvedPrompt(ZarnHostText{46324, L"\nThe two points are the same."});
        return;
    }
    postCircle(first + (second - first) / 2.0, radius);
}

void byThreePoints()
{
    OdGePoint3d points[3];
    const ZarnHostText prompts[3] = {ZarnHostText{46325, L"\nSpecify first point on circle: "}, ZarnHostText{46326, L"\nSpecify second point on circle: "},
                                     ZarnHostText{46327, L"\nSpecify third point on circle: "}};
    std::wstring keyword;
    for (int i = 0; i < 3; ++i)
        if (askPoint(prompts[i], nullptr, i ? &points[i - 1] : nullptr, points[i], keyword) != Answer::kValue)
            return;
    OdGePoint3d center;
    double radius = 0.0;
    if (!circleThrough(points[0], points[1], points[2], center, radius)) {
        kvedPrompt(ZarnHostText{46328, L"\nThe three points lie on a line."});
        return;
    }
    postCircle(center, radius);
}

}  // namespace

void circleCommand()
{
    OdGePoint3d center;
    std::wstring keyword;
    switch (askPoint(ZarnHostText{46329, L"\nSpecify center point for circle or [3P/2P]: "}, L"3P 2P", nullptr, center, keyword)) {
    case Answer::kValue:
        byCenter(center);
        break;
    case Answer::kKeyword:
        if (keyword == L"3P")
            byThreePoints();
        else
            byTwoPoints();
        break;
    default:
        break;
    }
}

}  // namespace zarn::host
