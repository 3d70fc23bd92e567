// The material editor driven as a person drives it: every write reaches
// the drawing at once as one host operation; templates pick layouts and
// write the material's kind; loads read the material into the controls.
#include "MaterialTestSupport.h"

#include "editor/MatEditor.h"
#include "frame/MaterialModule.h"
#include "frame/MaterialOperations.h"
#include "frame/MaterialResources.h"
#include "frame/MaterialsPaletteSet.h"
#include "panel/MaterialPanel.h"

#include <host/ModelessOperations.h>
#include <host/UiLibrary.h>

#include <drawing/DbUndoHistory.h>

#include <mfc/DialogActions.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <win32/Utf16.h>

#include <fstream>

namespace {

// Works the material editor through dialog actions, as a hand would, and checks the material Red
// in the drawing, the controls and the number of modeless operations. SetUp makes Red, selects it
// in the palette and zeroes the operation counts, so a test starts with Red loaded. A test changes
// the material either with act(), which goes through the controls, or by opening it for writing
// behind the editor's back, often followed by LoadCurrentMaterial. A material opened directly has
// to be closed before the next act() that writes, because the editor cannot write one that is open
// elsewhere.
class MaterialEditorTest : public MaterialSessionTest {
 protected:
  // Red is added at position 1, the row that "cell 106 1 0" then picks; the assertion on
  // currentMaterialName guards that pair. The material is closed before the script runs so that
  // the editor can open it, and the operation counts are cleared last so that the set-up is not
  // counted.
  void SetUp() override {
    MaterialSessionTest::SetUp();
    initModule();
    zarnClearScriptLines();
    addMaterial(L"Red", 1);
    {  // as the create dialog makes it
      OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
      ApplyDefaultMaterialProperties(material);
      material->close();
    }
    run(L"MATERIALS\nPALETTE 59693\ncell 106 1 0\nend\n");
    ASSERT_NE(materialPanel, nullptr);
    ASSERT_EQ(currentMaterialName, CString(L"Red"));
    zarnClearModelessOperations();
  }
  void TearDown() override {
    unloadModule();
    MaterialSessionTest::TearDown();
  }
  static void run(const std::wstring& script) {
    zarnEditorInput().queue(script.c_str());
    zarnRunScript();
  }
  static CKvMatEditorChildDialog& editor() { return *materialPanel->editorPanel; }
  // One action on the editor, outside any command, as a person's hand.
  static void act(const std::wstring& line) {
    ZarnDialogAction action;
    // A line that does not parse ends this call alone: an ASSERT returns from the function it
    // stands in, and the calling test goes on.
    ASSERT_TRUE(zarnParseDialogAction(line, action)) << zarnToUtf8(line);
    std::wstring error;
    EXPECT_EQ(zarnPerformDialogAction(editor().GetSafeHwnd(), action, &error), ZarnActionResult::kDone)
        << zarnToUtf8(line) << ": " << zarnToUtf8(error);
  }
  // The caller closes what it gets; left open, it would stand in the way of the editor's next
  // write.
  static OdDbMaterial* red() { return OpenMaterialByName(L"Red", OdDb::kForRead); }
  // Also checks that the operations started so far have ended. Tests compare a reading before an
  // action with one after it.
  static int operations() {
    EXPECT_EQ(zarnModelessOperationStarts(kMaterialOperation), zarnModelessOperationEnds(kMaterialOperation));
    return zarnModelessOperationStarts(kMaterialOperation);
  }
  static OdDbObjectId GetMaterialIdOf(const wchar_t* name) {
    OdDbObjectId id;
    GetMaterialIdByName(name, id);
    return id;
  }
  static bool visible(int id) { return editor().GetDlgItem(id) && editor().GetDlgItem(id)->IsWindowVisible(); }
};

TEST_F(MaterialEditorTest, EachSliderWritesItsValueAndKeepsTheMap) {
  act(L"pick 3001 2");  // three colour rows and every slider
  // The lambdas read each value back. Most sliders run in percent, so 30 gives 0.3; refraction
  // runs in thousandths, so 1500 gives 1.5. Slider 7006 sets the blend factor of the reflection
  // map, 70 giving 0.7.
  const struct {
    const wchar_t* line;
    double (*read)(OdDbMaterial*);
    double expected;
  } kCases[] = {
      {L"slide 7001 30", [](OdDbMaterial* m) { return m->reflectivity(); }, 0.3},
      {L"slide 7002 1500", [](OdDbMaterial* m) { double v; OdGiMaterialMap map; m->refraction(v, map); return v; }, 1.5},
      {L"slide 7003 40", [](OdDbMaterial* m) { return m->translucence(); }, 0.4},
      {L"slide 7004 20", [](OdDbMaterial* m) { return m->selfIllumination(); }, 0.2},
      {L"slide 7005 0", [](OdDbMaterial* m) { double v; OdGiMaterialMap map; m->opacity(v, map); return v; }, 0.0},
      {L"slide 7006 70",
       [](OdDbMaterial* m) { OdGiMaterialMap map; m->reflection(map); return map.blendFactor(); }, 0.7},
  };
  for (const auto& c : kCases) {
    const int before = operations();
    act(c.line);
    // One slide must cost exactly one host operation, which also makes it one undo step.
    EXPECT_EQ(operations(), before + 1) << zarnToUtf8(c.line);
    OdDbMaterial* material = red();
    EXPECT_NEAR(c.read(material), c.expected, 1e-9) << zarnToUtf8(c.line);
    material->close();
  }
}

// A material another program keyed apart from its name is edited all the same.
TEST_F(MaterialEditorTest, AMaterialKeyedApartFromItsNameIsEdited) {
  OdDbObjectId id;
  {
    OdDbDictionaryPtr materials = database()->getMaterialDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(L"Brick");
    ApplyDefaultMaterialProperties(material.get());
    // The dictionary key K-9 differs from the name Brick, so an editor that looked the name up as
    // a key would find nothing. The id is kept to read the material back without a lookup by name.
    id = materials->setAt(L"K-9", material);
    WriteMaterialTag(material.get(), kSwatchBox, 2, L"");
  }
  run(L"MATERIALS\nPALETTE 59693\ncell 106 2 0\nend\n");
  ASSERT_EQ(std::wstring(currentMaterialName.GetString()), L"Brick");
  act(L"pick 3001 2");
  act(L"slide 7001 30");
  OdDbMaterialPtr material = id.safeOpenObject();
  EXPECT_NEAR(material->reflectivity(), 0.3, 1e-9);
}

TEST_F(MaterialEditorTest, ChannelFlagBoxesSetAndClearTheirBitsOnly) {
  {
    OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
    material->setChannelFlags(1);
    material->close();
  }
  editor().LoadCurrentMaterial();
  act(L"check 6004 1");
  act(L"check 6004 1");  // already on: nothing
  OdDbMaterial* flags = red();
  EXPECT_EQ(flags->channelFlags(), 1u);
  flags->close();
  act(L"check 6005 1");
  flags = red();
  // The 1 of the diffuse map stays and the 16 of the bump map is added: 17.
  EXPECT_EQ(flags->channelFlags(), 17u);
  flags->close();
  act(L"check 6004 1");
  act(L"check 6004 0");
  OdDbMaterial* material = red();
  EXPECT_EQ(material->channelFlags() & 1u, 0u);
  material->close();
  act(L"check 6004 1");
  material = red();
  EXPECT_EQ(material->channelFlags() & 1u, 1u);
  material->close();
}

TEST_F(MaterialEditorTest, TheMapBoxesShowTheChannelsTheMaterialUses) {
  const struct {
    OdUInt32 flags;
    bool diffuse, bump, opacity, reflection;
  } kCases[] = {{0x7F, true, true, true, true}, {1, true, false, false, false}, {8 | 4, false, false, true, true},
                {16, false, true, false, false}, {0, false, false, false, false}};
  // The same boxes have to follow the flags in a simple and in an advanced layout. 0x7F ticks all
  // four boxes, 8 | 4 ticks opacity and reflection, 16 ticks bump and 0 none.
  for (const char* layout : {"pick 3001 0", "pick 3001 2"}) {
    act(zarnFromUtf8(layout));
    for (const auto& c : kCases) {
      {
        OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
        material->setChannelFlags(c.flags);
        material->close();
      }
      editor().LoadCurrentMaterial();
      EXPECT_EQ(editor().IsDlgButtonChecked(6004) == BST_CHECKED, c.diffuse) << layout << " " << c.flags;
      EXPECT_EQ(editor().IsDlgButtonChecked(6005) == BST_CHECKED, c.bump) << layout << " " << c.flags;
      EXPECT_EQ(editor().IsDlgButtonChecked(6006) == BST_CHECKED, c.opacity) << layout << " " << c.flags;
      EXPECT_EQ(editor().IsDlgButtonChecked(6007) == BST_CHECKED, c.reflection) << layout << " " << c.flags;
    }
  }
  // Unchecking the box of a used channel turns it off.
  {
    OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
    material->setChannelFlags(1);
    material->close();
  }
  editor().LoadCurrentMaterial();
  act(L"check 6004 0");
  OdDbMaterial* material = red();
  EXPECT_EQ(material->channelFlags(), 0u);
  material->close();
}

TEST_F(MaterialEditorTest, ByObjectKeepsTheColourAndSwitchesTheMethod) {
  // Ticking the box sets the colour method to kInherit and hides the swatch, as there is no colour
  // to choose; unticking goes back to kOverride and shows the swatch again.
  act(L"check 6002 1");
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  OdDbMaterial* material = red();
  material->diffuse(color, map);
  material->close();
  EXPECT_EQ(color.method(), OdGiMaterialColor::kInherit);
  EXPECT_FALSE(visible(4007));
  act(L"check 6002 0");
  material = red();
  material->diffuse(color, map);
  material->close();
  EXPECT_EQ(color.method(), OdGiMaterialColor::kOverride);
  EXPECT_TRUE(visible(4007));
}

TEST_F(MaterialEditorTest, TheColourDialogWritesTheColourAndACancelledOneStillWritesIt) {
  const int before = operations();
  // The queued text answers the dialog, so it has to be there before the click that opens it.
  zarnQueueScriptLines(L"200,40,20\n");
  act(L"click 4007");
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  OdDbMaterial* material = red();
  material->diffuse(color, map);
  material->close();
  EXPECT_EQ(color.color().red(), 200);
  EXPECT_EQ(color.color().green(), 40);
  EXPECT_EQ(color.color().blue(), 20);
  zarnQueueScriptLines(L"cancel\n");
  act(L"click 4007");
  material = red();
  material->diffuse(color, map);
  material->close();
  EXPECT_EQ(color.method(), OdGiMaterialColor::kOverride);
  EXPECT_EQ(color.color().red(), 200);
  // Both clicks count: the cancelled dialog writes the unchanged colour once more, in an operation
  // of its own.
  EXPECT_EQ(operations(), before + 2);
}

TEST_F(MaterialEditorTest, AMapIsChosenShownAndRemoved) {
  const std::string file = zarnTestTempDir() + "/bricks.png";
  // The file has to exist, or the editor would mark it as missing; its contents need not be an
  // image here.
  std::ofstream(file) << "png";
  zarnQueueScriptLines((zarnFromUtf8(file) + L"\n").c_str());
  act(L"click 5008");
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  OdDbMaterial* material = red();
  material->diffuse(color, map);
  material->close();
  EXPECT_EQ(map.sourceFileName(), OdString(zarnFromUtf8(file).c_str()));
  EXPECT_TRUE(visible(5015));
  EXPECT_TRUE(visible(7007));
  act(L"click 5015");
  material = red();
  material->diffuse(color, map);
  material->close();
  EXPECT_TRUE(map.sourceFileName().isEmpty());
  EXPECT_FALSE(visible(5015));
  EXPECT_TRUE(editor().diffuseMapFile.IsEmpty());
}

TEST_F(MaterialEditorTest, ARemovedMapsBlendSliderShowsTheFactorTheMaterialHasNow) {
  act(L"pick 3001 2");  // the reflection group too
  const std::string file = zarnTestTempDir() + "/sky.png";
  std::ofstream(file) << "png";
  // choose, slide and remove are played in that order. Sliders 7007 and 7006 end at 100 and the
  // bump slider 7008 at 1000, so 40 and 400 both mean 0.4. Removal puts the factor back to 1.0,
  // and position is where the slider must then stand.
  const struct {
    const wchar_t *choose, *remove, *slide;
    int slider, position;
    double (*blend)(OdDbMaterial*);
  } kCases[] = {
      {L"click 5008", L"click 5015", L"slide 7007 40", 7007, 100,
       [](OdDbMaterial* m) { OdGiMaterialColor c; OdGiMaterialMap map; m->diffuse(c, map); return map.blendFactor(); }},
      {L"click 5010", L"click 5019", L"slide 7006 40", 7006, 100,
       [](OdDbMaterial* m) { OdGiMaterialMap map; m->reflection(map); return map.blendFactor(); }},
      {L"click 5011", L"click 5021", L"slide 7008 400", 7008, 1000,
       [](OdDbMaterial* m) { OdGiMaterialMap map; m->bump(map); return map.blendFactor(); }},
  };
  for (const auto& c : kCases) {
    zarnQueueScriptLines((zarnFromUtf8(file) + L"\n").c_str());
    act(c.choose);
    act(c.slide);
    OdDbMaterial* material = red();
    EXPECT_NEAR(c.blend(material), 0.4, 1e-9) << c.slider;
    material->close();
    act(c.remove);
    material = red();
    EXPECT_NEAR(c.blend(material), 1.0, 1e-9) << c.slider;
    material->close();
    EXPECT_EQ(editor().GetDlgItem(c.slider)->SendMessage(TBM_GETPOS), c.position) << c.slider;
  }
}


// A refraction index the drawing keeps (any finite value from zero up, as
// another program may write) puts the slider at its end; the load writes
// nothing back.
TEST_F(MaterialEditorTest, ARefractionIndexBeyondTheSliderLeavesTheSliderAtItsEnd) {
  act(L"pick 3001 2");  // every slider
  // The slider counts thousandths up to 3000. 3.0e6 times 1000 is 3.0e9, past the 2147483647 of a
  // 32-bit int, and 1.0e300 fits no integer type, so the value has to be limited before it becomes
  // a position.
  for (const double index : {3.0e6, 1.0e300}) {
    {
      OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
      double value = 0.0;
      OdGiMaterialMap map;
      material->refraction(value, map);
      ASSERT_EQ(material->setRefraction(index, map), eOk) << index;
      material->close();
    }
    const int before = operations();
    editor().LoadCurrentMaterial();
    EXPECT_EQ(editor().GetDlgItem(7002)->SendMessage(TBM_GETPOS), 3000) << index;
    // Putting the slider at its end must not write as a hand on the slider does, or 3.0 would
    // replace the stored index.
    EXPECT_EQ(operations(), before) << index;
    OdDbMaterial* material = red();
    double value = 0.0;
    OdGiMaterialMap map;
    material->refraction(value, map);
    material->close();
    EXPECT_EQ(value, index);
  }
}
TEST_F(MaterialEditorTest, TemplatesPickLayoutsAndWriteTheMaterialsKind) {
  // The first four entries cover the pairs of model and mode: entry = 2 x model + mode, so entry 2
  // gives 1 and 0. shown and hidden name controls that tell the layouts apart.
  const struct {
    int entry;
    int model, mode;
    std::vector<int> shown, hidden;
  } kCases[] = {
      {0, 0, 0, {4007, 7001, 7002, 7003, 7004, 5008}, {4006, 4008, 7006, 5022}},
      {1, 0, 1, {4007, 7001, 7004}, {7002, 7003, 4006}},
      {2, 1, 0, {4006, 4007, 4008, 5022, 5023, 7006, 7002}, {}},
      {3, 1, 1, {4006, 4007, 5022, 7006}, {4008, 5023, 7002}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entry);
    act(L"pick 3001 " + std::to_wstring(c.entry));
    OdDbMaterial* material = red();
    EXPECT_EQ(material->illuminationModel(), c.model);
    EXPECT_EQ(material->mode(), c.mode);
    material->close();
    for (int id : c.shown) EXPECT_TRUE(visible(id)) << id;
    for (int id : c.hidden) EXPECT_FALSE(visible(id)) << id;
  }
  // A named template writes its text into the tag; the next load finds it.
  act(L"pick 3001 4");  // template 5
  EXPECT_NE(tagOf(GetMaterialIdOf(L"Red")).find("1000 Ceramic"), std::string::npos) << tagOf(GetMaterialIdOf(L"Red"));
  editor().LoadCurrentMaterial();
  EXPECT_EQ(editor().TemplateNumber(), 5);
}

// Each layout puts its rows below one another: a control's edge sits at
// another's edge plus the scaled gap, whatever the template's first places.
TEST_F(MaterialEditorTest, EachLayoutPlacesItsRowsAtTheirScaledGaps) {
  // Gaps are scaled one at a time and then added: 2 * d(10) can differ by a pixel from d(20) after
  // rounding, so the table writes its sums out in parts.
  auto d = [](int n) { return PxUiGetCtrlDPISize(n); };
  auto rect = [](int id) {
    CRect r;
    editor().GetDlgItem(id)->GetWindowRect(&r);
    editor().ScreenToClient(&r);
    return r;
  };
  auto edge = [&](int id, char which) {
    const CRect r = rect(id);
    return which == 'L' ? r.left : which == 'R' ? r.right : which == 'T' ? r.top : r.bottom;
  };
  // One rule of a layout: edge(id, side) equals edge(ref, refSide) plus gap. {4011, 'T', 4009,
  // 'B', d(10)} puts the top of 4011 ten scaled pixels under the bottom of 4009.
  struct Relation {
    int id;
    char side;  // the edge of id that is checked: L or T
    int ref;
    char refSide;
    int gap;
  };
  const struct {
    int entry;
    std::vector<Relation> relations;
  } kCases[] = {
      {0,
       {{4011, 'L', 0, 'L', d(10)}, {4011, 'T', 4009, 'B', d(10)}, {4007, 'L', 4009, 'R', d(50)}, {6002, 'T', 4007, 'T', 0},
        {4013, 'T', 4011, 'B', d(10)}, {7001, 'L', 4011, 'L', d(100)}, {7001, 'T', 4013, 'T', 0},
        {4014, 'T', 4013, 'B', d(10)}, {7003, 'T', 4015, 'T', 0}, {4017, 'L', 4016, 'L', d(2)},
        {4017, 'T', 4016, 'B', d(15)}, {6004, 'L', 4016, 'L', d(10)}, {3002, 'T', 6004, 'B', d(5)},
        {7007, 'L', 3002, 'L', -d(2)}, {5008, 'T', 7007, 'T', -d(3)}, {4018, 'T', 4017, 'B', d(15)},
        {7005, 'T', 4018, 'T', 2 * d(10)}, {5009, 'T', 7005, 'T', -d(3)}, {7008, 'T', 6005, 'B', d(5)},
        {5011, 'T', 7008, 'T', -d(3)}}},
      {1,
       {{4011, 'L', 4009, 'L', 0}, {4011, 'T', 4009, 'B', d(10)}, {4007, 'L', 4011, 'R', d(50)},
        {7001, 'L', 4013, 'R', d(8)}, {4016, 'T', 4013, 'B', d(10)}, {7004, 'L', 4016, 'R', d(8)},
        {4017, 'T', 4016, 'B', d(5) + d(10)}, {6004, 'L', 4017, 'L', d(8) - d(2)},
        {7005, 'T', 4018, 'T', 2 * d(10)}, {5009, 'T', 6006, 'T', 0}, {5011, 'T', 7008, 'T', 0}}},
      {2,
       {{4001, 'L', 4009, 'L', d(8)}, {4001, 'T', 4009, 'B', 2 * d(10)}, {4010, 'L', 4001, 'R', 0},
        {4006, 'T', 4010, 'T', -d(3)}, {6001, 'T', 4006, 'T', d(3)}, {5022, 'L', 4001, 'L', -d(3)},
        {5022, 'T', 4001, 'B', d(1)}, {4003, 'T', 5022, 'B', d(1)}, {4007, 'T', 4011, 'T', d(1)},
        {4005, 'T', 5023, 'B', d(1)}, {4008, 'T', 4012, 'T', d(1)}, {4013, 'T', 4012, 'B', 2 * d(10)},
        {7001, 'L', 4013, 'R', 3 * d(8)}, {7002, 'T', 4014, 'T', 0}, {4017, 'L', 4016, 'L', d(3)},
        {7006, 'T', 4019, 'T', 2 * d(10)}, {5010, 'T', 6007, 'T', 0}, {7008, 'L', 7006, 'L', 0}}},
      {3,
       {{4013, 'T', 4011, 'B', 2 * d(10)}, {4016, 'T', 4013, 'B', d(10)}, {7004, 'L', 7001, 'L', 0},
        {7004, 'T', 4016, 'T', 0}, {4017, 'T', 4016, 'B', d(15)}, {7006, 'T', 4019, 'T', 2 * d(10)}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.entry);
    act(L"pick 3001 " + std::to_wstring(c.entry));
    // The list sits right of its label, both on the layout's kept top.
    EXPECT_EQ(edge(4009, 'L'), d(10));
    EXPECT_EQ(edge(4009, 'T'), edge(3001, 'T') + d(3));
    EXPECT_EQ(edge(3001, 'L'), d(10) + rect(4009).Width() + d(5));
    for (const auto& r : c.relations) {
      const int from = r.ref ? edge(r.ref, r.refSide) : 0;  // ref 0: the editor's own edge
      EXPECT_EQ(edge(r.id, r.side), from + r.gap) << r.id << r.side << " from " << r.ref;
    }
    // For the first two entries just the diffuse swatch 4007 is measured; for the later two all
    // three swatches are.
    for (int swatch : {4006, 4007, 4008})
      if (c.entry >= 2 || swatch == 4007) { EXPECT_EQ(rect(swatch).Height(), d(18)) << swatch; }
  }
}

TEST_F(MaterialEditorTest, UndoTakesBackExactlyOneEditorChange) {
  // Two writes make two undo steps, so one undo goes from 0.8 back to 0.3 and not to the value
  // before both.
  act(L"slide 7001 30");
  act(L"slide 7001 80");
  database()->undo();
  OdDbMaterial* material = red();
  EXPECT_DOUBLE_EQ(material->reflectivity(), 0.3);
  material->close();
  OdDbUndoHistory& history = database()->undoHistory();
  EXPECT_EQ(history.recordName(history.numRecords() - 1), OdString(L"MATERIALOPERATION"));
}

TEST_F(MaterialEditorTest, AMaterialThatDoesNotOpenIsNotWrittenNorAnnounced) {
  const int before = operations();
  // Makes the next open fail. The count stays where it was, so the editor has to have the material
  // open before it starts an operation.
  database()->failNextOpen(eNotOpenForWrite);
  act(L"slide 7001 10");
  EXPECT_EQ(operations(), before);
}

}  // namespace

namespace {

TEST_F(MaterialEditorTest, AMissingMapFileIsMarkedInItsMemberAndCaption) {
  ScopedLanguage english("en");
  {
    OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
    OdGiMaterialColor color;
    OdGiMaterialMap map;
    material->diffuse(color, map);
    map.setSourceFileName(L"C:\\nowhere\\gone.png");
    material->setDiffuse(color, map);
    material->close();
  }
  editor().LoadCurrentMaterial();
  // The member holds the mark and the whole path, the button's caption the mark and the file name
  // alone.
  EXPECT_EQ(editor().diffuseMapFile, CString(L"(missing) C:\\nowhere\\gone.png"));
  CString caption;
  editor().GetDlgItemText(5008, caption);
  EXPECT_EQ(caption, CString(L"(missing) gone.png"));
  EXPECT_TRUE(visible(5015));
}

}  // namespace

namespace {

TEST_F(MaterialEditorTest, LocksHideTheRowsThatFollowTheDiffuseColour) {
  act(L"pick 3001 2");
  auto rectOf = [](int id) {
    CRect rect;
    editor().GetDlgItem(id)->GetWindowRect(&rect);
    return rect;
  };
  // Taken while all three colour rows show: the locks hide 4006 and 4008, and the diffuse swatch
  // 4007 then grows into their place.
  const CRect a = rectOf(4006), s = rectOf(4008);
  const int g = PxUiGetCtrlDPISize(7);
  act(L"click 5022");
  EXPECT_EQ(editor().ambientDiffuseLocked, 1);
  EXPECT_FALSE(visible(4006));
  EXPECT_FALSE(visible(6001));
  EXPECT_EQ(rectOf(4007).top, a.top);
  // With the ambient row gone, 4007 reaches from that row's top to 7 scaled pixels above the
  // specular row; once that row is hidden too, it reaches down to that row's bottom.
  EXPECT_EQ(rectOf(4007).bottom, s.top - g);
  act(L"click 5023");
  EXPECT_FALSE(visible(4008));
  EXPECT_EQ(rectOf(4007).bottom, s.bottom);
  // With template 0 (which hides the lock) it only toggles its flag.
  act(L"pick 3001 0");
  const CRect before = rectOf(4007);
  // The button is hidden in this layout, so its WM_COMMAND is sent directly. The flag kept its 1
  // through the change of template and now goes to 0, while the swatch does not move.
  editor().SendMessage(WM_COMMAND, MAKEWPARAM(5022, BN_CLICKED), 0);
  EXPECT_EQ(editor().ambientDiffuseLocked, 0);
  EXPECT_EQ(rectOf(4007), before);
}

}  // namespace

namespace {

TEST_F(MaterialEditorTest, ControlsFitTheWidthWithTheirMarginsAndMinimumWidths) {
  auto rectOf = [](int id) {
    CRect rect;
    editor().GetDlgItem(id)->GetWindowRect(&rect);
    editor().ScreenToClient(&rect);
    return rect;
  };
  // 120 is narrower than the frame's minimum of 265, so at that width controls run past the right
  // edge and do not shrink further.
  const struct {
    int width;
  } kCases[] = {{900}, {320}, {120}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.width);
    CRect window;
    editor().GetWindowRect(&window);
    editor().GetParent()->ScreenToClient(&window);
    editor().MoveWindow(window.left, window.top, c.width, window.Height());
    editor().FitControlsToWidth();
    CRect client;
    editor().GetClientRect(&client);
    const int w = client.Width(), m = PxUiGetCtrlDPISize(10);
    for (int id : {3001, 7001}) {
      const CRect rect = rectOf(id);
      // A control whose left edge already lies at or beyond the right margin has no width left to
      // fit, so its right edge is not checked.
      if (rect.left < w - m) { EXPECT_EQ(rect.right, w - m) << id; }
    }
    const CRect frame = rectOf(4017);
    EXPECT_GE(frame.Width(), PxUiGetCtrlDPISize(265));
    const CRect swatch = rectOf(4007), box = rectOf(6002);
    EXPECT_EQ(swatch.Width(), PxUiGetCtrlDPISize(54));
    EXPECT_EQ(box.left, swatch.right + m);
    const CRect slider = rectOf(7007), file = rectOf(5008);
    // The map row is chained from left to right: the slider, a gap of 30, the file button, then
    // 5015 and 5014, each after a margin. Widening one shifts those after it.
    EXPECT_EQ(file.left, slider.right + PxUiGetCtrlDPISize(30));
    EXPECT_GE(file.Width(), PxUiGetCtrlDPISize(71));
    EXPECT_EQ(rectOf(5015).left, file.right + m);
    EXPECT_EQ(rectOf(5014).left, rectOf(5015).right + m);
  }
}

}  // namespace

