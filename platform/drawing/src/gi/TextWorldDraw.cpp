// The primitives of single-line and multiline text: each line of text one
// text primitive with the font of the text's style. Characters advance by
// the style's glyphs (shape fonts by cells of the text height), times the
// width factor, as the texts' extents say.
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GiTextMetrics.h>
#include <drawing/GiWorldDraw.h>

#include "../db/annotations/MTextLines.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

// The text style record as the world draw takes it: its font file, or
// its typeface with bold and italic.
OdGiTextStyle giTextStyleOf(const OdDbObjectId& styleId) {
  OdGiTextStyle style;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead).get());
  if (record.isNull())
    return style;
  style.fontFile = record->fileName();
  int charset = 0, pitchAndFamily = 0;
  OdString typeface;
  bool bold = false, italic = false;
  if (record->getFont(typeface, bold, italic, charset, pitchAndFamily) == eOk) {
    style.typeface = typeface;
    style.bold = bold;
    style.italic = italic;
  }
  return style;
}

bool OdDbText::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // An attribute definition shows its tag (inside a block it shows as the
  // references' attributes instead).
  // The string's codes ("%%d" ...) show as their characters.
  const OdString message(oddb::textShown((isKindOf(OdDbAttributeDefinition::desc())
                                              ? static_cast<const OdDbAttributeDefinition*>(this)->tag()
                                              : textString())
                                             .str())
                             .c_str());
  if (message.isEmpty())
    return true;
  const OdGeVector3d textNormal = normal();
  const OdGeMatrix3d ecs = OdGeMatrix3d::planeToWorld(textNormal);
  OdGeVector3d direction = ecs.getCsXAxis() * std::cos(rotation()) + ecs.getCsYAxis() * std::sin(rotation());
  const OdGiTextStyle style = giTextStyleOf(textStyle());
  // The run's length in text heights, before the width factor.
  const double run = odgiTextLength(&style, message.str());
  double textHeight = height();
  double widthFactor = this->widthFactor();
  const double natural = run * textHeight * widthFactor;
  OdGePoint3d start = position();
  const OdGePoint3d anchor = alignmentPoint();
  switch (horizontalMode()) {
    case OdDb::kTextCenter:
    case OdDb::kTextMid:
      start = anchor - direction * (natural / 2.0);
      break;
    case OdDb::kTextRight:
      start = anchor - direction * natural;
      break;
    case OdDb::kTextAlign:
    case OdDb::kTextFit: {
      // Between the two points: aligned text keeps its proportions, fitted
      // text its height.
      const double span = position().distanceTo(anchor);
      if (span > 0.0 && natural > 0.0) {
        direction = (anchor - position()).normal();
        if (horizontalMode() == OdDb::kTextAlign)
          textHeight *= span / natural;
        else
          widthFactor *= span / natural;
      }
      break;
    }
    case OdDb::kTextLeft:
      if (verticalMode() != OdDb::kTextBase)
        start = anchor;
      break;
  }
  const OdGeVector3d up = textNormal.crossProduct(direction).normal();
  // How far along the run and above its baseline the justification point
  // lies: backwards and upside-down text mirror about it.
  const double length = run * textHeight * widthFactor;
  double alongAnchor = 0.0, aboveAnchor = 0.0;
  if (horizontalMode() == OdDb::kTextRight)
    alongAnchor = length;
  else if (horizontalMode() != OdDb::kTextLeft)
    alongAnchor = length / 2.0;
  if (horizontalMode() == OdDb::kTextMid || verticalMode() == OdDb::kTextVertMid)
    aboveAnchor = textHeight / 2.0;
  else if (verticalMode() == OdDb::kTextTop)
    aboveAnchor = textHeight;
  start -= up * aboveAnchor;
  // A mirror turns the run's frame over: backwards runs the other way from
  // the far end, upside down turns "up" downwards (normal x direction).
  OdGeVector3d runNormal = textNormal;
  if (isMirroredInX()) {
    start += direction * (2.0 * alongAnchor);
    direction = -direction;
    runNormal = -runNormal;
  }
  if (isMirroredInY()) {
    start += up * (2.0 * aboveAnchor);
    runNormal = -runNormal;
  }
  worldDraw->geometry().text(start, runNormal, direction, textHeight, widthFactor, oblique(), message, &style);
  return true;
}

bool OdDbMText::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // The pieces take their glyphs' height, width and lean from the style and
  // the contents' formats; a stacked fraction's bar is a line.
  const oddb::MTextLayout layout = oddb::mtextLayout(*this, oddb::mtextGlyphForm(textStyle()));
  const OdGeVector3d across = direction().normal();
  for (const oddb::MTextRun& run : layout.runs)
    worldDraw->geometry().text(run.start, normal(), across, run.height, run.widthFactor, run.oblique,
                               OdString(oddb::textShown(run.text).c_str()), &run.font);
  for (const oddb::MTextBar& bar : layout.bars) {
    const OdGePoint3d ends[2] = {bar.from, bar.to};
    worldDraw->geometry().polyline(2, ends);
  }
  return true;
}
