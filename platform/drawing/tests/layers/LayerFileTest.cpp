// Layers with every property, their viewport overrides, the layers a
// viewport freezes and the filter tree, in a drawing file: read back by the
// database and by ezdxf, a reader written by others.
#include "LayerTestSupport.h"

#include <testing/Python.h>
#include <drawing/OdAnsiString.h>

#include <sys/wait.h>

#include <sstream>

namespace {

class LayerFileTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    dir = folder();
    db->setPSTYLEMODE(false);
    const OdDbObjectId xref = addXrefBlock(L"Site", L"site.dwg");
    road = addXrefLayer(xref, L"Road");
    {
      OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
      layer->setColor(OdCmColor::fromRGB(200, 100, 50));
      layer->setLinetypeObjectId(dashed);
      layer->setLineWeight(OdDb::kLnWt050);
      layer->setTransparency(OdCmTransparency(static_cast<OdUInt8>(127)));
      layer->setIsPlottable(false);
      layer->setIsFrozen(true);
      layer->setIsLocked(true);
      layer->setVPDFLT(true);
      layer->setDescription(L"Outer walls");
      layer->setIsReconciled(false);
      ASSERT_EQ(layer->setPlotStyleName(L"Thick"), eOk);
      ASSERT_EQ(layer->setColor(OdCmColor::fromIndex(3), first), eOk);
      ASSERT_EQ(layer->setLineWeight(OdDb::kLnWt013, first), eOk);
      ASSERT_EQ(layer->setTransparency(OdCmTransparency(static_cast<OdUInt8>(25)), first), eOk);
      ASSERT_EQ(layer->setLinetypeObjectId(dashed, second), eOk);
      ASSERT_EQ(layer->setPlotStyleName(L"Thin", second), eOk);
    }
    {
      OdDbLayerTableRecordPtr layer = open(doors, OdDb::kForWrite);
      layer->setColor(OdCmColor::fromIndex(5));
      layer->setIsOff(true);
    }
    OdDbViewportPtr(second.safeOpenObject(OdDb::kForWrite))->freezeLayersInViewport(OdDbObjectIdArray{doors});
    db->setCLAYER(doors);
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(odlyGetLayerFilterManager(db)->getFilters(root, current), eOk);
    OdLyLayerFilterPtr blue = OdLyLayerFilter::createObject();
    blue->setName(L"Blue");
    blue->setFilterExpression(L"COLOR==\"5\"");
    OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
    group->setName(L"Building");
    group->addLayerId(walls);
    group->addLayerId(doors);
    root->addNested(group.get());
    group->addNested(blue.get());
    ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, blue), eOk);
  }

  std::string list(const std::string& file) {
    const std::string command = ztesting::python3() + " '" ZARN_LAYER_READER "' '" + file + "' >'" + dir +
                                "/listed' 2>'" + dir + "/errors'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  }
  // layer_states.py's "make" or "list" of the file; "list" answers what it printed.
  std::string layerStates(const std::string& mode, const std::string& file) {
    const std::string command = ztesting::python3() + " '" ZARN_LAYER_STATES "' " + mode + " '" + file + "' >'" + dir +
                                "/states' 2>'" + dir + "/errors'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/states");
  }
  // write_foreign_layers.py's drawing of the kind in the release.
  bool writeForeign(const std::string& kind, const std::string& release, const std::string& file) {
    const std::string command = ztesting::python3() + " '" ZARN_FOREIGN_LAYERS "' " + kind + " " + release + " '" +
                                file + "' 2>'" + dir + "/errors'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  static std::string handle(const OdDbObjectId& id) {
    return std::string(OdAnsiString(id.getHandle().ascii()).c_str());
  }
  static void expectLine(const std::string& listing, const std::string& line) {
    std::istringstream lines(listing);
    std::string each;
    while (std::getline(lines, each)) {
      if (each == line)
        return;
    }
    ADD_FAILURE() << "no line\n  " << line << "\nin\n" << listing;
  }

  std::string dir;
  OdDbObjectId road;
};

