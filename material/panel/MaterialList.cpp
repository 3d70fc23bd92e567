/*
 * Keeps the list order of the drawing's materials in a small tag of extended data on each one, and
 * finds, checks and sets up materials by name or position. EnsureFixedMaterials supplies the fixed
 * ones, AssignMissingPositions gives the others places from 1 up, and the readers go by those
 * tags. The functions that need the drawing work on panelDatabase and do nothing, or report
 * nothing found, while it is null. The dictionary is closed again before a function here returns,
 * but a material from OpenMaterialByName is left for the caller to close.
 */
#include "panel/MaterialList.h"

#include "frame/MaterialResources.h"
#include "panel/MaterialPanel.h"

#include <host/DbObjectUtils.h>
#include <host/ui/KvUiMessageBox.h>

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/ResBuf.h>

#include <algorithm>
#include <vector>

OdDbDatabase* panelDatabase = nullptr;
CString currentMaterialName;
int currentMaterialIndex = -1;

namespace {

const wchar_t kTagApplication[] = L"ACAD";
int dictionaryWalks = 0;
const wchar_t* const kFixedNames[] = {L"ByBlock", L"ByLayer", L"Global"};

bool sameName(const wchar_t* a, const wchar_t* b) { return OdString(a).iCompare(b) == 0; }

bool isGlobal(const wchar_t* name) { return sameName(name, L"Global"); }

// Global is the one fixed material that appears in the list; ByBlock and ByLayer stay out.
bool isListed(const OdString& name) { return isGlobal(name.c_str()) || !IsFixedMaterialName(name.c_str()); }

// Null without a database or when the open fails; otherwise the caller closes the result.
OdDbDictionary* openMaterials(OdDb::OpenMode mode) {
  if (!panelDatabase) return nullptr;
  OdDbDictionary* materials = nullptr;
  if (panelDatabase->getMaterialDictionary(materials, mode) != eOk) return nullptr;
  return materials;
}

// The tag in a material's "ACAD" data: the first 1001 item followed by two
// 1070 items. Null when there is none.
resbuf* findTag(resbuf* data) {
  // The result points into data and dies with it. The test makes sure that two items follow, so
  // callers read rbnext and rbnext->rbnext of a tag without checking.
  for (resbuf* item = data; item; item = item->rbnext) {
    if (item->restype == 1001 && item->rbnext && item->rbnext->restype == 1070 && item->rbnext->rbnext &&
        item->rbnext->rbnext->restype == 1070)
      return item;
  }
  return nullptr;
}

// Builds 1001 name, 1070 position, 1070 shape, 1070 zero, 1000 text, 1071 zero, in the order that
// findTag and ReadMaterialTag count on. The caller frees the chain; the strings are copies because
// that release frees them too.
resbuf* newTag(int position, int shape, const wchar_t* text) {
  resbuf* head = odutNewRb(1001);
  head->resval.rstring = odutNewString(kTagApplication);
  resbuf* item = head;
  auto append = [&item](int type) {
    item->rbnext = odutNewRb(type);
    item = item->rbnext;
    return item;
  };
  append(1070)->resval.rint = static_cast<short>(position);
  append(1070)->resval.rint = static_cast<short>(shape);
  append(1070)->resval.rint = 0;
  append(1000)->resval.rstring = odutNewString(text ? text : L"");
  append(1071)->resval.rlong = 0;
  return head;
}

struct ListedMaterial {
  OdDbObjectId id;
  bool tagged = false;
  int position = 0;
};

// Sets the position in the tag of a material open for write.
void setTagPosition(OdDbMaterial* material, int position) {
  resbuf* data = material->xData(kTagApplication);
  if (resbuf* tag = findTag(data)) {
    if (tag->rbnext->resval.rint != position) {
      tag->rbnext->resval.rint = static_cast<short>(position);
      material->setXData(data);
    }
  }
  odutRelRb(data);
}

// The positions 1 .. kLastPosition not held yet: each look-up of the first
// free one from a place skips the held runs once (their links are
// shortened as they are followed), so placing every material costs a walk
// of the positions, not one per material.
class FreePositions {
 public:
  // Indexes 0 to kLastPosition + 1 need kLastPosition + 2 entries. The last one is never taken, so
  // a chain of links ends there at the latest.
  FreePositions() : m_next(kLastPosition + 2) {
    for (size_t i = 0; i < m_next.size(); ++i) m_next[i] = static_cast<int>(i);
  }
  bool isFree(int position) const {
    return position >= 1 && position <= kLastPosition && m_next[static_cast<size_t>(position)] == position;
  }
  // Links the position to the next one. After 1, 2 and 3 are taken, find(1) follows them to 4 and
  // points 1 and 2 straight at 4. A position that is held or out of range is ignored.
  void take(int position) {
    if (isFree(position)) m_next[static_cast<size_t>(position)] = position + 1;
  }
  // The first free position from there on (from 1 when there is none
  // there), 0 when every position is held.
  int firstFrom(int from) {
    // A start below 1 is raised to 1 and one past the end goes to the end entry, so the index
    // stays inside the vector. The second search picks up gaps below the start: if the last
    // position were 3 and held, a start at 3 would give a free 1.
    int position = from > kLastPosition ? kLastPosition + 1 : find(std::max(from, 1));
    if (position > kLastPosition) position = find(1);
    return position > kLastPosition ? 0 : position;
  }

