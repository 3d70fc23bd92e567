/*
 * Implements the kvedGet prompts: each takes the bits and keywords left by kvedInitGet, prints its
 * prompt, reads answers until one is settled, and returns an RT status. PromptCall carries one
 * such exchange and its log record, and runValuePrompt is the loop shared by points, numbers,
 * distances and angles, which supply only a function judging an answer. Strings and keywords have
 * loops of their own. Many public functions wrap that work in begin and end notices to the
 * document's reactors. Pending bits, the last keyword and the prompt log are shared through
 * editorState(), so the order of calls matters.
 */
#include <host/Editor.h>

#include "EditorState.h"
#include "EditorTexts.h"
#include "InputParsing.h"
#include "KeywordList.h"
#include "TextUtil.h"
#include "jig/EntityPick.h"
#include "selection/PointPromptNotices.h"
#include "selection/SelectionErrno.h"

#include <host/CommandProcessor.h>
#include <host/SelectionTypes.h>

#include <host/CommandLine.h>
#include <host/EditorInput.h>
#include <host/NumberText.h>
#include <host/System.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/InputContext.h>

#include <drawing/DbEntity.h>

#include <win32/Format.h>

#include <cmath>
#include <functional>
#include <cwchar>
#include <optional>
#include <drawing/GeAngle.h>

using namespace zarn::host;

namespace {

// Sizes assumed by the overloads that are given no buffer size, terminator included: 2048
// characters of text here and 131 of a keyword below. A caller's buffer must be at least this
// large.
constexpr size_t kStringSize = 2049;
constexpr size_t kKeywordSize = 132;

using zarn::host::editortext::kCancelled;
using zarn::host::editortext::kRequiresValue;
using zarn::host::editortext::kRequiresNonzero;
using zarn::host::editortext::kRequiresNonNegative;
using zarn::host::editortext::kRequiresInteger;
using zarn::host::editortext::kRequiresShortInteger;
using zarn::host::editortext::kRequiresReal;
using zarn::host::editortext::kRequiresDistance;
using zarn::host::editortext::kRequiresAngle;
using zarn::host::editortext::kInvalidPoint;
using zarn::host::editortext::kPointOrKeyword;
using zarn::host::editortext::kInvalidKeyword;
using zarn::host::editortext::kSecondPoint;
using zarn::host::editortext::kTextTooLong;
using zarn::host::editortext::kIntegerBetween;

// How one answer fared.
struct Verdict {
    // The kind decides what bit 128 can do: kUnreadable text is then handed to the caller as
    // RTKWORD, while kRefused asks again whatever the bits.
    enum Kind { kAccepted, kUnreadable, kRefused } kind;
    // Only the pointer is kept, so the text must live until refuse() has printed it; a message
    // built inside the accept function would be gone by then.
    const wchar_t* message = nullptr;

    static Verdict accepted() { return {kAccepted, nullptr}; }
    // Not a value of the prompt's kind: other input, where bit 128 allows it.
    static Verdict unreadable(const wchar_t* message) { return {kUnreadable, message}; }
    // A value of the right kind that the input bits forbid.
    static Verdict refused(const wchar_t* message) { return {kRefused, message}; }
};

// One call of a prompt function: takes the pending kvedInitGet, prints the
// prompt, reads and echoes answers, and logs the call.
class PromptCall {
public:
    PromptCall(const wchar_t* function, const wchar_t* prompt)
        : m_prompt(prompt ? prompt : L"")
    {
        EditorState& editor = editorState();
        // The bits and keywords serve this one prompt. Whoever needs them for a notice has to copy
        // them before this point.
        m_init = editor.takeInit();
        m_keywords = KeywordList(m_init.keywords, m_prompt);
        // Forgets the keyword of an earlier prompt, so kvedGetInput() cannot return it after this
        // one.
        editor.lastInput.reset();
        editor.promptLog.push_back({function, m_prompt, m_init.flags, m_init.keywords, RTNONE, L""});
        // An index and not a pointer, because the log may grow and move its records while this
        // call is open. For the same reason the log must not be cleared before the call has
        // finished.
        m_record = editor.promptLog.size() - 1;
        zarnCommandLine().writePrompt(m_prompt);
    }

    bool has(int bit) const { return (m_init.flags & bit) != 0; }
    const KeywordList& keywords() const { return m_keywords; }

