/*
 * Wraps a point prompt so that the document's reactors hear its beginning and end, with the input
 * filter and the pointer move in between. Reactors work in world coordinates while the prompt
 * fills `result` in the UCS, so points are converted on the way out and, if filtered, back again.
 */
#include "PointPromptNotices.h"

#include "../EditorState.h"

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/DrawingView.h>
#include <host/System.h>
#include <host/InputContext.h>
#include <host/InputPointMonitor.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <algorithm>
#include <optional>
#include <string>

namespace zarn::host {

void movePointerTo(const OdGePoint3d& world)
{
    const OdGePoint3d pixel = jwtfWorld2Screen() * world;
    CJwSystem::instance()->documentContext().drawingView()->setCursorPosition(OdGePoint2d(pixel.x, pixel.y));
}

int notifiedPointPrompt(bool corner, const double* base, const wchar_t* prompt, double* result,
                        const std::function<int()>& ask)
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    // Without a document there are no reactors to tell, so the prompt runs alone.
    if (!document)
        return ask();
    KvEdInputPointManager* reactors = document->inputPointManager();
    const OdGeMatrix3d toWorld = jwtfUcs2Wcs(document->database());
    // Held by value, because `keywords` below points into this copy while the reactors run.
    const EditorInit init = editorState().pendingInit;   // what the prompt will take
    std::optional<OdGePoint3d> from;
    if (base)
        from = toWorld * OdGePoint3d(base[0], base[1], base[2]);
    const OdGePoint3d* basePoint = from ? &*from : nullptr;
    const wchar_t* keywords = init.keywords.empty() ? nullptr : init.keywords.c_str();
    reactors->notify([&](KvEdInputContextReactor& reactor) {
        if (corner)
            reactor.beginGetCorner(basePoint, prompt, init.flags, keywords);
        else
            reactor.beginGetPoint(basePoint, prompt, init.flags, keywords);
    });

    // Read before the prompt runs, so the filter gets the point that was last before this answer.
    resbuf last{};
    kvedGetVar(L"LASTPOINT", &last);
    const OdGePoint3d lastPoint = toWorld * OdGePoint3d(last.resval.rpoint[0], last.resval.rpoint[1], last.resval.rpoint[2]);
    const int status = ask();
    OdGePoint3d point =
        status == RTNORM ? toWorld * OdGePoint3d(result[0], result[1], result[2]) : OdGePoint3d::kOrigin;
    if (status == RTNORM) {
        // A filter's point is the one the prompt answers.
        const OdGePoint3d filtered = reactors->filterPoint(document, point, lastPoint);
        // The caller's result and LASTPOINT must both follow the filtered point, or later input
        // would start from the unfiltered one.
        if (filtered != point) {
            point = filtered;
            const OdGePoint3d ucs = toWorld.inverse() * point;
            result[0] = ucs.x, result[1] = ucs.y, result[2] = ucs.z;
            resbuf taken{};
            taken.restype = RT3DPOINT;
            std::copy(result, result + 3, taken.resval.rpoint);
            kvedSetVar(L"LASTPOINT", &taken);
        }
    }
    if (status == RTNORM)
        movePointerTo(point);
    // Keeps its own copy of the text, since `keyword` must stay valid through all the
    // notifications; it is null unless the prompt ended with a keyword.
    const std::optional<std::wstring> typed = status == RTKWORD ? editorState().lastInput : std::nullopt;
    const wchar_t* keyword = typed ? typed->c_str() : nullptr;
    reactors->notify([&](KvEdInputContextReactor& reactor) {
        if (corner)
            reactor.endGetCorner(status, point, keyword);
        else
            reactor.endGetPoint(status, point, keyword);
    });
    return status;
}

}  // namespace zarn::host
