/*
 * Turns drawing entities into the plot sink's calls: polylines, polygons, shells and text in the
 * sink's coordinates. draw resolves an entity's traits against its layer and the block reference
 * around it, pushes them, and lets the entity call back into the primitives here, which map points
 * through the top of the transform stack. Traits go to the sink late, just before geometry, and
 * m_sentDepth records whether the top of the stack has gone out. Code that pushes, pops or changes
 * traits must therefore set m_sentDepth to 0. Curves become chords within a tolerance that follows
 * the current transform.
 */
#include "PlotDrawContext.h"

#include "CurveFlattening.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFace.h>
#include <drawing/DbHatch.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <drawing/DbViewport.h>
#include <drawing/OdError.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeInterval.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GiTextMetrics.h>
#include <win32/Windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace zarn::host::plot {

namespace {

// The height a stretched run's font states its width against.
constexpr LONG kTextWidthBase = 1000;

// Packs a colour into one word: a tag in the top byte, then either the three channels or the
// palette index. Red 255, green 128, blue 0 gives 0xC2FF8000, and index 1 gives 0xC3000001.
// Indices outside 1 to 255 fall through to the foreground colour, so by-layer and by-block must be
// settled before the call.
OdUInt32 colorWord(const OdCmColor& color) {
  if (color.isByColor())
    return 0xC2000000u | (static_cast<OdUInt32>(color.red()) << 16) | (static_cast<OdUInt32>(color.green()) << 8) |
           color.blue();
  if (color.isByACI()) {
    const OdInt16 index = color.colorIndex();
    if (index >= 1 && index <= 255)
      return 0xC3000000u | static_cast<OdUInt32>(index);
  }
  return 0xC3000007u;  // the foreground colour
}

// Negative weights are markers such as by-layer or default, not widths, so they become the plot
// default. Zero is a real weight and stays.
OdDb::LineWeight concreteLineWeight(OdDb::LineWeight weight) {
  return weight >= 0 ? weight : kPlotDefaultLineWeight;
}

// The thickness of an entity of the kind along its normal.
template <class Kind>
OdGeVector3d thicknessOf(const OdDbEntity& entity) {
  // The cast is unchecked, so the entity must already have passed isKindOf for Kind, as kindOf
  // makes sure.
  const auto& kind = static_cast<const Kind&>(entity);
  const double thickness = kind.thickness();
  const OdGeVector3d normal = kind.normal();
  // The normal is brought to unit length first: a thickness of 2 along (0, 0, 5) gives (0, 0, 2).
  // A negative thickness points the other way, and a zero vector means there is no extrusion.
  if (thickness != 0.0 && std::isfinite(thickness) && !normal.isZeroLength())
    return normal.normal() * thickness;
  return OdGeVector3d();
}

// The 2D entities that stand on their thickness: lines, arcs, circles,
// polylines, points, solids and traces (text does not: a device's font is
// flat).
struct ThickKind {
  // A function pointer rather than a class descriptor, so that the table does not need the classes
  // to be registered when it is initialised.
  OdRxClass* (*desc)();
  OdGeVector3d (*thickness)(const OdDbEntity&);
};
const ThickKind kThickKinds[] = {
    {&OdDbLine::desc, &thicknessOf<OdDbLine>},         {&OdDbPolyline::desc, &thicknessOf<OdDbPolyline>},
    {&OdDbArc::desc, &thicknessOf<OdDbArc>},           {&OdDbCircle::desc, &thicknessOf<OdDbCircle>},
    {&OdDb2dPolyline::desc, &thicknessOf<OdDb2dPolyline>}, {&OdDbPoint::desc, &thicknessOf<OdDbPoint>},
    {&OdDbSolid::desc, &thicknessOf<OdDbSolid>},       {&OdDbTrace::desc, &thicknessOf<OdDbTrace>},
};

// The pen width an ISO linetype's pattern takes: the thinnest ISO pen for
// a hairline.
constexpr double kThinnestIsoPen = 0.13;

}  // namespace

// The base transform is the bottom of the stack and stays there for the life of the context:
// popModelTransform will not remove it, and draw uses it for lines that are already in world
// coordinates.
PlotDrawContext::PlotDrawContext(KvPlotDataDumpper& sink, const KvPlotVectorizeParams& params,
                                 const OdGeMatrix3d& base, double deviation, const OdDbObjectId& viewportId)
    : m_sink(sink), m_params(params), m_deviation(deviation), m_viewportId(viewportId), m_transforms{base} {}

// The isKindOf tests walk the class hierarchy, so their answers are kept per run-time class. They
// may depend on the class alone, never on the state of the one entity that happened to come first.
const PlotDrawContext::ClassKind& PlotDrawContext::kindOf(const OdDbEntity& entity) {
  const OdRxClass* rxClass = entity.isA();
  // Runs of entities of one class skip even the map lookup. m_lastKind points into m_kinds, so
  // that container has to keep its elements in place as it grows.
  if (rxClass == m_lastClass && m_lastKind)
    return *m_lastKind;
  auto found = m_kinds.find(rxClass);
  if (found == m_kinds.end()) {
    ClassKind kind;
    kind.image = entity.isKindOf(OdDbRasterImage::desc());
    kind.kept = entity.isKindOf(OdDbKeptEntity::desc());
    kind.hatch = entity.isKindOf(OdDbHatch::desc());
    kind.faceEdges = entity.isKindOf(OdDbFace::desc()) || entity.isKindOf(OdDbPolyFaceMesh::desc());
    // The first matching row wins, and a class that matches none keeps its thickness function
    // unset, which draw and drawPiece test before calling.
    for (const ThickKind& thick : kThickKinds)
      if (entity.isKindOf(thick.desc())) {
        kind.thickness = thick.thickness;
        break;
      }
    found = m_kinds.emplace(rxClass, kind).first;
  }
  m_lastClass = rxClass;
  m_lastKind = &found->second;
  return found->second;
}

int plotIsolines(const OdDbDatabase* database) {
  return database ? database->getISOLINES() : 4;
}

// The context is its own geometry and its own traits receiver. The interface asks for a mutable
// reference from a const method, hence the cast here and in subEntityTraits.
OdGiWorldGeometry& PlotDrawContext::geometry() const {
  return const_cast<PlotDrawContext&>(*this);
}

OdGiSubEntityTraits& PlotDrawContext::subEntityTraits() const {
  return const_cast<PlotDrawContext&>(*this);
}

