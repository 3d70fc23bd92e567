/*
 * Carries out the registry reads, writes, listings, copies and deletions for the profile and
 * access code. Most functions open the key for one operation and let a scoped holder close it on
 * every return path. KeptRegistryKey instead holds its key open between writes and opens it again
 * when the target changes or the handle no longer works. Failures come back as false or an empty
 * list.
 */
#include "RegistryValues.h"

namespace zarn::host {

namespace {

// Closes the key when it goes out of scope.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    bool open(HKEY root, const std::wstring& path, REGSAM access)
    {
        // Meant for one call per object: a second open or create would overwrite the handle
        // without closing the first.
        return RegOpenKeyExW(root, path.c_str(), 0, access, &m_key) == ERROR_SUCCESS;
    }
    bool create(HKEY root, const std::wstring& path)
    {
        return RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &m_key, nullptr)
            == ERROR_SUCCESS;
    }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

}  // namespace

bool readRegistryValue(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       RegistryValue& value)
{
    OpenKey key;
    if (!key.open(root, keyPath, KEY_READ))
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // Without a buffer this only finds the type and size, which decide how the value is read
    // below.
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    if (type == REG_DWORD) {
        uint32_t data = 0;
        size = sizeof data;
        if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size)
            != ERROR_SUCCESS)
            return false;
        value.type = type;
        value.dword = data;
        return true;
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    // One zeroed character more than stored, so the text ends properly even if it was saved
    // without a terminator. "AB" with its terminator is three characters, the buffer has four, and
    // the resize below cuts it to two.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size)
        != ERROR_SUCCESS)
        return false;
    text.resize(wcsnlen(text.c_str(), text.size()));
    // Only the member that fits the type is set; the other keeps what the caller had in it.
    value.type = type;
    value.text = text;
    return true;
}

bool writeRegistryText(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                       const std::wstring& text)
{
    OpenKey key;
    if (!key.create(root, keyPath))
        return false;
    // In bytes and with the terminator: "on" takes three characters.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size)
        == ERROR_SUCCESS;
}

bool writeRegistryDword(HKEY root, const std::wstring& keyPath, const std::wstring& name, uint32_t value)
{
    OpenKey key;
    if (!key.create(root, keyPath))
        return false;
    return RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value)
        == ERROR_SUCCESS;
}

bool KeptRegistryKey::writeDword(HKEY root, const std::wstring& keyPath, const std::wstring& name, uint32_t value)
{
    return write(root, keyPath, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

bool KeptRegistryKey::writeText(HKEY root, const std::wstring& keyPath, const std::wstring& name,
                                const std::wstring& text)
{
    return write(root, keyPath, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

bool KeptRegistryKey::write(HKEY root, const std::wstring& keyPath, const std::wstring& name, DWORD type,
                            const BYTE* data, DWORD size)
{
    // Held through the whole write, so another thread cannot close or replace the key between the
    // check and its use.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_key && m_root == root && m_path == keyPath) {
        const LSTATUS status = RegSetValueExW(m_key, name.c_str(), 0, type, data, size);
        // Only these two errors mean the handle is dead, and the code goes on to open the key
        // again. Any other result is final, so a refused write is not tried twice.
        if (status != ERROR_INVALID_HANDLE && status != ERROR_KEY_DELETED)
            return status == ERROR_SUCCESS;
    }
    if (m_key)
        RegCloseKey(m_key);
    // Cleared before the new attempt, so after a failure the next call does not take the old root
    // and path for an open key.
    m_key = nullptr;
    if (RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_key,
                        nullptr)
        != ERROR_SUCCESS) {
        m_key = nullptr;
        return false;
    }
    // Remembered only once the key is open, so m_root and m_path describe m_key whenever it is
    // set.
    m_root = root;
    m_path = keyPath;
    return RegSetValueExW(m_key, name.c_str(), 0, type, data, size) == ERROR_SUCCESS;
}

bool registryKeyExists(HKEY root, const std::wstring& keyPath)
{
    OpenKey key;
    return key.open(root, keyPath, KEY_READ);
}

bool createRegistryKey(HKEY root, const std::wstring& keyPath)
{
    OpenKey key;
    return key.create(root, keyPath);
}

std::vector<std::wstring> registrySubKeys(HKEY root, const std::wstring& keyPath)
{
    std::vector<std::wstring> names;
    OpenKey key;
    if (!key.open(root, keyPath, KEY_READ))
        return names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        // Reset on each pass, because the call replaces it with the length of the name found. Key
        // names have at most 255 characters, so 256 leaves room for the terminator.
        DWORD length = 256;
        if (RegEnumKeyExW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

bool deleteRegistryTree(HKEY root, const std::wstring& keyPath)
{
    return RegDeleteTreeW(root, keyPath.c_str()) == ERROR_SUCCESS;
}

// Copies the values first, then calls itself for each sub key. Values already in the target stay
// unless the source has one of the same name. The first failure stops the copy and leaves what was
// copied so far.
bool copyRegistryTree(HKEY root, const std::wstring& fromPath, const std::wstring& toPath)
{
    OpenKey from;
    OpenKey to;
    if (!from.open(root, fromPath, KEY_READ) || !to.create(root, toPath))
        return false;
    for (DWORD index = 0;; ++index) {
        // A value name can have up to 16383 characters, plus the terminator.
        std::vector<wchar_t> name(16384);
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD type = REG_NONE;
        DWORD size = 0;
        // Fetches the name and the data size only; the data is read by name once the buffer has
        // that size.
        LSTATUS status =
            RegEnumValueW(from.get(), index, name.data(), &nameLength, nullptr, &type, nullptr, &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS)
            return false;
        std::vector<BYTE> data(size);
        if (RegQueryValueExW(from.get(), name.data(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS
            || RegSetValueExW(to.get(), name.data(), 0, type, data.data(), size) != ERROR_SUCCESS)
            return false;
    }
    // The names are collected into a list before the first sub key is copied, so no enumeration is
    // open while keys are created.
    for (const std::wstring& sub : registrySubKeys(root, fromPath))
        if (!copyRegistryTree(root, fromPath + L"\\" + sub, toPath + L"\\" + sub))
            return false;
    return true;
}

}  // namespace zarn::host
