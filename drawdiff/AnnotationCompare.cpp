// Texts (with attributes and attribute definitions), block references
// (with multiple inserts) and viewports.
#include "DwgCompareImpl.h"
#include "KindCompare.h"
#include "RecordCompare.h"

#include <oda/DbBlockReference.h>
#include <oda/DbText.h>
#include <oda/DbViewport.h>

bool compareTexts(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  auto* a = static_cast<OdDbText*>(newEntity);
  auto* b = static_cast<OdDbText*>(oldEntity);
  const Within& within = context.within;
  if (!parallel(a->normal(), b->normal()) || !within(a->thickness(), b->thickness()) ||
      !same(a->alignmentPoint(), b->alignmentPoint()) || a->castShadows() != b->castShadows() ||
      !within(a->height(), b->height()) || a->horizontalMode() != b->horizontalMode() ||
      a->verticalMode() != b->verticalMode() || a->isDefaultAlignment() != b->isDefaultAlignment() ||
      a->isMirroredInX() != b->isMirroredInX() || a->isMirroredInY() != b->isMirroredInY() ||
      !within(a->oblique(), b->oblique()) || !same(a->position(), b->position()) ||
      a->receiveShadows() != b->receiveShadows() || !within(a->rotation(), b->rotation()) ||
      !within(a->widthFactor(), b->widthFactor()) || a->textString() != b->textString())
    return false;
  if (context.impl.option(&DwgCompareOptions::textStyles) && !compareTextStyles(a->textStyle(), b->textStyle()))
    return false;
  return compareAnnotative(a, b);
}

bool compareBlockReferences(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  auto* a = static_cast<OdDbBlockReference*>(newEntity);
  auto* b = static_cast<OdDbBlockReference*>(oldEntity);
  const Within& within = context.within;
  // The integer compared after the scale factors is the visibility, which
  // no other step compares.
  if (!same(a->position(), b->position()) || !within(a->rotation(), b->rotation()) ||
      !parallel(a->normal(), b->normal()) || !a->scaleFactors().isEqualTo(b->scaleFactors()) ||
      a->visibility() != b->visibility() || !sameHandle(a->blockTableRecord(), b->blockTableRecord()))
    return false;
  context.impl.markBlockReferenceAttributes(a, b);
  if (!compareAnnotative(a, b))
    return false;
  return !context.impl.option(&DwgCompareOptions::blockContents) ||
         context.impl.compareBlocks(a->blockTableRecord(), b->blockTableRecord());
}

bool compareViewports(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbViewport*>(newEntity);
  const auto* b = static_cast<const OdDbViewport*>(oldEntity);
  const Within& within = context.within;
  OdGePoint3d originA, originB;
  OdGeVector3d xAxisA, yAxisA, xAxisB, yAxisB;
  a->getUcs(originA, xAxisA, yAxisA);
  b->getUcs(originB, xAxisB, yAxisB);
  return within(a->customScale(), b->customScale()) && within(a->height(), b->height()) &&
         within(a->lensLength(), b->lensLength()) && within(a->twistAngle(), b->twistAngle()) &&
         within(a->viewHeight(), b->viewHeight()) && within(a->width(), b->width()) &&
         same(a->centerPoint(), b->centerPoint()) && same(originA, originB) && parallel(xAxisA, xAxisB) &&
         parallel(yAxisA, yAxisB) && parallel(a->gridIncrement(), b->gridIncrement()) &&
         a->isGridOn() == b->isGridOn() && a->isLocked() == b->isLocked() &&
         a->isNonRectClipOn() == b->isNonRectClipOn() && a->isOn() == b->isOn() &&
         a->isSnapOn() == b->isSnapOn() &&
         context.impl.compareEntities(a->nonRectClipEntityId(), b->nonRectClipEntityId()) &&
         a->number() == b->number() && parallel(a->snapIncrement(), b->snapIncrement()) &&
         same(a->viewCenter(), b->viewCenter()) && parallel(a->viewDirection(), b->viewDirection()) &&
         same(a->viewTarget(), b->viewTarget());
}
