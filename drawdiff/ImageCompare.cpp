// Raster images: tone, placement, clip boundary and display options, and
// the files their definitions name.
#include "KindCompare.h"

#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>

#include <algorithm>

namespace {

// Both unset is equal; otherwise both must open and name the same file.
bool sameImageFile(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  if (newId.isNull() && oldId.isNull())
    return true;
  OdDbObject* newDefinition = nullptr;
  if (oddbOpenObject(newDefinition, newId, OdDb::kForRead) != eOk)
    return false;
  OdDbObject* oldDefinition = nullptr;
  if (oddbOpenObject(oldDefinition, oldId, OdDb::kForRead) != eOk) {
    newDefinition->close();
    return false;
  }
  const bool equal = newDefinition->isKindOf(OdDbRasterImageDef::desc()) &&
                     oldDefinition->isKindOf(OdDbRasterImageDef::desc()) &&
                     static_cast<const OdDbRasterImageDef*>(newDefinition)->sourceFileName() ==
                         static_cast<const OdDbRasterImageDef*>(oldDefinition)->sourceFileName();
  newDefinition->close();
  oldDefinition->close();
  return equal;
}

// Parallel within the comparison's tolerance where it is wider than the
// library's: a file's vector of one pixel (a hundredth long) written with
// 1e-12 of noise turns by more than the library's tolerance.
bool parallelWithin(const OdGeVector3d& a, const OdGeVector3d& b, double tolerance) {
  OdGeTol wider = OdGeContext::gTol;
  wider.setEqualVector(std::max(tolerance, wider.equalVector()));
  return a.isParallelTo(b, wider);
}

}  // namespace

bool compareRasterImages(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbRasterImage*>(newEntity);
  const auto* b = static_cast<const OdDbRasterImage*>(oldEntity);
  if (a->brightness() != b->brightness() || a->contrast() != b->contrast() || a->fade() != b->fade())
    return false;
  OdGePoint3d originA, originB;
  OdGeVector3d uA, vA, uB, vB;
  a->getOrientation(originA, uA, vA);
  b->getOrientation(originB, uB, vB);
  if (!same(originA, originB) || !parallelWithin(uA, uB, context.within.tolerance()) ||
      !parallelWithin(vA, vB, context.within.tolerance()))
    return false;
  const std::vector<OdGePoint2d> clipA = a->clipBoundary();
  const std::vector<OdGePoint2d> clipB = b->clipBoundary();
  if (clipA.size() != clipB.size())
    return false;
  for (size_t i = 0; i < clipA.size(); ++i) {
    if (!same(clipA[i], clipB[i]))
      return false;
  }
  for (OdDbRasterImage::ImageDisplayOpt option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned,
                                                  OdDbRasterImage::kClip, OdDbRasterImage::kTransparent}) {
    if (a->isSetDisplayOpt(option) != b->isSetDisplayOpt(option))
      return false;
  }
  if (a->isClipped() != b->isClipped() || a->clipBoundaryType() != b->clipBoundaryType())
    return false;
  return sameImageFile(a->imageDefId(), b->imageDefId());
}
