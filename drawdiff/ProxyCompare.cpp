// Proxy entities and OLE frames: what they report of themselves, then their
// recorded bytes, which hold the data they keep.
#include "KindCompare.h"
#include "RecordingFiler.h"

#include <drawing/DbOle2Frame.h>
#include <drawing/DbProxyEntity.h>
#include <drawing/GeExtents3d.h>

namespace {

// The same answer to the extents query, and the same box when there is one.
bool sameExtentsOf(const OdDbEntity* a, const OdDbEntity* b) {
  OdGeExtents3d extentsA, extentsB;
  if (a->getGeomExtents(extentsA) != b->getGeomExtents(extentsB))
    return false;
  return same(extentsA.minPoint(), extentsB.minPoint()) && same(extentsA.maxPoint(), extentsB.maxPoint());
}

// A text both frames report must be equal; one that either lacks is not
// compared.
template <class Query>
bool sameWhenBothReport(Query query) {
  OdString textA, textB;
  const bool reportedA = query(0, textA);
  const bool reportedB = query(1, textB);
  return !(reportedA && reportedB) || textA == textB;
}

}  // namespace

bool compareProxies(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbProxyEntity*>(newEntity);
  const auto* b = static_cast<const OdDbProxyEntity*>(oldEntity);
  if (a->originalClassName() != b->originalClassName() || a->originalDxfName() != b->originalDxfName() ||
      a->proxyFlags() != b->proxyFlags() || a->originalDataFormat() != b->originalDataFormat() ||
      !sameExtentsOf(a, b))
    return false;
  return !compareRecordBytes(newEntity, oldEntity);
}

bool compareOleFrames(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbOle2Frame*>(newEntity);
  const auto* b = static_cast<const OdDbOle2Frame*>(oldEntity);
  if (!same(a->location(), b->location()))
    return false;
  OdRectangle3d frameA, frameB;
  a->position(frameA);
  b->position(frameB);
  if (!same(frameA.upLeft, frameB.upLeft) || !same(frameA.upRight, frameB.upRight) ||
      !same(frameA.lowLeft, frameB.lowLeft) || !same(frameA.lowRight, frameB.lowRight))
    return false;
  if (a->getType() != b->getType() || a->getUserType() != b->getUserType() ||
      a->outputQuality() != b->outputQuality())
    return false;
  const OdDbOle2Frame* frames[] = {a, b};
  if (!sameWhenBothReport([&](int i, OdString& name) { return frames[i]->getLinkName(name); }) ||
      !sameWhenBothReport([&](int i, OdString& path) { return frames[i]->getLinkPath(path); }))
    return false;
  return !compareRecordBytes(newEntity, oldEntity);
}
