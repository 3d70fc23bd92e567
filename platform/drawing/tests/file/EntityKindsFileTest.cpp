// Meshes, multilines, raster images, lights and shapes in saved drawings:
// ezdxf reads each with its values, our reader gives them back, and a
// drawing ezdxf made of them is read into these classes and saved again
// as ezdxf wrote it. Proxy entities and OLE frames come back with their
// data as the file held it.
#include "DrawingFileTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbLight.h>
#include <drawing/DbMline.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/DbOle2Frame.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>
#include <drawing/DbShape.h>

#include <cmath>
#include <map>

#include <win32/Utf16.h>

namespace {

// Fixture that fills the drawing db with one entity of each kind, using values that mostly differ
// from defaults, so that a value lost in saving shows up. The add functions build an entity and
// pass it to append. The tests then save the drawing and check it either through the text a Python
// script prints or by reading the file back into a second database. A value changed in an add
// function has to be changed in both the expected script text and the read-back checks.
class EntityKindsFileTest : public DrawingFileTest {
 protected:
  // Takes an entity made with new, or a clone, and leaves it closed and owned by the database.
  // Callers keep only the returned id and reopen the entity through it. An entity left open here
  // would show up in the numOpenObjects checks at the end of the tests.
  OdDbObjectId append(OdDbDatabase* database, OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = model->appendOdDbEntity(entity);
    entity->close();
    return id;
  }
  // The entities of model space of the class, in order.
  static std::vector<OdDbObjectId> entitiesOf(OdDbDatabase* database, OdRxClass* rxClass) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      // The class must match exactly, since isA gives the object's own class; an entity of a
      // derived class is not counted. This lets the tests demand a count of one although the
      // sample drawing already holds a 3D polyline, which is saved as a POLYLINE like both meshes.
      if (it->objectId().safeOpenObject()->isA() == rxClass)
        ids.push_back(it->objectId());
    }
    return ids;
  }
  // Returns what the script prints for the file, one line for each entity. The exit code is
  // checked with EXPECT because ASSERT returns without a value and cannot be used in a function
  // that returns one. A failed script therefore still yields its partial output, and the caller's
  // comparison fails as well.
  std::string kindsIn(const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_KINDS, "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }

  // Builds four vertices and two faces that share an edge, the vertices before the faces that
  // refer to them by number.
  void addPolyFaceMesh() {
    OdDbPolyFaceMesh* mesh = new OdDbPolyFaceMesh;
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 1)})
      mesh->appendVertex(new OdDbPolyFaceMeshVertex(p));
    OdDbFaceRecord* first = new OdDbFaceRecord;
    OdDbFaceRecord* second = new OdDbFaceRecord;
    // Face corners hold vertex numbers counted from 1. The loop gives the first face 1, 2, 3 and
    // the second 2, 3, 4. The first face's fourth corner is never set and reads back as 0, which
    // makes it a triangle.
    for (OdUInt16 corner = 0; corner < 3; ++corner) {
      first->setVertexAt(corner, static_cast<OdInt16>(corner + 1));
      second->setVertexAt(corner, static_cast<OdInt16>(corner + 2));
    }
    second->setVertexAt(3, 1);
    // An edge is hidden by the sign of the corner it starts from. Corner 1 of the second face
    // holds vertex 3, so the face is saved as 2, -3, 4, 1.
    second->makeEdgeInvisibleAt(1);
    mesh->appendFaceRecord(first);
    mesh->appendFaceRecord(second);
    append(db, mesh);
  }
  void addPolygonMesh() {
    OdDbPolygonMesh* mesh = new OdDbPolygonMesh;
    mesh->setMSize(2);
    mesh->setNSize(3);
    mesh->makeNClosed();
    mesh->setPolyMeshType(OdDb::kCubicSurfaceMesh);
    mesh->setMSurfaceDensity(8);
    // The vertices go in row by row, N running fastest, and their number must be M size times N
    // size, here 2 * 3 = 6. The height m * n differs from the flat grid only at (1,1) and (1,2),
    // enough to show a swapped M and N.
    for (int m = 0; m < 2; ++m) {
      for (int n = 0; n < 3; ++n) {
        OdDbPolygonMeshVertex* vertex = new OdDbPolygonMeshVertex(OdGePoint3d(m, n, m * n));
        vertex->setVertexType(OdDb::k3dControlVertex);
        mesh->appendVertex(vertex);
      }
    }
    append(db, mesh);
  }
  // Adds the style to the drawing's multiline style dictionary and returns its id. The two lines
  // lie 0.5 to either side of the middle; at the scale of 2 used by the multilines here they are
  // drawn 1 to either side.
  OdDbObjectId addMlineStyle() {
    OdDbDictionaryPtr styles = db->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->setName(L"Walls");
    style->addElement(0.5, OdCmColor::fromIndex(1), db->getLinetypeByLayerId());
    style->addElement(-0.5, OdCmColor::fromIndex(3), db->getLinetypeByLayerId());
    return styles->setAt(L"Walls", style);
  }
  void addMline(const OdDbObjectId& style) {
    OdDbMline* mline = new OdDbMline;
    mline->setStyle(style);
    mline->setScale(2.0);
    mline->setJustification(Mline::kZero);
    mline->setSupressEndCaps(true);
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0)})
      mline->appendSeg(p);
    append(db, mline);
  }
  // The image dictionary joins the named objects before the definition is put into it, so the
  // definition enters a dictionary that is already part of the drawing and has an id to return.
  // The image refers to its definition by that id.
  OdDbObjectId addImageDef() {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr images = OdDbDictionary::createObject();
    named->setAt(L"ACAD_IMAGE_DICT", images);
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(L"photo.png");
    definition->setSize(OdGeVector2d(640, 360));
    return images->setAt(L"photo", definition);
  }
  void addImage(const OdDbObjectId& definition) {
    OdDbRasterImage* image = new OdDbRasterImage;
    image->setImageDefId(definition);
    image->setImageSize(OdGeVector2d(640, 360));
    // The two vectors span the whole picture, not one pixel. The file holds them for each pixel:
    // 6.4 / 640 and 3.6 / 360 both give the 0.01 that the script prints, so the size in pixels has
    // to agree with them.
    EXPECT_EQ(image->setOrientation(OdGePoint3d(40, 0, 0), OdGeVector3d(6.4, 0, 0), OdGeVector3d(0, 3.6, 0)), eOk);
    image->setBrightness(70);
    image->setFade(20);
    image->setDisplayOpt(OdDbRasterImage::kTransparent, true);
    image->setClipped(true);
    image->setClipInverted(true);
    // Three corners are given and the outline is left open. It is closed on the way to the file,
    // where the first corner appears again at the end, so the reader reports four points.
    EXPECT_EQ(image->setClipBoundary(OdDbRasterImage::kPoly, {OdGePoint2d(0, 0), OdGePoint2d(100, 0), OdGePoint2d(50, 80)}),
              eOk);
    append(db, image);
  }
  void addLight() {
    OdDbLight* light = new OdDbLight;
    light->setName(L"Spot1");
    light->setLightType(OdDbLight::kSpotLight);
    light->setIntensity(1.5);
    light->setPosition(OdGePoint3d(1, 2, 3));
    light->setTargetLocation(OdGePoint3d(1, 2, 0));
    // Angles are set in radians and saved in degrees: pi/6 and pi/4 appear as 30 and 45 in the
    // script's text. The conversion there and back is why the read-back checks allow a difference
    // of 1e-12.
    EXPECT_EQ(light->setHotspotAndFalloff(M_PI / 6, M_PI / 4), eOk);
    light->setAttenuationType(OdDbLight::kInverseSquare);
    light->setUseAttenuationLimits(true);
    light->setAttenuationLimits(1, 20);
    light->setShadowType(OdDbLight::kShadowMaps);
    light->setShadowMapSize(512);
    light->setShadowMapSoftness(2);
    light->setLightColor(OdCmColor::fromRGB(255, 200, 100));
    light->setGlyphDisplay(OdDbLight::kGlyphDisplayOff);
    append(db, light);
  }
  void addShape() {
    OdDbShape* shape = new OdDbShape;
    shape->setName(L"BOX");
    shape->setPosition(OdGePoint3d(7, 8, 0));
    shape->setSize(2);
    shape->setRotation(M_PI / 2);
    shape->setWidthFactor(1.5);
    shape->setOblique(M_PI / 12);
    shape->setThickness(0.25);
    append(db, shape);
  }
  // The order here is the order of the lines the script prints. The style and the image definition
  // are created as arguments, so they exist before the entities that point to them.
  void addEveryKind() {
    addPolyFaceMesh();
    addPolygonMesh();
    addMline(addMlineStyle());
    addImage(addImageDef());
    addLight();
    addShape();
  }
};

