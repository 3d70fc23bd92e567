#pragma once
// A reference to a DGN underlay (DGNUNDERLAY). Known as a class only, so
// that code can tell one apart; nothing here makes or draws one.
#include <drawing/DbEntity.h>

class OdDbDgnReference : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDgnReference);

  OdDbDgnReference() = default;
};
typedef OdSmartPtr<OdDbDgnReference> OdDbDgnReferencePtr;
