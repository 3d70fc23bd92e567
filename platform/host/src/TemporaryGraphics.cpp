/*
 * Keeps temporary vectors in memory as two lists: those now shown and a log of everything drawn.
 * Drawing adds to both, and a redraw of the whole drawing empties only the shown list, so the log
 * still tells what was drawn before it. Clearing resets both lists and the redraw count together.
 */
#include <host/TemporaryGraphics.h>

namespace {

struct TemporaryGraphics {
    std::vector<ZarnTemporaryVector> shown;
    std::vector<ZarnTemporaryVector> log;
    int redraws = 0;
};

TemporaryGraphics& graphics()
{
    static TemporaryGraphics state;
    return state;
}

}  // namespace

int kvedGrDraw(const double from[3], const double to[3], int colour, int highlight)
{
    if (!from || !to)
        return RTERROR;
    const ZarnTemporaryVector vector{{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, colour, highlight};
    graphics().shown.push_back(vector);
    graphics().log.push_back(vector);
    return RTNORM;
}

int kvedGrVecs(const resbuf* list, const double matrix[4][4])
{
    // Vectors are gathered here first, so a malformed list adds nothing, not even the pairs before
    // the error.
    std::vector<ZarnTemporaryVector> vectors;
    int colour = 7;
    int highlight = 0;
    const auto moved = [&](const double* point, double* out) {
        // Multiplies by the upper three rows, with the translation in the fourth column: a row of
        // 1, 0, 0, 5 takes x = 2 to 7. A null matrix leaves points as they are.
        for (int r = 0; r < 3; ++r)
            out[r] = matrix ? matrix[r][0] * point[0] + matrix[r][1] * point[1] + matrix[r][2] * point[2] + matrix[r][3]
                            : point[r];
    };
    for (const resbuf* node = list; node; node = node->rbnext) {
        if (node->restype == RTSHORT) {
            // The sign carries the highlight: -3 means colour 3 highlighted, 3 the same colour
            // plain. It holds for the pairs that follow until the next short.
            colour = node->resval.rint < 0 ? -node->resval.rint : node->resval.rint;
            highlight = node->resval.rint < 0 ? 1 : 0;
            continue;
        }
        const resbuf* partner = node->rbnext;
        const auto isPoint = [](const resbuf* value) {
            return value && (value->restype == RTPOINT || value->restype == RT3DPOINT);
        };
        // A point without a partner, or a colour placed between the two points of a pair, ends the
        // call here.
        if (!isPoint(node) || !isPoint(partner))
            return RTERROR;
        double from[3] = {node->resval.rpoint[0], node->resval.rpoint[1],
                          node->restype == RT3DPOINT ? node->resval.rpoint[2] : 0.0};
        double to[3] = {partner->resval.rpoint[0], partner->resval.rpoint[1],
                        partner->restype == RT3DPOINT ? partner->resval.rpoint[2] : 0.0};
        ZarnTemporaryVector vector{{}, {}, colour, highlight};
        moved(from, vector.from);
        moved(to, vector.to);
        vectors.push_back(vector);
        // Steps over the partner, so four points give two separate vectors, not a chain of three.
        node = partner;
    }
    for (const ZarnTemporaryVector& vector : vectors) {
        graphics().shown.push_back(vector);
        graphics().log.push_back(vector);
    }
    return RTNORM;
}

int kvedRedraw(const AdsName entity, int mode)
{
    if (mode < 1 || mode > 4)
        return RTERROR;
    // A null name or one of two zeros stands for the whole drawing. Any other entity with a valid
    // mode returns RTNORM and changes nothing.
    const bool wholeDrawing = !entity || (entity[0] == 0 && entity[1] == 0);
    if (wholeDrawing) {
        ++graphics().redraws;
        graphics().shown.clear();
    }
    return RTNORM;
}

// Refers to the live list, so later drawing and redraws change what the caller sees.
const std::vector<ZarnTemporaryVector>& zarnTemporaryVectors()
{
    return graphics().shown;
}

const std::vector<ZarnTemporaryVector>& zarnTemporaryVectorLog()
{
    return graphics().log;
}

void zarnClearTemporaryVectors()
{
    graphics() = TemporaryGraphics{};
}

int zarnRedrawCount()
{
    return graphics().redraws;
}
