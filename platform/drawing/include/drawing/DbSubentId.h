#pragma once
// Subentities: a face, edge or vertex of an entity, named by its kind and
// an index, and reached through the path of the entity and the block
// references it sits in (outermost first, the entity last).
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/OdTypes.h>

// The graphics system's marker of the part of an entity drawn (a
// polyline's segment, a solid's face or edge).
typedef OdIntPtr OdGsMarker;

namespace OdDb {
enum SubentType {
  kNullSubentType = 0,
  kFaceSubentType = 1,
  kEdgeSubentType = 2,
  kVertexSubentType = 3,
  kMlineSubentCache = 4,
  kClassSubentType = 5,
  kAxisSubentType = 6,
};
}  // namespace OdDb

class OdDbSubentId {
 public:
  OdDbSubentId() = default;
  OdDbSubentId(OdDb::SubentType type, OdGsMarker index) : m_type(type), m_index(index) {}

  OdDb::SubentType type() const { return m_type; }
  void setType(OdDb::SubentType type) { m_type = type; }
  OdGsMarker index() const { return m_index; }
  void setIndex(OdGsMarker index) { m_index = index; }

  bool operator==(const OdDbSubentId& other) const {
    return m_type == other.m_type && m_index == other.m_index;
  }
  bool operator!=(const OdDbSubentId& other) const { return !(*this == other); }

 private:
  OdDb::SubentType m_type = OdDb::kNullSubentType;
  OdGsMarker m_index = 0;
};

class OdDbFullSubentPath {
 public:
  OdDbFullSubentPath() = default;
  OdDbFullSubentPath(OdDb::SubentType type, OdGsMarker index) : m_subentId(type, index) {}
  OdDbFullSubentPath(const OdDbObjectId& entityId, const OdDbSubentId& subentId)
      : m_objectIds{entityId}, m_subentId(subentId) {}
  OdDbFullSubentPath(const OdArray<OdDbObjectId>& objectIds, const OdDbSubentId& subentId)
      : m_objectIds(objectIds), m_subentId(subentId) {}

  const OdArray<OdDbObjectId>& objectIds() const { return m_objectIds; }
  OdArray<OdDbObjectId>& objectIds() { return m_objectIds; }
  const OdDbSubentId& subentId() const { return m_subentId; }
  OdDbSubentId& subentId() { return m_subentId; }

  bool operator==(const OdDbFullSubentPath& other) const {
    return m_objectIds == other.m_objectIds && m_subentId == other.m_subentId;
  }
  bool operator!=(const OdDbFullSubentPath& other) const { return !(*this == other); }

 private:
  OdArray<OdDbObjectId> m_objectIds;
  OdDbSubentId m_subentId;
};
typedef OdArray<OdDbFullSubentPath> OdDbFullSubentPathArray;
