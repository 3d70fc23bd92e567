#pragma once
// Enhanced metafiles, the world transform and StretchDIBits.
//
// Behaviour that differs from, or pins down, what Windows leaves open:
// - A metafile is kept as the picture its DC was painted with, at the
//   reference DC's resolution over the frame given to CreateEnhMetaFileW
//   (a frame is required; metafiles live in memory only, a file name is
//   refused). Everything GDI does on a metafile DC lands in that picture.
// - PlayEnhMetaFile maps the picture onto the rectangle (logical units),
//   then through the DC's world transform (GM_ADVANCED only), sampling the
//   nearest pixel. White is paper: the picture's white pixels leave the
//   destination as it was, everything else is drawn, through the clip.
// - The world transform applies to metafile playback only; other drawing
//   calls ignore it. SaveDC keeps it with the rest of the state.
// - StretchDIBits takes 1, 4, 8, 24 and 32-bit BI_RGB sources and SRCCOPY;
//   HALFTONE averages the source pixels a destination pixel covers, the
//   other modes take the nearest one.
#include <win32/GdiTypes.h>

struct HENHMETAFILE__;
typedef HENHMETAFILE__* HENHMETAFILE;

struct XFORM {
  float eM11;
  float eM12;
  float eM21;
  float eM22;
  float eDx;
  float eDy;
};

#define GM_COMPATIBLE 1
#define GM_ADVANCED 2

extern "C" {

// frame: 0.01 mm, relative to the reference DC (null: the screen's 96 dpi or zarnSetLogPixels).
DECLSPEC_EXPORT HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description);
// Ends the recording and deletes the DC; null for a DC that is not a metafile's.
DECLSPEC_EXPORT HENHMETAFILE CloseEnhMetaFile(HDC dc);
// fileName must be null: a copy in memory.
DECLSPEC_EXPORT HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR fileName);
DECLSPEC_EXPORT BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
DECLSPEC_EXPORT BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);

DECLSPEC_EXPORT int SetGraphicsMode(HDC dc, int mode);  // the previous mode, 0 on failure
DECLSPEC_EXPORT int GetGraphicsMode(HDC dc);
// FALSE outside GM_ADVANCED or for a transform that cannot be inverted.
DECLSPEC_EXPORT BOOL SetWorldTransform(HDC dc, const XFORM* transform);
DECLSPEC_EXPORT BOOL GetWorldTransform(HDC dc, XFORM* transform);

// The rows copied (the source height), 0 on failure.
DECLSPEC_EXPORT int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                                  UINT usage, DWORD rop);

// Metafiles alive: a test compares it before and after to find leaks.
DECLSPEC_EXPORT int zarnMetafileCount();
}  // extern "C"

#define CreateEnhMetaFile CreateEnhMetaFileW
#define CopyEnhMetaFile CopyEnhMetaFileW
