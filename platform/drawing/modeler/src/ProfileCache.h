#pragma once
// Profiles kept for the few entities a command works on. A drag asks for
// the profile of the same curve at every step, and working it out (its
// loop, plane and face, and whether it crosses itself) costs more than the
// extrusion made from it. An entry serves an entity of the same class
// whose own fields are filed byte for byte as before, so a changed entity
// never gets an old profile; the fields every entity shares (layer,
// colour, visibility ...) shape no profile and are left out. An object of
// a drawing an entry served is known again by its change stamp, without
// filing it, as long as that stays the same. Only classes
// whose own fields hold their whole shape are kept (curves, lightweight
// polylines, splines, regions); a polyline with vertex objects is not.
//
// The shapes of a cached profile are shared with the cache: hand them only
// to operations that copy what they build on (prisms made with copying).
#include "Profile.h"

#include <memory>

namespace zmod {

class CachedProfile {
 public:
  CachedProfile();
  ~CachedProfile();

  // profileOf the entity, from the cache when it can: eOk, or profileOf's
  // code (failures are not kept). An entry made with less detail than
  // asked for is completed on its own wire.
  OdResult take(const OdDbEntity* entity, ProfileDetail detail = ProfileDetail::kWhole);
  // The profile taken.
  const Profile& profile() const;
  // crossesItself of the profile, worked out once for an entry (of the
  // wire alone when the profile was taken without its face).
  bool crossesItself();

  // An entity's profile as the cache keeps it.
  struct Entry;

 private:
  std::shared_ptr<Entry> m_entry;
};

}  // namespace zmod
