// strata loaded and unloaded as the host does it, in-process: its command,
// its hooks, and the roads LAYER takes.
#include "StrataTestSupport.h"

#include <host/ModuleLoader.h>
#include <host/System.h>
#include <host/ui/PxUiPaletteSet.h>
#include <host/ui/UiServices.h>
#include <mfc/Headless.h>
#include <mfc/DialogDriver.h>
#include <drawing/EdCommandStack.h>
#include <drawing/OdAnsiString.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <vector>

namespace {

// Checked twice by the hook test: all present after loading, all gone after unloading.
const wchar_t* const kHookKeys[] = {L"key_filterLayer", L"key_ReconciledLayer", L"key_kvedLayerDialog",
                                    L"key_SetXrefDoing"};

bool groupExists(const wchar_t* group) {
  const OdArray<OdString> groups = odedRegCmds()->groupNames();
  for (const OdString& name : groups) {
    if (name == group)
      return true;
  }
  return false;
}

// The layer palette as the host lists it: the palette set of pane 59598.
CPxUiPaletteSet* layerPalette() {
  // Searched afresh on every call, so a test can ask again after an unload and get null instead of
  // a stale pointer.
  for (CPxUiPaletteSet* set : CJwSystem::instance()->uiServices()->registeredPaletteSets())
    if (set->GetControlBarId() == 59598) return set;
  return nullptr;
}
bool layerPaletteShown() {
  CPxUiPaletteSet* set = layerPalette();
  // The set must exist, count itself visible and have a visible window. A palette that was made
  // but is still hidden therefore counts as not shown.
  return set && set->isVisible() && set->IsWindowVisible();
}

// Loads strata through the host's module loader before each test, so every test begins with its
// start code already run.
class StrataModuleTest : public StrataSessionTest {
 protected:
  void SetUp() override {
    StrataSessionTest::SetUp();
    ASSERT_TRUE(loader.load(L"strata")) << "strata loads";
    // Whatever the start printed is dropped, so checks of the printed text see only what the test
    // itself caused.
    zarnCommandLine().clear();
  }
  void TearDown() override {
    // strata goes first, while toolhub and the session are still there. Some tests have already
    // unloaded it themselves, so this call has to bear being repeated.
    loader.unloadAll();
    if (toolhub)
      FreeLibrary(toolhub);
    StrataSessionTest::TearDown();
  }
  // Called only by tests that need toolhub. Elsewhere the handle stays null, TearDown frees
  // nothing, and LAYER runs as it does without toolhub.
  void loadToolhub() {
    toolhub = LoadLibraryW(L"toolhub.nrx");
    ASSERT_NE(toolhub, nullptr);
  }

  ZarnModuleLoader loader;
  HMODULE toolhub = nullptr;
};

TEST_F(StrataModuleTest, LayerIsInItsGroupWithItsLocalNameAndFlags) {
  OdEdCommandPtr layer = odedRegCmds()->lookupGlobalCmd(L"Layer", L"KvLayerManage");
  ASSERT_FALSE(layer.isNull());
  wchar_t local[100] = {};
  // The expected name is read from the host's keyword library instead of being written here, so
  // the test holds in whatever language that library carries.
  ASSERT_GT(LoadStringW(GetModuleHandleW(L"zarnkwlres"), 64250, local, 100), 0);
  EXPECT_EQ(layer->localName(), OdString(local));
  EXPECT_EQ(layer->globalName(), OdString(L"Layer"));
  EXPECT_EQ(layer->flags(), 17);
  EXPECT_EQ(layer->functionCode(), -1);
  // The command names strata itself as its resource module, not the separate stratares library
  // checked on the next line.
  EXPECT_EQ(layer->resourceModule(), GetModuleHandleW(L"strata.nrx"));
  EXPECT_NE(GetModuleHandleW(L"stratares.dll"), nullptr) << "its resource library, loaded at start";
}

TEST_F(StrataModuleTest, TheHooksComeWithTheModuleAndGoWithIt) {
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  for (const wchar_t* key : kHookKeys)
    EXPECT_TRUE(hooks.hasHook(key)) << OdAnsiString(OdString(key)).c_str();
  loader.unloadAll();
  for (const wchar_t* key : kHookKeys)
    EXPECT_FALSE(hooks.hasHook(key)) << OdAnsiString(OdString(key)).c_str();
  // Both the group and the command are looked up, since either could be left behind without the
  // other.
  EXPECT_FALSE(groupExists(L"KvLayerManage"));
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"Layer").isNull());
}

TEST_F(StrataModuleTest, TheReconcileHookAnswersThroughTheRegistry) {
  setShort(L"LAYEREVAL", 2);
  {
    // The inner block ends before the hook is called, so the table and the new layer, opened for
    // writing, are closed by their smart pointers and the hook can read them.
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Walls");
    layer->setIsReconciled(false);
    table->add(layer);
  }
  KvHookFunction function = nullptr;
  // The registry hands back only an untyped function pointer. The cast on the next line has to
  // match the hook's real signature, or the call is undefined.
  ASSERT_TRUE(CJwSystem::instance()->hookRegistry().callHook(L"key_ReconciledLayer", &function));
  EXPECT_TRUE(reinterpret_cast<bool (*)(bool, int)>(function)(false, 1));
}

