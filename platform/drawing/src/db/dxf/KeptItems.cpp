#include "KeptItems.h"

#include "../DbStub.h"
#include "../ObjectAccess.h"
#include "DxfItemReader.h"
#include "DxfItemStream.h"
#include "DxfTextWriter.h"
#include "DxfValueText.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbSymbolTable.h>
#include <drawing/DwgDataType.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace oddb {
namespace {

bool isKeptItemSaved(const OdDbObjectId& id) {
  return id.isValid() && !id.isEffectivelyErased();
}

// A record's name, read without an open; empty for no record.
OdString keptRecordName(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbSymbolTableRecord::desc()))
    return OdString();
  OdDbInternalRead reading(stub->object);
  return static_cast<const OdDbSymbolTableRecord*>(stub->object)->getName();
}

// Groups whose values name objects by handle.
bool namesHandle(int code, OdDb::DwgDataType type) {
  switch (type) {
    case OdDb::kDwgSoftPointerId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardOwnershipId:
      return true;
    default:
      return (code >= 320 && code <= 329) || code == 1005;
  }
}

bool isPropertyCode(int code) {
  switch (code) {
    case 6:
    case 62:
    case 420:
    case 430:
    case 370:
    case 48:
    case 60:
      return true;
    default:
      return false;
  }
}

}  // namespace

void takeKeptItem(const dxf::DxfFileItem& item, const dxf::DxfTextEncoding& encoding, OdDbDatabase* database,
                  KeptItemList& kept) {
  for (int pair = 0; pair < item.pairs; ++pair) {
    KeptItem taken;
    taken.code = item.groupCode + 10 * pair;
    taken.text = item.kind == dxf::DxfFileItem::kString ? encoding.toUtf8(item.texts[pair]) : item.texts[pair];
    kept.push_back(std::move(taken));
  }
  OdUInt64 handle = 0;
  if (database && namesHandle(item.groupCode, oddbGroupCodeToType(item.groupCode)) &&
      dxf::parseHandle(item.texts[0], handle) && handle != 0)
    database->getOdDbObjectId(OdDbHandle(handle), true);
}

void takeKeptItems(const dxf::DxfItemStream& items, size_t first, size_t last, OdDbDatabase* database,
                   KeptItemList& kept) {
  for (size_t i = first; i < last; ++i)
    takeKeptItem(items.at(i), items.encoding(), database, kept);
}

bool takeLastItem(OdDbDxfFiler* filer, KeptItemList& kept) {
  auto* reader = dxf::itemReaderOf(filer);
  const dxf::DxfFileItem* item = reader ? reader->lastItem() : nullptr;
  // Another's group (the entity's, among the class's) is left to its owner.
  if (!item || reader->isOthersGroup(item->groupCode))
    return false;
  if (item->kind == dxf::DxfFileItem::kInvalid) {
    reader->refuseInvalidValue(*item);
    return true;
  }
  takeKeptItem(*item, reader->items().encoding(), filer->database(), kept);
  return true;
}

bool claimLastItem(OdDbDxfFiler* filer, KeptItemList& kept) {
  auto* reader = dxf::itemReaderOf(filer);
  const dxf::DxfFileItem* item = reader ? reader->lastItem() : nullptr;
  if (!item)
    return false;
  if (item->kind == dxf::DxfFileItem::kInvalid) {
    reader->refuseInvalidValue(*item);
    return true;
  }
  reader->claimLastItem();
  takeKeptItem(*item, reader->items().encoding(), filer->database(), kept);
  return true;
}

bool isOthersLastItem(OdDbDxfFiler* filer) {
  auto* reader = dxf::itemReaderOf(filer);
  const dxf::DxfFileItem* item = reader ? reader->lastItem() : nullptr;
  return item && reader->isOthersGroup(item->groupCode);
}

int proxyClassNumberAsRead(const KeptItemList& data) {
  for (const KeptItem& item : data) {
    if (item.code != 91)
      continue;
    char* end = nullptr;
    const long number = std::strtol(item.text.c_str(), &end, 10);
    return end != item.text.c_str() && number >= 0 && number <= INT32_MAX ? static_cast<int>(number) : -1;
  }
  return -1;
}

