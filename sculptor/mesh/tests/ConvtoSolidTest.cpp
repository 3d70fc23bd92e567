// CONVTOSOLID and CONVTOSURFACE end to end: meshes under each
// SMOOTHMESHCONVERT value, refused meshes and curves with their messages,
// profiles with a thickness, wide polylines swept, and DELOBJ.
#include "MeshTestSupport.h"

#include <sculptor/mesh/ConvtoSolidCommands.h>

#include <host/CommandProcessor.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbBody.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbTrace.h>
#include <drawing/GeAngle.h>

#include <functional>

using namespace meshtest;

namespace {

// Hands the entity to the drawing's model space and returns its id without closing it. The caller
// still holds it open for write, so a smart pointer that outlives this call must be released
// before a command is run on the entity.
OdDbObjectId appendToModelSpace(OdDbEntity* entity) {
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(entity);
}

// Adds a mesh box of side 10 with 2 x 2 faces on each of its 6 sides, 24 quads in all. With closed
// false one quad is left out, which gives the open mesh that CONVTOSOLID has to refuse.
OdDbObjectId addMesh(bool closed) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  EXPECT_EQ(mesh->setBox(10, 10, 10, 2, 2, 2, 0), eOk);
  if (!closed) {
    OdGePoint3dArray vertices;
    OdInt32Array faces;
    mesh->getVertices(vertices);
    mesh->getFaceArray(faces);
    // The face list holds a corner count followed by that many vertex indices, so one quad takes 5
    // entries. Cutting 120 entries to 115 drops exactly the last face; any other number would
    // leave a broken list.
    faces.resize(faces.size() - 5);
    EXPECT_EQ(mesh->setSubDMesh(vertices, faces, 0), eOk);
  }
  const OdDbObjectId id = appendToModelSpace(mesh);
  // The mesh is still open for write after being appended. The colour is there for the tests to
  // find again on the solid made from it.
  mesh->setColorIndex(5);
  return id;
}

// Every vertex gets the same start and end width and a bulge of 0, so the outline has straight
// segments of one constant width. A width of 0 gives a plain outline.
OdDbObjectId addOutline(std::initializer_list<OdGePoint2d> points, bool closed, double width, double thickness) {
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  unsigned at = 0;
  for (const OdGePoint2d& p : points) outline->addVertexAt(at++, p, 0.0, width, width);
  outline->setClosed(closed);
  outline->setThickness(thickness);
  return appendToModelSpace(outline);
}

// Drawn in a front plane (normal -Y: its x along world X, its y along
// world Z), raised 2 along its normal: a 4 x 2 rectangle with a half circle
// on top, 3 thick against its normal (world y -2 to 1).
void addFrontOutline() {
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  outline->addVertexAt(0, OdGePoint2d(0, 0));
  outline->addVertexAt(1, OdGePoint2d(4, 0));
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. It runs from
  // (4, 2) to (0, 2) with radius 2 and its top reaches a height of 4.
  outline->addVertexAt(2, OdGePoint2d(4, 2), 1.0);
  outline->addVertexAt(3, OdGePoint2d(0, 2));
  outline->setClosed(true);
  outline->setNormal(-OdGeVector3d::kYAxis);
  // The elevation counts along the normal, here -Y, so 2 puts the outline at world y -2. The
  // thickness of -3 then runs the other way, up to y 1.
  outline->setElevation(2);
  outline->setThickness(-3);
  appendToModelSpace(outline);
}

// What the tests compare of one solid in the drawing. The values are copied out, so they stay
// usable after the solid is closed again.
struct SolidMeasure {
  double volume = 0.0;
  int faces = 0;
  OdGeExtents3d extents;
  int color = 0;
};

// Measures the solids in the order entitiesOf gives them. An empty result means none was made,
// which the refusal tests rely on.
std::vector<SolidMeasure> postedSolids() {
  std::vector<SolidMeasure> found;
  for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) {
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
    SolidMeasure m;
    double moments[3], products[3], principal[3], radii[3];
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    // One call fills all the mass properties. Only the volume and the extents are kept; the
    // moments, axes and radii are there because the call needs somewhere to put them.
    solid->getMassProp(m.volume, centroid, moments, products, principal, axes, radii, m.extents);
    m.faces = solid->numFaces();
    m.color = solid->colorIndex();
    found.push_back(m);
  }
  return found;
}

