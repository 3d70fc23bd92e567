#pragma once
// The printer proxy: the drawing sink a page is vectorized into. It turns
// every primitive into device calls in dots, resolves each entity's colour,
// width, linetype, ends, joins and fill from its traits and the plot style
// table, and keeps one pen and one brush on the device, changing them only
// when the resolved state changes. One proxy per page, on the stack of the
// page drawing step.
#include <printcore/PrintcoreApi.h>
#include <printcore/engine/BezierFlattener.h>

#include <plot/PlotDataDumpper.h>

#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix2d.h>
#include <win32/GdiTypes.h>

#include <climits>
#include <map>
#include <vector>

class OdDbDatabase;

class ZarnDC_Interface;
class KvPlotStyleTable;
class KvPlotStyleSource;
struct KvPlotStyleRecord;
class KvPlPlotProgress;
struct PlotPageGeometry;

// One plot style as the proxy resolves it. Compared field by field with
// the pen on the device; all 0xFF bytes mark it invalid (its screening is
// then not a number, so it never compares equal).
struct PRINTCORE_API PenStyle {
  OdUInt32 colorObject = 0xC3000000;  // an OdCmEntityColor word, by-colour method
  OdInt32 color = -1;                 // 0x00BBGGRR; -1 takes the entity's colour
  OdInt32 width = 0;                  // dots; 0 takes the entity's lineweight
  OdUInt8 grayscale = 0;
  double screening = 1.0;             // 0.0 to 1.0, 1.0 full intensity
  OdInt32 pen = 0;                    // kept, not used for output
  OdInt32 virtualPen = 0;             // kept, not used
  OdInt32 linetype = 31;              // 0 to 30 the style's; 31 the entity's own (a solid pen)
  OdInt32 dither = 1;                 // kept, not used
  OdInt32 endStyle = 2;               // 0 butt, 1 square, 2 round, 3 diamond, 4 the entity's
  OdInt32 joinStyle = 2;              // 0 miter, 1 bevel, 2 round, 3 diamond, 5 the entity's
  OdInt32 adaptive = 1;               // kept, not used
  OdInt32 fillStyle = 0;              // 64 solid to 73 the entity's; 0 and -1 act as solid

  bool operator==(const PenStyle& other) const;
  bool operator!=(const PenStyle& other) const { return !(*this == other); }
  void invalidate();
  // The default style of a table: the entity's colour, its lineweight
  // unless lineweights are not plotted (then one dot), solid, round ends.
  static PenStyle defaultStyle(bool plotLineweights);
};

// Windows pen record (EXTLOGPEN) with room for the longest dash pattern of
// the plot style linetypes.
struct ProxyPenRecord {
  DWORD style = 0;
  DWORD width = 0;
  UINT brushStyle = 0;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  DWORD entryCount = 0;
  DWORD entries[16] = {};
};

class PRINTCORE_API CZarnPrinterProxy : public KvPlotDataDumpper {
 public:
  CZarnPrinterProxy();
  CZarnPrinterProxy(const CZarnPrinterProxy&) = delete;
  CZarnPrinterProxy& operator=(const CZarnPrinterProxy&) = delete;
  ~CZarnPrinterProxy() override;

