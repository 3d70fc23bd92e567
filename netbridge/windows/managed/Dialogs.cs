// The host's pickers (colour, linetype, lineweight, plot style) and its file
// dialogs for programs: each keeps its settings, makes one host call in
// ShowDialog and keeps the result; a cancelled dialog leaves it as it was.
using System;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.Colors;
using NrxCAD.DatabaseServices;

namespace NrxCAD.Windows
{
    internal static class DialogNative
    {
        const string Lib = "netbridge-native";
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbwColorDialog([In, Out] int[] numbers, string colorName, string bookName, int includeByBlockByLayer,
                                                  int tabs, StringBuilder outColorName, StringBuilder outBookName, int size);
        [DllImport(Lib)] internal static extern int nbwLinetypeDialog(int includeByBlockByLayer, out IntPtr id);
        [DllImport(Lib)] internal static extern int nbwLineWeightDialog(int includeByBlockByLayer, out int lineWeight);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwPlotStyleDialog(int includeByBlockByLayer, StringBuilder buffer, int size);
        [DllImport(Lib)]
        internal static extern int nbwFileDialog([MarshalAs(UnmanagedType.LPWStr)] string title, [MarshalAs(UnmanagedType.LPWStr)] string defaultName,
                                                 [MarshalAs(UnmanagedType.LPWStr)] string extension, [MarshalAs(UnmanagedType.LPWStr)] string dialogName,
                                                 int flags, NrxCAD.Internal.FileListSink sink);

        // The files chosen, however many; null when cancelled.
        internal static string[] FileDialog(string title, string defaultName, string extension, string dialogName, int flags)
        {
            // UTF-16 units: the files one after the other, each ended by a zero.
            string all = null;
            NrxCAD.Internal.FileListSink sink = (text, length) => { all = Marshal.PtrToStringUni(text, length); };
            int count = nbwFileDialog(title, defaultName, extension, dialogName, flags, sink);
            GC.KeepAlive(sink);
            if (count <= 0 || all == null)
                return null;
            string[] files = new string[count];
            Array.Copy(all.Split('\0'), files, count);
            return files;
        }
    }

    public sealed class ColorDialog
    {
        [Flags]
        public enum ColorTabs { ACITab = 1, TrueColorTab = 2, ColorBookTab = 4 }

        bool m_bIncludeByBlockByLayer = true;
        Color m_color;
        ColorTabs m_tabs = ColorTabs.ACITab | ColorTabs.TrueColorTab | ColorTabs.ColorBookTab;

        public ColorDialog() {}

        public bool IncludeByBlockByLayer { get { return m_bIncludeByBlockByLayer; } set { m_bIncludeByBlockByLayer = value; } }
        public Color Color { get { return m_color; } set { m_color = value; } }
        public void SetDialogTabs(ColorTabs value) { m_tabs = value; }