    // The next answer, echoed; nothing when the input ran out.
    std::optional<std::wstring> read(bool spacesAllowed)
    {
        // Running out of input is shown as a cancel and noted with its prompt; the callers turn
        // the empty result into RTCAN.
        std::optional<std::wstring> answer = zarnEditorInput().nextAnswer(spacesAllowed);
        if (!answer) {
            zarnCommandLine().writeAnswer(kCancelled.c_str());
            zarnNoteInputRanOutAt(m_prompt);
            return std::nullopt;
        }
        zarnCommandLine().writeAnswer(*answer);
        // Overwritten by each answer, so after refused answers or a second point the record holds
        // the last text read.
        editorState().promptLog[m_record].answer = *answer;
        return answer;
    }

    // Asks again after a message.
    void refuse(const wchar_t* message)
    {
        zarnCommandLine().write(message);
        zarnCommandLine().endLine();
        zarnCommandLine().writePrompt(m_prompt);
    }

    void ask(const wchar_t* prompt) { zarnCommandLine().writePrompt(prompt); }

    // May be called more than once for a prompt: the latest status stands in the log. The distance
    // and angle prompts rely on this when a second point was not given.
    int finish(int status)
    {
        editorState().promptLog[m_record].status = status;
        return status;
    }

    // Keeps the text where kvedGetInput() and PromptNotice::keyword() find it. Other input let
    // through by bit 128 comes this way too, so RTKWORD does not prove that a listed keyword was
    // typed.
    int keyword(const std::wstring& text)
    {
        editorState().lastInput = text;
        return finish(RTKWORD);
    }

private:
    std::wstring m_prompt;
    EditorInit m_init;
    KeywordList m_keywords;
    size_t m_record = 0;
};

// The usual loop of a value prompt: Enter, keywords, the value, other input.
template <class Accept>
int runValuePrompt(PromptCall& call, Accept&& accept, bool objectPick = false)
{
    for (;;) {
        const std::optional<std::wstring> answer = call.read(false);
        if (!answer)
            return call.finish(RTCAN);
        // An answer of blanks alone counts as Enter.
        if (trim(*answer).empty()) {
            if (objectPick) {
                // An object pick tells Enter by ERRNO; where Enter is not
                // allowed it is an error the caller reads.
                setSelectionErrno(kSelErrnoEmptyInput);
                if (call.has(RSG_NONULL))
                    return call.finish(RTERROR);
                return call.finish(RTNONE);
            }
            if (call.has(RSG_NONULL)) {
                call.refuse(kRequiresValue);
                continue;
            }
            return call.finish(RTNONE);
        }
        // Keywords are tried before the value, so text that could be read as both is the keyword.
        if (const std::optional<std::wstring> keyword = call.keywords().match(*answer))
            return call.keyword(*keyword);
        const Verdict verdict = accept(*answer);
        if (verdict.kind == Verdict::kAccepted)
            return call.finish(RTNORM);
        // The answer goes back as typed, without trimming or a change of case.
        if (verdict.kind == Verdict::kUnreadable && call.has(RSG_OTHER))
            return call.keyword(*answer);
        call.refuse(verdict.message);
    }
}

// Checks of bits 2 and 4 on a number.
const wchar_t* signProblem(const PromptCall& call, double value, bool checkNegative = true)
{
    // Bit 2 is tested first and against exactly zero: 0 gives kRequiresNonzero, a tiny value
    // passes, and -5 is stopped only by bit 4.
    if (call.has(RSG_NOZERO) && value == 0.0)
        return kRequiresNonzero;
    if (checkNegative && call.has(RSG_NONEG) && value < 0.0)
        return kRequiresNonNegative;
    return nullptr;
}

Verdict numberVerdict(const wchar_t* problem)
{
    return problem ? Verdict::refused(problem) : Verdict::accepted();
}

// System variables the editor reads while it takes input.
resbuf readVar(const wchar_t* name)
{
    // Zeroed first, since the result of getVar() is not looked at. The variables read this way
    // hold points and numbers, so there is no string to release.
    resbuf value{};
    CJwSystem::instance()->sysVarRegistry().getVar(name, &value);
    return value;
}

// Taken once at the start of a prompt and used for all its answers, a second point included.
PointInputContext pointContext()
{
    PointInputContext context;
    const resbuf last = readVar(L"LASTPOINT");
    context.lastPoint = {last.resval.rpoint[0], last.resval.rpoint[1], last.resval.rpoint[2]};
    context.elevation = readVar(L"ELEVATION").resval.rreal;
    context.angles.base = readVar(L"ANGBASE").resval.rreal;
    context.angles.clockwise = readVar(L"ANGDIR").resval.rint == 1;
    return context;
}

void setLastPoint(const Point3& point)
{
    resbuf value{};
    value.restype = RT3DPOINT;
    value.resval.rpoint[0] = point.x;
    value.resval.rpoint[1] = point.y;
    value.resval.rpoint[2] = point.z;
    CJwSystem::instance()->sysVarRegistry().setVar(L"LASTPOINT", &value);
}

// The caller's array must have room for three numbers, even where only X and Y matter to it.
void store(const Point3& point, double* result)
{
    result[0] = point.x;
    result[1] = point.y;
    result[2] = point.z;
}

Point3 pointOf(const double* coordinates)
{
    return {coordinates[0], coordinates[1], coordinates[2]};
}

// Copies text into a caller's buffer of `size` characters (terminator
// included); false when it does not fit.
bool copyOut(const std::wstring& text, wchar_t* result, size_t size)
{
    // The terminator needs its place: a size of 5 takes "ABCD" but not "ABCDE". When the text does
    // not fit, the buffer is left alone and the callers decide what to do.
    if (text.size() + 1 > size)
        return false;
    std::wmemcpy(result, text.c_str(), text.size() + 1);
    return true;
}

// Asks for the second point of a distance or an angle given by two points.
// RTNORM, RTNONE (Enter) or RTCAN.
int readSecondPoint(PromptCall& call, const PointInputContext& context, Point3& point)
{
    // This exchange stays within the call already open, so it makes no log record of its own.
    // Keywords are not matched here, and an unreadable point repeats only this question and not
    // the first one.
    call.ask(kSecondPoint);
    for (;;) {
        const std::optional<std::wstring> answer = call.read(false);
        if (!answer)
            return RTCAN;
        if (trim(*answer).empty())
            return RTNONE;
        if (parsePoint(*answer, context, point))
            return RTNORM;
        zarnCommandLine().write(kInvalidPoint.c_str());
        call.ask(kSecondPoint);
    }
}

double distanceBetween(const Point3& a, const Point3& b, bool planar)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // From (0, 0, 0) to (3, 4, 12) the distance is 13, or 5 when planar leaves the heights out.
    const double dz = planar ? 0.0 : b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A point prompt; the point becomes LASTPOINT.
int askPoint(const wchar_t* function, const wchar_t* prompt, double* result)
{
    PromptCall call(function, prompt);
    const PointInputContext context = pointContext();
    // The result and LASTPOINT are written only once an answer reads as a point; Enter, a keyword
    // or a cancel leaves both as they were.
    return runValuePrompt(call, [&](const std::wstring& answer) {
        Point3 point;
        // The message mentions keywords only when the prompt offers some.
        if (!parsePoint(answer, context, point))
            return Verdict::unreadable(call.keywords().empty() ? kInvalidPoint : kPointOrKeyword);
        store(point, result);
        setLastPoint(point);
        return Verdict::accepted();
    });
}


enum class AngleKind {
    kFromAngBase,   // from ANGBASE counterclockwise, in [0, 2 pi)
    kFromEast,      // from east counterclockwise, in [0, 2 pi)
    kRaw,           // a typed angle as it stands; a direction in (-pi, pi]
};

// A direction, from east counterclockwise, as the prompt gives it back.
double measuredDirection(double direction, const AngleSystem& angles, AngleKind kind)
{
    // With ANGBASE at 90 degrees, a direction of 270 degrees comes back as 180 for kFromAngBase,
    // 270 for kFromEast and -90 for kRaw, in radians.
    switch (kind) {
    case AngleKind::kFromAngBase:
        return normalizedAngle(direction - angles.base);
    case AngleKind::kFromEast:
        break;
    case AngleKind::kRaw: {
        const double angle = normalizedAngle(direction);
        // Only angles above pi are turned negative, so a direction due west stays at pi.
        return angle > kPi ? angle - 2.0 * kPi : angle;
    }
    }
    return normalizedAngle(direction);
}

// A typed angle as the prompt gives it back; false for text that is none.
bool readAngle(const std::wstring& answer, const AngleSystem& angles, AngleKind kind, double& angle)
{
    // A raw angle skips ANGBASE and ANGDIR altogether; the other kinds first turn the typed angle
    // into a direction from east and then measure that as the kind asks.
    if (kind == AngleKind::kRaw)
        return kvdbAngToF(answer.c_str(), -1, &angle) == RTNORM;   // in AUNITS, nothing applied
    double userAngle = 0.0;
    if (!parseUserAngle(answer, userAngle))
        return false;
    angle = measuredDirection(absoluteAngle(userAngle, angles), angles, kind);
    return true;
}

// An answer can be an angle, or a point that gives a direction: from the base to that point, or,
// without a base, from that point to a second one asked for here.
int getAngleOrOrient(const wchar_t* function, const double* base, const wchar_t* prompt, double* result,
                     AngleKind kind)
{
    if (!result)
        return RTERROR;
    PromptCall call(function, prompt);
    const PointInputContext context = pointContext();
    // Carries the outcome of the second point past runValuePrompt, which knows only verdicts. It
    // stays RTNORM unless that question was cancelled or answered with Enter.
    int status = RTNORM;
    const int outcome = runValuePrompt(call, [&](const std::wstring& answer) {
        double angle = 0.0;
        // The angle is tried first; only text that is none is read as a point.
        if (!readAngle(answer, context.angles, kind, angle)) {
            Point3 first;
            if (!parsePoint(answer, context, first))
                return Verdict::unreadable(kRequiresAngle);
            Point3 second;
            if (base) {
                // With a base the typed point is the far end, so the two change places before the
                // direction is taken.
                second = first;
                first = pointOf(base);
            } else if ((status = readSecondPoint(call, context, second)) != RTNORM) {
                return Verdict::accepted();   // ends the prompt with that status
            }
            // Only X and Y enter the direction; a difference in height has no effect.
            angle = measuredDirection(std::atan2(second.y - first.y, second.x - first.x), context.angles, kind);
        }
        // Tested on the angle as it will be returned, so with kFromAngBase it is the direction
        // along ANGBASE that counts as zero. A refusal starts again from the first question.
        if (call.has(RSG_NOZERO) && angle == 0.0)
            return Verdict::refused(kRequiresNonzero);
        *result = angle;
        return Verdict::accepted();
    });
    // The loop has logged RTNORM for the accepted verdict; finishing again puts the real status,
    // RTNONE or RTCAN, in the record and in the return value.
    return outcome == RTNORM && status != RTNORM ? call.finish(status) : outcome;
}

}  // namespace

