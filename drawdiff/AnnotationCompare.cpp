// Texts (with attributes and attribute definitions), multiline texts,
// block references (with multiple inserts) and viewports.
#include "DwgCompareImpl.h"
#include "KindCompare.h"
#include "RecordCompare.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <drawing/DbViewport.h>

#include <cwctype>
#include <string>

namespace {

// The characters a text stands for: each "\U+XXXX" escape is its
// character, as drawing files spell what their code page lacks. A text
// spelt with escapes (read from a file whose escape a group split) and the
// same text spelt in its characters are one text.
std::wstring charactersOf(const OdString& text) {
  const std::wstring& spelt = text.str();
  // Most comparisons need no decoding: a text without the escape's opening is returned as it
  // stands.
  if (spelt.find(L"\\U+") == std::wstring::npos)
    return spelt;
  std::wstring characters;
  for (size_t i = 0; i < spelt.size(); ++i) {
    unsigned long code = 0;
    // An escape needs seven characters: the three of the opening and four digits. One cut short by
    // the end of the text, such as "\U+00B", fails the length test and is kept character by
    // character.
    bool escape = spelt.compare(i, 3, L"\\U+") == 0 && i + 7 <= spelt.size();
    for (size_t digit = i + 3; escape && digit < i + 7; ++digit) {
      // The first character that is no hexadecimal digit ends the loop with escape false. The code
      // is still updated once for it, but is then never used.
      escape = std::iswxdigit(static_cast<wint_t>(spelt[digit])) != 0;
      // Setting bit 0x20 makes a letter lower case, so B and b both give 11. For "\U+00B0" the
      // code goes 0, 0, 11, 176, which is the degree sign.
      code = code * 16 + (spelt[digit] <= L'9' ? spelt[digit] - L'0' : (spelt[digit] | 0x20) - L'a' + 10);
    }
    if (escape) {
      characters += static_cast<wchar_t>(code);
      // Six here and one from the loop's own step pass over the seven characters of the escape.
      i += 6;
    } else {
      characters += spelt[i];
    }
  }
  return characters;
}

bool sameCharacters(const OdString& a, const OdString& b) {
  // The plain comparison comes first, so the two decoded copies are built only for texts whose
  // spelling differs.
  return a == b || charactersOf(a) == charactersOf(b);
}

}  // namespace

// Returns true when the two count as equal. Both entities must be OdDbText or derived from it,
// since the casts are unchecked. The properties every text has come first, then the style if that
// option is on, then what belongs to attribute definitions or attributes. Those two kinds return
// from their own branch; compareAnnotative is reached by the other pairs.
bool compareTexts(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  auto* a = static_cast<OdDbText*>(newEntity);
  auto* b = static_cast<OdDbText*>(oldEntity);
  const Within& within = context.within;
  // Measures and angles go through the context's within, while modes and flags must match exactly.
  // The chain stops at the first difference, so the strings, which may need decoding, are compared
  // last.
  if (!parallel(a->normal(), b->normal()) || !within(a->thickness(), b->thickness()) ||
      !same(a->alignmentPoint(), b->alignmentPoint()) || a->castShadows() != b->castShadows() ||
      !within(a->height(), b->height()) || a->horizontalMode() != b->horizontalMode() ||
      a->verticalMode() != b->verticalMode() || a->isDefaultAlignment() != b->isDefaultAlignment() ||
      a->isMirroredInX() != b->isMirroredInX() || a->isMirroredInY() != b->isMirroredInY() ||
      !within(a->oblique(), b->oblique()) || !same(a->position(), b->position()) ||
      a->receiveShadows() != b->receiveShadows() || !within(a->rotation(), b->rotation()) ||
      !within(a->widthFactor(), b->widthFactor()) || !sameCharacters(a->textString(), b->textString()))
    return false;
  if (context.impl.option(&DwgCompareOptions::textStyles) && !compareTextStyles(a->textStyle(), b->textStyle()))
    return false;
  // cast gives null for an entity of another class, which is how the kind is told. The smart
  // pointer it returns is gone after this statement, so the raw pointer is good only while the
  // caller keeps the entity alive.
  const auto* definitionA = OdDbAttributeDefinition::cast(a).get();
  const auto* definitionB = OdDbAttributeDefinition::cast(b).get();
  if (definitionA && definitionB) {
    return definitionA->fieldLength() == definitionB->fieldLength() &&
           definitionA->isConstant() == definitionB->isConstant() &&
           definitionA->isInvisible() == definitionB->isInvisible() &&
           definitionA->isVerifiable() == definitionB->isVerifiable() &&
           definitionA->isPreset() == definitionB->isPreset() &&
           definitionA->lockPositionInBlock() == definitionB->lockPositionInBlock() &&
           OdString(definitionA->tagConst()) == OdString(definitionB->tagConst()) &&
           definitionA->prompt() == definitionB->prompt() &&
           OdString(definitionA->promptConst()) == OdString(definitionB->promptConst()) &&
           definitionA->tag() == definitionB->tag();
  }
  // Attributes are compared on fewer properties than definitions: the prompt and the locked
  // position are left out here.
  const auto* attributeA = OdDbAttribute::cast(a).get();
  const auto* attributeB = OdDbAttribute::cast(b).get();
  if (attributeA && attributeB) {
    return attributeA->fieldLength() == attributeB->fieldLength() &&
           attributeA->isConstant() == attributeB->isConstant() &&
           attributeA->isInvisible() == attributeB->isInvisible() &&
           attributeA->isVerifiable() == attributeB->isVerifiable() &&
           attributeA->isPreset() == attributeB->isPreset() && attributeA->tag() == attributeB->tag();
  }
  return compareAnnotative(a, b);
}

