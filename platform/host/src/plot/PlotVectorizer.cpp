/*
 * Draws a layout's block into a plot sink and measures what model space draws. drawLayout works
 * out the view and the chord deviation, gathers the block's entity ids in draw order and hands the
 * entities to a PlotDrawContext, which writes to the sink. A paper-space viewport goes through
 * drawViewport instead, where a second context draws model space under its own clip and transform.
 * Both contexts share one sink, so what drawViewport pushes it takes off again before the next
 * entity. drawnExtents sends model space through the same kind of context into an ExtentsSink and
 * keeps the results per thread.
 */
#include "PlotVectorizerImpl.h"

#include "CoordinateSystems.h"
#include "ExtentsSink.h"
#include "ExtentsVariables.h"
#include "PlotDrawContext.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/ViewportMatrix.h>

#include <drawing/DbAbstractViewTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbChangeStamp.h>
#include <drawing/DbCircle.h>
#include <drawing/DbCurve.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayout.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix2d.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <set>
#include <vector>

namespace zarn::host::plot {

namespace {

// World to drawing coordinates of a layout: the display coordinates of
// model space's active viewport, or of the layout's overall viewport; a
// view plot's named view in place of either.
OdGeMatrix3d layoutView(const OdDbBlockTableRecord& block, bool modelSpace, const KvPlotVectorizeParams& params) {
  // A view that can't be opened, or whose direction has no length, falls through to the viewport's
  // view below.
  if (params.areaKind == kKvPlotAreaView && !params.viewId.isNull()) {
    OdDbAbstractViewTableRecordPtr view =
        OdDbAbstractViewTableRecord::cast(params.viewId.openObject(OdDb::kForRead).get());
    if (!view.isNull()) {
      KvViewState state;
      state.direction = view->viewDirection();
      state.target = view->target();
      state.twist = view->viewTwist();
      if (!state.direction.isZeroLength())
        return worldToDisplay(state);
    }
  }
  OdDbDatabase* database = block.database();
  if (modelSpace)
    return jwtfWcs2DcsUseVp(database ? database->getActiveViewportId() : OdDbObjectId());
  OdDbLayoutPtr layout = OdDbLayout::cast(block.getLayoutId().openObject(OdDb::kForRead).get());
  return layout.isNull() ? OdGeMatrix3d::kIdentity : jwtfWcs2DcsUseVp(layout->overallVportId());
}

// The visual style model space's active viewport shows; null for none.
OdDbObjectId activeVisualStyle(OdDbDatabase* database) {
  if (!database)
    return OdDbObjectId();
  OdDbViewportTableRecordPtr active =
      OdDbViewportTableRecord::cast(database->getActiveViewportId().openObject(OdDb::kForRead).get());
  return active.isNull() ? OdDbObjectId() : active->visualStyle();
}

// The x and y rows of a matrix that keeps the drawing plane.
OdGeMatrix2d planePart(const OdGeMatrix3d& m) {
  // Drops the z row and column; the translation moves from column 3 of the 3D matrix to column 2
  // of the 2D one.
  OdGeMatrix2d result;
  result(0, 0) = m(0, 0);
  result(0, 1) = m(0, 1);
  result(0, 2) = m(0, 3);
  result(1, 0) = m(1, 0);
  result(1, 1) = m(1, 1);
  result(1, 2) = m(1, 3);
  return result;
}

// The window plot's list; everything when there is none.
class ObjectFilter {
 public:
  explicit ObjectFilter(const KvPlotVectorizeParams& params) {
    // Only the value 1 turns the list on. An active list with a null pointer or a count of zero or
    // less takes nothing, rather than everything.
    m_active = params.hasObjectList == 1;
    if (m_active && params.objectIds)
      m_ids.insert(params.objectIds, params.objectIds + std::max(0, params.objectCount));
  }
  bool active() const { return m_active; }
  bool takes(const OdDbObjectId& id) const { return !m_active || m_ids.count(id) != 0; }

