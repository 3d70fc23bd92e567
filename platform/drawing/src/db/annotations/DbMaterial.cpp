#include <drawing/DbFiler.h>
#include <drawing/DbMaterial.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbMaterial, OdDbObject, "MATERIAL")

namespace {

bool isFactor(double value) { return std::isfinite(value) && value >= 0.0 && value <= 1.0; }
bool isNonNegative(double value) { return std::isfinite(value) && value >= 0.0; }

bool isValidColor(const OdGiMaterialColor& color) {
  return (color.method() == OdGiMaterialColor::kInherit || color.method() == OdGiMaterialColor::kOverride) &&
         isFactor(color.factor());
}

bool isValidMap(const OdGiMaterialMap& map) {
  const OdGiMapper& mapper = map.mapper();
  return map.source() >= OdGiMaterialMap::kScene && map.source() <= OdGiMaterialMap::kProcedural &&
         isFactor(map.blendFactor()) && mapper.projection() >= OdGiMapper::kInheritProjection &&
         mapper.projection() <= OdGiMapper::kSphere && mapper.uTiling() >= OdGiMapper::kInheritTiling &&
         mapper.uTiling() <= OdGiMapper::kClamp && mapper.vTiling() >= OdGiMapper::kInheritTiling &&
         mapper.vTiling() <= OdGiMapper::kClamp && mapper.autoTransform() >= 0 && mapper.autoTransform() <= 7;
}

// One value the material files, under its DXF group code; the DWG filer
// takes the values in the same order.
struct Slot {
  enum Kind { kText, kShort, kLong, kReal };
  int groupCode;
  Kind kind;
  std::function<double()> get;
  std::function<void(double)> set;
  OdString* text = nullptr;
};

void addColorSlots(std::vector<Slot>& slots, OdGiMaterialColor& color, int methodCode, int factorCode,
                   int valueCode) {
  slots.push_back({methodCode, Slot::kShort, [&color] { return double(color.method()); },
                   [&color](double v) { color.setMethod(OdGiMaterialColor::Method(int(v) == 1 ? 1 : 0)); }});
  slots.push_back({factorCode, Slot::kReal, [&color] { return color.factor(); },
                   [&color](double v) { color.setFactor(v); }});
  slots.push_back({valueCode, Slot::kLong, [&color] { return double(OdInt32(color.color().color())); },
                   [&color](double v) {
                     OdCmEntityColor value;
                     value.setColor(OdUInt32(OdInt32(v)));
                     color.setColor(value);
                   }});
}

// A map's groups: blend factor, source, file name, projection, tiling,
// auto-transform, then its sixteen transform entries row by row.
void addMapSlots(std::vector<Slot>& slots, OdGiMaterialMap& map, const int (&codes)[7], OdString& fileName) {
  slots.push_back({codes[0], Slot::kReal, [&map] { return map.blendFactor(); },
                   [&map](double v) { map.setBlendFactor(v); }});
  slots.push_back({codes[1], Slot::kShort, [&map] { return double(map.source()); },
                   [&map](double v) { map.setSource(OdGiMaterialMap::Source(int(v))); }});
  slots.push_back({codes[2], Slot::kText, nullptr, nullptr, &fileName});
  slots.push_back({codes[3], Slot::kShort, [&map] { return double(map.mapper().projection()); },
                   [&map](double v) { map.mapper().setProjection(OdGiMapper::Projection(int(v))); }});
  // One tiling group serves both directions.
  slots.push_back({codes[4], Slot::kShort, [&map] { return double(map.mapper().uTiling()); },
                   [&map](double v) {
                     map.mapper().setUTiling(OdGiMapper::Tiling(int(v)));
                     map.mapper().setVTiling(OdGiMapper::Tiling(int(v)));
                   }});
  slots.push_back({codes[5], Slot::kShort, [&map] { return double(map.mapper().autoTransform()); },
                   [&map](double v) { map.mapper().setAutoTransform(OdGiMapper::AutoTransform(int(v))); }});
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      slots.push_back({codes[6], Slot::kReal, [&map, row, column] { return map.mapper().transform()(row, column); },
                       [&map, row, column](double v) {
                         OdGeMatrix3d transform = map.mapper().transform();
                         transform(row, column) = v;
                         map.mapper().setTransform(transform);
                       }});
}

// The maps' file names live in the maps; the slots edit copies that
// Filing::finish puts back.
struct Filing {
  std::vector<Slot> slots;
  OdString fileNames[6];
  OdDbMaterial::Properties& p;

