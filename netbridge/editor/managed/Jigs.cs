// Jigs: the host drags, the program samples through JigPrompts and draws
// (DrawJig) or updates one entity that the host draws (EntityJig).
using System;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.GraphicsInterface;
using NrxCAD.Internal;

namespace NrxCAD.EditorInput
{
    public enum CursorType
    {
        NoSpecialCursor = -1, Crosshair = 0, RectangularCursor = 1, RubberBand = 2, NotRotated = 3, TargetBox = 4,
        RotatedCrosshair = 5, CrosshairNoRotate = 6, Invisible = 7, EntitySelect = 8, Parallelogram = 9,
        EntitySelectNoPerspective = 10, PickfirstOrGrips = 11, CrosshairDashed = 12,
    }

    [Flags]
    public enum UserInputControls
    {
        GovernedByOrthoMode = 0x1, NullResponseAccepted = 0x2, DoNotEchoCancelForCtrlC = 0x4,
        DoNotUpdateLastPoint = 0x8, NoDwgLimitsChecking = 0x10, NoZeroResponseAccepted = 0x20,
        NoNegativeResponseAccepted = 0x40, Accept3dCoordinates = 0x80, AcceptMouseUpAsPoint = 0x100,
        AnyBlankTerminatesInput = 0x200, InitialBlankTerminatesInput = 0x400, AcceptOtherInputString = 0x800,
        GovernedByUCSDetect = 0x1000, NoZDirectionOrtho = 0x2000, UseBasePointElevation = 0x8000,
        DisableDirectDistanceInput = 0x10000,
    }

    // Dynamic dimensions are not offered: the host sees none.
    public sealed class DynamicDimensionDataCollection {}
    public sealed class DynamicDimensionChangedEventArgs : EventArgs {}

    public abstract class JigPromptOptions : PromptOptions
    {
        CursorType m_cursor;
        UserInputControls m_controls;

        protected JigPromptOptions() : base("") {}
        protected JigPromptOptions(string message) : base(message) {}
        protected JigPromptOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        public CursorType Cursor { get { return m_cursor; } set { m_cursor = value; } }
        public UserInputControls UserInputControls { get { return m_controls; } set { m_controls = value; } }
    }

    public sealed class JigPromptStringOptions : JigPromptOptions
    {
        public JigPromptStringOptions() {}
        public JigPromptStringOptions(string message) : base(message) {}
        public JigPromptStringOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        // Kept only: the string acquisition neither shows nor applies it.
        public string DefaultValue { get { return (string)DefaultValueObject; } set { StoreDefault(value); } }
    }

    public abstract class JigPromptGeometryOptions : JigPromptOptions
    {
        Point3d m_basePoint;
        bool m_useBasePoint;

        protected JigPromptGeometryOptions() {}
        protected JigPromptGeometryOptions(string message) : base(message) {}
        protected JigPromptGeometryOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        public Point3d BasePoint { get { return m_basePoint; } set { m_basePoint = value; } }
        public bool UseBasePoint { get { return m_useBasePoint; } set { m_useBasePoint = value; } }

        internal double[] HostBase { get { return m_useBasePoint ? EditorUtilities.ToHost(m_basePoint) : null; } }
    }

    public sealed class JigPromptPointOptions : JigPromptGeometryOptions
    {
        public JigPromptPointOptions() {}
        public JigPromptPointOptions(string message) : base(message) {}
        public JigPromptPointOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        public Point3d DefaultValue { get { return (Point3d)DefaultValueObject; } set { StoreDefault(value); } }
    }

    public sealed class JigPromptAngleOptions : JigPromptGeometryOptions
    {
        public JigPromptAngleOptions() {}
        public JigPromptAngleOptions(string message) : base(message) {}
        public JigPromptAngleOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        public double DefaultValue { get { return (double)DefaultValueObject; } set { StoreDefault(value); } }

        protected internal override string GetDefaultValueString() { return string.Format("{0}", DefaultValue); }
    }

    public sealed class JigPromptDistanceOptions : JigPromptGeometryOptions
    {
        public JigPromptDistanceOptions() {}
        public JigPromptDistanceOptions(string message) : base(message) {}
        public JigPromptDistanceOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        public double DefaultValue { get { return (double)DefaultValueObject; } set { StoreDefault(value); } }

