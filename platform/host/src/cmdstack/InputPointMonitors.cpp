// The input-point manager's monitors: a relay among its input-context
// reactors hands them each point a point or corner prompt took.
#include <host/Documents.h>
#include <host/InputContext.h>
#include <host/InputPointMonitor.h>
#include <host/SSGetFilter.h>
#include <host/StatusCodes.h>

#include <algorithm>

ODRX_NO_CONS_DEFINE_MEMBERS(KvEdInputPointMonitor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(KvEdInputPointFilter, OdRxObject)

namespace {

// The comma expression runs rxInit during static initialisation, before any code here uses the
// class; the bool exists just to give that call a place.
[[maybe_unused]] const bool g_monitorRegistered = (KvEdInputPointMonitor::rxInit(), true);
[[maybe_unused]] const bool g_filterRegistered = (KvEdInputPointFilter::rxInit(), true);

// The document whose manager it is; null for a manager of no document.
KvApDocument* documentOf(const KvEdInputPointManager* manager)
{
    // The manager does not tell its document here, so the open documents are searched for the one
    // that owns it.
    const KvApDocumentManager* documents = kvDocManagerPtr();
    for (int i = 0; documents && i < documents->documentCount(); ++i) {
        KvApDocument* document = documents->documentAt(i);
        if (document->inputPointManager() == manager)
            return document;
    }
    return nullptr;
}

// The list stores the bare pointer and does not own it, so whoever adds an item must remove it
// before destroying it.
template <class T>
OdResult addOnce(std::vector<T*>& items, T* item)
{
    if (!item)
        return eNullPtr;
    if (std::find(items.begin(), items.end(), item) != items.end())
        return eDuplicateKey;
    items.push_back(item);
    return eOk;
}

template <class T>
OdResult removeFrom(std::vector<T*>& items, T* item)
{
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return eKeyNotFound;
    items.erase(found);
    return eOk;
}

}  // namespace

// Hands the monitors each point a point or corner prompt took.
class KvEdInputPointMonitorRelay : public KvEdInputContextReactor {
public:
    // Both are held by reference: the relay sees monitors added or removed later, and must not
    // outlive the manager.
    KvEdInputPointMonitorRelay(KvEdInputPointManager& manager, const std::vector<KvEdInputPointMonitor*>& monitors)
        : m_manager(manager), m_monitors(monitors)
    {
    }

    void endGetPoint(int status, const OdGePoint3d& point, const wchar_t*) override { tell(status, point); }
    void endGetCorner(int status, const OdGePoint3d& corner, const wchar_t*) override { tell(status, corner); }

private:
    void tell(int status, const OdGePoint3d& point)
    {
        // A prompt that was cancelled or ended with a keyword took no point, so nobody is told.
        if (status != RTNORM)
            return;
        // The last point is the one filterPoint noted, so filterPoint has to run for a point
        // before the relay hears of it.
        const KvEdInputPoint input(documentOf(&m_manager), point, m_manager.m_lastPointBefore);
        // A monitor removed while the others are told is not told after that.
        const std::vector<KvEdInputPointMonitor*> monitors = m_monitors;
        for (KvEdInputPointMonitor* monitor : monitors) {
            // The loop runs over a copy, so a monitor added meanwhile waits for the next point.
            if (std::find(m_monitors.begin(), m_monitors.end(), monitor) == m_monitors.end())
                continue;
            KvEdInputPointMonitorResult result;
            monitor->monitorInputPoint(input, result);
            // Each monitor overwrites this, so the tooltip of the last one told is what remains.
            m_manager.m_lastMonitorTooltip = result.additionalTooltipString();
        }
    }

    KvEdInputPointManager& m_manager;
    const std::vector<KvEdInputPointMonitor*>& m_monitors;
};

// The relay's constructor only binds the references and reads neither, so it may be given them
// while the manager is still being built.
KvEdInputPointManager::KvEdInputPointManager()
    : m_monitorRelay(std::make_unique<KvEdInputPointMonitorRelay>(*this, m_monitors)),
      m_lastFilterResult(std::make_unique<KvEdInputPointFilterResult>())
{
}

// Defaulted here, below the relay's definition, because unique_ptr needs the complete class to
// delete it.
KvEdInputPointManager::~KvEdInputPointManager() = default;

OdResult KvEdInputPointManager::addInputPointMonitor(KvEdInputPointMonitor* monitor)
{
    return addOnce(m_monitors, monitor);
}

OdResult KvEdInputPointManager::removeInputPointMonitor(KvEdInputPointMonitor* monitor)
{
    return removeFrom(m_monitors, monitor);
}

OdResult KvEdInputPointManager::addSSGetFilter(KvEdSSGetFilter* filter)
{
    return addOnce(m_filters, filter);
}

OdResult KvEdInputPointManager::removeSSGetFilter(KvEdSSGetFilter* filter)
{
    return removeFrom(m_filters, filter);
}

OdResult KvEdInputPointManager::registerPointFilter(KvEdInputPointFilter* filter)
{
    if (!filter)
        return eNullPtr;
    // A different filter is accepted only after revokePointFilter; registering the same one again
    // succeeds and changes nothing.
    if (m_filter && m_filter != filter)
        return eIllegalReplacement;
    m_filter = filter;
    return eOk;
}

OdResult KvEdInputPointManager::revokePointFilter()
{
    if (!m_filter)
        return eKeyNotFound;
    m_filter = nullptr;
    return eOk;
}

OdGePoint3d KvEdInputPointManager::filterPoint(KvApDocument* document, const OdGePoint3d& point,
                                               const OdGePoint3d& lastPoint)
{
    // Noted before the test for a filter, since the monitors are given this point even when no
    // filter is registered.
    m_lastPointBefore = lastPoint;
    if (!m_filter)
        return point;
    const KvEdInputPoint input(document, point, lastPoint);
    // The result starts from the point as it came in, and the filter may change it there.
    KvEdInputPointFilterResult result(point);
    m_filter->processInputPoint(input, result);
    *m_lastFilterResult = result;
    return result.newPoint();
}
