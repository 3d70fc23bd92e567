// The registry keys of the host's current profile, as the host's profile
// manager lists them, and the dialogs' settings key below.
#include <kitbase/utils/KvEdRegistry.h>

#include <host/System.h>
#include <win32/Registry.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Works on the product's real key under HKEY_CURRENT_USER and deletes that whole tree before and
// after each test, so two runs for the same user would disturb each other.
class ProfileKeys : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, product.c_str()); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, product.c_str()); }

  // Makes one subkey of Profiles per name and, unless current is null, writes current as the
  // unnamed value of Profiles. A failed ASSERT in here leaves only this helper; the calling test
  // carries on.
  void makeProfiles(std::initializer_list<const wchar_t*> names, const wchar_t* current) {
    for (const wchar_t* name : names) {
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (profiles + L"\\" + name).c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                ERROR_SUCCESS);
      RegCloseKey(key);
    }
    if (current) setUnnamedValue(profiles, current);
  }

  static void setUnnamedValue(const std::wstring& keyPath, const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The byte count takes in the terminating null, as REG_SZ data should: "Alpha" is written as 6
    // characters.
    RegSetValueExW(key, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  static bool keyExists(const std::wstring& keyPath) {
    HKEY key = nullptr;
    // Opens instead of creating, so that asking about a key never brings it into being.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  static std::wstring profileKeyPath() {
    CString path = L"<unchanged>";
    return CKvEdRegistry::getRegProfileKey(path) ? std::wstring(path) : L"<none>";
  }

  // Must stay declared before profiles, whose initialiser reads it.
  const std::wstring product = kvrxProductKey();
  const std::wstring profiles = product + L"\\Profiles";
};

TEST_F(ProfileKeys, FollowTheCurrentProfileAmongThoseListed) {
  const struct {
    const char* what;
    std::initializer_list<const wchar_t*> names;
    const wchar_t* current;
    std::wstring expected;
  } cases[] = {
      {"one profile", {L"Alpha"}, L"Alpha", profiles + L"\\Alpha"},
      {"several, the current one", {L"Alpha", L"Beta", L"Gamma"}, L"Beta", profiles + L"\\Beta"},
      {"no current name: the first listed", {L"Beta", L"Alpha"}, nullptr, profiles + L"\\Alpha"},
      {"a current name no profile has: the first listed", {L"Alpha", L"Beta"}, L"Ghost", profiles + L"\\Alpha"},
  };
  for (const auto& c : cases) {
    // Without this the cases would mix: "Beta", written as the current name by the second case,
    // would still be in force for the third, which expects no current name.
    RegDeleteTreeW(HKEY_CURRENT_USER, product.c_str());
    makeProfiles(c.names, c.current);
    // The third case creates Beta before Alpha and still expects Alpha, so the first listed is not
    // the first created.
    EXPECT_EQ(profileKeyPath(), c.expected) << c.what;
  }
}

TEST_F(ProfileKeys, WithoutProfilesThePathIsEmptyAndTheProfileKeyIsTheUsersRoot) {
  EXPECT_EQ(profileKeyPath(), L"<none>");

  CKvEdRegistry profile;
  // Success here does not prove that a profile exists: the object is open on the user's root, and
  // values written through it would land there.
  EXPECT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), ERROR_SUCCESS);
  EXPECT_TRUE(profile.isOpen());
  EXPECT_STREQ(profile.path(), L"");

  // "\Dialogs" as it stands names no key.
  CKvEdRegistry dialogs = CKvEdRegistry::RegDialogSettingRoot();
  EXPECT_FALSE(dialogs.isOpen());
  EXPECT_EQ(CKvEdRegistry::GetCurrentConfig(), L"");
}

TEST_F(ProfileKeys, OpenTheProfileAndCreateItsDialogsKey) {
  makeProfiles({L"Alpha"}, L"Alpha");
  CKvEdRegistry profile;
  EXPECT_EQ(CKvEdRegistry::GetCurrentProfileKeyEx(profile), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(profile.path()), profiles + L"\\Alpha");

  // Shows that the key is absent beforehand, so that its presence below is the work of
  // RegDialogSettingRoot.
  EXPECT_FALSE(keyExists(profiles + L"\\Alpha\\Dialogs"));
  CKvEdRegistry dialogs = CKvEdRegistry::RegDialogSettingRoot();
  ASSERT_TRUE(dialogs.isOpen());
  EXPECT_EQ(std::wstring(dialogs.path()), profiles + L"\\Alpha\\Dialogs");
  EXPECT_TRUE(keyExists(profiles + L"\\Alpha\\Dialogs"));
}

TEST_F(ProfileKeys, DialogSettingsLandBelowTheCurrentProfile) {
  makeProfiles({L"Alpha", L"Beta"}, L"Beta");
  CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
  CKvEdRegistry dialog;
  ASSERT_EQ(root.openSubKey(L"PlotDialog", dialog), ERROR_SUCCESS);
  // The subkey object holds a handle of its own, so closing its parent before the write does it no
  // harm.
  root.close();
  EXPECT_EQ(dialog.SetValueB(L"Preview", 1), ERROR_SUCCESS);
  EXPECT_TRUE(keyExists(profiles + L"\\Beta\\Dialogs\\PlotDialog"));
  EXPECT_FALSE(keyExists(profiles + L"\\Alpha\\Dialogs"));
  EXPECT_EQ(dialog.GetValueB(L"Preview", 0), 1);
}

TEST_F(ProfileKeys, CurrentConfigIsTheCurrentProfilesName) {
  makeProfiles({L"Alpha", L"Beta"}, L"Beta");
  EXPECT_EQ(CKvEdRegistry::GetCurrentConfig(), L"Beta");
}

TEST_F(ProfileKeys, FixedProfileKeyIsNamedByTheFixedProfileValue) {
  CKvEdRegistry fixed;
  // The unnamed value of FixedProfile names the subkey to open. As long as it is missing, the call
  // fails and leaves the object closed.
  EXPECT_EQ(CKvEdRegistry::GetCurrentFixedProfileKey(fixed), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(fixed.isOpen());

  setUnnamedValue(product + L"\\FixedProfile", L"Shared");
  EXPECT_EQ(CKvEdRegistry::GetCurrentFixedProfileKey(fixed), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(fixed.path()), product + L"\\FixedProfile\\Shared");
  // Only the value "Shared" was written above, so the subkey of that name was made by the call
  // itself.
  EXPECT_TRUE(keyExists(product + L"\\FixedProfile\\Shared"));
}

}  // namespace
