// PLINE: a lightweight polyline of straight segments and arcs that carry
// on tangentially, until Enter or Close.
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <drawing/DbPolyline.h>
#include <drawing/GeVector2d.h>

#include <cmath>
#include <vector>

namespace zarn::host {

namespace {

constexpr ZarnHostText kTurnsBack = {46310, L"\nThe arc cannot turn back on itself."};

class PolylineDraft {
public:
    explicit PolylineDraft(const OdGePoint3d& start) : m_points{start}, m_bulges{0.0} {}

    size_t size() const { return m_points.size(); }
    const OdGePoint3d& last() const { return m_points.back(); }

    void lineTo(const OdGePoint3d& point) { append(point, 0.0); }
    // False for an arc that would have to turn back on itself.
    bool arcTo(const OdGePoint3d& point)
    {
        double bulge = 0.0;
        if (!tangentBulge(point, bulge))
            return false;
        append(point, bulge);
        return true;
    }
    void undo()
    {
        m_points.pop_back();
        m_bulges.pop_back();
        m_bulges.back() = 0.0;
    }
    // Closes with a line, or with an arc tangent to the last segment;
    // false for an arc that would have to turn back on itself.
    bool close(bool withArc)
    {
        double bulge = 0.0;
        if (withArc && !tangentBulge(m_points.front(), bulge))
            return false;
        m_bulges.back() = bulge;
        m_closed = true;
        return true;
    }

    void post() const
    {
        if (m_points.size() < 2)
            return;
        const OdGeVector3d normal = ucsNormal();
        OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        polyline->setNormal(normal);
        for (size_t i = 0; i < m_points.size(); ++i) {
            const OdGePoint3d onPlane = worldToEcs(ucsToWorld(m_points[i]), normal);
            if (i == 0)
                polyline->setElevation(onPlane.z);
            polyline->addVertexAt(static_cast<unsigned int>(i), OdGePoint2d(onPlane.x, onPlane.y), m_bulges[i]);
        }
        polyline->setClosed(m_closed);
        polyline->setThickness(currentThickness());
        postToCurrentSpace(polyline);
    }

private:
    void append(const OdGePoint3d& point, double bulge)
    {
        m_bulges.back() = bulge;
        m_points.push_back(point);
        m_bulges.push_back(0.0);
    }

    // The direction at the end of the last segment (east before any).
    OdGeVector2d endTangent() const
    {
        if (m_points.size() < 2)
            return {1.0, 0.0};
        const OdGePoint3d& a = m_points[m_points.size() - 2];
        const OdGePoint3d& b = m_points.back();
        OdGeVector2d chord(b.x - a.x, b.y - a.y);
        chord.normalize();
        return chord.rotateBy(2.0 * std::atan(m_bulges[m_bulges.size() - 2]));
    }

    // The bulge of the arc from the last point to `point` that leaves in
    // the direction of the last segment; false when the point lies behind
    // on that line (or is the last point), where no such arc exists.
    bool tangentBulge(const OdGePoint3d& point, double& bulge) const
    {
        const OdGeVector2d tangent = endTangent();
        const OdGeVector2d chord(point.x - last().x, point.y - last().y);
        const double across = tangent.x * chord.y - tangent.y * chord.x;
        const double along = tangent.x * chord.x + tangent.y * chord.y;
        if (std::fabs(across) <= 1e-10 * chord.length() && along <= 0.0)
            return false;
        bulge = std::tan(std::atan2(across, along) / 2.0);
        return true;
    }

    std::vector<OdGePoint3d> m_points;
    std::vector<double> m_bulges;   // of the segment that starts at each point
    bool m_closed = false;
};

}  // namespace

void plineCommand()
{
    OdGePoint3d start;
    std::wstring keyword;
    if (askPoint(ZarnHostText{46311, L"\nSpecify start point: "}, nullptr, nullptr, start, keyword) != Answer::kValue)
        return;
    kvutPrintf(ZarnHostText{46312, L"\nCurrent line-width is %s"}, lengthText(0.0).c_str());
    PolylineDraft draft(start);
    bool arcs = false;
    for (;;) {
        const bool canClose = draft.size() >= 2;
        const wchar_t* prompt = arcs ? (canClose ? ZarnHostText{46313, L"\nSpecify endpoint of arc or [Line/Close/Undo]: "}
                                                 : ZarnHostText{46314, L"\nSpecify endpoint of arc or [Line/Undo]: "})
                                     : (canClose ? ZarnHostText{46315, L"\nSpecify next point or [Arc/Close/Undo]: "}
                                                 : ZarnHostText{46316, L"\nSpecify next point or [Arc/Undo]: "});
        const wchar_t* keywords = arcs ? (canClose ? L"Line Close Undo" : L"Line Undo")
                                       : (canClose ? L"Arc Close Undo" : L"Arc Undo");
        OdGePoint3d next;
        const OdGePoint3d last = draft.last();
        const Answer answer = askPoint(prompt, keywords, &last, next, keyword);
        if (answer == Answer::kEnter || answer == Answer::kCancel) {
            draft.post();
            return;
        }
        if (answer == Answer::kValue) {
            if (!arcs)
                draft.lineTo(next);
            else if (!draft.arcTo(next))
                kvedPrompt(kTurnsBack);
        } else if (keyword == L"Arc" || keyword == L"Line") {
            arcs = keyword == L"Arc";
        } else if (keyword == L"Close") {
            if (!draft.close(arcs)) {
                kvedPrompt(kTurnsBack);
                continue;
            }
            draft.post();
            return;
        } else if (keyword == L"Undo") {
            if (draft.size() < 2)
                kvedPrompt(ZarnHostText{46303, L"\nAll segments already undone."});
            else
                draft.undo();
        }
    }
}

}  // namespace zarn::host
