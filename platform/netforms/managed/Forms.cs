// WinForms' window interface and a control as a headless window of the MFC
// stand-in (its user32 entries; texts there are 4-byte wide characters).
using System;
using System.Runtime.InteropServices;

namespace System.Windows.Forms
{
    public interface IWin32Window
    {
        IntPtr Handle { get; }
    }

    public enum DialogResult { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 }

    public class Control : IWin32Window, IDisposable
    {
        const string User = "user32";
        [DllImport(User)] static extern IntPtr CreateWindowExW(uint exStyle, int[] className, int[] name, uint style,
                                                                int x, int y, int width, int height, IntPtr parent,
                                                                IntPtr menu, IntPtr instance, IntPtr param);
        [DllImport(User)] static extern int DestroyWindow(IntPtr window);
        [DllImport(User)] static extern int IsWindow(IntPtr window);
        [DllImport(User)] static extern IntPtr GetParent(IntPtr window);
        [DllImport(User)] static extern int GetWindowRect(IntPtr window, [Out] int[] rect);

        IntPtr m_handle;
        string m_text = "";

        public Control() {}
        public Control(string text) { m_text = text ?? ""; }

        static int[] Wide(string text)
        {
            int[] units = new int[text.Length + 1];
            for (int i = 0; i < text.Length; ++i)
                units[i] = text[i];
            return units;
        }

        // The window is made on first use, as WinForms makes it.
        public IntPtr Handle
        {
            get
            {
                if (m_handle == IntPtr.Zero || IsWindow(m_handle) == 0) {
                    const uint popup = 0x80000000;
                    m_handle = CreateWindowExW(0, Wide("AfxWnd"), Wide(m_text), popup, 0, 0, 100, 100, IntPtr.Zero,
                                               IntPtr.Zero, IntPtr.Zero, IntPtr.Zero);
                }
                return m_handle;
            }
        }

        public bool IsHandleCreated { get { return m_handle != IntPtr.Zero && IsWindow(m_handle) != 0; } }
        public IntPtr ParentHandle { get { return IsHandleCreated ? GetParent(m_handle) : IntPtr.Zero; } }

        int[] Rect()
        {
            int[] rect = new int[4];
            if (IsHandleCreated)
                GetWindowRect(m_handle, rect);
            return rect;
        }
        public int Width { get { int[] r = Rect(); return r[2] - r[0]; } }
        public int Height { get { int[] r = Rect(); return r[3] - r[1]; } }

        public void Dispose()
        {
            if (IsHandleCreated)
                DestroyWindow(m_handle);
            m_handle = IntPtr.Zero;
        }
    }
}

namespace System.Windows.Forms
{
    [Flags]
    public enum MouseButtons { None = 0, Left = 0x100000, Right = 0x200000, Middle = 0x400000, XButton1 = 0x800000, XButton2 = 0x1000000 }
}

namespace System.Windows.Forms
{
    [Flags]
    public enum DragDropEffects { None = 0, Copy = 1, Move = 2, Link = 4, Scroll = unchecked((int)0x80000000), All = unchecked((int)0x80000007) }

    public static class DataFormats
    {
        public const string Text = "Text";
        public const string UnicodeText = "UnicodeText";
    }

    public interface IDataObject
    {
        object GetData(string format);
        bool GetDataPresent(string format);
    }

    public class DragEventArgs : EventArgs
    {
        readonly IDataObject m_data;
        readonly int m_keyState, m_x, m_y;
        readonly DragDropEffects m_allowed;

        public DragEventArgs(IDataObject data, int keyState, int x, int y, DragDropEffects allowedEffect, DragDropEffects effect)
        {
            m_data = data; m_keyState = keyState; m_x = x; m_y = y; m_allowed = allowedEffect; Effect = effect;
        }
        public IDataObject Data { get { return m_data; } }
        public int KeyState { get { return m_keyState; } }
        public int X { get { return m_x; } }
        public int Y { get { return m_y; } }
        public DragDropEffects AllowedEffect { get { return m_allowed; } }
        public DragDropEffects Effect { get; set; }
    }
}
