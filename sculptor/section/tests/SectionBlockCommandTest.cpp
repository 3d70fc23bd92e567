// SECTIONPLANETOBLOCK as a user runs it: the dialog as the section's
// settings and the pick-first set leave it, its refusals, the layers each
// kind of geometry goes on, and the three destinations with the registry
// values the dialog keeps.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/SectionBlockDialog.h>
#include <win32/Utf16.h>

#include <kitbase/utils/KvEdRegistry.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <host/Selection.h>
#include <host/Viewports.h>
#include <mfc/DialogDriver.h>
#include <mfc/WinMessages.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbHatch.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbSection.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace booleantest;

namespace {

// Shared steps of the tests: put a section in the drawing, make it the pick-first set, run the
// command on typed input or through a queued handler, then read back blocks, messages and registry
// values.
class SectionBlock : public BooleanCommand {
 protected:
  void SetUp() override {
    BooleanCommand::SetUp();
    // Cleared after the base is set up, so that messages() returns what this test's dialogs said
    // and nothing from before.
    zarnClearMessageBoxRecords();
  }

  // A section along y = 10 (or along the line given) seen along +Y, in
  // model space.
  static OdDbObjectId addSection(std::initializer_list<OdGePoint3d> vertices = {{-10, 10, 0}, {20, 10, 0}}) {
    OdDbSectionPtr section = OdDbSection::createObject();
    section->setDatabaseDefaults(db());
    OdGePoint3dArray line;
    for (const OdGePoint3d& vertex : vertices)
      line.append(vertex);
    EXPECT_EQ(section->setVertices(line), eOk);
    // Seen along +Y, the part behind the line is the one with the larger y: for a box 20 deep cut
    // at y = 10, that is y from 10 to 20.
    section->setViewingDirection(OdGeVector3d::kYAxis);
    return post(section);
  }

  // The volume of the 3D section block SECTIONPLANETOBLOCK makes of the
  // section; -1 unless it makes one block.
  static double cutAwayVolume(const OdDbObjectId& section) {
    // Control 4517 asks for the 3D section, 0,0 is the insertion point, and the empty lines answer
    // the prompts after it. Since the whole block table is searched, call this once per drawing:
    // with the block of an earlier call still there, two are found and the result is -1.
    preselect({section});
    run(L"SECTIONPLANETOBLOCK\ncheck 4517 1\nok\n0,0\n\n\n\n");
    const std::vector<OdDbObjectId> blocks = sectionBlocks();
    if (blocks.size() != 1)
      return -1;
    OdDbBlockTableRecordPtr block = blocks[0].openObject();
    double volume = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (it->entity()->isKindOf(OdDb3dSolid::desc())) volume += volumeOf(it->objectId());
    return volume;
  }

  // Makes the objects the pick-first set the command starts from. The set starts as a zero name
  // and each call adds one object to it. The local set is freed once it has been handed over.
  static void preselect(const std::vector<OdDbObjectId>& ids) {
    AdsName set = {0, 0};
    for (const OdDbObjectId& id : ids) {
      AdsName name = {0, 0};
      oddbGetAdsName(name, id);
      kvedSSAdd(name, set, set);
    }
    kvedSSSetFirst(set, nullptr);
    kvedSSFree(set);
  }

  // The texts of the message boxes recorded since the last clear, one to a line in UTF-8, so that
  // a test can search them for part of a message.
  static std::string messages() {
    std::string all;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords())
      all += zarnToUtf8(record.text) + "\n";
    return all;
  }

  // The blocks the command made, known by names that start with T$C. An empty result is how the
  // tests see that no new block was left, be it after a refusal, a cancel, a file or a replaced
  // block.
  static std::vector<OdDbObjectId> sectionBlocks() {
    std::vector<OdDbObjectId> found;
    OdDbBlockTablePtr blocks = db()->getBlockTableId().openObject();
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
      if (it->getRecord()->getName().left(3) == L"T$C") found.push_back(it->getRecordId());
    return found;
  }

  // A fresh folder of the test's own.
  static std::string freshFolder(const char* name) {
    const std::string dir = zarnTestTempDir() + "/" + name;
    // Removed before it is made, so that a file from an earlier run cannot pass for one this test
    // wrote.
    EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    return dir;
  }

  // The path as the dialog's user types it, with backslashes.
  static std::wstring typedPath(const std::string& path) {
    std::wstring typed = zarnFromUtf8(path);
    for (wchar_t& c : typed)
      if (c == L'/') c = L'\\';
    return typed;
  }

  // A value the dialog keeps under its key in the current profile. It is empty when the profile or
  // the key cannot be opened, so a dialog that has not written yet reads as empty and not as an
  // error.
  static CString registryValue(const wchar_t* name) {
    CKvEdRegistry profile, key;
    CString value;
    if (CKvEdRegistry::GetCurrentProfileKey(profile) == ERROR_SUCCESS &&
        profile.openSubKey(L"Dialogs\\GenerateSectionElevationDialog", key) == ERROR_SUCCESS)
      key.GetValueS(name, value);
    return value;
  }

  // A member, so that the language holds for the whole life of the fixture: the tests compare
  // English captions and messages.
  const ScopedLanguage english{"en"};
};

