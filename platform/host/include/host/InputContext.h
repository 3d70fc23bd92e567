#pragma once
// Input-context notifications: a reactor added to a document's input-point
// manager hears when the editor begins and ends asking for input there.
// Each kind of input has a begin/end pair; an end tells the prompt's status
// (RTNORM, RTNONE, RTCAN ...), the value when there is one, and the
// keyword typed (null when none).
//
// The interactive selection (kvedSSGet) tells each of its point prompts as
// a point (a pick, a first corner, a polygon or fence point) and each
// opposite corner as a corner, inside its own selection-set pair.
#include <host/SelectionTypes.h>

#include <drawing/GePoint3d.h>
#include <drawing/OdResult.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KvEdInputContextReactor {
public:
    virtual ~KvEdInputContextReactor() = default;

    virtual void beginGetPoint(const OdGePoint3d* basePoint, const wchar_t* prompt, int initGetFlags,
                               const wchar_t* keywords) {}
    virtual void endGetPoint(int status, const OdGePoint3d& point, const wchar_t* keyword) {}
    virtual void beginGetAngle(const OdGePoint3d* basePoint, const wchar_t* prompt, int initGetFlags,
                               const wchar_t* keywords) {}
    virtual void endGetAngle(int status, double angle, const wchar_t* keyword) {}
    virtual void beginGetDistance(const OdGePoint3d* basePoint, const wchar_t* prompt, int initGetFlags,
                                  const wchar_t* keywords) {}
    virtual void endGetDistance(int status, double distance, const wchar_t* keyword) {}
    virtual void beginGetOrientation(const OdGePoint3d* basePoint, const wchar_t* prompt, int initGetFlags,
                                     const wchar_t* keywords) {}
    virtual void endGetOrientation(int status, double angle, const wchar_t* keyword) {}
    virtual void beginGetCorner(const OdGePoint3d* firstCorner, const wchar_t* prompt, int initGetFlags,
                                const wchar_t* keywords) {}
    virtual void endGetCorner(int status, const OdGePoint3d& corner, const wchar_t* keyword) {}
    virtual void beginGetScaleFactor(const OdGePoint3d* basePoint, const wchar_t* prompt, int initGetFlags,
                                     const wchar_t* keywords) {}
    virtual void endGetScaleFactor(int status, double factor, const wchar_t* keyword) {}
    virtual void beginGetString(const wchar_t* prompt, int allowSpaces) {}
    virtual void endGetString(int status, const wchar_t* text) {}
    virtual void beginGetKeyword(const wchar_t* prompt, int initGetFlags, const wchar_t* keywords) {}
    virtual void endGetKeyword(int status, const wchar_t* keyword) {}
    virtual void beginGetInteger(const wchar_t* prompt, int initGetFlags, const wchar_t* keywords) {}
    virtual void endGetInteger(int status, int value, const wchar_t* keyword) {}
    virtual void beginGetColor(const wchar_t* prompt, int initGetFlags, const wchar_t* keywords) {}
    virtual void endGetColor(int status, int colorIndex, const wchar_t* keyword) {}
    virtual void beginGetReal(const wchar_t* prompt, int initGetFlags, const wchar_t* keywords) {}
    virtual void endGetReal(int status, double value, const wchar_t* keyword) {}
    virtual void beginEntsel(const wchar_t* prompt, int initGetFlags, const wchar_t* keywords) {}
    virtual void endEntsel(int status, const AdsName entity, const OdGePoint3d& pickPoint,
                           const wchar_t* keyword) {}
    virtual void beginNentsel(const wchar_t* prompt, int initGetFlags, const wchar_t* keywords) {}
    virtual void endNentsel(int status, const AdsName entity, const OdGePoint3d& pickPoint,
                            const wchar_t* keyword) {}
    virtual void beginSSGet(const wchar_t* mode, const wchar_t* prompt, const wchar_t* keywords) {}
    virtual void endSSGet(int status, const AdsName ss) {}
    virtual void beginDragSequence(const wchar_t* prompt) {}
    virtual void endDragSequence(int status, const OdGePoint3d& pickPoint) {}
    virtual void beginQuiescentState() {}
    virtual void endQuiescentState() {}
};

