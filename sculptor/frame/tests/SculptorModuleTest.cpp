// sculptor loaded and unloaded as the host does it, in-process.
#include "SculptorTestSupport.h"

#include <kitbase/ui/KvRxPaletteSetManager.h>
#include <kitbase/utils/Dictionaries.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <spacekit/RxCmdManager.h>

#include <host/ui/UiServices.h>
#include <mfc/DialogScript.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbPointCloudEx.h>
#include <drawing/RxVariant.h>

namespace {

using SculptorModule = SculptorLoaded;

// Checks what sculptor hands to the host while loaded and what is left after unloading: commands,
// palette, state variable, published attach function and remembered values. The SculptorLoaded
// fixture loads kitbase and then sculptor; tests look at the effects, and several call unloadAll
// and look again. The command manager is one instance shared by plug-ins, so tests that register a
// command under another module's name must release that module themselves. The last fixture loads
// nothing in advance, so that its test can create the manager before sculptor arrives.
TEST_F(SculptorModule, LoadBringsKitbaseSpacekitAndSculptor) {
  for (const wchar_t* module : {L"kitbase.dll", L"spacekit.dll", L"sculptor.nrx"})
    EXPECT_NE(GetModuleHandleW(module), nullptr) << "not loaded";
}

TEST_F(SculptorModule, RegistersEveryRowInItsGroupWithItsNamesAndFlags) {
  const std::vector<OdEdCommandPtr> commands = sculptorGroupCommands();
  // Fatal on a mismatch, because the loop below indexes both lists by the same row number.
  ASSERT_EQ(commands.size(), kExpectedCommandCount);
  const HINSTANCE resources = GetModuleHandleW(L"sculptorres.dll");
  EXPECT_NE(resources, nullptr) << "sculptor's resource library, beside it";
  for (size_t i = 0; i < kExpectedCommandCount; ++i) {
    const ExpectedCommandRow& row = kExpectedCommandRows[i];
    const OdEdCommand& command = *commands[i];
    EXPECT_EQ(command.globalName(), OdString(row.globalName)) << "row " << i + 1;
    EXPECT_EQ(command.localName(), OdString(expectedLocalName(row).c_str())) << row.globalName;
    EXPECT_EQ(command.flags(), row.flags) << row.globalName;
    EXPECT_EQ(command.groupName(), OdString(kSculptorGroup));
    EXPECT_EQ(command.resourceModule(), resources) << row.globalName;
  }
  ASSERT_NE(RxCmdManager::instancePtr(), nullptr);
  // Equal to sculptor's own count, so nothing else has registered with the manager at this point.
  EXPECT_EQ(RxCmdManager::instancePtr()->numRegisteredCmds(), static_cast<int>(kExpectedCommandCount));
}

TEST_F(SculptorModule, LocalNamesWithoutAKeywordEntryAreTheirDefaults) {
  const OdEdCommandStackPtr stack = odedRegCmds();
  // 3DSCALE has no string of its own; Polysolid's default differs from its global name.
  EXPECT_EQ(stack->lookupGlobalCmd(L"3DSCALE")->localName(), OdString(L"3DSCALE"));
  wchar_t text[16] = {};
  // LoadStringW returns 0 when the keyword library has no such string. Only then must the default
  // appear; with a string present the test claims nothing here.
  if (LoadStringW(GetModuleHandleW(L"zarnkwlres"), 64417, text, 16) == 0) {
    EXPECT_EQ(stack->lookupGlobalCmd(L"Polysolid")->localName(), OdString(L"POLYSOLID"));
  }
}

TEST_F(SculptorModule, UnloadTakesBackSculptorsCommandsAndLeavesTheOthers) {
  // Another 3D plug-in's command, recorded in the same manager.
  auto factory = []() -> RxCommand* { return nullptr; };
  // An empty body and a factory returning null are enough, since the command is looked up but
  // never run.
  auto entry = []() {};
  ASSERT_EQ(RxCmdManager::instance().registerCmd2(factory, entry, L"MATERIAL_GROUP", L"MATERIALS", L"MATERIALS", 0,
                                                  L"material"),
            eOk);

  loader.unloadAll();

  EXPECT_TRUE(sculptorGroupCommands().empty());
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"MATERIALS").isNull());
  // The MATERIALS record still holds the manager, although sculptor's own records are gone.
  ASSERT_NE(RxCmdManager::instancePtr(), nullptr) << "still in use";
  EXPECT_EQ(GetModuleHandleW(L"sculptor.nrx"), nullptr);
  // Releasing the last module with commands ends the manager. Without this call it would outlive
  // the test and be found by the next one.
  RxCmdManager::releaseModule(L"material");
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
}

