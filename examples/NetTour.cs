// A .NET program for the tour: NETLOAD nettour.dll loads it into zarn.
// NETDRAW adds the layer NETLAYER (green) with a circle and a line and makes
// it current; NETFAIL shows how a failing command is reported; NETSCANS
// writes point cloud scans and NETSHEETS brings the tour's sheet list into
// the working folder; NETCOPYLINK copies a web address as a browser does;
// NETPLOTTER readies the add-plotter wizard's run; the LISP functions
// netsum, netlayer and netstarts answer on the command line.
using System;
using System.IO;
using System.Runtime.InteropServices;
using NrxCAD.ApplicationServices;
using NrxCAD.Colors;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.PlottingServices;
using NrxCAD.Runtime;

[assembly: ExtensionApplication(typeof(NetTour.TourApplication))]

namespace NetTour
{
    public class TourApplication : IExtensionApplication
    {
        public static int Starts;

        public void Initialize() { ++Starts; }

        // Leaves a note in the working folder when zarn ends.
        public void Terminate() { File.WriteAllText("nettour-ended.txt", "ended after " + Starts + " start(s)\n"); }
    }

    public static class TourCommands
    {
        [CommandMethod("NETDRAW")]
        public static void Draw()
        {
            Database db = Application.DocumentManager.MdiActiveDocument.Database;
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                LayerTable layers = (LayerTable)tr.GetObject(db.LayerTableId, OpenMode.ForWrite);
                LayerTableRecord layer = new LayerTableRecord();
                layer.Name = "NETLAYER";
                layer.Color = Color.FromColorIndex(ColorMethod.ByAci, 3);
                layers.Add(layer);
                tr.AddNewlyCreatedDBObject(layer, true);

                BlockTable blocks = (BlockTable)tr.GetObject(db.BlockTableId, OpenMode.ForRead);
                BlockTableRecord model = (BlockTableRecord)tr.GetObject(blocks[BlockTableRecord.ModelSpace], OpenMode.ForWrite);
                Circle circle = new Circle(new Point3d(10, 20, 0), Vector3d.ZAxis, 5);
                circle.Layer = "NETLAYER";
                model.AppendEntity(circle);
                tr.AddNewlyCreatedDBObject(circle, true);
                Line line = new Line(new Point3d(0, 0, 0), new Point3d(30, 40, 0));
                model.AppendEntity(line);
                tr.AddNewlyCreatedDBObject(line, true);
                tr.Commit();
            }
            Application.SetSystemVariable("CLAYER", "NETLAYER");
        }

        // Two small scans (PCD: a grid of 11 x 11 points with colours, and
        // one of 5 x 5 without) and a project naming both, for the point
        // cloud commands.
        [CommandMethod("NETSCANS")]
        public static void WriteScans()
        {
            WriteScan("tour-scan.pcd", 11, 2.0, true);
            WriteScan("tour-scan2.pcd", 5, 1.0, false);
            File.WriteAllText("tour-scans.rcp", "RCP 1\ntour-scan.pcd\ntour-scan2.pcd\n");
        }

        static void WriteScan(string name, int side, double step, bool colours)
        {
            var text = new System.Text.StringBuilder();
            text.Append("VERSION 0.7\nFIELDS x y z" + (colours ? " rgb" : "") + "\nSIZE 4 4 4" + (colours ? " 4" : "") +
                        "\nTYPE F F F" + (colours ? " U" : "") + "\nCOUNT 1 1 1" + (colours ? " 1" : "") +
                        "\nWIDTH " + side * side + "\nHEIGHT 1\nVIEWPOINT 0 0 0 1 0 0 0\nPOINTS " + side * side +
                        "\nDATA ascii\n");
            for (int i = 0; i < side; ++i)
                for (int j = 0; j < side; ++j)
                    text.Append((i * step) + " " + (j * step) + " " + ((i + j) % 3) +
                                (colours ? " " + (i * 20 << 16 | j * 20 << 8) : "") + "\n");
            File.WriteAllText(name, text.ToString());
        }