// A star in the setting stands for the source layer's name, so "*-SEC" with WALL gives WALL-SEC.
// Text after the star is dropped when there is text before it: "SEC-*-X" gives SEC-WALL. A lone
// star or an empty setting gives WALL itself, and a setting without a star is taken as the name.
TEST_F(SectionBlock, LayerSettingsNameTheLayerOfEachKind) {
  {
    // The scope closes the layer table again before resolveSectionLayer has to look up or add
    // layers in it.
    OdDbLayerTablePtr layers = db()->getLayerTableId().openObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr wall = OdDbLayerTableRecord::createObject();
    wall->setName(L"WALL");
    wall->setColor(OdCmColor::fromIndex(3));
    layers->add(wall);
  }
  struct Case {
    const wchar_t* setting;
    const wchar_t* layer;
  };
  const Case cases[] = {
      {L"*-SEC", L"WALL-SEC"}, {L"SEC-*", L"SEC-WALL"}, {L"SEC-*-X", L"SEC-WALL"},
      {L"*", L"WALL"},         {L"", L"WALL"},          {L"CUT", L"CUT"},
  };
  OdDbObjectIdArray none;
  // The dialog is built but not shown; the layer names are worked out by a direct call.
  CKvSectionPlaneToBlockDlg dialog(none, nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(OdString(test.setting).c_str());
    const OdDbObjectId id = dialog.resolveSectionLayer(test.setting, L"WALL");
    OdDbLayerTableRecordPtr layer = id.openObject();
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(layer->getName(), OdString(test.layer));
    EXPECT_EQ(layer->color().colorIndex(), 3) << "made as a copy of the source layer";
  }
}

