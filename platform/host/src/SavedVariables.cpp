// Saved system variables: values of the profile key's "Variables", one per
// variable, named as the variable: integers as REG_DWORD, reals and points
// as texts ("0.5", "1,2,3") that read back exactly, texts as REG_SZ.
#include "SysVarEntry.h"

#include "ProfileKeys.h"
#include "RegistryValues.h"
#include "TextUtil.h"

#include "InputParsing.h"

#include <win32/Registry.h>
#include <win32/RegistryStore.h>

namespace zarn::host {

namespace {

std::wstring variablesKeyPath()
{
    const std::wstring profileKey = currentProfileKeyPath();
    return profileKey.empty() ? std::wstring() : profileKey + L"\\Variables";
}

// Saved variables are set during commands (AUTOSNAP off and on around a
// drag): their key is walked to and opened once.
KeptRegistryKey& variablesKey()
{
    static KeptRegistryKey* key = new KeptRegistryKey;   // used until exit
    return *key;
}

std::wstring savedPointText(const SysVarValue& value)
{
    std::wstring text = shortestReal(value.point[0]) + L"," + shortestReal(value.point[1]);
    if (value.type == RT3DPOINT)
        text += L"," + shortestReal(value.point[2]);
    return text;
}

}  // namespace

bool readSavedValue(const SysVarEntry& entry, SysVarValue& value)
{
    const std::wstring keyPath = variablesKeyPath();
    if (keyPath.empty())
        return false;
    RegistryValue stored;
    if (!readRegistryValue(HKEY_CURRENT_USER, keyPath, entry.name, stored))
        return false;

    SysVarValue result;
    result.type = entry.defaultValue.type;
    switch (result.type) {
    case RTSHORT:
    case RTLONG:
        if (stored.type != REG_DWORD)
            return false;
        result.integer = static_cast<int32_t>(stored.dword);
        break;
    case RTREAL:
        if (stored.type != REG_SZ || !parseReal(stored.text, result.real))
            return false;
        break;
    case RTSTR:
        if (stored.type != REG_SZ)
            return false;
        result.text = stored.text;
        break;
    case RTPOINT:
    case RT3DPOINT: {
        Point3 point;
        if (stored.type != REG_SZ || !parsePoint(stored.text, PointInputContext{}, point)
            || stored.text.find_first_of(L"@<") != std::wstring::npos)
            return false;
        result.point[0] = point.x;
        result.point[1] = point.y;
        result.point[2] = result.type == RT3DPOINT ? point.z : 0.0;
        break;
    }
    default:
        return false;
    }
    value = result;
    return true;
}

void writeSavedValue(const SysVarEntry& entry, const SysVarValue& value)
{
    const unsigned long long changeCountBefore = zarnRegistryChangeCount();
    const std::wstring keyPath = variablesKeyPath();
    if (keyPath.empty())
        return;
    bool written = false;
    switch (value.type) {
    case RTSHORT:
    case RTLONG:
        written = variablesKey().writeDword(HKEY_CURRENT_USER, keyPath, entry.name,
                                            static_cast<uint32_t>(value.integer));
        break;
    case RTREAL:
        written = variablesKey().writeText(HKEY_CURRENT_USER, keyPath, entry.name, shortestReal(value.real));
        break;
    case RTSTR:
        written = variablesKey().writeText(HKEY_CURRENT_USER, keyPath, entry.name, value.text);
        break;
    case RTPOINT:
    case RT3DPOINT:
        written = variablesKey().writeText(HKEY_CURRENT_USER, keyPath, entry.name, savedPointText(value));
        break;
    default:
        break;
    }
    // A variable set twice in a command (AUTOSNAP off and on) finds the
    // profile's key once.
    if (written)
        keepProfileKeyThroughOwnChange(changeCountBefore);
}

}  // namespace zarn::host
