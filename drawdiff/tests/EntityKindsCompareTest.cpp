// Meshes, multilines, raster images, lights and shapes compared: per kind a
// pair that is equal and pairs that differ in one compared property, after
// a trip through drawing files, with the exceptions (an image's vectors
// compared by direction, vertices beyond the shorter list); the colours
// they are marked with, in memory and in the saved files; and two drawings
// ezdxf made compared.
#include "DrawingPairTest.h"

#include <testing/Python.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLight.h>
#include <drawing/DbMline.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>
#include <drawing/DbShape.h>

#include <win32/Utf16.h>

#include <sys/wait.h>

#include <cmath>

namespace {

// Makes the kind's entity in the drawing, changed in one property or not.
typedef OdDbEntityPtr (*MakeKindEntity)(OdDbDatabase* d, bool changed);

// One row of a test table. The name becomes the last part of the generated test's name, so it may
// hold letters, digits and underscores and has to be unique within its INSTANTIATE_TEST_SUITE_P.
struct EntityKindCase {
  const char* name;
  MakeKindEntity make;
  bool equal;  // whether the changed entity still equals the unchanged one
};

// Builds the old and the new drawing from a single maker, called with false for the old side and
// true for the new one. Tests that need no parameter use this fixture directly; the parameterised
// ones derive from it.
class EntityKindPairTest : public DrawingPairTest {
 protected:
  // Taken from the old drawing; the second callback drops the handle it gets. The marking tests
  // look this value up in both databases, so a maker has to create the same objects in the same
  // order whether changed is set or not.
  OdDbHandle handle;
  void openKindPair(MakeKindEntity make) {
    openPair([&](OdDbDatabase* d) { handle = addToModelSpace(d, make(d, false)); },
             [&](OdDbDatabase* d) { addToModelSpace(d, make(d, true)); });
  }
};

// The parameter is mixed in here and not in EntityKindPairTest, so that the plain TEST_F cases
// further down can call openKindPair without having a row.
class EntityKindCompareTest : public EntityKindPairTest, public ::testing::WithParamInterface<EntityKindCase> {};

// Runs one row. Both counters are checked, so an entity counted under both headings, or under
// neither, fails as well as one given the wrong verdict.
TEST_P(EntityKindCompareTest, DecidesEqualOrModified) {
  const EntityKindCase& test = GetParam();
  openKindPair(test.make);
  // The result is 1 for equal and for differing pairs alike, so it says nothing about the verdict;
  // that is read from the counters. ASSERT stops here because the counters mean nothing after a
  // failed run.
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kUnchanged), test.equal ? 1 : 0);
  EXPECT_EQ(counter(0, kModified), test.equal ? 0 : 1);
}

// Called by GoogleTest to name each generated test, giving for example
// PolyFaceMeshes/EntityKindCompareTest.DecidesEqualOrModified/FaceCorner instead of a bare index.
std::string entityKindCaseName(const ::testing::TestParamInfo<EntityKindCase>& info) { return info.param.name; }

// ---- polyface meshes: four vertices and two faces ----

struct PolyFaceChange {
  // The defaults describe the unchanged mesh. A maker overrides one of them for the changed side,
  // so the two meshes differ in that property alone.
  OdGePoint3d lastVertex = OdGePoint3d(0, 1, 1);
  bool extraVertex = false;
  bool extraFace = false;
  // Vertex number, counted from 1, of the second face's fourth corner.
  OdInt16 secondFaceLastCorner = 1;
};

// Builds the mesh with its vertices first and its faces after them, the faces naming vertices by
// their place in that order.
OdDbEntityPtr polyFaceMesh(const PolyFaceChange& change) {
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), change.lastVertex})
    mesh->appendVertex(new OdDbPolyFaceMeshVertex(p));
  // No face refers to this fifth vertex, so the pair differs in the number of vertices while its
  // faces stay the same.
  if (change.extraVertex)
    mesh->appendVertex(new OdDbPolyFaceMeshVertex(OdGePoint3d(5, 5, 5)));
  const int faces = change.extraFace ? 3 : 2;
  for (int i = 0; i < faces; ++i) {
    // Corner numbers start at 1 and shift by one on odd faces: face 0 gets 1, 2, 3 and face 1 gets
    // 2, 3, 4. An extra face, i = 2, gets 1, 2, 3 again, so it repeats the first face and changes
    // just the count.
    OdDbFaceRecord* face = new OdDbFaceRecord;
    for (OdUInt16 corner = 0; corner < 3; ++corner)
      face->setVertexAt(corner, static_cast<OdInt16>(corner + 1 + i % 2));
    if (i == 1)
      face->setVertexAt(3, change.secondFaceLastCorner);
    mesh->appendFaceRecord(face);
  }
  return mesh;
}
// Ignores the flag, so both drawings get the default mesh. This row catches a comparison that
// reports differences where there are none, for instance from the trip through the files.
OdDbEntityPtr polyFaceSame(OdDbDatabase*, bool) { return polyFaceMesh({}); }
OdDbEntityPtr polyFaceVertex(OdDbDatabase*, bool changed) {
  PolyFaceChange change;
  if (changed)
    change.lastVertex = OdGePoint3d(0, 1, 1.001);
  return polyFaceMesh(change);
}
// Together with polyFaceVertex this brackets the tolerance: a vertex moved by 0.001 has to count
// as a change, one moved by 1e-12 must not.
OdDbEntityPtr polyFaceVertexNoise(OdDbDatabase*, bool changed) {
  PolyFaceChange change;
  if (changed)
    change.lastVertex = OdGePoint3d(0, 1, 1 + 1e-12);
  return polyFaceMesh(change);
}
OdDbEntityPtr polyFaceVertices(OdDbDatabase*, bool changed) {
  PolyFaceChange change;
  change.extraVertex = changed;
  return polyFaceMesh(change);
}
OdDbEntityPtr polyFaceFaces(OdDbDatabase*, bool changed) {
  PolyFaceChange change;
  change.extraFace = changed;
  return polyFaceMesh(change);
}
// A face made of other vertices is a change.
OdDbEntityPtr polyFaceCorner(OdDbDatabase*, bool changed) {
  PolyFaceChange change;
  // The second face goes from 2, 3, 4, 1 to 2, 3, 4, 4. Vertex and face counts and the vertex
  // positions stay the same, so the difference can be found only by looking at the corners.
  change.secondFaceLastCorner = changed ? 4 : 1;
  return polyFaceMesh(change);
}