 private:
  bool m_active = false;
  std::set<OdDbObjectId> m_ids;
};

// The entities of a block, in draw order.
std::vector<OdDbObjectId> entitiesOf(const OdDbBlockTableRecord& block) {
  // Collecting the ids first lets callers release the block before drawing, and filter or reorder
  // the list.
  std::vector<OdDbObjectId> ids;
  ids.reserve(block.entityIds().size());  // the list is shared, not copied
  for (OdDbObjectIteratorPtr it = block.newIterator(true, true, true); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

// A curve as a closed chain of points within the deviation (a viewport's
// clipping boundary): polylines by their vertices and arcs, other curves
// by their parameters.
std::vector<OdGePoint2d> curveOutline(const OdDbCurve& curve, double deviation) {
  std::vector<OdGePoint2d> outline;
  double from = 0.0, to = 0.0;
  // A curve without a usable parameter range gives an empty outline, and drawViewport then keeps
  // the rectangle. The negated comparison also turns away a NaN.
  if (curve.getStartParam(from) != eOk || curve.getEndParam(to) != eOk || !(to > from))
    return outline;
  int steps = 256;
  if (curve.isKindOf(OdDbCircle::desc())) {
    const auto& circle = static_cast<const OdDbCircle&>(curve);
    // A chord spanning an angle of 2 * acos(1 - d / r) strays at most d from the circle. Radius 10
    // and deviation 0.1 give about 0.283 radians a chord, 22.2 chords a turn, so 23 steps. A
    // deviation as large as the radius would give 2, which the lower bound raises to 8.
    steps = std::max(8, std::min(4096, static_cast<int>(std::ceil(
                                            kTwoPi / (2.0 * std::acos(std::max(0.0, 1.0 - deviation /
                                                                                       std::max(circle.radius(), 1e-12))))))));
  } else if (curve.isKindOf(OdDbPolyline::desc())) {
    // A polyline's parameter grows by 1 a segment, so 32 steps for each land on the vertices and
    // follow arcs between them: three segments make 96 steps, with vertices at i = 0, 32 and 64.
    steps = static_cast<int>(std::ceil(to - from)) * 32;
  }
  // The end parameter is left out, since on a closed curve it is the start point again.
  for (int i = 0; i < steps; ++i) {
    OdGePoint3d point;
    if (curve.getPointAtParam(from + (to - from) * i / steps, point) == eOk)
      outline.emplace_back(point.x, point.y);
  }
  return outline;
}

// A viewport of a paper-space layout: its border, then model space as its
// view shows it, clipped to it. The sink's transform takes the view's
// display coordinates to the paper's drawing coordinates meanwhile.
void drawViewport(const OdDbViewport& viewport, PlotDrawContext& paper, const OdGeMatrix3d& paperView,
                  double deviation, const ObjectFilter& filter, KvPlotDataDumpper& sink,
                  const KvPlotVectorizeParams& params) {
  if (!paper.plots(viewport))
    return;
  const OdDbObjectId viewportId = viewport.objectId();
  // A listed viewport shows all of model space; an unlisted one loses its border but still shows
  // the model space entities that are listed themselves.
  const bool listed = filter.takes(viewportId);
  const OdGePoint3d centre = viewport.centerPoint();
  const double halfWidth = viewport.width() / 2.0, halfHeight = viewport.height() / 2.0;
  std::vector<OdGePoint2d> clip{{centre.x - halfWidth, centre.y - halfHeight},
                                {centre.x + halfWidth, centre.y - halfHeight},
                                {centre.x + halfWidth, centre.y + halfHeight},
                                {centre.x - halfWidth, centre.y + halfHeight}};
  // A viewport clipped by a curve has that curve, a paper space entity
  // drawn by itself, for its border in place of its rectangle.
  bool clippedByCurve = false;
  if (viewport.isNonRectClipOn()) {
    OdDbCurvePtr curve = OdDbCurve::cast(viewport.nonRectClipEntityId().openObject(OdDb::kForRead).get());
    if (!curve.isNull()) {
      std::vector<OdGePoint2d> outline = curveOutline(*curve, deviation);
      // Fewer than three points enclose no area, so the rectangle then stays as both clip and
      // border.
      if (outline.size() >= 3) {
        clip = std::move(outline);
        clippedByCurve = true;
      }
    }
  }
  if (listed && !clippedByCurve) {
    std::vector<OdGePoint3d> border;
    for (const OdGePoint2d& corner : clip)
      border.emplace_back(corner.x, corner.y, centre.z);
    border.push_back(border.front());
    paper.drawOutline(viewport, border);
  }
  // Only the contents are at stake from here on: a viewport that is off or has no usable height
  // keeps the border sent above. The height checks also guard the divisions by viewHeight and
  // halfHeight below.
  if (!viewport.isOn() || !(viewport.viewHeight() > 0.0) || !(viewport.height() > 0.0) || paper.cancelled())
    return;
  const OdGeMatrix2d paperPlane = planePart(paperView);

  // Display coordinates of the view to paper: its centre on the
  // viewport's, at the viewport's scale.
  const double scale = viewport.height() / viewport.viewHeight();
  const OdGePoint2d viewCenter = viewport.viewCenter();
  const OdGeMatrix2d toPaper =
      OdGeMatrix2d::translation(OdGeVector2d(centre.x - viewCenter.x * scale, centre.y - viewCenter.y * scale)) *
      OdGeMatrix2d::scaling(scale);
  const OdGeMatrix2d total = paperPlane * toPaper;
  // A damaged viewport's view (a height past the doubles' range either
  // way) maps model space to no paper size the sink can take back: only
  // its border plots.
  OdGeMatrix2d back;
  // This has to be settled before anything is pushed: a return after the push would leave the clip
  // and transform on the sink for the next entity.
  if (!std::isfinite(scale) || !std::isfinite(total.scale()) ||
      !total.inverse(back, OdGeContext::gTol.equalVector()))
    return;

  // The clip is pushed before the view's transform is appended, so its points have to be in the
  // paper's drawing coordinates already.
  for (OdGePoint2d& point : clip)
    point = paperPlane * point;
  const int clipCount = static_cast<int>(clip.size());
  const int saved = sink.pushClipBoundary(clip.data(), &clipCount, 1);
  sink.appendTransform(&total);
  const double totalScale = total.scale();
  // This context works in the view's units, so the deviation is divided by the scale: 0.1 on paper
  // at a total scale of 2 is 0.05 here.
  PlotDrawContext model(sink, params, jwtfWcs2DcsUseVp(viewportId),
                        totalScale > 0.0 ? deviation / totalScale : deviation, viewportId);
  model.setShadedFaces(plotShadesFaces(viewport.shadePlot(), viewport.visualStyle(), OdDbObjectId()));
  // Model space's linetypes as big on the paper as paper space's.
  if (viewport.database() && viewport.database()->getPSLTSCALE())
    model.setLinetypeScale(1.0 / scale);
  model.noteMissingImages();
  // The view's width follows from the viewport's proportions: 200 by 100 on paper with a view
  // height of 50 gives half sizes of 50 and 25 in view units.
  const OdGeVector2d halfView(viewport.viewHeight() * halfWidth / halfHeight / 2.0, viewport.viewHeight() / 2.0);
  model.setViewBox(viewCenter - halfView, viewCenter + halfView);
  OdDbDatabase* database = viewport.database();
  OdDbBlockTableRecordPtr modelSpace =
      database ? OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject(OdDb::kForRead).get())
               : OdDbBlockTableRecordPtr();
  if (!modelSpace.isNull()) {
    const std::vector<OdDbObjectId> ids = entitiesOf(*modelSpace);
    modelSpace.release();
    // The hiding has to weigh the same entities as the loop below draws, so both apply the same
    // test.
    if (plotHidesLines(viewport.shadePlot(), viewport.visualStyle(), OdDbObjectId())) {
      std::vector<OdDbObjectId> taken;
      for (const OdDbObjectId& id : ids)
        if (listed || filter.takes(id))
          taken.push_back(id);
      model.hideLinesAmong(taken);
    }
    for (const OdDbObjectId& id : ids) {
      // Leaves the loop only, so that the transform and clip are still undone below.
      if (model.checkCancelled())
        break;
      if (!listed && !filter.takes(id))
        continue;
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
      if (!entity.isNull())
        model.drawEntity(*entity);
    }
  }
  // Undone in the reverse order: the inverse cancels the appended transform, then the clip goes.
  sink.appendTransform(&back);
  sink.popClipBoundary(saved);
  // What the inner context noted would be lost with it; drawLayout reads the cancel and the filled
  // pattern from the paper's context.
  if (model.cancelled())
    paper.setCancelled();
  if (model.filledDensePattern())
    paper.noteFilledDensePattern();
}

}  // namespace

// Returns eNullPtr without a sink or parameters, the open error or eNotThatKindOfClass for an
// unsuitable id, eUserBreak once cancelled, and eOk otherwise. Entities that can't be opened are
// skipped without an error. The meter may be null.
OdResult ZarnPlotVectorizer::drawLayout(OdDbObjectId layoutBlockId, KvPlotDataDumpper* sink,
                                        const KvPlotVectorizeParams* params, KvPlotProgressMeter* meter) {
  if (!sink || !params)
    return eNullPtr;
  OdDbObjectPtr object;
  const OdResult opened = layoutBlockId.openObject(object, OdDb::kForRead);
  if (opened != eOk)
    return opened;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get());
  if (block.isNull())
    return eNotThatKindOfClass;
  object.release();

