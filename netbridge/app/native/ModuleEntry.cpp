// netbridge's module object: its start brings up the managed application
// and the assembly loader, its end takes them down again. netbridge has no
// kvrxEntryPoint; NETLOAD reaches the loader through zarnNetLoad.
#include "ManagedRuntime.h"

#include <drawing/OdAlloc.h>
#include <drawing/RxModule.h>

#include <win32/Module.h>

#include <new>

#define NETBRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class ApMgModule : public OdRxExtendModule {
public:
    explicit ApMgModule(HINSTANCE instance) : m_instance(instance) {}

    void addRef() override { ++m_references; }
    // The object is freed by deleteModule only.
    void release() override { --m_references; }
    long numRefs() const override { return m_references; }
    void* sysData() override { return m_instance; }
    void deleteModule() override;
    int initApp() override;
    int uninitApp() override;
    OdString moduleName() const override
    {
        wchar_t name[260] = {};
        GetModuleFileNameW(m_instance, name, 260);
        return OdString(name);
    }
    // Application messages: answered 0, nothing done.
    virtual int fireMsg(int, void*) { return 0; }

private:
    int m_references = 0;
    HINSTANCE m_instance;
};

ApMgModule* g_module = nullptr;
// Between initApp and uninitApp: the module stays mapped after its unload.
bool g_started = false;

void ApMgModule::deleteModule()
{
    g_module = nullptr;
    this->~ApMgModule();
    odrxFree(this);
}

int ApMgModule::initApp()
{
    if (!netbridge::startManagedRuntime())
        return 3;
    netbridge::callManaged("NrxCAD.ApplicationServices", "Application", "Initialize");
    netbridge::callManaged("NrxCAD.Runtime", "DotNetLoader", "Initialize");
    g_started = true;
    return 0;
}

int ApMgModule::uninitApp()
{
    g_started = false;
    netbridge::callManaged("NrxCAD.Runtime", "DotNetLoader", "Terminate");
    netbridge::callManaged("NrxCAD.ApplicationServices", "Application", "CleanUp");
    return 0;
}

}  // namespace

NETBRIDGE_EXPORT OdRxModule* odrxCreateModuleObject(HINSTANCE* instance)
{
    if (!g_module) {
        void* memory = odrxAlloc(sizeof(ApMgModule));
        if (!memory)
            return nullptr;
        g_module = new (memory) ApMgModule(instance ? *instance : nullptr);
        if (instance)
            *instance = nullptr;
    }
    return g_module;
}

NETBRIDGE_EXPORT void odrxGetAPIVersion(int* major, int* minor, int* majorBuild, int* minorBuild)
{
    *major = 3;
    *minor = 5;
    *majorBuild = 0;
    *minorBuild = 0;
}

// NETLOAD's road to DotNetLoader.Load: its answer (0 loaded, 1 not found,
// 2 no .NET assembly, 3 failed and told why, 4 a folder), or -1 while the
// module is not started.
NETBRIDGE_EXPORT int zarnNetLoad(const wchar_t* fileName)
{
    if (!g_started)
        return -1;
    return netbridge::callManagedForInt("NrxCAD.Runtime", "DotNetLoader", "Load", fileName ? fileName : L"", 3);
}