bool PlotDrawContext::checkCancelled() {
  // Cancelling latches: once the sink has said yes it is not asked again, and the methods that
  // read m_cancelled directly stop as well.
  if (!m_cancelled && m_sink.isCancelled())
    m_cancelled = true;
  return m_cancelled;
}

// ---------------------------------------------------------------- traits

const PlotLayerState& PlotDrawContext::layerState(const OdDbObjectId& layerId) {
  // A layer is opened once per context and its state reused. The cached state includes the
  // overrides of m_viewportId, so it holds for that one viewport only.
  const auto found = m_layers.find(layerId);
  if (found != m_layers.end())
    return found->second;
  PlotLayerState state;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject(OdDb::kForRead).get());
  if (!layer.isNull()) {
    const bool inViewport = !m_viewportId.isNull();
    // A layer has to be on, thawed and plottable to show. The viewport's own freeze further down
    // can only hide it, never bring it back.
    state.shown = !layer->isOff() && !layer->isFrozen() && layer->isPlottable();
    state.color = inViewport ? layer->color(m_viewportId) : layer->color();
    state.lineWeight = inViewport ? layer->lineWeight(m_viewportId) : layer->lineWeight();
    state.linetypeId = inViewport ? layer->linetypeObjectId(m_viewportId) : layer->linetypeObjectId();
    state.plotStyleId = layer->plotStyleNameId();
    const OdCmTransparency transparency = inViewport ? layer->transparency(m_viewportId) : layer->transparency();
    // A layer's transparency that is not an explicit alpha counts as opaque.
    state.alpha = transparency.isByAlpha() ? transparency.alpha() : 255;
    if (inViewport) {
      OdDbViewportPtr viewport = OdDbViewport::cast(m_viewportId.openObject(OdDb::kForRead).get());
      if (!viewport.isNull() && viewport->isLayerFrozenInViewport(layerId))
        state.shown = false;
      // A plot style the viewport gives the layer, by its placeholder.
      bool isOverride = false;
      const OdString styleName = layer->plotStyleName(m_viewportId, &isOverride);
      OdDbDatabase* database = layer->database();
      // The override comes as a name, while the traits carry an id, so the name is looked up in
      // the plot style dictionary. If the dictionary or the entry is missing, the layer's own
      // style stays.
      if (isOverride && database) {
        OdDbDictionaryPtr names =
            OdDbDictionary::cast(database->getPlotStyleNameDictionaryId(false).openObject(OdDb::kForRead).get());
        const OdDbObjectId placeholder = names.isNull() ? OdDbObjectId() : names->getAt(styleName);
        if (!placeholder.isNull())
          state.plotStyleId = placeholder;
      }
    }
  }
  // An id that opens no layer is stored too, with the default state, so that the failed open is
  // not repeated for each entity on it.
  return m_layers.emplace(layerId, state).first->second;
}

// Settles by-layer and by-block values into concrete ones, taking the top of m_traits as the
// enclosing reference. It pushes nothing, so the caller must push the result before drawing. On
// false the traits may be half filled and must not be used.
bool PlotDrawContext::resolve(const OdDbEntity& entity, PlotEntityTraits& traits) {
  if (entity.visibility() == OdDb::kInvisible)
    return false;
  // Started afresh for each entity, so that an attribute this one does not set cannot carry over
  // from the one before.
  m_given = GivenTraits();
  // While the flag is up, setColor and setLineWeight record what the entity asks for in m_given
  // instead of changing the traits on the stack.
  m_takingAttributes = true;
  entity.setAttributes(this);
  m_takingAttributes = false;
  const PlotEntityTraits* outer = m_traits.empty() ? nullptr : &m_traits.back();
  if (m_layerZeroId.isNull() && entity.database())
    m_layerZeroId = entity.database()->getLayerZeroId();
  // Inside a block, what lies on layer 0 takes the layer of its reference.
  traits.layerId = m_given.layerId;
  if (outer && (traits.layerId.isNull() || traits.layerId == m_layerZeroId))
    traits.layerId = outer->layerId;
  // Looked up after the layer 0 substitution, so that by-layer values and visibility come from the
  // layer the entity really plots on.
  const PlotLayerState& layer = layerState(traits.layerId);
  if (!layer.shown)
    return false;

  if (m_given.color.isByLayer())
    traits.color = colorWord(layer.color);
  else if (m_given.color.isByBlock())
    traits.color = outer ? outer->color : 0xC3000007u;
  else
    traits.color = colorWord(m_given.color);

  if (m_given.lineWeight == OdDb::kLnWtByLayer)
    traits.lineWeight = concreteLineWeight(layer.lineWeight);
  else if (m_given.lineWeight == OdDb::kLnWtByBlock)
    traits.lineWeight = outer ? outer->lineWeight : kPlotDefaultLineWeight;
  else
    traits.lineWeight = concreteLineWeight(m_given.lineWeight);

  // By-layer and by-block are turned into an actual id below, so the sink sees either a style by
  // id or, when no id results, the dictionary's default.
  traits.plotStyleType = OdDb::kPlotStyleNameById;
  if (m_given.plotStyleType == OdDb::kPlotStyleNameByLayer)
    traits.plotStyleId = layer.plotStyleId;
  else if (m_given.plotStyleType == OdDb::kPlotStyleNameByBlock)
    traits.plotStyleId = outer ? outer->plotStyleId : layer.plotStyleId;
  else
    traits.plotStyleId = m_given.plotStyleId;
  if (traits.plotStyleId.isNull())
    traits.plotStyleType = OdDb::kPlotStyleNameIsDictDefault;

  // A transparency of none of the three kinds leaves the alpha that PlotEntityTraits starts with.
  const OdCmTransparency transparency = entity.transparency();
  if (transparency.isByAlpha())
    traits.alpha = transparency.alpha();
  else if (transparency.isByBlock())
    traits.alpha = outer ? outer->alpha : 255;
  else if (transparency.isByLayer())
    traits.alpha = layer.alpha;

  // Linetype: by layer the layer's, by block the reference's; a hatch's
  // pattern is its own.
  OdDbDatabase* database = entity.database();
  // LTSCALE belongs to a database, so it is read again only when an entity comes from another
  // database than the last. A scale that is zero, negative or not finite counts as 1.
  if (database && database != m_database) {
    m_database = database;
    const double ltscale = database->getLTSCALE();
    m_ltscale = ltscale > 0.0 && std::isfinite(ltscale) ? ltscale : 1.0;
  }
  OdDbObjectId linetype = m_given.linetypeId;
  if (m_database && (linetype.isNull() || linetype == m_database->getLinetypeByLayerId()))
    linetype = layer.linetypeId;
  else if (m_database && linetype == m_database->getLinetypeByBlockId())
    linetype = outer ? outer->linetypeId : OdDbObjectId();
  // A null linetype means solid from here on. A hatch must not have its own pattern lines broken
  // up a second time by a linetype.
  if (kindOf(entity).hatch || (m_database && linetype == m_database->getLinetypeContinuousId()))
    linetype.setNull();
  traits.linetypeId = linetype;
  traits.linetype = m_linetypesShown ? linetypeOf(linetype) : nullptr;
  const double ownScale = m_given.linetypeScale > 0.0 && std::isfinite(m_given.linetypeScale) ? m_given.linetypeScale : 1.0;
  // Three scales multiply: the entity's own, the drawing's and the context's factor. With 2, 0.5
  // and 1 the pattern is drawn at its defined size.
  traits.patternScale = ownScale * m_ltscale * m_linetypeFactor;
  // Lineweights are hundredths of a millimetre. For a linetype made for a 1.0 pen, weight 50
  // scales the pattern by 0.5, and weight 0 scales it by 0.13 rather than shrinking it to nothing.
  if (traits.linetype && traits.linetype->isoPenWidth > 0.0)
    traits.patternScale *= std::max(traits.lineWeight / 100.0, kThinnestIsoPen) / traits.linetype->isoPenWidth;

  // The scale goes to the sink as the entity gave it; the checked and combined one is
  // patternScale, used for the patterns drawn here.
  traits.linetypeScale = m_given.linetypeScale;
  traits.materialId = m_given.materialId;
  // Kept apart from the current values, because setColor and setLineWeight may change those while
  // the entity draws, and a later by-block has to return to the entity's own.
  traits.entityColor = traits.color;
  traits.entityLineWeight = traits.lineWeight;
  return true;
}

