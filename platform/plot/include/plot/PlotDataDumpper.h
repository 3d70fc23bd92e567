#pragma once
// The drawing sink between the host's plot vectorizer and printcore: the
// host walks a layout and calls these operations for every entity; the
// printer proxy turns them into device calls. The slot order and the
// argument layouts are the contract with the host, so the declaration lives
// here, where the host stand-in includes it without linking printcore.
// Slots the proxy merely accepts keep their argument counts under names of
// their own.
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix2d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdTypes.h>
#include <drawing/RxObject.h>
#include <win32/GdiTypes.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

class OdRxObject;
class OdGiRasterImage;

// The sub-entity traits as the host lays them out (setTraits). The sink
// keeps a copy; the proxy reads the colour, the lineweight and the plot
// style name id.
struct KvPlotTraits {
  OdUInt16 flags = 0;
  OdUInt16 drawFlags = 0;
  OdUInt32 color = 0xC0000000;  // an OdCmEntityColor value: method in the top byte
  OdUInt32 layerWord = 0;
  OdUInt32 linetypeWord = 0;
  OdUInt32 fillWord = 0;
  OdInt32 lineweight = -1;  // hundredths of a millimetre, or a negative marker
  double linetypeScale = 1.0;
  double thickness = 0.0;
  OdInt32 plotStyleNameType = 0;
  OdDbObjectId plotStyleNameId;
  OdDbObjectId materialId;
  OdUInt8 mapperFlag = 0;
  OdUInt32 mapperWords[4] = {0, 0, 0, 0};
  OdGeMatrix3d mapperMatrix;
  OdUInt32 extraWords[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // transparency and a second colour among them

  // The colour method byte (0xC3 by colour index, 0xC2 true colour ...).
  OdUInt8 colorMethod() const { return static_cast<OdUInt8>(color >> 24); }
};
static_assert(offsetof(KvPlotTraits, color) == 4, "the colour is the record's second word");
static_assert(offsetof(KvPlotTraits, lineweight) == 20, "the lineweight is the record's sixth word");

// A drawing point through the sink's transformation to device dots:
// (int(a00 x + a01 y + tx + 0.5), int(a10 x + a11 y + ty + 0.5)), truncated
// toward zero. False, with the dot untouched, when either coordinate is not
// a number or falls outside the int range (an overflowed point).
inline bool kvPlotPointToDot(const OdGeMatrix2d& m, double x, double y, POINT& dot) {
  const double dx = m(0, 0) * x + m(0, 1) * y + m(0, 2) + 0.5;
  const double dy = m(1, 0) * x + m(1, 1) * y + m(1, 2) + 0.5;
  // Truncation keeps values in (INT_MIN - 1, INT_MAX + 1); NaN fails both tests.
  const auto fits = [](double v) {
    return v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0;
  };
  if (!fits(dx) || !fits(dy)) return false;
  dot.x = static_cast<LONG>(dx);
  dot.y = static_cast<LONG>(dy);
  return true;
}

// The vertex data of a shell (recordShellOutline): per vertex a normal
// and an OdCmEntityColor value, either may be absent.
struct KvPlotVertexData {
  const OdGeVector3d* normals = nullptr;
  OdInt32 orientation = 0;
  const OdUInt32* trueColors = nullptr;
};

// What ownerDraw receives: an object that draws itself (an embedded OLE
// object) into a Windows device context, over the destination rectangle
// (left, top) to (right, bottom) in the context's logical units.
class KvPlotSelfDrawing : public OdRxObject {
 public:
  virtual void drawSelf(void* drawContext, HDC dc, const RECT& destination) = 0;
};

class KvPlotDataDumpper {
 public:
  virtual ~KvPlotDataDumpper() = default;  // 0

