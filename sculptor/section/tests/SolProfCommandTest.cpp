// SOLPROF typed at the command line in a layout viewport: the profile
// blocks against closed forms, the viewport's layers and their freezing,
// the questions, the refusals, and the saved drawing read by ezdxf.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/SolProfCommand.h>
#include <win32/Utf16.h>

#include <host/Coordinates.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <drawing/DbBlockReference.h>
#include <drawing/OdAnsiString.h>
#include <drawing/DbCurve.h>
#include <drawing/DbViewport.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

using namespace booleantest;

namespace solprof_tests {

// A cube's edge as a view along its diagonal shows it.
const double kSeenEdge = 10.0 * std::sqrt(2.0 / 3.0);

struct ProfileBlock {
  OdString name, layer;
  int referenceColor = 0;
  OdGePoint3d position;
  int edges = 0;
  double length = 0.0;
  std::vector<OdGePoint3d> points;  // the ends and middle of every edge
};

class SolProf : public BooleanCommand {
 protected:
  void SetUp() override {
    BooleanCommand::SetUp();
    // Two viewports into model space on Layout1; the first looks along the
    // diagonal of the cubes and is current.
    current = addViewport(OdGePoint3d(60, 50, 0));
    other = addViewport(OdGePoint3d(180, 50, 0));
    ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShort(L"CVPORT", 2), RTNORM);
  }

  static OdDbObjectId addViewport(const OdGePoint3d& centre) {
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(centre);
    viewport->setWidth(100);
    viewport->setHeight(80);
    viewport->setViewDirection(OdGeVector3d(1, 1, 1));
    viewport->setViewTarget(OdGePoint3d(5, 5, 5));
    return paper->appendOdDbEntity(viewport);
  }

  static OdString layerName(const wchar_t* prefix, const OdDbObjectId& viewport) {
    OdChar handle[32] = {};
    viewport.getHandle().getIntoAsciiBuffer(handle, 32);
    return OdString(prefix) + handle;
  }
  static OdDbObjectId layerId(const OdString& name) {
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject();
    return layers->getAt(name);
  }
  static bool frozenIn(const OdDbObjectId& viewport, const OdString& layer) {
    OdDbViewportPtr open = viewport.safeOpenObject();
    return open->isLayerFrozenInViewport(layerId(layer));
  }

  // The block references of model space and what their blocks hold.
  static std::vector<ProfileBlock> profileBlocks() {
    std::vector<ProfileBlock> blocks;
    for (const OdDbObjectId& id : live<OdDbBlockReference>()) {
      OdDbBlockReferencePtr reference = id.safeOpenObject();
      OdDbBlockTableRecordPtr block = reference->blockTableRecord().safeOpenObject();
      ProfileBlock seen;
      seen.name = block->getName();
      seen.layer = reference->layer();
      seen.referenceColor = reference->colorIndex();
      seen.position = reference->position();
      EXPECT_TRUE(block->isAnonymous()) << OdAnsiString(seen.name).c_str();
      EXPECT_EQ(reference->linetypeId(), db()->getLinetypeByLayerId());
      EXPECT_EQ(reference->lineWeight(), OdDb::kLnWtByLayer);
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        const OdDbCurve* curve = OdDbCurve::cast(entity).get();
        EXPECT_NE(curve, nullptr);
        if (!curve) continue;
        EXPECT_EQ(entity->layer(), seen.layer);
        EXPECT_EQ(entity->colorIndex(), 256) << "the current entity colour, ByLayer";
        EXPECT_EQ(entity->linetypeId(), db()->getLinetypeByLayerId());
        double start = 0, end = 0, length = 0;
        curve->getStartParam(start);
        curve->getEndParam(end);
        curve->getDistAtParam(end, length);
        for (double t : {start, (start + end) / 2, end}) {
          OdGePoint3d point;
          curve->getPointAtParam(t, point);
          seen.points.push_back(point);
        }
        ++seen.edges;
        seen.length += length;
      }
      blocks.push_back(seen);
    }
    return blocks;
  }

  // Every point on the plane through the viewport's centre across the view.
  static void expectOnViewPlane(const ProfileBlock& block, const OdGePoint3d& centre) {
    const OdGeVector3d normal = OdGeVector3d(1, 1, 1).normal();
    for (const OdGePoint3d& p : block.points) EXPECT_NEAR((p - centre).dotProduct(normal), 0.0, 1e-6);
  }

  OdDbObjectId current, other;
};

