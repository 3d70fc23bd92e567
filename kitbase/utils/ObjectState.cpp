#include <kitbase/utils/ObjectState.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/DbLookup.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandContext.h>
#include <host/RefEditWorkingSet.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayerTable.h>

#include <optional>

namespace jwutads {

namespace {

// A property of the entity's layer; nothing when the object is no entity
// or its layer cannot be opened as one.
template <class Property>
std::optional<bool> layerProperty(const OdDbObject* object, Property property) {
  if (!object || !object->isKindOf(OdDbEntity::desc())) return std::nullopt;
  const OdDbObjectPtr layer = static_cast<const OdDbEntity*>(object)->layerId().openObject(OdDb::kForRead);
  if (layer.isNull() || !layer->isKindOf(OdDbLayerTableRecord::desc())) return std::nullopt;
  return property(static_cast<const OdDbLayerTableRecord&>(*layer));
}

template <class Property>
std::optional<bool> layerProperty(const OdDbObjectId& id, Property property) {
  const OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  return layerProperty(object.get(), property);
}

template <class Property>
std::optional<bool> layerProperty(const long name[2], Property property) {
  OdDbObjectId id;
  if (!name || oddbGetObjectId(id, name) != eOk) return std::nullopt;
  return layerProperty(id, property);
}

const auto locked = [](const OdDbLayerTableRecord& layer) { return layer.isLocked(); };
const auto frozen = [](const OdDbLayerTableRecord& layer) { return layer.isFrozen(); };
const auto off = [](const OdDbLayerTableRecord& layer) { return layer.isOff(); };

int flag(std::optional<bool> value, int unknown) { return value ? (*value ? 1 : 0) : unknown; }

}  // namespace

int isObjLocked(const OdDbObjectId& id, int defaultValue) { return flag(layerProperty(id, locked), defaultValue); }
int isObjLocked(const OdDbObject* object, int defaultValue) {
  return flag(layerProperty(object, locked), defaultValue);
}
int isObjLocked(const long name[2], int defaultValue) { return flag(layerProperty(name, locked), defaultValue); }

int isObjFrozened(const OdDbObjectId& id) { return flag(layerProperty(id, frozen), 0); }
int isObjFrozened(const OdDbObject* object) { return flag(layerProperty(object, frozen), 0); }
int isObjFrozened(const long name[2]) { return flag(layerProperty(name, frozen), 0); }

int isObjOffed(const OdDbObjectId& id) { return flag(layerProperty(id, off), 0); }
int isObjOffed(const OdDbObject* object) { return flag(layerProperty(object, off), 0); }
int isObjOffed(const long name[2]) { return flag(layerProperty(name, off), 0); }

int isObjInWorkset(const OdDbObjectId& id, int defaultValue) {
  const CJwRefEditWorkingSet* workingSet = kvedRefEditWorkingSet();
  if (!workingSet) return defaultValue;
  return workingSet->contains(id) ? 1 : 0;
}

int isObjInWorkset(const OdDbObject* object, int defaultValue) {
  if (!object) return defaultValue;
  return isObjInWorkset(object->objectId(), defaultValue);
}

int isObjInWorkset(const long name[2], int defaultValue) {
  OdDbObjectId id;
  if (!name || oddbGetObjectId(id, name) != eOk || id.isNull()) return defaultValue;
  return isObjInWorkset(id, defaultValue);
}

int isLayerFrozened(const OdDbObjectId& layerId) {
  const OdDbObjectPtr layer = layerId.openObject(OdDb::kForRead);
  if (layer.isNull() || !layer->isKindOf(OdDbLayerTableRecord::desc())) return 0;
  return static_cast<const OdDbLayerTableRecord&>(*layer).isFrozen() ? 1 : 0;
}

int isLayerFrozened(const wchar_t* layerName) { return isLayerFrozened(layerName2Id(layerName)); }

bool isRefEditting() {
  const CJwRefEditWorkingSet* workingSet = kvedRefEditWorkingSet();
  return workingSet && workingSet->isActive();
}

int isObjInCurrentSpace(const OdDbObjectId& id) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  const OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  if (!database || object.isNull() || !object->isKindOf(OdDbEntity::desc())) return 0;
  return object->ownerId() == database->currentSpaceId() ? 1 : 0;
}

bool isCalledLispOrArx() {
  const CJwCommandContext* context = kvedCurrentCommandContext();
  if (context && context->isCalledByProgram()) return true;
  constexpr short kScript = 0x04;
  constexpr short kLisp = 0x20;
  constexpr short kApplication = 0x40;
  short active = 0;
  return getVar(L"CMDACTIVE", active, true) == RTNORM && (active & (kScript | kLisp | kApplication)) != 0;
}

}  // namespace jwutads
