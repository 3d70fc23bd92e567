// The "don't show again" flags in the profile's "Dialogs\Options".
#include "EditorSessionTest.h"

#include <kitbase/utils/DialogFlags.h>
#include <kitbase/utils/KvEdRegistry.h>

#include <string>

namespace {

using namespace jwutads;

class DialogFlags : public EditorSessionTest {
 protected:
  static std::wstring optionsKey() {
    CString profile;
    EXPECT_TRUE(CKvEdRegistry::getRegProfileKey(profile));
    return std::wstring(profile) + L"\\Dialogs\\Options";
  }
  // The stored value's type and data; type 0 when there is none.
  static DWORD stored(const wchar_t* name, DWORD& type) {
    // A missing key or value also returns 0, so it takes the type to tell it from a stored 0.
    DWORD data = 0;
    DWORD size = sizeof data;
    type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, optionsKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    return data;
  }
  static void store(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, optionsKey().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
  }
};

// Writing turns any non-zero number into 1, shown here with 5. The start value 7 proves that
// reading overwrites the variable.
TEST_F(DialogFlags, AreDwordsZeroOrOneInTheProfilesOptionsKey) {
  DWORD type = 0;
  SetValueFromReg(L"ConvToMeshDialog", 5);
  EXPECT_EQ(stored(L"ConvToMeshDialog", type), 1u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));

  DWORD value = 7;
  GetValueFromReg(L"ConvToMeshDialog", value);
  EXPECT_EQ(value, 1u);

  SetValueFromReg(L"ConvToMeshDialog", 0);
  EXPECT_EQ(stored(L"ConvToMeshDialog", type), 0u);
  GetValueFromReg(L"ConvToMeshDialog", value);
  EXPECT_EQ(value, 0u);
}

TEST_F(DialogFlags, AnythingButZeroOrOneReadsAsZero) {
  DWORD value = 9;
  GetValueFromReg(L"ConfirmationPlotScale", value);
  EXPECT_EQ(value, 0u) << "missing";

  // Reading does not round 2 to 1 as writing would; a stored value out of range counts as 0.
  const DWORD two = 2;
  store(L"ShowLayerFilterNoMatch", REG_DWORD, &two, sizeof two);
  value = 9;
  GetValueFromReg(L"ShowLayerFilterNoMatch", value);
  EXPECT_EQ(value, 0u) << "out of range";

  const wchar_t text[] = L"1";
  // The size includes the terminating null, which makes four bytes, as many as a DWORD, so the
  // size does not give the text away, but the type does.
  store(L"showDialog", REG_SZ, text, sizeof text);
  value = 9;
  GetValueFromReg(L"showDialog", value);
  EXPECT_EQ(value, 0u) << "a text";

  value = 9;
  GetValueFromReg(nullptr, value);
  EXPECT_EQ(value, 0u);
  // Nothing is checked after these two; they only have to return without harm for a null and an
  // empty name.
  SetValueFromReg(nullptr, 1);
  SetValueFromReg(L"", 1);
}

TEST_F(DialogFlags, LastFromOneSessionToTheNext) {
  SetValueFromReg(L"MoreCtrlPointsDlg", 1);
  // The old session has to end before the next one starts; assigning alone would build the new one
  // while the old still lives.
  session.reset();
  session = std::make_unique<ZarnSession>();
  // The former pointer led into the drawing of the ended session, so it is fetched again.
  db = kvDocManagerPtr()->curDocument()->database();
  DWORD value = 0;
  GetValueFromReg(L"MoreCtrlPointsDlg", value);
  EXPECT_EQ(value, 1u);
}

}  // namespace