namespace {

// The editor scrolls its controls with the wheel and the scroll bar, and
// shows every material it loads from the top.
TEST_F(MaterialEditorTest, TheWheelAndTheScrollBarMoveTheControlsAndALoadReturnsToTheTop) {
  auto topOf = [](int id) {
    CRect rect;
    editor().GetDlgItem(id)->GetWindowRect(&rect);
    editor().ScreenToClient(&rect);
    return rect.top;
  };
  const int listTop = topOf(3001);
  SCROLLINFO info{};
  ASSERT_TRUE(editor().GetScrollInfo(SB_VERT, &info, SIF_ALL));
  ASSERT_GT(info.nMax, 100);
  EXPECT_EQ(info.nPage, static_cast<UINT>(info.nMax / 5));
  // The furthest position of a Windows scroll bar that has a page: nMax 500 and nPage 100 would
  // end at 401.
  const int last = info.nMax - static_cast<int>(info.nPage) + 1;
  // The rows build on each other: two notches down take 20 to 60, one back gives 40, a line down
  // 41. SB_THUMBPOSITION is sent with 0 in its high word and is still expected to leave the
  // position at last.
  const struct {
    const wchar_t* line;  // a wheel action, or a scroll-bar request
    UINT request;
    int position;
  } kCases[] = {
      {L"wheel -1 5 5", 0, 20},  // a notch towards the user moves down by 20
      {L"wheel -2 5 5", 0, 60},
      {L"wheel 1 5 5", 0, 40},
      {nullptr, SB_LINEDOWN, 41},
      {nullptr, SB_PAGEUP, 0},  // clamped at the top
      {nullptr, SB_PAGEDOWN, static_cast<int>(info.nPage)},
      {nullptr, SB_BOTTOM, last},
      {L"wheel -3 5 5", 0, last},  // clamped at the bottom
      {nullptr, SB_THUMBPOSITION, last},
      {nullptr, SB_TOP, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.position);
    if (c.line) {
      act(c.line);
    } else {
      editor().SendMessage(WM_VSCROLL, MAKEWPARAM(c.request, 0), 0);
    }
    EXPECT_EQ(editor().GetScrollPos(SB_VERT), c.position);
    EXPECT_EQ(topOf(3001), listTop - c.position);
  }
  act(L"wheel -2 5 5");
  ASSERT_EQ(topOf(3001), listTop - 40);
  // Selecting Global in row 0 loads another material while the editor is scrolled by 40; the load
  // has to put both the bar and the controls back.
  run(L"PALETTE 59693\ncell 106 0 0\nend\n");
  EXPECT_EQ(currentMaterialName, CString(L"Global"));
  EXPECT_EQ(editor().GetScrollPos(SB_VERT), 0);
  EXPECT_EQ(topOf(3001), listTop);
}

}  // namespace