// ---- polygon meshes: 2 by 3 vertices ----

typedef void (*ChangePolygonMesh)(OdDbPolygonMesh& mesh, std::vector<OdDbPolygonMeshVertex*>& vertices);

// The vertices wait in a vector until the change has run, because a change may edit the mesh, move
// one of the vertices or add another. They are appended to the mesh afterwards, in vector order.
OdDbEntityPtr polygonMesh(bool changed, ChangePolygonMesh change) {
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  mesh->setMSize(2);
  mesh->setNSize(3);
  std::vector<OdDbPolygonMeshVertex*> vertices;
  // Integer division and remainder lay the six vertices out in 2 rows of 3: i = 2 gives (0, 2, 0),
  // i = 3 gives (1, 0, 0) and i = 4 gives (1, 1, 0).
  for (int i = 0; i < 6; ++i)
    vertices.push_back(new OdDbPolygonMeshVertex(OdGePoint3d(i / 3, i % 3, 0)));
  if (changed)
    change(*mesh, vertices);
  for (OdDbPolygonMeshVertex* vertex : vertices)
    mesh->appendVertex(vertex);
  return mesh;
}
// The functions below each make one change to the finished base mesh; this one leaves it alone and
// serves the row for equal meshes.
void meshNothing(OdDbPolygonMesh&, std::vector<OdDbPolygonMeshVertex*>&) {}
void meshMClosed(OdDbPolygonMesh& m, std::vector<OdDbPolygonMeshVertex*>&) { m.makeMClosed(); }
void meshNClosed(OdDbPolygonMesh& m, std::vector<OdDbPolygonMeshVertex*>&) { m.makeNClosed(); }
// The size is changed without touching the vertex list: the mesh then says 3 by 3 but still holds
// its six vertices. The same goes for meshNSize, so these rows test the recorded sizes and not the
// vertices.
void meshMSize(OdDbPolygonMesh& m, std::vector<OdDbPolygonMeshVertex*>&) { m.setMSize(3); }
void meshNSize(OdDbPolygonMesh& m, std::vector<OdDbPolygonMeshVertex*>&) { m.setNSize(2); }
void meshMDensity(OdDbPolygonMesh& m, std::vector<OdDbPolygonMeshVertex*>&) { m.setMSurfaceDensity(8); }
void meshNDensity(OdDbPolygonMesh& m, std::vector<OdDbPolygonMeshVertex*>&) { m.setNSurfaceDensity(8); }
void meshType(OdDbPolygonMesh& m, std::vector<OdDbPolygonMeshVertex*>&) { m.setPolyMeshType(OdDb::kBezierSurfaceMesh); }
// Vertex 4 stands at (1, 1, 0) in the base mesh, so this raises it by 0.5 and leaves x and y
// alone.
void meshVertex(OdDbPolygonMesh&, std::vector<OdDbPolygonMeshVertex*>& v) { v[4]->setPosition(OdGePoint3d(1, 1, 0.5)); }
void meshVertexType(OdDbPolygonMesh&, std::vector<OdDbPolygonMeshVertex*>& v) {
  v[4]->setVertexType(OdDb::k3dFitVertex);
}
// Vertices beyond the shorter list are not compared.
void meshExtraVertex(OdDbPolygonMesh&, std::vector<OdDbPolygonMeshVertex*>& v) {
  // Gives seven vertices against six, with M and N still 2 and 3. The first six agree, and the row
  // expects the meshes to be equal.
  v.push_back(new OdDbPolygonMeshVertex(OdGePoint3d(9, 9, 9)));
}
// A row holds a plain function pointer, which cannot carry a captured change. Taking the change as
// a template argument yields a separate function of the right type for each one.
template <ChangePolygonMesh change>
OdDbEntityPtr polygonMeshMaker(OdDbDatabase*, bool changed) {
  return polygonMesh(changed, change);
}

