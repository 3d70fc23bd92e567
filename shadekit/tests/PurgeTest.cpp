// The save-time purge: SAVE, SAVEAS and QSAVE erase the temporary styles no
// viewport shows; other commands and an unloaded module purge nothing.
#include "ShadeTestSupport.h"

#include <testing/TestSupport.h>

#include <win32/Utf16.h>

namespace {

// Checks which temporary styles, those with a starred key, survive a save. The tests create them
// through -SHADEMODE or addUserStyle, arrange who refers to them, run a saving command on a file
// in the test's temporary directory and then look in the style dictionary. Styles nobody refers to
// act as the control: they must vanish in the same save that spares the others.
class PurgeTest : public ShadeSessionTest {
 protected:
  std::wstring file(const char* name) { return zarnFromUtf8(zarnTestTempDir() + "/" + name); }
};

// Each round saves twice. In the first save the viewport shows *A1, so only *B2 goes; then
// Realistic is made current and the second save takes *A1 too. That also frees the key *A1 for the
// next round.
TEST_F(PurgeTest, SavingCommandsEraseUnusedTemporaryStylesOnly) {
  const struct {
    const wchar_t* command;
  } cases[] = {{L"SAVEAS"}, {L"saveas"}, {L"SAVE"}, {L"QSAVE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(OdString(c.command).c_str());
    setCurrent(L"Realistic");
    run(L"-SHADEMODE\nH\n");
    addUserStyle(L"*B2");
    ASSERT_TRUE(hasStyle(L"*A1"));
    const std::wstring name = OdString(c.command).iCompare(L"QSAVE") == 0 ? L"" : file("purge.dxf");
    run((std::wstring(c.command) + L"\n" + name + L"\n").c_str());
    EXPECT_TRUE(hasStyle(L"*A1")) << "the viewport shows it";
    EXPECT_FALSE(hasStyle(L"*B2"));
    setCurrent(L"Realistic");
    run((std::wstring(c.command) + L"\n" + name + L"\n").c_str());
    EXPECT_FALSE(hasStyle(L"*A1"));
    EXPECT_FALSE(kvDocManagerPtr()->curDocument()->hasUnsavedChanges()) << "the purge was saved";
  }
}

// The style is set in a layout viewport and the save is made from model space, so it survives only
// if the purge looks beyond the current viewport.
TEST_F(PurgeTest, AStyleALayoutViewportShowsSurvives) {
  addLayoutViewport();
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 2);
  run(L"-SHADEMODE\nF\n");
  setShort(L"TILEMODE", 1);
  run((L"SAVEAS\n" + file("layout.dxf") + L"\n").c_str());
  EXPECT_TRUE(hasStyle(L"*A1"));
}

// A layout or page setup that plots with a temporary style keeps it, so the
// saved plot setting names a style the file holds.
TEST_F(PurgeTest, AStyleAPlotSettingUsesSurvives) {
  const OdDbObjectId layoutStyle = addUserStyle(L"*B2");
  const OdDbObjectId setupStyle = addUserStyle(L"*B3");
  // No layout or page setup names *B4, so its loss proves that the purge ran.
  addUserStyle(L"*B4");
  plotLayoutWith(L"Layout1", layoutStyle);
  addPageSetupWith(L"Setup", setupStyle);
  run((L"SAVEAS\n" + file("plotted.dxf") + L"\n").c_str());
  EXPECT_TRUE(hasStyle(L"*B2"));
  EXPECT_TRUE(hasStyle(L"*B3"));
  EXPECT_FALSE(hasStyle(L"*B4"));
}

// Covers three ways to purge nothing: a save notice that follows LINE, a notice without a
// database, and a save after the module has been unloaded.
TEST_F(PurgeTest, ASaveAfterAnotherCommandOrWithoutTheModulePurgesNothing) {
  addUserStyle(L"*B2");
  run(L"LINE\n0,0\n1,1\n\n");
  shademodeEditorReactor->beginSave(database(), L"x.dxf");
  EXPECT_TRUE(hasStyle(L"*B2"));
  // Only has to return without failing on the null database.
  shademodeEditorReactor->beginSave(nullptr, L"x.dxf");
  unloadShadeModule();
  EXPECT_EQ(shademodeEditorReactor, nullptr);
  EXPECT_EQ(odedEditor()->reactorCount(), 0);
  run((L"SAVEAS\n" + file("unloaded.dxf") + L"\n").c_str());
  EXPECT_TRUE(hasStyle(L"*B2"));
  // Loaded again because the test took the module away itself and others expect it.
  initShadeModule();
}

}  // namespace

namespace {

// With two drawings open, the save in the second must clear *B3 there and leave *B2 in the first.
TEST_F(PurgeTest, TheCurrentDocumentsDrawingIsPurged) {
  addUserStyle(L"*B2");
  OdDbDatabase* first = database();
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"Second.dwg");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(kvDocManagerPtr()->curDocument(), second);
  addUserStyle(L"*B3");
  run((L"SAVEAS\n" + file("second.dxf") + L"\n").c_str());
  EXPECT_FALSE(hasStyle(L"*B3"));
  OdDbDictionaryPtr styles = first->getVisualStyleDictionaryId().safeOpenObject();
  EXPECT_TRUE(styles->has(L"*B2")) << "the other drawing is left alone";
  const OdDbObjectId kept = styles->getAt(L"*B2");
  EXPECT_FALSE(kept.isErased());
  styles.release();
  kvDocManagerPtr()->closeDocument(second);
}

}  // namespace

#include <host/EditorInput.h>

namespace {

// QUIT saving a changed drawing at the user's Yes purges as a save does.
TEST_F(PurgeTest, TheSaveQuitMakesPurgesToo) {
  // *A1 is shown during SAVEAS and so outlives it. VSCURRENT then leaves it unused and the drawing
  // changed, which makes QUIT ask about saving; Y answers that.
  setCurrent(L"Realistic");
  run((L"-SHADEMODE\nH\nSAVEAS\n" + file("quit.dxf") + L"\nVSCURRENT\nR\n").c_str());
  ASSERT_TRUE(hasStyle(L"*A1")) << "shown at the first save";
  ASSERT_TRUE(kvDocManagerPtr()->curDocument()->hasUnsavedChanges());
  zarnEditorInput().setSourceEchoes(true);
  run(L"QUIT\nY\n");
  zarnEditorInput().setSourceEchoes(false);
  EXPECT_FALSE(hasStyle(L"*A1"));
  EXPECT_FALSE(kvDocManagerPtr()->curDocument()->hasUnsavedChanges());
}

}  // namespace
