// Palette sets of the host frame holding programs' controls, one palette
// (tab) per control. The native set keeps a GC handle to its managed set
// and tells it of its window notifications, which become events.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;

namespace NrxCAD.Windows
{
    [Flags]
    public enum PaletteSetStyles
    {
        ShowAutoHideButton = 0x2, ShowPropertiesMenu = 0x4, ShowCloseButton = 0x8, NameEditable = 0x10,
        Snappable = 0x20, ShowTabForSingle = 0x40, UsePaletteNameAsTitleForSingle = 0x80, SingleRowDock = 0x200,
        Notify = 0x400
    }

    [Flags]
    public enum DockSides { None = 0, Left = 0x1000, Top = 0x2000, Right = 0x4000, Bottom = 0x8000 }

    public enum PaletteSetTitleBarLocation { Left = 0, Right = 1 }

    public enum StateEventIndex { Hide = 0, Show = 1, ThemeChange = 4 }

    public sealed class PalettePersistEventArgs : EventArgs
    {
        readonly NrxCAD.ApplicationServices.IConfigurationSection m_section;
        public PalettePersistEventArgs(NrxCAD.ApplicationServices.IConfigurationSection section) { m_section = section; }
        public NrxCAD.ApplicationServices.IConfigurationSection ConfigurationSection { get { return m_section; } }
    }

    public sealed class PaletteSetStateEventArgs : EventArgs
    {
        readonly StateEventIndex m_state;
        public PaletteSetStateEventArgs(StateEventIndex state) { m_state = state; }
        public StateEventIndex NewState { get { return m_state; } }
    }

    public sealed class PaletteSetSizeEventArgs : EventArgs
    {
        readonly int m_width, m_height;
        readonly double m_diWidth, m_diHeight;
        public PaletteSetSizeEventArgs(int width, int height, double diWidth, double diHeight)
        {
            m_width = width; m_height = height; m_diWidth = diWidth; m_diHeight = diHeight;
        }
        public int Width { get { return m_width; } }
        public int Height { get { return m_height; } }
        public double DeviceIndependentWidth { get { return m_diWidth; } }
        public double DeviceIndependentHeight { get { return m_diHeight; } }
    }

    public sealed class PaletteSetMoveEventArgs : EventArgs
    {
        readonly int m_x, m_y;
        public PaletteSetMoveEventArgs(int x, int y) { m_x = x; m_y = y; }
        public int X { get { return m_x; } }
        public int y { get { return m_y; } }
    }

    public sealed class PaletteActivatedEventArgs : EventArgs
    {
        readonly Palette m_activated, m_deactivated;
        public PaletteActivatedEventArgs(Palette activated, Palette deactivated)
        {
            m_activated = activated; m_deactivated = deactivated;
        }
        public Palette Activated { get { return m_activated; } }
        public Palette Deactivated { get { return m_deactivated; } }
    }

    public sealed class PaletteShowDockBarEventArgs : EventArgs
    {
        readonly bool m_show;
        public PaletteShowDockBarEventArgs(bool show) { m_show = show; }
        public bool ShowDockBar { get { return m_show; } }
    }

    public sealed class PaletteSetHelpEventArgs : EventArgs {}

    // The set's context menu as it is made: the program's items to add, the
    // positions of the set's own items to take out, where the click landed
    // (the host's hit-test code) and the tab under it (-1 on the title).
    public sealed class PaletteAddContextMenuEventArgs : EventArgs
    {
        readonly List<MenuItem> m_menuItems;
        readonly List<int> m_removeMenuItems;
        readonly int m_hitFlag, m_rightClickTab;
        public PaletteAddContextMenuEventArgs(List<MenuItem> menuItems, List<int> removeMenuItems, int hitFlag, int rightClickTab)
        {
            m_menuItems = menuItems; m_removeMenuItems = removeMenuItems; m_hitFlag = hitFlag; m_rightClickTab = rightClickTab;
        }
        public List<MenuItem> MenuItems { get { return m_menuItems; } }
        public List<int> RemoveMenuItems { get { return m_removeMenuItems; } }
        public int HitFlag { get { return m_hitFlag; } }
        public int RightClickTab { get { return m_rightClickTab; } }
    }