  Filing(OdString& name, OdString& description, OdDbMaterial::Properties& properties) : p(properties) {
    OdGiMaterialMap* maps[6] = {&p.diffuseMap, &p.specularMap, &p.reflectionMap,
                                &p.opacityMap, &p.bumpMap,     &p.refractionMap};
    for (int i = 0; i < 6; ++i) fileNames[i] = maps[i]->sourceFileName();
    slots.push_back({1, Slot::kText, nullptr, nullptr, &name});
    slots.push_back({2, Slot::kText, nullptr, nullptr, &description});
    addColorSlots(slots, p.ambient, 70, 40, 90);
    addColorSlots(slots, p.diffuse, 71, 41, 91);
    addMapSlots(slots, p.diffuseMap, {42, 72, 3, 73, 74, 75, 43}, fileNames[0]);
    slots.push_back({44, Slot::kReal, [this] { return p.glossFactor; }, [this](double v) { p.glossFactor = v; }});
    addColorSlots(slots, p.specular, 73, 45, 92);
    addMapSlots(slots, p.specularMap, {46, 77, 4, 78, 79, 170, 47}, fileNames[1]);
    addMapSlots(slots, p.reflectionMap, {48, 171, 6, 172, 173, 174, 49}, fileNames[2]);
    slots.push_back({140, Slot::kReal, [this] { return p.opacity; }, [this](double v) { p.opacity = v; }});
    addMapSlots(slots, p.opacityMap, {141, 175, 7, 176, 177, 178, 142}, fileNames[3]);
    addMapSlots(slots, p.bumpMap, {143, 179, 8, 270, 271, 272, 144}, fileNames[4]);
    slots.push_back(
        {145, Slot::kReal, [this] { return p.refractionIndex; }, [this](double v) { p.refractionIndex = v; }});
    addMapSlots(slots, p.refractionMap, {146, 273, 9, 274, 275, 276, 147}, fileNames[5]);
    slots.push_back({148, Slot::kReal, [this] { return p.translucence; }, [this](double v) { p.translucence = v; }});
    slots.push_back({468, Slot::kReal, [this] { return p.reflectivity; }, [this](double v) { p.reflectivity = v; }});
    slots.push_back({93, Slot::kLong, [this] { return double(p.illuminationModel); },
                     [this](double v) { p.illuminationModel = OdDbMaterial::IlluminationModel(int(v) == 1); }});
    slots.push_back({94, Slot::kLong, [this] { return double(OdInt32(p.channelFlags)); },
                     [this](double v) { p.channelFlags = OdUInt32(OdInt32(v)); }});
    // Self-illumination and the mode have no group of their own in the
    // format's common readers: they take free codes of the right kinds.
    slots.push_back(
        {466, Slot::kReal, [this] { return p.selfIllumination; }, [this](double v) { p.selfIllumination = v; }});
    slots.push_back({277, Slot::kShort, [this] { return double(p.mode); },
                     [this](double v) { p.mode = OdDbMaterial::Mode(int(v) == 1); }});
  }

  void finish() {
    OdGiMaterialMap* maps[6] = {&p.diffuseMap, &p.specularMap, &p.reflectionMap,
                                &p.opacityMap, &p.bumpMap,     &p.refractionMap};
    for (int i = 0; i < 6; ++i) maps[i]->setSourceFileName(fileNames[i]);
  }
};

}  // namespace

OdDbMaterial::OdDbMaterial() = default;

OdString OdDbMaterial::name() const {
  assertReadEnabled();
  return m_name;
}