// Has two roles: under resolve it records the entity's wish, and during drawing it changes the top
// of the stack. In the second role by-block means the entity's own colour, not that of the
// reference around it.
void PlotDrawContext::setColor(const OdCmColor& color) {
  if (m_takingAttributes) {
    m_given.color = color;
    return;
  }
  if (m_traits.empty())
    return;
  PlotEntityTraits& traits = m_traits.back();
  if (color.isByLayer())
    traits.color = colorWord(layerState(traits.layerId).color);
  else if (color.isByBlock())
    traits.color = traits.entityColor;
  else
    traits.color = colorWord(color);
  // The top of the stack has changed without changing depth, so it must be marked unsent or
  // sendTraits would take it for already delivered.
  m_sentDepth = 0;
}

void PlotDrawContext::setLineWeight(OdDb::LineWeight lineWeight) {
  if (m_takingAttributes) {
    m_given.lineWeight = lineWeight;
    return;
  }
  if (m_traits.empty())
    return;
  PlotEntityTraits& traits = m_traits.back();
  if (lineWeight == OdDb::kLnWtByLayer)
    traits.lineWeight = concreteLineWeight(layerState(traits.layerId).lineWeight);
  else if (lineWeight == OdDb::kLnWtByBlock)
    traits.lineWeight = traits.entityLineWeight;
  else
    traits.lineWeight = concreteLineWeight(lineWeight);
  m_sentDepth = 0;
}

void PlotDrawContext::sendTraits() {
  // A non-empty stack is at least 1 deep, so a sent depth of 0 never matches and forces a send.
  // Several primitives in a row under unchanged traits send them once.
  if (m_traits.empty() || m_sentDepth == m_traits.size())
    return;
  const PlotEntityTraits& traits = m_traits.back();
  KvPlotTraits record;
  record.color = traits.color;
  // With lineweights off, each pen goes out with weight 0. The traits keep the real weight, which
  // the ISO pattern scale has already used.
  record.lineweight = m_params.plotLineweights ? traits.lineWeight : 0;
  record.linetypeScale = traits.linetypeScale;
  record.plotStyleNameType = traits.plotStyleType;
  record.plotStyleNameId = traits.plotStyleId;
  record.materialId = traits.materialId;
  record.extraWords[0] = OdCmTransparency(traits.alpha).serializeOut();
  // Each setTraits turns the plot style on again.
  if (!m_params.plotWithPlotStyles)
    m_sink.setPlotStyleEnabled(false);
  m_sink.setTraits(&record);
  m_sentDepth = m_traits.size();
}

// ---------------------------------------------------------------- entities

bool PlotDrawContext::plots(const OdDbEntity& entity) {
  // The traits are thrown away; only the answer counts. It depends on the top of the stack, since
  // an entity on layer 0 inside a block takes the visibility of the reference's layer.
  PlotEntityTraits traits;
  return resolve(entity, traits);
}

void PlotDrawContext::drawEntity(const OdDbEntity& entity) {
  draw(&entity);
}

