#pragma once
// The host UI library's read access to one registry key.
#include <mfc/CString.h>
#include <win32/Registry.h>

class CPxUiRegistryAccess {
public:
    CPxUiRegistryAccess() = default;
    ~CPxUiRegistryAccess() { close(); }
    CPxUiRegistryAccess(const CPxUiRegistryAccess&) = delete;
    CPxUiRegistryAccess& operator=(const CPxUiRegistryAccess&) = delete;

    // Opens an existing key for reading (never creates one); closes the key
    // held before.
    bool open(HKEY root, const wchar_t* path);
    bool isOpen() const { return m_key != nullptr; }

    // A text value (REG_SZ or REG_EXPAND_SZ, not expanded); a null or empty
    // name is the key's unnamed value. False, and `out` unchanged, when the
    // key is not open or the value is missing or no text.
    bool getString(const wchar_t* valueName, CString& out) const;
    // A DWORD value; false, and `out` unchanged, when it is missing or no DWORD.
    bool getDWord(const wchar_t* valueName, DWORD& out) const;

    void close();

private:
    HKEY m_key = nullptr;
};

// The host UI library's write access to one registry key.
class CPxUiRegistryWriteAccess {
public:
    CPxUiRegistryWriteAccess() = default;
    ~CPxUiRegistryWriteAccess() { close(); }
    CPxUiRegistryWriteAccess(const CPxUiRegistryWriteAccess&) = delete;
    CPxUiRegistryWriteAccess& operator=(const CPxUiRegistryWriteAccess&) = delete;

    // Opens the key for writing, creating it when missing; closes the key held before.
    bool open(HKEY root, const wchar_t* path);
    bool isOpen() const { return m_key != nullptr; }
    bool setDWord(const wchar_t* valueName, DWORD value);
    void close();

private:
    HKEY m_key = nullptr;
};
