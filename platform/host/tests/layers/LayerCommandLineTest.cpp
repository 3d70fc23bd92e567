// toolhub's layer command at the command line ("-LAYER"): each option as a
// user types it, and the refusals that leave everything as it was.
#include "../HostTestSupport.h"

#include <win32/Module.h>

#include <drawing/Db.h>
#include <drawing/OdAnsiString.h>
#include <mfc/ArrayClasses.h>

namespace {

// Plays typed scripts at the -LAYER command and checks the layer table, the current layer and the
// transcript. The fixture loads toolhub.nrx, which the command needs, and frees it before the host
// shuts down. A script holds the whole dialogue, down to the empty answer that ends the command.
// Two tables of cases cover refusals: in one the command goes back to its option prompt, in the
// other it asks for the value again. Records opened for a check must be closed when the test body
// ends, because TearDown counts open objects.
class LayerCommandLineTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    toolhub = LoadLibraryW(L"toolhub.nrx");
    ASSERT_NE(toolhub, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(database()->numOpenObjects(), 0) << "an object was left open";
    // Null when loading failed or when a test has already freed the module itself.
    if (toolhub)
      FreeLibrary(toolhub);
    HostTest::TearDown();
  }

  static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }
  // Queues the answers first and then lets the host consume them; each line break is one Enter.
  static void run(const wchar_t* lines) {
    input(lines);
    zarnRunScript();
  }
  // Gives a null id for a name the table does not hold, which the tests use to show that a layer
  // was not created. The table is closed again on return.
  static OdDbObjectId layer(const wchar_t* name) {
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject();
    return table->getAt(name);
  }
  // The record stays open for as long as the caller keeps the pointer, so a command that has to
  // change the layer should run after it is gone.
  static OdDbLayerTableRecordPtr open(const wchar_t* name) {
    const OdDbObjectId id = layer(name);
    EXPECT_FALSE(id.isNull()) << "no layer " << OdAnsiString(OdString(name)).c_str();
    return id.safeOpenObject();
  }
  // The transcript since the mark: the number of option prompts in it.
  static int optionPrompts() {
    const std::wstring text = transcript();
    int count = 0;
    // The search resumes one character past the last match, so each prompt counts once.
    for (size_t at = text.find(L"Enter an option"); at != std::wstring::npos; at = text.find(L"Enter an option", at + 1))
      ++count;
    return count;
  }

  HMODULE toolhub = nullptr;
};

TEST_F(LayerCommandLineTest, NewAndMakeCreateLayersAndMakeOneCurrent) {
  // New takes a list of names in one answer, while Make takes D and also makes it current. The
  // empty answer at the end leaves the command.
  run(L"-LAYER\nNew\nA,B,C\nMake\nD\n\n");
  for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
    EXPECT_FALSE(layer(name).isNull()) << OdAnsiString(OdString(name)).c_str();
  EXPECT_EQ(database()->getCLAYER(), layer(L"D"));
  run(L"-LAYER\nSet\nA\n\n");
  EXPECT_EQ(database()->getCLAYER(), layer(L"A"));
}

