#pragma once
// The values of a drawing's header variables, one field each.
#include <drawing/CmColor.h>
#include <drawing/DbConstants.h>
#include <drawing/DbHeaderVariables.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

struct OdDbHeaderValues {
  // The values of a new drawing, those the host's new drawings show (its
  // variables table agrees); the record ids are set by
  // OdDbDatabase::initialize once the records exist.
  OdDbHeaderValues();

#define ODDB_HEADER_FIELD(NAME, Type) Type NAME{};
  ODDB_HEADER_VARIABLES(ODDB_HEADER_FIELD)
#undef ODDB_HEADER_FIELD

  // The plot style of new entities ($CEPSNTYPE, $CEPSNID): no variable of
  // its own by name, but undone and redone with the others.
  OdDb::PlotStyleNameType currentPlotStyleType = OdDb::kPlotStyleNameByLayer;
  OdDbObjectId currentPlotStyleId;
};
