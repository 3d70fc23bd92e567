#pragma once
// The values of a drawing's header variables, one field each.
#include <oda/CmColor.h>
#include <oda/DbConstants.h>
#include <oda/DbHeaderVariables.h>
#include <oda/DbObjectId.h>
#include <oda/GePoint2d.h>
#include <oda/GePoint3d.h>
#include <oda/GeVector3d.h>

struct OdDbHeaderValues {
  // The values of a new drawing, those the host's new drawings show (its
  // variables table agrees); the record ids are set by
  // OdDbDatabase::initialize once the records exist.
  OdDbHeaderValues();

#define ODDB_HEADER_FIELD(NAME, Type) Type NAME{};
  ODDB_HEADER_VARIABLES(ODDB_HEADER_FIELD)
#undef ODDB_HEADER_FIELD
};