TEST_F(LayerCommandLineTest, EveryPropertyOptionSetsTheNamedLayers) {
  OdDbLinetypeTablePtr linetypes = database()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(L"Dashed");
  const OdDbObjectId dashedId = linetypes->add(dashed);
  // Both pointers are released before the script runs: the linetype table is open for writing, and
  // the command has to look up Dashed in it.
  dashed.release();
  linetypes.release();
  // One run of the command sets everything, so each option must return to the option prompt for
  // the next to be read. Values come before the layer names they apply to, and Truecolor inserts a
  // prompt of its own for the three components.
  run(L"-LAYER\nNew\nWalls,Doors\n"
      L"Color\n3\nWalls\n"
      L"Color\nTruecolor\n10,20,30\nDoors\n"
      L"Ltype\nDashed\nWalls\n"
      L"LWeight\n0.35\nWalls\n"
      L"TRansparency\n40\nWalls,Doors\n"
      L"Plot\nNo\nDoors\n"
      L"Description\nThe outer walls\nWalls\n"
      L"LOck\nW*\n"
      L"OFF\nDoors\n"
      L"Freeze\nDoors\n\n");
  OdDbLayerTableRecordPtr walls = open(L"Walls");
  OdDbLayerTableRecordPtr doors = open(L"Doors");
  EXPECT_EQ(walls->color(), OdCmColor::fromIndex(3));
  EXPECT_EQ(doors->color(), OdCmColor::fromRGB(10, 20, 30));
  EXPECT_EQ(walls->linetypeObjectId(), dashedId);
  EXPECT_EQ(walls->lineWeight(), OdDb::kLnWt035);
  // 40 percent transparent leaves 60 percent opaque, and 255 * 0.6 = 153.
  EXPECT_EQ(walls->transparency().alpha(), 153);
  EXPECT_EQ(doors->transparency().alpha(), 153);
  EXPECT_FALSE(doors->isPlottable());
  // Walls was not named for Plot and has to keep its setting, which shows that the option touched
  // Doors alone.
  EXPECT_TRUE(walls->isPlottable());
  EXPECT_EQ(walls->description(), OdString(L"The outer walls"));
  EXPECT_TRUE(walls->isLocked());
  EXPECT_TRUE(doors->isOff() && doors->isFrozen());
}

TEST_F(LayerCommandLineTest, EnterTakesTheCurrentLayerForAProperty) {
  // The empty answer after red stands for the layer name, and so does the one after Default; the
  // last empty answer ends the command. No layer was created, so the current one is layer 0.
  run(L"-LAYER\nColor\nred\n\nLWeight\nDefault\n\n\n");
  EXPECT_EQ(open(L"0")->color(), OdCmColor::fromIndex(1));
  EXPECT_EQ(open(L"0")->lineWeight(), OdDb::kLnWtByLwDefault);
}

TEST_F(LayerCommandLineTest, ThawUnlockOnAndReconcileUndoTheirOpposites) {
  run(L"-LAYER\nNew\nA\nFreeze\nA\nLOck\nA\nOFF\nA\n\n");
  {
    // The flag is cleared directly on the record, so that rEconcile has something to change. The
    // block closes the record, open for writing, before the next script needs it.
    OdDbLayerTableRecordPtr a = layer(L"A").safeOpenObject(OdDb::kForWrite);
    a->setIsReconciled(false);
  }
  run(L"-LAYER\nThaw\nA\nUnlock\nA\nON\nA\nrEconcile\nA\n\n");
  OdDbLayerTableRecordPtr a = open(L"A");
  EXPECT_FALSE(a->isFrozen() || a->isLocked() || a->isOff());
  EXPECT_TRUE(a->isReconciled());
}

TEST_F(LayerCommandLineTest, TheListShowsEveryPropertyOfTheMatchingLayers) {
  run(L"-LAYER\nNew\nWalls,Doors\nDescription\nOuter\nWalls\nTRansparency\n50\nWalls\n?\nW*\n\n");
  // The whole row is compared, column padding included, so a change of a column's width or order
  // shows up here. The 7 is the colour of a new layer, as the script sets none.
  EXPECT_TRUE(printed(L"\nWalls                    On    Thawed   Unlocked   7            Continuous   Default    "
                      L"50           Plot     Outer"));
  // The leading line break ties the match to the start of a row.
  EXPECT_FALSE(printed(L"\nDoors ")) << "the pattern leaves Doors out";
}

// One refused step. The script holds an option and its bad answer but no closing Enter, which the
// test adds; the name becomes part of the test's name.
struct Refusal {
  const char* name;
  const wchar_t* script;
  const wchar_t* message;
};
// googletest finds this by its signature and prints the name for a failing case instead of the
// bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class LayerCommandLineRefusals : public LayerCommandLineTest, public ::testing::WithParamInterface<Refusal> {};

