#include "RasterOutputs.h"

#include "DocumentFile.h"
#include "GdiRenderer.h"
#include "OpacityScreen.h"
#include "PictureFiles.h"
#include "VectorOutput.h"

#include <win32/Gdi.h>
#include <win32/Spooler.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zplot {
namespace {

// A page's pixels (32 bits each) above this are refused rather than tried.
constexpr uint64_t kMostPageBytes = uint64_t{1} << 30;

// The drawing calls every picture output passes to its renderer.
class PictureOutput : public DeviceOutput {
 public:
  bool setPen(const DevicePen& pen) override { return m_renderer.setPen(pen); }
  bool setBrush(const DeviceBrush& brush) override { return m_renderer.setBrush(brush); }
  bool setFillMode(int mode) override { return m_renderer.setFillMode(mode); }
  bool setRasterOperation(int rop) override { return m_renderer.setRasterOperation(rop); }
  bool setClip(const ClipPolygons* clip) override { return m_renderer.setClip(clip); }
  bool saveState(int id) override { return m_renderer.saveState(id); }
  bool restoreState(int id) override { return m_renderer.restoreState(id); }
  bool setDrawingScale(double, int) override { return true; }
  bool setLayer(int64_t, const std::wstring&) override { return true; }
  bool beginObject() override { return true; }
  bool endObject() override { return true; }
  bool beginDrawing() override { return true; }

  bool fillRect(const RECT& rect, COLORREF colour) override { return m_renderer.fillRect(rect, colour); }
  bool polyline(const POINT* points, int count) override { return m_renderer.polyline(points, count); }
  bool polygon(const POINT* points, int count) override { return m_renderer.polygon(points, count); }
  bool polyBezier(const POINT* points, int count) override { return m_renderer.polyBezier(points, count); }
  bool beginPath() override { return m_renderer.beginPath(); }
  bool endPath() override { return m_renderer.endPath(); }
  bool fillPath() override { return m_renderer.fillPath(); }
  bool strokeAndFillPath() override { return m_renderer.strokeAndFillPath(); }
  bool text(const LOGFONTW& font, int x, int y, const std::wstring& string, const double* advances) override {
    return m_renderer.text(font, x, y, string, advances);
  }
  bool image(HT_RasterImage* image) override { return m_renderer.image(image); }

 protected:
  GdiRenderer m_renderer;
};

// The picture drivers' files.
enum class PictureFormat { Png, Bmp, Jpeg };

// JPEG's quality: ink within a level or two of the page's colours.
constexpr int kJpegQuality = 92;

class RasterPictureOutput : public PictureOutput {
 public:
  explicit RasterPictureOutput(PictureFormat format) : m_format(format) {}
  ~RasterPictureOutput() override {
    m_renderer.attach(nullptr);
    if (m_dc) DeleteDC(m_dc);
    if (m_page) DeleteObject(m_page);
  }

  // Text arrives as outlines, layers are not kept, one sheet a document.
  bool capability(int index, int& answer) override {
    if (index != kZarnCapsTextInterface && index != kZarnCapsLayers && index != kZarnCapsMultiPage) return false;
    answer = 0;
    return true;
  }

  // The file is written only when the document ends with a picture, so a
  // document without one (cancelled) leaves the destination as it was.
  bool startDocument(const DeviceDocument& document, IPortWriter* writer) override {
    if (m_file.started()) return false;
    if (!m_dc) m_dc = CreateCompatibleDC(nullptr);
    if (!m_dc || !m_file.start(document, writer)) return false;
    m_picture.clear();
    m_renderer.attach(m_dc);
    return true;
  }

  bool endDocument() override {
    if (!m_file.started()) return false;
    std::string picture;
    picture.swap(m_picture);
    return m_file.finish(picture);
  }