void writeProxyData(OdDbDxfFiler* filer, const KeptItemList& data, size_t begin, int number) {
  bool numbered = number < 0;
  for (size_t i = begin; i < data.size(); ++i) {
    if (data[i].code == 91 && !numbered) {
      writeKeptItem(filer, KeptItem{91, std::to_string(number)});
      numbered = true;
    } else {
      writeKeptItem(filer, data[i]);
    }
  }
}

void writeKeptItem(OdDbDxfFiler* filer, const KeptItem& item) {
  if (auto* writer = dynamic_cast<dxf::DxfTextWriter*>(filer)) {
    writer->wrText(item.code, item.text);
    return;
  }
  // Another filer takes the values typed.
  double real = 0.0;
  OdInt64 integer = 0;
  OdUInt64 handle = 0;
  switch (oddbGroupCodeToType(item.code)) {
    case OdDb::kDwgReal:
    case OdDb::kDwg3Real:
      dxf::parseReal(item.text, real);
      filer->wrDouble(item.code, real);
      break;
    case OdDb::kDwgInt8:
    case OdDb::kDwgInt16:
    case OdDb::kDwgInt32:
    case OdDb::kDwgInt64:
      dxf::parseWholeNumber(item.text, integer);
      filer->wrInt64(item.code, integer);
      break;
    case OdDb::kDwgBChunk: {
      OdBinaryData bytes;
      dxf::parseHex(item.text, bytes);
      filer->wrBinaryChunk(item.code, bytes);
      break;
    }
    case OdDb::kDwgSoftPointerId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardOwnershipId:
      dxf::parseHandle(item.text, handle);
      filer->wrHandle(item.code, OdDbHandle(handle));
      break;
    default:
      filer->wrString(item.code, dxf::unescapeText(item.text));
      break;
  }
}

void writeKeptItems(OdDbDxfFiler* filer, const KeptItemList& kept) {
  for (const KeptItem& item : kept)
    writeKeptItem(filer, item);
}

void dwgOutKeptItems(OdDbDwgFiler* filer, const KeptItemList& kept) {
  filer->wrInt32(static_cast<OdInt32>(kept.size()));
  for (const KeptItem& item : kept) {
    filer->wrInt16(static_cast<OdInt16>(item.code));
    filer->wrInt32(static_cast<OdInt32>(item.text.size()));
    filer->wrBytes(item.text.data(), static_cast<OdUInt32>(item.text.size()));
  }
}

void dwgInKeptItems(OdDbDwgFiler* filer, KeptItemList& kept) {
  kept.clear();
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    KeptItem item;
    item.code = filer->rdInt16();
    const OdInt32 size = filer->rdInt32();
    if (size < 0 || filer->filerStatus() != eOk)
      break;
    item.text.resize(static_cast<size_t>(size));
    filer->rdBytes(item.text.data(), static_cast<OdUInt32>(size));
    kept.push_back(std::move(item));
  }
}

// ---- kept entities and objects ----

bool KeptItems::Properties::operator==(const Properties& other) const {
  return linetypeId == other.linetypeId && color == other.color && lineWeight == other.lineWeight &&
         linetypeScale == other.linetypeScale && visibility == other.visibility;
}

KeptItems::Properties KeptItems::propertiesOf(const OdDbEntity* entity) {
  Properties properties;
  properties.linetypeId = entity->linetypeId();
  properties.color = entity->color();
  properties.lineWeight = entity->lineWeight();
  properties.linetypeScale = entity->linetypeScale();
  properties.visibility = entity->visibility();
  return properties;
}