// After each refusal the option prompt comes again and Enter ends the
// command; nothing of the refused step happens.
TEST_P(LayerCommandLineRefusals, TellWhyAndAskForTheOptionAgain) {
  // Layer A is made in a command of its own, so the refused step has an existing layer that it
  // could wrongly change.
  run(L"-LAYER\nNew\nA\n\n");
  const OdDbObjectId current = database()->getCLAYER();
  // Cleared so that the option prompts of the first command are not counted.
  zarnCommandLine().clear();
  input(L"-LAYER");
  input(GetParam().script);
  input(L"\n");
  zarnRunScript();
  EXPECT_TRUE(printed(GetParam().message)) << transcript();
  // One prompt when the command starts and one after the refusal; the Enter given to the second
  // ends the command.
  EXPECT_EQ(optionPrompts(), 2) << transcript();
  EXPECT_EQ(database()->getCLAYER(), current);
  OdDbLayerTableRecordPtr a = open(L"A");
  // These are the values a new layer starts with, so any part of the refused step that took effect
  // on A would show.
  EXPECT_EQ(a->color(), OdCmColor::fromIndex(7));
  EXPECT_FALSE(a->isFrozen());
  EXPECT_TRUE(a->transparency().isSolid());
  EXPECT_EQ(a->lineWeight(), OdDb::kLnWtByLwDefault);
}

// ColourOfAMissingLayer names A before the missing None: A must keep colour 7, so one unknown name
// refuses the whole list and not just its own item.
const Refusal kRefusals[] = {
    {"NewWithAForbiddenCharacter", L"New\nA,B<C", L"Invalid layer name \"B<C\"."},
    {"MakeWithAForbiddenCharacter", L"Make\nX:Y", L"Invalid layer name \"X:Y\"."},
    {"SetAMissingLayer", L"Set\nNone", L"Layer \"None\" not found."},
    {"ColourOfAMissingLayer", L"Color\n1\nA,None", L"Layer \"None\" not found."},
    {"MissingLinetype", L"Ltype\nZigzag", L"Linetype \"Zigzag\" not found."},
    {"APatternMatchingNothing", L"Freeze\nZ*", L"No layer matches \"Z*\"."},
};

// The generator returns the case's name, which googletest requires to be unique in the table and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, LayerCommandLineRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

struct ValueRefusal {
  const char* name;
  const wchar_t* script;   // the option, a value refused, the value asked again, the layer
  const wchar_t* message;
  const wchar_t* prompt;   // the value's prompt, asked twice
  // Judges layer A after the run and holds only if the second value was applied.
  std::function<bool(const OdDbLayerTableRecord&)> took;
};

class LayerCommandLineValueRefusals : public LayerCommandLineTest,
                                      public ::testing::WithParamInterface<ValueRefusal> {};

// A value that cannot be read is told and asked for again, so the value
// typed next is taken as the value, not as an option.
TEST_P(LayerCommandLineValueRefusals, TellWhyAndAskForTheValueAgain) {
  run(L"-LAYER\nNew\nA\n\n");
  zarnCommandLine().clear();
  // The first line break added ends the layer name and the second ends the command.
  run((std::wstring(L"-LAYER\n") + GetParam().script + L"\n\n").c_str());
  EXPECT_TRUE(printed(GetParam().message)) << transcript();
  EXPECT_EQ(timesPrinted(GetParam().prompt), 2u) << transcript();
  // This message would appear if the retyped value had been read as an option.
  EXPECT_FALSE(printed(L"Invalid option")) << transcript();
  // The temporary pointer keeps the record open until the whole expression is evaluated, so the
  // reference passed on stays valid.
  EXPECT_TRUE(GetParam().took(*open(L"A"))) << transcript();
}

