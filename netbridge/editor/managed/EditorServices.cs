// The editor's services besides prompts: pixels and drawing coordinates,
// viewports and views, the UCS, spaces, regeneration and temporary
// vectors, commands run with answers, the command version, forced pick and
// the hiding of a modal window while the user picks in the drawing.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    internal static class ServiceNative
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib)] internal static extern int nbrEdGetWinNum(int x, int y);
        [DllImport(Lib)] internal static extern void nbrEdPixelToWorld(int x, int y, int inView, [Out] double[] point);
        [DllImport(Lib)] internal static extern void nbrEdPointToPixel(double[] point, out int x, out int y);
        [DllImport(Lib)] internal static extern IntPtr nbrEdViewportId(int which, int number);
        [DllImport(Lib)] internal static extern void nbrEdGetUcs([Out] double[] values);
        [DllImport(Lib)] internal static extern void nbrEdSetUcs(double[] values);
        [DllImport(Lib)] internal static extern IntPtr nbrEdGetCurrentView();
        [DllImport(Lib)] internal static extern int nbrEdSetCurrentView(IntPtr record);
        [DllImport(Lib)] internal static extern int nbrEdSwitchSpace(int paper);
        [DllImport(Lib)] internal static extern int nbrEdRegen();
        [DllImport(Lib)] internal static extern int nbrEdUpdateScreen();
        [DllImport(Lib)] internal static extern int nbrEdGrDraw(double[] from, double[] to, int colour, int highlight);
        [DllImport(Lib)] internal static extern int nbrEdVportsToRecords();
        [DllImport(Lib)] internal static extern int nbrEdRecordsToVports();
        [DllImport(Lib)] internal static extern int nbrEdApplyLayerTableChanges();
        [DllImport(Lib)] internal static extern int nbrDocumentIsQuiescent(IntPtr document);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrEdOsnap(double[] point, string mode, [Out] double[] result);
        [DllImport(Lib)] internal static extern int nbrEdGrVecs(IntPtr chain, double[] matrix);
        [DllImport(Lib)] internal static extern int nbrEdInitCommandVersion(int version);
        [DllImport(Lib)] internal static extern int nbrEdGetCommandVersion();
        [DllImport(Lib)] internal static extern void nbrEdPostCommandPrompt();
        [DllImport(Lib)] internal static extern int nbrEdIsDragging();
        [DllImport(Lib)] internal static extern int nbrEdCommand(IntPtr chain);
        [DllImport(Lib)] internal static extern int nbrEdHideForInteraction(IntPtr window);
        [DllImport(Lib)] internal static extern void nbrEdShowAfterInteraction(IntPtr window);
    }

    // A modal window hidden while the user works in the drawing; End (or
    // Dispose) shows it again, once.
    public sealed class EditorUserInteraction : IDisposable
    {
        readonly IntPtr m_window;
        readonly System.Windows.Forms.Form m_form;
        DocSwitchDisabler m_lock;
        bool m_shown;

        internal EditorUserInteraction(Editor editor, IntPtr window)
        {
            if (ServiceNative.nbrEdHideForInteraction(window) == 0)
                throw new ArgumentException("Window is not active");
            m_window = window;
            m_lock = new DocSwitchDisabler();
        }

        // A WinForms form is no window of the host's: WinForms' own window
        // layer hides it, as the host hides its windows, without ending its
        // modal loop (Form.Hide would end ShowDialog); the host's windows,
        // which its loop never disabled, are left as they are.
        internal EditorUserInteraction(Editor editor, System.Windows.Forms.Form form)
        {
            if (form == null || !form.Visible || form.IsDisposed)
                throw new ArgumentException("Window is not active");
            SetFormVisible(form, false);
            m_form = form;
            m_window = form.Handle;
            m_lock = new DocSwitchDisabler();
        }

        static readonly System.Reflection.MethodInfo s_setVisible = typeof(System.Windows.Forms.Form).Assembly
            .GetType("System.Windows.Forms.XplatUI").GetMethod("SetVisible",
                System.Reflection.BindingFlags.Static | System.Reflection.BindingFlags.Public |
                System.Reflection.BindingFlags.NonPublic);

        static void SetFormVisible(System.Windows.Forms.Form form, bool visible)
        {
            s_setVisible.Invoke(null, new object[] { form.Handle, visible, visible });
        }

        public void End()
        {
            if (m_window == IntPtr.Zero || m_shown)
                return;
            m_lock.Dispose();
            if (m_form != null) {
                if (!m_form.IsDisposed)
                    SetFormVisible(m_form, true);
            } else {
                ServiceNative.nbrEdShowAfterInteraction(m_window);
            }
            m_shown = true;
        }

        public void Dispose() { End(); }
    }

    public sealed partial class Editor
    {
        public int GetViewportNumber(System.Drawing.Point point) { return ServiceNative.nbrEdGetWinNum(point.X, point.Y); }

        // The host keeps one view per document, so the viewport number only
        // says that the pixel is read in a viewport's view.
        public Point3d PointToWorld(System.Drawing.Point pt, int vportNum)
        {
            double[] world = new double[3];
            ServiceNative.nbrEdPixelToWorld(pt.X, pt.Y, 1, world);
            return EditorUtilities.PointOf(world);
        }

        public Point3d PointToWorld(System.Drawing.Point pt)
        {
            double[] world = new double[3];
            ServiceNative.nbrEdPixelToWorld(pt.X, pt.Y, 0, world);
            return EditorUtilities.PointOf(world);
        }

        public System.Drawing.Point PointToScreen(Point3d pt, int vportNum)
        {
            int x, y;
            ServiceNative.nbrEdPointToPixel(EditorUtilities.ToHost(pt), out x, out y);
            return new System.Drawing.Point(x, y);
        }

        public ObjectId ViewportIdFromNumber(int viewportNumber) { return new ObjectId(ServiceNative.nbrEdViewportId(0, viewportNumber)); }
        public ObjectId CurrentViewportObjectId { get { return new ObjectId(ServiceNative.nbrEdViewportId(1, 0)); } }
        public ObjectId ActiveViewportId { get { return new ObjectId(ServiceNative.nbrEdViewportId(2, 0)); } }

        public Matrix3d CurrentUserCoordinateSystem
        {
            get { double[] values = new double[16]; ServiceNative.nbrEdGetUcs(values); return new Matrix3d(values); }
            set { ServiceNative.nbrEdSetUcs(value.ToArray()); }
        }

        public ViewTableRecord GetCurrentView()
        {
            return (ViewTableRecord)DisposableWrapper.Create(typeof(ViewTableRecord), ServiceNative.nbrEdGetCurrentView(), true);
        }

        public void SetCurrentView(ViewTableRecord value)
        {
            ServiceNative.nbrEdSetCurrentView(value == null ? IntPtr.Zero : value.UnmanagedObject);
        }

        public void SwitchToModelSpace() { ServiceNative.nbrEdSwitchSpace(0); }
        public void SwitchToPaperSpace() { ServiceNative.nbrEdSwitchSpace(1); }
        public void Regen() { ServiceNative.nbrEdRegen(); }
        public void UpdateScreen() { ServiceNative.nbrEdUpdateScreen(); }

        public void DrawVector(Point3d from, Point3d to, int color, bool drawHighlighted)
        {
            ServiceNative.nbrEdGrDraw(EditorUtilities.ToHost(from), EditorUtilities.ToHost(to), color, drawHighlighted ? 1 : 0);
        }

        // The point snapped to the object under it; the origin when there is no snap point.
        public Point3d Snap(string snapMode, Point3d input)
        {
            double[] snapped = new double[3];
            if (ServiceNative.nbrEdOsnap(EditorUtilities.ToHost(input), snapMode, snapped) != 5100)
                return new Point3d(0, 0, 0);
            return EditorUtilities.PointOf(snapped);
        }

        // The buffer's vectors through the transform; the chain made for the host is released.
        public void DrawVectors(ResultBuffer rb, Matrix3d transform)
        {
            IntPtr chain = Marshaler.TypedValuesToVdsResbuf(rb == null ? null : rb.AsArray());
            try {
                ServiceNative.nbrEdGrVecs(chain, transform.ToArray());
            } finally {
                if (chain != IntPtr.Zero)
                    SelectionNative.Release(chain);
            }
        }

        public void UpdateTiledViewportsInDatabase() { ServiceNative.nbrEdVportsToRecords(); }
        public void UpdateTiledViewportsFromDatabase() { ServiceNative.nbrEdRecordsToVports(); }

        public void ApplyCurDwgLayerTableChanges() { Interop.Check(ServiceNative.nbrEdApplyLayerTableChanges()); }

        public int InitCommandVersion(int nVersion) { return ServiceNative.nbrEdInitCommandVersion(nVersion & 0xFF); }
        public int GetCommandVersion() { return ServiceNative.nbrEdGetCommandVersion(); }
        public void PostCommandPrompt() { ServiceNative.nbrEdPostCommandPrompt(); }
        public bool IsDragging { get { return ServiceNative.nbrEdIsDragging() != 0; } }
        public bool MouseHasMoved { get { return false; } }
        public bool IsQuiescent { get { return ServiceNative.nbrDocumentIsQuiescent(m_document.UnmanagedObject) != 0; } }
        public bool IsQuiescentForTransparentCommand { get { return IsQuiescent; } }

        // The command line, unless the file dialogs are in use and no script,
        // LISP expression or program is running.
        public bool UseCommandLineInterface
        {
            get {
                bool dialogs = PickNative.nbrFileDialogsInUse() != 0;
                IntPtr value;
                if (!dialogs || NativeMethods.nbrGetVar("CMDACTIVE", out value) != 5100)
                    return dialogs;
                try {
                    object flags = Marshaler.ResbufToObject(value);
                    int active = flags is short ? (short)flags : 0;
                    return (active & (4 | 32 | 64)) != 0 ? false : dialogs;
                } finally {
                    SelectionNative.Release(value);
                }
            }
        }

        public DBObjectCollection TraceBoundary(Point3d seedPoint, bool detectIslands) { throw new NotImplementedException(); }
        public void TurnSubentityWindowSelectionOn() { throw new NotImplementedException(); }
        public void TurnSubentityWindowSelectionOff() { throw new NotImplementedException(); }

        // Runs a host command with the answers given; the selection sets
        // among them are released afterwards, also when it fails.
        public void Command(params object[] parameter)
        {
            List<TypedValue> values = new List<TypedValue>();
            IntPtr chain = IntPtr.Zero;
            try {
                foreach (object value in parameter ?? new object[0])
                    values.Add(CommandValue(value));
                chain = Marshaler.TypedValuesToVdsResbuf(values.ToArray());
                Interop.CheckAds(ServiceNative.nbrEdCommand(chain));
            } finally {
                // The sets go back to the host's pool whether the command ran or not.
                foreach (TypedValue value in values)
                    if (value.TypeCode == (int)LispDataType.SelectionSet)
                        SelectionNative.nbrSSFree((long[])value.Value);
                if (chain != IntPtr.Zero)
                    SelectionNative.Release(chain);
            }
        }

        // A selection set goes as a host set of its own, made for the command.
        static TypedValue CommandValue(object value)
        {
            if (value is TypedValue)
                return (TypedValue)value;
            if (value is SelectionSet)
                return new TypedValue((int)LispDataType.SelectionSet, SelectionNative.HostSetOf(((SelectionSet)value).GetObjectIds()));
            if (value is string)
                return new TypedValue((int)LispDataType.Text, value);
            if (value is short)
                return new TypedValue((int)LispDataType.Int16, value);
            if (value is int)
                return new TypedValue((int)LispDataType.Int32, value);
            if (value is double)
                return new TypedValue((int)LispDataType.Double, value);
            if (value is Point3d)
                return new TypedValue((int)LispDataType.Point3d, value);
            if (value is Point2d)
                return new TypedValue((int)LispDataType.Point2d, value);
            if (value is ObjectId)
                return new TypedValue((int)LispDataType.ObjectId, value);
            throw new ArgumentException("A command takes no " + (value == null ? "null" : value.GetType().Name));
        }

        public EditorUserInteraction StartUserInteraction(IntPtr hwnd) { return new EditorUserInteraction(this, hwnd); }

        // The form of the control, WinForms' own window.
        public EditorUserInteraction StartUserInteraction(System.Windows.Forms.Control modalForm)
        {
            if (modalForm == null)
                return new EditorUserInteraction(this, IntPtr.Zero);
            return new EditorUserInteraction(this, modalForm as System.Windows.Forms.Form ?? modalForm.FindForm());
        }
    }

    public static class EditorExtension
    {
        static Editor Checked(Editor editor)
        {
            if (editor == null)
                throw new ArgumentNullException("editor");
            return editor;
        }

        public static int GetViewportNumber(this Editor editor, System.Drawing.Point point) { return Checked(editor).GetViewportNumber(point); }
        public static System.Drawing.Point PointToScreen(this Editor editor, Point3d pt, int viewportNumber) { return Checked(editor).PointToScreen(pt, viewportNumber); }
        public static Point3d PointToWorld(this Editor editor, System.Drawing.Point pt) { return Checked(editor).PointToWorld(pt); }
        public static Point3d PointToWorld(this Editor editor, System.Drawing.Point pt, int viewportNumber) { return Checked(editor).PointToWorld(pt, viewportNumber); }
        public static EditorUserInteraction StartUserInteraction(this Editor editor, System.Windows.Forms.Control modalForm)
        {
            return Checked(editor).StartUserInteraction(modalForm);
        }
    }
}
