// The registry and profile calls of the managed configuration sections:
// plain C entries over the win32 registry stand-in and the host's profile
// manager. Keys cross as their handles, the predefined roots included; a
// null or closed handle is refused like any other bad handle.
#include "ManagedText.h"

#include <host/Profiles.h>
#include <host/System.h>

#include <drawing/ResBuf.h>

#include <win32/Registry.h>
#include <win32/Utf16.h>

#include <cstring>
#include <string>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Tells the managed configuration manager of the profile manager's
// notifications: the kind (the order below) and the profile's name.
class ManagedProfileReactor : public KvApProfileManagerReactor {
public:
    typedef void (*Notice)(int kind, const char16_t* profileName);
    enum Kind { kCurrentWillChange, kCurrentChanged, kCurrentWillBeReset, kCurrentReset, kCurrentWillBeSaved,
                kCurrentSaved, kWillReset, kReset, kWillBeSaved, kSaved };

    explicit ManagedProfileReactor(Notice notice) : m_notice(notice) {}
    void currentProfileWillChange(const wchar_t* name) override { tell(kCurrentWillChange, name); }
    void currentProfileChanged(const wchar_t* name) override { tell(kCurrentChanged, name); }
    void currentProfileWillBeReset(const wchar_t* name) override { tell(kCurrentWillBeReset, name); }
    void currentProfileReset(const wchar_t* name) override { tell(kCurrentReset, name); }
    void currentProfileWillBeSaved(const wchar_t* name) override { tell(kCurrentWillBeSaved, name); }
    void currentProfileSaved(const wchar_t* name) override { tell(kCurrentSaved, name); }
    void profileWillReset(const wchar_t* name) override { tell(kWillReset, name); }
    void profileReset(const wchar_t* name) override { tell(kReset, name); }
    void profileWillBeSaved(const wchar_t* name) override { tell(kWillBeSaved, name); }
    void profileSaved(const wchar_t* name) override { tell(kSaved, name); }

private:
    void tell(Kind kind, const wchar_t* name) { m_notice(kind, zarnToUtf16(name ? name : L"").c_str()); }

    Notice m_notice;
};

}  // namespace

NETBRIDGE_ENTRY int nbrRegOpen(HKEY parent, const char16_t* name, HKEY* key)
{
    *key = nullptr;
    return RegOpenKeyExW(parent, netbridge::fromManaged(name).c_str(), 0, KEY_ALL_ACCESS, key);
}

NETBRIDGE_ENTRY int nbrRegCreate(HKEY parent, const char16_t* name, HKEY* key)
{
    *key = nullptr;
    return RegCreateKeyExW(parent, netbridge::fromManaged(name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key,
                           nullptr);
}

NETBRIDGE_ENTRY int nbrRegClose(HKEY key)
{
    return RegCloseKey(key);
}

// A name that names no sub-key (empty, or separators only) would be the
// section's own key, the whole profile for a profile's section: refused.
NETBRIDGE_ENTRY int nbrRegDeleteTree(HKEY parent, const char16_t* name)
{
    const std::wstring subKey = netbridge::fromManaged(name);
    if (subKey.find_first_not_of(L'\\') == std::wstring::npos)
        return ERROR_INVALID_PARAMETER;
    return RegDeleteTreeW(parent, subKey.c_str());
}

NETBRIDGE_ENTRY int nbrRegQueryType(HKEY key, const char16_t* name, int* type)
{
    DWORD kind = 0;
    const LSTATUS status = RegQueryValueExW(key, netbridge::fromManaged(name).c_str(), nullptr, &kind, nullptr, nullptr);
    *type = static_cast<int>(kind);
    return status;
}

NETBRIDGE_ENTRY int nbrRegReadDword(HKEY key, const char16_t* name, unsigned* value)
{
    DWORD type = 0, size = sizeof(DWORD), read = 0;
    const LSTATUS status =
        RegQueryValueExW(key, netbridge::fromManaged(name).c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&read), &size);
    *value = read;
    return status == ERROR_SUCCESS && type == REG_DWORD ? ERROR_SUCCESS : (status ? status : ERROR_INVALID_DATA);
}

// The string value into the caller's buffer; its length, or -1 when it
// cannot be read as a string.
NETBRIDGE_ENTRY int nbrRegReadString(HKEY key, const char16_t* name, char16_t* buffer, int size)
{
    const std::wstring valueName = netbridge::fromManaged(name);
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return -1;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(&text[0]), &got) !=
        ERROR_SUCCESS)
        return -1;
    text.resize(std::wcslen(text.c_str()));
    return netbridge::copyToManaged(text, buffer, size);
}

NETBRIDGE_ENTRY int nbrRegWriteDword(HKEY key, const char16_t* name, unsigned value)
{
    const DWORD data = value;
    return RegSetValueExW(key, netbridge::fromManaged(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof data);
}

NETBRIDGE_ENTRY int nbrRegWriteString(HKEY key, const char16_t* name, const char16_t* value)
{
    const std::wstring text = netbridge::fromManaged(value);
    return RegSetValueExW(key, netbridge::fromManaged(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

NETBRIDGE_ENTRY int nbrRegDeleteValue(HKEY key, const char16_t* name)
{
    return RegDeleteValueW(key, netbridge::fromManaged(name).c_str());
}

// The product's key below HKEY_CURRENT_USER.
NETBRIDGE_ENTRY int nbrProductKey(char16_t* buffer, int size)
{
    return netbridge::copyToManaged(kvrxProductKey(), buffer, size);
}

// The current profile's full key ("HKEY_CURRENT_USER\..."); empty when
// there is no current profile.
NETBRIDGE_ENTRY int nbrCurrentProfileKey(char16_t* buffer, int size)
{
    KvApProfileManager* profiles = kvProfileManagerPtr();
    std::wstring path;
    if (profiles) {
        wchar_t* key = nullptr;
        profiles->ProfileRegistryKey(key, profiles->currentProfileName().c_str());
        if (key) {
            path = key;
            odutDelBuffer(key);
        }
    }
    return netbridge::copyToManaged(path, buffer, size);
}

NETBRIDGE_ENTRY int nbrSetCurrentProfile(const char16_t* name)
{
    KvApProfileManager* profiles = kvProfileManagerPtr();
    return profiles ? profiles->setCurrentProfile(netbridge::fromManaged(name).c_str()) : eNullObjectPointer;
}

// Null without a profile manager.
NETBRIDGE_ENTRY ManagedProfileReactor* nbrProfileReactorCreate(ManagedProfileReactor::Notice notice)
{
    KvApProfileManager* profiles = kvProfileManagerPtr();
    if (!profiles)
        return nullptr;
    auto* reactor = new ManagedProfileReactor(notice);
    profiles->addReactor(reactor);
    return reactor;
}

NETBRIDGE_ENTRY void nbrProfileReactorDestroy(ManagedProfileReactor* reactor)
{
    if (!reactor)
        return;
    if (KvApProfileManager* profiles = kvProfileManagerPtr())
        profiles->removeReactor(reactor);
    delete reactor;
}
