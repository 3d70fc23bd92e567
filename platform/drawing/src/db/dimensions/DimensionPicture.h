#pragma once
// The picture of a dimension made from its own points and variables, as
// its block would hold it, for a dimension whose block is missing (files
// whose writers leave the block to the reader): extension lines, the
// dimension line or arc with its arrowheads (or ticks), the leader of a
// radius, diameter or ordinate, a centre mark, and the text with the
// measurement. Everything lies in the dimension's plane, in world
// coordinates; sizes are the variables times DIMSCALE.
#include <drawing/DbDimension.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdString.h>

#include <vector>

namespace oddb::dim {

struct PictureText {
  OdGePoint3d start;        // the baseline's start
  OdGeVector3d direction;   // along the baseline, unit
  OdGeVector3d up;          // across it, towards the characters' tops, unit
  double height = 0.0;
  OdString text;
  double length = 0.0;      // along the baseline, as the style's glyphs advance
};

struct Picture {
  // Open chains: the dimension line (or arc, or leader) and the ticks, in
  // the dimension line's colour; the extension lines and the centre mark in
  // the extension lines' colour.
  std::vector<std::vector<OdGePoint3d>> dimensionLines;
  std::vector<std::vector<OdGePoint3d>> extensionLines;
  // Filled arrowheads (tip first), in the dimension line's colour.
  std::vector<std::vector<OdGePoint3d>> arrows;
  std::vector<PictureText> texts;

  // The box of every point drawn, each text's cells included.
  OdGeExtents3d extents() const;
};

// The picture of the dimension; empty for points it cannot be drawn from
// (coincident points, parallel lines of an angle).
Picture dimensionPicture(const OdDbDimension& dimension);

// The text a dimension shows: the user's text with "<>" standing for the
// measurement (empty or "<>" alone: the measurement; a single space: none),
// the measurement formatted by the dimension's variables (units, decimals,
// rounding, zero suppression, separator, prefix and suffix), special
// characters (%%c, %%d, %%p) resolved and formatting codes taken out.
OdString dimensionShownText(const OdDbDimension& dimension);

}  // namespace oddb::dim
