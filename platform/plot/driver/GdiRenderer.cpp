#include "GdiRenderer.h"

#include "RasterPixels.h"

#include <plot/PolygonCut.h>
#include <plot/WholeDotSteps.h>
#include <win32/Gdi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zplot {
namespace {

// The style bits a pen record may carry beside Windows' own (the plot
// linetype's marker).
constexpr DWORD kWindowsPenBits = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
// Pixels of an image the key colour stands for are left as they are.
constexpr COLORREF kImageKey = RGB(1, 2, 3);
constexpr COLORREF kImageKeyNeighbour = RGB(1, 2, 4);

// An 8 x 8 one-bit bitmap of the pattern's rows (a set bit is white).
HBITMAP patternBitmap(const BYTE (&rows)[8]) {
  BYTE words[16] = {};  // rows padded to 16 bits
  for (int y = 0; y < 8; ++y) words[2 * y] = rows[y];
  return CreateBitmap(8, 8, 1, 1, words);
}

// The polygon cut to the box, which lies beyond the page.
std::vector<POINT> cutToBox(const std::vector<POINT>& polygon, const RECT& box) {
  struct Cut {
    double x, y;
  };
  std::vector<Cut> points;
  for (const POINT& p : polygon) points.push_back(Cut{static_cast<double>(p.x), static_cast<double>(p.y)});
  points = cutPolygonToBox(std::move(points), box.left, box.top, box.right, box.bottom,
                           [](double x, double y) { return Cut{x, y}; });
  std::vector<POINT> out;
  for (const Cut& p : points) out.push_back(POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))});
  return out;
}

}  // namespace

GdiRenderer::~GdiRenderer() {
  attach(nullptr);
  releaseObjects();
}

void GdiRenderer::attach(HDC dc, bool keepMapping) {
  if (m_dc) {
    // Let go of every saved state and of what is selected, so that the
    // pens and brushes made here can go.
    int first = 0;
    for (const auto& saved : m_savedLevels) first = first ? std::min(first, saved.second) : saved.second;
    if (first > 0) RestoreDC(m_dc, first);
    SelectObject(m_dc, GetStockObject(BLACK_PEN));
    SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
    SelectClipRgn(m_dc, nullptr);
    m_savedLevels.clear();
  }
  collect();
  m_dc = dc;
  m_keepMapping = keepMapping;
  if (m_dc) {
    // Hatches leave their gaps, and the page is drawn in dots.
    SetBkMode(m_dc, TRANSPARENT);
    SetBkColor(m_dc, RGB(255, 255, 255));
    if (!m_keepMapping) SetMapMode(m_dc, MM_TEXT);
    selectDrawingState();
  }
}

void GdiRenderer::releaseObjects() {
  for (HGDIOBJ object : m_retired) DeleteObject(object);
  m_retired.clear();
  if (m_pen) DeleteObject(m_pen);
  if (m_brush) DeleteObject(m_brush);
  m_pen = nullptr;
  m_brush = nullptr;
}

void GdiRenderer::selectDrawingState() {
  if (!m_dc) return;
  SelectObject(m_dc, m_pen ? static_cast<HGDIOBJ>(m_pen) : GetStockObject(BLACK_PEN));
  SelectObject(m_dc, m_brush ? static_cast<HGDIOBJ>(m_brush) : GetStockObject(WHITE_BRUSH));
  if (m_patternBrush) SetTextColor(m_dc, m_brushColour);
  SetPolyFillMode(m_dc, m_fillMode);
  SetROP2(m_dc, m_rop);
}

void GdiRenderer::resetPage() {
  if (!m_dc) return;
  if (!m_savedLevels.empty()) {
    // Drop the saved states, keeping the drawing state as it is.
    int first = 0;
    for (const auto& saved : m_savedLevels) first = first ? std::min(first, saved.second) : saved.second;
    RestoreDC(m_dc, first);
    m_savedLevels.clear();
    selectDrawingState();
  }
  SelectClipRgn(m_dc, nullptr);
  collect();
}

void GdiRenderer::collect() {
  std::vector<HGDIOBJ> kept;
  for (HGDIOBJ object : m_retired)
    if (!DeleteObject(object)) kept.push_back(object);  // a saved state still holds it
  m_retired.swap(kept);
}

