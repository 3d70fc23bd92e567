#include "VectorOutputs.h"

#include "CairoPainter.h"
#include "DocumentFile.h"
#include "EpsBoundingBox.h"
#include "PdfPageBoxes.h"

#include <win32/Utf16.h>

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZARN_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ZARN_LEAK_CHECKED 1
#endif
#endif
#ifdef ZARN_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zplot {
namespace {

// cairo and fontconfig keep their caches (fonts, patterns) for the life of
// the process and are not made to be unloaded: they stay loaded when the
// library is, so that a library loaded again finds them whole and their
// caches stay reachable.
const bool g_cairoStaysLoaded = [] {
  for (const char* name : {"libcairo.so.2", "libfontconfig.so.1", "libfreetype.so.6", "libpixman-1.so.0"})
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return true;
}();

// cairo 1.16 loses a block of its own when it finishes an EPS that holds
// a subset of a CFF font; the leak checker of the test build is told to
// pass over what cairo allocates meanwhile.
class CairoOwnLeaksIgnored {
 public:
#ifdef ZARN_LEAK_CHECKED
  CairoOwnLeaksIgnored() { __lsan_disable(); }
  ~CairoOwnLeaksIgnored() { __lsan_enable(); }
#else
  CairoOwnLeaksIgnored() {}  // user-provided: a scope marker, not an unused variable
#endif
  CairoOwnLeaksIgnored(const CairoOwnLeaksIgnored&) = delete;
  CairoOwnLeaksIgnored& operator=(const CairoOwnLeaksIgnored&) = delete;
};

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// The whole points that hold the sheet's whole dots; at least one, which
// every surface takes. cairo's PDF surface draws a page only within the
// whole points of the size it is given: a fraction beyond them (the last
// 0.9 point of ISO A4's 841.92) would lose whatever lies on the sheet's
// right or bottom edge.
double pointsOf(int dots, int dotsPerInch) {
  return dotsPerInch > 0 ? std::max(1.0, std::ceil(dots * 72.0 / dotsPerInch - 1e-9)) : 1.0;
}

// The sheet's size in points: its paper's own, which the whole dots the
// drawing lies on only round.
double pointsWide(const DevicePage& page) { return std::max(1.0, sheetWidthMm(page) * 72.0 / 25.4); }
double pointsHigh(const DevicePage& page) { return std::max(1.0, sheetHeightMm(page) * 72.0 / 25.4); }

// The drawing calls every vector output passes to its painter, and the
// page's context: its user space the printable area's dots.
class CairoOutput : public DeviceOutput {
 public:
  ~CairoOutput() override { closeContext(); }

  bool setPen(const DevicePen& pen) override { return m_painter.setPen(pen); }
  bool setBrush(const DeviceBrush& brush) override { return m_painter.setBrush(brush); }
  bool setFillMode(int mode) override { return m_painter.setFillMode(mode); }
  bool setRasterOperation(int rop) override { return m_painter.setRasterOperation(rop); }
  // The painter's states are the context's: an object's group ends first.
  bool setClip(const ClipPolygons* clip) override {
    endGroup();
    return m_painter.setClip(clip);
  }
  bool saveState(int id) override {
    endGroup();
    return m_painter.saveState(id);
  }
  bool restoreState(int id) override {
    endGroup();
    return m_painter.restoreState(id);
  }
  bool setDrawingScale(double, int) override { return true; }
  bool setLayer(int64_t, const std::wstring&) override { return true; }
  bool beginObject() override { return true; }
  bool endObject() override {
    endGroup();
    return true;
  }
  bool beginDrawing() override { return true; }
  // PDF mixes a group as it is; PostScript cannot, so cairo paints what a
  // group covers as a picture of its dots (its fallback image) in the EPS.
  bool setOpacity(int alpha) override {
    endGroup();
    m_opacity = std::clamp(alpha, 0, 255);
    return true;
  }

  bool fillRect(const RECT& rect, COLORREF colour) override {
    return blended([&] { return m_painter.fillRect(rect, colour); });
  }
  bool polyline(const POINT* points, int count) override {
    return blended([&] { return m_painter.polyline(points, count); });
  }
  bool polygon(const POINT* points, int count) override {
    return blended([&] { return m_painter.polygon(points, count); });
  }
  bool polyBezier(const POINT* points, int count) override {
    return blended([&] { return m_painter.polyBezier(points, count); });
  }
  bool beginPath() override { return m_painter.beginPath(); }
  bool endPath() override { return m_painter.endPath(); }
  bool fillPath() override { return blended([&] { return m_painter.fillPath(); }); }
  bool strokeAndFillPath() override { return blended([&] { return m_painter.strokeAndFillPath(); }); }
  bool text(const LOGFONTW& font, int x, int y, const std::wstring& string, const double* advances) override {
    return blended([&] { return m_painter.text(font, x, y, string, advances); });
  }
  bool image(HT_RasterImage* image) override { return blended([&] { return m_painter.image(image); }); }