namespace zarn::host {

// Asks for a pick that may also be answered with L or LAST. That answer returns RTNORM with
// lastObject set and result unwritten, so the caller must look at lastObject before using the
// point. Enter takes the object-pick branch of runValuePrompt, which sets ERRNO.
int askObjectPick(const wchar_t* function, const wchar_t* prompt, double* result, bool& lastObject)
{
    lastObject = false;
    return notifiedPointPrompt(false, nullptr, prompt, result, [&] {
        PromptCall call(function, prompt);
        const PointInputContext context = pointContext();
        return runValuePrompt(call, [&](const std::wstring& answer) {
            // Reached only when no keyword of the prompt matched, so a keyword given through
            // kvedInitGet that matches "L" comes first.
            const std::wstring word = toUpper(trim(answer));
            if (word == L"L" || word == L"LAST") {
                lastObject = true;
                return Verdict::accepted();
            }
            Point3 point;
            if (!parsePoint(answer, context, point))
                return Verdict::unreadable(call.keywords().empty() ? kInvalidPoint : kPointOrKeyword);
            store(point, result);
            setLastPoint(point);
            return Verdict::accepted();
        }, true);
    });
}

}  // namespace zarn::host

namespace {

// Tells the current document's input-context reactors that a prompt
// begins and ends (host/InputContext.h); what kvedInitGet gave the prompt
// is read before the prompt takes it.
struct PromptNotice {
    // Build this before the prompt function runs. The document is also remembered here, so the
    // begin and end notices go to the same one.
    PromptNotice() : init(editorState().pendingInit)
    {
        KvApDocumentManager* manager = kvDocManagerPtr();
        document = manager ? manager->curDocument() : nullptr;
    }

