#include "ManagedRuntime.h"

#include <host/CommandLine.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/mono-config.h>

#include <dlfcn.h>

#include <optional>
#include <string>

namespace netbridge {
namespace {

MonoDomain* g_domain = nullptr;
MonoImage* g_image = nullptr;

std::string ownPath()
{
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&startManagedRuntime), &info);
    return info.dli_fname ? info.dli_fname : "";
}

void printText(const std::wstring& text)
{
    kvutPrintf(L"%s", text.c_str());
}

std::wstring textOf(MonoObject* object)
{
    MonoObject* failure = nullptr;
    MonoString* text = mono_object_to_string(object, &failure);
    if (!text || failure)
        return L"(an exception without text)";
    mono_unichar2* units = mono_string_chars(text);
    return zarnFromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(units), mono_string_length(text)));
}

}  // namespace

bool startManagedRuntime()
{
    if (g_image)
        return true;
    if (g_domain)
        return false;
    const std::string module = ownPath();
    const std::string folder = zarnExecutableFolder();
    // The run time keeps pointers into this module: it stays mapped.
    dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // The run time's own native helpers (libmono-native) call back into it
    // by name: its symbols must be global, though this module is not.
    Dl_info runtime{};
    if (dladdr(reinterpret_cast<void*>(&mono_jit_init_version), &runtime) && runtime.dli_fname)
        dlopen(runtime.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL);
    mono_config_parse(nullptr);
    // The managed sides' [DllImport] names: this module and netbase's entries.
    mono_dllmap_insert(nullptr, "netbridge-native", nullptr, module.c_str(), nullptr);
    const std::string netbaseEntries = module.substr(0, module.find_last_of('/') + 1) + "libznetbase.so";
    mono_dllmap_insert(nullptr, "znetbase", nullptr, netbaseEntries.c_str(), nullptr);
    // Programs reach the stand-in's user32 entries (clipboard, global
    // memory) by that name; Mono's own WinForms calls no user32 here.
    const std::string user = module.substr(0, module.find_last_of('/') + 1) + "libzmfc.so";
    mono_dllmap_insert(nullptr, "user32", nullptr, user.c_str(), nullptr);
    // Failures are told by the host: the module's start answers them.
    g_domain = mono_jit_init_version("zarn", "v4.0.30319");
    if (!g_domain)
        return false;
    // Programs named without a folder are looked for beside the host.
    mono_domain_set_config(g_domain, (folder + "/").c_str(), "zarn.config");
    const std::string assemblyPath = module.substr(0, module.find_last_of('/') + 1) + "netbridge.dll";
    MonoAssembly* assembly = mono_domain_assembly_open(g_domain, assemblyPath.c_str());
    if (!assembly)
        return false;
    g_image = mono_assembly_get_image(assembly);
    return true;
}

namespace {

// The method's answer, boxed; nothing when it cannot be called or throws
// (the exception is printed).
std::optional<MonoObject*> invokeManaged(const char* nameSpace, const char* className, const char* method,
                                         const wchar_t* text)
{
    if (!g_image)
        return std::nullopt;
    MonoClass* type = mono_class_from_name(g_image, nameSpace, className);
    MonoMethod* callee = type ? mono_class_get_method_from_name(type, method, text ? 1 : 0) : nullptr;
    if (!callee)
        return std::nullopt;
    void* arguments[1] = {};
    if (text) {
        const std::u16string units = zarnToUtf16(text);
        arguments[0] = mono_string_new_utf16(g_domain, reinterpret_cast<const mono_unichar2*>(units.c_str()),
                                             static_cast<int32_t>(units.size()));
    }
    MonoObject* failure = nullptr;
    MonoObject* result = mono_runtime_invoke(callee, nullptr, text ? arguments : nullptr, &failure);
    if (failure) {
        printText(L"\n" + textOf(failure));
        return std::nullopt;
    }
    return result;
}

}  // namespace

bool callManaged(const char* nameSpace, const char* className, const char* method, const wchar_t* text)
{
    return invokeManaged(nameSpace, className, method, text).has_value();
}

int callManagedForInt(const char* nameSpace, const char* className, const char* method, const wchar_t* text,
                      int failed)
{
    const std::optional<MonoObject*> result = invokeManaged(nameSpace, className, method, text);
    if (!result || !*result)
        return failed;
    return *static_cast<int32_t*>(mono_object_unbox(*result));
}

}  // namespace netbridge