 protected:
  // What an object draws at less than full opacity is drawn into a group,
  // painted at that opacity over what lies under it when the object ends
  // (or the opacity or the painter's state changes): its calls cover one
  // another as usual and show what lies under them once.
  template <class Draw>
  bool blended(Draw draw) {
    if (m_opacity < 255 && m_context && !m_grouped) {
      m_painter.flush();  // what was held lies under the group
      cairo_push_group(m_context);
      m_grouped = true;
    }
    return draw();
  }
  void endGroup() {
    if (!m_grouped || !m_context) return;
    m_grouped = false;
    m_painter.flush();
    cairo_pop_group_to_source(m_context);
    cairo_paint_with_alpha(m_context, m_opacity / 255.0);
  }

  // Text is written as text; layers are not kept.
  bool answer(int index, int multiPage, int& answer) const {
    switch (index) {
      case kZarnCapsTextInterface: answer = 1; return true;
      case kZarnCapsLayers: answer = 0; return true;
      case kZarnCapsMultiPage: answer = multiPage; return true;
      default: return false;
    }
  }

  // A context on the surface for the page.
  bool openContext(cairo_surface_t* surface, const DevicePage& page) {
    closeContext();
    if (page.dotsPerInchX <= 0 || page.dotsPerInchY <= 0 || page.printableWidth <= 0 || page.printableHeight <= 0)
      return false;
    m_context = cairo_create(surface);
    if (cairo_status(m_context) != CAIRO_STATUS_SUCCESS) {
      closeContext();
      return false;
    }
    cairo_scale(m_context, 72.0 / page.dotsPerInchX, 72.0 / page.dotsPerInchY);
    cairo_translate(m_context, page.offsetX, page.offsetY);
    m_painter.attach(m_context, page.printableWidth, page.printableHeight);
    m_opacity = 255;
    m_grouped = false;
    return true;
  }

  // True when everything drawn on the page went well.
  bool closeContext(bool showPage = false) {
    if (!m_context) return false;
    endGroup();
    m_painter.attach(nullptr, 0, 0);
    if (showPage) cairo_show_page(m_context);
    const bool fine = cairo_status(m_context) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(m_context);
    m_context = nullptr;
    return fine;
  }

  CairoPainter m_painter;
  DocumentFile m_file;
  cairo_t* m_context = nullptr;
  int m_opacity = 255;  // of what is drawn from now on
  bool m_grouped = false;  // a group of an object drawn at less than full opacity is open
};

class PdfOutput : public CairoOutput {
 public:
  ~PdfOutput() override {
    closeContext();
    dropSurface();
  }

  bool capability(int index, int& result) override { return answer(index, 1, result); }

  bool startDocument(const DeviceDocument& document, IPortWriter* writer) override {
    if (m_file.started() || !m_file.start(document, writer)) return false;
    m_bytes.clear();
    m_pages = 0;
    m_cancelled = false;
    const DevicePage& page = document.page;
    m_surface = cairo_pdf_surface_create_for_stream(appendTo, &m_bytes, pointsOf(page.physicalWidth, page.dotsPerInchX),
                                                    pointsOf(page.physicalHeight, page.dotsPerInchY));
    m_boxes.clear();
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
      dropSurface();
      m_file.abandon();
      return false;
    }
    if (!document.title.empty())
      cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, zarnToUtf8(document.title).c_str());
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "Zarn");
    return true;
  }

  bool endDocument() override {
    if (!m_file.started()) return false;
    closeContext();
    bool fine = false;
    if (m_surface) {
      cairo_surface_finish(m_surface);
      fine = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
      dropSurface();
    }
    if (!fine || m_cancelled || m_pages == 0) {
      m_file.abandon();
      m_bytes.clear();
      return false;
    }
    std::string bytes;
    bytes.swap(m_bytes);
    // Pages of whole dots if cairo's file is not of the shape restated.
    restatePdfPageBoxes(bytes, m_boxes);
    return m_file.finish(bytes);
  }

  // Each sheet its own size, the sheet's own when it differs: drawn on
  // whole dots, stated as its paper once the file is written.
  bool startPage(const DevicePage& page, const DEVMODEW*, HI_DrawingInfo*) override {
    if (!m_surface || m_context) return false;
    PdfPageBox box;
    box.drawnWidth = pointsOf(page.physicalWidth, page.dotsPerInchX);
    box.drawnHeight = pointsOf(page.physicalHeight, page.dotsPerInchY);
    box.paperWidth = pointsWide(page);
    box.paperHeight = pointsHigh(page);
    cairo_pdf_surface_set_size(m_surface, box.drawnWidth, box.drawnHeight);
    if (!openContext(m_surface, page)) return false;
    m_pageBox = box;
    return true;
  }

  bool endPage(HI_DrawingInfo*) override {
    if (!m_context) return false;
    if (!closeContext(true)) return false;
    ++m_pages;
    m_boxes.push_back(m_pageBox);
    return true;
  }

  // A page left open was cancelled: the document is not written.
  bool endOpenPage() override {
    closeContext();
    m_cancelled = true;
    return true;
  }

 private:
  void dropSurface() {
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = nullptr;
  }

  cairo_surface_t* m_surface = nullptr;
  std::string m_bytes;  // the file as cairo writes it
  PdfPageBox m_pageBox;              // the open page's
  std::vector<PdfPageBox> m_boxes;   // the pages ended, in order
  int m_pages = 0;
  bool m_cancelled = false;
};

