// Measuring and drawing text with the built-in font.
#include <win32/Gdi.h>

#include "GlyphOutlines.h"
#include "Painting.h"
#include "Spans.h"
#include "TextLayout.h"
#include "TextPainting.h"

#include <algorithm>
#include <cwchar>
#include <string>

using namespace zgdi;

namespace {

// The listener slot is thread-local, so setting it affects drawing calls made on the same thread
// only. The slot is returned by reference, and zarnSetTextDrawnListener assigns through it.
ZarnTextDrawnListener& textDrawnListener() {
  static thread_local ZarnTextDrawnListener listener = nullptr;
  return listener;
}

// Passes the text on as it reads on screen. With DT_NOPREFIX that is the caller's own buffer, so a
// listener must go by the count and not expect a terminator.
void tellTextDrawn(const wchar_t* text, int count, UINT format) {
  const ZarnTextDrawnListener listener = textDrawnListener();
  if (!listener || !text || count <= 0) return;
  if (format & DT_NOPREFIX) {
    listener(text, count);
    return;
  }
  std::wstring shown;
  for (int i = 0; i < count; ++i) {
    // Skipping the '&' and keeping what follows turns "Save &As" into "Save As" and "a&&b" into
    // "a&b".
    if (text[i] == L'&' && i + 1 < count) ++i;
    shown += text[i];
  }
  listener(shown.c_str(), static_cast<int>(shown.size()));
}

const LOGFONTW& fontOf(const DeviceContext& dc) { return dc.state.font->logical; }
FontMetrics metricsOf(const DeviceContext& dc) { return FontMetrics::of(fontOf(dc)); }

// The top-left corner of a run of `width` drawn at reference point (x, y) by the text alignment.
void alignTopLeft(const DeviceContext& dc, long long& x, long long& y, long long width) {
  UINT align = dc.state.textAlign;
  FontMetrics m = metricsOf(dc);
  // TA_CENTER contains the TA_RIGHT bit, so it must be compared whole and tested first; otherwise
  // centred text would be taken for right-aligned. TA_BASELINE and TA_BOTTOM below overlap in the
  // same way.
  if ((align & TA_CENTER) == TA_CENTER)
    x -= width / 2;
  else if (align & TA_RIGHT)
    x -= width;
  if ((align & TA_BASELINE) == TA_BASELINE)
    y -= m.ascent;
  else if (align & TA_BOTTOM)
    y -= m.height;
}

// Text turned by the font's escapement: its glyph outlines, which fill what
// an upright run paints, turned about the reference point and filled with
// the text colour. The DC's own path is left as it was.
BOOL drawTurnedRun(DeviceContext& dc, int x, int y, const wchar_t* text, int count, const int* dx,
                   const RECT* clipDevice) {
  // The DC's path serves as scratch space, because addTextOutlinesToPath writes only there. It has
  // to be put back before this function returns.
  const Path kept = dc.state.path;
  dc.state.path.begin();
  addTextOutlinesToPath(dc, x, y, text, count, dx);
  dc.state.path.end();
  std::vector<POINT> points;
  std::vector<int> counts;
  dc.state.path.polygons(points, counts);
  dc.state.path = kept;
  // A run without any outline figures has nothing to fill, which counts as success.
  if (counts.empty()) return TRUE;
  Painter painter(dc, clipDevice);
  // Spans are made only for rows inside the clip box, so a large turned text costs no more rows
  // than can show.
  const RECT rows = painter.clipBox();
  painter.fillSpans(polygonSpans(points.data(), counts.data(), static_cast<int>(counts.size()), dc.state.fillMode, &rows),
                    BrushPaint::solid(pixelOf(dc.state.textColour)), R2_COPYPEN);
  return TRUE;
}

// Escapement is in tenths of a degree, so 3600 is a full turn and counts as upright, while 900 or
// -900 does not.
bool turned(const DeviceContext& dc) { return fontOf(dc).lfEscapement % 3600 != 0; }

// Paints an upright run. The characters arrive placed from offset 0, and alignment shifts only the
// run's top left corner.
BOOL drawRun(DeviceContext& dc, int x, int y, std::vector<PlacedChar> chars, const RECT* clipDevice) {
  const long long width = runWidth(chars);
  bool updatePosition = dc.state.textAlign & TA_UPDATECP;
  // With TA_UPDATECP the current position replaces the caller's x and y, so successive calls
  // continue one another.
  if (updatePosition) {
    x = dc.state.position.x;
    y = dc.state.position.y;
  }
  TextRun run;
  run.topLeft = {x, y};
  alignTopLeft(dc, run.topLeft.x, run.topLeft.y, width);
  run.chars = std::move(chars);
  run.fillBackground = dc.state.bkMode == OPAQUE;
  Painter painter(dc, clipDevice);
  paintText(painter, fontOf(dc), run);
  if (updatePosition) {
    UINT align = dc.state.textAlign;
    // Left-aligned text moves the position right by the run's width, right-aligned text moves it
    // left, and centred text leaves it alone. addTextOutlinesToPath follows the same rule, so keep
    // the two in step.
    if ((align & TA_CENTER) != TA_CENTER)
      dc.state.position.x = movedPosition(dc.state.position.x, (align & TA_RIGHT) ? -width : width);
  }
  return TRUE;
}

// Returns 0 without DT_EXPANDTABS, which makes TextMeasure treat a tab as a plain character.
int tabWidth(const FontMetrics& m, UINT format) {
  if (!(format & DT_EXPANDTABS)) return 0;
  // With DT_TABSTOP, bits 8 to 15 of the format hold the stop distance in characters: 0x04 there
  // gives 4 times the font's width. A count of 0 is raised to 1 below, as a width of 0 would turn
  // tab stops off.
  int stops = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
  return std::max(stops, 1) * m.width;
}

}  // namespace