// Checks the writer alone, through a reader that shares no code with it. A mistake made alike in
// our writer and our reader would pass the round trip below but not this test.
TEST_F(EntityKindsFileTest, EzdxfReadsEachKindWithItsValues) {
  addEveryKind();
  db->writeFile(wide(path("kinds.dxf")));
  EXPECT_EQ(kindsIn(path("kinds.dxf")),
            "POLYLINE3D 3 0,0,0/32 3,0,1/32 3,3,2/32\n"  // the sample's
            "POLYFACE 6 0,0,0 1,0,0 1,1,0 0,1,1 face 1,2,3,0 face 2,-3,4,1\n"
            "POLYMESH 2 3 8 6 6 0 1 0,0,0/80 0,1,0/80 0,2,0/80 1,0,0/80 1,1,1/80 1,2,2/80\n"
            "MLINE Walls 2 1 9 Walls 0,0,0 4,0,0 4,3,0\n"
            "IMAGE 40,0,0 0.01,0,0 0,0.01,0 640,360,0 photo.png 70 50 20 11 1 2 0,0 100,0 50,80 0,0 inverted\n"
            "LIGHT Spot1 3 1 0 1.5 1,2,3 1,2,0 2 1 1 20 30 45 1 1 512 2\n"
            "SHAPE BOX 7,8,0 2 90 1.5 15 0.25\n");
}

