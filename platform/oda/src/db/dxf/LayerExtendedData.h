#pragma once
// What DXF keeps of a layer outside its own group codes: its description,
// in the extended data of the application CAD uses for it ("AcAecLayerStandard":
// an empty text, then the description), and, for a layer not reconciled
// yet, 0 (group 1070) after them.
#include <oda/DbFiler.h>
#include <oda/OdString.h>

namespace oddb::dxf {

extern const wchar_t* const kLayerStandardApp;

// Written after the layer's class data, before its own extended data.
void writeLayerExtendedData(OdDbDxfFiler* filer, const OdString& description, bool reconciled);
// Takes the application's group when it comes first in the extended data;
// description and reconciled keep their values otherwise.
void readLayerExtendedData(OdDbDxfFiler* filer, OdString& description, bool& reconciled);

}  // namespace oddb::dxf
