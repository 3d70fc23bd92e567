#pragma once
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

std::unique_ptr<DeviceOutput> makePdfOutput();
std::unique_ptr<DeviceOutput> makeEpsOutput();

}  // namespace zplot
