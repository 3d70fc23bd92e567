#pragma once
// Drawing in device units on a DC's surface, through its clip. Every
// primitive of the API comes down to pixels written here.
#include "DeviceContext.h"
#include "Stroke.h"

namespace zgdi {

// What a brush puts at a device pixel.
struct BrushPaint {
  static BrushPaint of(const DeviceContext& dc, const BrushObject* brush);
  static BrushPaint solid(Pixel colour);

  bool empty() const { return style == BS_NULL; }
  // false where the brush leaves the pixel alone (a hatch's gaps in TRANSPARENT mode).
  bool at(int x, int y, Pixel& out) const;

  UINT style = BS_NULL;
  Pixel colour = 0;
  int hatch = 0;
  const Raster* pattern = nullptr;
  Pixel background = kWhite;  // hatch gaps, a monochrome pattern's 1 bits
  Pixel foreground = kBlack;  // a monochrome pattern's 0 bits
  bool opaqueBackground = true;
  POINT origin{0, 0};
};

struct PenPaint {
  static PenPaint of(const DeviceContext& dc, const PenObject* pen);

  bool empty() const { return style == PS_NULL; }

  UINT style = PS_SOLID;
  int width = 1;  // device pixels
  Pixel colour = 0;
  Pixel background = kWhite;  // gaps of a dashed pen in OPAQUE mode
  bool opaqueBackground = true;
  // A geometric pen (ExtCreatePen with PS_GEOMETRIC) strokes its lines as
  // areas: width, ends, joins and dashes in `stroke`.
  bool geometric = false;
  StrokeStyle stroke;
  // A cosmetic pen's own on and off runs (PS_USERSTYLE), in pixels.
  std::vector<int> runs;
};

class Painter {
 public:
  // extraClip (device units) narrows the DC's clip, for DrawText and ExtTextOut.
  explicit Painter(DeviceContext& dc, const RECT* extraClip = nullptr);

  DeviceContext& dc() { return dc_; }
  RECT clipBox() const;  // bounds of all that may be painted
  bool visible(int x, int y) const;
  Pixel read(int x, int y) const;         // the pixel at a visible device point
  void write(int x, int y, Pixel pixel);  // ignores points outside the clip
  void plot(int x, int y, Pixel pixel, int rop2);

  void fillSpans(const std::vector<Span>& spans, const BrushPaint& brush, int rop2);
  void fillRect(const RECT& rect, const BrushPaint& brush, int rop2);
  // Spans of outer not in inner, in the pen's colour.
  void fillRing(const std::vector<Span>& outer, const std::vector<Span>& inner, const PenPaint& pen, int rop2);

  // A line from a to b; one-pixel pens leave out b, as LineTo does, and
  // carry their dash position on to the next call.
  void line(POINT a, POINT b, const PenPaint& pen, int rop2);
  // A polyline (closed: back to its first point) with a geometric pen, each
  // pixel painted once.
  void stroke(const std::vector<POINT>& points, bool closed, const PenPaint& pen, int rop2);

 private:
  void thinLine(POINT a, POINT b, const PenPaint& pen, int rop2);
  void thickLine(POINT a, POINT b, const PenPaint& pen, int rop2);

  DeviceContext& dc_;
  Raster& raster_;
  int offsetX_;
  int offsetY_;
  std::vector<RECT> clip_;
  int dashPosition_ = 0;
};

}  // namespace zgdi
