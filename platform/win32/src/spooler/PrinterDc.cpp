// A printer's device context: a memory DC that answers GetDeviceCaps with
// the page the DEVMODE selects.
#include "SpoolerHandles.h"

#include "../gdi/DeviceContext.h"

#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Spooler.h>
#include <win32/Strings.h>

#include <cmath>

using namespace zwin32::spool;

namespace {

// A tenth of a millimetre is 1/254 inch, so 2100 tenths at 600 dpi come to 4960.6 and round to
// 4961 dots.
int tenthsToDots(LONG tenths, int dpi) { return static_cast<int>(std::lround(tenths / 254.0 * dpi)); }

}  // namespace

extern "C" {

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW* devmode) {
  if (driver && _wcsicmp(driver, L"DISPLAY") == 0 && (!device || !*device)) return CreateCompatibleDC(nullptr);
  Printer printer;
  {
    // The lock covers the lookup alone. findPrinter fills a copy of the printer, so the rest works
    // without it.
    auto lock = lockSpooler();
    if (!findPrinter(device, printer)) {
      SetLastError(ERROR_INVALID_PRINTER_NAME);
      return nullptr;
    }
  }
  LONG width = 0, height = 0;
  bool landscape = false;
  if (!pageOf(printer, devmode, width, height, landscape)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  zgdi::PrinterPage page;
  // Negative print qualities are the DMRES_ codes, not dots per inch, so a value counts as a
  // resolution only when it is positive.
  const bool ownQuality = devmode && (devmode->dmFields & DM_PRINTQUALITY) && devmode->dmPrintQuality > 0;
  page.dpiX = ownQuality ? devmode->dmPrintQuality : printer.resolution;
  const bool ownY = devmode && (devmode->dmFields & DM_YRESOLUTION) && devmode->dmYResolution > 0;
  // The vertical resolution falls back to the horizontal one chosen above, so a DEVMODE that sets
  // only a print quality of 300 gives 300 by 300.
  page.dpiY = ownY ? devmode->dmYResolution : page.dpiX;
  // left, top, right, bottom; turned with the page
  LONG margins[4] = {printer.margins[0], printer.margins[1], printer.margins[2], printer.margins[3]};
  // The sheet turns clockwise: the old bottom edge becomes the left one and the old left the top.
  // Margins 10, 20, 30, 40 become 40, 10, 20, 30.
  if (landscape) {
    const LONG left = printer.margins[0], top = printer.margins[1], right = printer.margins[2],
               bottom = printer.margins[3];
    margins[0] = bottom;
    margins[1] = left;
    margins[2] = top;
    margins[3] = right;
  }
  page.physicalWidth = tenthsToDots(width, page.dpiX);
  page.physicalHeight = tenthsToDots(height, page.dpiY);
  page.offsetX = tenthsToDots(margins[0], page.dpiX);
  page.offsetY = tenthsToDots(margins[1], page.dpiY);
  // Margins wider than the sheet leave 0 here instead of a negative size, and StartPage refuses
  // such a page.
  page.printableWidth = std::max(0, page.physicalWidth - page.offsetX - tenthsToDots(margins[2], page.dpiX));
  page.printableHeight = std::max(0, page.physicalHeight - page.offsetY - tenthsToDots(margins[3], page.dpiY));

  auto lock = zgdi::lockGdi();
  auto context = std::make_unique<zgdi::DeviceContext>(nullptr, RECT{});
  context->printerPage = page;
  context->printerDocument = std::make_unique<zgdi::PrinterDocument>();
  context->printerDocument->queueFolder = printer.folder;
  return static_cast<HDC>(zgdi::addObject(std::move(context)));
}

}  // extern "C"