    void tell(const std::function<void(KvEdInputContextReactor&)>& call) const
    {
        if (document)
            document->inputPointManager()->notify(call);
    }
    // Points into this object's own copy, so the text is good for as long as the notice lives,
    // even after the prompt has taken the pending bits.
    const wchar_t* keywords() const { return init.keywords.empty() ? nullptr : init.keywords.c_str(); }
    // The keyword typed, for a prompt that answered RTKWORD.
    const wchar_t* keyword(int status) const
    {
        // Points into the shared last input, which the next prompt clears; a reactor that wants to
        // keep the text has to copy it.
        const std::optional<std::wstring>& typed = editorState().lastInput;
        return status == RTKWORD && typed ? typed->c_str() : nullptr;
    }
    // Base points arrive in user coordinates and reactors are given world ones. For a null base
    // this yields a default point, which the callers replace with a null pointer.
    OdGePoint3d world(const double* ucs) const
    {
        return ucs && document ? jwtfUcs2Wcs(document->database()) * OdGePoint3d(ucs[0], ucs[1], ucs[2]) : OdGePoint3d();
    }

    EditorInit init;
    KvApDocument* document = nullptr;
};

}  // namespace

// Replaces whatever was pending, so of two calls in a row only the second reaches the prompt. Null
// keywords mean none.
int kvedInitGet(int flags, const wchar_t* keywords)
{
    editorState().pendingInit = EditorInit{flags, keywords ? keywords : L""};
    return RTNORM;
}

