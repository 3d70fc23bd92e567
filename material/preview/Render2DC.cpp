/*
 * Draws one material as a small picture: a shape's scene is read from the host folder, its
 * "Global" record is swapped for the given one, and OpenGL renders the frame into the DC of a
 * CImage. The context is made once and used again, while the scene and the engines live for one
 * picture. GDI adds the corner mark after the context has been released.
 */
#include "preview/Render2DC.h"

#include "frame/MaterialResources.h"
#include "preview/RenderEngines.h"

#include <win32/Gdi.h>
#include <win32/Resources.h>
#include <win32/Wgl.h>

#include <mfc/WinUser.h>

#include <GL/gl.h>

#include <memory>

int SetGlobalMaterialRecord(CZarnRenderData* scene, MaterialRecord* record) {
  if (!scene || !record) return 0;
  if (scene->materials.empty()) {
    record->name = L"Global";
    scene->materials.emplace_back(record);
    return 1;
  }
  for (auto& slot : scene->materials) {
    // A slot that already holds this record is passed over, since resetting it to the same pointer
    // would free the record.
    if (slot.get() == record || slot->name.CompareNoCase(L"Global") != 0) continue;
    // Parts find their material by oldId, so the id is carried over before reset frees the old
    // record.
    record->oldId = slot->oldId;
    record->name = L"Global";
    slot.reset(record);
    return 1;
  }
  return 0;
}

CKvRender2DC::CKvRender2DC() {
  cornerMark = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(38004));
}

CKvRender2DC::~CKvRender2DC() {
  if (context) ::wglDeleteContext(context);
  image.Destroy();
  // The mark is loaded per preview object; freeing it here keeps the GDI
  // object count level.
  if (cornerMark) ::DeleteObject(cornerMark);
}

int CKvRender2DC::RenderMaterial(int shape, int width, int height, int, int, int inUse, MaterialRecord* record) {
  // Owns the record until the scene takes it, so the early returns free it too.
  std::unique_ptr<MaterialRecord> pending(record);
  if (!image.Create(width, height, 32)) return 0;
  HDC dc = image.GetDC();

  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 0;
  wanted.cDepthBits = 24;
  wanted.cStencilBits = 8;
  wanted.iLayerType = PFD_MAIN_PLANE;
  const int format = ::ChoosePixelFormat(dc, &wanted);
  if (format == 0 || !::SetPixelFormat(dc, format, &wanted)) {
    image.ReleaseDC();
    return 0;
  }
  if (!context) context = ::wglCreateContext(dc);
  ::wglMakeCurrent(dc, context);
  // Every picture starts from the state a new context has.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  // glPushAttrib saves no matrix contents, and DrawEntities loads a texture matrix that would
  // otherwise carry over to the next picture.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);

  {
    // The engines keep a pointer to the scene, so the scene is declared first and destroyed last.
    CZarnRenderData scene;
    CKvRenderEngines engines(&scene);
    const wchar_t* file = shape == 1 ? L"\\box.rd" : shape == 2 ? L"\\column.rd" : L"\\sphere.rd";
    // A missing or bad file leaves the scene (partly) empty; it is drawn all the same.
    scene.Open((hostFolder() + file).GetString());
    engines.ComputeSceneBounds();
    engines.SetViewport(width, height);
    if (SetGlobalMaterialRecord(&scene, pending.get())) pending.release();
    engines.RenderFrame();
    glFlush();
    ::SwapBuffers(dc);
    // The renderer frees its textures while its context is still current.
  }
  glPopAttrib();
  ::wglMakeCurrent(nullptr, nullptr);

  if (inUse && cornerMark) {
    HDC mark = ::CreateCompatibleDC(dc);
    HGDIOBJ previous = ::SelectObject(mark, cornerMark);
    ::BitBlt(dc, width - 16, height - 16, 16, 16, mark, 0, 0, SRCCOPY);
    ::SelectObject(mark, previous);
    ::DeleteDC(mark);
  }
  image.ReleaseDC();
  return 1;
}