// ---- multilines: three vertices in a style of two lines ----

struct MlineChange {
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  bool closed = false;
  Mline::MlineJustification justification = Mline::kTop;
  double scale = 1.0;
  bool suppressStart = false;
  bool suppressEnd = false;
  OdGePoint3d lastVertex = OdGePoint3d(4, 3, 0);
  bool extraVertex = false;
  OdString styleDescription;
  double styleOffset = 0.5;
};

// Creates the style in the drawing's own dictionary and then a multiline that uses it. Both sides
// name the style "Walls", so a style that differs has the same name in both drawings.
OdDbEntityPtr mline(OdDbDatabase* d, const MlineChange& change) {
  OdDbDictionaryPtr styles = d->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->setName(L"Walls");
  style->setDescription(change.styleDescription);
  style->addElement(change.styleOffset, OdCmColor::fromIndex(1), d->getLinetypeByLayerId());
  style->addElement(-0.5, OdCmColor::fromIndex(3), d->getLinetypeByLayerId());
  // The multiline refers to its style by id, and the style gets one by being put into the
  // dictionary. This has to come before setStyle.
  const OdDbObjectId styleId = styles->setAt(L"Walls", style);
  OdDbMlinePtr made = OdDbMline::createObject();
  // The style, normal, justification and scale are set before the first vertex is appended.
  made->setStyle(styleId);
  made->setNormal(change.normal);
  made->setClosedMline(change.closed);
  made->setJustification(change.justification);
  made->setScale(change.scale);
  made->setSupressStartCaps(change.suppressStart);
  made->setSupressEndCaps(change.suppressEnd);
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), change.lastVertex})
    made->appendSeg(p);
  if (change.extraVertex)
    made->appendSeg(OdGePoint3d(0, 3, 0));
  return made;
}
OdDbEntityPtr mlineSame(OdDbDatabase* d, bool) { return mline(d, {}); }
// Defines a maker that sets one field when the changed side is asked for. Commas in VALUE are
// allowed only inside parentheses, as in OdGePoint3d(4, 3.001, 0); a braced list would be split
// into several macro arguments.
#define MLINE_MAKER(NAME, FIELD, VALUE)            \
  OdDbEntityPtr NAME(OdDbDatabase* d, bool changed) { \
    MlineChange change;                             \
    if (changed)                                    \
      change.FIELD = VALUE;                         \
    return mline(d, change);                        \
  }
// The normal counts as an axis without a sign: (0, 1, 1) leans 45 degrees away from the Z axis and
// is a change, while the flipped Z axis is expected to be equal. Scale 1.001 is a change and 1 +
// 1e-12 is not. The last two makers leave the multiline's own values alone and alter its style, so
// the comparison has to follow the style to see them.
MLINE_MAKER(mlineNormal, normal, OdGeVector3d(0, 1, 1))
MLINE_MAKER(mlineNormalFlipped, normal, -OdGeVector3d::kZAxis)
MLINE_MAKER(mlineClosed, closed, true)
MLINE_MAKER(mlineJustification, justification, Mline::kBottom)
MLINE_MAKER(mlineScale, scale, 1.001)
MLINE_MAKER(mlineScaleNoise, scale, 1.0 + 1e-12)
MLINE_MAKER(mlineSuppressStart, suppressStart, true)
MLINE_MAKER(mlineSuppressEnd, suppressEnd, true)
MLINE_MAKER(mlineVertex, lastVertex, OdGePoint3d(4, 3.001, 0))
MLINE_MAKER(mlineVertexCount, extraVertex, true)
MLINE_MAKER(mlineStyle, styleDescription, OdString(L"outer walls"))
MLINE_MAKER(mlineStyleLines, styleOffset, 0.75)
#undef MLINE_MAKER

// ---- raster images: 640 by 360 pixels of "photo.png" ----

struct ImageChange {
  OdGePoint3d origin = OdGePoint3d(40, 0, 0);
  // The vectors of 6.4 and 3.6 units have the proportions of 640 by 360 pixels, at 0.01 units a
  // pixel.
  OdGeVector3d u = OdGeVector3d(6.4, 0, 0);
  OdGeVector3d v = OdGeVector3d(0, 3.6, 0);
  OdInt8 brightness = 50;
  OdInt8 contrast = 50;
  OdInt8 fade = 0;
  OdInt16 displayOff = 0;  // a display option turned off
  OdInt16 displayOn = 0;   // one turned on
  bool clipped = false;
  OdDbRasterImage::ClipBoundaryType clipType = OdDbRasterImage::kRect;
  OdGePoint2d clipCorner = OdGePoint2d(100, 80);
  OdString fileName = L"photo.png";
  // Size stored in the definition alone; the image entity is given 640 by 360 whatever stands
  // here.
  OdGeVector2d pixels = OdGeVector2d(640, 360);
  // When false the definition is still created and stored but the image does not refer to it, so
  // both drawings hold the same objects.
  bool defined = true;
};