TEST_F(SectionBlock, DialogStartsFromThePickFirstSectionAndItsSettings) {
  const OdDbObjectId section = addSection();
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 20, 30});
  const OdDbObjectId b = addBox({20, 0, 0}, {30, 20, 30});
  {
    OdDbSectionPtr open = section.openObject();
    OdDbSectionSettingsPtr settings = open->getSettings().openObject(OdDb::kForWrite);
    // The settings differ from the defaults in type, source and destination, so the three checked
    // buttons below can only come from the section.
    settings->setCurrentSectionType(OdDbSectionSettings::k3dSection);
    settings->setGenerationOptions(OdDbSectionSettings::k3dSection,
                                   OdDbSectionSettings::kSourceSelectedObjects | OdDbSectionSettings::kDestinationFile);
    // Two objects for the 3D section and one for the 2D section: the different counts show which
    // list the text of 4524 describes.
    OdDbObjectIdArray three, two;
    three.append(a);
    three.append(b);
    two.append(a);
    settings->setSourceObjects(OdDbSectionSettings::k3dSection, three);
    settings->setSourceObjects(OdDbSectionSettings::k2dSection, two);
  }
  struct Case {
    const char* name;
    std::vector<OdDbObjectId> preselected;
    bool chosen;
  };
  // A section counts as chosen when it is preselected alone. With a box beside it, or with nothing
  // preselected, the dialog opens without a section and OK stays disabled.
  const Case cases[] = {
      {"the section alone", {section}, true},
      {"two objects", {section, a}, false},
      {"nothing", {}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    preselect(test.preselected);
    // Queued first and run inside run() below, while the variables it refers to still exist. It
    // cancels in every case, so one case does not change the settings the next one reads.
    zarnQueueModalHandler([&](CDialog& dialog) {
      ZarnDialogDriver user(dialog);
      EXPECT_EQ(user.enabled(IDOK), test.chosen);
      if (test.chosen) {
        EXPECT_EQ(std::wstring(user.text(4514).GetString()), L"(Section plane selected)");
        EXPECT_FALSE(user.visible(4513));
        EXPECT_EQ(user.checkState(4517), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(user.checkState(4520), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(user.checkState(4544), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(user.enabled(4533));
        EXPECT_FALSE(user.enabled(4528));
        EXPECT_EQ(std::wstring(user.text(4524).GetString()), L"2 objects selected");
        // Switching to the 2D section changes the count at once, from the list of two to the list
        // of one.
        EXPECT_TRUE(user.check(4516, BST_CHECKED));
        EXPECT_EQ(std::wstring(user.text(4524).GetString()), L"1 objects selected");
      } else {
        // Without a section the dialog falls back to its defaults: 2D section, all objects, new
        // block.
        EXPECT_EQ(user.checkState(4516), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(user.checkState(4519), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(user.checkState(4526), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(user.visible(4513));
      }
      user.cancel();
    });
    run(L"SECTIONPLANETOBLOCK\n");
  }
  EXPECT_TRUE(sectionBlocks().empty());
  EXPECT_TRUE(registryValue(L"LastView").IsEmpty()) << "cancel writes nothing";
}

TEST_F(SectionBlock, CreateRefusesMissingSourcesBlocksAndBadPaths) {
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  preselect({section});
  // 4535 opens the details that hold the source buttons. The first refusal comes from asking for
  // selected objects (4520) with none selected; the second from going back to all objects (4519)
  // and asking to replace a block (4527) that was not chosen.
  run(L"SECTIONPLANETOBLOCK\nclick 4535\ncheck 4520 1\nok\nok\ncheck 4519 1\ncheck 4527 1\nok\nok\ncancel\n");
  const std::string said = messages();
  EXPECT_NE(said.find("There are no objects selected for the section."), std::string::npos) << said;
  EXPECT_NE(said.find("You must select a block to be replaced"), std::string::npos) << said;
  EXPECT_TRUE(sectionBlocks().empty());

  const std::string dir = zarnTestTempDir() + "/SectionBlockPaths";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  // The same folder spelled with backslashes; the first group of paths uses it, the last group
  // uses the slashes of `dir`.
  std::string base = dir;
  for (char& c : base)
    if (c == '/') c = '\\';
  struct Case {
    std::string path;
    const char* message;
  };
  // A null message marks a path that must be accepted. The file fine.dwg does not exist, and only
  // its folder has to; a colon is refused anywhere but after the drive letter.
  const Case cases[] = {
      {"", "must be specified in the \"File name\" field"},
      {"c:\\a:b.dwg", "invalid characters"},
      {base + "\\what?.dwg", "invalid characters"},
      {"plain.dwg", "A path to the output file must be specified."},
      {base + "\\missing\\x.dwg", "cannot find the specified path"},
      {base + "\\", "An output file name must be specified."},
      {base + "\\fine.dwg", nullptr},
      // A slash separates folders as typed here.
      {dir + "/fine.dwg", nullptr},
      {dir + "/what?.dwg", "invalid characters"},
      {dir + "/missing/x.dwg", "cannot find the specified path"},
      {dir + "/", "An output file name must be specified."},
  };
  OdDbObjectIdArray none;
  CKvSectionPlaneToBlockDlg dialog(none, nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    zarnClearMessageBoxRecords();
    // Set again for each case because the call resets it.
    dialog.showPathMessages = true;
    EXPECT_EQ(dialog.validateOutputPath(CString(zarnFromUtf8(test.path).c_str())),
              test.message == nullptr);
    EXPECT_FALSE(dialog.showPathMessages) << "every check clears it";
    if (test.message)
      EXPECT_NE(messages().find(test.message), std::string::npos) << messages();
    else
      EXPECT_TRUE(messages().empty()) << messages();
  }
}

TEST_F(SectionBlock, NewBlockHasTheSectionsVertexAsBaseAndACancelledInsertionRemovesIt) {
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  preselect({section});
  run(L"SECTIONPLANETOBLOCK\nok\n");  // the insertion cancelled: input runs out
  EXPECT_TRUE(sectionBlocks().empty()) << transcript();
  // The pick-first set is built anew for the second run, which also gives the insertion point that
  // the first run lacked.
  preselect({section});
  run(L"SECTIONPLANETOBLOCK\nok\n0,0\n\n\n\n");
  const std::vector<OdDbObjectId> blocks = sectionBlocks();
  ASSERT_EQ(blocks.size(), 1u) << transcript();
  OdDbBlockTableRecordPtr block = blocks[0].openObject();
  // The plane y = 10 cuts the box in a rectangle 10 wide and 30 high: four boundary lines, four
  // more for the outline behind, and one hatch.
  int hatches = 0, lines = 0;
  OdGeExtents3d extents, filled;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    // Kept out of the count and out of `extents`, so that the fill can be compared below with the
    // lines alone.
    if (const OdDbHatch* hatch = OdDbHatch::cast(entity).get()) {
      ++hatches;
      EXPECT_TRUE(hatch->normal().isParallelTo(OdGeVector3d::kZAxis)) << "laid flat with the outline";
      ASSERT_EQ(hatch->getGeomExtents(filled), eOk);
      continue;
    }
    ++lines;
    OdGeExtents3d one;
    entity->getGeomExtents(one);
    extents.addExt(one);
  }
  EXPECT_EQ(hatches, 1);
  EXPECT_EQ(lines, 8) << "the boundary and the same outline behind";
  // The fill covers the cut its boundary outlines.
  EXPECT_TRUE(filled.minPoint().isEqualTo(extents.minPoint(), OdGeTol(1e-6))) << filled.minPoint().x;
  EXPECT_TRUE(filled.maxPoint().isEqualTo(extents.maxPoint(), OdGeTol(1e-6))) << filled.maxPoint().x;
  // The vertex (-10, 10) is the base point: the box's cut lies 10 to 20 away.
  EXPECT_NEAR(std::fabs(extents.maxPoint().x - extents.minPoint().x), 10, 1e-6);
  // Absolute values, because the cut may run to either side of the base point; the end nearer to
  // it must be 10 away.
  EXPECT_NEAR(std::min(std::fabs(extents.minPoint().x), std::fabs(extents.maxPoint().x)), 10, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 30, 1e-6);
  EXPECT_EQ(std::wstring(registryValue(L"LastView").GetString()), L"collapsed") << "collapsed unless asked";
}

// A cylinder of radius 2 lying along X, cut at 45 degrees by the line
// from 0,-10 through 10,0 where its axis crosses: the cut's boundary is
// the ellipse of half axes 2 sqrt 2 along the line and 2 up, centred
// sqrt 200 along the line from its first vertex, the block's base; the
// part behind draws it again.
TEST_F(SectionBlock, ASlantCutThroughACylinderIsTheEllipseOfItsSlant) {
  const OdDbObjectId section = addSection({{0, -10, 0}, {20, 10, 0}});
  {
    OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
    ASSERT_EQ(cylinder->createFrustum(20, 2, 2, 2), eOk);
    // The right-hand factor acts first: the upright cylinder, centred at the origin, is turned to
    // lie along X, then moved by 10, so that it reaches from x = 0 to x = 20. With the factors
    // swapped the move would be turned as well and the axis would miss its place.
    cylinder->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)) *
                          OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kYAxis));
    post(cylinder);
  }
  preselect({section});
  run(L"SECTIONPLANETOBLOCK\nok\n0,0\n\n\n\n");
  const std::vector<OdDbObjectId> blocks = sectionBlocks();
  ASSERT_EQ(blocks.size(), 1u) << transcript();
  OdDbBlockTableRecordPtr block = blocks[0].openObject();
  // Adds up the angles of the matching arcs, since the boundary may come as one full ellipse or as
  // several pieces.
  double sweep = 0;
  int hatches = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    // The fill keeps the ellipse as an edge and lies flat over the outline.
    const OdDbEntityPtr entity = it->entity();
    if (const OdDbHatch* hatch = OdDbHatch::cast(entity).get()) {
      ++hatches;
      ASSERT_EQ(hatch->numLoops(), 1);
      // A polyline loop would mean that the curve had been broken into straight pieces.
      EXPECT_FALSE(hatch->loopAt(0).isPolyline());
      EXPECT_TRUE(hatch->normal().isParallelTo(OdGeVector3d::kZAxis));
      OdGeExtents3d filled;
      ASSERT_EQ(hatch->getGeomExtents(filled), eOk);
      // The centre is at 14.142 and the half axis is 2.828, so the fill reaches from 11.314 to
      // 16.971 along the line and from -2 to 2 upwards.
      EXPECT_TRUE(filled.minPoint().isEqualTo(OdGePoint3d(std::sqrt(200.0) - 2 * std::sqrt(2.0), -2, 0),
                                              OdGeTol(1e-6)))
          << filled.minPoint().x << "," << filled.minPoint().y << "," << filled.minPoint().z;
      EXPECT_TRUE(filled.maxPoint().isEqualTo(OdGePoint3d(std::sqrt(200.0) + 2 * std::sqrt(2.0), 2, 0),
                                              OdGeTol(1e-6)))
          << filled.maxPoint().x << "," << filled.maxPoint().y << "," << filled.maxPoint().z;
      continue;
    }
    // The cylinder's round end, seen at a slant, is an ellipse too, but its major radius is 2 and
    // not 2.828; that difference sorts it out.
    OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity);
    if (ellipse.isNull() || std::fabs(ellipse->majorRadius() - 2 * std::sqrt(2.0)) > 1e-6)
      continue;  // the end seen behind the cut
    EXPECT_NEAR(ellipse->minorRadius(), 2, 1e-6);
    EXPECT_TRUE(ellipse->center().isEqualTo(OdGePoint3d(std::sqrt(200.0), 0, 0), OdGeTol(1e-6)))
        << ellipse->center().x << "," << ellipse->center().y << "," << ellipse->center().z;
    double end = ellipse->endAngle();
    // An arc that passes the zero angle has an end smaller than its start. From 270 to 90 degrees,
    // a full turn is added first: 450 - 270 = 180.
    if (end <= ellipse->startAngle()) end += kTwoPi;
    sweep += end - ellipse->startAngle();
  }
  EXPECT_NEAR(sweep, 2 * kTwoPi, 1e-6) << "the whole boundary, and the same edge of the part behind";
  EXPECT_EQ(hatches, 1);
}

