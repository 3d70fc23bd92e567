/*
 * Keeps a UCS, a short history of earlier ones and a view for model space and for paper space, and
 * works out which of the two a document is in. Setting a UCS pushes the old one on that space's
 * history and restoring pops it, so the spaces do not mix. currentSpace picks the document and
 * space, and currentFrame uses that choice to read the UCS and view that go together.
 */
#include "CoordinateState.h"

#include "DrawingVariables.h"

#include <host/Documents.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbViewportTable.h>

#include <cmath>

namespace zarn::host {

namespace {

constexpr size_t kKeptUcsCount = 10;

// Paper space of a new layout shows an A3 sheet in millimetres.
KvViewState paperSpaceView()
{
    KvViewState view;
    // Half of 420 by 297, so with a height of 297 the view runs from y = 148.5 - 148.5 = 0 up to
    // 297.
    view.center.set(210.0, 148.5);
    view.height = 297.0;
    return view;
}

}  // namespace

CoordinateState::CoordinateState()
{
    m_paper.view = paperSpaceView();
}

void CoordinateState::setUcs(DrawingSpace space, const UcsAxes& ucs)
{
    SpaceState& state = at(space);
    state.previousUcs.push_back(state.ucs);
    if (state.previousUcs.size() > kKeptUcsCount)
        state.previousUcs.pop_front();
    state.ucs = ucs;
}

bool CoordinateState::restorePreviousUcs(DrawingSpace space)
{
    SpaceState& state = at(space);
    if (state.previousUcs.empty())
        return false;
    // The UCS given up here is not pushed, so repeated calls step further back instead of swapping
    // between two.
    state.ucs = state.previousUcs.back();
    state.previousUcs.pop_back();
    return true;
}

void CoordinateState::takeModelUcsAndViewFrom(const OdDbDatabase& database)
{
    // Defaults go in first, so each early return below leaves a valid UCS and view.
    m_model.previousUcs.clear();
    m_model.ucs = UcsAxes();
    m_model.view = KvViewState();
    const OdDbViewportTableRecordPtr record =
        OdDbViewportTableRecord::cast(database.getActiveViewportId().openObject().get());
    if (record.isNull())
        return;
    const KvViewState view = viewOfRecord(*record);
    if (isUsableView(view))
        m_model.view = view;
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    record->getUcs(origin, xAxis, yAxis);
    // ucsFromMatrix rejects zero-length and parallel axes but makes no test for NaN or infinity,
    // so those stop here; a view already taken stays.
    for (const double value : {origin.x, origin.y, origin.z, xAxis.x, xAxis.y, xAxis.z, yAxis.x, yAxis.y, yAxis.z})
        if (!std::isfinite(value))
            return;
    UcsAxes ucs;
    if (ucsFromMatrix(OdGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis)), ucs))
        m_model.ucs = ucs;
}

KvViewState viewOfRecord(const OdDbAbstractViewTableRecord& record)
{
    KvViewState view;
    view.center = record.centerPoint();
    view.height = record.height();
    view.direction = record.viewDirection();
    view.target = record.target();
    view.twist = record.viewTwist();
    return view;
}

CurrentSpace currentSpace(KvApDocument* document)
{
    CurrentSpace current;
    if (!document) {
        const KvApDocumentManager* manager = kvDocManagerPtr();
        document = manager ? manager->curDocument() : nullptr;
    }
    current.document = document;
    if (!document)
        return current;
    // Asked at every point taken: TILEMODE straight from the header when
    // there is one, as the variable itself reads it.
    const OdDbDatabase* database = document->database();
    const bool tilemode = database ? database->tilemode() : drawingShort(*document, L"TILEMODE", 1) != 0;
    // With TILEMODE 0 and CVPORT 3, say, work goes on in model space through a layout viewport, so
    // the space stays kModel.
    if (!tilemode && drawingShort(*document, L"CVPORT", 2) == 1)
        current.space = DrawingSpace::kPaper;
    return current;
}

CoordinateFrame currentFrame(KvApDocument* document)
{
    const CurrentSpace current = currentSpace(document);
    if (!current.document)
        return {};
    const CoordinateState& state = current.document->coordinateState();
    return {state.ucs(current.space), state.view(current.space)};
}

}  // namespace zarn::host