  OdDbDatabase* database = block->database();
  const bool modelSpace = database && layoutBlockId == database->getModelSpaceId();
  // Stays null for model space and for a block without a layout, which leaves the viewport number
  // test below to tell paper space's own viewport.
  OdDbObjectId overallViewport;
  if (!modelSpace) {
    OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject(OdDb::kForRead).get());
    if (!layout.isNull())
      overallViewport = layout->overallVportId();
  }
  const double unitsPerDot = sink->unitsPerDot();
  // A sink without a usable dot size (zero, negative, infinite or NaN) counts as one drawing unit
  // a dot.
  const double deviation = kPlotDeviationDots * (unitsPerDot > 0.0 && std::isfinite(unitsPerDot) ? unitsPerDot : 1.0);
  const OdGeMatrix3d view = layoutView(*block, modelSpace, *params);
  PlotDrawContext context(*sink, *params, view, deviation, OdDbObjectId());
  context.setViewBox(params->areaMin, params->areaMax);
  context.noteMissingImages();
  if (modelSpace)
    context.setShadedFaces(plotShadesFaces(params->shadePlotMode, activeVisualStyle(database), params->shadePlotId));
  const ObjectFilter filter(*params);

  std::vector<OdDbObjectId> ids = entitiesOf(*block);
  block.release();
  // Model space goes by its shade plot mode and visual style, a paper layout by its own flag. Only
  // entities the filter takes go in, so that nothing left off the plot hides a line.
  if (modelSpace ? plotHidesLines(params->shadePlotMode, activeVisualStyle(database), params->shadePlotId)
                 : params->hidePaperSpaceObjects) {
    std::vector<OdDbObjectId> taken;
    for (const OdDbObjectId& id : ids)
      if (filter.takes(id))
        taken.push_back(id);
    context.hideLinesAmong(taken);
  }
  // A layout's viewports first when the record asks for it, in their order.
  if (!modelSpace && params->viewportsFirst) {
    // Splits the list without changing the order inside either part: A, V1, B, V2 becomes V1, V2,
    // A, B. An id that can't be opened goes with the others.
    std::vector<OdDbObjectId> viewports, others;
    for (const OdDbObjectId& id : ids) {
      OdDbObjectPtr entity = id.openObject(OdDb::kForRead);
      const bool isViewport = !entity.isNull() && entity->isKindOf(OdDbViewport::desc());
      (isViewport ? viewports : others).push_back(id);
    }
    ids = std::move(viewports);
    ids.insert(ids.end(), others.begin(), others.end());
  }