// Stores a definition in the drawing's image dictionary and makes an image that refers to it. The
// EXPECT checks in here record a failure but let the maker go on and return its entity.
OdDbEntityPtr image(OdDbDatabase* d, const ImageChange& change) {
  OdDbDictionaryPtr named = d->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbDictionaryPtr images = OdDbDictionary::createObject();
  // The new dictionary joins the drawing before the definition is put into it, so that setAt below
  // can give the definition an id in this drawing.
  named->setAt(L"ACAD_IMAGE_DICT", images);
  OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
  definition->setSourceFileName(change.fileName);
  definition->setSize(change.pixels);
  const OdDbObjectId definitionId = images->setAt(L"photo", definition);
  OdDbRasterImagePtr made = OdDbRasterImage::createObject();
  if (change.defined)
    made->setImageDefId(definitionId);
  made->setImageSize(OdGeVector2d(640, 360));
  EXPECT_EQ(made->setOrientation(change.origin, change.u, change.v), eOk);
  made->setBrightness(change.brightness);
  made->setContrast(change.contrast);
  made->setFade(change.fade);
  // Zero leaves the display options as a new image has them. Turning off and turning on have
  // separate fields because the rows need both: showing is switched off, while clipping and
  // transparency are switched on.
  if (change.displayOff)
    made->setDisplayOpt(static_cast<OdDbRasterImage::ImageDisplayOpt>(change.displayOff), false);
  if (change.displayOn)
    made->setDisplayOpt(static_cast<OdDbRasterImage::ImageDisplayOpt>(change.displayOn), true);
  made->setClipped(change.clipped);
  // A rectangle is given by two opposite corners, a polygon by its vertices. With the default
  // corner that is (0, 0) to (100, 80), or the triangle (0, 0), (100, 0), (100, 80). The boundary
  // is set whether or not the image is clipped, so a moved corner is tested on an image with
  // clipped left false.
  if (change.clipType == OdDbRasterImage::kRect)
    EXPECT_EQ(made->setClipBoundary(change.clipType, {OdGePoint2d(0, 0), change.clipCorner}), eOk);
  else
    EXPECT_EQ(made->setClipBoundary(change.clipType, {OdGePoint2d(0, 0), OdGePoint2d(100, 0), change.clipCorner}),
              eOk);
  return made;
}
OdDbEntityPtr imageSame(OdDbDatabase* d, bool) { return image(d, {}); }
#define IMAGE_MAKER(NAME, FIELD, VALUE)             \
  OdDbEntityPtr NAME(OdDbDatabase* d, bool changed) { \
    ImageChange change;                             \
    if (changed)                                    \
      change.FIELD = VALUE;                         \
    return image(d, change);                        \
  }
// Changing u to (6.4, 0, 1) turns its direction and is a change; (12.8, 0, 0) doubles its length
// in the same direction and is not. A file name that differs only in case counts as a change.
// imageFilePixels alters just the definition's size, which is not compared.
IMAGE_MAKER(imageBrightness, brightness, 60)
IMAGE_MAKER(imageContrast, contrast, 40)
IMAGE_MAKER(imageFade, fade, 10)
IMAGE_MAKER(imageOrigin, origin, OdGePoint3d(40, 0.5, 0))
IMAGE_MAKER(imageTilted, u, OdGeVector3d(6.4, 0, 1))
IMAGE_MAKER(imageWider, u, OdGeVector3d(12.8, 0, 0))
IMAGE_MAKER(imageShow, displayOff, OdDbRasterImage::kShow)
IMAGE_MAKER(imageShowUnaligned, displayOff, OdDbRasterImage::kShowUnAligned)
IMAGE_MAKER(imageClipOption, displayOn, OdDbRasterImage::kClip)
IMAGE_MAKER(imageTransparent, displayOn, OdDbRasterImage::kTransparent)
IMAGE_MAKER(imageClipped, clipped, true)
IMAGE_MAKER(imageClipType, clipType, OdDbRasterImage::kPoly)
IMAGE_MAKER(imageClipVertex, clipCorner, OdGePoint2d(100, 81))
IMAGE_MAKER(imageFile, fileName, OdString(L"photo2.png"))
IMAGE_MAKER(imageFileCase, fileName, OdString(L"PHOTO.png"))
IMAGE_MAKER(imageFilePixels, pixels, OdGeVector2d(1280, 720))
IMAGE_MAKER(imageUndefined, defined, false)
OdDbEntityPtr imageUndefinedBoth(OdDbDatabase* d, bool) {
  // Both sides lack a definition here, which has to count as equal; imageUndefined covers the case
  // where just the new side lacks one.
  ImageChange change;
  change.defined = false;
  return image(d, change);
}
#undef IMAGE_MAKER

// ---- lights: a spot light ----

typedef void (*ChangeLight)(OdDbLight& light);