// Adds up the areas of all surfaces in the drawing, so a test that expects the area of one source
// first checks that there is a single surface.
double totalSurfaceArea() {
  double total = 0.0;
  for (const OdDbObjectId& id : entitiesOf<OdDbSurface>()) {
    OdDbSurfacePtr surface = OdDbSurface::cast(id.openObject().get());
    double area = 0.0;
    surface->getArea(area);
    total += area;
  }
  return total;
}

// Runs each test with DELOBJ 0, so that the sources stay and can be counted or selected again. A
// test that needs another value sets it in its own body, after SetUp.
class ConvtoModel : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    // A fatal assertion in the base SetUp only returns from that function. Without this check the
    // lines below would go on with a drawing that was not set up.
    if (HasFatalFailure()) return;
    delobjBefore = readShort(L"DELOBJ");
    setShort(L"DELOBJ", 0);
  }
  void TearDown() override {
    // The tests change SMOOTHMESHCONVERT without putting it back, so it is returned to 0 here,
    // also when a failed assertion ended the test early.
    setShort(L"SMOOTHMESHCONVERT", 0);
    setShort(L"DELOBJ", delobjBefore);
    MeshCommand::TearDown();
  }
  // TearDown runs even if SetUp stopped before reading DELOBJ; this is the value it writes then.
  short delobjBefore = 1;
};

// One value of SMOOTHMESHCONVERT with the message it prints. For the smooth rows faces is 0 and is
// not looked at.
struct SettingCase {
  short value;
  const wchar_t* message;
  bool faceted;
  int faces;  // of the solid made from the 2 x 2 x 2 mesh box when faceted
};

std::ostream& operator<<(std::ostream& out, const SettingCase& c) { return out << c.value; }

class ConvtoSolidSetting : public ConvtoModel, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(ConvtoSolidSetting, TheMeshBoxBecomesTheSolidThatSays) {
  const SettingCase& c = GetParam();
  setShort(L"SMOOTHMESHCONVERT", c.value);
  addMesh(true);
  // L takes the last object added and the empty line ends the selection. The other tests here
  // answer the selection prompt in the same way.
  run(L"CONVTOSOLID L\n\n");
  EXPECT_TRUE(printed(c.message)) << transcript();
  const std::vector<SolidMeasure> solids = postedSolids();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_EQ(solids[0].color, 5) << "the mesh's properties";
  if (c.faceted) {
    EXPECT_NEAR(solids[0].volume, 1000, 1e-6);
    EXPECT_EQ(solids[0].faces, c.faces);
  } else {
    // Smoothing pulls the faces in from the corners of the box, so the volume falls below 10 x 10
    // x 10. The lower bound is only a loose one, against a solid that collapsed.
    EXPECT_LT(solids[0].volume, 1000) << "smoothed inside the box";
    EXPECT_GT(solids[0].volume, 500);
  }
  EXPECT_EQ(postedMeshes().size(), 1u) << "DELOBJ 0 keeps the mesh";
  EXPECT_FALSE(printed(L"\n不能转换对象。")) << transcript();
}

// The box has 6 sides of 2 x 2 quads. Optimizing merges the coplanar ones to 6 faces; without it
// all 24 stay.
INSTANTIATE_TEST_SUITE_P(EachValue, ConvtoSolidSetting,
                         ::testing::Values(SettingCase{0, L"\n网格转换设置为：平滑处理并优化。\n", false, 0},
                                           SettingCase{1, L"\n网格转换设置为：平滑处理但不优化。\n", false, 0},
                                           SettingCase{2, L"\n网格转换设置为：镶嵌面并优化。\n", true, 6},
                                           SettingCase{3, L"\n网格转换设置为：镶嵌面但不优化。\n", true, 24}),
                         [](const auto& info) { return std::to_string(info.param.value); });