 private:
  int find(int position) {
    int root = position;
    while (m_next[static_cast<size_t>(root)] != root) root = m_next[static_cast<size_t>(root)];
    while (m_next[static_cast<size_t>(position)] != root) {
      const int next = m_next[static_cast<size_t>(position)];
      m_next[static_cast<size_t>(position)] = root;
      position = next;
    }
    return root;
  }
  // Each position's link to a later one, itself while free; the last
  // entry stands for "none".
  std::vector<int> m_next;
};

}  // namespace

int MaterialDictionaryWalks() { return dictionaryWalks; }

bool IsFixedMaterialName(const wchar_t* name) {
  if (!name) return false;
  for (const wchar_t* fixed : kFixedNames)
    if (sameName(name, fixed)) return true;
  return false;
}

void EnsureMaterialDictionary() {
  if (!panelDatabase) return;
  panelDatabase->getMaterialDictionaryId(true);
}

void EnsureFixedMaterials() {
  OdDbDictionary* materials = openMaterials(OdDb::kForWrite);
  if (!materials) return;
  for (const wchar_t* name : kFixedNames) {
    OdDbObject* entry = nullptr;
    // A material is kept, another object is replaced, and eKeyNotFound leads to a new material. A
    // different error leaves the entry alone, as nothing is known about what it holds.
    const OdResult found = materials->getAt(name, entry, OdDb::kForWrite);
    if (found == eOk && entry && entry->isKindOf(OdDbMaterial::desc())) {
      // Position -1 is how FindMaterialAtPosition recognises Global. A tag that Global already has
      // keeps its shape, since WriteMaterialTag then sets the position alone.
      if (isGlobal(name)) WriteMaterialTag(static_cast<OdDbMaterial*>(entry), kSwatchSphere, -1, L"");
      entry->close();
      continue;
    }
    if (found == eOk && !entry) continue;
    if (found == eOk) {
      // Something else under a fixed name gives way to the material.
      const OdDbObjectId id = entry->objectId();
      entry->close();
      materials->remove(id);
    } else if (found != eKeyNotFound) {
      continue;
    }
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(name);
    OdDbObjectId id;
    if (materials->setAt(name, material.get(), id) == eOk && isGlobal(name)) {
      WriteMaterialTag(material.get(), kSwatchSphere, -1, L"");
      ApplyDefaultMaterialProperties(material.get());
    }
  }
  materials->close();
}

