#pragma once
// A 2D solid: a filled triangle or quadrilateral in the plane of its
// normal (see OdDbFilledQuad for the corners' order). DXF type "SOLID".
#include <drawing/DbFilledQuad.h>

class OdDbSolid : public OdDbFilledQuad {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSolid);

  OdDbSolid() = default;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
