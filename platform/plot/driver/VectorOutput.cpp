/*
 * Keeps the drawing state of a page and turns device calls into figures and pictures in sheet
 * dots, which go to draw() and drawPicture(). A document runs from startDocument() through pages
 * to endDocument(), where the finished files are written as one set; drawing calls outside an open
 * sheet return false. Between beginPath() and endPath() lines and curves are collected in m_path,
 * and a fill call then uses them up. Points arrive relative to the printable area and are moved by
 * the page's offset once, before they are handed on. clipBox() and clipToSheet() work out geometry
 * cut to the clip.
 */
#include "VectorOutput.h"

#include "RasterPixels.h"

#include <plot/PolygonCut.h>
#include <plot/WholeDotSteps.h>
#include <win32/Gdi.h>
#include <win32/GdiFonts.h>
#include <win32/Utf16.h>

#include <polyclipping/clipper.hpp>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

namespace zplot {
namespace {

// Clipper's own point type is needed for the cuts in clipToSheet(); pointsOf() is the way back.
ClipperLib::Path clipperPath(const std::vector<POINT>& points) {
  ClipperLib::Path path;
  path.reserve(points.size());
  for (const POINT& p : points) path.emplace_back(p.x, p.y);
  return path;
}

std::vector<POINT> pointsOf(const ClipperLib::Path& path) {
  std::vector<POINT> points;
  points.reserve(path.size());
  for (const ClipperLib::IntPoint& p : path)
    points.push_back(POINT{static_cast<LONG>(p.X), static_cast<LONG>(p.Y)});
  return points;
}

// Clipper knows only straight edges, so a curve is flattened before it is cut.
std::vector<POINT> linesOf(const VectorFigure& figure) {
  std::vector<POINT> points = figure.bezier ? flattenedBezier(figure.points) : figure.points;
  return points;
}

// The region as an upright box when it is one (the sheet, a window's clip).
bool boxOf(const ClipperLib::Paths& region, double box[4]) {
  if (region.size() != 1 || region[0].size() != 4) return false;
  const ClipperLib::Path& corners = region[0];
  // The order is left, top, right, bottom, as cutLinesToBox() is given it.
  box[0] = box[2] = static_cast<double>(corners[0].X);
  box[1] = box[3] = static_cast<double>(corners[0].Y);
  for (const ClipperLib::IntPoint& p : corners) {
    box[0] = std::min(box[0], static_cast<double>(p.X));
    box[1] = std::min(box[1], static_cast<double>(p.Y));
    box[2] = std::max(box[2], static_cast<double>(p.X));
    box[3] = std::max(box[3], static_cast<double>(p.Y));
  }
  // A corner away from the extremes in x or y means that the shape is tilted: the diamond (5,0)
  // (10,5) (5,10) (0,5) fails at its first corner, whose x is neither 0 nor 10.
  for (const ClipperLib::IntPoint& p : corners)
    if ((p.X != box[0] && p.X != box[2]) || (p.Y != box[1] && p.Y != box[3])) return false;
  return box[2] > box[0] && box[3] > box[1];
}

}  // namespace

std::string utf8Of(const std::wstring& text) { return zarnToUtf8(text); }

// Works byte by byte on UTF-8; bytes of 0x80 and up pass unchanged, so multi-byte characters stay
// whole.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // This break leaves the switch, so the character is dropped and not added below.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;  // not allowed in XML
        out += c;
    }
  }
  return out;
}