TEST_F(SectionBlock, ThreeDimensionalSectionIsTheCutAwaySolid) {
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  EXPECT_NEAR(cutAwayVolume(section), 10 * 10 * 30, 1e-6) << "the part behind the plane\n" << transcript();
  // The choices made in the dialog are written back to the section's own settings, not just used
  // for this run: the type, and the source and destination joined as bits.
  OdDbSectionPtr open = section.openObject();
  OdDbSectionSettingsPtr settings = open->getSettings().openObject();
  EXPECT_EQ(settings->currentSectionType(), OdDbSectionSettings::k3dSection);
  EXPECT_EQ(settings->generationOptions(OdDbSectionSettings::k3dSection),
            OdDbSectionSettings::kSourceAllObjects | OdDbSectionSettings::kDestinationNewBlock);
}

// Under a UCS away from the world's, the 3D block's base point is still the
// section's first vertex: the cut-away part lies 10 to 20 along X from it.
TEST_F(SectionBlock, ThreeDimensionalBlockUnderAUcsHasTheSectionsVertexAsBase) {
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(100, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  // Set after the objects are posted, so that they stay in world coordinates while the command
  // runs under the shifted system.
  kvedSetCurrentUCS(ucs);
  const double volume = cutAwayVolume(section);
  // Put back before the checks, so that a failed ASSERT cannot leave the shifted system to later
  // tests.
  kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
  EXPECT_NEAR(volume, 10 * 10 * 30, 1e-6) << transcript();
  const std::vector<OdDbObjectId> blocks = sectionBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  OdDbBlockTableRecordPtr block = blocks[0].openObject();
  OdGeExtents3d extents;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdGeExtents3d one;
    // An entity that reports no extents is left out, so that its unset box does not spoil the sum.
    if (it->entity()->getGeomExtents(one) == eOk) extents.addExt(one);
  }
  // Measured from the vertex -10,10,0: x from 0 to 10 becomes 10 to 20, and the kept half, y from
  // 10 to 20, becomes 0 to 10.
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(10, 0, 0), OdGeTol(1e-6)))
      << extents.minPoint().x << "," << extents.minPoint().y << "," << extents.minPoint().z;
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(20, 10, 30), OdGeTol(1e-6)))
      << extents.maxPoint().x << "," << extents.maxPoint().y << "," << extents.maxPoint().z;
}

