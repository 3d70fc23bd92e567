#include "LayerExtendedData.h"

namespace oddb::dxf {

const wchar_t* const kLayerStandardApp = L"AcAecLayerStandard";
const wchar_t* const kLayerTransparencyApp = L"AcCmTransparency";

namespace {
constexpr OdUInt32 kOpaque = 0x020000FF;
}  // namespace

bool needsLayerStandardApp(const OdString& description, bool reconciled) {
  return !description.isEmpty() || !reconciled;
}

bool needsLayerTransparencyApp(OdUInt32 transparency) {
  return transparency >> 24 == 2 && transparency != kOpaque;
}

void writeLayerExtendedData(OdDbDxfFiler* filer, const OdString& description, bool reconciled,
                            OdUInt32 transparency) {
  if (needsLayerStandardApp(description, reconciled)) {
    filer->wrString(1001, kLayerStandardApp);
    filer->wrString(1000, OdString());
    filer->wrString(1000, description);
    if (!reconciled)
      filer->wrInt16(1070, 0);
  }
  if (needsLayerTransparencyApp(transparency)) {
    filer->wrString(1001, kLayerTransparencyApp);
    filer->wrInt32(1071, static_cast<OdInt32>(transparency));
  }
}

void readLayerExtendedData(OdDbDxfFiler* filer, OdString& description, bool& reconciled, OdUInt32& transparency) {
  while (!filer->atEOF()) {
    if (filer->nextItem() != 1001) {
      filer->pushBackItem();
      return;
    }
    const OdString app = filer->rdString();
    const bool standard = app == kLayerStandardApp;
    if (!standard && app != kLayerTransparencyApp) {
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
      if (standard && groupCode == 1000 && ++texts == 2)
        description = filer->rdString();
      else if (standard && groupCode == 1070)
        reconciled = filer->rdInt16() != 0;
      else if (!standard && groupCode == 1071)
        transparency = static_cast<OdUInt32>(filer->rdInt32());
    }
  }
}

}  // namespace oddb::dxf
