// "Zarn Raster WMF.1.0": each sheet a placeable Windows metafile, its box
// the paper in the sheet's dots (units made coarser when the paper has
// more dots than 16-bit coordinates hold). Records written: the placeable
// header and the metafile header, window origin and extent, map mode,
// background mode, fill mode, the paper as a rectangle of no pen and no
// brush, raster operation, pens (width, ends, joins;
// thin pens keep their dash style), solid, hatched and 8 x 8 pattern
// brushes, object selection and deletion, polylines, polygons and
// poly-polygons, images as device-independent bitmaps clipped inside a
// saved DC state, and the end record. The format has no Béziers and no
// clip of any shape: curves are written as lines, and what the clip or the
// sheet cuts off is cut from the figures before they are written.
#include "LittleEndian.h"
#include "VectorOutput.h"
#include "VectorOutputs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace zplot {
namespace {

enum WmfRecord : uint16_t {
  kMetaEof = 0x0000,
  kMetaSaveDc = 0x001E,
  kMetaSetBkMode = 0x0102,
  kMetaSetMapMode = 0x0103,
  kMetaSetRop2 = 0x0104,
  kMetaSetPolyFillMode = 0x0106,
  kMetaRestoreDc = 0x0127,
  kMetaSelectObject = 0x012D,
  kMetaDibCreatePatternBrush = 0x0142,
  kMetaDeleteObject = 0x01F0,
  kMetaSetWindowOrg = 0x020B,
  kMetaSetWindowExt = 0x020C,
  kMetaCreatePenIndirect = 0x02FA,
  kMetaCreateBrushIndirect = 0x02FC,
  kMetaPolygon = 0x0324,
  kMetaPolyline = 0x0325,
  kMetaRectangle = 0x041B,
  kMetaIntersectClipRect = 0x0416,
  kMetaPolyPolygon = 0x0538,
  kMetaStretchDib = 0x0F43,
};

constexpr uint16_t kMapAnisotropic = 8;
constexpr uint16_t kBrushDibPattern = 6;  // BS_DIBPATTERNPT
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr int kMostCoordinate = 32000;
// Points a record takes: its size is counted in 16-bit words.
constexpr size_t kMostRecordPoints = 8000;
constexpr size_t kMostObjects = 256;

class WmfOutput final : public VectorOutput {
 public:
  WmfOutput() : VectorOutput(false) {}

 protected:
  bool openSheet(const DevicePage& page) override {
    m_body.clear();
    m_objects.clear();
    m_mostObjects = 0;
    m_largestRecord = 3;
    m_selectedPen.clear();
    m_selectedBrush.clear();
    m_rop = 0;
    // Dots per unit: the whole paper within 16-bit coordinates.
    m_unit = std::max(1, static_cast<int>(std::ceil(static_cast<double>(std::max(page.physicalWidth, page.physicalHeight)) /
                                                     kMostCoordinate)));
    m_width = (page.physicalWidth + m_unit - 1) / m_unit;
    m_height = (page.physicalHeight + m_unit - 1) / m_unit;
    m_inch = std::max(1, static_cast<int>(std::lround(static_cast<double>(page.dotsPerInchX) / m_unit)));
    record16(kMetaSetMapMode, {kMapAnisotropic});
    record16(kMetaSetWindowOrg, {0, 0});
    record16(kMetaSetWindowExt, {static_cast<uint16_t>(m_height), static_cast<uint16_t>(m_width)});
    // Hatches and patterns show what lies below their gaps; the figures
    // come cut into even-odd pieces.
    record16(kMetaSetBkMode, {TRANSPARENT});
    record16(kMetaSetPolyFillMode, {ALTERNATE});
    // The paper drawn with neither pen nor brush: readers that map what a
    // picture draws onto its box (libwmf) stretched a plot whose ink keeps
    // off the paper's corners over the whole paper.
    selectNullPen();
    DeviceBrush none;
    none.style = BS_NULL;
    selectBrush(none);
    record16(kMetaRectangle, {static_cast<uint16_t>(m_height), static_cast<uint16_t>(m_width), 0, 0});
    return true;
  }