        public System.Windows.Forms.DialogResult ShowDialog()
        {
            int[] numbers = new int[6];
            string colorName = null, bookName = null;
            if (m_color != null) {
                numbers[0] = 1;
                numbers[1] = (int)m_color.ColorMethod;
                numbers[2] = m_color.ColorIndex;
                numbers[3] = m_color.Red; numbers[4] = m_color.Green; numbers[5] = m_color.Blue;
                colorName = m_color.ColorName;
                bookName = m_color.BookName;
            }
            StringBuilder outColorName = new StringBuilder(256), outBookName = new StringBuilder(256);
            int answer = DialogNative.nbwColorDialog(numbers, colorName, bookName, m_bIncludeByBlockByLayer ? 1 : 0,
                                                     (int)m_tabs, outColorName, outBookName, 256);
            if (answer < 0)
                throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)(-answer - 1));
            if (answer == 0)
                return System.Windows.Forms.DialogResult.Cancel;
            switch ((ColorMethod)numbers[0]) {
            case ColorMethod.ByColor:
                m_color = outColorName.Length > 0 ? Color.FromNames(outColorName.ToString(), outBookName.ToString())
                                                  : Color.FromRgb((byte)numbers[2], (byte)numbers[3], (byte)numbers[4]);
                break;
            case ColorMethod.ByBlock:
                m_color = Color.FromColorIndex(ColorMethod.ByBlock, (short)numbers[1]);
                break;
            case ColorMethod.ByLayer:
                m_color = Color.FromColorIndex(ColorMethod.ByLayer, (short)numbers[1]);
                break;
            case ColorMethod.ByAci:
                m_color = Color.FromColorIndex(ColorMethod.ByAci, (short)numbers[1]);
                break;
            }
            return System.Windows.Forms.DialogResult.OK;
        }
    }

    public sealed class LinetypeDialog
    {
        bool m_bIncludeByBlockByLayer = true;
        ObjectId m_linetype;

        public LinetypeDialog() {}

        public bool IncludeByBlockByLayer { get { return m_bIncludeByBlockByLayer; } set { m_bIncludeByBlockByLayer = value; } }
        public ObjectId Linetype { get { return m_linetype; } set { m_linetype = value; } }

        // Opens on the drawing's current linetype.
        public System.Windows.Forms.DialogResult ShowDialog()
        {
            IntPtr id;
            if (DialogNative.nbwLinetypeDialog(m_bIncludeByBlockByLayer ? 1 : 0, out id) == 0)
                return System.Windows.Forms.DialogResult.Cancel;
            m_linetype = new ObjectId(id);
            return System.Windows.Forms.DialogResult.OK;
        }
    }

    public sealed class LineWeightDialog
    {
        bool m_bIncludeByBlockByLayer = true;
        LineWeight m_lineWeight = LineWeight.ByLineWeightDefault;

        public LineWeightDialog() {}

        public bool IncludeByBlockByLayer { get { return m_bIncludeByBlockByLayer; } set { m_bIncludeByBlockByLayer = value; } }
        public LineWeight LineWeight { get { return m_lineWeight; } set { m_lineWeight = value; } }

        public System.Windows.Forms.DialogResult ShowDialog()
        {
            int chosen;
            if (DialogNative.nbwLineWeightDialog(m_bIncludeByBlockByLayer ? 1 : 0, out chosen) == 0)
                return System.Windows.Forms.DialogResult.Cancel;
            m_lineWeight = (LineWeight)chosen;
            return System.Windows.Forms.DialogResult.OK;
        }
    }

    public sealed class PlotStyleDialog
    {
        bool m_bIncludeByBlockByLayer = true;
        string m_plotstyle;

        public PlotStyleDialog() {}

        public bool IncludeByBlockByLayer { get { return m_bIncludeByBlockByLayer; } set { m_bIncludeByBlockByLayer = value; } }
        public string PlotStyle { get { return m_plotstyle; } set { m_plotstyle = value; } }

        public System.Windows.Forms.DialogResult ShowDialog()
        {
            StringBuilder name = new StringBuilder(1024);
            if (DialogNative.nbwPlotStyleDialog(m_bIncludeByBlockByLayer ? 1 : 0, name, name.Capacity) == 0)
                return System.Windows.Forms.DialogResult.Cancel;
            m_plotstyle = name.ToString();
            return System.Windows.Forms.DialogResult.OK;
        }
    }

    public sealed class OpenFileDialog
    {
        [Flags]
        public enum OpenFileDialogFlags
        {
            AllowAnyExtension = 0x4, SearchPathW = 0x8, DefaultIsFolder = 0x10, DoNotTransferRemoteFiles = 0x40,
            NoUrls = 0x80, ForceDefaultFolder = 0x100, NoFtpSites = 0x200, NoShellExtensions = 0x400,
            AllowFoldersOnly = 0x800, AllowMultiple = 0x1000
        }

        string[] m_files;
        readonly string m_title, m_defaultName, m_ext, m_dialogName;
        readonly OpenFileDialogFlags m_flags;

        public OpenFileDialog(string title, string defaultName, string extension, string dialogName, OpenFileDialogFlags flags)
        {
            m_title = title; m_defaultName = defaultName; m_ext = extension; m_dialogName = dialogName; m_flags = flags;
        }

        public string Filename { get { return m_files != null && m_files.Length > 0 ? m_files[0] : null; } }
        public string[] GetFilenames() { return m_files; }

        public System.Windows.Forms.DialogResult ShowDialog()
        {
            string[] files = DialogNative.FileDialog(m_title, m_defaultName, m_ext, m_dialogName, (int)m_flags);
            if (files == null)
                return System.Windows.Forms.DialogResult.Cancel;
            m_files = files;
            return System.Windows.Forms.DialogResult.OK;
        }
    }

    public sealed class SaveFileDialog
    {
        [Flags]
        public enum SaveFileDialogFlags
        {
            AllowAnyExtension = 0x4, DefaultIsFolder = 0x10, DoNotWarnIfFileExist = 0x20, DoNotTransferRemoteFiles = 0x40,
            NoUrls = 0x80, ForceDefaultFolder = 0x100, NoFtpSites = 0x200, NoShellExtensions = 0x400
        }

        string m_file;
        readonly string m_title, m_defaultName, m_ext, m_dialogName;
        readonly SaveFileDialogFlags m_flags;

        public SaveFileDialog(string title, string defaultName, string extension, string dialogName, SaveFileDialogFlags flags)
        {
            m_title = title; m_defaultName = defaultName; m_ext = extension; m_dialogName = dialogName; m_flags = flags;
        }

        public string Filename { get { return m_file; } }

        // The host's save dialog: bit 1 with the program's flags.
        public System.Windows.Forms.DialogResult ShowDialog()
        {
            string[] files = DialogNative.FileDialog(m_title, m_defaultName, m_ext, m_dialogName, (int)m_flags | 1);
            if (files == null)
                return System.Windows.Forms.DialogResult.Cancel;
            m_file = files[0];
            return System.Windows.Forms.DialogResult.OK;
        }
    }

    public sealed class Visuals
    {
        Visuals() {}
        public static object PickBitmap { get { return null; } }
        public static object PickSetBitmap { get { return null; } }
        public static object ApplicationIcon { get { return null; } }
    }
}