// A section jogged from y = 10 to y = 15 at x = 5: the block keeps what
// lies behind the jogged line, not what lies behind its first segment.
TEST_F(SectionBlock, AJoggedSectionCutsAwayWhatLiesBehindTheJoggedLine) {
  const OdDbObjectId section = addSection({{-10, 10, 0}, {5, 10, 0}, {5, 15, 0}, {20, 15, 0}});
  addBox({0, 0, 0}, {10, 20, 30});
  // For x from 0 to 5 the part behind y = 10 is 10 deep, 5 * 10 * 30 = 1500; for x from 5 to 10
  // the part behind y = 15 is 5 deep, 750. The sum is 2250, where the first segment alone would
  // give 3000.
  EXPECT_NEAR(cutAwayVolume(section), 5 * 10 * 30 + 5 * 5 * 30, 1e-6) << transcript();
}

TEST_F(SectionBlock, FileIsWrittenAndItsNameRememberedAndDetailsCollapse) {
  const std::string dir = zarnTestTempDir() + "/SectionBlockFile";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  // Typed without an extension: the file on disk gets ".dwg", while the remembered name stays as
  // it was typed.
  std::string file = dir + "/cut";
  for (char& c : file)
    if (c == '/') c = '\\';
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  preselect({section});
  zarnQueueModalHandler([&](CDialog& dialog) {
    ZarnDialogDriver user(dialog);
    RECT before{}, after{};
    // The height before, compared with the one after the details open: the window itself has to
    // grow, not just show more controls.
    dialog.GetWindowRect(&before);
    EXPECT_FALSE(user.visible(4518)) << "collapsed at first";
    EXPECT_FALSE(user.visible(4519));
    auto& sectionDialog = static_cast<CKvSectionPlaneToBlockDlg&>(dialog);
    EXPECT_EQ(std::wstring(sectionDialog.detailsTip().GetString()), L"Show details (Shift + Alt + >) ");
    // Alt with '<' while collapsed changes nothing; with '>' it shows the
    // details, and '>' again changes nothing.
    MSG hide{dialog.m_hWnd, WM_SYSCHAR, L'<', 0, 0, {0, 0}};
    // The key message is handed straight to the dialog. WM_SYSCHAR is what Windows sends for a
    // character typed with Alt held down.
    sectionDialog.PreTranslateMessage(&hide);
    EXPECT_FALSE(user.visible(4518));
    MSG show{dialog.m_hWnd, WM_SYSCHAR, L'>', 0, 0, {0, 0}};
    sectionDialog.PreTranslateMessage(&show);
    EXPECT_TRUE(user.visible(4518));
    sectionDialog.PreTranslateMessage(&show);
    EXPECT_TRUE(user.visible(4518));
    EXPECT_EQ(std::wstring(sectionDialog.detailsTip().GetString()), L"Hide details (Shift + Alt + <) ");
    // The button flips the details both ways.
    EXPECT_TRUE(user.click(4535));
    EXPECT_FALSE(user.visible(4518));
    // The second click leaves the details open; that is the state stored as "expanded" and found
    // again by the second dialog below.
    EXPECT_TRUE(user.click(4535));
    dialog.GetWindowRect(&after);
    EXPECT_TRUE(user.visible(4518));
    EXPECT_TRUE(user.visible(4519));
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    // Chooses the file as the destination before the name is typed into 4533.
    EXPECT_TRUE(user.check(4544, BST_CHECKED));
    EXPECT_TRUE(user.type(4533, zarnFromUtf8(file).c_str()));
    user.ok();
  });
  run(L"SECTIONPLANETOBLOCK\n");
  EXPECT_EQ(std::system(("test -f '" + dir + "/cut.dwg'").c_str()), 0) << "\".dwg\" added" << transcript();
  // Writing to a file leaves no block of the command behind in the drawing.
  EXPECT_TRUE(sectionBlocks().empty());
  EXPECT_EQ(std::wstring(registryValue(L"LastView").GetString()), L"expanded");
  EXPECT_EQ(std::wstring(registryValue(L"MRUPathListItem0").GetString()), zarnFromUtf8(file));
  // The file holds the boundary with the section's vertex at its origin.
  OdDbDatabasePtr written = oddbHostApplicationServices()->readFile(OdString((dir + "/cut.dwg").c_str()));
  // The result sits directly in the model space of the written file, not in a block there.
  OdDbBlockTableRecordPtr model = written->getModelSpaceId().openObject();
  OdGeExtents3d extents;
  int count = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdGeExtents3d one;
    // Hatches are left out, so the count is the eight lines: the boundary and the outline behind.
    if (it->entity()->isKindOf(OdDbHatch::desc())) continue;
    it->entity()->getGeomExtents(one);
    extents.addExt(one);
    ++count;
  }
  EXPECT_EQ(count, 8);
  EXPECT_NEAR(std::min(std::fabs(extents.minPoint().x), std::fabs(extents.maxPoint().x)), 10, 1e-6);
  // The section keeps the choices for next time; the list offers the file.
  preselect({section});
  // A second run on the same section: the destination, the open details and the file name must all
  // be there again without being typed.
  zarnQueueModalHandler([&](CDialog& dialog) {
    ZarnDialogDriver user(dialog);
    EXPECT_EQ(user.checkState(4544), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(user.visible(4518)) << "expanded as left";
    EXPECT_EQ(std::wstring(user.text(4533).GetString()), zarnFromUtf8(file));
    user.cancel();
  });
  run(L"SECTIONPLANETOBLOCK\n");
}