// Makes a random GUID of version 4: the third group starts with 4 and the fourth with 8, 9, A or
// B, which the two masks see to. The 36 characters and the terminator fit the buffer.
std::string newGuidText() {
  static std::mt19937_64 generator{std::random_device{}()};
  const uint64_t high = generator(), low = generator();
  char text[40];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>((high & 0x0FFF) | 0x4000),
                static_cast<unsigned>(((low >> 48) & 0x3FFF) | 0x8000),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

// Writes the picture as RGBA, with unpainted pixels fully clear. Both rgb and painted have to hold
// width times height entries. The result is empty if zlib fails.
std::string pictureAsPng(const VectorPicture& picture) {
  auto put32 = [](std::string& out, uint32_t value) {
    // PNG numbers are stored with the highest byte first.
    for (int i = 3; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  auto chunk = [&put32](std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the two are joined before
    // it is taken.
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
  };
  std::string raw;
  raw.reserve(static_cast<size_t>(picture.height) * (static_cast<size_t>(picture.width) * 4 + 1));
  for (int y = 0; y < picture.height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < picture.width; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x);
      // Held as 0xRRGGBB, the reverse of a COLORREF.
      const uint32_t rgb = picture.rgb[at];
      raw += static_cast<char>((rgb >> 16) & 0xFF);
      raw += static_cast<char>((rgb >> 8) & 0xFF);
      raw += static_cast<char>(rgb & 0xFF);
      raw += static_cast<char>(picture.painted[at] ? 0xFF : 0);
    }
  }
  // The worst size for this input, so the buffer is large enough; compress2() then puts the real
  // size in packedSize, and the rest is cut off.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
    return {};
  packed.resize(packedSize);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put32(header, static_cast<uint32_t>(picture.width));
  put32(header, static_cast<uint32_t>(picture.height));
  // The length is given because the text holds zero bytes, at the first of which the string would
  // otherwise end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  return png;
}

// Takes a start point and then three points for each curve; points left over at the end that make
// no full curve are ignored. The result starts with the first point and holds no two equal
// neighbours, so a curve smaller than a dot may come out as a single point.
std::vector<POINT> flattenedBezier(const std::vector<POINT>& points) {
  std::vector<POINT> out;
  if (points.empty()) return out;
  out.push_back(points.front());
  for (size_t i = 0; i + 3 < points.size(); i += 3) {
    const POINT& p0 = points[i];
    const POINT& p1 = points[i + 1];
    const POINT& p2 = points[i + 2];
    const POINT& p3 = points[i + 3];
    const double hull = std::hypot(double(p1.x) - p0.x, double(p1.y) - p0.y) +
                        std::hypot(double(p2.x) - p1.x, double(p2.y) - p1.y) +
                        std::hypot(double(p3.x) - p2.x, double(p3.y) - p2.y);
    // About one step for 4 dots along the control points: a hull of 100 dots gives 25 steps. The
    // lower bound of 1 keeps very short curves from dividing by zero, the upper one limits the
    // points of huge curves.
    const int steps = std::clamp(static_cast<int>(hull / 4), 1, 256);
    for (int s = 1; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps, r = 1 - t;
      // At the last step t is 1 and only d remains, so a curve ends exactly on p3, where the next
      // one begins.
      const double a = r * r * r, b = 3 * r * r * t, c = 3 * r * t * t, d = t * t * t;
      const POINT p{static_cast<LONG>(std::lround(a * p0.x + b * p1.x + c * p2.x + d * p3.x)),
                    static_cast<LONG>(std::lround(a * p0.y + b * p1.y + c * p2.y + d * p3.y))};
      if (p.x != out.back().x || p.y != out.back().y) out.push_back(p);
    }
  }
  return out;
}

// ---------------------------------------------------------------- document and sheets

bool VectorOutput::capability(int index, int& answer) {
  if (index == kZarnCapsTextInterface || index == kZarnCapsLayers) {
    answer = 0;
    return true;
  }
  if (index == kZarnCapsMultiPage) {
    // Single-sheet and package outputs share this code; m_multiPage also decides what a cancelled
    // page does to the document.
    answer = m_multiPage ? 1 : 0;
    return true;
  }
  return false;
}

// The writer is opened only when the document ends with a sheet, so a
// document without one (cancelled) leaves the destination as it was.
bool VectorOutput::startDocument(const DeviceDocument& document, IPortWriter* writer) {
  if (!m_file.start(document, writer)) return false;
  // Nothing may carry over from an earlier document: a cancel mark left set would empty this one.
  m_cancelled = false;
  m_state = VectorState{};
  m_saved.clear();
  return true;
}

bool VectorOutput::endDocument() {
  if (!m_file.started()) return false;
  // A page still open here counts as cancelled. This has to come before the files are gathered,
  // since it may set m_cancelled.
  if (m_inSheet) endOpenPage();
  // A package holds the whole document or nothing: the set written before
  // stays rather than being replaced by the sheets before a cancel.
  std::vector<VectorFile> files = documentFiles(m_file.title());
  // Reads the mark and clears it in one step. With no files, writeSet() still runs on an empty
  // set.
  if (std::exchange(m_cancelled, false)) files.clear();
  std::vector<std::pair<std::wstring, std::string>> set;
  for (VectorFile& file : files)
    set.emplace_back(numberedDestination(m_file.destination(), file.index), std::move(file.bytes));
  const bool written = m_file.writeSet(set);
  // Comes after the write, whose result is already kept, and after the last use of the
  // destination.
  m_file.abandon();
  return written;
}

// Index 0 keeps the name, and later files get their number before the extension: plan.svg with
// index 1 becomes plan-2.svg.
std::wstring VectorOutput::numberedDestination(const std::wstring& destination, int index) {
  if (index == 0) return destination;
  const size_t folder = destination.find_last_of(L"\\/");
  const size_t name = folder == std::wstring::npos ? 0 : folder + 1;
  // A port ("FILE:", "LPT1:") takes every file as it comes.
  if (folder == std::wstring::npos && !destination.empty() && destination.back() == L':') return destination;
  const size_t dot = destination.find_last_of(L'.');
  // A dot in a folder's name, or one that starts the file's name, begins no extension. For index
  // 1, a.b/plan becomes a.b/plan-2 and .plan becomes .plan-2.
  const size_t at = dot == std::wstring::npos || dot < name || dot == name ? destination.size() : dot;
  return destination.substr(0, at) + L"-" + std::to_wstring(index + 1) + destination.substr(at);
}

// Refuses a page outside a document, a second page while one is open, and a page without size or
// resolution. The pen, brush, fill mode and raster operation carry over from the page before; the
// clip, saved states, opacity and path do not.
bool VectorOutput::startPage(const DevicePage& page, const DEVMODEW*, HI_DrawingInfo* info) {
  if (!m_file.started() || m_inSheet || page.physicalWidth <= 0 || page.physicalHeight <= 0 || page.dotsPerInchX <= 0 ||
      page.dotsPerInchY <= 0)
    return false;
  m_page = page;
  const wchar_t* title = info ? info->title() : nullptr;
  m_sheetTitle = title ? title : L"";
  m_state.clip.reset();
  // Moves on wherever the clip may have changed, so that a clip can be told from an earlier one by
  // number alone.
  ++m_state.clipGeneration;
  m_saved.clear();
  m_opacity = 255;
  m_inPath = false;
  m_path.clear();
  // m_inSheet is set only after this succeeds, so a sheet that failed to open takes no drawing.
  if (!openSheet(page)) return false;
  m_inSheet = true;
  return true;
}

bool VectorOutput::setOpacity(int alpha) {
  if (!m_inSheet) return false;
  alpha = std::clamp(alpha, 0, 255);
  // Runs while m_opacity still holds the old value, so what was drawn so far ends under the
  // opacity it was drawn with. Setting the same opacity again ends nothing.
  if (alpha != m_opacity) endTranslucentObject();
  m_opacity = alpha;
  return true;
}

bool VectorOutput::endObject() {
  // Outside a sheet there is nothing to end, and the call still succeeds.
  if (m_inSheet) endTranslucentObject();
  return true;
}

bool VectorOutput::endPage(HI_DrawingInfo*) {
  if (!m_inSheet) return false;
  // Cleared before the sheet is closed, so the page counts as ended even if closing it fails.
  m_inSheet = false;
  return closeSheet();
}

// A page left open was cancelled: it makes no sheet, and a package
// (many sheets a document) is not written.
bool VectorOutput::endOpenPage() {
  if (m_inSheet) {
    m_inSheet = false;
    dropSheet();
    if (m_multiPage) m_cancelled = true;
  }
  return true;
}

// ---------------------------------------------------------------- state

bool VectorOutput::setPen(const DevicePen& pen) {
  // State calls need no open sheet; their values are read when something is drawn.
  m_state.pen = pen;
  return true;
}

bool VectorOutput::setBrush(const DeviceBrush& brush) {
  m_state.brush = brush;
  return true;
}

bool VectorOutput::setFillMode(int mode) {
  m_state.fillMode = mode;
  return true;
}

bool VectorOutput::setRasterOperation(int rop) {
  m_state.rop = rop;
  return true;
}

bool VectorOutput::setClip(const ClipPolygons* clip) {
  if (clip) {
    // Works on a copy, moved to sheet coordinates at once, so later code compares the clip with
    // figures directly. An empty list is still a clip, one that lets nothing through, whereas null
    // removes the clip.
    ClipPolygons sheet = *clip;
    for (std::vector<POINT>& polygon : sheet)
      for (POINT& p : polygon) {
        p.x += m_page.offsetX;
        p.y += m_page.offsetY;
      }
    m_state.clip = std::move(sheet);
  } else {
    m_state.clip.reset();
  }
  ++m_state.clipGeneration;
  return true;
}

bool VectorOutput::saveState(int id) {
  // Saving under an id already in use replaces the older state.
  m_saved[id] = m_state;
  return true;
}

bool VectorOutput::restoreState(int id) {
  const auto found = m_saved.find(id);
  if (found == m_saved.end()) return false;
  // The clip comes back but its number must not, or a clip set in between could pass for this one:
  // saved at 3 and restored at 7, the state goes on with 8.
  const uint64_t generation = m_state.clipGeneration;
  m_state = found->second;
  m_state.clipGeneration = generation + 1;
  // Drops this state and those that follow it in m_saved, so a state can be restored only once.
  m_saved.erase(found, m_saved.end());
  return true;
}

// ---------------------------------------------------------------- drawing

VectorFigure VectorOutput::sheetFigure(const POINT* points, int count, bool bezier, bool closed) const {
  VectorFigure figure;
  figure.bezier = bezier;
  figure.closed = closed;
  figure.points.reserve(static_cast<size_t>(count));
  // The offset is added here, so callers pass points as they came; a figure already moved would be
  // shifted twice.
  for (int i = 0; i < count; ++i) figure.points.push_back(POINT{points[i].x + m_page.offsetX, points[i].y + m_page.offsetY});
  return figure;
}

// Mixes a colour with white, where 255 keeps the colour and 0 gives white. The 127 rounds to the
// nearest value: black at alpha 128 gives 255 - (32640 + 127) / 255 = 127.
COLORREF screenedColour(COLORREF colour, int alpha) {
  const auto mixed = [alpha](int channel) { return static_cast<BYTE>(255 - ((255 - channel) * alpha + 127) / 255); };
  return RGB(mixed(GetRValue(colour)), mixed(GetGValue(colour)), mixed(GetBValue(colour)));
}

void VectorOutput::emit(VectorFigures figures, const VectorPaint& paint) {
  if (figures.empty()) return;
  // Full opacity, or an output that shows opacity itself, gets the colours as they were set.
  if (m_opacity >= 255 || showsOpacity()) {
    draw(figures, paint, m_state);
    return;
  }
  // Pens and brushes of a metafile carry no alpha: what is drawn at less
  // than full opacity is drawn in its colour as it shows over the paper.
  VectorState state = m_state;
  // Copies are screened, not m_state: otherwise the colours would pale further with each figure.
  // The brush is held both in the state and in the paint, so both are changed.
  VectorPaint screened = paint;
  state.pen.colour = screenedColour(state.pen.colour, m_opacity);
  state.brush.colour = screenedColour(state.brush.colour, m_opacity);
  screened.brush.colour = screenedColour(screened.brush.colour, m_opacity);
  draw(figures, screened, state);
}

// Fills with a brush of its own and leaves the current one alone. It draws at once even inside an
// open path, and an empty rectangle succeeds without drawing.
bool VectorOutput::fillRect(const RECT& rect, COLORREF colour) {
  if (!m_inSheet) return false;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return true;
  const POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  VectorPaint paint;
  paint.fill = true;
  paint.brush.style = BS_SOLID;
  paint.brush.colour = colour;
  emit({sheetFigure(corners, 4, false, true)}, paint);
  return true;
}

bool VectorOutput::polyline(const POINT* points, int count) {
  if (!m_inSheet) return false;
  // Inside a path only the geometry is kept. Nothing is drawn until a fill call, which uses the
  // pen and brush current at that time.
  if (m_inPath) {
    m_path.push_back(sheetFigure(points, count, false, false));
    return true;
  }
  VectorPaint paint;
  paint.stroke = true;
  emit({sheetFigure(points, count, false, false)}, paint);
  return true;
}

bool VectorOutput::polygon(const POINT* points, int count) {
  if (!m_inSheet) return false;
  if (m_inPath) {
    // Recorded as closed; on its own a polygon is both filled and outlined.
    m_path.push_back(sheetFigure(points, count, false, true));
    return true;
  }
  VectorPaint paint;
  paint.stroke = true;
  paint.fill = true;
  paint.brush = m_state.brush;
  emit({sheetFigure(points, count, false, true)}, paint);
  return true;
}

bool VectorOutput::polyBezier(const POINT* points, int count) {
  if (!m_inSheet) return false;
  if (m_inPath) {
    // Kept as a curve and not flattened, so draw() can write a true curve where its format has
    // one.
    m_path.push_back(sheetFigure(points, count, true, false));
    return true;
  }
  VectorPaint paint;
  paint.stroke = true;
  emit({sheetFigure(points, count, true, false)}, paint);
  return true;
}

bool VectorOutput::beginPath() {
  if (!m_inSheet) return false;
  m_inPath = true;
  // Drops figures of an earlier path that no fill call has used.
  m_path.clear();
  return true;
}

bool VectorOutput::endPath() {
  if (!m_inSheet || !m_inPath) return false;
  // The figures stay in m_path for fillPath() or strokeAndFillPath().
  m_inPath = false;
  return true;
}

// A path's figures are filled closed, as GDI fills them.
bool VectorOutput::fillPath() {
  // The path has to be ended first.
  if (!m_inSheet || m_inPath) return false;
  VectorFigures figures = std::move(m_path);
  // A moved-from vector has no promised content, so it is emptied explicitly. A second fill of the
  // same path then draws nothing and still succeeds.
  m_path.clear();
  for (VectorFigure& figure : figures) figure.closed = true;
  VectorPaint paint;
  paint.fill = true;
  paint.brush = m_state.brush;
  emit(std::move(figures), paint);
  return true;
}

bool VectorOutput::strokeAndFillPath() {
  if (!m_inSheet || m_inPath) return false;
  VectorFigures figures = std::move(m_path);
  m_path.clear();
  // Closing matters for the outline too: the edge from the last point back to the first is stroked
  // as well.
  for (VectorFigure& figure : figures) figure.closed = true;
  VectorPaint paint;
  paint.fill = true;
  paint.stroke = true;
  paint.brush = m_state.brush;
  emit(std::move(figures), paint);
  return true;
}

// The run's outlines as GDI makes them in a path, filled in the brush's colour.
bool VectorOutput::text(const LOGFONTW& font, int x, int y, const std::wstring& string, const double* advances) {
  if (!m_inSheet) return false;
  if (string.empty()) return true;
  // A memory DC serves only to turn the glyphs into a path; nothing is painted on it.
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  HFONT made = CreateFontIndirectW(&font);
  HGDIOBJ previous = made ? SelectObject(dc, made) : nullptr;
  // Makes x, y the left end of the baseline.
  SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  // Without advances ExtTextOutW is given no steps and spaces the run by the font's own widths.
  const std::vector<int> dx = advances ? wholeDotSteps(advances, string.size()) : std::vector<int>();
  // Each step runs only if the one before succeeded, and whatever happens, the font and the DC are
  // released below.
  bool drawn = made && BeginPath(dc) &&
               ExtTextOutW(dc, x, y, 0, nullptr, string.c_str(), static_cast<UINT>(string.size()),
                           advances ? dx.data() : nullptr) &&
               EndPath(dc);
  VectorFigures figures;
  if (drawn) {
    // The first call asks only for the number of points. It is negative on failure, which the size
    // of the vectors must not see.
    const int count = GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> points(static_cast<size_t>(std::max(count, 0)));
    std::vector<BYTE> types(points.size());
    if (count > 0 && GetPath(dc, points.data(), types.data(), count) == count) {
      VectorFigure figure;
      // Ends the current figure and starts a new one. A figure of fewer than two points, such as a
      // lone move, is dropped.
      auto finish = [&] {
        if (figure.points.size() >= 2) {
          figure.closed = true;
          figures.push_back(std::move(figure));
        }
        figure = VectorFigure{};
      };
      for (int i = 0; i < count; ++i) {
        // The close flag is combined with the type, so it is masked off before comparing.
        const BYTE type = types[static_cast<size_t>(i)] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) finish();
        if (type == PT_BEZIERTO && i + 2 < count) {
          // Béziers become lines here, so that a figure keeps one kind.
          std::vector<POINT> curve = {figure.points.empty() ? points[static_cast<size_t>(i)] : figure.points.back(),
                                      points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1],
                                      points[static_cast<size_t>(i) + 2]};
          const std::vector<POINT> lines = flattenedBezier(curve);
          // The first point of the curve is where the figure already stands, so it is left out.
          figure.points.insert(figure.points.end(), lines.begin() + 1, lines.end());
          // Together with the loop's own step this passes the curve's three points. It has to come
          // before the close test below, since the flag sits on the last of the three.
          i += 2;
        } else {
          figure.points.push_back(points[static_cast<size_t>(i)]);
        }
        if (types[static_cast<size_t>(i)] & PT_CLOSEFIGURE) finish();
      }
      finish();
    } else if (count != 0) {
      // Points were promised but could not be read. A count of 0, as for a run of spaces, is no
      // failure: the call succeeds without drawing.
      drawn = false;
    }
  }
  // The font has to be out of the DC before it is deleted.
  if (previous) SelectObject(dc, previous);
  if (made) DeleteObject(made);
  DeleteDC(dc);
  if (!drawn) return false;
  for (VectorFigure& figure : figures)
    for (POINT& p : figure.points) {
      p.x += m_page.offsetX;
      p.y += m_page.offsetY;
    }
  VectorPaint paint;
  paint.fill = true;
  paint.brush.style = BS_SOLID;
  // Only the brush's colour is taken; its hatch or pattern does not reach the text.
  paint.brush.colour = m_state.brush.colour;
  VectorState state = m_state;
  // Keeps the hole of a letter such as "o" open whatever fill mode is set. It is changed on a
  // copy, so the current mode stays.
  state.fillMode = ALTERNATE;
  if (!figures.empty()) draw(figures, paint, state);
  return true;
}

