#pragma once
// The small texts and checks the layer dialogs share: names, lineweights,
// linetypes, plot styles of colours, "R,G,B" colours and name patterns.
#include <mfc/CString.h>
#include <drawing/CmColor.h>
#include <drawing/DbObjectId.h>
#include <win32/GdiTypes.h>

#pragma GCC visibility push(hidden)

// The root filter's name, as shown or as "All", case ignored.
bool isAllFilterName(const CString& name);
// The used-layers filter's name, as shown or as "All Used Layers", case
// ignored.
bool isAllUsedFilterName(const CString& name);

// The longest layer or filter name, in characters.
constexpr int kMaxSymbolNameLength = 255;

// The 13 characters layer and filter names may not hold.
extern const wchar_t kForbiddenNameCharacters[];

// True when no character of the name is forbidden; true for an empty name.
bool isValidSymbolName(const wchar_t* name);

// "ByLineWeightDefault" for -3, else "LineWeight" and the value padded on
// the left with "0" to three characters ("LineWeight025").
CString lineweightSortKey(int lineweight);
// -3: the word for the default lineweight (stratares 193); with LWUNITS
// nonzero "%.2f %s" of millimetres and the unit word (stratares 196); with
// LWUNITS 0 or unreadable, inches: "%.3f \"".
CString lineweightText(int lineweight);
// Fills a bar of the lineweight's thickness across the rectangle (scale
// 0.5 in the layer list); false, drawing nothing, for a negative height.
bool drawLineweightSample(HDC dc, const RECT& rect, int lineweight, double scale, COLORREF colour);

// The linetype's name; empty for a null or invalid id or a record that
// does not open as a linetype.
CString linetypeNameOf(const OdDbObjectId& linetypeId);
// The linetype of the name in the working drawing; null when there is none.
OdDbObjectId linetypeIdByName(const wchar_t* name);
// The plot style a colour-dependent drawing gives a layer: "Color_%d" of
// the colour's index. Returns 1.
int colorPlotStyleName(const OdCmColor& colour, CString& out);
CString colorPlotStyleName(const OdCmColor& colour);
// "R,G,B" into a true colour; false, leaving the colour as it was, for a
// text of fewer than 5 characters, without two commas, or with a
// component outside 0 to 255.
bool parseRgbText(const wchar_t* text, OdCmColor& colour);
// True for an empty pattern, else the host's wildcard match, case ignored.
bool matchNamePattern(const wchar_t* name, const wchar_t* pattern);

#pragma GCC visibility pop
