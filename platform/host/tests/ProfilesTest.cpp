/*
 * Checks the profile manager against the registry, where a profile is a key below Profiles and the
 * default value of Profiles names the current one. The fixture's helpers turn the manager's
 * answers into plain strings. The tests then act through the manager, through raw registry calls
 * that change things behind it, or through a session restart that reads the registry again. The
 * last ones watch a profile change through a reactor and store dialog data below the current
 * profile.
 */
#include "HostTestSupport.h"

#include <drawing/ResBuf.h>
#include <host/ui/PxUiDialog.h>

namespace {

class ProfilesTest : public HostTest {
protected:
    KvApProfileManager* profiles = kvProfileManagerPtr();

    std::vector<std::wstring> names()
    {
        // The manager gives the number of profiles twice, as its result and as the length of the
        // list; each use of this helper also checks that the two agree.
        OdArray<OdString> list;
        const int count = profiles->ProfileListNames(list);
        EXPECT_EQ(count, static_cast<int>(list.length()));
        std::vector<std::wstring> result;
        for (const OdString& name : list)
            result.emplace_back(name.c_str());
        return result;
    }

    std::wstring keyOf(const wchar_t* name)
    {
        // Starts as a non-null dummy, so the null seen for a missing profile must have been
        // written by ProfileRegistryKey and is not just the initial value.
        wchar_t* key = reinterpret_cast<wchar_t*>(1);
        profiles->ProfileRegistryKey(key, name);
        if (!key)
            return L"(none)";
        std::wstring text = key;
        // The caller owns the returned buffer, so the text is copied first and the buffer freed
        // after.
        odutDelBuffer(key);
        return text;
    }

    static std::wstring profilesKey() { return std::wstring(kvrxProductKey()) + L"\\Profiles"; }
};

TEST_F(ProfilesTest, HostMakesTheUnnamedProfileWhenThereIsNone)
{
    EXPECT_EQ(names(), std::vector<std::wstring>{L"<<Unnamed Profile>>"});
    EXPECT_EQ(profiles->currentProfileName(), OdString(L"<<Unnamed Profile>>"));
    EXPECT_STREQ(kvrxProductKey(), L"Software\\Tessarix\\Zarn\\R1");
}

TEST_F(ProfilesTest, RegistryKeyIsTheFullPathWithTheRootName)
{
    // Asked in small letters, the key comes back in the letters the profile was created with.
    EXPECT_EQ(keyOf(L"<<unnamed profile>>"),
              L"HKEY_CURRENT_USER\\Software\\Tessarix\\Zarn\\R1\\Profiles\\<<Unnamed Profile>>");
    EXPECT_EQ(keyOf(L"Missing"), L"(none)");
    EXPECT_EQ(keyOf(nullptr), L"(none)");
}

TEST_F(ProfilesTest, NoProfileListsNothing)
{
    // Removes the profiles together with the default value that names the current one, so the
    // manager has nothing left to report.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, profilesKey().c_str()), ERROR_SUCCESS);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(profiles->currentProfileName(), OdString(L""));
}

TEST_F(ProfilesTest, SeveralProfilesAreListedSortedWithoutRegardToCase)
{
    ASSERT_EQ(profiles->ProfileCreate(L"beta"), eOk);
    ASSERT_EQ(profiles->ProfileCreate(L"Alpha"), eOk);
    // Created as beta, then Alpha, but listed the other way round: the order is not that of
    // creation.
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"<<Unnamed Profile>>", L"Alpha", L"beta"}));
    ASSERT_EQ(profiles->ProfileSetCurrent(L"BETA"), eOk);
    EXPECT_EQ(profiles->currentProfileName(), OdString(L"beta")) << "as the registry spells it";
    EXPECT_EQ(profiles->ProfileSetCurrent(L"gamma"), eKeyNotFound);
    // The refused change to gamma leaves the former profile current.
    EXPECT_EQ(profiles->currentProfileName(), OdString(L"beta"));
}

