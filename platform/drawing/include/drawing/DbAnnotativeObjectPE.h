#pragma once
// The annotative protocol extension: whether an object of a class that can
// be annotative (texts, multiline texts, attribute definitions, dimensions,
// leaders, hatches, feature control frames, blocks) scales with the
// annotation scale. The drawing keeps the flag as the object's extended
// data of "AcadAnnotative" ("AnnotativeData", then a group of two 1070
// items, the second 1 for annotative), as drawing files hold it. The
// extension is attached to those classes when the library loads; other
// classes answer null to queryX.
#include <drawing/DbObject.h>
#include <drawing/RxObject.h>

class OdDbAnnotativeObjectPE : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbAnnotativeObjectPE);

  virtual bool annotative(const OdDbObject* object) const;
  // Needs a write open and, to set it, a database (the application is
  // registered there): eNotOpenForWrite, eNoDatabase.
  virtual OdResult setAnnotative(OdDbObject* object, bool annotative);
};
typedef OdSmartPtr<OdDbAnnotativeObjectPE> OdDbAnnotativeObjectPEPtr;