// Saves and reads back through our own code. Each kind is checked in a block of its own, so its
// smart pointers let go of the objects before the second save and before the final count of open
// objects.
TEST_F(EntityKindsFileTest, EachKindComesBackWithEveryValue) {
  addEveryKind();
  OdDbDatabasePtr read = reopen(db, "kinds.dxf");
  {
    const std::vector<OdDbObjectId> meshes = entitiesOf(read, OdDbPolyFaceMesh::desc());
    ASSERT_EQ(meshes.size(), 1u);
    OdDbPolyFaceMeshPtr mesh = meshes[0].safeOpenObject();
    EXPECT_EQ(mesh->numVertices(), 4);
    EXPECT_EQ(mesh->numFaces(), 2);
    std::vector<std::string> vertices;
    // The iterator gives vertices and face records in one sequence, in the order they were
    // appended. The cast tells them apart, and each becomes a short text so that one comparison
    // covers both content and order.
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
      OdDbEntityPtr vertex = it->entity();
      EXPECT_EQ(vertex->ownerId(), mesh->objectId());
      if (OdDbFaceRecordPtr face = OdDbFaceRecord::cast(vertex)) {
        OdInt16 index = 0;
        bool visible = true;
        std::string text = "face";
        // All four corners are asked for, including the unused one, whose 0 stays 0 whatever its
        // sign. A hidden edge is shown as a negative number, in the form the file uses.
        for (OdUInt16 corner = 0; corner < 4; ++corner) {
          face->getVertexAt(corner, index);
          face->isEdgeVisibleAt(corner, visible);
          text += " " + std::to_string(visible ? index : -index);
        }
        vertices.push_back(text);
      } else {
        const OdGePoint3d p = OdDbPolyFaceMeshVertexPtr(vertex)->position();
        vertices.push_back(std::to_string(int(p.x)) + std::to_string(int(p.y)) + std::to_string(int(p.z)));
      }
    }
    EXPECT_EQ(vertices, (std::vector<std::string>{"000", "100", "110", "011", "face 1 2 3 0", "face 2 -3 4 1"}));
  }
  {
    const std::vector<OdDbObjectId> meshes = entitiesOf(read, OdDbPolygonMesh::desc());
    ASSERT_EQ(meshes.size(), 1u);
    OdDbPolygonMeshPtr mesh = meshes[0].safeOpenObject();
    EXPECT_EQ(mesh->mSize(), 2);
    EXPECT_EQ(mesh->nSize(), 3);
    EXPECT_EQ(mesh->mSurfaceDensity(), 8);
    EXPECT_FALSE(mesh->isMClosed());
    EXPECT_TRUE(mesh->isNClosed());
    EXPECT_EQ(mesh->polyMeshType(), OdDb::kCubicSurfaceMesh);
    int count = 0;
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step(), ++count) {
      OdDbPolygonMeshVertexPtr vertex = it->entity();
      EXPECT_EQ(vertex->vertexType(), OdDb::k3dControlVertex);
      // The position is worked out from the running count: vertex 5 has m = 5 / 3 = 1 and n = 5 %
      // 3 = 2, so it must lie at (1, 2, 2).
      EXPECT_EQ(vertex->position(), OdGePoint3d(count / 3, count % 3, (count / 3) * (count % 3)));
    }
    EXPECT_EQ(count, 6);
  }
  {
    const std::vector<OdDbObjectId> mlines = entitiesOf(read, OdDbMline::desc());
    ASSERT_EQ(mlines.size(), 1u);
    OdDbMlinePtr mline = mlines[0].safeOpenObject();
    EXPECT_EQ(mline->scale(), 2.0);
    EXPECT_EQ(mline->justification(), Mline::kZero);
    EXPECT_TRUE(mline->supressEndCaps());
    EXPECT_FALSE(mline->supressStartCaps());
    EXPECT_FALSE(mline->closedMline());
    ASSERT_EQ(mline->numVertices(), 3);
    EXPECT_EQ(mline->vertexAt(2), OdGePoint3d(4, 3, 0));
    OdDbMlineStylePtr style = mline->style().safeOpenObject();
    EXPECT_EQ(style->name(), L"Walls");
  }
  {
    const std::vector<OdDbObjectId> images = entitiesOf(read, OdDbRasterImage::desc());
    ASSERT_EQ(images.size(), 1u);
    OdDbRasterImagePtr image = images[0].safeOpenObject();
    OdGePoint3d origin;
    OdGeVector3d u, v;
    image->getOrientation(origin, u, v);
    EXPECT_EQ(origin, OdGePoint3d(40, 0, 0));
    EXPECT_TRUE(u.isEqualTo(OdGeVector3d(6.4, 0, 0)));
    EXPECT_TRUE(v.isEqualTo(OdGeVector3d(0, 3.6, 0)));
    EXPECT_EQ(image->brightness(), 70);
    EXPECT_EQ(image->contrast(), 50);
    EXPECT_EQ(image->fade(), 20);
    EXPECT_TRUE(image->isSetDisplayOpt(OdDbRasterImage::kTransparent));
    EXPECT_TRUE(image->isClipped());
    EXPECT_TRUE(image->isClipInverted());
    EXPECT_EQ(image->clipBoundaryType(), OdDbRasterImage::kPoly);
    EXPECT_EQ(image->clipBoundary().size(), 4u);
    OdDbRasterImageDefPtr definition = image->imageDefId().safeOpenObject();
    EXPECT_EQ(definition->sourceFileName(), L"photo.png");
    EXPECT_EQ(definition->size(), OdGeVector2d(640, 360));
  }
  {
    const std::vector<OdDbObjectId> lights = entitiesOf(read, OdDbLight::desc());
    ASSERT_EQ(lights.size(), 1u);
    OdDbLightPtr light = lights[0].safeOpenObject();
    EXPECT_EQ(light->name(), L"Spot1");
    EXPECT_EQ(light->lightType(), OdDbLight::kSpotLight);
    EXPECT_TRUE(light->isOn());
    EXPECT_EQ(light->intensity(), 1.5);
    EXPECT_NEAR(light->hotspotAngle(), M_PI / 6, 1e-12);
    EXPECT_NEAR(light->falloffAngle(), M_PI / 4, 1e-12);
    EXPECT_EQ(light->attenuationType(), OdDbLight::kInverseSquare);
    EXPECT_EQ(light->attenuationEndLimit(), 20);
    EXPECT_EQ(light->shadowType(), OdDbLight::kShadowMaps);
    EXPECT_EQ(light->shadowMapSize(), 512);
    EXPECT_EQ(light->shadowMapSoftness(), 2);
    EXPECT_EQ(light->lightColor(), OdCmColor::fromRGB(255, 200, 100));
    EXPECT_EQ(light->glyphDisplay(), OdDbLight::kGlyphDisplayOff);
    // The direction is target minus position, (1,2,0) - (1,2,3), and keeps its length of 3 rather
    // than being made a unit vector.
    EXPECT_EQ(light->lightDirection(), OdGeVector3d(0, 0, -3));
  }
  {
    const std::vector<OdDbObjectId> shapes = entitiesOf(read, OdDbShape::desc());
    ASSERT_EQ(shapes.size(), 1u);
    OdDbShapePtr shape = shapes[0].safeOpenObject();
    EXPECT_EQ(shape->name(), L"BOX");
    EXPECT_EQ(shape->position(), OdGePoint3d(7, 8, 0));
    EXPECT_NEAR(shape->rotation(), M_PI / 2, 1e-12);
    EXPECT_EQ(shape->widthFactor(), 1.5);
    EXPECT_NEAR(shape->oblique(), M_PI / 12, 1e-12);
    EXPECT_EQ(shape->thickness(), 0.25);
  }
  read->writeFile(wide(path("again.dxf")));
  const std::string first = zarnReadFile(path("kinds.dxf"));
  const std::string again = zarnReadFile(path("again.dxf"));
  // Finds the first place where the second save departs from the first. The result equals the
  // length of the first text when all of it is matched; otherwise it lets the message show the
  // text around that place.
  const size_t differs = std::mismatch(first.begin(), first.end(), again.begin(), again.end()).first - first.begin();
  EXPECT_EQ(differs, first.size()) << "a second save gives the same text, not from: " << first.substr(differs - 300, 900)
                                   << "\nbut: " << again.substr(differs - 300, 900);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// What ezdxf made is read into the classes (nothing kept) and saved so that
