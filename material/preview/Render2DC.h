#pragma once
// The material preview: one material drawn on a box, a column or a sphere
// as a small picture, with OpenGL on a memory DC that holds the picture.
// A preview object makes its OpenGL context at its first picture and keeps
// it for the next ones (a context's first drawing is what costs), each
// picture starting from the context's initial state.
#include "preview/MaterialRecord.h"
#include "preview/RenderScene.h"

#include <mfc/Image.h>

#include <win32/Types.h>

struct HGLRC__;
typedef HGLRC__* HGLRC;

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
  // set. The record goes to the scene, or is freed (it may be null: the
  // scene's own "Global" is drawn). 1 when a picture was drawn, 0 when the
  // picture's DC took no OpenGL pixel format (the picture is then undrawn)
  // or no picture of that size could be made.
  virtual int RenderMaterial(int shape, int width, int height, int, int, int inUse, MaterialRecord* record);
  // The last picture, which the caller then owns; null when there is none.
  HBITMAP Detach() { return image.Detach(); }

  CImage image;
  HBITMAP cornerMark = nullptr;

 private:
  HGLRC context = nullptr;
};

// The scene's "Global" record is replaced by the given one, which takes its
// id; a scene without records takes it as its only one. 1 when the scene
// took the record (and owns it now), 0 when it did not (null arguments, or
// records none of which is "Global").
int SetGlobalMaterialRecord(CZarnRenderData* scene, MaterialRecord* record);

#pragma GCC visibility pop