// Keywords and other-input bits play no part: whatever is typed is the string. A nonzero cronly
// lets it contain spaces.
static int askString(int cronly, const wchar_t* prompt, wchar_t* result, size_t size)
{
    if (!result || size == 0)
        return RTERROR;
    PromptCall call(L"kvedGetString", prompt);
    for (;;) {
        const std::optional<std::wstring> answer = call.read(cronly != 0);
        if (!answer)
            return call.finish(RTCAN);
        // The answer is not trimmed here, unlike in the value prompts, so blanks count as text and
        // only an empty answer is refused.
        if (answer->empty() && call.has(RSG_NONULL)) {
            call.refuse(kRequiresValue);
            continue;
        }
        if (copyOut(*answer, result, size))
            return call.finish(RTNORM);
        // Text that is too long is asked for again and not cut; the limit shown leaves out the
        // terminator.
        call.refuse(zarnFormat(kTextTooLong, static_cast<int>(size - 1)).c_str());
    }
}

int kvedGetString(int cronly, const wchar_t* prompt, wchar_t* result)
{
    return kvedGetString(cronly, prompt, result, kStringSize);
}

// Runs the same loop as askString under its own name in the log, and sends no notices to reactors.
// The size is signed here, so zero and negative sizes are turned away before the cast to size_t.
int kvedGetFullString(int cronly, const wchar_t* prompt, wchar_t* result, int size)
{
    if (!result || size <= 0)
        return RTERROR;
    PromptCall call(L"kvedGetFullString", prompt);
    for (;;) {
        const std::optional<std::wstring> answer = call.read(cronly != 0);
        if (!answer)
            return call.finish(RTCAN);
        if (answer->empty() && call.has(RSG_NONULL)) {
            call.refuse(kRequiresValue);
            continue;
        }
        if (copyOut(*answer, result, static_cast<size_t>(size)))
            return call.finish(RTNORM);
        call.refuse(zarnFormat(kTextTooLong, size - 1).c_str());
    }
}

// The keyword goes into the caller's buffer with RTNORM, and not through RTKWORD and the last
// input as in the value prompts.
static int askKword(const wchar_t* prompt, wchar_t* result, size_t size)
{
    if (!result || size == 0)
        return RTERROR;
    PromptCall call(L"kvedGetKword", prompt);
    for (;;) {
        const std::optional<std::wstring> answer = call.read(false);
        if (!answer)
            return call.finish(RTCAN);
        if (trim(*answer).empty()) {
            if (call.has(RSG_NONULL)) {
                call.refuse(kRequiresValue);
                continue;
            }
            return call.finish(RTNONE);
        }
        std::optional<std::wstring> keyword = call.keywords().match(*answer);
        // With bit 128 unmatched text is returned as typed; without it the question is repeated.
        if (!keyword && call.has(RSG_OTHER))
            keyword = *answer;
        if (!keyword) {
            call.refuse(kInvalidKeyword);
            continue;
        }
        if (!copyOut(*keyword, result, size)) {
            call.refuse(zarnFormat(kTextTooLong, static_cast<int>(size - 1)).c_str());
            continue;
        }
        return call.finish(RTNORM);
    }
}