// ezdxf reads the same values back.
TEST_F(EntityKindsFileTest, AnEzdxfDrawingOfTheKindsIsReadAndSavedAgain) {
  // The script has to run first, since it makes the file that the rest of the test reads.
  const ScriptRun made = runScript(ZARN_DXF_KINDS_WRITER, "'" + path("ezdxf.dxf") + "'");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("ezdxf.dxf")));
  const std::map<OdString, int> kept = oddbKeptObjectCounts(read);
  // An entity the reader has no class for would be counted here under its DXF type name. VERTEX
  // and IMAGEDEF are listed too, because a mesh or an image could be read properly while its parts
  // were not.
  for (const wchar_t* type : {L"POLYLINE", L"VERTEX", L"MLINE", L"IMAGE", L"IMAGEDEF", L"LIGHT", L"SHAPE"})
    EXPECT_FALSE(kept.count(type)) << zarnToUtf8(type) << " kept";
  for (OdRxClass* rxClass : {OdDbPolyFaceMesh::desc(), OdDbPolygonMesh::desc(), OdDbMline::desc(),
                             OdDbRasterImage::desc(), OdDbLight::desc(), OdDbShape::desc()})
    EXPECT_EQ(entitiesOf(read, rxClass).size(), 1u) << zarnToUtf8(rxClass->name().c_str());
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_EQ(read->numOpenObjects(), 0);
  // The script's text for both files is compared, not the files themselves, so handles and layout
  // may differ as long as the values agree.
  EXPECT_EQ(kindsIn(path("saved.dxf")), kindsIn(path("ezdxf.dxf")));
}