// Each script gives a bad value, then a good one, then the layer. In NoStandardLineweight 0.33 is
// a readable number but not one of the fixed weights; it is refused rather than rounded, and the
// 0.35 that follows is taken.
const ValueRefusal kValueRefusals[] = {
    {"ColourIndexOutOfRange", L"Color\n256\n3\nA", L"Invalid colour \"256\"", L"Enter color name or number",
     [](const OdDbLayerTableRecord& a) { return a.color() == OdCmColor::fromIndex(3); }},
    {"TrueColourOutOfRange", L"Color\nTruecolor\n300,0,0\n10,20,30\nA", L"Invalid true colour \"300,0,0\"",
     L"Red, Green, Blue: ", [](const OdDbLayerTableRecord& a) { return a.color() == OdCmColor::fromRGB(10, 20, 30); }},
    {"NoStandardLineweight", L"LWeight\n0.33\n0.35\nA", L"Invalid lineweight \"0.33\"", L"Enter lineweight",
     [](const OdDbLayerTableRecord& a) { return a.lineWeight() == OdDb::kLnWt035; }},
    {"LineweightWithoutDigits", L"LWeight\n.\nDefault\nA", L"Invalid lineweight \".\"", L"Enter lineweight",
     [](const OdDbLayerTableRecord& a) { return a.lineWeight() == OdDb::kLnWtByLwDefault; }},
    {"TransparencyOutOfRange", L"TRansparency\n91\n50\nA", L"Invalid transparency \"91\"",
     L"Enter transparency value", [](const OdDbLayerTableRecord& a) { return !a.transparency().isSolid(); }},
};

INSTANTIATE_TEST_SUITE_P(Table, LayerCommandLineValueRefusals, ::testing::ValuesIn(kValueRefusals),
                         [](const ::testing::TestParamInfo<ValueRefusal>& info) { return std::string(info.param.name); });

// Freeze * is the usual way to freeze all but the current layer: that one
// is skipped with a word, every other match is frozen.
TEST_F(LayerCommandLineTest, FreezingAListWithTheCurrentLayerFreezesTheOthers) {
  // New does not change the current layer, so layer 0 is still current and is among the matches of
  // the pattern.
  run(L"-LAYER\nNew\nA,B\nFreeze\n*\n\n");
  EXPECT_TRUE(printed(L"Cannot freeze layer \"0\": it is the current layer.")) << transcript();
  EXPECT_TRUE(open(L"A")->isFrozen());
  EXPECT_TRUE(open(L"B")->isFrozen());
  EXPECT_FALSE(open(L"0")->isFrozen());
}

// One layer named by several items (a name, its pattern, another case) is
// changed once and every name still resolves through the table's index.
TEST_F(LayerCommandLineTest, ALayerNamedTwiceIsTakenOnce) {
  // Three items lead to the same record: the name in lower case, a pattern and the name in
  // capitals.
  run(L"-LAYER\nNew\nWalls\nColor\n3\nwalls,W*,WALLS\n\n");
  EXPECT_EQ(open(L"Walls")->color(), OdCmColor::fromIndex(3));
  EXPECT_FALSE(printed(L"not found")) << transcript();
}

TEST_F(LayerCommandLineTest, SettingAFrozenLayerCurrentIsRefused) {
  // The layer is frozen and then set in the same run, so Set has to see the change made a moment
  // before.
  run(L"-LAYER\nNew\nA\nFreeze\nA\nSet\nA\n\n");
  EXPECT_TRUE(printed(L"Cannot make layer \"A\" current: it is frozen."));
  EXPECT_EQ(database()->getCLAYER(), database()->getLayerZeroId());
}

// Names may hold the characters patterns use: the layer a name names is
// taken whatever else the pattern would match.
TEST_F(LayerCommandLineTest, ANameHoldingWildcardCharactersNamesItsLayer) {
  // The names are typed back in lower case, so a plain name is matched without regard to case,
  // just as a pattern is.
  run(L"-LAYER\nNew\nLevel#2,[Old],Roof\nLOck\nlevel#2,[old]\n\n");
  EXPECT_FALSE(printed(L"No layer matches")) << transcript();
  EXPECT_TRUE(open(L"Level#2")->isLocked());
  EXPECT_TRUE(open(L"[Old]")->isLocked());
  EXPECT_FALSE(open(L"Roof")->isLocked());
}