// A true colour's layer carries the nearest palette index too (group 62);
// ezdxf gives a layer without a plot style the drawing's "Normal".
TEST_F(LayerFileTest, EzdxfReadsEveryLayerProperty) {
  db->writeFile(OdString((dir + "/layers.dxf").c_str()));
  const std::string listing = list(dir + "/layers.dxf");
  expectLine(listing, "CLAYER\tDoors");
  expectLine(listing, "PSTYLEMODE\t0");
  expectLine(listing,
             "LAYER\tWalls\tcolor=23\trgb=200,100,50\toff=0\tfrozen=1\tlocked=1\tvpdflt=1\tdependent=0\tplot=0\t"
             "lineweight=50\tlinetype=Dashed\ttransparency=0.50\tdescription=Outer walls\tplotstyle=Thick");
  expectLine(listing,
             "LAYER\tDoors\tcolor=5\trgb=-\toff=1\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=1\t"
             "lineweight=-3\tlinetype=Continuous\ttransparency=0.00\tdescription=\tplotstyle=Normal");
  expectLine(listing,
             "LAYER\tSite|Road\tcolor=7\trgb=-\toff=0\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=1\tplot=1\t"
             "lineweight=-3\tlinetype=Continuous\ttransparency=0.00\tdescription=\tplotstyle=Normal");
  expectLine(listing, "OVR\tWalls\tvp=" + handle(first) +
                          "\tcolor=3\trgb=200,100,50\tlinetype=Dashed\tlineweight=13\ttransparency=0.90");
  expectLine(listing, "OVR\tWalls\tvp=" + handle(second) +
                          "\tcolor=23\trgb=200,100,50\tlinetype=Dashed\tlineweight=50\ttransparency=0.50");
  expectLine(listing, "OVRPLOTSTYLE\tWalls\tvp=" + handle(second) + "\tThin");
  expectLine(listing, "VIEWPORT\t" + handle(second) + "\tid=3\tfrozen=Doors");
  expectLine(listing, "VIEWPORT\t" + handle(first) + "\tid=2\tfrozen=");
  expectLine(listing, "FILTER\tBuilding\tkind=2\tparent=-\texpression=\tmembers=Walls,Doors");
  expectLine(listing, "FILTER\tBlue\tkind=1\tparent=Building\texpression=COLOR==\"5\"\tmembers=");
  expectLine(listing, "CURRENTFILTER\tBlue");
}

TEST_F(LayerFileTest, TheDrawingReadBackHoldsTheSameLayers) {
  OdDbDatabasePtr read = reopen(dir + "/layers.dxf");
  ASSERT_EQ(read->numOpenObjects(), 0);
  const OdDbObjectId readWalls = layerIn(read, L"Walls");
  const OdDbObjectId readDoors = layerIn(read, L"Doors");
  const OdDbObjectId readFirst = read->getOdDbObjectId(first.getHandle());
  const OdDbObjectId readSecond = read->getOdDbObjectId(second.getHandle());
  {
    OdDbLayerTableRecordPtr layer = readWalls.safeOpenObject();
    EXPECT_EQ(layer->color(), OdCmColor::fromRGB(200, 100, 50));
    EXPECT_EQ(layer->lineWeight(), OdDb::kLnWt050);
    EXPECT_EQ(layer->transparency().alpha(), 127);
    EXPECT_TRUE(layer->isFrozen() && layer->isLocked() && layer->VPDFLT());
    EXPECT_FALSE(layer->isPlottable() || layer->isReconciled());
    EXPECT_EQ(layer->description(), OdString(L"Outer walls"));
    EXPECT_EQ(layer->plotStyleName(), OdString(L"Thick"));
    EXPECT_EQ(layer->color(readFirst), OdCmColor::fromIndex(3));
    EXPECT_EQ(layer->lineWeight(readFirst), OdDb::kLnWt013);
    EXPECT_EQ(layer->transparency(readFirst).alpha(), 25);
    EXPECT_EQ(layer->plotStyleName(readSecond), OdString(L"Thin"));
    bool is = true;
    layer->color(readSecond, &is);
    EXPECT_FALSE(is);
  }
  EXPECT_TRUE(OdDbLayerTableRecordPtr(readDoors.safeOpenObject())->isOff());
  EXPECT_TRUE(OdDbLayerTableRecordPtr(layerIn(read, L"Site|Road").safeOpenObject())->isDependent());
  EXPECT_TRUE(OdDbViewportPtr(readSecond.safeOpenObject())->isLayerFrozenInViewport(readDoors));
  EXPECT_EQ(read->getCLAYER(), readDoors);
  EXPECT_FALSE(read->getPSTYLEMODE());

  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(read)->getFilters(root, current), eOk);
  EXPECT_EQ(current->name(), OdString(L"Blue"));
  ASSERT_NE(current->parent(), nullptr);
  auto* group = dynamic_cast<OdLyLayerGroup*>(current->parent());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->layerIds(), (OdDbObjectIdArray{readWalls, readDoors}));
}