// Reads first and writes later: the dictionary pass notes ids and positions and closes what it
// opened, then materials that need a change are opened for write one by one. Take tags 1, 1, 5 and
// none, in dictionary order: the second 1 becomes 2, the untagged one follows 5 as 6, and since 6
// exceeds the four materials, 1, 2, 5, 6 close up to 1, 2, 3, 4. Fixed materials, Global included,
// are left out.
void AssignMissingPositions() {
  OdDbDictionary* materials = openMaterials(OdDb::kForRead);
  if (!materials) return;
  std::vector<ListedMaterial> listed;
  ++dictionaryWalks;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbObject* object = nullptr;
    if (it->getObject(object, OdDb::kForRead) != eOk || !object) continue;
    if (object->isKindOf(OdDbMaterial::desc()) &&
        !IsFixedMaterialName(static_cast<OdDbMaterial*>(object)->name().c_str())) {
      ListedMaterial entry;
      entry.id = object->objectId();
      resbuf* data = object->xData(kTagApplication);
      // "ACAD" data without a tag is tagged like no data at all.
      if (resbuf* tag = findTag(data)) {
        entry.tagged = true;
        entry.position = tag->rbnext->resval.rint;
      }
      odutRelRb(data);
      listed.push_back(entry);
    }
    object->close();
  }
  materials->close();

  // Positions already held stay where they are; a repeat, or a position
  // that is no list index, moves to the next free one; untagged materials
  // follow the largest position held. Past the last position a tag can
  // hold, a gap left lower down is taken; without one a material keeps
  // what it has.
  FreePositions free;
  int largest = 0;
  for (const ListedMaterial& entry : listed)
    if (entry.tagged && entry.position >= 1) largest = std::max(largest, entry.position);
  for (ListedMaterial& entry : listed) {
    if (!entry.tagged) continue;
    const int wanted = entry.position;
    // Dictionary order decides who keeps a position. Of tags 1, 1 and 2, the first stays, the
    // second moves to 2, and the third then finds 2 held and moves to 3.
    if (wanted >= 1 && free.isFree(wanted)) {
      free.take(wanted);
      continue;
    }
    const int position = free.firstFrom(wanted);
    if (position == 0) continue;
    OdDbMaterial* material = nullptr;
    if (oddbOpenObject(material, entry.id, OdDb::kForWrite) != eOk) continue;
    setTagPosition(material, position);
    entry.position = position;
    free.take(position);
    largest = std::max(largest, position);
    material->close();
  }
  for (ListedMaterial& entry : listed) {
    if (entry.tagged) continue;
    const int position = free.firstFrom(largest + 1);
    if (position == 0) continue;
    OdDbMaterial* material = nullptr;
    if (oddbOpenObject(material, entry.id, OdDb::kForWrite) != eOk) continue;
    WriteMaterialTag(material, kSwatchSphere, position, L"");
    entry.tagged = true;
    entry.position = position;
    free.take(position);
    largest = std::max(largest, position);
    material->close();
  }

  // A position beyond the list (a material removed by other means left a
  // gap) could never be shown: the positions close up, in their order.
  if (largest <= static_cast<int>(listed.size())) return;
  std::vector<ListedMaterial*> ordered;
  for (ListedMaterial& entry : listed)
    if (entry.tagged && entry.position >= 1) ordered.push_back(&entry);
  // Stable, so materials that still share a position keep their dictionary order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ListedMaterial* a, const ListedMaterial* b) { return a->position < b->position; });
  for (size_t index = 0; index < ordered.size(); ++index) {
    const int position = static_cast<int>(index) + 1;
    if (ordered[index]->position == position) continue;
    OdDbMaterial* material = nullptr;
    if (oddbOpenObject(material, ordered[index]->id, OdDb::kForWrite) != eOk) continue;
    setTagPosition(material, position);
    material->close();
  }
}

// Counts Global and the materials without a fixed name, tagged or not; null counts as 0. This form
// is for a caller that already has the dictionary open, while the one below opens and closes it
// itself.
int CountListedMaterials(const OdDbDictionary* materials) {
  if (!materials) return 0;
  int count = 0;
  ++dictionaryWalks;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbObject* object = nullptr;
    if (it->getObject(object, OdDb::kForRead) != eOk || !object) continue;
    if (object->isKindOf(OdDbMaterial::desc()) && isListed(static_cast<OdDbMaterial*>(object)->name())) ++count;
    object->close();
  }
  return count;
}

int CountListedMaterials() {
  OdDbDictionary* materials = openMaterials(OdDb::kForRead);
  const int count = CountListedMaterials(materials);
  if (materials) materials->close();
  return count;
}

// Without a tag it returns false and leaves position and shape as the caller set them, unlike
// ReadMaterialTag, which resets them first.
bool ReadTagOf(const OdDbObject* material, int& position, int& shape) {
  if (!material) return false;
  resbuf* data = material->xData(kTagApplication);
  const resbuf* tag = findTag(data);
  if (tag) {
    position = tag->rbnext->resval.rint;
    shape = tag->rbnext->rbnext->resval.rint;
  }
  odutRelRb(data);
  return tag != nullptr;
}

