#pragma once
// Fonts beyond drawing text: the installed font families, glyph metrics and
// the system's icon-title font.
//
// Every face is drawn with the one built-in font (win32/Gdi.h), so the
// glyph outlines and metrics here are those of its pixels: a glyph's
// outline runs around the pixels the glyph covers in a cell of the font's
// size, so that outlines, GetTextExtentPoint32W and TextOutW agree. Its
// em square is the cell (kZarnFontEmSize units), without internal leading.
// ExtTextOutW inside a path (BeginPath ... EndPath) adds those outlines,
// one closed figure per run of pixels' edge, turned about the reference
// point by the font's escapement.
#include <win32/GdiTypes.h>

#include <string>
#include <vector>

#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

#define NTM_REGULAR 0x00000040L
#define NTM_BOLD 0x00000020L
#define NTM_ITALIC 0x00000001L

#define LF_FULLFACESIZE 64

struct FONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
};

struct NEWTEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};

struct NEWTEXTMETRICEXW {
  NEWTEXTMETRICW ntmTm;
  FONTSIGNATURE ntmFontSig;
};

struct ENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
};

// The enumerator's callback: an ENUMLOGFONTEXW and a NEWTEXTMETRICEXW
// behind the two pointers; 0 stops the enumeration.
typedef int (*FONTENUMPROCW)(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD fontType, LPARAM data);

// Glyph metrics.
#define GGO_METRICS 0
#define GGO_BITMAP 1
#define GGO_NATIVE 2
#define GGO_BEZIER 3

struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;
  short gmCellIncX;
  short gmCellIncY;
};
typedef GLYPHMETRICS* LPGLYPHMETRICS;

struct FIXED {
  WORD fract;
  short value;
};

struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};

// System parameters.
#define SPI_GETICONTITLELOGFONT 0x001F
#define SPI_GETNONCLIENTMETRICS 0x0029

// The em size of every face: the built-in font's design cell.
constexpr UINT kZarnFontEmSize = 12;

extern "C" {

// Calls proc once per installed face that the font's lfFaceName names
// (without regard to case), or once per installed face for an empty name;
// the charset must be DEFAULT_CHARSET or the face's. The font handed on
// has the face's name and the metric of a cell of the em size
// (ntmSizeEM). Answers the last value proc returned, 0 when it was never
// called.
DECLSPEC_EXPORT int EnumFontFamiliesExW(HDC dc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM data, DWORD flags);

// GGO_METRICS only: the black box of the glyph's pixels in the DC's font
// (origin: the box's top left relative to the reference point on the
// baseline, y up), the advance in gmCellIncX; the answer is the size a
// one-bit bitmap of the box would take. Only the identity matrix is taken;
// GDI_ERROR for another matrix, a missing metrics record or another format.
DECLSPEC_EXPORT DWORD GetGlyphOutlineW(HDC dc, UINT character, UINT format, LPGLYPHMETRICS metrics, DWORD size,
                                       LPVOID buffer, const MAT2* matrix);

// SPI_GETICONTITLELOGFONT fills the LOGFONTW of param (its size in
// uiParam): "Segoe UI", lfHeight -12. Other actions answer FALSE.
DECLSPEC_EXPORT BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID param, UINT winIni);

}  // extern "C"

#define EnumFontFamiliesEx EnumFontFamiliesExW
#define GetGlyphOutline GetGlyphOutlineW
#define SystemParametersInfo SystemParametersInfoW

// The faces the system has installed, in order: "Arial", "Courier New",
// "Segoe UI", "SimSun", "@SimSun" (its vertical form), "Tahoma",
// "Times New Roman".
std::vector<std::wstring> zarnInstalledFontFaces();
// For tests: another set of faces (an empty one too), and the standard set again.
void zarnSetInstalledFontFaces(const std::vector<std::wstring>& faces);
void zarnRestoreInstalledFontFaces();