  if (meter) {
    // One step for each id, including those skipped below, so the limit and the progress calls
    // agree unless the plot is cancelled.
    meter->setLimit(static_cast<int>(ids.size()));
    meter->start(L"");
  }
  for (const OdDbObjectId& id : ids) {
    if (context.checkCancelled())
      break;
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
    if (!entity.isNull()) {
      if (entity->isKindOf(OdDbViewport::desc())) {
        // The layout's first viewport is paper space itself.
        const auto& viewport = static_cast<const OdDbViewport&>(*entity.get());
        // The viewport isn't put to the filter here, because an unlisted one may still have listed
        // model space entities to show.
        if (id != overallViewport && viewport.number() != 1)
          drawViewport(viewport, context, view, deviation, filter, *sink, *params);
      } else if (filter.takes(id)) {
        context.drawEntity(*entity);
      }
    }
    if (meter)
      meter->meterProgress();
  }
  if (meter)
    meter->stop();
  if (context.filledDensePattern()) {
    static constexpr ZarnHostText kDensePatternFilled = {
        40997, L"\nA hatch pattern too dense to plot line by line was plotted filled."};
    kvutPrintf(kDensePatternFilled);
  }
  return context.cancelled() ? eUserBreak : eOk;
}

// Curves are cut into chords within this share of the drawing's size.
constexpr double kMeasureDeviation = 1e-5;