void ReadMaterialTag(const wchar_t* name, int& position, int& shape, CString& text) {
  position = -1;
  shape = kSwatchSphere;
  text.Empty();
  OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForRead);
  if (!material) return;
  resbuf* data = material->xData(kTagApplication);
  if (resbuf* tag = findTag(data)) {
    position = tag->rbnext->resval.rint;
    shape = tag->rbnext->rbnext->resval.rint;
    // The text is four links on from the tag's head, past position, shape and the third 1070. A
    // tag that ends sooner leaves text empty.
    const resbuf* textItem = tag->rbnext->rbnext->rbnext ? tag->rbnext->rbnext->rbnext->rbnext : nullptr;
    if (textItem && textItem->restype == 1000 && textItem->resval.rstring) text = textItem->resval.rstring;
  }
  odutRelRb(data);
  material->close();
}

// Returns 1 when a new tag was stored, 0 otherwise. On a material that already has a tag it
// changes the position alone and ignores shape and text; SetCurrentSwatchShape is what changes the
// shape there.
int WriteMaterialTag(OdDbMaterial* material, int shape, int position, const wchar_t* text) {
  if (!material) return 0;
  resbuf* data = material->xData(kTagApplication);
  if (data && findTag(data)) {
    odutRelRb(data);
    setTagPosition(material, position);
    return 0;
  }
  // The application name has to be registered before extended data can use it.
  kvdbRegApp(kTagApplication);
  resbuf* tag = newTag(position, shape, text);
  // "ACAD" data that holds no tag (another program's) stays, after the
  // tag: without one the material would never be listed.
  if (data) {
    resbuf* last = tag;
    while (last->rbnext) last = last->rbnext;
    // The new tag brings its own 1001 item, so the old chain joins from its second item. Cutting
    // it off data leaves a lone head there, and the two releases below free each item once.
    last->rbnext = data->rbnext;
    data->rbnext = nullptr;
  }
  odutRelRb(data);
  const OdResult result = material->setXData(tag);
  odutRelRb(tag);
  return result == eOk ? 1 : 0;
}

bool FindMaterialAtPosition(int index, CString& name, int& shape) {
  name.Empty();
  shape = kSwatchSphere;
  // List index 0 stands for Global, whose tag holds -1; from 1 up the index is the position
  // itself.
  const int wanted = index == 0 ? -1 : index;
  OdDbDictionary* materials = openMaterials(OdDb::kForRead);
  if (!materials) return false;
  bool found = false;
  ++dictionaryWalks;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(OdRx::kDictCollated); !found && !it->done();
       it->next()) {
    OdDbObject* object = nullptr;
    if (it->getObject(object, OdDb::kForRead) != eOk || !object) continue;
    if (object->isKindOf(OdDbMaterial::desc())) {
      resbuf* data = object->xData(kTagApplication);
      if (resbuf* tag = findTag(data)) {
        if (tag->rbnext->resval.rint == wanted) {
          name = static_cast<OdDbMaterial*>(object)->name().c_str();
          shape = tag->rbnext->rbnext->resval.rint;
          found = true;
        }
      }
      odutRelRb(data);
    }
    object->close();
  }
  materials->close();
  return found;
}

// Tries the key as given, then an exact spelling among keys that differ by case, then the name
// stored in the material itself, for an entry keyed differently. With keys Oak and OAK, asking for
// OAK may first yield Oak, and the walk corrects it; without an exact match the first result
// stands. The dictionary stays open for the caller.
OdDbObjectId FindMaterialEntry(OdDbDictionary* materials, const wchar_t* name) {
  if (!materials || !name || !*name) return OdDbObjectId();
  OdDbObjectId id = materials->getAt(name);
  // Keys are found in any letter case; a drawing of another program may key
  // two materials apart by case alone, and the one spelt as asked is meant.
  if (!id.isNull() && materials->nameAt(id) != OdString(name)) {
    ++dictionaryWalks;
    for (OdDbDictionaryIteratorPtr it = materials->newIterator(); !it->done(); it->next())
      if (it->name() == OdString(name)) {
        id = it->objectId();
        break;
      }
  }
  if (id.isNull()) ++dictionaryWalks;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(); id.isNull() && !it->done(); it->next()) {
    OdDbObject* object = nullptr;
    if (it->getObject(object, OdDb::kForRead) != eOk || !object) continue;
    if (object->isKindOf(OdDbMaterial::desc()) && static_cast<OdDbMaterial*>(object)->name().iCompare(name) == 0)
      id = it->objectId();
    object->close();
  }
  return id;
}

