// SOLVIEW at the command line: views of each kind placed on the layout,
// their viewports checked against the view they must show, the layers and
// marker records every view leaves, the freezing of view layers per
// viewport, the naming of views and the ways out of the command.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/SolViewObject.h>
#include <win32/Utf16.h>

#include <host/Coordinates.h>
#include <host/SysVars.h>
#include <host/Viewports.h>
#include <testing/TestLanguage.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbRegAppTable.h>
#include <drawing/DbUCSTable.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>
#include <drawing/ResBuf.h>

#include <cmath>
#include <string>
#include <vector>

using namespace booleantest;

namespace {

// A plan view of the world at scale 1: target under 100,100, the viewport
// from 50,50 to 150,150.
const wchar_t kPlanView[] = L"SOLVIEW\nU\nW\n\n100,100\n\n50,50\n150,150\nPlan\n";

class SolView : public BooleanCommand {
 protected:
  void SetUp() override {
    BooleanCommand::SetUp();
    addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  }

  // The layout's viewports other than paper space, in the order made.
  static std::vector<OdDbObjectId> views() {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(db()->getPaperSpaceId().openObject().get());
    for (const OdDbObjectId& id : paper->entityIds()) {
      OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
      if (!viewport.isNull() && viewport->number() > 1) ids.push_back(id);
    }
    return ids;
  }

  static OdDbObjectId layer(const wchar_t* name) {
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject();
    return layers->getAt(name);
  }

  static bool frozenIn(const OdDbObjectId& viewportId, const wchar_t* layerName) {
    OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject().get());
    return viewport->isLayerFrozenInViewport(layer(layerName));
  }

  // The "AME_SOLVIEW" groups of the marker on the layer, as text.
  static std::vector<std::wstring> markerRecord(const wchar_t* layerName) {
    std::vector<std::wstring> groups;
    for (const OdDbObjectId& id : entitiesOf<OdDbBlockReference>()) {
      OdDbBlockReferencePtr marker = OdDbBlockReference::cast(id.openObject().get());
      if (marker->layerId() != layer(layerName)) continue;
      resbuf* xdata = marker->xData(L"AME_SOLVIEW");
      for (const resbuf* it = xdata; it; it = it->rbnext) {
        OdString text;
        switch (it->restype) {
          case 1001:
          case 1000:
          case 1005: text = it->resval.rstring; break;
          case 1040: text.format(L"%g", it->resval.rreal); break;
          case 1070: text.format(L"%d", it->resval.rint); break;
          case 1010: text.format(L"%g,%g,%g", it->resval.rpoint[0], it->resval.rpoint[1], it->resval.rpoint[2]); break;
          default: text = L"?";
        }
        groups.push_back(text.c_str());
      }
      odutRelRb(xdata);
    }
    return groups;
  }

  static OdString handleOf(const OdDbObjectId& id) { return solview::handleText(id); }

  static OdDbObjectId markerOn(const wchar_t* layerName) {
    for (const OdDbObjectId& id : entitiesOf<OdDbBlockReference>()) {
      OdDbBlockReferencePtr marker = OdDbBlockReference::cast(id.openObject().get());
      if (marker->layerId() == layer(layerName)) return id;
    }
    return OdDbObjectId();
  }

  static short shortVariable(const wchar_t* name) {
    resbuf value{};
    kvedGetVar(name, &value);
    return value.resval.rint;
  }

  static bool hasView(const wchar_t* name) {
    OdDbViewTablePtr table = db()->getViewTableId().safeOpenObject();
    return table->has(name);
  }
};

// The angle brought into [0, 2pi).
double normalized(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}

