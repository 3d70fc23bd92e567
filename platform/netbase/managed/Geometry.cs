// NrxCAD.Geometry and NrxCAD.Colors: value types over the geometry library.
using System;

namespace NrxCAD.Geometry
{
    public struct Point2d
    {
        readonly double m_x, m_y;
        public Point2d(double x, double y) { m_x = x; m_y = y; }
        public double X { get { return m_x; } }
        public double Y { get { return m_y; } }
        public override string ToString() { return "(" + m_x + "," + m_y + ")"; }
    }

    public struct Vector3d
    {
        readonly double m_x, m_y, m_z;
        public Vector3d(double x, double y, double z) { m_x = x; m_y = y; m_z = z; }
        public double X { get { return m_x; } }
        public double Y { get { return m_y; } }
        public double Z { get { return m_z; } }
        public static Vector3d ZAxis { get { return new Vector3d(0, 0, 1); } }
    }

    public struct Point3d
    {
        readonly double m_x, m_y, m_z;
        public Point3d(double x, double y, double z) { m_x = x; m_y = y; m_z = z; }
        public double X { get { return m_x; } }
        public double Y { get { return m_y; } }
        public double Z { get { return m_z; } }
        public Point3d TransformBy(Matrix3d matrix) { return matrix.Apply(this); }
        public override string ToString() { return "(" + m_x + "," + m_y + "," + m_z + ")"; }
    }

    // An affine transform, rows of four.
    public struct Matrix3d
    {
        readonly double[] m_rows;

        Matrix3d(double[] rows) { m_rows = rows; }

        public static Matrix3d Identity
        {
            get { return new Matrix3d(new double[] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0 }); }
        }

        public static Matrix3d Displacement(Vector3d vector)
        {
            return new Matrix3d(new double[] { 1, 0, 0, vector.X, 0, 1, 0, vector.Y, 0, 0, 1, vector.Z });
        }

        internal Point3d Apply(Point3d p)
        {
            double[] m = m_rows ?? Identity.m_rows;
            return new Point3d(m[0] * p.X + m[1] * p.Y + m[2] * p.Z + m[3], m[4] * p.X + m[5] * p.Y + m[6] * p.Z + m[7],
                               m[8] * p.X + m[9] * p.Y + m[10] * p.Z + m[11]);
        }
    }
}

namespace NrxCAD.Colors
{
    public enum ColorMethod { ByLayer = 0xC0, ByBlock = 0xC1, ByColor = 0xC2, ByAci = 0xC3, None = 0xC8 }

    public sealed class Color
    {
        readonly short m_index;
        Color(short index) { m_index = index; }

        public static Color FromColorIndex(ColorMethod method, short index)
        {
            if (method != ColorMethod.ByAci || index < 0 || index > 256)
                throw new NrxCAD.Runtime.Exception(NrxCAD.Runtime.ErrorStatus.InvalidInput);
            return new Color(index);
        }

        public short ColorIndex { get { return m_index; } }
    }
}
