#pragma once
// A reference to a DGN underlay (DGNUNDERLAY). Known as a class so that
// code can tell one apart; its data (definition, placement, clip, fade) is
// kept as the file held it and written back, as a kept entity's is.
#include <drawing/DbKeptObject.h>

class OdDbDgnReference : public OdDbKeptEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDgnReference);

  OdDbDgnReference() = default;
};
typedef OdSmartPtr<OdDbDgnReference> OdDbDgnReferencePtr;