TEST_F(SolView, AWorldPlanViewLeavesItsViewportLayersAndRecords) {
  run(kPlanView);
  ASSERT_EQ(views().size(), 1u) << transcript();
  const OdDbObjectId viewportId = views()[0];
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject().get());
    EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(100, 100, 0)));
    EXPECT_DOUBLE_EQ(viewport->width(), 100);
    EXPECT_DOUBLE_EQ(viewport->height(), 100);
    EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_DOUBLE_EQ(viewport->twistAngle(), 0);
    EXPECT_DOUBLE_EQ(viewport->customScale(), 1);
    EXPECT_EQ(viewport->standardScale(), 2);
    // The model's origin, the target, lies under the picked centre.
    EXPECT_TRUE(viewport->viewCenter().isEqualTo(OdGePoint2d(0, 0)));
    EXPECT_EQ(viewport->layerId(), layer(L"VPORTS"));
    EXPECT_TRUE(viewport->isOn());
  }
  EXPECT_FALSE(db()->getTILEMODE());
  EXPECT_EQ(db()->getCLAYER(), layer(L"VPORTS"));
  EXPECT_TRUE(hasView(L"Plan"));
  EXPECT_TRUE(solview::regAppExists(L"AME_SOLVIEW", db()));
  OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject();
  EXPECT_TRUE(blocks->has(L"AME_VW"));
  blocks.release();
  for (const wchar_t* name : {L"Plan-DIM", L"Plan-HID", L"Plan-VIS"}) {
    EXPECT_FALSE(layer(name).isNull()) << name;
    EXPECT_FALSE(frozenIn(viewportId, name)) << name;
  }
  EXPECT_TRUE(layer(L"Plan-HAT").isNull());
  EXPECT_EQ(entitiesOf<OdDbBlockReference>().size(), 3u);
  EXPECT_EQ(markerRecord(L"Plan-HID"), (std::vector<std::wstring>{L"AME_SOLVIEW", L"2.1", L"HID"}));
  EXPECT_EQ(markerRecord(L"Plan-DIM"), (std::vector<std::wstring>{L"AME_SOLVIEW", L"2.1", L"DIM"}));
  const std::vector<std::wstring> view = {L"AME_SOLVIEW", L"2.1", L"UCS", handleOf(viewportId).c_str(),
                                          handleOf(markerOn(L"Plan-HID")).c_str(), L"0", L"", L""};
  EXPECT_EQ(markerRecord(L"Plan-VIS"), view);
}

// The target goes under the first pick and stays there when the corners
// frame the viewport elsewhere; a later pick (a model point, the new
// viewport being current) takes its place under the first pick.
TEST_F(SolView, TheModelStaysWhereTheViewCentreWasPicked) {
  struct Case {
    const wchar_t* picks;
    OdGePoint2d viewCentre;
  };
  const Case cases[] = {{L"100,100\n\n", {20, 20}}, {L"100,100\n5,5\n\n", {25, 25}}};
  int made = 0;
  for (const Case& c : cases) {
    const std::wstring script = std::wstring(L"SOLVIEW\nU\nW\n0.5\n") + c.picks + L"60,60\n160,160\nV" +
                                std::to_wstring(made) + L"\n\n";
    run(script.c_str());
    ASSERT_EQ(views().size(), static_cast<size_t>(++made)) << transcript();
    OdDbViewportPtr viewport = OdDbViewport::cast(views().back().openObject().get());
    // Paper = centre + (display - view centre) x scale: the picked model
    // point at 100,100.
    EXPECT_TRUE(viewport->viewCenter().isEqualTo(c.viewCentre))
        << viewport->viewCenter().x << "," << viewport->viewCenter().y;
  }
}

// The first pick makes the viewport the size of the sheet's printable
// area, turned with the plot; cancelled then, it stays at that size.
TEST_F(SolView, TheFirstViewportFillsThePrintableAreaTurnedWithThePlot) {
  struct Case {
    OdDbPlotSettings::PlotRotation rotation;
    double width, height, centreX, centreY;
  };
  // Paper 200 x 300 mm, margins left 5, bottom 10, right 15, top 20.
  const Case cases[] = {{OdDbPlotSettings::k0degrees, 180, 270, 90, 135},
                        {OdDbPlotSettings::k90degrees, 270, 180, 135, 90}};
  for (const Case& c : cases) {
    {
      OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject();
      OdDbPlotSettingsPtr layout = OdDbPlotSettings::cast(paper->getLayoutId().openObject(OdDb::kForWrite).get());
      paper.release();
      OdDbPlotSettingsValidatorDirect* direct = oddbPlotSettingsValidatorDirect();
      ASSERT_EQ(direct->setPlotPaperSize(layout.get(), 200, 300), eOk);
      ASSERT_EQ(direct->setPlotPaperMargins(layout.get(), 5, 10, 15, 20), eOk);
      ASSERT_EQ(direct->setPlotRotation(layout.get(), c.rotation), eOk);
      ASSERT_EQ(direct->setPlotPaperUnits(layout.get(), OdDbPlotSettings::kMillimeters), eOk);
    }
    const size_t before = views().size();
    run(L"SOLVIEW\nU\nW\n\n100,100\n");
    ASSERT_EQ(views().size(), before + 1) << transcript();
    OdDbViewportPtr viewport = OdDbViewport::cast(views().back().openObject().get());
    EXPECT_NEAR(viewport->width(), c.width, 1e-9) << c.rotation;
    EXPECT_NEAR(viewport->height(), c.height, 1e-9) << c.rotation;
    EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(c.centreX, c.centreY, 0))) << c.rotation;
  }
}