TEST_F(LayerFileTest, SavingTheDrawingReadBackWritesTheSameFile) {
  OdDbDatabasePtr read = reopen(dir + "/first.dxf");
  read->writeFile(OdString((dir + "/second.dxf").c_str()));
  const std::string firstListing = list(dir + "/first.dxf");
  EXPECT_EQ(list(dir + "/second.dxf"), firstListing);
}

// Layer states another program keeps in the layer table's dictionary come
// back as they came, a Chinese name too, beside the filters written into
// the same dictionary, through a save, a reading and a second save.
TEST_F(LayerFileTest, LayerStatesOfAnotherProgramStayBesideTheFilters) {
  const std::string made = dir + "/states.dxf";
  layerStates("make", made);
  const std::string kept = layerStates("list", made);
  ASSERT_NE(kept.find("STATE\t平面 状态\t91=2047 301=平面 状态 "), std::string::npos) << kept;
  ASSERT_NE(kept.find("STATE\tPlan\t"), std::string::npos) << kept;

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(made.c_str()));
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(read)->getFilters(root, current), eOk);
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(L"Building");
  group->addLayerId(layerIn(read, L"Walls"));
  ASSERT_EQ(root->addNested(group.get()), eOk);
  ASSERT_EQ(odlyGetLayerFilterManager(read)->setFilters(root, group), eOk);
  const std::string saved = dir + "/saved.dxf";
  read->writeFile(OdString(saved.c_str()));
  EXPECT_EQ(layerStates("list", saved), "ENTRY\tZARN_LAYERFILTERS\n" + kept);
  expectLine(list(saved), "FILTER\tBuilding\tkind=2\tparent=-\texpression=\tmembers=Walls");

  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(OdString(saved.c_str()));
  const std::string savedAgain = dir + "/again.dxf";
  again->writeFile(OdString(savedAgain.c_str()));
  EXPECT_EQ(layerStates("list", savedAgain), "ENTRY\tZARN_LAYERFILTERS\n" + kept);
}

// A kept group, held while one of its layers is erased (another command
// deleted it), is kept again without that layer: the file names no object
// it lacks.
TEST_F(LayerFileTest, AGroupKeptAfterItsLayerWasErasedNamesOnlyLiveLayers) {
  const OdDbObjectId scratch = addLayer(L"Scratch");
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(db)->getFilters(root, current), eOk);
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(L"Held");
  group->addLayerId(scratch);
  group->addLayerId(walls);
  ASSERT_EQ(root->addNested(group.get()), eOk);
  ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, current), eOk);
  open(scratch, OdDb::kForWrite)->erase();
  ASSERT_EQ(odlyGetLayerFilterManager(db)->setFilters(root, current), eOk);
  db->writeFile(OdString((dir + "/held.dxf").c_str()));
  expectLine(list(dir + "/held.dxf"), "FILTER\tHeld\tkind=2\tparent=-\texpression=\tmembers=Walls");

  OdDbDatabasePtr read = reopen(dir + "/held.dxf");
  ASSERT_EQ(odlyGetLayerFilterManager(read)->getFilters(root, current), eOk);
  const OdLyLayerFilterPtr* held = nullptr;
  for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
    if (nested->name() == L"Held") held = &nested;
  ASSERT_NE(held, nullptr);
  auto* readGroup = dynamic_cast<OdLyLayerGroup*>(held->get());
  ASSERT_NE(readGroup, nullptr);
  EXPECT_EQ(readGroup->layerIds(), OdDbObjectIdArray{layerIn(read, L"Walls")});
}

}  // namespace