int kvedGetKword(const wchar_t* prompt, wchar_t* result)
{
    return kvedGetKword(prompt, result, kKeywordSize);
}

// Gives the text behind the latest RTKWORD. It is not used up by reading and stays until another
// prompt starts; when there is none, or it does not fit, the buffer is emptied and RTERROR
// returned.
int kvedGetInput(wchar_t* result, size_t size)
{
    if (!result || size == 0)
        return RTERROR;
    const std::optional<std::wstring>& input = editorState().lastInput;
    if (!input || !copyOut(*input, result, size)) {
        result[0] = L'\0';
        return RTERROR;
    }
    return RTNORM;
}

int kvedGetInput(wchar_t* result)
{
    return kvedGetInput(result, kKeywordSize);
}

int kvedGetPoint(const double* base, const wchar_t* prompt, double* result)
{
    if (!result)
        return RTERROR;
    return notifiedPointPrompt(false, base, prompt, result, [&] { return askPoint(L"kvedGetPoint", prompt, result); });
}

// Unlike kvedGetPoint a corner must have a base, and the true passed on tells notifiedPointPrompt
// that a corner is asked for.
int kvedGetCorner(const double* base, const wchar_t* prompt, double* result)
{
    if (!base || !result)
        return RTERROR;
    return notifiedPointPrompt(true, base, prompt, result, [&] { return askPoint(L"kvedGetCorner", prompt, result); });
}

int kvedGetPointEx(int mode, const double* base, const wchar_t* prompt, double* point, int* flags,
                   OdDbObjectId* id, OdDbEntity** entity)
{
    if (!point)
        return RTERROR;
    // The optional outputs are cleared before anything is asked, so after a cancel or a failed
    // pick the caller finds them empty and not with old values.
    if (flags)
        *flags = 0;
    if (id)
        *id = OdDbObjectId();
    if (entity)
        *entity = nullptr;
    constexpr int kObjectSnapPick = 2;
    const int status = notifiedPointPrompt(false, base, prompt, point,
                                           [&] { return askPoint(L"kvedGetPointEx", prompt, point); });
    // In the other modes the call ends here as a plain point prompt, with flags, id and entity
    // still empty.
    if (status != RTNORM || mode != kObjectSnapPick)
        return status;

    OdDbObjectId picked;
    OdDbEntity* copy = nullptr;
    if (!pickEntityCopy(OdGePoint3d(point[0], point[1], point[2]), picked, copy)) {
        // The point prompt has already logged RTNORM in the newest record; it is corrected to
        // match what is returned. The point itself has been stored by then and LASTPOINT moved.
        editorState().promptLog.back().status = RTREJ;
        return RTREJ;
    }
    if (flags)
        *flags = 1;
    if (id)
        *id = picked;
    // The copy passes to the caller, who has to delete it; when nobody asked for it, it is deleted
    // here.
    if (entity)
        *entity = copy;
    else
        delete copy;
    return RTNORM;
}

static int askReal(const wchar_t* prompt, double* result)
{
    if (!result)
        return RTERROR;
    PromptCall call(L"kvedGetReal", prompt);
    return runValuePrompt(call, [&](const std::wstring& answer) {
        double value = 0.0;
        if (!parseReal(answer, value))
            return Verdict::unreadable(kRequiresReal);
        if (const wchar_t* problem = signProblem(call, value))
            return Verdict::refused(problem);
        *result = value;
        return Verdict::accepted();
    });
}

static int askInt(const wchar_t* prompt, int* result)
{
    if (!result)
        return RTERROR;
    PromptCall call(L"kvedGetInt", prompt);
    return runValuePrompt(call, [&](const std::wstring& answer) {
        // Wider than the result, so a number too large for an int still meets the range test
        // before the cast.
        long long value = 0;
        if (!parseInteger(answer, value))
            return Verdict::unreadable(kRequiresInteger);
        // The limits are those of a 16-bit integer: 32767 passes and 32768 is refused. As a
        // refusal and not an unreadable answer, it is asked again even with bit 128.
        if (value < -32768 || value > 32767)
            return Verdict::refused(kRequiresShortInteger);
        if (const wchar_t* problem = signProblem(call, static_cast<double>(value)))
            return Verdict::refused(problem);
        *result = static_cast<int>(value);
        return Verdict::accepted();
    });
}