TEST_F(SculptorModule, PaletteStateVariableFollowsThePalette) {
  const std::vector<CPxUiPaletteSet*>& registered = CJwUiServices::instance()->registeredPaletteSets();
  // Must hold before front() is used, and shows that sculptor registers a single palette.
  ASSERT_EQ(registered.size(), 1u);
  CPxUiPaletteSet* palette = registered.front();
  EXPECT_EQ(palette->GetControlBarId(), 59692u);

  resbuf value{};
  ASSERT_EQ(kvedGetVar(L"POINTCLOUDMANAGERSTATE", &value), RTNORM);
  EXPECT_EQ(value.restype, RTSHORT);
  EXPECT_EQ(value.resval.rint, 0) << "hidden at start";
  palette->setVisible(true);
  // The variable is not set by the test; it goes from 0 to 1 because the palette was shown.
  ASSERT_EQ(kvedGetVar(L"POINTCLOUDMANAGERSTATE", &value), RTNORM);
  EXPECT_EQ(value.resval.rint, 1);

  // The palette pointer must not be used after this, as the set goes with its module.
  loader.unloadAll();

  EXPECT_NE(kvedGetVar(L"POINTCLOUDMANAGERSTATE", &value), RTNORM);
  EXPECT_TRUE(CJwUiServices::instance()->registeredPaletteSets().empty());
  EXPECT_EQ(CKvRxPaletteSetManager::instancePtr(false), nullptr) << "its only palette went";
}

TEST_F(SculptorModule, PaletteTitleComesFromTheResourceLibrary) {
  wchar_t expected[100] = {};
  // Requires a real text, otherwise a missing string and an empty title would compare as equal.
  ASSERT_GT(LoadStringW(GetModuleHandleW(L"sculptorres.dll"), 8601, expected, 100), 0);
  CPxUiPaletteSet* palette = CJwUiServices::instance()->registeredPaletteSets().front();
  CString title;
  palette->GetWindowText(title);
  EXPECT_EQ(std::wstring(title.GetString()), expected);
}

using AttachFunction = int (*)(OdRxDictionary*);

// Gives null when the dictionary or the entry is missing, so the same lookup serves before and
// after unloading. The function's address is stored as an integer in a variant and is cast back
// here.
AttachFunction publishedAttach() {
  OdRxDictionaryPtr functions = jwutads::get_ZARN_CMDS_EXT_DICT(false);
  if (functions.isNull()) return nullptr;
  OdRxVariantPtr entry = OdRxVariant::cast(functions->getAt(L"VCMD_POINTCLOUD_ATTACH").get());
  return entry.isNull() ? nullptr : reinterpret_cast<AttachFunction>(entry->getIntPtr());
}

// The caller's reference goes to the function.
OdRxDictionary* argumentsWith(const wchar_t* path) {
  OdRxDictionaryPtr arguments = odrxCreateRxDictionary();
  // With a null path the dictionary is still made but stays empty, which is how the test asks for
  // the missing path case.
  if (path) {
    OdRxVariantPtr value = OdRxVariant::createObject();
    value->setString(path);
    arguments->putAt(L"POINTCLOUDPATH", value.get());
  }
  // detach gives up the smart pointer's reference without releasing it, so the dictionary survives
  // the return.
  return arguments.detach();
}

