#pragma once
// Whether a layer row passes a property filter: the row's text of each
// property compared with the filter row's cells (the name by its pattern,
// the others by equal text where a cell is set), and LayerExpression, the
// one evaluator of a filter expression that the layer manager and the
// palette share.
#include "FilterExpression.h"
#include "LayerRow.h"

#pragma GCC visibility push(hidden)

// The row's text of property k (cell k-1): the status "1" to "4" (in use
// when SHOWLAYERUSAGE is 0 or unreadable, the row is in use, or it is
// current; "3" and "4" with at least one viewport override), "1"/"2" for
// the two-state properties (on, frozen, locked, plotted ...), colours as
// the filter texts give them, linetype names, "%d" lineweights and
// transparencies, plot style texts.
CString layerRowText(const LayerRow& row, int column);
bool layerRowMatchesFilterRow(const LayerFilterRow& filter, const LayerRow* row);
// False for a null row; true when any filter row matches.
bool layerRowMatchesAnyFilterRow(const LayerFilterRows& filters, const LayerRow* row);
// The filter text of a colour: an index as "%d", a book colour as
// "book$name", any other colour its display name.
CString filterColourText(const OdCmColor& colour);

// A parsed filter expression.
class LayerExpression {
 public:
  LayerExpression() = default;
  explicit LayerExpression(const CString& expression) { parse(expression); }

  void parse(const CString& expression);
  // No alternatives: the text was empty (blanks only).
  bool isEmpty() const { return m_rows.empty(); }
  // A row that satisfies every condition of an alternative; nothing
  // matches an empty expression.
  bool matches(const LayerRow* row) const;
  // What a filter shows: an empty expression passes every layer.
  bool passes(const LayerRow* row) const { return isEmpty() ? row != nullptr : matches(row); }
  const LayerFilterRows& rows() const { return m_rows; }

 private:
  LayerFilterRows m_rows;
};

#pragma GCC visibility pop
