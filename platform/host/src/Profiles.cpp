/*
 * Manages the profiles, each a registry key below the profiles key, whose unnamed value holds the
 * name of the current one. Names from callers are first matched without regard to case against the
 * existing keys, and the registry's own spelling is used from then on. The current profile's key
 * path is cached together with the registry's change count, so it is looked up again only after a
 * change. Switching through setCurrentProfile tells the reactors; ProfileSetCurrent by itself does
 * not.
 */
#include <host/Profiles.h>

#include "ProfileKeys.h"
#include "RegistryValues.h"
#include "TextUtil.h"

#include <host/System.h>

#include <drawing/ResBuf.h>

#include <win32/RegistryStore.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace zarn::host {

namespace {

// The sort makes the listing, and the first profile that ensureCurrentProfile falls back to,
// independent of the registry's order.
std::vector<std::wstring> sortedProfileNames()
{
    std::vector<std::wstring> names = registrySubKeys(HKEY_CURRENT_USER, profilesKeyPath());
    std::sort(names.begin(), names.end(), NoCaseLess());
    return names;
}

// The profile's name as the registry spells it, when it exists.
std::optional<std::wstring> storedProfileName(const wchar_t* name)
{
    if (!name || !*name)
        return std::nullopt;
    // Registry key names ignore case, so asking for "draft" finds a profile stored as "Draft".
    for (const std::wstring& stored : sortedProfileNames())
        if (equalsNoCase(stored, name))
            return stored;
    return std::nullopt;
}

bool isValidProfileName(const wchar_t* name)
{
    // A backslash separates key levels; a name containing one would create a key inside another
    // profile.
    return name && *name && !std::wcschr(name, L'\\');
}

void setCurrentProfileName(const std::wstring& name)
{
    writeRegistryText(HKEY_CURRENT_USER, profilesKeyPath(), L"", name);
}

}  // namespace

std::wstring profilesKeyPath()
{
    return std::wstring(kvrxProductKey()) + L"\\Profiles";
}

std::wstring currentProfileName()
{
    RegistryValue value;
    // A value of another type counts as unset, just like a missing one.
    if (!readRegistryValue(HKEY_CURRENT_USER, profilesKeyPath(), L"", value) || value.type != REG_SZ)
        return std::wstring();
    return value.text;
}

namespace {

// The current profile's key as last found, and the registry's change count
// it was found at: saved variables and profile settings ask at every write.
struct KnownProfileKey {
    // Guards the three fields below.
    std::mutex mutex;
    unsigned long long changeCount = 0;
    // Needed besides the path because an empty path is also a valid result, meaning there is no
    // usable current profile.
    bool known = false;
    std::wstring path;
};

KnownProfileKey& knownProfileKey()
{
    static KnownProfileKey known;
    return known;
}

}  // namespace

std::wstring currentProfileKeyPath()
{
    KnownProfileKey& known = knownProfileKey();
    // Read before the lookup on purpose. If the registry changes while the lookup runs, the path
    // is stored under the older count and the next call looks again; a count read afterwards would
    // keep an outdated path alive.
    const unsigned long long changeCount = zarnRegistryChangeCount();
    {
        std::lock_guard<std::mutex> lock(known.mutex);
        if (known.known && known.changeCount == changeCount)
            return known.path;
    }
    // The lock is not held during the registry lookup. Two threads may both look the path up, and
    // the later one to finish overwrites the entry.
    const std::optional<std::wstring> name = storedProfileName(currentProfileName().c_str());
    std::wstring path = name ? profilesKeyPath() + L"\\" + *name : std::wstring();
    std::lock_guard<std::mutex> lock(known.mutex);
    known.changeCount = changeCount;
    known.known = true;
    known.path = path;
    return path;
}

