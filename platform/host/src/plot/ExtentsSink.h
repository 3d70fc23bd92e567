#pragma once
// A drawing sink that only measures: the box, in drawing coordinates, of
// everything the vectorizer hands it (lines, fills, shells, text runs as
// the cells of their characters, images as their outlines). Clips are not applied.
#include "ReservedSlotsSink.h"

#include <drawing/GeExtents2d.h>
#include <drawing/GeMatrix2d.h>

#include <vector>

namespace zarn::host::plot {

class ExtentsSink : public ReservedSlotsSink {
 public:
  // The drawing units one device dot stands for, which sets how finely
  // curves are cut into chords.
  explicit ExtentsSink(double unitsPerDot) : m_unitsPerDot(unitsPerDot) {}

  const OdGeExtents2d& extents() const { return m_extents; }

  double deviceDpi() override { return 300.0; }
  double dotsPerMm() override { return 300.0 / 25.4; }
  void printableSizeInches(double size[2]) override { size[0] = size[1] = 10.0; }
  void printableSizeMm(double size[2]) override { size[0] = size[1] = 254.0; }
  double unitsPerDot() override { return m_unitsPerDot; }
  int backgroundColor() override { return 0xFFFFFF; }
  OdGeMatrix3d deviceTransform() override { return OdGeMatrix3d(); }
  int trueTypeTextMode() override { return 1; }
  void appendOffset(const OdGeVector2d* offset) override;
  int pushClipBoundary(const OdGePoint2d*, const int*, int) override { return ++m_clips; }
  void popClipBoundary(int) override {}
  void appendTransform(const OdGeMatrix2d* m) override;
  void prependInverse(const OdGeMatrix2d* m) override;
  bool isCancelled() override { return false; }
  void pushModelTransform(int, const OdGeMatrix3d*) override {}
  void popModelTransform(int) override {}
  bool beginObject(OdRxObject*) override { return true; }
  void endObject(OdRxObject*) override {}
  int* getPalette(int* destination, int) override { return destination; }
  OdUInt8 setTraits(const KvPlotTraits* traits) override { return traits ? traits->colorMethod() : 0; }
  void setPlotStyleEnabled(bool) override {}
  void polyline(int count, const OdGePoint3d* points) override;
  void polygon(int count, const OdGePoint3d* points, int) override;
  int recordShellOutline(int, const OdGePoint3d*, int, const int*, const void*, const void*, const void*) override {
    return 1;
  }
  int text(const double* position, const OdGeVector3d* direction, const OdGeVector3d* up, OdInt32, OdInt32,
           double height, const LOGFONTW* font, const wchar_t* string, int length, const double* advances) override;
  int shell(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList, const void*,
            const void*) override;
  // The image's outline: its pixel rectangle, or its clip boundary.
  int rasterImage(const double* origin, const double* u, const double* v, OdGiRasterImage* image,
                  const OdGePoint2d* boundary, int boundaryCount, bool, double, double, double) override;
  int ownerDraw(void*, const double*, const OdGeVector3d*, const OdGeVector3d*, OdRxObject*, OdInt32,
                OdInt32) override {
    return 0;
  }
  int gouraudTriangles(int vertexCount, const OdGePoint3d* vertices, const OdUInt32*, int, const int*) override;

 private:
  void add(double x, double y);

  double m_unitsPerDot;
  OdGeMatrix2d m_transform;
  OdGeExtents2d m_extents;
  int m_clips = 0;
};

}  // namespace zarn::host::plot