        // The tour's sheet list, built beside this program, copied into the
        // working folder, where -PUBLISH looks for the name it is given.
        [CommandMethod("NETSHEETS")]
        public static void CopySheetList()
        {
            string folder = Path.GetDirectoryName(typeof(TourCommands).Assembly.Location);
            File.Copy(Path.Combine(folder, "tour.dsd"), "tour.dsd", true);
        }

        // The tour's driver list template, built beside this program, copied
        // into the working folder as "zarn.ptm", where the add-plotter
        // wizard looks for it; the plotter an earlier tour added and its
        // plot are taken away, so that the wizard adds it anew.
        [CommandMethod("NETPLOTTER")]
        public static void ReadyPlotterWizard()
        {
            string folder = Path.GetDirectoryName(typeof(TourCommands).Assembly.Location);
            File.Copy(Path.Combine(folder, "tour.ptm"), "zarn.ptm", true);
            using (PlotConfigInfoCollection devices = PlotConfigManager.Devices) {
                foreach (PlotConfigInfo device in devices)
                    if (device.DeviceName == "TourPens.pc3")
                        File.Delete(device.FullPath.Replace('\\', '/'));
            }
            File.Delete("tour-pens.plt");
        }

        // A web address on the clipboard in the format a browser's Copy
        // Link gives ("UniformResourceLocator", the address as 8-bit text),
        // for PASTEASHYPERLINK. The stand-in's user32 library also reaches
        // the global memory functions; its wide texts are 4-byte units.
        [CommandMethod("NETCOPYLINK")]
        public static void CopyLink()
        {
            byte[] address = System.Text.Encoding.UTF8.GetBytes("http://www.example.com/tour-pasted.html\0");
            IntPtr memory = GlobalAlloc(GmemMoveable, (UIntPtr)address.Length);
            Marshal.Copy(address, 0, GlobalLock(memory), address.Length);
            GlobalUnlock(memory);
            uint format = RegisterClipboardFormatW(Wide("UniformResourceLocator"));
            if (OpenClipboard(IntPtr.Zero) == 0)
                throw new InvalidOperationException("The clipboard cannot be opened.");
            EmptyClipboard();
            SetClipboardData(format, memory);
            CloseClipboard();
        }

        const string User = "user32";
        const uint GmemMoveable = 2;
        [DllImport(User)] static extern IntPtr GlobalAlloc(uint flags, UIntPtr size);
        [DllImport(User)] static extern IntPtr GlobalLock(IntPtr memory);
        [DllImport(User)] static extern int GlobalUnlock(IntPtr memory);
        [DllImport(User)] static extern uint RegisterClipboardFormatW(int[] name);
        [DllImport(User)] static extern int OpenClipboard(IntPtr owner);
        [DllImport(User)] static extern int EmptyClipboard();
        [DllImport(User)] static extern IntPtr SetClipboardData(uint format, IntPtr memory);
        [DllImport(User)] static extern int CloseClipboard();

        static int[] Wide(string text)
        {
            int[] units = new int[text.Length + 1];
            for (int i = 0; i < text.Length; ++i)
                units[i] = text[i];
            return units;
        }

        [CommandMethod("NETFAIL")]
        public static void Fail()
        {
            throw new InvalidOperationException("NETFAIL failed at 100% %s, as it should");
        }

        [LispFunction("netsum")]
        public static double Sum(ResultBuffer args)
        {
            double sum = 0;
            foreach (TypedValue value in args)
                sum += Convert.ToDouble(value.Value);
            return sum;
        }

        [LispFunction("netlayer")]
        public static string LayerOf(ResultBuffer args)
        {
            Database db = Application.DocumentManager.MdiActiveDocument.Database;
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                LayerTable layers = (LayerTable)tr.GetObject(db.LayerTableId, OpenMode.ForRead);
                LayerTableRecord layer = (LayerTableRecord)tr.GetObject(layers["NETLAYER"], OpenMode.ForRead);
                return layer.Name + " " + layer.Color.ColorIndex;
            }
        }

        [LispFunction("netstarts")]
        public static int StartCount(ResultBuffer args) { return TourApplication.Starts; }
    }
}
