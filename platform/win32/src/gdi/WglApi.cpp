// OpenGL contexts on memory DCs, over Mesa's off-screen renderer, which
// draws into the DIB section's own bits.
#include <win32/LastError.h>
#include <win32/Wgl.h>

#include "DeviceContext.h"

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

using namespace zgdi;

// What an HGLRC points to. wglCreateContext allocates it and wglDeleteContext frees it; in
// between, its address is listed in contexts().
struct HGLRC__ {
  OSMesaContext mesa = nullptr;
};

namespace {

// Mesa brings LLVM with it: opened at the first use only.
struct MesaCalls {
  // True only when all five pointers below were found, so one test of it covers calls through each
  // of them.
  bool loaded = false;
  OSMesaContext (*createContext)(GLenum, GLint, GLint, GLint, OSMesaContext) = nullptr;
  void (*destroyContext)(OSMesaContext) = nullptr;
  GLboolean (*makeCurrent)(OSMesaContext, void*, GLenum, GLsizei, GLsizei) = nullptr;
  void (*pixelStore)(GLint, GLint) = nullptr;
  void (*finish)() = nullptr;
};

// The static's initializer runs once, even when several threads arrive together. A failed load is
// remembered too and is not tried again.
const MesaCalls& mesa() {
  static const MesaCalls calls = [] {
    MesaCalls c;
    // Pictures here are small: Mesa's renderer draws them on the calling
    // thread rather than starting a pool of threads in every process that
    // makes a context (a caller's own setting wins).
    setenv("LP_NUM_THREADS", "0", 0);
    // RTLD_LOCAL keeps Mesa's symbols from satisfying lookups by other libraries. The library is
    // not closed after a successful load, as the pointers are used until the process ends.
    void* library = dlopen(ZARN_OSMESA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) return c;
    c.createContext = reinterpret_cast<decltype(c.createContext)>(dlsym(library, "OSMesaCreateContextExt"));
    c.destroyContext = reinterpret_cast<decltype(c.destroyContext)>(dlsym(library, "OSMesaDestroyContext"));
    c.makeCurrent = reinterpret_cast<decltype(c.makeCurrent)>(dlsym(library, "OSMesaMakeCurrent"));
    c.pixelStore = reinterpret_cast<decltype(c.pixelStore)>(dlsym(library, "OSMesaPixelStore"));
    c.finish = reinterpret_cast<decltype(c.finish)>(dlsym(library, "glFinish"));
    c.loaded = c.createContext && c.destroyContext && c.makeCurrent && c.pixelStore && c.finish;
    return c;
  }();
  return calls;
}

// The one pixel format number on offer. In DeviceContext::pixelFormat, 0 stands for none set yet.
constexpr int kFormat = 1;
// Armed by zarnFailNextChoosePixelFormat; the exchange in ChoosePixelFormat clears it, so one
// request fails for each arming.
std::atomic<bool> failNextChoose{false};

std::mutex& contextsMutex() {
  static std::mutex m;
  return m;
}
// Contexts created and not yet deleted. Hold contextsMutex while using the set. Looking a handle
// up here tells whether it is live without reading through a pointer that may already be freed.
std::set<HGLRC>& contexts() {
  static std::set<HGLRC> live;
  return live;
}
bool isLive(HGLRC context) {
  std::lock_guard<std::mutex> lock(contextsMutex());
  return contexts().count(context) != 0;
}

// Each thread has its own current context and DC, as WGL defines it. wglMakeCurrent changes the
// two together.
thread_local HGLRC currentContext = nullptr;
thread_local HDC currentDc = nullptr;

// The 32-bit DIB section a memory DC holds, or null. Call under the GDI lock.
BitmapObject* drawableBitmap(HDC dc) {
  DeviceContext* context = findDc(dc);
  if (!context || !context->isMemory()) return nullptr;
  BitmapObject* bitmap = context->state.bitmap;
  // Mesa is told to write BGRA with one byte a channel, which is four bytes a pixel, so other
  // depths cannot serve as its buffer.
  if (!bitmap || !bitmap->dib || bitmap->raster.bitsPerPixel() != 32) return nullptr;
  return bitmap;
}

void describe(PIXELFORMATDESCRIPTOR& out) {
  out = PIXELFORMATDESCRIPTOR{};
  out.nSize = sizeof out;
  out.nVersion = 1;
  out.dwFlags = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT;
  out.iPixelType = PFD_TYPE_RGBA;
  out.cColorBits = 32;
  out.cRedBits = out.cGreenBits = out.cBlueBits = out.cAlphaBits = 8;
  // Blue is the lowest byte of a pixel: opaque red is 0xFFFF0000, in little-endian memory 00 00 FF
  // FF. That is the byte order OSMESA_BGRA asks for in wglCreateContext.
  out.cRedShift = 16;
  out.cGreenShift = 8;
  out.cBlueShift = 0;
  out.cAlphaShift = 24;
  out.cDepthBits = 24;
  out.cStencilBits = 8;
  out.iLayerType = PFD_MAIN_PLANE;
}

// Whether the one format meets what is asked.
bool meets(const PIXELFORMATDESCRIPTOR& wanted) {
  const DWORD unmet = PFD_DOUBLEBUFFER | PFD_STEREO;
  // The bit counts are minimums the caller wants, so anything up to what describe() reports
  // passes: 16 depth bits are met by 24, while 32 are refused.
  return (wanted.dwFlags & PFD_SUPPORT_OPENGL) && !(wanted.dwFlags & unmet) && wanted.iPixelType == PFD_TYPE_RGBA &&
         wanted.cColorBits <= 32 && wanted.cDepthBits <= 24 && wanted.cStencilBits <= 8 && wanted.cAccumBits == 0 &&
         wanted.cAuxBuffers == 0;
}

}  // namespace

