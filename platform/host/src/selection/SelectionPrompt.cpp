/*
 * Asks for the answers of an interactive selection and keeps the prompt log and input reactors
 * informed. ask writes one prompt and fetches its answer; askPoint repeats it until it gets a
 * point, a blank answer or a cancel, with beginPoint and endPoint as one matched pair around the
 * loop. Points are parsed and returned in UCS coordinates and converted to world only for the
 * pointer and the reactors.
 */
#include "SelectionPrompt.h"

#include "../EditorState.h"
#include "../EditorTexts.h"
#include "PointPromptNotices.h"
#include "../InputParsing.h"
#include "../TextUtil.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/EditorInput.h>
#include <host/InputContext.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

namespace zarn::host {

namespace {

using editortext::kInvalidPoint;

resbuf readVariable(const wchar_t* name)
{
    // Starts zeroed and ignores the status, so a variable that kvedGetVar leaves unfilled reads as
    // zero.
    resbuf value{};
    kvedGetVar(name, &value);
    return value;
}

// Built anew for each parse, so an answer is read with the LASTPOINT, elevation and angle settings
// of that moment.
PointInputContext selectionPointContext()
{
    PointInputContext context;
    const resbuf last = readVariable(L"LASTPOINT");
    context.lastPoint = {last.resval.rpoint[0], last.resval.rpoint[1], last.resval.rpoint[2]};
    context.elevation = readVariable(L"ELEVATION").resval.rreal;
    context.angles.base = readVariable(L"ANGBASE").resval.rreal;
    context.angles.clockwise = readVariable(L"ANGDIR").resval.rint == 1;
    return context;
}

}  // namespace

std::optional<std::wstring> SelectionPrompt::ask(const std::wstring& prompt)
{
    EditorState& editor = editorState();
    // Logged as RTNONE before the answer is fetched, then updated through back(). The pointer
    // handler runs in between and must leave this entry last.
    editor.promptLog.push_back({L"kvedSSGet", prompt, 0, m_keywords, RTNONE, L""});
    zarnCommandLine().writePrompt(prompt);
    std::optional<std::wstring> answer = zarnEditorInput().nextAnswer(false);
    OdGePoint3d moved;
    // With a pointer handler set, "~" followed by a point is a pointer move, not an answer: it is
    // reported and the next answer fetched without prompting again. "~" alone or before other text
    // is returned as typed.
    while (answer && m_pointerMoved && answer->size() > 1 && (*answer)[0] == L'~'
           && readPoint(answer->substr(1), moved)) {
        m_pointerMoved(moved);
        answer = zarnEditorInput().nextAnswer(false);
    }
    // Input that has run out is treated as a cancel.
    if (!answer) {
        zarnCommandLine().writeAnswer(editortext::kCancelled.c_str());
        zarnNoteInputRanOutAt(prompt);
        finish(RTCAN);
        return std::nullopt;
    }
    zarnCommandLine().writeAnswer(*answer);
    editor.promptLog.back().answer = *answer;
    editor.promptLog.back().status = trim(*answer).empty() ? RTNONE : RTNORM;
    return answer;
}

// Overwrites the status of the latest log entry, letting a caller record an outcome that ask could
// not know.
void SelectionPrompt::finish(int status)
{
    EditorState& editor = editorState();
    if (!editor.promptLog.empty())
        editor.promptLog.back().status = status;
}

bool SelectionPrompt::readPoint(const std::wstring& answer, OdGePoint3d& point)
{
    Point3 parsed;
    // A failed parse leaves the point unchanged.
    if (!parsePoint(trim(answer), selectionPointContext(), parsed))
        return false;
    point.set(parsed.x, parsed.y, parsed.z);
    return true;
}

SelectionPrompt::PointAnswer SelectionPrompt::askPoint(const std::wstring& prompt, OdGePoint3d& point,
                                                       const OdGePoint3d* firstCorner)
{
    std::wstring shown = prompt;
    // Sent once, outside the loop, so repeated prompts after invalid answers do not open further
    // point requests.
    beginPoint(prompt, firstCorner);
    for (;;) {
        const std::optional<std::wstring> answer = ask(shown);
        if (!answer) {
            endPoint(RTCAN, point, firstCorner);
            return PointAnswer::kCancel;
        }
        if (trim(*answer).empty()) {
            endPoint(RTNONE, point, firstCorner);
            return PointAnswer::kEnter;
        }
        if (readPoint(*answer, point)) {
            endPoint(RTNORM, point, firstCorner);
            return PointAnswer::kPoint;
        }
        // Rebuilt from the original prompt, so the error text does not pile up over several bad
        // answers.
        shown = kInvalidPoint.c_str() + prompt;
    }
}

void SelectionPrompt::beginPoint(const std::wstring& prompt, const OdGePoint3d* firstCorner)
{
    if (!m_reactors)
        return;
    const wchar_t* text = prompt.c_str();
    const wchar_t* keywords = m_keywords.empty() ? nullptr : m_keywords.c_str();
    if (!firstCorner) {
        m_reactors->notify(
            [&](KvEdInputContextReactor& reactor) { reactor.beginGetPoint(nullptr, text, 0, keywords); });
        return;
    }
    // This converted corner is a local whose address the reactors receive, valid only during the
    // notification.
    const OdGePoint3d first = m_ucsToWorld * *firstCorner;
    m_reactors->notify([&](KvEdInputContextReactor& reactor) { reactor.beginGetCorner(&first, text, 0, keywords); });
}

void SelectionPrompt::endPoint(int status, const OdGePoint3d& ucsPoint, const OdGePoint3d* firstCorner,
                               const wchar_t* keyword)
{
    // Without a point, ucsPoint may hold nothing useful, so the pointer stays put and reactors get
    // the origin.
    if (status == RTNORM)
        movePointerTo(m_ucsToWorld * ucsPoint);
    if (!m_reactors)
        return;
    const OdGePoint3d world = status == RTNORM ? m_ucsToWorld * ucsPoint : OdGePoint3d::kOrigin;
    // Must be given the same firstCorner as beginPoint, or a corner request would be closed as a
    // plain point request.
    if (firstCorner)
        m_reactors->notify([&](KvEdInputContextReactor& reactor) { reactor.endGetCorner(status, world, keyword); });
    else
        m_reactors->notify([&](KvEdInputContextReactor& reactor) { reactor.endGetPoint(status, world, keyword); });
}

}  // namespace zarn::host
