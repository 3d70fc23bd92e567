#pragma once
// Input-point monitors: each point the editor computes for a point prompt
// of a document (kvedGetPoint, kvedGetCorner, a point at "Select objects: "
// and its corner prompts) passes through the monitors added to that
// document's input-point manager (KvEdInputPointManager::addInputPointMonitor),
// once the prompt took it. The headless editor has no cursor moving between
// answers, so a monitor hears the points typed, in WCS.
#include <drawing/GePoint3d.h>
#include <drawing/OdResult.h>
#include <drawing/RxObject.h>

#include <string>

class KvApDocument;

// One computed point. Without object snaps or grips the raw point and the
// computed point are the same.
class KvEdInputPoint {
public:
    KvEdInputPoint(KvApDocument* document, const OdGePoint3d& point) : m_document(document), m_point(point) {}

    KvApDocument* document() const { return m_document; }
    bool pointComputed() const { return true; }
    const OdGePoint3d& computedPoint() const { return m_point; }
    const OdGePoint3d& rawPoint() const { return m_point; }

private:
    KvApDocument* m_document;
    OdGePoint3d m_point;
};

// What a monitor answers; the headless host shows no tooltip, it only keeps it.
class KvEdInputPointMonitorResult {
public:
    void setAdditionalTooltipString(const wchar_t* text) { m_tooltip = text ? text : L""; }
    const std::wstring& additionalTooltipString() const { return m_tooltip; }

private:
    std::wstring m_tooltip;
};

// Monitors are not reference-counted by the manager: their owner adds,
// removes and deletes them.
class KvEdInputPointMonitor : public OdRxObject {
public:
    ODRX_DECLARE_MEMBERS(KvEdInputPointMonitor);

    virtual OdResult monitorInputPoint(const KvEdInputPoint& input, KvEdInputPointMonitorResult& output) = 0;
};