        protected internal override string GetDefaultValueString() { return string.Format("{0}", DefaultValue); }
    }

    public sealed class JigPrompts
    {
        const int NoChange = -6;

        readonly Jig m_jig;
        int m_status = NoChange;
        PromptResult m_result;

        internal JigPrompts(Jig jig) { m_jig = jig; }

        internal int DragStatus { get { return m_status; } }
        internal PromptResult Result { get { return m_result; } }

        public PromptPointResult AcquirePoint(JigPromptPointOptions options)
        {
            Setup(options, options.FormatPrompt());
            double[] point = new double[3];
            m_status = JigNative.nbrJigAcquirePoint(m_jig.Native, options.HostBase, point);
            string text = TypedText();
            Point3d value = EditorUtilities.PointOf(point);
            if (m_status == -1 && options.UsesDefaultValue) {
                value = options.DefaultValue;
                m_status = 0;
            }
            return (PromptPointResult)Finish(new PromptPointResult(5100, value, text));
        }
        public PromptPointResult AcquirePoint(string messageAndKeywords, string globalKeywords)
        {
            return AcquirePoint(new JigPromptPointOptions(messageAndKeywords, globalKeywords));
        }
        public PromptPointResult AcquirePoint(string message) { return AcquirePoint(new JigPromptPointOptions(message)); }
        public PromptPointResult AcquirePoint() { return AcquirePoint(new JigPromptPointOptions()); }

        public PromptDoubleResult AcquireAngle(JigPromptAngleOptions options) { return Measure(1, options); }
        public PromptDoubleResult AcquireAngle(string messageAndKeywords, string globalKeywords)
        {
            return AcquireAngle(new JigPromptAngleOptions(messageAndKeywords, globalKeywords));
        }
        public PromptDoubleResult AcquireAngle(string message) { return AcquireAngle(new JigPromptAngleOptions(message)); }
        public PromptDoubleResult AcquireAngle() { return AcquireAngle(new JigPromptAngleOptions()); }

        public PromptDoubleResult AcquireDistance(JigPromptDistanceOptions options) { return Measure(0, options); }
        public PromptDoubleResult AcquireDistance(string messageAndKeywords, string globalKeywords)
        {
            return AcquireDistance(new JigPromptDistanceOptions(messageAndKeywords, globalKeywords));
        }
        public PromptDoubleResult AcquireDistance(string message) { return AcquireDistance(new JigPromptDistanceOptions(message)); }
        public PromptDoubleResult AcquireDistance() { return AcquireDistance(new JigPromptDistanceOptions()); }

        public PromptResult AcquireString(JigPromptStringOptions options)
        {
            Setup(options, options.Message ?? "");
            StringBuilder text = new StringBuilder(2049);
            m_status = JigNative.nbrJigAcquireString(m_jig.Native, text, 2049);
            return Finish(new PromptResult(5100, text.ToString()));
        }
        public PromptResult AcquireString(string messageAndKeywords, string globalKeywords)
        {
            return AcquireString(new JigPromptStringOptions(messageAndKeywords, globalKeywords));
        }
        public PromptResult AcquireString(string message) { return AcquireString(new JigPromptStringOptions(message)); }
        public PromptResult AcquireString() { return AcquireString(new JigPromptStringOptions()); }

        PromptDoubleResult Measure(int which, JigPromptGeometryOptions options)
        {
            Setup(options, options.FormatPrompt());
            double value = 0;
            m_status = JigNative.nbrJigAcquireMeasure(m_jig.Native, which, options.HostBase, ref value);
            string text = TypedText();
            if (m_status == -1 && options.UsesDefaultValue) {
                value = (double)options.DefaultValueObject;
                m_status = 0;
            }
            return (PromptDoubleResult)Finish(new PromptDoubleResult(5100, value, text));
        }

        // A new prompt is shown once; the keywords, cursor and input
        // controls go to the host jig every time.
        void Setup(JigPromptOptions options, string prompt)
        {
            StringBuilder shown = new StringBuilder(1024);
            JigNative.nbrJigDispPrompt(m_jig.Native, shown, 1024);
            bool changed = !string.Equals(shown.ToString(), prompt, StringComparison.OrdinalIgnoreCase);
            if (changed)
                NativeMethods.Print(prompt);
            JigNative.nbrJigSetup(m_jig.Native, changed ? prompt : null, options.Keywords.GetInteropString(),
                                  (int)options.Cursor, (int)options.UserInputControls);
        }

