// Selected objects and how each was picked, read from the host's pick
// description of a member and written back in the same layout.
using System;
using System.Collections.Generic;
using System.Text;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    public enum SelectionMethod { NonGraphical = 0, PickPoint = 1, Window = 2, Crossing = 3, Fence = 4, SubEntity = 5, Unavailable = -1 }

    public enum SelectionMode
    {
        Window = 1, Crossing = 2, Box = 3, Last = 4, Entity = 5, All = 6, FencePolyline = 7, CrossingPolygon = 8,
        WindowPolygon = 9, Pick = 10, Every = 11, Extents = 12, Group = 13, Previous = 14, Multiple = 15,
    }

    public enum PickPointKind { InfiniteLine = 0, Ray = 1, LineSegment = 2 }

    public struct PickPointDescriptor
    {
        readonly PickPointKind m_kind;
        readonly Point3d m_point;
        readonly Vector3d m_direction;

        public PickPointDescriptor(PickPointKind kind, Point3d pointOnLine, Vector3d direction)
        {
            m_kind = kind;
            m_point = pointOnLine;
            m_direction = direction;
        }

        public PickPointKind Kind { get { return m_kind; } }
        public Point3d PointOnLine { get { return m_point; } }
        public Vector3d Direction { get { return m_direction; } }

        public bool IsEqualTo(PickPointDescriptor other)
        {
            return m_kind == other.m_kind && m_point == other.m_point && m_direction == other.m_direction;
        }

        public bool IsEqualTo(PickPointDescriptor other, Tolerance tolerance)
        {
            return m_kind == other.m_kind && m_point.IsEqualTo(other.m_point, tolerance) &&
                   m_direction.IsEqualTo(other.m_direction, tolerance);
        }

        public override bool Equals(object other) { return other is PickPointDescriptor && IsEqualTo((PickPointDescriptor)other); }
        public override int GetHashCode() { return m_kind.GetHashCode() ^ m_point.GetHashCode() ^ m_direction.GetHashCode(); }
        public static bool operator ==(PickPointDescriptor a, PickPointDescriptor b) { return a.IsEqualTo(b); }
        public static bool operator !=(PickPointDescriptor a, PickPointDescriptor b) { return !a.IsEqualTo(b); }
        public override string ToString() { return string.Format("{0},{1},{2}", m_kind, m_point, m_direction); }
    }

    public class SelectionDetails
    {
        readonly Matrix3d m_transform;
        readonly ObjectId[] m_containers;

        internal SelectionDetails(Matrix3d transform, ObjectId[] containers)
        {
            m_transform = transform;
            m_containers = containers;
        }

        public Matrix3d Transform { get { return m_transform; } }
        // The picked object first, then its containers.
        public ObjectId[] GetContainers() { return (ObjectId[])m_containers.Clone(); }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder();
            text.AppendFormat("({0}", m_transform);
            foreach (ObjectId id in m_containers)
                text.AppendFormat("{0}", id.OldIdPtr);
            return text.Append(")").ToString();
        }
    }

    public class SelectedObject
    {
        ObjectId m_id;
        SelectionMethod m_method;
        IntPtr m_marker;
        SelectionDetails m_details;
        readonly SelectedSubObject[] m_subObjects;

        public SelectedObject(ObjectId id, SelectionMethod method, int gsMarker)
        {
            m_id = id;
            m_method = method;
            m_marker = new IntPtr(gsMarker);
            m_subObjects = new SelectedSubObject[0];
        }

        public SelectedObject(ObjectId id, SelectionMethod method, IntPtr gsMarker)
            : this(id, method, unchecked((int)gsMarker.ToInt64())) {}

        public SelectedObject(ObjectId id, SelectedSubObject[] subSelections)
        {
            m_id = id;
            m_method = SelectionMethod.SubEntity;
            m_subObjects = subSelections ?? new SelectedSubObject[0];
        }

        public ObjectId ObjectId { get { return m_id; } }
        public SelectionMethod SelectionMethod { get { return m_method; } set { m_method = value; } }
        public int GraphicsSystemMarker { get { return m_marker.ToInt32(); } }
        public IntPtr GraphicsSystemMarkerPtr { get { return m_marker; } }
        public SelectionDetails OptionalDetails { get { return m_details; } set { m_details = value; } }
        public SelectedSubObject[] GetSubentities() { return m_subObjects; }

        public override string ToString()
        {
            return string.Format("{0}, {1}, {2}, {3}, {4}", m_method, GraphicsSystemMarker, m_id.OldIdPtr, m_details,
                                 m_subObjects.Length);
        }

        // The descriptors this object writes back.
        internal virtual PickPointDescriptor[] Descriptors { get { return new PickPointDescriptor[0]; } }
    }

    public sealed class PickPointSelectedObject : SelectedObject
    {
        readonly PickPointDescriptor m_pick;

        public PickPointSelectedObject(ObjectId id, int gsMarker, PickPointDescriptor pickPoint)
            : base(id, SelectionMethod.PickPoint, gsMarker)
        {
            m_pick = pickPoint;
        }

        public PickPointDescriptor PickPoint { get { return m_pick; } }
        internal override PickPointDescriptor[] Descriptors { get { return new[] { m_pick }; } }
        public override string ToString() { return base.ToString() + string.Format("{0}", m_pick); }
    }

    public sealed class CrossingOrWindowSelectedObject : SelectedObject
    {
        readonly PickPointDescriptor[] m_points;

        public CrossingOrWindowSelectedObject(ObjectId id, SelectionMethod method, int gsMarker, PickPointDescriptor[] pickPoints)
            : base(id, method, gsMarker)
        {
            m_points = pickPoints;
        }

        public PickPointDescriptor[] GetPickPoints() { return (PickPointDescriptor[])m_points.Clone(); }
        internal override PickPointDescriptor[] Descriptors { get { return m_points; } }
        public override string ToString() { return base.ToString() + string.Format("{0}", m_points.Length); }
    }

    public sealed class FenceSelectedObject : SelectedObject
    {
        readonly PickPointDescriptor[] m_points;

        public FenceSelectedObject(ObjectId id, int gsMarker, PickPointDescriptor[] intersectionPoints)
            : base(id, SelectionMethod.Fence, gsMarker)
        {
            m_points = intersectionPoints;
        }

        public PickPointDescriptor[] GetIntersectionPoints() { return (PickPointDescriptor[])m_points.Clone(); }
        internal override PickPointDescriptor[] Descriptors { get { return m_points; } }
        public override string ToString() { return base.ToString() + string.Format("{0}", m_points.Length); }
    }

    public class SelectedSubObject
    {
        readonly FullSubentityPath m_path;
        SelectionMethod m_method;
        readonly IntPtr m_marker;
        SelectionDetails m_details;

        public SelectedSubObject(FullSubentityPath path, SelectionMethod method, IntPtr gsMarker)
        {
            m_path = path;
            m_method = method;
            m_marker = gsMarker;
        }

        public FullSubentityPath FullSubentityPath { get { return m_path; } }
        public SelectionMethod SelectionMethod { get { return m_method; } set { m_method = value; } }
        public int GraphicsSystemMarker { get { return m_marker.ToInt32(); } }
        public SelectionDetails OptionalDetails { get { return m_details; } set { m_details = value; } }
        public override string ToString() { return string.Format("{0}, {1}, {2}, {3}", m_method, GraphicsSystemMarker, m_path, m_details); }
    }

    public sealed class PickPointSelectedSubObject : SelectedSubObject
    {
        readonly PickPointDescriptor m_pick;
        public PickPointSelectedSubObject(FullSubentityPath path, IntPtr gsMarker, PickPointDescriptor pickPoint)
            : base(path, SelectionMethod.PickPoint, gsMarker)
        {
            m_pick = pickPoint;
        }
        public PickPointDescriptor PickPoint { get { return m_pick; } }
    }

    public sealed class CrossingOrWindowSelectedSubObject : SelectedSubObject
    {
        readonly PickPointDescriptor[] m_points;
        public CrossingOrWindowSelectedSubObject(FullSubentityPath path, SelectionMethod method, IntPtr gsMarker, PickPointDescriptor[] pickPoints)
            : base(path, method, gsMarker)
        {
            m_points = pickPoints;
        }
        public PickPointDescriptor[] GetPickPoints() { return (PickPointDescriptor[])m_points.Clone(); }
    }

    public sealed class FenceSelectedSubObject : SelectedSubObject
    {
        readonly PickPointDescriptor[] m_points;
        public FenceSelectedSubObject(FullSubentityPath path, IntPtr gsMarker, PickPointDescriptor[] intersectionPoints)
            : base(path, SelectionMethod.Fence, gsMarker)
        {
            m_points = intersectionPoints;
        }
        public PickPointDescriptor[] GetIntersectionPoints() { return (PickPointDescriptor[])m_points.Clone(); }
    }

    // A subentity: the object path and the subentity's index; nothing here fills it from the host.
    public struct FullSubentityPath
    {
        readonly ObjectId[] m_path;
        readonly int m_index;
        public FullSubentityPath(ObjectId[] path, int index) { m_path = path; m_index = index; }
        public ObjectId[] GetObjectIds() { return m_path == null ? new ObjectId[0] : (ObjectId[])m_path.Clone(); }
        public int SubentIndex { get { return m_index; } }
        public override string ToString() { return "(" + (m_path == null ? 0 : m_path.Length) + "," + m_index + ")"; }
    }

    // The host's pick description of a member (list begin, the method
    // code, the entity name, then by method) to a selected object and back.
    internal static class PickDescription
    {
        const int ListBegin = 5016, ListEnd = 5017, Int16 = 5003, Int32 = 5010, Name = 5006, Point = 5009;

        internal static SelectionMethod MethodOf(int code)
        {
            switch (code) {
            case 0: case 6: case 9: case 11: case 12: return SelectionMethod.NonGraphical;
            case 1: return SelectionMethod.PickPoint;
            case 2: return SelectionMethod.Window;
            case 3: return SelectionMethod.Crossing;
            case 4: return SelectionMethod.Fence;
            case 5: return SelectionMethod.SubEntity;
            default: return SelectionMethod.Unavailable;
            }
        }

        static bool Is(TypedValue[] v, int i, int type) { return i < v.Length && v[i].TypeCode == type; }
        static bool IsInteger(TypedValue[] v, int i) { return Is(v, i, Int16) || Is(v, i, Int32); }
        static int IntegerAt(TypedValue[] v, int i) { return Convert.ToInt32(v[i].Value); }

        // Null when the description has another shape.
        internal static SelectedObject Read(TypedValue[] v)
        {
            if (!Is(v, 0, ListBegin) || !IsInteger(v, 1) || !Is(v, 2, Name))
                return null;
            int code = IntegerAt(v, 1);
            ObjectId id = (ObjectId)v[2].Value;
            SelectionMethod method = MethodOf(code);
            int i = 3;
            SelectedObject made = null;
            SelectionDetails details = null;
            switch (code) {
            case 0: case 5: case 6: case 9: case 11: case 12:
                i += 2;
                made = new SelectedObject(id, method, 0);
                break;
            case 1:
            case 4: {
                if (i >= v.Length)
                    return null;
                int marker = Convert.ToInt32(v[i++].Value);
                List<PickPointDescriptor> descriptors = new List<PickPointDescriptor>();
                while (Is(v, i, ListBegin))
                    descriptors.Add(ReadDescriptor(v, ref i));
                if (Is(v, i, Point))
                    details = ReadDetails(v, ref i, id);
                if (descriptors.Count == 0)
                    return null;
                made = code == 1 ? (SelectedObject)new PickPointSelectedObject(id, marker, descriptors[0])
                                 : new FenceSelectedObject(id, marker, descriptors.ToArray());
                break;
            }
            case 2:
            case 3: {
                if (i + 1 >= v.Length || !IsInteger(v, i + 1))
                    return null;
                int marker = Convert.ToInt32(v[i].Value);
                i += 2;
                if (Is(v, i, Point))
                    details = ReadDetails(v, ref i, id);
                if (!Is(v, i, ListEnd) || !Is(v, i + 1, ListBegin) || !IsInteger(v, i + 2))
                    return null;
                i += 3;
                List<PickPointDescriptor> descriptors = new List<PickPointDescriptor>();
                while (Is(v, i, ListBegin))
                    descriptors.Add(ReadDescriptor(v, ref i));
                if (descriptors.Count == 0)
                    return null;
                made = new CrossingOrWindowSelectedObject(id, method, marker, descriptors.ToArray());
                break;
            }
            default:
                return null;
            }
            if (!Is(v, i, ListEnd) || i != v.Length - 1)
                return null;
            made.OptionalDetails = details;
            return made;
        }

        static PickPointDescriptor ReadDescriptor(TypedValue[] v, ref int i)
        {
            if (!Is(v, i, ListBegin) || !IsInteger(v, i + 1) || !Is(v, i + 2, Point))
                throw new ArgumentException();
            PickPointKind kind = (PickPointKind)IntegerAt(v, i + 1);
            Point3d point = (Point3d)v[i + 2].Value;
            i += 3;
            Vector3d direction = Vector3d.ZAxis;
            if (Is(v, i, Point)) {
                Point3d d = (Point3d)v[i].Value;
                direction = new Vector3d(d.X, d.Y, d.Z);
                ++i;
            }
            if (!Is(v, i, ListEnd))
                throw new ArgumentException();
            ++i;
            return new PickPointDescriptor(kind, point, direction);
        }

        static Vector3d VectorAt(TypedValue[] v, int i)
        {
            Point3d p = (Point3d)v[i].Value;
            return new Vector3d(p.X, p.Y, p.Z);
        }

        static SelectionDetails ReadDetails(TypedValue[] v, ref int i, ObjectId picked)
        {
            for (int k = 0; k < 4; ++k)
                if (!Is(v, i + k, Point))
                    throw new ArgumentException();
            Matrix3d transform = Matrix3d.AlignCoordinateSystem(Point3d.Origin, Vector3d.XAxis, Vector3d.YAxis, Vector3d.ZAxis,
                                                                (Point3d)v[i + 3].Value, VectorAt(v, i), VectorAt(v, i + 1), VectorAt(v, i + 2));
            i += 4;
            if (i >= v.Length)
                throw new ArgumentException();
            List<ObjectId> containers = new List<ObjectId> { picked };
            while (Is(v, i, Name))
                containers.Add((ObjectId)v[i++].Value);
            return new SelectionDetails(transform, containers.ToArray());
        }

        // The layout the host reads back: list begin, method, entity name,
        // marker, descriptors and details, list end.
        internal static TypedValue[] Write(SelectedObject selected)
        {
            List<TypedValue> v = new List<TypedValue>();
            v.Add(new TypedValue(ListBegin));
            v.Add(new TypedValue(Int16, (short)selected.SelectionMethod));
            v.Add(new TypedValue(Name, selected.ObjectId));
            v.Add(new TypedValue(Int16, (short)(selected.GetType() == typeof(SelectedObject) ? 0 : selected.GraphicsSystemMarker)));
            PickPointDescriptor[] descriptors = selected.Descriptors;
            bool area = selected is CrossingOrWindowSelectedObject;
            if (area)
                v.Add(new TypedValue(Int16, (short)-descriptors.Length));
            if (!area)
                WriteDescriptors(v, descriptors);
            WriteDetails(v, selected.OptionalDetails);
            if (area) {
                v.Add(new TypedValue(ListEnd));
                v.Add(new TypedValue(ListBegin));
                v.Add(new TypedValue(Int16, (short)-descriptors.Length));
                WriteDescriptors(v, descriptors);
            }
            v.Add(new TypedValue(ListEnd));
            return v.ToArray();
        }

        static void WriteDescriptors(List<TypedValue> v, PickPointDescriptor[] descriptors)
        {
            foreach (PickPointDescriptor d in descriptors) {
                v.Add(new TypedValue(ListBegin));
                v.Add(new TypedValue(Int16, (short)d.Kind));
                v.Add(new TypedValue(Point, d.PointOnLine));
                v.Add(new TypedValue(Point, new Point3d(d.Direction.X, d.Direction.Y, d.Direction.Z)));
                v.Add(new TypedValue(ListEnd));
            }
        }

        static void WriteDetails(List<TypedValue> v, SelectionDetails details)
        {
            if (details == null)
                return;
            CoordinateSystem3d cs = details.Transform.CoordinateSystem3d;
            foreach (Vector3d axis in new[] { cs.Xaxis, cs.Yaxis, cs.Zaxis })
                v.Add(new TypedValue(Point, new Point3d(axis.X, axis.Y, axis.Z)));
            v.Add(new TypedValue(Point, cs.Origin));
            ObjectId[] containers = details.GetContainers();
            for (int k = 1; k < containers.Length; ++k)
                v.Add(new TypedValue(Name, containers[k]));
        }
    }
}
