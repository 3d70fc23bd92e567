// The editor's PointMonitor and PointFilter events: one native monitor and
// one native filter on the input-point manager while handlers are attached;
// the event arguments read the host's input point and write its results.
using System;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    [Flags]
    public enum PointHistoryBits
    {
        Tablet = 0x1, NotDigitizer = 0x2, LastPoint = 0x4, Gripped = 0x8, CartSnapped = 0x10, Ortho = 0x20,
        CyclingPoint = 0x40, ObjectSnapped = 0x80, PolarAngle = 0x100, Aligned = 0x400, AppFiltered = 0x800,
        ForcedPick = 0x1000, PickMask = 0xE000, DidNotPick = 0, UsedPickBox = 0x2000, UsedObjectSnapBox = 0x4000,
        PickAborted = 0x8000, XPending = 0x10000, YPending = 0x20000, ZPending = 0x40000, CoordinatePending = 0x70000,
        FromKeyboard = 0x80000, NotInteractive = 0x100000,
    }

    [Flags]
    public enum ObjectSnapMasks
    {
        End = 0x1, Middle = 0x2, Center = 0x4, Node = 0x8, Quadrant = 0x10, Intersection = 0x20, Insertion = 0x40,
        Perpendicular = 0x80, Tangent = 0x100, Near = 0x200, Quick = 0x400, ApparentIntersection = 0x800,
        Immediate = 0x10000, AllowTangent = 0x20000, DisablePerpendicular = 0x40000, RelativeCartesian = 0x80000,
        RelativePolar = 0x100000, NoneOverride = 0x200000,
    }

    // A snap mode of a program's own; the host's are not told here.
    public sealed class CustomObjectSnapMode {}

    public delegate void PointMonitorEventHandler(object sender, PointMonitorEventArgs e);
    public delegate void PointFilterEventHandler(object sender, PointFilterEventArgs e);

    // The host's input point, valid while the event runs.
    public sealed class InputPointContext
    {
        readonly IntPtr m_input;
        readonly Curve3d[] m_alignmentPaths;

        internal InputPointContext(IntPtr input)
        {
            m_input = input;
            m_alignmentPaths = new Curve3d[PointNative.nbrInputPointValue(input, 5)];
            for (int i = 0; i < m_alignmentPaths.Length; ++i)
                m_alignmentPaths[i] = Curve3d.Create(PointNative.nbrInputPointPointer(input, 2, i), false);
        }

        Point3d PointOf(int which)
        {
            double[] point = new double[3];
            PointNative.nbrInputPointPoint(m_input, which, point);
            return EditorUtilities.PointOf(point);
        }

        public Point3d RawPoint { get { return PointOf(0); } }
        public Point3d ComputedPoint { get { return PointOf(1); } }
        public Point3d ObjectSnappedPoint { get { return PointOf(2); } }
        public Point3d CartesianSnappedPoint { get { return PointOf(3); } }
        public Point3d LastPoint { get { return PointOf(4); } }
        public Point3d GrippedPoint { get { return PointOf(5); } }
        public bool PointComputed { get { return PointNative.nbrInputPointValue(m_input, 0) != 0; } }
        public PointHistoryBits History { get { return (PointHistoryBits)PointNative.nbrInputPointValue(m_input, 1); } }
        public ObjectSnapMasks ObjectSnapMask { get { return (ObjectSnapMasks)PointNative.nbrInputPointValue(m_input, 2); } }
        public ObjectSnapMasks ObjectSnapOverrides { get { return (ObjectSnapMasks)PointNative.nbrInputPointValue(m_input, 3); } }

        public string ToolTipText
        {
            get {
                StringBuilder text = new StringBuilder(1024);
                PointNative.nbrInputPointTooltip(m_input, text, 1024);
                return text.ToString();
            }
        }

        // The host's viewport draw context, not owned; null when there is none.
        public RXObject DrawContext
        {
            get {
                IntPtr context = PointNative.nbrInputPointPointer(m_input, 1, 0);
                return context == IntPtr.Zero ? null : RXObject.Create(context, false);
            }
        }

        public Document Document { get { return Document.Create(PointNative.nbrInputPointPointer(m_input, 0, 0)); } }

        public Curve3d[] GetAlignmentPaths() { return (Curve3d[])m_alignmentPaths.Clone(); }

        public FullSubentityPath[] GetPickedEntities() { return Paths(0, PointNative.nbrInputPointValue(m_input, 6)); }
        public FullSubentityPath[] GetKeyPointEntities() { return Paths(1, PointNative.nbrInputPointValue(m_input, 7)); }

        public CustomObjectSnapMode[] GetCustomObjectSnapModes()
        {
            return new CustomObjectSnapMode[PointNative.nbrInputPointValue(m_input, 4)];
        }
        public CustomObjectSnapMode[] GetCustomObjectSnapOverrides() { return GetCustomObjectSnapModes(); }

        FullSubentityPath[] Paths(int which, int count)
        {
            FullSubentityPath[] paths = new FullSubentityPath[count];
            for (int i = 0; i < count; ++i) {
                int length = PointNative.nbrInputPointIds(m_input, which, i, null, 0);
                IntPtr[] stubs = new IntPtr[length];
                PointNative.nbrInputPointIds(m_input, which, i, stubs, length);
                ObjectId[] ids = new ObjectId[length];
                for (int j = 0; j < length; ++j)
                    ids[j] = new ObjectId(stubs[j]);
                paths[i] = new FullSubentityPath(ids, 0);
            }
            return paths;
        }
    }

    public sealed class PointMonitorEventArgs : EventArgs
    {
        readonly InputPointContext m_context;
        readonly IntPtr m_result;

        internal PointMonitorEventArgs(IntPtr input, IntPtr result)
        {
            m_context = new InputPointContext(input);
            m_result = result;
        }

        public InputPointContext Context { get { return m_context; } }

        // A second call replaces the first text.
        public void AppendToolTipText(string text) { PointNative.nbrMonitorResultAppendTooltip(m_result, text); }
    }

    public sealed class PointFilterResult
    {
        readonly IntPtr m_result;

        internal PointFilterResult(IntPtr result) { m_result = result; }

        public Point3d NewPoint
        {
            get { double[] point = new double[3]; PointNative.nbrFilterResultPoint(m_result, 0, point); return EditorUtilities.PointOf(point); }
            set { PointNative.nbrFilterResultPoint(m_result, 1, EditorUtilities.ToHost(value)); }
        }

        public string ToolTipText
        {
            get {
                StringBuilder text = new StringBuilder(1024);
                PointNative.nbrFilterResultTooltip(m_result, null, text, 1024);
                return text.ToString();
            }
            set { PointNative.nbrFilterResultTooltip(m_result, value ?? "", null, 0); }
        }

        public bool DisplayObjectSnapGlyph
        {
            get { return PointNative.nbrFilterResultFlag(m_result, 2, -1) != 0; }
            set { PointNative.nbrFilterResultFlag(m_result, 2, value ? 1 : 0); }
        }

        public bool Retry
        {
            get { return PointNative.nbrFilterResultFlag(m_result, 3, -1) != 0; }
            set { PointNative.nbrFilterResultFlag(m_result, 3, value ? 1 : 0); }
        }
    }

    public sealed class PointFilterEventArgs : EventArgs
    {
        readonly InputPointContext m_context;
        readonly PointFilterResult m_result;
        bool m_callNext = true;

        internal PointFilterEventArgs(IntPtr input, IntPtr result)
        {
            m_context = new InputPointContext(input);
            m_result = new PointFilterResult(result);
        }

        public InputPointContext Context { get { return m_context; } }
        public PointFilterResult Result { get { return m_result; } }
        // Kept for the handlers; the host is not told.
        public bool CallNext { get { return m_callNext; } set { m_callNext = value; } }
    }

    internal static class PointNative
    {
        const string Lib = "netbridge-native";

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate void Notice(IntPtr editor, IntPtr input, IntPtr result);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate void Release(IntPtr handle);

        [DllImport(Lib)] internal static extern void nbrPointCallbacks(Notice monitor, Notice filter, Release release);
        [DllImport(Lib)] internal static extern IntPtr nbrPointMonitorAdd(IntPtr editor);
        [DllImport(Lib)] internal static extern void nbrPointMonitorRemove(IntPtr monitor);
        [DllImport(Lib)] internal static extern IntPtr nbrPointFilterAdd(IntPtr editor, out int status);
        [DllImport(Lib)] internal static extern void nbrPointFilterRemove(IntPtr filter);
        [DllImport(Lib)] internal static extern void nbrInputPointPoint(IntPtr input, int which, [Out] double[] point);
        [DllImport(Lib)] internal static extern int nbrInputPointValue(IntPtr input, int which);
        [DllImport(Lib)] internal static extern IntPtr nbrInputPointPointer(IntPtr input, int which, int index);
        [DllImport(Lib)] internal static extern int nbrInputPointIds(IntPtr input, int which, int index, [Out] IntPtr[] ids, int capacity);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern void nbrInputPointTooltip(IntPtr input, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern void nbrMonitorResultAppendTooltip(IntPtr result, string text);
        [DllImport(Lib)] internal static extern void nbrFilterResultPoint(IntPtr result, int set, [In, Out] double[] point);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern void nbrFilterResultTooltip(IntPtr result, string text, StringBuilder buffer, int size);
        [DllImport(Lib)] internal static extern int nbrFilterResultFlag(IntPtr result, int which, int value);
        [DllImport(Lib)] internal static extern int nbrForcedPick(int on);

        static readonly Notice s_monitor = OnMonitor;
        static readonly Notice s_filter = OnFilter;
        static readonly Release s_release = OnRelease;
        static bool s_registered;

        internal static void Register()
        {
            if (s_registered)
                return;
            nbrPointCallbacks(s_monitor, s_filter, s_release);
            s_registered = true;
        }

        static Editor EditorOf(IntPtr handle) { return GCHandle.FromIntPtr(handle).Target as Editor; }

        // What a handler throws is printed and what it left running goes;
        // the host's input goes on.
        static void OnMonitor(IntPtr editor, IntPtr input, IntPtr result)
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                Editor target = EditorOf(editor);
                if (target != null)
                    target.RaisePointMonitor(input, result);
            });
        }

        static void OnFilter(IntPtr editor, IntPtr input, IntPtr result)
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                Editor target = EditorOf(editor);
                if (target != null)
                    target.RaisePointFilter(input, result);
            });
        }

        static void OnRelease(IntPtr handle)
        {
            if (handle != IntPtr.Zero)
                GCHandle.FromIntPtr(handle).Free();
        }
    }

    public sealed partial class Editor
    {
        IntPtr m_pointMonitor;
        IntPtr m_pointFilter;
        PointMonitorEventHandler m_pointMonitorHandlers;
        PointFilterEventHandler m_pointFilterHandlers;

        // The editor of a document that has closed hears no points: what it
        // registered would sit on the current document and outlive the program.
        bool DocumentClosed { get { return m_document.UnmanagedObject == IntPtr.Zero; } }

        public event PointMonitorEventHandler PointMonitor
        {
            add {
                if (DocumentClosed)
                    return;
                if (m_pointMonitor == IntPtr.Zero) {
                    PointNative.Register();
                    m_pointMonitor = PointNative.nbrPointMonitorAdd(GCHandle.ToIntPtr(GCHandle.Alloc(this)));
                }
                m_pointMonitorHandlers += value;
            }
            remove {
                if (m_pointMonitor == IntPtr.Zero)
                    return;
                m_pointMonitorHandlers -= value;
                if (m_pointMonitorHandlers == null)
                    DropPointMonitor();
            }
        }

        public event PointFilterEventHandler PointFilter
        {
            add {
                if (DocumentClosed)
                    return;
                if (m_pointFilter == IntPtr.Zero) {
                    PointNative.Register();
                    int status;
                    IntPtr filter = PointNative.nbrPointFilterAdd(GCHandle.ToIntPtr(GCHandle.Alloc(this)), out status);
                    if (status != 0) {
                        PointNative.nbrPointFilterRemove(filter);
                        throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
                    }
                    m_pointFilter = filter;
                }
                m_pointFilterHandlers += value;
            }
            remove {
                if (m_pointFilter == IntPtr.Zero)
                    return;
                m_pointFilterHandlers -= value;
                if (m_pointFilterHandlers == null)
                    DropPointFilter();
            }
        }

        void DropPointMonitor()
        {
            IntPtr monitor = m_pointMonitor;
            m_pointMonitor = IntPtr.Zero;
            m_pointMonitorHandlers = null;
            if (monitor != IntPtr.Zero)
                PointNative.nbrPointMonitorRemove(monitor);
        }

        void DropPointFilter()
        {
            IntPtr filter = m_pointFilter;
            m_pointFilter = IntPtr.Zero;
            m_pointFilterHandlers = null;
            if (filter != IntPtr.Zero)
                PointNative.nbrPointFilterRemove(filter);
        }

        internal void RaisePointMonitor(IntPtr input, IntPtr result)
        {
            PointMonitorEventHandler handlers = m_pointMonitorHandlers;
            if (handlers != null)
                handlers(this, new PointMonitorEventArgs(input, result));
        }

        internal void RaisePointFilter(IntPtr input, IntPtr result)
        {
            PointFilterEventHandler handlers = m_pointFilterHandlers;
            if (handlers != null)
                handlers(this, new PointFilterEventArgs(input, result));
        }

        public int TurnForcedPickOn() { return PointNative.nbrForcedPick(1); }
        public int TurnForcedPickOff() { return PointNative.nbrForcedPick(0); }
    }
}
