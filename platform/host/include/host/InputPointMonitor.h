#pragma once
// Input-point filters and monitors: each point the editor computes for a point prompt
// of a document (kvedGetPoint, kvedGetCorner, a point at "Select objects: "
// and its corner prompts) passes through the monitors added to that
// document's input-point manager (KvEdInputPointManager::addInputPointMonitor),
// once the prompt took it. The headless editor has no cursor moving between
// answers, so a monitor hears the points typed, in WCS.
#include <drawing/DbObject.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdResult.h>
#include <drawing/RxObject.h>

#include <string>
#include <vector>

class KvApDocument;
class OdGeCurve3d;
class OdGiViewportDraw;

// One computed point. Without object snaps or grips the raw point and the
// computed point are the same, and so are the snapped points; the headless
// editor has no alignment paths, key points, custom snaps or drawing
// context, and picks nothing under a typed point.
class KvEdInputPoint {
public:
    // The history bits the headless editor sets: typed, not picked.
    enum { kNotDigitizer = 0x2, kFromKeyboard = 0x80000 };

    KvEdInputPoint(KvApDocument* document, const OdGePoint3d& point) : m_document(document), m_point(point) {}
    KvEdInputPoint(KvApDocument* document, const OdGePoint3d& point, const OdGePoint3d& lastPoint)
        : m_document(document), m_point(point), m_lastPoint(lastPoint)
    {
    }

    KvApDocument* document() const { return m_document; }
    bool pointComputed() const { return true; }
    const OdGePoint3d& computedPoint() const { return m_point; }
    const OdGePoint3d& rawPoint() const { return m_point; }
    const OdGePoint3d& osnappedPoint() const { return m_point; }
    const OdGePoint3d& cartesianSnappedPoint() const { return m_point; }
    // The last point before this one (LASTPOINT, WCS).
    const OdGePoint3d& lastPoint() const { return m_lastPoint; }
    const OdGePoint3d& grippedPoint() const { return OdGePoint3d::kOrigin; }
    int history() const { return kNotDigitizer | kFromKeyboard; }
    int osnapMask() const { return 0; }
    int osnapOverrides() const { return 0; }
    const wchar_t* tooltipString() const { return L""; }
    // The viewport draw context of the pointer's view: none headless.
    OdGiViewportDraw* drawContext() const { return nullptr; }
    // Alignment paths (OdGeCurve3d*), nested picked entities (one id path
    // each, outermost first), key point entities and custom snap modes.
    const std::vector<const OdGeCurve3d*>& alignmentPaths() const { return m_alignmentPaths; }
    const std::vector<OdDbObjectIdArray>& pickedEntities() const { return m_picked; }
    const OdDbObjectIdArray& keyPointEntities() const { return m_keyPoints; }
    int customOsnapModeCount() const { return 0; }

private:
    KvApDocument* m_document;
    OdGePoint3d m_point;
    OdGePoint3d m_lastPoint;
    std::vector<const OdGeCurve3d*> m_alignmentPaths;
    std::vector<OdDbObjectIdArray> m_picked;
    OdDbObjectIdArray m_keyPoints;
};

// What a monitor answers; the headless host shows no tooltip, it only keeps
// it (KvEdInputPointManager::lastMonitorTooltip).
class KvEdInputPointMonitorResult {
public:
    void setAdditionalTooltipString(const wchar_t* text) { m_tooltip = text ? text : L""; }
    const std::wstring& additionalTooltipString() const { return m_tooltip; }

private:
    std::wstring m_tooltip;
};

// What a filter answers: the point the prompt takes instead (the input's
// computed point unless set), a tooltip, whether to show the snap glyph and
// whether to ask again. The headless host takes the new point and keeps the
// rest (KvEdInputPointManager::lastFilterResult).
class KvEdInputPointFilterResult {
public:
    KvEdInputPointFilterResult() = default;
    explicit KvEdInputPointFilterResult(const OdGePoint3d& point) : m_point(point) {}

    const OdGePoint3d& newPoint() const { return m_point; }
    void setNewPoint(const OdGePoint3d& point) { m_point = point; }
    const std::wstring& newTooltipString() const { return m_tooltip; }
    void setNewTooltipString(const wchar_t* text) { m_tooltip = text ? text : L""; }
    bool displayOsnapGlyph() const { return m_glyph; }
    void setDisplayOsnapGlyph(bool display) { m_glyph = display; }
    bool retry() const { return m_retry; }
    void setRetry(bool retry) { m_retry = retry; }

private:
    OdGePoint3d m_point;
    std::wstring m_tooltip;
    bool m_glyph = false;
    bool m_retry = false;
};

// Monitors are not reference-counted by the manager: their owner adds,
// removes and deletes them.
class KvEdInputPointMonitor : public OdRxObject {
public:
    ODRX_DECLARE_MEMBERS(KvEdInputPointMonitor);

    virtual OdResult monitorInputPoint(const KvEdInputPoint& input, KvEdInputPointMonitorResult& output) = 0;
};

// The one filter of a document's input-point manager
// (KvEdInputPointManager::registerPointFilter): it sees each point a point
// or corner prompt took before the monitors do, and may replace it.
class KvEdInputPointFilter : public OdRxObject {
public:
    ODRX_DECLARE_MEMBERS(KvEdInputPointFilter);

    virtual OdResult processInputPoint(const KvEdInputPoint& input, KvEdInputPointFilterResult& output) = 0;
};