class EpsOutput : public CairoOutput {
 public:
  ~EpsOutput() override {
    closeContext();
    dropSurface();
  }

  bool capability(int index, int& result) override { return answer(index, 0, result); }

  bool startDocument(const DeviceDocument& document, IPortWriter* writer) override {
    if (m_file.started() || !m_file.start(document, writer)) return false;
    m_title = document.title;
    m_picture.clear();
    return true;
  }

  bool endDocument() override {
    if (!m_file.started()) return false;
    closeContext();
    dropSurface();
    std::string picture;
    picture.swap(m_picture);
    return m_file.finish(picture);
  }

  bool startPage(const DevicePage& page, const DEVMODEW*, HI_DrawingInfo*) override {
    if (!m_file.started() || m_context) return false;
    dropSurface();
    m_bytes.clear();
    const double width = pointsWide(page);
    const double height = pointsHigh(page);
    m_pageWidth = width;
    m_pageHeight = height;
    m_surface = cairo_ps_surface_create_for_stream(appendTo, &m_bytes, width, height);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
      dropSurface();
      return false;
    }
    cairo_ps_surface_set_eps(m_surface, 1);
    // What is drawn at less than full opacity becomes a picture of its dots:
    // 300 an inch, coarser on a paper so large that a picture of the whole
    // sheet would pass 40 million of them.
    const double squareInches = (width / 72.0) * (height / 72.0);
    const double fallback = std::clamp(std::sqrt(4.0e7 / std::max(squareInches, 1.0)), 72.0, 300.0);
    cairo_surface_set_fallback_resolution(m_surface, fallback, fallback);
    if (!m_title.empty()) {
      // A header line holds at most 255 characters.
      const std::string line = "%%Title: ";
      cairo_ps_surface_dsc_comment(m_surface, (line + epsCommentText(zarnToUtf8(m_title), 255 - line.size())).c_str());
    }
    // White paper over the whole sheet: the bounding box is the sheet's.
    cairo_t* paper = cairo_create(m_surface);
    cairo_set_source_rgb(paper, 1, 1, 1);
    cairo_rectangle(paper, 0, 0, width, height);
    cairo_fill(paper);
    cairo_destroy(paper);
    if (!openContext(m_surface, page)) {
      dropSurface();
      return false;
    }
    return true;
  }

  bool endPage(HI_DrawingInfo*) override {
    if (!m_context) return false;
    const bool drawn = closeContext(true);
    {
      CairoOwnLeaksIgnored ignored;
      cairo_surface_finish(m_surface);
    }
    const bool fine = drawn && cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    dropSurface();
    if (!fine) return false;
    m_picture.swap(m_bytes);
    m_bytes.clear();
    addEpsHiResBoundingBox(m_picture, m_pageWidth, m_pageHeight);
    return true;
  }

  // A page left open was cancelled: it makes no picture.
  bool endOpenPage() override {
    closeContext();
    dropSurface();
    return true;
  }

 private:
  // A surface not finished yet finishes as it goes.
  void dropSurface() {
    CairoOwnLeaksIgnored ignored;
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = nullptr;
  }

  std::wstring m_title;
  cairo_surface_t* m_surface = nullptr;
  std::string m_bytes;    // the page being drawn, as cairo writes it
  std::string m_picture;  // the last page ended, as an EPS file
  double m_pageWidth = 0;   // points: the open page's paper
  double m_pageHeight = 0;
};

}  // namespace

std::unique_ptr<DeviceOutput> makePdfOutput() { return std::make_unique<PdfOutput>(); }
std::unique_ptr<DeviceOutput> makeEpsOutput() { return std::make_unique<EpsOutput>(); }

}  // namespace zplot
