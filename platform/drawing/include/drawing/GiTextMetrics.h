#pragma once
// How far each character of a text advances along its run, the one measure
// the texts' extents, their layout and their plots share. A TrueType style
// advances by its face's glyphs (a character the face lacks by the face
// that holds it, as the devices draw it); a shape font, or a style without
// any font, by one cell of the text height each, and is drawn by a
// fixed-pitch face whose glyphs are stretched to fill those cells.
#include <drawing/DbObjectId.h>
#include <drawing/GiWorldDraw.h>
#include <drawing/OdString.h>

#include <string>
#include <vector>

// Whether the style's characters are TrueType glyphs: it names a typeface
// or its font file is a TrueType or OpenType font.
bool odgiIsTrueTypeStyle(const OdGiTextStyle* style);

// The face a device draws the style's text with: its typeface, else the
// name of its TrueType font file, else the fixed-pitch face that stands in
// for a shape font.
OdString odgiTextFace(const OdGiTextStyle* style);

// How much wider than natural each character's glyph is drawn so that it
// fills its advance: 1 for a TrueType style; for a shape font the cell
// against the stand-in face's advance of the character.
std::vector<double> odgiGlyphStretches(const OdGiTextStyle* style, const std::wstring& text);

// Each character's advance in text heights, before the width factor.
std::vector<double> odgiTextAdvances(const OdGiTextStyle* style, const std::wstring& text);

// The sum of those advances: the run's length in text heights.
double odgiTextLength(const OdGiTextStyle* style, const std::wstring& text);

// The font a text of the text style record draws with: its font file, or
// its typeface with bold and italic (an empty style when there is none).
OdGiTextStyle giTextStyleOf(const OdDbObjectId& styleId);
