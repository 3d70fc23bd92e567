/*
 * Turns each property of a layer row into the text a filter cell would hold, so that matching
 * comes down to comparing strings. LayerExpression parses the filter into alternative rows and
 * asks layerRowMatchesAnyFilterRow, which stops at the first alternative that fits. Within one
 * alternative every column has to hold.
 */
#include "LayerRowMatching.h"

#include "LayerTexts.h"

#include <kitbase/utils/SystemVariables.h>
#include <drawing/ResBuf.h>

namespace {

CString twoState(bool value) {
  return value ? L"1" : L"2";
}

CString number(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

bool showsUsage() {
  short usage = 0;
  return jwutads::getVar(L"SHOWLAYERUSAGE", usage, true) == RTNORM && usage != 0;
}

bool hasViewportOverride(const LayerRow& row) {
  return row.hasVpColor || row.hasVpLinetype || row.hasVpLineweight || row.hasVpTransparency || row.hasVpPlotStyle;
}

}  // namespace

CString filterColourText(const OdCmColor& colour) {
  if (colour.isByACI())
    return number(colour.colorIndex());
  // A book colour's display name is its colour name.
  if (colour.hasBookName())
    return colour.bookName().c_str() + CString(L"$") + colour.colorName().c_str();
  return colour.colorNameForDisplay().c_str();
}

CString layerRowText(const LayerRow& row, int column) {
  switch (column) {
    case 0: {
      // With usage shown, a layer that is neither in use nor current and has a colour override
      // gives "4"; with SHOWLAYERUSAGE at 0 the same layer counts as used and gives "3".
      const bool used = !showsUsage() || row.isInUse || row.state == 1;
      const bool overridden = hasViewportOverride(row);
      return used ? (overridden ? L"3" : L"1") : (overridden ? L"4" : L"2");
    }
    case 1: return row.name;
    // The property is "on" while the row stores "off", hence the negation: a layer that is off
    // gives "2".
    case 2: return twoState(!row.isOff);
    case 3: return twoState(row.isFrozen);
    case 4: return twoState(row.isLocked);
    case 5: return filterColourText(row.color);
    case 6: return linetypeNameOf(row.linetypeId);
    case 7: return number(row.lineweight);
    case 8: return number(row.transparency);
    case 9: return row.plotStyle;
    case 10: return twoState(row.isPlottable);
    case 11: return twoState(row.isNewVpFrozen);
    case 12: return twoState(row.isVpFrozen);
    case 13: return filterColourText(row.vpColor);
    case 14: return linetypeNameOf(row.vpLinetypeId);
    case 15: return number(row.vpLineweight);
    case 16: return number(row.vpTransparency);
    case 17: return row.vpPlotStyle;
    // A cell set in a column without a text here can match no row, as it is compared with an empty
    // text.
    default: return CString();
  }
}

bool layerRowMatchesFilterRow(const LayerFilterRow& filter, const LayerRow* row) {
  if (!row)
    return false;
  for (int column = 0; column < kFilterPropertyCount; ++column) {
    const CString& cell = filter[static_cast<size_t>(column)];
    if (column == 1) {
      // The name is matched even when its cell is empty, so matchNamePattern decides what an empty
      // pattern means.
      if (!matchNamePattern(row->name.GetString(), cell.GetString()))
        return false;
      continue;
    }
    // The comparison is exact and minds letter case.
    if (!cell.IsEmpty() && cell != layerRowText(*row, column))
      return false;
  }
  return true;
}

bool layerRowMatchesAnyFilterRow(const LayerFilterRows& filters, const LayerRow* row) {
  if (!row)
    return false;
  for (const LayerFilterRow& filter : filters) {
    if (layerRowMatchesFilterRow(filter, row))
      return true;
  }
  return false;
}

void LayerExpression::parse(const CString& expression) {
  CString text = expression;
  text.Trim();
  // Blank text never reaches the parser, and the rows of an earlier parse are replaced either way.
  m_rows = text.IsEmpty() ? LayerFilterRows() : parseFilterExpression(text);
}

bool LayerExpression::matches(const LayerRow* row) const {
  return layerRowMatchesAnyFilterRow(m_rows, row);
}