TEST_F(SolProf, AllYesGivesOneVisibleAndOneHiddenBlockOnLayersOfTheViewport) {
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  run(L"SOLPROF\nALL\n\n\n\n\n");
  const OdString visibleLayer = layerName(L"PV-", current), hiddenLayer = layerName(L"PH-", current);
  const std::vector<ProfileBlock> blocks = profileBlocks();
  ASSERT_EQ(blocks.size(), 2u) << transcript();
  std::map<std::string, ProfileBlock> byLayer;
  for (const ProfileBlock& block : blocks) byLayer[OdAnsiString(block.layer).c_str()] = block;
  const ProfileBlock& seen = byLayer[OdAnsiString(visibleLayer).c_str()];
  const ProfileBlock& hidden = byLayer[OdAnsiString(hiddenLayer).c_str()];
  EXPECT_EQ(seen.edges, 9);
  EXPECT_NEAR(seen.length, 9 * kSeenEdge, 1e-6);
  EXPECT_EQ(hidden.edges, 3);
  EXPECT_NEAR(hidden.length, 3 * kSeenEdge, 1e-6);
  for (const ProfileBlock& block : blocks) {
    EXPECT_EQ(block.referenceColor, 256);
    EXPECT_EQ(block.position, OdGePoint3d::kOrigin);
    expectOnViewPlane(block, OdGePoint3d(60, 50, 0));
  }
  // The layers show in this viewport alone, and in no viewport made later.
  for (const OdString& layer : {visibleLayer, hiddenLayer}) {
    EXPECT_FALSE(frozenIn(current, layer));
    EXPECT_TRUE(frozenIn(other, layer));
    OdDbLayerTableRecordPtr record = layerId(layer).safeOpenObject();
    EXPECT_TRUE(record->VPDFLT());
  }
  // The questions in order, and the count.
  EXPECT_EQ(timesPrinted(L"\n是否在单独的图层中显示隐藏的轮廓线？[是(Y)/否(N)] <是>:"), 1u);
  EXPECT_EQ(timesPrinted(L"\n是否将轮廓线投影到平面？[是(Y)/否(N)] <是>:"), 1u);
  EXPECT_EQ(timesPrinted(L"\n是否删除相切的边? [是(Y)/否(N)] <是>:"), 1u);
  EXPECT_EQ(timesPrinted(L"\n已选定 1 个实体。"), 1u) << transcript();
  // A second run uses the layers as they are, without VPLAYER.
  const size_t vplayerRuns = timesPrinted(L"VPLAYER");
  EXPECT_GE(vplayerRuns, 1u);
  run(L"SOLPROF\nALL\n\nYes\nyes\nY\n");
  EXPECT_EQ(timesPrinted(L"VPLAYER"), vplayerRuns) << transcript();
  EXPECT_EQ(profileBlocks().size(), 4u);
}