    public delegate void PalettePersistEventHandler(object sender, PalettePersistEventArgs e);
    public delegate void PaletteSetStateEventHandler(object sender, PaletteSetStateEventArgs e);
    public delegate void PaletteSetSizeEventHandler(object sender, PaletteSetSizeEventArgs e);
    public delegate void PaletteSetMoveEventHandler(object sender, PaletteSetMoveEventArgs e);
    public delegate void PaletteActivatedEventHandler(object sender, PaletteActivatedEventArgs e);
    public delegate void PaletteAddContextMenuEventHandler(object sender, PaletteAddContextMenuEventArgs e);
    public delegate void PaletteSetDestroyEventHandler(object sender, EventArgs e);
    public delegate void PaletteSetShowDockBarEventHandler(object sender, PaletteShowDockBarEventArgs e);
    public delegate void PaletteSetHelpEventHandler(object sender, PaletteSetHelpEventArgs e);
    public delegate void PaletteSetTitleBarLocationChangeEventHandler(object sender, EventArgs e);

    public sealed class Palette
    {
        readonly PaletteSet m_set;
        readonly IntPtr m_pPal;

        internal Palette(PaletteSet set, IntPtr palette) { m_set = set; m_pPal = palette; }

        internal IntPtr NativePalette { get { return m_pPal; } }
        public PaletteSet PaletteSet { get { return m_set; } }
        public string Name
        {
            get { return WindowsNative.WindowText(WindowsNative.nbwPaletteWindow(m_pPal)); }
            set { WindowsNative.nbwWindowSetText(WindowsNative.nbwPaletteWindow(m_pPal), value ?? ""); }
        }
    }

    internal sealed class PaletteSetEnumerator : IEnumerator
    {
        readonly PaletteSet m_set;
        int m_index = -1;
        internal PaletteSetEnumerator(PaletteSet set) { m_set = set; }
        public bool MoveNext() { return ++m_index < m_set.Count; }
        public object Current
        {
            get
            {
                if (m_index < 0 || m_index >= m_set.Count)
                    throw new InvalidOperationException();
                return m_set[m_index];
            }
        }
        public void Reset() { m_index = -1; }
    }

    public partial class PaletteSet : Window, ICollection
    {
        PalettePersistEventHandler m_load, m_save;
        PaletteSetStateEventHandler m_stateChanged;
        PaletteSetSizeEventHandler m_sizeChanged;
        PaletteSetMoveEventHandler m_moved;
        PaletteActivatedEventHandler m_activated;
        PaletteAddContextMenuEventHandler m_addContextMenu;
        PaletteSetDestroyEventHandler m_destroy;
        PaletteSetShowDockBarEventHandler m_showDockBar;
        PaletteSetHelpEventHandler m_help;
        PaletteSetTitleBarLocationChangeEventHandler m_titleBarLocationChange;
        int m_keepFocus;
        Guid m_toolID;

        // The programs' controls by their palettes: WinForms windows are no
        // windows of the host's, so the set keeps them the size of their palettes.
        readonly Dictionary<IntPtr, System.Windows.Forms.Control> m_controls = new Dictionary<IntPtr, System.Windows.Forms.Control>();
        // The program's items of the context menu shown last, by command id.
        readonly Dictionary<uint, MenuItem> m_contextCommands = new Dictionary<uint, MenuItem>();

        // One delegate for every native set, kept alive for the process.
        static readonly PaletteSetNotice s_notice = OnNotice;
        const int NoticeShow = 0, NoticeSize = 1, NoticeMoved = 2, NoticeDestroying = 3, NoticeRelease = 4,
                  NoticeContextMenu = 5, NoticeContextCommand = 6, NoticePaletteSize = 7;

        public PaletteSet(string name) : this(name, null, Guid.Empty) {}
        public PaletteSet(string name, Guid toolID) : this(name, null, toolID) {}
        public PaletteSet(string name, string cmd, Guid toolID) : base(IntPtr.Zero, true)
        {
            CommonConstruct(name, cmd, toolID);
        }

        void CommonConstruct(string name, string cmd, Guid toolID)
        {
            try {
                IntPtr cookie = GCHandle.ToIntPtr(GCHandle.Alloc(this));
                SetUnmanagedObject(WindowsNative.nbwPaletteSetCreate(cookie, s_notice, name), true);
                m_toolID = toolID == Guid.Empty ? Guid.NewGuid() : toolID;
                LoadStateFromXML();
            } catch {
                Dispose();
                throw;
            }
        }