TEST_F(ConvtoModel, AnOpenMeshIsRefusedWithItsMessageUnderEverySetting) {
  addMesh(false);
  for (short value = 0; value <= 3; ++value) {
    // The printed text is cleared for each value, otherwise the message from the pass before would
    // satisfy the checks. The refused mesh stays in the drawing and no solid is added, so L finds
    // the same mesh every time.
    zarnCommandLine().clear();
    setShort(L"SMOOTHMESHCONVERT", value);
    run(L"CONVTOSOLID L\n\n");
    EXPECT_TRUE(printed(L"\n网格未闭合或自交，未转换。")) << value << transcript();
    EXPECT_TRUE(printed(L"\n不能转换对象。")) << transcript();
  }
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  EXPECT_EQ(postedMeshes().size(), 1u);
}

struct CurveCase {
  const char* name;
  // A function rather than an entity, because the table is built during static initialization,
  // before there is a drawing. The entity is made when the test calls it.
  std::function<void()> add;
  const wchar_t* message;  // printed; null for none
  bool oneNotConverted;    // 7905 printed as well
  double volume;           // of the one solid; 0 for none
};

std::ostream& operator<<(std::ostream& out, const CurveCase& c) { return out << c.name; }

class ConvtoSolidCurves : public ConvtoModel, public ::testing::WithParamInterface<CurveCase> {};

// Runs one source through CONVTOSOLID and checks the specific message, the general one and the
// solid separately. An open curve prints its own message without the general one, while a closed
// outline without thickness prints only the general one.
TEST_P(ConvtoSolidCurves, EachSaysWhatBecameOfIt) {
  const CurveCase& c = GetParam();
  c.add();
  run(L"CONVTOSOLID L\n\n");
  if (c.message) { EXPECT_TRUE(printed(c.message)) << transcript(); }
  // Compared for equality, so a general message that should not appear fails the test just as a
  // missing one does.
  EXPECT_EQ(printed(L"\n不能转换对象。"), c.oneNotConverted) << transcript();
  const std::vector<SolidMeasure> solids = postedSolids();
  if (c.volume > 0) {
    ASSERT_EQ(solids.size(), 1u) << transcript();
    EXPECT_NEAR(solids[0].volume, c.volume, 1e-6 * c.volume);
  } else {
    EXPECT_TRUE(solids.empty());
  }
}

