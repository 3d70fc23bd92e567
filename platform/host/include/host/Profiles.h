#pragma once
// User profiles. They live in the registry below the product key:
//   HKEY_CURRENT_USER\<product key>\Profiles          unnamed value: the current profile's name
//   HKEY_CURRENT_USER\<product key>\Profiles\<name>   one key per profile, with its settings
// The host makes "<<Unnamed Profile>>" current when it starts without any.
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

class KvApProfileManagerReactor;

class KvApProfileManager {
public:
    // The profiles' names, sorted without regard to case; returns their count.
    int ProfileListNames(OdArray<OdString>& names);

    // The full key of a profile, its root's name first:
    //   "HKEY_CURRENT_USER\<product key>\Profiles\<name>"
    // as a new buffer (odutNewBuffer) that the caller frees with
    // odutDelBuffer; null for a profile that does not exist.
    void ProfileRegistryKey(wchar_t*& key, const wchar_t* profileName);

    // The current profile's name; empty when none is set.
    OdString currentProfileName();

    // eOk; eKeyNotFound for a profile that does not exist.
    OdResult ProfileSetCurrent(const wchar_t* profileName);

    // A new, empty profile, or a copy of an existing one. eDuplicateKey when
    // the name is taken, eKeyNotFound for a missing base, eInvalidInput for
    // an empty name or one with a backslash.
    OdResult ProfileCreate(const wchar_t* profileName, const wchar_t* baseProfileName = nullptr);

    // eInvalidInput for the current profile (as the host refuses to delete
    // the profile in use); eKeyNotFound for a missing one.
    OdResult ProfileDelete(const wchar_t* profileName);

    // The current profile stays current under its new name.
    OdResult ProfileRename(const wchar_t* newName, const wchar_t* oldName);

    // Reactors (KvApProfileManagerReactor below) are told in the order they
    // were added; their owner adds, removes and deletes them.
    void addReactor(KvApProfileManagerReactor* reactor);
    void removeReactor(KvApProfileManagerReactor* reactor);
    // ProfileSetCurrent between currentProfileWillChange and, when the
    // profile became current, currentProfileChanged.
    OdResult setCurrentProfile(const wchar_t* profileName);
};

KvApProfileManager* kvProfileManagerPtr();

// The name the host gives the profile it makes when there is none.
inline constexpr wchar_t kZarnUnnamedProfile[] = L"<<Unnamed Profile>>";

// Told of the profile manager's changes, each with a profile's name.
class KvApProfileManagerReactor {
public:
    virtual ~KvApProfileManagerReactor() = default;
    virtual void currentProfileWillChange(const wchar_t* profileName) {}
    virtual void currentProfileChanged(const wchar_t* profileName) {}
    virtual void currentProfileWillBeReset(const wchar_t* profileName) {}
    virtual void currentProfileReset(const wchar_t* profileName) {}
    virtual void currentProfileWillBeSaved(const wchar_t* profileName) {}
    virtual void currentProfileSaved(const wchar_t* profileName) {}
    virtual void profileWillReset(const wchar_t* profileName) {}
    virtual void profileReset(const wchar_t* profileName) {}
    virtual void profileWillBeSaved(const wchar_t* profileName) {}
    virtual void profileSaved(const wchar_t* profileName) {}
};