namespace {

// A person's pointer over the editor's controls: the tip's text, and the
// description in the panel's information line.
TEST_F(MaterialEditorTest, HoveringAControlShowsItsTipAndDescribesSlidersInTheInformationLine) {
  ScopedLanguage english("en");
  act(L"pick 3001 2");  // every slider and colour row
  act(L"slide 7001 30");
  // The order matters: 4007 comes after slider 7003, so its empty line shows that the slider's
  // text was removed. The tip 30 is the value set above, and 1.000 is the refraction slider's 1000
  // thousandths.
  const struct {
    int id;
    const wchar_t* tip;
    const wchar_t* line;
  } kCases[] = {
      {7001, L"30", L"Reflection"},  // a label up to its colon
      {7002, L"1.000", L"Refraction index"},
      {7005, L"100", L"Opacity"},  // a frame's whole text
      {7003, L"0", L"Translucency"},
      {4007, L"Diffuse colour", L""},  // other tools empty the line
      {5022, L"Lock ambient and diffuse", L""},
      {5008, L"Select the diffuse map image", L""},
      {3001, L"Advanced", L""},
      {7004, L"0", L"Self-illumination"},
  };
  CWnd* line = materialPanel->GetDlgItem(103);
  ASSERT_NE(line, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    CWnd* control = editor().GetDlgItem(c.id);
    ASSERT_TRUE(zarnMouse(control->GetSafeHwnd(), WM_MOUSEMOVE, POINT{2, 2}));
    CToolInfo current;
    ASSERT_TRUE(materialPanel->toolTip.GetCurrentTool(&current));
    // The tools are known by window handle, so uId holds the control's HWND and not its id.
    EXPECT_EQ(current.uId, reinterpret_cast<UINT_PTR>(control->GetSafeHwnd()));
    CString tip, shown;
    materialPanel->toolTip.GetText(tip, control);
    EXPECT_EQ(tip, CString(c.tip));
    line->GetWindowText(shown);
    EXPECT_EQ(shown, CString(c.line));
  }
  // Labels have no tool.
  ASSERT_TRUE(zarnMouse(editor().GetDlgItem(4013)->GetSafeHwnd(), WM_MOUSEMOVE, POINT{2, 2}));
  CToolInfo current;
  EXPECT_FALSE(materialPanel->toolTip.GetCurrentTool(&current));
}

}  // namespace