// A UCS of the viewport turned and moved away from the world's changes
// nothing: the same profile, on the same plane, at the same place.
TEST_F(SolProf, AUcsTurnedAndMovedGivesTheSameProfiles) {
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(100, 50, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  run(L"SOLPROF\nALL\n\n\n\n\n");
  kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
  const std::vector<ProfileBlock> blocks = profileBlocks();
  ASSERT_EQ(blocks.size(), 2u) << transcript();
  for (const ProfileBlock& block : blocks) {
    const bool seen = block.layer == layerName(L"PV-", current);
    EXPECT_EQ(block.edges, seen ? 9 : 3);
    EXPECT_NEAR(block.length, (seen ? 9 : 3) * kSeenEdge, 1e-6);
    EXPECT_EQ(block.position, OdGePoint3d::kOrigin);
    expectOnViewPlane(block, OdGePoint3d(60, 50, 0));
  }
}

TEST_F(SolProf, HiddenLinesNotApartGiveOneVisibleBlockPerSolid) {
  for (double x : {0.0, 30.0, 60.0}) addBox(OdGePoint3d(x, 0, 0), OdGePoint3d(x + 10, 10, 10));
  run(L"SOLPROF\nALL\n\nNo\n\n\n");
  const std::vector<ProfileBlock> blocks = profileBlocks();
  ASSERT_EQ(blocks.size(), 3u) << transcript();
  for (const ProfileBlock& block : blocks) {
    EXPECT_EQ(block.layer, layerName(L"PV-", current));
    // Every edge of its cube: nothing is hidden.
    EXPECT_EQ(block.edges, 12);
    EXPECT_NEAR(block.length, 12 * kSeenEdge, 1e-6);
  }
  EXPECT_TRUE(layerId(layerName(L"PH-", current)).isNull());
  EXPECT_EQ(timesPrinted(L"\n已选定 3 个实体。"), 1u) << transcript();
}

TEST_F(SolProf, EdgesInSpaceWhenNotProjected) {
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  run(L"SOLPROF\nALL\n\n\nNo\n\n");
  const std::vector<ProfileBlock> blocks = profileBlocks();
  ASSERT_EQ(blocks.size(), 2u) << transcript();
  for (const ProfileBlock& block : blocks) {
    EXPECT_NEAR(block.length, block.edges * 10.0, 1e-6);
    for (const OdGePoint3d& p : block.points)
      EXPECT_TRUE(p.x > -1e-9 && p.x < 10 + 1e-9 && p.y > -1e-9 && p.y < 10 + 1e-9 && p.z > -1e-9 && p.z < 10 + 1e-9)
          << p.x << "," << p.y << "," << p.z;
  }
}

TEST_F(SolProf, OutsideAViewportIntoModelSpaceNothingIsMade) {
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  struct Case {
    const char* name;
    short tilemode, cvport;
    const wchar_t* message;
  } cases[] = {
      {"the Model tab", 1, 2, L"\n您必须在布局中使用 SOLPROF。"},
      {"paper space", 0, 1, L"\n要使用 SOLPROF 必须激活模型空间视口。\n(使用 MVIEW 和 MSPACE 命令)。"},
      {"the Model tab, in English", 1, 2, L"\nYou must use SOLPROF in a layout."},
      {"paper space, in English", 0, 1,
       L"\nA model space viewport must be active to use SOLPROF.\n(Use the MVIEW and MSPACE commands)."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const ScopedLanguage language(std::string(test.name).find("English") != std::string::npos ? "en" : "zh-CN");
    zarnCommandLine().clear();
    ASSERT_EQ(setShort(L"TILEMODE", test.tilemode), RTNORM);
    ASSERT_EQ(setShort(L"CVPORT", test.cvport), RTNORM);
    run(L"SOLPROF\nALL\n\n\n\n\n");
    EXPECT_EQ(timesPrinted(test.message), 1u) << transcript();
    EXPECT_TRUE(profileBlocks().empty());
    EXPECT_TRUE(layerId(layerName(L"PV-", current)).isNull());
  }
}

TEST_F(SolProf, OtherObjectsAndSolidsFrozenInTheViewportAreLeftOut) {
  const OdDbObjectId kept = addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  const OdDbObjectId frozen = addBox(OdGePoint3d(30, 0, 0), OdGePoint3d(40, 10, 10));
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0));
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr hiddenHere = OdDbLayerTableRecord::createObject();
  hiddenHere->setName(L"Hidden here");
  const OdDbObjectId hiddenLayer = layers->add(hiddenHere);
  hiddenHere.release();
  layers.release();
  putOnLayer(frozen, hiddenLayer);
  {
    OdDbViewportPtr viewport = current.safeOpenObject(OdDb::kForWrite);
    OdDbObjectIdArray ids;
    ids.append(hiddenLayer);
    viewport->freezeLayersInViewport(ids);
  }
  run(L"SOLPROF\nALL\n\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"\n过滤1个非三维实体。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n已选定 1 个实体。"), 1u) << transcript();
  const std::vector<ProfileBlock> blocks = profileBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  double length = 0;
  for (const ProfileBlock& block : blocks) length += block.length;
  EXPECT_NEAR(length, 12 * kSeenEdge, 1e-6) << "the one cube alone";
  // Nothing left to profile: nothing is made. The line and the two
  // profile blocks are filtered out.
  putOnLayer(kept, hiddenLayer);
  zarnCommandLine().clear();
  run(L"SOLPROF\nALL\n\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"\n过滤3个非三维实体。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"solids selected"), 0u) << transcript();
  EXPECT_EQ(profileBlocks().size(), 2u);
}

