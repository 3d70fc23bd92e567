/*
 * Writes and reads a layer's description and reconciled flag as one extended data group, and the
 * reader relies on the order of the texts the writer chose.
 */
#include "LayerExtendedData.h"

namespace oddb::dxf {

const wchar_t* const kLayerStandardApp = L"AcAecLayerStandard";

void writeLayerExtendedData(OdDbDxfFiler* filer, const OdString& description, bool reconciled) {
  // The default state leaves no trace in the file.
  if (description.isEmpty() && reconciled)
    return;
  filer->wrString(1001, kLayerStandardApp);
  filer->wrString(1000, OdString());
  filer->wrString(1000, description);
  if (!reconciled)
    filer->wrInt16(1070, 0);
}

void readLayerExtendedData(OdDbDxfFiler* filer, OdString& description, bool& reconciled) {
  if (filer->atEOF())
    return;
  if (filer->nextItem() != 1001 || filer->rdString() != kLayerStandardApp) {
    // Another application's group is handed back for the next reader.
    filer->pushBackItem();
    return;
  }
  int texts = 0;
  while (!filer->atEOF()) {
    const int groupCode = filer->nextItem();
    if (groupCode == 1001 || groupCode == 0) {
      filer->pushBackItem();
      break;
    }
    // The first text is the empty one, so the second is taken as the description.
    if (groupCode == 1000 && ++texts == 2)
      description = filer->rdString();
    else if (groupCode == 1070)
      reconciled = filer->rdInt16() != 0;
  }
}

}  // namespace oddb::dxf
