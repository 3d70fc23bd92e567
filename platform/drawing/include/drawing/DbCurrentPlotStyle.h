#pragma once
// The plot style new entities take in a drawing of named plot styles (the
// header's $CEPSNTYPE and $CEPSNID; the host's CPLOTSTYLE): ByLayer,
// ByBlock, the dictionary's default or a placeholder of the drawing's
// "ACAD_PLOTSTYLENAME" (drawing/DbPlaceHolder.h). A new drawing's is ByLayer.
#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdResult.h>

class OdDbDatabase;

// The kind, and the placeholder for kPlotStyleNameById (null otherwise).
OdDb::PlotStyleNameType oddbCurrentPlotStyle(const OdDbDatabase* database, OdDbObjectId& placeholderId);
// eInvalidInput for a kind out of range, or kPlotStyleNameById with an id
// that is no placeholder of the drawing.
OdResult oddbSetCurrentPlotStyle(OdDbDatabase* database, OdDb::PlotStyleNameType type,
                                 const OdDbObjectId& placeholderId = OdDbObjectId());
