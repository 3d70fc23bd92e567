#include "ProfileCache.h"

#include "ModelerGuard.h"

#include <drawing/DbArc.h>
#include <drawing/DbChangeStamp.h>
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

#include <algorithm>
#include <list>
#include <optional>
#include <vector>

namespace zmod {

struct CachedProfile::Entry {
  // A drawing object as it stood when the entry served it (a member type:
  // the entry has external linkage, a type of the anonymous namespace in it
  // would not).
  struct Served {
    long database = 0;
    OdDbObjectId id;
    OdUInt64 stamp = 0;
    bool operator==(const Served& other) const {
      return database == other.database && id == other.id && stamp == other.stamp;
    }
  };

  const OdRxClass* kind = nullptr;
  std::vector<OdUInt8> fields;
  Profile profile;
  std::optional<bool> crosses;
  // Objects of a drawing it served: one with the same change stamp since
  // is known again without filing it (every change of an object moves its
  // stamp, undo and redo too).
  std::vector<Served> served;
};

namespace {

using Served = CachedProfile::Entry::Served;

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

// The object as it stands now; a stamp of 0 when it is in no drawing.
Served servedNow(const OdDbEntity* entity) {
  Served now;
  now.id = entity->objectId();
  if (now.id.isNull())
    return now;
  now.database = oddbDatabaseSerial(entity->database());
  now.stamp = oddbChangeStamp(now.id);
  return now;
}

// A command works on a few objects at a time.
constexpr size_t kServedKept = 4;

void noteServed(CachedProfile::Entry& entry, const Served& now) {
  if (now.stamp == 0)
    return;
  auto& served = entry.served;
  // The object as it stood before no longer is.
  served.erase(std::remove_if(served.begin(), served.end(),
                              [&](const Served& old) { return old.database == now.database && old.id == now.id; }),
               served.end());
  if (served.size() >= kServedKept)
    served.erase(served.begin());
  served.push_back(now);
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
  bool keyed = filesItsWholeShape(entity);
  auto& cache = entries();
  const Served now = keyed ? servedNow(entity) : Served();
  auto found = cache.end();
  if (now.stamp != 0) {
    found = std::find_if(cache.begin(), cache.end(), [&](const std::shared_ptr<Entry>& entry) {
      return entry->kind == entity->isA() &&
             std::find(entry->served.begin(), entry->served.end(), now) != entry->served.end();
    });
  }
  std::vector<OdUInt8> fields;
  if (keyed && found == cache.end()) {
    try {
      fields = ownFields(entity);
      found = std::find_if(cache.begin(), cache.end(), [&](const std::shared_ptr<Entry>& entry) {
        return entry->kind == entity->isA() && entry->fields == fields;
      });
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
  if (found != cache.end()) {
    if (detail == ProfileDetail::kWhole && (*found)->profile.faceLeftOut) {
      // A new entry: who took the old one keeps what it took.
      auto completed = std::make_shared<Entry>();
      completed->kind = (*found)->kind;
      completed->fields = (*found)->fields;
      completed->profile = (*found)->profile;
      completed->served = (*found)->served;
      const OdResult status = completeProfile(entity, completed->profile);
      if (status != eOk)
        return status;
      *found = completed;
    }
    noteServed(**found, now);
    m_entry = *found;
    cache.splice(cache.begin(), cache, found);
    return eOk;
  }
  auto entry = std::make_shared<Entry>();
  const OdResult status = profileOf(entity, entry->profile, detail);
  if (status != eOk)
    return status;
  entry->kind = entity->isA();
  entry->fields = std::move(fields);
  noteServed(*entry, now);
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
