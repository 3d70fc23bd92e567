#include "PlotterOutput.h"

#include "VectorOutput.h"

#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/GlobalMemory.h>
#include <win32/Metafile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace zplot {
namespace {

// A cubic Bézier's flattening: enough pieces that none is much longer
// than a few dots.
void flattenBezier(const POINT* points, int count, std::vector<POINT>& out) {
  out.assign(points, points + 1);
  for (int i = 0; i + 3 < count; i += 3) {
    const POINT& p0 = points[i];
    const POINT& p1 = points[i + 1];
    const POINT& p2 = points[i + 2];
    const POINT& p3 = points[i + 3];
    const double hull = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                        std::hypot(p3.x - p2.x, p3.y - p2.y);
    const int steps = std::clamp(static_cast<int>(hull / 8), 1, 64);
    for (int s = 1; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps, r = 1 - t;
      const double a = r * r * r, b = 3 * r * r * t, c = 3 * r * t * t, d = t * t * t;
      const POINT p{static_cast<LONG>(std::lround(a * p0.x + b * p1.x + c * p2.x + d * p3.x)),
                    static_cast<LONG>(std::lround(a * p0.y + b * p1.y + c * p2.y + d * p3.y))};
      if (p.x != out.back().x || p.y != out.back().y || s == steps) out.push_back(p);
    }
  }
}

bool isGeometry(int index) {
  switch (index) {
    case HORZSIZE:
    case VERTSIZE:
    case HORZRES:
    case VERTRES:
    case LOGPIXELSX:
    case LOGPIXELSY:
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return true;
    default: return false;
  }
}

// The document's writer as the driver sees it: once the document is no
// plot (a page that could not start, or was left open), the driver's close
// is not passed on, so the port writer drops the job and a file of its name
// keeps what it held.
class DocumentWriter : public IPortWriter {
 public:
  void attach(IPortWriter* target) {
    m_target = target;
    m_dropped = false;
  }
  void drop() { m_dropped = true; }
  bool dropped() const { return m_dropped; }

  // The job's name as a spooler shows it: a path in the system's own form.
  bool open(const wchar_t* name, const wchar_t* docName) override {
    return m_target && m_target->open(name, docName ? zarnNativeName(docName).c_str() : nullptr);
  }
  int ready() override { return m_target ? m_target->ready() : 0; }
  bool write(const void* data, unsigned length) override {
    return m_target && !m_dropped && m_target->write(data, length);
  }
  bool close() override { return m_target && !m_dropped && m_target->close(); }
  void setProgress(IPortJobProgress* progress) override {
    if (m_target) m_target->setProgress(progress);
  }

 private:
  IPortWriter* m_target = nullptr;
  std::atomic<bool> m_dropped{false};  // read by a driver's page worker too
};

// What a save keeps and a restore sends to the driver again.
struct PlotterState {
  std::optional<PlotterPen> pen;
  std::optional<PlotterBrush> brush;
  int fillMode = ALTERNATE;
  int rop = kZarnRopCopy;
  std::optional<ClipPolygons> clip;
};

class PlotterOutput : public DeviceOutput {
 public:
  explicit PlotterOutput(PlotterDevice& device) : m_device(device) {}
  // A document left open ends its job: the driver lets go of the output.
  ~PlotterOutput() override {
    dropRecording();
    endJob();
  }

  // No text interface (text comes as outlines), no layers, one sheet per
  // document; the page as the driver's job answers it.
  bool capability(int index, int& answer) override {
    if (index == kZarnCapsTextInterface || index == kZarnCapsLayers || index == kZarnCapsMultiPage) {
      answer = 0;
      return true;
    }
    if (!m_job || !isGeometry(index)) return false;
    answer = m_job->capability(index);
    return true;
  }
  void setParentWindow(HWND window) override {
    m_parent = window;
    if (m_job) m_job->setParentWindow(window);
  }