class KvApDocument;
class KvEdInputPointFilter;
class KvEdInputPointFilterResult;
class KvEdInputPointMonitor;
class KvEdSSGetFilter;

// A document's input-point manager (KvApDocument::inputPointManager).
// Reactors, monitors and filters are not owned; their owner removes them
// before deleting them.
class KvEdInputPointManager {
public:
    KvEdInputPointManager();
    ~KvEdInputPointManager();
    KvEdInputPointManager(const KvEdInputPointManager&) = delete;
    KvEdInputPointManager& operator=(const KvEdInputPointManager&) = delete;

    // eOk; eDuplicateKey when the reactor is there already, eNullPtr for null.
    OdResult addInputContextReactor(KvEdInputContextReactor* reactor);
    // eOk; eKeyNotFound when it is not there.
    OdResult removeInputContextReactor(KvEdInputContextReactor* reactor);
    int reactorCount() const { return static_cast<int>(m_reactors.size()); }

    // Tells every reactor, in the order they were added. A reactor removed
    // during the notification is not called after that.
    void notify(const std::function<void(KvEdInputContextReactor&)>& call);

    // Input-point monitors (host/InputPointMonitor.h), told after the
    // reactors: eOk; eDuplicateKey when the monitor is there already,
    // eNullPtr for null; eKeyNotFound to remove one that is not there.
    OdResult addInputPointMonitor(KvEdInputPointMonitor* monitor);
    OdResult removeInputPointMonitor(KvEdInputPointMonitor* monitor);
    int inputPointMonitorCount() const { return static_cast<int>(m_monitors.size()); }
    // The tooltip the last monitor told added ("" before any).
    const std::wstring& lastMonitorTooltip() const { return m_lastMonitorTooltip; }

    // The one input-point filter: eOk; eNullPtr for null; eIllegalReplacement
    // while another is registered (the same one again is eOk). revoke takes
    // it out (eOk, eKeyNotFound when there is none).
    OdResult registerPointFilter(KvEdInputPointFilter* filter);
    OdResult revokePointFilter();
    KvEdInputPointFilter* currentPointFilter() const { return m_filter; }
    // The point a prompt takes for `point` (WCS): the filter's new point,
    // else the point itself. The filter's last answer is kept for tests.
    OdGePoint3d filterPoint(KvApDocument* document, const OdGePoint3d& point, const OdGePoint3d& lastPoint);
    const KvEdInputPointFilterResult& lastFilterResult() const { return *m_lastFilterResult; }

    // Forced pick: on adds one to the count, off takes one off (never below
    // 0); the headless editor picks the same either way.
    void turnOnForcedPick(bool on) { m_forcedPicks = on ? m_forcedPicks + 1 : (m_forcedPicks > 0 ? m_forcedPicks - 1 : 0); }
    int forcedPickCount() const { return m_forcedPicks; }

    // The selection filters installed on the document (host/SSGetFilter.h).
    const std::vector<KvEdSSGetFilter*>& ssgetFilters() const { return m_filters; }
    OdResult addSSGetFilter(KvEdSSGetFilter* filter);
    OdResult removeSSGetFilter(KvEdSSGetFilter* filter);

private:
    std::vector<KvEdInputContextReactor*> m_reactors;
    std::vector<KvEdInputPointMonitor*> m_monitors;
    // Hears the points of the prompts for the monitors.
    std::unique_ptr<KvEdInputContextReactor> m_monitorRelay;
    std::vector<KvEdSSGetFilter*> m_filters;
    std::wstring m_lastMonitorTooltip;
    KvEdInputPointFilter* m_filter = nullptr;
    std::unique_ptr<KvEdInputPointFilterResult> m_lastFilterResult;
    int m_forcedPicks = 0;
    OdGePoint3d m_lastPointBefore;   // LASTPOINT as the prompt began

    friend class KvEdInputPointMonitorRelay;
};