bool KeptItems::read(OdDbDxfFiler* filer) {
  auto* reader = dxf::itemReaderOf(filer);
  if (!reader)
    return false;
  m_dxfName = reader->typeName();
  for (size_t i = reader->first(); i < reader->last(); ++i) {
    if (reader->items().at(i).kind == dxf::DxfFileItem::kInvalid) {
      reader->refuseInvalidValue(reader->items().at(i));
      return true;
    }
  }
  KeptItemList all;
  // Not the handle and owner a writer put among the class's groups, which
  // the object part writes.
  for (size_t i = reader->first(); i < reader->last(); ++i)
    if (!reader->isPassedOver(i))
      takeKeptItem(reader->items().at(i), reader->items().encoding(), filer->database(), all);
  // The object part is OdDbObject's (the handle, the owner and the groups
  // "{NAME" ... up to the next 102, other programs' ones among them).
  size_t at = 0;
  while (at < all.size()) {
    const int code = all[at].code;
    if (code == 5 || code == 105 || code == 330) {
      ++at;
    } else if (code == 102) {
      // One without its end ends at the class data, as OdDbObject reads it.
      size_t end = at + 1;
      while (end < all.size() && all[end].code != 102 && all[end].code != 100)
        ++end;
      at = end < all.size() && all[end].code == 102 ? end + 1 : end;
    } else {
      break;
    }
  }
  size_t end = at;
  while (end < all.size() && all[end].code != 1001)
    ++end;
  m_data.assign(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(at)),
                std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
  gatherEntityPart();
  return true;
}

bool isEntityPartCode(int code) {
  switch (code) {
    case 8: case 6: case 62: case 420: case 430: case 440: case 370: case 48: case 60: case 67: case 410:
    case 347: case 380: case 390: case 284:
      return true;
    default:
      return false;
  }
}

// As OdDbEntity and OdDbKeptEntity read them: the groups before the marker
// AcDbEntity, its own, and the run of entity groups right after the next
// marker, in that order after the marker.
void KeptItems::gatherEntityPart() {
  const auto isMarker = [](const KeptItem& item) { return item.code == 100; };
  const auto entityMarker = std::find_if(m_data.begin(), m_data.end(), [](const KeptItem& item) {
    return item.code == 100 && item.text == "AcDbEntity";
  });
  if (entityMarker == m_data.end())
    return;
  // Before the marker only the entity's groups stand (OdDbEntity reads them).
  if (!std::all_of(m_data.begin(), entityMarker, [](const KeptItem& item) { return isEntityPartCode(item.code); }))
    return;
  const auto classMarker = std::find_if(entityMarker + 1, m_data.end(), isMarker);
  auto runEnd = classMarker;
  if (classMarker != m_data.end()) {
    runEnd = std::find_if(classMarker + 1, m_data.end(), [](const KeptItem& item) { return !isEntityPartCode(item.code); });
  }
  KeptItemList gathered;
  gathered.reserve(m_data.size());
  gathered.push_back(*entityMarker);
  gathered.insert(gathered.end(), m_data.begin(), entityMarker);
  gathered.insert(gathered.end(), entityMarker + 1, classMarker);
  if (classMarker != m_data.end()) {
    gathered.insert(gathered.end(), classMarker + 1, runEnd);
    gathered.push_back(*classMarker);
  }
  gathered.insert(gathered.end(), runEnd, m_data.end());
  m_data = std::move(gathered);
}

bool KeptItems::hasEntityPart() const {
  return !m_data.empty() && m_data.front().code == 100 && m_data.front().text == "AcDbEntity";
}

void KeptItems::noteProperties(const OdDbEntity* entity) {
  m_properties = propertiesOf(entity);
}

void KeptItems::writeObjectPart(OdDbDxfFiler* filer, const OdDbObject* object) const {
  if (object->isDBRO())
    filer->wrHandle(5, object->handle());
  if (const KeptItemList* groups = OdDbObjectAccess::applicationGroups(object))
    writeKeptItems(filer, *groups);
  OdDbObjectIdArray reactors;
  for (const OdDbObjectId& reactorId : object->getPersistentReactors()) {
    if (isKeptItemSaved(reactorId))
      reactors.append(reactorId);
  }
  if (!reactors.isEmpty()) {
    filer->wrString(102, L"{ACAD_REACTORS");
    for (const OdDbObjectId& reactorId : reactors)
      filer->wrObjectId(330, reactorId);
    filer->wrString(102, L"}");
  }
  const OdDbObjectId dictionary = object->extensionDictionary();
  if (isKeptItemSaved(dictionary)) {
    filer->wrString(102, L"{ACAD_XDICTIONARY");
    filer->wrObjectId(360, dictionary);
    filer->wrString(102, L"}");
  }
  filer->wrObjectId(330, object->ownerId());
}

