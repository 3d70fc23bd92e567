#pragma once
// OpenGL on a memory DC: the pixel-format calls of gdi32 and the wgl context
// calls, for a memory DC that holds a 32-bit DIB section. A context renders
// straight into the DIB's bits (blue, green, red, alpha bytes; rows in the
// DIB's own order, bottom-up for a positive height) with a 24-bit depth and
// an 8-bit stencil buffer. Mesa's off-screen renderer does the drawing; it is
// loaded at the first call that needs it, so programs that draw nothing with
// OpenGL never load it. GL's own headers stay out of this one.
//
// - The one pixel format, 1, exists only on a DC that holds such a bitmap:
//   elsewhere ChoosePixelFormat and DescribePixelFormat answer 0 and
//   SetPixelFormat fails, as does every request the format cannot meet
//   (colour-index pixels, double buffering, stereo, no OpenGL).
// - A context is current per thread; wglMakeCurrent binds it to the bitmap
//   the DC holds at that moment. Deleting the calling thread's current
//   context makes it not current first.
// - SwapBuffers finishes the drawing into the bits (nothing is double
//   buffered).
#include <win32/GdiTypes.h>

struct HGLRC__;
typedef HGLRC__* HGLRC;

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;

#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0

#define ERROR_INVALID_PIXEL_FORMAT 2000L

extern "C" {

DECLSPEC_EXPORT int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
DECLSPEC_EXPORT BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* wanted);
// The number of formats of the DC (1, or 0 without a 32-bit DIB); the
// descriptor is filled when format is one of them and bytes hold it.
DECLSPEC_EXPORT int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor);
DECLSPEC_EXPORT BOOL SwapBuffers(HDC dc);

DECLSPEC_EXPORT HGLRC wglCreateContext(HDC dc);
DECLSPEC_EXPORT BOOL wglDeleteContext(HGLRC context);
DECLSPEC_EXPORT BOOL wglMakeCurrent(HDC dc, HGLRC context);
DECLSPEC_EXPORT HGLRC wglGetCurrentContext();
DECLSPEC_EXPORT HDC wglGetCurrentDC();

}  // extern "C"

// Makes the next ChoosePixelFormat answer 0, for callers' failure paths.
DECLSPEC_EXPORT void zarnFailNextChoosePixelFormat();
// Contexts made and not yet deleted.
DECLSPEC_EXPORT int zarnLiveGlContexts();