// A multiline measures the lines it draws, as its style (lines 0.5 and
// -0.5 apart, at scale 2), justification and mitres lay them out, not its
// chain of vertices alone: ZOOM E and the saved extents hold all of it.
TEST_F(EntityKindsFileTest, AMultilineMeasuresTheLinesItDraws) {
  const OdDbObjectId style = addMlineStyle();
  const struct {
    Mline::MlineJustification justification;
    bool closed;
    std::vector<OdGePoint3d> chain;
    OdGePoint3d low, high;
  } cases[] = {
      {Mline::kZero, false, {{0, 0, 0}, {10, 0, 0}}, {0, -1, 0}, {10, 1, 0}},
      {Mline::kTop, false, {{0, 0, 0}, {10, 0, 0}}, {0, -2, 0}, {10, 0, 0}},
      // Upwards, its left lies towards -x.
      {Mline::kBottom, false, {{0, 0, 0}, {0, 10, 0}}, {-2, 0, 0}, {0, 10, 0}},
      {Mline::kZero, true, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {-1, -1, 0}, {11, 11, 0}},
  };
  for (const auto& each : cases) {
    OdDbMline* mline = new OdDbMline;
    mline->setStyle(style);
    mline->setScale(2.0);
    mline->setJustification(each.justification);
    mline->setClosedMline(each.closed);
    for (const OdGePoint3d& vertex : each.chain)
      mline->appendSeg(vertex);
    const OdDbObjectId id = append(db, mline);
    OdDbMlinePtr added = id.safeOpenObject();
    OdGeExtents3d extents;
    ASSERT_EQ(added->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(each.low) && extents.maxPoint().isEqualTo(each.high))
        << each.justification << (each.closed ? " closed: " : ": ") << extents.minPoint().x << ","
        << extents.minPoint().y << " " << extents.maxPoint().x << "," << extents.maxPoint().y;
  }
  EXPECT_EQ(db->numOpenObjects(), 0);
}