        static void OnNotice(IntPtr cookie, int kind, int a, int b, IntPtr item)
        {
            GCHandle handle = GCHandle.FromIntPtr(cookie);
            PaletteSet set = handle.Target as PaletteSet;
            try {
                switch (kind) {
                case NoticeShow: set.FireStateChange(a != 0 ? StateEventIndex.Show : StateEventIndex.Hide); break;
                case NoticeSize: set.FireSizeChange(a, b); break;
                case NoticeMoved: set.FireMoved(a, b); break;
                case NoticeDestroying: set.m_controls.Clear(); set.SaveStateToXML(); set.FireDestroy(); break;
                case NoticeRelease: handle.Free(); break;
                case NoticeContextMenu: set.FireAddContextMenuItems(item, a, b); break;
                case NoticeContextCommand: set.FireContextCommand((uint)a); break;
                case NoticePaletteSize: set.SizeControl(item, a, b); break;
                }
            } catch (System.Exception e) {
                // Notices come from the host's window procedure: nothing may escape into it.
                NrxCAD.Internal.NativeMethods.Print("\n" + e.ToString());
            }
        }

        internal override IntPtr GetWnd() { return WindowsNative.nbwPaletteSetWindow(UnmanagedObject); }
        internal IntPtr GetImpObj() { return UnmanagedObject; }

        protected override void DeleteUnmanagedObject()
        {
            IntPtr set = UnmanagedObject;
            WindowsNative.nbwPaletteSetDelete(set);
        }

        public event PalettePersistEventHandler Load { add { m_load = (PalettePersistEventHandler)Delegate.Combine(m_load, value); } remove { m_load = (PalettePersistEventHandler)Delegate.Remove(m_load, value); } }
        public event PalettePersistEventHandler Save { add { m_save = (PalettePersistEventHandler)Delegate.Combine(m_save, value); } remove { m_save = (PalettePersistEventHandler)Delegate.Remove(m_save, value); } }
        public event PaletteSetStateEventHandler StateChanged { add { m_stateChanged = (PaletteSetStateEventHandler)Delegate.Combine(m_stateChanged, value); } remove { m_stateChanged = (PaletteSetStateEventHandler)Delegate.Remove(m_stateChanged, value); } }
        public event PaletteSetSizeEventHandler SizeChanged { add { m_sizeChanged = (PaletteSetSizeEventHandler)Delegate.Combine(m_sizeChanged, value); } remove { m_sizeChanged = (PaletteSetSizeEventHandler)Delegate.Remove(m_sizeChanged, value); } }
        public event PaletteSetMoveEventHandler PaletteSetMoved { add { m_moved = (PaletteSetMoveEventHandler)Delegate.Combine(m_moved, value); } remove { m_moved = (PaletteSetMoveEventHandler)Delegate.Remove(m_moved, value); } }
        public event PaletteActivatedEventHandler PaletteActivated { add { m_activated = (PaletteActivatedEventHandler)Delegate.Combine(m_activated, value); } remove { m_activated = (PaletteActivatedEventHandler)Delegate.Remove(m_activated, value); } }
        public event PaletteAddContextMenuEventHandler PaletteAddContextMenu { add { m_addContextMenu = (PaletteAddContextMenuEventHandler)Delegate.Combine(m_addContextMenu, value); } remove { m_addContextMenu = (PaletteAddContextMenuEventHandler)Delegate.Remove(m_addContextMenu, value); } }
        public event PaletteSetDestroyEventHandler PaletteSetDestroy { add { m_destroy = (PaletteSetDestroyEventHandler)Delegate.Combine(m_destroy, value); } remove { m_destroy = (PaletteSetDestroyEventHandler)Delegate.Remove(m_destroy, value); } }
        public event PaletteSetShowDockBarEventHandler PaletteSetShowDockBar { add { m_showDockBar = (PaletteSetShowDockBarEventHandler)Delegate.Combine(m_showDockBar, value); } remove { m_showDockBar = (PaletteSetShowDockBarEventHandler)Delegate.Remove(m_showDockBar, value); } }
        public event PaletteSetHelpEventHandler Help { add { m_help = (PaletteSetHelpEventHandler)Delegate.Combine(m_help, value); } remove { m_help = (PaletteSetHelpEventHandler)Delegate.Remove(m_help, value); } }
        public event PaletteSetTitleBarLocationChangeEventHandler PaletteSetTitleBarLocationChange { add { m_titleBarLocationChange = (PaletteSetTitleBarLocationChangeEventHandler)Delegate.Combine(m_titleBarLocationChange, value); } remove { m_titleBarLocationChange = (PaletteSetTitleBarLocationChangeEventHandler)Delegate.Remove(m_titleBarLocationChange, value); } }