extern "C" {

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted) {
  if (failNextChoose.exchange(false)) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  auto lock = lockGdi();
  if (!findDc(dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Mesa is asked last, so a request that fails the other tests does not load the library.
  if (!wanted || !drawableBitmap(dc) || !meets(*wanted) || !mesa().loaded) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  return kFormat;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  auto lock = lockGdi();
  DeviceContext* context = findDc(dc);
  if (!context) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A DC's format is set once; setting the same one again is allowed.
  if (format != kFormat || !drawableBitmap(dc) || (context->pixelFormat != 0 && context->pixelFormat != format)) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  context->pixelFormat = format;
  return TRUE;
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor) {
  auto lock = lockGdi();
  if (!findDc(dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!drawableBitmap(dc)) return 0;
  // Without a descriptor the call only asks for the highest format number, so format and bytes are
  // not checked.
  if (descriptor) {
    if (format != kFormat || bytes < sizeof(PIXELFORMATDESCRIPTOR)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    describe(*descriptor);
  }
  return kFormat;
}

HGLRC wglCreateContext(HDC dc) {
  {
    auto lock = lockGdi();
    DeviceContext* context = findDc(dc);
    if (!context || context->pixelFormat != kFormat || !drawableBitmap(dc)) {
      SetLastError(context ? ERROR_INVALID_PIXEL_FORMAT : ERROR_INVALID_HANDLE);
      return nullptr;
    }
  }
  if (!mesa().loaded) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return nullptr;
  }
  // Depth 24, stencil 8 and no accumulation buffer, the figures describe() and meets() promise;
  // keep the three in step. The null means no objects are shared with another context.
  OSMesaContext made = mesa().createContext(OSMESA_BGRA, 24, 8, 0, nullptr);
  if (!made) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* context = new HGLRC__{made};
  std::lock_guard<std::mutex> lock(contextsMutex());
  contexts().insert(context);
  return context;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
  if (!context) {
    // Skipped when the thread has nothing current, so releasing nothing does not load Mesa.
    if (currentContext) mesa().makeCurrent(nullptr, nullptr, 0, 0, 0);
    currentContext = nullptr;
    currentDc = nullptr;
    return TRUE;
  }
  // Must come before context->mesa is read below, because a deleted handle points to freed memory.
  if (!isLive(context)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto lock = lockGdi();
  DeviceContext* target = findDc(dc);
  BitmapObject* bitmap = drawableBitmap(dc);
  if (!target || !bitmap || target->pixelFormat != kFormat) {
    SetLastError(target ? ERROR_INVALID_PIXEL_FORMAT : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Raster& raster = bitmap->raster;
  // Mesa gets the address of the DIB's own pixels, so GL drawing lands in the bitmap without a
  // copy. The GDI lock is held from the lookup until the buffer is bound.
  if (!mesa().makeCurrent(context->mesa, raster.bytes(), GL_UNSIGNED_BYTE, raster.width(), raster.height())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Mesa's row 0 is the bottom one when Y_UP is set: the DIB's own order.
  mesa().pixelStore(OSMESA_Y_UP, raster.bottomUp() ? 1 : 0);
  // Recorded only after Mesa accepted the buffer; the failure returns above leave the previous
  // pair as it was.
  currentContext = context;
  currentDc = dc;
  return TRUE;
}

BOOL wglDeleteContext(HGLRC context) {
  {
    std::lock_guard<std::mutex> lock(contextsMutex());
    // The erase decides who deletes: a second call with the same handle finds nothing and returns
    // before touching the freed object.
    if (!contexts().erase(context)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  // Released from this thread before it is destroyed, so that neither Mesa nor currentContext is
  // left pointing at it.
  if (context == currentContext) wglMakeCurrent(nullptr, nullptr);
  mesa().destroyContext(context->mesa);
  delete context;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return currentContext; }

HDC wglGetCurrentDC() { return currentDc; }

BOOL SwapBuffers(HDC dc) {
  {
    auto lock = lockGdi();
    DeviceContext* target = findDc(dc);
    if (!target || target->pixelFormat != kFormat) {
      SetLastError(target ? ERROR_INVALID_PIXEL_FORMAT : ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  // There is no back buffer to swap. Finishing makes GL complete its pending drawing, so the
  // bitmap's bits are up to date; a DC that is not current on this thread has nothing to finish
  // here.
  if (currentContext && currentDc == dc) mesa().finish();
  return TRUE;
}

}  // extern "C"

void zarnFailNextChoosePixelFormat() { failNextChoose = true; }

int zarnLiveGlContexts() {
  std::lock_guard<std::mutex> lock(contextsMutex());
  return static_cast<int>(contexts().size());
}
