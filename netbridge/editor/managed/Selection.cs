// Selection: the options and their mode string, filters, the callbacks that
// hear text typed during a selection, the result and the selection sets.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    public sealed class SelectionFilter
    {
        readonly TypedValue[] m_values;

        public SelectionFilter(TypedValue[] value) { m_values = value; }
        internal SelectionFilter(IntPtr chain) { m_values = Marshaler.VdsResbufToTypedValues(chain); }

        public TypedValue[] GetFilter() { return m_values; }
    }

    [Flags]
    public enum AddedKeywords
    {
        LastAllPrevious = 1, PickImplied = 2, All = 4, WindowCrossingBoxWPolygonCPolygon = 8, Multiple = 16,
        CrossingCPolygon = 32, Fence = 64, Last = 128, Previous = 256, WindowWPolygon = 512, Group = 1024,
    }

    [Flags]
    public enum SubtractedKeywords
    {
        LastAllGroupPrevious = 1, PickImplied = 2, All = 4, BoxAuto = 8, Multiple = 16, CrossingCPolygon = 32,
        Fence = 64, Last = 128, Previous = 256, WindowWPolygon = 512, Group = 1024, AddRemove = 2048,
    }

    public sealed class SelectionTextInputEventArgs : EventArgs
    {
        readonly string m_input;
        string m_error;
        ObjectId[] m_added;

        internal SelectionTextInputEventArgs(string input) { m_input = input; }

        public string Input { get { return m_input; } }
        public void SetErrorMessage(string errorMessage) { m_error = errorMessage; }
        public void AddObjects(ObjectId[] ids) { m_added = ids; }

        internal string ErrorMessage { get { return m_error; } }
        internal ObjectId[] Added { get { return m_added; } }
    }

    public delegate void SelectionTextInputEventHandler(object sender, SelectionTextInputEventArgs e);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate IntPtr SelectionTextCallback(IntPtr text);

    public sealed class PromptSelectionOptions
    {
        bool m_singleOnly, m_duplicates, m_everything, m_rejectLocked, m_rejectNonCurrent, m_rejectPaperViewport,
             m_subSelections, m_forceSub, m_details, m_singlePick;
        string m_adding, m_removal;
        KeywordCollection m_keywords = new KeywordCollection();
        int m_keywordBits;
        int m_keywordListKind;   // 0 none, 1 added to the minimal list, 2 removed from the full list

        public PromptSelectionOptions() {}

        public bool SingleOnly { get { return m_singleOnly; } set { m_singleOnly = value; } }
        public bool AllowDuplicates { get { return m_duplicates; } set { m_duplicates = value; } }
        public bool SelectEverythingInAperture { get { return m_everything; } set { m_everything = value; } }
        public bool RejectObjectsOnLockedLayers { get { return m_rejectLocked; } set { m_rejectLocked = value; } }
        public bool RejectObjectsFromNonCurrentSpace { get { return m_rejectNonCurrent; } set { m_rejectNonCurrent = value; } }
        public bool RejectPaperspaceViewport { get { return m_rejectPaperViewport; } set { m_rejectPaperViewport = value; } }
        public bool AllowSubSelections { get { return m_subSelections; } set { m_subSelections = value; } }
        public bool ForceSubSelections { get { return m_forceSub; } set { m_forceSub = value; } }
        public bool PrepareOptionalDetails { get { return m_details; } set { m_details = value; } }
        public bool SinglePickInSpace { get { return m_singlePick; } set { m_singlePick = value; } }
        public string MessageForAdding { get { return m_adding; } set { m_adding = value; } }
        public string MessageForRemoval { get { return m_removal; } set { m_removal = value; } }
        public KeywordCollection Keywords { get { return m_keywords; } set { m_keywords = value; } }

        public event SelectionTextInputEventHandler KeywordInput;
        public event SelectionTextInputEventHandler UnknownInput;

        public void SetKeywords(string keywords, string globalKeywords)
        {
            PromptParser parser = new PromptParser();
            parser.Parse(keywords, globalKeywords);
            m_keywords = parser.Keywords;
        }

        public void AddKeywordsToMinimalList(AddedKeywords keywords) { KeywordList(1, (int)keywords); }
        public void RemoveKeywordsFromFullList(SubtractedKeywords keywords) { KeywordList(2, (int)keywords); }

        void KeywordList(int kind, int bits)
        {
            if (m_keywordListKind != 0 && m_keywordListKind != kind)
                throw new InvalidOperationException();
            m_keywordListKind = kind;
            m_keywordBits = bits;
        }

        static readonly int[] s_addedOrder = { 4, 32, 64, 1024, 128, 1, 16, 2, 256, 8, 512 };
        static readonly string[] s_addedCodes = { "+A", "+C", "+F", "+G", "+L", "+#", "+M", "+.", "+P", "+B", "+W" };
        static readonly int[] s_removedOrder = { 2048, 4, 8, 32, 64, 1024, 128, 1, 16, 2, 256, 512 };
        static readonly string[] s_removedCodes = { "-D", "-A", "-B", "-C", "-F", "-G", "-L", "-#", "-M", "-.", "-P", "-W" };

        internal bool HasKeywordHandler { get { return KeywordInput != null; } }
        internal bool HasUnknownHandler { get { return UnknownInput != null; } }

        internal string ModeString()
        {
            StringBuilder mode = new StringBuilder("_");
            if (m_singleOnly) mode.Append(":S");
            if (m_duplicates) mode.Append(":D");
            if (m_everything) mode.Append(":E");
            if (m_rejectLocked) mode.Append(":L");
            if (m_rejectNonCurrent) mode.Append(":C");
            if (m_rejectPaperViewport) mode.Append(":P");
            if (HasKeywordHandler) mode.Append(":K");
            if (m_subSelections) mode.Append(":U");
            if (m_forceSub) mode.Append(":V");
            if (m_details) mode.Append(":N");
            if (m_singlePick) mode.Append(":A");
            if (HasUnknownHandler) mode.Append(":?");
            if (m_keywordListKind == 1) {
                for (int i = 0; i < s_addedOrder.Length; ++i)
                    if ((m_keywordBits & s_addedOrder[i]) != 0)
                        mode.Append(s_addedCodes[i]);
            } else if (m_keywordListKind == 2) {
                for (int i = 0; i < s_removedOrder.Length; ++i)
                    if ((m_keywordBits & s_removedOrder[i]) != 0)
                        mode.Append(s_removedCodes[i]);
            }
            if (m_adding != null)
                mode.Append(":$");
            return mode.ToString();
        }

        // The host hears typed text through these during the selection.
        internal IntPtr OnKeyword(IntPtr text) { return Answer(KeywordInput, text); }
        internal IntPtr OnUnknown(IntPtr text) { return Answer(UnknownInput, text); }

        // Nothing the handler throws reaches the host's input loop.
        IntPtr Answer(SelectionTextInputEventHandler handlers, IntPtr text)
        {
            try {
                SelectionTextInputEventArgs e = new SelectionTextInputEventArgs(Marshal.PtrToStringUni(text) ?? "");
                if (handlers != null)
                    handlers(this, e);
                if (e.ErrorMessage != null)
                    return Marshaler.TypedValuesToVdsResbuf(new[] { new TypedValue(5005, e.ErrorMessage) });
                if (e.Added != null && e.Added.Length > 0) {
                    TypedValue[] names = new TypedValue[e.Added.Length];
                    for (int i = 0; i < names.Length; ++i)
                        names[i] = new TypedValue(5006, e.Added[i]);
                    return Marshaler.TypedValuesToVdsResbuf(names);
                }
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
            return IntPtr.Zero;
        }

        internal PromptSelectionResult Select(SelectionFilter filter)
        {
            IntPtr chain = filter == null ? IntPtr.Zero : Marshaler.TypedValuesToVdsResbuf(filter.GetFilter());
            SelectionTextCallback keyword = null, unknown = null;
            GCHandle keywordHandle = new GCHandle(), unknownHandle = new GCHandle();
            long[] ss = new long[2];
            int status;
            try {
                if (HasKeywordHandler) {
                    keyword = OnKeyword;
                    keywordHandle = GCHandle.Alloc(keyword);
                    SelectionNative.nbrSSSetTextCallback(0, Marshal.GetFunctionPointerForDelegate(keyword));
                }
                if (HasUnknownHandler) {
                    unknown = OnUnknown;
                    unknownHandle = GCHandle.Alloc(unknown);
                    SelectionNative.nbrSSSetTextCallback(1, Marshal.GetFunctionPointerForDelegate(unknown));
                }
                status = SelectionNative.nbrSSGet(ModeString(), null, null, IntPtr.Zero, m_adding != null ? 1 : 0,
                                                  m_adding, m_adding != null ? m_removal : null,
                                                  HasKeywordHandler ? m_keywords.GetInteropString() : null, chain, ss);
            } finally {
                if (keyword != null) {
                    SelectionNative.nbrSSSetTextCallback(0, IntPtr.Zero);
                    keywordHandle.Free();
                }
                if (unknown != null) {
                    SelectionNative.nbrSSSetTextCallback(1, IntPtr.Zero);
                    unknownHandle.Free();
                }
                SelectionNative.Release(chain);
            }
            return PromptSelectionResult.FromHostSet(status, ss);
        }
    }

    public sealed class PromptSelectionResult : PromptResult
    {
        readonly SelectionSet m_value;

        internal PromptSelectionResult(int status, SelectionSet value) : base(status, "") { m_value = value; }

        public SelectionSet Value { get { return m_value; } }

        public override string ToString(IFormatProvider provider)
        {
            return string.Format(provider, "({0},), {1}", Status, m_value);
        }

        // The result of a host set, which is freed afterwards.
        internal static PromptSelectionResult FromHostSet(int status, long[] ss)
        {
            try {
                return new PromptSelectionResult(status, SelectionNative.ReadSet(ss));
            } finally {
                if (ss[0] != 0 || ss[1] != 0)
                    SelectionNative.nbrSSFree(ss);
            }
        }
    }

    public abstract class SelectionSet : ICollection, IEnumerable
    {
        internal SelectionSet() {}

        public abstract int Count { get; }
        public abstract SelectedObject this[int index] { get; }
        public abstract ObjectId[] GetObjectIds();
        public abstract IEnumerator GetEnumerator();

        public void CopyTo(Array array, int index)
        {
            for (int i = 0; i < Count; ++i)
                array.SetValue(this[i], index + i);
        }

        public void CopyTo(SelectedObject[] array, int index)
        {
            for (int i = 0; i < Count; ++i)
                array[index + i] = this[i];
        }

        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder("(");
            foreach (SelectedObject selected in this)
                text.Append(selected);
            return text.Append(")").ToString();
        }

        public static SelectionSet FromObjectIds(ObjectId[] ids)
        {
            if (ids == null)
                return null;
            List<SelectedObject> members = new List<SelectedObject>();
            foreach (ObjectId id in ids)
                members.Add(new SelectedObject(id, SelectionMethod.Unavailable, 0));
            return new SelectionSetFullyMarshalled(members);
        }

        // The host set of this set's objects in the place of `name`; a
        // failure frees it and is printed, not passed on.
        internal void GetAdsName(long[] name)
        {
            SelectionNative.nbrSSFree(name);
            try {
                long[] empty = new long[2];
                Interop.CheckAds(SelectionNative.nbrSSAdd(null, null, empty));
                name[0] = empty[0];
                name[1] = empty[1];
                foreach (ObjectId id in GetObjectIds())
                    Interop.CheckAds(SelectionNative.nbrSSAdd(SelectionNative.EntityName(id), name, name));
            } catch (System.Exception failure) {
                try {
                    Interop.CheckAds(SelectionNative.nbrSSFree(name));
                } catch (System.Exception freeing) {
                    failure = freeing;
                }
                NativeMethods.PrintException(failure);
            }
        }
    }

    internal sealed class SelectionSetFullyMarshalled : SelectionSet
    {
        readonly List<SelectedObject> m_members;

        internal SelectionSetFullyMarshalled(List<SelectedObject> members) { m_members = members; }

        public override int Count { get { return m_members.Count; } }
        public override SelectedObject this[int index] { get { return m_members[index]; } }
        public override IEnumerator GetEnumerator() { return m_members.GetEnumerator(); }

        public override ObjectId[] GetObjectIds()
        {
            ObjectId[] ids = new ObjectId[m_members.Count];
            for (int i = 0; i < ids.Length; ++i)
                ids[i] = m_members[i].ObjectId;
            return ids;
        }
    }

    internal static class SelectionNative
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrSSGet(string mode, double[] point1, double[] point2, IntPtr points, int withPrompts,
                                            string addPrompt, string removePrompt, string keywords, IntPtr filter, [Out] long[] ss);
        [DllImport(Lib)] internal static extern int nbrSSFree(long[] ss);
        [DllImport(Lib)] internal static extern int nbrSSLength(long[] ss, out long length);
        [DllImport(Lib)] internal static extern int nbrSSName(long[] ss, long index, [Out] long[] entity);
        [DllImport(Lib)] internal static extern int nbrSSDescription(long[] ss, long index, out IntPtr description);
        [DllImport(Lib)] internal static extern int nbrSSAdd(long[] entity, long[] ss, [Out] long[] result);
        [DllImport(Lib)] internal static extern int nbrSSGetFirst(out IntPtr pickSet);
        [DllImport(Lib)] internal static extern int nbrSSSetFirst(long[] pickSet, long[] gripSet);
        [DllImport(Lib)] internal static extern int nbrSSIsLive(long[] ss);
        [DllImport(Lib)] internal static extern int nbrSSSetTextCallback(int which, IntPtr handler);
        [DllImport(Lib)] internal static extern int nbrAdsNameOf(IntPtr stub, [Out] long[] name);
        [DllImport(Lib)] internal static extern IntPtr nbrObjectIdOf(long[] name);
        [DllImport(Lib)] internal static extern long nbrSSCount();

        internal static void Release(IntPtr chain)
        {
            if (chain != IntPtr.Zero)
                ResultBuffer.Create(chain, true).Dispose();
        }

        internal static long[] EntityName(ObjectId id)
        {
            long[] name = new long[2];
            Interop.CheckAds(nbrAdsNameOf(id.OldIdPtr, name));
            return name;
        }

        internal static ObjectId IdOf(long[] name) { return new ObjectId(nbrObjectIdOf(name)); }

        // The members of a live, non-empty host set with how each was
        // selected; null otherwise. A member whose description does not
        // read is kept with its id and method only.
        internal static SelectionSet ReadSet(long[] ss)
        {
            long length;
            if (nbrSSLength(ss, out length) != 5100 || nbrSSIsLive(ss) == 0 || length < 1)
                return null;
            List<SelectedObject> members = new List<SelectedObject>();
            for (long i = 0; i < length; ++i)
                members.Add(ReadMember(ss, i));
            return new SelectionSetFullyMarshalled(members);
        }

        static SelectedObject ReadMember(long[] ss, long index)
        {
            IntPtr description;
            TypedValue[] values = new TypedValue[0];
            if (nbrSSDescription(ss, index, out description) == 5100) {
                try {
                    values = Marshaler.VdsResbufToTypedValues(description);
                } finally {
                    Release(description);
                }
            }
            return MemberOf(values, ss, index);
        }

        internal static SelectedObject MemberOf(TypedValue[] values, long[] ss, long index)
        {
            SelectedObject read = null;
            try {
                read = PickDescription.Read(values);
            } catch (ArgumentException) {
            }
            if (read != null)
                return read;
            long[] entity = new long[2];
            ObjectId id = ss != null && nbrSSName(ss, index, entity) == 5100 ? IdOf(entity) : ObjectId.Null;
            if (id.IsNull && values.Length > 2 && values[2].Value is ObjectId)
                id = (ObjectId)values[2].Value;
            SelectionMethod method = values.Length > 1 && (values[1].TypeCode == 5003 || values[1].TypeCode == 5010)
                                         ? PickDescription.MethodOf(Convert.ToInt32(values[1].Value))
                                         : SelectionMethod.Unavailable;
            return new SelectedObject(id, method, 0);
        }

        // A host set of the ids, made by adding each to it.
        internal static long[] HostSetOf(ObjectId[] ids)
        {
            long[] ss = new long[2];
            foreach (ObjectId id in ids)
                nbrSSAdd(EntityName(id), ss, ss);
            return ss;
        }

        // A chain of one 3D point node per point; null for none.
        internal static IntPtr PointChain(Point3dCollection points)
        {
            if (points == null || points.Count == 0)
                return IntPtr.Zero;
            TypedValue[] nodes = new TypedValue[points.Count];
            for (int i = 0; i < nodes.Length; ++i)
                nodes[i] = new TypedValue(5009, points[i]);
            return Marshaler.TypedValuesToVdsResbuf(nodes);
        }
    }

    public sealed partial class Editor
    {
        public PromptSelectionResult GetSelection() { return GetSelection(new PromptSelectionOptions(), null); }
        public PromptSelectionResult GetSelection(SelectionFilter filter) { return GetSelection(new PromptSelectionOptions(), filter); }
        public PromptSelectionResult GetSelection(PromptSelectionOptions options) { return GetSelection(options, null); }

        public PromptSelectionResult GetSelection(PromptSelectionOptions options, SelectionFilter filter)
        {
            using (new DocSwitchDisabler())
                return options.Select(filter);
        }

        PromptSelectionResult FixedSelection(string mode, double[] point1, double[] point2, IntPtr points, TypedValue[] filter)
        {
            IntPtr chain = Marshaler.TypedValuesToVdsResbuf(filter);
            long[] ss = new long[2];
            int status;
            try {
                status = SelectionNative.nbrSSGet(mode, point1, point2, points, 0, null, null, null, chain, ss);
            } finally {
                SelectionNative.Release(chain);
                SelectionNative.Release(points);
            }
            return PromptSelectionResult.FromHostSet(status, ss);
        }

        static TypedValue[] FilterOf(SelectionFilter filter) { return filter == null ? null : filter.GetFilter(); }

        public PromptSelectionResult SelectImplied()
        {
            IntPtr chain;
            int status = SelectionNative.nbrSSGetFirst(out chain);
            long[] ss = new long[2];
            try {
                TypedValue[] values = chain == IntPtr.Zero ? new TypedValue[0] : Marshaler.VdsResbufToTypedValues(chain);
                if (status == 5100 && values.Length > 0 && values[0].TypeCode == 5007) {
                    ss = (long[])values[0].Value;
                } else {
                    status = -5001;
                }
            } finally {
                SelectionNative.Release(chain);
            }
            return PromptSelectionResult.FromHostSet(status, ss);
        }

        public PromptSelectionResult SelectLast() { return FixedSelection("_L", null, null, IntPtr.Zero, null); }
        public PromptSelectionResult SelectPrevious() { return FixedSelection("_P", null, null, IntPtr.Zero, null); }
        public PromptSelectionResult SelectAll() { return FixedSelection("X", null, null, IntPtr.Zero, null); }
        public PromptSelectionResult SelectAll(SelectionFilter filter) { return FixedSelection("X", null, null, IntPtr.Zero, filter.GetFilter()); }

        public PromptSelectionResult SelectWindow(Point3d pt1, Point3d pt2) { return SelectWindow(pt1, pt2, null); }
        public PromptSelectionResult SelectWindow(Point3d pt1, Point3d pt2, SelectionFilter filter)
        {
            using (new DocSwitchDisabler())
                return FixedSelection("_W", EditorUtilities.ToHost(pt1), EditorUtilities.ToHost(pt2), IntPtr.Zero, FilterOf(filter));
        }

        public PromptSelectionResult SelectCrossingWindow(Point3d pt1, Point3d pt2) { return SelectCrossingWindow(pt1, pt2, null, false); }
        public PromptSelectionResult SelectCrossingWindow(Point3d pt1, Point3d pt2, SelectionFilter filter)
        {
            return SelectCrossingWindow(pt1, pt2, filter, false);
        }
        public PromptSelectionResult SelectCrossingWindow(Point3d pt1, Point3d pt2, SelectionFilter filter, bool forceSubEntitySelection)
        {
            using (new DocSwitchDisabler())
                return FixedSelection(forceSubEntitySelection ? "_C:V" : "_C", EditorUtilities.ToHost(pt1), EditorUtilities.ToHost(pt2),
                                      IntPtr.Zero, FilterOf(filter));
        }

        PromptSelectionResult PolygonSelection(string mode, Point3dCollection points, SelectionFilter filter)
        {
            IntPtr chain = SelectionNative.PointChain(points);
            if (chain == IntPtr.Zero)
                return null;
            using (new DocSwitchDisabler())
                return FixedSelection(mode, null, null, chain, FilterOf(filter));
        }

        public PromptSelectionResult SelectWindowPolygon(Point3dCollection polygon) { return PolygonSelection("_WP", polygon, null); }
        public PromptSelectionResult SelectWindowPolygon(Point3dCollection polygon, SelectionFilter filter) { return PolygonSelection("_WP", polygon, filter); }
        public PromptSelectionResult SelectCrossingPolygon(Point3dCollection polygon) { return PolygonSelection("_CP", polygon, null); }
        public PromptSelectionResult SelectCrossingPolygon(Point3dCollection polygon, SelectionFilter filter) { return PolygonSelection("_CP", polygon, filter); }
        public PromptSelectionResult SelectFence(Point3dCollection fence) { return PolygonSelection("_F", fence, null); }
        public PromptSelectionResult SelectFence(Point3dCollection fence, SelectionFilter filter) { return PolygonSelection("_F", fence, filter); }

        public void SetImpliedSelection(ObjectId[] selectedObjects) { SetImpliedSelection(SelectionSet.FromObjectIds(selectedObjects)); }

        public void SetImpliedSelection(SelectionSet selectionSet)
        {
            if (selectionSet == null)
                return;
            long[] ss = SelectionNative.HostSetOf(selectionSet.GetObjectIds());
            try {
                SelectionNative.nbrSSSetFirst(ss, ss);
            } finally {
                SelectionNative.nbrSSFree(ss);
            }
        }
    }
}
