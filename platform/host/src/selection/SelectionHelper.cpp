/*
 * Runs selection requests from the call down to the stored result. The kvedSSGet functions find
 * the document's CJwSSGet, whose ssget parses the mode and filter, tells the input reactors that a
 * selection begins, lets a SelectionRun gather members through a SelectionScene or an interactive
 * prompt loop, and tells the reactors that it ended. Only a successful run creates a set in the
 * pool and replaces the previous set. Failures come back as status codes, with ERRNO reset at the
 * start of ssget and set where a cause is known.
 */
#include <host/SelectionHelper.h>

#include "InteractiveSelection.h"
#include "SelectionErrno.h"
#include "SelectionFilter.h"
#include "SelectionMode.h"
#include "SelectionPrompt.h"
#include "SelectionScene.h"

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/EditorReactor.h>
#include <host/HostText.h>
#include <host/InputContext.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/System.h>

#include <drawing/DbDatabase.h>

#include <win32/Format.h>

#include <cwchar>

using namespace zarn::host;

namespace {

constexpr ZarnHostText kSelectObjects = {46220, L"\nSelect objects: "};
constexpr ZarnHostText kRemoveObjects = {46221, L"\nRemove objects: "};

// A prompt given with ":$", shown on a line of its own.
std::wstring ownPrompt(const wchar_t* given, const wchar_t* fallback)
{
    // Either prompt of the pair may be null and then falls back on its own to the host's text.
    if (!given)
        return fallback;
    return given[0] == L'\n' ? given : L'\n' + std::wstring(given);
}

bool readPoint(const void* given, OdGePoint3d& point)
{
    if (!given)
        return false;
    // The untyped argument must point to at least three doubles. Null returns false and leaves the
    // point as it was.
    const double* coordinates = static_cast<const double*>(given);
    point.set(coordinates[0], coordinates[1], coordinates[2]);
    return true;
}

// Collects points from a result-buffer list, giving two-dimensional ones a z of 0. A null list
// succeeds with no points, so callers must check the count as well; an item of another type fails
// the whole list.
bool readPointList(const void* given, std::vector<OdGePoint3d>& points)
{
    for (const resbuf* item = static_cast<const resbuf*>(given); item; item = item->rbnext) {
        if (item->restype == RT3DPOINT)
            points.emplace_back(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
        else if (item->restype == RTPOINT)
            points.emplace_back(item->resval.rpoint[0], item->resval.rpoint[1], 0.0);
        else
            return false;
    }
    return true;
}

bool pickFirstAllowed()
{
    resbuf value{};
    return kvedGetVar(L"PICKFIRST", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint != 0;
}

// Reports a request that cannot be run: prints the problem on a line of its own, sets ERRNO to the
// invalid-mode value and returns RTERROR, so that a caller can return the result directly.
int refuse(const std::wstring& problem)
{
    kvutPrintf(L"\n%s", problem.c_str());
    setSelectionErrno(kSelErrnoInvalidMode);
    return RTERROR;
}

// Runs one selection into `result`; the status as kvedSSGet gives it.
class SelectionRun {
public:
    // Keeps references to the helper and mode, so both must outlive the run. Nested picking needs
    // both the mode's flag and the helper's agreement.
    SelectionRun(CJwSSGet& helper, const SelectionMode& mode, const SelectionFilter& filter)
        : m_helper(helper)
        , m_mode(mode)
        , m_scene(*helper.document(), mode, filter, mode.nested && helper.isNestedSelect())
    {
    }

    // The faces and edges an interactive selection picked, in pick order.
    const OdDbFullSubentPathArray& subentityPaths() const { return m_subentityPaths; }

    // Gathers members by the mode's method and adds them to the result only after the switch, so
    // the refusals and early failures above leave it untouched. What pt1 and pt2 point to depends
    // on the method: corners, a point list, a pair of prompts or keyword text. The casts cannot
    // check this, so mode and arguments must agree.
    int run(const void* pt1, const void* pt2, CJwSelectSet& result)
    {
        SelectionMembers found;
        OdGePoint3d first;
        OdGePoint3d second;
        std::vector<OdGePoint3d> points;
        switch (m_mode.method) {
        case SelectionMethod::kInteractive:
            // Without own prompts, a non-null pt1 is the pick point and nobody is asked. With ":$"
            // the same argument holds prompt pointers and must not be read as coordinates.
            if (!m_mode.ownPrompts && readPoint(pt1, first)) {
                found = m_scene.pick(first);
                if (found.empty()) {
                    setSelectionErrno(kSelErrnoPickFailed);
                    return RTERROR;
                }
                break;
            }
            m_helper.setPickFirstUsed(true);
            return interactive(pt1, pt2, result);
        case SelectionMethod::kImplied:
            // Marked as used even when PICKFIRST is off; the run then finds nothing and ends in
            // RTERROR.
            m_helper.setPickFirstUsed(true);
            if (pickFirstAllowed())
                found = m_scene.membersOf(m_helper.pickFirst());
            break;
        case SelectionMethod::kPrevious:
            found = m_scene.membersOf(m_helper.previous());
            break;
        case SelectionMethod::kLast:
            found = m_scene.last();
            break;
        case SelectionMethod::kAll:
            found = m_scene.all();
            break;
        case SelectionMethod::kFilterOnly:
            found = m_scene.everything();
            break;
        case SelectionMethod::kWindow:
        case SelectionMethod::kCrossing:
        case SelectionMethod::kBox: {
            if (!readPoint(pt1, first) || !readPoint(pt2, second))
                return refuse(ZarnHostText{46222, L"A window needs two corners."}.c_str());
            bool crossing = m_mode.method == SelectionMethod::kCrossing;
            // A box follows the direction of its corners: left to right acts as a window, right to
            // left as a crossing.
            if (m_mode.method == SelectionMethod::kBox)
                crossing = !m_scene.isLeftToRight(first, second);
            found = m_scene.window(first, second, crossing);
            break;
        }
        case SelectionMethod::kWindowPolygon:
        case SelectionMethod::kCrossingPolygon:
        case SelectionMethod::kFence: {
            const bool fence = m_mode.method == SelectionMethod::kFence;
            // The limit is two points for a fence and three for a polygon. The count also rejects
            // a null pt1, which readPointList accepts as an empty list.
            if (!readPointList(pt1, points) || points.size() < (fence ? 2u : 3u))
                return refuse((fence ? ZarnHostText{46223, L"A fence needs a list of two or more points."}
                                     : ZarnHostText{46224, L"A polygon needs a list of three or more points."})
                                  .c_str());
            found = fence ? m_scene.fence(points)
                          : m_scene.polygon(points, m_mode.method == SelectionMethod::kCrossingPolygon);
            break;
        }
        }
        // Finding nothing counts as failure, but ERRNO is not set here, unlike after a missed
        // pick.
        if (found.empty())
            return RTERROR;
        for (const CJwSelectMember& member : found)
            result.add(member, m_mode.duplicatePicks);
        return RTNORM;
    }

private:
    int interactive(const void* pt1, const void* pt2, CJwSelectSet& result)
    {
        InteractiveSetup setup;
        setup.selectPrompt = kSelectObjects.c_str();
        setup.removePrompt = kRemoveObjects.c_str();
        // Under ":$", pt1 is an array of two string pointers: the select prompt first, the remove
        // prompt second.
        if (m_mode.ownPrompts && pt1) {
            const wchar_t* const* prompts = static_cast<const wchar_t* const*>(pt1);
            setup.selectPrompt = ownPrompt(prompts[0], kSelectObjects);
            setup.removePrompt = ownPrompt(prompts[1], kRemoveObjects);
        }
        if (m_mode.keywords && pt2)
            setup.keywords = static_cast<const wchar_t*>(pt2);
        // Hands over a pointer to the helper's previous set, not a copy, so that set must stay in
        // place while the selection runs.
        setup.previous = &m_helper.previous();

        KvApDocument* document = m_helper.document();
        // The prompt gets the UCS-to-world transform because answers are typed in UCS coordinates
        // while reactors are told world points.
        SelectionPrompt prompt(document->inputPointManager(), setup.keywords, jwtfUcs2Wcs(document->database()));
        InteractiveSelection selection(m_scene, m_mode, prompt, setup);
        const int status = selection.run(result);
        if (status == RTERROR)
            setSelectionErrno(kSelErrnoEmptyInput);
        // Faces and edges are kept only for a successful selection; after a cancel or an error
        // subentityPaths stays empty.
        if (status == RTNORM) {
            for (const OdDbFullSubentPath& path : selection.subentities())
                m_subentityPaths.push_back(path);
        }
        return status;
    }

    CJwSSGet& m_helper;
    const SelectionMode& m_mode;
    SelectionScene m_scene;
    OdDbFullSubentPathArray m_subentityPaths;
};

}  // namespace

// Checks everything it can before the reactors hear of the selection: a null ss, a bad mode or a
// bad filter returns without beginSSGet, and after beginSSGet the path leads through endSSGet to
// the single return. The previous set survives a failed run.
int CJwSSGet::ssget(const wchar_t* modeText, const void* pt1, const void* pt2, const resbuf* filterList, AdsName ss,
                    unsigned int controlBits, KvSelectionPreview*, const void*)
{
    if (!ss)
        return RTERROR;
    // Cleared before the first step that can fail, so a caller that ignores the status does not go
    // on with an old set name.
    ss[0] = ss[1] = 0;
    m_lastMode = modeText ? modeText : L"";
    m_lastControlBits = controlBits;
    m_subentityPaths.clear();
    setSelectionErrno(kSelErrnoNone);

    const std::optional<SelectionMode> mode = parseSelectionMode(m_lastMode);
    if (!mode)
        return refuse(zarnFormat(ZarnHostText{46225, L"Invalid selection mode \"%s\"."}, m_lastMode.c_str()));
    SelectionFilter filter;
    std::wstring problem;
    if (!filter.read(filterList, problem))
        return refuse(zarnFormat(ZarnHostText{46226, L"Invalid selection filter: %s."}, problem.c_str()));

    KvEdInputPointManager* reactors = m_document->inputPointManager();
    // Without ":K", pt2 may be a corner, so it must not be passed on as text.
    const wchar_t* keywords = mode->keywords && pt2 ? static_cast<const wchar_t*>(pt2) : nullptr;
    reactors->notify([&](KvEdInputContextReactor& reactor) { reactor.beginSSGet(m_lastMode.c_str(), nullptr, keywords); });

    CJwSelectSet result;
    SelectionRun run(*this, *mode, filter);
    const int status = run.run(pt1, pt2, result);
    if (status == RTNORM) {
        *gRxSSPool()->create(ss) = result;
        m_previous = result;
        m_subentityPaths = run.subentityPaths();
    }
    reactors->notify([&](KvEdInputContextReactor& reactor) { reactor.endSSGet(status, ss); });
    return status;
}

// Makes a set from the pool the one that "P" selects next. An unknown name returns RTERROR and
// keeps the current previous set.
int CJwSSGet::setPrevious(const AdsName ss)
{
    const CJwSelectSet* set = gRxSSPool()->find(ss);
    if (!set)
        return RTERROR;
    m_previous = *set;
    return RTNORM;
}

void CJwSSGet::setPickFirst(const CJwSelectSet& set)
{
    m_pickFirst = set;
    // A new pick-first set starts out unused, whatever happened to the one before. The editor is
    // notified even if the set is empty or the same.
    m_pickFirstUsed = false;
    if (OdEditor* editor = odedEditor())
        editor->firePickfirstModified();
}

void CJwSSGet::clearPickFirst()
{
    // An already empty set returns early, so reactors do not hear of a change that did not happen.
    if (m_pickFirst.length() == 0)
        return;
    m_pickFirst.clear();
    if (OdEditor* editor = odedEditor())
        editor->firePickfirstModified();
}

// Null stands for the current document. The result is null when there is no document manager or no
// current document, so callers must check it.
CJwSSGet* gSSGet(KvApDocument* document)
{
    if (!document) {
        KvApDocumentManager* manager = kvDocManagerPtr();
        document = manager ? manager->curDocument() : nullptr;
    }
    return document ? document->selectionHelper() : nullptr;
}

int kvedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, AdsName ss)
{
    return kvedSSGet(mode, pt1, pt2, filter, ss, nullptr);
}

int kvedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, AdsName ss,
              KvSelectionPreview* preview)
{
    CJwSSGet* helper = gSSGet();
    // With no document there is no helper to clear the name, so it is done here, again only for a
    // non-null ss.
    if (!helper) {
        if (ss)
            ss[0] = ss[1] = 0;
        return RTERROR;
    }
    return helper->ssget(mode, pt1, pt2, filter, ss, 0, preview);
}