TEST_F(ProfilesTest, CreateRefusesTakenAndBadNames)
{
    // Names are compared without regard to case, so this one counts as taken.
    EXPECT_EQ(profiles->ProfileCreate(L"<<UNNAMED PROFILE>>"), eDuplicateKey);
    EXPECT_EQ(profiles->ProfileCreate(L""), eInvalidInput);
    EXPECT_EQ(profiles->ProfileCreate(nullptr), eInvalidInput);
    // A backslash separates keys in a registry path, so it cannot be part of a profile's name.
    EXPECT_EQ(profiles->ProfileCreate(L"a\\b"), eInvalidInput);
    // The second argument names the profile to copy from; here the new name is free and only the
    // base is missing.
    EXPECT_EQ(profiles->ProfileCreate(L"Copy", L"Missing"), eKeyNotFound);
}

TEST_F(ProfilesTest, CreateFromABaseCopiesItsSettings)
{
    ASSERT_EQ(setShortVar(L"PICKADD", 0), RTNORM);
    ASSERT_EQ(profiles->ProfileCreate(L"Copy", kZarnUnnamedProfile), eOk);
    ASSERT_EQ(profiles->ProfileSetCurrent(L"Copy"), eOk);
    // PICKADD is 2 by default, so the 0 can only have come over with the copy.
    EXPECT_EQ(shortVar(L"PICKADD"), 0);
}

TEST_F(ProfilesTest, DeleteRefusesTheCurrentProfile)
{
    ASSERT_EQ(profiles->ProfileCreate(L"Spare"), eOk);
    // Creating Spare did not make it current, so the unnamed profile still is and must stay.
    EXPECT_EQ(profiles->ProfileDelete(kZarnUnnamedProfile), eInvalidInput);
    EXPECT_EQ(profiles->ProfileDelete(L"spare"), eOk);
    EXPECT_EQ(profiles->ProfileDelete(L"Spare"), eKeyNotFound);
    EXPECT_EQ(names(), std::vector<std::wstring>{L"<<Unnamed Profile>>"});
}

TEST_F(ProfilesTest, RenameKeepsSettingsAndCurrency)
{
    ASSERT_EQ(setShortVar(L"PICKADD", 1), RTNORM);
    ASSERT_EQ(profiles->ProfileCreate(L"Other"), eOk);
    // The new name comes first and the old one second; Other is taken, so nothing is renamed.
    EXPECT_EQ(profiles->ProfileRename(L"Other", kZarnUnnamedProfile), eDuplicateKey);
    ASSERT_EQ(profiles->ProfileRename(L"Mine", kZarnUnnamedProfile), eOk);
    EXPECT_EQ(profiles->currentProfileName(), OdString(L"Mine"));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Mine", L"Other"}));
    // The restart reads the variables from the registry again, so the 1 below shows that the saved
    // settings moved to the key of the new name.
    restartSession();
    EXPECT_EQ(shortVar(L"PICKADD"), 1);
    // The new name matches only the profile being renamed, which does not count as a duplicate.
    ASSERT_EQ(profiles->ProfileRename(L"MINE", L"mine"), eOk) << "a change of letter case";
    EXPECT_EQ(profiles->currentProfileName(), OdString(L"MINE"));
}

TEST_F(ProfilesTest, StartMakesTheFirstProfileCurrentWhenNoneIs)
{
    ASSERT_EQ(profiles->ProfileCreate(L"Beta"), eOk);
    ASSERT_EQ(profiles->ProfileCreate(L"Alpha"), eOk);
    // Takes away the current profile's key without the manager, leaving Alpha and Beta.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, (profilesKey() + L"\\<<Unnamed Profile>>").c_str()), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, profilesKey().c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // A null name means the key's default value; without it no profile is marked as current when
    // the session starts again.
    RegDeleteValueW(key, nullptr);
    RegCloseKey(key);

    restartSession();
    // First means first in the sorted list: Beta was created earlier, yet Alpha is chosen.
    EXPECT_EQ(profiles->currentProfileName(), OdString(L"Alpha"));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Alpha", L"Beta"})) << "no unnamed profile is added";
}

