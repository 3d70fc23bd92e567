#pragma once
// The drawing half of a device output, done with GDI on a device context:
// pens (cosmetic, or geometric with widths, dashes, joins and ends),
// brushes (solid, hatched, the 8 x 8 pattern bitmaps), both fill modes,
// clip polygons, the copy and merge raster operations, saved states,
// paths and raster images. The PNG raster driver draws on a page of its
// own, the SystemHDI pseudo driver on a Windows printer's DC.
#include "DeviceOutput.h"

#include <win32/GdiTypes.h>

#include <map>
#include <string>
#include <vector>

namespace zplot {

class GdiRenderer {
 public:
  GdiRenderer() = default;
  ~GdiRenderer();
  GdiRenderer(const GdiRenderer&) = delete;
  GdiRenderer& operator=(const GdiRenderer&) = delete;

  // The DC drawn on from now on (null: none); the one before is left with
  // stock objects and none of the saved states made here. The drawing
  // state (pen, brush, fill mode, raster operation) carries over; the clip
  // does not.
  // keepMapping leaves the DC's mapping as the caller set it (the page's
  // dots are then logical units); otherwise the page is drawn in pixels.
  void attach(HDC dc, bool keepMapping = false);
  HDC dc() const { return m_dc; }
  // Back to no clip and no saved states, for a new page.
  void resetPage();

  bool setPen(const DevicePen& pen);
  bool setBrush(const DeviceBrush& brush);
  bool setFillMode(int mode);
  bool setRasterOperation(int rop);
  bool setClip(const ClipPolygons* clip);
  bool saveState(int id);
  bool restoreState(int id);

  bool fillRect(const RECT& rect, COLORREF colour);
  bool polyline(const POINT* points, int count);
  bool polygon(const POINT* points, int count);
  bool polyBezier(const POINT* points, int count);
  bool beginPath();
  bool endPath();
  bool fillPath();
  bool strokeAndFillPath();
  bool text(const LOGFONTW& font, int x, int y, const std::wstring& text, const double* advances);
  bool image(HT_RasterImage* image);

 private:
  void selectDrawingState();
  void releaseObjects();
  // Deletes what no state of the DC holds any more.
  void collect();

  HDC m_dc = nullptr;
  bool m_keepMapping = false;
  HPEN m_pen = nullptr;
  HBRUSH m_brush = nullptr;
  COLORREF m_brushColour = 0;
  bool m_patternBrush = false;
  int m_fillMode = ALTERNATE;
  int m_rop = R2_COPYPEN;
  // Pens and brushes made here that a saved state may still hold.
  std::vector<HGDIOBJ> m_retired;
  std::map<int, int> m_savedLevels;  // the device's id -> SaveDC's level
};

}  // namespace zplot
