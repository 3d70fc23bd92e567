#pragma once
// A drawing sink that records what the vectorizer hands it: each call with
// its points in dots (through its own transformation, as the printer proxy
// maps them), the traits and texts, and whether brackets and clips match.
#include "plot/ReservedSlotsSink.h"

#include <drawing/GeMatrix2d.h>

#include <string>
#include <vector>

struct SinkCall {
  std::string what;          // "begin", "end", "traits", "polyline", "polygon", "shell", "text", "image", "clip", "unclip", "transform", "styles off", "styles on"
  std::string objectClass;   // begin, end
  std::vector<POINT> dots;   // polyline, polygon, shell vertices, clip, text position
  KvPlotTraits traits;       // traits
  std::wstring text;         // text
  double height = 0.0;       // text, in dots
  std::vector<double> advances;
  OdGeVector3d direction, up;
  long fontHeight = 0, fontWidth = 0;  // text: the font's lfHeight and lfWidth
  std::wstring fontFace;               // text: the font's face and weight
  long fontWeight = 0;
  std::vector<int> faces;              // shell: its face list
  int id = 0;                // clip and unclip
  // image: its placement as handed (drawing units, one pixel's steps), the
  // pixels' size and top left colour (0xRRGGBB) as the holder gave them
  // during the call, its boundary and display values.
  OdGePoint2d origin;
  OdGeVector2d u, v;
  long pixelWidth = 0, pixelHeight = 0;
  unsigned topLeft = 0;
  std::vector<OdGePoint2d> boundary;
  bool transparency = false;
  double brightness = 0.0, contrast = 0.0, fade = 0.0;
};

class RecordingSink : public zarn::host::plot::ReservedSlotsSink {
 public:
  // 100 dots per drawing unit, the origin on dot 0, 0.
  explicit RecordingSink(double unitsPerDot = 0.01);

  std::vector<SinkCall> calls;
  // isCancelled answers true once this many objects have begun (-1: never).
  int cancelAfterObjects = -1;
  int cancelQuestions = 0;
  // text answers 1 (declined).
  bool declineText = false;
  int openObjects = 0;   // begun and not yet ended
  int begunObjects = 0;
  bool bracketsMatched = true;
  int openClips = 0;
  OdGeMatrix2d transform;

  // The calls of one kind, and all primitives' dots.
  std::vector<SinkCall> callsOf(const std::string& what) const;
  // The kinds in order, for short comparisons ("begin polyline end ...").
  std::string sequence() const;

  // The slots the vectorizer uses.
  double deviceDpi() override { return 300.0; }
  double dotsPerMm() override { return 300.0 / 25.4; }
  void printableSizeInches(double size[2]) override { size[0] = size[1] = 10.0; }
  void printableSizeMm(double size[2]) override { size[0] = size[1] = 254.0; }
  double unitsPerDot() override { return m_unitsPerDot; }
  int backgroundColor() override { return 0xFFFFFF; }
  OdGeMatrix3d deviceTransform() override { return OdGeMatrix3d(); }
  int trueTypeTextMode() override { return 1; }
  void appendOffset(const OdGeVector2d* offset) override;
  int pushClipBoundary(const OdGePoint2d* points, const int* counts, int polygonCount) override;
  void popClipBoundary(int savedState) override;
  void appendTransform(const OdGeMatrix2d* m) override;
  void prependInverse(const OdGeMatrix2d* m) override;
  bool isCancelled() override;
  void pushModelTransform(int, const OdGeMatrix3d*) override {}
  void popModelTransform(int) override {}
  bool beginObject(OdRxObject* object) override;
  void endObject(OdRxObject* object) override;
  int* getPalette(int* destination, int) override { return destination; }
  OdUInt8 setTraits(const KvPlotTraits* traits) override;
  void setPlotStyleEnabled(bool enabled) override;
  void polyline(int count, const OdGePoint3d* points) override;
  void polygon(int count, const OdGePoint3d* points, int) override;
  int recordShellOutline(int, const OdGePoint3d*, int, const int*, const void*, const void*, const void*) override {
    return 1;
  }
  int text(const double* position, const OdGeVector3d* direction, const OdGeVector3d* up, OdInt32, OdInt32,
           double height, const LOGFONTW* font, const wchar_t* string, int length, const double* advances) override;
  int shell(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList, const void*,
            const void*) override;
  int rasterImage(const double* origin, const double* u, const double* v, OdGiRasterImage* image,
                  const OdGePoint2d* boundary, int boundaryCount, bool transparency, double brightness,
                  double contrast, double fade) override;
  int ownerDraw(void*, const double*, const OdGeVector3d*, const OdGeVector3d*, OdRxObject*, OdInt32,
                OdInt32) override {
    return 0;
  }
  int gouraudTriangles(int, const OdGePoint3d*, const OdUInt32*, int, const int*) override { return 0; }

 private:
  POINT dot(double x, double y) const;
  std::vector<POINT> dots(int count, const OdGePoint3d* points) const;

  double m_unitsPerDot;
  int m_nextClip = 1;
  std::vector<int> m_clips;
};
