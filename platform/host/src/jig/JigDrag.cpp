/*
 * Runs one drag as a loop over input answers. readEvent() turns an answer into an Event, the jig's
 * sampler() examines it through the take methods, and conclude() decides whether to redraw, ask
 * again or end. The take methods pass their verdict, and a point if they read one, to conclude()
 * in m_event, which is why the sampler must run between the two. Event text holds UCS coordinates,
 * while points handed to the jig are WCS. finish() completes the prompt and drag records that
 * run() opened and tells the input reactors.
 */
#include "JigDrag.h"

#include "DragLog.h"

#include "../EditorState.h"
#include "../EditorTexts.h"
#include "../InputParsing.h"
#include "../TextUtil.h"

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/EditorInput.h>
#include <host/InputContext.h>
#include <host/SysVars.h>

#include <host/ui/MainFrame.h>

#include <mfc/Headless.h>
#include <mfc/Keyboard.h>
#include <mfc/WinMessages.h>

#include <drawing/DbEntity.h>
#include <drawing/GiDrawable.h>
#include <drawing/GiWorldDraw.h>
#include <drawing/RxClass.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace zarn::host {

namespace {

using editortext::kCancelled;
using editortext::kPointOrKeyword;
using editortext::kRequiresAngle;
using editortext::kRequiresDistance;
using editortext::kRequiresNonNegative;
using editortext::kRequiresNonzero;
using editortext::kRequiresValue;
constexpr const ZarnHostText& kInvalidDragPoint = editortext::kInvalidPoint;

// Marks a point answer as a pointer move, not a pick.
constexpr wchar_t kPointerMove = L'~';

// The Control key in a drag: "~CTRL" a tap, "~CTRL+..." held meanwhile.
constexpr const wchar_t* kControlTap = L"~CTRL";
constexpr const wchar_t* kControlHeld = L"~CTRL+";
// A reposted mouse move samples again; a jig that reposts from every
// sample gets no more than these in a row.
constexpr int kMaxResamples = 4;

// The window that hears the keys and clicks of a drag: the drawing view.
HWND dragKeyWindow()
{
    CView* view = kvedGetZarnDwgView();
    return view ? view->GetSafeHwnd() : nullptr;
}

// Pumps after posting, so the view has handled the message before the next step of the drag; with
// no view the queue is pumped all the same.
void postToView(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HWND view = dragKeyWindow())
        ::PostMessageW(view, message, wParam, lParam);
    zarnPumpMessages();
}

void pressControl(bool down)
{
    // The key state changes before the message goes out, so a handler that asks for the state of
    // Control finds the two in agreement.
    zarnSetKeyState(VK_CONTROL, down);
    postToView(down ? WM_KEYDOWN : WM_KEYUP, VK_CONTROL, down ? 1 : static_cast<LPARAM>(0xC0000001));
}

bool startsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    const size_t length = std::wcslen(prefix);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::towupper(text[i]) != std::towupper(prefix[i]))
            return false;
    return true;
}

// Keyword numbers the drag status can carry.
constexpr size_t kMaxKeywords = 15;

resbuf readJigVar(const wchar_t* name)
{
    resbuf value{};
    kvedGetVar(name, &value);
    return value;
}

OdGePoint3d lastPoint()
{
    const resbuf last = readJigVar(L"LASTPOINT");
    return {last.resval.rpoint[0], last.resval.rpoint[1], last.resval.rpoint[2]};
}

void rememberLastPoint(const OdGePoint3d& ucsPoint)
{
    resbuf value{};
    value.restype = RT3DPOINT;
    value.resval.rpoint[0] = ucsPoint.x;
    value.resval.rpoint[1] = ucsPoint.y;
    value.resval.rpoint[2] = ucsPoint.z;
    kvedSetVar(L"LASTPOINT", &value);
}

AngleSystem angleSystem()
{
    return {readJigVar(L"ANGBASE").resval.rreal, readJigVar(L"ANGDIR").resval.rint == 1};
}

bool looksLikePoint(const std::wstring& text)
{
    // A default context is enough, since only whether the text parses matters here and the
    // coordinates are dropped.
    Point3 ignored;
    return parsePoint(text, PointInputContext{}, ignored);
}

// The input-context reactors of the current document, if any.
KvEdInputPointManager* inputReactors()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->inputPointManager() : nullptr;
}