// The dictionary is opened and closed here, so a caller must not hold it open for write. The
// material returned is open in the given mode and the caller closes it; null means not found or
// not opened.
OdDbMaterial* OpenMaterialByName(const wchar_t* name, OdDb::OpenMode mode) {
  if (!name || !*name) return nullptr;
  OdDbDictionary* materials = openMaterials(OdDb::kForRead);
  if (!materials) return nullptr;
  const OdDbObjectId id = FindMaterialEntry(materials, name);
  materials->close();
  OdDbMaterial* material = nullptr;
  if (id.isNull() || oddbOpenObject(material, id, mode) != eOk) return nullptr;
  return material;
}

void GetMaterialIdByName(const wchar_t* name, OdDbObjectId& id) {
  id = OdDbObjectId();
  if (!name) return;
  OdDbDictionary* materials = openMaterials(OdDb::kForRead);
  if (!materials) return;
  id = FindMaterialEntry(materials, name);
  materials->close();
}

bool EntityUsesMaterial(const OdDbEntity* entity, const OdDbObjectId& materialId, const wchar_t* name) {
  const OdDbObjectId own = entity->materialId();
  // Ids decide when both are known; otherwise the entity's material name is compared, in any
  // letter case.
  if (!own.isNull() && !materialId.isNull()) return own == materialId;
  return entity->material().iCompare(name) == 0;
}

namespace {

// Whether an entity of the block names the material.
bool blockUsesMaterial(const OdDbObjectId& blockId, const OdDbObjectId& materialId, const wchar_t* name) {
  OdDbBlockTableRecord* block = nullptr;
  if (oddbOpenObject(block, blockId, OdDb::kForRead) != eOk) return false;
  bool used = false;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !used && !it->done(); it->step()) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, it->objectId(), OdDb::kForRead) != eOk) continue;
    used = EntityUsesMaterial(entity, materialId, name);
    entity->close();
  }
  block->close();
  return used;
}

bool layerUsesMaterial(const OdDbObjectId& layerId, const OdDbObjectId& materialId) {
  OdDbLayerTableRecord* layer = nullptr;
  if (oddbOpenObject(layer, layerId, OdDb::kForRead) != eOk) return false;
  // Two null ids would compare equal, so without the null test a name that finds no material could
  // match a layer that has none.
  const bool used = !materialId.isNull() && layer->materialId() == materialId;
  layer->close();
  return used;
}

}  // namespace

// Every block counts (model space, each layout, each definition) and every
// layer: a material named anywhere must not be deleted or replaced.
bool IsMaterialInUse(const wchar_t* name) {
  if (!panelDatabase || !name) return false;
  // Record ids are collected first, and a table is closed before its records are opened. Slot 0
  // holds blocks and slot 1 layers.
  OdDbObjectIdArray tables[2];
  const OdDbObjectId tableIds[2] = {panelDatabase->getBlockTableId(), panelDatabase->getLayerTableId()};
  for (int t = 0; t < 2; ++t) {
    OdDbSymbolTable* table = nullptr;
    if (oddbOpenObject(table, tableIds[t], OdDb::kForRead) != eOk) continue;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      tables[t].push_back(it->getRecordId());
    table->close();
  }
  OdDbObjectId materialId;
  GetMaterialIdByName(name, materialId);
  for (const OdDbObjectId& blockId : tables[0])
    if (blockUsesMaterial(blockId, materialId, name)) return true;
  for (const OdDbObjectId& layerId : tables[1])
    if (layerUsesMaterial(layerId, materialId)) return true;
  return false;
}