// Each dot inside the image's parallelogram takes the image pixel it falls
// on (nearest pixel); the boundary and transparent pixels paint nothing.
bool VectorOutput::image(HT_RasterImage* raster) {
  if (!m_inSheet || !raster) return false;
  RasterPixels pixels(*raster);
  if (!pixels.usable()) return false;
  ImagePlacement placement;
  if (!placement.read(*raster)) return false;
  double minX, minY, maxX, maxY;
  placement.bounds(minX, minY, maxX, maxY);
  // The dots whose middles lie in the box, cut to the printable area: what
  // lies beyond it never shows. A picture sampled coarser starts at the first
  // dot inside, so an image off whole dots keeps its near edge's pixels.
  const long left = std::max<long>(static_cast<long>(std::ceil(minX - 0.5)), 0);
  const long top = std::max<long>(static_cast<long>(std::ceil(minY - 0.5)), 0);
  const long right = std::min<long>(static_cast<long>(std::floor(maxX + 0.5)), m_page.printableWidth);
  const long bottom = std::min<long>(static_cast<long>(std::floor(maxY + 0.5)), m_page.printableHeight);
  // An image wholly outside the printable area is no failure.
  if (right <= left || bottom <= top) return true;
  // A picture of at most a few million pixels: a big image on a fine sheet is sampled coarser.
  const double kMostPicturePixels = mostPicturePixels();
  // Computed in double, as the product of two large sides might not fit a long.
  const double boxPixels = static_cast<double>(right - left) * static_cast<double>(bottom - top);
  VectorPicture picture;
  // With a limit of 4,000,000 pixels, a box of 4000 by 4000 dots has four times as many; the root
  // of 4 gives a step of 2 and a picture of 2000 by 2000.
  picture.step = std::max(1, static_cast<int>(std::ceil(std::sqrt(boxPixels / kMostPicturePixels))));
  // Rounded up so that a last, narrower step is still covered: 11 dots at a step of 2 give 6
  // pixels.
  picture.width = static_cast<int>((right - left + picture.step - 1) / picture.step);
  picture.height = static_cast<int>((bottom - top + picture.step - 1) / picture.step);
  // The box is in sheet dots, while the sampling below stays in the coordinates of the printable
  // area, where the image is placed.
  picture.box = RECT{static_cast<LONG>(left + m_page.offsetX), static_cast<LONG>(top + m_page.offsetY),
                     static_cast<LONG>(right + m_page.offsetX), static_cast<LONG>(bottom + m_page.offsetY)};
  const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  // Pixels that nothing paints stay white and are marked as unpainted, so an output can tell them
  // from white ones of the image.
  picture.rgb.assign(count, 0xFFFFFF);
  picture.painted.assign(count, false);
  bool any = false;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // The image pixel under the middle of the picture pixel's first dot.
      long column, row;
      COLORREF colour = 0;
      if (!placement.pixelAt(left + x * picture.step + 0.5, top + y * picture.step + 0.5, column, row)) continue;
      if (!pixels.at(column, row, colour)) continue;
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x);
      // Pictures do not pass through emit(), so the colours are screened here under the same
      // condition.
      if (m_opacity < 255 && !showsOpacity()) colour = screenedColour(colour, m_opacity);
      picture.rgb[at] = static_cast<uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
      picture.painted[at] = true;
      any = true;
    }
  // A picture without a painted pixel is not handed on.
  if (any) drawPicture(picture, m_state);
  return true;
}

