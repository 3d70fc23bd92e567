// A module with a module object, as the plug-ins have: the object hands
// initApp and uninitApp to kvrxEntryPoint as messages 1 and 2.
#include <host/CommandLine.h>

#include <drawing/RxModule.h>

#include <win32/Module.h>

namespace {

// Kept outside the object so that the entry point can check which object it was given.
HINSTANCE g_handle = nullptr;

class ProbeModule : public OdRxModule {
public:
    explicit ProbeModule(HINSTANCE handle) : m_handle(handle) {}
    // Counting does nothing here, so the object lives until deleteModule is called.
    void addRef() override {}
    void release() override {}
    void* sysData() override { return m_handle; }
    void deleteModule() override
    {
        kvutPrintf(L"\n[object probe] deleteModule");
        // The object is gone after this, so the message is printed first and no member may be used
        // afterwards.
        delete this;
    }
    int initApp() override { return callEntryPoint(1); }
    int uninitApp() override { return callEntryPoint(2); }
    OdString moduleName() const override { return OdString(L"objectprobe"); }

private:
    int callEntryPoint(unsigned message)
    {
        // The entry is looked up by its plain name, which extern "C" keeps unmangled. If it is not
        // found the result is 3.
        auto entry = reinterpret_cast<int (*)(unsigned, void*)>(GetProcAddress(m_handle, "kvrxEntryPoint"));
        return entry ? entry(message, this) : 3;
    }

    HINSTANCE m_handle;
};

}  // namespace

extern "C" DECLSPEC_EXPORT OdRxModule* odrxCreateModuleObject(HINSTANCE* handle)
{
    // The handle is copied before the caller's variable is cleared, since the new object needs it.
    g_handle = *handle;
    *handle = nullptr;
    return new ProbeModule(g_handle);
}

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet)
{
    // The null test comes first because the packet is then used as an object.
    kvutPrintf(L"\n[object probe] message %u, packet %s", message,
               packet && static_cast<OdRxModule*>(packet)->sysData() == g_handle ? L"module object" : L"other");
    return 0;
}