TEST_F(SolProf, QuestionsAskAgainOnOtherWordsAndEndOnCancel) {
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  // A word that is no answer is asked again; Enter is Yes.
  run(L"SOLPROF\nALL\n\nMaybe\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"\n是否在单独的图层中显示隐藏的轮廓线？[是(Y)/否(N)] <是>:"), 2u) << transcript();
  EXPECT_EQ(profileBlocks().size(), 2u);
  // Input running out cancels the last question: nothing more is made,
  // and no layer either.
  ASSERT_EQ(setShort(L"CVPORT", 3), RTNORM);
  run(L"SOLPROF\nALL\n\n\n\n");
  EXPECT_EQ(profileBlocks().size(), 2u);
  EXPECT_TRUE(layerId(layerName(L"PV-", other)).isNull());
}

TEST_F(SolProf, TheSavedDrawingReadByEzdxf) {
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  run(L"SOLPROF\nALL\n\n\n\n\n");
  const std::string dir = zarnTestTempDir() + "/SolProf";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string drawing = dir + "/profile.dxf";
  run((L"SAVEAS\n" + zarnFromUtf8(drawing) + L"\n").c_str());
  const std::string command = ztesting::python3() + " '" ZARN_PROFILE_BLOCKS "' '" + drawing + "' >'" + dir +
                              "/blocks' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  const std::string visibleLayer = OdAnsiString(layerName(L"PV-", current)).c_str();
  const std::string hiddenLayer = OdAnsiString(layerName(L"PH-", current)).c_str();
  std::istringstream in(zarnReadFile(dir + "/blocks"));
  std::map<std::string, std::string> layerOfBlock;
  std::map<std::string, int> edges;
  std::map<std::string, double> lengths;
  std::map<std::string, int> newViewportFrozen;
  std::vector<std::vector<std::string>> viewports;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream line(text);
    std::string kind;
    line >> kind;
    if (kind == "INSERT") {
      std::string block, layer;
      int color = 0;
      double x = 1, y = 1, z = 1;
      line >> block >> layer >> color >> x >> y >> z;
      EXPECT_EQ(block.substr(0, 2), "*U") << text;
      EXPECT_EQ(color, 256) << text;
      EXPECT_NEAR(std::fabs(x) + std::fabs(y) + std::fabs(z), 0.0, 1e-12) << text;
      layerOfBlock[block] = layer;
    } else if (kind == "EDGE") {
      std::string block, type, layer;
      int color = 0;
      double length = 0;
      line >> block >> type >> layer >> color >> length;
      EXPECT_EQ(type, "LINE") << text;
      EXPECT_EQ(layer, layerOfBlock[block]) << text;
      EXPECT_EQ(color, 256) << text;
      ++edges[layer];
      lengths[layer] += length;
    } else if (kind == "LAYER") {
      std::string name;
      int frozenInNew = 0;
      line >> name >> frozenInNew;
      newViewportFrozen[name] = frozenInNew;
    } else if (kind == "VIEWPORT") {
      std::vector<std::string> words;
      for (std::string word; line >> word;) words.push_back(word);
      viewports.push_back(words);
    }
  }
  EXPECT_EQ(edges[visibleLayer], 9);
  EXPECT_NEAR(lengths[visibleLayer], 9 * kSeenEdge, 1e-6);
  EXPECT_EQ(edges[hiddenLayer], 3);
  EXPECT_NEAR(lengths[hiddenLayer], 3 * kSeenEdge, 1e-6);
  EXPECT_EQ(newViewportFrozen[visibleLayer], 1);
  EXPECT_EQ(newViewportFrozen[hiddenLayer], 1);
  // Frozen in the other viewport only.
  const std::string currentHandle = OdAnsiString(layerName(L"", current)).c_str();
  const std::string otherHandle = OdAnsiString(layerName(L"", other)).c_str();
  bool sawCurrent = false, sawOther = false;
  for (const std::vector<std::string>& words : viewports) {
    if (words.empty()) continue;
    const std::vector<std::string> frozen(words.begin() + 1, words.end());
    const bool holdsBoth = std::count(frozen.begin(), frozen.end(), visibleLayer) == 1 &&
                           std::count(frozen.begin(), frozen.end(), hiddenLayer) == 1;
    if (words[0] == currentHandle) {
      sawCurrent = true;
      EXPECT_TRUE(frozen.empty());
    } else if (words[0] == otherHandle) {
      sawOther = true;
      EXPECT_TRUE(holdsBoth);
    }
  }
  EXPECT_TRUE(sawCurrent);
  EXPECT_TRUE(sawOther);
}

}  // namespace solprof_tests