// ---------------------------------------------------------------- clipping for formats without a clip

RECT VectorOutput::clipBox(const VectorState& state) const {
  // The result is the page cut to the bounds of the clip, in sheet dots. A clip that leaves
  // nothing gives the zero rectangle, so callers need test only for that one empty form.
  RECT box{0, 0, m_page.physicalWidth, m_page.physicalHeight};
  if (!state.clip) return box;
  bool first = true;
  RECT bounds{};
  for (const std::vector<POINT>& polygon : *state.clip)
    for (const POINT& p : polygon) {
      if (first) bounds = RECT{p.x, p.y, p.x, p.y};
      bounds.left = std::min(bounds.left, p.x);
      bounds.top = std::min(bounds.top, p.y);
      bounds.right = std::max(bounds.right, p.x);
      bounds.bottom = std::max(bounds.bottom, p.y);
      first = false;
    }
  // A clip without a single point lets nothing through, unlike a missing clip.
  if (first) return RECT{};
  box.left = std::max(box.left, bounds.left);
  box.top = std::max(box.top, bounds.top);
  box.right = std::min(box.right, bounds.right);
  box.bottom = std::min(box.bottom, bounds.bottom);
  if (box.right <= box.left || box.bottom <= box.top) return RECT{};
  return box;
}