// Entry point for top-level entities and for what nested blocks hold: drawing a block's content
// comes back here with the reference's traits on the stack, which is how by-block values find
// their source.
void PlotDrawContext::draw(const OdGiDrawable* drawable) {
  if (!drawable || m_cancelled)
    return;
  // Something that is not an entity has no traits of its own, so its primitives go out under
  // whatever is on top of the stack.
  if (!drawable->isKindOf(OdDbEntity::desc())) {
    drawable->worldDraw(this);
    return;
  }
  const auto& entity = static_cast<const OdDbEntity&>(*drawable);
  // A block that holds a reference to itself, however deep, ends here.
  if (checkCancelled() || m_traits.size() >= kMaxNesting)
    return;
  PlotEntityTraits traits;
  if (!resolve(entity, traits))
    return;
  // The drawing plotted may not be the one being edited.
  if (m_traits.empty() && entity.database())
    m_isolines = plotIsolines(entity.database());
  const ClassKind& kind = kindOf(entity);
  if (kind.thickness)
    traits.extrusion = kind.thickness(entity);
  auto* object = const_cast<OdDbEntity*>(&entity);
  // beginObject may decline the object, and then nothing is drawn, but endObject is still called
  // so that the two stay paired.
  const bool begun = m_sink.beginObject(object);
  if (begun) {
    m_traits.push_back(traits);
    m_sentDepth = 0;
    // An entity that fails to draw leaves what it drew; the plot goes on
    // under the transforms it found.
    const size_t transforms = m_transforms.size();
    // Names the chain of references down to this entity while it draws, and is popped in step with
    // m_traits.
    m_path.push_back(entity.objectId());
    try {
      if (const OdArray<OdDbEntityPtr>* seen = seenLinesHere()) {
        // The seen lines lie in the world, whatever block the entity is in.
        m_transforms.push_back(m_transforms.front());
        // Drawn straight through worldDraw and not draw, so the lines take the traits of the
        // entity they stand for instead of resolving their own.
        for (const OdDbEntityPtr& line : *seen)
          line->worldDraw(this);
        m_transforms.pop_back();
      } else if (kind.image) {
        drawImage(static_cast<const OdDbRasterImage&>(entity));
      } else if ((m_shadedFaces || !kind.faceEdges || !drawFaceEdges(entity)) &&
                 (!kind.kept || !drawWipeout(static_cast<const OdDbKeptEntity&>(entity)))) {
        // Reached only when drawFaceEdges and drawWipeout were not called for or returned false,
        // so the entity still has to draw itself.
        if (kind.hatch &&
            static_cast<const OdDbHatch&>(entity).isPatternTooDense(dotsPerUnit()))
          m_filledDensePattern = true;
        entity.worldDraw(this);
      }
    } catch (const OdError&) {
      // Nested blocks may have pushed transforms before the failure. Without the cut back, the
      // entities that follow would be drawn in the wrong place.
      m_transforms.resize(transforms);
    }
    m_path.pop_back();
    m_traits.pop_back();
    // The enclosing entity's traits are on top again, but the sink still holds this one's, so they
    // must go out anew.
    m_sentDepth = 0;
  }
  m_sink.endObject(object);
}

// Draws the caller's points in place of the entity's own geometry, though still as that object and
// with its traits. No extrusion is set, so thickness plays no part.
void PlotDrawContext::drawOutline(const OdDbEntity& entity, const std::vector<OdGePoint3d>& points) {
  PlotEntityTraits traits;
  if (m_cancelled || points.empty() || !resolve(entity, traits))
    return;
  auto* object = const_cast<OdDbEntity*>(&entity);
  if (m_sink.beginObject(object)) {
    m_traits.push_back(traits);
    m_sentDepth = 0;
    drawChain(points, ChainCorners{}, false, OdGeVector3d::kZAxis);
    m_traits.pop_back();
    m_sentDepth = 0;
  }
  m_sink.endObject(object);
}

// Unlike draw, opens no object in the sink: pieces belong to the entity being drawn. That entity's
// traits are on top of the stack, so a by-block piece takes its colour and weight from it.
void PlotDrawContext::drawPiece(const OdDbEntity& entity, int depth) {
  PlotEntityTraits traits;
  if (m_cancelled || depth > 8 || !resolve(entity, traits))
    return;
  if (const ClassKind& kind = kindOf(entity); kind.thickness)
    traits.extrusion = kind.thickness(entity);
  m_traits.push_back(traits);
  m_sentDepth = 0;
  // Read by drawableShape, which passes the next depth down when a piece has to be exploded in
  // turn. Pieces 1 to 8 deep are drawn; the ninth is refused, which ends an explosion that keeps
  // yielding the same thing.
  ++m_pieceDepth;
  entity.worldDraw(this);
  --m_pieceDepth;
  m_traits.pop_back();
  m_sentDepth = 0;
}

void PlotDrawContext::drawableShape(const OdGiDrawable* drawable) {
  if (!drawable || !drawable->isKindOf(OdDbEntity::desc()) || m_pieceDepth > 8)
    return;
  const auto& entity = static_cast<const OdDbEntity&>(*drawable);
  // Solids, regions and surfaces: their edges and isolines from the modeler.
  OdArray<OdGePoint3dArray> wires;
  // The tolerance is in the entity's own units, since the wires are still to go through the
  // current transform. Success ends the matter even with no wires; explode is tried only when the
  // call fails.
  if (entity.getWireframe(m_isolines, localDeviation(), wires) == eOk) {
    for (const OdGePoint3dArray& wire : wires)
      drawChain(std::vector<OdGePoint3d>(wire.begin(), wire.end()), ChainCorners{ChainCorners::kEndsOnly}, false,
                OdGeVector3d::kZAxis);
    return;
  }
  // Anything else by the simpler entities it is made of.
  OdRxObjectPtrArray pieces;
  if (entity.explode(pieces) != eOk)
    return;
  for (const OdRxObjectPtr& piece : pieces) {
    if (!piece.isNull() && piece->isKindOf(OdDbEntity::desc()))
      drawPiece(static_cast<const OdDbEntity&>(*piece.get()), m_pieceDepth + 1);
  }
}

// The new transform acts first and the enclosing ones after it. With a scale of 2 on top, pushing
// a move by 3 along X takes the origin to 6, not 3. Each push needs its own pop.
void PlotDrawContext::pushModelTransform(const OdGeMatrix3d& xform) {
  m_transforms.push_back(current() * xform);
}

void PlotDrawContext::popModelTransform() {
  if (m_transforms.size() > 1)
    m_transforms.pop_back();
}

// localDeviation is the length that kPlotDeviationDots dots cover in current units, so the
// division gives dots per unit. Zero stands for an unknown density.
double PlotDrawContext::dotsPerUnit() const {
  const double deviation = localDeviation();
  return deviation > 0.0 ? kPlotDeviationDots / deviation : 0.0;
}

void PlotDrawContext::getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& pixelDensity) const {
  const double dots = dotsPerUnit();
  pixelDensity.set(dots, dots);
}

// m_deviation is measured in the sink's units, so a transform that enlarges needs a finer
// tolerance: 0.5 under a scale of 10 becomes 0.05. A scale that is zero or not finite leaves it as
// it is.
double PlotDrawContext::localDeviation() const {
  const double scale = current().scale();
  return scale > 0.0 && std::isfinite(scale) ? m_deviation / scale : m_deviation;
}

// ---------------------------------------------------------------- primitives