// Sets up a spot light and applies the change last, so that it overrides the base value. A change
// that sets the same property again therefore needs no special case.
OdDbEntityPtr light(bool changed, ChangeLight change) {
  OdDbLightPtr made = OdDbLight::createObject();
  made->setName(L"Spot1");
  made->setLightType(OdDbLight::kSpotLight);
  made->setIntensity(1.5);
  made->setPosition(OdGePoint3d(1, 2, 3));
  made->setTargetLocation(OdGePoint3d(1, 2, 0));
  // Hotspot and falloff share one setter, as do the two attenuation limits. The changes below
  // repeat the base value of the partner, so that just one of the two differs: 0.5 with 0.8, or
  // 0.45 with 0.75.
  EXPECT_EQ(made->setHotspotAndFalloff(0.5, 0.75), eOk);
  made->setAttenuationLimits(1, 20);
  if (changed)
    change(*made);
  return made;
}
template <ChangeLight change>
OdDbEntityPtr lightMaker(OdDbDatabase*, bool changed) {
  return light(changed, change);
}
void lightNothing(OdDbLight&) {}
void lightGlyph(OdDbLight& l) { l.setGlyphDisplay(OdDbLight::kGlyphDisplayOn); }
void lightOff(OdDbLight& l) { l.setOn(false); }
void lightPlottable(OdDbLight& l) { l.setPlottable(true); }
void lightAttenuation(OdDbLight& l) { l.setAttenuationType(OdDbLight::kInverseLinear); }
void lightLimitsUsed(OdDbLight& l) { l.setUseAttenuationLimits(true); }
// The base light does not have its limits switched on, as the row for lightLimitsUsed shows by
// expecting a change. The limit values are therefore compared even where they are not in use.
void lightStartLimit(OdDbLight& l) { l.setAttenuationLimits(1.5, 20); }
void lightEndLimit(OdDbLight& l) { l.setAttenuationLimits(1, 25); }
void lightColour(OdDbLight& l) { l.setLightColor(OdCmColor::fromRGB(255, 200, 100)); }
void lightType(OdDbLight& l) { l.setLightType(OdDbLight::kPointLight); }
void lightFalloff(OdDbLight& l) { l.setHotspotAndFalloff(0.5, 0.8); }
void lightHotspot(OdDbLight& l) { l.setHotspotAndFalloff(0.45, 0.75); }
void lightIntensity(OdDbLight& l) { l.setIntensity(1.6); }
void lightIntensityNoise(OdDbLight& l) { l.setIntensity(1.5 + 1e-12); }
void lightPosition(OdDbLight& l) { l.setPosition(OdGePoint3d(1, 2, 4)); }
void lightTarget(OdDbLight& l) { l.setTargetLocation(OdGePoint3d(1, 2.5, 0)); }
// Differs from "Spot1" in case alone, and the row expects a change.
void lightName(OdDbLight& l) { l.setName(L"spot1"); }
void lightShadowsOff(OdDbLight& l) { l.setShadowsOn(false); }
void lightShadowType(OdDbLight& l) { l.setShadowType(OdDbLight::kShadowMaps); }
// The shadow type is left as it is, and it is not shadow maps, since lightShadowType expects a
// change from setting that. Map size and softness are thus compared whatever the type.
void lightShadowMapSize(OdDbLight& l) { l.setShadowMapSize(512); }
void lightShadowSoftness(OdDbLight& l) { l.setShadowMapSoftness(3); }
void lightCandela(OdDbLight& l) { l.setPhysicalIntensity(1200); }
void lightFlux(OdDbLight& l) { l.setPhysicalIntensityMethod(OdDbLight::kFlux); }
void lightKelvin(OdDbLight& l) { l.setLampColorTemp(5000); }
// The one light change that sets two properties: the lamp colour type is switched to presets along
// with the preset itself. This row does not show which of the two was noticed.
void lightPreset(OdDbLight& l) {
  l.setLampColorType(OdDbLight::kPreset);
  l.setLampColorPreset(static_cast<OdDbLight::LampColorPreset>(5));
}
// The light stays a spot light; the web file name is compared all the same.
void lightWebFile(OdDbLight& l) { l.setWebFile(L"lamp.ies"); }

// ---- shapes ----

typedef void (*ChangeShape)(OdDbShape& shape);

// Follows the pattern of light(): base values first, then the one change on top.
OdDbEntityPtr shape(bool changed, ChangeShape change) {
  OdDbShapePtr made = OdDbShape::createObject();
  made->setName(L"BOX");
  made->setPosition(OdGePoint3d(7, 8, 0));
  made->setSize(2);
  if (changed)
    change(*made);
  return made;
}
template <ChangeShape change>
OdDbEntityPtr shapeMaker(OdDbDatabase*, bool changed) {
  return shape(changed, change);
}
void shapeNothing(OdDbShape&) {}
void shapeName(OdDbShape& s) { s.setName(L"CIRCLE"); }
// As with multilines, a tilted normal is a change and a flipped one is not: (1, 0, 1) leans 45
// degrees away from the Z axis, and the negative Z axis lies along the same line.
void shapeNormal(OdDbShape& s) { s.setNormal(OdGeVector3d(1, 0, 1)); }
void shapeNormalFlipped(OdDbShape& s) { s.setNormal(-OdGeVector3d::kZAxis); }
void shapeOblique(OdDbShape& s) { s.setOblique(0.1); }
void shapePosition(OdDbShape& s) { s.setPosition(OdGePoint3d(7, 8.001, 0)); }
void shapeRotation(OdDbShape& s) { s.setRotation(0.1); }
// Size 2 against 2.001 is a change; the next function's 1e-12 lies within the tolerance.
void shapeSize(OdDbShape& s) { s.setSize(2.001); }
void shapeSizeNoise(OdDbShape& s) { s.setSize(2 + 1e-12); }
void shapeThickness(OdDbShape& s) { s.setThickness(0.5); }
void shapeWidth(OdDbShape& s) { s.setWidthFactor(1.25); }

