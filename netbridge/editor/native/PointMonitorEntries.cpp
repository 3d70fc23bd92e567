// The managed editor's input-point monitor and filter: native objects on a
// document's input-point manager that hand each point to the editor's
// handlers, and the reads and writes of the host's point and results that
// the event arguments make.
#include <host/Documents.h>
#include <host/InputContext.h>
#include <host/InputPointMonitor.h>

#include <drawing/RxObjectImpl.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <string>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

struct PointCallbacks {
    void (*monitor)(void* editor, const KvEdInputPoint* input, KvEdInputPointMonitorResult* result) = nullptr;
    void (*filter)(void* editor, const KvEdInputPoint* input, KvEdInputPointFilterResult* result) = nullptr;
    void (*release)(void* handle) = nullptr;
};

PointCallbacks& pointCallbacks()
{
    static PointCallbacks table;
    return table;
}

KvApDocument* currentDocument()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->curDocument() : nullptr;
}

// The manager, when its document is still open.
KvEdInputPointManager* liveManager(KvEdInputPointManager* manager)
{
    const KvApDocumentManager* documents = kvDocManagerPtr();
    for (int i = 0; documents && manager && i < documents->documentCount(); ++i)
        if (documents->documentAt(i)->inputPointManager() == manager)
            return manager;
    return nullptr;
}

void putPointText(const std::wstring& text, char16_t* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::u16string units = zarnToUtf16(text);
    units.resize(std::min(units.size(), static_cast<size_t>(size) - 1));
    std::copy(units.begin(), units.end(), buffer);
    buffer[units.size()] = 0;
}

void putPoint(const OdGePoint3d& point, double* out)
{
    out[0] = point.x, out[1] = point.y, out[2] = point.z;
}

}  // namespace

// Both remember the manager they were added to, and are taken off that one
// (when its document is still open) before they go.
class KvMgPointMonitor : public KvEdInputPointMonitor {
public:
    explicit KvMgPointMonitor(void* editor) : m_editor(editor) {}
    ~KvMgPointMonitor() override
    {
        if (pointCallbacks().release)
            pointCallbacks().release(m_editor);
    }

    OdResult monitorInputPoint(const KvEdInputPoint& input, KvEdInputPointMonitorResult& output) override
    {
        if (pointCallbacks().monitor)
            pointCallbacks().monitor(m_editor, &input, &output);
        return eOk;
    }

    KvEdInputPointManager* manager = nullptr;

private:
    void* m_editor;
};

class KvMgPointFilter : public KvEdInputPointFilter {
public:
    explicit KvMgPointFilter(void* editor) : m_editor(editor) {}
    ~KvMgPointFilter() override
    {
        if (pointCallbacks().release)
            pointCallbacks().release(m_editor);
    }

    OdResult processInputPoint(const KvEdInputPoint& input, KvEdInputPointFilterResult& output) override
    {
        if (pointCallbacks().filter)
            pointCallbacks().filter(m_editor, &input, &output);
        return eOk;
    }

    KvEdInputPointManager* manager = nullptr;

private:
    void* m_editor;
};

NETBRIDGE_ENTRY void nbrPointCallbacks(void (*monitor)(void*, const KvEdInputPoint*, KvEdInputPointMonitorResult*),
                                       void (*filter)(void*, const KvEdInputPoint*, KvEdInputPointFilterResult*),
                                       void (*release)(void*))
{
    pointCallbacks() = {monitor, filter, release};
}

// A monitor for the editor (whose handle it then owns), added to the
// current document's manager; null without a document.
NETBRIDGE_ENTRY KvMgPointMonitor* nbrPointMonitorAdd(void* editor)
{
    KvApDocument* document = currentDocument();
    auto* monitor = new OdStaticRxObject<KvMgPointMonitor>(editor);
    if (document && document->inputPointManager()->addInputPointMonitor(monitor) == eOk)
        monitor->manager = document->inputPointManager();
    return monitor;
}

NETBRIDGE_ENTRY void nbrPointMonitorRemove(KvMgPointMonitor* monitor)
{
    if (!monitor)
        return;
    if (KvEdInputPointManager* manager = liveManager(monitor->manager))
        manager->removeInputPointMonitor(monitor);
    delete static_cast<OdStaticRxObject<KvMgPointMonitor>*>(monitor);
}

// The filter, registered with the current document's manager; 0, or the
// drawing library's code when another filter holds that place.
NETBRIDGE_ENTRY KvMgPointFilter* nbrPointFilterAdd(void* editor, int* status)
{
    KvApDocument* document = currentDocument();
    auto* filter = new OdStaticRxObject<KvMgPointFilter>(editor);
    *status = document ? document->inputPointManager()->registerPointFilter(filter) : eNullPtr;
    if (*status == eOk)
        filter->manager = document->inputPointManager();
    return filter;
}

