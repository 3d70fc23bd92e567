#include "MarkingKinds.h"
#include "MTextColorCodes.h"

#include <oda/DbMText.h>

bool colorDimensionParts(OdDbEntity* entity, const OdCmColor& color) {
  return false;
}

bool stripMultilineTextColors(OdDbEntity* entity) {
  auto* text = OdDbMText::cast(entity).get();
  if (!text)
    return false;
  CString contents(text->contents().c_str());
  if (stripMTextColorCodes(contents))
    text->setContents(OdString(contents.GetString()));
  return true;
}
