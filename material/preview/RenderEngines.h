#pragma once
// The OpenGL renderer of one preview picture: draws a render scene with the
// classic fixed-function pipeline into the context current at the time.
// GL's headers stay in the sources; texture names are GL's unsigned ints.
#include "preview/MaterialRecord.h"
#include "preview/RenderScene.h"

#include <array>
#include <map>
#include <string>

#pragma GCC visibility push(hidden)

// Column-major 4 x 4 matrices, as OpenGL keeps them.
using SceneMatrix = std::array<float, 16>;

// The last colours sent: a colour equal to the cached one is not sent again.
struct MaterialColorCache {
  uint32_t ambient = 0xFFFFFF, diffuse = 0xFFFFFF, specular = 0xFFFFFF;
};

class CKvRenderEngines {
 public:
  explicit CKvRenderEngines(CZarnRenderData* scene) : scene(scene) {}
  virtual ~CKvRenderEngines();
  CKvRenderEngines(const CKvRenderEngines&) = delete;
  CKvRenderEngines& operator=(const CKvRenderEngines&) = delete;

  void ComputeSceneBounds();
  // Covers the picture and keeps the view's aspect, overhanging at the top
  // or the right.
  void SetViewport(int width, int height);
  void RenderFrame();
  void SetupCamera();
  void DrawEntities();
  // The texture of a map file, made once per name (case aside) for this
  // renderer; 0 when the file gives none.
  unsigned int GetTexture(const CStringW& name);

  uint32_t backgroundColor = 0xFFFFFFFF;  // none: black
  SceneVec3 sceneCentre;
  float sceneRadius = 1.0f;
  SceneMatrix viewMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  SceneMatrix projectionMatrix{};
  float zoom = 1.0f, panX = 0, panY = 0;
  CZarnRenderData* scene;  // not owned

 private:
  std::map<std::wstring, unsigned int> textures;  // by the upper-cased name
};

void SetupDefaultLighting();
// Light number L is GL_LIGHT0 + L.
void ApplySceneLight(int lightNumber, const Light& light);
void ApplyMaterialColors(uint32_t faceColor, MaterialColorCache& cache, const MaterialRecord* record, float alpha);

// Face normals of every triangle and polygon; vertex normals averaged over
// the triangles at a vertex whose faces lie within the limit angle of the
// vertex's first triangle. Only for a part whose vertex indices are valid.
void ComputeFaceNormals(MeshPart& part);
void ComputeVertexNormals(MeshPart& part, double limitDegrees);

SceneMatrix lookAtMatrix(const SceneVec3& eye, const SceneVec3& centre, const SceneVec3& up);
SceneMatrix orthoMatrix(float width, float height, float nearPlane, float farPlane);

// Textures of map image files: a .dds file is refused unopened; 0 when no
// texture could be made.
unsigned int LoadTextureFile(const wchar_t* path);
// Made in the current context from an image file; the alpha-mask path is
// not used.
bool BuildTextureFromImage(const wchar_t* path, const wchar_t* alphaMaskPath, unsigned int& texture);
// The host program's folder, with no separator at the end.
CStringW hostFolder();
// The textures made so far in this process, for tests.
int PreviewTextureLoads();

#pragma GCC visibility pop