// A light type, attenuation or shadow type no light has leaves the light
// out, with a line saying so, rather than a light with a value no code knows.
TEST_F(EntityKindsFileTest, ALightWithAValueOutOfRangeIsLeftOut) {
  addLight();
  db->writeFile(wide(path("light.dxf")));
  const std::string good = zarnReadFile(path("light.dxf"));
  // The three groups are the light type, attenuation type and shadow type with the values addLight
  // gives them. Changing one of those values there means changing its text here, or the search
  // finds nothing.
  for (const std::string group : {"\n 70\n3\n", "\n 72\n2\n", "\n 73\n1\n"}) {
    std::string bad = good;
    // The search starts at the light's own subclass marker, because the same group code and value
    // can occur in other objects earlier in the file.
    const size_t at = bad.find(group, bad.rfind("\nAcDbLight\n"));
    ASSERT_NE(at, std::string::npos) << group;
    // The first five characters are the line break, the group code and its line break, so only the
    // value is replaced: "\n 70\n3\n" becomes "\n 70\n7\n".
    bad.replace(at, group.size(), group.substr(0, 5) + "7\n");
    ASSERT_TRUE(zarnWriteFile(path("bad.dxf"), bad));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("bad.dxf")));
    const std::vector<std::string> dropped = droppedLines(read);
    ASSERT_EQ(dropped.size(), 1u) << group;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the text.
    EXPECT_EQ(dropped[0].rfind("Dropped the LIGHT ", 0), 0u) << dropped[0];
    EXPECT_EQ(modelSpaceCount(read, OdDbLight::desc()), 0u) << group;
  }
}

// A proxy of a class the drawing's class list names, and an OLE frame, as
// another program's file holds them, put into a drawing our writer made.
class KeptDataKindsFileTest : public EntityKindsFileTest {
 protected:
  // The handle F01 is fixed so that tests can find the frame again. Group 90 gives the data length
  // in bytes and must agree with group 310: 16 hexadecimal digits are 8 bytes.
  static std::string oleFrame() {
    return "  0\nOLE2FRAME\n  5\nF01\n100\nAcDbEntity\n  8\n0\n100\nAcDbOle2Frame\n 70\n2\n  3\n"
           "Paintbrush Picture\n 10\n1.0\n 20\n5.0\n 30\n0.0\n 11\n4.0\n 21\n2.0\n 31\n0.0\n 71\n2\n"
           " 72\n0\n 90\n8\n310\n0011223344556677\n  1\nOLE\n";
  }
  // The drawing with a class entry for "ZARNWIDGET" after the writer's own
  // and a proxy of it, and the OLE frame.
  std::string withProxyAndFrame() {
    db->writeFile(wide(path("good.dxf")));
    std::string file = zarnReadFile(path("good.dxf"));
    const size_t classesEnd = file.find("  0\nENDSEC\n", file.find("  2\nCLASSES\n"));
    const size_t classesBegin = file.find("  2\nCLASSES\n");
    size_t classes = 0;
    // Counts the entries already in the class list. The loop also ends when no further entry is
    // found, since npos is greater than any position in the file.
    for (size_t at = file.find("  0\nCLASS\n", classesBegin); at < classesEnd; at = file.find("  0\nCLASS\n", at + 1))
      ++classes;
    file.insert(classesEnd, "  0\nCLASS\n  1\nZARNWIDGET\n  2\nZarnWidget\n  3\nZarn Widgets\n 90\n1\n 91\n1\n"
                            "280\n1\n281\n1\n");
    // A proxy names its class by number, counted from 500 in the order of the class list. The new
    // entry stands after the existing ones, so with 4 of them it is number 504. The lengths must
    // fit the data: group 92 counts bytes, 8 for 16 digits, while group 93 counts bits, 32 for the
    // 4 bytes AABBCCDD.
    m_proxy = "  0\nACAD_PROXY_ENTITY\n  5\nF00\n100\nAcDbEntity\n  8\n0\n100\nAcDbProxyEntity\n 90\n498\n"
              " 91\n" + std::to_string(500 + classes) +
              "\n 92\n8\n310\n0102030405060708\n 93\n32\n310\nAABBCCDD\n 94\n0\n 95\n1572888\n 70\n1\n";
    // The end of the entities section is recognised by the objects section that follows it
    // directly. Inserting before it makes the proxy and the frame the last entities of model
    // space.
    const std::string end = "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n";
    file.insert(file.find(end), m_proxy + oleFrame());
    return file;
  }
  // The proxy's text as put into the file, with its class number filled in. It is empty until
  // withProxyAndFrame has run.
  std::string m_proxy;
};

