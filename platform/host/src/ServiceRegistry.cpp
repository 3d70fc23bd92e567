/*
 * Keeps service objects by name in smart pointers and hands them out as bare pointers, which the
 * map still holds.
 */
#include <host/ServiceRegistry.h>

bool CJwServiceRegistry::registerService(const wchar_t* name, OdRxObject* service)
{
    if (!name || !*name || !service)
        return false;
    // A name registered before gets the new service in place of the old.
    m_services[name] = OdRxObjectPtr(service);
    return true;
}

bool CJwServiceRegistry::unregisterService(const wchar_t* name)
{
    return name && m_services.erase(name) > 0;
}

OdRxObject* CJwServiceRegistry::getService(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    const auto it = m_services.find(name);
    return it == m_services.end() ? nullptr : it->second.get();
}

bool CJwServiceRegistry::hasService(const wchar_t* name) const
{
    return getService(name) != nullptr;
}

void CJwServiceRegistry::clear()
{
    m_services.clear();
}

// ---- the plot service interface ----
#include <host/PlotService.h>
#include <host/System.h>

CJwUnknown::~CJwUnknown() = default;
CJwPlotSvr::~CJwPlotSvr() = default;

CJwPlotSvr* kvPlotService()
{
    // The cast gives null both for a missing service and for one that is no CJwPlotSvr.
    OdRxObject* service = CJwSystem::instance()->serviceRegistry().getService(kPlotServiceName);
    return dynamic_cast<CJwPlotSvr*>(service);
}