NETBRIDGE_ENTRY void nbrPointFilterRemove(KvMgPointFilter* filter)
{
    if (!filter)
        return;
    KvEdInputPointManager* manager = liveManager(filter->manager);
    if (manager && manager->currentPointFilter() == filter)
        manager->revokePointFilter();
    delete static_cast<OdStaticRxObject<KvMgPointFilter>*>(filter);
}

// The input point: 0 raw, 1 computed, 2 object-snapped, 3 cartesian-snapped,
// 4 last, 5 gripped.
NETBRIDGE_ENTRY void nbrInputPointPoint(const KvEdInputPoint* input, int which, double* point)
{
    switch (which) {
    case 0: putPoint(input->rawPoint(), point); break;
    case 1: putPoint(input->computedPoint(), point); break;
    case 2: putPoint(input->osnappedPoint(), point); break;
    case 3: putPoint(input->cartesianSnappedPoint(), point); break;
    case 4: putPoint(input->lastPoint(), point); break;
    default: putPoint(input->grippedPoint(), point); break;
    }
}

// 0 whether computed, 1 history, 2 snap mask, 3 snap overrides, 4 custom
// snap modes, 5 alignment paths, 6 picked entities, 7 key point entities.
NETBRIDGE_ENTRY int nbrInputPointValue(const KvEdInputPoint* input, int which)
{
    switch (which) {
    case 0: return input->pointComputed() ? 1 : 0;
    case 1: return input->history();
    case 2: return input->osnapMask();
    case 3: return input->osnapOverrides();
    case 4: return input->customOsnapModeCount();
    case 5: return static_cast<int>(input->alignmentPaths().size());
    case 6: return static_cast<int>(input->pickedEntities().size());
    default: return static_cast<int>(input->keyPointEntities().size());
    }
}

NETBRIDGE_ENTRY void* nbrInputPointPointer(const KvEdInputPoint* input, int which, int index)
{
    if (which == 0)
        return input->document();
    if (which == 1)
        return input->drawContext();
    return index >= 0 && index < static_cast<int>(input->alignmentPaths().size())
               ? const_cast<OdGeCurve3d*>(input->alignmentPaths()[static_cast<size_t>(index)])
               : nullptr;
}

// The ids of picked entity `index` (which 0) or key point entity `index`
// (which 1, one id), as stubs; how many there are.
NETBRIDGE_ENTRY int nbrInputPointIds(const KvEdInputPoint* input, int which, int index, void** ids, int capacity)
{
    OdDbObjectIdArray path;
    if (which == 0 && index >= 0 && index < static_cast<int>(input->pickedEntities().size()))
        path = input->pickedEntities()[static_cast<size_t>(index)];
    else if (which == 1 && index >= 0 && index < static_cast<int>(input->keyPointEntities().size()))
        path.push_back(input->keyPointEntities()[static_cast<unsigned>(index)]);
    const int count = static_cast<int>(path.size());
    for (int i = 0; i < count && i < capacity; ++i)
        ids[i] = static_cast<OdDbStub*>(path[static_cast<unsigned>(i)]);
    return count;
}

NETBRIDGE_ENTRY void nbrInputPointTooltip(const KvEdInputPoint* input, char16_t* buffer, int size)
{
    putPointText(input->tooltipString(), buffer, size);
}

NETBRIDGE_ENTRY void nbrMonitorResultAppendTooltip(KvEdInputPointMonitorResult* result, const char16_t* text)
{
    result->setAdditionalTooltipString(text ? zarnFromUtf16(text).c_str() : nullptr);
}

// The filter's result: 0 new point, 1 tooltip, 2 snap glyph, 3 retry.
NETBRIDGE_ENTRY void nbrFilterResultPoint(KvEdInputPointFilterResult* result, int set, double* point)
{
    if (set)
        result->setNewPoint(OdGePoint3d(point[0], point[1], point[2]));
    else
        putPoint(result->newPoint(), point);
}

NETBRIDGE_ENTRY void nbrFilterResultTooltip(KvEdInputPointFilterResult* result, const char16_t* text, char16_t* buffer,
                                            int size)
{
    if (text)
        result->setNewTooltipString(zarnFromUtf16(text).c_str());
    else
        putPointText(result->newTooltipString(), buffer, size);
}

// which 2 the snap glyph, 3 retry; `value` -1 reads.
NETBRIDGE_ENTRY int nbrFilterResultFlag(KvEdInputPointFilterResult* result, int which, int value)
{
    if (which == 2) {
        if (value >= 0)
            result->setDisplayOsnapGlyph(value != 0);
        return result->displayOsnapGlyph() ? 1 : 0;
    }
    if (value >= 0)
        result->setRetry(value != 0);
    return result->retry() ? 1 : 0;
}

// Forced pick of the current document's manager: on (1) or off (0); the count after.
NETBRIDGE_ENTRY int nbrForcedPick(int on)
{
    KvApDocument* document = currentDocument();
    if (!document)
        return 0;
    document->inputPointManager()->turnOnForcedPick(on != 0);
    return document->inputPointManager()->forcedPickCount();
}
