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

int kvedRedraw(const AdsName entity, int mode)
{
    if (mode < 1 || mode > 4)
        return RTERROR;
    const bool wholeDrawing = !entity || (entity[0] == 0 && entity[1] == 0);
    if (wholeDrawing) {
        ++graphics().redraws;
        graphics().shown.clear();
    }
    return RTNORM;
}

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
