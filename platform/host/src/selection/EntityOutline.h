#pragma once
// The selectable pieces of an entity with their pictures on the screen: an
// entity is one piece; a block reference is the pieces of its block placed
// by its transform (nested block references in turn), so that a pick can go
// into it.
#include "SelectionGeometry.h"

#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>

#include <vector>

class OdDbEntity;

namespace zarn::host {

struct OutlinePiece {
    OdDbObjectId id;
    // For a piece inside block references: the references, innermost
    // first; and the transform from the piece's block to the world.
    std::vector<OdDbObjectId> containers;
    OdGeMatrix3d blockToWorld;
    Outline outline;
};

// How an entity drawn as a wire-frame (solids, regions, surfaces) is
// traced: ISOLINES, and how far (in drawing units) a traced curve may
// stray from the real one.
struct WireframeDetail {
    int isolines = 4;
    double deviation = 0.0;
};

// What an outline was drawn from: the entity, and for a block reference its
// blocks and their entities. readsOthers: some piece is drawn from what its
// entity reads elsewhere (a text's style, a polyline's vertices), so the
// outline may change without any of these objects changing.
struct OutlineSources {
    std::vector<OdDbObjectId> objects;
    bool readsOthers = false;
};

// Appends the pieces of a top-level entity; worldToScreen takes world
// points to display coordinates. sources (when given) learns what they
// were drawn from.
void collectPieces(const OdDbEntity& entity, const OdGeMatrix3d& worldToScreen, const WireframeDetail& wireframe,
                   std::vector<OutlinePiece>& pieces, OutlineSources* sources = nullptr);

}  // namespace zarn::host