TEST_F(SculptorModule, PublishesThePointCloudAttachFunctionWhileLoaded) {
  const AttachFunction attach = publishedAttach();
  ASSERT_NE(attach, nullptr);
  EXPECT_EQ(attach(nullptr), RTERROR);
  EXPECT_EQ(attach(argumentsWith(nullptr)), RTERROR) << "no path";
  // Both refusals above are silent; only the return value tells the caller.
  EXPECT_EQ(zarnCommandLine().text(), L"");
  // The attach road: no lines answer its settings dialog, which closes as
  // cancelled, and the definition made for the path goes again.
  EXPECT_EQ(attach(argumentsWith(L"C:\\scans\\hall.rcp")), RTERROR);
  EXPECT_EQ(zarnModalRecords().back().templateId, 8401u);
  OdDbDictionaryPtr clouds = OdDbDictionary::cast(
      OdDbPointCloudDefEx::getPointCloudExDictionary(kvDocManagerPtr()->curDocument()->database()).openObject().get());
  ASSERT_FALSE(clouds.isNull());
  // Zero entries show that a cancelled dialog leaves no definition behind in the drawing.
  EXPECT_EQ(clouds->numEntries(), 0u);
  // Lets go of the dictionary before the modules unload, not at the end of the test.
  clouds.release();

  loader.unloadAll();

  EXPECT_EQ(publishedAttach(), nullptr);
}

TEST_F(SculptorModule, UnloadDropsTheRememberedValuesOfEveryModule) {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  ASSERT_NE(values, nullptr);
  ASSERT_EQ(values->reg(1, L"g_KeyDefaultObjectHeightApp"), 0);
  // Stores a value that a manager kept across the unload would still return.
  ASSERT_EQ(values->set(L"g_KeyDefaultObjectHeightApp", 12.5), 0);

  loader.unloadAll();

  EXPECT_EQ(KvGlobalVarManager::instancePtr(), nullptr);
  double height = 0.0;
  // instancePtr only reports the manager, while instance makes a new one when there is none. The
  // new one knows no names, hence the code 4.
  EXPECT_EQ(KvGlobalVarManager::instance()->get(L"g_KeyDefaultObjectHeightApp", height), 4) << "not registered";
  // Removes the manager the line above created, so it does not pass into later tests.
  delete KvGlobalVarManager::instancePtr();
}

// A 3D plug-in that started before sculptor made the command manager.
class SculptorAfterAnotherPlugin : public ::testing::Test {
 protected:
  // Declared before the loader and so destroyed after it: the modules go while the host session
  // still exists.
  ZarnSession session;
  ZarnModuleLoader loader;
};

TEST_F(SculptorAfterAnotherPlugin, SculptorUsesTheManagerAndUnloadTakesBackItsOwn) {
  RxCmdManager::initInstance();
  // Kept to compare addresses later: sculptor must join this manager, not replace it.
  RxCmdManager* earlier = RxCmdManager::instancePtr();
  ASSERT_NE(earlier, nullptr);
  auto factory = []() -> RxCommand* { return nullptr; };
  auto entry = []() {};
  ASSERT_EQ(earlier->registerCmd2(factory, entry, L"LIGHT_GROUP", L"LIGHTLIST", L"LIGHTLIST", 0, L"light"), eOk);

  ASSERT_TRUE(loader.load(L"kitbase"));
  ASSERT_TRUE(loader.load(L"sculptor"));
  ASSERT_EQ(RxCmdManager::instancePtr(), earlier);
  // The one extra command is LIGHTLIST.
  EXPECT_EQ(RxCmdManager::instancePtr()->numRegisteredCmds(), static_cast<int>(kExpectedCommandCount) + 1);

  loader.unloadAll();

  // Fatal because the next line goes through the pointer, which is valid only if the manager
  // outlived sculptor.
  ASSERT_EQ(RxCmdManager::instancePtr(), earlier);
  EXPECT_EQ(earlier->numRegisteredCmds(), 1);
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"LIGHTLIST").isNull());
  EXPECT_TRUE(sculptorGroupCommands().empty());
  RxCmdManager::releaseModule(L"light");
  EXPECT_EQ(RxCmdManager::instancePtr(), nullptr);
}

}  // namespace