// An xref's layer cannot be made current, with Set or Make, in any case of
// its name; the refusal says so (its name is no invalid one) and creates
// nothing. Its properties change as any layer's do.
TEST_F(LayerCommandLineTest, AnXrefsLayerIsNeverMadeCurrentButTakesProperties) {
  OdDbObjectId road;
  {
    // The block closes both tables, open for writing, before the script runs; only the layer's id
    // in road is carried out of it.
    OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr site = OdDbBlockTableRecord::createObject();
    site->setName(L"Site");
    site->setPathName(L"site.dwg");
    const OdDbObjectId siteId = blocks->add(site);
    OdDbLayerTablePtr layers = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    // The layer is passed by its name within the drawing, Road, and is reached afterwards as
    // Site|Road, with the block's name in front.
    ASSERT_EQ(layers->addXrefDependentLayer(siteId, L"Road", road), eOk);
  }
  run(L"-LAYER\nSet\nSite|Road\nMake\nsite|road\nColor\n3\nSite|Road\n\n");
  // Once for Set and once for Make. Counting the end of the message leaves out the layer name,
  // which was typed in two different cases.
  EXPECT_EQ(timesPrinted(L"current: it depends on an external reference."), 2u) << transcript();
  EXPECT_TRUE(printed(L"Cannot make layer \"Site|Road\" current: it depends on an external reference."));
  EXPECT_FALSE(printed(L"Invalid layer name")) << transcript();
  EXPECT_EQ(database()->getCLAYER(), database()->getLayerZeroId());
  EXPECT_EQ(open(L"Site|Road")->color(), OdCmColor::fromIndex(3));
  OdDbLayerTablePtr layers = database()->getLayerTableId().safeOpenObject();
  // Make creates a layer when it finds none, so a count of 2 shows that site|road did not become a
  // third.
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step()) ++count;
  EXPECT_EQ(count, 2) << "layer 0 and the xref's";
}

TEST_F(LayerCommandLineTest, TheCommandIsOneUndoStep) {
  // A single U follows the command. Were New and Color separate steps, it would take back only the
  // colour and leave the layer.
  run(L"-LAYER\nNew\nA\nColor\n5\nA\n\nU\n");
  EXPECT_TRUE(layer(L"A").isNull());
}

TEST_F(LayerCommandLineTest, TheLayerStateAndMergeFunctionsChangeNothing) {
  // GetProcAddress returns an untyped address, so the signature in each cast has to match the
  // function exported by toolhub.
  const auto states = reinterpret_cast<int (*)()>(GetProcAddress(toolhub, "kvStartLayerStateCmd"));
  const auto save = reinterpret_cast<void (*)()>(GetProcAddress(toolhub, "kvStartLayerStateSaveCmd"));
  const auto merge = reinterpret_cast<int (*)(CStringArray*, wchar_t*)>(GetProcAddress(toolhub, "getMergeDstLayer"));
  ASSERT_TRUE(states && save && merge);
  EXPECT_EQ(states(), 0);
  save();
  CStringArray names;
  names.Add(L"A");
  // Filled beforehand, so that the empty string found afterwards must have been written by the
  // call.
  wchar_t target[256] = L"left";
  EXPECT_EQ(merge(&names, target), 0);
  EXPECT_EQ(target[0], L'\0');
}

TEST_F(LayerCommandLineTest, WithoutToolhubTheHostSaysSo) {
  FreeLibrary(toolhub);
  // Cleared so that TearDown does not free the module a second time.
  toolhub = nullptr;
  run(L"-LAYER\n");
  EXPECT_TRUE(printed(L"The layer command needs the module toolhub, which is not loaded."));
}

}  // namespace

namespace {

// Answers 7 because the function gives 0 when no action is set, so the two cannot be confused.
int statesRestored() { return 7; }

TEST_F(LayerCommandLineTest, ATestsLayerStateActionAnswersForTheManagerUntilCleared) {
  const auto states = reinterpret_cast<int (*)()>(GetProcAddress(toolhub, "kvStartLayerStateCmd"));
  const auto setAction = reinterpret_cast<void (*)(int (*)())>(GetProcAddress(toolhub, "toolhubSetLayerStateAction"));
  ASSERT_TRUE(states && setAction);
  setAction(&statesRestored);
  EXPECT_EQ(states(), 7);
  // A null action restores the default answer, and nothing set here carries over to later calls.
  setAction(nullptr);
  EXPECT_EQ(states(), 0);
}

}  // namespace
