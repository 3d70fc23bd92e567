#pragma once
// The plain copy of one drawing material that the preview, the scene files
// and the host (through GetMaterial) use instead of the open object.
// Colours are Windows colour values 0x00BBGGRR; doubles become floats.
#include <mfc/CString.h>

#include <drawing/DbObjectId.h>

#include <cstdint>

class OdDbMaterial;
class OdGiMaterialMap;

struct MaterialMapRecord {
  float blendFactor;
  float unitFactor;       // 1.0 from a drawing material
  uint8_t source;         // 0 scene, 1 file, 2 procedural
  CStringW fileName;
  uint8_t projection;     // 0 inherit, 1 planar, 2 box, 3 cylinder, 4 sphere
  uint8_t uTiling;        // 0 inherit, 1 tile, 2 crop, 3 clamp
  uint8_t autoTransform;  // flags: 0 inherit, 1 none, 2 object, 4 model
  float transform[16];    // row by row
};

// Made and freed on the drawing library's heap: whoever receives a new
// record deletes it. Only the strings are set by construction.
struct MaterialRecord {
  int32_t oldId;
  CStringW name;
  CStringW description;
  uint8_t flags;         // bit 0 the metal shader, bit 1 the advanced mode
  uint8_t channelFlags;  // low byte; bit 0 the diffuse channel
  uint8_t ambientMethod;  // 0 inherit, 1 override
  float ambientFactor;
  uint32_t ambientColor;
  uint8_t diffuseMethod;
  uint32_t diffuseColor;
  uint8_t specularMethod;
  uint32_t specularColor;
  MaterialMapRecord diffuseMap;
  MaterialMapRecord specularMap;
  float reflectivity;
  MaterialMapRecord reflectionMap;
  float translucence;
  float opacity;
  MaterialMapRecord opacityMap;
  MaterialMapRecord bumpMap;
  float refractionIndex;
  MaterialMapRecord refractionMap;
  float selfIllumination;

  static void* operator new(size_t size);
  static void operator delete(void* block);
};

#pragma GCC visibility push(hidden)

// A new record of a material open for read; never null.
MaterialRecord* BuildMaterialRecord(const OdDbMaterial* material);
void CopyMaterialMap(const OdGiMaterialMap& map, MaterialMapRecord& out);
// 0 with the material open for read (close it); 16 for a null id, 46 for
// an object that is no material, else the open's own code.
int OpenMaterialForRead(const OdDbObjectId& id, OdDbMaterial*& out);

#pragma GCC visibility pop

// The material of the id as a new record the caller deletes; null when the
// id names no material that can be opened.
extern "C" __attribute__((visibility("default"))) MaterialRecord* GetMaterial(OdDbObjectId id);
