#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbDatabase.h>
#include <drawing/ResBuf.h>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbAnnotativeObjectPE, OdRxObject)

namespace {
const OdChar kAnnotativeApp[] = L"AcadAnnotative";
const OdChar kAnnotativeData[] = L"AnnotativeData";
}  // namespace

bool OdDbAnnotativeObjectPE::annotative(const OdDbObject* object) const {
  resbuf* xdata = object->xData(kAnnotativeApp);
  int integers = 0;
  bool annotative = false;
  for (const resbuf* item = xdata ? xdata->rbnext : nullptr; item; item = item->rbnext) {
    if (item->restype == 1070 && ++integers == 2)
      annotative = item->resval.rint != 0;
  }
  odutRelRb(xdata);
  return annotative;
}

OdResult OdDbAnnotativeObjectPE::setAnnotative(OdDbObject* object, bool annotative) {
  if (!object->isWriteEnabled())
    return eNotOpenForWrite;
  if (!annotative) {
    resbuf* none = odutBuildList(1001, kAnnotativeApp, 0);
    const OdResult status = object->setXData(none);
    odutRelRb(none);
    return status == eRegappIdNotFound ? eOk : status;
  }
  OdDbDatabase* database = object->database();
  if (!database)
    return eNoDatabase;
  database->newRegApp(kAnnotativeApp);
  resbuf* xdata = odutBuildList(1001, kAnnotativeApp, 1000, kAnnotativeData, 1002, L"{", 1070, 1, 1070, 1, 1002,
                                L"}", 0);
  const OdResult status = object->setXData(xdata);
  odutRelRb(xdata);
  return status;
}