void PlotDrawContext::sendPolyline(const OdGePoint3d* points, size_t count) {
  if (count == 0)
    return;
  const OdGeMatrix3d& m = current();
  // m_sent is a buffer reused between calls. It holds at least two points, because a single one is
  // sent as a line of no length to make a dot.
  m_sent.resize(std::max<size_t>(count, 2));
  for (size_t i = 0; i < count; ++i)
    m_sent[i] = m * points[i];
  if (count == 1)
    m_sent[1] = m_sent[0];  // a dot
  sendTraits();
  m_sink.polyline(static_cast<int>(m_sent.size()), m_sent.data());
}

void PlotDrawContext::sendPolygon(const std::vector<OdGePoint3d>& points) {
  // Fewer than three points enclose nothing, so they go out as a line or a dot instead of being
  // lost.
  if (points.size() < 3)
    return sendPolyline(points);
  const OdGeMatrix3d& m = current();
  m_sent.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    m_sent[i] = m * points[i];
  sendTraits();
  m_sink.polygon(static_cast<int>(m_sent.size()), m_sent.data(), 0);
}

void PlotDrawContext::polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                               OdIntPtr /*baseSubEntMarker*/) {
  if (numVertices > 0 && vertexList)
    drawChain(std::vector<OdGePoint3d>(vertexList, vertexList + numVertices), ChainCorners{}, false,
              normal ? *normal : OdGeVector3d::kZAxis);
}

void PlotDrawContext::polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) {
  if (numVertices > 0 && vertexList)
    drawFilled(std::vector<OdGePoint3d>(vertexList, vertexList + numVertices), ChainCorners{});
}

void PlotDrawContext::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    return;
  // Any direction in the circle's plane will do as the start. A radius of zero makes it a zero
  // vector, on which circularArc returns without drawing.
  const OdGeVector3d start = OdGeMatrix3d::planeToWorld(normal).getCsXAxis().normal() * radius;
  circularArc(center, radius, normal, start, kTwoPi);
}

void PlotDrawContext::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d& startVector, double sweepAngle) {
  if (normal.isZeroLength() || startVector.isZeroLength() || !std::isfinite(sweepAngle))
    return;
  // x points at the arc's start and y a quarter turn on about the normal, so a point at angle a is
  // center + x cos a + y sin a, and a positive sweep runs counterclockwise seen against the
  // normal.
  const OdGeVector3d x = startVector.normal() * radius;
  const OdGeVector3d y = normal.normal().crossProduct(startVector.normal()) * radius;
  if (m_measuringBoxes)
    return arcByItsBox(center, x, y, sweepAngle, normal);
  const int segments = arcSegments(radius, sweepAngle, localDeviation());
  const bool full = std::fabs(sweepAngle) >= kTwoPi;
  std::vector<OdGePoint3d>& points = m_arcPoints;
  points.resize(static_cast<size_t>(segments) + 1);
  // Each chord's end turned from the last by one step; every 16 steps
  // the angle is taken afresh, so that no error builds up.
  const double step = sweepAngle / segments, stepCos = std::cos(step), stepSin = std::sin(step);
  double c = 1.0, s = 0.0;
  for (int k = 0; k <= segments; ++k) {
    // A full turn closes on the very first point, since a computed last point could miss it by a
    // rounding error and leave a gap.
    if (k == segments && full) {
      points[k] = points.front();
      break;
    }
    if (k % 16 == 0) {
      const double a = sweepAngle * k / segments;
      c = std::cos(a);
      s = std::sin(a);
    }
    points[k] = center + x * c + y * s;
    // Both sums need the old c and s, so the new cosine waits in a temporary until the sine is
    // done.
    const double turned = c * stepCos - s * stepSin;
    s = s * stepCos + c * stepSin;
    c = turned;
  }
  drawChain(points, ChainCorners{ChainCorners::kEndsOnly}, false, normal);
}

