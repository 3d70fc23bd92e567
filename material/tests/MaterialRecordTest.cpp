// The plain record of a material and GetMaterial: every field from the
// material's setters, colours turned to 0x00BBGGRR, and the refusals.
#include "MaterialTestSupport.h"

#include "preview/MaterialRecord.h"

#include <drawing/DbLine.h>

namespace {

// Sets up materials in the fixture's drawing session, converts them with GetMaterial and compares
// the plain record with literal values. The helpers mapOf and colorOf build the inputs, and
// addMaterial and database() come from the base fixture. A record belongs to its caller, so the
// tests delete what they get. The last test goes one step lower, to OpenMaterialForRead, and pairs
// its error codes with the null that GetMaterial returns for the same ids.
class MaterialRecordTest : public MaterialSessionTest {};

// File and blend differ from map to map while the mapper settings stay the same, so a map copied
// into the wrong channel shows by its name or blend.
OdGiMaterialMap mapOf(const wchar_t* file, double blend) {
  OdGiMaterialMap map;
  map.setSource(OdGiMaterialMap::kProcedural);
  map.setSourceFileName(file);
  map.setBlendFactor(blend);
  map.mapper().setProjection(OdGiMapper::kSphere);
  map.mapper().setUTiling(OdGiMapper::kCrop);
  map.mapper().setAutoTransform(OdGiMapper::kModel);
  OdGeMatrix3d transform;
  // The matrix starts as identity, so this single element reveals the storage order: row by row it
  // lands at 2 * 4 + 3 = 11, column by column it would land at 14.
  transform(2, 3) = 7.0;
  map.mapper().setTransform(transform);
  return map;
}

OdGiMaterialColor colorOf(OdGiMaterialColor::Method method, OdUInt8 r, OdUInt8 g, OdUInt8 b, double factor) {
  OdGiMaterialColor color(OdCmEntityColor(r, g, b));
  color.setMethod(method);
  color.setFactor(factor);
  return color;
}

TEST_F(MaterialRecordTest, EveryFieldComesFromTheMaterial) {
  const OdDbObjectId id = addMaterial(L"Red");
  {
    // The pointer lives in its own scope because leaving it ends the write open, which must happen
    // before GetMaterial reads the material.
    OdDbMaterialPtr material = id.safeOpenObject(OdDb::kForWrite);
    material->setDescription(L"");
    material->setIlluminationModel(OdDbMaterial::kMetalShader);
    material->setMode(OdDbMaterial::kAdvanced);
    material->setChannelFlags(0x17F);
    material->setAmbient(colorOf(OdGiMaterialColor::kInherit, 1, 2, 3, 0.25));
    material->setDiffuse(colorOf(OdGiMaterialColor::kOverride, 255, 0, 0, 0.5), mapOf(L"d.png", 0.5));
    material->setSpecular(colorOf(OdGiMaterialColor::kOverride, 0, 0, 255, 1.0), mapOf(L"s.png", 0.25), 0.75);
    material->setReflectivity(0.125);
    material->setReflection(mapOf(L"r.png", 0.375));
    material->setTranslucence(0.0625);
    material->setOpacity(0.875, mapOf(L"o.png", 1.0));
    material->setBump(mapOf(L"b.png", 0.0));
    material->setRefraction(1.25, mapOf(L"f.png", 0.625));
    material->setSelfIllumination(3.5);
  }
  MaterialRecord* record = GetMaterial(id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->oldId, int32_t(id.asOldId()));
  EXPECT_EQ(record->name, CStringW(L"Red"));
  EXPECT_TRUE(record->description.IsEmpty());
  // Metal shader and advanced mode are both set above, and together they give 3.
  EXPECT_EQ(record->flags, 3);
  // 0x17F is 0x100 plus 0x7F; the record keeps the low seven bits and drops the one above them.
  EXPECT_EQ(record->channelFlags, 0x7F);
  EXPECT_EQ(record->ambientMethod, 0) << "inherit";
  EXPECT_FLOAT_EQ(record->ambientFactor, 0.25f);
  // Three different channel values prove the order: red 1 sits in the lowest byte, green 2 above
  // it and blue 3 above that. The colour is kept even though the method is inherit.
  EXPECT_EQ(record->ambientColor, 0x00030201u);
  EXPECT_EQ(record->diffuseMethod, 1);
  EXPECT_EQ(record->diffuseColor, 0x000000FFu) << "pure red";
  EXPECT_EQ(record->specularColor, 0x00FF0000u) << "pure blue";
  EXPECT_FLOAT_EQ(record->reflectivity, 0.125f);
  EXPECT_FLOAT_EQ(record->translucence, 0.0625f);
  EXPECT_FLOAT_EQ(record->opacity, 0.875f);
  EXPECT_FLOAT_EQ(record->refractionIndex, 1.25f);
  EXPECT_FLOAT_EQ(record->selfIllumination, 3.5f);
  const struct {
    const MaterialMapRecord& map;
    const wchar_t* file;
    float blend;
  } kMaps[] = {{record->diffuseMap, L"d.png", 0.5f},     {record->specularMap, L"s.png", 0.25f},
               {record->reflectionMap, L"r.png", 0.375f}, {record->opacityMap, L"o.png", 1.0f},
               {record->bumpMap, L"b.png", 0.0f},         {record->refractionMap, L"f.png", 0.625f}};
  // The six blend factors include both ends, 0.0 and 1.0, so a zero blend must arrive as zero and
  // not be taken for unset.
  for (const auto& m : kMaps) {
    EXPECT_EQ(m.map.fileName, CStringW(m.file));
    EXPECT_FLOAT_EQ(m.map.blendFactor, m.blend) << m.file;
    EXPECT_FLOAT_EQ(m.map.unitFactor, 1.0f);
    EXPECT_EQ(m.map.source, 2);
    EXPECT_EQ(m.map.projection, 4);
    EXPECT_EQ(m.map.uTiling, 2);
    EXPECT_EQ(m.map.autoTransform, 4);
    EXPECT_FLOAT_EQ(m.map.transform[11], 7.0f) << "row 2, column 3";
    // The last diagonal element of the identity, which shows that the copy reaches the sixteenth
    // value.
    EXPECT_FLOAT_EQ(m.map.transform[15], 1.0f);
  }
  delete record;
}

TEST_F(MaterialRecordTest, TwoCallsGiveIndependentRecords) {
  const OdDbObjectId id = addMaterial(L"Steel");
  // Counted after addMaterial, since the material's own blocks stay allocated when the test ends.
  const long allocatedBefore = odrxAllocCount();
  MaterialRecord* first = GetMaterial(id);
  MaterialRecord* second = GetMaterial(id);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Changing one record's strings must not reach the other; the later deletes also show that
  // neither frees what the other holds.
  first->name = L"Changed";
  first->diffuseMap.fileName = L"x.png";
  EXPECT_EQ(second->name, CStringW(L"Steel"));
  EXPECT_TRUE(second->diffuseMap.fileName.IsEmpty());
  delete first;
  delete second;
  EXPECT_EQ(odrxAllocCount(), allocatedBefore) << "both blocks back to the library's heap";
}

TEST_F(MaterialRecordTest, WhatIsNoMaterialGivesNoRecord) {
  const OdDbObjectId erased = addMaterial(L"Gone");
  {
    OdDbObjectPtr object = erased.safeOpenObject(OdDb::kForWrite);
    object->erase();
  }
  // Declared outside the scope below so that the id outlives the write-opened model space.
  OdDbObjectId line;
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    line = model->appendOdDbEntity(OdDbLine::createObject());
  }
  const struct {
    const char* what;
    OdDbObjectId id;
    int code;
  } kCases[] = {{"null id", OdDbObjectId(), 16}, {"a line", line, 46}, {"an erased material", erased, eWasErased}};
  for (const auto& c : kCases) {
    // A non-null marker that must not be dereferenced: starting from null, the check below could
    // not tell whether a failed open cleared the pointer.
    OdDbMaterial* material = reinterpret_cast<OdDbMaterial*>(1);
    EXPECT_EQ(OpenMaterialForRead(c.id, material), c.code) << c.what;
    EXPECT_EQ(material, nullptr) << c.what;
    EXPECT_EQ(GetMaterial(c.id), nullptr) << c.what;
  }
}

}  // namespace
