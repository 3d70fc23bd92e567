// OpenGL on memory DCs: the pixel format a DC offers, contexts drawing into
// the DIB's bits in its own row order and byte order, per-thread current
// contexts, and the failure paths.
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Wgl.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

// A memory DC holding a DIB section of the depth and row order given.
class GlSurface {
 public:
  GlSurface(int width, int height, int bitsPerPixel = 32, bool bottomUp = true) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // A negative height asks for a DIB whose first row in memory is the top of the picture.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, bottomUp ? height : -height, 1,
                                      static_cast<WORD>(bitsPerPixel), BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    // Keeps the DC's initial bitmap for the destructor to put back.
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~GlSurface() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The object owns its DC and bitmap; a copy would free both a second time.
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  HDC dc() const { return dc_; }
  // The bytes (blue, green, red, alpha) of the bits' row and column.
  const unsigned char* at(int row, int x) const {
    // Assumes four bytes per pixel, so it suits 32-bit surfaces. Rows count in memory order: on a
    // bottom-up surface row 0 is the bottom of the picture.
    return static_cast<const unsigned char*>(bits_) + (static_cast<size_t>(row) * width_ + x) * 4;
  }
  int height() const { return height_; }
  int width() const { return width_; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  // The memory belongs to the DIB section and goes away with bitmap_.
  void* bits_ = nullptr;
};

// A request the offered format can meet. Tests take it as it is or change one field to provoke a
// refusal.
PIXELFORMATDESCRIPTOR previewRequest() {
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cDepthBits = 24;
  wanted.cStencilBits = 8;
  wanted.iLayerType = PFD_MAIN_PLANE;
  return wanted;
}

// A DC with its format set and a context made on it.
HGLRC contextOn(const GlSurface& surface) {
  const PIXELFORMATDESCRIPTOR wanted = previewRequest();
  const int format = ChoosePixelFormat(surface.dc(), &wanted);
  // A context can be created just after the DC has a pixel format, so the order matters. A failure
  // at any step gives null, which callers check; the caller deletes the context.
  if (format == 0 || !SetPixelFormat(surface.dc(), format, &wanted)) return nullptr;
  return wglCreateContext(surface.dc());
}

TEST(WglTest, OnlyAMemoryDcWithA32BitDibOffersTheFormat) {
  const PIXELFORMATDESCRIPTOR wanted = previewRequest();
  const struct {
    const char* what;
    int bitsPerPixel;
    bool bottomUp;
    // Serves as both the number of formats and the expected index, since the single format has
    // index 1 and 0 means none.
    int formats;
  } kCases[] = {{"32-bit bottom-up", 32, true, 1}, {"32-bit top-down", 32, false, 1}, {"24-bit", 24, true, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GlSurface surface(8, 8, c.bitsPerPixel, c.bottomUp);
    EXPECT_EQ(ChoosePixelFormat(surface.dc(), &wanted), c.formats);
    // Without a descriptor to fill, the call still returns the highest format index.
    EXPECT_EQ(DescribePixelFormat(surface.dc(), 1, 0, nullptr), c.formats);
    EXPECT_EQ(SetPixelFormat(surface.dc(), 1, &wanted), c.formats == 1);
  }
  HDC bare = CreateCompatibleDC(nullptr);  // its 1x1 monochrome bitmap
  EXPECT_EQ(ChoosePixelFormat(bare, &wanted), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT));
  EXPECT_FALSE(SetPixelFormat(bare, 1, &wanted));
  EXPECT_EQ(wglCreateContext(bare), nullptr);
  DeleteDC(bare);
}

TEST(WglTest, RequestsTheFormatCannotMeetAreRefused) {
  GlSurface surface(8, 8);
  const struct {
    const char* what;
    // Each change touches one field of an otherwise acceptable request, so a refusal can be put
    // down to that field.
    void (*change)(PIXELFORMATDESCRIPTOR&);
  } kCases[] = {
      {"colour index", [](PIXELFORMATDESCRIPTOR& p) { p.iPixelType = PFD_TYPE_COLORINDEX; }},
      {"double buffered", [](PIXELFORMATDESCRIPTOR& p) { p.dwFlags |= PFD_DOUBLEBUFFER; }},
      {"without OpenGL", [](PIXELFORMATDESCRIPTOR& p) { p.dwFlags &= ~static_cast<DWORD>(PFD_SUPPORT_OPENGL); }},
      {"32-bit depth", [](PIXELFORMATDESCRIPTOR& p) { p.cDepthBits = 32; }},
  };
  for (const auto& c : kCases) {
    // A fresh copy for each case, so that changes do not add up.
    PIXELFORMATDESCRIPTOR wanted = previewRequest();
    c.change(wanted);
    EXPECT_EQ(ChoosePixelFormat(surface.dc(), &wanted), 0) << c.what;
  }
  EXPECT_EQ(ChoosePixelFormat(surface.dc(), nullptr), 0);
}

TEST(WglTest, TheFormatIsDescribedAndSetOnce) {
  GlSurface surface(8, 8);
  PIXELFORMATDESCRIPTOR described{};
  ASSERT_EQ(DescribePixelFormat(surface.dc(), 1, sizeof described, &described), 1);
  EXPECT_EQ(described.nSize, sizeof described);
  EXPECT_TRUE(described.dwFlags & PFD_SUPPORT_OPENGL);
  EXPECT_TRUE(described.dwFlags & PFD_DRAW_TO_BITMAP);
  EXPECT_FALSE(described.dwFlags & PFD_DOUBLEBUFFER);
  EXPECT_EQ(described.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(described.cColorBits, 32);
  // Red at bit 16 and blue at bit 0 of a little-endian pixel match the byte order blue, green, red
  // that GlSurface::at describes.
  EXPECT_EQ(described.cRedShift, 16);
  EXPECT_EQ(described.cBlueShift, 0);
  EXPECT_EQ(described.cDepthBits, 24);
  EXPECT_EQ(described.cStencilBits, 8);
  EXPECT_EQ(DescribePixelFormat(surface.dc(), 2, sizeof described, &described), 0) << "no format 2";
  EXPECT_EQ(DescribePixelFormat(surface.dc(), 1, sizeof described - 1, &described), 0) << "short buffer";

  const PIXELFORMATDESCRIPTOR wanted = previewRequest();
  // Has to run before the SetPixelFormat calls below, as it checks a DC that has a suitable bitmap
  // but no format.
  EXPECT_EQ(wglCreateContext(surface.dc()), nullptr) << "no format set yet";
  EXPECT_FALSE(SetPixelFormat(surface.dc(), 2, &wanted));
  EXPECT_TRUE(SetPixelFormat(surface.dc(), 1, &wanted));
  EXPECT_TRUE(SetPixelFormat(surface.dc(), 1, &wanted)) << "the same format again";
}

// A clear colour and a triangle over the lower-left half land in the bits
// as blue, green, red, alpha, in the DIB's own row order; GDI reads the
// same picture.
TEST(WglTest, DrawingLandsInTheDibBitsInItsRowOrder) {
  for (bool bottomUp : {true, false}) {
    SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
    GlSurface surface(32, 16, 32, bottomUp);
    HGLRC context = contextOn(surface);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(surface.dc(), context));
    glViewport(0, 0, 32, 16);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    // The matrices are still the identity, so these are clip coordinates from -1 to 1 with y
    // pointing up. The long side runs from the lower right to the upper left corner, leaving the
    // upper right in the clear colour.
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(-1, 1);
    glEnd();
    // Drawing may be queued, so it is pushed out before the bits are read straight from memory.
    glFlush();
    EXPECT_TRUE(SwapBuffers(surface.dc()));
    // The bottom of the 16-row picture is memory row 0 when the DIB is bottom-up and row 15 when
    // it is top-down.
    const int bottomRow = bottomUp ? 0 : 15, topRow = bottomUp ? 15 : 0;
    const unsigned char* lowerLeft = surface.at(bottomRow, 0);
    const unsigned char* upperRight = surface.at(topRow, 31);
    EXPECT_EQ(lowerLeft[0], 255);
    EXPECT_EQ(lowerLeft[2], 0);
    EXPECT_EQ(upperRight[0], 0);
    EXPECT_EQ(upperRight[2], 255);
    EXPECT_EQ(upperRight[3], 255) << "alpha";
    // GDI counts y from the top whatever the row order, so y = 15 is the bottom row in both
    // passes.
    EXPECT_EQ(GetPixel(surface.dc(), 0, 15), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(surface.dc(), 31, 0), RGB(255, 0, 0));
    // Releases the context from this thread before it is deleted.
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_TRUE(wglDeleteContext(context));
  }
}

// Each context draws into the bitmap of the DC it was made current with;
// the current context and DC are the calling thread's.
TEST(WglTest, ContextsSwitchPerDcAndPerThread) {
  // Later counts are compared with this one, so contexts already alive do not disturb the test.
  const int before = zarnLiveGlContexts();
  GlSurface first(4, 4), second(4, 4);
  HGLRC a = contextOn(first), b = contextOn(second);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(zarnLiveGlContexts(), before + 2);
  const struct {
    const GlSurface& surface;
    HGLRC context;
    GLfloat red, green;
  } kDraws[] = {{first, a, 1, 0}, {second, b, 0, 1}};
  for (const auto& d : kDraws) {
    ASSERT_TRUE(wglMakeCurrent(d.surface.dc(), d.context));
    EXPECT_EQ(wglGetCurrentContext(), d.context);
    EXPECT_EQ(wglGetCurrentDC(), d.surface.dc());
    glClearColor(d.red, d.green, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Completes the drawing before the next pass makes another context current.
    glFinish();
  }
  // Both surfaces are read after both draws, so a second clear landing in the first bitmap would
  // show up here.
  EXPECT_EQ(first.at(0, 0)[2], 255);
  EXPECT_EQ(first.at(0, 0)[1], 0);
  EXPECT_EQ(second.at(0, 0)[1], 255);
  EXPECT_EQ(second.at(0, 0)[2], 0);

  // Starts out as a non-null handle, so the null found afterwards must have been written by the
  // thread. Joining at once makes the read that follows well ordered.
  HGLRC seenElsewhere = a;
  std::thread([&] { seenElsewhere = wglGetCurrentContext(); }).join();
  EXPECT_EQ(seenElsewhere, nullptr);

  // b is still current from the last pass of the loop. Deleting it also leaves the thread with no
  // current context or DC, and the dead handle is refused from then on.
  EXPECT_TRUE(wglDeleteContext(b)) << "the current one";
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  EXPECT_FALSE(wglDeleteContext(b)) << "already deleted";
  EXPECT_FALSE(wglMakeCurrent(first.dc(), b));
  EXPECT_TRUE(wglDeleteContext(a));
  EXPECT_EQ(zarnLiveGlContexts(), before);
}

TEST(WglTest, TheFailureHookRefusesTheNextChoiceOnly) {
  GlSurface surface(4, 4);
  const PIXELFORMATDESCRIPTOR wanted = previewRequest();
  zarnFailNextChoosePixelFormat();
  // The same request is refused once and accepted straight after, so the hook clears itself when
  // used.
  EXPECT_EQ(ChoosePixelFormat(surface.dc(), &wanted), 0);
  EXPECT_EQ(ChoosePixelFormat(surface.dc(), &wanted), 1);
}

// A context is not made current on a DC that lost its DIB or has no format.
TEST(WglTest, MakeCurrentNeedsTheFormatAndTheBitmap) {
  // unset has a suitable DIB but no pixel format, while the bare DC below has neither.
  GlSurface surface(4, 4), unset(4, 4);
  HGLRC context = contextOn(surface);
  ASSERT_NE(context, nullptr);
  EXPECT_FALSE(wglMakeCurrent(unset.dc(), context));
  EXPECT_FALSE(SwapBuffers(unset.dc()));
  HDC bare = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(wglMakeCurrent(bare, context));
  DeleteDC(bare);
  // The refused attempts must not leave the context half current.
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_TRUE(wglDeleteContext(context));
}

}  // namespace