  void draw(const VectorFigures& figures, const VectorPaint& paint, const VectorState& state) override {
    std::vector<std::vector<POINT>> fills, strokes;
    clipToSheet(figures, paint, state, fills, strokes);
    if (fills.empty() && strokes.empty()) return;
    if (state.rop != m_rop) {
      record16(kMetaSetRop2, {static_cast<uint16_t>(state.rop)});
      m_rop = state.rop;
    }
    if (!fills.empty()) {
      selectNullPen();
      selectBrush(paint.brush);
      writeFills(fills);
    }
    if (!strokes.empty()) {
      selectPen(state.pen);
      for (const std::vector<POINT>& run : strokes)
        for (size_t at = 0; at + 1 < run.size(); at += kMostRecordPoints - 1) {
          const size_t end = std::min(run.size(), at + kMostRecordPoints);
          std::string params;
          appendU16(params, static_cast<uint32_t>(end - at));
          for (size_t i = at; i < end; ++i) appendPoint(params, run[i]);
          record(kMetaPolyline, params);
        }
    }
  }

  void drawPicture(const VectorPicture& picture, const VectorState& state) override {
    // A picture is cut by the clip's box, inside a saved state.
    const RECT box = clipBox(state);
    if (box.right <= box.left || box.bottom <= box.top) return;
    record(kMetaSaveDc, {});
    record16(kMetaIntersectClipRect, {unit16(box.bottom + m_unit - 1), unit16(box.right + m_unit - 1), unit16(box.top),
                                      unit16(box.left)});
    const bool whole = std::all_of(picture.painted.begin(), picture.painted.end(), [](bool b) { return b; });
    if (whole) {
      bitmapRecord(picture, 0, 0, picture.width, picture.height);
    } else {
      picture.forEachPaintedBlock([&](int x0, int y0, int x1, int y1) { bitmapRecord(picture, x0, y0, x1, y1); });
    }
    std::string restore;
    appendI16(restore, -1);
    record(kMetaRestoreDc, restore);
    // The state saved held what is selected now.
  }

  bool closeSheet() override {
    // Every object is let go before the end.
    for (const auto& object : m_objects) record16(kMetaDeleteObject, {static_cast<uint16_t>(object.second)});
    m_objects.clear();
    record(kMetaEof, {});
    std::string file;
    // The placeable header: the paper in units, and units per inch.
    appendU32(file, 0x9AC6CDD7);
    appendU16(file, 0);
    appendI16(file, 0);
    appendI16(file, 0);
    appendI16(file, m_width);
    appendI16(file, m_height);
    appendU16(file, static_cast<uint32_t>(m_inch));
    appendU32(file, 0);
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
      checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(file[i]) | static_cast<uint8_t>(file[i + 1]) << 8);
    appendU16(file, checksum);
    const size_t words = (18 + m_body.size()) / 2;
    appendU16(file, 1);  // a memory metafile
    appendU16(file, 9);
    appendU16(file, 0x0300);
    appendU32(file, static_cast<uint32_t>(words));
    appendU16(file, static_cast<uint32_t>(m_mostObjects));
    appendU32(file, static_cast<uint32_t>(m_largestRecord));
    appendU16(file, 0);
    m_sheets.push_back(file + m_body);
    m_body.clear();
    return true;
  }
  void dropSheet() override { m_body.clear(); }

  std::vector<VectorFile> documentFiles(const std::wstring&) override {
    std::vector<VectorFile> files;
    for (size_t i = 0; i < m_sheets.size(); ++i) files.push_back(VectorFile{static_cast<int>(i), std::move(m_sheets[i])});
    m_sheets.clear();
    return files;
  }

 private:
  uint16_t unit16(LONG dots) const {
    const LONG units = std::clamp<LONG>(dots / m_unit, -kMostCoordinate, kMostCoordinate);
    return static_cast<uint16_t>(static_cast<int16_t>(units));
  }
  void appendPoint(std::string& out, const POINT& p) const {
    appendU16(out, unit16(p.x));
    appendU16(out, unit16(p.y));
  }

  void record(uint16_t function, std::string params) {
    if (params.size() % 2) params += '\0';
    const size_t words = 3 + params.size() / 2;
    m_largestRecord = std::max(m_largestRecord, words);
    appendU32(m_body, static_cast<uint32_t>(words));
    appendU16(m_body, function);
    m_body += params;
  }
  void record16(uint16_t function, std::initializer_list<uint16_t> values) {
    std::string params;
    for (uint16_t v : values) appendU16(params, v);
    record(function, params);
  }