// The colours the section's settings give each kind travel into the file
// as they go into a block.
TEST_F(SectionBlock, AFileKeepsTheColoursOfTheSectionSettings) {
  const std::string dir = freshFolder("SectionBlockColours");
  const OdDbObjectId section = addSection();
  {
    // In a scope of its own, so that the section and its settings are closed before the command
    // opens them.
    OdDbSectionPtr open = section.openObject();
    OdDbSectionSettingsPtr settings = open->getSettings().openObject(OdDb::kForWrite);
    // Just the boundary and the fill get a colour. The outline of the part behind keeps its own,
    // which lets the counts below tell the kinds apart.
    settings->setColor(OdDbSectionSettings::k2dSection, OdDbSectionSettings::kIntersectionBoundary,
                       OdCmColor::fromIndex(1));
    settings->setColor(OdDbSectionSettings::k2dSection, OdDbSectionSettings::kIntersectionFill,
                       OdCmColor::fromIndex(3));
  }
  addBox({0, 0, 0}, {10, 20, 30});
  preselect({section});
  zarnQueueModalHandler([&](CDialog& dialog) {
    ZarnDialogDriver user(dialog);
    EXPECT_TRUE(user.check(4544, BST_CHECKED));
    EXPECT_TRUE(user.type(4533, typedPath(dir + "/cut.dxf").c_str()));
    user.ok();
  });
  run(L"SECTIONPLANETOBLOCK\n");
  OdDbDatabasePtr written = oddbHostApplicationServices()->readFile(OdString((dir + "/cut.dxf").c_str()));
  OdDbBlockTableRecordPtr model = written->getModelSpaceId().openObject();
  // Each matching colour adds 1. Of the eight lines the four of the boundary are red, so a red
  // count of 8 would mean that the colour had spread to the outline behind.
  int red = 0, green = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (entity->isKindOf(OdDbHatch::desc()))
      green += entity->colorIndex() == 3;
    else
      red += entity->colorIndex() == 1;
  }
  EXPECT_EQ(green, 1) << "the fill";
  EXPECT_EQ(red, 4) << "the boundary";
}

TEST_F(SectionBlock, LeavingTheFileNameForCancelCancelsAtOnce) {
  const std::string dir = zarnTestTempDir() + "/SectionBlockLeave";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  std::string file = dir + "/cancelled.dwg";
  for (char& c : file)
    if (c == '/') c = '\\';
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  preselect({section});
  zarnQueueModalHandler([&](CDialog& dialog) {
    ZarnDialogDriver user(dialog);
    EXPECT_TRUE(user.check(4544, BST_CHECKED));
    EXPECT_TRUE(user.type(4533, zarnFromUtf8(file).c_str()));
    // The focus goes into the file name first, because the behaviour tested hangs on leaving that
    // field. ContinueModal is true as long as nothing has ended the dialog.
    dialog.GetDlgItem(4533)->SetFocus();
    EXPECT_TRUE(dialog.ContinueModal());
    dialog.GetDlgItem(IDCANCEL)->SetFocus();
    // No click and no cancel() here: the move of the focus alone must end the dialog.
    EXPECT_FALSE(dialog.ContinueModal()) << "ended as the focus reached Cancel";
  });
  run(L"SECTIONPLANETOBLOCK\n");
  // `test -e` has to fail, as the file must not exist. No message box may have appeared either,
  // although a file name had been typed.
  EXPECT_NE(std::system(("test -e '" + dir + "/cancelled.dwg'").c_str()), 0) << "nothing was written";
  EXPECT_TRUE(messages().empty()) << messages();
  // Leaving it for another control keeps the dialog.
  preselect({section});
  // The counterpart: the focus goes on to a control other than Cancel, so the dialog is still open
  // and has to be cancelled by hand.
  zarnQueueModalHandler([&](CDialog& dialog) {
    dialog.GetDlgItem(4533)->SetFocus();
    dialog.GetDlgItem(4516)->SetFocus();
    EXPECT_TRUE(dialog.ContinueModal());
    ZarnDialogDriver(dialog).cancel();
  });
  run(L"SECTIONPLANETOBLOCK\n");
}

TEST_F(SectionBlock, OpeningTheFileListSelectsTheTypedName) {
  const std::string dir = zarnTestTempDir() + "/SectionBlockList";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  std::string base = dir;
  for (char& c : base)
    if (c == '/') c = '\\';
  const std::wstring first(zarnFromUtf8(base) + L"\\a.dwg");
  const std::wstring second(zarnFromUtf8(base) + L"\\b.dwg");
  preselect({addSection()});
  zarnQueueModalHandler([&](CDialog& dialog) {
    ZarnDialogDriver user(dialog);
    // Both names go in at position 0, the second one first, so a.dwg ends up at 0 and b.dwg at 1.
    EXPECT_TRUE(user.check(4544, BST_CHECKED));
    ::SendMessageW(user.item(4533), CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(second.c_str()));
    ::SendMessageW(user.item(4533), CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(first.c_str()));
    EXPECT_TRUE(user.type(4533, second.c_str()));
    ::SendMessageW(user.item(4533), CB_SHOWDROPDOWN, TRUE, 0);  // the list opened
    // The typed name is b.dwg, so opening the list must select entry 1; an entry of 0 would be the
    // other file.
    EXPECT_EQ(user.selection(4533), 1);
    user.cancel();
  });
  run(L"SECTIONPLANETOBLOCK\n");
}

