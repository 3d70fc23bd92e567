/*
 * Writes the annotative marker into an object's extended data and recognises a marker at the head
 * of a list, comparing type and value item by item.
 */
#include <kitbase/utils/AnnotativeMarker.h>

#include <host/DbObjectUtils.h>

#include <cwchar>

namespace {

const wchar_t kAppName[] = L"AcadAnnotative";
const wchar_t kDataName[] = L"AnnotativeData";

// A null item fails the test. kvIsAnnotative relies on this for lists that end early: it follows
// rbnext only from an item that has matched.
bool isText(const resbuf* item, short type, const wchar_t* text) {
  return item && item->restype == type && item->resval.rstring && wcscmp(item->resval.rstring, text) == 0;
}

bool isNumber(const resbuf* item, short value) {
  return item && item->restype == 1070 && item->resval.rint == value;
}

}  // namespace

namespace jwutads {

bool addAnnotative(OdDbObject* object) {
  if (!object)
    return false;
  // The application name has to be registered in the drawing before setXData accepts data under
  // it.
  kvdbRegApp(kAppName);
  resbuf* marker = odutBuildList(1001, kAppName, 1000, kDataName, 1002, L"{", 1070, 1, 1070, 0,
                                 1002, L"}", 0);
  if (!marker)
    return false;
  bool set = object->setXData(marker) == eOk;
  // The list remains this function's to free, whether or not the data was set.
  odutRelRb(marker);
  return set;
}

bool kvIsAnnotative(resbuf* xdata) {
  const resbuf* item = xdata;
  if (!isText(item, 1001, kAppName))
    return false;
  item = item->rbnext;
  if (!isText(item, 1000, kDataName))
    return false;
  item = item->rbnext;
  if (!isText(item, 1002, L"{"))
    return false;
  item = item->rbnext;
  if (!isNumber(item, 1))
    return false;
  item = item->rbnext;
  if (!isNumber(item, 1))
    return false;
  return isText(item->rbnext, 1002, L"}");
}

}  // namespace jwutads