        internal void FireStateChange(StateEventIndex state)
        {
            if (m_stateChanged != null) m_stateChanged(this, new PaletteSetStateEventArgs(state));
        }
        internal void FireSizeChange(int cx, int cy)
        {
            if (m_sizeChanged == null) return;
            System.Windows.Size size = DeviceIndependentSize;
            m_sizeChanged(this, new PaletteSetSizeEventArgs(cx, cy, size.Width, size.Height));
        }
        internal void FireMoved(int x, int y)
        {
            if (m_moved != null) m_moved(this, new PaletteSetMoveEventArgs(x, y));
        }
        internal void FirePaletteActivated(IntPtr activated, IntPtr deactivated)
        {
            if (m_activated != null)
                m_activated(this, new PaletteActivatedEventArgs(PaletteOf(activated), PaletteOf(deactivated)));
        }
        internal void FireDestroy()
        {
            if (m_destroy != null) m_destroy(this, EventArgs.Empty);
        }
        internal void FireLoad(System.Xml.XmlElement element)
        {
            if (m_load != null) m_load(this, new PalettePersistEventArgs(new XmlConfigurationSection(element)));
        }
        internal void FireSave(System.Xml.XmlElement element)
        {
            if (m_save != null) m_save(this, new PalettePersistEventArgs(new XmlConfigurationSection(element)));
        }
        // The program's items go after the set's own, less those it takes out.
        internal void FireAddContextMenuItems(IntPtr menu, int hitFlag, int rightClickTab)
        {
            m_contextCommands.Clear();
            if (m_addContextMenu == null)
                return;
            PaletteAddContextMenuEventArgs e = new PaletteAddContextMenuEventArgs(new List<MenuItem>(), new List<int>(),
                                                                                  hitFlag, rightClickTab);
            m_addContextMenu(this, e);
            List<int> removed = new List<int>(e.RemoveMenuItems);
            removed.Sort();
            for (int i = removed.Count - 1; i >= 0; --i)
                if (i == removed.Count - 1 || removed[i] != removed[i + 1])
                    NativeMenus.nbwMenuRemove(menu, removed[i]);
            uint next = NativeMenus.FirstCommand;
            NativeMenus.Append(menu, e.MenuItems, m_contextCommands, ref next);
        }

        void FireContextCommand(uint command)
        {
            MenuItem item;
            if (m_contextCommands.TryGetValue(command, out item))
                item.FireClick();
        }

        void SizeControl(IntPtr palette, int width, int height)
        {
            System.Windows.Forms.Control control;
            if (m_controls.TryGetValue(palette, out control) && !control.IsDisposed)
                control.SetBounds(0, 0, width, height);
        }
        internal void FireShowDockBar(bool show) {}
        internal void FireHelp() {}
        internal void FireTitleBarLocationChange()
        {
            if (m_titleBarLocationChange != null) m_titleBarLocationChange(this, EventArgs.Empty);
        }
        internal void Disconnect() {}

        Palette PaletteOf(IntPtr palette) { return palette == IntPtr.Zero ? null : new Palette(this, palette); }

        // The palette holds the control at its size; the control's window
        // stays WinForms' own.
        public Palette Add(string name, System.Windows.Forms.Control control)
        {
            IntPtr palette = WindowsNative.nbwPaletteSetAdd(UnmanagedObject, name, IntPtr.Zero);
            if (palette != IntPtr.Zero && control != null) {
                m_controls[palette] = control;
                int[] area = new int[4];
                WindowsNative.nbwWindowRect(WindowsNative.nbwPaletteWindow(palette), area);
                SizeControl(palette, area[2] - area[0], area[3] - area[1]);
            }
            return PaletteOf(palette);
        }

