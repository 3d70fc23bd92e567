// The host's status bar: panes and tray items of programs, the host's
// default panes, and bubble notifications from tray items. Items a program
// makes own their host objects; items handed out by the bar do not.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.Runtime;

namespace NrxCAD.Windows
{
    [Flags]
    public enum PaneStyles { NoBorders = 1, PopOut = 2, Stretch = 4, Normal = 8, Command = 16, PopUp = 32 }

    public enum DefaultPane
    {
        ModeMacro = 0, CursorCoordinates = 1, Snap = 2, Grid = 3, Ortho = 4, Polar = 5, ObjectTrack = 6,
        LineWeight = 7, PaperModel = 8, Paper = 9, Model = 10, ObjectSnap = 11, Float = 12, Table = 13, Spacer = 14,
        ViewportMaximizePrevious = 15, ViewportMaximize = 16, ViewportMaximizeNext = 17, DynamicInput = 18,
        DynamicUcs = 19, LayoutModelIcons = 20, ModelIcon = 21, LayoutIcon = 22, LayoutMoreIcon = 23, All = 24
    }

    public enum IconType { None = 0, Information = 1, Critical = 2, Warning = 3 }

    public enum TrayItemBubbleWindowCloseReason
    {
        FailedToCreate = 0, NoIcons = 1, NoNotifications = 2, ClosedByUser = 3, TimedOut = 4, HyperlinkClicked = 5,
        DocumentDeactivated = 6
    }

    public sealed class StatusBarMouseDownEventArgs : EventArgs
    {
        readonly bool m_double;
        readonly int m_x, m_y;
        readonly System.Windows.Forms.MouseButtons m_button;
        internal StatusBarMouseDownEventArgs(System.Windows.Forms.MouseButtons button, int x, int y, bool doubleClick)
        {
            m_button = button; m_x = x; m_y = y; m_double = doubleClick;
        }
        public bool DoubleClick { get { return m_double; } }
        public int X { get { return m_x; } }
        public int Y { get { return m_y; } }
        public System.Windows.Forms.MouseButtons Button { get { return m_button; } }
    }

    public sealed class TrayItemBubbleWindowClosedEventArgs : EventArgs
    {
        readonly TrayItemBubbleWindowCloseReason m_reason;
        internal TrayItemBubbleWindowClosedEventArgs(TrayItemBubbleWindowCloseReason reason) { m_reason = reason; }
        public TrayItemBubbleWindowCloseReason CloseReason { get { return m_reason; } }
    }

    public delegate void StatusBarMouseDownEventHandler(object sender, StatusBarMouseDownEventArgs e);
    public delegate void TrayItemBubbleWindowClosedEventHandler(object sender, TrayItemBubbleWindowClosedEventArgs e);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void StatusItemNotice(IntPtr cookie, int kind, int x, int y);