// The viewport picture of a preview whose world picture is not complete:
// its shapes go to the world recording (the headless host has one view).
class RecordingViewportDraw : public OdGiViewportDraw {
public:
    explicit RecordingViewportDraw(ZarnRecordingWorldDraw& world) : m_geometry(world) {}

    OdGiViewportGeometry& geometry() const override { return m_geometry; }
    OdGiViewport& viewport() const override { return m_viewport; }
    bool isDragging() const override { return true; }

private:
    class Forward : public OdGiViewportGeometry {
    public:
        explicit Forward(ZarnRecordingWorldDraw& world) : m_world(world.geometry()) {}
        void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* normal, OdIntPtr marker) override
        {
            m_world.polyline(count, points, normal, marker);
        }
        void polygon(OdInt32 count, const OdGePoint3d* points) override { m_world.polygon(count, points); }
        void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
        {
            m_world.circle(center, radius, normal);
        }
        void draw(const OdGiDrawable* drawable) override { m_world.draw(drawable); }
        void drawableShape(const OdGiDrawable* drawable) override { m_world.drawableShape(drawable); }
        void pushModelTransform(const OdGeMatrix3d& xform) override { m_world.pushModelTransform(xform); }
        void popModelTransform() override { m_world.popModelTransform(); }

    private:
        OdGiWorldGeometry& m_world;
    };

    class OneView : public OdGiViewport {
    public:
        void getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& density, bool) const override
        {
            // A fixed density of one pixel per unit, whatever the point, as there is no real view
            // to measure.
            density = OdGePoint2d(1.0, 1.0);
        }
    };

    // geometry() and viewport() are const but hand out non-const references, so both members are
    // mutable.
    mutable Forward m_geometry;
    mutable OneView m_viewport;
};

std::wstring className(const OdRxObject& object)
{
    const OdRxClass* rxClass = object.isA();
    return rxClass ? std::wstring(rxClass->name().c_str()) : std::wstring();
}

}  // namespace

JigDrag::JigDrag(KvEdJig& jig)
    : m_jig(jig)
{
}

int& activeDrags()
{
    static int drags = 0;
    return drags;
}

KvEdJig::DragStatus JigDrag::run()
{
    // Counted by scope, so the count drops on every way out of run(), an exception from the
    // sampler included.
    struct Running {
        Running() { ++activeDrags(); }
        ~Running() { --activeDrags(); }
    } running;
    const std::wstring prompt = m_jig.dispPrompt();
    ZarnDragRecord record;
    record.prompt = prompt;
    dragLog().push_back(record);
    // An index and not a reference, because a nested drag appends to the log and may move its
    // records. The log must not be cleared while a drag runs.
    m_dragRecord = dragLog().size() - 1;

    EditorState& editor = editorState();
    // Drops the text of an earlier prompt, so that it cannot be taken for the answer to this drag.
    editor.lastInput.reset();
    editor.promptLog.push_back({L"KvEdJig::drag", prompt, 0, L"", 0, L""});
    m_logRecord = editor.promptLog.size() - 1;
    if (KvEdInputPointManager* reactors = inputReactors())
        reactors->notify([&](KvEdInputContextReactor& reactor) { reactor.beginDragSequence(prompt.c_str()); });
    zarnCommandLine().writePrompt(prompt);
    // The starting count for viewMouseMoved(), so that moves from before the drag cause no extra
    // sample.
    m_viewMouseMoves = zarnDwgViewMouseMoves();

    for (;;) {
        m_event = readEvent();
        // Keys alone give nothing to sample, unless handling them made someone post a mouse move;
        // then the pointer is sampled where it stands.
        if (m_event.keysOnly) {
            if (!viewMouseMoved())
                continue;
            m_event = pointerStays();
        }
        ++dragLog()[m_dragRecord].samples;
        const DragStatus sampled = m_jig.sampler();
        const std::optional<DragStatus> status = conclude(sampled);
        // Control goes up only after the sample, so the sampler can still see it held during the
        // pick.
        if (m_event.controlHeld)
            pressControl(false);
        if (status)
            return finish(*status);
        // With the limit of 4, one answer leads to at most five samples: its own and four repeats.
        for (int again = 0; again < kMaxResamples && viewMouseMoved(); ++again) {
            m_event = pointerStays();
            ++dragLog()[m_dragRecord].samples;
            // Called for its update and redraw; a repeated sample does not end the drag.
            conclude(m_jig.sampler());
        }
    }
}

