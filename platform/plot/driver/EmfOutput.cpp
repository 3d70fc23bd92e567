// "Zarn Raster EMF.1.0": each sheet an enhanced metafile in the sheet's
// dots, its frame the paper. Records written: the header (bounds of the
// ink, the paper as frame, the reference device as the paper in dots and
// millimetres, the description), extended pens (cosmetic or geometric with
// ends, joins and user dashes), solid, hatched and 8 x 8 pattern brushes,
// object selection and deletion, fill mode, raster operation, background
// mode, polylines, polygons, poly-polygons, Béziers, paths filled or
// stroked and filled, the clip as a clip path inside a saved DC state,
// images as device-independent bitmaps, and the end record.
#include "LittleEndian.h"
#include "VectorOutput.h"
#include "VectorOutputs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace zplot {
namespace {

enum EmfRecord : uint32_t {
  kEmrHeader = 1,
  kEmrPolyBezier = 2,
  kEmrPolygon = 3,
  kEmrPolyline = 4,
  kEmrPolyBezierTo = 5,
  kEmrPolylineTo = 6,
  kEmrPolyPolygon = 8,
  kEmrEof = 14,
  kEmrSetBkMode = 18,
  kEmrSetPolyFillMode = 19,
  kEmrSetRop2 = 20,
  kEmrMoveToEx = 27,
  kEmrSaveDc = 33,
  kEmrRestoreDc = 34,
  kEmrSelectObject = 37,
  kEmrCreateBrushIndirect = 39,
  kEmrDeleteObject = 40,
  kEmrBeginPath = 59,
  kEmrEndPath = 60,
  kEmrCloseFigure = 61,
  kEmrFillPath = 62,
  kEmrStrokeAndFillPath = 63,
  kEmrStrokePath = 64,
  kEmrSelectClipPath = 67,
  kEmrStretchDiBits = 81,
  kEmrCreateDibPatternBrushPt = 94,
  kEmrExtCreatePen = 95,
};

// A handle with the top bit set names a stock object, so these cannot clash with the handles that
// object() counts up from 1, and they need no create or delete record.
constexpr uint32_t kStockNullBrush = 0x80000005;
constexpr uint32_t kStockNullPen = 0x80000008;
constexpr uint32_t kRgnCopy = 5;
constexpr uint32_t kSrcCopy = 0x00CC0020;
// Pens and brushes kept in the object table before they are all let go.
constexpr size_t kMostObjects = 512;
// Style bits outside these masks are dropped by selectPen before they reach the pen record or its
// key.
constexpr DWORD kMetafilePenBits = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;

void appendPoint(std::string& out, const POINT& p) {
  appendI32(out, p.x);
  appendI32(out, p.y);
}

void appendRect(std::string& out, const RECT& r) {
  appendI32(out, r.left);
  appendI32(out, r.top);
  appendI32(out, r.right);
  appendI32(out, r.bottom);
}

// The points must not be empty, since the first one seeds the box; callers skip empty figures. All
// four sides are inclusive, so a single point gives a box with left equal to right.
RECT boundsOf(const std::vector<POINT>& points) {
  RECT r{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const POINT& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

// Records gather in m_body while a sheet is open, and closeSheet puts the header in front last,
// because it carries totals: bytes, records, handles and ink. The selection, mode and clip members
// mirror what the playing DC holds, and a select or mode record is written when the wanted value
// differs from the mirror. A record that changes the DC without updating the mirror would make
// later draws leave out records they need.
class EmfOutput final : public VectorOutput {
 public:
  EmfOutput() : VectorOutput(false) {}

 protected:
  bool openSheet(const DevicePage& page) override {
    m_body.clear();
    m_records = 0;
    m_objects.clear();
    m_nextHandle = 1;
    m_mostHandles = 1;
    // An empty key matches no pen, brush or stock key, so the first selection on the sheet is
    // written out. The zero modes below work the same way, as no fill mode or raster operation has
    // the value 0.
    m_selectedPen.clear();
    m_selectedBrush.clear();
    m_fillMode = 0;
    m_rop = 0;
    m_clipLevel = false;
    // An all-ones generation stands for no clip seen yet, so that the first draw compares unequal
    // and looks at its clip.
    m_clipGeneration = ~uint64_t{0};
    m_anyInk = false;
    m_ink = RECT{};
    m_page = page;
    // Hatches and patterns show what lies below their gaps.
    std::string mode;
    appendU32(mode, TRANSPARENT);
    record(kEmrSetBkMode, mode);
    return true;
  }

  // The clip comes first because syncClip may restore the DC, which undoes modes and selections;
  // syncing those before it would lose them. One of three record shapes is then chosen: a single
  // figure record, a poly-polygon, or a path.
  void draw(const VectorFigures& figures, const VectorPaint& paint, const VectorState& state) override {
    syncClip(state);
    syncModes(state);
    if (paint.stroke)
      selectPen(state.pen);
    else
      selectStock(kStockNullPen, m_selectedPen);
    if (paint.fill)
      selectBrush(paint.brush);
    else
      selectStock(kStockNullBrush, m_selectedBrush);

    bool anyBezier = false;
    for (const VectorFigure& figure : figures) anyBezier = anyBezier || figure.bezier;
    RECT bounds{};
    bool first = true;
    for (const VectorFigure& figure : figures) {
      if (figure.points.empty()) continue;
      // The control points of a curve can lie well outside it, so the box is taken from the
      // flattened curve instead.
      const RECT r = boundsOf(figure.bezier ? flattenedBezier(figure.points) : figure.points);
      // The first box is taken as it is; joining it with the zero rectangle would stretch the
      // bounds to the origin.
      bounds = first ? r : RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                                std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
      first = false;
    }
    if (first) return;

    // A Bézier record strokes but does not fill, so a filled curve has to go through a path even
    // when it is the only figure.
    if (figures.size() == 1 && !(paint.fill && anyBezier)) {
      const VectorFigure& figure = figures.front();
      const uint32_t type = figure.bezier ? kEmrPolyBezier : (paint.fill ? kEmrPolygon : kEmrPolyline);
      std::string params;
      appendRect(params, bounds);
      appendU32(params, static_cast<uint32_t>(figure.points.size()));
      for (const POINT& p : figure.points) appendPoint(params, p);
      record(type, params);
    } else if (!anyBezier && paint.fill) {
      // The layout is bounds, number of polygons, total of points, the point count of each
      // polygon, then the points in one run. Two triangles give 2, 6, 3, 3 and six points.
      std::string params;
      appendRect(params, bounds);
      appendU32(params, static_cast<uint32_t>(figures.size()));
      size_t total = 0;
      for (const VectorFigure& figure : figures) total += figure.points.size();
      appendU32(params, static_cast<uint32_t>(total));
      for (const VectorFigure& figure : figures) appendU32(params, static_cast<uint32_t>(figure.points.size()));
      for (const VectorFigure& figure : figures)
        for (const POINT& p : figure.points) appendPoint(params, p);
      record(kEmrPolyPolygon, params);
    } else {
      // This is reached by filled figures with a curve among them, and by several figures that are
      // stroked without a fill.
      writePath(figures);
      std::string params;
      appendRect(params, bounds);
      record(paint.fill ? (paint.stroke ? kEmrStrokeAndFillPath : kEmrFillPath) : kEmrStrokePath, params);
    }
    // Half the pen's width, rounded up, lies on either side of the line: a width of 3 widens the
    // ink by 2 dots, a width of 1 by 1.
    const LONG half = paint.stroke ? static_cast<LONG>((state.pen.width + 1) / 2) : 0;
    addInk(RECT{bounds.left - half, bounds.top - half, bounds.right + half, bounds.bottom + half}, state);
  }

  void drawPicture(const VectorPicture& picture, const VectorState& state) override {
    syncClip(state);
    // A picture with unpainted pixels is split into its painted blocks, so that what lies below
    // the gaps is not covered. An empty mask counts as wholly painted.
    const bool whole = std::all_of(picture.painted.begin(), picture.painted.end(), [](bool b) { return b; });
    if (whole) {
      bitmapRecord(picture, 0, 0, picture.width, picture.height);
    } else {
      picture.forEachPaintedBlock([&](int x0, int y0, int x1, int y1) { bitmapRecord(picture, x0, y0, x1, y1); });
    }
    // The right and bottom of the picture's box are exclusive, while ink bounds are inclusive.
    addInk(RECT{picture.box.left, picture.box.top, picture.box.right - 1, picture.box.bottom - 1}, state);
  }

  bool closeSheet() override {
    // Restoring comes first, as it brings back the stock objects selected before the save. The
    // deletions below then touch nothing that is selected in the current or a saved state.
    if (m_clipLevel) restoreDc();
    // Every object is let go before the end.
    selectStock(kStockNullPen, m_selectedPen);
    selectStock(kStockNullBrush, m_selectedBrush);
    for (const auto& object : m_objects) deleteObject(object.second);
    m_objects.clear();
    std::string eof;
    appendU32(eof, 0);   // palette entries
    appendU32(eof, 16);  // their offset
    appendU32(eof, 20);  // this record's size
    record(kEmrEof, eof);
    // The header is built after the end record, since it takes in the final size of m_body, the
    // record count and the largest handle count.
    m_sheets.push_back(header() + m_body);
    m_body.clear();
    return true;
  }
  void dropSheet() override { m_body.clear(); }

  // The sheet's index becomes its file number. The finished sheets are moved out, so a second call
  // returns no files until more sheets are closed.
  std::vector<VectorFile> documentFiles(const std::wstring&) override {
    std::vector<VectorFile> files;
    for (size_t i = 0; i < m_sheets.size(); ++i) files.push_back(VectorFile{static_cast<int>(i), std::move(m_sheets[i])});
    m_sheets.clear();
    return files;
  }

 private:
  // Each record is its type, its size and its parameters. The size covers the 8 bytes of type and
  // size too and must be a multiple of 4: 10 bytes of parameters are padded to 12 and the size is
  // 20. The header does not pass through here, so m_records leaves it out.
  void record(uint32_t type, std::string params) {
    while (params.size() % 4) params += '\0';
    appendU32(m_body, type);
    appendU32(m_body, static_cast<uint32_t>(8 + params.size()));
    m_body += params;
    ++m_records;
  }

  void recordU32(uint32_t type, uint32_t value) {
    std::string params;
    appendU32(params, value);
    record(type, params);
  }

  // Joins an inclusive box to the ink after cutting it to the clip, whose right and bottom are
  // exclusive: with a clip ending at 100, ink reaching 120 is cut to 99. A box wholly outside the
  // clip leaves the ink as it was.
  void addInk(RECT r, const VectorState& state) {
    const RECT clip = clipBox(state);
    r.left = std::max(r.left, clip.left);
    r.top = std::max(r.top, clip.top);
    r.right = std::min(r.right, clip.right - 1);
    r.bottom = std::min(r.bottom, clip.bottom - 1);
    if (r.right < r.left || r.bottom < r.top) return;
    m_ink = m_anyInk ? RECT{std::min(m_ink.left, r.left), std::min(m_ink.top, r.top), std::max(m_ink.right, r.right),
                            std::max(m_ink.bottom, r.bottom)}
                     : r;
    m_anyInk = true;
  }

  // A saved DC state holds the clip, so that going back to no clip is a restore.
  void syncClip(const VectorState& state) {
    // Clips are compared by generation number alone, so a changed clip with an unchanged number
    // would go unnoticed.
    if (state.clipGeneration == m_clipGeneration) return;
    m_clipGeneration = state.clipGeneration;
    // The old clip is dropped before a new state is saved, so no more than one saved state is open
    // at a time and closeSheet needs a single restore.
    if (m_clipLevel) restoreDc();
    if (!state.clip) return;
    // The saved state holds no object of ours, so that any may be deleted while it is saved.
    selectStock(kStockNullPen, m_selectedPen);
    selectStock(kStockNullBrush, m_selectedBrush);
    record(kEmrSaveDc, {});
    m_clipLevel = true;
    // The fill mode in force decides which areas of the path belong to the clip: under ALTERNATE,
    // a hole drawn inside a polygon stays a hole. The mirror is updated as well, so that syncModes
    // sets the drawing's own mode afterwards.
    recordU32(kEmrSetPolyFillMode, ALTERNATE);
    m_fillMode = ALTERNATE;
    record(kEmrBeginPath, {});
    VectorFigures polygons;
    for (const std::vector<POINT>& polygon : *state.clip)
      if (!polygon.empty()) polygons.push_back(VectorFigure{polygon, false, true});
    if (!polygons.empty()) {
      writeFigures(polygons);
    } else {
      // An empty clip: a clip path with no area.
      writeFigures({VectorFigure{{POINT{0, 0}, POINT{0, 0}, POINT{0, 0}}, false, true}});
    }
    record(kEmrEndPath, {});
    // The copy mode replaces the clip with the path instead of combining the two.
    recordU32(kEmrSelectClipPath, kRgnCopy);
  }

  void restoreDc() {
    std::string params;
    // A relative level of -1 means the state saved last.
    appendI32(params, -1);
    record(kEmrRestoreDc, params);
    m_clipLevel = false;
    // What was selected or set after the save is gone with it: the stock objects are back.
    m_selectedPen = "stock" + std::to_string(kStockNullPen);
    m_selectedBrush = "stock" + std::to_string(kStockNullBrush);
    // Zero forces syncModes to write both modes again, whatever they were before the save.
    m_fillMode = 0;
    m_rop = 0;
  }

  void syncModes(const VectorState& state) {
    if (state.fillMode != m_fillMode) {
      recordU32(kEmrSetPolyFillMode, static_cast<uint32_t>(state.fillMode));
      m_fillMode = state.fillMode;
    }
    if (state.rop != m_rop) {
      recordU32(kEmrSetRop2, static_cast<uint32_t>(state.rop));
      m_rop = state.rop;
    }
  }

  // Has to run between a begin-path and an end-path record, which writePath and syncClip supply.
  // The move sets the starting point, so the record after it counts the remaining points: a curve
  // of 4 points becomes a move and 3 points. The bounds still take in the start.
  void writeFigures(const VectorFigures& figures) {
    for (const VectorFigure& figure : figures) {
      if (figure.points.empty()) continue;
      std::string move;
      appendPoint(move, figure.points.front());
      record(kEmrMoveToEx, move);
      if (figure.points.size() > 1) {
        std::vector<POINT> rest(figure.points.begin() + 1, figure.points.end());
        std::string params;
        appendRect(params, boundsOf(figure.points));
        appendU32(params, static_cast<uint32_t>(rest.size()));
        for (const POINT& p : rest) appendPoint(params, p);
        record(figure.bezier ? kEmrPolyBezierTo : kEmrPolylineTo, params);
      }
      if (figure.closed) record(kEmrCloseFigure, {});
    }
  }

  void writePath(const VectorFigures& figures) {
    record(kEmrBeginPath, {});
    writeFigures(figures);
    record(kEmrEndPath, {});
  }

  // The mirror passed in must belong to the kind of object, m_selectedPen for a pen and
  // m_selectedBrush for a brush, or the two would be confused later.
  void selectStock(uint32_t stock, std::string& selected) {
    const std::string key = "stock" + std::to_string(stock);
    if (selected == key) return;
    recordU32(kEmrSelectObject, stock);
    selected = key;
  }

  void deleteObject(uint32_t handle) { recordU32(kEmrDeleteObject, handle); }

  // The handle of an object of that record, made when first asked for.
  uint32_t object(const std::string& key, uint32_t type, const std::string& params) {
    const auto found = m_objects.find(key);
    if (found != m_objects.end()) return found->second;
    if (m_objects.size() >= kMostObjects) {
      // An object must not be selected when it is deleted, so stock objects take the place of ours
      // first. Handles then start again from 1, which keeps them at 512 or below.
      selectStock(kStockNullPen, m_selectedPen);
      selectStock(kStockNullBrush, m_selectedBrush);
      for (const auto& each : m_objects) deleteObject(each.second);
      m_objects.clear();
      m_nextHandle = 1;
    }
    const uint32_t handle = m_nextHandle++;
    // This holds one more than the highest handle used, which is the count the header wants, since
    // handle 0 is reserved. It is not lowered when the table is emptied.
    m_mostHandles = std::max(m_mostHandles, m_nextHandle);
    std::string withHandle;
    appendU32(withHandle, handle);
    record(type, withHandle + params);
    m_objects.emplace(key, handle);
    return handle;
  }

  // The key is made from the adjusted values, so pens that differ in dropped bits alone, or in a
  // width of 0 against 1, share one object.
  void selectPen(const DevicePen& pen) {
    DWORD style = pen.style & kMetafilePenBits;
    DWORD width = pen.width;
    std::vector<DWORD> dashes;
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE) dashes = pen.dashes;
    if (width < 2) {
      // A cosmetic pen: one dot wide, its dashes in dots.
      style = (style & PS_STYLE_MASK) | PS_COSMETIC;
      width = 1;
    }
    std::string params;
    appendU32(params, 0);  // no bitmap: offBmi, cbBmi, offBits, cbBits
    appendU32(params, 0);
    appendU32(params, 0);
    appendU32(params, 0);
    appendU32(params, style);
    appendU32(params, width);
    appendU32(params, BS_SOLID);
    appendU32(params, pen.colour & 0x00FFFFFF);
    appendU32(params, 0);
    appendU32(params, static_cast<uint32_t>(dashes.size()));
    // A dash or gap of length zero is raised to 1.
    for (DWORD d : dashes) appendU32(params, std::max<DWORD>(d, 1));
    const std::string key = "pen" + params;
    if (m_selectedPen == key) return;
    // The argument is evaluated first, so the create record lands in the body before the record
    // that selects the object.
    recordU32(kEmrSelectObject, object(key, kEmrExtCreatePen, params));
    m_selectedPen = key;
  }

  void selectBrush(const DeviceBrush& brush) {
    std::string params;
    uint32_t type = kEmrCreateBrushIndirect;
    // A pattern number of zero or more wins over the brush's style.
    if (brush.pattern >= 0) {
      // An 8 x 8 one-bit bitmap: clear bits in the brush's colour, set bits white.
      type = kEmrCreateDibPatternBrushPt;
      appendU32(params, DIB_RGB_COLORS);
      // The pattern starts after 8 bytes of type and size, 4 of handle, 4 of colour usage and 16
      // of offsets and sizes, together 32. The bits follow at 32 + 48 = 80.
      appendU32(params, 32);  // offBmi from the record's start
      appendU32(params, 48);  // cbBmi: header and two colours
      appendU32(params, 80);  // offBits
      appendU32(params, 32);  // cbBits: eight rows of four bytes
      appendU32(params, 40);
      appendI32(params, 8);
      appendI32(params, 8);
      appendU16(params, 1);
      appendU16(params, 1);
      for (int i = 0; i < 6; ++i) appendU32(params, 0);
      const COLORREF c = brush.colour;
      // Colour table entries run blue, green, red and a zero byte, the reverse of a COLORREF's
      // bytes.
      params += static_cast<char>(GetBValue(c));
      params += static_cast<char>(GetGValue(c));
      params += static_cast<char>(GetRValue(c));
      params += '\0';
      appendU32(params, 0x00FFFFFF);
      // A positive height means the rows are stored from the bottom up, so row 7 goes first. Rows
      // are padded to 4 bytes.
      for (int row = 7; row >= 0; --row) {
        params += static_cast<char>(brush.patternRows[row]);
        params.append(3, '\0');
      }
    } else {
      // Any style other than hatched or null is written as solid, and the hatch is zeroed unless
      // used, so it cannot split equal brushes into different keys.
      const UINT style = brush.style == BS_HATCHED ? BS_HATCHED : (brush.style == BS_NULL ? BS_NULL : BS_SOLID);
      appendU32(params, style);
      appendU32(params, brush.colour & 0x00FFFFFF);
      appendU32(params, style == BS_HATCHED ? static_cast<uint32_t>(brush.hatch) : 0);
    }
    const std::string key = "brush" + params;
    if (m_selectedBrush == key) return;
    recordU32(kEmrSelectObject, object(key, type, params));
    m_selectedBrush = key;
  }

  // One block of the picture, as a 24-bit bitmap stretched onto its dots.
  void bitmapRecord(const VectorPicture& picture, int x0, int y0, int x1, int y1) {
    const int width = x1 - x0, height = y1 - y0;
    // Bitmap rows are padded to 4 bytes: 5 pixels take 15 bytes and the stride is 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::string params;
    const RECT dots = picture.dots(x0, y0, x1, y1);
    const RECT box{dots.left, dots.top, dots.right - 1, dots.bottom - 1};
    appendRect(params, box);
    appendI32(params, box.left);
    appendI32(params, box.top);
    appendI32(params, 0);
    appendI32(params, 0);
    appendI32(params, width);
    appendI32(params, height);
    // The fixed part is 80 bytes with type and size, and the 40-byte bitmap header ends at 120,
    // where the pixels start. A field added or removed above moves all of these offsets.
    appendU32(params, 80);  // offBmiSrc
    appendU32(params, 40);  // cbBmiSrc
    appendU32(params, 120);  // offBitsSrc
    appendU32(params, static_cast<uint32_t>(stride * static_cast<size_t>(height)));
    appendU32(params, DIB_RGB_COLORS);
    appendU32(params, kSrcCopy);
    // Onto its dots: a picture of a big image has pixels of several dots.
    appendI32(params, dots.right - dots.left);
    appendI32(params, dots.bottom - dots.top);
    appendU32(params, 40);
    appendI32(params, width);
    appendI32(params, height);  // bottom-up
    appendU16(params, 1);
    appendU16(params, 24);
    for (int i = 0; i < 6; ++i) appendU32(params, 0);
    for (int y = y1 - 1; y >= y0; --y) {
      size_t written = 0;
      for (int x = x0; x < x1; ++x) {
        // The index uses the width of the whole picture, not of the block. The low byte is written
        // first, where a 24-bit bitmap keeps blue.
        const uint32_t rgb = picture.rgb[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
        params += static_cast<char>(rgb & 0xFF);
        params += static_cast<char>((rgb >> 8) & 0xFF);
        params += static_cast<char>((rgb >> 16) & 0xFF);
        written += 3;
      }
      params.append(stride - written, '\0');
    }
    record(kEmrStretchDiBits, params);
  }

  // Must be called after the sheet's last record. The resolution of the page must not be zero, as
  // it divides the paper's dots into inches.
  std::string header() const {
    const double inchesWide = static_cast<double>(m_page.physicalWidth) / m_page.dotsPerInchX;
    const double inchesHigh = static_cast<double>(m_page.physicalHeight) / m_page.dotsPerInchY;
    // The length is given because the text holds zero units; without it the string would end after
    // the first word.
    const std::u16string description(u"Zarn\0plot\0\0", 11);
    std::string params;
    // A sheet without ink gets an empty box, its right and bottom below its left and top.
    appendRect(params, m_anyInk ? m_ink : RECT{0, 0, -1, -1});
    // The frame: the paper, inclusive, in hundredths of a millimetre.
    appendRect(params, RECT{0, 0, static_cast<LONG>(std::lround(inchesWide * 2540)) - 1,
                            static_cast<LONG>(std::lround(inchesHigh * 2540)) - 1});
    appendU32(params, 0x464D4520);  // " EMF"
    appendU32(params, 0x00010000);
    // The fixed header takes 108 bytes and the description 22, which makes 130 and is rounded up
    // to 132.
    const size_t headerBytes = (108 + description.size() * 2 + 3) / 4 * 4;
    appendU32(params, static_cast<uint32_t>(headerBytes + m_body.size()));
    // The header counts itself as a record.
    appendU32(params, m_records + 1);
    appendU16(params, m_mostHandles);
    appendU16(params, 0);
    appendU32(params, static_cast<uint32_t>(description.size()));
    appendU32(params, 108);
    appendU32(params, 0);  // palette entries
    // The reference device: the paper in dots and in millimetres (and micrometres, exactly).
    appendI32(params, m_page.physicalWidth);
    appendI32(params, m_page.physicalHeight);
    appendI32(params, static_cast<int32_t>(std::lround(inchesWide * 25.4)));
    appendI32(params, static_cast<int32_t>(std::lround(inchesHigh * 25.4)));
    appendU32(params, 0);  // no pixel format
    appendU32(params, 0);
    appendU32(params, 0);  // no OpenGL records
    appendU32(params, static_cast<uint32_t>(std::lround(inchesWide * 25400)));
    appendU32(params, static_cast<uint32_t>(std::lround(inchesHigh * 25400)));
    for (char16_t unit : description) appendU16(params, unit);
    // The 8 bytes of type and size are put in front afterwards, so they are left out of the padded
    // length here.
    params.resize(headerBytes - 8, '\0');
    std::string out;
    appendU32(out, kEmrHeader);
    appendU32(out, static_cast<uint32_t>(headerBytes));
    return out + params;
  }

  DevicePage m_page;
  std::string m_body;
  uint32_t m_records = 0;
  std::map<std::string, uint32_t> m_objects;
  uint32_t m_nextHandle = 1;
  uint32_t m_mostHandles = 1;
  std::string m_selectedPen;
  std::string m_selectedBrush;
  int m_fillMode = 0;
  int m_rop = 0;
  bool m_clipLevel = false;
  uint64_t m_clipGeneration = 0;
  bool m_anyInk = false;
  RECT m_ink{};
  // Finished sheets wait here, header included, until documentFiles hands them over; opening or
  // dropping a sheet does not touch them.
  std::vector<std::string> m_sheets;
};

}  // namespace

std::unique_ptr<DeviceOutput> makeEmfOutput() { return std::make_unique<EmfOutput>(); }

}  // namespace zplot