  bool startDocument(const DeviceDocument& document, IPortWriter* writer) override {
    // The driver's settings belong to a job of another device until it ends.
    if (m_job || document.devmode.empty() || m_device.jobRunning()) return false;
    // The plot's DEVMODE and the driver's bytes become the driver's settings
    // for the job; the driver's own come back after it.
    HGLOBAL settings = GlobalAlloc(GMEM_MOVEABLE, document.devmode.size());
    void* block = settings ? GlobalLock(settings) : nullptr;
    if (!block) {
      GlobalFree(settings);
      return false;
    }
    std::memcpy(block, document.devmode.data(), document.devmode.size());
    GlobalUnlock(settings);
    m_driverSettings = m_device.currentSettings();
    const int taken = m_driverSettings ? m_device.setSettings(settings) : 0;
    GlobalFree(settings);
    if (taken) m_job = m_device.startJob(document.portName);
    if (!m_job) {
      endJob();
      return false;
    }
    if (m_parent) m_job->setParentWindow(m_parent);
    m_wholePages = m_job->wholePages();
    m_state = PlotterState{};
    m_saved.clear();
    // The driver's start of document opens the output and begins the first page.
    m_writer.attach(writer);
    if (!m_job->startDocument(document.documentName, document.outputName, &m_writer)) {
      endJob();
      return false;
    }
    m_pagesBegun = 1;
    m_pagesStarted = 0;
    return true;
  }
  bool endDocument() override {
    if (!m_job) return false;
    dropRecording();
    const bool ended = m_job->endDocument() && !m_writer.dropped();
    endJob();
    return ended;
  }
  bool startPage(const DevicePage& page, const DEVMODEW*, HI_DrawingInfo*) override {
    if (!m_job) return false;
    if (m_pagesStarted++ >= m_pagesBegun) {
      if (!m_job->beginPage()) return dropDocument();
      ++m_pagesBegun;
    }
    m_page = page;
    m_saved.clear();
    m_state.clip.reset();
    m_opacity = 255;
    return !m_wholePages || startRecording() || dropDocument();
  }
  // A page left open was cancelled: nothing of the document goes out.
  bool endOpenPage() override {
    dropRecording();
    dropDocument();
    return true;
  }
  bool endPage(HI_DrawingInfo*) override {
    if (!m_job) return false;
    bool handed = true;
    if (m_wholePages) {
      HENHMETAFILE metafile = m_dc ? CloseEnhMetaFile(m_dc) : nullptr;
      m_dc = nullptr;
      dropGdiObjects();
      handed = metafile && m_job->pageMetafile(metafile);
      if (metafile) DeleteEnhMetaFile(metafile);  // the driver took a copy
    }
    const bool ended = m_job->endPage();
    return handed && ended;
  }

  bool setPen(const DevicePen& pen) override {
    PlotterPen plotter;
    plotter.flags = pen.style & (PS_ENDCAP_MASK | PS_JOIN_MASK);
    plotter.width = pen.width;
    plotter.colour = pen.colour;
    m_state.pen = plotter;
    return applyPen();
  }
  bool setBrush(const DeviceBrush& brush) override {
    PlotterBrush plotter;
    plotter.style = brush.style;
    plotter.colour = brush.colour;
    plotter.hatch = static_cast<DWORD>(brush.hatch);
    if (brush.pattern >= 0) plotter.style = BS_SOLID;  // no patterns on a plotter: the pattern's colour
    m_state.brush = plotter;
    return applyBrush();
  }
  bool setFillMode(int mode) override {
    m_state.fillMode = mode;
    if (m_dc) return SetPolyFillMode(m_dc, mode) != 0;
    return m_wholePages || m_job->setFillMode(mode);
  }
  bool setRasterOperation(int rop) override {
    m_state.rop = rop;
    if (m_dc) return SetROP2(m_dc, rop) != 0;
    return m_wholePages || m_job->setMergeMode(rop);
  }
  bool setClip(const ClipPolygons* clip) override {
    if (clip)
      m_state.clip = *clip;
    else
      m_state.clip.reset();
    return applyClip();
  }
  bool saveState(int id) override {
    m_saved[id] = m_state;
    return true;
  }
  bool restoreState(int id) override {
    const auto found = m_saved.find(id);
    if (found == m_saved.end()) return false;
    m_state = found->second;
    m_saved.erase(found, m_saved.end());
    bool ok = applyPen() && applyBrush() && applyClip();
    ok = setFillMode(m_state.fillMode) && ok;
    return setRasterOperation(m_state.rop) && ok;
  }
  bool setDrawingScale(double, int) override { return true; }
  bool setLayer(int64_t, const std::wstring&) override { return true; }
  bool beginObject() override { return true; }
  bool endObject() override { return true; }
  bool beginDrawing() override { return true; }
  // Pens lay ink and mix nothing: what is drawn at less than full opacity
  // is drawn with pens of its colour as it shows over the paper (a lighter
  // pen), which the plotter's pen table defines like any other colour.
  bool setOpacity(int alpha) override {
    if (!m_job) return false;
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == m_opacity) return true;
    m_opacity = alpha;
    return applyPen() && applyBrush();
  }

