#pragma once
// Objects registered by name ("CJwPlotSvr" ...) for the host and other
// modules to find. The registry holds a reference to each.
#include <drawing/RxObject.h>
#include <drawing/SmartPtr.h>

#include <map>
#include <string>

class CJwServiceRegistry {
public:
    // Registers or replaces the service; false for an empty name or a null object.
    bool registerService(const wchar_t* name, OdRxObject* service);
    // False when no service has the name.
    bool unregisterService(const wchar_t* name);
    // The service, or null; no reference is added.
    OdRxObject* getService(const wchar_t* name) const;
    bool hasService(const wchar_t* name) const;
    void clear();

private:
    std::map<std::wstring, OdRxObjectPtr> m_services;   // names compare exactly
};