extern "C" {

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
  if (!metrics) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    *metrics = metricsOf(dc).textMetric(fontOf(dc));
    return TRUE;
  });
}

// The result counts the terminator. For the face "Arial", a null buffer gives 6, and a size of 4
// copies "Ari" and returns 4. It stays 0 when the size is not positive.
int GetTextFaceW(HDC hdc, int size, LPWSTR face) {
  int result = 0;
  paintOn(hdc, [&](DeviceContext& dc) {
    const wchar_t* name = fontOf(dc).lfFaceName;
    int length = static_cast<int>(std::wcslen(name));
    if (!face) {
      result = length + 1;
      return TRUE;
    }
    if (size <= 0) return FALSE;
    int copied = std::min(length, size - 1);
    std::wmemcpy(face, name, static_cast<size_t>(copied));
    face[copied] = L'\0';
    result = copied + 1;
    return TRUE;
  });
  return result;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
  // The extent limit of 0 has no effect here, since it only feeds the fit count, which is not
  // asked for.
  return GetTextExtentExPointW(hdc, text, count, 0, nullptr, nullptr, size);
}

// The partial widths are running totals, and the size covers the whole text even where it passes
// maxExtent. A null text is accepted when the count is 0.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* partial, LPSIZE size) {
  if (count < 0 || (count > 0 && !text)) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    FontMetrics m = metricsOf(dc);
    int x = 0, fitting = 0;
    for (int i = 0; i < count; ++i) {
      x += m.advance(text[i]);
      if (partial) partial[i] = x;
      // The fitting == i test lets the count grow only while every earlier character fitted. With
      // advances of 10 and a limit of 25 the totals are 10, 20, 30, and the count stops at 2.
      if (x <= maxExtent && fitting == i) fitting = i + 1;
    }
    if (fit) *fit = fitting;
    if (size) *size = SIZE{x, m.height};
    return TRUE;
  });
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, int* widths) {
  if (!widths || last < first) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    FontMetrics m = metricsOf(dc);
    // Both ends are included, so the caller's array needs last - first + 1 entries.
    for (UINT c = first; c <= last; ++c) widths[c - first] = m.advance(static_cast<wchar_t>(c));
    return TRUE;
  });
}

// Returns the previous listener so that a caller can put it back later. Null turns the notice off.
ZarnTextDrawnListener zarnSetTextDrawnListener(ZarnTextDrawnListener listener) {
  const ZarnTextDrawnListener previous = textDrawnListener();
  textDrawnListener() = listener;
  return previous;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  if (count < 0 || (count > 0 && !text)) return FALSE;
  // An '&' is an ordinary character here, hence DT_NOPREFIX. The listener is told whether the text
  // is then painted or recorded into a path.
  tellTextDrawn(text, count, DT_NOPREFIX);
  return paintOn(hdc, [&](DeviceContext& dc) {
    if (dc.state.path.recording()) {
      addTextOutlinesToPath(dc, x, y, text, count, nullptr);
      return TRUE;
    }
    if (turned(dc)) return drawTurnedRun(dc, x, y, text, count, nullptr, nullptr);
    return drawRun(dc, x, y, placeChars(metricsOf(dc), text, count, nullptr), nullptr);
  });
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx) {
  if (count > 0 && !text) return FALSE;
  tellTextDrawn(text, static_cast<int>(count), DT_NOPREFIX);
  return paintOn(hdc, [&](DeviceContext& dc) {
    // Inside a path bracket text paints nothing: its outlines join the path.
    if (dc.state.path.recording()) {
      addTextOutlinesToPath(dc, x, y, text, static_cast<int>(count), dx);
      return TRUE;
    }
    RECT deviceRect{};
    if (rect) deviceRect = dc.toDevice(*rect);
    // The fill comes before the empty-text return, so a call with no characters and ETO_OPAQUE
    // still paints the rectangle. It also comes before the text, which would otherwise be covered.
    if (rect && (options & ETO_OPAQUE)) {
      Painter painter(dc);
      painter.fillRect(deviceRect, BrushPaint::solid(pixelOf(dc.state.bkColour)), R2_COPYPEN);
    }
    if (count == 0) return TRUE;
    // The rectangle limits the text only with ETO_CLIPPED; otherwise glyphs may run outside it.
    bool clipped = rect && (options & ETO_CLIPPED);
    if (turned(dc))
      return drawTurnedRun(dc, x, y, text, static_cast<int>(count), dx, clipped ? &deviceRect : nullptr);
    return drawRun(dc, x, y, placeChars(metricsOf(dc), text, static_cast<int>(count), dx),
                   clipped ? &deviceRect : nullptr);
  });
}