namespace {

// Replaces what the file held with a short marker. A later change of the marker shows that the
// command has written this file.
void writeSectionFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The whole file as raw bytes; a file that cannot be opened gives an empty text.
std::string sectionFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The list finds a remembered name in any letter case; the file asked
// about is the one written, spelled as on disk, and no other is touched.
TEST_F(SectionBlock, ReplacingAFileAsksAboutTheFileThatIsWritten) {
  const std::string dir = freshFolder("SectionBlockLetterCase");
  const std::wstring base = typedPath(dir);
  // These are two separate files only where the file system tells letter case apart, which this
  // test relies on.
  writeSectionFile(dir + "/cut.dwg", "lower");
  writeSectionFile(dir + "/CUT.dwg", "upper");
  writeSectionFile(dir + "/Part.dwg", "part");
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  // One export from start to end: an optional name put into the list, the typed name, and one
  // press of OK for each answer. After a No the dialog is still open and has to be cancelled;
  // after a Yes it may have ended, hence the ContinueModal check.
  auto exportTo = [&](const std::wstring& remembered, const std::wstring& typed, std::vector<int> answers) {
    zarnClearMessageBoxRecords();
    preselect({section});
    zarnQueueModalHandler([&](CDialog& dialog) {
      ZarnDialogDriver user(dialog);
      EXPECT_TRUE(user.check(4544, BST_CHECKED));
      if (!remembered.empty())
        ::SendMessageW(user.item(4533), CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(remembered.c_str()));
      EXPECT_TRUE(user.type(4533, typed.c_str()));
      for (int answer : answers) {
        // Queued before OK is pressed, since the question comes up inside that call.
        zarnQueueMessageBoxAnswer(answer);
        user.ok();
      }
      if (dialog.ContinueModal())
        user.cancel();
    });
    run(L"SECTIONPLANETOBLOCK\n");
    // Drops an answer that no question used up, so that it cannot reply to a question of the next
    // export.
    zarnClearMessageBoxAnswers();
  };

  // Two files differ only in letter case; the list remembers the other one.
  exportTo(base + L"\\cut", base + L"\\CUT", {IDYES});
  std::string said = messages();
  const std::wstring upper = base + L"\\CUT.dwg";
  EXPECT_NE(said.find(zarnToUtf8(upper) + " already exists"), std::string::npos) << said;
  EXPECT_EQ(sectionFileText(dir + "/cut.dwg"), "lower") << "the file nobody was asked about";
  EXPECT_NE(sectionFileText(dir + "/CUT.dwg"), "upper") << "the file the user agreed to replace";

  // Typed in other letter case than the one file on disk: that file is
  // named, kept on No, and replaced on Yes; no second spelling appears.
  exportTo(L"", base + L"\\part", {IDNO});
  said = messages();
  EXPECT_NE(said.find("Part.dwg already exists"), std::string::npos) << said;
  // After No the marker is still there, which proves that the file was not touched before the
  // question was answered.
  EXPECT_EQ(sectionFileText(dir + "/Part.dwg"), "part");
  exportTo(L"", base + L"\\part", {IDYES});
  EXPECT_NE(sectionFileText(dir + "/Part.dwg"), "part");
  // The typed spelling must not exist as a second file beside Part.dwg.
  EXPECT_NE(std::system(("test -e '" + dir + "/part.dwg'").c_str()), 0);

  // Typed with slashes: the same file, in its folder, asked about by name.
  const std::wstring slashed = zarnFromUtf8(dir);
  // The marker is written anew, because the export before has replaced it with a drawing.
  writeSectionFile(dir + "/Part.dwg", "part");
  exportTo(L"", slashed + L"/part", {IDYES});
  said = messages();
  // The message names the file with the slashes as typed, and with the letter case found on disk.
  EXPECT_NE(said.find(dir + "/Part.dwg already exists"), std::string::npos) << said;
  EXPECT_NE(sectionFileText(dir + "/Part.dwg"), "part");
  EXPECT_NE(std::system("test -e Part.dwg"), 0) << "nothing lands in the current folder";
}

// A damaged count of remembered files reads the names that are stored and
// no more; a negative one reads none.
TEST_F(SectionBlock, ADamagedRememberedFileCountReadsOnlyTheStoredNames) {
  CKvEdRegistry profile, key;
  ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), ERROR_SUCCESS);
  ASSERT_EQ(profile.openSubKey(L"Dialogs\\GenerateSectionElevationDialog", key), ERROR_SUCCESS);
  auto itemName = [](int i) {
    CString name;
    name.Format(L"MRUPathListItem%d", i);
    return name;
  };
  // The names are numbered from 0 without gaps, so the first one that cannot be deleted ends the
  // list.
  for (int i = 0; key.DeleteValue(itemName(i)) == ERROR_SUCCESS; ++i) {
  }  // what earlier runs left
  key.SetValueS(L"MRUPathListItem0", L"C:\\a\\one.dwg");
  key.SetValueS(L"MRUPathListItem1", L"C:\\a\\two.dwg");
  struct Case {
    int count;
    std::vector<std::wstring> listed;
  };
  // Two names are stored. The largest count reads those two and stops; a count of 1 reads just the
  // first; -5 and the smallest int, 0x80000000, read none.
  const Case cases[] = {
      {0x7FFFFFFF, {L"C:\\a\\one.dwg", L"C:\\a\\two.dwg"}},
      {-5, {}},
      {static_cast<int>(0x80000000u), {}},
      {1, {L"C:\\a\\one.dwg"}},
  };
  const OdDbObjectId section = addSection();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.count);
    // Only the count changes from case to case; the two stored names stay the same.
    key.SetValueI(L"MRUPathListItemCount", test.count);
    std::vector<std::wstring> listed;
    preselect({section});
    zarnQueueModalHandler([&](CDialog& dialog) {
      ZarnDialogDriver user(dialog);
      // The entries are read from the open list itself, so the test sees what the user would be
      // offered.
      const int entries = static_cast<int>(::SendMessageW(user.item(4533), CB_GETCOUNT, 0, 0));
      for (int i = 0; i < entries; ++i) {
        wchar_t text[512] = {};
        ::SendMessageW(user.item(4533), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        listed.push_back(text);
      }
      // Cancelling writes nothing to the registry, so the stored names are intact for the next
      // count.
      user.cancel();
    });
    run(L"SECTIONPLANETOBLOCK\n");
    if (test.listed.empty()) {
      // Only the new file the dialog offers when it remembers none.
      ASSERT_EQ(listed.size(), 1u);
      // The offered name has a folder but is not from C:\a, so it cannot be one of the stored
      // names.
      EXPECT_NE(listed[0].find(L"\\"), std::wstring::npos);
      EXPECT_EQ(listed[0].find(L"C:\\a\\"), std::wstring::npos);
    } else {
      EXPECT_EQ(listed, test.listed);
    }
  }
  // Removed so that later tests do not find these names in their list.
  for (const wchar_t* name : {L"MRUPathListItem0", L"MRUPathListItem1", L"MRUPathListItemCount"})
    key.DeleteValue(name);
}

