// The preview's GL and GLU calls, bound to Mesa when the first picture is
// drawn instead of linked: Mesa brings LLVM, whose loading cost every start of
// the host a sixth of its time although most sessions draw no swatch.
//
// The functions keep GL's names and are hidden, so the module's calls come
// here and nothing outside sees them. Mesa is opened globally before GLU, so
// that GLU's own GL calls reach Mesa too rather than the vendor-neutral
// library. Without Mesa every call does nothing (no context could be made
// either, so nothing would be drawn).
#include <dlfcn.h>

#include <cstdlib>

namespace {

using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLfloat = float;
using GLclampf = float;
using GLdouble = double;

// name, return type, parameters, arguments
#define ZARN_PREVIEW_GL_CALLS(X)                                                                          \
  X(glBegin, void, (GLenum mode), (mode))                                                                 \
  X(glBindTexture, void, (GLenum target, GLuint texture), (target, texture))                              \
  X(glClear, void, (GLbitfield mask), (mask))                                                             \
  X(glClearColor, void, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))                   \
  X(glColor3f, void, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                                        \
  X(glDeleteTextures, void, (GLsizei n, const GLuint* textures), (n, textures))                           \
  X(glDisable, void, (GLenum cap), (cap))                                                                 \
  X(glEnable, void, (GLenum cap), (cap))                                                                  \
  X(glEnd, void, (), ())                                                                                  \
  X(glFinish, void, (), ())                                                                               \
  X(glFlush, void, (), ())                                                                                \
  X(glFogf, void, (GLenum name, GLfloat value), (name, value))                                            \
  X(glFogfv, void, (GLenum name, const GLfloat* values), (name, values))                                  \
  X(glFogi, void, (GLenum name, GLint value), (name, value))                                              \
  X(glGenTextures, void, (GLsizei n, GLuint* textures), (n, textures))                                    \
  X(glGetIntegerv, void, (GLenum name, GLint* values), (name, values))                                    \
  X(glLightModelfv, void, (GLenum name, const GLfloat* values), (name, values))                           \
  X(glLightModeli, void, (GLenum name, GLint value), (name, value))                                       \
  X(glLightf, void, (GLenum light, GLenum name, GLfloat value), (light, name, value))                     \
  X(glLightfv, void, (GLenum light, GLenum name, const GLfloat* values), (light, name, values))           \
  X(glLoadIdentity, void, (), ())                                                                         \
  X(glLoadMatrixf, void, (const GLfloat* matrix), (matrix))                                               \
  X(glMaterialf, void, (GLenum face, GLenum name, GLfloat value), (face, name, value))                    \
  X(glMaterialfv, void, (GLenum face, GLenum name, const GLfloat* values), (face, name, values))          \
  X(glMatrixMode, void, (GLenum mode), (mode))                                                            \
  X(glNormal3f, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                       \
  X(glPopAttrib, void, (), ())                                                                            \
  X(glPushAttrib, void, (GLbitfield mask), (mask))                                                        \
  X(glShadeModel, void, (GLenum mode), (mode))                                                            \
  X(glTexCoord2d, void, (GLdouble s, GLdouble t), (s, t))                                                 \
  X(glTexEnvi, void, (GLenum target, GLenum name, GLint value), (target, name, value))                    \
  X(glTexGeni, void, (GLenum coord, GLenum name, GLint value), (coord, name, value))                      \
  X(glTexParameteri, void, (GLenum target, GLenum name, GLint value), (target, name, value))              \
  X(glVertex3f, void, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                                       \
  X(glViewport, void, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

struct PreviewGl {
#define ZARN_POINTER(name, result, parameters, arguments) result(*name) parameters = nullptr;
  ZARN_PREVIEW_GL_CALLS(ZARN_POINTER)
#undef ZARN_POINTER
  GLint(*gluBuild2DMipmaps)(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) = nullptr;
};

template <class Function>
void bind(void* library, const char* name, Function& function) {
  function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

const PreviewGl& previewGl() {
  static const PreviewGl calls = [] {
    PreviewGl c;
    // As the host's context maker does: Mesa draws on the calling thread.
    setenv("LP_NUM_THREADS", "0", 0);
    void* mesa = dlopen(ZARN_OSMESA_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
#define ZARN_BIND(name, result, parameters, arguments) bind(mesa, #name, c.name);
    ZARN_PREVIEW_GL_CALLS(ZARN_BIND)
#undef ZARN_BIND
    bind(mesa ? dlopen(ZARN_GLU_LIBRARY, RTLD_NOW | RTLD_LOCAL) : nullptr, "gluBuild2DMipmaps", c.gluBuild2DMipmaps);
    return c;
  }();
  return calls;
}

}  // namespace

#define ZARN_FORWARD(name, result, parameters, arguments)       \
  extern "C" __attribute__((visibility("hidden"))) result name parameters { \
    if (previewGl().name) return previewGl().name arguments;    \
    return result();                                            \
  }
ZARN_PREVIEW_GL_CALLS(ZARN_FORWARD)
#undef ZARN_FORWARD

extern "C" __attribute__((visibility("hidden"))) GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat,
                                                                        GLsizei width, GLsizei height, GLenum format,
                                                                        GLenum type, const void* data) {
  // GLU_INVALID_OPERATION when GLU could not be opened.
  if (!previewGl().gluBuild2DMipmaps) return 100904;
  return previewGl().gluBuild2DMipmaps(target, internalFormat, width, height, format, type, data);
}