// Gives the material a neutral opaque look: ambient and diffuse grey at 128, 128, 128, with a
// white specular colour. Name, description and tag are not touched, so it can run before or after
// they are set.
void ApplyDefaultMaterialProperties(OdDbMaterial* material) {
  if (!material) return;
  OdGiMaterialMap defaultMap;
  defaultMap.setSource(OdGiMaterialMap::kFile);
  defaultMap.setSourceFileName(OdString());
  defaultMap.setBlendFactor(1.0);
  OdGiMapper mapper;
  mapper.setProjection(OdGiMapper::kPlanar);
  mapper.setUTiling(OdGiMapper::kTile);
  mapper.setVTiling(OdGiMapper::kTile);
  mapper.setAutoTransform(OdGiMapper::kNone);
  mapper.setTransform(OdGeMatrix3d::kIdentity);
  defaultMap.setMapper(mapper);
  auto colorOf = [](OdUInt8 red, OdUInt8 green, OdUInt8 blue) {
    OdGiMaterialColor color;
    color.setMethod(OdGiMaterialColor::kOverride);
    color.setFactor(1.0);
    color.setColor(OdCmEntityColor(red, green, blue));
    return color;
  };
  material->setIlluminationModel(OdDbMaterial::kBlinnShader);
  material->setMode(OdDbMaterial::kRealistic);
  material->setChannelFlags(0x7F);
  material->setAmbient(colorOf(128, 128, 128));
  material->setDiffuse(colorOf(128, 128, 128), defaultMap);
  OdGiMaterialColor specularColor;
  OdGiMaterialMap specularMap;
  // Specular is read back first because its setter takes colour, map and gloss together, and just
  // the colour is to change.
  double gloss = 0.5;
  material->specular(specularColor, specularMap, gloss);
  material->setSpecular(colorOf(255, 255, 255), specularMap, gloss);
  material->setReflectivity(0.5);
  material->setRefraction(1.0, defaultMap);
  material->setTranslucence(0.0);
  material->setSelfIllumination(0.0);
  // Fully opaque: the library keeps the opacity as a fraction.
  material->setOpacity(1.0, defaultMap);
  material->setBump(defaultMap);
}

// True means that the name is refused and the user has already been told, so callers just return
// to the field. It trims a copy: callers have to trim the name they store.
bool RejectMaterialName(const wchar_t* name) {
  CString trimmed(name ? name : L"");
  trimmed.Trim();
  if (trimmed.IsEmpty()) {
    KvUiMessageBox(materialText(32827), nullptr, 48);
    return true;
  }
  static const wchar_t kForbidden[] = L"<>/\\\":;?*|'`";
  // Characters are tried in the order of this table, not of the name: for a?b:c the message names
  // the colon, and no second message follows for the question mark.
  for (const wchar_t* c = kForbidden; *c; ++c) {
    if (trimmed.Find(*c) >= 0) {
      // The character found, which the message names.
      const wchar_t found[2] = {*c, 0};
      CString message;
      message.Format(materialText(1034), found);
      KvUiMessageBox(message, nullptr, 48);
      return true;
    }
  }
  return false;
}

// Without a source the target stays as it was. The source is looked up through the dictionary, so
// this has to run before the dictionary is opened for write. Name, description and tag are left to
// the caller.
void CopyMaterialProperties(OdDbMaterial* target, const wchar_t* sourceName) {
  if (!target) return;
  OdDbMaterial* source = OpenMaterialByName(sourceName, OdDb::kForRead);
  if (!source) return;
  OdGiMaterialColor color;
  OdGiMaterialMap map;
  double value = 0.0;
  target->setIlluminationModel(source->illuminationModel());
  target->setMode(source->mode());
  target->setChannelFlags(source->channelFlags());
  source->diffuse(color, map);
  target->setDiffuse(color, map);
  target->setReflectivity(source->reflectivity());
  source->refraction(value, map);
  target->setRefraction(value, map);
  target->setTranslucence(source->translucence());
  target->setSelfIllumination(source->selfIllumination());
  source->opacity(value, map);
  target->setOpacity(value, map);
  source->bump(map);
  target->setBump(map);
  source->close();
}

void SetCurrentSwatchShape(int shape) {
  OdDbMaterial* material = OpenMaterialByName(currentMaterialName, OdDb::kForWrite);
  if (!material) return;
  // The whole chain is written back, so the position and text in the tag survive. Without a tag
  // neither the material nor the panel's shape changes, which keeps the two in step.
  resbuf* data = material->xData(kTagApplication);
  if (resbuf* tag = findTag(data)) {
    tag->rbnext->rbnext->resval.rint = static_cast<short>(shape);
    material->setXData(data);
    if (materialPanel) materialPanel->currentSwatchShape = shape;
  }
  odutRelRb(data);
  material->close();
}