  bool startPage(const DevicePage& page, const DEVMODEW*, HI_DrawingInfo*) override {
    if (!m_dc || page.printableWidth <= 0 || page.printableHeight <= 0 ||
        uint64_t{4} * static_cast<uint64_t>(page.printableWidth) * static_cast<uint64_t>(page.printableHeight) >
            kMostPageBytes)
      return false;
    if (!m_page || m_pageWidth != page.printableWidth || m_pageHeight != page.printableHeight) {
      BITMAPINFO info{};
      info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), page.printableWidth, -page.printableHeight, 1, 32,
                                        BI_RGB, 0, 0, 0, 0, 0};
      void* bits = nullptr;
      HBITMAP made = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (!made) return false;
      SelectObject(m_dc, made);
      if (m_page) DeleteObject(m_page);
      m_page = made;
      m_bits = bits;
      m_pageWidth = page.printableWidth;
      m_pageHeight = page.printableHeight;
    }
    // White paper.
    std::memset(m_bits, 0xFF, static_cast<size_t>(m_pageWidth) * static_cast<size_t>(m_pageHeight) * 4);
    m_renderer.resetPage();
    m_opacity = 255;
    m_kept = {0, 0};
    m_sheet = RECT{-page.offsetX, -page.offsetY, page.physicalWidth - page.offsetX, page.physicalHeight - page.offsetY};
    m_dotsPerInch = page.dotsPerInchX;
    return true;
  }

  bool endPage(HI_DrawingInfo*) override {
    if (!m_page) return false;
    mixRun();
    std::string picture;
    if (!encode(picture)) return false;
    m_picture.swap(picture);
    return true;
  }
  // A page left open was cancelled: it makes no picture.
  bool endOpenPage() override { return true; }

  // What an object draws at less than full opacity shows what lies under
  // it: its calls are drawn as usual, each row they reach kept as it was
  // first, and when the object ends (or the opacity changes) each pixel
  // they changed is mixed with the one kept by the opacity, once however
  // many of its calls covered it.
  bool setOpacity(int alpha) override {
    mixRun();
    m_opacity = std::clamp(alpha, 0, 255);
    return true;
  }
  bool endObject() override {
    mixRun();
    return true;
  }
  bool setPen(const DevicePen& pen) override {
    m_penWidth = static_cast<int>(std::min<DWORD>(pen.width, 1 << 20));
    return m_renderer.setPen(pen);
  }
  bool fillRect(const RECT& rect, COLORREF colour) override {
    keepRows(rect.top, rect.bottom);
    return m_renderer.fillRect(rect, colour);
  }
  bool polyline(const POINT* points, int count) override {
    keepRowsOf(points, count);
    return m_renderer.polyline(points, count);
  }
  bool polygon(const POINT* points, int count) override {
    keepRowsOf(points, count);
    return m_renderer.polygon(points, count);
  }
  bool polyBezier(const POINT* points, int count) override {
    keepRowsOf(points, count);
    return m_renderer.polyBezier(points, count);
  }
  bool image(HT_RasterImage* image) override {
    keepRows(0, m_pageHeight);
    return m_renderer.image(image);
  }

 private:
  void keepRowsOf(const POINT* points, int count) {
    int top = INT_MAX, bottom = INT_MIN;
    for (int i = 0; points && i < count; ++i) {
      top = std::min<int>(top, points[i].y);
      bottom = std::max<int>(bottom, points[i].y);
    }
    keepRows(top, bottom);
  }
  // The rows from `top` to `bottom` (a pen's width and a dot beyond) as
  // they were before the object drew, when it draws at less than full
  // opacity. The rows kept are one run, so rows between are kept too
  // (nothing of the object has reached them yet).
  void keepRows(int top, int bottom) {
    if (m_opacity >= 255 || !m_bits || top > bottom) return;
    const long long reach = m_penWidth + 2;
    const int first = static_cast<int>(std::clamp<long long>(top - reach, 0, m_pageHeight));
    const int last = static_cast<int>(std::clamp<long long>(static_cast<long long>(bottom) + reach + 1, 0, m_pageHeight));
    if (first >= last) return;
    const size_t row = static_cast<size_t>(m_pageWidth) * 4;
    const auto* page = static_cast<const BYTE*>(m_bits);
    m_under.resize(row * static_cast<size_t>(m_pageHeight));
    auto keep = [&](int from, int to) {
      if (from < to)
        std::memcpy(m_under.data() + row * from, page + row * from, row * static_cast<size_t>(to - from));
    };
    if (m_kept.first >= m_kept.second) {
      keep(first, last);
      m_kept = {first, last};
      return;
    }
    keep(std::min(first, m_kept.first), m_kept.first);
    keep(m_kept.second, std::max(last, m_kept.second));
    m_kept = {std::min(first, m_kept.first), std::max(last, m_kept.second)};
  }
  void mixRun() {
    if (m_kept.first >= m_kept.second || !m_bits) {
      m_kept = {0, 0};
      return;
    }
    const size_t row = static_cast<size_t>(m_pageWidth) * 4;
    BYTE* page = static_cast<BYTE*>(m_bits);
    for (size_t i = row * m_kept.first; i < row * m_kept.second; i += 4) {
      if (std::memcmp(page + i, m_under.data() + i, 3) == 0) continue;
      for (size_t c = i; c < i + 3; ++c)
        page[c] = static_cast<BYTE>((m_under[c] * (255 - m_opacity) + page[c] * m_opacity + 127) / 255);
    }
    m_kept = {0, 0};
  }

  bool encode(std::string& picture) const {
    if (m_format == PictureFormat::Png)
      return zarnEncodePng(m_page, &m_sheet, picture, nullptr, m_dotsPerInch);
    const SheetPixels sheet = sheetOfPage(m_bits, m_pageWidth, m_pageHeight, m_sheet.left, m_sheet.top,
                                          m_sheet.right - m_sheet.left, m_sheet.bottom - m_sheet.top, m_dotsPerInch);
    if (m_format == PictureFormat::Bmp) return encodeBmp(sheet, picture);
    return encodeJpeg(sheet, kJpegQuality, picture);
  }

  const PictureFormat m_format;
  DocumentFile m_file;
  HDC m_dc = nullptr;
  HBITMAP m_page = nullptr;
  void* m_bits = nullptr;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  RECT m_sheet{};
  int m_dotsPerInch = 96;
  std::string m_picture;  // the last page ended, as the format's file
  int m_opacity = 255;
  int m_penWidth = 0;
  std::pair<int, int> m_kept{0, 0};  // the rows kept in m_under, from the first to before the last
  std::vector<BYTE> m_under;  // the page before the object drawing at less than full opacity
};

