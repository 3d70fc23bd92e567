// A host window as managed code sees it: the wrapper of a native window
// (its handle here), which closes it when disposed if it owns it.
using System;
using NrxCAD.Runtime;

namespace NrxCAD.Windows
{
    public class Window : DisposableWrapper, System.Windows.Forms.IWin32Window
    {
        public enum State { Normal = 0, Minimized = 1, Maximized = 2 }

        const int SwHide = 0, SwShowNormal = 1, SwMinimize = 6, SwMaximize = 3, SwRestore = 9, SwShow = 5;
        internal const int SwpNoSize = 0x1, SwpNoMove = 0x2, SwpNoZOrder = 0x4, SwpNoActivate = 0x10;

        internal Window(IntPtr window, bool autoDelete) : base(window, autoDelete) {}

        // The native window's handle; a palette set's own native object answers its window.
        internal virtual IntPtr GetWnd() { return UnmanagedObject; }

        protected override void DeleteUnmanagedObject() { Close(); }

        public IntPtr Handle { get { IntPtr w = GetWnd(); return WindowsNative.nbwWindowIs(w, 3) != 0 ? w : IntPtr.Zero; } }

        public virtual bool Visible
        {
            get { return WindowsNative.nbwWindowIs(GetWnd(), 0) != 0; }
            set { WindowsNative.nbwWindowShow(GetWnd(), value ? SwShow : SwHide); }
        }

        public State WindowState
        {
            get
            {
                if (WindowsNative.nbwWindowIs(GetWnd(), 1) != 0) return State.Minimized;
                if (WindowsNative.nbwWindowIs(GetWnd(), 2) != 0) return State.Maximized;
                return State.Normal;
            }
            set
            {
                int command = value == State.Minimized ? SwMinimize : value == State.Maximized ? SwMaximize : SwRestore;
                WindowsNative.nbwWindowShow(GetWnd(), command);
            }
        }

        int[] Rect()
        {
            int[] rect = new int[4];
            WindowsNative.nbwWindowRect(GetWnd(), rect);
            return rect;
        }

        public virtual System.Drawing.Point Location
        {
            get { int[] r = Rect(); return new System.Drawing.Point(r[0], r[1]); }
            set { WindowsNative.nbwWindowSetPos(GetWnd(), value.X, value.Y, 0, 0, SwpNoSize | SwpNoZOrder); }
        }

        public virtual System.Drawing.Size Size
        {
            get { int[] r = Rect(); return new System.Drawing.Size(r[2] - r[0], r[3] - r[1]); }
            set { WindowsNative.nbwWindowSetPos(GetWnd(), 0, 0, value.Width, value.Height, SwpNoMove | SwpNoZOrder); }
        }

        public virtual System.Windows.Point DeviceIndependentLocation
        {
            get
            {
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                int[] r = Rect();
                return new System.Windows.Point(r[0] / scale.X, r[1] / scale.Y);
            }
            set
            {
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                WindowsNative.nbwWindowSetPos(GetWnd(), (int)(value.X * scale.X), (int)(value.Y * scale.Y), 0, 0,
                                              SwpNoSize | SwpNoZOrder | SwpNoActivate);
            }
        }

        public virtual System.Windows.Size DeviceIndependentSize
        {
            get
            {
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                int[] r = Rect();
                return new System.Windows.Size((r[2] - r[0]) / scale.X, (r[3] - r[1]) / scale.Y);
            }
            set
            {
                System.Windows.Vector scale = GetDeviceIndependentScale(IntPtr.Zero);
                WindowsNative.nbwWindowSetPos(GetWnd(), 0, 0, (int)(value.Width * scale.X), (int)(value.Height * scale.Y),
                                              SwpNoMove | SwpNoZOrder | SwpNoActivate);
            }
        }

        public string Text
        {
            get { return WindowsNative.WindowText(GetWnd()); }
            set { WindowsNative.nbwWindowSetText(GetWnd(), value ?? ""); }
        }

        // The small icon, else the big one; null for none. A new icon is
        // installed as the small icon, a copy of what the given one shows.
        public System.Drawing.Icon Icon
        {
            get { return Pictures.FromHostIcon(WindowsNative.nbwWindowIcon(GetWnd())); }
            set { WindowsNative.nbwWindowSetIcon(GetWnd(), Pictures.ToHostIcon(value)); }
        }

        public void Close() { WindowsNative.nbwWindowDestroy(GetWnd()); }

        public bool Focus() { return WindowsNative.nbwWindowFocus(GetWnd()) != 0; }

        public static System.Windows.Vector GetDeviceIndependentScale(IntPtr hWnd)
        {
            int[] dpi = new int[2];
            if (WindowsNative.nbwWindowDpi(hWnd, dpi) == 0)
                return new System.Windows.Vector(1.0, 1.0);
            return new System.Windows.Vector(dpi[0] / 96.0, dpi[1] / 96.0);
        }
    }
}