TEST_F(KeptDataKindsFileTest, AProxyNamesItsClassAndKeepsItsData) {
  ASSERT_TRUE(zarnWriteFile(path("kept.dxf"), withProxyAndFrame()));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("kept.dxf")));
  const std::vector<OdDbObjectId> proxies = entitiesOf(read, OdDbProxyEntity::desc());
  ASSERT_EQ(proxies.size(), 1u);
  {
    OdDbProxyEntityPtr proxy = proxies[0].safeOpenObject();
    EXPECT_EQ(proxy->originalClassName(), L"ZarnWidget");
    EXPECT_EQ(proxy->originalDxfName(), L"ZARNWIDGET");
    EXPECT_EQ(proxy->proxyFlags(), 1);
    EXPECT_EQ(proxy->originalDataFormat(), OdDbProxyEntity::kDxfFormat);
    OdGeExtents3d extents;
    EXPECT_NE(proxy->getGeomExtents(extents), eOk) << "its graphics are not read";
  }
  read->writeFile(wide(path("saved.dxf")));
  const std::string saved = zarnReadFile(path("saved.dxf"));
  const size_t at = saved.find("  0\nACAD_PROXY_ENTITY\n  5\nF00\n");
  ASSERT_NE(at, std::string::npos);
  // The compared text starts at the subclass marker and includes the class number, so the check
  // also needs the class to keep its place in the saved list.
  const std::string data = m_proxy.substr(m_proxy.find("100\nAcDbProxyEntity\n"));
  EXPECT_NE(saved.find(data, at), std::string::npos) << "written back as read: " << saved.substr(at, 400);
  EXPECT_NE(saved.find("  1\nZARNWIDGET\n  2\nZarnWidget\n"), std::string::npos) << "its class entry kept";
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Its class listed first in the file, after the writer's own classes in
// the saved one: the proxy is written with its class's new number, and
// names its class when read again.
TEST_F(KeptDataKindsFileTest, AProxysClassNumberFollowsTheClassListItIsSavedWith) {
  std::string file = withProxyAndFrame();
  const size_t entry = file.find("  0\nCLASS\n  1\nZARNWIDGET\n");
  const size_t entryEnd = file.find("  0\nENDSEC\n", entry);
  const std::string classEntry = file.substr(entry, entryEnd - entry);
  file.erase(entry, entryEnd - entry);
  file.insert(file.find("  0\nCLASS\n", file.find("  2\nCLASSES\n")), classEntry);
  const size_t number = file.find(" 91\n", file.find("\nAcDbProxyEntity\n"));
  // The replaced stretch covers the four characters of the group code line and the digits after
  // it, up to but not including the line break. The number becomes 500 because the entry now
  // stands first.
  file.replace(number, file.find('\n', number + 4) - number, " 91\n500");
  ASSERT_TRUE(zarnWriteFile(path("kept.dxf"), file));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("kept.dxf")));
  EXPECT_EQ(OdDbProxyEntityPtr(entitiesOf(read, OdDbProxyEntity::desc()).at(0).safeOpenObject())->originalDxfName(),
            L"ZARNWIDGET");
  read->writeFile(wide(path("saved.dxf")));
  // The group 92 that follows ties the match to the proxy, since class entries have a group 91 of
  // their own.
  EXPECT_EQ(zarnReadFile(path("saved.dxf")).find(" 91\n500\n 92\n8\n"), std::string::npos)
      << "its number in the file it came from";
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
  OdDbProxyEntityPtr proxy = entitiesOf(again, OdDbProxyEntity::desc()).at(0).safeOpenObject();
  EXPECT_EQ(proxy->originalDxfName(), L"ZARNWIDGET");
  EXPECT_EQ(proxy->originalClassName(), L"ZarnWidget");
}

// A proxy whose number names no entry of its file (its class left out of
// the list): the copy lists an entry of its own for the number, and the
// proxy names it, not another class.
TEST_F(KeptDataKindsFileTest, AProxyOfAClassKnownByNumberAloneNamesItsOwnEntry) {
  std::string file = withProxyAndFrame();
  const size_t entry = file.find("  0\nCLASS\n  1\nZARNWIDGET\n");
  file.erase(entry, file.find("  0\nENDSEC\n", entry) - entry);
  // 700 lies well past the end of the class list, so no entry answers to it and the proxy has no
  // DXF name when first read.
  const size_t number = file.find(" 91\n", file.find("\nAcDbProxyEntity\n"));
  file.replace(number, file.find('\n', number + 4) - number, " 91\n700");
  ASSERT_TRUE(zarnWriteFile(path("kept.dxf"), file));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("kept.dxf")));
  EXPECT_TRUE(OdDbProxyEntityPtr(entitiesOf(read, OdDbProxyEntity::desc()).at(0).safeOpenObject())
                  ->originalDxfName()
                  .isEmpty());
  read->writeFile(wide(path("saved.dxf")));
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
  EXPECT_EQ(OdDbProxyEntityPtr(entitiesOf(again, OdDbProxyEntity::desc()).at(0).safeOpenObject())->originalDxfName(),
            L"PROXY_CLASS_700");
  EXPECT_EQ(zarnReadFile(path("saved.dxf")).find(" 91\n700\n"), std::string::npos) << "a number naming nothing";
  EXPECT_EQ(read->numOpenObjects(), 0);
  EXPECT_EQ(again->numOpenObjects(), 0);
}