namespace {

// The map buttons and the locks show their icons, a lock its state; the
// layouts with locks show the bracket pictures beside them.
TEST_F(MaterialEditorTest, MapButtonsAndLocksShowTheirIconsAndALockItsState) {
  auto shows = [](int id, unsigned icon) {
    CWnd* button = editor().GetDlgItem(id);
    return button && showsMaterialIcon(reinterpret_cast<HICON>(button->SendMessage(BM_GETIMAGE, IMAGE_ICON, 0)), icon,
                                       getModuleResourceHandle());
  };
  auto picture = [](int id) { return editor().GetDlgItem(id)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP, 0) != 0; };
  act(L"pick 3001 2");
  // The map buttons come in two kinds, with icon 9010 or 9011. 9012 is the open lock; 9013,
  // checked below, is the closed one.
  const struct {
    int id;
    unsigned icon;
  } kIcons[] = {{5014, 9010}, {5016, 9010}, {5018, 9010}, {5020, 9010}, {5015, 9011},
                {5017, 9011}, {5019, 9011}, {5021, 9011}, {5022, 9012}, {5023, 9012}};
  for (const auto& c : kIcons) EXPECT_TRUE(shows(c.id, c.icon)) << c.id;
  EXPECT_TRUE(picture(4003));
  EXPECT_TRUE(picture(4005));
  act(L"click 5022");
  EXPECT_TRUE(shows(5022, 9013)) << "locked";
  EXPECT_TRUE(shows(5023, 9012));
  act(L"click 5022");
  EXPECT_TRUE(shows(5022, 9012)) << "open again";
  act(L"click 5023");
  // A new layout shows the locks open again; the flag stays.
  act(L"pick 3001 2");
  EXPECT_TRUE(shows(5023, 9012));
  EXPECT_EQ(editor().diffuseSpecularLocked, 1);
}

}  // namespace

