// LINE: segments from point to point until Enter, with Undo and Close.
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <drawing/DbLine.h>

#include <vector>

namespace zarn::host {

namespace {

// Both ends come in user coordinates and must go through ucsToWorld before they are stored. The id
// handed back is what lineCommand tests for failure and keeps for Undo.
OdDbObjectId postLine(const OdGePoint3d& from, const OdGePoint3d& to)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(ucsToWorld(from));
    line->setEndPoint(ucsToWorld(to));
    line->setNormal(ucsNormal());
    line->setThickness(currentThickness());
    return postToCurrentSpace(line);
}

}  // namespace

// Each segment is posted as soon as its end is given, so Enter or a cancel has nothing left to
// write. points holds one entry more than lines: lines[i] runs from points[i] to points[i + 1],
// and both must grow and shrink together.
void lineCommand()
{
    std::vector<OdGePoint3d> points(1);
    std::vector<OdDbObjectId> lines;
    std::wstring keyword;
    if (askPoint(ZarnHostText{46300, L"\nSpecify first point: "}, nullptr, nullptr, points[0], keyword) != Answer::kValue)
        return;
    for (;;) {
        // With a single segment, Close would only draw the same line backwards.
        const bool canClose = lines.size() >= 2;
        OdGePoint3d next;
        const Answer answer = askPoint(canClose ? ZarnHostText{46301, L"\nSpecify next point or [Close/Undo]: "}
                                                : ZarnHostText{46302, L"\nSpecify next point or [Undo]: "},
                                       canClose ? L"Close Undo" : L"Undo", &points.back(), next, keyword);
        if (answer == Answer::kEnter || answer == Answer::kCancel)
            return;
        if (answer == Answer::kValue) {
            const OdDbObjectId id = postLine(points.back(), next);
            if (id.isNull())
                return;
            lines.push_back(id);
            points.push_back(next);
        } else if (keyword == L"Close") {
            postLine(points.back(), points.front());
            setLastPoint(points.front());
            return;
        } else if (keyword == L"Undo") {
            if (lines.empty()) {
                kvedPrompt(ZarnHostText{46303, L"\nAll segments already undone."});
                continue;
            }
            // After A, B, C this erases B-C and drops C, so the next segment starts at B again.
            eraseEntity(lines.back());
            lines.pop_back();
            points.pop_back();
            setLastPoint(points.back());
        }
    }
}

}  // namespace zarn::host