// The volumes follow from the sizes: the 10 x 10 outline 5 thick gives 500, the 4 x 3 quad 2 thick
// gives 24, and the closed skin of a box of side 10 gives 1000. A volume of 0 means no solid may
// appear.
const CurveCase kCurves[] = {
    {"ClosedWithThickness", [] { addOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 0, 5); }, nullptr, false, 500},
    {"OpenWithoutWidth", [] { addOutline({{0, 0}, {10, 0}}, false, 0, 0); },
     L"\n不能转换打开曲线。", false, 0},
    {"WideWithoutThickness", [] { addOutline({{0, 0}, {10, 0}}, false, 2, 0); },
     L"\n不能转换打开曲线。", false, 0},
    {"VariableWidth",
     [] {
       OdDbPolylinePtr p = OdDbPolyline::createObject();
       // The first segment widens from 1 to 2, which is what makes the width variable.
       p->addVertexAt(0, OdGePoint2d(0, 0), 0, 1, 2);
       p->addVertexAt(1, OdGePoint2d(10, 0), 0, 2, 2);
       appendToModelSpace(p);
     },
     L"\n无法转换宽度可变的多段线。", false, 0},
    {"SolidWithThickness",
     [] {
       OdDbSolidPtr quad = OdDbSolid::createObject();
       // The points of this entity go crosswise: the third lies opposite the first and the fourth
       // opposite the second. In this order they give a plain 4 x 3 rectangle; walked around the
       // edge they would give a bow tie.
       quad->setPointAt(0, OdGePoint3d(0, 0, 0));
       quad->setPointAt(1, OdGePoint3d(4, 0, 0));
       quad->setPointAt(2, OdGePoint3d(0, 3, 0));
       quad->setPointAt(3, OdGePoint3d(4, 3, 0));
       quad->setThickness(2);
       appendToModelSpace(quad);
     },
     nullptr, false, 24},
    {"ClosedWithoutThickness", [] { addOutline({{0, 0}, {10, 0}, {10, 10}}, true, 0, 0); }, nullptr, true, 0},
    {"SelfCrossingWithThickness", [] { addOutline({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, 0, 5); }, nullptr, true, 0},
    // Surfaces: the volume a closed one encloses; an open one encloses none.
    {"ClosedSurface",
     [] {
       OdDb3dSolidPtr box = OdDb3dSolid::createObject();
       box->createBox(10, 10, 10);
       // createFrom hands back a raw pointer that no smart pointer will close. After it is
       // appended the drawing owns it, and close() must follow so that the command can open it.
       OdDbSurface* faces = nullptr;
       OdDbSurface::createFrom(box.get(), faces);
       appendToModelSpace(faces);
       faces->close();
     },
     nullptr, false, 1000},
    {"OpenSurface",
     [] {
       OdDbLinePtr line = OdDbLine::createObject();
       // The start point stays at the origin, so the line is 10 long. Extruded by 5 along Z it is
       // a single upright wall, which encloses nothing.
       line->setEndPoint(OdGePoint3d(10, 0, 0));
       OdDbExtrudedSurfacePtr wall = OdDbExtrudedSurface::createObject();
       OdDbSweepOptions options;
       wall->createExtrudedSurface(line.get(), OdGeVector3d(0, 0, 5), options);
       appendToModelSpace(wall);
     },
     nullptr, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ConvtoSolidCurves, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConvtoModel, AWidePolylineIsSweptFromARectangleOfItsWidthAndThickness) {
  addOutline({{0, 0}, {10, 0}}, false, 2, 3);
  run(L"CONVTOSOLID L\n\n");
  const std::vector<SolidMeasure> solids = postedSolids();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  // The section is 2 wide and 3 high and the path is 10 long, so the volume is 60. The width lies
  // half on each side of the path, y -1 to 1, while the thickness rises from z 0 to 3.
  EXPECT_NEAR(solids[0].volume, 2 * 3 * 10, 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(0, -1, 0), solids[0].extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(10, 1, 3), solids[0].extents.maxPoint(), 1e-6);
}

// The solid stands where the outline is shown, on the side its negative
// thickness points to.
TEST_F(ConvtoModel, AnOutlineInAFrontPlaneIsExtrudedWhereItIsShown) {
  addFrontOutline();
  run(L"CONVTOSOLID L\n\n");
  const std::vector<SolidMeasure> solids = postedSolids();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  // The profile is a 4 x 2 rectangle, area 8, and a half circle of radius 2, area 2 pi. Times the
  // thickness of 3 that is about 42.85.
  EXPECT_NEAR(solids[0].volume, 3 * (8 + 2 * kPi), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(0, -2, 0), solids[0].extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(4, 1, 4), solids[0].extents.maxPoint(), 1e-6);
}

TEST_F(ConvtoModel, TwoObjectsNotConvertedAreCountedOnce) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(5, 0, 0));
  appendToModelSpace(line);
  // Closes the line before the command runs; the pointer would otherwise keep it open for write to
  // the end of the test.
  line.release();
  addMesh(false);
  run(L"CONVTOSURFACE ALL\n\n");
  // Only the line fails here, as it has neither thickness nor width. An open mesh is good enough
  // for a surface, though not for a solid.
  EXPECT_EQ(timesPrinted(L"\n不能转换对象。"), 1u) << "the open mesh becomes a surface" << transcript();
  // With DELOBJ 0 the drawing now holds the line, the open mesh and the open surface just made
  // from it. None of them can become a solid, so one message counts all 3.
  run(L"CONVTOSOLID ALL\n\n");
  EXPECT_TRUE(printed(L"\n不能转换 3 个对象。")) << transcript();
}

