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
        public string ToString(IFormatProvider provider)
        {
            return "(" + m_x.ToString(provider) + "," + m_y.ToString(provider) + ")";
        }
        public bool IsEqualTo(Point2d other, Tolerance tolerance)
        {
            double dx = m_x - other.m_x, dy = m_y - other.m_y;
            return Math.Sqrt(dx * dx + dy * dy) <= tolerance.EqualPoint;
        }
        public bool IsEqualTo(Point2d other) { return IsEqualTo(other, Tolerance.Global); }
    }

    public struct Vector3d
    {
        readonly double m_x, m_y, m_z;
        public Vector3d(double x, double y, double z) { m_x = x; m_y = y; m_z = z; }
        public double X { get { return m_x; } }
        public double Y { get { return m_y; } }
        public double Z { get { return m_z; } }
        public static Vector3d XAxis { get { return new Vector3d(1, 0, 0); } }
        public static Vector3d YAxis { get { return new Vector3d(0, 1, 0); } }
        public static Vector3d ZAxis { get { return new Vector3d(0, 0, 1); } }
        public bool IsEqualTo(Vector3d other, Tolerance tolerance)
        {
            return Math.Abs(m_x - other.m_x) <= tolerance.EqualVector && Math.Abs(m_y - other.m_y) <= tolerance.EqualVector &&
                   Math.Abs(m_z - other.m_z) <= tolerance.EqualVector;
        }
        public static bool operator ==(Vector3d a, Vector3d b) { return a.m_x == b.m_x && a.m_y == b.m_y && a.m_z == b.m_z; }
        public static bool operator !=(Vector3d a, Vector3d b) { return !(a == b); }
        public override bool Equals(object other) { return other is Vector3d && (Vector3d)other == this; }
        public override int GetHashCode() { return m_x.GetHashCode() ^ m_y.GetHashCode() ^ m_z.GetHashCode(); }
        public override string ToString() { return "(" + m_x + "," + m_y + "," + m_z + ")"; }
    }

    public sealed class Point3dCollection : System.Collections.Generic.IEnumerable<Point3d>
    {
        readonly System.Collections.Generic.List<Point3d> m_points = new System.Collections.Generic.List<Point3d>();
        public Point3dCollection() {}
        public Point3dCollection(Point3d[] points) { m_points.AddRange(points); }
        public int Add(Point3d point) { m_points.Add(point); return m_points.Count - 1; }
        public int Count { get { return m_points.Count; } }
        public Point3d this[int index] { get { return m_points[index]; } set { m_points[index] = value; } }
        public System.Collections.Generic.IEnumerator<Point3d> GetEnumerator() { return m_points.GetEnumerator(); }
        System.Collections.IEnumerator System.Collections.IEnumerable.GetEnumerator() { return GetEnumerator(); }
    }

    // Distances below which points and vectors count as equal.
    public struct Tolerance
    {
        readonly double m_vector, m_point;
        public Tolerance(double equalVector, double equalPoint) { m_vector = equalVector; m_point = equalPoint; }
        public double EqualVector { get { return m_vector; } }
        public double EqualPoint { get { return m_point; } }
        public static Tolerance Global { get { return new Tolerance(1e-12, 1e-10); } }
    }

    public struct CoordinateSystem3d
    {
        readonly Point3d m_origin;
        readonly Vector3d m_x, m_y, m_z;
        public CoordinateSystem3d(Point3d origin, Vector3d xAxis, Vector3d yAxis, Vector3d zAxis)
        {
            m_origin = origin; m_x = xAxis; m_y = yAxis; m_z = zAxis;
        }
        public Point3d Origin { get { return m_origin; } }
        public Vector3d Xaxis { get { return m_x; } }
        public Vector3d Yaxis { get { return m_y; } }
        public Vector3d Zaxis { get { return m_z; } }
    }

    public struct Point3d
    {
        readonly double m_x, m_y, m_z;
        public Point3d(double x, double y, double z) { m_x = x; m_y = y; m_z = z; }
        public double X { get { return m_x; } }
        public double Y { get { return m_y; } }
        public double Z { get { return m_z; } }
        public static Point3d Origin { get { return new Point3d(0, 0, 0); } }
        public Point3d TransformBy(Matrix3d matrix) { return matrix.Apply(this); }
        public bool IsEqualTo(Point3d other, Tolerance tolerance)
        {
            double dx = m_x - other.m_x, dy = m_y - other.m_y, dz = m_z - other.m_z;
            return Math.Sqrt(dx * dx + dy * dy + dz * dz) <= tolerance.EqualPoint;
        }
        public static bool operator ==(Point3d a, Point3d b) { return a.m_x == b.m_x && a.m_y == b.m_y && a.m_z == b.m_z; }
        public static bool operator !=(Point3d a, Point3d b) { return !(a == b); }
        public override bool Equals(object other) { return other is Point3d && (Point3d)other == this; }
        public override int GetHashCode() { return m_x.GetHashCode() ^ m_y.GetHashCode() ^ m_z.GetHashCode(); }
        public override string ToString() { return "(" + m_x + "," + m_y + "," + m_z + ")"; }
    }

    // An affine transform, rows of four.
    public struct Matrix3d
    {
        readonly double[] m_rows;


        public static Matrix3d Identity
        {
            get { return new Matrix3d(new double[] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0 }); }
        }

        public static Matrix3d Displacement(Vector3d vector)
        {
            return new Matrix3d(new double[] { 1, 0, 0, vector.X, 0, 1, 0, vector.Y, 0, 0, 1, vector.Z });
        }

        // Sixteen values, rows first (or the first three rows); the last
        // row is (0, 0, 0, 1).
        public Matrix3d(double[] values)
        {
            m_rows = new double[12];
            Array.Copy(values, m_rows, 12);
        }

        public double[] ToArray()
        {
            double[] m = m_rows ?? Identity.m_rows;
            double[] values = new double[16];
            Array.Copy(m, values, 12);
            values[15] = 1;
            return values;
        }

        // The transform taking the first (orthonormal) frame to the second.
        public static Matrix3d AlignCoordinateSystem(Point3d fromOrigin, Vector3d fromX, Vector3d fromY, Vector3d fromZ,
                                                     Point3d toOrigin, Vector3d toX, Vector3d toY, Vector3d toZ)
        {
            Vector3d[] from = { fromX, fromY, fromZ }, to = { toX, toY, toZ };
            double[] m = new double[12];
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    double sum = 0;
                    for (int k = 0; k < 3; ++k)
                        sum += Component(to[k], r) * Component(from[k], c);
                    m[r * 4 + c] = sum;
                }
            }
            double[] o = { fromOrigin.X, fromOrigin.Y, fromOrigin.Z };
            double[] t = { toOrigin.X, toOrigin.Y, toOrigin.Z };
            for (int r = 0; r < 3; ++r)
                m[r * 4 + 3] = t[r] - (m[r * 4] * o[0] + m[r * 4 + 1] * o[1] + m[r * 4 + 2] * o[2]);
            return new Matrix3d(m);
        }

        static double Component(Vector3d v, int i) { return i == 0 ? v.X : i == 1 ? v.Y : v.Z; }

        public CoordinateSystem3d CoordinateSystem3d
        {
            get {
                double[] m = m_rows ?? Identity.m_rows;
                return new CoordinateSystem3d(new Point3d(m[3], m[7], m[11]), new Vector3d(m[0], m[4], m[8]),
                                              new Vector3d(m[1], m[5], m[9]), new Vector3d(m[2], m[6], m[10]));
            }
        }

        public override string ToString()
        {
            double[] v = ToArray();
            return "((" + v[0] + "," + v[1] + "," + v[2] + "," + v[3] + "),(" + v[4] + "," + v[5] + "," + v[6] + "," + v[7] +
                   "),(" + v[8] + "," + v[9] + "," + v[10] + "," + v[11] + "),(0,0,0,1))";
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
        readonly ColorMethod m_method;
        readonly short m_index;
        readonly byte m_red, m_green, m_blue;
        readonly string m_colorName, m_bookName;

        Color(ColorMethod method, short index, byte red, byte green, byte blue, string colorName, string bookName)
        {
            m_method = method; m_index = index; m_red = red; m_green = green; m_blue = blue;
            m_colorName = colorName; m_bookName = bookName;
        }

        // An index colour (ByAci, 0 to 256), or by layer or by block with the index they carry.
        public static Color FromColorIndex(ColorMethod method, short index)
        {
            bool indirect = method == ColorMethod.ByLayer || method == ColorMethod.ByBlock;
            if ((method != ColorMethod.ByAci && !indirect) || index < 0 || index > 256)
                throw new NrxCAD.Runtime.Exception(NrxCAD.Runtime.ErrorStatus.InvalidInput);
            return new Color(method, index, 0, 0, 0, null, null);
        }

        public static Color FromRgb(byte red, byte green, byte blue)
        {
            return new Color(ColorMethod.ByColor, 0, red, green, blue, null, null);
        }

        // A colour of a colour book, known by its names.
        public static Color FromNames(string colorName, string bookName)
        {
            if (string.IsNullOrEmpty(colorName))
                throw new NrxCAD.Runtime.Exception(NrxCAD.Runtime.ErrorStatus.InvalidInput);
            return new Color(ColorMethod.ByColor, 0, 0, 0, 0, colorName, bookName ?? "");
        }

        public ColorMethod ColorMethod { get { return m_method; } }
        public short ColorIndex { get { return m_index; } }
        public byte Red { get { return m_red; } }
        public byte Green { get { return m_green; } }
        public byte Blue { get { return m_blue; } }
        public string ColorName { get { return m_colorName; } }
        public string BookName { get { return m_bookName; } }
        public bool IsByLayer { get { return m_method == ColorMethod.ByLayer; } }
        public bool IsByBlock { get { return m_method == ColorMethod.ByBlock; } }
    }
}

namespace NrxCAD.Geometry
{
    // A curve of the geometry library, as the host hands it out (not owned
    // unless said).
    public class Curve3d : NrxCAD.Runtime.RXObject
    {
        protected Curve3d(System.IntPtr curve, bool autoDelete) : base(curve, autoDelete) {}

        public static new Curve3d Create(System.IntPtr curve, bool autoDelete) { return new Curve3d(curve, autoDelete); }
    }
}