// Gives the figures as geometry already cut to the clip: closed polygons in fills and open lines
// in strokes, both in sheet dots. A hole comes out as a path of its own, so the fills belong
// together in one fill. Both lists are emptied first, and stay empty when the clip leaves nothing.
void VectorOutput::clipToSheet(const VectorFigures& figures, const VectorPaint& paint, const VectorState& state,
                               std::vector<std::vector<POINT>>& fills,
                               std::vector<std::vector<POINT>>& strokes) const {
  fills.clear();
  strokes.clear();
  // The sheet with a border a wide pen's edge may reach into.
  const LONG border = static_cast<LONG>(std::min<DWORD>(state.pen.width, 100000)) + 2;
  const ClipperLib::Path sheet = {{-border, -border},
                                  {m_page.physicalWidth + border, -border},
                                  {m_page.physicalWidth + border, m_page.physicalHeight + border},
                                  {-border, m_page.physicalHeight + border}};
  ClipperLib::Paths region;
  if (state.clip) {
    ClipperLib::Clipper cut;
    for (const std::vector<POINT>& polygon : *state.clip)
      if (polygon.size() >= 3) cut.AddPath(clipperPath(polygon), ClipperLib::ptSubject, true);
    cut.AddPath(sheet, ClipperLib::ptClip, true);
    // Even-odd for the clip polygons makes one that lies inside another a hole.
    cut.Execute(ClipperLib::ctIntersection, region, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    if (region.empty()) return;
  } else {
    region.push_back(sheet);
  }
  if (paint.fill) {
    ClipperLib::Clipper cut;
    for (const VectorFigure& figure : figures) {
      const std::vector<POINT> lines = linesOf(figure);
      if (lines.size() >= 3) cut.AddPath(clipperPath(lines), ClipperLib::ptSubject, true);
    }
    cut.AddPaths(region, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    // The figures follow the state's fill mode, while the region is read as even-odd so that its
    // holes stay out.
    cut.Execute(ClipperLib::ctIntersection, solution,
                state.fillMode == WINDING ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    for (const ClipperLib::Path& path : solution) fills.push_back(pointsOf(path));
  }
  if (paint.stroke) {
    double box[4];
    // Without a clip the region is the sheet's own rectangle, so lines then take the box route
    // below.
    const bool upright = boxOf(region, box);
    ClipperLib::Clipper cut;
    bool any = false;
    for (const VectorFigure& figure : figures) {
      std::vector<POINT> lines = linesOf(figure);
      // Strokes are cut as open lines, which have no closing edge of their own; repeating the
      // first point adds it.
      if (figure.closed && !lines.empty()) lines.push_back(lines.front());
      if (lines.size() < 2) continue;
      if (upright) {
        // Clipper cuts open lines that run back and forth over themselves
        // (a glyph smaller than a dot) into lines out to the region's edges.
        cutLinesToBox(lines.data(), lines.size(), box, strokes);
        continue;
      }
      cut.AddPath(clipperPath(lines), ClipperLib::ptSubject, false);
      any = true;
    }
    // No line was left for Clipper: they went through the box cut or had fewer than two points.
    if (!any) return;
    cut.AddPaths(region, ClipperLib::ptClip, true);
    // Clipper returns open lines only through a tree, from which they are then picked out.
    ClipperLib::PolyTree tree;
    cut.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftEvenOdd);
    ClipperLib::Paths open;
    ClipperLib::OpenPathsFromPolyTree(tree, open);
    for (const ClipperLib::Path& path : open)
      if (path.size() >= 2) strokes.push_back(pointsOf(path));
  }
}

}  // namespace zplot