TEST_F(SolView, TheScaleSetsTheViewportsCustomOrStandardScale) {
  struct Case {
    const wchar_t* typed;
    double scale;
    int standard;
  };
  const Case cases[] = {{L"", 1.0, 2}, {L"0.5", 0.5, 1}, {L"2", 2.0, 1}, {L"1.000000001", 1.000000001, 2}};
  int made = 0;
  for (const Case& c : cases) {
    const std::wstring script = std::wstring(L"SOLVIEW\nU\nW\n") + c.typed + L"\n100,100\n\n50,50\n150,110\nS" +
                                std::to_wstring(made) + L"\n\n";
    run(script.c_str());
    ASSERT_EQ(views().size(), static_cast<size_t>(++made)) << transcript();
    OdDbViewportPtr viewport = OdDbViewport::cast(views().back().openObject().get());
    EXPECT_NEAR(viewport->customScale(), c.scale, 1e-12) << c.typed;
    EXPECT_EQ(viewport->standardScale(), c.standard) << c.typed;
    EXPECT_NEAR(viewport->viewHeight(), 60 / c.scale, 1e-9) << c.typed;
  }
}

// A pick on the midpoint of the plan viewport's top edge folds the view
// out over that edge: seen from +Y, the plan's near side (+Z) towards the
// edge, so the picture is turned half round.
TEST_F(SolView, AnOrthoViewFromTheTopEdgeLooksFromBehindAndFreezesEachOthersLayers) {
  run(kPlanView);
  const ScopedLanguage english("en");
  zarnCommandLine().clear();
  // A pick beside the edge, though it selects the viewport, is asked again.
  run(L"SOLVIEW\nO\n100,149\n100,150\n100,220\n\n50,190\n150,250\nBack\n\n");
  ASSERT_EQ(views().size(), 2u) << transcript();
  EXPECT_EQ(timesPrinted(L"\nSpecify side of viewport to project: "), 2u) << transcript();
  EXPECT_FALSE(printed(L"No entity selected.")) << transcript();
  const OdDbObjectId plan = views()[0], back = views()[1];
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(back.openObject().get());
    EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_NEAR(normalized(viewport->twistAngle()), kPi, 1e-6);
    EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(100, 220, 0)));
    EXPECT_TRUE(viewport->viewCenter().isEqualTo(OdGePoint2d(0, 0)));
    OdGePoint3d origin;
    OdGeVector3d x, y;
    viewport->getUcs(origin, x, y);
    EXPECT_TRUE(x.crossProduct(y).isEqualTo(OdGeVector3d(0, 1, 0))) << "the view's UCS faces the viewer";
  }
  EXPECT_EQ(markerRecord(L"Back-VIS")[2], L"TOP");
  EXPECT_EQ(shortVariable(L"ORTHOMODE"), 0) << "put back";
  for (const wchar_t* name : {L"Back-DIM", L"Back-HID", L"Back-VIS"}) {
    EXPECT_TRUE(frozenIn(plan, name)) << name;
    EXPECT_FALSE(frozenIn(back, name)) << name;
  }
  for (const wchar_t* name : {L"Plan-DIM", L"Plan-HID", L"Plan-VIS"}) {
    EXPECT_TRUE(frozenIn(back, name)) << name;
    EXPECT_FALSE(frozenIn(plan, name)) << name;
  }
  OdDbRegAppTablePtr apps = db()->getRegAppTableId().safeOpenObject();
  int solviewApps = 0;
  for (OdDbSymbolTableIteratorPtr it = apps->newIterator(); !it->done(); it->step())
    solviewApps += it->getRecord()->getName() == L"AME_SOLVIEW";
  EXPECT_EQ(solviewApps, 1);
}