// A copy holds the same data under its own handle; neither can be moved,
// since the data is not understood.
TEST_F(KeptDataKindsFileTest, ACopyKeepsTheDataAndNeitherCanBeMoved) {
  ASSERT_TRUE(zarnWriteFile(path("kept.dxf"), withProxyAndFrame()));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("kept.dxf")));
  for (OdRxClass* rxClass : {OdDbProxyEntity::desc(), OdDbOle2Frame::desc()}) {
    OdDbEntityPtr original = entitiesOf(read, rxClass).at(0).safeOpenObject(OdDb::kForWrite);
    // The entity is open for writing, so the refusal comes from its kind and not from how it was
    // opened.
    EXPECT_EQ(original->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eNotApplicable);
    OdDbEntityPtr copy = OdDbEntity::cast(original->clone().get());
    original.release();
    ASSERT_TRUE(copy.get());
    append(read, copy);
    copy.release();
  }
  read->writeFile(wide(path("saved.dxf")));
  const std::string saved = zarnReadFile(path("saved.dxf"));
  const std::string frame = oleFrame();
  // The text begins after the handle and the common entity data, so the original and its copy,
  // which differ in handle, both match it.
  const std::string frameData = frame.substr(frame.find("100\nAcDbOle2Frame\n"));
  const size_t first = saved.find(frameData);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(saved.find(frameData, first + 1), std::string::npos) << "the copy's data";
  const std::string proxyData = "310\nAABBCCDD\n 94\n0\n 95\n1572888\n 70\n1\n";
  // The second search starts just past the first match. If there is no first match, npos + 1 wraps
  // round to 0 and the search fails again, so the check cannot pass by accident.
  EXPECT_NE(saved.find(proxyData, saved.find(proxyData) + 1), std::string::npos) << "the copy's data";
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
  const std::vector<OdDbObjectId> proxies = entitiesOf(again, OdDbProxyEntity::desc());
  ASSERT_EQ(proxies.size(), 2u);
  // The copy was appended after the original, so it is the second proxy in model space order.
  EXPECT_EQ(OdDbProxyEntityPtr(proxies[1].safeOpenObject())->originalClassName(), L"ZarnWidget");
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(KeptDataKindsFileTest, AnOleFrameReportsItsFrameAndKindAndKeepsItsData) {
  ASSERT_TRUE(zarnWriteFile(path("kept.dxf"), withProxyAndFrame()));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("kept.dxf")));
  const std::vector<OdDbObjectId> frames = entitiesOf(read, OdDbOle2Frame::desc());
  ASSERT_EQ(frames.size(), 1u);
  {
    OdDbOle2FramePtr frame = frames[0].safeOpenObject();
    EXPECT_EQ(frame->location(), OdGePoint3d(1, 5, 0));
    // The file gives only two opposite corners, upper left (1,5) and lower right (4,2). The other
    // two are made from them: upper right takes x from the second and y from the first, giving
    // (4,5), and lower left is (1,2).
    OdRectangle3d corners;
    frame->position(corners);
    EXPECT_EQ(corners.upRight, OdGePoint3d(4, 5, 0));
    EXPECT_EQ(corners.lowLeft, OdGePoint3d(1, 2, 0));
    EXPECT_EQ(corners.lowRight, OdGePoint3d(4, 2, 0));
    EXPECT_EQ(frame->getType(), OdDbOle2Frame::kEmbedded);
    EXPECT_EQ(frame->getUserType(), L"Paintbrush Picture");
    OdString link;
    // An embedded object has no file it is linked to, so asking for the link name must report
    // failure.
    EXPECT_FALSE(frame->getLinkName(link));
  }
  read->writeFile(wide(path("saved.dxf")));
  const std::string saved = zarnReadFile(path("saved.dxf"));
  const std::string frame = oleFrame();
  EXPECT_NE(saved.find(frame.substr(frame.find("100\nAcDbOle2Frame\n"))), std::string::npos)
      << "written back as read";
  // ezdxf reads both from the saved drawing.
  const ScriptRun listed = list(path("saved.dxf"));
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.out.find("ACAD_PROXY_ENTITY F00 0"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("OLE2FRAME F01 0"), std::string::npos) << listed.out;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

}  // namespace