TEST_F(ConvtoModel, AMeshSphereBecomesASurfaceOfItsFacesArea) {
  // Value 3 keeps the facets as they are, so the surface must have exactly the area of the mesh
  // faces and not that of a smoothed or true sphere.
  setShort(L"SMOOTHMESHCONVERT", 3);
  OdDbSubDMeshPtr sphere = OdDbSubDMesh::createObject();
  ASSERT_EQ(sphere->setSphere(5, 12, 6, 0), eOk);
  OdGePoint3dArray points;
  OdInt32Array faces;
  sphere->getVertices(points);
  sphere->getFaceArray(faces);
  double facesArea = 0.0;
  // Steps from face to face by the corner count plus 1. Each face is cut into a fan of triangles
  // from its first corner: a quad gives corners 0, 1, 2 and 0, 2, 3, a triangle just one.
  for (unsigned at = 0; at < faces.size(); at += faces[at] + 1)
    for (OdInt32 i = 1; i + 1 < faces[at]; ++i)
      facesArea += (points[faces[at + 1 + i]] - points[faces[at + 1]])
                       .crossProduct(points[faces[at + 2 + i]] - points[faces[at + 1]])
                       .length() / 2;
  appendToModelSpace(sphere);
  sphere.release();
  run(L"CONVTOSURFACE L\n\n");
  ASSERT_EQ(entitiesOf<OdDbSurface>().size(), 1u) << transcript();
  EXPECT_NEAR(totalSurfaceArea(), facesArea, 1e-6 * facesArea);
}

TEST_F(ConvtoModel, ALineWithThicknessBecomesAnExtrudedSurface) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  line->setThickness(5);
  appendToModelSpace(line);
  line.release();
  run(L"CONVTOSURFACE L\n\n");
  ASSERT_EQ(entitiesOf<OdDbExtrudedSurface>().size(), 1u) << transcript();
  // The line is 10 long and 5 thick, so its wall has an area of 50.
  EXPECT_NEAR(totalSurfaceArea(), 50, 1e-9);
}

// CONVTOSOLID takes the selection from the last object to the first,
// CONVTOSURFACE from the first to the last: the new objects are posted in
// that order.
TEST_F(ConvtoModel, EachCommandTakesTheSelectionInItsOrder) {
  setShort(L"SMOOTHMESHCONVERT", 2);
  // Both meshes are the same box in the same place, so colour alone tells them apart. It replaces
  // the 5 given by addMesh: 1 is the first object in the drawing, 3 the second.
  for (OdUInt16 color : {1, 3}) {
    const OdDbObjectId id = addMesh(true);
    OdDbEntityPtr mesh = id.safeOpenObject(OdDb::kForWrite);
    mesh->setColorIndex(color);
  }
  const auto colorsOf = [](const std::vector<OdDbObjectId>& ids) {
    std::vector<int> colors;
    for (const OdDbObjectId& id : ids) {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      colors.push_back(entity->colorIndex());
    }
    return colors;
  };
  run(L"CONVTOSOLID ALL\n\n");
  EXPECT_EQ(colorsOf(entitiesOf<OdDb3dSolid>()), (std::vector<int>{3, 1})) << transcript();
  // The solids have to go before the next run, since ALL would take them too and their surfaces
  // would mix with those of the meshes.
  for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) {
    OdDbEntityPtr solid = id.safeOpenObject(OdDb::kForWrite);
    solid->erase();
  }
  run(L"CONVTOSURFACE ALL\n\n");
  EXPECT_EQ(colorsOf(entitiesOf<OdDbSurface>()), (std::vector<int>{1, 3})) << transcript();
}

TEST_F(ConvtoModel, DelobjDecidesWhetherTheSourcesStay) {
  setShort(L"SMOOTHMESHCONVERT", 2);
  addMesh(true);
  setShort(L"DELOBJ", 3);
  run(L"CONVTOSURFACE L\n\n");
  EXPECT_EQ(postedMeshes().size(), 1u) << "DELOBJ 3 keeps them";
  setShort(L"DELOBJ", -1);
  // P takes the previous selection again, which is the mesh that DELOBJ 3 has just kept. L would
  // take the surface made from it.
  zarnRunScriptFile({L"CONVTOSOLID", L"P", L""});
  EXPECT_TRUE(postedMeshes().empty()) << "from a script -1 erases without asking" << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
}

}  // namespace

