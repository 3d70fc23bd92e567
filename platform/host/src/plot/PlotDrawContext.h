#pragma once
// The drawing context of a plot: entities draw themselves into it through
// the drawing library's world draw, and it hands what they draw to the
// drawing sink in drawing coordinates, each entity between beginObject and
// endObject after its resolved traits.
#include "PlotLinetypes.h"

#include <host/PlotVectorizer.h>

#include <drawing/CmColor.h>
#include <drawing/DbEntity.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GiVisualStyle.h>
#include <drawing/GiWorldDraw.h>

class OdDbKeptEntity;
class OdDbRasterImage;

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zarn::host::plot {

struct PlotEdgeCorner;

// The shade plot modes of the plot settings and of a viewport.
constexpr int kShadeAsDisplayed = 0;
constexpr int kShadeHidden = 2;
constexpr int kShadeVisualStyle = 4;

// Whether a plot fills faces (meshes, 3D faces) or draws their edges, by
// the shade plot mode (0 as displayed, 1 wireframe, 2 hidden, 3 rendered,
// 4 visual style, 5 render preset), the visual style the view shows and
// the one the settings name.
bool plotShadesFaces(int shadePlot, const OdDbObjectId& styleShown, const OdDbObjectId& shadePlotStyle);
// A visual style's type, a custom style made by a standard style's name
// alone taken as that style; false for no style.
bool visualStyleType(const OdDbObjectId& styleId, OdGiVisualStyle::Type& type);
// Whether the plot removes hidden lines (a hidden plot, or a hidden visual
// style shown or chosen), by the same three.
bool plotHidesLines(int shadePlot, const OdDbObjectId& styleShown, const OdDbObjectId& shadePlotStyle);

// The lines round each curved face of a solid, surface or region (the
// drawing's ISOLINES): a plot shows them as the display does (a sphere has
// no other lines).
int plotIsolines(const OdDbDatabase* database);

// The colour, layer, linetype, lineweight and plot style an entity plots
// with, by layer and by block resolved, and its thickness.
struct PlotEntityTraits {
  OdUInt32 color = 0xC3000007;  // an OdCmEntityColor word: by index or true colour
  OdUInt32 entityColor = 0xC3000007;  // the entity's own, which its parts' "by block" take
  OdDb::LineWeight entityLineWeight = OdDb::kLnWt025;
  OdDbObjectId layerId;
  OdDb::LineWeight lineWeight = OdDb::kLnWt025;
  OdDb::PlotStyleNameType plotStyleType = OdDb::kPlotStyleNameById;
  OdDbObjectId plotStyleId;
  double linetypeScale = 1.0;
  OdDbObjectId linetypeId;                 // null: continuous
  const PlotLinetype* linetype = nullptr;  // its pattern, when the plot breaks lines by it
  // The pattern's size: the entity's linetype scale, the drawing's LTSCALE,
  // the viewport's (PSLTSCALE) and an ISO linetype's pen width.
  double patternScale = 1.0;
  OdGeVector3d extrusion;  // its thickness along its normal, in its own coordinates
  OdDbObjectId materialId;
  OdUInt8 alpha = 255;  // its transparency: 255 opaque, 0 clear
};

// What the plot takes of a layer (in the viewport drawn, with its overrides).
struct PlotLayerState {
  bool shown = true;  // on, thawed, thawed in the viewport, plotted
  OdCmColor color = OdCmColor::fromIndex(7);
  OdDb::LineWeight lineWeight = OdDb::kLnWtByLwDefault;
  OdDbObjectId linetypeId;
  OdDbObjectId plotStyleId;
  OdUInt8 alpha = 255;
};

// The lineweight the drawing's "Default" stands for (LWDEFAULT's value).
constexpr OdDb::LineWeight kPlotDefaultLineWeight = OdDb::kLnWt025;
// Blocks nest no deeper than this.
constexpr size_t kMaxNesting = 64;
// Curves are flattened to within this part of a device dot.
constexpr double kPlotDeviationDots = 0.25;

class PlotDrawContext : public OdGiWorldDraw, public OdGiWorldGeometry, public OdGiDrawableTraits {
 public:
  // base maps world coordinates to the drawing coordinates the sink takes
  // (before the transforms appended to it); deviation is in those
  // coordinates. viewportId: the viewport whose view is drawn, else null.
  PlotDrawContext(KvPlotDataDumpper& sink, const KvPlotVectorizeParams& params, const OdGeMatrix3d& base,
                  double deviation, const OdDbObjectId& viewportId);

  // One entity of the layout between beginObject and endObject, unless it
  // does not plot (invisible, its layer off, frozen or not plotted).
  void drawEntity(const OdDbEntity& entity);
  // An outline of the entity's own (a viewport's border), bracketed as an
  // entity; points in world coordinates.
  void drawOutline(const OdDbEntity& entity, const std::vector<OdGePoint3d>& points);
  // Whether the entity plots at the top level (of this context's layer states).
  bool plots(const OdDbEntity& entity);
  // What is seen, in drawing coordinates: lines without end are cut to it.
  void setViewBox(const OdGePoint2d& min, const OdGePoint2d& max);
  // Lines without end draw nothing, and linetypes do not break lines
  // (what is drawn is being measured).
  void leaveOutLinesWithoutEnd() { m_linesWithoutEnd = false; }
  void leaveOutLinetypes() { m_linetypesShown = false; }
  // For a sink that measures boxes and applies no turn of its own:
  // circles and arcs hand it their ends and the points where they reach
  // furthest across and up in the coordinates it takes, not chords (their
  // box exactly), and an upright text its run whole, its glyphs' stretch
  // left alone.
  void measureBoxes() { m_measuringBoxes = true; }
  // Model space seen in a viewport whose linetypes are scaled to the paper
  // (PSLTSCALE): their patterns grow by one over the viewport's scale.
  void setLinetypeScale(double factor) {
    if (factor > 0.0 && std::isfinite(factor))
      m_linetypeFactor = factor;
  }
  // The solids, surfaces, regions, meshes and 3D faces among the entities
  // that plot, those inside the blocks they reference included, are drawn
  // from now on as the lines their view leaves seen, hiding one another (a
  // hidden plot).
  void hideLinesAmong(const std::vector<OdDbObjectId>& ids);
  // Faces filled (a shaded plot) or drawn as their edges (the default).
  void setShadedFaces(bool shaded) { m_shadedFaces = shaded; }
  // An image whose file cannot be read is told on the command line (a
  // plot, not a measurement).
  void noteMissingImages() { m_noteMissingImages = true; }
  // Asks the sink, once it has said yes, no more.
  bool checkCancelled();
  bool cancelled() const { return m_cancelled; }
  // A cancel seen by another context of the same page.
  void setCancelled() { m_cancelled = true; }
  // Whether a hatch's pattern was too dense to draw line by line and was
  // drawn filled (here, or in a context of the same page that said so).
  bool filledDensePattern() const { return m_filledDensePattern; }
  void noteFilledDensePattern() { m_filledDensePattern = true; }

  // OdGiWorldDraw
  OdGiWorldGeometry& geometry() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  bool regenAbort() const override { return m_cancelled; }
  bool drawsPrimitives() const override { return true; }
  double deviation(const OdGePoint3d&) const override { return localDeviation(); }
  // The device's dots per unit drawn in, alike across and up.
  void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelDensity) const override;

  // OdGiWorldGeometry
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                OdIntPtr baseSubEntMarker) override;
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override;
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle) override;
  void ellipArc(const OdGeEllipArc3d& arc) override;
  void nurbs(const OdGeNurbCurve3d& curve) override;
  void pline(const OdGiPolyline& polyline) override;
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
             const OdInt32* faceList) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg, const OdGiTextStyle* style) override;
  void draw(const OdGiDrawable* drawable) override;
  void drawableShape(const OdGiDrawable* drawable) override;
  void pushModelTransform(const OdGeMatrix3d& xform) override;
  void popModelTransform() override;

  // OdGiDrawableTraits: what setAttributes hands over; while an entity
  // draws, colour and lineweight of its parts (by layer: the entity's
  // layer's, by block: the entity's own).
  void setColor(const OdCmColor& color) override;
  void setLayer(const OdDbObjectId& layerId) override { m_given.layerId = layerId; }
  void setLineType(const OdDbObjectId& linetypeId) override {
    if (m_takingAttributes)
      m_given.linetypeId = linetypeId;
  }
  void setLineTypeScale(double scale) override { m_given.linetypeScale = scale; }
  void setLineWeight(OdDb::LineWeight lineWeight) override;
  void setMaterial(const OdDbObjectId& materialId) override { m_given.materialId = materialId; }
  void setPlotStyleName(OdDb::PlotStyleNameType type, const OdDbObjectId& id) override {
    m_given.plotStyleType = type;
    m_given.plotStyleId = id;
  }

 private:
  struct GivenTraits {
    OdCmColor color;
    OdDbObjectId layerId;
    OdDbObjectId linetypeId;
    double linetypeScale = 1.0;
    OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer;
    OdDbObjectId materialId;
    OdDb::PlotStyleNameType plotStyleType = OdDb::kPlotStyleNameByLayer;
    OdDbObjectId plotStyleId;
  };

  // What drawing an entity of a class takes, found once a class.
  struct ClassKind {
    bool image = false;      // a raster image
    bool kept = false;       // kept as read (a wipeout among them)
    bool hatch = false;
    bool faceEdges = false;  // a 3D face or polyface mesh
    OdGeVector3d (*thickness)(const OdDbEntity&) = nullptr;  // one that stands on its thickness
  };
  const ClassKind& kindOf(const OdDbEntity& entity);

  // The entity's traits under the one it is drawn in; false when it does not plot.
  bool resolve(const OdDbEntity& entity, PlotEntityTraits& traits);
  const PlotLayerState& layerState(const OdDbObjectId& layerId);
  // The entity's primitives under its traits, inside the bracket it is in.
  void drawPiece(const OdDbEntity& entity, int depth);
  void sendTraits();
  // An IMAGE: its pixels to the sink, or its frame when they cannot be had.
  void drawImage(const OdDbRasterImage& image);
  // A 3D face or polyface mesh as its shown edges; false for another entity.
  bool drawFaceEdges(const OdDbEntity& entity);
  // A shell's faces as their edges, each shared edge once.
  void shellEdges(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList);
  // The shown edges of one closed loop of corners, in runs; an edge between
  // two mesh vertices already in `drawn` is left out.
  void sendEdgeLoop(const std::vector<PlotEdgeCorner>& loop, std::set<std::pair<OdInt32, OdInt32>>& drawn);
  // A WIPEOUT: its frame filled with the paper's colour, then its outline
  // when the drawing shows and plots it; false for another kept entity.
  bool drawWipeout(const OdDbKeptEntity& entity);

  const OdGeMatrix3d& current() const { return m_transforms.back(); }
  // Deviation in the coordinates the primitives arrive in.
  double localDeviation() const;
  double dotsPerUnit() const;
  OdGePoint3d toDrawing(const OdGePoint3d& point) const { return current() * point; }
  // The points taken to drawing coordinates, then to the sink.
  void sendPolyline(const OdGePoint3d* points, size_t count);
  void sendPolyline(const std::vector<OdGePoint3d>& points) { sendPolyline(points.data(), points.size()); }
  void sendPolygon(const std::vector<OdGePoint3d>& points);

  // Where a chain's thickness stands a side edge besides its ends and the
  // outline it shows: at every point (a polyline's vertices), at the
  // flagged points (the vertices among a polyline's arcs), or nowhere
  // between (a smooth curve). Places are as MeasuredChain gives them.
  struct ChainCorners {
    enum Kind { kEveryPoint, kFlagged, kEndsOnly };
    Kind kind = kEveryPoint;
    const std::vector<char>* flags = nullptr;
    bool at(double place) const;
  };
  // A run of curve in the coordinates primitives arrive in, drawn in the
  // pieces its linetype breaks it into (the pattern beginning again at each
  // flagged corner when restart is set), each standing on its thickness;
  // normal: the plane the linetype's texts lie in.
  void drawChain(const std::vector<OdGePoint3d>& points, const ChainCorners& corners, bool restart,
                 const OdGeVector3d& normal);
  // The pieces the linetype draws of the chain, in order along it; false
  // when it draws whole (no linetype, a pattern finer than a device dot,
  // or a run too short for one repeat).
  bool chainPieces(MeasuredChain& chain, const ChainCorners& corners, bool restart,
                   std::vector<PatternPiece>& pieces, std::vector<PatternMark>& marks);
  // One piece, and in a view that shows its thickness, its copy moved by
  // it and the side edges between (at its ends, its corners and where its
  // outline turns about the thickness). places: of the run's points on
  // the chain it was cut from (null: the run is the chain).
  void drawRun(const std::vector<OdGePoint3d>& run, const std::vector<double>* places,
               const ChainCorners& corners);
  // An arc of center + x cos a + y sin a (a from 0 to sweep) as its ends
  // and its extremes in the sink's coordinates.
  void arcByItsBox(const OdGePoint3d& center, const OdGeVector3d& x, const OdGeVector3d& y, double sweep,
                   const OdGeVector3d& normal);
  // A filled outline, and its copy moved by the thickness with the side
  // edges at its corners where the view shows them.
  void drawFilled(const std::vector<OdGePoint3d>& points, const ChainCorners& corners);
  // The entity's thickness when the view shows it (a 3D view).
  bool shownExtrusion(OdGeVector3d& extrusion) const;
  // A linetype's text where its element ends, the line running along.
  void drawPatternText(const PatternText& placed, const OdGePoint3d& at, const OdGeVector3d& along,
                       const OdGeVector3d& normal, double scale);
  // The pattern of a linetype record, read once; null for one that does
  // not break lines.
  const PlotLinetype* linetypeOf(const OdDbObjectId& linetypeId);
  // An unbounded line (from `from` on, for a ray) cut to the view box.
  void sendUnbounded(const OdGePoint3d& first, const OdGePoint3d& second, bool ray);
  // A text the sink declined, as filled outlines of its glyphs, each
  // character at its advance (in text heights).
  void textOutlines(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& up,
                    double height, double width, double oblique, const OdString& msg,
                    const std::vector<double>& advances, const LOGFONTW& font);

  std::unordered_map<const OdRxClass*, ClassKind> m_kinds;
  const OdRxClass* m_lastClass = nullptr;
  const ClassKind* m_lastKind = nullptr;
  std::vector<OdGePoint3d> m_sent;  // the points handed to the sink last, reused
  std::vector<OdGePoint3d> m_arcPoints;  // an arc's chords, reused
  std::vector<double> m_pageAdvances;    // a text's advances on the page, reused
  KvPlotDataDumpper& m_sink;
  const KvPlotVectorizeParams& m_params;
  double m_deviation;
  OdDbObjectId m_viewportId;
  OdGePoint2d m_viewMin{-1e6, -1e6}, m_viewMax{1e6, 1e6};
  std::vector<OdGeMatrix3d> m_transforms;
  std::vector<PlotEntityTraits> m_traits;  // of the entities being drawn, innermost last
  size_t m_sentDepth = 0;                  // the depth whose traits the sink has; 0 none
  GivenTraits m_given;
  std::map<OdDbObjectId, PlotLayerState> m_layers;
  OdDbObjectId m_layerZeroId;
  int m_pieceDepth = 0;
  bool m_takingAttributes = false;  // inside setAttributes
  bool m_cancelled = false;
  bool m_linesWithoutEnd = true;
  bool m_noteMissingImages = false;
  bool m_shadedFaces = false;
  bool m_filledDensePattern = false;
  int m_isolines = 4;  // plotIsolines() of the drawing plotted
  bool m_linetypesShown = true;
  bool m_measuringBoxes = false;
  double m_linetypeFactor = 1.0;
  OdDbDatabase* m_database = nullptr;  // of the entities drawn, for its settings
  double m_ltscale = 1.0;              // its LTSCALE
  std::map<OdDbObjectId, PlotLinetype> m_linetypes;
  // A hidden plot's seen lines (in world coordinates) of each entity that
  // takes part, by its path from the layout through the block references
  // it lies in: one list for each time the path is drawn (a multiple
  // insert draws its block once a cell), in drawing order.
  using EntityPath = std::vector<OdDbObjectId>;
  struct SeenLines {
    bool taken = false;  // else the entity is drawn whole
    OdArray<OdDbEntityPtr> lines;
  };
  std::map<EntityPath, std::vector<SeenLines>> m_seenLines;
  std::map<EntityPath, size_t> m_seenDrawn;  // how many of each path's lists were drawn
  EntityPath m_path;                         // of the entity being drawn
  // The entity, or those inside the block it references, that take part
  // and plot, with their paths (m_path) and where the references put them.
  void gatherSeenLineEntities(const OdDbEntityPtr& entity, const OdGeMatrix3d& placement,
                              std::vector<OdDbObjectId>& walking, std::vector<EntityPath>& paths,
                              OdArray<OdDbEntityPtr>& entities, std::vector<OdGeMatrix3d>& placements);
  // The seen lines of the entity m_path names, this time it is drawn; null
  // when it is drawn as itself.
  const OdArray<OdDbEntityPtr>* seenLinesHere();
};

}  // namespace zarn::host::plot