INSTANTIATE_TEST_SUITE_P(
    PolyFaceMeshes, EntityKindCompareTest,
    ::testing::Values(EntityKindCase{"Equal", polyFaceSame, true}, EntityKindCase{"Vertex", polyFaceVertex, false},
                      EntityKindCase{"VertexWithinTolerance", polyFaceVertexNoise, true},
                      EntityKindCase{"NumberOfVertices", polyFaceVertices, false},
                      EntityKindCase{"NumberOfFaces", polyFaceFaces, false},
                      EntityKindCase{"FaceCorner", polyFaceCorner, false}),
    entityKindCaseName);

// The last row expects equality where the polyface row NumberOfVertices expects a change: polygon
// meshes are compared vertex by vertex up to the shorter list, and their sizes separately through
// MSize and NSize.
INSTANTIATE_TEST_SUITE_P(
    PolygonMeshes, EntityKindCompareTest,
    ::testing::Values(EntityKindCase{"Equal", polygonMeshMaker<meshNothing>, true},
                      EntityKindCase{"MClosed", polygonMeshMaker<meshMClosed>, false},
                      EntityKindCase{"NClosed", polygonMeshMaker<meshNClosed>, false},
                      EntityKindCase{"MSize", polygonMeshMaker<meshMSize>, false},
                      EntityKindCase{"NSize", polygonMeshMaker<meshNSize>, false},
                      EntityKindCase{"MSurfaceDensity", polygonMeshMaker<meshMDensity>, false},
                      EntityKindCase{"NSurfaceDensity", polygonMeshMaker<meshNDensity>, false},
                      EntityKindCase{"MeshType", polygonMeshMaker<meshType>, false},
                      EntityKindCase{"Vertex", polygonMeshMaker<meshVertex>, false},
                      EntityKindCase{"VertexType", polygonMeshMaker<meshVertexType>, false},
                      EntityKindCase{"VertexBeyondTheShorterList", polygonMeshMaker<meshExtraVertex>, true}),
    entityKindCaseName);

INSTANTIATE_TEST_SUITE_P(
    Multilines, EntityKindCompareTest,
    ::testing::Values(EntityKindCase{"Equal", mlineSame, true}, EntityKindCase{"Normal", mlineNormal, false},
                      EntityKindCase{"NormalFlipped", mlineNormalFlipped, true},
                      EntityKindCase{"Closed", mlineClosed, false},
                      EntityKindCase{"Justification", mlineJustification, false},
                      EntityKindCase{"Scale", mlineScale, false},
                      EntityKindCase{"ScaleWithinTolerance", mlineScaleNoise, true},
                      EntityKindCase{"SuppressStartCaps", mlineSuppressStart, false},
                      EntityKindCase{"SuppressEndCaps", mlineSuppressEnd, false},
                      EntityKindCase{"Vertex", mlineVertex, false},
                      EntityKindCase{"NumberOfVertices", mlineVertexCount, false},
                      EntityKindCase{"Style", mlineStyle, false},
                      EntityKindCase{"StyleLines", mlineStyleLines, false}),
    entityKindCaseName);

// Besides the plain equal pair, three rows expect equality: a wider image in the same direction, a
// definition with other pixel sizes, and definitions missing on both sides.
INSTANTIATE_TEST_SUITE_P(
    RasterImages, EntityKindCompareTest,
    ::testing::Values(EntityKindCase{"Equal", imageSame, true}, EntityKindCase{"Brightness", imageBrightness, false},
                      EntityKindCase{"Contrast", imageContrast, false}, EntityKindCase{"Fade", imageFade, false},
                      EntityKindCase{"Origin", imageOrigin, false}, EntityKindCase{"Tilted", imageTilted, false},
                      EntityKindCase{"WiderSameDirection", imageWider, true},
                      EntityKindCase{"Show", imageShow, false},
                      EntityKindCase{"ShowUnaligned", imageShowUnaligned, false},
                      EntityKindCase{"ClipOption", imageClipOption, false},
                      EntityKindCase{"Transparent", imageTransparent, false},
                      EntityKindCase{"Clipped", imageClipped, false},
                      EntityKindCase{"ClipBoundaryType", imageClipType, false},
                      EntityKindCase{"ClipBoundaryVertex", imageClipVertex, false},
                      EntityKindCase{"DefinitionFile", imageFile, false},
                      EntityKindCase{"DefinitionFileCase", imageFileCase, false},
                      EntityKindCase{"DefinitionPixelsNotCompared", imageFilePixels, true},
                      EntityKindCase{"DefinitionUnsetOnOneSide", imageUndefined, false},
                      EntityKindCase{"DefinitionUnsetOnBoth", imageUndefinedBoth, true}),
    entityKindCaseName);