namespace {

// A source for CONVTOSURFACE and the total area of the surface it must become.
struct SurfaceSourceCase {
  const char* name;
  std::function<void()> add;
  double area;
};

std::ostream& operator<<(std::ostream& out, const SurfaceSourceCase& c) { return out << c.name; }

class ConvtoSurfaceSources : public ConvtoModel, public ::testing::WithParamInterface<SurfaceSourceCase> {};

// The count is checked before the area, because the area is a sum over the whole drawing and
// several partial surfaces could add up to the right number.
TEST_P(ConvtoSurfaceSources, EachBecomesASurfaceOfItsFaces) {
  GetParam().add();
  run(L"CONVTOSURFACE L\n\n");
  ASSERT_EQ(entitiesOf<OdDbSurface>().size(), 1u) << transcript();
  EXPECT_NEAR(totalSurfaceArea(), GetParam().area, 1e-6);
  EXPECT_FALSE(printed(L"\n不能转换对象。")) << transcript();
}

// Each area can be worked out by hand. The bent polyline is 20 long and 2 wide, so 40; the ring is
// 11 x 11 less 9 x 9, also 40. With a thickness only the walls count: around a 10 x 2 strip the
// edge is 24, times 3 gives 72. The front outline has straight edges of 8 and an arc of 2 pi, also
// 3 high.
const SurfaceSourceCase kSurfaceSources[] = {
    {"Box",
     [] {
       OdDb3dSolidPtr box = OdDb3dSolid::createObject();
       box->createBox(10, 10, 10);
       appendToModelSpace(box);
     },
     600},
    {"Face",
     [] {
       OdDbFacePtr face = OdDbFace::createObject();
       face->setVertexAt(0, OdGePoint3d(0, 0, 0));
       face->setVertexAt(1, OdGePoint3d(4, 0, 0));
       face->setVertexAt(2, OdGePoint3d(4, 3, 0));
       face->setVertexAt(3, OdGePoint3d(0, 3, 0));
       appendToModelSpace(face);
     },
     12},
    {"Solid2d",
     [] {
       OdDbSolidPtr quad = OdDbSolid::createObject();
       quad->setPointAt(0, OdGePoint3d(0, 0, 0));
       quad->setPointAt(1, OdGePoint3d(4, 0, 0));
       quad->setPointAt(2, OdGePoint3d(0, 3, 0));
       quad->setPointAt(3, OdGePoint3d(4, 3, 0));
       appendToModelSpace(quad);
     },
     12},
    {"Trace",
     [] {
       OdDbTracePtr quad = OdDbTrace::createObject();
       // Crosswise order again, here with the short side first: the corners pair up across the 5
       // long strip and give 5 x 3.
       quad->setPointAt(0, OdGePoint3d(0, 0, 0));
       quad->setPointAt(1, OdGePoint3d(0, 3, 0));
       quad->setPointAt(2, OdGePoint3d(5, 0, 0));
       quad->setPointAt(3, OdGePoint3d(5, 3, 0));
       appendToModelSpace(quad);
     },
     15},
    // A body as a drawing holds it: a box's modeler data.
    {"Body",
     [] {
       OdDb3dSolidPtr box = OdDb3dSolid::createObject();
       box->createBox(10, 10, 10);
       OdDbDxfMemoryFilerPtr fields = OdDbDxfMemoryFiler::createObject();
       box->dxfOutFields(fields);
       // The filer stands at its end after writing. Without the rewind the body would find no
       // fields to read.
       fields->rewind();
       OdDbBodyPtr body = OdDbBody::createObject();
       EXPECT_EQ(body->dxfInFields(fields), eOk);
       appendToModelSpace(body);
     },
     600},
    // Wide polylines through the region their width covers.
    {"OpenWidePolyline", [] { addOutline({{0, 0}, {10, 0}}, false, 2, 0); }, 20},
    {"BentWidePolyline", [] { addOutline({{0, 0}, {10, 0}, {10, 10}}, false, 2, 0); }, 40},
    {"ClosedWidePolylineRing", [] { addOutline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 1, 0); }, 121 - 81},
    {"WidePolylineWithThicknessWalls", [] { addOutline({{0, 0}, {10, 0}}, false, 2, 3); }, (10 + 2) * 2 * 3},
    {"FrontOutlineWithThicknessWalls", [] { addFrontOutline(); }, (8 + 2 * kPi) * 3},
    // A slot: straight sides and half circles of radius 5; 1 wide, a ring
    // between the slots of radius 5.5 and 4.5.
    {"WideSlotRing",
     [] {
       OdDbPolylinePtr slot = OdDbPolyline::createObject();
       // Each row is x, y and bulge. The bulge of 1 at (10, 0) and at (0, 10) makes the two ends
       // half circles, and the other two segments are the straight sides of length 10.
       const double vertices[4][3] = {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 1}};
       for (unsigned i = 0; i < 4; ++i)
         slot->addVertexAt(i, OdGePoint2d(vertices[i][0], vertices[i][1]), vertices[i][2], 1, 1);
       slot->setClosed(true);
       appendToModelSpace(slot);
     },
     20 + kPi * 10},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ConvtoSurfaceSources, ::testing::ValuesIn(kSurfaceSources),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Curves without thickness or width enclose nothing a surface could take.