OdResult OdDbMaterial::setName(const OdString& name) {
  if (name.isEmpty()) return eInvalidInput;
  assertWriteEnabled();
  m_name = name;
  return eOk;
}

OdString OdDbMaterial::description() const {
  assertReadEnabled();
  return m_description;
}

void OdDbMaterial::setDescription(const OdString& description) {
  assertWriteEnabled();
  m_description = description;
}

OdDbMaterial::IlluminationModel OdDbMaterial::illuminationModel() const {
  assertReadEnabled();
  return m_properties.illuminationModel;
}

OdResult OdDbMaterial::setIlluminationModel(IlluminationModel model) {
  if (model != kBlinnShader && model != kMetalShader) return eOutOfRange;
  assertWriteEnabled();
  m_properties.illuminationModel = model;
  return eOk;
}

OdDbMaterial::Mode OdDbMaterial::mode() const {
  assertReadEnabled();
  return m_properties.mode;
}

OdResult OdDbMaterial::setMode(Mode mode) {
  if (mode != kRealistic && mode != kAdvanced) return eOutOfRange;
  assertWriteEnabled();
  m_properties.mode = mode;
  return eOk;
}

OdUInt32 OdDbMaterial::channelFlags() const {
  assertReadEnabled();
  return m_properties.channelFlags;
}

OdResult OdDbMaterial::setChannelFlags(OdUInt32 flags) {
  assertWriteEnabled();
  m_properties.channelFlags = flags;
  return eOk;
}

void OdDbMaterial::ambient(OdGiMaterialColor& color) const {
  assertReadEnabled();
  color = m_properties.ambient;
}