  // Paper is white: a white background needs no ink.
  bool fillRect(const RECT& rect, COLORREF colour) override {
    if ((colour & 0xFFFFFF) == 0xFFFFFF) return true;
    if (m_dc) {
      HBRUSH brush = CreateSolidBrush(screened(colour));
      const bool filled = ::FillRect(m_dc, &rect, brush) != 0;
      DeleteObject(brush);
      return filled;
    }
    const std::optional<PlotterBrush> kept = m_state.brush;
    PlotterBrush solid;
    solid.style = BS_SOLID;
    solid.colour = screened(colour);
    const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                              {rect.left, rect.bottom}};
    bool ok = m_job->setBrush(solid) && m_job->polygon(corners, 4);
    m_state.brush = kept;
    return applyBrush() && ok;
  }
  bool polyline(const POINT* points, int count) override {
    if (m_dc) return ::Polyline(m_dc, points, count) != 0;
    return m_job->polyline(points, count);
  }
  bool polygon(const POINT* points, int count) override {
    if (m_dc) return ::Polygon(m_dc, points, count) != 0;
    return m_job->polygon(points, count);
  }
  bool polyBezier(const POINT* points, int count) override {
    if (m_dc) return ::PolyBezier(m_dc, points, static_cast<DWORD>(count)) != 0;
    std::vector<POINT> flat;
    flattenBezier(points, count, flat);
    return m_job->polyline(flat.data(), static_cast<int>(flat.size()));
  }
  bool beginPath() override { return m_dc ? ::BeginPath(m_dc) != 0 : m_job->beginPath(); }
  bool endPath() override { return m_dc ? ::EndPath(m_dc) != 0 : m_job->endPath(); }
  bool fillPath() override { return m_dc ? ::FillPath(m_dc) != 0 : m_job->fillPath(); }
  bool strokeAndFillPath() override { return m_dc ? strokeAndFillRecorded() : m_job->strokeAndFillPath(); }
  bool text(const LOGFONTW&, int, int, const std::wstring&, const double*) override { return false; }
  bool image(HT_RasterImage* image) override {
    if (!m_dc) return m_wholePages || m_job->image(image);
    POINT corner{};
    double scaleX = 1, scaleY = 1;
    if (!imagePlacement(image, corner, scaleX, scaleY)) return true;
    std::vector<uint32_t> header((sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 3) / 4, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
    image->bitmapInfo(info);
    const long width = info->bmiHeader.biWidth;
    const long rows = std::labs(static_cast<long>(info->bmiHeader.biHeight));
    std::vector<BYTE> copied;
    const BYTE* bits = image->bits();
    if (!bits) {
      copied.assign((static_cast<size_t>(std::max(width, 0L)) * info->bmiHeader.biBitCount + 31) / 32 * 4 *
                        static_cast<size_t>(rows),
                    0);
      image->copyBits(copied.data(), 0, rows);
      bits = copied.data();
    }
    const int destinationWidth = static_cast<int>(std::lround(width * scaleX));
    const int destinationHeight = static_cast<int>(std::lround(rows * scaleY));
    return StretchDIBits(m_dc, corner.x, corner.y, destinationWidth, destinationHeight, 0, 0, static_cast<int>(width),
                         static_cast<int>(rows), bits, info, DIB_RGB_COLORS, SRCCOPY) != 0;
  }

 private:
  // The document is no plot; false, the answer of the step that failed.
  bool dropDocument() {
    m_writer.drop();
    return false;
  }

  // EndJob (the driver waits for a page it is still writing), then the
  // driver's settings as they were before the job.
  void endJob() {
    m_job.reset();
    if (m_driverSettings) {
      m_device.setSettings(m_driverSettings);
      GlobalFree(m_driverSettings);
      m_driverSettings = nullptr;
    }
  }

  // The page as a metafile of the driver's page in device pixels.
  bool startRecording() {
    dropRecording();
    const int width = m_job->capability(HORZRES);
    const int height = m_job->capability(VERTRES);
    if (width <= 0 || height <= 0) return false;
    HDC reference = CreateCompatibleDC(nullptr);
    const int dpiX = GetDeviceCaps(reference, LOGPIXELSX), dpiY = GetDeviceCaps(reference, LOGPIXELSY);
    // The frame in 0.01 mm that is width x height reference pixels: logical
    // units on the metafile are then the driver's pixels.
    const RECT frame{0, 0, static_cast<LONG>(std::lround(width * 2540.0 / dpiX)),
                     static_cast<LONG>(std::lround(height * 2540.0 / dpiY))};
    m_dc = CreateEnhMetaFileW(reference, nullptr, &frame, nullptr);
    DeleteDC(reference);
    if (!m_dc) return false;
    SetPolyFillMode(m_dc, m_state.fillMode);
    SetROP2(m_dc, m_state.rop);
    return applyPen() && applyBrush() && applyClip();
  }
  // The metafile's path filled, then its figures outlined with the pen.
  bool strokeAndFillRecorded() {
    const int count = GetPath(m_dc, nullptr, nullptr, 0);
    std::vector<POINT> points(static_cast<size_t>(std::max(count, 0)));
    std::vector<BYTE> types(points.size());
    if (count > 0) GetPath(m_dc, points.data(), types.data(), count);
    if (!::FillPath(m_dc)) return false;
    std::vector<POINT> figure;
    auto outline = [this, &figure] {
      if (figure.size() >= 2) ::Polyline(m_dc, figure.data(), static_cast<int>(figure.size()));
      figure.clear();
    };
    for (size_t i = 0; i < points.size(); ++i) {
      const BYTE kind = types[i] & static_cast<BYTE>(~PT_CLOSEFIGURE);
      size_t last = i;
      if (kind == PT_MOVETO || figure.empty()) {
        outline();
        figure.push_back(points[i]);
      } else if (kind == PT_BEZIERTO && i + 2 < points.size()) {
        const POINT curve[4] = {figure.back(), points[i], points[i + 1], points[i + 2]};
        std::vector<POINT> flat;
        flattenBezier(curve, 4, flat);
        figure.insert(figure.end(), flat.begin() + 1, flat.end());
        last = i + 2;
      } else {
        figure.push_back(points[i]);
      }
      if (types[last] & PT_CLOSEFIGURE) {
        figure.push_back(figure.front());
        outline();
      }
      i = last;
    }
    outline();
    return true;
  }
  void dropRecording() {
    if (m_dc) {
      if (HENHMETAFILE metafile = CloseEnhMetaFile(m_dc)) DeleteEnhMetaFile(metafile);
      m_dc = nullptr;
    }
    dropGdiObjects();
  }
  void dropGdiObjects() {
    if (m_gdiPen) DeleteObject(m_gdiPen);
    if (m_gdiBrush) DeleteObject(m_gdiBrush);
    m_gdiPen = nullptr;
    m_gdiBrush = nullptr;
  }

  COLORREF screened(COLORREF colour) const { return m_opacity < 255 ? screenedColour(colour, m_opacity) : colour; }

  bool applyPen() {
    if (!m_state.pen) return true;
    PlotterPen shown = *m_state.pen;
    shown.colour = screened(shown.colour);
    if (!m_dc) return m_wholePages || m_job->setPen(shown);
    HPEN pen = CreatePen(PS_SOLID, static_cast<int>(std::max<DWORD>(1, shown.width)), shown.colour);
    if (!pen) return false;
    SelectObject(m_dc, pen);
    if (m_gdiPen) DeleteObject(m_gdiPen);
    m_gdiPen = pen;
    return true;
  }
  bool applyBrush() {
    if (!m_state.brush) return true;
    PlotterBrush shown = *m_state.brush;
    shown.colour = screened(shown.colour);
    if (!m_dc) return m_wholePages || m_job->setBrush(shown);
    HBRUSH brush = shown.style == BS_HATCHED ? CreateHatchBrush(static_cast<int>(shown.hatch), shown.colour)
                                             : CreateSolidBrush(shown.colour);
    if (!brush) return false;
    SelectObject(m_dc, brush);
    if (m_gdiBrush) DeleteObject(m_gdiBrush);
    m_gdiBrush = brush;
    return true;
  }
  bool applyClip() {
    if (!m_dc) return m_wholePages || m_job->setClip(m_state.clip ? &*m_state.clip : nullptr);
    if (!m_state.clip) return SelectClipRgn(m_dc, nullptr) != ERROR;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const std::vector<POINT>& polygon : *m_state.clip) {
      if (polygon.size() < 3) continue;
      HRGN part = CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE);
      CombineRgn(region, region, part, RGN_XOR);
      DeleteObject(part);
    }
    const bool selected = SelectClipRgn(m_dc, region) != ERROR;
    DeleteObject(region);
    return selected;
  }

  PlotterDevice& m_device;
  DocumentWriter m_writer;  // outlives the job, whose page worker may write through it
  std::unique_ptr<PlotterJob> m_job;
  HGLOBAL m_driverSettings = nullptr;  // the driver's own, during a job
  HWND m_parent = nullptr;
  bool m_wholePages = false;
  int m_pagesBegun = 0;    // pages the driver has begun (its start of document begins the first)
  int m_pagesStarted = 0;  // pages the device started
  DevicePage m_page;
  PlotterState m_state;
  std::map<int, PlotterState> m_saved;
  int m_opacity = 255;  // of what is drawn from now on; not a saved state's
  HDC m_dc = nullptr;  // the page's metafile while it is recorded
  HPEN m_gdiPen = nullptr;
  HBRUSH m_gdiBrush = nullptr;
};

}  // namespace

std::unique_ptr<DeviceOutput> makePlotterOutput(PlotterDevice& device) {
  return std::make_unique<PlotterOutput>(device);
}

}  // namespace zplot
