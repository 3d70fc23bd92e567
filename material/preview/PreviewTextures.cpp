// Textures of the preview's diffuse maps: image files read by pictor,
// mipmapped by GLU in the current context.
#include "preview/RenderEngines.h"

#include <plot/JwDib.h>
#include <plot/JwImage.h>

#include <win32/Module.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <atomic>

namespace {

// Counts textures built, not attempts: BuildTextureFromImage adds one just before it returns true.
std::atomic<int> textureLoads{0};

// The new texture stays bound, and the gluBuild2DMipmaps call that follows fills whatever texture
// is bound. GL_MODULATE multiplies the image by the lit colour, so the shading still shows.
GLuint createTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  return texture;
}

}  // namespace

// Worked out once and kept. The result has no trailing backslash, so callers add their own:
// C:\App\host.exe gives C:\App.
CStringW hostFolder() {
  static const CStringW folder = [] {
    wchar_t path[MAX_PATH] = {};
    const DWORD size = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CStringW full(path, static_cast<int>(std::min<DWORD>(size, MAX_PATH)));
    const int slash = full.ReverseFind(L'\\');
    return slash >= 0 ? full.Left(slash) : CStringW();
  }();
  return folder;
}

unsigned int LoadTextureFile(const wchar_t* path) {
  const CStringW name(path ? path : L"");
  const int dot = name.ReverseFind(L'.');
  // A dot starts an extension only after the last separator: in maps.dds\wood the dot is at 4 and
  // the separator at 8, so the file is tried. Without a dot or a separator both are -1 and the
  // test fails too.
  const int separator = std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
  if (dot > separator && name.Mid(dot).CompareNoCase(L".dds") == 0) return 0;
  unsigned int texture = 0;
  return BuildTextureFromImage(name.GetString(), nullptr, texture) ? texture : 0;
}

bool BuildTextureFromImage(const wchar_t* path, const wchar_t*, unsigned int& texture) {
  CJwImage image;
  image.Load(path, 0, false, 0, nullptr);
  if (!image.IsValid() || !image.GetDIB()) return false;
  const LONG width = static_cast<LONG>(image.GetWidth()), height = static_cast<LONG>(image.GetHeight());
  CJwDib dib(image.GetDIB());
  // Rows are padded to 4 bytes: GL's default unpack alignment.
  if (image.AlphaIsValid()) {
    texture = createTexture();
    BYTE* rgba = nullptr;
    long size = 0;
    // The texture exists already, so a failed conversion must delete it and set the caller's
    // number back to 0.
    if (!image.Encode2RGBA(rgba, size)) {
      glDeleteTextures(1, &texture);
      texture = 0;
      return false;
    }
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    CJwImage::FreeMemory(rgba);
  } else if (image.GetBpp() == 24) {
    texture = createTexture();
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, image.GetBits(0));
  } else if (image.GetBpp() == 32) {
    texture = createTexture();
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, image.GetBits(0));
  } else {
    // Palette images are copied into 24 bits first.
    texture = createTexture();
    CJwDib copy;
    copy.Create(width, height, 24);
    // Upper left, upper right and lower left corner of the target: same size and direction as the
    // source, so the blit only converts the pixels.
    const POINT corners[3] = {{0, 0}, {width, 0}, {0, height}};
    copy.PlgBlt24(corners, dib, 0, 0, width, height, nullptr, nullptr);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_BGR_EXT, GL_UNSIGNED_BYTE, copy.GetBits());
  }
  ++textureLoads;
  return true;
}

int PreviewTextureLoads() { return textureLoads; }
