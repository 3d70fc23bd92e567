#include "ProfileCache.h"

#include "ModelerGuard.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSpline.h>
#include <drawing/OdError.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <list>
#include <optional>
#include <vector>

namespace zmod {

struct CachedProfile::Entry {
  const OdRxClass* kind = nullptr;
  std::vector<OdUInt8> fields;
  Profile profile;
  std::optional<bool> crosses;
};

namespace {

// A command works on a handful of profiles at a time.
constexpr size_t kEntries = 8;

// The most recently used first.
std::list<std::shared_ptr<CachedProfile::Entry>>& entries() {
  static std::list<std::shared_ptr<CachedProfile::Entry>> cache;
  return cache;
}

std::vector<OdUInt8> filed(const OdDbEntity* entity, bool sharedFieldsOnly) {
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  filer->setFilerType(OdDb::kCopyFiler);
  filer->setDatabase(entity->database());
  if (sharedFieldsOnly)
    entity->OdDbEntity::dwgOutFields(filer);
  else
    entity->dwgOutFields(filer);
  return filer->bytes();
}

// What the entity's own class files after the fields all entities share.
std::vector<OdUInt8> ownFields(const OdDbEntity* entity) {
  std::vector<OdUInt8> all = filed(entity, false);
  const size_t shared = filed(entity, true).size();
  all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(shared, all.size())));
  return all;
}

// Classes whose own fields hold all of their shape. Others (a polyline
// whose vertices are objects of their own) are worked out every time.
bool filesItsWholeShape(const OdDbEntity* entity) {
  const OdRxClass* kind = entity->isA();
  return kind == OdDbLine::desc() || kind == OdDbArc::desc() || kind == OdDbCircle::desc() ||
         kind == OdDbEllipse::desc() || kind == OdDbPolyline::desc() || kind == OdDbSpline::desc() ||
         kind == OdDbRegion::desc();
}

// A loop of one whole circle or ellipse cannot cross itself.
bool isOneConicLoop(const Profile& profile) {
  if (!profile.closed || profile.shape.IsNull() || profile.shape.ShapeType() != TopAbs_WIRE)
    return false;
  TopExp_Explorer edges(profile.shape, TopAbs_EDGE);
  if (!edges.More())
    return false;
  const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
  edges.Next();
  if (edges.More() || !BRep_Tool::IsClosed(edge))
    return false;
  const GeomAbs_CurveType type = BRepAdaptor_Curve(edge).GetType();
  return type == GeomAbs_Circle || type == GeomAbs_Ellipse;
}

}  // namespace

CachedProfile::CachedProfile() = default;

CachedProfile::~CachedProfile() = default;

OdResult CachedProfile::take(const OdDbEntity* entity, ProfileDetail detail) {
  if (!entity)
    return eInvalidInput;
  std::vector<OdUInt8> fields;
  bool keyed = filesItsWholeShape(entity);
  if (keyed) {
    try {
      fields = ownFields(entity);
    } catch (const OdError&) {
      keyed = false;  // fields that cannot be filed give no key
    }
  }
  if (!keyed) {
    auto entry = std::make_shared<Entry>();
    const OdResult status = profileOf(entity, entry->profile, detail);
    if (status == eOk)
      m_entry = entry;
    return status;
  }
  auto& cache = entries();
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if ((*it)->kind != entity->isA() || (*it)->fields != fields)
      continue;
    if (detail == ProfileDetail::kWhole && (*it)->profile.faceLeftOut) {
      // A new entry: who took the old one keeps what it took.
      auto completed = std::make_shared<Entry>();
      completed->kind = (*it)->kind;
      completed->fields = (*it)->fields;
      completed->profile = (*it)->profile;
      const OdResult status = completeProfile(entity, completed->profile);
      if (status != eOk)
        return status;
      *it = completed;
    }
    m_entry = *it;
    cache.splice(cache.begin(), cache, it);
    return eOk;
  }
  auto entry = std::make_shared<Entry>();
  const OdResult status = profileOf(entity, entry->profile, detail);
  if (status != eOk)
    return status;
  entry->kind = entity->isA();
  entry->fields = std::move(fields);
  cache.push_front(entry);
  if (cache.size() > kEntries)
    cache.pop_back();
  m_entry = entry;
  return eOk;
}

const Profile& CachedProfile::profile() const {
  static const Profile none;
  return m_entry ? m_entry->profile : none;
}

bool CachedProfile::crossesItself() {
  if (!m_entry)
    return false;
  if (!m_entry->crosses) {
    bool oneConic = false;
    guarded([&] {
      oneConic = isOneConicLoop(m_entry->profile);
      return eOk;
    });
    m_entry->crosses = !oneConic && zmod::crossesItself(m_entry->profile);
  }
  return *m_entry->crosses;
}

}  // namespace zmod