bool GdiRenderer::setPen(const DevicePen& pen) {
  LOGBRUSH brush{BS_SOLID, pen.colour & 0xFFFFFF, 0};
  DWORD style = pen.style & kWindowsPenBits;
  const DWORD line = style & PS_STYLE_MASK;
  const bool user = line == PS_USERSTYLE && !pen.dashes.empty();
  HPEN made = nullptr;
  if (pen.width <= 1) {
    // Below two dots the pen is cosmetic: one dot, its dashes in dots.
    const DWORD cosmetic = PS_COSMETIC | (line == PS_USERSTYLE && !user ? PS_SOLID : line);
    made = ExtCreatePen(cosmetic, 1, &brush, user ? static_cast<DWORD>(pen.dashes.size()) : 0,
                        user ? pen.dashes.data() : nullptr);
  } else {
    if (line == PS_USERSTYLE && !user) style = (style & ~PS_STYLE_MASK) | PS_SOLID;
    made = ExtCreatePen(PS_GEOMETRIC | (style & ~PS_TYPE_MASK), pen.width, &brush,
                        user ? static_cast<DWORD>(pen.dashes.size()) : 0, user ? pen.dashes.data() : nullptr);
  }
  if (!made) {
    // Lengths GDI refuses (all zero): the pen draws solid.
    made = ExtCreatePen((pen.width <= 1 ? PS_COSMETIC : PS_GEOMETRIC) | (style & (PS_ENDCAP_MASK | PS_JOIN_MASK)),
                        std::max<DWORD>(pen.width, 1), &brush, 0, nullptr);
  }
  if (!made) return false;
  if (m_dc) SelectObject(m_dc, made);
  if (m_pen) m_retired.push_back(m_pen);
  m_pen = made;
  collect();
  return true;
}

bool GdiRenderer::setBrush(const DeviceBrush& brush) {
  HBRUSH made = nullptr;
  bool pattern = false;
  if (brush.pattern >= 0) {
    HBITMAP bitmap = patternBitmap(brush.patternRows);
    made = CreatePatternBrush(bitmap);  // keeps a copy
    DeleteObject(bitmap);
    pattern = true;
  } else if (brush.style == BS_HATCHED && brush.hatch <= HS_DIAGCROSS) {
    made = CreateHatchBrush(static_cast<int>(brush.hatch), brush.colour & 0xFFFFFF);
  } else if (brush.style == BS_NULL) {
    LOGBRUSH hollow{BS_NULL, 0, 0};
    made = CreateBrushIndirect(&hollow);
  } else {
    made = CreateSolidBrush(brush.colour & 0xFFFFFF);
  }
  if (!made) return false;
  m_brushColour = brush.colour & 0xFFFFFF;
  m_patternBrush = pattern;
  if (m_dc) {
    SelectObject(m_dc, made);
    // A one-bit pattern paints its 0 bits in the text colour.
    if (pattern) SetTextColor(m_dc, m_brushColour);
  }
  if (m_brush) m_retired.push_back(m_brush);
  m_brush = made;
  collect();
  return true;
}

bool GdiRenderer::setFillMode(int mode) {
  m_fillMode = mode;
  if (m_dc) SetPolyFillMode(m_dc, mode);
  return true;
}

bool GdiRenderer::setRasterOperation(int rop) {
  m_rop = rop;
  if (m_dc) SetROP2(m_dc, rop);
  return true;
}

bool GdiRenderer::setClip(const ClipPolygons* clip) {
  if (!m_dc) return false;
  if (!clip) return SelectClipRgn(m_dc, nullptr) != ERROR;
  // The even-odd combination of the polygons; those under three points add nothing.
  HRGN area = CreateRectRgn(0, 0, 0, 0);
  const RECT box{-2, -2, GetDeviceCaps(m_dc, HORZRES) + 2, GetDeviceCaps(m_dc, VERTRES) + 2};
  for (std::vector<POINT> whole : *clip) {
    if (whole.size() < 3) continue;
    // Regions are made in device units: a mapped page's dots are turned first.
    if (m_keepMapping) LPtoDP(m_dc, whole.data(), static_cast<int>(whole.size()));
    const std::vector<POINT> polygon = cutToBox(whole, box);
    if (polygon.size() < 3) continue;
    HRGN part = CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE);
    CombineRgn(area, area, part, RGN_XOR);
    DeleteObject(part);
  }
  const int answer = SelectClipRgn(m_dc, area);
  DeleteObject(area);
  return answer != ERROR;
}

bool GdiRenderer::saveState(int id) {
  if (!m_dc) return false;
  const int level = SaveDC(m_dc);
  if (level <= 0) return false;
  m_savedLevels[id] = level;
  return true;
}

bool GdiRenderer::restoreState(int id) {
  const auto found = m_savedLevels.find(id);
  if (!m_dc || found == m_savedLevels.end()) return false;
  const bool restored = RestoreDC(m_dc, found->second) != FALSE;
  m_savedLevels.erase(found, m_savedLevels.end());
  // The pen and brush of the saved state are the DC's again; the newer
  // ones wait until nothing holds them.
  HPEN pen = static_cast<HPEN>(GetCurrentObject(m_dc, OBJ_PEN));
  HBRUSH brush = static_cast<HBRUSH>(GetCurrentObject(m_dc, OBJ_BRUSH));
  if (pen != m_pen) {
    if (m_pen) m_retired.push_back(m_pen);
    m_pen = nullptr;
    const auto kept = std::find(m_retired.begin(), m_retired.end(), static_cast<HGDIOBJ>(pen));
    if (kept != m_retired.end()) {
      m_retired.erase(kept);
      m_pen = pen;
    }
  }
  if (brush != m_brush) {
    if (m_brush) m_retired.push_back(m_brush);
    m_brush = nullptr;
    const auto kept = std::find(m_retired.begin(), m_retired.end(), static_cast<HGDIOBJ>(brush));
    if (kept != m_retired.end()) {
      m_retired.erase(kept);
      m_brush = brush;
    }
  }
  m_fillMode = GetPolyFillMode(m_dc);
  m_rop = GetROP2(m_dc);
  collect();
  return restored;
}

