/*
 * Runs a point drag for a caller that supplies a plain sampler function, and turns the outcome
 * into an ADS result code. SelectionDragJig acquires a point for each sample and passes it to that
 * function; kvedDragGen sets the jig up from the pending prompt flags and keywords, runs it and
 * maps its status. A keyword or other typed text is left in the editor state's lastInput.
 */
#include <host/DragGen.h>
#include <host/Editor.h>
#include <host/Jig.h>
#include <host/SelectionSetPool.h>

#include "../EditorState.h"
#include "../KeywordList.h"

#include <string>

namespace {

// The jig behind kvedDragGen: each sample asks the caller's sampler.
class SelectionDragJig : public KvEdJig {
public:
    explicit SelectionDragJig(KvDragSampler sampler) : m_sampler(sampler) {}

    DragStatus sampler() override
    {
        OdGePoint3d point;
        const DragStatus status = acquirePoint(point);
        if (status != kNormal)
            return status;
        m_point = point;
        // The point is acquired even after a cancel, so Enter, a keyword or the end of the input
        // still returns its own status above.
        if (m_cancelled)
            return kNoChange;
        if (!m_sampler)
            return kNormal;
        const double at[3] = {point.x, point.y, point.z};
        double transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const int answer = m_sampler(at, transform);
        if (answer == RTNORM)
            return kNormal;
        if (answer == RTNONE)
            return kNoChange;
        // The sampler is not asked again, and the drag ends cancelled.
        m_cancelled = true;
        return kNoChange;
    }

    const OdGePoint3d& point() const { return m_point; }
    bool cancelled() const { return m_cancelled; }

private:
    KvDragSampler m_sampler;
    OdGePoint3d m_point;
    bool m_cancelled = false;
};

}  // namespace

int kvedDragGen(const AdsName ss, const wchar_t* prompt, int cursor, KvDragSampler sampler, double point[3])
{
    (void)cursor;
    if (!gRxSSPool()->find(ss) || !point)
        return RTERROR;
    const zarn::host::EditorInit init = zarn::host::editorState().takeInit();
    SelectionDragJig jig(sampler);
    // The prompt is an argument and not the format, so a percent sign in it is shown as it stands.
    jig.setDispPrompt(L"%ls", prompt ? prompt : L"");
    jig.setKeywordList(init.keywords.c_str());
    int controls = 0;
    if (!(init.flags & RSG_NONULL))
        controls |= KvEdJig::kNullResponseAccepted;
    if (init.flags & RSG_OTHER)
        controls |= KvEdJig::kAcceptOtherInputString;
    jig.setUserInputControls(KvEdJig::UserInputControls(controls));
    const KvEdJig::DragStatus status = jig.drag();
    // Tested before the status: once the sampler has cancelled, samples give kNoChange, and the
    // closing pick still makes drag() return kNormal.
    if (jig.cancelled())
        return RTCAN;
    if (status == KvEdJig::kNormal) {
        point[0] = jig.point().x;
        point[1] = jig.point().y;
        point[2] = jig.point().z;
        return RTNORM;
    }
    if (status == KvEdJig::kNull)
        return RTNONE;
    if (status == KvEdJig::kOther || status >= KvEdJig::kKW1) {
        wchar_t typed[2049] = {};
        jig.acquireString(typed, 2049);
        // Free text skips the keyword match and is kept as typed, as is a keyword that finds no
        // global name.
        const std::optional<std::wstring> global =
            status == KvEdJig::kOther ? std::nullopt : zarn::host::KeywordList(init.keywords, prompt ? prompt : L"").match(typed);
        zarn::host::editorState().lastInput = global ? *global : std::wstring(typed);
        return RTKWORD;
    }
    return RTCAN;
}
