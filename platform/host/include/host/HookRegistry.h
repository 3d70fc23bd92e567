#pragma once
// Functions that modules offer the host and each other under a key
// ("key_filterLayer", "key_PreviewService" ...): the owner installs one at
// start and removes it at unload; a caller asks hasHook first and skips the
// step when the key is not installed. Each hook has its own signature,
// known to its owner and its callers; the registry keeps it as a plain
// function pointer.
#include <map>
#include <string>

typedef void (*KvHookFunction)();

class CJwHookRegistry {
public:
    // Installs or replaces the function under the key; false for an empty
    // key or a null function.
    bool addHook(const wchar_t* key, KvHookFunction function);
    template <class R, class... Args>
    bool addHook(const wchar_t* key, R (*function)(Args...))
    {
        return addHook(key, reinterpret_cast<KvHookFunction>(function));
    }

    bool hasHook(const wchar_t* key) const;
    // Null when the key is not installed.
    KvHookFunction getHook(const wchar_t* key) const;
    // The function through an out pointer, as callers of the hook ask for
    // it; false (and null) when the key is not installed.
    bool callHook(const wchar_t* key, KvHookFunction* function) const;
    template <class F>
    F* getHookAs(const wchar_t* key) const
    {
        return reinterpret_cast<F*>(getHook(key));
    }

    // False when the key was not installed.
    bool removeHook(const wchar_t* key);
    void clear();

private:
    std::map<std::wstring, KvHookFunction> m_hooks;   // keys compare exactly
};