namespace {

// A drawing of named plot styles as ezdxf writes it, in the releases that
// have them: the mode ($PSTYLEMODE, group 290) is read, so the layer keeps
// its plot style, and saved in the same group. Read as group 70 only, the
// drawing came back as one of colour plot styles with every layer's plot
// style lost.
TEST_F(LayerFileTest, ANamedPlotStyleDrawingOfEzdxfKeepsItsModeAndItsLayersStyles) {
  for (const char* release : {"R2000", "R2004", "R2018"}) {
    SCOPED_TRACE(release);
    const std::string made = dir + "/named_" + release + ".dxf";
    ASSERT_TRUE(writeForeign("named", release, made));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(made.c_str()));
    EXPECT_FALSE(read->getPSTYLEMODE());
    OdDbLayerTableRecordPtr layer = layerIn(read, L"Walls").safeOpenObject();
    EXPECT_EQ(layer->plotStyleName(), OdString(L"Red Pen"));

    const std::string saved = dir + "/saved_" + release + ".dxf";
    read->writeFile(OdString(saved.c_str()));
    const std::string listing = list(saved);
    expectLine(listing, "PSTYLEMODE\t0");
    EXPECT_NE(listing.find("LAYER\tWalls\t"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\tplotstyle=Red Pen"), std::string::npos) << listing;
    EXPECT_NE(zarnReadFile(saved).find("$PSTYLEMODE\n290\n0\n"), std::string::npos);
  }
}

// Drawings this library saved before wrote the mode in group 70; they read
// as they were saved.
TEST_F(LayerFileTest, AModeSavedInGroup70IsRead) {
  db->writeFile(OdString((dir + "/saved.dxf").c_str()));
  std::string text = zarnReadFile(dir + "/saved.dxf");
  const std::string mode = "$PSTYLEMODE\n290\n0\n";
  const size_t at = text.find(mode);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, mode.size(), "$PSTYLEMODE\n 70\n     0\n");
  ASSERT_TRUE(zarnWriteFile(dir + "/old.dxf", text));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString((dir + "/old.dxf").c_str()));
  EXPECT_FALSE(read->getPSTYLEMODE());
  OdDbLayerTableRecordPtr layer = layerIn(read, L"Walls").safeOpenObject();
  EXPECT_EQ(layer->plotStyleName(), OdString(L"Thick"));
}

// A layer's description and transparency are read wherever their
// applications' groups stand among the extended data: after another
// application's (Walls) as before it (Doors). Read only when first, they
// were not shown, and an edit saved them a second time after the stale
// groups, which readers take. Edited, each is saved once; the other
// application's group stays.
TEST_F(LayerFileTest, DescriptionAndTransparencyAfterAnotherApplicationsDataAreReadAndSavedOnce) {
  const std::string made = dir + "/applications.dxf";
  ASSERT_TRUE(writeForeign("applications", "R2010", made));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(made.c_str()));
  struct Expected {
    const wchar_t* layer;
    const wchar_t* description;
    int alpha;
  };
  for (const Expected& expected : {Expected{L"Walls", L"Outer walls", 127}, Expected{L"Doors", L"Inner doors", 191}}) {
    OdDbLayerTableRecordPtr layer = layerIn(read, expected.layer).safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(layer->description(), OdString(expected.description)) << OdAnsiString(expected.layer).c_str();
    EXPECT_EQ(layer->transparency().alpha(), expected.alpha) << OdAnsiString(expected.layer).c_str();
    layer->setDescription(OdString(expected.description) + L" (edited)");
    layer->setTransparency(OdCmTransparency(static_cast<OdUInt8>(229)));
  }
  const std::string saved = dir + "/saved.dxf";
  read->writeFile(OdString(saved.c_str()));
  const std::string listing = list(saved);
  EXPECT_NE(listing.find("LAYER\tWalls\t"), std::string::npos) << listing;
  EXPECT_NE(listing.find("transparency=0.10\tdescription=Outer walls (edited)\t"), std::string::npos) << listing;
  EXPECT_NE(listing.find("transparency=0.10\tdescription=Inner doors (edited)\t"), std::string::npos) << listing;
  const std::string text = zarnReadFile(saved);
  for (const char* app : {"\nAcAecLayerStandard\n", "\nAcCmTransparency\n", "\nMYAPP\n"}) {
    size_t count = 0;
    for (size_t at = text.find(app); at != std::string::npos; at = text.find(app, at + 1)) ++count;
    // Two layers' groups, and the application table's record.
    EXPECT_EQ(count, 3u) << app;
  }
  EXPECT_NE(text.find("MYAPP\n1000\nfirst\n1070\n5\n"), std::string::npos);
}

// A layer another program names with a leading "*" is a hidden system
// layer, as only hidden layers may be named so: read as an ordinary layer,
// it was listed and offered for editing. It is saved under its name.
TEST_F(LayerFileTest, AStarNamedLayerOfAnotherProgramIsHidden) {
  const std::string made = dir + "/system.dxf";
  ASSERT_TRUE(writeForeign("system", "R2018", made));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(made.c_str()));
  OdDbLayerTableRecordPtr system = layerIn(read, L"*ADSK_SYSTEM_LIGHTS").safeOpenObject();
  EXPECT_TRUE(system->isHidden());
  OdDbLayerTableRecordPtr walls = layerIn(read, L"Walls").safeOpenObject();
  EXPECT_FALSE(walls->isHidden());
  system.release();
  walls.release();
  const std::string saved = dir + "/saved.dxf";
  read->writeFile(OdString(saved.c_str()));
  EXPECT_NE(list(saved).find("LAYER\t*ADSK_SYSTEM_LIGHTS\t"), std::string::npos);
}

}  // namespace