    internal static class StatusBarNative
    {
        const string Lib = "netbridge-native";
        [DllImport(Lib)] internal static extern IntPtr nbwStatusBar();
        [DllImport(Lib)] internal static extern int nbwStatusBarOp(IntPtr bar, int op, int index, IntPtr item);
        [DllImport(Lib)] internal static extern IntPtr nbwStatusBarItem(IntPtr bar, int which, int index);
        [DllImport(Lib)] internal static extern IntPtr nbwStatusBarItemNew(IntPtr cookie, StatusItemNotice notice, int kind);
        [DllImport(Lib)] internal static extern void nbwStatusBarItemDelete(IntPtr item);
        [DllImport(Lib)] internal static extern int nbwStatusBarItemGet(IntPtr item, int which);
        [DllImport(Lib)] internal static extern void nbwStatusBarItemPut(IntPtr item, int which, int value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwStatusBarItemText(IntPtr item, int which, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern void nbwStatusBarItemSetText(IntPtr item, int which, string text);
        [DllImport(Lib)] internal static extern void nbwStatusBarItemPoint(IntPtr item, int toScreen, [In, Out] int[] point);
        [DllImport(Lib)] internal static extern int nbwTrayItemShowBubble(IntPtr item, IntPtr bubble);
        [DllImport(Lib)] internal static extern void nbwTrayItemCloseBubbles(IntPtr item);
        [DllImport(Lib)] internal static extern IntPtr nbwBubbleNew(IntPtr cookie, StatusItemNotice notice);
        [DllImport(Lib)] internal static extern void nbwBubbleDelete(IntPtr bubble);
        [DllImport(Lib)] internal static extern int nbwBubbleIconType(IntPtr bubble, int put, int value);
        [DllImport(Lib)] internal static extern IntPtr nbwDefaultItemIcon();
        [DllImport(Lib)] internal static extern IntPtr nbwStatusBarItemIcon(IntPtr item);
        [DllImport(Lib)] internal static extern void nbwStatusBarItemSetIcon(IntPtr item, IntPtr icon);
        [DllImport(Lib)] internal static extern uint nbwStatusBarItemContextMenu(IntPtr item, IntPtr menu, int x, int y);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwBubbleText(IntPtr bubble, int which, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern void nbwBubbleSetText(IntPtr bubble, int which, string text);

        internal static string ItemText(IntPtr item, int which)
        {
            return NrxCAD.Internal.NativeMethods.ReadText((text, size) => nbwStatusBarItemText(item, which, text, size));
        }
    }

    public sealed class StatusBar
    {
        readonly IntPtr m_pImpObj;

        StatusBar(IntPtr bar) { m_pImpObj = bar; }

        internal static StatusBar Create(IntPtr bar) { return bar == IntPtr.Zero ? null : new StatusBar(bar); }
        // The application's status bar.
        internal static StatusBar Application { get { return Create(StatusBarNative.nbwStatusBar()); } }

        public PaneCollection Panes { get { return new PaneCollection(m_pImpObj); } }
        public TrayItemCollection TrayItems { get { return new TrayItemCollection(m_pImpObj); } }
        public Window Window { get { throw new InvalidOperationException(); } }

        // Null when the host has no such pane.
        public Pane GetDefaultPane(DefaultPane pane)
        {
            IntPtr item = StatusBarNative.nbwStatusBarItem(m_pImpObj, 2, (int)pane);
            return item == IntPtr.Zero ? null : new Pane(item, false);
        }

        public void RemoveDefaultPane(DefaultPane pane) { StatusBarNative.nbwStatusBarOp(m_pImpObj, 14, (int)pane, IntPtr.Zero); }
        public void CloseBubbleWindows() { StatusBarNative.nbwStatusBarOp(m_pImpObj, 15, 0, IntPtr.Zero); }
        public void Update() { StatusBarNative.nbwStatusBarOp(m_pImpObj, 8, 0, IntPtr.Zero); }
    }

    // What the two collections share: the host's operations of their kind.
    public abstract class StatusBarItemList : IList
    {
        internal readonly IntPtr m_statusbarImpl;
        readonly bool m_tray;

        internal StatusBarItemList(IntPtr bar, bool tray) { m_statusbarImpl = bar; m_tray = tray; }

        int Op(int pane, int tray, int index, IntPtr item)
        {
            return StatusBarNative.nbwStatusBarOp(m_statusbarImpl, m_tray ? tray : pane, index, item);
        }

        internal IntPtr ItemAt(int index) { return StatusBarNative.nbwStatusBarItem(m_statusbarImpl, m_tray ? 1 : 0, index); }
        internal int AddItem(StatusBarItem item) { return Op(7, 6, 0, item.UnmanagedObject); }
        internal void InsertItem(int index, StatusBarItem item)
        {
            if (index < 0 || index > Count)
                throw new ArgumentOutOfRangeException("index");
            Op(1, 0, index, item.UnmanagedObject);
        }
        internal void RemoveItem(StatusBarItem item) { Op(4, 3, 0, item.UnmanagedObject); }
        internal int IndexOfItem(StatusBarItem item) { return Op(10, 9, 0, item == null ? IntPtr.Zero : item.UnmanagedObject); }

        public int Count
        {
            get { return Op(11, 12, 0, IntPtr.Zero); }
            set { throw new InvalidOperationException(); }
        }

        // A tray item goes by its own operation, not the panes' remove-at.
        public void RemoveAt(int index)
        {
            if (index < 0 || index >= Count)
                throw new ArgumentOutOfRangeException("index");
            if (m_tray)
                Op(3, 3, 0, ItemAt(index));
            else
                Op(2, 2, index, IntPtr.Zero);
        }

        public void Clear() { Op(5, 13, 0, IntPtr.Zero); }

        public bool IsReadOnly { get { return false; } }
        public bool IsFixedSize { get { return false; } }
        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }

        int IList.Add(object value) { return -1; }
        bool IList.Contains(object value) { return false; }
        int IList.IndexOf(object value) { return -1; }
        void IList.Insert(int index, object value) {}
        void IList.Remove(object value) {}
        object IList.this[int index] { get { return null; } set {} }
        void ICollection.CopyTo(Array array, int index) {}
        public abstract IEnumerator GetEnumerator();
    }

    internal sealed class StatusBarItemEnumerator : IEnumerator
    {
        readonly StatusBarItemList m_list;
        readonly Func<int, object> m_item;
        int m_index = -1;
        internal StatusBarItemEnumerator(StatusBarItemList list, Func<int, object> item) { m_list = list; m_item = item; }
        public bool MoveNext() { return ++m_index < m_list.Count; }
        public object Current
        {
            get
            {
                if (m_index < 0 || m_index >= m_list.Count)
                    throw new InvalidOperationException();
                return m_item(m_index);
            }
        }
        public void Reset() { m_index = -1; }
    }

    public sealed class PaneCollection : StatusBarItemList
    {
        internal PaneCollection(IntPtr bar) : base(bar, false) {}

        public Pane this[int index]
        {
            get { IntPtr item = ItemAt(index); return item == IntPtr.Zero ? null : new Pane(item, false); }
            set { throw new InvalidOperationException(); }
        }
        public int Add(Pane value) { return AddItem(value); }
        public void Insert(int index, Pane value) { InsertItem(index, value); }
        public void Remove(Pane value) { RemoveItem(value); }
        public int IndexOf(Pane value) { return IndexOfItem(value); }
        public bool Contains(Pane value) { return IndexOf(value) != -1; }
        public void CopyTo(Pane[] array, int index)
        {
            for (int i = 0; i < Count; ++i)
                array[index + i] = this[i];
        }
        public override IEnumerator GetEnumerator() { return new StatusBarItemEnumerator(this, i => this[i]); }
    }

    public sealed class TrayItemCollection : StatusBarItemList
    {
        internal TrayItemCollection(IntPtr bar) : base(bar, true) {}

        public TrayItem this[int index]
        {
            get { IntPtr item = ItemAt(index); return item == IntPtr.Zero ? null : new TrayItem(item, false); }
            set { throw new InvalidOperationException(); }
        }
        public int Add(TrayItem value) { return AddItem(value); }
        public void Insert(int index, TrayItem value) { InsertItem(index, value); }
        public void Remove(TrayItem value) { RemoveItem(value); }
        public int IndexOf(TrayItem value) { return IndexOfItem(value); }
        public bool Contains(TrayItem value) { return IndexOf(value) != -1; }
        public void CopyTo(TrayItem[] array, int index)
        {
            for (int i = 0; i < Count; ++i)
                array[index + i] = this[i];
        }
        public override IEnumerator GetEnumerator() { return new StatusBarItemEnumerator(this, i => this[i]); }
    }

    public class StatusBarItem : DisposableWrapper
    {
        StatusBarMouseDownEventHandler m_pMouseDownEvent;
        EventHandler m_pDeletedEvent;

        static readonly StatusItemNotice s_notice = OnNotice;
        const int LeftDown = 0, RightDown = 1, LeftDouble = 2, Deleted_ = 3, Release = 4;

        protected StatusBarItem()
        {
            SetUnmanagedObject(MakeForwarding(0), true);
            GiveDefaultIcon();
        }
        // A wrapper of an item the host has keeps the item's icon.
        internal StatusBarItem(IntPtr item, bool autoDelete) : base(item, autoDelete) {}

        // A new item shows the host's default icon until it is given one.
        internal void GiveDefaultIcon()
        {
            IntPtr icon = StatusBarNative.nbwDefaultItemIcon();
            StatusBarNative.nbwStatusBarItemSetIcon(UnmanagedObject, icon);
            Pictures.nbwIconDestroy(icon);
        }

        // A host item of the kind (0 plain, 1 pane, 2 tray item) that tells this object of its clicks.
        internal IntPtr MakeForwarding(int kind)
        {
            return StatusBarNative.nbwStatusBarItemNew(GCHandle.ToIntPtr(GCHandle.Alloc(this)), s_notice, kind);
        }

        static void OnNotice(IntPtr cookie, int kind, int x, int y)
        {
            GCHandle handle = GCHandle.FromIntPtr(cookie);
            StatusBarItem item = handle.Target as StatusBarItem;
            try {
                switch (kind) {
                case LeftDown: item.FireMouseDown(System.Windows.Forms.MouseButtons.Left, x, y, false); break;
                case RightDown: item.FireMouseDown(System.Windows.Forms.MouseButtons.Right, x, y, false); break;
                case LeftDouble: item.FireMouseDown(System.Windows.Forms.MouseButtons.Left, x, y, true); break;
                case Deleted_: if (item.m_pDeletedEvent != null) item.m_pDeletedEvent(item, new EventArgs()); break;
                case Release: handle.Free(); break;
                }
            } catch (System.Exception e) {
                NrxCAD.Internal.NativeMethods.Print("\n" + e.ToString());
            }
        }

        void FireMouseDown(System.Windows.Forms.MouseButtons button, int x, int y, bool doubleClick)
        {
            if (m_pMouseDownEvent != null)
                m_pMouseDownEvent(this, new StatusBarMouseDownEventArgs(button, x, y, doubleClick));
        }

        protected override void DeleteUnmanagedObject() { StatusBarNative.nbwStatusBarItemDelete(UnmanagedObject); }

        public bool Visible
        {
            get { return StatusBarNative.nbwStatusBarItemGet(UnmanagedObject, 0) != 0; }
            set { StatusBarNative.nbwStatusBarItemPut(UnmanagedObject, 0, value ? 1 : 0); }
        }
        public bool Enabled
        {
            get { return StatusBarNative.nbwStatusBarItemGet(UnmanagedObject, 1) != 0; }
            set { StatusBarNative.nbwStatusBarItemPut(UnmanagedObject, 1, value ? 1 : 0); }
        }
        public string ToolTipText
        {
            get { return StatusBarNative.ItemText(UnmanagedObject, 0); }
            set { StatusBarNative.nbwStatusBarItemSetText(UnmanagedObject, 0, value ?? ""); }
        }

        System.Drawing.Point Convert(System.Drawing.Point p, int toScreen)
        {
            int[] point = { p.X, p.Y };
            StatusBarNative.nbwStatusBarItemPoint(UnmanagedObject, toScreen, point);
            return new System.Drawing.Point(point[0], point[1]);
        }
        public System.Drawing.Point PointToScreen(System.Drawing.Point p) { return Convert(p, 1); }
        public System.Drawing.Point PointToClient(System.Drawing.Point p) { return Convert(p, 0); }

        // A new icon of what the item shows; setting gives the item a copy,
        // so the caller's icon stays the caller's. Null: no icon.
        public System.Drawing.Icon Icon
        {
            get { return Pictures.FromHostIcon(StatusBarNative.nbwStatusBarItemIcon(UnmanagedObject)); }
            set
            {
                IntPtr icon = Pictures.ToHostIcon(value);
                StatusBarNative.nbwStatusBarItemSetIcon(UnmanagedObject, icon);
                Pictures.nbwIconDestroy(icon);
            }
        }

        static readonly System.Reflection.MethodInfo s_popup = typeof(System.Windows.Forms.ContextMenu).GetMethod(
            "OnPopup", System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic);

        // The menu as the item's context menu at the point (client
        // coordinates): its Popup first, as WinForms raises it; the item
        // picked is clicked.
        public void DisplayContextMenu(System.Windows.Forms.ContextMenu menu, System.Drawing.Point p)
        {
            if (menu == null)
                throw new ArgumentNullException("menu");
            if (s_popup != null)
                s_popup.Invoke(menu, new object[] { EventArgs.Empty });
            Dictionary<uint, System.Windows.Forms.MenuItem> commands = new Dictionary<uint, System.Windows.Forms.MenuItem>();
            IntPtr native = NativeMenus.nbwMenuCreatePopup();
            System.Windows.Forms.MenuItem picked = null;
            try {
                uint next = 1;
                NativeMenus.Append(native, menu.MenuItems, commands, ref next);
                uint command = StatusBarNative.nbwStatusBarItemContextMenu(UnmanagedObject, native, p.X, p.Y);
                commands.TryGetValue(command, out picked);
            } finally {
                NativeMenus.nbwMenuDestroy(native);
            }
            if (picked != null)
                picked.PerformClick();
        }

        public event StatusBarMouseDownEventHandler MouseDown
        {
            add { m_pMouseDownEvent = (StatusBarMouseDownEventHandler)Delegate.Combine(m_pMouseDownEvent, value); }
            remove { m_pMouseDownEvent = (StatusBarMouseDownEventHandler)Delegate.Remove(m_pMouseDownEvent, value); }
        }
        public event EventHandler Deleted
        {
            add { m_pDeletedEvent = (EventHandler)Delegate.Combine(m_pDeletedEvent, value); }
            remove { m_pDeletedEvent = (EventHandler)Delegate.Remove(m_pDeletedEvent, value); }
        }
    }

    public sealed class Pane : StatusBarItem
    {
        // Panes a program makes tell it of their clicks too.
        public Pane() : base(IntPtr.Zero, false)
        {
            SetUnmanagedObject(MakeForwarding(1), true);
            GiveDefaultIcon();
            Style = PaneStyles.PopOut;
        }
        internal Pane(IntPtr pane, bool autoDelete) : base(pane, autoDelete) {}

        public string Text
        {
            get { return StatusBarNative.ItemText(UnmanagedObject, 1); }
            set { StatusBarNative.nbwStatusBarItemSetText(UnmanagedObject, 1, value ?? ""); }
        }
        public PaneStyles Style
        {
            get { return (PaneStyles)StatusBarNative.nbwStatusBarItemGet(UnmanagedObject, 2); }
            set { StatusBarNative.nbwStatusBarItemPut(UnmanagedObject, 2, (int)value); }
        }
        public int MinimumWidth
        {
            get { return StatusBarNative.nbwStatusBarItemGet(UnmanagedObject, 3); }
            set { StatusBarNative.nbwStatusBarItemPut(UnmanagedObject, 3, value); }
        }
        public int MaximumWidth
        {
            get { return StatusBarNative.nbwStatusBarItemGet(UnmanagedObject, 4); }
            set { StatusBarNative.nbwStatusBarItemPut(UnmanagedObject, 4, value); }
        }
    }

    public sealed class TrayItem : StatusBarItem
    {
        public TrayItem() : base(IntPtr.Zero, false)
        {
            SetUnmanagedObject(MakeForwarding(2), true);
            GiveDefaultIcon();
        }
        internal TrayItem(IntPtr item, bool autoDelete) : base(item, autoDelete) {}

        public void ShowBubbleWindow(TrayItemBubbleWindow bubble)
        {
            StatusBarNative.nbwTrayItemShowBubble(UnmanagedObject, bubble == null ? IntPtr.Zero : bubble.UnmanagedObject);
        }
        public void CloseBubbleWindows() { StatusBarNative.nbwTrayItemCloseBubbles(UnmanagedObject); }
    }

    public sealed class TrayItemBubbleWindow : DisposableWrapper
    {
        TrayItemBubbleWindowClosedEventHandler m_pClosedEvent;
        static readonly StatusItemNotice s_closed = OnClosed;

        public TrayItemBubbleWindow()
        {
            try {
                SetUnmanagedObject(StatusBarNative.nbwBubbleNew(GCHandle.ToIntPtr(GCHandle.Alloc(this)), s_closed), true);
            } catch {
                Dispose();
                throw;
            }
        }

        // The exit code of the bubble, or -1 when its reference goes.
        static void OnClosed(IntPtr cookie, int exitCode, int x, int y)
        {
            GCHandle handle = GCHandle.FromIntPtr(cookie);
            if (exitCode < 0) {
                handle.Free();
                return;
            }
            TrayItemBubbleWindow bubble = handle.Target as TrayItemBubbleWindow;
            try {
                if (bubble.m_pClosedEvent != null)
                    bubble.m_pClosedEvent(bubble,
                        new TrayItemBubbleWindowClosedEventArgs((TrayItemBubbleWindowCloseReason)exitCode));
            } catch (System.Exception e) {
                NrxCAD.Internal.NativeMethods.Print("\n" + e.ToString());
            }
        }

        protected override void DeleteUnmanagedObject() { StatusBarNative.nbwBubbleDelete(UnmanagedObject); }

        string Get(int which)
        {
            IntPtr bubble = UnmanagedObject;
            return NrxCAD.Internal.NativeMethods.ReadText((text, size) => StatusBarNative.nbwBubbleText(bubble, which, text, size));
        }
        void Set(int which, string value) { StatusBarNative.nbwBubbleSetText(UnmanagedObject, which, value ?? ""); }

        public IconType IconType
        {
            get { return (IconType)StatusBarNative.nbwBubbleIconType(UnmanagedObject, 0, 0); }
            set { StatusBarNative.nbwBubbleIconType(UnmanagedObject, 1, (int)value); }
        }
        public string Title { get { return Get(0); } set { Set(0, value); } }
        public string Text { get { return Get(1); } set { Set(1, value); } }
        public string HyperText { get { return Get(2); } set { Set(2, value); } }
        public string HyperLink { get { return Get(3); } set { Set(3, value); } }
        public string Text2 { get { return Get(4); } set { Set(4, value); } }

        public event TrayItemBubbleWindowClosedEventHandler Closed
        {
            add { m_pClosedEvent = (TrayItemBubbleWindowClosedEventHandler)Delegate.Combine(m_pClosedEvent, value); }
            remove { m_pClosedEvent = (TrayItemBubbleWindowClosedEventHandler)Delegate.Remove(m_pClosedEvent, value); }
        }
    }
}