  virtual void reserved1(OdInt32) = 0;                           // 1
  virtual int reserved2() = 0;                                   // 2
  virtual double deviceDpi() = 0;                                // 3
  virtual double dotsPerMm() = 0;                                // 4
  virtual void printableSizeInches(double size[2]) = 0;          // 5
  virtual void printableSizeMm(double size[2]) = 0;              // 6
  virtual double unitsPerDot() = 0;                              // 7
  virtual int backgroundColor() = 0;                             // 8
  virtual OdGeMatrix3d deviceTransform() = 0;                    // 9
  virtual int trueTypeTextMode() = 0;                            // 10
  virtual double reserved11(OdInt32) = 0;                        // 11
  virtual void appendOffset(const OdGeVector2d* offset) = 0;     // 12
  virtual void reserved13(OdInt32, OdInt32, OdInt32, OdInt32) = 0;  // 13
  // Saves the device state, narrows the clip to the polygons and answers
  // the saved state's id, which the matching pop receives.
  virtual int pushClipBoundary(const OdGePoint2d* points, const int* counts, int polygonCount) = 0;  // 14
  virtual void popClipBoundary(int savedState) = 0;              // 15
  virtual void appendTransform(const OdGeMatrix2d* m) = 0;       // 16
  virtual void prependInverse(const OdGeMatrix2d* m) = 0;        // 17
  virtual bool isCancelled() = 0;                                // 18
  virtual void reserved19() = 0;                                 // 19
  virtual void reserved20(OdInt32) = 0;                          // 20
  virtual void pushModelTransform(int, const OdGeMatrix3d* m) = 0;  // 21
  virtual void popModelTransform(int) = 0;                       // 22
  virtual bool beginObject(OdRxObject* object) = 0;              // 23
  virtual void endObject(OdRxObject* object) = 0;                // 24
  // Copies the first count (low 16 bits) palette colours; answers the
  // position after the last one written.
  virtual int* getPalette(int* destination, int count) = 0;     // 25
  virtual OdUInt8 setTraits(const KvPlotTraits* traits) = 0;     // 26
  virtual void setPlotStyleEnabled(bool enabled) = 0;            // 27
  virtual int reserved28(OdInt32, OdInt32, OdInt32) = 0;         // 28
  virtual void polyline(int count, const OdGePoint3d* points) = 0;           // 29
  virtual void polygon(int count, const OdGePoint3d* points, int) = 0;       // 30
  virtual int reserved31(OdInt32, OdInt32, OdInt32) = 0;                     // 31
  virtual int reserved32(OdInt32, OdInt32, OdInt32, OdInt32) = 0;            // 32
  virtual int reserved33(OdInt32, OdInt32, OdInt32, OdInt32) = 0;            // 33
  virtual int reserved34(OdInt32, OdInt32, OdInt32, OdInt32) = 0;            // 34
  virtual int reserved35(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) = 0;   // 35
  virtual int reserved36(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) = 0;   // 36
  virtual int reserved37(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32,
                         OdInt32) = 0;                                       // 37
  virtual int reserved38(OdInt32, OdInt32, OdInt32, OdInt32) = 0;            // 38
  virtual int reserved39(OdInt32) = 0;                                       // 39
  virtual int reserved40(OdInt32, OdInt32) = 0;                              // 40
  virtual int reserved41(OdInt32, OdInt32) = 0;                              // 41
  virtual int reserved42(OdInt32, OdInt32) = 0;                              // 42
  virtual int reserved43(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) = 0;   // 43
  virtual int reserved44(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) = 0;  // 44
  // Face lists: per face a count (negative for a hole), then its vertex
  // indices. With coloured vertices the faces are kept for masking.
  virtual int recordShellOutline(int vertexCount, const OdGePoint3d* vertices, int faceListSize,
                                 const int* faceList, const void* edgeData, const void* faceData,
                                 const void* vertexData) = 0;  // 45
  virtual int reserved46(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) = 0;  // 46
  // 0 when drawn, 1 when declined (the host then draws the text as
  // geometry). The font's height, escapement and orientation are the
  // sink's; advances are in drawing units, one per character. A font with
  // lfWidth set states its glyphs' width against its own lfHeight.
  virtual int text(const double* position, const OdGeVector3d* direction, const OdGeVector3d* up, OdInt32,
                   OdInt32, double height, const LOGFONTW* font, const wchar_t* string, int length,
                   const double* advances) = 0;  // 47
  virtual int shell(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList,
                    const void* edgeData, const void* faceData) = 0;  // 48
  virtual int reserved49(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) = 0;  // 49
  virtual int rasterImage(const double* origin, const double* u, const double* v, OdGiRasterImage* image,
                          const OdGePoint2d* boundary, int boundaryCount, bool transparency,
                          double brightness, double contrast, double fade) = 0;  // 50
  virtual int reserved51(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) = 0;  // 51
  // An object that draws itself into a Windows device context.
  virtual int ownerDraw(void* drawContext, const double* origin, const OdGeVector3d* u, const OdGeVector3d* v,
                        OdRxObject* object, OdInt32, OdInt32) = 0;  // 52
  // Vertex colours are OdCmEntityColor values read as blue, green, red
  // bytes; triangles are triples of vertex indices.
  virtual int gouraudTriangles(int vertexCount, const OdGePoint3d* vertices, const OdUInt32* vertexColors,
                               int triangleCount, const int* triangles) = 0;  // 53
};