TEST_F(ProfilesTest, RegistryAccessReadsTextValuesOfExistingKeys)
{
    CPxUiRegistryAccess access;
    CString text(L"unchanged");
    EXPECT_FALSE(access.getString(nullptr, text)) << "no key open";
    EXPECT_FALSE(access.open(HKEY_CURRENT_USER, L"Software\\Tessarix\\Nowhere"));
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Tessarix\\Nowhere", 0, KEY_READ, &probe),
              ERROR_FILE_NOT_FOUND)
        << "open never creates";

    ASSERT_TRUE(access.open(HKEY_CURRENT_USER, profilesKey().c_str()));
    ASSERT_TRUE(access.getString(nullptr, text));
    EXPECT_EQ(std::wstring(text.GetString()), L"<<Unnamed Profile>>");
    ASSERT_TRUE(access.getString(L"", text));
    EXPECT_FALSE(access.getString(L"Missing", text));
    // A failed read leaves the text of the last good one in place.
    EXPECT_EQ(std::wstring(text.GetString()), L"<<Unnamed Profile>>");
    access.close();
    EXPECT_FALSE(access.getString(nullptr, text));
}

}  // namespace

namespace {

// Keeps the notifications in the order they arrive, so a test can compare the whole sequence at
// once.
class RecordingProfileReactor : public KvApProfileManagerReactor {
public:
    void currentProfileWillChange(const wchar_t* name) override { log.push_back(std::wstring(L"changing ") + name); }
    void currentProfileChanged(const wchar_t* name) override { log.push_back(std::wstring(L"changed ") + name); }
    std::vector<std::wstring> log;
};

TEST_F(ProfilesTest, SettingTheCurrentProfileIsToldBeforeAndAfter)
{
    ASSERT_EQ(profiles->ProfileCreate(L"Drafting"), eOk);
    RecordingProfileReactor reactor;
    profiles->addReactor(&reactor);
    // Added twice, yet the log below holds one pair of entries for Drafting, and a single removal
    // ends all notices.
    profiles->addReactor(&reactor);
    EXPECT_EQ(profiles->setCurrentProfile(L"Drafting"), eOk);
    // The notice before the change goes out even for a profile that does not exist; the one after
    // it comes only on success, so the log ends with a lone "changing Missing".
    EXPECT_EQ(profiles->setCurrentProfile(L"Missing"), eKeyNotFound);
    // The reactor is a local object and the manager was given its address, so it is taken off
    // before it goes out of scope.
    profiles->removeReactor(&reactor);
    EXPECT_EQ(profiles->setCurrentProfile(L"Drafting"), eOk);
    EXPECT_EQ(reactor.log, (std::vector<std::wstring>{L"changing Drafting", L"changed Drafting", L"changing Missing"}));
    EXPECT_EQ(std::wstring(profiles->currentProfileName().c_str()), L"Drafting");
}

TEST_F(ProfilesTest, DialogDataIsKeptUnderTheDialogsNameBelowTheCurrentProfile)
{
    CPxUiDialog first;
    first.SetDialogName(L"PROBE");
    int value = 7;
    EXPECT_FALSE(first.GetDialogData(L"Missing", value));
    EXPECT_EQ(value, 7) << "left as it was";
    EXPECT_TRUE(first.SetDialogData(L"Width", 42));
    // A second dialog object with the same name finds the 42, so the value lives in the registry
    // and not in the first object.
    CPxUiDialog again;
    again.SetDialogName(L"PROBE");
    ASSERT_TRUE(again.GetDialogData(L"Width", value));
    EXPECT_EQ(value, 42);
    // Find gives -1 when the text is not there.
    EXPECT_NE(again.GetDialogKey().Find(L"\\Dialogs\\PROBE"), -1);
    CPxUiDialog other;
    other.SetDialogName(L"OTHER");
    EXPECT_FALSE(other.GetDialogData(L"Width", value));
    CPxUiDialog unnamed;
    EXPECT_FALSE(unnamed.SetDialogData(L"Width", 1)) << "no name, no data";
}

}  // namespace
