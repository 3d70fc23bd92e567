// Configuration sections and profile events as a program uses them
// (tests/data/ConfigurationCases.cs), checked against the registry.
#include "ManagedHostTest.h"

#include <host/Profiles.h>
#include <host/System.h>

#include <win32/Registry.h>

#include <cstring>

namespace {

// The registry value below HKEY_CURRENT_USER\<product key>\<path>, as text:
// "dword N", "sz TEXT", or "none".
std::wstring registryValue(const std::wstring& path, const wchar_t* name)
{
    // An empty path stands for the product key itself, which is how the "global" section is
    // checked below.
    const std::wstring key = std::wstring(kvrxProductKey()) + L"\\" + path;
    HKEY opened = nullptr;
    // A missing key and a missing value both give "none"; a test that must tell them apart has to
    // look for itself.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return L"none";
    // The zeroes end a text that was stored without its terminator. The size passed is in bytes,
    // and a value that does not fit makes the query fail and reads as "none".
    wchar_t data[256] = {};
    DWORD type = 0, size = sizeof data;
    const LSTATUS status = RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
    // Closed before the status is looked at, so the early return below leaves no key open.
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS)
        return L"none";
    if (type == REG_DWORD) {
        DWORD value = 0;
        // Copied out bytewise, as the buffer is an array of characters and not a DWORD.
        std::memcpy(&value, data, sizeof value);
        return L"dword " + std::to_wstring(value);
    }
    // Other types are named by number only, so a binary value would give "type 3".
    return type == REG_SZ ? L"sz " + std::wstring(data) : L"type " + std::to_wstring(type);
}

// Asks for the current profile on each call, so the path follows a profile switch made in between.
std::wstring profilePath()
{
    return L"Profiles\\" + std::wstring(kvProfileManagerPtr()->currentProfileName().c_str());
}

TEST_F(ManagedPrograms, ValuesAreWrittenAndReadBackByTheirRegistryTypes)
{
    // Each row holds what is written, the program's answer, what is read back and what the
    // registry then holds. Integers and the flag come back unsigned: -1 is stored and read as
    // 4294967295, which is 2^32 - 1. The refused "long" must leave nothing behind, so its read
    // falls to the default.
    const struct {
        const wchar_t* write;
        const wchar_t* answer;
        const wchar_t* read;
        const wchar_t* stored;
    } cases[] = {
        {L"\"Unsigned\" \"uint\" 7", L"ok", L"UInt32 7", L"dword 7"},
        {L"\"Signed\" \"int\" -1", L"ok", L"UInt32 4294967295", L"dword 4294967295"},
        {L"\"Short\" \"short\" 12", L"ok", L"UInt32 12", L"dword 12"},
        {L"\"Flag\" \"bool\" 1", L"ok", L"UInt32 1", L"dword 1"},
        {L"\"Text\" \"string\" \"100% sure\"", L"ok", L"String 100% sure", L"sz 100% sure"},
        {L"\"Wide\" \"long\" 5", L"refused 366", L"String default (absent)", L"none"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(lisp(L"(config-write \"global\" " + std::wstring(each.write) + L")"),
                  L"\"" + std::wstring(each.answer) + L"\"")
            << each.write;
        // Cuts the name out of the first quotes. In "Unsigned" the closing quote is at index 9, so
        // 8 characters are taken from index 1.
        const std::wstring name = std::wstring(each.write).substr(1, std::wstring(each.write).find(L'"', 1) - 1);
        EXPECT_EQ(lisp(L"(config-read \"global\" \"" + name + L"\")"), L"\"" + std::wstring(each.read) + L"\"")
            << each.write;
        EXPECT_EQ(registryValue(L"", name.c_str()), each.stored) << each.write;
    }
    // Another type in the registry reads as the default.
    HKEY product = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kvrxProductKey(), 0, KEY_ALL_ACCESS, &product), ERROR_SUCCESS);
    // Written straight to the registry, past the program, to set up a value that is present but of
    // a type the section does not hand out.
    const BYTE bytes[3] = {1, 2, 3};
    ASSERT_EQ(RegSetValueExW(product, L"Binary", 0, REG_BINARY, bytes, 3), ERROR_SUCCESS);
    RegCloseKey(product);
    // No "(absent)" follows here, unlike the answer for the refused "long" value, which was never
    // stored.
    EXPECT_EQ(lisp(L"(config-read \"global\" \"Binary\")"), L"\"String default\"");

    EXPECT_EQ(lisp(L"(config-delete \"global\" \"Unsigned\")"), L"\"ok\"");
    EXPECT_EQ(registryValue(L"", L"Unsigned"), L"none");
    EXPECT_EQ(lisp(L"(config-delete \"global\" \"Unsigned\")"), L"\"refused 366\"") << "nothing to delete";
}

