/*
 * Asks the user for one object and returns its name and the point picked. kvedEntSel tells the
 * current document's input-context reactors before and after, and between the two calls
 * pickOneEntity prompts, looks up the point or the last object in a selection scene, and lets the
 * document's filters judge the hit. A miss or a refused object comes back as RTERROR with the
 * selection errno set.
 */
#include <host/EntitySelect.h>

#include "../EditorState.h"
#include "../cmdstack/SelectionAddFilters.h"
#include "SelectionErrno.h"
#include "SelectionScene.h"

#include <host/Documents.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/HostText.h>
#include <host/InputContext.h>

#include <drawing/DbAdsName.h>

namespace {

int pickOneEntity(const wchar_t* prompt, AdsName entity, double point[3])
{
    if (!entity || !point)
        return RTERROR;
    // Cleared before the prompt, so a call that ends without an object leaves a zero name and not
    // the caller's old one.
    entity[0] = entity[1] = 0;
    point[0] = point[1] = point[2] = 0.0;
    bool lastObject = false;
    const int status = zarn::host::askObjectPick(L"kvedEntSel", prompt ? prompt : ZarnHostText{46245, L"\nSelect object: "}.c_str(), point, lastObject);
    auto& log = zarn::host::editorState().promptLog;
    // Cancel, a keyword and other outcomes go back unchanged, without touching the errno or the
    // log.
    if (status != RTNORM)
        return status;
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!document)
        return RTERROR;
    const zarn::host::SelectionMode mode;
    const zarn::host::SelectionFilter everything;
    zarn::host::SelectionScene scene(*document, mode, everything, false);
    const zarn::host::SelectionMembers hits =
        lastObject ? scene.last() : scene.pick(OdGePoint3d(point[0], point[1], point[2]));
    if (hits.empty()) {
        // A missed pick, as callers that ask again read it.
        zarn::host::setSelectionErrno(kSelErrnoPickFailed);
        // The prompt itself ended with RTNORM; its log entry is changed to agree with what the
        // caller gets.
        if (!log.empty())
            log.back().status = RTERROR;
        return RTERROR;
    }
    // The document's selection filters may take the object out or put another in its place.
    CJwSelectMember kept;
    // The scene is given the point as entered, in user coordinates, while the filter takes it in
    // world coordinates.
    const OdGePoint3d wcsPoint = jwtfUcs2Wcs(document->database()) * OdGePoint3d(point[0], point[1], point[2]);
    if (!zarn::host::filterEntityPick(*document, hits.front(), wcsPoint, kept)) {
        zarn::host::setSelectionErrno(kSelErrnoPickFailed);
        if (!log.empty())
            log.back().status = RTERROR;
        return RTERROR;
    }
    // The filter's choice is returned, which may differ from the object that was hit.
    oddbGetAdsName(entity, kept.id);
    return RTNORM;
}

}  // namespace

// The pick, told to the current document's input-context reactors.
int kvedEntSel(const wchar_t* prompt, AdsName entity, double point[3])
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    // A copy, because keywords points into its string and has to stay valid while the reactors are
    // told.
    const zarn::host::EditorInit init = zarn::host::editorState().pendingInit;
    const wchar_t* keywords = init.keywords.empty() ? nullptr : init.keywords.c_str();
    if (document)
        document->inputPointManager()->notify(
            [&](KvEdInputContextReactor& reactor) { reactor.beginEntsel(prompt, init.flags, keywords); });
    const int status = pickOneEntity(prompt, entity, point);
    if (document) {
        // pickOneEntity refuses a null point, but the reactors still hear the end of the call,
        // then with the origin as the point.
        const OdGePoint3d picked = point ? jwtfUcs2Wcs(document->database()) * OdGePoint3d(point[0], point[1], point[2])
                                         : OdGePoint3d();
        const std::optional<std::wstring>& typed = zarn::host::editorState().lastInput;
        // The typed text is a keyword only with RTKWORD; with any other status it is ordinary
        // input, and the reactors get null.
        const wchar_t* keyword = status == RTKWORD && typed ? typed->c_str() : nullptr;
        const AdsName none = {0, 0};
        document->inputPointManager()->notify([&](KvEdInputContextReactor& reactor) {
            reactor.endEntsel(status, entity ? entity : none, picked, keyword);
        });
    }
    return status;
}
