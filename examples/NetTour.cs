// A .NET program for the tour: NETLOAD nettour.dll loads it into zarn.
// NETDRAW adds the layer NETLAYER (green) with a circle and a line and makes
// it current; NETFAIL shows how a failing command is reported; the LISP
// functions netsum, netlayer and netstarts answer on the command line.
using System;
using System.IO;
using NrxCAD.ApplicationServices;
using NrxCAD.Colors;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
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