void KeptItems::writeData(OdDbDxfFiler* filer, const OdDbEntity* entity) const {
  size_t entityEnd = 0;
  if (entity && hasEntityPart()) {
    entityEnd = 1;
    while (entityEnd < m_data.size() && m_data[entityEnd].code != 100)
      ++entityEnd;
    writeEntityPart(filer, entity, 0, entityEnd);
  }
  // A proxy object names its class by its number in the list written.
  const auto* writer = dynamic_cast<const dxf::DxfTextWriter*>(filer);
  const int number = writer && m_dxfName == L"ACAD_PROXY_OBJECT"
                         ? writer->classNumberOfRead(proxyClassNumberAsRead(m_data))
                         : -1;
  writeProxyData(filer, m_data, entityEnd, number);
}

// The layer and linetype by the names their records have now; the other
// properties as the file held them while they are unchanged, else as the
// entity has them (where the layer was).
void KeptItems::writeEntityPart(OdDbDxfFiler* filer, const OdDbEntity* entity, size_t begin, size_t end) const {
  const bool changed = !(propertiesOf(entity) == m_properties);
  const auto writeProperties = [&] {
    const OdString linetype = keptRecordName(entity->linetypeId());
    if (!linetype.isEmpty())
      filer->wrString(6, linetype);
    const OdCmColor color = entity->color();
    if (!color.isByLayer())
      filer->wrInt16(62, color.colorIndex());
    if (color.isByColor())
      filer->wrInt32(420, static_cast<OdInt32>(color.red()) << 16 | color.green() << 8 | color.blue());
    if (color.hasColorName())
      filer->wrString(430, color.bookName() + L"$" + color.colorName());
    if (entity->lineWeight() != OdDb::kLnWtByLayer)
      filer->wrInt16(370, static_cast<OdInt16>(entity->lineWeight()));
    filer->wrDoubleOpt(48, entity->linetypeScale(), 1.0);
    if (entity->visibility() == OdDb::kInvisible)
      filer->wrInt16(60, 1);
  };
  bool written = false;
  for (size_t i = begin; i < end; ++i) {
    const KeptItem& item = m_data[i];
    if (item.code == 8) {
      const OdString layer = keptRecordName(entity->layerId());
      if (layer.isEmpty())
        writeKeptItem(filer, item);
      else
        filer->wrString(8, layer);
      if (changed && !written) {
        writeProperties();
        written = true;
      }
    } else if (changed && isPropertyCode(item.code)) {
      continue;
    } else if (item.code == 6) {
      const OdString linetype = keptRecordName(entity->linetypeId());
      if (linetype.isEmpty())
        writeKeptItem(filer, item);
      else
        filer->wrString(6, linetype);
    } else {
      writeKeptItem(filer, item);
    }
  }
  if (changed && !written)
    writeProperties();
}

void KeptItems::dwgOut(OdDbDwgFiler* filer) const {
  filer->wrText(m_dxfName);
  dwgOutKeptItems(filer, m_data);
  filer->wrHardPointerId(m_properties.linetypeId);
  m_properties.color.dwgOut(filer);
  filer->wrInt16(static_cast<OdInt16>(m_properties.lineWeight));
  filer->wrDouble(m_properties.linetypeScale);
  filer->wrInt16(static_cast<OdInt16>(m_properties.visibility));
}

void KeptItems::dwgIn(OdDbDwgFiler* filer) {
  m_dxfName = filer->rdString();
  dwgInKeptItems(filer, m_data);
  m_properties.linetypeId = filer->rdHardPointerId();
  m_properties.color.dwgIn(filer);
  m_properties.lineWeight = static_cast<OdDb::LineWeight>(filer->rdInt16());
  m_properties.linetypeScale = filer->rdDouble();
  m_properties.visibility = static_cast<OdDb::Visibility>(filer->rdInt16());
}

OdDbObjectId keptHandleId(OdDbDatabase* database, const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (!database || begin == std::string::npos)
    return OdDbObjectId();
  const std::string hex = text.substr(begin, text.find_last_not_of(" \t\r") + 1 - begin);
  if (hex.empty() || hex.size() > 16 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return OdDbObjectId();
  return database->getOdDbObjectId(OdDbHandle(std::strtoull(hex.c_str(), nullptr, 16)));
}

}  // namespace oddb
