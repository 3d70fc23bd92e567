#pragma once
// The definition of a layer property filter in its three forms: rows of
// cell texts (one per property, as the filter dialog's grid shows them),
// the token list the dialog produces (keyword, value, keyword, value ...,
// "OR" between rows) and the expression text the drawing's filter object
// keeps: KEYWORD=="value" pairs joined by " AND ", rows by " OR ".
//
// Properties by number k (cell k-1 of a row): 1 status (USED, VPOVERRIDES),
// 2 NAME, 3 OFF, 4 FROZEN, 5 LOCKED, 6 COLOR, 7 LINETYPE, 8 LINEWEIGHT,
// 9 TRANSPARENCY, 10 PLOTSTYLENAME, 11 PLOTTABLE, 12 NEWVPFROZEN, and in
// paper space 13 VPFROZEN, 14 VPCOLOR, 15 VPLINETYPE, 16 VPLINEWEIGHT,
// 17 VPTRANSPARENCY, 18 VPPLOTSTYLENAME.
#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>

#include <array>
#include <vector>

#pragma GCC visibility push(hidden)

constexpr int kFilterPropertyCount = 18;
constexpr int kModelSpaceFilterProperties = 12;

// One row: the cell text of each property, empty where it sets nothing.
using LayerFilterRow = std::array<CString, kFilterPropertyCount>;
using LayerFilterRows = std::vector<LayerFilterRow>;

// Rows to tokens, as the filter dialog's OK makes them: 12 properties in
// model space, 18 in paper space.
void filterTokensFromRows(const LayerFilterRows& rows, bool paperSpace, CStringArray& tokens);
// Tokens to text; empty for fewer than two tokens.
CString buildFilterExpression(const CStringArray& tokens);
// Text to rows; none for empty text.
LayerFilterRows parseFilterExpression(const CString& expression);

// The expression's words: " == " and its half-blank forms become "==",
// one pair of parentheses around the whole text goes, and the text is split
// at blanks outside double quotes. False for empty text (out untouched).
bool splitFilterExpression(CStringArray& out, const CString& expression);
// Splits at the separator's first character where it stands outside
// double quotes; the last piece is found from the end (see the source).
void splitOutsideQuotes(CStringArray& out, const CString& text, const CString& separator);

#pragma GCC visibility pop