// Both ends belong to the range, so with 1 and 5 the answers 1 and 5 are accepted and 6 is not.
// The bits against zero and negative numbers are not consulted; the range alone decides.
int kvedGetIntInRange(const wchar_t* prompt, int low, int high, int* result)
{
    if (!result || low > high)
        return RTERROR;
    // Made before the loop because the verdicts hold only a pointer to its text.
    const std::wstring outOfRange = zarnFormat(kIntegerBetween, low, high);
    PromptCall call(L"kvedGetIntInRange", prompt);
    return runValuePrompt(call, [&](const std::wstring& answer) {
        long long value = 0;
        if (!parseInteger(answer, value))
            return Verdict::unreadable(kRequiresInteger);
        // With bit 128 the caller judges a number outside the range itself.
        if (value < low || value > high)
            return call.has(RSG_OTHER) ? Verdict::unreadable(outOfRange.c_str()) : Verdict::refused(outOfRange.c_str());
        *result = static_cast<int>(value);
        return Verdict::accepted();
    });
}

// Takes a typed distance or measures one between two points, with the base as the first point when
// there is one. As with angles, a second point that was not given ends the prompt through status.
static int askDist(const double* base, const wchar_t* prompt, double* result)
{
    if (!result)
        return RTERROR;
    PromptCall call(L"kvedGetDist", prompt);
    const PointInputContext context = pointContext();
    int status = RTNORM;
    const int outcome = runValuePrompt(call, [&](const std::wstring& answer) {
        double distance = 0.0;
        Point3 first;
        // A plain number is therefore a distance and is not tried as a point.
        if (parseDistance(answer, distance)) {
            if (const wchar_t* problem = signProblem(call, distance))
                return numberVerdict(problem);
        } else if (parsePoint(answer, context, first)) {
            Point3 second;
            if (base) {
                second = first;
                first = pointOf(base);
            } else if ((status = readSecondPoint(call, context, second)) != RTNORM) {
                return Verdict::accepted();   // ends the prompt with that status
            }
            distance = distanceBetween(first, second, call.has(RSG_2D));
            // A measured distance cannot be negative, so only zero is checked: two equal points
            // are refused under bit 2.
            if (const wchar_t* problem = signProblem(call, distance, false))
                return numberVerdict(problem);
        } else {
            return Verdict::unreadable(kRequiresDistance);
        }
        *result = distance;
        return Verdict::accepted();
    });
    // Replaces the RTNORM logged for the accepted verdict with the second point's RTNONE or RTCAN.
    return outcome == RTNORM && status != RTNORM ? call.finish(status) : outcome;
}

int kvedGetAngle(const double* base, const wchar_t* prompt, double* result)
{
    // Has to come before getAngleOrOrient, whose PromptCall takes the pending bits that the begin
    // notice reports.
    const PromptNotice notice;
    const OdGePoint3d from = notice.world(base);
    notice.tell([&](KvEdInputContextReactor& r) {
        r.beginGetAngle(base ? &from : nullptr, prompt, notice.init.flags, notice.keywords());
    });
    const int status = getAngleOrOrient(L"kvedGetAngle", base, prompt, result, AngleKind::kFromAngBase);
    notice.tell([&](KvEdInputContextReactor& r) {
        // The value is reported only for RTNORM, because in other cases the result may never have
        // been written; this also covers a null result, which ends in RTERROR.
        r.endGetAngle(status, status == RTNORM && result ? *result : 0.0, notice.keyword(status));
    });
    return status;
}

