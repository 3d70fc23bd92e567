// The input-point manager's monitors: a relay among its input-context
// reactors hands them each point a point or corner prompt took.
#include <host/Documents.h>
#include <host/InputContext.h>
#include <host/InputPointMonitor.h>
#include <host/SSGetFilter.h>
#include <host/StatusCodes.h>

#include <algorithm>

ODRX_NO_CONS_DEFINE_MEMBERS(KvEdInputPointMonitor, OdRxObject)

namespace {

[[maybe_unused]] const bool g_monitorRegistered = (KvEdInputPointMonitor::rxInit(), true);

// The document whose manager it is; null for a manager of no document.
KvApDocument* documentOf(const KvEdInputPointManager* manager)
{
    const KvApDocumentManager* documents = kvDocManagerPtr();
    for (int i = 0; documents && i < documents->documentCount(); ++i) {
        KvApDocument* document = documents->documentAt(i);
        if (document->inputPointManager() == manager)
            return document;
    }
    return nullptr;
}

class MonitorRelay : public KvEdInputContextReactor {
public:
    MonitorRelay(KvEdInputPointManager& manager, const std::vector<KvEdInputPointMonitor*>& monitors)
        : m_manager(manager), m_monitors(monitors)
    {
    }

    void endGetPoint(int status, const OdGePoint3d& point, const wchar_t*) override { tell(status, point); }
    void endGetCorner(int status, const OdGePoint3d& corner, const wchar_t*) override { tell(status, corner); }

private:
    void tell(int status, const OdGePoint3d& point)
    {
        if (status != RTNORM)
            return;
        const KvEdInputPoint input(documentOf(&m_manager), point);
        // A monitor removed while the others are told is not told after that.
        const std::vector<KvEdInputPointMonitor*> monitors = m_monitors;
        for (KvEdInputPointMonitor* monitor : monitors) {
            if (std::find(m_monitors.begin(), m_monitors.end(), monitor) == m_monitors.end())
                continue;
            KvEdInputPointMonitorResult result;
            monitor->monitorInputPoint(input, result);
        }
    }

    KvEdInputPointManager& m_manager;
    const std::vector<KvEdInputPointMonitor*>& m_monitors;
};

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

KvEdInputPointManager::KvEdInputPointManager()
    : m_monitorRelay(std::make_unique<MonitorRelay>(*this, m_monitors))
{
}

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
