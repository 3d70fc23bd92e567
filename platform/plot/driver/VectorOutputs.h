#pragma once
// The drivers that write the plotted drawing as vectors (VectorOutput.h):
// - "Zarn Raster EMF.1.0": an enhanced metafile per sheet;
// - "Zarn Raster WMF.1.0": a placeable Windows metafile per sheet;
// - "dwf 6.0": a DWF 6 package, a 2D graphics stream per sheet;
// - "dwfx 6.0": a DWFx package, an XPS fixed page per sheet.
// The metafiles hold one picture: a document is one sheet (capability 181
// answers 0), and later sheets of a document that holds more go to
// numbered files ("name-2.emf" ...), written as one set that replaces the
// set before whole or not at all. The packages hold every sheet of a
// document in order.
// The outputs that write pages as vectors through cairo (CairoPainter.h):
// - "pdf 1.0" writes one PDF file a document, one page a sheet at the
//   sheet's size, its text as text; it takes any number of sheets a
//   document.
// - "eps 1.1" writes one EPS file a document: its sheet (the last one
//   ended, as an EPS holds one), white paper whose bounding box is the
//   sheet, its text as text.
// Either file goes whole through the document's port writer when the
// document ends (DocumentFile.h). A document without a sheet ended, or
// with one left open (cancelled), touches no file and answers failure;
// a PDF's sheets ended before a cancelled one are not written either.
#include "DeviceOutput.h"

#include <memory>

namespace zplot {

std::unique_ptr<DeviceOutput> makeEmfOutput();
std::unique_ptr<DeviceOutput> makeWmfOutput();
std::unique_ptr<DeviceOutput> makeDwfOutput();
std::unique_ptr<DeviceOutput> makeDwfxOutput();
std::unique_ptr<DeviceOutput> makePdfOutput();
std::unique_ptr<DeviceOutput> makeEpsOutput();

}  // namespace zplot