// keysOnly tells the two kinds of true apart. "~CTRL+5,5" leaves "5,5" as a pick that readEvent()
// goes on with, while "~CTRL+c" sends the view the control code 'C' & 0x1F = 3 and gives no answer
// to sample.
bool JigDrag::readControlKeys(Event& event)
{
    if (event.text.size() == std::wcslen(kControlTap) && startsWithNoCase(event.text, kControlTap)) {
        pressControl(true);
        pressControl(false);
        event.keysOnly = true;
        return true;
    }
    // A bare "~CTRL+" has nothing to hold the key for, so it falls through as ordinary text.
    if (event.text.size() <= std::wcslen(kControlHeld) || !startsWithNoCase(event.text, kControlHeld))
        return false;
    event.text.erase(0, std::wcslen(kControlHeld));
    pressControl(true);
    if (looksLikePoint(event.text)) {
        // A click with Control held picks the point; the key goes up after.
        postToView(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 0);
        postToView(WM_LBUTTONUP, MK_CONTROL, 0);
        event.pointer = true;
        event.controlHeld = true;
        return true;
    }
    // Characters typed with Control held are shortcuts, no answer.
    for (const wchar_t typed : event.text)
        postToView(WM_CHAR, std::iswalpha(typed) ? (std::towupper(typed) & 0x1F) : typed, 1);
    pressControl(false);
    event.keysOnly = true;
    return true;
}

JigDrag::Event JigDrag::pointerStays() const
{
    Event event;
    event.move = true;
    event.pointer = true;
    // Converted to UCS because readPoint() parses event text as UCS input; LASTPOINT is in UCS
    // already.
    const OdGePoint3d ucs = m_lastPoint ? jwtfWcs2Ucs() * *m_lastPoint : lastPoint();
    wchar_t text[128] = {};
    // Seventeen significant digits are enough for each double to parse back to the same value.
    std::swprintf(text, 128, L"%.17g,%.17g,%.17g", ucs.x, ucs.y, ucs.z);
    event.text = text;
    return event;
}

bool JigDrag::viewMouseMoved()
{
    zarnPumpMessages();
    const unsigned moves = zarnDwgViewMouseMoves();
    // Tested for inequality, so several moves count as one and a counter that wraps still shows a
    // change.
    const bool moved = moves != m_viewMouseMoves;
    m_viewMouseMoves = moves;
    return moved;
}

// m_event still holds the previous event here, as run() assigns the new one on return. So after
// "~3,0" the answer "5,0" counts as given by the pointer, while "5,0" as the first answer counts
// as typed.
JigDrag::Event JigDrag::readEvent()
{
    Event event;
    std::optional<std::wstring> answer = zarnEditorInput().nextAnswer(false);
    if (!answer) {
        // The end of the input acts as a cancel: the sampler sees this event once, then conclude()
        // ends the drag.
        event.cancelled = true;
        zarnCommandLine().writeAnswer(kCancelled.c_str());
        zarnNoteInputRanOutAt(editorState().promptLog[m_logRecord].prompt);
        return event;
    }
    event.text = std::move(*answer);
    // A pick with Control held goes on below to be marked and logged as an answer; bare keys
    // return here and are not.
    if (readControlKeys(event) && event.keysOnly)
        return event;
    // "~x,y" moves the pointer there; a plain point is a pick.
    if (event.text.size() > 1 && event.text[0] == kPointerMove && looksLikePoint(event.text.substr(1))) {
        event.text.erase(0, 1);
        event.move = true;
    }
    // The point that ends a run of moves is where the pointer picked.
    if (looksLikePoint(event.text))
        event.pointer = event.pointer || event.move || m_event.move;
    // Pointer moves are not typed: the command line shows only what ends the drag.
    if (!event.move) {
        zarnCommandLine().writeAnswer(event.text);
        editorState().promptLog[m_logRecord].answer = event.text;
    }
    return event;
}