// Stands in for the flattened arc when only extents matter: the few points where it reaches
// furthest give the exact box. For a quarter circle from X to Y in an unturned view, the angles
// kept are 0 and a quarter turn, while those at a half and three quarters fall outside the sweep.
void PlotDrawContext::arcByItsBox(const OdGePoint3d& center, const OdGeVector3d& x, const OdGeVector3d& y,
                                  double sweep, const OdGeVector3d& normal) {
  // In the sink's coordinates the arc runs c + X cos a + Y sin a: along
  // each axis it reaches furthest where tan a = Y / X, and half a turn on.
  const OdGeMatrix3d& m = current();
  const OdGeVector3d drawnX = m * x, drawnY = m * y;
  const bool full = std::fabs(sweep) >= kTwoPi;
  std::vector<double> angles{0.0};
  for (const double a0 : {std::atan2(drawnY.x, drawnX.x), std::atan2(drawnY.y, drawnX.y)})
    for (const double a : {a0, a0 + kTwoPi / 2.0}) {
      // The same angle taken the way the arc turns, within one turn.
      double along = std::fmod(a, kTwoPi);
      if (sweep >= 0.0 && along < 0.0)
        along += kTwoPi;
      if (sweep < 0.0 && along > 0.0)
        along -= kTwoPi;
      if (full || std::fabs(along) <= std::fabs(sweep))
        angles.push_back(along);
    }
  if (!full)
    angles.push_back(sweep);
  // Ordered by distance from the start, so that the points follow the arc in either direction and
  // the chain's ends are the arc's ends. Repeated angles do no harm to the box.
  std::sort(angles.begin(), angles.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
  std::vector<OdGePoint3d>& points = m_arcPoints;
  points.clear();
  for (const double a : angles)
    points.push_back(center + x * std::cos(a) + y * std::sin(a));
  drawChain(points, ChainCorners{ChainCorners::kEndsOnly}, false, normal);
}

void PlotDrawContext::ellipArc(const OdGeEllipArc3d& arc) {
  drawChain(flattenCurve(arc, arc.startAng(), arc.endAng(), localDeviation(), 16),
            ChainCorners{ChainCorners::kEndsOnly}, false, arc.normal());
}

void PlotDrawContext::nurbs(const OdGeNurbCurve3d& curve) {
  OdGeInterval interval;
  curve.getInterval(interval);
  // The starting chords grow with the control points, so that a curve with many bends is not
  // sampled too coarsely: 3 points give 16 chords, 10 give 40.
  const int chords = std::max(16, curve.numControlPoints() * 4);
  drawChain(flattenCurve(curve, interval.lowerBound(), interval.upperBound(), localDeviation(), chords),
            ChainCorners{ChainCorners::kEndsOnly}, false, OdGeVector3d::kZAxis);
}

void PlotDrawContext::pline(const OdGiPolyline& polyline) {
  const size_t count = polyline.vertices.size();
  if (count == 0 || polyline.normal.isZeroLength())
    return;
  // The vertices are 2D in the plane of the normal, raised by the elevation, and have to be
  // brought to world axes before they are drawn.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(polyline.normal);
  auto world = [&](const OdGePoint2d& p) { return toWorld * OdGePoint3d(p.x, p.y, polyline.elevation); };
  if (count == 1)
    return drawChain({world(polyline.vertices[0].point)}, ChainCorners{}, false, polyline.normal);
  // A closed polyline has one segment more, back to vertex 0: four vertices make four segments
  // closed and three open. The modulo below picks that last end point.
  const size_t segments = polyline.closed ? count : count - 1;
  const double deviation = localDeviation();
  bool wide = false;
  for (size_t i = 0; i < segments && !wide; ++i)
    wide = polyline.vertices[i].startWidth > 0.0 || polyline.vertices[i].endWidth > 0.0;
  // One chain through every segment, its vertices flagged; a straight
  // segment adds its end alone. Wide ones keep each segment's points and
  // where they begin in the chain, for the band's sides.
  std::vector<std::vector<ChainPoint>> runs(wide ? segments : 0);
  std::vector<size_t> starts(wide ? segments : 0);
  std::vector<OdGePoint3d> points;
  std::vector<char> vertices;
  points.reserve(segments + 1);
  vertices.reserve(segments + 1);
  points.push_back(world(polyline.vertices[0].point));
  vertices.push_back(1);
  for (size_t i = 0; i < segments; ++i) {
    const OdGiPolyline::Vertex& from = polyline.vertices[i];
    const OdGePoint2d& to = polyline.vertices[(i + 1) % count].point;
    // Wide straight segments take the longer way through bulgeSegment too, because the band needs
    // the left-hand directions that come with its points.
    if (!wide && from.bulge == 0.0) {
      points.push_back(world(to));
      vertices.push_back(1);
      continue;
    }
    std::vector<ChainPoint> run = bulgeSegment(from.point, to, from.bulge, deviation);
    // The segment begins at the point already in the chain, the end of the one before. If the
    // first run has 5 points, the second starts at index 4.
    if (wide)
      starts[i] = points.size() - 1;
    // Starts from 1 because the run's first point is the chain's last. Only the run's final point
    // is flagged as a vertex; those between are chords of an arc.
    for (size_t k = 1; k < run.size(); ++k) {
      points.push_back(world(run[k].point));
      vertices.push_back(k + 1 == run.size() ? 1 : 0);
    }
    if (wide)
      runs[i] = std::move(run);
  }
  const ChainCorners corners{ChainCorners::kFlagged, &vertices};
  if (!wide)
    return drawChain(points, corners, !polyline.plinegen, polyline.normal);

  // Wide segments are filled bands, their width running from the start
  // width to the end width; the linetype breaks them into pieces of band.
  MeasuredChain chain(points.data(), points.size());
  std::vector<PatternPiece> pieces;
  std::vector<PatternMark> marks;
  // Without a pattern to lay, the whole chain is one piece, so solid and dashed bands share the
  // loop below.
  if (!chainPieces(chain, corners, !polyline.plinegen, pieces, marks))
    pieces.assign(1, PatternPiece{0.0, chain.length()});
  std::vector<OdGePoint3d> cut;
  std::vector<double> places;
  size_t next = 0;  // the first piece that reaches past the segments drawn
  for (size_t i = 0; i < segments; ++i) {
    const OdGiPolyline::Vertex& from = polyline.vertices[i];
    const std::vector<ChainPoint>& run = runs[i];
    const size_t first = starts[i];
    const double begin = chain.alongAt(first), end = chain.alongAt(first + run.size() - 1);
    const bool narrow = from.startWidth <= 0.0 && from.endWidth <= 0.0;
    // next is not moved on here, because one dash may span several segments. With a segment ending
    // at 5, a dash from 4 to 6 gives 4 to 5 here and 5 to 6 in the next.
    for (size_t p = next; p < pieces.size() && pieces[p].from <= end; ++p) {
      const double a = std::max(pieces[p].from, begin), b = std::min(pieces[p].to, end);
      // Drops a dash that merely touches the segment's end, which the neighbour draws, but keeps a
      // true dot, whose from and to are equal.
      if (b < a || (b == a && pieces[p].to > pieces[p].from))
        continue;
      chain.cut(a, b, cut, &places);
      if (narrow) {
        drawRun(cut, &places, corners);
        continue;
      }
      const size_t n = cut.size();
      std::vector<OdGePoint3d> band(n * 2);
      // Places are fractional indices in the chain, and taking off first makes them indices in the
      // segment's run.
      for (size_t k = 0; k < n; ++k) {
        // The side at the point, between those of the segment's points
        // about it, and the width at its share of the segment's length.
        const double local = std::clamp(places[k] - static_cast<double>(first), 0.0,
                                        static_cast<double>(run.size() - 1));
        // Capped at the last but one so that index + 1 exists: at the end of a 5-point run, local
        // is 4, index 3 and t 1.
        const auto index = std::min(static_cast<size_t>(local), run.size() - 2);
        const double t = local - static_cast<double>(index);
        OdGeVector2d left = run[index].left * (1.0 - t) + run[index + 1].left * t;
        if (!left.isZeroLength())
          left = left.normal();
        const OdGeVector3d side = toWorld * OdGeVector3d(left.x, left.y, 0.0);
        const double along = chain.alongAt(first + index) +
                             t * (chain.alongAt(first + index + 1) - chain.alongAt(first + index));
        // A segment of no length has no share to measure and takes its start width. With widths 2
        // and 4, a point halfway has half width 1.5.
        const double share = end > begin ? std::clamp((along - begin) / (end - begin), 0.0, 1.0) : 0.0;
        const double half = (from.startWidth + (from.endWidth - from.startWidth) * share) / 2.0;
        band[k] = cut[k] + side * half;
        // The other side is filled from the back, so that the outline runs up one side and returns
        // down the other. With n = 3 the left side is 0 to 2 and the right one 5 down to 3.
        band[band.size() - 1 - k] = cut[k] - side * half;
      }
      std::vector<char> bandCorners(band.size(), 0);
      // The four ends of the band are true corners; the points between merely follow the segment's
      // curve.
      bandCorners.front() = bandCorners.back() = bandCorners[n - 1] = bandCorners[n] = 1;
      drawFilled(band, ChainCorners{ChainCorners::kFlagged, &bandCorners});
    }
    while (next < pieces.size() && pieces[next].to <= end) ++next;
  }
  const PlotEntityTraits& traits = m_traits.back();
  for (const PatternMark& mark : marks) {
    OdGePoint3d at;
    OdGeVector3d along;
    chain.pointAt(mark.at, at, along);
    drawPatternText(traits.linetype->texts[mark.text], at, along, polyline.normal, traits.patternScale);
  }
}

// An empty or inverted box is ignored and the one before stays in force. sendUnbounded cuts rays
// and construction lines to it.
void PlotDrawContext::setViewBox(const OdGePoint2d& min, const OdGePoint2d& max) {
  if (max.x > min.x && max.y > min.y) {
    m_viewMin = min;
    m_viewMax = max;
  }
}

void PlotDrawContext::xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) {
  sendUnbounded(firstPoint, secondPoint, false);
}