namespace {

// The background queries of two multiline texts: compared when both
// succeed; a query that the two answer differently ends the comparison
// with the texts equal (decided).
template <class Value, class Query, class Equal>
bool compareBackgroundQuery(const OdDbMText* a, const OdDbMText* b, Query query, Equal equal, bool& decided) {
  // Query is a member function that fills its argument and returns a result code. The values start
  // out initialised, so they are defined even if a query fails without setting them.
  Value valueA{}, valueB{};
  const OdResult resultA = (a->*query)(valueA);
  const OdResult resultB = (b->*query)(valueB);
  // The caller must look at decided after a true return, because true alone does not tell equal
  // values from a comparison that has ended.
  if (resultA != resultB) {
    decided = true;
    return true;
  }
  // When both queries fail with the same code the texts agree on this point, and the values are
  // not looked at.
  return resultA != eOk || equal(valueA, valueB);
}

}  // namespace

// Compares the plain properties first, then three background queries, then the corners and the
// annotative data. A query can end the whole comparison with true, so the order of the steps is
// part of the result: anything moved below the queries is skipped when one of them decides.
bool compareMTexts(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  auto* a = static_cast<OdDbMText*>(newEntity);
  auto* b = static_cast<OdDbMText*>(oldEntity);
  const Within& within = context.within;
  if (!parallel(a->normal(), b->normal()) || a->backgroundFillOn() != b->backgroundFillOn() ||
      a->useBackgroundColorOn() != b->useBackgroundColorOn() || !within(a->width(), b->width()) ||
      !within(a->ascent(), b->ascent()) || !within(a->descent(), b->descent()) ||
      a->attachment() != b->attachment() || !sameCharacters(a->contents(), b->contents()) ||
      !parallel(a->direction(), b->direction()) || a->flowDirection() != b->flowDirection() ||
      !within(a->lineSpacingFactor(), b->lineSpacingFactor()) || a->lineSpacingStyle() != b->lineSpacingStyle() ||
      !same(a->location(), b->location()) || !within(a->rotation(), b->rotation()) ||
      !within(a->textHeight(), b->textHeight()))
    return false;
  if (context.impl.option(&DwgCompareOptions::textStyles) && !compareTextStyles(a->textStyle(), b->textStyle()))
    return false;
  bool decided = false;
  // A false return is a real difference in colour. Only after a true one does decided say whether
  // to go on; it starts false and is never reset, because the function returns as soon as it is
  // set.
  if (!compareBackgroundQuery<OdCmColor>(
          a, b, &OdDbMText::getBackgroundFillColor,
          [](const OdCmColor& u, const OdCmColor& v) { return u == v; }, decided))
    return false;
  if (decided)
    return true;
  // The scale factor is a measured number, so it is compared through within, where the colour and
  // the transparency use exact equality.
  if (!compareBackgroundQuery<double>(
          a, b, &OdDbMText::getBackgroundScaleFactor, [&](double u, double v) { return within(u, v); }, decided))
    return false;
  if (decided)
    return true;
  if (!compareBackgroundQuery<OdCmTransparency>(
          a, b, &OdDbMText::getBackgroundTransparency,
          [](const OdCmTransparency& u, const OdCmTransparency& v) { return u == v; }, decided))
    return false;
  if (decided)
    return true;
  OdGePoint3dArray cornersA, cornersB;
  a->getBoundingPoints(cornersA);
  b->getBoundingPoints(cornersB);
  // Equal lengths are required before the loop, which indexes both arrays by the length of the
  // first.
  if (cornersA.length() != cornersB.length())
    return false;
  for (unsigned i = 0; i < cornersA.length(); ++i) {
    if (!same(cornersA[i], cornersB[i]))
      return false;
  }
  return compareAnnotative(a, b);
}