        string TypedText()
        {
            return m_status == -3 || m_status >= 1 ? EditorUtilities.KeywordText() : "";
        }

        PromptResult Finish(PromptResult result)
        {
            m_result = result;
            if (m_status == -17)
                result.Status = PromptStatus.Modeless;
            else if (m_status == -6 || m_status == -1)
                result.Status = PromptStatus.None;
            else if (m_status == -4)
                result.Status = PromptStatus.Cancel;
            else if (m_status == -3)
                result.Status = PromptStatus.Other;
            else if (m_status == 0)
                result.Status = PromptStatus.OK;
            else if (m_status >= 1)
                result.Status = PromptStatus.Keyword;
            return result;
        }
    }

    public abstract class Jig
    {
        readonly IntPtr m_native;
        readonly JigPrompts m_prompts;

        protected Jig()
        {
            m_native = CreateImpJig();
            m_prompts = new JigPrompts(this);
        }

        // An entity jig's entity, there before CreateImpJig runs.
        internal Jig(Entity entity)
        {
            PendingEntity = entity;
            m_native = CreateImpJig();
            m_prompts = new JigPrompts(this);
        }

        internal Entity PendingEntity;

        // The native jig holds this jig weakly, so that it goes with it.
        ~Jig()
        {
            if (m_native != IntPtr.Zero)
                JigNative.nbrJigDelete(m_native);
        }

        // A sampler that threw: the rest of the drag answers cancel.
        bool m_failed;
        internal void StartDrag() { m_failed = false; }

        internal IntPtr Native { get { return m_native; } }
        internal JigPrompts Prompts { get { return m_prompts; } }

        internal virtual IntPtr CreateImpJig() { return IntPtr.Zero; }

        protected virtual SamplerStatus Sampler(JigPrompts prompts) { return SamplerStatus.NoChange; }
        protected virtual DynamicDimensionDataCollection GetDynamicDimensionData(double dimScale) { return null; }
        protected virtual void OnDimensionValueChanged(DynamicDimensionChangedEventArgs e) {}

        internal static IntPtr HandleOf(object target)
        {
            return GCHandle.ToIntPtr(GCHandle.Alloc(target, GCHandleType.Weak));
        }

        // The host's callbacks, one set for every jig.
        static readonly JigNative.Call s_sampler = HostSampler;
        static readonly JigNative.Call s_update = HostUpdate;
        static readonly JigNative.Draw s_worldDraw = HostWorldDraw;
        static readonly JigNative.DrawInView s_viewportDraw = HostViewportDraw;
        static readonly JigNative.Pointer s_entity = HostEntity;
        static readonly JigNative.Release s_release = HostRelease;
        static bool s_registered;

        internal static void RegisterCallbacks()
        {
            if (s_registered)
                return;
            JigNative.nbrJigCallbacks(s_sampler, s_update, s_worldDraw, s_viewportDraw, s_entity, s_release);
            s_registered = true;
        }

        static T Target<T>(IntPtr handle) where T : class
        {
            return handle == IntPtr.Zero ? null : GCHandle.FromIntPtr(handle).Target as T;
        }

        // What a program's code throws is printed; the host sees a cancel
        // (sampler) or nothing drawn.
        static int HostSampler(IntPtr handle)
        {
            Jig jig = null;
            try {
                jig = Target<Jig>(handle);
                if (jig == null || jig.m_prompts == null)
                    return -6;
                if (jig.m_failed)
                    return -4;
                jig.Sampler(jig.m_prompts);
                return jig.m_prompts.DragStatus;
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
                if (jig != null)
                    jig.m_failed = true;
                return -4;
            }
        }

        static int HostUpdate(IntPtr handle)
        {
            try {
                EntityJig jig = Target<EntityJig>(handle);
                return jig != null && jig.CallUpdate() ? 1 : 0;
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
                return 0;
            }
        }

        static int HostWorldDraw(IntPtr handle, IntPtr context)
        {
            try {
                DrawJig jig = Target<DrawJig>(handle);
                return jig != null && jig.CallWorldDraw(new JigImpWorldDraw(context)) ? 1 : 0;
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
                return 1;
            }
        }