// Model space shows in the viewports of every layout: a new view's layers
// are frozen in those of the other layouts too, but for their sheets.
TEST_F(SolView, AViewsLayersAreFrozenInTheViewportsOfOtherLayouts) {
  OdDbObjectId sheetId;
  ASSERT_EQ(OdDbLayoutManager::createLayout(db(), L"Sheet2", nullptr, &sheetId), eOk);
  OdDbObjectId otherSheetViewport, otherView;
  {
    OdDbBlockTableRecordPtr sheet = sheetId.safeOpenObject(OdDb::kForWrite);
    for (const OdDbObjectId& id : sheet->entityIds())
      if (!OdDbViewport::cast(id.openObject().get()).isNull()) otherSheetViewport = id;
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
    viewport->setWidth(50);
    viewport->setHeight(50);
    otherView = sheet->appendOdDbEntity(viewport);
  }
  ASSERT_FALSE(otherSheetViewport.isNull());
  run(kPlanView);
  ASSERT_EQ(views().size(), 1u) << transcript();
  for (const wchar_t* name : {L"Plan-DIM", L"Plan-HID", L"Plan-VIS"}) {
    EXPECT_TRUE(frozenIn(otherView, name)) << name;
    EXPECT_FALSE(frozenIn(otherSheetViewport, name)) << name;
    EXPECT_FALSE(frozenIn(views()[0], name)) << name;
  }
}

// A cutting line across the plan along X, seen from -Y: a front view.
// The cutting UCS runs from the second point to the first, so the centre
// and corners are typed turned half round.
TEST_F(SolView, ASectionViewHasFourLayersAndItsOwnHiddenLayerFrozen) {
  run(kPlanView);
  run(L"SOLVIEW\nS\n-10,0\n10,0\n0,-5\n-100,-40\n\n-50,-10\n-150,-70\nCut\n\n");
  ASSERT_EQ(views().size(), 2u) << transcript();
  const OdDbObjectId cut = views()[1];
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(cut.openObject().get());
    EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0, -1, 0)));
    EXPECT_NEAR(normalized(viewport->twistAngle() + 1e-9), 0, 1e-6);
    EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(100, 40, 0)));
    EXPECT_DOUBLE_EQ(viewport->width(), 100);
    EXPECT_DOUBLE_EQ(viewport->height(), 60);
  }
  for (const wchar_t* name : {L"Cut-DIM", L"Cut-HID", L"Cut-HAT", L"Cut-VIS"}) EXPECT_FALSE(layer(name).isNull());
  EXPECT_TRUE(frozenIn(cut, L"Cut-HID"));
  EXPECT_FALSE(frozenIn(cut, L"Cut-VIS"));
  EXPECT_TRUE(frozenIn(views()[0], L"Cut-HAT"));
  EXPECT_EQ(markerRecord(L"Cut-HAT"), (std::vector<std::wstring>{L"AME_SOLVIEW", L"2.1", L"HAT"}));
  const std::vector<std::wstring> record = {
      L"AME_SOLVIEW", L"2.1",    L"SECT",   handleOf(cut).c_str(), handleOf(markerOn(L"Cut-HID")).c_str(),
      handleOf(markerOn(L"Cut-HAT")).c_str(), L"0",   L"-10,0,0", L"10,0,0", L"10,0,1", L"", L"ANSI31", L"1", L"0",
      L"",            L"ANSI31", L"30",     L"1"};
  EXPECT_EQ(markerRecord(L"Cut-VIS"), record);
  EXPECT_EQ(entitiesOf<OdDbBlockReference>().size(), 7u);
}