OdResult OdDbMaterial::setAmbient(const OdGiMaterialColor& color) {
  if (!isValidColor(color)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.ambient = color;
  return eOk;
}

void OdDbMaterial::diffuse(OdGiMaterialColor& color, OdGiMaterialMap& map) const {
  assertReadEnabled();
  color = m_properties.diffuse;
  map = m_properties.diffuseMap;
}

OdResult OdDbMaterial::setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map) {
  if (!isValidColor(color) || !isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.diffuse = color;
  m_properties.diffuseMap = map;
  return eOk;
}

void OdDbMaterial::specular(OdGiMaterialColor& color, OdGiMaterialMap& map, double& glossFactor) const {
  assertReadEnabled();
  color = m_properties.specular;
  map = m_properties.specularMap;
  glossFactor = m_properties.glossFactor;
}

OdResult OdDbMaterial::setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double glossFactor) {
  if (!isValidColor(color) || !isValidMap(map) || !isFactor(glossFactor)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.specular = color;
  m_properties.specularMap = map;
  m_properties.glossFactor = glossFactor;
  return eOk;
}

double OdDbMaterial::reflectivity() const {
  assertReadEnabled();
  return m_properties.reflectivity;
}

OdResult OdDbMaterial::setReflectivity(double reflectivity) {
  if (!isFactor(reflectivity)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.reflectivity = reflectivity;
  return eOk;
}

void OdDbMaterial::reflection(OdGiMaterialMap& map) const {
  assertReadEnabled();
  map = m_properties.reflectionMap;
}

OdResult OdDbMaterial::setReflection(const OdGiMaterialMap& map) {
  if (!isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.reflectionMap = map;
  return eOk;
}

double OdDbMaterial::translucence() const {
  assertReadEnabled();
  return m_properties.translucence;
}

OdResult OdDbMaterial::setTranslucence(double translucence) {
  if (!isFactor(translucence)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.translucence = translucence;
  return eOk;
}

void OdDbMaterial::opacity(double& percentage, OdGiMaterialMap& map) const {
  assertReadEnabled();
  percentage = m_properties.opacity;
  map = m_properties.opacityMap;
}

OdResult OdDbMaterial::setOpacity(double percentage, const OdGiMaterialMap& map) {
  if (!isFactor(percentage) || !isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.opacity = percentage;
  m_properties.opacityMap = map;
  return eOk;
}

void OdDbMaterial::bump(OdGiMaterialMap& map) const {
  assertReadEnabled();
  map = m_properties.bumpMap;
}

OdResult OdDbMaterial::setBump(const OdGiMaterialMap& map) {
  if (!isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.bumpMap = map;
  return eOk;
}

void OdDbMaterial::refraction(double& index, OdGiMaterialMap& map) const {
  assertReadEnabled();
  index = m_properties.refractionIndex;
  map = m_properties.refractionMap;
}

OdResult OdDbMaterial::setRefraction(double index, const OdGiMaterialMap& map) {
  if (!isNonNegative(index) || !isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.refractionIndex = index;
  m_properties.refractionMap = map;
  return eOk;
}

double OdDbMaterial::selfIllumination() const {
  assertReadEnabled();
  return m_properties.selfIllumination;
}

OdResult OdDbMaterial::setSelfIllumination(double luminance) {
  if (!isNonNegative(luminance)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.selfIllumination = luminance;
  return eOk;
}

OdResult OdDbMaterial::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  Filing filing(m_name, m_description, m_properties);
  for (Slot& slot : filing.slots) {
    switch (slot.kind) {
      case Slot::kText: *slot.text = filer->rdString(); break;
      case Slot::kShort: slot.set(filer->rdInt16()); break;
      case Slot::kLong: slot.set(filer->rdInt32()); break;
      case Slot::kReal: slot.set(filer->rdDouble()); break;
    }
  }
  filing.finish();
  oddb::dwgInKeptItems(filer, m_otherGroups);
  return filer->filerStatus();
}

void OdDbMaterial::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  OdString name = m_name, description = m_description;
  Properties properties = m_properties;
  Filing filing(name, description, properties);
  for (Slot& slot : filing.slots) {
    switch (slot.kind) {
      case Slot::kText: filer->wrText(*slot.text); break;
      case Slot::kShort: filer->wrInt16(OdInt16(slot.get())); break;
      case Slot::kLong: filer->wrInt32(OdInt32(slot.get())); break;
      case Slot::kReal: filer->wrDouble(slot.get()); break;
    }
  }
  oddb::dwgOutKeptItems(filer, m_otherGroups);
}

OdResult OdDbMaterial::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk) return status;
  if (!filer->atSubclassData(L"AcDbMaterial")) return eBadDxfSequence;
  m_otherGroups.clear();
  Filing filing(m_name, m_description, m_properties);
  // Codes repeat (73, the transforms' sixteen): each group fills the first
  // slot of its code after the one filled last.
  size_t next = 0;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    size_t found = next;
    while (found < filing.slots.size() && filing.slots[found].groupCode != groupCode) ++found;
    if (found == filing.slots.size()) {
      oddb::takeLastItem(filer, m_otherGroups);
      continue;
    }
    Slot& slot = filing.slots[found];
    switch (slot.kind) {
      case Slot::kText: *slot.text = filer->rdString(); break;
      case Slot::kShort: slot.set(filer->rdInt16()); break;
      case Slot::kLong: slot.set(filer->rdInt32()); break;
      case Slot::kReal: slot.set(filer->rdDouble()); break;
    }
    next = found + 1;
  }
  filing.finish();
  return filer->filerStatus();
}

void OdDbMaterial::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbMaterial");
  OdString name = m_name, description = m_description;
  Properties properties = m_properties;
  Filing filing(name, description, properties);
  for (Slot& slot : filing.slots) {
    switch (slot.kind) {
      case Slot::kText: filer->wrString(slot.groupCode, *slot.text); break;
      case Slot::kShort: filer->wrInt16(slot.groupCode, OdInt16(slot.get())); break;
      case Slot::kLong: filer->wrInt32(slot.groupCode, OdInt32(slot.get())); break;
      case Slot::kReal: filer->wrDouble(slot.groupCode, slot.get()); break;
    }
  }
  oddb::writeKeptItems(filer, m_otherGroups);
}
