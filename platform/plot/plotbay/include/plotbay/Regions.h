#pragma once
// Clip regions of the driver base library. A region is a chain of polygons
// whose area is their even-odd combination (so holes and separate parts are
// plain polygons of the chain). Polygon booleans are Clipper's.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

#include <vector>

struct HT_ClipRgn {
  int count = 0;
  POINT* points = nullptr;
  HT_ClipRgn* next = nullptr;
};

// Blocks the drivers receive from plotbay and give back.
extern "C" {
DECLSPEC_EXPORT void* HT_Malloc(size_t bytes);
DECLSPEC_EXPORT void HT_Free(void* block);
}

// A growing array of blocks owned by the array: Clear and the destructor
// give each to HT_Free.
class I_HT_PointerArray {
 public:
  virtual void Add(void* block) = 0;
  virtual int GetCount() const = 0;
  virtual void* GetData(int index) const = 0;
  virtual void Clear() = 0;

 protected:
  ~I_HT_PointerArray() = default;
};

class DECLSPEC_EXPORT HT_PointerArray : public I_HT_PointerArray {
 public:
  HT_PointerArray() = default;
  HT_PointerArray(const HT_PointerArray&) = delete;
  HT_PointerArray& operator=(const HT_PointerArray&) = delete;
  virtual ~HT_PointerArray();
  void Add(void* block) override;
  int GetCount() const override;
  void* GetData(int index) const override;
  void Clear() override;

 private:
  std::vector<void*> blocks_;
};

// One piece of a cut polyline, as HT_ClipLine adds it: the point count,
// then the points.
struct HT_LinePiece {
  int count;
  POINT points[1];
};

extern "C" {

// The rectangle's region: one polygon of four corners.
DECLSPEC_EXPORT HT_ClipRgn* HT_CreateRectRgnData(POINT topLeft, POINT bottomRight);
DECLSPEC_EXPORT HT_ClipRgn* HT_CloneRgnData(const HT_ClipRgn* region);
// The whole chain; null is allowed.
DECLSPEC_EXPORT void HT_DeleteRgn(HT_ClipRgn* region);
// The region becomes its area within the rectangle. Nonzero when that area
// is one rectangle, which is then written into rectangle; otherwise the
// rectangle is left as it was.
DECLSPEC_EXPORT int HT_StandardClipRgn(HT_ClipRgn* region, RECT* rectangle);
// The smallest rectangle holding every point; 0 for an empty region.
DECLSPEC_EXPORT int HT_GetRgnMinRect(const HT_ClipRgn* region, RECT* rectangle);
DECLSPEC_EXPORT void HT_GetPointsRect(const POINT* points, int count, RECT* rectangle);
// The parts of the polyline inside the region (its boundary counts as
// inside), in the polyline's order and direction, each added to pieces as
// an HT_LinePiece of two points or more; a lone point inside is a piece of
// one point. Answers the pieces added.
DECLSPEC_EXPORT int HT_ClipLine(const HT_ClipRgn* region, const POINT* points, int count, I_HT_PointerArray* pieces);

}  // extern "C"

// The path collector: the figures of a path as polygons.
class DECLSPEC_EXPORT HT_Region {
 public:
  // startsFigure nonzero begins a new polygon, 0 goes on with the last one;
  // kind says what the points are (3: line points, the only kind drivers give).
  void AddPoints(const POINT* points, int count, int startsFigure, int kind);
  // The path is complete: polygons without points are dropped.
  void EndData();
  BOOL IsHaveData() const;
  void Clear();
  int GetPolygonCount() const { return static_cast<int>(polygons_.size()); }
  const std::vector<POINT>& GetPolygon(int index) const { return polygons_[static_cast<size_t>(index)]; }

 private:
  std::vector<std::vector<POINT>> polygons_;
};

// A region object: polygons combined with Clipper.
class DECLSPEC_EXPORT CZarnRgn {
 public:
  CZarnRgn();
  ~CZarnRgn();
  CZarnRgn(const CZarnRgn&) = delete;
  CZarnRgn& operator=(const CZarnRgn&) = delete;

  void CreateRectRgn(int left, int top, int right, int bottom);
  // fillMode ALTERNATE or WINDING decides which parts of a crossing polygon are in.
  void CreatePolygonRgn(const POINT* points, int count, int fillMode);
  // This region becomes a op b: RGN_AND (1) or RGN_XOR (3). Answers
  // NULLREGION, SIMPLEREGION or COMPLEXREGION; ERROR for another mode.
  int CombineRgn(const CZarnRgn& a, const CZarnRgn& b, int mode);
  // NULLREGION (1) when empty, with an empty box; else SIMPLEREGION or COMPLEXREGION.
  int GetRgnBox(RECT* box) const;
  // The region as a chain, owned by this object and valid until it changes.
  const HT_ClipRgn* GetClipRgnRef();

 private:
  struct Shape;
  Shape* shape_;
  HT_ClipRgn* chain_ = nullptr;
};