void PlotDrawContext::ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) {
  sendUnbounded(basePoint, throughPoint, true);
}

// Clips the line first + t (second - first) to the view box, one axis at a time, narrowing the
// range low to high. For a construction line from (5, 5) through (6, 5) and a box of 0 to 10, the
// margin is 0.1, t runs from -5.1 to 5.1 and x from -0.1 to 10.1. A ray starts at t = 0.
void PlotDrawContext::sendUnbounded(const OdGePoint3d& first, const OdGePoint3d& second, bool ray) {
  if (!m_linesWithoutEnd)
    return;
  const OdGePoint3d from = toDrawing(first), to = toDrawing(second);
  const double dx = to.x - from.x, dy = to.y - from.y;
  // The box with a margin, so that the cut ends lie outside what is seen.
  const double marginX = (m_viewMax.x - m_viewMin.x) * 0.01, marginY = (m_viewMax.y - m_viewMin.y) * 0.01;
  const double box[2][2] = {{m_viewMin.x - marginX, m_viewMax.x + marginX},
                            {m_viewMin.y - marginY, m_viewMax.y + marginY}};
  double low = ray ? 0.0 : -1e300, high = 1e300;
  const double start[2] = {from.x, from.y}, step[2] = {dx, dy};
  for (int axis = 0; axis < 2; ++axis) {
    // A line parallel to this pair of sides never crosses them, so it is either outside for good
    // or not limited by this axis. This also avoids dividing by zero.
    if (std::fabs(step[axis]) < 1e-300) {
      if (start[axis] < box[axis][0] || start[axis] > box[axis][1])
        return;
      continue;
    }
    double t0 = (box[axis][0] - start[axis]) / step[axis], t1 = (box[axis][1] - start[axis]) / step[axis];
    if (t0 > t1)
      std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
  }
  // Written as a negation so that a range that is not a number is rejected too. A line seen end-on
  // has no direction on the page and is dropped.
  if (!(low <= high) || (dx == 0.0 && dy == 0.0))
    return;
  // A linetype's pattern runs from the base point on.
  const OdGeVector3d line = second - first;
  const double unit = line.length();
  if (!m_traits.empty() && m_traits.back().linetype && unit > 0.0) {
    const PlotEntityTraits& traits = m_traits.back();
    const OdGeVector3d along = line / unit;
    // The range of t found on the page holds in model space as well, because the transform keeps
    // ratios along a line.
    const OdGePoint3d seen = first + line * low;
    std::vector<PatternPiece> pieces;
    std::vector<PatternMark> marks;
    // Only a pattern whose repeat covers at least a dot is laid out. A finer one, or one
    // patternPieces declines, falls through to the solid line below.
    if (traits.linetype->length * traits.patternScale >= localDeviation() / kPlotDeviationDots &&
        patternPieces(*traits.linetype, traits.patternScale, unit * (high - low), false, unit * low, kMostPatternPieces,
                      pieces, &marks)) {
      for (const PatternPiece& piece : pieces)
        sendPolyline({seen + along * piece.from, seen + along * piece.to});
      for (const PatternMark& mark : marks)
        drawPatternText(traits.linetype->texts[mark.text], seen + along * mark.at, along, OdGeVector3d::kZAxis,
                        traits.patternScale);
      return;
    }
  }
  OdGePoint3d ends[2] = {OdGePoint3d(from.x + dx * low, from.y + dy * low, 0.0),
                         OdGePoint3d(from.x + dx * high, from.y + dy * high, 0.0)};
  // The ends are already in the sink's coordinates, so they bypass sendPolyline, which would
  // transform them a second time.
  sendTraits();
  m_sink.polyline(2, ends);
}

void PlotDrawContext::shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList) {
  if (numVertices <= 0 || !vertexList || faceListSize <= 0 || !faceList)
    return;
  // Faces that are not shaded show their edges alone.
  if (!m_shadedFaces)
    return shellEdges(numVertices, vertexList, faceListSize, faceList);
  sendTraits();
  // Each face, with the holes that follow it (their counts negative), goes
  // as a shape of its own: filled together, the faces a closed mesh turns
  // away (its far side, running the other way round as seen) would cancel
  // those in front.
  std::vector<OdGePoint3d> corners;
  std::vector<OdInt32> faces;
  for (OdInt32 at = 0; at < faceListSize;) {
    corners.clear();
    faces.clear();
    bool whole = true;
    do {
      // Widened to 64 bits first, as the lowest 32-bit value has no positive counterpart in 32
      // bits.
      const OdInt64 count = std::llabs(static_cast<OdInt64>(faceList[at]));
      // Faces before this one have already gone to the sink; this one and the rest are given up,
      // since nothing tells where the next face would begin.
      if (count > faceListSize - at - 1)
        return;  // the list ends inside the face
      faces.push_back(faceList[at] < 0 ? -static_cast<OdInt32>(count) : static_cast<OdInt32>(count));
      for (OdInt64 k = 1; k <= count; ++k) {
        const OdInt32 index = faceList[at + k];
        whole = whole && index >= 0 && index < numVertices;
        // Corners are copied face by face, so the indices are renumbered from 0: a face listed as
        // 3, 7, 8, 9 goes out as 3, 0, 1, 2.
        faces.push_back(static_cast<OdInt32>(corners.size()));
        // After a bad index, filler points keep the walk going, so that at still lands on the next
        // face although this one will not be sent.
        corners.push_back(whole ? toDrawing(vertexList[index]) : OdGePoint3d());
      }
      at += static_cast<OdInt32>(count) + 1;
    } while (at < faceListSize && faceList[at] < 0);
    // A face with a corner that names no vertex is left out.
    if (whole && !corners.empty())
      m_sink.shell(static_cast<int>(corners.size()), corners.data(), static_cast<int>(faces.size()), faces.data(),
                   nullptr, nullptr);
  }
}