namespace {

// A caption that fits is kept; a longer one loses a character at a time
// and ends in "..." until it fits, down to its first character.
TEST_F(MaterialEditorTest, FileButtonCaptionsAreShortenedToTheirWidth) {
  CWnd* button = editor().GetDlgItem(5008);
  auto widthOf = [&](const CString& text) {
    CClientDC dc(button);
    // Measures with the button's own font, as the DC starts with a default one that would give
    // another width. The old font is selected back before the DC is released.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(button->SendMessage(WM_GETFONT));
    HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), text.GetString(), text.GetLength(), &size);
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
    return static_cast<int>(size.cx);
  };
  // 8 pixels more than the short name needs, so that it fits inside the button's border while the
  // long one does not.
  button->MoveWindow(0, 0, widthOf(L"brick.png") + 8, 20);
  CRect client;
  button->GetClientRect(&client);
  const struct {
    const wchar_t* text;
    bool kept;
  } kCases[] = {{L"brick.png", true}, {L"a-very-long-name-of-a-brick-texture.png", false}};
  for (const auto& c : kCases) {
    CKvMatEditorChildDialog::SetShortenedCaption(button, c.text);
    CString caption;
    button->GetWindowText(caption);
    if (c.kept) {
      EXPECT_EQ(caption, CString(c.text));
    } else {
      EXPECT_EQ(caption.Right(3), CString(L"..."));
      EXPECT_LT(widthOf(caption), client.Width());
      EXPECT_EQ(CString(c.text).Left(caption.GetLength() - 3), caption.Left(caption.GetLength() - 3));
    }
  }
  // No text fits into 2 pixels, so shortening has to stop at its lower limit: one character and
  // the dots.
  button->MoveWindow(0, 0, 2, 20);
  CKvMatEditorChildDialog::SetShortenedCaption(button, L"brick.png");
  CString caption;
  button->GetWindowText(caption);
  EXPECT_EQ(caption, CString(L"b...")) << "never shorter than one character";
}

}  // namespace

