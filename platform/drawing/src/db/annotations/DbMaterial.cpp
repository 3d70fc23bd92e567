/*
 * Keeps a material's colors, maps and factors behind range-checked setters and files them in DWG
 * and DXF from one table of slots. A slot joins a DXF group code to accessors on Filing, a working
 * set over the name, description, properties and a copy of the maps; the table's order is the DWG
 * layout and the order DXF reading follows. Reading ends with Filing::finish and then takeMaps,
 * which stores the maps when they differ from a new material's. DXF groups without a slot are kept
 * and written back, with a mark showing which belong before the translucence slot.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbMaterial.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "../dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbMaterial, OdDbObject, "MATERIAL")

namespace {

bool isFactor(double value) { return std::isfinite(value) && value >= 0.0 && value <= 1.0; }
// No upper limit, unlike isFactor: a refraction index or self-illumination may go above 1.
bool isNonNegative(double value) { return std::isfinite(value) && value >= 0.0; }

bool isValidColor(const OdGiMaterialColor& color) {
  return (color.method() == OdGiMaterialColor::kInherit || color.method() == OdGiMaterialColor::kOverride) &&
         isFactor(color.factor());
}

// The enum tests are ranges, so a new source, projection or tiling has to lie between the ends
// named here. autoTransform may be a mix of its three lowest bits, hence 0 to 7. The transform is
// not looked at.
bool isValidMap(const OdGiMaterialMap& map) {
  const OdGiMapper& mapper = map.mapper();
  return map.source() >= OdGiMaterialMap::kScene && map.source() <= OdGiMaterialMap::kProcedural &&
         isFactor(map.blendFactor()) && mapper.projection() >= OdGiMapper::kInheritProjection &&
         mapper.projection() <= OdGiMapper::kSphere && mapper.uTiling() >= OdGiMapper::kInheritTiling &&
         mapper.uTiling() <= OdGiMapper::kClamp && mapper.vTiling() >= OdGiMapper::kInheritTiling &&
         mapper.vTiling() <= OdGiMapper::kClamp && mapper.autoTransform() >= 0 && mapper.autoTransform() <= 7;
}

// Whether two maps are the same to the bit: a map read back equal to a new
// material's is left out of line only when filing it again gives the same
// text (a negative zero is no zero there).
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Compared by bits, a NaN entry equals the same NaN, which == would deny. The transform's sixteen
// entries come last, after the shorter tests.
bool sameMap(const OdGiMaterialMap& a, const OdGiMaterialMap& b) {
  const OdGiMapper& p = a.mapper();
  const OdGiMapper& q = b.mapper();
  if (a.source() != b.source() || a.sourceFileName() != b.sourceFileName() ||
      !sameBits(a.blendFactor(), b.blendFactor()) || p.projection() != q.projection() ||
      p.uTiling() != q.uTiling() || p.vTiling() != q.vTiling() || p.autoTransform() != q.autoTransform())
    return false;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (!sameBits(p.transform()(row, column), q.transform()(row, column))) return false;
  return true;
}

// One shared set, made on first use and constant from then on. maps() hands out references to it,
// so it must outlive the materials that have no set of their own.
const OdDbMaterial::Maps& newMaterialMaps() {
  static const OdDbMaterial::Maps maps;
  return maps;
}

// One differing map is enough to keep the whole set. A map added to Maps needs a test here too, or
// a change to it alone would be dropped by takeMaps.
bool areNewMaterialMaps(const OdDbMaterial::Maps& maps) {
  const OdDbMaterial::Maps& made = newMaterialMaps();
  return sameMap(maps.diffuse, made.diffuse) && sameMap(maps.specular, made.specular) &&
         sameMap(maps.reflection, made.reflection) && sameMap(maps.opacity, made.opacity) &&
         sameMap(maps.bump, made.bump) && sameMap(maps.refraction, made.refraction);
}

// What a material files: its name and description, its properties, a
// working copy of its maps (on the stack: the material keeps them only
// when they are not a new material's), and copies of the maps' file names
// that Filing::finish puts back.
struct Filing {
  // References, so reading fills the material's own members as it goes; the writing methods pass
  // copies instead, since they are const.
  OdString& name;
  OdString& description;
  OdDbMaterial::Properties& p;
  OdDbMaterial::Maps maps;
  // Text slots need a string they can assign to, while a map gives and takes its file name through
  // a getter and a setter.
  OdString fileNames[6];

  // Starting from the given maps means that a map value the file does not mention stays as it was.
  Filing(OdString& nameText, OdString& descriptionText, OdDbMaterial::Properties& properties,
         const OdDbMaterial::Maps& filedMaps)
      : name(nameText), description(descriptionText), p(properties), maps(filedMaps) {
    for (int i = 0; i < 6; ++i) fileNames[i] = map(i).sourceFileName();
  }

  // The index is the map number used in materialSlots: 0 diffuse, 1 specular, 2 reflection, 3
  // opacity, 4 bump, 5 refraction. Changing the order here would file maps under one another's
  // codes.
  OdGiMaterialMap& map(int index) {
    OdGiMaterialMap* all[6] = {&maps.diffuse, &maps.specular, &maps.reflection,
                               &maps.opacity, &maps.bump,     &maps.refraction};
    return *all[index];
  }
  // 0 ambient, 1 diffuse, 2 specular, as passed to addColorSlots. These are not the map numbers:
  // diffuse is color 1 but map 0.
  OdGiMaterialColor& color(int index) {
    OdGiMaterialColor* colors[3] = {&p.ambient, &p.diffuse, &p.specular};
    return *colors[index];
  }

  // Must run after the last value is read and before takeMaps, or the maps would keep the file
  // names they had at the start. Writing takes the names straight from fileNames and does not need
  // it.
  void finish() {
    for (int i = 0; i < 6; ++i) map(i).setSourceFileName(fileNames[i]);
  }
};

// One value the material files, under its DXF group code; the DWG filer
// takes the values in the same order. The table is made once: a material
// read costs its values, not a table of closures each time.
struct MaterialSlot {
  // kHundredths: a real held, filed as a whole number of hundredths (read
  // as any number).
  enum Kind { kText, kShort, kLong, kReal, kHundredths };
  int groupCode;
  Kind kind;
  // Which color, map (and transform entry) or text the value belongs to.
  int part = 0;
  // Plain function pointers: the lambdas behind them capture nothing, so the index they work on
  // comes in as part. A text slot leaves get and set null and a value slot leaves text null, so
  // the kind must be tested before a call. Numbers pass as double, which holds 32-bit integers
  // exactly.
  double (*get)(Filing&, int) = nullptr;
  void (*set)(Filing&, int, double) = nullptr;
  OdString& (*text)(Filing&, int) = nullptr;
};

MaterialSlot textSlot(int groupCode, OdString& (*text)(Filing&, int), int part = 0) {
  MaterialSlot slot{groupCode, MaterialSlot::kText, part};
  slot.text = text;
  return slot;
}

MaterialSlot valueSlot(int groupCode, MaterialSlot::Kind kind, int part, double (*get)(Filing&, int),
               void (*set)(Filing&, int, double)) {
  MaterialSlot slot{groupCode, kind, part};
  slot.get = get;
  slot.set = set;
  return slot;
}

void addColorSlots(std::vector<MaterialSlot>& slots, int color, int methodCode, int factorCode, int valueCode) {
  slots.push_back(valueSlot(
      methodCode, MaterialSlot::kShort, color, [](Filing& f, int c) { return double(f.color(c).method()); },
      [](Filing& f, int c, double v) { f.color(c).setMethod(OdGiMaterialColor::Method(int(v) == 1 ? 1 : 0)); }));
  slots.push_back(valueSlot(
      factorCode, MaterialSlot::kReal, color, [](Filing& f, int c) { return f.color(c).factor(); },
      [](Filing& f, int c, double v) { f.color(c).setFactor(v); }));
  slots.push_back(valueSlot(
      valueCode, MaterialSlot::kLong, color, [](Filing& f, int c) { return double(OdInt32(f.color(c).color().color())); },
      [](Filing& f, int c, double v) {
        OdCmEntityColor value;
        // The color's 32 bits travel as a signed number: 0xC2FF0000 is filed as -1023475712. Going
        // back through OdInt32 restores the bits; casting a negative double straight to an
        // unsigned type is undefined.
        value.setColor(OdUInt32(OdInt32(v)));
        f.color(c).setColor(value);
      }));
}

// A map's groups: blend factor, source, file name, projection, tiling,
// auto-transform, then its sixteen transform entries row by row (part:
// the map times 16 plus the entry).
void addMapSlots(std::vector<MaterialSlot>& slots, int map, const int (&codes)[7]) {
  slots.push_back(valueSlot(
      codes[0], MaterialSlot::kReal, map, [](Filing& f, int m) { return f.map(m).blendFactor(); },
      [](Filing& f, int m, double v) { f.map(m).setBlendFactor(v); }));
  slots.push_back(valueSlot(
      codes[1], MaterialSlot::kShort, map, [](Filing& f, int m) { return double(f.map(m).source()); },
      [](Filing& f, int m, double v) { f.map(m).setSource(OdGiMaterialMap::Source(int(v))); }));
  slots.push_back(textSlot(codes[2], [](Filing& f, int m) -> OdString& { return f.fileNames[m]; }, map));
  slots.push_back(valueSlot(
      codes[3], MaterialSlot::kShort, map, [](Filing& f, int m) { return double(f.map(m).mapper().projection()); },
      [](Filing& f, int m, double v) { f.map(m).mapper().setProjection(OdGiMapper::Projection(int(v))); }));
  // One tiling group serves both directions.
  slots.push_back(valueSlot(
      codes[4], MaterialSlot::kShort, map, [](Filing& f, int m) { return double(f.map(m).mapper().uTiling()); },
      [](Filing& f, int m, double v) {
        f.map(m).mapper().setUTiling(OdGiMapper::Tiling(int(v)));
        f.map(m).mapper().setVTiling(OdGiMapper::Tiling(int(v)));
      }));
  slots.push_back(valueSlot(
      codes[5], MaterialSlot::kShort, map, [](Filing& f, int m) { return double(f.map(m).mapper().autoTransform()); },
      [](Filing& f, int m, double v) { f.map(m).mapper().setAutoTransform(OdGiMapper::AutoTransform(int(v))); }));
  // For map 2 and entry 7 the part is 39: 39 / 16 gives map 2, 39 % 16 / 4 gives row 1, and 39 % 4
  // gives column 3.
  for (int entry = 0; entry < 16; ++entry)
    slots.push_back(valueSlot(
        codes[6], MaterialSlot::kReal, map * 16 + entry,
        [](Filing& f, int part) { return f.map(part / 16).mapper().transform()(part % 16 / 4, part % 4); },
        [](Filing& f, int part, double v) {
          OdGiMapper& mapper = f.map(part / 16).mapper();
          OdGeMatrix3d transform = mapper.transform();
          transform(part % 16 / 4, part % 4) = v;
          mapper.setTransform(transform);
        }));
}

// A property of its own: the Properties member the pointer names.
template <double OdDbMaterial::Properties::*member>
MaterialSlot realSlot(int groupCode) {
  return valueSlot(
      groupCode, MaterialSlot::kReal, 0, [](Filing& f, int) { return f.p.*member; },
      [](Filing& f, int, double v) { f.p.*member = v; });
}

// The order is a file format: the DWG filer stores bare values in this order, so moving, adding or
// removing a slot makes existing DWG data read wrongly. DXF reading depends on it as well, because
// it tells repeated codes apart by their place.
const std::vector<MaterialSlot>& materialSlots() {
  static const std::vector<MaterialSlot> slots = [] {
    using P = OdDbMaterial::Properties;
    std::vector<MaterialSlot> made;
    made.push_back(textSlot(1, [](Filing& f, int) -> OdString& { return f.name; }));
    made.push_back(textSlot(2, [](Filing& f, int) -> OdString& { return f.description; }));
    addColorSlots(made, 0, 70, 40, 90);
    addColorSlots(made, 1, 71, 41, 91);
    addMapSlots(made, 0, {42, 72, 3, 73, 74, 75, 43});
    made.push_back(realSlot<&P::glossFactor>(44));
    // 73 is already the diffuse map's projection; here it is the specular color's method. The
    // reader can tell them apart because its search goes on from the slot filled last.
    addColorSlots(made, 2, 73, 45, 92);
    addMapSlots(made, 1, {46, 77, 4, 78, 79, 170, 47});
    addMapSlots(made, 2, {48, 171, 6, 172, 173, 174, 49});
    made.push_back(realSlot<&P::opacity>(140));
    addMapSlots(made, 3, {141, 175, 7, 176, 177, 178, 142});
    addMapSlots(made, 4, {143, 179, 8, 270, 271, 272, 144});
    made.push_back(realSlot<&P::refractionIndex>(145));
    addMapSlots(made, 5, {146, 273, 9, 274, 275, 276, 147});
    made.push_back(realSlot<&P::translucence>(148));
    // Other writers file self-illumination here, in hundredths (as the
    // panel's slider shows it); 466 below keeps every digit for our own reading.
    made.push_back(valueSlot(
        90, MaterialSlot::kHundredths, 0, [](Filing& f, int) { return f.p.selfIllumination; },
        [](Filing& f, int, double v) {
          // 25 becomes 0.25. The slot for 466 comes later, so its exact value replaces this one
          // when the file has both; a negative or non-finite number leaves the property alone.
          if (std::isfinite(v) && v >= 0.0) f.p.selfIllumination = v / 100.0;
        }));
    made.push_back(realSlot<&P::reflectivity>(468));
    made.push_back(valueSlot(
        93, MaterialSlot::kLong, 0, [](Filing& f, int) { return double(f.p.illuminationModel); },
        [](Filing& f, int, double v) { f.p.illuminationModel = OdDbMaterial::IlluminationModel(int(v) == 1); }));
    made.push_back(valueSlot(
        94, MaterialSlot::kLong, 0, [](Filing& f, int) { return double(OdInt32(f.p.channelFlags)); },
        [](Filing& f, int, double v) { f.p.channelFlags = OdUInt32(OdInt32(v)); }));
    // Self-illumination and the mode have no group of their own in the
    // format's common readers: they take free codes of the right kinds.
    made.push_back(realSlot<&P::selfIllumination>(466));
    made.push_back(valueSlot(
        277, MaterialSlot::kShort, 0, [](Filing& f, int) { return double(f.p.mode); },
        [](Filing& f, int, double v) { f.p.mode = OdDbMaterial::Mode(int(v) == 1); }));
    return made;
  }();
  return slots;
}

// The first of the slots other writers put after the groups of newer
// releases (a normal map, luminance, procedural maps ...): translucence.
size_t tailSlot() {
  // Searched for once and kept. Code 148 belongs to one slot, so the first match is the right one;
  // the slots from there to the end of the table form the tail.
  static const size_t tail = [] {
    const std::vector<MaterialSlot>& slots = materialSlots();
    size_t index = 0;
    while (index < slots.size() && slots[index].groupCode != 148) ++index;
    return index;
  }();
  return tail;
}

// Among the kept groups, where those that stood before the tail end; none
// means all stood after it (drawings saved here, which file them last).
constexpr int kTailMarkCode = -1;

// Gives the size of the list when there is no mark, so the result has to be tested against the
// size before it serves as an index.
size_t tailMark(const oddb::KeptItemList& kept) {
  for (size_t i = 0; i < kept.size(); ++i)
    if (kept[i].code == kTailMarkCode) return i;
  return kept.size();
}

// Writes from first up to but not including last. The mark is skipped, being a note among the kept
// groups.
void writeKeptRange(OdDbDxfFiler* filer, const oddb::KeptItemList& kept, size_t first, size_t last) {
  for (size_t i = first; i < last; ++i)
    if (kept[i].code != kTailMarkCode) oddb::writeKeptItem(filer, kept[i]);
}

}  // namespace

OdDbMaterial::OdDbMaterial() = default;

const OdDbMaterial::Maps& OdDbMaterial::maps() const { return m_maps ? *m_maps : newMaterialMaps(); }

// The way to change a map: the set is made on first use with a new material's values, so the five
// maps not being set stay at their defaults.
OdDbMaterial::Maps& OdDbMaterial::changedMaps() {
  if (!m_maps) m_maps = std::make_unique<Maps>();
  return *m_maps;
}

// A set equal to a new material's is released, and maps() then answers with the shared one, so
// callers see no difference.
void OdDbMaterial::takeMaps(const Maps& maps) {
  if (areNewMaterialMaps(maps))
    m_maps.reset();
  else
    changedMaps() = maps;
}

OdString OdDbMaterial::name() const {
  assertReadEnabled();
  return m_name;
}

// The test comes before assertWriteEnabled, as in the other checked setters, so a refused value
// leaves the material untouched.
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
  map = maps().diffuse;
}

// Color and map are both tested before either is stored, so a refusal leaves no half-made change.
// The set made by changedMaps stays even if the map equals a new material's, until a read runs
// takeMaps.
OdResult OdDbMaterial::setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map) {
  if (!isValidColor(color) || !isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.diffuse = color;
  changedMaps().diffuse = map;
  return eOk;
}

void OdDbMaterial::specular(OdGiMaterialColor& color, OdGiMaterialMap& map, double& glossFactor) const {
  assertReadEnabled();
  color = m_properties.specular;
  map = maps().specular;
  glossFactor = m_properties.glossFactor;
}

OdResult OdDbMaterial::setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double glossFactor) {
  if (!isValidColor(color) || !isValidMap(map) || !isFactor(glossFactor)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.specular = color;
  changedMaps().specular = map;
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
  map = maps().reflection;
}

OdResult OdDbMaterial::setReflection(const OdGiMaterialMap& map) {
  if (!isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  changedMaps().reflection = map;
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
  map = maps().opacity;
}

// Despite its name, percentage is a factor from 0 to 1: half opaque is 0.5, and 50 gives
// eOutOfRange.
OdResult OdDbMaterial::setOpacity(double percentage, const OdGiMaterialMap& map) {
  if (!isFactor(percentage) || !isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.opacity = percentage;
  changedMaps().opacity = map;
  return eOk;
}

void OdDbMaterial::bump(OdGiMaterialMap& map) const {
  assertReadEnabled();
  map = maps().bump;
}

OdResult OdDbMaterial::setBump(const OdGiMaterialMap& map) {
  if (!isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  changedMaps().bump = map;
  return eOk;
}

void OdDbMaterial::refraction(double& index, OdGiMaterialMap& map) const {
  assertReadEnabled();
  index = m_properties.refractionIndex;
  map = maps().refraction;
}

OdResult OdDbMaterial::setRefraction(double index, const OdGiMaterialMap& map) {
  if (!isNonNegative(index) || !isValidMap(map)) return eOutOfRange;
  assertWriteEnabled();
  m_properties.refractionIndex = index;
  changedMaps().refraction = map;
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

// Walks the slots in table order with no codes to check against, so it must consume just what
// dwgOutFields writes: the base class's data, the slots, then the kept groups.
OdResult OdDbMaterial::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  Filing filing(m_name, m_description, m_properties, maps());
  for (const MaterialSlot& slot : materialSlots()) {
    switch (slot.kind) {
      case MaterialSlot::kText: slot.text(filing, slot.part) = filer->rdString(); break;
      case MaterialSlot::kShort: slot.set(filing, slot.part, filer->rdInt16()); break;
      case MaterialSlot::kLong: slot.set(filing, slot.part, filer->rdInt32()); break;
      case MaterialSlot::kReal: slot.set(filing, slot.part, filer->rdDouble()); break;
      case MaterialSlot::kHundredths: break;  // the exact value is filed under its own slot
    }
  }
  filing.finish();
  takeMaps(filing.maps);
  oddb::dwgInKeptItems(filer, m_otherGroups);
  return filer->filerStatus();
}

void OdDbMaterial::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  // Filing takes non-const references, which a const method cannot give to its members, so it
  // works on copies.
  OdString name = m_name, description = m_description;
  Properties properties = m_properties;
  Filing filing(name, description, properties, maps());
  for (const MaterialSlot& slot : materialSlots()) {
    switch (slot.kind) {
      case MaterialSlot::kText: filer->wrText(slot.text(filing, slot.part)); break;
      case MaterialSlot::kShort: filer->wrInt16(OdInt16(slot.get(filing, slot.part))); break;
      case MaterialSlot::kLong: filer->wrInt32(OdInt32(slot.get(filing, slot.part))); break;
      case MaterialSlot::kReal: filer->wrDouble(slot.get(filing, slot.part)); break;
      case MaterialSlot::kHundredths: break;
    }
  }
  oddb::dwgOutKeptItems(filer, m_otherGroups);
}

OdResult OdDbMaterial::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk) return status;
  // Without the marker the method stops here, with the name, properties, maps and kept groups
  // still as they were.
  if (!filer->atSubclassData(L"AcDbMaterial")) return eBadDxfSequence;
  m_otherGroups.clear();
  Filing filing(m_name, m_description, m_properties, maps());
  const std::vector<MaterialSlot>& slots = materialSlots();
  // Codes repeat (73, the transforms' sixteen): each group fills the first
  // slot of its code after the one filled last.
  size_t next = 0;
  bool tailRead = false;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    // The search runs forward only. After 42, 72 and 3, a 73 finds the diffuse map's projection; a
    // 73 after 44 starts past that slot and finds the specular color's method. Slots whose groups
    // are absent from the file are jumped over.
    size_t found = next;
    while (found < slots.size() && slots[found].groupCode != groupCode) ++found;
    if (found == slots.size()) {
      // Groups of a newer release come several at a time (a normal map's
      // six): room for them at once rather than growth by doubling.
      if (m_otherGroups.empty()) m_otherGroups.reserve(8);
      oddb::takeLastItem(filer, m_otherGroups);
      continue;
    }
    if (found >= tailSlot() && !tailRead) {
      // What was kept so far stood before the tail: written back there.
      tailRead = true;
      // With nothing kept yet no mark is set, and groups kept later are written after the tail.
      if (!m_otherGroups.empty()) m_otherGroups.push_back({kTailMarkCode, std::string()});
    }
    const MaterialSlot& slot = slots[found];
    switch (slot.kind) {
      case MaterialSlot::kText: slot.text(filing, slot.part) = filer->rdString(); break;
      case MaterialSlot::kShort: slot.set(filing, slot.part, filer->rdInt16()); break;
      case MaterialSlot::kLong: slot.set(filing, slot.part, filer->rdInt32()); break;
      case MaterialSlot::kReal:
      case MaterialSlot::kHundredths: slot.set(filing, slot.part, filer->rdDouble()); break;
    }
    // Past the slot just filled, so sixteen groups of code 43 go to entries 0 to 15 in turn.
    next = found + 1;
  }
  // The data ended before the tail, so the mark goes last and dxfOutFields writes the kept groups
  // ahead of translucence.
  if (!tailRead && !m_otherGroups.empty()) m_otherGroups.push_back({kTailMarkCode, std::string()});
  filing.finish();
  takeMaps(filing.maps);
  return filer->filerStatus();
}

void OdDbMaterial::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbMaterial");
  OdString name = m_name, description = m_description;
  Properties properties = m_properties;
  Filing filing(name, description, properties, maps());
  const std::vector<MaterialSlot>& slots = materialSlots();
  const size_t mark = tailMark(m_otherGroups);
  for (size_t index = 0; index < slots.size(); ++index) {
    const MaterialSlot& slot = slots[index];
    // With the mark at index 2 of five items, items 0 and 1 go out here, before translucence, and
    // items 3 and 4 after the last slot. When there is no mark, the index equals the size and
    // nothing is written here.
    if (index == tailSlot() && mark < m_otherGroups.size()) writeKeptRange(filer, m_otherGroups, 0, mark);
    switch (slot.kind) {
      case MaterialSlot::kText: filer->wrString(slot.groupCode, slot.text(filing, slot.part)); break;
      case MaterialSlot::kShort: filer->wrInt16(slot.groupCode, OdInt16(slot.get(filing, slot.part))); break;
      case MaterialSlot::kLong: filer->wrInt32(slot.groupCode, OdInt32(slot.get(filing, slot.part))); break;
      case MaterialSlot::kReal: filer->wrDouble(slot.groupCode, slot.get(filing, slot.part)); break;
      case MaterialSlot::kHundredths:
        // 0.256 is filed as 26. The limit is applied before rounding, so a very large value
        // becomes 2147483647 rather than overflowing the 32-bit integer.
        filer->wrInt32(slot.groupCode, OdInt32(std::lround(std::min(slot.get(filing, slot.part) * 100.0, 2147483647.0))));
        break;
    }
  }
  // Starts after the mark, or at 0 when there is none, so a kept group goes out once.
  writeKeptRange(filer, m_otherGroups, mark < m_otherGroups.size() ? mark + 1 : 0, m_otherGroups.size());
}
