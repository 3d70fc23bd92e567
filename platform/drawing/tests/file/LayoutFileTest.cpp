// Paper-space layouts of drawings ezdxf writes (write_layouts.py: layouts
// renamed, in tab order, one empty; viewports at several scales, twisted,
// with frozen layers, clipped by a circle, off, locked, with a UCS; plot
// settings) open whole, and a save gives back what ezdxf read: the
// listing of list_layouts.py (handles, tab order, plot settings,
// viewports) is the same for the file and for our save of it.
#include "DrawingFileTestSupport.h"

#include <testing/TestLanguage.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

class LayoutFile : public DrawingFileTest {
 protected:
  ScopedLanguage m_english{"en"};  // the repair lines read
  // The drawing write_layouts.py writes in the release, with the oddity.
  std::string write(const std::string& release, const std::string& oddity = "") {
    const std::string file = path(release + (oddity.empty() ? "" : "-" + oddity) + ".dxf");
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/write_layouts.py", release + " '" + file + "' " + oddity);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return file;
  }
  // list_layouts.py's listings of each pair of files, which should be alike.
  void expectListedAlike(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string arguments;
    for (const auto& [file, other] : pairs)
      arguments += "'" + file + "' '" + other + "' ";
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_layouts.py", arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("audit"), std::string::npos) << run.out;
    std::vector<std::string> listings;
    for (size_t from = 0;;) {
      const size_t split = run.out.find("----\n", from);
      listings.push_back(run.out.substr(from, split == std::string::npos ? std::string::npos : split - from));
      if (split == std::string::npos)
        break;
      from = split + 5;
    }
    ASSERT_EQ(listings.size(), 2 * pairs.size()) << run.out;
    for (size_t i = 0; i < pairs.size(); ++i)
      EXPECT_EQ(listings[2 * i], listings[2 * i + 1]) << pairs[i].first << " and " << pairs[i].second;
  }
  static OdDbDatabasePtr read(const std::string& file) {
    return oddbHostApplicationServices()->readFile(OdString(file.c_str()));
  }
  // The paper layouts by name.
  static std::map<std::string, OdDbObjectId> paperLayouts(OdDbDatabase* drawing) {
    std::map<std::string, OdDbObjectId> layouts;
    OdDbDictionaryPtr dictionary = drawing->getLayoutDictionaryId().safeOpenObject();
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = it->objectId().safeOpenObject();
      if (!layout->modelType())
        layouts[zarnToUtf8(layout->getLayoutName().str())] = it->objectId();
    }
    return layouts;
  }
  // The viewports of a layout that show model space (all but its sheet's).
  static std::vector<OdDbViewportPtr> modelViews(const OdDbObjectId& layoutId) {
    OdDbLayoutPtr layout = layoutId.safeOpenObject();
    const OdDbObjectId sheet = layout->overallVportId();
    std::vector<OdDbViewportPtr> views;
    for (const OdDbObjectId& id : layout->getViewportArray())
      if (id != sheet)
        views.push_back(id.safeOpenObject());
    return views;
  }
};