bool GdiRenderer::fillRect(const RECT& rect, COLORREF colour) {
  if (!m_dc) return false;
  HBRUSH solid = CreateSolidBrush(colour & 0xFFFFFF);
  const bool filled = FillRect(m_dc, &rect, solid) != 0;
  DeleteObject(solid);
  return filled;
}

bool GdiRenderer::polyline(const POINT* points, int count) {
  return m_dc && Polyline(m_dc, points, count) != FALSE;
}

bool GdiRenderer::polygon(const POINT* points, int count) {
  return m_dc && Polygon(m_dc, points, count) != FALSE;
}

bool GdiRenderer::polyBezier(const POINT* points, int count) {
  return m_dc && PolyBezier(m_dc, points, static_cast<DWORD>(count)) != FALSE;
}

bool GdiRenderer::beginPath() { return m_dc && BeginPath(m_dc) != FALSE; }
bool GdiRenderer::endPath() { return m_dc && EndPath(m_dc) != FALSE; }
bool GdiRenderer::fillPath() { return m_dc && FillPath(m_dc) != FALSE; }
bool GdiRenderer::strokeAndFillPath() { return m_dc && StrokeAndFillPath(m_dc) != FALSE; }

bool GdiRenderer::text(const LOGFONTW& font, int x, int y, const std::wstring& string, const double* advances) {
  if (!m_dc) return false;
  HFONT made = CreateFontIndirectW(&font);
  if (!made) return false;
  HGDIOBJ previousFont = SelectObject(m_dc, made);
  const COLORREF previousColour = SetTextColor(m_dc, m_brushColour);
  const UINT previousAlign = SetTextAlign(m_dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  const std::vector<int> dx = advances ? wholeDotSteps(advances, string.size()) : std::vector<int>();
  const bool drawn = ExtTextOutW(m_dc, x, y, 0, nullptr, string.c_str(), static_cast<UINT>(string.size()),
                                 advances ? dx.data() : nullptr) != FALSE;
  SetTextAlign(m_dc, previousAlign);
  SetTextColor(m_dc, previousColour);
  SelectObject(m_dc, previousFont);
  DeleteObject(made);
  return drawn;
}

// Each page dot inside the image's parallelogram takes the image pixel it
// falls on (nearest pixel); the image's clip boundary and its transparent
// pixels leave the page as it is. The dots go through the DC (its clip) as
// one transparent blit.
bool GdiRenderer::image(HT_RasterImage* raster) {
  if (!m_dc || !raster) return false;
  RasterPixels pixels(*raster);
  if (!pixels.usable()) return false;
  ImagePlacement placement;
  if (!placement.read(*raster)) return false;
  // The parallelogram's box in dots, cut to what the DC can show.
  double minX, minY, maxX, maxY;
  placement.bounds(minX, minY, maxX, maxY);
  RECT visible;
  if (GetClipBox(m_dc, &visible) == ERROR) return false;
  const long left = std::max<long>(static_cast<long>(std::floor(minX)), visible.left);
  const long top = std::max<long>(static_cast<long>(std::floor(minY)), visible.top);
  const long right = std::min<long>(static_cast<long>(std::ceil(maxX)), visible.right);
  const long bottom = std::min<long>(static_cast<long>(std::ceil(maxY)), visible.bottom);
  if (right <= left || bottom <= top) return true;  // nothing of it shows
  const int boxWidth = static_cast<int>(right - left), boxHeight = static_cast<int>(bottom - top);

  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), boxWidth, -boxHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP box = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!box || !bits) {
    if (box) DeleteObject(box);
    return false;
  }
  auto* out = static_cast<BYTE*>(bits);
  for (int y = 0; y < boxHeight; ++y)
    for (int x = 0; x < boxWidth; ++x) {
      // The image pixel under the dot's centre.
      COLORREF colour = kImageKey;
      long column, row;
      COLORREF pixel;
      if (placement.pixelAt(left + x + 0.5, top + y + 0.5, column, row) && pixels.at(column, row, pixel))
        colour = pixel == kImageKey ? kImageKeyNeighbour : pixel;
      BYTE* p = out + (static_cast<size_t>(y) * boxWidth + x) * 4;
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
      p[3] = 0;
    }
  HDC source = CreateCompatibleDC(m_dc);
  HGDIOBJ previous = SelectObject(source, box);
  const bool drawn = TransparentBlt(m_dc, static_cast<int>(left), static_cast<int>(top), boxWidth, boxHeight, source,
                                    0, 0, boxWidth, boxHeight, kImageKey) != FALSE;
  SelectObject(source, previous);
  DeleteDC(source);
  DeleteObject(box);
  return drawn;
}

}  // namespace zplot