  // Fills whose boxes touch, directly or through others, go into one
  // poly-polygon; apart they fill alike, and libwmf draws the members of a
  // poly-polygon joined by a faint line.
  void writeFills(const std::vector<std::vector<POINT>>& fills) {
    std::vector<size_t> group(fills.size());
    std::vector<RECT> boxes(fills.size());
    for (size_t i = 0; i < fills.size(); ++i) {
      group[i] = i;
      RECT& box = boxes[i];
      constexpr LONG kMost = std::numeric_limits<LONG>::max(), kLeast = std::numeric_limits<LONG>::min();
      box = RECT{kMost, kMost, kLeast, kLeast};
      for (const POINT& p : fills[i])
        box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    }
    auto root = [&group](size_t i) {
      while (group[i] != i) i = group[i] = group[group[i]];
      return i;
    };
    for (size_t i = 0; i < fills.size(); ++i)
      for (size_t j = i + 1; j < fills.size(); ++j)
        if (boxes[i].left <= boxes[j].right && boxes[j].left <= boxes[i].right && boxes[i].top <= boxes[j].bottom &&
            boxes[j].top <= boxes[i].bottom)
          group[root(j)] = root(i);
    std::map<size_t, std::vector<std::vector<POINT>>> groups;
    for (size_t i = 0; i < fills.size(); ++i) groups[root(i)].push_back(fills[i]);
    for (const auto& [first, members] : groups) writeFillGroup(members);
  }
  void writeFillGroup(const std::vector<std::vector<POINT>>& fills) {
    // Poly-polygons of a size a record holds.
    size_t first = 0;
    while (first < fills.size()) {
      size_t last = first, points = 0;
      while (last < fills.size() && (last == first || points + fills[last].size() <= kMostRecordPoints)) {
        points += fills[last].size();
        ++last;
      }
      std::string params;
      if (last - first == 1 && fills[first].size() <= kMostRecordPoints) {
        appendU16(params, static_cast<uint32_t>(fills[first].size()));
        for (const POINT& p : fills[first]) appendPoint(params, p);
        record(kMetaPolygon, params);
      } else {
        appendU16(params, static_cast<uint32_t>(last - first));
        for (size_t i = first; i < last; ++i) appendU16(params, static_cast<uint32_t>(fills[i].size()));
        for (size_t i = first; i < last; ++i)
          for (const POINT& p : fills[i]) appendPoint(params, p);
        record(kMetaPolyPolygon, params);
      }
      first = last;
    }
  }

  // The slot of an object of that record, made when first asked for; the
  // table is let go whole when it grows too long.
  uint16_t object(const std::string& key, uint16_t function, const std::string& params) {
    const auto found = m_objects.find(key);
    if (found != m_objects.end()) return found->second;
    if (m_objects.size() >= kMostObjects) {
      for (const auto& each : m_objects) record16(kMetaDeleteObject, {each.second});
      m_objects.clear();
      m_selectedPen.clear();
      m_selectedBrush.clear();
    }
    // The lowest free slot: with the table let go whole, the next one.
    const auto slot = static_cast<uint16_t>(m_objects.size());
    record(function, params);
    m_objects.emplace(key, slot);
    m_mostObjects = std::max(m_mostObjects, m_objects.size());
    return slot;
  }

  void selectObject(const std::string& key, uint16_t function, const std::string& params, std::string& selected) {
    if (selected == key) return;
    const uint16_t slot = object(key, function, params);
    record16(kMetaSelectObject, {slot});
    selected = key;
  }

  void selectNullPen() {
    std::string params;
    appendU16(params, PS_NULL);
    appendU32(params, 0);
    appendU32(params, 0);
    selectObject("pen" + params, kMetaCreatePenIndirect, params, m_selectedPen);
  }

