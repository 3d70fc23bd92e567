/*
 * Turns device calls into lines of text and hands them to a port writer in pieces. Each drawing or
 * state call formats its arguments and ends in line(), which collects text in m_buffer while a
 * document is open and in m_pending otherwise; flush() joins the two and writes them.
 * startDocument() opens the writer and endDocument() flushes, closes and forgets it, after which
 * another document may start. The capability answers and the refusal of documents come from
 * globals shared by the trace outputs of the process, so a value set for one run stays until it is
 * reset.
 */
#include "TraceOutput.h"

#include "HdiDrivers.h"

#include <win32/Utf16.h>

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace zplot {
namespace {

constexpr wchar_t kTraceDriverName[] = L"Zarn Trace 1.0";
// The record goes to the writer in pieces of about this size.
constexpr size_t kTraceFlushBytes = 64 * 1024;
// Palettes up to this size are written entry by entry.
constexpr int kTracePaletteEntriesShown = 16;

// -1 means that nothing is set and the output answers for itself; 0 is a set answer like any
// other.
std::atomic<int> g_textCapability{-1};
std::atomic<int> g_layersCapability{-1};
std::atomic<int> g_multiPageCapability{-1};
std::atomic<int> g_sheetWidthCapability{-1};
std::atomic<int> g_sheetHeightCapability{-1};
std::atomic<bool> g_refuseDocuments{false};

// The one table of indices that can be overridden, used both to set a value and to answer with it.
// Null means that the index has no setting.
std::atomic<int>* settingOf(int index) {
  switch (index) {
    case kZarnCapsTextInterface: return &g_textCapability;
    case kZarnCapsLayers: return &g_layersCapability;
    case kZarnCapsMultiPage: return &g_multiPageCapability;
    case PHYSICALWIDTH: return &g_sheetWidthCapability;
    case PHYSICALHEIGHT: return &g_sheetHeightCapability;
    default: return nullptr;
  }
}

// ---- the fixed forms of the record's fields

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Cuts its result at 127 characters, so only numbers with fixed words go through it; strings and
// lists of points are joined on outside.
std::string formatted(const char* format, ...) {
  char text[128];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

// The digits follow COLORREF's order, blue first: RGB(255, 0, 0) is written as 0000FF. The mask
// drops the flag byte on top.
std::string colour(COLORREF value) { return formatted("%06X", static_cast<unsigned>(value & 0xFFFFFF)); }

// Nine significant digits keep the record free of the last bits of rounding: 0.1 + 0.2 is written
// as 0.3.
std::string real(double value) { return formatted("%.9g", value); }

std::string point(const POINT& p) { return formatted("%d,%d", static_cast<int>(p.x), static_cast<int>(p.y)); }

// Works on the UTF-8 bytes. A line break inside a string becomes \x0A, so that a call still takes
// one line of the record.
std::string quoted(const std::wstring& text) {
  std::string out = "\"";
  for (char c : zarnToUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast matters where char is signed: the bytes of a multi-byte character would be
      // negative there and be escaped as control characters.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += formatted("\\x%02X", static_cast<unsigned>(c));
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Two points give "2: 0,0 10,5"; the count in front tells an empty list from a missing one.
std::string points(const POINT* list, int count) {
  std::string out = formatted("%d:", count);
  for (int i = 0; i < count; ++i) out += " " + point(list[i]);
  return out;
}

std::string devmodeFields(const DEVMODEW& devmode) {
  return formatted("paper=%d size=%dx%d orientation=%d copies=%d quality=%d colour=%d", devmode.dmPaperSize,
                   devmode.dmPaperWidth, devmode.dmPaperLength, devmode.dmOrientation, devmode.dmCopies,
                   devmode.dmPrintQuality, devmode.dmColor);
}

std::string pageFields(const DevicePage& page) {
  // Equal resolutions are written once, as "600", and unequal ones as "600x300".
  std::string dpi = page.dotsPerInchX == page.dotsPerInchY
                        ? formatted("%d", page.dotsPerInchX)
                        : formatted("%dx%d", page.dotsPerInchX, page.dotsPerInchY);
  return formatted("page=%dx%d offset=%d,%d printable=%dx%d dpi=", page.physicalWidth, page.physicalHeight,
                   page.offsetX, page.offsetY, page.printableWidth, page.printableHeight) +
         dpi;
}

std::string drawingInfoFields(HI_DrawingInfo* info) {
  if (!info) return "info=none";
  const wchar_t* title = info->title();
  // A drawing without a title is written as title="", which differs from info=none for a missing
  // drawing.
  return "title=" + quoted(title ? title : L"") + formatted(" properties=%d", info->propertyCount());
}

// A palette entry: the colour, or -1 for an entry that is not drawn (all bits set).
std::string paletteEntry(const RGBQUAD& entry) {
  if (entry.rgbBlue == 0xFF && entry.rgbGreen == 0xFF && entry.rgbRed == 0xFF && entry.rgbReserved == 0xFF)
    return "-1";
  // Put together in COLORREF order, so that palette entries read like the other colours of the
  // record.
  return colour(static_cast<COLORREF>(entry.rgbRed | entry.rgbGreen << 8 | entry.rgbBlue << 16));
}

class TraceOutput : public DeviceOutput {
 public:
  bool capability(int index, int& answer) override {
    const std::atomic<int>* setting = settingOf(index);
    // The sheet's size is the page's unless a test set one.
    if (!setting || ((index == PHYSICALWIDTH || index == PHYSICALHEIGHT) && *setting < 0)) return false;
    // Any set value from 0 up wins over the output's own answer.
    answer = *setting >= 0 ? setting->load() : ownAnswer(index);
    return true;
  }
  // Only the presence of a window is recorded, since a handle's value would differ from run to
  // run. Called before a document, the line waits in m_pending.
  void setParentWindow(HWND window) override { line(window ? "ParentWindow set" : "ParentWindow none"); }

  bool startDocument(const DeviceDocument& document, IPortWriter* writer) override {
    // A second document is refused while one is open, as m_writer is cleared only in
    // endDocument().
    if (g_refuseDocuments || !writer || m_writer) return false;
    const std::wstring& destination = document.outputName.empty() ? document.portName : document.outputName;
    if (!writer->open(destination.c_str(), document.documentName.c_str())) return false;
    // Set only once the writer is open, so a failed open leaves the output free for another try.
    // It has to come before the StartDocument line, since line() chooses its buffer by it.
    m_writer = writer;
    m_failed = false;
    DEVMODEW devmode{};
    // A DEVMODEW that is too short is recorded as zeros; what follows the public part of a longer
    // one is ignored.
    if (document.devmode.size() >= sizeof devmode)
      std::memcpy(&devmode, document.devmode.data(), sizeof devmode);
    line("StartDocument name=" + quoted(document.documentName) + " output=" + quoted(document.outputName) +
         " driver=" + quoted(document.driverName) + " device=" + quoted(document.deviceName) +
         " port=" + quoted(document.portName) + " " + devmodeFields(devmode) + " " + pageFields(document.page));
    return true;
  }
  bool endDocument() override {
    line("EndDocument");
    // Has to run while m_writer is still set, as flush() writes nothing without it.
    flush();
    const bool closed = m_writer && m_writer->close();
    m_writer = nullptr;
    // The writer is closed even after a failed write, and the document then still counts as
    // failed.
    return closed && !m_failed;
  }
  bool startPage(const DevicePage& page, const DEVMODEW* devmode, HI_DrawingInfo* info) override {
    return line("StartPage " + (devmode ? devmodeFields(*devmode) : std::string("devmode=none")) + " " +
                pageFields(page) + " " + drawingInfoFields(info));
  }
  bool endPage(HI_DrawingInfo*) override {
    line("EndPage");
    // The result of line() can be dropped here: a write that failed earlier stays in m_failed,
    // which this flush returns.
    return flush();
  }
  bool endOpenPage() override {
    line("EndPage left-open");
    return flush();
  }

  bool setPen(const DevicePen& pen) override {
    std::string text = formatted("Pen style=%08X width=%u colour=", static_cast<unsigned>(pen.style),
                                 static_cast<unsigned>(pen.width)) +
                       colour(pen.colour) +
                       formatted(" brush=%u hatch=%08" PRIX64, pen.brushStyle, static_cast<uint64_t>(pen.hatch));
    for (size_t i = 0; i < pen.dashes.size(); ++i)
      text += (i == 0 ? " dashes=" : ",") + formatted("%u", static_cast<unsigned>(pen.dashes[i]));
    return line(text);
  }
  bool setBrush(const DeviceBrush& brush) override {
    std::string text = formatted("Brush style=%u", brush.style);
    // A pattern below 0 means that the brush has no rows of its own; then the hatch is written,
    // and only for a hatched style.
    if (brush.pattern >= 0) {
      text += formatted(" pattern=%d colour=", brush.pattern) + colour(brush.colour) + " rows=";
      for (int i = 0; i < 8; ++i) text += formatted(i ? ",%02X" : "%02X", brush.patternRows[i]);
    } else {
      text += " colour=" + colour(brush.colour) +
              (brush.style == BS_HATCHED ? formatted(" hatch=%u", static_cast<unsigned>(brush.hatch)) : "");
    }
    return line(text);
  }
  bool setFillMode(int mode) override { return line(formatted("FillMode %d", mode)); }
  bool setRasterOperation(int rop) override { return line(formatted("Rop %d", rop)); }
  bool setClip(const ClipPolygons* clip) override {
    // No clip at all and a clip of no polygons are kept apart: "Clip none" and "Clip polygons=0".
    if (!clip) return line("Clip none");
    std::string text = formatted("Clip polygons=%zu", clip->size());
    for (const std::vector<POINT>& polygon : *clip) {
      text += " [";
      for (size_t i = 0; i < polygon.size(); ++i) text += (i ? " " : "") + point(polygon[i]);
      text += "]";
    }
    return line(text);
  }
  bool saveState(int id) override { return line(formatted("Save %d", id)); }
  bool restoreState(int id) override { return line(formatted("Restore %d", id)); }
  bool setDrawingScale(double scale, int pageScale) override {
    return line("Scale " + real(scale) + formatted(" %d", pageScale));
  }
  bool setLayer(int64_t layerId, const std::wstring& layerName) override {
    return line(formatted("Layer %" PRId64 " ", layerId) + quoted(layerName));
  }
  bool beginObject() override { return line("BeginObject"); }
  bool endObject() override { return line("EndObject"); }
  bool beginDrawing() override { return line("BeginDrawing"); }

  bool fillRect(const RECT& rect, COLORREF fill) override {
    return line("FillRect " + point(POINT{rect.left, rect.top}) + " " + point(POINT{rect.right, rect.bottom}) +
                " colour=" + colour(fill));
  }
  bool polyline(const POINT* list, int count) override { return line("Polyline " + points(list, count)); }
  bool polygon(const POINT* list, int count) override { return line("Polygon " + points(list, count)); }
  bool polyBezier(const POINT* list, int count) override { return line("PolyBezier " + points(list, count)); }
  bool beginPath() override { return line("BeginPath"); }
  bool endPath() override { return line("EndPath"); }
  bool fillPath() override { return line("FillPath"); }
  bool strokeAndFillPath() override { return line("StrokeAndFillPath"); }
  // The face name is read up to LF_FACESIZE characters, so a name that fills the array without a
  // terminator ends there.
  bool text(const LOGFONTW& font, int x, int y, const std::wstring& string, const double* advances) override {
    std::string out = "Text " + point(POINT{x, y}) + " " + quoted(string) + " face=" +
                      quoted(std::wstring(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE))) +
                      formatted(" height=%d width=%d escapement=%d orientation=%d weight=%d italic=%d charset=%d",
                                static_cast<int>(font.lfHeight), static_cast<int>(font.lfWidth),
                                static_cast<int>(font.lfEscapement), static_cast<int>(font.lfOrientation),
                                static_cast<int>(font.lfWeight), font.lfItalic, font.lfCharSet);
    // One advance for each wchar_t of the string, with the fraction cut off: 7.9 is written as 7.
    if (advances)
      for (size_t i = 0; i < string.size(); ++i)
        out += formatted(i ? ",%d" : " advances=%d", static_cast<int>(advances[i]));
    return line(out);
  }
  // Records how the image is described and placed, not its pixels. The image must not be null.
  bool image(HT_RasterImage* image) override {
    std::string out = formatted("Image %ldx%ld bits=%d", image->width(), image->height(), image->bitsPerPixel());
    const int entries = image->paletteCount();
    out += formatted(" palette=%d", entries);
    // A palette of 17 or more entries shows its count alone.
    if (entries > 0 && entries <= kTracePaletteEntriesShown)
      for (int i = 0; i < entries; ++i) out += (i ? "," : ":") + paletteEntry(image->paletteEntry(i));
    HT_Point2d origin, u, v;
    image->getPlacement(origin, u, v);
    out += " origin=" + real(origin.x) + "," + real(origin.y) + " u=" + real(u.x) + "," + real(u.y) +
           " v=" + real(v.x) + "," + real(v.y);
    int boundary = 0;
    // With no array to fill, the call is made for the number of points only.
    if (!image->getClipBoundary(nullptr, boundary)) boundary = 0;
    out += formatted(" boundary=%d", boundary);
    bool transparency = false;
    double brightness = 0, contrast = 0, fade = 0;
    if (image->getDisplay(transparency, brightness, contrast, fade))
      out += formatted(" display=%d,", transparency ? 1 : 0) + real(brightness) + "," + real(contrast) + "," +
             real(fade);
    return line(out);
  }

 private:
  static int ownAnswer(int index) {
    switch (index) {
      case kZarnCapsTextInterface: return 1;
      case kZarnCapsLayers: {
        // Layers go with the plot when the driver's option 180 asks for them.
        const HdiDriver* driver = findHdiDriver(kTraceDriverName);
        // Read at each question, so a changed driver option shows at once; a driver that is not
        // found counts as one without layers.
        return driver && driver->option(kDriverOptionIncludeLayers) > 0 ? 1 : 0;
      }
      default: return 0;
    }
  }

  // One line of the record; lines before a document wait for its start.
  bool line(const std::string& text) {
    std::string& into = m_writer ? m_buffer : m_pending;
    into += text;
    into += '\n';
    // The threshold is tested after the line is added, so a line is never split between two
    // writes.
    if (m_writer && m_buffer.size() >= kTraceFlushBytes) return flush();
    return true;
  }
  bool flush() {
    if (!m_writer) return false;
    if (!m_pending.empty()) {
      // Lines from before the document go in front of its StartDocument line. Those made after
      // endDocument() wait in the same way for the next document.
      m_buffer.insert(0, m_pending);
      m_pending.clear();
    }
    if (m_buffer.empty()) return true;
    if (!m_writer->write(m_buffer.data(), static_cast<unsigned>(m_buffer.size()))) m_failed = true;
    // Cleared after a failed write too: the piece is lost rather than tried again, and m_failed
    // keeps the failure until the next document starts.
    m_buffer.clear();
    return !m_failed;
  }

  // Set from startDocument() to endDocument() and not deleted here; null means that no document is
  // open.
  IPortWriter* m_writer = nullptr;
  std::string m_pending;
  std::string m_buffer;
  bool m_failed = false;
};

}  // namespace

std::unique_ptr<DeviceOutput> makeTraceOutput() { return std::make_unique<TraceOutput>(); }

void setTraceCapability(int index, int value) {
  // An index without a setting is ignored, and negative values are stored as -1.
  if (std::atomic<int>* setting = settingOf(index)) *setting = value < 0 ? -1 : value;
}

void setTraceRefusesDocuments(bool refuse) { g_refuseDocuments = refuse; }

void resetTraceSettings() {
  // Has to name the same indices as settingOf(), or a setting would outlive the reset.
  for (int index : {kZarnCapsTextInterface, kZarnCapsLayers, kZarnCapsMultiPage, PHYSICALWIDTH, PHYSICALHEIGHT})
    setTraceCapability(index, -1);
  g_refuseDocuments = false;
}

}  // namespace zplot
