#pragma once
// The material preview: one material drawn on a box, a column or a sphere
// as a small picture. There is no graphics library on the machines this
// runs on, so the scene is drawn by a small software renderer that follows
// the fixed-function lighting of the classic pipeline (per-vertex lighting,
// smooth shading, a depth buffer, an orthographic view).
#include "preview/MaterialRecord.h"
#include "preview/RenderScene.h"

#include <win32/Types.h>

#include <array>
#include <vector>

#pragma GCC visibility push(hidden)

class CKvRender2DC {
 public:
  CKvRender2DC();
  virtual ~CKvRender2DC();
  CKvRender2DC(const CKvRender2DC&) = delete;
  CKvRender2DC& operator=(const CKvRender2DC&) = delete;

  // Draws the record on the shape's scene (1 box, 2 column, anything else
  // the sphere) into a new width x height picture of 32 bits, bottom-up
  // rows, with the in-use mark in its bottom-right 16 x 16 when inUse is
  // set. The record goes to the renderer, which frees it (it may be null:
  // the scene's own "Global" is drawn). 1 when a picture was drawn, 0 when
  // none could be made (a size that is not positive).
  virtual int RenderMaterial(int shape, int width, int height, int, int, int inUse, MaterialRecord* record);
  // The last picture, which the caller then owns; null when there is none.
  HBITMAP Detach();

  HBITMAP image = nullptr;
  void* imageBits = nullptr;
  HBITMAP cornerMark = nullptr;
};

// The scene's "Global" record is replaced by the given one, which takes its
// id; a scene without records takes it as its only one. 1 when the scene
// took the record (and owns it now), 0 when it did not (null arguments, or
// records none of which is "Global").
int SetGlobalMaterialRecord(CZarnRenderData* scene, MaterialRecord* record);

// Draws the scene into a width x height picture of 32-bit bottom-up rows
// (bits holds width x height x 4 bytes).
void DrawScene(CZarnRenderData& scene, int width, int height, void* bits);

// The image files the previews have made textures of so far (a map file is
// loaded once per picture however many parts or names in other cases use it).
int PreviewTextureLoads();

// The folder of the running program, with no slash at the end.
CStringW HostExecutableFolder();

// Face normals of every triangle and polygon; vertex normals averaged over
// the triangles at a vertex whose faces lie within the limit angle of the
// vertex's first triangle. Only for a part whose vertex indices are valid.
void ComputeFaceNormals(MeshPart& part);
void ComputeVertexNormals(MeshPart& part, double limitDegrees);

// Column-major 4 x 4 matrices, as the classic pipeline keeps them.
using SceneMatrix = std::array<float, 16>;
SceneMatrix lookAtMatrix(const SceneVec3& eye, const SceneVec3& centre, const SceneVec3& up);
SceneMatrix orthoMatrix(float width, float height, float nearPlane, float farPlane);

#pragma GCC visibility pop
