/*
 * Copies an open drawing material into a MaterialRecord that stands on its own, so the drawing
 * object can be closed at once. GetMaterial shows the whole path: OpenMaterialForRead checks and
 * opens the object, BuildMaterialRecord reads its properties, the object is closed and the record
 * goes to the caller. Texture maps pass through CopyMaterialMap and colours through windowsColor.
 */
#include "preview/MaterialRecord.h"

#include <drawing/DbMaterial.h>
#include <drawing/OdAlloc.h>
#include <drawing/OdError.h>

namespace {

// The entity-colour word keeps red high; Windows colour values keep it low.
uint32_t windowsColor(const OdGiMaterialColor& color) {
  // Red 255, green 128 and blue 0 give 0x000080FF.
  const OdCmEntityColor& value = color.color();
  return uint32_t(value.red()) | (uint32_t(value.green()) << 8) | (uint32_t(value.blue()) << 16);
}

}  // namespace

// Failure must be thrown: a null block returned from here would be handed to the constructor.
// operator delete frees with odrxFree to match odrxAlloc.
void* MaterialRecord::operator new(size_t size) {
  void* block = odrxAlloc(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void MaterialRecord::operator delete(void* block) { odrxFree(block); }

void CopyMaterialMap(const OdGiMaterialMap& map, MaterialMapRecord& out) {
  out.blendFactor = float(map.blendFactor());
  out.unitFactor = 1.0f;
  out.source = uint8_t(map.source());
  out.fileName = map.sourceFileName().c_str();
  out.projection = uint8_t(map.mapper().projection());
  out.uTiling = uint8_t(map.mapper().uTiling());
  out.autoTransform = uint8_t(map.mapper().autoTransform());
  const OdGeMatrix3d& transform = map.mapper().transform();
  // Element (row, column) lands at row * 4 + column, so (0, 3) goes to transform[3].
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) out.transform[row * 4 + column] = float(transform(row, column));
}

MaterialRecord* BuildMaterialRecord(const OdDbMaterial* material) {
  MaterialRecord* record = new MaterialRecord;
  record->name = material->name().c_str();
  record->oldId = int32_t(material->objectId().asOldId());
  record->description = material->description().c_str();
  record->flags = 0;
  if (material->illuminationModel() == OdDbMaterial::kMetalShader) record->flags |= 1;
  if (material->mode() == OdDbMaterial::kAdvanced) record->flags |= 2;

  // Both are refilled by the getters below, so each result must be copied to the record before the
  // next getter runs.
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  material->ambient(color);
  record->ambientMethod = uint8_t(color.method());
  record->ambientFactor = float(color.factor());
  record->ambientColor = windowsColor(color);
  record->channelFlags = uint8_t(material->channelFlags() & 0xFF);

  material->diffuse(color, map);
  record->diffuseMethod = uint8_t(color.method());
  record->diffuseColor = windowsColor(color);
  CopyMaterialMap(map, record->diffuseMap);

  // specular() hands back the gloss too, but the record has no field for it.
  double gloss = 0.0;
  material->specular(color, map, gloss);
  record->specularMethod = uint8_t(color.method());
  record->specularColor = windowsColor(color);
  CopyMaterialMap(map, record->specularMap);

  record->reflectivity = float(material->reflectivity());
  material->reflection(map);
  CopyMaterialMap(map, record->reflectionMap);
  record->translucence = float(material->translucence());
  double value = 0.0;
  material->opacity(value, map);
  record->opacity = float(value);
  CopyMaterialMap(map, record->opacityMap);
  material->bump(map);
  CopyMaterialMap(map, record->bumpMap);
  material->refraction(value, map);
  record->refractionIndex = float(value);
  CopyMaterialMap(map, record->refractionMap);
  record->selfIllumination = float(material->selfIllumination());
  return record;
}

int OpenMaterialForRead(const OdDbObjectId& id, OdDbMaterial*& out) {
  out = nullptr;
  if (id.isNull()) return eNullObjectId;
  try {
    OdDbObject* object = nullptr;
    const OdResult opened = oddbOpenObject(object, id, OdDb::kForRead);
    if (opened != eOk) return opened;
    // The class is known only once the object is open, so a wrong one has to be closed here; the
    // caller closes only what it gets with 0.
    if (!object->isKindOf(OdDbMaterial::desc())) {
      object->close();
      return eNotThatKindOfClass;
    }
    out = static_cast<OdDbMaterial*>(object);
    return 0;
  } catch (const OdError& error) {
    return error.code();
  }
}

extern "C" MaterialRecord* GetMaterial(OdDbObjectId id) {
  OdDbMaterial* material = nullptr;
  if (OpenMaterialForRead(id, material) != 0) return nullptr;
  MaterialRecord* record = BuildMaterialRecord(material);
  material->close();
  return record;
}
