/*
 * Loads application modules, starts them and unloads them in the reverse order of loading. A
 * module either exports a factory for a module object, which is then started and stopped through
 * its methods, or has a plain entry point that receives messages. A module is listed only once its
 * initialisation has answered 0, and the destructor unloads those still listed.
 */
#include <host/ModuleLoader.h>

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <drawing/RxDynamicLinker.h>
#include <drawing/RxModule.h>

#include <win32/Module.h>

namespace {

typedef OdRxModule* (*CreateModuleObject)(HINSTANCE* module);
typedef int (*EntryPoint)(unsigned message, void* packet);

constexpr unsigned kInitAppMessage = 1;
constexpr unsigned kUnloadAppMessage = 2;

EntryPoint entryPointOf(HMODULE handle)
{
    return reinterpret_cast<EntryPoint>(GetProcAddress(handle, "kvrxEntryPoint"));
}

}  // namespace

ZarnModuleLoader::~ZarnModuleLoader()
{
    unloadAll();
}

bool ZarnModuleLoader::load(const wchar_t* name)
{
    const std::wstring moduleName = name ? name : L"";
    HMODULE handle = LoadLibraryW(moduleName.c_str());
    if (!handle) {
        kvutPrintf(ZarnHostText{46150, L"\nModule \"%s\" not loaded: %S."}, moduleName.c_str(), zarnLastLoadError().c_str());
        return false;
    }

    LoadedModule module{moduleName, handle, nullptr};
    int result = 0;
    // The factory is looked up first, so a module that exports both is run through its object and
    // its entry point is not called.
    if (auto create = reinterpret_cast<CreateModuleObject>(GetProcAddress(handle, "odrxCreateModuleObject"))) {
        // The module object takes the handle and clears the caller's copy.
        HINSTANCE given = handle;
        module.moduleObject = create(&given);
        if (!module.moduleObject) {
            kvutPrintf(ZarnHostText{46151, L"\nModule \"%s\" not loaded: it made no module object."}, moduleName.c_str());
            FreeLibrary(handle);
            return false;
        }
        result = module.moduleObject->initApp();
    } else if (EntryPoint entry = entryPointOf(handle)) {
        result = entry(kInitAppMessage, handle);
    } else {
        kvutPrintf(ZarnHostText{46152, L"\nModule \"%s\" not loaded: it has no entry point."}, moduleName.c_str());
        FreeLibrary(handle);
        return false;
    }

    if (result != 0) {
        // The module's start code has already run, so it is taken down like a loaded one, not just
        // freed.
        unload(module);
        kvutPrintf(ZarnHostText{46153, L"\nModule \"%s\" not loaded: its initialisation answered %d."}, moduleName.c_str(), result);
        return false;
    }
    m_modules.push_back(module);
    if (m_verbose)
        kvutPrintf(ZarnHostText{46154, L"\nModule \"%s\" loaded."}, moduleName.c_str());
    return true;
}

void ZarnModuleLoader::unload(LoadedModule& module)
{
    // The calls made here run code inside the library, so FreeLibrary has to come last.
    if (module.moduleObject) {
        module.moduleObject->uninitApp();
        odrxDynamicLinker()->forgetApplication(module.moduleObject);
        module.moduleObject->deleteModule();
        module.moduleObject = nullptr;
    } else if (EntryPoint entry = entryPointOf(module.handle)) {
        entry(kUnloadAppMessage, module.handle);
        odrxDynamicLinker()->forgetApplication(module.handle);
    }
    FreeLibrary(module.handle);
    module.handle = nullptr;
}

void ZarnModuleLoader::unloadAll()
{
    while (!m_modules.empty()) {
        // Copied and taken off the list before its own code runs, so a nested unloadAll no longer
        // finds it and cannot unload it twice. The copy also keeps the name for the message.
        LoadedModule module = m_modules.back();
        m_modules.pop_back();
        unload(module);
        if (m_verbose)
            kvutPrintf(ZarnHostText{46155, L"\nModule \"%s\" unloaded."}, module.name.c_str());
    }
}

std::vector<std::wstring> ZarnModuleLoader::loadedModules() const
{
    std::vector<std::wstring> names;
    for (const LoadedModule& module : m_modules)
        names.push_back(module.name);
    return names;
}

namespace {
// Not owned here: whoever sets the loader must set null before destroying it.
ZarnModuleLoader* g_sessionModuleLoader = nullptr;
}  // namespace

void zarnSetSessionModuleLoader(ZarnModuleLoader* loader)
{
    g_sessionModuleLoader = loader;
}

ZarnModuleLoader* zarnSessionModuleLoader()
{
    return g_sessionModuleLoader;
}