// The cutting line typed in a UCS of the plan viewport, turned and moved
// away from the world's, cuts where the same world points cut: the same
// section view and the same record as typed in the world UCS.
TEST_F(SolView, ASectionLineTypedInATurnedAndMovedUcsCutsWhereItLies) {
  run(kPlanView);
  ASSERT_EQ(views().size(), 1u) << transcript();
  short planNumber = 0;
  {
    OdDbViewportPtr plan = OdDbViewport::cast(views()[0].openObject().get());
    planNumber = static_cast<short>(plan->number());
  }
  struct Case {
    const char* name;
    OdGePoint3d origin;
    OdGeVector3d x, y;
  };
  const Case cases[] = {
      {"world", OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
      {"moved", OdGePoint3d(100, 50, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
      {"turned and moved", OdGePoint3d(100, 50, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis},
  };
  int made = 0;
  for (const Case& c : cases) {
    OdGeMatrix3d ucs;
    ucs.setCoordSystem(c.origin, c.x, c.y, c.x.crossProduct(c.y));
    const OdGeMatrix3d toUcs = ucs.inverse();
    std::wstring typed;
    for (const OdGePoint3d& world : {OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, -5, 0)}) {
      const OdGePoint3d p = toUcs * world;
      OdString text;
      text.format(L"%.12g,%.12g,%.12g\n", p.x, p.y, p.z);
      typed += text.c_str();
    }
    run((L"SETVAR CVPORT " + std::to_wstring(planNumber) + L"\n").c_str());
    // Typed in the plan viewport, current.
    ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
    const std::wstring name = L"Cut" + std::to_wstring(made);
    run((L"SOLVIEW\nS\n" + typed + L"-100,-40\n\n-50,-10\n-150,-70\n" + name + L"\n\n").c_str());
    ASSERT_EQ(views().size(), static_cast<size_t>(2 + made)) << c.name << transcript();
    ++made;
    OdDbViewportPtr viewport = OdDbViewport::cast(views().back().openObject().get());
    EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0, -1, 0)))
        << c.name << " " << viewport->viewDirection().x << "," << viewport->viewDirection().y << ","
        << viewport->viewDirection().z;
    EXPECT_NEAR(normalized(viewport->twistAngle() + 1e-9), 0, 1e-6) << c.name;
    EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(100, 40, 0))) << c.name;
    EXPECT_TRUE(viewport->viewTarget().isEqualTo(OdGePoint3d::kOrigin)) << c.name;
    viewport.release();
    const std::vector<std::wstring> record = markerRecord((name + L"-VIS").c_str());
    ASSERT_GE(record.size(), 10u) << c.name;
    EXPECT_EQ(std::vector<std::wstring>(record.begin() + 7, record.begin() + 10),
              (std::vector<std::wstring>{L"-10,0,0", L"10,0,0", L"10,0,1"}))
        << c.name << " " << zarnToUtf8(record[7]) << " "
        << zarnToUtf8(record[8]) << " " << zarnToUtf8(record[9]);
  }
}

// A cutting line typed along the plan view's direction is seen as a point:
// no view can look across it, and the option fails with its message.
TEST_F(SolView, ACuttingLineAlongTheViewDirectionFailsTheOption) {
  const ScopedLanguage english("en");
  run(kPlanView);
  const short orthomode = shortVariable(L"ORTHOMODE");
  zarnCommandLine().clear();
  run(L"SOLVIEW\nS\n0,0,0\n0,0,10\n5,0\n-100,-40\n\n-50,-10\n-150,-70\nCut\n\n");
  EXPECT_EQ(timesPrinted(L"\nSOLVIEW section option failed."), 1u) << transcript();
  EXPECT_FALSE(printed(L"Error")) << transcript();
  EXPECT_EQ(views().size(), 1u);
  EXPECT_TRUE(layer(L"Cut-VIS").isNull());
  EXPECT_EQ(shortVariable(L"ORTHOMODE"), orthomode);
}

TEST_F(SolView, ASectionRecordTakesTheHatchVariables) {
  run(L"SETVAR HPNAME NET\nSETVAR HPSCALE 2.5\nSETVAR HPANG 0.5\n");
  run(kPlanView);
  run(L"SOLVIEW\nS\n-10,0\n10,0\n0,-5\n-100,-40\n\n-50,-10\n-150,-70\nCut\n\n");
  const std::vector<std::wstring> record = markerRecord(L"Cut-VIS");
  ASSERT_EQ(record.size(), 18u) << transcript();
  const std::vector<std::wstring> hatch(record.begin() + 11, record.end());
  EXPECT_EQ(hatch, (std::vector<std::wstring>{L"NET", L"2.5", L"0.5", L"", L"NET", L"30", L"2.5"}));
}

