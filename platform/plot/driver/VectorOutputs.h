#pragma once
// The drivers that write the plotted drawing as vectors (VectorOutput.h):
// - "Zarn Raster EMF.1.0": an enhanced metafile per sheet;
// - "Zarn Raster WMF.1.0": a placeable Windows metafile per sheet;
// - "dwf 6.0": a DWF 6 package, a 2D graphics stream per sheet;
// - "dwfx 6.0": a DWFx package, an XPS fixed page per sheet.
// The metafiles hold one picture: a document is one sheet (capability 181
// answers 0), and later sheets of a document that holds more go to
// numbered files ("name-2.emf" ...). The packages hold every sheet of a
// document in order.
#include "DeviceOutput.h"

#include <memory>

namespace zplot {

std::unique_ptr<DeviceOutput> makeEmfOutput();
std::unique_ptr<DeviceOutput> makeWmfOutput();
std::unique_ptr<DeviceOutput> makeDwfOutput();
std::unique_ptr<DeviceOutput> makeDwfxOutput();

}  // namespace zplot