// Apart from the untouched light, only the intensity within tolerance is expected to be equal.
INSTANTIATE_TEST_SUITE_P(
    Lights, EntityKindCompareTest,
    ::testing::Values(EntityKindCase{"Equal", lightMaker<lightNothing>, true},
                      EntityKindCase{"GlyphDisplay", lightMaker<lightGlyph>, false},
                      EntityKindCase{"On", lightMaker<lightOff>, false},
                      EntityKindCase{"Plottable", lightMaker<lightPlottable>, false},
                      EntityKindCase{"AttenuationType", lightMaker<lightAttenuation>, false},
                      EntityKindCase{"AttenuationLimitsUsed", lightMaker<lightLimitsUsed>, false},
                      EntityKindCase{"AttenuationStart", lightMaker<lightStartLimit>, false},
                      EntityKindCase{"AttenuationEnd", lightMaker<lightEndLimit>, false},
                      EntityKindCase{"Colour", lightMaker<lightColour>, false},
                      EntityKindCase{"Type", lightMaker<lightType>, false},
                      EntityKindCase{"Falloff", lightMaker<lightFalloff>, false},
                      EntityKindCase{"Hotspot", lightMaker<lightHotspot>, false},
                      EntityKindCase{"Intensity", lightMaker<lightIntensity>, false},
                      EntityKindCase{"IntensityWithinTolerance", lightMaker<lightIntensityNoise>, true},
                      EntityKindCase{"Position", lightMaker<lightPosition>, false},
                      EntityKindCase{"Target", lightMaker<lightTarget>, false},
                      EntityKindCase{"NameCase", lightMaker<lightName>, false},
                      EntityKindCase{"ShadowsOn", lightMaker<lightShadowsOff>, false},
                      EntityKindCase{"ShadowType", lightMaker<lightShadowType>, false},
                      EntityKindCase{"ShadowMapSize", lightMaker<lightShadowMapSize>, false},
                      EntityKindCase{"ShadowMapSoftness", lightMaker<lightShadowSoftness>, false},
                      EntityKindCase{"Candela", lightMaker<lightCandela>, false},
                      EntityKindCase{"IntensityMethod", lightMaker<lightFlux>, false},
                      EntityKindCase{"LampKelvin", lightMaker<lightKelvin>, false},
                      EntityKindCase{"LampPreset", lightMaker<lightPreset>, false},
                      EntityKindCase{"WebFile", lightMaker<lightWebFile>, false}),
    entityKindCaseName);

INSTANTIATE_TEST_SUITE_P(
    Shapes, EntityKindCompareTest,
    ::testing::Values(EntityKindCase{"Equal", shapeMaker<shapeNothing>, true},
                      EntityKindCase{"Name", shapeMaker<shapeName>, false},
                      EntityKindCase{"Normal", shapeMaker<shapeNormal>, false},
                      EntityKindCase{"NormalFlipped", shapeMaker<shapeNormalFlipped>, true},
                      EntityKindCase{"Oblique", shapeMaker<shapeOblique>, false},
                      EntityKindCase{"Position", shapeMaker<shapePosition>, false},
                      EntityKindCase{"Rotation", shapeMaker<shapeRotation>, false},
                      EntityKindCase{"Size", shapeMaker<shapeSize>, false},
                      EntityKindCase{"SizeWithinTolerance", shapeMaker<shapeSizeNoise>, true},
                      EntityKindCase{"Thickness", shapeMaker<shapeThickness>, false},
                      EntityKindCase{"WidthFactor", shapeMaker<shapeWidth>, false}),
    entityKindCaseName);

// With option 92 the geometric kinds are compared by their recorded bytes:
// an image twice as wide in the same direction differs there.
TEST_F(EntityKindPairTest, OptionRecordedGeometryComparesAnImagesRecordedBytes) {
  // The same pair is expected to be equal in the row WiderSameDirection, so the verdict here comes
  // from the option alone.
  openKindPair(imageWider);
  DwgCompareOptions options = allOptions();
  options.recordedGeometry = 1;
  ASSERT_EQ(run(options), 1);
  EXPECT_EQ(counter(0, kModified), 1);
}

// An image definition that cannot be opened makes the pair differ, and
// the other definition is closed again.
TEST_F(EntityKindPairTest, AnImageWhoseDefinitionCannotBeOpenedDiffers) {
  // The drawings are equal until the definition is erased below, so the erased definition is the
  // sole reason for a difference.
  openKindPair(imageSame);
  {
    // The erase is done in the loaded old drawing. The inner scope releases both pointers before
    // the run, so that the comparison does not meet objects this test still holds open.
    OdDbRasterImagePtr old = idIn(compare->GetDatabaseA(), handle).safeOpenObject();
    OdDbObjectPtr definition = old->imageDefId().safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(definition->erase(), eOk);
  }
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kModified), 1);
  EXPECT_EQ(compare->GetDatabaseC()->numOpenObjects(), 0);
}