TEST_F(ConvtoModel, ACurveWithoutThicknessOrWidthStaysACurve) {
  const std::function<void()> adds[] = {
      [] {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setEndPoint(OdGePoint3d(10, 0, 0));
        appendToModelSpace(line);
      },
      [] { addOutline({{0, 0}, {10, 0}, {10, 10}}, true, 0, 0); },
  };
  for (const auto& add : adds) {
    // Each pass must see its own message, not the one printed for the curve before.
    zarnCommandLine().clear();
    add();
    // The fixture's DELOBJ 0 would keep the curves in any case. With 1 the count at the end shows
    // that a curve is kept because it was not converted.
    setShort(L"DELOBJ", 1);
    run(L"CONVTOSURFACE L\n\n");
    EXPECT_TRUE(entitiesOf<OdDbSurface>().empty()) << transcript();
    EXPECT_TRUE(printed(L"\n不能转换对象。")) << transcript();
  }
  EXPECT_EQ(entitiesOf<OdDbCurve>().size(), 2u) << "both kept";
}

// A polygon mesh revolved from a profile touching the axis repeats the
// axis point in every row; made a sub-division mesh, its faces there fold
// onto the axis. Both conversions leave those out (sewing them never
// ended) and give the faceted cone.
TEST_F(ConvtoModel, AMeshFoldedOntoItsAxisBecomesTheFacetedCone) {
  // These three settings are changed only to build the mesh and are put back before the first
  // ASSERT, so a failure cannot carry them into other tests.
  const short surftab1 = readShort(L"SURFTAB1"), surftab2 = readShort(L"SURFTAB2"), meshType = readShort(L"MESHTYPE");
  setShort(L"SURFTAB1", 8);
  setShort(L"SURFTAB2", 6);
  setShort(L"MESHTYPE", 0);
  setShort(L"SMOOTHMESHCONVERT", 2);
  // Draws a triangle with one side on the axis x = 50, then the axis itself, and revolves the one
  // around the other with the default angles. SURFTAB1 8 gives eight steps around, hence the
  // octagon. CONVTOMESH turns the resulting polygon mesh into the sub-division mesh under test.
  run(L"PLINE 50,0 60,0 50,10 C\nLINE 50,0 50,10\n\nREVSURF 55,0 50,0.5\n\n\nCONVTOMESH L\n\n");
  setShort(L"SURFTAB1", surftab1);
  setShort(L"SURFTAB2", surftab2);
  setShort(L"MESHTYPE", meshType);
  ASSERT_EQ(entitiesOf<OdDbSubDMesh>().size(), 1u) << transcript();

  // Radius 10, height 10, an octagon for base.
  const double base = 4 * std::sin(M_PI / 4) * 100;
  // Eight triangles, each half a base edge (10 sin(pi/8), about 3.83) times its slant height. That
  // height spans the cone's height of 10 and the octagon's inner radius of about 9.24, so it is
  // about 13.61; the side comes to about 416.8.
  const double side = 8 * 10 * std::sin(M_PI / 8) * std::hypot(10, 10 * std::cos(M_PI / 8));
  run(L"CONVTOSOLID L\n\n");
  const std::vector<SolidMeasure> made = postedSolids();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_NEAR(made[0].volume, base * 10 / 3, 1e-9);
  // P takes the mesh once more, kept by DELOBJ 0. L would now take the solid just made.
  run(L"CONVTOSURFACE P\n\n");
  ASSERT_EQ(entitiesOf<OdDbSurface>().size(), 1u) << transcript();
  EXPECT_NEAR(totalSurfaceArea(), base + side, 1e-9);
}

}  // namespace
