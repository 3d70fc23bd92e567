/*
 * Defines the DGNUNDERLAY entity class, with OdDbKeptEntity as its parent class.
 */
#include <drawing/DbDgnReference.h>

ODDB_DEFINE_MEMBERS(OdDbDgnReference, OdDbKeptEntity, "DGNUNDERLAY")