// A measurement of what model space draws, kept for a drawing until it
// changes, its view turns or its solids draw other isolines.
struct KeptDrawnExtents {
  // 0 marks an unused slot, and drawnExtents never matches or stores a 0.
  long serial = 0;
  OdUInt64 stamp = 0;
  OdGeMatrix3d view;
  int isolines = 0;
  OdGeExtents2d extents;
};

namespace {

// Shared by all threads, so atomic. It goes up only when drawnExtents has to draw, not when a kept
// result answers.
std::atomic<unsigned long long> extentsMeasurements{0};

}  // namespace

// Answers for model space only. False means another block, or that nothing drawn gave valid
// extents, and leaves both points untouched.
bool ZarnPlotVectorizer::drawnExtents(OdDbObjectId layoutBlockId, OdGePoint2d& minPoint, OdGePoint2d& maxPoint) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(layoutBlockId.openObject(OdDb::kForRead).get());
  OdDbDatabase* database = block.isNull() ? nullptr : block->database();
  if (!database || layoutBlockId != database->getModelSpaceId())
    return false;
  const KvPlotVectorizeParams params;
  const OdGeMatrix3d view = layoutView(*block, true, params);
  // Each thread has its own four slots, so they need no lock; a thread measures again what another
  // has already measured.
  static thread_local std::array<KeptDrawnExtents, 4> kept;
  static thread_local size_t nextSlot = 0;
  const long serial = oddbDatabaseSerial(database);
  const OdUInt64 stamp = oddbChangeStamp(database);
  const int isolines = plotIsolines(database);
  KeptDrawnExtents* found = nullptr;
  // An entry fits when serial, view and isolines agree and either the stamp is the same or the
  // spaces are as they were at that stamp.
  for (KeptDrawnExtents& entry : kept)
    if (serial != 0 && entry.serial == serial && entry.view == view && entry.isolines == isolines &&
        (entry.stamp == stamp || zarn::host::spacesAsTheyWereSince(database, entry.stamp))) {
      found = &entry;
      // Moving the stamp forward lets the next call match on equality alone while the drawing
      // stays as it is.
      found->stamp = stamp;
      break;
    }
  OdGeExtents2d extents;
  if (found) {
    extents = found->extents;
  } else {
    OdGeExtents3d world;
    zarn::host::modelSpaceExtents(database, world);
    const double size = world.isValidExtents() ? world.minPoint().distanceTo(world.maxPoint()) : 0.0;
    // The dot size follows the drawing's diagonal: 1000 units from corner to corner give 0.01 a
    // dot. A drawing without valid or finite extents falls back to 1e-6.
    const double unitsPerDot = size > 0.0 && std::isfinite(size) ? size * kMeasureDeviation : 1e-6;
    ExtentsSink sink(unitsPerDot);
    PlotDrawContext context(sink, params, view, kPlotDeviationDots * unitsPerDot, OdDbObjectId());
    context.leaveOutLinesWithoutEnd();
    context.leaveOutLinetypes();
    context.measureBoxes();
    const std::vector<OdDbObjectId> ids = entitiesOf(*block);
    block.release();
    ++extentsMeasurements;
    for (const OdDbObjectId& id : ids) {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
      if (!entity.isNull() && !entity->isKindOf(OdDbViewport::desc()))
        context.drawEntity(*entity);
    }
    extents = sink.extents();
    if (serial != 0) {
      // Slots are overwritten in turn, 0 to 3 and round again, whichever was matched last. An
      // empty result is kept too, so an unchanged empty drawing isn't measured at each call.
      kept[nextSlot] = KeptDrawnExtents{serial, stamp, view, isolines, extents};
      nextSlot = (nextSlot + 1) % kept.size();
    }
  }
  if (!extents.isValidExtents())
    return false;
  minPoint = extents.minPoint();
  maxPoint = extents.maxPoint();
  return true;
}

}  // namespace zarn::host::plot

unsigned long long kvPlotExtentsMeasurements() { return zarn::host::plot::extentsMeasurements.load(); }
