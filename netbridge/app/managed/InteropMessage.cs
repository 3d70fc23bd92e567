// The window message of WPF's interop (System.Windows.Interop.MSG), which
// PreTranslateMessageEventArgs carries: the WPF assemblies are not part of
// the run time here.
using System;

namespace System.Windows.Interop
{
    public struct MSG
    {
        public IntPtr hwnd;
        public int message;
        public IntPtr wParam;
        public IntPtr lParam;
        public int time;
        public int pt_x;
        public int pt_y;
    }
}