  // The drawing sink.
  void reserved1(OdInt32) override {}
  int reserved2() override { return 0; }
  double deviceDpi() override;
  double dotsPerMm() override;
  void printableSizeInches(double size[2]) override;
  void printableSizeMm(double size[2]) override;
  double unitsPerDot() override { return m_unitsPerDot; }
  int backgroundColor() override { return 0x00FFFFFF; }
  OdGeMatrix3d deviceTransform() override { return OdGeMatrix3d(); }
  int trueTypeTextMode() override { return (m_textFlags & 3) == 3 ? 257 : 1; }
  double reserved11(OdInt32) override { return 1.0; }
  void appendOffset(const OdGeVector2d* offset) override;
  void reserved13(OdInt32, OdInt32, OdInt32, OdInt32) override {}
  int pushClipBoundary(const OdGePoint2d* points, const int* counts, int polygonCount) override;
  void popClipBoundary(int savedState) override;
  void appendTransform(const OdGeMatrix2d* m) override;
  void prependInverse(const OdGeMatrix2d* m) override;
  bool isCancelled() override;
  void reserved19() override {}
  void reserved20(OdInt32) override {}
  void pushModelTransform(int, const OdGeMatrix3d* m) override;
  void popModelTransform(int) override;
  bool beginObject(OdRxObject* object) override;
  void endObject(OdRxObject* object) override;
  int* getPalette(int* destination, int count) override;
  OdUInt8 setTraits(const KvPlotTraits* traits) override;
  void setPlotStyleEnabled(bool enabled) override;
  int reserved28(OdInt32, OdInt32, OdInt32) override { return 1; }
  void polyline(int count, const OdGePoint3d* points) override;
  void polygon(int count, const OdGePoint3d* points, int) override;
  int reserved31(OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved32(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved33(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved34(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved35(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved36(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved37(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override {
    return 1;
  }
  int reserved38(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved39(OdInt32) override { return 1; }
  int reserved40(OdInt32, OdInt32) override { return 1; }
  int reserved41(OdInt32, OdInt32) override { return 1; }
  int reserved42(OdInt32, OdInt32) override { return 1; }
  int reserved43(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved44(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int recordShellOutline(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList,
                         const void* edgeData, const void* faceData, const void* vertexData) override;
  int reserved46(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int text(const double* position, const OdGeVector3d* direction, const OdGeVector3d* up, OdInt32, OdInt32,
           double height, const LOGFONTW* font, const wchar_t* string, int length,
           const double* advances) override;
  int shell(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList,
            const void* edgeData, const void* faceData) override;
  int reserved49(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int rasterImage(const double* origin, const double* u, const double* v, OdGiRasterImage* image,
                  const OdGePoint2d* boundary, int boundaryCount, bool transparency, double brightness,
                  double contrast, double fade) override;
  int reserved51(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int ownerDraw(void* drawContext, const double* origin, const OdGeVector3d* u, const OdGeVector3d* v,
                OdRxObject* object, OdInt32, OdInt32) override;
  int gouraudTriangles(int vertexCount, const OdGePoint3d* vertices, const OdUInt32* vertexColors,
                       int triangleCount, const int* triangles) override;

  // The proxy's own operations, in dots. attachDC answers false for a null
  // device. setClipPolygons: mode 0x50000 replaces the clip, 0x10000
  // intersects it; answers the device's clip answer, 0 when nothing was set.
  virtual bool attachDC(ZarnDC_Interface* device);
  virtual int setClipPolygons(const POINT* const* polygons, const int* counts, int polygonCount, int mode);
  virtual bool polyBezierDots(const POINT* points, int count);
  virtual bool polylineDots(const POINT* points, int count);
  virtual bool polygonDots(const POINT* points, int count, bool fill);
  // Device text through the device's text interface, else filled glyph
  // outlines; advances in dots, one per character.
  virtual int textOut(const LOGFONTW* font, int x, int y, const wchar_t* string, int length,
                      const double* advances);
  virtual int beginPath();
  virtual int endPath();
  virtual int fillPath();

  // Set up by the page drawing step before the host vectorizes, in this
  // order: attachDC, setClipRect (printable rectangle), setPlotStyleTable,
  // setPlotTransform, setClipRect (plot area within the printable one).
  void setClipRect(const RECT& rect);
  // lineweightScale: the plot scale when lineweights scale with the plot,
  // else 1.0. A null table plots every entity in its own colour. A named
  // table takes the plot style names of the drawing plotted (the current
  // document's when none is given).
  void setPlotStyleTable(double lineweightScale, KvPlotStyleTable* table, bool plotLineweights,
                         OdDbDatabase* drawing = nullptr);
  void setPlotStyleSource(double lineweightScale, const KvPlotStyleSource* table, bool plotLineweights,
                          OdDbDatabase* drawing = nullptr);
  void setPlotTransform(const PlotPageGeometry& geometry);
  // The plot area in dots (right and bottom one past its last dot), null
  // for none: lines, fills and images are cut to it before they reach the
  // device, whose clip may then reach beyond it, so that a line on the
  // area's edge keeps its whole width while nothing beyond the edge shows.
  void setAreaClip(const RECT* area);

  void setProgress(KvPlPlotProgress* progress) { m_progress = progress; }
  // Bit 0: TrueType text as device text; bit 1: TrueType text filled.
  void setTextFlags(int flags) { m_textFlags = flags; }
  int textFlags() const { return m_textFlags; }
  void setMergeLines(bool merge) { m_mergeLines = merge; }
  void setMonochrome(bool monochrome) { m_monochrome = monochrome; }
  // Whether objects' transparency (the traits' first extra word, an
  // OdCmTransparency value) reaches the device as its opacity.
  void setPlotTransparency(bool on) { m_plotTransparency = on; }
  void setFlattenCurves(bool flatten) { m_flattenCurves = flatten; }

  // State tests and the page drawing step read.
  ZarnDC_Interface* device() const { return m_device; }
  const OdGeMatrix2d& transform() const { return m_transform; }
  int minPenWidth() const { return m_minPenWidth; }
  int lineweightDots(int lineweight) const;
  // The widest pen the page's styles and lineweights can select, in dots.
  int widestPenDots() const;
  int plotStyleMode() const { return m_plotStyleMode; }
  const PenStyle& currentPen() const { return m_currentPen; }
  const PenStyle& penStyleAt(int colorIndex) const;
  bool isPreview() const { return m_isPreview; }

  // The pen record for a plot style linetype (before widths are applied);
  // dot: the style's ends are butt, so its dots are one unit long.
  static ProxyPenRecord penRecordForLinetype(int linetype, bool dot);
  // The proxy's colour of an entity: palette or true colour, grey when
  // asked, lightened by screening below 1.0.
  static int resolveColor(double screening, OdUInt32 entityColor, bool gray);
  // The 256 built-in palette colours (0x00BBGGRR), entry 0 white.
  static const int* builtInPalette();

 private:
  void fillPenStyle(PenStyle& entry, const KvPlotStyleRecord* style, bool plotLineweights,
                    const KvPlotStyleSource& table);
  bool selectPen();
  void selectBrush();
  void setCurrentWidth(int width);
  // The device's clip box, or the whole int range when it has none.
  int clipBox(RECT& box);
  // Whether the points' bounding box lies wholly outside the clip box.
  bool outsideClipBox(const POINT* points, int count);
  // Maps the points through M into the point buffer, dropping overflowed
  // points and points equal to the previous one kept; the number kept.
  int mapPoints(int count, const OdGePoint3d* points);
  POINT* pointBuffer(int count);
  void freeShellOutline();
  void sendFillMode(int mode);
  // The pen and brush on the device are unknown: the next output selects both.
  void invalidateSelection();
  // Draws one run of glyph outline points as Bézier curves.
  void drawOutlineRun(std::vector<POINT>& run);
  // A polyline's runs within the area clip, drawn with the pen selected.
  bool polylineInArea(const POINT* points, int count);
  // Within a saved state: a picture whose dots (edges included) reach
  // beyond the area clip has the device's clip cut to the area.
  void cutToArea(LONG left, LONG top, LONG right, LONG bottom);
  // The same in a state of its own, for a fill or text of the box given;
  // endAreaCut puts the state back. kNoAreaCut: nothing was needed.
  static constexpr int kNoAreaCut = INT_MIN;
  int beginAreaCut(LONG left, LONG top, LONG right, LONG bottom);
  void endAreaCut(int saved);

  ZarnDC_Interface* m_device = nullptr;
  KvPlPlotProgress* m_progress = nullptr;
  bool m_flattenCurves = true;
  int m_textFlags = 3;
  int m_fillMode = 1;
  BezierFlattener m_flattener;
  double m_dotsPerMm = 300.0 / 25.4;
  PenStyle m_selectedPen;
  PenStyle m_currentPen;
  int m_minPenWidth = 1;
  double m_unitsPerDot = 1.0;
  int m_lineweightDots[256] = {};
  int m_palette[256] = {};
  bool m_sendLayers = false;
  OdDbObjectId m_currentBlock;
  bool m_plotStyleEnabled = true;
  bool m_mergeLines = false;
  std::map<OdDbObjectId, PenStyle> m_namedPenStyles;
  PenStyle m_penStyles[257];
  int m_plotStyleMode = 0;
  double m_lineweightScale = 1.0;
  bool m_penDirty = false;
  bool m_brushSelected = false;
  bool m_pathOpen = false;
  bool m_areaClipOn = false;
  RECT m_areaClip{};
  bool m_isPreview = false;
  bool m_plotLineweights = false;
  // The current pen's width is its plot style's lineweight, which a line of
  // lineweight 0 keeps too (it is no hairline then).
  bool m_styleWidth = false;
  std::vector<POINT> m_points;  // its capacity grows to exactly what a request needs
  std::vector<double> m_steps;  // a text's advances in dots, reused
  bool m_monochrome = false;
  bool m_plotTransparency = false;
  int m_deviceOpacity = 255;  // the opacity the device was last told (its page starts opaque)
  std::vector<std::vector<POINT>> m_shellOutline;
  OdGeMatrix2d m_transform;
  KvPlotTraits m_currentTraits;
};
