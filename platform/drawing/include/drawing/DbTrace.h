#pragma once
// A trace: one wide segment of the TRACE command, a filled quadrilateral in
// the plane of its normal (see OdDbFilledQuad for the corners' order). DXF
// type "TRACE".
#include <drawing/DbFilledQuad.h>

class OdDbTrace : public OdDbFilledQuad {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTrace);

  OdDbTrace() = default;
};
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
