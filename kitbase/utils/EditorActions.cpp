/*
 * Posts regenerations and hands object ids to the editor as its previous selection. Ids are
 * gathered in a temporary host set, whose name goes to the overload for names; the set is freed on
 * every way out.
 */
#include <kitbase/utils/EditorActions.h>

#include <host/Selection.h>
#include <host/SelectionHelper.h>
#include <host/Viewports.h>

#include <drawing/DbAdsName.h>

namespace jwutads {

namespace {

// A selection set of the host, freed when the object goes.
class ScopedSelectionSet {
 public:
  ScopedSelectionSet() { m_made = kvedSSAdd(nullptr, nullptr, m_name) == RTNORM; }
  ~ScopedSelectionSet() {
    if (m_made) kvedSSFree(m_name);
  }
  // A copy would free the same host set a second time.
  ScopedSelectionSet(const ScopedSelectionSet&) = delete;
  ScopedSelectionSet& operator=(const ScopedSelectionSet&) = delete;

  bool made() const { return m_made; }
  const long* name() const { return m_name; }

  bool add(const OdDbObjectId& id) {
    AdsName entity = {0, 0};
    // The set's name is both source and result, so the set grows in place.
    return oddbGetAdsName(entity, id) == eOk && kvedSSAdd(entity, m_name, m_name) == RTNORM;
  }

 private:
  AdsName m_name = {0, 0};
  bool m_made = false;
};

}  // namespace

int KvedRegen() { return kvedPostRegenAll(); }

int KvedRegenAll() { return kvedPostRegenAll(); }

int kvedSSSetPrevious(const OdArray<OdDbObjectId>& ids) {
  ScopedSelectionSet set;
  if (!set.made()) return RTERROR;
  // The first id that cannot be added ends the call before the editor's previous selection is
  // touched.
  for (const OdDbObjectId& id : ids)
    if (!set.add(id)) return RTERROR;
  return kvedSSSetPrevious(set.name());
}

int kvedSSSetPrevious(const long* name) {
  CJwSSGet* selection = gSSGet();
  if (!selection || !name) return RTERROR;
  return selection->setPrevious(name);
}

}  // namespace jwutads