  void selectPen(const DevicePen& pen) {
    uint32_t style = pen.style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK);
    const uint32_t type = style & PS_STYLE_MASK;
    if (type == PS_USERSTYLE) style = (style & ~PS_STYLE_MASK) | (pen.dashes.empty() ? PS_SOLID : PS_DASH);
    if (type == PS_NULL) style = PS_SOLID;
    uint32_t width = pen.width < 2 ? 0 : pen.width / static_cast<uint32_t>(m_unit);
    // Windows draws dashes with thin pens only.
    if (width > 1) style &= ~PS_STYLE_MASK;
    std::string params;
    appendU16(params, style);
    appendU16(params, std::min<uint32_t>(width, kMostCoordinate));
    appendU16(params, 0);
    appendU32(params, pen.colour & 0x00FFFFFF);
    selectObject("pen" + params, kMetaCreatePenIndirect, params, m_selectedPen);
  }

  void selectBrush(const DeviceBrush& brush) {
    std::string params;
    if (brush.pattern >= 0) {
      // An 8 x 8 one-bit bitmap: clear bits in the brush's colour, set bits white.
      appendU16(params, kBrushDibPattern);
      appendU16(params, DIB_RGB_COLORS);
      appendU32(params, 40);
      appendI32(params, 8);
      appendI32(params, 8);
      appendU16(params, 1);
      appendU16(params, 1);
      for (int i = 0; i < 6; ++i) appendU32(params, 0);
      params += static_cast<char>(GetBValue(brush.colour));
      params += static_cast<char>(GetGValue(brush.colour));
      params += static_cast<char>(GetRValue(brush.colour));
      params += '\0';
      appendU32(params, 0x00FFFFFF);
      for (int row = 7; row >= 0; --row) {
        params += static_cast<char>(brush.patternRows[row]);
        params.append(3, '\0');
      }
      selectObject("brush" + params, kMetaDibCreatePatternBrush, params, m_selectedBrush);
      return;
    }
    const uint32_t style = brush.style == BS_HATCHED ? BS_HATCHED : (brush.style == BS_NULL ? BS_NULL : BS_SOLID);
    appendU16(params, style);
    appendU32(params, brush.colour & 0x00FFFFFF);
    appendU16(params, style == BS_HATCHED ? static_cast<uint32_t>(brush.hatch) : 0);
    selectObject("brush" + params, kMetaCreateBrushIndirect, params, m_selectedBrush);
  }

  void bitmapRecord(const VectorPicture& picture, int x0, int y0, int x1, int y1) {
    const int width = x1 - x0;
    // A bitmap of one row is sent as that row twice, shrunk to its place:
    // libwmf's readers draw a one-row bitmap one pixel wide.
    const int height = std::max(y1 - y0, 2);
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    const RECT dots = picture.dots(x0, y0, x1, y1);
    std::string params;
    appendU32(params, kSrcCopy);
    appendU16(params, DIB_RGB_COLORS);
    appendI16(params, height);
    appendI16(params, width);
    appendI16(params, 0);
    appendI16(params, 0);
    appendI16(params, std::max<LONG>(1, (dots.bottom - dots.top) / m_unit));
    appendI16(params, std::max<LONG>(1, (dots.right - dots.left) / m_unit));
    appendU16(params, unit16(dots.top));
    appendU16(params, unit16(dots.left));
    appendU32(params, 40);
    appendI32(params, width);
    appendI32(params, height);
    appendU16(params, 1);
    appendU16(params, 24);
    for (int i = 0; i < 6; ++i) appendU32(params, 0);
    for (int row = height - 1; row >= 0; --row) {
      const int y = std::min(y0 + row, y1 - 1);
      size_t written = 0;
      for (int x = x0; x < x1; ++x) {
        const uint32_t rgb = picture.rgb[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
        params += static_cast<char>(rgb & 0xFF);
        params += static_cast<char>((rgb >> 8) & 0xFF);
        params += static_cast<char>((rgb >> 16) & 0xFF);
        written += 3;
      }
      params.append(stride - written, '\0');
    }
    record(kMetaStretchDib, params);
  }

  int m_unit = 1;
  int m_width = 0;
  int m_height = 0;
  int m_inch = 0;
  std::string m_body;
  std::map<std::string, uint16_t> m_objects;
  size_t m_mostObjects = 0;
  size_t m_largestRecord = 3;
  std::string m_selectedPen;
  std::string m_selectedBrush;
  int m_rop = 0;
  std::vector<std::string> m_sheets;
};

}  // namespace

std::unique_ptr<DeviceOutput> makeWmfOutput() { return std::make_unique<WmfOutput>(); }

}  // namespace zplot