// Lays the text out in logical units, then either reports the size needed or paints line by line.
// Returns the text height, or 0 for unusable arguments.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  if (!rect || (!text && count != 0)) return 0;
  // A negative count means the text ends at its terminator. The check above has already ruled out
  // a null text here.
  if (count < 0) count = static_cast<int>(std::wcslen(text));
  int height = 0;
  paintOn(hdc, [&](DeviceContext& dc) {
    FontMetrics m = metricsOf(dc);
    TextMeasure measure{[&m](wchar_t c) { return m.advance(c); }, tabWidth(m, format)};
    int maxWidth = rect->right - rect->left;
    std::vector<LayoutLine> lines = layoutText(text, count, format, maxWidth, measure);
    int lineHeight = m.height;
    bool singleLine = format & DT_SINGLELINE;
    int total = static_cast<int>(lines.size()) * lineHeight;

    // Measuring changes only the right and bottom edges and returns before the listener is told or
    // anything is painted.
    if (format & DT_CALCRECT) {
      int widest = 0;
      for (const LayoutLine& line : lines) widest = std::max(widest, measure.width(line));
      rect->right = rect->left + widest;
      rect->bottom = rect->top + total;
      height = total;
      return TRUE;
    }
    // DT_PREFIXONLY paints underlines without characters, so no text is reported.
    if (!(format & DT_PREFIXONLY)) tellTextDrawn(text, count, format);

    int y = rect->top;
    // Vertical placement applies to single lines only. In a rectangle from 10 to 50 with a line
    // height of 16, DT_VCENTER gives y = 10 + (40 - 16) / 2 = 22.
    if (singleLine && (format & DT_VCENTER))
      y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
      y = rect->bottom - lineHeight;
    // For a placed single line the height runs from the rectangle's top to the line's bottom: 22 +
    // 16 - 10 = 28 in the example above.
    height = singleLine && (format & (DT_VCENTER | DT_BOTTOM)) ? y + lineHeight - rect->top : total;

    RECT clip = dc.toDevice(*rect);
    Painter painter(dc, (format & DT_NOCLIP) ? nullptr : &clip);
    for (size_t i = 0; i < lines.size(); ++i, y += lineHeight) {
      // An edit control shows no line that the rectangle cuts off, but the first.
      if ((format & DT_EDITCONTROL) && i > 0 && y + lineHeight > rect->bottom) break;
      const LayoutLine& line = lines[i];
      std::vector<int> advances = measure.advances(line);
      TextRun run;
      int x = 0;
      for (size_t j = 0; j < line.size(); ++j) {
        // An expanded tab is painted as a space, while its advance carries the distance to the
        // next stop.
        wchar_t c = line[j].c == L'\t' && measure.tabWidth > 0 ? L' ' : line[j].c;
        run.chars.push_back(PlacedChar{c, x, advances[j], line[j].underline});
        x += advances[j];
      }
      int left = rect->left;
      // After the loop x holds the line's full width, which centring and right alignment need.
      if (format & DT_CENTER)
        left = rect->left + (maxWidth - x) / 2;
      else if (format & DT_RIGHT)
        left = rect->right - x;
      run.topLeft = {left, y};
      run.glyphs = !(format & DT_PREFIXONLY);
      run.fillBackground = dc.state.bkMode == OPAQUE && run.glyphs;
      paintText(painter, fontOf(dc), run);
    }
    return TRUE;
  });
  return height;
}

}  // extern "C"