std::optional<KvEdJig::DragStatus> JigDrag::conclude(DragStatus sampled)
{
    // Ends the drag whatever status the sampler returned.
    if (m_event.cancelled)
        return KvEdJig::kCancel;
    // A refused answer gets its message and a new prompt; a refused move passes in silence, as
    // more moves may follow.
    if (m_event.verdict == Event::Verdict::kRefused) {
        if (!m_event.move) {
            zarnCommandLine().write(m_event.refusal);
            zarnCommandLine().endLine();
            zarnCommandLine().writePrompt(m_jig.dispPrompt());
        }
        return std::nullopt;
    }
    // An acquire call recognised Enter, a keyword or other text. The drag returns the sampler's
    // status, so a sampler has to pass on what acquire gave it.
    if (m_event.verdict == Event::Verdict::kEnded)
        return sampled;

    // kNormal updates the jig before the redraw; kNoChange redraws without an update.
    const bool changed = sampled == KvEdJig::kNormal;
    const bool unchanged = sampled == KvEdJig::kNoChange;
    if (changed) {
        ++dragLog()[m_dragRecord].updates;
        m_jig.update();
    }
    if (changed || unchanged)
        draw();
    // A move that was taken as a value keeps the drag going even if the sampler answers kCancel.
    if (m_event.move)
        return std::nullopt;
    if (changed || unchanged) {
        // The event's point is WCS and LASTPOINT is kept in UCS. An answer from which no point was
        // taken leaves LASTPOINT alone.
        if (m_event.point && !has(KvEdJig::kDontUpdateLastPoint))
            rememberLastPoint(jwtfWcs2Ucs() * *m_event.point);
        // A pick ends the drag with kNormal even on kNoChange, as when it lands where the last
        // move already put the pointer.
        return KvEdJig::kNormal;
    }
    return sampled;
}

void JigDrag::draw()
{
    const OdDbEntity* preview = m_jig.entity();
    if (!preview)
        return;
    ZarnRecordingWorldDraw context;
    if (!preview->worldDraw(&context)) {
        RecordingViewportDraw viewportContext(context);
        preview->viewportDraw(&viewportContext);
    }
    // Looked up after the draw calls: they run the entity's code, and a reference taken earlier
    // would dangle if the log grew meanwhile.
    ZarnDragRecord& record = dragLog()[m_dragRecord];
    ++record.draws;
    record.drawnClasses.push_back(className(*preview));
    record.lastPicture = context.shapes();
}

KvEdJig::DragStatus JigDrag::finish(DragStatus status)
{
    ZarnPromptRecord& logged = editorState().promptLog[m_logRecord];
    // Read at the end, so the log shows the controls and keywords as the sampler last left them.
    logged.flags = m_jig.userInputControls();
    logged.keywords = m_jig.keywordList();
    logged.status = status;
    dragLog()[m_dragRecord].status = status;

    if (KvEdInputPointManager* reactors = inputReactors()) {
        // Reactors are given the origin when the drag ended without a point.
        const OdGePoint3d pick = m_event.point ? *m_event.point : OdGePoint3d::kOrigin;
        reactors->notify([&](KvEdInputContextReactor& reactor) { reactor.endDragSequence(status, pick); });
    }
    return status;
}

bool JigDrag::has(int control) const
{
    return (m_jig.userInputControls() & control) != 0;
}

KeywordList JigDrag::keywords() const
{
    return KeywordList(m_jig.keywordList(), m_jig.dispPrompt());
}

KvEdJig::DragStatus JigDrag::taken()
{
    // Replaces a refusal left by an earlier acquire in the same sample, so a jig can try one kind
    // of value after another and the last verdict counts.
    m_event.verdict = Event::Verdict::kTaken;
    m_event.refusal = nullptr;
    return KvEdJig::kNormal;
}

KvEdJig::DragStatus JigDrag::refuse(const wchar_t* message)
{
    // The verdict is what makes conclude() ask again; the kNoChange returned below only tells the
    // sampler that nothing moved.
    m_event.verdict = Event::Verdict::kRefused;
    m_event.refusal = message;
    return KvEdJig::kNoChange;
}

KvEdJig::DragStatus JigDrag::otherOrRefuse(const wchar_t* message)
{
    if (!has(KvEdJig::kAcceptOtherInputString))
        return refuse(message);
    m_event.verdict = Event::Verdict::kEnded;
    // The text is kept as typed, with no trimming.
    editorState().lastInput = m_event.text;
    return KvEdJig::kOther;
}

// The take methods run this before parsing, so a keyword wins over a value with the same text.
// With keywords "Base Undo", "Undo" matches index 1 and gives kKW1 + 1. A sixteenth keyword has no
// status to carry it, so its text goes on to be read as a value.
std::optional<KvEdJig::DragStatus> JigDrag::takeNonValue()
{
    if (m_event.cancelled) {
        m_event.verdict = Event::Verdict::kEnded;
        return KvEdJig::kCancel;
    }
    if (trim(m_event.text).empty()) {
        if (!has(KvEdJig::kNullResponseAccepted))
            return refuse(kRequiresValue);
        m_event.verdict = Event::Verdict::kEnded;
        return KvEdJig::kNull;
    }
    const std::optional<size_t> index = keywords().matchIndex(m_event.text);
    if (index && *index < kMaxKeywords) {
        m_event.verdict = Event::Verdict::kEnded;
        // kvedGetInput answers the keyword's global name, as after a prompt.
        editorState().lastInput = keywords().match(m_event.text);
        return static_cast<DragStatus>(KvEdJig::kKW1 + static_cast<int>(*index));
    }
    return std::nullopt;
}