// The same line as an auxiliary view: seen from the side point, three
// layers, the cutting UCS along the line from the first point to the
// second, so the centre and corners are typed as seen.
TEST_F(SolView, AnAuxiliaryViewLooksAcrossTheLineFromTheSidePoint) {
  const ScopedLanguage english("en");
  run(kPlanView);
  zarnCommandLine().clear();
  run(L"SOLVIEW\nA\n-10,0\n10,0\n5,0\n0,-5\n100,40\n\n50,10\n150,70\nSide\n\n");
  ASSERT_EQ(views().size(), 2u) << transcript();
  EXPECT_EQ(timesPrinted(L"\nThe point cannot be on this plane!"), 1u) << transcript();
  OdDbViewportPtr viewport = OdDbViewport::cast(views()[1].openObject().get());
  EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0, -1, 0)));
  EXPECT_NEAR(normalized(viewport->twistAngle() + 1e-9), 0, 1e-6);
  EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(100, 40, 0)));
  viewport.release();
  EXPECT_EQ(markerRecord(L"Side-VIS")[2], L"AUX");
  EXPECT_TRUE(layer(L"Side-HAT").isNull());
  EXPECT_FALSE(frozenIn(views()[1], L"Side-HID"));
}

TEST_F(SolView, AUcsViewListsAndRestoresNamedUcs) {
  const ScopedLanguage english("en");
  run(L"SOLVIEW\nU\n?\n\n\n");
  EXPECT_TRUE(printed(L"\nNo UCS records found.\n")) << transcript();
  {
    OdDbUCSTablePtr table = db()->getUCSTableId().safeOpenObject(OdDb::kForWrite);
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
    record->setName(L"Side");
    record->setOrigin(OdGePoint3d(1, 2, 3));
    record->setXAxis(OdGeVector3d::kXAxis);
    record->setYAxis(OdGeVector3d::kZAxis);
    table->add(record);
  }
  zarnCommandLine().clear();
  run(L"SOLVIEW\nU\n?\n*\nN\nNowhere\nSide\n\n100,100\n\n50,50\n150,150\nUcsView\n\n");
  EXPECT_TRUE(printed(L"\n\"Side\":")) << transcript();
  EXPECT_TRUE(printed(L"Origin = <1.0000, 2.0000, 3.0000>")) << transcript();
  EXPECT_TRUE(printed(L"\nUCS not found (name: Nowhere).")) << transcript();
  ASSERT_EQ(views().size(), 1u);
  OdDbViewportPtr viewport = OdDbViewport::cast(views()[0].openObject().get());
  // Its plan: seen along X x Z, that is from -Y.
  EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0, -1, 0)));
  EXPECT_FALSE(viewport->ucsName().isNull());
  OdGePoint3d origin;
  OdGeVector3d x, y;
  viewport->getUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(y.isEqualTo(OdGeVector3d::kZAxis));
}

// The current UCS of model space, turned and moved away from the world's,
// gives a plan view of that UCS: seen along its Z, its X running across.
TEST_F(SolView, ACurrentUcsViewIsThePlanOfTheTurnedAndMovedUcs) {
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(100, 50, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  run(L"SOLVIEW\nU\nC\n\n100,100\n\n50,50\n150,150\nFront\n");
  ASSERT_EQ(views().size(), 1u) << transcript();
  OdDbViewportPtr viewport = OdDbViewport::cast(views()[0].openObject().get());
  EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0, -1, 0)))
      << viewport->viewDirection().x << "," << viewport->viewDirection().y << "," << viewport->viewDirection().z;
  EXPECT_NEAR(normalized(viewport->twistAngle()), 0, 1e-9);
  OdGePoint3d origin;
  OdGeVector3d x, y;
  viewport->getUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(100, 50, 0))) << origin.x << "," << origin.y << "," << origin.z;
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(100, 100, 0)));
}

