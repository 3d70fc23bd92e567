#pragma once
// What the marking does by kind of entity so that the state colour shows.
#include <drawing/CmColor.h>

class OdDbEntity;

// A dimension's dimension line, extension line and text colours, a
// leader's dimension line colour, a feature control frame's dimension line
// and text colours become the colour; false for other kinds.
bool colorDimensionParts(OdDbEntity* entity, const OdCmColor& color);
// A dimension's three colours alone (the entities of a referenced block).
bool colorDimension(OdDbEntity* entity, const OdCmColor& color);
// A multiline text loses its colour codes; false for other kinds.
bool stripMultilineTextColors(OdDbEntity* entity);