TEST_F(LayoutFile, EveryReleaseOpensWholeAndSavesWhatEzdxfRead) {
  const ScriptRun written =
      runScript(ZARN_DXF_FIXTURES "/write_layouts.py", "R2000,R2004,R2007,R2010,R2013,R2018 '" + path("{}.dxf") + "'");
  ASSERT_EQ(written.exitCode, 0) << written.err;
  std::vector<std::pair<std::string, std::string>> saves;
  for (const std::string release : {"R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
    SCOPED_TRACE(release);
    const std::string file = path(release + ".dxf");
    OdDbDatabasePtr drawing = read(file);
    ASSERT_FALSE(drawing.isNull());
    for (const OdString& line : oddbFileRepairs(drawing))
      EXPECT_EQ(line.find(L"layout"), -1) << zarnToUtf8(line.str());

    // Tab order as filed, each layout's own block and plot settings.
    std::map<int, std::string> tabs;
    std::map<std::string, OdDbObjectId> layouts = paperLayouts(drawing);
    for (const auto& [name, id] : layouts) {
      OdDbLayoutPtr layout = id.safeOpenObject();
      tabs[layout->getTabOrder()] = name;
      OdDbBlockTableRecordPtr block = layout->getBlockTableRecordId().safeOpenObject();
      EXPECT_EQ(block->getLayoutId(), id) << name;
      EXPECT_EQ(layout->getPlotCfgName(), OdString(L"PDF.pc3")) << name;
      EXPECT_EQ(layout->getCanonicalMediaName(), OdString(L"A4")) << name;
      EXPECT_EQ(layout->getCurrentStyleSheet(), OdString(L"monochrome.ctb")) << name;
      EXPECT_TRUE(layout->plotPlotStyles()) << name;
      EXPECT_EQ(layout->plotType(), OdDbPlotSettings::kLayout) << name;
    }
    std::string order;
    for (const auto& [tab, name] : tabs)
      order += name + " ";
    EXPECT_EQ(order, "Cover Half Double Turned Clipped Off Empty ");

    // Scales (paper height over view height), twist, frozen layers, clip.
    const auto scale = [](const OdDbViewportPtr& v) { return v->height() / v->viewHeight(); };
    std::vector<OdDbViewportPtr> half = modelViews(layouts["Half"]);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_DOUBLE_EQ(scale(half[0]), 0.5);
    OdDbObjectIdArray frozen;
    ASSERT_EQ(half[0]->getFrozenLayerList(frozen), eOk);
    ASSERT_EQ(frozen.length(), 1u);
    OdDbLayerTableRecordPtr hidden = frozen[0].safeOpenObject();
    EXPECT_EQ(hidden->getName(), OdString(L"HIDDEN"));
    std::vector<OdDbViewportPtr> twice = modelViews(layouts["Double"]);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_DOUBLE_EQ(scale(twice[0]), 2.0);
    OdDbObjectIdArray none;
    ASSERT_EQ(twice[0]->getFrozenLayerList(none), eOk);
    EXPECT_TRUE(none.isEmpty());
    std::vector<OdDbViewportPtr> turned = modelViews(layouts["Turned"]);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_DOUBLE_EQ(scale(turned[0]), 0.4);
    EXPECT_NEAR(turned[0]->twistAngle(), kQuarterTurn, 1e-12);
    EXPECT_TRUE(turned[0]->isUcsSavedWithViewport());
    std::vector<OdDbViewportPtr> clipped = modelViews(layouts["Clipped"]);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_TRUE(clipped[0]->isNonRectClipOn());
    EXPECT_EQ(clipped[0]->nonRectClipEntityId().objectClass(), OdDbCircle::desc());
    std::vector<OdDbViewportPtr> off = modelViews(layouts["Off"]);
    ASSERT_EQ(off.size(), 2u);
    EXPECT_FALSE(off[0]->isOn());
    EXPECT_TRUE(off[1]->isOn());
    EXPECT_TRUE(off[1]->isLocked());
    EXPECT_TRUE(modelViews(layouts["Empty"]).empty());
    EXPECT_TRUE(modelViews(layouts["Cover"]).empty());
    half.clear(), twice.clear(), turned.clear(), clipped.clear(), off.clear();

    drawing->writeFile(OdString(path(release + "-saved.dxf").c_str()));
    saves.emplace_back(path(release + "-saved.dxf"), file);
  }
  expectListedAlike(saves);
}

// A layout's own state (flags, insertion base, elevation, UCS and its
// type, the viewport last active in it) is saved as read; a last active
// viewport erased since is not named, and ezdxf reads the layout whole.
TEST_F(LayoutFile, ALayoutKeepsItsOwnStateButNoErasedViewport) {
  const std::string file = write("R2010");
  OdDbDatabasePtr drawing = read(file);
  ASSERT_FALSE(drawing.isNull());
  drawing->writeFile(OdString(path("saved.dxf").c_str()));
  expectListedAlike({{path("saved.dxf"), file}});

  std::map<std::string, OdDbObjectId> layouts = paperLayouts(drawing);
  std::vector<OdDbViewportPtr> turned = modelViews(layouts["Turned"]);
  ASSERT_EQ(turned.size(), 1u);
  turned[0]->upgradeOpen();
  ASSERT_EQ(turned[0]->erase(), eOk);
  turned.clear();
  drawing->writeFile(OdString(path("erased.dxf").c_str()));
  EXPECT_EQ(drawing->numOpenObjects(), 0);
  const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_layouts.py", "'" + path("erased.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.find("audit"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  own flags 3 base 10,20,0 elevation 2.5 ucs 5,5,0 0,1,0 -1,0,0 type 0 last active -\n"),
            std::string::npos)
      << run.out;
}