TEST_F(SolView, ViewNamesAreTrimmedAndRefusedWhenInvalidOrTaken) {
  const ScopedLanguage english("en");
  run(L"SOLVIEW\nU\nW\n\n100,100\n\n50,50\n150,150\na:b\n   \nx*y\n  Side  \n"
      L"U\nW\n\n100,250\n\n50,200\n150,300\nSide\nOther\n\n");
  EXPECT_EQ(timesPrinted(L"Not a valid view name!"), 3u) << transcript();
  EXPECT_EQ(timesPrinted(L"\nView already exists."), 1u) << transcript();
  EXPECT_TRUE(hasView(L"Side"));
  EXPECT_TRUE(hasView(L"Other"));
  EXPECT_FALSE(layer(L"Side-VIS").isNull());
  EXPECT_TRUE(layer(L"a:b-VIS").isNull());
  EXPECT_EQ(views().size(), 2u);
}

TEST_F(SolView, WaysOutRestoreWhatTheyShould) {
  const ScopedLanguage english("en");
  // Enter at the first option prompt: back to model space.
  run(L"SOLVIEW\n\n");
  EXPECT_TRUE(db()->getTILEMODE());
  // Cancel at the view centre: the option's failure, no viewport.
  run(L"SOLVIEW\nU\nW\n\n");
  EXPECT_TRUE(printed(L"\nSOLVIEW ucs option failed.")) << transcript();
  EXPECT_TRUE(views().empty());
  // Ortho needs a viewport into model space.
  zarnCommandLine().clear();
  run(L"SOLVIEW\nO\n\n");
  EXPECT_TRUE(printed(L"\nThere are no active Model space viewports.")) << transcript();
  EXPECT_TRUE(printed(L"\nRequires an existing viewport for Orthographic projection."));
  EXPECT_EQ(timesPrinted(L"Enter an option [Ucs/Ortho/Auxiliary/Section]: "), 2u) << "asked again";
  // Cancel at the name, after a name refused: the viewport stays without
  // records, and nothing is named after the refused text.
  zarnCommandLine().clear();
  run(L"SOLVIEW\nU\nW\n\n100,100\n\n50,50\n150,150\na:b\n");
  EXPECT_TRUE(printed(L"\nSOLVIEW ucs option failed.")) << transcript();
  EXPECT_EQ(views().size(), 1u);
  EXPECT_TRUE(entitiesOf<OdDbBlockReference>().empty());
  EXPECT_TRUE(layer(L"a:b-VIS").isNull());
  EXPECT_FALSE(db()->getTILEMODE());
}

TEST_F(SolView, TheViewportLayerIsMadeVisibleAndOsnapComesBack) {
  {
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr vports = OdDbLayerTableRecord::createObject();
    vports->setName(L"VPORTS");
    vports->setIsOff(true);
    vports->setIsFrozen(true);
    layers->add(vports);
  }
  resbuf osmode{};
  osmode.restype = RTSHORT;
  osmode.resval.rint = 35;
  ASSERT_EQ(kvedSetVar(L"OSMODE", &osmode), RTNORM);
  run(kPlanView);
  run(L"\n");
  EXPECT_EQ(shortVariable(L"OSMODE"), 35);
  OdDbLayerTableRecordPtr vports = OdDbLayerTableRecord::cast(layer(L"VPORTS").openObject().get());
  EXPECT_FALSE(vports->isOff());
  EXPECT_FALSE(vports->isFrozen());
}

TEST(SolViewLayerNames, OtherViewsAndProfilesAreRecognisedByName) {
  struct Case {
    const wchar_t* name;
    bool viewLayer;
  };
  const Case cases[] = {{L"Front-VIS", true}, {L"Front-HID", true}, {L"A-HAT", true}, {L"-DIM", true},
                        {L"Front-vis", false}, {L"Front_VIS", false}, {L"VIS", false}, {L"PV-1A", true},
                        {L"PH-1A", true},      {L"PX-1A", false},     {L"pv-1A", false}, {L"Walls", false}};
  for (const Case& c : cases) EXPECT_EQ(solview::isOtherViewLayerName(c.name), c.viewLayer) << c.name;
  EXPECT_EQ(solview::viewLayerName(L"Top", solview::kHat), L"Top-HAT");
}

}  // namespace