        static void HostViewportDraw(IntPtr handle, IntPtr context)
        {
            try {
                DrawJig jig = Target<DrawJig>(handle);
                if (jig != null)
                    jig.CallViewportDraw(new JigImpViewportDraw(context));
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        static IntPtr HostEntity(IntPtr handle)
        {
            EntityJig jig = Target<EntityJig>(handle);
            Entity entity = jig == null ? null : jig.CurrentEntity;
            return entity == null ? IntPtr.Zero : entity.UnmanagedObject;
        }

        static void HostRelease(IntPtr handle)
        {
            if (handle != IntPtr.Zero)
                GCHandle.FromIntPtr(handle).Free();
        }
    }

    public abstract class DrawJig : Jig
    {
        protected DrawJig() {}

        internal override IntPtr CreateImpJig()
        {
            RegisterCallbacks();
            return JigNative.nbrJigNew(0, HandleOf(this), HandleOf(this));
        }

        protected virtual bool WorldDraw(NrxCAD.GraphicsInterface.WorldDraw draw) { return false; }
        protected virtual void ViewportDraw(NrxCAD.GraphicsInterface.ViewportDraw draw) {}

        internal bool CallWorldDraw(NrxCAD.GraphicsInterface.WorldDraw draw) { return WorldDraw(draw); }
        internal void CallViewportDraw(NrxCAD.GraphicsInterface.ViewportDraw draw) { ViewportDraw(draw); }
    }

    public abstract class EntityJig : Jig
    {
        Entity m_entity;

        // The entity is stored before the native jig is made, which reads it.
        protected EntityJig(Entity entity) : base(entity) {}

        protected Entity Entity { get { return m_entity; } }
        internal Entity CurrentEntity { get { return m_entity; } }

        internal override IntPtr CreateImpJig()
        {
            m_entity = PendingEntity;
            RegisterCallbacks();
            return JigNative.nbrJigNew(1, HandleOf(this), IntPtr.Zero);
        }

        protected virtual bool Update() { return false; }
        internal bool CallUpdate() { return Update(); }
    }

    internal static class JigNative
    {
        const string Lib = "netbridge-native";

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate int Call(IntPtr jig);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate int Draw(IntPtr jig, IntPtr context);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate void DrawInView(IntPtr jig, IntPtr context);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate IntPtr Pointer(IntPtr jig);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate void Release(IntPtr handle);

        [DllImport(Lib)]
        internal static extern void nbrJigCallbacks(Call sampler, Call update, Draw worldDraw, DrawInView viewportDraw, Pointer entity,
                                                    Release release);
        [DllImport(Lib)] internal static extern IntPtr nbrJigNew(int kind, IntPtr handle, IntPtr entityHandle);
        [DllImport(Lib)] internal static extern void nbrJigDelete(IntPtr jig);
        [DllImport(Lib)] internal static extern int nbrJigDrag(IntPtr jig);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrJigDispPrompt(IntPtr jig, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern void nbrJigSetup(IntPtr jig, string prompt, string keywords, int cursor, int controls);
        [DllImport(Lib)] internal static extern int nbrJigAcquirePoint(IntPtr jig, double[] basePoint, [Out] double[] point);
        [DllImport(Lib)] internal static extern int nbrJigAcquireMeasure(IntPtr jig, int which, double[] basePoint, ref double value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrJigAcquireString(IntPtr jig, StringBuilder buffer, int size);
    }

    public sealed partial class Editor
    {
        // The host's drag loop over the jig; no document-switch lock.
        public PromptResult Drag(Jig jig)
        {
            if (jig.Native == IntPtr.Zero)
                return null;
            jig.StartDrag();
            int status = JigNative.nbrJigDrag(jig.Native);
            GC.KeepAlive(jig);
            if (status == -4)
                return new PromptResult(PromptStatus.Cancel, "");
            if (status == -1)
                return new PromptResult(PromptStatus.None, "");
            if (status == 0)
                return jig.Prompts.Result ?? new PromptResult(PromptStatus.None, "");
            return new PromptResult(PromptStatus.Keyword, EditorUtilities.KeywordText());
        }
    }
}