TEST_F(ManagedPrograms, SubsectionsAreCreatedFoundAndDeletedWithWhatTheyHold)
{
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"contains\" \"Tool\")"), L"\"no\"");
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"open\" \"Tool\")"), L"\"null\"");
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"create\" \"Tool\")"), L"\"created\"");
    // The backslashes are halved twice, by C++ and then by LISP, so the program receives
    // Tool\Inner: one name reaching two levels down.
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"create\" \"Tool\\\\Inner\")"), L"\"created\"");
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"contains\" \"Tool\")"), L"\"yes\"");
    // The program leaves a value called "written" holding the name it was given, which proves the
    // key lies where expected.
    EXPECT_EQ(registryValue(profilePath() + L"\\Tool\\Inner", L"written"), L"sz Tool\\Inner");
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"delete\" \"Tool\")"), L"\"deleted\"");
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"contains\" \"Tool\")"), L"\"no\"");
    // Only Tool was deleted by name; the value below Inner must have gone with it.
    EXPECT_EQ(registryValue(profilePath() + L"\\Tool\\Inner", L"written"), L"none");
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"delete\" \"Tool\")"), L"\"refused 366\"");
}

// A sub-section name that names no sub-key would be the section's own key:
// deleting it is refused and the profile keeps what it holds.
TEST_F(ManagedPrograms, DeletingASubsectionWithoutANameLeavesTheSectionWhole)
{
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"create\" \"Kept\")"), L"\"created\"");
    // LISP halves the backslashes, so the program sees an empty name, one backslash and two. The
    // failure message counts them before that halving: 0, 2 and 4.
    for (const wchar_t* name : {L"", L"\\\\", L"\\\\\\\\"}) {
        EXPECT_EQ(lisp(L"(config-sub \"profile\" \"delete\" \"" + std::wstring(name) + L"\")"), L"\"refused 366\"")
            << "name of " << std::wcslen(name) << " characters";
        // Checked after each refusal, so that a name that did delete something is the one
        // reported.
        EXPECT_EQ(registryValue(profilePath() + L"\\Kept", L"written"), L"sz Kept");
    }
    EXPECT_EQ(lisp(L"(config-sub \"profile\" \"delete\" \"Kept\")"), L"\"deleted\"");
}

// A closed section has no key: nothing it is asked lands in the root above
// the product key, and nothing there is deleted.
TEST_F(ManagedPrograms, AClosedSectionRefusesWithoutReachingTheRootOfTheUsersKeys)
{
    HKEY probe = nullptr;
    // The probe lies directly below HKEY_CURRENT_USER, outside the product key, where a call on a
    // null section key would land if it were taken for the root.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"ClosedProbe", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &probe, nullptr),
              ERROR_SUCCESS);
    const DWORD kept = 5;
    ASSERT_EQ(RegSetValueExW(probe, L"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kept), sizeof kept), ERROR_SUCCESS);
    RegCloseKey(probe);

    EXPECT_EQ(lisp(L"(config-closed \"ClosedProbe\")"),
              L"\"create null; open null; contains no; refused 366; refused 366; refused 366; read default\"");

    HKEY still = nullptr;
    // Stops the test if the key has gone, as the handle used below would then be null.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"ClosedProbe", 0, KEY_ALL_ACCESS, &still), ERROR_SUCCESS)
        << "the key at the root was deleted";
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueExW(still, L"Kept", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    RegCloseKey(still);
    // Here the probe's name is looked up as a value of the root itself; a stray write would appear
    // there and not inside the probe key.
    EXPECT_EQ(RegQueryValueExW(HKEY_CURRENT_USER, L"ClosedProbe", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND)
        << "a value was written at the root";
    RegDeleteTreeW(HKEY_CURRENT_USER, L"ClosedProbe");
}

TEST_F(ManagedPrograms, ADialogsSectionIsNamedAfterItsClassBelowTheProfilesDialogs)
{
    // Nothing is there beforehand, so the 640 found below can only come from this test's write.
    EXPECT_EQ(registryValue(profilePath() + L"\\Dialogs\\Configuration.SettingsDialog", L"Width"), L"none");
    EXPECT_EQ(lisp(L"(config-write \"dialog\" \"Width\" \"uint\" 640)"), L"\"ok\"");
    EXPECT_EQ(registryValue(profilePath() + L"\\Dialogs\\Configuration.SettingsDialog", L"Width"), L"dword 640");
    EXPECT_EQ(lisp(L"(config-read \"dialog\" \"Width\")"), L"\"UInt32 640\"") << "opened the second time";
}

TEST_F(ManagedPrograms, ProfileChangesAreHeardWhileSubscribed)
{
    KvApProfileManager* profiles = kvProfileManagerPtr();
    // Copied into a string of its own, because the current profile changes below and this name is
    // needed to switch back.
    const std::wstring first = profiles->currentProfileName().c_str();
    ASSERT_EQ(profiles->ProfileCreate(L"Managed"), eOk);
    EXPECT_EQ(lisp(L"(profile-watch)"), L"T");
    EXPECT_EQ(lisp(L"(profile-set \"Managed\")"), L"\"changing Managed; changed Managed\"");
    EXPECT_EQ(std::wstring(profiles->currentProfileName().c_str()), L"Managed");
    // For a profile that does not exist only the first event is heard: "changing" comes before the
    // attempt, and no "changed" follows.
    EXPECT_EQ(lisp(L"(profile-set \"Nowhere\")"), L"\"changing Nowhere\"");
    EXPECT_EQ(lisp(L"(profile-unwatch)"), L"nil");
    // Does two jobs: the empty answer shows that nothing is heard after unsubscribing, and the
    // profile the test started with is current again.
    EXPECT_EQ(lisp(L"(profile-set \"" + first + L"\")"), L"\"\"");
    EXPECT_EQ(std::wstring(profiles->currentProfileName().c_str()), first);
}

}  // namespace