// Placement, visibility and the block itself are checked first, then the array data of multiple
// inserts, then the annotative data, and the block's contents last. The scale factors use
// isEqualTo with its own default tolerance rather than the context's within.
bool compareBlockReferences(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  auto* a = static_cast<OdDbBlockReference*>(newEntity);
  auto* b = static_cast<OdDbBlockReference*>(oldEntity);
  const Within& within = context.within;
  // The integer compared after the scale factors is the visibility, which
  // no other step compares.
  if (!same(a->position(), b->position()) || !within(a->rotation(), b->rotation()) ||
      !parallel(a->normal(), b->normal()) || !a->scaleFactors().isEqualTo(b->scaleFactors()) ||
      a->visibility() != b->visibility() || !context.impl.sameBlock(a->blockTableRecord(), b->blockTableRecord()))
    return false;
  // Reached only by references that agree in placement and block. It also runs before the
  // remaining checks, so the attributes stay marked even when one of those returns false.
  context.impl.markBlockReferenceAttributes(a, b);
  const auto* arrayA = OdDbMInsertBlock::cast(a).get();
  const auto* arrayB = OdDbMInsertBlock::cast(b).get();
  // The counts and spacings are compared only if both are multiple inserts; otherwise this step
  // finds no difference.
  if (arrayA && arrayB &&
      (arrayA->columns() != arrayB->columns() || arrayA->rows() != arrayB->rows() ||
       !within(arrayA->columnSpacing(), arrayB->columnSpacing()) || !within(arrayA->rowSpacing(), arrayB->rowSpacing())))
    return false;
  if (!compareAnnotative(a, b))
    return false;
  // With the option off, references that passed every step above are equal whatever their blocks
  // hold. With it on, compareBlocks gets only pairs that sameBlock has already accepted.
  return !context.impl.option(&DwgCompareOptions::blockContents) ||
         context.impl.compareBlocks(a->blockTableRecord(), b->blockTableRecord());
}

// Compares two viewports in one chain, with no options consulted. Both entities must be viewports,
// since the casts are unchecked.
bool compareViewports(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbViewport*>(newEntity);
  const auto* b = static_cast<const OdDbViewport*>(oldEntity);
  const Within& within = context.within;
  OdGePoint3d originA, originB;
  OdGeVector3d xAxisA, yAxisA, xAxisB, yAxisB;
  // getUcs hands back its parts through its arguments, so they are fetched before the chain. The
  // origin is compared as a point and the axes by direction; the z axis follows from the other two
  // and needs no test.
  a->getUcs(originA, xAxisA, yAxisA);
  b->getUcs(originB, xAxisB, yAxisB);
  // The chain stops at the first difference. Most terms only read properties, but the clipping
  // entities are handed to compareEntities, which runs only if every term before it agrees; moving
  // that term changes when it is called.
  return a->isTransparent() == b->isTransparent() && a->renderMode() == b->renderMode() &&
         within(a->backClipDistance(), b->backClipDistance()) && within(a->customScale(), b->customScale()) &&
         within(a->elevation(), b->elevation()) && within(a->frontClipDistance(), b->frontClipDistance()) &&
         within(a->height(), b->height()) && within(a->lensLength(), b->lensLength()) &&
         within(a->snapAngle(), b->snapAngle()) && within(a->twistAngle(), b->twistAngle()) &&
         within(a->viewHeight(), b->viewHeight()) && within(a->width(), b->width()) &&
         same(a->centerPoint(), b->centerPoint()) && a->circleSides() == b->circleSides() &&
         a->effectivePlotStyleSheet() == b->effectivePlotStyleSheet() && same(originA, originB) &&
         parallel(xAxisA, xAxisB) && parallel(yAxisA, yAxisB) && parallel(a->gridIncrement(), b->gridIncrement()) &&
         a->isHiddenLinesRemoved() == b->isHiddenLinesRemoved() && a->isBackClipOn() == b->isBackClipOn() &&
         a->isFastZoomOn() == b->isFastZoomOn() && a->isFrontClipAtEye() == b->isFrontClipAtEye() &&
         a->isFrontClipOn() == b->isFrontClipOn() && a->isGridOn() == b->isGridOn() &&
         a->isLocked() == b->isLocked() && a->isNonRectClipOn() == b->isNonRectClipOn() && a->isOn() == b->isOn() &&
         a->isPerspectiveOn() == b->isPerspectiveOn() && a->isSnapIsometric() == b->isSnapIsometric() &&
         a->isSnapOn() == b->isSnapOn() && a->isUcsFollowModeOn() == b->isUcsFollowModeOn() &&
         a->isUcsIconAtOrigin() == b->isUcsIconAtOrigin() && a->isUcsIconVisible() == b->isUcsIconVisible() &&
         a->isUcsSavedWithViewport() == b->isUcsSavedWithViewport() && a->orthoUcs() == b->orthoUcs() &&
         a->orthographicView() == b->orthographicView() &&
         context.impl.compareEntities(a->nonRectClipEntityId(), b->nonRectClipEntityId()) &&
         a->number() == b->number() && a->plotStyleSheet() == b->plotStyleSheet() &&
         a->shadePlot() == b->shadePlot() && same(a->snapBasePoint(), b->snapBasePoint()) &&
         parallel(a->snapIncrement(), b->snapIncrement()) && a->snapIsoPair() == b->snapIsoPair() &&
         a->standardScale() == b->standardScale() && sameReferent(a->ucsName(), b->ucsName()) &&
         same(a->viewCenter(), b->viewCenter()) && parallel(a->viewDirection(), b->viewDirection()) &&
         same(a->viewTarget(), b->viewTarget());
}