// Differs from kvedGetAngle in where the result is measured from. With ANGBASE at 90 degrees and
// angles counterclockwise, a typed 30 gives 30 degrees there and 120 here, both in radians.
int kvedGetOrient(const double* base, const wchar_t* prompt, double* result)
{
    const PromptNotice notice;
    const OdGePoint3d from = notice.world(base);
    notice.tell([&](KvEdInputContextReactor& r) {
        r.beginGetOrientation(base ? &from : nullptr, prompt, notice.init.flags, notice.keywords());
    });
    const int status = getAngleOrOrient(L"kvedGetOrient", base, prompt, result, AngleKind::kFromEast);
    notice.tell([&](KvEdInputContextReactor& r) {
        r.endGetOrientation(status, status == RTNORM && result ? *result : 0.0, notice.keyword(status));
    });
    return status;
}

int kvedGetString(int cronly, const wchar_t* prompt, wchar_t* result, size_t size)
{
    const PromptNotice notice;
    notice.tell([&](KvEdInputContextReactor& r) { r.beginGetString(prompt, cronly); });
    const int status = askString(cronly, prompt, result, size);
    // The buffer is passed on only after RTNORM; otherwise it may hold nothing that was written by
    // this prompt.
    notice.tell([&](KvEdInputContextReactor& r) { r.endGetString(status, status == RTNORM ? result : nullptr); });
    return status;
}

int kvedGetKword(const wchar_t* prompt, wchar_t* result, size_t size)
{
    const PromptNotice notice;
    notice.tell([&](KvEdInputContextReactor& r) { r.beginGetKeyword(prompt, notice.init.flags, notice.keywords()); });
    const int status = askKword(prompt, result, size);
    // The chosen keyword reaches reactors through the result, since askKword does not set the last
    // input that PromptNotice::keyword() reads.
    notice.tell([&](KvEdInputContextReactor& r) { r.endGetKeyword(status, status == RTNORM ? result : nullptr); });
    return status;
}

int kvedGetReal(const wchar_t* prompt, double* result)
{
    const PromptNotice notice;
    notice.tell([&](KvEdInputContextReactor& r) { r.beginGetReal(prompt, notice.init.flags, notice.keywords()); });
    const int status = askReal(prompt, result);
    notice.tell([&](KvEdInputContextReactor& r) {
        r.endGetReal(status, status == RTNORM && result ? *result : 0.0, notice.keyword(status));
    });
    return status;
}

int kvedGetInt(const wchar_t* prompt, int* result)
{
    const PromptNotice notice;
    notice.tell([&](KvEdInputContextReactor& r) { r.beginGetInteger(prompt, notice.init.flags, notice.keywords()); });
    const int status = askInt(prompt, result);
    notice.tell([&](KvEdInputContextReactor& r) {
        r.endGetInteger(status, status == RTNORM && result ? *result : 0, notice.keyword(status));
    });
    return status;
}

int kvedGetDist(const double* base, const wchar_t* prompt, double* result)
{
    const PromptNotice notice;
    // A local of this function, so the pointer given to the reactors is valid only during the
    // begin notice.
    const OdGePoint3d from = notice.world(base);
    notice.tell([&](KvEdInputContextReactor& r) {
        r.beginGetDistance(base ? &from : nullptr, prompt, notice.init.flags, notice.keywords());
    });
    const int status = askDist(base, prompt, result);
    notice.tell([&](KvEdInputContextReactor& r) {
        r.endGetDistance(status, status == RTNORM && result ? *result : 0.0, notice.keyword(status));
    });
    return status;
}

// Goes straight to the shared angle prompt, so reactors hear nothing of it. A typed angle is
// returned as kvdbAngToF reads it, and a direction from points lies in (-pi, pi].
int kvedGetRawAngle(const double* base, const wchar_t* prompt, double* result)
{
    return getAngleOrOrient(L"kvedGetRawAngle", base, prompt, result, AngleKind::kRaw);
}

int kvedGetFunCode()
{
    return RTERROR;
}

// This is the live log and not a copy: later prompts add to it and zarnClearPromptLog() empties
// it, so references to single records should not be kept.
const std::vector<ZarnPromptRecord>& zarnPromptLog()
{
    return editorState().promptLog;
}

void zarnClearPromptLog()
{
    editorState().promptLog.clear();
}

namespace {

bool g_keepRecords = true;

}  // namespace

void zarnSetKeepRecords(bool keep)
{
    // The flag and the command line's transcript setting are changed together, so
    // zarnKeepsRecords() reports the choice last made for both.
    g_keepRecords = keep;
    zarnCommandLine().setKeepTranscript(keep);
}

bool zarnKeepsRecords()
{
    return g_keepRecords;
}
