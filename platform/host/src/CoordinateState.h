#pragma once
// A document's user coordinate systems and views: one of each for model
// space and for paper space.
#include "CoordinateSystems.h"

#include <deque>

class KvApDocument;
class OdDbAbstractViewTableRecord;
class OdDbDatabase;

namespace zarn::host {

enum class DrawingSpace { kModel, kPaper };

class CoordinateState {
public:
    CoordinateState();

    const UcsAxes& ucs(DrawingSpace space) const { return at(space).ucs; }
    // The UCS it replaces is kept, the last ten, for restorePreviousUcs.
    void setUcs(DrawingSpace space, const UcsAxes& ucs);
    // False when no earlier UCS is kept.
    bool restorePreviousUcs(DrawingSpace space);
    // The model UCS and view a drawing was saved with, held by its "*Active"
    // viewport record; no UCS earlier is kept. The world's UCS when the
    // record is missing or its axes span no plane, a new drawing's view when
    // it holds none that can be shown.
    void takeModelUcsAndViewFrom(const OdDbDatabase& database);

    const KvViewState& view(DrawingSpace space) const { return at(space).view; }
    void setView(DrawingSpace space, const KvViewState& view) { at(space).view = view; }

private:
    struct SpaceState {
        UcsAxes ucs;
        std::deque<UcsAxes> previousUcs;   // the latest last
        KvViewState view;
    };

    SpaceState& at(DrawingSpace space) { return space == DrawingSpace::kModel ? m_model : m_paper; }
    const SpaceState& at(DrawingSpace space) const
    {
        return space == DrawingSpace::kModel ? m_model : m_paper;
    }

    SpaceState m_model;
    SpaceState m_paper;
};

// The view a viewport or view record holds: its centre, height, direction,
// target and twist.
KvViewState viewOfRecord(const OdDbAbstractViewTableRecord& record);

// The document (null: the current one) and the space its editor works in:
// paper space in a layout's paper space (TILEMODE 0 and CVPORT 1), model
// space otherwise.
struct CurrentSpace {
    KvApDocument* document = nullptr;   // null when there is none
    DrawingSpace space = DrawingSpace::kModel;
};
CurrentSpace currentSpace(KvApDocument* document = nullptr);

// The UCS and view of the current space; a new drawing's without a document.
struct CoordinateFrame {
    UcsAxes ucs;
    KvViewState view;
};
CoordinateFrame currentFrame(KvApDocument* document = nullptr);

}  // namespace zarn::host
