#pragma once
// The outputs that draw pages as pictures, through GdiRenderer:
// - "Zarn Raster PNG.1.0", "Zarn Raster BMP.1.0" and "Zarn Raster
//   JEPG.1.0" paint each page on a white page of its own (the paper's size
//   at its resolution) and, at the end of the document, write it as a PNG,
//   BMP or JPEG file through the document's port writer (the last page, as
//   such a file holds one; the drivers take one sheet a document). A
//   document without a page ended (a cancelled one) touches no file.
// - "QOVA SystemHDI", the pseudo driver of Windows printers, paints into
//   the printer DC that device slot 40 hands over; the spooler keeps each
//   page (win32/Spooler.h: StartDocW ... EndDoc); a page left open
//   (cancelled) is dropped. Its capabilities and page are the DC's.
#include "DeviceOutput.h"

#include <memory>

namespace zplot {

std::unique_ptr<DeviceOutput> makeRasterPngOutput();
std::unique_ptr<DeviceOutput> makeRasterBmpOutput();
std::unique_ptr<DeviceOutput> makeRasterJpegOutput();
std::unique_ptr<DeviceOutput> makeSystemHdiOutput();

}  // namespace zplot
