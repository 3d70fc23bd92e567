/*
 * Maps text keys to hook functions, one per key, with lookups going through getHook, which gives
 * null for a missing key.
 */
#include <host/HookRegistry.h>

bool CJwHookRegistry::addHook(const wchar_t* key, KvHookFunction function)
{
    if (!key || !*key || !function)
        return false;
    // Adding under a key already present replaces its function.
    m_hooks[key] = function;
    return true;
}

bool CJwHookRegistry::hasHook(const wchar_t* key) const
{
    return getHook(key) != nullptr;
}

KvHookFunction CJwHookRegistry::getHook(const wchar_t* key) const
{
    if (!key)
        return nullptr;
    const auto it = m_hooks.find(key);
    return it == m_hooks.end() ? nullptr : it->second;
}

bool CJwHookRegistry::callHook(const wchar_t* key, KvHookFunction* function) const
{
    const KvHookFunction found = getHook(key);
    // The function is handed back, not run; on a miss the caller's pointer becomes null.
    if (function)
        *function = found;
    return found != nullptr;
}

bool CJwHookRegistry::removeHook(const wchar_t* key)
{
    return key && m_hooks.erase(key) > 0;
}

void CJwHookRegistry::clear()
{
    m_hooks.clear();
}
