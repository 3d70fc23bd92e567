// Installed font families, glyph metrics and the icon-title font.
#include <win32/GdiFonts.h>
#include <win32/LastError.h>
#include <win32/Strings.h>

#include "GlyphOutlines.h"
#include "Painting.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <mutex>

using namespace zgdi;

namespace {

const std::vector<std::wstring>& standardFontFaces() {
  static const std::vector<std::wstring> faces = {L"Arial",   L"Courier New", L"Segoe UI",       L"SimSun",
                                                  L"@SimSun", L"Tahoma",      L"Times New Roman"};
  return faces;
}

struct InstalledFaces {
  std::mutex lock;
  // Read and replaced only under the lock; starts out as the standard list.
  std::vector<std::wstring> faces = standardFontFaces();
};

InstalledFaces& installedFaces() {
  static InstalledFaces installed;
  return installed;
}

void copyFaceName(WCHAR (&target)[LF_FACESIZE], const std::wstring& face) {
  // One place is held back for the terminator, so a longer name is cut to LF_FACESIZE - 1
  // characters.
  const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::wmemcpy(target, face.c_str(), length);
  target[length] = L'\0';
}

// Each MAT2 entry is a fixed-point number split into a whole part and a fraction, so both halves
// have to be compared.
bool isIdentity(const MAT2& m) {
  return m.eM11.value == 1 && m.eM11.fract == 0 && m.eM22.value == 1 && m.eM22.fract == 0 &&
         m.eM12.value == 0 && m.eM12.fract == 0 && m.eM21.value == 0 && m.eM21.fract == 0;
}

}  // namespace

// Hands out a copy made under the lock, so a caller can walk the list while another thread
// replaces it.
std::vector<std::wstring> zarnInstalledFontFaces() {
  std::lock_guard<std::mutex> guard(installedFaces().lock);
  return installedFaces().faces;
}

void zarnSetInstalledFontFaces(const std::vector<std::wstring>& faces) {
  std::lock_guard<std::mutex> guard(installedFaces().lock);
  installedFaces().faces = faces;
}

void zarnRestoreInstalledFontFaces() { zarnSetInstalledFontFaces(standardFontFaces()); }

extern "C" {

int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM data, DWORD /*flags*/) {
  // The empty paintOn call only tests whether the DC can be used; nothing is drawn.
  if (!font || !proc || !paintOn(hdc, [](DeviceContext&) { return TRUE; }))
    return 0;
  // The length is bounded because a name filling all LF_FACESIZE characters may have no
  // terminator. An empty name asks for every face; otherwise the match ignores case.
  const std::wstring wanted(font->lfFaceName, wcsnlen(font->lfFaceName, LF_FACESIZE));
  int answer = 0;
  // The callback runs without the GDI lock: it may well paint.
  for (const std::wstring& face : zarnInstalledFontFaces()) {
    if (!wanted.empty() && _wcsicmp(face.c_str(), wanted.c_str()) != 0)
      continue;
    ENUMLOGFONTEXW described{};
    LOGFONTW& logical = described.elfLogFont;
    logical.lfHeight = static_cast<LONG>(kZarnFontEmSize);
    logical.lfWeight = FW_NORMAL;
    // Every character set is drawn by the built-in font.
    logical.lfCharSet = font->lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font->lfCharSet;
    logical.lfOutPrecision = 3;  // OUT_STROKE_PRECIS, as TrueType faces report
    logical.lfClipPrecision = 2;
    logical.lfQuality = 1;
    logical.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    copyFaceName(logical.lfFaceName, face);
    const size_t length = std::min<size_t>(face.size(), LF_FULLFACESIZE - 1);
    // No terminator is written because described starts zeroed and the length leaves the last
    // place free.
    std::wmemcpy(described.elfFullName, face.c_str(), length);
    std::wcscpy(described.elfStyle, L"Regular");
    std::wcscpy(described.elfScript, L"Western");

    // The metrics are worked out from the LOGFONTW filled in above, so its height, weight and name
    // have to be set first.
    const FontMetrics metrics = FontMetrics::of(logical);
    const TEXTMETRICW tm = metrics.textMetric(logical);
    NEWTEXTMETRICEXW metric{};
    NEWTEXTMETRICW& ntm = metric.ntmTm;
    static_assert(sizeof(TEXTMETRICW) <= sizeof(NEWTEXTMETRICW), "a text metric leads the new one");
    // NEWTEXTMETRICW begins with the same fields as TEXTMETRICW, so the copy fills that shared
    // head and the ntm fields are set after it.
    std::memcpy(&ntm, &tm, sizeof tm);
    ntm.ntmFlags = NTM_REGULAR;
    ntm.ntmSizeEM = kZarnFontEmSize;
    ntm.ntmCellHeight = static_cast<UINT>(metrics.height);
    ntm.ntmAvgWidth = static_cast<UINT>(metrics.width);
    metric.ntmFontSig.fsCsb[0] = 1;  // Latin 1
    // The callback gets pointers to the first members of the larger structures and may cast them
    // back to read the full name or signature. Its zero ends the enumeration, and its last answer
    // is the function's result, or 0 when no face matched.
    answer = proc(&described.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&metric), TRUETYPE_FONTTYPE, data);
    if (!answer)
      break;
  }
  return answer;
}

