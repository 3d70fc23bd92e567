/*
 * Keeps a list of transient drawables and, on request, records what they draw as plain shapes.
 * zarnDrawTransients asks each drawable for its world picture and, if that isn't complete, for its
 * viewport picture at the current view's height. Both go through TransientRecorder, which appends
 * to one shared vector, so shapes come out in drawing order. updateTransient counts its calls and
 * draws nothing.
 */
#include <host/TransientGraphics.h>

#include <host/UiContext.h>
#include <host/Views.h>

#include <drawing/GiDrawable.h>
#include <drawing/GiWorldDraw.h>

#include <algorithm>

// Null and drawables already listed are refused. The pointer itself is kept and used at drawing
// time, so the drawable must stay alive until eraseTransient takes it out; the other arguments go
// unused.
bool CJwTransientGraphics::addTransient(OdGiDrawable* drawable, int, int, int, int, const OdArray<int>&, int)
{
    if (!drawable || std::find(m_drawables.begin(), m_drawables.end(), drawable) != m_drawables.end())
        return false;
    m_drawables.push_back(drawable);
    return true;
}

bool CJwTransientGraphics::eraseTransient(OdGiDrawable* drawable, int)
{
    const auto found = std::find(m_drawables.begin(), m_drawables.end(), drawable);
    if (found == m_drawables.end())
        return false;
    m_drawables.erase(found);
    return true;
}

void CJwTransientGraphics::updateTransient()
{
    ++m_updates;
}

namespace {

// The current view as a viewport: one drawing unit covers the screen's
// height over VIEWSIZE pixels each way.
class TransientViewport : public OdGiViewport {
public:
    // A view height of zero or less gives density 0 instead of a division by zero; a height of 20
    // gives kZarnScreenHeight / 20 pixels per unit.
    explicit TransientViewport(double viewSize)
        : m_density(viewSize > 0.0 ? kZarnScreenHeight / viewSize : 0.0)
    {
    }
    void getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& pixelDensity, bool) const override
    {
        pixelDensity = OdGePoint2d(m_density, m_density);
    }

private:
    double m_density;
};

// Primitives kept; a nested drawable drawn through its world picture, in
// primitives.
template <class Geometry>
class TransientRecorder : public Geometry {
public:
    explicit TransientRecorder(std::vector<ZarnDrawnShape>& shapes)
        : m_shapes(shapes)
    {
    }
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*, OdIntPtr) override
    {
        keep(L"polyline", count, points);
    }
    void polygon(OdInt32 count, const OdGePoint3d* points) override { keep(L"polygon", count, points); }
    void circle(const OdGePoint3d& center, double, const OdGeVector3d&) override { keep(L"circle", 1, &center); }
    void draw(const OdGiDrawable* drawable) override;
    void drawableShape(const OdGiDrawable*) override {}
    void pushModelTransform(const OdGeMatrix3d&) override {}
    void popModelTransform() override {}

private:
    // A call with null points or a count of zero is still recorded, with an empty point list, so
    // the primitive shows up in the result.
    void keep(const wchar_t* what, OdInt32 count, const OdGePoint3d* points)
    {
        ZarnDrawnShape shape{what, OdGeMatrix3d(), {}};
        if (points && count > 0)
            shape.points.assign(points, points + count);
        m_shapes.push_back(std::move(shape));
    }
    // Shared by reference with the recorders of nested drawables, so the vector must outlive them.
    std::vector<ZarnDrawnShape>& m_shapes;
};

class TransientWorldDraw : public OdGiWorldDraw {
public:
    explicit TransientWorldDraw(std::vector<ZarnDrawnShape>& shapes)
        : m_geometry(shapes)
    {
    }
    OdGiWorldGeometry& geometry() const override { return m_geometry; }
    bool drawsPrimitives() const override { return true; }

private:
    mutable TransientRecorder<OdGiWorldGeometry> m_geometry;
};

// Defined here because it needs the complete TransientWorldDraw. The nested drawable writes to the
// same vector, and its worldDraw result is dropped, so its viewportDraw isn't called from here.
template <class Geometry>
void TransientRecorder<Geometry>::draw(const OdGiDrawable* drawable)
{
    if (!drawable)
        return;
    TransientWorldDraw world(m_shapes);
    drawable->worldDraw(&world);
}

class TransientViewportDraw : public OdGiViewportDraw {
public:
    TransientViewportDraw(std::vector<ZarnDrawnShape>& shapes, double viewSize)
        : m_geometry(shapes), m_viewport(viewSize)
    {
    }
    OdGiViewportGeometry& geometry() const override { return m_geometry; }
    OdGiViewport& viewport() const override { return m_viewport; }
    bool drawsPrimitives() const override { return true; }

private:
    mutable TransientRecorder<OdGiViewportGeometry> m_geometry;
    mutable TransientViewport m_viewport;
};

}  // namespace

std::vector<ZarnDrawnShape> zarnDrawTransients()
{
    std::vector<ZarnDrawnShape> shapes;
    const double viewSize = zarnCurrentView().height;
    for (OdGiDrawable* drawable : currentCommandUiContext()->transientGraphics()->drawables()) {
        TransientWorldDraw world(shapes);
        // True means the world picture is complete; on false the shapes it already recorded stay,
        // and those of the viewport picture follow them.
        if (drawable->worldDraw(&world))
            continue;
        TransientViewportDraw viewportDraw(shapes, viewSize);
        drawable->viewportDraw(&viewportDraw);
    }
    return shapes;
}