void PlotDrawContext::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           double height, double width, double oblique, const OdString& msg,
                           const OdGiTextStyle* style) {
  const int length = msg.getLength();
  // The negated test on height rejects a value that is not a number along with zero and negative
  // ones.
  if (length == 0 || !(height > 0.0) || direction.isZeroLength() || normal.isZeroLength())
    return;
  if (!(width > 0.0))
    width = 1.0;
  const OdGeVector3d along = direction.normal();
  const OdGeVector3d up = normal.normal().crossProduct(along).normal();
  LOGFONTW font{};
  const OdString face = odgiTextFace(style);
  // One place less than the array is copied, and the structure starts zeroed, so a long face name
  // is cut but stays terminated.
  std::wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  font.lfWeight = style && style->bold ? 700 : 400;
  font.lfItalic = style && style->italic ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  sendTraits();
  // Each character's advance in text heights, as the text's extents measure it.
  const std::vector<double> advances = odgiTextAdvances(style, msg.str());

  // On the page: the run's start, its unit direction and up, and the sizes
  // they scale to.
  const OdGeMatrix3d& m = m_transforms.back();
  const OdGeVector3d pageAlong = m * along;
  const OdGeVector3d pageUp = m * up;
  const double alongScale = std::hypot(pageAlong.x, pageAlong.y);
  const double upScale = std::hypot(pageUp.x, pageUp.y);
  // The device's text takes a run upright, unslanted and unmirrored on the
  // page; any other run is drawn as its glyphs' outlines.
  const double turn = pageAlong.x * pageUp.y - pageAlong.y * pageUp.x;
  // The dot product, zero when up is still square to the run. The test below scales its tolerance
  // by both lengths, so that it works alike for large and small text.
  const double skew = pageAlong.x * pageUp.x + pageAlong.y * pageUp.y;
  const bool upright = turn > 0.0 && std::fabs(skew) <= 1e-9 * alongScale * upScale &&
                       std::fabs(std::tan(oblique)) <= 1e-9;
  // A shape font's stand-in face stretches its glyphs to fill their cells;
  // a run goes in pieces of one stretch (a Chinese glyph already fills its
  // cell, a Latin one is narrower).
  const std::wstring& text = msg.str();
  // For measuring, the run stays in one piece with no stretch, which spares working out the
  // stretch of each glyph.
  const bool runWhole = m_measuringBoxes && upright && alongScale > 1e-12 && upScale > 1e-12;
  const std::vector<double> stretches =
      runWhole ? std::vector<double>(text.size(), 1.0) : odgiGlyphStretches(style, text);
  double before = 0.0;  // the advances of the pieces before, in text heights
  for (size_t from = 0; from < text.size();) {
    size_t to = from + 1;
    while (to < text.size() && std::fabs(stretches[to] - stretches[from]) <= 1e-9) ++to;
    const double glyphStretch = stretches[from];
    const wchar_t* piece = text.c_str() + from;
    const int pieceLength = static_cast<int>(to - from);
    const double* pieceAdvances = advances.data() + from;
    // Advances are in text heights, so they are scaled to a length. With 1.5 heights before,
    // height 2 and width 0.8, the piece starts 2.4 along.
    const OdGePoint3d pieceStart = position + along * (before * height * width);
    LOGFONTW pieceFont = font;
    // Starts as declined, so a run the device was never offered goes to the outlines like one the
    // sink refused.
    int declined = 1;
    if (upright && alongScale > 1e-12 && upScale > 1e-12) {
      const OdGePoint3d pageStart = m * pieceStart;
      const OdGeVector3d runDirection(pageAlong.x / alongScale, pageAlong.y / alongScale, 0.0);
      const OdGeVector3d runUp(pageUp.x / upScale, pageUp.y / upScale, 0.0);
      std::vector<double>& pageAdvances = m_pageAdvances;
      pageAdvances.assign(pieceAdvances, pieceAdvances + pieceLength);
      for (double& advance : pageAdvances) advance *= height * width * alongScale;
      const double at[3] = {pageStart.x, pageStart.y, 0.0};
      // The glyphs' width against their height (the sink scales the height):
      // a natural glyph is half as wide as high.
      const double stretch = width * glyphStretch * alongScale / upScale;
      // At natural proportions the font keeps its zero height and width.
      if (std::fabs(stretch - 1.0) > 1e-9) {
        pieceFont.lfHeight = -kTextWidthBase;
        // Width 0.8 with even scales gives 400 against the height of 1000. The cap holds the
        // result to 5,000,000, well within a LONG, and the floor of 1 matters because a width of 0
        // would ask for the font's natural one.
        pieceFont.lfWidth = static_cast<LONG>(std::lround(std::min(stretch, 1e4) * kTextWidthBase / 2.0));
        if (pieceFont.lfWidth < 1)
          pieceFont.lfWidth = 1;
      }
      declined = m_sink.text(at, &runDirection, &runUp, 0, 0, height * upScale, &pieceFont, piece, pieceLength,
                             pageAdvances.data());
    }
    if (declined != 0) {
      // The outlines stretch by the width: each advance is taken back by the
      // glyphs' own stretch, so that the glyphs land where the run says.
      std::vector<double> outlineAdvances(pieceAdvances, pieceAdvances + pieceLength);
      // An advance of 0.9 with a glyph stretch of 1.5 is passed as 0.6, which the outlines' width
      // brings back to 0.9. They get the plain font, since the stretch is already in the width
      // argument.
      for (double& advance : outlineAdvances) advance /= glyphStretch;
      textOutlines(pieceStart, along, up, height, width * glyphStretch, oblique,
                   OdString(std::wstring(piece, static_cast<size_t>(pieceLength)).c_str()), outlineAdvances, font);
    }
    // Summed from the advances as measured, not the corrected ones, so the next piece starts at
    // the same place whichever way this one was drawn.
    for (int i = 0; i < pieceLength; ++i) before += pieceAdvances[i];
    from = to;
  }
}

}  // namespace zarn::host::plot
