#pragma once
// What DXF keeps of a layer outside its own group codes, as extended data:
// its description, in the application CAD uses for it ("AcAecLayerStandard":
// an empty text, then the description), and, for a layer not reconciled
// yet, 0 (group 1070) after them; its transparency, when not opaque, in
// "AcCmTransparency" (group 1071: the method byte 2 and the alpha).
#include <drawing/DbFiler.h>
#include <drawing/OdString.h>

struct resbuf;

namespace oddb::dxf {

extern const wchar_t* const kLayerStandardApp;
extern const wchar_t* const kLayerTransparencyApp;

// Written after the layer's class data, before its own extended data.
void writeLayerExtendedData(OdDbDxfFiler* filer, const OdString& description, bool reconciled,
                            OdUInt32 transparency);
// The values a layer keeps in extended data.
struct LayerExtendedValues {
  OdString description;
  bool reconciled = true;
  OdUInt32 transparency = 0;
  bool hidden = false;
};
// Takes the applications' groups (and the hidden layer's, of the
// application named) out of the extended data read, wherever they stand
// among other applications' groups, into the values; gives back the rest,
// with a transparency group whose value no layer takes as it was.
resbuf* takeLayerExtendedData(resbuf* chain, const wchar_t* hiddenApp, LayerExtendedValues& values);
// Whether the layer's values need an application's group.
bool needsLayerStandardApp(const OdString& description, bool reconciled);
bool needsLayerTransparencyApp(OdUInt32 transparency);
// Whether a packed transparency is one a layer takes: by alpha, nothing
// beside the alpha.
bool isLayerTransparencyValue(OdUInt32 packed);

}  // namespace oddb::dxf