DWORD GetGlyphOutlineW(HDC hdc, UINT character, UINT format, LPGLYPHMETRICS metrics, DWORD /*size*/,
                       LPVOID /*buffer*/, const MAT2* matrix) {
  // Only the measurements of an untransformed glyph are supported, so the buffer and its size are
  // never used.
  if (format != GGO_METRICS || !metrics || !matrix || !isIdentity(*matrix)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return GDI_ERROR;
  }
  // Stays GDI_ERROR if paintOn does not run the lambda, for instance when it finds no DC.
  DWORD answer = GDI_ERROR;
  paintOn(hdc, [&](DeviceContext& dc) {
    const LOGFONTW& font = dc.state.font->logical;
    const FontMetrics m = FontMetrics::of(font);
    const wchar_t c = static_cast<wchar_t>(character);
    const int advance = dc.widthToDevice(m.advance(c));
    // The cell is scaled to device units before the glyph is measured, so the black box comes out
    // in pixels under the DC's mapping.
    const GlyphCell cell{advance, dc.heightToDevice(m.height), dc.heightToDevice(m.ascent)};
    const GlyphStyle style = GlyphStyle::of(font);
    RECT box{0, cell.ascent - 1, 1, cell.ascent};  // an empty glyph: one pixel on the baseline
    glyphBlackBox(c, cell, style, box);
    *metrics = GLYPHMETRICS{};
    // The box's right and bottom edges are exclusive. A box 10 wide and 12 high needs one double
    // word a row, so the answer is 4 * 12 = 48 bytes.
    metrics->gmBlackBoxX = static_cast<UINT>(box.right - box.left);
    metrics->gmBlackBoxY = static_cast<UINT>(box.bottom - box.top);
    // Box rows count down from the cell's top, while the origin counts up from the baseline: with
    // an ascent of 12, a box starting at row 3 gives 9.
    metrics->gmptGlyphOrigin = POINT{box.left, cell.ascent - box.top};
    metrics->gmCellIncX = static_cast<short>(advance);
    metrics->gmCellIncY = 0;
    // What the glyph's one-bit bitmap would take, rows of whole double words.
    answer = (metrics->gmBlackBoxX + 31) / 32 * 4 * metrics->gmBlackBoxY;
    return TRUE;
  });
  return answer;
}

BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID param, UINT /*winIni*/) {
  // The size may be left at 0, but any other value must match LOGFONTW, since a whole one is
  // written to param.
  if (action != SPI_GETICONTITLELOGFONT || !param || (uiParam != 0 && uiParam != sizeof(LOGFONTW))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  LOGFONTW font{};
  // A negative height asks for the em size rather than the cell height. It is fixed at 12 and does
  // not follow logPixels.
  font.lfHeight = -12;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = 5;  // CLEARTYPE_QUALITY
  copyFaceName(font.lfFaceName, L"Segoe UI");
  *static_cast<LOGFONTW*>(param) = font;
  return TRUE;
}

}  // extern "C"