void keepProfileKeyThroughOwnChange(unsigned long long changeCountBefore)
{
    KnownProfileKey& known = knownProfileKey();
    const unsigned long long changeCount = zarnRegistryChangeCount();
    std::lock_guard<std::mutex> lock(known.mutex);
    // With 7 as the count before the write, the entry moves on only if it was found at 7 and the
    // count is now 8. A count of 9 means something else changed as well, so the entry stays at 7
    // and the next lookup goes to the registry.
    if (known.known && known.changeCount == changeCountBefore && changeCount == changeCountBefore + 1)
        known.changeCount = changeCount;
}

void ensureCurrentProfile()
{
    const std::vector<std::wstring> names = sortedProfileNames();
    if (names.empty()) {
        createRegistryKey(HKEY_CURRENT_USER, profilesKeyPath() + L"\\" + kZarnUnnamedProfile);
        setCurrentProfileName(kZarnUnnamedProfile);
        return;
    }
    // Also covers a current name whose key has been deleted: the unnamed value is still set, but
    // no stored profile matches it.
    if (!storedProfileName(currentProfileName().c_str()))
        setCurrentProfileName(names.front());
}

}  // namespace zarn::host

using namespace zarn::host;

int KvApProfileManager::ProfileListNames(OdArray<OdString>& names)
{
    names.clear();
    for (const std::wstring& name : sortedProfileNames())
        names.append(OdString(name.c_str()));
    return static_cast<int>(names.length());
}

void KvApProfileManager::ProfileRegistryKey(wchar_t*& key, const wchar_t* profileName)
{
    // Stays null when the profile is unknown or the buffer cannot be had, so callers must test it.
    key = nullptr;
    const std::optional<std::wstring> name = storedProfileName(profileName);
    if (!name)
        return;
    const std::wstring text = L"HKEY_CURRENT_USER\\" + profilesKeyPath() + L"\\" + *name;
    // The size is in bytes, with one character more for the terminator written below.
    auto* buffer = static_cast<wchar_t*>(odutNewBuffer((text.size() + 1) * sizeof(wchar_t)));
    if (!buffer)
        return;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    key = buffer;
}

OdString KvApProfileManager::currentProfileName()
{
    return OdString(zarn::host::currentProfileName().c_str());
}

OdResult KvApProfileManager::ProfileSetCurrent(const wchar_t* profileName)
{
    const std::optional<std::wstring> name = storedProfileName(profileName);
    if (!name)
        return eKeyNotFound;
    // Must come before loadSaved, which would otherwise still read the values of the profile being
    // left.
    setCurrentProfileName(*name);
    // The saved system variables are the new profile's.
    CJwSystem::instance()->sysVarRegistry().loadSaved();
    return eOk;
}

OdResult KvApProfileManager::ProfileCreate(const wchar_t* profileName, const wchar_t* baseProfileName)
{
    if (!isValidProfileName(profileName))
        return eInvalidInput;
    // The comparison ignores case, so "DRAFT" is refused while "Draft" exists; the registry would
    // treat both as the same key.
    if (storedProfileName(profileName))
        return eDuplicateKey;
    const std::wstring newPath = profilesKeyPath() + L"\\" + profileName;
    if (baseProfileName && *baseProfileName) {
        const std::optional<std::wstring> base = storedProfileName(baseProfileName);
        if (!base)
            return eKeyNotFound;
        // The new profile starts with all values and sub keys of the base; without a base it
        // starts as an empty key.
        return copyRegistryTree(HKEY_CURRENT_USER, profilesKeyPath() + L"\\" + *base, newPath)
            ? eOk
            : eFileAccessErr;
    }
    return createRegistryKey(HKEY_CURRENT_USER, newPath) ? eOk : eFileAccessErr;
}

OdResult KvApProfileManager::ProfileDelete(const wchar_t* profileName)
{
    const std::optional<std::wstring> name = storedProfileName(profileName);
    if (!name)
        return eKeyNotFound;
    // The current profile cannot be deleted, as the unnamed value would then name a missing key.
    if (equalsNoCase(*name, zarn::host::currentProfileName()))
        return eInvalidInput;
    return deleteRegistryTree(HKEY_CURRENT_USER, profilesKeyPath() + L"\\" + *name) ? eOk : eFileAccessErr;
}

