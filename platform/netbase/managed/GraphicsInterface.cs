// NrxCAD.GraphicsInterface: the drawing contexts a managed drawable is
// handed, over the host's contexts (not owned), as far as programs draw.
using System;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

namespace NrxCAD.GraphicsInterface
{
    public class Geometry
    {
        readonly IntPtr m_context;

        internal Geometry(IntPtr context) { m_context = context; }

        // False when nothing was drawn (fewer than two points).
        public bool Polyline(Point3dCollection points)
        {
            double[] values = new double[points.Count * 3];
            for (int i = 0; i < points.Count; ++i) {
                values[3 * i] = points[i].X;
                values[3 * i + 1] = points[i].Y;
                values[3 * i + 2] = points[i].Z;
            }
            return NetbaseNative.nbsGiPolyline(m_context, points.Count, values) != 0;
        }

        public bool WorldLine(Point3d start, Point3d end)
        {
            return Polyline(new Point3dCollection(new[] { start, end }));
        }

        public bool Circle(Point3d center, double radius, Vector3d normal)
        {
            return NetbaseNative.nbsGiCircle(m_context, new[] { center.X, center.Y, center.Z }, radius,
                                             new[] { normal.X, normal.Y, normal.Z }) != 0;
        }
    }

    public sealed class WorldGeometry : Geometry
    {
        internal WorldGeometry(IntPtr context) : base(context) {}
    }

    public sealed class ViewportGeometry : Geometry
    {
        internal ViewportGeometry(IntPtr context) : base(context) {}
    }

    public abstract class WorldDraw : RXObject
    {
        readonly WorldGeometry m_geometry;

        protected WorldDraw(IntPtr context) : base(context, false) { m_geometry = new WorldGeometry(context); }

        public WorldGeometry Geometry { get { return m_geometry; } }
        public bool IsDragging { get { return NetbaseNative.nbsGiIsDragging(UnmanagedObject) != 0; } }
    }

    public abstract class ViewportDraw : RXObject
    {
        readonly ViewportGeometry m_geometry;

        protected ViewportDraw(IntPtr context) : base(context, false) { m_geometry = new ViewportGeometry(context); }

        public ViewportGeometry Geometry { get { return m_geometry; } }
        public bool IsDragging { get { return NetbaseNative.nbsGiIsDragging(UnmanagedObject) != 0; } }
    }

    // The contexts a jig's preview is drawn in.
    public sealed class JigImpWorldDraw : WorldDraw
    {
        public JigImpWorldDraw(IntPtr context) : base(context) {}
    }

    public sealed class JigImpViewportDraw : ViewportDraw
    {
        public JigImpViewportDraw(IntPtr context) : base(context) {}
    }
}
