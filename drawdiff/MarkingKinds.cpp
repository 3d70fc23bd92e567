/*
 * Puts the state colour where an annotation would otherwise show a colour of its own. Each
 * function casts the entity to the kinds it handles and returns whether it was one of them, so a
 * caller can try them in turn.
 */
#include "MarkingKinds.h"
#include "MTextColorCodes.h"

#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/DbMText.h>

bool colorDimension(OdDbEntity* entity, const OdCmColor& color) {
  auto* dimension = OdDbDimension::cast(entity).get();
  if (!dimension)
    return false;
  dimension->setDimclrd(color);
  dimension->setDimclre(color);
  dimension->setDimclrt(color);
  return true;
}

bool colorDimensionParts(OdDbEntity* entity, const OdCmColor& color) {
  if (colorDimension(entity, color))
    return true;
  if (auto* leader = OdDbLeader::cast(entity).get()) {
    leader->setDimclrd(color);
    return true;
  }
  if (auto* frame = OdDbFcf::cast(entity).get()) {
    frame->setDimclrd(color);
    frame->setDimclrt(color);
    return true;
  }
  return false;
}

bool stripMultilineTextColors(OdDbEntity* entity) {
  auto* text = OdDbMText::cast(entity).get();
  if (!text)
    return false;
  CString contents(text->contents().c_str());
  // The text is written back only when a code was removed. The result tells the kind of entity,
  // not whether its contents changed.
  if (stripMTextColorCodes(contents))
    text->setContents(OdString(contents.GetString()));
  return true;
}
