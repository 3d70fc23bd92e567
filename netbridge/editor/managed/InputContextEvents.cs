// Editor events from the input context: one native reactor on the
// editor's document while any of these events has a handler; each begin and
// end of a prompt there raises its event with the prompt's options or
// result as the host tells them.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    public sealed class PromptPointOptionsEventArgs : EventArgs
    {
        readonly PromptPointOptions m_options;
        internal PromptPointOptionsEventArgs(PromptPointOptions options) { m_options = options; }
        public PromptPointOptions Options { get { return m_options; } }
    }
    public delegate void PromptPointOptionsEventHandler(object sender, PromptPointOptionsEventArgs e);

    public sealed class PromptStringOptionsEventArgs : EventArgs
    {
        readonly PromptStringOptions m_options;
        internal PromptStringOptionsEventArgs(PromptStringOptions options) { m_options = options; }
        public PromptStringOptions Options { get { return m_options; } }
    }
    public delegate void PromptStringOptionsEventHandler(object sender, PromptStringOptionsEventArgs e);

    public sealed class PromptKeywordOptionsEventArgs : EventArgs
    {
        readonly PromptKeywordOptions m_options;
        internal PromptKeywordOptionsEventArgs(PromptKeywordOptions options) { m_options = options; }
        public PromptKeywordOptions Options { get { return m_options; } }
    }
    public delegate void PromptKeywordOptionsEventHandler(object sender, PromptKeywordOptionsEventArgs e);

    public sealed class PromptIntegerOptionsEventArgs : EventArgs
    {
        readonly PromptIntegerOptions m_options;
        internal PromptIntegerOptionsEventArgs(PromptIntegerOptions options) { m_options = options; }
        public PromptIntegerOptions Options { get { return m_options; } }
    }
    public delegate void PromptIntegerOptionsEventHandler(object sender, PromptIntegerOptionsEventArgs e);

    public sealed class PromptDoubleOptionsEventArgs : EventArgs
    {
        readonly PromptDoubleOptions m_options;
        internal PromptDoubleOptionsEventArgs(PromptDoubleOptions options) { m_options = options; }
        public PromptDoubleOptions Options { get { return m_options; } }
    }
    public delegate void PromptDoubleOptionsEventHandler(object sender, PromptDoubleOptionsEventArgs e);

    public sealed class PromptDistanceOptionsEventArgs : EventArgs
    {
        readonly PromptDistanceOptions m_options;
        internal PromptDistanceOptionsEventArgs(PromptDistanceOptions options) { m_options = options; }
        public PromptDistanceOptions Options { get { return m_options; } }
    }
    public delegate void PromptDistanceOptionsEventHandler(object sender, PromptDistanceOptionsEventArgs e);

    public sealed class PromptAngleOptionsEventArgs : EventArgs
    {
        readonly PromptAngleOptions m_options;
        internal PromptAngleOptionsEventArgs(PromptAngleOptions options) { m_options = options; }
        public PromptAngleOptions Options { get { return m_options; } }
    }
    public delegate void PromptAngleOptionsEventHandler(object sender, PromptAngleOptionsEventArgs e);

    public sealed class PromptEntityOptionsEventArgs : EventArgs
    {
        readonly PromptEntityOptions m_options;
        internal PromptEntityOptionsEventArgs(PromptEntityOptions options) { m_options = options; }
        public PromptEntityOptions Options { get { return m_options; } }
    }
    public delegate void PromptEntityOptionsEventHandler(object sender, PromptEntityOptionsEventArgs e);

    public sealed class PromptNestedEntityOptionsEventArgs : EventArgs
    {
        readonly PromptNestedEntityOptions m_options;
        internal PromptNestedEntityOptionsEventArgs(PromptNestedEntityOptions options) { m_options = options; }
        public PromptNestedEntityOptions Options { get { return m_options; } }
    }
    public delegate void PromptNestedEntityOptionsEventHandler(object sender, PromptNestedEntityOptionsEventArgs e);

    public sealed class PromptPointResultEventArgs : EventArgs
    {
        readonly PromptPointResult m_result;
        internal PromptPointResultEventArgs(PromptPointResult result) { m_result = result; }
        public PromptPointResult Result { get { return m_result; } }
    }
    public delegate void PromptPointResultEventHandler(object sender, PromptPointResultEventArgs e);

    public sealed class PromptStringResultEventArgs : EventArgs
    {
        readonly PromptResult m_result;
        internal PromptStringResultEventArgs(PromptResult result) { m_result = result; }
        public PromptResult Result { get { return m_result; } }
    }
    public delegate void PromptStringResultEventHandler(object sender, PromptStringResultEventArgs e);

    public sealed class PromptIntegerResultEventArgs : EventArgs
    {
        readonly PromptIntegerResult m_result;
        internal PromptIntegerResultEventArgs(PromptIntegerResult result) { m_result = result; }
        public PromptIntegerResult Result { get { return m_result; } }
    }
    public delegate void PromptIntegerResultEventHandler(object sender, PromptIntegerResultEventArgs e);

    public sealed class PromptDoubleResultEventArgs : EventArgs
    {
        readonly PromptDoubleResult m_result;
        internal PromptDoubleResultEventArgs(PromptDoubleResult result) { m_result = result; }
        public PromptDoubleResult Result { get { return m_result; } }
    }
    public delegate void PromptDoubleResultEventHandler(object sender, PromptDoubleResultEventArgs e);

    public sealed class PromptEntityResultEventArgs : EventArgs
    {
        readonly PromptEntityResult m_result;
        internal PromptEntityResultEventArgs(PromptEntityResult result) { m_result = result; }
        public PromptEntityResult Result { get { return m_result; } }
    }
    public delegate void PromptEntityResultEventHandler(object sender, PromptEntityResultEventArgs e);

    public sealed class PromptNestedEntityResultEventArgs : EventArgs
    {
        readonly PromptNestedEntityResult m_result;
        internal PromptNestedEntityResultEventArgs(PromptNestedEntityResult result) { m_result = result; }
        public PromptNestedEntityResult Result { get { return m_result; } }
    }
    public delegate void PromptNestedEntityResultEventHandler(object sender, PromptNestedEntityResultEventArgs e);

    public sealed class PromptSelectionResultEventArgs : EventArgs
    {
        readonly PromptSelectionResult m_result;
        internal PromptSelectionResultEventArgs(PromptSelectionResult result) { m_result = result; }
        public PromptSelectionResult Result { get { return m_result; } }
    }
    public delegate void PromptSelectionResultEventHandler(object sender, PromptSelectionResultEventArgs e);

    public sealed class PromptSelectionOptionsEventArgs : EventArgs
    {
        readonly PromptSelectionOptions m_options = new PromptSelectionOptions();
        readonly Point3d[] m_points;
        readonly SelectionFilter m_filter;
        internal PromptSelectionOptionsEventArgs(Point3d[] points, SelectionFilter filter) { m_points = points; m_filter = filter; }
        public PromptSelectionOptions Options { get { return m_options; } }
        public Point3d[] GetPoints() { return (Point3d[])m_points.Clone(); }
        public SelectionFilter Filter { get { return m_filter; } }
    }
    public delegate void PromptSelectionOptionsEventHandler(object sender, PromptSelectionOptionsEventArgs e);

    public sealed class DraggingEventArgs : EventArgs
    {
        readonly string m_prompt;
        internal DraggingEventArgs(string prompt) { m_prompt = prompt; }
        public string Prompt { get { return m_prompt; } }
    }
    public delegate void DraggingEventHandler(object sender, DraggingEventArgs e);

    public sealed class DraggingEndedEventArgs : EventArgs
    {
        readonly PromptStatus m_status;
        readonly Point3d m_pickPoint;
        readonly Vector3d m_offset;
        internal DraggingEndedEventArgs(PromptStatus status, Point3d pickPoint, Vector3d offset)
        {
            m_status = status;
            m_pickPoint = pickPoint;
            m_offset = offset;
        }
        public PromptStatus Status { get { return m_status; } }
        public Point3d PickPoint { get { return m_pickPoint; } }
        public Vector3d Offset { get { return m_offset; } }
    }
    public delegate void DraggingEndedEventHandler(object sender, DraggingEndedEventArgs e);

    [Flags]
    public enum SelectionFlags
    {
        Normal = 0, PickPoints = 0x1, Duplicates = 0x2, NestedEntities = 0x4, SubEntities = 0x8, SinglePick = 0x10,
        PickfirstSet = 0x20, PreviousSet = 0x40, SubSelection = 0x80, Undo = 0x100, FailedPickAuto = 0x200,
    }

    // What a selection filter's event hands over: the host's service behind
    // Add and Remove lives only while the event is raised; afterwards (and
    // after Dispose) they do nothing.
    public abstract class SelectionChangeEventArgs : EventArgs, IDisposable
    {
        IntPtr m_service;
        readonly SelectionFlags m_flags;
        readonly ObjectId[] m_selection;
        readonly ObjectId[] m_changed;

        internal SelectionChangeEventArgs(IntPtr service, int flags, ObjectId[] selection, ObjectId[] changed)
        {
            m_service = service;
            m_flags = (SelectionFlags)flags;
            m_selection = selection;
            m_changed = changed;
        }

        public SelectionFlags Flags { get { return m_flags; } }
        public SelectionSet Selection { get { return SelectionSet.FromObjectIds(m_selection); } }
        internal SelectionSet Changed { get { return SelectionSet.FromObjectIds(m_changed); } }

        internal void AddObject(SelectedObject value)
        {
            if (m_service == IntPtr.Zero || value == null)
                return;
            IntPtr record = Marshaler.TypedValuesToVdsResbuf(PickDescription.Write(value));
            try {
                InputContextNative.nbrSelectionServiceAdd(m_service, record);
            } finally {
                SelectionNative.Release(record);
            }
        }

        public void Remove(int index)
        {
            if (m_service != IntPtr.Zero)
                InputContextNative.nbrSelectionServiceRemove(m_service, index);
        }

        internal void RemoveSubentityAt(int subEntityIndex)
        {
            if (m_service != IntPtr.Zero)
                InputContextNative.nbrSelectionServiceRemoveSub(m_service, subEntityIndex);
        }

        // The path in the host's form: its objects outermost first and the subentity's index.
        internal void HighlightPath(int subSelectionIndex, FullSubentityPath path)
        {
            if (m_service == IntPtr.Zero)
                return;
            ObjectId[] ids = path.GetObjectIds();
            IntPtr[] stubs = new IntPtr[ids.Length];
            for (int i = 0; i < ids.Length; ++i)
                stubs[i] = ids[i].OldIdPtr;
            InputContextNative.nbrSelectionServiceHighlight(m_service, subSelectionIndex, stubs, stubs.Length, path.SubentIndex);
        }

        public void Dispose() { m_service = IntPtr.Zero; }
    }

    // Objects a selection is about to add.
    public sealed class SelectionAddedEventArgs : SelectionChangeEventArgs
    {
        internal SelectionAddedEventArgs(IntPtr service, int flags, ObjectId[] selection, ObjectId[] added)
            : base(service, flags, selection, added) {}

        public SelectionSet AddedObjects { get { return Changed; } }
        public void Add(SelectedObject value) { AddObject(value); }
        // The host selects no subentities.
        public void AddSubEntity(SelectedSubObject value) {}
        public void RemoveSubEntity(int entityIndex, int subEntityIndex) { RemoveSubentityAt(subEntityIndex); }
        // The host's selection service highlights the path for the added object at the index.
        public void Highlight(int subSelectionIndex, FullSubentityPath path) { HighlightPath(subSelectionIndex, path); }
    }
    public delegate void SelectionAddedEventHandler(object sender, SelectionAddedEventArgs e);

    // Objects a selection is about to remove; Remove keeps one selected.
    public sealed class SelectionRemovedEventArgs : SelectionChangeEventArgs
    {
        internal SelectionRemovedEventArgs(IntPtr service, int flags, ObjectId[] selection, ObjectId[] removed)
            : base(service, flags, selection, removed) {}

        public SelectionSet RemovedObjects { get { return Changed; } }
        public void RemoveSubentity(int entityIndex, int subEntityIndex) { RemoveSubentityAt(subEntityIndex); }
    }
    public delegate void SelectionRemovedEventHandler(object sender, SelectionRemovedEventArgs e);

    // The selection the user ended; what Remove and Add change is what the prompt hands back.
    public sealed class PromptForSelectionEndingEventArgs : SelectionChangeEventArgs
    {
        internal PromptForSelectionEndingEventArgs(IntPtr service, int flags, ObjectId[] selection)
            : base(service, flags, selection, selection) {}

        public void Add(SelectedObject value) { AddObject(value); }
        // The host selects no subentities.
        public void AddSubEntity(SelectedSubObject value) {}
        public void RemoveSubEntity(int entityIndex, int subEntityIndex) { RemoveSubentityAt(subEntityIndex); }
    }
    public delegate void PromptForSelectionEndingEventHandler(object sender, PromptForSelectionEndingEventArgs e);

    // An entity pick: its object may be taken out (the pick then finds
    // nothing) or replaced.
    public sealed class PromptForEntityEndingEventArgs : SelectionChangeEventArgs
    {
        readonly PromptEntityResult m_result;

        internal PromptForEntityEndingEventArgs(IntPtr service, ObjectId picked, Point3d point)
            : base(service, 0, new[] { picked }, new[] { picked })
        {
            m_result = new PromptEntityResult(5100, "", picked, point);
        }

        public PromptEntityResult Result { get { return m_result; } }
        public void RemoveSelectedObject() { Remove(0); }
        public void ReplaceSelectedObject(SelectedObject value)
        {
            Remove(0);
            AddObject(value);
        }
    }
    public delegate void PromptForEntityEndingEventHandler(object sender, PromptForEntityEndingEventArgs e);

    // The pointer rests on an object during a selection: what lies under it
    // and what the host highlights. Both are copies: setting Highlighted
    // changes the copy only.
    public sealed class RolloverEventArgs : EventArgs
    {
        readonly FullSubentityPath m_picked;
        FullSubentityPath m_highlighted;
        internal RolloverEventArgs(FullSubentityPath picked, FullSubentityPath highlighted)
        {
            m_picked = picked;
            m_highlighted = highlighted;
        }
        public FullSubentityPath Picked { get { return m_picked; } }
        public FullSubentityPath Highlighted { get { return m_highlighted; } set { m_highlighted = value; } }
    }
    public delegate void RolloverEventHandler(object sender, RolloverEventArgs e);

    internal static class InputContextNative
    {
        const string Lib = "netbridge-native";

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void Notice(IntPtr editor, int kind, int status, int flags, IntPtr point, double value, IntPtr prompt,
                                      IntPtr text, IntPtr name);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)] internal delegate void Release(IntPtr handle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void SelectionNotice(IntPtr editor, int kind, int flags, IntPtr service, IntPtr selection,
                                               int selectionCount, IntPtr changed, int changedCount, IntPtr point);

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void RolloverNotice(IntPtr editor, IntPtr picked, int pickedCount, int pickedIndex, IntPtr highlighted,
                                              int highlightedCount, int highlightedIndex);

        [DllImport(Lib)] internal static extern void nbrSelectionNoticeCallback(SelectionNotice notice);
        [DllImport(Lib)] internal static extern void nbrRolloverNoticeCallback(RolloverNotice notice);
        [DllImport(Lib)] internal static extern int nbrSelectionServiceAdd(IntPtr service, IntPtr record);
        [DllImport(Lib)] internal static extern int nbrSelectionServiceRemove(IntPtr service, int index);
        [DllImport(Lib)] internal static extern int nbrSelectionServiceRemoveSub(IntPtr service, int index);
        [DllImport(Lib)]
        internal static extern int nbrSelectionServiceHighlight(IntPtr service, int index, IntPtr[] stubs, int count,
                                                                int subentityIndex);

        [DllImport(Lib)] internal static extern void nbrInputContextCallbacks(Notice notice, Release release);
        [DllImport(Lib)] internal static extern IntPtr nbrInputContextReactorAdd(IntPtr editor, IntPtr document, out int status);
        [DllImport(Lib)] internal static extern void nbrInputContextReactorRemove(IntPtr reactor);
        [DllImport(Lib)] internal static extern int nbrSelectionIds(long[] ss, [Out] IntPtr[] ids, int capacity);

        static readonly Notice s_notice = OnNotice;
        static readonly Release s_release = OnRelease;
        static readonly SelectionNotice s_selectionNotice = OnSelectionNotice;
        static readonly RolloverNotice s_rolloverNotice = OnRolloverNotice;
        static bool s_registered;

        internal static void Register()
        {
            if (s_registered)
                return;
            nbrInputContextCallbacks(s_notice, s_release);
            nbrSelectionNoticeCallback(s_selectionNotice);
            nbrRolloverNoticeCallback(s_rolloverNotice);
            s_registered = true;
        }

        // What a handler throws is printed and what it left running goes;
        // the host's prompt goes on.
        static void OnNotice(IntPtr editor, int kind, int status, int flags, IntPtr point, double value, IntPtr prompt, IntPtr text,
                             IntPtr name)
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                Editor target = GCHandle.FromIntPtr(editor).Target as Editor;
                if (target == null)
                    return;
                double[] xyz = null;
                if (point != IntPtr.Zero) {
                    xyz = new double[3];
                    Marshal.Copy(point, xyz, 0, 3);
                }
                long[] names = null;
                if (name != IntPtr.Zero) {
                    names = new long[2];
                    Marshal.Copy(name, names, 0, 2);
                }
                target.RaiseInputNotice(kind, status, flags, xyz, value, NativeMethods.TextOf(prompt), NativeMethods.TextOf(text), names);
            });
        }

        static ObjectId[] StubsOf(IntPtr stubs, int count)
        {
            IntPtr[] raw = new IntPtr[count];
            if (count > 0)
                Marshal.Copy(stubs, raw, 0, count);
            ObjectId[] ids = new ObjectId[count];
            for (int i = 0; i < count; ++i)
                ids[i] = new ObjectId(raw[i]);
            return ids;
        }

        static void OnSelectionNotice(IntPtr editor, int kind, int flags, IntPtr service, IntPtr selection, int selectionCount,
                                      IntPtr changed, int changedCount, IntPtr point)
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                Editor target = GCHandle.FromIntPtr(editor).Target as Editor;
                if (target == null)
                    return;
                ObjectId[] set = StubsOf(selection, selectionCount), objects = StubsOf(changed, changedCount);
                if (kind == 0) {
                    using (SelectionAddedEventArgs e = new SelectionAddedEventArgs(service, flags, set, objects))
                        target.RaiseSelection(0x20000000, e);
                } else if (kind == 3) {
                    double[] xyz = new double[3];
                    Marshal.Copy(point, xyz, 0, 3);
                    using (PromptForEntityEndingEventArgs e = new PromptForEntityEndingEventArgs(service, objects[0],
                                                                                                 EditorUtilities.PointOf(xyz)))
                        target.RaiseSelection(0x2000000, e);
                } else if (kind == 2) {
                    using (PromptForSelectionEndingEventArgs e = new PromptForSelectionEndingEventArgs(service, flags, set))
                        target.RaiseSelection(0x10000000, e);
                } else {
                    using (SelectionRemovedEventArgs e = new SelectionRemovedEventArgs(service, flags, set, objects))
                        target.RaiseSelection(0x40000000, e);
                }
            });
        }

        static void OnRolloverNotice(IntPtr editor, IntPtr picked, int pickedCount, int pickedIndex, IntPtr highlighted,
                                     int highlightedCount, int highlightedIndex)
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                Editor target = GCHandle.FromIntPtr(editor).Target as Editor;
                if (target == null)
                    return;
                RolloverEventArgs e = new RolloverEventArgs(new FullSubentityPath(StubsOf(picked, pickedCount), pickedIndex),
                                                            new FullSubentityPath(StubsOf(highlighted, highlightedCount),
                                                                                  highlightedIndex));
                target.RaiseSelection(0x80000000L, e);
            });
        }

        static void OnRelease(IntPtr handle)
        {
            if (handle != IntPtr.Zero)
                GCHandle.FromIntPtr(handle).Free();
        }

        internal static ObjectId[] IdsOf(long[] ss)
        {
            int count = nbrSelectionIds(ss, null, 0);
            IntPtr[] stubs = new IntPtr[count];
            nbrSelectionIds(ss, stubs, count);
            ObjectId[] ids = new ObjectId[count];
            for (int i = 0; i < count; ++i)
                ids[i] = new ObjectId(stubs[i]);
            return ids;
        }
    }

    public sealed partial class Editor
    {
        IntPtr m_inputReactor;
        long m_inputBits;
        readonly Dictionary<long, Delegate> m_inputHandlers = new Dictionary<long, Delegate>();

        // The first bit creates the reactor and installs it on the document.
        void MarkInputBit(long bit)
        {
            if (m_inputReactor == IntPtr.Zero) {
                InputContextNative.Register();
                int status;
                IntPtr reactor = InputContextNative.nbrInputContextReactorAdd(GCHandle.ToIntPtr(GCHandle.Alloc(this)),
                                                                              m_document.UnmanagedObject, out status);
                if (status != 0) {
                    InputContextNative.nbrInputContextReactorRemove(reactor);
                    throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
                }
                m_inputReactor = reactor;
            }
            m_inputBits |= bit;
        }

        void ClearInputBit(long bit)
        {
            if (m_inputReactor == IntPtr.Zero)
                return;
            m_inputBits &= ~bit;
            if (m_inputBits == 0)
                DropInputReactor();
        }

        void DropInputReactor()
        {
            IntPtr reactor = m_inputReactor;
            m_inputReactor = IntPtr.Zero;
            m_inputBits = 0;
            if (reactor != IntPtr.Zero)
                InputContextNative.nbrInputContextReactorRemove(reactor);
        }

        void AddInput(long bit, Delegate handler)
        {
            Delegate current;
            m_inputHandlers.TryGetValue(bit, out current);
            m_inputHandlers[bit] = Delegate.Combine(current, handler);
            MarkInputBit(bit);
        }

        void RemoveInput(long bit, Delegate handler)
        {
            Delegate current;
            m_inputHandlers.TryGetValue(bit, out current);
            current = Delegate.Remove(current, handler);
            if (current == null) {
                m_inputHandlers.Remove(bit);
                ClearInputBit(bit);
            } else {
                m_inputHandlers[bit] = current;
            }
        }

        void Raise(long bit, EventArgs e)
        {
            Delegate handlers;
            if (m_inputHandlers.TryGetValue(bit, out handlers) && handlers != null)
                handlers.DynamicInvoke(this, e);
        }

        public event EventHandler EnteringQuiescentState
        {
            add { AddInput(0x2, value); }
            remove { RemoveInput(0x2, value); }
        }
        public event EventHandler LeavingQuiescentState
        {
            add { AddInput(0x4, value); }
            remove { RemoveInput(0x4, value); }
        }
        public event PromptPointOptionsEventHandler PromptingForPoint
        {
            add { AddInput(0x8, value); }
            remove { RemoveInput(0x8, value); }
        }
        public event PromptPointResultEventHandler PromptedForPoint
        {
            add { AddInput(0x10, value); }
            remove { RemoveInput(0x10, value); }
        }
        public event PromptPointOptionsEventHandler PromptingForCorner
        {
            add { AddInput(0x20, value); }
            remove { RemoveInput(0x20, value); }
        }
        public event PromptPointResultEventHandler PromptedForCorner
        {
            add { AddInput(0x40, value); }
            remove { RemoveInput(0x40, value); }
        }
        public event PromptStringOptionsEventHandler PromptingForString
        {
            add { AddInput(0x80, value); }
            remove { RemoveInput(0x80, value); }
        }
        public event PromptStringResultEventHandler PromptedForString
        {
            add { AddInput(0x100, value); }
            remove { RemoveInput(0x100, value); }
        }
        public event PromptKeywordOptionsEventHandler PromptingForKeyword
        {
            add { AddInput(0x200, value); }
            remove { RemoveInput(0x200, value); }
        }
        public event PromptStringResultEventHandler PromptedForKeyword
        {
            add { AddInput(0x400, value); }
            remove { RemoveInput(0x400, value); }
        }
        public event PromptIntegerOptionsEventHandler PromptingForInteger
        {
            add { AddInput(0x800, value); }
            remove { RemoveInput(0x800, value); }
        }
        public event PromptIntegerResultEventHandler PromptedForInteger
        {
            add { AddInput(0x1000, value); }
            remove { RemoveInput(0x1000, value); }
        }
        public event PromptDoubleOptionsEventHandler PromptingForDouble
        {
            add { AddInput(0x2000, value); }
            remove { RemoveInput(0x2000, value); }
        }
        public event PromptDoubleResultEventHandler PromptedForDouble
        {
            add { AddInput(0x4000, value); }
            remove { RemoveInput(0x4000, value); }
        }
        public event PromptDistanceOptionsEventHandler PromptingForDistance
        {
            add { AddInput(0x8000, value); }
            remove { RemoveInput(0x8000, value); }
        }
        public event PromptDoubleResultEventHandler PromptedForDistance
        {
            add { AddInput(0x10000, value); }
            remove { RemoveInput(0x10000, value); }
        }
        public event PromptAngleOptionsEventHandler PromptingForAngle
        {
            add { AddInput(0x20000, value); }
            remove { RemoveInput(0x20000, value); }
        }
        public event PromptDoubleResultEventHandler PromptedForAngle
        {
            add { AddInput(0x40000, value); }
            remove { RemoveInput(0x40000, value); }
        }
        public event DraggingEventHandler Dragging
        {
            add { AddInput(0x80000, value); }
            remove { RemoveInput(0x80000, value); }
        }
        public event DraggingEndedEventHandler DraggingEnded
        {
            add { AddInput(0x100000, value); }
            remove { RemoveInput(0x100000, value); }
        }
        public event PromptEntityOptionsEventHandler PromptingForEntity
        {
            add { AddInput(0x200000, value); }
            remove { RemoveInput(0x200000, value); }
        }
        public event PromptEntityResultEventHandler PromptedForEntity
        {
            add { AddInput(0x400000, value); }
            remove { RemoveInput(0x400000, value); }
        }
        public event PromptNestedEntityOptionsEventHandler PromptingForNestedEntity
        {
            add { AddInput(0x800000, value); }
            remove { RemoveInput(0x800000, value); }
        }
        public event PromptNestedEntityResultEventHandler PromptedForNestedEntity
        {
            add { AddInput(0x1000000, value); }
            remove { RemoveInput(0x1000000, value); }
        }
        public event PromptSelectionOptionsEventHandler PromptingForSelection
        {
            add { AddInput(0x4000000, value); }
            remove { RemoveInput(0x4000000, value); }
        }
        public event PromptSelectionResultEventHandler PromptedForSelection
        {
            add { AddInput(0x8000000, value); }
            remove { RemoveInput(0x8000000, value); }
        }

        public event SelectionAddedEventHandler SelectionAdded
        {
            add { AddInput(0x20000000, value); }
            remove { RemoveInput(0x20000000, value); }
        }

        public event PromptForEntityEndingEventHandler PromptForEntityEnding
        {
            add { AddInput(0x2000000, value); }
            remove { RemoveInput(0x2000000, value); }
        }

        public event PromptForSelectionEndingEventHandler PromptForSelectionEnding
        {
            add { AddInput(0x10000000, value); }
            remove { RemoveInput(0x10000000, value); }
        }

        public event SelectionRemovedEventHandler SelectionRemoved
        {
            add { AddInput(0x40000000, value); }
            remove { RemoveInput(0x40000000, value); }
        }

        public event RolloverEventHandler Rollover
        {
            add { AddInput(0x80000000L, value); }
            remove { RemoveInput(0x80000000L, value); }
        }

        internal void RaiseSelection(long bit, EventArgs e) { Raise(bit, e); }

        static T FromHost<T>(T options, string prompt, int bits, string keywords) where T : PromptOptions
        {
            options.TakeHostPrompt(prompt, keywords);
            options.InputBits = bits;
            return options;
        }

        internal void RaiseInputNotice(int kind, int status, int flags, double[] point, double value, string prompt, string text,
                                       long[] name)
        {
            Point3d at = point == null ? Point3d.Origin : EditorUtilities.PointOf(point);
            string keyword = text ?? "";
            switch (kind) {
            case 1: case 9: {
                PromptPointOptions options = FromHost(new PromptPointOptions(""), prompt, flags, text);
                if (point != null) {
                    options.BasePoint = at;
                    options.UseBasePoint = kind == 1;
                }
                Raise(kind == 1 ? 0x8 : 0x20, new PromptPointOptionsEventArgs(options));
                break;
            }
            case 2: case 10:
                Raise(kind == 2 ? 0x10 : 0x40, new PromptPointResultEventArgs(new PromptPointResult(status, at, keyword)));
                break;
            case 3: case 5: {
                PromptAngleOptions options = FromHost(new PromptAngleOptions(""), prompt, flags, text);
                options.UseAngleBase = kind == 5;
                if (point != null) {
                    options.BasePoint = at;
                    options.UseBasePoint = true;
                }
                Raise(0x20000, new PromptAngleOptionsEventArgs(options));
                break;
            }
            case 4: case 6:
                Raise(0x40000, new PromptDoubleResultEventArgs(new PromptDoubleResult(status, value, keyword)));
                break;
            case 7: {
                PromptDistanceOptions options = FromHost(new PromptDistanceOptions(""), prompt, flags, text);
                if (point != null) {
                    options.BasePoint = at;
                    options.UseBasePoint = true;
                }
                Raise(0x8000, new PromptDistanceOptionsEventArgs(options));
                break;
            }
            case 8:
                Raise(0x10000, new PromptDoubleResultEventArgs(new PromptDoubleResult(status, value, keyword)));
                break;
            case 11: {
                PromptStringOptions options = FromHost(new PromptStringOptions(""), prompt, 1, null);
                options.AllowSpaces = flags != 0;
                Raise(0x80, new PromptStringOptionsEventArgs(options));
                break;
            }
            case 12: {
                // A normal status with a text is a keyword of the string prompt.
                PromptResult result = status == 5100 && text != null ? new PromptResult(PromptStatus.Keyword, text)
                                                                     : new PromptResult(status, keyword);
                Raise(0x100, new PromptStringResultEventArgs(result));
                break;
            }
            case 13:
                Raise(0x200, new PromptKeywordOptionsEventArgs(FromHost(new PromptKeywordOptions(""), prompt, flags, text)));
                break;
            case 14:
                Raise(0x400, new PromptStringResultEventArgs(new PromptResult(status, keyword)));
                break;
            case 15:
                Raise(0x800, new PromptIntegerOptionsEventArgs(FromHost(new PromptIntegerOptions(""), prompt, flags, text)));
                break;
            case 16:
                Raise(0x1000, new PromptIntegerResultEventArgs(new PromptIntegerResult(status, (int)value, keyword)));
                break;
            case 17:
                Raise(0x2000, new PromptDoubleOptionsEventArgs(FromHost(new PromptDoubleOptions(""), prompt, flags, text)));
                break;
            case 18:
                Raise(0x4000, new PromptDoubleResultEventArgs(new PromptDoubleResult(status, value, keyword)));
                break;
            case 19: {
                PromptEntityOptions options = FromHost(new PromptEntityOptions(""), prompt, flags, text);
                options.AllowObjectOnLockedLayer = false;
                Raise(0x200000, new PromptEntityOptionsEventArgs(options));
                break;
            }
            case 20: {
                ObjectId id = name == null || (name[0] == 0 && name[1] == 0) ? ObjectId.Null : SelectionNative.IdOf(name);
                Raise(0x400000, new PromptEntityResultEventArgs(new PromptEntityResult(status, keyword, id, at)));
                break;
            }
            case 21:
                Raise(0x800000, new PromptNestedEntityOptionsEventArgs(FromHost(new PromptNestedEntityOptions(""), prompt, flags, text)));
                break;
            case 22: {
                ObjectId id = name == null || (name[0] == 0 && name[1] == 0) ? ObjectId.Null : SelectionNative.IdOf(name);
                Raise(0x1000000, new PromptNestedEntityResultEventArgs(
                    new PromptNestedEntityResult(status, keyword, id, at, Matrix3d.Identity, new ObjectId[0])));
                break;
            }
            case 23:
                Raise(0x4000000, new PromptSelectionOptionsEventArgs(new Point3d[0], null));
                break;
            case 24: {
                SelectionSet selection = status == 5100 && name != null ? SelectionSet.FromObjectIds(InputContextNative.IdsOf(name)) : null;
                Raise(0x8000000, new PromptSelectionResultEventArgs(new PromptSelectionResult(status, selection)));
                break;
            }
            case 25:
                Raise(0x80000, new DraggingEventArgs(prompt ?? ""));
                break;
            case 26:
                Raise(0x100000, new DraggingEndedEventArgs(DragStatusOf(status), at, new Vector3d(0, 0, 0)));
                break;
            case 27:
                Raise(0x2, EventArgs.Empty);
                break;
            case 28:
                Raise(0x4, EventArgs.Empty);
                break;
            }
        }

        // A drag's status as the host's jig tells it.
        static PromptStatus DragStatusOf(int status)
        {
            if (status == 0) return PromptStatus.OK;
            if (status == -4) return PromptStatus.Cancel;
            if (status == -1) return PromptStatus.None;
            if (status >= 1) return PromptStatus.Keyword;
            return PromptStatus.Other;
        }
    }
}
