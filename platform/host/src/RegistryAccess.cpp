/*
 * Wraps one open registry key for reading and one for writing. Call open first: until it succeeds,
 * reads and writes return false.
 */
#include <host/RegistryAccess.h>

#include "RegistryValues.h"

bool CPxUiRegistryAccess::open(HKEY root, const wchar_t* path)
{
    // Releases the earlier key, so an object can be opened again; if the new open fails, it is
    // left closed.
    close();
    if (RegOpenKeyExW(root, path ? path : L"", 0, KEY_READ, &m_key) != ERROR_SUCCESS) {
        m_key = nullptr;
        return false;
    }
    return true;
}

bool CPxUiRegistryAccess::getString(const wchar_t* valueName, CString& out) const
{
    if (!m_key)
        return false;
    zarn::host::RegistryValue value;
    // The empty key path means m_key itself. Text of type REG_EXPAND_SZ is returned with its
    // variables unexpanded, and out is untouched on failure.
    if (!zarn::host::readRegistryValue(m_key, L"", valueName ? valueName : L"", value)
        || (value.type != REG_SZ && value.type != REG_EXPAND_SZ))
        return false;
    out = value.text.c_str();
    return true;
}

void CPxUiRegistryAccess::close()
{
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
}

bool CPxUiRegistryAccess::getDWord(const wchar_t* valueName, DWORD& out) const
{
    if (!m_key)
        return false;
    zarn::host::RegistryValue value;
    if (!zarn::host::readRegistryValue(m_key, L"", valueName ? valueName : L"", value) || value.type != REG_DWORD)
        return false;
    out = value.dword;
    return true;
}

bool CPxUiRegistryWriteAccess::open(HKEY root, const wchar_t* path)
{
    close();
    // Unlike the reading class, this creates a missing key.
    if (RegCreateKeyExW(root, path ? path : L"", 0, nullptr, 0, KEY_WRITE, nullptr, &m_key, nullptr) != ERROR_SUCCESS) {
        m_key = nullptr;
        return false;
    }
    return true;
}

bool CPxUiRegistryWriteAccess::setDWord(const wchar_t* valueName, DWORD value)
{
    return m_key && zarn::host::writeRegistryDword(m_key, L"", valueName ? valueName : L"", value);
}

void CPxUiRegistryWriteAccess::close()
{
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
}