// A multiline is no geometric kind: option 92 leaves its comparison as it is
// (its recording names the style only by handle, the same in both).
TEST_F(EntityKindPairTest, OptionRecordedGeometryLeavesMultilinesAlone) {
  // These multilines differ only in a line offset of their style. Compared by their recorded bytes
  // they would come out equal, so a modified result shows that the style was still followed.
  openKindPair(mlineStyleLines);
  DwgCompareOptions options = allOptions();
  options.recordedGeometry = 1;
  ASSERT_EQ(run(options), 1);
  EXPECT_EQ(counter(0, kModified), 1);
}

// ezdxf's reading of a saved drawing: "TYPE colour" per model-space entity.
std::string ezdxfColours(const std::string& file) {
  const std::string listing = file + ".colours";
  // The script stands in double quotes for the shell and so uses none itself; the paths stand in
  // single quotes and must not contain one. The line break before "for" is needed because Python
  // takes no loop after a semicolon. Error output goes into the listing too, so that a failure can
  // show it.
  const std::string command = ztesting::python3() + " -c \"import ezdxf, sys\n"
                              "for e in ezdxf.readfile(sys.argv[1]).modelspace(): print(e.dxftype(), e.dxf.color)\" '" +
                              file + "' >'" + listing + "' 2>&1";
  // std::system returns a wait status and not the exit code, hence the macros below.
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(listing);
  return zarnReadFile(listing);
}

// Each kind modified is marked yellow in the new drawing and magenta in the
// old, in memory and in the saved files; the meshes' vertices are theirs.
class EntityKindMarkingTest : public EntityKindPairTest, public ::testing::WithParamInterface<EntityKindCase> {};

TEST_P(EntityKindMarkingTest, AModifiedEntityIsColouredInBothDrawingsAndFiles) {
  openKindPair(GetParam().make);
  ASSERT_EQ(run(), 1);
  // The colours are checked only once the pair is known to be modified, so a wrong verdict is not
  // reported as a wrong colour.
  ASSERT_EQ(counter(0, kModified), 1);
  EXPECT_EQ(OdDbEntityPtr(idIn(compare->GetDatabaseC(), handle).safeOpenObject())->colorIndex(), 2) << "yellow";
  EXPECT_EQ(OdDbEntityPtr(idIn(compare->GetDatabaseA(), handle).safeOpenObject())->colorIndex(), 6) << "magenta";
  const OdDbObjectId changed = idIn(compare->GetDatabaseC(), handle);
  // The expected type name is taken from the entity's class, so a new row needs no name of its own
  // for the file check.
  const std::string type = zarnToUtf8(OdDbEntityPtr(changed.safeOpenObject())->isA()->dxfName().c_str());
  // The whole listing is compared, for example "LIGHT 2" and a line break. That also shows that
  // model space holds this one entity and that a mesh's vertices are not listed as entities of
  // their own.
  EXPECT_EQ(ezdxfColours(path("new.dxf")), type + " 2\n");
  EXPECT_EQ(ezdxfColours(path("old.dxf")), type + " 6\n");
}

// The makers listed here have to yield a modified pair, as the test asserts it. The third value of
// a row is not read by this test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EntityKindMarkingTest,
    ::testing::Values(EntityKindCase{"PolyFaceMesh", polyFaceVertex, false},
                      EntityKindCase{"PolygonMesh", polygonMeshMaker<meshVertex>, false},
                      EntityKindCase{"Multiline", mlineScale, false}, EntityKindCase{"RasterImage", imageFade, false},
                      EntityKindCase{"Light", lightMaker<lightIntensity>, false},
                      EntityKindCase{"Shape", shapeMaker<shapeSize>, false}),
    entityKindCaseName);

// Two drawings ezdxf made, one of them with a value of each kind changed.
class EzdxfKindsPairTest : public DrawingPairTest {
 protected:
  // This function hides the base class's function of the same name, so the call has to be
  // qualified. It fixes the writer script and leaves just the variant of the new drawing to the
  // test.
  void openEzdxfPair(const char* newVariant) { DrawingPairTest::openEzdxfPair(ZARN_DXF_KINDS_WRITER, newVariant); }
};

TEST_F(EzdxfKindsPairTest, TheSameDrawingIsUnchangedThroughout) {
  openEzdxfPair("plain");
  ASSERT_EQ(run(), 1);
  // One for each of the six entities in the drawing; the test below lists their types.
  EXPECT_EQ(counter(0, kUnchanged), 6);
  EXPECT_EQ(counter(0, kModified), 0);
}

TEST_F(EzdxfKindsPairTest, EachKindWithAChangedValueIsModified) {
  openEzdxfPair("changed");
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kModified), 6);
  EXPECT_EQ(counter(0, kUnchanged), 0);
  // The listing follows the order in model space. POLYLINE appears twice because DXF stores
  // polyface meshes and polygon meshes both under that type.
  EXPECT_EQ(ezdxfColours(path("new.dxf")), "POLYLINE 2\nPOLYLINE 2\nMLINE 2\nIMAGE 2\nLIGHT 2\nSHAPE 2\n");
}

}  // namespace
