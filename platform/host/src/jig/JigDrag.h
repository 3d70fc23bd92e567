#pragma once
// One run of KvEdJig::drag: reads the answers as input events, calls the
// jig's sampler for each, and answers the jig's acquire calls from the
// event being sampled (rules in host/Jig.h).
#include "../KeywordList.h"

#include <host/Jig.h>

#include <drawing/GePoint3d.h>

#include <optional>
#include <string>

namespace zarn::host {

class JigDrag {
public:
    using DragStatus = KvEdJig::DragStatus;

    explicit JigDrag(KvEdJig& jig);
    JigDrag(const JigDrag&) = delete;
    JigDrag& operator=(const JigDrag&) = delete;

    DragStatus run();

    // The acquire calls on the event being sampled. Bases and points are
    // WCS; point and picked (acquireDistEx) may be null.
    DragStatus takePoint(OdGePoint3d& point, const OdGePoint3d* base);
    DragStatus takeDistance(double& distance, const OdGePoint3d* base, OdGePoint3d* point, bool* picked);
    DragStatus takeAngle(double& angle, const OdGePoint3d* base);
    DragStatus takeString(wchar_t* text, size_t size);
    // The event being sampled was taken as a point that was typed, not
    // given by the pointer.
    bool pointTyped() const { return m_event.point && !m_event.pointer; }
    // Once run has returned: the text of the answer that ended the drag,
    // empty for a point taken as one.
    std::wstring endingText() const;

private:
    // One answer of the input.
    struct Event {
        std::wstring text;
        bool cancelled = false;   // the input ran out
        bool move = false;        // a pointer move ("~x,y"), no pick
        bool pointer = false;     // a move or the pick after moves, not typed
        bool keysOnly = false;    // keys the view heard ("~CTRL"); nothing to sample
        bool controlHeld = false; // a pick with Control held ("~CTRL+x,y"), let go after it

        enum class Verdict { kUnread, kTaken, kRefused, kEnded } verdict = Verdict::kUnread;
        const wchar_t* refusal = nullptr;
        std::optional<OdGePoint3d> point;   // the WCS point an acquire took from it
    };

    Event readEvent();
    // "~CTRL" taps Control; "~CTRL+" holds it while the rest of the answer
    // is a pick or typed characters. False for another answer.
    bool readControlKeys(Event& event);
    // A move of the pointer to where it is.
    Event pointerStays() const;
    // Whether someone (a jig's message filter) posted the view a mouse move
    // since the last look, after the view's messages were delivered.
    bool viewMouseMoved();
    // The drag's answer to a sampled event; nothing when the drag goes on.
    std::optional<DragStatus> conclude(DragStatus sampled);
    void draw();
    DragStatus finish(DragStatus status);

    // Enter, a keyword or the end of the input: the status they give (or
    // the refusal of Enter); nothing for an answer that may be a value.
    std::optional<DragStatus> takeNonValue();
    DragStatus taken();
    DragStatus refuse(const wchar_t* message);
    // Text that is no value: kOther where the jig takes it, else refused.
    DragStatus otherOrRefuse(const wchar_t* message);
    const wchar_t* signProblem(double value) const;

    bool has(int control) const;
    KeywordList keywords() const;
    // The event read as a point: UCS input to WCS, with the base point's
    // elevation as the controls ask and ortho for the pointer (a typed point
    // is taken as typed); notes the pointer position.
    std::optional<OdGePoint3d> readPoint(const OdGePoint3d* base);
    // The unit direction from base towards the pointer: the last point of
    // this drag, else LASTPOINT (where the last point input left it);
    // nothing with the pointer on the base.
    std::optional<OdGeVector3d> pointerDirection(const OdGePoint3d& base) const;

    KvEdJig& m_jig;
    Event m_event;
    std::optional<OdGePoint3d> m_firstPoint;     // of the drag, WCS
    std::optional<OdGePoint3d> m_lastPoint;      // of the drag, WCS
    size_t m_logRecord = 0;    // in the prompt log
    size_t m_dragRecord = 0;   // in the drag log
    unsigned m_viewMouseMoves = 0;
};

}  // namespace zarn::host