const wchar_t* JigDrag::signProblem(double value) const
{
    if (value == 0.0 && has(KvEdJig::kNoZeroResponseAccepted))
        return kRequiresNonzero;
    if (value < 0.0 && has(KvEdJig::kNoNegativeResponseAccepted))
        return kRequiresNonNegative;
    return nullptr;
}

std::optional<OdGePoint3d> JigDrag::readPoint(const OdGePoint3d* base)
{
    const OdGeMatrix3d worldToUcs = jwtfWcs2Ucs();
    const std::optional<OdGePoint3d> ucsBase =
        base ? std::optional<OdGePoint3d>(worldToUcs * *base) : std::nullopt;

    PointInputContext context;
    // Relative input counts from the base point when there is one, else from LASTPOINT.
    const OdGePoint3d relativeTo = ucsBase ? *ucsBase : lastPoint();
    context.lastPoint = {relativeTo.x, relativeTo.y, relativeTo.z};
    context.elevation = readJigVar(L"ELEVATION").resval.rreal;
    if (ucsBase && has(KvEdJig::kUseBasePointElevation))
        context.elevation = ucsBase->z;
    context.angles = angleSystem();

    Point3 typed;
    if (!parsePoint(m_event.text, context, typed))
        return std::nullopt;
    OdGePoint3d point(typed.x, typed.y, typed.z);

    if (m_event.pointer && ucsBase && has(KvEdJig::kGovernedByOrthoMode)
        && readJigVar(L"ORTHOMODE").resval.rint == 1) {
        // Along the UCS axis from the base on which the point lies farthest.
        const OdGeVector3d offset = point - *ucsBase;
        // With the base at the origin and the pointer at (7,-9,0) the offsets are 7, -9 and 0; Y
        // is the largest by size, so the point becomes (0,-9,0).
        const double along[3] = {offset.x, offset.y, has(KvEdJig::kNoZDirectionOrtho) ? 0.0 : offset.z};
        // max_element returns the first of equals, so on a tie X wins over Y and Y over Z.
        const int axis = static_cast<int>(
            std::max_element(along, along + 3, [](double a, double b) { return std::fabs(a) < std::fabs(b); })
            - along);
        point = *ucsBase;
        (axis == 0 ? point.x : axis == 1 ? point.y : point.z) += along[axis];
    }

    const OdGePoint3d world = jwtfUcs2Wcs() * point;
    // Set once and then kept for the whole drag, as the origin for distances and angles acquired
    // without a base.
    if (!m_firstPoint)
        m_firstPoint = world;
    m_lastPoint = world;
    m_event.point = world;
    return world;
}

std::optional<OdGeVector3d> JigDrag::pointerDirection(const OdGePoint3d& base) const
{
    const OdGePoint3d pointer = m_lastPoint ? *m_lastPoint : jwtfUcs2Wcs() * lastPoint();
    const OdGeVector3d toPointer = pointer - base;
    // With the pointer on the base there is no direction, and a zero vector cannot be normalized.
    if (toPointer.isZeroLength())
        return std::nullopt;
    return toPointer.normal();
}

KvEdJig::DragStatus JigDrag::takePoint(OdGePoint3d& point, const OdGePoint3d* base)
{
    if (const std::optional<DragStatus> status = takeNonValue())
        return *status;
    const wchar_t* invalid = keywords().empty() ? kInvalidDragPoint : kPointOrKeyword;
    if (const std::optional<OdGePoint3d> picked = readPoint(base)) {
        point = *picked;
        return taken();
    }
    double distance = 0.0;
    if (base && parseDistance(m_event.text, distance)) {
        // Direct distance entry: the typed distance towards the pointer.
        const std::optional<OdGeVector3d> direction = pointerDirection(*base);
        if (!direction)
            return refuse(invalid);
        // With base (1,0,0), the pointer last at (1,8,0) and a typed 5, the direction is (0,1,0)
        // and the point (1,5,0).
        point = *base + *direction * distance;
        // Noted as the event's point so that LASTPOINT and the reactors receive it; m_lastPoint
        // stays at the pointer.
        m_event.point = point;
        return taken();
    }
    return otherOrRefuse(invalid);
}

