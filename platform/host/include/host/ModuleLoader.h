#pragma once
// Loading modules as the host does: the library (LoadLibraryW), then its
// module object when it exports odrxCreateModuleObject, initialised with
// initApp (message 1 through its kvrxEntryPoint); a module with only
// kvrxEntryPoint gets message 1 directly, with its handle. Unloading goes
// in reverse order: uninitApp and deleteModule (or message 2), then
// FreeLibrary. A module that fails to load is named on the command line
// with the reason; modules loaded and unloaded are named when verbose.
#include <win32/Types.h>

#include <string>
#include <vector>

class OdRxModule;

class ZarnModuleLoader {
public:
    ZarnModuleLoader() = default;
    ~ZarnModuleLoader();   // unloads what is still loaded
    ZarnModuleLoader(const ZarnModuleLoader&) = delete;
    ZarnModuleLoader& operator=(const ZarnModuleLoader&) = delete;

    // A Windows module name ("kitbase", "kitbase.dll"). True when the module
    // was loaded and initialised.
    bool load(const wchar_t* name);
    // Every loaded module, last loaded first.
    void unloadAll();

    // Whether modules loaded and unloaded are named (zarn --verbose).
    void setVerbose(bool verbose) { m_verbose = verbose; }

    // The names of the loaded modules, in load order.
    std::vector<std::wstring> loadedModules() const;

private:
    struct LoadedModule {
        std::wstring name;
        HMODULE handle = nullptr;
        OdRxModule* moduleObject = nullptr;
    };

    static void unload(LoadedModule& module);

    std::vector<LoadedModule> m_modules;
    bool m_verbose = true;
};

// The loader of the running session (zarn's), through which commands load
// modules on demand (NETLOAD loads netbridge); null when none is set.
void zarnSetSessionModuleLoader(ZarnModuleLoader* loader);
ZarnModuleLoader* zarnSessionModuleLoader();