        // The visual is not placed: there is no WPF host here.
        public Palette AddVisual(string name, System.Windows.Media.Visual control)
        {
            return PaletteOf(WindowsNative.nbwPaletteSetAdd(UnmanagedObject, name, IntPtr.Zero));
        }

        public void Remove(int index)
        {
            IntPtr palette = WindowsNative.nbwPaletteSetItem(UnmanagedObject, index);
            if (WindowsNative.nbwPaletteSetRemove(UnmanagedObject, index) == 0)
                throw new InvalidOperationException();
            m_controls.Remove(palette);
        }

        public void Activate(int index)
        {
            IntPtr before = WindowsNative.nbwPaletteSetActive(UnmanagedObject);
            WindowsNative.nbwPaletteSetActivate(UnmanagedObject, index);
            FirePaletteActivated(WindowsNative.nbwPaletteSetActive(UnmanagedObject), before);
        }

        public bool EnableTransparency(bool value) { return WindowsNative.nbwPaletteSetTransparency(value ? 1 : 0) != 0; }

        public void InitializeFloatingPosition(System.Windows.Rect value)
        {
            WindowsNative.nbwPaletteSetInitialFloating(UnmanagedObject, (int)value.Left, (int)value.Top, (int)value.Right,
                                                       (int)value.Bottom);
        }

        public void RecalculateDockSiteLayout() { WindowsNative.nbwPaletteSetRecalcLayout(UnmanagedObject); }

        public void FloatControl(System.Windows.Rect value) { throw new NotImplementedException(); }

        public void CopyTo(Palette[] array, int index)
        {
            if (array == null || GetWnd() == IntPtr.Zero)
                throw new ArgumentNullException("array");
            if (index < 0)
                throw new ArgumentOutOfRangeException("index");
            for (int i = 0; i < Count; ++i)
                array[index + i] = this[i];
        }

        void ICollection.CopyTo(Array array, int index) {}

        public IEnumerator GetEnumerator() { return new PaletteSetEnumerator(this); }

        public string Name
        {
            get
            {
                IntPtr set = UnmanagedObject;
                return NrxCAD.Internal.NativeMethods.ReadText((text, size) => WindowsNative.nbwPaletteSetName(set, text, size));
            }
            set { WindowsNative.nbwPaletteSetSetName(UnmanagedObject, value ?? ""); }
        }

        public int Count { get { return WindowsNative.nbwPaletteSetCount(UnmanagedObject); } }
        public Palette this[int index] { get { return PaletteOf(WindowsNative.nbwPaletteSetItem(UnmanagedObject, index)); } }
        public PaletteSetStyles Style
        {
            get { return (PaletteSetStyles)WindowsNative.nbwPaletteSetGet(UnmanagedObject, 0); }
            set { WindowsNative.nbwPaletteSetPut(UnmanagedObject, 0, (int)value); }
        }
        public int Opacity
        {
            get { return WindowsNative.nbwPaletteSetGet(UnmanagedObject, 1); }
            set { WindowsNative.nbwPaletteSetPut(UnmanagedObject, 1, value); }
        }
        public PaletteSetTitleBarLocation TitleBarLocation
        {
            get { return (PaletteSetTitleBarLocation)WindowsNative.nbwPaletteSetGet(UnmanagedObject, 2); }
            set { WindowsNative.nbwPaletteSetPut(UnmanagedObject, 2, (int)value); }
        }
        public bool AutoRollUp
        {
            get { return WindowsNative.nbwPaletteSetGet(UnmanagedObject, 3) != 0; }
            set { WindowsNative.nbwPaletteSetPut(UnmanagedObject, 3, value ? 1 : 0); }
        }
        public bool RolledUp
        {
            get { return WindowsNative.nbwPaletteSetGet(UnmanagedObject, 4) != 0; }
            set { throw new NotImplementedException(); }
        }
        public bool Anchored { get { return WindowsNative.nbwPaletteSetGet(UnmanagedObject, 5) != 0; } }
        public DockSides Dock
        {
            get { return (DockSides)WindowsNative.nbwPaletteSetGet(UnmanagedObject, 6); }
            set { WindowsNative.nbwPaletteSetDock(UnmanagedObject, (int)value); }
        }
        public DockSides DockEnabled { get { return Dock; } set { Dock = value; } }

