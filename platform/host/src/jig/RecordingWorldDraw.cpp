/*
 * Implements a drawing context that stores shapes in a list instead of displaying them. Each
 * geometry call adds an entry holding the model transform in force, and a drawable passed to draw
 * is handed the owning context, so its nested geometry lands in the same list. The context's own
 * methods forward to the recorder, which holds the list, the transform stack and the abort limit.
 */
#include <host/Jig.h>

#include <drawing/GiDrawable.h>
#include <drawing/RxClass.h>

#include <vector>

// The geometry of the recording context: keeps each shape with the
// product of the model transforms in force.
class ZarnRecordingWorldDraw::Recorder : public OdGiWorldGeometry {
public:
    explicit Recorder(ZarnRecordingWorldDraw& owner)
        : m_owner(owner)
    {
    }

    void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* /*normal*/,
                  OdIntPtr /*baseSubEntMarker*/) override
    {
        keep(L"polyline", numVertices, vertexList);
    }

    void polygon(OdInt32 numVertices, const OdGePoint3d* vertexList) override
    {
        keep(L"polygon", numVertices, vertexList);
    }

    void circle(const OdGePoint3d& center, double /*radius*/, const OdGeVector3d& /*normal*/) override
    {
        // Only the center is kept, as a single point; the radius and normal are not recorded.
        keep(L"circle", 1, &center);
    }

    void draw(const OdGiDrawable* drawable) override
    {
        if (drawable)
            drawable->worldDraw(&m_owner);
    }

    void drawableShape(const OdGiDrawable* drawable) override
    {
        if (!drawable)
            return;
        const OdRxClass* rxClass = drawable->isA();
        // The entry carries the class name in place of the drawable's contents, and has no points.
        shapes.push_back({rxClass ? std::wstring(rxClass->name().c_str()) : std::wstring(), current(), {}});
    }

    // Each stack entry is the full product so far, so a pop restores the outer transform without
    // computing an inverse.
    void pushModelTransform(const OdGeMatrix3d& xform) override { m_transforms.push_back(current() * xform); }

    void popModelTransform() override
    {
        if (!m_transforms.empty())
            m_transforms.pop_back();
    }

    int depth() const { return static_cast<int>(m_transforms.size()); }

    std::vector<ZarnDrawnShape> shapes;
    // Negative means no limit; 0 asks for an abort before the first shape.
    int abortAfter = -1;

private:
    OdGeMatrix3d current() const { return m_transforms.empty() ? OdGeMatrix3d() : m_transforms.back(); }

    void keep(const wchar_t* what, OdInt32 count, const OdGePoint3d* points)
    {
        ZarnDrawnShape shape{what, current(), {}};
        // Points stay as given, untransformed. A null list or a count of zero or less still adds a
        // shape, which counts toward the abort limit.
        if (points && count > 0)
            shape.points.assign(points, points + count);
        shapes.push_back(std::move(shape));
    }

    ZarnRecordingWorldDraw& m_owner;
    std::vector<OdGeMatrix3d> m_transforms;
};

ZarnRecordingWorldDraw::ZarnRecordingWorldDraw()
    : m_recorder(new Recorder(*this))
{
}

ZarnRecordingWorldDraw::~ZarnRecordingWorldDraw()
{
    delete m_recorder;
}

OdGiWorldGeometry& ZarnRecordingWorldDraw::geometry() const
{
    return *m_recorder;
}

bool ZarnRecordingWorldDraw::regenAbort() const
{
    // With a limit of 3 this is false at two shapes and true from the third on.
    return m_recorder->abortAfter >= 0 && static_cast<int>(m_recorder->shapes.size()) >= m_recorder->abortAfter;
}

void ZarnRecordingWorldDraw::abortAfter(int shapes)
{
    m_recorder->abortAfter = shapes;
}

const std::vector<ZarnDrawnShape>& ZarnRecordingWorldDraw::shapes() const
{
    return m_recorder->shapes;
}

int ZarnRecordingWorldDraw::transformDepth() const
{
    return m_recorder->depth();
}
