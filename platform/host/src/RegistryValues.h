#pragma once
// The few registry operations the host needs, over the Win32 calls.
#include <win32/Registry.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zarn::host {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::wstring text;   // REG_SZ, REG_EXPAND_SZ
    uint32_t dword = 0;  // REG_DWORD
};

// False when the key or the value is missing, or the value is neither a
// text nor a DWORD. An empty name is the key's unnamed value.
bool readRegistryValue(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       RegistryValue& value);

// Creates the key when missing. False when the registry refused.
bool writeRegistryText(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       const std::wstring& text);
bool writeRegistryDword(HKEY root, const std::wstring& keyPath, const std::wstring& name, uint32_t value);

// A key written again and again (saved variables set during commands):
// opened once, and again only when asked for another path or when the key
// went away (deleted, or the registry read from another file).
class KeptRegistryKey {
public:
    // As writeRegistryDword and writeRegistryText.
    bool writeDword(HKEY root, const std::wstring& keyPath, const std::wstring& name, uint32_t value);
    bool writeText(HKEY root, const std::wstring& keyPath, const std::wstring& name, const std::wstring& text);

private:
    bool write(HKEY root, const std::wstring& keyPath, const std::wstring& name, DWORD type, const BYTE* data,
               DWORD size);

    std::mutex m_mutex;
    HKEY m_root = nullptr;
    std::wstring m_path;
    HKEY m_key = nullptr;   // never closed at exit: the registry outlives it
};

bool registryKeyExists(HKEY root, const std::wstring& keyPath);
bool createRegistryKey(HKEY root, const std::wstring& keyPath);
// The names of the key's sub keys, in the registry's order; none when the
// key is missing.
std::vector<std::wstring> registrySubKeys(HKEY root, const std::wstring& keyPath);
// The key with everything below it.
bool deleteRegistryTree(HKEY root, const std::wstring& keyPath);
// Copies every value and sub key of one key into another (created when missing).
bool copyRegistryTree(HKEY root, const std::wstring& fromPath, const std::wstring& toPath);

}  // namespace zarn::host
