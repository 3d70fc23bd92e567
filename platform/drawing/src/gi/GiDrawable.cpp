#include <drawing/GiDrawable.h>

// Registered with the database classes (OdDbObject derives from it).
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiDrawable, OdRxObject)

OdUInt32 OdGiDrawable::subSetAttributes(OdGiDrawableTraits* /*traits*/) const {
  return kDrawableNone;
}

bool OdGiDrawable::subWorldDraw(OdGiWorldDraw* /*worldDraw*/) const {
  return false;
}

void OdGiDrawable::subViewportDraw(OdGiViewportDraw* /*viewportDraw*/) const {}
