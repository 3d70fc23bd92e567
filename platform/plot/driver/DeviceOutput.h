#pragma once
// The seam between a device object of the library and the driver output
// that receives its calls. The device object (ZarnDC_Interface) checks the
// order of the calls, keeps the clip, the saved states and the page
// geometry, and hands everything that draws or changes the drawing state
// to the output of the driver its print info names. Outputs: the trace
// driver's text record, the PNG raster driver, the SystemHDI pseudo driver
// over a Windows printer's DC, and plotter driver jobs.
//
// A driver supplies its output through the factory of its description
// (HdiDriver::Description::outputFactory, HdiDrivers.h): the device makes
// one output when it is bound (slot 7) and keeps it until it is released
// or bound again. Calls reach an output in the device's order only:
// documents hold pages, drawing comes inside a page (the raster operation
// also between pages of a document). Coordinates are dots from the
// printable area's top-left corner; colours 0x00BBGGRR.
#include <plot/ZarnDeviceInterfaces.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zplot {

// A page in dots, as GetDeviceCaps answers it.
struct DevicePage {
  int dotsPerInchX = 0;      // LOGPIXELSX
  int dotsPerInchY = 0;      // LOGPIXELSY
  int physicalWidth = 0;     // PHYSICALWIDTH: the whole sheet
  int physicalHeight = 0;    // PHYSICALHEIGHT
  int offsetX = 0;           // PHYSICALOFFSETX: the printable area's corner on the sheet
  int offsetY = 0;           // PHYSICALOFFSETY
  int printableWidth = 0;    // HORZRES
  int printableHeight = 0;   // VERTRES
  int printableWidthMm = 0;  // HORZSIZE
  int printableHeightMm = 0; // VERTSIZE
  // The sheet as its paper gives it, in tenths of a millimetre: the dots
  // round it, so a package that states its paper takes these (0: a paper
  // in pixels, or a page known only in dots).
  int paperWidthTenths = 0;
  int paperHeightTenths = 0;
};

// The sheet's size in millimetres: its paper's own when known, else its dots'.
inline double sheetWidthMm(const DevicePage& page) {
  if (page.paperWidthTenths > 0) return page.paperWidthTenths / 10.0;
  return page.dotsPerInchX > 0 ? page.physicalWidth * 25.4 / page.dotsPerInchX : 0.0;
}
inline double sheetHeightMm(const DevicePage& page) {
  if (page.paperHeightTenths > 0) return page.paperHeightTenths / 10.0;
  return page.dotsPerInchY > 0 ? page.physicalHeight * 25.4 / page.dotsPerInchY : 0.0;
}

// A document as the device starts it.
struct DeviceDocument {
  std::wstring documentName;    // DOCINFO's, for the plotter drivers that take it as they are given it
  std::wstring title;           // the same where a file or a job shows it: a path in the system's own form
  std::wstring outputName;      // DOCINFO's output file or port; empty: the bound port
  std::wstring driverName;      // the print info's DEVNAMES
  std::wstring deviceName;
  std::wstring portName;
  std::vector<BYTE> devmode;    // the bound DEVMODE: public part and the driver's bytes
  DevicePage page;              // the bound paper
};

// A pen (device slot 31), with its dash lengths copied out of the record.
struct DevicePen {
  DWORD style = PS_SOLID;       // elpPenStyle: type, end, join and style bits
  DWORD width = 0;              // dots; 0 or 1 for a cosmetic pen
  UINT brushStyle = BS_SOLID;
  COLORREF colour = 0;
  ULONG_PTR hatch = 0;          // the plot linetype number in the high 16 bits
  std::vector<DWORD> dashes;    // PS_USERSTYLE's lengths in dots
};

// A brush (device slot 32).
struct DeviceBrush {
  UINT style = BS_SOLID;        // BS_SOLID, BS_HATCHED or BS_PATTERN-like 2 with a pattern
  int pattern = -1;             // the pattern number for a pattern brush, else -1
  COLORREF colour = 0;
  ULONG_PTR hatch = 0;          // HS_ value, or the pattern's 8 x 8 one-bit HBITMAP
  BYTE patternRows[8] = {};     // a pattern's rows, top first, leftmost pixel the high bit
};