        bool Floating { get { return WindowsNative.nbwPaletteSetGet(UnmanagedObject, 7) != 0; } }

        public override bool Visible
        {
            get { return base.Visible; }
            set
            {
                WindowsNative.nbwPaletteSetShow(UnmanagedObject, value ? 1 : 0);
                if (!value)
                    return;
                if (LoadStateFromXML() == 0)
                    WindowsNative.nbwPaletteSetDockDefault(UnmanagedObject);
            }
        }

        public bool KeepFocus { get { return m_keepFocus != 0; } set { m_keepFocus = value ? 1 : 0; } }

        public System.Drawing.Size MinimumSize
        {
            get
            {
                int[] size = new int[2];
                WindowsNative.nbwPaletteSetMinSize(UnmanagedObject, 0, size);
                return new System.Drawing.Size(size[0], size[1]);
            }
            set { WindowsNative.nbwPaletteSetMinSize(UnmanagedObject, 1, new int[] { value.Width, value.Height }); }
        }

        public override System.Drawing.Point Location { get { return base.Location; } set { base.Location = value; } }

        public override System.Drawing.Size Size
        {
            get
            {
                System.Windows.Size size = DeviceIndependentSize;
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                return new System.Drawing.Size((int)(size.Width * scale.X), (int)(size.Height * scale.Y));
            }
            set
            {
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                DeviceIndependentSize = new System.Windows.Size(value.Width / scale.X, value.Height / scale.Y);
            }
        }

        int[] FloatingFrameRect()
        {
            int[] rect = new int[4];
            return Floating && WindowsNative.nbwPaletteSetRect(UnmanagedObject, 3, rect) != 0 ? rect : null;
        }

        public override System.Windows.Size DeviceIndependentSize
        {
            get
            {
                int[] frame = FloatingFrameRect();
                if (frame == null)
                    return base.DeviceIndependentSize;
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                return new System.Windows.Size((frame[2] - frame[0]) / scale.X, (frame[3] - frame[1]) / scale.Y);
            }
            set
            {
                if (Floating) {
                    System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                    WindowsNative.nbwPaletteSetPlaceFloatingFrame(UnmanagedObject, 1, (int)(value.Width * scale.X),
                                                                  (int)(value.Height * scale.Y));
                    return;
                }
                base.DeviceIndependentSize = value;
                WindowsNative.nbwMainFrameRecalcLayout();
            }
        }

        public override System.Windows.Point DeviceIndependentLocation
        {
            get
            {
                int[] frame = FloatingFrameRect();
                if (frame == null)
                    return base.DeviceIndependentLocation;
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                return new System.Windows.Point(frame[0] / scale.X, frame[1] / scale.Y);
            }
            set
            {
                if (Floating) {
                    System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                    WindowsNative.nbwPaletteSetPlaceFloatingFrame(UnmanagedObject, 0, (int)(value.X * scale.X),
                                                                  (int)(value.Y * scale.Y));
                    return;
                }
                base.DeviceIndependentLocation = value;
            }
        }

        public System.Windows.Size PaletteSize
        {
            get
            {
                int[] rect = new int[4];
                WindowsNative.nbwPaletteSetRect(UnmanagedObject, 2, rect);
                return new System.Windows.Size(rect[2] - rect[0], rect[3] - rect[1]);
            }
        }

        public System.Drawing.Size DeviceIndependentMinimumSize
        {
            get { throw new NotImplementedException(); }
            set { throw new NotImplementedException(); }
        }

        public System.Drawing.Icon LightThemedIcon
        {
            get { throw new NotImplementedException(); }
            set { throw new NotImplementedException(); }
        }
        public System.Drawing.Icon DarkThemedIcon
        {
            get { throw new NotImplementedException(); }
            set { throw new NotImplementedException(); }
        }
        public System.Drawing.Icon LargeLightThemedIcon
        {
            get { throw new NotImplementedException(); }
            set { throw new NotImplementedException(); }
        }
        public System.Drawing.Icon LargeDarkThemedIcon
        {
            get { throw new NotImplementedException(); }
            set { throw new NotImplementedException(); }
        }

        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }
    }
}