class SystemHdiOutput : public PictureOutput {
 public:
  ~SystemHdiOutput() override {
    if (m_inDocument && m_dc) AbortDoc(m_dc);
    m_renderer.attach(nullptr);
  }

  bool attachPrinterDC(HDC dc) override {
    if (m_inDocument) return false;
    m_dc = dc;
    return true;
  }

  // The printer's DC answers; text arrives as outlines, layers are not
  // kept, and a document holds any number of sheets.
  bool capability(int index, int& answer) override {
    if (index == kZarnCapsTextInterface || index == kZarnCapsLayers) {
      answer = 0;
      return true;
    }
    if (index == kZarnCapsMultiPage) {
      answer = 1;
      return true;
    }
    if (!m_dc) return false;
    answer = GetDeviceCaps(m_dc, index);
    return true;
  }

  bool printerPage(DevicePage& page) override {
    if (!m_dc) return false;
    page.dotsPerInchX = GetDeviceCaps(m_dc, LOGPIXELSX);
    page.dotsPerInchY = GetDeviceCaps(m_dc, LOGPIXELSY);
    page.physicalWidth = GetDeviceCaps(m_dc, PHYSICALWIDTH);
    page.physicalHeight = GetDeviceCaps(m_dc, PHYSICALHEIGHT);
    page.offsetX = GetDeviceCaps(m_dc, PHYSICALOFFSETX);
    page.offsetY = GetDeviceCaps(m_dc, PHYSICALOFFSETY);
    page.printableWidth = GetDeviceCaps(m_dc, HORZRES);
    page.printableHeight = GetDeviceCaps(m_dc, VERTRES);
    page.printableWidthMm = GetDeviceCaps(m_dc, HORZSIZE);
    page.printableHeightMm = GetDeviceCaps(m_dc, VERTSIZE);
    return true;
  }