namespace {

// The editor's own write does not refresh the panel; a change of the
// current material from elsewhere does.
TEST_F(MaterialEditorTest, TheEditorsOwnChangeDoesNotRefreshThePanel) {
  // The set-up may have left a refresh waiting; the idle run deals with it, so that a later mark
  // comes from this test.
  zarnRunIdle();
  ASSERT_FALSE(materialsPaletteSet->refreshPending);
  act(L"slide 7001 30");
  EXPECT_FALSE(materialsPaletteSet->refreshPending);
  // The flag tells the palette that a change is the editor's own, and it has to be used up by that
  // change. Left set, it would hide the next change from elsewhere.
  EXPECT_FALSE(editor().ownChangePending) << "consumed by the palette";
  OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
  ASSERT_NE(material, nullptr);
  material->setReflectivity(0.5);
  material->close();
  EXPECT_TRUE(materialsPaletteSet->refreshPending);
  zarnRunIdle();
  EXPECT_FALSE(materialsPaletteSet->refreshPending);
}

}  // namespace

namespace {

// A change of the current material from elsewhere refreshes the panel even
// when the editor has written nothing yet, or its template could not reach
// the material: no own change was pending then.
TEST_F(MaterialEditorTest, AChangeFromElsewhereRefreshesThePanelWhenTheEditorWroteNothing) {
  const auto changeRedElsewhere = [] {
    OdDbMaterial* material = OpenMaterialByName(L"Red", OdDb::kForWrite);
    ASSERT_NE(material, nullptr);
    material->setReflectivity(material->reflectivity() + 0.125);
    material->close();
  };
  zarnRunIdle();
  ASSERT_FALSE(materialsPaletteSet->refreshPending);
  changeRedElsewhere();
  EXPECT_TRUE(materialsPaletteSet->refreshPending) << "the first change, the editor having written nothing";
  zarnRunIdle();
  ASSERT_FALSE(materialsPaletteSet->refreshPending);
  {
    // The template cannot write a material open elsewhere.
    OdDbMaterial* held = OpenMaterialByName(L"Red", OdDb::kForWrite);
    ASSERT_NE(held, nullptr);
    // Red is held open for writing, so the template's write cannot reach it and no change follows
    // that would use up an own-change flag. A flag set all the same would swallow the change made
    // further down.
    act(L"pick 3001 2");
    held->close();
  }
  // Closing held may itself ask for a refresh; the idle run clears that before the last check.
  zarnRunIdle();
  ASSERT_FALSE(materialsPaletteSet->refreshPending);
  changeRedElsewhere();
  EXPECT_TRUE(materialsPaletteSet->refreshPending) << "after a template that wrote nothing";
}

}  // namespace