OdResult KvApProfileManager::ProfileRename(const wchar_t* newName, const wchar_t* oldName)
{
    const std::optional<std::wstring> old = storedProfileName(oldName);
    if (!old)
        return eKeyNotFound;
    if (!isValidProfileName(newName))
        return eInvalidInput;
    const std::optional<std::wstring> taken = storedProfileName(newName);
    // A match with the old profile itself is allowed: renaming "Draft" to "DRAFT" finds "Draft" as
    // taken, but that is the key being renamed.
    if (taken && !equalsNoCase(*taken, *old))
        return eDuplicateKey;

    const bool wasCurrent = equalsNoCase(*old, zarn::host::currentProfileName());
    // The registry has no rename: copy under a temporary name first, so a
    // rename that only changes letter case works too, then drop the old key.
    const std::wstring oldPath = profilesKeyPath() + L"\\" + *old;
    // Renaming "Draft" goes through "Draft.renaming", a key beside the other profiles.
    const std::wstring tempPath = profilesKeyPath() + L"\\" + *old + L".renaming";
    if (!copyRegistryTree(HKEY_CURRENT_USER, oldPath, tempPath)
        || !deleteRegistryTree(HKEY_CURRENT_USER, oldPath))
        return eFileAccessErr;
    const std::wstring newPath = profilesKeyPath() + L"\\" + newName;
    if (!copyRegistryTree(HKEY_CURRENT_USER, tempPath, newPath) || !deleteRegistryTree(HKEY_CURRENT_USER, tempPath))
        return eFileAccessErr;
    // The unnamed value still holds the old name here. Left alone, it would match no profile, and
    // ensureCurrentProfile would switch to the first one in the list.
    if (wasCurrent)
        setCurrentProfileName(newName);
    return eOk;
}

KvApProfileManager* kvProfileManagerPtr()
{
    static KvApProfileManager manager;
    return &manager;
}

namespace {

std::vector<KvApProfileManagerReactor*>& profileReactors()
{
    // Holds plain pointers and does not own the reactors, so a reactor must be removed before it
    // is destroyed.
    static std::vector<KvApProfileManagerReactor*> reactors;
    return reactors;
}

}  // namespace

void KvApProfileManager::addReactor(KvApProfileManagerReactor* reactor)
{
    auto& reactors = profileReactors();
    // Each reactor is kept once, so adding it twice does not make it hear a change twice.
    if (reactor && std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
        reactors.push_back(reactor);
}

void KvApProfileManager::removeReactor(KvApProfileManagerReactor* reactor)
{
    auto& reactors = profileReactors();
    reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

OdResult KvApProfileManager::setCurrentProfile(const wchar_t* profileName)
{
    // A null name becomes empty, which ProfileSetCurrent answers with eKeyNotFound.
    const std::wstring name = profileName ? profileName : L"";
    // A reactor removed while the others are told is not told again.
    const auto tell = [](auto&& call) {
        // Looping over a copy lets a reactor add or remove reactors during its call without
        // invalidating the loop. One added meanwhile is first told in the next round.
        const std::vector<KvApProfileManagerReactor*> snapshot = profileReactors();
        for (KvApProfileManagerReactor* reactor : snapshot)
            if (std::find(profileReactors().begin(), profileReactors().end(), reactor) != profileReactors().end())
                call(reactor);
    };
    // Sent before the name is looked up, so reactors can get this call without a following
    // currentProfileChanged when the switch fails.
    tell([&](KvApProfileManagerReactor* reactor) { reactor->currentProfileWillChange(name.c_str()); });
    const OdResult status = ProfileSetCurrent(name.c_str());
    if (status == eOk)
        tell([&](KvApProfileManagerReactor* reactor) { reactor->currentProfileChanged(name.c_str()); });
    return status;
}