  // The spooler takes the pages; the port writer is not needed.
  bool startDocument(const DeviceDocument& document, IPortWriter*) override {
    if (!m_dc || m_inDocument) return false;
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = document.title.c_str();
    info.lpszOutput = document.outputName.empty() ? nullptr : document.outputName.c_str();
    if (StartDocW(m_dc, &info) <= 0) return false;
    m_inDocument = true;
    m_renderer.attach(m_dc);
    return true;
  }

  bool endDocument() override {
    if (!m_inDocument) return false;
    m_renderer.attach(nullptr);
    m_inDocument = false;
    // A cancelled page cancels the job, which Windows erases whole; so does
    // a page the printer could not take, and the job then fails.
    if (std::exchange(m_pageFailed, false)) {
      m_pageCancelled = false;
      AbortDoc(m_dc);
      return false;
    }
    if (std::exchange(m_pageCancelled, false)) return AbortDoc(m_dc) > 0;
    return EndDoc(m_dc) > 0;
  }

  bool startPage(const DevicePage&, const DEVMODEW*, HI_DrawingInfo*) override {
    if (!m_inDocument || StartPage(m_dc) <= 0) return false;
    m_renderer.resetPage();
    m_screen.forgetSaved();
    // Each page starts opaque.
    return setOpacity(255);
  }

  bool endPage(HI_DrawingInfo*) override {
    if (!m_inDocument) return false;
    if (EndPage(m_dc) > 0) return true;
    m_pageFailed = true;
    return false;
  }
  // A page left open was cancelled: it is not printed.
  bool endOpenPage() override {
    m_pageCancelled = true;
    return true;
  }

  // A printer lays ink on paper that cannot be read back: what is drawn at
  // less than full opacity is drawn in the colour it shows over the paper.
  bool setOpacity(int alpha) override { return !m_screen.setOpacity(alpha) || applyPenAndBrush(); }
  bool setPen(const DevicePen& pen) override { return m_renderer.setPen(m_screen.pen(pen)); }
  bool setBrush(const DeviceBrush& brush) override { return m_renderer.setBrush(m_screen.brush(brush)); }
  bool fillRect(const RECT& rect, COLORREF colour) override { return m_renderer.fillRect(rect, m_screen.colour(colour)); }
  bool saveState(int id) override {
    if (!m_renderer.saveState(id)) return false;
    m_screen.save(id);
    return true;
  }
  // The state's pen and brush, screened by the opacity drawn at now.
  bool restoreState(int id) override {
    if (!m_renderer.restoreState(id)) return false;
    return !m_screen.restore(id) || applyPenAndBrush();
  }

 private:
  bool applyPenAndBrush() {
    const OpacityScreen::Shown kept = m_screen.shown();
    bool ok = true;
    if (kept.pen) ok = setPen(*kept.pen);
    if (kept.brush) ok = setBrush(*kept.brush) && ok;
    return ok;
  }

  OpacityScreen m_screen;
  HDC m_dc = nullptr;
  bool m_inDocument = false;
  bool m_pageCancelled = false;
  bool m_pageFailed = false;  // a page ended that the printer did not keep
};

}  // namespace

std::unique_ptr<DeviceOutput> makeRasterPngOutput() { return std::make_unique<RasterPictureOutput>(PictureFormat::Png); }
std::unique_ptr<DeviceOutput> makeRasterBmpOutput() { return std::make_unique<RasterPictureOutput>(PictureFormat::Bmp); }
std::unique_ptr<DeviceOutput> makeRasterJpegOutput() {
  return std::make_unique<RasterPictureOutput>(PictureFormat::Jpeg);
}
std::unique_ptr<DeviceOutput> makeSystemHdiOutput() { return std::make_unique<SystemHdiOutput>(); }

}  // namespace zplot
