#pragma once
// A device context: what is selected, the drawing attributes, the mapping
// from logical to device units and the clip, with the states SaveDC keeps.
#include "GdiObjects.h"
#include "Path.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zgdi {

struct DcState {
  PenObject* pen = nullptr;
  BrushObject* brush = nullptr;
  FontObject* font = nullptr;
  BitmapObject* bitmap = nullptr;  // memory DCs only
  COLORREF bkColour = RGB(255, 255, 255);
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF dcBrushColour = RGB(255, 255, 255);
  COLORREF dcPenColour = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int fillMode = ALTERNATE;
  int mapMode = MM_TEXT;
  int graphicsMode = 1;                            // GM_COMPATIBLE
  double world[6] = {1, 0, 0, 1, 0, 0};            // XFORM order; metafile playback only
  UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  POINT position{0, 0};        // logical
  POINT brushOrg{0, 0};        // device
  std::optional<Region> clip;  // device units; none: the whole surface
  Path path;                   // kept by SaveDC, as on Windows
};

// The page of a printer's DC, in device dots: what GetDeviceCaps answers
// for it (its surface stays a memory DC's).
struct PrinterPage {
  int dpiX = 0;
  int dpiY = 0;
  int physicalWidth = 0;
  int physicalHeight = 0;
  int offsetX = 0;  // the left and top margins
  int offsetY = 0;
  int printableWidth = 0;
  int printableHeight = 0;
};

// A printer DC's document (StartDocW to EndDoc) and the page being painted
// (StartPage to EndPage), which is kept as a PNG when it ends.
struct PrinterDocument {
  PrinterDocument() = default;
  PrinterDocument(const PrinterDocument&) = delete;
  PrinterDocument& operator=(const PrinterDocument&) = delete;
  // A document never ended leaves none of its pages.
  ~PrinterDocument();

  std::wstring queueFolder;  // the printer's folder, Windows form
  bool open = false;
  std::wstring output;       // the DOCINFO's output file; empty: the queue folder
  DWORD jobId = 0;
  int pages = 0;             // ended
  bool pageLost = false;     // a page ended that could not be kept: the job fails whole
  std::unique_ptr<BitmapObject> page;  // the surface while a page is open
  // The pages ended, each waiting beside its place until the document ends
  // (Windows form of the place).
  std::vector<std::wstring> waiting;
};

class DeviceContext : public GdiObject {
 public:
  // A memory DC (raster null) or a DC over an area of a raster: device
  // (0, 0) is the area's top-left corner; the part outside the raster is cut off.
  DeviceContext(BitmapObject* raster, const RECT& area);

  bool isMemory() const { return raster_ == nullptr; }
  BitmapObject* surfaceBitmap() const { return raster_ ? raster_ : state.bitmap; }
  Raster& surface() const { return surfaceBitmap()->raster; }
  // The device area within the surface.
  RECT deviceBounds() const;
  int surfaceOffsetX() const { return raster_ ? origin_.x : 0; }
  int surfaceOffsetY() const { return raster_ ? origin_.y : 0; }
  // Device rectangles that painting may touch: the clip within the bounds.
  std::vector<RECT> visibleRects() const;

  POINT toDevice(POINT logical) const;
  POINT toLogical(POINT device) const;
  // A logical point in doubles, which may lie beyond a LONG's range, mapped
  // and rounded as toDevice maps a POINT, still in doubles.
  void toDevice(double& x, double& y) const;
  RECT toDevice(const RECT& logical) const;  // normalised: left <= right, top <= bottom
  int widthToDevice(int logical) const;      // lengths; at least 1 for a non-zero length
  int heightToDevice(int logical) const;
  int widthToLogical(int device) const;
  int heightToLogical(int device) const;
  // Extents after the map mode and isotropic adjustment.
  void effectiveExtents(SIZE& window, SIZE& viewport) const;

  bool refersTo(const GdiObject* object) const;  // now or in a saved state

  DcState state;
  std::vector<DcState> saved;
  std::optional<PrinterPage> printerPage;  // a printer's DC
  std::unique_ptr<PrinterDocument> printerDocument;  // a printer's DC
  int pixelFormat = 0;  // OpenGL's, once SetPixelFormat set it

 private:
  BitmapObject* raster_;
  POINT origin_{0, 0};   // of a raster DC, in the raster
  RECT rasterBounds_{};  // of a raster DC, in device units
};

int logPixels();
void setLogPixels(int dotsPerInch);

}  // namespace zgdi