// Polygons in dots whose even-odd combination is the clip.
using ClipPolygons = std::vector<std::vector<POINT>>;

class DeviceOutput {
 public:
  virtual ~DeviceOutput() = default;

  // Capabilities the output answers itself (the library's 178, 180 and 181,
  // or every one for an output over a printer's DC); false leaves the
  // answer to the device's page geometry.
  virtual bool capability(int index, int& answer) {
    (void)index;
    (void)answer;
    return false;
  }
  // A Windows printer's GDI device context (slot 40); false when the output
  // draws on none.
  virtual bool attachPrinterDC(HDC dc) {
    (void)dc;
    return false;
  }
  virtual void setParentWindow(HWND window) { (void)window; }
  // The opacity of what is drawn from now on in the page (0 to 255); false
  // for an output that cannot show it.
  virtual bool setOpacity(int alpha) {
    (void)alpha;
    return false;
  }
  // A preview escape (device slot 40 with kZarnEscapePreview); 0 for an
  // output that is no preview.
  virtual int previewEscape(const ZarnPreviewEscape& record) {
    (void)record;
    return 0;
  }
  // The page of an output over a printer's DC, which that DC knows better
  // than the bound DEVMODE does; false leaves the page to the DEVMODE.
  virtual bool printerPage(DevicePage& page) {
    (void)page;
    return false;
  }

  // false refuses the document (device slot 11 answers negative).
  virtual bool startDocument(const DeviceDocument& document, IPortWriter* writer) = 0;
  virtual bool endDocument() = 0;
  // devmode: the sheet's own settings, or null for the document's paper.
  virtual bool startPage(const DevicePage& page, const DEVMODEW* devmode, HI_DrawingInfo* info) = 0;
  virtual bool endPage(HI_DrawingInfo* info) = 0;
  // The document ends with a page its caller left open (a cancelled page,
  // whose end the plot code skips): by default the page ends as any other.
  virtual bool endOpenPage() { return endPage(nullptr); }

  // Drawing state.
  virtual bool setPen(const DevicePen& pen) = 0;
  virtual bool setBrush(const DeviceBrush& brush) = 0;
  virtual bool setFillMode(int mode) = 0;
  virtual bool setRasterOperation(int rop) = 0;
  // null: nothing clipped (the whole page).
  virtual bool setClip(const ClipPolygons* clip) = 0;
  // The device's ids; a restore goes back to what was saved under the id
  // (the device has checked it) and drops later saves.
  virtual bool saveState(int id) = 0;
  virtual bool restoreState(int id) = 0;
  virtual bool setDrawingScale(double scale, int pageScale) = 0;
  virtual bool setLayer(int64_t layerId, const std::wstring& layerName) = 0;
  virtual bool beginObject() = 0;
  virtual bool endObject() = 0;
  // Device slot 37: the page is prepared and drawing begins.
  virtual bool beginDrawing() = 0;

  // Drawing.
  virtual bool fillRect(const RECT& rect, COLORREF colour) = 0;
  virtual bool polyline(const POINT* points, int count) = 0;
  virtual bool polygon(const POINT* points, int count) = 0;
  virtual bool polyBezier(const POINT* points, int count) = 0;
  virtual bool beginPath() = 0;
  virtual bool endPath() = 0;
  virtual bool fillPath() = 0;
  virtual bool strokeAndFillPath() = 0;
  // The text interface's run, in the brush's colour; advances (length of
  // them, in dots) may be null.
  virtual bool text(const LOGFONTW& font, int x, int y, const std::wstring& text, const double* advances) = 0;
  // The caller keeps its reference; an output that keeps the image adds one.
  virtual bool image(HT_RasterImage* image) = 0;
};

using DeviceOutputFactory = std::unique_ptr<DeviceOutput> (*)();

}  // namespace zplot