// A layout a file left without any viewport gets its sheet's viewport when
// it is initialized (before the first viewport a user adds), numbered 1
// and over the layout's limits; one that has a sheet viewport keeps it,
// and one whose viewports show only the model gets none (no view of the
// model is moved aside); model space has no sheet.
TEST_F(LayoutFile, InitializingALayoutWithoutViewportsMakesItsSheetsOwnFirst) {
  OdDbDatabasePtr drawing = read(write("R2010", "nosheet"));
  ASSERT_FALSE(drawing.isNull());
  std::map<std::string, OdDbObjectId> layouts = paperLayouts(drawing);
  OdDbObjectId made;
  {
    OdDbLayoutPtr empty = layouts["Empty"].safeOpenObject();
    ASSERT_TRUE(empty->getViewportArray().isEmpty());
    ASSERT_EQ(empty->initialize(&made), eOk);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(empty->overallVportId(), made);
    OdDbViewportPtr sheet = made.safeOpenObject();
    EXPECT_EQ(sheet->number(), 1);
    OdGePoint2d low, high;
    empty->getLimits(low, high);
    EXPECT_TRUE(sheet->centerPoint().isEqualTo(OdGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, 0)));
    EXPECT_DOUBLE_EQ(sheet->width(), high.x - low.x);
    EXPECT_DOUBLE_EQ(sheet->viewHeight(), high.y - low.y);
    OdDbObjectId again;
    ASSERT_EQ(empty->initialize(&again), eOk);
    EXPECT_EQ(again, made) << "made once";
    EXPECT_EQ(empty->getViewportArray().length(), 1u);

    // The user's viewport then joins it, numbered after it.
    OdDbViewportPtr user = OdDbViewport::createObject();
    user->setCenterPoint(OdGePoint3d(100, 100, 0));
    user->setWidth(80);
    user->setHeight(60);
    user->setViewHeight(60);
    OdDbBlockTableRecordPtr block = empty->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite);
    block->appendOdDbEntity(user);
    EXPECT_EQ(user->number(), 2);
    EXPECT_EQ(empty->overallVportId(), made);
  }
  {
    OdDbLayoutPtr half = layouts["Half"].safeOpenObject();
    OdDbObjectId none = made;
    EXPECT_EQ(half->initialize(&none), eOk);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(half->getViewportArray().length(), 1u) << "its model view alone";
    OdDbBlockTableRecordPtr modelSpace = drawing->getModelSpaceId().safeOpenObject();
    OdDbLayoutPtr model = modelSpace->getLayoutId().safeOpenObject();
    EXPECT_EQ(model->initialize(), eNotApplicable);
  }
  OdDbDatabasePtr plain = read(write("R2010"));
  ASSERT_FALSE(plain.isNull());
  OdDbLayoutPtr half = paperLayouts(plain)["Half"].safeOpenObject();
  OdDbObjectId kept;
  ASSERT_EQ(half->initialize(&kept), eOk);
  EXPECT_EQ(kept, half->overallVportId());
  EXPECT_FALSE(kept.isNull());
  EXPECT_EQ(half->getViewportArray().length(), 2u);
  EXPECT_EQ(drawing->numOpenObjects(), 0);
}

// Files as other writers leave them: the layout named only by the
// layout, no sheet viewports, layouts filed out of tab order, a viewport
// off by its flag alone. Each opens as the plain file does (ezdxf reads
// them all alike) and saves what ezdxf read of the plain one.
struct OddLayoutCase {
  const char* oddity;
  const char* repaired;  // a part of the repair line, "" for none
};

class OddLayoutFile : public LayoutFile, public ::testing::WithParamInterface<OddLayoutCase> {};

TEST_P(OddLayoutFile, OpensAsThePlainFileAndSavesWhatEzdxfRead) {
  const OddLayoutCase& odd = GetParam();
  const std::string file = write("R2010", odd.oddity);
  OdDbDatabasePtr drawing = read(file);
  ASSERT_FALSE(drawing.isNull());
  std::string repairs;
  for (const OdString& line : oddbFileRepairs(drawing))
    repairs += zarnToUtf8(line.str()) + "\n";
  if (*odd.repaired)
    EXPECT_NE(repairs.find(odd.repaired), std::string::npos) << repairs;
  else
    EXPECT_EQ(repairs.find("layout"), std::string::npos) << repairs;

  std::map<std::string, OdDbObjectId> layouts = paperLayouts(drawing);
  ASSERT_EQ(layouts.size(), 7u);
  for (const auto& [name, id] : layouts) {
    OdDbLayoutPtr layout = id.safeOpenObject();
    OdDbBlockTableRecordPtr block = layout->getBlockTableRecordId().safeOpenObject();
    EXPECT_EQ(block->getLayoutId(), id) << name << ": the sheet's block names its layout";
    EXPECT_TRUE(block->isLayout()) << name;
  }
  // Every layout keeps the model views it has: a file without sheet
  // viewports has no sheet, never a model view taken for one.
  const size_t views[] = {0, 1, 1, 1, 1, 2, 0};
  const char* names[] = {"Cover", "Half", "Double", "Turned", "Clipped", "Off", "Empty"};
  for (int i = 0; i < 7; ++i) {
    OdDbLayoutPtr layout = layouts[names[i]].safeOpenObject();
    EXPECT_EQ(modelViews(layouts[names[i]]).size(), views[i]) << names[i];
    EXPECT_EQ(layout->overallVportId().isNull(), std::string(odd.oddity) == "nosheet") << names[i];
    EXPECT_EQ(layout->getTabOrder(), i + 1) << names[i];
  }
  std::vector<OdDbViewportPtr> off = modelViews(layouts["Off"]);
  EXPECT_FALSE(off[0]->isOn()) << "off by its flag";
  EXPECT_TRUE(off[1]->isOn()) << "status -1 is on";
  off.clear();

  drawing->writeFile(OdString(path("saved.dxf").c_str()));
  const std::string plain = std::string(odd.oddity) == "nolayoutlink" || std::string(odd.oddity) == "unordered"
                                ? write("R2010")
                                : file;
  expectListedAlike({{path("saved.dxf"), plain}});
}

INSTANTIATE_TEST_SUITE_P(Writers, OddLayoutFile,
                         ::testing::Values(OddLayoutCase{"nolayoutlink", "its layout Half linked"},
                                           OddLayoutCase{"nosheet", ""}, OddLayoutCase{"unordered", ""},
                                           OddLayoutCase{"offbyflag", ""}),
                         [](const auto& info) { return std::string(info.param.oddity); });

}  // namespace
