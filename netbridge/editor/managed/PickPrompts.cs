// Prompts that do more than pass a value: the entity pick with its class
// and locked-layer checks, the nested pick, the file name prompt at the
// command line or in the file dialog, and the drag of a selection set.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    internal static class PickNative
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdEntSel(string prompt, [Out] long[] entity, [In, Out] double[] point);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdNEntSelP(string prompt, [Out] long[] entity, [In, Out] double[] point, int pickFlag,
                                                 [Out] double[] transform, out IntPtr containers);
        [DllImport(Lib)] internal static extern int nbrFileDialogsInUse();
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrFileNavDialog(string filters, int filterIndex, string dialogName, int creating, int noUrls,
                                                    string caption, string initialFileName, StringBuilder result, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEdDragGen(long[] ss, string prompt, int cursor, IntPtr sampler, [Out] double[] point);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrHostString(int id, StringBuilder buffer, int size);
        [DllImport(Lib)] internal static extern int nbrEntityClassAndLayer(IntPtr stub, out IntPtr rxClass, out IntPtr layer);
        [DllImport(Lib)] internal static extern int nbrLayerIsLocked(IntPtr stub, out int locked);
    }

    public sealed class PromptEntityOptions : PromptEditorOptions
    {
        bool m_allowLocked;
        string m_rejectMessage;
        readonly List<KeyValuePair<RXClass, bool>> m_allowed = new List<KeyValuePair<RXClass, bool>>();

        public PromptEntityOptions(string message) : base(message) {}
        public PromptEntityOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        public bool AllowNone { get { return AllowNoneBit; } set { AllowNoneBit = value; } }
        public bool AllowObjectOnLockedLayer { get { return m_allowLocked; } set { m_allowLocked = value; } }

        public void SetRejectMessage(string message) { m_rejectMessage = message; }

        public void AddAllowedClass(Type type, bool exactMatch)
        {
            m_allowed.Add(new KeyValuePair<RXClass, bool>(RXObject.GetClass(type), exactMatch));
        }

        public void RemoveAllowedClass(Type type)
        {
            string dxfName = RXObject.GetClass(type).DxfName;
            for (int i = m_allowed.Count - 1; i >= 0; --i)
                if (m_allowed[i].Key.DxfName == dxfName)
                    m_allowed.RemoveAt(i);
        }

        internal override PromptResult DoIt()
        {
            string keyword = "";
            long[] entity;
            double[] point;
            int status;
            while (true) {
                entity = new long[2];
                point = new double[3];
                InitGet();
                status = PickNative.nbrEdEntSel(FormatPrompt(), entity, point);
                if (status == -5005) {
                    keyword = EditorUtilities.KeywordText();
                    break;
                }
                if (status == -5001) {
                    if (ErrnoIsEmptyInput()) {
                        status = AllowNone ? 5000 : -5002;
                        break;
                    }
                    continue;
                }
                if (status == 5100 && !Acceptable(entity))
                    continue;
                break;
            }
            ObjectId id = entity[0] == 0 && entity[1] == 0 ? ObjectId.Null : SelectionNative.IdOf(entity);
            return new PromptEntityResult(status, keyword, id, EditorUtilities.PointOf(point));
        }

        static bool ErrnoIsEmptyInput()
        {
            IntPtr value;
            if (NativeMethods.nbrGetVar("ERRNO", out value) != 5100)
                return false;
            try {
                TypedValue errno = ResultBuffer.ValueOf(value);
                return errno.TypeCode == 5003 && (short)errno.Value == 52;
            } finally {
                SelectionNative.Release(value);
            }
        }

        bool Acceptable(long[] entity)
        {
            if (m_allowLocked && m_allowed.Count == 0)
                return true;
            ObjectId id = SelectionNative.IdOf(entity);
            IntPtr nativeClass, layer;
            if (id.IsNull || PickNative.nbrEntityClassAndLayer(id.OldIdPtr, out nativeClass, out layer) != 0)
                return false;
            RXClass picked = RXClass.FromNative(nativeClass);
            if (picked == null)
                return false;
            int locked;
            Interop.Check(PickNative.nbrLayerIsLocked(layer, out locked));
            if (!m_allowLocked && locked != 0) {
                StringBuilder text = new StringBuilder(1000);
                if (PickNative.nbrHostString(31364, text, 1000) > 0)
                    NativeMethods.Print(text.ToString());
                return false;
            }
            if (m_allowed.Count > 0) {
                foreach (KeyValuePair<RXClass, bool> entry in m_allowed) {
                    if (entry.Value ? ReferenceEquals(picked, entry.Key) : picked == entry.Key || picked.IsDerivedFrom(entry.Key))
                        return true;
                }
                if (m_rejectMessage != null)
                    NativeMethods.Print(m_rejectMessage);
                return false;
            }
            return true;
        }
    }

    public class PromptEntityResult : PromptResult
    {
        readonly ObjectId m_id;
        readonly Point3d m_point;

        internal PromptEntityResult(int status, string stringResult, ObjectId id, Point3d picked) : base(status, stringResult)
        {
            m_id = id;
            m_point = picked;
        }

        public ObjectId ObjectId { get { return m_id; } }
        public Point3d PickedPoint { get { return m_point; } }

        public override string ToString(IFormatProvider provider)
        {
            return base.ToString(provider) + string.Format(provider, "({0},), {1}", m_id.OldIdPtr, m_point);
        }
    }

    public sealed class PromptNestedEntityOptions : PromptEditorOptions
    {
        bool m_useNonInteractive;
        Point3d m_nonInteractive;

        public PromptNestedEntityOptions(string message) : base(message) {}
        public PromptNestedEntityOptions(string messageAndKeywords, string globalKeywords) : base(messageAndKeywords, globalKeywords) {}

        public bool AllowNone { get { return AllowNoneBit; } set { AllowNoneBit = value; } }
        public bool UseNonInteractivePickPoint { get { return m_useNonInteractive; } set { m_useNonInteractive = value; } }
        public Point3d NonInteractivePickPoint { get { return m_nonInteractive; } set { m_nonInteractive = value; } }

        internal override PromptResult DoIt()
        {
            double[] point = m_useNonInteractive ? EditorUtilities.ToHost(m_nonInteractive) : new double[3];
            long[] entity;
            double[] transform;
            IntPtr containers;
            int status;
            while (true) {
                entity = new long[2];
                transform = new double[16];
                InitGet();
                status = PickNative.nbrEdNEntSelP(FormatPrompt(), entity, point, m_useNonInteractive ? 1 : 0, transform, out containers);
                if (status == -5001 && !m_useNonInteractive) {
                    int answer = ProcessForNoneOrEmptySel(-5001);
                    if (answer == -5001) {
                        SelectionNative.Release(containers);
                        continue;
                    }
                    status = answer;
                }
                break;
            }
            string text = status == -5005 ? EditorUtilities.KeywordText() : "";
            object unused = null;
            status = PromptDefaults.ApplyDefaults(this, status, ref text, ref unused);
            // The result keeps its own copy of the containers; the host's chain goes.
            List<ObjectId> ids = new List<ObjectId>();
            try {
                if (containers != IntPtr.Zero)
                    foreach (TypedValue value in Marshaler.VdsResbufToTypedValues(containers))
                        if (value.TypeCode == 5006)
                            ids.Add((ObjectId)value.Value);
            } finally {
                SelectionNative.Release(containers);
            }
            ObjectId id = entity[0] == 0 && entity[1] == 0 ? ObjectId.Null : SelectionNative.IdOf(entity);
            return new PromptNestedEntityResult(status, text, id, EditorUtilities.PointOf(point), new Matrix3d(transform), ids.ToArray());
        }
    }

    public sealed class PromptNestedEntityResult : PromptEntityResult
    {
        readonly Matrix3d m_transform;
        readonly ObjectId[] m_containers;

        internal PromptNestedEntityResult(int status, string stringResult, ObjectId id, Point3d picked, Matrix3d transform,
                                          ObjectId[] containers)
            : base(status, stringResult, id, picked)
        {
            m_transform = transform;
            m_containers = containers;
        }

        public Matrix3d Transform { get { return m_transform; } }
        public ObjectId[] GetContainers() { return (ObjectId[])m_containers.Clone(); }

        public override string ToString(IFormatProvider provider)
        {
            return base.ToString(provider) + string.Format(provider, "({0},), {1}", m_transform, m_containers);
        }
    }

    [Flags]
    public enum PromptFileFlags
    {
        PreferCommandLine = 0x1, LineSegment = 0x2, TransferRemoteFiles = 0x4, SearchPathW = 0x8,
        DisplaySaveOptionsMenuItem = 0x10, ForceOverwriteWarningForScriptsAndLisp = 0x20,
        DeriveInitialFilenameFromDrawingName = 0x40, OpenFile = 0x10000, AllowUrls = 0x20000,
    }

    public abstract class PromptFileOptions
    {
        string m_message, m_caption, m_dialogName, m_filter, m_initialFileName, m_initialDirectory;
        int m_filterIndex;
        int m_flags;
        bool m_showReadOnly;

        internal PromptFileOptions(string message)
        {
            m_message = message;
            m_flags = (int)PromptFileFlags.AllowUrls;
        }

        public string Message { get { return m_message; } set { m_message = value; } }
        public string DialogCaption { get { return m_caption; } set { m_caption = value; } }
        public string DialogName { get { return m_dialogName; } set { m_dialogName = value; } }
        public string Filter { get { return m_filter; } set { m_filter = value; } }
        public string InitialFileName { get { return m_initialFileName; } set { m_initialFileName = value; } }
        public int FilterIndex { get { return m_filterIndex; } set { m_filterIndex = value; } }

        public string InitialDirectory
        {
            get { return m_initialDirectory; }
            set { m_initialDirectory = value == null ? null : value.TrimEnd('\\', '/') + "\\"; }
        }

        protected int Flags { get { return m_flags; } set { m_flags = value; } }
        protected bool ShowReadOnlyCore { get { return m_showReadOnly; } set { m_showReadOnly = value; } }

        internal bool Bit(PromptFileFlags bit) { return (m_flags & (int)bit) != 0; }
        internal void PutBit(PromptFileFlags bit, bool on) { m_flags = on ? m_flags | (int)bit : m_flags & ~(int)bit; }

        public bool PreferCommandLine { get { return Bit(PromptFileFlags.PreferCommandLine); } set { PutBit(PromptFileFlags.PreferCommandLine, value); } }
        public bool AllowUrls { get { return Bit(PromptFileFlags.AllowUrls); } set { PutBit(PromptFileFlags.AllowUrls, value); } }

        internal PromptFileNameResult DoIt()
        {
            if (PickNative.nbrFileDialogsInUse() == 0) {
                while (true) {
                    StringBuilder typed = new StringBuilder(256);
                    int status = EditorNative.nbrEdGetString(1, "\n" + m_message + ":", typed, 256);
                    if (status == -5008)
                        status = 5100;
                    if (status == 5100 && typed.Length == 0)
                        continue;
                    return new PromptFileNameResult(status, typed.ToString());
                }
            }
            StringBuilder filters = new StringBuilder();
            if (m_filter != null) {
                string[] parts = m_filter.Trim('|').Split('|');
                if (parts.Length <= 1)
                    throw new NrxCAD.Runtime.Exception((ErrorStatus)434, "Wrong Filter Format");
                // A description without its patterns: the same case, told in the result.
                if (parts.Length % 2 != 0)
                    return new PromptFileNameResult(PromptStatus.Error, "Wrong Filter Format");
                for (int i = 0; i < parts.Length; i += 2) {
                    List<string> patterns = new List<string>();
                    foreach (string pattern in parts[i + 1].Split(';'))
                        patterns.Add("*" + pattern.Trim().TrimStart('*'));
                    filters.Append(parts[i]).Append('\t').Append(string.Join(";", patterns.ToArray())).Append('\n');
                }
            } else {
                filters.Append("All file\t*.*\n");
            }
            bool open = Bit(PromptFileFlags.OpenFile);
            StringBuilder chosen = new StringBuilder(32768);
            int shown = PickNative.nbrFileNavDialog(filters.ToString(), m_filterIndex, m_dialogName, open ? 0 : 1, AllowUrls ? 0 : 1,
                                                    m_message, m_initialFileName, chosen, 32768);
            if (shown == 1)
                return new PromptFileNameResult(PromptStatus.OK, chosen.ToString().TrimEnd(';'));
            return new PromptFileNameResult(PromptStatus.Cancel, "");
        }
    }

    public sealed class PromptOpenFileOptions : PromptFileOptions
    {
        public PromptOpenFileOptions(string message) : base(message)
        {
            PutBit(PromptFileFlags.OpenFile, true);
            PutBit(PromptFileFlags.TransferRemoteFiles, true);
        }

        public bool TransferRemoteFiles { get { return Bit(PromptFileFlags.TransferRemoteFiles); } set { PutBit(PromptFileFlags.TransferRemoteFiles, value); } }
        public bool SearchPath { get { return Bit(PromptFileFlags.SearchPathW); } set { PutBit(PromptFileFlags.SearchPathW, value); } }
        public bool ShowReadOnly { get { return ShowReadOnlyCore; } set { ShowReadOnlyCore = value; } }
    }

    public sealed class PromptSaveFileOptions : PromptFileOptions
    {
        public PromptSaveFileOptions(string message) : base(message)
        {
            PutBit(PromptFileFlags.DeriveInitialFilenameFromDrawingName, true);
        }

        public bool DisplaySaveOptionsMenuItem
        {
            get { return Bit(PromptFileFlags.DisplaySaveOptionsMenuItem); }
            set { PutBit(PromptFileFlags.DisplaySaveOptionsMenuItem, value); }
        }
        public bool ForceOverwriteWarningForScriptsAndLisp
        {
            get { return Bit(PromptFileFlags.ForceOverwriteWarningForScriptsAndLisp); }
            set { PutBit(PromptFileFlags.ForceOverwriteWarningForScriptsAndLisp, value); }
        }
        public bool DeriveInitialFilenameFromDrawingName
        {
            get { return Bit(PromptFileFlags.DeriveInitialFilenameFromDrawingName); }
            set { PutBit(PromptFileFlags.DeriveInitialFilenameFromDrawingName, value); }
        }
    }

    public class PromptFileNameResult : PromptResult
    {
        readonly List<string> m_files;

        internal PromptFileNameResult(int status, string text) : this(EditorUtilities.Translate(status), text) {}
        internal PromptFileNameResult(PromptStatus status, string text) : base(status, text ?? "")
        {
            m_files = new List<string>((text ?? "").Split(';'));
        }

        public bool ReadOnly { get { return false; } }
        public List<string> GetFileNames() { return m_files; }
        public override string ToString() { return m_files.ToString(); }
    }

    public enum DragCursor { Normal = 0, None = 1, Selection = 2 }
    public enum SamplerStatus { OK = 0, NoChange = 1, Cancel = 2 }

    public delegate SamplerStatus DragCallback(Point3d current, ref Matrix3d transformation);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate int DragSampler(IntPtr point, IntPtr transform);

    public sealed class PromptDragOptions : PromptEditorOptions
    {
        SelectionSet m_selection;
        DragCallback m_callback;
        DragCursor m_cursor = DragCursor.Normal;

        public PromptDragOptions(SelectionSet selection, string message, DragCallback callback) : base(message)
        {
            m_selection = selection;
            m_callback = callback;
        }

        public PromptDragOptions(SelectionSet selection, string messageAndKeywords, string globalKeywords, DragCallback callback)
            : base(messageAndKeywords, globalKeywords)
        {
            m_selection = selection;
            m_callback = callback;
        }

        public SelectionSet Selection { get { return m_selection; } set { m_selection = value; } }
        public DragCallback Callback { get { return m_callback; } set { m_callback = value; } }
        public DragCursor Cursor { get { return m_cursor; } set { m_cursor = value; } }
        public bool AllowNone { get { return AllowNoneBit; } set { AllowNoneBit = value; } }
        public bool AllowArbitraryInput { get { return AllowArbitraryInputBit; } set { AllowArbitraryInputBit = value; } }

        internal override PromptResult DoIt()
        {
            InitGet();
            int count = m_selection.Count;
            long[] ss = SelectionNative.HostSetOf(m_selection.GetObjectIds());
            DragSampler sampler = Sample;
            GCHandle held = GCHandle.Alloc(sampler);
            double[] point = new double[3];
            int status;
            try {
                status = PickNative.nbrEdDragGen(ss, Message, (int)m_cursor, Marshal.GetFunctionPointerForDelegate(sampler), point);
            } finally {
                SelectionNative.nbrSSFree(ss);
                held.Free();
            }
            return new PromptPointResult(status, EditorUtilities.PointOf(point), PromptCornerOptions.KeywordAfter(status));
        }

        // Nothing the callback throws reaches the host's drag.
        int Sample(IntPtr point, IntPtr transform)
        {
            try {
                if (m_callback == null)
                    return 5100;
                double[] at = new double[3];
                double[] values = new double[16];
                Marshal.Copy(point, at, 0, 3);
                Marshal.Copy(transform, values, 0, 16);
                Matrix3d matrix = new Matrix3d(values);
                SamplerStatus answer = m_callback(EditorUtilities.PointOf(at), ref matrix);
                Marshal.Copy(matrix.ToArray(), 0, transform, 16);
                switch (answer) {
                case SamplerStatus.OK: return 5100;
                case SamplerStatus.NoChange: return 5000;
                case SamplerStatus.Cancel: return -5002;
                default:
                    System.Diagnostics.Debug.WriteLine("New SamplerStatus?");
                    return -5003;
                }
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
                return -5003;
            }
        }
    }

    public sealed partial class Editor
    {
        public PromptEntityResult GetEntity(PromptEntityOptions options) { return Locked<PromptEntityResult>(options); }
        public PromptEntityResult GetEntity(string message) { return GetEntity(new PromptEntityOptions(message)); }

        public PromptNestedEntityResult GetNestedEntity(PromptNestedEntityOptions options) { return Locked<PromptNestedEntityResult>(options); }
        public PromptNestedEntityResult GetNestedEntity(string message) { return GetNestedEntity(new PromptNestedEntityOptions(message)); }

        public PromptFileNameResult GetFileNameForOpen(PromptOpenFileOptions options) { return options.DoIt(); }
        public PromptFileNameResult GetFileNameForOpen(string message) { return GetFileNameForOpen(new PromptOpenFileOptions(message)); }
        public PromptFileNameResult GetFileNameForSave(PromptSaveFileOptions options) { return options.DoIt(); }
        public PromptFileNameResult GetFileNameForSave(string message) { return GetFileNameForSave(new PromptSaveFileOptions(message)); }

        public PromptPointResult Drag(PromptDragOptions options) { return (PromptPointResult)DoPrompt(options); }
        public PromptPointResult Drag(SelectionSet selection, string message, DragCallback callback)
        {
            return Drag(new PromptDragOptions(selection, message, callback));
        }
    }
}