KvEdJig::DragStatus JigDrag::takeDistance(double& distance, const OdGePoint3d* base, OdGePoint3d* point,
                                          bool* picked)
{
    if (const std::optional<DragStatus> status = takeNonValue())
        return *status;
    if (const std::optional<OdGePoint3d> pointer = readPoint(base)) {
        // readPoint() has set m_firstPoint whenever it returns a point, so the dereference holds.
        // Without a base, the first point of a drag measures 0 from itself.
        const double measured = pointer->distanceTo(base ? *base : *m_firstPoint);
        if (measured == 0.0 && has(KvEdJig::kNoZeroResponseAccepted))
            return refuse(kRequiresNonzero);
        // Written after the zero check, so a refusal leaves the caller's distance unchanged.
        distance = measured;
        if (point)
            *point = *pointer;
        // Also true for typed coordinates: it tells that a point, not a number, gave the distance.
        if (picked)
            *picked = true;
        return taken();
    }
    double typed = 0.0;
    if (!parseDistance(m_event.text, typed))
        return otherOrRefuse(kRequiresDistance);
    if (const wchar_t* problem = signProblem(typed))
        return refuse(problem);
    distance = typed;
    if (point) {
        // Where the typed distance puts the pointer: along its direction from
        // the base, or along the UCS X axis before it moved.
        const OdGePoint3d from = base ? *base : OdGePoint3d::kOrigin;
        const std::optional<OdGeVector3d> direction = pointerDirection(from);
        *point = from + (direction ? *direction : (jwtfUcs2Wcs() * OdGeVector3d::kXAxis).normal()) * typed;
    }
    if (picked)
        *picked = false;
    return taken();
}

KvEdJig::DragStatus JigDrag::takeAngle(double& angle, const OdGePoint3d* base)
{
    if (const std::optional<DragStatus> status = takeNonValue())
        return *status;
    const AngleSystem angles = angleSystem();
    double measured = 0.0;
    double typed = 0.0;
    // Text is tried as an angle before it is tried as a point, the reverse of the order in
    // takeDistance().
    if (parseUserAngle(m_event.text, typed)) {
        measured = normalizedAngle(absoluteAngle(typed, angles) - angles.base);
    } else if (const std::optional<OdGePoint3d> pointer = readPoint(base)) {
        const OdGeMatrix3d worldToUcs = jwtfWcs2Ucs();
        // Both ends go to UCS, because the angle is measured in the UCS XY plane.
        const OdGePoint3d from = worldToUcs * (base ? *base : *m_firstPoint);
        const OdGePoint3d to = worldToUcs * *pointer;
        // With ANGBASE at pi/2 and the pointer straight up the Y axis, atan2 gives pi/2 and the
        // result is 0, which kNoZeroResponseAccepted then refuses.
        measured = normalizedAngle(std::atan2(to.y - from.y, to.x - from.x) - angles.base);
    } else {
        return otherOrRefuse(kRequiresAngle);
    }
    if (measured == 0.0 && has(KvEdJig::kNoZeroResponseAccepted))
        return refuse(kRequiresNonzero);
    angle = measured;
    return taken();
}

std::wstring JigDrag::endingText() const
{
    // What is left is a keyword, other text or a typed value that gave no point.
    if (m_event.cancelled || m_event.move || m_event.point)
        return std::wstring();
    return m_event.text;
}

KvEdJig::DragStatus JigDrag::takeString(wchar_t* text, size_t size)
{
    // Classifies the event only if no other acquire call has judged it in this sample; otherwise
    // the earlier verdict stands and just the text is copied.
    if (m_event.verdict == Event::Verdict::kUnread) {
        if (const std::optional<DragStatus> status = takeNonValue())
            return *status;
        taken();
    }
    if (m_event.cancelled)
        return KvEdJig::kCancel;
    if (text && size > 0) {
        // A move carries coordinates, not typed text, so the jig gets an empty string for it.
        const std::wstring typed = m_event.move ? std::wstring() : m_event.text;
        const size_t length = std::min(typed.size(), size - 1);
        std::wmemcpy(text, typed.c_str(), length);
        text[length] = L'\0';
    }
    return KvEdJig::kNormal;
}

}  // namespace zarn::host