// LAYER from a script file, with dialogs in programs switched off.
TEST_F(StrataModuleTest, FromAScriptWithToolhubLayerHandsOverToTheCommandLine) {
  loadToolhub();
  kvedInitDialog(0);
  // The last, empty entry ends the LAYER command after the new layer is named.
  zarnRunScriptFile({L"LAYER", L"New", L"Walls", L""});
  EXPECT_TRUE(printed(L"Enter an option [?/Make/Set/New")) << OdAnsiString(OdString(zarnCommandLine().text().c_str())).c_str();
  EXPECT_FALSE(layerNamed(L"Walls").isNull());
  EXPECT_FALSE(printed(L"not available"));
  // The call returns the flag's former value while setting a new one, so the flag is read by
  // setting it. The 0 put in above must come back.
  EXPECT_EQ(kvedInitDialog(0), 0) << "the flag is left as it was";
}

TEST_F(StrataModuleTest, FromAScriptWithoutToolhubLayDlgModeDecides) {
  // Existence and visibility are checked apart: the first LAYER has to show the palette made at
  // start.
  ASSERT_NE(layerPalette(), nullptr) << "made at start, hidden";
  EXPECT_FALSE(layerPaletteShown());
  zarnRunScriptFile({L"LAYER"});
  EXPECT_TRUE(layerPaletteShown()) << "LAYERDLGMODE 1";
  EXPECT_FALSE(layerManagerShown());
  // The palette from the first run is still open, so after the second only the manager and the
  // missing command line prompt are checked.
  setShort(L"LAYERDLGMODE", 0);
  zarnRunScriptFile({L"LAYER"});
  EXPECT_TRUE(layerManagerShown());
  EXPECT_FALSE(printed(L"Enter an option"));
}

TEST_F(StrataModuleTest, FromAScriptWithDialogsAllowedLayerDlgModeDecides) {
  loadToolhub();
  // toolhub is loaded as in the command line test above, so only this flag differs: with 1,
  // LAYERDLGMODE is followed even from a script.
  kvedInitDialog(1);
  setShort(L"LAYERDLGMODE", 0);
  zarnRunScriptFile({L"LAYER"});
  EXPECT_TRUE(layerManagerShown());
  EXPECT_FALSE(layerPaletteShown());
  EXPECT_FALSE(printed(L"Enter an option"));
  EXPECT_EQ(kvedInitDialog(0), 1) << "the flag is left as it was";
}

TEST_F(StrataModuleTest, TypedAtTheKeyboardLayerTakesTheRoadOfLayerDlgMode) {
  loadToolhub();
  struct Case {
    short mode;
    bool manager;
    bool palette;
  };
  // The order matters. Mode 1 shows the palette, and nothing hides it before mode 0 opens the
  // manager, so the second case expects both. The other way round, mode 0 would find the palette
  // still hidden.
  for (const Case& c : {Case{1, false, true}, Case{0, true, true}}) {
    setShort(L"LAYERDLGMODE", c.mode);
    // Dialogs and output of the first round are cleared, so each mode is judged by its own run.
    zarnClearModalRecords();
    zarnCommandLine().clear();
    zarnEditorInput().queue(L"LAYER");
    zarnRunScript();
    EXPECT_EQ(layerManagerShown(), c.manager) << c.mode;
    EXPECT_EQ(layerPaletteShown(), c.palette) << c.mode << ": the palette stays where it was put";
  }
}

TEST_F(StrataModuleTest, ThePaletteGoesWithTheModule) {
  CPxUiPaletteSet* palette = layerPalette();
  ASSERT_NE(palette, nullptr);
  CString title;
  palette->GetWindowText(title);
  wchar_t expected[200] = {};
  // Read while strata is loaded, since the title comes from its resource library and the unload
  // follows below.
  ASSERT_GT(LoadStringW(GetModuleHandleW(L"stratares.dll"), 21039, expected, 200), 0);
  EXPECT_EQ(title, CString(expected));
  const size_t before = zarnWindowCount();
  loader.unloadAll();
  // Lets messages posted during the unload be handled before the palettes and windows are counted.
  zarnPumpMessages();
  EXPECT_EQ(layerPalette(), nullptr) << "unregistered";
  EXPECT_LT(zarnWindowCount(), before) << "its windows went";
}

TEST_F(StrataModuleTest, TheHostsOwnCommandLineLayerCommandStaysReachable) {
  loadToolhub();
  // The input stops at the layer's name, without an empty line to end the command; the layer must
  // be there all the same.
  zarnEditorInput().queue(L"-LAYER\nNew\nDoors\n");
  zarnRunScript();
  EXPECT_FALSE(layerNamed(L"Doors").isNull());
}

// Another module opens the transparency dialog through strata's export and
// gets the value as text, or false with its text untouched on cancel.
TEST_F(StrataModuleTest, TheTransparencyExportExchangesTheValueAsText) {
  using Export = bool (*)(CString, CString*);
  // The type is spelled out by hand and has to match the export: the starting value is passed as a
  // copy, and the result goes through the pointer.
  const auto exchange = reinterpret_cast<Export>(GetProcAddress(GetModuleHandleW(L"strata.nrx"), "getDlgLayerTransparency"));
  ASSERT_NE(exchange, nullptr);
  CString out = L"before";
  // Queued before the call, because the export returns only once its dialog is closed. The handler
  // checks that the dialog opens with the 35 passed in, then types 45 with blanks around it, which
  // must come back trimmed.
  zarnQueueModalHandler([](CDialog& shown) {
    ZarnDialogDriver driver(shown);
    EXPECT_EQ(driver.text(235), L"35");
    driver.type(235, L" 45 ");
    driver.ok();
  });
  EXPECT_TRUE(exchange(L"35", &out));
  EXPECT_EQ(out, L"45");
  // On cancel the result is false and out keeps the 45 from the first exchange.
  zarnQueueModalHandler([](CDialog& shown) { ZarnDialogDriver(shown).cancel(); });
  EXPECT_FALSE(exchange(L"45", &out));
  EXPECT_EQ(out, L"45");
}

}  // namespace