// A damaged drawing may hold a block that holds a reference to itself:
// its solid is cut once, and the command ends.
TEST_F(SectionBlock, ABlockHoldingItselfIsCutOnce) {
  const OdDbObjectId section = addSection();
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr blocks = db()->getBlockTableId().openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"LOOP");
    // The block has to be in the table before it can hold a reference to itself: the id comes from
    // adding it.
    blockId = blocks->add(block);
    OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(10, 20, 30);
    // createBox centres the box on the origin; moved by half its size it spans 0 to 10, 0 to 20
    // and 0 to 30, so the plane y = 10 cuts through its middle.
    box->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 10, 15)));
    block->appendOdDbEntity(box);
    OdDbBlockReferencePtr itself = OdDbBlockReference::createObject();
    itself->setBlockTableRecord(blockId);
    // 40 higher, clear of the box's height of 30: another pass through the loop would give a
    // second cut apart from the first and raise the hatch count.
    itself->setPosition(OdGePoint3d(0, 0, 40));
    block->appendOdDbEntity(itself);
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  post(reference);
  // Let go before the command runs, so that the command can open the reference itself.
  reference.release();
  preselect({section});
  run(L"SECTIONPLANETOBLOCK\nok\n0,0\n\n\n\n");
  const std::vector<OdDbObjectId> blocks = sectionBlocks();
  ASSERT_EQ(blocks.size(), 1u) << transcript();
  OdDbBlockTableRecordPtr block = blocks[0].openObject();
  int hatches = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    if (it->entity()->isKindOf(OdDbHatch::desc())) ++hatches;
  EXPECT_EQ(hatches, 1) << "one cut of the one box";
}

TEST_F(SectionBlock, ReplacedBlockKeepsItsReferences) {
  const OdDbObjectId section = addSection();
  addBox({0, 0, 0}, {10, 20, 30});
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr blocks = db()->getBlockTableId().openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"OLD");
    blockId = blocks->add(block);
    // One line as the old content; it has to be gone afterwards.
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    block->appendOdDbEntity(line);
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  // Placed far from the box and the section, so it plays no part in the cut.
  reference->setPosition(OdGePoint3d(200, 200, 0));
  const OdDbObjectId referenceId = post(reference);
  reference.release();
  preselect({section});
  // Picked on the reference's line? The host picks references by their
  // insertion point box: the replacement is chosen by the dialog's field.
  zarnQueueModalHandler([&](CDialog& dialog) {
    ZarnDialogDriver user(dialog);
    EXPECT_TRUE(user.check(4527, BST_CHECKED));
    EXPECT_TRUE(user.visible(4530));
    // Sets the field that picking a block would fill, so OK finds a block to replace.
    static_cast<CKvSectionPlaneToBlockDlg&>(dialog).blockId = blockId;
    user.ok();
  });
  run(L"SECTIONPLANETOBLOCK\n");
  OdDbBlockReferencePtr kept = referenceId.openObject();
  // The reference still points to the same block record, so what changed is the content of the
  // block and not the block itself.
  EXPECT_EQ(kept->blockTableRecord(), blockId);
  OdDbBlockTableRecordPtr block = blockId.openObject();
  int count = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ++count;
  EXPECT_EQ(count, 9) << "eight lines and a hatch instead of the old line";
  EXPECT_EQ(zarnLastRegenRequest().kind, 4);
  // Replacing fills the chosen block and adds none of the command's own.
  EXPECT_TRUE(sectionBlocks().empty());
}

}  // namespace
